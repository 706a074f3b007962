// The cell area's layout: scroll position and scroll bars, scrolling by moving pixels, bringing
// rows and columns into view, geometry queries, hit tests and invalidation.
#include <limits>

#include "lomacomp/grid/Cell.h"
#include "lomacomp/grid/CellGrid.h"
#include "platform/vcl/Windows.h"

namespace loma {

namespace {
// A window coordinate computed in 64 bits, held within the 32-bit range (rows far off the screen).
Integer Saturate(std::int64_t AValue) {
  return static_cast<Integer>(std::clamp<std::int64_t>(AValue, std::numeric_limits<Integer>::min() / 4,
                                                       std::numeric_limits<Integer>::max() / 4));
}
}  // namespace

Integer TCells::OutlineThickness() const {
  return Thickness(GetAppereance()->GetSeparatorOutline());
}

void TCells::Arrange(const vcl::TRect&) {
  if (!Live()) return;
  UpdateHorizontalScrollbar();
  UpdateVerticalScrollbar();
  if (TFocused.X >= 0 && TFocused.X < GetColumns()->GetCount() && GetCellEnabled(TFocused.Y, TFocused.X))
    if (TCell* C = GetColumns()->GetItem(TFocused.X)->GetCell()) C->UpdateInPlacePosition(this);
  Invalidate();
}

void TCells::SetScrollPos(const vcl::TPoint& APos) {
  const Integer X = std::max(0, std::min(APos.X, ScrollMax.X));
  const Integer Y = std::max(0, std::min(APos.Y, ScrollMax.Y));
  if (X != ScrollPos.X) {
    const Integer Old = ScrollPos.X;
    ScrollPos.X = X;
    GetGrid()->EventScrollHorizontal(Old, X);
  }
  if (Y != ScrollPos.Y) {
    const Integer Old = ScrollPos.Y;
    ScrollPos.Y = Y;
    GetGrid()->EventScrollVertical(Old, Y);
  }
}

void TCells::UpdateHorizontalScrollbar() {
  if (!Live() || !HandleAllocated()) return;
  const TScrollStyle S = GetGrid()->GetScrollbars();
  if (S != ssHorizontal && S != ssBoth) return;
  vcl::TScrollInfo Info;
  Info.fMask = vcl::SIF_ALL | vcl::SIF_DISABLENOSCROLL;
  Info.nMin = 0;
  Info.nMax = Extent.X - 1;
  Info.nPage = static_cast<vcl::Cardinal>(std::max(0, View.X));
  Info.nPos = ScrollPos.X;
  vcl::SetScrollInfo(GetHandle(), vcl::SB_HORZ, Info, true);
}

void TCells::UpdateVerticalScrollbar() {
  if (!Live() || !HandleAllocated()) return;
  const TScrollStyle S = GetGrid()->GetScrollbars();
  if (S != ssVertical && S != ssBoth) return;
  vcl::TScrollInfo Info;
  Info.fMask = vcl::SIF_ALL | vcl::SIF_DISABLENOSCROLL;
  Info.nMin = 0;
  Info.nMax = Extent.Y - 1;
  Info.nPage = static_cast<vcl::Cardinal>(std::max(0, View.Y));
  Info.nPos = ScrollPos.Y;
  vcl::SetScrollInfo(GetHandle(), vcl::SB_VERT, Info, true);
}

void TCells::EventScrollHorizontal(Integer AOld, Integer ANew) {
  UpdateHorizontalScrollbar();
  if (HandleAllocated()) {
    const std::int64_t D = std::int64_t{AOld} - ANew;
    if (D > GetClientWidth() || -D > GetClientWidth())
      Invalidate();
    else
      vcl::ScrollWindowEx(GetHandle(), static_cast<int>(D), 0, nullptr, nullptr, nullptr, nullptr,
                          vcl::SW_INVALIDATE | vcl::SW_ERASE);
    Update();
  }
  AfterScroll();
}

void TCells::EventScrollVertical(Integer AOld, Integer ANew) {
  UpdateVerticalScrollbar();
  if (HandleAllocated()) {
    const Integer Outline = OutlineThickness();
    const vcl::TRect Area{0, Outline, GetClientWidth(), GetClientHeight()};
    const std::int64_t D = (std::int64_t{AOld} - ANew) * GetVerticalBar()->Pitch();
    if (D > Area.Bottom || -D > Area.Bottom)
      InvalidateWindowRect(Area);
    else
      vcl::ScrollWindowEx(GetHandle(), 0, static_cast<int>(D), &Area, &Area, nullptr, nullptr,
                          vcl::SW_INVALIDATE | vcl::SW_ERASE);
    Update();
  }
  AfterScroll();
}

void TCells::AfterScroll() {
  // The list-mode focus frame spans the row: its ends are drawn again where they now are.
  if (GetGrid()->GetMode() == cmListbox && Focused()) {
    InvalidateRow(LFocused);
    Update();
  }
  // The in-place editor follows its cell.
  if (GetGrid()->GetMode() == cmTable && FInPlaceCell) FInPlaceCell->UpdateInPlacePosition(this);
}

void TCells::ShiftRowsFrom(Integer ARow, Integer ADirection) {
  if (!HandleAllocated()) return;
  const vcl::TRect Area{0, std::max(0, GetRowRect(ARow).Top), GetClientWidth(), GetClientHeight()};
  if (Area.Top >= Area.Bottom) return;
  vcl::ScrollWindowEx(GetHandle(), 0, ADirection * GetVerticalBar()->Pitch(), &Area, &Area, nullptr, nullptr,
                      vcl::SW_INVALIDATE | vcl::SW_ERASE);
}

void TCells::EnsureRowVisible(Integer ARow) {
  if (ARow < 0 || ARow >= GetRows()->GetCount()) return;
  vcl::TPoint P = ScrollPos;
  // With no row completely shown (before the first layout, or an area lower than a row) the row
  // becomes the first shown one rather than the one before it.
  const Integer Full = std::max(1, GetVerticalBar()->GetFullRows());
  if (ARow < ScrollPos.Y)
    P.Y = ARow;
  else if (std::int64_t{ARow} >= std::int64_t{ScrollPos.Y} + Full)
    P.Y = ARow - Full + 1;
  SetScrollPos(P);
}

void TCells::EnsureColumnVisible(Integer AColumn) {
  if (AColumn < 0 || AColumn >= GetColumns()->GetCount()) return;
  const TColumn* C = GetColumns()->GetItem(AColumn);
  vcl::TPoint P = ScrollPos;
  if (C->LeftEdge < ScrollPos.X)
    P.X = C->LeftEdge;
  else if (ScrollPos.X + View.X < C->RightEdge)
    P.X = std::max(0, std::min(C->LeftEdge, C->RightEdge - View.X));
  SetScrollPos(P);
}

void TCells::EnsureCellVisible(Integer ARow, Integer AColumn) {
  EnsureRowVisible(ARow);
  EnsureColumnVisible(AColumn);
}

vcl::TRect TCells::GetRowRect(Integer ARow) const {
  const std::int64_t Top =
      OutlineThickness() + (std::int64_t{ARow} - ScrollPos.Y) * std::int64_t{GetVerticalBar()->Pitch()};
  const Integer T = Saturate(Top);
  return {0, T, Extent.X, T + GetAppereance()->GetRowHeight()};
}

vcl::TRect TCells::GetColumnRect(Integer AColumn) const {
  if (AColumn < 0 || AColumn >= GetColumns()->GetCount()) return {0, 0, 0, 0};
  const TColumn* C = GetColumns()->GetItem(AColumn);
  return {C->LeftEdge, 0, C->RightEdge, GetVerticalBar()->GetRowsBottom()};
}

vcl::TRect TCells::GetCellRect(Integer ARow, Integer AColumn) const {
  vcl::TRect R{0, 0, 0, 0};
  if (!vcl::IntersectRect(R, GetRowRect(ARow), GetColumnRect(AColumn))) return {0, 0, 0, 0};
  return R;
}

Integer TCells::GetRowAtLocation(const vcl::TPoint& P) const {
  const Integer Pitch = GetVerticalBar()->Pitch();
  if (Pitch <= 0) return -1;
  const std::int64_t Row = (P.Y - OutlineThickness()) / Pitch + std::int64_t{ScrollPos.Y};
  return Row >= 0 && Row < GetRows()->GetCount() ? static_cast<Integer>(Row) : -1;
}

// Left and right edges never decrease in index order (an invisible column sits at the next one's
// left edge), so the last column whose left edge is at most x is the only candidate: found by
// bisection, in time that does not grow with the columns off the screen.
Integer TCells::GetColumnAtLocation(const vcl::TPoint& P) const {
  const std::int64_t X = std::int64_t{P.X} + ScrollPos.X;
  const TColumns* Cols = GetColumns();
  Integer Lo = 0, Hi = Cols->GetCount();  // the first column whose left edge is beyond x
  while (Lo < Hi) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    if (Cols->GetItem(Mid)->LeftEdge <= X)
      Lo = Mid + 1;
    else
      Hi = Mid;
  }
  const Integer Last = Lo - 1;
  return Last >= 0 && X <= Cols->GetItem(Last)->RightEdge ? Last : -1;
}

Integer TCells::FirstColumnRightOf(Integer AX) const {
  const TColumns* Cols = GetColumns();
  Integer Lo = 0, Hi = Cols->GetCount();
  while (Lo < Hi) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    if (Cols->GetItem(Mid)->RightEdge <= AX)
      Lo = Mid + 1;
    else
      Hi = Mid;
  }
  return Lo;
}

Integer TCells::FirstColumnFrom(Integer AX) const {
  const TColumns* Cols = GetColumns();
  Integer Lo = 0, Hi = Cols->GetCount();
  while (Lo < Hi) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    if (Cols->GetItem(Mid)->LeftEdge < AX)
      Lo = Mid + 1;
    else
      Hi = Mid;
  }
  return Lo;
}

vcl::TPoint TCells::GetCellAtLocation(const vcl::TPoint& P) const {
  return {GetColumnAtLocation(P), GetRowAtLocation(P)};
}

void TCells::InvalidateWindowRect(const vcl::TRect& R) {
  if (!HandleAllocated() || vcl::IsRectEmpty(R)) return;
  vcl::InvalidateRect(GetHandle(), &R, true);
}

void TCells::InvalidateCell(Integer ARow, Integer AColumn) {
  if (ARow < 0 || ARow >= GetRows()->GetCount() || AColumn < 0 || AColumn >= GetColumns()->GetCount()) return;
  vcl::TRect R = GetCellRect(ARow, AColumn);
  vcl::OffsetRect(R, -ScrollPos.X, 0);
  InvalidateWindowRect(R);
}

void TCells::InvalidateColumn(Integer AColumn) {
  if (AColumn < 0 || AColumn >= GetColumns()->GetCount()) return;
  const TColumn* C = GetColumns()->GetItem(AColumn);
  InvalidateWindowRect({C->LeftEdge - ScrollPos.X, 0, C->RightEdge - ScrollPos.X, GetVerticalBar()->GetRowsBottom()});
}

void TCells::InvalidateRow(Integer ARow) {
  if (ARow < 0 || ARow >= GetRows()->GetCount()) return;
  const vcl::TRect R = GetRowRect(ARow);
  // Only the part on the screen matters; a row far away invalidates nothing.
  vcl::TRect W{0, std::max(R.Top, 0), Extent.X - ScrollPos.X, std::min(R.Bottom, GetClientHeight())};
  InvalidateWindowRect(W);
}

void TCells::InvalidateCells() {
  InvalidateWindowRect({0, 0, Extent.X - ScrollPos.X, GetVerticalBar()->GetRowsBottom()});
}

}  // namespace loma
