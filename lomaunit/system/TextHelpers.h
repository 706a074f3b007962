#pragma once
// Text helpers on byte strings: padding, repeated characters, character replacement and the default
// names "BezJm000" .. "BezJm999".
#include "lomaunit/Export.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Types.h"

namespace loma {

// AS with every AOldChar replaced by ANewChar.
LOMA_UNIT_API vcl::AnsiString SubstituteChar(const vcl::AnsiString& AS, char AOldChar, char ANewChar);
// Spaces put before AS until it is at least ALen characters long; a longer AS is returned unchanged.
LOMA_UNIT_API vcl::AnsiString LPad(const vcl::AnsiString& AS, vcl::Byte ALen);
// Spaces put after AS until it is at least ALen characters long.
LOMA_UNIT_API vcl::AnsiString RPad(const vcl::AnsiString& AS, vcl::Byte ALen);
// ACount copies of AC (empty for 0).
LOMA_UNIT_API vcl::AnsiString CharStr(char AC, vcl::Byte ACount);
// The first of BezJm000 .. BezJm999 that AList does not hold (its IndexOf); BezJm000 without a list,
// the empty string when all are taken.
LOMA_UNIT_API vcl::AnsiString FindNoname(const vcl::TStrings* AList);

}  // namespace loma
