#pragma once
// Modal message boxes. Every message box of the libraries goes through one replaceable handler, so
// that tests and programs without a display answer it and nothing blocks. The default handler shows a
// modal box when the visual platform runs (an application object exists) and otherwise writes the
// caption and text to standard error and answers with the box's default button.
#include "platform/Export.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/WinHandle.h"

namespace vcl {

// Buttons, icons and answers, with the platform's values.
enum : Cardinal {
  MB_OK = 0x00,
  MB_OKCANCEL = 0x01,
  MB_ABORTRETRYIGNORE = 0x02,
  MB_YESNOCANCEL = 0x03,
  MB_YESNO = 0x04,
  MB_RETRYCANCEL = 0x05,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// AText and ACaption are code page 1250; AType combines one button set and one icon.
using TMessageBoxHandler = int (*)(HWND AOwner, const AnsiString& AText, const AnsiString& ACaption, Cardinal AType);

// Installs AHandler (nullptr restores the default) and returns the handler it replaces.
LOMA_PLATFORM_API TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler AHandler) noexcept;

// Shows a modal message box through the installed handler and returns the button chosen.
LOMA_PLATFORM_API int MessageBoxA(HWND AOwner, const AnsiString& AText, const AnsiString& ACaption, Cardinal AType);

// The answer of a box that nobody sees: its first button (OK, Abort, Yes or Retry).
LOMA_PLATFORM_API int DefaultMessageBoxAnswer(Cardinal AType) noexcept;

namespace detail {
// The visual platform installs the box it shows when an application object exists.
using TVisualMessageBox = int (*)(HWND, const AnsiString&, const AnsiString&, Cardinal);
LOMA_PLATFORM_API void SetVisualMessageBox(TVisualMessageBox ABox) noexcept;
}  // namespace detail

}  // namespace vcl
