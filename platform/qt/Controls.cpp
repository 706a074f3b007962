// TControl, TWinControl, TCustomControl and TGraphicControl: the component side of the controls.
// The window side (events, painting, geometry) is the host of Host.cpp.
#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <algorithm>

#include "platform/qt/Change.h"
#include "platform/qt/DeviceContext.h"
#include "platform/qt/Host.h"
#include "platform/qt/QtText.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Windows.h"

namespace vcl {

namespace {
// Calls a copy of the handler: the handler may free the control that holds it.
template <class D, class... A>
void Fire(const D& AHandler, A&&... AArgs) {
  const D Copy = AHandler;
  // Arguments are forwarded, not copied, so a handler that takes Key by reference changes the
  // caller's variable. WMKeyDown, WMKeyUp and WMChar depend on this.
  Copy(std::forward<A>(AArgs)...);
}
}  // namespace

using detail::Change;

VCL_IMPLEMENT_COMPONENT(TControl, TComponent, Published)
VCL_IMPLEMENT_COMPONENT(TWinControl, TControl, Published)
VCL_IMPLEMENT_COMPONENT(TCustomControl, TWinControl)
VCL_IMPLEMENT_COMPONENT(TGraphicControl, TControl)
VCL_IMPLEMENT_PERSISTENT(TControlCanvas, TCanvas)

// ---- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  // An edit of the font from outside reaches FontChanged, which ends the inheritance from the
  // parent.
  FFont->SetOnChange(TNotifyEvent(this, &TControl::FontChanged));
  FWindowProc = TWndMethod(this, &TControl::WndProc);
}

// FAlive is a shared flag. Code that calls a handler keeps a copy of the pointer and can learn
// from it that the control is gone without touching the control. A windowed control has normally
// left its parent before this point, in its own destructor.
TControl::~TControl() {
  *FAlive = false;
  if (FParent) FParent->RemoveControl(this);
}

// Color, Font, Ctl3D and ShowHint can follow the parent, so a condition decides whether they are
// stored instead of a comparison with a fixed default.
TPublished TControl::Published() {
  using namespace published;
  return {
      Property<&TControl::GetLeft, &TControl::SetLeft>("Left"),
      Property<&TControl::GetTop, &TControl::SetTop>("Top"),
      Property<&TControl::GetWidth, &TControl::SetWidth>("Width"),
      Property<&TControl::GetHeight, &TControl::SetHeight>("Height"),
      Property<&TControl::GetAlign, &TControl::SetAlign>("Align").Default(alNone),
      Property<&TControl::GetAnchors, &TControl::SetAnchors>("Anchors").Default(TAnchors{akLeft, akTop}),
      Property<&TControl::GetCaption, &TControl::SetCaption>("Caption"),
      Property<&TControl::GetColor, &TControl::SetColor>("Color", ColorTypeInfo())
          .StoredWhen<&TControl::IsColorStored>(),
      Property<&TControl::GetParentColor, &TControl::SetParentColor>("ParentColor").Default(true),
      Property<&TControl::GetCtl3D, &TControl::SetCtl3D>("Ctl3D").StoredWhen<&TControl::IsCtl3DStored>(),
      Property<&TControl::GetParentCtl3D, &TControl::SetParentCtl3D>("ParentCtl3D").Default(true),
      Property<&TControl::GetCursor, &TControl::SetCursor>("Cursor").Default(crDefault),
      Property<&TControl::GetEnabled, &TControl::SetEnabled>("Enabled").Default(true),
      Property<&TControl::GetFont, &TControl::SetFont>("Font").StoredWhen<&TControl::IsFontStored>(),
      Property<&TControl::GetParentFont, &TControl::SetParentFont>("ParentFont").Default(true),
      Property<&TControl::GetHint, &TControl::SetHint>("Hint"),
      Property<&TControl::GetShowHint, &TControl::SetShowHint>("ShowHint").StoredWhen<&TControl::IsShowHintStored>(),
      Property<&TControl::GetParentShowHint, &TControl::SetParentShowHint>("ParentShowHint").Default(true),
      Property<&TControl::GetVisible, &TControl::SetVisible>("Visible").Default(true),
      Property<&TControl::GetOnClick, &TControl::SetOnClick>("OnClick"),
      Property<&TControl::GetOnDblClick, &TControl::SetOnDblClick>("OnDblClick"),
      Property<&TControl::GetOnMouseDown, &TControl::SetOnMouseDown>("OnMouseDown"),
      Property<&TControl::GetOnMouseMove, &TControl::SetOnMouseMove>("OnMouseMove"),
      Property<&TControl::GetOnMouseUp, &TControl::SetOnMouseUp>("OnMouseUp"),
      Property<&TControl::GetOnResize, &TControl::SetOnResize>("OnResize"),
  };
}

// The link between parent and child is changed through RemoveControl and InsertControl, which keep
// FParent, the parent's FControls and its tab list in step. Assigning FParent elsewhere would
// break that agreement.
void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const {
  return FParent;
}

// A component that is not a windowed control is ignored, and the control keeps the parent it has.
void TControl::SetParentComponent(TComponent* AParent) {
  if (auto* Parent = dynamic_cast<TWinControl*>(AParent)) SetParent(Parent);
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // The area is invalidated twice, first while the fields still hold the old rectangle and again
  // once they hold the new one. Without the first call the old place would keep a stale picture.
  InvalidateControl(FVisible, false);
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  InvalidateControl(false, FVisible);
  // The recorded anchor distances belong to the old bounds. The next AlignControls pass measures
  // them again.
  FAnchorsKnown = false;
  // The parent may call SetBounds here again with the final rectangle. The exchange ends because
  // unchanged bounds return early above.
  if (FParent && FAlign != alNone) FParent->Realign();
  Resize();
}

TRect TControl::GetClientRect() const {
  return {0, 0, FWidth, FHeight};
}

// Adds the difference between outer and client width, so the borders keep their size: with a width
// of 200 and a client width of 196, asking for 300 sets the width to 304.
void TControl::SetClientWidth(Integer AValue) {
  SetWidth(FWidth - GetClientWidth() + AValue);
}
void TControl::SetClientHeight(Integer AValue) {
  SetHeight(FHeight - GetClientHeight() + AValue);
}

TPoint TControl::ClientToScreen(const TPoint& APoint) const {
  TPoint Result = APoint;
  const TControl* Control = this;
  // A graphic control has no window, so its offset and those of its graphic ancestors are added
  // until a windowed control is reached. Point (2, 3) in a control at (10, 5) becomes (12, 8) in
  // the window.
  while (Control && !dynamic_cast<const TWinControl*>(Control)) {
    Result.X += Control->FLeft;
    Result.Y += Control->FTop;
    Control = Control->FParent;
  }
  if (!Control) return Result;
  auto* Win = const_cast<TWinControl*>(static_cast<const TWinControl*>(Control));
  // Without a handle the point stays relative to the window or, if there is none, to the topmost
  // control. Asking for a position creates no window.
  if (!Win->HandleAllocated()) return Result;
  vcl::ClientToScreen(Win->GetHandle(), Result);
  return Result;
}

TPoint TControl::ScreenToClient(const TPoint& APoint) const {
  // The two coordinate systems differ by a shift alone, so the screen position of the client
  // origin is enough to convert back.
  const TPoint Origin = ClientToScreen({0, 0});
  return {APoint.X - Origin.X, APoint.Y - Origin.Y};
}

void TControl::SetVisible(bool AValue) {
  if (FVisible == AValue) return;
  // Each of the two calls covers one direction: this one a control that is being hidden, the one
  // after the change a control that is being shown.
  InvalidateControl(FVisible, false);
  FVisible = AValue;
  Perform(CM_VISIBLECHANGED, AValue ? 1 : 0, 0);
  InvalidateControl(false, FVisible);
  // AlignControls gives hidden controls no space, so an aligned control that appears or vanishes
  // moves its neighbours.
  if (FParent && FAlign != alNone) FParent->Realign();
}

bool TControl::Showing() const {
  if (!FVisible) return false;
  if (!FParent) return false;
  return FParent->Showing();
}

void TControl::SetEnabled(bool AValue) {
  if (Change(FEnabled, AValue)) Perform(CM_ENABLEDCHANGED, 0, 0);
}

// Setting a colour ends the inheritance even when the value equals the present one. The message
// goes out only on a real change. SetShowHint and SetCtl3D work alike.
void TControl::SetColor(TColor AValue) {
  FParentColor = false;
  if (Change(FColor, AValue)) Perform(CM_COLORCHANGED, 0, 0);
}

// Turning the flag on fetches the parent's value through CM_PARENTCOLORCHANGED. Turning it off, or
// on without a parent, leaves the colour as it is; InsertControl fetches it later.
void TControl::SetParentColor(bool AValue) {
  if (Change(FParentColor, AValue) && FParent && AValue) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool AValue) {
  if (Change(FParentFont, AValue) && FParent && AValue) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

// CMParentFontChanged unhooks this handler while it copies the parent's font, as the first line
// would otherwise cut the inheritance it serves.
void TControl::FontChanged(TObject*) {
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool AValue) {
  FParentShowHint = false;
  if (Change(FShowHint, AValue)) Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool AValue) {
  if (Change(FParentShowHint, AValue) && FParent && AValue) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor AValue) {
  if (Change(FCursor, AValue)) Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetCtl3D(bool AValue) {
  FParentCtl3D = false;
  if (Change(FCtl3D, AValue)) Perform(CM_CTL3DCHANGED, 0, 0);
}

void TControl::SetParentCtl3D(bool AValue) {
  if (Change(FParentCtl3D, AValue) && FParent && AValue) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TControl::SetAlign(TAlign AValue) {
  if (FAlign == AValue) return;
  FAlign = AValue;
  if (FParent) FParent->Realign();
}

// The distances are dropped along with the old set, and the next alignment pass records them from
// the current bounds.
void TControl::SetAnchors(TAnchors AValue) {
  FAnchors = AValue;
  FAnchorsKnown = false;
}

void TControl::SetText(const AnsiString& AValue) {
  if (GetTextValue() == AValue) return;
  SetTextValue(AValue);
  Perform(CM_TEXTCHANGED, 0, 0);
}

// Delivers the message at once, on the caller's stack, and returns what the handler left in
// Result, 0 if it set nothing.
LRESULT TControl::Perform(Cardinal AMsg, WPARAM AWParam, LPARAM ALParam) {
  TMessage Message{AMsg, AWParam, ALParam, 0};
  // The delegate is bound to WndProc until replaced; calling WndProc directly is the same call.
  if (FWindowProcReplaced)
    FWindowProc(Message);
  else
    WndProc(Message);
  return Message.Result;
}

// An empty delegate restores the default. The flag comes from a comparison, so handing back the
// original WndProc delegate also returns Perform to its direct call.
void TControl::SetWindowProc(const TWndMethod& AValue) {
  const TWndMethod Default(this, &TControl::WndProc);
  FWindowProc = AValue ? AValue : Default;
  FWindowProcReplaced = !(FWindowProc == Default);
}

// Turns a mouse message, already in this control's coordinates, into the click and mouse methods.
// On a left press DblClick comes before MouseDown, and on a release Click comes before MouseUp.
void TControl::MouseMessage(TMessage& Message) {
  const Integer X = XFromLParam(Message.LParam), Y = YFromLParam(Message.LParam);
  TShiftState Shift = KeysToShiftState(Message.WParam);
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      const bool Double =
          Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK;
      const TMouseButton Button = (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK)   ? mbLeft
                                  : (Message.Msg == WM_RBUTTONDOWN || Message.Msg == WM_RBUTTONDBLCLK) ? mbRight
                                                                                                       : mbMiddle;
      if (Button == mbLeft) {
        FControlState.Include(csLButtonDown);
        // csClicked records that the press began on this control. The release becomes a Click only
        // if the flag is set and the pointer is still inside.
        if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
      }
      if (Double) {
        Shift.Include(ssDouble);
        if (Button == mbLeft && FControlStyle.Contains(csDoubleClicks)) {
          // The handler may free this control, so the shared flag is copied before the call and
          // tested before a member is used again.
          const auto Alive = FAlive;
          DblClick();
          if (!*Alive) return;
        }
      }
      MouseDown(Button, Shift, X, Y);
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const TMouseButton Button = Message.Msg == WM_LBUTTONUP   ? mbLeft
                                  : Message.Msg == WM_RBUTTONUP ? mbRight
                                                                : mbMiddle;
      // The answer is taken before the flags are cleared, and they are cleared before Click, so a
      // handler that pumps further messages does not find the button still marked as pressed.
      const bool Clicked = Button == mbLeft && FControlState.Contains(csClicked);
      if (Button == mbLeft) FControlState.Exclude(csLButtonDown).Exclude(csClicked);
      if (Clicked && PtInRect(GetClientRect(), {X, Y})) {
        const auto Alive = FAlive;
        Click();
        if (!*Alive) return;
      }
      MouseUp(Button, Shift, X, Y);
      break;
    }
    case WM_MOUSEMOVE: MouseMove(Shift, X, Y); break;
    default: break;
  }
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      // For a windowed control this passes the message to its host. It runs ahead of the event
      // handlers, which may free the control.
      DefaultHandler(Message);
      MouseMessage(Message);
      return;
    // The CM_ messages come from the setters through Perform. Those without a case here, such as
    // CM_CURSORCHANGED and CM_SHOWHINTCHANGED, reach DefaultHandler unless a derived WndProc takes
    // them, as TWinControl's does.
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_FONTCHANGED: CMFontChanged(Message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); return;
    case CM_CTL3DCHANGED: CMCtl3DChanged(Message); return;
    case CM_PARENTCTL3DCHANGED: CMParentCtl3DChanged(Message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); return;
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    default: DefaultHandler(Message); return;
  }
}

// A control without a window has no host to pass the message to.
void TControl::DefaultHandler(TMessage&) {}

void TControl::CMEnabledChanged(TMessage&) {
  Invalidate();
}
// SetVisible invalidates the area itself before and after the change, so a graphic control has
// nothing more to do.
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}
void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}
void TControl::CMTextChanged(TMessage&) {
  Invalidate();
}
void TControl::CMCtl3DChanged(TMessage&) {
  Invalidate();
}

// FColor is written directly because SetColor would clear FParentColor. The CM_COLORCHANGED that
// follows makes a windowed control notify its own children, so a colour travels down the tree and
// stops at controls that do not inherit or already have it.
void TControl::CMParentColorChanged(TMessage&) {
  if (!FParentColor || !FParent) return;
  if (Change(FColor, FParent->GetColor())) Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::CMParentFontChanged(TMessage&) {
  if (!FParentFont || !FParent) return;
  FFont->SetOnChange(nullptr);
  // The comparison has to come before Assign, after which the two fonts would no longer differ.
  // The message is sent by hand, since OnChange is off during the copy.
  const bool Differs = !FFont->Equals(*FParent->GetFont());
  FFont->Assign(FParent->GetFont());
  FFont->SetOnChange(TNotifyEvent(this, &TControl::FontChanged));
  if (Differs) Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::CMParentCtl3DChanged(TMessage&) {
  if (!FParentCtl3D || !FParent) return;
  if (Change(FCtl3D, FParent->GetCtl3D())) Perform(CM_CTL3DCHANGED, 0, 0);
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint || !FParent) return;
  if (Change(FShowHint, FParent->GetShowHint())) Perform(CM_SHOWHINTCHANGED, 0, 0);
}

// Fetches the four inherited values. Each handler returns at once if its parent flag is off, so
// the call does no harm to a control with its own settings.
void TControl::ParentFontColorChanged() {
  Perform(CM_PARENTCOLORCHANGED, 0, 0);
  Perform(CM_PARENTFONTCHANGED, 0, 0);
  Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TControl::Invalidate() {
  InvalidateControl(FVisible, FVisible);
}

void TControl::InvalidateControl(bool AWasVisible, bool AIsVisible) {
  if (!(AWasVisible || AIsVisible) || !FParent || !FParent->HandleAllocated()) return;
  // A windowed control is repainted through its own widget. Only a graphic control marks its
  // bounds, which are in the parent's client coordinates, in the parent's window.
  if (dynamic_cast<TWinControl*>(this)) return;
  const TRect R = GetBoundsRect();
  InvalidateRect(FParent->GetHandle(), &R, true);
}

// A graphic control is painted as part of its parent, so the parent has to carry out the pending
// paint.
void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (!FParent) return;
  // FControls is kept in stacking order with the topmost control last: PaintControls runs through
  // it forwards and ControlAtPos backwards. A windowed control must also raise its widget, as Qt
  // keeps its own order.
  auto& List = FParent->FControls;
  List.erase(std::find(List.begin(), List.end(), this));
  List.push_back(this);
  if (auto* Win = dynamic_cast<TWinControl*>(this); Win && Win->FHost) Win->FHost->Widget()->raise();
  Invalidate();
}

// Climbs to the topmost ancestor. The result is null when that is a graphic control, such as one
// that has no parent yet.
TWinControl* TControl::GetParentWindow() const noexcept {
  const TControl* Control = this;
  while (Control->FParent) Control = Control->FParent;
  return const_cast<TWinControl*>(dynamic_cast<const TWinControl*>(Control));
}

void TControl::Click() {
  if (FOnClick) Fire(FOnClick, this);
}
void TControl::DblClick() {
  if (FOnDblClick) Fire(FOnDblClick, this);
}
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FOnMouseDown) Fire(FOnMouseDown, this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FOnMouseMove) Fire(FOnMouseMove, this, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FOnMouseUp) Fire(FOnMouseUp, this, Button, Shift, X, Y);
}
void TControl::Resize() {
  if (FOnResize) Fire(FOnResize, this);
}
void TControl::Changed() {}
// When loading is over, the inherited values are taken from the parent once more, for those
// properties whose parent flag is still set.
void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) ParentFontColorChanged();
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  // Lets PaintControls and ControlAtPos tell windowed from graphic children by a flag, without a
  // cast for each child.
  FWindowed = true;
}

TWinControl::~TWinControl() {
  // Marks the component as being destroyed, which makes RemoveControl skip the hand-over of focus
  // and the new layout.
  Destroying();
  // Leave the parent while this is still a windowed control (its tab list holds it as one).
  if (FParent) FParent->RemoveControl(this);
  // The windows go before the children. DestroyWnd also closes those of the windowed children, so
  // no child has a host left when the loop removes it.
  DestroyHandle();
  // A parent deletes its children whoever their owner is. Each is taken out of the list before its
  // delete, so its destructor finds no parent and the loop comes to an end.
  while (!FControls.empty()) {
    TControl* Child = FControls.back();
    RemoveControl(Child);
    delete Child;
  }
}

TPublished TWinControl::Published() {
  using namespace published;
  return {
      Property<&TWinControl::GetTabOrder, &TWinControl::SetTabOrder>("TabOrder").Default(-1),
      Property<&TWinControl::GetTabStop, &TWinControl::SetTabStop>("TabStop").Default(false),
      Property<&TWinControl::GetOnEnter, &TWinControl::SetOnEnter>("OnEnter"),
      Property<&TWinControl::GetOnExit, &TWinControl::SetOnExit>("OnExit"),
      Property<&TWinControl::GetOnKeyDown, &TWinControl::SetOnKeyDown>("OnKeyDown"),
      Property<&TWinControl::GetOnKeyPress, &TWinControl::SetOnKeyPress>("OnKeyPress"),
      Property<&TWinControl::GetOnKeyUp, &TWinControl::SetOnKeyUp>("OnKeyUp"),
  };
}

// Creates the window on first use. The parent comes first, and its CreateWnd also creates the
// windows of its windowed children, this one included, so FHandle is tested a second time.
HWND TWinControl::GetHandle() {
  if (!FHandle) {
    if (FParent) FParent->HandleNeeded();
    if (!FHandle) CreateHandle();
  }
  return FHandle;
}

TWinControl* TWinControl::FindControl(HWND AHandle) noexcept {
  detail::THost* Host = detail::THost::OfHandle(AHandle);
  return Host ? Host->Control() : nullptr;
}

// Describes the window to be made from the current properties. A control with a parent becomes a
// child window, one without a parent an overlapped window with a caption.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = GetText();
  Params.Style = FParent ? (WS_CHILD | WS_CLIPSIBLINGS) : (WS_OVERLAPPED | WS_CAPTION);
  if (GetVisible()) Params.Style |= WS_VISIBLE;
  if (!GetEnabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  // Reads the field instead of calling GetHandle, so a parent without a window gives null and is
  // not created on the way.
  Params.WndParent = FParent ? FParent->FHandle : nullptr;
}

// A derived class can supply another host here. CreateWnd stores what is returned, and DestroyWnd
// gives it up through Detach.
detail::THost* TWinControl::CreateHost(const TCreateParams&) {
  return new detail::TPlainHost(this);
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
}

void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  detail::THost* Host = CreateHost(Params);
  // Both fields are set before the messages below are sent, because their handlers and
  // GetClientRect work through them.
  FHost = Host;
  FHandle = Host->Handle();
  Host->ApplyParams(Params);
  QWidget* Widget = Host->Widget();
  if (Params.Style & WS_POPUP) {
    // A pop-up window belongs to its parent's window but lies above it, placed in screen coordinates.
    if (FParent && FParent->FHost) Widget->setParent(FParent->FHost->Widget(), Widget->windowFlags());
    Widget->setGeometry(FLeft, FTop, FWidth, FHeight);
  } else if (FParent && FParent->FHost) {
    Widget->setParent(FParent->FHost->Widget());
    // Left and Top count from the parent's client area, while Qt counts from the widget's corner.
    // With a client origin of (2, 20), a control at (10, 5) is placed at (12, 25).
    const QPoint Origin = FParent->FHost->ClientOrigin();
    Widget->setGeometry(Origin.x() + FLeft, Origin.y() + FTop, FWidth, FHeight);
  } else {
    Widget->setGeometry(FLeft, FTop, FWidth, FHeight);
  }
  Host->LayoutScrollBars();
  Widget->setEnabled(GetEnabled());
  Widget->setFont(detail::ToQFont(*GetFont()));
  Perform(CM_CURSORCHANGED, 0, 0);
  Perform(WM_CREATE, 0, 0);
  // A handler of WM_CREATE may have destroyed the window again, and then there is nothing left to
  // set up.
  if (!FHandle) return;
  // The children attach to this control's host, so their windows can be made only now.
  for (TWinControl* Child : FTabList) Child->CreateHandle();
  // Qt hides a widget when its parent is set, so a visible child has to be shown explicitly. A
  // window without a parent is left hidden here.
  if (FParent && (Params.Style & WS_VISIBLE)) Widget->show();
  // Sent last, so that WMSize aligns the children to the real client area when their windows
  // exist.
  Perform(WM_SIZE, 0, MakeLParam(GetClientWidth(), GetClientHeight()));
}

void TWinControl::DestroyWnd() {
  if (!FHandle) return;
  // WM_DESTROY goes out while the handle is still valid, and the children's windows are closed
  // before this one.
  Perform(WM_DESTROY, 0, 0);
  for (TWinControl* Child : FTabList) Child->DestroyHandle();
  detail::THost* Host = FHost;
  // The fields are cleared before Detach, so whatever it sets off sees a control without a window.
  FHost = nullptr;
  FHandle = nullptr;
  if (Host) Host->Detach();
}

void TWinControl::DestroyHandle() {
  if (FHandle) DestroyWnd();
}

// Replaces the window while the control, its properties and its children stay. Focus is read first
// because it goes with the old window, and CanFocus is asked because SetFocus would throw. Without
// a window nothing happens, as the next CreateWnd reads the current properties anyway.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  const bool HadFocus = Focused();
  DestroyHandle();
  CreateHandle();
  if (HadFocus && CanFocus()) SetFocus();
}

// Index 0 is the lowest control in the stacking order and GetControlCount() - 1 the topmost.
TControl* TWinControl::GetControl(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= GetControlCount())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  return FControls[static_cast<std::size_t>(AIndex)];
}

void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  // FParent has to be set before ParentFontColorChanged, whose handlers read the inherited values
  // through it.
  AControl->FParent = this;
  auto* Win = dynamic_cast<TWinControl*>(AControl);
  if (Win) FTabList.push_back(Win);
  AControl->ParentFontColorChanged();
  // If this control has no window yet, the child waits for CreateWnd, which walks FTabList. A
  // window the child already has belongs to another place, so it is closed and made anew under
  // this host.
  if (Win && FHandle) {
    if (Win->FHandle) {
      Win->DestroyHandle();
    }
    Win->CreateHandle();
  }
  AControl->Invalidate();
  if (AControl->GetAlign() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto It = std::find(FControls.begin(), FControls.end(), AControl);
  if (It == FControls.end()) return;
  // This has to happen while FParent still points here, since a graphic control finds the window
  // to repaint through it.
  AControl->Invalidate();
  // A removed control must not go on receiving the captured mouse.
  if (FMouseControl == AControl) FMouseControl = nullptr;
  auto* Win = dynamic_cast<TWinControl*>(AControl);
  // A window that holds the focus (itself or a child of it) gives it to the form first, so its
  // kill-focus message, and whatever its handlers do on leaving, runs while it still exists.
  if (Win && Win->FHost && !Win->GetComponentState().Contains(csDestroying)) {
    QWidget* Widget = Win->FHost->Widget();
    QWidget* Focus = QApplication::focusWidget();
    if (Focus && (Focus == Widget || Widget->isAncestorOf(Focus))) {
      TWinControl* Form = this;
      while (Form->FParent) Form = Form->FParent;
      // Moving the focus runs handlers that may free the control or change FControls. The token
      // answers the first case, and the second lookup replaces an iterator that may no longer be
      // valid.
      const std::shared_ptr<const bool> Alive = Win->AliveToken();
      if (Form->FHost) Form->FHost->Widget()->setFocus(Qt::OtherFocusReason);
      if (!*Alive) return;
      It = std::find(FControls.begin(), FControls.end(), AControl);
      if (It == FControls.end()) return;
    }
  }
  FControls.erase(It);
  if (Win) {
    FTabList.erase(std::find(FTabList.begin(), FTabList.end(), Win));
    Win->DestroyHandle();
  }
  // Cleared only after DestroyHandle, so handlers of WM_DESTROY still find the parent.
  AControl->FParent = nullptr;
  if (AControl->GetAlign() != alNone && !GetComponentState().Contains(csDestroying)) Realign();
}

// Searches from the back, because the last control lies on top. APos is in client coordinates.
// Without AAllowDisabled a disabled control is passed over, and one beneath it may be found
// instead.
TControl* TWinControl::ControlAtPos(const TPoint& APos, bool AAllowDisabled, bool AAllowWinControls) const {
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* Control = *It;
    if (!AAllowWinControls && Control->FWindowed) continue;
    if (!Control->GetVisible() || (!AAllowDisabled && !Control->GetEnabled())) continue;
    if (PtInRect(Control->GetBoundsRect(), APos)) return Control;
  }
  return nullptr;
}

bool TWinControl::Focused() const {
  return FHost && FHost->Widget()->hasFocus();
}

// The whole chain up to the top has to be visible and enabled. Whether a window exists does not
// matter here; SetFocus creates it.
bool TWinControl::CanFocus() const {
  for (const TControl* Control = this; Control; Control = Control->GetParent())
    if (!Control->GetVisible() || !Control->GetEnabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  HandleNeeded();
  QWidget* Widget = FHost->Widget();
  QWidget* Window = Widget->window();
  // Qt gives the keyboard focus to a widget only in a visible, active window, so the top-level
  // window is prepared first.
  if (!Window->isVisible()) Window->show();
  if (!Window->isActiveWindow()) Window->activateWindow();
  Widget->setFocus(Qt::OtherFocusReason);
}

// The order is not stored but is the position in the parent's tab list, so it shifts when siblings
// come, go or move. Without a parent it is -1.
Integer TWinControl::GetTabOrder() const noexcept {
  if (!FParent) return -1;
  const auto& List = FParent->FTabList;
  return static_cast<Integer>(std::find(List.begin(), List.end(), this) - List.begin());
}

void TWinControl::SetTabOrder(Integer AValue) {
  if (!FParent) return;
  auto& List = FParent->FTabList;
  List.erase(std::find(List.begin(), List.end(), this));
  // The control has already left the list, so the limit is one less than the number of siblings
  // including itself: with three controls, 9 becomes 2, the last place.
  const auto Position = static_cast<std::size_t>(std::clamp<Integer>(AValue, 0, static_cast<Integer>(List.size())));
  List.insert(List.begin() + static_cast<std::ptrdiff_t>(Position), this);
}

// Puts each child directly before its own descendants. With children A and B, and X inside A, the
// order is A, X, B.
std::vector<TWinControl*> TWinControl::GetTabOrderList() const {
  std::vector<TWinControl*> Result;
  for (TWinControl* Child : FTabList) {
    Result.push_back(Child);
    const std::vector<TWinControl*> Inner = Child->GetTabOrderList();
    Result.insert(Result.end(), Inner.begin(), Inner.end());
  }
  return Result;
}

TWinControl* TWinControl::FindNextControl(TWinControl* ACurrent, bool AGoForward, bool ACheckTabStop) const {
  const std::vector<TWinControl*> List = GetTabOrderList();
  if (List.empty()) return nullptr;
  const auto Count = static_cast<std::ptrdiff_t>(List.size());
  std::ptrdiff_t Start = std::find(List.begin(), List.end(), ACurrent) - List.begin();
  // An unknown or null ACurrent starts at the end opposite to the direction, so the first step
  // wraps: of 5 controls, forward goes from 4 to 0 and backward from 0 to 4.
  if (Start == Count) Start = AGoForward ? Count - 1 : 0;
  std::ptrdiff_t I = Start;
  for (std::ptrdiff_t Step = 0; Step < Count; ++Step) {
    // Adding Count before the modulo keeps the backward step from turning negative at index 0.
    I = AGoForward ? (I + 1) % Count : (I + Count - 1) % Count;
    TWinControl* Candidate = List[static_cast<std::size_t>(I)];
    // ACurrent itself is no answer, so a lone control yields null and SelectNext leaves the focus
    // where it is.
    if (Candidate == ACurrent) continue;
    if ((!ACheckTabStop || Candidate->FTabStop) && Candidate->CanFocus()) return Candidate;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* ACurrent, bool AGoForward, bool ACheckTabStop) {
  if (TWinControl* Next = FindNextControl(ACurrent, AGoForward, ACheckTabStop)) Next->SetFocus();
}

// Qt merges such requests and paints later, from the event loop. Update forces a pending paint at
// once.
void TWinControl::Invalidate() {
  if (FHost) FHost->Widget()->update();
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Both comparisons need the old values, so they are made before the fields are overwritten.
  const bool Moved = ALeft != FLeft || ATop != FTop;
  const bool Sized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  FAnchorsKnown = false;
  if (FHost) {
    QPoint Origin(0, 0);
    // A pop-up window is placed in screen coordinates, any other child relative to the parent's
    // client origin, just as in CreateWnd.
    if (FParent && FParent->FHost && !(FHost->Params().Style & WS_POPUP)) Origin = FParent->FHost->ClientOrigin();
    FHost->SetGeometryFromControl(QRect(Origin.x() + FLeft, Origin.y() + FTop, FWidth, FHeight));
    if (Moved) Perform(WM_MOVE, 0, MakeLParam(FLeft, FTop));
    // With a window, WM_SIZE leads to WMSize, which realigns the children and calls Resize. The
    // branch without a window does both directly.
    if (Sized) Perform(WM_SIZE, 0, MakeLParam(GetClientWidth(), GetClientHeight()));
  } else if (Sized) {
    Realign();
    Resize();
  }
  if (FParent && GetAlign() != alNone) FParent->Realign();
}

// The host knows the area without frame and scroll bars. Before there is a window, the full size
// stands in for it.
TRect TWinControl::GetClientRect() const {
  if (FHost) return FHost->ClientRect();
  return TControl::GetClientRect();
}

void TWinControl::Realign() {
  TRect R = GetClientRect();
  AlignControls(R);
}

// Aligned children cut strips off ARect in the order top, bottom, left, right, and alClient gets
// the rest; after that the anchored ones are adjusted. In 200 by 100, a top control 20 high and a
// left one 50 wide leave (50, 20) to (200, 100). ARect returns what remains.
void TWinControl::AlignControls(TRect& ARect) {
  auto Place = [&](TAlign AAlign) {
    std::vector<TControl*> List;
    for (TControl* Control : FControls)
      if (Control->GetAlign() == AAlign && Control->GetVisible()) List.push_back(Control);
    // Among controls of one alignment, the one nearest that edge is placed first, so their present
    // positions decide the order. The stable sort keeps the list order for equal positions.
    std::stable_sort(List.begin(), List.end(), [AAlign](TControl* A, TControl* B) {
      switch (AAlign) {
        case alTop: return A->FTop < B->FTop;
        case alBottom: return A->FTop + A->FHeight > B->FTop + B->FHeight;
        case alLeft: return A->FLeft < B->FLeft;
        case alRight: return A->FLeft + A->FWidth > B->FLeft + B->FWidth;
        default: return false;
      }
    });
    for (TControl* C : List) {
      const Integer W = ARect.Right - ARect.Left, H = ARect.Bottom - ARect.Top;
      switch (AAlign) {
        case alTop:
          C->SetBounds(ARect.Left, ARect.Top, W, C->FHeight);
          // The size is read back after SetBounds, so a control that settles on a height of its
          // own takes away exactly the space it occupies. The other edges work the same way.
          ARect.Top += C->FHeight;
          break;
        case alBottom:
          C->SetBounds(ARect.Left, ARect.Bottom - C->FHeight, W, C->FHeight);
          ARect.Bottom -= C->FHeight;
          break;
        case alLeft:
          C->SetBounds(ARect.Left, ARect.Top, C->FWidth, H);
          ARect.Left += C->FWidth;
          break;
        case alRight:
          C->SetBounds(ARect.Right - C->FWidth, ARect.Top, C->FWidth, H);
          ARect.Right -= C->FWidth;
          break;
        case alClient: C->SetBounds(ARect.Left, ARect.Top, W, H); break;
        default: break;
      }
    }
  };
  for (TControl* Control : FControls)
    if (Control->GetAlign() == alNone) Control->FControlState.Exclude(csAlignmentNeeded);
  Place(alTop);
  Place(alBottom);
  Place(alLeft);
  Place(alRight);
  Place(alClient);
  // Anchored controls keep their distances to the right and bottom edges of the client area.
  const Integer CW = GetClientWidth(), CH = GetClientHeight();
  for (TControl* C : FControls) {
    if (C->GetAlign() != alNone) continue;
    const TAnchors A = C->GetAnchors();
    // The first pass after a change of bounds or anchors only measures: in a client width of 200,
    // a control at 150 with width 40 records a right distance of 10. Later passes apply it.
    if (!C->FAnchorsKnown) {
      C->FAnchorRight = CW - (C->FLeft + C->FWidth);
      C->FAnchorBottom = CH - (C->FTop + C->FHeight);
      C->FAnchorsKnown = true;
      continue;
    }
    Integer L = C->FLeft, T = C->FTop, W = C->FWidth, H = C->FHeight;
    // With both sides anchored the control stretches, with the right one alone it moves. If the
    // width grows from 200 to 300, a control at 150, 40 wide and 10 from the edge, becomes 140
    // wide or moves to 250.
    if (A.Contains(akRight)) {
      if (A.Contains(akLeft))
        W = CW - C->FAnchorRight - L;
      else
        L = CW - C->FAnchorRight - W;
    }
    if (A.Contains(akBottom)) {
      if (A.Contains(akTop))
        H = CH - C->FAnchorBottom - T;
      else
        T = CH - C->FAnchorBottom - H;
    }
    // SetBounds marks the distances as unknown, so they are kept across the call. Measuring them
    // again would lose the true value once a width had been cut to 0 in a window that was too
    // small.
    const Integer Right = C->FAnchorRight, Bottom = C->FAnchorBottom;
    C->SetBounds(L, T, W, H);
    C->FAnchorRight = Right;
    C->FAnchorBottom = Bottom;
    C->FAnchorsKnown = true;
  }
}

void TWinControl::GetChildren(const TGetChildProc& AProc, TComponent* ARoot) {
  if (ARoot == this) {
    TControl::GetChildren(AProc, ARoot);
    return;
  }
  // Below the root, only children owned by it are reported. Parts that a control made with a
  // different owner are left out.
  for (TControl* Control : FControls)
    if (Control->GetOwner() == ARoot) AProc(Control);
}

void TWinControl::NotifyControls(Cardinal AMsg) {
  // Works on a copy of the list, because a handler may insert or remove children while the loop
  // runs.
  const std::vector<TControl*> List = FControls;
  for (TControl* Control : List) Control->Perform(AMsg, 0, 0);
}

void TWinControl::PaintControls(HDC ADC, TControl* AFirst) {
  detail::TDeviceContext* DC = detail::TDeviceContext::Of(ADC);
  if (!DC || !DC->Painter) return;
  auto It = FControls.begin();
  if (AFirst) It = std::find(FControls.begin(), FControls.end(), AFirst);
  // Each graphic child paints with the window origin at its corner, clipped to its bounds; the state
  // of the device context is restored once at the end.
  DC->Materialize();
  const detail::TDeviceContext::TState Saved{DC->WindowOrg, DC->HasClip, DC->Clip, DC->BkMode};
  const QRegion Clip = DC->EffectiveClip();
  // If the clip is a single rectangle, each child's share is a plain intersection of rectangles,
  // and the region work below is avoided.
  const bool Simple = Clip.rectCount() <= 1;
  const QRect ClipRect = Clip.boundingRect();
  bool Changed = false;
  const auto Alive = AliveToken();  // a child's paint may free this window
  for (; It != FControls.end(); ++It) {
    TControl* Control = *It;
    // Windowed children are painted through their own widgets.
    if (!Control->GetVisible() || Control->FWindowed) continue;
    // Subtracting the window origin turns client into device coordinates: with an origin of (-10,
    // 0), a child at Left 5 begins at device column 15.
    const QRect Bounds = QRect(Control->FLeft, Control->FTop, Control->FWidth, Control->FHeight)
                             .translated(-Saved.WindowOrg.X, -Saved.WindowOrg.Y);
    const QRect Visible = ClipRect & Bounds;
    if (Visible.isEmpty()) continue;
    Changed = true;
    // Places the child's own (0, 0) on its corner. In the same example the origin becomes -10 - 5
    // = -15, which again leads to column 15.
    DC->WindowOrg = {Saved.WindowOrg.X - Control->FLeft, Saved.WindowOrg.Y - Control->FTop};
    DC->HasClip = true;
    // Each child starts with the caller's background mode, whatever the one before it has set.
    DC->BkMode = Saved.BkMode;
    if (Simple) {
      DC->FastClip = true;
      DC->FastRect = Visible;
      DC->ApplyRect(Visible);
    } else {
      DC->FastClip = false;
      DC->Clip = Clip.intersected(Bounds);
      DC->Apply();
    }
    Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(ADC), 0);
    // If the window or the painter is gone after the child's paint, the loop ends at once, with no
    // attempt to restore the state.
    if (!*Alive || !DC->Painter) return;
  }
  if (!Changed) return;
  DC->WindowOrg = Saved.WindowOrg;
  DC->HasClip = Saved.HasClip;
  DC->FastClip = false;
  DC->Clip = Saved.Clip;
  DC->BkMode = Saved.BkMode;
  DC->Apply();
}

// Nothing is drawn by default; TCustomControl overrides this to run its Paint.
void TWinControl::PaintWindow(HDC) {}

void TWinControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: WMKeyDown(Message); return;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(Message); return;
    case WM_CHAR: WMChar(Message); return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case CM_CTL3DCHANGED:
      // The control handles the change itself first and then tells its children, which fetch the
      // value if they inherit it.
      TControl::WndProc(Message);
      NotifyControls(CM_PARENTCTL3DCHANGED);
      return;
    case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); return;
    case CM_CURSORCHANGED:
      if (FHost) FHost->ApplyCursor();
      return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
      // A graphic child under the pointer (or holding the button) takes the message, in its own
      // coordinates.
      const TPoint P{XFromLParam(Message.LParam), YFromLParam(Message.LParam)};
      // A control that took the button press keeps the mouse until release, even when the pointer
      // is elsewhere. Otherwise the topmost enabled graphic child under the pointer is chosen.
      TControl* Target = FMouseControl;
      if (!Target) Target = ControlAtPos(P, false, false);
      const bool Down = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_RBUTTONDOWN ||
                        Message.Msg == WM_MBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK ||
                        Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK;
      const bool Up = Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONUP || Message.Msg == WM_MBUTTONUP;
      if (Message.Msg == WM_MOUSEMOVE) {
        // Hovering goes by position alone, so a captured control is told that the pointer has left
        // it while it still receives the moves.
        TControl* Over = ControlAtPos(P, false, false);
        if (Over != FHoverControl) {
          TControl* Old = FHoverControl;
          // The field is updated before the two messages, so a handler that causes another move
          // message finds the new state.
          FHoverControl = Over;
          if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
          if (Over) Over->Perform(CM_MOUSEENTER, 0, 0);
        }
      }
      if (Target) {
        if (Down && Target->GetControlStyle().Contains(csCaptureMouse)) FMouseControl = Target;
        // The capture ends before the release is delivered, since the handler may free Target.
        // After Perform nothing here is touched.
        if (Up) FMouseControl = nullptr;
        // Moves the point into the child's coordinates: (30, 12) for a child at (20, 10) becomes
        // (10, 2).
        Target->Perform(Message.Msg, Message.WParam, MakeLParam(P.X - Target->GetLeft(), P.Y - Target->GetTop()));
        return;
      }
      TControl::WndProc(Message);
      return;
    }
    // Once the pointer has left the window, no further move would end the hover of a graphic
    // child, so it is ended here.
    case CM_MOUSELEAVE:
      if (FHoverControl) {
        TControl* Old = FHoverControl;
        FHoverControl = nullptr;
        Old->Perform(CM_MOUSELEAVE, 0, 0);
      }
      TControl::WndProc(Message);
      return;
    default: TControl::WndProc(Message); return;
  }
}

void TWinControl::DefaultHandler(TMessage& Message) {
  if (FHost) FHost->DefaultMessage(Message);
}

void TWinControl::WMPaint(TMessage& Message) {
  // A device context in WParam belongs to the sender, so the control draws into it and leaves its
  // lifetime alone. Without one the host supplies the context, and EndPaint has to follow. In both
  // cases the order is background, own content, graphic children.
  if (Message.WParam != 0) {
    const HDC DC = reinterpret_cast<HDC>(Message.WParam);
    Perform(WM_ERASEBKGND, Message.WParam, 0);
    PaintWindow(DC);
    PaintControls(DC, nullptr);
    return;
  }
  if (!FHost) return;
  detail::TDeviceContext* DC = FHost->BeginPaint();
  if (!DC) return;
  const HDC Handle = DC->Handle();
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(Handle), 0);
  // Painting runs handlers that may destroy the window, so the host is looked at again before each
  // step.
  if (FHost) PaintWindow(Handle);
  if (FHost) PaintControls(Handle, nullptr);
  if (FHost) FHost->EndPaint();
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  detail::TDeviceContext* DC = detail::TDeviceContext::Of(reinterpret_cast<HDC>(Message.WParam));
  if (!DC || !DC->Painter) return;
  QPainter* P = DC->Painter;
  // The clip is in device coordinates and the fill in logical ones, so the window origin is added.
  // A Result of 1 reports the background as erased.
  const QRect Bounds = DC->EffectiveClip().boundingRect().translated(DC->WindowOrg.X, DC->WindowOrg.Y);
  P->fillRect(Bounds, detail::ToQColor(GetColor()));
  Message.Result = 1;
}

void TWinControl::WMSetFocus(TMessage& Message) {
  // The host handles the focus change first, and the OnEnter or OnExit handler runs after that.
  DefaultHandler(Message);
  DoEnter();
}

void TWinControl::WMKillFocus(TMessage& Message) {
  DefaultHandler(Message);
  DoExit();
}

void TWinControl::WMKeyDown(TMessage& Message) {
  Word Key = static_cast<Word>(Message.WParam);
  // The handler gets Key by reference. Setting it to 0 swallows the key, and any other value
  // replaces the original before the default handling. WMKeyUp and WMChar follow the same rule.
  KeyDown(Key, KeyDataToShiftState(Message.LParam));
  if (Key == 0) return;
  Message.WParam = Key;
  DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
  Word Key = static_cast<Word>(Message.WParam);
  KeyUp(Key, KeyDataToShiftState(Message.LParam));
  if (Key == 0) return;
  Message.WParam = Key;
  DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
  char Key = static_cast<char>(Message.WParam);
  KeyPress(Key);
  if (Key == 0) return;
  // The cast through unsigned char keeps codes above 127 positive: 0xE9 goes on as 233 and is not
  // sign-extended where char is signed.
  Message.WParam = static_cast<unsigned char>(Key);
  DefaultHandler(Message);
}

void TWinControl::CNKeyDown(TMessage& Message) {
  const Word Key = static_cast<Word>(Message.WParam);
  const TShiftState Shift = KeyDataToShiftState(Message.LParam);
  // Tab moves the focus, backwards with Shift, unless the control claims the key in its answer to
  // WM_GETDLGCODE. A Result of 1 marks it as used. With Ctrl or Alt the key is left alone.
  if (Key == VK_TAB && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
    if (!WantsDialogKey(Perform(WM_GETDLGCODE, 0, 0), Key)) {
      if (TWinControl* Root = GetParentWindow()) Root->SelectNext(this, !Shift.Contains(ssShift), true);
      Message.Result = 1;
    }
  }
}

void TWinControl::WMSize(TMessage& Message) {
  DefaultHandler(Message);
  // The children are laid out before Resize, so an OnResize handler sees their new bounds.
  Realign();
  Resize();
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
  // Qt is told as well, since a disabled widget takes no keyboard or mouse input.
  if (FHost) FHost->Widget()->setEnabled(GetEnabled());
  TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
  if (FHost) {
    if (FParent || GetVisible())
      FHost->Widget()->setVisible(GetVisible());
    else
      FHost->Widget()->hide();
  }
  TControl::CMVisibleChanged(Message);
}

void TWinControl::CMColorChanged(TMessage& Message) {
  TControl::CMColorChanged(Message);
  // Children that inherit the colour fetch it now, and windowed ones pass it on to theirs in the
  // same way.
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  // The widget gets the new font before the repaint is requested and before the children are
  // notified.
  if (FHost) FHost->Widget()->setFont(detail::ToQFont(*GetFont()));
  TControl::CMFontChanged(Message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (FOnKeyDown) Fire(FOnKeyDown, this, Key, Shift);
}
void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (FOnKeyUp) Fire(FOnKeyUp, this, Key, Shift);
}
void TWinControl::KeyPress(char& Key) {
  if (FOnKeyPress) Fire(FOnKeyPress, this, Key);
}
void TWinControl::DoEnter() {
  if (FOnEnter) Fire(FOnEnter, this);
}
void TWinControl::DoExit() {
  if (FOnExit) Fire(FOnExit, this);
}

// ---- TCustomControl, TGraphicControl

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC ADC) {
  // The canvas borrows the context for this one paint. Its state is saved because the graphic
  // children are painted into the same context afterwards.
  FCanvas->SetHandle(ADC);
  const int Saved = FCanvas->SaveState();
  Paint();
  // The state is restored only if the canvas still holds this context, as Paint may have given it
  // another handle or none.
  if (FCanvas->GetHandle() == ADC) {
    FCanvas->RestoreState(Saved);
    FCanvas->SetHandle(nullptr);
  }
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Paint() {}

void TGraphicControl::WndProc(TMessage& Message) {
  // The message comes from the parent's PaintControls, which has already set the origin and the
  // clip, so Paint can draw from (0, 0). The canvas holds the context only during the call, and a
  // WM_PAINT without a context goes to the base class.
  if (Message.Msg == WM_PAINT && Message.WParam != 0) {
    FCanvas->SetHandle(reinterpret_cast<HDC>(Message.WParam));
    Paint();
    FCanvas->SetHandle(nullptr);
    return;
  }
  TControl::WndProc(Message);
}

}  // namespace vcl
