#pragma once
// TCustomTextEdit: a single-line edit that filters what is typed, checks its text when the user
// leaves it (restoring the text it had on entry when a check fails, with a Czech message), formats
// it, and paints itself aligned left or right while it has no focus. It can carry an edit button at
// its right edge. TTextEdit publishes it for form files.
//
// The numeric edits derive from it and replace conversion, checks and formatting; the grid's cells
// use it as a hidden value holder and an in-place editor through Check, IsValid, SetBoundsEx, the
// attribute setters and the text.
#include <memory>

#include "lomacomp/Export.h"
#include "lomacomp/edits/EditButton.h"
#include "lomacomp/edits/EditTypes.h"
#include "lomaunit/numerics/NibNumber.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

class LOMA_COMP_API TCustomTextEdit : public vcl::TCustomEdit {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomTextEdit(vcl::TComponent* AOwner);
  ~TCustomTextEdit() override;

  // The owned attributes; the setters copy the values into them (Assign), never replace them.
  TTextFormatAttr* GetAttrFormat() const noexcept { return FAttrFormat.get(); }
  void SetAttrFormat(const TTextFormatAttr* AValue) { FAttrFormat->Assign(AValue); }
  TTextRangeAttr* GetAttrRange() const noexcept { return FAttrRange.get(); }
  void SetAttrRange(const TTextRangeAttr* AValue) { FAttrRange->Assign(AValue); }

  // The characters that typing and the text filter let through; the control characters 0-31 are
  // always among them.
  const TCharSet& GetEnabledChars() const noexcept { return FEnabledChars; }
  void SetEnabledChars(const TCharSet& AChars);
  TInactiveAlign GetInactiveAlign() const noexcept { return FInactiveAlign; }
  void SetInactiveAlign(TInactiveAlign AValue);
  // The text when the edit last got the focus.
  const vcl::AnsiString& GetEntryText() const noexcept { return FEntryText; }
  // Enter moves the focus on like Tab.
  bool GetCapturedEnter() const noexcept { return FCapturedEnter; }
  void SetCapturedEnter(bool AValue) noexcept { FCapturedEnter = AValue; }
  TExitChecks GetExitChecks() const noexcept { return FExitChecks; }
  void SetExitChecks(TExitChecks AValue) noexcept { FExitChecks = AValue; }

  // The checks of AChecks in order, the format first; a failed check has shown its message.
  bool Check(TExitChecks AChecks);
  bool IsEmpty() const { return GetText().empty(); }
  // True when disabled; otherwise both checks, and on failure the edit takes the focus and selects
  // its text.
  bool IsValid();
  // Places edit and button together: the button (Height - e wide, over the edit's right border) ends
  // at ALeft + AWidth.
  void SetBoundsEx(vcl::Integer ALeft, vcl::Integer ATop, vcl::Integer AWidth, vcl::Integer AHeight);
  // The width of edit and button together.
  vcl::Integer GetWidthEx() const;
  void SetWidthEx(vcl::Integer AValue);
  bool GetEditButton() const noexcept { return FEditButton != nullptr; }
  void SetEditButton(bool AValue);
  TEditButton* GetEditButtonControl() const noexcept { return FEditButton; }
  // The border inset e: 2 for a sunken border, 1 for a flat one, 0 without.
  vcl::Integer BorderInset() const noexcept { return loma::BorderInset(GetBorderStyle(), GetCtl3D()); }

  // The overridable steps; each asks its event first when one is assigned.
  virtual char ConvertChar(char AKey);
  virtual bool CheckFormat();
  virtual bool CheckRange();
  virtual void FormatValue();
  virtual void InvalidValue(const vcl::AnsiString& AText);
  virtual void EditButtonClick();

  void SetParent(vcl::TWinControl* AParent) override;
  void WndProc(vcl::TMessage& Message) override;

  const TConvertCharEvent& GetOnConvertChar() const noexcept { return FOnConvertChar; }
  void SetOnConvertChar(const TConvertCharEvent& A) { FOnConvertChar = A; }
  const TFormatValueEvent& GetOnFormatValue() const noexcept { return FOnFormatValue; }
  void SetOnFormatValue(const TFormatValueEvent& A) { FOnFormatValue = A; }
  const TCheckValueEvent& GetOnCheckFormat() const noexcept { return FOnCheckFormat; }
  void SetOnCheckFormat(const TCheckValueEvent& A) { FOnCheckFormat = A; }
  const TCheckValueEvent& GetOnCheckRange() const noexcept { return FOnCheckRange; }
  void SetOnCheckRange(const TCheckValueEvent& A) { FOnCheckRange = A; }
  const TInvalidValueEvent& GetOnInvalidValue() const noexcept { return FOnInvalidValue; }
  void SetOnInvalidValue(const TInvalidValueEvent& A) { FOnInvalidValue = A; }
  const TChangedValueEvent& GetOnChangedValue() const noexcept { return FOnChangedValue; }
  void SetOnChangedValue(const TChangedValueEvent& A) { FOnChangedValue = A; }
  const TEditButtonClickEvent& GetOnEditButtonClick() const noexcept { return FOnEditButtonClick; }
  void SetOnEditButtonClick(const TEditButtonClickEvent& A) { FOnEditButtonClick = A; }

 protected:
  // Descendants hand in their own kinds of attribute (C++ constructors do not dispatch virtually, so
  // the factories are arguments here); the edit links itself as their OwnerEdit.
  TCustomTextEdit(vcl::TComponent* AOwner, std::unique_ptr<TTextFormatAttr> AFormat,
                  std::unique_ptr<TTextRangeAttr> ARange);

  // The button may be freed by its parent window before the edit: the edit lets it go then.
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void Change() override;
  void DoEnter() override;
  void DoExit() override;
  void CreateWnd() override;
  void PaintWindow(vcl::HDC ADC) override;
  void CNKeyDown(vcl::TMessage& Message) override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
  void CMVisibleChanged(vcl::TMessage& Message) override;
  // The button's click: EditButtonClick, then the edit takes the focus.
  void EventEditButtonClick(vcl::TObject* Sender);
  void AlignEditButton();

 private:
  bool Designing() const noexcept { return GetComponentState().Contains(vcl::csDesigning); }
  bool Destroying() const noexcept;
  // AWindow (0 for none or a window that is no control) lies outside this edit's top-level window.
  bool InOtherWindow(vcl::HWND AWindow) const;
  std::unique_ptr<TTextFormatAttr> FAttrFormat;
  std::unique_ptr<TTextRangeAttr> FAttrRange;
  TCharSet FEnabledChars;
  TInactiveAlign FInactiveAlign = iaLeft;
  vcl::AnsiString FEntryText;
  bool FCapturedEnter = false;
  TExitChecks FExitChecks{ecFormat};
  TEditButton* FEditButton = nullptr;  // owned (component owner: this edit)
  bool FChecking = false;              // a check runs (its message box may move the focus)
  bool FEntered = false;               // DoEnter ran since the last DoExit
  bool FFocusToOtherWindow = false;    // the focus being lost goes to another window
  bool FFocusFromSibling = false;      // the focus arriving comes from a control of the same window
  bool FShortcutDown = false;          // the last key down was the button's shortcut
  std::unique_ptr<vcl::TCanvas> FPaintCanvas;
  TConvertCharEvent FOnConvertChar;
  TFormatValueEvent FOnFormatValue;
  TCheckValueEvent FOnCheckFormat;
  TCheckValueEvent FOnCheckRange;
  TInvalidValueEvent FOnInvalidValue;
  TChangedValueEvent FOnChangedValue;
  TEditButtonClickEvent FOnEditButtonClick;
};

class LOMA_COMP_API TTextEdit : public TCustomTextEdit {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TTextEdit(vcl::TComponent* AOwner) : TCustomTextEdit(AOwner) {}
  static vcl::TPublished Published();
};

}  // namespace loma
