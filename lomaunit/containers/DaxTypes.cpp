/*
 * Allocates, fills and frees plain record arrays, and builds single region nodes. The exported
 * array functions are thin fronts for two templates: AllocArray checks the byte size and
 * allocates, and CopyArray calls it before copying the bytes. Blocks come from malloc, so they
 * must go back through FreeArray, not delete.
 */
#include "lomaunit/containers/DaxTypes.h"

#include <cstdlib>
#include <cstring>

#include "platform/rtl/Checked.h"

namespace loma {

namespace {

template <class T>
T* AllocArray(vcl::Integer AN) {
  // Three region nodes give 3 * 52 = 156 bytes, while 41297763 of them would pass 2147483647 and
  // raise here. A negative Size can therefore only mean a negative AN.
  const vcl::Integer Size = SizeOfArray(AN, static_cast<vcl::Integer>(sizeof(T)));
  if (Size < 0) vcl::RaiseRangeError();
  // malloc(0) may return a non-null pointer, which would break the rule that an empty array is
  // nil.
  if (Size == 0) return nullptr;
  void* Block = std::malloc(static_cast<std::size_t>(Size));
  if (!Block) throw vcl::EOutOfMemory();
  return static_cast<T*>(Block);
}

template <class T>
T* CopyArray(std::span<const T> AItems) {
  T* Block = AllocArray<T>(vcl::CheckedCast<vcl::Integer>(AItems.size()));
  if (Block) std::memcpy(Block, AItems.data(), AItems.size_bytes());
  return Block;
}

}  // namespace

TRegionNode RNLineTo(const TXYPt& AP) {
  TRegionNode N{};
  N.LineType = ltLine;
  N.EndPoint = AP;
  return N;
}

TRegionNode RNArcTo(const TXYPt& AP, const TXYPt& AC, Extended AR) {
  TRegionNode N{};
  N.LineType = ltArc;
  N.EndPoint = AP;
  N.Center = AC;
  N.Radius = AR;
  return N;
}

vcl::Integer SizeOfArray(vcl::Integer AN, vcl::Integer AElementSize) {
  return vcl::CheckedMul(AN, AElementSize);
}

// T2DExtendedArray also releases its values through here, by way of TArrayPtr, so its block must
// come from the malloc family too.
void FreeArray(void* AArray) noexcept {
  std::free(AArray);
}

TPoint* AllocPointArray(vcl::Integer AN) {
  return AllocArray<TPoint>(AN);
}
TRect* AllocRectArray(vcl::Integer AN) {
  return AllocArray<TRect>(AN);
}
TXYPt* AllocXYPtArray(vcl::Integer AN) {
  return AllocArray<TXYPt>(AN);
}
TXYZPt* AllocXYZPtArray(vcl::Integer AN) {
  return AllocArray<TXYZPt>(AN);
}
TXYRect* AllocXYRectArray(vcl::Integer AN) {
  return AllocArray<TXYRect>(AN);
}
TXYZRect* AllocXYZRectArray(vcl::Integer AN) {
  return AllocArray<TXYZRect>(AN);
}
TRegionNode* AllocRegionNodeArray(vcl::Integer AN) {
  return AllocArray<TRegionNode>(AN);
}

TPoint* PointArray(std::span<const TPoint> AItems) {
  return CopyArray(AItems);
}
TRect* RectArray(std::span<const TRect> AItems) {
  return CopyArray(AItems);
}
TXYPt* XYPtArray(std::span<const TXYPt> AItems) {
  return CopyArray(AItems);
}
TXYZPt* XYZPtArray(std::span<const TXYZPt> AItems) {
  return CopyArray(AItems);
}
TXYRect* XYRectArray(std::span<const TXYRect> AItems) {
  return CopyArray(AItems);
}
TXYZRect* XYZRectArray(std::span<const TXYZRect> AItems) {
  return CopyArray(AItems);
}
TRegionNode* RegionNodeArray(std::span<const TRegionNode> AItems) {
  return CopyArray(AItems);
}

}  // namespace loma
