#pragma once
// The attribute values of the HTML report writer: its enumerations and the texts written for them.
// The first member of each enumeration stands for "not set" and gives the empty text.
#include "lomaunit/Export.h"
#include "platform/rtl/Types.h"

namespace loma {

// The platform's colour: red in the low byte, then green, then blue.
using TColor = vcl::Integer;
// The colour value that means "no colour given": the attribute is left out.
inline constexpr TColor HtmlNoColor = 0x1FFFFFFF;

enum TFontSizeType {
  fsNone,
  fs1,
  fs2,
  fs3,
  fs4,
  fs5,
  fs6,
  fs7,
  fsPlus1,
  fsPlus2,
  fsPlus3,
  fsPlus4,
  fsPlus5,
  fsPlus6,
  fsPlus7,
  fsMinus1,
  fsMinus2,
  fsMinus3,
  fsMinus4,
  fsMinus5,
  fsMinus6,
  fsMinus7
};
enum TFontFaceType { ffNone, ffArial, ffCourierNew, ffCourier, ffTimes, ffTahoma, ffSymbol };
enum TAlignType { ahNone, ahCenter, ahLeft, ahRight };
enum TAlignVerticalType { avNone, avBaseLine, avBottom, avMiddle, avTop };
enum TAlignImageType {
  aiNone,
  aiAbsBottom,
  aiAbsMiddle,
  aiBaseLine,
  aiBottom,
  aiLeft,
  aiMiddle,
  aiRight,
  aiTextTop,
  aiTop
};
enum THeightType { htOFF, htH1, htH2, htH3, htH4, htH5, htH6 };
enum TMathCharType { mcPlusMn, mcDiv, mcTimes, mcDeg };
enum TSpecialCharType { scCopyright, scRegistred, scTM, scSectionSign };
enum TMarkType { mtNone, mt1, mtA, mtSmalla, mtI, mtSmalli };

// "#RRGGBB": digits 5-6, 3-4 and 1-2 of the colour in upper-case hexadecimal of at least six digits.
LOMA_UNIT_API vcl::AnsiString GetColor(TColor AColor);
LOMA_UNIT_API vcl::AnsiString GetFontSize(TFontSizeType ASize);
LOMA_UNIT_API vcl::AnsiString GetFontFace(TFontFaceType AFace);
LOMA_UNIT_API vcl::AnsiString GetAlign(TAlignType AAlign);
LOMA_UNIT_API vcl::AnsiString GetAlignVertical(TAlignVerticalType AAlign);
LOMA_UNIT_API vcl::AnsiString GetAlignImage(TAlignImageType AAlign);
// The entities of WriteMathChar and WriteSpecialChar, and the list type attribute of OrderListBegin.
LOMA_UNIT_API vcl::AnsiString GetMathChar(TMathCharType AChar);
LOMA_UNIT_API vcl::AnsiString GetSpecialChar(TSpecialCharType AChar);
LOMA_UNIT_API vcl::AnsiString GetMarkType(TMarkType AMark);

}  // namespace loma
