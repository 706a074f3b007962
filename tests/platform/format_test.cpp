#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/SysUtils.h"

using namespace vcl;

namespace {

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

}  // namespace
