#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "TempDir.h"
#include "lomaunit/containers/VeySystem.h"
#include "platform/rtl/Stream.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::Hex;
using loma::test::Stored;
using vcl::LongInt;
using vcl::TMemoryStream;

namespace {

LongInt CompareInt(const void* A, const void* B) {
  int32_t X, Y;
  std::memcpy(&X, A, 4);
  std::memcpy(&Y, B, 4);
  return X < Y ? -1 : X > Y ? 1 : 0;
}

std::vector<int32_t> Ints(const TCustomDataVector& V) {
  std::vector<int32_t> Out;
  for (LongInt I = V.GetFirstIndex(); I <= V.GetLastIndex(); ++I) {
    int32_t X;
    V.RetItem(I, &X);
    Out.push_back(X);
  }
  return Out;
}

std::unique_ptr<TDataVector> IntVector(std::initializer_list<int32_t> AValues) {
  auto V = std::make_unique<TDataVector>(4);
  for (int32_t X : AValues) V->Add(&X);
  return V;
}

TEST(DataVector, CapacityGrowsInStepsAndNewItemsAreZero) {
  TDataVector V(4);
  std::vector<LongInt> Capacities;
  for (int32_t I = 1; I <= 64; ++I) {
    V.Add(&I);
    if (Capacities.empty() || Capacities.back() != V.GetCapacity()) Capacities.push_back(V.GetCapacity());
  }
  EXPECT_EQ(Capacities, (std::vector<LongInt>{4, 8, 16, 32, 48, 64}));
  // Far into the block's reserve the steps stay those of GetDelta, and the slots past the count are
  // zero however the capacity grew.
  for (int32_t I = 65; I <= 5000; ++I) {
    V.Add(&I);
    if (Capacities.back() != V.GetCapacity()) Capacities.push_back(V.GetCapacity());
  }
  for (std::size_t K = 1; K < Capacities.size(); ++K)
    ASSERT_EQ(Capacities[K], Capacities[K - 1] + GetDelta(Capacities[K - 1])) << K;
  EXPECT_EQ(V.GetCapacity(), 5008);
  TDataVector Tail(4);
  for (int32_t I = 1; I <= 600; ++I) {
    Tail.Add(&I);
    const auto* Raw = static_cast<const int32_t*>(Tail.GetFItems());
    for (LongInt K = Tail.GetCount(); K < Tail.GetCapacity(); ++K) ASSERT_EQ(Raw[K], 0) << I << " " << K;
  }

  TDataVector W(4);
  W.SetCount(5);
  EXPECT_EQ(Ints(W), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  for (int32_t I = 0; I < 5; ++I) {
    const int32_t X = I + 1;
    W.PutItem(I, &X);
  }
  W.SetCount(2);
  const char* Raw = static_cast<const char*>(W.GetFItems());
  EXPECT_EQ(Hex(std::string(Raw + 8, 12)), "00 00 00 00 00 00 00 00 00 00 00 00");
  W.SetCount(5);
  EXPECT_EQ(Ints(W), (std::vector<int32_t>{1, 2, 0, 0, 0}));
  // An explicit capacity is exact, and shrinking keeps the items.
  W.SetCapacity(100);
  EXPECT_EQ(W.GetCapacity(), 100);
  W.SetCapacity(5);
  EXPECT_EQ(Ints(W), (std::vector<int32_t>{1, 2, 0, 0, 0}));
  W.SetCount(0);
  W.SetCapacity(0);
  EXPECT_EQ(W.GetFItems(), nullptr);
}

TEST(DataVector, BasedIndexes) {
  auto V = IntVector({});
  V->SetBaseIndex(1);
  EXPECT_EQ(V->GetFirstIndex(), 1);
  EXPECT_EQ(V->GetLastIndex(), 0);
  const int32_t A = 7, B = 8, Missing = 9;
  EXPECT_EQ(V->Add(&A), 1);
  EXPECT_EQ(V->Add(&B), 2);
  EXPECT_EQ(V->IndexOf(&B), 2);
  EXPECT_EQ(V->IndexOf(&Missing), -1);
  EXPECT_FALSE(V->IsIndex(0));
  EXPECT_TRUE(V->IsIndex(2));
  EXPECT_FALSE(V->IsIndex(INT_MIN));
  try {
    V->GetItem(0);
    FAIL();
  } catch (const EDataVectorError& E) {
    EXPECT_EQ(E.GetMessage(), "TDataVector: GetItem - AIndex out of range.");
  }
  // Subtracting the base overflows: the platform's overflow error.
  EXPECT_THROW(V->GetItem(INT_MIN), vcl::EIntOverflow);
  V->AtInsert(3, &A);  // one past the last item appends
  EXPECT_EQ(Ints(*V), (std::vector<int32_t>{7, 8, 7}));
  V->AtInsert(1, &B);
  EXPECT_EQ(Ints(*V), (std::vector<int32_t>{8, 7, 8, 7}));
}

// Every refusal: its text, the class of the error, and a vector left exactly as it was.
TEST(DataVector, RefusalsNameTheClassAndChangeNothing) {
  struct TCase {
    const char* Text;
    std::function<void(TDataVector&)> Run;
  } Cases[] = {
      {"SetCapacity - ACapacity < FCount", [](TDataVector& V) { V.SetCapacity(2); }},
      {"SetCapacity - ACapacity overflow", [](TDataVector& V) { V.SetCapacity(kMaxDataVectorBlock / 4 + 1); }},
      {"SetCount - ACount < 0", [](TDataVector& V) { V.SetCount(-1); }},
      {"SetSorted - FCompare = NIL", [](TDataVector& V) { V.SetSorted(true); }},
      {"SetBaseIndex - ABaseIndex<0", [](TDataVector& V) { V.SetBaseIndex(-1); }},
      {"GetItem - AIndex out of range", [](TDataVector& V) { V.GetItem(3); }},
      {"GetItem - AIndex out of range",
       [](TDataVector& V) {
         int32_t X;
         V.RetItem(-1, &X);
       }},
      {"PutItem - AIndex out of range", [](TDataVector& V) { V.PutItem(3, nullptr); }},
      {"PutItem - AIndex out of range", [](TDataVector& V) { V.SetItem(-1, nullptr); }},
      {"PutItem - FSorted = TRUE",
       [](TDataVector& V) {
         V.SetCompare(CompareInt);
         V.SetSorted(true);
         V.PutItem(0, nullptr);
       }},
      {"PutItem - FSorted = TRUE",
       [](TDataVector& V) {
         V.SetCompare(CompareInt);
         V.SetSorted(true);
         V.SetItem(0, nullptr);
       }},
      {"AtInsert - AIndex out of range", [](TDataVector& V) { V.AtInsert(4, nullptr); }},
      {"AtInsert - AIndex out of range", [](TDataVector& V) { V.AtInsert(-1, nullptr); }},
      {"AtInsert - FSorted = TRUE",
       [](TDataVector& V) {
         V.SetCompare(CompareInt);
         V.SetSorted(true);
         V.AtInsert(0, nullptr);
       }},
      {"AtClear - AIndex out of range", [](TDataVector& V) { V.AtClear(3); }},
      {"Exchange - AIndex1 out of range", [](TDataVector& V) { V.Exchange(3, 9); }},
      {"Exchange - AIndex2 out of range", [](TDataVector& V) { V.Exchange(0, 3); }},
      {"Move - ACurIndex out of range", [](TDataVector& V) { V.Move(-1, 9); }},
      {"Move - ANewIndex out of range", [](TDataVector& V) { V.Move(0, 3); }},
      {"AddDataVector - SizeItem not identical",
       [](TDataVector& V) {
         TDataVector W(8);
         V.AddDataVector(&W);
       }},
      {"Sort - Compare = NIL", [](TDataVector& V) { V.Sort(nullptr); }},
  };
  for (const auto& C : Cases) {
    auto V = IntVector({1, 2, 3});
    const std::string Before = Stored(*V);
    try {
      C.Run(*V);
      ADD_FAILURE() << C.Text;
    } catch (const EDataVectorError& E) {
      EXPECT_EQ(E.GetMessage(), std::string("TDataVector: ") + C.Text + ".");
    }
    EXPECT_EQ(Stored(*V), Before) << C.Text;
  }
  // A product that does not fit 32 bits is the platform's overflow error.
  auto V = IntVector({1});
  EXPECT_THROW(V->SetCapacity(INT_MAX / 2), vcl::EIntOverflow);
  EXPECT_EQ(V->GetCapacity(), 4);
}

TEST(DataVector, ConstructionErrorsNameTheClassBeingMade) {
  struct TCase {
    std::function<void()> Make;
    const char* Message;
  } Cases[] = {
      {[] { TDataVector V(0); }, "TDataVector: Create - ASizeItem = 0."},
      {[] { TDataVector V(-4); }, "TDataVector: Create - ASizeItem < 0."},
      {[] { std::unique_ptr<TDataVector> V(CreateDataVector(0)); }, "TDataVector: Create - ASizeItem = 0."},
      {[] { TCustomDataVector V(0); }, "TCustomDataVector: Create - ASizeItem = 0."},
  };
  for (const auto& C : Cases) {
    try {
      C.Make();
      ADD_FAILURE() << C.Message;
    } catch (const vcl::Exception& E) {
      EXPECT_EQ(E.GetMessage(), C.Message);
    }
  }
  EXPECT_THROW(TDataVector(0), EDataVectorError);
  EXPECT_THROW(TCustomDataVector(0), ECustomDataVectorError);
  TCustomDataVector Custom(4);
  EXPECT_THROW(Custom.GetItem(0), ECustomDataVectorError);
}

struct TKeyed {
  int32_t Key;
  int32_t Tag;
};

LongInt CompareKey(const void* A, const void* B) {
  TKeyed X, Y;
  std::memcpy(&X, A, sizeof X);
  std::memcpy(&Y, B, sizeof Y);
  return X.Key < Y.Key ? -1 : X.Key > Y.Key ? 1 : 0;
}

LongInt CompareKeyDifference(const void* A, const void* B) {
  TKeyed X, Y;
  std::memcpy(&X, A, sizeof X);
  std::memcpy(&Y, B, sizeof Y);
  return X.Key - Y.Key;
}

// The place of a sorted Add by a plain reading of the rule: probe the middle, then scan one by one.
LongInt ReferencePlace(const std::vector<TKeyed>& AItems, const TKeyed& AItem, TVectorCompare ACompare) {
  const auto N = static_cast<LongInt>(AItems.size());
  if (N == 0) return 0;
  const LongInt M = (N - 1) / 2;
  const LongInt C = ACompare(&AItems[M], &AItem);
  LongInt P = M;
  if (C == -1) {
    while (P < N && ACompare(&AItems[P], &AItem) < 0) ++P;
    return P;
  }
  if (C == 0 || C == 1) {
    while (P >= 0 && ACompare(&AItems[P], &AItem) >= 0) --P;
    return P + 1;
  }
  return M;
}

std::vector<TKeyed> Keyed(const TCustomDataVector& V) {
  std::vector<TKeyed> Out(static_cast<std::size_t>(V.GetCount()));
  if (!Out.empty()) std::memcpy(Out.data(), V.GetFItems(), Out.size() * sizeof(TKeyed));
  return Out;
}

bool SameItems(const std::vector<TKeyed>& A, const std::vector<TKeyed>& B) {
  return A.size() == B.size() && std::memcmp(A.data(), B.data(), A.size() * sizeof(TKeyed)) == 0;
}

TEST(DataVector, SortedAddPlacesNewItemsBeforeEqualOnes) {
  TDataVector V(8);
  V.SetCompare(CompareKey);
  for (TKeyed K : {TKeyed{10, 0}, TKeyed{20, 1}, TKeyed{20, 2}, TKeyed{30, 3}}) V.Add(&K);
  V.SetSorted(true);  // the quicksort is not stable: the two old 20s may change places
  std::vector<TKeyed> Want = Keyed(V);
  const TKeyed New{20, 9};
  EXPECT_EQ(V.Add(&New), 1);
  Want.emplace(Want.begin() + 1, New);
  EXPECT_TRUE(SameItems(Keyed(V), Want));

  // One item and no compare function: sorted mode is allowed, the next Add refuses after growing.
  TDataVector W(4);
  const int32_t One = 1;
  W.Add(&One);
  W.SetCapacity(1);
  W.SetSorted(true);
  try {
    W.Add(&One);
    FAIL();
  } catch (const EDataVectorError& E) {
    EXPECT_EQ(E.GetMessage(), "TDataVector: Add - FCompare = NIL.");
  }
  EXPECT_EQ(W.GetCount(), 1);
  EXPECT_EQ(W.GetCapacity(), 5);
}

// Sorted Add against the plain rule, for vectors kept in order, vectors whose order the caller broke
// (Exchange, Move, a larger count, writable item pointers) and compare functions that return
// differences. Every seventh step sorts the vector, which makes its order known again, so that each
// break is one that the vector must notice (not only the first).
TEST(DataVector, SortedAddFindsThePlaceOfThePlainRule) {
  struct TCase {
    const char* Name;
    TVectorCompare Compare;
    int BreakEvery;  // 0: never break the order
    LongInt BaseIndex;
    bool ThroughPointer;  // break it by writing keys through the item pointers
  } Cases[] = {
      {"in order", CompareKey, 0, 0, false},
      {"in order, base 3", CompareKey, 0, 3, false},
      {"order broken now and then", CompareKey, 7, 0, false},
      {"keys written through the item pointers", CompareKey, 7, 2, true},
      {"difference compare", CompareKeyDifference, 0, 1, false},
  };
  for (const auto& C : Cases) {
    std::mt19937 Random(42);
    TDataVector V(8);
    V.SetBaseIndex(C.BaseIndex);
    V.SetCompare(C.Compare);
    V.SetSorted(true);
    std::vector<TKeyed> Want;
    for (int32_t Step = 0; Step < 600; ++Step) {
      if (C.BreakEvery && Step % C.BreakEvery == C.BreakEvery - 1 && Want.size() > 2) {
        const auto N = static_cast<LongInt>(Want.size());
        const LongInt A = static_cast<LongInt>(Random() % static_cast<unsigned>(N));
        const LongInt B = static_cast<LongInt>(Random() % static_cast<unsigned>(N));
        switch (C.ThroughPointer ? 3 : Step % 3) {
          case 0:
            V.Exchange(A + C.BaseIndex, B + C.BaseIndex);
            std::swap(Want[static_cast<std::size_t>(A)], Want[static_cast<std::size_t>(B)]);
            break;
          case 1: {
            V.Move(A + C.BaseIndex, B + C.BaseIndex);
            const TKeyed K = Want[static_cast<std::size_t>(A)];
            Want.erase(Want.begin() + A);
            Want.insert(Want.begin() + B, K);
            break;
          }
          case 2:
            V.SetCount(N + 1);  // an all-zero item at the end
            Want.push_back(TKeyed{0, 0});
            break;
          default: {
            const TKeyed K{static_cast<int32_t>(Random() % 40) - 20, -1};
            void* Slot = Step % 2 ? V.GetItem(A + C.BaseIndex) : static_cast<TKeyed*>(V.GetFItems()) + A;
            std::memcpy(Slot, &K, sizeof K);
            Want[static_cast<std::size_t>(A)] = K;
          }
        }
      }
      const TKeyed Item{static_cast<int32_t>(Random() % 40) - 20, Step};
      const LongInt Place = ReferencePlace(Want, Item, C.Compare);
      ASSERT_EQ(V.Add(&Item), Place + C.BaseIndex) << C.Name << " step " << Step;
      Want.insert(Want.begin() + Place, Item);
      if (Step % 7 == 6) {
        V.Sort(nullptr);
        Want = Keyed(V);
        ASSERT_TRUE(std::is_sorted(Want.begin(), Want.end(),
                                   [&](const TKeyed& A, const TKeyed& B) { return C.Compare(&A, &B) < 0; }))
            << C.Name << " step " << Step;
      }
    }
    EXPECT_TRUE(SameItems(Keyed(V), Want)) << C.Name;
  }

  // A larger count appends zero items behind items in order. With the zeros in the half above the
  // probe, a binary search would miss the place that the scan finds. Broken first, then again after
  // Sort made the order known (the zeros added per round keep that shape).
  TDataVector Z(8);
  Z.SetCompare(CompareKey);
  Z.SetSorted(true);
  for (int32_t Key : {-1, -1, -1, 5}) {
    const TKeyed K{Key, 0};
    Z.Add(&K);
  }
  const LongInt ZerosPerRound[] = {2, 2, 3};
  for (int32_t Round = 0; Round < 3; ++Round) {
    SCOPED_TRACE(Round);
    std::vector<TKeyed> Want = Keyed(Z);
    const LongInt Count = Z.GetCount() + ZerosPerRound[Round];
    Z.SetCount(Count);
    Want.resize(static_cast<std::size_t>(Count), TKeyed{0, 0});
    const TKeyed Item{5, Round + 1};
    EXPECT_EQ(Z.Add(&Item), ReferencePlace(Want, Item, CompareKey));
    Z.Sort(nullptr);
  }
}

TEST(DataVector, SortSortsPrivateCopiesAndSurvivesContradictoryCompares) {
  std::mt19937 Random(7);
  TDataVector V(4);
  std::vector<int32_t> Want;
  for (int I = 0; I < 2000; ++I) {
    const auto X = static_cast<int32_t>(Random() % 100);
    V.Add(&X);
    Want.push_back(X);
  }
  static const TDataVector* Seen;
  static bool PointedIntoBlock;
  Seen = &V;
  PointedIntoBlock = false;
  V.Sort([](const void* A, const void* B) -> LongInt {
    const char* Block = static_cast<const char*>(Seen->GetFItems());
    for (const void* P : {A, B})
      if (P >= Block && P < Block + Seen->GetCapacity() * 4) PointedIntoBlock = true;
    return CompareInt(A, B);
  });
  std::sort(Want.begin(), Want.end());
  EXPECT_EQ(Ints(V), Want);
  EXPECT_FALSE(PointedIntoBlock);
  EXPECT_FALSE(V.GetSorted());

  // A compare that answers at random orders nothing but must not lose, duplicate or overrun items.
  static std::mt19937 Noise(3);
  V.Sort([](const void*, const void*) -> LongInt { return static_cast<LongInt>(Noise() % 3) - 1; });
  std::vector<int32_t> After = Ints(V);
  std::sort(After.begin(), After.end());
  EXPECT_EQ(After, Want);

  // Sorting by the vector's compare function when none is given; nothing to sort needs none.
  TDataVector Empty(4);
  Empty.Sort(nullptr);
  auto W = IntVector({3, 1, 2});
  W->SetCompare(CompareInt);
  W->Sort(nullptr);
  EXPECT_EQ(Ints(*W), (std::vector<int32_t>{1, 2, 3}));
}

TEST(DataVector, MoveExchangeAndRemovalForAnyItemSize) {
  for (LongInt Size : {1, 3, 4, 8, 13}) {
    TDataVector V(Size);
    for (char C : std::string("ABCD")) {
      std::string Item(static_cast<std::size_t>(Size), C);
      V.Add(Item.data());
    }
    auto Letters = [&] {
      std::string Out;
      for (LongInt I = 0; I < V.GetCount(); ++I) Out += *static_cast<const char*>(V.GetItem(I));
      return Out;
    };
    struct TStep {
      std::function<void()> Run;
      const char* Want;
    } Steps[] = {
        {[&] { V.Move(0, 2); }, "BCAD"},     {[&] { V.Move(2, 0); }, "ABCD"},
        {[&] { V.Move(3, 1); }, "ADBC"},     {[&] { V.Move(1, 3); }, "ABCD"},
        {[&] { V.Exchange(0, 3); }, "DBCA"}, {[&] { V.Exchange(3, 0); }, "ABCD"},
        {[&] { V.AtClear(1); }, "ACD"},      {[&] { V.SetItem(0, V.GetItem(2)); }, "DCD"},
    };
    for (const auto& S : Steps) {
      S.Run();
      EXPECT_EQ(Letters(), S.Want) << "size " << Size;
    }
    // The freed slot is zero, and every byte of a whole item is moved.
    const char* Raw = static_cast<const char*>(V.GetFItems());
    EXPECT_EQ(std::string(Raw + 3 * Size, static_cast<std::size_t>(Size)),
              std::string(static_cast<std::size_t>(Size), '\0'));
    EXPECT_EQ(std::string(Raw + 2 * Size, static_cast<std::size_t>(Size)),
              std::string(static_cast<std::size_t>(Size), 'D'));
  }
}

TEST(DataVector, PackIndexOfAndItemsFromInsideTheVector) {
  auto V = IntVector({0, 5, 0, 7, 0});
  V->Pack();
  EXPECT_EQ(Ints(*V), (std::vector<int32_t>{5, 7}));
  const char* Raw = static_cast<const char*>(V->GetFItems());
  EXPECT_EQ(Hex(std::string(Raw, 20)), "05 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  TDataVector Fresh(4);  // no block yet
  Fresh.Pack();
  EXPECT_EQ(Fresh.GetFItems(), nullptr);
  // Pack and Clear zero every slot beyond the items, also bytes written there through the block.
  for (bool Packing : {true, false}) {
    auto Z = IntVector({0, 5});
    const int32_t Nine = 9;
    std::memcpy(static_cast<char*>(Z->GetFItems()) + 12, &Nine, 4);
    Packing ? Z->Pack() : Z->Clear();
    Z->SetCount(4);
    EXPECT_EQ(Ints(*Z), (Packing ? std::vector<int32_t>{5, 0, 0, 0} : std::vector<int32_t>{0, 0, 0, 0}));
  }

  // IndexOf compares bytes: +0.0 and -0.0 are different items; nil stands for an all-zero item.
  TDataVector D(8);
  const double Minus = -0.0, Plus = 0.0, One = 1.0;
  D.Add(&One);
  D.Add(&Minus);
  EXPECT_EQ(D.IndexOf(&Plus), -1);
  EXPECT_EQ(D.IndexOf(&Minus), 1);
  D.Add(nullptr);
  EXPECT_EQ(D.IndexOf(&Plus), 2);
  EXPECT_EQ(D.IndexOf(nullptr), 2);
  D.SetCompare([](const void* A, const void* B) -> LongInt {
    double X, Y;
    std::memcpy(&X, A, 8);
    std::memcpy(&Y, B, 8);
    return X < Y ? -1 : X > Y ? 1 : 0;
  });
  D.SetSorted(true);
  EXPECT_EQ(D.IndexOf(&Minus), D.IndexOf(&Minus));  // the same search in sorted mode
  EXPECT_NE(D.IndexOf(&Minus), D.IndexOf(&Plus));

  // Adding items that live in the vector itself, also when the block moves while growing.
  auto W = IntVector({1, 2, 3, 4});
  ASSERT_EQ(W->GetCount(), W->GetCapacity());
  W->Add(W->GetItem(0));
  W->AtInsert(0, W->GetItem(4));
  EXPECT_EQ(Ints(*W), (std::vector<int32_t>{1, 1, 2, 3, 4, 1}));
  W->AddDataVector(W.get());
  EXPECT_EQ(W->GetCount(), 12);
  EXPECT_EQ(Ints(*W), (std::vector<int32_t>{1, 1, 2, 3, 4, 1, 1, 1, 2, 3, 4, 1}));
  W->AddDataVector(nullptr);
  EXPECT_EQ(W->GetCount(), 12);
  // In sorted mode too, each item held before the call is added once, at its sorted place.
  auto S = IntVector({2, 1, 3});
  S->SetCompare(CompareInt);
  S->SetSorted(true);
  S->AddDataVector(S.get());
  EXPECT_EQ(Ints(*S), (std::vector<int32_t>{1, 1, 2, 2, 3, 3}));
  // The same for an item size that is copied as a block, with room left and without.
  TDataVector T(3);
  T.Add("abc");
  T.Add(T.GetItem(0));
  T.Add(T.GetItem(1));
  T.Add(T.GetItem(2));
  T.Add(T.GetItem(3));
  EXPECT_EQ(std::string(static_cast<const char*>(T.GetFItems()), 15), "abcabcabcabcabc");
}

// Add copies each item size whole (the sizes with a fixed-size copy and the others), also from an item
// that lies in the vector, while growing through the block's reserve and when the block moves, and
// keeps the slots beyond the items zero.
TEST(DataVector, AddCopiesEveryItemSizeExactly) {
  for (const LongInt Size : {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 15, 16, 17, 24, 31, 32, 33, 64, 100}) {
    SCOPED_TRACE(Size);
    TDataVector V(Size);
    std::vector<std::string> Want;
    std::string Item(static_cast<std::size_t>(Size), '\0');
    for (int N = 0; N < 300; ++N) {
      for (LongInt B = 0; B < Size; ++B) Item[static_cast<std::size_t>(B)] = static_cast<char>(N * 7 + B + 1);
      if (N % 5 == 4) {  // an item of the vector itself
        const LongInt From = N / 2;
        EXPECT_EQ(V.Add(V.GetItem(From)), N);
        Want.push_back(Want[static_cast<std::size_t>(From)]);
      } else {
        EXPECT_EQ(V.Add(Item.data()), N);
        Want.push_back(Item);
      }
    }
    for (LongInt I = 0; I < V.GetCount(); ++I)
      ASSERT_EQ(std::string(static_cast<const char*>(V.GetItem(I)), static_cast<std::size_t>(Size)),
                Want[static_cast<std::size_t>(I)]);
    const char* Block = static_cast<const char*>(V.GetFItems());
    const std::string Rest(Block + 300 * Size, static_cast<std::size_t>((V.GetCapacity() - 300) * Size));
    EXPECT_EQ(Rest.find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(V.GetCapacity(), 304);
  }
}

// The inline Add of each item size at every growth step, with a base index: the index it returns, the
// bytes it stores and the zero slots behind them; in sorted mode (where the fixed sizes reach the slow
// path with the item as values) the same bytes in order; and at the last index that fits, a refusal
// that leaves the vector as it was.
TEST(DataVector, AddOfEachItemSizeAcrossGrowthStepsSortedAndAtTheLastIndex) {
  const auto ItemOf = [](LongInt ASize, int AKey) {
    std::string Item(static_cast<std::size_t>(ASize), '\0');
    for (LongInt B = 0; B < ASize; ++B) Item[static_cast<std::size_t>(B)] = static_cast<char>(AKey * 31 + B * 7 + 1);
    Item[0] = static_cast<char>(AKey);  // the sort key
    return Item;
  };
  for (const LongInt Size : {3, 4, 8, 10, 12, 16, 24}) {
    SCOPED_TRACE(Size);
    TDataVector V(Size);
    V.SetBaseIndex(5);
    std::vector<std::string> Want;
    for (int N = 0; N < 70; ++N) {  // capacities 4, 8, 16, 32, 48, 64, 80
      const std::string Item = ItemOf(Size, N);
      ASSERT_EQ(V.Add(Item.data()), N + 5);
      Want.push_back(Item);
      const char* Block = static_cast<const char*>(V.GetFItems());
      for (int K = 0; K <= N; ++K)
        ASSERT_EQ(std::string(Block + K * Size, static_cast<std::size_t>(Size)), Want[static_cast<std::size_t>(K)])
            << N;
      const std::string Rest(Block + (N + 1) * Size, static_cast<std::size_t>((V.GetCapacity() - N - 1) * Size));
      ASSERT_EQ(Rest.find_first_not_of('\0'), std::string::npos) << N;
    }
    EXPECT_EQ(V.GetCapacity(), 80);

    TDataVector S(Size);
    S.SetCompare([](const void* A, const void* B) -> LongInt {
      const auto X = *static_cast<const unsigned char*>(A), Y = *static_cast<const unsigned char*>(B);
      return X < Y ? -1 : X > Y ? 1 : 0;
    });
    S.SetSorted(true);
    for (const int Key : {5, 1, 9, 3, 7, 2}) S.Add(ItemOf(Size, Key).data());
    std::string Sorted;
    for (const int Key : {1, 2, 3, 5, 7, 9}) Sorted += ItemOf(Size, Key);
    EXPECT_EQ(std::string(static_cast<const char*>(S.GetFItems()), Sorted.size()), Sorted);

    TDataVector L(Size);
    L.SetBaseIndex(INT32_MAX - 1);  // room for two items
    const std::string A = ItemOf(Size, 1), B = ItemOf(Size, 2);
    EXPECT_EQ(L.Add(A.data()), INT32_MAX - 1);
    EXPECT_EQ(L.Add(B.data()), INT32_MAX);
    EXPECT_THROW(L.Add(A.data()), vcl::EIntOverflow);
    EXPECT_EQ(L.GetCount(), 2);
    EXPECT_EQ(std::string(static_cast<const char*>(L.GetFItems()), static_cast<std::size_t>(3 * Size)),
              A + B + std::string(static_cast<std::size_t>(Size), '\0'));
  }
}

// Appends take growth steps inline while the block's reserve, the block limit and the index limit
// allow; whatever stops them, the capacity after every Add is the one of the steps of GetDelta from
// where the vector stood, the items are the ones added and the slots past them zero.
TEST(DataVector, CapacityFollowsTheStepsWhateverStopsTheInlineStep) {
  struct TCase {
    const char* Name;
    std::function<std::unique_ptr<TCustomDataVector>()> Make;
    int Adds;
    int Refused;  // the Adds from this one on raise EIntOverflow (0: none)
  };
  const auto Filled = [](LongInt ABase, int ACount) {
    auto V = std::make_unique<TDataVector>(4);
    V->SetBaseIndex(ABase);
    for (int32_t I = 0; I < ACount; ++I) V->Add(&I);
    return V;
  };
  const TCase Cases[] = {
      {"empty", [] { return std::make_unique<TDataVector>(4); }, 3000, 0},
      {"index room for 41 items", [&] { return Filled(INT32_MAX - 40, 0); }, 44, 42},
      {"base index moved up at 30 items",
       [&] {
         auto V = Filled(0, 30);
         V->SetBaseIndex(INT32_MAX - 31);
         return V;
       },
       4, 3},
      // 100 items hold a block with room for 162: the index limit, not the block, stops the steps.
      {"base index moved up at 100 items",
       [&] {
         auto V = Filled(0, 100);
         V->SetBaseIndex(INT32_MAX - 130);
         return V;
       },
       40, 32},
      {"capacity shrunk to the count",
       [&] {
         auto V = Filled(0, 50);
         V->SetCapacity(50);
         return V;
       },
       100, 0},
      {"capacity set, then filled",
       [] {
         auto V = std::make_unique<TDataVector>(4);
         V->SetCapacity(1000);
         return V;
       },
       1100, 0},
      {"sorted, then unsorted",
       [] {
         auto V = std::make_unique<TDataVector>(4);
         V->SetCompare(CompareInt);
         V->SetSorted(true);
         for (int32_t I = 20; I > 0; --I) V->Add(&I);
         V->SetSorted(false);
         return V;
       },
       100, 0},
      {"loaded with a capacity above its count",
       [&] {
         auto V = Filled(0, 3);
         V->SetCapacity(100);
         return std::unique_ptr<TCustomDataVector>(dynamic_cast<TCustomDataVector*>(V->CopyObject()));
       },
       200, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto V = C.Make();
    ASSERT_NE(V, nullptr);
    // Read by position: an index walk ending at INT32_MAX would overflow.
    const auto Items = [&V] {
      const auto* Raw = static_cast<const int32_t*>(static_cast<const TCustomDataVector&>(*V).GetFItems());
      return Raw ? std::vector<int32_t>(Raw, Raw + V->GetCount()) : std::vector<int32_t>();
    };
    LongInt Capacity = V->GetCapacity();
    std::vector<int32_t> Want = Items();
    for (int N = 1; N <= C.Adds; ++N) {
      const auto X = static_cast<int32_t>(1000 + N);
      if (C.Refused != 0 && N >= C.Refused) {
        ASSERT_THROW(V->Add(&X), vcl::EIntOverflow) << N;
        continue;
      }
      if (V->GetCount() == Capacity) Capacity += GetDelta(Capacity);
      V->Add(&X);
      Want.push_back(X);
      ASSERT_EQ(V->GetCapacity(), Capacity) << N;
    }
    EXPECT_EQ(Items(), Want);
    const auto* Raw = static_cast<const int32_t*>(V->GetFItems());
    for (LongInt K = V->GetCount(); K < V->GetCapacity(); ++K) ASSERT_EQ(Raw[K], 0) << K;
  }
}

TEST(DataVector, IterationVisitsItemsInOrder) {
  auto V = IntVector({4, 5, 6, 5});
  V->SetBaseIndex(10);
  static std::vector<std::pair<LongInt, int32_t>> Visited;
  Visited.clear();
  V->ForEach([](LongInt I, void* Item) {
    int32_t X;
    std::memcpy(&X, Item, 4);
    Visited.emplace_back(I, X);
    X *= 10;
    std::memcpy(Item, &X, 4);
  });
  EXPECT_EQ(Visited, (std::vector<std::pair<LongInt, int32_t>>{{10, 4}, {11, 5}, {12, 6}, {13, 5}}));
  auto Is50 = [](LongInt, const void* Item) { return CompareInt(Item, "\x32\0\0\0") == 0; };
  EXPECT_EQ(V->FirstThat(Is50), 11);
  EXPECT_EQ(V->LastThat(Is50), 13);
  EXPECT_EQ(V->FirstThat([](LongInt, const void*) { return false; }), -1);
  EXPECT_EQ(V->LastThat([](LongInt, const void*) { return false; }), -1);
}

// ClearItem sees the based index of each item that is discarded or overwritten, and only those.
class TCountingVector : public TDataVector {
 public:
  TCountingVector() : TDataVector(4) { SetBaseIndex(1); }
  std::vector<LongInt> Cleared;

 protected:
  void ClearItem(LongInt AIndex) override { Cleared.push_back(AIndex); }
};

TEST(DataVector, ClearItemSeesEveryDiscardedItem) {
  TCountingVector V;
  for (int32_t I = 1; I <= 5; ++I) V.Add(&I);
  struct TStep {
    std::function<void()> Run;
    std::vector<LongInt> Want;
  } Steps[] = {
      {[&] { V.PutItem(2, nullptr); }, {2}}, {[&] { V.SetCount(3); }, {4, 5}},
      {[&] { V.AtClear(1); }, {1}},          {[&] { V.Pack(); }, {}},  // packing removes the zero item without the hook
      {[&] { V.SetCount(3); }, {}},          {[&] { V.Clear(); }, {1, 2, 3}},
  };
  for (const auto& S : Steps) {
    V.Cleared.clear();
    S.Run();
    EXPECT_EQ(V.Cleared, S.Want);
  }
  EXPECT_EQ(V.GetCount(), 0);
  EXPECT_EQ(V.GetCapacity(), 8);
}

TEST(DataVector, StoredFormIsByteExactAndReadsBack) {
  auto V = IntVector({1, 2, 3});
  V->SetBaseIndex(2);
  const std::string S = Stored(*V);
  ASSERT_EQ(S.size(), 55u);
  EXPECT_EQ(Hex(S),
            "0B 00 00 00 54 44 61 74 61 56 65 63 74 6F 72 "     // "TDataVector"
            "00 00 00 00 00 00 00 00 "                          // base and vector version words
            "03 00 00 00 04 00 00 00 04 00 00 00 02 00 00 00 "  // count, capacity, item size, base
            "01 00 00 00 02 00 00 00 03 00 00 00 "              // items
            "00 00 00 00");                                     // TDataVector's own version word

  V->SetCompare(CompareInt);
  V->SetSorted(true);
  TMemoryStream M;
  StoreDataVector(&M, V.get());
  M.SetPosition(0);
  void* Data = nullptr;
  std::unique_ptr<TLomaObject> Back(LoadDataVector(&M, Data));
  auto* W = dynamic_cast<TDataVector*>(Back.get());
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(M.GetPosition(), 55);
  EXPECT_EQ(W->GetCount(), 3);
  EXPECT_EQ(W->GetCapacity(), 4);
  EXPECT_EQ(W->GetSizeItem(), 4);
  EXPECT_EQ(W->GetBaseIndex(), 2);
  EXPECT_EQ(Ints(*W), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(W->GetSorted());
  EXPECT_EQ(W->GetCompare(), nullptr);
  const char* Raw = static_cast<const char*>(W->GetFItems());
  EXPECT_EQ(Raw[12], 0);  // the slot beyond the count is zero

  // An empty vector stores no item bytes.
  TDataVector E(6);
  EXPECT_EQ(Stored(E).size(), 15u + 4 * 6 + 4);
}

// A stored TDataVector with its header fields replaced.
std::string StoredWith(LongInt ACount, LongInt ACapacity, LongInt ASizeItem, LongInt ABaseIndex,
                       const std::string& AItems) {
  TMemoryStream S;
  WriteString(&S, "TDataVector");
  for (LongInt X : {0, 0, ACount, ACapacity, ASizeItem, ABaseIndex}) WriteLongInt(&S, X);
  S.WriteBuffer(AItems.data(), static_cast<LongInt>(AItems.size()));
  WriteLongInt(&S, 0);
  return Bytes(S);
}

void Load(const std::string& AStored) {
  TMemoryStream S;
  S.WriteBuffer(AStored.data(), static_cast<LongInt>(AStored.size()));
  S.SetPosition(0);
  std::unique_ptr<TLomaObject> Obj(TLomaObject::LoadStream(&S));
}

TEST(DataVector, LoadingRefusesBadHeadersBeforeAllocating) {
  const std::string Twelve(12, '\1');
  struct TCase {
    LongInt Count, Capacity, SizeItem, BaseIndex;
    const char* Message;  // nil: the platform's overflow or read error
  } Cases[] = {
      {3, 2, 4, 0, "TDataVector: SetCapacity - ACapacity < FCount."},
      {-1, 4, 4, 0, "TDataVector: SetCount - ACount < 0."},
      {3, 4, 0, 0, "TDataVector: SetCapacity - FSizeItem = 0."},
      {0, 0, 0, 0, "TDataVector: SetCapacity - FSizeItem = 0."},
      {3, 4, -4, 0, "TDataVector: Load - FSizeItem < 0."},
      {0, 0, INT_MAX, 0, "TDataVector: Load - FSizeItem overflow."},
      {3, 4, 4, -1, "TDataVector: SetBaseIndex - ABaseIndex<0."},
      {3, 0x7D000000 / 4 + 1, 4, 0, "TDataVector: SetCapacity - ACapacity overflow."},
  };
  for (const auto& C : Cases) {
    try {
      Load(StoredWith(C.Count, C.Capacity, C.SizeItem, C.BaseIndex, Twelve));
      ADD_FAILURE() << C.Message;
    } catch (const EDataVectorError& E) {
      EXPECT_EQ(E.GetMessage(), C.Message);
    }
  }
  // A capacity whose block size overflows is refused with the class's own error too.
  for (const auto& Stored : {StoredWith(3, 0x40000000, 4, 0, Twelve), StoredWith(0, INT_MAX, INT_MAX / 2, 0, "")}) {
    try {
      Load(Stored);
      ADD_FAILURE() << "no error";
    } catch (const EDataVectorError& E) {
      EXPECT_EQ(E.GetMessage(), "TDataVector: SetCapacity - ACapacity overflow.");
    }
  }
  // More items than the stream holds: refused before the block is made.
  EXPECT_THROW(Load(StoredWith(100000000, 100000000, 4, 0, Twelve)), vcl::EReadError);
  // Every cut of a good stream fails with the read error.
  const std::string Good = StoredWith(3, 4, 4, 0, Twelve);
  Load(Good);
  for (std::size_t Cut = 0; Cut < Good.size(); ++Cut) EXPECT_THROW(Load(Good.substr(0, Cut)), vcl::EReadError) << Cut;
}

}  // namespace

namespace {

TEST(DataVector, CopyObjectIsAnEqualIndependentVector) {
  auto V = IntVector({5, 6, 7});
  V->SetBaseIndex(1);
  V->SetCapacity(10);
  std::unique_ptr<TLomaObject> Copy(V->CopyObject());
  auto* W = dynamic_cast<TDataVector*>(Copy.get());
  ASSERT_NE(W, nullptr);
  EXPECT_NE(W, V.get());
  EXPECT_EQ(Stored(*W), Stored(*V));
  EXPECT_EQ(W->GetCapacity(), 10);
  EXPECT_EQ(W->GetBaseIndex(), 1);
  const int32_t Nine = 9;
  W->PutItem(1, &Nine);
  W->Add(&Nine);
  EXPECT_EQ(Ints(*V), (std::vector<int32_t>{5, 6, 7}));
  EXPECT_EQ(Ints(*W), (std::vector<int32_t>{9, 6, 7, 9}));
  EXPECT_NE(W->GetFItems(), V->GetFItems());
}

}  // namespace
