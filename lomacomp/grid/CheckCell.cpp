// The check cell.
#include "lomacomp/grid/CheckCell.h"

#include "lomacomp/grid/detail/CellKinds_p.h"

namespace loma {

// Shows and edits a check mark through two controls. Entering an edit copies the hidden control's
// mark to the in-place one, a click there is reported to the grid, and leaving copies it back
// before the grid's write event. Painting reads the hidden control alone.
VCL_IMPLEMENT_COMPONENT(TCheckCell, TControlCell)

TCheckCell::TCheckCell(vcl::TComponent* AOwner) : TControlCell(AOwner) {}

vcl::TWinControl* TCheckCell::CreateControl() {
  return new TCheck(this);
}

void TCheckCell::InitializeControl(vcl::TWinControl* AControl) {
  TControlCell::InitializeControl(AControl);
  auto* Check = static_cast<TCustomCheck*>(AControl);
  Check->SetBorderStyle(vcl::bsNone);
  Check->SetCtl3D(false);
}

void TCheckCell::AssignProperties(vcl::TWinControl* ADest, vcl::TWinControl* ASource) {
  TControlCell::AssignProperties(ADest, ASource);
  static_cast<TCustomCheck*>(ADest)->SetChecked(static_cast<const TCustomCheck*>(ASource)->GetChecked());
}

void TCheckCell::InPlaceEnter() {
  TCustomCheck* Check = InPlaceCheck();
  // No handler is attached while the base class copies the mark in, so that copy cannot be
  // reported as an edit.
  if (Check) Check->SetOnClick({});
  TControlCell::InPlaceEnter();
  if (Check) Check->SetOnClick(vcl::TNotifyEvent(this, &TCheckCell::InPlaceClick));
}

void TCheckCell::InPlaceExit() {
  if (TCustomCheck* Check = InPlaceCheck()) Check->SetOnClick({});
  TControlCell::InPlaceExit();
}

void TCheckCell::InPlaceClick(vcl::TObject*) {
  detail::ReportInPlaceChange(this);
}

void TCheckCell::UpdateInPlaceAppereance(TCells* ACells) {
  TControlCell::UpdateInPlaceAppereance(ACells);
  // Must follow the base call, which gives the in-place font the style read here.
  if (TCustomCheck* Check = InPlaceCheck()) Check->SetBold(Check->GetFont()->GetStyle().Contains(vcl::fsBold));
}

void TCheckCell::Draw(TCells* ACells, Integer ARow, Integer AColumn, TCellFlags AFlags, const vcl::TRect& ARect) {
  TControlCell::Draw(ACells, ARow, AColumn, AFlags, ARect);
  vcl::TCanvas* Canvas = ACells->GetCanvas();
  const vcl::TFont* Font = Canvas->GetFont();
  // Colour and boldness come from the canvas font that the base Draw has just prepared.
  DrawCheck(Canvas, ARect, Font->GetColor(), Font->GetStyle().Contains(vcl::fsBold), false, HiddenCheck()->GetChecked(),
            false);
}

void TCheckCell::StorePreviousValue() {
  // Called at the end of the base InPlaceEnter, so this is the mark as copied in, before any
  // click.
  FPreviousChecked = InPlaceCheck()->GetChecked();
}

void TCheckCell::RestorePreviousValue() {
  InPlaceCheck()->SetChecked(FPreviousChecked);
}

bool TCheckCell::GetChecked() const {
  return HiddenCheck()->GetChecked();
}
void TCheckCell::SetChecked(bool AValue) {
  HiddenCheck()->SetChecked(AValue);
}

}  // namespace loma
