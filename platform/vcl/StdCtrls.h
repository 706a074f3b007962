#pragma once
// Standard controls: the edit, check box, radio button, list box, group box and label.
#include <memory>

#include "platform/Export.h"
#include "platform/rtl/EditLength.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Controls.h"

namespace vcl {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
VCL_ENUM_INFO(TAlignment, taLeftJustify, taRightJustify, taCenter)
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
VCL_ENUM_INFO(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
VCL_ENUM_INFO(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

// Edit notification codes of CN_COMMAND (high word of WParam).
enum : Cardinal { WM_COMMAND = 0x0111, CN_COMMAND = CN_BASE + WM_COMMAND, EN_CHANGE = 0x0300 };
// Edit styles.
enum : Cardinal {
  ES_LEFT = 0,
  ES_UPPERCASE = 0x0008,
  ES_LOWERCASE = 0x0010,
  ES_PASSWORD = 0x0020,
  ES_AUTOHSCROLL = 0x0080,
  ES_READONLY = 0x0800
};

// A single-line edit. Its text is code page 1250: characters typed or pasted that the code page
// cannot hold never reach it.
class LOMA_PLATFORM_API TCustomEdit : public TWinControl, public IEditLength {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  int GetMaxLength() const override { return FMaxLength; }
  void SetMaxLength(int AValue) override;
  TEditCharCase GetCharCase() const noexcept { return FCharCase; }
  void SetCharCase(TEditCharCase AValue);
  char GetPasswordChar() const noexcept { return FPasswordChar; }
  void SetPasswordChar(char AValue);
  bool GetReadOnly() const noexcept { return FReadOnly; }
  void SetReadOnly(bool AValue);
  bool GetAutoSelect() const noexcept { return FAutoSelect; }
  void SetAutoSelect(bool AValue) { FAutoSelect = AValue; }
  bool GetAutoSize() const noexcept { return FAutoSize; }
  void SetAutoSize(bool AValue);
  TBorderStyle GetBorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValue);
  bool GetHideSelection() const noexcept { return FHideSelection; }
  void SetHideSelection(bool AValue) { FHideSelection = AValue; }
  bool GetOEMConvert() const noexcept { return FOEMConvert; }
  void SetOEMConvert(bool AValue) { FOEMConvert = AValue; }
  bool GetModified() const noexcept { return FModified; }
  void SetModified(bool AValue) noexcept { FModified = AValue; }

  Integer GetSelStart() const;
  void SetSelStart(Integer AValue);
  Integer GetSelLength() const;
  void SetSelLength(Integer AValue);
  AnsiString GetSelText() const;
  void SetSelText(const AnsiString& AValue);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(""); }

  const TNotifyEvent& GetOnChange() const noexcept { return FOnChange; }
  void SetOnChange(const TNotifyEvent& A) { FOnChange = A; }

  void WndProc(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  detail::THost* CreateHost(const TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void Change();
  AnsiString GetTextValue() const override;
  void SetTextValue(const AnsiString& AValue) override;
  void WMPaint(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  // When set, the edit paints itself through PaintWindow while it has no focus (the window's own
  // painting, with its caret, only while focused).
  void SetPaintsUnfocused(bool AValue);
  bool GetPaintsUnfocused() const noexcept { return FPaintsUnfocused; }
  // The height of one line of the font; while a form is read it waits for Loaded, so that the height
  // follows the font read whatever the order of the two in the form.
  void AdjustHeight();
  void Loaded() override;

 private:
  friend class TEditHost;
  void ApplyPalette();
  Integer FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  char FPasswordChar = 0;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = bsSingle;
  bool FHideSelection = true;
  bool FOEMConvert = false;
  bool FModified = false;
  bool FPaintsUnfocused = false;
  AnsiString FSavedText;  // the text while no window exists
  Integer FSavedSelStart = 0, FSavedSelLength = 0;
  TNotifyEvent FOnChange;
};

class LOMA_PLATFORM_API TEdit : public TCustomEdit {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
  static TPublished Published();
};

// A button control painted by the platform: check box and radio button share the pushed state.
class LOMA_PLATFORM_API TButtonControl : public TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TButtonControl(TComponent* AOwner);
  // BM_GETSTATE, BM_SETSTATE, BM_GETCHECK, BM_SETCHECK and BM_CLICK.
  void DefaultHandler(TMessage& Message) override;
  TAlignment GetAlignment() const noexcept { return FAlignment; }
  void SetAlignment(TAlignment AValue);

 protected:
  // The check state as the button messages see it (BST_ values).
  virtual int GetCheckState() const = 0;
  virtual void SetCheckState(int AValue) = 0;
  // The user clicked (mouse released over the control, or space released).
  virtual void Toggle() = 0;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  bool GetPushed() const noexcept { return FPushed; }
  void SetPushed(bool AValue);
  // Caption at ARect in the font; the focus rectangle around it when focused.
  void DrawCaption(TRect ARect, bool AFocusRect);
  Cardinal GetButtonStyle() const noexcept;

 private:
  bool FPushed = false;
  bool FMouseHeld = false;
  TAlignment FAlignment = taRightJustify;
};

class LOMA_PLATFORM_API TCustomCheckBox : public TButtonControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomCheckBox(TComponent* AOwner);
  static TPublished Published();
  bool GetChecked() const noexcept { return FState == cbChecked; }
  void SetChecked(bool AValue) { SetState(AValue ? cbChecked : cbUnchecked); }
  TCheckBoxState GetState() const noexcept { return FState; }
  // A changed state repaints and calls Click.
  void SetState(TCheckBoxState AValue);
  bool GetAllowGrayed() const noexcept { return FAllowGrayed; }
  void SetAllowGrayed(bool AValue) { FAllowGrayed = AValue; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  int GetCheckState() const override { return static_cast<int>(FState); }
  void SetCheckState(int AValue) override;
  void Toggle() override;
  void Paint() override;

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
};

class LOMA_PLATFORM_API TCheckBox : public TCustomCheckBox {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// A radio button: checking it unchecks the radio buttons of the same parent. With BS_PUSHLIKE in its
// window style it looks like a button that stays down; with BS_BITMAP it shows the bitmap given by
// BM_SETIMAGE instead of its caption.
class LOMA_PLATFORM_API TRadioButton : public TButtonControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TRadioButton(TComponent* AOwner);
  static TPublished Published();
  bool GetChecked() const noexcept { return FChecked; }
  void SetChecked(bool AValue);

 protected:
  void CreateParams(TCreateParams& Params) override;
  int GetCheckState() const override { return FChecked ? BST_CHECKED : BST_UNCHECKED; }
  void SetCheckState(int AValue) override { SetChecked(AValue == BST_CHECKED); }
  void Toggle() override { SetChecked(true); }
  void Paint() override;

 public:
  // BM_SETIMAGE (a bitmap's handle in LParam, image type 0) and BM_GETIMAGE, then the button messages.
  void DefaultHandler(TMessage& Message) override;

 private:
  bool FChecked = false;
  TBitmap* FImage = nullptr;  // the bitmap of BM_SETIMAGE (not owned)
};

// A list of strings to choose from; a list that is given WS_POPUP in its window style is a pop-up
// window above the others (drop-down lists).
class LOMA_PLATFORM_API TCustomListBox : public TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;
  static TPublished Published();

  TStrings* GetItems() const noexcept;
  void SetItems(const TStrings* AValue);
  Integer GetItemIndex() const noexcept { return FItemIndex; }
  void SetItemIndex(Integer AValue);
  Integer GetItemHeight() const noexcept { return FItemHeight; }
  void SetItemHeight(Integer AValue);
  Integer GetTopIndex() const noexcept { return FTopIndex; }
  void SetTopIndex(Integer AValue);
  bool GetIntegralHeight() const noexcept { return FIntegralHeight; }
  void SetIntegralHeight(bool AValue);
  TBorderStyle GetBorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValue);
  // The item at a client point, or -1.
  Integer ItemAtPos(const TPoint& APos, bool AExisting) const;
  TRect ItemRect(Integer AIndex) const;
  void Clear();
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // Told by the items when they change.
  void ItemsChanged();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void WndProc(TMessage& Message) override;
  void UpdateScrollBar();
  Integer VisibleItems() const;

 private:
  std::unique_ptr<TStringList> FItems;
  Integer FItemIndex = -1;
  Integer FItemHeight = 13;
  Integer FTopIndex = 0;
  bool FIntegralHeight = false;
  TBorderStyle FBorderStyle = bsSingle;
};

class LOMA_PLATFORM_API TListBox : public TCustomListBox {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

// A frame with a caption that holds other controls.
class LOMA_PLATFORM_API TCustomGroupBox : public TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomGroupBox(TComponent* AOwner);

 protected:
  void Paint() override;
};

class LOMA_PLATFORM_API TGroupBox : public TCustomGroupBox {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

enum TTextLayout { tlTop, tlCenter, tlBottom };
VCL_ENUM_INFO(TTextLayout, tlTop, tlCenter, tlBottom)

// Text on its parent: no window of its own.
class LOMA_PLATFORM_API TCustomLabel : public TGraphicControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomLabel(TComponent* AOwner);
  static TPublished Published();
  bool GetAutoSize() const noexcept { return FAutoSize; }
  void SetAutoSize(bool AValue);
  bool GetTransparent() const noexcept { return FTransparent; }
  void SetTransparent(bool AValue);
  TAlignment GetAlignment() const noexcept { return FAlignment; }
  void SetAlignment(TAlignment AValue);
  TTextLayout GetLayout() const noexcept { return FLayout; }
  void SetLayout(TTextLayout AValue);
  bool GetWordWrap() const noexcept { return FWordWrap; }
  void SetWordWrap(bool AValue);
  bool GetShowAccelChar() const noexcept { return FShowAccelChar; }
  void SetShowAccelChar(bool AValue);

 protected:
  // Draws the caption into ARect with DT_ flags (DT_CALCRECT measures).
  virtual void DoDrawText(TRect& ARect, Cardinal AFlags);
  void Paint() override;
  void AdjustBounds();
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void Loaded() override;

 private:
  bool FAutoSize = true;
  bool FTransparent = false;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
};

class LOMA_PLATFORM_API TLabel : public TCustomLabel {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

}  // namespace vcl
