#include "lomaunit/containers/TypedList.h"

#include "platform/rtl/Format.h"

namespace loma {

TStream* CheckStoredItemSize(TStream* AStream, vcl::LongInt ASizeItem, const TClassError& AError) {
  // Base version, vector version, count, capacity, then the item size.
  vcl::LongInt Header[5];
  const vcl::Int64 Start = AStream->GetPosition();
  AStream->ReadBuffer(Header, sizeof(Header));
  AStream->SetPosition(Start);
  const vcl::LongInt Count = Header[2], Capacity = Header[3], SizeItem = Header[4];
  if (SizeItem == ASizeItem) return AStream;
  // Sizes the data vector refuses itself are left to it, so that they fail with its own errors.
  const bool VectorRefuses = Count < 0 || SizeItem <= 0 || SizeItem > kMaxDataVectorBlock || Capacity < Count ||
                             vcl::Int64{Capacity} * SizeItem > kMaxDataVectorBlock;
  if (!VectorRefuses) AError(vcl::Format("Load - FSizeItem <> %d", {ASizeItem}));
  return AStream;
}

}  // namespace loma
