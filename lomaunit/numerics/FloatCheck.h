#pragma once
// Extended arithmetic checked as an unmasked floating-point unit checks it: a NaN made from numbers is
// an invalid operation (EInvalidOp), a finite number divided by zero a division by zero (EZeroDivide),
// an infinity made from finite numbers an overflow (EOverflow). NaN operands pass quietly through
// arithmetic; an ordered comparison with a NaN is an invalid operation. Internal to the numerics.
#include <cmath>

#include "platform/rtl/Extended.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

namespace loma::detail {

using vcl::Extended;

inline Extended Checked(Extended AResult, Extended AA, Extended AB) {
  if (std::isnan(AResult) && !std::isnan(AA) && !std::isnan(AB)) throw vcl::EInvalidOp();
  if (std::isinf(AResult) && std::isfinite(AA) && std::isfinite(AB)) throw vcl::EOverflow();
  return AResult;
}

inline Extended Checked1(Extended AResult, Extended AA) {
  return Checked(AResult, AA, AA);
}

inline Extended FAdd(Extended AA, Extended AB) {
  return Checked(AA + AB, AA, AB);
}
inline Extended FSub(Extended AA, Extended AB) {
  return Checked(AA - AB, AA, AB);
}
inline Extended FMul(Extended AA, Extended AB) {
  return Checked(AA * AB, AA, AB);
}
inline Extended FDiv(Extended AA, Extended AB) {
  if (AB == 0 && !std::isnan(AA)) {
    if (AA == 0) throw vcl::EInvalidOp();
    if (std::isfinite(AA)) throw vcl::EZeroDivide();
  }
  return Checked(AA / AB, AA, AB);
}

// Raises EInvalidOp when either value is a NaN (before an ordered comparison).
inline void CheckOrdered(Extended AA, Extended AB) {
  if (std::isnan(AA) || std::isnan(AB)) throw vcl::EInvalidOp();
}

inline bool FLess(Extended AA, Extended AB) {
  CheckOrdered(AA, AB);
  return AA < AB;
}
inline bool FLessOrEqual(Extended AA, Extended AB) {
  CheckOrdered(AA, AB);
  return AA <= AB;
}

// The 64-bit truncation; a NaN, an infinity or a value beyond the 64-bit range is an invalid
// operation, as the unit's integer store reports it.
inline vcl::Int64 Trunc64(Extended AValue) {
  if (!(AValue > -9223372036854775809.0L && AValue < 9223372036854775808.0L)) throw vcl::EInvalidOp();
  return static_cast<vcl::Int64>(AValue);
}

// The low 32 bits of a 64-bit value.
inline vcl::Integer Low32(vcl::Int64 AValue) noexcept {
  return static_cast<vcl::Integer>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(AValue)));
}

}  // namespace loma::detail
