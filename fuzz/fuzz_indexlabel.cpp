// libFuzzer target: the index label's caption markup painted offscreen (see IndexLabelInput.h).
#include <cstddef>
#include <cstdint>

#include "IndexLabelInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  loma::fuzz::PaintIndexLabelInput(AData, ASize);
  return 0;
}
