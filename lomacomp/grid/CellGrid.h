/*
 * Declares a grid control that stands between its model, its four client areas and the
 * application. A change in the model arrives at one of the Event methods, which passes it to the
 * areas and, for selection, list focus and cell entry or exit, on to a handler. Requests travel
 * the other way: an area needing a caption, a value or a permission calls an Event method, which
 * asks the handler or falls back to a default. The handlers are delegates that may be empty, so a
 * grid with none assigned still works on those defaults. FModeValid gates the notifications to the
 * areas, but not the requests.
 */
#pragma once
// The cell grid component: a container of four client areas that shows a table whose values the
// application supplies cell by cell through data events. TCustomCellGrid is the component,
// TCellGrid its published form.
#include <memory>

#include "lomacomp/grid/GridAppereance.h"
#include "lomacomp/grid/GridBars.h"
#include "lomacomp/grid/GridCells.h"
#include "lomacomp/grid/GridModel.h"

namespace loma {

using TEventCaptionRow = vcl::TDelegate<void(TCustomCellGrid* Sender, Integer Row, AnsiString& Caption)>;
using TEventCaptionColumn = vcl::TDelegate<void(TCustomCellGrid* Sender, Integer Column, AnsiString& Caption)>;
using TEventDataTransfer = vcl::TDelegate<void(TCustomCellGrid* Sender, Integer Row, Integer Column, TCell* Cell)>;
using TEventDataEnabled = vcl::TDelegate<bool(TCustomCellGrid* Sender, Integer Row, Integer Column)>;
using TEventDataQuery = vcl::TDelegate<bool(TCustomCellGrid* Sender, Integer Row, Integer Column, TCell* Cell)>;
using TEventLSelect = vcl::TDelegate<void(TCustomCellGrid* Sender, Integer Row, bool Selected)>;
using TEventLFocus = vcl::TDelegate<void(TCustomCellGrid* Sender, Integer Row)>;
using TEventTSelect = vcl::TDelegate<void(TCustomCellGrid* Sender, Integer Index, bool Selected)>;
using TEventTFocus = vcl::TDelegate<void(TCustomCellGrid* Sender, Integer Row, Integer Column, TCell* Cell)>;

class LOMA_COMP_API TCustomCellGrid : public vcl::TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomCellGrid(vcl::TComponent* AOwner);
  ~TCustomCellGrid() override;

  TButtonBar* GetButtonBar() const noexcept { return FButtonBar; }
  THorizontalBar* GetHorizontalBar() const noexcept { return FHorizontalBar; }
  TVerticalBar* GetVerticalBar() const noexcept { return FVerticalBar; }
  TCells* GetCells() const noexcept { return FCells; }
  // This object and the three below are held by unique_ptr, so callers get a borrowed pointer:
  // they must not delete it or keep it beyond the life of the grid.
  TCellGridAppereance* GetAppereance() const noexcept { return FAppereance.get(); }
  TCellGridDescription* GetDescription() const noexcept { return FDescription.get(); }
  TColumns* GetColumns() const noexcept { return FColumns.get(); }
  TRows* GetRows() const noexcept { return FRows.get(); }
  // False once destruction began: the model's notifications then reach nobody.
  bool GetModeValid() const noexcept { return FModeValid; }

  vcl::TBorderStyle GetBorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(vcl::TBorderStyle AValue);
  TScrollStyle GetScrollbars() const noexcept { return FScrollbars; }
  void SetScrollbars(TScrollStyle AValue);
  // Cell focus exists only in cmTable. TCells::RunFocus returns at once in another mode, and tests
  // the mode again after each round because a handler may have switched it.
  TCellGridMode GetMode() const noexcept { return FMode; }
  void SetMode(TCellGridMode AValue);

  // Layout of the four areas (then ArrangeClients), and of each area within itself.
  void Arrange(const vcl::TRect& ARect);
  void ArrangeClients(const vcl::TRect& ARect);
  // Whether the value being edited may stand.
  bool IsValid();

  // The model's notifications, passed to the button bar, horizontal bar, vertical bar and cell area
  // in this order, then to the application where it has an event.
  void EventScrollHorizontal(Integer AOld, Integer ANew);
  void EventScrollVertical(Integer AOld, Integer ANew);
  void EventEnable(bool AValue);
  void EventEnableColumn(Integer AColumn, bool AValue);
  void EventChangedMode(TCellGridMode AMode);
  void EventChangedColumns(TColumns* AColumns);
  void EventChangedColumnCell(Integer AColumn, TCell* ACell);
  void EventRowSetCount(Integer ACount);
  void EventRowInsert(Integer ARow);
  void EventRowDelete(Integer ARow);
  void EventLSelect(Integer ARow, bool AValue);
  void EventLFocusedChanged(Integer ARow);
  void EventTSelectColumn(Integer AColumn, bool AValue);
  void EventTSelectRow(Integer ARow, bool AValue);
  void EventTCellEnter(Integer ARow, Integer AColumn, TCell* ACell);
  void EventTCellExit(Integer ARow, Integer AColumn, TCell* ACell);
  // Row comes first here, while the cell area keeps its focus as a point with X as column and Y as
  // row. (-1, -1) reports that no cell is focused. It also arrives when rows inserted or deleted
  // above shift the focused cell.
  void EventTFocusedChanged(Integer ARow, Integer AColumn);
  // Events only the grid handles.
  void EventLClick();
  void EventLDblClick();
  // ACaption is an output: the default text is built first, then the handler may replace it.
  void EventCaptionRow(Integer ARow, AnsiString& ACaption);
  void EventCaptionColumn(Integer AColumn, AnsiString& ACaption);
  void EventDataRead(Integer ARow, Integer AColumn, TCell* ACell);
  void EventDataWrite(Integer ARow, Integer AColumn, TCell* ACell);
  void EventDataChanged(Integer ARow, Integer AColumn, TCell* ACell);
  // Without a handler the answer is true, so a value stands unless the application objects. On
  // false TCells::MoveFocus returns before touching the current editor, and the focus stays put.
  bool EventDataQuery(Integer ARow, Integer AColumn, TCell* ACell);
  // Without a handler the answer is false, the reverse of EventDataQuery: a grid that has no
  // OnDataEnabled has no editable cell, and FindCellRelative then skips its search.
  bool EventDataEnabled(Integer ARow, Integer AColumn);

  const TEventCaptionRow& GetOnCaptionRow() const noexcept { return FOnCaptionRow; }
  void SetOnCaptionRow(const TEventCaptionRow& A);
  const TEventCaptionColumn& GetOnCaptionColumn() const noexcept { return FOnCaptionColumn; }
  void SetOnCaptionColumn(const TEventCaptionColumn& A);
  const TEventDataTransfer& GetOnDataRead() const noexcept { return FOnDataRead; }
  // Assigning a data handler only stores it. Cells already painted are not read again until
  // something invalidates them, for instance TCells::UpdateCells.
  void SetOnDataRead(const TEventDataTransfer& A) { FOnDataRead = A; }
  const TEventDataTransfer& GetOnDataWrite() const noexcept { return FOnDataWrite; }
  void SetOnDataWrite(const TEventDataTransfer& A) { FOnDataWrite = A; }
  const TEventDataEnabled& GetOnDataEnabled() const noexcept { return FOnDataEnabled; }
  // The focused cell is not checked against the new handler here. TCells::EnableCell does that for
  // one cell in table mode.
  void SetOnDataEnabled(const TEventDataEnabled& A) { FOnDataEnabled = A; }
  const TEventDataTransfer& GetOnDataChanged() const noexcept { return FOnDataChanged; }
  void SetOnDataChanged(const TEventDataTransfer& A) { FOnDataChanged = A; }
  const TEventDataQuery& GetOnDataQuery() const noexcept { return FOnDataQuery; }
  void SetOnDataQuery(const TEventDataQuery& A) { FOnDataQuery = A; }
  const TEventLSelect& GetOnLSelect() const noexcept { return FOnLSelect; }
  void SetOnLSelect(const TEventLSelect& A) { FOnLSelect = A; }
  const TEventLFocus& GetOnLFocus() const noexcept { return FOnLFocus; }
  void SetOnLFocus(const TEventLFocus& A) { FOnLFocus = A; }
  const vcl::TNotifyEvent& GetOnLClick() const noexcept { return FOnLClick; }
  void SetOnLClick(const vcl::TNotifyEvent& A) { FOnLClick = A; }
  const vcl::TNotifyEvent& GetOnLDblClick() const noexcept { return FOnLDblClick; }
  void SetOnLDblClick(const vcl::TNotifyEvent& A) { FOnLDblClick = A; }
  const TEventTSelect& GetOnTSelectColumn() const noexcept { return FOnTSelectColumn; }
  void SetOnTSelectColumn(const TEventTSelect& A) { FOnTSelectColumn = A; }
  const TEventTSelect& GetOnTSelectRow() const noexcept { return FOnTSelectRow; }
  void SetOnTSelectRow(const TEventTSelect& A) { FOnTSelectRow = A; }
  const TEventTFocus& GetOnTCellEnter() const noexcept { return FOnTCellEnter; }
  // A handler may ask for another focus while the focus is still moving: TCells::RunFocus stores
  // the request and runs it afterwards, so the new focus is not yet in place when the call
  // returns.
  void SetOnTCellEnter(const TEventTFocus& A) { FOnTCellEnter = A; }
  const TEventTFocus& GetOnTCellExit() const noexcept { return FOnTCellExit; }
  void SetOnTCellExit(const TEventTFocus& A) { FOnTCellExit = A; }

  void WndProc(vcl::TMessage& Message) override;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void WMSize(vcl::TMessage& Message) override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
  void CMCtl3DChanged(vcl::TMessage& Message) override;
  void CMParentFontChanged(vcl::TMessage& Message) override;

 private:
  // The fan-out in the Event methods uses the three bars and FCells without a null test, so all
  // four must exist for as long as FModeValid is true.
  TButtonBar* FButtonBar = nullptr;
  THorizontalBar* FHorizontalBar = nullptr;
  TVerticalBar* FVerticalBar = nullptr;
  // Unless reset earlier, the unique_ptr members are destroyed in reverse order of declaration:
  // rows, columns, description, appearance. Moving a declaration changes that order.
  std::unique_ptr<TCellGridAppereance> FAppereance;
  std::unique_ptr<TCellGridDescription> FDescription;
  std::unique_ptr<TColumns> FColumns;
  std::unique_ptr<TRows> FRows;
  TCells* FCells = nullptr;
  vcl::TBorderStyle FBorderStyle = vcl::bsSingle;
  TScrollStyle FScrollbars = ssBoth;
  TCellGridMode FMode = cmListbox;
  // Starts false, so a notification raised while the grid is still being built stops before it
  // reaches an area pointer that is null.
  bool FModeValid = false;
  TEventCaptionRow FOnCaptionRow;
  TEventCaptionColumn FOnCaptionColumn;
  TEventDataTransfer FOnDataRead, FOnDataWrite, FOnDataChanged;
  TEventDataEnabled FOnDataEnabled;
  TEventDataQuery FOnDataQuery;
  TEventLSelect FOnLSelect;
  TEventLFocus FOnLFocus;
  // These pass only the sender; a handler that needs the row must get it from the grid.
  vcl::TNotifyEvent FOnLClick, FOnLDblClick;
  // Both share one delegate type, whose Index is a column number for the first and a row number
  // for the second.
  TEventTSelect FOnTSelectColumn, FOnTSelectRow;
  TEventTFocus FOnTCellEnter, FOnTCellExit;
};

// Adds no state and overrides nothing: a change of behaviour belongs in TCustomCellGrid, where it
// reaches every descendant.
class LOMA_COMP_API TCellGrid : public TCustomCellGrid {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCellGrid(vcl::TComponent* AOwner) : TCustomCellGrid(AOwner) {}
  static vcl::TPublished Published();
};

}  // namespace loma
