#pragma once
// TBitArr: a growable array of flags packed 32 to a 32-bit word, indexed from 0: bit i is bit i mod 32
// of word i div 32, which is bit i mod 8 of byte i div 8. The bits of the last word at and above Count
// are padding: shrinking within a word keeps them and SetAllBits sets them, while the questions about
// bits never look at them. Every question takes the bit value it is about.
//
// Stored form: the object framing, a version word (0), Count, then the GetMemSize(Count) bytes of the
// words. Loading refuses a negative count and a count whose words the stream cannot hold, before
// allocating.
#include <cstdint>

#include "lomaunit/containers/ClassError.h"
#include "lomaunit/containers/ItemBlock.h"
#include "lomaunit/core/LClasses.h"

namespace loma {

VCL_DECLARE_EXCEPTION(LOMA_UNIT_API, EBitArrError, vcl::Exception, "")

// Where a bit lies: its word and its bit in that word.
struct TBitPosition {
  vcl::LongInt Word;
  vcl::LongInt Bit;
};

class LOMA_UNIT_API TBitArr : public TLomaObject {
  LOMA_DECLARE_CLASS()

 public:
  TBitArr() = default;
  TBitArr(TStream* AStream, void*& AData);
  ~TBitArr() override;

  void Store(TStream* AStream) const override;
  [[noreturn]] void Error(const AnsiString& AMsg) const override;

  // Bytes of storage for N bits: ((N + 31) div 32) * 4.
  static vcl::LongInt GetMemSize(vcl::LongInt N) noexcept;

  vcl::LongInt GetCount() const noexcept { return static_cast<vcl::LongInt>(FCount); }
  // New whole words are zero; the padding of the last word keeps its bits.
  void SetCount(vcl::LongInt AValue);
  bool GetBit(vcl::LongInt AIndex) const {
    if (!IsIndex(AIndex)) [[unlikely]]
      RaiseError("GetBit - Index out of range");
    return Bit(AIndex);
  }
  void SetBit(vcl::LongInt AIndex, bool AValue) {
    if (!IsIndex(AIndex)) [[unlikely]]
      RaiseError("SetBit - Index out of range");
    // Bit i is bit i mod 8 of byte i div 8, so SetBit changes one byte. In a loop of SetBit calls in
    // order each change reads what the previous one stored; on bytes that chain restarts every eight
    // bits instead of every 32, and such a loop measured about a quarter faster than with word stores.
    const auto Index = static_cast<std::uint32_t>(AIndex);  // checked: not negative
    unsigned char& Byte = reinterpret_cast<unsigned char*>(FBits.Data())[Index >> 3];
    const auto Mask = static_cast<unsigned char>(1u << (Index & 7));
    Byte = AValue ? Byte | Mask : Byte & ~Mask;
  }
  // Appends a bit; returns its index. Inline while the bit's word is there or the storage's reserve
  // holds it.
  vcl::LongInt Add(bool AValue) {
    const auto Count = static_cast<vcl::LongInt>(FCount);
    if (Count < INT32_MAX && ((Count & 31) != 0 || static_cast<std::size_t>(Count >> 5) * 4 + 4 <= FBits.Allocated())) {
      std::uint32_t& Word = Words()[Count >> 5];
      if ((Count & 31) == 0) Word = 0;  // a new word: zero, as SetCount makes it
      Word = (Word & ~(std::uint32_t{1} << (Count & 31))) | (std::uint32_t{AValue} << (Count & 31));
      FCount = Count + 1;
      return Count;
    }
    return AddSlow(AValue);
  }
  // Sets every bit, padding included.
  void SetAllBits(bool AValue) noexcept;

  bool IsSetAnyBit(bool AValue) const noexcept;
  // True for an empty array.
  bool IsSetAllBits(bool AValue) const noexcept;
  vcl::LongInt NumSetBits(bool AValue) const noexcept;
  // Length of the run of bits equal to AValue from AIndex upward / downward (0 when AIndex is outside).
  vcl::LongInt NumSetBitsFromUp(bool AValue, vcl::LongInt AIndex) const noexcept;
  vcl::LongInt NumSetBitsFromDn(bool AValue, vcl::LongInt AIndex) const noexcept;
  // Lowest / highest index whose bit equals AValue, or -1.
  vcl::LongInt FirstSetBit(bool AValue) const;
  vcl::LongInt LastSetBit(bool AValue) const;
  // Lowest index >= AIndex / highest index <= AIndex whose bit equals AValue, or -1. A start below 0
  // (upward) or at or above Count (downward) raises "GetBit - Index out of range"; a start past the
  // other end finds nothing.
  vcl::LongInt FirstSetBitFromUp(bool AValue, vcl::LongInt AIndex) const;
  vcl::LongInt FirstSetBitFromDn(bool AValue, vcl::LongInt AIndex) const;

  bool IsIndex(vcl::LongInt AIndex) const noexcept {
    return static_cast<std::uint32_t>(AIndex) < static_cast<std::uint32_t>(FCount);
  }
  void GetIndex(vcl::LongInt AIndex, TBitPosition& APosition) const;
  // The storage words, nil while Count is 0.
  const void* GetBits() const noexcept { return FBits.Data(); }

 protected:
  // For descendants: AError raises the descendant's own error while this constructor runs.
  TBitArr(TStream* AStream, void*& AData, const TClassError& AError);

 private:
  [[noreturn]] void RaiseError(const char* AMsg) const;
  vcl::LongInt AddSlow(bool AValue);
  const std::uint32_t* Words() const noexcept { return reinterpret_cast<const std::uint32_t*>(FBits.Data()); }
  std::uint32_t* Words() noexcept { return reinterpret_cast<std::uint32_t*>(FBits.Data()); }
  bool Bit(vcl::LongInt AIndex) const noexcept {
    const auto Index = static_cast<std::uint32_t>(AIndex);
    return (Words()[Index >> 5] >> (Index & 31)) & 1u;
  }
  // The first index at or above AFrom (below ATo) whose bit equals AValue, or ATo.
  vcl::LongInt ScanUp(bool AValue, vcl::LongInt AFrom, vcl::LongInt ATo) const noexcept;
  // The highest index at or below AFrom (at or above 0) whose bit equals AValue, or -1.
  vcl::LongInt ScanDown(bool AValue, vcl::LongInt AFrom) const noexcept;

  // The number of bits, held 64 bits wide so that the word stores of a loop of SetBit or Add (32-bit)
  // need not be assumed to change it.
  std::int64_t FCount = 0;
  detail::TItemBlock FBits;
};

// A new empty bit array; the caller owns it.
LOMA_UNIT_API TBitArr* CreateBitArr();
// StoreStream and LoadStream.
LOMA_UNIT_API void StoreBitArr(TStream* AStream, const TBitArr* ABitArr);
LOMA_UNIT_API TLomaObject* LoadBitArr(TStream* AStream, void*& AData);

}  // namespace loma
