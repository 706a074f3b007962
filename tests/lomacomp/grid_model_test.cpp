// The grid's model: defaults, clamping, header cells, columns, the flag bytes of the rows and their
// growth, selection events, captions, and the links of cell objects.
#include <climits>

#include "grid_fixture_test.h"
#include "platform/rtl/FormFile.h"

namespace gridtest {
namespace {

using loma::TCellGrid;

// Checks the grid's model through its public getters and setters, with little drawing involved.
// The tests work on the fixture's Grid and Form, change a property, and read back the stored value
// or the events it fired. TEvents is the shared listener: its handlers append one line per call to
// Log, so a comparison covers the order of events as well as their content, and tests clear Log to
// drop events from their set-up. The last test writes the form to text, reads it into a second
// form and compares the models.
struct TEvents {
  std::vector<std::string> Log;
  void LSelect(loma::TCustomCellGrid*, Integer Row, bool V) {
    Log.push_back("LSelect " + std::to_string(Row) + (V ? " on" : " off"));
  }
  void TSelectColumn(loma::TCustomCellGrid*, Integer Col, bool V) {
    Log.push_back("TSelectColumn " + std::to_string(Col) + (V ? " on" : " off"));
  }
  void TSelectRow(loma::TCustomCellGrid*, Integer Row, bool V) {
    Log.push_back("TSelectRow " + std::to_string(Row) + (V ? " on" : " off"));
  }
  void LFocus(loma::TCustomCellGrid*, Integer Row) { Log.push_back("LFocus " + std::to_string(Row)); }
  int Captions = 0;
  void CaptionRow(loma::TCustomCellGrid*, Integer, vcl::AnsiString&) { ++Captions; }
};

TEST_F(GridTest, NewGridDefaults) {
  EXPECT_EQ(Grid->GetWidth(), 128);
  EXPECT_EQ(Grid->GetHeight(), 64);
  EXPECT_EQ(Grid->GetMode(), loma::cmListbox);
  EXPECT_EQ(Grid->GetScrollbars(), loma::ssBoth);
  EXPECT_EQ(Grid->GetBorderStyle(), vcl::bsSingle);
  EXPECT_EQ(Grid->GetColumns()->GetCount(), 0);
  EXPECT_EQ(Grid->GetRows()->GetCount(), 0);
  EXPECT_EQ(Grid->GetColor(), vcl::clScrollBar);
  EXPECT_EQ(Grid->GetAppereance()->GetColorCells(), vcl::clWhite);
  EXPECT_EQ(Grid->GetAppereance()->GetColorHeader(), vcl::clAppWorkSpace);
  EXPECT_EQ(Grid->GetAppereance()->GetColorDescription(), vcl::clBtnFace);
  // One value of RowCaptionZeros for a new grid and for the stored default.
  EXPECT_TRUE(Grid->GetAppereance()->GetRowCaptionZeros());
  const vcl::TPropInfo* P = loma::TCellGridAppereance::StaticClass()->FindProperty("RowCaptionZeros");
  ASSERT_NE(P, nullptr);
  EXPECT_TRUE(P->HasDefault);
  // A component stream leaves out a property that equals its declared default. If this default
  // differed from the value of a new grid, a stored grid could load with the wrong setting.
  EXPECT_EQ(P->OrdDefault, 1);
}

TEST_F(GridTest, AppearanceClampsHeaderRowsAndCutsTexts) {
  struct {
    Integer Set, Stored;
  } Cases[] = {{7, 4}, {-1, 0}, {2, 2}, {4, 4}, {0, 0}};
  // The row count is forced into 0..4 rather than refused: 7 is stored as 4 and -1 as 0, while 0,
  // 2 and 4 stay as they are.
  for (auto C : Cases) {
    Grid->GetAppereance()->SetHeaderRowCount(C.Set);
    EXPECT_EQ(Grid->GetAppereance()->GetHeaderRowCount(), C.Stored) << C.Set;
  }
  loma::THeaderCell* H = Grid->GetDescription()->GetHeaderCell(0);
  H->SetSize(0);
  // A header cell covers at least its own column, so a size of 0 becomes 1.
  EXPECT_EQ(H->GetSize(), 1);
  H->SetCaption(std::string(40, 'x'));
  // Captions keep at most 31 characters and hints 63; longer texts are cut at the end without an
  // error.
  EXPECT_EQ(H->GetCaption(), std::string(31, 'x'));
  H->SetHint(std::string(70, 'h'));
  EXPECT_EQ(H->GetHint().size(), 63u);
  // Indexes just outside the header cells give a null pointer, so callers with a computed index
  // must test the result.
  EXPECT_EQ(Grid->GetDescription()->GetHeaderCell(4), nullptr);
  EXPECT_EQ(Grid->GetDescription()->GetHeaderCell(-1), nullptr);
}

TEST_F(GridTest, RowFlagsGrowInSteps) {
  loma::TRows* R = Grid->GetRows();
  // The capacity is the count rounded up to a multiple of 512: 513 needs two steps, so 1024. For
  // INT_MAX the next multiple would be 2147483648, which overflows Integer, so the capacity stops
  // at INT_MAX. The cases run on the same rows object, so 0 after 1000 and 3 after INT_MAX also
  // show that it shrinks.
  struct {
    Integer Count, Capacity;
  } Cases[] = {{1, 512}, {512, 512}, {513, 1024}, {1000, 1024}, {0, 0}, {INT_MAX, INT_MAX}, {3, 512}};
  for (auto C : Cases) {
    R->SetCount(C.Count);
    EXPECT_EQ(R->GetCapacity(), C.Capacity) << C.Count;
    EXPECT_EQ(R->GetCount(), C.Count);
  }
  R->SetCount(1000);
  // Rows 1000 and 1023 lie beyond the count but within the capacity of 1024. Their flags already
  // hold the default of a new row.
  for (Integer Row : {0, 999, 1000, 1023}) EXPECT_EQ(R->GetFlags(Row), loma::TRowFlags{loma::rfTSelectable}) << Row;
  // A row selected, the count cut and grown again: the row beyond the cut comes back new.
  R->SetLSelected(600, true);
  // The counts 1000, 600 and 700 all have the capacity 1024, so a change of capacity cannot be
  // what clears the old flag of row 600. Cutting or growing the count has to reset it.
  R->SetCount(600);
  R->SetCount(700);
  EXPECT_FALSE(R->GetLSelected(600));
  EXPECT_TRUE(R->GetTSelectable(600));
}

TEST_F(GridTest, InsertAndDeleteMoveTheFlags) {
  TEvents E;
  Grid->SetOnLSelect(loma::TEventLSelect(&E, &TEvents::LSelect));
  loma::TRows* R = Grid->GetRows();
  R->SetCount(5);
  R->SetLSelected(2, true);
  E.Log.clear();
  // With five rows, inserting at 6 and deleting at 5 are both out of range. Such calls are ignored
  // and the count stays 5.
  for (Integer Bad : {6, -1}) R->InsertRow(Bad);
  for (Integer Bad : {5, -1}) R->DeleteRow(Bad);
  EXPECT_EQ(R->GetCount(), 5);
  R->InsertRow(2);
  EXPECT_EQ(R->GetCount(), 6);
  // The selection moves with its row: the insertion at 2 pushes it from 2 to 3, and deleting row 0
  // brings it back to 2. The inserted row starts with the default flags.
  EXPECT_TRUE(R->GetLSelected(3));
  EXPECT_EQ(R->GetFlags(2), loma::TRowFlags{loma::rfTSelectable});
  R->DeleteRow(0);
  EXPECT_TRUE(R->GetLSelected(2));
  // Reading the flags of a row outside the count gives false, both below 0 and at the count
  // itself.
  EXPECT_FALSE(R->GetLSelected(-1));
  EXPECT_FALSE(R->GetTSelected(R->GetCount()));
  // Moving flags by insertion and deletion is not a change of selection, so no event has fired
  // since Log was cleared.
  EXPECT_TRUE(E.Log.empty());
  R->SetLSelected(R->GetCount(), true);  // outside: nothing
  EXPECT_TRUE(E.Log.empty());
}

TEST_F(GridTest, SelectAllFiresOneEventPerRowInOrder) {
  TEvents E;
  Grid->SetOnLSelect(loma::TEventLSelect(&E, &TEvents::LSelect));
  Grid->SetOnTSelectRow(loma::TEventTSelect(&E, &TEvents::TSelectRow));
  Grid->GetRows()->SetCount(3);
  Grid->GetRows()->SelectAll();
  EXPECT_EQ(E.Log, (std::vector<std::string>{"LSelect 0 on", "LSelect 1 on", "LSelect 2 on"}));
  E.Log.clear();
  Grid->GetRows()->SetLSelected(1, false);
  Grid->GetRows()->InvertSelection();
  // The first entry comes from clearing row 1. The inversion then starts from on, off, on and
  // reports its three changes from the top down, which leaves row 1 alone selected.
  EXPECT_EQ(E.Log, (std::vector<std::string>{"LSelect 1 off", "LSelect 0 off", "LSelect 1 on", "LSelect 2 off"}));
  E.Log.clear();
  Grid->SetMode(loma::cmTable);
  Grid->GetRows()->DeselectAll();
  // In table mode DeselectAll works on the T flags and reports all three rows, though this test
  // never T-selected one.
  EXPECT_EQ(E.Log, (std::vector<std::string>{"TSelectRow 0 off", "TSelectRow 1 off", "TSelectRow 2 off"}));
  // The two selections are kept apart: row 1 is still L-selected after the change of mode and the
  // DeselectAll.
  EXPECT_EQ(Grid->GetRows()->GetLSelectedCount(), 1);
  EXPECT_EQ(Grid->GetRows()->GetTSelectedCount(), 0);
}

TEST_F(GridTest, ColumnDefaultsNamesAndSelection) {
  TEvents E;
  Grid->SetOnTSelectColumn(loma::TEventTSelect(&E, &TEvents::TSelectColumn));
  for (int I = 0; I < 3; ++I) Grid->GetColumns()->Add();
  loma::TColumn* C = Grid->GetColumns()->GetItem(2);
  // A new column starts out T-selected, unlike a new row, whose flags hold just rfTSelectable.
  EXPECT_TRUE(C->GetTSelected());
  EXPECT_EQ(C->GetWidth(), -1);
  EXPECT_FALSE(C->GetEnabled());
  EXPECT_EQ(C->GetDisplayName(), "Column C");
  EXPECT_EQ(Grid->GetColumns()->GetTSelectedCount(), 3);
  // Setting TSelectable also drops the column's present selection, even when the new value is
  // true. That is the single "off" event expected below.
  C->SetTSelectable(true);
  EXPECT_EQ(E.Log, (std::vector<std::string>{"TSelectColumn 2 off"}));
  EXPECT_TRUE(C->GetTSelectable());
  E.Log.clear();
  C->SetTSelectable(false);  // not selected now: no event
  EXPECT_TRUE(E.Log.empty());
  C->SetHint("Tlak");
  EXPECT_EQ(C->GetHint(), "Tlak");
  EXPECT_TRUE(C->GetButton()->GetParentShowHint());
}

TEST_F(GridTest, CellObjectStaysLinkedWhileAColumnNamesIt) {
  loma::TCell Shared(nullptr);
  for (int I = 0; I < 3; ++I) Grid->GetColumns()->Add();
  Grid->GetColumns()->GetItem(0)->SetCell(&Shared);
  Grid->GetColumns()->GetItem(2)->SetCell(&Shared);
  EXPECT_EQ(Shared.GetCellGrid(), Grid);
  Grid->GetColumns()->GetItem(0)->SetCell(nullptr);
  // Column 2 still names the cell, so releasing it from column 0 must not break the link. The link
  // ends with the last column that lets go.
  EXPECT_EQ(Shared.GetCellGrid(), Grid);
  Grid->GetColumns()->GetItem(2)->SetCell(nullptr);
  EXPECT_EQ(Shared.GetCellGrid(), nullptr);
  // Another grid takes the cell away from every column of the first.
  TCellGrid Other(nullptr);
  Other.GetColumns()->Add();
  Grid->GetColumns()->GetItem(1)->SetCell(&Shared);
  Other.GetColumns()->GetItem(0)->SetCell(&Shared);
  EXPECT_EQ(Shared.GetCellGrid(), &Other);
  // The first grid's column is emptied when the other grid takes the cell, so a cell never belongs
  // to two grids at once.
  EXPECT_EQ(Grid->GetColumns()->GetItem(1)->GetCell(), nullptr);
  {
    // The cell dies at the end of this block while a column still names it. Its destruction has to
    // clear the column's pointer, or the column would keep a dangling one.
    loma::TCell Dying(nullptr);
    Other.GetColumns()->GetItem(0)->SetCell(&Dying);
  }
  EXPECT_EQ(Other.GetColumns()->GetItem(0)->GetCell(), nullptr);
}

TEST_F(GridTest, RowAndColumnCaptions) {
  // The caption is the row number counted from 1, padded on the left to Places with zeros or
  // spaces. Places is a minimum, not a limit: row 9999 gives "10000" in four places. Row INT_MAX
  // gives 2147483648, so the addition of 1 must be done in a type wider than a 32-bit Integer.
  struct {
    Integer Places;
    bool Zeros;
    Integer Row;
    const char* Caption;
  } Cases[] = {
      {4, true, 0, "0001"},  {4, true, 122, "0123"},  {4, true, 9998, "9999"},         {4, true, 9999, "10000"},
      {4, false, 0, "   1"}, {4, false, 122, " 123"}, {2, true, INT_MAX, "2147483648"}};
  for (auto C : Cases) {
    Grid->GetAppereance()->SetRowCaptionPlaces(C.Places);
    Grid->GetAppereance()->SetRowCaptionZeros(C.Zeros);
    vcl::AnsiString S;
    Grid->EventCaptionRow(C.Row, S);
    EXPECT_EQ(S, C.Caption) << C.Row;
  }
  vcl::AnsiString S;
  Grid->EventCaptionColumn(0, S);
  EXPECT_EQ(S, "A");
  Grid->EventCaptionColumn(25, S);
  EXPECT_EQ(S, "Z");
  // The handler's text replaces the default letter and is then cut like a header caption, from 40
  // characters to 31.
  Grid->SetOnCaptionColumn([](loma::TCustomCellGrid*, Integer, vcl::AnsiString& C) { C = std::string(40, 'p'); });
  Grid->EventCaptionColumn(1, S);
  EXPECT_EQ(S, std::string(31, 'p'));
}

TEST_F(GridTest, EventsThatNeedNoHandler) {
  Grid->GetColumns()->Add();
  Grid->GetRows()->SetCount(2);
  // With no handler set the answer is false, and the cell shows as grayed below. The new column is
  // not enabled either.
  EXPECT_FALSE(Grid->EventDataEnabled(0, 0));
  EXPECT_TRUE(Grid->IsValid());
  EXPECT_TRUE(Grid->GetCells()->GetCellFlags(0, 0).Contains(loma::cfGrayed));
  // The query handler runs with the cell locked.
  loma::TCell C(nullptr);
  bool WasLocked = false;
  Grid->SetOnDataQuery([&](loma::TCustomCellGrid*, Integer, Integer, loma::TCell* ACell) {
    WasLocked = ACell->GetLocked();
    return false;
  });
  EXPECT_FALSE(Grid->EventDataQuery(0, 0, &C));
  EXPECT_TRUE(WasLocked);
  // The lock lasts just for the call and is released even though the handler returned false.
  EXPECT_FALSE(C.GetLocked());
}

TEST_F(GridTest, ModeAndHandlerChangesThatChangeNothing) {
  TEvents E;
  Grid->SetOnLFocus(loma::TEventLFocus(&E, &TEvents::LFocus));
  Grid->SetMode(loma::cmListbox);
  EXPECT_TRUE(E.Log.empty());
  Grid->SetMode(loma::cmTable);
  // The grid has no rows or columns yet, so there is no cell to focus and both coordinates are -1.
  EXPECT_EQ(Grid->GetCells()->TFocused, (vcl::TPoint{-1, -1}));
  Grid->SetMode(loma::cmListbox);
  // The log holds one entry, so going to table mode fired no LFocus; coming back reports row 0
  // even in a grid without rows.
  EXPECT_EQ(E.Log, (std::vector<std::string>{"LFocus 0"}));
  // The same caption handler again does not ask for the row captions again.
  Grid->GetRows()->SetCount(3);
  Show();
  Grid->SetOnCaptionRow(loma::TEventCaptionRow(&E, &TEvents::CaptionRow));
  const int Asked = E.Captions;
  // Setting the handler on a shown grid asks for captions at once. Without this check, the
  // equality below would also hold if captions were never asked for.
  EXPECT_GT(Asked, 0);
  // This is a newly built event object, but it names the same object and method, so it has to
  // compare equal to the stored one.
  Grid->SetOnCaptionRow(loma::TEventCaptionRow(&E, &TEvents::CaptionRow));
  EXPECT_EQ(E.Captions, Asked);
}

TEST_F(GridTest, CellFontFollowsTheParentUntilChanged) {
  loma::TCellGridAppereance* A = Grid->GetAppereance();
  EXPECT_TRUE(A->GetParentFontCells());
  vcl::TFont F;
  F.SetSize(12);
  Form->GetFont()->Assign(&F);
  EXPECT_EQ(A->GetFontCells()->GetSize(), 12);
  EXPECT_EQ(A->GetFontHeader()->GetSize(), 12);
  // Taking over the parent's font must not count as a change of the cell font, otherwise the first
  // update would end the following.
  EXPECT_TRUE(A->GetParentFontCells());
  EXPECT_TRUE(A->GetParentFontHeader());
  EXPECT_EQ(A->GetFontButtons()->GetSize(), vcl::DefaultFontSize);  // the grid's own font stays
  // A change made directly on the font object is noticed too and turns the parent flag off. The
  // form's later size 14 then no longer reaches these two fonts.
  A->GetFontCells()->SetSize(9);
  A->GetFontHeader()->SetSize(10);
  EXPECT_FALSE(A->GetParentFontCells());
  EXPECT_FALSE(A->GetParentFontHeader());
  F.SetSize(14);
  Form->GetFont()->Assign(&F);
  EXPECT_EQ(A->GetFontCells()->GetSize(), 9);
  EXPECT_EQ(A->GetFontHeader()->GetSize(), 10);
  A->SetParentFontCells(true);
  // Turning the flag on again copies the form's present font immediately, 14 instead of 9, without
  // waiting for its next change.
  EXPECT_EQ(A->GetFontCells()->GetSize(), 14);
  EXPECT_TRUE(A->GetParentFontCells());
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

// The published form: a grid written with its form and read into a new form keeps its model.
TEST_F(GridTest, StoredAndLoadedWithTheForm) {
  // The name is written with the grid and is what FindComponent looks for in the copy.
  Grid->SetName("Grid1");
  // The values differ from the defaults tested above, such as cmListbox, ssBoth and white cells. A
  // property lost on the way would come back as its default and fail the comparison.
  Grid->SetMode(loma::cmTable);
  Grid->SetScrollbars(loma::ssVertical);
  loma::TCellGridAppereance* A = Grid->GetAppereance();
  A->SetHeaderRowCount(2);
  A->SetRowCaptionZeros(false);
  A->SetRowHeight(20);
  A->SetColorCells(vcl::clYellow);
  A->GetFontHeader()->SetSize(10);
  Grid->GetDescription()->GetHeaderCell(1)->SetCaption("Popis");
  for (Integer W : {40, -2}) Grid->GetColumns()->Add()->SetWidth(W);
  loma::TColumn* C = Grid->GetColumns()->GetItem(1);
  C->SetSeparator(loma::csHalf);
  C->SetEnabled(true);
  C->SetHint("Tlak");
  C->GetHeader()->GetHeaderCell(0)->SetCaption("kPa");
  C->GetHeader()->GetHeaderCell(0)->SetAlign(loma::taRight);
  C->GetHeader()->GetHeaderCell(0)->SetSize(2);
  Grid->GetRows()->SetCount(12);
  Grid->GetRows()->SetTSelectableAll(false);
  const vcl::AnsiString Text = vcl::ComponentToText(Form.get());
  // If a check below fails, the stored text is printed with it, which shows whether writing or
  // reading lost the value.
  SCOPED_TRACE(Text);
  vcl::TForm Copy(nullptr);
  vcl::TextToComponent(Text, &Copy);
  auto* G = dynamic_cast<loma::TCellGrid*>(Copy.FindComponent("Grid1"));
  // An assertion that ends the test, since the lines below use the pointer; the column count is
  // guarded in the same way before the items are read.
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->GetMode(), loma::cmTable);
  EXPECT_EQ(G->GetScrollbars(), loma::ssVertical);
  EXPECT_EQ(G->GetAppereance()->GetHeaderRowCount(), 2);
  EXPECT_FALSE(G->GetAppereance()->GetRowCaptionZeros());
  EXPECT_EQ(G->GetAppereance()->GetRowHeight(), 20);
  EXPECT_EQ(G->GetAppereance()->GetColorCells(), vcl::clYellow);
  EXPECT_EQ(G->GetAppereance()->GetFontHeader()->GetSize(), 10);
  // The flag must come back as false along with the size, or the loaded header font would follow
  // its new form.
  EXPECT_FALSE(G->GetAppereance()->GetParentFontHeader());
  EXPECT_EQ(G->GetDescription()->GetHeaderCell(1)->GetCaption(), "Popis");
  ASSERT_EQ(G->GetColumns()->GetCount(), 2);
  EXPECT_EQ(G->GetColumns()->GetItem(0)->GetWidth(), 40);
  const loma::TColumn* D = G->GetColumns()->GetItem(1);
  EXPECT_EQ(D->GetWidth(), -2);
  EXPECT_EQ(D->GetSeparator(), loma::csHalf);
  EXPECT_TRUE(D->GetEnabled());
  EXPECT_EQ(D->GetHint(), "Tlak");
  EXPECT_EQ(D->GetHeader()->GetHeaderCell(0)->GetCaption(), "kPa");
  EXPECT_EQ(D->GetHeader()->GetHeaderCell(0)->GetAlign(), loma::taRight);
  EXPECT_EQ(D->GetHeader()->GetHeaderCell(0)->GetSize(), 2);
  EXPECT_EQ(G->GetRows()->GetCount(), 12);
  EXPECT_FALSE(G->GetRows()->GetTSelectableAll());
  // Only the grid itself is a component of the form: its client areas and buttons are its own.
  EXPECT_EQ(Copy.GetComponentCount(), 1);
}

}  // namespace
}  // namespace gridtest
