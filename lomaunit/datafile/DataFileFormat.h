#pragma once
// The bytes of a data file: the Reserved word at offset 0, the 44-byte header at offset 4, the block
// data from offset 48, and at the positions the header names, the block table (a count and 16-byte
// entries: number, position, size, record size) and the comment (a string). All integers are
// little-endian.
#include <string>
#include <vector>

#include "lomaunit/datafile/DataFileBlocks.h"

namespace loma {

inline constexpr vcl::LongInt kDataFileHeaderSize = 44;
// Offset of the first block byte: the Reserved word and the header before it.
inline constexpr vcl::LongInt kDataFileDataStart = 48;
inline constexpr vcl::LongInt kDataFileTableEntrySize = 16;
inline constexpr vcl::LongInt kDataFileMarkSize = 28;

// The header record, offsets 4 to 47 of the file.
struct THeaderRecord {
  char FileMark[kDataFileMarkSize];
  vcl::LongInt ProgramId;
  vcl::Word Version;
  vcl::Word Padding;
  vcl::LongInt TablePosition;
  vcl::LongInt CommentPosition;
};
static_assert(sizeof(THeaderRecord) == kDataFileHeaderSize);

// "DATOVÝ SOUBOR (c)LOMA s.r.o." in code page 1250: the 28 bytes of the file mark.
LOMA_UNIT_API const AnsiString& DataFileMark();

namespace detail {

// A header of a new file: zeros, then the file mark, the program identifier and the version.
THeaderRecord NewHeader(vcl::LongInt AProgramId, vcl::Word AVersion);
// The Reserved word and the header as they stand at offset 0 (48 bytes).
std::string EncodeHeader(vcl::LongInt AReserved, const THeaderRecord& AHeader);
// The block table as stored (count, then one entry per record in table order); APositions, when given,
// replaces the records' positions (one per record).
std::string EncodeTable(const TDataFileBlocks& ABlocks, const std::vector<vcl::LongInt>* APositions = nullptr);
// A string as stored: its signed 32-bit length and its bytes.
std::string EncodeString(const AnsiString& AText);
// Reads the Reserved word and the header at offset 0; a short stream raises EReadError.
void ReadHeader(TStream* AStream, vcl::LongInt& AReserved, THeaderRecord& AHeader);
// Reads the comment and then the block table that AHeader points to, appending one idle record per
// entry to ABlocks. False when either is not readable: a position, length or count outside the
// AFileSize bytes of the stream, a negative block position or size, a short read, no memory. Nothing
// is allocated beyond what the file can hold.
bool ReadServiceData(TStream* AStream, vcl::Int64 AFileSize, const THeaderRecord& AHeader, AnsiString& AComment,
                     TDataFileBlocks& ABlocks) noexcept;

}  // namespace detail
}  // namespace loma
