#pragma once
// Three of the grid's client areas: the button bar (corner buttons and the description), the
// horizontal bar (column caption buttons and header rows) and the vertical bar (row buttons).
#include <vector>

#include "lomacomp/grid/GridClient.h"
#include "platform/vcl/Buttons.h"

namespace loma {

class LOMA_COMP_API TButtonBar : public TCellGridClient {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TButtonBar(vcl::TComponent* AOwner);
  ~TButtonBar() override;

  vcl::TSpeedButton* GetButton(Integer AIndex) const { return FButtons[AIndex]; }
  void UpdateButtons();
  void UpdateHeader();
  void ClickButtons(vcl::TObject* Sender);

  vcl::TPoint GetRequiredSize() override;
  void Arrange(const vcl::TRect& ARect) override;
  void Draw(const vcl::TRect& ARect) override;
  void EraseBkgnd(const vcl::TRect& ARect) override;
  void EventChangedMode(TCellGridMode AMode) override;
  void EventEnable(bool AValue) override;

 protected:
  void MouseMove(vcl::TShiftState Shift, Integer X, Integer Y) override;

 private:
  vcl::TSpeedButton* FButtons[3] = {};
};

class LOMA_COMP_API THorizontalBar : public TCellGridClient {
  VCL_DECLARE_COMPONENT()

 public:
  explicit THorizontalBar(vcl::TComponent* AOwner);

  // The column layout: widths, edges, the cell area's horizontal extent, the caption buttons.
  void UpdateColumns();
  void ArrangeButtons();
  void UpdateButtons();
  void UpdateHeader();
  // The header cells' sizes changed: the spans are worked out anew when next needed.
  void InvalidateSpans() noexcept { FSpansValid = false; }
  // The first column of the header span (in header row ARow) that holds column AColumn.
  Integer SpanStart(Integer ARow, Integer AColumn);

  vcl::TPoint GetRequiredSize() override;
  void Arrange(const vcl::TRect& ARect) override;
  void Draw(const vcl::TRect& ARect) override;
  void EraseBkgnd(const vcl::TRect& ARect) override;
  void EventScrollHorizontal(Integer AOld, Integer ANew) override;
  void EventEnable(bool AValue) override;
  void EventChangedMode(TCellGridMode AMode) override;
  void EventChangedColumns(TColumns* AColumns) override;
  void EventTFocusedChanged(Integer ARow, Integer AColumn) override;

 protected:
  void MouseMove(vcl::TShiftState Shift, Integer X, Integer Y) override;

 private:
  // The columns whose caption buttons meet x = ALeft .. ARight (unscrolled): a range by bisection.
  void ButtonRange(Integer ALeft, Integer ARight, Integer& AFirst, Integer& AEnd) const;
  // For each header row and column, the first column of its span: built in one pass over the
  // columns after a change, so that painting and hints start at the first column shown.
  std::vector<Integer> FSpanStart[4];
  bool FSpansValid = false;
};

class LOMA_COMP_API TVerticalBar : public TCellGridClient {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TVerticalBar(vcl::TComponent* AOwner);
  ~TVerticalBar() override;

  Integer GetRowButtonCount() const noexcept { return static_cast<Integer>(FRowButtons.size()); }
  vcl::TSpeedButton* GetRowButton(Integer AIndex) const { return FRowButtons[AIndex]; }
  Integer GetVisibleRows() const noexcept { return FVisibleRows; }
  Integer GetPageRows() const noexcept { return FPageRows; }
  Integer GetShownRows() const noexcept { return FShownRows; }
  Integer GetFullRows() const noexcept { return FFullRows; }
  Integer GetRowsBottom() const noexcept { return FRowsBottom; }
  // The distance from one data row to the next: RowHeight + thickness of SeparatorRow.
  Integer Pitch() const;

  void ArrangeButtons(Integer N);
  void UpdateButtons();
  void ClickButtons(vcl::TObject* Sender);

  vcl::TPoint GetRequiredSize() override { return {0, 0}; }
  void Arrange(const vcl::TRect& ARect) override;
  void Draw(const vcl::TRect& ARect) override;
  void EraseBkgnd(const vcl::TRect& ARect) override;
  void EventScrollVertical(Integer AOld, Integer ANew) override;
  void EventEnable(bool AValue) override;
  void EventChangedMode(TCellGridMode AMode) override;
  void EventRowSetCount(Integer ACount) override;
  void EventRowInsert(Integer ARow) override;
  void EventRowDelete(Integer ARow) override;
  void EventTFocusedChanged(Integer ARow, Integer AColumn) override;

 private:
  // Steps 3 and 4 of the row metrics: shown rows from the scroll position, the buttons; the bar
  // itself is repainted when AAlways or when what it draws changed.
  void UpdateShown(bool AAlways);
  std::vector<vcl::TSpeedButton*> FRowButtons;
  Integer FVisibleRows = 0, FPageRows = 0, FShownRows = 0, FFullRows = 0, FRowsBottom = 0;
  bool FLastShown = false;  // the grid's last row is among the shown rows
};

}  // namespace loma
