#pragma once
// The caption and row buttons of the grid: speed buttons that can follow their column or row when
// their bar's pixels are moved by a scroll. Their picture moved with the pixels, so the new position
// is taken without repainting.
#include "platform/vcl/Buttons.h"

namespace loma::detail {

class TGridButton : public vcl::TSpeedButton {
 public:
  explicit TGridButton(vcl::TComponent* AOwner) : vcl::TSpeedButton(AOwner) {}
  void FollowTo(vcl::Integer ALeft, vcl::Integer ATop) noexcept {
    FLeft = ALeft;
    FTop = ATop;
  }
};

}  // namespace loma::detail
