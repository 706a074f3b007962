#pragma once
// Text formatting: Format with the directives %[index:][-][width][.precision]type for the types
// d (decimal), u (unsigned), x (hexadecimal, upper case), e (scientific), f (fixed), g (general),
// n (fixed with thousands separators), s (string), c (character), p (pointer) and %% for a percent
// sign; '*' takes a width or precision from the arguments. Decimal point '.', thousands separator ','.
// A directive that does not match its argument raises EConvertError.
#include <concepts>
#include <initializer_list>

#include "platform/Export.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Types.h"

namespace vcl {

// One argument of Format.
class LOMA_PLATFORM_API TVarRec {
 public:
  enum TKind { vtInteger, vtUnsigned, vtExtended, vtString, vtChar, vtPointer };
  template <std::signed_integral T>
  TVarRec(T AValue) noexcept : FKind(vtInteger), FInt(AValue), FWide(sizeof(T) > 4) {}
  template <std::unsigned_integral T>
  TVarRec(T AValue) noexcept : FKind(vtUnsigned), FUInt(AValue), FWide(sizeof(T) > 4) {}
  TVarRec(bool AValue) noexcept : FKind(vtInteger), FInt(AValue) {}
  TVarRec(char AValue) noexcept : FKind(vtChar), FChar(AValue) {}
  TVarRec(double AValue) noexcept : FKind(vtExtended), FExt(AValue) {}
  TVarRec(long double AValue) noexcept : FKind(vtExtended), FExt(AValue) {}
  TVarRec(const char* AValue) noexcept : FKind(vtString), FStr(AValue) {}
  TVarRec(const AnsiString& AValue) noexcept : FKind(vtString), FStr(AValue) {}
  TVarRec(std::string_view AValue) noexcept : FKind(vtString), FStr(AValue) {}
  TVarRec(const void* AValue) noexcept : FKind(vtPointer), FPtr(AValue) {}

  TKind Kind() const noexcept { return FKind; }
  Int64 AsInteger() const noexcept { return FInt; }
  std::uint64_t AsUnsigned() const noexcept { return FUInt; }
  Extended AsExtended() const noexcept { return FExt; }
  std::string_view AsString() const noexcept { return FStr; }
  char AsChar() const noexcept { return FChar; }
  const void* AsPointer() const noexcept { return FPtr; }
  // Whether an integer argument is 64 bits wide; narrower ones are 32-bit values to %u and %x.
  bool IsWide() const noexcept { return FWide; }

 private:
  TKind FKind;
  union {
    Int64 FInt;
    std::uint64_t FUInt;
    Extended FExt;
    char FChar;
    const void* FPtr;
  };
  std::string_view FStr;
  bool FWide = false;
};

LOMA_PLATFORM_API AnsiString Format(std::string_view AFormat, std::initializer_list<TVarRec> AArgs);

// Decimal digits of a value: Value = 0.Digits * 10^Exponent. Rounded half away from zero to at most
// APrecision significant digits (at most 18) and at most ADecimals digits after the point; trailing
// zeros are dropped (zero has no digits). Infinity has the exponent 0x7FFF, NaN 0x8000.
struct TFloatRec {
  SmallInt Exponent = 0;
  bool Negative = false;
  std::string Digits;
};
LOMA_PLATFORM_API TFloatRec FloatToDecimal(Extended AValue, int APrecision, int ADecimals = 9999);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };
// ffGeneral: shortest of fixed and scientific with APrecision significant digits ("1E20", "1E-7");
// ffExponent: "d.dddE+ddd" with APrecision digits and at least ADigits exponent digits; ffFixed and
// ffNumber: ADigits decimals, ffNumber with thousands separators. Infinities give "INF" / "-INF",
// NaN "NAN".
LOMA_PLATFORM_API AnsiString FloatToStrF(Extended AValue, TFloatFormat AFormat, int APrecision, int ADigits);
// ffGeneral with 15 significant digits.
LOMA_PLATFORM_API AnsiString FloatToStr(Extended AValue);
LOMA_PLATFORM_API AnsiString IntToStr(Int64 AValue);
LOMA_PLATFORM_API AnsiString IntToHex(Int64 AValue, int ADigits);

}  // namespace vcl
