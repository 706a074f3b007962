// Layout and scrolling: the four areas, the column layout, row metrics, clamping, bringing rows and
// columns into view, hit tests, thumb positions beyond 16 bits, and a grid of 2^31 - 1 rows.
#include <QScrollBar>
#include <climits>

#include "grid_fixture_test.h"
#include "platform/vcl/Windows.h"

namespace gridtest {
namespace {

// A grid without border and scroll bars, so that its areas have exactly computable sizes: the
// horizontal bar is W - 54 wide and the vertical bar H - 19 high.
class LayoutTest : public GridTest {
 protected:
  void Plain(Integer W, Integer H) {
    Grid->SetBorderStyle(vcl::bsNone);
    Grid->SetScrollbars(loma::ssNone);
    Grid->SetBounds(0, 0, W, H);
    Show();
  }
  struct TEdges {
    Integer Width, Left, Right;
  };
  void ExpectEdges(std::initializer_list<TEdges> AEdges) {
    Integer I = 0;
    for (const TEdges& E : AEdges) {
      const loma::TColumn* C = Grid->GetColumns()->GetItem(I++);
      EXPECT_EQ(C->ActualWidth, E.Width) << "column " << I - 1;
      EXPECT_EQ(C->LeftEdge, E.Left) << "column " << I - 1;
      EXPECT_EQ(C->RightEdge, E.Right) << "column " << I - 1;
    }
  }
};

TEST_F(LayoutTest, AreasOfTheDefaultAppearance) {
  Plain(300, 200);
  EXPECT_EQ(Grid->GetButtonBar()->GetBoundsRect(), (vcl::TRect{0, 0, 54, 19}));
  EXPECT_EQ(Grid->GetHorizontalBar()->GetBoundsRect(), (vcl::TRect{54, 0, 300, 19}));
  EXPECT_EQ(Grid->GetVerticalBar()->GetBoundsRect(), (vcl::TRect{0, 19, 54, 200}));
  EXPECT_EQ(Grid->GetCells()->GetBoundsRect(), (vcl::TRect{54, 19, 300, 200}));
  // Corner buttons: 18 + 18 + 18 of 54.
  EXPECT_EQ(Grid->GetButtonBar()->GetButton(1)->GetBoundsRect(), (vcl::TRect{18, 0, 36, 18}));
  Grid->GetAppereance()->SetHeaderRowCount(2);
  // 18 + 2 + 2 * 18 + 1 * 1.
  EXPECT_EQ(Grid->GetHorizontalBar()->GetHeight(), 57);
  EXPECT_EQ(Grid->GetCells()->GetTop(), 57);
}

TEST_F(LayoutTest, ColumnLayouts) {
  Plain(256, 120);  // horizontal bar 202 wide
  AddColumns({10, 50, 30});
  for (int I = 0; I < 3; ++I) Grid->GetColumns()->GetItem(I)->SetSeparator(loma::csSingle);
  ExpectEdges({{18, 2, 20}, {50, 21, 71}, {30, 72, 102}});
  EXPECT_EQ(Grid->GetCells()->Extent.X, 104);
  EXPECT_EQ(Grid->GetCells()->ScrollMax.X, 104 - 202);

  Grid->GetColumns()->Clear();
  AddColumns({-1, -3});
  ExpectEdges({{49, 2, 51}, {149, 51, 200}});
  EXPECT_EQ(Grid->GetCells()->Extent.X, 202);

  // An invisible middle column: width 0, both edges at the next column's left edge; the hit test
  // at that x finds the next column.
  Grid->GetColumns()->Clear();
  AddColumns({40, 40, 40});
  Grid->GetColumns()->GetItem(1)->SetVisible(false);
  ExpectEdges({{40, 2, 42}, {0, 42, 42}, {40, 42, 82}});
  EXPECT_EQ(Grid->GetCells()->GetColumnAtLocation({42, 5}), 2);
  EXPECT_EQ(Grid->GetCells()->GetColumnAtLocation({41, 5}), 0);
  EXPECT_EQ(Grid->GetCells()->GetColumnAtLocation({83, 5}), -1);
  EXPECT_TRUE(vcl::IsRectEmpty(Grid->GetCells()->GetColumnRect(-1)));

  // A proportional column in a bar too narrow still gets ColumnWidth; the extent exceeds the view.
  Grid->GetColumns()->Clear();
  AddColumns({190, -1});
  ExpectEdges({{190, 2, 192}, {18, 192, 210}});
  EXPECT_EQ(Grid->GetCells()->ScrollMax.X, 212 - 202);
}

TEST_F(LayoutTest, RowMetricsAndClamping) {
  Plain(200, 119);  // vertical bar 100 high
  AddColumns({40, 40});
  Grid->GetRows()->SetCount(3);
  loma::TVerticalBar* V = Grid->GetVerticalBar();
  loma::TCells* C = Grid->GetCells();
  EXPECT_EQ(V->Pitch(), 19);
  EXPECT_EQ(V->GetPageRows(), 5);
  EXPECT_EQ(V->GetVisibleRows(), 6);
  EXPECT_EQ(C->ScrollMax.Y, 0);
  EXPECT_EQ(V->GetShownRows(), 3);
  EXPECT_EQ(V->GetRowButtonCount(), 3);
  EXPECT_EQ(V->GetRowsBottom(), 3 * 19 + 2);
  EXPECT_EQ(V->GetRowButton(1)->GetBoundsRect(), (vcl::TRect{0, 21, 54, 39}));
  EXPECT_EQ(V->GetRowButton(1)->GetCaption(), "0002");

  Grid->GetRows()->SetCount(20);
  EXPECT_EQ(C->ScrollMax.Y, 15);
  EXPECT_EQ(V->GetRowButtonCount(), 6);
  struct {
    vcl::TPoint Set, Stored;
  } Cases[] = {{{-5, -5}, {0, 0}}, {{0, 99}, {0, 15}}, {{30, 7}, {0, 7}}, {{0, 15}, {0, 15}}};
  for (auto K : Cases) {
    C->SetScrollPos(K.Set);
    EXPECT_EQ(C->ScrollPos, K.Stored);
  }
  EXPECT_EQ(V->GetShownRows(), 5);  // rows 15..19
  EXPECT_EQ(V->GetRowButton(0)->GetCaption(), "0016");
  EXPECT_EQ(V->GetRowButtonCount(), 5);
}

TEST_F(LayoutTest, BringingRowsAndColumnsIntoView) {
  Plain(256, 119);  // 5 full rows, view 202 pixels
  AddColumns({100, 100, 250, 30});
  Grid->GetRows()->SetCount(50);
  loma::TCells* C = Grid->GetCells();
  struct {
    Integer From, Row, To;
  } Rows[] = {{0, 4, 0}, {0, 5, 1}, {10, 3, 3}, {10, 14, 10}, {10, 15, 11}, {10, -1, 10}, {10, 50, 10}, {0, 49, 45}};
  for (auto K : Rows) {
    C->SetScrollPos({0, K.From});
    C->EnsureRowVisible(K.Row);
    EXPECT_EQ(C->ScrollPos.Y, K.To) << K.From << " " << K.Row;
  }
  // Edges: (2,102) (102,202) (202,452) (452,482); extent 484, view 202.
  struct {
    Integer From, Column, To;
  } Cols[] = {{0, 1, 0}, {0, 2, 202}, {300, 0, 2}, {0, 3, 280}, {0, 4, 0}, {50, -1, 50}};
  for (auto K : Cols) {
    C->SetScrollPos({K.From, 0});
    C->EnsureColumnVisible(K.Column);
    EXPECT_EQ(C->ScrollPos.X, K.To) << K.From << " " << K.Column;
  }
}

TEST_F(LayoutTest, GeometryAndHitTests) {
  Plain(256, 119);
  AddColumns({40, 40});
  Grid->GetRows()->SetCount(50);
  loma::TCells* C = Grid->GetCells();
  C->SetScrollPos({0, 10});
  EXPECT_EQ(C->GetRowRect(10), (vcl::TRect{0, 2, 84, 20}));
  EXPECT_EQ(C->GetRowRect(9), (vcl::TRect{0, -17, 84, 1}));
  EXPECT_EQ(C->GetCellRect(11, 1), (vcl::TRect{42, 21, 82, 39}));
  struct {
    vcl::TPoint P;
    vcl::TPoint Cell;
  } Hits[] = {
      {{5, 2}, {0, 10}},  {{5, 20}, {0, 10}},  // the separator below a row belongs to it
      {{5, 21}, {0, 11}}, {{41, 30}, {0, 11}}, {{42, 30}, {1, 11}}, {{83, 30}, {-1, 11}}, {{5, 2 + 40 * 19}, {0, -1}},
  };
  for (auto H : Hits) EXPECT_EQ(C->GetCellAtLocation(H.P), H.Cell) << H.P.X << "," << H.P.Y;
  // Far rows: no overflow of the window coordinates.
  Grid->GetRows()->SetCount(INT_MAX);
  C->SetScrollPos({0, 0});
  const vcl::TRect Far = C->GetRowRect(INT_MAX - 1);
  EXPECT_GT(Far.Top, 0);
  EXPECT_GT(Far.Bottom, Far.Top);
}

// The hit test finds the last column in index order whose edges hold x, for widths, invisible
// columns and separators of every kind, scrolled or not.
TEST_F(LayoutTest, ColumnHitTestMatchesItsDefinition) {
  Plain(256, 119);
  const loma::TCellSeparator Kinds[] = {loma::csDouble, loma::csSingle, loma::csHalf, loma::csQuarter, loma::csNone};
  for (int I = 0; I < 60; ++I) {
    loma::TColumn* C = Grid->GetColumns()->Add();
    C->SetWidth(I % 7 == 3 ? -1 : 5 + (I * 37) % 50);
    C->SetVisible(I % 5 != 2);
    C->SetSeparator(Kinds[I % 5]);
  }
  loma::TCells* Cells = Grid->GetCells();
  for (Integer Scroll : {0, 333}) {
    Cells->SetScrollPos({Scroll, 0});
    for (Integer X = -5; X < Cells->Extent.X + 5 - Scroll; ++X) {
      Integer Expected = -1;
      for (Integer I = 0; I < Grid->GetColumns()->GetCount(); ++I) {
        const loma::TColumn* C = Grid->GetColumns()->GetItem(I);
        if (C->LeftEdge <= X + Scroll && X + Scroll <= C->RightEdge) Expected = I;
      }
      ASSERT_EQ(Cells->GetColumnAtLocation({X, 5}), Expected) << X << " scrolled " << Scroll;
    }
  }
}

TEST_F(LayoutTest, HeaderHintsSpanExistingColumnsOnly) {
  Plain(256, 150);
  AddColumns({40, 40, 40});
  Grid->GetAppereance()->SetHeaderRowCount(2);
  loma::THeaderCell* H = Grid->GetColumns()->GetItem(1)->GetHeader()->GetHeaderCell(0);
  H->SetSize(3);
  H->SetHint("Rozsah");
  Grid->GetColumns()->GetItem(0)->GetHeader()->GetHeaderCell(1)->SetHint("Druhy");
  loma::THorizontalBar* B = Grid->GetHorizontalBar();
  struct {
    Integer X, Y;
    const char* Hint;
  } Cases[] = {{50, 25, "Rozsah"}, {122, 25, "Rozsah"}, {123, 25, ""}, {30, 25, ""}, {10, 45, "Druhy"}, {10, 5, ""}};
  for (auto K : Cases) {
    B->Perform(vcl::WM_MOUSEMOVE, 0, vcl::MakeLParam(K.X, K.Y));
    EXPECT_EQ(B->GetHint(), K.Hint) << K.X << "," << K.Y;
  }
  // The description's hints in the button bar.
  Grid->GetDescription()->GetHeaderCell(1)->SetHint("Popis");
  loma::TButtonBar* BB = Grid->GetButtonBar();
  BB->Perform(vcl::WM_MOUSEMOVE, 0, vcl::MakeLParam(5, 20 + 19 + 3));  // description row 1
  EXPECT_EQ(BB->GetHint(), "Popis");
  Grid->GetDescription()->GetHeaderCell(0)->SetHint("Nula");
  BB->Perform(vcl::WM_MOUSEMOVE, 0, vcl::MakeLParam(5, 19));  // on the outline: row 0 by truncation
  EXPECT_EQ(BB->GetHint(), "Nula");
  BB->Perform(vcl::WM_MOUSEMOVE, 0, vcl::MakeLParam(5, -30));
  EXPECT_EQ(BB->GetHint(), "");
}

// The hint under the mouse is that of the header cell drawn there: a header cell hidden under the
// span of a column before it gives no hint, even when its own size would reach further.
TEST_F(LayoutTest, HeaderHintOfTheDrawnCell) {
  Plain(256, 150);
  AddColumns({40, 40, 40, 40});  // columns from x = 2 + 40 k to 42 + 40 k
  Grid->GetAppereance()->SetHeaderRowCount(2);
  struct {
    Integer Column, Size;
    const char* Hint;
  } Cells[] = {{0, 2, "A2"}, {1, 3, "Hidden"}, {2, 1, "C"}, {3, 1, "D"}};
  for (auto K : Cells) {
    loma::THeaderCell* H = Grid->GetColumns()->GetItem(K.Column)->GetHeader()->GetHeaderCell(0);
    H->SetSize(K.Size);
    H->SetHint(K.Hint);
  }
  loma::THorizontalBar* B = Grid->GetHorizontalBar();
  struct {
    Integer X;
    const char* Hint;
  } Cases[] = {{2, "A2"}, {42, "A2"}, {82, "A2"}, {83, "C"}, {100, "C"}, {122, "C"}, {130, "D"}, {162, "D"}, {163, ""}};
  for (auto K : Cases) {
    B->Perform(vcl::WM_MOUSEMOVE, 0, vcl::MakeLParam(K.X, 25));
    EXPECT_EQ(B->GetHint(), K.Hint) << K.X;
  }
}

// A grid of 10,000 columns: painting the header and the cells, the hint look-up and a horizontal
// scroll go through the columns on the screen only, and still draw what a full repaint draws.
TEST_F(LayoutTest, TenThousandColumnsCostWhatIsShown) {
  Plain(480, 150);
  constexpr Integer N = 10000;
  Grid->GetColumns()->BeginUpdate();  // one layout for all (proportional columns of the least width)
  for (Integer I = 0; I < N; ++I) {
    loma::TColumn* C = Grid->GetColumns()->Add();
    C->SetCell(Cell.get());
    C->GetHeader()->GetHeaderCell(1)->SetCaption("c" + std::to_string(I));
    if (I % 3 == 0) {
      loma::THeaderCell* H = C->GetHeader()->GetHeaderCell(0);
      H->SetSize(3);
      H->SetCaption("S" + std::to_string(I / 3));
      H->SetHint("S" + std::to_string(I / 3));
      H->SetSeparator(loma::csSingle);
    }
  }
  Grid->GetColumns()->EndUpdate();
  Grid->GetAppereance()->SetHeaderRowCount(2);
  Grid->GetRows()->SetCount(5);
  vcltest::Process();
  loma::TCells* C = Grid->GetCells();
  loma::THorizontalBar* H = Grid->GetHorizontalBar();
  const Integer Pitch = Grid->GetColumns()->GetItem(1)->LeftEdge - Grid->GetColumns()->GetItem(0)->LeftEdge;
  ASSERT_GT(Pitch, 10);
  const Integer Shown = C->View.X / Pitch + 3;  // columns meeting the view, and the one before
  auto Repaint = [&] {
    H->Invalidate();
    C->Invalidate();
    vcltest::Process();
  };
  struct {
    Integer ScrollX;
  } Cases[] = {{0}, {C->ScrollMax.X / 2}, {C->ScrollMax.X}, {C->ScrollMax.X / 2 + 100}};
  for (auto K : Cases) {
    SCOPED_TRACE(K.ScrollX);
    C->SetScrollPos({K.ScrollX, 0});
    vcltest::Process();
    ASSERT_EQ(C->ScrollPos.X, K.ScrollX);
    EXPECT_LE(H->GetColumnsVisited(), 3 * Shown) << "scroll and its paint";
    const QImage Scrolled = Grab(H);
    Repaint();
    EXPECT_GT(H->GetColumnsVisited(), 0);
    EXPECT_LE(H->GetColumnsVisited(), 3 * Shown) << "header paint";  // separators and two header rows
    EXPECT_GT(C->GetColumnsVisited(), 0);
    EXPECT_LE(C->GetColumnsVisited(), 2 * Shown) << "cells paint";
    EXPECT_EQ(Grab(H), Scrolled) << "a scroll paints what a full repaint paints";
    // The caption buttons of the shown columns are where the layout puts them.
    for (Integer I = C->FirstColumnRightOf(K.ScrollX); I < N; ++I) {
      const loma::TColumn* Col = Grid->GetColumns()->GetItem(I);
      if (Col->LeftEdge >= K.ScrollX + C->View.X) break;
      EXPECT_EQ(Col->GetButton()->GetLeft(), Col->LeftEdge - K.ScrollX) << I;
    }
    // The header hint of the span under a point in the middle of the bar.
    const Integer X = 200, Column = C->GetColumnAtLocation({X, 30});
    ASSERT_GE(Column, 0);
    H->Perform(vcl::WM_MOUSEMOVE, 0, vcl::MakeLParam(X, 25));
    EXPECT_EQ(H->GetHint(), "S" + std::to_string(Column / 3));
    EXPECT_EQ(H->GetColumnsVisited(), 1);
  }
  // The buttons of the first screen left the bar when it scrolled away.
  for (Integer I = 0; I < Shown; ++I) {
    const vcl::TSpeedButton* B = Grid->GetColumns()->GetItem(I)->GetButton();
    EXPECT_TRUE(B->GetLeft() + B->GetWidth() <= 0 || B->GetLeft() >= C->View.X) << I;
  }
}

// The cell area's scroll bars follow the model: the bars compute extents and row metrics before the
// cell area sets its scroll bars (the fan-out order), and a bar with nothing to scroll is disabled,
// not hidden.
TEST_F(GridTest, ScrollBarsFollowTheModel) {
  Grid->SetBounds(0, 0, 300, 200);
  Show();
  AddColumns({100, 100, 100});
  Grid->GetRows()->SetCount(3);
  loma::TCells* C = Grid->GetCells();
  auto Info = [C](int ABar) {
    vcl::TScrollInfo I;
    I.fMask = vcl::SIF_ALL;
    vcl::GetScrollInfo(C->GetHandle(), ABar, I);
    return I;
  };
  EXPECT_EQ(Info(vcl::SB_VERT).nMax, 2);
  EXPECT_EQ(static_cast<Integer>(Info(vcl::SB_VERT).nPage), Grid->GetVerticalBar()->GetPageRows());
  EXPECT_EQ(Info(vcl::SB_HORZ).nMax, C->Extent.X - 1);
  EXPECT_EQ(static_cast<Integer>(Info(vcl::SB_HORZ).nPage), C->View.X);
  QScrollBar* Vertical = nullptr;
  for (QScrollBar* B : vcltest::WidgetOf(C)->findChildren<QScrollBar*>())
    if (B->orientation() == Qt::Vertical) Vertical = B;
  ASSERT_NE(Vertical, nullptr);
  EXPECT_TRUE(Vertical->isVisible());
  EXPECT_FALSE(Vertical->isEnabled());
  Grid->GetRows()->SetCount(500);
  Grid->GetColumns()->GetItem(2)->SetWidth(300);
  EXPECT_EQ(Info(vcl::SB_VERT).nMax, 499);
  EXPECT_EQ(Info(vcl::SB_HORZ).nMax, C->Extent.X - 1);
  EXPECT_EQ(C->Extent.X, 2 + 100 + 100 + 300 + 2);
  EXPECT_TRUE(Vertical->isEnabled());
  C->Perform(vcl::WM_HSCROLL, vcl::SB_BOTTOM, 0);
  EXPECT_EQ(C->ScrollPos.X, C->ScrollMax.X);
  EXPECT_EQ(Info(vcl::SB_HORZ).nPos, C->ScrollMax.X);
  C->Perform(vcl::WM_HSCROLL, vcl::SB_LINELEFT, 0);
  EXPECT_EQ(C->ScrollPos.X, C->ScrollMax.X - 18);
  C->Perform(vcl::WM_VSCROLL, vcl::SB_PAGEDOWN, 0);
  EXPECT_EQ(C->ScrollPos.Y, C->View.Y);
}

// Border and scroll bars are window styles: changing them recreates the windows and lays out again.
TEST_F(GridTest, BorderAndScrollBarsShapeTheAreas) {
  Grid->SetBounds(0, 0, 300, 200);
  Show();
  loma::TCells* C = Grid->GetCells();
  EXPECT_EQ(Grid->GetClientWidth(), 300 - 4);  // a sunken client edge
  EXPECT_LT(C->GetClientWidth(), C->GetWidth());
  EXPECT_LT(C->GetClientHeight(), C->GetHeight());
  EXPECT_EQ(Grid->GetHorizontalBar()->GetWidth(), C->GetClientWidth());
  Grid->SetScrollbars(loma::ssHorizontal);
  EXPECT_EQ(C->GetClientWidth(), C->GetWidth());
  EXPECT_LT(C->GetClientHeight(), C->GetHeight());
  Grid->SetScrollbars(loma::ssNone);
  Grid->SetBorderStyle(vcl::bsNone);
  vcltest::Process();
  EXPECT_EQ(Grid->GetClientWidth(), 300);
  EXPECT_EQ(C->GetClientRect(), (vcl::TRect{0, 0, 300 - 54, 200 - 19}));
  EXPECT_EQ(Grid->GetVerticalBar()->GetHeight(), 200 - 19);
}

// Disabling the grid disables every button and greys the header texts.
TEST_F(GridTest, DisabledGrid) {
  Grid->SetBounds(0, 0, 300, 200);
  AddColumns({40, 40});
  Grid->GetRows()->SetCount(3);
  Grid->SetMode(loma::cmTable);
  Grid->GetColumns()->GetItem(0)->SetTSelectable(true);
  Show();
  EXPECT_TRUE(Grid->GetColumns()->GetItem(0)->GetButton()->GetEnabled());
  EXPECT_TRUE(Grid->GetButtonBar()->GetButton(0)->GetEnabled());
  EXPECT_TRUE(Grid->GetVerticalBar()->GetRowButton(0)->GetEnabled());
  Grid->SetEnabled(false);
  EXPECT_FALSE(Grid->GetColumns()->GetItem(0)->GetButton()->GetEnabled());
  for (int I = 0; I < 3; ++I) EXPECT_FALSE(Grid->GetButtonBar()->GetButton(I)->GetEnabled());
  EXPECT_FALSE(Grid->GetVerticalBar()->GetRowButton(0)->GetEnabled());
  EXPECT_FALSE(Grid->GetHorizontalBar()->GetEnabled());
  Grid->SetEnabled(true);
  EXPECT_TRUE(Grid->GetColumns()->GetItem(0)->GetButton()->GetEnabled());
  ASSERT_EQ(Grid->GetVerticalBar()->GetRowButtonCount(), 3);
  EXPECT_TRUE(Grid->GetVerticalBar()->GetRowButton(2)->GetEnabled());
}

// Dragging the thumb beyond 65,535 reaches the position: the full 32-bit track position is used.
TEST_F(GridTest, ThumbBeyondSixteenBits) {
  Grid->SetBounds(0, 0, 300, 200);
  AddColumns({40});
  Grid->GetRows()->SetCount(100000);
  Show();
  QScrollBar* Bar = nullptr;
  for (QScrollBar* B : vcltest::WidgetOf(Grid->GetCells())->findChildren<QScrollBar*>())
    if (B->orientation() == Qt::Vertical) Bar = B;
  ASSERT_NE(Bar, nullptr);
  Bar->setSliderPosition(90000);
  Bar->triggerAction(QAbstractSlider::SliderMove);
  vcltest::Process();
  EXPECT_EQ(Grid->GetCells()->ScrollPos.Y, 90000);
}

// 2^31 - 1 rows: set, shown, scrolled to the end and stepped back, reading only shown cells.
// One row of 100 million moves the thumb by no pixel: the scroll bar keeps its picture (it is not
// repainted), the position read back is exact, and a step that moves the thumb does show.
TEST_F(GridTest, ScrollBarRepaintsOnlyWhenTheThumbMoves) {
  Grid->SetBounds(0, 0, 300, 200);
  AddColumns({40});
  Grid->GetRows()->SetCount(100000000);
  Show();
  QScrollBar* Bar = nullptr;
  for (QScrollBar* B : vcltest::WidgetOf(Grid->GetCells())->findChildren<QScrollBar*>())
    if (B->orientation() == Qt::Vertical) Bar = B;
  ASSERT_NE(Bar, nullptr);
  struct TPaints : QObject {
    int Count = 0;
    bool eventFilter(QObject*, QEvent* E) override {
      Count += E->type() == QEvent::Paint;
      return false;
    }
  } Paints;
  Bar->installEventFilter(&Paints);
  loma::TCells* C = Grid->GetCells();
  C->Perform(vcl::WM_VSCROLL, vcl::SB_LINEDOWN, 0);  // leaving the top end
  vcltest::Process();
  const int Value = Bar->value();
  Paints.Count = 0;
  for (int I = 0; I < 5; ++I) {
    C->Perform(vcl::WM_VSCROLL, vcl::SB_LINEDOWN, 0);
    vcltest::Process();
  }
  EXPECT_EQ(C->ScrollPos.Y, 6);
  EXPECT_EQ(vcl::GetScrollPos(C->GetHandle(), vcl::SB_VERT), 6);
  EXPECT_EQ(Paints.Count, 0);
  EXPECT_EQ(Bar->value(), Value);
  C->SetScrollPos({0, 50000000});
  vcltest::Process();
  EXPECT_EQ(Bar->value(), 50000000);
  EXPECT_GT(Paints.Count, 0);
  C->SetScrollPos({0, C->ScrollMax.Y});  // the bottom end is always shown exactly
  vcltest::Process();
  EXPECT_EQ(Bar->value(), Bar->maximum());
  Bar->removeEventFilter(&Paints);
}

TEST_F(GridTest, TheLargestRowCount) {
  Grid->SetBounds(0, 0, 300, 200);
  AddColumns({40, 40});
  Grid->GetRows()->SetCount(INT_MAX);
  Show();
  loma::TCells* C = Grid->GetCells();
  C->Perform(vcl::WM_VSCROLL, vcl::SB_BOTTOM, 0);
  vcltest::Process();
  EXPECT_EQ(C->ScrollPos.Y, INT_MAX - Grid->GetVerticalBar()->GetPageRows());
  Data.Reads.clear();
  C->Perform(vcl::WM_VSCROLL, vcl::SB_LINEUP, 0);
  vcltest::Process();
  EXPECT_EQ(C->ScrollPos.Y, INT_MAX - Grid->GetVerticalBar()->GetPageRows() - 1);
  ASSERT_EQ(Data.Reads.size(), 2u);
  EXPECT_EQ(Data.Reads[0].Row, C->ScrollPos.Y);
  const loma::TVerticalBar* V = Grid->GetVerticalBar();
  vcl::AnsiString Last;
  Grid->EventCaptionRow(INT_MAX - 1, Last);
  EXPECT_EQ(Last, "2147483647");
  EXPECT_GT(V->GetShownRows(), 0);
}

}  // namespace
}  // namespace gridtest
