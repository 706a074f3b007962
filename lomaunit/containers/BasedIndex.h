#pragma once
// Based indexes of the data vector and the object collection: the item at position P (0 ... Count - 1)
// has the index P + BaseIndex, and every index of an item must fit a signed 32-bit integer.
#include <cstdint>

#include "platform/rtl/Checked.h"
#include "platform/rtl/Types.h"

namespace loma::detail {

// Whether AIndex addresses one of ACount items.
constexpr bool HoldsBasedIndex(vcl::LongInt AIndex, vcl::LongInt ABase, vcl::LongInt ACount) noexcept {
  const vcl::Int64 P = vcl::Int64{AIndex} - ABase;
  return P >= 0 && P < ACount;
}

// The position of AIndex, overflow-checked (EIntOverflow); the caller checks its range.
inline vcl::LongInt PositionOfIndex(vcl::LongInt AIndex, vcl::LongInt ABase) {
  return vcl::CheckedSub(AIndex, ABase);
}

// The index of position APosition, overflow-checked (EIntOverflow).
inline vcl::LongInt IndexOfPosition(vcl::LongInt APosition, vcl::LongInt ABase) {
  return vcl::CheckedAdd(APosition, ABase);
}

// The index of the last of ACount items, ABase - 1 when there is none; overflow-checked.
inline vcl::LongInt LastBasedIndex(vcl::LongInt ABase, vcl::LongInt ACount) {
  return vcl::CheckedAdd(ABase, ACount - 1);
}

// How many items a container with base ABase (not negative) can hold before an index stops fitting.
constexpr vcl::LongInt BasedIndexRoom(vcl::LongInt ABase) noexcept {
  const vcl::Int64 Room = vcl::Int64{INT32_MAX} - ABase + 1;
  return Room > INT32_MAX ? INT32_MAX : static_cast<vcl::LongInt>(Room);
}

// Whether every one of ACount items has an index that fits (base not negative).
constexpr bool BasedIndexesFit(vcl::LongInt ABase, vcl::LongInt ACount) noexcept {
  return ACount <= BasedIndexRoom(ABase);
}

}  // namespace loma::detail
