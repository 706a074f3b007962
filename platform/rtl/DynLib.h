#pragma once
// Loading shared libraries (modules) at run time.
#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

// A loaded module; null for none.
using HMODULE = void*;

// Loads AFileName (code page 1250): a name with "/" is that file; a bare name is looked up in the
// system's library search order (LD_LIBRARY_PATH, the run path, the system directories). All symbols
// are bound at once, kept local to the module. Null when it cannot be loaded or the name holds a zero
// byte; GetLibraryError says why.
LOMA_PLATFORM_API HMODULE LoadLibrary(const AnsiString& AFileName) noexcept;
// Releases a module loaded by LoadLibrary; false when the system refuses.
LOMA_PLATFORM_API bool FreeLibrary(HMODULE AModule) noexcept;
// The address of an exported symbol, or null.
LOMA_PLATFORM_API void* GetProcAddress(HMODULE AModule, const char* AName) noexcept;
// The text of the last failure of these calls on this thread (empty when none), code page 1250.
LOMA_PLATFORM_API AnsiString GetLibraryError();

}  // namespace vcl
