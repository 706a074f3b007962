#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "ReadFile.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Registry.h"

using vcl::literals::operator""_cp;
using vcl::TRegistry;

using loma::test::ReadFile;
using loma::test::TScopedEnv;

namespace {

using RegistryStore = loma::test::TOwnRegistryTest;

TEST_F(RegistryStore, ReadsTheFileForms) {
  std::ofstream(RegistryFile) << "; a comment\n"
                                 "# another\n"
                                 "[HKEY_LOCAL_MACHINE\\\\SOFTWARE\\Loma\\]\n"
                                 "Plain = some text  \n"
                                 "\"Quoted\"=\"a \\\"b\\\" c:\\\\d\"\n"
                                 "\"Count\"=dword:0000002A\n"
                                 "\"Negative\"=dword:FFFFFFFF\n"
                                 "\"Bad\"=dword:xyz\n"
                                 "\"Czech\"=\"Příliš\"\n"
                                 "garbage line\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma\\Sub]\n"
                                 "X=1\n";
  TRegistry R;
  R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(R.OpenKey("\\SOFTWARE\\Missing", false));
  ASSERT_TRUE(R.OpenKeyReadOnly("\\software\\loma"));
  EXPECT_EQ(R.GetCurrentPath(), "software\\loma");
  EXPECT_EQ(R.ReadString("plain"), "some text");
  EXPECT_EQ(R.ReadString("Quoted"), "a \"b\" c:\\d");
  EXPECT_EQ(R.ReadInteger("COUNT"), 42);
  EXPECT_EQ(R.ReadInteger("Negative"), -1);
  EXPECT_EQ(R.ReadString("Czech"), "Příliš"_cp);
  EXPECT_EQ(R.ReadString("Missing"), "");
  EXPECT_FALSE(R.ValueExists("Missing"));
  EXPECT_EQ(R.GetDataType("Count"), vcl::TRegDataType::rdInteger);
  EXPECT_THROW(R.ReadString("Count"), vcl::ERegistryException);
  EXPECT_THROW(R.ReadInteger("Plain"), vcl::ERegistryException);
  EXPECT_THROW(R.ReadInteger("Bad"), vcl::ERegistryException);
  EXPECT_THROW(R.ReadInteger("Missing"), vcl::ERegistryException);
  EXPECT_EQ(R.GetValueNames(), (std::vector<vcl::AnsiString>{"Plain", "Quoted", "Count", "Negative", "Bad", "Czech"}));
  EXPECT_THROW(R.WriteString("Plain", "x"), vcl::ERegistryException);  // read-only
  // A relative key opens below the open one; a key with subkeys only exists too.
  ASSERT_TRUE(R.OpenKey("Sub", false));
  EXPECT_EQ(R.ReadString("X"), "1");
  EXPECT_TRUE(R.KeyExists("\\SOFTWARE"));
  EXPECT_FALSE(R.KeyExists("\\SOFTWARE\\Lom"));
  // Another root sees nothing of these.
  R.SetRootKey(vcl::HKEY_CURRENT_USER);
  EXPECT_FALSE(R.OpenKey("\\SOFTWARE\\Loma", false));
  EXPECT_THROW(R.SetRootKey(7), vcl::ERegistryException);
}

TEST_F(RegistryStore, WritesRoundTripAndReplaceTheFileWhole) {
  {
    TRegistry R;
    R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(R.OpenKey("Software\\LOMA\\Common\\Modules", false));
    ASSERT_TRUE(R.OpenKey("Software\\LOMA\\Common\\Modules", true));
    R.WriteString("Module \"A\"", "C:\\Program Files\\a.so");
    R.WriteInteger("N", -5);
    R.WriteString("Czech", "Žluťoučký"_cp);
    R.WriteString("n", "replaced the integer");
    EXPECT_TRUE(R.DeleteValue("czech"));
    EXPECT_FALSE(R.DeleteValue("czech"));
    R.WriteString("Czech", "kůň"_cp);
  }
  EXPECT_EQ(ReadFile(RegistryFile),
            "[HKEY_LOCAL_MACHINE\\Software\\LOMA\\Common\\Modules]\n"
            "\"Module \\\"A\\\"\"=\"C:\\\\Program Files\\\\a.so\"\n"
            "\"N\"=\"replaced the integer\"\n"
            "\"Czech\"=\"kůň\"\n");
  TRegistry R;
  R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(R.OpenKeyReadOnly("\\SOFTWARE\\loma\\common\\modules"));
  EXPECT_EQ(R.ReadString("module \"a\""), "C:\\Program Files\\a.so");
  EXPECT_EQ(R.ReadString("Czech"), "kůň"_cp);
  // A file that cannot be replaced is an error, and the old file stays.
  TRegistry W;
  W.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(W.OpenKey("\\SOFTWARE\\Loma", true));
  chmod(Dir.File("").c_str(), 0500);
  if (geteuid() != 0) {
    EXPECT_THROW(W.WriteString("X", "y"), vcl::ERegistryException);
  }
  chmod(Dir.File("").c_str(), 0700);
  EXPECT_NE(ReadFile(RegistryFile).find("kůň"), std::string::npos);
}

TEST(RegistryFiles, UserFileBeforeSystemDirectories) {
  loma::test::TTempDir Dir;
  TScopedEnv Own("LOMA_REGISTRY", std::nullopt);
  TScopedEnv Home("XDG_CONFIG_HOME", Dir.File("home"));
  TScopedEnv Dirs("XDG_CONFIG_DIRS", Dir.File("sys1") + ":relative:" + Dir.File("sys2"));
  EXPECT_EQ(TRegistry::StoreFiles(),
            (std::vector<std::string>{Dir.File("home/loma/registry.ini"), Dir.File("sys1/loma/registry.ini"),
                                      Dir.File("sys2/loma/registry.ini")}));
  mkdir(Dir.File("sys1").c_str(), 0700);
  mkdir(Dir.File("sys1/loma").c_str(), 0700);
  mkdir(Dir.File("sys2").c_str(), 0700);
  mkdir(Dir.File("sys2/loma").c_str(), 0700);
  std::ofstream(Dir.File("sys1/loma/registry.ini")) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\nA=sys1\n";
  std::ofstream(Dir.File("sys2/loma/registry.ini")) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\nA=sys2\nB=sys2\n";
  TRegistry R;
  R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(R.OpenKey("\\SOFTWARE\\Loma", false));
  EXPECT_EQ(R.ReadString("A"), "sys1");
  EXPECT_EQ(R.ReadString("B"), "sys2");
  // A write goes to the user's file (directories created) and hides the installation's value.
  R.WriteString("B", "user");
  EXPECT_EQ(ReadFile(Dir.File("home/loma/registry.ini")), "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\n\"B\"=\"user\"\n");
  TRegistry Again;
  Again.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(Again.OpenKeyReadOnly("\\SOFTWARE\\Loma"));
  EXPECT_EQ(Again.ReadString("B"), "user");
  EXPECT_EQ(Again.ReadString("A"), "sys1");
  TScopedEnv NoHome("XDG_CONFIG_HOME", std::nullopt);
  TScopedEnv HomeDir("HOME", Dir.File("h"));
  EXPECT_EQ(TRegistry::StoreFiles().front(), Dir.File("h/.config/loma/registry.ini"));
}

}  // namespace

namespace {

TEST_F(RegistryStore, AWriteKeepsTheOtherValuesAsTheyWere) {
  // A value of a form the store does not know stays of that form when another value is written; so do
  // texts that code page 1250 cannot hold, which no text of the interface could stand for.
  const std::string Foreign =
      "\"Path\"=\"/opt/\u043b\u043e\u043c\u0430\"\nPlain=/opt/\u65e5\u672c\n\"Broken\"=\"\xC3(\"\n";
  std::ofstream(RegistryFile) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\n\"Bad\"=dword:xyz\n" << Foreign;
  {
    TRegistry R;
    R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(R.OpenKeyReadOnly("\\SOFTWARE\\Loma"));
    for (const char* Name : {"Path", "Plain", "Broken"}) {
      EXPECT_EQ(R.GetDataType(Name), vcl::TRegDataType::rdUnknown) << Name;
      EXPECT_THROW(R.ReadString(Name), vcl::ERegistryException) << Name;
    }
  }
  {
    TRegistry R;
    R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(R.OpenKey("\\SOFTWARE\\Loma", false));
    R.WriteString("New", "v");
  }
  TRegistry R;
  R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(R.OpenKeyReadOnly("\\SOFTWARE\\Loma"));
  EXPECT_EQ(R.GetDataType("Bad"), vcl::TRegDataType::rdUnknown);
  EXPECT_THROW(R.ReadString("Bad"), vcl::ERegistryException);
  EXPECT_EQ(R.ReadString("New"), "v");
  // Names come back quoted; the values keep their bytes.
  EXPECT_EQ(ReadFile(RegistryFile),
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\n\"Bad\"=dword:xyz\n\"Path\"=\"/opt/\u043b\u043e\u043c\u0430\"\n"
            "\"Plain\"=/opt/\u65e5\u672c\n\"Broken\"=\"\xC3(\"\n\"New\"=\"v\"\n");
}

TEST_F(RegistryStore, LineBreaksInTextsCannotAddEntries) {
  // Texts with line ends come back as they were written and add no key or value of their own.
  const vcl::AnsiString Value = "x\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\r\nCommonPath=/elsewhere\n";
  const vcl::AnsiString Name = "a\"=\"b\nCommonPath";
  {
    TRegistry R;
    R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(R.OpenKey("\\SOFTWARE\\Other", true));
    R.WriteString("Text", Value);
    R.WriteString(Name, "y");
    // A key name with a line end has no place in the file.
    EXPECT_THROW(R.OpenKey("\\SOFTWARE\\A\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]", true), vcl::ERegistryException);
    EXPECT_FALSE(R.OpenKey("\\SOFTWARE\\A\nB", false));
  }
  TRegistry R;
  R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(R.OpenKeyReadOnly("\\SOFTWARE\\Loma"));
  ASSERT_TRUE(R.OpenKeyReadOnly("\\SOFTWARE\\Other"));
  EXPECT_EQ(R.ReadString("Text"), Value);
  EXPECT_EQ(R.ReadString(Name), "y");
  EXPECT_EQ(R.GetValueNames(), (std::vector<vcl::AnsiString>{"Text", Name}));
}

// Runs ACheck where file permissions hold: directly, or for root in a child process of an ordinary
// user. The result of ACheck (0 for success), or 90 and above when the child failed.
template <class F>
int AsOrdinaryUser(F&& ACheck) {
  if (geteuid() != 0) return ACheck();
  const pid_t Pid = fork();
  if (Pid < 0) return 90;
  if (Pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(91);
    _exit(ACheck());
  }
  int Status = 0;
  if (waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status)) return 92;
  return WEXITSTATUS(Status);
}

TEST_F(RegistryStore, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string Old = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Loma]\n\"Kept\"=\"value\"\n";
  std::ofstream(RegistryFile) << Old;
  TRegistry R;  // opened while the file can still be read
  R.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(R.OpenKey("\\SOFTWARE\\Loma", false));
  // The directory lets the writer replace the file; the file itself may be written, not read.
  ASSERT_EQ(chmod(Dir.File("").c_str(), 0777), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(RegistryFile.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(RegistryFile.c_str(), 0200), 0);
  const int Result = AsOrdinaryUser([&R] {
    int Faults = 0;
    auto Raises = [](auto&& ACall) {
      try {
        ACall();
      } catch (const vcl::ERegistryException&) {
        return true;
      }
      return false;
    };
    if (!Raises([&] { R.WriteString("New", "v"); })) Faults |= 2;
    if (!Raises([&] { R.DeleteValue("Kept"); })) Faults |= 4;
    TRegistry Creator;
    Creator.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    if (!Raises([&] { Creator.OpenKey("\\SOFTWARE\\Created", true); })) Faults |= 8;
    // Reading takes it as the system takes a key it may not open: not there.
    TRegistry Reader;
    Reader.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
    if (Reader.OpenKeyReadOnly("\\SOFTWARE\\Loma")) Faults |= 16;
    return Faults;
  });
  ASSERT_EQ(chmod(RegistryFile.c_str(), 0600), 0);
  if (Result == 91) GTEST_SKIP() << "no ordinary user to become";
  EXPECT_EQ(Result, 0);
  EXPECT_EQ(ReadFile(RegistryFile), Old);
}

}  // namespace
