// Painting check marks as a grid paints its check cells, in one run, on the offscreen platform:
// - DrawCheck, which keeps its recoloured marks;
// - the same picture made afresh for each cell (load the bitmap, recolour its black pixels, draw it
//   transparently, free it) through the same layer;
// - plain Qt drawing a prepared transparent mark image (the lower bound).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "VisualMain.h"
#include "lomacomp/controls/DaxCtrls.h"
#include "platform/vcl/Forms.h"

namespace {

constexpr int kCells = 100;  // one grid column of check cells

vcl::TRect CellRect(int AIndex) {
  return {2, 2 + AIndex * 18, 2 + 40, 2 + AIndex * 18 + 17};
}

void BM_DrawCheck_Kept(benchmark::State& State) {
  vcl::TBitmap Target;
  Target.SetSize(50, kCells * 18 + 4);
  vcl::TCanvas* Canvas = Target.GetCanvas();
  for (auto _ : State)
    for (int I = 0; I < kCells; ++I) loma::DrawCheck(Canvas, CellRect(I), vcl::clNavy, false, false, true, false);
  State.SetItemsProcessed(State.iterations() * kCells);
}
BENCHMARK(BM_DrawCheck_Kept)->Unit(benchmark::kMicrosecond);

void BM_DrawCheck_MadeEachTime(benchmark::State& State) {
  vcl::TBitmap Target;
  Target.SetSize(50, kCells * 18 + 4);
  vcl::TCanvas* Canvas = Target.GetCanvas();
  for (auto _ : State)
    for (int I = 0; I < kCells; ++I) {
      vcl::TBitmap Mark;
      Mark.LoadFromResourceName(loma::LomaCompResources, "IDB_CHECKNORMAL");
      Mark.SetTransparent(true);
      Mark.SetTransparentColor(Mark.GetTransparentColor());
      vcl::TCanvas* MarkCanvas = Mark.GetCanvas();
      for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X)
          if (MarkCanvas->GetPixel(X, Y) == vcl::clBlack) MarkCanvas->SetPixel(X, Y, vcl::clNavy);
      const vcl::TRect R = CellRect(I);
      Canvas->Draw(R.Left + (R.Right - R.Left - 16) / 2, R.Top + (R.Bottom - R.Top - 16) / 2, &Mark);
    }
  State.SetItemsProcessed(State.iterations() * kCells);
}
BENCHMARK(BM_DrawCheck_MadeEachTime)->Unit(benchmark::kMicrosecond);

void BM_DrawCheck_QtPrepared(benchmark::State& State) {
  QImage Target(50, kCells * 18 + 4, QImage::Format_RGB32);
  QImage Mark(16, 16, QImage::Format_ARGB32);
  Mark.fill(Qt::transparent);
  for (int I = 0; I < 8; ++I) Mark.setPixel(4 + I, 11 - (I > 3 ? I - 3 : 3 - I), qRgb(0, 0, 128));
  for (auto _ : State) {
    QPainter Painter(&Target);
    for (int I = 0; I < kCells; ++I) {
      const vcl::TRect R = CellRect(I);
      Painter.drawImage(R.Left + (R.Right - R.Left - 16) / 2, R.Top + (R.Bottom - R.Top - 16) / 2, Mark);
    }
  }
  State.SetItemsProcessed(State.iterations() * kCells);
}
BENCHMARK(BM_DrawCheck_QtPrepared)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return loma_bench::VisualMain(argc, argv);
}
