#pragma once
// TCustomDataVector: a growable array of fixed-size records held by value in one block. The item size
// is fixed when the vector is made; items are copied in and out as exactly that many bytes and are
// addressed by based indexes (position + BaseIndex). Every byte beyond the items in use is zero, so
// growing the count exposes all-zero items.
//
// Sorted mode keeps the order of the compare function on Add and refuses positional writes. The
// vector knows its items are in order after sorting and as long as it changes them itself; Exchange,
// Move, a larger count, a new compare function and handing out writable item pointers (GetItem,
// GetFItems, ForEach) make the order unknown, and Add then scans linearly as it always may. While the
// order is known Add binary-searches, so an item changed behind the vector's back (through a pointer
// kept from before a sort) can put a later Add elsewhere than the plain scan would: take a fresh
// pointer for each change.
//
// Errors raise the class's own exception with "<class name>: <text>." and leave the vector as it
// was; index arithmetic is overflow-checked (EIntOverflow).
//
// Stored form: the object framing, a version word (0), Count, Capacity, SizeItem, BaseIndex (signed
// 32-bit each) and the Count * SizeItem bytes of the items. Loading refuses a negative count, item size
// or base index, a capacity below the count, a block larger than the limit (all with the class's own
// error) and a base index whose last item's index would not fit ("Load - FBaseIndex overflow"), before
// allocating; the items are read in growing chunks, so memory follows the bytes that arrive. The
// loaded vector is unsorted without a compare function.
//
// Memory: the slots up to the capacity are committed when SetCapacity or growth asks for them. A
// loaded vector whose stored capacity is above its count reports that capacity but commits its slots
// only as items arrive (Add, AtInsert, SetCount), so a stored capacity costs nothing until it is used.
// Clear and Pack zero the committed slots, so on a loaded vector they cost in proportion to its items.
//
// The scratch item (SizeItem bytes) is made when an operation first needs it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "lomaunit/containers/BasedIndex.h"
#include "lomaunit/containers/ClassError.h"
#include "lomaunit/containers/ItemBlock.h"
#include "lomaunit/core/LClasses.h"
#include "lomaunit/core/LConst.h"
#include "platform/rtl/Checked.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, ECustomDataVectorError, vcl::Exception, "")

// Callbacks get based indexes and pointers into the vector's block (Sort: pointers to private
// copies). A compare function returns -1, 0 or 1 for less, equal, greater.
using TVectorAction = void (*)(vcl::LongInt AIndex, void* AItem);
using TVectorTest = bool (*)(vcl::LongInt AIndex, const void* AItem);
using TVectorCompare = vcl::LongInt (*)(const void* AItem1, const void* AItem2);

// Largest item block in bytes.
inline constexpr vcl::LongInt kMaxDataVectorBlock = 0x7D000000;

class LOMA_UNIT_API TCustomDataVector : public TLomaObject {
  LOMA_DECLARE_CLASS()

 public:
  // An empty vector of ASizeItem-byte items: capacity 0, base index 0, unsorted, no compare function.
  explicit TCustomDataVector(vcl::LongInt ASizeItem);
  TCustomDataVector(TStream* AStream, void*& AData);
  // Releases the block. ClearItem is not called from here (C++ would only reach this class's own
  // hook); a descendant that replaces ClearItem calls Clear in its destructor.
  ~TCustomDataVector() override;

  void Store(TStream* AStream) const override;
  [[noreturn]] void Error(const AnsiString& AMsg) const override;

  vcl::LongInt GetCount() const noexcept { return FCount; }
  void SetCount(vcl::LongInt ACount);
  vcl::LongInt GetCapacity() const noexcept { return FDeclaredCapacity > FCapacity ? FDeclaredCapacity : FCapacity; }
  void SetCapacity(vcl::LongInt ACapacity);
  vcl::LongInt GetSizeItem() const noexcept { return FSizeItem; }
  bool GetSorted() const noexcept { return FSorted; }
  void SetSorted(bool AValue);
  TVectorCompare GetCompare() const noexcept { return FCompare; }
  void SetCompare(TVectorCompare ACompare) noexcept;
  vcl::LongInt GetBaseIndex() const noexcept { return FBaseIndex; }
  void SetBaseIndex(vcl::LongInt ABaseIndex);
  vcl::LongInt GetFirstIndex() const noexcept { return FBaseIndex; }
  vcl::LongInt GetLastIndex() const;

  // Pointer to the item's bytes, valid until the block next changes.
  void* GetItem(vcl::LongInt AIndex);
  const void* GetItem(vcl::LongInt AIndex) const;
  // Overwrites the item with SizeItem bytes from AItem (nil: zeroes it). Refused in sorted mode.
  void PutItem(vcl::LongInt AIndex, const void* AItem);
  // As PutItem; AItem may point into this vector.
  void SetItem(vcl::LongInt AIndex, const void* AItem);
  // Copies the item into ABuffer.
  void RetItem(vcl::LongInt AIndex, void* ABuffer) const;
  // The item block (Capacity * SizeItem bytes: the items, then zero slots), nil while the capacity is
  // 0. On a loaded vector whose stored capacity is above its count, asking for the writable block
  // commits the slots not yet committed (EOutOfMemory when that fails); the read-only block holds the
  // committed slots, at least the items.
  void* GetFItems() {
    CommitAll();
    FInOrder = false;  // the caller may change the items
    return FItems.Data();
  }
  const void* GetFItems() const noexcept { return FItems.Data(); }

  // Adds a copy of AItem at the end, or at its sorted place (before the items equal to it) in sorted
  // mode; returns its index. AItem may point into this vector; nil adds an all-zero item.
  vcl::LongInt Add(const void* AItem) {
    // The common case inline: unsorted, with a free slot or a growth step that the block's reserve
    // already holds. The block stays where it is then, so AItem may point into it. No call receives
    // AItem (items of the common sizes reach the slow path as values in registers, others as a copy in
    // the scratch item), so a caller's local item does not escape and a loop of Add calls need not
    // read it back after every item it stores.
    if (!AItem) [[unlikely]]
      return AddSlow(nullptr);
    // A chain of tests, not a switch: a jump table costs a taken indirect branch on every call.
    const vcl::LongInt SizeItem = FSizeItem;
    if (SizeItem == 4) return AddFixed<4>(AItem);
    if (SizeItem == 10) return AddFixed<10>(AItem);  // Extended
    if (SizeItem == 8) return AddFixed<8>(AItem);
    if (SizeItem == 12) return AddFixed<12>(AItem);
    if (SizeItem == 16) return AddFixed<16>(AItem);
    // The fields are read before the item is written: the byte copy may alias them.
    const vcl::LongInt Count = FCount, Base = FBaseIndex;
    const auto Size = static_cast<std::size_t>(SizeItem);
    char* const Data = FItems.Data();
    if (Count < FAppendLimit || StepIntoReserve(Count)) [[likely]] {
      AppendItem(Data + static_cast<std::size_t>(Count) * Size, static_cast<const char*>(AItem), Size);
      FCount = Count + 1;
      return Base + Count;
    }
    char* const Item = Scratch();
    std::memcpy(Item, AItem, Size);
    return AddSlow(Item);
  }
  // Inserts a copy before the item at AIndex (Count + BaseIndex appends). Refused in sorted mode.
  void AtInsert(vcl::LongInt AIndex, const void* AItem);
  // Removes the item and closes the gap.
  void AtClear(vcl::LongInt AIndex);
  // Removes all items; the capacity stays.
  virtual void Clear();
  // Removes every item whose bytes are all zero.
  void Pack();
  // Index of the first item equal to AItem in all bytes (nil: an all-zero item), or -1.
  virtual vcl::LongInt IndexOf(const void* AItem) const;
  bool IsIndex(vcl::LongInt AIndex) const noexcept;
  void Exchange(vcl::LongInt AIndex1, vcl::LongInt AIndex2);
  void Move(vcl::LongInt ACurIndex, vcl::LongInt ANewIndex);
  // Adds a copy of every item of AVector, in its order (nil: nothing).
  void AddDataVector(const TCustomDataVector* AVector);

  void ForEach(TVectorAction AAction);
  // Index of the first / last item for which ATest is true, or -1.
  vcl::LongInt FirstThat(TVectorTest ATest) const;
  vcl::LongInt LastThat(TVectorTest ATest) const;
  // Sorts with ACompare, or with the vector's compare function when ACompare is nil (not stable).
  virtual void Sort(TVectorCompare ACompare);

 protected:
  // For descendants: AError raises the descendant's own error while this constructor runs.
  TCustomDataVector(vcl::LongInt ASizeItem, const TClassError& AError);
  // A typed list passes its item size as AStoredSizeItem: a stored list with another item size is
  // refused ("Load - FSizeItem <> <size>") unless the vector refuses its header itself (0: any size).
  TCustomDataVector(TStream* AStream, void*& AData, const TClassError& AError, vcl::LongInt AStoredSizeItem = 0);

  // Called with the based index of each item just before it is discarded or overwritten.
  virtual void ClearItem(vcl::LongInt AIndex);
  // Grows the capacity by one step (4, 8, then 16 slots).
  void Grow();

 private:
  char* At(vcl::LongInt APosition) const noexcept { return FItems.Data() + Bytes(APosition); }
  std::size_t Bytes(vcl::LongInt AItems) const noexcept {
    return static_cast<std::size_t>(AItems) * static_cast<std::size_t>(FSizeItem);
  }
  // Copies one item; the common sizes are fixed-size copies the compiler inlines.
  void CopyItem(char* ADest, const void* ASource) const noexcept {
    switch (FSizeItem) {
      case 4: std::memcpy(ADest, ASource, 4); break;
      case 8: std::memcpy(ADest, ASource, 8); break;
      default: std::memcpy(ADest, ASource, static_cast<std::size_t>(FSizeItem));
    }
  }
  // The position of a based index, overflow-checked; raises AMsg when it addresses no item.
  vcl::LongInt CheckedPosition(vcl::LongInt AIndex, const char* AMsg) const;
  // AItem, or a copy of it in the scratch item when it lies in the block, or the zeroed scratch for nil.
  const void* Source(const void* AItem) {
    if (AItem && !FItems.Holds(AItem)) return AItem;
    char* Item = Scratch();
    if (AItem)
      CopyItem(Item, AItem);
    else
      std::memset(Item, 0, static_cast<std::size_t>(FSizeItem));
    return Item;
  }
  // The scratch item, made on first use.
  char* Scratch() {
    if (!FScratch) MakeScratch();
    return FScratch.get();
  }
  void MakeScratch();
  void CommitAll() {
    if (FDeclaredCapacity != 0) CommitSlots(FDeclaredCapacity);
  }
  // Commits slots of the stored capacity, at least AMinimum (at most that capacity), growing by half.
  void CommitSlots(vcl::LongInt AMinimum);
  // The 16-slot growth step of a full, unsorted vector, taken inline while FStepLimit says that the
  // block's zeroed reserve holds it and nothing else stands in the way; true when the item at ACount
  // can then be appended. Called only when ACount reached FAppendLimit, which is then the capacity.
  bool StepIntoReserve(vcl::LongInt ACount) noexcept {
    if (ACount >= FStepLimit) return false;
    FCapacity = ACount + kInlineStep;
    FAppendLimit = FCapacity;
    return true;
  }
  // Sets FIndexLimit, FAppendLimit and FStepLimit from the fields they follow; called after each change
  // of the capacity, the block, the base index or the sorted mode.
  void UpdateAppendLimit() noexcept;
  vcl::LongInt AddSlow(const void* AItem);
  // Add inlined at a call with a small item lets the compiler see reads of other sizes on paths that the
  // run-time item size never takes (beyond the caller's item, so also of bytes it never set).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  // Add of an item of N bytes (4, 8, 10, 12 or 16), read as two words before anything is written and
  // stored with fixed-size copies. The fields are read into locals first, so none is read again after
  // the item's bytes are stored (they may alias the fields), and the slow path gets the words by value.
  template <std::size_t N>
  vcl::LongInt AddFixed(const void* AItem) {
    static_assert(N >= 4 && N <= 16);
    std::uint64_t Words[2] = {0, 0};
    std::memcpy(Words, AItem, N);
    const vcl::LongInt Count = FCount, Base = FBaseIndex;
    char* const Data = FItems.Data();
    if (Count < FAppendLimit || StepIntoReserve(Count)) [[likely]] {
      std::memcpy(Data + static_cast<std::size_t>(Count) * N, Words, N);
      FCount = Count + 1;
      return Base + Count;
    }
    return AddSlowWords(Words[0], Words[1]);
  }
  // The slow path of AddFixed: the item's bytes are the bytes of AWord0, then of AWord1, as in memory.
  vcl::LongInt AddSlowWords(std::uint64_t AWord0, std::uint64_t AWord1);
  // Copies one item of ASize bytes into a free slot. Up to 32 bytes it reads the whole item before it
  // writes (as two overlapping fixed-size pieces), so a
  // source anywhere in the block is safe.
  static void AppendItem(char* ADest, const char* ASource, std::size_t ASize) noexcept {
    if (ASize > 32) return static_cast<void>(std::memmove(ADest, ASource, ASize));
    if (ASize > 16) return Pieces<16>(ADest, ASource, ASize);
    if (ASize > 8) return Pieces<8>(ADest, ASource, ASize);
    if (ASize > 4) return Pieces<4>(ADest, ASource, ASize);
    const char First = ASource[0], Middle = ASource[ASize / 2], Last = ASource[ASize - 1];  // 1 to 3 bytes
    ADest[0] = First;
    ADest[ASize / 2] = Middle;
    ADest[ASize - 1] = Last;
  }
  // ASize bytes, APiece <= ASize <= 2 * APiece, as the first and the last APiece bytes.
  template <std::size_t APiece>
  static void Pieces(char* ADest, const char* ASource, std::size_t ASize) noexcept {
    char Head[APiece], Tail[APiece];
    std::memcpy(Head, ASource, APiece);
    std::memcpy(Tail, ASource + ASize - APiece, APiece);
    std::memcpy(ADest, Head, APiece);
    std::memcpy(ADest + ASize - APiece, Tail, APiece);
  }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  detail::TItemBlock FItems;
  vcl::LongInt FCount = 0;
  // The committed slots; the block holds FCapacity * FSizeItem bytes.
  vcl::LongInt FCapacity = 0;
  // A stored capacity above the committed slots (0: none), reported as the capacity.
  vcl::LongInt FDeclaredCapacity = 0;
  vcl::LongInt FSizeItem = 0;
  std::unique_ptr<char[]> FScratch;
  bool FSorted = false;
  // Add appends inline while FCount is below this: 0 in sorted mode, else the capacity, or less when
  // the base index leaves fewer indexes.
  vcl::LongInt FAppendLimit = 0;
  // Counts below this still give the next item an index that fits a signed 32-bit value.
  vcl::LongInt FIndexLimit = INT32_MAX;
  // The items are known to be in the order of FCompare (meaningful in sorted mode).
  bool FInOrder = false;
  TVectorCompare FCompare = nullptr;
  vcl::LongInt FBaseIndex = 0;
  // A full vector whose count is below this grows by kInlineStep slots inline: it is unsorted, has no
  // stored capacity above its slots, its capacity is above 8 (so the step is 16 slots) and the step
  // stays within the block's zeroed reserve, the block limit and the index limit (0: no inline step).
  vcl::LongInt FStepLimit = 0;
  static constexpr vcl::LongInt kInlineStep = 16;
  static_assert(GetDelta(9) == kInlineStep && GetDelta(INT32_MAX) == kInlineStep);
};

}  // namespace loma
