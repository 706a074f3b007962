// Columns and their collection.
#include "lomacomp/grid/Cell.h"
#include "lomacomp/grid/CellGrid.h"
#include "lomacomp/grid/detail/GridButton_p.h"

namespace loma {

// Holds the grid's columns and passes their changes on to the grid. A column owns its caption
// button and its header cells, but only refers to its cell object, which it attaches to the grid
// and detaches again. Setters store the new value before they raise the grid's event, so that
// handlers already read the new state. Selection runs from the caption button through SetTSelected
// to the horizontal bar and the grid.
VCL_IMPLEMENT_COLLECTION_ITEM(TColumn, vcl::TCollectionItem, Published)
VCL_IMPLEMENT_PERSISTENT(TColumns, vcl::TCollection)

TColumn::TColumn(vcl::TCollection* ACollection) : vcl::TCollectionItem(ACollection) {
  TCustomCellGrid* Grid = GetGrid();
  FButton = new detail::TGridButton(Grid);
  if (Grid) FButton->SetParent(Grid->GetHorizontalBar());
  FButton->SetEnabled(false);
  // In the VCL this lets a click release a grouped button that is down, so that a click can also
  // deselect the column.
  FButton->SetAllowAllUp(true);
  FButton->SetShowHint(false);
  FButton->SetOnClick(vcl::TNotifyEvent(this, &TColumn::ClickButton));
  FHeader = std::make_unique<THeaderCells>(Grid ? Grid->GetHorizontalBar() : nullptr);
}

TColumn::~TColumn() {
  // Detaches the cell and tells the grid while the column still has its button and its place in
  // the collection.
  SetCell(nullptr);
  delete FButton;
  FButton = nullptr;
}

vcl::TPublished TColumn::Published() {
  using namespace vcl::published;
  // The VCL does not stream a property that equals its default, so these defaults must match the
  // values a new column starts with. The selected state is not listed and so is not stored.
  return {
      Property<&TColumn::GetWidth, &TColumn::SetWidth>("Width").Default(-1),
      Property<&TColumn::GetCell, &TColumn::SetCell>("Cell"),
      Property<&TColumn::GetVisible, &TColumn::SetVisible>("Visible").Default(true),
      Property<&TColumn::GetSeparator, &TColumn::SetSeparator>("Separator").Default(csNone),
      Property<&TColumn::GetHeader>("Header"),
      Property<&TColumn::GetEnabled, &TColumn::SetEnabled>("Enabled").Default(false),
      Property<&TColumn::GetTSelectable, &TColumn::SetTSelectable>("TSelectable").Default(false),
      Property<&TColumn::GetHint, &TColumn::SetHint>("Hint"),
  };
}

void TColumn::Assign(const vcl::TPersistent* ASource) {
  if (auto* S = dynamic_cast<const TColumn*>(ASource)) {
    // The fields are copied directly, without an event for each; SetCell and Changed then inform
    // the grid. The cell object is shared with the source, not duplicated.
    FWidth = S->FWidth;
    FVisible = S->FVisible;
    FSeparator = S->FSeparator;
    FHeader->Assign(S->FHeader.get());
    FEnabled = S->FEnabled;
    FTSelectable = S->FTSelectable;
    FTSelected = S->FTSelected;
    SetHint(S->GetHint());
    SetCell(S->FCell);
    Changed(false);
    return;
  }
  vcl::TCollectionItem::Assign(ASource);
}

AnsiString TColumn::GetDisplayName() const {
  AnsiString Name = "Column ";
  // Index 0 gives "Column A", index 2 "Column C".
  Name += static_cast<char>(static_cast<unsigned char>((65 + GetIndex()) % 256));
  return Name;
}

TColumns* TColumn::GetColumns() const noexcept {
  return static_cast<TColumns*>(GetCollection());
}

TCustomCellGrid* TColumn::GetGrid() const noexcept {
  TColumns* C = GetColumns();
  return C ? C->GetGrid() : nullptr;
}

void TColumn::SetWidth(Integer AValue) {
  FWidth = AValue;
  if (TCustomCellGrid* G = GetGrid()) G->EventChangedColumns(GetColumns());
}

void TColumn::SetVisible(bool AValue) {
  FVisible = AValue;
  if (TCustomCellGrid* G = GetGrid()) G->EventChangedColumns(GetColumns());
}

void TColumn::SetSeparator(TCellSeparator AValue) {
  FSeparator = AValue;
  if (TCustomCellGrid* G = GetGrid()) G->EventChangedColumns(GetColumns());
}

void TColumn::SetCell(TCell* AValue) {
  TCell* Old = FCell;
  FCell = AValue;
  TCustomCellGrid* G = GetGrid();
  // Detaching comes first, so that setting the same cell again leaves it attached.
  if (Old) Old->SetCellGrid(nullptr);
  if (FCell) FCell->SetCellGrid(G);
  if (G) G->EventChangedColumnCell(GetIndex(), FCell);
}

void TColumn::SetEnabled(bool AValue) {
  FEnabled = AValue;
  if (TCustomCellGrid* G = GetGrid()) G->EventEnableColumn(GetIndex(), AValue);
}

AnsiString TColumn::GetHint() const {
  return FButton ? ShortHint(FButton->GetHint()) : AnsiString();
}

void TColumn::SetHint(const AnsiString& AValue) {
  FButton->SetHint(AValue);
  // A column with a hint follows its parent's ShowHint; an empty text switches hints off for this
  // button alone.
  if (!AValue.empty())
    FButton->SetParentShowHint(true);
  else
    FButton->SetShowHint(false);
}

void TColumn::SetTSelectable(bool AValue) {
  // Any change of selectability, even to true, first ends the selection, so the grid hears of the
  // deselection.
  if (FTSelected) SetTSelected(false);
  FTSelectable = AValue;
  if (TCustomCellGrid* G = GetGrid(); G && G->GetModeValid()) G->GetHorizontalBar()->UpdateButtons();
}

void TColumn::SetTSelected(bool AValue) {
  FTSelected = AValue;
  TCustomCellGrid* G = GetGrid();
  if (!G) return;
  // The buttons are brought up to date before the event. Without a valid mode only they are
  // skipped; the event is still raised.
  if (G->GetModeValid()) G->GetHorizontalBar()->UpdateButtons();
  G->EventTSelectColumn(GetIndex(), AValue);
}

void TColumn::ClickButton(vcl::TObject* Sender) {
  // The button has already toggled when OnClick runs, so its Down state is the new selection.
  if (auto* B = dynamic_cast<vcl::TSpeedButton*>(Sender)) SetTSelected(B->GetDown());
}

TColumns::TColumns(TCustomCellGrid* AGrid) : vcl::TCollection(TColumn::StaticClass()), FGrid(AGrid) {}

TColumns::~TColumns() {
  // Clearing happens here, while the columns can still reach the grid through this collection;
  // BeginUpdate keeps the removals from calling Update.
  BeginUpdate();
  Clear();
}

vcl::TPersistent* TColumns::GetOwner() const {
  return FGrid;
}

void TColumns::Update(vcl::TCollectionItem* AItem) {
  vcl::TCollection::Update(AItem);
  // Changes made while the grid has no valid mode cause no layout here.
  if (!FGrid || !FGrid->GetModeValid()) return;
  FGrid->EventChangedColumns(this);
  FGrid->GetHorizontalBar()->UpdateButtons();
}

void TColumns::SetTSelectableAll(bool AValue) {
  FTSelectableAll = AValue;
  if (FGrid && FGrid->GetModeValid()) FGrid->GetHorizontalBar()->UpdateButtons();
}

Integer TColumns::GetTSelectedCount() const {
  Integer N = 0;
  // Counted afresh on each call, hidden columns included, so there is no total to keep in step.
  for (Integer I = 0; I < GetCount(); ++I) N += GetItem(I)->GetTSelected() ? 1 : 0;
  return N;
}

}  // namespace loma
