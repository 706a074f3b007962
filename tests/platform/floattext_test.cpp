/*
 * Checks that floating-point values turned into text read back as the same value, bit for bit, in
 * extended, double and float precision. Extended values are assembled from raw bits, so patterns
 * that arithmetic would not produce are covered too. Fixed cases pin the exact spelling, random
 * images test the round trip, and the last test lists texts the parser must refuse.
 */
#include "platform/rtl/FloatText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

using namespace vcl;

namespace {

// An Extended from its sign-and-exponent word and its 64-bit significand.
Extended Make(unsigned AExponent, std::uint64_t ASignificand) {
  unsigned char Image[ExtendedImageSize];
  // The x87 layout stores the significand low byte first, then the sign-and-exponent word; copying
  // the integer as it lies in memory relies on a little-endian host. Exponent 0x3FFF with
  // significand 0x8000000000000000 gives 1.0.
  std::memcpy(Image, &ASignificand, 8);
  Image[8] = static_cast<unsigned char>(AExponent & 0xFF);
  Image[9] = static_cast<unsigned char>(AExponent >> 8);
  return ImageToExtended(Image);
}

TEST(FloatText, ExtendedValuesReadBackBitForBit) {
  using L = std::numeric_limits<Extended>;
  struct TCase {
    Extended Value;
    const char* Text;
  };
  // Patterns without a decimal spelling of their own are written as $ and 20 hex digits, the
  // sign-and-exponent word first: 0x3FFF and 0x4000000000000000 become $3FFF4000000000000000.
  const TCase Cases[] = {
      {0.0L, "0.0"},
      {-0.0L, "-0.0"},
      {1.0L, "1.0"},
      {-2.5L, "-2.5"},
      {0.1L, "0.1"},
      {1e20L, "1E20"},
      {L::max(), "1.189731495357231765E4932"},
      {-L::max(), "-1.189731495357231765E4932"},
      {L::min(), "3.3621031431120935063E-4932"},
      {L::denorm_min(), "4E-4951"},
      {Make(0x0000, 0x7FFFFFFFFFFFFFFF), "3.362103143112093506E-4932"},  // largest denormal
      {L::infinity(), "INF"},
      {-L::infinity(), "-INF"},
      {L::quiet_NaN(), "NAN"},
      {Make(0xFFFF, 0xC000000000000000), "-NAN"},                   // the x87 indefinite
      {Make(0xFFFF, 0xFFFFFFFFFFFFFFFF), "$FFFFFFFFFFFFFFFFFFFF"},  // the blank value
      {L::signaling_NaN(), "$7FFFA000000000000000"},
      {Make(0x0000, 0x8000000000000001), "$00008000000000000001"},  // a pseudo-denormal
      {Make(0x3FFF, 0x4000000000000000), "$3FFF4000000000000000"},  // an unnormal
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    EXPECT_EQ(FloatToText(Case.Value), Case.Text);
    Extended Back = 1;
    ASSERT_TRUE(TextToFloat(Case.Text, Back));
    // Comparing with == would not do: a NaN differs from itself, and 0.0 equals -0.0.
    EXPECT_TRUE(SameExtended(Back, Case.Value));
  }
}

TEST(FloatText, RandomImagesSurviveTheRoundTrip) {
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 Random(20240501);
  for (int I = 0; I < 20000; ++I) {
    const std::uint64_t Bits = Random();
    // Exponents of every kind: zero, small, ordinary, huge and all ones.
    const unsigned Exponents[] = {0x0000, 0x0001, 0x3FFF, 0x7FFE, 0x7FFF};
    // Every third round takes a listed exponent; as 3 and 5 share no factor, rounds 0, 3, 6, 9 and
    // 12 pick entries 0, 3, 1, 4 and 2, so all five occur.
    const unsigned Exponent =
        (I % 3 == 0 ? Exponents[I % 5] : static_cast<unsigned>(Random() & 0x7FFF)) | (Random() & 1 ? 0x8000u : 0u);
    const Extended Value = Make(Exponent, Bits);
    const AnsiString Text = FloatToText(Value);
    Extended Back = 0;
    ASSERT_TRUE(TextToFloat(Text, Back)) << Text;
    ASSERT_TRUE(SameExtended(Back, Value)) << Text;

    double D;
    std::memcpy(&D, &Bits, sizeof(D));
    double DBack = 0;
    ASSERT_TRUE(TextToFloat(FloatToText(D), DBack));
    // The bytes are compared because random bits include NaNs, whose payload must survive as well.
    ASSERT_EQ(std::memcmp(&D, &DBack, sizeof(D)), 0) << FloatToText(D);
    float F;
    std::memcpy(&F, &Bits, sizeof(F));
    float FBack = 0;
    ASSERT_TRUE(TextToFloat(FloatToText(F), FBack));
    ASSERT_EQ(std::memcmp(&F, &FBack, sizeof(F)), 0) << FloatToText(F);
  }
}

TEST(FloatText, ShortestTextForEachPrecision) {
  EXPECT_EQ(FloatToText(0.1), "0.1");
  EXPECT_EQ(FloatToText(0.1f), "0.1");
  // The double nearest 0.1 is another value in extended precision, so it needs more digits there
  // to read back.
  EXPECT_EQ(FloatToText(static_cast<Extended>(0.1)), "0.10000000000000000555");
  EXPECT_EQ(FloatToText(std::numeric_limits<double>::max()), "1.7976931348623157E308");
  EXPECT_EQ(FloatToText(-std::numeric_limits<double>::quiet_NaN()), "-NAN");
}

TEST(FloatText, RefusesWhatIsNotAFloatingValue) {
  Extended Value = 7;
  for (const char* Text : {"", "-", "1e", ".5", "1.e", "1..", "0x10", "1.5.3", "1,5", "infinity", "nan(1)", "$123",
                           "$FFFFFFFFFFFFFFFFFFFG", "1e99999", "-1e99999", " 1", "1 "})
    EXPECT_FALSE(TextToFloat(Text, Value)) << Text;
  // A refused text leaves the variable untouched.
  EXPECT_EQ(Value, 7);
  double D = 0;
  // The limit is that of the target type: 1e400 exceeds the largest double, about 1.8E308, but
  // fits an Extended.
  EXPECT_FALSE(TextToFloat("1e400", D));
  EXPECT_TRUE(TextToFloat("1e400", Value));
  EXPECT_TRUE(TextToFloat("1e-99999", Value));  // below the smallest denormal: zero
  EXPECT_TRUE(SameExtended(Value, 0.0L));
  EXPECT_TRUE(TextToFloat("+2.5e+1", Value));
  EXPECT_EQ(Value, 25);
  EXPECT_TRUE(TextToFloat("inf", Value));
  EXPECT_EQ(Value, std::numeric_limits<Extended>::infinity());
}

}  // namespace
