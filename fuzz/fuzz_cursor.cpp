// libFuzzer target: the cursor list's "Image" property read from a form text (see CursorInput.h).
#include <cstddef>
#include <cstdint>

#include "CursorInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  loma::fuzz::LoadCursorInput(AData, ASize);
  return 0;
}
