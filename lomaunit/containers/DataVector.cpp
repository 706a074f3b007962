/*
 * Puts an exception class of its own and a trailing version word on top of the custom data vector.
 * Store and the stream constructor mirror each other, base part first and version word last, so
 * they must change together.
 */
#include "lomaunit/containers/DataVector.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(TDataVector, TCustomDataVector)

TDataVector::TDataVector(vcl::LongInt ASizeItem)
    : TDataVector(ASizeItem, TClassError::Making<EDataVectorError>(this, StaticClass())) {}

// A virtual call made while the base constructor runs would not reach this class's Error, so
// AError carries the exception down instead.
TDataVector::TDataVector(vcl::LongInt ASizeItem, const TClassError& AError) : TCustomDataVector(ASizeItem, AError) {}

TDataVector::TDataVector(TStream* AStream, void*& AData)
    : TDataVector(AStream, AData, TClassError::Making<EDataVectorError>(this, StaticClass())) {}

TDataVector::TDataVector(TStream* AStream, void*& AData, const TClassError& AError)
    : TCustomDataVector(AStream, AData, AError) {
  // Must follow the base constructor, which leaves the stream at this word.
  ReadVersion(AStream);
}

TDataVector::~TDataVector() = default;

void TDataVector::Store(TStream* AStream) const {
  TCustomDataVector::Store(AStream);
  WriteVersion(AStream, 0);
}

void TDataVector::Error(const AnsiString& AMsg) const {
  RaiseClassError<EDataVectorError>(ClassType(), AMsg);
}

TDataVector* CreateDataVector(vcl::LongInt ASizeItem) {
  return new TDataVector(ASizeItem);
}

void StoreDataVector(TStream* AStream, const TCustomDataVector* AVector) {
  TLomaObject::StoreStream(AStream, AVector);
}

TLomaObject* LoadDataVector(TStream* AStream, void*& AData) {
  return TLomaObject::LoadStream(AStream, AData);
}

}  // namespace loma
