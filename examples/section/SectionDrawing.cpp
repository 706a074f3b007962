// The section drawn as SVG: model millimetres to pixels, y upwards.
#include <algorithm>
#include <cmath>

#include "lomaunit/system/NibDump.h"
#include "section/Format.h"
#include "section/SectionReport.h"

namespace section {

using loma::TXYPt;

namespace {

// Maps model coordinates to pixels. SVG's y grows downwards, so Y subtracts from Height. With
// Scale 2.6, Margin 56, Bottom 0 and Height 372, model y 0 lands at pixel 316 and y 100 at pixel
// 56.
struct TView {
  Extended Scale = 1, Left = 0, Bottom = 0, Margin = 0, Height = 0;
  AnsiString X(Extended AX) const { return FormatPlain(Margin + (AX - Left) * Scale, 1); }
  AnsiString Y(Extended AY) const { return FormatPlain(Height - Margin - (AY - Bottom) * Scale, 1); }
  AnsiString Pt(const TXYPt& AP) const {
    AnsiString S = X(AP.X);
    S += ',';
    S += Y(AP.Y);
    return S;
  }
};

// The leading space lets several attributes follow each other, or a tag name, without separators.
AnsiString Attr(const char* AName, const AnsiString& AValue) {
  AnsiString S = " ";
  S += AName;
  S += "=\"";
  S += AValue;
  S += '"';
  return S;
}

}  // namespace

// Later elements cover earlier ones in SVG, so the filled outline is written first and the marks
// and labels after it.
void WriteDrawing(const TSection& ASection, const TSectionResults& AResults, const AnsiString& AFileName) {
  const loma::TXYRect& B = AResults.Properties.Bounds;
  const Extended W = static_cast<Extended>(B.B.X) - B.A.X, H = static_cast<Extended>(B.B.Y) - B.A.Y;
  TView V;
  V.Margin = 56;
  // The longer side gets 260 pixels and both axes share the scale, which keeps the shape
  // undistorted. A 100 x 50 section gives scale 2.6 and a picture of 372 x 242 pixels. The bounds
  // must not be empty in both directions.
  V.Scale = 260 / std::max(W, H);
  V.Left = B.A.X;
  V.Bottom = B.A.Y;
  const Extended SizeX = W * V.Scale + 2 * V.Margin, SizeY = H * V.Scale + 2 * V.Margin;
  V.Height = SizeY;

  loma::TDumpFile F(AFileName);
  F.Writeln({"<svg xmlns=\"http://www.w3.org/2000/svg\"", Attr("width", FormatPlain(SizeX, 0)),
             Attr("height", FormatPlain(SizeY, 0)),
             " font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">"});
  F.Writeln({"<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>"});

  AnsiString Points;
  for (const TXYPt& P : AResults.Polygon) {
    if (!Points.empty()) Points += ' ';
    Points += V.Pt(P);
  }
  F.Writeln({"<polygon", Attr("points", Points), " fill=\"#dbe6f2\" stroke=\"#1f4e79\" stroke-width=\"1.5\"/>"});

  // Centroid cross.
  const TXYPt C = loma::XYPt(AResults.Properties.Cx, AResults.Properties.Cy);
  // The two dashed lines cross at the centroid and run the full width and height of the bounds.
  F.Writeln({"<g stroke=\"#7a7a7a\" stroke-dasharray=\"6 3\" stroke-width=\"0.8\"><line", Attr("x1", V.X(B.A.X)),
             Attr("y1", V.Y(C.Y)), Attr("x2", V.X(B.B.X)), Attr("y2", V.Y(C.Y)), "/><line", Attr("x1", V.X(C.X)),
             Attr("y1", V.Y(B.A.Y)), Attr("x2", V.X(C.X)), Attr("y2", V.Y(B.B.Y)), "/></g>"});
  F.Writeln({"<text", Attr("x", V.X(C.X + 2)), Attr("y", V.Y(C.Y + 2)), " fill=\"#555555\">T</text>"});

  // Dimensions: a line offset from the outline, with the text at its middle.
  for (const auto& D : ASection.Dimensions) {
    TXYPt P1 = D->GetBeginPoint(), P2 = D->GetEndPoint();
    Extended Dx = 0, Dy = 0;
    const AnsiString& Text = D->GetText();
    // The line moves 12 mm away from the centroid, and the begin point alone decides the side:
    // with the centroid at y 28, a dimension starting at y 0 is drawn at y -12. Other directions
    // leave Dx and Dy at 0.
    if (D->GetDimDirection() == loma::ddHorizontal) Dy = (P1.Y < static_cast<Extended>(C.Y)) ? -12 : 12;
    if (D->GetDimDirection() == loma::ddVertical) Dx = (P1.X < static_cast<Extended>(C.X)) ? -12 : 12;
    const TXYPt Q1 = loma::XYPt(P1.X + Dx, P1.Y + Dy), Q2 = loma::XYPt(P2.X + Dx, P2.Y + Dy);
    F.Writeln({"<line", Attr("x1", V.X(Q1.X)), Attr("y1", V.Y(Q1.Y)), Attr("x2", V.X(Q2.X)), Attr("y2", V.Y(Q2.Y)),
               " stroke=\"#333333\" stroke-width=\"0.8\"/>"});
    for (const TXYPt* E : {&Q1, &Q2})
      F.Writeln({"<circle", Attr("cx", V.X(E->X)), Attr("cy", V.Y(E->Y)), " r=\"2\" fill=\"#333333\"/>"});
    const Extended Mx = (static_cast<Extended>(Q1.X) + Q2.X) / 2, My = (static_cast<Extended>(Q1.Y) + Q2.Y) / 2;
    // Only a vertical dimension left of the centroid has a negative Dx; it writes its own text and
    // skips the general placement below.
    if (Dx < 0) {
      // A vertical dimension on the left: the text turned to read upwards, left of the line.
      const AnsiString X = V.X(Mx - 2), Y = V.Y(My);
      // The rotation centre is the text's own position; without it SVG would turn the text about
      // the picture's origin and move it away.
      AnsiString Turn = "rotate(-90 ";
      Turn += X;
      Turn += ' ';
      Turn += Y;
      Turn += ')';
      F.Writeln(
          {"<text", Attr("x", X), Attr("y", Y), Attr("transform", Turn), " text-anchor=\"middle\">", Text, "</text>"});
      continue;
    }
    const bool Aligned = Dx == 0 && Dy == 0;
    // Text right of a line or beside an arc centre starts at its position; text over or under a
    // horizontal line is centred on it.
    const char* Anchor = Dx > 0 || Aligned ? "start" : "middle";
    // An aligned dimension (the radius) is labelled beside its first point, the arc's centre.
    const Extended Tx = Aligned ? static_cast<Extended>(P1.X) + 1.5L : Mx + (Dx > 0 ? 2 : 0);
    // SVG places text by its baseline, so a label below the line needs 6 mm to clear it, while 2
    // mm is enough above. These are model units and grow with the scale.
    const Extended Ty = Aligned ? static_cast<Extended>(P1.Y) - 1.5L : My + (Dy < 0 ? -6 : Dy > 0 ? 2 : 0);
    F.Writeln({"<text", Attr("x", V.X(Tx)), Attr("y", V.Y(Ty)), Attr("text-anchor", Anchor), ">", Text, "</text>"});
  }

  // Check points, numbered as in the report's table.
  for (std::size_t I = 0; I < AResults.Stresses.size(); ++I) {
    // Analyse fills Stresses in the order of the check points, so I + 1 is the point's number.
    const TXYPt& P = AResults.Stresses[I].Point;
    F.Writeln({"<circle", Attr("cx", V.X(P.X)), Attr("cy", V.Y(P.Y)), " r=\"3.5\" fill=\"#c00000\"/>"});
    // The label goes on the side facing away from the centroid; a point exactly level with it in x
    // gets the left side.
    const bool Right = static_cast<Extended>(P.X) > static_cast<Extended>(C.X);
    F.Writeln({"<text", Attr("x", V.X(P.X + (Right ? 3 : -3))), Attr("y", V.Y(P.Y + 3)),
               Attr("text-anchor", Right ? "start" : "end"), " fill=\"#c00000\" font-weight=\"bold\">",
               loma::I2S(static_cast<vcl::Integer>(I + 1)), "</text>"});
  }

  // The load: a ring with a cross (a force into the drawing's plane).
  const TXYPt L = ASection.Load->GetPoint();
  // The ring's radius is fixed at 7 pixels, but the cross is given in model units: its arms reach
  // 2 mm each way, 5.2 pixels at scale 2.6, so the cross changes with the section's size and the
  // ring does not.
  F.Writeln({"<g stroke=\"#006100\" stroke-width=\"1.6\" fill=\"none\"><circle", Attr("cx", V.X(L.X)),
             Attr("cy", V.Y(L.Y)), " r=\"7\"/><line", Attr("x1", V.X(L.X - 2)), Attr("y1", V.Y(L.Y - 2)),
             Attr("x2", V.X(L.X + 2)), Attr("y2", V.Y(L.Y + 2)), "/><line", Attr("x1", V.X(L.X - 2)),
             Attr("y1", V.Y(L.Y + 2)), Attr("x2", V.X(L.X + 2)), Attr("y2", V.Y(L.Y - 2)), "/></g>"});
  F.Writeln({"<text", Attr("x", V.X(L.X)), Attr("y", V.Y(L.Y + 7)), " text-anchor=\"middle\" fill=\"#006100\">",
             ASection.Load->GetText(), "</text>"});
  F.Writeln({"</svg>"});
  F.Close();
}

}  // namespace section
