#include "lomacomp/edits/DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

#include "platform/rtl/CodePage.h"

namespace loma {

namespace {

bool CanSeparate(char C) noexcept {
  const auto U = static_cast<unsigned char>(C);
  if (U < 0x20 || U == 0x7F) return false;
  return !(C >= '0' && C <= '9') && C != '+' && C != '-' && C != 'E' && C != 'e';
}

char GSeparator = 0;  // 0 until first used; the GUI thread only

}  // namespace

char DecimalSeparatorOfLocale(const char* ALocaleName) {
  locale_t Locale = newlocale(LC_NUMERIC_MASK, ALocaleName ? ALocaleName : "", static_cast<locale_t>(nullptr));
  if (!Locale) return '.';
  const std::string Radix = nl_langinfo_l(RADIXCHAR, Locale);
  freelocale(Locale);
  // The C library gives the separator in the locale's encoding: UTF-8 or a single byte.
  vcl::AnsiString Byte;
  try {
    Byte = vcl::Utf8ToCp1250(Radix, vcl::TConversion::Strict);
  } catch (...) {
    Byte = Radix;
  }
  if (Byte.size() != 1 || !CanSeparate(Byte[0])) return '.';
  return Byte[0];
}

char GetDecimalSeparator() {
  if (!GSeparator) GSeparator = DecimalSeparatorOfLocale("");
  return GSeparator;
}

void SetDecimalSeparator(char AValue) {
  GSeparator = CanSeparate(AValue) ? AValue : '.';
}

}  // namespace loma
