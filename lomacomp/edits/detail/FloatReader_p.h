#pragma once
// Reads a decimal number written as the float edit accepts it. Internal.
#include "platform/rtl/Extended.h"
#include "platform/rtl/Types.h"

namespace loma::detail {

// Optional leading spaces, an optional sign, digits with an optional fraction after "." (a digit on
// at least one side of the point), an optional exponent "E"/"e" with optional sign and digits; the
// whole text. The value is the nearest Extended. A number beyond the Extended range, or any other
// text, gives False and 0; a value too small for it reads as its nearest (a denormal or zero).
// AOutOfRange, when given, tells a number beyond the Extended range.
bool ReadExtended(const vcl::AnsiString& AText, vcl::Extended& AValue, bool* AOutOfRange = nullptr);

}  // namespace loma::detail
