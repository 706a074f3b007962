// TDataManager: direct reading of open blocks at their saved read positions.
#include <string>

#include "lomaunit/datafile/DataManager.h"
#include "lomaunit/datafile/detail/DataFileIO.h"
#include "lomaunit/datafile/detail/DataManagerTexts.h"
#include "platform/rtl/Checked.h"

namespace loma {

using detail::DataManagerTexts;
using vcl::Int64;
using vcl::LongInt;

namespace {
// Reads of at least this many bytes go straight from the file into the caller's buffer.
constexpr LongInt kDirectRead = 16 * 1024;

// "<APrefix> - pozice mimo blok (číslo N)".
AnsiString OutsideBlock(const char* APrefix, LongInt ABlockNumber) {
  AnsiString Msg = APrefix;
  Msg += DataManagerTexts().OutsideBlock;
  Msg += std::to_string(ABlockNumber);
  Msg += ')';
  return Msg;
}
}  // namespace

// Makes the numbered block the current one and leaves the stream at its read position; the dm...
// methods call it first. All blocks share one FStream, so a block's live position is the stream's
// while it is current, and its record gets that position back only when another block takes over.
void TDataManager::PrepareRead(LongInt ABlockNumber) {
  vcl::CheckRange<LongInt>(ABlockNumber, 0, 65535);
  CheckOpen();
  if (!FHasCurrent || FCurrentNumber != ABlockNumber) {
    TInfoBlock* Info = FindOpen(ABlockNumber);
    // Fails before anything is saved or switched, so a refused number leaves the current block and
    // the stream as they were.
    if (!Info) Fail(DataManagerTexts().NotOpenRead);
    // Must come before the stream moves: it is the only place where the outgoing block's progress
    // is kept. Without it, alternating reads of two blocks would start each block again from its
    // old position.
    if (FHasCurrent && FCurrentRecord) FCurrentRecord->ReadPosition = vcl::CheckedCast<LongInt>(FStream->GetPosition());
    FCurrentBlock = *Info;
    FCurrentRecord = Info;
    // The range check above makes this narrowing lossless.
    FCurrentNumber = static_cast<Word>(ABlockNumber);
    FHasCurrent = true;
    FStream->SetPosition(FCurrentBlock.ReadPosition);
  }
  // A position equal to the end passes, so an empty or fully read block can still be selected:
  // with Position 100 and Size 20, 120 is accepted and 121 refused. The sum is 64-bit because a
  // table entry near the 32-bit limit would overflow.
  if (Int64{FCurrentBlock.ReadPosition} > Int64{FCurrentBlock.Position} + FCurrentBlock.Size)
    Fail(OutsideBlock("PrepareRead", ABlockNumber));
}

// Needs PrepareRead first, since the limits come from FCurrentBlock. ATarget is an absolute file
// offset, and the block's end itself is allowed.
void TDataManager::MoveReadPosition(LongInt ABlockNumber, Int64 ATarget, const char* APrefix) {
  // A target before the block's start is refused like one beyond its end.
  if (ATarget < FCurrentBlock.Position || ATarget > Int64{FCurrentBlock.Position} + FCurrentBlock.Size)
    Fail(OutsideBlock(APrefix, ABlockNumber));
  // Inside a block whose table entry reaches past what a data file can hold: not in the file.
  if (ATarget > 0x7FFFFFFF) throw vcl::EReadError();
  // Reached only after both checks, so the cast cannot truncate and a refused move changes
  // nothing.
  FCurrentBlock.ReadPosition = static_cast<LongInt>(ATarget);
  FStream->SetPosition(ATarget);
}

void TDataManager::dmPosition(LongInt ABlockNumber, LongInt AOffset) {
  PrepareRead(ABlockNumber);
  MoveReadPosition(ABlockNumber, Int64{FCurrentBlock.Position} + AOffset, "dmPosition");
}

// With Position 100, Size 20 and a ReadPosition of 110, deltas from -10 to 10 are accepted.
void TDataManager::dmSeek(LongInt ABlockNumber, LongInt ADelta) {
  PrepareRead(ABlockNumber);
  MoveReadPosition(ABlockNumber, Int64{FCurrentBlock.ReadPosition} + ADelta, "dmSeek");
}

void TDataManager::dmReadBuffer(void* ABuffer, LongInt ACount, LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  const LongInt Limit = FCurrentBlock.RecordSize;
  // Clipping comes before the size test in ReadBytes: a request for 20000 bytes with RecordSize
  // 512 becomes a small buffered read.
  if (Limit != 0 && ACount > Limit) ACount = Limit;
  const Int64 Position = FStream->GetPosition();
  ReadBytes(Position, ABuffer, ACount);
  // A direct read of a file does not move the stream. Without this step, a 20000-byte read at 500
  // would leave the position at 500 instead of 20500, and the next read would return the same
  // bytes again.
  if (ACount >= kDirectRead) FStream->SetPosition(Position + ACount);
}

void TDataManager::ReadBytes(Int64 APosition, void* ABuffer, LongInt ACount) {
  if (ACount >= kDirectRead) {
    detail::DataFileIO().ReadAt(FStream.get(), APosition, ABuffer, ACount);
  } else {
    FStream->SetPosition(APosition);
    FStream->ReadBuffer(ABuffer, ACount);
  }
}

// The typed reads take their bytes from the shared stream and advance it; RecordSize, which limits
// dmReadBuffer, is not applied to them.
char TDataManager::dmReadChar(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadChar(FStream.get());
}

AnsiString TDataManager::dmReadString(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadString(FStream.get());
}

bool TDataManager::dmReadBoolean(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadBoolean(FStream.get());
}

vcl::ShortInt TDataManager::dmReadShortInt(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadShortInt(FStream.get());
}

vcl::SmallInt TDataManager::dmReadSmallInt(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadSmallInt(FStream.get());
}

LongInt TDataManager::dmReadLongInt(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadLongInt(FStream.get());
}

vcl::Byte TDataManager::dmReadByte(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadByte(FStream.get());
}

vcl::Word TDataManager::dmReadWord(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadWord(FStream.get());
}

vcl::Comp TDataManager::dmReadComp(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadComp(FStream.get());
}

float TDataManager::dmReadSingle(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadSingle(FStream.get());
}

double TDataManager::dmReadDouble(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadDouble(FStream.get());
}

vcl::Extended TDataManager::dmReadExtended(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return ReadExtended(FStream.get());
}

TLomaObject* TDataManager::dmLoadLomaObject(LongInt ABlockNumber, void*& AData) {
  PrepareRead(ABlockNumber);
  return TLomaObject::LoadStream(FStream.get(), AData);
}

vcl::TStringList* TDataManager::dmLoadStringList(LongInt ABlockNumber) {
  PrepareRead(ABlockNumber);
  return LoadStringList(FStream.get());
}

}  // namespace loma
