#pragma once
// TSet<E>: a set of the values of an enumeration whose ordinals are 0..31, held as a 32-bit mask (bit i
// stands for the value with ordinal i), like the platform's small sets. An element outside 0..31 raises
// ERangeError.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "platform/rtl/SysUtils.h"

namespace vcl {

inline constexpr int MaxSetElements = 32;

template <class E>
class TSet {
  static_assert(std::is_enum_v<E>, "TSet holds values of an enumeration");

 public:
  using TElement = E;
  constexpr TSet() noexcept = default;
  constexpr TSet(std::initializer_list<E> AElements) {
    for (E Element : AElements) FBits |= Bit(Element);
  }
  static constexpr TSet FromBits(std::uint32_t ABits) noexcept {
    TSet Result;
    Result.FBits = ABits;
    return Result;
  }

  constexpr std::uint32_t Bits() const noexcept { return FBits; }
  constexpr bool Contains(E AElement) const { return (FBits & Bit(AElement)) != 0; }
  constexpr bool Empty() const noexcept { return FBits == 0; }
  constexpr TSet& Include(E AElement) {
    FBits |= Bit(AElement);
    return *this;
  }
  constexpr TSet& Exclude(E AElement) {
    FBits &= ~Bit(AElement);
    return *this;
  }

  // Union, difference and intersection, as the platform writes them: +, -, *.
  friend constexpr TSet operator+(TSet A, TSet B) noexcept { return FromBits(A.FBits | B.FBits); }
  friend constexpr TSet operator-(TSet A, TSet B) noexcept { return FromBits(A.FBits & ~B.FBits); }
  friend constexpr TSet operator*(TSet A, TSet B) noexcept { return FromBits(A.FBits & B.FBits); }
  friend constexpr bool operator==(TSet A, TSet B) noexcept { return A.FBits == B.FBits; }
  // True when every element of A is in B.
  friend constexpr bool operator<=(TSet A, TSet B) noexcept { return (A.FBits & ~B.FBits) == 0; }

 private:
  static constexpr std::uint32_t Bit(E AElement) {
    const auto Ordinal = static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(AElement);
    if (Ordinal >= MaxSetElements) throw ERangeError("Set element out of range");
    return std::uint32_t{1} << Ordinal;
  }
  std::uint32_t FBits = 0;
};

}  // namespace vcl
