/*
 * Converts text between code page 1250 bytes and UTF-8 or UTF-16, one character at a time, with a
 * Unicode code point as the middle step. Bytes from 80 hex up go through kHigh in one direction;
 * the other uses its inverse kReverse or, for higher code points, a scan of kHigh. On the way into
 * the code page, input that cannot be decoded or represented ends as '?' or as an EConvertError,
 * as the TConversion argument chooses. The tables are constant, so the functions share no changing
 * state.
 */
#include "platform/rtl/CodePage.h"

#include <array>

#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace {

// Code points of the bytes 80..FF hex.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Reverse table for the code points U+0080..U+02FF (0 = not in the code page) plus the few above.
struct TReverse {
  // Zero can mean "absent" because the bytes stored here start at 80 hex. For example, kHigh[0x23]
  // is 0x0141, so Low[0x141] becomes 0xA3.
  std::array<unsigned char, 0x300> Low{};
  constexpr TReverse() {
    for (unsigned i = 0; i < kHigh.size(); ++i)
      if (kHigh[i] < 0x300) Low[kHigh[i]] = static_cast<unsigned char>(0x80 + i);
  }
};
constexpr TReverse kReverse;

[[noreturn]] void ConversionError(const char* AWhat) {
  throw EConvertError(AnsiString("Text cannot be converted to code page 1250: ") + AWhat);
}

void AppendCp1250(AnsiString& AOut, char32_t C, TConversion AMode) {
  unsigned char B;
  if (UnicodeToCp1250(C, B)) {
    AOut += static_cast<char>(B);
  } else if (AMode == TConversion::Strict) {
    ConversionError("character outside the code page");
  } else {
    AOut += '?';
  }
}

// Decodes one UTF-8 sequence at AText[I]; returns false for a malformed one (I then skips one byte).
bool DecodeUtf8(std::string_view AText, std::size_t& I, char32_t& C) {
  // Made unsigned because a plain char may be signed: a byte such as E2 hex would then be negative
  // and pass the ASCII test below.
  const auto B0 = static_cast<unsigned char>(AText[I]);
  int Extra;
  char32_t Min;
  if (B0 < 0x80) {
    C = B0;
    ++I;
    return true;
  } else if ((B0 & 0xE0) == 0xC0) {
    Extra = 1, C = B0 & 0x1F, Min = 0x80;
  } else if ((B0 & 0xF0) == 0xE0) {
    Extra = 2, C = B0 & 0x0F, Min = 0x800;
  } else if ((B0 & 0xF8) == 0xF0) {
    Extra = 3, C = B0 & 0x07, Min = 0x10000;
  } else {
    ++I;
    return false;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read. As
  // only one byte is skipped, the caller tries the rest again: a final E2 82 fails twice and gives
  // two '?'.
  if (I + Extra >= AText.size()) {
    ++I;
    return false;
  }
  for (int K = 1; K <= Extra; ++K) {
    const auto B = static_cast<unsigned char>(AText[I + K]);
    if ((B & 0xC0) != 0x80) {
      ++I;
      return false;
    }
    C = (C << 6) | (B & 0x3F);
  }
  // Min rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence must reach.
  if (C < Min || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) {
    ++I;
    return false;
  }
  I += Extra + 1;
  return true;
}

}  // namespace

void AppendUtf8(std::string& AOut, char32_t C) {
  if (C < 0x80) {
    AOut += static_cast<char>(C);
  } else if (C < 0x800) {
    AOut += static_cast<char>(0xC0 | (C >> 6));
    AOut += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    // U+20AC is split into 2, 02 and 2C hex here and comes out as E2 82 AC.
    AOut += static_cast<char>(0xE0 | (C >> 12));
    AOut += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    AOut += static_cast<char>(0x80 | (C & 0x3F));
  }
}

char32_t Cp1250ToUnicode(unsigned char AByte) noexcept {
  return AByte < 0x80 ? AByte : kHigh[AByte - 0x80];
}

bool UnicodeToCp1250(char32_t ACodePoint, unsigned char& AByte) noexcept {
  if (ACodePoint < 0x80) {
    AByte = static_cast<unsigned char>(ACodePoint);
    return true;
  }
  if (ACodePoint < 0x300) {
    // A failure here stores 0 in AByte, while a failing scan below leaves it untouched, so callers
    // must go by the result alone.
    AByte = kReverse.Low[ACodePoint];
    return AByte != 0;
  }
  // Code points from U+0300 up lie outside the reverse table and are searched for: U+20AC is found
  // at i = 0 and gives byte 80 hex.
  for (unsigned i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == ACodePoint) {
      AByte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

bool IsUndefinedCp1250(unsigned char AByte) noexcept {
  return AByte == 0x81 || AByte == 0x83 || AByte == 0x88 || AByte == 0x90 || AByte == 0x98;
}

std::string Cp1250ToUtf8(std::string_view AText) {
  std::string Out;
  Out.reserve(AText.size() + AText.size() / 4);
  for (char Ch : AText) AppendUtf8(Out, Cp1250ToUnicode(static_cast<unsigned char>(Ch)));
  return Out;
}

AnsiString Utf8ToCp1250(std::string_view AText, TConversion AMode) {
  AnsiString Out;
  // Enough for the whole result: each pass below consumes at least one input byte and appends
  // exactly one.
  Out.reserve(AText.size());
  std::size_t I = 0;
  while (I < AText.size()) {
    char32_t C;
    if (DecodeUtf8(AText, I, C)) {
      AppendCp1250(Out, C, AMode);
    } else if (AMode == TConversion::Strict) {
      ConversionError("malformed UTF-8");
    } else {
      Out += '?';
    }
  }
  return Out;
}

std::u16string Cp1250ToUtf16(std::string_view AText) {
  // Every byte maps to a single UTF-16 unit, so the final length is known at the start.
  std::u16string Out(AText.size(), u'\0');
  for (std::size_t I = 0; I < AText.size(); ++I)
    Out[I] = static_cast<char16_t>(Cp1250ToUnicode(static_cast<unsigned char>(AText[I])));
  return Out;
}

AnsiString Utf16ToCp1250(std::u16string_view AText, TConversion AMode) {
  AnsiString Out;
  Out.reserve(AText.size());
  for (std::size_t I = 0; I < AText.size(); ++I) {
    char32_t C = AText[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < AText.size() && AText[I + 1] >= 0xDC00 && AText[I + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (AText[I + 1] - 0xDC00);
      ++I;
    } else if (C >= 0xD800 && C <= 0xDFFF) {
      if (AMode == TConversion::Strict) ConversionError("unpaired surrogate");
      Out += '?';
      continue;
    }
    AppendCp1250(Out, C, AMode);
  }
  return Out;
}

}  // namespace vcl
