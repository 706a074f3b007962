/*
 * Supports forms with free functions that keep no state between calls. Validation asks each
 * numeric edit's own IsValid and stops at the first failure, so at most one message appears per
 * call. Placement works in screen pixels from two anchor points. The group functions walk a span
 * and expect non-null pointers; the header's initializer-list overloads forward to them.
 */
#include "lomacomp/edits/VeyUtil.h"

#include "lomacomp/edits/NumberEdits.h"

namespace loma {

bool FormIsValid(vcl::TForm* AForm) {
  if (!AForm) return true;
  for (vcl::Integer I = 0; I < AForm->GetComponentCount(); ++I) {
    vcl::TComponent* Component = AForm->GetComponent(I);
    // Two casts to the numeric kinds rather than one to TCustomTextEdit, which plain text edits
    // would pass too.
    TCustomTextEdit* Edit = dynamic_cast<TFloatEdit*>(Component);
    if (!Edit) Edit = dynamic_cast<TIntEdit*>(Component);
    if (!Edit || !Edit->GetVisible() || !Edit->GetEnabled()) continue;
    if (!Edit->IsValid()) {
      if (Edit->CanFocus()) Edit->SetFocus();
      return false;
    }
  }
  return true;
}

void LocateForm(vcl::TForm* AForm, vcl::TPoint AP1, vcl::TPoint AP2, vcl::Integer AHeight, vcl::Integer AWidth) {
  if (AHeight == 0) AHeight = AForm->GetHeight();
  if (AWidth == 0) AWidth = AForm->GetWidth();
  const vcl::Integer ScreenWidth = vcl::Screen()->GetWidth();
  const vcl::Integer ScreenHeight = vcl::Screen()->GetHeight();
  AForm->SetPosition(vcl::poDesigned);
  // Screen height 1080, P1.y 900, P2.y 880, height 300: 1200 does not fit below, 580 is not
  // negative, so the top becomes 580. The 64-bit sums cannot overflow.
  if (static_cast<vcl::Int64>(AP1.Y) + AHeight <= ScreenHeight) {
    AForm->SetTop(AP1.Y);
  } else if (static_cast<vcl::Int64>(AP2.Y) - AHeight >= 0) {
    AForm->SetTop(AP2.Y - AHeight);
  } else {
    AForm->SetPosition(vcl::poScreenCenter);
    return;
  }
  if (static_cast<vcl::Int64>(AP1.X) + AWidth <= ScreenWidth)
    AForm->SetLeft(AP1.X);
  else
    AForm->SetLeft(ScreenWidth - AWidth);
}

void EnableControls(std::span<vcl::TControl* const> AControls) {
  for (vcl::TControl* C : AControls) C->SetEnabled(true);
}

void DisableControls(std::span<vcl::TControl* const> AControls) {
  for (vcl::TControl* C : AControls) C->SetEnabled(false);
}

void VisibleControls(std::span<vcl::TControl* const> AControls) {
  for (vcl::TControl* C : AControls) C->SetVisible(true);
}

void InvisibleControls(std::span<vcl::TControl* const> AControls) {
  for (vcl::TControl* C : AControls) C->SetVisible(false);
}

vcl::Integer GetRadioIndex(std::span<vcl::TRadioButton* const> AButtons) {
  for (std::size_t I = 0; I < AButtons.size(); ++I)
    if (AButtons[I]->GetChecked()) return static_cast<vcl::Integer>(I);
  return -1;
}

}  // namespace loma
