// libFuzzer target: form text read by the form reader (see FormInput.h).
#include <cstddef>
#include <cstdint>

#include "FormInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  loma::fuzz::ReadFormInput(AData, ASize);
  return 0;
}
