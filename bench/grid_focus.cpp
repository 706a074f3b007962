// Moving the focused cell across 10,000 cells (1,000 rows of 10 columns) with the arrow keys, each a
// real key event through the platform: the cell grid in table mode, an in-place editor per cell,
// Alt+Right / Alt+Left along a row and Alt+Down to the next (each move validates, writes back, and
// enters the next cell), against Qt's QTableView moving its current index with its own key handling
// (Right / Left / Down) over a model of the same size, in the same run. Every move is painted
// before the next. With LOMA_BENCH_SMOKE set the grid has 20 rows.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <string>

#include "BenchPairs.h"
#include "lomacomp/grid/ControlCell.h"
#include "lomacomp/grid/DaxCellGd.h"
#include "platform/qt/Host.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Windows.h"

namespace {

constexpr int kColumns = 10, kColumnWidth = 60;

bool Smoke() {
  return std::getenv("LOMA_BENCH_SMOKE") != nullptr;
}
int Rows() {
  return Smoke() ? 20 : 1000;
}

// An editing cell over a platform edit whose value is the edit's text.
class TEditCell : public loma::TControlCell {
 public:
  TEditCell() : loma::TControlCell(nullptr) {}
  vcl::TWinControl* CreateControl() override { return new vcl::TEdit(nullptr); }
  void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) override {
    loma::TControlCell::AssignProperties(ADest, ASource);
    ADest->SetText(ASource->GetText());
  }
  void Draw(loma::TCells* ACells, int ARow, int AColumn, loma::TCellFlags AFlags, const vcl::TRect& ARect) override {
    loma::TControlCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
    ACells->DrawText(ACells->GetTextRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom), {}, loma::taLeft,
                     GetHiddenControl()->GetText());
  }
};

struct TCounts {
  long long Reads = 0, Writes = 0;
};

struct TGridFixture {
  vcl::TForm Form{nullptr};
  loma::TCellGrid* Grid;
  TEditCell Cell;
  TCounts Counts;
  TGridFixture() {
    Form.SetBounds(0, 0, 800, 600);
    Grid = new loma::TCellGrid(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 54 + kColumns * kColumnWidth + 30, 560);
    Grid->SetOnDataEnabled([](loma::TCustomCellGrid*, int, int) { return true; });
    Grid->SetOnDataRead([this](loma::TCustomCellGrid*, int Row, int Column, loma::TCell* C) {
      ++Counts.Reads;
      static_cast<TEditCell*>(C)->GetHiddenControl()->SetText(std::to_string(Row) + ":" + std::to_string(Column));
    });
    Grid->SetOnDataWrite([this](loma::TCustomCellGrid*, int, int, loma::TCell*) { ++Counts.Writes; });
    for (int I = 0; I < kColumns; ++I) {
      loma::TColumn* C = Grid->GetColumns()->Add();
      C->SetWidth(kColumnWidth);
      C->SetEnabled(true);
      C->SetCell(&Cell);
    }
    Grid->GetRows()->SetCount(Rows());
    Grid->SetMode(loma::cmTable);
    Form.Show();
    Form.Host()->Widget()->activateWindow();
    QApplication::processEvents();
  }
  loma::TCells* Cells() { return Grid->GetCells(); }
  void Key(Qt::Key AKey) {
    QTest::keyClick(QApplication::focusWidget(), AKey, Qt::AltModifier);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// One pass: along row 0 to the right, down, along row 1 to the left, down, ... every cell once.
template <class F>
long long Snake(F&& AKey) {
  long long Moves = 0;
  for (int Row = 0; Row < Rows(); ++Row) {
    for (int I = 1; I < kColumns; ++I, ++Moves) AKey(Row % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
    if (Row + 1 < Rows()) {
      AKey(Qt::Key_Down);
      ++Moves;
    }
  }
  return Moves;
}

void BM_FocusAcross_CellGrid(benchmark::State& State) {
  TGridFixture F;
  long long Moves = 0;
  for (auto _ : State) {
    F.Cells()->FocusCell(0, 0, true);
    QApplication::processEvents();
    Moves += Snake([&](Qt::Key K) { F.Key(K); });
    if (F.Cells()->TFocused.Y != Rows() - 1) State.SkipWithError("the focus did not reach the last row");
  }
  State.counters["moves"] = static_cast<double>(Moves) / static_cast<double>(State.iterations());
  State.counters["writes/move"] = static_cast<double>(F.Counts.Writes) / static_cast<double>(Moves);
  State.counters["reads/move"] = static_cast<double>(F.Counts.Reads) / static_cast<double>(Moves);
}
BENCHMARK(BM_FocusAcross_CellGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

class TModel : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& P = QModelIndex()) const override { return P.isValid() ? 0 : Rows(); }
  int columnCount(const QModelIndex& P = QModelIndex()) const override { return P.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& I, int Role) const override {
    if (Role != Qt::DisplayRole) return {};
    return QStringLiteral("%1:%2").arg(I.row()).arg(I.column());
  }
};

void BM_FocusAcross_QTableView(benchmark::State& State) {
  TModel Model;
  QTableView View;
  View.horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  View.setModel(&Model);
  View.resize(54 + kColumns * kColumnWidth + 30, 560);
  View.show();
  View.activateWindow();
  View.setFocus();
  QApplication::processEvents();
  long long Moves = 0;
  for (auto _ : State) {
    View.setCurrentIndex(Model.index(0, 0));
    QApplication::processEvents();
    Moves += Snake([&](Qt::Key K) {
      QTest::keyClick(&View, K);
      QApplication::processEvents();
    });
    if (View.currentIndex().row() != Rows() - 1) State.SkipWithError("the current index did not reach the last row");
  }
  State.counters["moves"] = static_cast<double>(Moves) / static_cast<double>(State.iterations());
}
BENCHMARK(BM_FocusAcross_QTableView)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vcl::TApplication Application(argc, argv);
  loma_bench::Ratio("BM_FocusAcross_CellGrid", "BM_FocusAcross_QTableView");
  return loma_bench::Main(argc, argv);
}
