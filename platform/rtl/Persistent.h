#pragma once
// TPersistent, the root of everything the form files store, and its class reference TPersistentClass,
// which adds the class's published section (Published.h) to the platform's class reference.
//
// A persistent class declares its class reference with VCL_DECLARE_PERSISTENT() first in its body and
// implements it with VCL_IMPLEMENT_PERSISTENT(TFoo, TParent) in its .cpp, or
// VCL_IMPLEMENT_PERSISTENT(TFoo, TParent, Published) when it has a published section, given by
// `static vcl::TPublished Published();` in the class. Components and collection items use the macros
// of Component.h and Collection.h in the same way.
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

class TFiler;
class TReader;
class TWriter;

class LOMA_PLATFORM_API TPersistentClass : public TClassInfo {
 public:
  using TPublishedFn = TPublished (*)();
  TPersistentClass(const char* AName, const TClassInfo* AParent, TObjectFactory ACreate, TPublishedFn APublished,
                   TClassIdentity AIdentity = {});

  // The class reference of a persistent class (its kind says so), or nil when AClass was not declared
  // as one.
  static const TPersistentClass* Of(TClass AClass) noexcept;
  // The parent when it is persistent (every parent of a persistent class is, up to TPersistent).
  const TPersistentClass* PersistentParent() const noexcept;

  // All published properties, inherited ones first in their order; a property that the class publishes
  // again under an inherited name keeps the inherited place and takes the new declaration.
  const std::vector<const TPropInfo*>& GetPropList() const;
  // Lookups by name, without regard to case, through the whole class line; nil when not published.
  const TPropInfo* FindProperty(std::string_view AName) const;
  const TPublishedMethod* FindMethod(std::string_view AName) const;
  const TPublishedMethod* FindMethod(const TMethodCode& ACode) const;
  const TPublishedField* FindField(std::string_view AName) const;

  bool IsComponentClass() const noexcept { return Kind() == ckComponent; }
  bool IsCollectionItemClass() const noexcept { return Kind() == ckCollectionItem; }

 protected:
  // For the derived metaclasses: AKind is ckComponent or ckCollectionItem.
  TPersistentClass(const char* AName, const TClassInfo* AParent, TObjectFactory ACreate, TPublishedFn APublished,
                   TClassKind AKind, TClassIdentity AIdentity);

 private:
  const TPublished& Own() const;
  void Resolve() const;
  TPublishedFn FPublished;
  mutable std::once_flag FResolved;
  mutable std::unique_ptr<TPublished> FOwn;
  mutable std::vector<const TPropInfo*> FProps;
};

namespace detail {
constexpr TPersistentClass::TPublishedFn PublishedOf() noexcept {
  return nullptr;
}
constexpr TPersistentClass::TPublishedFn PublishedOf(TPersistentClass::TPublishedFn AFn) noexcept {
  return AFn;
}
template <class Parent>
constexpr bool IsPersistentParent = std::is_convertible_v<decltype(Parent::StaticClass()), const TPersistentClass*>;
}  // namespace detail

#define VCL_DECLARE_PERSISTENT() VCL_DECLARE_CLASS(::vcl::TPersistentClass)

#define VCL_IMPLEMENT_PERSISTENT(Self, Parent, ...)                                                                 \
  const ::vcl::TPersistentClass* Self::StaticClass() noexcept {                                                     \
    static_assert(::vcl::detail::IsPersistentParent<Parent>, #Parent " is not a persistent class");                 \
    static const ::vcl::TPersistentClass Info(#Self, Parent::StaticClass(), ::vcl::Factory<::vcl::TObject, Self>(), \
                                              ::vcl::detail::PublishedOf(__VA_OPT__(&Self::__VA_ARGS__)),           \
                                              ::vcl::IdentityOf<Self>());                                           \
    return &Info;                                                                                                   \
  }

class LOMA_PLATFORM_API TPersistent : public TObject {
  VCL_DECLARE_PERSISTENT()

 public:
  TPersistent() = default;
  ~TPersistent() override;

  // Copies ASource into this object. The base asks ASource to copy itself here (AssignTo); when neither
  // side knows the other, EConvertError "Cannot assign a <source class> to a <this class>" (source nil:
  // "nil").
  virtual void Assign(const TPersistent* ASource);
  // The object this one belongs to, for name paths (nil here).
  virtual TPersistent* GetOwner() const;
  // The name by which the designer and messages show this object: the owner's path, ".", the class.
  virtual AnsiString GetNamePath() const;
  // The class reference of this object's class; EInvalidOperation when the class was declared without
  // VCL_DECLARE_PERSISTENT (or one of the component or item macros).
  const TPersistentClass* PersistentClassType() const;

 protected:
  // Copies this object into ADest; the base raises the assignment error.
  virtual void AssignTo(TPersistent* ADest) const;
  // Declares the custom properties of the form files (TFiler::DefineProperty, DefineBinaryProperty).
  virtual void DefineProperties(TFiler* AFiler);
  [[noreturn]] void AssignError(const TPersistent* ASource) const;

  friend class TReader;
  friend class TWriter;
};

}  // namespace vcl
