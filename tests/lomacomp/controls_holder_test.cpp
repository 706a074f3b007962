// What the grid's cells rely on: the bitmaps registered by the library, and the check box and the
// drop-down as hidden value holders (disabled, zero size, in a shown parent) that take and give their
// values without painting.
#include "ControlsTestSupport.h"
#include "lomacomp/controls/DaxCtrls.h"

using namespace vcl;
using namespace vcltest;
using namespace controlstest;

namespace {

TEST(ControlsResources, TheLibraryRegistersTheMarksAndTheDropDownStrip) {
  struct TCase {
    const char* Name;
    int Width;
  } Cases[] = {{"IDB_CHECKNORMAL", 16}, {"IDB_CHECKBOLD", 16}, {"IDB_DROPDOWN", 64}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBitmap Bitmap;
    Bitmap.LoadFromResourceName(loma::LomaCompResources, C.Name);
    ASSERT_EQ(Bitmap.GetWidth(), C.Width);
    ASSERT_EQ(Bitmap.GetHeight(), 16);
    EXPECT_EQ(Bitmap.GetTransparentColor(), clFuchsia);
    // Per 16-pixel glyph: black pixels, and other colours than black and the transparent one.
    for (int Glyph = 0; Glyph < C.Width / 16; ++Glyph) {
      int Black = 0, Other = 0;
      for (int Y = 0; Y < 16; ++Y)
        for (int X = Glyph * 16; X < Glyph * 16 + 16; ++X) {
          const TColor P = Bitmap.GetCanvas()->GetPixel(X, Y);
          Black += P == clBlack;
          Other += P != clBlack && P != clFuchsia;
        }
      // The disabled arrow (the second glyph of the strip) is grey on a white copy; the others black.
      const bool Disabled = C.Width == 64 && Glyph == 1;
      EXPECT_EQ(Black > 5, !Disabled) << Glyph;
      EXPECT_EQ(Other > 5, Disabled) << Glyph;
    }
  }
  // The bold mark is the heavier one.
  TBitmap Normal, Bold;
  Normal.LoadFromResourceName(loma::LomaCompResources, "IDB_CHECKNORMAL");
  Bold.LoadFromResourceName(loma::LomaCompResources, "IDB_CHECKBOLD");
  int NormalInk = 0, BoldInk = 0;
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      NormalInk += Normal.GetCanvas()->GetPixel(X, Y) == clBlack;
      BoldInk += Bold.GetCanvas()->GetPixel(X, Y) == clBlack;
    }
  EXPECT_GT(BoldInk, NormalInk + 5);
}

using HolderTest = FormTest;

TEST_F(HolderTest, HiddenHoldersTakeAndGiveValuesWithoutPainting) {
  auto* Check = new loma::TCheck(Form.get());
  auto* DropDown = new loma::TDropDown(Form.get());
  for (TControl* Holder : std::initializer_list<TControl*>{Check, DropDown}) {
    Holder->SetBounds(0, 0, 0, 0);
    Holder->SetEnabled(false);
    Holder->SetParent(Form.get());
  }
  ShowForm();
  TRecorder Recorder;
  Recorder.Attach(Check);
  Recorder.Attach(DropDown);
  int Clicks = 0, Changes = 0;
  Check->SetOnClick([&](TObject*) { ++Clicks; });
  DropDown->SetOnChange([&](TObject*) { ++Changes; });
  Check->SetChecked(true);
  Check->SetBold(true);
  TStringList Items;
  Items.Add("a");
  Items.Add("b");
  DropDown->SetItems(&Items);
  DropDown->SetItemIndex(1);
  Process();
  EXPECT_TRUE(Check->GetChecked());
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(DropDown->GetText(), "b");
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Recorder.Only({WM_PAINT}).empty());
  // Copied into an editor of the same class as the cells do: the whole list, then the index.
  loma::TDropDown Editor(nullptr);
  Editor.SetItems(DropDown->GetItems());
  Editor.SetItemIndex(DropDown->GetItemIndex());
  EXPECT_EQ(Editor.GetItems()->GetCount(), 2);
  EXPECT_EQ(Editor.GetText(), "b");
  Items.Add("c");  // a copy, not a reference
  EXPECT_EQ(DropDown->GetItems()->GetCount(), 2);
}

}  // namespace
