#include "lomaunit/numerics/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "lomaunit/numerics/ExactDecimal.h"
#include "platform/rtl/Checked.h"

namespace loma {

using vcl::AnsiString;
using vcl::Extended;
using vcl::Integer;

namespace {

enum TFloatKind { fkFinite, fkInfinite, fkNaN };

// By the bits, as the x87 sees them: an all-ones exponent is an infinity (integer bit alone) or a NaN;
// an encoding with a non-zero exponent and a clear integer bit (an unnormal) is not a number either.
TFloatKind KindOf(Extended AValue, bool& ANegative) noexcept {
  unsigned char Image[vcl::ExtendedImageSize];
  vcl::ExtendedToImage(AValue, Image);
  std::uint64_t Mant;
  std::memcpy(&Mant, Image, 8);
  const int Exponent = (Image[8] | (Image[9] << 8)) & 0x7FFF;
  ANegative = (Image[9] & 0x80) != 0;
  if (Exponent == 0x7FFF) return Mant == 0x8000000000000000ull ? fkInfinite : fkNaN;
  if (Exponent != 0 && !(Mant >> 63)) return fkNaN;
  return fkFinite;
}

AnsiString NonFiniteText(TFloatKind AKind, bool ANegative) {
  if (AKind == fkNaN) return "NAN";
  return ANegative ? "-INF" : "INF";
}

void PadLeft(AnsiString& AText, Integer AWidth) {
  if (AWidth > 0 && AText.size() < static_cast<std::size_t>(AWidth)) AText.insert(0, AWidth - AText.size(), ' ');
}

// F without the padding; AValue finite.
AnsiString FixedDigits(Extended AValue, Integer ADecimals) {
  const Integer D = std::max<Integer>(ADecimals, 0);
  // From 16445 decimals on every finite Extended is a whole number of units of the last place.
  constexpr Integer ExactLimit = 16500;
  const Integer Scale = std::min(D, ExactLimit);
  std::string Digits = detail::ScaledDecimal(AValue, Scale);
  if (D > Scale) Digits.append(static_cast<std::size_t>(D - Scale), '0');
  if (Digits.size() <= static_cast<std::size_t>(D)) Digits.insert(0, D + 1 - Digits.size(), '0');
  AnsiString R;
  R.reserve(Digits.size() + 2);
  if (AValue < 0) R += '-';
  const std::size_t IntLen = Digits.size() - static_cast<std::size_t>(D);
  R.append(Digits, 0, IntLen);
  if (D > 0) {
    R += '.';
    R.append(Digits, IntLen, std::string::npos);
  }
  return R;
}

// The exponent text of step 5.
AnsiString ExponentText(Integer AExponent, const TFloatFormatAttr& AAttr) {
  const std::int64_t Magnitude = AExponent < 0 ? -static_cast<std::int64_t>(AExponent) : AExponent;
  AnsiString Digits = std::to_string(Magnitude);
  if (AAttr.ExpPlaces > 0 && Digits.size() < static_cast<std::size_t>(AAttr.ExpPlaces))
    Digits.insert(0, AAttr.ExpPlaces - Digits.size(), '0');
  AnsiString R = "E";
  if (AExponent < 0)
    R += '-';
  else if (AAttr.ExpSigned)
    R += '+';
  return R + Digits;
}

// The exponent form, steps 4 to 10 without the trimming.
AnsiString ExponentForm(Extended AValue, const TFloatFormatAttr& AAttr) {
  std::uint64_t Digits;
  int E;
  detail::ScientificDecimal(AValue, 15, Digits, E);
  // Positions 1-17 of S read as a number: the 15 digits over 10^14, an exact quotient rounded once.
  Extended M = static_cast<Extended>(Digits) / 100000000000000.0L;
  const AnsiString SignText = AValue < 0 ? "-" : " ";
  AnsiString ExpText, Mantissa;
  for (int Pass = 0; Pass < 2; ++Pass) {
    ExpText = ExponentText(E, AAttr);
    const std::int64_t Avail = std::max<std::int64_t>(
        static_cast<std::int64_t>(AAttr.GetPlaces()) - static_cast<std::int64_t>(ExpText.size()) - 3, 0);
    const Integer Dec = static_cast<Integer>(std::max<std::int64_t>(std::min<std::int64_t>(AAttr.DecPlaces, Avail), 0));
    // With decimals the mantissa is F(M, Dec + 2, Dec); without, the single rounded digit.
    Mantissa = FixedDigits(M, Dec);
    const std::size_t Width = Dec > 0 ? static_cast<std::size_t>(Dec) + 2 : 1;
    if (Mantissa.size() <= Width || Pass == 1) {
      PadLeft(Mantissa, static_cast<Integer>(Width));
      break;
    }
    // Rounded up to 10: carry into the exponent.
    M = M / 10;
    E = E + 1;
  }
  AnsiString R = SignText + Mantissa + ExpText;
  PadLeft(R, AAttr.GetPlaces());
  return R;
}

}  // namespace

namespace detail {

AnsiString FixedText(Extended AValue, Integer AWidth, Integer ADecimals) {
  bool Negative;
  const TFloatKind Kind = KindOf(AValue, Negative);
  AnsiString R = Kind == fkFinite ? FixedDigits(AValue, ADecimals) : NonFiniteText(Kind, Negative);
  PadLeft(R, AWidth);
  return R;
}

AnsiString ScientificText(Extended AValue) {
  bool Negative;
  const TFloatKind Kind = KindOf(AValue, Negative);
  if (Kind != fkFinite) return NonFiniteText(Kind, Negative);
  std::uint64_t Digits;
  int E;
  ScientificDecimal(AValue, 15, Digits, E);
  char Buf[24];
  Buf[0] = AValue < 0 ? '-' : ' ';
  for (int I = 16; I >= 1; --I) {
    if (I == 2) {
      Buf[I] = '.';
      continue;
    }
    Buf[I] = static_cast<char>('0' + Digits % 10);
    Digits /= 10;
  }
  Buf[17] = 'E';
  Buf[18] = E < 0 ? '-' : '+';
  int Magnitude = E < 0 ? -E : E;
  for (int I = 22; I >= 19; --I) {
    Buf[I] = static_cast<char>('0' + Magnitude % 10);
    Magnitude /= 10;
  }
  return AnsiString(Buf, 23);
}

AnsiString TrimText(const AnsiString& AText) {
  std::size_t First = 0, Last = AText.size();
  while (First < Last && static_cast<unsigned char>(AText[First]) <= ' ') ++First;
  while (Last > First && static_cast<unsigned char>(AText[Last - 1]) <= ' ') --Last;
  return AText.substr(First, Last - First);
}

}  // namespace detail

AnsiString FormatInt(Integer AValue, const TIntFormatAttr* AAttr, Integer ARadix) {
  if (AValue == BlankIntegerValue) return {};
  AnsiString R = AValue < 0 ? "-" : "";
  const std::size_t P = R.size();
  // |Value| fits: the one value whose magnitude does not is the blank integer.
  Integer V = AValue < 0 ? -AValue : AValue;
  // A radix of 1 would never end the digit loop (v div 1 = v); it is taken as 10.
  const Integer Radix = ARadix == 1 ? 10 : ARadix;
  while (V > 0) {
    const Integer Rem = vcl::CheckedMod(V, Radix);
    const char Digit = Rem >= 0 && Rem <= 9     ? static_cast<char>('0' + Rem)
                       : Rem >= 10 && Rem <= 35 ? static_cast<char>('A' + Rem - 10)
                                                : '0';
    R.insert(P, 1, Digit);
    V = vcl::CheckedDiv(V, Radix);
  }
  if (R.size() == P) R += '0';
  if (AAttr->FixedLength && P == 0 && AAttr->GetPlaces() > 0 && R.size() < static_cast<std::size_t>(AAttr->GetPlaces()))
    R.insert(0, AAttr->GetPlaces() - R.size(), '0');
  return R;
}

AnsiString FormatInt(Integer AValue, vcl::Byte APlaces) {
  AnsiString R = std::to_string(AValue);
  PadLeft(R, APlaces);
  return R;
}

AnsiString FormatFloat(Extended AValue, const TFloatFormatAttr* AAttr, bool ATrim) {
  if (IsBlankExtended(AValue)) return {};
  bool Negative;
  const TFloatKind Kind = KindOf(AValue, Negative);
  AnsiString R;
  if (Kind != fkFinite) {
    R = NonFiniteText(Kind, Negative);
    PadLeft(R, AAttr->GetPlaces());
  } else {
    if (AAttr->AbsMin > (AValue < 0 ? -AValue : AValue)) AValue = 0;
    bool Done = false;
    if (!AAttr->ExpAlways) {
      // The shortest fixed text ("0" or "0." and the decimals, and a sign) decides early that it
      // cannot fit, so an absurd DecPlaces builds no text.
      const std::int64_t Dec = std::max<Integer>(AAttr->DecPlaces, 0);
      const std::int64_t Shortest = (Dec > 0 ? Dec + 2 : 1) + (AValue < 0 ? 1 : 0);
      // A magnitude of 10^Places or more has more than Places digits before the point, so its exact
      // digits (up to 4933 of them) are not worked out: the binary exponent times a bound just below
      // log10 2 decides it.
      const bool Huge = AValue != 0 && std::ilogb(AValue) * 0.30102999L >= AAttr->GetPlaces();
      if (Shortest <= AAttr->GetPlaces() && !Huge) {
        R = FixedDigits(AValue, AAttr->DecPlaces);
        PadLeft(R, AAttr->GetPlaces());
        Done = R.size() == static_cast<std::size_t>(AAttr->GetPlaces());
      }
    }
    if (!Done) R = ExponentForm(AValue, *AAttr);
  }
  return ATrim ? detail::TrimText(R) : R;
}

AnsiString FormatFloat(Extended AValue, vcl::Byte APlaces, vcl::Byte ADecPlaces, bool ATrim) {
  AnsiString R = detail::FixedText(AValue, APlaces, ADecPlaces);
  return ATrim ? detail::TrimText(R) : R;
}

bool IsBlankInteger(Integer AValue) noexcept {
  return AValue == BlankIntegerValue;
}

bool IsBlankExtended(Extended AValue) noexcept {
  static constexpr unsigned char Blank[vcl::ExtendedImageSize] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                  0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  return std::memcmp(&AValue, Blank, vcl::ExtendedImageSize) == 0;
}

void BlankInteger(Integer& AValue) noexcept {
  AValue = BlankIntegerValue;
}

void BlankExtended(Extended& AValue) noexcept {
  std::memset(&AValue, 0xFF, vcl::ExtendedImageSize);
}

Integer GetBlankInteger() noexcept {
  return BlankIntegerValue;
}

Extended GetBlankExtended() noexcept {
  Extended R = 0;
  BlankExtended(R);
  return R;
}

AnsiString IntToBin(Integer AValue, Integer ADigits) {
  const auto Bits = static_cast<std::uint32_t>(AValue);
  AnsiString R(32, '0');
  for (int I = 0; I < 32; ++I)
    if ((Bits >> (31 - I)) & 1) R[static_cast<std::size_t>(I)] = '1';
  // At least one digit stays, so a Digits below 1 writes 0 as "0".
  const std::size_t Keep = static_cast<std::size_t>(std::clamp<Integer>(ADigits, 1, 32));
  std::size_t Drop = 0;
  while (R[Drop] == '0' && R.size() - Drop > Keep) ++Drop;
  return R.substr(Drop);
}

}  // namespace loma
