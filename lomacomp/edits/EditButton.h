#pragma once
// TEditButton: the small button with three dots at the right edge of a validating edit. It is a
// window of its own on the edit's parent, laid over the edit's right border so that both look like
// one framed control; a speed button inside does the pressing and the glyph, the button itself draws
// only the frame that continues the edit's.
#include <memory>

#include "lomacomp/Export.h"
#include "lomacomp/edits/EditTypes.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

class LOMA_COMP_API TEditButton : public vcl::TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TEditButton(vcl::TComponent* AOwner);
  ~TEditButton() override;

  // Takes the edit's border style and Ctl3D and places itself over the edit's right border: left
  // Edit.Left + Edit.Width - e, top Edit.Top, width Edit.Height - e, height Edit.Height.
  void AlignToControl(vcl::TCustomEdit* AEdit);
  // The frame, (-e, 0, W, H), and the speed button's place, (0, e, W - e, H - e), in client
  // coordinates.
  vcl::TRect GetBorderRect() const;
  vcl::TRect GetButtonRect() const;
  vcl::TBorderStyle GetBorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(vcl::TBorderStyle AValue);
  vcl::Integer BorderInset() const noexcept { return loma::BorderInset(FBorderStyle, GetCtl3D()); }
  // The click handler is the speed button's.
  const vcl::TNotifyEvent& GetOnClick() const noexcept;
  void SetOnClick(const vcl::TNotifyEvent& AValue);
  vcl::TSpeedButton* GetSpeedButton() const noexcept { return FButton; }

 protected:
  void Paint() override;
  void CMEnabledChanged(vcl::TMessage& Message) override;

 private:
  vcl::TBorderStyle FBorderStyle = vcl::bsNone;
  vcl::TSpeedButton* FButton = nullptr;  // owned by this button (as a component)
};

}  // namespace loma
