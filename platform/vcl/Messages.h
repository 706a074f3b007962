#pragma once
// Window messages: the record every message travels in, and the message numbers, key codes and
// answers the controls exchange. The numbers are the platform's own, so that code which sends a
// message number to a window handle means the same here.
#include <cstdint>

#include "platform/rtl/Types.h"
#include "platform/rtl/WinHandle.h"

namespace vcl {

using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// One message: its number, its two parameters and the result the handler gives.
struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

constexpr Word LoWord(std::intptr_t AValue) noexcept {
  return static_cast<Word>(AValue & 0xFFFF);
}
constexpr Word HiWord(std::intptr_t AValue) noexcept {
  return static_cast<Word>((AValue >> 16) & 0xFFFF);
}
constexpr LPARAM MakeLParam(int ALow, int AHigh) noexcept {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(AHigh & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(ALow & 0xFFFF));
}
// The signed coordinates of a mouse message's LParam.
constexpr int XFromLParam(LPARAM A) noexcept {
  return static_cast<std::int16_t>(LoWord(A));
}
constexpr int YFromLParam(LPARAM A) noexcept {
  return static_cast<std::int16_t>(HiWord(A));
}

// Window messages.
enum : Cardinal {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,   // WParam: the window that lost the focus (or 0)
  WM_KILLFOCUS = 0x0008,  // WParam: the window that receives the focus (or 0)
  WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F,       // LParam: the TRect* to paint, in client coordinates
  WM_ERASEBKGND = 0x0014,  // WParam: the device context
  WM_SHOWWINDOW = 0x0018,
  WM_SETCURSOR = 0x0020,
  WM_MOUSEACTIVATE = 0x0021,
  WM_NCMOUSEMOVE = 0x00A0,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,  // WParam: the character as a code page 1250 byte
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_TIMER = 0x0113,
  WM_HSCROLL = 0x0114,  // WParam: low word the SB_ code, high word the thumb position
  WM_VSCROLL = 0x0115,
  WM_MOUSEMOVE = 0x0200,  // WParam: MK_ flags; LParam: x and y in client coordinates
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_CAPTURECHANGED = 0x0215,
  WM_GETDLGCODE = 0x0087,
  WM_USER = 0x0400,
};

// Button and list box messages.
enum : Cardinal {
  BM_GETCHECK = 0x00F0,
  BM_SETCHECK = 0x00F1,
  BM_GETSTATE = 0x00F2,
  BM_SETSTATE = 0x00F3,
  BM_SETSTYLE = 0x00F4,
  BM_CLICK = 0x00F5,
  BM_GETIMAGE = 0x00F6,
  BM_SETIMAGE = 0x00F7,
};
enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_GRAYED = 2, BST_PUSHED = 4, BST_FOCUS = 8 };

// Notifications between controls (the platform's control messages) and messages reflected to a
// control by its parent.
enum : Cardinal {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE + 0,
  CM_DEACTIVATE = CM_BASE + 1,
  CM_DIALOGKEY = CM_BASE + 5,
  CM_DIALOGCHAR = CM_BASE + 6,
  CM_FOCUSCHANGED = CM_BASE + 7,
  CM_PARENTFONTCHANGED = CM_BASE + 8,
  CM_PARENTCOLORCHANGED = CM_BASE + 9,
  CM_HITTEST = CM_BASE + 10,
  CM_VISIBLECHANGED = CM_BASE + 11,
  CM_ENABLEDCHANGED = CM_BASE + 12,
  CM_COLORCHANGED = CM_BASE + 13,
  CM_FONTCHANGED = CM_BASE + 14,
  CM_CURSORCHANGED = CM_BASE + 15,
  CM_CTL3DCHANGED = CM_BASE + 16,
  CM_PARENTCTL3DCHANGED = CM_BASE + 17,
  CM_TEXTCHANGED = CM_BASE + 18,
  CM_MOUSEENTER = CM_BASE + 19,
  CM_MOUSELEAVE = CM_BASE + 20,
  CM_SHOWHINTCHANGED = CM_BASE + 27,
  CM_PARENTSHOWHINTCHANGED = CM_BASE + 28,
  CM_ENTER = CM_BASE + 31,
  CM_EXIT = CM_BASE + 32,
  CM_CANCELMODE = CM_BASE + 4,
  CM_HINTSHOW = CM_BASE + 48,
  CN_BASE = 0xBC00,
  CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
  CN_KEYUP = CN_BASE + WM_KEYUP,
  CN_CHAR = CN_BASE + WM_CHAR,
  CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN,
};

// Answers to WM_GETDLGCODE: the keys a control handles itself instead of the dialog navigation.
enum : int {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_WANTALLKEYS = 0x0004,
  DLGC_WANTMESSAGE = 0x0004,
  DLGC_HASSETSEL = 0x0008,
  DLGC_WANTCHARS = 0x0080,
};

// Answers to WM_MOUSEACTIVATE.
enum : int { MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4 };

// Scroll bar codes (the low word of WM_HSCROLL / WM_VSCROLL WParam).
enum : int {
  SB_LINEUP = 0,
  SB_LINELEFT = 0,
  SB_LINEDOWN = 1,
  SB_LINERIGHT = 1,
  SB_PAGEUP = 2,
  SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3,
  SB_PAGERIGHT = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_LEFT = 6,
  SB_BOTTOM = 7,
  SB_RIGHT = 7,
  SB_ENDSCROLL = 8,
};

// Mouse key flags of mouse messages' WParam.
enum : int { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };

// Virtual key codes.
enum : Word {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_CLEAR = 0x0C,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_F24 = 0x87,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA,
  VK_OEM_PLUS = 0xBB,
  VK_OEM_COMMA = 0xBC,
  VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE,
  VK_OEM_2 = 0xBF,
  VK_OEM_3 = 0xC0,
  VK_OEM_4 = 0xDB,
  VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD,
  VK_OEM_7 = 0xDE,
};

// Keystroke flags of key messages' LParam: bit 29 when Alt is held, bit 31 for a key going up.
enum : LPARAM { KF_ALTDOWN_BIT = LPARAM{1} << 29, KF_UP_BIT = LPARAM{1} << 31 };

// Whether a control that answered WM_GETDLGCODE with ACode handles the dialog key AKey itself, so
// that the dialog navigation leaves the key to it: Tab by DLGC_WANTTAB, the arrow keys by
// DLGC_WANTARROWS, Enter and Escape by DLGC_WANTALLKEYS. Other keys have no dialog action.
constexpr bool WantsDialogKey(LRESULT ACode, Word AKey) noexcept {
  switch (AKey) {
    case VK_TAB: return (ACode & DLGC_WANTTAB) != 0;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return (ACode & DLGC_WANTARROWS) != 0;
    case VK_RETURN:
    case VK_ESCAPE: return (ACode & DLGC_WANTALLKEYS) != 0;
    default: return true;
  }
}

}  // namespace vcl
