/*
 * Runs a library's module initializations front to back and its finalizations back to front. A
 * single counter, FInitialized, marks how many entries have started, so Finalize begins at the
 * right place after a full start or a failed one. The names go to two logs that outlive the lists
 * themselves.
 */
#include "platform/rtl/Modules.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/rtl/DestructorError.h"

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
      // The failing module is not counted yet, so its own finalization is skipped: if the third
      // module throws, FInitialized is 2 and entries 1 and 0 are finalized.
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
    // Counting down first means a second call, such as the destructor's after an explicit
    // Finalize, finds nothing left.
    const TModuleEntry& M = FModules[--FInitialized];
    const AnsiString Name = AnsiString(FLibrary) + "." + M.Name;
    // Finalization runs from a destructor at unload: a failure goes to the destructor-error handler.
    if (M.Finalization) RunDestructorStep(Name.c_str(), M.Finalization);
    FiniLog().push_back(Name);
  }
}

std::vector<AnsiString> InitializationLog() {
  return InitLog();
}
std::vector<AnsiString> FinalizationLog() {
  return FiniLog();
}

}  // namespace vcl
