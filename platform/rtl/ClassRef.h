#pragma once
// The object root and class references. Every class of the platform and the libraries has one class
// reference (metaclass): its name, its parent, and the factories it offers. The same record answers
// ClassName and InheritsFrom, lets registries create objects by class name, and names the item class of
// collections. Libraries derive richer metaclasses (for example one that adds a stream constructor).
#include <type_traits>

#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

class TObject;
using TObjectFactory = TObject* (*)();

class LOMA_PLATFORM_API TClassInfo {
 public:
  constexpr TClassInfo(const char* AName, const TClassInfo* AParent, TObjectFactory ACreate) noexcept
      : FName(AName), FParent(AParent), FCreate(ACreate) {}
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  AnsiString ClassName() const { return FName; }
  const char* Name() const noexcept { return FName; }
  const TClassInfo* ClassParent() const noexcept { return FParent; }
  // True when this class is AClass or one of its descendants.
  bool InheritsFrom(const TClassInfo* AClass) const noexcept;
  // Creates an instance with the class's default constructor; nil when the class has none.
  TObject* NewInstance() const { return FCreate ? FCreate() : nullptr; }
  bool CanCreate() const noexcept { return FCreate != nullptr; }

 private:
  const char* FName;
  const TClassInfo* FParent;
  TObjectFactory FCreate;
};

using TClass = const TClassInfo*;

// The factory of a class's default constructor, or nil for abstract classes and classes without one.
template <class T>
constexpr TObjectFactory DefaultFactory() noexcept {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    return []() -> TObject* { return new T(); };
  else
    return nullptr;
}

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
};

// Class reference declaration inside a class body: VCL_DECLARE_CLASS(TFoo, TClassInfo).
#define VCL_DECLARE_CLASS(Meta)                       \
 public:                                              \
  static const Meta* StaticClass() noexcept;          \
  ::vcl::TClass ClassType() const noexcept override { \
    return StaticClass();                             \
  }                                                   \
                                                      \
 private:

// Class reference definition in the implementation file: VCL_IMPLEMENT_CLASS(TFoo, TParent).
#define VCL_IMPLEMENT_CLASS(Self, Parent)                                                             \
  const ::vcl::TClassInfo* Self::StaticClass() noexcept {                                             \
    static const ::vcl::TClassInfo Info(#Self, Parent::StaticClass(), ::vcl::DefaultFactory<Self>()); \
    return &Info;                                                                                     \
  }

}  // namespace vcl
