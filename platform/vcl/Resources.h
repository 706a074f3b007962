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
// A monochrome cursor from its masks, as the platform combines them: AND 1 / XOR 0 is transparent,
// AND 0 / XOR 0 black, AND 0 / XOR 1 white, AND 1 / XOR 1 inverted (shown black). Each mask holds
// AHeight rows of AWidth bits, rows padded to 16 bits, the most significant bit leftmost. 0 for a
// size that is not positive or over 256.
LOMA_PLATFORM_API HCURSOR CreateCursor(int AHotX, int AHotY, int AWidth, int AHeight, const void* AAndMask,
                                       const void* AXorMask);

namespace detail {
LOMA_PLATFORM_API const char* const* FindBitmapResource(const AnsiString& AModule, const AnsiString& AName);
}

}  // namespace vcl
