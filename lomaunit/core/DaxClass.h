#pragma once
// TAbsoluteMemoryStream: a read-only memory stream over a block that its creator owns. The stream never
// reallocates or frees the block, and writes store nothing.
#include "lomaunit/Export.h"
#include "platform/rtl/Stream.h"

namespace loma {

class LOMA_UNIT_API TAbsoluteMemoryStream : public vcl::TCustomMemoryStream {
  VCL_DECLARE_CLASS(vcl::TClassInfo)

 public:
  // ASize of 2^31 bytes or more raises ERangeError.
  TAbsoluteMemoryStream(void* AMemory, vcl::Cardinal ASize);
  ~TAbsoluteMemoryStream() override;
  // Stores nothing and reports 0 bytes written.
  vcl::LongInt Write(const void* ABuffer, vcl::LongInt ACount) override;
};

}  // namespace loma
