/*
 * Checks that class records report names, ancestry and parent classes, and create objects where
 * the class allows it, using an abstract class and one concrete child.
 */
#include "platform/rtl/ClassRef.h"

#include <gtest/gtest.h>

#include "platform/rtl/Stream.h"

using namespace vcl;

namespace {

class TAnimal : public TObject {
  VCL_DECLARE_CLASS(TClassInfo)
 public:
  virtual ~TAnimal() override = default;
  // Pure virtual, which makes TAnimal abstract: its record has no way to create an object and
  // NewInstance gives null.
  virtual int Legs() const = 0;
};
class TDog : public TAnimal {
  VCL_DECLARE_CLASS(TClassInfo)
 public:
  int Legs() const override { return 4; }
};
VCL_IMPLEMENT_CLASS(TAnimal, TObject)
VCL_IMPLEMENT_CLASS(TDog, TAnimal)

TEST(ClassReferences, NamesAncestryAndFactories) {
  TDog Dog;
  // Asking through the base type shows that the answers come from the object, not from the static
  // type.
  const TObject& AsObject = Dog;
  EXPECT_EQ(AsObject.ClassName(), "TDog");
  EXPECT_EQ(AsObject.ClassType(), TDog::StaticClass());
  EXPECT_TRUE(AsObject.InheritsFrom(TAnimal::StaticClass()));
  EXPECT_TRUE(AsObject.InheritsFrom(TObject::StaticClass()));
  EXPECT_FALSE(AsObject.InheritsFrom(TStream::StaticClass()));
  EXPECT_EQ(TDog::StaticClass()->ClassParent(), TAnimal::StaticClass());
  EXPECT_FALSE(TAnimal::StaticClass()->CanCreate());  // abstract
  EXPECT_EQ(TAnimal::StaticClass()->NewInstance(), nullptr);
  std::unique_ptr<TObject> Made(TDog::StaticClass()->NewInstance());
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->ClassName(), "TDog");
  EXPECT_EQ(dynamic_cast<TAnimal*>(Made.get())->Legs(), 4);
  EXPECT_EQ(TMemoryStream::StaticClass()->ClassParent()->ClassName(), "TCustomMemoryStream");
}

}  // namespace
