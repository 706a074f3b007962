// Class records: kind and C++ type, classes that forgot their declaration macros, the registry's
// own classes, and who is told of joining and leaving components.
#include <gtest/gtest.h>

#include <memory>

#include "ExpectError.h"
#include "FormFixture.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormFile.h"
#include "platform/rtl/StringList.h"

using namespace vcl;
using namespace fixture;

namespace {

using TNotices = std::vector<std::pair<TComponent*, TOperation>>;

// Forgot VCL_DECLARE_COMPONENT and VCL_IMPLEMENT_COMPONENT: its record is its parent's.
class TForgotten : public TTestWidget {
 public:
  using TTestWidget::TTestWidget;
  // A data member of its own, unlike TSneakyListener below, which adds none and keeps its parent's
  // size.
  int Extra = 0;
};
// An inherited StaticClass does not count as a class's own, and this is already known at compile
// time.
static_assert(!DeclaresOwnClass<TForgotten>);
static_assert(DeclaresOwnClass<TTestWidget>);

// An ordinary component (no Notification of its own) and one that listens.
class TQuiet : public TComponent {
  VCL_DECLARE_COMPONENT()
 public:
  using TComponent::TComponent;
};
VCL_IMPLEMENT_COMPONENT(TQuiet, TComponent)

class TListener : public TComponent {
  VCL_DECLARE_COMPONENT()
 public:
  using TComponent::TComponent;
  // Holds bare addresses in order of arrival. Entries may outlive their components, so tests
  // compare them without following them.
  TNotices Notices;

 protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override {
    TComponent::Notification(AComponent, AOperation);
    Notices.emplace_back(AComponent, AOperation);
  }
};
VCL_IMPLEMENT_COMPONENT(TListener, TComponent)

// A quiet class below a listening one still listens.
class TListenerChild : public TListener {
  VCL_DECLARE_COMPONENT()
 public:
  using TListener::TListener;
};
VCL_IMPLEMENT_COMPONENT(TListenerChild, TListener)

// Forgot its macros, has the size of its parent and overrides Notification: its allocation looks like
// a TQuiet, and only the check after construction finds it out.
class TSneakyListener : public TQuiet {
 public:
  using TQuiet::TQuiet;
  // Static on purpose: an ordinary member could change the object size and break the assertion
  // below, and the allocation would no longer look like a TQuiet.
  static inline int Heard = 0;

 protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override {
    TComponent::Notification(AComponent, AOperation);
    ++Heard;
  }
};
static_assert(sizeof(TSneakyListener) == sizeof(TQuiet));

TEST(ClassRecords, KindTypeAndSizeOfEachRecord) {
  struct TCase {
    TClass Class;
    TClassKind Kind;
    // A reference, because std::type_info cannot be copied.
    const std::type_info& Type;
    std::size_t Size;
  } Cases[] = {
      {TObject::StaticClass(), ckObject, typeid(TObject), sizeof(TObject)},
      {TMemoryStream::StaticClass(), ckObject, typeid(TMemoryStream), sizeof(TMemoryStream)},
      {TPersistent::StaticClass(), ckPersistent, typeid(TPersistent), sizeof(TPersistent)},
      {TStringList::StaticClass(), ckPersistent, typeid(TStringList), sizeof(TStringList)},
      {TComponent::StaticClass(), ckComponent, typeid(TComponent), sizeof(TComponent)},
      {TTestWidget::StaticClass(), ckComponent, typeid(TTestWidget), sizeof(TTestWidget)},
      {TCollectionItem::StaticClass(), ckCollectionItem, typeid(TCollectionItem), sizeof(TCollectionItem)},
      {TTestItem::StaticClass(), ckCollectionItem, typeid(TTestItem), sizeof(TTestItem)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Class->Name());
    EXPECT_EQ(C.Class->Kind(), C.Kind);
    // Asserted rather than expected, since the next line dereferences the pointer.
    ASSERT_NE(C.Class->CppType(), nullptr);
    EXPECT_EQ(*C.Class->CppType(), C.Type);
    EXPECT_EQ(C.Class->InstanceSize(), C.Size);
    // Relies on the order of the kinds: ckObject comes before ckPersistent, while components and
    // collection items come after it and are persistent too. Reordering the enumeration would
    // break this comparison.
    EXPECT_EQ(TPersistentClass::Of(C.Class) != nullptr, C.Kind >= ckPersistent);
    EXPECT_EQ(TComponentClass::Of(C.Class) != nullptr, C.Kind == ckComponent);
  }
  // TComponent declares Notification itself, yet its record says false: the flag stands for an
  // override below it, and a class without one, such as TQuiet, inherits the false.
  EXPECT_FALSE(TComponent::StaticClass()->OwnNotification());
  EXPECT_FALSE(TQuiet::StaticClass()->OwnNotification());
  EXPECT_TRUE(TTestWidget::StaticClass()->OwnNotification());
  EXPECT_TRUE(TListenerChild::StaticClass()->OwnNotification());  // inherited
  // A record made by hand knows no C++ type, and its objects are taken as they come.
  static const TPersistentClass HandMade("THandMade", TPersistent::StaticClass(), nullptr, nullptr);
  EXPECT_EQ(HandMade.CppType(), nullptr);
  EXPECT_EQ(HandMade.Kind(), ckPersistent);
  // The expected text is the readable, qualified name, not the raw typeid name, which is mangled
  // on this platform.
  EXPECT_EQ(CppTypeName(typeid(TStringList)), "vcl::TStringList");
}

TEST(ClassRecords, AComponentWithoutARecordOfItsOwnIsNotWritten) {
  TTestForm Form(nullptr);
  auto* Good = new TTestWidget(&Form);
  Good->SetName("Good");
  auto* Bad = new TForgotten(&Form);
  Bad->SetName("Bad");
  EXPECT_TRUE(Good->HasOwnClassRecord());
  EXPECT_FALSE(Bad->HasOwnClassRecord());
  EXPECT_EQ(Bad->ClassName(), "TTestWidget");  // what it would have been stored as
  TMemoryStream S;
  // The message joins both identities: the C++ type of the object and the name of the record it
  // inherited.
  ExpectError<EWriteError>([&] { WriteComponentText(&S, &Form); },
                           "Class (anonymous namespace)::TForgotten has no class record of its own and would be "
                           "taken for TTestWidget: declare it with the class macros of its kind");
  // Good comes before Bad among the form's components, yet not even its part has reached the
  // stream.
  EXPECT_EQ(S.GetSize(), 0);  // not at all
  // Deleting Bad also takes it out of the form. The same form can then be written, which shows
  // that Bad alone stood in the way.
  delete Bad;
  EXPECT_NE(ComponentToText(&Form).find("object Good: TTestWidget"), AnsiString::npos);
}

TEST(ClassRecords, APlainComponentTreeReadsBack) {
  TComponent Root(nullptr);
  Root.SetName("Root");
  auto* A = new TComponent(&Root);
  A->SetName("A");
  A->SetTag(7);
  (new TComponent(&Root))->SetName("B");
  const AnsiString Text = ComponentToText(&Root);
  // The name belongs to the object line, and Tag appears just for A, where it is 7. B keeps its
  // tag of 0 and gets no property line.
  EXPECT_EQ(Text,
            "object Root: TComponent\n  object A: TComponent\n    Tag = 7\n  end\n"
            "  object B: TComponent\n  end\nend\n");
  std::unique_ptr<TComponent> Back(TextToComponent(Text));
  ASSERT_EQ(Back->ClassType(), TComponent::StaticClass());
  ASSERT_EQ(Back->GetComponentCount(), 2);
  // Looks up a component named A by "a", so this also covers the search without regard to case.
  EXPECT_EQ(Back->FindComponent("a")->GetTag(), 7);
  EXPECT_EQ(Back->GetComponent(1)->GetName(), "B");
  // Writing the copy must give the same text again, which catches whatever reading lost without a
  // check of its own.
  EXPECT_EQ(ComponentToText(Back.get()), Text);
  // The test registers none of these names itself; the base classes have to be in the registry
  // already.
  for (const char* Name :
       {"TPersistent", "TComponent", "TCollection", "TOwnedCollection", "TCollectionItem", "TStrings", "TStringList"})
    EXPECT_NE(GetClass(Name), nullptr) << Name;
  ExpectError<EInvalidOperation>([] { RegisterClass(nullptr); }, "Cannot register a nil class");
  RegisterClasses<TQuiet, TListener>();
  EXPECT_EQ(FindClass("tquiet"), TQuiet::StaticClass());
  // The registry is shared by the whole test program, so the two classes are taken out again
  // before other tests run.
  UnRegisterClass(TQuiet::StaticClass());
  UnRegisterClass(TListener::StaticClass());
  EXPECT_EQ(GetClass("TQuiet"), nullptr);
}

TEST(ClassRecords, NewsReachesTheComponentsThatDeclareNotificationAndTheirOwners) {
  TListener Root(nullptr);
  auto* Quiet = new TQuiet(&Root);
  auto* Listener = new TListener(&Root);
  auto* Child = new TListenerChild(&Root);
  auto* Holder = new TQuiet(&Root);    // quiet itself, but owns a listener
  auto* Deep = new TListener(Holder);  // hears of its owner's siblings through it
  auto* Sneaky = new TSneakyListener(&Root);
  // The counter is static and may hold counts from earlier, so it is cleared once Sneaky exists.
  // Late then brings it to 1 and the removal of Quiet to 2.
  TSneakyListener::Heard = 0;
  auto* Late = new TQuiet(&Root);
  EXPECT_EQ(Root.Notices.back(), std::make_pair(static_cast<TComponent*>(Late), opInsert));
  // Listener hears neither of itself nor of Quiet, which came earlier. Deep is missing from the
  // list because it joined Holder, not Root: news goes to the owner and down through its
  // components, not sideways to the owner's siblings.
  EXPECT_EQ(Listener->Notices, (TNotices{{Child, opInsert}, {Holder, opInsert}, {Sneaky, opInsert}, {Late, opInsert}}));
  EXPECT_EQ(Child->Notices, (TNotices{{Holder, opInsert}, {Sneaky, opInsert}, {Late, opInsert}}));
  EXPECT_EQ(Deep->Notices, (TNotices{{Sneaky, opInsert}, {Late, opInsert}}));
  EXPECT_EQ(TSneakyListener::Heard, 1);  // found out when Late joined, and told of it
  delete Quiet;
  // Deep sits one level below Root, so this notice has to pass through Holder, which does not
  // listen itself.
  EXPECT_EQ(Deep->Notices.back(), std::make_pair(static_cast<TComponent*>(Quiet), opRemove));
  EXPECT_EQ(TSneakyListener::Heard, 2);
}

TEST(ClassRecords, TheNameIndexFollowsRenamesMovesAndDepartures) {
  TComponent Owner(nullptr), Other(nullptr);
  auto* A = new TQuiet(&Owner);
  auto* B = new TQuiet(&Owner);
  A->SetName("Alpha");
  B->SetName("Beta");
  // Renaming must drop the old index entry as well as add the new one, or "alpha" would still find
  // A and B could not take the name below.
  A->SetName("Gamma");
  EXPECT_EQ(Owner.FindComponent("alpha"), nullptr);
  EXPECT_EQ(Owner.FindComponent("GAMMA"), A);
  B->SetName("Alpha");  // free again
  EXPECT_EQ(Owner.FindComponent("Alpha"), B);
  EXPECT_EQ(Owner.FindComponent("Beta"), nullptr);
  // Inserting a component that already has an owner moves it, so its name must leave one index and
  // enter the other.
  Other.InsertComponent(B);
  EXPECT_EQ(Owner.FindComponent("Alpha"), nullptr);
  EXPECT_EQ(Other.FindComponent("alpha"), B);
  // An empty name takes the component out of the index while it stays with its owner.
  B->SetName("");
  EXPECT_EQ(Other.FindComponent("Alpha"), nullptr);
  auto* C = new TQuiet(&Owner);
  // Names clash without regard to case, and the message quotes the spelling that was asked for,
  // not the existing Gamma.
  ExpectError<EComponentError>([&] { C->SetName("gamma"); }, "A component named gamma already exists");
  delete A;
  // The refused name works once A is gone, so a deleted component must not leave its entry behind.
  C->SetName("gamma");
  EXPECT_EQ(Owner.FindComponent("Gamma"), C);
}

// An owner that lets its components share names.
class TLaxOwner : public TComponent {
  VCL_DECLARE_COMPONENT()
 public:
  using TComponent::TComponent;

 protected:
  // The inherited check is what refuses duplicate names; leaving the body empty lets them through.
  void ValidateRename(TComponent*, const AnsiString&, const AnsiString&) override {}
};
VCL_IMPLEMENT_COMPONENT(TLaxOwner, TComponent)

TEST(ClassRecords, SharedNamesFindTheFirstInComponentOrder) {
  TLaxOwner Owner(nullptr);
  auto* A = new TQuiet(&Owner);
  auto* B = new TQuiet(&Owner);
  auto* C = new TQuiet(&Owner);
  // Named in the order C, A, B but created as A, B, C, so an index that simply returned the first
  // or last one named would give C or B instead of A.
  C->SetName("x");
  A->SetName("X");
  B->SetName("X");
  EXPECT_EQ(Owner.FindComponent("x"), A);  // A comes before C
  delete A;
  // With A gone, B is next in component order, although C had the name earlier.
  EXPECT_EQ(Owner.FindComponent("X"), B);
  B->SetName("Y");
  EXPECT_EQ(Owner.FindComponent("X"), C);
  EXPECT_EQ(Owner.FindComponent("y"), B);
  C->SetName("");
  EXPECT_EQ(Owner.FindComponent("X"), nullptr);
}

}  // namespace
