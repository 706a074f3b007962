/*
 * Turns decimal text into a floating-point value in two passes. ReadExtended first walks the text
 * against its own strict grammar, then gives the same characters to strtold_l under a fixed C
 * numeric locale. The output is zeroed on entry, so a failed read leaves 0.
 */
#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "lomacomp/edits/detail/FloatReader_p.h"

namespace loma::detail {

namespace {

bool IsDigit(char C) noexcept {
  return C >= '0' && C <= '9';
}

// The C locale, for reading with "." whatever the process's locale is.
locale_t CLocale() {
  static const locale_t Locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return Locale;
}

}  // namespace

// The scan comes first because strtold_l alone would also take "inf", "nan" and hexadecimal. "5."
// and ".5" pass; "." and "1e" do not.
bool ReadExtended(const vcl::AnsiString& AText, vcl::Extended& AValue, bool* AOutOfRange) {
  AValue = 0;
  if (AOutOfRange) *AOutOfRange = false;
  std::size_t I = 0;
  const std::size_t N = AText.size();
  while (I < N && AText[I] == ' ') ++I;
  const std::size_t Start = I;
  if (I < N && (AText[I] == '+' || AText[I] == '-')) ++I;
  std::size_t Digits = 0;
  while (I < N && IsDigit(AText[I])) ++I, ++Digits;
  if (I < N && AText[I] == '.') {
    ++I;
    while (I < N && IsDigit(AText[I])) ++I, ++Digits;
  }
  if (Digits == 0) return false;
  if (I < N && (AText[I] == 'E' || AText[I] == 'e')) {
    ++I;
    if (I < N && (AText[I] == '+' || AText[I] == '-')) ++I;
    std::size_t ExpDigits = 0;
    while (I < N && IsDigit(AText[I])) ++I, ++ExpDigits;
    if (ExpDigits == 0) return false;
  }
  if (I != N) return false;
  const vcl::AnsiString Number = AText.substr(Start);
  errno = 0;
  char* End = nullptr;
  const vcl::Extended Value = strtold_l(Number.c_str(), &End, CLocale());
  if (End != Number.c_str() + Number.size()) return false;
  // Underflow may set ERANGE too, but its result is finite, so "1e-6000" is accepted.
  if (errno == ERANGE && std::isinf(Value)) {
    if (AOutOfRange) *AOutOfRange = true;
    return false;
  }
  AValue = Value;
  return true;
}

}  // namespace loma::detail
