// A control painted into a bitmap through the bitmap's handle (WM_PAINT with the handle in WParam, as
// a control is painted into an offscreen image): the bitmap's own canvas keeps a valid handle
// afterwards, through a new size, further drawing and its destruction (found by the index label fuzz
// target: the canvas kept the handle of a freed device context).
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"

using namespace vcl;

namespace {

class TRedBox : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    GetCanvas()->GetBrush()->SetColor(clRed);
    GetCanvas()->FillRect({0, 0, 4, 4});
  }
};

TEST(BitmapPaintTo, TheBitmapCanvasOutlivesAControlPaintedThroughItsHandle) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetSize(8, 8);
  TCanvas* C = Bitmap->GetCanvas();
  C->GetBrush()->SetColor(clWhite);
  C->FillRect({0, 0, 8, 8});
  TRedBox Box(nullptr);
  Box.SetBounds(0, 0, 4, 4);
  Box.Perform(WM_PAINT, reinterpret_cast<WPARAM>(C->GetHandle()), 0);
  EXPECT_EQ(C->GetPixel(1, 1), clRed);
  EXPECT_EQ(C->GetPixel(6, 6), clWhite);
  // A new size ends the bitmap's painter: its canvas lets the old handle go and makes a new one.
  Bitmap->SetSize(10, 10);
  C->GetBrush()->SetColor(clBlue);
  C->FillRect({8, 8, 10, 10});
  EXPECT_EQ(C->GetPixel(9, 9), clBlue);
  EXPECT_EQ(C->GetPixel(1, 1), clRed);
  Box.Perform(WM_PAINT, reinterpret_cast<WPARAM>(C->GetHandle()), 0);
  Bitmap.reset();  // under AddressSanitizer, a canvas with a stale handle reads freed memory here
}

}  // namespace
