/*
 * Checks the plane geometry routines: integer and floating-point rectangles, points, arcs,
 * polygons, and regions built from line and arc nodes. The routines build on each other, and the
 * tests follow that order: an arc gets its angles put in order, then a chord count for a wanted
 * precision, then its sample points, and a region strings such arcs and lines into one polygon.
 * Many cases use reversed rectangles, negative radii or empty input, since the routines differ in
 * whether they normalise, mirror or refuse these.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "lomaunit/numerics/DaxProcs.h"

using namespace loma;

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;
constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
// Absolute tolerance for results that pass through sines, cosines or angles; results of plain
// arithmetic on small numbers go through ExpectRect, which is exact.
constexpr Extended Tol = 1e-15L;

void ExpectNear(const TXYPt& AP, Extended AX, Extended AY) {
  EXPECT_NEAR(AP.X, AX, Tol);
  EXPECT_NEAR(AP.Y, AY, Tol);
}

// Compares exactly, which also lets the infinite corners of an empty bounding box be checked.
void ExpectRect(const TXYRect& AR, Extended AAX, Extended AAY, Extended ABX, Extended ABY) {
  EXPECT_EQ(static_cast<Extended>(AR.A.X), AAX);
  EXPECT_EQ(static_cast<Extended>(AR.A.Y), AAY);
  EXPECT_EQ(static_cast<Extended>(AR.B.X), ABX);
  EXPECT_EQ(static_cast<Extended>(AR.B.Y), ABY);
}

// ----- points and rectangles -----

TEST(IntegerRects, Table) {
  // Left and right, and top and bottom, are swapped on purpose: the cases show which routines put
  // the corners in order first and which take them as given.
  const TRect Reversed = {10, 10, 0, 4};
  EXPECT_EQ(NormalizeRect(Reversed), (TRect{0, 4, 10, 10}));
  EXPECT_EQ(RectSize(Reversed), (TPoint{10, 6}));
  EXPECT_EQ(RectCenter(TRect{-3, 0, 0, 5}), (TPoint{-1, 2}));  // halving towards zero
  EXPECT_EQ(InflateRect(TRect{10, 10, 0, 0}, 1), (TRect{-1, -1, 11, 11}));
  // Taking 6 from each side of a width of 10 moves the left edge to 6 and the right edge to 4, so
  // the result comes out reversed.
  EXPECT_EQ(ShrinkRect(TRect{0, 0, 10, 10}, 6), (TRect{6, 6, 4, 4}));  // not normalised again
  EXPECT_EQ(ShrinkRectByPoint(TRect{0, 0, 10, 10}, TPoint{1, 2}), (TRect{1, 2, 9, 8}));
  // Moving adds the offset to both corners and keeps their order, so a reversed rectangle stays
  // reversed.
  EXPECT_EQ(MoveRectByPoint(TRect{5, 5, 0, 0}, TPoint{1, -1}), (TRect{6, 4, 1, -1}));
  EXPECT_EQ(MovePointByPoint(TPoint{1, 2}, TPoint{3, 4}), (TPoint{4, 6}));
  const struct {
    TRect A, B, R;
  } Intersections[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}},  // touching edges do not overlap
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}}, {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{10, 10, 0, 0}, {0, 0, 10, 10}, {0, 0, 0, 0}},  // an empty rectangle as given
      {{0, 0, 10, 10}, {0, 10, 10, 20}, {0, 0, 0, 0}},
  };
  // Both argument orders are tried, since an intersection must not depend on which rectangle comes
  // first.
  for (const auto& C : Intersections) {
    EXPECT_EQ(IntersectRect(C.A, C.B), C.R);
    EXPECT_EQ(IntersectRect(C.B, C.A), C.R);
  }
  constexpr vcl::Integer Max = 2147483647;
  EXPECT_THROW(MovePointByPoint(TPoint{Max, 0}, TPoint{1, 0}), vcl::EIntOverflow);
  // The width would be 1 - (-2147483648) = 2147483649, two more than the largest 32-bit value.
  EXPECT_THROW(RectSize(TRect{-Max - 1, 0, 1, 0}), vcl::EIntOverflow);
  EXPECT_THROW(InflateRect(TRect{0, 0, Max, 1}, 1), vcl::EIntOverflow);
  // The centre itself would fit, but the sum of the two edges is formed before halving and
  // overflows.
  EXPECT_THROW(RectCenter(TRect{Max, 0, Max, 0}), vcl::EIntOverflow);
}

TEST(XYRects, Table) {
  const TXYRect Reversed = XYRect(XYPt(5, 5), XYPt(1, 1));
  ExpectRect(NormalizeXYRect(Reversed), 1, 1, 5, 5);
  ExpectRect(InflateXYRect(Reversed, 1), 0, 0, 6, 6);
  ExpectRect(ShrinkXYRect(XYRect(XYPt(0, 0), XYPt(10, 10)), 6), 6, 6, 4, 4);
  ExpectRect(ShrinkXYRectByXYPt(XYRect(XYPt(0, 0), XYPt(10, 10)), XYPt(1, 2)), 1, 2, 9, 8);
  ExpectRect(MoveXYRectByXYPt(Reversed, XYPt(1, -1)), 6, 4, 2, 0);
  ExpectNear(XYRectCenter(Reversed), 3, 3);
  ExpectNear(XYRectSize(Reversed), 4, 4);
  // A reversed rectangle counts as empty here, although its normalised form has an area of 16.
  EXPECT_TRUE(EmptyXYRect(Reversed));
  EXPECT_TRUE(EmptyXYRect(XYRect(XYPt(0, 0), XYPt(1, 0))));
  EXPECT_FALSE(EmptyXYRect(XYRect(XYPt(0, 0), XYPt(1, 1))));

  // Sharing only the edge X = 1 gives NullXYRect.
  ExpectRect(IntersectXYRect(XYRect(XYPt(0, 0), XYPt(1, 1)), XYRect(XYPt(1, 0), XYPt(2, 1))), 0, 0, 0, 0);
  // The reversed operand is normalised first and overlaps from 1 to 2, whereas the integer
  // IntersectRect takes a reversed rectangle as empty.
  ExpectRect(IntersectXYRect(XYRect(XYPt(2, 2), XYPt(0, 0)), XYRect(XYPt(1, 1), XYPt(3, 3))), 1, 1, 2, 2);
  // Union: an empty and a non-empty one give the non-empty one normalised; two empty ones NullXYRect.
  ExpectRect(UnionXYRect(XYRect(XYPt(3, 3), XYPt(3, 3)), XYRect(XYPt(5, 5), XYPt(1, 2))), 1, 2, 5, 5);
  // The second rectangle has a height of 3 but no width, and one missing extent is enough to be
  // empty.
  ExpectRect(UnionXYRect(XYRect(XYPt(3, 3), XYPt(3, 3)), XYRect(XYPt(1, 1), XYPt(1, 4))), 0, 0, 0, 0);
  ExpectRect(UnionXYRect(XYRect(XYPt(0, 0), XYPt(1, 1)), XYRect(XYPt(3, 2), XYPt(2, 3))), 0, 0, 3, 3);
  // UnionXYRectNE takes NullXYRect in: the result reaches the origin.
  ExpectRect(UnionXYRectNE(NullXYRect, XYRect(XYPt(2, 3), XYPt(4, 5))), 0, 0, 4, 5);

  const TXYRect Box = XYRect(XYPt(0, 0), XYPt(2, 2));
  EXPECT_TRUE(XYPtInXYRectNE(Box, XYPt(2, 1)));  // boundary included
  EXPECT_TRUE(XYPtInXYRect(Box, XYPt(0, 0)));
  EXPECT_FALSE(XYPtInXYRect(Box, XYPt(2.0000001L, 1)));
  const TXYRect Backwards = XYRect(XYPt(2, 2), XYPt(0, 0));
  // The NE form accepts corners in either order, while XYPtInXYRect takes them as they stand.
  EXPECT_TRUE(XYPtInXYRectNE(Backwards, XYPt(1, 1)));
  EXPECT_FALSE(XYPtInXYRect(Backwards, XYPt(1, 1)));  // empty as given
}

TEST(XYPoints, MovingRotatingMeasuring) {
  ExpectNear(MoveXYPtByXYPt(XYPt(1, 2), XYPt(0.5L, -1)), 1.5L, 1);
  // The angle is that of the direction from the point towards the origin, so a point on the
  // positive X axis looks along pi, not 0.
  EXPECT_EQ(AngleXYPtToOrigin(XYPt(1, 0)), Pi);
  EXPECT_EQ(AngleXYPtToXYPt(XYPt(0, 0), XYPt(1, 0)), 0);
  EXPECT_NEAR(AngleXYPtToXYPt(XYPt(1, 1), XYPt(1, 3)), Pi / 2, Tol);
  EXPECT_EQ(DistanceXYPtToXYPt(XYPt(0, 0), XYPt(3, 4)), 5);
  EXPECT_EQ(DistanceXYPtToOrigin(XYPt(-6, 8)), 10);

  const TXYPt R = RotateXYPtAroundOrigin(XYPt(1, 0), Pi / 2);
  // Pi is rounded, so the cosine is a tiny value other than 0. Exact equality holds only while the
  // rotation adds the angle and multiplies the radius by the cosine.
  EXPECT_EQ(static_cast<Extended>(R.X), std::cos(Pi / 2));  // polar form: r cos a, exactly
  EXPECT_EQ(static_cast<Extended>(R.Y), 1);
  ExpectNear(RotateXYPtAroundXYPt(XYPt(3, 1), XYPt(1, 1), Pi), -1, 1);
  // A point on the centre has radius 0, so its direction is undefined and must not affect the
  // result.
  const TXYPt Same = RotateXYPtAroundXYPt(XYPt(2, 3), XYPt(2, 3), 1);
  ExpectNear(Same, 2, 3);

  const TXYPt Pts[] = {XYPt(1, 0), XYPt(0, 2), XYPt(-3, 0)};
  TArrayPtr<TXYPt> Turned(RotateXYPtArrayAroundOrigin(Pts, Pi / 2));
  ExpectNear(Turned[0], 0, 1);
  ExpectNear(Turned[1], -2, 0);
  ExpectNear(Turned[2], 0, -3);
  ExpectNear(Pts[0], 1, 0);  // the input is not changed
  TArrayPtr<TXYPt> About(RotateXYPtArrayAroundXYPt(Pts, XYPt(1, 0), Pi));
  // (-3, 0) lies 4 to the left of the centre (1, 0); a half turn puts it 4 to the right.
  ExpectNear(About[2], 5, 0);
  // No points give a null pointer rather than an empty array, so a caller has to test for null
  // before indexing.
  EXPECT_EQ(RotateXYPtArrayAroundOrigin({}, 1), nullptr);
  EXPECT_THROW(RotateXYPtAroundOrigin(XYPt(1, 0), Inf), vcl::EInvalidOp);
}

TEST(XYPoints, ParallelogramsAndBounds) {
  // The fourth corner is A + C - B = (0 + 3 - 2, 0 + 1 - 0) = (1, 1).
  const TXYPt D = RhomboidDVert(XYPt(0, 0), XYPt(2, 0), XYPt(3, 1));
  ExpectNear(D, 1, 1);
  ExpectRect(MBRRhomboid(XYPt(0, 0), XYPt(2, 0), XYPt(3, 1)), 0, 0, 3, 1);
  const TXYPt Pts[] = {XYPt(1, 5), XYPt(-2, 3), XYPt(4, -1)};
  ExpectRect(MBRXYPtArray(Pts), -2, -1, 4, 5);
  // Without points the running minimum and maximum keep their starting values, which gives a box
  // turned inside out.
  ExpectRect(MBRXYPtArray({}), Inf, Inf, -Inf, -Inf);
}

// ----- arcs, polygons and regions -----

TEST(Arcs, BoundsAndChordCounts) {
  const struct {
    Extended A1, A2;
    bool Increasing;
    Extended R1, R2;
  } Bounds[] = {
      {Pi / 2, Pi / 2, true, Pi / 2, 5 * Pi / 2},  // a full turn
      {-Pi / 2, 0, true, 3 * Pi / 2, 2 * Pi},      {0, Pi / 2, false, 2 * Pi, Pi / 2}, {Pi / 2, 0, false, Pi / 2, 0},
      {7 * Pi, Pi / 2, true, Pi, Pi / 2 + 2 * Pi},
  };
  // ArcBounds changes both angles in place. The start is brought into one turn, and one of the
  // angles is moved by a full turn where needed so that the end lies ahead in the wanted
  // direction: 7 pi becomes pi, and the end pi / 2 then becomes 5 pi / 2. Equal angles mean a full
  // turn, not an empty arc.
  for (const auto& C : Bounds) {
    Extended A1 = C.A1, A2 = C.A2;
    ArcBounds(A1, A2, C.Increasing);
    EXPECT_NEAR(A1, C.R1, 1e-17L);
    EXPECT_NEAR(A2, C.R2, 1e-17L);
  }
  // The counts fit trunc(arc / s + 1), where s = 2 arccos(1 - precision / |radius|) is the widest
  // angle one chord may span. Here arc / s is 0.5, so 1.5 is cut to 1, and no arc gets fewer than
  // one chord.
  EXPECT_EQ(CircleArcPrecision(10, 0, Pi / 2, true, 10), 1);  // s = pi
  EXPECT_EQ(CircleArcPrecision(10, 0, Pi / 2, true, 20), 1);
  EXPECT_EQ(CircleArcPrecision(10, 0, Pi, true, 5), 2);  // s = 2 pi / 3, trunc(2.5)
  EXPECT_EQ(CircleArcPrecision(-10, 0, Pi, true, 5), 2);
  EXPECT_EQ(CircleArcPrecision(1, 0, 0, true, 1e-4L), 223);  // a full turn in chords of 0.0283
  // Precision 0 makes s zero and the division fails; a negative precision asks for the arccosine
  // of more than 1.
  EXPECT_THROW(CircleArcPrecision(10, 0, Pi, true, 0), vcl::EZeroDivide);
  EXPECT_THROW(CircleArcPrecision(10, 0, Pi, true, -1), vcl::EInvalidOp);
  EXPECT_THROW(CircleArcPrecision(0, 0, Pi, true, 1), vcl::EInvalidOp);
  EXPECT_THROW(CircleArcPrecision(1, 0, Pi, true, 1e-19L), vcl::ERangeError);  // beyond 32 bits
}

TEST(Arcs, Sampling) {
  // The two points only give the directions of the arc's ends, so (0, 5) still yields the end (0,
  // 2) at radius 2. N chords produce N + 1 points.
  TArrayPtr<TXYPt> Up(CircleArcToPolyline(XYPt(0, 0), 2, XYPt(1, 0), XYPt(0, 5), true, 2));
  ExpectNear(Up[0], 2, 0);
  ExpectNear(Up[1], std::sqrt(2.0L), std::sqrt(2.0L));
  ExpectNear(Up[2], 0, 2);
  // Decreasing runs the long way: from 2 pi down to pi / 2 in two steps of -3 pi / 4.
  TArrayPtr<TXYPt> Down(CircleArcToPolyline(XYPt(0, 0), 2, XYPt(1, 0), XYPt(0, 5), false, 2));
  ExpectNear(Down[0], 2, 0);
  ExpectNear(Down[1], 2 * std::cos(2 * Pi - 3 * Pi / 4), 2 * std::sin(2 * Pi - 3 * Pi / 4));
  ExpectNear(Down[2], 0, 2);
  // An ellipse takes the angle as its parameter; radii are used by magnitude.
  TArrayPtr<TXYPt> E(EllipseArcToPolyline(XYPt(1, 1), -3, 2, XYPt(2, 1), XYPt(1, 2), true, 1));
  ExpectNear(E[0], 4, 1);
  ExpectNear(E[1], 1, 3);
  EXPECT_THROW(CircleArcToPolyline(XYPt(0, 0), 1, XYPt(1, 0), XYPt(0, 1), true, 0), vcl::EZeroDivide);
  EXPECT_THROW(CircleArcToPolyline(XYPt(0, 0), 1, XYPt(1, 0), XYPt(0, 1), true, -2), vcl::ERangeError);
}

TEST(Polygons, RectanglesAndRegularPolygons) {
  // Corners run from A along X first, so they go anticlockwise for a normalised rectangle.
  TArrayPtr<TXYPt> Box(RectangleToPolygon(XYRect(XYPt(0, 0), XYPt(4, 2)), 0));
  ExpectNear(Box[0], 0, 0);
  ExpectNear(Box[1], 4, 0);
  ExpectNear(Box[2], 4, 2);
  ExpectNear(Box[3], 0, 2);
  TArrayPtr<TXYPt> Turned(CenterRectangleToPolygon(XYPt(1, 1), 2, 4, Pi / 2));
  ExpectNear(Turned[0], 3, 0);  // (0, -1) about (1, 1) by a quarter turn
  ExpectNear(Turned[2], -1, 2);
  TArrayPtr<TXYPt> Square(RegularPolygonToPolygon(XYPt(0, 0), 1, 0, 4));
  ExpectNear(Square[0], 1, 0);
  ExpectNear(Square[1], 0, 1);
  ExpectNear(Square[2], -1, 0);
  ExpectNear(Square[3], 0, -1);
  // A negative radius puts each vertex on the opposite side of the centre: vertex 0 moves from (6,
  // 5) to (4, 5).
  TArrayPtr<TXYPt> Mirrored(RegularPolygonToPolygon(XYPt(5, 5), -1, 0, 4));
  ExpectNear(Mirrored[0], 4, 5);
  ExpectNear(Mirrored[1], 5, 4);
  EXPECT_THROW(RegularPolygonToPolygon(XYPt(0, 0), 1, 0, 0), vcl::EZeroDivide);
  EXPECT_THROW(RegularPolygonToPolygon(XYPt(0, 0), 1, 0, -1), vcl::ERangeError);
}

TEST(Regions, ToPolygon) {
  const TRegionNode Lines[] = {RNLineTo(XYPt(0, 0)), RNLineTo(XYPt(4, 0)), RNLineTo(XYPt(0, 3))};
  // Starts at an impossible count, so the check below fails if RegionToPolygon leaves it unset.
  vcl::Integer Count = -1;
  TArrayPtr<TXYPt> P(RegionToPolygon(Lines, 0.1L, Count));
  ASSERT_EQ(Count, 3);
  ExpectNear(P[0], 0, 0);
  ExpectNear(P[1], 4, 0);
  ExpectNear(P[2], 0, 3);

  // The arc starts and ends in the same direction: a full circle, its last sample back at (0, 0).
  const TRegionNode Circle[] = {RNLineTo(XYPt(0, 0)), RNArcTo(XYPt(0, 0), XYPt(1, 0), 1)};
  TArrayPtr<TXYPt> C(RegionToPolygon(Circle, 0.01L, Count));
  const vcl::Integer Chords = CircleArcPrecision(1, Pi, Pi, true, 0.01L);
  // An arc adds one point per chord. Its first sample is the end point of the node before it and
  // is not stored twice.
  ASSERT_EQ(Count, 1 + Chords);
  ExpectNear(C[0], 0, 0);
  ExpectNear(C[Count - 1], 0, 0);
  for (vcl::Integer I = 1; I < Count; ++I) EXPECT_NEAR(DistanceXYPtToXYPt(C[I], XYPt(1, 0)), 1, 1e-15L);
  EXPECT_LT(static_cast<Extended>(C[Chords / 4].Y), 0);  // from angle pi upwards: the lower half first

  // A half circle from (2, 0) down to (-2, 0) about the origin with a negative radius runs clockwise.
  const TRegionNode Half[] = {RNLineTo(XYPt(2, 0)), RNArcTo(XYPt(-2, 0), XYPt(0, 0), -2)};
  TArrayPtr<TXYPt> H(RegionToPolygon(Half, 0.5L, Count));
  ASSERT_EQ(Count, 1 + CircleArcPrecision(-2, 0, Pi, false, 0.5L));
  EXPECT_LT(static_cast<Extended>(H[1].Y), 0);

  EXPECT_EQ(RegionToPolygon({}, 1, Count), nullptr);
  EXPECT_EQ(Count, 0);
  EXPECT_THROW(RegionToPolygon(Circle, 0, Count), vcl::EZeroDivide);
}

TEST(Regions, MovingScalingBounding) {
  TRegionNode Nodes[] = {RNLineTo(XYPt(5, 5)), RNArcTo(XYPt(0, 1), XYPt(0, 0), 1)};
  ExpectRect(MBRRegionNodeArray(Nodes), -1, -1, 5, 5);
  const TRegionNode Single[] = {RNArcTo(XYPt(0, 1), XYPt(0, 0), -2)};
  // The corners are centre minus radius and centre plus radius with the sign kept, so radius -2
  // gives 2 first and -2 second.
  ExpectRect(MBRRegionNodeArray(Single), 2, 2, -2, -2);  // unnormalised
  ExpectRect(MBRRegionNodeArray({}), 0, 0, 0, 0);

  MoveRegion(Nodes, 2, XYPt(1, 2));
  ExpectNear(Nodes[0].EndPoint, 6, 7);
  ExpectNear(Nodes[0].Center, 0, 0);  // a line node's centre stays
  ExpectNear(Nodes[1].Center, 1, 2);
  EXPECT_EQ(static_cast<Extended>(Nodes[1].Radius), 1);
  // Scaling is about the origin: the end point (1, 3) becomes (-1, -3).
  ResizeRegion(Nodes, 2, -1);
  ExpectNear(Nodes[1].EndPoint, -1, -3);
  ExpectNear(Nodes[1].Center, -1, -2);
  EXPECT_EQ(static_cast<Extended>(Nodes[1].Radius), -1);  // the direction turns too
  ResizeRegion(Nodes, 1, 2);
  ExpectNear(Nodes[0].EndPoint, -12, -14);
  ExpectNear(Nodes[1].EndPoint, -1, -3);  // beyond the count: untouched
  // The array has two nodes, so a count of 3 is refused before any node moves, as the unchanged
  // first node shows.
  EXPECT_THROW(MoveRegion(Nodes, 3, XYPt(1, 1)), vcl::ERangeError);
  ExpectNear(Nodes[0].EndPoint, -12, -14);

  TXYPt Pts[] = {XYPt(1, 2), XYPt(3, 4), XYPt(5, 6)};
  MovePolygon(Pts, 2, XYPt(-1, -1));
  ExpectNear(Pts[1], 2, 3);
  ExpectNear(Pts[2], 5, 6);
  ResizePolygon(Pts, 3, 0.5L);
  ExpectNear(Pts[0], 0, 0.5L);
  ExpectNear(Pts[2], 2.5L, 3);
  // A count of zero or less does nothing and raises no error, unlike a count beyond the array.
  MovePolygon(Pts, 0, XYPt(9, 9));
  MovePolygon(Pts, -4, XYPt(9, 9));
  ExpectNear(Pts[0], 0, 0.5L);
  EXPECT_THROW(ResizePolygon(Pts, 4, 2), vcl::ERangeError);
}

}  // namespace
