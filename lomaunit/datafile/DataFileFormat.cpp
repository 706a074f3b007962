/*
 * Turns the service data of a data file into bytes and back. The encoders return complete byte
 * strings and leave the writing to their caller. Reading takes two steps: ReadHeader fills the
 * header, and ReadServiceData follows the two positions in it to the comment and the table.
 */
#include "lomaunit/datafile/DataFileFormat.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/rtl/Checked.h"
#include "platform/rtl/CodePage.h"

namespace loma {

using vcl::Int64;
using vcl::LongInt;
using namespace vcl::literals;

const AnsiString& DataFileMark() {
  static const AnsiString Mark = "DATOVÝ SOUBOR (c)LOMA s.r.o."_cp;
  return Mark;
}

namespace detail {

namespace {
// Copies bytes instead of assigning through a pointer, as a place inside a char buffer need not be
// aligned for a LongInt.
void Put32(char* AOut, LongInt AValue) {
  std::memcpy(AOut, &AValue, 4);
}
LongInt Get32(const char* AIn) {
  LongInt Value;
  std::memcpy(&Value, AIn, 4);
  return Value;
}
}  // namespace

THeaderRecord NewHeader(LongInt AProgramId, vcl::Word AVersion) {
  static_assert(sizeof(THeaderRecord::FileMark) == kDataFileMarkSize);
  THeaderRecord Header;
  std::memset(&Header, 0, sizeof Header);
  // Fills the field to its last byte, with no terminating zero after the mark.
  std::memcpy(Header.FileMark, DataFileMark().data(), kDataFileMarkSize);
  Header.ProgramId = AProgramId;
  Header.Version = AVersion;
  return Header;
}

std::string EncodeHeader(LongInt AReserved, const THeaderRecord& AHeader) {
  std::string Out(kDataFileDataStart, '\0');
  Put32(Out.data(), AReserved);
  std::memcpy(Out.data() + 4, &AHeader, sizeof AHeader);
  return Out;
}

std::string EncodeString(const AnsiString& AText) {
  std::string Out(4, '\0');
  Put32(Out.data(), vcl::CheckedCast<LongInt>(AText.size()));
  return Out + AText;
}

// Three records give 52 bytes, the last entry starting at offset 36. APositions is indexed from
// zero, while the table starts at its own first index.
std::string EncodeTable(const TDataFileBlocks& ABlocks, const std::vector<LongInt>* APositions) {
  const LongInt Count = ABlocks.GetCount();
  std::string Out(4 + static_cast<std::size_t>(Count) * kDataFileTableEntrySize, '\0');
  Put32(Out.data(), Count);
  char* P = Out.data() + 4;
  for (LongInt I = 0; I < Count; ++I, P += kDataFileTableEntrySize) {
    const TInfoBlock* Info = ABlocks.Block(ABlocks.GetFirstIndex() + I);
    Put32(P, Info->BlockNumber);
    Put32(P + 4, APositions ? (*APositions)[static_cast<std::size_t>(I)] : Info->Position);
    Put32(P + 8, Info->Size);
    Put32(P + 12, Info->RecordSize);
  }
  return Out;
}

void ReadHeader(TStream* AStream, LongInt& AReserved, THeaderRecord& AHeader) {
  AStream->SetPosition(0);
  AStream->ReadBuffer(&AReserved, 4);
  AStream->ReadBuffer(&AHeader, sizeof AHeader);
}

// On false AComment is unchanged, but ABlocks may already hold some of the entries.
bool ReadServiceData(TStream* AStream, Int64 AFileSize, const THeaderRecord& AHeader, AnsiString& AComment,
                     TDataFileBlocks& ABlocks) noexcept {
  try {
    // The comment: a length and that many bytes, inside the file.
    const Int64 CommentPos = AHeader.CommentPosition;
    if (CommentPos < 0 || CommentPos + 4 > AFileSize) return false;
    AStream->SetPosition(CommentPos);
    LongInt Length;
    AStream->ReadBuffer(&Length, 4);
    // In a file of 100 bytes, a comment at position 60 may have at most 36 bytes.
    if (Length < 0 || Length > AFileSize - CommentPos - 4) return false;
    AnsiString Comment(static_cast<std::size_t>(Length), '\0');
    if (Length > 0) AStream->ReadBuffer(Comment.data(), Length);

    // The table: a count and that many entries, inside the file.
    const Int64 TablePos = AHeader.TablePosition;
    if (TablePos < 0 || TablePos + 4 > AFileSize) return false;
    AStream->SetPosition(TablePos);
    LongInt Count;
    AStream->ReadBuffer(&Count, 4);
    // Multiplied in 64 bits: a count of 268435456 needs 2^32 bytes, which would wrap to zero in
    // 32.
    if (Count < 0 || Int64{Count} * kDataFileTableEntrySize > AFileSize - TablePos - 4) return false;
    std::vector<char> Entries(static_cast<std::size_t>(Count) * kDataFileTableEntrySize);
    if (Count > 0) AStream->ReadBuffer(Entries.data(), static_cast<LongInt>(Entries.size()));
    ABlocks.SetCapacity(ABlocks.GetCount() + Count);
    for (LongInt I = 0; I < Count; ++I) {
      const char* P = Entries.data() + static_cast<std::size_t>(I) * kDataFileTableEntrySize;
      auto Info = std::make_unique<TInfoBlock>();
      Info->BlockNumber = Get32(P);
      Info->Position = Get32(P + 4);
      Info->Size = Get32(P + 8);
      Info->RecordSize = Get32(P + 12);
      // Only the signs are checked here; TDataManager::GetBlock compares the block's end with the
      // file size.
      if (Info->Position < 0 || Info->Size < 0) return false;
      Info->ReadPosition = Info->Position;
      Info->Status = sbClose;
      ABlocks.Add(Info.get());
      // Given up only after Add has returned, so a failing Add still frees the record.
      Info.release();
    }
    AComment = std::move(Comment);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace detail
}  // namespace loma
