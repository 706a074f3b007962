/*
 * Wraps POSIX file calls, converting names from code page 1250 to UTF-8 on the way in and back on
 * the way out. The functions that take a stream work on its open descriptor, so a rename in
 * between does not misdirect them. Failures come back as false or an unchanged name, or go through
 * RaiseIo as EInOutError. For a durable replacement, call FileSync on the new file before
 * ReplaceFile, which syncs only the directory.
 */
#include "platform/rtl/FileOps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/rtl/CodePage.h"

namespace vcl {

namespace {

std::string SysName(const AnsiString& AFileName) {
  return Cp1250ToUtf8(AFileName);
}

// Messages are appended piece by piece (no "literal" + string, which GCC 12 misreports in Release).
[[noreturn]] void RaiseIo(int AErrno, const AnsiString& AWhat) {
  AnsiString Msg = AWhat;
  Msg += ": ";
  Msg += SysErrorMessage(AErrno);
  throw EInOutError(AErrno, Msg);
}

// AText followed by the quoted name: Cannot ... "name".
AnsiString Quoted(const char* AText, const AnsiString& AName) {
  AnsiString Msg = AText;
  Msg += " \"";
  Msg += AName;
  Msg += '"';
  return Msg;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a directory.
std::string DirectoryOf(const std::string& APath) {
  const auto Slash = APath.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : APath.substr(0, Slash);
}

void SyncDirectory(const std::string& ADir) {
  int Fd;
  do Fd = ::open(ADir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (Fd < 0 && errno == EINTR);
  if (Fd < 0) RaiseIo(errno, Quoted("Cannot open directory", Utf8ToCp1250(ADir)));
  const int Rc = ::fsync(Fd);
  // Saved before close, which may overwrite errno.
  const int Err = errno;
  ::close(Fd);
  // Some file systems cannot sync a directory; the rename itself has happened.
  if (Rc != 0 && Err != EINVAL && Err != ENOTSUP) RaiseIo(Err, Quoted("Cannot sync directory", Utf8ToCp1250(ADir)));
}

}  // namespace

bool FileExists(const AnsiString& AFileName) {
  struct stat St;
  // stat follows symbolic links, so a dangling link counts as absent, while devices and pipes
  // count as files.
  return !AFileName.empty() && ::stat(SysName(AFileName).c_str(), &St) == 0 && !S_ISDIR(St.st_mode);
}

AnsiString ExpandFileName(const AnsiString& AFileName) {
  if (AFileName.empty()) return AFileName;
  std::string Path = SysName(AFileName);
  if (Path[0] != '/') {
    std::vector<char> Cwd(PATH_MAX);
    // ERANGE means the buffer is too small, so it doubles; on other errors the name is returned
    // still relative.
    while (!::getcwd(Cwd.data(), Cwd.size())) {
      if (errno != ERANGE) return AFileName;
      Cwd.resize(Cwd.size() * 2);
    }
    Path = std::string(Cwd.data()) + "/" + Path;
  }
  // "/a/./b/../c" collects a, then a b, drops b and ends as "/a/c". A ".." at the root has nothing
  // to remove and is ignored.
  std::vector<std::string> Parts;
  std::size_t Start = 0;
  while (Start <= Path.size()) {
    std::size_t End = Path.find('/', Start);
    if (End == std::string::npos) End = Path.size();
    const std::string Part = Path.substr(Start, End - Start);
    if (Part == "..") {
      if (!Parts.empty()) Parts.pop_back();
    } else if (!Part.empty() && Part != ".") {
      Parts.push_back(Part);
    }
    Start = End + 1;
  }
  std::string Result;
  for (const auto& Part : Parts) Result += "/" + Part;
  // Keeps a trailing slash of the input, and turns an empty part list into the root.
  if (Result.empty() || Path.back() == '/') Result += "/";
  return Utf8ToCp1250(Result);
}

AnsiString ResolveFileName(const AnsiString& AFileName) {
  // realpath needs the file to exist, so the name of a file not yet created comes back unchanged.
  char* Real = ::realpath(SysName(AFileName).c_str(), nullptr);
  if (!Real) return AFileName;
  AnsiString Result = Utf8ToCp1250(Real);
  std::free(Real);
  return Result;
}

bool DeleteFile(const AnsiString& AFileName) {
  return ::unlink(SysName(AFileName).c_str()) == 0;
}

void ReplaceFile(const AnsiString& AFrom, const AnsiString& ATo) {
  const std::string To = SysName(ATo);
  if (::rename(SysName(AFrom).c_str(), To.c_str()) != 0) {
    AnsiString What = Quoted("Cannot rename", AFrom);
    What += Quoted(" to", ATo);
    RaiseIo(errno, What);
  }
  // An exception from here comes after the rename: ATo already names the new file.
  SyncDirectory(DirectoryOf(To));
}

void SyncFileDirectory(const AnsiString& AFileName) {
  SyncDirectory(DirectoryOf(SysName(AFileName)));
}

void FileSync(TFileStream& AStream) {
  // fsync sees only what the kernel has, so the stream's own buffer must go first.
  AStream.FlushBuffer();
  int Rc;
  do Rc = ::fsync(AStream.GetHandle());
  while (Rc != 0 && errno == EINTR);
  if (Rc != 0) RaiseIo(errno, Quoted("Cannot sync file", AStream.GetFileName()));
}

bool TryLockFile(TFileStream& AStream, bool AExclusive) {
  int Rc;
  // The lock belongs to the open file, not the process: a second stream on the same file conflicts
  // even here, while a repeated call on one stream converts its lock.
  do Rc = ::flock(AStream.GetHandle(), (AExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
  while (Rc != 0 && errno == EINTR);
  if (Rc == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP) return true;  // a file system without locks
  RaiseIo(errno, Quoted("Cannot lock file", AStream.GetFileName()));
}

AnsiString CreateUniqueFile(const AnsiString& APrefix) {
  // mkstemp overwrites the six X characters in place, so Template holds the real name afterwards.
  std::string Template = SysName(APrefix) + "XXXXXX";
  const int Fd = ::mkstemp(Template.data());
  if (Fd < 0) RaiseIo(errno, Quoted("Cannot create file", APrefix + "XXXXXX"));
  ::close(Fd);
  return Utf8ToCp1250(Template);
}

void CopyFileMode(TFileStream& ASource, TFileStream& ATarget) {
  struct stat St;
  if (::fstat(ASource.GetHandle(), &St) != 0) RaiseIo(errno, Quoted("Cannot read the mode of", ASource.GetFileName()));
  // The mask keeps the permission, set-id and sticky bits and drops the file type.
  if (::fchmod(ATarget.GetHandle(), St.st_mode & 07777) != 0)
    RaiseIo(errno, Quoted("Cannot set the mode of", ATarget.GetFileName()));
}

}  // namespace vcl
