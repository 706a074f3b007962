// Class records of stored classes: their C++ type, classes that forgot their declaration macros,
// what the registry refuses, and the class that errors name while an object is being made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "TestBytes.h"
#include "lomaunit/containers/DataVector.h"
#include "lomaunit/containers/DaxLists.h"
#include "lomaunit/containers/NibSegLin.h"
#include "lomaunit/containers/NibTypes.h"
#include "lomaunit/containers/VeySystem.h"
#include "lomaunit/containers/XYPtList.h"
#include "platform/rtl/Stream.h"

using namespace loma;
using vcl::LongInt;
using vcl::TMemoryStream;

namespace {

// Application descendants of each container, with their own records.
#define APP_CONTAINER(Name, Base) \
  class Name : public Base {      \
    LOMA_DECLARE_CLASS()          \
   public:                        \
    using Base::Base;             \
  };                              \
  LOMA_IMPLEMENT_CLASS(Name, Base)

// Each descendant inherits its base's constructors, the stream constructor among them, and adds no
// behaviour. An error is therefore raised by base code, and the only difference the tests can see
// is the class name in its message.
APP_CONTAINER(TAppCustomVector, TCustomDataVector)
APP_CONTAINER(TAppVector, TDataVector)
APP_CONTAINER(TAppCollection, TVeyCollection)
APP_CONTAINER(TAppBitArr, TBitArr)
APP_CONTAINER(TAppXYPtList, TXYPtList)
APP_CONTAINER(TAppLongintList, TLongintList)
APP_CONTAINER(TAppXYZPtList, TXYZPtList)
APP_CONTAINER(TAppExtendedList, TExtendedList)
APP_CONTAINER(TAppSegmentList, TSegmentList)
APP_CONTAINER(TAppRegionNodeList, TRegionNodeList)

// Forgot LOMA_DECLARE_CLASS and LOMA_IMPLEMENT_CLASS.
class TForgottenVector : public TDataVector {
 public:
  using TDataVector::TDataVector;
  int Extra = 0;
};
// Leaving out the macros still compiles, because the record of TDataVector is found by
// inheritance. This trait tells an inherited record from an own one, and the assertion keeps the
// class in the state that the storing test below depends on.
static_assert(!vcl::DeclaresOwnClass<TForgottenVector>);

// Has a record of its own but, unlike the containers above, does not take over its base's
// constructors. That leaves the record without a stream constructor to call, which is the reason
// the registry gives for refusing it.
class TNoStreamConstructor : public TLomaObject {
  LOMA_DECLARE_CLASS()
};
LOMA_IMPLEMENT_CLASS(TNoStreamConstructor, TLomaObject)

void RegisterAppContainers() {
  // The initializer of a function-local static runs once per process, so each test that needs the
  // classes can call this, whatever the order or selection of tests.
  static const bool Done = [] {
    RegisterLomaClasses<TAppCustomVector, TAppVector, TAppCollection, TAppBitArr, TAppXYPtList, TAppLongintList,
                        TAppXYZPtList, TAppExtendedList, TAppSegmentList, TAppRegionNodeList>();
    return true;
  }();
  (void)Done;
}

// A stored header: class name, base version, the level's version, then the given 32-bit fields.
std::unique_ptr<TMemoryStream> Stored(const char* AClass, std::initializer_list<LongInt> AFields) {
  auto S = std::make_unique<TMemoryStream>();
  WriteString(S.get(), AClass);
  WriteLongInt(S.get(), 0);
  WriteLongInt(S.get(), 0);
  for (LongInt F : AFields) WriteLongInt(S.get(), F);
  // Loading starts at the current position, so the stream is rewound to the class name. For the
  // vectors and lists the fields are count, capacity, item size and base index: {2, 1, 30, 0} is
  // two items in a capacity of one.
  S->SetPosition(0);
  return S;
}

TEST(LomaClassRecords, KindAndCppTypeOfTheRecords) {
  EXPECT_EQ(TDataVector::StaticClass()->Kind(), vcl::ckStreamable);
  // Compares the type_info objects by value; the language does not promise that two typeid
  // expressions for one type yield the same address.
  EXPECT_EQ(*TDataVector::StaticClass()->CppType(), typeid(TDataVector));
  EXPECT_EQ(TAppVector::StaticClass()->InstanceSize(), sizeof(TAppVector));
  // Of works as a checked downcast: a record of this library comes back unchanged, while the
  // record of another kind of class, or nil, gives nil.
  EXPECT_EQ(TLomaClass::Of(TVeyCollection::StaticClass()), TVeyCollection::StaticClass());
  EXPECT_EQ(TLomaClass::Of(TMemoryStream::StaticClass()), nullptr);
  EXPECT_EQ(TLomaClass::Of(nullptr), nullptr);
}

TEST(LomaClassRecords, AnObjectWithoutARecordOfItsOwnIsNotStored) {
  TForgottenVector V(4);
  // The inherited record answers here, so a stored V would carry the name TDataVector and load as
  // that class, without Extra.
  EXPECT_EQ(V.ClassName(), "TDataVector");
  const char* Text =
      "Class (anonymous namespace)::TForgottenVector has no class record of its own and would be taken for "
      "TDataVector: declare it with the class macros of its kind";
  TMemoryStream S;
  try {
    TLomaObject::StoreStream(&S, &V);
    ADD_FAILURE() << "stored";
  } catch (const ELomaException& E) {
    EXPECT_EQ(E.GetMessage(), Text);
  }
  // The refusal has to come before the class name is written; otherwise the caller's stream would
  // keep a header with no object behind it.
  EXPECT_EQ(S.GetSize(), 0);
  EXPECT_THROW(V.CopyObject(), ELomaException);
  // Inside a collection the item is refused as well (the collection's header is written by then).
  TVeyCollection Items(dmiNoDispItem);
  Items.Add(&V);
  std::unique_ptr<TVeyCollection> Owning(CreateDispCollection());
  Owning->AddVeyCol(&Items);
  TMemoryStream S2;
  EXPECT_THROW(StoreVeyCollection(&S2, Owning.get()), ELomaException);
  // Has to run before Owning is destroyed, since a collection that disposes of its items would
  // call delete on a stack address. The checks above are EXPECT, not ASSERT, so a failed one still
  // reaches this line.
  Owning->Delete();  // V lives on the stack
  // Its own well-declared parent stores as before.
  TDataVector Plain(4);
  // S is still empty after the refusal, so a size above zero can only come from this store.
  TLomaObject::StoreStream(&S, &Plain);
  EXPECT_GT(S.GetSize(), 0);
}

TEST(LomaClassRecords, TheRegistryRefusesNilAndClassesThatCannotLoad) {
  // Taken before both attempts and compared after them, so a refusal that still left an entry
  // behind would show.
  const auto Before = RegisteredLomaClasses().size();
  try {
    RegisterLomaClass(nullptr);
    ADD_FAILURE();
  } catch (const ELomaException& E) {
    EXPECT_EQ(E.GetMessage(), "Cannot register a nil class");
  }
  try {
    RegisterLomaClass(TNoStreamConstructor::StaticClass());
    ADD_FAILURE();
  } catch (const ELomaException& E) {
    EXPECT_EQ(E.GetMessage(), "Class TNoStreamConstructor has no stream constructor and cannot be registered");
  }
  EXPECT_EQ(RegisteredLomaClasses().size(), Before);
  EXPECT_EQ(FindLomaClass("TNoStreamConstructor"), nullptr);
}

TEST(LomaClassRecords, ErrorsNameTheClassBeingMadeInBothConstructionPaths) {
  // LoadStream finds the class by the name in the stream, so the stream cases need the descendants
  // registered first.
  RegisterAppContainers();
  struct TCase {
    std::function<void()> Make;
    // A type_info cannot be copied, but it lives until the program ends, so holding a reference is
    // enough.
    const std::type_info& Error;
    const char* Message;
  } Cases[] = {
      // Public constructors.
      {[] { delete new TAppVector(0); }, typeid(EDataVectorError), "TAppVector: Create - ASizeItem = 0."},
      {[] { std::make_unique<TAppCustomVector>(-1); }, typeid(ECustomDataVectorError),
       "TAppCustomVector: Create - ASizeItem < 0."},
      // Stream constructors, through the registry.
      {[] {
         // The temporary stream lives until the end of the full expression, so it outlasts the
         // load. The delete matters only if no error is raised: the object is then freed and the
         // loop reports the missing error.
         delete TLomaObject::LoadStream(Stored("TAppVector", {-1, 0, 4, 0}).get());
       },
       typeid(EDataVectorError), "TAppVector: SetCount - ACount < 0."},
      {[] {
         delete TLomaObject::LoadStream(Stored("TAppCustomVector", {0, 0, 4, -1}).get());
       },
       typeid(ECustomDataVectorError), "TAppCustomVector: SetBaseIndex - ABaseIndex<0."},
      {[] {
         delete TLomaObject::LoadStream(Stored("TAppCollection", {-1, 0}).get());
       },
       typeid(EVeyCollectionError), "TAppCollection: SetCount - ACount < 0."},
      {[] { delete TLomaObject::LoadStream(Stored("TAppBitArr", {-1}).get()); }, typeid(EBitArrError),
       "TAppBitArr: SetCount - AValue < 0."},
      {[] {
         delete TLomaObject::LoadStream(Stored("TAppXYPtList", {0, 0, 4, 0}).get());
       },
       typeid(EXYPtList), "TAppXYPtList: Load - FSizeItem <> 20."},
      {[] {
         delete TLomaObject::LoadStream(Stored("TAppLongintList", {-1, 0, 4, 0}).get());
       },
       typeid(ELongintList), "TAppLongintList: SetCount - ACount < 0."},
      {[] {
         // Count 2 with capacity 1: the count is acceptable by itself, so the error comes from the
         // capacity check.
         delete TLomaObject::LoadStream(Stored("TAppXYZPtList", {2, 1, 30, 0}).get());
       },
       typeid(EXYZPtList), "TAppXYZPtList: SetCapacity - ACapacity < FCount."},
      {[] {
         delete TLomaObject::LoadStream(Stored("TAppExtendedList", {0, 0, 8, 0}).get());
       },
       typeid(EExtendedList), "TAppExtendedList: Load - FSizeItem <> 10."},
      {[] {
         // The item size is the right one here, leaving the negative count as the only fault in
         // the header.
         delete TLomaObject::LoadStream(Stored("TAppSegmentList", {-1, 0, sizeof(TSegment), 0}).get());
       },
       typeid(ESegmentList), "TAppSegmentList: SetCount - ACount < 0."},
      {[] {
         delete TLomaObject::LoadStream(Stored("TAppRegionNodeList", {0, 0, 4, 0}).get());
       },
       typeid(ERegionNodeList), "TAppRegionNodeList: Load - FSizeItem <> 52."},
      // A stream constructor called directly.
      {[] {
         void* Data = nullptr;
         auto S = Stored("TAppBitArr", {-5});
         ReadString(S.get());  // the constructor reads what follows the class name
         std::make_unique<TAppBitArr>(S.get(), Data);
       },
       typeid(EBitArrError), "TAppBitArr: SetCount - AValue < 0."},
  };
  for (const TCase& C : Cases) {
    try {
      C.Make();
      ADD_FAILURE() << "no error, expected " << C.Message;
    } catch (const vcl::Exception& E) {
      EXPECT_EQ(E.GetMessage(), C.Message);
      // typeid on the caught reference gives the dynamic type, so the class must match exactly; a
      // descendant of the expected error would not pass.
      EXPECT_EQ(typeid(E), C.Error) << C.Message;
    }
  }
}

TEST(LomaClassRecords, NothrowAndPlacementFormsOfNewStayAvailable) {
  std::unique_ptr<TAppVector> V(new (std::nothrow) TAppVector(4));
  ASSERT_NE(V, nullptr);
  EXPECT_EQ(V->GetSizeItem(), 4);
  try {
    // The nothrow form only turns a failed allocation into nil. An error raised by the constructor
    // still reaches the caller, and it must name the class here too.
    delete new (std::nothrow) TAppVector(0);
    ADD_FAILURE();
  } catch (const EDataVectorError& E) {
    EXPECT_EQ(E.GetMessage(), "TAppVector: Create - ASizeItem = 0.");
  }
  alignas(TDataVector) unsigned char Place[sizeof(TDataVector)];
  auto* P = new (Place) TDataVector(8);
  EXPECT_EQ(P->GetSizeItem(), 8);
  // The object sits in a local buffer, so its destructor is called directly; delete would try to
  // free stack memory.
  P->~TDataVector();
}

TEST(LomaClassRecords, ACollectionNamesItselfAfterMakingManyItems) {
  // More objects are made inside the collection's stream constructor than the record of classes
  // being made keeps; the collection asked for its class before any of them.
  RegisterAppContainers();
  TAppCollection Source;
  for (int I = 0; I < 100; ++I) Source.Add(new TAppBitArr);
  TMemoryStream S;
  TLomaObject::StoreStream(&S, &Source);
  // The collection writes its base index last, after its items, as the final four bytes. Spoiling
  // only that field makes the load fail after all 100 items have been made, when the name of the
  // collection is hardest to keep.
  const vcl::Int64 BaseIndexAt = S.GetSize() - 4;
  S.SetPosition(BaseIndexAt);
  WriteLongInt(&S, -1);
  S.SetPosition(0);
  try {
    TLomaObject::LoadStream(&S);
    ADD_FAILURE();
  } catch (const EVeyCollectionError& E) {
    EXPECT_EQ(E.GetMessage(), "TAppCollection: SetBaseIndex - ABaseIndex<0.");
  }
  // The well-formed stream loads as the application's class.
  S.SetPosition(BaseIndexAt);
  // Puts the original value back over the same four bytes, which shows that the -1 alone caused
  // the error above.
  WriteLongInt(&S, 0);
  S.SetPosition(0);
  std::unique_ptr<TLomaObject> Back(TLomaObject::LoadStream(&S));
  EXPECT_EQ(Back->ClassType(), TAppCollection::StaticClass());
  EXPECT_EQ(static_cast<TVeyCollection*>(Back.get())->GetCount(), 100);
}

}  // namespace
