/*
 * Runs real threads, child processes and shared libraries and checks the results that the wrappers
 * report. Threads are observed through a small counting class whose return value shows whether
 * Execute saw a termination request. Child processes are started, waited for and judged by exit
 * code or by the file their output went to; a successful start is followed by a wait that collects
 * the child. Later cases pass texts with a zero byte and expect a refusal.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <stdexcept>

#include "ReadFile.h"
#include "TempDir.h"
#include "platform/rtl/DynLib.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Thread.h"

using loma::test::ReadFile;

namespace {

// Execute returns 1 after a normal run, 2 when termination was requested first, and leaves the
// value at 0 when it throws.
class TCounter : public vcl::TThread {
 public:
  // FThrow and Runs are set up after the base constructor, so a thread must not run Execute before
  // the object is complete; the test creates its running thread through vcl::NewThread for that.
  explicit TCounter(bool ASuspended, bool AThrow = false) : TThread(ASuspended), FThrow(AThrow) {}
  std::atomic<int> Runs{0};

 protected:
  void Execute() override {
    ++Runs;
    if (FThrow) throw std::runtime_error("worker failed");
    SetReturnValue(Terminated() ? 2 : 1);
  }

 private:
  bool FThrow;
};

TEST(Thread, SuspensionStartAndExitValue) {
  TCounter T(true);
  EXPECT_TRUE(T.GetSuspended());
  // Suspensions are counted: 1 at creation, 2 here, 1 after the first Resume, and 0 after the next
  // one, which starts the thread.
  T.Suspend();
  T.Resume();
  EXPECT_TRUE(T.GetSuspended());
  EXPECT_THROW(T.WaitFor(), vcl::EThread);  // it would never end
  usleep(2000);
  EXPECT_EQ(T.Runs, 0);
  T.Resume();
  EXPECT_EQ(T.WaitFor(), 1);
  EXPECT_EQ(T.WaitFor(), 1);  // waiting again gives the same value
  EXPECT_EQ(T.Runs, 1);
  EXPECT_THROW(T.Suspend(), vcl::EThread);  // no suspension of a started thread
  T.Resume();                               // nothing to do

  // Created running: starts once complete; the exception of Execute stays with the thread.
  std::unique_ptr<TCounter> Failing(vcl::NewThread<TCounter>(false, true));
  // WaitFor does not pass the exception on; it returns 0, because SetReturnValue was never
  // reached.
  EXPECT_EQ(Failing->WaitFor(), 0);
  ASSERT_TRUE(Failing->GetFatalException());
  EXPECT_THROW(std::rethrow_exception(Failing->GetFatalException()), std::runtime_error);

  // Terminated before it starts: Execute sees it.
  TCounter Late(true);
  EXPECT_EQ(Late.TerminateAndWaitFor(), 2);

  // A thread never started is destroyed without running.
  auto* Never = new TCounter(true);
  delete Never;
}

// A backslash stays inside single quotes. Inside double quotes it stays before an ordinary
// character such as b and disappears before a double quote, $, a backquote or another backslash.
// Outside quotes it disappears and the next character stands for itself.
TEST(CommandLine, SplitsAsAShellWithoutExpanding) {
  using W = std::vector<vcl::AnsiString>;
  struct TCase {
    const char* Line;
    // nullopt marks a refused line, with an open quote or a lone backslash at its end; an empty
    // list is a valid line without words.
    std::optional<W> Words;
  } Cases[] = {
      {"", W{}},
      {"   \t ", W{}},
      {"a  b\tc\n", W{"a", "b", "c"}},
      {"'a b' \"c d\"", W{"a b", "c d"}},
      {"x'y'\"z\"", W{"xyz"}},
      {"'' \"\"", W{"", ""}},
      {"'a\\b' \"a\\b\" a\\b", W{"a\\b", "a\\b", "ab"}},
      {"\"\\\"\\$\\`\\\\\"", W{"\"$`\\"}},
      {"'it'\\''s'", W{"it's"}},
      {"a\\ b", W{"a b"}},
      {"$HOME ~ * ? ; | & < > ( ) `x` $(y)",
       W{"$HOME", "~", "*", "?", ";", "|", "&", "<", ">", "(", ")", "`x`", "$(y)"}},
      {"a;b|c&&d", W{"a;b|c&&d"}},
      {"\"a\\\nb\"", W{"ab"}},
      {"'open", std::nullopt},
      {"\"open", std::nullopt},
      {"end\\", std::nullopt},
  };
  for (const auto& C : Cases) EXPECT_EQ(vcl::SplitCommandLine(C.Line), C.Words) << C.Line;
}

TEST(Process, StandardHandlesFlagsAndWaiting) {
  loma::test::TTempDir Dir;
  const std::string Out = Dir.File("out");
  const int Fd = open(Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(Fd, 0);
  vcl::TStartupInfo Startup;
  Startup.Flags = vcl::STARTF_USESTDHANDLES;
  Startup.StdOutput = Fd;
  vcl::TProcessInformation Info;
  // printf sees its arguments as given: no shell reads them.
  ASSERT_TRUE(vcl::CreateProcess("/usr/bin/printf", {"printf", "%s|", "a b", "$HOME", ";"}, nullptr, nullptr, false,
                                 vcl::CREATE_NEW_CONSOLE, nullptr, "", Startup, Info));
  close(Fd);
  int Code = -1;
  ASSERT_TRUE(vcl::WaitForProcess(Info, Code));
  EXPECT_EQ(Code, 0);
  // printf reuses its format for each argument, hence three fields with a bar after each.
  EXPECT_EQ(ReadFile(Out), "a b|$HOME|;|");
  EXPECT_FALSE(vcl::WaitForProcess(Info, Code));  // waited for once

  // An exit code, and a process ended by a signal.
  ASSERT_TRUE(vcl::CreateProcess("/bin/sh", {"sh", "-c", "exit 3"}, nullptr, nullptr, false, 0, nullptr, "", {}, Info));
  ASSERT_TRUE(vcl::WaitForProcess(Info, Code));
  EXPECT_EQ(Code, 3);
  ASSERT_TRUE(
      vcl::CreateProcess("/bin/sh", {"sh", "-c", "kill -9 $$"}, nullptr, nullptr, false, 0, nullptr, "", {}, Info));
  ASSERT_TRUE(vcl::WaitForProcess(Info, Code));
  // An end by signal is reported as 128 plus its number, here 137, as shells do.
  EXPECT_EQ(Code, 128 + 9);

  // Failures: a missing program, a flag without equivalent.
  EXPECT_FALSE(vcl::CreateProcess(Dir.File("missing"), {"missing"}, nullptr, nullptr, false, 0, nullptr, "", {}, Info));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(Info.ProcessId, 0);
  EXPECT_FALSE(
      vcl::CreateProcess("/bin/true", {"true"}, nullptr, nullptr, false, 0x4 /* suspended */, nullptr, "", {}, Info));
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(vcl::CreateProcess("/bin/true", {}, nullptr, nullptr, false, 0, nullptr, "", {}, Info));
  EXPECT_FALSE(vcl::CreateProcessSearchPath({"loma-no-such-program"}, false, 0, {}, Info));
}

TEST(Process, HandlesAreInheritedOnlyWhenAsked) {
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);  // without close-on-exec
  // The child looks for the pipe's write end in its own descriptor table: exit 0 if it is there, 1
  // if not.
  const std::string Probe = "test -e /proc/self/fd/" + std::to_string(Pipe[1]);
  for (bool Inherit : {false, true}) {
    vcl::TProcessInformation Info;
    ASSERT_TRUE(
        vcl::CreateProcess("/bin/sh", {"sh", "-c", Probe}, nullptr, nullptr, Inherit, 0, nullptr, "", {}, Info));
    int Code = -1;
    ASSERT_TRUE(vcl::WaitForProcess(Info, Code));
    EXPECT_EQ(Code, Inherit ? 0 : 1) << Inherit;
  }
  close(Pipe[0]);
  close(Pipe[1]);
}

TEST(DynLib, MissingModulesAndSymbols) {
  EXPECT_EQ(vcl::LoadLibrary("libloma-no-such-module.so"), nullptr);
  EXPECT_NE(vcl::GetLibraryError(), "");
  vcl::HMODULE C = vcl::LoadLibrary("libc.so.6");
  ASSERT_NE(C, nullptr);
  EXPECT_NE(vcl::GetProcAddress(C, "strlen"), nullptr);
  EXPECT_EQ(vcl::GetProcAddress(C, "loma_no_such_symbol"), nullptr);
  EXPECT_TRUE(vcl::FreeLibrary(C));
  EXPECT_FALSE(vcl::FreeLibrary(nullptr));
}

}  // namespace

namespace {

TEST(ZeroBytes, TextsTheSystemWouldCutAreRefused) {
  // The system takes a text only up to its first zero byte; such a text would name another program,
  // argument, directory or module.
  const std::string Zero(1, '\0');
  // The part before the zero byte would work by itself: /bin/true and / exist, so a call that cut
  // the text would succeed and fail the test.
  struct TCase {
    const char* What;
    vcl::AnsiString Program;
    std::vector<vcl::AnsiString> Arguments;
    std::vector<vcl::AnsiString> Environment;
    vcl::AnsiString Directory;
  } Cases[] = {
      {"program", "/bin/true" + Zero + "x", {"true"}, {}, ""},
      {"argument", "/bin/sh", {"sh", "-c", "exit 3" + Zero + "; exit 0"}, {}, ""},
      {"environment", "/bin/true", {"true"}, {"A=b" + Zero + "c"}, ""},
      {"directory", "/bin/true", {"true"}, {}, "/" + Zero + "x"},
  };
  for (const auto& C : Cases) {
    vcl::TProcessInformation Info;
    // Cleared so that EINVAL must come from this pass and not from the one before.
    errno = 0;
    EXPECT_FALSE(vcl::CreateProcess(C.Program, C.Arguments, nullptr, nullptr, false, 0,
                                    C.Environment.empty() ? nullptr : &C.Environment, C.Directory, {}, Info))
        << C.What;
    EXPECT_EQ(errno, EINVAL) << C.What;
    EXPECT_EQ(Info.ProcessId, 0) << C.What;
  }
  vcl::TProcessInformation Info;
  EXPECT_FALSE(vcl::CreateProcessSearchPath({"true" + Zero + "x"}, false, 0, {}, Info));
  EXPECT_EQ(errno, EINVAL);
  // libc.so.6 loads in the test above, so a cut name would give a module here.
  EXPECT_EQ(vcl::LoadLibrary("libc.so.6" + Zero + "x"), nullptr);
  EXPECT_NE(vcl::GetLibraryError(), "");
}

}  // namespace
