#pragma once
// The memory behind a container: one block of bytes resized with realloc, so that a large block grows
// in place where the allocator can. Growing past the allocation reserves half as much again (up to a
// limit), so a container that grows by small steps reallocates only now and then. Bytes that become
// part of the block are zero. The reserve is zeroed when it is allocated, so growing into it writes
// nothing: a container that grows by small steps (the data vector's 16 slots) does not clear memory
// on every step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lomaunit/Export.h"

// Internal: a member of the containers, not for use by applications.
namespace loma::detail {

class LOMA_UNIT_API TItemBlock {
 public:
  TItemBlock() noexcept = default;
  ~TItemBlock();
  TItemBlock(const TItemBlock&) = delete;
  TItemBlock& operator=(const TItemBlock&) = delete;

  char* Data() const noexcept { return FData; }
  // The bytes allocated, at least the block's size.
  std::size_t Allocated() const noexcept { return FAllocated; }
  // How far a block of ASize bytes grows without writing anything: to the allocation when every byte
  // beyond ASize is zero, else not at all (ASize).
  std::size_t ZeroedUpTo(std::size_t ASize) const noexcept { return FZeroFrom <= ASize ? FAllocated : ASize; }
  // Whether APtr points into the allocation.
  bool Holds(const void* APtr) const noexcept {
    return reinterpret_cast<std::uintptr_t>(APtr) - reinterpret_cast<std::uintptr_t>(FData) < FAllocated;
  }

  // Makes the block hold ANewSize bytes: the first min(AOldSize, ANewSize) bytes are kept, the bytes
  // from AOldSize up to ANewSize are zero, and a size of 0 releases the block (Data() is nil). The
  // reserve never takes the allocation above ALimit bytes. When memory runs out, raises EOutOfMemory
  // and leaves the block as it was.
  void Resize(std::size_t AOldSize, std::size_t ANewSize, std::size_t ALimit) {
    if (ANewSize > AOldSize && ANewSize <= FAllocated) {  // growing into the reserve
      if (FZeroFrom > AOldSize) std::memset(FData + AOldSize, 0, std::min(ANewSize, FZeroFrom) - AOldSize);
      return;
    }
    Reallocate(AOldSize, ANewSize, ALimit);
  }

 private:
  void Reallocate(std::size_t AOldSize, std::size_t ANewSize, std::size_t ALimit);

  char* FData = nullptr;
  std::size_t FAllocated = 0;
  // The allocated bytes beyond the block's size that lie at or above this offset are zero.
  std::size_t FZeroFrom = 0;
};

}  // namespace loma::detail
