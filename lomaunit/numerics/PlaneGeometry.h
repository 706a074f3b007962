#pragma once
// Points and rectangles: moving, rotating and measuring points; normalising, moving, growing,
// shrinking, measuring, intersecting, joining and testing rectangles, in device integers (TPoint,
// TRect) and in Extended model coordinates (TXYPt, TXYRect); the fourth vertex and the bounding box of
// a parallelogram and the bounding box of a point array.
//
// Angles are radians from the positive X axis, counter-clockwise when Y points up. Integer arithmetic
// is overflow-checked (EIntOverflow); floating errors raise EInvalidOp / EOverflow / EZeroDivide.
// Arrays passed in are read-only runs of points; arrays returned are allocated with AllocXYPtArray
// and released by the caller with FreeArray.
#include <span>

#include "lomaunit/Export.h"
#include "lomaunit/containers/DaxTypes.h"
#include "lomaunit/containers/LTypes.h"

namespace loma {

using vcl::Integer;

// Points.
LOMA_UNIT_API TPoint MovePointByPoint(const TPoint& AP, const TPoint& AD);
LOMA_UNIT_API TXYPt MoveXYPtByXYPt(const TXYPt& AP, const TXYPt& AD);
// AP turned about AC by AAngle, in polar form: r = |AP - AC|, a = ArcTan2(dy, dx) + AAngle, result
// AC + r (cos a, sin a).
LOMA_UNIT_API TXYPt RotateXYPtAroundXYPt(const TXYPt& AP, const TXYPt& AC, Extended AAngle);
LOMA_UNIT_API TXYPt RotateXYPtAroundOrigin(const TXYPt& AP, Extended AAngle);
// New arrays of the same count (nil for an empty run), element i the rotation of input element i.
LOMA_UNIT_API TXYPt* RotateXYPtArrayAroundXYPt(std::span<const TXYPt> APts, const TXYPt& AC, Extended AAngle);
LOMA_UNIT_API TXYPt* RotateXYPtArrayAroundOrigin(std::span<const TXYPt> APts, Extended AAngle);
LOMA_UNIT_API Extended DistanceXYPtToXYPt(const TXYPt& AP1, const TXYPt& AP2);
LOMA_UNIT_API Extended DistanceXYPtToOrigin(const TXYPt& AP);
// ArcTan2(P2.Y - P1.Y, P2.X - P1.X): the direction from P1 towards P2.
LOMA_UNIT_API Extended AngleXYPtToXYPt(const TXYPt& AP1, const TXYPt& AP2);
// The direction from P towards the origin (the polar angle of P turned by pi).
LOMA_UNIT_API Extended AngleXYPtToOrigin(const TXYPt& AP);

// Integer rectangles.
LOMA_UNIT_API TRect NormalizeRect(const TRect& AR) noexcept;
LOMA_UNIT_API TRect MoveRectByPoint(const TRect& AR, const TPoint& AD);
// NormalizeRect(R) grown by D.X on the left and right, D.Y at the top and bottom.
LOMA_UNIT_API TRect InflateRectByPoint(const TRect& AR, const TPoint& AD);
LOMA_UNIT_API TRect InflateRect(const TRect& AR, Integer AN);
LOMA_UNIT_API TRect ShrinkRectByPoint(const TRect& AR, const TPoint& AD);
LOMA_UNIT_API TRect ShrinkRect(const TRect& AR, Integer AN);
// ((Left + Right) div 2, (Top + Bottom) div 2), halving towards zero.
LOMA_UNIT_API TPoint RectCenter(const TRect& AR);
LOMA_UNIT_API TPoint RectSize(const TRect& AR);
// The common part, or (0, 0, 0, 0) when either is empty or they do not overlap (touching edges do
// not).
LOMA_UNIT_API TRect IntersectRect(const TRect& AR1, const TRect& AR2) noexcept;

// Extended rectangles (A the first corner, B the second).
LOMA_UNIT_API TXYRect NormalizeXYRect(const TXYRect& AR) noexcept;
LOMA_UNIT_API TXYRect MoveXYRectByXYPt(const TXYRect& AR, const TXYPt& AD);
LOMA_UNIT_API TXYRect InflateXYRectByXYPt(const TXYRect& AR, const TXYPt& AD);
LOMA_UNIT_API TXYRect InflateXYRect(const TXYRect& AR, Extended AN);
LOMA_UNIT_API TXYRect ShrinkXYRectByXYPt(const TXYRect& AR, const TXYPt& AD);
LOMA_UNIT_API TXYRect ShrinkXYRect(const TXYRect& AR, Extended AN);
LOMA_UNIT_API TXYPt XYRectCenter(const TXYRect& AR);
LOMA_UNIT_API TXYPt XYRectSize(const TXYRect& AR);
// B.X <= A.X or B.Y <= A.Y, as given.
LOMA_UNIT_API bool EmptyXYRect(const TXYRect& AR);
// The common part of the normalised rectangles, or NullXYRect when it is empty.
LOMA_UNIT_API TXYRect IntersectXYRect(const TXYRect& AR1, const TXYRect& AR2);
// The smallest rectangle holding both normalised rectangles, emptiness ignored.
LOMA_UNIT_API TXYRect UnionXYRectNE(const TXYRect& AR1, const TXYRect& AR2);
// The smallest rectangle holding the non-empty ones, or NullXYRect.
LOMA_UNIT_API TXYRect UnionXYRect(const TXYRect& AR1, const TXYRect& AR2);
// P inside the normalised R, boundary included.
LOMA_UNIT_API bool XYPtInXYRectNE(const TXYRect& AR, const TXYPt& AP);
// False when R is empty as given, else XYPtInXYRectNE.
LOMA_UNIT_API bool XYPtInXYRect(const TXYRect& AR, const TXYPt& AP);

// Parallelograms and bounding rectangles.
// The fourth vertex of the parallelogram P1, P2, P3, opposite P2: ((P1.X - P2.X) + P3.X,
// (P3.Y - P2.Y) + P1.Y).
LOMA_UNIT_API TXYPt RhomboidDVert(const TXYPt& AP1, const TXYPt& AP2, const TXYPt& AP3);
LOMA_UNIT_API TXYRect MBRRhomboid(const TXYPt& AP1, const TXYPt& AP2, const TXYPt& AP3);
// The bounding rectangle; an empty run gives A = (+inf, +inf), B = (-inf, -inf).
LOMA_UNIT_API TXYRect MBRXYPtArray(std::span<const TXYPt> APts);

}  // namespace loma
