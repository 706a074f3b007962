// Hooks over an application-wide event filter: every input event of a window of the process passes
// through the installed hook chains before the window sees it.
#include "platform/vcl/Hooks.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/qt/Host.h"
#include "platform/qt/KeyMap.h"
#include "platform/vcl/Windows.h"

namespace vcl {

namespace {

// Keeps three chains of hook records, for keyboard, fetched-message and mouse hooks, and feeds
// them from a Qt event filter set on the application. SetWindowsHookEx puts a record at the front
// of its chain, and UpdateFilter installs the filter with the first one; UnhookWindowsHookEx
// removes the record and drops the filter with the last. The filter turns a Qt event into the
// platform's message data and calls the front hook alone, which reaches the older ones through
// CallNextHookEx. A handle is the address of its record.
struct THookRecord {
  int Kind;
  HOOKPROC Proc;
};

// Any kind other than the first two gets the mouse chain, so SetWindowsHookEx checks the kind
// before it stores a record.
std::vector<THookRecord*>& Chain(int AKind) {
  static std::vector<THookRecord*> Keyboard, GetMessage, Mouse;
  return AKind == WH_KEYBOARD ? Keyboard : AKind == WH_GETMESSAGE ? GetMessage : Mouse;
}

// Threads are numbered 1, 2, 3 in the order in which they first ask; the atomic counter keeps two
// threads from getting the same number.
Cardinal ThreadNumber() noexcept {
  static std::atomic<Cardinal> Next{1};
  thread_local const Cardinal Number = Next++;
  return Number;
}

// An older hook runs only when the newer one passes the call on. The record is not read after the
// call, so a hook may remove itself while it runs.
LRESULT CallChain(int AKind, WPARAM AWParam, LPARAM ALParam) {
  const std::vector<THookRecord*>& List = Chain(AKind);
  if (List.empty()) return 0;
  return List.front()->Proc(HC_ACTION, AWParam, ALParam);
}

// The message a mouse event is for the window system, with the window and hit-test code.
bool MouseMessage(QObject* AReceiver, QMouseEvent* AEvent, TMsg& AMsg, Cardinal& AHitTest) {
  auto* Widget = qobject_cast<QWidget*>(AReceiver);
  if (!Widget) return false;
  // The receiver may be a child such as a scroll bar, so the nearest host at or above it is taken;
  // with none the window is null.
  detail::THost* Host = detail::THost::Containing(Widget);
  AMsg.hwnd = Host ? Host->Handle() : nullptr;
  const QPoint Global = AEvent->globalPosition().toPoint();
  AMsg.pt = {Global.x(), Global.y()};
  bool Client = true;
  // On the host's own widget the client rectangle decides: with a client origin of (2, 2) the
  // widget point (1, 1) becomes (-1, -1) and is outside.
  if (Host && Host->Widget() == Widget) {
    const QPoint P = Widget->mapFromGlobal(Global) - Host->ClientOrigin();
    Client = PtInRect(Host->ClientRect(), {P.x(), P.y()});
  } else if (Host && qobject_cast<QScrollBar*>(Widget) && Widget->parentWidget() == Host->Widget()) {
    Client = false;
  }
  AHitTest = Client ? HTCLIENT : (qobject_cast<QScrollBar*>(Widget) ? HTVSCROLL : HTBORDER);
  const Qt::MouseButton B = AEvent->button();
  const int Base = B == Qt::LeftButton ? 0 : B == Qt::RightButton ? 3 : B == Qt::MiddleButton ? 6 : 0;
  switch (AEvent->type()) {
    case QEvent::MouseMove: AMsg.message = WM_MOUSEMOVE; break;
    case QEvent::MouseButtonPress: AMsg.message = static_cast<Cardinal>(WM_LBUTTONDOWN + Base); break;
    case QEvent::MouseButtonRelease: AMsg.message = static_cast<Cardinal>(WM_LBUTTONUP + Base); break;
    case QEvent::MouseButtonDblClick: AMsg.message = static_cast<Cardinal>(WM_LBUTTONDBLCLK + Base); break;
    default: return false;
  }
  // Over the frame or a scroll bar the non-client messages (WM_NCMOUSEMOVE = 0xA0 and on).
  if (!Client) AMsg.message = AMsg.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
  AMsg.lParam = MakeLParam(Global.x(), Global.y());
  return true;
}

class THookFilter : public QObject {
 public:
  // Returning true keeps the event from its receiver, which takes a non-zero answer from the mouse
  // or keyboard chain. The message chain runs first and its answer is ignored, so it cannot hold
  // an event back.
  bool eventFilter(QObject* AReceiver, QEvent* AEvent) override {
    switch (AEvent->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: {
        TMsg Msg;
        Cardinal HitTest = 0;
        if (!MouseMessage(AReceiver, static_cast<QMouseEvent*>(AEvent), Msg, HitTest)) return false;
        Msg.time = static_cast<Cardinal>(QDateTime::currentMSecsSinceEpoch());
        if (!Chain(WH_GETMESSAGE).empty()) CallChain(WH_GETMESSAGE, PM_REMOVE, reinterpret_cast<LPARAM>(&Msg));
        if (Chain(WH_MOUSE).empty()) return false;
        // Data and Msg live on the stack, so the pointers a hook gets are good only until it
        // returns.
        TMouseHookStruct Data{Msg.pt, Msg.hwnd, HitTest, 0};
        return CallChain(WH_MOUSE, Msg.message, reinterpret_cast<LPARAM>(&Data)) != 0;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* Event = static_cast<QKeyEvent*>(AEvent);
        const Word Key = detail::QtKeyToVirtualKey(Event->key(), Event->modifiers() & Qt::KeypadModifier);
        if (Key == 0) return false;
        // The platform's key data: repeat count 1 in the low word, bit 30 for a key that was
        // already down. An auto-repeat sets bit 30, and so does a release, since a key must be
        // down to be released.
        LPARAM Flags = 1;
        if (Event->modifiers() & Qt::AltModifier) Flags |= KF_ALTDOWN_BIT;
        if (Event->isAutoRepeat()) Flags |= LPARAM{1} << 30;
        if (AEvent->type() == QEvent::KeyRelease) Flags |= KF_UP_BIT | (LPARAM{1} << 30);
        if (!Chain(WH_GETMESSAGE).empty()) {
          TMsg Msg;
          // A receiver that is not a widget casts to null, and the message then has a null window.
          detail::THost* Host = detail::THost::Containing(qobject_cast<QWidget*>(AReceiver));
          Msg.hwnd = Host ? Host->Handle() : nullptr;
          Msg.message = AEvent->type() == QEvent::KeyRelease ? WM_KEYUP : WM_KEYDOWN;
          Msg.wParam = Key;
          Msg.lParam = Flags;
          Msg.time = static_cast<Cardinal>(QDateTime::currentMSecsSinceEpoch());
          CallChain(WH_GETMESSAGE, PM_REMOVE, reinterpret_cast<LPARAM>(&Msg));
        }
        if (Chain(WH_KEYBOARD).empty()) return false;
        return CallChain(WH_KEYBOARD, Key, Flags) != 0;
      }
      default: return false;
    }
  }
};

// The application owns the filter as its parent. The QPointer turns null when the application
// deletes it, so UpdateFilter never meets a stale pointer.
QPointer<THookFilter> GFilter;

// Must run after each change of a chain. Deleting the filter also takes it off the application.
void UpdateFilter() {
  const bool Wanted = !Chain(WH_KEYBOARD).empty() || !Chain(WH_GETMESSAGE).empty() || !Chain(WH_MOUSE).empty();
  if (Wanted && !GFilter && QApplication::instance()) {
    GFilter = new THookFilter;
    GFilter->setParent(QApplication::instance());
    QApplication::instance()->installEventFilter(GFilter);
  } else if (!Wanted && GFilter) {
    delete GFilter.data();
  }
}

}  // namespace

Cardinal GetCurrentThreadId() noexcept {
  return ThreadNumber();
}

void detail::CallGetMessageHooks(HWND AWnd, Cardinal AMsg, WPARAM AWParam, LPARAM ALParam) {
  if (Chain(WH_GETMESSAGE).empty()) return;
  TMsg Msg;
  Msg.hwnd = AWnd;
  Msg.message = AMsg;
  Msg.wParam = AWParam;
  Msg.lParam = ALParam;
  Msg.time = static_cast<Cardinal>(QDateTime::currentMSecsSinceEpoch());
  const QPoint P = QCursor::pos();
  Msg.pt = {P.x(), P.y()};
  CallChain(WH_GETMESSAGE, PM_REMOVE, reinterpret_cast<LPARAM>(&Msg));
}

// Gives null for a kind without a chain, a null procedure or a missing application. AThreadId must
// be the caller's own number, so 0 is refused.
HHOOK SetWindowsHookEx(int AIdHook, HOOKPROC AProc, void*, Cardinal AThreadId) {
  if (AIdHook != WH_KEYBOARD && AIdHook != WH_GETMESSAGE && AIdHook != WH_MOUSE) return nullptr;
  if (!AProc || !QApplication::instance()) return nullptr;
  // Only the application's thread takes window messages: a hook of any other thread would see none.
  if (AThreadId != GetCurrentThreadId() || QThread::currentThread() != QApplication::instance()->thread())
    return nullptr;
  auto* Record = new THookRecord{AIdHook, AProc};
  auto& List = Chain(AIdHook);
  // The newest hook goes first: after A and then B the chain is B, A, and B decides whether A is
  // called.
  List.insert(List.begin(), Record);
  UpdateFilter();
  return reinterpret_cast<HHOOK>(Record);
}

// The handle is only compared with the addresses in the chains and not read before a match, so one
// that is in no chain gives false.
bool UnhookWindowsHookEx(HHOOK AHook) {
  auto* Record = reinterpret_cast<THookRecord*>(AHook);
  for (int Kind : {WH_KEYBOARD, WH_GETMESSAGE, WH_MOUSE}) {
    auto& List = Chain(Kind);
    const auto It = std::find(List.begin(), List.end(), Record);
    if (It == List.end()) continue;
    List.erase(It);
    delete Record;
    UpdateFilter();
    return true;
  }
  return false;
}

// The handle alone tells the chain and the place in it. The result is 0, which lets an event
// through, when the hook is the oldest one or is no longer in a chain.
LRESULT CallNextHookEx(HHOOK AHook, int ACode, WPARAM AWParam, LPARAM ALParam) {
  auto* Record = reinterpret_cast<THookRecord*>(AHook);
  for (int Kind : {WH_KEYBOARD, WH_GETMESSAGE, WH_MOUSE}) {
    const auto& List = Chain(Kind);
    const auto It = std::find(List.begin(), List.end(), Record);
    if (It == List.end()) continue;
    if (It + 1 == List.end()) return 0;
    return (*(It + 1))->Proc(ACode, AWParam, ALParam);
  }
  return 0;
}

}  // namespace vcl
