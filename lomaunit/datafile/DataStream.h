#pragma once
// TDataStream: the in-memory copy of one block of a data file, handed out by a data manager for
// writing and given back to it to be stored. It is a memory stream whose reads take at most the
// block's record size when that is not 0: a plain Read first zeroes all ACount bytes of the buffer,
// then reads at most RecordSize of them, so ReadBuffer of more than RecordSize bytes raises EReadError,
// whatever the count. A stream with a record size therefore reads only through Read, never through the
// inline window of TStream::ReadBuffer.
#include "lomaunit/Export.h"
#include "lomaunit/datafile/InfoBlock.h"
#include "platform/rtl/Stream.h"

namespace loma {

class LOMA_UNIT_API TDataStream : public vcl::TMemoryStream {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  explicit TDataStream(const TInfoBlock& AInfo);
  ~TDataStream() override;

  vcl::LongInt Read(void* ABuffer, vcl::LongInt ACount) override;

  // Makes the stream hold exactly ASize bytes that AFill writes into its memory (no zeroing first),
  // positioned at 0.
  template <class F>
  void LoadBytes(vcl::LongInt ASize, F&& AFill) {
    SetSize(0);
    SetCapacity(ASize);
    AFill(FWinBase);
    SetWinReadLimit(ASize);
    Seek(0, vcl::soBeginning);
  }

  // The record describing the block, as the stream was made from it (updated when it is stored).
  const TInfoBlock& GetInfoBlock() const noexcept { return FInfoBlock; }
  // Replaces the record; its RecordSize limits the reads from then on.
  void SetInfoBlock(const TInfoBlock& AInfo) noexcept;
  // Set when storing found the block larger than its recorded size.
  bool GetGrown() const noexcept { return FGrown; }
  void SetGrown(bool AValue) noexcept { FGrown = AValue; }

 private:
  TInfoBlock FInfoBlock;
  bool FGrown = false;
};

}  // namespace loma
