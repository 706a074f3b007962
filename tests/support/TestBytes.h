#pragma once
// Byte strings in tests: readable hex, and the contents of a memory stream.
#include <string>

#include "platform/rtl/Stream.h"

namespace loma::test {

// The bytes of a byte string as "03 00 61" for readable comparisons.
inline std::string Hex(const std::string& ABytes) {
  static const char* Digits = "0123456789ABCDEF";
  std::string Out;
  for (unsigned char B : ABytes) {
    if (!Out.empty()) Out += ' ';
    Out += Digits[B >> 4];
    Out += Digits[B & 15];
  }
  return Out;
}

// All bytes held by a memory stream, whatever its position.
inline std::string Bytes(vcl::TCustomMemoryStream& AStream) {
  return std::string(static_cast<const char*>(AStream.GetMemory()), static_cast<std::size_t>(AStream.GetSize()));
}

}  // namespace loma::test
