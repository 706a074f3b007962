#include "platform/rtl/ClassRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/rtl/Ident.h"

namespace vcl {

namespace {

struct TRegistry {
  std::mutex Mutex;
  std::vector<const TPersistentClass*> Classes;

  const TPersistentClass* Find(std::string_view AName) const noexcept {
    for (const TPersistentClass* Class : Classes)
      if (SameText(Class->Name(), AName)) return Class;
    return nullptr;
  }
};

TRegistry& Registry() {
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
  R.Classes.push_back(AClass);
}

void RegisterClasses(std::initializer_list<const TPersistentClass*> AClasses) {
  for (const TPersistentClass* Class : AClasses) RegisterClass(Class);
}

void UnRegisterClass(const TPersistentClass* AClass) noexcept {
  TRegistry& R = Registry();
  std::lock_guard Lock(R.Mutex);
  R.Classes.erase(std::remove(R.Classes.begin(), R.Classes.end(), AClass), R.Classes.end());
}

const TPersistentClass* GetClass(std::string_view AName) {
  TRegistry& R = Registry();
  std::lock_guard Lock(R.Mutex);
  return R.Find(AName);
}

const TPersistentClass* FindClass(std::string_view AName) {
  const TPersistentClass* Class = GetClass(AName);
  if (!Class) throw EClassNotFound("Class " + AnsiString(AName) + " not found");
  return Class;
}

}  // namespace vcl
