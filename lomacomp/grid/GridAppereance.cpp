// The appearance: setters and their notifications, and the rules by which the fonts follow the
// grid's parent.
#include "lomacomp/grid/CellGrid.h"

namespace loma {

// Keeps the look of a grid and passes each change on to the parts of the grid it affects. Sizes,
// separators, indents and the caption format are stored here, and their setters then rearrange or
// repaint as much as the change needs, most of them only once the grid reports GetModeValid.
// Colours and the button and cell fonts are forwarded to the grid and its areas. The header and
// cell fonts follow the font of the grid's parent until they are changed directly, which the font
// change handlers detect by clearing a flag.
VCL_IMPLEMENT_PERSISTENT(TCellGridAppereance, vcl::TPersistent, Published)

TCellGridAppereance::TCellGridAppereance(TCustomCellGrid* AGrid)
    : FGrid(AGrid), FFontHeader(std::make_unique<vcl::TFont>()) {
  // From here on every change of the header font, whoever makes it, ends in HeaderFontChanged and
  // so clears FParentFontHeader.
  FFontHeader->SetOnChange(vcl::TNotifyEvent(this, &TCellGridAppereance::HeaderFontChanged));
}

TCellGridAppereance::~TCellGridAppereance() = default;

vcl::TPublished TCellGridAppereance::Published() {
  using namespace vcl::published;
  using A = TCellGridAppereance;
  // The defaults of the stored sizes and flags repeat the field initializers in the class and must
  // change together with them, since a value equal to its default is not written. A font is
  // written only while it does not follow the parent.
  return {
      Property<&A::GetColumnWidth, &A::SetColumnWidth>("ColumnWidth").Default(18),
      Property<&A::GetRowHeight, &A::SetRowHeight>("RowHeight").Default(18),
      Property<&A::GetSeparatorOutline, &A::SetSeparatorOutline>("SeparatorOutline").Default(csDouble),
      Property<&A::GetSeparatorRow, &A::SetSeparatorRow>("SeparatorRow").Default(csSingle),
      Property<&A::GetIndentHorizontal, &A::SetIndentHorizontal>("IndentHorizontal").Default(2),
      Property<&A::GetIndentVertical, &A::SetIndentVertical>("IndentVertical").Default(2),
      Property<&A::GetHeaderRowHeight, &A::SetHeaderRowHeight>("HeaderRowHeight").Default(18),
      Property<&A::GetHeaderRowIndent, &A::SetHeaderRowIndent>("HeaderRowIndent").Default(1),
      Property<&A::GetHeaderRowCount, &A::SetHeaderRowCount>("HeaderRowCount").Default(0),
      Property<&A::GetRowCaptionPlaces, &A::SetRowCaptionPlaces>("RowCaptionPlaces").Default(4),
      Property<&A::GetRowCaptionZeros, &A::SetRowCaptionZeros>("RowCaptionZeros").Default(true),
      Property<&A::GetColorDescription, &A::SetColorDescription>("ColorDescription").Default(vcl::clBtnFace),
      Property<&A::GetColorHeader, &A::SetColorHeader>("ColorHeader").Default(vcl::clAppWorkSpace),
      Property<&A::GetColorCells, &A::SetColorCells>("ColorCells").Default(vcl::clWhite),
      Property<&A::GetFontButtons, &A::SetFontButtons>("FontButtons").StoredWhen<&A::IsFontButtonsStored>(),
      Property<&A::GetParentFontButtons, &A::SetParentFontButtons>("ParentFontButtons").Default(true),
      Property<&A::GetFontHeader, &A::SetFontHeader>("FontHeader").StoredWhen<&A::IsFontHeaderStored>(),
      Property<&A::GetParentFontHeader, &A::SetParentFontHeader>("ParentFontHeader").Default(true),
      Property<&A::GetFontCells, &A::SetFontCells>("FontCells").StoredWhen<&A::IsFontCellsStored>(),
      Property<&A::GetParentFontCells, &A::SetParentFontCells>("ParentFontCells").Default(true),
  };
}

void TCellGridAppereance::Assign(const vcl::TPersistent* ASource) {
  // A null source or one of another type fails the cast and is left to the base class.
  auto* S = dynamic_cast<const TCellGridAppereance*>(ASource);
  if (!S) {
    vcl::TPersistent::Assign(ASource);
    return;
  }
  SetColumnWidth(S->FColumnWidth);
  SetRowHeight(S->FRowHeight);
  SetSeparatorOutline(S->FSeparatorOutline);
  SetSeparatorRow(S->FSeparatorRow);
  SetIndentHorizontal(S->FIndentHorizontal);
  SetIndentVertical(S->FIndentVertical);
  SetHeaderRowHeight(S->FHeaderRowHeight);
  SetHeaderRowIndent(S->FHeaderRowIndent);
  SetHeaderRowCount(S->FHeaderRowCount);
  SetRowCaptionPlaces(S->FRowCaptionPlaces);
  SetRowCaptionZeros(S->FRowCaptionZeros);
  // The font goes before its flag, because assigning the font clears the flag through
  // HeaderFontChanged. If the source follows its parent, the next call replaces the copied font
  // with that of this grid's own parent. The colours and the button and cell fonts, which are held
  // outside this object, are not copied.
  SetFontHeader(S->FFontHeader.get());
  SetParentFontHeader(S->FParentFontHeader);
}

// Without a grid, or before the grid's mode is valid, the setters that end here just keep the new
// value.
void TCellGridAppereance::Arrange() {
  if (FGrid && FGrid->GetModeValid()) FGrid->Arrange(FGrid->GetClientRect());
}

void TCellGridAppereance::SetColumnWidth(Integer AValue) {
  FColumnWidth = AValue;
  // The change is announced as a change of the columns, and without the GetModeValid test that the
  // other sizes make.
  if (FGrid) FGrid->EventChangedColumns(FGrid->GetColumns());
}

void TCellGridAppereance::SetRowHeight(Integer AValue) {
  FRowHeight = AValue;
  Arrange();
}

void TCellGridAppereance::SetSeparatorOutline(TCellSeparator AValue) {
  FSeparatorOutline = AValue;
  Arrange();
}

void TCellGridAppereance::SetSeparatorRow(TCellSeparator AValue) {
  FSeparatorRow = AValue;
  // Only the client areas are arranged again, not the whole grid as for the outline separator.
  if (FGrid && FGrid->GetModeValid()) FGrid->ArrangeClients(FGrid->GetClientRect());
}

// An indent moves the contents within their cells but not the cells, so the headers are updated
// and the cells repainted without a new arrangement.
void TCellGridAppereance::SetIndentHorizontal(Integer AValue) {
  FIndentHorizontal = AValue;
  if (FGrid && FGrid->GetModeValid()) {
    FGrid->GetButtonBar()->UpdateHeader();
    FGrid->GetHorizontalBar()->UpdateHeader();
    FGrid->GetCells()->InvalidateCells();
  }
}

void TCellGridAppereance::SetIndentVertical(Integer AValue) {
  FIndentVertical = AValue;
  if (FGrid && FGrid->GetModeValid()) {
    FGrid->GetButtonBar()->UpdateHeader();
    FGrid->GetHorizontalBar()->UpdateHeader();
    FGrid->GetCells()->InvalidateCells();
  }
}

void TCellGridAppereance::SetHeaderRowHeight(Integer AValue) {
  FHeaderRowHeight = AValue;
  Arrange();
}

void TCellGridAppereance::SetHeaderRowIndent(Integer AValue) {
  FHeaderRowIndent = AValue;
  Arrange();
}

void TCellGridAppereance::SetHeaderRowCount(Integer AValue) {
  // Values outside the range are clamped, not refused: -1 is stored as 0 and 7 as 4.
  FHeaderRowCount = AValue < 0 ? 0 : AValue > 4 ? 4 : AValue;
  Arrange();
}

void TCellGridAppereance::SetRowCaptionPlaces(Integer AValue) {
  FRowCaptionPlaces = AValue;
  if (FGrid && FGrid->GetModeValid()) FGrid->GetVerticalBar()->UpdateButtons();
}

void TCellGridAppereance::SetRowCaptionZeros(bool AValue) {
  FRowCaptionZeros = AValue;
  if (FGrid && FGrid->GetModeValid()) FGrid->GetVerticalBar()->UpdateButtons();
}

// Without a grid, the colour getters return the defaults given in Published and the setters do
// nothing.
vcl::TColor TCellGridAppereance::GetColorDescription() const {
  return FGrid ? FGrid->GetButtonBar()->GetColor() : vcl::clBtnFace;
}
void TCellGridAppereance::SetColorDescription(vcl::TColor AValue) {
  if (FGrid) FGrid->GetButtonBar()->SetColor(AValue);
}
vcl::TColor TCellGridAppereance::GetColorHeader() const {
  return FGrid ? FGrid->GetHorizontalBar()->GetColor() : vcl::clAppWorkSpace;
}
void TCellGridAppereance::SetColorHeader(vcl::TColor AValue) {
  if (FGrid) FGrid->GetHorizontalBar()->SetColor(AValue);
}
vcl::TColor TCellGridAppereance::GetColorCells() const {
  return FGrid ? FGrid->GetCells()->GetColor() : vcl::clWhite;
}
void TCellGridAppereance::SetColorCells(vcl::TColor AValue) {
  if (FGrid) FGrid->GetCells()->SetColor(AValue);
}

// The button font is the grid's own font, so changing it here changes the grid's Font property.
// Without a grid there is none, and callers get null.
vcl::TFont* TCellGridAppereance::GetFontButtons() const {
  return FGrid ? FGrid->GetFont() : nullptr;
}
void TCellGridAppereance::SetFontButtons(const vcl::TFont* AValue) {
  if (FGrid) FGrid->SetFont(AValue);
}
bool TCellGridAppereance::GetParentFontButtons() const {
  return FGrid ? FGrid->GetParentFont() : true;
}
void TCellGridAppereance::SetParentFontButtons(bool AValue) {
  if (FGrid) FGrid->SetParentFont(AValue);
}
vcl::TFont* TCellGridAppereance::GetFontCells() const {
  return FGrid ? FGrid->GetCells()->GetFont() : nullptr;
}
void TCellGridAppereance::SetFontCells(const vcl::TFont* AValue) {
  if (FGrid) FGrid->GetCells()->SetFont(AValue);
}

// The flag must be set after the font. SetFont makes the cell area call CellsFontChanged, which
// sets the flag to false, and the last line then makes it true again. Passing false leaves the
// font as it is and only stops it from following the parent.
void TCellGridAppereance::SetParentFontCells(bool AValue) {
  if (AValue && FGrid && FGrid->GetParent()) FGrid->GetCells()->SetFont(FGrid->GetParent()->GetFont());
  FParentFontCells = AValue;
}

void TCellGridAppereance::SetParentFontHeader(bool AValue) {
  // The same order as for the cell font: Assign clears the flag through HeaderFontChanged before
  // it gets its final value.
  if (AValue && FGrid && FGrid->GetParent()) FFontHeader->Assign(FGrid->GetParent()->GetFont());
  FParentFontHeader = AValue;
}

void TCellGridAppereance::CMParentFontChanged() {
  if (!FGrid || !FGrid->GetParent()) return;
  if (FParentFontCells) {
    FGrid->GetCells()->SetFont(FGrid->GetParent()->GetFont());
    // Taking over the parent's font has just cleared the flag through CellsFontChanged. Without
    // this line the cells would follow the parent's first font change and ignore the later ones.
    FParentFontCells = true;
  }
  if (FParentFontHeader) {
    FFontHeader->Assign(FGrid->GetParent()->GetFont());
    FParentFontHeader = true;
  }
}

// It cannot tell a font set by the user from one taken from the parent, so it clears the flag for
// both, and the code that copies the parent's font sets it again.
void TCellGridAppereance::CellsFontChanged(vcl::TObject*) {
  FParentFontCells = false;
  if (FGrid && FGrid->GetModeValid()) FGrid->GetCells()->Invalidate();
}

void TCellGridAppereance::HeaderFontChanged(vcl::TObject*) {
  FParentFontHeader = false;
  // The flag above is cleared even while the grid's mode is not valid; only the repainting depends
  // on it.
  if (FGrid && FGrid->GetModeValid()) {
    FGrid->GetButtonBar()->Invalidate();
    FGrid->GetHorizontalBar()->Invalidate();
  }
}

}  // namespace loma
