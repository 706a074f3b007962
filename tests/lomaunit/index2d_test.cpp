#include <gtest/gtest.h>

#include <limits>

#include "lomaunit/numerics/UmeMath.h"
#include "platform/rtl/SysUtils.h"

using namespace loma;

namespace {

constexpr vcl::Integer kMax = std::numeric_limits<vcl::Integer>::max();
constexpr vcl::Integer kMin = std::numeric_limits<vcl::Integer>::min();

TEST(Index2D, ColumnByColumnPositions) {
  struct TCase {
    char Routine;  // S: Size2D(I, J), 0: Index2DBase0(I, J, N), 1: Index2DBase1(I, J, N)
    vcl::Integer I, J, N, Expected;
  } Cases[] = {
      {'S', 2, 3, 0, 6}, {'S', -2, 3, 0, -6}, {'S', 0, kMax, 0, 0}, {'0', 0, 0, 2, 0},
      {'0', 1, 2, 3, 7}, {'0', 5, 0, 3, 5},   {'1', 1, 1, 2, 0},    {'1', 2, 1, 2, 1},
      {'1', 1, 2, 2, 2}, {'1', 3, 1, 2, 2},   {'1', 0, 1, 2, -1},   {'1', kMax, 1, 5, kMax - 1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Routine << " " << C.I << " " << C.J << " " << C.N);
    const vcl::Integer R = C.Routine == 'S'   ? Size2D(C.I, C.J)
                           : C.Routine == '0' ? Index2DBase0(C.I, C.J, C.N)
                                              : Index2DBase1(C.I, C.J, C.N);
    EXPECT_EQ(R, C.Expected);
  }
}

TEST(Index2D, OverflowRaisesInsteadOfWrapping) {
  EXPECT_THROW(Size2D(65536, 32768), vcl::EIntOverflow);
  EXPECT_THROW(Size2D(kMin, -1), vcl::EIntOverflow);
  EXPECT_THROW(Index2DBase0(1, 1, kMax), vcl::EIntOverflow);
  EXPECT_THROW(Index2DBase0(0, 65536, 32768), vcl::EIntOverflow);
  EXPECT_THROW(Index2DBase1(1, kMin, 1), vcl::EIntOverflow);
  EXPECT_THROW(Index2DBase1(kMin, 1, 1), vcl::EIntOverflow);
  // The exact result, (2 - 1) * 1 + kMax - 1 = kMax, would fit; an intermediate sum of 1 + kMax
  // does not, and that counts as overflow too.
  EXPECT_THROW(Index2DBase1(kMax, 2, 1), vcl::EIntOverflow);
}

}  // namespace
