#pragma once
// The computations of the demo: the section's outline as a polygon, its bounding rectangle, its area
// and moments, and the linear stress distribution that the eccentric axial load produces.
//
// The stress in the section is the plane sigma(x, y) = a + b x + c y whose resultants equal the load:
// the force N and its moments N ex and N ey about the axes through the heel. Integrating the plane
// over the section gives three linear equations in a, b and c, whose matrix holds the section's area
// and its first and second moments about those axes; the library's solver solves them. With an
// unsymmetric section (a non-zero product moment) this is the whole unsymmetric bending problem.
#include <vector>

#include "section/SectionModel.h"

namespace section {

struct TSectionProperties {
  vcl::Integer PolygonPoints = 0;
  Extended Tolerance = 0;   // the largest distance of the polygon from the arcs, mm
  loma::TXYRect Bounds{};   // of the outline, from the region nodes
  Extended Area = 0;        // mm2
  Extended Cx = 0, Cy = 0;  // centroid, mm
  // Second moments about the centroidal axes parallel to x and y, and the product moment, mm4.
  Extended Ix = 0, Iy = 0, Ixy = 0;
};

// A x = B, 3 x 3, as the solver received it (row-major copies for the report).
struct TStressSystem {
  Extended A[3][3] = {};
  Extended B[3] = {};
  Extended X[3] = {};  // a (N/mm2), b and c (N/mm3)
};

struct TPointStress {
  AnsiString Name;
  loma::TXYPt Point{};
  Extended Sigma = 0;  // N/mm2, tension positive
};

struct TSectionResults {
  std::vector<loma::TXYPt> Polygon;
  TSectionProperties Properties;
  TStressSystem System;
  std::vector<TPointStress> Stresses;  // one for each check point
  Extended SigmaAtCentroid = 0;        // equals N / A: a check of the solution
};

// Computes everything for ASection with the arcs approximated within ATolerance (mm).
TSectionResults Analyse(const TSection& ASection, Extended ATolerance = 0.01L);

}  // namespace section
