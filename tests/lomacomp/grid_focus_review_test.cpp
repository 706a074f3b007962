// Table-mode focus over the real cell kinds: the navigation keys through real key events in every
// editing kind, the focus after changes of the model while a value is being typed, selection
// colours taken by the editor, a horizontally scrolled view, and handlers that change the model,
// raise or free the cell object while the grid asks them.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "grid_cells_fixture.h"
#include "lomacomp/edits/TextEdit.h"
#include "platform/vcl/Graphics.h"

namespace cellstest {
namespace {

using vcl::TPoint;

constexpr Integer Cols = 5, RowCount = 12;

// Columns: text, integer, check box, drop-down, text again (the same object as column 0). The
// application's data are kept per row, as an application keeps them: it inserts and deletes its
// rows before telling the grid.
class RealFocus : public CellsTest {
 protected:
  using TRow = std::array<std::string, Cols>;
  void SetUp() override {
    CellsTest::SetUp();
    Text = Make<loma::TTextEditCell>();
    Int = Make<loma::TIntEditCell>();
    Check = Make<loma::TCheckCell>();
    Drop = Make<loma::TDropDownCell>();
    for (const char* E : {"a", "b", "c"}) Drop->GetItems()->Add(E);
    AddColumn(Text, 90);
    AddColumn(Int, 70);
    AddColumn(Check, 40);
    AddColumn(Drop, 90);
    AddColumn(Text, 90);
    for (Integer R = 0; R < RowCount; ++R) Data.push_back(NewRow(R));
    Grid->GetRows()->SetCount(RowCount);
    Read = [this](Integer R, Integer C, loma::TCell* Cell) {
      const std::string& V = Data.at(R).at(C);
      if (auto* E = dynamic_cast<loma::TEditCell*>(Cell))
        E->SetText(V);
      else if (auto* K = dynamic_cast<loma::TCheckCell*>(Cell))
        K->SetChecked(V == "1");
      else if (auto* D = dynamic_cast<loma::TDropDownCell*>(Cell))
        D->SetItemIndex(std::stoi(V));
    };
    Write = [this](Integer R, Integer C, loma::TCell* Cell) {
      std::string V;
      if (auto* E = dynamic_cast<loma::TEditCell*>(Cell))
        V = E->GetText();
      else if (auto* K = dynamic_cast<loma::TCheckCell*>(Cell))
        V = K->GetChecked() ? "1" : "0";
      else if (auto* D = dynamic_cast<loma::TDropDownCell*>(Cell))
        V = std::to_string(D->GetItemIndex());
      Data.at(R).at(C) = V;
      Log.push_back("wrote " + Pos(R, C) + " " + V);
    };
    vcl::Application()->SetOnException(
        [this](vcl::TObject*, const vcl::Exception& E) { Reported.push_back(std::string(E.GetMessage().c_str())); });
  }
  void TearDown() override {
    vcl::Application()->SetOnException(nullptr);
    CellsTest::TearDown();
  }
  static TRow NewRow(Integer R) {
    return {"r" + std::to_string(R) + "c0", std::to_string(100 + R), R % 2 ? "1" : "0", std::to_string(R % 3),
            "r" + std::to_string(R) + "c4"};
  }
  loma::TControlCell* CellOf(Integer AColumn) const {
    return static_cast<loma::TControlCell*>(Grid->GetColumns()->GetItem(AColumn)->GetCell());
  }
  TPoint Focused() const { return Cells()->TFocused; }
  // The cell area's focus names an existing editable cell whose editor is in place there, or none.
  void ExpectConsistent() {
    const TPoint F = Focused();
    if (F == TPoint{-1, -1}) {
      EXPECT_EQ(Cells()->GetInPlaceCell(), nullptr);
      return;
    }
    ASSERT_GE(F.X, 0);
    ASSERT_LT(F.X, Grid->GetColumns()->GetCount());
    ASSERT_GE(F.Y, 0);
    ASSERT_LT(F.Y, Grid->GetRows()->GetCount());
    loma::TCell* C = Grid->GetColumns()->GetItem(F.X)->GetCell();
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(Cells()->GetInPlaceCell(), C);
    EXPECT_EQ(C->GetInPlacePosition(), F);
    EXPECT_EQ(static_cast<loma::TControlCell*>(C)->GetInPlaceControl()->GetParent(), Cells());
  }
  // The editor of the focused cell covers the text rectangle of its cell.
  void ExpectPlacedAt(Integer ARow, Integer AColumn) {
    const vcl::TRect R = Cells()->GetCellRect(ARow, AColumn);
    vcl::TRect T = Cells()->GetTextRect(R.Left, R.Top, R.Right, R.Bottom);
    vcl::OffsetRect(T, -Cells()->ScrollPos.X, 0);
    const vcl::TWinControl* E = CellOf(AColumn)->GetInPlaceControl();
    EXPECT_EQ(E->GetTop(), T.Top);
    EXPECT_EQ(E->GetLeft(), T.Left);
    EXPECT_GT(E->GetWidth(), 0);
  }
  void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), AKey, AModifiers);
    vcltest::Process();
  }
  void TypeHere(const char* AText) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), AText);
    vcltest::Process();
  }
  vcl::TCustomEdit* TextEditor() const { return static_cast<vcl::TCustomEdit*>(Text->GetInPlaceControl()); }
  int Count(const std::string& APrefix) const {
    int N = 0;
    for (const std::string& S : Log) N += S.rfind(APrefix, 0) == 0;
    return N;
  }

  loma::TTextEditCell* Text = nullptr;
  loma::TIntEditCell* Int = nullptr;
  loma::TCheckCell* Check = nullptr;
  loma::TDropDownCell* Drop = nullptr;
  std::vector<TRow> Data;
  std::vector<std::string> Reported;
};

// Every key of the table-mode table, from a cell of every editing kind, through real key events to
// the control that holds the input focus: the kind's own key handling (a check box's keys, a
// drop-down's Alt+Down) never takes a navigation key, and the other keys stay with the editor.
TEST_F(RealFocus, TheKeyTableInEveryKind) {
  Show();
  const Integer Page = Cells()->View.Y;
  ASSERT_GT(Page, 1);
  const Integer Row = 6;
  const Qt::KeyboardModifiers Alt = Qt::AltModifier, CtrlAlt = Qt::ControlModifier | Qt::AltModifier;
  for (Integer C = 0; C < 4; ++C) {
    const struct {
      Qt::Key Key;
      Qt::KeyboardModifiers Modifiers;
      TPoint To;
      bool Navigation;
    } Cases[] = {
        {Qt::Key_Return, Qt::NoModifier, {C + 1, Row}, true},
        {Qt::Key_Return, Qt::ShiftModifier, C > 0 ? TPoint{C - 1, Row} : TPoint{Cols - 1, Row - 1}, true},
        {Qt::Key_Home, CtrlAlt, {C, 0}, true},
        {Qt::Key_End, CtrlAlt, {C, RowCount - 1}, true},
        {Qt::Key_PageUp, Alt, {C, std::max<Integer>(0, Row - Page)}, true},
        {Qt::Key_PageDown, Alt, {C, std::min<Integer>(RowCount - 1, Row + Page)}, true},
        {Qt::Key_Home, Alt, {0, Row}, true},
        {Qt::Key_End, Alt, {Cols - 1, Row}, true},
        {Qt::Key_Left, Alt, C > 0 ? TPoint{C - 1, Row} : TPoint{0, Row}, true},
        {Qt::Key_Right, Alt, {C + 1, Row}, true},
        {Qt::Key_Up, Alt, {C, Row - 1}, true},
        {Qt::Key_Down, Alt, {C, Row + 1}, true},
        // The editor's own keys.
        {Qt::Key_Left, Qt::NoModifier, {C, Row}, false},
        {Qt::Key_Right, Qt::NoModifier, {C, Row}, false},
        {Qt::Key_Home, Qt::NoModifier, {C, Row}, false},
        {Qt::Key_End, Qt::NoModifier, {C, Row}, false},
    };
    for (const auto& K : Cases) {
      SCOPED_TRACE("column " + std::to_string(C) + " key " + std::to_string(K.Key) + " modifiers " +
                   std::to_string(K.Modifiers));
      Cells()->FocusCell(Row, C, true);
      vcltest::Process();
      ASSERT_TRUE(CellOf(C)->GetFocus());
      TakeLog();
      Key(K.Key, K.Modifiers);
      EXPECT_EQ(Focused(), K.To);
      EXPECT_TRUE(CellOf(K.To.X)->GetFocus()) << "the editor of the cell reached holds the input focus";
      ExpectConsistent();
      if (K.Navigation) {
        // Validated, written back once and entered (again, when the focus stays where it is).
        EXPECT_EQ(Count("wrote " + Pos(Row, C)), 1);
        EXPECT_EQ(Count("enter " + Pos(K.To.Y, K.To.X)), 1);
        ExpectPlacedAt(K.To.Y, K.To.X);
      } else {
        EXPECT_EQ(Count("query"), 0) << "the key stayed with the editor";
      }
    }
  }
}

// Rows inserted and deleted while a value is being typed: the editor follows its row and keeps what
// was typed, which goes into the row it belongs to; a deleted or cut-off row's typed value is
// written nowhere and the next cell is entered with its own value.
TEST_F(RealFocus, ModelChangesWhileTypingInARealEditor) {
  Show();
  loma::TRows* R = Grid->GetRows();
  Cells()->FocusCell(5, 0, true);
  vcltest::Process();
  TextEditor()->SetSelStart(4);
  TypeHere("X");
  ASSERT_EQ(TextEditor()->GetText(), "r5c0X");
  TakeLog();
  // Inserted above: the editor moves down with its row, keeps the typed text and writes nothing.
  Data.insert(Data.begin() + 2, NewRow(99));
  R->InsertRow(2);
  vcltest::Process();
  EXPECT_EQ(Focused(), (TPoint{0, 6}));
  EXPECT_TRUE(Text->GetFocus());
  EXPECT_EQ(TextEditor()->GetText(), "r5c0X");
  ExpectPlacedAt(6, 0);
  EXPECT_EQ(Count("wrote"), 0);
  // Enter writes the typed text into the row it was typed in.
  Key(Qt::Key_Return);
  EXPECT_EQ(Data[6][0], "r5c0X");
  EXPECT_EQ(Data[5][0], "r4c0");
  EXPECT_EQ(Focused(), (TPoint{1, 6}));
  // Deleted above: the editor moves up with its row.
  Data.erase(Data.begin());
  R->DeleteRow(0);
  vcltest::Process();
  EXPECT_EQ(Focused(), (TPoint{1, 5}));
  EXPECT_TRUE(Int->GetFocus());
  ExpectPlacedAt(5, 1);
  // The focused row deleted while typing: nothing is written, the cell before is entered with the
  // input focus and its own value.
  Cells()->FocusCell(7, 0, true);
  vcltest::Process();
  TypeHere("Y");
  TakeLog();
  const std::vector<TRow> Before = Data;
  Data.erase(Data.begin() + 7);
  R->DeleteRow(7);
  vcltest::Process();
  EXPECT_EQ(Count("wrote"), 0);
  EXPECT_EQ(Focused(), (TPoint{0, 6}));
  EXPECT_TRUE(Text->GetFocus());
  EXPECT_EQ(TextEditor()->GetText(), Data[6][0]);
  ExpectPlacedAt(6, 0);
  ExpectConsistent();
  // Cut off by SetCount: the same.
  Cells()->FocusCell(9, 4, true);
  vcltest::Process();
  TypeHere("Z");
  TakeLog();
  Data.resize(8);
  R->SetCount(8);
  vcltest::Process();
  EXPECT_EQ(Count("wrote"), 0);
  EXPECT_EQ(Focused(), (TPoint{4, 7}));
  EXPECT_EQ(TextEditor()->GetText(), Data[7][4]);
  ExpectConsistent();
  // The focused column made invisible, disabled, given no cell object: the typed value is written
  // back and the next editable cell of the row is entered.
  for (int Change = 0; Change < 3; ++Change) {
    SCOPED_TRACE(Change);
    loma::TColumn* Col = Grid->GetColumns()->GetItem(0);
    Col->SetVisible(true);
    Col->SetEnabled(true);
    Col->SetCell(Text);
    Cells()->FocusCell(3, 0, true);
    vcltest::Process();
    TypeHere("W");
    const std::string Typed = TextEditor()->GetText();
    if (Change == 0) Col->SetVisible(false);
    if (Change == 1) Col->SetEnabled(false);
    if (Change == 2) Col->SetCell(nullptr);
    vcltest::Process();
    EXPECT_EQ(Data[3][0], Typed);
    EXPECT_EQ(Focused(), (TPoint{1, 3}));
    EXPECT_TRUE(Int->GetFocus());
    ExpectConsistent();
  }
  // A column inserted before the focused one: the editor goes along and is placed over its cell.
  Grid->GetColumns()->GetItem(0)->SetCell(Text);
  Cells()->FocusCell(2, 1, true);
  vcltest::Process();
  loma::TColumn* New = static_cast<loma::TColumn*>(Grid->GetColumns()->Insert(0));
  New->SetWidth(30);
  vcltest::Process();
  EXPECT_EQ(Focused(), (TPoint{2, 2}));
  EXPECT_TRUE(Int->GetFocus());
  ExpectPlacedAt(2, 2);
  ExpectConsistent();
  // Leaving table mode writes the edit back and leaves no editor in the cell area.
  TakeLog();
  Grid->SetMode(loma::cmListbox);
  vcltest::Process();
  EXPECT_EQ(Count("wrote 2,2"), 1);
  EXPECT_EQ(Int->GetInPlaceControl()->GetParent(), nullptr);
  EXPECT_EQ(Cells()->GetInPlaceCell(), nullptr);
}

// A change of the selection of the focused row or column reaches the editor even while a focus
// change runs: an OnDataQuery that marks the row as selected and refuses leaves the editor in the
// colours of a selected cell.
TEST_F(RealFocus, TheEditorTakesTheSelectionColoursWhileAValueIsRefused) {
  Grid->GetColumns()->GetItem(0)->SetTSelectable(true);
  Show();
  Grid->GetColumns()->GetItem(0)->SetTSelected(true);
  Cells()->FocusCell(4, 0, true);
  vcltest::Process();
  EXPECT_TRUE(TextEditor()->GetFont()->GetStyle().Contains(vcl::fsBold));
  EXPECT_EQ(TextEditor()->GetColor(), Cells()->GetColor());
  Query = [this](Integer Row, Integer, loma::TCell*) {
    Grid->GetRows()->SetTSelected(Row, true);
    return false;
  };
  Key(Qt::Key_Return);
  EXPECT_EQ(Focused(), (TPoint{0, 4}));
  EXPECT_TRUE(Text->GetFocus());
  EXPECT_TRUE(Grid->GetRows()->GetTSelected(4));
  EXPECT_EQ(TextEditor()->GetColor(), vcl::clBtnFace) << "a cell of a selected row and column";
}

// A view scrolled horizontally: clicks hit the cell under the pointer, and a move to a column out of
// view brings it into view with the editor over it.
TEST_F(RealFocus, AHorizontallyScrolledView) {
  Grid->SetBounds(0, 0, 260, 200);
  Show();
  Cells()->SetScrollPos({120, 0});
  vcltest::Process();
  ASSERT_EQ(Cells()->ScrollPos.X, 120);
  Click(3, 2);
  EXPECT_EQ(Focused(), (TPoint{2, 3}));
  EXPECT_TRUE(Check->GetFocus());
  ExpectPlacedAt(3, 2);
  Key(Qt::Key_End, Qt::AltModifier);
  EXPECT_EQ(Focused(), (TPoint{4, 3}));
  const loma::TColumn* Last = Grid->GetColumns()->GetItem(4);
  EXPECT_LE(Last->RightEdge, Cells()->ScrollPos.X + Cells()->View.X) << "the column is brought into view";
  ExpectPlacedAt(3, 4);
  Key(Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(Focused(), (TPoint{0, 3}));
  EXPECT_EQ(Cells()->ScrollPos.X, Grid->GetColumns()->GetItem(0)->LeftEdge);
  ExpectPlacedAt(3, 0);
}

// Handlers that change the model, raise or free the cell object while the grid asks them, with a
// real editor: no crash, no editor left behind, no focus on a cell that does not exist, nothing
// typed written into another row.
TEST_F(RealFocus, HandlersThatChangeTheModelRaiseOrFreeTheCell) {
  Show();
  loma::TRows* R = Grid->GetRows();
  // OnDataChanged deletes the row being typed in.
  Cells()->FocusCell(4, 0, true);
  vcltest::Process();
  bool Once = true;
  Changed = [&](Integer Row, Integer, loma::TCell*) {
    if (!Once) return;
    Once = false;
    Data.erase(Data.begin() + Row);
    R->DeleteRow(Row);
  };
  TypeHere("Q");
  vcltest::Process();
  Changed = nullptr;
  EXPECT_EQ(Count("wrote"), 0);
  for (const TRow& D : Data) EXPECT_EQ(D[0].find('Q'), std::string::npos);
  EXPECT_EQ(Focused(), (TPoint{0, 3}));
  ExpectConsistent();
  TakeLog();
  // OnDataWrite deletes the row written: the focus lands on an existing cell.
  Cells()->FocusCell(5, 3, true);
  vcltest::Process();
  Once = true;
  Write = [&, Saved = Write](Integer Row, Integer Col, loma::TCell* Cell) {
    Saved(Row, Col, Cell);
    if (!Once) return;
    Once = false;
    Data.erase(Data.begin() + Row);
    R->DeleteRow(Row);
  };
  Key(Qt::Key_Return);
  ExpectConsistent();
  EXPECT_NE(Focused(), (TPoint{-1, -1}));
  // OnDataRead raises while a clicked cell is entered: reported, the editor is not shown, and
  // leaving it writes nothing.
  const auto Reader = Read;
  Read = [&](Integer Row, Integer Col, loma::TCell* Cell) {
    if (Row == 2 && Col == 1) throw vcl::Exception("data source down");
    Reader(Row, Col, Cell);
  };
  TakeLog();
  Click(2, 1);
  EXPECT_EQ(Reported, (std::vector<std::string>{"data source down"}));
  EXPECT_EQ(Focused(), (TPoint{1, 2}));
  ExpectConsistent();
  EXPECT_EQ(Int->GetInPlaceControl()->GetWidth(), 0);
  Read = Reader;
  Click(2, 0);
  EXPECT_EQ(Count("wrote 2,1"), 0);
  EXPECT_EQ(Focused(), (TPoint{0, 2}));
  EXPECT_TRUE(Text->GetFocus());
  Reported.clear();
  // OnDataQuery deletes the focused column and accepts.
  Once = true;
  Query = [&](Integer, Integer Col, loma::TCell*) {
    if (Once) {
      Once = false;
      for (TRow& D : Data) std::rotate(D.begin() + Col, D.begin() + Col + 1, D.end());
      delete Grid->GetColumns()->GetItem(Col);
    }
    return true;
  };
  Key(Qt::Key_Return);
  vcltest::Process();
  Query = nullptr;
  ExpectConsistent();
  EXPECT_NE(Focused(), (TPoint{-1, -1}));
  // OnTCellExit frees the cell object of the cell left: the focus goes on to the next kind.
  Cells()->FocusCell(3, 0, true);
  vcltest::Process();
  ASSERT_EQ(CellOf(0), Int);
  Grid->SetOnTCellExit([&](loma::TCustomCellGrid*, Integer, Integer, loma::TCell* C) {
    if (C == Int) {
      Int = nullptr;
      delete C;
    }
  });
  Key(Qt::Key_Return);
  vcltest::Process();
  EXPECT_EQ(Int, nullptr);
  EXPECT_EQ(Grid->GetColumns()->GetItem(0)->GetCell(), nullptr);
  EXPECT_EQ(Focused(), (TPoint{1, 3}));
  EXPECT_TRUE(Check->GetFocus());
  ExpectConsistent();
  // OnDataWrite frees the cell object of the cell left by a click.
  Grid->SetOnTCellExit(nullptr);
  Write = [&](Integer, Integer, loma::TCell* C) {
    if (C == Check) {
      Check = nullptr;
      delete C;
    }
  };
  Click(4, 2);
  EXPECT_EQ(Check, nullptr);
  EXPECT_EQ(Focused(), (TPoint{2, 4}));
  EXPECT_TRUE(Drop->GetFocus());
  ExpectConsistent();
  EXPECT_TRUE(Reported.empty()) << (Reported.empty() ? "" : Reported.front());
}

// Handlers of the typing and of the entry that ask the grid for more: OnDataChanged telling that the
// edited cell's state may have changed or refreshing it, and OnTCellEnter sending the focus on to
// another cell. The typed text is neither lost nor written twice, and the focus ends where asked.
TEST_F(RealFocus, HandlersOfTypingAndEntryThatAskTheGrid) {
  Show();
  Cells()->FocusCell(4, 0, true);
  vcltest::Process();
  TextEditor()->SetSelStart(4);
  int Calls = 0;
  Changed = [&](Integer Row, Integer Col, loma::TCell*) {
    ++Calls;
    Cells()->UpdateCell(Row, Col);
    Cells()->EnableCell(Row, Col);
  };
  TakeLog();
  TypeHere("a");
  Changed = nullptr;
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Focused(), (TPoint{0, 4}));
  EXPECT_TRUE(Text->GetFocus());
  ExpectConsistent();
  // EnableCell validated the text typed so far, wrote it and entered the cell again.
  EXPECT_EQ(Data[4][0], "r4c0a");
  EXPECT_EQ(TextEditor()->GetText(), "r4c0a");
  ExpectPlacedAt(4, 0);
  // A cell disabled while typing: its text is written and the focus moves on.
  Changed = [&](Integer Row, Integer Col, loma::TCell*) {
    Enabled = [](Integer R, Integer C) { return !(R == 4 && C == 0); };
    Cells()->EnableCell(Row, Col);
  };
  TextEditor()->SetSelStart(5);
  TypeHere("c");
  Changed = nullptr;
  EXPECT_EQ(Data[4][0], "r4c0ac");
  EXPECT_EQ(Focused(), (TPoint{1, 4}));
  EXPECT_TRUE(Int->GetFocus());
  ExpectConsistent();
  Enabled = [](Integer, Integer) { return true; };
  // OnTCellEnter of the check box column sends the focus on to the drop-down.
  Grid->SetOnTCellEnter([&](loma::TCustomCellGrid*, Integer Row, Integer Col, loma::TCell*) {
    Log.push_back("enter " + Pos(Row, Col));
    if (Col == 2) Cells()->FocusCell(Row, 3, true);
  });
  TakeLog();
  Key(Qt::Key_Return);
  EXPECT_EQ(Focused(), (TPoint{3, 4}));
  EXPECT_TRUE(Drop->GetFocus());
  ExpectConsistent();
  ExpectPlacedAt(4, 3);
  EXPECT_EQ(Count("enter 4,3"), 1);
  EXPECT_EQ(Count("wrote 4,1"), 1);
  // And from a click: the same.
  Click(6, 2);
  EXPECT_EQ(Focused(), (TPoint{3, 6}));
  EXPECT_TRUE(Drop->GetFocus());
  ExpectConsistent();
  EXPECT_TRUE(Reported.empty()) << (Reported.empty() ? "" : Reported.front());
}

// A view scrolled vertically: the moves bring the rows into view, clicks hit the row under the
// pointer, and the editor is placed over its cell where it shows.
TEST_F(RealFocus, AVerticallyScrolledView) {
  Data.resize(40);
  for (Integer R = RowCount; R < 40; ++R) Data[R] = NewRow(R);
  Grid->GetRows()->SetCount(40);
  Show();
  const Integer Full = Grid->GetVerticalBar()->GetFullRows();
  ASSERT_GT(Full, 2);
  Cells()->FocusCell(0, 1, true);
  vcltest::Process();
  Key(Qt::Key_End, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Focused(), (TPoint{1, 39}));
  EXPECT_EQ(Cells()->ScrollPos.Y, 40 - Full);
  ExpectPlacedAt(39, 1);
  Click(40 - Full + 1, 3);
  EXPECT_EQ(Focused(), (TPoint{3, 40 - Full + 1}));
  ExpectPlacedAt(40 - Full + 1, 3);
  EXPECT_EQ(TextEditor()->GetParent(), nullptr);
  Key(Qt::Key_PageUp, Qt::AltModifier);
  EXPECT_EQ(Focused(), (TPoint{3, 40 - Full + 1 - Cells()->View.Y}));
  EXPECT_EQ(Cells()->ScrollPos.Y, Focused().Y);
  ExpectPlacedAt(Focused().Y, 3);
}

// List mode over a scrolled view: the focused row is brought into view by every key and click.
TEST_F(RealFocus, ListModeKeysScrollTheFocusedRowIntoView) {
  Grid->SetMode(loma::cmListbox);
  Grid->GetRows()->SetCount(40);
  Data.resize(40, NewRow(0));
  Show();
  Cells()->SetFocus();
  vcltest::Process();
  const Integer Full = Grid->GetVerticalBar()->GetFullRows(), Page = Cells()->View.Y;
  ASSERT_GT(Full, 2);
  auto Shown = [&] {
    EXPECT_GE(Cells()->LFocused, Cells()->ScrollPos.Y);
    EXPECT_LT(Cells()->LFocused, Cells()->ScrollPos.Y + Full);
  };
  Key(Qt::Key_End);
  EXPECT_EQ(Cells()->LFocused, 39);
  EXPECT_EQ(Cells()->ScrollPos.Y, 40 - Full);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Cells()->LFocused, 39 - Page);
  Shown();
  for (int I = 0; I < Full; ++I) Key(Qt::Key_Up);
  EXPECT_EQ(Cells()->LFocused, 39 - Page - Full);
  Shown();
  Key(Qt::Key_Home);
  EXPECT_EQ(Cells()->LFocused, 0);
  EXPECT_EQ(Cells()->ScrollPos.Y, 0);
  Key(Qt::Key_PageDown);
  Key(Qt::Key_Down);
  EXPECT_EQ(Cells()->LFocused, Page + 1);
  Shown();
  // A click in the scrolled view focuses the row under the pointer.
  Cells()->SetScrollPos({0, 20});
  Click(22, 0);
  EXPECT_EQ(Cells()->LFocused, 22);
  EXPECT_EQ(Cells()->ScrollPos.Y, 20);
}

// Ending the editing while the application refuses the value: leaving table mode and destroying the
// grid end it all the same. No editor stays in the cell area or holds the input focus, and nothing
// refused is written.
TEST_F(RealFocus, EndingTheEditingWhileTheValueIsRefused) {
  Show();
  Cells()->FocusCell(3, 0, true);
  vcltest::Process();
  TypeHere("!");
  Query = [](Integer, Integer, loma::TCell*) { return false; };
  TakeLog();
  Grid->SetMode(loma::cmListbox);
  vcltest::Process();
  EXPECT_EQ(Count("query"), 1) << "the value is validated once (a refusal shows its message once)";
  EXPECT_EQ(Count("wrote"), 0);
  EXPECT_EQ(Data[3][0], "r3c0");
  EXPECT_EQ(Cells()->GetInPlaceCell(), nullptr);
  EXPECT_EQ(TextEditor()->GetParent(), nullptr);
  EXPECT_FALSE(Text->GetFocus());
  EXPECT_FALSE(Text->GetLocked());
  // Back in table mode the cell is entered anew with the stored value.
  Query = nullptr;
  Grid->SetMode(loma::cmTable);
  Cells()->FocusCell(3, 0, true);
  vcltest::Process();
  EXPECT_EQ(TextEditor()->GetText(), "r3c0");
  TypeHere("?");
  Query = [](Integer, Integer, loma::TCell*) { return false; };
  TakeLog();
  delete Grid;
  Grid = nullptr;
  vcltest::Process();
  EXPECT_EQ(Count("query"), 1);
  EXPECT_EQ(Data[3][0], "r3c0");
  EXPECT_EQ(TextEditor()->GetParent(), nullptr);
  EXPECT_FALSE(Text->GetFocus());
  EXPECT_EQ(Text->GetCellGrid(), nullptr);
  EXPECT_TRUE(Reported.empty()) << (Reported.empty() ? "" : Reported.front());
}

// List mode: a grid emptied keeps its focused row number until rows come back; the first row
// inserted then is the focused one (a row that exists), as are the rows set by SetCount.
TEST_F(RealFocus, ListModeFocusNamesARowWhenRowsComeBack) {
  Grid->SetMode(loma::cmListbox);
  Show();
  loma::TRows* R = Grid->GetRows();
  std::vector<Integer> Told;
  Grid->SetOnLFocus([&](loma::TCustomCellGrid*, Integer Row) { Told.push_back(Row); });
  const struct {
    const char* What;
    std::function<void()> Empty;
    std::vector<Integer> Told;  // on the first insertion
  } Cases[] = {
      {"SetCount(0)", [R] { R->SetCount(0); }, {0}},
      {"every row deleted",
       [R] {
         while (R->GetCount() > 0) R->DeleteRow(R->GetCount() - 1);
       },
       {}},  // the focus came down to row 0 with the deletions
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.What);
    R->SetCount(RowCount);
    Cells()->SetLFocused(7);
    K.Empty();
    Told.clear();
    R->InsertRow(0);
    EXPECT_EQ(Cells()->LFocused, 0);
    EXPECT_EQ(Told, K.Told);
    R->InsertRow(0);
    EXPECT_EQ(Cells()->LFocused, 1) << "the focused row follows its row again";
    R->SetCount(0);
    R->SetCount(3);
    EXPECT_EQ(Cells()->LFocused, 1);
  }
}

// Handlers that raise while the grid asks them, with a real editor: from a key or a click the
// exception reaches the application's handler of exceptions, from a model change its caller; the
// focus stays where it was or names an existing cell, and the editor keeps the typed text.
TEST_F(RealFocus, HandlersThatRaise) {
  Show();
  Cells()->FocusCell(5, 0, true);
  vcltest::Process();
  TextEditor()->SetSelStart(4);
  TypeHere("+");
  // OnDataQuery raises on Enter: the focus and the typed text stay.
  Query = [](Integer, Integer, loma::TCell*) -> bool { throw vcl::Exception("query failed"); };
  Key(Qt::Key_Return);
  EXPECT_EQ(Reported, (std::vector<std::string>{"query failed"}));
  EXPECT_EQ(Focused(), (TPoint{0, 5}));
  EXPECT_TRUE(Text->GetFocus());
  EXPECT_FALSE(Text->GetLocked());
  EXPECT_EQ(TextEditor()->GetText(), "r5c0+");
  ExpectConsistent();
  Query = nullptr;
  Reported.clear();
  // OnDataEnabled raises on a click and on Alt+Down: nothing moves.
  Enabled = [](Integer R, Integer) -> bool {
    if (R == 7) throw vcl::Exception("enabled failed");
    return true;
  };
  Click(7, 1);
  Key(Qt::Key_Down, Qt::AltModifier);
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_GE(Reported.size(), 2u);
  for (const std::string& E : Reported) EXPECT_EQ(E, "enabled failed");
  EXPECT_EQ(Focused(), (TPoint{0, 6})) << "Alt+Down reached row 6, then row 7 raised";
  EXPECT_EQ(Data[5][0], "r5c0+");
  ExpectConsistent();
  Reported.clear();
  // OnDataEnabled raises while the focused row's deletion moves the focus on: the caller of the
  // deletion gets the exception, and no editor of the deleted row is left.
  Enabled = [](Integer, Integer) -> bool { throw vcl::Exception("enabled failed"); };
  Data.erase(Data.begin() + 6);
  EXPECT_THROW(Grid->GetRows()->DeleteRow(6), vcl::Exception);
  Enabled = [](Integer, Integer) { return true; };
  vcltest::Process();
  EXPECT_EQ(Grid->GetRows()->GetCount(), RowCount - 1);
  EXPECT_EQ(Focused(), (TPoint{-1, -1}));
  ExpectConsistent();
  EXPECT_EQ(Text->GetInPlaceControl()->GetParent(), nullptr);
  // The next focus change starts afresh.
  Click(2, 4);
  EXPECT_EQ(Focused(), (TPoint{4, 2}));
  EXPECT_TRUE(Text->GetFocus());
  EXPECT_EQ(TextEditor()->GetText(), Data[2][4]);
}

// The user leaves the grid with Tab and the validation deletes the edited row: the focus of the grid
// moves on, and the input focus stays with the control the user went to.
TEST_F(RealFocus, LeavingTheGridWhileTheValidationDeletesTheRow) {
  Show();
  Cells()->FocusCell(3, 0, true);
  vcltest::Process();
  TypeHere("T");
  bool Once = true;
  Query = [&](Integer Row, Integer, loma::TCell*) {
    if (Once) {
      Once = false;
      Data.erase(Data.begin() + Row);
      Grid->GetRows()->DeleteRow(Row);
    }
    return true;
  };
  TakeLog();
  Other->SetFocus();
  vcltest::Process();
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Count("wrote"), 0);
  EXPECT_EQ(Focused(), (TPoint{0, 2}));
  EXPECT_FALSE(Text->GetFocus());
  ExpectConsistent();
}

// OnDataRead deletes the row being entered: by a click (within a focus change) and when the user
// comes back into an editor left in place (Shift+Tab). Nothing is written into another row and the
// focus ends on an existing cell.
TEST_F(RealFocus, AReadThatDeletesTheRowBeingEntered) {
  Other->SetTabOrder(1);
  Show();
  const auto Reader = Read;
  bool Once = false;
  Read = [&](Integer Row, Integer Col, loma::TCell* Cell) {
    if (Once && Row == 5) {
      Once = false;
      Data.erase(Data.begin() + Row);
      Grid->GetRows()->DeleteRow(Row);
      return;
    }
    Reader(Row, Col, Cell);
  };
  Cells()->FocusCell(2, 0, true);
  vcltest::Process();
  TakeLog();
  Once = true;
  Click(5, 4);
  EXPECT_FALSE(Once);
  EXPECT_EQ(Count("wrote 5"), 0);
  EXPECT_EQ(Count("wrote 4"), 0);
  ExpectConsistent();
  // Deleted while the focus change ran: the focus is checked again after it and moves on from where
  // it was, to the row that took the deleted one's place.
  EXPECT_EQ(Focused(), (TPoint{4, 5}));
  EXPECT_TRUE(Text->GetFocus());
  EXPECT_EQ(TextEditor()->GetText(), Data[5][4]);
  // Left with Tab, the editor stays in place; coming back reads the row again, which goes.
  Cells()->FocusCell(5, 1, true);
  vcltest::Process();
  Other->SetFocus();
  vcltest::Process();
  ASSERT_EQ(Focused(), (TPoint{1, 5}));
  TakeLog();
  Once = true;
  Int->SetFocus();
  vcltest::Process();
  EXPECT_FALSE(Once);
  EXPECT_EQ(Count("wrote"), 0);
  ExpectConsistent();
  EXPECT_EQ(Focused(), (TPoint{1, 4}));
  EXPECT_TRUE(Int->GetFocus());
  EXPECT_EQ(Int->GetInPlaceControl()->GetText(), Data[4][1]);
  EXPECT_TRUE(Reported.empty()) << (Reported.empty() ? "" : Reported.front());
}

// OnDataQuery inserts a row above the edited one and refuses the value: the editor stays with its
// row, placed over it, and the row buttons show the focused row where it now is.
TEST_F(RealFocus, ARefusingQueryThatInsertsARowAbove) {
  Show();
  Cells()->FocusCell(5, 0, true);
  vcltest::Process();
  TypeHere("I");
  bool Once = true;
  Query = [&](Integer, Integer, loma::TCell*) {
    if (Once) {
      Once = false;
      Data.insert(Data.begin() + 2, NewRow(99));
      Grid->GetRows()->InsertRow(2);
    }
    return false;
  };
  Key(Qt::Key_Return);
  EXPECT_FALSE(Once);
  EXPECT_EQ(Focused(), (TPoint{0, 6}));
  EXPECT_TRUE(Text->GetFocus());
  ExpectPlacedAt(6, 0);
  ExpectConsistent();
  const vcl::TSpeedButton* Button = Grid->GetVerticalBar()->GetRowButton(6 - Cells()->ScrollPos.Y);
  EXPECT_EQ(Button->GetFont()->GetColor(), vcl::clHighlightText) << "the focused row's button";
  EXPECT_EQ(Grid->GetVerticalBar()->GetRowButton(5 - Cells()->ScrollPos.Y)->GetFont()->GetColor(), vcl::clWindowText);
}

}  // namespace
}  // namespace cellstest
