#pragma once
// Window-system hooks of the calling thread: procedures that see the messages taken from the queue,
// the mouse messages and the keystrokes before the windows do. Installed hooks of a kind form a chain,
// the most recently installed first; each calls CallNextHookEx to pass the message on. A mouse or
// keyboard hook that returns non-zero makes the message disappear.
//
// Over Qt the event source is one application-wide event filter, installed while any hook is.
#include <cstdint>

#include "platform/Export.h"
#include "platform/rtl/Rects.h"
#include "platform/vcl/Messages.h"

namespace vcl {

using HHOOK = struct HHOOK__*;
using HOOKPROC = LRESULT (*)(int ACode, WPARAM AWParam, LPARAM ALParam);

enum : int { WH_KEYBOARD = 2, WH_GETMESSAGE = 3, WH_MOUSE = 7 };
enum : int { HC_ACTION = 0, HC_NOREMOVE = 3 };
enum : Cardinal { PM_NOREMOVE = 0, PM_REMOVE = 1 };
enum : Cardinal { HTNOWHERE = 0, HTCLIENT = 1, HTHSCROLL = 6, HTVSCROLL = 7, HTBORDER = 18 };

// The message record of the get-message hook (its LParam points to one).
struct TMsg {
  HWND hwnd = nullptr;
  Cardinal message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  Cardinal time = 0;
  TPoint pt{0, 0};
};

// The record of the mouse hook (its LParam points to one; its WParam is the mouse message). The point
// is in screen coordinates.
struct TMouseHookStruct {
  TPoint pt{0, 0};
  HWND hwnd = nullptr;
  Cardinal wHitTestCode = 0;
  std::uintptr_t dwExtraInfo = 0;
};

// Installs AProc as hook of kind AIdHook for the thread AThreadId (the calling thread: other threads
// have no message queue here). Returns 0 for an unknown kind or thread, or when no application object
// exists.
LOMA_PLATFORM_API HHOOK SetWindowsHookEx(int AIdHook, HOOKPROC AProc, void* AModule, Cardinal AThreadId);
LOMA_PLATFORM_API bool UnhookWindowsHookEx(HHOOK AHook);
// Calls the hook after AHook in its chain; 0 at the end of the chain.
LOMA_PLATFORM_API LRESULT CallNextHookEx(HHOOK AHook, int ACode, WPARAM AWParam, LPARAM ALParam);
// The calling thread's identifier (the same number for the whole life of the thread).
LOMA_PLATFORM_API Cardinal GetCurrentThreadId() noexcept;

}  // namespace vcl
