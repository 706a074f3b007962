/*
 * Stores two drawing objects, a dimension and a marker, to a stream and rebuilds them from it.
 * Each Store writes the base part, a version word and then its fields; the stream constructor
 * reads them back in exactly that order, so the two must change together. Registering both classes
 * lets the registry re-create them by class.
 */
#include "lomaunit/dimensions/LKota.h"

#include "lomaunit/ModuleHooks.h"

namespace loma {

LOMA_IMPLEMENT_CLASS(TKTKota, TLomaObject)
LOMA_IMPLEMENT_CLASS(TKTKacena, TLomaObject)

namespace {
// The stored size of the mark-line set, written before its byte.
constexpr vcl::LongInt kMarkLineSetSize = sizeof(TMarkLineSet);
}  // namespace

TKTKota::TKTKota() = default;

TKTKota::TKTKota(TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {
  // The version word is read only to move past it; its value selects no other layout.
  ReadVersion(AStream);
  FBeginPoint = ReadXYPt(AStream);
  FEndPoint = ReadXYPt(AStream);
  FText = ReadString(AStream);
  FFactor = ReadExtended(AStream);
  FDimDirection = ReadLongInt(AStream);
  // Checked before the set's byte is read: with any size but 1, that byte and all the fields after
  // it would be taken from the wrong positions.
  if (ReadLongInt(AStream) != kMarkLineSetSize) CreateError<ELomaException>("Chyba TKTKota.Load: 1");
  FMarkLines = TMarkLineSet(ReadByte(AStream));
  FTextDirection = ReadLongInt(AStream);
  FTextLocation = ReadLongInt(AStream);
}

TKTKota::~TKTKota() = default;

void TKTKota::Store(TStream* AStream) const {
  TLomaObject::Store(AStream);
  WriteVersion(AStream, 0);
  WriteXYPt(AStream, FBeginPoint);
  WriteXYPt(AStream, FEndPoint);
  WriteString(AStream, FText);
  WriteExtended(AStream, FFactor);
  WriteLongInt(AStream, FDimDirection);
  WriteLongInt(AStream, kMarkLineSetSize);
  // With both mark lines set the byte is 3 (bit 0 plus bit 1).
  WriteByte(AStream, FMarkLines.Bits);
  WriteLongInt(AStream, FTextDirection);
  WriteLongInt(AStream, FTextLocation);
}

TKTKacena::TKTKacena() = default;

TKTKacena::TKTKacena(TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {
  ReadVersion(AStream);
  FPoint = ReadXYPt(AStream);
  FValue = ReadExtended(AStream);
  FText = ReadString(AStream);
  FAttribute = ReadLongInt(AStream);
}

TKTKacena::~TKTKacena() = default;

void TKTKacena::Store(TStream* AStream) const {
  TLomaObject::Store(AStream);
  WriteVersion(AStream, 0);
  WriteXYPt(AStream, FPoint);
  WriteExtended(AStream, FValue);
  WriteString(AStream, FText);
  WriteLongInt(AStream, FAttribute);
}

namespace modules {
void LKotaInitialization() {
  RegisterLomaClasses<TKTKota, TKTKacena>();
}
}  // namespace modules

}  // namespace loma
