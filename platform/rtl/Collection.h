#pragma once
// TCollection: an owning, ordered list of items of one item class (TCollectionItem descendants),
// created by the collection through the item class's reference. Items carry a running ID, unique in
// their collection and never reused. Changes are reported through the virtual Update (nil: the whole
// collection) unless updates are suspended by BeginUpdate/EndUpdate.
//
// An item class declares VCL_DECLARE_COLLECTION_ITEM() first in its body, has the constructor
// `explicit TFoo(vcl::TCollection* ACollection)`, and implements VCL_IMPLEMENT_COLLECTION_ITEM(TFoo,
// TParent) or VCL_IMPLEMENT_COLLECTION_ITEM(TFoo, TParent, Published).
#include <type_traits>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

class TCollection;
class TCollectionItem;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class LOMA_PLATFORM_API TCollectionItemClass : public TPersistentClass {
 public:
  using TItemFactory = TCollectionItem* (*)(TCollection* ACollection);
  TCollectionItemClass(const char* AName, const TClassInfo* AParent, TItemFactory ACreate, TPublishedFn APublished,
                       TClassIdentity AIdentity = {});
  // A new item of this class in ACollection; EInvalidOperation for an abstract class.
  TCollectionItem* Create(TCollection* ACollection) const;

 private:
  TItemFactory FCreateItem;
};

#define VCL_DECLARE_COLLECTION_ITEM() VCL_DECLARE_CLASS(::vcl::TCollectionItemClass)

#define VCL_IMPLEMENT_COLLECTION_ITEM(Self, Parent, ...)                                                      \
  const ::vcl::TCollectionItemClass* Self::StaticClass() noexcept {                                           \
    static_assert(std::is_convertible_v<decltype(Parent::StaticClass()), const ::vcl::TCollectionItemClass*>, \
                  #Parent " is not a collection item class");                                                 \
    static const ::vcl::TCollectionItemClass Info(                                                            \
        #Self, Parent::StaticClass(), ::vcl::Factory<::vcl::TCollectionItem, Self, ::vcl::TCollection*>(),    \
        ::vcl::detail::PublishedOf(__VA_OPT__(&Self::__VA_ARGS__)), ::vcl::IdentityOf<Self>());               \
    return &Info;                                                                                             \
  }

class LOMA_PLATFORM_API TCollectionItem : public TPersistent {
  VCL_DECLARE_COLLECTION_ITEM()

 public:
  // Joins ACollection (when not nil) at its end and takes its next ID. The collection's cnAdded
  // notification and Update follow in Add and Insert, once the item is completely constructed.
  explicit TCollectionItem(TCollection* ACollection);
  // Leaves the collection (cnExtracting, Update).
  ~TCollectionItem() override;

  TCollection* GetCollection() const noexcept { return FCollection; }
  // Moves the item to another collection (or none); the item's class must fit the new collection.
  void SetCollection(TCollection* AValue);
  Integer GetIndex() const noexcept;
  // Moves the item to position AValue; EListError "List index out of bounds (N)" outside the list.
  virtual void SetIndex(Integer AValue);
  Integer GetID() const noexcept { return FID; }
  // The text the designer shows for the item: the class name unless a descendant says otherwise.
  virtual AnsiString GetDisplayName() const;
  virtual void SetDisplayName(const AnsiString& AValue);
  TPersistent* GetOwner() const override;
  // "<collection's path>[<index>]".
  AnsiString GetNamePath() const override;

 protected:
  // Reports a change of this item (AAllItems: of the whole collection) through the collection's Update.
  void Changed(bool AAllItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  Integer FID = 0;
};

class LOMA_PLATFORM_API TCollection : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit TCollection(const TCollectionItemClass* AItemClass);
  // Frees the items without reporting updates.
  ~TCollection() override;

  const TCollectionItemClass* GetItemClass() const noexcept { return FItemClass; }
  Integer GetCount() const noexcept { return static_cast<Integer>(FItems.size()); }
  // EListError "List index out of bounds (N)" outside 0..Count - 1.
  TCollectionItem* GetItem(Integer AIndex) const;
  // Assigns AValue into the item at AIndex.
  void SetItem(Integer AIndex, const TCollectionItem* AValue);

  // A new item of the item class at the end.
  TCollectionItem* Add();
  // A new item at AIndex (0..Count).
  TCollectionItem* Insert(Integer AIndex);
  // Frees the item at AIndex (cnDeleting, then cnExtracting). An item being freed, here, by Clear or
  // by the collection's destructor, is still in the collection while its own destructor runs.
  void Delete(Integer AIndex);
  void Clear();
  void BeginUpdate() noexcept { ++FUpdateCount; }
  // Resumes updates; the last EndUpdate reports one Update(nil).
  void EndUpdate();
  Integer GetUpdateCount() const noexcept { return FUpdateCount; }
  // The item with that ID, or nil.
  TCollectionItem* FindItemID(Integer AID) const noexcept;

  // Replaces the items with copies of the items of another collection (each assigned from its
  // counterpart); other sources go to the inherited assignment.
  void Assign(const TPersistent* ASource) override;
  // "<owner's path>.<property>", the property of the owner that publishes this collection.
  AnsiString GetNamePath() const override;

 protected:
  // A change of AItem, or of the whole collection when AItem is nil.
  virtual void Update(TCollectionItem* AItem);
  virtual void Notify(TCollectionItem* AItem, TCollectionNotification AAction);
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* AItem);
  void RemoveItem(TCollectionItem* AItem);
  void ExtractItem(TCollectionItem* AItem) noexcept;
  [[noreturn]] static void IndexError(Integer AIndex);

  const TCollectionItemClass* FItemClass;
  std::vector<TCollectionItem*> FItems;
  Integer FNextID = 0;
  Integer FUpdateCount = 0;
};

// A collection that reports a given owner (the component or sub-object that publishes it).
class LOMA_PLATFORM_API TOwnedCollection : public TCollection {
  VCL_DECLARE_PERSISTENT()

 public:
  TOwnedCollection(TPersistent* AOwner, const TCollectionItemClass* AItemClass);
  TPersistent* GetOwner() const override { return FOwner; }

 private:
  TPersistent* FOwner;
};

}  // namespace vcl
