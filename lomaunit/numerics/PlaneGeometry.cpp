/*
 * Computes with points and rectangles, in checked integers on one side and in Extended on the
 * other. Most variants reduce to a few core methods: rotations end in RotateXYPtAroundXYPt, and
 * shrinking is growing by a negated amount. Corner order matters: several methods normalise their
 * input first, while the emptiness tests and the moves take the corners as given, so a rectangle
 * with swapped corners can be empty to one method and solid to another. Nothing is shared between
 * calls, and inputs are left unchanged.
 */
#include "lomaunit/numerics/PlaneGeometry.h"

#include <algorithm>
#include <cmath>

#include "lomaunit/numerics/FloatCheck.h"
#include "lomaunit/numerics/ScalarMath.h"
#include "platform/rtl/Checked.h"

namespace loma {

using namespace detail;
using vcl::CheckedAdd;
using vcl::CheckedSub;

namespace {

Integer AbsInt(Integer AX) {
  // The lowest Integer has no positive counterpart, so CheckedNeg raises there instead of
  // wrapping.
  return AX < 0 ? vcl::CheckedNeg(AX) : AX;
}

Extended ArcTan2(Extended AY, Extended AX) {
  return Checked(std::atan2(AY, AX), AY, AX);
}

TXYPt* RotateArray(std::span<const TXYPt> APts, const TXYPt& AC, Extended AAngle) {
  TXYPt* R = AllocXYPtArray(vcl::CheckedCast<Integer>(APts.size()));
  try {
    for (std::size_t I = 0; I < APts.size(); ++I) R[I] = RotateXYPtAroundXYPt(APts[I], AC, AAngle);
  } catch (...) {
    // The array belongs to this method until it returns, so it is released here before the error
    // travels on.
    FreeArray(R);
    throw;
  }
  return R;
}

}  // namespace

TPoint MovePointByPoint(const TPoint& AP, const TPoint& AD) {
  return {CheckedAdd(AP.X, AD.X), CheckedAdd(AP.Y, AD.Y)};
}

TXYPt MoveXYPtByXYPt(const TXYPt& AP, const TXYPt& AD) {
  return XYPt(FAdd(AP.X, AD.X), FAdd(AP.Y, AD.Y));
}

TXYPt RotateXYPtAroundXYPt(const TXYPt& AP, const TXYPt& AC, Extended AAngle) {
  const Extended DX = FSub(AP.X, AC.X);
  const Extended DY = FSub(AP.Y, AC.Y);
  // Distance and direction are taken apart and put together again: (3, 1) about (1, 1) by pi / 2
  // has R = 2 and A = pi / 2, giving (1, 3) up to rounding. A point equal to the centre has R = 0
  // and stays there. Even a zero angle takes this route, so the result may differ from AP in the
  // last digits.
  const Extended R = Checked1(std::sqrt(FAdd(FMul(DX, DX), FMul(DY, DY))), DX);
  const Extended A = FAdd(ArcTan2(DY, DX), AAngle);
  const Extended C = Checked1(std::cos(A), A);
  const Extended S = Checked1(std::sin(A), A);
  return XYPt(FAdd(AC.X, FMul(R, C)), FAdd(AC.Y, FMul(R, S)));
}

TXYPt RotateXYPtAroundOrigin(const TXYPt& AP, Extended AAngle) {
  return RotateXYPtAroundXYPt(AP, NullXYPt, AAngle);
}

TXYPt* RotateXYPtArrayAroundXYPt(std::span<const TXYPt> APts, const TXYPt& AC, Extended AAngle) {
  return RotateArray(APts, AC, AAngle);
}

TXYPt* RotateXYPtArrayAroundOrigin(std::span<const TXYPt> APts, Extended AAngle) {
  return RotateArray(APts, NullXYPt, AAngle);
}

Extended DistanceXYPtToXYPt(const TXYPt& AP1, const TXYPt& AP2) {
  const Extended DX = FSub(AP1.X, AP2.X);
  const Extended DY = FSub(AP1.Y, AP2.Y);
  // A sum of squares is not negative, so the root itself cannot be invalid.
  return std::sqrt(FAdd(FMul(DX, DX), FMul(DY, DY)));
}

Extended DistanceXYPtToOrigin(const TXYPt& AP) {
  return DistanceXYPtToXYPt(AP, NullXYPt);
}

Extended AngleXYPtToXYPt(const TXYPt& AP1, const TXYPt& AP2) {
  // The Y difference goes first, as atan2 expects. Two equal points have no direction and give 0.
  return ArcTan2(FSub(AP2.Y, AP1.Y), FSub(AP2.X, AP1.X));
}

Extended AngleXYPtToOrigin(const TXYPt& AP) {
  return AngleXYPtToXYPt(AP, NullXYPt);
}

// ----- integer rectangles -----

TRect NormalizeRect(const TRect& AR) noexcept {
  TRect R = AR;
  if (R.Left > R.Right) std::swap(R.Left, R.Right);
  if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
  return R;
}

TRect MoveRectByPoint(const TRect& AR, const TPoint& AD) {
  // Keeps the corner order as given; swapped corners stay swapped.
  return {CheckedAdd(AR.Left, AD.X), CheckedAdd(AR.Top, AD.Y), CheckedAdd(AR.Right, AD.X), CheckedAdd(AR.Bottom, AD.Y)};
}

TRect InflateRectByPoint(const TRect& AR, const TPoint& AD) {
  // Normalising first makes a positive AD grow outwards whatever the corner order: (10, 0, 0, 10)
  // by (2, 2) becomes (-2, -2, 12, 12). The result is not clamped: (0, 0, 4, 4) by (-3, -3)
  // becomes (3, 3, 1, 1), which a later normalising call would read as a 2 x 2 rectangle.
  const TRect N = NormalizeRect(AR);
  return {CheckedSub(N.Left, AD.X), CheckedSub(N.Top, AD.Y), CheckedAdd(N.Right, AD.X), CheckedAdd(N.Bottom, AD.Y)};
}

TRect InflateRect(const TRect& AR, Integer AN) {
  return InflateRectByPoint(AR, Point(AN, AN));
}

TRect ShrinkRectByPoint(const TRect& AR, const TPoint& AD) {
  return InflateRectByPoint(AR, Point(vcl::CheckedNeg(AD.X), vcl::CheckedNeg(AD.Y)));
}

TRect ShrinkRect(const TRect& AR, Integer AN) {
  return InflateRect(AR, vcl::CheckedNeg(AN));
}

TPoint RectCenter(const TRect& AR) {
  // The sum is checked before halving, so two large coordinates of the same sign can raise
  // although their middle would fit.
  return {CheckedAdd(AR.Left, AR.Right) / 2, CheckedAdd(AR.Top, AR.Bottom) / 2};
}

TPoint RectSize(const TRect& AR) {
  return {AbsInt(CheckedSub(AR.Right, AR.Left)), AbsInt(CheckedSub(AR.Bottom, AR.Top))};
}

TRect IntersectRect(const TRect& AR1, const TRect& AR2) noexcept {
  // Swapped corners count as empty here, unlike in IntersectXYRect, which normalises its input.
  // Only comparisons follow, so nothing can overflow.
  const auto Empty = [](const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; };
  if (Empty(AR1) || Empty(AR2) || AR1.Left >= AR2.Right || AR2.Left >= AR1.Right || AR1.Top >= AR2.Bottom ||
      AR2.Top >= AR1.Bottom)
    return {0, 0, 0, 0};
  return {std::max(AR1.Left, AR2.Left), std::max(AR1.Top, AR2.Top), std::min(AR1.Right, AR2.Right),
          std::min(AR1.Bottom, AR2.Bottom)};
}

// ----- Extended rectangles -----

TXYRect NormalizeXYRect(const TXYRect& AR) noexcept {
  TXYRect R = AR;
  // A plain comparison with a NaN is false, so such a pair is left in place.
  if (static_cast<Extended>(R.A.X) > static_cast<Extended>(R.B.X)) std::swap(R.A.X, R.B.X);
  if (static_cast<Extended>(R.A.Y) > static_cast<Extended>(R.B.Y)) std::swap(R.A.Y, R.B.Y);
  return R;
}

TXYRect MoveXYRectByXYPt(const TXYRect& AR, const TXYPt& AD) {
  return XYRect(MoveXYPtByXYPt(AR.A, AD), MoveXYPtByXYPt(AR.B, AD));
}

TXYRect InflateXYRectByXYPt(const TXYRect& AR, const TXYPt& AD) {
  const TXYRect N = NormalizeXYRect(AR);
  return XYRect(XYPt(FSub(N.A.X, AD.X), FSub(N.A.Y, AD.Y)), XYPt(FAdd(N.B.X, AD.X), FAdd(N.B.Y, AD.Y)));
}

TXYRect InflateXYRect(const TXYRect& AR, Extended AN) {
  return InflateXYRectByXYPt(AR, XYPt(AN, AN));
}

TXYRect ShrinkXYRectByXYPt(const TXYRect& AR, const TXYPt& AD) {
  return InflateXYRectByXYPt(AR, XYPt(-static_cast<Extended>(AD.X), -static_cast<Extended>(AD.Y)));
}

TXYRect ShrinkXYRect(const TXYRect& AR, Extended AN) {
  return InflateXYRect(AR, -AN);
}

TXYPt XYRectCenter(const TXYRect& AR) {
  return XYPt(FAdd(AR.A.X, AR.B.X) / 2, FAdd(AR.A.Y, AR.B.Y) / 2);
}

TXYPt XYRectSize(const TXYRect& AR) {
  return XYPt(std::fabs(FSub(AR.B.X, AR.A.X)), std::fabs(FSub(AR.B.Y, AR.A.Y)));
}

bool EmptyXYRect(const TXYRect& AR) {
  // A rectangle of zero width or height is empty, and so is one with swapped corners; callers that
  // want the latter accepted normalise beforehand.
  return FLessOrEqual(AR.B.X, AR.A.X) || FLessOrEqual(AR.B.Y, AR.A.Y);
}

TXYRect IntersectXYRect(const TXYRect& AR1, const TXYRect& AR2) {
  const TXYRect N1 = NormalizeXYRect(AR1);
  const TXYRect N2 = NormalizeXYRect(AR2);
  // Where the inputs do not meet, the corners cross: 0 .. 2 and 5 .. 9 give A = 5 and B = 2.
  // EmptyXYRect detects that, so R must not be normalised before the test, or the gap would look
  // like an overlap.
  const TXYRect R = XYRect(XYPt(MaximumExt(N1.A.X, N2.A.X), MaximumExt(N1.A.Y, N2.A.Y)),
                           XYPt(MinimumExt(N1.B.X, N2.B.X), MinimumExt(N1.B.Y, N2.B.Y)));
  return EmptyXYRect(R) ? NullXYRect : R;
}

TXYRect UnionXYRectNE(const TXYRect& AR1, const TXYRect& AR2) {
  const TXYRect N1 = NormalizeXYRect(AR1);
  const TXYRect N2 = NormalizeXYRect(AR2);
  // Rectangles of no size still count, which MBRRegionNodeArray relies on when it joins single end
  // points.
  return XYRect(XYPt(MinimumExt(N1.A.X, N2.A.X), MinimumExt(N1.A.Y, N2.A.Y)),
                XYPt(MaximumExt(N1.B.X, N2.B.X), MaximumExt(N1.B.Y, N2.B.Y)));
}

TXYRect UnionXYRect(const TXYRect& AR1, const TXYRect& AR2) {
  const TXYRect N1 = NormalizeXYRect(AR1);
  const TXYRect N2 = NormalizeXYRect(AR2);
  TXYRect R;
  if (EmptyXYRect(N1))
    R = N2;
  else if (EmptyXYRect(N2))
    R = N1;
  else
    R = UnionXYRectNE(N1, N2);
  // Catches the case where both inputs are empty, as R is then merely a copy of the empty N2.
  return EmptyXYRect(R) ? NullXYRect : R;
}

bool XYPtInXYRectNE(const TXYRect& AR, const TXYPt& AP) {
  const TXYRect N = NormalizeXYRect(AR);
  return TestRangeExt(AP.X, N.A.X, N.B.X) && TestRangeExt(AP.Y, N.A.Y, N.B.Y);
}

bool XYPtInXYRect(const TXYRect& AR, const TXYPt& AP) {
  // Emptiness is tested on AR as given, because normalising would hide swapped corners.
  // XYPtInXYRectNE alone accepts a point lying on a rectangle of zero width.
  return !EmptyXYRect(AR) && XYPtInXYRectNE(AR, AP);
}

// ----- parallelograms and bounding rectangles -----

TXYPt RhomboidDVert(const TXYPt& AP1, const TXYPt& AP2, const TXYPt& AP3) {
  // This is P1 - P2 + P3: (0, 0), (4, 0), (5, 3) give (1, 3).
  return XYPt(FAdd(FSub(AP1.X, AP2.X), AP3.X), FAdd(FSub(AP3.Y, AP2.Y), AP1.Y));
}

TXYRect MBRRhomboid(const TXYPt& AP1, const TXYPt& AP2, const TXYPt& AP3) {
  const TXYPt Pts[4] = {AP1, AP2, AP3, RhomboidDVert(AP1, AP2, AP3)};
  return MBRXYPtArray(Pts);
}

TXYRect MBRXYPtArray(std::span<const TXYPt> APts) {
  // The bounds start inside out, so the first point replaces all four and each later one can only
  // widen them.
  Extended AX = MaxExtendedValue, AY = MaxExtendedValue, BX = MinExtendedValue, BY = MinExtendedValue;
  for (const TXYPt& P : APts) {
    AX = MinimumExt(AX, P.X);
    AY = MinimumExt(AY, P.Y);
    BX = MaximumExt(BX, P.X);
    BY = MaximumExt(BY, P.Y);
  }
  return XYRect(XYPt(AX, AY), XYPt(BX, BY));
}

}  // namespace loma
