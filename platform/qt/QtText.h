#pragma once
// Conversion between code page 1250 byte strings and Qt's Unicode strings, for the parts of the
// platform layer that talk to Qt.
#include <QString>

#include "platform/rtl/CodePage.h"

namespace vcl {

LOMA_PLATFORM_API QString ToQString(std::string_view AText);
LOMA_PLATFORM_API AnsiString FromQString(const QString& AText, TConversion AMode = TConversion::Replace);

}  // namespace vcl
