// The class registry registers and finds classes in time linear in their number.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "Growth.h"
#include "lomaunit/core/LClasses.h"

using namespace loma;

namespace {

TLomaObject* NoLoad(TStream*, void*&) {
  return nullptr;
}

TEST(RegistryGrowth, ClassesAreRegisteredAndFoundInLinearTime) {
  // The registry never forgets a class: the records live as long as the test program.
  static std::deque<std::string> Names;
  static std::deque<TLomaClass> Classes;
  int Run = 0;
  loma::test::ExpectLinearGrowth([&](int N) {
    const std::string Prefix = "TGrowth" + std::to_string(Run++) + "_";
    const std::size_t First = Classes.size();
    for (int I = 0; I < N; ++I) {
      Names.push_back(Prefix + std::to_string(I));
      Classes.emplace_back(Names.back().c_str(), TLomaObject::StaticClass(), nullptr, &NoLoad);
      RegisterLomaClass(&Classes.back());
    }
    for (std::size_t I = First; I < Classes.size(); ++I) ASSERT_EQ(FindLomaClass(Names[I]), &Classes[I]);
  });
}

}  // namespace
