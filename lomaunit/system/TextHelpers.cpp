/*
 * Pads, fills and rewrites copies of byte strings and picks an unused default name; the arguments
 * stay unchanged.
 */
#include "lomaunit/system/TextHelpers.h"

#include <algorithm>

namespace loma {

vcl::AnsiString SubstituteChar(const vcl::AnsiString& AS, char AOldChar, char ANewChar) {
  vcl::AnsiString R = AS;
  std::replace(R.begin(), R.end(), AOldChar, ANewChar);
  return R;
}

vcl::AnsiString LPad(const vcl::AnsiString& AS, vcl::Byte ALen) {
  if (AS.size() >= ALen) return AS;
  // The guard above keeps this unsigned difference from wrapping.
  return vcl::AnsiString(ALen - AS.size(), ' ') + AS;
}

vcl::AnsiString RPad(const vcl::AnsiString& AS, vcl::Byte ALen) {
  if (AS.size() >= ALen) return AS;
  return AS + vcl::AnsiString(ALen - AS.size(), ' ');
}

vcl::AnsiString CharStr(char AC, vcl::Byte ACount) {
  return vcl::AnsiString(ACount, AC);
}

vcl::AnsiString FindNoname(const vcl::TStrings* AList) {
  for (int I = 0; I < 1000; ++I) {
    vcl::AnsiString Name = "BezJm";
    // The digits are added one by one so that leading zeros stay: 47 gives 0, 4 and 7, hence
    // BezJm047.
    Name += static_cast<char>('0' + I / 100);
    Name += static_cast<char>('0' + I / 10 % 10);
    Name += static_cast<char>('0' + I % 10);
    if (!AList || AList->IndexOf(Name) < 0) return Name;
  }
  return {};
}

}  // namespace loma
