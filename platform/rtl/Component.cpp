#include "platform/rtl/Component.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/rtl/DestructorError.h"
#include "platform/rtl/Ident.h"

namespace vcl {

// ----- TComponentClass -----

TComponentClass::TComponentClass(const char* AName, const TClassInfo* AParent, TComponentFactory ACreate,
                                 TPublishedFn APublished)
    : TPersistentClass(AName, AParent, nullptr, APublished, mkComponent), FCreateComponent(ACreate) {}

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
  static const TComponentClass Info("TComponent", TPersistent::StaticClass(), ComponentFactory<TComponent>(),
                                    &TComponent::Published);
  return &Info;
}

TPublished TComponent::Published() {
  using namespace published;
  return {
      Property<&TComponent::GetName, &TComponent::SetName>("Name").Stored(false),
      Property<&TComponent::GetTag, &TComponent::SetTag>("Tag").Default(0),
  };
}

TComponent::TComponent(TComponent* AOwner) {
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
  FName = ANewName;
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

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) noexcept {
  auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (It != FComponents.end()) FComponents.erase(It);
  AComponent->FOwner = nullptr;
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameText(C->FName, AName)) return C;
  return nullptr;
}

void TComponent::DestroyComponents() {
  // Every component is freed even when a notification raises; the first failure is raised at the end.
  std::exception_ptr Failure;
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
  // A component told may free others: walk down from the end and re-check the bounds each time.
  for (std::size_t I = FComponents.size(); I-- > 0;) {
    if (I >= FComponents.size()) {
      if (FComponents.empty()) break;
      I = FComponents.size() - 1;
    }
    FComponents[I]->Notification(AComponent, AOperation);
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
