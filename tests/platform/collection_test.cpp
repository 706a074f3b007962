/*
 * Tests collections through the fixture's widget and its items: numbering, moving, change reports,
 * copying, and the way items leave. TTestItems logs calls to Update and Notify, so the tests
 * compare whole sequences rather than counts. Later tests use an item that records its place while
 * it is destroyed and a collection whose handlers raise, which pin down when an item is detached
 * and what happens to errors on the way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DestructorErrors.h"
#include "ExpectError.h"
#include "FormFixture.h"

using namespace vcl;
using namespace fixture;

namespace {

using TNotices = std::vector<std::pair<TCollectionItem*, TCollectionNotification>>;

// Lists the IDs in index order. An ID stays with its item while the index changes, so the result
// shows how items were moved.
std::vector<Integer> IDs(const TCollection& ACollection) {
  std::vector<Integer> Result;
  for (Integer I = 0; I < ACollection.GetCount(); ++I) Result.push_back(ACollection.GetItem(I)->GetID());
  return Result;
}

TEST(Collections, AddInsertDeleteWithRunningIDs) {
  TTestWidget Owner(nullptr);
  TTestItems& Items = *Owner.FItems;
  EXPECT_EQ(Items.GetItemClass(), TTestItem::StaticClass());
  TCollectionItem* A = Items.Add();
  TCollectionItem* B = Items.Add();
  TCollectionItem* C = Items.Insert(1);
  EXPECT_EQ(A->ClassType(), TTestItem::StaticClass());
  // The third item gets ID 2 but sits at index 1, where it was inserted.
  EXPECT_EQ(IDs(Items), (std::vector<Integer>{0, 2, 1}));
  EXPECT_EQ(C->GetIndex(), 1);
  EXPECT_EQ(C->GetCollection(), &Items);
  Items.Delete(1);
  Items.Add();  // IDs are never reused
  // Index 1 held ID 2. The next item gets 3, not the freed 2.
  EXPECT_EQ(IDs(Items), (std::vector<Integer>{0, 1, 3}));
  EXPECT_EQ(Items.FindItemID(1), B);
  EXPECT_EQ(Items.FindItemID(2), nullptr);

  ExpectError<EListError>([&] { Items.GetItem(3); }, "List index out of bounds (3)");
  ExpectError<EListError>([&] { Items.Delete(-1); }, "List index out of bounds (-1)");
  ExpectError<EListError>([&] { Items.Insert(4); }, "List index out of bounds (4)");
  // The refused Insert must not leave a half-added item behind.
  EXPECT_EQ(Items.GetCount(), 3);
}

TEST(Collections, MovesItemsBySetIndex) {
  TTestWidget Owner(nullptr);
  TTestItems& Items = *Owner.FItems;
  for (int I = 0; I < 4; ++I) Items.Add();
  Items.GetItem(0)->SetIndex(3);
  // Item 0 is taken out and put back at index 3, so the others move up by one. The next move takes
  // it from index 3 to 1 and pushes 2 and 3 down.
  EXPECT_EQ(IDs(Items), (std::vector<Integer>{1, 2, 3, 0}));
  Items.GetItem(3)->SetIndex(1);
  EXPECT_EQ(IDs(Items), (std::vector<Integer>{1, 0, 2, 3}));
  ExpectError<EListError>([&] { Items.GetItem(0)->SetIndex(4); }, "List index out of bounds (4)");
  EXPECT_EQ(IDs(Items), (std::vector<Integer>{1, 0, 2, 3}));
}

TEST(Collections, ReportsChangesThroughUpdateAndNotify) {
  TTestWidget Owner(nullptr);
  TTestItems& Items = *Owner.FItems;
  TCollectionItem* A = Items.Add();
  EXPECT_EQ(Items.Notices, (TNotices{{A, cnAdded}}));
  // One null entry, not an empty list: null stands for a change of the whole collection.
  EXPECT_EQ(Items.Updates, std::vector<TCollectionItem*>{nullptr});

  // Suspended updates end in one Update(nil), also when nested.
  Items.Updates.clear();
  Items.BeginUpdate();
  Items.BeginUpdate();
  Items.Add();
  Items.Add();
  // The inner call lowers the nesting from 2 to 1, so nothing is reported yet.
  Items.EndUpdate();
  EXPECT_TRUE(Items.Updates.empty());
  Items.EndUpdate();
  EXPECT_EQ(Items.Updates, std::vector<TCollectionItem*>{nullptr});

  // A change of one item, and a move (all items).
  Items.Updates.clear();
  A->SetDisplayName("x");
  A->SetIndex(2);
  EXPECT_EQ(Items.Updates, (std::vector<TCollectionItem*>{A, nullptr}));

  Items.Notices.clear();
  Items.Delete(2);
  // Delete announces the removal first and the extraction second. Freeing an item directly, as
  // below, reports the extraction alone.
  EXPECT_EQ(Items.Notices, (TNotices{{A, cnDeleting}, {A, cnExtracting}}));
  TCollectionItem* Last = Items.GetItem(1);
  Items.Notices.clear();
  delete Last;  // an item freed directly leaves its collection
  EXPECT_EQ(Items.Notices, (TNotices{{Last, cnExtracting}}));
  EXPECT_EQ(Items.GetCount(), 1);
}

TEST(Collections, OwnersDisplayNamesAndItemClasses) {
  TTestWidget Owner(nullptr);
  TTestItems& Items = *Owner.FItems;
  auto* Item = static_cast<TTestItem*>(Items.Add());
  EXPECT_EQ(Items.GetOwner(), &Owner);
  EXPECT_EQ(Item->GetOwner(), &Items);
  EXPECT_EQ(Item->GetDisplayName(), "TTestItem");
  Item->FCaption = "Shown";
  EXPECT_EQ(Item->GetDisplayName(), "Shown");
  TCollection Plain(TCollectionItem::StaticClass());
  EXPECT_EQ(Plain.GetOwner(), nullptr);
  EXPECT_EQ(Plain.GetNamePath(), "TCollection");

  // Moving an item to another collection of a fitting item class, and refusing one that does not fit.
  TTestWidget Other(nullptr);
  // The item now belongs to the other collection, which also frees it.
  Item->SetCollection(Other.FItems.get());
  EXPECT_EQ(Items.GetCount(), 0);
  EXPECT_EQ(Other.FItems->GetCount(), 1);
  EXPECT_EQ(Item->GetID(), 0);
  TCollectionItem* Base = Plain.Add();
  ExpectError<EListError>([&] { Base->SetCollection(&Items); },
                          "An item of class TCollectionItem cannot join a collection of TTestItem");
  // The class is checked before the item leaves its old collection, so a refused move changes
  // nothing.
  EXPECT_EQ(Base->GetCollection(), &Plain);
}

TEST(Collections, AssignCopiesItemsAndFreeingFreesThem) {
  const int Before = TTestItem::Alive;
  {
    TTestWidget A(nullptr), B(nullptr);
    for (const char* Caption : {"one", "two"}) static_cast<TTestItem*>(A.FItems->Add())->FCaption = Caption;
    B.FItems->Add();
    // The item B already had is replaced, not added to, so B ends with 2 items and not 3.
    B.FItems->Assign(A.FItems.get());
    ASSERT_EQ(B.FItems->GetCount(), 2);
    EXPECT_EQ(B.FItems->Items(1)->FCaption, "two");
    EXPECT_NE(B.FItems->Items(1), A.FItems->Items(1));
    // Copies the contents onto the item already at index 0. No item is created, so the count stays
    // at 2 + 2 = 4.
    B.FItems->SetItem(0, A.FItems->Items(1));
    EXPECT_EQ(B.FItems->Items(0)->FCaption, "two");
    EXPECT_EQ(TTestItem::Alive, Before + 4);

    // Items without a copy operation end in the assignment error.
    TCollection Plain(TCollectionItem::StaticClass()), Copy(TCollectionItem::StaticClass());
    Plain.Add();
    ExpectError<EConvertError>([&] { Copy.Assign(&Plain); }, "Cannot assign a TCollectionItem to a TCollectionItem");
    ExpectError<EConvertError>([&] { A.FItems->Assign(&A); }, "Cannot assign a TTestWidget to a TTestItems");

    // A copy that fails part-way still reports the change it made.
    A.FItems->Updates.clear();
    ExpectError<EConvertError>([&] { A.FItems->Assign(&Plain); }, "Cannot assign a TCollectionItem to a TTestItem");
    // The two old items were already gone and one new item had been added when copying into it
    // raised, so one is left.
    EXPECT_EQ(A.FItems->GetCount(), 1);
    // The update count must return to 0 even on failure, or later changes would go unreported.
    EXPECT_EQ(A.FItems->GetUpdateCount(), 0);
    EXPECT_EQ(A.FItems->Updates, std::vector<TCollectionItem*>{nullptr});
  }
  EXPECT_EQ(TTestItem::Alive, Before);
}

// Records where it stands while it is freed, as a column that tells its grid about its own index.
class TWatchedItem : public TCollectionItem {
  VCL_DECLARE_COLLECTION_ITEM()

 public:
  explicit TWatchedItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
  // This runs before the base class destructor, so the item must not be detached until its own
  // destructor body is done; otherwise it would see no collection.
  ~TWatchedItem() override { Seen.emplace_back(GetCollection(), GetIndex()); }
  static inline std::vector<std::pair<TCollection*, Integer>> Seen;
};
VCL_IMPLEMENT_COLLECTION_ITEM(TWatchedItem, TCollectionItem)

TEST(Collections, ItemsBeingFreedStillKnowTheirCollectionAndIndex) {
  using TSeen = std::vector<std::pair<TCollection*, Integer>>;
  auto Items = std::make_unique<TCollection>(TWatchedItem::StaticClass());
  TCollection* Raw = Items.get();
  for (int I = 0; I < 6; ++I) Items->Add();
  TWatchedItem::Seen.clear();
  Items->Delete(1);
  delete Items->GetItem(3);
  // Deleting index 1 of six leaves five, and the item then freed directly stands at index 3 of
  // those.
  EXPECT_EQ(TWatchedItem::Seen, (TSeen{{Raw, 1}, {Raw, 3}}));
  TWatchedItem::Seen.clear();
  Items->Delete(0);
  Items->Clear();  // last first
  // Four items are left. Deleting the first records 0, and clearing the other three from the end
  // records 2, 1, 0.
  EXPECT_EQ(TWatchedItem::Seen, (TSeen{{Raw, 0}, {Raw, 2}, {Raw, 1}, {Raw, 0}}));
  Items->Add();
  Items->Add();
  TWatchedItem::Seen.clear();
  Items.reset();
  // Destroying the collection frees its items from the end as well, and they still see it. Raw is
  // used only as an address here.
  EXPECT_EQ(TWatchedItem::Seen, (TSeen{{Raw, 1}, {Raw, 0}}));
}

// Raises when told that an item leaves, and on every change of the whole collection.
class TRaisingCollection : public TCollection {
 public:
  using TCollection::TCollection;
  // Stays false while the collection is filled, since adding items also calls Update, which would
  // raise.
  bool Armed = false;

 protected:
  void Notify(TCollectionItem*, TCollectionNotification AAction) override {
    if (Armed && AAction == cnExtracting) throw EListError("notify failed");
  }
  void Update(TCollectionItem*) override {
    if (Armed) throw EListError("update failed");
  }
};

TEST(Collections, AnItemLeavesItsCollectionWhenAHandlerRaisesAndTheFailureIsReported) {
  // An exception cannot leave the item's destructor, so failures are reported aside, and this log
  // collects them for the check below.
  loma::test::TDestructorErrorLog Log;
  TRaisingCollection Items(TWatchedItem::StaticClass());
  Items.Add();
  Items.Add();
  Items.Armed = true;
  delete Items.GetItem(0);  // Notify and Update raise: reported, the item goes all the same
  EXPECT_EQ(Items.GetCount(), 1);
  // Two entries in this order: a failure in Notify must not keep Update from being called.
  EXPECT_EQ(Log.Entries(),
            (std::vector<std::string>{"TCollectionItem: notify failed", "TCollectionItem: update failed"}));
  Items.Armed = false;
}

}  // namespace
