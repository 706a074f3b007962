// The cell grid against Qt's QTableView over a model of the same size, in one run, offscreen:
// - one-row scroll steps of a 40-row, 10-column view (time per step and data reads per step);
// - setting 100 million rows and showing the view;
// - one-row scroll steps at the end of a grid of 2^31 - 1 rows (more than QTableView can hold).
// With LOMA_BENCH_SMOKE set the large counts are one million rows.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "VisualMain.h"
#include "lomacomp/grid/DaxCellGd.h"
#include "platform/qt/Host.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace {

constexpr int kViewRows = 40, kColumns = 10, kColumnWidth = 60, kRowHeight = 18;

bool Smoke() {
  return std::getenv("LOMA_BENCH_SMOKE") != nullptr;
}
int LargeCount() {
  return Smoke() ? 1000000 : 100000000;
}

// A cell that draws the text the data event put into it.
class TTextCell : public loma::TCell {
 public:
  TTextCell() : loma::TCell(nullptr) {}
  std::string Text;
  void Draw(loma::TCells* ACells, int ARow, int AColumn, loma::TCellFlags AFlags, const vcl::TRect& ARect) override {
    loma::TCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
    vcl::TCanvas* C = ACells->GetCanvas();
    C->GetFont()->Assign(ACells->GetFont());
    ACells->GetFont(AFlags, C->GetFont());
    ACells->DrawText(ACells->GetTextRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom), {}, loma::taLeft, Text);
  }
};

struct TSource {
  long long Reads = 0;
  void Read(loma::TCustomCellGrid*, int Row, int Column, loma::TCell* Cell) {
    ++Reads;
    static_cast<TTextCell*>(Cell)->Text = std::to_string(Row) + ":" + std::to_string(Column);
  }
};

// A grid whose cell area shows exactly 40 full rows of 10 columns.
struct TGridFixture {
  vcl::TForm Form{nullptr};
  loma::TCellGrid* Grid;
  TTextCell Cell;
  TSource Source;
  explicit TGridFixture(int ARows, loma::TScrollStyle ABars = loma::ssVertical) {
    Form.SetBounds(0, 0, 800, 900);
    Grid = new loma::TCellGrid(&Form);
    Grid->SetParent(&Form);
    Grid->SetBorderStyle(vcl::bsNone);
    Grid->SetScrollbars(ABars);
    Grid->SetOnDataRead(loma::TEventDataTransfer(&Source, &TSource::Read));
    for (int I = 0; I < kColumns; ++I) {
      loma::TColumn* C = Grid->GetColumns()->Add();
      C->SetWidth(kColumnWidth);
      C->SetCell(&Cell);
    }
    Grid->SetBounds(0, 0, 54 + kColumns * kColumnWidth + 4 + vcl::GetSystemMetrics(vcl::SM_CXVSCROLL),
                    19 + 2 + kViewRows * (kRowHeight + 1));
    Grid->GetRows()->SetCount(ARows);
    Form.Show();
    vcl::Application()->ProcessMessages();
  }
  loma::TCells* Cells() { return Grid->GetCells(); }
  void Step(int ACode) {
    Cells()->Perform(vcl::WM_VSCROLL, ACode, 0);
    vcl::UpdateWindow(Cells()->GetHandle());
  }
};

void BM_ScrollStep_CellGrid(benchmark::State& State) {
  TGridFixture F(LargeCount(), State.range(0) ? loma::ssVertical : loma::ssNone);
  long long Steps = 0;
  F.Source.Reads = 0;
  for (auto _ : State) {
    if (F.Cells()->ScrollPos.Y >= F.Cells()->ScrollMax.Y) F.Cells()->SetScrollPos({0, 0});
    F.Step(vcl::SB_LINEDOWN);
    ++Steps;
  }
  State.counters["reads/step"] = static_cast<double>(F.Source.Reads) / static_cast<double>(Steps);
  State.counters["shown rows"] = F.Grid->GetVerticalBar()->GetShownRows();
}
// Argument 1: with the vertical scroll bar (QTableView repaints its bar every step; the grid's bar
// is repainted only when its thumb moves by a pixel, which a one-row step of 100 M rows never does);
// 0: without it, the cost of the view alone.
BENCHMARK(BM_ScrollStep_CellGrid)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(0);

class TModel : public QAbstractTableModel {
 public:
  explicit TModel(int ARows) : FRows(ARows) {}
  mutable long long Reads = 0;
  int rowCount(const QModelIndex& P = QModelIndex()) const override { return P.isValid() ? 0 : FRows; }
  int columnCount(const QModelIndex& P = QModelIndex()) const override { return P.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& I, int Role) const override {
    if (Role != Qt::DisplayRole) return {};
    ++Reads;
    return QStringLiteral("%1:%2").arg(I.row()).arg(I.column());
  }

 private:
  int FRows;
};

struct TViewFixture {
  TModel Model;
  QTableView View;
  explicit TViewFixture(int ARows, bool ABars = true) : Model(ARows) {
    if (!ABars) View.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    View.verticalHeader()->setDefaultSectionSize(kRowHeight + 1);
    View.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    View.verticalHeader()->setMinimumSectionSize(1);
    View.horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    View.setModel(&Model);
    View.resize(54 + kColumns * kColumnWidth + 40, 19 + kViewRows * (kRowHeight + 1) + 40);
    View.show();
    QApplication::processEvents();
  }
  void Step() {
    View.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    View.viewport()->repaint(QRect());
  }
};

void BM_ScrollStep_QTableView(benchmark::State& State) {
  TViewFixture F(LargeCount(), State.range(0) != 0);
  QScrollBar* Bar = F.View.verticalScrollBar();
  long long Steps = 0;
  F.Model.Reads = 0;
  for (auto _ : State) {
    if (Bar->value() >= Bar->maximum()) Bar->setValue(0);
    F.Step();
    ++Steps;
  }
  State.counters["reads/step"] = static_cast<double>(F.Model.Reads) / static_cast<double>(Steps);
}
BENCHMARK(BM_ScrollStep_QTableView)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(0);

void BM_SetRowsAndShow_CellGrid(benchmark::State& State) {
  for (auto _ : State) {
    TGridFixture F(0);
    F.Grid->GetRows()->SetCount(LargeCount());
    vcl::Application()->ProcessMessages();
    benchmark::DoNotOptimize(F.Cells()->ScrollMax.Y);
  }
}
BENCHMARK(BM_SetRowsAndShow_CellGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SetRowsAndShow_QTableView(benchmark::State& State) {
  for (auto _ : State) {
    TViewFixture F(LargeCount());
    benchmark::DoNotOptimize(F.View.verticalScrollBar()->maximum());
  }
}
BENCHMARK(BM_SetRowsAndShow_QTableView)->Unit(benchmark::kMillisecond)->Iterations(3);

// At the end of 2^31 - 1 rows (QTableView cannot hold them: its header lays out every row).
void BM_ScrollStepAtEnd_CellGrid_2G(benchmark::State& State) {
  TGridFixture F(INT_MAX);
  F.Step(vcl::SB_BOTTOM);
  const int Bottom = F.Cells()->ScrollPos.Y;
  long long Steps = 0;
  F.Source.Reads = 0;
  for (auto _ : State) {
    if (F.Cells()->ScrollPos.Y < Bottom - 1000000) F.Cells()->SetScrollPos({0, Bottom});
    F.Step(vcl::SB_LINEUP);
    ++Steps;
  }
  State.counters["reads/step"] = static_cast<double>(F.Source.Reads) / static_cast<double>(Steps);
  State.counters["last shown row"] = F.Cells()->ScrollPos.Y + F.Grid->GetVerticalBar()->GetShownRows();
}
BENCHMARK(BM_ScrollStepAtEnd_CellGrid_2G)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return loma_bench::VisualMain(argc, argv);
}
