/*
 * Turns arcs, rotated rectangles, regular polygons and regions of line and arc nodes into newly
 * allocated point arrays, and also moves, scales and measures polygons and regions. Arcs take two
 * stages: CircleArcPrecision picks a chord count for a tolerance, then CircleArcToPolyline samples
 * that many chords, and both put their angles in order through ArcBounds. RegionToPolygon runs the
 * two stages over a whole outline. TPointsResult holds an array while it is being filled, so an
 * exception on the way does not leak it. No state is kept between calls.
 */
#include "lomaunit/numerics/Outlines.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "lomaunit/numerics/FloatCheck.h"
#include "lomaunit/numerics/PlaneGeometry.h"
#include "lomaunit/numerics/ScalarMath.h"
#include "platform/rtl/Checked.h"

namespace loma {

using namespace detail;

namespace {

// Doubling a binary floating value is exact, so this adds no rounding error to that of pi itself.
constexpr Extended Pi2 = 2 * std::numbers::pi_v<Extended>;

Extended ArcTan2(Extended AY, Extended AX) {
  return Checked(std::atan2(AY, AX), AY, AX);
}
Extended Cos(Extended AX) {
  return Checked1(std::cos(AX), AX);
}
Extended Sin(Extended AX) {
  return Checked1(std::sin(AX), AX);
}

// An array result that is released when filling it fails.
class TPointsResult {
 public:
  explicit TPointsResult(Integer AN) : FPts(AllocXYPtArray(AN)) {}
  ~TPointsResult() { FreeArray(FPts); }
  TXYPt& operator[](Integer AIndex) noexcept { return FPts[AIndex]; }
  // Clears FPts while handing the array over, so the destructor that runs right afterwards cannot
  // free what the caller now owns.
  TXYPt* Release() noexcept { return std::exchange(FPts, nullptr); }

 private:
  TXYPt* FPts;
};

// A count of zero or less passes, because the callers' loops then do nothing. Testing the sign
// first also keeps a negative count from becoming a huge unsigned size.
void CheckCount(std::size_t ASize, Integer ACount) {
  if (ACount > 0 && static_cast<std::size_t>(ACount) > ASize) vcl::RaiseRangeError();
}

}  // namespace

Extended TwoPi() noexcept {
  return Pi2;
}

void ArcBounds(Extended& AA1, Extended& AA2, bool AIncreasing) {
  AA1 = ModExt(AA1, Pi2);
  AA2 = ModExt(AA2, Pi2);
  // The result may leave 0 .. 2 pi on purpose: an increasing arc from 3 pi / 2 to pi / 2 ends at 5
  // pi / 2, a sweep of pi.
  if (!AIncreasing && AA1 <= AA2) AA1 = AA1 + Pi2;
  if (AIncreasing && AA2 <= AA1) AA2 = AA2 + Pi2;
}

Integer CircleArcPrecision(Extended AR, Extended AA1, Extended AA2, bool AIncreasing, Extended ATol) {
  ArcBounds(AA1, AA2, AIncreasing);
  const Extended R = std::fabs(AR);
  const Extended T = MaximumExt(FSub(R, ATol), 0);
  const Extended Ratio = FDiv(T, R);
  // S is the angle spanned by the widest chord whose middle stays within ATol of the arc. With R =
  // 2 and ATol = 1 the ratio is 0.5 and S is 2 pi / 3, so a half turn gives trunc(2.5) = 2 chords.
  // Adding S before dividing yields at least one chord even for a tiny sweep.
  const Extended S = FMul(2, Checked1(std::acos(Ratio), Ratio));
  return vcl::CheckedCast<Integer>(Trunc64(FDiv(FAdd(std::fabs(FSub(AA2, AA1)), S), S)));
}

TXYPt* EllipseArcToPolyline(const TXYPt& AC, Extended ARx, Extended ARy, const TXYPt& AP1, const TXYPt& AP2,
                            bool AIncreasing, Integer AN) {
  if (AN < 0) vcl::RaiseRangeError();
  Extended A1 = AngleXYPtToXYPt(AC, AP1);
  Extended A2 = AngleXYPtToXYPt(AC, AP2);
  ArcBounds(A1, A2, AIncreasing);
  TPointsResult R(vcl::CheckedAdd(AN, 1));
  const Extended D = FDiv(FSub(A2, A1), AN);
  const Extended Rx = std::fabs(ARx);
  const Extended Ry = std::fabs(ARy);
  for (Integer I = 0; I <= AN; ++I) {
    const Extended A = FAdd(FMul(I, D), A1);
    R[I] = XYPt(FAdd(FMul(Rx, Cos(A)), AC.X), FAdd(FMul(Ry, Sin(A)), AC.Y));
  }
  return R.Release();
}

TXYPt* CircleArcToPolyline(const TXYPt& AC, Extended AR, const TXYPt& AP1, const TXYPt& AP2, bool AIncreasing,
                           Integer AN) {
  return EllipseArcToPolyline(AC, AR, AR, AP1, AP2, AIncreasing, AN);
}

TXYPt* CenterRectangleToPolygon(const TXYPt& AC, Extended AW, Extended AH, Extended AAngle) {
  // Starts from a rectangle of no size at the centre and grows it by half of each side. A 4 x 2
  // rectangle about (0, 0) gives, before turning, (-2, -1), (2, -1), (2, 1), (-2, 1).
  const TXYRect Box = InflateXYRectByXYPt(XYRect(AC, AC), XYPt(AW / 2, AH / 2));
  TPointsResult R(4);
  R[0] = RotateXYPtAroundXYPt(XYPt(Box.A.X, Box.A.Y), AC, AAngle);
  R[1] = RotateXYPtAroundXYPt(XYPt(Box.B.X, Box.A.Y), AC, AAngle);
  R[2] = RotateXYPtAroundXYPt(XYPt(Box.B.X, Box.B.Y), AC, AAngle);
  R[3] = RotateXYPtAroundXYPt(XYPt(Box.A.X, Box.B.Y), AC, AAngle);
  return R.Release();
}

TXYPt* RectangleToPolygon(const TXYRect& AR, Extended AAngle) {
  const TXYPt Size = XYRectSize(AR);
  return CenterRectangleToPolygon(XYRectCenter(AR), Size.X, Size.Y, AAngle);
}

TXYPt* RegularPolygonToPolygon(const TXYPt& AC, Extended AR, Extended AStartAngle, Integer AN) {
  if (AN < 0) vcl::RaiseRangeError();
  const Extended D = FDiv(Pi2, AN);
  TPointsResult R(AN);
  for (Integer I = 0; I < AN; ++I) {
    const Extended A = FAdd(FMul(I, D), AStartAngle);
    R[I] = XYPt(FAdd(FMul(Cos(A), AR), AC.X), FAdd(FMul(Sin(A), AR), AC.Y));
  }
  return R.Release();
}

TXYPt* RegionToPolygon(std::span<const TRegionNode> ANodes, Extended ATol, Integer& ACount) {
  // Count pass: the points each node needs.
  std::vector<Integer> Need(ANodes.size());
  Integer Count = 0;
  if (!ANodes.empty()) {
    // The outline is closed, so the first node starts where the last one ends.
    TXYPt Prev = ANodes.back().EndPoint;
    for (std::size_t I = 0; I < ANodes.size(); ++I) {
      const TRegionNode& N = ANodes[I];
      if (N.LineType == ltArc) {
        const Extended R = N.Radius;
        // The sign of Radius chooses the direction: positive means increasing angles. These are
        // the same angles that the fill pass derives from the same points, so the count matches
        // the sweep it samples.
        Need[I] =
            CircleArcPrecision(R, ArcTan2(FSub(Prev.Y, N.Center.Y), FSub(Prev.X, N.Center.X)),
                               ArcTan2(FSub(N.EndPoint.Y, N.Center.Y), FSub(N.EndPoint.X, N.Center.X)), R > 0, ATol);
      } else {
        Need[I] = 1;
      }
      Count = vcl::CheckedAdd(Count, Need[I]);
      Prev = N.EndPoint;
    }
  }
  TPointsResult Result(Count);
  // Fill pass: a line node gives its end point, an arc node its samples without the first.
  if (!ANodes.empty()) {
    TXYPt Prev = ANodes.back().EndPoint;
    Integer K = 0;
    for (std::size_t I = 0; I < ANodes.size(); ++I) {
      const TRegionNode& N = ANodes[I];
      if (N.LineType == ltArc) {
        const Extended R = N.Radius;
        TArrayPtr<TXYPt> Samples(CircleArcToPolyline(N.Center, R, Prev, N.EndPoint, R > 0, Need[I]));
        // Sample 0 lies at the arc's start, which the node before already supplies as its end, so
        // it is skipped; the remaining Need[I] samples fill exactly the slots counted.
        for (Integer J = 1; J <= Need[I]; ++J) Result[K + J - 1] = Samples[J];
      } else {
        Result[K] = N.EndPoint;
      }
      K += Need[I];
      Prev = N.EndPoint;
    }
  }
  // Set only after every step that can raise, so a failed call leaves the caller's count
  // untouched.
  ACount = Count;
  return Result.Release();
}

void MovePolygon(std::span<TXYPt> APts, Integer ACount, const TXYPt& AD) {
  CheckCount(APts.size(), ACount);
  for (Integer I = 0; I < ACount; ++I) APts[I] = MoveXYPtByXYPt(APts[I], AD);
}

void ResizePolygon(std::span<TXYPt> APts, Integer ACount, Extended AFactor) {
  CheckCount(APts.size(), ACount);
  for (Integer I = 0; I < ACount; ++I) APts[I] = XYPt(FMul(AFactor, APts[I].X), FMul(AFactor, APts[I].Y));
}

void MoveRegion(std::span<TRegionNode> ANodes, Integer ACount, const TXYPt& AD) {
  CheckCount(ANodes.size(), ACount);
  for (Integer I = 0; I < ACount; ++I) {
    TRegionNode& N = ANodes[I];
    N.EndPoint = MoveXYPtByXYPt(N.EndPoint, AD);
    if (N.LineType == ltArc) N.Center = MoveXYPtByXYPt(N.Center, AD);
  }
}

void ResizeRegion(std::span<TRegionNode> ANodes, Integer ACount, Extended AFactor) {
  CheckCount(ANodes.size(), ACount);
  for (Integer I = 0; I < ACount; ++I) {
    TRegionNode& N = ANodes[I];
    N.EndPoint = XYPt(FMul(AFactor, N.EndPoint.X), FMul(AFactor, N.EndPoint.Y));
    if (N.LineType == ltArc) {
      N.Center = XYPt(FMul(AFactor, N.Center.X), FMul(AFactor, N.Center.Y));
      // Scaling is about the origin, so the centre moves and the radius grows with it. A positive
      // factor keeps the sign of Radius, and so the arc's direction.
      N.Radius = FMul(N.Radius, AFactor);
    }
  }
}

TXYRect MBRRegionNodeArray(std::span<const TRegionNode> ANodes) {
  TXYRect R = NullXYRect;
  for (std::size_t I = 0; I < ANodes.size(); ++I) {
    const TRegionNode& N = ANodes[I];
    const TXYRect Box =
        N.LineType == ltArc ? InflateXYRect(XYRect(N.Center, N.Center), N.Radius) : XYRect(N.EndPoint, N.EndPoint);
    // The first box replaces R instead of being joined to it, since UnionXYRectNE ignores
    // emptiness and would draw NullXYRect into the bounds.
    R = I == 0 ? Box : UnionXYRectNE(R, Box);
  }
  return R;
}

}  // namespace loma
