#pragma once
// Number formatting under the format attributes, the blank values and a writer of base-2 digits.
//
// Texts (the decimal point is always "."):
//   I(n, w)  n in decimal, "-" before a negative number, right-aligned to at least w characters.
//   F(x, w, d)  x rounded to d decimals, "-" before a negative number, at least one digit before the
//            point, "." and d digits when d > 0; right-aligned to at least w characters.
//   S(x)     23 characters: sign (" " or "-"), d.dddddddddddddd (15 significant digits), "E", the
//            exponent's sign and four digits: " 1.23450000000000E+0002".
// F and S are rounded correctly from the exact binary value (ties to even).
//
// Blank values stand for a missing value and are formatted as the empty text: the integer
// -2147483648 and the Extended whose ten bytes are all FF (a NaN, recognised by its bytes only).
#include "lomaunit/Export.h"
#include "lomaunit/numerics/EditAttr.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Types.h"

namespace loma {

// The blank integer, -2147483648.
inline constexpr vcl::Integer BlankIntegerValue = -2147483647 - 1;

// Value in radix Radix (digits 0-9, A-Z) under Attr (FixedLength pads a non-negative value with zeros
// to Places); the blank integer gives "". A Radix of 0 with a non-zero Value raises EDivByZero; a
// Radix of 1 is taken as 10; a negative Radix gives one digit (see docs/numerics.md).
LOMA_UNIT_API vcl::AnsiString FormatInt(vcl::Integer AValue, const TIntFormatAttr* AAttr, vcl::Integer ARadix);
// I(Value, Places), without a blank test.
LOMA_UNIT_API vcl::AnsiString FormatInt(vcl::Integer AValue, vcl::Byte APlaces);

// Value under Attr: the fixed text F(Value, Places, DecPlaces) when it fits Places and ExpAlways is
// off, else the exponent form with at most DecPlaces decimals in Places characters; magnitudes below
// AbsMin as zero; the blank Extended gives "". Trimmed of surrounding spaces when ATrim is set.
LOMA_UNIT_API vcl::AnsiString FormatFloat(vcl::Extended AValue, const TFloatFormatAttr* AAttr, bool ATrim);
// F(Value, Places, DecPlaces), without a blank test, AbsMin or exponent form; trimmed when ATrim.
LOMA_UNIT_API vcl::AnsiString FormatFloat(vcl::Extended AValue, vcl::Byte APlaces, vcl::Byte ADecPlaces, bool ATrim);

LOMA_UNIT_API bool IsBlankInteger(vcl::Integer AValue) noexcept;
// True only when all ten bytes of the value are FF.
LOMA_UNIT_API bool IsBlankExtended(vcl::Extended AValue) noexcept;
LOMA_UNIT_API void BlankInteger(vcl::Integer& AValue) noexcept;
LOMA_UNIT_API void BlankExtended(vcl::Extended& AValue) noexcept;
LOMA_UNIT_API vcl::Integer GetBlankInteger() noexcept;
LOMA_UNIT_API vcl::Extended GetBlankExtended() noexcept;

// The 32 bits of Value (two's complement), leading zeros removed down to Digits digits (at least one).
LOMA_UNIT_API vcl::AnsiString IntToBin(vcl::Integer AValue, vcl::Integer ADigits);

namespace detail {
// The texts F and S. A negative d counts as 0. Infinities and NaNs give "INF", "-INF" and "NAN"
// (right-aligned to w in F).
LOMA_UNIT_API vcl::AnsiString FixedText(vcl::Extended AValue, vcl::Integer AWidth, vcl::Integer ADecimals);
LOMA_UNIT_API vcl::AnsiString ScientificText(vcl::Extended AValue);
// AText without the characters up to and including the space at both ends.
LOMA_UNIT_API vcl::AnsiString TrimText(const vcl::AnsiString& AText);
}  // namespace detail

}  // namespace loma
