#include <gtest/gtest.h>

#include "lomaunit/LomaUnit.h"

namespace {

// The library registers its classes while it is loaded, module by module, before main runs; tests
// register their own classes only later, so the library's come first and in module order.
TEST(ClassRegistry, TheLibrarysClassesAreRegisteredBeforeMainInModuleOrder) {
  const std::vector<std::string> Expected = {"TKTKota",     "TKTKacena",     "TBitArr",        "TVeyCollection",
                                             "TDataVector", "TSegmentList",  "TXYPtList",      "TLongintList",
                                             "TXYZPtList",  "TExtendedList", "TRegionNodeList"};
  const auto Registered = loma::RegisteredLomaClasses();
  ASSERT_GE(Registered.size(), Expected.size());
  for (std::size_t I = 0; I < Expected.size(); ++I) EXPECT_EQ(Registered[I]->ClassName(), Expected[I]) << I;
  for (const char* Unregistered : {"TLomaObject", "TCustomDataVector", "T2DExtendedArray"})
    EXPECT_EQ(loma::FindLomaClass(Unregistered), nullptr) << Unregistered;
}

}  // namespace
