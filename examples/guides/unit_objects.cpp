// Objects in a stream: a stored class of the application, registered so that loading finds it by
// its stored name, written with StoreStream into a memory stream inside an owning collection and
// read back with LoadStream.
#include <lomaunit/LomaUnit.h>

#include <cstdio>
#include <memory>

// A stored class: derives from TLomaObject, declares and defines its class reference, writes its
// fields in Store and reads them back, in the same order, in its stream constructor.
class TBeam : public loma::TLomaObject {
  LOMA_DECLARE_CLASS()  // first in the body: the class reference (name, parent, factories)

 public:
  TBeam() = default;
  TBeam(const vcl::AnsiString& AName, vcl::Extended ALength) : FName(AName), FLength(ALength) {}
  // The stream constructor: the base part first, then this level's version word and fields.
  TBeam(vcl::TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {
    ReadVersion(AStream);  // always 0; read and ignored
    FName = loma::ReadString(AStream);
    FLength = loma::ReadExtended(AStream);
  }
  void Store(vcl::TStream* AStream) const override {
    TLomaObject::Store(AStream);  // the class name and the base version word
    WriteVersion(AStream, 0);     // this level's version word
    loma::WriteString(AStream, FName);
    loma::WriteExtended(AStream, FLength);
  }

  vcl::AnsiString FName;  // code page 1250 bytes
  vcl::Extended FLength = 0;
};
LOMA_IMPLEMENT_CLASS(TBeam, loma::TLomaObject)  // in one .cpp file

int main() {
  // Once, before the first load; refused at compile time for a class without its own
  // LOMA_DECLARE_CLASS() or without a stream constructor.
  loma::RegisterLomaClasses<TBeam>();

  // An owning collection frees its items; its items are objects held as vcl::TObject*.
  loma::TVeyCollection Beams;
  Beams.Add(static_cast<vcl::TObject*>(new TBeam("B1", 4.5L)));
  Beams.Add(static_cast<vcl::TObject*>(new TBeam("B2", 6.0L)));

  vcl::TMemoryStream Stream;  // or a vcl::TFileStream, or a block of a data file
  loma::TLomaObject::StoreStream(&Stream, &Beams);
  loma::TLomaObject::StoreStream(&Stream, nullptr);  // nil is stored as "NIL"
  std::printf("stored %d bytes\n", static_cast<int>(Stream.GetSize()));

  Stream.SetPosition(0);
  // LoadStream creates the object of the stored class; the caller owns it.
  std::unique_ptr<loma::TLomaObject> Back(loma::TLomaObject::LoadStream(&Stream));
  const auto* Copy = dynamic_cast<const loma::TVeyCollection*>(Back.get());
  if (!Copy) return 1;
  for (vcl::LongInt I = Copy->GetFirstIndex(); I <= Copy->GetLastIndex(); ++I) {
    const auto* Beam = dynamic_cast<const TBeam*>(static_cast<vcl::TObject*>(Copy->GetItem(I)));
    if (!Beam) return 1;
    std::printf("%s %s m\n", Beam->FName.c_str(), loma::FormatFloat(Beam->FLength, 0, 2, true).c_str());
  }
  const bool Nil = loma::TLomaObject::LoadStream(&Stream) == nullptr;
  std::printf("then %s\n", Nil ? "nil" : "an object");
  return Nil ? 0 : 1;
}
