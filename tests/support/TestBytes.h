#pragma once
// Byte strings in tests: readable hex, the contents of a memory stream, the memory image of a value and
// the bytes an object stores.
#include <string>
#include <type_traits>

#include "platform/rtl/Stream.h"

namespace loma::test {

// The bytes of a byte string as "03 00 61" for readable comparisons.
std::string Hex(const std::string& ABytes);

// All bytes held by a memory stream, whatever its position.
std::string Bytes(vcl::TCustomMemoryStream& AStream);

// The memory image of a value.
template <class T>
std::string BytesOf(const T& AValue) {
  return std::string(reinterpret_cast<const char*>(&AValue), sizeof(T));
}

// What the class's StoreStream writes for AObject (class name, framing and fields).
template <class T>
std::string Stored(const T* AObject) {
  vcl::TMemoryStream S;
  T::StoreStream(&S, AObject);
  return Bytes(S);
}
template <class T>
requires(!std::is_pointer_v<T>) std::string Stored(const T& AObject) {
  return Stored(&AObject);
}

}  // namespace loma::test
