/*
 * Presents a caller's memory block as a stream that can be read but not written.
 */
#include "lomaunit/core/DaxClass.h"

#include "platform/rtl/Checked.h"

namespace loma {

VCL_IMPLEMENT_CLASS(TAbsoluteMemoryStream, vcl::TCustomMemoryStream)

TAbsoluteMemoryStream::TAbsoluteMemoryStream(void* AMemory, vcl::Cardinal ASize) {
  // The checked cast runs first, so an oversized block is never attached.
  SetPointer(AMemory, vcl::CheckedCast<vcl::LongInt>(ASize));
}

TAbsoluteMemoryStream::~TAbsoluteMemoryStream() = default;

vcl::LongInt TAbsoluteMemoryStream::Write(const void*, vcl::LongInt) {
  return 0;
}

}  // namespace loma
