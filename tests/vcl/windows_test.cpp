// Window styles, dialog codes, pop-up windows, unfocused edit painting, the screen and form placement.
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include "VclFixture.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdCtrls.h"

using namespace vcl;
using namespace vcltest;

namespace {

// A control that answers the dialog-code query with Code and logs the keys it gets.
class TKeyGrid : public TCustomControl {
 public:
  explicit TKeyGrid(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
  // Filled by KeyDown in order of arrival, so a test can compare the whole sequence and also catch
  // a key that came twice.
  std::vector<Word> Keys;
  bool SysKey = false;
  // WndProc reads this afresh at each query, so a test can replace it after construction.
  LRESULT Code = DLGC_WANTTAB | DLGC_WANTARROWS | DLGC_WANTALLKEYS;

 protected:
  // The dialog-code query is answered here and not passed on, so the base class cannot replace
  // Result. A system key is only noted and then handled as usual.
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_GETDLGCODE) {
      M.Result = Code;
      return;
    }
    if (M.Msg == WM_SYSKEYDOWN) SysKey = true;
    TCustomControl::WndProc(M);
  }
  // Key is a reference, so it is logged before the base class can change it.
  void KeyDown(Word& Key, TShiftState Shift) override {
    Keys.push_back(Key);
    TCustomControl::KeyDown(Key, Shift);
  }
};

// An edit that paints itself while it has no focus.
class TPaintedEdit : public TEdit {
 public:
  explicit TPaintedEdit(TComponent* AOwner) : TEdit(AOwner) { SetPaintsUnfocused(true); }
  int OwnPaints = 0;

 protected:
  // ADC belongs to the caller and the canvas only borrows it. The handle is set back to null
  // before Canvas goes out of scope, so its destructor no longer holds the caller's context.
  void PaintWindow(HDC ADC) override {
    ++OwnPaints;
    TCanvas Canvas;
    Canvas.SetHandle(ADC);
    Canvas.GetBrush()->SetColor(clYellow);
    Canvas.FillRect(GetClientRect());
    Canvas.SetHandle(nullptr);
  }
};

// A list box that is a pop-up window, as a drop-down list is.
class TPopupList : public TListBox {
 public:
  explicit TPopupList(TComponent* AOwner) : TListBox(AOwner) {}

 protected:
  // The base class fills in the styles first, or it could overwrite these changes. WS_CHILD has to
  // go when WS_POPUP comes in, since a window is either a child or a pop-up.
  void CreateParams(TCreateParams& P) override {
    TListBox::CreateParams(P);
    P.Style = (P.Style & ~(WS_CHILD | WS_HSCROLL | WS_VSCROLL)) | WS_POPUP;
    P.ExStyle |= WS_EX_TOPMOST;
  }
};

}  // namespace

using WindowsTest = FormTest;

TEST_F(WindowsTest, AControlThatWantsTabGetsTabAndAltKeys) {
  auto* Grid = new TKeyGrid(Form.get());
  Grid->SetParent(Form.get());
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetTop(60);
  ShowForm();
  Grid->SetFocus();
  Process();
  QTest::keyClick(WidgetOf(Grid), Qt::Key_Tab);
  EXPECT_TRUE(Grid->Focused()) << "the tab stayed with the control";
  EXPECT_EQ(Grid->Keys, (std::vector<Word>{VK_TAB}));
  // With Alt held, a key arrives as WM_SYSKEYDOWN and not as WM_KEYDOWN, which is why the grid has
  // a separate flag for it.
  QTest::keyClick(WidgetOf(Grid), Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(Grid->SysKey);
}

// Only the want-Tab bit keeps Tab from the dialog navigation: a control that wants all keys (an
// in-place editor answers 4) still lets Tab move the focus on.
TEST_F(WindowsTest, TabIsKeptOnlyByTheWantTabBit) {
  const struct {
    LRESULT Code;
    bool Kept;
  } Cases[] = {{DLGC_WANTALLKEYS, false}, {DLGC_WANTARROWS | DLGC_WANTCHARS, false}, {DLGC_WANTTAB, true}};
  // Each round has one grid and one edit after it in the tab order, so a Tab that is not kept has
  // to land on the edit. Checking both controls tells a moved focus from a lost one.
  for (const auto& C : Cases) {
    auto* Grid = new TKeyGrid(Form.get());
    Grid->Code = C.Code;
    Grid->SetParent(Form.get());
    auto* Edit = new TEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetTop(60);
    ShowForm();
    Grid->SetFocus();
    Process();
    QTest::keyClick(WidgetOf(Grid), Qt::Key_Tab);
    EXPECT_EQ(Grid->Focused(), C.Kept) << "dialog code " << C.Code;
    EXPECT_EQ(Edit->Focused(), !C.Kept) << "dialog code " << C.Code;
    // Both controls go before the next round. Left on the form, they would be further tab stops
    // and Tab could land on one of them.
    delete Edit;
    delete Grid;
  }
}

// Tab, the arrows, and Return with Escape each answer to a different bit: DLGC_WANTALLKEYS keeps
// Return but neither Tab nor Down. Home is kept even with code 0, because it needs no bit.
TEST(DialogKeys, EachKeyIsKeptByItsOwnBit) {
  const struct {
    Word Key;
    LRESULT Code;
    bool Kept;
  } Cases[] = {
      {VK_TAB, DLGC_WANTTAB, true},
      {VK_TAB, DLGC_WANTALLKEYS | DLGC_WANTARROWS, false},
      {VK_LEFT, DLGC_WANTARROWS, true},
      {VK_DOWN, DLGC_WANTALLKEYS, false},
      {VK_RETURN, DLGC_WANTALLKEYS, true},
      {VK_RETURN, DLGC_WANTTAB | DLGC_WANTARROWS, false},
      {VK_ESCAPE, DLGC_WANTALLKEYS, true},
      {VK_ESCAPE, DLGC_WANTCHARS, false},
      {VK_HOME, 0, true},
  };
  for (const auto& C : Cases) EXPECT_EQ(WantsDialogKey(C.Code, C.Key), C.Kept) << C.Key << " " << C.Code;
}

TEST_F(WindowsTest, AnEditPaintsItselfWhileItHasNoFocus) {
  auto* Edit = new TPaintedEdit(Form.get());
  Edit->SetParent(Form.get());
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetTop(40);
  ShowForm();
  // The focus is put on the other edit explicitly, so that the edit under test is sure to be
  // without it when repainted.
  Other->SetFocus();
  Process();
  Edit->Repaint();
  EXPECT_GT(Edit->OwnPaints, 0);
  // The point (10, 8) lies inside the edit, away from its border, where clYellow from PaintWindow
  // must show as 255, 255, 0.
  EXPECT_EQ(QColor(WidgetOf(Edit)->grab().toImage().pixel(10, 8)), QColor(255, 255, 0));
  Edit->SetFocus();
  Process();
  // Paints made before or during the focus change may have been counted, so the count starts again
  // from zero just before the repaint that matters.
  Edit->OwnPaints = 0;
  Edit->Repaint();
  EXPECT_EQ(Edit->OwnPaints, 0) << "focused, the window paints itself with its caret";
}

TEST_F(WindowsTest, APopupListIsATopLevelWindowThatLeavesTheFocus) {
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  auto* List = new TPopupList(Form.get());
  List->SetParent(Form.get());
  // Hidden at first, so the edit can take the focus before the list appears; showing it later must
  // not take that focus away.
  List->SetVisible(false);
  List->GetItems()->Add("a");
  ShowForm();
  Edit->SetFocus();
  Process();
  List->SetVisible(true);
  Process();
  QWidget* W = WidgetOf(List);
  EXPECT_TRUE(W->isWindow());
  EXPECT_TRUE(W->isVisible());
  // The point (5, 3) falls in the first row, so the click selects item 0, the only one.
  QTest::mouseClick(W, Qt::LeftButton, {}, QPoint(5, 3));
  EXPECT_EQ(List->GetItemIndex(), 0);
  EXPECT_TRUE(Edit->Focused()) << "the edit keeps the focus";
}

TEST_F(WindowsTest, ScreenCursorsAndFormPosition) {
  EXPECT_GT(Screen()->GetWidth(), 0);
  EXPECT_GT(Screen()->GetHeight(), 0);
  EXPECT_NE(Screen()->GetCursors(crHandPoint), nullptr);
  // No cursor is registered under 1234, and an unknown index gives null.
  EXPECT_EQ(Screen()->GetCursors(1234), nullptr);
  Form->SetPosition(poScreenCenter);
  ShowForm();
  const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
  // The form is 300 by 200. On an area 1920 wide starting at x = 0, Left would be (1920 - 300) / 2
  // = 810; the area's own origin is added because a desktop panel can shift it.
  EXPECT_EQ(Form->GetLeft(), Area.x() + (Area.width() - 300) / 2);
  EXPECT_EQ(Form->GetTop(), Area.y() + (Area.height() - 200) / 2);
  EXPECT_EQ(Screen()->GetActiveForm(), Form.get());
  // Screen coordinates and back.
  const TPoint P = Form->ClientToScreen({3, 4});
  EXPECT_EQ(Form->ScreenToClient(P), (TPoint{3, 4}));
  // This test puts no control on the form, so the window found at that point is the form itself.
  EXPECT_EQ(WindowFromPoint(P), Form->GetHandle());
}

TEST_F(WindowsTest, TabOrderAndHints) {
  TEdit* Edits[3];
  for (int I = 0; I < 3; ++I) {
    Edits[I] = new TEdit(Form.get());
    Edits[I]->SetParent(Form.get());
    Edits[I]->SetTop(I * 30);
  }
  // Moving the second edit to place 0 pushes the first one back: 0, 1, 2 becomes 1, 0, 2. The
  // searches below follow this order, not the order of creation.
  Edits[1]->SetTabOrder(0);
  EXPECT_EQ(Form->GetTabOrderList(), (std::vector<TWinControl*>{Edits[1], Edits[0], Edits[2]}));
  EXPECT_EQ(Form->FindNextControl(Edits[0], true, true), nullptr) << "nothing can take the focus on a hidden form";
  ShowForm();
  EXPECT_EQ(Form->FindNextControl(Edits[0], true, true), Edits[2]);
  EXPECT_EQ(Form->FindNextControl(Edits[1], false, true), Edits[2]) << "wraps round";
  Edits[2]->SetTabStop(false);
  // Without its tab stop the last edit is skipped, so the forward search from Edits[0] wraps round
  // to the first in the order, Edits[1].
  EXPECT_EQ(Form->FindNextControl(Edits[0], true, true), Edits[1]);
  // A hint shows for a control with ShowHint and goes with CancelHint.
  Edits[0]->SetHint("Short|Long");
  Edits[0]->SetShowHint(true);
  QWidget* W = WidgetOf(Edits[0]);
  // The tooltip event is sent directly, so the test need not wait for a hover delay. Only the part
  // of the hint before the bar is shown.
  QHelpEvent Help(QEvent::ToolTip, QPoint(5, 5), W->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(W, &Help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Short"));
  Application()->CancelHint();
  EXPECT_FALSE(QToolTip::isVisible());
}

namespace {
// A radio button that shows a bitmap as a push button, as a bitmap radio button does.
class TBitmapRadio : public TRadioButton {
 public:
  explicit TBitmapRadio(TComponent* AOwner) : TRadioButton(AOwner) {}
  std::unique_ptr<TBitmap> Bitmap = std::make_unique<TBitmap>();

 protected:
  void CreateParams(TCreateParams& P) override {
    TRadioButton::CreateParams(P);
    P.Style |= BS_PUSHLIKE | BS_BITMAP;
  }
  // The base class handles WM_CREATE first, and only then is the image handed over. As this hangs
  // on WM_CREATE, a recreated window gets its image again.
  void WndProc(TMessage& M) override {
    TRadioButton::WndProc(M);
    if (M.Msg == WM_CREATE) Perform(BM_SETIMAGE, 0, Bitmap->GetHandle());
  }
};
}  // namespace

TEST_F(WindowsTest, StylesOfCreateParamsShapeTheWindow) {
  auto* Radio = new TBitmapRadio(Form.get());
  Radio->Bitmap->SetSize(6, 6);
  Radio->Bitmap->GetCanvas()->GetBrush()->SetColor(clRed);
  Radio->Bitmap->GetCanvas()->FillRect({0, 0, 6, 6});
  Radio->SetParent(Form.get());
  Radio->SetBounds(0, 0, 32, 32);
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  Edit->SetTop(50);
  ShowForm();
  const QImage Image = WidgetOf(Radio)->grab().toImage();
  // A bitmap of 6 pixels centred in 32 starts at (32 - 6) / 2 = 13 and covers 13 to 18 both ways,
  // so (16, 16) is within it.
  EXPECT_EQ(QColor(Image.pixel(16, 16)), QColor(255, 0, 0)) << "the bitmap in the middle";
  EXPECT_EQ(QColor(Image.pixel(0, 0)), QColor(223, 223, 223)) << "a raised edge: 3-D light outside";
  EXPECT_EQ(QColor(Image.pixel(1, 1)), QColor(255, 255, 255)) << "and the highlight inside";
  EXPECT_EQ(SendMessage(Radio->GetHandle(), BM_GETIMAGE, 0, 0), Radio->Bitmap->GetHandle());
  // The edit's border follows Ctl3D: a sunken client edge, or a one-pixel frame.
  EXPECT_TRUE(Edit->Host()->Params().ExStyle & WS_EX_CLIENTEDGE);
  // The client edge takes two pixels on each side, 4 in all; the plain frame checked further down
  // takes one on each side, 2 in all.
  EXPECT_EQ(Edit->GetClientWidth(), Edit->GetWidth() - 4);
  Edit->SetCtl3D(false);
  EXPECT_FALSE(Edit->Host()->Params().ExStyle & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(Edit->Host()->Params().Style & WS_BORDER);
  EXPECT_EQ(Edit->GetClientWidth(), Edit->GetWidth() - 2);
  const QImage Framed = WidgetOf(Edit)->grab().toImage();
  EXPECT_EQ(QColor(Framed.pixel(0, 5)), QColor(0, 0, 0));
}

namespace {
// Logs its window's creation and destruction.
class TLifeLog : public TCustomControl {
 public:
  // The log is borrowed, not owned: it must live for as long as the window can still receive
  // messages.
  TLifeLog(TComponent* AOwner, std::vector<std::string>* ALog) : TCustomControl(AOwner), FLog(ALog) {}
  using TCustomControl::DestroyHandle;
  bool Border = false;

 protected:
  void CreateParams(TCreateParams& P) override {
    TCustomControl::CreateParams(P);
    // The flag is read only while a window is being created, so a change takes effect with
    // RecreateWnd.
    if (Border) P.Style |= WS_BORDER;
  }
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_CREATE) FLog->push_back("create");
    if (M.Msg == WM_DESTROY) FLog->push_back("destroy");
    // The low word of LParam is the width of the client area, so a border shows up in the logged
    // number.
    if (M.Msg == WM_SIZE) FLog->push_back("size " + std::to_string(LoWord(M.LParam)));
    TCustomControl::WndProc(M);
  }

 private:
  std::vector<std::string>* FLog;
};
}  // namespace

TEST_F(WindowsTest, WindowsAreCreatedDestroyedAndRecreated) {
  std::vector<std::string> Log;
  auto* Control = new TLifeLog(Form.get(), &Log);
  Control->SetBounds(0, 0, 40, 20);
  Control->SetParent(Form.get());
  EXPECT_FALSE(Control->HandleAllocated()) << "no window before the parent has one";
  ShowForm();
  ASSERT_TRUE(Control->HandleAllocated());
  EXPECT_EQ(Log, (std::vector<std::string>{"create", "size 40"}));
  // The old handle is kept to show that recreation really ends that window and does not merely
  // restyle it.
  const HWND Old = Control->GetHandle();
  Log.clear();
  Control->Border = true;
  Control->RecreateWnd();
  // The control is still 40 wide, but the new border takes one pixel on each side: 40 - 2 = 38.
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy", "create", "size 38"}));
  EXPECT_FALSE(IsWindow(Old));
  EXPECT_TRUE(IsWindow(Control->GetHandle()));
  // A class that handles WM_DESTROY destroys its window in its own destructor (see the design note).
  Log.clear();
  // Log is local to this test while the form outlives it. Destroying the window here makes
  // WM_DESTROY arrive while FLog still points to a live vector.
  Control->DestroyHandle();
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy"}));
}

// A speed button has no window of its own, so the moves go to the form's window. The button covers
// 10 to 34 both ways: (20, 20) is inside it, (100, 100) outside.
TEST_F(WindowsTest, GraphicControlsHearThePointerComeAndGo) {
  auto* Flat = new TSpeedButton(Form.get());
  Flat->SetParent(Form.get());
  Flat->SetBounds(10, 10, 25, 25);
  Flat->SetFlat(true);
  ShowForm();
  QTest::mouseMove(Window(), QPoint(150, 150));  // from somewhere else: the pointer may rest at (20, 20)
  QTest::mouseMove(Window(), QPoint(20, 20));
  Process();
  EXPECT_TRUE(Flat->GetMouseInControl());
  QTest::mouseMove(Window(), QPoint(100, 100));
  Process();
  EXPECT_FALSE(Flat->GetMouseInControl());
}
