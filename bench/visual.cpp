// The visual platform against plain Qt widgets, in one run, on the offscreen platform:
// - painting a window of 2,000 small graphic controls (painted by their parent, each clipped to its
//   own rectangle), against one QWidget that paints the same 2,000 rectangles in its paintEvent with
//   the same per-item clip and translation (with QPainter::save/restore per item, and the leanest
//   form that sets clip and translation directly);
// - moving a 1000 x 800 window's content by one row and painting the uncovered row, against
//   QWidget::scroll with the same paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <memory>

#include "VisualMain.h"
#include "platform/qt/Host.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace {

constexpr int kColumns = 50, kRows = 40, kCell = 12;  // 2,000 controls of 10 x 10 pixels

class TCell : public vcl::TGraphicControl {
 public:
  explicit TCell(vcl::TComponent* AOwner, vcl::TColor AColor) : TGraphicControl(AOwner), FColor(AColor) {}

 protected:
  void Paint() override {
    GetCanvas()->GetBrush()->SetColor(FColor);
    GetCanvas()->FillRect(GetClientRect());
  }

 private:
  vcl::TColor FColor;
};

class TCellsWidget : public QWidget {
 public:
  bool SaveRestore = true;

 protected:
  void paintEvent(QPaintEvent* AEvent) override {
    QPainter P(this);
    P.fillRect(AEvent->rect(), QColor(192, 192, 192));
    for (int I = 0; I < kColumns * kRows; ++I) {
      const QRect R((I % kColumns) * kCell, (I / kColumns) * kCell, 10, 10);
      if (!AEvent->rect().intersects(R)) continue;
      if (SaveRestore) {
        P.save();
        P.setClipRect(R);
        P.translate(R.topLeft());
        P.fillRect(QRect(0, 0, 10, 10), (I & 1) ? QColor(255, 0, 0) : QColor(0, 0, 255));
        P.restore();
      } else {
        // The leanest form: clip and translation set directly for each item.
        P.setTransform(QTransform::fromTranslate(R.left(), R.top()));
        P.setClipRect(QRect(0, 0, 10, 10));
        P.fillRect(QRect(0, 0, 10, 10), (I & 1) ? QColor(255, 0, 0) : QColor(0, 0, 255));
      }
    }
  }
};

void Sync(QWidget* AWidget) {
  AWidget->repaint();
}

void BM_Paint2000GraphicControls_Layer(benchmark::State& State) {
  vcl::TForm Form(nullptr);
  Form.SetBounds(0, 0, kColumns * kCell, kRows * kCell);
  for (int I = 0; I < kColumns * kRows; ++I) {
    auto* Cell = new TCell(&Form, (I & 1) ? vcl::clRed : vcl::clBlue);
    Cell->SetBounds((I % kColumns) * kCell, (I / kColumns) * kCell, 10, 10);
    Cell->SetParent(&Form);
  }
  Form.Show();
  vcl::Application()->ProcessMessages();
  QWidget* Widget = Form.Host()->Widget();
  for (auto _ : State) Sync(Widget);
  Form.Hide();
}
BENCHMARK(BM_Paint2000GraphicControls_Layer)->Unit(benchmark::kMillisecond);

void BM_Paint2000GraphicControls_Qt(benchmark::State& State) {
  TCellsWidget Widget;
  Widget.setAttribute(Qt::WA_OpaquePaintEvent);
  Widget.resize(kColumns * kCell, kRows * kCell);
  Widget.show();
  QApplication::processEvents();
  for (auto _ : State) Sync(&Widget);
}
BENCHMARK(BM_Paint2000GraphicControls_Qt)->Unit(benchmark::kMillisecond);

void BM_Paint2000GraphicControls_QtLean(benchmark::State& State) {
  TCellsWidget Widget;
  Widget.SaveRestore = false;
  Widget.setAttribute(Qt::WA_OpaquePaintEvent);
  Widget.resize(kColumns * kCell, kRows * kCell);
  Widget.show();
  QApplication::processEvents();
  for (auto _ : State) Sync(&Widget);
}
BENCHMARK(BM_Paint2000GraphicControls_QtLean)->Unit(benchmark::kMillisecond);

// A window painting text rows; the scroll moves the content one row (16 pixels) up.
constexpr int kRowHeight = 16;

class TRowsControl : public vcl::TCustomControl {
 public:
  explicit TRowsControl(vcl::TComponent* AOwner) : TCustomControl(AOwner) {}
  int First = 0;

 protected:
  void Paint() override {
    vcl::TCanvas* C = GetCanvas();
    const vcl::TRect Clip = C->GetClipRect();
    C->GetBrush()->SetColor(vcl::clWindow);
    C->FillRect(Clip);
    for (int Y = Clip.Top / kRowHeight; Y * kRowHeight < Clip.Bottom; ++Y)
      C->TextOut(4, Y * kRowHeight, "Row " + std::to_string(First + Y));
  }
};

class TRowsWidget : public QWidget {
 public:
  int First = 0;

 protected:
  void paintEvent(QPaintEvent* AEvent) override {
    QPainter P(this);
    const QRect Clip = AEvent->rect();
    P.fillRect(Clip, Qt::white);
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(11);
    Font.setStyleStrategy(QFont::NoAntialias);
    P.setFont(Font);
    const int Ascent = QFontMetrics(Font).ascent();
    for (int Y = Clip.top() / kRowHeight; Y * kRowHeight <= Clip.bottom(); ++Y)
      P.drawText(4, Y * kRowHeight + Ascent, QStringLiteral("Row %1").arg(First + Y));
  }
};

void BM_ScrollOneRow_Layer(benchmark::State& State) {
  vcl::TForm Form(nullptr);
  Form.SetBounds(0, 0, 1000, 800);
  auto* Rows = new TRowsControl(&Form);
  Rows->SetParent(&Form);
  Rows->SetBounds(0, 0, 1000, 800);
  Form.Show();
  vcl::Application()->ProcessMessages();
  const vcl::HWND Handle = Rows->GetHandle();
  for (auto _ : State) {
    ++Rows->First;
    vcl::ScrollWindowEx(Handle, 0, -kRowHeight, nullptr, nullptr, nullptr, nullptr, vcl::SW_INVALIDATE);
    vcl::UpdateWindow(Handle);
  }
  Form.Hide();
}
BENCHMARK(BM_ScrollOneRow_Layer)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneRow_Qt(benchmark::State& State) {
  QWidget Window;
  Window.resize(1000, 800);
  auto* Rows = new TRowsWidget;
  Rows->setParent(&Window);
  Rows->setAttribute(Qt::WA_OpaquePaintEvent);
  Rows->setGeometry(0, 0, 1000, 800);
  Window.show();
  QApplication::processEvents();
  for (auto _ : State) {
    ++Rows->First;
    Rows->scroll(0, -kRowHeight, Rows->rect());
    QCoreApplication::sendPostedEvents(&Window, QEvent::UpdateRequest);
  }
}
BENCHMARK(BM_ScrollOneRow_Qt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return loma_bench::VisualMain(argc, argv);
}
