/*
 * Turns floating-point numbers and integers into text and fills in format strings. A float first
 * becomes a TDecimal: ToDecimal tries exact integer arithmetic through FastDecimal and
 * ScaleExactly and leaves the rest to SlowDecimal, which goes through snprintf. AppendFloat
 * chooses how to round, then AppendFixed or AppendScientific lays out the digits. Format scans its
 * directives from left to right, takes arguments through one running index and appends straight to
 * the result; its float directives use the same AppendFloat as FloatToStrF, so both give the same
 * digits.
 */
#include "platform/rtl/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/rtl/SysUtils.h"

namespace vcl {

// Decimal conversion

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr int kMaxDigits = 18;
// The two markers lie far outside the decimal exponents an Extended can have (about -4950 to
// 4932), so they cannot be mistaken for those of a real number.
constexpr SmallInt kInfExponent = 0x7FFF;
constexpr SmallInt kNaNExponent = static_cast<SmallInt>(0x8000);

// The digits of a value without a heap allocation: Value = 0.Digits * 10^Exponent.
struct TDecimal {
  int Exponent = 0;
  bool Negative = false;
  int Count = 0;  // 0: zero (or a special value, by its exponent)
  // Not terminated, and only the first Count characters are set; Digit answers '0' for positions
  // outside them.
  char Digits[kMaxDigits + 2];

  bool Special() const noexcept { return Exponent == kInfExponent || Exponent == kNaNExponent; }
  char Digit(int AIndex) const noexcept { return AIndex >= 0 && AIndex < Count ? Digits[AIndex] : '0'; }
};

constexpr UInt128 MakePow10(int AN) {
  UInt128 P = 1;
  for (int I = 0; I < AN; ++I) P *= 10;
  return P;
}

// 10^0 ... 10^38, every power of ten that fits 128 bits.
constexpr int kMaxPow10 = 38;
struct TPow10Table {
  UInt128 Value[kMaxPow10 + 1];
  constexpr TPow10Table() : Value() {
    for (int I = 0; I <= kMaxPow10; ++I) Value[I] = MakePow10(I);
  }
};
constexpr TPow10Table kPow10;

// The value m * 2^k (m below 2^64) multiplied by 10^-t, as an integer quotient and whether the rest is
// at least one half (so that rounding half away from zero goes up). False when the exact quotient does
// not fit 64 bits or the operands do not fit the 128/192-bit arithmetic; the caller then takes the long
// way.
bool ScaleExactly(std::uint64_t AM, int AK, int AT, std::uint64_t& AQuotient, bool& AUp) noexcept {
  if (AT <= 0) {
    if (-AT > kMaxPow10) return false;
    // M = m * 10^-t, up to 192 bits in three words.
    const UInt128 P = kPow10.Value[-AT];
    // Schoolbook multiplication by the two halves of P. The carry from Low is added into High,
    // which cannot overflow: a product of two 64-bit numbers leaves room for another 64-bit
    // summand.
    const UInt128 Low = UInt128{AM} * static_cast<std::uint64_t>(P);
    const UInt128 High = UInt128{AM} * static_cast<std::uint64_t>(P >> 64) + (Low >> 64);
    const std::uint64_t W[3] = {static_cast<std::uint64_t>(Low), static_cast<std::uint64_t>(High),
                                static_cast<std::uint64_t>(High >> 64)};
    if (AK >= 0) {  // an integer: no rest
      // Refuses when shifting left by AK would push bits out of 64. AK of 0 is tested apart
      // because a shift by 64 is undefined.
      if (W[1] != 0 || W[2] != 0 || AK >= 64 || (AK > 0 && (W[0] >> (64 - AK)) != 0)) return false;
      AQuotient = W[0] << AK;
      AUp = false;
      return true;
    }
    const int S = -AK;
    // M is below 2^192, so shifted by more than 192 it is less than one half and rounds to zero.
    if (S > 192) {
      AQuotient = 0;
      AUp = false;
      return true;
    }
    // The quotient is M >> S; the rest is at least one half exactly when bit S-1 of M is set.
    const int Word = S / 64, Bit = S % 64;
    // Gathers the 64 bits of M starting at bit S, which may straddle two words; any set bit above
    // them means that the quotient is too large. For 0.125 scaled by 100, m is 2^63 and S is 66:
    // the quotient is 12, and bit 65 is set for the remaining half.
    std::uint64_t Q = 0;
    if (Word < 3) {
      Q = W[Word] >> Bit;
      if (Bit != 0 && Word + 1 < 3) Q |= W[Word + 1] << (64 - Bit);
      for (int I = Word + (Bit != 0 ? 2 : 1); I < 3; ++I)
        if (W[I] != 0) return false;
      if (Bit != 0 && Word + 1 < 3 && (W[Word + 1] >> Bit) != 0) return false;
    }
    AQuotient = Q;
    AUp = (W[(S - 1) / 64] >> ((S - 1) % 64)) & 1u;
    return true;
  }
  if (AT > kMaxPow10) return false;
  const UInt128 P = kPow10.Value[AT];
  if (AK >= 0) {
    // With AM below 2^64, a shift of at most 63 keeps X within 128 bits.
    if (AK > 63) return false;
    const UInt128 X = UInt128{AM} << AK;
    const UInt128 Q = X / P;
    if ((Q >> 64) != 0) return false;
    AQuotient = static_cast<std::uint64_t>(Q);
    AUp = X - Q * P >= P / 2;  // P is even
    return true;
  }
  const int S = -AK;
  // Requires P * 2^S to stay below 2^127. The rest is smaller than the divisor, so doubling it in
  // the rounding test below still fits 128 bits.
  if (S > 127 || (P >> (127 - S)) != 0) return false;
  const UInt128 Divisor = P << S;  // below 2^127
  const UInt128 Q = UInt128{AM} / Divisor;
  AQuotient = static_cast<std::uint64_t>(Q);
  AUp = 2 * (UInt128{AM} - Q * Divisor) >= Divisor;
  return true;
}

// The number of decimal digits of a nonzero value below 10^19.
int DecimalLength(std::uint64_t AValue) noexcept {
  int N = 1;
  while (N < 20 && AValue >= static_cast<std::uint64_t>(kPow10.Value[N])) ++N;
  return N;
}

// Rounds the finite nonzero value |m * 2^k| (m with its top bit set) at its significant digit
// APrecision or at the decimal ADecimals after the point, whichever comes first. False when the value
// lies outside what ScaleExactly can do.
bool FastDecimal(std::uint64_t AM, int AK, int APrecision, int ADecimals, TDecimal& AResult) noexcept {
  const int E2 = AK + 63;  // 2^E2 <= value < 2^(E2+1)
  if (E2 < -200 || E2 > 200) return false;
  // floor(E2 * log10(2)) + 1: the decimal exponent or one less than it.
  const int Estimate = ((E2 * 78913) >> 18) + 1;
  // How many digits to keep for a decimal exponent: the precision, or fewer when the requested
  // decimals end earlier. 9999 decimals means no such limit.
  auto KeepFor = [&](int AExp) {
    return ADecimals < 9999 && AExp + ADecimals < APrecision ? AExp + ADecimals : APrecision;
  };
  int Keep = KeepFor(Estimate + 1);
  // A negative count means that the last wanted decimal lies more than one place above the first
  // digit, so the value is below a tenth of a unit there and rounds to zero. A count of 0 goes on,
  // since it may still round up to one unit.
  if (Keep < 0) return AResult.Count = 0, AResult.Exponent = 0, true;
  int T = Estimate + 1 - Keep;  // the quotient counts units of 10^T
  std::uint64_t Q;
  bool Up;
  if (!ScaleExactly(AM, AK, T, Q, Up)) return false;
  if (Keep >= 1 && Q < static_cast<std::uint64_t>(kPow10.Value[Keep - 1])) {
    // The value lies below 10^Estimate: its decimal exponent is Estimate.
    const int Keep0 = KeepFor(Estimate);
    if (Keep0 < 0) return AResult.Count = 0, AResult.Exponent = 0, true;
    // When the precision decides, the unit is now ten times finer and the value must be scaled
    // again. When the decimals decide, the unit is unchanged and the first quotient stands: 0.125
    // to 2 decimals keeps T = -2 and Q = 12.
    if (Estimate - Keep0 != T) {
      T = Estimate - Keep0;
      if (!ScaleExactly(AM, AK, T, Q, Up)) return false;
    }
  }
  // Rounding happens once, on the exact rest. Q = 12 with a rest of one half becomes 13, so 0.125
  // gives 0.13.
  Q += Up;
  if (Q == 0) return AResult.Count = 0, AResult.Exponent = 0, true;
  // Trailing zeros move into the exponent. This also takes care of a carry through all nines,
  // where 999 becomes 1000 and then 1, and it keeps Q within 18 digits for the buffer.
  while (Q % 10 == 0) {
    Q /= 10;
    ++T;
  }
  const int N = DecimalLength(Q);
  std::to_chars(AResult.Digits, AResult.Digits + sizeof AResult.Digits, Q);
  AResult.Count = N;
  // Q * 10^T equals 0.Digits * 10^(N + T). For 1234.5 the stripped Q is 12345 with T = -1, so
  // Count is 5 and the exponent 4.
  AResult.Exponent = N + T;
  return true;
}

// The long way for every value: 40 significant digits, correctly rounded by the C library, then
// rounded half away from zero.
void SlowDecimal(Extended AMagnitude, int APrecision, int ADecimals, TDecimal& AResult) {
  char Buf[80];
  std::snprintf(Buf, sizeof Buf, "%.39Le", AMagnitude);
  char Digits[41];
  // The text has the form d.ddd...e+XX: the first digit at 0, the point at 1, 39 more digits from
  // 2, the 'e' at 41 and the exponent from 42. The added 1 turns d.ddd into 0.dddd.
  Digits[0] = Buf[0];
  std::memcpy(Digits + 1, Buf + 2, 39);
  Digits[40] = '0';
  int Exp10 = std::atoi(Buf + 42) + 1;  // value = 0.Digits * 10^Exp10
  int Keep = APrecision;
  if (ADecimals < 9999 && Exp10 + ADecimals < Keep) Keep = Exp10 + ADecimals;
  AResult.Count = 0;
  AResult.Exponent = 0;
  if (Keep < 0) return;  // rounds to zero
  if (Digits[Keep] >= '5') {
    // Carries leftwards through the nines. 9.99e80 at 2 digits has no digit left to raise, so it
    // becomes a single 1 with the exponent going from 81 to 82, which is 1e81.
    int I = Keep - 1;
    while (I >= 0 && Digits[I] == '9') Digits[I--] = '0';
    if (I >= 0) {
      ++Digits[I];
    } else {  // all nines (or nothing kept): the value rounds up to 10^Exp10
      Digits[0] = '1';
      std::memset(Digits + 1, '0', static_cast<std::size_t>(Keep > 0 ? Keep - 1 : 0));
      ++Exp10;
      if (Keep == 0) Keep = 1;
    }
  }
  while (Keep > 0 && Digits[Keep - 1] == '0') --Keep;
  if (Keep == 0) return;
  std::memcpy(AResult.Digits, Digits, static_cast<std::size_t>(Keep));
  AResult.Count = Keep;
  AResult.Exponent = Exp10;
}

void ToDecimal(Extended AValue, int APrecision, int ADecimals, TDecimal& AResult) {
  unsigned char Image[ExtendedImageSize];
  ExtendedToImage(AValue, Image);
  std::uint64_t M;
  // Takes the first 8 bytes of the image as the mantissa in the machine's own byte order, which
  // must be little-endian; the last two hold the sign and the 15-bit exponent.
  std::memcpy(&M, Image, 8);
  const int SignExp = Image[8] | (Image[9] << 8);
  const int Exp = SignExp & 0x7FFF;
  AResult.Negative = (SignExp & 0x8000) != 0;
  AResult.Count = 0;
  AResult.Exponent = 0;
  // Special values must leave before the digit conversion, and they keep Count at 0 so that only
  // the exponent marks them.
  if (std::isnan(AValue)) {
    AResult.Exponent = kNaNExponent;
    return;
  }
  if (std::isinf(AValue)) {
    AResult.Exponent = kInfExponent;
    return;
  }
  if (AValue == 0) return;
  if (APrecision > kMaxDigits) APrecision = kMaxDigits;
  if (APrecision < 1) APrecision = 1;
  // Normal values go the exact short way where it reaches; everything else the long way.
  if (Exp != 0 && (M >> 63) != 0 && FastDecimal(M, Exp - 16383 - 63, APrecision, ADecimals, AResult)) return;
  SlowDecimal(std::fabs(AValue), APrecision, ADecimals, AResult);
}

}  // namespace

// Zero, infinity and NaN all come back with empty Digits; a caller tells them apart by Exponent.
TFloatRec FloatToDecimal(Extended AValue, int APrecision, int ADecimals) {
  TDecimal D;
  ToDecimal(AValue, APrecision, ADecimals, D);
  TFloatRec R;
  R.Negative = D.Negative;
  R.Exponent = static_cast<SmallInt>(D.Exponent);
  R.Digits.assign(D.Digits, static_cast<std::size_t>(D.Count));
  return R;
}

namespace {

void AppendSpecial(AnsiString& AOut, const TDecimal& R) {
  // NaN is written without a sign, whatever its sign bit says.
  if (R.Exponent == kNaNExponent)
    AOut += "NAN";
  else
    AOut += R.Negative ? "-INF" : "INF";
}

void AppendExponent(AnsiString& AOut, int AExp, bool AForceSign, int AMinDigits) {
  AOut += 'E';
  if (AExp < 0)
    AOut += '-';
  else if (AForceSign)
    AOut += '+';
  char Buf[12];
  const auto End = std::to_chars(Buf, Buf + sizeof Buf, AExp < 0 ? -AExp : AExp).ptr;
  const int Length = static_cast<int>(End - Buf);
  // The zeros go between the sign and the digits: an exponent of 5 with a forced sign and at least
  // 3 digits gives E+005.
  if (AMinDigits > Length) AOut.append(static_cast<std::size_t>(AMinDigits - Length), '0');
  AOut.append(Buf, End);
}

void AppendFixed(AnsiString& AOut, const TDecimal& R, int ADecimals, bool AThousands) {
  // Zero is treated as having one place before the point, so it prints "0" by the same path as
  // other numbers.
  const int E = R.Count == 0 ? 1 : R.Exponent;
  // A negative number that was rounded away has Count 0 and prints without a sign, so -0.001 to 2
  // decimals is "0.00" and not "-0.00".
  if (R.Negative && R.Count > 0) AOut += '-';
  if (E <= 0) {
    AOut += '0';
  } else if (!AThousands) {
    // Places beyond the known digits are filled with zeros, since at most 18 digits are held
    // however large the number is.
    const int Have = std::min(E, R.Count);
    AOut.append(R.Digits, static_cast<std::size_t>(Have));
    AOut.append(static_cast<std::size_t>(E - Have), '0');
  } else {
    AOut.reserve(AOut.size() + static_cast<std::size_t>(E + E / 3));
    for (int I = 0; I < E; ++I) {
      // A comma goes in wherever the number of digits still to come is a multiple of three, which
      // gives 1,234,567.
      if (I > 0 && (E - I) % 3 == 0) AOut += ',';
      AOut += R.Digit(I);
    }
  }
  if (ADecimals <= 0) return;
  AOut += '.';
  // Decimal I (from 0) is digit E + I: zeros before the digits, the digits, zeros after them.
  const int Lead = std::clamp(-E, 0, ADecimals);
  AOut.append(static_cast<std::size_t>(Lead), '0');
  const int From = E + Lead;
  const int Have = std::clamp(R.Count - From, 0, ADecimals - Lead);
  if (Have > 0) AOut.append(R.Digits + From, static_cast<std::size_t>(Have));
  AOut.append(static_cast<std::size_t>(ADecimals - Lead - Have), '0');
}

void AppendScientific(AnsiString& AOut, const TDecimal& R, int APrecision, bool AForceSign, int AMinExpDigits,
                      bool APad) {
  if (R.Negative && R.Count > 0) AOut += '-';
  AOut += R.Count > 0 ? R.Digits[0] : '0';
  const int Rest = R.Count > 1 ? R.Count - 1 : 0;
  // With padding, the mantissa always shows APrecision digits: 1234.5 at precision 6 gives
  // 1.23450E+003 for at least 3 exponent digits.
  const int Zeros = APad && APrecision - 1 > Rest ? APrecision - 1 - Rest : 0;
  if (Rest + Zeros > 0) {
    AOut += '.';
    AOut.append(R.Digits + 1, static_cast<std::size_t>(Rest));
    AOut.append(static_cast<std::size_t>(Zeros), '0');
  }
  // The stored exponent belongs to 0.Digits, while the text has one digit before the point, hence
  // one less.
  AppendExponent(AOut, R.Count > 0 ? R.Exponent - 1 : 0, AForceSign, AMinExpDigits);
}

void AppendFloat(AnsiString& AOut, Extended AValue, TFloatFormat AFormat, int APrecision, int ADigits) {
  if (APrecision > kMaxDigits) APrecision = kMaxDigits;
  if (APrecision < 1) APrecision = 1;  // what the digits are rounded to
  TDecimal R;
  switch (AFormat) {
    case ffGeneral:
      ToDecimal(AValue, APrecision, 9999, R);
      if (R.Special()) return AppendSpecial(AOut, R);
      if (R.Count == 0) {
        AOut += '0';
      } else if (R.Exponent <= APrecision && R.Exponent >= -4) {
        // Asks for just as many decimals as there are digits after the point, so no trailing zeros
        // appear.
        AppendFixed(AOut, R, std::max(0, R.Count - R.Exponent), false);
      } else {
        AppendScientific(AOut, R, APrecision, false, ADigits, false);
      }
      return;
    case ffExponent:
      ToDecimal(AValue, APrecision, 9999, R);
      if (R.Special()) return AppendSpecial(AOut, R);
      return AppendScientific(AOut, R, APrecision, true, ADigits, true);
    case ffFixed:
    case ffNumber:
      // Here APrecision is not used: the value is rounded at ADigits decimals, with 18 significant
      // digits as the upper limit.
      ToDecimal(AValue, kMaxDigits, ADigits, R);
      if (R.Special()) return AppendSpecial(AOut, R);
      return AppendFixed(AOut, R, ADigits, AFormat == ffNumber);
  }
}

}  // namespace

AnsiString FloatToStrF(Extended AValue, TFloatFormat AFormat, int APrecision, int ADigits) {
  AnsiString Result;
  AppendFloat(Result, AValue, AFormat, APrecision, ADigits);
  return Result;
}

AnsiString FloatToStr(Extended AValue) {
  // Fifteen digits hide the binary remainder of common decimals, so 0.1 comes out as 0.1.
  return FloatToStrF(AValue, ffGeneral, 15, 0);
}

AnsiString IntToStr(Int64 AValue) {
  return std::to_string(AValue);
}

AnsiString IntToHex(Int64 AValue, int ADigits) {
  char Buf[17];
  // The unsigned cast shows a negative number in two's complement: -1 gives sixteen F. ADigits is
  // only a minimum, so longer results are not cut.
  const auto End = std::to_chars(Buf, Buf + sizeof Buf, static_cast<std::uint64_t>(AValue), 16).ptr;
  for (char* P = Buf; P != End; ++P)
    if (*P >= 'a') *P = static_cast<char>(*P - 'a' + 'A');
  const int Length = static_cast<int>(End - Buf);
  AnsiString Result;
  if (ADigits > Length) Result.assign(static_cast<std::size_t>(ADigits - Length), '0');
  Result.append(Buf, End);
  return Result;
}

// Format

namespace {

[[noreturn]] void FormatError(std::string_view AFormat) {
  throw EConvertError("Format '" + AnsiString(AFormat) + "' invalid or incompatible with argument");
}

[[noreturn]] void NoArgument(std::string_view AFormat) {
  throw EConvertError("No argument for format '" + AnsiString(AFormat) + "'");
}

// Appends a digit string with at least APrecision digits (zeros in front).
void AppendDigits(AnsiString& AOut, const char* AFirst, const char* ALast, int APrecision) {
  const int Length = static_cast<int>(ALast - AFirst);
  if (APrecision > Length) AOut.append(static_cast<std::size_t>(APrecision - Length), '0');
  AOut.append(AFirst, ALast);
}

}  // namespace

AnsiString Format(std::string_view AFormat, std::initializer_list<TVarRec> AArgs) {
  const TVarRec* const Args = AArgs.begin();
  const std::size_t ArgCount = AArgs.size();
  AnsiString Out;
  std::size_t ArgIndex = 0;
  std::size_t I = 0;
  // Each call moves the index on, so '*' widths and precisions and the values themselves draw on
  // the same sequence. Running past the end raises an error naming the whole format.
  auto NextArg = [&]() -> const TVarRec& {
    if (ArgIndex >= ArgCount) NoArgument(AFormat);
    return Args[ArgIndex++];
  };
  auto ReadNumber = [&](int& AValue) -> bool {
    if (I < AFormat.size() && AFormat[I] == '*') {
      ++I;
      const TVarRec& A = NextArg();
      if (A.Kind() != TVarRec::vtInteger && A.Kind() != TVarRec::vtUnsigned) FormatError(AFormat);
      AValue = static_cast<int>(A.AsInteger());
      return true;
    }
    bool Any = false;
    AValue = 0;
    while (I < AFormat.size() && AFormat[I] >= '0' && AFormat[I] <= '9') {
      // Checked before the next digit is added, so AValue stays at or below 1000009 and cannot
      // overflow an int.
      if (AValue > 100000) FormatError(AFormat);
      AValue = AValue * 10 + (AFormat[I++] - '0');
      Any = true;
    }
    return Any;
  };
  while (I < AFormat.size()) {
    // Plain text up to the next directive in one piece.
    const std::size_t Percent = AFormat.find('%', I);
    // A '%' that is not found also lands here, and then the rest of the format is copied.
    if (Percent != I) {
      const std::size_t End = Percent == std::string_view::npos ? AFormat.size() : Percent;
      Out.append(AFormat.data() + I, End - I);
      I = End;
      continue;
    }
    ++I;
    if (I < AFormat.size() && AFormat[I] == '%') {
      Out += '%';
      ++I;
      continue;
    }
    // [index:][-][width][.prec]type
    int Number = 0;
    bool Left = false;
    int Width = -1, Prec = -1;
    // The first number can be an index or a width, and only a ':' after it decides. In "%8d" it is
    // the width; in "%0:-8d" it is the index, and the '-' and the width are read afterwards.
    bool HaveNumber = ReadNumber(Number);
    if (HaveNumber && I < AFormat.size() && AFormat[I] == ':') {
      ++I;
      // The index is moved, not just used once: after "%1:s" a plain "%s" takes argument 2. An
      // index outside the list is caught by NextArg.
      ArgIndex = static_cast<std::size_t>(Number);
      HaveNumber = false;
    } else if (HaveNumber) {
      Width = Number;
    }
    if (!HaveNumber) {
      if (I < AFormat.size() && AFormat[I] == '-') {
        Left = true;
        ++I;
      }
      if (ReadNumber(Number)) Width = Number;
    }
    if (I < AFormat.size() && AFormat[I] == '.') {
      ++I;
      // A point without a number means precision 0, which differs from no point at all, where Prec
      // stays -1 and the defaults of each type apply.
      if (!ReadNumber(Prec)) Prec = 0;
    }
    if (I >= AFormat.size()) FormatError(AFormat);
    // Setting bit 0x20 turns an upper-case letter into lower case, so %D and %d are the same.
    const char Type = static_cast<char>(AFormat[I++] | 0x20);
    // The value is taken only after any '*' arguments, so those must come before it in the list.
    const TVarRec& A = NextArg();
    const std::size_t Start = Out.size();
    const bool IsInt = A.Kind() == TVarRec::vtInteger || A.Kind() == TVarRec::vtUnsigned;
    char Buf[32];
    switch (Type) {
      case 'd':
      case 'u': {
        if (!IsInt) FormatError(AFormat);
        std::uint64_t Mag;
        if (A.Kind() == TVarRec::vtUnsigned) {
          Mag = A.AsUnsigned();
        } else if (Type == 'u') {  // the argument's bits at its own width
          Mag = A.IsWide() ? static_cast<std::uint64_t>(A.AsInteger()) : static_cast<std::uint32_t>(A.AsInteger());
        } else {
          const bool Neg = A.AsInteger() < 0;
          if (Neg) Out += '-';
          // The magnitude is negated as an unsigned number because the lowest Int64 has no
          // positive counterpart. The sign is already written, so %.3d of -5 gives -005.
          Mag = Neg ? 0 - static_cast<std::uint64_t>(A.AsInteger()) : static_cast<std::uint64_t>(A.AsInteger());
        }
        const auto End = std::to_chars(Buf, Buf + sizeof Buf, Mag).ptr;
        AppendDigits(Out, Buf, End, Prec);
        break;
      }
      case 'x': {
        if (!IsInt) FormatError(AFormat);
        // A narrow signed argument is cut to 32 bits first, so a 32-bit -1 shows eight F and not
        // sixteen.
        const std::uint64_t Bits = A.Kind() == TVarRec::vtUnsigned || A.IsWide()
                                       ? static_cast<std::uint64_t>(A.AsInteger())
                                       : static_cast<std::uint32_t>(A.AsInteger());
        const auto End = std::to_chars(Buf, Buf + sizeof Buf, Bits, 16).ptr;
        for (char* P = Buf; P != End; ++P)
          if (*P >= 'a') *P = static_cast<char>(*P - 'a' + 'A');
        AppendDigits(Out, Buf, End, Prec);
        break;
      }
      case 'e':
      case 'f':
      case 'g':
      case 'n': {
        if (A.Kind() != TVarRec::vtExtended) FormatError(AFormat);
        const Extended V = A.AsExtended();
        // Without a precision, e and g use 15 significant digits, while f and n use 2 decimals: %n
        // of 1234.5 gives 1,234.50.
        if (Type == 'e') AppendFloat(Out, V, ffExponent, Prec < 0 ? 15 : Prec, 3);
        if (Type == 'g') AppendFloat(Out, V, ffGeneral, Prec < 0 ? 15 : Prec, 0);
        if (Type == 'f') AppendFloat(Out, V, ffFixed, kMaxDigits, Prec < 0 ? 2 : Prec);
        if (Type == 'n') AppendFloat(Out, V, ffNumber, kMaxDigits, Prec < 0 ? 2 : Prec);
        break;
      }
      case 's': {
        std::string_view Text;
        if (A.Kind() == TVarRec::vtString)
          Text = A.AsString();
        else if (A.Kind() == TVarRec::vtChar)
          Buf[0] = A.AsChar(), Text = std::string_view(Buf, 1);
        else
          FormatError(AFormat);
        // For text the precision is a maximum length in bytes; longer text is cut at the end.
        if (Prec >= 0 && static_cast<int>(Text.size()) > Prec) Text = Text.substr(0, static_cast<std::size_t>(Prec));
        Out.append(Text);
        break;
      }
      case 'c':
        if (A.Kind() == TVarRec::vtChar)
          Out += A.AsChar();
        else if (IsInt)
          Out += static_cast<char>(A.AsInteger());
        else
          FormatError(AFormat);
        break;
      case 'p': {
        if (A.Kind() != TVarRec::vtPointer) FormatError(AFormat);
        const auto End = std::to_chars(Buf, Buf + sizeof Buf,
                                       static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(A.AsPointer())), 16)
                             .ptr;
        for (char* P = Buf; P != End; ++P)
          if (*P >= 'a') *P = static_cast<char>(*P - 'a' + 'A');
        // Pointers are filled with zeros to 16 digits; a given precision is ignored.
        AppendDigits(Out, Buf, End, 16);
        break;
      }
      default: FormatError(AFormat);
    }
    // Padding to the width: one block of spaces, before or after the text just written.
    const std::size_t Length = Out.size() - Start;
    // Width is -1 when none was given, so nothing is added then; text longer than the width is
    // kept whole. The sign counts as part of the field: %5d of -42 gives two spaces and then -42.
    if (Width > static_cast<int>(Length)) {
      const std::size_t Pad = static_cast<std::size_t>(Width) - Length;
      if (Left)
        Out.append(Pad, ' ');
      else
        Out.insert(Start, Pad, ' ');
    }
  }
  return Out;
}

}  // namespace vcl
