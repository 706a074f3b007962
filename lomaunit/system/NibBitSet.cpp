/*
 * Reads and writes single bits in byte arrays owned by the caller, and searches or counts them.
 * Numbered bits go through one bounds check and one mask helper, so setting, clearing and testing
 * agree on where a bit lies. The searches share two scans, one from each end, that take a function
 * keeping or inverting a byte, so set and clear bits need no separate loops. The indexed routines
 * work out their positions themselves.
 */
#include "lomaunit/system/NibBitSet.h"

#include <bit>
#include <cstring>

#include "platform/rtl/Checked.h"

namespace loma {

using vcl::Byte;
using vcl::Word;

namespace {

// 8,191 bytes, or 65,528 bits, is the largest set accepted; with 8,192 bytes the last bit would be
// number 65,536, which a Word turns into 0, the value for none.
constexpr std::size_t kMaxScannedBits = 65535;

// Byte index of a numbered bit, after checking 1 <= ABit <= N.
std::size_t ByteOf(std::size_t ASize, Word ABit) {
  if (ABit == 0 || ABit > ASize * 8) vcl::RaiseRangeError();
  return (ABit - 1u) / 8;
}

Byte MaskOf(Word ABit) noexcept {
  return static_cast<Byte>(1u << ((ABit - 1u) % 8));
}

void CheckScanned(std::span<const Byte> ABits) {
  if (ABits.size() * 8 > kMaxScannedBits) vcl::RaiseRangeError();
}

// The first / last bit of the set for which AValue(byte) has a 1, numbered from 1; 0 when none.
template <class F>
Word FirstOne(std::span<const Byte> ABits, F AValue) {
  CheckScanned(ABits);
  // A byte that AValue turns into 0 holds no hit. For 0x08 in byte 1 the result is 1 * 8 + 3 + 1 =
  // 12.
  for (std::size_t I = 0; I < ABits.size(); ++I)
    if (const Byte B = AValue(ABits[I])) return static_cast<Word>(I * 8 + std::countr_zero(B) + 1);
  return 0;
}

template <class F>
Word LastOne(std::span<const Byte> ABits, F AValue) {
  CheckScanned(ABits);
  // The test comes before the decrement, so an empty set never enters the loop. 0x48 in byte 1 has
  // one leading zero: 8 + (7 - 1) + 1 = 15.
  for (std::size_t I = ABits.size(); I-- > 0;)
    if (const Byte B = AValue(ABits[I])) return static_cast<Word>(I * 8 + (7 - std::countl_zero(B)) + 1);
  return 0;
}

Byte Ones(Byte AB) noexcept {
  return AB;
}
Byte Zeros(Byte AB) noexcept {
  return static_cast<Byte>(~AB);
}

bool Found(Word AHit, Word& ABit) noexcept {
  ABit = AHit;
  return AHit != 0;
}

}  // namespace

void SetBit(std::span<Byte> ABits, Word ABit) {
  ABits[ByteOf(ABits.size(), ABit)] |= MaskOf(ABit);
}

void ClearBit(std::span<Byte> ABits, Word ABit) {
  ABits[ByteOf(ABits.size(), ABit)] &= static_cast<Byte>(~MaskOf(ABit));
}

bool BitIsSet(std::span<const Byte> ABits, Word ABit) {
  return (ABits[ByteOf(ABits.size(), ABit)] & MaskOf(ABit)) != 0;
}

bool BitIsClear(std::span<const Byte> ABits, Word ABit) {
  return !BitIsSet(ABits, ABit);
}

void SetAllBits(std::span<Byte> ABits) noexcept {
  // An empty span may carry a null pointer, which memset must not get even for length 0.
  if (!ABits.empty()) std::memset(ABits.data(), 0xFF, ABits.size());
}

void ClearAllBits(std::span<Byte> ABits) noexcept {
  if (!ABits.empty()) std::memset(ABits.data(), 0, ABits.size());
}

bool AnyBitIsSet(std::span<const Byte> ABits) {
  return FirstOne(ABits, Ones) != 0;
}

bool FirstSetBit(std::span<const Byte> ABits, Word& ABit) {
  return Found(FirstOne(ABits, Ones), ABit);
}
bool LastSetBit(std::span<const Byte> ABits, Word& ABit) {
  return Found(LastOne(ABits, Ones), ABit);
}
bool FirstClearBit(std::span<const Byte> ABits, Word& ABit) {
  return Found(FirstOne(ABits, Zeros), ABit);
}
bool LastClearBit(std::span<const Byte> ABits, Word& ABit) {
  return Found(LastOne(ABits, Zeros), ABit);
}

Word NumberSetBits(std::span<const Byte> ABits) {
  CheckScanned(ABits);
  unsigned N = 0;
  for (const Byte B : ABits) N += static_cast<unsigned>(std::popcount(B));
  return static_cast<Word>(N);
}

Word NumberClearBits(std::span<const Byte> ABits) {
  CheckScanned(ABits);
  return static_cast<Word>(ABits.size() * 8 - NumberSetBits(ABits));
}

bool GetBit(const void* ABuffer, vcl::Integer AIndex) {
  if (AIndex < 0) vcl::RaiseRangeError();
  const Byte B = static_cast<const Byte*>(ABuffer)[AIndex / 8];
  return ((B >> (7 - AIndex % 8)) & 1) != 0;
}

void SetBit(void* ABuffer, vcl::Integer AIndex, Byte AValue) {
  if (AIndex < 0) vcl::RaiseRangeError();
  Byte& B = static_cast<Byte*>(ABuffer)[AIndex / 8];
  const unsigned Shift = static_cast<unsigned>(AIndex % 8);
  // The position is cleared first so that a 0 can be stored too. With B = 0x05, index 1 and AValue
  // 3, the lowest bit of AValue lands at position 1 and B becomes 0x07.
  B = static_cast<Byte>((B & ~(1u << Shift)) | ((AValue & 1u) << Shift));
}

bool GetBit(std::span<const Byte> ABuffer, vcl::Integer AIndex) {
  // The sign is tested before the cast, which would make a negative index huge. Two bytes accept
  // index 15 (byte 1) and refuse 16 (byte 2).
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) / 8 >= ABuffer.size()) vcl::RaiseRangeError();
  return GetBit(static_cast<const void*>(ABuffer.data()), AIndex);
}

void SetBit(std::span<Byte> ABuffer, vcl::Integer AIndex, Byte AValue) {
  if (AIndex < 0 || static_cast<std::size_t>(AIndex) / 8 >= ABuffer.size()) vcl::RaiseRangeError();
  SetBit(static_cast<void*>(ABuffer.data()), AIndex, AValue);
}

}  // namespace loma
