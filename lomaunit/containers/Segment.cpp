/*
 * Builds a segment, starting from a zeroed record so that its padding bytes stay zero.
 */
#include "lomaunit/containers/Segment.h"

namespace loma {

TSegment Segment(TTypSegmentu AKind, const TXYPt& APoint1, const TXYPt& APoint2, Extended AValue, bool AFlag) {
  TSegment S{};
  S.Kind = AKind;
  S.Point1 = APoint1;
  S.Point2 = APoint2;
  S.Value = AValue;
  S.Flag = AFlag ? 1 : 0;
  return S;
}

}  // namespace loma
