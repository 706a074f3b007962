/*
 * Keeps the process-wide handler in an atomic pointer that is never null, so one thread can report
 * while another replaces the handler.
 */
#include "platform/rtl/DestructorError.h"

#include <atomic>
#include <cstdio>

namespace vcl {

namespace {

void DefaultHandler(const char* AClassName, const std::exception& AError) noexcept {
  std::fprintf(stderr, "%s: %s\n", AClassName ? AClassName : "?", AError.what());
  std::fflush(stderr);
}

std::atomic<TDestructorErrorHandler> GHandler{&DefaultHandler};

}  // namespace

TDestructorErrorHandler SetDestructorErrorHandler(TDestructorErrorHandler AHandler) noexcept {
  // Null becomes DefaultHandler here, which lets ReportDestructorError call the loaded pointer
  // unchecked.
  return GHandler.exchange(AHandler ? AHandler : &DefaultHandler);
}

void ReportDestructorError(const char* AClassName, const std::exception& AError) noexcept {
  GHandler.load()(AClassName, AError);
}

}  // namespace vcl
