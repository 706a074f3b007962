#include "lomaunit/datafile/DataStream.h"

#include <cstring>

namespace loma {

VCL_IMPLEMENT_CLASS(TDataStream, vcl::TMemoryStream)

TDataStream::TDataStream(const TInfoBlock& AInfo) {
  SetInfoBlock(AInfo);
}

void TDataStream::SetInfoBlock(const TInfoBlock& AInfo) noexcept {
  FInfoBlock = AInfo;
  // With a record size every read goes to Read, which limits it.
  SetWinDirectReads(FInfoBlock.RecordSize == 0);
}

TDataStream::~TDataStream() = default;

vcl::LongInt TDataStream::Read(void* ABuffer, vcl::LongInt ACount) {
  if (ACount > 0) std::memset(ABuffer, 0, static_cast<std::size_t>(ACount));
  if (FInfoBlock.RecordSize != 0 && ACount > FInfoBlock.RecordSize) ACount = FInfoBlock.RecordSize;
  return TMemoryStream::Read(ABuffer, ACount);
}

}  // namespace loma
