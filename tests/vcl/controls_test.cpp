// Controls over real widgets: focus, keys, window procedures, capture, scrolling, notifications.
#include <QLineEdit>
#include <QScrollBar>

#include "VclFixture.h"
#include "platform/qt/KeyMap.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/StdCtrls.h"

using namespace vcl;
using namespace vcltest;

namespace {

// A custom control that records what it paints and the mouse virtuals it receives.
class TProbe : public TCustomControl {
 public:
  explicit TProbe(TComponent* AOwner) : TCustomControl(AOwner) {}
  // The clip rectangle of each Paint call, in order. The scrolling tests read from it which part
  // was asked to repaint.
  std::vector<TRect> Painted;
  std::vector<TPoint> Downs;
  std::vector<TPoint> Moves;
  int Clicks = 0;
  // Adjusts the window parameters after the base class has filled them. Set it before the control
  // gets its window, since CreateParams is consulted while the window is made.
  std::function<void(TCreateParams&)> Style;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    if (Style) Style(Params);
  }
  // Fills exactly the clip rectangle, so a repaint costs no more than the area recorded for it.
  void Paint() override {
    Painted.push_back(GetCanvas()->GetClipRect());
    GetCanvas()->GetBrush()->SetColor(clWhite);
    GetCanvas()->FillRect(GetCanvas()->GetClipRect());
  }
  // The point is noted before the base class runs, so it is kept whatever the inherited handling
  // does next.
  void MouseDown(TMouseButton B, TShiftState S, Integer X, Integer Y) override {
    Downs.push_back({X, Y});
    TCustomControl::MouseDown(B, S, X, Y);
  }
  void MouseMove(TShiftState S, Integer X, Integer Y) override {
    Moves.push_back({X, Y});
    TCustomControl::MouseMove(S, X, Y);
  }
  void Click() override {
    ++Clicks;
    TCustomControl::Click();
  }
};

// The counterpart of TProbe without a window of its own: its parent paints it and passes the mouse
// on to it. Paints counts the calls, and Downs holds points relative to the control's own corner.
class TGraphicProbe : public TGraphicControl {
 public:
  explicit TGraphicProbe(TComponent* AOwner) : TGraphicControl(AOwner) {}
  std::vector<TPoint> Downs;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    GetCanvas()->GetBrush()->SetColor(clRed);
    GetCanvas()->FillRect(GetClientRect());
  }
  void MouseDown(TMouseButton B, TShiftState S, Integer X, Integer Y) override {
    Downs.push_back({X, Y});
    TGraphicControl::MouseDown(B, S, X, Y);
  }
};

}  // namespace

TEST(KeyTranslation, QtKeysBecomeVirtualKeys) {
  struct TCase {
    int QtKey;
    bool Keypad;
    Word Vk;
  };
  // The keypad flag decides between keys that share a Qt code: Plus is VK_ADD on the keypad and
  // VK_OEM_PLUS elsewhere, and 7 becomes VK_NUMPAD0 + 7. Both Return and Enter give VK_RETURN, and
  // Backtab gives VK_TAB. A key without a counterpart, such as Eacute, gives 0.
  const TCase Cases[] = {
      {Qt::Key_A, false, 'A'},
      {Qt::Key_Z, false, 'Z'},
      {Qt::Key_0, false, '0'},
      {Qt::Key_7, true, VK_NUMPAD0 + 7},
      {Qt::Key_F1, false, VK_F1},
      {Qt::Key_F12, false, VK_F1 + 11},
      {Qt::Key_Return, false, VK_RETURN},
      {Qt::Key_Enter, true, VK_RETURN},
      {Qt::Key_Tab, false, VK_TAB},
      {Qt::Key_Backtab, false, VK_TAB},
      {Qt::Key_Escape, false, VK_ESCAPE},
      {Qt::Key_Left, false, VK_LEFT},
      {Qt::Key_PageDown, false, VK_NEXT},
      {Qt::Key_Delete, false, VK_DELETE},
      {Qt::Key_Shift, false, VK_SHIFT},
      {Qt::Key_Control, false, VK_CONTROL},
      {Qt::Key_Alt, false, VK_MENU},
      {Qt::Key_Plus, true, VK_ADD},
      {Qt::Key_Plus, false, VK_OEM_PLUS},
      {Qt::Key_Comma, false, VK_OEM_COMMA},
      {Qt::Key_Period, true, VK_DECIMAL},
      {Qt::Key_Eacute, false, 0},
  };
  // The Qt code is printed on failure to show which row of the table broke.
  for (const TCase& C : Cases) EXPECT_EQ(detail::QtKeyToVirtualKey(C.QtKey, C.Keypad), C.Vk) << C.QtKey;
}

TEST(KeyTranslation, KeyTextKeepsOnlyCodePage1250Characters) {
  using Bytes = std::vector<unsigned char>;
  // The result is a list of bytes, empty when the text is dropped. A character outside the code
  // page is dropped, not replaced by a question mark. Of the control characters tried, backspace
  // comes through as 8 and delete (0x7F) does not.
  EXPECT_EQ(detail::KeyTextToCp1250(QStringLiteral("a")), Bytes{'a'});
  EXPECT_EQ(detail::KeyTextToCp1250(QString::fromUtf8("ě")), Bytes{0xEC});
  EXPECT_EQ(detail::KeyTextToCp1250(QString::fromUtf8("€")), Bytes{0x80});
  EXPECT_EQ(detail::KeyTextToCp1250(QString::fromUtf8("ж")), Bytes{});
  EXPECT_EQ(detail::KeyTextToCp1250(QString::fromUtf8("ñ")), Bytes{});
  EXPECT_EQ(detail::KeyTextToCp1250(QString::fromUtf8("😀")), Bytes{});
  EXPECT_EQ(detail::KeyTextToCp1250(QStringLiteral("\x7f")), Bytes{});
  EXPECT_EQ(detail::KeyTextToCp1250(QStringLiteral("\b")), Bytes{8});
}

using FocusTest = FormTest;

// Follows one change of focus from A to B on two levels, the window messages and the OnExit and
// OnEnter events, and then a change made by the Tab key.
TEST_F(FocusTest, MovesBetweenEditsWithNotificationsInOrder) {
  auto* A = new TEdit(Form.get());
  A->SetParent(Form.get());
  auto* B = new TEdit(Form.get());
  B->SetParent(Form.get());
  B->SetTop(40);
  std::vector<std::string> Log;
  A->SetOnExit([&](TObject*) { Log.push_back("A exit"); });
  B->SetOnEnter([&](TObject*) { Log.push_back("B enter"); });
  A->SetOnEnter([&](TObject*) { Log.push_back("A enter"); });
  ShowForm();
  A->SetFocus();
  Process();
  ASSERT_TRUE(A->Focused());
  EXPECT_EQ(GetFocus(), A->GetHandle());
  // Attached once A already has the focus, so the record starts with the change to B. The recorder
  // is a local, so it gives the window procedures back before TearDown frees the controls.
  TRecorder Rec;
  Rec.Attach(A);
  Rec.Attach(B);
  // Drops the "A enter" left by the first SetFocus, so the comparison below sees the second change
  // alone.
  Log.clear();
  B->SetFocus();
  Process();
  EXPECT_TRUE(B->Focused());
  const auto Focus = Rec.Only({WM_KILLFOCUS, WM_SETFOCUS});
  ASSERT_EQ(Focus.size(), 2u);
  EXPECT_EQ(Focus[0].Control, A);
  EXPECT_EQ(Focus[0].Message.Msg, WM_KILLFOCUS);
  // The losing window knows which window receives the focus, and the other way round.
  EXPECT_EQ(reinterpret_cast<HWND>(Focus[0].Message.WParam), B->GetHandle());
  EXPECT_EQ(Focus[1].Control, B);
  EXPECT_EQ(Focus[1].Message.Msg, WM_SETFOCUS);
  EXPECT_EQ(reinterpret_cast<HWND>(Focus[1].Message.WParam), A->GetHandle());
  EXPECT_EQ(Log, (std::vector<std::string>{"A exit", "B enter"}));

  // Tab moves on in tab order (and wraps round), as a dialog key seen first by CN_KEYDOWN.
  Rec.Clear();
  QTest::keyClick(WidgetOf(B), Qt::Key_Tab);
  Process();
  EXPECT_TRUE(A->Focused());
  // Tab came from B, the last edit, and went round to A. The key shows up as CN_KEYDOWN but must
  // not go on as WM_KEYDOWN.
  ASSERT_FALSE(Rec.Only({CN_KEYDOWN}).empty());
  EXPECT_TRUE(Rec.Only({WM_KEYDOWN}).empty()) << "Tab is taken as a dialog key";
}

using KeyTest = FormTest;

TEST_F(KeyTest, KeyAndCharacterMessagesReachTheEdit) {
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  ShowForm();
  Edit->SetFocus();
  Process();
  TRecorder Rec;
  Rec.Attach(Edit);
  // One click of a key makes three messages in this order. WM_KEYDOWN carries the virtual key, 'A'
  // whatever the case, while WM_CHAR carries the typed character, 'a'.
  QTest::keyClick(WidgetOf(Edit), Qt::Key_A);
  const auto Keys = Rec.Only({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
  ASSERT_EQ(Keys.size(), 3u);
  EXPECT_EQ(Keys[0].Message.Msg, WM_KEYDOWN);
  EXPECT_EQ(Keys[0].Message.WParam, 'A');
  EXPECT_EQ(Keys[1].Message.Msg, WM_CHAR);
  EXPECT_EQ(Keys[1].Message.WParam, 'a');
  EXPECT_EQ(Keys[2].Message.Msg, WM_KEYUP);
  EXPECT_EQ(Edit->GetText(), "a");

  // A Czech character arrives as its code page 1250 byte; one the code page lacks never arrives.
  Rec.Clear();
  // The key code is 0 and the text alone carries the character, as for a letter with no virtual
  // key. sendEvent delivers at once, so no Process call is needed before reading the record.
  QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ě"));
  QApplication::sendEvent(WidgetOf(Edit), &Press);
  QKeyEvent Foreign(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ж"));
  QApplication::sendEvent(WidgetOf(Edit), &Foreign);
  const auto Chars = Rec.Only({WM_CHAR});
  ASSERT_EQ(Chars.size(), 1u);
  EXPECT_EQ(Chars[0].Message.WParam, 0xEC);
  EXPECT_EQ(Edit->GetText(), "aě"_cp);

  // Pasted text with such a character is refused whole.
  Edit->SetSelText("x");
  EXPECT_EQ(Edit->GetText(), "aěx"_cp);
  // Inserting through the Qt widget goes round the key messages, so this reaches the check on the
  // text itself. The "y" would be valid alone but is refused along with its neighbour.
  static_cast<QLineEdit*>(WidgetOf(Edit))->insert(QString::fromUtf8("жy"));
  EXPECT_EQ(Edit->GetText(), "aěx"_cp);

  // KeyPress can change or swallow the character; KeyDown can swallow the key.
  Edit->SetOnKeyPress([](TObject*, char& Key) { Key = Key == 'b' ? 'B' : Key == 'c' ? '\0' : Key; });
  QTest::keyClicks(WidgetOf(Edit), "bcd");
  EXPECT_EQ(Edit->GetText(), "aěxBd"_cp);
  Edit->SetOnKeyDown([](TObject*, Word& Key, TShiftState) {
    if (Key == VK_LEFT) Key = 0;
  });
  // The caret stays at 2 because the handler sets VK_LEFT to 0. Home is not touched by the
  // handler, so it still moves the caret to 0.
  Edit->SetSelStart(2);
  QTest::keyClick(WidgetOf(Edit), Qt::Key_Left);
  EXPECT_EQ(Edit->GetSelStart(), 2);
  QTest::keyClick(WidgetOf(Edit), Qt::Key_Home);
  EXPECT_EQ(Edit->GetSelStart(), 0);
}

using WindowProcTest = FormTest;

TEST_F(WindowProcTest, ReplacedProcedureSeesAndSwallowsMessages) {
  auto* Probe = new TProbe(Form.get());
  Probe->SetParent(Form.get());
  Probe->SetBounds(10, 10, 100, 50);
  ShowForm();
  // The old procedure is kept before it is replaced, since the new one hands it the messages it
  // does not deal with itself. Without that the control would stop painting and reacting.
  const TWndMethod Saved = Probe->GetWindowProc();
  std::vector<Cardinal> Seen;
  Probe->SetWindowProc([&](TMessage& M) {
    Seen.push_back(M.Msg);
    if (M.Msg == WM_LBUTTONDOWN) return;  // swallowed
    if (M.Msg == WM_USER + 7) {
      M.Result = 99;
      return;
    }
    Saved(M);
  });
  // Both ways in, by window handle and by Perform on the control, must pass through the replaced
  // procedure and bring its Result back.
  EXPECT_EQ(SendMessage(Probe->GetHandle(), WM_USER + 7, 1, 2), 99);
  EXPECT_EQ(Probe->Perform(WM_USER + 7), 99);
  QTest::mouseClick(WidgetOf(Probe), Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_TRUE(Probe->Downs.empty()) << "the swallowed button-down never reached MouseDown";
  // Only the button-down was swallowed; the release of the same click still came through.
  EXPECT_NE(std::find(Seen.begin(), Seen.end(), Cardinal{WM_LBUTTONUP}), Seen.end());
  // A null procedure puts the control's own one back, so the same click now reaches MouseDown.
  Probe->SetWindowProc(nullptr);
  QTest::mouseClick(WidgetOf(Probe), Qt::LeftButton, {}, QPoint(5, 6));
  ASSERT_EQ(Probe->Downs.size(), 1u);
  EXPECT_EQ(Probe->Downs[0], (TPoint{5, 6}));
  // One click in all: the earlier release, whose button-down was swallowed, did not count as a
  // click.
  EXPECT_EQ(Probe->Clicks, 1);
  // A dead handle answers nothing.
  const HWND Handle = Probe->GetHandle();
  // The handle was copied first, because Probe can no longer be asked for it. Deleting the control
  // also takes it off the form, so TearDown does not free it twice.
  delete Probe;
  EXPECT_FALSE(IsWindow(Handle));
  EXPECT_EQ(SendMessage(Handle, WM_USER + 7, 0, 0), 0);
}

using CaptureTest = FormTest;

// The two probes lie side by side, which makes it plain whether a move went to the window under
// the pointer or to the one holding the capture.
TEST_F(CaptureTest, CapturingWindowGetsTheMouseWherever) {
  auto* A = new TProbe(Form.get());
  A->SetParent(Form.get());
  A->SetBounds(0, 0, 100, 100);
  auto* B = new TProbe(Form.get());
  B->SetParent(Form.get());
  B->SetBounds(150, 0, 100, 100);
  ShowForm();
  EXPECT_EQ(GetCapture(), nullptr);
  SetCapture(A->GetHandle());
  EXPECT_EQ(GetCapture(), A->GetHandle());
  // The point lies over B, yet A must get it. A sits at the form's origin, so its coordinates
  // equal the window's, even beyond its width of 100.
  QTest::mouseMove(Window(), QPoint(170, 20));
  Process();
  EXPECT_TRUE(B->Moves.empty());
  ASSERT_FALSE(A->Moves.empty());
  EXPECT_EQ(A->Moves.back(), (TPoint{170, 20}));
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  // A different point from before, so that a move event really occurs. B starts at x = 150, so 180
  // arrives as 30.
  QTest::mouseMove(Window(), QPoint(180, 30));
  Process();
  ASSERT_FALSE(B->Moves.empty());
  EXPECT_EQ(B->Moves.back(), (TPoint{30, 30}));
}

using ScrollTest = FormTest;

TEST_F(ScrollTest, MovedContentRepaintsOnlyTheUncoveredStrip) {
  auto* Probe = new TProbe(Form.get());
  Probe->SetParent(Form.get());
  Probe->SetBounds(0, 0, 200, 100);
  ShowForm();
  // Forgets the paints made while the form was shown; what follows must come from the scroll
  // alone.
  Probe->Painted.clear();
  // The content moves up by 10 in a window 100 high, which uncovers rows 90 to 99. UpdateWindow
  // then paints at once, without waiting for the event loop.
  ScrollWindowEx(Probe->GetHandle(), 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  UpdateWindow(Probe->GetHandle());
  ASSERT_EQ(Probe->Painted.size(), 1u);
  EXPECT_EQ(Probe->Painted[0], (TRect{0, 90, 200, 100}));
  Probe->Painted.clear();
  // Moving right by 7 uncovers the left edge instead, columns 0 to 6 over the full height.
  ScrollWindowEx(Probe->GetHandle(), 7, 0, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  UpdateWindow(Probe->GetHandle());
  ASSERT_EQ(Probe->Painted.size(), 1u);
  EXPECT_EQ(Probe->Painted[0], (TRect{0, 0, 7, 100}));
  // An invalidated rectangle is what the next paint gets.
  Probe->Painted.clear();
  const TRect R{10, 20, 30, 40};
  InvalidateRect(Probe->GetHandle(), &R, true);
  UpdateWindow(Probe->GetHandle());
  ASSERT_EQ(Probe->Painted.size(), 1u);
  EXPECT_EQ(Probe->Painted[0], R);
}

// A part waiting to be painted when the window scrolls (a child just hidden, a cell invalidated)
// costs its own paint, not a repaint of the whole scrolled area.
TEST_F(ScrollTest, APendingPaintDoesNotMakeTheScrollRepaintEverything) {
  auto* Probe = new TProbe(Form.get());
  Probe->SetParent(Form.get());
  Probe->SetBounds(0, 0, 200, 100);
  auto* Child = new TProbe(Form.get());
  Child->SetParent(Probe);
  Child->SetBounds(10, 60, 50, 14);
  ShowForm();
  // The same part is left waiting in two ways. Hiding the child comes last, since it is not shown
  // again.
  const struct { bool HideChild; } Cases[] = {{false}, {true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.HideChild);
    // The child's own bounds as a rectangle: 10 + 50 = 60 and 60 + 14 = 74.
    const TRect Pending{10, 60, 60, 74};
    if (C.HideChild)
      Child->SetVisible(false);
    else
      InvalidateRect(Probe->GetHandle(), &Pending, true);
    // The record is cleared but no events are processed here, so the part is still waiting when
    // the scroll begins.
    Probe->Painted.clear();
    ScrollWindowEx(Probe->GetHandle(), 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    UpdateWindow(Probe->GetHandle());
    long long Area = 0;
    for (const TRect& R : Probe->Painted) Area += (R.Right - R.Left) * (R.Bottom - R.Top);
    // The limit is 700 + 2000 + 500 = 3200 pixels, where a full repaint would take 200 * 100 =
    // 20000. The last term leaves room for the pending part being moved by 10 rows.
    EXPECT_LE(Area, 50 * 14 + 200 * 10 + 50 * 10) << "the pending part and the uncovered strip";
    bool Strip = false;
    // The area limit would also hold if nothing were painted, so one rectangle must cover the
    // uncovered strip over the whole width.
    for (const TRect& R : Probe->Painted) Strip = Strip || (R.Top <= 90 && R.Bottom >= 100 && R.Right - R.Left == 200);
    EXPECT_TRUE(Strip);
  }
}

TEST_F(ScrollTest, ScrollBarsTakeRangePageAndPositionAndAreDisabledNotHidden) {
  auto* Probe = new TProbe(Form.get());
  // Set before SetParent and ShowForm, so the styles are in place when the window is created.
  Probe->Style = [](TCreateParams& P) {
    P.Style |= WS_VSCROLL | WS_HSCROLL;
    P.ExStyle |= WS_EX_CLIENTEDGE;
  };
  Probe->SetParent(Form.get());
  Probe->SetBounds(0, 0, 200, 100);
  ShowForm();
  // The client edge takes 2 pixels on each side and each scroll bar 16, which leaves 180 by 80.
  EXPECT_EQ(Probe->GetClientRect(), (TRect{0, 0, 200 - 4 - 16, 100 - 4 - 16}));
  TScrollInfo Info;
  Info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  Info.nMin = 0;
  Info.nMax = 99;
  Info.nPage = 10;
  Info.nPos = 95;
  // The last page starts at 99 - 10 + 1 = 90, so the requested 95 is cut back, and the call
  // returns the position really set.
  EXPECT_EQ(SetScrollInfo(Probe->GetHandle(), SB_VERT, Info, true), 90) << "clamped to max - page + 1";
  TScrollInfo Read;
  Read.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(Probe->GetHandle(), SB_VERT, Read));
  EXPECT_EQ(Read.nMax, 99);
  EXPECT_EQ(Read.nPage, 10u);
  EXPECT_EQ(Read.nPos, 90);
  // The index relies on the order of the widget's children; the orientation check stops the test
  // if the other bar is found there.
  auto* Bar = WidgetOf(Probe)->findChildren<QScrollBar*>()[1];
  ASSERT_EQ(Bar->orientation(), Qt::Vertical);
  EXPECT_TRUE(Bar->isEnabled());
  // Positions 0 to 5 fit into a page of 10, so there is nothing to scroll. SIF_DISABLENOSCROLL in
  // the mask then greys the bar instead of hiding it.
  Info.nMax = 5;
  SetScrollInfo(Probe->GetHandle(), SB_VERT, Info, true);
  EXPECT_FALSE(Bar->isEnabled());
  EXPECT_TRUE(Bar->isVisible());
  // A user action on the bar arrives as a scroll message; the window sets the position.
  Info.nMax = 99;
  Info.nPos = 0;
  SetScrollInfo(Probe->GetHandle(), SB_VERT, Info, true);
  TRecorder Rec;
  Rec.Attach(Probe);
  // The step only asks for a scroll. The probe does not answer WM_VSCROLL by setting a position,
  // so both the window's position and the bar's value must still be 0.
  Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  const auto Scroll = Rec.Only({WM_VSCROLL});
  ASSERT_EQ(Scroll.size(), 1u);
  EXPECT_EQ(LoWord(Scroll[0].Message.WParam), SB_LINEDOWN);
  EXPECT_EQ(GetScrollPos(Probe->GetHandle(), SB_VERT), 0) << "nobody moved it";
  EXPECT_EQ(Bar->value(), 0);
}

using NotificationTest = FormTest;

TEST_F(NotificationTest, PropertyChangesAreToldToTheControlAndItsChildren) {
  auto* Panel = new TProbe(Form.get());
  Panel->SetParent(Form.get());
  auto* Child = new TProbe(Form.get());
  Child->SetParent(Panel);
  auto* Label = new TGraphicProbe(Form.get());
  Label->SetParent(Panel);
  ShowForm();
  TRecorder Rec;
  Rec.Attach(Panel);
  Rec.Attach(Child);
  Rec.Attach(Label);
  // Changing the panel's font ends its following of the form's font and tells the two children,
  // Child and Label. They still follow the panel, so Child reads bold from it.
  Panel->GetFont()->SetStyle({fsBold});
  EXPECT_FALSE(Panel->GetParentFont());
  EXPECT_EQ(Rec.Only({CM_PARENTFONTCHANGED}).size(), 2u);
  EXPECT_TRUE(Child->GetFont()->GetStyle().Contains(fsBold));
  EXPECT_TRUE(Child->GetParentFont());
  Panel->SetCtl3D(false);
  EXPECT_FALSE(Child->GetCtl3D());
  EXPECT_EQ(Rec.Only({CM_CTL3DCHANGED}).size(), 3u) << "the panel, then the children that follow it";
  Panel->SetColor(clYellow);
  EXPECT_EQ(Child->GetColor(), clYellow);
  // A colour set on the child itself cuts it off from the panel's colour, so the change to aqua
  // passes it by.
  Child->SetColor(clLime);
  Panel->SetColor(clAqua);
  EXPECT_EQ(Child->GetColor(), clLime) << "a colour of its own stays";
  Panel->SetShowHint(true);
  EXPECT_TRUE(Child->GetShowHint());
  Rec.Clear();
  Child->SetEnabled(false);
  Child->SetVisible(false);
  EXPECT_EQ(Rec.Only({CM_ENABLEDCHANGED}).size(), 1u);
  EXPECT_EQ(Rec.Only({CM_VISIBLECHANGED}).size(), 1u);
  EXPECT_FALSE(WidgetOf(Child)->isVisible());
  Rec.Clear();
  // One call changes position and size, which must arrive as two messages, the move first. WM_SIZE
  // packs the width into the low word of LParam and the height into the high word.
  Panel->SetBounds(5, 6, 120, 80);
  const auto Geometry = Rec.Only({WM_MOVE, WM_SIZE});
  ASSERT_EQ(Geometry.size(), 2u);
  EXPECT_EQ(Geometry[0].Message.Msg, WM_MOVE);
  EXPECT_EQ(Geometry[1].Message.LParam, MakeLParam(120, 80));
  EXPECT_EQ(WidgetOf(Panel)->geometry(), QRect(5, 6, 120, 80));
}

TEST_F(NotificationTest, GraphicControlsArePaintedByTheirParentAndGetTheMouse) {
  auto* Label = new TGraphicProbe(Form.get());
  Label->SetParent(Form.get());
  Label->SetBounds(20, 30, 40, 10);
  ShowForm();
  EXPECT_GT(Label->Paints, 0);
  // The label has no widget, so the form's picture is examined. It covers columns 20 to 59 and
  // rows 30 to 39, so (59, 39) is its last pixel and (60, 39) already shows the form's grey.
  const QImage Image = WidgetOf(Form.get())->grab().toImage();
  EXPECT_EQ(QColor(Image.pixel(20, 30)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(Image.pixel(59, 39)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(Image.pixel(60, 39)), QColor(192, 192, 192));
  // The click goes to the form's widget and must be passed on in the label's coordinates: (25 -
  // 20, 33 - 30) = (5, 3).
  QTest::mouseClick(WidgetOf(Form.get()), Qt::LeftButton, {}, QPoint(25, 33));
  ASSERT_EQ(Label->Downs.size(), 1u);
  EXPECT_EQ(Label->Downs[0], (TPoint{5, 3}));
}

TEST_F(NotificationTest, AControlFreedByItsOwnHandlerLeavesNothingBehind) {
  auto* Probe = new TProbe(Form.get());
  Probe->SetParent(Form.get());
  Probe->SetBounds(0, 0, 50, 50);
  ShowForm();
  bool Freed = false;
  // The control goes away while its own mouse release is still being handled, so the code that
  // called the handler must not touch it afterwards.
  Probe->SetOnMouseUp([&](TObject* Sender, TMouseButton, TShiftState, Integer, Integer) {
    delete static_cast<TProbe*>(Sender);
    Freed = true;
  });
  QTest::mouseClick(WidgetOf(Probe), Qt::LeftButton, {}, QPoint(5, 5));
  Process();
  EXPECT_TRUE(Freed);
  // Deleting the control must also have taken it out of its parent's list.
  EXPECT_EQ(Form->GetControlCount(), 0);
}

TEST_F(NotificationTest, AlignAndAnchorsFollowTheParent) {
  auto* Top = new TProbe(Form.get());
  Top->SetParent(Form.get());
  Top->SetHeight(20);
  Top->SetAlign(alTop);
  auto* Client = new TProbe(Form.get());
  Client->SetParent(Form.get());
  Client->SetAlign(alClient);
  auto* Corner = new TProbe(Form.get());
  Corner->SetParent(Form.get());
  Corner->SetBounds(250, 150, 40, 40);
  // Anchored right and bottom but not left or top, so the control keeps its size and moves with
  // the far corner.
  Corner->SetAnchors({akRight, akBottom});
  Form->Realign();
  // The top control takes its 20 rows first and the client control gets what is left, from row 20
  // down.
  EXPECT_EQ(Top->GetBoundsRect(), (TRect{0, 0, 300, 20}));
  EXPECT_EQ(Client->GetBoundsRect(), (TRect{0, 20, 300, 200}));
  Form->SetBounds(0, 0, 400, 260);
  EXPECT_EQ(Top->GetBoundsRect(), (TRect{0, 0, 400, 20}));
  EXPECT_EQ(Client->GetBoundsRect(), (TRect{0, 20, 400, 260}));
  // The form grew by 100 and 60, so the corner moves from (250, 150) to (350, 210) and is still 40
  // by 40.
  EXPECT_EQ(Corner->GetBoundsRect(), (TRect{350, 210, 390, 250}));
}

TEST_F(FocusTest, AnExitHandlerMayTakeTheFocusBack) {
  auto* A = new TEdit(Form.get());
  A->SetParent(Form.get());
  auto* B = new TEdit(Form.get());
  B->SetParent(Form.get());
  B->SetTop(40);
  int Exits = 0;
  // Asks for the focus on the first exit alone; the counter keeps a later exit from pulling it
  // back again.
  A->SetOnExit([&](TObject*) {
    if (++Exits == 1) A->SetFocus();  // the value is not valid: stay
  });
  ShowForm();
  A->SetFocus();
  Process();
  B->SetFocus();
  Process();
  // The controls' own view and the window system's view must agree on A once the nested focus
  // change has settled.
  EXPECT_TRUE(A->Focused());
  EXPECT_FALSE(B->Focused());
  EXPECT_EQ(GetFocus(), A->GetHandle());
}
