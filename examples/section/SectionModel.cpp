/*
 * Builds the whole model of an equal-leg angle from five numbers: outline, check points with
 * names, dimension lines, load and title. The parts are linked by order alone: names follow the
 * check points, and TEditorDocument::FromSection reads the leg, thickness and radius back from
 * outline nodes 1 and 3. A change to either sequence has to be matched in its readers.
 */
#include "section/SectionModel.h"

#include "platform/rtl/CodePage.h"
#include "section/Format.h"

namespace section {

using loma::TXYPt;
using loma::XYPt;
using vcl::literals::operator""_cp;

namespace {
std::unique_ptr<loma::TKTKota> Dimension(const TXYPt& ABegin, const TXYPt& AEnd, const AnsiString& AText,
                                         loma::TDimDirection ADirection) {
  auto D = std::make_unique<loma::TKTKota>();
  D->SetBeginPoint(ABegin);
  D->SetEndPoint(AEnd);
  D->SetText(AText);
  D->SetDimDirection(ADirection);
  return D;
}
}  // namespace

TSection MakeEqualAngle(Extended AB, Extended AT, Extended AR, Extended AGauge, Extended AForce) {
  TSection S;
  // Counter-clockwise from the heel; the fillet turns clockwise about its centre (negative radius).
  const TXYPt FilletCentre = XYPt(AT + AR, AT + AR);
  // Each node gives the end of its edge, which starts where the node before ended; the closing
  // node at (0, 0) is thus the start of the first edge.
  S.Outline.reset(loma::RegionNodeList({
      loma::RNLineTo(XYPt(AB, 0)),
      loma::RNLineTo(XYPt(AB, AT)),
      loma::RNLineTo(XYPt(AT + AR, AT)),
      loma::RNArcTo(XYPt(AT, AT + AR), FilletCentre, -AR),
      loma::RNLineTo(XYPt(AT, AB)),
      loma::RNLineTo(XYPt(0, AB)),
      loma::RNLineTo(XYPt(0, 0)),
  }));

  S.CheckPoints.reset(loma::XYPtList({XYPt(0, 0), XYPt(AB, 0), XYPt(AB, AT), XYPt(0, AB), XYPt(AT, AB)}));
  S.CheckPointNames = {"heel", "toe, outer face (bolted leg)", "toe, inner face (bolted leg)",
                       "toe, outer face (free leg)", "toe, inner face (free leg)"};

  const AnsiString Leg = FormatPlain(AB, 0);
  const AnsiString Thickness = FormatPlain(AT, 0);
  S.Dimensions.push_back(Dimension(XYPt(0, 0), XYPt(AB, 0), Leg, loma::ddHorizontal));
  S.Dimensions.push_back(Dimension(XYPt(0, 0), XYPt(0, AB), Leg, loma::ddVertical));
  S.Dimensions.push_back(Dimension(XYPt(AB, 0), XYPt(AB, AT), Thickness, loma::ddVertical));
  S.Dimensions.push_back(Dimension(XYPt(AT, AB), XYPt(0, AB), Thickness, loma::ddHorizontal));
  AnsiString Radius = "R";
  Radius += FormatPlain(AR, 0);
  // The factor is 1 - 1/sqrt(2), the middle of the fillet at 45 degrees: with thickness 10 and
  // radius 12 both coordinates are 13.51, a distance of 12 from the centre (22, 22).
  S.Dimensions.push_back(Dimension(FilletCentre, XYPt(AT + AR * 0.2928932188134524L, AT + AR * 0.2928932188134524L),
                                   Radius, loma::ddAligned));

  S.Load = std::make_unique<loma::TKTKacena>();
  // Half the thickness puts the load on the middle plane of the bolted leg.
  S.Load->SetPoint(XYPt(AGauge, AT / 2));
  S.Load->SetValue(AForce);
  S.Load->SetText("N");

  S.Title = "Úhelník L "_cp;
  S.Title += Leg;
  S.Title += "×"_cp;
  S.Title += Leg;
  S.Title += "×"_cp;
  S.Title += Thickness;
  S.Title += " – tahový prut připojený jedním ramenem"_cp;
  return S;
}

TSection MakeDemoSection() {
  return MakeEqualAngle(100, 10, 12, 55, 100000);
}

}  // namespace section
