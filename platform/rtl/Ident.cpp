/*
 * Compares, hashes and checks identifiers byte by byte, independent of the locale. SameText and
 * TTextHash fold case through the same LowerAscii, so texts that compare equal also hash equal, as
 * unordered containers require.
 */
#include "platform/rtl/Ident.h"

namespace vcl {

namespace {
constexpr char LowerAscii(char C) noexcept {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}
constexpr bool IsIdentStart(char C) noexcept {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
}  // namespace

bool SameText(std::string_view A, std::string_view B) noexcept {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (LowerAscii(A[I]) != LowerAscii(B[I])) return false;
  return true;
}

std::size_t TTextHash::operator()(std::string_view AText) const noexcept {
  std::size_t Hash = 14695981039346656037u;  // FNV-1a over the lower-case letters
  // The cast keeps bytes above 127 from being sign-extended into the upper bits of the hash.
  for (const char C : AText) Hash = (Hash ^ static_cast<unsigned char>(LowerAscii(C))) * 1099511628211u;
  return Hash;
}

bool IsValidIdent(std::string_view AIdent) noexcept {
  if (AIdent.empty() || !IsIdentStart(AIdent[0])) return false;
  for (char C : AIdent)
    if (!IsIdentStart(C) && !(C >= '0' && C <= '9')) return false;
  return true;
}

}  // namespace vcl
