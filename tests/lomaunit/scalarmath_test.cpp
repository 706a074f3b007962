/*
 * These tests pin the exact results of the scalar helpers: integer and Extended division,
 * rounding, signs, logarithms, ranges and swaps, and a few text helpers. Most of them call a
 * function directly or walk a local table of inputs and expected results, and they share no state.
 * The rows favour the edges, such as MinInt, signed zeros, infinities, NaN and empty arrays, where
 * a result or an exception class is easily changed by accident.
 */
#include "lomaunit/numerics/ScalarMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "lomaunit/system/TextHelpers.h"
#include "platform/rtl/StringList.h"

using namespace loma;

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;
constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
// The literal 2147483648 does not fit a 32-bit int, so the smallest value is built from two
// numbers that do.
constexpr Integer MinInt = -2147483647 - 1;

// The operator == holds +0 and -0 equal, so checks on the sign of a zero have to go through this
// helper.
bool SameBits(Extended AA, Extended AB) {
  return vcl::SameExtended(AA, AB);
}

TEST(ScalarMath, DivisionAndRemainder) {
  // Each row satisfies A = Div * B + Mod. For -7 and 2 that is -4 * 2 + 1, and for -1 and -2 it is
  // -1 * -2 - 3, the one row whose remainder is negative.
  const struct {
    Integer A, B, Div, Mod;
  } Cases[] = {
      {7, 2, 3, 1},   {-7, 2, -4, 1}, {-1, 2, -1, 1},
      {7, -2, -3, 1}, {-7, -2, 4, 1}, {-1, -2, -1, -3},  // both negative and |A| < |B|: the step goes to -1
      {6, 3, 2, 0},   {0, -5, 0, 0},  {MinInt, 1, MinInt, 0},
  };
  // The Extended versions must agree with the integer ones on the same rows, since whole numbers
  // of this size convert exactly.
  for (const auto& C : Cases) {
    EXPECT_EQ(DivInt(C.A, C.B), C.Div) << C.A << " / " << C.B;
    EXPECT_EQ(ModInt(C.A, C.B), C.Mod) << C.A << " mod " << C.B;
    EXPECT_EQ(DivExt(C.A, C.B), C.Div) << C.A << " / " << C.B;
    EXPECT_EQ(ModExt(C.A, C.B), C.Mod) << C.A << " mod " << C.B;
  }
  // A zero divisor raises EDivByZero in the integer functions but EZeroDivide in the Extended
  // ones, and 0 / 0 is an invalid operation instead.
  EXPECT_THROW(DivInt(1, 0), vcl::EDivByZero);
  EXPECT_THROW(ModInt(1, 0), vcl::EDivByZero);
  // The quotient would be 2147483648, one more than an Integer can hold.
  EXPECT_THROW(DivInt(MinInt, -1), vcl::EIntOverflow);
  EXPECT_THROW(ModInt(-1, MinInt), vcl::EIntOverflow);  // -1 * MinInt in the remainder
  EXPECT_THROW(DivExt(1, 0), vcl::EZeroDivide);
  EXPECT_THROW(ModExt(1, 0), vcl::EZeroDivide);
  EXPECT_THROW(DivExt(0, 0), vcl::EInvalidOp);
  EXPECT_THROW(DivExt(1e30L, 1), vcl::EInvalidOp);  // beyond the 64-bit truncation
  // The quotient steps down to -1, so the remainder is -Pi / 2 + 2 * Pi = 3 * Pi / 2. Pi itself is
  // rounded, hence the tolerance.
  EXPECT_NEAR(ModExt(-Pi / 2, 2 * Pi), 3 * Pi / 2, 1e-18L);
}

TEST(ScalarMath, Rounding) {
  // Halves go upwards in RoundCenter: 2.5 gives 3 and -2.5 gives -2. The row for -1e-30 fixes that
  // so small a negative number rounds down to 0 and not to -1.
  const struct {
    Extended X;
    Integer Down, Center, Up;
  } Cases[] = {
      {-2.5L, -3, -2, -2},
      {-2, -2, -2, -2},
      {2.7L, 2, 3, 3},
      {2.5L, 2, 3, 3},
      {2.0L, 2, 2, 2},
      {2.1L, 2, 2, 3},
      {-1e-30L, 0, 0, 0},
      {1024, 1024, 1024, 1024},
      {2048, 2048, 2048, 2049},      // from 2048 on X + 0.9999999999999999 rounds to X + 1 in Extended
      {-2048, -2048, -2048, -2048},  // -2047.0000000000000001 rounds below -2047
      {4294967296.5L, 0, 1, 1},      // the low 32 bits of the 64-bit result
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(RoundDown(C.X), C.Down) << static_cast<double>(C.X);
    EXPECT_EQ(RoundCenter(C.X), C.Center) << static_cast<double>(C.X);
    EXPECT_EQ(RoundUp(C.X), C.Up) << static_cast<double>(C.X);
  }
  // The same sum in double would already push 1 to 2: the arithmetic is Extended.
  EXPECT_EQ(RoundUp(1), 1);
  // NaN, an infinity and -1e19, which lies below -2^63, have no 64-bit integer value, so they
  // raise instead of returning a number.
  EXPECT_THROW(RoundDown(std::numeric_limits<Extended>::quiet_NaN()), vcl::EInvalidOp);
  EXPECT_THROW(RoundDown(Inf), vcl::EInvalidOp);
  EXPECT_THROW(RoundDown(-1e19L), vcl::EInvalidOp);
}

TEST(ScalarMath, SignsLogarithmsAndAngles) {
  EXPECT_EQ(SgnInt(-5), -1);
  EXPECT_EQ(SgnInt(0), 0);
  EXPECT_EQ(SgnInt(7), 1);
  EXPECT_EQ(SgnExt(-0.0L), 0);
  // In a double this value would underflow to zero and lose its sign; Extended still holds it.
  EXPECT_EQ(SgnExt(-1e-4000L), -1);
  EXPECT_EQ(SgnExt(Inf), 1);
  EXPECT_THROW(SgnExt(std::numeric_limits<Extended>::quiet_NaN()), vcl::EInvalidOp);
  // The base is the first argument. A base of 1 has the logarithm 0, which is why it ends in a
  // division by zero further down.
  EXPECT_NEAR(LogExt(10, 1000), 3, 1e-17L);
  EXPECT_NEAR(LogExt(2, 0.125L), -3, 1e-18L);
  EXPECT_THROW(LogExt(1, 5), vcl::EZeroDivide);
  EXPECT_THROW(LogExt(10, 0), vcl::EZeroDivide);
  EXPECT_THROW(LogExt(0, 10), vcl::EZeroDivide);
  EXPECT_THROW(LogExt(1, 1), vcl::EInvalidOp);  // 0 / 0
  EXPECT_THROW(LogExt(10, -1), vcl::EInvalidOp);
  EXPECT_THROW(LogExt(-2, 4), vcl::EInvalidOp);
  EXPECT_NEAR(Rad(180), Pi, 1e-18L);
  EXPECT_NEAR(Deg(Pi), 180, 1e-16L);
  // A radian is about 57.3 degrees, so the largest Extended overflows when converted.
  EXPECT_THROW(Deg(std::numeric_limits<Extended>::max()), vcl::EOverflow);
  EXPECT_EQ(ReverseInt(5, true), -5);
  EXPECT_EQ(ReverseInt(5, false), 5);
  // MinInt has no positive counterpart. The error comes only when the sign is really reversed;
  // with false the value passes through.
  EXPECT_THROW(ReverseInt(MinInt, true), vcl::EIntOverflow);
  EXPECT_EQ(ReverseInt(MinInt, false), MinInt);
  EXPECT_EQ(ReverseExt(2.5L, true), -2.5L);
}

TEST(ScalarMath, ExtremesRangesAndComparisons) {
  EXPECT_EQ(MaximumInt(3, 4), 4);
  EXPECT_EQ(MinimumInt(3, 4), 3);
  EXPECT_TRUE(SameBits(MinimumExt(+0.0L, -0.0L), -0.0L));  // a tie returns the second argument
  EXPECT_TRUE(SameBits(MaximumExt(-0.0L, +0.0L), +0.0L));
  EXPECT_TRUE(SameBits(MaximumExt(+0.0L, -0.0L), -0.0L));
  // An empty array yields the start value of the search. For integers the maximum starts at
  // -2147483647, one above MinInt; for Extended both start at an infinity.
  EXPECT_EQ(MaximumIntArray({}), -2147483647);
  EXPECT_EQ(MinimumIntArray({}), 2147483647);
  EXPECT_EQ(MaximumExtArray({}), -Inf);
  EXPECT_EQ(MinimumExtArray({}), Inf);
  const std::vector<Integer> Ints = {4, -9, 12, 12, 0};
  EXPECT_EQ(MaximumIntArray(Ints), 12);
  EXPECT_EQ(MinimumIntArray(Ints), -9);
  const std::vector<Extended> Exts = {0.5L, -3, 7.25L};
  EXPECT_EQ(MaximumExtArray(Exts), 7.25L);
  EXPECT_EQ(MinimumExtArray(Exts), -3);
  EXPECT_EQ(MinimumIntArray(std::vector<Integer>{MinInt}), MinInt);

  EXPECT_TRUE(TestRangeInt(5, 5, 5));
  EXPECT_FALSE(TestRangeInt(5, 10, 0));  // reversed bounds are not swapped
  // Unlike the test above, the clamp works with its bounds in either order: 10, 0 still limits -3
  // to 0 and 11 to 10.
  EXPECT_EQ(RangeInt(5, 10, 0), 5);
  EXPECT_EQ(RangeInt(-3, 10, 0), 0);
  EXPECT_EQ(RangeInt(11, 10, 0), 10);
  EXPECT_EQ(RangeInt(-3, 0, 10), 0);
  EXPECT_EQ(RangeInt(30, 0, 10), 10);
  // The clamp of an index into an empty list (0 .. -1): 0 from above, -1 from below.
  const struct {
    Integer X, Result;
  } EmptyRange[] = {{5, 0}, {0, 0}, {-1, -1}, {-5, -1}, {MinInt, -1}, {2147483647, 0}};
  for (const auto& C : EmptyRange) EXPECT_EQ(RangeInt(C.X, 0, -1), C.Result) << C.X;
  EXPECT_TRUE(TestRangeExt(1, 1, 2));
  // The bounds are inclusive but exact: the nearest Extended below 1 is already outside.
  EXPECT_FALSE(TestRangeExt(std::nextafter(1.0L, 0.0L), 1, 2));
  EXPECT_EQ(RangeExt(-3, 10, 0), 0);
  EXPECT_EQ(RangeExt(30, 0, 10), 10);
  EXPECT_EQ(RangeExt(5, 0, 10), 5);
  // A NaN raises in comparisons instead of quietly counting as false.
  EXPECT_THROW(TestRangeExt(std::numeric_limits<Extended>::quiet_NaN(), 0, 1), vcl::EInvalidOp);
  EXPECT_THROW(MaximumExt(1, std::numeric_limits<Extended>::quiet_NaN()), vcl::EInvalidOp);

  EXPECT_TRUE(LessInt(1, 2) && LessOrEqualInt(2, 2) && GreaterInt(3, 2) && GreaterOrEqualInt(2, 2));
  EXPECT_FALSE(LessInt(2, 2) || GreaterInt(2, 2));
  EXPECT_TRUE(LessExt(1, 2) && LessOrEqualExt(2, 2) && GreaterExt(3, 2) && GreaterOrEqualExt(2, 2));
  EXPECT_FALSE(LessExt(1, std::nextafter(1.0L, 0.0L)));  // exact, no tolerance
  EXPECT_THROW(LessExt(std::numeric_limits<Extended>::quiet_NaN(), 1), vcl::EInvalidOp);
}

TEST(ScalarMath, Swaps) {
  bool B1 = true, B2 = false;
  SwapBoolean(B1, B2);
  EXPECT_TRUE(!B1 && B2);
  vcl::Byte Y1 = 1, Y2 = 2;
  SwapByte(Y1, Y2);
  // Folding both values into one number checks them together: 2 and 1 give 21, while an unswapped
  // pair would give 12.
  EXPECT_EQ(Y1 * 10 + Y2, 21);
  Integer I1 = 1, I2 = 2;
  SwapInt(I1, I2);
  EXPECT_EQ(I1 * 10 + I2, 21);
  Extended E1 = 1.5L, E2 = -0.0L;
  SwapExt(E1, E2);
  EXPECT_TRUE(SameBits(E1, -0.0L) && E2 == 1.5L);
  char A[] = "abcdef", C[] = "uvwxyz";
  // Only the first three bytes change places; "def" and "xyz" stay where they were.
  SwapBuffer(A, C, 3);
  EXPECT_STREQ(A, "uvwdef");
  EXPECT_STREQ(C, "abcxyz");
  SwapBuffer(A, C, 0);
  EXPECT_STREQ(A, "uvwdef");
  // A negative length is refused before a byte moves, which the check after it confirms.
  EXPECT_THROW(SwapBuffer(A, C, -1), vcl::ERangeError);
  EXPECT_STREQ(A, "uvwdef");
}

TEST(TextHelpers, PaddingAndNames) {
  EXPECT_EQ(LPad("7", 3), "  7");
  // Padding only lengthens: text already longer than the width comes back whole.
  EXPECT_EQ(LPad("1234", 3), "1234");
  EXPECT_EQ(RPad("ab", 4), "ab  ");
  EXPECT_EQ(RPad("abcde", 4), "abcde");
  EXPECT_EQ(CharStr('-', 0), "");
  EXPECT_EQ(CharStr('=', 3), "===");
  EXPECT_EQ(SubstituteChar("a b c", ' ', '_'), "a_b_c");
  EXPECT_EQ(SubstituteChar("", ' ', '_'), "");

  // The name returned is the first free one, counting from 000; no list at all counts as an empty
  // one.
  EXPECT_EQ(FindNoname(nullptr), "BezJm000");
  vcl::TStringList List;
  List.Add("BezJm000");
  List.Add("BezJm002");
  EXPECT_EQ(FindNoname(&List), "BezJm001");
  List.Add("bezjm001");  // the list's exact lookup: another name
  EXPECT_EQ(FindNoname(&List), "BezJm001");
  vcl::TStringList Full;
  // With 000 to 999 all taken there is no name left, and the result is the empty string.
  for (int I = 0; I < 1000; ++I) {
    char Name[16];
    std::snprintf(Name, sizeof Name, "BezJm%03d", I);
    Full.Add(Name);
  }
  EXPECT_EQ(FindNoname(&Full), "");
  // The list keeps the order of adding, so index 999 is "BezJm999". Freeing it shows that the last
  // number is tried too.
  Full.Delete(999);
  EXPECT_EQ(FindNoname(&Full), "BezJm999");
}

}  // namespace
