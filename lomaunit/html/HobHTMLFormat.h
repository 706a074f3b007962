#pragma once
// The small markup of WriteFormatedText: a backslash and a letter switch bold (\B), italic (\I),
// superscript (\^), subscript (\_) and the Symbol font (\S) on, \N switches the Symbol font off and
// \- closes bold, italic, superscript and subscript. Letters are case-sensitive.
#include "lomaunit/Export.h"
#include "platform/rtl/Types.h"

namespace loma::html {

// The HTML of AText; AOnUnknown is called, in order, with each command letter it does not know.
LOMA_UNIT_API vcl::AnsiString FormatedTextToHTML(const vcl::AnsiString& AText, void (*AOnUnknown)(char ALetter));

}  // namespace loma::html
