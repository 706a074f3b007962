/*
 * Defines the out-of-line members of the abstract base TFiler.
 */
#include "platform/rtl/Filer.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TFiler, TObject)

TFiler::~TFiler() = default;

}  // namespace vcl
