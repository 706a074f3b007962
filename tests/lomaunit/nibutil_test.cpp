#include "lomaunit/system/NibUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ReadFile.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Registry.h"

using namespace loma;
using vcl::AnsiString;
using vcl::literals::operator""_cp;

using loma::test::ReadFile;
using loma::test::TScopedEnv;

namespace {

// A registry file of the test's own.
class Services : public loma::test::TOwnRegistryTest {
 protected:
  // Registers AName in the modules key.
  void RegisterModule(const std::string& AName, const std::string& APath) {
    SetRegistry("[HKEY_LOCAL_MACHINE\\Software\\LOMA\\Common\\Modules]\n\"" + AName + "\"=\"" + APath + "\"\n");
  }
};

TEST_F(Services, RegistryLocations) {
  struct TCase {
    const char* File;
    const char* LGG;
    const char* Material;
  } Cases[] = {
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\nCommonPath=/data\nMaterialPath=/mat\n", "/data/GALLERY.LGG", "/mat/"},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\n\"CommonPath\"=\"/data/\"\n\"MaterialPath\"=\"/mat/\"\n",
       "/data/GALLERY.LGG", "/mat/"},
      // Key and value names without regard to case; a path in the Windows form keeps its separator.
      {"[hkey_local_machine\\software\\LOMA]\n\"commonpath\"=\"C:\\\\Data\\\\\"\n", "C:\\Data\\GALLERY.LGG", ""},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\nCommonPath=\n", "GALLERY.LGG", ""},
      {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\nOther=x\n", "GALLERY.LGG", ""},
      {"[HKEY_CURRENT_USER\\SOFTWARE\\Loma]\nCommonPath=/user\n", "GALLERY.LGG", ""},
      {"", "GALLERY.LGG", ""},
  };
  for (const auto& C : Cases) {
    SetRegistry(C.File);
    EXPECT_EQ(NibGetLGGName(), C.LGG) << C.File;
    EXPECT_EQ(NibGetMaterialPath(), C.Material) << C.File;
  }
  // The file is UTF-8, the results code page 1250.
  SetRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\nMaterialPath=/data/výpočty\n");
  EXPECT_EQ(NibGetMaterialPath(), "/data/výpočty/"_cp);
  // A value of the wrong type is the registry reader's error.
  SetRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\nCommonPath=dword:00000001\n");
  EXPECT_THROW(NibGetLGGName(), vcl::ERegistryException);
  // So is a path that code page 1250 cannot hold: no other path stands for it.
  SetRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\nCommonPath=/data/日本\nMaterialPath=/m/日本\n");
  EXPECT_THROW(NibGetLGGName(), vcl::ERegistryException);
  EXPECT_THROW(NibGetMaterialPath(), vcl::ERegistryException);
}

TEST_F(Services, TemporaryFiles) {
  const std::string Tmp = Dir.File("tmp");
  ASSERT_EQ(mkdir(Tmp.c_str(), 0700), 0);
  {
    TScopedEnv T("TMPDIR", Tmp.c_str());
    EXPECT_EQ(NibGetTempPath(), Tmp + "/");
    const AnsiString A = NibGetTempFileName("abcdef");
    const AnsiString B = NibGetTempFileName("abcdef");
    ASSERT_FALSE(A.empty());
    EXPECT_NE(A, B);
    EXPECT_EQ(A.substr(0, Tmp.size() + 4), Tmp + "/abc");
    EXPECT_EQ(A.size(), Tmp.size() + 1 + 3 + 16 + 4);
    EXPECT_EQ(A.substr(A.size() - 4), ".tmp");
    struct stat St {};
    ASSERT_EQ(stat(A.c_str(), &St), 0);
    EXPECT_TRUE(S_ISREG(St.st_mode));
    EXPECT_EQ(St.st_size, 0);
    EXPECT_EQ(St.st_mode & 0777, 0600u);
    EXPECT_EQ(NibGetTempFileName("").substr(0, Tmp.size() + 1), Tmp + "/");
    // A prefix cannot lead into another directory.
    EXPECT_EQ(NibGetTempFileName("../x"), "");
    EXPECT_EQ(NibGetTempFileName("a/b"), "");
    // Nor can a zero byte end the name early: no file "a" is made in its place.
    EXPECT_EQ(NibGetTempFileName(AnsiString("a\0b", 3)), "");
    EXPECT_NE(access((Tmp + "/a").c_str(), F_OK), 0);
    chmod(Tmp.c_str(), 0500);
    if (geteuid() != 0) {
      EXPECT_EQ(NibGetTempFileName("abc"), "");  // the call fails: empty
    }
    chmod(Tmp.c_str(), 0700);
  }
  {
    TScopedEnv T("TMPDIR", Dir.File("missing").c_str());
    EXPECT_EQ(NibGetTempPath(), "/tmp/");
  }
  {
    // A directory named in UTF-8 with characters outside the code page: no name stands for it.
    const std::string Foreign = Dir.File("日本");
    ASSERT_EQ(mkdir(Foreign.c_str(), 0700), 0);
    TScopedEnv T("TMPDIR", Foreign.c_str());
    EXPECT_EQ(NibGetTempPath(), "");
    EXPECT_EQ(NibGetTempFileName("abc"), "");
    const std::string Czech = Dir.File("výpočty");
    ASSERT_EQ(mkdir(Czech.c_str(), 0700), 0);
    TScopedEnv C("TMPDIR", Czech.c_str());
    EXPECT_EQ(NibGetTempPath(), vcl::Utf8ToCp1250(Czech) + "/");
    const AnsiString Name = NibGetTempFileName("abc");
    ASSERT_FALSE(Name.empty());
    EXPECT_EQ(access(vcl::Cp1250ToUtf8(Name).c_str(), F_OK), 0);
  }
}

TEST(ServicesLocale, LanguageAbbreviation) {
  struct TCase {
    const char* All;
    const char* Messages;
    const char* Lang;
    const char* Expected;
  } Cases[] = {
      {nullptr, nullptr, "cs_CZ.UTF-8", "CSY"},
      {nullptr, nullptr, "en_US.UTF-8", "ENU"},
      {nullptr, nullptr, "en_GB", "ENG"},
      {nullptr, nullptr, "de_AT.UTF-8@euro", "DEA"},
      {nullptr, nullptr, "de_BE.UTF-8", "DEU"},  // an unknown country: the language's primary name
      {nullptr, nullptr, "sk", "SKY"},
      {"pl_PL.UTF-8", "de_DE.UTF-8", "cs_CZ.UTF-8", "PLK"},
      {nullptr, "de_DE.UTF-8", "cs_CZ.UTF-8", "DEU"},
      {"", "", "C", "ENU"},
      {nullptr, nullptr, "POSIX", "ENU"},
      {nullptr, nullptr, nullptr, "ENU"},
      {nullptr, nullptr, "xx_YY.UTF-8", ""},
  };
  for (const auto& C : Cases) {
    TScopedEnv A("LC_ALL", C.All), M("LC_MESSAGES", C.Messages), L("LANG", C.Lang);
    EXPECT_EQ(GetLocaleStr(), C.Expected) << (C.Lang ? C.Lang : "(unset)");
  }
}

// A worker that runs until asked to terminate and leaves an exit value.
class TWorker : public vcl::TThread {
 public:
  TWorker(bool ASuspended, int AValue, std::atomic<int>* ADestroyed = nullptr)
      : TThread(ASuspended), FValue(AValue), FDestroyed(ADestroyed) {}
  ~TWorker() override {
    if (FDestroyed) ++*FDestroyed;
  }
  std::atomic<int> Runs{0};

 protected:
  void Execute() override {
    ++Runs;
    while (!Terminated()) usleep(1000);
    SetReturnValue(FValue);
  }

 private:
  int FValue;
  std::atomic<int>* FDestroyed;
};

TEST(ServicesThreads, SafeTerminateThread) {
  vcl::TThread* None = nullptr;
  EXPECT_EQ(SafeTerminateThread(None), 0);

  // Created suspended, suspended once more: resumed until it runs, waited for, its value returned.
  auto* Suspended = new TWorker(true, 17);
  Suspended->Suspend();
  EXPECT_TRUE(Suspended->GetSuspended());
  vcl::TThread* T = Suspended;
  EXPECT_EQ(SafeTerminateThread(T), 17);
  EXPECT_EQ(T, Suspended);  // the owner still frees it
  EXPECT_EQ(Suspended->Runs, 1);
  EXPECT_TRUE(Suspended->GetFinished());
  delete Suspended;

  // Running, freeing itself on termination: the variable becomes null and the object is gone.
  std::atomic<int> Destroyed{0};
  auto* Running = vcl::NewThread<TWorker>(false, -3, &Destroyed);
  Running->SetFreeOnTerminate(true);
  while (Running->Runs == 0) usleep(1000);
  T = Running;
  EXPECT_EQ(SafeTerminateThread(T), -3);
  EXPECT_EQ(T, nullptr);
  for (int I = 0; I < 2000 && Destroyed == 0; ++I) usleep(1000);
  EXPECT_EQ(Destroyed, 1);
}

const std::string kChild = LOMA_SERVICES_CHILD;
const std::string kModule = LOMA_TEST_MODULE;

// The zero-ended words a child wrote with "words".
std::vector<std::string> WordsIn(const std::string& AFile) {
  std::vector<std::string> Words;
  std::string All = ReadFile(AFile), W;
  for (char C : All) {
    if (C == '\0')
      Words.push_back(std::move(W)), W.clear();
    else
      W += C;
  }
  return Words;
}

TEST_F(Services, WinExecAndWait32) {
  EXPECT_EQ(WinExecAndWait32(kChild + " exit 7", vcl::SW_SHOWNORMAL), 7);
  EXPECT_EQ(WinExecAndWait32(kChild + " exit 0", vcl::SW_HIDE), 0);
  EXPECT_EQ(WinExecAndWait32(Dir.File("no-such-program") + " x", vcl::SW_SHOWNORMAL), -1);
  EXPECT_EQ(WinExecAndWait32("loma-no-such-program-anywhere", vcl::SW_SHOWNORMAL), -1);
  EXPECT_EQ(WinExecAndWait32("", vcl::SW_SHOWNORMAL), -1);
  EXPECT_EQ(WinExecAndWait32(kChild + " exit '3", vcl::SW_SHOWNORMAL), -1);  // unterminated quote
  // A zero byte would cut the word it is in: "3\0; exit 0" must not run as "3".
  EXPECT_EQ(WinExecAndWait32(kChild + " exit " + AnsiString("3\0;x", 4), vcl::SW_SHOWNORMAL), -1);
  // A program found in PATH.
  EXPECT_EQ(WinExecAndWait32("true", vcl::SW_SHOWNORMAL), 0);
  EXPECT_EQ(WinExecAndWait32("false", vcl::SW_SHOWNORMAL), 1);

  // Quotes, blanks and shell characters arrive as the intended words; nothing runs in a shell.
  const std::string Out = Dir.File("words"), Marker = Dir.File("INJECTED");
  const std::string Line = kChild + " words " + Out + " 'a b' \"c \\\"d\\\"\" e\\ f $HOME '*' ; '|' \"$(touch " +
                           Marker + ")\" `touch " + Marker + "` >x && '' last";
  EXPECT_EQ(WinExecAndWait32(Line, vcl::SW_SHOWNORMAL), 0);
  const std::vector<std::string> Expected = {
      "a b",    "c \"d\"",    "e f", "$HOME", "*", ";",   "|", "$(touch " + Marker + ")",
      "`touch", Marker + "`", ">x",  "&&",    "",  "last"};
  EXPECT_EQ(WordsIn(Out), Expected);
  EXPECT_NE(access(Marker.c_str(), F_OK), 0);
  EXPECT_EQ(WinExecAndWait32(kChild + " exit 0; touch " + Marker, vcl::SW_SHOWNORMAL), 100);
  EXPECT_NE(access(Marker.c_str(), F_OK), 0);

  // The length limit: 512 characters pass, 513 are refused (nothing is cut).
  std::string Long = kChild + " exit 0 ";
  Long += std::string(512 - Long.size(), 'x');
  ASSERT_EQ(Long.size(), 512u);
  EXPECT_EQ(WinExecAndWait32(Long, vcl::SW_SHOWNORMAL), 100);  // the child sees too many arguments
  EXPECT_EQ(WinExecAndWait32(Long + "x", vcl::SW_SHOWNORMAL), -1);
}

TEST_F(Services, ModulePaths) {
  char Buffer[kMaxModuleText + 1] = "untouched";
  EXPECT_FALSE(GetLOMAModulePath("TestMod", Buffer, sizeof Buffer));  // no key
  RegisterModule("TestMod", "/opt/loma/testmod.so");
  EXPECT_FALSE(GetLOMAModulePath("Other", Buffer, sizeof Buffer));  // no value
  EXPECT_STREQ(Buffer, "untouched");
  ASSERT_TRUE(GetLOMAModulePath("testmod", Buffer, sizeof Buffer));
  EXPECT_STREQ(Buffer, "/opt/loma/testmod.so");
  // The path and its terminator must fit; nothing is cut.
  std::strcpy(Buffer, "untouched");
  EXPECT_FALSE(GetLOMAModulePath("TestMod", Buffer, 20));
  EXPECT_STREQ(Buffer, "untouched");
  EXPECT_TRUE(GetLOMAModulePath("TestMod", Buffer, 21));
  EXPECT_FALSE(GetLOMAModulePath(std::string(261, 'm'), Buffer, sizeof Buffer));
}

TEST_F(Services, LoadLOMALibrary) {
  using TAnswer = int (*)();
  // By registered path.
  RegisterModule("TestMod", kModule);
  vcl::HMODULE Module = LoadLOMALibrary("TestMod");
  ASSERT_NE(Module, nullptr) << vcl::GetLibraryError();
  auto Answer = reinterpret_cast<TAnswer>(vcl::GetProcAddress(Module, "LomaTestModuleAnswer"));
  ASSERT_NE(Answer, nullptr);
  EXPECT_EQ(Answer(), 42);
  EXPECT_TRUE(vcl::FreeLibrary(Module));
  // A registered path that does not load, then a bare name that does not either.
  RegisterModule("TestMod", Dir.File("missing.so"));
  EXPECT_EQ(LoadLOMALibrary("TestMod"), nullptr);
  EXPECT_EQ(LoadLOMALibrary(""), nullptr);
  // A bare name takes the library search order: a child whose search path holds the module finds it,
  // with and without a registry entry that leads nowhere.
  const std::string Name = std::filesystem::path(kModule).filename().string();
  const std::string Search = "LD_LIBRARY_PATH=" + std::filesystem::path(kModule).parent_path().string();
  const std::vector<AnsiString> Environment = {Search, "LOMA_REGISTRY=" + RegistryFile};
  for (const char* Entry : {"", "broken"}) {
    if (*Entry)
      RegisterModule(Name, Dir.File("missing.so"));
    else
      SetRegistry("");
    vcl::TProcessInformation Info;
    ASSERT_TRUE(
        CreateLOMAProcess(kChild, "load " + Name, nullptr, nullptr, 0, 0, &Environment, Dir.File(""), {}, Info));
    int Code = -1;
    ASSERT_TRUE(vcl::WaitForProcess(Info, Code));
    EXPECT_EQ(Code, 42) << Entry;
  }
  // Without the search path the bare name is not found (the child runs in a directory of its own, as
  // an empty entry of a run path would search the current directory).
  vcl::TProcessInformation Info;
  const std::vector<AnsiString> NoSearch = {"LOMA_REGISTRY=" + RegistryFile};
  ASSERT_TRUE(CreateLOMAProcess(kChild, "load " + Name, nullptr, nullptr, 0, 0, &NoSearch, Dir.File(""), {}, Info));
  int Code = -1;
  ASSERT_TRUE(vcl::WaitForProcess(Info, Code));
  EXPECT_EQ(Code, 1);
}

TEST_F(Services, CreateLOMAProcess) {
  auto Run = [](const AnsiString& AModule, const AnsiString& AParams, const std::vector<AnsiString>* AEnv = nullptr,
                const AnsiString& ADir = "") {
    vcl::TProcessInformation Info;
    if (!CreateLOMAProcess(AModule, AParams, nullptr, nullptr, 0, vcl::NORMAL_PRIORITY_CLASS, AEnv, ADir, {}, Info))
      return -1000;
    EXPECT_GT(Info.ProcessId, 0);
    int Code = -1;
    EXPECT_TRUE(vcl::WaitForProcess(Info, Code));
    return Code;
  };
  // By registered path, parameters as words.
  RegisterModule("Child", kChild);
  EXPECT_EQ(Run("Child", "exit 9"), 9);
  const std::string Out = Dir.File("words");
  EXPECT_EQ(Run("Child", "words " + Out + " \"two words\" 'it''s' $PATH;ls"), 0);
  EXPECT_EQ(WordsIn(Out), (std::vector<std::string>{"two words", "its", "$PATH;ls"}));
  EXPECT_EQ(Run("Child", "words " + Out), 0);
  EXPECT_TRUE(WordsIn(Out).empty());
  EXPECT_EQ(Run("Child", "exit \"1"), -1000);  // unterminated quote: refused

  // Environment and current directory.
  const std::vector<AnsiString> Env = {"LOMA_PROBE=value with blanks"};
  const std::string Work = Dir.File("work");
  ASSERT_EQ(mkdir(Work.c_str(), 0700), 0);
  EXPECT_EQ(Run("Child", "where " + Out + " LOMA_PROBE", &Env, Work), 0);
  EXPECT_EQ(ReadFile(Out), std::filesystem::canonical(Work).string() + std::string(1, '\0') + "value with blanks");

  // No registry entry, or one that leads nowhere: the bare name, a file of the current directory.
  const std::string Link = Dir.File("LomaChild");
  ASSERT_EQ(symlink(kChild.c_str(), Link.c_str()), 0);
  char Old[4096];
  ASSERT_NE(getcwd(Old, sizeof Old), nullptr);
  ASSERT_EQ(chdir(Dir.File("").c_str()), 0);
  SetRegistry("");
  EXPECT_EQ(Run("LomaChild", "exit 4"), 4);
  RegisterModule("LomaChild", Dir.File("missing"));
  EXPECT_EQ(Run("LomaChild", "exit 5"), 5);
  // The bare name is taken from the caller's directory even when the child starts elsewhere.
  EXPECT_EQ(Run("LomaChild", "exit 6", nullptr, Work), 6);
  ASSERT_EQ(chdir(Old), 0);
  EXPECT_EQ(Run("LomaChild", "exit 4"), -1000);  // not in this directory, and PATH is not searched
  EXPECT_EQ(Run("loma-no-such-module", ""), -1000);

  // The command line of a module holds 260 characters.
  RegisterModule("Child", kChild);
  const std::string Params = "exit 0 ";
  std::string Fill(260 - kChild.size() - 1 - Params.size(), 'x');
  EXPECT_EQ(Run("Child", Params + Fill), 100);
  EXPECT_EQ(Run("Child", Params + Fill + "x"), -1000);
  EXPECT_EQ(Run(std::string(261, 'm'), ""), -1000);
}

}  // namespace
