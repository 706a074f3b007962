#pragma once
// Module initialization and finalization of a library. Each library keeps one explicit, ordered list
// of its modules; the list is initialized once when the library is loaded, first module first, and
// finalized in reverse order when it is unloaded. Order never depends on the order in which the
// linker runs static initializers of different files.
#include <span>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

struct TModuleEntry {
  const char* Name;
  void (*Initialization)();  // may be nil
  void (*Finalization)();    // may be nil
};

class LOMA_PLATFORM_API TModuleList {
 public:
  TModuleList(const char* ALibrary, std::span<const TModuleEntry> AModules) noexcept;
  ~TModuleList();
  TModuleList(const TModuleList&) = delete;
  TModuleList& operator=(const TModuleList&) = delete;

  // Runs the initializations in order. A failure finalizes the modules already initialized and
  // aborts the process with a message naming the module: a library that cannot start cannot be used.
  void Initialize() noexcept;
  // Runs the finalizations of the initialized modules in reverse order.
  void Finalize() noexcept;
  bool Initialized() const noexcept { return FInitialized != 0; }
  const char* Library() const noexcept { return FLibrary; }
  std::span<const TModuleEntry> Modules() const noexcept { return FModules; }

 private:
  const char* FLibrary;
  std::span<const TModuleEntry> FModules;
  std::size_t FInitialized = 0;
};

// Names of the modules initialized so far in this process, in the order their initialization ran,
// and of those finalized, in the order finalization ran (each as "Library.Module").
LOMA_PLATFORM_API std::vector<AnsiString> InitializationLog();
LOMA_PLATFORM_API std::vector<AnsiString> FinalizationLog();

}  // namespace vcl
