// Shared hook chains over real windows: subscriber lists, ids, order, swallowing, installation.
#include <thread>

#include "VclFixture.h"
#include "lomaunit/system/DaxHooks.h"
#include "lomaunit/system/NibUtil.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/StdCtrls.h"

using namespace vcl;
using namespace vcltest;
using loma::TEventHook;
using loma::TEventKeyboardHook;
using loma::TEventMouseHook;

namespace {

// Counts a move before handing it to the base class, so Moves stays 0 exactly when no move message
// got as far as the window procedure.
class TMouseProbe : public TCustomControl {
 public:
  explicit TMouseProbe(TComponent* AOwner) : TCustomControl(AOwner) {}
  int Moves = 0;
  std::vector<Cardinal> Messages;
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_MOUSEMOVE) ++Moves;
    if (M.Msg >= WM_USER) Messages.push_back(M.Msg);
    TCustomControl::WndProc(M);
  }
};

// Gives a test a hooks object of its own: whatever an earlier test left is dropped before the
// instance is fetched, and this test's is dropped at the end. Tests that expect the first id to be
// 1 depend on that.
class HooksTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    loma::DaxHooksFinalization();
    Hooks = loma::SingleThreadHooks();
    ASSERT_NE(Hooks, nullptr);
  }
  void TearDown() override {
    // Goes before the form's teardown. Subscribers hold references to locals of the test body,
    // which has returned by now, so a message caused by closing the form must not find them still
    // subscribed.
    loma::DaxHooksFinalization();
    FormTest::TearDown();
  }
  // Treat as stale after DaxHooksFinalization; the tests that call it in a loop fetch the instance
  // again in each turn.
  loma::THooks* Hooks = nullptr;
};

}  // namespace

TEST_F(HooksTest, FullListIdsAndOrder) {
  loma::TMouseHook* Mouse = Hooks->GetMouseHook();
  EXPECT_EQ(Mouse->GetHookIdValue(), WH_MOUSE);
  EXPECT_EQ(Hooks->GetKeyboardHook()->GetHookIdValue(), WH_KEYBOARD);
  EXPECT_EQ(Hooks->GetMessageHook()->GetHookIdValue(), WH_GETMESSAGE);
  EXPECT_EQ(Mouse->GetHookHandle(), nullptr);
  for (Cardinal I = 1; I <= 32; ++I) ASSERT_EQ(Mouse->AddEvent(TEventHook([] {})), I);
  EXPECT_NE(Mouse->GetHookHandle(), nullptr) << "installed with the first subscriber";
  // The refusal is reported as id 0 and uses up no id: after 1 to 32 and this failure, the next
  // subscriber below gets 33, not 34.
  EXPECT_EQ(Mouse->AddEvent(TEventHook([] {})), 0u) << "the 33rd is refused";
  EXPECT_EQ(Mouse->GetCount(), 32);
  // Frees one of the 32 places, so the next AddEvent succeeds; the id 5 itself is not given out
  // again.
  Mouse->RemoveEvent(5);
  EXPECT_EQ(Mouse->AddEvent(TEventHook([] {})), 33u) << "ids keep rising";
  // Ids are counted per hook object.
  EXPECT_EQ(Hooks->GetKeyboardHook()->AddEvent(TEventKeyboardHook([](Cardinal, Cardinal) { return false; })), 1u);
  // Id 5 is already gone, so the loop also shows that removing a missing id from a filled list
  // leaves the others alone.
  for (Cardinal Id = 1; Id <= 33; ++Id) Mouse->RemoveEvent(Id);
  EXPECT_EQ(Mouse->GetCount(), 0);
  EXPECT_EQ(Mouse->GetHookHandle(), nullptr) << "removed with the last subscriber";
  // Removing an unknown id from an empty object asks for the (absent) hook to go: nothing happens.
  Mouse->RemoveEvent(77);
  EXPECT_EQ(Mouse->GetHookHandle(), nullptr);

  // [A, B, C] without A is [C, B].
  const Cardinal A = Mouse->AddEvent(TEventHook([] {}));
  const Cardinal B = Mouse->AddEvent(TEventHook([] {}));
  const Cardinal C = Mouse->AddEvent(TEventHook([] {}));
  Mouse->RemoveEvent(A);
  ASSERT_EQ(Mouse->GetCount(), 2);
  // The last entry takes the freed place instead of the rest moving up, so subscribers may be
  // called in another order than they were added once one has been removed.
  EXPECT_EQ(Mouse->GetSubscriberId(0), C);
  EXPECT_EQ(Mouse->GetSubscriberId(1), B);
}

TEST_F(HooksTest, SwallowingMouseSubscriberStopsTheRestButNotTheChain) {
  auto* Probe = new TMouseProbe(Form.get());
  Probe->SetParent(Form.get());
  Probe->SetBounds(0, 0, 100, 100);
  ShowForm();
  // A hook of someone else, installed first: it comes after ours in the chain.
  static int NextCalls = 0;
  // The hook procedure is a plain function pointer, so its lambda cannot capture and has to count
  // in a static. A static keeps its value when the test is repeated in one process, hence the
  // reset.
  NextCalls = 0;
  const HHOOK Other = SetWindowsHookEx(
      WH_MOUSE,
      [](int ACode, WPARAM W, LPARAM L) -> LRESULT {
        ++NextCalls;
        return CallNextHookEx(nullptr, ACode, W, L);
      },
      nullptr, GetCurrentThreadId());
  ASSERT_NE(Other, nullptr);
  std::vector<std::string> Calls;
  HWND SeenWindow = nullptr;
  Cardinal SeenMsg = 0;
  TPoint SeenPt{0, 0};
  // Captured by reference, so the same subscriber swallows the first move and lets the second one
  // through.
  bool Swallow = true;
  Hooks->GetMouseHook()->AddEvent(TEventMouseHook([&](HWND W, Cardinal M, TPoint& P, Cardinal, Cardinal) {
    Calls.push_back("first");
    SeenWindow = W;
    SeenMsg = M;
    SeenPt = P;
    return Swallow;
  }));
  Hooks->GetMouseHook()->AddEvent(TEventMouseHook([&](HWND, Cardinal, TPoint&, Cardinal, Cardinal) {
    Calls.push_back("second");
    return false;
  }));
  QTest::mouseMove(Window(), QPoint(30, 40));
  Process();
  EXPECT_EQ(Calls, (std::vector<std::string>{"first"}));
  EXPECT_GT(NextCalls, 0) << "the next hook in the chain is still called";
  EXPECT_EQ(Probe->Moves, 0) << "the swallowed move never reached the window";
  EXPECT_EQ(SeenWindow, Probe->GetHandle());
  EXPECT_EQ(SeenMsg, Cardinal{WM_MOUSEMOVE});
  // The hook reports screen coordinates. The probe sits at 0, 0 in the form, so the point 30, 40
  // is the same in both widgets before it is mapped.
  const QPoint Global = WidgetOf(Probe)->mapToGlobal(QPoint(30, 40));
  EXPECT_EQ(SeenPt, (TPoint{Global.x(), Global.y()}));
  Swallow = false;
  Calls.clear();
  QTest::mouseMove(Window(), QPoint(31, 41));
  Process();
  EXPECT_EQ(Calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_GT(Probe->Moves, 0);
  // A call with a code other than the action code reaches no subscriber.
  Calls.clear();
  TMouseHookStruct Data;
  Hooks->GetMouseHook()->GetHookProc()(1, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&Data));
  EXPECT_TRUE(Calls.empty());
  // This hook was installed by the test itself, so the test has to remove it; the fixture ends
  // just the shared hooks.
  UnhookWindowsHookEx(Other);
}

TEST_F(HooksTest, KeyboardAndMessageSubscribers) {
  auto* Edit = new TEdit(Form.get());
  Edit->SetParent(Form.get());
  ShowForm();
  Edit->SetFocus();
  std::vector<Cardinal> Keys;
  Hooks->GetKeyboardHook()->AddEvent(TEventKeyboardHook([&](Cardinal Key, Cardinal Flags) {
    Keys.push_back(Key);
    // Bit 31 of the flags is set when a key goes up, so X is swallowed on its way down and its
    // release passes.
    return Key == 'X' && !(Flags & 0x80000000u);
  }));
  std::vector<Cardinal> Messages;
  Cardinal Removal = 0;
  Hooks->GetMessageHook()->AddEvent(
      loma::TEventGetMessageHook([&](HWND, Cardinal Msg, Integer, Integer, Cardinal, TPoint&, Cardinal Flags) {
        Messages.push_back(Msg);
        Removal = Flags;
      }));
  QTest::keyClicks(WidgetOf(Edit), "axb");
  EXPECT_EQ(Edit->GetText(), "ab") << "the keyboard subscriber swallowed x";
  // The keys are virtual key codes, not characters, so typing a small a is seen as 'A'.
  EXPECT_EQ(Keys, (std::vector<Cardinal>{'A', 'A', 'X', 'X', 'B', 'B'})) << "down and up of each key";
  // Three, not two: the message hook sees the key-down of x as well, although the keyboard
  // subscriber swallows that key.
  EXPECT_EQ(std::count(Messages.begin(), Messages.end(), Cardinal{WM_KEYDOWN}), 3);
  EXPECT_EQ(Removal, Cardinal{PM_REMOVE});
  // A posted message is taken from the queue too.
  Messages.clear();
  PostMessage(Edit->GetHandle(), WM_USER + 3, 0, 0);
  Process();
  EXPECT_EQ(Messages, (std::vector<Cardinal>{WM_USER + 3}));
}

TEST_F(HooksTest, NoInstanceInTheDesigner) {
  // The fixture has already made an instance outside design mode; it has to go, or
  // SingleThreadHooks would have no reason to decide again.
  loma::DaxHooksFinalization();
  Screen()->SetDesigning(true, false);
  EXPECT_EQ(loma::SingleThreadHooks(), nullptr);
  EXPECT_EQ(loma::SingleThreadHooks(), nullptr) << "tried again, still designing";
  // The screen is shared with the other tests, so design mode must not stay on.
  Screen()->SetDesigning(false, false);
  EXPECT_NE(loma::SingleThreadHooks(), nullptr);
}

TEST(ShiftStateTest, KeysAndButtonsOfTheMessageBeingHandled) {
  EXPECT_EQ(loma::GetShiftState(), TShiftState{});
  EXPECT_EQ(loma::GetAsyncShiftState(), TShiftState{});
  struct TCase {
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Modifiers;
    TShiftState Expected;
  };
  const TCase Cases[] = {
      {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, TShiftState{ssShift, ssCtrl, ssLeft}},
      {Qt::RightButton, Qt::AltModifier, TShiftState{ssAlt, ssRight}},
      {Qt::MiddleButton, Qt::NoModifier, TShiftState{ssMiddle}},
      {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
       TShiftState{ssShift, ssCtrl, ssAlt, ssLeft}},
  };
  TForm Form(nullptr);
  Form.Show();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Button);
    TShiftState Seen;
    // The state is read inside the handler because it belongs to the message being handled; after
    // the release it is empty again.
    Form.SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, Integer, Integer) { Seen = loma::GetShiftState(); });
    QTest::mousePress(Form.Host()->Widget(), C.Button, C.Modifiers, QPoint(5, 5));
    EXPECT_EQ(Seen, C.Expected);
    // Lets go of the button before the next case. A left button still held from the first case
    // would not fit the second one, which expects just Alt and the right button.
    QTest::mouseRelease(Form.Host()->Widget(), C.Button, {}, QPoint(5, 5));
  }
  EXPECT_EQ(loma::GetShiftState(), TShiftState{}) << "all up again";
}

TEST(CursorTableTest, LoadsCursorsIntoTheScreenUnlessDesigning) {
#include "../../resources/cursors/HandPoint.xpm"
  RegisterCursorResource(loma::LomaUnitResourceModule, 8888, HandPoint_xpm, 0, 0);
  // An item pairs a cursor number with a resource id. The test registers a picture for 8888 but
  // none for 4242, so the second item stands for a resource that cannot be loaded.
  const loma::TCursorTableItem Table[] = {{8888, 8888}, {77, 4242}};
  // Fills number 77 beforehand, so that its removal by the failing item can be seen later.
  Screen()->SetCursors(77, LoadCursor(loma::LomaUnitResourceModule, 8888));
  Screen()->SetDesigning(true, false);
  // In design mode the call leaves the table alone even though the first resource could be loaded.
  loma::LoadCursors(Table, 2);
  EXPECT_EQ(Screen()->GetCursors(8888), nullptr);
  Screen()->SetDesigning(false, false);
  loma::LoadCursors(Table, 1);
  EXPECT_NE(Screen()->GetCursors(8888), nullptr);
  EXPECT_NE(Screen()->GetCursors(77), nullptr) << "only the first Count items are installed";
  loma::LoadCursors(Table, 2);
  EXPECT_NE(Screen()->GetCursors(8888), nullptr);
  EXPECT_EQ(Screen()->GetCursors(77), nullptr) << "a resource that does not load removes the number";
  // The screen outlives the test, so the number is cleared again; 77 was already emptied by the
  // last load.
  Screen()->SetCursors(8888, nullptr);
}

namespace {

// A hook of someone else, installed before ours so that it follows ours in the chain: it counts its
// calls and answers 4.
int GForeignCalls = 0;
LRESULT ForeignHook(int ACode, WPARAM AWParam, LPARAM ALParam) {
  ++GForeignCalls;
  (void)CallNextHookEx(nullptr, ACode, AWParam, ALParam);
  // A value of its own lets the tests follow this answer back through the chain: an unswallowed
  // message returns 4, a swallowed one 5. A plain 1 would mean the next hook's answer had been
  // lost.
  return 4;
}

}  // namespace

TEST_F(HooksTest, HookProceduresCallSubscribersOnlyForTheActionCodeAndAlwaysTheNextHook) {
  struct TCase {
    int Kind;
    int Code;
    bool Swallow;
    int Called;
    LRESULT Result;
  };
  // Called and Result depend on two things. With another code than HC_ACTION the subscriber is
  // skipped, so its wish to swallow has no effect and the result stays 4. Message subscribers
  // return nothing, so that kind cannot swallow and has no case giving 5.
  const TCase Cases[] = {
      {WH_MOUSE, HC_ACTION, false, 1, 4},        {WH_MOUSE, HC_ACTION, true, 1, 5},
      {WH_MOUSE, HC_NOREMOVE, true, 0, 4},       {WH_MOUSE, -1, true, 0, 4},
      {WH_KEYBOARD, HC_ACTION, false, 1, 4},     {WH_KEYBOARD, HC_ACTION, true, 1, 5},
      {WH_KEYBOARD, HC_NOREMOVE, true, 0, 4},    {WH_GETMESSAGE, HC_ACTION, false, 1, 4},
      {WH_GETMESSAGE, HC_NOREMOVE, false, 0, 4},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "kind " << C.Kind << ", code " << C.Code << ", swallow " << C.Swallow);
    // Ends the subscriber of the previous turn too, whose captured locals no longer exist.
    loma::DaxHooksFinalization();
    Hooks = loma::SingleThreadHooks();
    // Must come before AddEvent: our hook is installed with its first subscriber, and the hook
    // installed last is called first.
    const HHOOK Foreign = SetWindowsHookEx(C.Kind, &ForeignHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(Foreign, nullptr);
    GForeignCalls = 0;
    int Called = 0;
    Cardinal SeenA = 0, SeenB = 0, SeenFlags = 0;
    TPoint SeenPt{0, 0};
    HWND SeenWnd = nullptr;
    loma::THook* Hook = nullptr;
    LRESULT Result = 0;
    // Not a real window. The procedures are called directly and the handle is just compared on
    // arrival.
    const HWND Wnd = reinterpret_cast<HWND>(std::uintptr_t{0x1234});
    if (C.Kind == WH_MOUSE) {
      Hook = Hooks->GetMouseHook();
      Hooks->GetMouseHook()->AddEvent(TEventMouseHook([&](HWND W, Cardinal M, TPoint& P, Cardinal Hit, Cardinal Extra) {
        ++Called, SeenWnd = W, SeenA = M, SeenPt = P, SeenB = Hit, SeenFlags = Extra;
        return C.Swallow;
      }));
      TMouseHookStruct Data{{7, 8}, Wnd, HTCLIENT, 99};
      Result = Hook->GetHookProc()(C.Code, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&Data));
      // The values are checked when the subscriber ran; whether it should have run is checked
      // after the branches.
      if (Called) {
        EXPECT_EQ(SeenWnd, Wnd);
        EXPECT_EQ(SeenA, Cardinal{WM_LBUTTONDOWN}) << "the message is the hook's wParam";
        EXPECT_EQ(SeenPt, (TPoint{7, 8}));
        EXPECT_EQ(SeenB, Cardinal{HTCLIENT});
        EXPECT_EQ(SeenFlags, 99u);
      }
    } else if (C.Kind == WH_KEYBOARD) {
      Hook = Hooks->GetKeyboardHook();
      Hooks->GetKeyboardHook()->AddEvent(TEventKeyboardHook([&](Cardinal Key, Cardinal Flags) {
        ++Called, SeenA = Key, SeenFlags = Flags;
        return C.Swallow;
      }));
      Result = Hook->GetHookProc()(C.Code, 'Q', LPARAM{0x20000001});
      if (Called) {
        EXPECT_EQ(SeenA, Cardinal{'Q'});
        EXPECT_EQ(SeenFlags, 0x20000001u);
      }
    } else {
      Hook = Hooks->GetMessageHook();
      Hooks->GetMessageHook()->AddEvent(loma::TEventGetMessageHook(
          [&](HWND W, Cardinal M, Integer WP, Integer LP, Cardinal Time, TPoint& P, Cardinal Removal) {
            ++Called, SeenWnd = W, SeenA = M, SeenB = Time, SeenPt = P, SeenFlags = Removal;
            EXPECT_EQ(WP, 5);
            EXPECT_EQ(LP, 6);
          }));
      TMsg Msg{Wnd, WM_USER + 9, 5, 6, 4321, {3, 4}};
      // The code is HC_ACTION in the first message case although the message is merely looked at,
      // so subscribers also hear of messages that stay in the queue.
      Result = Hook->GetHookProc()(C.Code, PM_NOREMOVE, reinterpret_cast<LPARAM>(&Msg));
      if (Called) {
        EXPECT_EQ(SeenWnd, Wnd);
        EXPECT_EQ(SeenA, Cardinal{WM_USER + 9});
        EXPECT_EQ(SeenB, 4321u);
        EXPECT_EQ(SeenPt, (TPoint{3, 4}));
        EXPECT_EQ(SeenFlags, Cardinal{PM_NOREMOVE}) << "the removal flags are the hook's wParam";
      }
    }
    EXPECT_EQ(Called, C.Called);
    EXPECT_EQ(GForeignCalls, 1) << "the next hook is always called";
    EXPECT_EQ(Result, C.Result);
    // Left installed, it would be called through the chain in a later turn of the same kind, and
    // the count of 1 would become 2.
    UnhookWindowsHookEx(Foreign);
  }
}

// The subscriber removes itself while it runs, which empties the list. The hook must still stay
// installed until the message has gone to the next hook, and be removed before the procedure
// returns.
TEST_F(HooksTest, ASubscriberEndingTheLastSubscriptionWhileCalledKeepsTheChain) {
  for (const int Kind : {WH_MOUSE, WH_KEYBOARD, WH_GETMESSAGE}) {
    SCOPED_TRACE(Kind);
    loma::DaxHooksFinalization();
    Hooks = loma::SingleThreadHooks();
    const HHOOK Foreign = SetWindowsHookEx(Kind, &ForeignHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(Foreign, nullptr);
    GForeignCalls = 0;
    Cardinal Id = 0;
    loma::THook* Hook = nullptr;
    HHOOK HandleInside = nullptr;
    LRESULT Result = 0;
    TMouseHookStruct Data;
    TMsg Msg;
    if (Kind == WH_MOUSE) {
      Hook = Hooks->GetMouseHook();
      // Hook and Id are captured by reference because the id is not known until AddEvent returns;
      // the subscriber reads it when it is called.
      Id = Hooks->GetMouseHook()->AddEvent(TEventMouseHook([&](HWND, Cardinal, TPoint&, Cardinal, Cardinal) {
        // The lines after this one still use the captures, so the removal must not destroy the
        // callable that is running.
        Hook->RemoveEvent(Id);
        HandleInside = Hook->GetHookHandle();
        return true;
      }));
      Result = Hook->GetHookProc()(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&Data));
    } else if (Kind == WH_KEYBOARD) {
      Hook = Hooks->GetKeyboardHook();
      Id = Hooks->GetKeyboardHook()->AddEvent(TEventKeyboardHook([&](Cardinal, Cardinal) {
        Hook->RemoveEvent(Id);
        HandleInside = Hook->GetHookHandle();
        return true;
      }));
      Result = Hook->GetHookProc()(HC_ACTION, 'A', 1);
    } else {
      Hook = Hooks->GetMessageHook();
      Id = Hooks->GetMessageHook()->AddEvent(
          loma::TEventGetMessageHook([&](HWND, Cardinal, Integer, Integer, Cardinal, TPoint&, Cardinal) {
            Hook->RemoveEvent(Id);
            HandleInside = Hook->GetHookHandle();
          }));
      Result = Hook->GetHookProc()(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&Msg));
    }
    EXPECT_EQ(GForeignCalls, 1) << "the next hook still gets the message";
    // The swallowing answer counts although its subscriber has gone from the list meanwhile: 5 for
    // mouse and keyboard, while a message subscriber has no answer to give.
    EXPECT_EQ(Result, Kind == WH_GETMESSAGE ? 4 : 5);
    EXPECT_NE(HandleInside, nullptr) << "the hook stays until the message has passed it";
    EXPECT_EQ(Hook->GetCount(), 0);
    EXPECT_EQ(Hook->GetHookHandle(), nullptr) << "then it is removed";
    UnhookWindowsHookEx(Foreign);
  }
}

TEST_F(HooksTest, AHookIsBoundToTheUserInterfaceThreadAndAFailedInstallationIsTriedAgain) {
  // A subscription made on another thread gets its id, but no hook: that thread takes no messages.
  loma::TMouseHook* Mouse = Hooks->GetMouseHook();
  Cardinal WorkerId = 0;
  // Joined at once, so the id is written before it is read and the two threads do not use the hook
  // object together.
  std::thread([&] { WorkerId = Mouse->AddEvent(TEventHook([] {})); }).join();
  EXPECT_EQ(WorkerId, 1u);
  EXPECT_EQ(Mouse->GetHookHandle(), nullptr) << "the installation failed silently";
  // This is the second subscriber, so installation cannot depend on the list having been empty;
  // the missing handle is what calls for another try.
  EXPECT_EQ(Mouse->AddEvent(TEventHook([] {})), 2u);
  EXPECT_NE(Mouse->GetHookHandle(), nullptr) << "tried again at the next subscription";
}

namespace {

// An owner of hook objects that records what it is asked to do instead of installing hooks.
class TRecordingHooks : public loma::THooks {
 public:
  explicit TRecordingHooks(std::vector<std::string>* ALog, bool ADestroyHooks)
      : FLog(ALog), FDestroyHooks(ADestroyHooks) {
    // In a constructor the call reaches this class's own version, so the three hook objects exist
    // as soon as the owner does.
    CreateHookClasses();
  }
  ~TRecordingHooks() override {
    // Has to happen here, while this object is still a TRecordingHooks: the hook objects call back
    // to UnhookWindowsHook as they go, and in the base destructor the override is no longer
    // reachable.
    if (FDestroyHooks) DestroyHookClasses();
  }
  void CreateHookClasses() override {
    FMessageHook = new loma::TGetMessageHook(this, nullptr);
    FMouseHook = new loma::TMouseHook(this, nullptr);
    FKeyboardHook = new loma::TKeyboardHook(this, nullptr);
  }
  void SetWindowsHook(loma::THook* AHook) override {
    FLog->push_back("set " + std::to_string(AHook->GetHookIdValue()));
    // Any handle that is not null marks the hook as installed; no system hook stands behind it.
    SetHandle(AHook, reinterpret_cast<HHOOK>(std::uintptr_t{1}));
  }
  void UnhookWindowsHook(loma::THook* AHook) override {
    // A hook that was not installed leaves no entry in the log, as with the message hook, which
    // gets no subscriber in the test below.
    if (!AHook->GetHookHandle()) return;
    FLog->push_back("unhook " + std::to_string(AHook->GetHookIdValue()));
    SetHandle(AHook, nullptr);
  }

 private:
  // Not owned; the log must outlive this object, because the destructor still writes to it.
  std::vector<std::string>* FLog;
  bool FDestroyHooks;
};

}  // namespace

TEST(HooksOwnerTest, AnOwnerDestroysItsHookObjectsAndTheyRemoveTheirInstalledHooks) {
  for (const bool DestroyHooks : {true, false}) {
    SCOPED_TRACE(DestroyHooks);
    // The numbers in the log are the hook kinds: 7 is WH_MOUSE and 2 is WH_KEYBOARD. Installation
    // follows the order of subscription, mouse first, and destruction runs the other way, keyboard
    // first. Without DestroyHookClasses the log ends after the two installations.
    std::vector<std::string> Log;
    auto* Owner = new TRecordingHooks(&Log, DestroyHooks);
    EXPECT_EQ(Owner->GetMouseHook()->AddEvent(TEventHook([] {})), 1u);
    EXPECT_EQ(Owner->GetKeyboardHook()->AddEvent(TEventHook([] {})), 1u);
    delete Owner;  // never a call of the owner's operations once it is only a THooks
    if (DestroyHooks)
      EXPECT_EQ(Log, (std::vector<std::string>{"set 7", "set 2", "unhook 2", "unhook 7"}));
    else
      EXPECT_EQ(Log, (std::vector<std::string>{"set 7", "set 2"}));
  }
}
