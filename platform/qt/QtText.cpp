/*
 * Both conversions pass through UTF-16, the form in which QString holds its text, with explicit
 * lengths instead of terminators.
 */
#include "platform/qt/QtText.h"

namespace vcl {

QString ToQString(std::string_view AText) {
  const std::u16string Wide = Cp1250ToUtf16(AText);
  return QString::fromUtf16(Wide.data(), static_cast<qsizetype>(Wide.size()));
}

AnsiString FromQString(const QString& AText, TConversion AMode) {
  return Utf16ToCp1250(
      std::u16string_view(reinterpret_cast<const char16_t*>(AText.utf16()), static_cast<std::size_t>(AText.size())),
      AMode);
}

}  // namespace vcl
