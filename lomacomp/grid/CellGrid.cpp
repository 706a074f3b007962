// The grid component: construction and destruction, window style, messages, setters, layout of the
// four client areas, and the published form.
#include "lomacomp/grid/CellGrid.h"

#include "lomacomp/grid/Cell.h"
#include "platform/vcl/Windows.h"

namespace loma {

VCL_IMPLEMENT_COMPONENT(TCustomCellGrid, vcl::TCustomControl)
VCL_IMPLEMENT_COMPONENT(TCellGrid, TCustomCellGrid, Published)

TCustomCellGrid::TCustomCellGrid(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner) {
  // The four areas come first because the description is built on the button bar, and the mode
  // started below runs on the cell area.
  FButtonBar = new TButtonBar(this);
  FButtonBar->SetParent(this);
  FHorizontalBar = new THorizontalBar(this);
  FHorizontalBar->SetParent(this);
  FVerticalBar = new TVerticalBar(this);
  FVerticalBar->SetParent(this);
  FCells = new TCells(this);
  FCells->SetParent(this);
  FAppereance = std::make_unique<TCellGridAppereance>(this);
  FDescription = std::make_unique<TCellGridDescription>(FButtonBar);
  FColumns = std::make_unique<TColumns>(this);
  FRows = std::make_unique<TRows>(this);
  // Set only when all the parts exist: the size, enabled and font handlers and Arrange test this
  // flag before they touch them.
  FModeValid = true;
  FBorderStyle = vcl::bsSingle;
  FScrollbars = ssBoth;
  FMode = cmListbox;
  // Called directly, since SetMode returns early for an equal mode and would otherwise end a mode
  // that was never started.
  FCells->CreateMode(cmListbox);
  SetColor(vcl::clScrollBar);
  SetWidth(128);
  SetHeight(64);
}

TCustomCellGrid::~TCustomCellGrid() {
  // Freed with its owner or parent, which are being destroyed already, the grid raises none of the
  // application's events while it ends its mode: the object of the handlers (its form) may be gone.
  if (GetComponentState().Contains(vcl::csDestroying)) {
    FOnCaptionRow = {};
    FOnCaptionColumn = {};
    FOnDataRead = FOnDataWrite = FOnDataChanged = {};
    FOnDataEnabled = {};
    FOnDataQuery = {};
    FOnLSelect = {};
    FOnLFocus = {};
    FOnLClick = FOnLDblClick = {};
    FOnTSelectColumn = FOnTSelectRow = {};
    FOnTCellEnter = FOnTCellExit = {};
  }
  // The mode ends while every part still exists; clearing the flag afterwards keeps messages that
  // arrive during the teardown from laying out freed areas.
  FCells->DestroyMode(FMode);
  FModeValid = false;
  // Each sub-object is freed while the grid still names it: the columns unlink their cells from
  // this grid as they go.
  FAppereance.reset();
  FDescription.reset();
  // reset() would null the pointer before deleting, and the columns could no longer be reached
  // through the grid while they unlink their cells. Deleting first and releasing afterwards keeps
  // GetColumns valid until they are gone.
  delete FColumns.get();
  (void)FColumns.release();
  delete FButtonBar;
  FButtonBar = nullptr;
  delete FHorizontalBar;
  FHorizontalBar = nullptr;
  FRows.reset();
  delete FCells;
  FCells = nullptr;
}

void TCustomCellGrid::CreateParams(vcl::TCreateParams& Params) {
  vcl::TCustomControl::CreateParams(Params);
  // Keeps the grid's own painting out of its child windows, the four areas.
  Params.Style |= vcl::WS_CLIPCHILDREN;
  if (FBorderStyle == vcl::bsSingle) {
    if (GetCtl3D())
      Params.ExStyle |= vcl::WS_EX_CLIENTEDGE;
    else
      Params.Style |= vcl::WS_BORDER;
  }
}

void TCustomCellGrid::WndProc(vcl::TMessage& Message) {
  vcl::TCustomControl::WndProc(Message);
}

void TCustomCellGrid::WMSize(vcl::TMessage& Message) {
  vcl::TCustomControl::WMSize(Message);
  if (FModeValid) Arrange(GetClientRect());
}

void TCustomCellGrid::CMEnabledChanged(vcl::TMessage& Message) {
  vcl::TCustomControl::CMEnabledChanged(Message);
  if (FModeValid) EventEnable(GetEnabled());
}

// The kind of border is chosen in CreateParams, so a change of Ctl3D needs a new window; without a
// border there is nothing to change.
void TCustomCellGrid::CMCtl3DChanged(vcl::TMessage& Message) {
  vcl::TCustomControl::CMCtl3DChanged(Message);
  if (FBorderStyle != vcl::bsNone && HandleAllocated()) RecreateWnd();
}

// The grid's own font (the buttons' font) keeps its value when the parent's font changes: only the
// cell and header fonts follow the parent, each while its ParentFont... flag is set.
void TCustomCellGrid::CMParentFontChanged(vcl::TMessage&) {
  if (FModeValid) FAppereance->CMParentFontChanged();
}

void TCustomCellGrid::SetBorderStyle(vcl::TBorderStyle AValue) {
  FBorderStyle = AValue;
  // The border is part of the window style, which CreateParams sets only when the window is
  // created.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomCellGrid::SetScrollbars(TScrollStyle AValue) {
  FScrollbars = AValue;
  // The scroll bars belong to the cell area's window, so that one is recreated. The layout follows
  // because the header bars are sized from the cell area's client size.
  if (FCells->HandleAllocated()) FCells->RecreateWnd();
  if (HandleAllocated()) Arrange(GetClientRect());
}

// The order matters: the old mode is ended while FMode still names it, the new one starts with
// FMode already set, and the areas hear of the change only when it is complete.
void TCustomCellGrid::SetMode(TCellGridMode AValue) {
  if (AValue == FMode) return;
  FCells->DestroyMode(FMode);
  FMode = AValue;
  FCells->CreateMode(AValue);
  EventChangedMode(AValue);
}

// Assigning the handler already set changes nothing; a different one makes the vertical bar update
// its buttons. The destructor clears the field directly and so bypasses this update.
void TCustomCellGrid::SetOnCaptionRow(const TEventCaptionRow& A) {
  if (A == FOnCaptionRow) return;
  FOnCaptionRow = A;
  if (FModeValid) FVerticalBar->UpdateButtons();
}

void TCustomCellGrid::SetOnCaptionColumn(const TEventCaptionColumn& A) {
  if (A == FOnCaptionColumn) return;
  FOnCaptionColumn = A;
  if (FModeValid) FHorizontalBar->UpdateButtons();
}

// The corner is as wide as the wider of button bar and vertical bar, and as high as the higher of
// button bar and horizontal bar. Needs of 60x20, a width of 45 and a height of 40 give a 60x40
// corner, so a 400x300 client area leaves 340x260 for the cells.
void TCustomCellGrid::Arrange(const vcl::TRect& ARect) {
  if (!FModeValid) return;
  const vcl::TPoint B = FButtonBar->GetRequiredSize();
  const vcl::TPoint V = FVerticalBar->GetRequiredSize();
  const vcl::TPoint H = FHorizontalBar->GetRequiredSize();
  const Integer W = std::max(B.X, V.X);
  const Integer Ht = std::max(B.Y, H.Y);
  FButtonBar->SetBounds(0, 0, W, Ht);
  // Must precede the two bars, which take their length from the cell area's client size: with a
  // 17-pixel vertical scroll bar, 340 becomes 323 and the horizontal bar ends where the cells do.
  // The lower limit of 0 covers a grid smaller than its corner.
  FCells->SetBounds(W, Ht, std::max(0, GetClientWidth() - W), std::max(0, GetClientHeight() - Ht));
  FHorizontalBar->SetBounds(W, 0, FCells->GetClientWidth(), Ht);
  FVerticalBar->SetBounds(0, Ht, W, FCells->GetClientHeight());
  ArrangeClients(ARect);
}

// Lets each area lay out its own content, once Arrange has given it its bounds.
void TCustomCellGrid::ArrangeClients(const vcl::TRect&) {
  if (!FModeValid) return;
  FButtonBar->Arrange(FButtonBar->GetClientRect());
  FHorizontalBar->Arrange(FHorizontalBar->GetClientRect());
  FVerticalBar->Arrange(FVerticalBar->GetClientRect());
  FCells->Arrange(FCells->GetClientRect());
}

// Only a focused cell whose cell object holds the input focus is put to the data query, which then
// decides the result. No focused column, a column index out of range or a column without a cell
// object counts as valid.
bool TCustomCellGrid::IsValid() {
  const Integer X = FCells->TFocused.X;
  if (X < 0 || X >= FColumns->GetCount()) return true;
  TCell* Cell = FColumns->GetItem(X)->GetCell();
  if (!Cell || !Cell->GetFocus()) return true;
  return EventDataQuery(FCells->TFocused.Y, X, Cell);
}

vcl::TPublished TCellGrid::Published() {
  using namespace vcl::published;
  using G = TCellGrid;
  // The defaults must equal the values the constructor sets: a property at its default is left out
  // of the form file, so a loaded grid relies on the constructor for it. The names are what form
  // files store, so their spelling has to stay.
  return {
      Property<&G::GetAppereance>("Appereance"),
      Property<&G::GetDescription>("Description"),
      Property<&G::GetColumns>("Columns"),
      Property<&G::GetRows>("Rows"),
      Property<&G::GetBorderStyle, &G::SetBorderStyle>("BorderStyle").Default(vcl::bsSingle),
      Property<&G::GetScrollbars, &G::SetScrollbars>("Scrollbars").Default(ssBoth),
      Property<&G::GetMode, &G::SetMode>("Mode").Default(cmListbox),
      Property<&G::GetOnCaptionRow, &G::SetOnCaptionRow>("OnCaptionRow"),
      Property<&G::GetOnCaptionColumn, &G::SetOnCaptionColumn>("OnCaptionColumn"),
      Property<&G::GetOnDataRead, &G::SetOnDataRead>("OnDataRead"),
      Property<&G::GetOnDataWrite, &G::SetOnDataWrite>("OnDataWrite"),
      Property<&G::GetOnDataEnabled, &G::SetOnDataEnabled>("OnDataEnabled"),
      Property<&G::GetOnDataChanged, &G::SetOnDataChanged>("OnDataChanged"),
      Property<&G::GetOnDataQuery, &G::SetOnDataQuery>("OnDataQuery"),
      Property<&G::GetOnLSelect, &G::SetOnLSelect>("OnLSelect"),
      Property<&G::GetOnLFocus, &G::SetOnLFocus>("OnLFocus"),
      Property<&G::GetOnLClick, &G::SetOnLClick>("OnLClick"),
      Property<&G::GetOnLDblClick, &G::SetOnLDblClick>("OnLDblClick"),
      Property<&G::GetOnTSelectColumn, &G::SetOnTSelectColumn>("OnTSelectColumn"),
      Property<&G::GetOnTSelectRow, &G::SetOnTSelectRow>("OnTSelectRow"),
      Property<&G::GetOnTCellEnter, &G::SetOnTCellEnter>("OnTCellEnter"),
      Property<&G::GetOnTCellExit, &G::SetOnTCellExit>("OnTCellExit"),
  };
}

}  // namespace loma
