/*
 * A speed button fills the inside of this control, while Paint draws the frame around it.
 * AlignToControl copies the edit's border look and derives both positions from it, so it has to
 * run again when the edit moves, is resized or changes its border. Clicks and the enabled state
 * are passed on to the speed button.
 */
#include "lomacomp/edits/EditButton.h"

#include <algorithm>

#include "lomacomp/edits/detail/EditResources_p.h"
#include "platform/vcl/Graphics.h"

namespace loma {

VCL_IMPLEMENT_COMPONENT(TEditButton, vcl::TCustomControl)

TEditButton::TEditButton(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner) {
  FButton = new vcl::TSpeedButton(this);
  FButton->SetParent(this);
  vcl::TBitmap Glyph;
  // InitializeDaxEdits registers this bitmap, so it must have run before the first button is
  // created.
  Glyph.LoadFromResourceName(detail::EditsResourceModule, detail::EditButtonBitmap);
  FButton->SetGlyph(&Glyph);
  FButton->SetNumGlyphs(4);
  SetParentCtl3D(false);
  SetCtl3D(false);
  SetParentColor(false);
  SetColor(vcl::clBtnFace);
}

TEditButton::~TEditButton() {
  delete FButton;
}

void TEditButton::AlignToControl(vcl::TCustomEdit* AEdit) {
  FBorderStyle = AEdit->GetBorderStyle();
  SetCtl3D(AEdit->GetCtl3D());
  // Read after the style and Ctl3D are taken over, since the inset depends on both. A sunken edit
  // at left 10, 80 wide and 20 high gives e = 2: this control goes to left 88, 18 wide.
  const vcl::Integer E = BorderInset();
  // An edit lower than its border (an in-place editor put away at size 0) gives an empty button.
  SetBounds(AEdit->GetLeft() + AEdit->GetWidth() - E, AEdit->GetTop(), std::max(0, AEdit->GetHeight() - E),
            AEdit->GetHeight());
  // Computed from the client size, hence after SetBounds.
  FButton->SetBoundsRect(GetButtonRect());
}

vcl::TRect TEditButton::GetBorderRect() const {
  return {-BorderInset(), 0, GetClientWidth(), GetClientHeight()};
}

vcl::TRect TEditButton::GetButtonRect() const {
  const vcl::Integer E = BorderInset();
  return {0, E, GetClientWidth() - E, GetClientHeight() - E};
}

void TEditButton::SetBorderStyle(vcl::TBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  Invalidate();
}

const vcl::TNotifyEvent& TEditButton::GetOnClick() const noexcept {
  return FButton->GetOnClick();
}

void TEditButton::SetOnClick(const vcl::TNotifyEvent& AValue) {
  FButton->SetOnClick(AValue);
}

void TEditButton::Paint() {
  if (FBorderStyle != vcl::bsSingle) return;
  vcl::TCanvas* Canvas = GetCanvas();
  vcl::TRect R = GetBorderRect();
  if (GetCtl3D()) {
    // The left side lies outside the client area: only top, right and bottom show.
    Canvas->DrawEdge(R, vcl::EDGE_SUNKEN, vcl::BF_RECT);
  } else {
    Canvas->GetBrush()->SetColor(vcl::clBlack);
    Canvas->GetBrush()->SetStyle(vcl::bsSolid);
    // The whole area is filled black; the speed button covers the inside, leaving a one-pixel
    // line.
    Canvas->FillRect(R);
  }
}

void TEditButton::CMEnabledChanged(vcl::TMessage& Message) {
  vcl::TCustomControl::CMEnabledChanged(Message);
  FButton->SetEnabled(GetEnabled());
}

}  // namespace loma
