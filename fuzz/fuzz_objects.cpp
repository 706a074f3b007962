// libFuzzer target: stored objects loaded through the class registry (see ObjectInput.h).
#include <cstddef>
#include <cstdint>

#include "ObjectInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  loma::fuzz::LoadObjectInput(AData, ASize);
  return 0;
}
