// The drop-down: its defaults, the keys while closed and open, the pop-up list opened by the button
// and the keys, tracking the mouse and closing on a click, its placement and its painting.
#include <QTest>

#include "ControlsTestSupport.h"
#include "lomacomp/controls/DaxCtrls.h"
#include "platform/vcl/Windows.h"

using namespace vcl;
using namespace vcltest;
using namespace controlstest;
using loma::TDropDown;

namespace {

class DropDownTest : public FormTest {
 protected:
  TDropDown* NewDropDown(int ACount, Integer ALeft = 20, Integer ATop = 20) {
    auto* DropDown = new TDropDown(Form.get());
    DropDown->SetParent(Form.get());
    DropDown->SetBounds(ALeft, ATop, 100, 17);
    for (int I = 0; I < ACount; ++I) DropDown->GetItems()->Add("Item " + std::to_string(I));
    DropDown->SetOnChange(
        [this](TObject* Sender) { Changes.push_back(static_cast<TDropDown*>(Sender)->GetItemIndex()); });
    return DropDown;
  }
  void Key(TDropDown* ADropDown, Qt::Key AKey) {
    QTest::keyClick(WidgetOf(ADropDown), AKey);
    Process();
  }
  std::vector<Integer> Changes;
};

TEST_F(DropDownTest, NewDropDownIsClosedAtIndexZeroAndShowsNothingWithoutEntries) {
  TDropDown DropDown(nullptr);
  EXPECT_EQ(DropDown.GetWidth(), 80);
  EXPECT_EQ(DropDown.GetHeight(), 16);
  EXPECT_FALSE(DropDown.GetDropped());
  EXPECT_EQ(DropDown.GetItemIndex(), 0);
  EXPECT_EQ(DropDown.GetText(), "");
  EXPECT_EQ(DropDown.GetColor(), clWindow);
  EXPECT_EQ(DropDown.GetBorderStyle(), bsNone);
  EXPECT_TRUE(DropDown.GetTabStop());
  EXPECT_EQ(DropDown.GetList()->GetParent(), nullptr);
  DropDown.GetItems()->Add("a");
  EXPECT_EQ(DropDown.GetText(), "a");
  // The text is at most 255 characters.
  DropDown.GetItems()->Put(0, AnsiString(300, 'x'));
  EXPECT_EQ(DropDown.GetText(), AnsiString(255, 'x'));
}

TEST_F(DropDownTest, KeysWhileClosedMoveTheIndexClampedAndFireOnChange) {
  TDropDown* DropDown = NewDropDown(3);
  DropDown->SetItemIndex(5);  // kept as given
  EXPECT_EQ(DropDown->GetItemIndex(), 5);
  EXPECT_EQ(DropDown->GetText(), "");
  Changes.clear();
  ShowForm();
  DropDown->SetFocus();
  Process();
  Key(DropDown, Qt::Key_Down);
  EXPECT_EQ(DropDown->GetItemIndex(), 2);
  EXPECT_EQ(Changes, (std::vector<Integer>{2}));
  // The page is the whole list while closed.
  Key(DropDown, Qt::Key_PageUp);
  EXPECT_EQ(DropDown->GetItemIndex(), 0);
  Key(DropDown, Qt::Key_PageDown);
  EXPECT_EQ(DropDown->GetItemIndex(), 2);
  Key(DropDown, Qt::Key_Home);
  Key(DropDown, Qt::Key_Up);  // stays at the first entry: no change
  Key(DropDown, Qt::Key_End);
  Key(DropDown, Qt::Key_Left);  // not a key of the drop-down
  EXPECT_EQ(Changes, (std::vector<Integer>{2, 0, 2, 0, 2}));
  DropDown->SetItemIndex(2);
  EXPECT_EQ(Changes.size(), 5u);
  EXPECT_FALSE(DropDown->GetDropped());
  // Arrow keys and characters are the control's.
  EXPECT_EQ(DropDown->Perform(WM_GETDLGCODE, 0, 0), 129);
}

TEST_F(DropDownTest, AnEmptyListOpensAndClosesAndTheKeysFollowTheClampOfAnEmptyRange) {
  TDropDown* DropDown = NewDropDown(0);
  ShowForm();
  DropDown->SetFocus();
  Process();
  Key(DropDown, Qt::Key_Down);  // clamped into (0, -1): 0
  EXPECT_EQ(DropDown->GetItemIndex(), 0);
  EXPECT_TRUE(Changes.empty());
  Key(DropDown, Qt::Key_End);  // Count - 1
  EXPECT_EQ(DropDown->GetItemIndex(), -1);
  EXPECT_EQ(Changes, (std::vector<Integer>{-1}));
  Key(DropDown, Qt::Key_Space);
  ASSERT_TRUE(DropDown->GetDropped());
  EXPECT_EQ(DropDown->GetList()->GetItemIndex(), -1);
  Key(DropDown, Qt::Key_Down);
  Key(DropDown, Qt::Key_Return);
  EXPECT_FALSE(DropDown->GetDropped());
  EXPECT_EQ(DropDown->GetItemIndex(), -1);
  EXPECT_EQ(DropDown->GetText(), "");
  EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(DropDownTest, SpaceOpensKeysMoveTheListEnterTakesEscapeCancels) {
  TDropDown* DropDown = NewDropDown(10);
  DropDown->SetItemIndex(3);
  Changes.clear();
  ShowForm();
  DropDown->SetFocus();
  Process();
  Key(DropDown, Qt::Key_Space);
  ASSERT_TRUE(DropDown->GetDropped());
  loma::TDropDownList* List = DropDown->GetList();
  EXPECT_EQ(List->GetParent(), DropDown);
  EXPECT_TRUE(IsWindowVisible(List->GetHandle()));
  EXPECT_EQ(List->GetItemIndex(), 3);
  EXPECT_EQ(GetCapture(), List->GetHandle());
  EXPECT_TRUE(DropDown->GetButton()->GetDown());
  EXPECT_TRUE(DropDown->Focused());
  // Below the control, as wide as it, all ten entries and the border.
  TRect W, L;
  GetWindowRect(DropDown->GetHandle(), W);
  GetWindowRect(List->GetHandle(), L);
  EXPECT_EQ(L.Left, W.Left);
  EXPECT_EQ(L.Top, W.Bottom);
  EXPECT_EQ(L.Right - L.Left, 100);
  EXPECT_EQ(L.Bottom - L.Top, 10 * List->GetItemHeight() + 2 * GetSystemMetrics(SM_CYBORDER));
  Key(DropDown, Qt::Key_Down);
  Key(DropDown, Qt::Key_Down);
  EXPECT_EQ(List->GetItemIndex(), 5);
  EXPECT_EQ(DropDown->GetItemIndex(), 3);
  EXPECT_TRUE(Changes.empty());
  Key(DropDown, Qt::Key_Escape);
  EXPECT_FALSE(DropDown->GetDropped());
  EXPECT_EQ(List->GetParent(), nullptr);
  EXPECT_FALSE(List->HandleAllocated());
  EXPECT_FALSE(DropDown->GetButton()->GetDown());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(DropDown->GetItemIndex(), 3);
  EXPECT_TRUE(Changes.empty());
  // Enter opens too; the page while open is the list's visible height: all ten entries here.
  Key(DropDown, Qt::Key_Return);
  ASSERT_TRUE(DropDown->GetDropped());
  EXPECT_EQ(List->GetItemIndex(), 3);
  Key(DropDown, Qt::Key_PageDown);
  EXPECT_EQ(List->GetItemIndex(), 9);
  Key(DropDown, Qt::Key_Up);
  Key(DropDown, Qt::Key_Return);
  EXPECT_FALSE(DropDown->GetDropped());
  EXPECT_EQ(DropDown->GetItemIndex(), 8);
  EXPECT_EQ(Changes, (std::vector<Integer>{8}));
}

TEST_F(DropDownTest, ButtonOpensTheListTracksTheMouseAndAClickSelectsOrCloses) {
  TDropDown* DropDown = NewDropDown(5);
  ShowForm();
  // The button is the square at the right end.
  EXPECT_EQ(DropDown->GetButton()->GetBoundsRect(), (TRect{83, 0, 100, 17}));
  QTest::mouseClick(WidgetOf(DropDown), Qt::LeftButton, {}, QPoint(90, 8));
  Process();
  ASSERT_TRUE(DropDown->GetDropped());
  EXPECT_TRUE(DropDown->Focused());
  loma::TDropDownList* List = DropDown->GetList();
  QWidget* ListWidget = WidgetOf(List);
  const Integer H = List->GetItemHeight();
  // The entry under the mouse is highlighted, without a button held.
  QTest::mouseMove(ListWidget, QPoint(10, 2 * H + 3));
  Process();
  EXPECT_EQ(List->GetItemIndex(), 2);
  EXPECT_EQ(DropDown->GetItemIndex(), 0);
  QTest::mouseMove(ListWidget, QPoint(10, 4 * H + 1));
  Process();
  EXPECT_EQ(List->GetItemIndex(), 4);
  QTest::mouseClick(ListWidget, Qt::LeftButton, {}, QPoint(10, 3 * H + 2));
  Process();
  EXPECT_FALSE(DropDown->GetDropped());
  EXPECT_EQ(DropDown->GetItemIndex(), 3);
  EXPECT_EQ(Changes, (std::vector<Integer>{3}));
  EXPECT_EQ(DropDown->GetText(), "Item 3");
  // Opened again and closed by a click outside the list: the selection stays.
  DropDown->ShowDropDown();
  Process();
  ASSERT_TRUE(DropDown->GetDropped());
  QTest::mousePress(WidgetOf(DropDown->GetList()), Qt::LeftButton, {}, QPoint(-50, -10));
  Process();
  EXPECT_FALSE(DropDown->GetDropped());
  EXPECT_EQ(DropDown->GetItemIndex(), 3);
  EXPECT_EQ(Changes.size(), 1u);
  // The list asks not to be activated.
  EXPECT_EQ(DropDown->GetList()->Perform(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

TEST_F(DropDownTest, LosingTheFocusClosesTheList) {
  TDropDown* DropDown = NewDropDown(4);
  auto* Other = new TDropDown(Form.get());
  Other->SetParent(Form.get());
  Other->SetTop(100);
  ShowForm();
  DropDown->SetFocus();
  DropDown->ShowDropDown();
  Process();
  ASSERT_TRUE(DropDown->GetDropped());
  Other->SetFocus();
  Process();
  EXPECT_FALSE(DropDown->GetDropped());
  EXPECT_EQ(DropDown->GetList()->GetParent(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DropDownTest, NearTheBottomOfTheScreenTheListOpensUpwards) {
  const int ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  Form->SetBounds(0, ScreenHeight - 80, 300, 60);
  TDropDown* DropDown = NewDropDown(20, 10, 30);
  ShowForm();
  DropDown->SetFocus();
  DropDown->ShowDropDown();
  Process();
  TRect W, L;
  GetWindowRect(DropDown->GetHandle(), W);
  GetWindowRect(DropDown->GetList()->GetHandle(), L);
  const Integer H = DropDown->GetList()->GetItemHeight(), B = GetSystemMetrics(SM_CYBORDER);
  const Integer Above = (W.Top - 2 * B) / H;
  ASSERT_GT(Above, (ScreenHeight - W.Bottom - 2 * B) / H);
  EXPECT_EQ(L.Bottom, W.Top);
  EXPECT_EQ(L.Bottom - L.Top, std::min<Integer>(20, Above) * H + 2 * B);
  DropDown->HideDropDown();
}

// Where the list opens and how many entries it shows, on both sides of the boundary of the rule: up
// only when the entries do not all fit below and more fit above; the page while open is what shows.
TEST_F(DropDownTest, TheListOpensUpwardsOnlyWhenItsEntriesDoNotFitBelowAndMoreFitAbove) {
  const int ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  TDropDown* DropDown = NewDropDown(0, 10, 30);
  ShowForm();
  DropDown->SetFocus();
  const Integer H = DropDown->GetList()->GetItemHeight(), B = GetSystemMetrics(SM_CYBORDER);
  for (const bool NearTheBottom : {true, false}) {
    Form->SetTop(NearTheBottom ? ScreenHeight - 120 : 0);
    Process();
    TRect W;
    GetWindowRect(DropDown->GetHandle(), W);
    const Integer Above = (W.Top - 2 * B) / H, Below = (ScreenHeight - W.Bottom - 2 * B) / H;
    ASSERT_GT(Below, 1);
    ASSERT_EQ(Above > Below, NearTheBottom);
    struct TCase {
      Integer Count;
      bool Up;
    };
    const std::vector<TCase> Cases =
        NearTheBottom ? std::vector<TCase>{{1, false}, {Below, false}, {Below + 1, true}, {Above + 5, true}}
                      : std::vector<TCase>{{Below, false}, {Below + 1, false}, {Below + 10, false}};
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(testing::Message() << (NearTheBottom ? "bottom " : "top ") << Case.Count);
      DropDown->GetItems()->Clear();
      for (Integer I = 0; I < Case.Count; ++I) DropDown->GetItems()->Add("Item " + std::to_string(I));
      DropDown->SetItemIndex(0);
      DropDown->ShowDropDown();
      Process();
      TRect L;
      GetWindowRect(DropDown->GetList()->GetHandle(), L);
      const Integer N = std::min(Case.Count, Case.Up ? Above : Below);
      EXPECT_EQ(L.Bottom - L.Top, N * H + 2 * B);
      EXPECT_EQ(Case.Up ? L.Bottom : L.Top, Case.Up ? W.Top : W.Bottom);
      EXPECT_EQ(L.Left, W.Left);
      Key(DropDown, Qt::Key_PageDown);
      EXPECT_EQ(DropDown->GetList()->GetItemIndex(), std::min(N, Case.Count - 1));
      Key(DropDown, Qt::Key_Escape);
      EXPECT_FALSE(DropDown->GetDropped());
    }
  }
  EXPECT_TRUE(Changes.empty());
}

TEST_F(DropDownTest, PaintsTheTextHighlightedWhileFocusedAndClosed) {
  TDropDown* DropDown = NewDropDown(3);
  DropDown->SetItemIndex(1);
  ShowForm();
  QImage Image = Grab(DropDown);
  // Unfocused: the text in the window-text colour on the window colour.
  EXPECT_EQ(PixelAt(Image, 2, 2), Rgb(clWindow));
  int Ink = 0;
  for (int Y = 1; Y < 16; ++Y)
    for (int X = 1; X < 82; ++X) Ink += PixelAt(Image, X, Y) == Rgb(clWindowText);
  EXPECT_GT(Ink, 20);
  DropDown->SetFocus();
  Image = Grab(DropDown);
  // Focused: the text rectangle (1, 1, 82, 16) in the highlight colour, the text in highlight text.
  EXPECT_EQ(PixelAt(Image, 1, 1), Rgb(clHighlight));
  EXPECT_EQ(PixelAt(Image, 81, 15), Rgb(clHighlight));
  EXPECT_EQ(PixelAt(Image, 0, 0), Rgb(clWindow));
  EXPECT_EQ(PixelAt(Image, 82, 8), Rgb(clWindow));
  int Light = 0;
  for (int Y = 1; Y < 16; ++Y)
    for (int X = 1; X < 82; ++X) Light += PixelAt(Image, X, Y) == Rgb(clHighlightText);
  EXPECT_EQ(Light, Ink);
  // Open: not highlighted.
  DropDown->ShowDropDown();
  Image = Grab(DropDown);
  EXPECT_EQ(PixelAt(Image, 1, 1), Rgb(clWindow));
  DropDown->HideDropDown();
}

}  // namespace
