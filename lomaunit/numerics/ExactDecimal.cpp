#include "lomaunit/numerics/ExactDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace loma::detail {

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

// |x| = Mant * 2^Exp2 for a finite Extended (denormals and pseudo-denormals alike: the x87 reads the
// explicit integer bit of an exponent-0 encoding as part of the significand).
struct TBinary {
  u64 Mant;
  int Exp2;
};

TBinary Decompose(vcl::Extended AValue) {
  unsigned char Image[10];
  vcl::ExtendedToImage(AValue, Image);
  u64 Mant;
  std::memcpy(&Mant, Image, 8);
  const int Biased = (Image[8] | (Image[9] << 8)) & 0x7FFF;
  return {Mant, (Biased == 0 ? 1 : Biased) - 16383 - 63};
}

int BitLength64(u64 AValue) {
  return AValue ? 64 - __builtin_clzll(AValue) : 0;
}

int BitLength128(u128 AValue) {
  const u64 High = static_cast<u64>(AValue >> 64);
  return High ? 64 + BitLength64(High) : BitLength64(static_cast<u64>(AValue));
}

constexpr u64 Pow10_64[20] = {1ull,
                              10ull,
                              100ull,
                              1000ull,
                              10000ull,
                              100000ull,
                              1000000ull,
                              10000000ull,
                              100000000ull,
                              1000000000ull,
                              10000000000ull,
                              100000000000ull,
                              1000000000000ull,
                              10000000000000ull,
                              100000000000000ull,
                              1000000000000000ull,
                              10000000000000000ull,
                              100000000000000000ull,
                              1000000000000000000ull,
                              10000000000000000000ull};

// Rounds AQuotient up when the discarded part is above one half (ACompareWithHalf > 0), or exactly one
// half (0) and AQuotient is odd.
template <class T>
T RoundHalfEven(T AQuotient, int ACompareWithHalf) {
  if (ACompareWithHalf > 0 || (ACompareWithHalf == 0 && (AQuotient & 1))) ++AQuotient;
  return AQuotient;
}

std::string U128ToDecimal(u128 AValue) {
  if (AValue == 0) return "0";
  char Buffer[48];
  char* P = Buffer + sizeof(Buffer);
  while (AValue >= Pow10_64[19]) {
    u64 Chunk = static_cast<u64>(AValue % Pow10_64[19]);
    AValue /= Pow10_64[19];
    for (int I = 0; I < 19; ++I) {
      *--P = static_cast<char>('0' + Chunk % 10);
      Chunk /= 10;
    }
  }
  u64 Rest = static_cast<u64>(AValue);
  while (Rest) {
    *--P = static_cast<char>('0' + Rest % 10);
    Rest /= 10;
  }
  return std::string(P, Buffer + sizeof(Buffer));
}

// An unsigned big integer in 32-bit limbs, least significant first, without leading zero limbs.
class TBig {
 public:
  TBig() = default;
  explicit TBig(u64 AValue) {
    while (AValue) {
      FLimbs.push_back(static_cast<u32>(AValue));
      AValue >>= 32;
    }
  }

  bool IsZero() const noexcept { return FLimbs.empty(); }
  int BitLength() const noexcept {
    return FLimbs.empty() ? 0 : 32 * static_cast<int>(FLimbs.size() - 1) + BitLength64(FLimbs.back());
  }
  bool Bit(int AIndex) const noexcept {
    const std::size_t Limb = static_cast<std::size_t>(AIndex) / 32;
    return Limb < FLimbs.size() && ((FLimbs[Limb] >> (AIndex % 32)) & 1);
  }
  // True when any bit below AIndex is set.
  bool AnyBelow(int AIndex) const noexcept {
    const std::size_t Whole = std::min(FLimbs.size(), static_cast<std::size_t>(AIndex) / 32);
    for (std::size_t I = 0; I < Whole; ++I)
      if (FLimbs[I]) return true;
    if (Whole < FLimbs.size() && AIndex % 32) return (FLimbs[Whole] & ((u32{1} << (AIndex % 32)) - 1)) != 0;
    return false;
  }
  // The 64 bits starting at bit AIndex (bits beyond the top read as 0).
  u64 Bits64(int AIndex) const noexcept {
    u64 R = 0;
    for (int I = 0; I < 64; I += 32) {
      const int Pos = AIndex + I;
      const std::size_t Limb = static_cast<std::size_t>(Pos) / 32;
      const int Shift = Pos % 32;
      u64 Part = 0;
      if (Limb < FLimbs.size()) Part = FLimbs[Limb] >> Shift;
      if (Shift && Limb + 1 < FLimbs.size()) Part |= static_cast<u64>(FLimbs[Limb + 1]) << (32 - Shift);
      R |= (Part & 0xFFFFFFFFull) << I;
    }
    return R;
  }

  void MulSmall(u32 AFactor) {
    u64 Carry = 0;
    for (u32& Limb : FLimbs) {
      const u64 P = static_cast<u64>(Limb) * AFactor + Carry;
      Limb = static_cast<u32>(P);
      Carry = P >> 32;
    }
    if (Carry) FLimbs.push_back(static_cast<u32>(Carry));
  }

  static TBig Mul(const TBig& AA, const TBig& AB) {
    TBig R;
    if (AA.IsZero() || AB.IsZero()) return R;
    R.FLimbs.assign(AA.FLimbs.size() + AB.FLimbs.size(), 0);
    for (std::size_t I = 0; I < AA.FLimbs.size(); ++I) {
      u64 Carry = 0;
      const u64 A = AA.FLimbs[I];
      for (std::size_t J = 0; J < AB.FLimbs.size(); ++J) {
        const u64 P = A * AB.FLimbs[J] + R.FLimbs[I + J] + Carry;
        R.FLimbs[I + J] = static_cast<u32>(P);
        Carry = P >> 32;
      }
      R.FLimbs[I + AB.FLimbs.size()] = static_cast<u32>(Carry);
    }
    R.Trim();
    return R;
  }

  void ShiftLeft(int ABits) {
    if (IsZero() || ABits == 0) return;
    const std::size_t Whole = static_cast<std::size_t>(ABits) / 32;
    const int Part = ABits % 32;
    if (Part) {
      u32 Carry = 0;
      for (u32& Limb : FLimbs) {
        const u32 Next = Limb >> (32 - Part);
        Limb = (Limb << Part) | Carry;
        Carry = Next;
      }
      if (Carry) FLimbs.push_back(Carry);
    }
    FLimbs.insert(FLimbs.begin(), Whole, 0);
  }

  // This >> ABits (floor).
  TBig ShiftedRight(int ABits) const {
    TBig R;
    const std::size_t Whole = static_cast<std::size_t>(ABits) / 32;
    if (Whole >= FLimbs.size()) return R;
    const int Part = ABits % 32;
    R.FLimbs.assign(FLimbs.begin() + static_cast<std::ptrdiff_t>(Whole), FLimbs.end());
    if (Part) {
      for (std::size_t I = 0; I < R.FLimbs.size(); ++I) {
        u32 V = R.FLimbs[I] >> Part;
        if (I + 1 < R.FLimbs.size()) V |= R.FLimbs[I + 1] << (32 - Part);
        R.FLimbs[I] = V;
      }
    }
    R.Trim();
    return R;
  }

  static int Compare(const TBig& AA, const TBig& AB) noexcept {
    if (AA.FLimbs.size() != AB.FLimbs.size()) return AA.FLimbs.size() < AB.FLimbs.size() ? -1 : 1;
    for (std::size_t I = AA.FLimbs.size(); I-- > 0;)
      if (AA.FLimbs[I] != AB.FLimbs[I]) return AA.FLimbs[I] < AB.FLimbs[I] ? -1 : 1;
    return 0;
  }

  // This - AB; AB must not be larger.
  void Sub(const TBig& AB) {
    std::int64_t Borrow = 0;
    for (std::size_t I = 0; I < FLimbs.size(); ++I) {
      std::int64_t D = static_cast<std::int64_t>(FLimbs[I]) - Borrow - (I < AB.FLimbs.size() ? AB.FLimbs[I] : 0);
      Borrow = D < 0;
      FLimbs[I] = static_cast<u32>(D + (Borrow << 32));
    }
    Trim();
  }

  void AddSmall(u32 AValue) {
    u64 Carry = AValue;
    for (std::size_t I = 0; Carry && I < FLimbs.size(); ++I) {
      const u64 S = static_cast<u64>(FLimbs[I]) + Carry;
      FLimbs[I] = static_cast<u32>(S);
      Carry = S >> 32;
    }
    if (Carry) FLimbs.push_back(static_cast<u32>(Carry));
  }

  // Divides by ADivisor in place and returns the remainder.
  u32 DivSmall(u32 ADivisor) {
    u64 Rem = 0;
    for (std::size_t I = FLimbs.size(); I-- > 0;) {
      const u64 Cur = (Rem << 32) | FLimbs[I];
      FLimbs[I] = static_cast<u32>(Cur / ADivisor);
      Rem = Cur % ADivisor;
    }
    Trim();
    return static_cast<u32>(Rem);
  }

  std::string ToDecimal() const {
    if (IsZero()) return "0";
    TBig Work = *this;
    std::vector<u32> Chunks;
    while (!Work.IsZero()) Chunks.push_back(Work.DivSmall(1000000000u));
    std::string R = std::to_string(Chunks.back());
    for (std::size_t I = Chunks.size() - 1; I-- > 0;) {
      char Buf[10];
      u32 C = Chunks[I];
      for (int K = 8; K >= 0; --K) {
        Buf[K] = static_cast<char>('0' + C % 10);
        C /= 10;
      }
      R.append(Buf, 9);
    }
    return R;
  }

  u64 ToU64() const noexcept {
    u64 R = 0;
    for (std::size_t I = std::min<std::size_t>(FLimbs.size(), 2); I-- > 0;) R = (R << 32) | FLimbs[I];
    return R;
  }

 private:
  void Trim() {
    while (!FLimbs.empty() && FLimbs.back() == 0) FLimbs.pop_back();
  }
  std::vector<u32> FLimbs;
};

// 5^(27 i), the table grown on demand up to what a conversion needs (5^27 is the largest power of
// five below 2^63). A deque keeps the entries in place while it grows.
constexpr int Pow5Step = 27;

const TBig& Pow5Entry(std::size_t AIndex) {
  static std::mutex Lock;
  static std::deque<TBig> Table;
  std::lock_guard Guard(Lock);
  if (Table.empty()) Table.emplace_back(1);
  while (Table.size() <= AIndex) Table.push_back(TBig::Mul(Table.back(), TBig(7450580596923828125ull)));
  return Table[AIndex];
}

TBig Pow5Times(u64 AFactor, int AExponent) {
  u64 Small = 1;
  for (int I = 0; I < AExponent % Pow5Step; ++I) Small *= 5;
  TBig Result = TBig::Mul(TBig(AFactor), TBig(Small));
  if (AExponent >= Pow5Step) Result = TBig::Mul(Result, Pow5Entry(static_cast<std::size_t>(AExponent / Pow5Step)));
  return Result;
}

// round(ANum / ADen) with a quotient that fits 64 bits; ties to even.
u64 DivideRounded(const TBig& ANum, const TBig& ADen) {
  const int NumBits = ANum.BitLength();
  const int DenBits = ADen.BitLength();
  if (NumBits + 1 < DenBits) return 0;  // below one half
  u64 Q = 0;
  if (NumBits >= DenBits) {
    // Estimate from the leading bits; the estimate is off by at most a few units.
    const int NumLow = std::max(0, NumBits - 64);
    const int DenLow = std::max(0, DenBits - 64);
    const long double Ratio = static_cast<long double>(ANum.Bits64(NumLow)) /
                              static_cast<long double>(ADen.Bits64(DenLow)) * std::ldexp(1.0L, NumLow - DenLow);
    Q = Ratio >= 18446744073709551615.0L ? ~u64{0} : static_cast<u64>(Ratio);
    if (Q > 2)
      Q -= 2;
    else
      Q = 0;
  }
  TBig Rem = ANum;
  TBig Prod = TBig::Mul(ADen, TBig(Q));
  while (TBig::Compare(Prod, Rem) > 0) {  // not expected after the lowering above, kept for safety
    --Q;
    Prod = TBig::Mul(ADen, TBig(Q));
  }
  Rem.Sub(Prod);
  while (TBig::Compare(Rem, ADen) >= 0) {
    Rem.Sub(ADen);
    ++Q;
  }
  TBig Twice = Rem;
  Twice.ShiftLeft(1);
  return RoundHalfEven(Q, TBig::Compare(Twice, ADen));
}

// round(ANum / 2^AShift) as a big integer; ties to even.
TBig ShiftRounded(const TBig& ANum, int AShift) {
  if (AShift <= 0) {
    TBig R = ANum;
    R.ShiftLeft(-AShift);
    return R;
  }
  TBig Q = ANum.ShiftedRight(AShift);
  const bool Half = ANum.Bit(AShift - 1);
  const bool Sticky = ANum.AnyBelow(AShift - 1);
  if (Half && (Sticky || Q.Bit(0))) Q.AddSmall(1);
  return Q;
}

// Fast path: round(Mant * 2^Exp2 * 10^AScale) when it can be done in 128-bit integers.
bool ScaledFast(const TBinary& AB, int AScale, u128& AResult) {
  if (AScale >= 0) {
    if (AScale > 19) return false;
    u128 Num = static_cast<u128>(AB.Mant) * Pow10_64[AScale];
    if (AB.Exp2 >= 0) {
      if (BitLength128(Num) + AB.Exp2 > 127) return false;
      AResult = Num << AB.Exp2;
      return true;
    }
    const int S = -AB.Exp2;
    if (S > 128) {
      AResult = 0;
      return true;
    }
    if (S == 128) {
      const u128 Half = static_cast<u128>(1) << 127;
      AResult = Num > Half ? 1 : 0;
      return true;
    }
    const u128 Q = Num >> S;
    const u128 Rem = Num - (Q << S);
    const u128 Half = static_cast<u128>(1) << (S - 1);
    AResult = RoundHalfEven(Q, Rem > Half ? 1 : Rem == Half ? 0 : -1);
    return true;
  }
  const int J = -AScale;
  if (J > 19 || AB.Exp2 < 0 || BitLength64(AB.Mant) + AB.Exp2 > 127) return false;
  const u128 Num = static_cast<u128>(AB.Mant) << AB.Exp2;
  const u64 Den = Pow10_64[J];
  const u128 Q = Num / Den;
  const u128 Rem = Num - Q * Den;
  const u128 Twice = Rem * 2;
  AResult = RoundHalfEven(Q, Twice > Den ? 1 : Twice == Den ? 0 : -1);
  return true;
}

// round(Mant * 2^Exp2 * 10^AScale) as a big integer (exact; the quotient must fit 64 bits when
// AScale is negative and the value is not an integer multiple of the divisor's power of two).
TBig ScaledBig(const TBinary& AB, int AScale) {
  int Exp2 = AB.Exp2 + AScale;  // 10^k = 5^k * 2^k
  if (AScale >= 0) {
    TBig Num = Pow5Times(AB.Mant, AScale);
    return ShiftRounded(Num, -Exp2);
  }
  TBig Num(AB.Mant);
  TBig Den = Pow5Times(1, -AScale);
  if (Exp2 >= 0)
    Num.ShiftLeft(Exp2);
  else
    Den.ShiftLeft(-Exp2);
  return TBig(DivideRounded(Num, Den));
}

}  // namespace

std::string ScaledDecimal(vcl::Extended AValue, int AScale) {
  const TBinary B = Decompose(AValue);
  if (B.Mant == 0) return "0";
  u128 Fast;
  if (ScaledFast(B, AScale, Fast)) return U128ToDecimal(Fast);
  return ScaledBig(B, AScale).ToDecimal();
}

void ScientificDecimal(vcl::Extended AValue, int ADigits, std::uint64_t& ADigitsOut, int& AExponent) {
  const TBinary B = Decompose(AValue);
  if (B.Mant == 0) {
    ADigitsOut = 0;
    AExponent = 0;
    return;
  }
  const u64 Low = Pow10_64[ADigits - 1];
  const u64 High = Pow10_64[ADigits];
  // Decimal exponent of the leading digit, estimated from the binary one (exact or one too small).
  const int TopBit = B.Exp2 + BitLength64(B.Mant) - 1;
  int E10 = static_cast<int>(std::floor(TopBit * 0.30102999566398119521L));
  for (int Round = 0;; ++Round) {
    const int Scale = ADigits - 1 - E10;
    u128 N;
    if (!ScaledFast(B, Scale, N)) N = ScaledBig(B, Scale).ToU64();
    // Each step changes the scaled value tenfold, so a wrong estimate is corrected in a step and a step
    // never overshoots: N >= 10^d means |x| 10^k >= 10^d - 1/2, so one scale less gives at least
    // 10^(d-1) - 1/20, which rounds to 10^(d-1) or more; the bound on the rounds is a safeguard.
    if (N >= High && Round < 4) {
      ++E10;
      continue;
    }
    if (N < Low && Round < 4) {
      --E10;
      continue;
    }
    ADigitsOut = static_cast<u64>(N);
    AExponent = E10;
    return;
  }
}

}  // namespace loma::detail
