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
    FocusCellRelative(crCurrent, TFocused);
  }
}

void TCells::DestroyMode(TCellGridMode AMode) {
  if (AMode != cmTable) return;
  if (FFocusBusy == 0 && !(FInPlaceCell && FInPlaceCell->GetLocked())) {
    FocusCell(-1, -1, false);
  } else {
    // Asked from a handler of a running focus change, or of the editor's own validation: the
    // editor goes at once, unvalidated, so that none is left behind in the new mode.
    FPendingFocus = {};
    DropFocus();
    GetGrid()->EventTFocusedChanged(-1, -1);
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
    case WM_SETTLEFOCUS: SettlePostedFocus(); return;
    case vcl::WM_GETDLGCODE:
      // Arrow keys and characters (the list-mode keys) stay with the cell area.
      Message.Result = vcl::DLGC_WANTARROWS | vcl::DLGC_WANTCHARS;
      return;
    default: TCellGridClient::WndProc(Message);
  }
}

void TCells::KeyDown(vcl::Word& Key, vcl::TShiftState Shift) {
  TCellGridClient::KeyDown(Key, Shift);
  if (!Live() || GetGrid()->GetMode() != cmListbox) return;
  const std::int64_t Last = std::int64_t{GetRows()->GetCount()} - 1;
  std::int64_t Row = LFocused;
  switch (Key) {
    case vcl::VK_PRIOR: Row = std::max<std::int64_t>(Row - View.Y, 0); break;
    case vcl::VK_NEXT: Row = std::min(Row + View.Y, Last); break;
    case vcl::VK_END: Row = Last; break;
    case vcl::VK_HOME: Row = 0; break;
    case vcl::VK_UP: Row = std::max<std::int64_t>(Row - 1, 0); break;
    case vcl::VK_DOWN: Row = std::min(Row + 1, Last); break;
    default: return;
  }
  SetLFocused(static_cast<Integer>(Row));
}

void TCells::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, Integer X, Integer Y) {
  TCellGridClient::MouseDown(Button, Shift, X, Y);
  if (!Live()) return;
  if (GetGrid()->GetMode() == cmListbox) {
    const auto Alive = AliveToken();
    SetLFocused(GetRowAtLocation({X, Y}));
    if (*Alive && Live() && CanFocus()) SetFocus();
    return;
  }
  const vcl::TPoint P = GetCellAtLocation({X, Y});
  if (GetCellEditable(P.Y, P.X)) FocusCell(P.Y, P.X, true);
}

void TCells::Click() {
  TCellGridClient::Click();
  if (Live() && GetGrid()->GetMode() == cmListbox) GetGrid()->EventLClick();
}

void TCells::DblClick() {
  TCellGridClient::DblClick();
  if (Live() && GetGrid()->GetMode() == cmListbox) GetGrid()->EventLDblClick();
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
  ++FModelGeneration;
  InvalidateColumn(AColumn);
  if (GetGrid()->GetMode() == cmTable) ReactFocus(TFocused);
}

void TCells::EventChangedMode(TCellGridMode) {
  Invalidate();
}

void TCells::EventChangedColumns(TColumns*) {
  ++FModelGeneration;
  Invalidate();
  UpdateHorizontalScrollbar();
  if (GetGrid()->GetMode() != cmTable) return;
  // The focused column is followed by its identity: moved columns take the editor along, a deleted
  // one leaves it without a cell.
  if (FInPlaceCell && TFocused.X >= 0 && !FFocusGone) {
    const vcl::TCollectionItem* Col = GetColumns()->FindItemID(FFocusedColumnID);
    if (!Col)
      FFocusGone = true;
    else if (Col->GetIndex() != TFocused.X) {
      TFocused.X = Col->GetIndex();
      FInPlaceCell->MoveInPlace(TFocused.Y, TFocused.X);
    }
  }
  ReactFocus(TFocused);
}

void TCells::EventChangedColumnCell(Integer AColumn, TCell*) {
  ++FModelGeneration;
  InvalidateColumn(AColumn);
  if (GetGrid()->GetMode() == cmTable) ReactFocus(TFocused);
}

void TCells::EventRowSetCount(Integer) {
  ++FModelGeneration;
  Invalidate();
  UpdateVerticalScrollbar();
  const Integer Count = GetRows()->GetCount();
  if (GetGrid()->GetMode() == cmListbox) {
    SetLFocused(std::min(LFocused, Count - 1));
    return;
  }
  if (FFocusBusy > 0 && FFocusTarget.Y >= Count) FFocusTarget = {-1, -1};
  // Rows beyond the new count are gone, the focused one among them.
  if (TFocused.Y >= Count) FFocusGone = true;
  ReactFocus({TFocused.X, std::min(TFocused.Y, Count - 1)});
}

void TCells::EventRowInsert(Integer ARow) {
  ++FModelGeneration;
  if (GetRows()->GetCount() == 1)
    Invalidate();
  else
    ShiftRowsFrom(ARow, 1);
  UpdateVerticalScrollbar();
  if (GetGrid()->GetMode() == cmListbox) {
    if (ARow <= LFocused) SetLFocused(LFocused + 1);
    return;
  }
  FollowRows(ARow, 1);
}

void TCells::EventRowDelete(Integer ARow) {
  ++FModelGeneration;
  if (GetRows()->GetCount() == 0)
    Invalidate();
  else
    ShiftRowsFrom(ARow, -1);
  UpdateVerticalScrollbar();
  if (GetGrid()->GetMode() != cmListbox) {
    FollowRows(ARow, -1);
    return;
  }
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

// The editor takes the selection colours of its cell.
void TCells::EventTSelectColumn(Integer AColumn, bool) {
  InvalidateColumn(AColumn);
  if (GetGrid()->GetMode() == cmTable && AColumn == TFocused.X && FInPlaceCell && FFocusBusy == 0)
    FInPlaceCell->UpdateInPlaceAppereance(this);
}

void TCells::EventTSelectRow(Integer ARow, bool) {
  InvalidateRow(ARow);
  if (GetGrid()->GetMode() == cmTable && ARow == TFocused.Y && FInPlaceCell && FFocusBusy == 0)
    FInPlaceCell->UpdateInPlaceAppereance(this);
}

}  // namespace loma
