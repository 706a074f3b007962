// The drop-down cell.
#include "lomacomp/grid/DropDownCell.h"

#include "lomacomp/controls/ControlsResources.h"
#include "lomacomp/grid/detail/CellKinds_p.h"
#include "lomaunit/numerics/ScalarMath.h"

namespace loma {

// Paints a cell from a hidden drop-down and lets the user change it in an in-place one. Drawing
// and the Items and ItemIndex accessors go to the hidden control, while the change handler and the
// stored previous index belong to the in-place control. The change handler is attached only
// between InPlaceEnter and InPlaceExit, so that copying values into the control is not taken for a
// choice by the user.
VCL_IMPLEMENT_COMPONENT(TDropDownCell, TControlCell, Published)

TDropDownCell::TDropDownCell(vcl::TComponent* AOwner) : TControlCell(AOwner) {}

vcl::TWinControl* TDropDownCell::CreateControl() {
  return new TDropDown(this);
}

void TDropDownCell::InitializeControl(vcl::TWinControl* AControl) {
  TControlCell::InitializeControl(AControl);
  auto* DropDown = static_cast<TCustomDropDown*>(AControl);
  DropDown->SetBorderStyle(vcl::bsNone);
  DropDown->SetCtl3D(false);
}

void TDropDownCell::AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) {
  // The entries go before the index, because the index has a meaning only against the list it was
  // taken from.
  TControlCell::AssignProperties(ADest, ASource);
  auto* Dest = static_cast<TCustomDropDown*>(ADest);
  const auto* Source = static_cast<const TCustomDropDown*>(ASource);
  Dest->SetItems(Source->GetItems());
  Dest->SetItemIndex(Source->GetItemIndex());
}

void TDropDownCell::InPlaceEnter() {
  TCustomDropDown* DropDown = InPlaceDropDown();
  if (DropDown) DropDown->SetOnChange({});
  TControlCell::InPlaceEnter();
  if (DropDown) DropDown->SetOnChange(vcl::TNotifyEvent(this, &TDropDownCell::InPlaceChanged));
}

void TDropDownCell::InPlaceExit() {
  if (TCustomDropDown* DropDown = InPlaceDropDown()) DropDown->SetOnChange({});
  TControlCell::InPlaceExit();
}

void TDropDownCell::InPlaceChanged(vcl::TObject*) {
  detail::ReportInPlaceChange(this);
}

void TDropDownCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) {
  TControlCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
  const TCustomDropDown* DropDown = HiddenDropDown();
  const vcl::TRect T = detail::CellTextRect(ACells, ARect);
  const vcl::TStrings* Items = DropDown->GetItems();
  const Integer Index = DropDown->GetItemIndex();
  // An empty list gives the range 0..-1, which holds no index, so only the glyph is drawn.
  if (TestRangeInt(Index, 0, Items->GetCount() - 1))
    ACells->DrawText(GetDDTextRect(T), ACells->GetCanvas()->GetFont()->GetStyle(), taLeft, Items->Get(Index));
  ACells->DrawGlyph(GetButtonRect(T), "IDB_DROPDOWN");
}

vcl::TRect TDropDownCell::GetDDTextRect(const vcl::TRect& ARect) const {
  return {ARect.Left, ARect.Top, ARect.Right - (ARect.Bottom - ARect.Top), ARect.Bottom};
}

// Complements GetDDTextRect: both cut at Right minus the height. A rectangle from (10, 0) to (110,
// 18) gives text from 10 to 92 and the button from 92 to 110.
vcl::TRect TDropDownCell::GetButtonRect(const vcl::TRect& ARect) const {
  return {ARect.Right - (ARect.Bottom - ARect.Top), ARect.Top, ARect.Right, ARect.Bottom};
}

// Unlike InPlaceEnter, this does not test for a missing in-place control, so the control must
// exist before the call.
void TDropDownCell::StorePreviousValue() {
  FPreviousItemIndex = InPlaceDropDown()->GetItemIndex();
}

void TDropDownCell::RestorePreviousValue() {
  InPlaceDropDown()->SetItemIndex(FPreviousItemIndex);
}

Integer TDropDownCell::GetItemIndex() const {
  return HiddenDropDown()->GetItemIndex();
}
void TDropDownCell::SetItemIndex(Integer AValue) {
  HiddenDropDown()->SetItemIndex(AValue);
}
vcl::TStrings* TDropDownCell::GetItems() const {
  return HiddenDropDown()->GetItems();
}
void TDropDownCell::SetItems(const vcl::TStrings* AValue) {
  HiddenDropDown()->SetItems(AValue);
}

vcl::TPublished TDropDownCell::Published() {
  using namespace vcl::published;
  return {
      Property<&TDropDownCell::GetItems, &TDropDownCell::SetItems>("Items"),
  };
}

}  // namespace loma
