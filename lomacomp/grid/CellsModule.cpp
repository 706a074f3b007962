// The DaxCells module: every cell kind registered for form files.
#include "lomacomp/ModuleHooks_p.h"
#include "lomacomp/grid/DaxCells.h"
#include "platform/rtl/ClassRegistry.h"

namespace loma::modules {

// Registers nine cell classes with the VCL class registry, which streaming uses to find a class by
// its name, and takes them out again one by one.
void InitializeDaxCells() {
  vcl::RegisterClasses<TEditCell, TTextEditCell, TIntEditCell, TFloatEditCell, TCheckCell, TDropDownCell, TStaticCell,
                       TLabelCell, TBitmapCell>();
}

// Runs through the registration list backwards; a class added there needs its own line here.
void FinalizeDaxCells() {
  vcl::UnRegisterClass(TBitmapCell::StaticClass());
  vcl::UnRegisterClass(TLabelCell::StaticClass());
  vcl::UnRegisterClass(TStaticCell::StaticClass());
  vcl::UnRegisterClass(TDropDownCell::StaticClass());
  vcl::UnRegisterClass(TCheckCell::StaticClass());
  vcl::UnRegisterClass(TFloatEditCell::StaticClass());
  vcl::UnRegisterClass(TIntEditCell::StaticClass());
  vcl::UnRegisterClass(TTextEditCell::StaticClass());
  vcl::UnRegisterClass(TEditCell::StaticClass());
}

}  // namespace loma::modules
