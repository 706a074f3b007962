// Painting of the cell area: background outside the cells, separators, the cells through their
// cell objects (only those that meet the clip rectangle), and the list-mode focus frame.
#include "lomacomp/grid/Cell.h"
#include "lomacomp/grid/CellGrid.h"
#include "platform/vcl/Windows.h"

namespace loma {

void TCells::EraseBkgnd(const vcl::TRect& R) {
  vcl::TCanvas* C = GetCanvas();
  const Integer CW = GetClientWidth(), CH = GetClientHeight();
  const Integer Bottom = GetVerticalBar()->GetRowsBottom();
  C->GetBrush()->SetColor(GetColor());
  vcl::TRect Part;
  if (vcl::IntersectRect(Part, R, {0, Bottom, CW, CH})) C->FillRect(Part);
  if (vcl::IntersectRect(Part, R, {Extent.X - ScrollPos.X, 0, CW, Bottom})) C->FillRect(Part);
}

void TCells::Draw(const vcl::TRect&) {
  const TCellGridAppereance* A = GetAppereance();
  TColumns* Cols = GetColumns();
  TVerticalBar* VBar = GetVerticalBar();
  const Integer N = Cols->GetCount();
  const Integer Bottom = VBar->GetRowsBottom();
  const TCellSeparator Outline = A->GetSeparatorOutline();
  vcl::TCanvas* C = GetCanvas();
  C->SetWindowOrg({ScrollPos.X, 0});
  // The clip rectangle in drawing coordinates, and the columns it meets.
  const vcl::TRect Clip = C->GetClipRect();
  // Vertical separators: the outlines, and those of the columns in the clip (the column before the
  // first one in it may reach into it with its separator).
  DrawSeparator(Outline, drVertical, 0, 0, Bottom);
  if (N > 0) DrawSeparator(Outline, drVertical, Cols->GetItem(N - 1)->RightEdge, 0, Bottom);
  FColumnsVisited = 0;
  for (Integer I = std::max(0, FirstColumnRightOf(Clip.Left) - 1); I < N - 1; ++I) {
    const TColumn* Col = Cols->GetItem(I);
    if (Col->RightEdge >= Clip.Right) break;
    ++FColumnsVisited;
    if (Col->GetVisible()) DrawSeparator(Col->GetSeparator(), drVertical, Col->RightEdge, 0, Bottom);
  }
  DrawSeparator(Outline, drHorizontal, 0, 0, Extent.X);
  const Integer Count = GetRows()->GetCount();
  const Integer Shown = VBar->GetShownRows();
  Integer Y = Thickness(Outline) + A->GetRowHeight();
  for (Integer I = 0; I < Shown; ++I) {
    const Integer Row = ScrollPos.Y + I;
    const TCellSeparator Kind = Row == Count - 1 ? Outline : A->GetSeparatorRow();
    DrawSeparator(Kind, drHorizontal, Y, 0, Extent.X);
    Y += Thickness(Kind) + A->GetRowHeight();
  }
  // Cells: only the rows and columns that meet the clip are asked for.
  const Integer Pitch = VBar->Pitch();
  Integer FirstI = 0, LastI = Shown - 1;
  if (Pitch > 0) {
    FirstI = std::max(0, (Clip.Top - Thickness(Outline)) / Pitch - 1);
    LastI = std::min(Shown - 1, (Clip.Bottom - Thickness(Outline)) / Pitch + 1);
  }
  for (Integer I = FirstI; I <= LastI; ++I) {
    const Integer Row = ScrollPos.Y + I;
    for (Integer Col = FirstColumnRightOf(Clip.Left); Col < N; ++Col) {
      const TColumn* Column = Cols->GetItem(Col);
      if (Column->LeftEdge >= Clip.Right) break;
      if (I == FirstI) ++FColumnsVisited;
      if (!Column->GetCell()) continue;
      const vcl::TRect R = GetCellRect(Row, Col);
      vcl::TRect Meet;
      if (!vcl::IntersectRect(Meet, R, Clip)) continue;
      TCell* Cell = Column->GetCell();
      GetGrid()->EventDataRead(Row, Col, Cell);
      Cell->Draw(this, Row, Col, GetCellFlags(Row, Col), R);
    }
  }
  if (GetGrid()->GetMode() == cmListbox && Focused()) DrawFocusRect();
  C->SetWindowOrg({0, 0});
}

void TCells::DrawFocusRect() {
  if (LFocused < 0 || LFocused >= GetRows()->GetCount()) return;
  vcl::TRect R = GetRowRect(LFocused);
  const Integer T = OutlineThickness();
  R.Left += T;
  R.Right -= T;
  vcl::TCanvas* C = GetCanvas();
  // Drawn at the row's window position: the same place with the shifted origin of painting.
  const vcl::TPoint Org = C->GetWindowOrg();
  vcl::OffsetRect(R, Org.X - ScrollPos.X, 0);
  C->GetFont()->SetColor(vcl::clWhite);
  C->GetBrush()->SetColor(vcl::clBlack);
  C->DrawFocusRect(R);
}

}  // namespace loma
