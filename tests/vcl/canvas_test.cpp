// The canvas paints exact pixels: fills, frames, focus rectangles by inversion, clipping, origin.
#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/CodePage.h"
#include "platform/vcl/Graphics.h"

using namespace vcl;

namespace {

// Gives each test a white 20 by 20 bitmap and its canvas. The bitmap owns the canvas, so C is
// valid as long as Bitmap lives.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Bitmap->SetSize(20, 20);
    C = Bitmap->GetCanvas();
    C->GetBrush()->SetColor(clWhite);
    C->FillRect({0, 0, 20, 20});
  }
  // The pixels of the bitmap that are not white, as (x, y) pairs.
  std::vector<TPoint> Inked() {
    std::vector<TPoint> Result;
    // Scans row by row with GetPixel, so it reads logical coordinates: the result means bitmap
    // pixels while the window origin is at (0, 0).
    for (Integer Y = 0; Y < 20; ++Y)
      for (Integer X = 0; X < 20; ++X)
        if (C->GetPixel(X, Y) != clWhite) Result.push_back({X, Y});
    return Result;
  }
  std::unique_ptr<TBitmap> Bitmap = std::make_unique<TBitmap>();
  TCanvas* C = nullptr;
};

}  // namespace

TEST_F(CanvasTest, FillAndFrameCoverExactlyTheirRectangles) {
  C->GetBrush()->SetColor(clRed);
  // Right and bottom are exclusive: columns 2 to 5 and rows 3 to 4 give 4 * 2 = 8 pixels.
  C->FillRect({2, 3, 6, 5});
  EXPECT_EQ(Inked().size(), 8u);
  EXPECT_EQ(C->GetPixel(2, 3), clRed);
  EXPECT_EQ(C->GetPixel(5, 4), clRed);
  EXPECT_EQ(C->GetPixel(6, 4), clWhite) << "the right edge is excluded";
  EXPECT_EQ(C->GetPixel(5, 5), clWhite) << "the bottom edge is excluded";
  // Wiped back to white so that the next count holds the frame's pixels alone.
  C->GetBrush()->SetColor(clWhite);
  C->FillRect({0, 0, 20, 20});
  C->GetBrush()->SetColor(clBlue);
  C->FrameRect({10, 10, 15, 14});
  EXPECT_EQ(Inked().size(), 14u);  // 2 * 5 + 2 * 2
  EXPECT_EQ(C->GetPixel(14, 13), clBlue);
  EXPECT_EQ(C->GetPixel(11, 11), clWhite);
  // A system colour resolves through the palette.
  C->GetBrush()->SetColor(clBtnFace);
  C->FillRect({0, 0, 1, 1});
  EXPECT_EQ(C->GetPixel(0, 0), RGB(192, 192, 192));
}

TEST_F(CanvasTest, RectangleAndLinesUseThePen) {
  C->GetPen()->SetColor(clBlack);
  C->GetBrush()->SetColor(clYellow);
  // The outline follows the same exclusive rule: its last column is 5 and its last row 4, so (6,
  // 5) stays white.
  C->Rectangle(1, 1, 6, 5);
  EXPECT_EQ(C->GetPixel(1, 1), clBlack);
  EXPECT_EQ(C->GetPixel(5, 4), clBlack);
  EXPECT_EQ(C->GetPixel(6, 5), clWhite);
  EXPECT_EQ(C->GetPixel(3, 2), clYellow);
  C->MoveTo(10, 10);
  C->LineTo(15, 10);
  EXPECT_EQ(C->GetPixel(10, 10), clBlack);
  EXPECT_EQ(C->GetPixel(14, 10), clBlack);
  EXPECT_EQ(C->GetPixel(15, 10), clWhite) << "the end point is not drawn";
  EXPECT_EQ(C->GetPenPos(), (TPoint{15, 10}));
}

TEST_F(CanvasTest, FocusRectangleInvertsEveryOtherPixelAndDrawnTwiceIsGone) {
  C->GetBrush()->SetColor(clNavy);
  C->FillRect({0, 0, 10, 10});
  C->DrawFocusRect({2, 2, 9, 7});
  // Outline pixels with an even x + y are inverted: navy becomes its complement.
  EXPECT_EQ(C->GetPixel(2, 2), RGB(255, 255, 127));
  // The sum 3 + 2 is odd, so this outline pixel is skipped; (8, 6) below has the even sum 14 and
  // is the last corner inside the exclusive bounds.
  EXPECT_EQ(C->GetPixel(3, 2), clNavy);
  EXPECT_EQ(C->GetPixel(8, 6), RGB(255, 255, 127));
  EXPECT_EQ(C->GetPixel(5, 4), clNavy) << "inside untouched";
  C->DrawFocusRect({2, 2, 9, 7});
  for (Integer Y = 0; Y < 10; ++Y)
    for (Integer X = 0; X < 10; ++X) ASSERT_EQ(C->GetPixel(X, Y), clNavy) << X << "," << Y;
  // The navy square has 10 * 10 pixels, all of them inked, so neither drawing touched the white
  // around it.
  EXPECT_EQ(Inked().size(), 100u);
}

TEST_F(CanvasTest, TextIsClippedToTheClipRectangle) {
  C->GetFont()->SetColor(clBlack);
  C->GetBrush()->SetStyle(bsClear);
  C->SetClipRect({0, 0, 6, 20});
  C->TextOut(0, 2, "WWWW");
  const auto Ink = Inked();
  // Guards the loop below, which would pass without checking anything if no text had been drawn.
  ASSERT_FALSE(Ink.empty());
  for (const TPoint& P : Ink) EXPECT_LT(P.X, 6);
  EXPECT_EQ(C->GetClipRect(), (TRect{0, 0, 6, 20}));
  C->ResetClip();
  EXPECT_EQ(C->GetClipRect(), (TRect{0, 0, 20, 20}));
  // DrawText clips to its rectangle; measuring draws nothing.
  C->GetBrush()->SetStyle(bsSolid);
  // The brush has to be solid again for this fill to erase the first text; it then goes back to
  // clear for the next one.
  C->GetBrush()->SetColor(clWhite);
  C->FillRect({0, 0, 20, 20});
  C->GetBrush()->SetStyle(bsClear);
  TRect R{12, 0, 16, 20};
  C->DrawText("WWW", R, DT_SINGLELINE);
  for (const TPoint& P : Inked()) EXPECT_TRUE(P.X >= 12 && P.X < 16) << P.X;
  // With DT_CALCRECT the call writes the text's size into the rectangle instead of drawing, so an
  // empty one at the origin comes back with the width in Right and the height in Bottom.
  TRect Calc{0, 0, 0, 0};
  const size_t Before = Inked().size();
  C->DrawText("Ab", Calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(Inked().size(), Before);
  EXPECT_EQ(Calc.Right, C->TextWidth("Ab"));
  EXPECT_EQ(Calc.Bottom, C->TextHeight("Ab"));
}

TEST_F(CanvasTest, WindowOriginAndSavedStateMoveAndComeBack) {
  const int Saved = C->SaveState();
  // Logical (5, 5) now lands on bitmap pixel (0, 0). The clip from 5 to 8 therefore covers bitmap
  // pixels 0 to 2 both ways, and the large fill colours just that 3 by 3 square.
  C->SetWindowOrg({5, 5});
  C->IntersectClipRect({5, 5, 8, 8});
  C->GetBrush()->SetColor(clRed);
  C->FillRect({0, 0, 20, 20});
  EXPECT_EQ(C->GetPixel(5, 5), clRed) << "pixels are read in logical coordinates too";
  EXPECT_EQ(C->GetPixel(8, 8), clWhite) << "clipped";
  // Restoring brings back origin and clip but leaves the pixels, which are now read at their
  // bitmap places: (2, 2) is red and (3, 3) is white.
  C->RestoreState(Saved);
  EXPECT_EQ(C->GetWindowOrg(), (TPoint{0, 0}));
  EXPECT_EQ(C->GetPixel(0, 0), clRed);
  EXPECT_EQ(C->GetPixel(2, 2), clRed);
  EXPECT_EQ(C->GetPixel(3, 3), clWhite);
  EXPECT_EQ(C->GetClipRect(), (TRect{0, 0, 20, 20}));
}

TEST_F(CanvasTest, BitmapsDrawWithTransparencyAndStretch) {
  TBitmap Glyph;
  Glyph.SetSize(2, 2);
  Glyph.GetCanvas()->SetPixel(0, 0, clRed);
  Glyph.GetCanvas()->SetPixel(1, 0, clGreen);
  Glyph.GetCanvas()->SetPixel(0, 1, clFuchsia);  // bottom-left: the transparent colour
  Glyph.GetCanvas()->SetPixel(1, 1, clFuchsia);
  Glyph.SetTransparent(true);
  EXPECT_EQ(Glyph.GetTransparentColor(), clFuchsia);
  // Glyph pixel (0, 1) falls on (3, 4) and has the transparent colour, so the white ground shows
  // there.
  C->Draw(3, 3, &Glyph);
  EXPECT_EQ(C->GetPixel(3, 3), clRed);
  EXPECT_EQ(C->GetPixel(4, 3), clGreen);
  EXPECT_EQ(C->GetPixel(3, 4), clWhite);
  Glyph.SetTransparent(false);
  // Each glyph pixel becomes a 2 by 2 block: (11, 11) comes from (0, 0), (12, 11) from (1, 0) and
  // (13, 13) from (1, 1). With transparency off, fuchsia is painted like any other colour.
  C->StretchDraw({10, 10, 14, 14}, &Glyph);
  EXPECT_EQ(C->GetPixel(11, 11), clRed);
  EXPECT_EQ(C->GetPixel(12, 11), clGreen);
  EXPECT_EQ(C->GetPixel(13, 13), clFuchsia);
  // Assign copies; change notification tells the owner.
  int Changes = 0;
  TBitmap Copy;
  Copy.SetOnChange([&](TObject*) { ++Changes; });
  Copy.Assign(&Glyph);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Copy.GetCanvas()->GetPixel(1, 0), clGreen);
}

TEST(FontTest, SizeHeightAndChangeNotification) {
  TFont Font;
  EXPECT_EQ(Font.GetName(), "DejaVu Sans");
  EXPECT_EQ(Font.GetSize(), 8);
  // Negative heights measure the characters without internal leading. At 96 dots per inch, 8
  // points are 8 * 96 / 72 = 10.67, rounded to 11, and 10 points are 13.33, rounded to 13.
  EXPECT_EQ(Font.GetHeight(), -11);
  int Changes = 0;
  Font.SetOnChange([&](TObject*) { ++Changes; });
  Font.SetSize(10);
  EXPECT_EQ(Font.GetHeight(), -13);
  EXPECT_EQ(Font.GetSize(), 10);
  // Setting the size it already has must not notify, so the count stays at 1.
  Font.SetSize(10);
  EXPECT_EQ(Changes, 1);
  TFont Other;
  Other.SetStyle({fsBold, fsItalic});
  // The size and the style both differ here, yet the whole assignment counts as one change.
  Font.Assign(&Other);
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(Font.Equals(Other));
  // The pinned font measures the same everywhere.
  TBitmap B;
  B.SetSize(1, 1);
  EXPECT_EQ(B.GetCanvas()->TextHeight("Ag"), 13);
}
