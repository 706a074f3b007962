#pragma once
// A stream that can only be read forward, as a pipe, a decompressor or a socket: Read hands out the
// bytes in order; Seek (also the one behind GetPosition), GetSize and writing are refused with
// EStreamError and counted, so a test can also see a refusal that a loader swallowed.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/rtl/Stream.h"

namespace loma::test {

class TForwardStream : public vcl::TStream {
 public:
  explicit TForwardStream(std::string ABytes) : FBytes(std::move(ABytes)) {}

  vcl::LongInt Read(void* ABuffer, vcl::LongInt ACount) override {
    const auto N = static_cast<vcl::LongInt>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(ACount, 0)), FBytes.size() - FPos));
    std::memcpy(ABuffer, FBytes.data() + FPos, static_cast<std::size_t>(N));
    FPos += static_cast<std::size_t>(N);
    return N;
  }
  vcl::LongInt Write(const void*, vcl::LongInt) override { Refuse(); }
  vcl::Int64 Seek(vcl::Int64, vcl::TSeekOrigin) override { Refuse(); }
  vcl::Int64 GetSize() override { Refuse(); }

  int Refusals() const noexcept { return FRefusals; }
  bool AtEnd() const noexcept { return FPos == FBytes.size(); }

 private:
  [[noreturn]] void Refuse() {
    ++FRefusals;
    throw vcl::EStreamError("forward-only stream: only reading is possible");
  }
  std::string FBytes;
  std::size_t FPos = 0;
  int FRefusals = 0;
};

}  // namespace loma::test
