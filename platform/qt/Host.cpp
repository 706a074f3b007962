// The host widget: from Qt events to messages, and the window's own default processing.
#include "platform/qt/Host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <algorithm>
#include <unordered_map>

#include "platform/qt/DeviceContext.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/QtText.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace vcl::detail {

namespace {
// Turns the Qt events of a widget into window messages for the control bound to it, and offers the
// default processing the control can ask for. HandleEvent sorts the events, the paint, mouse and
// key methods build messages, and Dispatch runs the control's window procedure; DefaultMessage
// finds the event behind a message and hands it to Qt's own code. A handler can end its window at
// any point, so Detach clears FControl at once, leaves the widget alive until the depth counters
// are back at zero, and Dispatch reports the loss by returning false.
std::unordered_map<const QWidget*, THost*>& Registry() {
  static std::unordered_map<const QWidget*, THost*> Map;
  return Map;
}
std::unordered_map<HWND, THost*>& Handles() {
  static std::unordered_map<HWND, THost*> Map;
  return Map;
}
// SetWidget and Rebind each add 2 before use, so the handles run 2, 4, 6 and so on.
std::uintptr_t GLastHandle = 0;
// Widgets detached during an event of their own, waiting for it to end before they are kept or
// deleted.
std::vector<THost*>& Pending() {
  static std::vector<THost*> List;
  return List;
}
constexpr int kScrollBarSize = 16;
}  // namespace

// Shared by all hosts: FocusOut stores the widget that loses the focus, and the next FocusIn reads
// it to name the previous window in WM_SETFOCUS, then clears it. Detach clears it too, so that it
// does not outlive its widget.
TFocusChange& FocusChange() noexcept {
  static TFocusChange Change;
  return Change;
}

// Detach may have removed the entries already, so each is erased only while it still points to
// this host. The pending list must lose it as well, because ProtectPendingChildren reads every
// host in that list.
THost::~THost() {
  if (FWidget && Registry().count(FWidget) && Registry()[FWidget] == this) Registry().erase(FWidget);
  if (const auto It = Handles().find(FHandle); It != Handles().end() && It->second == this) Handles().erase(It);
  auto& List = Pending();
  List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

void THost::SetWidget(QWidget* AWidget) {
  FWidget = AWidget;
  Registry()[AWidget] = this;
  // Handles are even numbers counted up, never null and never reused.
  GLastHandle += 2;
  FHandle = reinterpret_cast<HWND>(GLastHandle);
  Handles()[FHandle] = this;
  // The first attribute keeps Qt from clearing the widget before a paint. Mouse tracking makes
  // moves arrive with no button held, and with NoFocus a click or Tab does not move the focus by
  // Qt's own rules.
  AWidget->setAttribute(Qt::WA_OpaquePaintEvent);
  AWidget->setMouseTracking(true);
  AWidget->setFocusPolicy(Qt::NoFocus);
  AWidget->setAutoFillBackground(false);
}

// A host whose control is gone counts as no host, so a window being taken down is not found.
THost* THost::OfWidget(const QWidget* AWidget) noexcept {
  const auto& Map = Registry();
  const auto It = Map.find(AWidget);
  return It == Map.end() || !It->second->FControl ? nullptr : It->second;
}

THost* THost::OfHandle(HWND AWnd) noexcept {
  const auto& Map = Handles();
  const auto It = Map.find(AWnd);
  return It == Map.end() || !It->second->FControl ? nullptr : It->second;
}

THost* THost::Containing(const QWidget* AWidget) noexcept {
  for (const QWidget* W = AWidget; W; W = W->parentWidget())
    if (THost* Host = OfWidget(W)) return Host;
  return nullptr;
}

// Cuts the host off from its control, then keeps, postpones or deletes the widget. FControl is
// cleared first: a Dispatch still on the stack then returns false, and the handle leads nowhere.
void THost::Detach() {
  FControl = nullptr;
  Registry().erase(FWidget);
  Handles().erase(FHandle);
  if (FocusChange().Old == FWidget) FocusChange().Old = nullptr;
  ForgetCapture(FWidget);
  ProtectPendingChildren();
  // FDepth counts the messages being dispatched, FEventDepth the Qt events being handled. With
  // either above zero, code of this widget is still on the stack and a delete would pull the
  // object from under it.
  const bool Busy = FDepth > 0 || FEventDepth > 0;
  if (!Busy && Recyclable() && Recycle()) return;
  if (Busy && Recyclable()) {
    // Kept where it is until its event is over (a widget being deleted takes its children along:
    // ProtectPendingChildren moves this one out first).
    FWidget->hide();
    FDetachPending = true;
    Pending().push_back(this);
    return;
  }
  // Without a parent the widget cannot be deleted along with one before its own event is over;
  // deleteLater waits for the event loop.
  if (Busy) {
    FWidget->hide();
    FWidget->setParent(nullptr);
    FWidget->deleteLater();
  } else {
    // No member may be used after this delete.
    delete FWidget;  // the widget is this host
  }
}

// Deleting a Qt widget deletes its children too. A pending host below this widget may still be
// inside its own event, so it is moved out and lives on without a parent.
void THost::ProtectPendingChildren() {
  for (THost* P : Pending())
    if (P != this && FWidget->isAncestorOf(P->FWidget)) P->FWidget->setParent(nullptr);
}

// The postponed end runs only when the outermost event and message are both over; the same test in
// Dispatch covers a message sent outside an event.
void THost::EventLeft() {
  --FEventDepth;
  if (FDetachPending && FDepth == 0 && FEventDepth == 0) FinishDetach();
}

// A widget that has lost its parent, for example through ProtectPendingChildren, is not offered to
// Recycle but deleted later.
void THost::FinishDetach() {
  FDetachPending = false;
  auto& List = Pending();
  List.erase(std::remove(List.begin(), List.end(), this), List.end());
  // Qt's own code may still be on the stack (a signal of the widget ended the window): the widget
  // is kept, or deleted later, never now.
  if (FWidget->parentWidget() && Recycle()) return;
  FWidget->setParent(nullptr);
  FWidget->deleteLater();
}

// Gives a kept widget to a new control. The handle is a fresh one, so a handle still held from the
// former control does not lead to the new one, and the state of the former window is reset.
void THost::Rebind(TWinControl* AControl) {
  FControl = AControl;
  GLastHandle += 2;
  FHandle = reinterpret_cast<HWND>(GLastHandle);
  Registry()[FWidget] = this;
  Handles()[FHandle] = this;
  FCurrent.clear();
  FDepth = 0;
  FParams = TCreateParams();
  FBorder = 0;
  FPaintRegion = QRegion();
  for (TBarState& B : FBars) B = TBarState();
  FSettingGeometry = false;
}

void THost::ApplyParams(const TCreateParams& AParams) {
  FParams = AParams;
  // A top-level window's frame is the window manager's; child and pop-up windows draw their own.
  const bool OwnFrame = (AParams.Style & (WS_CHILD | WS_POPUP)) != 0;
  // A client edge wins over a plain border: a child with both styles gets 2 pixels, one with
  // WS_BORDER alone gets 1, and a top-level window 0.
  FBorder = !OwnFrame ? 0 : (AParams.ExStyle & WS_EX_CLIENTEDGE) ? 2 : (AParams.Style & WS_BORDER) ? 1 : 0;
  auto MakeBar = [&](Qt::Orientation AOrientation, int ABar) {
    auto* Bar = new QScrollBar(AOrientation, FWidget);
    Bar->setFocusPolicy(Qt::NoFocus);
    // The bar is the context object of both connections, so they end with it. The -1 is no Qt
    // action; it tells ScrollAction that the thumb was released.
    QObject::connect(Bar, &QAbstractSlider::actionTriggered, Bar,
                     [this, ABar](int AAction) { ScrollAction(ABar, AAction); });
    QObject::connect(Bar, &QAbstractSlider::sliderReleased, Bar, [this, ABar]() { ScrollAction(ABar, -1); });
    Bar->show();
    return Bar;
  };
  if (AParams.Style & WS_HSCROLL) FHBar = MakeBar(Qt::Horizontal, SB_HORZ);
  if (AParams.Style & WS_VSCROLL) FVBar = MakeBar(Qt::Vertical, SB_VERT);
  if (AParams.Style & WS_POPUP) {
    FWidget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                            ((AParams.ExStyle & WS_EX_TOPMOST) ? Qt::WindowStaysOnTopHint : Qt::Widget));
    FWidget->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  // Only a window shows a title (a child's would change nothing the user sees).
  if (!(AParams.Style & WS_CHILD) || (AParams.Style & WS_POPUP)) FWidget->setWindowTitle(ToQString(AParams.Caption));
  for (int I = 0; I < 2; ++I) UpdateScrollBar(I);
}

bool THost::ScrollEnabled(int ABar) const noexcept {
  const QScrollBar* Bar = ScrollBar(ABar);
  return Bar && Bar->isVisible();
}

// The origin is zero, so Right and Bottom are also the width and height. A 200 by 100 widget with
// a border of 2 and a vertical bar gives 200 - 4 - 16 = 180 by 96. The test is isHidden because
// isVisible is false for a bar whose window is not shown yet, although it needs its room.
TRect THost::ClientRect() const {
  int W = FWidget->width() - 2 * FBorder, H = FWidget->height() - 2 * FBorder;
  if (FVBar && !FVBar->isHidden()) W -= kScrollBarSize;
  if (FHBar && !FHBar->isHidden()) H -= kScrollBarSize;
  return {0, 0, std::max(W, 0), std::max(H, 0)};
}

// For a 200 by 100 widget with a border of 2 the vertical bar lies at (182, 2), 16 wide and 96
// high, which leaves the right border free.
void THost::LayoutScrollBars() {
  const TRect Client = ClientRect();
  if (FVBar) FVBar->setGeometry(FBorder + Client.Right, FBorder, kScrollBarSize, Client.Bottom);
  if (FHBar) FHBar->setGeometry(FBorder, FBorder + Client.Bottom, Client.Right, kScrollBarSize);
}

// The flag tells the Resize case of HandleEvent that the size came from the control, so it is not
// sent back through SetBounds. The bars are laid out here too, since Qt holds back the resize
// event of a hidden widget.
void THost::SetGeometryFromControl(const QRect& AGeometry) {
  FSettingGeometry = true;
  FWidget->setGeometry(AGeometry);
  FSettingGeometry = false;
  LayoutScrollBars();
}

namespace {
// The style option of a scroll bar, as the bar paints itself.
struct TScrollBarOption : QScrollBar {
  // initStyleOption is protected; naming it through this derived type gives a member pointer that
  // can be called on a plain QScrollBar.
  static void Of(const QScrollBar* ABar, QStyleOptionSlider& AOption) {
    (ABar->*(&TScrollBarOption::initStyleOption))(&AOption);
  }
};

// A new position that leaves the thumb on the same pixels (and is at neither end, where a style may
// draw the arrows differently) changes nothing the bar shows: the bar keeps its value, and is not
// repainted. The position itself is kept by the host, the bar's value is used for nothing else.
bool ThumbStays(const QScrollBar* ABar, int APos) {
  const int Value = ABar->value();
  if (Value == APos) return true;
  if (!ABar->isVisible() || APos <= ABar->minimum() || APos >= ABar->maximum() || Value <= ABar->minimum() ||
      Value >= ABar->maximum())
    return false;
  QStyleOptionSlider Option;
  TScrollBarOption::Of(ABar, Option);
  // The style is asked for the thumb's rectangle twice, with the present and the new position in
  // the option, while the bar itself stays unchanged.
  const QRect Now = ABar->style()->subControlRect(QStyle::CC_ScrollBar, &Option, QStyle::SC_ScrollBarSlider, ABar);
  Option.sliderPosition = Option.sliderValue = APos;
  return ABar->style()->subControlRect(QStyle::CC_ScrollBar, &Option, QStyle::SC_ScrollBarSlider, ABar) == Now;
}
}  // namespace

// Copies the kept state into the Qt bar. Max counts the last page and Qt's maximum does not: Min
// 0, Max 99 and Page 10 give the range 0 to 90. Signals are blocked so that this change is not
// taken for the user's.
void THost::UpdateScrollBar(int ABar) {
  QScrollBar* Bar = ScrollBar(ABar);
  if (!Bar) return;
  const TBarState& S = FBars[ABar & 1];
  const QSignalBlocker Block(Bar);
  const int Page = std::max(S.Page, 1);
  Bar->setRange(S.Min, std::max(S.Min, S.Max - Page + 1));
  Bar->setPageStep(Page);
  Bar->setSingleStep(1);
  // During a drag the thumb may stand elsewhere than the value says, so ThumbStays is not asked
  // and the value is set.
  if (Bar->isSliderDown() || !ThumbStays(Bar, S.Pos)) Bar->setValue(S.Pos);
  Bar->setEnabled(!S.Disabled);
}

// The same codes serve both bars, and the message tells the direction. A released thumb sends
// SB_THUMBPOSITION and then SB_ENDSCROLL.
void THost::ScrollAction(int ABar, int AAction) {
  if (!FControl) return;
  QScrollBar* Bar = ScrollBar(ABar);
  int Code = SB_ENDSCROLL;
  int Pos = FBars[ABar & 1].Pos;
  switch (AAction) {
    case QAbstractSlider::SliderSingleStepAdd: Code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: Code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: Code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: Code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: Code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: Code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove:
      Code = SB_THUMBTRACK;
      Pos = Bar->sliderPosition();
      break;
    case -1:
      Code = SB_THUMBPOSITION;
      Pos = Bar->sliderPosition();
      break;
    default: return;
  }
  // The message has 16 bits for the position, in the high word above the code: 300 with
  // SB_THUMBTRACK (5) is 0x012C0005, but 70000 arrives as 4464. TrackPos keeps the full value.
  FBars[ABar & 1].TrackPos = Pos;
  TMessage Message{
      ABar == SB_HORZ ? Cardinal{WM_HSCROLL} : Cardinal{WM_VSCROLL},
      static_cast<WPARAM>((static_cast<std::uint32_t>(Pos & 0xFFFF) << 16) | static_cast<std::uint32_t>(Code)), 0, 0};
  // After false the control is gone, and neither the bar nor the position may be used.
  if (!Dispatch(Message, nullptr)) return;
  if (Code == SB_THUMBPOSITION) {
    TMessage End{Message.Msg, SB_ENDSCROLL, 0, 0};
    if (!Dispatch(End, nullptr)) return;
  }
  // The window decides the position: the bar shows what SetScrollInfo said.
  Bar->setSliderPosition(FBars[ABar & 1].Pos);
}

void THost::ApplyCursor() {
  if (!FControl) return;
  const TCursor Cursor = FControl->GetCursor();
  // With its own cursor unset, a child widget shows its parent's.
  if (Cursor == crDefault) {
    FWidget->unsetCursor();
    return;
  }
  FWidget->setCursor(QtCursorOf(Cursor));
}

// Each message gets an entry in FCurrent, which ties it to its Qt event by address, so AMessage
// must stay in place until the call ends. Calls nest when a handler causes another message.
bool THost::Dispatch(TMessage& AMessage, QEvent* AEvent) {
  if (!FControl) return false;
  FCurrent.push_back({&AMessage, AEvent, false});
  ++FDepth;
  try {
    TWinControl* Control = FControl;
    const TWndMethod Proc = Control->GetWindowProc();
    Proc(AMessage);
  } catch (...) {
    // Qt's event code does not expect exceptions to pass through it, so they end here, and the
    // counter and the stack are put back on this path as well.
    HandleException();
  }
  --FDepth;
  FCurrent.pop_back();
  if (FControl) return true;
  if (FDetachPending && FDepth == 0 && FEventDepth == 0) FinishDetach();
  return false;
}

// Searches from the innermost message outwards and compares addresses, so a copy or a message made
// by the control goes to DefaultOther. Done lets the default run once for each dispatched message,
// even if a handler asks twice.
void THost::DefaultMessage(TMessage& AMessage) {
  for (auto It = FCurrent.rbegin(); It != FCurrent.rend(); ++It) {
    if (It->Message != &AMessage) continue;
    if (It->Done) return;
    It->Done = true;
    QEvent* Event = It->Event;
    if (AMessage.Msg == WM_KEYDOWN || AMessage.Msg == WM_SYSKEYDOWN) {
      DefaultKeyDown(AMessage, Event);
      return;
    }
    if (AMessage.Msg == WM_CHAR || AMessage.Msg == WM_SYSCHAR) {
      DefaultChar(AMessage, Event);
      return;
    }
    if (Event) {
      // Qt allows one active painter on a widget, so the control's painter is closed before Qt's
      // own painting may open another.
      if (AMessage.Msg == WM_PAINT && FPainter) EndPaint();
      BaseEvent(Event);
      return;
    }
    break;
  }
  DefaultOther(AMessage);
}

void THost::DefaultKeyDown(TMessage&, QEvent*) {}
void THost::DefaultChar(TMessage&, QEvent*) {}
void THost::DefaultOther(TMessage&) {}

// ---- painting

TDeviceContext* THost::BeginPaint() {
  if (FPainter) return FPaintDC;
  // PaintEvent fills the region and empties it again, so a call outside a paint, or with no client
  // area to draw, gives null.
  if (FPaintRegion.isEmpty()) return nullptr;
  FPainter = new QPainter(FWidget);
  FPainter->setRenderHint(QPainter::Antialiasing, false);
  FPainter->setRenderHint(QPainter::TextAntialiasing, false);
  FPaintDC = new TDeviceContext;
  FPaintDC->Painter = FPainter;
  // The offset lets the control draw in client coordinates, and the clip keeps it within the part
  // to be repainted.
  FPaintDC->Offset = ClientOrigin();
  FPaintDC->BaseClip = FPaintRegion;
  FPaintDC->Apply();
  return FPaintDC;
}

// Does nothing when no painter is open, so it can be called after any paint message. The canvas
// loses its handle first, or it would keep a pointer to a deleted context.
void THost::EndPaint() {
  if (!FPainter) return;
  if (FPaintDC->Canvas) FPaintDC->Canvas->SetHandle(nullptr);
  FPainter->end();
  delete FPainter;
  delete FPaintDC;
  FPainter = nullptr;
  FPaintDC = nullptr;
}

void THost::PaintNonClient() {
  if (FBorder == 0 && !(FHBar && FVBar)) return;
  QPainter P(FWidget);
  const QRect All = FWidget->rect();
  // Two rings of one pixel each. The bottom and right fills come later and overwrite the corners
  // they share with the others, so the order decides the corner pixels.
  if (FBorder == 2) {
    P.fillRect(QRect(0, 0, All.width(), 1), ToQColor(clBtnShadow));
    P.fillRect(QRect(0, 0, 1, All.height()), ToQColor(clBtnShadow));
    P.fillRect(QRect(0, All.height() - 1, All.width(), 1), ToQColor(clBtnHighlight));
    P.fillRect(QRect(All.width() - 1, 0, 1, All.height()), ToQColor(clBtnHighlight));
    P.fillRect(QRect(1, 1, All.width() - 2, 1), ToQColor(cl3DDkShadow));
    P.fillRect(QRect(1, 1, 1, All.height() - 2), ToQColor(cl3DDkShadow));
    P.fillRect(QRect(1, All.height() - 2, All.width() - 2, 1), ToQColor(cl3DLight));
    P.fillRect(QRect(All.width() - 2, 1, 1, All.height() - 2), ToQColor(cl3DLight));
  } else if (FBorder == 1) {
    P.setPen(ToQColor(clWindowFrame));
    // A one-pixel outline reaches one pixel past the given size: for a width of 100, drawing 99
    // covers the pixels 0 to 99.
    P.drawRect(0, 0, All.width() - 1, All.height() - 1);
  }
  if (FHBar && FVBar) {
    const TRect C = ClientRect();
    P.fillRect(QRect(FBorder + C.Right, FBorder + C.Bottom, kScrollBarSize, kScrollBarSize), ToQColor(clBtnFace));
  }
}

bool THost::PaintEvent(QEvent* AEvent) {
  auto* Event = static_cast<QPaintEvent*>(AEvent);
  const TRect Client = ClientRect();
  const QRect ClientQ(0, 0, Client.Right, Client.Bottom);
  FPaintRegion = Event->region().translated(-ClientOrigin()).intersected(ClientQ);
  TRect Update = FromQRect(FPaintRegion.boundingRect());
  TMessage Message{WM_PAINT, 0, reinterpret_cast<LPARAM>(&Update), 0};
  // With a border, an update that touches the frame alone sends no WM_PAINT; without one the
  // message goes out even for an empty region. Its LParam points to a local rectangle, good only
  // during the dispatch.
  if (!FPaintRegion.isEmpty() || FBorder == 0) {
    if (!Dispatch(Message, AEvent)) return true;
  }
  // Closes a painter the handler left open, because PaintNonClient makes its own on the same
  // widget.
  EndPaint();
  FPaintRegion = QRegion();
  // The border and the scroll-bar corner lie outside the client area: a paint within it leaves
  // them as they are.
  if (!ClientQ.translated(ClientOrigin()).contains(Event->region().boundingRect())) PaintNonClient();
  return true;
}

// ---- input

namespace {
WPARAM MouseKeys(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AModifiers) {
  WPARAM Keys = 0;
  if (AButtons & Qt::LeftButton) Keys |= MK_LBUTTON;
  if (AButtons & Qt::RightButton) Keys |= MK_RBUTTON;
  if (AButtons & Qt::MiddleButton) Keys |= MK_MBUTTON;
  if (AModifiers & Qt::ShiftModifier) Keys |= MK_SHIFT;
  if (AModifiers & Qt::ControlModifier) Keys |= MK_CONTROL;
  return Keys;
}
}  // namespace

bool THost::MouseEvent(QEvent* AEvent) {
  auto* Event = static_cast<QMouseEvent*>(AEvent);
  const QPoint Widget = Event->position().toPoint();
  const QPoint Client = Widget - ClientOrigin();
  const TRect CR = ClientRect();
  // A grabbed mouse or a held button keeps moves client messages beyond the edge, so a drag goes
  // on there, with negative coordinates to the left or above.
  const bool InClient =
      PtInRect(CR, {Client.x(), Client.y()}) || QWidget::mouseGrabber() == FWidget || Event->buttons() != Qt::NoButton;
  Cardinal Msg = 0;
  const Qt::MouseButton Button = Event->button();
  // Down, up and double-click messages come in groups of three: WM_LBUTTONDOWN 0x201 + 3 is
  // WM_RBUTTONDOWN 0x204. Buttons other than these three get -1 and are consumed without a
  // message.
  const int Base = Button == Qt::LeftButton ? 0 : Button == Qt::RightButton ? 3 : Button == Qt::MiddleButton ? 6 : -1;
  switch (AEvent->type()) {
    case QEvent::MouseMove: Msg = InClient ? Cardinal{WM_MOUSEMOVE} : Cardinal{WM_NCMOUSEMOVE}; break;
    case QEvent::MouseButtonPress:
      if (Base < 0 || !InClient) return true;
      Msg = static_cast<Cardinal>(WM_LBUTTONDOWN + Base);
      break;
    case QEvent::MouseButtonRelease:
      // The client area is not tested here, so a control that got the press also gets a release
      // outside it.
      if (Base < 0) return true;
      Msg = static_cast<Cardinal>(WM_LBUTTONUP + Base);
      break;
    case QEvent::MouseButtonDblClick:
      if (Base < 0 || !InClient) return true;
      Msg = static_cast<Cardinal>(WM_LBUTTONDBLCLK + Base);
      break;
    default: return false;
  }
  // Button flags as they are after the event, as the platform reports them.
  TMessage Message{Msg, MouseKeys(Event->buttons(), Event->modifiers()), MakeLParam(Client.x(), Client.y()), 0};
  // The non-client move carries screen coordinates, the other messages client ones.
  if (Msg == WM_NCMOUSEMOVE) Message.LParam = MakeLParam(Event->globalPosition().x(), Event->globalPosition().y());
  if (AEvent->type() == QEvent::MouseButtonPress) {
    // The control is asked before it gets the press: with either of the two "eat" answers no
    // button message follows.
    TMessage Activate{WM_MOUSEACTIVATE, 0, 0, 0};
    if (!Dispatch(Activate, nullptr)) return true;
    if (Activate.Result == MA_ACTIVATEANDEAT || Activate.Result == MA_NOACTIVATEANDEAT) return true;
  }
  Dispatch(Message, AEvent);
  return true;
}

// A key press becomes up to three kinds of message in turn: the dialog key, the key itself, then
// one character message for each byte of its text. A Dispatch that returns false ends the series,
// since the control is gone.
bool THost::KeyEvent(QEvent* AEvent) {
  auto* Event = static_cast<QKeyEvent*>(AEvent);
  Word Key = QtKeyToVirtualKey(Event->key(), Event->modifiers() & Qt::KeypadModifier);
  const bool Alt = Event->modifiers() & Qt::AltModifier;
  LPARAM KeyData = 1;
  if (Alt) KeyData |= KF_ALTDOWN_BIT;
  if (AEvent->type() == QEvent::KeyRelease) {
    // Qt reports a release for each repeat of a held key; dropping these leaves a series of downs
    // and a single up.
    if (Event->isAutoRepeat()) return true;
    if (Key == 0) return true;
    TMessage Up{Alt ? Cardinal{WM_SYSKEYUP} : Cardinal{WM_KEYUP}, Key, KeyData | KF_UP_BIT, 0};
    Dispatch(Up, AEvent);
    return true;
  }
  if (Event->isAutoRepeat()) KeyData |= LPARAM{1} << 30;
  // A key without a virtual-key code sends no key message, but its text still arrives as
  // characters below.
  if (Key != 0) {
    // The control first sees the key as a dialog key (Tab moves the focus there), then as a key.
    TMessage Dialog{Alt ? Cardinal{CN_SYSKEYDOWN} : Cardinal{CN_KEYDOWN}, Key, KeyData, 0};
    if (!Dispatch(Dialog, nullptr)) return true;
    if (Dialog.Result != 0) return true;
    // The control may have changed the key in the dialog message, so the key message takes the
    // value from there.
    Key = static_cast<Word>(Dialog.WParam);
    TMessage Down{Alt ? Cardinal{WM_SYSKEYDOWN} : Cardinal{WM_KEYDOWN}, static_cast<WPARAM>(Key), KeyData, 0};
    if (!Dispatch(Down, AEvent)) return true;
  }
  // Ctrl with Alt is left out, as AltGr may be reported that way and its characters must arrive as
  // typed. With Ctrl alone both 'C' (0x43) and 'c' (0x63) become 3.
  const bool Control = (Event->modifiers() & Qt::ControlModifier) && !Alt;
  for (unsigned char Code : KeyTextToCp1250(Event->text())) {
    // Ctrl with a letter types the control character, as the platform's keyboard does.
    if (Control && ((Code >= 'A' && Code <= 'Z') || (Code >= 'a' && Code <= 'z'))) Code &= 0x1F;
    TMessage Char{Alt ? Cardinal{WM_SYSCHAR} : Cardinal{WM_CHAR}, Code, KeyData, 0};
    if (!Dispatch(Char, AEvent)) return true;
  }
  return true;
}

// True ends the event here, false leaves it to further processing. Once the control is detached,
// events are swallowed.
bool THost::HandleEvent(QEvent* AEvent) {
  if (!FControl) return true;
  switch (AEvent->type()) {
    case QEvent::Paint: return PaintEvent(AEvent);
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // A window's messages are its own: Qt must not pass an input event on to the parent widget.
      MouseEvent(AEvent);
      AEvent->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      KeyEvent(AEvent);
      AEvent->accept();
      return true;
    case QEvent::ShortcutOverride:
      AEvent->accept();  // every key reaches the control as a key
      return true;
    case QEvent::FocusIn: {
      const HWND Old = HandleOf(FocusChange().Old);
      FocusChange().Old = nullptr;
      TMessage Message{WM_SETFOCUS, reinterpret_cast<WPARAM>(Old), 0, 0};
      Dispatch(Message, AEvent);
      return true;
    }
    case QEvent::FocusOut: {
      FocusChange().Old = FWidget;
      // The window gaining the focus is named only if it is another host; otherwise the handle in
      // the message is null.
      THost* New = Containing(QApplication::focusWidget());
      TMessage Message{WM_KILLFOCUS, reinterpret_cast<WPARAM>(New && New != this ? New->Handle() : nullptr), 0, 0};
      Dispatch(Message, AEvent);
      return true;
    }
    case QEvent::Enter: {
      TMessage Message{CM_MOUSEENTER, 0, 0, 0};
      Dispatch(Message, nullptr);
      return false;
    }
    case QEvent::Leave: {
      TMessage Message{CM_MOUSELEAVE, 0, 0, 0};
      Dispatch(Message, nullptr);
      return false;
    }
    case QEvent::Resize:
      LayoutScrollBars();
      if (FWidget->isWindow() && !FSettingGeometry) {
        // The user (or the window manager) sized a window: the control takes the new size.
        const QSize Size = FWidget->size();
        if (Size.width() != FControl->GetWidth() || Size.height() != FControl->GetHeight()) {
          // SetBounds can run handlers that end the window, so the guard is checked before the
          // function goes on.
          QPointer<QWidget> Guard(FWidget);
          FControl->SetBounds(FControl->GetLeft(), FControl->GetTop(), Size.width(), Size.height());
          if (!Guard) return true;
        }
      }
      return false;
    case QEvent::ToolTip: {
      auto* Help = static_cast<QHelpEvent*>(AEvent);
      const QPoint Client = Help->pos() - ClientOrigin();
      // Finds the child control under the mouse; where there is none, the window's own control
      // supplies the hint.
      TControl* Control = FControl->ControlAtPos({Client.x(), Client.y()}, false, false);
      if (!Control) Control = FControl;
      if (Application() && Application()->GetShowHint() && Control->GetShowHint() && !Control->GetHint().empty())
        QToolTip::showText(Help->globalPos(), ToQString(GetShortHint(Control->GetHint())), FWidget);
      else
        QToolTip::hideText();
      return true;
    }
    default: return false;
  }
}

// Called inside a catch block, so the exception is still the current one for the application's
// handler. Whatever that handler throws is dropped, as is the exception itself when there is no
// application.
void HandleException() noexcept {
  try {
    if (Application()) {
      Application()->HandleException(nullptr);
      return;
    }
  } catch (...) {
  }
}

}  // namespace vcl::detail
