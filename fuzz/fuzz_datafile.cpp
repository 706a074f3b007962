// libFuzzer target: data files opened from the input and every block read (see DataFileInput.h).
#include <cstddef>
#include <cstdint>

#include "DataFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  loma::fuzz::LoadDataFileInput(AData, ASize);
  return 0;
}
