// The edit button: its bitmap, its geometry over the edit's border, following the edit, and the
// ways it calls OnEditButtonClick.
#include <gtest/gtest.h>

#include "edits_support.h"

namespace {

using namespace editstest;
using loma::TEditButton;
using loma::TTextEdit;

// The strip is read as four glyphs of 16 x 16 side by side, glyph G starting at column G * 16. The
// size checks are fatal, so no pixel is asked for beyond the bitmap.
TEST(EditButtonBitmap, HoldsFourEllipsisGlyphsOnMagenta) {
  vcl::TBitmap Bitmap;
  Bitmap.LoadFromResourceName("LomaComp", "IDB_EDITBUTTON");
  ASSERT_EQ(Bitmap.GetWidth(), 64);
  ASSERT_EQ(Bitmap.GetHeight(), 16);
  for (int G = 0; G < 4; ++G)
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) {
        // Three squares of 2 x 2 pixels with one empty column between them: columns 3-4, 6-7 and
        // 9-10 of rows 6 and 7.
        const bool Dot = (Y == 6 || Y == 7) && (X == 3 || X == 4 || X == 6 || X == 7 || X == 9 || X == 10);
        // Glyph 1 alone has grey dots; the picture tests look for the same grey on a disabled
        // button.
        const vcl::TColor Expected = !Dot ? vcl::clFuchsia : G == 1 ? vcl::clGray : vcl::clBlack;
        ASSERT_EQ(Bitmap.GetCanvas()->GetPixel(G * 16 + X, Y), Expected) << "glyph " << G << " at " << X << "," << Y;
      }
}

class EditButton : public EditsForm {
 protected:
  void SetUp() override {
    EditsForm::SetUp();
    Edit = Add<TTextEdit>(10, 10);
    Other = Add<TTextEdit>(10, 40);
    ShowForm();
  }
  TTextEdit* Edit = nullptr;
  TTextEdit* Other = nullptr;
};

// The geometry follows from the border width e: 2 when sunken, 1 when flat, 0 without a border.
// The plain edit ends at 10 + 100 = 110, so the button starts at 110 - e, over the right border,
// and is 21 - e wide. The speed button leaves e free at top, right and bottom: for e = 2 it spans
// 0 to 17 of 19 columns and 2 to 19 of 21 rows.
TEST_F(EditButton, AlignsOverTheRightBorderOfAnyEdit) {
  struct TCase {
    vcl::TBorderStyle Style;
    bool Ctl3D;
    vcl::Integer Left, Width;  // of the button
    vcl::TRect SpeedButton;
  };
  const TCase Cases[] = {
      {vcl::bsSingle, true, 108, 19, {0, 2, 17, 19}},
      {vcl::bsSingle, false, 109, 20, {0, 1, 19, 20}},
      {vcl::bsNone, true, 110, 21, {0, 0, 21, 21}},
  };
  for (const TCase& C : Cases) {
    vcl::TEdit Plain(Form.get());
    Plain.SetParent(Form.get());
    // With AutoSize on, the edit would fit its height to font and border, but the expected
    // rectangles count on 21 in every case.
    Plain.SetAutoSize(false);
    Plain.SetBorderStyle(C.Style);
    Plain.SetCtl3D(C.Ctl3D);
    Plain.SetBounds(10, 70, 100, 21);
    TEditButton Button(Form.get());
    Button.SetParent(Form.get());
    Button.AlignToControl(&Plain);
    EXPECT_EQ(Button.GetBoundsRect(), (vcl::TRect{C.Left, 70, C.Left + C.Width, 91}));
    EXPECT_EQ(Button.GetSpeedButton()->GetBoundsRect(), C.SpeedButton);
    EXPECT_EQ(Button.GetButtonRect(), C.SpeedButton);
    // The frame begins e pixels left of the button, so its left side is cut off and the edit's own
    // border appears to run on round the button.
    EXPECT_EQ(Button.GetBorderRect(), (vcl::TRect{-Button.BorderInset(), 0, C.Width, 21}));
  }
}

// Edit and button together keep WidthEx, which gives Width = WidthEx - Height + 2e: the button
// overlaps the edit by e and is itself e narrower than it is high. With e = 2, 150 becomes 150 -
// 21 + 4 = 133 and 120 becomes 103.
TEST_F(EditButton, KeepsTheOuterWidthAndGivesItBackWhenRemoved) {
  ASSERT_EQ(Edit->GetHeight(), 21);
  Edit->SetEditButton(true);
  TEditButton* Button = Edit->GetEditButtonControl();
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->GetParent(), Form.get());
  EXPECT_EQ(Edit->GetWidth(), 83);  // 100 - 21 + 2e
  EXPECT_EQ(Edit->GetWidthEx(), 100);
  EXPECT_EQ(Button->GetBoundsRect(), (vcl::TRect{91, 10, 110, 31}));  // ends at Left + WidthEx
  Edit->SetEditButton(true);                                          // no change
  EXPECT_EQ(Edit->GetWidth(), 83);
  Edit->SetWidthEx(150);
  EXPECT_EQ(Edit->GetWidth(), 133);
  EXPECT_EQ(Button->GetLeft() + Button->GetWidth(), 160);
  Edit->SetBoundsEx(20, 50, 120, 21);
  EXPECT_EQ(Edit->GetBoundsRect(), (vcl::TRect{20, 50, 123, 71}));
  EXPECT_EQ(Button->GetBoundsRect(), (vcl::TRect{121, 50, 140, 71}));
  Edit->SetEditButton(false);
  EXPECT_EQ(Edit->GetEditButtonControl(), nullptr);
  EXPECT_EQ(Edit->GetWidth(), 120);
  EXPECT_EQ(Edit->GetWidthEx(), 120);
  Edit->SetBoundsEx(10, 10, 100, 21);
  EXPECT_EQ(Edit->GetBoundsRect(), (vcl::TRect{10, 10, 110, 31}));
  // Put away at size 0, as the grid does with its editors: the button is empty, never negative.
  Edit->SetEditButton(true);
  Edit->SetAutoSize(false);
  // By the usual sums the left is 0 + 0 - 2 = -2 and the width 0 - 2 = -2; the width is held at 0,
  // so left and right are both -2.
  Edit->SetBounds(0, 0, 0, 0);
  EXPECT_EQ(Edit->GetEditButtonControl()->GetBoundsRect(), (vcl::TRect{-2, 0, -2, 0}));
}

TEST_F(EditButton, FollowsTheEditsPlaceStateAndBorder) {
  Edit->SetEditButton(true);
  TEditButton* Button = Edit->GetEditButtonControl();
  Edit->SetLeft(30);
  EXPECT_EQ(Button->GetLeft(), 30 + 83 - 2);
  Edit->SetEnabled(false);
  EXPECT_FALSE(Button->GetEnabled());
  EXPECT_FALSE(Button->GetSpeedButton()->GetEnabled());
  Edit->SetEnabled(true);
  EXPECT_TRUE(Button->GetSpeedButton()->GetEnabled());
  Edit->SetVisible(false);
  EXPECT_FALSE(Button->GetVisible());
  Other->SetVisible(false);
  Other->SetEnabled(false);
  Other->SetEditButton(true);  // a hidden, disabled edit gets a hidden, disabled button
  EXPECT_FALSE(Other->GetEditButtonControl()->GetVisible());
  EXPECT_FALSE(Other->GetEditButtonControl()->GetEnabled());
  EXPECT_FALSE(Other->GetEditButtonControl()->GetSpeedButton()->GetEnabled());
  Edit->SetVisible(true);
  // The edit stays 83 wide while e drops from 2 to 1, so the button moves from 111 to 112.
  Edit->SetCtl3D(false);  // the window is made again; the button takes the flat border
  vcltest::Process();
  EXPECT_EQ(Button->BorderInset(), 1);
  EXPECT_EQ(Button->GetLeft(), 30 + 83 - 1);
  EXPECT_EQ(Button->GetSpeedButton()->GetBoundsRect(), (vcl::TRect{0, 1, Button->GetWidth() - 1, 20}));
}

TEST_F(EditButton, AClickCallsTheHandlerAndFocusesTheEdit) {
  Edit->SetEditButton(true);
  int Clicks = 0;
  // The sender is the edit and not the clicked button, so a handler shared by several edits can
  // tell them apart.
  Edit->SetOnEditButtonClick([&](vcl::TObject* S) {
    EXPECT_EQ(S, Edit);
    ++Clicks;
  });
  // The focus starts elsewhere, so the last check shows that the click itself moved it to the
  // edit.
  Focus(Other);
  TEditButton* Button = Edit->GetEditButtonControl();
  QTest::mouseClick(vcltest::WidgetOf(Button), Qt::LeftButton, {}, QPoint(8, 10));
  vcltest::Process();
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Edit->Focused());
}

TEST_F(EditButton, CtrlEnterAndCtrlSpaceCallTheHandlerOnlyWithAButton) {
  int Clicks = 0;
  Edit->SetOnEditButtonClick([&](vcl::TObject*) { ++Clicks; });
  Focus(Edit);
  Key(Edit, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(Clicks, 0);
  Edit->SetEditButton(true);
  Edit->SetText("ab");
  // The caret goes behind "ab", so that the text typed later is appended.
  Edit->SetSelStart(2);
  Key(Edit, Qt::Key_Return, Qt::ControlModifier);
  Key(Edit, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(Edit->GetText(), "ab");  // the shortcut types nothing
  Type(Edit, " c");                  // the characters after it are typed
  EXPECT_EQ(Edit->GetText(), "ab c");
  Key(Edit, Qt::Key_Return);
  Key(Edit, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(Clicks, 2);
  EXPECT_TRUE(Edit->Focused());
}

}  // namespace
