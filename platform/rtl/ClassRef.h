#pragma once
// The object root and class references. Every class of the platform and the libraries has one class
// record (metaclass): its name, its parent, its kind, the C++ type it describes and the factories it
// offers. The same record answers ClassName and InheritsFrom, lets registries create objects by class
// name, and names the item class of collections. Libraries derive richer metaclasses (for example one
// that adds a stream constructor) and set the kind that tells them apart.
#include <cstddef>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

class TObject;
using TObjectFactory = TObject* (*)();

// What a class record is: a plain class, or one of the richer metaclasses derived from TClassInfo.
// The persistent kinds are contiguous, so that "is persistent" is one comparison.
enum TClassKind : unsigned char {
  ckObject,          // TClassInfo
  ckStreamable,      // a library's streamable object (a record with a stream constructor)
  ckPersistent,      // TPersistentClass
  ckComponent,       // TComponentClass
  ckCollectionItem,  // TCollectionItemClass
};

// The C++ class a record describes, as the declaration macros know it; empty for a record made by hand.
struct TClassIdentity {
  const std::type_info* Type = nullptr;
  std::size_t Size = 0;
};
template <class T>
constexpr TClassIdentity IdentityOf() noexcept {
  return {&typeid(T), sizeof(T)};
}

class LOMA_PLATFORM_API TClassInfo {
 public:
  constexpr TClassInfo(const char* AName, const TClassInfo* AParent, TObjectFactory ACreate,
                       TClassIdentity AIdentity = {}) noexcept
      : TClassInfo(AName, AParent, ACreate, ckObject, AIdentity) {}
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  AnsiString ClassName() const { return FName; }
  const char* Name() const noexcept { return FName; }
  const TClassInfo* ClassParent() const noexcept { return FParent; }
  TClassKind Kind() const noexcept { return FKind; }
  // The C++ type of the class, nil for a record made by hand; its size in bytes (0 when unknown).
  const std::type_info* CppType() const noexcept { return FIdentity.Type; }
  std::size_t InstanceSize() const noexcept { return FIdentity.Size; }
  // True when this class is AClass or one of its descendants.
  bool InheritsFrom(const TClassInfo* AClass) const noexcept;
  // Creates an instance with the class's default constructor; nil when the class has none.
  TObject* NewInstance() const { return FCreate ? FCreate() : nullptr; }
  bool CanCreate() const noexcept { return FCreate != nullptr; }

 protected:
  // For the metaclasses derived from this one, which say what they are.
  constexpr TClassInfo(const char* AName, const TClassInfo* AParent, TObjectFactory ACreate, TClassKind AKind,
                       TClassIdentity AIdentity) noexcept
      : FName(AName), FParent(AParent), FCreate(ACreate), FIdentity(AIdentity), FKind(AKind) {}

 private:
  const char* FName;
  const TClassInfo* FParent;
  TObjectFactory FCreate;
  TClassIdentity FIdentity;
  TClassKind FKind;
};

using TClass = const TClassInfo*;

// The factory of T's constructor taking AArgs, returning a Base*; nil for an abstract class and for a
// class without such a constructor. Every metaclass keeps its factories in this form.
template <class Base, class T, class... AArgs>
constexpr auto Factory() noexcept -> Base* (*)(AArgs...) {
  if constexpr (std::is_constructible_v<T, AArgs...> && !std::is_abstract_v<T>)
    return [](AArgs... AArg) -> Base* { return new T(std::forward<AArgs>(AArg)...); };
  else
    return nullptr;
}

// The C++ type's name as the compiler's demangler writes it ("app::TMyVector").
LOMA_PLATFORM_API AnsiString CppTypeName(const std::type_info& AType);

class LOMA_PLATFORM_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  // Destructors never throw (objects live in standard smart pointers and containers): a failure that
  // only a destructor meets goes to vcl::ReportDestructorError (platform/rtl/DestructorError.h).
  virtual ~TObject();

  static TClass StaticClass() noexcept;
  virtual TClass ClassType() const noexcept { return StaticClass(); }
  AnsiString ClassName() const { return ClassType()->ClassName(); }
  bool InheritsFrom(TClass AClass) const noexcept { return ClassType()->InheritsFrom(AClass); }
  template <class T>
  bool Is() const noexcept {
    return InheritsFrom(T::StaticClass());
  }
  // True when the object's C++ class is the one its class record describes, that is when its class
  // declared its own class record (a class that forgets its declaration macros answers with its
  // parent's record, and would be stored under the parent's name). Records made by hand pass.
  bool HasOwnClassRecord() const noexcept;
  // The error text for an object without a record of its own: it names the C++ type and the record
  // it would be taken for.
  AnsiString NoOwnClassRecordText() const;
};

namespace detail {
// Class-specific allocation of the classes whose records follow their objects' construction: the
// record of the class being made is remembered with the address of the new object, so that the base
// constructors can ask which class they are building (C++ shows a base constructor only its own class).
LOMA_PLATFORM_API void* NewOfClass(std::size_t ASize, TClass AClass);
LOMA_PLATFORM_API void* NewOfClass(std::size_t ASize, TClass AClass, const std::nothrow_t&) noexcept;
LOMA_PLATFORM_API void DeleteOfClass(void* AObject) noexcept;
// Compile-time proof that a class declared its own class record: the declaration macros declare this
// member, typed after the class that holds them.
template <class T>
using TDeclaredClass =
    std::remove_cvref_t<std::remove_pointer_t<decltype(std::declval<const T&>().VclDeclaredClass())>>;
}  // namespace detail

// The record of the class being made at AObject (the address of an object under construction, as its
// base constructors see it) when it was allocated with new through its class's declaration (by the
// application or by a class record's factory), else AFallback. Take also forgets the entry.
LOMA_PLATFORM_API TClass ClassBeingMade(const void* AObject, TClass AFallback) noexcept;
LOMA_PLATFORM_API TClass TakeClassBeingMade(const void* AObject, TClass AFallback) noexcept;

// True when T declares its own class record (its declaration macros are in its body).
template <class T>
inline constexpr bool DeclaresOwnClass = std::is_same_v<detail::TDeclaredClass<T>, T>;

// Class reference declaration inside a class body: VCL_DECLARE_CLASS(TClassInfo).
#define VCL_DECLARE_CLASS(Meta)                           \
 public:                                                  \
  static const Meta* StaticClass() noexcept;              \
  ::vcl::TClass ClassType() const noexcept override {     \
    return StaticClass();                                 \
  }                                                       \
  auto VclDeclaredClass() const noexcept->decltype(this); \
                                                          \
 private:

// In the body of a class whose base constructors ask ClassBeingMade (inside its declaration macro).
// Placement and nothrow forms stay available; objects placed in given memory are not followed.
#define VCL_NEW_OF_CLASS()                                                       \
 public:                                                                         \
  static void* operator new(std::size_t ASize) {                                 \
    return ::vcl::detail::NewOfClass(ASize, StaticClass());                      \
  }                                                                              \
  static void* operator new(std::size_t ASize, const std::nothrow_t&) noexcept { \
    return ::vcl::detail::NewOfClass(ASize, StaticClass(), std::nothrow);        \
  }                                                                              \
  static void* operator new(std::size_t, void* APlace) noexcept {                \
    return APlace;                                                               \
  }                                                                              \
  static void operator delete(void* AObject) noexcept {                          \
    ::vcl::detail::DeleteOfClass(AObject);                                       \
  }                                                                              \
  static void operator delete(void* AObject, const std::nothrow_t&) noexcept {   \
    ::vcl::detail::DeleteOfClass(AObject);                                       \
  }                                                                              \
  static void operator delete(void*, void*) noexcept {}                          \
                                                                                 \
 private:

// Class reference definition in the implementation file: VCL_IMPLEMENT_CLASS(TFoo, TParent).
#define VCL_IMPLEMENT_CLASS(Self, Parent)                                                                     \
  const ::vcl::TClassInfo* Self::StaticClass() noexcept {                                                     \
    static const ::vcl::TClassInfo Info(#Self, Parent::StaticClass(), ::vcl::Factory<::vcl::TObject, Self>(), \
                                        ::vcl::IdentityOf<Self>());                                           \
    return &Info;                                                                                             \
  }

}  // namespace vcl
