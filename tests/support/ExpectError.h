#pragma once
// Checks that a call raises an exception of class E with exactly the given message.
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
