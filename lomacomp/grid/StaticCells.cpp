// The static cells: label and bitmap.
#include "lomacomp/grid/StaticCells.h"

#include "lomacomp/grid/GridCells.h"
#include "lomacomp/grid/detail/CellKinds_p.h"

namespace loma {

// Paints cells that show a label or a bitmap. Each Draw runs the inherited one first, so the
// background is down and the canvas font is set before the content goes on top. Text and Bitmap
// are read at that moment, so they must be in place before the cell is drawn.
VCL_IMPLEMENT_COMPONENT(TStaticCell, TCell)
VCL_IMPLEMENT_COMPONENT(TLabelCell, TStaticCell, Published)
VCL_IMPLEMENT_COMPONENT(TBitmapCell, TStaticCell)

TStaticCell::TStaticCell(vcl::TComponent* AOwner) : TCell(AOwner) {}

void TStaticCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) {
  TCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
  vcl::TFont* Font = ACells->GetCanvas()->GetFont();
  // The canvas is shared between cells: starting from the area's font stops a style set for one
  // cell from carrying into the next.
  Font->Assign(ACells->GetFont());
  ACells->GetFont(AFlags, Font);
}

TLabelCell::TLabelCell(vcl::TComponent* AOwner) : TStaticCell(AOwner) {}

void TLabelCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) {
  TStaticCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
  // The style is read back from the canvas font, so it includes the adjustment for the cell's
  // flags.
  ACells->DrawText(detail::CellTextRect(ACells, ARect), ACells->GetCanvas()->GetFont()->GetStyle(), FTextAlign, Text);
}

vcl::TPublished TLabelCell::Published() {
  using namespace vcl::published;
  return {
      Property<&TLabelCell::GetTextAlign, &TLabelCell::SetTextAlign>("TextAlign").Default(taLeft),
  };
}

TBitmapCell::TBitmapCell(vcl::TComponent* AOwner) : TStaticCell(AOwner) {}

void TBitmapCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) {
  TStaticCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
  if (Bitmap) ACells->DrawBitmap(detail::CellTextRect(ACells, ARect), Bitmap, {0, 0});
}

}  // namespace loma
