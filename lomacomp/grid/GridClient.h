#pragma once
// The base of the grid's four client areas: a window that the grid owns, paints in two steps
// (EraseBkgnd, then Draw, both with the clip rectangle), receives the grid's model events, and
// offers the drawing helpers the areas and the cell objects use.
#include <memory>

#include "lomacomp/grid/GridTypes.h"
#include "platform/vcl/Controls.h"

namespace loma {

class LOMA_COMP_API TCellGridClient : public vcl::TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCellGridClient(vcl::TComponent* AOwner);
  ~TCellGridClient() override;

  TCustomCellGrid* GetGrid() const noexcept { return FGrid; }
  TCellGridAppereance* GetAppereance() const;
  TCellGridDescription* GetDescription() const;
  TColumns* GetColumns() const;
  TRows* GetRows() const;
  TButtonBar* GetButtonBar() const;
  THorizontalBar* GetHorizontalBar() const;
  TVerticalBar* GetVerticalBar() const;
  TCells* GetCells() const;
  using vcl::TCustomControl::GetCanvas;

  // Required size: X a width, Y a height.
  virtual vcl::TPoint GetRequiredSize() { return {0, 0}; }
  virtual void Arrange(const vcl::TRect&) {}
  virtual void Draw(const vcl::TRect&) {}
  virtual void EraseBkgnd(const vcl::TRect&) {}
  virtual void EventScrollHorizontal(Integer, Integer) {}
  virtual void EventScrollVertical(Integer, Integer) {}
  virtual void EventEnable(bool) {}
  virtual void EventEnableColumn(Integer, bool) {}
  virtual void EventChangedMode(TCellGridMode) {}
  virtual void EventChangedColumns(TColumns*) {}
  virtual void EventChangedColumnCell(Integer, TCell*) {}
  virtual void EventRowSetCount(Integer) {}
  virtual void EventRowInsert(Integer) {}
  virtual void EventRowDelete(Integer) {}
  virtual void EventLSelect(Integer, bool) {}
  virtual void EventLFocusedChanged(Integer) {}
  virtual void EventTSelectColumn(Integer, bool) {}
  virtual void EventTSelectRow(Integer, bool) {}
  virtual void EventTCellEnter(Integer, Integer, TCell*) {}
  virtual void EventTCellExit(Integer, Integer, TCell*) {}
  virtual void EventTFocusedChanged(Integer, Integer) {}

  // The rectangle inset by the appearance's indents.
  vcl::TRect GetTextRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom) const;
  // The band of a separator kind: horizontally from x = AFrom to ATo at y = APos (thickness down),
  // vertically from y = AFrom to ATo at x = APos (thickness right).
  void DrawSeparator(TCellSeparator ASeparator, TDirection ADirection, Integer APos, Integer AFrom, Integer ATo);
  // Text in the canvas font with AStyle, clipped to ARect, aligned horizontally and centred
  // vertically.
  void DrawText(const vcl::TRect& ARect, vcl::TFontStyles AStyle, TTextAlign AAlign, const AnsiString& AText);
  // A bitmap centred in ARect (shifted by AOffset), clipped to it.
  void DrawBitmap(const vcl::TRect& ARect, const vcl::TBitmap* ABitmap, const vcl::TPoint& AOffset);
  // The first square glyph of the package bitmap AName, its black pixels in the canvas font colour,
  // centred in ARect.
  void DrawGlyph(const vcl::TRect& ARect, const AnsiString& AName);

  // The columns that the last paint of this area (or the last header hint look-up) went through:
  // bounded by the columns on the screen, however many the grid holds.
  Integer GetColumnsVisited() const noexcept { return FColumnsVisited; }

 protected:
  Integer FColumnsVisited = 0;
  void Paint() override;
  // True while the grid is alive and not being destroyed: events are ignored otherwise.
  bool Live() const noexcept;

 private:
  std::unique_ptr<vcl::TBitmap> FGlyph;
  TCustomCellGrid* FGrid;
};

}  // namespace loma
