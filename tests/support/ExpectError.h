#pragma once
// Checks that a call raises an exception of class E with exactly the given message, or gives the error
// code of the one it raises.
#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"

template <class E, class F>
void ExpectError(F&& ACall, const vcl::AnsiString& AMessage) {
  try {
    ACall();
    ADD_FAILURE() << "no exception, expected: " << AMessage;
  } catch (const E& Error) {
    EXPECT_EQ(Error.GetMessage(), AMessage);
  }
}

// The error code of the exception of class E (one with ErrorCode(), an I/O or run-time error) that
// ACall raises; 0 when it raises none.
template <class E, class F>
int ErrorCodeOf(F&& ACall) {
  try {
    ACall();
  } catch (const E& Error) {
    return Error.ErrorCode();
  }
  return 0;
}
