#pragma once
// The cross-section model of the demo: a closed outline of line and arc nodes, the points where the
// stresses are checked, the dimensions drawn on the section and the axial load with its point of
// application. Coordinates are in millimetres, forces in newtons. The model holds only library
// objects, so that it is stored as they are and a visual editor can show and change them directly.
#include <memory>
#include <optional>
#include <vector>

#include "lomaunit/containers/DaxLists.h"
#include "lomaunit/containers/NibTypes.h"
#include "lomaunit/dimensions/LKota.h"

namespace section {

using vcl::AnsiString;
using vcl::Extended;

// The dimensions an equal angle is made from (mm) and its axial force (N).
struct TAngleParameters {
  Extended Leg = 100;
  Extended Thickness = 10;
  Extended RootRadius = 12;
  Extended Gauge = 55;  // the bolt line, from the heel
  Extended Force = 100000;
};

// Where the number of a check point is written in a drawing, from the point.
enum TLabelSide : vcl::LongInt { lsRight, lsLeft, lsAbove, lsBelow };

// What the visual editor keeps beside the section: the parameters it was made from, the arc tolerance
// of the analysis, the steel grade chosen, and for each check point its number, whether the report
// includes it and where its label goes.
struct TEditorData {
  struct TPoint {
    vcl::LongInt Number = 0;
    bool InReport = true;
    TLabelSide LabelSide = lsRight;
  };
  TAngleParameters Parameters;
  vcl::LongInt ToleranceMicrons = 10;  // the arcs' polygon within this distance, micrometres
  vcl::LongInt Grade = 0;              // an index into the editor's list of steel grades
  std::vector<TPoint> Points;          // one for each check point
};

struct TSection {
  AnsiString Title;  // code page 1250; the data file's comment
  std::unique_ptr<loma::TRegionNodeList> Outline;
  std::unique_ptr<loma::TXYPtList> CheckPoints;
  std::vector<AnsiString> CheckPointNames;  // one for each check point, code page 1250
  std::vector<std::unique_ptr<loma::TKTKota>> Dimensions;
  // The axial force: its point in the section, its value (N, tension positive) and its label.
  std::unique_ptr<loma::TKTKacena> Load;
  // Present in documents of the visual editor.
  std::optional<TEditorData> Editor;
};

// An equal-leg angle: legs AB long and AT thick along the positive axes from the heel at (0, 0),
// with a root fillet of radius AR between the inner faces. The load AForce acts in the connected
// (horizontal) leg, at the bolt line AGauge from the heel, as in a tension member bolted through one
// leg.
TSection MakeEqualAngle(Extended AB, Extended AT, Extended AR, Extended AGauge, Extended AForce);
inline TSection MakeEqualAngle(const TAngleParameters& AP) {
  return MakeEqualAngle(AP.Leg, AP.Thickness, AP.RootRadius, AP.Gauge, AP.Force);
}

// The demo's section: L 100 x 100 x 10, root radius 12, 100 kN at the 55 mm gauge.
TSection MakeDemoSection();

}  // namespace section
