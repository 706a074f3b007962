#pragma once
// The published properties and events that the text, integer and float edits share (everything but
// their typed attributes and values). Internal.
#include "platform/rtl/Published.h"

namespace loma::detail {
vcl::TPublished TextEditCommonProperties();
}
