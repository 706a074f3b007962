/*
 * Builds a class's published tables the first time they are asked for and answers lookups from
 * them. Resolve checks the class's own entries and merges its properties over the parent's list,
 * which resolves the parents on the way. Property lookups scan that merged list, while methods and
 * fields are searched class by class towards TPersistent. TPersistent itself supplies the base
 * behaviour of name paths and of assignment, where first the target and then the source can do the
 * copy.
 */
#include "platform/rtl/Persistent.h"

#include "platform/rtl/Ident.h"

namespace vcl {

TPersistentClass::TPersistentClass(const char* AName, const TClassInfo* AParent, TObjectFactory ACreate,
                                   TPublishedFn APublished, TClassIdentity AIdentity)
    : TPersistentClass(AName, AParent, ACreate, APublished, ckPersistent, AIdentity) {}

TPersistentClass::TPersistentClass(const char* AName, const TClassInfo* AParent, TObjectFactory ACreate,
                                   TPublishedFn APublished, TClassKind AKind, TClassIdentity AIdentity)
    : TClassInfo(AName, AParent, ACreate, AKind, AIdentity), FPublished(APublished) {}

const TPersistentClass* TPersistentClass::Of(TClass AClass) noexcept {
  // Relies on the component and collection item kinds comparing above ckPersistent; the kind is
  // what makes the cast below valid.
  if (!AClass || AClass->Kind() < ckPersistent) return nullptr;
  return static_cast<const TPersistentClass*>(AClass);
}

const TPersistentClass* TPersistentClass::PersistentParent() const noexcept {
  return Of(ClassParent());
}

const TPublished& TPersistentClass::Own() const {
  Resolve();
  return *FOwn;
}

void TPersistentClass::Resolve() const {
  // An exception leaves the once flag unset, so the next query runs the checks again. The members
  // are filled at the very end, so a failed attempt leaves them empty.
  std::call_once(FResolved, [this] {
    if (!PersistentParent() && this != TPersistent::StaticClass())
      throw EInvalidOperation(AnsiString("The parent of ") + Name() + " is not declared as a persistent class");
    auto Own = std::make_unique<TPublished>(FPublished ? FPublished() : TPublished());
    auto CheckUnique = [this](const auto& AEntries) {
      for (std::size_t I = 0; I < AEntries.size(); ++I)
        for (std::size_t J = 0; J < I; ++J)
          if (SameText(AEntries[I].Name, AEntries[J].Name))
            throw EInvalidOperation(AnsiString("Published name ") + AEntries[I].Name + " declared twice in " + Name());
    };
    CheckUnique(Own->Properties);
    CheckUnique(Own->Methods);
    CheckUnique(Own->Fields);
    for (const TPropInfo& Prop : Own->Properties)
      if (!Prop.GetOrd && !Prop.GetFloat && !Prop.GetStr && !Prop.GetObj && !Prop.GetMethod)
        throw EInvalidOperation(AnsiString("Published property ") + Prop.Name + " of " + Name() + " has no reader");

    std::vector<const TPropInfo*> Props;
    if (const TPersistentClass* Parent = PersistentParent()) Props = Parent->GetPropList();
    // Over an inherited list Left, Width, a class publishing WIDTH and Color ends with Left,
    // WIDTH, Color: the second slot now points at the class's own record.
    for (const TPropInfo& Prop : Own->Properties) {
      bool Redeclared = false;
      for (const TPropInfo*& Inherited : Props)
        if (SameText(Inherited->Name, Prop.Name)) {
          Inherited = &Prop;
          Redeclared = true;
          break;
        }
      if (!Redeclared) Props.push_back(&Prop);
    }
    FProps = std::move(Props);
    // Moving the unique_ptr leaves the TPublished object where it is, so the pointers in FProps
    // stay valid. Descendants copy those pointers into their own lists, so Properties must not be
    // resized after this.
    FOwn = std::move(Own);
  });
}

const std::vector<const TPropInfo*>& TPersistentClass::GetPropList() const {
  Resolve();
  return FProps;
}

const TPropInfo* TPersistentClass::FindProperty(std::string_view AName) const {
  for (const TPropInfo* Prop : GetPropList())
    if (SameText(Prop->Name, AName)) return Prop;
  return nullptr;
}

const TPublishedMethod* TPersistentClass::FindMethod(std::string_view AName) const {
  // The walk starts at the class itself, so a method published again under an inherited name hides
  // the ancestor's.
  for (const TPersistentClass* C = this; C; C = C->PersistentParent())
    for (const TPublishedMethod& Method : C->Own().Methods)
      if (SameText(Method.Name, AName)) return &Method;
  return nullptr;
}

const TPublishedMethod* TPersistentClass::FindMethod(const TMethodCode& ACode) const {
  for (const TPersistentClass* C = this; C; C = C->PersistentParent())
    for (const TPublishedMethod& Method : C->Own().Methods)
      if (Method.Code == ACode) return &Method;
  return nullptr;
}

const TPublishedField* TPersistentClass::FindField(std::string_view AName) const {
  for (const TPersistentClass* C = this; C; C = C->PersistentParent())
    for (const TPublishedField& Field : C->Own().Fields)
      if (SameText(Field.Name, AName)) return &Field;
  return nullptr;
}

// ----- TPersistent -----

const TPersistentClass* TPersistent::StaticClass() noexcept {
  // TObject is not persistent, so PersistentParent gives nil here, the one class for which Resolve
  // accepts that.
  static const TPersistentClass Info("TPersistent", TObject::StaticClass(), Factory<TObject, TPersistent>(), nullptr,
                                     IdentityOf<TPersistent>());
  return &Info;
}

TPersistent::~TPersistent() = default;

void TPersistent::Assign(const TPersistent* ASource) {
  if (ASource)
    ASource->AssignTo(this);
  else
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* ADest) const {
  // The target raises the error, so the message names this object's class as the source and
  // ADest's class as the one that cannot take it.
  ADest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* ASource) const {
  const AnsiString SourceName = ASource ? ASource->ClassName() : AnsiString("nil");
  throw EConvertError("Cannot assign a " + SourceName + " to a " + ClassName());
}

TPersistent* TPersistent::GetOwner() const {
  return nullptr;
}

AnsiString TPersistent::GetNamePath() const {
  AnsiString Result = ClassName();
  // Recurses up the owners: an owner path "TPanel" and the class "TFont" give "TPanel.TFont". An
  // owner with an empty path adds no dot.
  if (const TPersistent* Owner = GetOwner()) {
    const AnsiString OwnerPath = Owner->GetNamePath();
    if (!OwnerPath.empty()) Result = OwnerPath + "." + Result;
  }
  return Result;
}

const TPersistentClass* TPersistent::PersistentClassType() const {
  const TPersistentClass* Class = TPersistentClass::Of(ClassType());
  if (!Class) throw EInvalidOperation(ClassName() + " is not declared as a persistent class");
  return Class;
}

void TPersistent::DefineProperties(TFiler*) {}

}  // namespace vcl
