// The DaxCellGd module: its glyph resources and the grid's registration for form files.
#include "lomacomp/ModuleHooks_p.h"
#include "lomacomp/grid/Cell.h"
#include "lomacomp/grid/CellGrid.h"
#include "lomacomp/grid/detail/GridGlyphs_p.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Resources.h"

namespace loma::modules {

void InitializeDaxCellGd() {
  vcl::RegisterBitmapResource("LomaComp", "BITMAP_ALL", detail::BitmapAllXpm);
  vcl::RegisterBitmapResource("LomaComp", "BITMAP_NONE", detail::BitmapNoneXpm);
  vcl::RegisterBitmapResource("LomaComp", "BITMAP_INVERT", detail::BitmapInvertXpm);
  vcl::RegisterClasses<TCellGrid, TCell>();
}

void FinalizeDaxCellGd() {}

}  // namespace loma::modules
