#pragma once
// The range message of the numeric edits: "Hodnota musí být v rozsahu <min, max) mimo nulu." with
// the brackets and the zero note of the range attribute. Internal.
#include "platform/rtl/Types.h"

namespace loma::detail {
vcl::AnsiString RangeMessage(bool AIncludeMin, const vcl::AnsiString& AMin, const vcl::AnsiString& AMax,
                             bool AIncludeMax, bool AIncludeZero);
}
