#pragma once
// The streamable object base TLomaObject, its class references, the class registry and the error
// reporting shared by every stored class.
//
// Stored framing of an object: its class name (string), the base version word (0), then for each class
// level that stores data, from the base downward, that level's version word (0) and its fields. A
// missing object is the string "NIL" alone.
#include <initializer_list>
#include <span>
#include <type_traits>

#include "lomaunit/Export.h"
#include "lomaunit/core/VeyStream.h"
#include "platform/rtl/ClassRef.h"
#include "platform/rtl/SysUtils.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, ELomaException, vcl::Exception, "")

class TLomaObject;

// Class reference of a streamable class: adds the stream constructor to the platform's metaclass.
class LOMA_UNIT_API TLomaClass : public vcl::TClassInfo {
 public:
  using TStreamFactory = TLomaObject* (*)(TStream* AStream, void*& AData);
  constexpr TLomaClass(const char* AName, const vcl::TClassInfo* AParent, vcl::TObjectFactory ACreate,
                       TStreamFactory ALoad, vcl::TClassIdentity AIdentity = {}) noexcept
      : TClassInfo(AName, AParent, ACreate, vcl::ckStreamable, AIdentity), FLoad(ALoad) {}
  // Re-creates an object of this class from the stream (the class's stream constructor).
  TLomaObject* CreateFromStream(TStream* AStream, void*& AData) const;
  bool CanLoad() const noexcept { return FLoad != nullptr; }
  // The record of a streamable class (its kind says so), or nil.
  static const TLomaClass* Of(vcl::TClass AClass) noexcept {
    return AClass && AClass->Kind() == vcl::ckStreamable ? static_cast<const TLomaClass*>(AClass) : nullptr;
  }

 private:
  TStreamFactory FLoad;
};

// The class whose constructors run for the object at AObject: the class being made when the object
// was allocated with new (by the application or by the registry), else AFallback (an object on the
// stack or inside another one). Container constructors name it in their errors.
inline const TLomaClass* LomaClassBeingMade(const void* AObject, const TLomaClass* AFallback) noexcept {
  const TLomaClass* Class = TLomaClass::Of(vcl::ClassBeingMade(AObject, AFallback));
  return Class ? Class : AFallback;
}

// Raises AException with the message "<class name>: <AMsg>.".
template <class E>
[[noreturn]] void RaiseClassError(vcl::TClass AClass, const AnsiString& AMsg) {
  throw E(AClass->ClassName() + ": " + AMsg + ".");
}

// Inside the body of every TLomaObject descendant (first, before its own access specifiers).
#define LOMA_DECLARE_CLASS()                                            \
  VCL_DECLARE_CLASS(::loma::TLomaClass)                                 \
  VCL_NEW_OF_CLASS()                                                    \
 public:                                                                \
  template <class E>                                                    \
  [[noreturn]] static void CreateError(const ::vcl::AnsiString& AMsg) { \
    ::loma::RaiseClassError<E>(StaticClass(), AMsg);                    \
  }                                                                     \
                                                                        \
 private:

// In the implementation file of every TLomaObject descendant.
#define LOMA_IMPLEMENT_CLASS(Self, Parent)                                                                      \
  const ::loma::TLomaClass* Self::StaticClass() noexcept {                                                      \
    static const ::loma::TLomaClass Info(#Self, Parent::StaticClass(), ::vcl::Factory<::vcl::TObject, Self>(),  \
                                         ::vcl::Factory<::loma::TLomaObject, Self, ::loma::TStream*, void*&>(), \
                                         ::vcl::IdentityOf<Self>());                                            \
    return &Info;                                                                                               \
  }

class LOMA_UNIT_API TLomaObject : public vcl::TObject {
  LOMA_DECLARE_CLASS()

 public:
  TLomaObject() noexcept;
  // Stream constructor: reads the base version word and ignores it. Descendants call it first.
  // AData is the application's channel between its stream constructors and the code that loads:
  // LoadStream sets it to nil before it calls a stream constructor, every constructor passes the
  // same reference on to its base (and a collection to the LoadStream of each item), and no class
  // of the library reads or writes it.
  TLomaObject(TStream* AStream, void*& AData);
  ~TLomaObject() override;

  const TLomaClass* LomaClassType() const noexcept { return static_cast<const TLomaClass*>(ClassType()); }

  // Writes the class name and the base version word. Descendants call it first, then write their own
  // version word and fields. An object whose C++ class has no class record of its own (it forgot
  // LOMA_DECLARE_CLASS and LOMA_IMPLEMENT_CLASS) is refused with ELomaException naming the C++ type,
  // before anything is written: it would be stored under its parent's name.
  virtual void Store(TStream* AStream) const;
  // A new, independent copy made by storing the object and loading it back through the registry.
  virtual TLomaObject* CopyObject() const;
  // Raises the class's own exception with "<actual class name>: <AMsg>."; never returns.
  [[noreturn]] virtual void Error(const AnsiString& AMsg) const;

  static void WriteVersion(TStream* AStream, vcl::LongInt AVersion) { WriteLongInt(AStream, AVersion); }
  static vcl::LongInt ReadVersion(TStream* AStream) { return ReadLongInt(AStream); }
  // Stores AObj, or "NIL" for nil.
  static void StoreStream(TStream* AStream, const TLomaObject* AObj);
  // The object read from the stream, or nil for "NIL"; the caller owns it. ELomaException when the
  // stored class is not registered. AData is set to nil (not for "NIL") and passed to the stream
  // constructor; afterwards it holds what the application's constructors left there.
  // Objects stored inside stored objects are loaded by recursion,
  // at most kMaxLoadNesting levels deep: a deeper stream is refused with EReadError. Only the
  // library's own exceptions leave it: running out of memory raises EOutOfMemory, and any other
  // exception that is not a vcl::Exception becomes EReadError with its text.
  static TLomaObject* LoadStream(TStream* AStream, void*& AData);
  static TLomaObject* LoadStream(TStream* AStream);

  // The platform's interface protocol without reference counting: objects live until freed.
  virtual vcl::Integer QueryInterface(const vcl::TGUID& AIID, void** AObj) noexcept;
  vcl::Integer _AddRef() noexcept { return -1; }
  vcl::Integer _Release() noexcept { return -1; }
};

// Deepest nesting of stored objects that LoadStream reads (the outermost object is level 1).
inline constexpr int kMaxLoadNesting = 100;

// E_NOINTERFACE, the answer of QueryInterface for an interface the object does not offer.
inline constexpr vcl::Integer E_NOINTERFACE = static_cast<vcl::Integer>(0x80004002u);

// Class registry: appended to, never shrunk; the first registered class of a name is found first.
// Registering nil, or a class without a stream constructor (it could never be loaded), raises
// ELomaException.
LOMA_UNIT_API void RegisterLomaClass(const TLomaClass* AClass);
LOMA_UNIT_API void RegisterLomaClasses(std::initializer_list<const TLomaClass*> AClasses);
// The same for C++ classes, checked at compile time: each declares its own class record and has a
// stream constructor (TFoo(TStream*, void*&)).
template <class... T>
void RegisterLomaClasses() {
  static_assert((vcl::DeclaresOwnClass<T> && ...), "a registered class declares LOMA_DECLARE_CLASS() itself");
  static_assert(((std::is_constructible_v<T, TStream*, void*&> && !std::is_abstract_v<T>)&&...),
                "a registered class has a stream constructor T(TStream*, void*&)");
  RegisterLomaClasses({T::StaticClass()...});
}
// The first registered class whose name equals AName exactly, or nil.
LOMA_UNIT_API const TLomaClass* FindLomaClass(std::string_view AName);
// The registered classes, in registration order.
LOMA_UNIT_API std::span<const TLomaClass* const> RegisteredLomaClasses();

// Raises ELomaException with "Interní chyba: <UnitName> (<Number>)" followed by ": <Msg>" when Msg is
// not empty.
[[noreturn]] LOMA_UNIT_API void CreateLomaError(const AnsiString& AUnitName, vcl::LongInt ANumber,
                                                const AnsiString& AMsg);

}  // namespace loma
