/*
 * Moves points to and from streams as raw bytes, compares them within a tolerance and measures
 * distances between them. The comparisons and distances send their arithmetic through Sub, Add and
 * Sqr, which hand each result to CheckedResult, so an overflow or invalid operation raises an
 * exception instead of spreading silently. The functions share no state.
 */
#include "lomaunit/containers/LTypes.h"

#include <cmath>

namespace loma {

namespace {

// One Extended operation checked as an unmasked floating-point unit checks it: a NaN made from numbers
// is an invalid operation, an infinity made from finite numbers an overflow. NaN operands pass quietly.
Extended CheckedResult(Extended AResult, Extended AA, Extended AB) {
  // Infinity minus infinity ends here, while a NaN that came in as an operand is passed on.
  if (std::isnan(AResult) && !std::isnan(AA) && !std::isnan(AB)) throw vcl::EInvalidOp();
  // An infinite operand may give an infinite result; two finite ones may not.
  if (std::isinf(AResult) && std::isfinite(AA) && std::isfinite(AB)) throw vcl::EOverflow();
  return AResult;
}

Extended Sub(Extended AA, Extended AB) {
  return CheckedResult(AA - AB, AA, AB);
}
Extended Add(Extended AA, Extended AB) {
  return CheckedResult(AA + AB, AA, AB);
}
Extended Sqr(Extended AA) {
  return CheckedResult(AA * AA, AA, AA);
}

}  // namespace

void WriteXYPt(vcl::TStream* AStream, const TXYPt& AP) {
  AStream->WriteBuffer(&AP, sizeof(TXYPt));
}

TXYPt ReadXYPt(vcl::TStream* AStream) {
  TXYPt P;
  AStream->ReadBuffer(&P, sizeof(TXYPt));
  return P;
}

void WriteXYZPt(vcl::TStream* AStream, const TXYZPt& AP) {
  AStream->WriteBuffer(&AP, sizeof(TXYZPt));
}

TXYZPt ReadXYZPt(vcl::TStream* AStream) {
  TXYZPt P;
  AStream->ReadBuffer(&P, sizeof(TXYZPt));
  return P;
}

bool ShodneSouradnice(Extended AA, Extended AB) {
  if (std::isnan(AA) || std::isnan(AB)) return false;
  return std::fabs(Sub(AA, AB)) <= EpsSouradnice;
}

// The && also skips the arithmetic on Y once X differs, so an exception Y would raise does not
// occur.
bool ShodneXYPt(const TXYPt& AP1, const TXYPt& AP2) {
  return ShodneSouradnice(AP1.X, AP2.X) && ShodneSouradnice(AP1.Y, AP2.Y);
}

bool ShodneXYZPt(const TXYZPt& AP1, const TXYZPt& AP2) {
  return ShodneSouradnice(AP1.X, AP2.X) && ShodneSouradnice(AP1.Y, AP2.Y) && ShodneSouradnice(AP1.Z, AP2.Z);
}

// For (0, 0) and (3, 4) this is the root of 9 + 16, so 5. A difference of 1e3000 raises EOverflow
// because its square does not fit, though the distance itself would.
Extended DistanceXYPt(const TXYPt& AP1, const TXYPt& AP2) {
  return std::sqrt(Add(Sqr(Sub(AP1.X, AP2.X)), Sqr(Sub(AP1.Y, AP2.Y))));
}

Extended DistanceXYZPt(const TXYZPt& AP1, const TXYZPt& AP2) {
  return std::sqrt(Add(Add(Sqr(Sub(AP1.X, AP2.X)), Sqr(Sub(AP1.Y, AP2.Y))), Sqr(Sub(AP1.Z, AP2.Z))));
}

}  // namespace loma
