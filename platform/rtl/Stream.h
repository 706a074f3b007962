#pragma once
// Byte streams. TStream is the abstract stream; ReadBuffer and WriteBuffer transfer exactly N bytes or
// raise EReadError / EWriteError.
//
// Streams that hold their bytes in memory (memory streams, the buffer of a file stream) expose that
// memory to TStream as a window, so that ReadBuffer and WriteBuffer of a few bytes are a bounds check and
// a copy without a virtual call. The window is part of the stream's state: the stream that owns it keeps
// position and size consistent with it, and any other operation goes through the virtual members.
#include <cstdint>
#include <cstring>

#include "platform/Export.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class LOMA_PLATFORM_API TStream : public TObject {
  VCL_DECLARE_CLASS(TClassInfo)

 public:
  // Reads up to ACount bytes; returns the number read (0 at the end).
  virtual LongInt Read(void* ABuffer, LongInt ACount) = 0;
  // Writes up to ACount bytes; returns the number written.
  virtual LongInt Write(const void* ABuffer, LongInt ACount) = 0;
  // Moves the position and returns the new one. A target before the start raises EStreamError.
  virtual Int64 Seek(Int64 AOffset, TSeekOrigin AOrigin) = 0;

  Int64 GetPosition() { return Seek(0, soCurrent); }
  void SetPosition(Int64 APosition) { Seek(APosition, soBeginning); }
  virtual Int64 GetSize();
  virtual void SetSize(Int64 ANewSize);

  // Reads exactly ACount bytes, else raises EReadError.
  void ReadBuffer(void* ABuffer, LongInt ACount) {
    if (ACount > 0 && ACount <= FWinReadEnd - FWinPos) {
      std::memcpy(ABuffer, FWinBase + FWinPos, static_cast<std::size_t>(ACount));
      FWinPos += ACount;
    } else if (ACount != 0) {
      ReadBufferSlow(ABuffer, ACount);
    }
  }
  // Writes exactly ACount bytes, else raises EWriteError.
  void WriteBuffer(const void* ABuffer, LongInt ACount) {
    if (ACount > 0 && ACount <= FWinWriteLimit - FWinPos) {
      std::memcpy(FWinBase + FWinPos, ABuffer, static_cast<std::size_t>(ACount));
      FWinPos += ACount;
    } else if (ACount != 0) {
      WriteBufferSlow(ABuffer, ACount);
    }
  }
  // Copies ACount bytes from ASource at its position (0: all of ASource from its start).
  Int64 CopyFrom(TStream* ASource, Int64 ACount);

  // Direct access for encoders of stored values. ReadWindow returns the window's bytes for the next
  // ACount (> 0) bytes and moves the position past them, or nullptr (nothing moved) when ReadBuffer
  // would not take them from the window; WriteWindow likewise returns the memory that the next ACount
  // bytes are to be written into. The caller then reads or fills exactly those ACount bytes before the
  // next operation on the stream, and on nullptr uses ReadBuffer or WriteBuffer.
  const char* ReadWindow(LongInt ACount) noexcept {
    if (ACount > 0 && ACount <= FWinReadEnd - FWinPos) {
      const char* P = FWinBase + FWinPos;
      FWinPos += ACount;
      return NonNull(P);
    }
    return nullptr;
  }
  // As ReadWindow, but only when at least AAvailable (not below ACount) bytes are in the window, all of
  // which the caller may read; the position moves by ACount.
  const char* ReadWindow(LongInt ACount, LongInt AAvailable) noexcept {
    if (ACount > 0 && AAvailable <= FWinReadEnd - FWinPos) {
      const char* P = FWinBase + FWinPos;
      FWinPos += ACount;
      return NonNull(P);
    }
    return nullptr;
  }
  char* WriteWindow(LongInt ACount) noexcept {
    if (ACount > 0 && ACount <= FWinWriteLimit - FWinPos) {
      char* P = FWinBase + FWinPos;
      FWinPos += ACount;
      return NonNull(P);
    }
    return nullptr;
  }

 private:
  // An open window lies in the stream's memory, so a pointer into it is never nil; saying so lets the
  // caller's test of the result fold into the bounds check.
  template <class T>
  static T* NonNull(T* APtr) noexcept {
#if defined(__GNUC__)
    if (!APtr) __builtin_unreachable();
#endif
    return APtr;
  }

 protected:
  // The direct-access window: bytes [0, FWinReadLimit) of FWinBase may be read and bytes
  // [0, FWinWriteLimit) written at FWinPos. While the write limit is above zero the data end is
  // max(FWinReadLimit, FWinPos): a fast write past FWinReadLimit does not move it, so every other member
  // of a stream with a writable window calls SyncWindow first. A stream opens a writable window only
  // while its position is within its data.
  void SyncWindow() noexcept {
    if (FWinWriteLimit > 0 && FWinPos > FWinReadLimit) SetWinReadLimit(FWinPos);
  }
  // Every change of FWinReadLimit goes through here, so that the end that ReadBuffer checks follows it.
  void SetWinReadLimit(Int64 ALimit) noexcept {
    FWinReadLimit = ALimit;
    FWinReadEnd = ALimit & FWinReadMask;
  }
  // A stream whose Read gives fewer bytes than the window holds (a limit per read) turns direct reads
  // off, so that every ReadBuffer reaches its Read.
  void SetWinDirectReads(bool AValue) noexcept {
    FWinReadMask = AValue ? -1 : 0;
    FWinReadEnd = FWinReadLimit & FWinReadMask;
  }
  char* FWinBase = nullptr;
  Int64 FWinPos = 0;
  Int64 FWinReadLimit = 0;
  // The read end that ReadBuffer checks: FWinReadLimit while direct reads are on, else 0. Kept up to
  // date by SetWinReadLimit and SetWinDirectReads, so that the inline read costs one compare.
  Int64 FWinReadEnd = 0;
  Int64 FWinWriteLimit = 0;

 private:
  Int64 FWinReadMask = -1;
  void ReadBufferSlow(void* ABuffer, LongInt ACount);
  void WriteBufferSlow(const void* ABuffer, LongInt ACount);
};

// A stream over one block of memory. Position and size live in the window: FWinPos is the position,
// FWinReadLimit the size.
class LOMA_PLATFORM_API TCustomMemoryStream : public TStream {
  VCL_DECLARE_CLASS(TClassInfo)

 public:
  LongInt Read(void* ABuffer, LongInt ACount) override;
  Int64 Seek(Int64 AOffset, TSeekOrigin AOrigin) override;
  Int64 GetSize() override {
    SyncWindow();
    return FWinReadLimit;
  }
  void* GetMemory() const noexcept { return FWinBase; }
  void SaveToStream(TStream* AStream);
  void SaveToFile(const AnsiString& AFileName);

 protected:
  // Makes the stream read the given block from position 0.
  void SetPointer(void* APtr, Int64 ASize) noexcept;
};

// A growable memory stream that owns its block.
class LOMA_PLATFORM_API TMemoryStream : public TCustomMemoryStream {
  VCL_DECLARE_CLASS(TClassInfo)

 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  LongInt Write(const void* ABuffer, LongInt ACount) override;
  Int64 Seek(Int64 AOffset, TSeekOrigin AOrigin) override;
  // A size below the position moves the position to the new end; new bytes are zero.
  void SetSize(Int64 ANewSize) override;
  Int64 GetCapacity() const noexcept { return FCapacity; }
  void SetCapacity(Int64 ANewCapacity);
  void Clear();
  void LoadFromStream(TStream* AStream);
  void LoadFromFile(const AnsiString& AFileName);

 private:
  void Reallocate(Int64 ANewCapacity);
  void Grow(Int64 AMinCapacity);
  void OpenWindow() noexcept;
  Int64 FCapacity = 0;
};

}  // namespace vcl
