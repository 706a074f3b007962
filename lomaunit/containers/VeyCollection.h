#pragma once
// TVeyCollection: a growable list of item references with based indexes and an optional sorted mode,
// like the data vector, and a disposal mode. An owning collection (dmiDispItem) disposes an item when
// a clearing operation removes it, when PutItem replaces it and when the collection is destroyed; a
// non-owning one (dmiNoDispItem) only forgets references. AtDelete, DeleteItem, DeleteFromIndex,
// Delete and Pack never dispose.
//
// Items are pointers. By default they are objects: a vcl::TObject* held as void* (convert objects of
// classes with several bases to vcl::TObject* first), stored and loaded with the object framing and
// disposed with delete. A descendant that holds other items (records) passes its own item operations
// to the protected constructors; the operations are used from construction to destruction, so loading
// and the final Clear use the descendant's own items.
//
// Sorted Add scans linearly from the probe: the items are objects whose keys may change without the
// collection knowing, so no faster search could promise the same place.
//
// Stored form (owning collections only): the object framing, a version word (0), Count, Capacity,
// each item in order, BaseIndex. Loading refuses a negative count, a capacity below the count or above
// the limit, before allocating, and a negative base index or one whose last item's index would not fit
// ("Load - FBaseIndex overflow"); a failure part-way disposes the items loaded so far.
//
// Memory: the slots up to the capacity are committed when SetCapacity or growth asks for them. A
// loaded collection whose stored capacity is above its count reports that capacity but commits its
// slots only as items arrive, so a stored capacity or count costs nothing that the stream's items do
// not back.
#include <type_traits>

#include "lomaunit/containers/ClassError.h"
#include "lomaunit/containers/ItemBlock.h"
#include "lomaunit/core/LClasses.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EVeyCollectionError, vcl::Exception, "")

enum TDispModeItem { dmiDispItem = 0, dmiNoDispItem = 1 };

// Callbacks get based indexes and the address of the item's slot (ForEach may replace the item).
// A compare function gets two items, the existing one first, and returns -1, 0 or 1.
using TCollectionAction = void (*)(vcl::LongInt AIndex, void** ASlot);
using TCollectionTest = bool (*)(vcl::LongInt AIndex, void* const* ASlot);
using TCollectionCompare = vcl::LongInt (*)(const void* AItem1, const void* AItem2);

// Largest capacity of a collection.
inline constexpr vcl::LongInt kMaxCollectionCapacity = 0x7FFFFFF;

class TVeyCollection;

// How a collection reads, writes and disposes its items.
struct TCollectionItemOps {
  void* (*LoadItem)(TStream* AStream, void*& AData);
  void (*StoreItem)(const TVeyCollection& ACollection, TStream* AStream, const void* AItem);
  // Disposes one item; in owning mode it also gets the nil of an empty slot.
  void (*ClearItem)(void* AItem);
  // The fewest bytes one stored item takes. Loading does not need it (slots are committed as items
  // arrive); kept for descendants that declare their item operations.
  vcl::LongInt MinStoredSize;
};

// Object items: LoadStream, StoreStream (an item that is not a TLomaObject cannot be stored), delete.
LOMA_UNIT_API const TCollectionItemOps& ObjectItemOps() noexcept;

class LOMA_UNIT_API TVeyCollection : public TLomaObject {
  LOMA_DECLARE_CLASS()

 public:
  // An empty collection: capacity 0, base index 0, unsorted, no compare function.
  explicit TVeyCollection(TDispModeItem ADispMode = dmiDispItem);
  TVeyCollection(TStream* AStream, void*& AData);
  // Clear (disposing in owning mode), then releases the slots. It calls this class's own Clear: a
  // descendant's override cannot be reached from here, so a descendant whose Clear does more calls it
  // in its own destructor.
  ~TVeyCollection() override;

  void Store(TStream* AStream) const override;
  [[noreturn]] void Error(const AnsiString& AMsg) const override;

  vcl::LongInt GetCount() const noexcept { return FCount; }
  // A smaller count clears the items from there (ClearFromIndex); a larger one adds nil slots.
  void SetCount(vcl::LongInt ACount);
  vcl::LongInt GetCapacity() const noexcept { return FDeclaredCapacity > FCapacity ? FDeclaredCapacity : FCapacity; }
  void SetCapacity(vcl::LongInt ACapacity);
  bool GetSorted() const noexcept { return FSorted; }
  void SetSorted(bool AValue);
  TCollectionCompare GetCompare() const noexcept { return FCompare; }
  void SetCompare(TCollectionCompare ACompare) noexcept { FCompare = ACompare; }
  TDispModeItem GetDispMode() const noexcept { return FDispMode; }
  vcl::LongInt GetBaseIndex() const noexcept { return FBaseIndex; }
  void SetBaseIndex(vcl::LongInt ABaseIndex);
  vcl::LongInt GetFirstIndex() const noexcept { return FBaseIndex; }
  vcl::LongInt GetLastIndex() const;

  void* GetItem(vcl::LongInt AIndex) const;
  // The item, or nil when AIndex addresses no item.
  void* IndexItem(vcl::LongInt AIndex) const noexcept;
  // Disposes the old item (owning mode; not when it is the object AItem itself) and stores AItem.
  void PutItem(vcl::LongInt AIndex, void* AItem);
  bool IsIndex(vcl::LongInt AIndex) const noexcept;
  // Index of the first slot holding exactly AItem, or -1; -1 for nil.
  vcl::LongInt IndexOf(const void* AItem) const noexcept;

  // Appends AItem, or inserts it at its sorted place (before the items equal to it); returns its index.
  virtual vcl::LongInt Add(void* AItem);
  void AtInsert(vcl::LongInt AIndex, void* AItem);
  // Appends / inserts before AIndex the references of ACollection, in their order (nil: nothing). The
  // objects are shared afterwards: only one of the collections may own them.
  void AddVeyCol(const TVeyCollection* ACollection);
  void AtInsertVeyCol(vcl::LongInt AIndex, const TVeyCollection* ACollection);

  // Removing without disposal.
  void AtDelete(vcl::LongInt AIndex);
  void DeleteItem(const void* AItem);
  vcl::LongInt DeleteFromIndex(vcl::LongInt AIndex);
  void Delete();
  void Pack();

  // Removing with disposal in owning mode. ClearFromIndex also leaves sorted mode.
  void AtClear(vcl::LongInt AIndex);
  vcl::LongInt ClearFromIndex(vcl::LongInt AIndex);
  virtual void Clear();

  void Exchange(vcl::LongInt AIndex1, vcl::LongInt AIndex2);
  void Move(vcl::LongInt ACurIndex, vcl::LongInt ANewIndex);
  // Sorts with ACompare, or with the collection's compare function when ACompare is nil (not stable).
  virtual void Sort(TCollectionCompare ACompare);

  void ForEach(TCollectionAction AAction);
  // The first / last item for which ATest is true, or nil.
  void* FirstThat(TCollectionTest ATest) const;
  void* LastThat(TCollectionTest ATest) const;

  // A deep copy through the stored form (an owning collection of the registered class of this name,
  // with this collection's sorted mode and compare function); the caller owns it.
  TVeyCollection* CopyDispCollection() const;
  // A non-owning TVeyCollection sharing the items; the caller owns it.
  TVeyCollection* CopyNoDispCollection() const;

  // The item operations: read one item, write one item, dispose one item (always), dispose one item
  // in owning mode.
  void* LoadItem(TStream* AStream, void*& AData) const { return FOps->LoadItem(AStream, AData); }
  void StoreItem(TStream* AStream, const void* AItem) const { FOps->StoreItem(*this, AStream, AItem); }
  void ClearItem(void* AItem) const { FOps->ClearItem(AItem); }
  void DispItem(void* AItem) const {
    if (FDispMode == dmiDispItem) ClearItem(AItem);
  }

 protected:
  // For descendants: their item operations, and AError raising their own error while constructing.
  TVeyCollection(TDispModeItem ADispMode, const TCollectionItemOps& AOps, const TClassError& AError);
  // Loading: a non-owning ADispMode is refused ("Load - DispMode = dmiNoDispItem").
  TVeyCollection(TStream* AStream, void*& AData, TDispModeItem ADispMode, const TCollectionItemOps& AOps,
                 const TClassError& AError);
  void Grow();

 private:
  void** Slots() const noexcept { return reinterpret_cast<void**>(FItems.Data()); }
  vcl::LongInt CheckedPosition(vcl::LongInt AIndex, const char* AMsg) const;
  // Takes the items at positions AFrom ... Count - 1 out of their slots (nil) and disposes them,
  // first to last; a disposal that fails leaves the remaining items in place.
  void DisposeFrom(vcl::LongInt AFrom);
  // Commits at least AMinimum slots of the stored capacity (at most that capacity), growing by half.
  void CommitSlots(vcl::LongInt AMinimum);

  detail::TItemBlock FItems;
  vcl::LongInt FCount = 0;
  // The committed slots.
  vcl::LongInt FCapacity = 0;
  // A stored capacity above the committed slots (0: none), reported as the capacity.
  vcl::LongInt FDeclaredCapacity = 0;
  bool FSorted = false;
  TCollectionCompare FCompare = nullptr;
  TDispModeItem FDispMode = dmiDispItem;
  vcl::LongInt FBaseIndex = 0;
  const TCollectionItemOps* FOps;
};

// A new empty owning / non-owning collection; the caller owns it.
LOMA_UNIT_API TVeyCollection* CreateDispCollection();
LOMA_UNIT_API TVeyCollection* CreateNoDispCollection();
// StoreStream and LoadStream.
LOMA_UNIT_API void StoreVeyCollection(TStream* AStream, const TVeyCollection* ACollection);
LOMA_UNIT_API TLomaObject* LoadVeyCollection(TStream* AStream, void*& AData);

// Frees the object held by AObj, if any, and sets AObj to nil (first, so it never dangles).
template <class T>
void FreeObject(T*& AObj) {
  static_assert(std::is_base_of_v<vcl::TObject, T>, "FreeObject frees objects");
  T* Obj = AObj;
  AObj = nullptr;
  delete Obj;
}

}  // namespace loma
