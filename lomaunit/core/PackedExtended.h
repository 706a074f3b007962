#pragma once
// TPackedExtended: an Extended held as its 10-byte stored image, with alignment 1. Records and blocks
// of Extended values built from it have exactly the packed layout of their stored form, so they can be
// copied to and from streams and item blocks as raw bytes. It converts to and from Extended
// implicitly; all arithmetic is done in Extended.
#include <type_traits>

#include "platform/rtl/Extended.h"

namespace loma {

class TPackedExtended {
 public:
  // Uninitialized, like any plain record field; TPackedExtended{} is all bytes zero (the value +0).
  TPackedExtended() = default;
  TPackedExtended(vcl::Extended AValue) noexcept { vcl::ExtendedToImage(AValue, FImage); }
  operator vcl::Extended() const noexcept { return vcl::ImageToExtended(FImage); }

 private:
  unsigned char FImage[vcl::ExtendedImageSize];
};

static_assert(sizeof(TPackedExtended) == vcl::ExtendedImageSize && alignof(TPackedExtended) == 1);
static_assert(std::is_trivially_copyable_v<TPackedExtended> && std::is_standard_layout_v<TPackedExtended>);

}  // namespace loma
