#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "platform/rtl/SysUtils.h"

using namespace vcl;

namespace {

// The digits of |AValue| rounded half away from zero, from its exact decimal expansion: for the binary
// exponents used here 300 significant digits hold the whole expansion, so the C library's correctly
// rounded text is exact and the tie decision below sees every digit.
TFloatRec ReferenceDecimal(Extended AValue, int APrecision, int ADecimals) {
  static char Buf[400];
  std::snprintf(Buf, sizeof Buf, "%.300Le", std::fabs(AValue));
  std::string Digits = std::string(1, Buf[0]) + std::string(Buf + 2, 300);
  int Exp10 = std::atoi(std::strchr(Buf, 'e') + 1) + 1;
  int Keep = std::clamp(APrecision, 1, 18);
  if (ADecimals < 9999 && Exp10 + ADecimals < Keep) Keep = Exp10 + ADecimals;
  TFloatRec R;
  R.Negative = std::signbit(AValue);
  if (Keep < 0) return R;
  const bool Up = Digits[static_cast<std::size_t>(Keep)] >= '5';
  Digits.resize(static_cast<std::size_t>(Keep));
  if (Up) {
    int I = Keep - 1;
    while (I >= 0 && Digits[static_cast<std::size_t>(I)] == '9') Digits[static_cast<std::size_t>(I--)] = '0';
    if (I >= 0) {
      ++Digits[static_cast<std::size_t>(I)];
    } else {
      Digits.insert(Digits.begin(), '1');
      ++Exp10;
    }
  }
  while (!Digits.empty() && Digits.back() == '0') Digits.pop_back();
  if (Digits.empty()) return R;
  R.Digits = Digits;
  R.Exponent = static_cast<SmallInt>(Exp10);
  return R;
}

::testing::AssertionResult SameDecimal(Extended AValue, int APrecision, int ADecimals) {
  const TFloatRec Got = FloatToDecimal(AValue, APrecision, ADecimals);
  const TFloatRec Want = ReferenceDecimal(AValue, APrecision, ADecimals);
  if (Got.Digits == Want.Digits && Got.Exponent == Want.Exponent && Got.Negative == Want.Negative)
    return ::testing::AssertionSuccess();
  char Value[64];
  std::snprintf(Value, sizeof Value, "%.25Lg", AValue);
  return ::testing::AssertionFailure() << Value << " precision " << APrecision << " decimals " << ADecimals
                                       << ": got 0." << Got.Digits << "E" << Got.Exponent << ", want 0." << Want.Digits
                                       << "E" << Want.Exponent;
}

TEST(Format, IntegerAndStringDirectives) {
  struct TCase {
    AnsiString Got, Want;
  } Cases[] = {
      {Format("%s (%d)", {"LClasses", 5}), "LClasses (5)"},
      {Format("%4.4d", {1}), "0001"},
      {Format("%4.0d", {1}), "   1"},
      {Format("%4.4d", {12345}), "12345"},
      {Format("%4.4d", {-12}), "-0012"},
      {Format("%s%d.%dd", {'%', 4, 4}), "%4.4d"},
      {Format("cr%s%d", {"Cross", 3}), "crCross3"},
      {Format("%-5d|", {42}), "42   |"},
      {Format("%5s|%-5s|", {"ab", "cd"}), "   ab|cd   |"},
      {Format("%.2s", {"abcdef"}), "ab"},
      {Format("%x %.4x", {255, 10}), "FF 000A"},
      {Format("%u", {-1}), "4294967295"},
      {Format("%d", {std::numeric_limits<int64_t>::min()}), "-9223372036854775808"},
      {Format("%*d|%-*d", {4, 7, 3, 8}), "   7|8  "},
      {Format("%1:s %0:s %s", {"a", "b"}), "b a b"},
      {Format("100%%", {}), "100%"},
      {Format(std::string("\xC8%s", 3), {std::string("\xE8")}), "\xC8\xE8"},
  };
  for (const auto& C : Cases) EXPECT_EQ(C.Got, C.Want);
}

TEST(Format, FloatingDirectives) {
  struct TCase {
    AnsiString Got, Want;
  } Cases[] = {
      {Format("R=%0.1f%%", {100.0}), "R=100.0%"},
      {Format("%0.1f", {0.15}), "0.1"},   // the double nearest 0.15 lies below it
      {Format("%0.1f", {0.15L}), "0.2"},  // the extended one above it
      {Format("%.2f", {0.125}), "0.13"},  // an exact tie rounds away from zero
      {Format("%.2f", {-0.125}), "-0.13"},
      {Format("%f", {2.0}), "2.00"},
      {Format("%.0f", {0.5}), "1"},
      {Format("%.0f", {0.4}), "0"},
      {Format("%.3f", {-0.0001}), "0.000"},
      {Format("%8.3f", {3.14159}), "   3.142"},
      {Format("%n", {1234567.891}), "1,234,567.89"},
      {Format("%e", {1.0}), "1.00000000000000E+000"},
      {Format("%.3e", {-12345.0}), "-1.23E+004"},
      {Format("%g", {0.1}), "0.1"},
      {Format("%g", {1e20}), "1E20"},
      {Format("%g", {1e-7}), "1E-7"},
      {Format("%g", {123456.0}), "123456"},
      {Format("%f", {std::numeric_limits<double>::infinity()}), "INF"},
      {Format("%g", {-std::numeric_limits<double>::infinity()}), "-INF"},
      {Format("%e", {std::nan("")}), "NAN"},
      {Format("%.20f", {0.1L}), "0.10000000000000000000"},
  };
  for (const auto& C : Cases) EXPECT_EQ(C.Got, C.Want);
  EXPECT_EQ(FloatToStr(1.0L / 3), "0.333333333333333");
  EXPECT_EQ(FloatToStr(0), "0");
}

// %u and %x show the argument at its own width: 32 bits for the integers up to 32 bits, 64 bits for
// the 64-bit ones, signed or not.
TEST(Format, UnsignedAndHexKeepTheArgumentWidth) {
  struct TCase {
    AnsiString Got, Want;
  } Cases[] = {
      {Format("%u", {std::numeric_limits<std::uint64_t>::max()}), "18446744073709551615"},
      {Format("%u", {std::int64_t{1} << 40}), "1099511627776"},
      {Format("%u", {std::int64_t{-1}}), "18446744073709551615"},
      {Format("%u", {-1}), "4294967295"},
      {Format("%u", {static_cast<short>(-1)}), "4294967295"},
      {Format("%x", {-1}), "FFFFFFFF"},
      {Format("%x", {std::int64_t{-1}}), "FFFFFFFFFFFFFFFF"},
      {Format("%x", {std::numeric_limits<std::uint64_t>::max()}), "FFFFFFFFFFFFFFFF"},
      {Format("%x", {static_cast<signed char>(-2)}), "FFFFFFFE"},
      {Format("%.10x", {-1}), "00FFFFFFFF"},
      {Format("%d", {std::numeric_limits<std::uint64_t>::max()}), "18446744073709551615"},
  };
  for (const auto& C : Cases) EXPECT_EQ(C.Got, C.Want);
}

// A precision of 0 for %g rounds to one digit and chooses the notation for that one digit.
TEST(Format, GeneralWithPrecisionZeroUsesOneDigit) {
  EXPECT_EQ(Format("%.0g", {2.5}), "3");
  EXPECT_EQ(Format("%.0g", {0.25}), "0.3");
  EXPECT_EQ(Format("%.0g", {12.0}), "1E1");
  EXPECT_EQ(FloatToStrF(2.5L, ffGeneral, 0, 0), "3");
}

TEST(Format, MismatchedOrMissingArgumentsRaise) {
  EXPECT_THROW(Format("%d", {"x"}), EConvertError);
  EXPECT_THROW(Format("%s", {1}), EConvertError);
  EXPECT_THROW(Format("%f", {1}), EConvertError);
  EXPECT_THROW(Format("%d %d", {1}), EConvertError);
  EXPECT_THROW(Format("%q", {1}), EConvertError);
  EXPECT_THROW(Format("%", {1}), EConvertError);
  try {
    Format("%d", {"x"});
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.GetMessage(), "Format '%d' invalid or incompatible with argument");
  }
}

TEST(FloatToDecimal, DigitsExponentAndLimits) {
  TFloatRec R = FloatToDecimal(123.456L, 18);
  EXPECT_EQ(R.Digits, "123456");
  EXPECT_EQ(R.Exponent, 3);
  R = FloatToDecimal(9.9999L, 3);
  EXPECT_EQ(R.Digits, "1");
  EXPECT_EQ(R.Exponent, 2);
  R = FloatToDecimal(-0.0L, 18);
  EXPECT_TRUE(R.Negative);
  EXPECT_TRUE(R.Digits.empty());
  R = FloatToDecimal(std::numeric_limits<long double>::denorm_min(), 18);
  EXPECT_EQ(R.Exponent, -4950);
  EXPECT_EQ(R.Digits.substr(0, 3), "364");
}

// Random significands over binary exponents from 2^-260 to 2^260 (inside and beyond the range that
// the short exact arithmetic covers), every precision and a range of decimals, against the exact
// expansion.
TEST(FloatToDecimal, AgreesWithTheExactExpansion) {
  std::mt19937_64 Random(20261224);
  int Failures = 0;
  for (int N = 0; N < 20000 && Failures < 10; ++N) {
    const std::uint64_t M = Random() | (std::uint64_t{1} << 63);
    const int E2 = static_cast<int>(Random() % 521) - 260;
    Extended V = std::ldexp(static_cast<Extended>(M), E2 - 63);
    if (Random() & 1) V = -V;
    const int Precision = static_cast<int>(Random() % 20);  // 0 and 19 are clamped to 1 and 18
    const int Decimals = static_cast<int>(Random() % 25);
    if (!SameDecimal(V, Precision, 9999)) ++Failures, ADD_FAILURE() << SameDecimal(V, Precision, 9999).message();
    if (!SameDecimal(V, 18, Decimals)) ++Failures, ADD_FAILURE() << SameDecimal(V, 18, Decimals).message();
  }
}

// Exact ties (a binary fraction whose digits end in 5 just past the kept digit) go away from zero, in
// both signs, at every position; values one unit in the last place either side go to the nearer one.
TEST(FloatToDecimal, ExactTiesRoundAwayFromZero) {
  std::mt19937_64 Random(7);
  for (int N = 0; N < 3000; ++N) {
    const int Shift = 1 + static_cast<int>(Random() % 12);                  // 2^-1 ... 2^-12
    const std::uint64_t Units = (Random() >> (Random() % 40)) | 1;          // odd: exactly Shift bits
    const Extended Tie = std::ldexp(static_cast<Extended>(Units), -Shift);  // ends in the digit 5
    const int Decimals = Shift - 1;                                         // drops exactly that 5
    for (const Extended V : {Tie, -Tie, std::nextafter(Tie, 0.0L), std::nextafter(Tie, 1e30L)}) {
      EXPECT_TRUE(SameDecimal(V, 18, Decimals));
    }
  }
  struct TCase {
    AnsiString Got, Want;
  } Cases[] = {
      {Format("%.0f", {2.5}), "3"},
      {Format("%.0f", {-2.5}), "-3"},
      {Format("%.3f", {0.0625}), "0.063"},
      {Format("%.3f", {-1000.0625}), "-1000.063"},
      {Format("%.2f", {1.125}), "1.13"},
      {FloatToStrF(1234567890123445.0L, ffGeneral, 15, 0), "1.23456789012345E15"},
      {FloatToStrF(-0.5L, ffGeneral, 1, 0), "-0.5"},
      {FloatToStrF(0.25L, ffExponent, 1, 2), "3E-01"},
  };
  for (const auto& C : Cases) EXPECT_EQ(C.Got, C.Want);
}

// Paddings of any length cost one block: a precision or width of 100,000 gives that many characters.
TEST(Format, LongPrecisionAndWidth) {
  const AnsiString Digits = Format("%.100000d", {7});
  ASSERT_EQ(Digits.size(), 100000u);
  EXPECT_EQ(Digits.find_first_not_of('0'), 99999u);
  const AnsiString Padded = Format("%100000s|", {"x"});
  ASSERT_EQ(Padded.size(), 100001u);
  EXPECT_EQ(Padded.substr(99998), " x|");
  EXPECT_EQ(Format("%-6.3x|", {255}), "0FF   |");
  EXPECT_EQ(Format("%.30f", {0.5}), "0." + AnsiString("5") + AnsiString(29, '0'));
  EXPECT_EQ(Format("%.5f", {1e-9}), "0.00000");
  EXPECT_EQ(Format("%.12f", {1e-9}), "0.000000001000");
  const AnsiString Exp = FloatToStrF(1.5L, ffExponent, 2, 100000);
  ASSERT_EQ(Exp.size(), 5u + 100000u);
  EXPECT_EQ(Exp.substr(0, 6), "1.5E+0");
  EXPECT_EQ(Exp.back(), '0');
  EXPECT_EQ(IntToHex(255, 100000).size(), 100000u);
  EXPECT_EQ(IntToHex(-1, 4), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format("%n", {-1234.5}), "-1,234.50");
  EXPECT_EQ(Format("%.1n", {999999.96}), "1,000,000.0");
}

}  // namespace
