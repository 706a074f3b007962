// The mouse monitor over real windows, driven by simulated pointer moves and timer ticks.
#include "VclFixture.h"
#include "lomaunit/system/DaxHooks.h"
#include "lomaunit/system/DaxMouse.h"

using namespace vcl;
using namespace vcltest;

namespace {

constexpr Cardinal kEnter = WM_USER + 1, kLeave = WM_USER + 2;

// A window that logs the enter and leave messages it receives.
class TTracked : public TCustomControl {
 public:
  TTracked(TComponent* AOwner, std::vector<std::string>* ALog, std::string AName)
      : TCustomControl(AOwner), FLog(ALog), FName(std::move(AName)) {}
  void WndProc(TMessage& M) override {
    if (M.Msg == kEnter) FLog->push_back(FName + " enter");
    if (M.Msg == kLeave) FLog->push_back(FName + " leave");
    TCustomControl::WndProc(M);
  }

 private:
  std::vector<std::string>* FLog;
  std::string FName;
};

class MouseMonitorTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    loma::DaxHooksFinalization();
    Monitor = std::make_unique<loma::TMouseMonitor>();
  }
  void TearDown() override {
    Monitor.reset();
    loma::DaxHooksFinalization();
    FormTest::TearDown();
  }
  TTracked* Add(const std::string& AName, Integer ALeft) {
    auto* W = new TTracked(Form.get(), &Log, AName);
    W->SetParent(Form.get());
    W->SetBounds(ALeft, 10, 50, 50);
    return W;
  }
  // Moves the pointer to a point of the form, as the user does. The pointer's position is set
  // before the move event is sent: the monitor's timer may tick while the event is delivered, and
  // must then see the pointer where the event says it is.
  void MoveTo(int X, int Y) {
    QCursor::setPos(WidgetOf(Form.get())->mapToGlobal(QPoint(X, Y)));
    QTest::mouseMove(Window(), QPoint(X, Y));
    Process();
  }
  std::vector<std::string> Log;
  std::unique_ptr<loma::TMouseMonitor> Monitor;
};

// A window with a sunken border: its frame is not client area.
class TFramed : public TTracked {
 public:
  using TTracked::TTracked;

 protected:
  void CreateParams(TCreateParams& P) override {
    TTracked::CreateParams(P);
    P.ExStyle |= WS_EX_CLIENTEDGE;
  }
};

}  // namespace

TEST_F(MouseMonitorTest, RegistrationStartsAndEndsWatching) {
  TTracked* A = Add("A", 0);
  ShowForm();
  EXPECT_EQ(Monitor->GetTimerInterval(), 10u);
  EXPECT_FALSE(Monitor->GetTimerEnabled());
  Monitor->RegisterWindow(A->GetHandle(), kEnter, kLeave);
  Monitor->RegisterWindow(A->GetHandle(), kEnter + 10, kLeave + 10);
  EXPECT_EQ(Monitor->GetCount(), 1);
  EXPECT_EQ(Monitor->GetWindows(0).EnterMessage, kEnter) << "the first messages stay";
  EXPECT_EQ(Monitor->GetWindows(1).Handle, nullptr);
  EXPECT_EQ(Monitor->GetWindows(-1).Handle, nullptr);
  EXPECT_TRUE(Monitor->GetTimerEnabled());
  EXPECT_NE(Monitor->GetEventId(), 0u);
  EXPECT_EQ(loma::SingleThreadHooks()->GetMouseHook()->GetCount(), 1);
  Monitor->UnregisterWindow(nullptr);  // unknown: ignored
  Monitor->UnregisterWindow(A->GetHandle());
  EXPECT_FALSE(Monitor->GetTimerEnabled());
  EXPECT_EQ(Monitor->GetEventId(), 0u);
  EXPECT_EQ(loma::SingleThreadHooks()->GetMouseHook()->GetCount(), 0);
}

TEST_F(MouseMonitorTest, EnterAndLeaveFollowThePointer) {
  TTracked* A = Add("A", 0);
  TTracked* B = Add("B", 60);
  TTracked* C = Add("C", 120);
  ShowForm();
  for (TTracked* W : {A, B, C}) Monitor->RegisterWindow(W->GetHandle(), kEnter, kLeave);
  EXPECT_EQ(Monitor->GetLocation(), nullptr);
  MoveTo(20, 20);
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter"}));
  EXPECT_EQ(Monitor->GetLocation(), A->GetHandle());
  MoveTo(140, 20);
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A leave", "C enter"}));
  // Unregistering A moves C into A's place; C stays the window under the pointer.
  Log.clear();
  Monitor->UnregisterWindow(A->GetHandle());
  EXPECT_EQ(Monitor->FindWindow(C->GetHandle()), 0);
  EXPECT_EQ(Monitor->GetMouseOver(), 0);
  Monitor->TimerCallBack(nullptr);
  MoveTo(141, 21);
  EXPECT_TRUE(Log.empty()) << "no second enter for C";
  MoveTo(250, 150);  // the form's own client area: no registered window
  EXPECT_EQ(Log, (std::vector<std::string>{"C leave"}));
  Monitor->TimerCallBack(nullptr);
  EXPECT_EQ(Log.size(), 1u) << "leave is sent once";
  EXPECT_EQ(Monitor->GetLocation(), nullptr);
  // Unregistering the window under the pointer sends its leave message first.
  MoveTo(80, 20);
  Log.clear();
  Monitor->UnregisterWindow(B->GetHandle());
  EXPECT_EQ(Log, (std::vector<std::string>{"B leave"}));
  EXPECT_EQ(Monitor->GetMouseOver(), -1);
}

TEST_F(MouseMonitorTest, FrameIsNotClientAreaAndCaptureKeepsTheWindow) {
  auto* F = new TFramed(Form.get(), &Log, "F");
  F->SetParent(Form.get());
  F->SetBounds(10, 10, 60, 60);
  TTracked* G = Add("G", 100);
  ShowForm();
  Monitor->RegisterWindow(F->GetHandle(), kEnter, kLeave);
  Monitor->RegisterWindow(G->GetHandle(), kEnter, kLeave);
  MoveTo(40, 40);
  EXPECT_EQ(Log, (std::vector<std::string>{"F enter"}));
  // Onto the frame: the next mouse move (a non-client one) sends the leave message.
  MoveTo(10, 40);
  EXPECT_EQ(Log, (std::vector<std::string>{"F enter", "F leave"}));
  // Only the timer sees it too: the window at the pointer, restricted to its client area.
  Log.clear();
  Monitor->SetMouseOver(0);
  Log.clear();
  QCursor::setPos(WidgetOf(Form.get())->mapToGlobal(QPoint(11, 40)));
  Monitor->TimerCallBack(nullptr);
  EXPECT_EQ(Log, (std::vector<std::string>{"F leave"}));
  // While G holds the capture it stays the window under the pointer, wherever the pointer is.
  Log.clear();
  SetCapture(G->GetHandle());
  QCursor::setPos(WidgetOf(Form.get())->mapToGlobal(QPoint(40, 40)));
  Monitor->TimerCallBack(nullptr);
  EXPECT_EQ(Log, (std::vector<std::string>{"G enter"}));
  Monitor->TimerCallBack(nullptr);
  EXPECT_EQ(Log.size(), 1u);
  ReleaseCapture();
  Monitor->TimerCallBack(nullptr);
  EXPECT_EQ(Log, (std::vector<std::string>{"G enter", "G leave", "F enter"}));
}

TEST_F(MouseMonitorTest, ArrayGrowsBy32) {
  std::vector<TTracked*> Windows;
  for (int I = 0; I < 33; ++I) {
    Windows.push_back(Add("W" + std::to_string(I), I));
    Windows.back()->HandleNeeded();
  }
  for (int I = 0; I < 32; ++I)
    Monitor->RegisterWindow(Windows[static_cast<std::size_t>(I)]->GetHandle(), kEnter, kLeave);
  EXPECT_EQ(Monitor->GetCapacity(), 32);
  Monitor->RegisterWindow(Windows[32]->GetHandle(), kEnter, kLeave);
  EXPECT_EQ(Monitor->GetCapacity(), 64);
  EXPECT_EQ(Monitor->GetCount(), 33);
  EXPECT_EQ(Monitor->GetWindows(32).Handle, Windows[32]->GetHandle());
}

TEST_F(MouseMonitorTest, InTheDesignerWindowsAreRecordedButNotWatched) {
  TTracked* A = Add("A", 0);
  ShowForm();
  Screen()->SetDesigning(true, false);
  Monitor->RegisterWindow(A->GetHandle(), kEnter, kLeave);
  EXPECT_EQ(Monitor->GetCount(), 1);
  EXPECT_FALSE(Monitor->GetTimerEnabled());
  EXPECT_EQ(Monitor->GetEventId(), 0u);
  MoveTo(20, 20);
  EXPECT_TRUE(Log.empty());
  Screen()->SetDesigning(false, false);
  // The process-wide monitor exists in the designer too.
  EXPECT_NE(loma::MouseMonitor(), nullptr);
}

TEST_F(MouseMonitorTest, AnIndexOutsideTheListReadsTheEmptyEntry) {
  TTracked* A = Add("A", 0);
  ShowForm();
  Monitor->RegisterWindow(A->GetHandle(), kEnter, kLeave);
  for (const Integer Index : {1, 31, 32, 1000}) {
    SCOPED_TRACE(Index);
    Monitor->SetMouseOver(Index);
    EXPECT_EQ(Monitor->GetLocation(), nullptr);
    Monitor->SetMouseOver(-1);
  }
  EXPECT_TRUE(Log.empty());
}

TEST_F(MouseMonitorTest, TheTimerAloneFindsTheWindowUnderThePointer) {
  TTracked* A = Add("A", 0);
  ShowForm();
  Monitor->RegisterWindow(A->GetHandle(), kEnter, kLeave);
  // Without the hook subscription only the 10 ms timer is left to notice the pointer.
  loma::SingleThreadHooks()->GetMouseHook()->RemoveEvent(Monitor->GetEventId());
  QCursor::setPos(WidgetOf(Form.get())->mapToGlobal(QPoint(20, 20)));
  for (int I = 0; I < 50 && Log.empty(); ++I) QTest::qWait(10);
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter"}));
  QCursor::setPos(WidgetOf(Form.get())->mapToGlobal(QPoint(250, 150)));
  for (int I = 0; I < 50 && Log.size() < 2; ++I) QTest::qWait(10);
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A leave"}));
}

// A window that forgets itself when the pointer leaves it.
class TLeaveUnregisters : public TTracked {
 public:
  TLeaveUnregisters(TComponent* AOwner, std::vector<std::string>* ALog, loma::TMouseMonitor* AMonitor)
      : TTracked(AOwner, ALog, "A"), FMonitor(AMonitor) {}
  void WndProc(TMessage& M) override {
    TTracked::WndProc(M);
    if (M.Msg == kLeave) FMonitor->UnregisterWindow(GetHandle());
  }

 private:
  loma::TMouseMonitor* FMonitor;
};

TEST_F(MouseMonitorTest, AWindowUnregisteringOnLeaveGetsOneLeaveAndTheNextWindowItsEnter) {
  auto* A = new TLeaveUnregisters(Form.get(), &Log, Monitor.get());
  A->SetParent(Form.get());
  A->SetBounds(0, 10, 50, 50);
  TTracked* B = Add("B", 60);
  TTracked* C = Add("C", 120);
  ShowForm();
  for (TWinControl* W : std::initializer_list<TWinControl*>{A, B, C})
    Monitor->RegisterWindow(W->GetHandle(), kEnter, kLeave);
  Monitor->SetMouseOver(0);
  Log.clear();
  // C is the last entry: it moves into A's place while A handles its leave message.
  Monitor->SetMouseOver(2);
  EXPECT_EQ(Log, (std::vector<std::string>{"A leave", "C enter"}));
  EXPECT_EQ(Monitor->GetLocation(), C->GetHandle());
  EXPECT_EQ(Monitor->GetCount(), 2);
  (void)B;
}

TEST(MouseMonitorInstanceTest, CreatedOnFirstUseAndFreedWithItsSubscription) {
  loma::DaxMouseFinalization();
  loma::DaxHooksFinalization();
  TForm Form(nullptr);
  Form.Show();
  loma::TMouseMonitor* Monitor = loma::MouseMonitor();
  ASSERT_NE(Monitor, nullptr);
  EXPECT_EQ(loma::MouseMonitor(), Monitor);
  Monitor->RegisterWindow(Form.GetHandle(), kEnter, kLeave);
  loma::TMouseHook* Hook = loma::SingleThreadHooks()->GetMouseHook();
  EXPECT_EQ(Hook->GetCount(), 1);
  EXPECT_NE(Hook->GetHookHandle(), nullptr);
  loma::DaxMouseFinalization();
  EXPECT_EQ(Hook->GetCount(), 0) << "the subscription ends with the monitor";
  EXPECT_EQ(Hook->GetHookHandle(), nullptr);
  EXPECT_EQ(loma::MouseMonitor()->GetCount(), 0) << "a fresh monitor on the next use";
  loma::DaxMouseFinalization();
  loma::DaxHooksFinalization();
}

namespace {

// A window with a vertical scroll bar: the bar is not client area.
class TScrolled : public TTracked {
 public:
  using TTracked::TTracked;

 protected:
  void CreateParams(TCreateParams& P) override {
    TTracked::CreateParams(P);
    P.Style |= WS_VSCROLL;
  }
};

}  // namespace

TEST_F(MouseMonitorTest, TimerTicksAtPointsOfTheForm) {
  auto* S = new TScrolled(Form.get(), &Log, "S");
  S->SetParent(Form.get());
  S->SetBounds(10, 10, 80, 80);
  TTracked* P = Add("P", 150);
  P->SetBounds(150, 10, 100, 100);
  auto* Child = new TTracked(Form.get(), &Log, "child");
  Child->SetParent(P);
  Child->SetBounds(50, 50, 40, 40);
  ShowForm();
  TScrollInfo Info;
  Info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  Info.nMax = 100;
  Info.nPage = 10;
  SetScrollInfo(S->GetHandle(), SB_VERT, Info, true);
  Process();
  Monitor->RegisterWindow(S->GetHandle(), kEnter, kLeave);
  Monitor->RegisterWindow(P->GetHandle(), kEnter, kLeave);
  struct TCase {
    QPoint At;  // in the form's client coordinates
    Integer MouseOver;
    const char* Why;
  };
  const TCase Cases[] = {
      {{30, 50}, 0, "S's client area"},
      {{86, 50}, -1, "S's scroll bar"},
      {{160, 20}, 1, "P's client area"},
      {{220, 80}, -1, "a child window of P, not registered"},
      {{120, 150}, -1, "the form itself, not registered"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Why);
    QCursor::setPos(WidgetOf(Form.get())->mapToGlobal(C.At));
    Monitor->TimerCallBack(nullptr);
    EXPECT_EQ(Monitor->GetMouseOver(), C.MouseOver);
  }
  // The scroll bar belongs to S: the window at that point is S, only not its client area.
  const QPoint Bar = WidgetOf(Form.get())->mapToGlobal(QPoint(86, 50));
  EXPECT_EQ(WindowFromPoint({Bar.x(), Bar.y()}), S->GetHandle());
}

TEST_F(MouseMonitorTest, MouseCallbackFollowsMovesAndNeverSwallows) {
  TTracked* A = Add("A", 0);
  TTracked* B = Add("B", 60);
  ShowForm();
  Monitor->RegisterWindow(A->GetHandle(), kEnter, kLeave);
  Monitor->RegisterWindow(B->GetHandle(), kEnter, kLeave);
  struct TCase {
    HWND Wnd;
    Cardinal Msg;
    Integer MouseOver;
  };
  const TCase Cases[] = {
      {A->GetHandle(), WM_MOUSEMOVE, 0},    {B->GetHandle(), WM_LBUTTONDOWN, 0}, {B->GetHandle(), WM_MOUSEMOVE, 1},
      {B->GetHandle(), WM_NCMOUSEMOVE, -1}, {A->GetHandle(), WM_LBUTTONUP, -1},  {Form->GetHandle(), WM_MOUSEMOVE, -1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "message " << C.Msg);
    TPoint Pt{0, 0};
    EXPECT_FALSE(Monitor->MouseCallback(C.Wnd, C.Msg, Pt, HTCLIENT, 0));
    EXPECT_EQ(Monitor->GetMouseOver(), C.MouseOver);
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A leave", "B enter", "B leave"}));
}
