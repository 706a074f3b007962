/*
 * Checks the coordinate, rectangle and region-node records together with the helpers that build,
 * stream, compare, measure and allocate them. Records are mostly compared as hex dumps of their
 * memory, so an expected value fixes field order, packing and total size at once, and the builders
 * serve as input for the later tests. Ordinary failures and floating-point faults are both
 * expected as exceptions: short reads, negative counts, sizes beyond 32 bits, and differences that
 * are invalid or overflow. The tests share nothing but the constants and Join, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TempDir.h"
#include "lomaunit/containers/DaxTypes.h"
#include "lomaunit/containers/LTypes.h"

using namespace loma;
using loma::test::Bytes;
using loma::test::BytesOf;
using loma::test::Hex;
using vcl::TMemoryStream;

namespace {

// MaxExtendedValue is infinity, not the greatest finite number; that one is Huge below. The tests
// need both, because infinity minus infinity is invalid while Huge minus -Huge overflows.
const Extended Inf = MaxExtendedValue;
const Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
const Extended Huge = std::numeric_limits<Extended>::max();

// 1, 2 and -2 as 10-byte images.
constexpr const char* kOne = "00 00 00 00 00 00 00 80 FF 3F";
// Low byte first: eight mantissa bytes with only the top bit set, then the sign and exponent word.
// 0x4000 is one above the 0x3FFF of 1, which doubles the value; -2 differs only in the sign bit,
// 0xC000.
constexpr const char* kTwo = "00 00 00 00 00 00 00 80 00 40";
constexpr const char* kMinusTwo = "00 00 00 00 00 00 00 80 00 C0";
constexpr const char* kZero = "00 00 00 00 00 00 00 00 00 00";

std::string Join(std::initializer_list<const char*> AParts) {
  std::string R;
  for (const char* P : AParts) {
    if (!R.empty()) R += ' ';
    R += P;
  }
  return R;
}

TEST(CoordinateRecords, StreamImagesAreTheRawPackedFields) {
  TMemoryStream S;
  WriteXYPt(&S, XYPt(1, 2));
  EXPECT_EQ(Hex(Bytes(S)), "00 00 00 00 00 00 00 80 FF 3F 00 00 00 00 00 00 00 80 00 40");
  WriteXYZPt(&S, XYZPt(2, -2, 1));
  // The second write continues where the first ended, so the three-coordinate point starts at byte
  // 20.
  EXPECT_EQ(Hex(Bytes(S).substr(20)), Join({kTwo, kMinusTwo, kOne}));

  // Writing left the position at the end, so the stream must be rewound before reading. The two
  // reads then take 20 and 30 bytes, which gives the 50 checked below.
  S.SetPosition(0);
  const TXYPt P = ReadXYPt(&S);
  EXPECT_EQ(P.X, 1.0L);
  EXPECT_EQ(P.Y, 2.0L);
  const TXYZPt Q = ReadXYZPt(&S);
  EXPECT_EQ(BytesOf(Q), BytesOf(XYZPt(2, -2, 1)));
  EXPECT_EQ(S.GetPosition(), 50);

  // The memory of a record is its image, also for the values an Extended may hold.
  const Extended Odd[] = {-0.0L, Inf, -Inf, 1e-4940L, Huge};
  // A plain == would not do for -0.0, since it also accepts +0.0.
  for (Extended V : Odd) EXPECT_TRUE(vcl::SameExtended(XYPt(V, 0).X, V)) << static_cast<double>(V);
}

TEST(CoordinateRecords, ShortStreamsFailWithTheReadError) {
  struct TCase {
    int Bytes;
    bool ThreeD;
  } Cases[] = {{0, false}, {19, false}, {0, true}, {20, true}, {29, true}};
  // A flat point needs 20 bytes and a spatial one 30. The sizes 19 and 29 miss by one byte, and 20
  // holds X and Y in full but nothing of Z.
  for (const auto& C : Cases) {
    TMemoryStream S;
    S.SetSize(C.Bytes);
    if (C.ThreeD)
      EXPECT_THROW(ReadXYZPt(&S), vcl::EReadError) << C.Bytes;
    else
      EXPECT_THROW(ReadXYPt(&S), vcl::EReadError) << C.Bytes;
  }
}

TEST(CoordinateRecords, RegionNodeBuildersZeroEveryOtherByte) {
  const TRegionNode Line = RNLineTo(XYPt(1, 2));
  // The 52 bytes are a 20-byte point, two bytes with the line type, a second 20-byte point and a
  // 10-byte radius. A line fills only the first point, and the rest must be zero for byte
  // comparisons to work.
  EXPECT_EQ(Hex(BytesOf(Line)), Join({kOne, kTwo, "00 00", kZero, kZero, kZero}));
  const TRegionNode Arc = RNArcTo(XYPt(2, 1), XYPt(1, 1), -2);
  EXPECT_EQ(Arc.LineType, ltArc);
  EXPECT_EQ(Arc.Radius, -2.0L);
  EXPECT_EQ(Hex(BytesOf(Arc)), Join({kTwo, kOne, "01 00", kOne, kOne, kMinusTwo}));
}

TEST(CoordinateRecords, BuildersKeepTheFieldsAsGiven) {
  // The outer parentheses are needed: the preprocessor would otherwise split the macro arguments
  // at the comma inside the braces.
  EXPECT_EQ(Point(-1, 7), (TPoint{-1, 7}));
  EXPECT_EQ(Rect(Point(1, 2), Point(3, 4)), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(Hex(BytesOf(Rect(Point(1, 2), Point(-1, 4)))), "01 00 00 00 02 00 00 00 FF FF FF FF 04 00 00 00");
  // No normalising: the corners stay where they were given.
  const TXYRect R = XYRect(XYPt(5, 5), XYPt(1, 1));
  EXPECT_EQ(R.A.X, 5.0L);
  EXPECT_EQ(R.B.Y, 1.0L);
  const TXYZRect R3 = XYZRect(XYZPt(2, 2, 2), XYZPt(1, -2, 1));
  EXPECT_EQ(Hex(BytesOf(R3)), Join({kTwo, kTwo, kTwo, kOne, kMinusTwo, kOne}));
}

TEST(CoordinateRecords, ConstantsAreAllZeroBytesAndTheSearchSeeds) {
  // Sixty bytes cover the largest record here, six coordinates of 10 bytes. Comparing with a
  // prefix of exact length checks each record's size too.
  const std::string Zero(60, '\0');
  EXPECT_EQ(BytesOf(NullPoint), Zero.substr(0, 8));
  EXPECT_EQ(BytesOf(NullRect), Zero.substr(0, 16));
  EXPECT_EQ(BytesOf(NullXYPt), Zero.substr(0, 20));
  EXPECT_EQ(BytesOf(NullXYZPt), Zero.substr(0, 30));
  EXPECT_EQ(BytesOf(NullXYRect), Zero.substr(0, 40));
  EXPECT_EQ(BytesOf(NullXYZRect), Zero.substr(0, 60));
  EXPECT_EQ(BytesOf(NullRegionNode), std::string(52, '\0'));
  EXPECT_EQ(NullRegionNode.LineType, ltLine);
  // One above the lowest integer, because the lowest itself is the blank integer.
  EXPECT_EQ(MinIntegerValue, std::numeric_limits<vcl::LongInt>::min() + 1);
  EXPECT_EQ(MaxIntegerValue, std::numeric_limits<vcl::LongInt>::max());
  EXPECT_TRUE(std::isinf(MinExtendedValue) && MinExtendedValue < 0);
  EXPECT_TRUE(std::isinf(MaxExtendedValue) && MaxExtendedValue > 0);
  EXPECT_EQ(EpsSouradnice, 1e-6L);
}

TEST(CoordinateRecords, ByteSetHoldsBitVOfByteVDiv8) {
  TByteSet S{};
  for (vcl::Byte V : {0, 9, 255}) S.Include(V);
  // Value 0 is bit 0 of byte 0 (01), 9 is bit 1 of byte 1 (02) and 255 is bit 7 of byte 31 (80),
  // with 29 empty bytes between.
  EXPECT_EQ(Hex(BytesOf(S)), "01 02 " + Hex(std::string(29, '\0')) + " 80");
  EXPECT_TRUE(S.Contains(9));
  EXPECT_FALSE(S.Contains(8));
  S.Exclude(9);
  EXPECT_FALSE(S.Contains(9));
}

TEST(CoordinateComparison, ToleranceIsInclusiveAndNaNNeverMatches) {
  struct TCase {
    Extended A, B;
    bool Expected;
  } Cases[] = {
      {0, EpsSouradnice, true},
      {0, 2 * EpsSouradnice, false},
      {-EpsSouradnice, 0, true},
      {1e6L, 1e6L + 5e-7L, true},
      {5, 5, true},
      {NaN, 0, false},
      {0, NaN, false},
      {NaN, NaN, false},
      {Inf, 5, false},
      {-Inf, Inf, false},
  };
  // The tolerance is absolute, so 5e-7 still matches at 1e6. Infinity against 5 or against the
  // opposite infinity gives an infinite difference, which is a plain mismatch and raises nothing.
  for (const auto& C : Cases)
    EXPECT_EQ(ShodneSouradnice(C.A, C.B), C.Expected) << static_cast<double>(C.A) << " " << static_cast<double>(C.B);
}

TEST(CoordinateComparison, DifferencesThatTheFloatingPointUnitRefusesRaise) {
  EXPECT_THROW(ShodneSouradnice(Inf, Inf), vcl::EInvalidOp);
  EXPECT_THROW(ShodneSouradnice(Huge, -Huge), vcl::EOverflow);
}

TEST(CoordinateComparison, PointsCompareCoordinateByCoordinateStoppingAtTheFirstDifference) {
  struct TCase {
    TXYPt P1, P2;
    bool Expected;
  } Cases[] = {
      {XYPt(0, 0), XYPt(0, 1), false},
      {XYPt(0, 0), XYPt(0.0000005L, -0.0000005L), true},
      {XYPt(1, 0), XYPt(0, 0), false},
      // Y is not compared once X differs: the infinite Y values would be an invalid operation.
      {XYPt(0, Inf), XYPt(1, Inf), false},
  };
  for (const auto& C : Cases) EXPECT_EQ(ShodneXYPt(C.P1, C.P2), C.Expected);
  // Here X matches, so Y is reached and Inf - Inf raises.
  EXPECT_THROW(ShodneXYPt(XYPt(0, Inf), XYPt(0, Inf)), vcl::EInvalidOp);

  struct TCase3 {
    TXYZPt P1, P2;
    bool Expected;
  } Cases3[] = {
      {XYZPt(1, 2, 3), XYZPt(1, 2, 3.0000009L), true},
      {XYZPt(1, 2, 3), XYZPt(1, 2, 3.00001L), false},
      {XYZPt(1, 2, 3), XYZPt(1, 2.1L, 3), false},
      {XYZPt(0, 1, Inf), XYZPt(0, 2, Inf), false},
  };
  for (const auto& C : Cases3) EXPECT_EQ(ShodneXYZPt(C.P1, C.P2), C.Expected);
}

TEST(CoordinateDistance, EuclideanInExtended) {
  EXPECT_EQ(DistanceXYPt(XYPt(0, 0), XYPt(3, 4)), 5.0L);
  EXPECT_EQ(DistanceXYPt(XYPt(-1, -1), XYPt(2, 3)), 5.0L);
  EXPECT_EQ(DistanceXYZPt(XYZPt(0, 0, 0), XYZPt(1, 2, 2)), 3.0L);
  EXPECT_EQ(DistanceXYPt(XYPt(Inf, 0), XYPt(0, 0)), Inf);
  EXPECT_TRUE(std::isnan(DistanceXYPt(XYPt(NaN, 0), XYPt(0, 0))));
  // Beyond double range but well inside Extended.
  EXPECT_EQ(DistanceXYPt(XYPt(3e400L, 0), XYPt(0, 4e400L)), 5e400L);
  // The distance itself would fit, but the square of Huge does not, and that overflow raises
  // instead of giving infinity.
  EXPECT_THROW(DistanceXYPt(XYPt(Huge, 0), XYPt(0, 0)), vcl::EOverflow);
  EXPECT_THROW(DistanceXYZPt(XYZPt(0, 0, Inf), XYZPt(0, 0, Inf)), vcl::EInvalidOp);
}

TEST(RecordArrays, SizesAllocationAndCopies) {
  EXPECT_EQ(SizeOfArray(3, 52), 156);
  // A negative count is simply multiplied here; the allocators are what refuse it. The next case
  // is 2^31 bytes, one more than a 32-bit integer holds.
  EXPECT_EQ(SizeOfArray(-2, 20), -40);
  EXPECT_THROW(SizeOfArray(0x40000000, 2), vcl::EIntOverflow);

  struct TCase {
    const char* Name;
    // Lambdas without captures convert to this plain pointer type, which lets allocators with
    // different return types share one table.
    void* (*Alloc)(vcl::Integer);
    vcl::Integer ElementSize;
  } Cases[] = {
      {"Point", [](vcl::Integer N) -> void* { return AllocPointArray(N); }, 8},
      {"Rect", [](vcl::Integer N) -> void* { return AllocRectArray(N); }, 16},
      {"XYPt", [](vcl::Integer N) -> void* { return AllocXYPtArray(N); }, 20},
      {"XYZPt", [](vcl::Integer N) -> void* { return AllocXYZPtArray(N); }, 30},
      {"XYRect", [](vcl::Integer N) -> void* { return AllocXYRectArray(N); }, 40},
      {"XYZRect", [](vcl::Integer N) -> void* { return AllocXYZRectArray(N); }, 60},
      {"RegionNode", [](vcl::Integer N) -> void* { return AllocRegionNodeArray(N); }, 52},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(C.Alloc(0), nullptr);
    EXPECT_THROW(C.Alloc(-1), vcl::ERangeError);
    // The first count whose byte size no longer fits 32 bits.
    EXPECT_THROW(C.Alloc(static_cast<vcl::Integer>(0x80000000LL / C.ElementSize + 1)), vcl::EIntOverflow);
    TArrayPtr<vcl::Byte> Block(static_cast<vcl::Byte*>(C.Alloc(3)));
    ASSERT_NE(Block, nullptr);
    std::memset(Block.get(), 0xAB, static_cast<std::size_t>(3 * C.ElementSize));  // the whole block is usable
  }

  const TXYPt Points[] = {XYPt(1, 2), XYPt(-2, 1)};
  TArrayPtr<TXYPt> Copy(XYPtArray(Points));
  EXPECT_EQ(std::memcmp(Copy.get(), Points, sizeof(Points)), 0);
  // The arc is placed second so that the check on Nodes[1] also proves the 52-byte step between
  // elements.
  TArrayPtr<TRegionNode> Nodes(RegionNodeArray({RNLineTo(XYPt(1, 2)), RNArcTo(XYPt(2, 1), XYPt(1, 1), -2)}));
  EXPECT_EQ(Hex(BytesOf(Nodes[1])), Hex(BytesOf(RNArcTo(XYPt(2, 1), XYPt(1, 1), -2))));
  TArrayPtr<TRect> Rects(RectArray({Rect(Point(1, 2), Point(3, 4))}));
  EXPECT_EQ(Rects[0], (TRect{1, 2, 3, 4}));
  // An empty source gives null rather than an empty block, just as a count of 0 does in the
  // allocators.
  EXPECT_EQ(XYPtArray(std::span<const TXYPt>()), nullptr);
  EXPECT_EQ(PointArray({}), nullptr);
}

}  // namespace
