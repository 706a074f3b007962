// The integer and floating-point edit cells.
#include "lomacomp/grid/NumberCells.h"

namespace loma {

// Lets a grid cell show and edit an integer or a floating-point number through a numeric edit
// control. The cells store no number themselves: value, base, format and range are read from and
// written to the hidden edit, so there is no second copy to keep in step. AssignProperties carries
// the same settings from one edit to another, on top of what the text cell copies. The downcasts
// are unchecked, so the controls must be of the matching numeric kind, which is what CreateControl
// builds.
VCL_IMPLEMENT_COMPONENT(TIntEditCell, TTextEditCell, Published)
VCL_IMPLEMENT_COMPONENT(TFloatEditCell, TTextEditCell, Published)

// ---- TIntEditCell

TIntEditCell::TIntEditCell(vcl::TComponent* AOwner) : TTextEditCell(AOwner) {}

// The cell is passed as owner, so the edit is freed with it at the latest. An override must still
// return a TCustomIntEdit descendant, or the casts in AssignProperties become invalid.
vcl::TWinControl* TIntEditCell::CreateControl() {
  return new TIntEdit(this);
}

void TIntEditCell::AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) {
  TTextEditCell::AssignProperties(ADest, ASource);
  auto* Dest = static_cast<TCustomIntEdit*>(ADest);
  const auto* Source = static_cast<const TCustomIntEdit*>(ASource);
  // SetBase rewrites the text as the number it reads: with the same base that would replace what the
  // user typed ("1-2" by "12", an empty text by "0") before the query checks it.
  if (Dest->GetBase() != Source->GetBase()) {
    // The order matters. With "FF" in a base 16 source and a base 10 destination, the text cell's
    // copy loses the letters to the decimal filter and SetBase rewrites what is left as a number;
    // only the second SetText, made under base 16, brings "FF" across.
    Dest->SetBase(Source->GetBase());
    Dest->SetText(Source->GetText());
  }
  Dest->SetAttrFormat(Source->GetAttrFormat());
  Dest->SetAttrRange(Source->GetAttrRange());
}

Integer TIntEditCell::GetValue() const {
  return HiddenIntEdit()->GetValue();
}
void TIntEditCell::SetValue(Integer AValue) {
  HiddenIntEdit()->SetValue(AValue);
}
Integer TIntEditCell::GetBase() const {
  return HiddenIntEdit()->GetBase();
}
void TIntEditCell::SetBase(Integer AValue) {
  HiddenIntEdit()->SetBase(AValue);
}
TIntFormatAttr* TIntEditCell::GetAttrFormat() const {
  return HiddenIntEdit()->GetAttrFormat();
}
void TIntEditCell::SetAttrFormat(const TIntFormatAttr* AValue) {
  HiddenIntEdit()->SetAttrFormat(AValue);
}
TIntRangeAttr* TIntEditCell::GetAttrRange() const {
  return HiddenIntEdit()->GetAttrRange();
}
void TIntEditCell::SetAttrRange(const TIntRangeAttr* AValue) {
  HiddenIntEdit()->SetAttrRange(AValue);
}

// Value is not listed, so it is not streamed with the form. Default(10) only lets streaming leave
// out a base of 10; it does not set the base.
vcl::TPublished TIntEditCell::Published() {
  using namespace vcl::published;
  return {
      Property<&TIntEditCell::GetAttrFormat, &TIntEditCell::SetAttrFormat>("AttrFormat"),
      Property<&TIntEditCell::GetAttrRange, &TIntEditCell::SetAttrRange>("AttrRange"),
      Property<&TIntEditCell::GetBase, &TIntEditCell::SetBase>("Base").Default(10),
  };
}

// ---- TFloatEditCell

TFloatEditCell::TFloatEditCell(vcl::TComponent* AOwner) : TTextEditCell(AOwner) {}

vcl::TWinControl* TFloatEditCell::CreateControl() {
  return new TFloatEdit(this);
}

// There is no base here, so the text copied by the inherited call stands and needs no second copy.
void TFloatEditCell::AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) {
  TTextEditCell::AssignProperties(ADest, ASource);
  auto* Dest = static_cast<TCustomFloatEdit*>(ADest);
  const auto* Source = static_cast<const TCustomFloatEdit*>(ASource);
  Dest->SetAttrFormat(Source->GetAttrFormat());
  Dest->SetAttrRange(Source->GetAttrRange());
}

vcl::Extended TFloatEditCell::GetValue() const {
  return HiddenFloatEdit()->GetValue();
}
void TFloatEditCell::SetValue(vcl::Extended AValue) {
  HiddenFloatEdit()->SetValue(AValue);
}
TFloatFormatAttr* TFloatEditCell::GetAttrFormat() const {
  return HiddenFloatEdit()->GetAttrFormat();
}
void TFloatEditCell::SetAttrFormat(const TFloatFormatAttr* AValue) {
  HiddenFloatEdit()->SetAttrFormat(AValue);
}
TFloatRangeAttr* TFloatEditCell::GetAttrRange() const {
  return HiddenFloatEdit()->GetAttrRange();
}
void TFloatEditCell::SetAttrRange(const TFloatRangeAttr* AValue) {
  HiddenFloatEdit()->SetAttrRange(AValue);
}

vcl::TPublished TFloatEditCell::Published() {
  using namespace vcl::published;
  return {
      Property<&TFloatEditCell::GetAttrFormat, &TFloatEditCell::SetAttrFormat>("AttrFormat"),
      Property<&TFloatEditCell::GetAttrRange, &TFloatEditCell::SetAttrRange>("AttrRange"),
  };
}

}  // namespace loma
