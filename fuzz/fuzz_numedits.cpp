// libFuzzer target: the numeric edits' text conversions and checks (see NumEditInput.h).
#include <cstddef>
#include <cstdint>

#include "NumEditInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  loma::fuzz::LoadNumEditInput(AData, ASize);
  return 0;
}
