#include "platform/rtl/ClassRef.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace vcl {

bool TClassInfo::InheritsFrom(const TClassInfo* AClass) const noexcept {
  for (const TClassInfo* C = this; C; C = C->FParent)
    if (C == AClass) return true;
  return false;
}

AnsiString CppTypeName(const std::type_info& AType) {
  int Status = 0;
  std::unique_ptr<char, void (*)(void*)> Name(abi::__cxa_demangle(AType.name(), nullptr, nullptr, &Status), std::free);
  return Status == 0 && Name ? AnsiString(Name.get()) : AnsiString(AType.name());
}

TObject::~TObject() = default;

TClass TObject::StaticClass() noexcept {
  static const TClassInfo Info("TObject", nullptr, Factory<TObject, TObject>(), IdentityOf<TObject>());
  return &Info;
}

bool TObject::HasOwnClassRecord() const noexcept {
  const std::type_info* Type = ClassType()->CppType();
  return !Type || typeid(*this) == *Type;
}

AnsiString TObject::NoOwnClassRecordText() const {
  return "Class " + CppTypeName(typeid(*this)) + " has no class record of its own and would be taken for " +
         ClassName() + ": declare it with the class macros of its kind";
}

// ----- the classes being made -----

namespace {

// Entries live from the allocation until the root constructor takes them (or the allocation is given
// back when a constructor fails before that); they nest as deep as constructors create objects, so a
// few suffice: when full, the oldest entry is dropped, and its object names its constructor's class.
struct TMaking {
  const void* Address;
  TClass Class;
  bool Exact;  // the allocation has the size of the class: no descendant without a record of its own
};
constexpr unsigned kMakingSlots = 32;
thread_local TMaking GMaking[kMakingSlots];
thread_local unsigned GMakingCount = 0;

int FindMaking(const void* AObject) noexcept {
  for (unsigned I = GMakingCount; I-- > 0;)
    if (GMaking[I].Address == AObject) return static_cast<int>(I);
  return -1;
}

void DropMaking(unsigned AIndex) noexcept {
  for (unsigned I = AIndex + 1; I < GMakingCount; ++I) GMaking[I - 1] = GMaking[I];
  --GMakingCount;
}

}  // namespace

namespace detail {

void* NewOfClass(std::size_t ASize, TClass AClass) {
  void* Object = ::operator new(ASize);
  if (GMakingCount == kMakingSlots) DropMaking(0);
  GMaking[GMakingCount++] = {Object, AClass, AClass->InstanceSize() == ASize};
  return Object;
}

void* NewOfClass(std::size_t ASize, TClass AClass, const std::nothrow_t&) noexcept {
  try {
    return NewOfClass(ASize, AClass);
  } catch (...) {
    return nullptr;
  }
}

void DeleteOfClass(void* AObject) noexcept {
  if (const int I = FindMaking(AObject); I >= 0) DropMaking(static_cast<unsigned>(I));
  ::operator delete(AObject);
}

}  // namespace detail

TClass ClassBeingMade(const void* AObject, TClass AFallback) noexcept {
  const int I = FindMaking(AObject);
  return I >= 0 ? GMaking[I].Class : AFallback;
}

TClass TakeClassBeingMade(const void* AObject, TClass AFallback) noexcept {
  const int I = FindMaking(AObject);
  if (I < 0) return AFallback;
  const TMaking Entry = GMaking[I];
  DropMaking(static_cast<unsigned>(I));
  return Entry.Exact ? Entry.Class : AFallback;
}

}  // namespace vcl
