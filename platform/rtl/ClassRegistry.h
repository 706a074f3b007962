#pragma once
// The registry of persistent classes that form files may name: the form reader creates the components
// of a form by class name through it. Names are compared without regard to case; a library registers
// its component classes when it is loaded and unregisters them when it is unloaded. The platform's own
// persistent classes (TPersistent, TComponent, TCollection, TOwnedCollection, TCollectionItem,
// TStrings, TStringList) are registered from the start. Lookups go through an index by name.
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "platform/Export.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

// A class name that the registry does not know.
VCL_EXCEPTION(EClassNotFound, EReadError, "Class not found")

// Registering a class again does nothing; another class of the same name raises EInvalidOperation
// "A class named <name> already exists".
LOMA_PLATFORM_API void RegisterClass(const TPersistentClass* AClass);
LOMA_PLATFORM_API void RegisterClasses(std::initializer_list<const TPersistentClass*> AClasses);
// The same for C++ classes, checked at compile time: each declares its own class record (so that it is
// not registered under its parent's name).
template <class... T>
void RegisterClasses() {
  static_assert((DeclaresOwnClass<T> && ...), "a registered class declares its own class macro in its body");
  RegisterClasses({static_cast<const TPersistentClass*>(T::StaticClass())...});
}
// Forgets AClass (nothing when another class holds its name).
LOMA_PLATFORM_API void UnRegisterClass(const TPersistentClass* AClass) noexcept;
// The registered class of that name, or nil.
LOMA_PLATFORM_API const TPersistentClass* GetClass(std::string_view AName);
// The registered class of that name; EClassNotFound "Class <name> not found" when there is none.
LOMA_PLATFORM_API const TPersistentClass* FindClass(std::string_view AName);

}  // namespace vcl
