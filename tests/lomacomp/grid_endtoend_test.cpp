// An edit in a table-mode grid from end to end, driven with real mouse and key events: the click
// that enters a cell, the typing, Enter, the query that validates with the cell's Check, the write
// into the application's data, the exit and the entry of the next editable cell; once accepted, once
// refused with the edit's Czech message.
#include "grid_cells_fixture.h"

namespace cellstest {
namespace {

using S = std::vector<std::string>;

// The application: a name, a length (0..100) and a count per row, with a note column that is never
// edited between the length and the count.
class EndToEnd : public CellsTest {
 protected:
  void SetUp() override {
    CellsTest::SetUp();
    Name = Make<loma::TTextEditCell>();
    Length = Make<loma::TFloatEditCell>();
    Note = Make<loma::TLabelCell>();
    Count = Make<loma::TIntEditCell>();
    Length->GetAttrRange()->Min = 0;
    Length->GetAttrRange()->Max = 100;
    for (loma::TCell* C : std::initializer_list<loma::TCell*>{Name, Length, Note, Count}) AddColumn(C, 90);
    Grid->GetRows()->SetCount(3);
    Read = [this](Integer R, Integer C, loma::TCell*) {
      switch (C) {
        case 0: Name->SetText(Names[R]); break;
        case 1: Length->SetValue(Lengths[R]); break;
        case 2: Note->Text = "pozn."; break;
        case 3: Count->SetValue(Counts[R]); break;
      }
    };
    Query = [this](Integer, Integer C, loma::TCell* Cell) {
      Queried.push_back(static_cast<loma::TTextEditCell*>(Cell)->GetText());
      return C != 1 || Length->Check({loma::ecFormat, loma::ecRange});
    };
    Write = [this](Integer R, Integer C, loma::TCell*) {
      if (C == 0) Names[R] = Name->GetText();
      if (C == 1) Lengths[R] = Length->GetValue();
      if (C == 3) Counts[R] = Count->GetValue();
    };
    Show();
    Other->SetFocus();
    vcltest::Process();
    TakeLog();
  }
  // The events of one user action: the reads that painting makes afterwards are not among them.
  template <class F>
  S During(F AAction) {
    TakeLog();
    Logging = true;
    AAction();
    Logging = false;
    S Result = TakeLog();
    vcltest::Process();
    return Result;
  }
  QWidget* EditorOf(loma::TCell* ACell) {
    return vcltest::WidgetOf(static_cast<loma::TControlCell*>(ACell)->GetInPlaceControl());
  }
  void ClickCell(Integer ARow, Integer AColumn) {
    const vcl::TRect R = Cells()->GetCellRect(ARow, AColumn);
    QTest::mouseClick(vcltest::WidgetOf(Cells()), Qt::LeftButton, {},
                      QPoint((R.Left + R.Right) / 2 - Cells()->ScrollPos.X, (R.Top + R.Bottom) / 2));
  }
  // Selects the editor's whole text with the keyboard and types AText over it.
  void TypeOver(loma::TCell* ACell, const char* AText) {
    QWidget* W = EditorOf(ACell);
    QTest::keyClick(W, Qt::Key_Home);
    QTest::keyClick(W, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(W, AText);
  }
  void Press(loma::TCell* ACell, Qt::Key AKey) { QTest::keyClick(EditorOf(ACell), AKey); }

  loma::TTextEditCell* Name = nullptr;
  loma::TFloatEditCell* Length = nullptr;
  loma::TLabelCell* Note = nullptr;
  loma::TIntEditCell* Count = nullptr;
  std::string Names[3] = {"A", "B", "C"};
  vcl::Extended Lengths[3] = {1.5L, 2.5L, 3.5L};
  Integer Counts[3] = {10, 20, 30};
  std::vector<vcl::AnsiString> Queried;
};

TEST_F(EndToEnd, AcceptedValueIsWrittenAndTheNextEditableCellEntered) {
  // The click: the editor at (0, 0), in place since the grid got its rows but without the focus, is
  // validated and removed; the clicked cell is entered and its value read into the editor.
  EXPECT_EQ(During([&] { ClickCell(1, 1); }), (S{"query 0,0", "enter 1,1", "read 1,1"}));
  EXPECT_TRUE(Length->GetFocus());
  EXPECT_EQ(Cells()->TFocused, (vcl::TPoint{1, 1}));
  auto* Editor = static_cast<loma::TCustomFloatEdit*>(Length->GetInPlaceControl());
  EXPECT_EQ(Editor->GetText(), "2.500");
  // Typing: one change per character, the hidden edit holding the text each time.
  std::vector<vcl::AnsiString> Hidden;
  Changed = [&](Integer, Integer, loma::TCell*) { Hidden.push_back(Length->GetText()); };
  EXPECT_EQ(During([&] { TypeOver(Length, "12.5"); }), S(4, "changed 1,1"));
  EXPECT_EQ(Hidden, (std::vector<vcl::AnsiString>{"1", "12", "12.", "12.5"}));
  // Enter: the query checks the typed text; accepted, it is written and the cell left; the note
  // column is skipped and the count of the same row entered. The cell area validates before it
  // removes the editor, and the editor's own leave path validates again as the focus goes.
  Queried.clear();
  EXPECT_EQ(During([&] { Press(Length, Qt::Key_Return); }),
            (S{"query 1,1", "query 1,1", "write 1,1", "exit 1,1", "enter 1,3", "read 1,3"}));
  EXPECT_EQ(Queried, (std::vector<vcl::AnsiString>{"12.5", "12.5"}));
  EXPECT_EQ(Lengths[1], 12.5L);
  EXPECT_TRUE(Boxes.Take().empty());
  EXPECT_TRUE(Count->GetFocus());
  EXPECT_FALSE(Length->GetFocus());
  EXPECT_EQ(Cells()->TFocused, (vcl::TPoint{3, 1}));
  EXPECT_EQ(static_cast<loma::TCustomIntEdit*>(Count->GetInPlaceControl())->GetText(), "20");
}

TEST_F(EndToEnd, RefusedValueKeepsTheFocusAndShowsTheMessage) {
  During([&] { ClickCell(1, 1); });
  During([&] { TypeOver(Length, "150"); });
  Queried.clear();
  // Refused: the message of the edit, nothing written, no exit, the focus stays in the editor.
  EXPECT_EQ(During([&] { Press(Length, Qt::Key_Return); }), (S{"query 1,1"}));
  EXPECT_EQ(Queried, (std::vector<vcl::AnsiString>{"150"}));
  ASSERT_EQ(editstest::Boxes().size(), 1u);
  EXPECT_EQ(editstest::Boxes()[0].Text, "Hodnota musí být v rozsahu <0.000, 100.000>."_cp);
  EXPECT_EQ(editstest::Boxes()[0].Caption, "Chybná hodnota"_cp);
  Boxes.Take();
  EXPECT_TRUE(Length->GetFocus());
  EXPECT_EQ(Cells()->TFocused, (vcl::TPoint{1, 1}));
  EXPECT_EQ(Lengths[1], 2.5L);
  // The user mends the value: it is accepted now and the next cell entered, without a new entry of
  // the refused one.
  During([&] { TypeOver(Length, "99"); });
  EXPECT_EQ(During([&] { Press(Length, Qt::Key_Return); }),
            (S{"query 1,1", "query 1,1", "write 1,1", "exit 1,1", "enter 1,3", "read 1,3"}));
  EXPECT_TRUE(Boxes.Take().empty());
  EXPECT_EQ(Lengths[1], 99.0L);
  EXPECT_TRUE(Count->GetFocus());
}

}  // namespace
}  // namespace cellstest
