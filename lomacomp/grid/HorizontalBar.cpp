// The horizontal bar: the column layout, the caption buttons and the header rows.
#include <cmath>

#include "lomacomp/grid/CellGrid.h"
#include "lomacomp/grid/detail/GridButton_p.h"
#include "lomaunit/numerics/ScalarMath.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace loma {

// Lays out the columns across the client width, places and styles their caption buttons, and
// paints the header rows below them. UpdateColumns writes the edges into the columns in unscrolled
// pixels and passes the total width to the cell area; painting, scrolling and hit testing then
// subtract or add the scroll position. Header cells that span several columns are resolved through
// SpanStart, whose cache the layout and header cell changes invalidate. Scrolling moves existing
// pixels and buttons instead of laying out again.
VCL_IMPLEMENT_COMPONENT(THorizontalBar, TCellGridClient)

THorizontalBar::THorizontalBar(vcl::TComponent* AOwner) : TCellGridClient(AOwner) {
  SetColor(vcl::clAppWorkSpace);
  SetParentFont(true);
}

// Only the height is computed; the width stays 0. Example: row height 20, outline 1, two header
// rows of 16 and indent 2 give 20 + 1 + 32 + 2 = 55.
vcl::TPoint THorizontalBar::GetRequiredSize() {
  const TCellGridAppereance* A = GetAppereance();
  const Integer N = A->GetHeaderRowCount();
  return {0, A->GetRowHeight() + Thickness(A->GetSeparatorOutline()) + N * A->GetHeaderRowHeight() +
                 (N - 1) * A->GetHeaderRowIndent()};
}

void THorizontalBar::Arrange(const vcl::TRect&) {
  UpdateColumns();
}

// Runs in a fixed order: the fixed widths must be known before the rest is shared out, widths
// before positions, and positions before the scroll range and the buttons that depend on them.
void THorizontalBar::UpdateColumns() {
  if (!Live()) return;
  const TCellGridAppereance* A = GetAppereance();
  TColumns* Cols = GetColumns();
  const Integer N = Cols->GetCount();
  const Integer Outline = Thickness(A->GetSeparatorOutline());
  const Integer MinWidth = A->GetColumnWidth();
  const Integer CW = GetClientWidth();
  // 1. The fixed part: outline, fixed widths, separators between columns.
  Integer Used = 2 * Outline;
  // A negative width is a weight: -3 takes three times the share of -1. Zero or more is a width in
  // pixels, raised to the minimum column width.
  Integer Weights = 0;
  for (Integer I = 0; I < N; ++I) {
    const TColumn* C = Cols->GetItem(I);
    if (!C->GetVisible()) continue;
    if (C->GetWidth() >= 0)
      Used += std::max(C->GetWidth(), MinWidth);
    else
      Weights += -C->GetWidth();
  }
  for (Integer I = 0; I < N - 1; ++I)
    if (Cols->GetItem(I)->GetVisible()) Used += Thickness(Cols->GetItem(I)->GetSeparator());
  // 2. Widths: each proportional column takes its share of what the columns before it left.
  for (Integer I = 0; I < N; ++I) {
    TColumn* C = Cols->GetItem(I);
    if (!C->GetVisible())
      C->ActualWidth = 0;
    else if (C->GetWidth() >= 0)
      C->ActualWidth = std::max(C->GetWidth(), MinWidth);
    else {
      // Dividing by the weights still left lets the last proportional column absorb the rounding.
      // With 101 pixels free and two columns of width -1, the first gets trunc(50.5) = 50 and the
      // second the remaining 51. Weights cannot be 0 here, as it still includes this column.
      const double Share = static_cast<double>(-C->GetWidth()) / static_cast<double>(Weights);
      // If the fixed part already exceeds the client width the product is negative, and the
      // minimum width applies; the columns then extend past the client area.
      C->ActualWidth = std::max(MinWidth, static_cast<Integer>(std::trunc(static_cast<double>(CW - Used) * Share)));
      Used += C->ActualWidth;
      Weights -= -C->GetWidth();
    }
  }
  // 3. Positions.
  Integer X = Outline;
  // Example: outline 1, widths 50 and 80, separator 1. The edges are 1 to 51 and 52 to 132, and X
  // ends at 133. A hidden column gets equal edges and, unless it is last, adds no separator.
  for (Integer I = 0; I < N; ++I) {
    TColumn* C = Cols->GetItem(I);
    C->LeftEdge = X;
    C->RightEdge = X + C->ActualWidth;
    if (I == N - 1)
      X += Outline + C->ActualWidth;
    else if (C->GetVisible())
      X += Thickness(C->GetSeparator()) + C->ActualWidth;
  }
  FSpansValid = false;
  // 4. The cell area's horizontal extent.
  TCells* Cells = GetCells();
  Cells->Extent.X = X;
  Cells->View.X = CW;
  // Negative when the columns are narrower than the client area.
  Cells->ScrollMax.X = Cells->Extent.X - Cells->View.X;
  // Applies the current position again now that the range has changed; ArrangeButtons reads
  // ScrollPos afterwards, so this has to come first.
  Cells->SetScrollPos(Cells->ScrollPos);
  // 5.
  ArrangeButtons();
  UpdateButtons();
  Invalidate();
}

void THorizontalBar::ArrangeButtons() {
  if (!Live()) return;
  TColumns* Cols = GetColumns();
  const Integer ScrollX = GetCells()->ScrollPos.X;
  const Integer H = GetAppereance()->GetRowHeight();
  for (Integer I = 0; I < Cols->GetCount(); ++I) {
    const TColumn* C = Cols->GetItem(I);
    // Layout edges are unscrolled, while button positions are relative to the bar, hence the
    // subtraction.
    if (C->GetButton()) C->GetButton()->SetBounds(C->LeftEdge - ScrollX, 0, C->ActualWidth, H);
  }
}

void THorizontalBar::UpdateButtons() {
  if (!Live()) return;
  TCustomCellGrid* Grid = GetGrid();
  TColumns* Cols = GetColumns();
  const Integer Focused = GetCells()->TFocused.X;
  const bool Table = Grid->GetMode() == cmTable;
  for (Integer I = 0; I < Cols->GetCount(); ++I) {
    TColumn* C = Cols->GetItem(I);
    vcl::TSpeedButton* B = C->GetButton();
    if (!B) continue;  // a column being freed
    // Each button gets a nonzero group of its own, so that one column's button can stay down
    // without releasing another's.
    B->SetGroupIndex(I + 1);
    B->SetTag(I);
    // A button is enabled only if the grid is enabled and in table mode, and both the collection
    // and the column allow selection.
    B->SetEnabled(Grid->GetEnabled() && Table && Cols->GetTSelectableAll() && C->GetTSelectable());
    B->SetDown(C->GetTSelected());
    // Focus shows in table mode only. It makes the caption bold like a selection does, but also
    // changes its colour.
    const bool IsFocused = Table && Focused == I;
    vcl::TFontStyles Style = B->GetFont()->GetStyle();
    if (C->GetTSelected() || IsFocused)
      Style.Include(vcl::fsBold);
    else
      Style.Exclude(vcl::fsBold);
    B->GetFont()->SetStyle(Style);
    B->GetFont()->SetColor(IsFocused ? vcl::clHighlightText : vcl::clWindowText);
    AnsiString Caption;
    Grid->EventCaptionColumn(I, Caption);
    // Compared first, so that an unchanged caption is not set again on each refresh.
    if (B->GetCaption() != Caption) B->SetCaption(Caption);
  }
}

void THorizontalBar::UpdateHeader() {
  if (!HandleAllocated()) return;
  // Starts below the caption buttons, which are refreshed through UpdateButtons instead.
  const vcl::TRect R{0, GetAppereance()->GetRowHeight(), GetClientWidth(), GetClientHeight()};
  vcl::InvalidateRect(GetHandle(), &R, true);
}

void THorizontalBar::EraseBkgnd(const vcl::TRect& R) {
  vcl::TCanvas* C = GetCanvas();
  const Integer H = GetAppereance()->GetRowHeight();
  // The right end of the columns in bar coordinates. In the caption row only the part beyond it is
  // filled; the area of the buttons is left alone to avoid painting under them.
  const Integer Right = GetCells()->Extent.X - GetCells()->ScrollPos.X;
  C->GetBrush()->SetColor(GetColor());
  vcl::TRect Part;
  if (vcl::IntersectRect(Part, R, {0, H, GetClientWidth(), GetClientHeight()})) C->FillRect(Part);
  if (vcl::IntersectRect(Part, R, {Right, 0, GetClientWidth(), H})) C->FillRect(Part);
}

// Returns the column where the span covering AColumn begins in header row ARow. ARow must be 0 to
// 3 and AColumn an existing column. The table for the four rows is rebuilt together when it is
// invalid or the column count differs.
Integer THorizontalBar::SpanStart(Integer ARow, Integer AColumn) {
  TColumns* Cols = GetColumns();
  const Integer N = Cols->GetCount();
  if (!FSpansValid || static_cast<Integer>(FSpanStart[0].size()) != N) {
    for (Integer R = 0; R < 4; ++R) {
      std::vector<Integer>& S = FSpanStart[R];
      S.assign(static_cast<std::size_t>(N), 0);
      Integer Col = 0;
      while (Col < N) {
        const THeaderCell* H = Cols->GetItem(Col)->GetHeader()->GetHeaderCell(R);
        // Example: five columns with sizes 2, 1, 1, 3, 1 give the starts 0, 0, 2, 3, 3. The size
        // of column 1 is skipped because column 0 covers it, and the span from column 3 is cut at
        // the last column. The 64-bit sum keeps a huge size from overflowing.
        const Integer Last =
            std::max(Col, static_cast<Integer>(std::min<std::int64_t>(std::int64_t{Col} + H->GetSize(), N)) - 1);
        std::fill(S.begin() + Col, S.begin() + Last + 1, Col);
        Col = Last + 1;
      }
    }
    FSpansValid = true;
  }
  return FSpanStart[ARow][static_cast<std::size_t>(AColumn)];
}

void THorizontalBar::Draw(const vcl::TRect&) {
  const TCellGridAppereance* A = GetAppereance();
  TColumns* Cols = GetColumns();
  TCells* Cells = GetCells();
  const Integer N = Cols->GetCount();
  const Integer CH = GetClientHeight();
  const Integer RowH = A->GetRowHeight();
  const TCellSeparator Outline = A->GetSeparatorOutline();
  vcl::TCanvas* C = GetCanvas();
  // From here on drawing uses the unscrolled layout coordinates, and the clip rectangle read next
  // is in them too. The origin is put back at the end.
  C->SetWindowOrg({Cells->ScrollPos.X, 0});
  // Only the columns that meet the clip are gone through (and the one before them, whose separator
  // may reach into it).
  const vcl::TRect Clip = C->GetClipRect();
  const Integer First = std::max(0, Cells->FirstColumnRightOf(Clip.Left) - 1);
  FColumnsVisited = 0;
  // Vertical separators: the left outline, between caption buttons, the right outline.
  DrawSeparator(Outline, drVertical, 0, 0, CH);
  // Drawn separately from the loop below, which stops before the last column because that one is
  // followed by the outline, not by its own separator.
  if (N > 0) DrawSeparator(Outline, drVertical, Cols->GetItem(N - 1)->RightEdge, 0, CH);
  for (Integer I = First; I < N - 1; ++I) {
    const TColumn* Col = Cols->GetItem(I);
    if (Col->RightEdge >= Clip.Right) break;
    ++FColumnsVisited;
    if (Col->GetVisible()) DrawSeparator(Col->GetSeparator(), drVertical, Col->RightEdge, 0, RowH);
  }
  DrawSeparator(Outline, drHorizontal, RowH, 0, Cells->Extent.X);
  C->GetFont()->Assign(A->GetFontHeader());
  if (!GetGrid()->GetEnabled()) C->GetFont()->SetColor(vcl::clGrayText);
  Integer Y = RowH + Thickness(Outline);
  const Integer Rows = A->GetHeaderRowCount();
  for (Integer R = 0; R < Rows && N > 0; ++R) {
    const Integer YB = Y + A->GetHeaderRowHeight();
    // Steps back to the start of the span, which may lie far left of the clip; its text is aligned
    // within the whole span, not just the visible part.
    Integer Col = SpanStart(R, First);
    while (Col < N) {
      const TColumn* FirstCol = Cols->GetItem(Col);
      if (FirstCol->LeftEdge >= Clip.Right) break;
      ++FColumnsVisited;
      const THeaderCell* H = FirstCol->GetHeader()->GetHeaderCell(R);
      const Integer Last =
          std::max(Col, static_cast<Integer>(std::min<std::int64_t>(std::int64_t{Col} + H->GetSize(), N)) - 1);
      const TColumn* LastCol = Cols->GetItem(Last);
      // The last header row has no line below it.
      if (R < Rows - 1) DrawSeparator(H->GetSeparator(), drHorizontal, YB, FirstCol->LeftEdge, LastCol->RightEdge);
      // Begins one indent above the row so that the line also crosses the gap between header rows.
      // A span that ends at the last column is closed by the outline already drawn.
      if (LastCol->GetVisible() && Last != N - 1)
        DrawSeparator(LastCol->GetSeparator(), drVertical, LastCol->RightEdge, Y - A->GetHeaderRowIndent(), YB);
      DrawText(GetTextRect(FirstCol->LeftEdge, Y, LastCol->RightEdge, YB), H->GetStyle(), H->GetAlign(),
               H->GetCaption());
      Col = Last + 1;
    }
    Y = YB + A->GetHeaderRowIndent();
  }
  C->SetWindowOrg({0, 0});
}

// AEnd is exclusive. The maximum keeps the range empty rather than reversed when no column lies
// between the two edges.
void THorizontalBar::ButtonRange(Integer ALeft, Integer ARight, Integer& AFirst, Integer& AEnd) const {
  AFirst = GetCells()->FirstColumnRightOf(ALeft);
  AEnd = std::max(AFirst, GetCells()->FirstColumnFrom(ARight));
}

// A scroll by less than the bar's width moves its pixels, caption buttons included; the buttons then
// take their new places without repainting, and only the uncovered strip is painted. Only the
// buttons shown before or after the scroll are moved: every other one stays where it was, off the
// bar, until a scroll brings it into view.
void THorizontalBar::EventScrollHorizontal(Integer AOld, Integer ANew) {
  // Scrolling from 100 to 130 gives D = -30, so the pixels move 30 to the left.
  const std::int64_t D = std::int64_t{AOld} - ANew;
  TColumns* Cols = GetColumns();
  const Integer CW = GetClientWidth();
  const Integer H = GetAppereance()->GetRowHeight();
  Integer OldFirst = 0, OldEnd = 0, NewFirst = 0, NewEnd = 0;
  ButtonRange(AOld, AOld + CW, OldFirst, OldEnd);
  ButtonRange(ANew, ANew + CW, NewFirst, NewEnd);
  const bool Pixels = HandleAllocated() && D <= CW && -D <= CW;
  if (Pixels) {
    vcl::ScrollWindowEx(GetHandle(), static_cast<int>(D), 0, nullptr, nullptr, nullptr, nullptr, vcl::SW_INVALIDATE);
    // Only buttons that stood exactly where the old layout position puts them have had their
    // pixels moved correctly; others are left to SetBounds below.
    for (Integer I = OldFirst; I < OldEnd; ++I) {
      const TColumn* C = Cols->GetItem(I);
      if (auto* B = dynamic_cast<detail::TGridButton*>(C->GetButton()))
        if (B->GetWidth() == C->ActualWidth && B->GetLeft() == C->LeftEdge - AOld) B->FollowTo(C->LeftEdge - ANew, 0);
    }
  } else if (HandleAllocated()) {
    Invalidate();
  }
  // Any button of the two ranges not where the layout puts it.
  for (Integer I = OldFirst; I < OldEnd; ++I)
    if (vcl::TSpeedButton* B = Cols->GetItem(I)->GetButton())
      B->SetBounds(Cols->GetItem(I)->LeftEdge - ANew, 0, Cols->GetItem(I)->ActualWidth, H);
  // Columns coming into view were not in the old range, and their buttons may still have a
  // position from an earlier scroll.
  for (Integer I = NewFirst; I < NewEnd; ++I)
    if (vcl::TSpeedButton* B = Cols->GetItem(I)->GetButton())
      B->SetBounds(Cols->GetItem(I)->LeftEdge - ANew, 0, Cols->GetItem(I)->ActualWidth, H);
  FColumnsVisited = (OldEnd - OldFirst) + (NewEnd - NewFirst);
  // Paints the uncovered strip now instead of waiting for the next paint message.
  Update();
}

// The header rows need a repaint as well, since Draw uses grey text while the grid is disabled.
void THorizontalBar::EventEnable(bool AValue) {
  SetEnabled(AValue);
  UpdateButtons();
  UpdateHeader();
}

void THorizontalBar::EventChangedMode(TCellGridMode) {
  UpdateButtons();
}

void THorizontalBar::EventChangedColumns(TColumns*) {
  UpdateColumns();
}

void THorizontalBar::EventTFocusedChanged(Integer, Integer) {
  UpdateButtons();
}

void THorizontalBar::MouseMove(vcl::TShiftState Shift, Integer X, Integer Y) {
  TCellGridClient::MouseMove(Shift, X, Y);
  if (!Live()) return;
  const TCellGridAppereance* A = GetAppereance();
  TColumns* Cols = GetColumns();
  const Integer Pitch = A->GetHeaderRowHeight() + A->GetHeaderRowIndent();
  AnsiString Hint;
  if (Pitch > 0) {
    // Example: row height 20, outline 1 and pitch 18 put Y = 45 in row 24 / 18 = 1. The indent
    // below a row counts as part of that row.
    const Integer R = DivInt(Y - (A->GetRowHeight() + Thickness(A->GetSeparatorOutline())), Pitch);
    const Integer PX = GetCells()->ScrollPos.X + X;
    FColumnsVisited = 0;
    if (R >= 0 && R < A->GetHeaderRowCount() && Cols->GetCount() > 0) {
      // The first span whose right end reaches x is the span of the first column that does.
      const Integer K = GetCells()->FirstColumnRightOf(PX - 1);
      if (K < Cols->GetCount()) {
        FColumnsVisited = 1;
        const Integer S = SpanStart(R, K);
        const THeaderCell* H = Cols->GetItem(S)->GetHeader()->GetHeaderCell(R);
        const Integer Last =
            static_cast<Integer>(std::min<std::int64_t>(std::int64_t{S} + H->GetSize(), Cols->GetCount())) - 1;
        // Both edges count as inside. Left of the first column or past the last one the hint stays
        // empty.
        if (PX >= Cols->GetItem(S)->LeftEdge && PX <= Cols->GetItem(Last)->RightEdge) Hint = H->GetHint();
      }
    }
  }
  // Mouse moves within one span change nothing. When the text differs, the hint on display is
  // cancelled first so that the old text does not stay up.
  if (Hint != GetHint()) {
    vcl::Application()->CancelHint();
    SetHint(Hint);
  }
}

}  // namespace loma
