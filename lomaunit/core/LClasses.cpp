/*
 * Stores objects under their class name and re-creates them by looking that name up in one shared
 * registry. StoreStream calls the virtual Store, which writes the name first; LoadStream reads the
 * name, finds the class record and runs its stream constructor, which reads the rest. A class must
 * therefore be registered before its objects are loaded or copied.
 */
#include "lomaunit/core/LClasses.h"

#include <cxxabi.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lomaunit/ModuleHooks.h"
#include "lomaunit/core/LomaTexts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Stream.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(TLomaObject, vcl::TObject)

namespace {
// The registered classes in order, and the first registered class of each name (names compared
// exactly). Created on first use; freed by the module's finalization, after every module that
// registers.
struct TRegistry {
  std::vector<const TLomaClass*> Classes;
  // The keys are views that copy no text, so the name of a registered class record must live as
  // long as the registry.
  std::unordered_map<std::string_view, const TLomaClass*> First;
};
TRegistry* GRegistry = nullptr;

TRegistry& Registry() {
  if (!GRegistry) GRegistry = new TRegistry;
  return *GRegistry;
}
}  // namespace

TLomaObject* TLomaClass::CreateFromStream(TStream* AStream, void*& AData) const {
  if (!FLoad) CreateLomaError("LClasses", 5, vcl::Format(texts::UnregisteredObject(), {ClassName()}));
  return FLoad(AStream, AData);
}

// The root constructors forget the class being made: the descendants' constructors asked for it before.
TLomaObject::TLomaObject() noexcept {
  vcl::TakeClassBeingMade(this, nullptr);
}

TLomaObject::TLomaObject(TStream* AStream, void*&) {
  vcl::TakeClassBeingMade(this, nullptr);
  // LoadStream has already consumed the class name, so the version word is next in the stream.
  ReadVersion(AStream);
}

TLomaObject::~TLomaObject() = default;

void TLomaObject::Store(TStream* AStream) const {
  if (!HasOwnClassRecord()) throw ELomaException(NoOwnClassRecordText());
  WriteString(AStream, ClassName());
  WriteVersion(AStream, 0);
}

TLomaObject* TLomaObject::CopyObject() const {
  vcl::TMemoryStream Stream;
  StoreStream(&Stream, this);
  // Storing leaves the position at the end; without the rewind the load would find no class name.
  Stream.SetPosition(0);
  void* Data = nullptr;
  return LoadStream(&Stream, Data);
}

void TLomaObject::Error(const AnsiString& AMsg) const {
  RaiseClassError<ELomaException>(ClassType(), AMsg);
}

void TLomaObject::StoreStream(TStream* AStream, const TLomaObject* AObj) {
  if (AObj)
    AObj->Store(AStream);
  else
    WriteString(AStream, "NIL");
}

namespace {
// The nesting level of the LoadStream calls running on this thread.
thread_local int GLoadNesting = 0;

class TLoadLevel {
 public:
  TLoadLevel() {
    // The test comes before the increment because a constructor that throws gets no destructor
    // call: with 100 levels active the next one throws and the counter stays at 100.
    if (GLoadNesting >= kMaxLoadNesting)
      throw vcl::EReadError(
          vcl::Format("Stream read error: objects nested more than %d levels deep", {kMaxLoadNesting}));
    ++GLoadNesting;
  }
  ~TLoadLevel() { --GLoadNesting; }
  TLoadLevel(const TLoadLevel&) = delete;
  TLoadLevel& operator=(const TLoadLevel&) = delete;
};
}  // namespace

TLomaObject* TLomaObject::LoadStream(TStream* AStream, void*& AData) {
  const TLoadLevel Level;
  try {
    const AnsiString Name = ReadString(AStream);
    if (Name == "NIL") return nullptr;
    // Nested loads share this reference, so loading an inner object also clears what an outer
    // constructor left there.
    AData = nullptr;
    const TLomaClass* Class = FindLomaClass(Name);
    if (!Class) CreateLomaError("LClasses", 5, vcl::Format(texts::UnregisteredObject(), {Name}));
    return Class->CreateFromStream(AStream, AData);
  } catch (const vcl::Exception&) {
    // Passing these on unchanged keeps an error from a nested object from being wrapped again at
    // each outer level.
    throw;
  } catch (const abi::__forced_unwind&) {
    throw;  // thread cancellation must run through
  } catch (const std::bad_alloc&) {
    // Must precede the std::exception handler, which would otherwise report exhausted memory as a
    // read error.
    throw vcl::EOutOfMemory();
  } catch (const std::length_error&) {
    throw vcl::EOutOfMemory();
  } catch (const std::exception& E) {
    throw vcl::EReadError(AnsiString("Stream read error: ") + E.what());
  } catch (...) {
    throw vcl::EReadError("Stream read error: unknown exception");
  }
}

TLomaObject* TLomaObject::LoadStream(TStream* AStream) {
  void* Data = nullptr;
  return LoadStream(AStream, Data);
}

vcl::Integer TLomaObject::QueryInterface(const vcl::TGUID&, void** AObj) noexcept {
  if (AObj) *AObj = nullptr;
  return E_NOINTERFACE;
}

void RegisterLomaClass(const TLomaClass* AClass) {
  if (!AClass) throw ELomaException("Cannot register a nil class");
  if (!AClass->CanLoad())
    throw ELomaException(AnsiString("Class ") + AClass->Name() + " has no stream constructor and cannot be registered");
  TRegistry& R = Registry();
  // A repeated name still enters this list, although FindLomaClass keeps returning the earlier
  // class.
  R.Classes.push_back(AClass);
  try {
    R.First.emplace(AClass->Name(), AClass);  // the first class of a name stays
  } catch (...) {
    // Undoes the append so that the list and the name map stay in step when the map cannot grow.
    R.Classes.pop_back();
    throw;
  }
}

void RegisterLomaClasses(std::initializer_list<const TLomaClass*> AClasses) {
  for (const TLomaClass* C : AClasses) RegisterLomaClass(C);
}

const TLomaClass* FindLomaClass(std::string_view AName) {
  const TRegistry& R = Registry();
  const auto It = R.First.find(AName);
  return It != R.First.end() ? It->second : nullptr;
}

std::span<const TLomaClass* const> RegisteredLomaClasses() {
  // The span points into the vector, so a later registration may invalidate it.
  return Registry().Classes;
}

void CreateLomaError(const AnsiString& AUnitName, vcl::LongInt ANumber, const AnsiString& AMsg) {
  AnsiString Text = texts::InternalErrorPrefix();
  if (AMsg.empty())
    Text += vcl::Format("%s (%d)", {AUnitName, ANumber});
  else
    Text += vcl::Format("%s (%d): ", {AUnitName, ANumber}) + AMsg;
  throw ELomaException(Text);
}

namespace modules {
void LClassesFinalization() {
  delete GRegistry;
  // With the pointer reset, a later Registry call starts a new empty registry instead of using
  // freed memory.
  GRegistry = nullptr;
}
}  // namespace modules

}  // namespace loma
