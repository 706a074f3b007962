#pragma once
// Hexadecimal digits of the form text (binary data, $ numbers, #$ codes, float images): one place for
// the value of a digit and the digit of a value.
namespace vcl::detail {

// The value of a hexadecimal digit (either case), or -1.
constexpr int HexValue(char C) noexcept {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// The upper-case digit of a value 0 ... 15.
constexpr char HexDigit(unsigned AValue) noexcept {
  return "0123456789ABCDEF"[AValue & 15];
}

}  // namespace vcl::detail
