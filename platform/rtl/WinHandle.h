#pragma once
// Opaque handles of the window system: windows and device contexts. Null stands for "none".

namespace vcl {

// A window handle: opaque, null for "no window".
using HWND = struct HWND__*;
// A device context: what a canvas paints on while it is bound to it.
using HDC = struct HDC__*;

}  // namespace vcl
