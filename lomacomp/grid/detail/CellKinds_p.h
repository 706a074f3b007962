#pragma once
// What the cell kinds share: reporting a change of the in-place editor to the grid, and the canvas
// font's weight. Internal.
#include "lomacomp/grid/CellGrid.h"

namespace loma::detail {

// The grid's EventDataChanged at the cell's in-place position; nothing when the cell is not linked
// or not in place.
inline void ReportInPlaceChange(TCell* ACell) {
  TCustomCellGrid* Grid = ACell->GetCellGrid();
  const vcl::TPoint P = ACell->GetInPlacePosition();
  if (Grid && P.X >= 0 && P.Y >= 0) Grid->EventDataChanged(P.Y, P.X, ACell);
}

// The text rectangle of a cell: the cell inset by the appearance's indents.
inline vcl::TRect CellTextRect(const TCells* ACells, const vcl::TRect& ARect) {
  return ACells->GetTextRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
}

}  // namespace loma::detail
