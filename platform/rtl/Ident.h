#pragma once
// Identifiers of the component model (component, class, property, method and enumeration names):
// ASCII letters, digits and underscores, not starting with a digit, compared without regard to case.
#include <cstddef>
#include <string_view>

#include "platform/Export.h"

namespace vcl {

// True when both texts are equal ignoring the case of ASCII letters.
LOMA_PLATFORM_API bool SameText(std::string_view A, std::string_view B) noexcept;
// True for a non-empty identifier: a letter or '_', then letters, digits and '_'.
LOMA_PLATFORM_API bool IsValidIdent(std::string_view AIdent) noexcept;

// Hash and equality of identifiers without regard to ASCII case, for unordered containers.
struct LOMA_PLATFORM_API TTextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view AText) const noexcept;
};
struct TTextEqual {
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const noexcept { return SameText(A, B); }
};

}  // namespace vcl
