// libFuzzer target: the number formatting and the float edit's text reader (see NumberInput.h).
#include <cstddef>
#include <cstdint>

#include "NumberInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  loma::fuzz::LoadNumberInput(AData, ASize);
  return 0;
}
