#pragma once
// The edit cells: TEditCell edits its column's cells in the platform's single-line edit, and
// TTextEditCell in the validating text edit (with an optional edit button). Each owns two edits of
// its kind: the hidden one keeps the published properties and the value the application reads and
// writes, the in-place one is shown over the cell being edited. While a cell is edited, every change
// of the in-place text is reported to the grid (EventDataChanged).
#include "lomacomp/edits/TextEdit.h"
#include "lomacomp/grid/ControlCell.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

class LOMA_COMP_API TEditCell : public TControlCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TEditCell(vcl::TComponent* AOwner);
  static vcl::TPublished Published();

  vcl::TWinControl* CreateControl() override;
  // Borderless and flat, on top of the common initialization.
  void InitializeControl(vcl::TWinControl* AControl) override;
  // Copies CharCase, MaxLength, OEMConvert, PasswordChar, then the text.
  void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) override;
  void InPlaceEnter() override;
  void InPlaceExit() override;
  // The background and font of the cell, then the hidden edit's text.
  void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) override;
  // The in-place text on entry; putting it back selects all of it.
  void StorePreviousValue() override;
  void RestorePreviousValue() override;

  // Where the text goes inside the text rectangle, and how it is aligned.
  virtual vcl::TRect GetEDTextRect(const vcl::TRect& ARect) { return ARect; }
  virtual TTextAlign GetTextAlign() { return taLeft; }

  // The value and the published properties, kept in the hidden edit.
  AnsiString GetText() const;
  void SetText(const AnsiString& AValue);
  vcl::TEditCharCase GetCharCase() const;
  void SetCharCase(vcl::TEditCharCase AValue);
  Integer GetMaxLength() const;
  void SetMaxLength(Integer AValue);
  bool GetOEMConvert() const;
  void SetOEMConvert(bool AValue);
  char GetPasswordChar() const;
  void SetPasswordChar(char AValue);

  // The in-place edit's change handler: tells the grid of the change at the in-place position.
  void InPlaceChanged(vcl::TObject* Sender);
  const AnsiString& GetPreviousText() const noexcept { return FPreviousText; }

 protected:
  vcl::TCustomEdit* HiddenEdit() const { return static_cast<vcl::TCustomEdit*>(GetHiddenControl()); }
  vcl::TCustomEdit* InPlaceEdit() const { return static_cast<vcl::TCustomEdit*>(GetInPlaceControl()); }

 private:
  AnsiString FPreviousText;
};

class LOMA_COMP_API TTextEditCell : public TEditCell {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TTextEditCell(vcl::TComponent* AOwner);
  static vcl::TPublished Published();

  vcl::TWinControl* CreateControl() override;
  // As the edit cell, and the in-place edit checks nothing when the user leaves it: the grid's
  // OnDataQuery validates through Check.
  void InitializeControl(vcl::TWinControl* AControl) override;
  // The edit cell's copy, then EnabledChars, InactiveAlign, AttrFormat, AttrRange, EditButton and
  // the OnEditButtonClick handler.
  void AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) override;
  // The edit cell's painting, then the edit button's glyph when there is a button.
  void Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) override;
  // Without the button's square (as wide as the text rectangle is high) when there is a button.
  vcl::TRect GetEDTextRect(const vcl::TRect& ARect) override;
  // Right when the hidden edit shows its text right aligned while inactive.
  TTextAlign GetTextAlign() override;
  // The button's square at the right end of the text rectangle; (0, 0, 0, 0) without a button.
  vcl::TRect GetButtonRect(const vcl::TRect& ARect) const;

  // The hidden edit's checks (it holds the text being edited during OnDataQuery); a failed check has
  // shown its message.
  bool Check(TExitChecks AChecks);

  const TCharSet& GetEnabledChars() const;
  void SetEnabledChars(const TCharSet& AValue);
  TTextFormatAttr* GetAttrFormat() const;
  void SetAttrFormat(const TTextFormatAttr* AValue);
  TTextRangeAttr* GetAttrRange() const;
  void SetAttrRange(const TTextRangeAttr* AValue);
  TInactiveAlign GetInactiveAlign() const;
  void SetInactiveAlign(TInactiveAlign AValue);
  bool GetEditButton() const;
  void SetEditButton(bool AValue);
  const TEditButtonClickEvent& GetOnEditButtonClick() const;
  void SetOnEditButtonClick(const TEditButtonClickEvent& AValue);

 protected:
  TCustomTextEdit* HiddenTextEdit() const { return static_cast<TCustomTextEdit*>(GetHiddenControl()); }
  TCustomTextEdit* InPlaceTextEdit() const { return static_cast<TCustomTextEdit*>(GetInPlaceControl()); }
};

}  // namespace loma
