// Loading stored objects from hostile input: nesting depth, foreign exceptions, memory that only the
// input's own bytes justify, overflowing base indexes, forward-only streams, and the replay of the
// fuzz corpus and of every input that ever failed.
#include <gtest/gtest.h>
#include <malloc.h>

#include <climits>
#include <iterator>
#include <new>
#include <stdexcept>

#include "../../fuzz/ObjectInput.h"
#include "ForwardStream.h"
#include "FuzzReplay.h"
#include "LoaderSamples.h"
#include "TestBytes.h"
#include "lomaunit/LomaUnit.h"

using namespace loma;
using vcl::LongInt;
using vcl::TMemoryStream;

namespace {

std::unique_ptr<TLomaObject> Load(const std::string& AStored) {
  TMemoryStream S;
  S.WriteBuffer(AStored.data(), static_cast<LongInt>(AStored.size()));
  S.SetPosition(0);
  return std::unique_ptr<TLomaObject>(TLomaObject::LoadStream(&S));
}

std::string Header(const char* AClass, std::initializer_list<LongInt> AWords) {
  TMemoryStream S;
  WriteString(&S, AClass);
  for (LongInt W : AWords) WriteLongInt(&S, W);
  return test::Bytes(S);
}

// ADepth collections, each holding the next, the innermost holding nil.
std::string NestedCollections(int ADepth) {
  std::string Head, Tail;
  const std::string One = Header("TVeyCollection", {0, 0, 1, 1});
  const std::string Base = std::string(4, '\0');
  for (int I = 0; I < ADepth; ++I) Head += One;
  Tail.reserve(static_cast<std::size_t>(ADepth) * 4);
  for (int I = 0; I < ADepth; ++I) Tail += Base;
  return Head + Header("NIL", {}) + Tail;
}

TEST(Loaders, NestingIsBoundedAndRefusedWithTheReadError) {
  // The deepest nesting loads; one level more, and a nesting that would overflow any stack, fail
  // with the stream's read error.
  EXPECT_NE(Load(NestedCollections(kMaxLoadNesting - 1)), nullptr);  // plus the nil inside
  for (int Depth : {kMaxLoadNesting, 200000}) {
    try {
      Load(NestedCollections(Depth));
      ADD_FAILURE() << Depth;
    } catch (const vcl::EReadError& E) {
      EXPECT_EQ(E.GetMessage(), "Stream read error: objects nested more than 100 levels deep") << Depth;
    }
  }
  // The bound is per load: a refused load leaves the next one its full depth.
  EXPECT_NE(Load(NestedCollections(kMaxLoadNesting - 1)), nullptr);
}

// A stored class whose stream constructor raises what the test asks for.
class TThrowing : public TLomaObject {
  LOMA_DECLARE_CLASS()
 public:
  static inline int Kind = 0;
  TThrowing() = default;
  TThrowing(TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {
    switch (Kind) {
      case 0: throw std::bad_alloc();
      case 1: throw std::length_error("too long");
      case 2: throw std::runtime_error("bad thing");
      default: throw 42;
    }
  }
};
LOMA_IMPLEMENT_CLASS(TThrowing, TLomaObject)

TEST(Loaders, OnlyTheLibrarysExceptionsLeaveALoader) {
  static const bool Registered = (RegisterLomaClass(TThrowing::StaticClass()), true);
  (void)Registered;
  const std::string Alone = Header("TThrowing", {0});
  const std::string InCollection = Header("TVeyCollection", {0, 0, 1, 1}) + Alone + std::string(4, '\0');
  struct TCase {
    int Kind;
    bool OutOfMemory;
    const char* Message;
  } Cases[] = {{0, true, "Out of memory"},
               {1, true, "Out of memory"},
               {2, false, "Stream read error: bad thing"},
               {3, false, "Stream read error: unknown exception"}};
  for (const auto& C : Cases)
    for (const std::string* Stored : {&Alone, &InCollection}) {
      TThrowing::Kind = C.Kind;
      try {
        Load(*Stored);
        ADD_FAILURE() << C.Message;
      } catch (const vcl::EOutOfMemory& E) {
        EXPECT_TRUE(C.OutOfMemory) << C.Message;
        EXPECT_EQ(E.GetMessage(), C.Message);
      } catch (const vcl::EReadError& E) {
        EXPECT_FALSE(C.OutOfMemory) << C.Message;
        EXPECT_EQ(E.GetMessage(), C.Message);
      }
    }
}

// Heap bytes in use (small blocks and mapped ones).
std::size_t HeapInUse() {
  const struct mallinfo2 M = mallinfo2();
  return M.uordblks + M.hblkhd;
}

bool HeapMeasurable() {
#if defined(__SANITIZE_ADDRESS__)
  return false;  // the sanitizer's allocator does not report through mallinfo2
#else
  return true;
#endif
}

TEST(Loaders, MemoryFollowsTheBytesThatArrive) {
  constexpr LongInt kBigCapacity = 0x7D000000 / 4;
  const std::size_t Before = HeapInUse();
  // A vector of no items of the largest item size: no scratch item before it is needed (39 bytes of
  // header, then its own version word).
  const std::string NoItems = Header("TDataVector", {0, 0, 0, 0, 0x7D000000, 0, 0});
  ASSERT_EQ(NoItems.size(), 43u);
  EXPECT_THROW(Load(NoItems.substr(0, 39)), vcl::EReadError);
  // A vector and a collection with a few items and a huge stored capacity.
  std::string Vector = Header("TDataVector", {0, 0, 2, kBigCapacity, 4, 7});
  Vector += std::string("\1\0\0\0\2\0\0\0", 8) + std::string(4, '\0');
  const std::string Collection =
      Header("TVeyCollection", {0, 0, 2, 0x7FFFFFF}) + NoItems + Vector + std::string(4, '\0');
  auto Obj = Load(Collection);
  auto* C = dynamic_cast<TVeyCollection*>(Obj.get());
  ASSERT_NE(C, nullptr);
  auto* V = static_cast<TDataVector*>(static_cast<vcl::TObject*>(C->GetItem(1)));
  if (HeapMeasurable()) {
    EXPECT_LT(HeapInUse() - Before, std::size_t{1} << 20);
  }
  // The stored capacities are the reported ones and are stored again unchanged.
  EXPECT_EQ(C->GetCapacity(), 0x7FFFFFF);
  EXPECT_EQ(V->GetCapacity(), kBigCapacity);
  EXPECT_EQ(test::StoredForm(C), Collection);
  // Items arriving later commit memory as they come; the capacity stays until they pass it.
  for (LongInt I = 0; I < 1000; ++I) V->Add(&I);
  EXPECT_EQ(V->GetCount(), 1002);
  EXPECT_EQ(V->GetCapacity(), kBigCapacity);
  EXPECT_EQ(*static_cast<const LongInt*>(V->GetItem(7 + 1001)), 999);
  V->SetCount(1500);  // new items are zero
  EXPECT_EQ(*static_cast<const LongInt*>(V->GetItem(7 + 1499)), 0);
  C->SetCount(3);
  EXPECT_EQ(C->GetCapacity(), 0x7FFFFFF);
  EXPECT_EQ(C->GetItem(2), nullptr);
  V->Pack();
  V->Clear();
  C->Pack();
  if (HeapMeasurable()) {
    EXPECT_LT(HeapInUse() - Before, std::size_t{1} << 20);
  }
  // Setting the capacity commits it; a smaller one is reported from then on.
  V->SetCapacity(10);
  EXPECT_EQ(V->GetCapacity(), 10);
  EXPECT_EQ(Header("TDataVector", {0, 0, 0, 10, 4, 7, 0}), test::StoredForm(V));
}

TEST(Loaders, BaseIndexesWhoseLastIndexOverflowsAreRefused) {
  struct TCase {
    std::string Stored;
    const char* Message;  // nil: loads
  } Cases[] = {
      {Header("TDataVector", {0, 0, 2, 2, 1, INT_MAX, 0x0101, 0}), "TDataVector: Load - FBaseIndex overflow."},
      {Header("TDataVector", {0, 0, 1, 1, 4, INT_MAX, 1, 0}), nullptr},
      {Header("TXYPtList", {0, 0, 2, 2, 20, INT_MAX - 1, 0}) + std::string(40, '\0') + std::string(4, '\0'), nullptr},
      {Header("TXYPtList", {0, 0, 2, 2, 20, INT_MAX, 0}) + std::string(40, '\0') + std::string(4, '\0'),
       "TXYPtList: Load - FBaseIndex overflow."},
      {Header("TVeyCollection", {0, 0, 2, 2}) + Header("NIL", {}) + Header("NIL", {}) + Header("", {INT_MAX}).substr(4),
       "TVeyCollection: Load - FBaseIndex overflow."},
      {Header("TVeyCollection", {0, 0, 1, 1}) + Header("NIL", {}) + Header("", {INT_MAX}).substr(4), nullptr},
  };
  for (const auto& C : Cases) {
    try {
      auto Obj = Load(C.Stored);
      EXPECT_EQ(C.Message, nullptr) << C.Message;
      if (auto* V = dynamic_cast<TCustomDataVector*>(Obj.get())) {
        EXPECT_EQ(V->GetLastIndex(), INT_MAX);
      } else if (auto* L = dynamic_cast<TVeyCollection*>(Obj.get())) {
        EXPECT_EQ(L->GetLastIndex(), INT_MAX);
      }
    } catch (const vcl::Exception& E) {
      ASSERT_NE(C.Message, nullptr) << E.GetMessage();
      EXPECT_EQ(E.GetMessage(), C.Message);
    }
  }
}

TEST(Loaders, EveryRegisteredClassLoadsFromAForwardOnlyStream) {
  const auto Samples = test::LoaderSamples();
  for (const TLomaClass* Class : RegisteredLomaClasses()) {
    const auto It = std::find_if(Samples.begin(), Samples.end(),
                                 [&](const test::TLoaderSample& S) { return Class->ClassName() == S.ClassName; });
    // Classes that tests register for themselves (also those of other tests, when the whole program runs
    // in one process) are stored elsewhere; every library class has a sample.
    if (It == Samples.end()) {
      EXPECT_TRUE(Class->ClassName() == "TTracked" || Class->ClassName() == "TRecords" ||
                  Class->ClassName().rfind("TTest", 0) == 0 || Class->ClassName().rfind("TApp", 0) == 0 ||
                  Class->ClassName() == "TThrowing")
          << "no sample of " << Class->ClassName();
      continue;
    }
    SCOPED_TRACE(It->ClassName);
    const std::unique_ptr<TLomaObject> Sample(It->Make());
    const std::string Stored = test::StoredForm(Sample.get());
    test::TForwardStream Stream(Stored + "tail");
    const std::unique_ptr<TLomaObject> Back(TLomaObject::LoadStream(&Stream));
    EXPECT_EQ(Stream.Refusals(), 0);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->ClassName(), It->ClassName);
    EXPECT_EQ(test::StoredForm(Back.get()), Stored);
    char Tail[4];
    Stream.ReadBuffer(Tail, 4);  // the loader read exactly its own bytes
    EXPECT_EQ(std::string(Tail, 4), "tail");
  }
  // Long strings and long bodies too.
  vcl::TStringList List;
  List.Add(std::string(300000, 'x'));
  List.Add("y");
  TMemoryStream S;
  StoreStringList(&S, &List);
  test::TForwardStream Stream(test::Bytes(S));
  std::unique_ptr<vcl::TStringList> Back(LoadStringList(&Stream));
  EXPECT_EQ(Back->GetCount(), 2);
  EXPECT_EQ(Back->Get(0), List.Get(0));
  EXPECT_EQ(Stream.Refusals(), 0);
}

TEST(Loaders, FuzzCorpusAndFormerFindingsReplay) {
  const std::size_t Seeds = test::ReplayFuzzInputs("objects", [](const std::string& ABytes) {
    fuzz::LoadObjectInput(reinterpret_cast<const unsigned char*>(ABytes.data()), ABytes.size());  // aborts on a finding
  });
  EXPECT_GE(Seeds, test::LoaderSamples().size());
}

}  // namespace
