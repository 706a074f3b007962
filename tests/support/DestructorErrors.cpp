/*
 * Swaps in a handler that appends reported failures to the entries of the one active log, and
 * swaps the old handler back when that log is destroyed.
 */
#include "DestructorErrors.h"

#include <gtest/gtest.h>

#include "platform/rtl/DestructorError.h"
#include "platform/rtl/SysUtils.h"

namespace loma::test {

namespace {

std::vector<std::string>* GActive = nullptr;
vcl::TDestructorErrorHandler GPrevious = nullptr;

void Record(const char* AClassName, const std::exception& AError) noexcept {
  // The library's own errors are recorded with their code page 1250 message, others with what().
  const auto* Own = dynamic_cast<const vcl::Exception*>(&AError);
  GActive->push_back(std::string(AClassName) + ": " + (Own ? Own->GetMessage() : std::string(AError.what())));
}

}  // namespace

TDestructorErrorLog::TDestructorErrorLog() {
  if (GActive) ADD_FAILURE() << "a destructor-error log is already active";
  GActive = &FEntries;
  GPrevious = vcl::SetDestructorErrorHandler(&Record);
}

TDestructorErrorLog::~TDestructorErrorLog() {
  // The handler goes first: Record uses GActive without a check, so it must not run once the
  // pointer is null.
  vcl::SetDestructorErrorHandler(GPrevious);
  GActive = nullptr;
}

}  // namespace loma::test
