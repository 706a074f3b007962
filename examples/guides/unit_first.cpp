// The first program with LomaUnit: a polyline kept in a typed list, its length and bounding
// rectangle, printed with the library's number formatting.
#include <lomaunit/LomaUnit.h>

#include <cstdio>
#include <memory>

int main() {
  // Lists and objects made by the library's Create... routines belong to the caller.
  std::unique_ptr<loma::TXYPtList> Line(loma::XYPtList({loma::XYPt(0, 0), loma::XYPt(3, 4), loma::XYPt(3, 10)}));
  Line->AddItem(loma::XYPt(-2.5L, 10));

  vcl::Extended Length = 0;
  for (vcl::LongInt I = Line->GetFirstIndex() + 1; I < Line->GetFirstIndex() + Line->GetCount(); ++I)
    Length += loma::DistanceXYPt(Line->GetPt(I - 1), Line->GetPt(I));
  const loma::TXYRect Box = Line->GetRect();  // normalised: A holds the smaller coordinates

  // Numbers are formatted under format attributes: 8 characters, 2 decimals.
  loma::TFloatFormatAttr Format;
  Format.SetPlaces(8);
  Format.DecPlaces = 2;
  auto Text = [&](vcl::Extended AValue) { return loma::FormatFloat(AValue, &Format, false); };

  std::printf("points %d\n", static_cast<int>(Line->GetCount()));
  std::printf("length %s\n", Text(Length).c_str());
  std::printf("width  %s\n", Text(Box.B.X - Box.A.X).c_str());
  std::printf("height %s\n", Text(Box.B.Y - Box.A.Y).c_str());
  return 0;
}
