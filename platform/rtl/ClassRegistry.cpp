/*
 * Keeps one shared map from class name to class record, through which a name read as text can be
 * turned into a class. Registering and unregistering change the map, GetClass and FindClass read
 * it, and one mutex covers every access after construction. The map holds plain pointers and owns
 * nothing, so a record must stay alive until UnRegisterClass has taken it out.
 */
#include "platform/rtl/ClassRegistry.h"

#include <mutex>
#include <unordered_map>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Ident.h"
#include "platform/rtl/StringList.h"

namespace vcl {

namespace {

// Names are unique without regard to case, so the index by name is the whole registry.
struct TRegistry {
  // Guards Classes. Find takes no lock itself, so its caller must already hold this one.
  std::mutex Mutex;
  std::unordered_map<AnsiString, const TPersistentClass*, TTextHash, TTextEqual> Classes;

  // The platform's own persistent classes, so that a plain tree of components (and collections and
  // string lists inside them) reads back.
  TRegistry() {
    for (const TPersistentClass* Class :
         {TPersistent::StaticClass(), static_cast<const TPersistentClass*>(TComponent::StaticClass()),
          TCollection::StaticClass(), TOwnedCollection::StaticClass(),
          static_cast<const TPersistentClass*>(TCollectionItem::StaticClass()), TStrings::StaticClass(),
          TStringList::StaticClass()})
      Classes.emplace(Class->Name(), Class);
  }

  const TPersistentClass* Find(std::string_view AName) const noexcept {
    const auto It = Classes.find(AName);
    return It != Classes.end() ? It->second : nullptr;
  }
};

TRegistry& Registry() {
  // Built on first use, so a class can be registered from another file's static initialiser,
  // whatever the order of initialisation.
  static TRegistry Instance;
  return Instance;
}

}  // namespace

void RegisterClass(const TPersistentClass* AClass) {
  if (!AClass) throw EInvalidOperation("Cannot register a nil class");
  TRegistry& R = Registry();
  std::lock_guard Lock(R.Mutex);
  if (const TPersistentClass* Known = R.Find(AClass->Name())) {
    if (Known == AClass) return;
    throw EInvalidOperation(AnsiString("A class named ") + AClass->Name() + " already exists");
  }
  R.Classes.emplace(AClass->Name(), AClass);
}

void RegisterClasses(std::initializer_list<const TPersistentClass*> AClasses) {
  // Each class is registered under its own lock; if one raises, those before it in the list stay
  // registered.
  for (const TPersistentClass* Class : AClasses) RegisterClass(Class);
}

void UnRegisterClass(const TPersistentClass* AClass) noexcept {
  if (!AClass) return;
  TRegistry& R = Registry();
  std::lock_guard Lock(R.Mutex);
  const auto It = R.Classes.find(std::string_view(AClass->Name()));
  if (It != R.Classes.end() && It->second == AClass) R.Classes.erase(It);
}

const TPersistentClass* GetClass(std::string_view AName) {
  TRegistry& R = Registry();
  std::lock_guard Lock(R.Mutex);
  return R.Find(AName);
}

const TPersistentClass* FindClass(std::string_view AName) {
  // GetClass takes and releases the lock itself. Holding the mutex around this call would
  // deadlock, as it is not recursive.
  const TPersistentClass* Class = GetClass(AName);
  if (!Class) throw EClassNotFound("Class " + AnsiString(AName) + " not found");
  return Class;
}

}  // namespace vcl
