/*
 * Converts floating values to text and back without losing a bit, with one set of templates behind
 * the overloads for the three types. ToText handles infinities and NaNs by name, tries the
 * shortest decimal for the rest, and reads it back through FromText. If the bits differ, it writes
 * the hexadecimal image instead. A change to what FromText accepts therefore also changes what is
 * written.
 */
#include "platform/rtl/FloatText.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/rtl/HexDigits.h"
#include "platform/rtl/Ident.h"

namespace vcl {

namespace {

using detail::HexValue;

// A long double occupies more memory than its ten-byte image; the padding has no defined value and
// must stay out of comparisons and text.
template <class F>
constexpr int ImageSize = std::is_same_v<F, long double> ? ExtendedImageSize : static_cast<int>(sizeof(F));

template <class F>
bool SameBits(F A, F B) noexcept {
  return std::memcmp(&A, &B, ImageSize<F>) == 0;
}

// copysign sets the sign even of a NaN, where multiplying by -1 need not.
template <class F>
F DefaultNaN(bool ANegative) noexcept {
  return std::copysign(std::numeric_limits<F>::quiet_NaN(), ANegative ? F(-1) : F(1));
}

// Created once on first use and kept for the life of the process.
locale_t CLocale() {
  static const locale_t Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return Locale;
}

template <class F>
F Parse(const char* AText, char** AEnd) {
  if constexpr (std::is_same_v<F, long double>)
    return strtold_l(AText, AEnd, CLocale());
  else if constexpr (std::is_same_v<F, double>)
    return strtod_l(AText, AEnd, CLocale());
  else
    return strtof_l(AText, AEnd, CLocale());
}

template <class F>
AnsiString ImageText(F AValue) {
  unsigned char Bytes[sizeof(F)];
  std::memcpy(Bytes, &AValue, sizeof(F));
  AnsiString Result = "$";
  // Memory is little-endian, so walking down from the last byte puts the most significant first:
  // 1.0f, stored as 00 00 80 3F, becomes $3F800000.
  for (int I = ImageSize<F> - 1; I >= 0; --I) {
    Result += detail::HexDigit(Bytes[I] >> 4u);
    Result += detail::HexDigit(Bytes[I]);
  }
  return Result;
}

// Optional sign, digits, optional '.' and digits, optional exponent with optional sign and digits.
bool IsDecimal(std::string_view AText) noexcept {
  // Checked by hand because the strtod family also takes leading blanks, hexadecimal floats and
  // words. "1.5E-3" passes; ".5" and "1E" do not.
  std::size_t I = 0;
  auto Digits = [&] {
    const std::size_t Start = I;
    while (I < AText.size() && AText[I] >= '0' && AText[I] <= '9') ++I;
    return I > Start;
  };
  if (I < AText.size() && (AText[I] == '-' || AText[I] == '+')) ++I;
  if (!Digits()) return false;
  if (I < AText.size() && AText[I] == '.') {
    ++I;
    Digits();  // "1." is a float too
  }
  if (I < AText.size() && (AText[I] == 'e' || AText[I] == 'E')) {
    ++I;
    if (I < AText.size() && (AText[I] == '-' || AText[I] == '+')) ++I;
    if (!Digits()) return false;
  }
  return I == AText.size();
}

// AValue is assigned only on success, so a caller's default survives a false result.
template <class F>
bool FromText(std::string_view AText, F& AValue) {
  std::string_view Body = AText;
  // Only a minus is stripped, so "+INF" falls through to IsDecimal and is refused.
  const bool Negative = !Body.empty() && Body.front() == '-';
  if (Negative) Body.remove_prefix(1);
  if (SameText(Body, "INF")) {
    AValue = Negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return true;
  }
  if (SameText(Body, "NAN")) {
    AValue = DefaultNaN<F>(Negative);
    return true;
  }
  if (!AText.empty() && AText.front() == '$') {
    // The length must fit the type exactly, 17 characters for a double, so the image of another
    // type is refused.
    if (AText.size() != 1 + 2 * static_cast<std::size_t>(ImageSize<F>)) return false;
    unsigned char Bytes[sizeof(F)] = {};
    for (int I = 0; I < ImageSize<F>; ++I) {
      const int High = HexValue(AText[1 + 2 * I]), Low = HexValue(AText[2 + 2 * I]);
      if (High < 0 || Low < 0) return false;
      Bytes[ImageSize<F> - 1 - I] = static_cast<unsigned char>(High * 16 + Low);
    }
    F Value = 0;
    std::memcpy(&Value, Bytes, ImageSize<F>);
    AValue = Value;
    return true;
  }
  if (!IsDecimal(AText)) return false;
  // A string_view need not end in a zero byte, which the C parsers require.
  const std::string Text(AText);
  char* End = nullptr;
  // A successful parse leaves errno alone, so an old ERANGE would be mistaken for a new one.
  errno = 0;
  const F Value = Parse<F>(Text.c_str(), &End);
  if (End != Text.c_str() + Text.size()) return false;
  // ERANGE is also reported for tiny values; only overflow to infinity is refused, so denormals
  // and zero pass.
  if (errno == ERANGE && std::isinf(Value)) return false;
  AValue = Value;
  return true;
}

template <class F>
AnsiString ToText(F AValue) {
  if (std::isinf(AValue)) return AValue < 0 ? "-INF" : "INF";
  if (std::isnan(AValue)) {
    // A NaN is unequal even to itself, so only its bits can tell the default one from others.
    if (SameBits(AValue, DefaultNaN<F>(false))) return "NAN";
    if (SameBits(AValue, DefaultNaN<F>(true))) return "-NAN";
    return ImageText(AValue);
  }
  char Buffer[64];
  // Without a format argument, to_chars gives the shortest text that restores the value.
  const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), AValue);
  AnsiString Text;
  for (const char* P = Buffer; P != Result.ptr; ++P) {
    // Rewrites "1e+20" as "1E20"; a minus in the exponent is kept.
    if (*P == 'e') {
      Text += 'E';
      if (P + 1 != Result.ptr && P[1] == '+') ++P;
    } else {
      Text += *P;
    }
  }
  // Always a point or an exponent, so that every reader takes the text for a float: "1.0", "-0.0",
  // "9223372036854775808.0" (an integer token of that size would not fit other readers' integers).
  if (Text.find_first_of(".E") == AnsiString::npos) Text += ".0";
  // Encodings that no decimal reaches (pseudo-denormals, unnormals) keep their image.
  F Back = 0;
  if (Result.ec != std::errc() || !FromText(Text, Back) || !SameBits(Back, AValue)) return ImageText(AValue);
  return Text;
}

}  // namespace

AnsiString FloatToText(Extended AValue) {
  return ToText(AValue);
}
AnsiString FloatToText(double AValue) {
  return ToText(AValue);
}
AnsiString FloatToText(float AValue) {
  return ToText(AValue);
}

bool TextToFloat(std::string_view AText, Extended& AValue) {
  return FromText(AText, AValue);
}
bool TextToFloat(std::string_view AText, double& AValue) {
  return FromText(AText, AValue);
}
bool TextToFloat(std::string_view AText, float& AValue) {
  return FromText(AText, AValue);
}

}  // namespace vcl
