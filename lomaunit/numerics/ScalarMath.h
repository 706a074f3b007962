#pragma once
// Scalar helpers on 32-bit integers and Extended values: signs, logarithms, division with a floor-like
// rule, rounding, exchanges, extremes, range tests and clamping, angle units and named comparisons.
//
// Integer arithmetic is overflow-checked (EIntOverflow, EDivByZero). Floating errors raise EZeroDivide,
// EInvalidOp or EOverflow instead of giving a NaN or an infinity; an ordered comparison with a NaN is an
// invalid operation (EInvalidOp).
#include <span>

#include "lomaunit/Export.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Types.h"

namespace loma {

using vcl::Extended;
using vcl::Integer;

LOMA_UNIT_API Integer SgnInt(Integer AX) noexcept;
LOMA_UNIT_API Integer SgnExt(Extended AX);
// ln X / ln Base, each formed as ln 2 * log2. A base of 1, or a zero value or base, raises
// EZeroDivide (EInvalidOp for 0 / 0); a negative value or base EInvalidOp.
LOMA_UNIT_API Extended LogExt(Extended ABase, Extended AX);

// A / B truncated, then one step away from zero in the direction of its sign when q * B > A: the
// floor for B > 0, the ceiling for B < 0 (except that two negative operands with |A| < |B| give -1).
LOMA_UNIT_API Integer DivInt(Integer AA, Integer AB);
// The same on Extended operands (the 64-bit truncation of the quotient, its low 32 bits kept).
LOMA_UNIT_API Integer DivExt(Extended AA, Extended AB);
// A - DivInt(A, B) * B.
LOMA_UNIT_API Integer ModInt(Integer AA, Integer AB);
// A - DivExt(A, B) * B.
LOMA_UNIT_API Extended ModExt(Extended AA, Extended AB);

// The greatest integer not above X (64-bit arithmetic, the low 32 bits kept).
LOMA_UNIT_API Integer RoundDown(Extended AX);
// RoundDown(X + 0.5).
LOMA_UNIT_API Integer RoundCenter(Extended AX);
// RoundDown(X + 0.9999999999999999) in Extended: from 2048 on, whole numbers are pushed up by one.
LOMA_UNIT_API Integer RoundUp(Extended AX);

LOMA_UNIT_API void SwapBoolean(bool& AA, bool& AB) noexcept;
LOMA_UNIT_API void SwapByte(vcl::Byte& AA, vcl::Byte& AB) noexcept;
LOMA_UNIT_API void SwapInt(Integer& AA, Integer& AB) noexcept;
LOMA_UNIT_API void SwapExt(Extended& AA, Extended& AB) noexcept;
// Exchanges ASize bytes through a temporary buffer allocated and released inside the call; a failed
// allocation raises EOutOfMemory before anything moves. 0 bytes do nothing; a negative size raises
// ERangeError.
LOMA_UNIT_API void SwapBuffer(void* AA, void* AB, Integer ASize);

// -X when AReverse (EIntOverflow for -2147483648), else X.
LOMA_UNIT_API Integer ReverseInt(Integer AX, bool AReverse);
LOMA_UNIT_API Extended ReverseExt(Extended AX, bool AReverse) noexcept;

LOMA_UNIT_API Integer MaximumInt(Integer AA, Integer AB) noexcept;
LOMA_UNIT_API Integer MinimumInt(Integer AA, Integer AB) noexcept;
// B when B >= A, else A (a tie returns the second argument).
LOMA_UNIT_API Extended MaximumExt(Extended AA, Extended AB);
// B when B <= A, else A (a tie returns the second argument).
LOMA_UNIT_API Extended MinimumExt(Extended AA, Extended AB);

// Extremes of an array; an empty array gives MinIntegerValue (-2147483647), MaxIntegerValue, negative
// or positive infinity.
LOMA_UNIT_API Integer MaximumIntArray(std::span<const Integer> AValues) noexcept;
LOMA_UNIT_API Integer MinimumIntArray(std::span<const Integer> AValues) noexcept;
LOMA_UNIT_API Extended MaximumExtArray(std::span<const Extended> AValues);
LOMA_UNIT_API Extended MinimumExtArray(std::span<const Extended> AValues);

// Min <= X <= Max; the bounds are not reordered.
LOMA_UNIT_API bool TestRangeInt(Integer AX, Integer AMin, Integer AMax) noexcept;
LOMA_UNIT_API bool TestRangeExt(Extended AX, Extended AMin, Extended AMax);
// X clamped into the interval between A and B, whichever is smaller.
LOMA_UNIT_API Integer RangeInt(Integer AX, Integer AA, Integer AB) noexcept;
LOMA_UNIT_API Extended RangeExt(Extended AX, Extended AA, Extended AB);

// Degrees / 180 * pi; Radians * 180 / pi.
LOMA_UNIT_API Extended Rad(Extended ADegrees);
LOMA_UNIT_API Extended Deg(Extended ARadians);

LOMA_UNIT_API bool LessInt(Integer AA, Integer AB) noexcept;
LOMA_UNIT_API bool LessOrEqualInt(Integer AA, Integer AB) noexcept;
LOMA_UNIT_API bool GreaterInt(Integer AA, Integer AB) noexcept;
LOMA_UNIT_API bool GreaterOrEqualInt(Integer AA, Integer AB) noexcept;
LOMA_UNIT_API bool LessExt(Extended AA, Extended AB);
LOMA_UNIT_API bool LessOrEqualExt(Extended AA, Extended AB);
LOMA_UNIT_API bool GreaterExt(Extended AA, Extended AB);
LOMA_UNIT_API bool GreaterOrEqualExt(Extended AA, Extended AB);

}  // namespace loma
