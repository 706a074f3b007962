/*
 * Packs flags into 32-bit words and answers questions about them a word at a time. Searches and
 * run lengths rest on ScanUp and ScanDown, which turn the bits equal to the wanted value into ones
 * and count zeros up to the nearest. After loading, the storage is resized only in SetCount, which
 * the slow path of Add also uses. The scans read words without bounds checks, so FBits must hold
 * GetMemSize(FCount) bytes whenever they run.
 */
#include "lomaunit/containers/BitArr.h"

#include <bit>
#include <cstring>

#include "platform/rtl/Checked.h"

namespace loma {

using vcl::LongInt;

LOMA_IMPLEMENT_CLASS(TBitArr, TLomaObject)

namespace {

// A count of 2147483647 needs (2147483647 + 31) / 32 = 67108864 words, which is 268435456 bytes.
constexpr std::size_t kMaxBitBytes = std::size_t{1} << 28;  // GetMemSize of the largest count

// The word with the bits equal to AValue set.
std::uint32_t Matching(std::uint32_t AWord, bool AValue) noexcept {
  // Inverting lets a search for zeros run through the code for ones. It also turns zero padding
  // into ones, so callers must cut the result off at the count.
  return AValue ? AWord : ~AWord;
}

}  // namespace

TBitArr::TBitArr(TStream* AStream, void*& AData)
    : TBitArr(AStream, AData, TClassError::Making<EBitArrError>(this, StaticClass())) {}

TBitArr::TBitArr(TStream* AStream, void*& AData, const TClassError& AError) : TLomaObject(AStream, AData) {
  ReadVersion(AStream);
  const LongInt Count = ReadLongInt(AStream);
  if (Count < 0) AError("SetCount - AValue < 0");
  // The words arrive in growing chunks, so memory follows the bytes that the stream really holds.
  std::size_t Held = 0;
  // ABytes is the total size wanted so far, not the size of one chunk, so Held hands the previous
  // total to Resize.
  detail::ReadInChunks(AStream, GetMemSize(Count), [this, &Held](vcl::Int64 ABytes) {
    FBits.Resize(Held, static_cast<std::size_t>(ABytes), kMaxBitBytes);
    Held = static_cast<std::size_t>(ABytes);
    return FBits.Data();
  });
  FCount = Count;
}

TBitArr::~TBitArr() = default;

void TBitArr::Store(TStream* AStream) const {
  TLomaObject::Store(AStream);
  WriteVersion(AStream, 0);
  WriteLongInt(AStream, GetCount());
  if (GetCount() > 0) AStream->WriteBuffer(FBits.Data(), GetMemSize(GetCount()));
}

void TBitArr::Error(const AnsiString& AMsg) const {
  RaiseClassError<EBitArrError>(ClassType(), AMsg);
}

LongInt TBitArr::GetMemSize(LongInt N) noexcept {
  // The sum is made in 64 bits because N + 31 can pass the 32-bit range. For 33 bits it gives 64 /
  // 32 = 2 words, so 8 bytes.
  return static_cast<LongInt>((vcl::Int64{N} + 31) / 32 * 4);
}

void TBitArr::SetCount(LongInt AValue) {
  if (AValue == GetCount()) return;
  if (AValue < 0) Error("SetCount - AValue < 0");
  const LongInt Old = GetMemSize(GetCount());
  const LongInt New = GetMemSize(AValue);
  // Going from 33 to 60 bits keeps 8 bytes, so just the count changes. FCount follows the resize,
  // so a resize that raises leaves the old count.
  if (New != Old) FBits.Resize(static_cast<std::size_t>(Old), static_cast<std::size_t>(New), kMaxBitBytes);
  FCount = AValue;
}

void TBitArr::RaiseError(const char* AMsg) const {
  Error(AMsg);
  RaiseClassError<EBitArrError>(ClassType(), AMsg);  // for a descendant's Error that returns
}

LongInt TBitArr::AddSlow(bool AValue) {
  // The count grows first because SetBit refuses an index at or above it.
  SetCount(vcl::CheckedAdd(GetCount(), 1));
  SetBit(GetCount() - 1, AValue);
  return GetCount() - 1;
}

void TBitArr::SetAllBits(bool AValue) noexcept {
  if (GetCount() > 0) std::memset(FBits.Data(), AValue ? 0xFF : 0, static_cast<std::size_t>(GetMemSize(GetCount())));
}

// AFrom must not be negative. From 37 it shifts word 1 right by 5, so bit 0 of Found stands for
// index 37; a match at 40 then has 3 trailing zeros, and 37 + 3 = 40.
LongInt TBitArr::ScanUp(bool AValue, LongInt AFrom, LongInt ATo) const noexcept {
  LongInt I = AFrom;
  while (I < ATo) {
    // The bits of this word from I upward that equal AValue.
    const std::uint32_t Found = Matching(Words()[I >> 5], AValue) >> (I & 31);
    if (Found) {
      const LongInt Hit = I + std::countr_zero(Found);
      // In the last word the match may lie in the padding: with ATo = 40, a hit at 50 means
      // nothing was found.
      return Hit < ATo ? Hit : ATo;
    }
    I = (I | 31) + 1;
  }
  return ATo;
}

// From 37 the shift is 26, which drops the bits above 37 and puts bit 37 on top; a match at 35 has
// 2 leading zeros. Padding lies above a valid start, so no cut is needed.
LongInt TBitArr::ScanDown(bool AValue, LongInt AFrom) const noexcept {
  LongInt I = AFrom;
  while (I >= 0) {
    // The bits of this word from I downward that equal AValue, moved to the top.
    const std::uint32_t Found = Matching(Words()[I >> 5], AValue) << (31 - (I & 31));
    if (Found) return I - std::countl_zero(Found);
    // Goes to the top bit of the word below: 37 gives 31, and an index in word 0 gives -1, which
    // ends the loop.
    I = (I & ~31) - 1;
  }
  return -1;
}

bool TBitArr::IsSetAnyBit(bool AValue) const noexcept {
  return ScanUp(AValue, 0, GetCount()) < GetCount();
}

bool TBitArr::IsSetAllBits(bool AValue) const noexcept {
  // A single bit of the opposite value settles the answer, so the scan stops there.
  return ScanUp(!AValue, 0, GetCount()) == GetCount();
}

LongInt TBitArr::NumSetBits(bool AValue) const noexcept {
  LongInt N = 0;
  const LongInt Full = GetCount() >> 5;
  for (LongInt W = 0; W < Full; ++W) N += std::popcount(Matching(Words()[W], AValue));
  // For 70 bits Full is 2 and Rest is 6, so the mask 63 keeps the six used bits of word 2. When
  // Rest is 0 there is no such word to read.
  if (const LongInt Rest = GetCount() & 31)
    N += std::popcount(Matching(Words()[Full], AValue) & ((std::uint32_t{1} << Rest) - 1));
  return N;
}

LongInt TBitArr::NumSetBitsFromUp(bool AValue, LongInt AIndex) const noexcept {
  if (AIndex < 0 || AIndex >= GetCount()) return 0;
  return ScanUp(!AValue, AIndex, GetCount()) - AIndex;
}

LongInt TBitArr::NumSetBitsFromDn(bool AValue, LongInt AIndex) const noexcept {
  if (AIndex < 0 || AIndex >= GetCount()) return 0;
  // With no opposite bit below, ScanDown gives -1, so a run from index 5 down to 0 counts 5 + 1 =
  // 6.
  return AIndex - ScanDown(!AValue, AIndex);
}

LongInt TBitArr::FirstSetBit(bool AValue) const {
  const LongInt I = ScanUp(AValue, 0, GetCount());
  return I < GetCount() ? I : -1;
}

LongInt TBitArr::LastSetBit(bool AValue) const {
  return GetCount() > 0 ? ScanDown(AValue, GetCount() - 1) : -1;
}

LongInt TBitArr::FirstSetBitFromUp(bool AValue, LongInt AIndex) const {
  if (AIndex >= GetCount()) return -1;
  if (AIndex < 0) Error("GetBit - Index out of range");
  const LongInt I = ScanUp(AValue, AIndex, GetCount());
  return I < GetCount() ? I : -1;
}

LongInt TBitArr::FirstSetBitFromDn(bool AValue, LongInt AIndex) const {
  if (AIndex < 0) return -1;
  if (AIndex >= GetCount()) Error("GetBit - Index out of range");
  return ScanDown(AValue, AIndex);
}

void TBitArr::GetIndex(LongInt AIndex, TBitPosition& APosition) const {
  if (!IsIndex(AIndex)) Error("GetIndex - Index out of range");
  APosition.Word = AIndex >> 5;
  APosition.Bit = AIndex & 31;
}

TBitArr* CreateBitArr() {
  return new TBitArr;
}

void StoreBitArr(TStream* AStream, const TBitArr* ABitArr) {
  TLomaObject::StoreStream(AStream, ABitArr);
}

TLomaObject* LoadBitArr(TStream* AStream, void*& AData) {
  return TLomaObject::LoadStream(AStream, AData);
}

}  // namespace loma
