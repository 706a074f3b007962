/*
 * Checks the runtime library's error classes and the checked integer operations that raise some of
 * them. Exceptions are built or thrown directly, then examined for class name, base class, code
 * and message text. The arithmetic is probed at the edges of int32_t, where one step further must
 * raise instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/rtl/Checked.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

using namespace vcl;
using namespace vcl::literals;

namespace {

TEST(Exceptions, MessageIsCodePageBytesAndWhatIsUtf8) {
  const Exception E("Chybná hodnota"_cp);
  EXPECT_EQ(E.GetMessage(), std::string("Chybn\xE1 hodnota"));
  EXPECT_STREQ(E.what(), "Chybná hodnota");
  Exception Copy = E;
  // what() was already read from E, so a UTF-8 text carried along by the copy would show the old
  // message here.
  Copy.SetMessage(std::string("\x8A"));
  EXPECT_STREQ(Copy.what(), "Š");
}

template <class E>
void ExpectDefault(const char* AClassName, const char* AMessage) {
  try {
    throw E();
  } catch (const Exception& X) {
    // X is a reference to the base class, so the name must come from the object thrown, not from
    // the static type.
    EXPECT_STREQ(X.ClassName(), AClassName);
    EXPECT_EQ(X.GetMessage(), AMessage);
  }
}

TEST(Exceptions, ClassesHaveTheirNamesBasesAndDefaultTexts) {
  ExpectDefault<EReadError>("EReadError", "Stream read error");
  ExpectDefault<EWriteError>("EWriteError", "Stream write error");
  ExpectDefault<ERangeError>("ERangeError", "Range check error");
  ExpectDefault<EIntOverflow>("EIntOverflow", "Integer overflow");
  ExpectDefault<EDivByZero>("EDivByZero", "Division by zero");
  ExpectDefault<EZeroDivide>("EZeroDivide", "Floating point division by zero");
  ExpectDefault<EInvalidOp>("EInvalidOp", "Invalid floating point operation");
  ExpectDefault<EOverflow>("EOverflow", "Floating point overflow");
  ExpectDefault<EOutOfMemory>("EOutOfMemory", "Out of memory");
  static_assert(std::is_base_of_v<EStreamError, EReadError> && std::is_base_of_v<EIntError, ERangeError> &&
                std::is_base_of_v<EMathError, EZeroDivide> && std::is_base_of_v<EListError, EStringListError>);
  const EInOutError Io(ENOENT);
  EXPECT_EQ(Io.ErrorCode(), ENOENT);
  EXPECT_NE(Io.GetMessage().find("I/O error 2"), std::string::npos);
  const ERunError Run(251);
  EXPECT_EQ(Run.ErrorCode(), 251);
  EXPECT_EQ(Run.GetMessage(), "Runtime error 251");
}

TEST(CheckedArithmetic, OverflowsAndDivisionsRaise) {
  constexpr int32_t Max = INT32_MAX, Min = INT32_MIN;
  EXPECT_EQ(CheckedAdd(Max - 1, 1), Max);
  EXPECT_THROW(CheckedAdd(Max, 1), EIntOverflow);
  EXPECT_THROW(CheckedSub(Min, 1), EIntOverflow);
  // The product is 2^31, one more than Max; with the sign turned it is exactly Min and fits.
  EXPECT_THROW(CheckedMul(65536, 32768), EIntOverflow);
  EXPECT_EQ(CheckedMul(-65536, 32768), Min);
  EXPECT_THROW(CheckedNeg(Min), EIntOverflow);
  EXPECT_THROW(CheckedDiv(Min, -1), EIntOverflow);
  EXPECT_THROW(CheckedDiv(1, 0), EDivByZero);
  // Division truncates toward zero: -3.5 becomes -3, which leaves -7 - (-3 * 2) = -1 as the
  // remainder.
  EXPECT_EQ(CheckedDiv(-7, 2), -3);
  EXPECT_EQ(CheckedMod(-7, 2), -1);
  // The plain C++ expression is undefined for these operands, although the mathematical remainder
  // is 0.
  EXPECT_EQ(CheckedMod(Min, -1), 0);
  EXPECT_THROW(CheckedMod(1, 0), EDivByZero);
  EXPECT_THROW(CheckedCast<int32_t>(int64_t{1} << 31), ERangeError);
  EXPECT_THROW(CheckedCast<uint8_t>(-1), ERangeError);
  EXPECT_EQ(CheckedCast<int32_t>(uint32_t{Max}), Max);
  // Both bounds are inclusive: 4 passes, 5 raises.
  EXPECT_THROW(CheckRange(5, 0, 4), ERangeError);
  EXPECT_NO_THROW(CheckRange(4, 0, 4));
}

}  // namespace
