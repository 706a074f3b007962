#pragma once
// A shown, active form with a table-mode grid whose columns name cell objects of the kinds, the
// application's data events recorded in order, and a control beside the grid to move the focus to.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VclFixture.h"
#include "edits_support.h"
#include "lomacomp/grid/DaxCellGd.h"
#include "lomacomp/grid/DaxCells.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace cellstest {

using loma::Integer;
using namespace vcl::literals;

class CellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBounds(0, 0, 600, 300);
    Grid = new loma::TCellGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBorderStyle(vcl::bsNone);
    Grid->SetScrollbars(loma::ssNone);
    Grid->SetBounds(0, 0, 520, 200);
    Grid->SetMode(loma::cmTable);
    Other = new vcl::TEdit(Form.get());
    Other->SetParent(Form.get());
    Other->SetBounds(10, 250, 100, 21);
    Grid->SetOnDataEnabled([this](loma::TCustomCellGrid*, Integer R, Integer C) { return Enabled(R, C); });
    Grid->SetOnDataRead([this](loma::TCustomCellGrid*, Integer R, Integer C, loma::TCell* Cell) {
      if (Logging) Log.push_back("read " + Pos(R, C));
      if (Read) Read(R, C, Cell);
    });
    Grid->SetOnDataChanged([this](loma::TCustomCellGrid*, Integer R, Integer C, loma::TCell* Cell) {
      Log.push_back("changed " + Pos(R, C));
      if (Changed) Changed(R, C, Cell);
    });
    Grid->SetOnDataQuery([this](loma::TCustomCellGrid*, Integer R, Integer C, loma::TCell* Cell) {
      Log.push_back("query " + Pos(R, C));
      return Query ? Query(R, C, Cell) : true;
    });
    Grid->SetOnDataWrite([this](loma::TCustomCellGrid*, Integer R, Integer C, loma::TCell* Cell) {
      Log.push_back("write " + Pos(R, C));
      if (Write) Write(R, C, Cell);
    });
    Grid->SetOnTCellEnter(
        [this](loma::TCustomCellGrid*, Integer R, Integer C, loma::TCell*) { Log.push_back("enter " + Pos(R, C)); });
    Grid->SetOnTCellExit(
        [this](loma::TCustomCellGrid*, Integer R, Integer C, loma::TCell*) { Log.push_back("exit " + Pos(R, C)); });
  }
  void TearDown() override {
    // The handlers of the test refer to its locals, which are gone by now.
    Read = Changed = Write = nullptr;
    Query = nullptr;
    vcl::ReleaseCapture();
    Form.reset();
    vcltest::Process();
  }

  // A column of width AWidth drawn (and edited) by ACell.
  loma::TColumn* AddColumn(loma::TCell* ACell, Integer AWidth) {
    loma::TColumn* C = Grid->GetColumns()->Add();
    C->SetWidth(AWidth);
    C->SetEnabled(true);
    C->SetCell(ACell);
    return C;
  }
  // A cell object of kind T owned by the form, as the form designer makes them.
  template <class T>
  T* Make() {
    return new T(Form.get());
  }

  void Show() {
    Form->Show();
    vcltest::WidgetOf(Form.get())->activateWindow();
    vcltest::Process();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcltest::WidgetOf(Form.get())));
  }
  loma::TCells* Cells() const { return Grid->GetCells(); }
  // The cell area as it shows on the form (the form grabbed whole and the area cut out).
  QImage CellsImage() {
    QWidget* Top = vcltest::WidgetOf(Form.get());
    const QImage All = Top->grab().toImage();
    QWidget* W = vcltest::WidgetOf(Cells());
    return All.copy(QRect(W->mapTo(Top, QPoint(0, 0)), W->size()));
  }
  void Repaint() {
    Cells()->Invalidate();
    vcltest::Process();
  }

  // Clicks the cell at (ARow, AColumn): the cell area puts the column's cell object in place there and
  // gives its editor the focus.
  void Click(Integer ARow, Integer AColumn) {
    const vcl::TRect R = Cells()->GetCellRect(ARow, AColumn);
    QTest::mouseClick(vcltest::WidgetOf(Cells()), Qt::LeftButton, {},
                      QPoint((R.Left + R.Right) / 2 - Cells()->ScrollPos.X, (R.Top + R.Bottom) / 2));
    vcltest::Process();
  }
  static void Type(vcl::TWinControl* AControl, const char* AText) {
    QTest::keyClicks(vcltest::WidgetOf(AControl), AText);
    vcltest::Process();
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> Result;
    Result.swap(Log);
    return Result;
  }
  static std::string Pos(Integer R, Integer C) { return std::to_string(R) + "," + std::to_string(C); }

  std::unique_ptr<vcl::TForm> Form;
  loma::TCellGrid* Grid = nullptr;
  vcl::TEdit* Other = nullptr;
  std::function<bool(Integer, Integer)> Enabled = [](Integer, Integer) { return true; };
  std::function<void(Integer, Integer, loma::TCell*)> Read, Changed, Write;
  std::function<bool(Integer, Integer, loma::TCell*)> Query;
  std::vector<std::string> Log;
  // Reads are recorded only while this is set: painting reads every cell shown, whenever it runs.
  bool Logging = false;
  editstest::TBoxRecorder Boxes;
};

}  // namespace cellstest
