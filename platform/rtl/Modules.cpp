#include "platform/rtl/Modules.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vcl {
namespace {
// Plain static vectors would be destroyed before later libraries finalize; these live until exit.
std::vector<AnsiString>& InitLog() {
  static auto* Log = new std::vector<AnsiString>;
  return *Log;
}
std::vector<AnsiString>& FiniLog() {
  static auto* Log = new std::vector<AnsiString>;
  return *Log;
}
}  // namespace

TModuleList::TModuleList(const char* ALibrary, std::span<const TModuleEntry> AModules) noexcept
    : FLibrary(ALibrary), FModules(AModules) {}

TModuleList::~TModuleList() {
  Finalize();
}

void TModuleList::Initialize() noexcept {
  while (FInitialized < FModules.size()) {
    const TModuleEntry& M = FModules[FInitialized];
    try {
      if (M.Initialization) M.Initialization();
    } catch (const std::exception& E) {
      std::fprintf(stderr, "%s: initialization of module %s failed: %s\n", FLibrary, M.Name, E.what());
      Finalize();
      std::abort();
    } catch (...) {
      std::fprintf(stderr, "%s: initialization of module %s failed\n", FLibrary, M.Name);
      Finalize();
      std::abort();
    }
    InitLog().push_back(AnsiString(FLibrary) + "." + M.Name);
    ++FInitialized;
  }
}

void TModuleList::Finalize() noexcept {
  while (FInitialized > 0) {
    const TModuleEntry& M = FModules[--FInitialized];
    try {
      if (M.Finalization) M.Finalization();
    } catch (const std::exception& E) {
      std::fprintf(stderr, "%s: finalization of module %s failed: %s\n", FLibrary, M.Name, E.what());
    } catch (...) {
      std::fprintf(stderr, "%s: finalization of module %s failed\n", FLibrary, M.Name);
    }
    FiniLog().push_back(AnsiString(FLibrary) + "." + M.Name);
  }
}

std::vector<AnsiString> InitializationLog() {
  return InitLog();
}
std::vector<AnsiString> FinalizationLog() {
  return FiniLog();
}

}  // namespace vcl
