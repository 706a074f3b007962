// The initialization of DaxEdits: the edit button's bitmap and the edits' classes for form files.
#include "lomacomp/ModuleHooks_p.h"
#include "lomacomp/edits/DaxEdits.h"
#include "lomacomp/edits/detail/EditResources_p.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Resources.h"
#include "resources/bitmaps/IDB_EDITBUTTON.xpm"

namespace loma::modules {

void InitializeDaxEdits() {
  vcl::RegisterBitmapResource(detail::EditsResourceModule, detail::EditButtonBitmap, IDB_EDITBUTTON_xpm);
  vcl::RegisterClasses<TTextEdit, TIntEdit, TFloatEdit>();
}

void FinalizeDaxEdits() {
  vcl::UnRegisterClass(TFloatEdit::StaticClass());
  vcl::UnRegisterClass(TIntEdit::StaticClass());
  vcl::UnRegisterClass(TTextEdit::StaticClass());
}

}  // namespace loma::modules
