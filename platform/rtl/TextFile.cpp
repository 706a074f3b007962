/*
 * Sends text to a POSIX file descriptor through a memory buffer. Write collects text in FBuffer,
 * Flush passes it on to WriteAll, and Close flushes once more before releasing the descriptor.
 * FHandle is negative while no file is open, and writing then raises EBADF.
 */
#include "platform/rtl/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DestructorError.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {
constexpr std::size_t kBufferSize = 8 * 1024;

[[noreturn]] void RaiseIo(int AErrno, const AnsiString& AFileName) {
  throw EInOutError(AErrno,
                    "I/O error " + std::to_string(AErrno) + ": \"" + AFileName + "\". " + SysErrorMessage(AErrno));
}
}  // namespace

TTextFile::TTextFile(const AnsiString& AFileName) {
  Rewrite(AFileName);
}

void TTextFile::Rewrite(const AnsiString& AFileName) {
  // Closing comes before the new name is stored, so a failure of the previous file is reported
  // under its own name.
  Close();
  FFileName = AFileName;
  // The system would take the name only up to a zero byte, which names another file.
  if (AFileName.find('\0') != AnsiString::npos) RaiseIo(EINVAL, AFileName);
  const std::string Path = Cp1250ToUtf8(AFileName);
  int Fd;
  do Fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  while (Fd < 0 && errno == EINTR);
  if (Fd < 0) RaiseIo(errno, AFileName);
  FHandle = Fd;
  FBuffer.reserve(kBufferSize);
}

TTextFile::~TTextFile() {
  if (FHandle < 0) return;
  try {
    Close();
  } catch (const std::exception& Error) {
    ReportDestructorError("TTextFile", Error);
  }
}

void TTextFile::WriteAll(const char* AData, std::size_t ACount) {
  if (FHandle < 0) RaiseIo(EBADF, FFileName);
  while (ACount > 0) {
    const ssize_t Done = ::write(FHandle, AData, ACount);
    if (Done < 0) {
      if (errno == EINTR) continue;
      RaiseIo(errno, FFileName);
    }
    // The system may take fewer bytes than offered, so the loop goes on from the first byte not
    // yet written.
    AData += Done;
    ACount -= static_cast<std::size_t>(Done);
  }
}

void TTextFile::Write(std::string_view AText) {
  if (FHandle < 0) RaiseIo(EBADF, FFileName);
  // With 8000 bytes waiting, a text of 300 would make 8300, over 8192, so the buffer goes out
  // first, which keeps the order. A text of 8192 or more then bypasses the buffer.
  if (FBuffer.size() + AText.size() > kBufferSize) {
    Flush();
    if (AText.size() >= kBufferSize) return WriteAll(AText.data(), AText.size());
  }
  FBuffer.append(AText);
}

void TTextFile::WriteLine(std::string_view AText) {
  Write(AText);
  Write("\r\n");
}

void TTextFile::Flush() {
  if (FBuffer.empty()) {
    if (FHandle < 0) RaiseIo(EBADF, FFileName);
    return;
  }
  // The bytes leave the buffer before the write, so that a failure is not repeated by Close.
  std::string Pending;
  Pending.swap(FBuffer);
  FBuffer.reserve(kBufferSize);
  WriteAll(Pending.data(), Pending.size());
}

void TTextFile::Close() {
  if (FHandle < 0) return;
  int Error = 0;
  try {
    Flush();
  } catch (const EInOutError& E) {
    Error = E.ErrorCode();
  }
  // An error from Flush takes precedence over one from close.
  if (::close(FHandle) != 0 && Error == 0 && errno != EINTR) Error = errno;
  // Reset before raising, so that a later Close or the destructor does not close the descriptor
  // again.
  FHandle = -1;
  if (Error != 0) RaiseIo(Error, FFileName);
}

void TTextFile::Abandon() noexcept {
  FBuffer.clear();
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
}

}  // namespace vcl
