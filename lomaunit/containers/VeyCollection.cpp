/*
 * Keeps an ordered, growable block of item pointers, addressed by indexes that start at
 * FBaseIndex. Calls turn an index into a position from 0, check it, then shift pointers within the
 * block. The Delete methods drop pointers without disposing of the items, while the Clear methods
 * pass them to DispItem. Slots from FCount up are kept nil, and a nonzero FDeclaredCapacity is a
 * capacity read from a stream whose slots are not yet all allocated. With FSorted set, Add picks
 * the place itself and the positional inserts are refused.
 */
#include "lomaunit/containers/VeyCollection.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "lomaunit/containers/BasedIndex.h"
#include "lomaunit/containers/QuickSort.h"
#include "lomaunit/containers/SortedPlace.h"
#include "lomaunit/core/LConst.h"
#include "platform/rtl/Checked.h"

namespace loma {

using vcl::CheckedAdd;
using vcl::CheckedSub;
using vcl::LongInt;

LOMA_IMPLEMENT_CLASS(TVeyCollection, TLomaObject)

namespace {

constexpr std::size_t kSlot = sizeof(void*);
constexpr std::size_t kMaxSlotBytes = std::size_t{kMaxCollectionCapacity} * kSlot;

// The pointer is converted to TObject* before it becomes void*, because the store and clear
// functions cast the void* back to exactly that type.
void* LoadObjectItem(TStream* AStream, void*& AData) {
  TLomaObject* Obj = TLomaObject::LoadStream(AStream, AData);
  return Obj ? static_cast<vcl::TObject*>(Obj) : nullptr;
}

void StoreObjectItem(const TVeyCollection& ACollection, TStream* AStream, const void* AItem) {
  const auto* Obj = static_cast<const vcl::TObject*>(AItem);
  const auto* Loma = dynamic_cast<const TLomaObject*>(Obj);
  // A nil item passes this test and is stored as nil; an object of another class is refused before
  // a byte of it is written.
  if (Obj && !Loma) ACollection.Error("StoreItem - Item is not a TLomaObject");
  TLomaObject::StoreStream(AStream, Loma);
}

void ClearObjectItem(void* AItem) {
  delete static_cast<vcl::TObject*>(AItem);
}

// A stored object takes at least the seven bytes of "NIL".
constexpr TCollectionItemOps kObjectItemOps{LoadObjectItem, StoreObjectItem, ClearObjectItem, 7};

}  // namespace

const TCollectionItemOps& ObjectItemOps() noexcept {
  return kObjectItemOps;
}

TVeyCollection::TVeyCollection(TDispModeItem ADispMode)
    : TVeyCollection(ADispMode, kObjectItemOps, TClassError::Making<EVeyCollectionError>(this, StaticClass())) {}

TVeyCollection::TVeyCollection(TDispModeItem ADispMode, const TCollectionItemOps& AOps, const TClassError&)
    : FDispMode(ADispMode), FOps(&AOps) {}

TVeyCollection::TVeyCollection(TStream* AStream, void*& AData)
    : TVeyCollection(AStream, AData, dmiDispItem, kObjectItemOps,
                     TClassError::Making<EVeyCollectionError>(this, StaticClass())) {}

// Reads the fields in the order Store writes them: version, count, capacity, items, base index.
TVeyCollection::TVeyCollection(TStream* AStream, void*& AData, TDispModeItem ADispMode, const TCollectionItemOps& AOps,
                               const TClassError& AError)
    : TLomaObject(AStream, AData), FDispMode(ADispMode), FOps(&AOps) {
  ReadVersion(AStream);
  if (ADispMode == dmiNoDispItem) AError("Load - DispMode = dmiNoDispItem");
  const LongInt Count = ReadLongInt(AStream);
  const LongInt Capacity = ReadLongInt(AStream);
  // The header is checked before anything is allocated; the slots are committed as items arrive.
  if (Count < 0) AError("SetCount - ACount < 0");
  if (Capacity < Count) AError("SetCapacity - ACapacity < FCount");
  if (Capacity > kMaxCollectionCapacity) AError("SetCapacity - ACapacity overflow");
  FDeclaredCapacity = Capacity;
  try {
    for (LongInt P = 0; P < Count; ++P) {
      // Slots are allocated in steps as items are really read, so a large count in a short stream
      // fails on reading before the whole block is allocated.
      if (P == FCapacity) CommitSlots(P + 1);
      Slots()[P] = AOps.LoadItem(AStream, AData);
      // The count advances after each loaded item, so the handler below disposes of exactly those
      // that arrived: if the third load raises, positions 0 and 1 are disposed of.
      FCount = P + 1;
    }
    const LongInt BaseIndex = ReadLongInt(AStream);
    if (BaseIndex < 0) AError("SetBaseIndex - ABaseIndex<0");
    if (!detail::BasedIndexesFit(BaseIndex, Count)) AError("Load - FBaseIndex overflow");
    FBaseIndex = BaseIndex;
  } catch (...) {
    DisposeFrom(0);  // the destructor does not run for a collection that was never made
    throw;
  }
}

TVeyCollection::~TVeyCollection() {
  Clear();
  FCapacity = 0;  // the slots go with FItems
}

void TVeyCollection::Store(TStream* AStream) const {
  TLomaObject::Store(AStream);
  WriteVersion(AStream, 0);
  if (FDispMode == dmiNoDispItem) Error("Store - DispMode = dmiNoDispItem");
  WriteLongInt(AStream, FCount);
  // The capacity goes through GetCapacity rather than FCapacity, which may still lag behind a
  // declared capacity.
  WriteLongInt(AStream, GetCapacity());
  for (LongInt P = 0; P < FCount; ++P) StoreItem(AStream, Slots()[P]);
  WriteLongInt(AStream, FBaseIndex);
}

void TVeyCollection::Error(const AnsiString& AMsg) const {
  RaiseClassError<EVeyCollectionError>(ClassType(), AMsg);
}

// Turns an index into a position that holds an item, or raises AMsg. The position just past the
// last item is refused, so the insert methods do their own check.
LongInt TVeyCollection::CheckedPosition(LongInt AIndex, const char* AMsg) const {
  const LongInt P = detail::PositionOfIndex(AIndex, FBaseIndex);
  if (P < 0 || P >= FCount) Error(AMsg);
  return P;
}

void TVeyCollection::DisposeFrom(LongInt AFrom) {
  for (LongInt P = AFrom; P < FCount; ++P) {
    void* Item = Slots()[P];
    // The slot is emptied before the disposal, so an exception from DispItem leaves no pointer to
    // a half-destroyed item. FCount is untouched; the caller lowers it.
    Slots()[P] = nullptr;
    DispItem(Item);
  }
}

// Allocates more of the declared capacity: half as much again plus 4, at least AMinimum, at most
// FDeclaredCapacity. With 10 declared, the first call for one slot gives 4 and the next gives 4 *
// 3 / 2 + 4 = 10.
void TVeyCollection::CommitSlots(LongInt AMinimum) {
  const LongInt Target = static_cast<LongInt>(
      std::min<vcl::Int64>(FDeclaredCapacity, std::max<vcl::Int64>(AMinimum, vcl::Int64{FCapacity} * 3 / 2 + 4)));
  FItems.Resize(static_cast<std::size_t>(FCapacity) * kSlot, static_cast<std::size_t>(Target) * kSlot,
                static_cast<std::size_t>(FDeclaredCapacity) * kSlot);
  FCapacity = Target;
  // Once the promise is met the field returns to 0, and further growth goes through SetCapacity.
  if (Target == FDeclaredCapacity) FDeclaredCapacity = 0;
}

void TVeyCollection::SetCapacity(LongInt ACapacity) {
  if (ACapacity < FCount) Error("SetCapacity - ACapacity < FCount");
  if (ACapacity > kMaxCollectionCapacity) Error("SetCapacity - ACapacity overflow");
  // An explicit capacity replaces a declared one that is still partly unallocated.
  FDeclaredCapacity = 0;
  if (ACapacity != FCapacity || !FItems.Data()) {
    FItems.Resize(static_cast<std::size_t>(FCapacity) * kSlot, static_cast<std::size_t>(ACapacity) * kSlot,
                  kMaxSlotBytes);
    FCapacity = ACapacity;
  }
}

// Called when the slots are full. A declared capacity is used up first; after that the block grows
// by GetDelta, and SetCapacity refuses a size above the limit.
void TVeyCollection::Grow() {
  if (FDeclaredCapacity > FCapacity)
    CommitSlots(FCount + 1);
  else
    SetCapacity(CheckedAdd(FCapacity, GetDelta(FCapacity)));
}

// Growing adds nil items, relying on the slots past the count being nil. Shrinking disposes of the
// tail: from 5 to 3 items with base index 1, it clears from index 4 and, through ClearFromIndex,
// also resets FSorted.
void TVeyCollection::SetCount(LongInt ACount) {
  if (ACount < 0) Error("SetCount - ACount < 0");
  if (ACount > GetCapacity())
    SetCapacity(ACount);
  else if (ACount > FCapacity)
    CommitSlots(ACount);
  if (ACount < FCount) ClearFromIndex(detail::IndexOfPosition(ACount, FBaseIndex));
  FCount = ACount;
}

// Switching on sorts the present items first, and the flag is set last, so a failing sort leaves
// it off. With fewer than two items no compare function is needed yet.
void TVeyCollection::SetSorted(bool AValue) {
  if (AValue == FSorted) return;
  if (AValue && FCount > 1) {
    if (!FCompare) Error("SetSorted - FCompare = NIL");
    Sort(FCompare);
  }
  FSorted = AValue;
}

void TVeyCollection::SetBaseIndex(LongInt ABaseIndex) {
  if (ABaseIndex < 0) Error("SetBaseIndex - ABaseIndex<0");
  FBaseIndex = ABaseIndex;
}

LongInt TVeyCollection::GetLastIndex() const {
  return detail::LastBasedIndex(FBaseIndex, FCount);
}

void* TVeyCollection::GetItem(LongInt AIndex) const {
  return Slots()[CheckedPosition(AIndex, "GetItem - AIndex out of range")];
}

// The quiet form of GetItem: a bad index gives nil, which looks the same as a nil item.
void* TVeyCollection::IndexItem(LongInt AIndex) const noexcept {
  return IsIndex(AIndex) ? Slots()[AIndex - FBaseIndex] : nullptr;
}

void TVeyCollection::PutItem(LongInt AIndex, void* AItem) {
  const LongInt P = CheckedPosition(AIndex, "PutItem - AIndex out of range");
  if (FSorted) Error("PutItem - FSorted = TRUE");
  void* Old = Slots()[P];
  Slots()[P] = AItem;
  // Putting the same pointer back must not dispose of it. The new item is already in its slot when
  // the old one goes.
  if (Old != AItem || !Old) DispItem(Old);
}

bool TVeyCollection::IsIndex(LongInt AIndex) const noexcept {
  return detail::HoldsBasedIndex(AIndex, FBaseIndex, FCount);
}

// Linear search by pointer identity. Since the base index is not negative, -1 cannot be mistaken
// for a valid index; a nil item is not searched for.
LongInt TVeyCollection::IndexOf(const void* AItem) const noexcept {
  if (!AItem) return -1;
  for (LongInt P = 0; P < FCount; ++P)
    if (Slots()[P] == AItem) return FBaseIndex + P;  // P <= LastIndex, which fits
  return -1;
}

LongInt TVeyCollection::Add(void* AItem) {
  if (FCount == FCapacity) Grow();
  LongInt Position = FCount;
  if (FSorted && FCount > 0) {
    if (!FCompare) Error("Add - FCompare = NIL");
    const TSortedPlace Place =
        FindSortedPlace(FCount, false, [this, AItem](LongInt P) { return FCompare(Slots()[P], AItem); });
    if (!Place.Declared) Error("Add - FCompare result undeclared");
    Position = Place.Position;
  }
  // Worked out before the items shift, so a failure here leaves them as they were.
  const LongInt Result = detail::IndexOfPosition(Position, FBaseIndex);
  std::memmove(Slots() + Position + 1, Slots() + Position, static_cast<std::size_t>(FCount - Position) * kSlot);
  Slots()[Position] = AItem;
  ++FCount;
  return Result;
}

void TVeyCollection::AtInsert(LongInt AIndex, void* AItem) {
  const LongInt P = detail::PositionOfIndex(AIndex, FBaseIndex);
  // P equal to FCount is allowed and appends.
  if (P < 0 || P > FCount) Error("AtInsert - AIndex out of range");
  if (FSorted) Error("AtInsert - FSorted = TRUE");
  if (FCount == FCapacity) Grow();
  std::memmove(Slots() + P + 1, Slots() + P, static_cast<std::size_t>(FCount - P) * kSlot);
  Slots()[P] = AItem;
  ++FCount;
}

void TVeyCollection::AddVeyCol(const TVeyCollection* ACollection) {
  AtInsertVeyCol(detail::IndexOfPosition(FCount, FBaseIndex), ACollection);
}

void TVeyCollection::AtInsertVeyCol(LongInt AIndex, const TVeyCollection* ACollection) {
  // A nil or empty source does nothing, even when this collection is sorted.
  if (!ACollection || ACollection->FCount == 0) return;
  if (FSorted) Error("AtInsertVeyCol - FSorted = TRUE");
  const LongInt N = ACollection->FCount;
  // Added in 64 bits, so the sum cannot wrap before it is compared. Passing this test also keeps
  // the 32-bit sums below in range.
  if (vcl::Int64{FCount} + N > kMaxCollectionCapacity) Error("AtInsertVeyCol - Capacity out of range");
  const LongInt P = detail::PositionOfIndex(AIndex, FBaseIndex);
  if (P < 0 || P > FCount) Error("AtInsertVeyCol - AIndex out of range");
  // A copy of the references, since ACollection may be this collection.
  const std::vector<void*> Source(ACollection->Slots(), ACollection->Slots() + N);
  if (FCount + N > GetCapacity())
    SetCapacity(std::min<LongInt>(FCount + N + GetDelta(GetCapacity()), kMaxCollectionCapacity));
  else if (FCount + N > FCapacity)
    CommitSlots(FCount + N);
  std::memmove(Slots() + P + N, Slots() + P, static_cast<std::size_t>(FCount - P) * kSlot);
  // The pointers are copied, not the items, so both collections then refer to the same items.
  std::copy(Source.begin(), Source.end(), Slots() + P);
  FCount += N;
}

void TVeyCollection::AtDelete(LongInt AIndex) {
  const LongInt P = CheckedPosition(AIndex, "AtDelete - AIndex out of range");
  // The count drops first, so it also gives the number of slots to shift: deleting position 1 of 4
  // items moves 3 - 1 = 2.
  --FCount;
  std::memmove(Slots() + P, Slots() + P + 1, static_cast<std::size_t>(FCount - P) * kSlot);
  Slots()[FCount] = nullptr;
}

void TVeyCollection::DeleteItem(const void* AItem) {
  const LongInt I = IndexOf(AItem);
  if (I != -1) AtDelete(I);
}

// Drops the tail without disposing of it and returns the new count. An empty collection has no
// valid index, so the call raises an error there.
LongInt TVeyCollection::DeleteFromIndex(LongInt AIndex) {
  if (!IsIndex(AIndex)) Error("DeleteFromIndex - AIndex out of range");
  const LongInt P = AIndex - FBaseIndex;
  std::fill(Slots() + P, Slots() + FCount, nullptr);  // the slots beyond the count are nil already
  FCount = P;
  return FCount;
}

void TVeyCollection::Delete() {
  if (FItems.Data()) std::fill(Slots(), Slots() + FCount, nullptr);
  FCount = 0;
}

// Closes the gaps left by nil items and keeps the order of the rest: a, nil, b, nil becomes a, b
// with a count of 2. The freed slots are refilled with nil, and the capacity stays.
void TVeyCollection::Pack() {
  void** Slot = Slots();
  const auto End = std::remove(Slot, Slot + FCount, nullptr);
  std::fill(End, Slot + FCount, nullptr);
  FCount = static_cast<LongInt>(End - Slot);
}

void TVeyCollection::AtClear(LongInt AIndex) {
  const LongInt P = CheckedPosition(AIndex, "AtClear - AIndex out of range");
  void* Item = Slots()[P];
  AtDelete(AIndex);  // out of the collection first, so a failing disposal leaves no dangling slot
  DispItem(Item);
}

LongInt TVeyCollection::ClearFromIndex(LongInt AIndex) {
  if (!IsIndex(AIndex)) Error("ClearFromIndex - AIndex out of range");
  DisposeFrom(AIndex - FBaseIndex);
  // The count falls after the disposals. If one of them raises, the collection keeps its old
  // count, with nil in the slots already handled.
  DeleteFromIndex(AIndex);
  FSorted = false;
  return FCount;
}

// Works on an empty collection too, unlike ClearFromIndex, because it takes no index. FSorted and
// the capacity are kept.
void TVeyCollection::Clear() {
  DisposeFrom(0);
  Delete();
}

void TVeyCollection::Exchange(LongInt AIndex1, LongInt AIndex2) {
  const LongInt P1 = CheckedPosition(AIndex1, "Exchange - AIndex1 out of range");
  const LongInt P2 = CheckedPosition(AIndex2, "Exchange - AIndex2 out of range");
  std::swap(Slots()[P1], Slots()[P2]);
}

// The item ends up at ANewIndex and those between shift by one. From a, b, c, d, moving position 3
// to 1 gives a, d, b, c, and moving 0 to 2 gives b, c, a, d.
void TVeyCollection::Move(LongInt ACurIndex, LongInt ANewIndex) {
  const LongInt Cur = CheckedPosition(ACurIndex, "Move - ACurIndex out of range");
  const LongInt New = CheckedPosition(ANewIndex, "Move - ANewIndex out of range");
  void** Slot = Slots();
  if (Cur > New)
    std::rotate(Slot + New, Slot + Cur, Slot + Cur + 1);
  else if (Cur < New)
    std::rotate(Slot + Cur, Slot + Cur + 1, Slot + New + 1);
}

// A nil ACompare falls back on FCompare. FSorted and FCompare are not changed, and equal items may
// change their relative order.
void TVeyCollection::Sort(TCollectionCompare ACompare) {
  if (FCount < 2) return;
  const TCollectionCompare Compare = ACompare ? ACompare : FCompare;
  if (!Compare) Error("Sort - Compare = NIL");
  // Adapts the slots to QuickSortRange. The three buffers hold the two scanned pointers and the
  // pivot, so swapping moves pointers and not items.
  struct TOps {
    void** Slot;
    TCollectionCompare Fn;
    void* Buffer[3];
    void Load(int AWhich, LongInt APosition) { Buffer[AWhich] = Slot[APosition]; }
    void Save(int AWhich, LongInt APosition) { Slot[APosition] = Buffer[AWhich]; }
    LongInt Compare(int A, int B) const { return Fn(Buffer[A], Buffer[B]); }
  } Ops{Slots(), Compare, {}};
  QuickSortRange(Ops, 0, FCount - 1);
}

void TVeyCollection::ForEach(TCollectionAction AAction) {
  const LongInt N = FCount;
  // The action may change the collection: items added beyond the starting count are not visited, a
  // shrinking count ends the loop, and Slots() is read afresh on each pass in case the block
  // moved. The action gets the slot's address, so it can replace the item.
  for (LongInt P = 0; P < N && P < FCount; ++P) AAction(detail::IndexOfPosition(P, FBaseIndex), Slots() + P);
}

void* TVeyCollection::FirstThat(TCollectionTest ATest) const {
  const LongInt N = FCount;
  for (LongInt P = 0; P < N && P < FCount; ++P)
    if (ATest(detail::IndexOfPosition(P, FBaseIndex), Slots() + P)) return Slots()[P];
  return nullptr;
}

void* TVeyCollection::LastThat(TCollectionTest ATest) const {
  for (LongInt P = FCount - 1; P >= 0; --P)
    if (P < FCount && ATest(detail::IndexOfPosition(P, FBaseIndex), Slots() + P)) return Slots()[P];
  return nullptr;
}

TVeyCollection* TVeyCollection::CopyDispCollection() const {
  TVeyCollection* Result = nullptr;
  try {
    std::unique_ptr<TLomaObject> Copy(CopyObject());
    if (auto* C = dynamic_cast<TVeyCollection*>(Copy.get())) {
      // Store writes neither the sorted flag nor the compare function, so both are carried over
      // here.
      C->FSorted = FSorted;
      C->FCompare = FCompare;
      Result = C;
      // Ownership is given up once the copy has proved to be a TVeyCollection; an object of
      // another class is deleted with Copy, and the error below is raised.
      Copy.release();
    }
  } catch (...) {  // any failure is reported as the copy's own error below
  }
  if (!Result) Error("CopyDispCollection");
  return Result;
}

// Makes a plain TVeyCollection that shares this collection's item pointers. Its dmiNoDispItem mode
// means that Store refuses it.
TVeyCollection* TVeyCollection::CopyNoDispCollection() const {
  TVeyCollection* Result = nullptr;
  try {
    auto Copy = std::make_unique<TVeyCollection>(dmiNoDispItem);
    Copy->SetCapacity(FCapacity);
    // Must follow SetCapacity, which resets this field to 0.
    Copy->FDeclaredCapacity = FDeclaredCapacity;
    if (FCount > 0) std::copy(Slots(), Slots() + FCount, Copy->Slots());
    Copy->FCount = FCount;
    Copy->FSorted = FSorted;
    Copy->FCompare = FCompare;
    Copy->FBaseIndex = FBaseIndex;
    Result = Copy.release();
  } catch (...) {  // reported as the collection's own error below
  }
  // Raised outside the try block, since the catch-all there would swallow it.
  if (!Result) Error("CopyNoDispCollection");
  return Result;
}

TVeyCollection* CreateDispCollection() {
  return new TVeyCollection(dmiDispItem);
}

TVeyCollection* CreateNoDispCollection() {
  return new TVeyCollection(dmiNoDispItem);
}

void StoreVeyCollection(TStream* AStream, const TVeyCollection* ACollection) {
  TLomaObject::StoreStream(AStream, ACollection);
}

// The caller has to check the class of the result, which is handed on as LoadStream returns it.
TLomaObject* LoadVeyCollection(TStream* AStream, void*& AData) {
  return TLomaObject::LoadStream(AStream, AData);
}

}  // namespace loma
