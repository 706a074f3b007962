// The group boxes (disabled state passed on, engraved caption, exact frame) and the push radio
// button (push-like style, the bitmap style and image following the bitmap, radio behaviour).
#include <QTest>

#include "ControlsTestSupport.h"
#include "lomacomp/controls/DaxPshRad.h"
#include "lomacomp/display/LomaGB.h"
#include "platform/vcl/Windows.h"

using namespace vcl;
using namespace vcltest;
using namespace controlstest;
using loma::TLomaGroupBox;
using loma::TLomaRadioGroup;
using loma::TPushRadioButton;

namespace {

using GroupBoxTest = FormTest;

// The text height of the default font: the frame's top line lies at H div 2 - 1.
constexpr int kTextHeight = 13;

TEST_F(GroupBoxTest, DisablingTheBoxDisablesItsControlsAndEnablingEnablesAll) {
  auto* Box = new TLomaGroupBox(Form.get());
  Box->SetParent(Form.get());
  auto* A = new TPushRadioButton(Form.get());
  A->SetParent(Box);
  auto* B = new loma::TLomaGroupBox(Form.get());
  B->SetParent(Box);
  auto* Inner = new TPushRadioButton(Form.get());
  Inner->SetParent(B);
  B->SetEnabled(false);  // disabled on its own before
  EXPECT_FALSE(Inner->GetEnabled());
  Box->SetEnabled(false);
  EXPECT_FALSE(A->GetEnabled());
  EXPECT_FALSE(B->GetEnabled());
  Box->SetEnabled(true);
  EXPECT_TRUE(A->GetEnabled());
  EXPECT_TRUE(B->GetEnabled());
  EXPECT_TRUE(Inner->GetEnabled());  // through B, which passes its own state on
}

// The caption area of a box painted with caption "Caption" at (8, 0): which pixels have which colour.
struct TCaptionInk {
  int Shadow = 0, Highlight = 0, Text = 0, Unpaired = 0;
};
// Columns 9 up to AEnd (excluded), rows 0 to the text height.
TCaptionInk CaptionInk(const QImage& AImage, int AEnd) {
  TCaptionInk Ink;
  for (int Y = 0; Y <= kTextHeight; ++Y)
    for (int X = 9; X < AEnd; ++X) {
      const QColor P = PixelAt(AImage, X, Y);
      if (P == Rgb(clBtnHighlight)) {
        ++Ink.Highlight;
        // Engraved: every highlight pixel is the shadow text's pixel moved by (1, 1).
        if (PixelAt(AImage, X - 1, Y - 1) != Rgb(clBtnShadow)) ++Ink.Unpaired;
      } else if (P == Rgb(clBtnShadow)) {
        ++Ink.Shadow;
      } else if (P == Rgb(clWindowText)) {
        ++Ink.Text;
      }
    }
  return Ink;
}

TEST_F(GroupBoxTest, FrameAndCaptionArePaintedExactly) {
  Form->SetBounds(0, 0, 400, 200);
  auto NewBox = [&](Integer ALeft, const char* ACaption, bool AEnabled, bool ACtl3D) {
    auto* Box = new TLomaGroupBox(Form.get());
    Box->SetParent(Form.get());
    Box->SetBounds(ALeft, 10, 90, 60);
    Box->SetCaption(ACaption);
    Box->SetEnabled(AEnabled);
    Box->SetCtl3D(ACtl3D);
    return Box;
  };
  TLomaGroupBox* Enabled = NewBox(5, "Caption", true, true);
  TLomaGroupBox* Engraved = NewBox(100, "Caption", false, true);
  TLomaGroupBox* Flat = NewBox(200, "Caption", false, false);
  TLomaGroupBox* Empty = NewBox(300, "", true, true);
  ShowForm();
  const int Top = kTextHeight / 2 - 1;
  for (TLomaGroupBox* Box : {Enabled, Engraved, Empty}) {
    SCOPED_TRACE(Box->GetLeft());
    const QImage Image = Grab(Box);
    // The etched line: shadow outside, highlight one pixel in, on all four sides.
    EXPECT_EQ(PixelAt(Image, 70, Top), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(Image, 70, Top + 1), Rgb(clBtnHighlight));
    EXPECT_EQ(PixelAt(Image, 0, 30), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(Image, 1, 30), Rgb(clBtnHighlight));
    EXPECT_EQ(PixelAt(Image, 88, 30), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(Image, 89, 30), Rgb(clBtnHighlight));
    EXPECT_EQ(PixelAt(Image, 40, 58), Rgb(clBtnShadow));
    EXPECT_EQ(PixelAt(Image, 40, 59), Rgb(clBtnHighlight));
    EXPECT_EQ(PixelAt(Image, 40, 30), Rgb(clBtnFace));
    // Left of the caption the frame line runs on.
    EXPECT_EQ(PixelAt(Image, 7, Top), Rgb(clBtnShadow));
  }
  TCanvas Measure;
  TRect Text{8, 0, 0, kTextHeight};
  Measure.DrawText("Caption", Text, DT_CALCRECT | DT_SINGLELINE);
  // Enabled: the caption in the font colour on the box colour, which covers the frame line.
  TCaptionInk Ink = CaptionInk(Grab(Enabled), Text.Right);
  EXPECT_GT(Ink.Text, 30);
  EXPECT_EQ(Ink.Highlight, 0);
  // Disabled and three-dimensional: shadow text over highlight text one pixel below-right.
  Ink = CaptionInk(Grab(Engraved), Text.Right + 1);
  EXPECT_EQ(Ink.Text, 0);
  EXPECT_GT(Ink.Highlight, 20);
  EXPECT_GT(Ink.Shadow, 30);
  EXPECT_EQ(Ink.Unpaired, 0);
  // The first drawing (moved by (1, 1)) hides the frame line behind the caption; column 8 is left.
  const QImage EngravedImage = Grab(Engraved);
  EXPECT_EQ(PixelAt(EngravedImage, 8, Top), Rgb(clBtnShadow));
  EXPECT_EQ(PixelAt(EngravedImage, 8, Top + 1), Rgb(clBtnHighlight));
  // Disabled and flat: the black frame and the caption in the shadow colour only.
  const QImage FlatImage = Grab(Flat);
  EXPECT_EQ(PixelAt(FlatImage, 70, Top), Rgb(clWindowFrame));
  EXPECT_EQ(PixelAt(FlatImage, 70, Top + 1), Rgb(clBtnFace));
  Ink = CaptionInk(FlatImage, Text.Right);
  EXPECT_GT(Ink.Shadow, 30);
  EXPECT_EQ(Ink.Highlight, 0);
  EXPECT_EQ(Ink.Text, 0);
  // No caption: the frame line runs through.
  const QImage EmptyImage = Grab(Empty);
  for (int X = 1; X < 88; ++X) EXPECT_EQ(PixelAt(EmptyImage, X, Top), Rgb(clBtnShadow)) << X;
}

TEST_F(GroupBoxTest, RadioGroupDisablesItsButtonsAndEngravesItsCaption) {
  auto* Group = new TLomaRadioGroup(Form.get());
  Group->SetParent(Form.get());
  Group->SetBounds(10, 10, 150, 80);
  Group->SetCaption("Caption");
  Group->GetItems()->Add("One");
  Group->GetItems()->Add("Two");
  Group->SetItemIndex(0);
  ShowForm();
  TRecorder Recorder;
  Recorder.Attach(Group);
  Group->SetEnabled(false);
  Process();
  EXPECT_FALSE(Recorder.Only({WM_PAINT}).empty());
  ASSERT_EQ(Group->GetButtonCount(), 2);
  EXPECT_FALSE(Group->GetButton(0)->GetEnabled());
  EXPECT_FALSE(Group->GetButton(1)->GetEnabled());
  TCanvas Measure;
  TRect Text{8, 0, 0, kTextHeight};
  Measure.DrawText("Caption", Text, DT_CALCRECT | DT_SINGLELINE);
  const TCaptionInk Ink = CaptionInk(Grab(Group), Text.Right + 1);
  EXPECT_GT(Ink.Highlight, 20);
  EXPECT_EQ(Ink.Unpaired, 0);
  EXPECT_EQ(Ink.Text, 0);
  Group->SetEnabled(true);
  EXPECT_TRUE(Group->GetButton(1)->GetEnabled());
}

using PushRadioTest = FormTest;

TEST_F(PushRadioTest, StyleAndImageFollowTheBitmap) {
  auto* Button = new TPushRadioButton(Form.get());
  Button->SetParent(Form.get());
  Button->SetCaption("A");
  EXPECT_EQ(Button->GetWidth(), 32);
  EXPECT_EQ(Button->GetHeight(), 32);
  EXPECT_TRUE(Button->GetBitmap()->Empty());
  ShowForm();
  const Cardinal Style = Button->Host()->Params().Style;
  EXPECT_TRUE(Style & BS_PUSHLIKE);
  EXPECT_FALSE(Style & BS_BITMAP);
  const HWND First = Button->GetHandle();
  TBitmap Picture;
  Picture.SetSize(16, 16);
  Picture.GetCanvas()->GetBrush()->SetColor(clRed);
  Picture.GetCanvas()->FillRect({0, 0, 16, 16});
  Button->SetBitmap(&Picture);
  const HWND Second = Button->GetHandle();
  EXPECT_NE(Second, First);
  EXPECT_TRUE(Button->Host()->Params().Style & BS_BITMAP);
  EXPECT_EQ(Button->Perform(BM_GETIMAGE, 0, 0), static_cast<LRESULT>(Button->GetBitmap()->GetHandle()));
  // The picture is shown centred instead of the caption.
  EXPECT_EQ(PixelAt(Grab(Button), 16, 16), Rgb(clRed));
  // A change of the own bitmap recreates the window too.
  Button->GetBitmap()->SetSize(20, 20);
  EXPECT_NE(Button->GetHandle(), Second);
  EXPECT_TRUE(Button->Host()->Params().Style & BS_BITMAP);
  // Drawing into the own bitmap is a change as well: the window is made again and shows the drawing.
  const HWND Third = Button->GetHandle();
  Button->GetBitmap()->GetCanvas()->GetBrush()->SetColor(clLime);
  Button->GetBitmap()->GetCanvas()->FillRect({0, 0, 20, 20});
  EXPECT_NE(Button->GetHandle(), Third);
  EXPECT_EQ(PixelAt(Grab(Button), 16, 16), Rgb(clLime));
  TBitmap Empty;
  Button->SetBitmap(&Empty);
  EXPECT_FALSE(Button->Host()->Params().Style & BS_BITMAP);
  EXPECT_TRUE(Button->Host()->Params().Style & BS_PUSHLIKE);
}

TEST_F(PushRadioTest, ButtonsOfOneParentBehaveAsARadioGroup) {
  auto* A = new TPushRadioButton(Form.get());
  A->SetParent(Form.get());
  A->SetCaption("A");
  auto* B = new TPushRadioButton(Form.get());
  B->SetParent(Form.get());
  B->SetLeft(40);
  B->SetCaption("B");
  ShowForm();
  QTest::mouseClick(WidgetOf(A), Qt::LeftButton, {}, QPoint(10, 10));
  Process();
  EXPECT_TRUE(A->GetChecked());
  EXPECT_FALSE(B->GetChecked());
  // Down: the sunken edge, shadow at the top-left.
  EXPECT_EQ(PixelAt(Grab(A), 0, 0), Rgb(clBtnShadow));
  QTest::mouseClick(WidgetOf(B), Qt::LeftButton, {}, QPoint(10, 10));
  Process();
  EXPECT_FALSE(A->GetChecked());
  EXPECT_TRUE(B->GetChecked());
  EXPECT_NE(PixelAt(Grab(A), 0, 0), Rgb(clBtnShadow));  // raised again
}

}  // namespace
