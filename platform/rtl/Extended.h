#pragma once
// Extended: the x87 80-bit extended-precision value, held in long double. Its stored image is the
// first ten bytes of the in-memory value: the 64-bit significand with its explicit integer bit, then
// the sign and the 15-bit exponent biased by 16383.
#include <cstring>
#include <limits>

namespace vcl {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended needs the x87 80-bit long double");

inline constexpr int ExtendedImageSize = 10;

inline void ExtendedToImage(Extended AValue, void* AImage) noexcept {
  std::memcpy(AImage, &AValue, ExtendedImageSize);
}

inline Extended ImageToExtended(const void* AImage) noexcept {
  Extended Value = 0;  // also clears the padding bytes beyond the image
  std::memcpy(&Value, AImage, ExtendedImageSize);
  return Value;
}

// True when both values have the same ten-byte image (NaN payloads and the sign of zero count).
inline bool SameExtended(Extended A, Extended B) noexcept {
  return std::memcmp(&A, &B, ExtendedImageSize) == 0;
}

}  // namespace vcl
