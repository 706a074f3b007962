/*
 * Serves file reads and writes through one buffer that holds either bytes read ahead or bytes not
 * yet written, as FMode tells. The logical position is FBufStart + FWinPos, and transfers use
 * pread and pwrite at explicit offsets, so the kernel's file offset plays no part. A change of
 * direction goes through FlushBuffer or Reset, which empty the buffer but keep the position. Read,
 * Write, Seek, GetSize and SetSize call SyncWindow before they use the window fields.
 */
#include "platform/rtl/FileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DestructorError.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TFileStream, TStream)

namespace {
// Also the threshold from which Read and Write bypass the buffer.
constexpr Int64 kBufferSize = 64 * 1024;

[[noreturn]] void RaiseFileError(bool ACreate, const AnsiString& AFileName, int AErrno) {
  const AnsiString Text = "\"" + AFileName + "\". " + SysErrorMessage(AErrno);
  if (ACreate) throw EFCreateError("Cannot create file " + Text);
  throw EFOpenError("Cannot open file " + Text);
}
}  // namespace

TFileStream::TFileStream(const AnsiString& AFileName, Word AMode, Cardinal ARights) : FFileName(AFileName) {
  // fmCreate spans several bits, so all must match; the access bits are then ignored.
  const bool Create = (AMode & fmCreate) == fmCreate;
  int Flags = O_CLOEXEC;
  if (Create) {
    Flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    switch (AMode & 3) {
      case fmOpenRead: Flags |= O_RDONLY, FCanWrite = false; break;
      case fmOpenWrite: Flags |= O_WRONLY, FCanRead = false; break;
      case fmOpenReadWrite: Flags |= O_RDWR; break;
      default: throw EFOpenError("Cannot open file \"" + AFileName + "\". Invalid open mode");
    }
  }
  const std::string Path = Cp1250ToUtf8(AFileName);
  int Fd;
  do Fd = ::open(Path.c_str(), Flags, static_cast<mode_t>(ARights));
  while (Fd < 0 && errno == EINTR);
  if (Fd < 0) RaiseFileError(Create, AFileName, errno);
  const Word Share = AMode & 0x00F0;
  // For example, fmOpenRead | fmShareDenyWrite is 0x0020: read-only access with a shared lock.
  int Lock = Share == fmShareExclusive ? LOCK_EX : Share == fmShareDenyWrite ? LOCK_SH : 0;
  // LOCK_NB makes a conflicting lock fail the open at once. A constructor that throws gets no
  // destructor call, so the descriptor must be closed here.
  if (Lock && ::flock(Fd, Lock | LOCK_NB) != 0) {
    const int Err = errno;
    ::close(Fd);
    RaiseFileError(Create, AFileName, Err);
  }
  FHandle = Fd;
  FBuffer = new char[kBufferSize];
  FWinBase = FBuffer;
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) {
    // An exception leaving a destructor would end the program, so a failure is reported instead.
    try {
      Close();
    } catch (const std::exception& E) {
      ReportDestructorError("TFileStream", E);
    }
  }
  delete[] FBuffer;
}

void TFileStream::Close() {
  if (FHandle < 0) return;
  // A flush failure is held until the descriptor is closed, and takes precedence over an error
  // from close.
  std::exception_ptr Failure;
  try {
    FlushBuffer();
  } catch (...) {
    Failure = std::current_exception();
  }
  const int Handle = FHandle;
  // Cleared before close can fail, so neither a second Close nor the destructor closes the number
  // again, which may by then belong to another file.
  FHandle = -1;
  Reset(Position());
  // Linux releases the descriptor even when close reports EINTR, so it is never retried.
  if (::close(Handle) != 0 && errno != EINTR && !Failure) throw EInOutError(errno);
  if (Failure) std::rethrow_exception(Failure);
}

// Discards the buffer without writing it, so pending bytes must be flushed first. Callers may pass
// Position(), since it is evaluated before FWinPos is cleared.
void TFileStream::Reset(Int64 APosition) noexcept {
  FMode = TMode::Idle;
  FBufStart = APosition;
  FWinPos = 0;
  SetWinReadLimit(0);
  FWinWriteLimit = 0;
}

void TFileStream::FlushBuffer() {
  SyncWindow();
  if (FMode != TMode::Writing) return;
  // In writing mode the buffer holds exactly the bytes written since it started: [0, FWinReadLimit).
  Int64 Done = 0;
  while (Done < FWinReadLimit) {
    // Short writes resume at Done: with FBufStart 100 and 30 bytes pending, a first call that
    // writes 20 is followed by one for 10 bytes at offset 120.
    const ssize_t N = ::pwrite(FHandle, FBuffer + Done, static_cast<std::size_t>(FWinReadLimit - Done),
                               static_cast<off_t>(FBufStart + Done));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) {
      // Keep what was not written out of the buffer so that a later flush does not repeat the failure
      // forever; the caller learns of the loss through the exception.
      Reset(Position());
      throw EWriteError();
    }
    Done += N;
  }
  Reset(Position());
}

// Outside writing mode nothing is pending, so the reset drops at most bytes read ahead. The buffer
// then starts at the current position.
void TFileStream::StartWriting() {
  if (FMode == TMode::Writing) return;
  Reset(Position());
  FMode = TMode::Writing;
  FWinWriteLimit = kBufferSize;
}

// Returns false both at the end of the file and on a read error; Read then ends with a short
// count.
bool TFileStream::FillBuffer() {
  FlushBuffer();
  Reset(Position());
  ssize_t N;
  do N = ::pread(FHandle, FBuffer, static_cast<std::size_t>(kBufferSize), static_cast<off_t>(FBufStart));
  while (N < 0 && errno == EINTR);
  if (N <= 0) return false;
  FMode = TMode::Reading;
  SetWinReadLimit(N);
  return true;
}

LongInt TFileStream::Read(void* ABuffer, LongInt ACount) {
  SyncWindow();
  if (ACount <= 0 || !FCanRead || FHandle < 0) return 0;
  auto* Out = static_cast<char*>(ABuffer);
  LongInt Done = 0;
  // With 1000 bytes buffered, a read of 200000 copies those first and then asks pread for the
  // other 199000. Once fewer than 65536 remain, the loop goes through FillBuffer.
  while (Done < ACount) {
    const Int64 Avail = FMode == TMode::Idle ? 0 : FWinReadLimit - FWinPos;
    if (Avail > 0) {
      const auto N = static_cast<LongInt>(std::min<Int64>(Avail, ACount - Done));
      std::memcpy(Out + Done, FBuffer + FWinPos, static_cast<std::size_t>(N));
      FWinPos += N;
      Done += N;
      continue;
    }
    if (ACount - Done >= kBufferSize) {
      // A large read goes straight into the caller's memory.
      FlushBuffer();
      ssize_t N;
      do N = ::pread(FHandle, Out + Done, static_cast<std::size_t>(ACount - Done), static_cast<off_t>(Position()));
      while (N < 0 && errno == EINTR);
      if (N <= 0) break;
      Reset(Position() + N);
      Done += static_cast<LongInt>(N);
      continue;
    }
    if (!FillBuffer()) break;
  }
  return Done;
}

LongInt TFileStream::Write(const void* ABuffer, LongInt ACount) {
  SyncWindow();
  if (ACount <= 0 || !FCanWrite || FHandle < 0) return 0;
  // Earlier buffered bytes go out first, so writes reach the file in order. After the reset
  // FWinPos is 0 and FBufStart alone carries the position. A failure here shows as a short count,
  // not an exception.
  if (ACount >= kBufferSize) {
    FlushBuffer();
    Reset(Position());
    const auto* In = static_cast<const char*>(ABuffer);
    LongInt Done = 0;
    while (Done < ACount) {
      const ssize_t N =
          ::pwrite(FHandle, In + Done, static_cast<std::size_t>(ACount - Done), static_cast<off_t>(Position()));
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) break;
      FBufStart += N;
      Done += static_cast<LongInt>(N);
    }
    return Done;
  }
  StartWriting();
  // ACount is below the buffer size here, so an emptied buffer has room for it. With 65000 bytes
  // buffered only 536 are free, so a write of 1000 flushes and starts a new buffer.
  if (ACount > FWinWriteLimit - FWinPos) {
    FlushBuffer();
    StartWriting();
  }
  std::memcpy(FBuffer + FWinPos, ABuffer, static_cast<std::size_t>(ACount));
  FWinPos += ACount;
  if (FWinPos > FWinReadLimit) SetWinReadLimit(FWinPos);
  return ACount;
}

Int64 TFileStream::Seek(Int64 AOffset, TSeekOrigin AOrigin) {
  SyncWindow();
  const Int64 Pos = Position();
  Int64 Base = AOrigin == soBeginning ? 0 : AOrigin == soCurrent ? Pos : GetSize();
  Int64 Target;
  // Catches overflow of the sum as well as a negative result; a target beyond the end of the file
  // is accepted.
  if (__builtin_add_overflow(Base, AOffset, &Target) || Target < 0)
    throw EStreamError("Stream position cannot be negative");
  if (Target == Pos) return Pos;
  // Only a read buffer allows moving inside it; a write buffer must stay one unbroken run and is
  // flushed. With 500 bytes read at 1000, target 1500 still keeps the buffer.
  if (FMode == TMode::Reading && Target >= FBufStart && Target <= FBufStart + FWinReadLimit) {
    FWinPos = Target - FBufStart;
    return Target;
  }
  FlushBuffer();
  Reset(Target);
  return Target;
}

Int64 TFileStream::GetSize() {
  SyncWindow();
  struct stat St;
  if (::fstat(FHandle, &St) != 0) throw EInOutError(errno);
  Int64 Size = St.st_size;
  // The system does not know of pending bytes: a file of 100 with 30 pending from offset 90 has
  // size 120.
  if (FMode == TMode::Writing) Size = std::max(Size, FBufStart + FWinReadLimit);
  return Size;
}

void TFileStream::SetSize(Int64 ANewSize) {
  SyncWindow();
  if (ANewSize < 0) throw EStreamError("Stream size cannot be negative");
  const Int64 Pos = Position();
  // Must precede the truncation, or a later flush could extend the file again.
  FlushBuffer();
  if (::ftruncate(FHandle, static_cast<off_t>(ANewSize)) != 0) throw EInOutError(errno);
  Reset(std::min(Pos, ANewSize));
}

}  // namespace vcl
