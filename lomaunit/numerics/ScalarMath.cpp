/*
 * Supplies the scalar arithmetic that the geometry code builds on: signs, logarithms, division
 * with remainder, rounding, swaps, minima and maxima, range limits and angle units. Integer
 * operations that could overflow go through the vcl checked helpers, and Extended ones mostly
 * through the F functions of FloatCheck. ModInt and ModExt are built on DivInt and DivExt, and
 * RoundCenter and RoundUp on RoundDown, so a change to one of these bases changes its dependants
 * too.
 */
#include "lomaunit/numerics/ScalarMath.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "lomaunit/containers/LTypes.h"
#include "lomaunit/numerics/FloatCheck.h"
#include "platform/rtl/Checked.h"

namespace loma {

using namespace detail;
using vcl::Int64;

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;
constexpr Extended Ln2 = std::numbers::ln2_v<Extended>;

// ln of a value as ln 2 * log2.
Extended Ln(Extended AX) {
  // Zero and negative input are sorted out before log2 so that each raises its own exception.
  if (AX == 0) throw vcl::EZeroDivide();
  if (AX < 0) throw vcl::EInvalidOp();
  return FMul(Ln2, Checked1(std::log2(AX), AX));
}

}  // namespace

Integer SgnInt(Integer AX) noexcept {
  return AX > 0 ? 1 : AX < 0 ? -1 : 0;
}

Integer SgnExt(Extended AX) {
  // Without this test a NaN would fail both comparisons below and come out as 0.
  CheckOrdered(AX, 0);
  return AX > 0 ? 1 : AX < 0 ? -1 : 0;
}

Extended LogExt(Extended ABase, Extended AX) {
  const Extended LnBase = Ln(ABase);
  const Extended LnX = Ln(AX);
  // The factor ln 2 in both logarithms cancels: base 2 and 8 give 3, up to rounding. A base of 1
  // makes the divisor zero.
  return FDiv(LnX, LnBase);
}

Integer DivInt(Integer AA, Integer AB) {
  Integer Q = vcl::CheckedDiv(AA, AB);
  // Division truncates towards zero, so a product above AA shows that the quotient needs one more
  // step. For -7 and 3, Q is -2 and -6 > -7, so Q becomes -3 and ModInt returns 2.
  if (vcl::CheckedMul(Q, AB) > AA) Q = Q > 0 ? vcl::CheckedAdd(Q, 1) : vcl::CheckedSub(Q, 1);
  return Q;
}

Integer DivExt(Extended AA, Extended AB) {
  Integer Q = Low32(Trunc64(FDiv(AA, AB)));
  if (FLess(AA, FMul(Q, AB))) Q = Q > 0 ? vcl::CheckedAdd(Q, 1) : vcl::CheckedSub(Q, 1);
  return Q;
}

Integer ModInt(Integer AA, Integer AB) {
  return vcl::CheckedSub(AA, vcl::CheckedMul(DivInt(AA, AB), AB));
}

Extended ModExt(Extended AA, Extended AB) {
  // With a positive divisor, negative input wraps upwards: -pi / 2 modulo 2 pi has quotient -1 and
  // gives 3 pi / 2, as ArcBounds needs.
  return FSub(AA, FMul(DivExt(AA, AB), AB));
}

Integer RoundDown(Extended AX) {
  if (!FLess(AX, 0)) return Low32(Trunc64(AX));
  const Int64 T = vcl::CheckedNeg(Trunc64(AX));
  // F is the fraction, above -1 and at most 0, so U is 1 for a whole number and otherwise 0. For
  // -2.5, T = 2, F = -0.5 and U = 0 give -3; for -2, U = 1 gives -2.
  const Extended F = FAdd(AX, static_cast<Extended>(T));
  const Int64 U = Trunc64(FAdd(F, 1.0L));
  return Low32(vcl::CheckedSub(U, vcl::CheckedAdd(T, Int64{1})));
}

Integer RoundCenter(Extended AX) {
  // Halves go upwards: 2.5 gives 3 and -2.5 gives -2.
  return RoundDown(FAdd(AX, 0.5L));
}

Integer RoundUp(Extended AX) {
  // The addend stays just below 1 so that whole numbers are not raised: 2 stays 2, while 2.1
  // becomes 3. A fraction smaller than the missing bit is dropped.
  return RoundDown(FAdd(AX, 0.9999999999999999L));
}

void SwapBoolean(bool& AA, bool& AB) noexcept {
  const bool T = AA;
  AA = AB;
  AB = T;
}

void SwapByte(vcl::Byte& AA, vcl::Byte& AB) noexcept {
  const vcl::Byte T = AA;
  AA = AB;
  AB = T;
}

void SwapInt(Integer& AA, Integer& AB) noexcept {
  const Integer T = AA;
  AA = AB;
  AB = T;
}

void SwapExt(Extended& AA, Extended& AB) noexcept {
  const Extended T = AA;
  AA = AB;
  AB = T;
}

void SwapBuffer(void* AA, void* AB, Integer ASize) {
  if (ASize < 0) vcl::RaiseRangeError();
  // Returns before the allocation because malloc may give null for size 0, which would be taken
  // for a lack of memory.
  if (ASize == 0) return;
  void* Temp = std::malloc(static_cast<std::size_t>(ASize));
  if (!Temp) throw vcl::EOutOfMemory();
  std::memcpy(Temp, AA, static_cast<std::size_t>(ASize));
  // The two areas may overlap, which memcpy does not allow. The old contents of AA are already
  // saved in Temp.
  std::memmove(AA, AB, static_cast<std::size_t>(ASize));
  std::memcpy(AB, Temp, static_cast<std::size_t>(ASize));
  std::free(Temp);
}

Integer ReverseInt(Integer AX, bool AReverse) {
  return AReverse ? vcl::CheckedNeg(AX) : AX;
}

Extended ReverseExt(Extended AX, bool AReverse) noexcept {
  return AReverse ? -AX : AX;
}

Integer MaximumInt(Integer AA, Integer AB) noexcept {
  return AA > AB ? AA : AB;
}

Integer MinimumInt(Integer AA, Integer AB) noexcept {
  return AA < AB ? AA : AB;
}

Extended MaximumExt(Extended AA, Extended AB) {
  return FLessOrEqual(AA, AB) ? AB : AA;
}

Extended MinimumExt(Extended AA, Extended AB) {
  return FLessOrEqual(AB, AA) ? AB : AA;
}

Integer MaximumIntArray(std::span<const Integer> AValues) noexcept {
  // Also the result for an empty run.
  Integer R = MinIntegerValue;
  for (Integer V : AValues)
    if (V > R) R = V;
  return R;
}

Integer MinimumIntArray(std::span<const Integer> AValues) noexcept {
  Integer R = MaxIntegerValue;
  for (Integer V : AValues)
    if (V < R) R = V;
  return R;
}

Extended MaximumExtArray(std::span<const Extended> AValues) {
  Extended R = MinExtendedValue;
  for (Extended V : AValues)
    if (FLess(R, V)) R = V;
  return R;
}

Extended MinimumExtArray(std::span<const Extended> AValues) {
  Extended R = MaxExtendedValue;
  for (Extended V : AValues)
    if (FLess(V, R)) R = V;
  return R;
}

bool TestRangeInt(Integer AX, Integer AMin, Integer AMax) noexcept {
  return AMin <= AX && AX <= AMax;
}

bool TestRangeExt(Extended AX, Extended AMin, Extended AMax) {
  return FLessOrEqual(AMin, AX) && FLessOrEqual(AX, AMax);
}

Integer RangeInt(Integer AX, Integer AA, Integer AB) noexcept {
  // The bounds may come in either order: 9 limited by 5 and 1 gives 5, just as by 1 and 5.
  if (AA < AB) return MinimumInt(MaximumInt(AX, AA), AB);
  return MaximumInt(MinimumInt(AX, AA), AB);
}

Extended RangeExt(Extended AX, Extended AA, Extended AB) {
  if (FLess(AA, AB)) return MinimumExt(MaximumExt(AX, AA), AB);
  return MaximumExt(MinimumExt(AX, AA), AB);
}

Extended Rad(Extended ADegrees) {
  return FMul(FDiv(ADegrees, 180), Pi);
}

Extended Deg(Extended ARadians) {
  return FDiv(FMul(ARadians, 180), Pi);
}

bool LessInt(Integer AA, Integer AB) noexcept {
  return AA < AB;
}
bool LessOrEqualInt(Integer AA, Integer AB) noexcept {
  return AA <= AB;
}
bool GreaterInt(Integer AA, Integer AB) noexcept {
  return AA > AB;
}
bool GreaterOrEqualInt(Integer AA, Integer AB) noexcept {
  return AA >= AB;
}
bool LessExt(Extended AA, Extended AB) {
  return FLess(AA, AB);
}
bool LessOrEqualExt(Extended AA, Extended AB) {
  return FLessOrEqual(AA, AB);
}
bool GreaterExt(Extended AA, Extended AB) {
  // Swapping the operands expresses "greater" through the same checked comparison as "less".
  return FLess(AB, AA);
}
bool GreaterOrEqualExt(Extended AA, Extended AB) {
  return FLessOrEqual(AB, AA);
}

}  // namespace loma
