#pragma once
// Where the edits find their bitmap: the resources of LomaComp's own module. Internal.
namespace loma::detail {
inline constexpr const char* EditsResourceModule = "LomaComp";
inline constexpr const char* EditButtonBitmap = "IDB_EDITBUTTON";
}  // namespace loma::detail
