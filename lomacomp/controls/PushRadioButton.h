#pragma once
// TPushRadioButton: a radio button drawn as a push-like button, showing Bitmap instead of its caption
// when the bitmap is not empty. Buttons of one parent behave as a radio group.
#include <memory>

#include "lomacomp/Export.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

class LOMA_COMP_API TPushRadioButton : public vcl::TRadioButton {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TPushRadioButton(vcl::TComponent* AOwner);
  ~TPushRadioButton() override;
  static vcl::TPublished Published();
  vcl::TBitmap* GetBitmap() const noexcept { return FBitmap.get(); }
  // Copies AValue; the window is made again with the style and image that follow the bitmap.
  void SetBitmap(const vcl::TBitmap* AValue);
  void WndProc(vcl::TMessage& Message) override;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void BitmapChanged(vcl::TObject* Sender);

 private:
  std::unique_ptr<vcl::TBitmap> FBitmap;
  bool FAssigning = false;  // SetBitmap recreates the window once, after the copy
};

}  // namespace loma
