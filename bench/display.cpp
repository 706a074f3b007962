// The bitmap viewer against plain Qt, in one run, on the offscreen platform: an 800 x 600 view of a
// 4000 x 4000 bitmap zoomed x8 and scrolled to a new place before every paint, against a QWidget whose
// paintEvent draws the same visible part of the same image with QPainter::drawImage (source rectangle
// to target rectangle). The viewer must paint only the visible part: a view of a 32000 x 32000 image
// costs what its 800 x 600 pixels cost. With LOMA_BENCH_SMOKE set the bitmap is 400 x 400.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "VisualMain.h"
#include "lomacomp/display/DaxBMView.h"
#include "platform/qt/Host.h"
#include "platform/vcl/Forms.h"

namespace {

constexpr int kZoom = 8, kViewWidth = 800, kViewHeight = 600, kTile = 40;

int BitmapSide() {
  return std::getenv("LOMA_BENCH_SMOKE") ? 400 : 4000;
}

QColor TileColor(int AX, int AY) {
  return QColor((AX * 37) % 256, (AY * 59) % 256, ((AX + AY) * 13) % 256);
}

// The scroll positions visited, the same in both benchmarks: a walk over the zoomed image.
QPoint ScrollAt(int AStep, int ASide) {
  const int MaxX = ASide * kZoom - kViewWidth, MaxY = ASide * kZoom - kViewHeight;
  return {(AStep * 997) % MaxX, (AStep * 577) % MaxY};
}

class TImageWidget : public QWidget {
 public:
  QImage Image;
  QPoint Scroll;  // the image's top-left corner relative to the widget: 0 or negative

 protected:
  void paintEvent(QPaintEvent* AEvent) override {
    QPainter P(this);
    const QRect Visible = AEvent->rect();
    const QRect Source((Visible.left() - Scroll.x()) / kZoom, (Visible.top() - Scroll.y()) / kZoom,
                       (Visible.width() + kZoom - 1) / kZoom + 1, (Visible.height() + kZoom - 1) / kZoom + 1);
    const QRect Clipped = Source.intersected(Image.rect());
    const QRect Target(Scroll.x() + Clipped.left() * kZoom, Scroll.y() + Clipped.top() * kZoom, Clipped.width() * kZoom,
                       Clipped.height() * kZoom);
    P.drawImage(Target, Image, Clipped);
  }
};

void BM_ViewBitmapZoom8_Viewer(benchmark::State& State) {
  const int Side = BitmapSide();
  vcl::TBitmap Bitmap;
  Bitmap.SetSize(Side, Side);
  vcl::TCanvas* C = Bitmap.GetCanvas();
  for (int Y = 0; Y < Side; Y += kTile)
    for (int X = 0; X < Side; X += kTile) {
      const QColor Q = TileColor(X / kTile, Y / kTile);
      C->GetBrush()->SetColor(vcl::RGB(Q.red(), Q.green(), Q.blue()));
      C->FillRect({X, Y, X + kTile, Y + kTile});
    }
  vcl::TForm Form(nullptr);
  Form.SetBounds(0, 0, kViewWidth, kViewHeight);
  auto* Viewer = new loma::TBitmapViewer(&Form);
  Viewer->SetParent(&Form);
  Viewer->SetBorderStyle(vcl::bsNone);
  Viewer->SetScrollbars(loma::ssNone);
  Viewer->SetBounds(0, 0, kViewWidth, kViewHeight);
  Viewer->SetZoomLevel(kZoom);
  Viewer->SetBitmap(&Bitmap);
  Form.Show();
  vcl::Application()->ProcessMessages();
  QWidget* Widget = Viewer->Host()->Widget();
  int Step = 0;
  for (auto _ : State) {
    const QPoint S = ScrollAt(++Step, Side);
    Viewer->SetScrollPos({-S.x(), -S.y()});
    Widget->repaint();
  }
  Form.Hide();
}
BENCHMARK(BM_ViewBitmapZoom8_Viewer)->Unit(benchmark::kMicrosecond);

void BM_ViewBitmapZoom8_QPainterDrawImage(benchmark::State& State) {
  const int Side = BitmapSide();
  TImageWidget Widget;
  Widget.Image = QImage(Side, Side, QImage::Format_RGB32);
  {
    QPainter P(&Widget.Image);
    for (int Y = 0; Y < Side; Y += kTile)
      for (int X = 0; X < Side; X += kTile) P.fillRect(X, Y, kTile, kTile, TileColor(X / kTile, Y / kTile));
  }
  Widget.setAttribute(Qt::WA_OpaquePaintEvent);
  Widget.resize(kViewWidth, kViewHeight);
  Widget.show();
  QApplication::processEvents();
  int Step = 0;
  for (auto _ : State) {
    const QPoint S = ScrollAt(++Step, Side);
    Widget.Scroll = -S;
    Widget.repaint();
  }
}
BENCHMARK(BM_ViewBitmapZoom8_QPainterDrawImage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return loma_bench::VisualMain(argc, argv);
}
