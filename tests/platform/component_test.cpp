#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "DestructorErrors.h"
#include "ExpectError.h"
#include "FormFixture.h"
#include "platform/rtl/FileStream.h"

using namespace vcl;
using namespace fixture;

namespace {

using TNotices = std::vector<std::pair<TComponent*, TOperation>>;

TEST(Components, OwnersFreeWhatTheyOwn) {
  const int Before = TTestWidget::Alive;
  auto* Form = new TTestForm(nullptr);
  auto* Outer = new TTestWidget(Form);
  auto* Inner = new TTestWidget(Outer);  // owned by a component owned by the form
  new TTestWidget(Form);
  EXPECT_EQ(Form->GetComponentCount(), 2);
  EXPECT_EQ(Form->GetComponent(0), Outer);
  EXPECT_EQ(Inner->GetOwner(), Outer);
  EXPECT_EQ(Outer->GetComponentIndex(), 0);
  EXPECT_EQ(TTestWidget::Alive, Before + 3);
  ExpectError<EListError>([&] { Form->GetComponent(2); }, "List index out of bounds (2)");

  // Freeing one component takes it out of its owner.
  delete Inner;
  EXPECT_EQ(Outer->GetComponentCount(), 0);
  delete Form;
  EXPECT_EQ(TTestWidget::Alive, Before);
  EXPECT_TRUE(TTestWidget::LastDestroyingSeen);  // owned components know they go with their owner
}

// A component that logs its freeing; subclasses fail in their destructor or in a notification.
class TLogged : public TComponent {
 public:
  TLogged(TComponent* AOwner, int AId, std::vector<int>& AFreed) : TComponent(AOwner), FId(AId), FFreed(AFreed) {}
  ~TLogged() override { FFreed.push_back(FId); }

 private:
  int FId;
  std::vector<int>& FFreed;
};

// Owns a file stream whose last bytes cannot be written: its destructor meets a failure.
class TFailingChild : public TLogged {
 public:
  using TLogged::TLogged;
  std::unique_ptr<TFileStream> FStream = std::make_unique<TFileStream>("/dev/full", fmOpenWrite);
};

// Raises when told that a component goes.
class TRaisingListener : public TLogged {
 public:
  using TLogged::TLogged;

 protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override {
    TLogged::Notification(AComponent, AOperation);
    if (AOperation == opRemove && AComponent != this) throw EComponentError("listener failed");
  }
};

TEST(Components, ATreeWithFailingChildrenIsFreedWholeLastFirst) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  loma::test::TDestructorErrorLog Log;
  std::vector<int> Freed;
  {
    auto Owner = std::make_unique<TLogged>(nullptr, 0, Freed);
    auto* Listener = new TRaisingListener(Owner.get(), 1, Freed);
    auto* Failing = new TFailingChild(Owner.get(), 2, Freed);
    new TLogged(Owner.get(), 3, Freed);
    new TLogged(Failing, 4, Freed);
    Failing->FStream->WriteBuffer("abc", 3);
    Failing->FreeNotification(Listener);
  }
  // Each destructor logs on entry, before its owned components go: the owner, then its components
  // last first; nothing is left out after the failures.
  EXPECT_EQ(Freed, (std::vector<int>{0, 3, 2, 4, 1}));
  EXPECT_EQ(Log.Entries(),
            (std::vector<std::string>{"TFileStream: Stream write error", "TComponent: listener failed"}));
}

TEST(Components, DestroyComponentsFreesAllBeforeRaisingANotificationFailure) {
  std::vector<int> Freed;
  TLogged Owner(nullptr, 0, Freed);
  auto* Listener = new TRaisingListener(&Owner, 1, Freed);
  auto* Watched = new TLogged(&Owner, 2, Freed);
  new TLogged(&Owner, 3, Freed);
  Watched->FreeNotification(Listener);
  ExpectError<EComponentError>([&] { Owner.DestroyComponents(); }, "listener failed");
  EXPECT_EQ(Freed, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Owner.GetComponentCount(), 0);
}

// While its owner destroys its components, each one looks up names in the owner from its destructor;
// the first that goes also names a new component of the owner, and tries a name still in use.
class TLookingBack : public TComponent {
 public:
  TLookingBack(TComponent* AOwner, const char* AName, std::vector<std::string>& ASeen)
      : TComponent(AOwner), FRoot(AOwner), FSeen(ASeen) {
    SetName(AName);
  }
  ~TLookingBack() override {
    if (GetName() == "C") {
      (new TComponent(FRoot))->SetName("D");
      auto* Clash = new TComponent(FRoot);
      try {
        Clash->SetName("A");
      } catch (const EComponentError& E) {
        FSeen.push_back(E.GetMessage());
      }
    }
    std::string Found;
    for (const char* N : {"a", "B", "c", "d"}) Found += FRoot->FindComponent(N) ? N : "-";
    FSeen.push_back(GetName() + ":" + Found);
  }

 private:
  TComponent* FRoot;
  std::vector<std::string>& FSeen;
};

TEST(Components, LookupsByNameWhileTheOwnedComponentsAreDestroyed) {
  std::vector<std::string> Seen;
  TComponent Owner(nullptr);
  new TLookingBack(&Owner, "A", Seen);
  new TLookingBack(&Owner, "b", Seen);
  new TLookingBack(&Owner, "C", Seen);
  Owner.DestroyComponents();
  // Last first: C (which added D and an unnamed one), then the unnamed one and D, b, A.
  EXPECT_EQ(Seen, (std::vector<std::string>{"A component named A already exists", "C:aB-d", "b:a---", "A:----"}));
  EXPECT_EQ(Owner.GetComponentCount(), 0);
  EXPECT_EQ(Owner.FindComponent("D"), nullptr);
  // Afterwards the owner's names are indexed again.
  auto* A = new TComponent(&Owner);
  A->SetName("A");
  auto* B = new TComponent(&Owner);
  ExpectError<EComponentError>([&] { B->SetName("a"); }, "A component named a already exists");
  EXPECT_EQ(Owner.FindComponent("a"), A);
  delete A;
  EXPECT_EQ(Owner.FindComponent("a"), nullptr);
  B->SetName("a");
  EXPECT_EQ(Owner.FindComponent("A"), B);
}

TEST(Components, NamesAreIdentifiersUniqueInTheirOwner) {
  TTestForm Form(nullptr);
  auto* A = new TTestWidget(&Form);
  auto* B = new TTestWidget(&Form);
  A->SetName("Alpha");
  ExpectError<EComponentError>([&] { B->SetName("ALPHA"); }, "A component named ALPHA already exists");
  ExpectError<EComponentError>([&] { B->SetName("2nd"); }, "'2nd' is not a valid component name");
  ExpectError<EComponentError>([&] { B->SetName("a b"); }, "'a b' is not a valid component name");
  EXPECT_EQ(B->GetName(), "");
  A->SetName("alpha");  // the same name in other letters
  EXPECT_EQ(Form.FindComponent("ALPHA"), A);
  EXPECT_EQ(Form.FindComponent(""), nullptr);  // unnamed components are never found
  EXPECT_EQ(Form.FindComponent("Beta"), nullptr);
  TTestForm Other(nullptr);
  TTestWidget* C = new TTestWidget(&Other);
  C->SetName("Alpha");  // unique per owner only
  ExpectError<EComponentError>([&] { Form.InsertComponent(C); }, "A component named Alpha already exists");
  EXPECT_EQ(C->GetOwner(), &Other);
}

TEST(Components, OwnersAndSiblingsHearOfComponentsJoiningAndLeaving) {
  TTestWidget Owner(nullptr);
  auto* A = new TTestWidget(&Owner);
  auto* B = new TTestWidget(&Owner);
  EXPECT_EQ(Owner.Notices, (TNotices{{A, opInsert}, {B, opInsert}}));
  EXPECT_EQ(A->Notices, (TNotices{{B, opInsert}}));  // passed on to the owned components
  delete B;
  EXPECT_EQ(Owner.Notices.back(), std::make_pair(static_cast<TComponent*>(B), opRemove));
  EXPECT_EQ(A->Notices.back(), std::make_pair(static_cast<TComponent*>(B), opRemove));

  // Moving a component: the old owner hears opRemove, the new one opInsert; nothing is freed.
  TTestWidget NewOwner(nullptr);
  NewOwner.InsertComponent(A);
  EXPECT_EQ(Owner.Notices.back(), std::make_pair(static_cast<TComponent*>(A), opRemove));
  EXPECT_EQ(NewOwner.Notices.back(), std::make_pair(static_cast<TComponent*>(A), opInsert));
  EXPECT_EQ(A->GetOwner(), &NewOwner);
  NewOwner.RemoveComponent(A);
  EXPECT_EQ(A->GetOwner(), nullptr);
  EXPECT_EQ(NewOwner.GetComponentCount(), 0);
  delete A;
  ExpectError<EComponentError>([&] { NewOwner.InsertComponent(&NewOwner); },
                               "A component cannot own itself or its owner");
}

TEST(Components, ReferencesAreClearedWhenTheReferencedComponentGoes) {
  // Across owners through FreeNotification, whichever goes first.
  auto FormA = std::make_unique<TTestForm>(nullptr);
  auto FormB = std::make_unique<TTestForm>(nullptr);
  auto* A = new TTestWidget(FormA.get());
  auto* B = new TTestWidget(FormB.get());
  B->SetName("B");
  A->SetBuddy(B);
  EXPECT_TRUE(B->GetComponentState().Contains(csFreeNotification));
  delete B;
  EXPECT_EQ(A->FBuddy, nullptr);
  EXPECT_EQ(A->Notices.back(), std::make_pair(static_cast<TComponent*>(B), opRemove));
  B = new TTestWidget(FormB.get());
  A->SetBuddy(B);
  delete A;
  FormB.reset();  // B no longer knows A: nothing is told to a freed component

  // Between siblings through the owner, also when the owner frees them all: the later sibling goes
  // first, and the earlier one must not see it afterwards.
  auto* First = new TTestWidget(FormA.get());
  auto* Second = new TTestWidget(FormA.get());
  Second->SetName("Second");
  First->SetBuddy(Second);
  FormA.reset();
  EXPECT_EQ(TTestWidget::LastBuddySeen, "");
}

TEST(Components, PublishedFieldsFollowTheComponentsOfTheirName) {
  TTestForm Form(nullptr);
  auto* W = new TTestWidget(&Form);
  W->SetName("Widget1");
  EXPECT_EQ(Form.Widget1, W);
  W->SetName("Widget2");
  EXPECT_EQ(Form.Widget1, nullptr);
  EXPECT_EQ(Form.Widget2, W);
  auto* Plain = new TComponent(&Form);
  ExpectError<EComponentError>([&] { Plain->SetName("Widget1"); },
                               "Field Widget1 of TTestForm cannot hold a TComponent");
  EXPECT_EQ(Plain->GetName(), "");
  Form.RemoveComponent(W);
  EXPECT_EQ(Form.Widget2, nullptr);
  Form.InsertComponent(W);
  EXPECT_EQ(Form.Widget2, W);
  delete W;
  EXPECT_EQ(Form.Widget2, nullptr);
}

TEST(Components, DesigningStateAndComponentOrder) {
  TTestForm Form(nullptr);
  auto* A = new TTestWidget(&Form);
  Form.SetDesigning(true);
  EXPECT_TRUE(A->GetComponentState().Contains(csDesigning));
  auto* B = new TTestWidget(&Form);  // joins a designing owner
  EXPECT_TRUE(B->GetComponentState().Contains(csDesigning));
  Form.SetDesigning(false, false);
  EXPECT_FALSE(Form.GetComponentState().Contains(csDesigning));
  EXPECT_TRUE(A->GetComponentState().Contains(csDesigning));

  auto* C = new TTestWidget(&Form);
  C->SetComponentIndex(0);
  EXPECT_EQ(Form.GetComponent(0), C);
  C->SetComponentIndex(99);  // clamped to the end
  EXPECT_EQ(Form.GetComponent(2), C);
  EXPECT_EQ(C->GetComponentIndex(), 2);
  Form.DestroyComponents();
  EXPECT_EQ(Form.GetComponentCount(), 0);
}

TEST(Components, NamePaths) {
  TTestWidget W(nullptr);
  W.SetName("W");
  EXPECT_EQ(W.GetNamePath(), "W");
  W.FItems->Add();
  W.FItems->Add();
  EXPECT_EQ(W.FItems->GetNamePath(), "W.Items");
  EXPECT_EQ(W.FItems->GetItem(1)->GetNamePath(), "W.Items[1]");
  EXPECT_EQ(W.FRange->GetNamePath(), "TTestRange");  // a sub-object without owner
}

}  // namespace
