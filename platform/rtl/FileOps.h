#pragma once
// File operations beside the file stream: existence, path expansion, removal, durable writing (fsync of
// a file and of a directory), atomic replacement by rename, advisory locks and safely named new files.
// File names are code page 1250, as everywhere in the platform. Failures that the caller must know of
// raise EInOutError with the system's error code.
#include "platform/Export.h"
#include "platform/rtl/FileStream.h"

namespace vcl {

// True when AFileName names an existing file that is not a directory.
LOMA_PLATFORM_API bool FileExists(const AnsiString& AFileName);
// The absolute form of AFileName: relative names are taken from the current directory, "." and ".."
// parts are resolved textually (symbolic links are not followed). An empty name stays empty.
LOMA_PLATFORM_API AnsiString ExpandFileName(const AnsiString& AFileName);
// The name of the file that AFileName finally refers to after following symbolic links; AFileName
// itself when it does not resolve.
LOMA_PLATFORM_API AnsiString ResolveFileName(const AnsiString& AFileName);
// Removes the file; false when it cannot.
LOMA_PLATFORM_API bool DeleteFile(const AnsiString& AFileName);
// Renames AFrom to ATo in one step, replacing an existing ATo (both in the same file system), and makes
// the new directory entry durable. EInOutError when the rename or the directory sync fails.
LOMA_PLATFORM_API void ReplaceFile(const AnsiString& AFrom, const AnsiString& ATo);
// Makes the directory entry of AFileName durable (after creating or renaming the file).
LOMA_PLATFORM_API void SyncFileDirectory(const AnsiString& AFileName);
// Writes the stream's buffered bytes and waits until the file's contents are on the disk.
LOMA_PLATFORM_API void FileSync(TFileStream& AStream);
// Takes an advisory lock on the open file without waiting: exclusive or shared. False when another
// open file holds a conflicting lock; true without a lock on a file system that has none; EInOutError
// on other failures.
LOMA_PLATFORM_API bool TryLockFile(TFileStream& AStream, bool AExclusive);
// Creates a new empty file named APrefix followed by six random characters, readable and writable by
// the owner only, that did not exist before; returns its name.
LOMA_PLATFORM_API AnsiString CreateUniqueFile(const AnsiString& APrefix);
// Gives ATarget the permission bits of ASource.
LOMA_PLATFORM_API void CopyFileMode(TFileStream& ASource, TFileStream& ATarget);

}  // namespace vcl
