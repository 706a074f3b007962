#pragma once
// The in-memory description of one block of a data file and the states a block goes through.
#include <cstddef>

#include "platform/rtl/Types.h"

namespace loma {

// The state of one block in a manager's table. Only in memory: a reopened file has every block idle.
enum TStatusBlock : vcl::Byte {
  sbCreate = 0,     // new, not yet in the table
  sbClose = 1,      // idle
  sbReadWrite = 2,  // handed out for writing
  sbReadOnly = 3,   // open for direct reading
  sbDelete = 4,     // emptied in this run
};

// One block: 24 bytes, fields in this order (the stored form of TDataFileBlocks is these bytes).
// Only BlockNumber, Position, Size and RecordSize go to the data file's block table.
struct TInfoBlock {
  vcl::LongInt BlockNumber = 0;
  vcl::LongInt Position = 0;      // file offset of the block's data
  vcl::LongInt Size = 0;          // length of the block's data
  vcl::LongInt ReadPosition = 0;  // saved read position of direct reads; Position when loaded or stored
  TStatusBlock Status = sbCreate;
  vcl::Byte Padding[3] = {0, 0, 0};
  vcl::LongInt RecordSize = 0;  // 0, or the most bytes one read of the block may take
};
static_assert(sizeof(TInfoBlock) == 24 && offsetof(TInfoBlock, Status) == 16 && offsetof(TInfoBlock, RecordSize) == 20);

}  // namespace loma
