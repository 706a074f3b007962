// States and colours of a cell: enabled, flags, background colour, font.
#include "lomacomp/grid/CellGrid.h"

namespace loma {

// Turns the grid's state for a cell into flags, and flags into colours and a font. GetCellFlags
// gathers them; GetBackgroundColor and GetFont see only the flags, so painting and the in-place
// editor get the same look.
bool TCells::GetCellEnabled(Integer ARow, Integer AColumn) const {
  if (ARow < 0 || ARow >= GetRows()->GetCount() || AColumn < 0 || AColumn >= GetColumns()->GetCount()) return false;
  // A disabled column settles the answer, so the grid's event is not raised for it.
  if (!GetColumns()->GetItem(AColumn)->GetEnabled()) return false;
  return GetGrid()->EventDataEnabled(ARow, AColumn);
}

TCellFlags TCells::GetCellFlags(Integer ARow, Integer AColumn) const {
  TCellFlags Flags;
  if (!GetCellEnabled(ARow, AColumn)) Flags.Include(cfGrayed);
  if (GetGrid()->GetMode() == cmListbox) {
    if (GetRows()->GetLSelected(ARow)) Flags.Include(cfLSelected);
  } else {
    if (GetRows()->GetTSelected(ARow)) Flags.Include(cfTRowSelected);
    if (GetColumns()->GetItem(AColumn)->GetTSelected()) Flags.Include(cfTColumnSelected);
  }
  return Flags;
}

// With row 3 and column 2 selected in table mode, only cell (3, 2) gets the button face; cell (3,
// 5) keeps the plain background but is still bold.
vcl::TColor TCells::GetBackgroundColor(TCellFlags AFlags) const {
  if (AFlags.Contains(cfLSelected)) return Focused() ? vcl::clHighlight : vcl::clBtnFace;
  if (AFlags.Contains(cfTColumnSelected) && AFlags.Contains(cfTRowSelected)) return vcl::clBtnFace;
  return GetColor();
}

void TCells::GetFont(TCellFlags AFlags, vcl::TFont* AFont) const {
  if (AFlags.Contains(cfLSelected)) {
    AFont->SetColor(AFlags.Contains(cfGrayed) ? vcl::clGrayText : Focused() ? vcl::clHighlightText : vcl::clWindowText);
    return;
  }
  AFont->SetColor(AFlags.Contains(cfGrayed) ? vcl::clGrayText : vcl::clWindowText);
  vcl::TFontStyles Style = AFont->GetStyle();
  // Bold is cleared as well as set because the in-place editor's font keeps its style between
  // calls.
  if (AFlags.Contains(cfTColumnSelected) || AFlags.Contains(cfTRowSelected))
    Style.Include(vcl::fsBold);
  else
    Style.Exclude(vcl::fsBold);
  AFont->SetStyle(Style);
}

void TCells::DrawCellBackground(Integer ARow, Integer AColumn) {
  vcl::TCanvas* C = GetCanvas();
  C->GetBrush()->SetStyle(vcl::bsSolid);
  C->GetBrush()->SetColor(GetBackgroundColor(GetCellFlags(ARow, AColumn)));
  C->GetPen()->SetStyle(vcl::psClear);
  // The rectangle ignores horizontal scrolling, so the canvas origin must already be shifted by
  // ScrollPos.X, as TCells::Draw does.
  C->FillRect(GetCellRect(ARow, AColumn));
}

}  // namespace loma
