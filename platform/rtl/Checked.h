#pragma once
// Overflow-checked integer arithmetic and range checks: an overflow raises EIntOverflow, a division by
// zero EDivByZero and an index outside its declared range ERangeError, instead of wrapping.
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/rtl/SysUtils.h"

namespace vcl {

[[noreturn]] LOMA_PLATFORM_API void RaiseIntOverflow();
[[noreturn]] LOMA_PLATFORM_API void RaiseRangeError();
[[noreturn]] LOMA_PLATFORM_API void RaiseDivByZero();

template <std::integral T>
inline T CheckedAdd(T A, T B) {
  T R;
  if (__builtin_add_overflow(A, B, &R)) RaiseIntOverflow();
  return R;
}

template <std::integral T>
inline T CheckedSub(T A, T B) {
  T R;
  if (__builtin_sub_overflow(A, B, &R)) RaiseIntOverflow();
  return R;
}

template <std::integral T>
inline T CheckedMul(T A, T B) {
  T R;
  if (__builtin_mul_overflow(A, B, &R)) RaiseIntOverflow();
  return R;
}

template <std::integral T>
inline T CheckedNeg(T A) {
  return CheckedSub(T{0}, A);
}

// Integer division truncating toward zero (div); the minimum divided by -1 overflows.
template <std::integral T>
inline T CheckedDiv(T A, T B) {
  if (B == 0) RaiseDivByZero();
  if constexpr (std::is_signed_v<T>)
    if (A == std::numeric_limits<T>::min() && B == -1) RaiseIntOverflow();
  return A / B;
}

// Remainder with the sign of the dividend (mod).
template <std::integral T>
inline T CheckedMod(T A, T B) {
  if (B == 0) RaiseDivByZero();
  if constexpr (std::is_signed_v<T>)
    if (B == -1) return 0;
  return A % B;
}

// Converts to a narrower integer type; a value that does not fit raises ERangeError.
template <std::integral To, std::integral From>
inline To CheckedCast(From AValue) {
  if (!std::in_range<To>(AValue)) RaiseRangeError();
  return static_cast<To>(AValue);
}

// Raises ERangeError unless ALow <= AIndex <= AHigh.
template <std::integral T>
inline void CheckRange(T AIndex, T ALow, T AHigh) {
  if (AIndex < ALow || AIndex > AHigh) RaiseRangeError();
}

}  // namespace vcl
