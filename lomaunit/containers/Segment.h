#pragma once
// TSegment: one segment of an outline, 56 bytes: Kind at 0, three padding bytes, Point1 at 4, Point2
// at 24, Value at 44, Flag at 54 and one padding byte. Padding is written as zero and ignored. The
// library stores segments and hands them back unchanged; it does not interpret their fields.
#include <cstddef>

#include "lomaunit/Export.h"
#include "lomaunit/containers/LTypes.h"

namespace loma {

enum TTypSegmentu : vcl::Byte { tsgPocatek = 0, tsgUsecka = 1, tsgOblouk = 2, tsgKruznice = 3 };

struct TSegment {
  TTypSegmentu Kind;
  vcl::Byte Padding1[3];
  TXYPt Point1;
  TXYPt Point2;
  TPackedExtended Value;
  // A Boolean byte: 0 is false, any other value true (a loaded segment keeps the byte it was stored with).
  vcl::Byte Flag;
  vcl::Byte Padding2;
};

static_assert(sizeof(TSegment) == 56 && offsetof(TSegment, Point1) == 4 && offsetof(TSegment, Point2) == 24 &&
              offsetof(TSegment, Value) == 44 && offsetof(TSegment, Flag) == 54);

// A segment with the given fields and zero padding; Flag is stored as 1 or 0.
LOMA_UNIT_API TSegment Segment(TTypSegmentu AKind, const TXYPt& APoint1, const TXYPt& APoint2, Extended AValue,
                               bool AFlag);

}  // namespace loma
