#pragma once
// Controls: TControl (bounds, parent, visibility, enabled state, colour, font, hint, cursor, the mouse
// virtuals and their events), TWinControl (a window with a handle: focus, keys, child controls, tab
// order, window creation), TCustomControl (a window that paints itself on its canvas) and
// TGraphicControl (no window of its own: painted by its parent, mouse input through it).
//
// Every message a control receives, from the window system or from Perform/SendMessage, goes through
// its WindowProc. WindowProc is a replaceable delegate whose default is the virtual WndProc; WndProc
// dispatches to the handlers and virtuals, and what nobody handles reaches DefaultHandler, which lets
// the underlying window do its own processing (an edit inserts a typed character there).
#include <memory>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Rects.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"

namespace vcl {

class TWinControl;

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
VCL_ENUM_INFO(TShiftStateFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
VCL_ENUM_INFO(TMouseButton, mbLeft, mbRight, mbMiddle)

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
VCL_ENUM_INFO(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
VCL_ENUM_INFO(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;

enum TBorderStyle { bsNone, bsSingle };
VCL_ENUM_INFO(TBorderStyle, bsNone, bsSingle)

// A cursor number: the predefined ones are negative, applications add positive ones (TScreen).
using TCursor = SmallInt;
enum : TCursor {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
};

enum TControlStyleFlag { csAcceptsControls, csCaptureMouse, csClickEvents, csFramed, csOpaque, csDoubleClicks };
VCL_ENUM_INFO(TControlStyleFlag, csAcceptsControls, csCaptureMouse, csClickEvents, csFramed, csOpaque, csDoubleClicks)
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag { csLButtonDown, csClicked, csPalette, csFocusing, csCreating, csAlignmentNeeded };
VCL_ENUM_INFO(TControlStateFlag, csLButtonDown, csClicked, csPalette, csFocusing, csCreating, csAlignmentNeeded)
using TControlState = TSet<TControlStateFlag>;

// Window styles.
enum : Cardinal {
  WS_OVERLAPPED = 0x00000000,
  WS_TABSTOP = 0x00010000,
  WS_GROUP = 0x00020000,
  WS_THICKFRAME = 0x00040000,
  WS_SYSMENU = 0x00080000,
  WS_HSCROLL = 0x00100000,
  WS_VSCROLL = 0x00200000,
  WS_DLGFRAME = 0x00400000,
  WS_BORDER = 0x00800000,
  WS_CAPTION = 0x00C00000,
  WS_MAXIMIZE = 0x01000000,
  WS_CLIPCHILDREN = 0x02000000,
  WS_CLIPSIBLINGS = 0x04000000,
  WS_DISABLED = 0x08000000,
  WS_VISIBLE = 0x10000000,
  WS_MINIMIZE = 0x20000000,
  WS_CHILD = 0x40000000,
  WS_POPUP = 0x80000000,
};
enum : Cardinal {
  WS_EX_TOPMOST = 0x00000008,
  WS_EX_TOOLWINDOW = 0x00000080,
  WS_EX_WINDOWEDGE = 0x00000100,
  WS_EX_CLIENTEDGE = 0x00000200,
};
// Button styles (the low bits of a button's window style).
enum : Cardinal {
  BS_PUSHBUTTON = 0x0,
  BS_CHECKBOX = 0x2,
  BS_AUTOCHECKBOX = 0x3,
  BS_RADIOBUTTON = 0x4,
  BS_AUTORADIOBUTTON = 0x9,
  BS_OWNERDRAW = 0xB,
  BS_BITMAP = 0x80,
  BS_PUSHLIKE = 0x1000,
};

// What CreateWnd makes the window from. CreateParams fills it; descendants add their styles.
struct TCreateParams {
  AnsiString Caption;
  Cardinal Style = 0;
  Cardinal ExStyle = 0;
  Integer X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
};

using TWndMethod = TDelegate<void(TMessage& Message)>;
using TMouseEvent = TDelegate<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = TDelegate<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TKeyEvent = TDelegate<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TDelegate<void(TObject* Sender, char& Key)>;

namespace detail {
class THost;
}

class LOMA_PLATFORM_API TControl : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  static TPublished Published();

  TWinControl* GetParent() const noexcept { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  // The parent a form file gives: a windowed control; EReadError for any other control.
  void SetParentComponent(TComponent* AParent) override;

  Integer GetLeft() const noexcept { return FLeft; }
  Integer GetTop() const noexcept { return FTop; }
  Integer GetWidth() const noexcept { return FWidth; }
  Integer GetHeight() const noexcept { return FHeight; }
  void SetLeft(Integer AValue) { SetBounds(AValue, FTop, FWidth, FHeight); }
  void SetTop(Integer AValue) { SetBounds(FLeft, AValue, FWidth, FHeight); }
  void SetWidth(Integer AValue) { SetBounds(FLeft, FTop, AValue, FHeight); }
  void SetHeight(Integer AValue) { SetBounds(FLeft, FTop, FWidth, AValue); }
  // Moves and sizes the control (in its parent's client coordinates); a window is told with WM_MOVE
  // and WM_SIZE.
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect GetBoundsRect() const noexcept { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
  // The client rectangle, (0, 0, client width, client height); a window's excludes its border and
  // scroll bars.
  virtual TRect GetClientRect() const;
  Integer GetClientWidth() const { return GetClientRect().Right; }
  Integer GetClientHeight() const { return GetClientRect().Bottom; }
  void SetClientWidth(Integer AValue);
  void SetClientHeight(Integer AValue);
  TPoint ClientToScreen(const TPoint& APoint) const;
  TPoint ScreenToClient(const TPoint& APoint) const;

  bool GetVisible() const noexcept { return FVisible; }
  void SetVisible(bool AValue);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents up to a shown form.
  virtual bool Showing() const;
  bool GetEnabled() const noexcept { return FEnabled; }
  virtual void SetEnabled(bool AValue);
  TColor GetColor() const noexcept { return FColor; }
  void SetColor(TColor AValue);
  bool GetParentColor() const noexcept { return FParentColor; }
  void SetParentColor(bool AValue);
  TFont* GetFont() const noexcept { return FFont.get(); }
  void SetFont(const TFont* AValue) { FFont->Assign(AValue); }
  bool GetParentFont() const noexcept { return FParentFont; }
  void SetParentFont(bool AValue);
  const AnsiString& GetHint() const noexcept { return FHint; }
  void SetHint(const AnsiString& AValue) { FHint = AValue; }
  bool GetShowHint() const noexcept { return FShowHint; }
  void SetShowHint(bool AValue);
  bool GetParentShowHint() const noexcept { return FParentShowHint; }
  void SetParentShowHint(bool AValue);
  TCursor GetCursor() const noexcept { return FCursor; }
  void SetCursor(TCursor AValue);
  bool GetCtl3D() const noexcept { return FCtl3D; }
  void SetCtl3D(bool AValue);
  bool GetParentCtl3D() const noexcept { return FParentCtl3D; }
  void SetParentCtl3D(bool AValue);
  TAlign GetAlign() const noexcept { return FAlign; }
  void SetAlign(TAlign AValue);
  TAnchors GetAnchors() const noexcept { return FAnchors; }
  void SetAnchors(TAnchors AValue);
  // The caption or text (code page 1250); a change is told with CM_TEXTCHANGED.
  AnsiString GetText() const { return GetTextValue(); }
  void SetText(const AnsiString& AValue);
  AnsiString GetCaption() const { return GetText(); }
  void SetCaption(const AnsiString& AValue) { SetText(AValue); }
  TControlStyle GetControlStyle() const noexcept { return FControlStyle; }
  void SetControlStyle(TControlStyle AValue) noexcept { FControlStyle = AValue; }
  TControlState GetControlState() const noexcept { return FControlState; }
  void SetControlState(TControlState AValue) noexcept { FControlState = AValue; }

  // Sends a message to this control through its WindowProc and returns the result.
  LRESULT Perform(Cardinal AMsg, WPARAM AWParam = 0, LPARAM ALParam = 0);
  const TWndMethod& GetWindowProc() const noexcept { return FWindowProc; }
  // Replaces the message entry point (subclassing); nil restores WndProc.
  void SetWindowProc(const TWndMethod& AValue);
  // The default entry point: WindowProc is bound to it until replaced.
  virtual void WndProc(TMessage& Message);
  // What no handler took: the underlying window's own processing.
  virtual void DefaultHandler(TMessage& Message);

  // Marks the whole control for painting.
  virtual void Invalidate();
  // Paints what is invalid now.
  virtual void Update();
  void Repaint();
  void BringToFront();

  const TNotifyEvent& GetOnClick() const noexcept { return FOnClick; }
  void SetOnClick(const TNotifyEvent& A) { FOnClick = A; }
  const TNotifyEvent& GetOnDblClick() const noexcept { return FOnDblClick; }
  void SetOnDblClick(const TNotifyEvent& A) { FOnDblClick = A; }
  const TMouseEvent& GetOnMouseDown() const noexcept { return FOnMouseDown; }
  void SetOnMouseDown(const TMouseEvent& A) { FOnMouseDown = A; }
  const TMouseEvent& GetOnMouseUp() const noexcept { return FOnMouseUp; }
  void SetOnMouseUp(const TMouseEvent& A) { FOnMouseUp = A; }
  const TMouseMoveEvent& GetOnMouseMove() const noexcept { return FOnMouseMove; }
  void SetOnMouseMove(const TMouseMoveEvent& A) { FOnMouseMove = A; }
  const TNotifyEvent& GetOnResize() const noexcept { return FOnResize; }
  void SetOnResize(const TNotifyEvent& A) { FOnResize = A; }

  // The control of this one's parent chain that is a top-level form (or the topmost window).
  TWinControl* GetParentWindow() const noexcept;

  bool IsColorStored() const noexcept { return !FParentColor; }
  bool IsFontStored() const noexcept { return !FParentFont; }
  bool IsCtl3DStored() const noexcept { return !FParentCtl3D; }
  bool IsShowHintStored() const noexcept { return !FParentShowHint; }

 protected:
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void Resize();
  virtual void Changed();
  virtual AnsiString GetTextValue() const { return FText; }
  virtual void SetTextValue(const AnsiString& AValue) { FText = AValue; }
  virtual void FontChanged(TObject* Sender);
  // The notifications of the control messages; the defaults repaint and pass parent values on.
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  virtual void CMColorChanged(TMessage& Message);
  virtual void CMFontChanged(TMessage& Message);
  virtual void CMParentColorChanged(TMessage& Message);
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMCtl3DChanged(TMessage& Message);
  virtual void CMParentCtl3DChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMTextChanged(TMessage& Message);
  void Loaded() override;
  // Tells the parent's window about the moved control (graphic controls repaint their old and new
  // places).
  void InvalidateControl(bool AWasVisible, bool AIsVisible);
  // The mouse messages, decoded.
  void MouseMessage(TMessage& Message);
  // False once the control is freed: a handler may free its control, and the code that called it
  // checks this before it goes on.
  std::shared_ptr<const bool> AliveToken() const noexcept { return FAlive; }

  friend class TWinControl;

  TWinControl* FParent = nullptr;
  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
  TControlState FControlState;
  AnsiString FText;
  // Distances kept by anchors to the right and bottom: the parent's client size when last aligned.
  Integer FAnchorRight = 0, FAnchorBottom = 0;
  bool FAnchorsKnown = false;
  bool FWindowed = false;  // a TWinControl: has (or can have) a window of its own

 private:
  void ParentFontColorChanged();
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  AnsiString FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  TWndMethod FWindowProc;
  bool FWindowProcReplaced = false;
  TNotifyEvent FOnClick, FOnDblClick, FOnResize;
  TMouseEvent FOnMouseDown, FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

class LOMA_PLATFORM_API TWinControl : public TControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  static TPublished Published();

  // The window handle, created on first request (the parent's first).
  HWND GetHandle();
  bool HandleAllocated() const noexcept { return FHandle != nullptr; }
  void HandleNeeded() { GetHandle(); }
  // Destroys the window and creates it again with fresh CreateParams (when it exists).
  void RecreateWnd();
  // The control of a handle, or nil when the handle belongs to no live control.
  static TWinControl* FindControl(HWND AHandle) noexcept;

  Integer GetControlCount() const noexcept { return static_cast<Integer>(FControls.size()); }
  TControl* GetControl(Integer AIndex) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // The enabled, visible child control at a client point (graphic controls included when asked),
  // the last one on top; nil when none.
  TControl* ControlAtPos(const TPoint& APos, bool AAllowDisabled, bool AAllowWinControls = true) const;

  bool Focused() const;
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool GetTabStop() const noexcept { return FTabStop; }
  void SetTabStop(bool AValue) { FTabStop = AValue; }
  // The position among the windowed children of the parent in tab order; setting it moves the control.
  // While a form is read the value read is also kept, and once the form is read the parent puts its
  // children in the order read (see Loaded), as moving one control after another cannot.
  Integer GetTabOrder() const noexcept;
  void SetTabOrder(Integer AValue);
  // The windowed children in tab order.
  std::vector<TWinControl*> GetTabOrderList() const;
  // The next (or previous) tab stop after ACurrent among this control's descendants; nil when none.
  TWinControl* FindNextControl(TWinControl* ACurrent, bool AGoForward, bool ACheckTabStop) const;
  void SelectNext(TWinControl* ACurrent, bool AGoForward, bool ACheckTabStop);

  // Painted by the window's paint: graphic children over the clip.
  void PaintControls(HDC ADC, TControl* AFirst);
  void Invalidate() override;
  void Update() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  TRect GetClientRect() const override;
  // Lays out the aligned and anchored children in the client rectangle.
  void Realign();

  const TNotifyEvent& GetOnEnter() const noexcept { return FOnEnter; }
  void SetOnEnter(const TNotifyEvent& A) { FOnEnter = A; }
  const TNotifyEvent& GetOnExit() const noexcept { return FOnExit; }
  void SetOnExit(const TNotifyEvent& A) { FOnExit = A; }
  const TKeyEvent& GetOnKeyDown() const noexcept { return FOnKeyDown; }
  void SetOnKeyDown(const TKeyEvent& A) { FOnKeyDown = A; }
  const TKeyEvent& GetOnKeyUp() const noexcept { return FOnKeyUp; }
  void SetOnKeyUp(const TKeyEvent& A) { FOnKeyUp = A; }
  const TKeyPressEvent& GetOnKeyPress() const noexcept { return FOnKeyPress; }
  void SetOnKeyPress(const TKeyPressEvent& A) { FOnKeyPress = A; }

  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  // The form-file tree: a windowed control writes the child controls that the root owns inside its
  // own object block (the root also writes its other components, as every root does).
  void GetChildren(const TGetChildProc& AProc, TComponent* ARoot) override;
  // Internal: the host window of the bridge.
  detail::THost* Host() const noexcept { return FHost; }

 protected:
  // Puts the windowed children in the tab order read with the form: each child whose value read is
  // inside the list takes that place (of two with one value, the one added later); the others (a
  // child the form does not hold, such as an edit's button) fill the free places in their order.
  void Loaded() override;
  virtual void CreateParams(TCreateParams& Params);
  // Creates the window from CreateParams, then the windows of the windowed children; WM_CREATE.
  virtual void CreateWnd();
  // WM_DESTROY, then the window (and its children's) goes.
  virtual void DestroyWnd();
  virtual void CreateHandle();
  void DestroyHandle();
  // The kind of window the bridge makes for this control (a plain window by default).
  virtual detail::THost* CreateHost(const TCreateParams& Params);
  virtual void PaintWindow(HDC ADC);
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void DoEnter();
  virtual void DoExit();
  // The handlers of the window messages, called by WndProc.
  virtual void WMPaint(TMessage& Message);
  virtual void WMEraseBkgnd(TMessage& Message);
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMKeyDown(TMessage& Message);
  virtual void WMKeyUp(TMessage& Message);
  virtual void WMChar(TMessage& Message);
  virtual void CNKeyDown(TMessage& Message);
  virtual void WMSize(TMessage& Message);
  void CMEnabledChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  // Broadcasts a notification to every child control.
  void NotifyControls(Cardinal AMsg);
  void AlignControls(TRect& ARect);

  friend class TControl;
  friend class detail::THost;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  HWND FHandle = nullptr;
  detail::THost* FHost = nullptr;
  TControl* FMouseControl = nullptr;  // the graphic child that got the button down, until it goes up
  TControl* FHoverControl = nullptr;  // the graphic child under the pointer

 private:
  bool FTabStop = false;
  Integer FReadTabOrder = -1;  // the TabOrder read with the form, until the parent has placed it
  TNotifyEvent FOnEnter, FOnExit;
  TKeyEvent FOnKeyDown, FOnKeyUp;
  TKeyPressEvent FOnKeyPress;
};

// A canvas bound to a control: during the control's paint it paints on the window.
class LOMA_PLATFORM_API TControlCanvas : public TCanvas {
  VCL_DECLARE_PERSISTENT()

 public:
  TControlCanvas() = default;
  TControl* GetControl() const noexcept { return FControl; }
  void SetControl(TControl* AControl) noexcept { FControl = AControl; }

 private:
  TControl* FControl = nullptr;
};

class LOMA_PLATFORM_API TCustomControl : public TWinControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* GetCanvas() const noexcept { return FCanvas.get(); }

 protected:
  virtual void Paint();
  void PaintWindow(HDC ADC) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

class LOMA_PLATFORM_API TGraphicControl : public TControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* GetCanvas() const noexcept { return FCanvas.get(); }

 protected:
  virtual void Paint();
  void WndProc(TMessage& Message) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace vcl
