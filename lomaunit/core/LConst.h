#pragma once
// Constants shared by the containers and the coordinate records.
#include "lomaunit/Export.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Types.h"

namespace loma {

// Growth step of a container with capacity N: 4 up to 4, 8 up to 8, then 16.
constexpr vcl::Integer GetDelta(vcl::Integer N) noexcept {
  return N > 8 ? 16 : N > 4 ? 8 : 4;
}

// Tolerance of coordinate comparisons.
inline constexpr vcl::Extended EpsSouradnice = 1e-6L;

}  // namespace loma
