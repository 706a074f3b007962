// The bitmap check box: its defaults, the toggling by mouse and space, the pushed state, the exact
// picture of its states and DrawCheck's centring.
#include <QTest>
#include <cstdio>

#include "ControlsTestSupport.h"
#include "lomacomp/controls/DaxCtrls.h"
#include "platform/vcl/Windows.h"

namespace {
#include "../../resources/bitmaps/IDB_CHECKBOLD.xpm"
#include "../../resources/bitmaps/IDB_CHECKNORMAL.xpm"
}  // namespace

using namespace vcl;
using namespace vcltest;
using namespace controlstest;
using loma::TCheck;

namespace {

// Drives the check box by mouse, keys, window messages and setters, and judges it by the pixels it
// draws as well as by its getters. The fixture puts boxes on a form; the form is shown before
// input is sent or a picture is grabbed, and Process runs after mouse and key events so that their
// effects can be read. Pictures are compared with the rows of the XPM, where 'k' marks ink. The
// two tests at the end call DrawCheck on a bitmap of their own and need no form.
class CheckTest : public FormTest {
 protected:
  TCheck* NewCheck(Integer ALeft, Integer ATop) {
    auto* Check = new TCheck(Form.get());
    Check->SetParent(Form.get());
    Check->SetLeft(ALeft);
    Check->SetTop(ATop);
    return Check;
  }
  // Every pixel of the 16 x 16 client: the mark's pixels in AMark, the rest in ABack.
  static void ExpectPicture(const QImage& AImage, const char* const* AXpm, QColor AMark, QColor ABack, int AOffsetX = 0,
                            int AOffsetY = 0) {
    const auto Rows = XpmRows(AXpm);
    // Mismatches are counted and reported once, so a wrong picture gives one failure with its size
    // instead of up to 256.
    int Wrong = 0;
    for (int Y = 0; Y < AImage.height(); ++Y)
      for (int X = 0; X < AImage.width(); ++X) {
        const int MX = X - AOffsetX, MY = Y - AOffsetY;
        // The range tests come first because they guard the index into Rows; a pixel outside the
        // 16 x 16 mark counts as background.
        const bool Ink = MY >= 0 && MY < 16 && MX >= 0 && MX < 16 && Rows[MY][MX] == 'k';
        if (PixelAt(AImage, X, Y) != (Ink ? AMark : ABack)) ++Wrong;
      }
    EXPECT_EQ(Wrong, 0);
  }
};

TEST_F(CheckTest, NewCheckIsASmallWhiteBorderlessUncheckedBox) {
  // No owner and no parent: the values read are those the constructor leaves.
  TCheck Check(nullptr);
  EXPECT_EQ(Check.GetWidth(), 16);
  EXPECT_EQ(Check.GetHeight(), 16);
  EXPECT_EQ(Check.GetColor(), clWindow);
  EXPECT_FALSE(Check.GetParentColor());
  EXPECT_EQ(Check.GetBorderStyle(), bsNone);
  EXPECT_FALSE(Check.GetChecked());
  EXPECT_FALSE(Check.GetBold());
  EXPECT_TRUE(Check.GetTabStop());
}

TEST_F(CheckTest, ClickAndSpaceToggleAndTheHeldButtonShowsTheButtonFace) {
  TCheck* Check = NewCheck(10, 10);
  int Clicks = 0;
  Check->SetOnClick([&](TObject* Sender) {
    EXPECT_EQ(Sender, Check);
    ++Clicks;
  });
  ShowForm();
  QWidget* W = WidgetOf(Check);
  QTest::mousePress(W, Qt::LeftButton, {}, QPoint(8, 8));
  Process();
  // BM_GETSTATE returns several flags, so the pushed bit is masked out.
  EXPECT_TRUE(Check->Perform(BM_GETSTATE, 0, 0) & BST_PUSHED);
  // Pushed and still unchecked: the whole client in the button face, the focus rectangle over it.
  QImage Image = Grab(Check);
  // Column 1 lies just inside the focus outline, which runs along column 0, so its dots cannot
  // disturb the colour read here.
  EXPECT_EQ(PixelAt(Image, 1, 8), Rgb(clBtnFace));
  EXPECT_EQ(PixelAt(Image, 8, 8), Rgb(clBtnFace));
  EXPECT_FALSE(Check->GetChecked());
  // Released inside the client, the press becomes a click: the state flips now, not at the press,
  // and OnClick fires once.
  QTest::mouseRelease(W, Qt::LeftButton, {}, QPoint(8, 8));
  Process();
  EXPECT_TRUE(Check->GetChecked());
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Check->Focused());
  // Released: the background is the window colour again.
  Image = Grab(Check);
  EXPECT_EQ(PixelAt(Image, 1, 8), Rgb(clWindow));
  // Space pushes on press and toggles on release.
  QTest::keyPress(W, Qt::Key_Space);
  Process();
  EXPECT_EQ(PixelAt(Grab(Check), 1, 8), Rgb(clBtnFace));
  EXPECT_TRUE(Check->GetChecked());
  QTest::keyRelease(W, Qt::Key_Space);
  Process();
  EXPECT_FALSE(Check->GetChecked());
  EXPECT_EQ(Clicks, 2);
  // A press that leaves the control before the release does not toggle.
  QTest::mousePress(W, Qt::LeftButton, {}, QPoint(8, 8));
  // (40, 40) is outside the 16 x 16 client, so the release there must leave both the state and the
  // click count alone.
  QTest::mouseMove(W, QPoint(40, 40));
  QTest::mouseRelease(W, Qt::LeftButton, {}, QPoint(40, 40));
  Process();
  EXPECT_FALSE(Check->GetChecked());
  EXPECT_EQ(Clicks, 2);
}

TEST_F(CheckTest, PicturesOfTheStatesArePixelExact) {
  TCheck* Plain = NewCheck(10, 10);
  TCheck* Checked = NewCheck(40, 10);
  Checked->SetChecked(true);
  TCheck* Disabled = NewCheck(70, 10);
  Disabled->SetChecked(true);
  Disabled->SetEnabled(false);
  TCheck* Bold = NewCheck(100, 10);
  Bold->SetChecked(true);
  Bold->SetBold(true);
  TCheck* Focused = NewCheck(130, 10);
  Focused->SetChecked(true);
  auto* Blue = NewCheck(160, 10);
  Blue->SetChecked(true);
  Blue->SetColor(clYellow);
  ShowForm();
  // Takes the focus to this box, so that the other five are compared without a dotted outline.
  Focused->SetFocus();
  Process();
  // Mark and background are given the same colour: an unchecked box must be plain window colour
  // all over.
  ExpectPicture(Grab(Plain), IDB_CHECKNORMAL_xpm, Rgb(clWindow), Rgb(clWindow));
  ExpectPicture(Grab(Checked), IDB_CHECKNORMAL_xpm, Rgb(clWindowText), Rgb(clWindow));
  ExpectPicture(Grab(Disabled), IDB_CHECKNORMAL_xpm, Rgb(clGrayText), Rgb(clWindow));
  ExpectPicture(Grab(Bold), IDB_CHECKBOLD_xpm, Rgb(clWindowText), Rgb(clWindow));
  ExpectPicture(Grab(Blue), IDB_CHECKNORMAL_xpm, Rgb(clWindowText), Rgb(clYellow));
  // Focused: the mark and the dotted outline, every other pixel of the border inverted.
  const QImage Image = Grab(Focused);
  const auto Rows = XpmRows(IDB_CHECKNORMAL_xpm);
  int Dots = 0, Wrong = 0;
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      const bool Border = X == 0 || Y == 0 || X == 15 || Y == 15;
      const QColor P = PixelAt(Image, X, Y);
      if (Border) {
        // A comparison adds 0 or 1. The border has 2 * 16 + 2 * 14 = 60 pixels, so alternating
        // colours give 30 black ones; which of them are black is left open.
        Dots += P == Rgb(clBlack);
        Wrong += P != Rgb(clBlack) && P != Rgb(clWhite);
      } else {
        Wrong += P != (Rows[Y][X] == 'k' ? Rgb(clWindowText) : Rgb(clWindow));
      }
    }
  EXPECT_EQ(Wrong, 0);
  EXPECT_EQ(Dots, 30);  // half of the 60 border pixels
}

TEST_F(CheckTest, BoldRepaintsOnlyOnChangeAndBorderStyleRecreatesOnlyOnChange) {
  TCheck* Check = NewCheck(10, 10);
  ShowForm();
  TRecorder Recorder;
  // Attached after the form is shown, so the paint messages of the first display are not in the
  // record.
  Recorder.Attach(Check);
  // False is already the value, so no paint message may follow.
  Check->SetBold(false);
  Process();
  EXPECT_TRUE(Recorder.Only({WM_PAINT}).empty());
  Check->SetBold(true);
  Process();
  EXPECT_FALSE(Recorder.Only({WM_PAINT}).empty());
  const HWND Handle = Check->GetHandle();
  // bsNone is the default, so the window must survive; a new handle would mean it was made again.
  Check->SetBorderStyle(bsNone);
  EXPECT_EQ(Check->GetHandle(), Handle);
  EXPECT_EQ(Check->GetClientWidth(), 16);
  Check->SetBorderStyle(bsSingle);
  const HWND Single = Check->GetHandle();
  EXPECT_NE(Single, Handle);
  // The client edge takes 2 pixels on both sides: 16 - 2 * 2 = 12. The flat border below takes 1:
  // 16 - 2 * 1 = 14.
  EXPECT_EQ(Check->GetClientWidth(), 12);  // the client edge of a three-dimensional control
  Check->SetCtl3D(false);
  EXPECT_NE(Check->GetHandle(), Single);
  EXPECT_EQ(Check->GetClientWidth(), 14);  // the flat border
}

TEST_F(CheckTest, ButtonMessagesSetTheStateAndPaintAtOnce) {
  TCheck* Check = NewCheck(10, 10);
  ShowForm();
  TRecorder Recorder;
  Recorder.Attach(Check);
  EXPECT_EQ(SendMessage(Check->GetHandle(), BM_SETCHECK, BST_CHECKED, 0), 0);
  EXPECT_TRUE(Check->GetChecked());
  // Process is not called between the message and this count, so the paint must have happened
  // inside SendMessage. The record keeps growing, hence 1 here and 2 after the next message.
  EXPECT_EQ(Recorder.Only({WM_PAINT}).size(), 1u);
  SendMessage(Check->GetHandle(), BM_SETSTATE, 1, 0);
  EXPECT_EQ(Recorder.Only({WM_PAINT}).size(), 2u);
  EXPECT_EQ(PixelAt(Grab(Check), 1, 1), Rgb(clBtnFace));
  SendMessage(Check->GetHandle(), BM_SETSTATE, 0, 0);
  EXPECT_EQ(PixelAt(Grab(Check), 1, 1), Rgb(clWindow));
}

TEST(DrawCheckTest, CentresTheMarkAlsoInSmallerRectangles) {
  // (width, height) of the rectangle at (20, 20) and where the mark's corner lands.
  struct TCase {
    // The corner is 20 + (size - 16) / 2 with the division truncated towards zero. For 24 x 20
    // that is 20 + 4 and 20 + 2. For 9 x 7 it is -7 / 2 = -3 and -9 / 2 = -4, so (17, 16);
    // rounding down would give (16, 15).
    int W, H, MarkX, MarkY;
  } Cases[] = {{16, 16, 20, 20}, {24, 20, 24, 22}, {10, 10, 17, 17}, {9, 7, 17, 16}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.W << "x" << C.H);
    TBitmap Bitmap;
    Bitmap.SetSize(60, 60);
    TCanvas* Canvas = Bitmap.GetCanvas();
    Canvas->GetBrush()->SetColor(clWhite);
    Canvas->FillRect({0, 0, 60, 60});
    loma::DrawCheck(Canvas, {20, 20, 20 + C.W, 20 + C.H}, clRed, false, false, true, false);
    const auto Rows = XpmRows(IDB_CHECKNORMAL_xpm);
    int Wrong = 0;
    // The whole bitmap is compared, not just the rectangle: in the 10 x 10 case the mark covers 17
    // to 32 while the rectangle ends at 29, so the mark must not be clipped to it.
    for (int Y = 0; Y < 60; ++Y)
      for (int X = 0; X < 60; ++X) {
        const int MX = X - C.MarkX, MY = Y - C.MarkY;
        const bool Ink = MY >= 0 && MY < 16 && MX >= 0 && MX < 16 && Rows[MY][MX] == 'k';
        Wrong += Canvas->GetPixel(X, Y) != (Ink ? clRed : clWhite);
      }
    EXPECT_EQ(Wrong, 0);
  }
}

TEST(DrawCheckTest, PushedFillsTheRectangleOnlyAndUncheckedDrawsNoMark) {
  TBitmap Bitmap;
  Bitmap.SetSize(30, 30);
  TCanvas* Canvas = Bitmap.GetCanvas();
  Canvas->GetBrush()->SetColor(clWhite);
  Canvas->FillRect({0, 0, 30, 30});
  loma::DrawCheck(Canvas, {5, 5, 25, 25}, clBlack, true, true, false, false);
  // GetPixel gives a plain RGB value, so the system colour is resolved before comparing; clWhite
  // is plain already.
  EXPECT_EQ(Canvas->GetPixel(5, 5), ColorToRGB(clBtnFace));
  EXPECT_EQ(Canvas->GetPixel(24, 24), ColorToRGB(clBtnFace));
  EXPECT_EQ(Canvas->GetPixel(12, 15), ColorToRGB(clBtnFace));
  // Right and bottom are exclusive: 24 is the last filled column and row, 25 must still be white.
  EXPECT_EQ(Canvas->GetPixel(25, 25), clWhite);
  EXPECT_EQ(Canvas->GetPixel(4, 4), clWhite);
}

}  // namespace
