#pragma once
// A shown grid on a form, a text-drawing cell object and a fake data source that fails the test on
// any request for a cell that does not exist or is not on the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "VclFixture.h"
#include "lomacomp/grid/DaxCellGd.h"
#include "platform/qt/Host.h"
#include "platform/vcl/Forms.h"

namespace gridtest {

using loma::Integer;

// Draws the text that the data source put into it, as a text cell of an application would.
class TTextCell : public loma::TCell {
 public:
  explicit TTextCell(vcl::TComponent* AOwner = nullptr) : loma::TCell(AOwner) {}
  std::string Text;
  loma::TTextAlign Align = loma::taLeft;
  void Draw(loma::TCells* ACells, Integer ARow, Integer AColumn, loma::TCellFlags AFlags,
            const vcl::TRect& ARect) override {
    loma::TCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
    vcl::TCanvas* C = ACells->GetCanvas();
    C->GetFont()->Assign(ACells->GetFont());
    ACells->GetFont(AFlags, C->GetFont());
    const vcl::TRect T = ACells->GetTextRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    ACells->DrawText(T, C->GetFont()->GetStyle(), Align, Text);
  }
};

// The application's data: "r<row>c<column>", and a record of every read.
struct TDataSource {
  struct TRead {
    Integer Row, Column;
  };
  std::vector<TRead> Reads;
  bool CheckVisible = true;
  void Read(loma::TCustomCellGrid* G, Integer Row, Integer Column, loma::TCell* Cell) {
    Reads.push_back({Row, Column});
    EXPECT_GE(Row, 0);
    EXPECT_LT(Row, G->GetRows()->GetCount());
    EXPECT_GE(Column, 0);
    EXPECT_LT(Column, G->GetColumns()->GetCount());
    if (CheckVisible) {
      const loma::TCells* Cells = G->GetCells();
      EXPECT_GE(Row, Cells->ScrollPos.Y) << "row above the view was read";
      EXPECT_LT(Row, std::int64_t{Cells->ScrollPos.Y} + G->GetVerticalBar()->GetVisibleRows())
          << "row below the view was read";
    }
    if (auto* T = dynamic_cast<TTextCell*>(Cell)) T->Text = "r" + std::to_string(Row) + "c" + std::to_string(Column);
  }
};

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBounds(0, 0, 480, 320);
    Grid = new loma::TCellGrid(Form.get());
    Grid->SetParent(Form.get());
    Cell = std::make_unique<TTextCell>();
    Grid->SetOnDataRead(loma::TEventDataTransfer(&Data, &TDataSource::Read));
  }
  void TearDown() override {
    Form.reset();
    Cell.reset();
    vcltest::Process();
  }
  // Columns of the given widths, all drawn by the text cell.
  void AddColumns(std::initializer_list<Integer> AWidths) {
    for (Integer W : AWidths) {
      loma::TColumn* C = Grid->GetColumns()->Add();
      C->SetWidth(W);
      C->SetCell(Cell.get());
    }
  }
  void Show() {
    Form->Show();
    vcltest::Process();
  }
  // The control as it shows on the form: the form is grabbed whole and the control's part cut out
  // (the clip regions of painting are those of the whole window, as on the screen).
  QImage Grab(vcl::TWinControl* AControl) {
    QWidget* Top = Form->Host()->Widget();
    const QImage All = Top->grab().toImage();
    if (AControl == Form.get()) return All;
    QWidget* W = AControl->Host()->Widget();
    return All.copy(QRect(W->mapTo(Top, QPoint(0, 0)), W->size()));
  }
  static QColor Rgb(int R, int G, int B) { return QColor(R, G, B); }

  std::unique_ptr<vcl::TForm> Form;
  loma::TCellGrid* Grid = nullptr;
  std::unique_ptr<TTextCell> Cell;
  TDataSource Data;
};

}  // namespace gridtest
