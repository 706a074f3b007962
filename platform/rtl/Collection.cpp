/*
 * Implements an ordered list that owns its items, and the items' side of that bond. An item enters
 * the list in its own base constructor and leaves it in its base destructor, so creating or
 * deleting an item is what changes the list. Notify reports single items coming and going and is
 * sent even while updates are suspended; Update reports changes and is held back while
 * FUpdateCount is above zero. FItems and each item's FCollection must agree, which InsertItem and
 * ExtractItem see to.
 */
#include "platform/rtl/Collection.h"

#include <algorithm>
#include <string>

#include "platform/rtl/DestructorError.h"

namespace vcl {

// ----- TCollectionItemClass -----

TCollectionItemClass::TCollectionItemClass(const char* AName, const TClassInfo* AParent, TItemFactory ACreate,
                                           TPublishedFn APublished, TClassIdentity AIdentity)
    : TPersistentClass(AName, AParent, nullptr, APublished, ckCollectionItem, AIdentity), FCreateItem(ACreate) {}

TCollectionItem* TCollectionItemClass::Create(TCollection* ACollection) const {
  if (!FCreateItem) throw EInvalidOperation(AnsiString("Cannot create an instance of abstract class ") + Name());
  return FCreateItem(ACollection);
}

// ----- TCollectionItem -----

const TCollectionItemClass* TCollectionItem::StaticClass() noexcept {
  static const TCollectionItemClass Info("TCollectionItem", TPersistent::StaticClass(),
                                         Factory<TCollectionItem, TCollectionItem, TCollection*>(), nullptr,
                                         IdentityOf<TCollectionItem>());
  return &Info;
}

TCollectionItem::TCollectionItem(TCollection* ACollection) {
  // Should a descendant's constructor raise after this, the base destructor takes the item out
  // again, so the list keeps no pointer to it.
  if (ACollection) ACollection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
  if (!FCollection) return;
  // A destructor never throws: a Notify or Update handler that raises is reported, and the item leaves
  // its collection all the same.
  TCollection* Collection = FCollection;
  // The descendant's part of the item is already destroyed here, so a handler can rely only on the
  // TCollectionItem part. The item is still in the list and has its index.
  RunDestructorStep("TCollectionItem", [&] { Collection->Notify(this, cnExtracting); });
  Collection->ExtractItem(this);
  RunDestructorStep("TCollectionItem", [&] { Collection->Changed(); });
}

void TCollectionItem::SetCollection(TCollection* AValue) {
  if (AValue == FCollection) return;
  // Checked before the item leaves its old collection, so a refused move changes nothing.
  if (AValue && !InheritsFrom(AValue->FItemClass))
    throw EListError("An item of class " + ClassName() + " cannot join a collection of " +
                     AValue->FItemClass->ClassName());
  // With a nil AValue the item ends up in no collection, and freeing it falls to the caller.
  if (FCollection) FCollection->RemoveItem(this);
  if (AValue) {
    AValue->InsertItem(this);
    AValue->Notify(this, cnAdded);
    AValue->Changed();
  }
}

Integer TCollectionItem::GetIndex() const noexcept {
  if (!FCollection) return -1;
  const auto& Items = FCollection->FItems;
  return static_cast<Integer>(std::find(Items.begin(), Items.end(), this) - Items.begin());
}

void TCollectionItem::SetIndex(Integer AValue) {
  const Integer Current = GetIndex();
  if (Current < 0 || Current == AValue) return;
  auto& Items = FCollection->FItems;
  if (AValue < 0 || AValue >= static_cast<Integer>(Items.size())) TCollection::IndexError(AValue);
  // AValue is the final position, counted after the removal: moving A to 2 in A B C D gives B C D,
  // then B C A D. The insertion needs no new memory, since erasing keeps the vector's capacity.
  Items.erase(Items.begin() + Current);
  Items.insert(Items.begin() + AValue, this);
  Changed(true);
}

AnsiString TCollectionItem::GetDisplayName() const {
  return ClassName();
}

void TCollectionItem::SetDisplayName(const AnsiString&) {
  // The base class stores no display name; the text is ignored and only a change is reported.
  Changed(false);
}

TPersistent* TCollectionItem::GetOwner() const {
  return FCollection;
}

AnsiString TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + "[" + std::to_string(GetIndex()) + "]";
}

void TCollectionItem::Changed(bool AAllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AAllItems ? nullptr : this);
}

// ----- TCollection -----

VCL_IMPLEMENT_PERSISTENT(TCollection, TPersistent)

TCollection::TCollection(const TCollectionItemClass* AItemClass) : FItemClass(AItemClass) {
  if (!AItemClass) throw EInvalidOperation("A collection needs an item class");
}

TCollection::~TCollection() {
  // Clear raises the count from 1 to 2 and brings it back to 1, so it never reaches 0 and no
  // Update is sent.
  FUpdateCount = 1;
  Clear();
}

void TCollection::IndexError(Integer AIndex) {
  throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
}

TCollectionItem* TCollection::GetItem(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount()) IndexError(AIndex);
  return FItems[static_cast<std::size_t>(AIndex)];
}

void TCollection::SetItem(Integer AIndex, const TCollectionItem* AValue) {
  // Copies the content into the existing item; the list keeps its own pointer and AValue is not
  // taken over.
  GetItem(AIndex)->Assign(AValue);
}

TCollectionItem* TCollection::Add() {
  // The item puts itself into FItems through its constructor, so it must not be pushed again here.
  TCollectionItem* Item = FItemClass->Create(this);
  Notify(Item, cnAdded);
  Changed();
  return Item;
}

TCollectionItem* TCollection::Insert(Integer AIndex) {
  if (AIndex < 0 || AIndex > GetCount()) IndexError(AIndex);
  // Holds back the updates of Add and SetIndex so that EndUpdate reports one. With three items,
  // Insert(1) adds the new one at index 3 and then moves it to 1.
  BeginUpdate();
  TCollectionItem* Item = nullptr;
  try {
    Item = Add();
    Item->SetIndex(AIndex);
  } catch (...) {
    EndUpdate();  // what changed before the failure is reported
    throw;
  }
  EndUpdate();
  return Item;
}

void TCollection::Delete(Integer AIndex) {
  TCollectionItem* Item = GetItem(AIndex);
  // Sent while the item is still whole, unlike the cnExtracting that follows from its base
  // destructor. Clear does not send cnDeleting.
  Notify(Item, cnDeleting);
  // The item leaves in its base destructor, so that its own destructor still finds its collection and
  // index (a column tells its grid which column goes).
  delete Item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  while (!FItems.empty()) delete FItems.back();  // an item's destructor never throws
  EndUpdate();
}

void TCollection::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  // Reports whenever the count is zero, whether or not anything changed in between.
  Changed();
}

TCollectionItem* TCollection::FindItemID(Integer AID) const noexcept {
  // A plain search, because SetIndex can put the items in an order that differs from that of their
  // IDs.
  for (TCollectionItem* Item : FItems)
    if (Item->FID == AID) return Item;
  return nullptr;
}

void TCollection::Assign(const TPersistent* ASource) {
  const auto* Source = dynamic_cast<const TCollection*>(ASource);
  if (!Source) {
    TPersistent::Assign(ASource);
    return;
  }
  // Without this test, assigning a collection to itself would clear the very items to be copied.
  if (Source == this) return;
  BeginUpdate();
  try {
    Clear();
    // The copies are of this collection's item class and take fresh IDs: if IDs 0 to 2 were given
    // out before, two copies get 3 and 4.
    for (const TCollectionItem* Item : Source->FItems) Add()->Assign(Item);
  } catch (...) {
    EndUpdate();  // what changed before the failure is reported
    throw;
  }
  EndUpdate();
}

AnsiString TCollection::GetNamePath() const {
  const TPersistent* Owner = GetOwner();
  if (!Owner) return ClassName();
  const AnsiString OwnerPath = Owner->GetNamePath();
  if (OwnerPath.empty()) return ClassName();
  // The collection does not know its property's name, so it looks for the owner's published
  // property that returns this very object. For an owner path "Grid1" and a property "Columns" the
  // result is "Grid1.Columns", and its third item is "Grid1.Columns[2]".
  if (const TPersistentClass* OwnerClass = TPersistentClass::Of(Owner->ClassType()))
    for (const TPropInfo* Prop : OwnerClass->GetPropList())
      if (Prop->Kind() == tkClass && Prop->GetObj(Owner) == this) return OwnerPath + "." + Prop->Name;
  return ClassName();
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* AItem) {
  // Comes first because it may fail for lack of memory; the item then still has no collection.
  FItems.push_back(AItem);
  AItem->FCollection = this;
  AItem->FID = FNextID++;
}

void TCollection::RemoveItem(TCollectionItem* AItem) {
  // An exception from Notify passes to the caller and the item stays in the collection, whereas
  // the item's destructor removes it regardless.
  Notify(AItem, cnExtracting);
  ExtractItem(AItem);
  Changed();
}

void TCollection::ExtractItem(TCollectionItem* AItem) noexcept {
  // From the back: Clear and the destructor free the items last first.
  for (std::size_t I = FItems.size(); I-- > 0;)
    if (FItems[I] == AItem) {
      FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(I));
      break;
    }
  // Lets a later destructor of the item return at once instead of leaving the collection a second
  // time.
  AItem->FCollection = nullptr;
}

// ----- TOwnedCollection -----

VCL_IMPLEMENT_PERSISTENT(TOwnedCollection, TCollection)

TOwnedCollection::TOwnedCollection(TPersistent* AOwner, const TCollectionItemClass* AItemClass)
    : TCollection(AItemClass), FOwner(AOwner) {}

}  // namespace vcl
