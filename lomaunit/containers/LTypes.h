#pragma once
// Coordinate records: extended-precision model points in two and three dimensions, rectangles made of
// two such points, the integer device point and rectangle builders, their stream images, the
// tolerance comparison of coordinates, distances and the named constants.
//
// Every record holds its Extended fields as 10-byte images without padding, so a record's memory is
// its byte image: TXYPt 20 bytes (X at 0, Y at 10), TXYZPt 30 (X, Y, Z), TXYRect 40 (A at 0, B at 20),
// TXYZRect 60 (A at 0, B at 30).
#include <cstddef>
#include <limits>

#include "lomaunit/Export.h"
#include "lomaunit/core/LConst.h"
#include "lomaunit/core/PackedExtended.h"
#include "platform/rtl/Rects.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"

namespace loma {

using vcl::Extended;
using vcl::TPoint;
using vcl::TRect;

struct TXYPt {
  TPackedExtended X;
  TPackedExtended Y;
};

struct TXYZPt {
  TPackedExtended X;
  TPackedExtended Y;
  TPackedExtended Z;
};

// A rectangle given by two corners, in the order they were given (not normalised).
struct TXYRect {
  TXYPt A;
  TXYPt B;
};

struct TXYZRect {
  TXYZPt A;
  TXYZPt B;
};

static_assert(sizeof(TXYPt) == 20 && offsetof(TXYPt, Y) == 10);
static_assert(sizeof(TXYZPt) == 30 && offsetof(TXYZPt, Z) == 20);
static_assert(sizeof(TXYRect) == 40 && offsetof(TXYRect, B) == 20);
static_assert(sizeof(TXYZRect) == 60 && offsetof(TXYZRect, B) == 30);

// A set of byte values: bit V mod 8 of byte V div 8 is set when V is a member (32 bytes).
struct TByteSet {
  vcl::Byte Bits[32];
  constexpr bool Contains(vcl::Byte AValue) const noexcept { return (Bits[AValue >> 3] >> (AValue & 7)) & 1; }
  constexpr void Include(vcl::Byte AValue) noexcept { Bits[AValue >> 3] |= static_cast<vcl::Byte>(1u << (AValue & 7)); }
  constexpr void Exclude(vcl::Byte AValue) noexcept {
    Bits[AValue >> 3] &= static_cast<vcl::Byte>(~(1u << (AValue & 7)));
  }
};
static_assert(sizeof(TByteSet) == 32);

// Declared for applications; the library raises neither.
VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EFGLException, vcl::Exception, "")
VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EGDEException, vcl::Exception, "")

inline constexpr TPoint NullPoint{};
inline constexpr TRect NullRect{};
inline constexpr TXYPt NullXYPt{};
inline constexpr TXYZPt NullXYZPt{};
inline constexpr TXYRect NullXYRect{};
inline constexpr TXYZRect NullXYZRect{};

// Seeds of searches for extreme values.
inline constexpr vcl::LongInt MinIntegerValue = -2147483647;
inline constexpr vcl::LongInt MaxIntegerValue = 2147483647;
inline constexpr Extended MinExtendedValue = -std::numeric_limits<Extended>::infinity();
inline constexpr Extended MaxExtendedValue = std::numeric_limits<Extended>::infinity();

// Builders: each returns the record with the given fields.
constexpr TPoint Point(vcl::LongInt AX, vcl::LongInt AY) noexcept {
  return {AX, AY};
}
// Left, Top from ATopLeft; Right, Bottom from ABottomRight.
constexpr TRect Rect(const TPoint& ATopLeft, const TPoint& ABottomRight) noexcept {
  return {ATopLeft.X, ATopLeft.Y, ABottomRight.X, ABottomRight.Y};
}
inline TXYPt XYPt(Extended AX, Extended AY) noexcept {
  return {AX, AY};
}
inline TXYZPt XYZPt(Extended AX, Extended AY, Extended AZ) noexcept {
  return {AX, AY, AZ};
}
inline TXYRect XYRect(const TXYPt& AP1, const TXYPt& AP2) noexcept {
  return {AP1, AP2};
}
inline TXYZRect XYZRect(const TXYZPt& AP1, const TXYZPt& AP2) noexcept {
  return {AP1, AP2};
}

// Raw byte images, no framing. A short stream raises the stream's EReadError.
LOMA_UNIT_API void WriteXYPt(vcl::TStream* AStream, const TXYPt& AP);
LOMA_UNIT_API TXYPt ReadXYPt(vcl::TStream* AStream);
LOMA_UNIT_API void WriteXYZPt(vcl::TStream* AStream, const TXYZPt& AP);
LOMA_UNIT_API TXYZPt ReadXYZPt(vcl::TStream* AStream);

// |A - B| <= EpsSouradnice, in Extended; false when either value is not a number. As an unmasked
// floating-point unit would, a difference of two equal infinities raises EInvalidOp and one that
// overflows raises EOverflow.
LOMA_UNIT_API bool ShodneSouradnice(Extended AA, Extended AB);
// Coordinate by coordinate (X, Y, then Z), stopping at the first that differs.
LOMA_UNIT_API bool ShodneXYPt(const TXYPt& AP1, const TXYPt& AP2);
LOMA_UNIT_API bool ShodneXYZPt(const TXYZPt& AP1, const TXYZPt& AP2);

// Euclidean distances in Extended. An intermediate that overflows raises EOverflow, an invalid
// operation (infinity minus infinity) EInvalidOp; a NaN coordinate gives NaN.
LOMA_UNIT_API Extended DistanceXYPt(const TXYPt& AP1, const TXYPt& AP2);
LOMA_UNIT_API Extended DistanceXYZPt(const TXYZPt& AP1, const TXYZPt& AP2);

}  // namespace loma
