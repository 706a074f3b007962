#pragma once
// LomaGB: group boxes that show their disabled state. TLomaGroupBox greys (engraves) its caption when
// disabled and passes its enabled state on to every control it holds; TLomaRadioGroup paints the same
// frame and caption over the platform's radio group.
#include "lomacomp/Export.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

class LOMA_COMP_API TLomaGroupBox : public vcl::TGroupBox {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TLomaGroupBox(vcl::TComponent* AOwner) : vcl::TGroupBox(AOwner) {}

 protected:
  void Paint() override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
};

class LOMA_COMP_API TLomaRadioGroup : public vcl::TRadioGroup {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TLomaRadioGroup(vcl::TComponent* AOwner) : vcl::TRadioGroup(AOwner) {}

 protected:
  void Paint() override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
};

}  // namespace loma
