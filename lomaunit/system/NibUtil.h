#pragma once
// NibUtil: text helpers (TextHelpers.h), paths, registry locations, the locale, threads, processes and modules of the
// product family, and the shift state and cursor tables (NibUtilCursors.h).
//
// Fixed lengths: module names, module paths and the command line built for a module hold at most
// 260 characters, the command line of WinExecAndWait32 at most 512. A longer text is refused with the
// routine's neutral result (false, 0, -1); no text is ever cut, so no path turns silently into another.
//
// Programs are started without a shell, from an argument vector: the program, then the words of the
// parameters split as vcl::SplitCommandLine splits them (quotes honoured, nothing expanded). A
// parameter text cannot add a command, a redirection or a pipe.
#include <vector>

#include "lomaunit/Export.h"
#include "lomaunit/system/NibUtilCursors.h"
#include "lomaunit/system/TextHelpers.h"
#include "platform/rtl/DynLib.h"
#include "platform/rtl/Process.h"
#include "platform/rtl/Thread.h"

namespace loma {

// The longest module name, module path or module command line, and the longest command line of
// WinExecAndWait32.
inline constexpr int kMaxModuleText = 260;
inline constexpr int kMaxCommandLine = 512;

// Registry locations, under HKEY_LOCAL_MACHINE.
inline constexpr const char* kLomaKey = "\\SOFTWARE\\Loma";
inline constexpr const char* kModulesKey = "Software\\LOMA\\Common\\Modules";

// The temporary directory, ending with "/": $TMPDIR when it names a directory, else /tmp; trimmed of
// blanks; empty when there is none, when its name is 1,024 characters or longer or when code page 1250
// cannot hold it.
LOMA_UNIT_API vcl::AnsiString NibGetTempPath();
// Creates a new empty file in the temporary directory, named by up to the first three characters of
// APrefix and 16 random hexadecimal digits, with ".tmp" (created exclusively, owner-only permissions);
// the full name, or empty when it cannot be created (also for a prefix with "/" or a zero byte).
LOMA_UNIT_API vcl::AnsiString NibGetTempFileName(const vcl::AnsiString& APrefix);
// "CommonPath" of \SOFTWARE\Loma with "GALLERY.LGG" appended (after a "/" when the path does not end
// with "/" or "\"); just "GALLERY.LGG" without the key or value.
LOMA_UNIT_API vcl::AnsiString NibGetLGGName();
// "MaterialPath" of \SOFTWARE\Loma, ending with a separator as above; empty without the key or value.
LOMA_UNIT_API vcl::AnsiString NibGetMaterialPath();
// The three-letter abbreviation of the language of the environment's locale (LC_ALL, LC_MESSAGES,
// LANG, the first set), as the system names it: "CSY" for cs_CZ, "ENU" for en_US and for the C and
// POSIX locales, "DEU" for de_DE. Empty for a language the table does not know.
LOMA_UNIT_API vcl::AnsiString GetLocaleStr();

// Stops AThread and returns its exit value; 0 when AThread is null. The thread is asked to terminate,
// resumed as often as it is suspended and waited for; a thread that frees itself on termination is
// gone afterwards and AThread becomes null. AThread must still exist: a thread that frees itself may be
// passed while it runs or is suspended, not after it has ended on its own.
LOMA_UNIT_API vcl::Integer SafeTerminateThread(vcl::TThread*& AThread);
// Starts the command line (its first word a program, looked up in PATH when it has no "/") in a new
// session with the caller's environment and directory, only standard input, output and error
// inherited, and waits until it ends. Its exit code, or -1 when it cannot be started (also for an
// empty or over-long command line or an unterminated quote). AVisibility is the show-window mode.
LOMA_UNIT_API vcl::Integer WinExecAndWait32(const vcl::AnsiString& ACommandLine, vcl::Integer AVisibility);

// Reads the registered path of AModuleName from Software\LOMA\Common\Modules into ABuffer, with a
// terminating zero byte; false without the key or value, or when the path and its terminator do not
// fit into ASize bytes (nothing is cut). vcl::ERegistryException for a value that is not a string propagates.
LOMA_UNIT_API bool GetLOMAModulePath(const vcl::AnsiString& AModuleName, char* ABuffer, vcl::Integer ASize);
// Loads the module from its registered path, else by its bare name (the system's library search
// order); null when neither loads.
LOMA_UNIT_API vcl::HMODULE LoadLOMALibrary(const vcl::AnsiString& AModuleName);
// Starts the module from its registered path, else by its bare name (a file of the caller's current
// directory, never searched in PATH), with the words of AParams after the program's path. True when a process was
// created; its identifier is in AProcessInfo, and the caller waits for it with vcl::WaitForProcess.
LOMA_UNIT_API bool CreateLOMAProcess(const vcl::AnsiString& AModuleName, const vcl::AnsiString& AParams,
                                     const vcl::TSecurityAttributes* AProcessAttributes,
                                     const vcl::TSecurityAttributes* AThreadAttributes, vcl::Integer AInheritHandles,
                                     vcl::Cardinal ACreationFlags, const std::vector<vcl::AnsiString>* AEnvironment,
                                     const vcl::AnsiString& ACurrentDirectory, const vcl::TStartupInfo& AStartupInfo,
                                     vcl::TProcessInformation& AProcessInfo);

}  // namespace loma
