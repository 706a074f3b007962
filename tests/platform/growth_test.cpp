// Component trees, form reading, collections and the class registry grow linearly with their size.
#include "Growth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormFile.h"

using namespace vcl;
using namespace fixture;
using loma::test::ExpectLinearGrowth;

namespace {

// Adds nothing to TComponent but a name and class record of its own, so the form text below can
// ask for it by class name.
class TPlain : public TComponent {
  VCL_DECLARE_COMPONENT()
 public:
  using TComponent::TComponent;
};
VCL_IMPLEMENT_COMPONENT(TPlain, TComponent)

TEST(Growth, AComponentTreeIsBuiltRenamedAndFreedInLinearTime) {
  ExpectLinearGrowth([](int N) {
    auto Root = std::make_unique<TComponent>(nullptr);
    auto* Listener = new TTestWidget(Root.get());  // one sibling hears of everything
    for (int I = 0; I < N; ++I) (new TPlain(Root.get()))->SetName("C" + std::to_string(I));
    // Looks up "c0" where "C0" was set, so the search must ignore case; a miss would dereference
    // null. Every second component is renamed: for N = 5 these are 0, 2 and 4.
    for (int I = 0; I < N; I += 2) Root->FindComponent("c" + std::to_string(I))->SetName("D" + std::to_string(I));
    // One notice for each TPlain inserted; neither the renames nor the listener's own insertion
    // add to the count.
    ASSERT_EQ(Listener->Notices.size(), static_cast<std::size_t>(N));
    ASSERT_EQ(Root->GetComponentCount(), N + 1);
  });
}

TEST(Growth, AFormIsReadAndFreedInLinearTime) {
  RegisterClass(TPlain::StaticClass());
  ExpectLinearGrowth([](int N) {
    AnsiString Text = "object Root: TComponent\n";
    for (int I = 0; I < N; ++I) Text += "  object C" + std::to_string(I) + ": TPlain\n    Tag = 1\n  end\n";
    Text += "end\n";
    std::unique_ptr<TComponent> Root(TextToComponent(Text));
    ASSERT_EQ(Root->GetComponentCount(), N);
  });
  // A failed ASSERT returns from the lambda only, so this still runs.
  UnRegisterClass(TPlain::StaticClass());
}

TEST(Growth, ACollectionIsFilledClearedAndFreedInLinearTime) {
  ExpectLinearGrowth([](int N) {
    TTestItems Items(nullptr);
    for (int I = 0; I < N; ++I) Items.Add();
    // The second fill must leave N items, not 2N.
    Items.Clear();
    for (int I = 0; I < N; ++I) Items.Add();
    ASSERT_EQ(Items.GetCount(), N);
  });
}

TEST(Growth, ClassesAreRegisteredFoundAndUnregisteredInLinearTime) {
  ExpectLinearGrowth([](int N) {
    std::vector<std::string> Names;
    // Names is filled before c_str() is taken, since a growing vector moves its strings and
    // invalidates such pointers. Declared first, it also outlives the class records that were
    // given them.
    std::vector<std::unique_ptr<TPersistentClass>> Classes;
    for (int I = 0; I < N; ++I) Names.push_back("TGrowth" + std::to_string(I));
    for (const std::string& Name : Names)
      Classes.push_back(std::make_unique<TPersistentClass>(Name.c_str(), TPersistent::StaticClass(), nullptr, nullptr));
    for (const auto& Class : Classes) RegisterClass(Class.get());
    for (const std::string& Name : Names) ASSERT_NE(GetClass(Name), nullptr);
    for (const auto& Class : Classes) UnRegisterClass(Class.get());
    ASSERT_EQ(GetClass(Names.front()), nullptr);
  });
}

}  // namespace
