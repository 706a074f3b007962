#pragma once
// The bridge between a windowed control and its Qt widget. The host widget overrides QWidget::event:
// every Qt event it cares about becomes a message record that goes to the control's WindowProc, and
// when the message reaches DefaultHandler the host lets the Qt widget do its own processing of that
// same event. The control may be freed by a handler: the host is detached then and checks for it
// after every dispatch.
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "platform/vcl/Controls.h"

class QPainter;
class QScrollBar;

namespace vcl::detail {

struct TDeviceContext;

class LOMA_PLATFORM_API THost {
 public:
  explicit THost(TWinControl* AControl) : FControl(AControl) {}
  virtual ~THost();
  THost(const THost&) = delete;
  THost& operator=(const THost&) = delete;

  QWidget* Widget() const noexcept { return FWidget; }
  TWinControl* Control() const noexcept { return FControl; }
  // The window's handle: a number never given to another window of the process, so a handle kept
  // after its window went never reaches a newer window.
  HWND Handle() const noexcept { return FHandle; }
  static THost* OfHandle(HWND AWnd) noexcept;
  static THost* OfWidget(const QWidget* AWidget) noexcept;
  // The host of the innermost host widget that contains AWidget, or nil.
  static THost* Containing(const QWidget* AWidget) noexcept;

  // Applies the window styles (border, scroll bars) of the create parameters.
  void ApplyParams(const TCreateParams& AParams);
  const TCreateParams& Params() const noexcept { return FParams; }
  // Client area geometry, in widget coordinates.
  QPoint ClientOrigin() const noexcept { return {FBorder, FBorder}; }
  TRect ClientRect() const;
  int Border() const noexcept { return FBorder; }
  void LayoutScrollBars();
  QScrollBar* ScrollBar(int ABar) const noexcept { return ABar == 0 ? FHBar : FVBar; }
  bool ScrollEnabled(int ABar) const noexcept;

  // The Qt event filter entry: true when the event was handled.
  bool HandleEvent(QEvent* AEvent);
  // Sends a message to the control's WindowProc with the Qt event it came from (nil for none).
  // False when the control went away during the dispatch.
  bool Dispatch(TMessage& AMessage, QEvent* AEvent);
  // The default processing of the message being dispatched: the Qt widget's own handling of its event,
  // or the host's handling of a message that has no Qt event.
  void DefaultMessage(TMessage& AMessage);
  // The control is going: the widget is deleted, or kept hidden for a new window of its class
  // (Recycle); while an event of its own is being handled, either happens once that is over.
  void Detach();

  // Painting: the device context of the current paint event (nil outside one).
  TDeviceContext* BeginPaint();
  void EndPaint();
  // Places the widget where the control's bounds say (the control owns its bounds).
  void SetGeometryFromControl(const QRect& AGeometry);
  void ApplyCursor();
  // Scroll bar state as the window's SetScrollInfo left it.
  struct TBarState {
    int Min = 0, Max = 100, Page = 0, Pos = 0, TrackPos = 0;
    bool Disabled = false;
  };
  TBarState& Bar(int ABar) noexcept { return FBars[ABar & 1]; }
  void UpdateScrollBar(int ABar);
  bool InGeometry() const noexcept { return FSettingGeometry; }
  bool InPaint() const noexcept { return FPainter != nullptr; }

 protected:
  // The Qt widget's own handling of an event.
  virtual bool BaseEvent(QEvent* AEvent) = 0;
  // Defaults of messages without a Qt event, and of key and character messages.
  virtual void DefaultKeyDown(TMessage& AMessage, QEvent* AEvent);
  virtual void DefaultChar(TMessage& AMessage, QEvent* AEvent);
  virtual void DefaultOther(TMessage& AMessage);
  void PaintNonClient();
  void SetWidget(QWidget* AWidget);
  // A class that keeps detached widgets for new windows takes the widget here (hidden, bound to no
  // control, not busy) and answers true; by default the widget is deleted.
  virtual bool Recycle() { return false; }
  // Whether Recycle may take this widget once it is detached (a hidden child kept after its event).
  virtual bool Recyclable() const noexcept { return false; }
  // Binds a kept widget to a new control as a new window: a new handle, fresh host state.
  void Rebind(TWinControl* AControl);
  // Events of the widget being handled (THostWidget::event); a detached widget waits for them.
  void EventEntered() noexcept { ++FEventDepth; }
  void EventLeft();

  TWinControl* FControl;
  QWidget* FWidget = nullptr;
  HWND FHandle = nullptr;

 private:
  bool KeyEvent(QEvent* AEvent);
  bool MouseEvent(QEvent* AEvent);
  bool PaintEvent(QEvent* AEvent);
  struct TCurrent {
    TMessage* Message;
    QEvent* Event;
    bool Done;
  };
  std::vector<TCurrent> FCurrent;
  int FDepth = 0;
  TCreateParams FParams;
  int FBorder = 0;
  QScrollBar* FHBar = nullptr;
  QScrollBar* FVBar = nullptr;
  void ScrollAction(int ABar, int AAction);
  QPainter* FPainter = nullptr;
  TDeviceContext* FPaintDC = nullptr;
  QRegion FPaintRegion;
  TBarState FBars[2];
  bool FSettingGeometry = false;
  int FEventDepth = 0;
  bool FDetachPending = false;
  void FinishDetach();
  void ProtectPendingChildren();
};

// A host over a Qt widget class: routes QWidget::event through THost.
template <class Base>
class THostWidget : public Base, public THost {
 public:
  template <class... A>
  explicit THostWidget(TWinControl* AControl, A&&... AArgs) : Base(std::forward<A>(AArgs)...), THost(AControl) {
    SetWidget(this);
  }
  ~THostWidget() override = default;

 protected:
  bool event(QEvent* AEvent) override {
    // A host whose control is gone ignores everything but its own deferred deletion.
    if (FDetachedFlag()) return AEvent->type() == QEvent::DeferredDelete ? Base::event(AEvent) : true;
    EventEntered();
    const bool Result = HandleEvent(AEvent) || (!FDetachedFlag() ? Base::event(AEvent) : true);
    EventLeft();
    return Result;
  }
  bool BaseEvent(QEvent* AEvent) override { return Base::event(AEvent); }
  bool focusNextPrevChild(bool) override { return false; }

 private:
  bool FDetachedFlag() const noexcept { return FControl == nullptr; }
};

// The plain window of TWinControl and TCustomControl.
using TPlainHost = THostWidget<QWidget>;

// The handle of a Qt widget's host, or nil.
inline HWND HandleOf(const QWidget* AWidget) noexcept {
  THost* Host = THost::OfWidget(AWidget);
  return Host ? Host->Handle() : nullptr;
}

// The Qt cursor of a cursor number (the screen's cursor list; the arrow for an unknown number).
LOMA_PLATFORM_API QCursor QtCursorOf(TCursor ACursor);

// Gives a message taken from the queue (a posted message) to the get-message hooks.
LOMA_PLATFORM_API void CallGetMessageHooks(HWND AWnd, Cardinal AMsg, WPARAM AWParam, LPARAM ALParam);

// Exceptions that leave a message handler: shown through the application (never into Qt).
LOMA_PLATFORM_API void HandleException() noexcept;

// The focus change in progress: the widget that lost the focus, until the one receiving it is told.
struct TFocusChange {
  QPointer<QWidget> Old;
};
LOMA_PLATFORM_API TFocusChange& FocusChange() noexcept;

// A window's widget leaves its control: the capture it held ends (Windows.cpp).
void ForgetCapture(const QWidget* AWidget) noexcept;

}  // namespace vcl::detail
