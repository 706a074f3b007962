// A minimal application built against the installed libraries.
#include <cstdio>

#include "lomaunit/LomaUnit.h"

int main() {
  vcl::TMemoryStream Stream;
  loma::WriteString(&Stream, "abc");
  loma::TLomaObject::StoreStream(&Stream, nullptr);
  Stream.SetPosition(0);
  const bool Ok = loma::ReadString(&Stream) == "abc" && loma::TLomaObject::LoadStream(&Stream) == nullptr;
  std::printf("consumer: %s\n", Ok ? "ok" : "FAILED");
  return Ok ? 0 : 1;
}
