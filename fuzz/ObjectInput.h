#pragma once
// One input for the object loaders: loaded through the class registry from a forward-only stream, as
// an application loads a stored object. Only the library's own exceptions may leave the loader, the
// loader never seeks, and an object that loads stores a form that loads back to the same bytes.
// Anything else aborts, so that the fuzzer and the corpus replay report it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ForwardStream.h"
#include "lomaunit/LomaUnit.h"

namespace loma::fuzz {

[[noreturn]] inline void Finding(const char* AWhat) {
  std::fprintf(stderr, "object loader finding: %s\n", AWhat);
  std::abort();
}

inline std::string StoredBytes(const TLomaObject* AObj) {
  vcl::TMemoryStream S;
  TLomaObject::StoreStream(&S, AObj);
  return std::string(static_cast<const char*>(S.GetMemory()), static_cast<std::size_t>(S.GetSize()));
}

inline std::unique_ptr<TLomaObject> LoadFrom(test::TForwardStream& AStream) {
  try {
    return std::unique_ptr<TLomaObject>(TLomaObject::LoadStream(&AStream));
  } catch (const vcl::Exception&) {
    if (AStream.Refusals() != 0) Finding("the loader asked a forward-only stream to seek");
    return nullptr;
  } catch (...) {
    Finding("an exception that is not the library's own left the loader");
  }
}

inline void LoadObjectInput(const unsigned char* AData, std::size_t ASize) {
  test::TForwardStream Stream(std::string(reinterpret_cast<const char*>(AData), ASize));
  const std::unique_ptr<TLomaObject> Obj = LoadFrom(Stream);
  if (!Obj) return;
  std::string Stored;
  try {
    Stored = StoredBytes(Obj.get());
  } catch (const vcl::Exception&) {
    return;  // a loaded object that refuses to be stored (a non-owning collection...) is no finding
  }
  test::TForwardStream Again(Stored);
  const std::unique_ptr<TLomaObject> Back = LoadFrom(Again);
  if (!Back) Finding("a stored form written by the library does not load");
  if (StoredBytes(Back.get()) != Stored) Finding("a reloaded object stores other bytes");
}

}  // namespace loma::fuzz
