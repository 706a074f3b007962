/*
 * Keeps registry keys and values in INI-style text files that are read and written whole. Opening
 * a key loads the files named by StoreFiles into layers, and reads walk these layers in order
 * until one holds the value, so they answer from memory and not from the disk. A write or deletion
 * first reloads the front layer from its file, changes it in memory and saves it, which also
 * refreshes what later reads find there. Sections and values carry a lower-case copy of their
 * name, and lookups compare that copy.
 */
#include "platform/rtl/Registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/rtl/CodePage.h"

namespace vcl {

// Type tells which of Text, Number and Raw holds the data. Lower must be the lower-case form of
// Name, since searches look at Lower and saving writes Name.
struct TRegistry::TValue {
  AnsiString Name;
  AnsiString Lower;
  TRegDataType Type = TRegDataType::rdString;
  AnsiString Text;
  Integer Number = 0;
  std::string Raw;  // rdUnknown: the UTF-8 text after "=", written back as it was read
};

// A section exists even with no values; that is how a newly created, empty key is kept in the
// file.
struct TRegistry::TSection {
  AnsiString Name;  // "ROOT\path"
  AnsiString Lower;
  std::vector<TValue> Values;
};

namespace {

// Folds ASCII letters only, whatever the locale, so code page 1250 letters above 127 stay distinct
// by case.
AnsiString Lower(std::string_view AText) {
  AnsiString S(AText);
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return S;
}

// The carriage return counts as blank, so files with CR LF line ends read like those with LF.
AnsiString Trim(std::string_view AText) {
  const auto B = AText.find_first_not_of(" \t\r");
  if (B == std::string_view::npos) return AnsiString();
  const auto E = AText.find_last_not_of(" \t\r");
  return AnsiString(AText.substr(B, E - B + 1));
}

// Collapses repeated backslashes and drops leading and trailing ones.
AnsiString NormalPath(std::string_view APath) {
  AnsiString S;
  for (char C : APath) {
    if (C == '\\' && (S.empty() || S.back() == '\\')) continue;
    S += C;
  }
  if (!S.empty() && S.back() == '\\') S.pop_back();
  return S;
}

// Returns null for an unknown root. SetRootKey relies on this to refuse it, so that Section can
// use the result unchecked.
const char* RootName(HKEY ARoot) {
  switch (ARoot) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    default: return nullptr;
  }
}

// A quoted text starting at APos (on the opening quote); APos ends after the closing quote.
bool ReadQuoted(std::string_view ALine, std::size_t& APos, AnsiString& AText) {
  AText.clear();
  for (std::size_t I = APos + 1; I < ALine.size(); ++I) {
    const char C = ALine[I];
    if (C == '"') {
      APos = I + 1;
      return true;
    }
    // An escape other than \n or \r stands for the character itself, so \t in the file gives a
    // plain t. A backslash that ends the line has nothing to escape and is kept as text.
    if (C == '\\' && I + 1 < ALine.size()) {
      const char E = ALine[++I];
      AText += E == 'n' ? '\n' : E == 'r' ? '\r' : E;
    } else {
      AText += C;
    }
  }
  // Without a closing quote APos is unchanged and AText holds what was gathered so far; the
  // callers then drop the line.
  return false;
}

// Line ends are written as \n and \r, so that a text stays on its line and cannot start an entry.
std::string Quote(std::string_view AText) {
  std::string S = "\"";
  for (char C : AText) {
    if (C == '\n') {
      S += "\\n";
      continue;
    }
    if (C == '\r') {
      S += "\\r";
      continue;
    }
    // Escaping the backslash makes ReadQuoted give back the same text: C:\new is written as
    // C:\\new, otherwise its \n would be read as a line end.
    if (C == '"' || C == '\\') S += '\\';
    S += C;
  }
  return S + '"';
}

// A key path with a line end cannot be a section of the file.
bool HasLineEnd(std::string_view AText) {
  return AText.find_first_of("\r\n") != std::string_view::npos;
}

// An unset variable and an empty one give the same result, and StoreFiles applies its defaults to
// both.
std::string Environment(const char* AName) {
  const char* V = std::getenv(AName);
  return V ? std::string(V) : std::string();
}

}  // namespace

// One file held in memory. Load and Save always handle the whole file, so a change is a load, an
// edit of Sections and a save.
struct TRegistry::TStore {
  std::string FileName;  // UTF-8
  std::vector<TSection> Sections;

  TSection* Find(const AnsiString& ASection) {
    const AnsiString L = Lower(ASection);
    for (auto& S : Sections)
      if (S.Lower == L) return &S;
    return nullptr;
  }
  // A key also exists when only a key below it has a section: [HKEY_USERS\A\B] makes HKEY_USERS\A
  // exist. The check for the backslash keeps HKEY_USERS\A from matching a section HKEY_USERS\AB.
  bool HasKey(const AnsiString& ASection) {
    const AnsiString L = Lower(ASection);
    for (auto& S : Sections)
      if (S.Lower == L ||
          (S.Lower.size() > L.size() && S.Lower.compare(0, L.size(), L) == 0 && S.Lower[L.size()] == '\\'))
        return true;
    return false;
  }

  // A missing file is an empty store; lines that are no section, value or comment are skipped. A file
  // that exists but cannot be read leaves Unreadable set (and the store empty).
  bool Unreadable = false;
  void Load() {
    // Reloading destroys the sections and values, so pointers from Find or FindValue must not be
    // kept across it.
    Sections.clear();
    Unreadable = false;
    std::ifstream In(FileName, std::ios::binary);
    if (!In) {
      Unreadable = errno != ENOENT && errno != ENOTDIR;
      return;
    }
    std::string Line;
    TSection* Current = nullptr;
    // The syntax is ASCII, so a line is taken apart in UTF-8; names become code page 1250, texts only
    // when the code page holds them (otherwise the value is of unknown form and keeps its bytes).
    while (std::getline(In, Line)) {
      const std::string L = Trim(Line);
      if (L.empty() || L[0] == ';' || L[0] == '#') continue;
      if (L[0] == '[') {
        if (L.back() != ']') {
          // After a broken header the following values are skipped; they must not fall into the
          // section before it.
          Current = nullptr;
          continue;
        }
        const AnsiString Name = NormalPath(Utf8ToCp1250(std::string_view(L).substr(1, L.size() - 2)));
        // A header that repeats an earlier one, in any ASCII case, continues that section, so its
        // values are merged.
        Current = Find(Name);
        if (!Current) {
          Sections.push_back({Name, Lower(Name), {}});
          // Adding a section can move the others in memory, so Current is taken anew after the
          // push.
          Current = &Sections.back();
        }
        continue;
      }
      if (!Current) continue;
      TValue V;
      std::string Name, Text;
      std::size_t Pos = 0;
      if (L[0] == '"') {
        if (!ReadQuoted(L, Pos, Name)) continue;
        while (Pos < L.size() && (L[Pos] == ' ' || L[Pos] == '\t')) ++Pos;
        if (Pos >= L.size() || L[Pos] != '=') continue;
      } else {
        // An unquoted name ends at the first equals sign; a name that contains one must be quoted,
        // as Save does with names.
        Pos = L.find('=');
        if (Pos == std::string::npos) continue;
        Name = Trim(std::string_view(L).substr(0, Pos));
      }
      V.Name = Utf8ToCp1250(Name);
      const std::string Rest = Trim(std::string_view(L).substr(Pos + 1));
      bool IsText = true;
      if (!Rest.empty() && Rest[0] == '"') {
        std::size_t P = 0;
        if (!ReadQuoted(Rest, P, Text)) continue;
      } else if (Lower(Rest.substr(0, 6)) == "dword:") {
        IsText = false;
        char* End = nullptr;
        const std::string Digits = Rest.substr(6);
        const unsigned long N = std::strtoul(Digits.c_str(), &End, 16);
        // No digits, trailing characters or more than 32 bits make the value unknown, and its text
        // is kept for the next save.
        if (Digits.empty() || *End != '\0' || N > 0xFFFFFFFFul) {
          V.Type = TRegDataType::rdUnknown;
          V.Raw = Rest;
        } else {
          V.Type = TRegDataType::rdInteger;
          // The conversion through 32 unsigned bits keeps the bit pattern that Save prints again:
          // 0000002A gives 42, and 42 is written as 0000002A.
          V.Number = static_cast<Integer>(static_cast<std::uint32_t>(N));
        }
      } else {
        // Nothing after the equals sign is an empty string, not a missing value.
        Text = Rest;
      }
      if (IsText) {
        try {
          V.Text = Utf8ToCp1250(Text, TConversion::Strict);
        } catch (const EConvertError&) {
          V.Type = TRegDataType::rdUnknown;
          V.Raw = Rest;
        }
      }
      V.Lower = Lower(V.Name);
      // When a name occurs twice in a section the later line wins but takes the place of the
      // earlier one.
      auto Old = std::find_if(Current->Values.begin(), Current->Values.end(),
                              [&](const TValue& X) { return X.Lower == V.Lower; });
      if (Old != Current->Values.end())
        *Old = std::move(V);
      else
        Current->Values.push_back(std::move(V));
    }
    // A read error midway discards what was read, so that a partial store is not taken for the
    // whole file and saved over it.
    if (In.bad()) {
      Sections.clear();
      Unreadable = true;
    }
  }

  // Loads the file for a change: ERegistryException when it exists but cannot be read, since
  // replacing it would lose every value it holds.
  void LoadForWriting() {
    Load();
    if (Unreadable)
      throw ERegistryException("Cannot read the registry file \"" + Utf8ToCp1250(FileName) +
                               "\"; it is left unchanged.");
  }

  // Writes a new file beside the old one and renames it over: readers see the old or the new file.
  void Save() const {
    // The text is built from Sections alone, so comment lines and lines that Load skipped do not
    // come back. Strings are written quoted even if they were read unquoted.
    std::string Text;
    for (const auto& S : Sections) {
      if (!Text.empty()) Text += '\n';
      Text += '[';
      Text += Cp1250ToUtf8(S.Name);
      Text += "]\n";
      for (const auto& V : S.Values) {
        Text += Quote(Cp1250ToUtf8(V.Name)) + "=";
        if (V.Type == TRegDataType::rdInteger) {
          char Buf[16];
          std::snprintf(Buf, sizeof Buf, "dword:%08X", static_cast<unsigned>(V.Number));
          Text += Buf;
        } else if (V.Type == TRegDataType::rdUnknown) {
          Text += V.Raw;  // as it was read, so that it keeps its form and bytes
        } else {
          Text += Quote(Cp1250ToUtf8(V.Text));
        }
        Text += '\n';
      }
    }
    auto Fail = [this](int AErr) {
      throw ERegistryException("Cannot write the registry file \"" + Utf8ToCp1250(FileName) + "\". " +
                               SysErrorMessage(AErr));
    };
    // Create the directories on the way.
    for (std::size_t P = FileName.find('/', 1); P != std::string::npos; P = FileName.find('/', P + 1)) {
      const std::string Dir = FileName.substr(0, P);
      if (::mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST) Fail(errno);
    }
    // The temporary file lies in the same directory because a rename replaces the target in one
    // step only within one file system. mkostemp fills in the six X in place, so Temp then holds
    // the real name.
    std::string Temp = FileName + ".XXXXXX";
    const int Fd = ::mkostemp(Temp.data(), O_CLOEXEC);
    if (Fd < 0) Fail(errno);
    const char* P = Text.data();
    std::size_t Left = Text.size();
    while (Left > 0) {
      const ssize_t N = ::write(Fd, P, Left);
      if (N < 0 && errno == EINTR) continue;
      if (N < 0) {
        // The error code is saved first, since close and unlink may overwrite errno.
        const int E = errno;
        ::close(Fd);
        ::unlink(Temp.c_str());
        Fail(E);
      }
      // A write may take only part of the data; the loop goes on with the rest.
      P += N;
      Left -= static_cast<std::size_t>(N);
    }
    // The data is flushed to disk before the rename; in the other order a crash could leave the
    // final name on an incomplete file.
    if (::fsync(Fd) != 0 || ::close(Fd) != 0 || ::rename(Temp.c_str(), FileName.c_str()) != 0) {
      const int E = errno;
      ::unlink(Temp.c_str());
      Fail(E);
    }
  }
};

std::vector<std::string> TRegistry::StoreFiles() {
  const std::string Own = Environment("LOMA_REGISTRY");
  if (!Own.empty()) return {Own};
  std::vector<std::string> Files;
  std::string Home = Environment("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored like an unset one, and relative entries of
  // XDG_CONFIG_DIRS are dropped below.
  if (Home.empty() || Home[0] != '/') {
    const std::string H = Environment("HOME");
    Home = H.empty() ? std::string() : H + "/.config";
  }
  if (!Home.empty()) Files.push_back(Home + "/loma/registry.ini");
  std::string Dirs = Environment("XDG_CONFIG_DIRS");
  if (Dirs.empty()) Dirs = "/etc/xdg";
  std::stringstream In(Dirs);
  for (std::string D; std::getline(In, D, ':');)
    if (!D.empty() && D[0] == '/') Files.push_back(D + "/loma/registry.ini");
  return Files;
}

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY ARootKey) {
  // The check comes before CloseKey, so a refused root leaves the open key and the current root as
  // they were.
  if (!RootName(ARootKey)) throw ERegistryException("Invalid root key");
  CloseKey();
  FRootKey = ARootKey;
}

// With SOFTWARE open, Loma gives SOFTWARE\Loma and \Loma gives Loma. An empty AKey gives the open
// key itself, since NormalPath removes the trailing backslash.
AnsiString TRegistry::Resolve(const AnsiString& AKey) const {
  if (!AKey.empty() && AKey[0] == '\\') return NormalPath(AKey);
  if (FOpen && !FCurrentPath.empty()) return NormalPath(FCurrentPath + "\\" + AKey);
  return NormalPath(AKey);
}

AnsiString TRegistry::Section(const AnsiString& APath) const {
  return APath.empty() ? AnsiString(RootName(FRootKey)) : AnsiString(RootName(FRootKey)) + "\\" + APath;
}

// Reads the files afresh and leaves the open key and its layers alone.
bool TRegistry::KeyExists(const AnsiString& AKey) {
  const AnsiString S = Section(Resolve(AKey));
  for (const std::string& F : StoreFiles()) {
    TStore Store{F, {}};
    Store.Load();
    if (Store.HasKey(S)) return true;
  }
  return false;
}

bool TRegistry::OpenKey(const AnsiString& AKey, bool ACanCreate) {
  const AnsiString Path = Resolve(AKey);
  if (HasLineEnd(Path)) {
    if (ACanCreate) throw ERegistryException("Invalid key name");
    return false;
  }
  const AnsiString S = Section(Path);
  // The layers are built aside and moved into the object at the end, so a failed opening leaves
  // the previously open key in place.
  std::vector<std::unique_ptr<TStore>> Layers;
  // A root counts as existing even when no file has a section for it.
  bool Exists = Path.empty();
  for (const std::string& F : StoreFiles()) {
    Layers.push_back(std::make_unique<TStore>(TStore{F, {}}));
    Layers.back()->Load();
    Exists = Exists || Layers.back()->HasKey(S);
  }
  // Later code takes the front layer as the writable one, so an open key needs at least one layer.
  if (Layers.empty()) return false;
  if (!Exists) {
    if (!ACanCreate) return false;
    Layers.front()->LoadForWriting();
    Layers.front()->Sections.push_back({S, Lower(S), {}});
    Layers.front()->Save();
  }
  FLayers = std::move(Layers);
  FCurrentPath = Path;
  FOpen = true;
  FWritable = true;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const AnsiString& AKey) {
  if (!OpenKey(AKey, false)) return false;
  // OpenKey marks the key writable, so the flag is cleared after it. If the opening fails, an
  // earlier key keeps its own flag.
  FWritable = false;
  return true;
}

void TRegistry::CloseKey() noexcept {
  FLayers.clear();
  FCurrentPath.clear();
  FOpen = false;
  FWritable = false;
}

// The search falls through by value, not by section: a name missing from the user's section is
// still found in a later file. The pointer refers into FLayers and ends with the next reload or
// closing.
const TRegistry::TValue* TRegistry::FindValue(const AnsiString& AName) const {
  if (!FOpen) return nullptr;
  const AnsiString S = Section(FCurrentPath);
  const AnsiString L = Lower(AName);
  for (const auto& Layer : FLayers)
    if (const TSection* Sec = Layer->Find(S))
      for (const TValue& V : Sec->Values)
        if (V.Lower == L) return &V;
  return nullptr;
}

bool TRegistry::ValueExists(const AnsiString& AName) const {
  return FindValue(AName) != nullptr;
}

TRegDataType TRegistry::GetDataType(const AnsiString& AName) const {
  const auto* V = FindValue(AName);
  // A missing value and one of unknown form give the same answer; ValueExists tells them apart.
  return V ? V->Type : TRegDataType::rdUnknown;
}

std::vector<AnsiString> TRegistry::GetValueNames() const {
  std::vector<AnsiString> Names, Lowers;
  if (!FOpen) return Names;
  const AnsiString S = Section(FCurrentPath);
  for (const auto& Layer : FLayers)
    if (const TSection* Sec = Layer->Find(S))
      for (const TValue& V : Sec->Values)
        if (std::find(Lowers.begin(), Lowers.end(), V.Lower) == Lowers.end()) {
          Names.push_back(V.Name);
          Lowers.push_back(V.Lower);
        }
  return Names;
}

AnsiString TRegistry::ReadString(const AnsiString& AName) const {
  const auto* V = FindValue(AName);
  if (!V) return AnsiString();
  if (V->Type != TRegDataType::rdString) throw ERegistryException("Invalid data type for '" + AName + "'");
  return V->Text;
}

Integer TRegistry::ReadInteger(const AnsiString& AName) const {
  const auto* V = FindValue(AName);
  if (!V) throw ERegistryException("Failed to get data for '" + AName + "'");
  if (V->Type != TRegDataType::rdInteger) throw ERegistryException("Invalid data type for '" + AName + "'");
  return V->Number;
}

void TRegistry::Store(const AnsiString& AName, TRegDataType AType, const AnsiString& AText, Integer AValue) {
  if (!FOpen || !FWritable) throw ERegistryException("Failed to set data for '" + AName + "'");
  TStore& Own = *FLayers.front();
  Own.LoadForWriting();  // another process may have written meanwhile
  const AnsiString S = Section(FCurrentPath);
  TSection* Sec = Own.Find(S);
  // The section may be absent although the key is open, for example when only a later file has it.
  if (!Sec) {
    Own.Sections.push_back({S, Lower(S), {}});
    Sec = &Own.Sections.back();
  }
  const AnsiString L = Lower(AName);
  auto It = std::find_if(Sec->Values.begin(), Sec->Values.end(), [&](const TValue& X) { return X.Lower == L; });
  // A new value takes the caller's spelling; an existing one keeps its own.
  if (It == Sec->Values.end()) It = Sec->Values.insert(Sec->Values.end(), TValue{AName, L, AType, {}, 0, {}});
  It->Type = AType;
  It->Text = AText;
  It->Number = AValue;
  It->Raw.clear();
  Own.Save();
}

void TRegistry::WriteString(const AnsiString& AName, const AnsiString& AValue) {
  Store(AName, TRegDataType::rdString, AValue, 0);
}

void TRegistry::WriteInteger(const AnsiString& AName, Integer AValue) {
  Store(AName, TRegDataType::rdInteger, AnsiString(), AValue);
}

// Only the first file is changed, so a value of the same name in a later file is found from then
// on. When nothing matches, the file is not rewritten.
bool TRegistry::DeleteValue(const AnsiString& AName) {
  if (!FOpen || !FWritable) return false;
  TStore& Own = *FLayers.front();
  Own.LoadForWriting();
  TSection* Sec = Own.Find(Section(FCurrentPath));
  if (!Sec) return false;
  const AnsiString L = Lower(AName);
  const auto Before = Sec->Values.size();
  std::erase_if(Sec->Values, [&](const TValue& X) { return X.Lower == L; });
  if (Sec->Values.size() == Before) return false;
  Own.Save();
  return true;
}

}  // namespace vcl
