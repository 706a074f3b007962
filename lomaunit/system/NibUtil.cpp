/*
 * Finds directories and registered locations, creates temporary files, names the locale's
 * language, stops threads and starts programs and libraries. Temporary file names build on the
 * temporary directory, so a failure there carries over as an empty name. Loading a library and
 * starting a module share one registry lookup and try the registered path before the bare name.
 * Nothing is kept between calls: each registry read opens its key anew.
 */
#include "lomaunit/system/NibUtil.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/SysUtils.h"

namespace loma {

using vcl::AnsiString;

namespace {

AnsiString TrimBlanks(const AnsiString& AText) {
  const auto B = AText.find_first_not_of(" \t");
  if (B == AnsiString::npos) return AnsiString();
  // Runs from the first to the last other character inclusive, so inner blanks stay: two blanks,
  // a, blank, b, blank give the length 4 - 2 + 1 = 3.
  return AText.substr(B, AText.find_last_not_of(" \t") - B + 1);
}

bool IsDirectory(const std::string& APath) {
  struct stat St {};
  return ::stat(APath.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// A value of \SOFTWARE\Loma, empty without the key or value.
AnsiString LomaValue(const char* AName) {
  vcl::TRegistry Registry;
  Registry.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  if (!Registry.OpenKeyReadOnly(kLomaKey)) return AnsiString();
  return Registry.ReadString(AName);
}

AnsiString WithSeparator(AnsiString APath) {
  // An empty path stays empty; a separator added to it would name the root directory.
  if (!APath.empty() && APath.back() != '/' && APath.back() != '\\') APath += '/';
  return APath;
}

}  // namespace

AnsiString NibGetTempPath() {
  // The system's temporary directory, taken as GetTempPath takes it into a 1,024-character buffer.
  const char* Env = std::getenv("TMPDIR");
  // TMPDIR counts only when it is set, not empty and names a directory. The fallback /tmp is not
  // tested until the common check below.
  std::string Path = Env && *Env && IsDirectory(Env) ? std::string(Env) : std::string("/tmp");
  if (!Path.empty() && Path.back() != '/') Path += '/';
  // The length includes the added slash, so 1,023 characters is the longest path that passes.
  if (Path.size() >= 1024 || !IsDirectory(Path)) return AnsiString();
  // A directory whose name the code page cannot hold has no name here: no other path stands for it.
  try {
    return TrimBlanks(vcl::Utf8ToCp1250(Path, vcl::TConversion::Strict));
  } catch (const vcl::EConvertError&) {
    return AnsiString();
  }
}

AnsiString NibGetTempFileName(const AnsiString& APrefix) {
  const AnsiString Dir = NibGetTempPath();
  if (Dir.empty()) return AnsiString();
  const AnsiString Prefix = APrefix.substr(0, 3);
  // A prefix names no other directory, and no zero byte ends the name early.
  if (Prefix.find_first_of(std::string_view("/\0", 2)) != AnsiString::npos) return AnsiString();
  for (int Attempt = 0; Attempt < 100; ++Attempt) {
    unsigned char Random[8];
    // An error or a short read gives up rather than naming the file from partly filled bytes.
    if (::getrandom(Random, sizeof Random, 0) != static_cast<ssize_t>(sizeof Random)) return AnsiString();
    static const char* Hex = "0123456789ABCDEF";
    AnsiString Name = Dir + Prefix;
    // The high half of each byte comes first, so 0x3F gives 3F and 8 bytes give 16 digits.
    for (unsigned char B : Random) (Name += Hex[B >> 4]) += Hex[B & 15];
    Name += ".tmp";
    // O_EXCL makes the existence test and the creation one step, so an existing file is never
    // opened or emptied. The name goes back to UTF-8, the form in which the directory was checked.
    const int Fd = ::open(vcl::Cp1250ToUtf8(Name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (Fd >= 0) {
      ::close(Fd);
      return TrimBlanks(Name);
    }
    // Only a name already taken is worth another set of random digits; at most 100 names are
    // tried.
    if (errno != EEXIST) return AnsiString();
  }
  return AnsiString();
}

AnsiString NibGetLGGName() {
  return WithSeparator(LomaValue("CommonPath")) + "GALLERY.LGG";
}

AnsiString NibGetMaterialPath() {
  return WithSeparator(LomaValue("MaterialPath"));
}

namespace {
struct TLanguageName {
  const char* Locale;  // language, or language_COUNTRY
  const char* Abbreviation;
};
// The system's three-letter names; a language alone gives its primary form.
constexpr TLanguageName kLanguages[] = {
    {"cs", "CSY"},    {"sk", "SKY"},    {"en", "ENU"},    {"en_US", "ENU"}, {"en_GB", "ENG"}, {"en_AU", "ENA"},
    {"en_CA", "ENC"}, {"en_IE", "ENI"}, {"en_NZ", "ENZ"}, {"en_ZA", "ENS"}, {"de", "DEU"},    {"de_AT", "DEA"},
    {"de_CH", "DES"}, {"de_LU", "DEL"}, {"de_LI", "DEC"}, {"fr", "FRA"},    {"fr_BE", "FRB"}, {"fr_CA", "FRC"},
    {"fr_CH", "FRS"}, {"fr_LU", "FRL"}, {"it", "ITA"},    {"it_CH", "ITS"}, {"es", "ESN"},    {"es_MX", "ESM"},
    {"pt", "PTB"},    {"pt_PT", "PTG"}, {"nl", "NLD"},    {"nl_BE", "NLB"}, {"pl", "PLK"},    {"hu", "HUN"},
    {"ru", "RUS"},    {"uk", "UKR"},    {"sl", "SLV"},    {"hr", "HRV"},    {"sv", "SVE"},    {"fi", "FIN"},
    {"da", "DAN"},    {"nb", "NOR"},    {"no", "NOR"},    {"el", "ELL"},    {"tr", "TRK"},    {"ja", "JPN"},
    {"zh", "CHS"},    {"zh_TW", "CHT"}, {"ko", "KOR"},    {"ro", "ROM"},    {"bg", "BGR"},    {"lt", "LTH"},
    {"lv", "LVI"},    {"et", "ETI"},
};

const char* Lookup(const std::string& ALocale) {
  for (const auto& L : kLanguages)
    if (ALocale == L.Locale) return L.Abbreviation;
  return nullptr;
}
}  // namespace

AnsiString GetLocaleStr() {
  std::string Locale;
  for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* V = std::getenv(Name);
    if (V && *V) {
      Locale = V;
      break;
    }
  }
  // language[_COUNTRY][.codeset][@modifier]
  Locale = Locale.substr(0, Locale.find_first_of(".@"));
  // The cut above leaves C from C.UTF-8, so that form is caught here too, as is an environment
  // with no locale set.
  if (Locale.empty() || Locale == "C" || Locale == "POSIX") return "ENU";
  const std::string Language = Locale.substr(0, Locale.find('_'));
  // The full name goes first because a country can have its own entry: de_AT gives DEA, while
  // de_DE has none and falls back to de, DEU.
  const char* A = Lookup(Locale);
  if (!A) A = Lookup(Language);
  return A ? AnsiString(A).substr(0, 3) : AnsiString();
}

vcl::Integer SafeTerminateThread(vcl::TThread*& AThread) {
  if (!AThread) return 0;
  // Read before the wait, since a thread that frees itself may no longer exist afterwards.
  const bool FreesItself = AThread->GetFreeOnTerminate();
  // Terminate, resume while suspended and wait, in one step: a thread that frees itself could
  // otherwise end and vanish between them.
  const vcl::Integer Result = AThread->TerminateAndWaitFor();
  // The pointer would dangle once the thread has freed itself. Otherwise it is kept, since the
  // object remains for the caller to free.
  if (FreesItself) AThread = nullptr;
  return Result;
}

vcl::Integer WinExecAndWait32(const AnsiString& ACommandLine, vcl::Integer AVisibility) {
  if (ACommandLine.size() > static_cast<std::size_t>(kMaxCommandLine)) return -1;
  const auto Words = vcl::SplitCommandLine(ACommandLine);
  if (!Words || Words->empty()) return -1;
  vcl::TStartupInfo Startup;
  Startup.Flags = vcl::STARTF_USESHOWWINDOW;
  Startup.ShowWindow = static_cast<vcl::Word>(AVisibility);
  vcl::TProcessInformation Info;
  if (!vcl::CreateProcessSearchPath(*Words, false, vcl::CREATE_NEW_CONSOLE | vcl::NORMAL_PRIORITY_CLASS, Startup, Info))
    return -1;
  int ExitCode = -1;
  if (!vcl::WaitForProcess(Info, ExitCode)) return -1;
  return ExitCode;
}

bool GetLOMAModulePath(const AnsiString& AModuleName, char* ABuffer, vcl::Integer ASize) {
  if (!ABuffer || ASize <= 0 || AModuleName.size() > static_cast<std::size_t>(kMaxModuleText)) return false;
  vcl::TRegistry Registry;
  Registry.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  if (!Registry.OpenKeyReadOnly(kModulesKey)) return false;
  if (!Registry.ValueExists(AModuleName)) return false;
  const AnsiString Path = Registry.ReadString(AModuleName);
  Registry.CloseKey();
  // The added 1 is the zero byte: 259 characters need an ASize of 260. A refusal leaves ABuffer
  // untouched.
  if (Path.size() + 1 > static_cast<std::size_t>(ASize)) return false;
  std::memcpy(ABuffer, Path.c_str(), Path.size() + 1);
  return true;
}

namespace {
// The registered path as a text, when there is one that fits the fixed buffer.
bool RegisteredPath(const AnsiString& AModuleName, AnsiString& APath) {
  char Buffer[kMaxModuleText + 1];
  if (!GetLOMAModulePath(AModuleName, Buffer, sizeof Buffer)) return false;
  APath = Buffer;
  return true;
}
}  // namespace

vcl::HMODULE LoadLOMALibrary(const AnsiString& AModuleName) {
  if (AModuleName.empty() || AModuleName.size() > static_cast<std::size_t>(kMaxModuleText)) return nullptr;
  AnsiString Path;
  // A missing entry and a registered file that does not load both fall through to the bare name.
  if (RegisteredPath(AModuleName, Path))
    if (vcl::HMODULE Module = vcl::LoadLibrary(Path)) return Module;
  return vcl::LoadLibrary(AModuleName);
}

bool CreateLOMAProcess(const AnsiString& AModuleName, const AnsiString& AParams,
                       const vcl::TSecurityAttributes* AProcessAttributes,
                       const vcl::TSecurityAttributes* AThreadAttributes, vcl::Integer AInheritHandles,
                       vcl::Cardinal ACreationFlags, const std::vector<AnsiString>* AEnvironment,
                       const AnsiString& ACurrentDirectory, const vcl::TStartupInfo& AStartupInfo,
                       vcl::TProcessInformation& AProcessInfo) {
  // Cleared before the first check so that a refused call leaves no identifiers from an earlier
  // process.
  AProcessInfo = vcl::TProcessInformation{};
  if (AModuleName.empty() || AModuleName.size() > static_cast<std::size_t>(kMaxModuleText)) return false;
  const auto Params = vcl::SplitCommandLine(AParams);
  if (!Params) return false;
  auto Attempt = [&](const AnsiString& AApplication) {
    // The command line the system would get must fit its buffer.
    const std::size_t Length = AApplication.size() + (AParams.empty() ? 0 : 1 + AParams.size());
    // The 1 is the space between program and parameters: 250 + 1 + 9 = 260 passes, one more is
    // refused. A registered path that is too long still leaves a shorter bare name its chance.
    if (Length > static_cast<std::size_t>(kMaxModuleText)) return false;
    std::vector<AnsiString> Arguments{AApplication};
    Arguments.insert(Arguments.end(), Params->begin(), Params->end());
    return vcl::CreateProcess(AApplication, Arguments, AProcessAttributes, AThreadAttributes, AInheritHandles != 0,
                              ACreationFlags, AEnvironment, ACurrentDirectory, AStartupInfo, AProcessInfo);
  };
  AnsiString Path;
  if (RegisteredPath(AModuleName, Path) && Attempt(Path)) return true;
  return Attempt(AModuleName);
}

}  // namespace loma
