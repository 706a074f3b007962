#pragma once
// Show-window modes, with the platform's values, for the callers that pass them (process start,
// the desktop's opener).
#include "platform/rtl/Types.h"

namespace vcl {

inline constexpr Word SW_HIDE = 0;
inline constexpr Word SW_SHOWNORMAL = 1;
inline constexpr Word SW_SHOWMINIMIZED = 2;
inline constexpr Word SW_SHOWMAXIMIZED = 3;
inline constexpr Word SW_SHOW = 5;

}  // namespace vcl
