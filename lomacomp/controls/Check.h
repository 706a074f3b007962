#pragma once
// TCustomCheck / TCheck: a small check box without a caption whose mark is a bitmap (normal or bold)
// in the text colour; DrawCheck paints the same picture without a control (the grid's check cells).
#include "lomacomp/Export.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

// Paints the check picture into ARect: the button-face background when APushed, the mark (bold or
// normal, its black recoloured to AColor) centred when AChecked, the dotted focus rectangle around
// ARect when AFocused.
LOMA_COMP_API void DrawCheck(vcl::TCanvas* ACanvas, const vcl::TRect& ARect, vcl::TColor AColor, bool ABold,
                             bool APushed, bool AChecked, bool AFocused);

class LOMA_COMP_API TCustomCheck : public vcl::TCustomCheckBox {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCustomCheck(vcl::TComponent* AOwner);
  bool GetBold() const noexcept { return FBold; }
  void SetBold(bool AValue);
  vcl::TBorderStyle GetBorderStyle() const noexcept { return FBorderStyle; }
  void SetBorderStyle(vcl::TBorderStyle AValue);
  void WndProc(vcl::TMessage& Message) override;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  // The whole picture: the control paints nothing else.
  void Paint() override;
  virtual void Draw();
  void WMSetFocus(vcl::TMessage& Message) override;
  void WMKillFocus(vcl::TMessage& Message) override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
  void CMCtl3DChanged(vcl::TMessage& Message) override;

 private:
  bool FBold = false;
  vcl::TBorderStyle FBorderStyle = vcl::bsNone;
};

class LOMA_COMP_API TCheck : public TCustomCheck {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCheck(vcl::TComponent* AOwner) : TCustomCheck(AOwner) {}
  static vcl::TPublished Published();
};

namespace detail {
// Frees the recoloured marks DrawCheck keeps (module finalization).
void ClearCheckMarks() noexcept;
}  // namespace detail

}  // namespace loma
