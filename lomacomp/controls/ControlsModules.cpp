// The initialization and finalization of the modules DaxCtrls and DaxPshRad: their bitmaps and their
// classes for form files.
#include "lomacomp/ModuleHooks_p.h"
#include "lomacomp/controls/DaxCtrls.h"
#include "lomacomp/controls/DaxPshRad.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Resources.h"

namespace {
#include "../../resources/bitmaps/IDB_CHECKBOLD.xpm"
#include "../../resources/bitmaps/IDB_CHECKNORMAL.xpm"
#include "../../resources/bitmaps/IDB_DROPDOWN.xpm"
}  // namespace

namespace loma::modules {

void DaxCtrlsInitialization() {
  // CreateDropDownButton loads IDB_DROPDOWN by this name while a drop-down is being constructed,
  // so the bitmaps must be registered before the first control is made.
  vcl::RegisterBitmapResource(LomaCompResources, "IDB_CHECKNORMAL", IDB_CHECKNORMAL_xpm);
  vcl::RegisterBitmapResource(LomaCompResources, "IDB_CHECKBOLD", IDB_CHECKBOLD_xpm);
  vcl::RegisterBitmapResource(LomaCompResources, "IDB_DROPDOWN", IDB_DROPDOWN_xpm);
  vcl::RegisterClasses<TCheck, TDropDown>();
}

// The classes are unregistered in the reverse of their registration order, and the marks that
// DrawCheck keeps between calls go last.
void DaxCtrlsFinalization() {
  vcl::UnRegisterClass(TDropDown::StaticClass());
  vcl::UnRegisterClass(TCheck::StaticClass());
  detail::ClearCheckMarks();
}

void DaxPshRadInitialization() {
  // No bitmap is registered here: the button shows only what its Bitmap property holds.
  vcl::RegisterClasses<TPushRadioButton>();
}

void DaxPshRadFinalization() {
  vcl::UnRegisterClass(TPushRadioButton::StaticClass());
}

}  // namespace loma::modules
