#pragma once
// Embedded resources: bitmaps and cursors drawn as XPM text images in the source tree (resources/),
// registered by the library that embeds them under its module name, and loaded by name or number.
#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

// An opaque cursor handle; 0 is "no cursor".
using HCURSOR = struct HCURSOR__*;

// Registers the XPM image AXpm (kept, not copied) as bitmap AName of module AModule.
LOMA_PLATFORM_API void RegisterBitmapResource(const AnsiString& AModule, const AnsiString& AName,
                                              const char* const* AXpm);
// Registers a cursor: a 32 x 32 XPM whose colour "None" is transparent, with its hot spot.
LOMA_PLATFORM_API void RegisterCursorResource(const AnsiString& AModule, Word AId, const char* const* AXpm, int AHotX,
                                              int AHotY);
// The cursor resource AId of AModule as a new cursor handle, or 0 when there is none.
LOMA_PLATFORM_API HCURSOR LoadCursor(const AnsiString& AModule, Word AId);
LOMA_PLATFORM_API void DestroyCursor(HCURSOR ACursor);

namespace detail {
LOMA_PLATFORM_API const char* const* FindBitmapResource(const AnsiString& AModule, const AnsiString& AName);
}

}  // namespace vcl
