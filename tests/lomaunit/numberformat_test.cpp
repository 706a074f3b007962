#include "lomaunit/numerics/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace loma;
using vcl::AnsiString;

namespace {

Extended FromImage(std::uint64_t AMantissa, std::uint16_t ASignExponent) {
  unsigned char Image[10];
  std::memcpy(Image, &AMantissa, 8);
  std::memcpy(Image + 8, &ASignExponent, 2);
  return vcl::ImageToExtended(Image);
}

// glibc's correctly rounded conversions (ties to even), reshaped into F and S. A negative zero has no
// sign in F and S (it is not below zero).
std::string GlibcF(Extended AValue, int AWidth, int ADecimals) {
  static thread_local std::vector<char> Buf(32768);  // the longest F here: 4933 digits and 16450 decimals
  const int Len = std::snprintf(Buf.data(), Buf.size(), "%*.*Lf", AWidth, ADecimals, AValue);
  std::string R(Buf.data(), static_cast<std::size_t>(Len));
  if (AValue == 0 && std::signbit(AValue)) {
    R.erase(R.find('-'), 1);
    if (static_cast<int>(R.size()) < AWidth) R.insert(0, 1, ' ');
  }
  return R;
}

std::string GlibcS(Extended AValue) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.14Le", AValue);
  std::string Text = Buf;
  const std::size_t E = Text.find('e');
  std::string Mantissa = Text.substr(0, E);
  const int Exponent = std::atoi(Text.c_str() + E + 1);
  std::string R = AValue < 0 ? "-" : " ";
  if (Mantissa[0] == '-') Mantissa.erase(0, 1);
  char Exp[16];
  std::snprintf(Exp, sizeof Exp, "E%c%04d", Exponent < 0 ? '-' : '+', Exponent < 0 ? -Exponent : Exponent);
  return R + Mantissa + Exp;
}

// ----- FormatFloat -----

TEST(FormatFloat, ExamplesWithTheDefaultAttribute) {
  const TFloatFormatAttr Attr;
  const struct {
    Extended Value;
    const char* Text;
  } Cases[] = {
      {123.456L, "    123.456"},
      {1234567890.0L, "  1.235E+09"},  // the fixed text "1234567890.000" is 14 characters
      {10000000.0L, "  1.000E+07"},
      {9999999.999L, "9999999.999"},    // exactly Places long: fixed
      {-999999.999L, "-999999.999"},    // the same with a sign
      {-9999999.999L, " -1.000E+07"},   // one character more: exponent form, rounded up into E+07
      {99999999.9996L, "  1.000E+08"},  // the mantissa rounds to 10: carried into the exponent
      {0.0004L, "      0.000"},
      {-0.0004L, "     -0.000"},  // below zero, so signed, although rounded to zero
      {1e300L, " 1.000E+300"},    // a three-digit exponent takes a decimal
      {-1e-300L, "     -0.000"},
      {std::numeric_limits<Extended>::max(), " 1.19E+4932"},  // four exponent digits leave two decimals
  };
  for (const auto& C : Cases) EXPECT_EQ(FormatFloat(C.Value, &Attr, false), C.Text) << static_cast<double>(C.Value);
}

TEST(FormatFloat, ExponentFormWithAttributes) {
  TFloatFormatAttr Attr;
  Attr.ExpAlways = true;
  EXPECT_EQ(FormatFloat(0, &Attr, false), "  0.000E+00");
  EXPECT_EQ(FormatFloat(0.000099996L, &Attr, false), "  1.000E-04");  // 9.9996 rounds to 10.000
  EXPECT_EQ(FormatFloat(0.000099996L, &Attr, true), "1.000E-04");
  EXPECT_EQ(FormatFloat(-0.000099996L, &Attr, false), " -1.000E-04");
  EXPECT_EQ(FormatFloat(9.99996e-10L, &Attr, false), "  1.000E-09");  // -10 becomes -9
  EXPECT_EQ(FormatFloat(0.99996L, &Attr, false), "  1.000E+00");      // -1 becomes 0, written with "+"
  EXPECT_EQ(FormatFloat(9.9996e99L, &Attr, false), " 1.000E+100");    // carried into a longer exponent
  Attr.ExpSigned = false;
  EXPECT_EQ(FormatFloat(1e5L, &Attr, false), "   1.000E05");
  EXPECT_EQ(FormatFloat(1e-5L, &Attr, false), "  1.000E-05");
  Attr.ExpSigned = true;
  Attr.ExpPlaces = 4;
  Attr.SetPlaces(6);  // Avail 6 - 6 - 3 < 0: no decimals
  EXPECT_EQ(FormatFloat(4.4e7L, &Attr, false), " 4E+0007");
  EXPECT_EQ(FormatFloat(9.6e7L, &Attr, false), " 1E+0008");  // no decimals: 9.6 rounds to 10, carried
  Attr.SetPlaces(11);
  Attr.ExpPlaces = 0;
  EXPECT_EQ(FormatFloat(1e5L, &Attr, false), "   1.000E+5");
}

TEST(FormatFloat, AbsMinBlankAndNonNumbers) {
  TFloatFormatAttr Attr;
  Attr.AbsMin = 0.001L;
  EXPECT_EQ(FormatFloat(0.0004L, &Attr, false), "      0.000");
  EXPECT_EQ(FormatFloat(-0.0004L, &Attr, false), "      0.000");
  EXPECT_EQ(FormatFloat(0.001L, &Attr, false), "      0.001");
  EXPECT_EQ(FormatFloat(GetBlankExtended(), &Attr, false), "");
  EXPECT_EQ(FormatFloat(std::numeric_limits<Extended>::infinity(), &Attr, false), "        INF");
  EXPECT_EQ(FormatFloat(-std::numeric_limits<Extended>::infinity(), &Attr, true), "-INF");
  EXPECT_EQ(FormatFloat(std::numeric_limits<Extended>::quiet_NaN(), &Attr, true), "NAN");
  EXPECT_EQ(FormatFloat(FromImage(0x0000000000000001ull, 0x0001), &Attr, true), "NAN");  // an unnormal
  // The byte form has no blank test.
  EXPECT_EQ(FormatFloat(GetBlankExtended(), 5, 2, false), "  NAN");
}

TEST(FormatFloat, NegativeAndHugeDecPlacesTerminate) {
  TFloatFormatAttr Attr;
  Attr.DecPlaces = -3;                                         // taken as 0
  EXPECT_EQ(FormatFloat(12.5L, &Attr, false), "         12");  // ties to even
  EXPECT_EQ(FormatFloat(1e20L, &Attr, false), "      1E+20");
  Attr.DecPlaces = 2000000000;  // no fixed text is built; the exponent form takes what fits
  EXPECT_EQ(FormatFloat(1.5L, &Attr, false), " 1.5000E+00");
  Attr.SetPlaces(300);
  Attr.DecPlaces = 296;
  const AnsiString Long = FormatFloat(0.1L, &Attr, false);
  EXPECT_EQ(Long.size(), 300u);
  EXPECT_EQ(Long.substr(0, 26), "  0.1000000000000000000013");
}

// The steps of the attribute form written out over glibc's F and S: the fixed text when it is exactly
// Places long, else the exponent form with its carry; without decimals the mantissa is one digit.
std::string StepsOfFormatFloat(Extended AValue, const TFloatFormatAttr& AAttr, bool ATrim) {
  const auto Trimmed = [ATrim](const std::string& AText) { return ATrim ? detail::TrimText(AText) : AText; };
  if (AAttr.AbsMin > std::fabs(AValue)) AValue = 0;
  const int Dec0 = std::max(AAttr.DecPlaces, 0);
  if (!AAttr.ExpAlways) {
    const std::string T = GlibcF(AValue, AAttr.GetPlaces(), Dec0);
    if (static_cast<int>(T.size()) == AAttr.GetPlaces()) return Trimmed(T);
  }
  const std::string S = GlibcS(AValue);
  Extended M = std::strtold(S.substr(0, 17).c_str(), nullptr);
  int E = std::atoi(S.c_str() + 18);
  const std::string Sign = M < 0 ? "-" : " ";
  M = std::fabs(M);
  std::string ExpText, Mantissa;
  for (int Pass = 0; Pass < 2; ++Pass) {
    char Digits[16];
    std::snprintf(Digits, sizeof Digits, "%0*d", AAttr.ExpPlaces, E < 0 ? -E : E);
    ExpText = std::string("E") + (E < 0 ? "-" : AAttr.ExpSigned ? "+" : "") + Digits;
    const int Avail = std::max(AAttr.GetPlaces() - static_cast<int>(ExpText.size()) - 3, 0);
    const int Dec = std::min(Dec0, Avail);
    const int Width = Dec > 0 ? Dec + 2 : 1;
    Mantissa = GlibcF(M, Width, Dec);
    if (static_cast<int>(Mantissa.size()) <= Width) break;
    M = M / 10;
    E = E + 1;
  }
  std::string R = Sign + Mantissa + ExpText;
  if (static_cast<int>(R.size()) < AAttr.GetPlaces()) R.insert(0, AAttr.GetPlaces() - R.size(), ' ');
  return Trimmed(R);
}

TEST(FormatFloat, MatchesTheStepsOverRandomAttributes) {
  std::mt19937_64 Gen(4242);
  std::vector<Extended> Values = {0, -0.0L, 0.5L, 2.5L, 9.9995L, 99999.9995L, 9.5L, 0.00095L, 1e-300L, 7e4931L};
  for (int I = 0; I < 3000; ++I) {
    const Extended Mantissa = static_cast<Extended>(Gen() % 100000000) / 10000000;
    Extended V = Mantissa * std::pow(10.0L, static_cast<Extended>(static_cast<int>(Gen() % 40) - 14));
    if (Gen() % 4 == 0) V = std::nextafter(V, 0.0L);
    Values.push_back(Gen() % 2 ? -V : V);
  }
  int Cases = 0;
  for (Extended V : Values) {
    TFloatFormatAttr Attr;
    Attr.SetPlaces(static_cast<vcl::Integer>(Gen() % 28));
    Attr.DecPlaces = static_cast<vcl::Integer>(Gen() % 22) - 2;
    Attr.ExpPlaces = static_cast<vcl::Integer>(Gen() % 6);
    Attr.ExpSigned = Gen() % 2;
    Attr.ExpAlways = Gen() % 5 == 0;
    Attr.AbsMin = Gen() % 6 == 0 ? 1e-3L : 0;
    const bool Trim = Gen() % 2;
    ASSERT_EQ(FormatFloat(V, &Attr, Trim), StepsOfFormatFloat(V, Attr, Trim))
        << GlibcS(V) << " Places " << Attr.GetPlaces() << " DecPlaces " << Attr.DecPlaces << " ExpPlaces "
        << Attr.ExpPlaces << " ExpSigned " << Attr.ExpSigned << " ExpAlways " << Attr.ExpAlways;
    ++Cases;
  }
  EXPECT_EQ(Cases, static_cast<int>(Values.size()));
  // Whole numbers at the width: 10^k and its neighbours against widths around k digits.
  for (int K = 0; K <= 40; ++K) {
    const Extended P = std::pow(10.0L, static_cast<Extended>(K));
    for (Extended V : {std::nextafter(P, 0.0L), P, std::nextafter(P, 1e50L), P - 0.5L, -P})
      for (int Places = std::max(K - 2, 0); Places <= K + 6; ++Places)
        for (int Dec : {0, 1, 3}) {
          TFloatFormatAttr Attr;
          Attr.SetPlaces(Places);
          Attr.DecPlaces = Dec;
          ASSERT_EQ(FormatFloat(V, &Attr, false), StepsOfFormatFloat(V, Attr, false))
              << GlibcS(V) << " Places " << Places << " DecPlaces " << Dec;
        }
  }
}

TEST(FormatFloat, ByteFormAndTrimming) {
  EXPECT_EQ(FormatFloat(3.14159L, 8, 2, false), "    3.14");
  EXPECT_EQ(FormatFloat(3.14159L, 8, 2, true), "3.14");
  EXPECT_EQ(FormatFloat(-2.5L, 0, 0, false), "-2");
  EXPECT_EQ(FormatFloat(1e30L, 3, 0, false), GlibcF(1e30L, 0, 0));  // never cut
  EXPECT_EQ(detail::TrimText("\t  x y \r\n"), "x y");
}

// ----- the texts F and S -----

TEST(FloatTexts, ScientificTextLayout) {
  const struct {
    Extended Value;
    const char* Text;
  } Cases[] = {
      {0, " 0.00000000000000E+0000"},
      {-0.0L, " 0.00000000000000E+0000"},
      {1, " 1.00000000000000E+0000"},
      {-123.456L, "-1.23456000000000E+0002"},
      {9.999999999999996e5L, " 1.00000000000000E+0006"},  // rounded up to 10, carried
      {std::numeric_limits<Extended>::max(), " 1.18973149535723E+4932"},
      {std::numeric_limits<Extended>::min(), " 3.36210314311209E-4932"},
      {std::numeric_limits<Extended>::denorm_min(), " 3.64519953188247E-4951"},
      {FromImage(0x7FFFFFFFFFFFFFFFull, 0), " 3.36210314311209E-4932"},  // the largest denormal
      {FromImage(0x8000000000000000ull, 0), " 3.36210314311209E-4932"},  // a pseudo-denormal: 2^-16382
  };
  for (const auto& C : Cases) EXPECT_EQ(detail::ScientificText(C.Value), C.Text);
}

TEST(FloatTexts, NearPowersOfTenAndExtremes) {
  // The neighbours of powers of ten over the whole range, and the extremes, in both texts.
  std::vector<Extended> Values = {std::numeric_limits<Extended>::max(),
                                  std::numeric_limits<Extended>::min(),
                                  std::numeric_limits<Extended>::denorm_min(),
                                  FromImage(0x7FFFFFFFFFFFFFFFull, 0),
                                  0.5L,
                                  1.5L,
                                  2.5L,
                                  0.125L,
                                  0.0625L};
  for (int K = -4950; K <= 4932; K += 7) {
    const Extended P = std::pow(10.0L, static_cast<Extended>(K));
    Values.push_back(P);
    Values.push_back(std::nextafter(P, 0.0L));
    Values.push_back(std::nextafter(P, std::numeric_limits<Extended>::infinity()));
  }
  for (Extended V : Values) {
    ASSERT_EQ(detail::ScientificText(V), GlibcS(V)) << GlibcS(V);
    ASSERT_EQ(detail::ScientificText(-V), GlibcS(-V));
  }
  // F with every digit, for the extremes and some powers of ten.
  for (Extended V : {std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::denorm_min(),
                     std::numeric_limits<Extended>::min(), 1e4000L, 1e-4000L, 0.5L, 2.5L, 1e-3L}) {
    for (int D : {0, 1, 3, 17, 255}) ASSERT_EQ(detail::FixedText(V, 12, D), GlibcF(V, 12, D));
  }
  EXPECT_EQ(detail::FixedText(std::numeric_limits<Extended>::denorm_min(), 0, 16450),
            GlibcF(std::numeric_limits<Extended>::denorm_min(), 0, 16450).substr(0, 16452));
}

// A million random finite 80-bit patterns through S (every exponent, denormals included), and a million
// through F with magnitudes from 2^-140 to 2^140, widths 0 to 29 and 0 to 40 decimals, each against
// glibc. Four threads share the work, each with its own patterns.
TEST(FloatTexts, MillionRandomPatternsAgainstGlibc) {
  constexpr int Threads = 4;
  constexpr int PerThread = 1000000 / Threads;
  struct TResult {
    int SFailures = 0, FFailures = 0;
    std::string First;
  };
  std::vector<TResult> Results(Threads);
  std::vector<std::thread> Workers;
  for (int T = 0; T < Threads; ++T)
    Workers.emplace_back([T, &Results] {
      TResult& R = Results[static_cast<std::size_t>(T)];
      std::mt19937_64 Gen(20261224 + T);
      for (int I = 0; I < PerThread; ++I) {
        std::uint64_t Mant = Gen();
        std::uint16_t SignExp = static_cast<std::uint16_t>(Gen());
        if ((SignExp & 0x7FFF) == 0x7FFF) SignExp &= 0xFFFE;  // no infinities or NaNs
        if (SignExp & 0x7FFF)
          Mant |= 1ull << 63;  // normal
        else
          Mant &= ~(1ull << 63);  // denormal (glibc reads no pseudo-denormals)
        const Extended S = FromImage(Mant, SignExp);
        if (detail::ScientificText(S) != GlibcS(S) && R.SFailures++ == 0)
          R.First += "S: " + detail::ScientificText(S) + " glibc " + GlibcS(S) + "\n";

        const int Exp = 16383 - 140 + static_cast<int>(Gen() % 281);
        const Extended F = FromImage(Mant | (1ull << 63), static_cast<std::uint16_t>((SignExp & 0x8000) | Exp));
        const int Decimals = static_cast<int>(Gen() % 41);
        const int Width = static_cast<int>(Gen() % 30);
        if (detail::FixedText(F, Width, Decimals) != GlibcF(F, Width, Decimals) && R.FFailures++ == 0)
          R.First += "F: " + detail::FixedText(F, Width, Decimals) + " glibc " + GlibcF(F, Width, Decimals) + "\n";
      }
    });
  for (std::thread& W : Workers) W.join();
  for (const TResult& R : Results) {
    EXPECT_EQ(R.SFailures, 0) << R.First;
    EXPECT_EQ(R.FFailures, 0) << R.First;
  }
}

// ----- FormatInt, blanks, IntToBin -----

TEST(FormatInt, AttributeForm) {
  TIntFormatAttr Plain;
  TIntFormatAttr Fixed;
  Fixed.FixedLength = true;  // Places 5
  const struct {
    vcl::Integer Value;
    const TIntFormatAttr* Attr;
    vcl::Integer Radix;
    const char* Text;
  } Cases[] = {
      {255, &Plain, 16, "FF"},
      {42, &Fixed, 10, "00042"},
      {0, &Fixed, 10, "00000"},
      {-42, &Fixed, 10, "-42"},
      {0, &Plain, 10, "0"},
      {-2147483647, &Plain, 10, "-2147483647"},
      {2147483647, &Plain, 2, "1111111111111111111111111111111"},
      {123456, &Fixed, 10, "123456"},  // longer than Places: kept
      {35, &Plain, 36, "Z"},
      {-71, &Plain, 36, "-1Z"},
      {39, &Plain, 40, "0"},                            // a remainder above 35 is written "0"
      {7, &Plain, 1, "7"},                              // radix 1 taken as 10
      {7, &Plain, -3, "1"},                             // a negative radix gives one digit: 7 mod -3 = 1, 7 div -3 < 0
      {0, &Plain, 0, "0"},                              // a zero value does not divide
      {vcl::Integer(-2147483647 - 1), &Plain, 10, ""},  // the blank integer
  };
  for (const auto& C : Cases) EXPECT_EQ(FormatInt(C.Value, C.Attr, C.Radix), C.Text) << C.Value << " " << C.Radix;
  EXPECT_THROW(FormatInt(5, &Plain, 0), vcl::EDivByZero);
}

TEST(FormatInt, ByteForm) {
  EXPECT_EQ(FormatInt(-2147483647 - 1, 0), "-2147483648");
  EXPECT_EQ(FormatInt(42, 5), "   42");
  EXPECT_EQ(FormatInt(-42, 2), "-42");
}

TEST(Blanks, RecognisedByTheirBytesOnly) {
  vcl::Integer I = 0;
  BlankInteger(I);
  EXPECT_EQ(I, GetBlankInteger());
  EXPECT_TRUE(IsBlankInteger(-2147483647 - 1));
  EXPECT_FALSE(IsBlankInteger(-2147483647));
  Extended E = 1;
  BlankExtended(E);
  EXPECT_TRUE(IsBlankExtended(E));
  EXPECT_TRUE(IsBlankExtended(GetBlankExtended()));
  unsigned char Image[10];
  vcl::ExtendedToImage(GetBlankExtended(), Image);
  for (unsigned char B : Image) EXPECT_EQ(B, 0xFF);
  for (Extended V :
       {0.0L, -0.0L, 1.0L, std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
        std::numeric_limits<Extended>::quiet_NaN(), -std::numeric_limits<Extended>::quiet_NaN(),
        FromImage(0xFFFFFFFFFFFFFFFEull, 0xFFFF), FromImage(0xFFFFFFFFFFFFFFFFull, 0x7FFF)})
    EXPECT_FALSE(IsBlankExtended(V));
}

TEST(IntToBin, Digits) {
  const struct {
    vcl::Integer Value, Digits;
    const char* Text;
  } Cases[] = {
      {5, 8, "00000101"},
      {5, 1, "101"},
      {5, 40, "00000000000000000000000000000101"},
      {-1, 1, "11111111111111111111111111111111"},
      {0, 0, "0"},  // at least one digit stays
      {0, -5, "0"},
      {vcl::Integer(-2147483647 - 1), 4, "10000000000000000000000000000000"},
  };
  for (const auto& C : Cases) EXPECT_EQ(IntToBin(C.Value, C.Digits), C.Text);
}

}  // namespace
