#pragma once
// Floating values as form-file text, read back bit for bit.
//
// A value is written as the shortest decimal that reads back to the same bits, always with a point or
// an exponent so that any reader of the syntax takes it for a float ("0.1", "1.0", "-0.0",
// "1.18973149535723176502E4932", "3.6E-4951"), as INF, -INF, NAN (the default quiet NaN) or -NAN (the
// same with the sign set, the x87 "indefinite"), and otherwise, for NaNs with other payloads and the
// encodings no decimal reaches, as '$' and the hexadecimal image, most significant byte first (20 digits
// for Extended, 16 for double, 8 for float): the blank Extended of ten FF bytes is
// $FFFFFFFFFFFFFFFFFFFF. Text is independent of the process locale.
#include <string_view>

#include "platform/Export.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Types.h"

namespace vcl {

LOMA_PLATFORM_API AnsiString FloatToText(Extended AValue);
LOMA_PLATFORM_API AnsiString FloatToText(double AValue);
LOMA_PLATFORM_API AnsiString FloatToText(float AValue);

// Reads the forms above (decimal: optional sign, digits, optional fraction (possibly empty, "1.") and
// exponent; names without
// regard to case). False for anything else and for a decimal beyond the type's range; a decimal below
// the smallest denormal becomes a zero of its sign.
LOMA_PLATFORM_API bool TextToFloat(std::string_view AText, Extended& AValue);
LOMA_PLATFORM_API bool TextToFloat(std::string_view AText, double& AValue);
LOMA_PLATFORM_API bool TextToFloat(std::string_view AText, float& AValue);

}  // namespace vcl
