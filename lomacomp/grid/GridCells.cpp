// The cell area: construction, window style, modes, list-mode focus, messages and model reactions.
#include "lomacomp/grid/GridCells.h"

#include "lomacomp/grid/Cell.h"
#include "lomacomp/grid/CellGrid.h"
#include "platform/vcl/Windows.h"

namespace loma {

VCL_IMPLEMENT_COMPONENT(TCells, TCellGridClient)

TCells::TCells(vcl::TComponent* AOwner) : TCellGridClient(AOwner) {
  SetColor(vcl::clWhite);
  SetParentFont(true);
}

void TCells::CreateParams(vcl::TCreateParams& Params) {
  TCellGridClient::CreateParams(Params);
  Params.Style |= vcl::WS_CLIPCHILDREN;
  const TScrollStyle S = GetGrid() ? GetGrid()->GetScrollbars() : ssNone;
  if (S == ssHorizontal || S == ssBoth) Params.Style |= vcl::WS_HSCROLL;
  if (S == ssVertical || S == ssBoth) Params.Style |= vcl::WS_VSCROLL;
}

// The cell font's own change handling is the appearance's: a change means the font no longer
// follows the parent, while the platform's parent-font link stays on.
void TCells::FontChanged(vcl::TObject*) {
  Perform(vcl::CM_FONTCHANGED, 0, 0);
}

void TCells::CMFontChanged(vcl::TMessage& Message) {
  TCellGridClient::CMFontChanged(Message);
  if (GetGrid() && GetGrid()->GetAppereance()) GetGrid()->GetAppereance()->CellsFontChanged(this);
}

void TCells::CreateMode(TCellGridMode AMode) {
  if (AMode == cmListbox) {
    SetTabStop(true);
    LFocused = 0;
    GetGrid()->EventLFocusedChanged(0);
    Invalidate();
  } else {
    SetTabStop(false);
    TFocused = {-1, -1};
    GetGrid()->EventTFocusedChanged(-1, -1);
    Invalidate();
  }
}

void TCells::DestroyMode(TCellGridMode AMode) {
  if (AMode == cmTable) {
    // Ends the editing of the focused cell; the in-place machinery is the cell kinds'.
    if (TFocused.X >= 0 && TFocused.X < GetColumns()->GetCount() && TFocused.Y >= 0)
      if (TCell* C = GetColumns()->GetItem(TFocused.X)->GetCell()) C->DestroyInPlace(this);
    TFocused = {-1, -1};
  }
}

void TCells::SetLFocused(Integer ARow) {
  if (ARow < 0 || ARow >= GetRows()->GetCount()) return;
  const Integer Old = LFocused;
  LFocused = ARow;
  if (Old == ARow) return;
  // The focus frame is drawn only while the area holds the focus: without it, the rows look the
  // same whichever is focused and are not repainted.
  if (GetGrid()->GetMode() == cmListbox) {
    if (Focused()) {
      InvalidateRow(Old);
      Update();
      InvalidateRow(ARow);
      Update();
    }
    EnsureRowVisible(ARow);
  }
  GetGrid()->EventLFocusedChanged(LFocused);
}

void TCells::DoEnter() {
  TCellGridClient::DoEnter();
  RepaintFocusFrame();
}

void TCells::DoExit() {
  TCellGridClient::DoExit();
  RepaintFocusFrame();
}

// The focus frame (drawn only while the area holds the focus) appears or goes, and the selected rows
// change colour with the focus: those shown rows are painted again. The frame is drawn by inverting
// pixels, which this platform does while painting, so its row is repainted rather than inverted here.
void TCells::RepaintFocusFrame() {
  if (!Live() || GetGrid()->GetMode() != cmListbox || !HandleAllocated()) return;
  InvalidateRow(LFocused);
  const Integer Shown = GetVerticalBar()->GetShownRows();
  for (Integer I = 0; I < Shown; ++I)
    if (GetRows()->GetLSelected(ScrollPos.Y + I)) InvalidateRow(ScrollPos.Y + I);
}

void TCells::WndProc(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::WM_HSCROLL:
      TCellGridClient::WndProc(Message);
      WMScroll(Message, true);
      return;
    case vcl::WM_VSCROLL:
      TCellGridClient::WndProc(Message);
      WMScroll(Message, false);
      return;
    default: TCellGridClient::WndProc(Message);
  }
}

// The thumb position is read in full from the scroll bar (SIF_TRACKPOS), not from the 16 bits of
// the message, so that positions beyond 65,535 can be reached.
void TCells::WMScroll(vcl::TMessage& Message, bool AHorizontal) {
  if (!Live()) return;
  const int Code = vcl::LoWord(Message.WParam);
  auto ThumbPos = [&]() -> Integer {
    vcl::TScrollInfo Info;
    Info.fMask = vcl::SIF_TRACKPOS;
    if (HandleAllocated() && vcl::GetScrollInfo(GetHandle(), AHorizontal ? vcl::SB_HORZ : vcl::SB_VERT, Info))
      return Info.nTrackPos;
    return vcl::HiWord(Message.WParam);
  };
  vcl::TPoint P = ScrollPos;
  std::int64_t V = AHorizontal ? P.X : P.Y;
  const Integer Line = AHorizontal ? GetAppereance()->GetColumnWidth() : 1;
  const Integer Page = AHorizontal ? (GetClientWidth() / 5) * 4 : View.Y;
  switch (Code) {
    case vcl::SB_LINEUP: V -= Line; break;
    case vcl::SB_LINEDOWN: V += Line; break;
    case vcl::SB_PAGEUP: V -= Page; break;
    case vcl::SB_PAGEDOWN: V += Page; break;
    case vcl::SB_THUMBPOSITION:
    case vcl::SB_THUMBTRACK: V = ThumbPos(); break;
    case vcl::SB_TOP: V = 0; break;
    case vcl::SB_BOTTOM: V = AHorizontal ? ScrollMax.X : ScrollMax.Y; break;
    default: break;
  }
  V = std::clamp<std::int64_t>(V, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
  (AHorizontal ? P.X : P.Y) = static_cast<Integer>(V);
  SetScrollPos(P);
}

void TCells::EventEnableColumn(Integer AColumn, bool) {
  InvalidateColumn(AColumn);
}

void TCells::EventChangedMode(TCellGridMode) {
  Invalidate();
}

void TCells::EventChangedColumns(TColumns*) {
  Invalidate();
  UpdateHorizontalScrollbar();
}

void TCells::EventChangedColumnCell(Integer AColumn, TCell*) {
  InvalidateColumn(AColumn);
}

void TCells::EventRowSetCount(Integer) {
  Invalidate();
  UpdateVerticalScrollbar();
  if (GetGrid()->GetMode() == cmListbox) SetLFocused(std::min(LFocused, GetRows()->GetCount() - 1));
}

void TCells::EventRowInsert(Integer ARow) {
  if (GetRows()->GetCount() == 1)
    Invalidate();
  else
    ShiftRowsFrom(ARow, 1);
  UpdateVerticalScrollbar();
  if (GetGrid()->GetMode() == cmListbox && ARow <= LFocused) SetLFocused(LFocused + 1);
}

void TCells::EventRowDelete(Integer ARow) {
  if (GetRows()->GetCount() == 0)
    Invalidate();
  else
    ShiftRowsFrom(ARow, -1);
  UpdateVerticalScrollbar();
  if (GetGrid()->GetMode() != cmListbox) return;
  const Integer Old = LFocused;
  if (ARow < LFocused)
    SetLFocused(LFocused - 1);
  else
    SetLFocused(std::max(0, std::min(LFocused, GetRows()->GetCount() - 1)));
  if (ARow == Old && LFocused == Old && Focused()) InvalidateRow(Old);
}

void TCells::EventLSelect(Integer ARow, bool) {
  InvalidateRow(ARow);
}

void TCells::EventTSelectColumn(Integer AColumn, bool) {
  InvalidateColumn(AColumn);
}

void TCells::EventTSelectRow(Integer ARow, bool) {
  InvalidateRow(ARow);
}

}  // namespace loma
