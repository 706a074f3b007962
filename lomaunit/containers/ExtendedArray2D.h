#pragma once
// T2DExtendedArray: a fixed-size two-dimensional array of Extended values, held column by column as
// packed 10-byte values. Row and column numbers count from 0 when the index base is 0 and from 1 for
// any other index base.
//
// Only the computed position is checked: a position outside the block raises ERangeError, while a row
// number beyond the row count that still lands inside the block addresses a value of a later column.
//
// Stored form, after the framing and its version word (0): IndexBase, Rows, Cols (LongInt each), then
// the Rows * Cols values as 10-byte images in position order. The class is not registered: a stored
// array is read by calling the stream constructor directly.
#include "lomaunit/Export.h"
#include "lomaunit/containers/DaxTypes.h"
#include "lomaunit/core/LClasses.h"

namespace loma {

class LOMA_UNIT_API T2DExtendedArray : public TLomaObject {
  LOMA_DECLARE_CLASS()

 public:
  // All values 0. A block of Size2D(ARows, ACols) values whose byte size is negative raises ERangeError
  // (two negative counts make a positive size), one whose byte size does not fit 32 bits EIntOverflow,
  // a failed allocation EOutOfMemory.
  T2DExtendedArray(vcl::Integer ARows, vcl::Integer ACols, vcl::Integer AIndexBase);
  // Refuses the stored sizes as the ordinary constructor does, and a block larger than what the stream
  // still holds with EReadError, before allocating.
  T2DExtendedArray(TStream* AStream, void*& AData);
  ~T2DExtendedArray() override;
  void Store(TStream* AStream) const override;

  Extended GetItem(vcl::Integer ARow, vcl::Integer ACol) const;
  void SetItem(vcl::Integer ARow, vcl::Integer ACol, Extended AValue);

  vcl::Integer GetRows() const noexcept { return FRows; }
  vcl::Integer GetCols() const noexcept { return FCols; }
  vcl::Integer GetIndexBase() const noexcept { return FIndexBase; }
  // The value block in position order (nil for an empty array).
  TPackedExtended* GetValues() noexcept { return FValues.get(); }
  const TPackedExtended* GetValues() const noexcept { return FValues.get(); }

 private:
  // The block size in bytes, after checking it.
  static vcl::Integer BlockSize(vcl::Integer ARows, vcl::Integer ACols);
  void Allocate();
  vcl::Integer Position(vcl::Integer ARow, vcl::Integer ACol) const;

  vcl::Integer FIndexBase = 0;
  vcl::Integer FRows = 0;
  vcl::Integer FCols = 0;
  TArrayPtr<TPackedExtended> FValues;
};

}  // namespace loma
