#pragma once
// Arcs, polygons and regions: arc angle bounds, the chord count of a circular arc within a tolerance,
// sampled circular and elliptic arcs, the corners of rectangles and regular polygons, a region (a
// closed outline of line and arc nodes) as one polygon, and moving, scaling and bounding point arrays
// and regions in place.
//
// Point arrays returned are allocated with AllocXYPtArray and released by the caller with FreeArray.
// A negative point count raises ERangeError; a count of 0 where the routine divides by it raises
// EZeroDivide, as does a zero tolerance; a negative tolerance or a zero radius raises EInvalidOp; a
// chord count beyond the 32-bit range raises ERangeError. Nothing is returned after an error.
#include <span>

#include "lomaunit/Export.h"
#include "lomaunit/containers/DaxTypes.h"

namespace loma {

using vcl::Integer;

// 2 pi rounded to the nearest Extended.
LOMA_UNIT_API Extended TwoPi() noexcept;

// Brings A1 and A2 into 0 .. 2 pi (ModExt) and then makes the arc run from A1 to A2 in the given sense:
// decreasing with A1 > A2, increasing with A2 > A1 (equal angles become a full turn).
LOMA_UNIT_API void ArcBounds(Extended& AA1, Extended& AA2, bool AIncreasing);
// trunc((sweep + s) / s), s = 2 arccos(max(|R| - Tol, 0) / |R|): the chords of the arc that stay
// within Tol of it.
LOMA_UNIT_API Integer CircleArcPrecision(Extended AR, Extended AA1, Extended AA2, bool AIncreasing, Extended ATol);
// AN + 1 samples of the elliptic arc about AC from the direction of AP1 to that of AP2.
LOMA_UNIT_API TXYPt* EllipseArcToPolyline(const TXYPt& AC, Extended ARx, Extended ARy, const TXYPt& AP1,
                                          const TXYPt& AP2, bool AIncreasing, Integer AN);
LOMA_UNIT_API TXYPt* CircleArcToPolyline(const TXYPt& AC, Extended AR, const TXYPt& AP1, const TXYPt& AP2,
                                         bool AIncreasing, Integer AN);
// The 4 corners of the AW x AH rectangle centred on AC, turned by AAngle about AC.
LOMA_UNIT_API TXYPt* CenterRectangleToPolygon(const TXYPt& AC, Extended AW, Extended AH, Extended AAngle);
LOMA_UNIT_API TXYPt* RectangleToPolygon(const TXYRect& AR, Extended AAngle);
// The AN vertices of the regular polygon about AC (AR used with its sign).
LOMA_UNIT_API TXYPt* RegularPolygonToPolygon(const TXYPt& AC, Extended AR, Extended AStartAngle, Integer AN);
// The region's outline as one polygon of ACount points (nil for no nodes).
LOMA_UNIT_API TXYPt* RegionToPolygon(std::span<const TRegionNode> ANodes, Extended ATol, Integer& ACount);

// In place on the first ACount elements (nothing for ACount <= 0; ERangeError, before any change, for
// more than the array holds).
LOMA_UNIT_API void MovePolygon(std::span<TXYPt> APts, Integer ACount, const TXYPt& AD);
LOMA_UNIT_API void ResizePolygon(std::span<TXYPt> APts, Integer ACount, Extended AFactor);
LOMA_UNIT_API void MoveRegion(std::span<TRegionNode> ANodes, Integer ACount, const TXYPt& AD);
LOMA_UNIT_API void ResizeRegion(std::span<TRegionNode> ANodes, Integer ACount, Extended AFactor);
// The bounding rectangle: node 0's box (its end point, or the whole circle of an arc) joined with
// every later box by UnionXYRectNE; NullXYRect for no nodes.
LOMA_UNIT_API TXYRect MBRRegionNodeArray(std::span<const TRegionNode> ANodes);

}  // namespace loma
