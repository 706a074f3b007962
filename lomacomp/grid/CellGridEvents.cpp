// The grid's fan-out of model events to its four client areas (button bar, horizontal bar,
// vertical bar, cell area, in this order) and then to the application, and the data and caption
// events.
#include <cstdio>

#include "lomacomp/grid/Cell.h"
#include "lomacomp/grid/CellGrid.h"

namespace loma {

// The return leaves the method that uses the macro, so with FModeValid false the application's
// handler after it is skipped too. The flag is read once, before the first area. Call is expanded
// four times, so its arguments must be free of side effects. An exception from one area keeps the
// notification from the later ones and from the handler.
#define LOMA_GRID_FAN_OUT(Call) \
  do {                          \
    if (!FModeValid) return;    \
    FButtonBar->Call;           \
    FHorizontalBar->Call;       \
    FVerticalBar->Call;         \
    FCells->Call;               \
  } while (false)

void TCustomCellGrid::EventScrollHorizontal(Integer AOld, Integer ANew) {
  LOMA_GRID_FAN_OUT(EventScrollHorizontal(AOld, ANew));
}
void TCustomCellGrid::EventScrollVertical(Integer AOld, Integer ANew) {
  LOMA_GRID_FAN_OUT(EventScrollVertical(AOld, ANew));
}
void TCustomCellGrid::EventEnable(bool AValue) {
  LOMA_GRID_FAN_OUT(EventEnable(AValue));
}
void TCustomCellGrid::EventEnableColumn(Integer AColumn, bool AValue) {
  LOMA_GRID_FAN_OUT(EventEnableColumn(AColumn, AValue));
}
void TCustomCellGrid::EventChangedMode(TCellGridMode AMode) {
  LOMA_GRID_FAN_OUT(EventChangedMode(AMode));
}
void TCustomCellGrid::EventChangedColumns(TColumns* AColumns) {
  LOMA_GRID_FAN_OUT(EventChangedColumns(AColumns));
}
void TCustomCellGrid::EventChangedColumnCell(Integer AColumn, TCell* ACell) {
  LOMA_GRID_FAN_OUT(EventChangedColumnCell(AColumn, ACell));
}
void TCustomCellGrid::EventRowSetCount(Integer ACount) {
  LOMA_GRID_FAN_OUT(EventRowSetCount(ACount));
}
void TCustomCellGrid::EventRowInsert(Integer ARow) {
  LOMA_GRID_FAN_OUT(EventRowInsert(ARow));
}
void TCustomCellGrid::EventRowDelete(Integer ARow) {
  LOMA_GRID_FAN_OUT(EventRowDelete(ARow));
}
void TCustomCellGrid::EventTFocusedChanged(Integer ARow, Integer AColumn) {
  LOMA_GRID_FAN_OUT(EventTFocusedChanged(ARow, AColumn));
}
void TCustomCellGrid::EventLSelect(Integer ARow, bool AValue) {
  LOMA_GRID_FAN_OUT(EventLSelect(ARow, AValue));
  // The handler comes last so that all four areas have been told of the change before application
  // code runs and perhaps queries the grid.
  if (FOnLSelect) FOnLSelect(this, ARow, AValue);
}
void TCustomCellGrid::EventLFocusedChanged(Integer ARow) {
  LOMA_GRID_FAN_OUT(EventLFocusedChanged(ARow));
  if (FOnLFocus) FOnLFocus(this, ARow);
}
void TCustomCellGrid::EventTSelectColumn(Integer AColumn, bool AValue) {
  LOMA_GRID_FAN_OUT(EventTSelectColumn(AColumn, AValue));
  if (FOnTSelectColumn) FOnTSelectColumn(this, AColumn, AValue);
}
void TCustomCellGrid::EventTSelectRow(Integer ARow, bool AValue) {
  LOMA_GRID_FAN_OUT(EventTSelectRow(ARow, AValue));
  if (FOnTSelectRow) FOnTSelectRow(this, ARow, AValue);
}
void TCustomCellGrid::EventTCellEnter(Integer ARow, Integer AColumn, TCell* ACell) {
  LOMA_GRID_FAN_OUT(EventTCellEnter(ARow, AColumn, ACell));
  if (FOnTCellEnter) FOnTCellEnter(this, ARow, AColumn, ACell);
}
void TCustomCellGrid::EventTCellExit(Integer ARow, Integer AColumn, TCell* ACell) {
  LOMA_GRID_FAN_OUT(EventTCellExit(ARow, AColumn, ACell));
  if (FOnTCellExit) FOnTCellExit(this, ARow, AColumn, ACell);
}

#undef LOMA_GRID_FAN_OUT

// Touches no area, hence no FModeValid test; with an empty delegate the click is dropped.
void TCustomCellGrid::EventLClick() {
  if (FOnLClick) FOnLClick(this);
}

void TCustomCellGrid::EventLDblClick() {
  if (FOnLDblClick) FOnLDblClick(this);
}

void TCustomCellGrid::EventCaptionRow(Integer ARow, AnsiString& ACaption) {
  // "%<places>.<places or 0>d" applied to Row + 1 (computed wide: the last row of a full grid).
  const Integer Places = FAppereance->GetRowCaptionPlaces();
  char Text[64];
  // Places is the minimum width, and with zeros also the minimum number of digits: row 4 with 3
  // places gives "005", or "  5" without zeros. Longer numbers are not cut, so row 999 gives
  // "1000". snprintf limits the text to the buffer.
  std::snprintf(Text, sizeof Text, "%*.*lld", Places, FAppereance->GetRowCaptionZeros() ? Places : 0,
                static_cast<long long>(ARow) + 1);
  ACaption = HeaderCaption(Text);
  if (FOnCaptionRow) FOnCaptionRow(this, ARow, ACaption);
  // Applied a second time because the handler may have put in a text of its own.
  ACaption = HeaderCaption(ACaption);
}

void TCustomCellGrid::EventCaptionColumn(Integer AColumn, AnsiString& ACaption) {
  // One character counted from 'A': column 0 gives "A", column 25 gives "Z". The remainder keeps
  // the code within a byte, so column 256 gives "A" again.
  ACaption.assign(1, static_cast<char>(static_cast<unsigned char>((65 + AColumn) % 256)));
  if (FOnCaptionColumn) FOnCaptionColumn(this, AColumn, ACaption);
  ACaption = HeaderCaption(ACaption);
}

// Without a handler ACell keeps whatever it held before the call.
void TCustomCellGrid::EventDataRead(Integer ARow, Integer AColumn, TCell* ACell) {
  if (FOnDataRead) FOnDataRead(this, ARow, AColumn, ACell);
}

void TCustomCellGrid::EventDataWrite(Integer ARow, Integer AColumn, TCell* ACell) {
  if (FOnDataWrite) FOnDataWrite(this, ARow, AColumn, ACell);
}

void TCustomCellGrid::EventDataChanged(Integer ARow, Integer AColumn, TCell* ACell) {
  // The column's own cell object is refreshed, which need not be ACell, and this happens before
  // the handler and even without one. An index out of range or a column with no cell object skips
  // only this step.
  if (AColumn >= 0 && AColumn < FColumns->GetCount())
    if (TCell* C = FColumns->GetItem(AColumn)->GetCell()) C->UpdateHiddenProperties(FCells);
  if (FOnDataChanged) FOnDataChanged(this, ARow, AColumn, ACell);
}

bool TCustomCellGrid::EventDataQuery(Integer ARow, Integer AColumn, TCell* ACell) {
  if (AColumn >= 0 && AColumn < FColumns->GetCount())
    if (TCell* C = FColumns->GetItem(AColumn)->GetCell()) C->UpdateHiddenProperties(FCells);
  // With no cell object there is nothing to lock, but the handler is still asked and must cope
  // with a null Cell.
  if (!ACell) return FOnDataQuery ? FOnDataQuery(this, ARow, AColumn, ACell) : true;
  // The handler may free the cell object: it is unlocked only while it exists.
  const auto Alive = ACell->AliveToken();
  // While the cell is locked, a focus request made by the handler outside a running focus change
  // is postponed by TCells::RunFocus through a posted message, so the editor is not replaced in
  // the middle of its own query.
  ACell->Lock();
  bool Result = true;
  try {
    if (FOnDataQuery) Result = FOnDataQuery(this, ARow, AColumn, ACell);
  } catch (...) {
    // The lock must be undone on this path too: a cell left locked would have later focus requests
    // postponed again and again.
    if (*Alive) ACell->UnLock();
    throw;
  }
  if (*Alive) ACell->UnLock();
  return Result;
}

// Does no range check of its own; TCells::GetCellEditable tests row and column before it asks.
bool TCustomCellGrid::EventDataEnabled(Integer ARow, Integer AColumn) {
  return FOnDataEnabled ? FOnDataEnabled(this, ARow, AColumn) : false;
}

}  // namespace loma
