/*
 * Implements the block operations of streams on top of Read, Write and Seek, and the streams that
 * work on memory. The memory streams share a window: a base address, a position, a read limit that
 * is also the data size, and a write limit up to which bytes may go straight into the block.
 * Methods that move the position or change the block must leave these fields consistent, so
 * TMemoryStream calls OpenWindow after such changes.
 */
#include "platform/rtl/Stream.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "platform/rtl/FileStream.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TStream, TObject)
VCL_IMPLEMENT_CLASS(TCustomMemoryStream, TStream)
VCL_IMPLEMENT_CLASS(TMemoryStream, TCustomMemoryStream)

namespace {
[[noreturn]] void NegativePosition() {
  throw EStreamError("Stream position cannot be negative");
}

// Works out the new position before anything moves, so a refused seek leaves the stream where it
// was. With a size of 100, -30 from the end gives 70 and -101 raises. A target past the end is
// allowed.
Int64 SeekTarget(Int64 AOffset, TSeekOrigin AOrigin, Int64 APosition, Int64 ASize) {
  Int64 Base = AOrigin == soBeginning ? 0 : AOrigin == soCurrent ? APosition : ASize;
  Int64 Target;
  if (__builtin_add_overflow(Base, AOffset, &Target) || Target < 0) NegativePosition();
  return Target;
}
}  // namespace

// Finds the size by seeking to the end and back, so a stream that cannot seek has to override it.
Int64 TStream::GetSize() {
  const Int64 Pos = Seek(0, soCurrent);
  const Int64 Result = Seek(0, soEnd);
  Seek(Pos, soBeginning);
  return Result;
}

void TStream::SetSize(Int64) {}

// A short read is an error, but the bytes that did arrive are in the buffer and the position has
// moved.
void TStream::ReadBufferSlow(void* ABuffer, LongInt ACount) {
  if (ACount < 0 || Read(ABuffer, ACount) != ACount) throw EReadError();
}

void TStream::WriteBufferSlow(const void* ABuffer, LongInt ACount) {
  if (ACount < 0 || Write(ABuffer, ACount) != ACount) throw EWriteError();
}

// A count of 0 means the whole source from its start; any other count begins at the source's
// current position. For 150000 bytes the blocks are 65536, 65536 and 18928. If a block fails,
// those before it are already written.
Int64 TStream::CopyFrom(TStream* ASource, Int64 ACount) {
  if (ACount == 0) {
    ASource->SetPosition(0);
    ACount = ASource->GetSize();
  }
  const Int64 Result = ACount;
  constexpr LongInt BufSize = 64 * 1024;
  std::unique_ptr<char[]> Buffer(new char[BufSize]);
  while (ACount > 0) {
    const auto N = static_cast<LongInt>(std::min<Int64>(ACount, BufSize));
    ASource->ReadBuffer(Buffer.get(), N);
    WriteBuffer(Buffer.get(), N);
    ACount -= N;
  }
  return Result;
}

// TCustomMemoryStream

LongInt TCustomMemoryStream::Read(void* ABuffer, LongInt ACount) {
  SyncWindow();
  // A seek may have left the position past the end, where there is nothing to read; the
  // subtraction below then cannot turn negative.
  if (ACount <= 0 || FWinPos >= FWinReadLimit) return 0;
  const auto N = static_cast<LongInt>(std::min<Int64>(ACount, FWinReadLimit - FWinPos));
  std::memcpy(ABuffer, FWinBase + FWinPos, static_cast<std::size_t>(N));
  FWinPos += N;
  return N;
}

Int64 TCustomMemoryStream::Seek(Int64 AOffset, TSeekOrigin AOrigin) {
  SyncWindow();
  FWinPos = SeekTarget(AOffset, AOrigin, FWinPos, FWinReadLimit);
  return FWinPos;
}

// The block set before is not freed here. The write limit of 0 keeps direct writes out of the new
// one.
void TCustomMemoryStream::SetPointer(void* APtr, Int64 ASize) noexcept {
  FWinBase = static_cast<char*>(APtr);
  SetWinReadLimit(ASize);
  FWinWriteLimit = 0;
  FWinPos = 0;
}

void TCustomMemoryStream::SaveToStream(TStream* AStream) {
  SyncWindow();
  for (Int64 Done = 0; Done < FWinReadLimit;) {
    // WriteBuffer takes a 32-bit count, so larger data goes out in several pieces.
    const auto N = static_cast<LongInt>(std::min<Int64>(FWinReadLimit - Done, std::numeric_limits<LongInt>::max()));
    AStream->WriteBuffer(FWinBase + Done, N);
    Done += N;
  }
}

void TCustomMemoryStream::SaveToFile(const AnsiString& AFileName) {
  TFileStream File(AFileName, fmCreate);
  SaveToStream(&File);
  File.Close();
}

// TMemoryStream

TMemoryStream::~TMemoryStream() {
  std::free(FWinBase);
}

// Needed after a change of position, data size or capacity, since the write limit depends on all
// three.
void TMemoryStream::OpenWindow() noexcept {
  // Writes go straight into the block while the position is inside the data; a position past the end
  // takes the slow path once, which fills the gap with zeros.
  FWinWriteLimit = FWinPos <= FWinReadLimit ? FCapacity : 0;
}

void TMemoryStream::Reallocate(Int64 ANewCapacity) {
  if (ANewCapacity == FCapacity) return;
  // Zero is handled apart because realloc with size 0 does not behave the same everywhere.
  if (ANewCapacity == 0) {
    std::free(FWinBase);
    FWinBase = nullptr;
  } else {
    if (static_cast<std::uint64_t>(ANewCapacity) > std::numeric_limits<std::size_t>::max() / 2)
      throw EOutOfMemory("Out of memory while expanding memory stream");
    void* P = std::realloc(FWinBase, static_cast<std::size_t>(ANewCapacity));
    // When realloc fails the old block stays valid, and no field has changed yet, so the stream
    // keeps its data.
    if (!P) throw EOutOfMemory("Out of memory while expanding memory stream");
    FWinBase = static_cast<char*>(P);
  }
  FCapacity = ANewCapacity;
  OpenWindow();
}

void TMemoryStream::Grow(Int64 AMinCapacity) {
  // Geometric growth in whole 8 KiB pages keeps a long series of small writes linear.
  constexpr Int64 Page = 8192;
  Int64 NewCapacity = std::max(AMinCapacity, FCapacity + FCapacity / 2);
  // Rounds up to a whole page; the mask works because the page size is a power of two. From a
  // capacity of 8192 with 10000 needed, half as much again is 12288, which becomes 16384.
  NewCapacity = (NewCapacity + Page - 1) & ~(Page - 1);
  Reallocate(NewCapacity);
}

void TMemoryStream::SetCapacity(Int64 ANewCapacity) {
  SyncWindow();
  if (ANewCapacity < 0) throw EStreamError("Memory stream capacity cannot be negative");
  // A capacity below the size cuts off the data. Size and position are lowered before the block
  // shrinks, so that neither points outside it.
  if (ANewCapacity < FWinReadLimit) SetWinReadLimit(ANewCapacity);
  if (FWinPos > FWinReadLimit) FWinPos = FWinReadLimit;
  Reallocate(ANewCapacity);
}

LongInt TMemoryStream::Write(const void* ABuffer, LongInt ACount) {
  SyncWindow();
  if (ACount <= 0) return 0;
  const Int64 End = FWinPos + ACount;
  if (End > FCapacity) Grow(End);
  // Memory from realloc is not cleared, so the gap is filled here: with size 10 and position 15,
  // bytes 10 to 14 become zero.
  if (FWinPos > FWinReadLimit)
    std::memset(FWinBase + FWinReadLimit, 0, static_cast<std::size_t>(FWinPos - FWinReadLimit));
  std::memcpy(FWinBase + FWinPos, ABuffer, static_cast<std::size_t>(ACount));
  FWinPos = End;
  if (End > FWinReadLimit) SetWinReadLimit(End);
  OpenWindow();
  return ACount;
}

Int64 TMemoryStream::Seek(Int64 AOffset, TSeekOrigin AOrigin) {
  TCustomMemoryStream::Seek(AOffset, AOrigin);
  OpenWindow();
  return FWinPos;
}

// Grows to exactly the size asked for, without the reserve that Grow adds. Shrinking keeps the
// block and its capacity.
void TMemoryStream::SetSize(Int64 ANewSize) {
  SyncWindow();
  if (ANewSize < 0) throw EStreamError("Stream size cannot be negative");
  const Int64 OldSize = FWinReadLimit;
  if (ANewSize > FCapacity) Reallocate(ANewSize);
  if (ANewSize > OldSize) std::memset(FWinBase + OldSize, 0, static_cast<std::size_t>(ANewSize - OldSize));
  SetWinReadLimit(ANewSize);
  if (FWinPos > ANewSize) FWinPos = ANewSize;
  OpenWindow();
}

// Gives the memory back, unlike SetSize(0), which keeps the capacity for further writes.
void TMemoryStream::Clear() {
  Reallocate(0);
  SetWinReadLimit(0);
  FWinPos = 0;
  OpenWindow();
}

void TMemoryStream::LoadFromStream(TStream* AStream) {
  AStream->SetPosition(0);
  const Int64 Count = AStream->GetSize();
  // The size is set first so that the block is large enough to be read into directly; the old
  // contents are overwritten.
  SetSize(Count);
  for (Int64 Done = 0; Done < Count;) {
    const auto N = static_cast<LongInt>(std::min<Int64>(Count - Done, std::numeric_limits<LongInt>::max()));
    AStream->ReadBuffer(FWinBase + Done, N);
    Done += N;
  }
  FWinPos = 0;
  OpenWindow();
}

void TMemoryStream::LoadFromFile(const AnsiString& AFileName) {
  TFileStream File(AFileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&File);
}

}  // namespace vcl
