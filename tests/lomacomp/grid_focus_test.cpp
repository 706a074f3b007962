// Selection, focus and navigation: editable cells, moving the edited cell and the events on the way,
// every relative kind against the scan in row order, the list-mode keys and mouse, the selection
// buttons, the focus after every change of the model, and handlers that raise or change the model
// while the grid asks them.
#include <QTest>
#include <functional>
#include <set>
#include <stdexcept>

#include "grid_fixture_test.h"

namespace gridtest {
namespace {

using loma::TCellRelative;
using vcl::TPoint;

// A cell object that edits as the in-place machinery does: its editor takes the input focus
// (entering: OnTCellEnter, OnDataRead) and, when removed while it has it and is not locked, runs the
// leave path (validation through the grid, then OnDataWrite and OnTCellExit).
class TEditCell : public loma::TCell {
 public:
  TEditCell(std::vector<std::string>* ALog, std::string AName) : loma::TCell(nullptr), FLog(ALog), FName(AName) {}
  bool Focus = false;
  bool CanReceiveFocus() override { return true; }
  bool GetFocus() override { return Focus; }
  void SetFocus() override {
    Note("SetFocus");
    if (Focus) return;
    Focus = true;
    if (GetLocked()) return;
    const TPoint P = GetInPlacePosition();
    GetCellGrid()->EventTCellEnter(P.Y, P.X, this);
    GetCellGrid()->EventDataRead(P.Y, P.X, this);
  }
  void CreateInPlace(loma::TCells* ACells, Integer ARow, Integer AColumn) override {
    loma::TCell::CreateInPlace(ACells, ARow, AColumn);
    Note("Create " + std::to_string(ARow) + "," + std::to_string(AColumn));
  }
  void DestroyInPlace(loma::TCells* ACells) override {
    const TPoint P = GetInPlacePosition();
    Note("Destroy " + std::to_string(P.Y) + "," + std::to_string(P.X));
    const auto Alive = AliveToken();
    if (Focus) {
      Focus = false;
      if (!GetLocked()) {
        loma::TCustomCellGrid* G = GetCellGrid();
        const TPoint F = ACells->TFocused;
        if (G->EventDataQuery(F.Y, F.X, this) && *Alive) {
          G->EventDataWrite(P.Y, P.X, this);
          G->EventTCellExit(P.Y, P.X, this);
        }
      }
    }
    if (*Alive) loma::TCell::DestroyInPlace(ACells);
  }
  // The editor loses the input focus to another control of the form: the leave path validates, and
  // writes back only while the cell is still in place after the handlers.
  void LoseFocus() {
    loma::TCustomCellGrid* G = GetCellGrid();
    const TPoint F = G->GetCells()->TFocused;
    const bool OK = G->EventDataQuery(F.Y, F.X, this);
    const TPoint P = GetInPlacePosition();
    if (!OK || P.X < 0) return;
    Focus = false;
    G->EventDataWrite(P.Y, P.X, this);
    G->EventTCellExit(P.Y, P.X, this);
  }
  void UpdateInPlaceProperties(loma::TCells*) override { Note("Props"); }
  void UpdateInPlaceAppereance(loma::TCells*) override { Note("Appearance"); }

 private:
  void Note(const std::string& A) { FLog->push_back(FName + " " + A); }
  std::vector<std::string>* FLog;
  std::string FName;
};

class FocusTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Edit = std::make_unique<TEditCell>(&Log, "cell");
    Grid->SetOnDataEnabled([this](loma::TCustomCellGrid*, Integer Row, Integer Column) {
      ++Asked;
      if (OnEnabled) return OnEnabled(Row, Column);
      return !Disabled.count({Row, Column});
    });
    Grid->SetOnDataQuery([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell*) {
      Log.push_back("Query " + Cell2(Row, Column));
      return OnQuery ? OnQuery(Row, Column) : Accept;
    });
    Grid->SetOnDataWrite([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell*) {
      Log.push_back("Write " + Cell2(Row, Column));
    });
    Grid->SetOnTCellEnter([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell*) {
      Log.push_back("Enter " + Cell2(Row, Column));
    });
    Grid->SetOnTCellExit([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell*) {
      Log.push_back("Exit " + Cell2(Row, Column));
      if (OnExit) OnExit(Row, Column);
    });
  }
  void TearDown() override {
    Form.reset();
    Edit.reset();
    GridTest::TearDown();
  }
  static std::string Cell2(Integer Row, Integer Column) { return std::to_string(Row) + "," + std::to_string(Column); }
  // A table of AColumns editable columns of width 40 and ARows rows, with a page of 5 rows.
  void Table(Integer ARows, Integer AColumns) {
    Grid->SetScrollbars(loma::ssVertical);
    Grid->SetBounds(0, 0, 400, 123);
    for (Integer I = 0; I < AColumns; ++I) {
      loma::TColumn* C = Grid->GetColumns()->Add();
      C->SetWidth(40);
      C->SetCell(Edit.get());
      C->SetEnabled(true);
    }
    Grid->GetRows()->SetCount(ARows);
    Show();
    ASSERT_EQ(Cells()->View.Y, 5);
    Grid->SetMode(loma::cmTable);
    Log.clear();
  }
  loma::TCells* Cells() { return Grid->GetCells(); }
  TPoint Focused() { return Cells()->TFocused; }
  // The editor in place is the focused one, or none.
  void ExpectConsistent() {
    const TPoint F = Focused();
    if (F.X == -1 && F.Y == -1) {
      EXPECT_EQ(Cells()->GetInPlaceCell(), nullptr);
      return;
    }
    ASSERT_GE(F.X, 0);
    ASSERT_LT(F.X, Grid->GetColumns()->GetCount());
    ASSERT_GE(F.Y, 0);
    ASSERT_LT(F.Y, Grid->GetRows()->GetCount());
    loma::TCell* C = Grid->GetColumns()->GetItem(F.X)->GetCell();
    EXPECT_EQ(Cells()->GetInPlaceCell(), C);
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->GetInPlacePosition(), F);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> L;
    L.swap(Log);
    return L;
  }

  std::unique_ptr<TEditCell> Edit;
  std::vector<std::string> Log;
  std::set<std::pair<Integer, Integer>> Disabled;
  std::function<bool(Integer, Integer)> OnEnabled, OnQuery;
  std::function<void(Integer, Integer)> OnExit;
  bool Accept = true;
  int Asked = 0;
};

// The scan as the rule states it: both directions interleaved, one cell number after another.
TPoint ScanByRule(loma::TCells* ACells, TCellRelative AKind, TPoint P) {
  loma::TCustomCellGrid* G = ACells->GetGrid();
  const std::int64_t C = G->GetColumns()->GetCount(), N = G->GetRows()->GetCount() * C;
  const std::int64_t Start = std::int64_t{std::max(0, P.Y)} * C + std::max(0, P.X);
  const TPoint Cur = ACells->TFocused;
  const std::int64_t Page = ACells->View.Y;
  auto Holds = [&](TCellRelative K, std::int64_t Num, TPoint X) {
    const std::int64_t x = X.X, y = X.Y, cx = Cur.X, cy = Cur.Y;
    switch (K) {
      case loma::crCurrent: return true;
      case loma::crNext: return Num > Start;
      case loma::crPrevious: return Num < Start;
      case loma::crLeft: return x < cx && y == cy;
      case loma::crRight: return x > cx && y == cy;
      case loma::crUp: return x == cx && y < cy;
      case loma::crDown: return x == cx && y > cy;
      case loma::crPageUp: return x == cx && cy - Page <= y && y < cy;
      case loma::crPageDown: return x == cx && cy < y && y <= cy + Page;
      case loma::crTop: return x == cx && y < cy;
      case loma::crBottom: return x == cx && y > cy;
      case loma::crHome: return x < cx && y == cy;
      case loma::crEnd: return x > cx && y == cy;
    }
    return false;
  };
  const bool Forward = AKind == loma::crCurrent || AKind == loma::crNext || AKind == loma::crRight ||
                       AKind == loma::crDown || AKind == loma::crPageUp || AKind == loma::crTop ||
                       AKind == loma::crHome;
  for (std::int64_t I = 0; I < N; ++I) {
    const std::int64_t Fwd = (Start + I) % N, Back = (Start + N - I) % N;
    const TPoint F{static_cast<Integer>(Fwd % C), static_cast<Integer>(Fwd / C)};
    const TPoint B{static_cast<Integer>(Back % C), static_cast<Integer>(Back / C)};
    if (Forward && ACells->GetCellEditable(F.Y, F.X) && Holds(AKind, Fwd, F)) return F;
    if (!Forward && ACells->GetCellEditable(B.Y, B.X) && Holds(AKind, Back, B)) return B;
  }
  return ACells->GetCellEditable(Cur.Y, Cur.X) ? Cur : TPoint{-1, -1};
}

const TCellRelative AllKinds[] = {loma::crCurrent, loma::crNext, loma::crPrevious, loma::crLeft,     loma::crRight,
                                  loma::crUp,      loma::crDown, loma::crPageUp,   loma::crPageDown, loma::crTop,
                                  loma::crBottom,  loma::crHome, loma::crEnd};

TEST_F(FocusTest, EveryKindFromEveryEditableCellFollowsTheScanInRowOrder) {
  Table(14, 6);
  // An invisible column, a column without a cell, a disabled column, and scattered disabled cells.
  Grid->GetColumns()->GetItem(2)->SetVisible(false);
  Grid->GetColumns()->GetItem(4)->SetEnabled(false);
  for (Integer R = 0; R < 14; ++R)
    if (R % 3 == 1) Disabled.insert({R, 1});
  Disabled.insert({0, 0});
  Disabled.insert({13, 5});
  Disabled.insert({7, 3});
  Cells()->SetScrollPos({0, 4});
  int Moves = 0;
  for (Integer R = 0; R < 14; ++R)
    for (Integer C = 0; C < 6; ++C) {
      if (!Cells()->GetCellEditable(R, C)) continue;
      for (TCellRelative K : AllKinds) {
        Cells()->FocusCell(R, C, false);
        ASSERT_EQ(Focused(), (TPoint{C, R}));
        const TPoint Expected = ScanByRule(Cells(), K, Focused());
        Cells()->FocusCellRelative(K, Focused());
        EXPECT_EQ(Focused(), Expected) << "kind " << K << " from row " << R << " column " << C;
        ExpectConsistent();
        ++Moves;
      }
    }
  EXPECT_GT(Moves, 13 * 30);
  // Reference points other than the focus: before the grid, beyond its end, beyond the last column.
  Cells()->FocusCell(5, 1, false);
  for (TPoint P : {TPoint{-3, -8}, TPoint{40, 2}, TPoint{0, 99}, TPoint{5, 13}})
    for (TCellRelative K : AllKinds) {
      Cells()->FocusCell(5, 0, false);
      const TPoint Expected = ScanByRule(Cells(), K, P);
      Cells()->FocusCellRelative(K, P);
      EXPECT_EQ(Focused(), Expected) << "kind " << K << " from " << P.X << "," << P.Y;
    }
}

TEST_F(FocusTest, RelativeMovesOfTheEdgeCases) {
  Table(20, 4);
  struct TCase {
    const char* What;
    std::set<std::pair<Integer, Integer>> Disabled;
    TPoint From;
    TCellRelative Kind;
    TPoint To;
  } Cases[] = {
      {"Alt+Right in the rightmost cell stays", {}, {3, 2}, loma::crRight, {3, 2}},
      {"Alt+Right skips a disabled cell", {{2, 2}}, {1, 2}, loma::crRight, {3, 2}},
      {"Alt+Left in the leftmost cell stays", {}, {0, 2}, loma::crLeft, {0, 2}},
      {"Alt+Down skips disabled rows", {{4, 2}, {5, 2}}, {2, 3}, loma::crDown, {2, 6}},
      {"Alt+Up at the top stays", {}, {1, 0}, loma::crUp, {1, 0}},
      {"Alt+Page Up: one page above", {}, {0, 12}, loma::crPageUp, {0, 7}},
      {"Alt+Page Up: the first editable row below it", {{7, 0}, {8, 0}}, {0, 12}, loma::crPageUp, {0, 9}},
      {"Alt+Page Down: one page below", {}, {0, 12}, loma::crPageDown, {0, 17}},
      {"Alt+Page Down: the last editable row above it", {{17, 0}}, {0, 12}, loma::crPageDown, {0, 16}},
      {"Alt+Page Down near the end", {}, {0, 18}, loma::crPageDown, {0, 19}},
      {"Alt+Ctrl+Home", {{0, 1}}, {1, 9}, loma::crTop, {1, 1}},
      {"Alt+Ctrl+End", {{19, 1}}, {1, 9}, loma::crBottom, {1, 18}},
      {"Alt+Home", {{5, 0}}, {3, 5}, loma::crHome, {1, 5}},
      {"Alt+End", {{5, 3}}, {0, 5}, loma::crEnd, {2, 5}},
      {"Enter goes to the next row", {}, {3, 4}, loma::crNext, {0, 5}},
      {"Enter in the last cell stays", {}, {3, 19}, loma::crNext, {3, 19}},
      {"Shift+Enter in the first cell stays", {}, {0, 0}, loma::crPrevious, {0, 0}},
      {"Shift+Enter goes back a row", {{4, 3}}, {0, 5}, loma::crPrevious, {2, 4}},
  };
  for (const TCase& K : Cases) {
    Disabled.clear();
    Cells()->FocusCell(K.From.Y, K.From.X, false);
    ASSERT_EQ(Focused(), K.From) << K.What;
    Disabled = K.Disabled;
    Cells()->FocusCellRelative(K.Kind, Focused());
    EXPECT_EQ(Focused(), K.To) << K.What;
  }
}

TEST_F(FocusTest, CurrentWrapsAroundFromAPointBeyondTheGrid) {
  Table(4, 3);
  Cells()->FocusCell(0, 0, false);
  // 9 x 3 + 5 = 32, which is cell 8 of 12: row 2, column 2.
  Cells()->FocusCellRelative(loma::crCurrent, {5, 9});
  EXPECT_EQ(Focused(), (TPoint{2, 2}));
  Disabled = {{2, 2}, {3, 0}, {3, 1}, {3, 2}};
  Cells()->FocusCellRelative(loma::crCurrent, {5, 9});
  EXPECT_EQ(Focused(), (TPoint{0, 0})) << "wrapped past the end";
  // Nothing editable: the current cell when it still is, else none.
  Disabled.clear();
  OnEnabled = [](Integer R, Integer C) { return R == 1 && C == 1; };
  Cells()->FocusCell(1, 1, false);
  Cells()->FocusCellRelative(loma::crNext, Focused());
  EXPECT_EQ(Focused(), (TPoint{1, 1}));
  OnEnabled = [](Integer, Integer) { return false; };
  Cells()->FocusCellRelative(loma::crNext, Focused());
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
  ExpectConsistent();
}

TEST_F(FocusTest, FocusCellValidatesRemovesAndCreatesInOrder) {
  Table(10, 3);
  EXPECT_EQ(Focused(), (TPoint{0, 0})) << "table mode starts on the first editable cell";
  EXPECT_FALSE(Edit->Focus) << "without the input focus";
  Cells()->FocusCell(2, 1, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Query 0,0", "cell Destroy 0,0", "cell Create 2,1", "cell SetFocus",
                                              "Enter 2,1"}));
  // Enter in the last editable cell: validated, written back, entered again.
  Cells()->FocusCell(9, 2, true);
  EXPECT_EQ(Cells()->ScrollPos.Y, 5) << "the focused cell is brought into view";
  Take();
  Cells()->FocusCellRelative(loma::crNext, Focused());
  EXPECT_EQ(Focused(), (TPoint{2, 9}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Query 9,2", "cell Destroy 9,2", "Query 9,2", "Write 9,2", "Exit 9,2",
                                              "cell Create 9,2", "cell SetFocus", "Enter 9,2"}));
  // Refused: nothing changes, whichever way the focus was to move.
  Accept = false;
  Cells()->FocusCellRelative(loma::crPrevious, Focused());
  Cells()->FocusCellRelative(loma::crUp, Focused());
  Cells()->FocusCell(3, 0, true);
  EXPECT_EQ(Focused(), (TPoint{2, 9}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Query 9,2", "Query 9,2", "Query 9,2"}));
  EXPECT_TRUE(Edit->Focus);
  // Ending the editing asks nothing first: the leave path validates and writes.
  Accept = true;
  Cells()->FocusCell(-1, -1, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"cell Destroy 9,2", "Query 9,2", "Write 9,2", "Exit 9,2"}));
  ExpectConsistent();
}

TEST_F(FocusTest, NoEnabledHandlerNoFocusAndClicksDoNothing) {
  Grid->SetOnDataEnabled({});
  Table(5, 3);
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
  QTest::mouseClick(vcltest::WidgetOf(Cells()), Qt::LeftButton, {}, QPoint(30, 30));
  vcltest::Process();
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
  EXPECT_TRUE(Log.empty());
}

TEST_F(FocusTest, MouseFocusesEditableCellsWithAnyButton) {
  Table(10, 3);
  Form->Host()->Widget()->activateWindow();
  vcltest::Process();
  QWidget* W = vcltest::WidgetOf(Cells());
  // Rows are 19 pixels apart below the 2-pixel outline; columns 40 wide after it.
  auto At = [](Integer Row, Integer Column) { return QPoint(2 + Column * 40 + 10, 2 + Row * 19 + 5); };
  QTest::mousePress(W, Qt::RightButton, {}, At(3, 1));
  EXPECT_EQ(Focused(), (TPoint{1, 3}));
  EXPECT_TRUE(Edit->Focus) << "the editor takes the input focus";
  QTest::mouseRelease(W, Qt::RightButton, {}, At(3, 1));
  Disabled.insert({4, 2});
  Take();
  QTest::mouseClick(W, Qt::LeftButton, {}, At(4, 2));
  EXPECT_EQ(Focused(), (TPoint{1, 3})) << "a disabled cell is not entered";
  EXPECT_TRUE(Take().empty()) << "and nothing is asked to validate";
  Accept = false;
  QTest::mouseClick(W, Qt::LeftButton, {}, At(1, 0));
  EXPECT_EQ(Focused(), (TPoint{1, 3})) << "a refused value keeps the focus";
  Accept = true;
  QTest::mouseClick(W, Qt::MiddleButton, {}, At(1, 0));
  EXPECT_EQ(Focused(), (TPoint{0, 1}));
  QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(300, 30));
  EXPECT_EQ(Focused(), (TPoint{0, 1})) << "right of the columns";
}

TEST_F(FocusTest, ListModeKeysMouseAndClicks) {
  Grid->SetScrollbars(loma::ssVertical);
  Grid->SetBounds(0, 0, 400, 123);
  AddColumns({40, 40});
  Grid->GetRows()->SetCount(12);
  std::vector<Integer> Focus;
  Grid->SetOnLFocus([&](loma::TCustomCellGrid*, Integer Row) { Focus.push_back(Row); });
  int Clicks = 0, Doubles = 0;
  Grid->SetOnLClick([&](vcl::TObject*) { ++Clicks; });
  Grid->SetOnLDblClick([&](vcl::TObject*) { ++Doubles; });
  Show();
  Form->Host()->Widget()->activateWindow();
  vcltest::Process();
  EXPECT_EQ(Cells()->Perform(vcl::WM_GETDLGCODE, 0, 0), 129);
  EXPECT_TRUE(Cells()->GetTabStop());
  QWidget* W = vcltest::WidgetOf(Cells());
  struct {
    Qt::Key Key;
    Integer From, To;
  } Keys[] = {{Qt::Key_Down, 0, 1},   {Qt::Key_Down, 11, 11}, {Qt::Key_Up, 5, 4},       {Qt::Key_Up, 0, 0},
              {Qt::Key_End, 3, 11},   {Qt::Key_Home, 9, 0},   {Qt::Key_PageDown, 2, 7}, {Qt::Key_PageDown, 9, 11},
              {Qt::Key_PageUp, 8, 3}, {Qt::Key_PageUp, 4, 0}, {Qt::Key_Left, 4, 4},     {Qt::Key_A, 4, 4}};
  for (auto K : Keys) {
    Cells()->SetLFocused(K.From);
    QTest::keyClick(W, K.Key);
    EXPECT_EQ(Cells()->LFocused, K.To) << K.Key << " from " << K.From;
  }
  // The same row again: no event.
  Focus.clear();
  Cells()->SetLFocused(4);
  Cells()->SetLFocused(-1);
  Cells()->SetLFocused(12);
  EXPECT_TRUE(Focus.empty());
  // Any button focuses the row under the mouse and gives the cell area the focus.
  Cells()->SetScrollPos({0, 3});
  QTest::mousePress(W, Qt::RightButton, {}, QPoint(20, 2 + 2 * 19 + 4));
  EXPECT_EQ(Cells()->LFocused, 5);
  EXPECT_TRUE(Cells()->Focused());
  QTest::mouseRelease(W, Qt::RightButton, {}, QPoint(20, 2 + 2 * 19 + 4));
  EXPECT_EQ(Clicks, 0) << "a click is the left button's";
  QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_EQ(Cells()->LFocused, 3);
  EXPECT_EQ(Clicks, 1);
  QTest::mouseDClick(W, Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_EQ(Doubles, 1);
  EXPECT_EQ(Focus, (std::vector<Integer>{5, 3}));
  // Row buttons and corner buttons select rows of the list.
  std::vector<std::string> Selected;
  Grid->SetOnLSelect([&](loma::TCustomCellGrid*, Integer Row, bool V) {
    Selected.push_back(std::to_string(Row) + (V ? " on" : " off"));
  });
  auto Press = [](vcl::TControl* B) {
    QTest::mouseClick(vcltest::WidgetOf(B->GetParent()), Qt::LeftButton, {},
                      QPoint(B->GetLeft() + B->GetWidth() / 2, B->GetTop() + B->GetHeight() / 2));
  };
  Press(Grid->GetVerticalBar()->GetRowButton(1));  // row 4 (the view starts at row 3)
  EXPECT_TRUE(Grid->GetRows()->GetLSelected(4));
  Press(Grid->GetButtonBar()->GetButton(2));  // invert
  EXPECT_EQ(Grid->GetRows()->GetLSelectedCount(), 11);
  EXPECT_FALSE(Grid->GetRows()->GetLSelected(4));
  EXPECT_EQ(Selected.size(), 13u);
  EXPECT_EQ(Selected.front(), "4 on");
  Press(Grid->GetButtonBar()->GetButton(1));
  EXPECT_EQ(Grid->GetRows()->GetLSelectedCount(), 0);
  // Page Down with 3 rows and a page of 5 goes to the last row; keys on an empty grid do nothing.
  Grid->GetRows()->SetCount(3);
  Cells()->SetLFocused(0);
  QTest::keyClick(W, Qt::Key_PageDown);
  EXPECT_EQ(Cells()->LFocused, 2);
  Grid->GetRows()->SetCount(0);
  Focus.clear();
  QTest::keyClick(W, Qt::Key_End);
  QTest::keyClick(W, Qt::Key_Down);
  EXPECT_TRUE(Focus.empty());
  // Table mode: no clicks, no list keys; SetLFocused stores and tells.
  Grid->GetRows()->SetCount(12);
  Grid->SetMode(loma::cmTable);
  EXPECT_FALSE(Cells()->GetTabStop());
  Clicks = 0;
  Focus.clear();
  Cells()->SetLFocused(6);
  EXPECT_EQ(Cells()->LFocused, 6);
  EXPECT_EQ(Focus, (std::vector<Integer>{6}));
  QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_EQ(Clicks, 0);
  Grid->SetMode(loma::cmListbox);
  EXPECT_EQ(Cells()->LFocused, 0);
}

TEST_F(FocusTest, ListModeFocusFollowsRowChanges) {
  AddColumns({40});
  Grid->GetRows()->SetCount(10);
  Show();
  loma::TRows* R = Grid->GetRows();
  struct {
    std::function<void()> Change;
    Integer From, To;
  } Cases[] = {
      {[R] { R->InsertRow(2); }, 5, 6}, {[R] { R->InsertRow(5); }, 5, 6}, {[R] { R->InsertRow(6); }, 5, 5},
      {[R] { R->DeleteRow(2); }, 5, 4}, {[R] { R->DeleteRow(5); }, 5, 5}, {[R] { R->DeleteRow(9); }, 9, 8},
      {[R] { R->SetCount(4); }, 7, 3},  {[R] { R->SetCount(20); }, 7, 7},
  };
  for (auto& K : Cases) {
    R->SetCount(10);
    Cells()->SetLFocused(K.From);
    K.Change();
    EXPECT_EQ(Cells()->LFocused, K.To) << K.From;
  }
}

TEST_F(FocusTest, TableFocusAfterEveryModelChange) {
  Table(10, 4);
  loma::TRows* R = Grid->GetRows();
  loma::TColumns* Cols = Grid->GetColumns();
  Cells()->FocusCell(5, 2, true);
  Take();
  // A row inserted above: the focus and the editor follow their row; nothing is validated or written.
  R->InsertRow(1);
  EXPECT_EQ(Focused(), (TPoint{2, 6}));
  EXPECT_TRUE(Edit->Focus);
  ExpectConsistent();
  R->InsertRow(7);
  R->DeleteRow(0);
  EXPECT_EQ(Focused(), (TPoint{2, 5}));
  ExpectConsistent();
  EXPECT_EQ(std::count_if(Log.begin(), Log.end(),
                          [](const std::string& S) { return S.rfind("Write", 0) == 0 || S.rfind("Query", 0) == 0; }),
            0);
  Take();
  // The focused row deleted: its editor goes without writing into another row, and the next
  // editable cell from the row before it takes the focus (and the input focus).
  R->DeleteRow(5);
  EXPECT_EQ(Focused(), (TPoint{2, 4}));
  EXPECT_TRUE(Edit->Focus);
  EXPECT_EQ(Take(), (std::vector<std::string>{"cell Destroy 5,2", "cell Create 4,2", "cell SetFocus", "Enter 4,2"}));
  // Row 0 focused and deleted: the reference row -1 is taken as 0.
  Cells()->FocusCell(0, 1, false);
  Disabled = {{0, 1}, {0, 2}};  // in the row that moves up into row 0
  R->DeleteRow(0);
  EXPECT_EQ(Focused(), (TPoint{3, 0}));
  // Fewer rows than the focused row: the editor goes unwritten, the focus moves to the last row.
  Cells()->FocusCell(8, 1, true);
  Take();
  R->SetCount(5);
  EXPECT_EQ(Focused(), (TPoint{1, 4}));
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "Write 8,1"), 0);
  ExpectConsistent();
  // A column added before the focused one: the editor goes along with its column.
  Cells()->FocusCell(2, 2, false);
  Take();
  static_cast<loma::TColumn*>(Cols->Insert(0))->SetCell(Edit.get());
  Cols->GetItem(0)->SetEnabled(true);
  EXPECT_EQ(Focused(), (TPoint{3, 2}));
  ExpectConsistent();
  // The focused column deleted: the focus moves on from the same place.
  Cells()->FocusCell(2, 3, true);
  Take();
  delete Cols->GetItem(3);
  EXPECT_EQ(Focused(), (TPoint{3, 2})) << "the column that took its place";
  ExpectConsistent();
  // The focused column disabled, made invisible, given no cell: the focus moves on.
  struct {
    std::function<void(loma::TColumn*)> Change;
    TPoint To;
  } Changes[] = {{[](loma::TColumn* C) { C->SetEnabled(false); }, {2, 2}},
                 {[](loma::TColumn* C) { C->SetVisible(false); }, {2, 2}},
                 {[](loma::TColumn* C) { C->SetCell(nullptr); }, {2, 2}}};
  for (auto& K : Changes) {
    loma::TColumn* C = Cols->GetItem(1);
    C->SetEnabled(true);
    C->SetVisible(true);
    C->SetCell(Edit.get());
    Cells()->FocusCell(2, 1, false);
    ASSERT_EQ(Focused(), (TPoint{1, 2}));
    K.Change(C);
    EXPECT_EQ(Focused(), K.To);
    ExpectConsistent();
  }
  // A cell whose state may have changed.
  Cells()->FocusCell(3, 0, false);
  Disabled.insert({3, 0});
  Cells()->EnableCell(3, 0);
  EXPECT_EQ(Focused(), (TPoint{2, 3}));
  Cells()->EnableCell(3, 1);
  EXPECT_EQ(Focused(), (TPoint{2, 3}));
}

TEST_F(FocusTest, RefreshesAndSelectionReachTheEditor) {
  Table(10, 3);
  for (Integer I = 0; I < 3; ++I) Grid->GetColumns()->GetItem(I)->SetTSelectable(true);
  Cells()->FocusCell(4, 1, true);
  Take();
  Cells()->UpdateCell(4, 0);
  Cells()->UpdateRow(5);
  Cells()->UpdateColumn(2);
  EXPECT_TRUE(Take().empty());
  Cells()->UpdateCell(4, 1);
  Cells()->UpdateRow(4);
  Cells()->UpdateColumn(1);
  Cells()->UpdateCells();
  EXPECT_EQ(Take(), (std::vector<std::string>(4, "cell Props")));
  Edit->Focus = false;  // the editor lost the input focus: only UpdateCells refreshes it
  Cells()->UpdateCell(4, 1);
  Cells()->UpdateCells();
  EXPECT_EQ(Take(), (std::vector<std::string>{"cell Props"}));
  Edit->Focus = true;
  // The selection buttons: a caption button, a row button, the corner buttons.
  std::vector<std::string> Selected;
  Grid->SetOnTSelectColumn([&](loma::TCustomCellGrid*, Integer I, bool V) {
    Selected.push_back("column " + std::to_string(I) + (V ? " on" : " off"));
  });
  Grid->SetOnTSelectRow([&](loma::TCustomCellGrid*, Integer I, bool V) {
    Selected.push_back("row " + std::to_string(I) + (V ? " on" : " off"));
  });
  // Clicked where the user clicks: the buttons are drawn on their bars.
  auto Press = [](vcl::TControl* B) {
    QTest::mouseClick(vcltest::WidgetOf(B->GetParent()), Qt::LeftButton, {},
                      QPoint(B->GetLeft() + B->GetWidth() / 2, B->GetTop() + B->GetHeight() / 2));
    vcltest::Process();
  };
  vcl::TSpeedButton* Caption = Grid->GetColumns()->GetItem(1)->GetButton();
  ASSERT_TRUE(Caption->GetEnabled());
  Grid->GetColumns()->GetItem(1)->SetTSelected(false);
  Selected.clear();
  Take();
  Press(Caption);
  EXPECT_TRUE(Grid->GetColumns()->GetItem(1)->GetTSelected());
  Press(Caption);
  EXPECT_FALSE(Grid->GetColumns()->GetItem(1)->GetTSelected());
  Press(Grid->GetVerticalBar()->GetRowButton(4));
  EXPECT_TRUE(Grid->GetRows()->GetTSelected(4));
  Press(Grid->GetVerticalBar()->GetRowButton(2));
  EXPECT_EQ(Selected, (std::vector<std::string>{"column 1 on", "column 1 off", "row 4 on", "row 2 on"}));
  EXPECT_EQ(Take(), (std::vector<std::string>(3, "cell Appearance"))) << "for the focused column and row only";
  Press(Grid->GetButtonBar()->GetButton(2));  // invert
  EXPECT_EQ(Grid->GetRows()->GetTSelectedCount(), 8);
  Press(Grid->GetButtonBar()->GetButton(1));
  EXPECT_EQ(Grid->GetRows()->GetTSelectedCount(), 0);
  Press(Grid->GetButtonBar()->GetButton(0));
  EXPECT_EQ(Grid->GetRows()->GetTSelectedCount(), 10);
  // Rows that cannot be selected keep their buttons disabled.
  Grid->GetRows()->SetTSelectable(3, false);
  EXPECT_FALSE(Grid->GetVerticalBar()->GetRowButton(3)->GetEnabled());
  Grid->GetColumns()->SetTSelectableAll(false);
  EXPECT_FALSE(Caption->GetEnabled());
}

TEST_F(FocusTest, ModeChangesEndAndStartTheFocus) {
  Table(6, 2);
  Cells()->FocusCell(3, 1, true);
  Take();
  Grid->SetMode(loma::cmListbox);
  EXPECT_EQ(Take(), (std::vector<std::string>{"cell Destroy 3,1", "Query 3,1", "Write 3,1", "Exit 3,1"}));
  EXPECT_EQ(Cells()->GetInPlaceCell(), nullptr);
  // Focus operations are table mode's.
  Cells()->FocusCell(2, 0, true);
  Cells()->FocusCellRelative(loma::crCurrent, {0, 0});
  EXPECT_TRUE(Take().empty());
  Disabled = {{0, 0}, {0, 1}};
  Grid->SetMode(loma::cmTable);
  EXPECT_EQ(Focused(), (TPoint{0, 1}));
  EXPECT_FALSE(Edit->Focus);
  // Destroying the grid ends the editing.
  Cells()->FocusCell(2, 1, true);
  Take();
  delete Grid;
  Grid = nullptr;
  EXPECT_EQ(Take(), (std::vector<std::string>{"cell Destroy 2,1", "Query 2,1", "Write 2,1", "Exit 2,1"}));
  EXPECT_EQ(Edit->GetCellGrid(), nullptr);
}

TEST_F(FocusTest, HandlersThatRaiseOrChangeTheModelLeaveAConsistentFocus) {
  Table(10, 3);
  Cells()->FocusCell(2, 1, true);
  // OnDataEnabled raises while the grid scans: nothing changes.
  OnEnabled = [](Integer, Integer) -> bool { throw std::runtime_error("data source down"); };
  EXPECT_THROW(Cells()->FocusCellRelative(loma::crNext, Focused()), std::runtime_error);
  EXPECT_EQ(Focused(), (TPoint{1, 2}));
  ExpectConsistent();
  OnEnabled = nullptr;
  // OnDataQuery raises: nothing changes either.
  OnQuery = [](Integer, Integer) -> bool { throw std::runtime_error("refused loudly"); };
  EXPECT_THROW(Cells()->FocusCell(4, 0, false), std::runtime_error);
  EXPECT_EQ(Focused(), (TPoint{1, 2}));
  EXPECT_FALSE(Edit->GetLocked());
  ExpectConsistent();
  // OnDataQuery deletes the focused row and accepts: the editor goes unwritten, the target
  // (which moved up with the deletion) is entered.
  OnQuery = [this](Integer, Integer) {
    OnQuery = nullptr;
    Grid->GetRows()->DeleteRow(2);
    return true;
  };
  Take();
  Cells()->FocusCell(6, 0, true);
  EXPECT_EQ(Focused(), (TPoint{0, 5}));
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "Write 2,1"), 0);
  ExpectConsistent();
  // OnDataQuery deletes a column and refuses.
  OnQuery = [this](Integer, Integer) {
    OnQuery = nullptr;
    delete Grid->GetColumns()->GetItem(0);
    return false;
  };
  Cells()->FocusCell(7, 1, true);
  ExpectConsistent();
  // OnTCellExit deletes all rows.
  Cells()->FocusCell(3, 1, true);
  OnExit = [this](Integer, Integer) {
    OnExit = nullptr;
    Grid->GetRows()->SetCount(0);
  };
  Cells()->FocusCell(4, 0, true);
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
  ExpectConsistent();
  // A handler that changes the model on every question ends with a consistent focus too.
  Grid->GetRows()->SetCount(30);
  Cells()->FocusCell(3, 1, true);
  OnQuery = [this](Integer, Integer) {
    Grid->GetRows()->InsertRow(0);
    return true;
  };
  Cells()->FocusCellRelative(loma::crDown, Focused());
  ExpectConsistent();
  OnQuery = nullptr;
  // Freeing the focused cell object ends the focus: no editor, no cell pointer left.
  Cells()->FocusCell(3, 1, true);
  Edit.reset();
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
  EXPECT_EQ(Cells()->GetInPlaceCell(), nullptr);
  EXPECT_EQ(Grid->GetColumns()->GetItem(1)->GetCell(), nullptr);
  Cells()->FocusCellRelative(loma::crCurrent, {0, 0});
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
}

TEST_F(FocusTest, TheEditorsOwnValidationDeletingItsRow) {
  Table(8, 2);
  Cells()->FocusCell(3, 1, true);
  OnQuery = [this](Integer, Integer) {
    OnQuery = nullptr;
    Grid->GetRows()->DeleteRow(3);
    return true;
  };
  Take();
  Edit->LoseFocus();
  // The editor of the deleted row went at once, so nothing was written into the row that moved up.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Query 3,1", "cell Destroy 3,1"}));
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
  ExpectConsistent();
  // When the message is over, the focus moves on from the row before, with the input focus.
  vcltest::Process();
  EXPECT_EQ(Focused(), (TPoint{1, 2}));
  EXPECT_TRUE(Edit->Focus);
  EXPECT_EQ(Take(), (std::vector<std::string>{"cell Create 2,1", "cell SetFocus", "Enter 2,1"}));
  ExpectConsistent();
  // The same handler switching to list mode: no editor is left behind.
  OnQuery = [this](Integer, Integer) {
    OnQuery = nullptr;
    Grid->SetMode(loma::cmListbox);
    return true;
  };
  Edit->LoseFocus();
  vcltest::Process();
  EXPECT_EQ(Cells()->GetInPlaceCell(), nullptr);
  EXPECT_EQ(Edit->GetInPlacePosition(), (TPoint{-1, -1}));
}

TEST_F(FocusTest, TheScanAsksOnlyAboutCellsThatCanQualify) {
  Table(100000, 8);
  Grid->GetColumns()->GetItem(5)->SetEnabled(false);
  OnEnabled = [](Integer R, Integer C) { return R % 1000 == 0 || C == 7; };
  struct {
    TCellRelative Kind;
    TPoint From, To;
    int MaxAsked;
  } Cases[] = {
      {loma::crDown, {3, 0}, {3, 1000}, 1000},     // column 3 only
      {loma::crUp, {3, 5000}, {3, 4000}, 1000},    // column 3 only, upwards
      {loma::crRight, {0, 2000}, {1, 2000}, 1},    // the next cell of the row
      {loma::crNext, {4, 0}, {6, 0}, 1},           // column 5 cannot be edited and is not asked
      {loma::crEnd, {0, 3000}, {7, 3000}, 1},      // the last column first
      {loma::crPageDown, {2, 0}, {2, 0}, 5},       // no enabled row within the page: stays
      {loma::crBottom, {4, 0}, {4, 99000}, 1000},  // from the last row up
  };
  for (auto K : Cases) {
    Cells()->FocusCell(K.From.Y, K.From.X, false);
    ASSERT_EQ(Focused(), K.From);
    Asked = 0;
    Cells()->FocusCellRelative(K.Kind, Focused());
    const int Scan = Asked;
    EXPECT_EQ(Focused(), K.To) << K.Kind;
    // The move itself asks about its target a few times more, and painting the scrolled view
    // asks about the cells shown (6 rows of 8 columns); a scan of whole rows would ask 8 times more.
    EXPECT_LE(Scan, K.MaxAsked + 100) << K.Kind;
  }
  // Without a handler nothing is asked and nothing is scanned, however many rows there are.
  Grid->SetOnDataEnabled({});
  Grid->GetRows()->SetCount(50000000);
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
}

TEST_F(FocusTest, ACellObjectTakenByAnotherGridLeavesNoEditorBehind) {
  Table(6, 2);
  Cells()->FocusCell(2, 1, true);
  auto* Other = new loma::TCellGrid(Form.get());
  Other->SetParent(Form.get());
  Other->GetColumns()->Add()->SetCell(Edit.get());
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
  EXPECT_EQ(Cells()->GetInPlaceCell(), nullptr);
  EXPECT_EQ(Edit->GetInPlacePosition(), (TPoint{-1, -1}));
  EXPECT_EQ(Grid->GetColumns()->GetItem(1)->GetCell(), nullptr);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "Write 2,1"), 0);
  ExpectConsistent();
}

TEST_F(FocusTest, AQueryHandlerThatFreesTheCellObject) {
  Table(6, 2);
  Cells()->FocusCell(1, 0, true);
  auto Second = std::make_unique<TEditCell>(&Log, "second");
  Grid->GetColumns()->GetItem(1)->SetCell(Second.get());
  Cells()->FocusCell(1, 0, true);
  OnQuery = [this](Integer, Integer) {
    OnQuery = nullptr;
    Edit.reset();
    return true;
  };
  Cells()->FocusCell(2, 1, true);
  EXPECT_EQ(Focused(), (TPoint{1, 2}));
  EXPECT_EQ(Cells()->GetInPlaceCell(), Second.get());
  ExpectConsistent();
  Form.reset();
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

// A text cell that can be focused (its editor is not drawn: the focus shows on the buttons).
class TFocusableTextCell : public TTextCell {
 public:
  bool CanReceiveFocus() override { return true; }
};

TEST_F(GridTest, PictureOfTheFocusedCellsButtons) {
  Form->SetBounds(0, 0, 300, 160);
  Grid->SetBounds(8, 8, 284, 144);
  TFocusableTextCell Focusable;
  for (Integer I = 0; I < 4; ++I) {
    loma::TColumn* C = Grid->GetColumns()->Add();
    C->SetWidth(-1);
    C->SetCell(&Focusable);
    C->SetEnabled(true);
  }
  Grid->GetRows()->SetCount(12);
  Grid->SetOnDataEnabled([](loma::TCustomCellGrid*, Integer Row, Integer) { return Row != 1; });
  Grid->SetMode(loma::cmTable);
  Show();
  Grid->GetCells()->FocusCell(2, 1, false);
  vcltest::Process();
  EXPECT_EQ(Grid->GetCells()->TFocused, (TPoint{1, 2}));
  EXPECT_EQ(Grid->GetCells()->ScrollPos.Y, 0) << "table mode set before the first layout keeps row 0 shown";
  // The focused column's caption and the focused row's button are bold in the highlight text colour.
  for (vcl::TSpeedButton* B : {Grid->GetColumns()->GetItem(1)->GetButton(), Grid->GetVerticalBar()->GetRowButton(2)}) {
    EXPECT_TRUE(B->GetFont()->GetStyle().Contains(vcl::fsBold)) << B->GetCaption();
    EXPECT_EQ(B->GetFont()->GetColor(), vcl::clHighlightText);
  }
  EXPECT_EQ(Grid->GetVerticalBar()->GetRowButton(3)->GetFont()->GetColor(), vcl::clWindowText);
  const QImage Image = Grab(Form.get());
  const QString Dir = QStringLiteral(LOMA_LOMACOMP_OUTPUT_DIR "/");
  EXPECT_TRUE(Image.save(Dir + "grid-focus.png"));
  EXPECT_TRUE(
      Image.scaled(Image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(Dir + "grid-focus-x3.png"));
}

}  // namespace
}  // namespace gridtest
