#pragma once
// Text beyond code page 1250 (Greek letters, mathematical signs), given as UTF-8, drawn on a canvas
// with its font, colour and brush like TCanvas::TextOut. Characters the font lacks are taken from an
// installed font that has them.
#include <string_view>

#include "platform/Export.h"
#include "platform/vcl/Graphics.h"

namespace vcl {

// The text's top-left corner at (X, Y); the background is filled with the brush unless the brush is
// clear or the background mode transparent.
LOMA_PLATFORM_API void TextOutUtf8(TCanvas* ACanvas, Integer X, Integer Y, std::string_view AText);
// The advance width of the text in the canvas's font.
LOMA_PLATFORM_API Integer TextWidthUtf8(const TCanvas* ACanvas, std::string_view AText);

}  // namespace vcl
