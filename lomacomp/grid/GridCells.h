#pragma once
// The cell area: the cells, their scroll state and scroll bars, the geometry queries and hit tests,
// the states and colours of a cell, and the painting of the cells through their cell objects.
#include "lomacomp/grid/GridClient.h"

namespace loma {

class LOMA_COMP_API TCells : public TCellGridClient {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCells(vcl::TComponent* AOwner);

  // Scroll state: X in pixels, Y in rows (see docs/grid.md).
  vcl::TPoint ScrollPos{0, 0}, ScrollMax{0, 0}, Extent{0, 0}, View{0, 0};
  // Focus: the focused row of list mode, the edited cell of table mode (X column, Y row).
  Integer LFocused = 0;
  vcl::TPoint TFocused{0, 0};

  // Mode changes, called by the grid.
  virtual void CreateMode(TCellGridMode AMode);
  virtual void DestroyMode(TCellGridMode AMode);
  void SetLFocused(Integer ARow);

  // Table mode: whether a cell can be edited, moving the edited cell (validating and writing back
  // the current one first), and finding the cell to move to relative to a point and to TFocused.
  bool GetCellEditable(Integer ARow, Integer AColumn) const;
  void FocusCell(Integer ARow, Integer AColumn, bool ASetFocus);
  void FocusCellRelative(TCellRelative AKind, const vcl::TPoint& P);

  // Refreshing from the application: the focused editor takes the stored properties again, then
  // the cells repaint. EnableCell moves the focus on when the focused cell is no longer editable.
  void UpdateCell(Integer ARow, Integer AColumn);
  void UpdateColumn(Integer AColumn);
  void UpdateRow(Integer ARow);
  void UpdateCells();
  void EnableCell(Integer ARow, Integer AColumn);
  // The cell object whose editor is in place at TFocused; nil when none.
  TCell* GetInPlaceCell() const noexcept { return FInPlaceCell; }
  // Told by a cell object that is being freed, or leaves this grid, while its editor is in place
  // here: the editor goes without writing its value back and the focus ends.
  void InPlaceCellLeaving(TCell* ACell) noexcept;

  // Scrolling: clamps to 0..ScrollMax, then tells the grid of each changed coordinate.
  void SetScrollPos(const vcl::TPoint& APos);
  void UpdateHorizontalScrollbar();
  void UpdateVerticalScrollbar();
  void EnsureRowVisible(Integer ARow);
  void EnsureColumnVisible(Integer AColumn);
  void EnsureCellVisible(Integer ARow, Integer AColumn);

  // Geometry in drawing coordinates: x unscrolled, y window.
  vcl::TRect GetRowRect(Integer ARow) const;
  vcl::TRect GetColumnRect(Integer AColumn) const;
  vcl::TRect GetCellRect(Integer ARow, Integer AColumn) const;
  // Hit tests at a window point; -1 when nothing is hit.
  Integer GetRowAtLocation(const vcl::TPoint& P) const;
  Integer GetColumnAtLocation(const vcl::TPoint& P) const;
  vcl::TPoint GetCellAtLocation(const vcl::TPoint& P) const;

  // States and colours of a cell.
  bool GetCellEnabled(Integer ARow, Integer AColumn) const;
  TCellFlags GetCellFlags(Integer ARow, Integer AColumn) const;
  vcl::TColor GetBackgroundColor(TCellFlags AFlags) const;
  void GetFont(TCellFlags AFlags, vcl::TFont* AFont) const;
  using TCellGridClient::GetFont;
  void DrawCellBackground(Integer ARow, Integer AColumn);

  // Painting helpers.
  void DrawFocusRect();
  void InvalidateCell(Integer ARow, Integer AColumn);
  void InvalidateColumn(Integer AColumn);
  void InvalidateRow(Integer ARow);
  void InvalidateCells();

  void Arrange(const vcl::TRect& ARect) override;
  void Draw(const vcl::TRect& ARect) override;
  void EraseBkgnd(const vcl::TRect& ARect) override;
  void EventScrollHorizontal(Integer AOld, Integer ANew) override;
  void EventScrollVertical(Integer AOld, Integer ANew) override;
  void EventEnableColumn(Integer AColumn, bool AValue) override;
  void EventChangedMode(TCellGridMode AMode) override;
  void EventChangedColumns(TColumns* AColumns) override;
  void EventChangedColumnCell(Integer AColumn, TCell* ACell) override;
  void EventRowSetCount(Integer ACount) override;
  void EventRowInsert(Integer ARow) override;
  void EventRowDelete(Integer ARow) override;
  void EventLSelect(Integer ARow, bool AValue) override;
  void EventTSelectColumn(Integer AColumn, bool AValue) override;
  void EventTSelectRow(Integer ARow, bool AValue) override;

  void WndProc(vcl::TMessage& Message) override;

  // The first column whose right edge lies beyond unscrolled x AX (Count when none), and the first
  // whose left edge is at AX or beyond: bisections over the edges, which never decrease.
  Integer FirstColumnRightOf(Integer AX) const;
  Integer FirstColumnFrom(Integer AX) const;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void FontChanged(vcl::TObject* Sender) override;
  void CMFontChanged(vcl::TMessage& Message) override;
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, Integer X, Integer Y) override;
  void Click() override;
  void DblClick() override;

 private:
  void WMScroll(vcl::TMessage& Message, bool AHorizontal);
  // After a scroll: the list-mode focus frame redrawn, the in-place editor moved.
  void AfterScroll();
  // Moves the rows from the top of ARow's rectangle to the bottom of the area by ADirection pitches.
  void ShiftRowsFrom(Integer ARow, Integer ADirection);
  void RepaintFocusFrame();
  void InvalidateWindowRect(const vcl::TRect& R);
  Integer OutlineThickness() const;

  // Table-mode focus (CellsFocus.cpp). A focus change runs handlers of the application, which may
  // change the model or ask for another focus change: such requests wait until the running change
  // is over (the last one wins), and the focus is then revalidated (see docs/grid.md).
  struct TFocusRequest {
    enum TKind { frNone, frCell, frRelative, frRevalidate, frRecheck } Kind = frNone;
    vcl::TPoint P{-1, -1};
    TCellRelative Relative = crCurrent;
    bool SetFocus = false;
  };
  // Posted to the area when a focus change must wait for the message being handled.
  static constexpr vcl::Cardinal WM_SETTLEFOCUS = vcl::WM_USER + 0x0C31;
  void SettlePostedFocus();
  bool ColumnCanEdit(Integer AColumn) const;
  vcl::TPoint FindCellRelative(TCellRelative AKind, const vcl::TPoint& P);
  void RunFocus(const TFocusRequest& ARequest);
  void MoveFocus(Integer ARow, Integer AColumn, bool ASetFocus);
  // Removes the editor without validating or writing its value back (its cell no longer exists);
  // true when it held the input focus.
  bool DropFocus();
  bool FocusConsistent(bool ACellMatters = true) const;
  void ReactFocus(const vcl::TPoint& AReference);
  void FollowRows(Integer ARow, Integer ADelta);
  TCell* FInPlaceCell = nullptr;
  Integer FFocusedColumnID = -1;
  Integer FFocusBusy = 0;
  bool FFocusGone = false;
  TFocusRequest FPendingFocus;
  vcl::TPoint FFocusTarget{-1, -1};
  unsigned FModelGeneration = 0;
};

}  // namespace loma
