// A grid freed with its owner calls no handler of the application: the usual owner is a form class
// whose handler methods use its own members, and by the time the form's owned components are freed
// its own part is gone. The edit in progress is dropped then, as closing a window drops it. A grid
// freed while its owner lives ends the edit as a mode change does: validated and written back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "VclFixture.h"
#include "lomacomp/grid/DaxCellGd.h"
#include "lomacomp/grid/DaxCells.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace {

using loma::Integer;

// Handlers that ran on a form whose own destructor had run: kept outside the form, which is gone.
std::vector<std::string>& LateCalls() {
  static std::vector<std::string> Calls;
  return Calls;
}

// A form as an application writes it: the grid's handlers are its methods, and they record into the
// form's own members, which its destructor ends.
class TGridOwnerForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TGridOwnerForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetBounds(0, 0, 400, 200);
    Grid = new loma::TCellGrid(this);
    Grid->SetParent(this);
    Grid->SetBounds(0, 0, 380, 150);
    Name = new loma::TTextEditCell(this);
    Count = new loma::TIntEditCell(this);
    for (loma::TCell* Cell : std::initializer_list<loma::TCell*>{Name, Count}) {
      loma::TColumn* Column = Grid->GetColumns()->Add();
      Column->SetWidth(90);
      Column->SetEnabled(true);
      Column->SetCell(Cell);
    }
    Grid->GetRows()->SetCount(3);
    Grid->SetOnCaptionRow({this, &TGridOwnerForm::CaptionRow});
    Grid->SetOnCaptionColumn({this, &TGridOwnerForm::CaptionColumn});
    Grid->SetOnDataRead({this, &TGridOwnerForm::DataRead});
    Grid->SetOnDataWrite({this, &TGridOwnerForm::DataWrite});
    Grid->SetOnDataEnabled({this, &TGridOwnerForm::DataEnabled});
    Grid->SetOnDataChanged({this, &TGridOwnerForm::DataChanged});
    Grid->SetOnDataQuery({this, &TGridOwnerForm::DataQuery});
    Grid->SetOnLSelect({this, &TGridOwnerForm::LSelect});
    Grid->SetOnLFocus({this, &TGridOwnerForm::LFocus});
    Grid->SetOnLClick({this, &TGridOwnerForm::LClick});
    Grid->SetOnLDblClick({this, &TGridOwnerForm::LDblClick});
    Grid->SetOnTSelectColumn({this, &TGridOwnerForm::TSelectColumn});
    Grid->SetOnTSelectRow({this, &TGridOwnerForm::TSelectRow});
    Grid->SetOnTCellEnter({this, &TGridOwnerForm::TCellEnter});
    Grid->SetOnTCellExit({this, &TGridOwnerForm::TCellExit});
  }
  ~TGridOwnerForm() override { Alive = false; }

  void CaptionRow(loma::TCustomCellGrid*, Integer, vcl::AnsiString&) { Note("OnCaptionRow"); }
  void CaptionColumn(loma::TCustomCellGrid*, Integer, vcl::AnsiString&) { Note("OnCaptionColumn"); }
  void DataRead(loma::TCustomCellGrid*, Integer R, Integer C, loma::TCell*) {
    if (!Note("OnDataRead")) return;
    if (C == 0) Name->SetText(Names[R]);
    if (C == 1) Count->SetValue(Counts[R]);
  }
  void DataWrite(loma::TCustomCellGrid*, Integer R, Integer C, loma::TCell*) {
    if (!Note("OnDataWrite")) return;
    Written.push_back(R * 10 + C);
  }
  bool DataEnabled(loma::TCustomCellGrid*, Integer, Integer) { return Note("OnDataEnabled"); }
  void DataChanged(loma::TCustomCellGrid*, Integer, Integer, loma::TCell*) { Note("OnDataChanged"); }
  bool DataQuery(loma::TCustomCellGrid*, Integer, Integer, loma::TCell*) {
    if (!Note("OnDataQuery")) return true;
    ++Queries;
    return true;
  }
  void LSelect(loma::TCustomCellGrid*, Integer, bool) { Note("OnLSelect"); }
  void LFocus(loma::TCustomCellGrid*, Integer) { Note("OnLFocus"); }
  void LClick(vcl::TObject*) { Note("OnLClick"); }
  void LDblClick(vcl::TObject*) { Note("OnLDblClick"); }
  void TSelectColumn(loma::TCustomCellGrid*, Integer, bool) { Note("OnTSelectColumn"); }
  void TSelectRow(loma::TCustomCellGrid*, Integer, bool) { Note("OnTSelectRow"); }
  void TCellEnter(loma::TCustomCellGrid*, Integer, Integer, loma::TCell*) { Note("OnTCellEnter"); }
  void TCellExit(loma::TCustomCellGrid*, Integer, Integer, loma::TCell*) { Note("OnTCellExit"); }

  loma::TCellGrid* Grid;
  loma::TTextEditCell* Name;
  loma::TIntEditCell* Count;
  bool Alive = true;
  std::vector<std::string> Calls;
  std::vector<Integer> Written;
  int Queries = 0;
  std::string Names[3] = {"A", "B", "C"};
  Integer Counts[3] = {1, 2, 3};

 private:
  // Records a call in the form's own list while the form lives; false (and noted outside) once its
  // destructor has run.
  bool Note(const char* AEvent) {
    if (!Alive) {
      LateCalls().push_back(AEvent);
      return false;
    }
    Calls.push_back(AEvent);
    return true;
  }
};
VCL_IMPLEMENT_COMPONENT(TGridOwnerForm, vcl::TForm)

class GridDestruction : public ::testing::TestWithParam<loma::TCellGridMode> {
 protected:
  void SetUp() override {
    LateCalls().clear();
    Form = new TGridOwnerForm(nullptr);
    Form->Show();
    vcltest::WidgetOf(Form)->activateWindow();
    vcltest::Process();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcltest::WidgetOf(Form)));
    if (GetParam() == loma::cmTable) {
      // An edit in progress: the editor of row 1 holds the focus and the user has typed into it.
      Form->Grid->SetMode(loma::cmTable);
      Form->Grid->GetCells()->FocusCell(1, 0, true);
      vcltest::Process();
      ASSERT_TRUE(Form->Name->GetFocus());
      auto* Editor = static_cast<vcl::TCustomEdit*>(Form->Name->GetInPlaceControl());
      Editor->SetSelStart(1);
      QTest::keyClicks(QApplication::focusWidget(), "x");
      vcltest::Process();
      ASSERT_EQ(Editor->GetText(), "Bx");
    } else {
      Form->Grid->GetCells()->SetFocus();
      vcltest::Process();
      ASSERT_TRUE(Form->Grid->GetCells()->Focused());
    }
    // The handlers are connected and have run.
    ASSERT_FALSE(Form->Calls.empty());
    Form->Calls.clear();
    Form->Queries = 0;
    Form->Written.clear();
  }
  void TearDown() override {
    delete Form;
    vcltest::Process();
  }
  TGridOwnerForm* Form = nullptr;
};

// The form freed with its grid (the platform frees the owned components after the form's own
// destructor): no handler of the form runs.
TEST_P(GridDestruction, FreeingTheOwnerFormCallsNoHandler) {
  delete Form;
  Form = nullptr;
  vcltest::Process();
  EXPECT_EQ(LateCalls(), std::vector<std::string>{});
}

// The grid freed while its form lives: the handlers are safe to call, and the edit in progress is
// validated and written back before the editor goes; the cell objects stay usable.
TEST_P(GridDestruction, FreeingTheGridAloneWritesTheEditBack) {
  delete Form->Grid;
  Form->Grid = nullptr;
  vcltest::Process();
  EXPECT_EQ(LateCalls(), std::vector<std::string>{});
  if (GetParam() == loma::cmTable) {
    EXPECT_GE(Form->Queries, 1);
    EXPECT_EQ(Form->Written, std::vector<Integer>{10}) << "row 1, column 0 written back";
    EXPECT_NE(std::find(Form->Calls.begin(), Form->Calls.end(), "OnTCellExit"), Form->Calls.end());
  } else {
    EXPECT_EQ(Form->Written, std::vector<Integer>{});
  }
  EXPECT_EQ(Form->Name->GetCellGrid(), nullptr);
  EXPECT_EQ(Form->Name->GetInPlaceControl()->GetParent(), nullptr);
  EXPECT_FALSE(Form->Name->GetLocked());
}

INSTANTIATE_TEST_SUITE_P(Modes, GridDestruction, ::testing::Values(loma::cmTable, loma::cmListbox),
                         [](const ::testing::TestParamInfo<loma::TCellGridMode>& AInfo) {
                           return std::string(AInfo.param == loma::cmTable ? "TableWithEditing" : "List");
                         });

}  // namespace
