// A form with every edit in its main states, rendered to edits-form.png (and a three times enlarged
// copy) in the test program's build folder, with the pixels the drawing rules fix checked.
#include <gtest/gtest.h>

#include <QImage>

#include "edits_support.h"

namespace {

using namespace editstest;

// Gives plain RGB values, so a system colour has to go through ColorToRGB before it is compared
// with the result. X and Y must lie inside the image.
vcl::TColor PixelAt(const QImage& AImage, int X, int Y) {
  const QColor C(AImage.pixel(X, Y));
  return vcl::RGB(C.red(), C.green(), C.blue());
}

// SetUp builds the whole form and takes its picture once; the tests then compare pixels of Image
// with positions asked from the live controls. Nothing may be moved or changed after the picture
// is taken, or the two no longer agree.
class EditsPicture : public EditsForm {
 protected:
  void SetUp() override {
    EditsForm::SetUp();
    Form->SetBounds(0, 0, 340, 250);
    Form->SetCaption("Edits");
    auto Label = [&](int Y, const char* Text) {
      // Owned by the form, so the lambda need not hand the label back.
      auto* L = new vcl::TLabel(Form.get());
      L->SetParent(Form.get());
      L->SetBounds(10, Y + 4, 90, 13);
      L->SetCaption(Text);
    };
    Label(10, "focused");
    Focused = Add<loma::TTextEdit>(100, 10, 110);
    Focused->SetText("typing here");
    Label(40, "left / right");
    Left = Add<loma::TTextEdit>(100, 40, 110);
    Left->SetText("Left text");
    Right = Add<loma::TTextEdit>(220, 40, 110);
    Right->SetText("Right text");
    Right->SetInactiveAlign(loma::iaRight);
    Label(70, "integer");
    Int = Add<loma::TIntEdit>(100, 70, 110);
    Int->SetValue(12345);
    IntOff = Add<loma::TIntEdit>(220, 70, 110);
    IntOff->SetValue(-42);
    IntOff->SetEnabled(false);
    Label(100, "float");
    Float = Add<loma::TFloatEdit>(100, 100, 110);
    Float->SetValue(3.14159L);
    FloatOff = Add<loma::TFloatEdit>(220, 100, 110);
    FloatOff->SetValue(-0.5L);
    FloatOff->SetEnabled(false);
    Label(130, "button");
    Button = Add<loma::TTextEdit>(100, 130, 110);
    Button->SetText("C:\\data");
    Button->SetEditButton(true);
    ButtonOff = Add<loma::TTextEdit>(220, 130, 110);
    ButtonOff->SetText("disabled");
    ButtonOff->SetEditButton(true);
    ButtonOff->SetEnabled(false);
    Label(160, "flat / none");
    Flat = Add<loma::TTextEdit>(100, 160, 110);
    Flat->SetCtl3D(false);
    Flat->SetText("flat");
    Flat->SetEditButton(true);
    NoBorder = Add<loma::TFloatEdit>(220, 160, 110);
    NoBorder->SetBorderStyle(vcl::bsNone);
    NoBorder->SetEditButton(true);
    NoBorder->SetValue(1e300L);
    Label(190, "password");
    Password = Add<loma::TTextEdit>(100, 190, 110);
    Password->SetPasswordChar('*');
    Password->SetText("secret");
    ShowForm();
    // Must come before the picture is taken: the edit with the focus is drawn differently, and all
    // the others are compared with the unfocused drawing.
    Focus(Focused);
    // The picture covers the form with its children, so the Left and Top of a control are also its
    // pixel position.
    Image = vcltest::WidgetOf(Form.get())->grab().toImage();
  }
  // The text the edit paints while unfocused, drawn by a canvas at the place the rules give, compared
  // pixel by pixel with the edit's client area in the picture.
  void ExpectUnfocusedText(loma::TCustomTextEdit* AEdit, const vcl::AnsiString& AText) {
    const int E = AEdit->BorderInset();
    // Gives 1 for a sunken border, 2 for a flat one and 0 for none. Together with the border width
    // E the text starts 3 pixels from the outer edge in both bordered styles (2 + 1 and 1 + 2).
    const int Inset = AEdit->GetBorderStyle() == vcl::bsSingle ? 2 - (AEdit->GetCtl3D() ? 1 : 0) : 0;
    const int W = AEdit->GetClientWidth(), H = AEdit->GetClientHeight();
    vcl::TBitmap Expected;
    Expected.SetSize(W, H);
    vcl::TCanvas* C = Expected.GetCanvas();
    C->GetBrush()->SetColor(AEdit->GetColor());
    C->FillRect({0, 0, W, H});
    C->SetFont(AEdit->GetFont());
    // Set after the font has been copied to the canvas, as the copy would overwrite the colour.
    if (!AEdit->GetEnabled()) C->GetFont()->SetColor(vcl::clGrayText);
    C->SetBkMode(vcl::TRANSPARENT);
    // Right alignment measures the text in the canvas font, so the font must be set by now. An
    // edit 110 wide with a sunken border has 106 client pixels, and its text ends at 106 - 1 =
    // 105.
    const int X = AEdit->GetInactiveAlign() == loma::iaRight ? W - Inset - C->TextWidth(AText) : Inset;
    C->TextOut(X, Inset, AText);
    // Differences are counted and reported once, instead of one failure for each pixel.
    int Differences = 0;
    for (int Y = 0; Y < H; ++Y)
      for (int XX = 0; XX < W; ++XX)
        if (vcl::ColorToRGB(C->GetPixel(XX, Y)) != PixelAt(Image, AEdit->GetLeft() + E + XX, AEdit->GetTop() + E + Y))
          ++Differences;
    EXPECT_EQ(Differences, 0) << AEdit->GetText();
  }
  // The three 2 x 2 squares of the ellipsis in the speed button of AEdit's button, in AColor.
  void ExpectEllipsis(loma::TCustomTextEdit* AEdit, vcl::TColor AColor) {
    const loma::TEditButton* B = AEdit->GetEditButtonControl();
    vcl::TRect R = B->GetButtonRect();
    // The frame may contain pixels of the wanted colour, which the search below would take for the
    // first dot.
    R = {R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};  // inside the speed button's own frame
    int X0 = -1, Y0 = -1;
    // Goes row by row, so the first hit is the top left pixel of the first square. The break
    // leaves only the inner loop; the test of X0 ends the outer one.
    for (int Y = R.Top; Y < R.Bottom && X0 < 0; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (PixelAt(Image, B->GetLeft() + X, B->GetTop() + Y) == AColor) {
          X0 = X;
          Y0 = Y;
          break;
        }
    // A fatal failure in this helper ends the helper only, and the calling test goes on with its
    // next check.
    ASSERT_GE(X0, 0) << "no ellipsis";
    for (int Dy = -1; Dy <= 2; ++Dy)
      for (int Dx = -1; Dx <= 8; ++Dx) {
        // Counted from the first hit, columns 0-1, 3-4 and 6-7 are dots, and 2, 5 and 8 give
        // remainder 2. Dx >= 0 is tested as well, because -1 % 3 is -1 in C++ and would pass as a
        // dot. The extra pixel on each side shows that the squares are no larger than 2 x 2.
        const bool Dot = Dy >= 0 && Dy <= 1 && Dx >= 0 && Dx % 3 != 2;
        EXPECT_EQ(PixelAt(Image, B->GetLeft() + X0 + Dx, B->GetTop() + Y0 + Dy) == AColor, Dot) << Dx << "," << Dy;
      }
  }
  // Set in SetUp, which runs before each test body, and not valid before that.
  loma::TTextEdit *Focused, *Left, *Right, *Button, *ButtonOff, *Flat, *Password;
  loma::TIntEdit *Int, *IntOff;
  loma::TFloatEdit *Float, *FloatOff, *NoBorder;
  QImage Image;
};

TEST_F(EditsPicture, RendersEveryStateAsTheRulesDrawIt) {
  // Equal to the width given to the form, so one form pixel is one image pixel; on a scaled
  // display the positions below would miss.
  ASSERT_EQ(Image.width(), 340);
  EXPECT_TRUE(Image.save(QStringLiteral(LOMA_LOMACOMP_OUTPUT_DIR "/edits-form.png")));
  // The fast transformation repeats pixels without smoothing, so the enlarged copies keep the
  // exact colours.
  EXPECT_TRUE(Image.scaled(Image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .save(QStringLiteral(LOMA_LOMACOMP_OUTPUT_DIR "/edits-form-x3.png")));
  // The buttons, eight times enlarged.
  EXPECT_TRUE(Image.copy(180, 125, 160, 60)
                  .scaled(1280, 480, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .save(QStringLiteral(LOMA_LOMACOMP_OUTPUT_DIR "/edits-buttons-x8.png")));
  // If the focus had gone elsewhere, one of the edits below would not show its unfocused drawing,
  // and the comparisons would mean nothing.
  ASSERT_TRUE(Focused->Focused());
  ExpectUnfocusedText(Left, "Left text");
  ExpectUnfocusedText(Right, "Right text");
  ExpectUnfocusedText(Int, "12345");
  ExpectUnfocusedText(IntOff, "-42");
  // 3.14159 rounded to the three default decimals.
  ExpectUnfocusedText(Float, "3.142");
  ExpectUnfocusedText(FloatOff, "-0.500");
  ExpectUnfocusedText(ButtonOff, "disabled");
  ExpectUnfocusedText(Flat, "flat");
  // The expected text is taken from the edit itself: this checks the drawing without a border, not
  // how 1e300 is written.
  ExpectUnfocusedText(NoBorder, NoBorder->GetText());
  // One mark for each of the six letters of "secret".
  ExpectUnfocusedText(Password, "******");
  ExpectEllipsis(Button, vcl::RGB(0, 0, 0));
  ExpectEllipsis(ButtonOff, vcl::RGB(128, 128, 128));
  ExpectEllipsis(Flat, vcl::RGB(0, 0, 0));
  ExpectEllipsis(NoBorder, vcl::RGB(0, 0, 0));
}

TEST_F(EditsPicture, TheButtonsFrameContinuesTheEditsBorder) {
  // Sunken: the edge's top and bottom rows and its right columns; its left side is clipped away.
  const loma::TEditButton* B = Button->GetEditButtonControl();
  const int X = B->GetLeft(), Y = B->GetTop(), W = B->GetWidth(), H = B->GetHeight();
  // 21 - 2, as for any sunken edit 21 high; the loops below rely on the two border columns at the
  // right.
  ASSERT_EQ(W, 19);
  // The last two columns are left out, since the right side of the edge meets the top rows there.
  for (int I = 0; I < W - 2; ++I) {
    EXPECT_EQ(PixelAt(Image, X + I, Y), vcl::RGB(128, 128, 128)) << I;
    EXPECT_EQ(PixelAt(Image, X + I, Y + 1), vcl::RGB(0, 0, 0)) << I;
  }
  // Starts and ends two rows in, clear of the top and bottom rows. The outermost column is white
  // and the one inside it light grey.
  for (int I = 2; I < H - 2; ++I) {
    EXPECT_EQ(PixelAt(Image, X + W - 1, Y + I), vcl::RGB(255, 255, 255)) << I;
    EXPECT_EQ(PixelAt(Image, X + W - 2, Y + I), vcl::RGB(223, 223, 223)) << I;
  }
  for (int I = 0; I < W - 2; ++I) {
    EXPECT_EQ(PixelAt(Image, X + I, Y + H - 1), vcl::RGB(255, 255, 255)) << I;
    EXPECT_EQ(PixelAt(Image, X + I, Y + H - 2), vcl::RGB(223, 223, 223)) << I;
  }
  // Flat: one black line at top, right and bottom around the speed button.
  const loma::TEditButton* F = Flat->GetEditButtonControl();
  const int FX = F->GetLeft(), FY = F->GetTop(), FW = F->GetWidth(), FH = F->GetHeight();
  // All sides have the same colour here, so the corners can be included. The left side has no line
  // of its own and is not checked.
  for (int I = 0; I < FW; ++I) {
    EXPECT_EQ(PixelAt(Image, FX + I, FY), vcl::RGB(0, 0, 0)) << I;
    EXPECT_EQ(PixelAt(Image, FX + I, FY + FH - 1), vcl::RGB(0, 0, 0)) << I;
  }
  for (int I = 0; I < FH; ++I) EXPECT_EQ(PixelAt(Image, FX + FW - 1, FY + I), vcl::RGB(0, 0, 0)) << I;
  // Without a border the speed button fills the button: its face reaches the button's corner.
  const loma::TEditButton* N = NoBorder->GetEditButtonControl();
  // Checked on the rectangles alone; no pixel of the picture is read for this case.
  EXPECT_EQ(N->GetSpeedButton()->GetBoundsRect(), (vcl::TRect{0, 0, N->GetWidth(), N->GetHeight()}));
}

}  // namespace
