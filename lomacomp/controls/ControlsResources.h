#pragma once
// The module under which LomaComp registers its bitmap resources (IDB_CHECKNORMAL, IDB_CHECKBOLD,
// IDB_DROPDOWN, ...): load them with vcl::TBitmap::LoadFromResourceName(LomaCompResources, name).
namespace loma {
inline constexpr const char* LomaCompResources = "LomaComp";
}  // namespace loma
