#pragma once
// Window services on handles: messages, painting, scrolling, scroll bars, focus, capture, the pointer,
// and key states. A handle that belongs to no live window makes every call a no-op with a neutral
// result (0, false, an empty rectangle).
#include "platform/Export.h"
#include "platform/rtl/Rects.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Messages.h"

namespace vcl {

// Sends a message synchronously through the window's WindowProc; 0 for a dead handle.
LOMA_PLATFORM_API LRESULT SendMessage(HWND AWnd, Cardinal AMsg, WPARAM AWParam, LPARAM ALParam);
// Queues a message; it is sent when the event loop runs next (if the window still lives).
LOMA_PLATFORM_API bool PostMessage(HWND AWnd, Cardinal AMsg, WPARAM AWParam, LPARAM ALParam);
LOMA_PLATFORM_API bool IsWindow(HWND AWnd) noexcept;

// Marks ARect (client coordinates; nil for the whole client area) for painting.
LOMA_PLATFORM_API bool InvalidateRect(HWND AWnd, const TRect* ARect, bool AErase);
// Paints the invalid part now.
LOMA_PLATFORM_API bool UpdateWindow(HWND AWnd);

enum : Cardinal { SW_SCROLLCHILDREN = 0x01, SW_INVALIDATE = 0x02, SW_ERASE = 0x04 };
// Moves the pixels of AScroll (client coordinates; nil for the client area) by (DX, DY), within AClip
// (nil for the same area), and invalidates only the part that the move uncovered. Children move too
// with SW_SCROLLCHILDREN (ScrollWindow always moves them).
LOMA_PLATFORM_API int ScrollWindowEx(HWND AWnd, int DX, int DY, const TRect* AScroll, const TRect* AClip,
                                     void* AUpdateRgn, TRect* AUpdate, Cardinal AFlags);
LOMA_PLATFORM_API bool ScrollWindow(HWND AWnd, int DX, int DY, const TRect* AScroll, const TRect* AClip);

enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
enum : Cardinal {
  SIF_RANGE = 0x01,
  SIF_PAGE = 0x02,
  SIF_POS = 0x04,
  SIF_DISABLENOSCROLL = 0x08,
  SIF_TRACKPOS = 0x10,
  SIF_ALL = 0x17,
};
struct TScrollInfo {
  Cardinal cbSize = sizeof(TScrollInfo);
  Cardinal fMask = 0;
  int nMin = 0;
  int nMax = 0;
  Cardinal nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
// Sets range, page and position of a window's scroll bar (the window has WS_HSCROLL / WS_VSCROLL).
// With SIF_DISABLENOSCROLL a bar that has nothing to scroll is disabled, not hidden. Returns the
// position.
LOMA_PLATFORM_API int SetScrollInfo(HWND AWnd, int ABar, const TScrollInfo& AInfo, bool ARedraw);
LOMA_PLATFORM_API bool GetScrollInfo(HWND AWnd, int ABar, TScrollInfo& AInfo);
LOMA_PLATFORM_API int SetScrollPos(HWND AWnd, int ABar, int APos, bool ARedraw);
LOMA_PLATFORM_API int GetScrollPos(HWND AWnd, int ABar);

// Focus: the window with the keyboard focus, or 0; SetFocus returns the previous one.
LOMA_PLATFORM_API HWND GetFocus() noexcept;
LOMA_PLATFORM_API HWND SetFocus(HWND AWnd);
// Window queries: the style words of a window (GWL_STYLE: the WS_ bits, GWL_EXSTYLE: the WS_EX_
// bits; 0 for a dead handle or another index) and the parent window of a child (0 for a top-level
// window).
enum : int { GWL_EXSTYLE = -20, GWL_STYLE = -16 };
LOMA_PLATFORM_API LongInt GetWindowLong(HWND AWnd, int AIndex) noexcept;
LOMA_PLATFORM_API HWND GetParent(HWND AWnd) noexcept;
// Mouse capture: every mouse message goes to the capturing window until it is released.
LOMA_PLATFORM_API HWND SetCapture(HWND AWnd);
LOMA_PLATFORM_API HWND GetCapture() noexcept;
LOMA_PLATFORM_API bool ReleaseCapture();

// The pointer in screen coordinates.
LOMA_PLATFORM_API bool GetCursorPos(TPoint& APoint);
LOMA_PLATFORM_API bool SetCursorPos(int X, int Y);
// The innermost window at a screen point (its frame and scroll bars included), or 0.
LOMA_PLATFORM_API HWND WindowFromPoint(const TPoint& APoint);
LOMA_PLATFORM_API bool ScreenToClient(HWND AWnd, TPoint& APoint);
LOMA_PLATFORM_API bool ClientToScreen(HWND AWnd, TPoint& APoint);
LOMA_PLATFORM_API bool GetClientRect(HWND AWnd, TRect& ARect);
// The window rectangle in screen coordinates.
LOMA_PLATFORM_API bool GetWindowRect(HWND AWnd, TRect& ARect);
LOMA_PLATFORM_API bool IsWindowVisible(HWND AWnd);
LOMA_PLATFORM_API bool IsWindowEnabled(HWND AWnd);

constexpr bool PtInRect(const TRect& R, const TPoint& P) noexcept {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}
constexpr bool IsRectEmpty(const TRect& R) noexcept {
  return R.Right <= R.Left || R.Bottom <= R.Top;
}
LOMA_PLATFORM_API bool IntersectRect(TRect& ADest, const TRect& A, const TRect& B) noexcept;
LOMA_PLATFORM_API bool UnionRect(TRect& ADest, const TRect& A, const TRect& B) noexcept;
constexpr void OffsetRect(TRect& R, int DX, int DY) noexcept {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
}
constexpr void InflateRect(TRect& R, int DX, int DY) noexcept {
  R.Left -= DX;
  R.Right += DX;
  R.Top -= DY;
  R.Bottom += DY;
}

// Key states: the high bit (the result is negative) when the key or mouse button is down. GetKeyState
// reads the state as of the message being handled, GetAsyncKeyState the state now.
LOMA_PLATFORM_API SmallInt GetKeyState(int AVirtualKey);
LOMA_PLATFORM_API SmallInt GetAsyncKeyState(int AVirtualKey);

enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXCURSOR = 13,
  SM_CYCURSOR = 14
};
LOMA_PLATFORM_API int GetSystemMetrics(int AIndex);

// The shift flags of mouse-message key flags (MK_*) and of the key state.
LOMA_PLATFORM_API TShiftState KeysToShiftState(WPARAM AKeys) noexcept;
LOMA_PLATFORM_API TShiftState KeyDataToShiftState(LPARAM AKeyData);

}  // namespace vcl
