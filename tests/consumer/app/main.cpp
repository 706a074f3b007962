// A minimal application built against the installed libraries: it stores objects of the library's
// classes, reads them back through the class registry and uses the platform's component model.
#include <cstdio>
#include <memory>

#include "lomaunit/LomaUnit.h"
#include "platform/Platform.h"

int main() {
  vcl::TMemoryStream Stream;
  loma::TDataVector Vector(4);
  for (int32_t I = 0; I < 3; ++I) Vector.Add(&I);
  loma::TLomaObject::StoreStream(&Stream, &Vector);
  loma::TLomaObject::StoreStream(&Stream, nullptr);
  Stream.SetPosition(0);
  std::unique_ptr<loma::TLomaObject> Back(loma::TLomaObject::LoadStream(&Stream));
  const auto* Copy = dynamic_cast<const loma::TDataVector*>(Back.get());
  bool Ok =
      Stream.GetSize() == 55 + 7 && Copy && Copy->GetCount() == 3 && loma::TLomaObject::LoadStream(&Stream) == nullptr;

  vcl::TComponent Owner(nullptr);
  auto* Child = new vcl::TComponent(&Owner);
  Child->SetName("Child");
  Ok = Ok && Owner.FindComponent("Child") == Child;

  try {
    loma::CreateLomaError("Consumer", 1, "");
    Ok = false;
  } catch (const loma::ELomaException& E) {
    Ok = Ok && std::string(E.what()) == "Interní chyba: Consumer (1)";
  }
  std::printf("consumer: %s\n", Ok ? "ok" : "FAILED");
  return Ok ? 0 : 1;
}
