#include "lomaunit/containers/TypedList.h"

#include "platform/rtl/Format.h"

namespace loma {

TStream* CheckStoredItemSize(TStream* AStream, vcl::LongInt ASizeItem, const TClassError& AError) {
  // Base version, vector version, count, capacity, then the item size.
  vcl::LongInt Header[5];
  const vcl::Int64 Start = AStream->GetPosition();
  AStream->ReadBuffer(Header, sizeof(Header));
  AStream->SetPosition(Start);
  if (Header[4] != ASizeItem) AError(vcl::Format("Load - FSizeItem <> %d", {ASizeItem}));
  return AStream;
}

}  // namespace loma
