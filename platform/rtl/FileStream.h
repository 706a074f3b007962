#pragma once
// A stream over an operating-system file, with a buffer inside the stream: small reads and writes are
// served from memory, while position, size, seeking and reads seeing earlier writes behave exactly as
// for unbuffered access. Buffered writes reach the file when the buffer fills, on a seek out of the
// buffer, before a read or size change, on FlushBuffer, on Close and when the stream is destroyed.
// Close reports a failure to write them (EWriteError) or to close the file (EInOutError); the destructor
// never throws: when Close was not called and the last write fails, it hands the failure to
// vcl::ReportDestructorError.
#include "platform/rtl/Stream.h"

namespace vcl {

// Open modes: one access mode combined with one share mode, or fmCreate (create or truncate, read and
// write). Share modes are advisory locks between processes that use them: fmShareExclusive takes an
// exclusive lock, fmShareDenyWrite a shared one; the others take none.
inline constexpr Word fmCreate = 0xFF00;
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

class LOMA_PLATFORM_API TFileStream : public TStream {
  VCL_DECLARE_CLASS(TClassInfo)

 public:
  // AFileName is code page 1250. Failure raises EFCreateError or EFOpenError naming the file and the
  // system's reason. ARights are the permission bits of a created file (before the umask).
  TFileStream(const AnsiString& AFileName, Word AMode, Cardinal ARights = 0666);
  ~TFileStream() override;

  LongInt Read(void* ABuffer, LongInt ACount) override;
  LongInt Write(const void* ABuffer, LongInt ACount) override;
  Int64 Seek(Int64 AOffset, TSeekOrigin AOrigin) override;
  Int64 GetSize() override;
  // Truncates or extends the file; the position becomes the new size when it was beyond it.
  void SetSize(Int64 ANewSize) override;
  // Writes buffered bytes to the file; raises EWriteError when it cannot.
  void FlushBuffer();
  // Writes buffered bytes and closes the file, which is closed even when a step fails: raises
  // EWriteError when the bytes cannot be written and EInOutError when the system reports an error on
  // closing. Calling it again does nothing. A closed stream reads and writes nothing (ReadBuffer and
  // WriteBuffer raise EReadError and EWriteError).
  void Close();
  bool IsClosed() const noexcept { return FHandle < 0; }

  const AnsiString& GetFileName() const noexcept { return FFileName; }
  int GetHandle() const noexcept { return FHandle; }

 private:
  enum class TMode { Idle, Reading, Writing };
  Int64 Position() const noexcept { return FBufStart + FWinPos; }
  void Reset(Int64 APosition) noexcept;
  void StartWriting();
  bool FillBuffer();

  AnsiString FFileName;
  int FHandle = -1;
  bool FCanRead = true;
  bool FCanWrite = true;
  TMode FMode = TMode::Idle;
  Int64 FBufStart = 0;  // file offset of the buffer's first byte
  char* FBuffer = nullptr;
};

}  // namespace vcl
