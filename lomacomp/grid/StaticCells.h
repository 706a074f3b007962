#pragma once
// The static cells: they only paint and are never edited. TLabelCell paints its text, TBitmapCell a
// bitmap the application gives it (not owned), centred in the cell and clipped to it.
#include "lomacomp/grid/Cell.h"

namespace loma {

class LOMA_COMP_API TStaticCell : public TCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TStaticCell(vcl::TComponent* AOwner);
  // The background, then the canvas font: the cell area's font adjusted to the cell's flags.
  void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) override;
  bool CanReceiveFocus() override { return false; }
};

class LOMA_COMP_API TLabelCell : public TStaticCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TLabelCell(vcl::TComponent* AOwner);
  static vcl::TPublished Published();
  void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) override;

  // The text the application puts in for the cell being painted.
  AnsiString Text;
  TTextAlign GetTextAlign() const noexcept { return FTextAlign; }
  void SetTextAlign(TTextAlign AValue) noexcept { FTextAlign = AValue; }

 private:
  TTextAlign FTextAlign = taLeft;
};

class LOMA_COMP_API TBitmapCell : public TStaticCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TBitmapCell(vcl::TComponent* AOwner);
  void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) override;

  // The bitmap the application puts in for the cell being painted (nil: only the background).
  vcl::TBitmap* Bitmap = nullptr;
};

}  // namespace loma
