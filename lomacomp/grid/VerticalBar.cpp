// The vertical bar: row metrics and one caption button per shown row.
#include <algorithm>

#include "lomacomp/grid/CellGrid.h"
#include "lomacomp/grid/detail/GridButton_p.h"
#include "platform/vcl/Windows.h"

namespace loma {

VCL_IMPLEMENT_COMPONENT(TVerticalBar, TCellGridClient)

TVerticalBar::TVerticalBar(vcl::TComponent* AOwner) : TCellGridClient(AOwner) {
  SetColor(vcl::clScrollBar);
  SetParentFont(true);
}

TVerticalBar::~TVerticalBar() {
  ArrangeButtons(0);
}

Integer TVerticalBar::Pitch() const {
  const TCellGridAppereance* A = GetAppereance();
  return A->GetRowHeight() + Thickness(A->GetSeparatorRow());
}

void TVerticalBar::Arrange(const vcl::TRect&) {
  if (!Live()) return;
  const Integer CH = GetClientHeight();
  const Integer P = Pitch();
  const Integer Outline = Thickness(GetAppereance()->GetSeparatorOutline());
  FPageRows = P > 0 ? std::max(0, (CH - Outline) / P) : 0;
  FVisibleRows = FPageRows + (FPageRows * P + Outline < CH ? 1 : 0);
  TCells* Cells = GetCells();
  const Integer Count = GetRows()->GetCount();
  Cells->Extent.Y = Count;
  Cells->View.Y = FPageRows;
  Cells->ScrollMax.Y = std::max(0, Count - FPageRows);
  Cells->SetScrollPos(Cells->ScrollPos);
  UpdateShown(true);
}

// The bar's own pixels (the lines between the buttons and the ground below them) change only when
// the number of shown rows changes or the grid's last row comes into view or leaves it: a scroll
// step in the middle of the rows repaints only the buttons whose captions change.
void TVerticalBar::UpdateShown(bool AAlways) {
  const Integer Count = GetRows()->GetCount();
  const Integer Rest = Count - GetCells()->ScrollPos.Y;
  const Integer OldShown = FShownRows;
  const bool OldLastShown = FLastShown;
  FFullRows = std::max(0, std::min(FPageRows, Rest));
  FShownRows = std::max(0, std::min(FVisibleRows, Rest));
  FRowsBottom = Pitch() * FShownRows + Thickness(GetAppereance()->GetSeparatorOutline());
  FLastShown = Rest <= FShownRows;
  ArrangeButtons(FShownRows);
  UpdateButtons();
  if (AAlways || OldShown != FShownRows || OldLastShown != FLastShown) Invalidate();
}

void TVerticalBar::ArrangeButtons(Integer N) {
  while (static_cast<Integer>(FRowButtons.size()) > N) {
    delete FRowButtons.back();
    FRowButtons.pop_back();
  }
  while (static_cast<Integer>(FRowButtons.size()) < N) FRowButtons.push_back(new detail::TGridButton(this));
  if (N == 0 || !Live()) return;
  const Integer P = Pitch();
  const Integer Outline = Thickness(GetAppereance()->GetSeparatorOutline());
  const Integer H = GetAppereance()->GetRowHeight();
  for (Integer K = 0; K < N; ++K) {
    vcl::TSpeedButton* B = FRowButtons[K];
    B->SetBounds(0, Outline + K * P, GetClientWidth(), H);
    if (B->GetParent() != this) B->SetParent(this);
    B->SetAllowAllUp(true);
    B->SetGroupIndex(-(K + 1));
    B->SetOnClick(vcl::TNotifyEvent(this, &TVerticalBar::ClickButtons));
  }
}

void TVerticalBar::UpdateButtons() {
  if (!Live()) return;
  TCustomCellGrid* Grid = GetGrid();
  TRows* Rows = GetRows();
  const bool Table = Grid->GetMode() == cmTable;
  const Integer Focused = GetCells()->TFocused.Y;
  const Integer First = GetCells()->ScrollPos.Y;
  for (Integer I = 0; I < GetRowButtonCount(); ++I) {
    vcl::TSpeedButton* B = FRowButtons[I];
    const std::int64_t Wide = std::int64_t{First} + I;
    const bool Exists = Wide < Rows->GetCount();
    const auto Row = static_cast<Integer>(Exists ? Wide : 0);
    B->SetTag(Row);
    B->SetVisible(Exists);
    if (!Exists) continue;
    B->SetEnabled(Grid->GetEnabled() && (!Table || (Rows->GetTSelectable(Row) && Rows->GetTSelectableAll())));
    const bool Selected = Table ? Rows->GetTSelected(Row) : Rows->GetLSelected(Row);
    B->SetDown(Selected);
    const bool IsFocused = Table && Focused == Row;
    vcl::TFontStyles Style = B->GetFont()->GetStyle();
    if (Selected || IsFocused)
      Style.Include(vcl::fsBold);
    else
      Style.Exclude(vcl::fsBold);
    B->GetFont()->SetStyle(Style);
    B->GetFont()->SetColor(IsFocused ? vcl::clHighlightText : vcl::clWindowText);
    AnsiString Caption;
    Grid->EventCaptionRow(Row, Caption);
    if (B->GetCaption() != Caption) B->SetCaption(Caption);
  }
}

void TVerticalBar::ClickButtons(vcl::TObject* Sender) {
  auto* B = dynamic_cast<vcl::TSpeedButton*>(Sender);
  if (!B || !Live()) return;
  if (GetGrid()->GetMode() == cmListbox)
    GetRows()->SetLSelected(B->GetTag(), B->GetDown());
  else
    GetRows()->SetTSelected(B->GetTag(), B->GetDown());
}

void TVerticalBar::EraseBkgnd(const vcl::TRect& R) {
  vcl::TCanvas* C = GetCanvas();
  C->GetBrush()->SetColor(GetColor());
  C->FillRect({R.Left, std::max(R.Top, FRowsBottom), R.Right, R.Bottom});
}

void TVerticalBar::Draw(const vcl::TRect&) {
  const TCellGridAppereance* A = GetAppereance();
  const Integer CW = GetClientWidth();
  const TCellSeparator Outline = A->GetSeparatorOutline();
  DrawSeparator(Outline, drHorizontal, 0, 0, CW);
  Integer Y = Thickness(Outline) + A->GetRowHeight();
  const Integer Count = GetRows()->GetCount();
  for (Integer I = 0; I < FShownRows; ++I) {
    const std::int64_t Row = std::int64_t{GetCells()->ScrollPos.Y} + I;
    const TCellSeparator Kind = Row == Count - 1 ? Outline : A->GetSeparatorRow();
    DrawSeparator(Kind, drHorizontal, Y, 0, CW);
    Y += Thickness(Kind) + A->GetRowHeight();
  }
}

// A scroll by fewer rows than are shown moves the bar's pixels with the rows (as the cell area
// does): the buttons of rows that stay shown follow their rows unchanged, and only the buttons of
// the uncovered rows get new captions and are painted. Near the grid's end, or for a larger jump,
// the buttons are laid out anew.
void TVerticalBar::EventScrollVertical(Integer AOld, Integer ANew) {
  if (!Live()) return;
  const std::int64_t D = std::int64_t{AOld} - ANew;
  const Integer Count = GetRows()->GetCount();
  const Integer Rest = Count - GetCells()->ScrollPos.Y;
  const Integer N = GetRowButtonCount();
  const bool SameShown = std::max(0, std::min(FVisibleRows, Rest)) == FShownRows && N == FShownRows;
  const bool LastShown = Rest <= FShownRows;
  if (!HandleAllocated() || !SameShown || LastShown || FLastShown || D == 0 || D >= N || -D >= N) {
    UpdateShown(false);
    return;
  }
  const Integer P = Pitch();
  const Integer Outline = Thickness(GetAppereance()->GetSeparatorOutline());
  const vcl::TRect Area{0, Outline, GetClientWidth(), GetClientHeight()};
  vcl::ScrollWindowEx(GetHandle(), 0, static_cast<int>(D * P), &Area, &Area, nullptr, nullptr, vcl::SW_INVALIDATE);
  const auto Shift = static_cast<Integer>(D < 0 ? -D : D);
  // Content moved up (D < 0): the first buttons' rows left at the top; they serve the new rows at the
  // bottom. Moved down: the last ones serve the new rows at the top.
  if (D < 0)
    std::rotate(FRowButtons.begin(), FRowButtons.begin() + Shift, FRowButtons.end());
  else
    std::rotate(FRowButtons.rbegin(), FRowButtons.rbegin() + Shift, FRowButtons.rend());
  for (Integer K = 0; K < N; ++K) FRowButtons[K]->SetGroupIndex(0);
  for (Integer K = 0; K < N; ++K) {
    // A button that serves an uncovered row is painted at its new place only: its old place shows
    // the moved picture of its neighbour (one rectangle each, so the paint stays in the strip).
    const bool Recycled = D < 0 ? K >= N - Shift : K < Shift;
    static_cast<detail::TGridButton*>(FRowButtons[K])->FollowTo(0, Outline + K * P);
    if (Recycled) FRowButtons[K]->Invalidate();
    FRowButtons[K]->SetGroupIndex(-(K + 1));
  }
  FFullRows = std::max(0, std::min(FPageRows, Rest));
  UpdateButtons();
}

void TVerticalBar::EventEnable(bool AValue) {
  SetEnabled(AValue);
  UpdateButtons();
}

void TVerticalBar::EventChangedMode(TCellGridMode) {
  UpdateButtons();
}

void TVerticalBar::EventRowSetCount(Integer) {
  Arrange(GetClientRect());
}

void TVerticalBar::EventRowInsert(Integer) {
  Arrange(GetClientRect());
}

void TVerticalBar::EventRowDelete(Integer) {
  Arrange(GetClientRect());
}

void TVerticalBar::EventTFocusedChanged(Integer, Integer) {
  UpdateButtons();
}

}  // namespace loma
