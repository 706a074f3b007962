// The cell object's drawing base and its link to one grid.
#include "lomacomp/grid/Cell.h"

#include "lomacomp/grid/CellGrid.h"

namespace loma {

VCL_IMPLEMENT_COMPONENT(TCell, vcl::TComponent)

TCell::TCell(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}

// The token turns false first, so code holding it can tell that the object is going. Virtual calls
// made from here reach TCell's own versions, not those of a derived cell kind.
TCell::~TCell() {
  *FAlive = false;
  if (FInPlaceArea) FInPlaceArea->InPlaceCellLeaving(this);
  DeleteLinks(FGrid);
}

void TCell::CreateInPlace(TCells*, Integer ARow, Integer AColumn) {
  // The point holds the column in X and the row in Y; (-1, -1) means no cell is being edited.
  FInPlace = {AColumn, ARow};
}

void TCell::DestroyInPlace(TCells*) {
  FInPlace = {-1, -1};
}

void TCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags, const vcl::TRect&) {
  ACells->DrawCellBackground(ARow, AColumn);
}

bool TCell::SearchLinks(TCustomCellGrid*) const {
  const TColumns* Cols = FGrid ? FGrid->GetColumns() : nullptr;
  if (!Cols) return false;
  for (Integer I = 0; I < Cols->GetCount(); ++I)
    if (Cols->GetItem(I)->GetCell() == this) return true;
  return false;
}

void TCell::DeleteLinks(TCustomCellGrid*) {
  if (!FGrid) return;
  if (FInPlaceArea && FInPlaceArea == FGrid->GetCells()) FInPlaceArea->InPlaceCellLeaving(this);
  TColumns* Cols = FGrid->GetColumns();
  if (Cols)
    for (Integer I = 0; I < Cols->GetCount(); ++I)
      if (Cols->GetItem(I)->FCell == this) Cols->GetItem(I)->FCell = nullptr;
  DetachCellGrid(FGrid->GetCells());
  // Cleared last, because the steps above reach the cell area and the columns through it.
  FGrid = nullptr;
}

// Moving to another grid clears the old grid's columns through DeleteLinks. With nil, a cell named
// by two columns, one of which drops it, stays linked through the other; once no column names it,
// it is only detached.
void TCell::SetCellGrid(TCustomCellGrid* AGrid) {
  TCustomCellGrid* New = AGrid;
  if (AGrid == FGrid)
    New = FGrid;
  else if (!AGrid)
    New = SearchLinks(FGrid) ? FGrid : nullptr;
  if (New == FGrid) return;
  TCustomCellGrid* Current = FGrid;
  if (Current && New) {
    DeleteLinks(Current);
  } else if (Current) {
    DetachCellGrid(Current->GetCells());
  }
  if (New) AttachCellGrid(New->GetCells());
  FGrid = New;
}

}  // namespace loma
