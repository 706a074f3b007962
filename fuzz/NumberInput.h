#pragma once
// One input for the number conversions: a value and format attributes decoded from the input's first
// bytes, the rest a text. The value is formatted under the attributes (FormatFloat, FormatInt,
// IntToBin, the fixed and scientific texts), and the texts are read back with the float edit's reader;
// the input text is read too. Sizes that the input decides are bounded (widths, places and exponent
// digits to about a thousand), so that no input can rightly ask for a huge text. Only the library's
// own exceptions may leave a conversion; a finite value's text must read back, near enough to the
// value, and an integer's digits must give the integer again. Anything else aborts.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "lomacomp/edits/detail/FloatReader_p.h"
#include "lomaunit/numerics/NibNumber.h"
#include "platform/rtl/SysUtils.h"

namespace loma::fuzz {

// The decoded form of an input (and what the seed writer encodes).
struct TNumberCase {
  vcl::Extended Value = 0;
  vcl::Extended AbsMin = 0;
  vcl::Integer Int = 0;
  vcl::Word Places = 0;        // taken modulo 1024
  vcl::Integer DecPlaces = 0;  // any value: the attribute bounds it by Places
  vcl::Word ExpPlaces = 8;     // minus 8, modulo 1032
  vcl::Byte Flags = 0;         // ExpSigned, ExpAlways, FixedLength, trimming
  vcl::ShortInt Radix = 10;
  vcl::Word Width = 8;     // the fixed text's width, minus 8, modulo 1032
  vcl::Word Decimals = 8;  // the fixed text's decimals, minus 8, modulo 1032
  std::string Text;
};

inline constexpr std::size_t kNumberHead = 38;

inline std::string EncodeNumberCase(const TNumberCase& A) {
  std::string Out(kNumberHead, '\0');
  char* P = Out.data();
  vcl::ExtendedToImage(A.Value, P);
  vcl::ExtendedToImage(A.AbsMin, P + 10);
  std::memcpy(P + 20, &A.Int, 4);
  std::memcpy(P + 24, &A.Places, 2);
  std::memcpy(P + 26, &A.DecPlaces, 4);
  std::memcpy(P + 30, &A.ExpPlaces, 2);
  P[32] = static_cast<char>(A.Flags);
  P[33] = static_cast<char>(A.Radix);
  std::memcpy(P + 34, &A.Width, 2);
  std::memcpy(P + 36, &A.Decimals, 2);
  return Out + A.Text;
}

inline TNumberCase DecodeNumberCase(const unsigned char* AData, std::size_t ASize) {
  unsigned char Head[kNumberHead] = {};
  std::memcpy(Head, AData, std::min(ASize, kNumberHead));
  TNumberCase C;
  C.Value = vcl::ImageToExtended(Head);
  C.AbsMin = vcl::ImageToExtended(Head + 10);
  std::memcpy(&C.Int, Head + 20, 4);
  std::memcpy(&C.Places, Head + 24, 2);
  std::memcpy(&C.DecPlaces, Head + 26, 4);
  std::memcpy(&C.ExpPlaces, Head + 30, 2);
  C.Flags = Head[32];
  C.Radix = static_cast<vcl::ShortInt>(Head[33]);
  std::memcpy(&C.Width, Head + 34, 2);
  std::memcpy(&C.Decimals, Head + 36, 2);
  if (ASize > kNumberHead) C.Text.assign(reinterpret_cast<const char*>(AData) + kNumberHead, ASize - kNumberHead);
  return C;
}

[[noreturn]] inline void NumberFinding(const char* AWhat, const std::string& AText) {
  std::fprintf(stderr, "number conversion finding: %s [%s]\n", AWhat, AText.c_str());
  std::abort();
}

template <class F>
void Convert(F&& AStep) {
  try {
    AStep();
  } catch (const vcl::Exception&) {
  } catch (...) {
    NumberFinding("an exception that is not the library's own left a conversion", "");
  }
}

// A finite number that its texts can carry: rounding to a few digits cannot take it past the largest
// Extended, where reading it back would rightly fail.
inline bool Carried(vcl::Extended AValue) {
  return std::isfinite(AValue) && std::fabs(AValue) < 1e4900L;
}

inline bool Finite(vcl::Extended AValue) {
  // By the bits, as the formatting reads them: an all-ones exponent is no finite number, nor is an
  // unnormal (a non-zero exponent with a clear integer bit).
  unsigned char Image[vcl::ExtendedImageSize];
  vcl::ExtendedToImage(AValue, Image);
  const int Exponent = (Image[8] | (Image[9] << 8)) & 0x7FFF;
  return Exponent != 0x7FFF && (Exponent == 0 || (Image[7] & 0x80) != 0);
}

inline vcl::Extended ReadBack(const std::string& AText, const char* AWhat) {
  vcl::Extended Back = 0;
  if (!detail::ReadExtended(detail::TrimText(AText), Back)) NumberFinding(AWhat, AText);
  return Back;
}

inline void CheckFloatTexts(const TNumberCase& C) {
  const vcl::Extended X = C.Value;
  const bool Sound = Finite(X) && Carried(X) && !IsBlankExtended(X);
  const vcl::Integer Width = static_cast<vcl::Integer>(C.Width % 1032) - 8;
  const vcl::Integer Decimals = static_cast<vcl::Integer>(C.Decimals % 1032) - 8;
  Convert([&] {
    const std::string T = detail::FixedText(X, Width, Decimals);
    if (static_cast<vcl::Integer>(T.size()) < Width) NumberFinding("a fixed text narrower than its width", T);
    if (!Sound) return;
    const vcl::Extended Back = ReadBack(T, "a fixed text does not read back");
    // Rounded to the decimals, then read to the nearest Extended.
    const vcl::Extended Allowed =
        0.5L * std::pow(10.0L, -static_cast<vcl::Extended>(std::max(Decimals, 0))) * (1 + 1e-15L) +
        std::fabs(X) * 0x1p-62L + std::numeric_limits<vcl::Extended>::denorm_min();
    if (!(std::fabs(Back - X) <= Allowed)) NumberFinding("a fixed text far from its value", T);
  });
  Convert([&] {
    const std::string T = detail::ScientificText(X);
    if (!Sound) return;
    if (T.size() != 23) NumberFinding("a scientific text not of 23 characters", T);
    const vcl::Extended Back = ReadBack(T, "a scientific text does not read back");
    const vcl::Extended Allowed = std::fabs(X) * 5.0001e-15L + std::numeric_limits<vcl::Extended>::denorm_min();
    if (!(std::fabs(Back - X) <= Allowed)) NumberFinding("a scientific text far from its value", T);
  });
  Convert([&] {
    TFloatFormatAttr Attr;
    Attr.SetPlaces(C.Places % 1024);
    Attr.DecPlaces = C.DecPlaces;
    Attr.ExpPlaces = static_cast<vcl::Integer>(C.ExpPlaces % 1032) - 8;
    Attr.ExpSigned = (C.Flags & 1) != 0;
    Attr.ExpAlways = (C.Flags & 2) != 0;
    Attr.AbsMin = C.AbsMin;
    const bool Trim = (C.Flags & 8) != 0;
    const std::string T = FormatFloat(X, &Attr, Trim);
    if (Sound) ReadBack(T, "a formatted number does not read back");
    const std::string F = FormatFloat(X, static_cast<vcl::Byte>(C.Places), static_cast<vcl::Byte>(C.DecPlaces), Trim);
    if (Sound) ReadBack(F, "a fixed formatted number does not read back");
  });
}

inline void CheckIntTexts(const TNumberCase& C) {
  Convert([&] {
    TIntFormatAttr Attr;
    Attr.SetPlaces(C.Places % 1024);
    Attr.FixedLength = (C.Flags & 4) != 0;
    const std::string T = FormatInt(C.Int, &Attr, C.Radix);
    if (C.Int == BlankIntegerValue) {
      if (!T.empty()) NumberFinding("the blank integer formatted as a number", T);
      return;
    }
    if (C.Radix >= 2 && C.Radix <= 36) {
      errno = 0;
      char* End = nullptr;
      const long long Back = std::strtoll(T.c_str(), &End, C.Radix);
      if (errno != 0 || *End != '\0' || Back != C.Int) NumberFinding("an integer's digits give another integer", T);
    }
  });
  Convert([&] {
    const std::string T = FormatInt(C.Int, static_cast<vcl::Byte>(C.Places));
    if (std::strtoll(T.c_str(), nullptr, 10) != C.Int) NumberFinding("an integer's text gives another integer", T);
  });
  Convert([&] {
    const vcl::Integer Digits = static_cast<vcl::Integer>(C.Width % 80) - 8;
    const std::string T = IntToBin(C.Int, Digits);
    if (std::strtoull(T.c_str(), nullptr, 2) != static_cast<std::uint32_t>(C.Int))
      NumberFinding("binary digits give another integer", T);
  });
}

inline void CheckTextReader(const TNumberCase& C) {
  // The edit's reader over any text (bounded: the edits hold short texts).
  const std::string Text = C.Text.substr(0, 4096);
  vcl::Extended Value = 1;
  if (detail::ReadExtended(Text, Value)) {
    if (!std::isfinite(Value)) NumberFinding("a text read as a number that is not finite", Text);
  } else if (Value != 0) {
    NumberFinding("a text that is no number gives a value", Text);
  }
}

inline void LoadNumberInput(const unsigned char* AData, std::size_t ASize) {
  const TNumberCase C = DecodeNumberCase(AData, ASize);
  CheckFloatTexts(C);
  CheckIntTexts(C);
  CheckTextReader(C);
}

}  // namespace loma::fuzz
