#include "lomaunit/containers/ItemBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/SysUtils.h"

namespace loma::detail {

TItemBlock::~TItemBlock() {
  std::free(FData);
}

void TItemBlock::Reallocate(std::size_t AOldSize, std::size_t ANewSize, std::size_t ALimit) {
  if (ANewSize == 0) {
    std::free(FData);
    FData = nullptr;
    FAllocated = 0;
    FZeroFrom = 0;
    return;
  }
  if (!FData) {
    // calloc: a fresh block is zero already (and large ones are not touched until used).
    void* P = std::calloc(ANewSize, 1);
    if (!P) throw vcl::EOutOfMemory();
    FData = static_cast<char*>(P);
    FAllocated = ANewSize;
    FZeroFrom = 0;
    return;
  }
  if (ANewSize > FAllocated) {
    const std::size_t Reserve = std::min(FAllocated + FAllocated / 2, std::max(ALimit, ANewSize));
    const std::size_t Target = std::max(ANewSize, Reserve);
    void* P = std::realloc(FData, Target);
    if (!P) throw vcl::EOutOfMemory();
    FData = static_cast<char*>(P);
    FAllocated = Target;
    // The new bytes and the reserve are zeroed once, here.
    if (Target > AOldSize) std::memset(FData + AOldSize, 0, Target - AOldSize);
    FZeroFrom = 0;
  } else if (ANewSize < AOldSize) {
    // Give memory back; a shrink the allocator refuses keeps the larger block, and the bytes given up
    // are no longer known to be zero.
    if (void* P = std::realloc(FData, ANewSize)) {
      FData = static_cast<char*>(P);
      FAllocated = ANewSize;
      FZeroFrom = std::min(FZeroFrom, FAllocated);
    } else {
      FZeroFrom = std::max(FZeroFrom, AOldSize);
    }
  }
}

}  // namespace loma::detail
