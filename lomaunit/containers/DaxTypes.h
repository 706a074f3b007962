#pragma once
// Region nodes and record arrays.
//
// A region is an array of TRegionNode forming a closed outline: node i runs from the end point of node
// i - 1 to its own end point, node 0 from the end point of the last node. An arc node has its centre in
// Center and a signed Radius (above 0: increasing angle, else decreasing); a line node has both zero.
//
// A record array is one contiguous block of N records in their byte images, allocated by the Alloc...
// routines (contents not initialised) or copied by the ...Array routines. It belongs to the caller, who
// releases it with FreeArray. An array of 0 elements is no block (nil).
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>

#include "lomaunit/Export.h"
#include "lomaunit/containers/LTypes.h"

namespace loma {

enum TLineType : vcl::Byte { ltLine = 0, ltArc = 1 };

struct TRegionNode {
  TXYPt EndPoint;
  TLineType LineType;
  vcl::Byte Unused;
  TXYPt Center;
  TPackedExtended Radius;
};

static_assert(sizeof(TRegionNode) == 52 && offsetof(TRegionNode, LineType) == 20 &&
              offsetof(TRegionNode, Center) == 22 && offsetof(TRegionNode, Radius) == 42);

// All bytes zero: a line node to (0, 0).
inline constexpr TRegionNode NullRegionNode{};

// A line node to AP; every other byte zero.
LOMA_UNIT_API TRegionNode RNLineTo(const TXYPt& AP);
// An arc node to AP around AC with the signed radius AR; every other byte zero.
LOMA_UNIT_API TRegionNode RNArcTo(const TXYPt& AP, const TXYPt& AC, Extended AR);

// AN * AElementSize as a signed 32-bit byte count; an overflow raises EIntOverflow.
LOMA_UNIT_API vcl::Integer SizeOfArray(vcl::Integer AN, vcl::Integer AElementSize);

// Releases a record array (nil is allowed).
LOMA_UNIT_API void FreeArray(void* AArray) noexcept;

struct TArrayDeleter {
  void operator()(void* AArray) const noexcept { FreeArray(AArray); }
};
// Owner of a record array, for callers that want it released automatically.
template <class T>
using TArrayPtr = std::unique_ptr<T[], TArrayDeleter>;

// A new block of AN records, contents not initialised; nil for AN = 0. A negative AN raises
// ERangeError, a byte size that overflows EIntOverflow, a failed allocation EOutOfMemory.
LOMA_UNIT_API TPoint* AllocPointArray(vcl::Integer AN);
LOMA_UNIT_API TRect* AllocRectArray(vcl::Integer AN);
LOMA_UNIT_API TXYPt* AllocXYPtArray(vcl::Integer AN);
LOMA_UNIT_API TXYZPt* AllocXYZPtArray(vcl::Integer AN);
LOMA_UNIT_API TXYRect* AllocXYRectArray(vcl::Integer AN);
LOMA_UNIT_API TXYZRect* AllocXYZRectArray(vcl::Integer AN);
LOMA_UNIT_API TRegionNode* AllocRegionNodeArray(vcl::Integer AN);

// A new block holding a copy of AItems, in order; nil for an empty run.
LOMA_UNIT_API TPoint* PointArray(std::span<const TPoint> AItems);
LOMA_UNIT_API TRect* RectArray(std::span<const TRect> AItems);
LOMA_UNIT_API TXYPt* XYPtArray(std::span<const TXYPt> AItems);
LOMA_UNIT_API TXYZPt* XYZPtArray(std::span<const TXYZPt> AItems);
LOMA_UNIT_API TXYRect* XYRectArray(std::span<const TXYRect> AItems);
LOMA_UNIT_API TXYZRect* XYZRectArray(std::span<const TXYZRect> AItems);
LOMA_UNIT_API TRegionNode* RegionNodeArray(std::span<const TRegionNode> AItems);

// The same for array literals: XYPtArray({XYPt(0, 0), XYPt(1, 2)}).
inline TPoint* PointArray(std::initializer_list<TPoint> AItems) {
  return PointArray(std::span(AItems));
}
inline TRect* RectArray(std::initializer_list<TRect> AItems) {
  return RectArray(std::span(AItems));
}
inline TXYPt* XYPtArray(std::initializer_list<TXYPt> AItems) {
  return XYPtArray(std::span(AItems));
}
inline TXYZPt* XYZPtArray(std::initializer_list<TXYZPt> AItems) {
  return XYZPtArray(std::span(AItems));
}
inline TXYRect* XYRectArray(std::initializer_list<TXYRect> AItems) {
  return XYRectArray(std::span(AItems));
}
inline TXYZRect* XYZRectArray(std::initializer_list<TXYZRect> AItems) {
  return XYZRectArray(std::span(AItems));
}
inline TRegionNode* RegionNodeArray(std::initializer_list<TRegionNode> AItems) {
  return RegionNodeArray(std::span(AItems));
}

}  // namespace loma
