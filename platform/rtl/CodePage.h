#pragma once
// Code page 1250 (Central European) and its conversion to and from Unicode.
//
// All 256 byte values convert: the five bytes the code page leaves undefined (81, 83, 88, 90, 98 hex)
// map to the C1 control characters with the same number, so every byte string survives a round trip
// through Unicode. Characters the code page cannot hold become '?' unless a strict conversion is asked
// for, which raises EConvertError instead.
#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

// The Unicode code point of one code page 1250 byte.
LOMA_PLATFORM_API char32_t Cp1250ToUnicode(unsigned char AByte) noexcept;
// The code page 1250 byte of a code point; false when the code page has no such character.
LOMA_PLATFORM_API bool UnicodeToCp1250(char32_t ACodePoint, unsigned char& AByte) noexcept;
// True for the bytes the code page leaves undefined.
LOMA_PLATFORM_API bool IsUndefinedCp1250(unsigned char AByte) noexcept;

enum class TConversion { Replace, Strict };

LOMA_PLATFORM_API std::string Cp1250ToUtf8(std::string_view AText);
// Appends the UTF-8 bytes of the character AChar (below U+10000) to AOut.
LOMA_PLATFORM_API void AppendUtf8(std::string& AOut, char32_t AChar);
// Invalid UTF-8 and characters outside the code page give '?' (Replace) or EConvertError (Strict).
LOMA_PLATFORM_API AnsiString Utf8ToCp1250(std::string_view AText, TConversion AMode = TConversion::Replace);

LOMA_PLATFORM_API std::u16string Cp1250ToUtf16(std::string_view AText);
LOMA_PLATFORM_API AnsiString Utf16ToCp1250(std::u16string_view AText, TConversion AMode = TConversion::Replace);

inline namespace literals {
// "Interní chyba: "_cp: a UTF-8 source literal as code page 1250 bytes.
inline AnsiString operator""_cp(const char* AText, std::size_t ALength) {
  return Utf8ToCp1250(std::string_view(AText, ALength), TConversion::Strict);
}
}  // namespace literals

}  // namespace vcl
