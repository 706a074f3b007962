#pragma once
// Exact decimal conversion of Extended values: the digits of |x| * 10^k rounded to an integer, computed
// from the exact binary value of x (every finite Extended, denormals included, is a dyadic rational, so
// its decimal expansion is finite and rounding is decided exactly). Ties go to the even neighbour
// (round to nearest). Values that fit 128 bits take an integer fast path; the others use big integers
// with a table of powers of five built once.
#include <cstdint>
#include <string>

#include "lomaunit/Export.h"
#include "platform/rtl/Extended.h"

namespace loma::detail {

// round(|AValue| * 10^AScale) in decimal digits, without leading zeros ("0" for zero). AValue must be
// finite; AScale must lie in -6000 .. 17000 (from 16445 decimals on, every
// Extended is a whole number of units, so larger scales only append zeros).
LOMA_UNIT_API std::string ScaledDecimal(vcl::Extended AValue, int AScale);

// |AValue| rounded to ADigits significant digits (1..18): ADigitsOut holds exactly ADigits digits as an
// integer in [10^(ADigits-1), 10^ADigits) and |AValue| ~ ADigitsOut * 10^(AExponent - ADigits + 1), so
// AExponent is the decimal exponent of the leading digit after rounding (a rounding up to 10^ADigits
// is carried into the exponent). Zero gives 0 and exponent 0. AValue must be finite.
LOMA_UNIT_API void ScientificDecimal(vcl::Extended AValue, int ADigits, std::uint64_t& ADigitsOut, int& AExponent);

}  // namespace loma::detail
