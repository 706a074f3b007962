/*
 * These tests check who owns the items of a TVeyCollection and what each operation does to them,
 * along with its order, its errors and its stored form. A tracked object records each time it is
 * freed in a shared map, which the tests clear before they count; a second collection holds plain
 * records and shows how a descendant brings its own item operations and error class. Both helper
 * classes register themselves before main, because loading finds a class by its stored name.
 * Streams are written, altered or cut short to show which errors come up and that items already
 * read are disposed of.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "TempDir.h"
#include "lomaunit/containers/VeySystem.h"
#include "platform/rtl/Stream.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::Hex;
using vcl::LongInt;
using vcl::TMemoryStream;

namespace {

// A stored object that counts how often each one is freed.
class TTracked : public TLomaObject {
  LOMA_DECLARE_CLASS()
 public:
  // Maps an id to the number of times an object with that id was freed. It is shared by all tests
  // in the file, and looking up an unknown id adds an entry with 0.
  static inline std::map<int, int> Freed;
  int Id;
  explicit TTracked(int AId = 0) : Id(AId) {}
  // Reads in the order in which Store writes: the base part, a version word, then the id. A change
  // to one needs the same change to the other.
  TTracked(TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {
    ReadVersion(AStream);
    Id = ReadLongInt(AStream);
  }
  ~TTracked() override { ++Freed[Id]; }
  void Store(TStream* AStream) const override {
    TLomaObject::Store(AStream);
    WriteVersion(AStream, 0);
    WriteLongInt(AStream, Id);
  }
};
LOMA_IMPLEMENT_CLASS(TTracked, TLomaObject)

struct TRegisterTracked {
  // Runs during static initialization, so the class can be found by name as soon as the first test
  // loads a stream.
  TRegisterTracked() { RegisterLomaClass(TTracked::StaticClass()); }
} GRegisterTracked;

// The collection keeps untyped pointers that were made from a TObject pointer. They have to be
// cast back to that type first and only then to the real class. The item must not be nil.
int IdOf(const void* AItem) {
  return static_cast<const TTracked*>(static_cast<const vcl::TObject*>(AItem))->Id;
}
// The counterpart of IdOf: converts to TObject before the type is lost, so both sides agree on the
// address.
void* Item(TTracked* AObj) {
  return static_cast<vcl::TObject*>(AObj);
}

// Returns exactly -1, 0 or 1, because Add refuses any other result, as a later test shows.
LongInt CompareId(const void* A, const void* B) {
  const int X = IdOf(A), Y = IdOf(B);
  return X < Y ? -1 : X > Y ? 1 : 0;
}

// Walks from the first to the last index, so it works with any base index. A nil slot appears as
// -1.
std::vector<int> Ids(const TVeyCollection& C) {
  std::vector<int> Out;
  for (LongInt I = C.GetFirstIndex(); I <= C.GetLastIndex(); ++I) Out.push_back(C.GetItem(I) ? IdOf(C.GetItem(I)) : -1);
  return Out;
}

// The ids come out in ascending order, each as often as it was freed, so a double free appears as
// a repeated number.
std::vector<int> FreedIds() {
  std::vector<int> Out;
  for (auto [Id, Times] : TTracked::Freed)
    for (int T = 0; T < Times; ++T) Out.push_back(Id);
  return Out;
}

// What each removing operation disposes in owning mode (a non-owning collection disposes nothing);
// afterwards every object is freed exactly once, by the collection or by the test.
TEST(VeyCollection, OwningCollectionsFreeEachItemOnceAndOthersNever) {
  // Each operation runs on five items with the ids 0 to 4. The expected lists show the rule: the
  // Clear family, a smaller count and a replacing PutItem dispose of items, while the Delete
  // family only drops the references. Putting the same item back must not free it.
  struct TCase {
    const char* Name;
    std::function<void(TVeyCollection&)> Run;
    std::vector<int> FreedWhenOwning;
  } Cases[] = {
      {"destroy", [](TVeyCollection&) {}, {}},
      {"PutItem", [](TVeyCollection& C) { C.PutItem(1, Item(new TTracked(9))); }, {1}},
      {"PutItem of the same item", [](TVeyCollection& C) { C.PutItem(1, C.GetItem(1)); }, {}},
      {"SetCount smaller", [](TVeyCollection& C) { C.SetCount(2); }, {2, 3, 4}},
      {"AtClear", [](TVeyCollection& C) { C.AtClear(3); }, {3}},
      {"ClearFromIndex", [](TVeyCollection& C) { EXPECT_EQ(C.ClearFromIndex(3), 3); }, {3, 4}},
      {"Clear", [](TVeyCollection& C) { C.Clear(); }, {0, 1, 2, 3, 4}},
      {"AtDelete", [](TVeyCollection& C) { C.AtDelete(0); }, {}},
      {"DeleteItem", [](TVeyCollection& C) { C.DeleteItem(C.GetItem(2)); }, {}},
      {"DeleteFromIndex", [](TVeyCollection& C) { EXPECT_EQ(C.DeleteFromIndex(1), 1); }, {}},
      {"Delete", [](TVeyCollection& C) { C.Delete(); }, {}},
      {"Pack",
       [](TVeyCollection& C) {
         // It is PutItem that frees item 0 here; Pack then removes the empty slot and has nothing
         // to dispose of.
         C.PutItem(0, nullptr);
         C.Pack();
       },
       {0}},
  };
  for (TDispModeItem Mode : {dmiDispItem, dmiNoDispItem}) {
    for (const auto& C : Cases) {
      TTracked::Freed.clear();
      // The id is kept beside the pointer because an object that may have been freed can no longer
      // be asked for it.
      std::vector<std::pair<TTracked*, int>> Objects;
      auto Coll = std::make_unique<TVeyCollection>(Mode);
      for (int Id = 0; Id < 5; ++Id) {
        Objects.emplace_back(new TTracked(Id), Id);
        Coll->Add(Item(Objects.back().first));
      }
      C.Run(*Coll);
      const std::string What = std::string(C.Name) + (Mode == dmiDispItem ? " owning" : " non-owning");
      EXPECT_EQ(FreedIds(), Mode == dmiDispItem ? C.FreedWhenOwning : std::vector<int>{}) << What;
      // What the collection still holds goes with it in owning mode.
      std::vector<std::pair<void*, int>> Held;
      // Noted before the collection goes, since in owning mode these objects cannot be read
      // afterwards.
      for (LongInt I = 0; I < Coll->GetCount(); ++I)
        if (void* H = Coll->GetItem(I)) Held.emplace_back(H, IdOf(H));
      Coll.reset();
      for (auto [H, Id] : Held) {
        if (Mode == dmiDispItem) {
          // Exactly one free for each item still held: an operation that had freed it already
          // would make this 2.
          EXPECT_EQ(TTracked::Freed[Id], 1) << What;
        } else if (Id == 9) {
          // Object 9 was created inside the PutItem case and is not among the test's own objects,
          // so without an owning collection it must be deleted here.
          delete static_cast<TTracked*>(static_cast<vcl::TObject*>(H));
        }
      }
      // The test frees the rest; ASan reports any double free.
      for (auto [O, Id] : Objects)
        if (TTracked::Freed[Id] == 0) delete O;
      // Every id must end at one: more is a double free. In the non-owning runs this also shows
      // that the collection left the objects to the test.
      for (auto [Id, Times] : TTracked::Freed) EXPECT_EQ(Times, 1) << What << " id " << Id;
    }
  }
}

TEST(VeyCollection, SetCountOnSortedOwningCollectionLeavesSortedMode) {
  TTracked::Freed.clear();
  std::unique_ptr<TVeyCollection> C(CreateDispCollection());
  // Added out of order, so that the two survivors show that the sort came before the cut: the ids
  // 0 and 1 stay, and 2, 3 and 4 are freed.
  for (int Id : {4, 2, 0, 3, 1}) C->Add(Item(new TTracked(Id)));
  C->SetCompare(CompareId);
  C->SetSorted(true);
  C->SetCount(2);
  EXPECT_EQ(Ids(*C), (std::vector<int>{0, 1}));
  EXPECT_EQ(FreedIds(), (std::vector<int>{2, 3, 4}));
  // Shrinking turns sorted mode off, so the nil slots that growing adds next never have to be
  // compared.
  EXPECT_FALSE(C->GetSorted());
  C->SetCount(4);  // growing adds nil slots
  EXPECT_EQ(Ids(*C), (std::vector<int>{0, 1, -1, -1}));
}

TEST(VeyCollection, LookupsIterationAndNilSlots) {
  // The objects live on the stack, so the collection must not own them.
  TTracked A(1), B(2), D(3);
  std::unique_ptr<TVeyCollection> C(CreateNoDispCollection());
  C->SetBaseIndex(1);
  // With base index 1 the slots are 1: first object, 2: nil, 3: second, 4: third, 5: nil.
  for (void* P : {Item(&A), static_cast<void*>(nullptr), Item(&B), Item(&D), static_cast<void*>(nullptr)}) C->Add(P);
  // Searching for nil finds nothing, although two slots hold it.
  EXPECT_EQ(C->IndexOf(nullptr), -1);
  EXPECT_EQ(C->IndexOf(Item(&B)), 3);
  EXPECT_EQ(C->IndexItem(3), Item(&B));
  // IndexItem answers an index outside the range with nil where GetItem would raise, down to the
  // smallest LongInt.
  EXPECT_EQ(C->IndexItem(0), nullptr);
  EXPECT_EQ(C->IndexItem(INT_MIN), nullptr);
  // The function receives the address of the slot and not the item, and must test for nil before
  // it reads an id.
  auto Odd = [](LongInt, void* const* ASlot) { return *ASlot && IdOf(*ASlot) % 2 == 1; };
  EXPECT_EQ(C->FirstThat(Odd), Item(&A));
  EXPECT_EQ(C->LastThat(Odd), Item(&D));
  EXPECT_EQ(C->FirstThat([](LongInt, void* const*) { return false; }), nullptr);
  EXPECT_EQ(C->LastThat([](LongInt, void* const*) { return false; }), nullptr);
  // Being static, the vector can be used in the function below without a capture. It would keep
  // its contents if the test ran again, hence the clear.
  static std::vector<LongInt> Visited;
  Visited.clear();
  C->ForEach([](LongInt I, void** ASlot) {
    Visited.push_back(I);
    if (!*ASlot) *ASlot = nullptr;
  });
  EXPECT_EQ(Visited, (std::vector<LongInt>{1, 2, 3, 4, 5}));
  C->Pack();
  EXPECT_EQ(Ids(*C), (std::vector<int>{1, 2, 3}));
  // Move takes the item out and puts it in at the new index, so those in between step back by one:
  // 1, 2, 3 becomes 2, 3, 1.
  C->Move(1, 3);
  EXPECT_EQ(Ids(*C), (std::vector<int>{2, 3, 1}));
  // This undoes the move, so the exchange starts from 1, 2, 3 and changes only the two ends.
  C->Move(3, 1);
  C->Exchange(1, 3);
  EXPECT_EQ(Ids(*C), (std::vector<int>{3, 2, 1}));
  // Sorting an empty collection needs no compare function.
  std::unique_ptr<TVeyCollection> E(CreateNoDispCollection());
  E->Sort(nullptr);
  C->Sort(CompareId);
  EXPECT_EQ(Ids(*C), (std::vector<int>{1, 2, 3}));
}

TEST(VeyCollection, SortedAddAndInsertingCollections) {
  // Owns the objects for the whole test. The vector may move its pointers as it grows, but the
  // objects keep their addresses, so the references in the collections stay valid.
  std::vector<std::unique_ptr<TTracked>> Own;
  auto Make = [&](int Id) { return Item(Own.emplace_back(std::make_unique<TTracked>(Id)).get()); };
  std::unique_ptr<TVeyCollection> C(CreateNoDispCollection());
  C->SetCompare(CompareId);
  C->SetSorted(true);
  for (int Id : {10, 20, 20, 30}) C->Add(Make(Id));
  void* New20 = Make(20);
  // An item equal to others is placed before them: the new 20 goes to index 1, ahead of the two
  // already there.
  EXPECT_EQ(C->Add(New20), 1);
  EXPECT_EQ(C->GetItem(1), New20);
  EXPECT_EQ(Ids(*C), (std::vector<int>{10, 20, 20, 20, 30}));

  // With base index 2 and three items, the two added references come last.
  std::unique_ptr<TVeyCollection> D(CreateNoDispCollection()), E(CreateNoDispCollection());
  D->SetBaseIndex(2);
  for (int Id : {1, 2, 3}) D->Add(Make(Id));
  for (int Id : {4, 5}) E->Add(Make(Id));
  D->AddVeyCol(E.get());
  EXPECT_EQ(Ids(*D), (std::vector<int>{1, 2, 3, 4, 5}));
  // The last index is the base index plus the count less one: 2 + 5 - 1 = 6.
  EXPECT_EQ(D->GetLastIndex(), 6);
  // Index 3 is the second place when counting starts at 2, so the items go in after the first.
  D->AtInsertVeyCol(3, E.get());
  EXPECT_EQ(Ids(*D), (std::vector<int>{1, 4, 5, 2, 3, 4, 5}));
  // Adding no collection is allowed and changes nothing.
  D->AddVeyCol(nullptr);
  EXPECT_EQ(D->GetCount(), 7);

  // A collection into itself, at every place: the references inserted are those from before.
  const struct {
    LongInt Index;
    std::vector<int> Ids;
  } SelfCases[] = {
      {2, {1, 2, 3, 1, 2, 3}},
      {3, {1, 1, 2, 3, 2, 3}},
      {4, {1, 2, 1, 2, 3, 3}},
      {5, {1, 2, 3, 1, 2, 3}},
  };
  // Index 2 is before the first item and 5 after the last. At 4 the items 1, 2 stay in front, the
  // full set 1, 2, 3 goes in, and the old 3 follows.
  for (const auto& Case : SelfCases) {
    SCOPED_TRACE(Case.Index);
    std::unique_ptr<TVeyCollection> Self(CreateNoDispCollection());
    Self->SetBaseIndex(2);
    for (int Id : {1, 2, 3}) Self->Add(Make(Id));
    Self->AtInsertVeyCol(Case.Index, Self.get());
    EXPECT_EQ(Ids(*Self), Case.Ids);
  }
}

TEST(VeyCollection, RefusalsNameTheClassAndChangeNothing) {
  // Static, so that the functions in the table can use them without a capture.
  static TTracked A(1), B(2), D(3);
  struct TCase {
    const char* Text;
    std::function<void(TVeyCollection&)> Run;
  } Cases[] = {
      {"SetCapacity - ACapacity < FCount", [](TVeyCollection& C) { C.SetCapacity(2); }},
      {"SetCapacity - ACapacity overflow", [](TVeyCollection& C) { C.SetCapacity(0x8000000); }},
      {"SetCount - ACount < 0", [](TVeyCollection& C) { C.SetCount(-1); }},
      {"SetSorted - FCompare = NIL", [](TVeyCollection& C) { C.SetSorted(true); }},
      {"SetBaseIndex - ABaseIndex<0", [](TVeyCollection& C) { C.SetBaseIndex(-1); }},
      {"GetItem - AIndex out of range", [](TVeyCollection& C) { C.GetItem(3); }},
      {"PutItem - AIndex out of range", [](TVeyCollection& C) { C.PutItem(-1, nullptr); }},
      {"PutItem - FSorted = TRUE",
       [](TVeyCollection& C) {
         // The three items are already in ascending order, so sorting does not change what is
         // compared at the end.
         C.SetCompare(CompareId);
         C.SetSorted(true);
         C.PutItem(0, nullptr);
       }},
      {"ClearFromIndex - AIndex out of range", [](TVeyCollection& C) { C.ClearFromIndex(3); }},
      {"DeleteFromIndex - AIndex out of range", [](TVeyCollection& C) { C.DeleteFromIndex(-1); }},
      {"Add - FCompare = NIL",
       [](TVeyCollection& C) {
         // The steps lead round the check in SetSorted, which refuses a missing compare function
         // for the three items. With one item left it lets the mode through, and the second Add is
         // the first step to need a comparison.
         C.SetSorted(false);
         C.SetCapacity(4);
         C.SetCompare(nullptr);
         C.Delete();
         C.Add(Item(&A));
         C.SetSorted(true);
         C.Add(Item(&B));
       }},
      {"Add - FCompare result undeclared",
       [](TVeyCollection& C) {
         // The result 2 is outside -1, 0 and 1. The collection is cut down to one item first, so
         // that the comparison happens in Add and not while sorting.
         C.SetCompare([](const void*, const void*) -> LongInt { return 2; });
         C.SetSorted(false);
         C.Delete();
         C.Add(Item(&A));
         C.SetSorted(true);
         C.Add(Item(&B));
       }},
      {"AtClear - AIndex out of range", [](TVeyCollection& C) { C.AtClear(3); }},
      {"AtDelete - AIndex out of range", [](TVeyCollection& C) { C.AtDelete(3); }},
      {"AtInsert - AIndex out of range", [](TVeyCollection& C) { C.AtInsert(4, nullptr); }},
      {"AtInsert - FSorted = TRUE",
       [](TVeyCollection& C) {
         C.SetCompare(CompareId);
         C.SetSorted(true);
         C.AtInsert(0, nullptr);
       }},
      {"Exchange - AIndex1 out of range", [](TVeyCollection& C) { C.Exchange(3, 0); }},
      {"Exchange - AIndex2 out of range", [](TVeyCollection& C) { C.Exchange(0, 3); }},
      {"Move - ACurIndex out of range", [](TVeyCollection& C) { C.Move(3, 0); }},
      {"Move - ANewIndex out of range", [](TVeyCollection& C) { C.Move(0, 3); }},
      {"Sort - Compare = NIL", [](TVeyCollection& C) { C.Sort(nullptr); }},
      {"AtInsertVeyCol - FSorted = TRUE",
       [](TVeyCollection& C) {
         C.SetCompare(CompareId);
         C.SetSorted(true);
         // AddVeyCol does its work through the insertion, so the refusal carries the name
         // AtInsertVeyCol.
         C.AddVeyCol(&C);
       }},
      {"AtInsertVeyCol - AIndex out of range", [](TVeyCollection& C) { C.AtInsertVeyCol(4, &C); }},
      {"CopyDispCollection", [](TVeyCollection& C) { delete C.CopyDispCollection(); }},
  };
  for (const auto& C : Cases) {
    std::unique_ptr<TVeyCollection> Coll(CreateNoDispCollection());
    for (TTracked* P : {&A, &B, &D}) Coll->Add(Item(P));
    // Taken before the operation, to show that a refused call leaves the items as they were.
    const std::vector<int> Before = Ids(*Coll);
    try {
      C.Run(*Coll);
      // This records the failure and goes on, so the remaining rows still run.
      ADD_FAILURE() << C.Text;
    } catch (const EVeyCollectionError& E) {
      EXPECT_EQ(E.GetMessage(), std::string("TVeyCollection: ") + C.Text + ".");
    }
    // Add refuses after its fixture's own changes; everything else leaves the items alone.
    if (std::string(C.Text).rfind("Add - ", 0) != 0) {
      EXPECT_EQ(Ids(*Coll), Before) << C.Text;
    }
  }
}

// A collection of records (not objects) with its own item operations and error class, in the way of
// a data file's block table.
VCL_DECLARE_EXCEPTION(, ERecordsError, vcl::Exception, "")

struct TRecord {
  // Two 32-bit fields without padding, so a record is written and read as one block of 8 bytes.
  int32_t A, B;
};
int GRecordsFreed = 0;

const TCollectionItemOps RecordOps{
    [](TStream* AStream, void*&) -> void* {
      // Until release the pointer owns the record, so a read that runs out of bytes frees it. The
      // dispose operation below does not run for such a record and does not count it.
      auto R = std::make_unique<TRecord>();
      AStream->ReadBuffer(R.get(), sizeof(TRecord));
      return R.release();
    },
    [](const TVeyCollection&, TStream* AStream, const void* AItem) { AStream->WriteBuffer(AItem, sizeof(TRecord)); },
    [](void* AItem) {
      // Counts calls and not records: a nil item is counted too, and deleting nil does nothing.
      ++GRecordsFreed;
      delete static_cast<TRecord*>(AItem);
    },
    sizeof(TRecord)};

class TRecords : public TVeyCollection {
  LOMA_DECLARE_CLASS()
 public:
  // The mode, the item operations and the error class are passed down, because the base
  // constructor cannot reach the overrides of this class.
  TRecords() : TVeyCollection(dmiDispItem, RecordOps, TClassError::Of<ERecordsError>(StaticClass())) {}
  TRecords(TStream* AStream, void*& AData)
      : TVeyCollection(AStream, AData, dmiDispItem, RecordOps, TClassError::Of<ERecordsError>(StaticClass())) {
    // The base constructor has read the whole collection by now, and only the version word of this
    // class is left. If this read fails, the finished base part is destroyed and disposes of the
    // records.
    ReadVersion(AStream);
  }
  void Store(TStream* AStream) const override {
    TVeyCollection::Store(AStream);
    WriteVersion(AStream, 0);
  }
  // Covers errors raised once the object is complete; those during construction use the class
  // passed to the constructor.
  [[noreturn]] void Error(const AnsiString& AMsg) const override { RaiseClassError<ERecordsError>(ClassType(), AMsg); }
};
LOMA_IMPLEMENT_CLASS(TRecords, TVeyCollection)

struct TRegisterRecords {
  TRegisterRecords() { RegisterLomaClass(TRecords::StaticClass()); }
} GRegisterRecords;

TEST(VeyCollection, DescendantsUseTheirOwnItemsAndErrors) {
  GRecordsFreed = 0;
  auto R = std::make_unique<TRecords>();
  R->Add(new TRecord{1, 2});
  R->Add(new TRecord{3, 4});
  TMemoryStream S;
  TLomaObject::StoreStream(&S, R.get());
  // The image has 52 bytes: 12 for the name with its length, 8 for the versions, 8 for count and
  // capacity, 16 for the records and 8 for the last two words. The stored capacity is 4 although
  // only two records were added.
  EXPECT_EQ(Hex(Bytes(S)),
            "08 00 00 00 54 52 65 63 6F 72 64 73 00 00 00 00 00 00 00 00 "  // "TRecords", versions
            "02 00 00 00 04 00 00 00 "                                      // count, capacity
            "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 "              // the records
            "00 00 00 00 00 00 00 00");                                     // base index, own version
  S.SetPosition(0);
  std::unique_ptr<TLomaObject> Back(TLomaObject::LoadStream(&S));
  auto* Loaded = dynamic_cast<TRecords*>(Back.get());
  ASSERT_NE(Loaded, nullptr);
  EXPECT_EQ(static_cast<TRecord*>(Loaded->GetItem(1))->A, 3);
  try {
    Loaded->GetItem(5);
    FAIL();
  } catch (const ERecordsError& E) {
    EXPECT_EQ(E.GetMessage(), "TRecords: GetItem - AIndex out of range.");
  }
  // Two loaded records and the two originals are disposed of, which makes four.
  Back.reset();
  R.reset();
  EXPECT_EQ(GRecordsFreed, 4);  // both collections disposed their records with their own operation
  // Every disposal in owning mode reaches the item operation, nil slots included.
  GRecordsFreed = 0;
  R = std::make_unique<TRecords>();
  for (void* P : {static_cast<void*>(nullptr), static_cast<void*>(new TRecord{5, 6}), static_cast<void*>(nullptr)})
    R->Add(P);
  // Putting nil over nil still disposes of the old slot. AtClear then removes the first nil, and
  // Clear takes the record and the last nil: 1 + 1 + 2 = 4.
  R->PutItem(2, nullptr);
  R->AtClear(0);
  R->Clear();
  EXPECT_EQ(GRecordsFreed, 4);  // nil, nil, the record, nil

  // A load that fails part-way disposes the records read so far; errors name the descendant.
  const std::string Good = Bytes(S);
  GRecordsFreed = 0;
  // Tries every length from 0 to 51. The first record is complete from 36 bytes on and the second
  // from 44, so shorter cuts add nothing to the count.
  for (std::size_t Cut = 0; Cut < Good.size(); ++Cut) {
    TMemoryStream Short;
    Short.WriteBuffer(Good.data(), static_cast<LongInt>(Cut));
    Short.SetPosition(0);
    EXPECT_THROW(TLomaObject::LoadStream(&Short), vcl::EReadError) << Cut;
  }
  // Cuts inside record 2 free record 1; cuts inside the base index or the own version free both.
  EXPECT_EQ(GRecordsFreed, 8 * 1 + 4 * 2 + 4 * 2);
  std::string BadCapacity = Good;
  // Capacity starts at byte 24: 4 + 8 for the name, 8 for the versions and 4 for the count.
  // Changing its low byte turns 4 into 1.
  BadCapacity[24] = 1;  // capacity 1 below count 2
  TMemoryStream B;
  B.WriteBuffer(BadCapacity.data(), static_cast<LongInt>(BadCapacity.size()));
  B.SetPosition(0);
  try {
    TLomaObject::LoadStream(&B);
    FAIL();
  } catch (const ERecordsError& E) {
    EXPECT_EQ(E.GetMessage(), "TRecords: SetCapacity - ACapacity < FCount.");
  }
}

TEST(VeyCollection, StoredFormAndCopies) {
  TTracked::Freed.clear();
  std::unique_ptr<TVeyCollection> C(CreateDispCollection());
  auto* V = CreateDataVector(4);
  const int32_t Seven = 7;
  V->Add(&Seven);
  // The cast to TObject comes before the pointer loses its type, as in Item, because the
  // collection casts it back the same way.
  C->Add(static_cast<vcl::TObject*>(V));
  C->Add(nullptr);
  C->Add(Item(new TTracked(5)));
  C->SetBaseIndex(3);
  TMemoryStream S;
  StoreVeyCollection(&S, C.get());
  const std::string Stored = Bytes(S);
  // 4 + 14 bytes of name, 8 of versions and 8 of count and capacity make 34.
  EXPECT_EQ(Hex(Stored.substr(0, 34)),
            "0E 00 00 00 54 56 65 79 43 6F 6C 6C 65 63 74 69 6F 6E "  // "TVeyCollection"
            "00 00 00 00 00 00 00 00 03 00 00 00 04 00 00 00");       // versions, count, capacity
  // The vector's image takes 47 bytes, so the nil item follows at 81. It is stored as the string
  // "NIL" where an object would have its class name.
  EXPECT_EQ(Hex(Stored.substr(34 + 47, 7)), "03 00 00 00 4E 49 4C");  // after the vector: "NIL"
  EXPECT_EQ(Hex(Stored.substr(Stored.size() - 4)), "03 00 00 00");    // base index
  S.SetPosition(0);
  void* Data = nullptr;
  std::unique_ptr<TLomaObject> Back(LoadVeyCollection(&S, Data));
  auto* L = dynamic_cast<TVeyCollection*>(Back.get());
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(S.GetPosition(), S.GetSize());
  ASSERT_EQ(L->GetCount(), 3);
  EXPECT_EQ(L->GetBaseIndex(), 3);
  // A loaded collection owns its items, since nothing else holds the objects the load created.
  EXPECT_EQ(L->GetDispMode(), dmiDispItem);
  EXPECT_NE(dynamic_cast<TDataVector*>(static_cast<vcl::TObject*>(L->GetItem(3))), nullptr);
  EXPECT_EQ(L->GetItem(4), nullptr);
  EXPECT_EQ(IdOf(L->GetItem(5)), 5);

  // Deep copy: new objects, the sorted mode and compare function carried over.
  C->SetCompare([](const void*, const void*) -> LongInt { return 0; });
  std::unique_ptr<TVeyCollection> Deep(C->CopyDispCollection());
  EXPECT_EQ(Deep->GetCompare(), C->GetCompare());
  // A different object with the same id: the item was duplicated and not just referenced.
  EXPECT_NE(Deep->GetItem(5), C->GetItem(5));
  EXPECT_EQ(IdOf(Deep->GetItem(5)), 5);

  // Shallow copy: destroying it frees nothing; destroying the source then frees the items.
  TTracked::Freed.clear();
  std::unique_ptr<TVeyCollection> Shallow(C->CopyNoDispCollection());
  EXPECT_EQ(Shallow->GetDispMode(), dmiNoDispItem);
  EXPECT_EQ(Shallow->GetItem(5), C->GetItem(5));
  EXPECT_EQ(Shallow->GetBaseIndex(), 3);
  EXPECT_EQ(Shallow->GetCapacity(), C->GetCapacity());
  Shallow.reset();
  EXPECT_TRUE(TTracked::Freed.empty());
  // Only one 5 is counted: the deep copy is still alive and holds its own object, and the data
  // vector is not tracked.
  C.reset();
  EXPECT_EQ(FreedIds(), (std::vector<int>{5}));

  // A non-owning collection cannot be stored: the name and two version words are written first.
  std::unique_ptr<TVeyCollection> N(CreateNoDispCollection());
  TMemoryStream NS;
  try {
    N->Store(&NS);
    FAIL();
  } catch (const EVeyCollectionError& E) {
    EXPECT_EQ(E.GetMessage(), "TVeyCollection: Store - DispMode = dmiNoDispItem.");
  }
  // The 26 bytes are the name with its length and the two versions. They stay in the stream, so a
  // refused Store does not leave it untouched.
  EXPECT_EQ(NS.GetSize(), 4 + 14 + 8);
  // An item that is no stored object cannot be stored either.
  std::unique_ptr<TVeyCollection> Plain(CreateDispCollection());
  // A plain TObject can be held and disposed of, but it has no stored form.
  Plain->Add(new vcl::TObject);
  TMemoryStream PS;
  EXPECT_THROW(Plain->Store(&PS), EVeyCollectionError);

  TLomaObject* Obj = new TTracked(8);
  // Frees the object and also sets the caller's pointer to nil, so calling it twice does no harm.
  FreeObject(Obj);
  EXPECT_EQ(Obj, nullptr);
  FreeObject(Obj);  // nil: nothing
}

// A stored collection with its header fields replaced.
std::string StoredWith(LongInt ACount, LongInt ACapacity, const std::string& AItems, LongInt ABaseIndex) {
  TMemoryStream S;
  WriteString(&S, "TVeyCollection");
  // The two zeros are the version words. The base index comes after the items, so a wrong one is
  // noticed only when the items have been read.
  for (LongInt X : {0, 0, ACount, ACapacity}) WriteLongInt(&S, X);
  S.WriteBuffer(AItems.data(), static_cast<LongInt>(AItems.size()));
  WriteLongInt(&S, ABaseIndex);
  return Bytes(S);
}

TEST(VeyCollection, LoadingRefusesBadInputAndDisposesWhatItRead) {
  // Loaded copies carry the same ids as these two. The originals live until the test ends, so they
  // do not disturb the counts.
  TTracked T1(1), T2(2);
  TMemoryStream ItemStream;
  TLomaObject::StoreStream(&ItemStream, &T1);
  TLomaObject::StoreStream(&ItemStream, &T2);
  const std::string Items = Bytes(ItemStream);
  // Count and capacity are checked before any item is read, so nothing is freed in the first three
  // rows. In the last one both items exist already and must be disposed of.
  struct TCase {
    LongInt Count, Capacity, BaseIndex;
    const char* Message;
  } Cases[] = {
      {2, 1, 0, "TVeyCollection: SetCapacity - ACapacity < FCount."},
      {-1, 4, 0, "TVeyCollection: SetCount - ACount < 0."},
      {2, 0x8000000, 0, "TVeyCollection: SetCapacity - ACapacity overflow."},
      {2, 4, -1, "TVeyCollection: SetBaseIndex - ABaseIndex<0."},
  };
  for (const auto& C : Cases) {
    TTracked::Freed.clear();
    const std::string Stored = StoredWith(C.Count, C.Capacity, Items, C.BaseIndex);
    TMemoryStream S;
    S.WriteBuffer(Stored.data(), static_cast<LongInt>(Stored.size()));
    S.SetPosition(0);
    try {
      TLomaObject::LoadStream(&S);
      ADD_FAILURE() << C.Message;
    } catch (const EVeyCollectionError& E) {
      EXPECT_EQ(E.GetMessage(), C.Message);
    }
    // Items already read when the base index is refused are disposed.
    EXPECT_EQ(FreedIds(), (C.BaseIndex < 0 ? std::vector<int>{1, 2} : std::vector<int>{})) << C.Message;
  }
  // A count the stream cannot hold fails when its items run out, and disposes the items it read.
  TTracked::Freed.clear();
  TMemoryStream Huge;
  // The capacity 100000000 is below the refused 0x8000000, which is 134217728, so the header
  // passes and loading starts on the items.
  const std::string HugeStored = StoredWith(100000000, 100000000, Items, 0);
  // Without its last 4 bytes the stream ends exactly after the second item, so reading the third
  // fails at once.
  Huge.WriteBuffer(HugeStored.data(), static_cast<LongInt>(HugeStored.size() - 4));  // no base index
  Huge.SetPosition(0);
  EXPECT_THROW(TLomaObject::LoadStream(&Huge), vcl::EReadError);
  EXPECT_EQ(FreedIds(), (std::vector<int>{1, 2}));
}

TEST(VeyCollection, ErrorsOfADescendantNameIt) {
  // Here the object is complete, so the message comes about through the overridden Error and not
  // through the class given to the constructor.
  std::unique_ptr<TRecords> R(new TRecords);
  try {
    R->SetCount(-1);
    FAIL();
  } catch (const ERecordsError& E) {
    EXPECT_EQ(E.GetMessage(), "TRecords: SetCount - ACount < 0.");
  }
}

}  // namespace
