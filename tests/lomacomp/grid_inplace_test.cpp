// The in-place editing machinery of the cell objects: the hidden and in-place controls, the life of
// an edit (enter, read, leave accepted or refused, focus lost to another window, removal), linking,
// handlers that raise while the focus messages run, and the navigation keys of table mode.
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid_fixture_test.h"
#include "lomacomp/edits/TextEdit.h"
#include "lomacomp/grid/ControlCell.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Windows.h"

using loma::Integer;
using vcl::AnsiString;
using vcltest::Process;
using vcltest::WidgetOf;

namespace {

// A platform edit that counts the live instances.
class TCountedEdit : public vcl::TEdit {
 public:
  explicit TCountedEdit(vcl::TComponent* AOwner) : vcl::TEdit(AOwner) { ++Live; }
  ~TCountedEdit() override { --Live; }
  static inline int Live = 0;
};

// An editing cell over a platform edit: the value is the edit's text.
class TEditCell : public loma::TControlCell {
 public:
  explicit TEditCell(vcl::TComponent* AOwner = nullptr) : loma::TControlCell(AOwner) {}
  std::vector<std::string>* Log = nullptr;
  AnsiString Previous;
  AnsiString DrawnFont;
  Integer DrawnSize = 0;
  vcl::TWinControl* CreateControl() override { return new TCountedEdit(nullptr); }
  void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) override {
    loma::TControlCell::AssignProperties(ADest, ASource);
    ADest->SetText(ASource->GetText());
  }
  void StorePreviousValue() override { Previous = GetInPlaceControl()->GetText(); }
  void RestorePreviousValue() override { GetInPlaceControl()->SetText(Previous); }
  void Draw(loma::TCells* ACells, Integer ARow, Integer AColumn, loma::TCellFlags AFlags,
            const vcl::TRect& ARect) override {
    loma::TControlCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
    if (Log) Log->push_back("draw " + std::to_string(ARow) + "," + std::to_string(AColumn));
    DrawnFont = ACells->GetCanvas()->GetFont()->GetName();
    DrawnSize = ACells->GetCanvas()->GetFont()->GetSize();
  }
  AnsiString Value() const { return GetHiddenControl()->GetText(); }
  vcl::TWinControl* Editor() const { return GetInPlaceControl(); }
};

// The same over a validating text edit, which is placed with its edit button.
class TTextEditCell : public TEditCell {
 public:
  explicit TTextEditCell(vcl::TComponent* AOwner = nullptr) : TEditCell(AOwner) {}
  vcl::TWinControl* CreateControl() override { return new loma::TTextEdit(nullptr); }
};

std::string At(const char* AWhat, Integer ARow, Integer AColumn) {
  return std::string(AWhat) + " " + std::to_string(ARow) + "," + std::to_string(AColumn);
}

class InPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBounds(0, 0, 480, 320);
    Grid = new loma::TCellGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 0, 400, 250);
    Other = new vcl::TEdit(Form.get());
    Other->SetParent(Form.get());
    Other->SetBounds(0, 260, 100, 24);
    Cell = std::make_unique<TEditCell>();
    Cell->Log = &Log;
    Grid->GetRows()->SetCount(10);
    for (int I = 0; I < 3; ++I) {
      loma::TColumn* C = Grid->GetColumns()->Add();
      C->SetWidth(80);
      C->SetEnabled(true);
      C->SetCell(Cell.get());
    }
    Grid->SetOnDataEnabled(
        [this](loma::TCustomCellGrid*, Integer Row, Integer Column) { return !Disabled(Row, Column); });
    Grid->SetOnDataRead([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell* C) {
      Log.push_back(At("read", Row, Column));
      if (Raise == "read") throw vcl::Exception("read failed");
      if (auto* E = dynamic_cast<TEditCell*>(C))
        E->GetHiddenControl()->SetText("r" + std::to_string(Row) + "c" + std::to_string(Column));
    });
    Grid->SetOnTCellEnter([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell*) {
      Log.push_back(At("enter", Row, Column));
      if (Raise == "enter") throw vcl::Exception("enter failed");
    });
    Grid->SetOnDataQuery([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell* C) {
      Log.push_back(At("query", Row, Column));
      LockedInQuery = C->GetLocked();
      QueriedValue = static_cast<TEditCell*>(C)->Value();
      if (Raise == "query") throw vcl::Exception("query failed");
      return Accept;
    });
    Grid->SetOnDataWrite([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell* C) {
      Log.push_back(At("write", Row, Column));
      Written = static_cast<TEditCell*>(C)->Value();
      if (Raise == "write") throw vcl::Exception("write failed");
    });
    Grid->SetOnTCellExit([this](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell*) {
      Log.push_back(At("exit", Row, Column));
      if (Raise == "exit") throw vcl::Exception("exit failed");
    });
    vcl::Application()->SetOnException(
        [this](vcl::TObject*, const vcl::Exception& E) { Reported.push_back(std::string(E.GetMessage().c_str())); });
    Grid->SetMode(loma::cmTable);
  }
  void TearDown() override {
    vcl::Application()->SetOnException(nullptr);
    Form.reset();
    Cell.reset();
    Process();
  }
  void Show() {
    Form->Show();
    WidgetOf(Form.get())->activateWindow();
    Process();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
  }
  virtual bool Disabled(Integer, Integer) const { return false; }
  // The cell focused by the cell area, its editor given the input focus.
  void Edit(Integer ARow, Integer AColumn) { Cells()->FocusCell(ARow, AColumn, true); }
  // The events, without the reads that painting does (each is followed by the cell's drawing).
  std::vector<std::string> Events() const {
    std::vector<std::string> Result;
    for (std::size_t I = 0; I < Log.size(); ++I) {
      if (Log[I].rfind("draw ", 0) == 0) continue;
      if (Log[I].rfind("read ", 0) == 0 && I + 1 < Log.size() && Log[I + 1] == "draw " + Log[I].substr(5)) continue;
      Result.push_back(Log[I]);
    }
    return Result;
  }
  loma::TCells* Cells() const { return Grid->GetCells(); }
  vcl::TRect EditorBounds() const { return Cell->Editor()->GetBoundsRect(); }
  vcl::TRect TextRectOf(Integer ARow, Integer AColumn) const {
    const vcl::TRect R = Cells()->GetCellRect(ARow, AColumn);
    vcl::TRect T = Cells()->GetTextRect(R.Left, R.Top, R.Right, R.Bottom);
    vcl::OffsetRect(T, -Cells()->ScrollPos.X, 0);
    return T;
  }
  bool EditorShown() const { return Cell->Editor()->GetWidth() > 0 && Cell->Editor()->GetHeight() > 0; }

  std::unique_ptr<vcl::TForm> Form;
  loma::TCellGrid* Grid = nullptr;
  vcl::TEdit* Other = nullptr;
  std::unique_ptr<TEditCell> Cell;
  std::vector<std::string> Log, Reported;
  std::string Raise;
  bool Accept = true, LockedInQuery = false;
  AnsiString QueriedValue, Written;
};

using S = std::vector<std::string>;

TEST_F(InPlaceTest, TheLifeOfAnEdit) {
  Grid->SetMode(loma::cmListbox);
  Show();
  // Linked: the hidden control lives in the cell area with size zero, disabled.
  vcl::TWinControl* Hidden = Cell->GetHiddenControl();
  EXPECT_EQ(Hidden->GetParent(), Cells());
  EXPECT_EQ(Hidden->GetBoundsRect(), (vcl::TRect{0, 0, 0, 0}));
  EXPECT_FALSE(Hidden->GetEnabled());
  EXPECT_TRUE(Cell->Editor()->GetParent() == nullptr);
  // In place: the editor sits in the cell area with size zero and answers the dialog-code query.
  Grid->SetMode(loma::cmTable);
  Cells()->FocusCell(2, 1, false);
  Log.clear();
  EXPECT_EQ(Cells()->TFocused, (vcl::TPoint{1, 2}));
  EXPECT_EQ(Cell->Editor()->GetParent(), Cells());
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(Cell->Editor()->Perform(vcl::WM_GETDLGCODE, 0, 0), 4);
  // Editing: the focus starts the edit, the value is copied in and the editor covers the cell.
  Cell->SetFocus();
  EXPECT_EQ(Events(), (S{"enter 2,1", "read 2,1"}));
  EXPECT_TRUE(Cell->GetFocus());
  EXPECT_EQ(Cell->Editor()->GetText(), "r2c1");
  EXPECT_EQ(Cell->Previous, "r2c1");
  EXPECT_EQ(EditorBounds(), TextRectOf(2, 1));
  EXPECT_EQ(Cell->Editor()->GetColor(), Cells()->GetBackgroundColor(Cells()->GetCellFlags(2, 1)));
  QTest::keyClick(WidgetOf(Cell->Editor()), Qt::Key_End);
  QTest::keyClicks(WidgetOf(Cell->Editor()), "7");
  EXPECT_EQ(Cell->Editor()->GetText(), "r2c17");
  // Leaving within the form, accepted: validated with the editor's value, written back, exited.
  Log.clear();
  Other->SetFocus();
  EXPECT_EQ(Events(), (S{"query 2,1", "write 2,1", "exit 2,1"}));
  EXPECT_TRUE(LockedInQuery);
  EXPECT_EQ(QueriedValue, "r2c17");
  EXPECT_EQ(Written, "r2c17");
  EXPECT_FALSE(EditorShown());
  EXPECT_FALSE(Cell->GetLocked());
  EXPECT_EQ(Cell->GetInPlacePosition(), (vcl::TPoint{1, 2})) << "the cell stays in place";
  // Back into the editor: entered and read again.
  Log.clear();
  Cell->SetFocus();
  EXPECT_EQ(Events(), (S{"enter 2,1", "read 2,1"}));
  EXPECT_TRUE(EditorShown());
  // Leaving refused: the focus goes back to the editor without a second enter or validation.
  Log.clear();
  Accept = false;
  Other->SetFocus();
  EXPECT_EQ(Events(), (S{"query 2,1"}));
  EXPECT_TRUE(Cell->GetFocus());
  EXPECT_TRUE(EditorShown());
  EXPECT_FALSE(Cell->GetLocked());
  // Removed while focused: the leave path runs first, then the window goes.
  Log.clear();
  Accept = true;
  const vcl::HWND Window = Cell->Editor()->GetHandle();
  Cell->DestroyInPlace(Cells());
  EXPECT_EQ(Events(), (S{"query 2,1", "write 2,1", "exit 2,1"}));
  EXPECT_FALSE(vcl::IsWindow(Window));
  EXPECT_EQ(Cell->Editor()->GetParent(), nullptr);
  EXPECT_EQ(Cell->GetInPlacePosition(), (vcl::TPoint{-1, -1}));
  EXPECT_FALSE(Cell->GetFocus());
  EXPECT_EQ(vcl::GetFocus(), Form->GetHandle());
  EXPECT_TRUE(Reported.empty());
  // In place again: the window procedure is installed once more (not stacked on itself).
  Log.clear();
  Edit(0, 0);
  EXPECT_EQ(Events(), (S{"query 2,1", "enter 0,0", "read 0,0"}));
  Log.clear();
  Other->SetFocus();
  EXPECT_EQ(Events(), (S{"query 0,0", "write 0,0", "exit 0,0"}));
}

TEST_F(InPlaceTest, FocusLostToAnotherWindowValidatesNothingAndReadsNothingOnReturn) {
  Show();
  Edit(3, 2);
  QTest::keyClick(WidgetOf(Cell->Editor()), Qt::Key_End);
  QTest::keyClicks(WidgetOf(Cell->Editor()), "x");
  vcl::TForm Second(nullptr);
  Second.SetBounds(300, 300, 200, 100);
  auto* SecondEdit = new vcl::TEdit(&Second);
  SecondEdit->SetParent(&Second);
  Log.clear();
  Second.Show();
  SecondEdit->SetFocus();
  Process();
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(&Second)));
  EXPECT_TRUE(SecondEdit->Focused());
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(Cell->GetFocusLeftForm());
  EXPECT_TRUE(EditorShown());
  // Back: the focus returns to the editor with the typed text, without an enter or a read.
  WidgetOf(Form.get())->activateWindow();
  Process();
  ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form.get())));
  EXPECT_TRUE(Cell->GetFocus());
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(Cell->GetFocusLeftForm());
  EXPECT_EQ(Cell->Editor()->GetText(), "r3c2x");
  // The next leave within the form validates and writes the value typed before.
  Other->SetFocus();
  EXPECT_EQ(Events(), (S{"query 3,2", "write 3,2", "exit 3,2"}));
  EXPECT_EQ(Written, "r3c2x");
}

TEST(InPlaceCell, ANewCellObject) {
  TEditCell Edit;
  loma::TCell Plain(nullptr);
  for (loma::TCell* C : {static_cast<loma::TCell*>(&Edit), &Plain}) {
    EXPECT_EQ(C->GetInPlacePosition(), (vcl::TPoint{-1, -1}));
    EXPECT_FALSE(C->GetLocked());
    EXPECT_EQ(C->GetCellGrid(), nullptr);
    EXPECT_FALSE(C->GetFocusLeftForm());
    EXPECT_FALSE(C->GetFocus());
  }
  EXPECT_TRUE(Edit.CanReceiveFocus());
  EXPECT_FALSE(Plain.CanReceiveFocus());
  // Both controls are made with bounds zero and the parent's colour and font; the hidden one is
  // disabled, the editor not.
  for (vcl::TWinControl* W : {Edit.GetHiddenControl(), Edit.Editor()}) {
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->GetBoundsRect(), (vcl::TRect{0, 0, 0, 0}));
    EXPECT_TRUE(W->GetParentColor());
    EXPECT_TRUE(W->GetParentFont());
    EXPECT_EQ(W->GetParent(), nullptr);
  }
  EXPECT_FALSE(Edit.GetHiddenControl()->GetEnabled());
  EXPECT_TRUE(Edit.Editor()->GetEnabled());
  EXPECT_NE(Edit.GetHiddenControl(), Edit.Editor());
  EXPECT_EQ(Edit.GetCursor(), vcl::crDefault);
  EXPECT_FALSE(Edit.GetShowHint());
}

TEST_F(InPlaceTest, TheHiddenControlFollowsTheLinks) {
  // One cell object on columns 0 and 2: clearing one keeps it linked, clearing both detaches it.
  for (int I = 0; I < 3; ++I) Grid->GetColumns()->GetItem(I)->SetCell(nullptr);
  EXPECT_EQ(Cell->GetHiddenControl()->GetParent(), nullptr);
  Grid->GetColumns()->GetItem(0)->SetCell(Cell.get());
  Grid->GetColumns()->GetItem(2)->SetCell(Cell.get());
  EXPECT_EQ(Cell->GetHiddenControl()->GetParent(), Cells());
  Grid->GetColumns()->GetItem(0)->SetCell(nullptr);
  EXPECT_EQ(Cell->GetHiddenControl()->GetParent(), Cells());
  Grid->GetColumns()->GetItem(2)->SetCell(nullptr);
  EXPECT_EQ(Cell->GetHiddenControl()->GetParent(), nullptr);
  EXPECT_EQ(Cell->GetCellGrid(), nullptr);
  // Moving to grid B takes the cell from every column of A.
  Grid->GetColumns()->GetItem(1)->SetCell(Cell.get());
  auto* B = new loma::TCellGrid(Form.get());
  B->SetParent(Form.get());
  B->GetColumns()->Add()->SetCell(Cell.get());
  EXPECT_EQ(Grid->GetColumns()->GetItem(1)->GetCell(), nullptr);
  EXPECT_EQ(Cell->GetHiddenControl()->GetParent(), B->GetCells());
  // Destroying the cell object clears the columns that name it and frees both controls.
  Grid->GetColumns()->GetItem(0)->SetCell(Cell.get());
  const int Before = TCountedEdit::Live;
  Cell.reset();
  EXPECT_EQ(Grid->GetColumns()->GetItem(0)->GetCell(), nullptr);
  EXPECT_EQ(TCountedEdit::Live, Before - 2) << "both controls are freed";
}

TEST_F(InPlaceTest, DestroyingTheCellObjectWhileItsEditorHasTheFocus) {
  Show();
  Edit(1, 1);
  const vcl::HWND Window = Cell->Editor()->GetHandle();
  Log.clear();
  Cell.reset();
  EXPECT_TRUE(Events().empty()) << "no handler runs for a cell object being destroyed";
  EXPECT_FALSE(vcl::IsWindow(Window));
  EXPECT_EQ(Grid->GetColumns()->GetItem(1)->GetCell(), nullptr);
  Process();
}

TEST_F(InPlaceTest, HiddenPropertiesAreTakenOnlyFromAShownEditor) {
  Show();
  ASSERT_EQ(Cells()->TFocused, (vcl::TPoint{0, 0})) << "table mode put the first cell in place";
  Cell->GetHiddenControl()->SetText("stored");
  Cell->Editor()->SetText("typed");
  Cell->Editor()->SetHint("editor hint");
  Cell->UpdateHiddenProperties(Cells());
  EXPECT_EQ(Cell->Value(), "stored") << "an editor of size zero holds no value";
  EXPECT_EQ(Cell->GetHint(), "");
  Cell->SetFocus();
  Cell->Editor()->SetText("typed");
  Cell->UpdateHiddenProperties(Cells());
  EXPECT_EQ(Cell->Value(), "typed");
  // The published properties live in the hidden control and reach the editor.
  Cell->SetHint("Tlak");
  Cell->SetShowHint(true);
  Cell->SetCursor(vcl::crHandPoint);
  Cell->UpdateInPlaceProperties(Cells());
  EXPECT_EQ(Cell->Editor()->GetHint(), "Tlak");
  EXPECT_TRUE(Cell->Editor()->GetShowHint());
  EXPECT_EQ(Cell->Editor()->GetCursor(), vcl::crHandPoint);
  EXPECT_EQ(Cell->GetHiddenControl()->GetHint(), "Tlak");
}

TEST_F(InPlaceTest, ATextEditIsPlacedWithItsButton) {
  auto* Text = new TTextEditCell();
  std::unique_ptr<TEditCell> Keep(Text);
  Grid->GetColumns()->GetItem(1)->SetCell(Text);
  auto* Edit = static_cast<loma::TTextEdit*>(Text->Editor());
  Edit->SetEditButton(true);
  Show();
  Cells()->FocusCell(4, 1, true);
  const vcl::TRect T = TextRectOf(4, 1);
  EXPECT_EQ(Edit->GetLeft(), T.Left);
  EXPECT_EQ(Edit->GetTop(), T.Top);
  EXPECT_EQ(Edit->GetWidthEx(), T.Right - T.Left) << "edit and button together fill the cell";
  EXPECT_LT(Edit->GetWidth(), T.Right - T.Left);
  Text->DestroyInPlace(Cells());
  Grid->GetColumns()->GetItem(1)->SetCell(nullptr);
}

TEST_F(InPlaceTest, TheCellIsDrawnWithTheHiddenControlsFont) {
  Show();
  Cell->GetHiddenControl()->SetParentFont(false);
  Cell->GetHiddenControl()->GetFont()->SetName("DejaVu Serif");
  Cell->GetHiddenControl()->GetFont()->SetSize(14);
  Cells()->Invalidate();
  Cells()->Update();
  EXPECT_EQ(Cell->DrawnFont, "DejaVu Serif");
  EXPECT_EQ(Cell->DrawnSize, 14);
}

// A handler that raises while the focus messages run reaches the application's exception handling;
// the cell is never left locked, half entered or with a dangling editor.
TEST_F(InPlaceTest, HandlersThatRaiseLeaveAConsistentState) {
  Show();
  const struct {
    const char* Raise;
    S Events;
    bool EditorKeepsFocus;  // after the leave attempt
  } Cases[] = {
      {"query", {"query 2,0"}, true},
      {"write", {"query 2,0", "write 2,0"}, false},
      {"exit", {"query 2,0", "write 2,0", "exit 2,0"}, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Raise);
    Raise.clear();
    Edit(2, 0);
    ASSERT_TRUE(Cell->GetFocus());
    Log.clear();
    Reported.clear();
    Raise = C.Raise;
    Other->SetFocus();
    EXPECT_EQ(Events(), C.Events);
    EXPECT_EQ(Reported, (S{std::string(C.Raise) + " failed"}));
    EXPECT_FALSE(Cell->GetLocked());
    EXPECT_EQ(Cell->GetFocus(), C.EditorKeepsFocus);
    EXPECT_EQ(EditorShown(), C.EditorKeepsFocus);
    EXPECT_EQ(Other->Focused(), !C.EditorKeepsFocus);
    // The edit goes on normally once the handler behaves.
    Raise.clear();
    Log.clear();
    Cell->DestroyInPlace(Cells());
    if (C.EditorKeepsFocus) {
      EXPECT_EQ(Events(), (S{"query 2,0", "write 2,0", "exit 2,0"}));
    }
    EXPECT_EQ(Cell->GetInPlacePosition(), (vcl::TPoint{-1, -1}));
  }
  // An enter that raises is abandoned whole: the editor stays of size zero and gives up the focus
  // without validation or write-back of a value read halfway.
  for (const char* Failing : {"enter", "read"}) {
    SCOPED_TRACE(Failing);
    Log.clear();
    Reported.clear();
    Raise = Failing;
    Edit(5, 1);
    EXPECT_EQ(Reported, (S{std::string(Failing) + " failed"}));
    EXPECT_FALSE(Cell->GetFocus());
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(Cell->GetLocked());
    EXPECT_EQ(Cell->GetInPlacePosition(), (vcl::TPoint{1, 5}));
    for (const std::string& E : Events())
      EXPECT_TRUE(E.rfind("write", 0) != 0 && E.rfind("exit", 0) != 0) << "nothing is written: " << E;
    Raise.clear();
    Log.clear();
    Cell->SetFocus();
    EXPECT_EQ(Events(), (S{"enter 5,1", "read 5,1"}));
    EXPECT_TRUE(EditorShown());
    Other->SetFocus();
    Cell->DestroyInPlace(Cells());
  }
  // A write that raises while the editor is removed: the editor goes all the same.
  Edit(1, 2);
  Raise = "write";
  Reported.clear();
  const vcl::HWND Window = Cell->Editor()->GetHandle();
  Cell->DestroyInPlace(Cells());
  EXPECT_EQ(Reported, (S{"write failed"}));
  EXPECT_FALSE(vcl::IsWindow(Window));
  EXPECT_EQ(Cell->GetInPlacePosition(), (vcl::TPoint{-1, -1}));
  EXPECT_FALSE(Cell->GetLocked());
}

// The navigation keys of table mode, each a real key event through the editor: taken from the
// editor and turned into relative focus moves; other keys stay with the editor.
TEST_F(InPlaceTest, NavigationKeysMoveTheFocusedCell) {
  Show();
  const Integer Page = Cells()->View.Y;
  ASSERT_GT(Page, 0);
  const Qt::KeyboardModifiers Alt = Qt::AltModifier, CtrlAlt = Qt::ControlModifier | Qt::AltModifier;
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    vcl::TPoint From, To;  // (column, row)
  } Cases[] = {
      {Qt::Key_Return, Qt::NoModifier, {1, 2}, {2, 2}},
      {Qt::Key_Return, Qt::NoModifier, {2, 2}, {0, 3}},
      {Qt::Key_Enter, Qt::KeypadModifier, {1, 2}, {2, 2}},
      {Qt::Key_Return, Qt::ShiftModifier, {0, 3}, {2, 2}},
      {Qt::Key_Return, Qt::ControlModifier, {1, 2}, {2, 2}},
      {Qt::Key_Home, CtrlAlt, {1, 5}, {1, 0}},
      {Qt::Key_End, CtrlAlt, {1, 5}, {1, 9}},
      {Qt::Key_PageUp, Alt, {1, 9}, {1, std::max<Integer>(0, 9 - Page)}},
      {Qt::Key_PageDown, Alt, {1, 0}, {1, std::min<Integer>(9, Page)}},
      {Qt::Key_Home, Alt, {2, 5}, {0, 5}},
      {Qt::Key_End, Alt, {0, 5}, {2, 5}},
      {Qt::Key_Left, Alt, {1, 5}, {0, 5}},
      {Qt::Key_Right, Alt, {1, 5}, {2, 5}},
      {Qt::Key_Up, Alt, {1, 5}, {1, 4}},
      {Qt::Key_Down, Alt, {1, 5}, {1, 6}},
      // At the edges the focus stays.
      {Qt::Key_Right, Alt, {2, 5}, {2, 5}},
      {Qt::Key_Up, Alt, {1, 0}, {1, 0}},
      // Keys of the editor.
      {Qt::Key_Left, Qt::NoModifier, {1, 5}, {1, 5}},
      {Qt::Key_Right, Qt::NoModifier, {1, 5}, {1, 5}},
      {Qt::Key_Up, Qt::NoModifier, {1, 5}, {1, 5}},
      {Qt::Key_Down, Qt::NoModifier, {1, 5}, {1, 5}},
      {Qt::Key_Home, Qt::NoModifier, {1, 5}, {1, 5}},
      {Qt::Key_End, Qt::NoModifier, {1, 5}, {1, 5}},
      {Qt::Key_Left, CtrlAlt, {1, 5}, {1, 5}},
      {Qt::Key_Return, Alt, {1, 5}, {1, 5}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Key) + " from " + std::to_string(C.From.X) + "," + std::to_string(C.From.Y));
    Edit(C.From.Y, C.From.X);
    ASSERT_TRUE(Cell->GetFocus());
    Log.clear();
    QTest::keyClick(QApplication::focusWidget(), C.Key, C.Modifiers);
    EXPECT_EQ(Cells()->TFocused, C.To);
    EXPECT_TRUE(Cell->GetFocus());
    const bool Moved = C.To != C.From;
    if (Moved) {
      // The move validates the cell, then removing its focused editor validates and writes on the way.
      EXPECT_EQ(Events(),
                (S{At("query", C.From.Y, C.From.X), At("query", C.From.Y, C.From.X), At("write", C.From.Y, C.From.X),
                   At("exit", C.From.Y, C.From.X), At("enter", C.To.Y, C.To.X), At("read", C.To.Y, C.To.X)}));
    } else if (C.Modifiers == Qt::NoModifier || C.Modifiers == CtrlAlt || C.Key == Qt::Key_Return) {
      EXPECT_TRUE(Events().empty()) << "the key stayed with the editor";
    }
  }
  // Plain arrows move the caret in the editor.
  Edit(1, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClicks(QApplication::focusWidget(), "-");
  EXPECT_EQ(Cell->Editor()->GetText(), "r-1c1");
}

TEST_F(InPlaceTest, EnterInTheLastCellEntersItAgain) {
  Show();
  Edit(9, 2);
  Log.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Cells()->TFocused, (vcl::TPoint{2, 9}));
  EXPECT_EQ(Events(), (S{"query 9,2", "query 9,2", "write 9,2", "exit 9,2", "enter 9,2", "read 9,2"}));
  EXPECT_TRUE(Cell->GetFocus());
}

// An OnDataQuery that refuses keeps the focus in the editor for Enter, Alt+arrows and Tab alike,
// without a write, an exit or a second enter.
TEST_F(InPlaceTest, ARefusedValueKeepsTheFocusForEveryKey) {
  Other->SetTabOrder(0);
  Show();
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } Cases[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Right, Qt::AltModifier}, {Qt::Key_Tab, Qt::NoModifier}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Key));
    Accept = true;
    Edit(4, 1);
    Accept = false;
    Log.clear();
    QTest::keyClick(QApplication::focusWidget(), C.Key, C.Modifiers);
    EXPECT_EQ(Cells()->TFocused, (vcl::TPoint{1, 4}));
    EXPECT_TRUE(Cell->GetFocus());
    EXPECT_EQ(Events(), (S{"query 4,1"}));
    EXPECT_FALSE(Cell->GetLocked());
  }
}

// Tab stays a form key: it leaves the grid for the next control, validating and writing on the way.
TEST_F(InPlaceTest, TabLeavesTheGrid) {
  Show();
  Edit(3, 0);
  Log.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Events(), (S{"query 3,0", "write 3,0", "exit 3,0"}));
  EXPECT_EQ(Cells()->TFocused, (vcl::TPoint{0, 3})) << "the cell stays in place";
  Log.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(Cell->GetFocus()) << "Shift+Tab comes back into the editor";
  EXPECT_EQ(Events(), (S{"enter 3,0", "read 3,0"}));
}

// A handler that frees the cell object while its editor's focus message runs ends the message
// there: nothing of the freed object is touched afterwards.
TEST_F(InPlaceTest, AHandlerMayFreeTheCellObject) {
  Show();
  for (const char* When : {"exit", "read"}) {
    SCOPED_TRACE(When);
    if (!Cell) {
      Cell = std::make_unique<TEditCell>();
      Cell->Log = &Log;
      for (int I = 0; I < 3; ++I) Grid->GetColumns()->GetItem(I)->SetCell(Cell.get());
    }
    Edit(1, 1);
    ASSERT_TRUE(Cell->GetFocus());
    const std::string Free = When;
    auto FreeIn = [&](const char* AEvent) {
      if (Free == AEvent) Cell.reset();
    };
    Grid->SetOnTCellExit([&](loma::TCustomCellGrid*, Integer, Integer, loma::TCell*) { FreeIn("exit"); });
    Grid->SetOnDataRead([&](loma::TCustomCellGrid*, Integer, Integer, loma::TCell*) { FreeIn("read"); });
    if (Free == "exit")
      Other->SetFocus();
    else
      Edit(2, 2);
    Process();
    EXPECT_EQ(Cell, nullptr);
    for (int I = 0; I < 3; ++I) EXPECT_EQ(Grid->GetColumns()->GetItem(I)->GetCell(), nullptr);
    EXPECT_EQ(Cells()->TFocused, (vcl::TPoint{-1, -1}));
    EXPECT_TRUE(Reported.empty());
    Grid->SetOnTCellExit(nullptr);
    Grid->SetOnDataRead(nullptr);
  }
}

// A validation handler that removes the edited cell (here by leaving table mode) ends the leave
// path: nothing is written, no exit follows, the focus is not taken back.
TEST_F(InPlaceTest, AValidationThatRemovesTheEditedCell) {
  Show();
  for (const bool Accepting : {true, false}) {
    SCOPED_TRACE(Accepting);
    Grid->SetOnDataQuery([](loma::TCustomCellGrid*, Integer, Integer, loma::TCell*) { return true; });
    Grid->SetMode(loma::cmTable);
    Edit(3, 1);
    ASSERT_TRUE(Cell->GetFocus());
    Log.clear();
    bool Once = true;
    Grid->SetOnDataQuery([&](loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell*) {
      Log.push_back(At("query", Row, Column));
      if (Once) {
        Once = false;
        Grid->SetMode(loma::cmListbox);
      }
      return Accepting;
    });
    Other->SetFocus();
    Process();
    for (const std::string& E : Events())
      EXPECT_TRUE(E.rfind("write", 0) != 0 && E.rfind("exit", 0) != 0) << "nothing is written: " << E;
    EXPECT_EQ(Cell->GetInPlacePosition(), (vcl::TPoint{-1, -1}));
    EXPECT_EQ(Cell->Editor()->GetParent(), nullptr);
    EXPECT_FALSE(Cell->GetLocked());
    EXPECT_FALSE(Cell->GetFocus());
    EXPECT_TRUE(Reported.empty());
  }
}

}  // namespace
