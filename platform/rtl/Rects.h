#pragma once
// The platform's integer point and rectangle: device coordinates in pixels, signed 32-bit fields,
// packed as 8 and 16 bytes.
#include "platform/rtl/Types.h"

namespace vcl {

struct TPoint {
  LongInt X;
  LongInt Y;
  friend constexpr bool operator==(const TPoint&, const TPoint&) noexcept = default;
};

struct TRect {
  LongInt Left;
  LongInt Top;
  LongInt Right;
  LongInt Bottom;
  constexpr TPoint TopLeft() const noexcept { return {Left, Top}; }
  constexpr TPoint BottomRight() const noexcept { return {Right, Bottom}; }
  friend constexpr bool operator==(const TRect&, const TRect&) noexcept = default;
};

static_assert(sizeof(TPoint) == 8 && sizeof(TRect) == 16, "device records are packed");

}  // namespace vcl
