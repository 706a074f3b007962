#pragma once
// A form with one of each standard control, for the rendered image and the viewer program.
#include "platform/vcl/Forms.h"

namespace sample {

// The form and its controls; the form owns them.
vcl::TForm* CreateSampleForm();

}  // namespace sample
