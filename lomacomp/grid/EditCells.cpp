// The plain and the validating text edit cells.
#include "lomacomp/grid/EditCells.h"

#include "lomacomp/edits/detail/EditResources_p.h"
#include "lomacomp/grid/detail/CellKinds_p.h"

namespace loma {

// Paints text cells from a hidden edit and edits them in an in-place one, first for a plain edit
// and then for a validating edit with an optional button. The property accessors, Draw and Check
// work on the hidden edit, while the change handler and the previous text concern the in-place
// one. AssignProperties carries the settings and the text from one control to another, each class
// adding its own part after its base. TTextEditCell reuses the base painting and changes its
// result through the virtual GetEDTextRect and GetTextAlign.
VCL_IMPLEMENT_COMPONENT(TEditCell, TControlCell, Published)
VCL_IMPLEMENT_COMPONENT(TTextEditCell, TEditCell, Published)

// ---- TEditCell

TEditCell::TEditCell(vcl::TComponent* AOwner) : TControlCell(AOwner) {}

// The casts in this class rely on the control being a TCustomEdit, so an override must return a
// descendant of it.
vcl::TWinControl* TEditCell::CreateControl() {
  return new vcl::TEdit(this);
}

void TEditCell::InitializeControl(vcl::TWinControl* AControl) {
  TControlCell::InitializeControl(AControl);
  auto* Edit = static_cast<vcl::TCustomEdit*>(AControl);
  Edit->SetBorderStyle(vcl::bsNone);
  Edit->SetCtl3D(false);
}

// The text goes last, so that it arrives in an edit that already has the source's character case,
// length limit and password character.
void TEditCell::AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) {
  TControlCell::AssignProperties(ADest, ASource);
  auto* Dest = static_cast<vcl::TCustomEdit*>(ADest);
  const auto* Source = static_cast<const vcl::TCustomEdit*>(ASource);
  Dest->SetCharCase(Source->GetCharCase());
  Dest->SetMaxLength(Source->GetMaxLength());
  Dest->SetOEMConvert(Source->GetOEMConvert());
  Dest->SetPasswordChar(Source->GetPasswordChar());
  Dest->SetText(Source->GetText());
}

void TEditCell::InPlaceEnter() {
  vcl::TCustomEdit* Edit = InPlaceEdit();
  // A handler left from an edit that never ended (the focus went to another window) must not report
  // the copy of the value.
  if (Edit) Edit->SetOnChange({});
  TControlCell::InPlaceEnter();
  // Attached only once the base has entered the cell, so that from here on a change of the text
  // counts as an edit of the cell.
  if (Edit) Edit->SetOnChange(vcl::TNotifyEvent(this, &TEditCell::InPlaceChanged));
}

// The handler goes before the base leaves the cell, so that nothing the base does to the control
// on the way out is reported as a change.
void TEditCell::InPlaceExit() {
  if (vcl::TCustomEdit* Edit = InPlaceEdit()) Edit->SetOnChange({});
  TControlCell::InPlaceExit();
}

void TEditCell::InPlaceChanged(vcl::TObject*) {
  detail::ReportInPlaceChange(this);
}

// The text comes from the hidden edit whatever the row and column, which are only handed to the
// base. The hidden edit must therefore hold this cell's value by the time its text is read here.
void TEditCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) {
  TControlCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
  const vcl::TCustomEdit* Edit = HiddenEdit();
  // A copy, so that masking it leaves the hidden edit's value alone: with the password character
  // '*', "abcd" is painted as "****".
  AnsiString Text = Edit->GetText();
  // A password is never painted in the clear: as the edit shows it, one mark per character.
  if (Edit->GetPasswordChar() != '\0') Text.assign(Text.size(), Edit->GetPasswordChar());
  const vcl::TRect T = detail::CellTextRect(ACells, ARect);
  // Both calls are virtual: a derived cell moves or aligns the text by overriding them and need
  // not repeat the painting.
  ACells->DrawText(GetEDTextRect(T), ACells->GetCanvas()->GetFont()->GetStyle(), GetTextAlign(), Text);
}

void TEditCell::StorePreviousValue() {
  FPreviousText = InPlaceEdit()->GetText();
}

// The change handler is not detached here as it is on entry, so a change event that the edit
// raises for this text is reported to the grid like typing.
void TEditCell::RestorePreviousValue() {
  vcl::TCustomEdit* Edit = InPlaceEdit();
  Edit->SetText(FPreviousText);
  Edit->SelectAll();
}

AnsiString TEditCell::GetText() const {
  return HiddenEdit()->GetText();
}
void TEditCell::SetText(const AnsiString& AValue) {
  HiddenEdit()->SetText(AValue);
}
vcl::TEditCharCase TEditCell::GetCharCase() const {
  return HiddenEdit()->GetCharCase();
}
void TEditCell::SetCharCase(vcl::TEditCharCase AValue) {
  HiddenEdit()->SetCharCase(AValue);
}
Integer TEditCell::GetMaxLength() const {
  return HiddenEdit()->GetMaxLength();
}
void TEditCell::SetMaxLength(Integer AValue) {
  HiddenEdit()->SetMaxLength(AValue);
}
bool TEditCell::GetOEMConvert() const {
  return HiddenEdit()->GetOEMConvert();
}
void TEditCell::SetOEMConvert(bool AValue) {
  HiddenEdit()->SetOEMConvert(AValue);
}
char TEditCell::GetPasswordChar() const {
  return HiddenEdit()->GetPasswordChar();
}
void TEditCell::SetPasswordChar(char AValue) {
  HiddenEdit()->SetPasswordChar(AValue);
}

// A value equal to its default is not written to the form, so each default must be the value a
// newly created edit starts with. The text is not listed, as it is the value of a cell and not a
// setting of the column.
vcl::TPublished TEditCell::Published() {
  using namespace vcl::published;
  return {
      Property<&TEditCell::GetCharCase, &TEditCell::SetCharCase>("CharCase").Default(vcl::ecNormal),
      Property<&TEditCell::GetMaxLength, &TEditCell::SetMaxLength>("MaxLength").Default(0),
      Property<&TEditCell::GetOEMConvert, &TEditCell::SetOEMConvert>("OEMConvert").Default(false),
      Property<&TEditCell::GetPasswordChar, &TEditCell::SetPasswordChar>("PasswordChar").Default('\0'),
  };
}

// ---- TTextEditCell

TTextEditCell::TTextEditCell(vcl::TComponent* AOwner) : TEditCell(AOwner) {}

// Replaces the base's plain edit. The static casts to TCustomTextEdit in this class depend on it,
// so a derived cell must return a descendant of that type too.
vcl::TWinControl* TTextEditCell::CreateControl() {
  return new TTextEdit(this);
}

void TTextEditCell::InitializeControl(vcl::TWinControl* AControl) {
  TEditCell::InitializeControl(AControl);
  static_cast<TCustomTextEdit*>(AControl)->SetExitChecks({});
}

// The base has already copied MaxLength and the text when the attributes follow. AttrFormat has to
// come after MaxLength because its Places determine the length, and the later assignment is the
// one that holds.
void TTextEditCell::AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) {
  TEditCell::AssignProperties(ADest, ASource);
  auto* Dest = static_cast<TCustomTextEdit*>(ADest);
  const auto* Source = static_cast<const TCustomTextEdit*>(ASource);
  Dest->SetEnabledChars(Source->GetEnabledChars());
  Dest->SetInactiveAlign(Source->GetInactiveAlign());
  Dest->SetAttrFormat(Source->GetAttrFormat());
  Dest->SetAttrRange(Source->GetAttrRange());
  Dest->SetEditButton(Source->GetEditButton());
  Dest->SetOnEditButtonClick(Source->GetOnEditButtonClick());
}

// The glyph is placed from the same text rectangle that the base used for the text, so the two
// meet at the button's left edge without overlapping.
void TTextEditCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) {
  TEditCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
  if (GetEditButton()) ACells->DrawGlyph(GetButtonRect(detail::CellTextRect(ACells, ARect)), detail::EditButtonBitmap);
}

// With a button, a text rectangle from (0, 0) to (100, 16) has H = 16 and leaves the text 0 to 84,
// while GetButtonRect returns 84 to 100. Both methods must keep the same width for the button.
vcl::TRect TTextEditCell::GetEDTextRect(const vcl::TRect& ARect) {
  if (!GetEditButton()) return ARect;
  const Integer H = ARect.Bottom - ARect.Top;
  return {ARect.Left, ARect.Top, ARect.Right - H, ARect.Bottom};
}

// Any inactive alignment other than iaRight is painted on the left.
TTextAlign TTextEditCell::GetTextAlign() {
  return HiddenTextEdit()->GetInactiveAlign() == iaRight ? taRight : taLeft;
}

vcl::TRect TTextEditCell::GetButtonRect(const vcl::TRect& ARect) const {
  if (!GetEditButton()) return {0, 0, 0, 0};
  const Integer H = ARect.Bottom - ARect.Top;
  return {ARect.Right - H, ARect.Top, ARect.Right, ARect.Bottom};
}

bool TTextEditCell::Check(TExitChecks AChecks) {
  return HiddenTextEdit()->Check(AChecks);
}

const TCharSet& TTextEditCell::GetEnabledChars() const {
  return HiddenTextEdit()->GetEnabledChars();
}
void TTextEditCell::SetEnabledChars(const TCharSet& AValue) {
  HiddenTextEdit()->SetEnabledChars(AValue);
}
// Hands out the hidden edit's own attribute object, so a change made through the pointer does not
// pass through SetAttrFormat. GetAttrRange works the same way.
TTextFormatAttr* TTextEditCell::GetAttrFormat() const {
  return HiddenTextEdit()->GetAttrFormat();
}
void TTextEditCell::SetAttrFormat(const TTextFormatAttr* AValue) {
  HiddenTextEdit()->SetAttrFormat(AValue);
}
TTextRangeAttr* TTextEditCell::GetAttrRange() const {
  return HiddenTextEdit()->GetAttrRange();
}
void TTextEditCell::SetAttrRange(const TTextRangeAttr* AValue) {
  HiddenTextEdit()->SetAttrRange(AValue);
}
TInactiveAlign TTextEditCell::GetInactiveAlign() const {
  return HiddenTextEdit()->GetInactiveAlign();
}
void TTextEditCell::SetInactiveAlign(TInactiveAlign AValue) {
  HiddenTextEdit()->SetInactiveAlign(AValue);
}
bool TTextEditCell::GetEditButton() const {
  return HiddenTextEdit()->GetEditButton();
}
void TTextEditCell::SetEditButton(bool AValue) {
  HiddenTextEdit()->SetEditButton(AValue);
}
const TEditButtonClickEvent& TTextEditCell::GetOnEditButtonClick() const {
  return HiddenTextEdit()->GetOnEditButtonClick();
}
void TTextEditCell::SetOnEditButtonClick(const TEditButtonClickEvent& AValue) {
  HiddenTextEdit()->SetOnEditButtonClick(AValue);
}

vcl::TPublished TTextEditCell::Published() {
  using namespace vcl::published;
  return {
      // The length follows AttrFormat.Places (also in the editor, whose attributes are copied after
      // it): the form stores Places, whose reading sets the length again.
      Property<&TEditCell::GetMaxLength, &TEditCell::SetMaxLength>("MaxLength").Stored(false),
      Property<&TTextEditCell::GetAttrFormat, &TTextEditCell::SetAttrFormat>("AttrFormat"),
      Property<&TTextEditCell::GetAttrRange, &TTextEditCell::SetAttrRange>("AttrRange"),
      // The kinds differ in their inactive alignment (text left, numbers right): always stored.
      Property<&TTextEditCell::GetInactiveAlign, &TTextEditCell::SetInactiveAlign>("InactiveAlign").AlwaysStored(),
      Property<&TTextEditCell::GetEditButton, &TTextEditCell::SetEditButton>("EditButton").Default(false),
      Property<&TTextEditCell::GetOnEditButtonClick, &TTextEditCell::SetOnEditButtonClick>("OnEditButtonClick"),
  };
}

}  // namespace loma
