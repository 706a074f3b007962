#pragma once
// Opening a document or a link with the desktop's opener: no shell is involved, the file name or
// address is passed as one argument.
#include "platform/Export.h"
#include "platform/rtl/ShowWindow.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/WinHandle.h"

namespace vcl {

enum : int { SE_ERR_FNF = 2, SE_ERR_NOASSOC = 31 };

// Opens AFile ("http://...", "mailto:...", or a file path; code page 1250) with the desktop's opener
// when AOperation is "open" or empty. AParameters must be empty: a document opener takes no further
// arguments (a non-empty value gives SE_ERR_NOASSOC). The result is greater than 32 on success.
LOMA_PLATFORM_API std::intptr_t ShellExecuteA(HWND AWnd, const AnsiString& AOperation, const AnsiString& AFile,
                                              const AnsiString& AParameters, const AnsiString& ADirectory,
                                              int AShowCmd);

// The opener used by ShellExecuteA: replaceable (tests record what would be opened). It returns
// true when the desktop accepted the address.
using TDocumentOpener = bool (*)(const AnsiString& AUrl);
LOMA_PLATFORM_API TDocumentOpener SetDocumentOpener(TDocumentOpener AOpener) noexcept;

}  // namespace vcl
