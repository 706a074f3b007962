#pragma once
// The index label: a label whose caption carries a small markup for technical notation. "\^" starts a
// superscript and "\_" a subscript, both in the smaller index size; "\-" returns to the normal line;
// "\S" switches to the second font (by default the Symbol font, for Greek letters and mathematical
// signs) and "\N" back; "\\" is one backslash. A backslash before any other character is drawn with
// it; a backslash at the very end is dropped. Text in the Symbol font is written in its character
// codes ("a" for alpha) and shown with the Unicode characters they stand for.
#include <memory>

#include "lomacomp/Export.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

using vcl::Integer;

class LOMA_COMP_API TIndexLabel : public vcl::TCustomLabel {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TIndexLabel(vcl::TComponent* AOwner);
  ~TIndexLabel() override;
  static vcl::TPublished Published();

  // The second font: owned; the setter copies the value. A change repaints the label.
  vcl::TFont* GetSymbolFont() const noexcept { return FSymbolFont.get(); }
  void SetSymbolFont(const vcl::TFont* AValue);
  // Font sizes in points of indices in the label's font and in the second font.
  Integer GetIndexSize() const noexcept { return FIndexSize; }
  void SetIndexSize(Integer AValue);
  Integer GetSymbolIndexSize() const noexcept { return FSymbolIndexSize; }
  void SetSymbolIndexSize(Integer AValue);

 protected:
  // Draws the caption from ARect's top-left corner (alignment and word wrap play no part); with
  // DT_CALCRECT it measures instead: ARect's right edge becomes the end of the text and its bottom the
  // height of the label's font.
  void DoDrawText(vcl::TRect& ARect, vcl::Cardinal AFlags) override;
  void Paint() override;

 private:
  void SymbolFontChanged(vcl::TObject* Sender);
  Integer DrawPass(const vcl::AnsiString& AText, const vcl::TRect& ARect, vcl::TColor AColor, bool AMeasure);

  std::unique_ptr<vcl::TFont> FSymbolFont;
  Integer FIndexSize = 7;
  Integer FSymbolIndexSize = 7;
};

}  // namespace loma
