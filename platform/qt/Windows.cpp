// Window services on handles.
#include "platform/vcl/Windows.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "platform/qt/Host.h"

namespace vcl {

using detail::THost;

// Runs the handler at once, inside the call. Result starts at 0, so a message that sets no result
// answers 0, the same as a handle without a host.
LRESULT SendMessage(HWND AWnd, Cardinal AMsg, WPARAM AWParam, LPARAM ALParam) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return 0;
  TMessage Message{AMsg, AWParam, ALParam, 0};
  Host->Dispatch(Message, nullptr);
  return Message.Result;
}

// True means only that the message was queued: it is delivered from the event loop after the
// caller returns, and its result is dropped.
bool PostMessage(HWND AWnd, Cardinal AMsg, WPARAM AWParam, LPARAM ALParam) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return false;
  // The window can be destroyed before the timer fires, so the lambda holds a guarded pointer and
  // not the THost.
  QPointer<QWidget> Target(Host->Widget());
  QTimer::singleShot(0, Host->Widget(), [Target, AWnd, AMsg, AWParam, ALParam]() {
    if (!Target) return;
    // Hooks run before delivery and may destroy the window; SendMessage looks the handle up again,
    // so it then finds no host and returns 0.
    detail::CallGetMessageHooks(AWnd, AMsg, AWParam, ALParam);
    SendMessage(AWnd, AMsg, AWParam, ALParam);
  });
  return true;
}

bool IsWindow(HWND AWnd) noexcept {
  return THost::OfHandle(AWnd) != nullptr;
}

// Only marks the area for a later paint. A null ARect means the whole client area, and a rectangle
// wholly outside it counts as success.
bool InvalidateRect(HWND AWnd, const TRect* ARect, bool) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return false;
  const TRect Client = Host->ClientRect();
  TRect R = ARect ? *ARect : Client;
  TRect Clipped;
  if (!IntersectRect(Clipped, R, Client)) return true;
  // Client coordinates start at ClientOrigin inside the widget, while update() wants widget
  // coordinates. With a 100 x 80 client, a rectangle 90,70,120,100 is clipped to 90,70,100,80 and
  // then shifted by the origin.
  const QPoint Origin = Host->ClientOrigin();
  Host->Widget()->update(QRect(Clipped.Left + Origin.x(), Clipped.Top + Origin.y(), Clipped.Right - Clipped.Left,
                               Clipped.Bottom - Clipped.Top));
  return true;
}

bool UpdateWindow(HWND AWnd) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return false;
  QWidget* Window = Host->Widget()->window();
  if (!Window->isVisible()) return true;
  // Qt collects repaints on the top-level window, so delivering its UpdateRequest paints what is
  // pending in the whole window, not just in AWnd.
  QCoreApplication::sendPostedEvents(Window, QEvent::UpdateRequest);
  return true;
}

// Returns 0 only for an unknown handle; ScrollWindow relies on that to report success.
int ScrollWindowEx(HWND AWnd, int DX, int DY, const TRect* AScroll, const TRect* AClip, void*, TRect* AUpdate,
                   Cardinal AFlags) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return 0;
  const TRect Client = Host->ClientRect();
  TRect Area = AScroll ? *AScroll : Client;
  // Area may be source and destination at once because IntersectRect finishes its result in a
  // local first. A clip that misses Area leaves it empty, and then no pixels are moved.
  if (AClip) IntersectRect(Area, Area, *AClip);
  IntersectRect(Area, Area, Client);
  const QPoint Origin = Host->ClientOrigin();
  // Qt repaints the whole scrolled area when a part of the window waits to be painted (a child
  // just hidden or moved, a rectangle invalidated): that part is painted first, so only the
  // uncovered strip is left to paint after the move.
  if (!IsRectEmpty(Area) && !Host->Widget()->testAttribute(Qt::WA_WState_InPaintEvent)) UpdateWindow(AWnd);
  if (!IsRectEmpty(Area))
    Host->Widget()->scroll(
        DX, DY, QRect(Area.Left + Origin.x(), Area.Top + Origin.y(), Area.Right - Area.Left, Area.Bottom - Area.Top));
  // Children move by the full distance whether or not they lie inside Area; SetBounds keeps their
  // size.
  if (AFlags & SW_SCROLLCHILDREN) {
    TWinControl* Control = Host->Control();
    for (Integer I = 0; I < Control->GetControlCount(); ++I) {
      TControl* Child = Control->GetControl(I);
      Child->SetBounds(Child->GetLeft() + DX, Child->GetTop() + DY, Child->GetWidth(), Child->GetHeight());
    }
  }
  if (AUpdate) {
    // The uncovered strip (the larger one when both directions move).
    *AUpdate = Area;
    // With DX 0 and an Area from top 0 to bottom 100, DY 20 uncovers 0 to 20 and DY -20 uncovers
    // 80 to 100. The min and max keep the strip inside Area when the distance exceeds its size.
    if (DY > 0)
      AUpdate->Bottom = std::min(Area.Bottom, Area.Top + DY);
    else if (DY < 0)
      AUpdate->Top = std::max(Area.Top, Area.Bottom + DY);
    else if (DX > 0)
      AUpdate->Right = std::min(Area.Right, Area.Left + DX);
    else if (DX < 0)
      AUpdate->Left = std::max(Area.Left, Area.Right + DX);
  }
  return 2;  // a simple region
}

// Child controls follow only when no scroll rectangle is given, that is when the whole client area
// moves.
bool ScrollWindow(HWND AWnd, int DX, int DY, const TRect* AScroll, const TRect* AClip) {
  return ScrollWindowEx(AWnd, DX, DY, AScroll, AClip, nullptr, nullptr,
                        SW_INVALIDATE | (AScroll ? 0u : Cardinal{SW_SCROLLCHILDREN})) != 0;
}

// Changes only the fields named in fMask, then brings position and bar into line with the merged
// state. Returns the position after clamping, which can differ from the one asked for.
int SetScrollInfo(HWND AWnd, int ABar, const TScrollInfo& AInfo, bool) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host || (ABar != SB_HORZ && ABar != SB_VERT)) return 0;
  THost::TBarState& S = Host->Bar(ABar);
  if (AInfo.fMask & SIF_RANGE) {
    S.Min = AInfo.nMin;
    S.Max = AInfo.nMax;
  }
  if (AInfo.fMask & SIF_PAGE) S.Page = static_cast<int>(AInfo.nPage);
  if (AInfo.fMask & SIF_POS) S.Pos = AInfo.nPos;
  // The position stays within Min .. Max - Page + 1.
  const int Top = std::max(S.Min, S.Max - std::max(S.Page, 1) + 1);
  // For 0 to 99 with page 10, Top is 90, so position 95 becomes 90. A page of 0 counts as 1, which
  // lets the position reach Max. Top is never below Min, so a page larger than the range gives
  // clamp valid bounds and the position Min.
  S.Pos = std::clamp(S.Pos, S.Min, Top);
  // There is nothing to scroll when the page covers the range: for 0 to 99, page 100 does and page
  // 99 does not.
  const bool Nothing = S.Max <= S.Min || S.Page > S.Max - S.Min;
  QScrollBar* Bar = Host->ScrollBar(ABar);
  if (Bar) {
    S.Disabled = Nothing && (AInfo.fMask & SIF_DISABLENOSCROLL);
    const bool Hide = Nothing && !(AInfo.fMask & SIF_DISABLENOSCROLL);
    // isHidden() tells the bar's own setting; isVisible() would also be false while the window is
    // not shown yet.
    if (Bar->isHidden() != Hide) {
      Bar->setHidden(Hide);
      Host->LayoutScrollBars();
      TWinControl* Control = Host->Control();
      // Showing or hiding a bar changes the client size, so the control is told after the new
      // layout. A WM_SIZE handler may call SetScrollInfo again; the bar already has its new state,
      // so the same outcome does not send another WM_SIZE.
      Control->Perform(WM_SIZE, 0, MakeLParam(Control->GetClientWidth(), Control->GetClientHeight()));
    }
    Host->UpdateScrollBar(ABar);
  }
  return S.Pos;
}

// Fields not named in fMask are left as the caller set them, and on failure the whole structure
// is.
bool GetScrollInfo(HWND AWnd, int ABar, TScrollInfo& AInfo) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host || (ABar != SB_HORZ && ABar != SB_VERT)) return false;
  const THost::TBarState& S = Host->Bar(ABar);
  if (AInfo.fMask & SIF_RANGE) {
    AInfo.nMin = S.Min;
    AInfo.nMax = S.Max;
  }
  if (AInfo.fMask & SIF_PAGE) AInfo.nPage = static_cast<Cardinal>(S.Page);
  if (AInfo.fMask & SIF_POS) AInfo.nPos = S.Pos;
  if (AInfo.fMask & SIF_TRACKPOS) AInfo.nTrackPos = S.TrackPos;
  return true;
}

// Range and page stay as they are, since only SIF_POS is set; SetScrollInfo clamps APos. The old
// position is returned, not the new one.
int SetScrollPos(HWND AWnd, int ABar, int APos, bool ARedraw) {
  TScrollInfo Info;
  Info.fMask = SIF_POS;
  GetScrollInfo(AWnd, ABar, Info);
  const int Old = Info.nPos;
  Info.nPos = APos;
  SetScrollInfo(AWnd, ABar, Info, ARedraw);
  return Old;
}

int GetScrollPos(HWND AWnd, int ABar) {
  TScrollInfo Info;
  Info.fMask = SIF_POS;
  return GetScrollInfo(AWnd, ABar, Info) ? Info.nPos : 0;
}

HWND GetFocus() noexcept {
  THost* Host = THost::Containing(QApplication::focusWidget());
  return Host ? Host->Handle() : nullptr;
}

// An unknown or null handle leaves the focus where it is. The previous focus is read first,
// because the calls below may change it.
HWND SetFocus(HWND AWnd) {
  const HWND Old = GetFocus();
  if (THost* Host = THost::OfHandle(AWnd)) {
    QWidget* Window = Host->Widget()->window();
    // Qt gives keyboard focus only within the active window, so the window is activated before the
    // widget asks for it.
    if (!Window->isActiveWindow()) Window->activateWindow();
    Host->Widget()->setFocus(Qt::OtherFocusReason);
  }
  return Old;
}

// Answers only the two style words, taken from the host's creation parameters; other indexes give
// 0.
LongInt GetWindowLong(HWND AWnd, int AIndex) noexcept {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return 0;
  switch (AIndex) {
    case GWL_STYLE: return static_cast<LongInt>(Host->Params().Style);
    case GWL_EXSTYLE: return static_cast<LongInt>(Host->Params().ExStyle);
    default: return 0;
  }
}

HWND GetParent(HWND AWnd) noexcept {
  THost* Host = THost::OfHandle(AWnd);
  // A top-level window can still have a Qt parent widget, such as a dialog's owner; it is reported
  // as having none.
  if (!Host || Host->Widget()->isWindow()) return nullptr;
  THost* Parent = THost::Containing(Host->Widget()->parentWidget());
  return Parent ? Parent->Handle() : nullptr;
}

namespace {
// Becomes null by itself when the capturing widget is destroyed, so GetCapture then reports no
// capture.
QPointer<QWidget> GCapture;
}

HWND SetCapture(HWND AWnd) {
  const HWND Old = GetCapture();
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return Old;
  if (GCapture && GCapture != Host->Widget()) {
    GCapture->releaseMouse();
    // The loser is notified before GCapture changes, so GetCapture still names it inside the
    // handler. Capturing again for the same window skips this message.
    SendMessage(Old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(AWnd));
  }
  GCapture = Host->Widget();
  GCapture->grabMouse();
  return Old;
}

HWND GetCapture() noexcept {
  if (!GCapture) return nullptr;
  THost* Host = THost::OfWidget(GCapture);
  return Host ? Host->Handle() : nullptr;
}

bool ReleaseCapture() {
  if (!GCapture) return true;
  const HWND Old = GetCapture();
  QPointer<QWidget> Widget = GCapture;
  // Cleared before the message goes out, so a handler sees no capture and a nested ReleaseCapture
  // returns at once. The local copy keeps the widget reachable for releaseMouse.
  GCapture = nullptr;
  Widget->releaseMouse();
  SendMessage(Old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

bool GetCursorPos(TPoint& APoint) {
  const QPoint P = QCursor::pos();
  APoint = {P.x(), P.y()};
  return true;
}

bool SetCursorPos(int X, int Y) {
  QCursor::setPos(X, Y);
  return true;
}

HWND WindowFromPoint(const TPoint& APoint) {
  THost* Host = THost::Containing(QApplication::widgetAt(APoint.X, APoint.Y));
  return Host ? Host->Handle() : nullptr;
}

bool ScreenToClient(HWND AWnd, TPoint& APoint) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return false;
  // With the widget at screen 100,100 and a client origin of 2,2, screen point 110,110 becomes
  // client 8,8. ClientToScreen adds the same origin before mapping, which makes it the inverse.
  const QPoint P = Host->Widget()->mapFromGlobal(QPoint(APoint.X, APoint.Y)) - Host->ClientOrigin();
  APoint = {P.x(), P.y()};
  return true;
}

bool ClientToScreen(HWND AWnd, TPoint& APoint) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return false;
  const QPoint P = Host->Widget()->mapToGlobal(QPoint(APoint.X, APoint.Y) + Host->ClientOrigin());
  APoint = {P.x(), P.y()};
  return true;
}

bool GetClientRect(HWND AWnd, TRect& ARect) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) {
    ARect = {0, 0, 0, 0};
    return false;
  }
  ARect = Host->ClientRect();
  return true;
}

// Gives screen coordinates with exclusive right and bottom: a 200 x 80 widget at 100,50 yields
// 100,50,300,130. For a top-level window Qt's width and height leave out the window manager's
// frame.
bool GetWindowRect(HWND AWnd, TRect& ARect) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) {
    ARect = {0, 0, 0, 0};
    return false;
  }
  const QPoint P = Host->Widget()->mapToGlobal(QPoint(0, 0));
  ARect = {P.x(), P.y(), P.x() + Host->Widget()->width(), P.y() + Host->Widget()->height()};
  return true;
}

bool IsWindowVisible(HWND AWnd) {
  THost* Host = THost::OfHandle(AWnd);
  // False as well when an ancestor is hidden; isEnabled below likewise follows the ancestors.
  return Host && Host->Widget()->isVisible();
}

bool IsWindowEnabled(HWND AWnd) {
  THost* Host = THost::OfHandle(AWnd);
  return Host && Host->Widget()->isEnabled();
}

bool IntersectRect(TRect& ADest, const TRect& A, const TRect& B) noexcept {
  // Built in a local so that ADest may be the same object as A or B. For example 0,0,10,10 and
  // 5,5,20,20 give 5,5,10,10.
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  if (IsRectEmpty(R)) {
    ADest = {0, 0, 0, 0};
    return false;
  }
  ADest = R;
  return true;
}

bool UnionRect(TRect& ADest, const TRect& A, const TRect& B) noexcept {
  // An empty rectangle is ignored; otherwise 0,0,0,0 joined with 50,50,60,60 would stretch to the
  // origin.
  if (IsRectEmpty(A)) {
    ADest = B;
  } else if (IsRectEmpty(B)) {
    ADest = A;
  } else {
    ADest = {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
             std::max(A.Bottom, B.Bottom)};
  }
  return !IsRectEmpty(ADest);
}

namespace {
SmallInt KeyState(int AVirtualKey, Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons) {
  bool Down = false;
  switch (AVirtualKey) {
    case VK_SHIFT: Down = AModifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: Down = AModifiers & Qt::ControlModifier; break;
    case VK_MENU: Down = AModifiers & Qt::AltModifier; break;
    case VK_LBUTTON: Down = AButtons & Qt::LeftButton; break;
    case VK_RBUTTON: Down = AButtons & Qt::RightButton; break;
    case VK_MBUTTON: Down = AButtons & Qt::MiddleButton; break;
    default: break;
  }
  // -32768 sets just the high bit, so callers test for a value below 0. Keys outside the switch
  // read as up, and no toggle state is reported.
  return Down ? static_cast<SmallInt>(-32768) : SmallInt{0};
}
}  // namespace

// Uses the modifiers as of the events Qt has processed, whereas GetAsyncKeyState queries the
// keyboard's present state. Both take the mouse buttons from processed events.
SmallInt GetKeyState(int AVirtualKey) {
  return KeyState(AVirtualKey, QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons());
}

SmallInt GetAsyncKeyState(int AVirtualKey) {
  return KeyState(AVirtualKey, QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

// Screen sizes are those of the primary screen, 0 without one; the other metrics are fixed values,
// and an unlisted index gives 0.
int GetSystemMetrics(int AIndex) {
  QScreen* S = QGuiApplication::primaryScreen();
  switch (AIndex) {
    case SM_CXSCREEN: return S ? S->geometry().width() : 0;
    case SM_CYSCREEN: return S ? S->geometry().height() : 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    default: return 0;
  }
}

TShiftState KeysToShiftState(WPARAM AKeys) noexcept {
  TShiftState Result;
  if (AKeys & MK_SHIFT) Result.Include(ssShift);
  if (AKeys & MK_CONTROL) Result.Include(ssCtrl);
  if (AKeys & MK_LBUTTON) Result.Include(ssLeft);
  if (AKeys & MK_RBUTTON) Result.Include(ssRight);
  if (AKeys & MK_MBUTTON) Result.Include(ssMiddle);
  // The mouse key flags carry no Alt bit, so Alt is read from the keyboard state.
  if (GetKeyState(VK_MENU) < 0) Result.Include(ssAlt);
  return Result;
}

TShiftState KeyDataToShiftState(LPARAM AKeyData) {
  TShiftState Result;
  if (GetKeyState(VK_SHIFT) < 0) Result.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) Result.Include(ssCtrl);
  // Here Alt comes with the message itself, while Shift and Ctrl have to be asked for.
  if (AKeyData & KF_ALTDOWN_BIT) Result.Include(ssAlt);
  return Result;
}

}  // namespace vcl
