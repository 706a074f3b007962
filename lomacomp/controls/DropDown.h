#pragma once
// TCustomDropDown / TDropDown: a text field showing the selected entry of a string list and a square
// drop button; the button, Enter or Space opens TDropDownList, a borderless top-most pop-up list box
// below the control (or above it when more entries fit there) that tracks the mouse and closes on a
// click. The control keeps its own ItemIndex; the list holds the entries also while closed.
#include "lomacomp/Export.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

class TCustomDropDown;

class LOMA_COMP_API TDropDownList : public vcl::TCustomListBox {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TDropDownList(vcl::TComponent* AOwner);
  // The drop-down control that owns the list (nil when the owner is none).
  TCustomDropDown* GetDropDown() const noexcept;
  void WndProc(vcl::TMessage& Message) override;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::Integer X, vcl::Integer Y) override;
  void MouseMove(vcl::TShiftState Shift, vcl::Integer X, vcl::Integer Y) override;
};

class LOMA_COMP_API TCustomDropDown : public vcl::TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomDropDown(vcl::TComponent* AOwner);
  ~TCustomDropDown() override;

  vcl::TStrings* GetItems() const noexcept;
  void SetItems(const vcl::TStrings* AValue);
  vcl::Integer GetItemIndex() const noexcept { return FItemIndex; }
  // Stored as given (no clamping); a change repaints the text and calls OnChange.
  void SetItemIndex(vcl::Integer AValue);
  // The selected entry, or empty when ItemIndex lies outside the entries (at most 255 characters).
  vcl::AnsiString GetText() const;
  bool GetDropped() const noexcept { return FDropped; }
  vcl::TBorderStyle GetBorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(vcl::TBorderStyle AValue);
  const vcl::TNotifyEvent& GetOnChange() const noexcept { return FOnChange; }
  void SetOnChange(const vcl::TNotifyEvent& AValue) { FOnChange = AValue; }

  vcl::TRect GetTextRect() const;
  vcl::TRect GetButtonRect() const;
  void ShowDropDown();
  void HideDropDown();
  void DropDownClick(vcl::TObject* Sender);
  vcl::TSpeedButton* GetButton() const noexcept { return FButton; }
  TDropDownList* GetList() const noexcept { return FList; }
  void WndProc(vcl::TMessage& Message) override;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void Paint() override;
  virtual vcl::TSpeedButton* CreateDropDownButton();
  virtual TDropDownList* CreateDropDownList();
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void WMSize(vcl::TMessage& Message) override;
  void WMSetFocus(vcl::TMessage& Message) override;
  void WMKillFocus(vcl::TMessage& Message) override;
  virtual void EventChange();
  void InvalidateText();

 private:
  vcl::TSpeedButton* FButton = nullptr;
  TDropDownList* FList = nullptr;
  bool FDropped = false;
  vcl::TBorderStyle FBorderStyle = vcl::bsNone;
  vcl::Integer FItemIndex = 0;
  vcl::TNotifyEvent FOnChange;
};

class LOMA_COMP_API TDropDown : public TCustomDropDown {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TDropDown(vcl::TComponent* AOwner) : TCustomDropDown(AOwner) {}
  static vcl::TPublished Published();
};

}  // namespace loma
