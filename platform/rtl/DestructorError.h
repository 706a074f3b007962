#pragma once
// Failures that only a destructor meets. Destructors never throw: an object whose owner did not call
// its closing operation (TFileStream::Close, a data manager's Close, ...) and whose destructor then
// fails hands the failure to one process-wide handler instead of losing it. The default handler writes
// "<class>: <message>" and a line end to standard error.
#include <exception>
#include <utility>

#include "platform/Export.h"

namespace vcl {

// AClassName names the object whose destructor failed (for a module's finalization at unload, the
// library and module, "LomaUnit.DaxLists"); AError is the failure (a vcl::Exception for the
// library's own errors). A handler must not throw.
using TDestructorErrorHandler = void (*)(const char* AClassName, const std::exception& AError) noexcept;

// Installs AHandler (nullptr restores the default) and returns the handler it replaces.
LOMA_PLATFORM_API TDestructorErrorHandler SetDestructorErrorHandler(TDestructorErrorHandler AHandler) noexcept;

// Passes a destructor's failure to the installed handler.
LOMA_PLATFORM_API void ReportDestructorError(const char* AClassName, const std::exception& AError) noexcept;

// Runs one step of a destructor: when the step raises, the failure goes to ReportDestructorError and
// the destructor goes on with its next step, so that nothing after it is leaked.
template <class F>
void RunDestructorStep(const char* AClassName, F&& AStep) noexcept {
  struct EUnknown : std::exception {
    const char* what() const noexcept override { return "unknown exception"; }
  };
  try {
    std::forward<F>(AStep)();
  } catch (const std::exception& E) {
    ReportDestructorError(AClassName, E);
  } catch (...) {
    ReportDestructorError(AClassName, EUnknown());
  }
}

}  // namespace vcl
