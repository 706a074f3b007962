/*
 * Wraps dlopen, dlclose and dlsym so that failures come back as null or false, with the system's
 * message kept per thread for GetLibraryError.
 */
#include "platform/rtl/DynLib.h"

#include <dlfcn.h>

#include "platform/rtl/CodePage.h"

namespace vcl {

namespace {
thread_local std::string GLastError;

void Remember() noexcept {
  const char* E = ::dlerror();
  try {
    GLastError = E ? E : "";
  } catch (...) {
    GLastError.clear();
  }
}
}  // namespace

HMODULE LoadLibrary(const AnsiString& AFileName) noexcept {
  if (AFileName.empty()) return nullptr;
  if (AFileName.find('\0') != AnsiString::npos) {
    // The system would load the name only up to the zero byte: another module.
    try {
      GLastError = "module name with a zero byte";
    } catch (...) {
      GLastError.clear();
    }
    return nullptr;
  }
  HMODULE Module = nullptr;
  try {
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols from libraries loaded later.
    Module = ::dlopen(Cp1250ToUtf8(AFileName).c_str(), RTLD_NOW | RTLD_LOCAL);
  } catch (...) {
    return nullptr;
  }
  if (!Module) Remember();
  return Module;
}

bool FreeLibrary(HMODULE AModule) noexcept {
  if (!AModule) return false;
  if (::dlclose(AModule) == 0) return true;
  Remember();
  return false;
}

void* GetProcAddress(HMODULE AModule, const char* AName) noexcept {
  if (!AModule || !AName) return nullptr;
  ::dlerror();
  // The dlerror call above drops any older message, so a symbol whose address really is null
  // yields null with an empty text.
  void* P = ::dlsym(AModule, AName);
  if (!P) Remember();
  return P;
}

AnsiString GetLibraryError() {
  return Utf8ToCp1250(GLastError);
}

}  // namespace vcl
