#pragma once
// Which scroll bars a scrolling control shows.
#include "platform/rtl/TypInfo.h"

namespace vcl {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
VCL_ENUM_INFO(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

}  // namespace vcl
