#pragma once
// Raw bit sets over a caller's byte array; the routines keep no state.
//
// Numbered bits: an array of H + 1 bytes holds N = (H + 1) * 8 bits, numbered from 1. Bit k is bit
// position (k - 1) mod 8 (0 = least significant) of byte (k - 1) div 8, so bit 1 is the lowest bit of
// byte 0 and bit 9 the lowest bit of byte 1. Bit 0 and bits above N raise ERangeError and change
// nothing. Bit numbers and counts are 16-bit, so the scanning routines (AnyBitIsSet, First..., Last...,
// Number...) refuse a set of more than 65,535 bits (8,192 bytes or more) with ERangeError.
//
// Indexed bits (GetBit and SetBit with an index and a value): bit Index counted from 0 in byte
// Index div 8, in two different orders: GetBit reads bit position 7 - Index mod 8 (index 0 is the most
// significant bit of byte 0), SetBit writes bit position Index mod 8 (index 0 is the least significant
// bit). A value written by SetBit at index i is read back by GetBit at 8 * (i div 8) + 7 - i mod 8.
#include <span>

#include "lomaunit/Export.h"
#include "platform/rtl/Types.h"

namespace loma {

LOMA_UNIT_API void SetBit(std::span<vcl::Byte> ABits, vcl::Word ABit);
LOMA_UNIT_API void ClearBit(std::span<vcl::Byte> ABits, vcl::Word ABit);
LOMA_UNIT_API bool BitIsSet(std::span<const vcl::Byte> ABits, vcl::Word ABit);
LOMA_UNIT_API bool BitIsClear(std::span<const vcl::Byte> ABits, vcl::Word ABit);
// Fill every byte with FF / 00, whatever the size.
LOMA_UNIT_API void SetAllBits(std::span<vcl::Byte> ABits) noexcept;
LOMA_UNIT_API void ClearAllBits(std::span<vcl::Byte> ABits) noexcept;

LOMA_UNIT_API bool AnyBitIsSet(std::span<const vcl::Byte> ABits);
// The lowest / highest numbered set or clear bit in ABit and true; without one, ABit = 0 and false.
LOMA_UNIT_API bool FirstSetBit(std::span<const vcl::Byte> ABits, vcl::Word& ABit);
LOMA_UNIT_API bool LastSetBit(std::span<const vcl::Byte> ABits, vcl::Word& ABit);
LOMA_UNIT_API bool FirstClearBit(std::span<const vcl::Byte> ABits, vcl::Word& ABit);
LOMA_UNIT_API bool LastClearBit(std::span<const vcl::Byte> ABits, vcl::Word& ABit);
LOMA_UNIT_API vcl::Word NumberSetBits(std::span<const vcl::Byte> ABits);
LOMA_UNIT_API vcl::Word NumberClearBits(std::span<const vcl::Byte> ABits);

// Indexed bits of an untyped buffer. The buffer's size is not known here: AIndex must address a byte
// inside it; a negative AIndex raises ERangeError.
LOMA_UNIT_API bool GetBit(const void* ABuffer, vcl::Integer AIndex);
// Writes the lowest bit of AValue.
LOMA_UNIT_API void SetBit(void* ABuffer, vcl::Integer AIndex, vcl::Byte AValue);
// The same on a buffer of known size: an index outside it raises ERangeError.
LOMA_UNIT_API bool GetBit(std::span<const vcl::Byte> ABuffer, vcl::Integer AIndex);
LOMA_UNIT_API void SetBit(std::span<vcl::Byte> ABuffer, vcl::Integer AIndex, vcl::Byte AValue);

}  // namespace loma
