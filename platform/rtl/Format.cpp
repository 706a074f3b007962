#include "platform/rtl/Format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace vcl {

// Decimal conversion

// GCC 12 reports a false overlap inside std::string's insert (Digits.insert below) at -O2 (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
TFloatRec FloatToDecimal(Extended AValue, int APrecision, int ADecimals) {
  TFloatRec R;
  R.Negative = std::signbit(AValue);
  if (std::isnan(AValue)) {
    R.Exponent = static_cast<SmallInt>(0x8000);
    return R;
  }
  if (std::isinf(AValue)) {
    R.Exponent = 0x7FFF;
    return R;
  }
  if (AValue == 0) return R;
  if (APrecision > 18) APrecision = 18;
  if (APrecision < 1) APrecision = 1;
  // 40 significant digits, correctly rounded by the C library, are enough to round half away from
  // zero at any of the first 18 digits.
  char Buf[80];
  std::snprintf(Buf, sizeof Buf, "%.39Le", std::fabs(AValue));
  std::string Digits;
  Digits += Buf[0];
  Digits.append(Buf + 2, 39);
  int Exp10 = std::atoi(Buf + 42) + 1;  // value = 0.Digits * 10^Exp10
  int Keep = APrecision;
  if (ADecimals < 9999 && Exp10 + ADecimals < Keep) Keep = Exp10 + ADecimals;
  if (Keep < 0) return R;  // rounds to zero
  bool Up = Digits[static_cast<std::size_t>(Keep)] >= '5';
  Digits.resize(static_cast<std::size_t>(Keep));
  if (Up) {
    int I = Keep - 1;
    while (I >= 0 && Digits[static_cast<std::size_t>(I)] == '9') Digits[static_cast<std::size_t>(I--)] = '0';
    if (I >= 0) {
      ++Digits[static_cast<std::size_t>(I)];
    } else {
      Digits.insert(Digits.begin(), '1');
      Digits.pop_back();
      ++Exp10;
      if (Keep == 0) Digits = "1";
    }
  }
  while (!Digits.empty() && Digits.back() == '0') Digits.pop_back();
  if (Digits.empty()) return R;
  R.Digits = Digits;
  R.Exponent = static_cast<SmallInt>(Exp10);
  return R;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic pop
#endif

namespace {

AnsiString SpecialText(const TFloatRec& R) {
  if (R.Exponent == static_cast<SmallInt>(0x8000)) return "NAN";
  return R.Negative ? "-INF" : "INF";
}

bool IsSpecial(const TFloatRec& R) {
  return R.Exponent == 0x7FFF || R.Exponent == static_cast<SmallInt>(0x8000);
}

AnsiString ExponentText(int AExp, bool AForceSign, int AMinDigits) {
  AnsiString Digits = std::to_string(AExp < 0 ? -AExp : AExp);
  while (static_cast<int>(Digits.size()) < AMinDigits) Digits.insert(Digits.begin(), '0');
  AnsiString Result = "E";
  if (AExp < 0)
    Result += '-';
  else if (AForceSign)
    Result += '+';
  return Result + Digits;
}

AnsiString FixedText(const TFloatRec& R, int ADecimals, bool AThousands) {
  const int E = R.Digits.empty() ? 1 : R.Exponent;
  auto Digit = [&R](int I) {
    return I >= 0 && I < static_cast<int>(R.Digits.size()) ? R.Digits[static_cast<std::size_t>(I)] : '0';
  };
  AnsiString IntPart;
  if (E <= 0) {
    IntPart = "0";
  } else {
    for (int I = 0; I < E; ++I) {
      if (AThousands && I > 0 && (E - I) % 3 == 0) IntPart += ',';
      IntPart += Digit(I);
    }
  }
  AnsiString Result = (R.Negative && !R.Digits.empty()) ? "-" : "";
  Result += IntPart;
  if (ADecimals > 0) {
    Result += '.';
    for (int I = 0; I < ADecimals; ++I) Result += Digit(E + I);
  }
  return Result;
}

AnsiString ScientificText(const TFloatRec& R, int APrecision, bool AForceSign, int AMinExpDigits, bool APad) {
  AnsiString Result = R.Negative && !R.Digits.empty() ? "-" : "";
  const std::string Digits = R.Digits.empty() ? "0" : R.Digits;
  Result += Digits[0];
  AnsiString Rest = Digits.substr(1);
  if (APad)
    while (static_cast<int>(Rest.size()) < APrecision - 1) Rest += '0';
  if (!Rest.empty()) Result += "." + Rest;
  const int Exp = R.Digits.empty() ? 0 : R.Exponent - 1;
  return Result + ExponentText(Exp, AForceSign, AMinExpDigits);
}

}  // namespace

AnsiString FloatToStrF(Extended AValue, TFloatFormat AFormat, int APrecision, int ADigits) {
  if (APrecision > 18) APrecision = 18;
  switch (AFormat) {
    case ffGeneral: {
      const TFloatRec R = FloatToDecimal(AValue, APrecision);
      if (IsSpecial(R)) return SpecialText(R);
      if (R.Digits.empty()) return "0";
      if (R.Exponent <= APrecision && R.Exponent >= -4) {
        const int Decimals = std::max(0, static_cast<int>(R.Digits.size()) - R.Exponent);
        return FixedText(R, Decimals, false);
      }
      return ScientificText(R, APrecision, false, ADigits, false);
    }
    case ffExponent: {
      const TFloatRec R = FloatToDecimal(AValue, APrecision);
      if (IsSpecial(R)) return SpecialText(R);
      return ScientificText(R, APrecision, true, ADigits, true);
    }
    case ffFixed:
    case ffNumber: {
      const TFloatRec R = FloatToDecimal(AValue, 18, ADigits);
      if (IsSpecial(R)) return SpecialText(R);
      return FixedText(R, ADigits, AFormat == ffNumber);
    }
  }
  return AnsiString();
}

AnsiString FloatToStr(Extended AValue) {
  return FloatToStrF(AValue, ffGeneral, 15, 0);
}

AnsiString IntToStr(Int64 AValue) {
  return std::to_string(AValue);
}

AnsiString IntToHex(Int64 AValue, int ADigits) {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%0*llX", ADigits, static_cast<unsigned long long>(AValue));
  return Buf;
}

// Format

namespace {

[[noreturn]] void FormatError(std::string_view AFormat) {
  throw EConvertError("Format '" + AnsiString(AFormat) + "' invalid or incompatible with argument");
}

[[noreturn]] void NoArgument(std::string_view AFormat) {
  throw EConvertError("No argument for format '" + AnsiString(AFormat) + "'");
}

}  // namespace

AnsiString Format(std::string_view AFormat, std::initializer_list<TVarRec> AArgs) {
  const std::vector<TVarRec> Args(AArgs);
  AnsiString Out;
  std::size_t ArgIndex = 0;
  std::size_t I = 0;
  auto NextArg = [&]() -> const TVarRec& {
    if (ArgIndex >= Args.size()) NoArgument(AFormat);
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
      if (AValue > 100000) FormatError(AFormat);
      AValue = AValue * 10 + (AFormat[I++] - '0');
      Any = true;
    }
    return Any;
  };
  while (I < AFormat.size()) {
    const char Ch = AFormat[I++];
    if (Ch != '%') {
      Out += Ch;
      continue;
    }
    if (I < AFormat.size() && AFormat[I] == '%') {
      Out += '%';
      ++I;
      continue;
    }
    // [index:][-][width][.prec]type
    int Number = 0;
    bool Left = false;
    int Width = -1, Prec = -1;
    bool HaveNumber = ReadNumber(Number);
    if (HaveNumber && I < AFormat.size() && AFormat[I] == ':') {
      ++I;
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
      if (!ReadNumber(Prec)) Prec = 0;
    }
    if (I >= AFormat.size()) FormatError(AFormat);
    const char Type = static_cast<char>(AFormat[I++] | 0x20);
    const TVarRec& A = NextArg();
    AnsiString Text;
    const bool IsInt = A.Kind() == TVarRec::vtInteger || A.Kind() == TVarRec::vtUnsigned;
    switch (Type) {
      case 'd':
      case 'u': {
        if (!IsInt) FormatError(AFormat);
        bool Neg = false;
        std::uint64_t Mag;
        if (A.Kind() == TVarRec::vtUnsigned) {
          Mag = A.AsUnsigned();
        } else if (Type == 'u') {
          Mag = static_cast<std::uint32_t>(A.AsInteger());
        } else {
          Neg = A.AsInteger() < 0;
          Mag = Neg ? 0 - static_cast<std::uint64_t>(A.AsInteger()) : static_cast<std::uint64_t>(A.AsInteger());
        }
        AnsiString Digits = std::to_string(Mag);
        while (static_cast<int>(Digits.size()) < Prec) Digits.insert(Digits.begin(), '0');
        Text = (Neg ? "-" : "") + Digits;
        break;
      }
      case 'x': {
        if (!IsInt) FormatError(AFormat);
        char Buf[32];
        std::snprintf(Buf, sizeof Buf, "%llX", static_cast<unsigned long long>(A.AsInteger()));
        Text = Buf;
        while (static_cast<int>(Text.size()) < Prec) Text.insert(Text.begin(), '0');
        break;
      }
      case 'e':
      case 'f':
      case 'g':
      case 'n': {
        Extended V;
        if (A.Kind() == TVarRec::vtExtended)
          V = A.AsExtended();
        else
          FormatError(AFormat);
        if (Type == 'e') Text = FloatToStrF(V, ffExponent, Prec < 0 ? 15 : Prec, 3);
        if (Type == 'g') Text = FloatToStrF(V, ffGeneral, Prec < 0 ? 15 : Prec, 0);
        if (Type == 'f') Text = FloatToStrF(V, ffFixed, 18, Prec < 0 ? 2 : Prec);
        if (Type == 'n') Text = FloatToStrF(V, ffNumber, 18, Prec < 0 ? 2 : Prec);
        break;
      }
      case 's':
        if (A.Kind() == TVarRec::vtString)
          Text = AnsiString(A.AsString());
        else if (A.Kind() == TVarRec::vtChar)
          Text = AnsiString(1, A.AsChar());
        else
          FormatError(AFormat);
        if (Prec >= 0 && static_cast<int>(Text.size()) > Prec) Text.resize(static_cast<std::size_t>(Prec));
        break;
      case 'c':
        if (A.Kind() == TVarRec::vtChar)
          Text = AnsiString(1, A.AsChar());
        else if (IsInt)
          Text = AnsiString(1, static_cast<char>(A.AsInteger()));
        else
          FormatError(AFormat);
        break;
      case 'p': {
        if (A.Kind() != TVarRec::vtPointer) FormatError(AFormat);
        char Buf[32];
        std::snprintf(Buf, sizeof Buf, "%016llX",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(A.AsPointer())));
        Text = Buf;
        break;
      }
      default: FormatError(AFormat);
    }
    if (Width > static_cast<int>(Text.size())) {
      const AnsiString Pad(static_cast<std::size_t>(Width) - Text.size(), ' ');
      Text = Left ? Text + Pad : Pad + Text;
    }
    Out += Text;
  }
  return Out;
}

}  // namespace vcl
