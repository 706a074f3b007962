// The XDG MIME applications lists, read on every request (they are small, and a desktop may change
// its defaults while an application runs).
#include "platform/rtl/MimeHandlers.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/CodePage.h"

namespace vcl {

namespace {

std::string Env(const char* AName) {
  const char* V = std::getenv(AName);
  return V ? std::string(V) : std::string();
}

std::vector<std::string> SplitPaths(const std::string& AList) {
  std::vector<std::string> Out;
  std::size_t Start = 0;
  while (Start <= AList.size()) {
    const std::size_t End = std::min(AList.find(':', Start), AList.size());
    if (End > Start) Out.push_back(AList.substr(Start, End - Start));
    Start = End + 1;
  }
  return Out;
}

std::string HomeOr(const char* AVar, const char* AUnderHome) {
  std::string V = Env(AVar);
  if (!V.empty()) return V;
  const std::string Home = Env("HOME");
  return Home.empty() ? std::string() : Home + AUnderHome;
}

std::vector<std::string> DataDirs() {
  std::vector<std::string> Dirs;
  if (std::string H = HomeOr("XDG_DATA_HOME", "/.local/share"); !H.empty()) Dirs.push_back(H);
  std::string List = Env("XDG_DATA_DIRS");
  if (List.empty()) List = "/usr/local/share:/usr/share";
  for (std::string& D : SplitPaths(List)) Dirs.push_back(std::move(D));
  return Dirs;
}

std::vector<std::string> MimeAppsLists() {
  std::vector<std::string> Files;
  if (std::string H = HomeOr("XDG_CONFIG_HOME", "/.config"); !H.empty()) Files.push_back(H + "/mimeapps.list");
  std::string List = Env("XDG_CONFIG_DIRS");
  if (List.empty()) List = "/etc/xdg";
  for (const std::string& D : SplitPaths(List)) Files.push_back(D + "/mimeapps.list");
  for (const std::string& D : DataDirs()) Files.push_back(D + "/applications/mimeapps.list");
  return Files;
}

std::string Trim(const std::string& S) {
  const std::size_t B = S.find_first_not_of(" \t\r");
  if (B == std::string::npos) return {};
  const std::size_t E = S.find_last_not_of(" \t\r");
  return S.substr(B, E - B + 1);
}

// The value of AKey in section ASection of an INI-style desktop file, or empty.
std::string ReadKey(const std::string& AFile, std::string_view ASection, std::string_view AKey) {
  std::ifstream In(AFile);
  std::string Line;
  bool InSection = false;
  while (std::getline(In, Line)) {
    Line = Trim(Line);
    if (Line.empty() || Line[0] == '#') continue;
    if (Line.front() == '[') {
      InSection = Line.size() == ASection.size() + 2 && Line.back() == ']' &&
                  std::string_view(Line).substr(1, ASection.size()) == ASection;
      continue;
    }
    if (!InSection) continue;
    const std::size_t Eq = Line.find('=');
    if (Eq != std::string::npos && Trim(Line.substr(0, Eq)) == AKey) return Trim(Line.substr(Eq + 1));
  }
  return {};
}

// The path of a desktop entry in the applications directories ("kde-foo.desktop" may also live at
// kde/foo.desktop), or empty.
std::string DesktopFile(const std::string& AId) {
  if (AId.empty() || AId.find('/') != std::string::npos) return {};
  std::vector<std::string> Names{AId};
  for (std::size_t Dash = AId.find('-'); Dash != std::string::npos; Dash = AId.find('-', Dash + 1)) {
    std::string Sub = AId;
    Sub[Dash] = '/';
    Names.push_back(Sub);
  }
  for (const std::string& D : DataDirs())
    for (const std::string& N : Names) {
      const std::string Path = D + "/applications/" + N;
      if (std::ifstream(Path).good()) return Path;
    }
  return {};
}

// The first entry of a ';'-separated list whose desktop file exists and can be started.
std::string FirstUsable(const std::string& AList) {
  std::size_t Start = 0;
  while (Start < AList.size()) {
    const std::size_t End = std::min(AList.find(';', Start), AList.size());
    const std::string Id = Trim(AList.substr(Start, End - Start));
    const std::string Path = DesktopFile(Id);
    if (!Path.empty() && !ReadKey(Path, "Desktop Entry", "Exec").empty()) return Id;
    Start = End + 1;
  }
  return {};
}

std::string LowerAscii(std::string S) {
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return S;
}

// The type of AExt in one globs2 file ("weight:type:glob[:flags]" lines), or empty.
std::string TypeFromGlobs(const std::string& AFile, const std::string& AExt) {
  std::ifstream In(AFile);
  std::string Line, Best;
  int BestWeight = -1;
  const std::string Glob = "*" + AExt, LowerGlob = LowerAscii(Glob);
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    const std::size_t A = Line.find(':'), B = A == std::string::npos ? A : Line.find(':', A + 1);
    if (B == std::string::npos) continue;
    const std::size_t C = Line.find(':', B + 1);
    const std::string Type = Line.substr(A + 1, B - A - 1);
    const std::string Pattern = Line.substr(B + 1, C == std::string::npos ? std::string::npos : C - B - 1);
    const bool CaseSensitive = C != std::string::npos && Line.find("cs", C + 1) != std::string::npos;
    if (CaseSensitive) {
      if (Pattern == Glob) return Type;  // an exact case-sensitive match wins outright
      continue;
    }
    if (LowerAscii(Pattern) != LowerGlob) continue;
    const int Weight = std::atoi(Line.substr(0, A).c_str());
    if (Weight > BestWeight) {
      BestWeight = Weight;
      Best = Type;
    }
  }
  return Best;
}

}  // namespace

AnsiString MimeTypeOfExtension(std::string_view AExt) {
  if (AExt.size() < 2 || AExt[0] != '.' || AExt.find_first_of("*?[/:") != std::string_view::npos) return {};
  const std::string Ext(AExt);
  for (const std::string& D : DataDirs())
    if (std::string Type = TypeFromGlobs(D + "/mime/globs2", Ext); !Type.empty()) return Type;
  return {};
}

AnsiString FindMimeHandler(std::string_view AMimeType) {
  if (AMimeType.empty()) return {};
  // Desktop entry names are ASCII; the result is the same bytes in code page 1250.
  const std::string Key(AMimeType);
  const std::vector<std::string> Lists = MimeAppsLists();
  for (const char* Section : {"Default Applications", "Added Associations"})
    for (const std::string& File : Lists)
      if (std::string Id = FirstUsable(ReadKey(File, Section, Key)); !Id.empty()) return Id;
  for (const std::string& D : DataDirs())
    if (std::string Id = FirstUsable(ReadKey(D + "/applications/mimeinfo.cache", "MIME Cache", Key)); !Id.empty())
      return Id;
  return {};
}

AnsiString GetMimeOpenCommand(std::string_view AMimeType) {
  const std::string Id = FindMimeHandler(AMimeType);
  if (Id.empty()) return {};
  // The files are UTF-8; the command is given in code page 1250 like every text of the interface.
  return Utf8ToCp1250(ReadKey(DesktopFile(Id), "Desktop Entry", "Exec"));
}

}  // namespace vcl
