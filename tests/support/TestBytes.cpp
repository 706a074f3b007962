/*
 * Turns byte strings and memory streams into values that tests can compare and print.
 */
#include "TestBytes.h"

namespace loma::test {

std::string Hex(const std::string& ABytes) {
  static const char* Digits = "0123456789ABCDEF";
  std::string Out;
  // Unsigned, so a byte above 127 cannot give a negative index: 0xEC gives 14 and 12, "EC".
  for (unsigned char B : ABytes) {
    if (!Out.empty()) Out += ' ';
    Out += Digits[B >> 4];
    Out += Digits[B & 15];
  }
  return Out;
}

std::string Bytes(vcl::TCustomMemoryStream& AStream) {
  return std::string(static_cast<const char*>(AStream.GetMemory()), static_cast<std::size_t>(AStream.GetSize()));
}

}  // namespace loma::test
