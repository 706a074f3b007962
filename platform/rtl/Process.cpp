/*
 * Splits command lines into words, starts programs through posix_spawn and collects their exit
 * codes. Both start functions end in Spawn and differ there in whether PATH is searched. Spawn
 * rejects unusable input, queues the child's descriptor, directory and signal settings, converts
 * the texts to UTF-8 and then starts the program. Failures come back as false with errno set;
 * after a success, ProcessId is what WaitForProcess needs.
 */
#include "platform/rtl/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/rtl/CodePage.h"

extern char** environ;

namespace vcl {

std::optional<std::vector<AnsiString>> SplitCommandLine(std::string_view ACommandLine) {
  std::vector<AnsiString> Words;
  AnsiString Current;
  // Set by the first character that is not a blank, an opening quote included, so '' yields an
  // empty word although Current stays empty.
  bool InWord = false;
  const std::size_t N = ACommandLine.size();
  for (std::size_t I = 0; I < N; ++I) {
    const char C = ACommandLine[I];
    if (C == ' ' || C == '\t' || C == '\n' || C == '\r') {
      if (InWord) Words.push_back(std::move(Current));
      Current.clear();
      InWord = false;
      continue;
    }
    InWord = true;
    if (C == '\'') {
      const auto End = ACommandLine.find('\'', I + 1);
      if (End == std::string_view::npos) return std::nullopt;
      // Quoted text joins the current word instead of forming one of its own: a 'b c'd gives the
      // two words a and b cd.
      Current.append(ACommandLine.substr(I + 1, End - I - 1));
      I = End;
    } else if (C == '"') {
      for (++I;; ++I) {
        if (I >= N) return std::nullopt;
        const char D = ACommandLine[I];
        if (D == '"') break;
        // Before other characters the backslash itself is kept: inside double quotes a\b stays
        // a\b, while a\$ becomes a$.
        if (D == '\\' && I + 1 < N) {
          const char E = ACommandLine[I + 1];
          if (E == '$' || E == '`' || E == '"' || E == '\\') {
            Current += E;
            ++I;
            continue;
          }
          if (E == '\n') {  // a continued line
            ++I;
            continue;
          }
        }
        Current += D;
      }
    } else if (C == '\\') {
      if (I + 1 >= N) return std::nullopt;
      const char E = ACommandLine[++I];
      if (E != '\n') Current += E;
    } else {
      Current += C;
    }
  }
  if (InWord) Words.push_back(std::move(Current));
  return Words;
}

namespace {

constexpr Cardinal kSupportedFlags = DETACHED_PROCESS | CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS;

// posix_spawn's file actions and attributes, freed on every path.
struct TSpawnSetup {
  posix_spawn_file_actions_t Actions;
  posix_spawnattr_t Attributes;
  int Error = 0;
  TSpawnSetup() {
    posix_spawn_file_actions_init(&Actions);
    posix_spawnattr_init(&Attributes);
  }
  ~TSpawnSetup() {
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
  }
  TSpawnSetup(const TSpawnSetup&) = delete;
  TSpawnSetup& operator=(const TSpawnSetup&) = delete;
  // Keeps the first failure, so Spawn can queue its steps one after another and test Error once
  // before starting anything.
  void Check(int ARc) {
    if (ARc != 0 && Error == 0) Error = ARc;
  }
};

bool Spawn(bool ASearch, const AnsiString& AProgram, const std::vector<AnsiString>& AArguments, bool AInheritHandles,
           Cardinal ACreationFlags, const std::vector<AnsiString>* AEnvironment, const AnsiString& ACurrentDirectory,
           const TStartupInfo& AStartupInfo, TProcessInformation& AInfo) {
  // Cleared before the checks, so after a failed start ProcessId is 0 and WaitForProcess refuses
  // it.
  AInfo = TProcessInformation{};
  // The system takes every text only up to a zero byte: such a text would become another one.
  auto HasZero = [](const AnsiString& AText) { return AText.find('\0') != AnsiString::npos; };
  const bool Cut = HasZero(AProgram) || HasZero(ACurrentDirectory) ||
                   std::any_of(AArguments.begin(), AArguments.end(), HasZero) ||
                   (AEnvironment && std::any_of(AEnvironment->begin(), AEnvironment->end(), HasZero));
  if ((ACreationFlags & ~kSupportedFlags) != 0 || AProgram.empty() || AArguments.empty() || Cut) {
    errno = EINVAL;
    return false;
  }
  TSpawnSetup Setup;
  if (AStartupInfo.Flags & STARTF_USESTDHANDLES) {
    const int Std[3] = {AStartupInfo.StdInput, AStartupInfo.StdOutput, AStartupInfo.StdError};
    for (int Fd = 0; Fd < 3; ++Fd)
      if (Std[Fd] >= 0) Setup.Check(posix_spawn_file_actions_adddup2(&Setup.Actions, Std[Fd], Fd));
  }
  // File actions run in the order they are added, so this must follow the dup2 steps: a given
  // descriptor of 3 or above has to be still open when it is copied.
  if (!AInheritHandles) Setup.Check(posix_spawn_file_actions_addclosefrom_np(&Setup.Actions, 3));
  const std::string Directory = Cp1250ToUtf8(ACurrentDirectory);
  if (!Directory.empty()) Setup.Check(posix_spawn_file_actions_addchdir_np(&Setup.Actions, Directory.c_str()));

  // The child starts with default signal handling and an empty signal mask, whatever the caller's.
  short Flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (ACreationFlags & (CREATE_NEW_CONSOLE | DETACHED_PROCESS)) Flags |= POSIX_SPAWN_SETSID;
  sigset_t All, None;
  sigfillset(&All);
  sigemptyset(&None);
  // The two signal sets take effect through the SETSIGDEF and SETSIGMASK bits in Flags; without
  // those the child would inherit the caller's ignored signals and its mask.
  Setup.Check(posix_spawnattr_setsigdefault(&Setup.Attributes, &All));
  Setup.Check(posix_spawnattr_setsigmask(&Setup.Attributes, &None));
  Setup.Check(posix_spawnattr_setflags(&Setup.Attributes, Flags));
  if (Setup.Error != 0) {
    errno = Setup.Error;
    return false;
  }

  std::vector<std::string> Args;
  for (const AnsiString& A : AArguments) Args.push_back(Cp1250ToUtf8(A));
  std::vector<char*> Argv;
  // The pointers are taken once Args is complete, since a growing vector moves its strings and
  // would leave earlier pointers dangling. Args must also stay alive until the spawn call returns.
  for (auto& A : Args) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  std::vector<std::string> Env;
  std::vector<char*> Envp;
  // An empty list still gets its closing null, so the child starts with no variables at all,
  // unlike a null AEnvironment, which passes environ.
  if (AEnvironment) {
    for (const AnsiString& E : *AEnvironment) Env.push_back(Cp1250ToUtf8(E));
    for (auto& E : Env) Envp.push_back(E.data());
    Envp.push_back(nullptr);
  }
  std::string Program = Cp1250ToUtf8(AProgram);
  if (!ASearch && Program[0] != '/') {
    // A relative name is a file of the caller's current directory (not of ACurrentDirectory, which the
    // child enters before the program is loaded), never a search.
    char Cwd[4096];
    if (!::getcwd(Cwd, sizeof Cwd)) return false;
    Program = std::string(Cwd) + "/" + Program;
  }
  pid_t Pid = 0;
  const int Rc = (ASearch ? posix_spawnp : posix_spawn)(&Pid, Program.c_str(), &Setup.Actions, &Setup.Attributes,
                                                        Argv.data(), AEnvironment ? Envp.data() : environ);
  if (Rc != 0) {
    // posix_spawn returns its error number instead of setting errno, so the number is copied there
    // for the caller.
    errno = Rc;
    return false;
  }
  AInfo.ProcessId = Pid;
  return true;
}

}  // namespace

bool CreateProcess(const AnsiString& AApplicationName, const std::vector<AnsiString>& AArguments,
                   const TSecurityAttributes* /*AProcessAttributes*/, const TSecurityAttributes* /*AThreadAttributes*/,
                   bool AInheritHandles, Cardinal ACreationFlags, const std::vector<AnsiString>* AEnvironment,
                   const AnsiString& ACurrentDirectory, const TStartupInfo& AStartupInfo,
                   TProcessInformation& AProcessInformation) {
  return Spawn(false, AApplicationName, AArguments, AInheritHandles, ACreationFlags, AEnvironment, ACurrentDirectory,
               AStartupInfo, AProcessInformation);
}

bool CreateProcessSearchPath(const std::vector<AnsiString>& AArguments, bool AInheritHandles, Cardinal ACreationFlags,
                             const TStartupInfo& AStartupInfo, TProcessInformation& AProcessInformation) {
  // An empty argument list gives an empty program name, which Spawn rejects with EINVAL; front()
  // on an empty vector would be undefined.
  const AnsiString Program = AArguments.empty() ? AnsiString() : AArguments.front();
  return Spawn(true, Program, AArguments, AInheritHandles, ACreationFlags, nullptr, AnsiString(), AStartupInfo,
               AProcessInformation);
}

bool WaitForProcess(const TProcessInformation& AProcessInformation, int& AExitCode) {
  // waitpid reads 0 and negative numbers as a process group or any child, so the cleared ProcessId
  // of a failed start must not reach it.
  if (AProcessInformation.ProcessId <= 0) {
    errno = ECHILD;
    return false;
  }
  int Status = 0;
  pid_t R;
  // A signal handled by the caller can interrupt the wait before the child has ended, so the wait
  // is started again.
  do R = ::waitpid(AProcessInformation.ProcessId, &Status, 0);
  while (R < 0 && errno == EINTR);
  if (R < 0) return false;
  // An exit with 3 gives 3; a child ended by signal 9 gives 128 + 9 = 137.
  AExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : WIFSIGNALED(Status) ? 128 + WTERMSIG(Status) : -1;
  return true;
}

}  // namespace vcl
