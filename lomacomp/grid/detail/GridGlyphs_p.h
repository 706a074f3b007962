#pragma once
// The corner-button glyphs of the grid, 11 x 11 text images: all rows selected, none, inverted.
// The magenta of the bottom-left pixel is transparent.
namespace loma::detail {

// clang-format off
inline const char* const BitmapAllXpm[] = {
    "11 11 3 1", "  c #FF00FF", ". c #000000", "x c #000080",
    "           ",
    " ......... ",
    " .xxxxxxx. ",
    " ......... ",
    " .xxxxxxx. ",
    " ......... ",
    " .xxxxxxx. ",
    " ......... ",
    " .xxxxxxx. ",
    " ......... ",
    "           "};
inline const char* const BitmapNoneXpm[] = {
    "11 11 3 1", "  c #FF00FF", ". c #000000", "o c #FFFFFF",
    "           ",
    " ......... ",
    " .ooooooo. ",
    " ......... ",
    " .ooooooo. ",
    " ......... ",
    " .ooooooo. ",
    " ......... ",
    " .ooooooo. ",
    " ......... ",
    "           "};
inline const char* const BitmapInvertXpm[] = {
    "11 11 4 1", "  c #FF00FF", ". c #000000", "x c #000080", "o c #FFFFFF",
    "           ",
    " ......... ",
    " .xxxxxxx. ",
    " ......... ",
    " .ooooooo. ",
    " ......... ",
    " .xxxxxxx. ",
    " ......... ",
    " .ooooooo. ",
    " ......... ",
    "           "};
// clang-format on

}  // namespace loma::detail
