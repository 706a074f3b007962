/*
 * Provides the class records, registration and stream entry points of the typed point and number
 * lists. The store and load functions are thin wrappers that pass straight to TLomaObject's
 * StoreStream and LoadStream. Registration happens in NibTypesInitialization.
 */
#include "lomaunit/containers/NibTypes.h"

#include "lomaunit/ModuleHooks.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(TLongintList, TCustomDataVector)
LOMA_IMPLEMENT_CLASS(TXYZPtList, TCustomDataVector)
LOMA_IMPLEMENT_CLASS(TExtendedList, TCustomDataVector)

void StoreXYPtList(TStream* AStream, const TXYPtList* AList) {
  TLomaObject::StoreStream(AStream, AList);
}
void StoreLongintList(TStream* AStream, const TLongintList* AList) {
  TLomaObject::StoreStream(AStream, AList);
}
void StoreXYZPtList(TStream* AStream, const TXYZPtList* AList) {
  TLomaObject::StoreStream(AStream, AList);
}
void StoreExtendedList(TStream* AStream, const TExtendedList* AList) {
  TLomaObject::StoreStream(AStream, AList);
}
// The result is a plain TLomaObject because nothing here checks that the stream held a TXYPtList;
// a caller has to test the class before casting.
TLomaObject* LoadXYPtList(TStream* AStream, void*& AData) {
  return TLomaObject::LoadStream(AStream, AData);
}
TLomaObject* LoadLongintList(TStream* AStream, void*& AData) {
  return TLomaObject::LoadStream(AStream, AData);
}
TLomaObject* LoadXYZPtList(TStream* AStream, void*& AData) {
  return TLomaObject::LoadStream(AStream, AData);
}
TLomaObject* LoadExtendedList(TStream* AStream, void*& AData) {
  return TLomaObject::LoadStream(AStream, AData);
}

namespace modules {
void NibTypesInitialization() {
  RegisterLomaClasses<TXYPtList, TLongintList, TXYZPtList, TExtendedList>();
}
}  // namespace modules

}  // namespace loma
