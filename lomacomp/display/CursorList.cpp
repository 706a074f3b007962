// The cursor list component, its items collection and the register of all cursor lists.
#include <memory>

#include "lomacomp/ModuleHooks_p.h"
#include "lomacomp/display/DaxCursor.h"
#include "lomaunit/numerics/ScalarMath.h"
#include "platform/rtl/ClassRegistry.h"

namespace loma {

using namespace vcl;

namespace {

// A plain pointer, trivially destructible: the module's finalization frees the register, and no static
// destructor of this file may run before or after it (static destructors of the files of a library
// run in an order of their own, interleaved with the module list's finalization).
TCursorListRegister* GRegister = nullptr;

// The size is tested first, so indexes 0 and 1 exist when they are read. The test is
// case-sensitive and accepts the bare prefix: "cr" passes, "Cr1" and "c" fail.
bool ValidName(const AnsiString& AName) {
  return AName.size() >= 2 && AName[0] == 'c' && AName[1] == 'r';
}

// Zero fails the test: it is the identifier of an item that has not been given one, and such an
// item stays off the screen.
bool ValidID(TCursor AID) {
  return TestRangeInt(AID, MinCursorListID, MaxCursorListID);
}

// The item returned may belong to another list, because AOwn is searched only when there is no
// register. Callers that allow an item to keep its identifier must compare the result with that
// item.
TCursorListItem* FindEverywhere(TCursor AID, const TCustomCursorList* AOwn) {
  if (GRegister) return GRegister->FindCursorByCursorID(AID);
  // Without the register (outside LomaComp's lifetime) only the list's own items are known.
  return AOwn->FindCursorByCursorID(AID);
}

}  // namespace

TCursorListRegister* CursorListRegister() noexcept {
  return GRegister;
}

namespace modules {
void DaxCursorInitialization() {
  // A repeated call keeps the existing register, and with it the entries of lists already created.
  if (!GRegister) GRegister = new TCursorListRegister();
  RegisterClasses<TCursorList>();
}
void DaxCursorFinalization() {
  UnRegisterClass(TCursorList::StaticClass());
  // Frees the entries, not the lists they refer to. The pointer is cleared next because a list
  // destroyed later tests it before touching the register.
  delete GRegister;
  GRegister = nullptr;
}
}  // namespace modules

// ---- TCursorListItems

VCL_IMPLEMENT_PERSISTENT(TCursorListItems, TCollection)

TCursorListItems::TCursorListItems(TCustomCursorList* AList)
    : TCollection(TCursorListItem::StaticClass()), FList(AList) {}

TPersistent* TCursorListItems::GetOwner() const {
  return FList;
}

// The cast relies on the constructor having given TCollection the item class TCursorListItem.
TCursorListItem* TCursorListItems::GetItems(Integer AIndex) const {
  return static_cast<TCursorListItem*>(GetItem(AIndex));
}

void TCursorListItems::SetItems(Integer AIndex, const TCursorListItem* AItem) {
  SetItem(AIndex, AItem);
}

void TCursorListItems::Assign(const TPersistent* ASource) {
  const auto* Source = dynamic_cast<const TCollection*>(ASource);
  if (Source && Source != this && Source->GetCount() > 0) {
    // The item copy would fail after the list had been cleared: refused up front instead.
    AnsiString Message = "Cannot assign a ";
    Message += Source->GetItem(0)->ClassName();
    Message += " to a ";
    Message += TCursorListItem::StaticClass()->ClassName();
    throw EConvertError(Message);
  }
  // Reached with an empty collection, with this collection itself, or with a source that is not a
  // collection, for which the cast above gave null.
  TCollection::Assign(ASource);
}

// ---- TCustomCursorList

VCL_IMPLEMENT_COMPONENT(TCustomCursorList, TComponent)

TCustomCursorList::TCustomCursorList(TComponent* AOwner) : TComponent(AOwner) {
  // A list built while there is no register is not entered later, so searches through the register
  // do not see its cursors.
  if (GRegister) GRegister->RegisterCursorList(this);
  FItems = new TCursorListItems(this);
}

TCustomCursorList::~TCustomCursorList() {
  // Each item's destructor takes its cursor off the screen and destroys its own handle.
  delete FItems;
  FItems = nullptr;
  // The register may be gone already when the list outlives LomaComp's finalization.
  if (GRegister) {
    // Searches by hand instead of calling UnRegisterCursorList, which raises an error for a list
    // that was never entered; a destructor must not throw.
    for (Integer I = 0; I < GRegister->GetCount(); ++I)
      if (GRegister->GetItems(I)->GetCursorList() == this) {
        GRegister->Delete(I);
        break;
      }
  }
}

void TCustomCursorList::SetItems(const TCursorListItems* AValue) {
  FItems->Assign(AValue);
}

TCursorListItem* TCustomCursorList::FindCursorByName(const AnsiString& AName) const {
  for (Integer I = 0; I < FItems->GetCount(); ++I)
    if (FItems->GetItems(I)->GetName() == AName) return FItems->GetItems(I);
  return nullptr;
}

TCursorListItem* TCustomCursorList::FindCursorByCursorID(TCursor AID) const {
  for (Integer I = 0; I < FItems->GetCount(); ++I)
    if (FItems->GetItems(I)->GetCursorID() == AID) return FItems->GetItems(I);
  return nullptr;
}

// All checks come before Add, so a refusal leaves the list and AItem untouched. The name is judged
// first: a bad name together with identifier 16384 gives cleInvalidName, a good name with 16384
// gives cleInvalidCursorID. The item's own setters check nothing, so these rules hold only for
// changes made through the list.
TCursorListError TCustomCursorList::AddCursor(const AnsiString& AName, TCursor ACursorID, const TCursorImage& AImage,
                                              TCursorListItem*& AItem) {
  if (!ValidName(AName) || FindCursorByName(AName)) return cleInvalidName;
  if (!ValidID(ACursorID) || FindEverywhere(ACursorID, this)) return cleInvalidCursorID;
  AItem = static_cast<TCursorListItem*>(FItems->Add());
  AItem->SetName(AName);
  // The new item has no handle yet, so this only stores the identifier; SetImage then makes the
  // cursor and puts it on the screen under it.
  AItem->SetCursorID(ACursorID);
  AItem->SetImage(AImage);
  Change();
  return cleSuccess;
}

TCursorListError TCustomCursorList::ModifyCursor(Integer AIndex, const AnsiString& AName, TCursor ACursorID,
                                                 const TCursorImage& AImage) {
  // Fetched before anything else, so a bad index raises its error while the list is still
  // unchanged.
  TCursorListItem* Item = FItems->GetItems(AIndex);
  const TCursorListItem* ByName = FindCursorByName(AName);
  const TCursorListItem* ByID = FindEverywhere(ACursorID, this);
  // A match with the item itself is allowed, so a cursor can get a new image while keeping its
  // name and identifier.
  if (!ValidName(AName) || (ByName && ByName != Item)) return cleInvalidName;
  if (!ValidID(ACursorID) || (ByID && ByID != Item)) return cleInvalidCursorID;
  Item->SetName(AName);
  Item->SetCursorID(ACursorID);
  Item->SetImage(AImage);
  Change();
  return cleSuccess;
}

TCursorListError TCustomCursorList::DeleteCursor(Integer AIndex) {
  // In an empty list the range is 0 to -1, which holds no index.
  if (!TestRangeInt(AIndex, 0, FItems->GetCount() - 1)) return cleInvalidIndex;
  FItems->Delete(AIndex);
  Change();
  return cleSuccess;
}

TCursorListError TCustomCursorList::MoveUpCursor(Integer AIndex) {
  // Starts at 1 because the first item has nothing above it: with three items, 1 and 2 can move
  // up.
  if (!TestRangeInt(AIndex, 1, FItems->GetCount() - 1)) return cleInvalidIndex;
  FItems->GetItems(AIndex)->SetIndex(AIndex - 1);
  Change();
  return cleSuccess;
}

TCursorListError TCustomCursorList::MoveDownCursor(Integer AIndex) {
  // Ends at the last item but one: with three items, 0 and 1 can move down.
  if (!TestRangeInt(AIndex, 0, FItems->GetCount() - 2)) return cleInvalidIndex;
  FItems->GetItems(AIndex)->SetIndex(AIndex + 1);
  Change();
  return cleSuccess;
}

// The operations call this last, so the handler sees the finished change. Setters called directly
// on an item do not come through here.
void TCustomCursorList::Change() {
  if (FOnChange) FOnChange(this);
}

VCL_IMPLEMENT_COMPONENT(TCursorList, TCustomCursorList, Published)

TPublished TCursorList::Published() {
  using namespace published;
  return {
      Property<&TCursorList::GetItems>("Items"),
      Property<&TCursorList::GetOnChange, &TCursorList::SetOnChange>("OnChange"),
  };
}

// ---- TCursorListRegister

VCL_IMPLEMENT_COLLECTION_ITEM(TCursorListRegisterItem, TCollectionItem)
VCL_IMPLEMENT_PERSISTENT(TCursorListRegister, TCollection)

TCursorListRegister::TCursorListRegister() : TCollection(TCursorListRegisterItem::StaticClass()) {}

// Does not look for an existing entry: a list entered twice has two, and UnRegisterCursorList
// removes one per call.
TCursorListRegisterItem* TCursorListRegister::RegisterCursorList(TCustomCursorList* AList) {
  auto* Item = static_cast<TCursorListRegisterItem*>(Add());
  Item->SetCursorList(AList);
  return Item;
}

void TCursorListRegister::UnRegisterCursorList(TCustomCursorList* AList) {
  Integer Index = 0;
  while (Index < GetCount() && GetItems(Index)->GetCursorList() != AList) ++Index;
  // Not registered: the index is the count, which the list refuses with its index error.
  Delete(Index);
}

// Names are unique only within a list. If two lists both hold "crHand", the one registered first
// supplies the result.
TCursorListItem* TCursorListRegister::FindCursorByName(const AnsiString& AName) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (TCursorListItem* Item = GetItems(I)->GetCursorList()->FindCursorByName(AName)) return Item;
  return nullptr;
}

// AddCursor and ModifyCursor reach this through FindEverywhere, which is how an identifier used in
// one list is refused in another.
TCursorListItem* TCursorListRegister::FindCursorByCursorID(TCursor AID) const {
  for (Integer I = 0; I < GetCount(); ++I)
    if (TCursorListItem* Item = GetItems(I)->GetCursorList()->FindCursorByCursorID(AID)) return Item;
  return nullptr;
}

TCursorListRegisterItem* TCursorListRegister::GetItems(Integer AIndex) const {
  return static_cast<TCursorListRegisterItem*>(GetItem(AIndex));
}

void TCursorListRegister::SetItems(Integer AIndex, const TCursorListRegisterItem* AItem) {
  SetItem(AIndex, AItem);
}

}  // namespace loma
