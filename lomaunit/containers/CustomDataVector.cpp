/*
 * Keeps fixed-size records in one block and does the work that the inline Add leaves out: loading,
 * growth, sorted insertion, removal, searching and sorting. Public methods turn based indexes into
 * positions, and At and Bytes turn those into addresses and sizes. Capacity is split into
 * committed slots and a larger stored figure, and growth draws on the stored figure first.
 * FInOrder decides how a sorted Add searches; unsorted writes may leave it stale because SetSorted
 * sorts again on entry. The inline Add relies on the limits from UpdateAppendLimit, so these must
 * be refreshed whenever their inputs change.
 */
#include "lomaunit/containers/CustomDataVector.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "lomaunit/containers/QuickSort.h"
#include "lomaunit/containers/SortedPlace.h"
#include "lomaunit/core/LConst.h"
#include "platform/rtl/Checked.h"
#include "platform/rtl/Format.h"

namespace loma {

using vcl::CheckedAdd;
using vcl::LongInt;

LOMA_IMPLEMENT_CLASS(TCustomDataVector, TLomaObject)

namespace {

bool AllZero(const char* AItem, LongInt ASize) noexcept {
  // Comparing the item with itself one byte further on shows that each byte equals its neighbour;
  // with the first byte zero, all are. ASize must be at least 1.
  return AItem[0] == 0 && (ASize == 1 || std::memcmp(AItem, AItem + 1, static_cast<std::size_t>(ASize) - 1) == 0);
}

}  // namespace

TCustomDataVector::TCustomDataVector(LongInt ASizeItem)
    : TCustomDataVector(ASizeItem, TClassError::Making<ECustomDataVectorError>(this, StaticClass())) {}

TCustomDataVector::TCustomDataVector(LongInt ASizeItem, const TClassError& AError) {
  if (ASizeItem == 0) AError("Create - ASizeItem = 0");
  if (ASizeItem < 0) AError("Create - ASizeItem < 0");
  if (ASizeItem > kMaxDataVectorBlock) AError("Create - ASizeItem overflow");
  FSizeItem = ASizeItem;
}

TCustomDataVector::TCustomDataVector(TStream* AStream, void*& AData)
    : TCustomDataVector(AStream, AData, TClassError::Making<ECustomDataVectorError>(this, StaticClass())) {}

TCustomDataVector::TCustomDataVector(TStream* AStream, void*& AData, const TClassError& AError, LongInt AStoredSizeItem)
    : TLomaObject(AStream, AData) {
  ReadVersion(AStream);
  const LongInt Count = ReadLongInt(AStream);
  const LongInt Capacity = ReadLongInt(AStream);
  const LongInt SizeItem = ReadLongInt(AStream);
  const LongInt BaseIndex = ReadLongInt(AStream);
  // Everything read is checked before anything is allocated.
  if (Count < 0) AError("SetCount - ACount < 0");
  if (SizeItem < 0) AError("Load - FSizeItem < 0");
  if (SizeItem == 0) AError("SetCapacity - FSizeItem = 0");
  if (SizeItem > kMaxDataVectorBlock) AError("Load - FSizeItem overflow");
  if (Capacity < Count) AError("SetCapacity - ACapacity < FCount");
  // The product is taken in 64 bits: 70000 slots of 70000 bytes make 4900000000. Since Count is at
  // most Capacity, this also bounds the item bytes multiplied in 32 bits below.
  if (vcl::Int64{Capacity} * SizeItem > kMaxDataVectorBlock) AError("SetCapacity - ACapacity overflow");
  if (AStoredSizeItem != 0 && SizeItem != AStoredSizeItem)
    AError(vcl::Format("Load - FSizeItem <> %d", {AStoredSizeItem}));
  if (BaseIndex < 0) AError("SetBaseIndex - ABaseIndex<0");
  // A base of 2147483647 leaves room for one index, so a count of 1 passes and a count of 2 is
  // refused.
  if (!detail::BasedIndexesFit(BaseIndex, Count)) AError("Load - FBaseIndex overflow");

  // The items arrive in growing chunks; the slots beyond the count are committed when used.
  FSizeItem = SizeItem;
  const LongInt ItemBytes = Count * SizeItem;  // at most the block limit
  std::size_t Held = 0;
  detail::ReadInChunks(AStream, ItemBytes, [this, &Held, ItemBytes](vcl::Int64 ABytes) {
    FItems.Resize(Held, static_cast<std::size_t>(ABytes), static_cast<std::size_t>(ItemBytes));
    Held = static_cast<std::size_t>(ABytes);
    return FItems.Data();
  });
  FCount = Count;
  FCapacity = Count;
  // With a count of 3 and a stored capacity of 100, FCapacity is 3 and FDeclaredCapacity is 100.
  // Equal figures leave nothing to commit later, hence 0.
  FDeclaredCapacity = Capacity > Count ? Capacity : 0;
  FBaseIndex = BaseIndex;
  UpdateAppendLimit();
}

TCustomDataVector::~TCustomDataVector() = default;

void TCustomDataVector::Store(TStream* AStream) const {
  TLomaObject::Store(AStream);
  WriteVersion(AStream, 0);
  WriteLongInt(AStream, FCount);
  // Writes the reported capacity, so a stored figure survives loading and storing again even if
  // its slots were never committed.
  WriteLongInt(AStream, GetCapacity());
  WriteLongInt(AStream, FSizeItem);
  WriteLongInt(AStream, FBaseIndex);
  if (FCount > 0) AStream->WriteBuffer(At(0), static_cast<LongInt>(Bytes(FCount)));
}

void TCustomDataVector::Error(const AnsiString& AMsg) const {
  RaiseClassError<ECustomDataVectorError>(ClassType(), AMsg);
}

LongInt TCustomDataVector::CheckedPosition(LongInt AIndex, const char* AMsg) const {
  const LongInt P = detail::PositionOfIndex(AIndex, FBaseIndex);
  if (P < 0 || P >= FCount) Error(AMsg);
  return P;
}

void TCustomDataVector::MakeScratch() {
  // The non-throwing form lets a failed allocation surface as EOutOfMemory instead of
  // std::bad_alloc. The item size is fixed after construction, so the buffer never needs resizing.
  FScratch.reset(new (std::nothrow) char[static_cast<std::size_t>(FSizeItem)]);
  if (!FScratch) throw vcl::EOutOfMemory();
}

void TCustomDataVector::CommitSlots(LongInt AMinimum) {
  // With 10 committed slots, a minimum of 11 and a stored capacity of 100, the target is 10 * 3 /
  // 2 + 4 = 19; a stored capacity of 15 would cap it at 15. The 64-bit arithmetic keeps the
  // tripling from overflowing.
  const LongInt Target = static_cast<LongInt>(
      std::min<vcl::Int64>(FDeclaredCapacity, std::max<vcl::Int64>(AMinimum, vcl::Int64{FCapacity} * 3 / 2 + 4)));
  FItems.Resize(Bytes(FCapacity), Bytes(Target), Bytes(FDeclaredCapacity));
  FCapacity = Target;
  // Once all the stored slots are committed, 0 sends later growth through SetCapacity and allows
  // inline steps again.
  if (Target == FDeclaredCapacity) FDeclaredCapacity = 0;
  UpdateAppendLimit();
}

void TCustomDataVector::SetCapacity(LongInt ACapacity) {
  if (FSizeItem == 0) Error("SetCapacity - FSizeItem = 0");
  if (ACapacity < FCount) Error("SetCapacity - ACapacity < FCount");
  // A product beyond 2147483647 raises EIntOverflow here; one that fits but exceeds the block
  // limit gets the class's own error.
  const LongInt Block = vcl::CheckedMul(ACapacity, FSizeItem);
  if (Block > kMaxDataVectorBlock) Error("SetCapacity - ACapacity overflow");
  FDeclaredCapacity = 0;
  if (ACapacity != FCapacity || !FItems.Data()) {
    FItems.Resize(Bytes(FCapacity), static_cast<std::size_t>(Block), kMaxDataVectorBlock);
    FCapacity = ACapacity;
  }
  UpdateAppendLimit();
}

void TCustomDataVector::Grow() {
  // AddSlow and AtInsert call this when the committed slots are full, so one more item still lies
  // within the stored capacity.
  if (FDeclaredCapacity > FCapacity)
    CommitSlots(FCount + 1);
  else
    SetCapacity(CheckedAdd(FCapacity, GetDelta(FCapacity)));
}

void TCustomDataVector::UpdateAppendLimit() noexcept {
  FIndexLimit = detail::BasedIndexRoom(FBaseIndex);
  // A limit of 0 sends each sorted Add to AddSlow, which looks for the item's place.
  FAppendLimit = FSorted ? 0 : std::min(FCapacity, FIndexLimit);
  FStepLimit = 0;
  if (FSorted || FDeclaredCapacity != 0 || FCapacity <= 8) return;
  // The slots the inline steps may reach: zeroed, within the block limit and the index limit. A step
  // at count C needs C + kInlineStep of them.
  const std::size_t Zeroed =
      std::min(FItems.ZeroedUpTo(Bytes(FCapacity)), static_cast<std::size_t>(kMaxDataVectorBlock));
  const auto Slots = static_cast<LongInt>(
      std::min(Zeroed / static_cast<std::size_t>(FSizeItem), static_cast<std::size_t>(FIndexLimit)));
  // With 100 usable slots the limit is 85: a step at count 84 reaches exactly slot 100, while one
  // at 85 would need 101.
  FStepLimit = Slots > kInlineStep ? Slots - kInlineStep + 1 : 0;
}

void TCustomDataVector::SetCount(LongInt ACount) {
  if (ACount < 0) Error("SetCount - ACount < 0");
  // Only a count above the reported capacity needs a new capacity; a count within the stored
  // figure just commits more of its slots.
  if (ACount > GetCapacity())
    SetCapacity(ACount);
  else if (ACount > FCapacity)
    CommitSlots(ACount);
  if (ACount < FCount) {
    // The hook runs while the items and the old count are still in place, so a descendant can
    // still reach each item by its index. Zeroing comes afterwards and keeps the unused slots zero
    // for later growth.
    for (LongInt P = ACount; P < FCount; ++P) ClearItem(detail::IndexOfPosition(P, FBaseIndex));
    std::memset(At(ACount), 0, Bytes(FCount - ACount));
  }
  // The new items are all zero and may belong before their predecessors under FCompare. A single
  // item is in order by itself.
  if (ACount > FCount && ACount > 1) FInOrder = false;
  if (ACount <= 1) FInOrder = true;
  FCount = ACount;
}

void TCustomDataVector::SetSorted(bool AValue) {
  if (AValue == FSorted) return;
  if (AValue) {
    if (FCount > 1) {
      // Up to one item needs no compare function here; AddSlow asks for one when a second item
      // arrives.
      if (!FCompare) Error("SetSorted - FCompare = NIL");
      Sort(FCompare);
    }
    FInOrder = true;
  }
  // Set after sorting, so an error from Sort leaves the vector in unsorted mode.
  FSorted = AValue;
  UpdateAppendLimit();
}

void TCustomDataVector::SetCompare(TVectorCompare ACompare) noexcept {
  // The known order belongs to the old function. Nothing is sorted again here, so a sorted vector
  // keeps its present arrangement.
  if (ACompare != FCompare) FInOrder = false;
  FCompare = ACompare;
}

void TCustomDataVector::SetBaseIndex(LongInt ABaseIndex) {
  if (ABaseIndex < 0) Error("SetBaseIndex - ABaseIndex<0");
  FBaseIndex = ABaseIndex;
  UpdateAppendLimit();
}

LongInt TCustomDataVector::GetLastIndex() const {
  return detail::LastBasedIndex(FBaseIndex, FCount);
}

void* TCustomDataVector::GetItem(LongInt AIndex) {
  void* Item = At(CheckedPosition(AIndex, "GetItem - AIndex out of range"));
  FInOrder = false;  // the caller may change the item
  return Item;
}

const void* TCustomDataVector::GetItem(LongInt AIndex) const {
  return At(CheckedPosition(AIndex, "GetItem - AIndex out of range"));
}

void TCustomDataVector::PutItem(LongInt AIndex, const void* AItem) {
  const LongInt P = CheckedPosition(AIndex, "PutItem - AIndex out of range");
  if (FSorted) Error("PutItem - FSorted = TRUE");
  // Comes after both checks, so a refused write discards nothing, and before the copy, so the hook
  // still sees the old bytes.
  ClearItem(AIndex);
  if (AItem)
    std::memmove(At(P), AItem, static_cast<std::size_t>(FSizeItem));
  else
    std::memset(At(P), 0, static_cast<std::size_t>(FSizeItem));
}

void TCustomDataVector::SetItem(LongInt AIndex, const void* AItem) {
  if (!AItem) return PutItem(AIndex, nullptr);
  // PutItem calls ClearItem before it copies, and a descendant's hook may change the bytes AItem
  // points to. The scratch copy keeps the new value intact.
  char* Item = Scratch();
  std::memmove(Item, AItem, static_cast<std::size_t>(FSizeItem));
  PutItem(AIndex, Item);
}

void TCustomDataVector::RetItem(LongInt AIndex, void* ABuffer) const {
  const LongInt P = CheckedPosition(AIndex, "GetItem - AIndex out of range");
  std::memmove(ABuffer, At(P), static_cast<std::size_t>(FSizeItem));
}

LongInt TCustomDataVector::AddSlow(const void* AItem) {
  // Must precede Grow: growth may move the block, and an AItem inside it would then point to
  // released memory.
  const void* Item = Source(AItem);
  if (FCount == FCapacity) Grow();
  LongInt Position = FCount;
  if (FSorted && FCount > 0) {
    if (!FCompare) Error("Add - FCompare = NIL");
    // Up to one item is in order whatever FInOrder says, so the second Add can restore a known
    // order.
    const bool InOrder = FInOrder || FCount <= 1;
    const TSortedPlace Place =
        FindSortedPlace(FCount, InOrder, [this, Item](LongInt P) { return FCompare(At(P), Item); });
    Position = Place.Position;
    FInOrder = InOrder && Place.Declared;
  }
  // Computed before any item moves, so an index overflow raises with the items untouched.
  const LongInt Result = detail::IndexOfPosition(Position, FBaseIndex);
  // Inserting at position 2 of 5 moves the three items 2 to 4 up to 3 to 5. The ranges overlap,
  // hence memmove.
  if (Position < FCount) std::memmove(At(Position + 1), At(Position), Bytes(FCount - Position));
  CopyItem(At(Position), Item);
  ++FCount;
  return Result;
}

LongInt TCustomDataVector::AddSlowWords(std::uint64_t AWord0, std::uint64_t AWord1) {
  // The two words lie side by side, so AddSlow can read up to 16 bytes as one item. The array is
  // outside the block, so Source passes it on without copying.
  const std::uint64_t Words[2] = {AWord0, AWord1};
  return AddSlow(Words);
}

void TCustomDataVector::AtInsert(LongInt AIndex, const void* AItem) {
  const LongInt P = detail::PositionOfIndex(AIndex, FBaseIndex);
  // A position equal to FCount is allowed and appends.
  if (P < 0 || P > FCount) Error("AtInsert - AIndex out of range");
  if (FSorted) Error("AtInsert - FSorted = TRUE");
  // Taken before Grow and the shift, either of which could change what AItem points to.
  const void* Item = Source(AItem);
  if (FCount == FCapacity) Grow();
  if (P < FCount) std::memmove(At(P + 1), At(P), Bytes(FCount - P));
  CopyItem(At(P), Item);
  ++FCount;
}

void TCustomDataVector::AtClear(LongInt AIndex) {
  const LongInt P = CheckedPosition(AIndex, "AtClear - AIndex out of range");
  ClearItem(AIndex);
  // Lowering the count first makes FCount - P the number of items behind the gap: removing
  // position 1 of 5 moves 4 - 1 = 3 items. The slot left over at the end is then zeroed.
  --FCount;
  std::memmove(At(P), At(P + 1), Bytes(FCount - P));
  std::memset(At(FCount), 0, static_cast<std::size_t>(FSizeItem));
  if (FCount <= 1) FInOrder = true;
}

void TCustomDataVector::Clear() {
  if (FItems.Data()) {
    // The hooks all run before the block is zeroed. The zeroing covers the unused committed slots
    // too.
    for (LongInt P = 0; P < FCount; ++P) ClearItem(detail::IndexOfPosition(P, FBaseIndex));
    std::memset(At(0), 0, Bytes(FCapacity));
  }
  FCount = 0;
  FInOrder = true;
}

// R reads and W writes, with W never ahead of R, so the kept items stay in their relative order
// and FInOrder remains true if it was. ClearItem is not called for the dropped items.
void TCustomDataVector::Pack() {
  LongInt W = 0;
  for (LongInt R = 0; R < FCount; ++R) {
    if (AllZero(At(R), FSizeItem)) continue;
    if (W != R) CopyItem(At(W), At(R));
    ++W;
  }
  // Erases the old copies of items that moved down: A, zero, B becomes A, B, and the third slot,
  // which still holds B, is cleared.
  if (FItems.Data()) std::memset(At(W), 0, Bytes(FCapacity - W));
  FCount = W;
  if (FCount <= 1) FInOrder = true;
}

LongInt TCustomDataVector::IndexOf(const void* AItem) const {
  const auto Size = static_cast<std::size_t>(FSizeItem);
  // Compares raw bytes and ignores FCompare, so the search is linear even in sorted mode. Negative
  // base indexes are refused, so -1 cannot be a real index.
  for (LongInt P = 0; P < FCount; ++P) {
    const char* Item = At(P);
    if (AItem ? std::memcmp(Item, AItem, Size) == 0 : AllZero(Item, FSizeItem))
      return detail::IndexOfPosition(P, FBaseIndex);
  }
  return -1;
}

bool TCustomDataVector::IsIndex(LongInt AIndex) const noexcept {
  return detail::HoldsBasedIndex(AIndex, FBaseIndex, FCount);
}

void TCustomDataVector::Exchange(LongInt AIndex1, LongInt AIndex2) {
  const LongInt P1 = CheckedPosition(AIndex1, "Exchange - AIndex1 out of range");
  const LongInt P2 = CheckedPosition(AIndex2, "Exchange - AIndex2 out of range");
  // Returning here keeps the known order, since nothing changes.
  if (P1 == P2) return;
  // The scratch item is obtained before any item is touched, so a failed allocation leaves the
  // vector as it was.
  char* Item = Scratch();
  CopyItem(Item, At(P1));
  CopyItem(At(P1), At(P2));
  CopyItem(At(P2), Item);
  FInOrder = false;
}

void TCustomDataVector::Move(LongInt ACurIndex, LongInt ANewIndex) {
  const LongInt Cur = CheckedPosition(ACurIndex, "Move - ACurIndex out of range");
  const LongInt New = CheckedPosition(ANewIndex, "Move - ANewIndex out of range");
  if (Cur == New) return;
  char* Item = Scratch();
  CopyItem(Item, At(Cur));
  // Moving 4 to 1 shifts items 1 to 3 up one slot; moving 1 to 4 shifts items 2 to 4 down one.
  // Either way three items close the gap and free the target slot.
  if (Cur > New)
    std::memmove(At(New + 1), At(New), Bytes(Cur - New));
  else
    std::memmove(At(Cur), At(Cur + 1), Bytes(New - Cur));
  CopyItem(At(New), Item);
  FInOrder = false;
}

void TCustomDataVector::AddDataVector(const TCustomDataVector* AVector) {
  if (!AVector) return;
  // Add reads this vector's item size from each source item, so the sizes must match.
  if (AVector->FSizeItem != FSizeItem) Error("AddDataVector - SizeItem not identical");
  const LongInt N = AVector->FCount;
  if (AVector == this && N > 0) {
    // Sorted Adds move the items and may move the block: add copies of the items held now.
    const std::unique_ptr<char[]> Held(new char[Bytes(N)]);
    std::memcpy(Held.get(), At(0), Bytes(N));
    for (LongInt P = 0; P < N; ++P) Add(Held.get() + Bytes(P));
    return;
  }
  for (LongInt P = 0; P < N; ++P) Add(AVector->At(P));
}

void TCustomDataVector::ForEach(TVectorAction AAction) {
  FInOrder = false;  // the action may change the items
  const LongInt N = FCount;
  // N keeps items added by the action from being visited, and the test against FCount stops the
  // loop if the action removes some. At is evaluated on each pass because the block may have
  // moved.
  for (LongInt P = 0; P < N && P < FCount; ++P) AAction(detail::IndexOfPosition(P, FBaseIndex), At(P));
}

LongInt TCustomDataVector::FirstThat(TVectorTest ATest) const {
  const LongInt N = FCount;
  for (LongInt P = 0; P < N && P < FCount; ++P) {
    const LongInt Index = detail::IndexOfPosition(P, FBaseIndex);
    if (ATest(Index, At(P))) return Index;
  }
  return -1;
}

LongInt TCustomDataVector::LastThat(TVectorTest ATest) const {
  for (LongInt P = FCount - 1; P >= 0; --P) {
    // If the test shortened the vector, positions past the new end are passed over until the walk
    // is back among the items.
    if (P >= FCount) continue;
    const LongInt Index = detail::IndexOfPosition(P, FBaseIndex);
    if (ATest(Index, At(P))) return Index;
  }
  return -1;
}

void TCustomDataVector::Sort(TVectorCompare ACompare) {
  if (FCount <= 1) return;
  const TVectorCompare Compare = ACompare ? ACompare : FCompare;
  if (!Compare) Error("Sort - Compare = NIL");
  // The compare function sees private copies: two scanned items and the pivot.
  struct TOps {
    TCustomDataVector* Self;
    TVectorCompare Fn;
    std::unique_ptr<char[]> Buffers;
    // Slots 0 to 2 lie one item size apart in a single allocation, which is released even if the
    // compare function raises.
    char* Buffer(int AWhich) const { return Buffers.get() + Self->Bytes(AWhich); }
    void Load(int AWhich, LongInt APosition) { Self->CopyItem(Buffer(AWhich), Self->At(APosition)); }
    void Save(int AWhich, LongInt APosition) { Self->CopyItem(Self->At(APosition), Buffer(AWhich)); }
    LongInt Compare(int A, int B) const { return Fn(Buffer(A), Buffer(B)); }
  } Ops{this, Compare, std::unique_ptr<char[]>(new char[Bytes(3)])};
  // Cleared for the duration of the sort: if the compare function raises halfway, the order stays
  // unknown.
  FInOrder = false;
  QuickSortRange(Ops, 0, FCount - 1);
  // Sorting with another function says nothing about the order under FCompare, so a sorted Add
  // must not binary-search afterwards.
  FInOrder = Compare == FCompare;
}

// Plain byte records need no release. A descendant whose items own something replaces this hook.
void TCustomDataVector::ClearItem(LongInt) {}

}  // namespace loma
