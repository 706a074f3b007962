/*
 * Tests conversion between code page 1250, UTF-8 and QString in both directions. Single bytes are
 * compared with the system's iconv, which knows nothing of the code under test, and then converted
 * back. Further tests cover bytes without a character, Czech text, and input that the code page
 * cannot hold, which is replaced or, in strict mode, refused.
 */
#include "platform/rtl/CodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <QString>

#include "platform/qt/QtText.h"
#include "platform/rtl/SysUtils.h"

using namespace vcl;
using namespace vcl::literals;

namespace {

// glibc's own CP1250 converter, as an independent reference for the defined bytes.
std::string IconvToUtf8(unsigned char AByte) {
  iconv_t Cd = iconv_open("UTF-8", "CP1250");
  char In = static_cast<char>(AByte);
  char Out[8];
  char* InP = &In;
  char* OutP = Out;
  std::size_t InLeft = 1, OutLeft = sizeof Out;
  const std::size_t R = iconv(Cd, &InP, &InLeft, &OutP, &OutLeft);
  iconv_close(Cd);
  // On success iconv has moved OutP just past the last byte written, so the range from Out to OutP
  // is the result. A failed conversion gives an empty string.
  return R == static_cast<std::size_t>(-1) ? std::string() : std::string(Out, OutP);
}

TEST(CodePage1250, EveryDefinedByteMatchesTheSystemConverterAndRoundTrips) {
  for (int B = 0; B < 256; ++B) {
    const std::string Byte(1, static_cast<char>(B));
    const std::string Utf8 = Cp1250ToUtf8(Byte);
    // Bytes without a definition have no reference to match but must still survive the round trip
    // below.
    if (!IsUndefinedCp1250(static_cast<unsigned char>(B))) {
      EXPECT_EQ(Utf8, IconvToUtf8(static_cast<unsigned char>(B))) << B;
    }
    EXPECT_EQ(Utf8ToCp1250(Utf8, TConversion::Strict), Byte) << B;
    EXPECT_EQ(FromQString(ToQString(Byte), TConversion::Strict), Byte) << B;
  }
}

TEST(CodePage1250, UndefinedBytesMapToTheC1ControlsOfTheSameNumber) {
  for (unsigned char B : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    EXPECT_TRUE(IsUndefinedCp1250(B));
    EXPECT_EQ(Cp1250ToUnicode(B), char32_t{B});
  }
  EXPECT_FALSE(IsUndefinedCp1250(0x80));
}

TEST(CodePage1250, CzechTextConvertsBothWays) {
  const std::string Utf8 = "Chybná hodnota – Čtení ěščřžýáíé ĚŠČŘŽÝÁÍÉ ů Ů";
  const AnsiString Bytes = Utf8ToCp1250(Utf8);
  EXPECT_EQ(Bytes.substr(0, 7), std::string("Chybn\xE1 ", 7));
  // One byte per character, and one UTF-16 unit each in this text, so both lengths agree.
  EXPECT_EQ(static_cast<qsizetype>(Bytes.size()), QString::fromUtf8(Utf8.c_str()).size());
  EXPECT_EQ(Cp1250ToUtf8(Bytes), Utf8);
  EXPECT_EQ(ToQString(Bytes), QString::fromUtf8(Utf8.c_str()));
  EXPECT_EQ("Interní chyba: "_cp, std::string("Intern\xED chyba: "));
}

TEST(CodePage1250, CharactersOutsideTheCodePage) {
  struct TCase {
    const char* Utf8;
    const char* Replaced;
  } Cases[] = {
      {"a\xE2\x82\xACz", "a\x80z"},  // euro sign is in the code page
      {"\xE4\xB8\xAD", "?"},         // CJK character
      {"\xF0\x9F\x98\x80x", "?x"},   // outside the basic plane
      {"\xC3", "?"},                 // truncated sequence
      {"\xC0\xAF", "??"},            // overlong encoding
      {"\xED\xA0\x80", "???"},       // encoded surrogate
  };
  for (const auto& C : Cases) {
    // Malformed input costs one question mark per byte, so the three-byte surrogate gives three,
    // while a valid four-byte character gives one.
    EXPECT_EQ(Utf8ToCp1250(C.Utf8), C.Replaced) << C.Utf8;
    // The euro row has no question mark and is therefore not expected to raise.
    if (std::string(C.Replaced).find('?') != std::string::npos) {
      EXPECT_THROW(Utf8ToCp1250(C.Utf8, TConversion::Strict), EConvertError) << C.Utf8;
    }
  }
  // The character is a surrogate pair in the QString, yet it becomes a single question mark.
  EXPECT_EQ(FromQString(QString::fromUtf8("x\xF0\x9F\x98\x80")), "x?");
  EXPECT_THROW(FromQString(QString::fromUtf8("\xE4\xB8\xAD"), TConversion::Strict), EConvertError);
}

}  // namespace
