/*
 * Keeps a process-wide table from numeric handles to heap blocks, so a block can be resized and
 * moved while its handle stays the same. Every call takes the table's one mutex before looking up
 * a handle, and the lock count kept with each block decides whether it may be resized or freed.
 * Callers therefore balance each successful GlobalLock with a GlobalUnlock before GlobalReAlloc or
 * GlobalFree.
 */
#include "platform/rtl/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace vcl {

namespace {

struct TBlock {
  char* Data = nullptr;
  std::size_t Size = 0;
  Cardinal Locks = 0;
};

constexpr Cardinal kMaxHandle = 0x7FFFFFFF;
// Beyond this a block could not be addressed by the 31-bit sizes of the data that travels in blocks
// anyway; it also keeps size arithmetic far from overflow.
constexpr std::size_t kMaxBlock = std::size_t{1} << 40;

struct TBlocks {
  std::mutex Lock;
  std::unordered_map<Cardinal, TBlock> Map;
  Cardinal Next = 1;
};

TBlocks& Blocks() {
  static TBlocks* Instance = new TBlocks;  // never destroyed: blocks may outlive static destruction
  return *Instance;
}

// A handle not in use; handles are handed out in increasing order and wrap below 2^31.
Cardinal NewHandle(TBlocks& B) {
  // Ends only if some handle is free, which GlobalAlloc checks first under the same lock. After
  // 0x7FFFFFFF the search resumes at 1, so 0 is never handed out.
  for (;;) {
    const Cardinal H = B.Next;
    B.Next = H == kMaxHandle ? 1 : H + 1;
    if (!B.Map.contains(H)) return H;
  }
}

}  // namespace

HGLOBAL GlobalAlloc(Cardinal AFlags, std::size_t ABytes) noexcept {
  if (ABytes > kMaxBlock) return 0;
  char* Data = nullptr;
  if (ABytes > 0) {
    Data = static_cast<char*>((AFlags & GMEM_ZEROINIT) ? std::calloc(ABytes, 1) : std::malloc(ABytes));
    if (!Data) return 0;
  }
  TBlocks& B = Blocks();
  std::lock_guard<std::mutex> Guard(B.Lock);
  if (B.Map.size() >= kMaxHandle - 1) {
    std::free(Data);
    return 0;
  }
  try {
    const Cardinal H = NewHandle(B);
    B.Map.emplace(H, TBlock{Data, ABytes, 0});
    return H;
  } catch (...) {
    // The map may throw when it grows; the bytes are not in the table yet, so they are released
    // here.
    std::free(Data);
    return 0;
  }
}

std::size_t GlobalSize(HGLOBAL AMem) noexcept {
  TBlocks& B = Blocks();
  std::lock_guard<std::mutex> Guard(B.Lock);
  const auto It = B.Map.find(AMem);
  return It == B.Map.end() ? 0 : It->second.Size;
}

Cardinal GlobalFlags(HGLOBAL AMem) noexcept {
  TBlocks& B = Blocks();
  std::lock_guard<std::mutex> Guard(B.Lock);
  const auto It = B.Map.find(AMem);
  if (It == B.Map.end()) return GMEM_INVALID_HANDLE;
  // Capped so that the count stays within its bits: 300 locks report 255.
  return It->second.Locks < GMEM_LOCKCOUNT ? It->second.Locks : GMEM_LOCKCOUNT;
}

void* GlobalLock(HGLOBAL AMem) noexcept {
  TBlocks& B = Blocks();
  std::lock_guard<std::mutex> Guard(B.Lock);
  const auto It = B.Map.find(AMem);
  if (It == B.Map.end() || It->second.Size == 0) return nullptr;
  ++It->second.Locks;
  return It->second.Data;
}

bool GlobalUnlock(HGLOBAL AMem) noexcept {
  TBlocks& B = Blocks();
  std::lock_guard<std::mutex> Guard(B.Lock);
  const auto It = B.Map.find(AMem);
  if (It == B.Map.end() || It->second.Locks == 0) return false;
  // With two locks the first call gives true and the second false; a further call also gives false
  // and changes nothing.
  return --It->second.Locks > 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL AMem, std::size_t ABytes, Cardinal AFlags) noexcept {
  if (ABytes > kMaxBlock) return 0;
  TBlocks& B = Blocks();
  std::lock_guard<std::mutex> Guard(B.Lock);
  const auto It = B.Map.find(AMem);
  if (It == B.Map.end() || It->second.Locks > 0) return 0;
  TBlock& Block = It->second;
  // Handled apart because realloc with size 0 is not portable; the handle stays valid and can grow
  // again.
  if (ABytes == 0) {
    std::free(Block.Data);
    Block.Data = nullptr;
  } else {
    char* Data = static_cast<char*>(std::realloc(Block.Data, ABytes));
    if (!Data) return 0;
    // Needs the old Size, so it runs before the update: growing 10 to 16 clears bytes 10 to 15.
    if ((AFlags & GMEM_ZEROINIT) && ABytes > Block.Size) std::memset(Data + Block.Size, 0, ABytes - Block.Size);
    Block.Data = Data;
  }
  Block.Size = ABytes;
  return AMem;
}

HGLOBAL GlobalFree(HGLOBAL AMem) noexcept {
  TBlocks& B = Blocks();
  std::lock_guard<std::mutex> Guard(B.Lock);
  const auto It = B.Map.find(AMem);
  if (It == B.Map.end() || It->second.Locks > 0) return AMem;
  std::free(It->second.Data);
  B.Map.erase(It);
  return 0;
}

}  // namespace vcl
