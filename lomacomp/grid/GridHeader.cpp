// Header cells and their groups of four.
#include "lomacomp/grid/GridBars.h"
#include "lomacomp/grid/GridClient.h"
#include "lomacomp/grid/GridModel.h"

namespace loma {

// A header cell holds a column's title text and look for one header row, and a group bundles four
// such cells under one client area. The property setters here store a value, limited where needed,
// and then call Changed, which drops the horizontal bar's cached spans and asks the client for a
// repaint. Assigning a group goes cell by cell through the same path, so a copy is announced like
// an edit.
VCL_IMPLEMENT_PERSISTENT(THeaderCell, vcl::TPersistent, Published)
VCL_IMPLEMENT_PERSISTENT(THeaderCells, vcl::TPersistent, Published)
VCL_IMPLEMENT_PERSISTENT(TCellGridDescription, THeaderCells)

vcl::TPublished THeaderCell::Published() {
  using namespace vcl::published;
  // These defaults repeat the initial values of the fields. VCL streaming leaves out a property
  // that equals its default, so both places must change together.
  return {
      Property<&THeaderCell::GetSize, &THeaderCell::SetSize>("Size").Default(1),
      Property<&THeaderCell::GetCaption, &THeaderCell::SetCaption>("Caption"),
      Property<&THeaderCell::GetStyle, &THeaderCell::SetStyle>("Style").Default(vcl::TFontStyles{}),
      Property<&THeaderCell::GetAlign, &THeaderCell::SetAlign>("Align").Default(taLeft),
      Property<&THeaderCell::GetSeparator, &THeaderCell::SetSeparator>("Separator").Default(csNone),
      Property<&THeaderCell::GetHint, &THeaderCell::SetHint>("Hint"),
  };
}

// Copies the fields directly, so that Changed runs once rather than once per property. FClient is
// not copied: the cell goes on reporting to its own client. A null source or another type goes to
// the base class.
void THeaderCell::Assign(const vcl::TPersistent* ASource) {
  if (auto* S = dynamic_cast<const THeaderCell*>(ASource)) {
    FSize = S->FSize;
    FCaption = S->FCaption;
    FStyle = S->FStyle;
    FAlign = S->FAlign;
    FSeparator = S->FSeparator;
    FHint = S->FHint;
    Changed();
    return;
  }
  vcl::TPersistent::Assign(ASource);
}

void THeaderCell::Changed() {
  // A size may have changed the header spans of the columns.
  if (auto* Bar = dynamic_cast<THorizontalBar*>(FClient)) Bar->InvalidateSpans();
  if (FClient) FClient->Invalidate();
}

void THeaderCell::SetSize(Integer AValue) {
  // Sizes below 1 become 1, so a cell spans at least its own column.
  FSize = AValue < 1 ? 1 : AValue;
  Changed();
}

void THeaderCell::SetCaption(const AnsiString& AValue) {
  FCaption = HeaderCaption(AValue);
  Changed();
}

void THeaderCell::SetStyle(vcl::TFontStyles AValue) {
  FStyle = AValue;
  Changed();
}

void THeaderCell::SetAlign(TTextAlign AValue) {
  FAlign = AValue;
  Changed();
}

void THeaderCell::SetSeparator(TCellSeparator AValue) {
  FSeparator = AValue;
  Changed();
}

THeaderCells::THeaderCells(TCellGridClient* AClient) : FClient(AClient) {
  for (auto& C : FCells) C = std::make_unique<THeaderCell>(AClient);
}

THeaderCells::~THeaderCells() = default;

vcl::TPublished THeaderCells::Published() {
  using namespace vcl::published;
  return {
      Property<&THeaderCells::GetRow0>("Row0"),
      Property<&THeaderCells::GetRow1>("Row1"),
      Property<&THeaderCells::GetRow2>("Row2"),
      Property<&THeaderCells::GetRow3>("Row3"),
  };
}

void THeaderCells::Assign(const vcl::TPersistent* ASource) {
  if (auto* S = dynamic_cast<const THeaderCells*>(ASource)) {
    // Copies values into the existing cells, so pointers handed out by GetRow0 to GetRow3 stay
    // valid.
    for (int I = 0; I < 4; ++I) FCells[I]->Assign(S->FCells[I].get());
    return;
  }
  vcl::TPersistent::Assign(ASource);
}

THeaderCell* THeaderCells::GetHeaderCell(Integer AIndex) const noexcept {
  return AIndex >= 0 && AIndex < 4 ? FCells[AIndex].get() : nullptr;
}

void THeaderCells::SetHeaderCell(Integer AIndex, const THeaderCell* ACell) {
  // A null cell is ignored as well, leaving the target cell unchanged.
  if (AIndex < 0 || AIndex >= 4 || !ACell) return;
  FCells[AIndex]->Assign(ACell);
}

}  // namespace loma
