#include "platform/rtl/Component.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/rtl/DestructorError.h"
#include "platform/rtl/Ident.h"

namespace vcl {

// ----- TComponentClass -----

TComponentClass::TComponentClass(const char* AName, const TClassInfo* AParent, TComponentFactory ACreate,
                                 TPublishedFn APublished, TClassIdentity AIdentity, bool AOwnNotification)
    : TPersistentClass(AName, AParent, nullptr, APublished, ckComponent, AIdentity),
      FCreateComponent(ACreate),
      FOwnNotification(AOwnNotification) {}

TComponent* TComponentClass::Create(TComponent* AOwner) const {
  if (!FCreateComponent) throw EInvalidOperation(AnsiString("Cannot create an instance of abstract class ") + Name());
  return FCreateComponent(AOwner);
}

const TComponentClass* TComponentClass::Of(TClass AClass) noexcept {
  const TPersistentClass* Class = TPersistentClass::Of(AClass);
  return Class && Class->IsComponentClass() ? static_cast<const TComponentClass*>(Class) : nullptr;
}

// ----- TComponent -----

const TComponentClass* TComponent::StaticClass() noexcept {
  static const TComponentClass Info("TComponent", TPersistent::StaticClass(),
                                    Factory<TComponent, TComponent, TComponent*>(), &TComponent::Published,
                                    IdentityOf<TComponent>(), false);
  return &Info;
}

TPublished TComponent::Published() {
  using namespace published;
  return {
      Property<&TComponent::GetName, &TComponent::SetName>("Name").Stored(false),
      Property<&TComponent::GetTag, &TComponent::SetTag>("Tag").Default(0),
  };
}

TComponent::TComponent(TComponent* AOwner) : FMadeClass(TComponentClass::Of(TakeClassBeingMade(this, nullptr))) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // A destructor never throws: a notification handler that raises is reported and the teardown goes
  // on, so that the owned components are freed and the owner forgets this one.
  Destroying();
  while (!FFreeNotifies.empty()) {
    TComponent* Other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    Other->RemoveNotification(this);
    RunDestructorStep("TComponent", [&] { Other->Notification(this, opRemove); });
  }
  RunDestructorStep("TComponent", [this] { DestroyComponents(); });
  if (FOwner) {
    RunDestructorStep("TComponent", [this] { FOwner->Notification(this, opRemove); });
    RunDestructorStep("TComponent", [this] { SetReference(false); });
    FOwner->Remove(this);
  }
}

TComponent* TComponent::GetComponent(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= GetComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
  return FComponents[static_cast<std::size_t>(AIndex)];
}

Integer TComponent::GetComponentIndex() const noexcept {
  if (!FOwner) return -1;
  auto It = std::find(FOwner->FComponents.begin(), FOwner->FComponents.end(), this);
  return static_cast<Integer>(It - FOwner->FComponents.begin());
}

void TComponent::SetComponentIndex(Integer AValue) {
  if (!FOwner) return;
  std::vector<TComponent*>& List = FOwner->FComponents;
  const Integer Current = GetComponentIndex();
  const Integer Target = std::clamp(AValue, 0, static_cast<Integer>(List.size()) - 1);
  if (Current == Target) return;
  List.erase(List.begin() + Current);
  List.insert(List.begin() + Target, this);
}

void TComponent::SetName(const AnsiString& ANewName) {
  if (FName == ANewName) return;
  if (!ANewName.empty() && !IsValidIdent(ANewName))
    throw EComponentError("'" + ANewName + "' is not a valid component name");
  if (FOwner)
    FOwner->ValidateRename(this, FName, ANewName);
  else
    ValidateRename(nullptr, FName, ANewName);
  CheckReference(ANewName);
  SetReference(false);
  if (FOwner) FOwner->UnindexName(this);
  FName = ANewName;
  if (FOwner) FOwner->IndexName(this);
  SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, const AnsiString& ACurName, const AnsiString& ANewName) {
  if (AComponent && !SameText(ACurName, ANewName) && AComponent->FOwner == this) {
    const TComponent* Existing = FindComponent(ANewName);
    if (Existing && Existing != AComponent) throw EComponentError("A component named " + ANewName + " already exists");
  }
}

void TComponent::SetSubComponent(bool AValue) {
  if (AValue)
    FComponentStyle.Include(csSubComponent);
  else
    FComponentStyle.Exclude(csSubComponent);
}

void TComponent::SetDesigning(bool AValue, bool ASetChildren) {
  SetComponentStateFlag(csDesigning, AValue);
  if (ASetChildren)
    for (TComponent* Child : FComponents) Child->SetDesigning(AValue);
}

void TComponent::SetComponentStateFlag(TComponentStateFlag AFlag, bool AValue) noexcept {
  if (AValue)
    FComponentState.Include(AFlag);
  else
    FComponentState.Exclude(AFlag);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent) throw EComponentError("Cannot insert a nil component");
  if (AComponent->FOwner == this) return;
  for (const TComponent* C = this; C; C = C->FOwner)
    if (C == AComponent) throw EComponentError("A component cannot own itself or its owner");
  if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
    throw EComponentError("A component named " + AComponent->FName + " already exists");
  const TPersistentClass* OwnerClass = TPersistentClass::Of(ClassType());
  if (OwnerClass && !AComponent->FName.empty())
    if (const TPublishedField* Field = OwnerClass->FindField(AComponent->FName))
      if (!AComponent->InheritsFrom(Field->FieldClass))
        throw EComponentError("Field " + AComponent->FName + " of " + ClassName() + " cannot hold a " +
                              AComponent->ClassName());
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  AComponent->SetReference(true);
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  Notification(AComponent, opRemove);
  AComponent->SetReference(false);
  Remove(AComponent);
}

namespace {
// Erases AItem from AList, searching from the back: components and listeners mostly leave last first.
void EraseFromBack(std::vector<TComponent*>& AList, const TComponent* AItem) noexcept {
  for (std::size_t I = AList.size(); I-- > 0;)
    if (AList[I] == AItem) {
      AList.erase(AList.begin() + static_cast<std::ptrdiff_t>(I));
      return;
    }
}
}  // namespace

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  try {
    IndexName(AComponent);
    if (AComponent->NeedsNews()) {
      AComponent->Listen();
    } else {
      FQuiet.push_back(AComponent);
      AComponent->FVerifying = true;
    }
  } catch (...) {
    Remove(AComponent);
    throw;
  }
}

void TComponent::Remove(TComponent* AComponent) noexcept {
  EraseFromBack(FComponents, AComponent);
  if (AComponent->FListening) EraseFromBack(FListeners, AComponent);
  if (AComponent->FVerifying) EraseFromBack(FQuiet, AComponent);
  UnindexName(AComponent);
  AComponent->FListening = false;
  AComponent->FVerifying = false;
  AComponent->FOwner = nullptr;
}

bool TComponent::NeedsNews() const noexcept {
  return !FMadeClass || FMadeClass->OwnNotification() || !FFreeNotifies.empty() || !FListeners.empty();
}

void TComponent::Listen() {
  // Listening owned components make their owner one that passes the news on, up the tree.
  for (TComponent* C = this; C->FOwner && !C->FListening; C = C->FOwner) {
    TComponent* Owner = C->FOwner;
    Owner->FListeners.push_back(C);
    C->FListening = true;
    if (C->FVerifying) {
      EraseFromBack(Owner->FQuiet, C);
      C->FVerifying = false;
    }
  }
}

void TComponent::VerifyQuiet(const TComponent* ASubject) {
  // Usually the one component that joined last; a component still being constructed (its class not
  // yet its allocation's) is told from now on, to be safe.
  for (std::size_t I = FQuiet.size(); I-- > 0;) {
    if (I >= FQuiet.size()) continue;
    TComponent* C = FQuiet[I];
    if (C == ASubject) continue;
    if (C->ClassType() == C->FMadeClass && C->HasOwnClassRecord()) {
      FQuiet.erase(FQuiet.begin() + static_cast<std::ptrdiff_t>(I));
      C->FVerifying = false;
    } else {
      C->Listen();
    }
  }
}

void TComponent::IndexName(TComponent* AComponent) {
  if (AComponent->FName.empty() || FNamesDropped) return;
  if (!FNames.emplace(NameKey(AComponent->FName), AComponent).second) ++FNameClashes;
}

void TComponent::UnindexName(TComponent* AComponent) noexcept {
  if (AComponent->FName.empty() || FNamesDropped) return;
  const auto It = FNames.find(NameKey(AComponent->FName));
  if (It == FNames.end()) return;
  if (It->second != AComponent) {
    --FNameClashes;  // one of the others of its name
    return;
  }
  auto Node = FNames.extract(It);
  if (FNameClashes == 0) return;
  // The first other owned component of the name takes its place, in the same node (no allocation).
  for (TComponent* C : FComponents)
    if (C != AComponent && SameText(C->FName, AComponent->FName)) {
      Node.key() = NameKey(C->FName);
      Node.mapped() = C;
      FNames.insert(std::move(Node));
      --FNameClashes;
      return;
    }
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  if (FNameClashes > 0 || FNamesDropped) {
    // Names shared through a ValidateRename, or the index dropped while the components are destroyed:
    // the first in component order, as without an index.
    for (TComponent* C : FComponents)
      if (SameText(C->FName, AName)) return C;
    return nullptr;
  }
  const auto It = FNames.find(NameKey(AName));
  return It != FNames.end() ? It->second : nullptr;
}

void TComponent::DestroyComponents() {
  // Every component is freed even when a notification raises; the first failure is raised at the end.
  // The name index goes at once rather than a name at a time: while the components leave, a lookup by
  // name scans the ones still owned, which finds what the index would have.
  std::exception_ptr Failure;
  if (!FComponents.empty() && !FNamesDropped) {
    FNames.clear();
    FNameClashes = 0;
    FNamesDropped = true;
  }
  while (!FComponents.empty()) {
    TComponent* Child = FComponents.back();
    try {
      // Siblings that asked about this one hear of it through the owner's notification.
      if (Child->FComponentState.Contains(csFreeNotification)) Notification(Child, opRemove);
      Child->SetReference(false);
    } catch (...) {
      if (!Failure) Failure = std::current_exception();
    }
    Remove(Child);
    delete Child;
  }
  FNamesDropped = false;  // no component left, so the empty index is whole again
  if (Failure) std::rethrow_exception(Failure);
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* Child : FComponents) Child->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Kept also between components of one owner, which may later move to different owners.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    Listen();  // the owner's news of AComponent leaving must reach this one
    AComponent->FreeNotification(this);
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  RemoveNotification(AComponent);
  if (AComponent) AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) noexcept {
  auto It = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
  if (It != FFreeNotifies.end()) FFreeNotifies.erase(It);
}

void TComponent::Notification(TComponent* AComponent, TOperation AOperation) {
  if (AOperation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  if (!FQuiet.empty()) VerifyQuiet(AComponent);
  // A component told may free others: walk down from the end and re-check the bounds each time.
  for (std::size_t I = FListeners.size(); I-- > 0;) {
    if (I >= FListeners.size()) {
      if (FListeners.empty()) break;
      I = FListeners.size() - 1;
    }
    FListeners[I]->Notification(AComponent, AOperation);
  }
}

void TComponent::Loaded() {
  FComponentState.Exclude(csLoading);
}

void TComponent::CheckReference(const AnsiString& AName) const {
  if (!FOwner || AName.empty()) return;
  const TPersistentClass* OwnerClass = TPersistentClass::Of(FOwner->ClassType());
  if (!OwnerClass) return;
  if (const TPublishedField* Field = OwnerClass->FindField(AName))
    if (!InheritsFrom(Field->FieldClass))
      throw EComponentError("Field " + AName + " of " + FOwner->ClassName() + " cannot hold a " + ClassName());
}

void TComponent::SetReference(bool AEnable) {
  if (!FOwner || FName.empty()) return;
  const TPersistentClass* OwnerClass = TPersistentClass::Of(FOwner->ClassType());
  if (!OwnerClass) return;
  const TPublishedField* Field = OwnerClass->FindField(FName);
  if (!Field) return;
  // Clearing compares pointers only: a component being destroyed no longer knows its own class.
  if (!AEnable) {
    if (Field->Get(FOwner) == static_cast<TObject*>(this)) Field->Set(FOwner, nullptr);
  } else if (InheritsFrom(Field->FieldClass)) {
    Field->Set(FOwner, this);
  }
}

void TComponent::GetChildren(const TGetChildProc& AProc, TComponent* ARoot) {
  if (ARoot != this) return;
  for (std::size_t I = 0; I < FComponents.size(); ++I) {
    TComponent* Child = FComponents[I];
    if (Child->FComponentStyle.Contains(csSubComponent)) continue;
    const TComponent* Parent = Child->GetParentComponent();
    if (!Parent || Parent == this) AProc(Child);
  }
}

TComponent* TComponent::GetParentComponent() const {
  return nullptr;
}

bool TComponent::HasParent() const {
  return false;
}

void TComponent::SetParentComponent(TComponent*) {}

}  // namespace vcl
