/*
 * Turns the section outline into a polygon, sums that polygon's area and moments about the
 * coordinate origin edge by edge, and solves for the stress plane that balances the load. Analyse
 * drives the steps in a fixed order: polygon, bounds, moments and centroid, then the 3 x 3 system,
 * and last the stresses, which need the solved coefficients. The origin-based moments feed the
 * solver; the centroidal ones go only into the results.
 */
#include "section/SectionAnalysis.h"

#include <span>

#include "lomaunit/numerics/DaxProcs.h"
#include "lomaunit/numerics/UmeMath.h"

namespace section {

using loma::TPackedExtended;
using loma::TXYPt;

namespace {

// The integrals over the polygon of 1, x, y, x2, y2 and xy (Green's theorem, edge by edge).
struct TMoments {
  Extended A = 0, Sx = 0, Sy = 0, Ixx = 0, Iyy = 0, Ixy = 0;
};

// The sums are signed: counter-clockwise points give a positive area, clockwise ones turn all six
// negative. For the unit square the cross products are 0, 1, 1, 0, so A = 2 / 2 = 1 and Sx = 3 / 6
// = 0.5.
TMoments PolygonMoments(std::span<const TXYPt> APts) {
  TMoments M;
  const std::size_t N = APts.size();
  for (std::size_t I = 0; I < N; ++I) {
    const Extended X0 = APts[I].X, Y0 = APts[I].Y;
    // The modulo joins the last point to the first, so the polygon need not repeat its start.
    const Extended X1 = APts[(I + 1) % N].X, Y1 = APts[(I + 1) % N].Y;
    const Extended Cross = X0 * Y1 - X1 * Y0;
    M.A += Cross;
    M.Sx += (X0 + X1) * Cross;
    M.Sy += (Y0 + Y1) * Cross;
    M.Ixx += (X0 * X0 + X0 * X1 + X1 * X1) * Cross;
    M.Iyy += (Y0 * Y0 + Y0 * Y1 + Y1 * Y1) * Cross;
    M.Ixy += (X0 * Y1 + 2 * X0 * Y0 + 2 * X1 * Y1 + X1 * Y0) * Cross;
  }
  M.A /= 2;
  M.Sx /= 6;
  M.Sy /= 6;
  M.Ixx /= 12;
  M.Iyy /= 12;
  M.Ixy /= 24;
  return M;
}

// A flat block of the library, released on every path.
struct TBlock {
  TPackedExtended* P = nullptr;
  explicit TBlock(vcl::Integer ACount) : P(loma::AllocExtendedBlock(ACount)) {}
  ~TBlock() { loma::FreeExtendedBlock(P); }
  TBlock(const TBlock&) = delete;
  TBlock& operator=(const TBlock&) = delete;
};

void SolveStressPlane(const TMoments& AM, const loma::TKTKacena& ALoad, TStressSystem& AS) {
  const Extended N = ALoad.GetValue();
  const TXYPt P = ALoad.GetPoint();
  const Extended Rows[3][3] = {{AM.A, AM.Sx, AM.Sy}, {AM.Sx, AM.Ixx, AM.Ixy}, {AM.Sy, AM.Ixy, AM.Iyy}};
  const Extended Rhs[3] = {N, N * static_cast<Extended>(P.X), N * static_cast<Extended>(P.Y)};

  constexpr vcl::Integer Order = 3;
  TBlock A(Order * Order), B(Order), X(Order);
  for (vcl::Integer I = 1; I <= Order; ++I) {
    for (vcl::Integer J = 1; J <= Order; ++J) {
      // AS gets its copy before the solver runs, so the report shows the system as it was set up.
      AS.A[I - 1][J - 1] = Rows[I - 1][J - 1];
      A.P[loma::Index2DBase1(I, J, Order)] = Rows[I - 1][J - 1];
    }
    AS.B[I - 1] = Rhs[I - 1];
    B.P[I - 1] = Rhs[I - 1];
  }
  loma::ReseniSoustavyLinearnichRovnic(Order, A.P, B.P, X.P);
  for (int I = 0; I < Order; ++I) AS.X[I] = X.P[I];
}

}  // namespace

TSectionResults Analyse(const TSection& ASection, Extended ATolerance) {
  TSectionResults R;
  const std::span<const loma::TRegionNode> Nodes(ASection.Outline->GetRegionNodeArray(),
                                                 static_cast<std::size_t>(ASection.Outline->GetCount()));

  vcl::Integer Count = 0;
  const loma::TArrayPtr<TXYPt> Polygon(loma::RegionToPolygon(Nodes, ATolerance, Count));
  R.Polygon.assign(Polygon.get(), Polygon.get() + Count);

  TSectionProperties& P = R.Properties;
  P.PolygonPoints = Count;
  P.Tolerance = ATolerance;
  P.Bounds = loma::NormalizeXYRect(loma::MBRRegionNodeArray(Nodes));

  const TMoments M = PolygonMoments(R.Polygon);
  P.Area = M.A;
  // Needs a non-zero area; a clockwise sign cancels in the quotient.
  P.Cx = M.Sx / M.A;
  P.Cy = M.Sy / M.A;
  // Parallel-axis theorem: moments about the centroid.
  P.Ix = M.Iyy - M.A * P.Cy * P.Cy;
  // M.Ixx integrates x squared, which is the moment about the y axis, hence the crossed names.
  P.Iy = M.Ixx - M.A * P.Cx * P.Cx;
  P.Ixy = M.Ixy - M.A * P.Cx * P.Cy;

  SolveStressPlane(M, *ASection.Load, R.System);
  const auto Sigma = [&R](Extended AX, Extended AY) { return R.System.X[0] + R.System.X[1] * AX + R.System.X[2] * AY; };
  const loma::TXYPtList& Points = *ASection.CheckPoints;
  for (vcl::LongInt I = Points.GetFirstIndex(); I <= Points.GetLastIndex(); ++I) {
    const TXYPt Pt = Points.GetPt(I);
    const std::size_t K = static_cast<std::size_t>(I - Points.GetFirstIndex());
    R.Stresses.push_back(
        {K < ASection.CheckPointNames.size() ? ASection.CheckPointNames[K] : AnsiString(), Pt, Sigma(Pt.X, Pt.Y)});
  }
  // The first equation divided by the area reads a + b Cx + c Cy = N / A.
  R.SigmaAtCentroid = Sigma(P.Cx, P.Cy);
  return R;
}

}  // namespace section
