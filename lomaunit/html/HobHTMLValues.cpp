/*
 * Turns the enumerations of the HTML writer into the text that goes into a tag or the page. The
 * getters pass their enumeration value as an index to Lookup, which reads a constant table or
 * raises ERangeError, so a table and its enumeration must keep the same order and length. GetColor
 * uses no table and rearranges hexadecimal digits instead.
 */
#include "lomaunit/html/HobHTMLValues.h"

#include <cstdio>
#include <iterator>

#include "platform/rtl/SysUtils.h"

namespace loma {

namespace {
// A value outside its enumeration is a programming error, not something to write silently.
template <std::size_t N>
vcl::AnsiString Lookup(const char* const (&ATable)[N], int AValue, const char* AName) {
  // The test for negatives comes first because the cast would turn them into huge sizes. With the
  // 7 font faces, ffSymbol (6) passes and 7 raises.
  if (AValue < 0 || static_cast<std::size_t>(AValue) >= N)
    throw vcl::ERangeError(vcl::AnsiString(AName) + " - value out of range");
  return ATable[AValue];
}

// The signed sizes follow the plain ones: fsPlus1 is 8 and gives "+1", fsMinus1 is 15 and gives
// "-1".
constexpr const char* kFontSizes[] = {"",   "1",  "2",  "3",  "4",  "5",  "6",  "7",  "+1", "+2", "+3",
                                      "+4", "+5", "+6", "+7", "-1", "-2", "-3", "-4", "-5", "-6", "-7"};
// Names containing spaces carry their own quotes, so they stay one attribute value when written
// without further quoting.
constexpr const char* kFontFaces[] = {"",       "Arial", "\"Courier New\"", "Courier", "\"Times New Roman\"",
                                      "Tahoma", "Symbol"};
constexpr const char* kAligns[] = {"", "Center", "Left", "Right"};
constexpr const char* kVerticalAligns[] = {"", "BaseLine", "Bottom", "Middle", "Top"};
constexpr const char* kImageAligns[] = {"",     "AbsBottom", "AbsMiddle", "BaseLine", "Bottom",
                                        "Left", "Middle",    "Right",     "TextTop",  "Top"};
// There is no empty entry here or in kSpecialChars: value 0 is already a real character, mcPlusMn
// giving "&plusmn;".
constexpr const char* kMathChars[] = {"&plusmn;", "&div;", "&times;", "&deg;"};
constexpr const char* kSpecialChars[] = {"&copy;", "&reg;", "&#153;", "&sect;"};
// These entries hold a leading space and the attribute name, so they can follow a tag name
// directly, and mtNone adds nothing.
constexpr const char* kMarkTypes[] = {"", " Type=1", " Type=A", " Type=a", " Type=I", " Type=i"};
}  // namespace

// Swaps the platform's blue-green-red digit order into HTML's red-green-blue: 0x123456 prints as
// "123456" and becomes "#563412". HtmlNoColor gets no special treatment here, so the caller has to
// test for it first.
vcl::AnsiString GetColor(TColor AColor) {
  char H[16];
  // Zero padding guarantees that H[0] to H[5] are digits even for small values: 0xFF prints as
  // "0000FF" and gives "#FF0000".
  const int N = std::snprintf(H, sizeof H, "%06X", static_cast<unsigned>(AColor));
  (void)N;
  // Digits counted from the left, first digit = 1.
  return vcl::AnsiString("#") + H[4] + H[5] + H[2] + H[3] + H[0] + H[1];
}

vcl::AnsiString GetFontSize(TFontSizeType ASize) {
  return Lookup(kFontSizes, ASize, "GetFontSize");
}
vcl::AnsiString GetFontFace(TFontFaceType AFace) {
  return Lookup(kFontFaces, AFace, "GetFontFace");
}
vcl::AnsiString GetAlign(TAlignType AAlign) {
  return Lookup(kAligns, AAlign, "GetAlign");
}
vcl::AnsiString GetAlignVertical(TAlignVerticalType AAlign) {
  return Lookup(kVerticalAligns, AAlign, "GetAlignVertical");
}
vcl::AnsiString GetAlignImage(TAlignImageType AAlign) {
  return Lookup(kImageAligns, AAlign, "GetAlignImage");
}
vcl::AnsiString GetMathChar(TMathCharType AChar) {
  // The name in the error text is that of the writing command, not of this getter; the same holds
  // for the next two functions.
  return Lookup(kMathChars, AChar, "WriteMathChar");
}
vcl::AnsiString GetSpecialChar(TSpecialCharType AChar) {
  return Lookup(kSpecialChars, AChar, "WriteSpecialChar");
}
vcl::AnsiString GetMarkType(TMarkType AMark) {
  return Lookup(kMarkTypes, AMark, "OrderListBegin");
}

}  // namespace loma
