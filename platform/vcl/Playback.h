#pragma once
// Input played back as if the user gave it, and pictures of windows as they are shown: for scripted
// sessions (a demonstration that runs without a person at the screen, on the offscreen platform as on
// a display). Clicks and keys take the path of real input: the window system's events reach the host
// widgets, which turn them into the platform's messages.
#include "platform/Export.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace vcl {

// A click of AButton at the client point APoint of the window AWnd: the pointer moves there, the
// button goes down and up. A press gives the focus as a click of the user does (to the window, or to
// its nearest parent that takes the focus on a click).
LOMA_PLATFORM_API void PlayClick(HWND AWnd, const TPoint& APoint, TMouseButton AButton = mbLeft,
                                 TShiftState AShift = {});
// A press and release of the virtual key AKey (VK_RETURN, VK_TAB, 'A', ...) with AShift held, to the
// window that has the focus; the key types its character where it has one (Ctrl with a letter types
// the control character). Nothing happens when no window has the focus.
LOMA_PLATFORM_API void PlayKey(Word AKey, TShiftState AShift = {});
// The characters of a code page 1250 text typed one by one into the window that has the focus.
LOMA_PLATFORM_API void PlayText(const AnsiString& AText);

// The picture of the window AWnd with its child windows, as they are painted now, into ABitmap
// (which takes the window's size, frame included, title bar excluded).
LOMA_PLATFORM_API void GrabWindow(HWND AWnd, TBitmap& ABitmap);
// Writes ABitmap as a PNG file (AFileName in code page 1250); raises EWriteError when it cannot.
LOMA_PLATFORM_API void SaveBitmapToPng(const TBitmap& ABitmap, const AnsiString& AFileName);

}  // namespace vcl
