#pragma once
// The cell grid's enumerations, the separator kinds with their thickness and colour, and the short
// text types of header cells and hints.
#include "lomacomp/Export.h"
#include "platform/rtl/Set.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ScrollStyle.h"

namespace loma {

using vcl::AnsiString;
using vcl::Integer;

enum TCellSeparator { csDouble, csSingle, csHalf, csQuarter, csNone };
VCL_ENUM_INFO(TCellSeparator, csDouble, csSingle, csHalf, csQuarter, csNone)
enum TDirection { drHorizontal, drVertical };
VCL_ENUM_INFO(TDirection, drHorizontal, drVertical)
enum TTextAlign { taLeft, taCenter, taRight };
VCL_ENUM_INFO(TTextAlign, taLeft, taCenter, taRight)
enum TCellGridMode { cmListbox, cmTable };
VCL_ENUM_INFO(TCellGridMode, cmListbox, cmTable)
enum TCellFlag { cfGrayed, cfLSelected, cfTColumnSelected, cfTRowSelected };
VCL_ENUM_INFO(TCellFlag, cfGrayed, cfLSelected, cfTColumnSelected, cfTRowSelected)
using TCellFlags = vcl::TSet<TCellFlag>;
enum TRowFlag { rfLSelected, rfTSelectable, rfTSelected };
VCL_ENUM_INFO(TRowFlag, rfLSelected, rfTSelectable, rfTSelected)
using TRowFlags = vcl::TSet<TRowFlag>;
enum TCellRelative {
  crCurrent,
  crNext,
  crPrevious,
  crLeft,
  crRight,
  crUp,
  crDown,
  crPageUp,
  crPageDown,
  crTop,
  crBottom,
  crHome,
  crEnd
};
VCL_ENUM_INFO(TCellRelative, crCurrent, crNext, crPrevious, crLeft, crRight, crUp, crDown, crPageUp, crPageDown, crTop,
              crBottom, crHome, crEnd)
using vcl::ssBoth;
using vcl::ssHorizontal;
using vcl::ssNone;
using vcl::ssVertical;
using vcl::TScrollStyle;

// The flag bits of a row as stored in its byte.
inline constexpr vcl::Byte RowFlagLSelected = 1, RowFlagTSelectable = 2, RowFlagTSelected = 4;

// Thickness in pixels and colour of each separator kind.
inline constexpr Integer SeparatorThickness[] = {2, 1, 1, 1, 0};
inline constexpr vcl::TColor SeparatorColor[] = {vcl::RGB(0, 0, 0), vcl::RGB(0, 0, 0), vcl::RGB(128, 128, 128),
                                                 vcl::RGB(192, 192, 192), vcl::RGB(255, 255, 255)};
constexpr Integer Thickness(TCellSeparator S) noexcept {
  return SeparatorThickness[static_cast<int>(S)];
}

// A header caption holds at most 31 characters, a hint at most 63; longer texts are cut.
inline constexpr std::size_t HeaderCaptionLength = 31, HintLength = 63;
inline AnsiString HeaderCaption(const AnsiString& A) {
  return A.size() > HeaderCaptionLength ? A.substr(0, HeaderCaptionLength) : A;
}
inline AnsiString ShortHint(const AnsiString& A) {
  return A.size() > HintLength ? A.substr(0, HintLength) : A;
}

class TCell;
class TCustomCellGrid;
class TCellGridClient;
class TButtonBar;
class THorizontalBar;
class TVerticalBar;
class TCells;
class TColumns;
class TColumn;
class TRows;
class TCellGridAppereance;
class TCellGridDescription;

}  // namespace loma
