#include "lomaunit/containers/VeySystem.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace loma;

namespace {

// The module registers its three classes one after the other, in this order, when the library loads.
TEST(VeySystem, RegistersBitArrCollectionAndDataVectorInOrder) {
  const auto Classes = RegisteredLomaClasses();
  const auto First = std::find(Classes.begin(), Classes.end(), TBitArr::StaticClass());
  ASSERT_NE(First, Classes.end());
  ASSERT_GE(Classes.end() - First, 3);
  EXPECT_EQ(First[1], TVeyCollection::StaticClass());
  EXPECT_EQ(First[2], TDataVector::StaticClass());
  EXPECT_EQ(FindLomaClass("TBitArr"), TBitArr::StaticClass());
  EXPECT_EQ(FindLomaClass("TVeyCollection"), TVeyCollection::StaticClass());
  EXPECT_EQ(FindLomaClass("TDataVector"), TDataVector::StaticClass());
  EXPECT_EQ(FindLomaClass("TCustomDataVector"), nullptr);
}

}  // namespace
