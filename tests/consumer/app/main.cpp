// A small application built against the installed libraries, as the README shows it: it declares,
// registers, stores and loads a stored class of its own, reads the library's classes back through the
// class registry and uses the platform's component model. Every check that fails is named.
#include <lomaunit/LomaUnit.h>
#include <platform/Platform.h>

#include <cstdio>
#include <memory>

// A stored class of the application: one class level with its version word and two fields.
class TMeasurement : public loma::TLomaObject {
  LOMA_DECLARE_CLASS()  // the class reference: name, parent, factories

 public:
  TMeasurement() = default;
  // The stream constructor, used by LoadStream: the base part first, then this level's version word
  // and fields in the order Store writes them. AData is the caller's channel (see the README).
  TMeasurement(vcl::TStream* AStream, void*& AData) : TLomaObject(AStream, AData) {
    ReadVersion(AStream);
    FValue = loma::ReadExtended(AStream);
    FUnit = loma::ReadString(AStream);
  }
  void Store(vcl::TStream* AStream) const override {
    TLomaObject::Store(AStream);  // class name and base version word
    WriteVersion(AStream, 0);
    loma::WriteExtended(AStream, FValue);
    loma::WriteString(AStream, FUnit);
  }

  vcl::Extended FValue = 0;
  vcl::AnsiString FUnit;
};
LOMA_IMPLEMENT_CLASS(TMeasurement, loma::TLomaObject)

namespace {

int Failures = 0;

void Check(bool AOk, const char* AWhat) {
  if (AOk) return;
  std::printf("consumer: FAILED %s\n", AWhat);
  ++Failures;
}

void ApplicationClass() {
  loma::RegisterLomaClass(TMeasurement::StaticClass());  // once, before the first load
  TMeasurement Length;
  Length.FValue = 2.5L;
  Length.FUnit = "m";
  vcl::TMemoryStream Stream;
  loma::TLomaObject::StoreStream(&Stream, &Length);
  Stream.SetPosition(0);
  std::unique_ptr<loma::TLomaObject> Back(loma::TLomaObject::LoadStream(&Stream));
  const auto* Copy = dynamic_cast<const TMeasurement*>(Back.get());
  Check(Copy != nullptr, "an application class loads back as itself");
  Check(Copy && Copy->FValue == 2.5L && Copy->FUnit == "m", "an application class keeps its fields");
  Check(Stream.GetPosition() == Stream.GetSize(), "loading consumes the stored object");
}

void LibraryClasses() {
  vcl::TMemoryStream Stream;
  loma::TDataVector Vector(4);
  for (int32_t I = 0; I < 3; ++I) Vector.Add(&I);
  loma::TLomaObject::StoreStream(&Stream, &Vector);
  loma::TLomaObject::StoreStream(&Stream, nullptr);
  Check(Stream.GetSize() == 55 + 7, "a data vector and nil store their exact sizes");
  Stream.SetPosition(0);
  std::unique_ptr<loma::TLomaObject> Back(loma::TLomaObject::LoadStream(&Stream));
  const auto* Copy = dynamic_cast<const loma::TDataVector*>(Back.get());
  Check(Copy && Copy->GetCount() == 3, "a data vector loads back through the registry");
  Check(loma::TLomaObject::LoadStream(&Stream) == nullptr, "nil loads back as nil");
}

void Components() {
  vcl::TComponent Owner(nullptr);
  auto* Child = new vcl::TComponent(&Owner);
  Child->SetName("Child");
  Check(Owner.FindComponent("Child") == Child, "an owner finds its component by name");
}

void Errors() {
  try {
    loma::CreateLomaError("Consumer", 1, "");
    Check(false, "CreateLomaError raises");
  } catch (const loma::ELomaException& E) {
    Check(std::string(E.what()) == "Interní chyba: Consumer (1)", "the internal-error message in UTF-8");
  }
}

}  // namespace

int main() {
  ApplicationClass();
  LibraryClasses();
  Components();
  Errors();
  std::printf("consumer: %s\n", Failures == 0 ? "ok" : "FAILED");
  return Failures == 0 ? 0 : 1;
}
