// Painting: the default lines to the pixel, clipped and centred texts, spanning header cells, the
// repaint of one invalidated cell in a scrolled grid, recoloured glyphs, the counting of data reads,
// and rendered pictures of grids in both modes.
#include <QPainter>
#include <set>

#include "grid_fixture_test.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Windows.h"

namespace gridtest {
namespace {

using vcl::operator""_cp;

// The grid of the pictures: two header rows, a description, six columns, forty rows.
void Furnish(loma::TCellGrid* G, TTextCell* ACell) {
  loma::TCellGridAppereance* A = G->GetAppereance();
  A->SetHeaderRowCount(2);
  G->GetDescription()->GetHeaderCell(0)->SetCaption("Měření"_cp);
  G->GetDescription()->GetHeaderCell(0)->SetStyle({vcl::fsBold});
  G->GetDescription()->GetHeaderCell(1)->SetCaption("Jednotky"_cp);
  const char* Names[] = {"Bod", "X", "Y", "Z", "Tlak", "Teplota"};
  const char* Units[] = {"", "m", "m", "m", "kPa", "°C"};
  const Integer Widths[] = {50, 60, 60, 60, -1, -1};
  for (int I = 0; I < 6; ++I) {
    loma::TColumn* C = G->GetColumns()->Add();
    C->SetWidth(Widths[I]);
    C->SetSeparator(I == 0 || I == 3 ? loma::csSingle : loma::csQuarter);
    C->SetCell(ACell);
    C->SetEnabled(true);
    C->GetHeader()->GetHeaderCell(1)->SetCaption(vcl::AnsiString(Units[I]) == "°C" ? "°C"_cp : Units[I]);
    C->GetHeader()->GetHeaderCell(1)->SetAlign(loma::taCenter);
    C->GetHeader()->GetHeaderCell(0)->SetSeparator(loma::csHalf);
    C->GetHeader()->GetHeaderCell(0)->SetCaption(Names[I]);
    C->SetTSelectable(true);
  }
  // "Souřadnice" spans X, Y, Z.
  loma::THeaderCell* Span = G->GetColumns()->GetItem(1)->GetHeader()->GetHeaderCell(0);
  Span->SetSize(3);
  Span->SetCaption("Souřadnice"_cp);
  Span->SetAlign(loma::taCenter);
  Span->SetStyle({vcl::fsBold});
  G->GetRows()->SetCount(40);
  G->SetOnDataEnabled([](loma::TCustomCellGrid*, Integer Row, Integer) { return Row % 7 != 5; });
}

class PaintTest : public GridTest {
 protected:
  void Save(const QImage& AImage, const char* AName) {
    const QString Dir = QStringLiteral(LOMA_LOMACOMP_OUTPUT_DIR "/");
    EXPECT_TRUE(AImage.save(Dir + AName + ".png"));
    EXPECT_TRUE(
        AImage.scaled(AImage.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(Dir + AName + "-x3.png"));
  }
};

TEST_F(PaintTest, PicturesOfBothModesAndAScrolledView) {
  Form->SetBounds(0, 0, 1000, 330);
  auto* List = Grid;
  List->SetBounds(8, 8, 480, 300);
  Furnish(List, Cell.get());
  List->GetRows()->SetLSelected(2, true);
  List->GetRows()->SetLSelected(3, true);
  List->GetRows()->SetLSelected(5, true);
  auto* Table = new loma::TCellGrid(Form.get());
  Table->SetParent(Form.get());
  Table->SetBounds(500, 8, 480, 300);
  Table->SetOnDataRead(loma::TEventDataTransfer(&Data, &TDataSource::Read));
  // A cell object serves one grid at a time: the second grid has its own.
  TTextCell TableCell;
  Furnish(Table, &TableCell);
  Table->SetMode(loma::cmTable);
  Show();
  Data.CheckVisible = true;
  List->GetCells()->SetFocus();
  vcltest::Process();
  List->GetCells()->SetLFocused(3);
  for (Integer R : {1, 4, 6}) Table->GetRows()->SetTSelected(R, true);
  for (Integer C : {1, 4}) Table->GetColumns()->GetItem(C)->SetTSelected(true);
  vcltest::Process();
  Save(Grab(Form.get()), "grid-modes");
  Save(Grab(Form.get()).copy(0, 0, 340, 170), "grid-modes-corner");
  // Scrolled: 30 pixels to the right, 10 rows down.
  for (Integer C : {4, 5}) Table->GetColumns()->GetItem(C)->SetWidth(150);
  Table->GetCells()->SetScrollPos({30, 10});
  ASSERT_EQ(Table->GetCells()->ScrollPos, (vcl::TPoint{30, 10}));
  List->GetCells()->SetScrollPos({0, 2});
  vcltest::Process();
  Save(Grab(Form.get()), "grid-scrolled");
  delete Table;
}

// Draws the package glyph BITMAP_ALL in the given font colour.
class TGlyphCell : public loma::TCell {
 public:
  vcl::TColor Color = vcl::clBlue;
  void Draw(loma::TCells* ACells, Integer ARow, Integer AColumn, loma::TCellFlags AFlags,
            const vcl::TRect& ARect) override {
    loma::TCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
    ACells->GetCanvas()->GetFont()->SetColor(Color);
    ACells->DrawGlyph(ARect, "BITMAP_ALL");
  }
  TGlyphCell() : loma::TCell(nullptr) {}
};

class PixelTest : public PaintTest {
 protected:
  // No border, no scroll bars: the cell area is W - 54 by H - 19 (more with header rows).
  void Plain(Integer W, Integer H) {
    Grid->SetBorderStyle(vcl::bsNone);
    Grid->SetScrollbars(loma::ssNone);
    Grid->SetBounds(0, 0, W, H);
    Show();
  }
  QImage CellsImage() { return Grab(Grid->GetCells()); }
  static bool Dark(QRgb P) { return qGray(P) < 200; }
};

TEST_F(PixelTest, DefaultLinesWhereTheyBelong) {
  Plain(254, 119);
  for (int I = 0; I < 3; ++I) Grid->GetColumns()->Add()->SetWidth(40);
  Grid->GetRows()->SetCount(3);
  vcltest::Process();
  const QImage I = CellsImage();
  const QColor Black = Rgb(0, 0, 0), White = Rgb(255, 255, 255);
  struct {
    int X, Y;
    QColor Color;
  } Cases[] = {
      {0, 10, Black},   {1, 10, Black},   {2, 10, White},    // left outline, 2 pixels
      {10, 0, Black},   {10, 1, Black},   {10, 2, White},    // top outline
      {10, 19, White},  {10, 20, Black},  {10, 21, White},   // 1-pixel row separator
      {41, 10, White},  {42, 10, White},  {43, 10, White},   // no line between columns
      {121, 10, White}, {122, 10, Black}, {123, 10, Black},  // after the last column
      {124, 10, White}, {10, 57, White},  {10, 58, Black},   // beyond the columns; the last row
      {10, 59, Black},  {10, 60, White},  {123, 59, Black},
  };
  for (auto C : Cases) EXPECT_EQ(QColor(I.pixel(C.X, C.Y)), C.Color) << C.X << "," << C.Y;
  // The horizontal bar: the line under the caption buttons; the vertical bar: the row lines.
  const QImage H = Grab(Grid->GetHorizontalBar());
  EXPECT_EQ(QColor(H.pixel(30, 18)), Black);
  const QImage V = Grab(Grid->GetVerticalBar());
  EXPECT_EQ(QColor(V.pixel(30, 0)), Black);
  EXPECT_EQ(QColor(V.pixel(30, 20)), Black);
  EXPECT_EQ(QColor(V.pixel(30, 59)), Black);
}

TEST_F(PixelTest, TextsAreClippedAndCentred) {
  Plain(254, 119);
  AddColumns({40, 60});
  Grid->GetRows()->SetCount(1);
  Grid->SetOnDataRead([this](loma::TCustomCellGrid*, Integer, Integer Col, loma::TCell*) {
    Cell->Text = Col == 0 ? "WWWWWWWWWW" : "II";
    Cell->Align = Col == 0 ? loma::taLeft : loma::taCenter;
  });
  Grid->GetCells()->Invalidate();
  vcltest::Process();
  const QImage I = CellsImage();
  // Column 0 is 2..42, its text rectangle 4..40: nothing dark from 40 to the next column's text.
  int MaxDark = -1;
  for (int X = 2; X < 46; ++X)
    for (int Y = 3; Y < 19; ++Y)
      if (Dark(I.pixel(X, Y))) MaxDark = std::max(MaxDark, X);
  EXPECT_EQ(MaxDark, 39);
  // Column 1 is 42..102, its middle 72: the text's ink is centred on it within a pixel.
  int L = 1000, R = -1;
  for (int X = 43; X < 102; ++X)
    for (int Y = 3; Y < 19; ++Y)
      if (Dark(I.pixel(X, Y))) L = std::min(L, X), R = std::max(R, X);
  ASSERT_GE(R, L);
  EXPECT_LE(std::abs((L + R + 1) / 2 - 72), 1) << L << ".." << R;
}

TEST_F(PixelTest, SpanningHeaderCell) {
  Plain(254, 160);
  for (int I = 0; I < 3; ++I) Grid->GetColumns()->Add()->SetWidth(40);
  Grid->GetColumns()->GetItem(0)->SetSeparator(loma::csSingle);
  Grid->GetAppereance()->SetHeaderRowCount(2);
  auto Row0 = [this](int C) { return Grid->GetColumns()->GetItem(C)->GetHeader()->GetHeaderCell(0); };
  Row0(1)->SetCaption("Hidden");
  Row0(0)->SetCaption("WWWWWWWWWW");
  auto Ink = [this](int AFrom, int ATo, int ATop, int ABottom) {
    const QImage I = Grab(Grid->GetHorizontalBar());
    int N = 0;
    for (int X = AFrom; X < ATo; ++X)
      for (int Y = ATop; Y < ABottom; ++Y) N += QColor(I.pixel(X, Y)) == Rgb(0, 0, 0) ? 1 : 0;
    return N;
  };
  vcltest::Process();
  // Header row 0 is y 20..38. Unspanned, column 0's text is cut and column 1 shows "Hidden"; the
  // separator of column 0 (x = 42) runs through both header rows.
  const int HiddenInk = Ink(46, 82, 21, 37);
  EXPECT_GT(HiddenInk, 0);
  EXPECT_EQ(Ink(42, 43, 20, 38), 18);
  Row0(0)->SetSize(2);
  vcltest::Process();
  Save(Grab(Grid->GetHorizontalBar()), "grid-span");
  // Spanned: one caption over columns 0 and 1, no separator between them in row 0, still in row 1.
  EXPECT_LT(Ink(42, 43, 20, 38), 18);  // only the text's strokes
  EXPECT_EQ(Ink(42, 43, 39, 57), 18);
  EXPECT_GT(Ink(44, 80, 21, 37), 0);
  // Column 1 ends at 83 (column 0's separator is 1 pixel): the text rectangle ends at 83 - 2.
  EXPECT_GT(Ink(78, 81, 21, 37), 0);
  EXPECT_EQ(Ink(81, 83, 21, 37), 0);
}

TEST_F(PixelTest, GlyphTakesTheFontColour) {
  Plain(254, 119);
  TGlyphCell G;
  Grid->GetColumns()->Add()->SetWidth(40);
  Grid->GetColumns()->GetItem(0)->SetCell(&G);
  Grid->GetRows()->SetCount(1);
  vcltest::Process();
  const QImage I = CellsImage();
  Save(I, "grid-glyph");
  int Blue = 0, Black = 0;
  for (int X = 2; X < 42; ++X)
    for (int Y = 2; Y < 20; ++Y) {
      const QColor C(I.pixel(X, Y));
      Blue += C == Rgb(0, 0, 255) ? 1 : 0;
      Black += C == Rgb(0, 0, 0) ? 1 : 0;
    }
  EXPECT_GT(Blue, 40);
  EXPECT_EQ(Black, 0);
  // Centred with the offset (1, 1): the glyph's top-left black corner lands at (22 - 5 + 1 + 1, ...).
  EXPECT_EQ(QColor(I.pixel(22 - 5 + 1 + 1, 11 - 5 + 1 + 1)), Rgb(0, 0, 255));
}

// A one-row scroll of a 10-column grid asks for the 10 cells of the uncovered row only; an
// invalidated cell of a horizontally scrolled grid is asked for alone.
TEST_F(PixelTest, DataReadsFollowWhatIsUncovered) {
  Plain(54 + 10 * 40, 19 + 2 + 10 * 19);
  AddColumns({38, 38, 38, 38, 38, 38, 38, 38, 38, 38});
  for (int I = 0; I < 9; ++I) Grid->GetColumns()->GetItem(I)->SetSeparator(loma::csSingle);
  Grid->GetRows()->SetCount(1000);
  vcltest::Process();
  loma::TCells* C = Grid->GetCells();
  ASSERT_EQ(Grid->GetVerticalBar()->GetVisibleRows(), 10);
  for (int Code : {vcl::SB_LINEDOWN, vcl::SB_LINEDOWN, vcl::SB_LINEUP}) {
    Data.Reads.clear();
    C->Perform(vcl::WM_VSCROLL, Code, 0);
    vcltest::Process();
    const Integer Uncovered = Code == vcl::SB_LINEDOWN ? C->ScrollPos.Y + 9 : C->ScrollPos.Y;
    ASSERT_EQ(Data.Reads.size(), 10u) << Code;
    for (int I = 0; I < 10; ++I) {
      EXPECT_EQ(Data.Reads[I].Row, Uncovered);
      EXPECT_EQ(Data.Reads[I].Column, I);
    }
  }
  // Scrolled 30 pixels right, one cell invalidated: exactly that cell is read, and the picture is
  // the same as before.
  for (Integer I : {3, 4}) Grid->GetColumns()->GetItem(I)->SetWidth(120);
  C->SetScrollPos({30, C->ScrollPos.Y});
  vcltest::Process();
  ASSERT_EQ(C->ScrollPos.X, 30);
  const QImage Before = CellsImage();
  Data.Reads.clear();
  C->InvalidateCell(C->ScrollPos.Y + 2, 3);
  C->Update();
  ASSERT_EQ(Data.Reads.size(), 1u);
  EXPECT_EQ(Data.Reads[0].Row, C->ScrollPos.Y + 2);
  EXPECT_EQ(Data.Reads[0].Column, 3);
  EXPECT_EQ(CellsImage(), Before);
  Data.Reads.clear();
  C->InvalidateCell(C->ScrollPos.Y + 2, 10);
  C->InvalidateCell(-1, 0);
  C->Update();
  EXPECT_TRUE(Data.Reads.empty());
}

// The row buttons follow their rows when a scroll moves the bar's pixels: after steps in both
// directions the bar looks exactly as when laid out anew at that position.
TEST_F(PixelTest, RowButtonsFollowMovedPixels) {
  Plain(254, 19 + 2 + 8 * 19);
  AddColumns({40});
  Grid->GetRows()->SetCount(100);
  Grid->GetRows()->SetLSelected(12, true);
  vcltest::Process();
  loma::TCells* C = Grid->GetCells();
  loma::TVerticalBar* V = Grid->GetVerticalBar();
  const struct {
    int Code, Times;
  } Steps[] = {{vcl::SB_LINEDOWN, 1}, {vcl::SB_LINEDOWN, 3}, {vcl::SB_PAGEDOWN, 1}, {vcl::SB_LINEUP, 2}};
  for (auto S : Steps)
    for (int I = 0; I < S.Times; ++I) C->Perform(vcl::WM_VSCROLL, S.Code, 0);
  vcltest::Process();
  ASSERT_EQ(C->ScrollPos.Y, 1 + 3 + 8 - 2);
  for (Integer K = 0; K < V->GetRowButtonCount(); ++K) {
    vcl::TSpeedButton* B = V->GetRowButton(K);
    EXPECT_EQ(B->GetTag(), C->ScrollPos.Y + K);
    EXPECT_EQ(B->GetTop(), 2 + K * 19);
    EXPECT_EQ(B->GetGroupIndex(), -(K + 1));
    EXPECT_EQ(B->GetDown(), B->GetTag() == 12);
  }
  const QImage Moved = Grab(V);
  // One more step down repaints one button: the one of the uncovered row.
  {
    vcltest::TRecorder Paints;
    for (Integer K = 0; K < V->GetRowButtonCount(); ++K) Paints.Attach(V->GetRowButton(K));
    C->Perform(vcl::WM_VSCROLL, vcl::SB_LINEDOWN, 0);
    vcltest::Process();
    const auto Painted = Paints.Only({vcl::WM_PAINT});
    ASSERT_EQ(Painted.size(), 1u);
    EXPECT_EQ(Painted[0].Control, V->GetRowButton(V->GetRowButtonCount() - 1));
    C->Perform(vcl::WM_VSCROLL, vcl::SB_LINEUP, 0);
    vcltest::Process();
  }
  V->Arrange(V->GetClientRect());
  V->Invalidate();
  vcltest::Process();
  EXPECT_EQ(Grab(V), Moved);
}

// Inserting or deleting a shown row moves the rows below it by one pitch: only the new row (or the
// row uncovered at the bottom) is read, and the picture equals a complete repaint.
TEST_F(PixelTest, InsertedAndDeletedRowsMoveThePixels) {
  Plain(254, 19 + 2 + 10 * 19);
  AddColumns({40, 40, 40});
  Grid->GetRows()->SetCount(50);
  vcltest::Process();
  loma::TCells* C = Grid->GetCells();
  struct {
    bool Insert;
    Integer Row, Read;
  } Cases[] = {{true, 3, 3}, {false, 3, 9}, {true, 0, 0}, {false, 9, 9}};
  for (auto K : Cases) {
    Data.Reads.clear();
    if (K.Insert)
      Grid->GetRows()->InsertRow(K.Row);
    else
      Grid->GetRows()->DeleteRow(K.Row);
    C->Update();
    ASSERT_EQ(Data.Reads.size(), 3u) << K.Row;
    for (const auto& R : Data.Reads) EXPECT_EQ(R.Row, K.Read);
    vcltest::Process();
    const QImage Moved = CellsImage();
    C->Invalidate();
    vcltest::Process();
    EXPECT_EQ(CellsImage(), Moved) << K.Row;
  }
}

// A horizontal line step moves the pixels of the cells and of the caption buttons: only the cells
// and buttons of the uncovered strip are painted, and both areas look as after a complete repaint.
TEST_F(PixelTest, HorizontalStepPaintsTheUncoveredStrip) {
  Plain(254, 19 + 2 + 5 * 19);
  AddColumns({38, 38, 38, 38, 38, 38, 38, 38, 38, 38});
  for (int I = 0; I < 10; ++I) Grid->GetColumns()->GetItem(I)->SetSeparator(loma::csSingle);
  Grid->GetRows()->SetCount(5);
  vcltest::Process();
  loma::TCells* C = Grid->GetCells();
  loma::THorizontalBar* H = Grid->GetHorizontalBar();
  for (int Step = 0; Step < 3; ++Step) {
    vcltest::TRecorder Paints;
    for (Integer I = 0; I < 10; ++I) Paints.Attach(Grid->GetColumns()->GetItem(I)->GetButton());
    Data.Reads.clear();
    C->Perform(vcl::WM_HSCROLL, vcl::SB_LINERIGHT, 0);
    vcltest::Process();
    ASSERT_EQ(C->ScrollPos.X, 18 * (Step + 1));
    // The strip uncovered on the right, in unscrolled x.
    const Integer From = C->ScrollPos.X + C->View.X - 18, To = C->ScrollPos.X + C->View.X;
    std::set<Integer> Expected;
    for (Integer I = 0; I < 10; ++I) {
      const loma::TColumn* Col = Grid->GetColumns()->GetItem(I);
      if (Col->RightEdge > From && Col->LeftEdge < To) Expected.insert(I);
    }
    std::set<Integer> Read;
    for (const auto& R : Data.Reads) Read.insert(R.Column);
    EXPECT_EQ(Read, Expected) << Step;
    EXPECT_EQ(Data.Reads.size(), Expected.size() * 5);
    std::set<Integer> Painted;
    for (const auto& E : Paints.Only({vcl::WM_PAINT}))
      for (Integer I = 0; I < 10; ++I)
        if (E.Control == Grid->GetColumns()->GetItem(I)->GetButton()) Painted.insert(I);
    EXPECT_EQ(Painted, Expected) << Step;
  }
  const QImage Cells = CellsImage(), Header = Grab(H);
  C->Invalidate();
  H->Invalidate();
  vcltest::Process();
  EXPECT_EQ(CellsImage(), Cells);
  EXPECT_EQ(Grab(H), Header);
}

TEST_F(GridTest, CellStatesAndColours) {
  AddColumns({40, 40});
  Grid->GetRows()->SetCount(3);
  loma::TCells* C = Grid->GetCells();
  using F = loma::TCellFlags;
  struct {
    F Flags;
    vcl::TColor Back, Text;
    bool Bold;
  } Cases[] = {
      {F{}, vcl::clWhite, vcl::clWindowText, false},
      {F{loma::cfGrayed}, vcl::clWhite, vcl::clGrayText, false},
      {F{loma::cfTRowSelected}, vcl::clWhite, vcl::clWindowText, true},
      {F{loma::cfTColumnSelected, loma::cfTRowSelected}, vcl::clBtnFace, vcl::clWindowText, true},
      {F{loma::cfLSelected}, vcl::clBtnFace, vcl::clWindowText, false},  // the area has no focus
      {F{loma::cfLSelected, loma::cfGrayed}, vcl::clBtnFace, vcl::clGrayText, false},
  };
  for (auto K : Cases) {
    vcl::TFont Font;
    EXPECT_EQ(C->GetBackgroundColor(K.Flags), K.Back) << K.Flags.Bits();
    C->GetFont(K.Flags, &Font);
    EXPECT_EQ(Font.GetColor(), K.Text) << K.Flags.Bits();
    EXPECT_EQ(Font.GetStyle().Contains(vcl::fsBold), K.Bold) << K.Flags.Bits();
  }
  // Flags by mode: the other mode's selection does not show; a row outside asks no handler.
  int Asked = 0;
  Grid->SetOnDataEnabled([&](loma::TCustomCellGrid*, Integer, Integer) { return ++Asked, true; });
  Grid->GetColumns()->GetItem(0)->SetEnabled(true);
  Grid->GetRows()->SetLSelected(1, true);
  Grid->GetRows()->SetTSelected(1, true);
  EXPECT_EQ(C->GetCellFlags(1, 0), F{loma::cfLSelected});
  EXPECT_EQ(C->GetCellFlags(1, 1), (F{loma::cfLSelected, loma::cfGrayed}));
  EXPECT_EQ(C->GetCellFlags(5, 0), F{loma::cfGrayed});
  EXPECT_EQ(Asked, 1);
  Grid->SetMode(loma::cmTable);
  EXPECT_EQ(C->GetCellFlags(1, 0), (F{loma::cfTRowSelected, loma::cfTColumnSelected}));
  Grid->GetColumns()->GetItem(0)->SetTSelected(false);
  EXPECT_EQ(C->GetCellFlags(0, 0), F{});
}

}  // namespace
}  // namespace gridtest
