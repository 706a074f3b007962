/*
 * Keeps a matrix of packed values in one block and saves or restores it. Both constructors pass
 * their dimensions through BlockSize before taking memory, and GetItem and SetItem both address
 * the block through Position. The stream constructor must read the fields in the order Store
 * writes them.
 */
#include "lomaunit/containers/ExtendedArray2D.h"

#include <cstdlib>

#include "lomaunit/numerics/Index2D.h"
#include "platform/rtl/Checked.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(T2DExtendedArray, TLomaObject)

T2DExtendedArray::T2DExtendedArray(vcl::Integer ARows, vcl::Integer ACols, vcl::Integer AIndexBase)
    : FIndexBase(AIndexBase), FRows(ARows), FCols(ACols) {
  Allocate();
}

T2DExtendedArray::T2DExtendedArray(TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {
  ReadVersion(AStream);
  FIndexBase = ReadLongInt(AStream);
  FRows = ReadLongInt(AStream);
  FCols = ReadLongInt(AStream);
  const vcl::Integer Bytes = BlockSize(FRows, FCols);
  // The values arrive in growing chunks, so memory follows the bytes that the stream really holds.
  detail::ReadInChunks(AStream, Bytes, [this](vcl::Int64 AHeld) {
    // On the first chunk FValues is null and realloc acts as malloc. If realloc fails, FValues
    // still owns the old block and frees it as the exception leaves the constructor.
    void* P = std::realloc(FValues.get(), static_cast<std::size_t>(AHeld));
    if (!P) throw vcl::EOutOfMemory();
    // realloc has already disposed of the old pointer, so it is dropped unfreed; reset alone would
    // free it a second time.
    FValues.release();
    FValues.reset(static_cast<TPackedExtended*>(P));
    return static_cast<char*>(P);
  });
}

T2DExtendedArray::~T2DExtendedArray() = default;

void T2DExtendedArray::Store(TStream* AStream) const {
  TLomaObject::Store(AStream);
  WriteVersion(AStream, 0);
  WriteLongInt(AStream, FIndexBase);
  WriteLongInt(AStream, FRows);
  WriteLongInt(AStream, FCols);
  AStream->WriteBuffer(FValues.get(), BlockSize(FRows, FCols));
}

vcl::Integer T2DExtendedArray::BlockSize(vcl::Integer ARows, vcl::Integer ACols) {
  const vcl::Integer Bytes = vcl::CheckedMul(Size2D(ARows, ACols), vcl::Integer{vcl::ExtendedImageSize});
  if (Bytes < 0) vcl::RaiseRangeError();
  return Bytes;
}

void T2DExtendedArray::Allocate() {
  const vcl::Integer Bytes = BlockSize(FRows, FCols);
  if (Bytes == 0) return;
  FValues.reset(static_cast<TPackedExtended*>(std::calloc(static_cast<std::size_t>(Bytes), 1)));
  if (!FValues) throw vcl::EOutOfMemory();
}

vcl::Integer T2DExtendedArray::Position(vcl::Integer ARow, vcl::Integer ACol) const {
  // With 3 rows, row 1 and column 2 counted from 0 give 2 * 3 + 1 = 7; counted from 1, the same
  // value is row 2, column 3.
  const vcl::Integer P = FIndexBase != 0 ? Index2DBase1(ARow, ACol, FRows) : Index2DBase0(ARow, ACol, FRows);
  // An empty array has a limit of 0, so every position is refused and the null block is never
  // indexed.
  if (P < 0 || P >= FRows * FCols) vcl::RaiseRangeError();
  return P;
}

Extended T2DExtendedArray::GetItem(vcl::Integer ARow, vcl::Integer ACol) const {
  return FValues[Position(ARow, ACol)];
}

void T2DExtendedArray::SetItem(vcl::Integer ARow, vcl::Integer ACol, Extended AValue) {
  FValues[Position(ARow, ACol)] = AValue;
}

}  // namespace loma
