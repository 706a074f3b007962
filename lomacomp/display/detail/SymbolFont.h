#pragma once
// The character codes of the Symbol font and the Unicode characters they stand for, so that a text
// written for the Symbol font ("a" for alpha, 0xB9 for the not-equal sign) shows the same signs in a
// Unicode font. Internal: not installed (exported for the tests).
#include <string>
#include <string_view>

#include "lomacomp/Export.h"
#include "platform/rtl/Types.h"

namespace loma::detail {

// The Unicode character of a Symbol font code; 0 for the codes that stand for no character.
LOMA_COMP_API char32_t SymbolToUnicode(unsigned char ACode) noexcept;
// The text as UTF-8, every code mapped (codes without a character are left out).
LOMA_COMP_API std::string SymbolTextToUtf8(std::string_view AText);
// Whether a font name is the Symbol font (the encoding the mapping is for), without regard to case.
LOMA_COMP_API bool IsSymbolFontName(std::string_view AName) noexcept;

}  // namespace loma::detail
