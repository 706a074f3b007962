#pragma once
// Number texts of the demo, all made by the library's FormatFloat under a TFloatFormatAttr: a fixed
// form of a given width and number of decimals, and an exponent form for quantities whose magnitude
// varies over many orders.
#include "lomaunit/numerics/NibNumber.h"

namespace section {

// A format attribute of APlaces characters with ADecPlaces decimals; AExpAlways selects the exponent
// form with a signed two-digit exponent.
std::unique_ptr<loma::TFloatFormatAttr> MakeFloatAttr(vcl::Integer APlaces, vcl::Integer ADecPlaces,
                                                      bool AExpAlways = false);

// AValue under AAttr, right-aligned in its width (ATrim false) or without the padding.
vcl::AnsiString FormatNumber(vcl::Extended AValue, const loma::TFloatFormatAttr& AAttr, bool ATrim = true);
// AValue with ADecPlaces decimals and no padding.
vcl::AnsiString FormatPlain(vcl::Extended AValue, vcl::Integer ADecPlaces);

}  // namespace section
