// libFuzzer target: form text read with every LomaComp component registered (see CompFormInput.h).
#include <cstddef>
#include <cstdint>

#include "CompFormInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  loma::fuzz::ReadCompFormInput(AData, ASize);
  return 0;
}
