#include "section/Format.h"

namespace section {

std::unique_ptr<loma::TFloatFormatAttr> MakeFloatAttr(vcl::Integer APlaces, vcl::Integer ADecPlaces, bool AExpAlways) {
  auto Attr = std::make_unique<loma::TFloatFormatAttr>();
  Attr->SetPlaces(APlaces);
  Attr->DecPlaces = ADecPlaces;
  Attr->ExpPlaces = 2;
  Attr->ExpSigned = true;
  Attr->ExpAlways = AExpAlways;
  // Rounding noise of the polygon sums (a centroidal product of a symmetric section) shows as 0.
  Attr->AbsMin = 1e-9L;
  return Attr;
}

vcl::AnsiString FormatNumber(vcl::Extended AValue, const loma::TFloatFormatAttr& AAttr, bool ATrim) {
  return loma::FormatFloat(AValue, &AAttr, ATrim);
}

vcl::AnsiString FormatPlain(vcl::Extended AValue, vcl::Integer ADecPlaces) {
  return FormatNumber(AValue, *MakeFloatAttr(40, ADecPlaces));
}

}  // namespace section
