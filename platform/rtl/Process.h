#pragma once
// Starting programs, in the platform's shape but without a shell: a program is started from its path
// and an argument vector, so no text of the caller can become another command. Command-line texts are
// split into words by SplitCommandLine, as a shell splits them, with nothing expanded.
#include <optional>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/ShowWindow.h"
#include "platform/rtl/Types.h"

namespace vcl {

// Security attributes: accepted for the call's shape; POSIX processes have no security descriptor,
// and inheritance of handles is decided by the InheritHandles argument alone.
struct TSecurityAttributes {
  bool InheritHandle = false;
};

// Start-up information. With STARTF_USESTDHANDLES the child's standard input, output and error are
// the given descriptors (-1: the caller's). ShowWindow is the show-window mode; programs without
// windows have nothing to show and ignore it.
inline constexpr Cardinal STARTF_USESHOWWINDOW = 0x00000001;
inline constexpr Cardinal STARTF_USESTDHANDLES = 0x00000100;
struct TStartupInfo {
  Cardinal Flags = 0;
  Word ShowWindow = 1;  // SW_SHOWNORMAL
  int StdInput = -1;
  int StdOutput = -1;
  int StdError = -1;
};

// What CreateProcess reports: the process identifier (the handle to wait on).
struct TProcessInformation {
  int ProcessId = 0;
};

// Creation flags: CREATE_NEW_CONSOLE and DETACHED_PROCESS give the child a session of its own (no
// controlling terminal); NORMAL_PRIORITY_CLASS is the only priority class. Other flags have no
// equivalent here and make the call fail (errno EINVAL) rather than start something else.
inline constexpr Cardinal DETACHED_PROCESS = 0x00000008;
inline constexpr Cardinal CREATE_NEW_CONSOLE = 0x00000010;
inline constexpr Cardinal NORMAL_PRIORITY_CLASS = 0x00000020;

// The words of a command line, split as a POSIX shell splits them: blanks (space, tab, line end)
// separate words; inside single quotes every character is literal; inside double quotes a backslash
// keeps its meaning only before $ ` " \ and a line end; outside quotes a backslash makes the next
// character literal. Nothing is expanded: $, *, ?, ~, ;, |, &, <, >, ( and ) are ordinary characters.
// Empty quotes give an empty word. No value for an unterminated quote or a trailing backslash.
LOMA_PLATFORM_API std::optional<std::vector<AnsiString>> SplitCommandLine(std::string_view ACommandLine);

// Starts AApplicationName (a path; a relative one is taken from the caller's current directory, never
// searched in PATH) with the arguments AArguments, the first of which is the program's own name
// (argv[0]). AEnvironment: "NAME=value" texts, or null for the caller's environment; ACurrentDirectory:
// empty for the caller's. Without AInheritHandles the child gets only its standard input, output and
// error. True when the program runs; false (with errno set) when it cannot be started, EINVAL for a
// text with a zero byte (the system would cut it there). Texts are code page 1250 and reach the system
// as UTF-8.
LOMA_PLATFORM_API bool CreateProcess(const AnsiString& AApplicationName, const std::vector<AnsiString>& AArguments,
                                     const TSecurityAttributes* AProcessAttributes,
                                     const TSecurityAttributes* AThreadAttributes, bool AInheritHandles,
                                     Cardinal ACreationFlags, const std::vector<AnsiString>* AEnvironment,
                                     const AnsiString& ACurrentDirectory, const TStartupInfo& AStartupInfo,
                                     TProcessInformation& AProcessInformation);

// The same, searching a program name without "/" in PATH as the system's command lookup does.
LOMA_PLATFORM_API bool CreateProcessSearchPath(const std::vector<AnsiString>& AArguments, bool AInheritHandles,
                                               Cardinal ACreationFlags, const TStartupInfo& AStartupInfo,
                                               TProcessInformation& AProcessInformation);

// Waits without time limit for the process to end and gives its exit code (128 + the signal number for
// a process ended by a signal). False when the process is not a child of the caller or was already
// waited for. A process is waited for once; until then it keeps its entry in the system's table.
LOMA_PLATFORM_API bool WaitForProcess(const TProcessInformation& AProcessInformation, int& AExitCode);

}  // namespace vcl
