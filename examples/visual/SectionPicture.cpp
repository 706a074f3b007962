/*
 * Paints the whole picture of the section into a bitmap: stress bands, outline, neutral axis,
 * centroid, dimensions, load, check points and legend, in that order, so later marks lie over
 * earlier ones. DrawSectionPicture fits the section's bounds into the area left of the legend and
 * keeps the mapping in a TView, which the helpers use to turn model points into pixels and back.
 * The bands and the legend share BandColor and one band width, so their colours agree. Pen, brush
 * and font are shared canvas state, and each step sets what it needs and may leave it changed for
 * the next.
 */
#include "SectionPicture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/rtl/CodePage.h"
#include "platform/vcl/WideText.h"
#include "section/Format.h"
#include "section/SectionModel.h"

namespace visual {

using vcl::TCanvas;
using vcl::TColor;
using vcl::TPoint;

namespace {

constexpr TColor kOutline = vcl::RGB(0x1F, 0x4E, 0x79);
constexpr TColor kDimension = vcl::RGB(0x33, 0x33, 0x33);
constexpr TColor kPoint = vcl::RGB(0xC0, 0x00, 0x00);
constexpr TColor kLoad = vcl::RGB(0x00, 0x61, 0x00);
constexpr TColor kAxis = vcl::RGB(0x7A, 0x7A, 0x7A);
// BandColor divides by kBands - 1, so there must be at least two.
constexpr int kBands = 5;  // on each side of zero

// Model millimetres to bitmap pixels, y upwards.
struct TView {
  // Scale is in pixels per millimetre, and the model point (Left, Bottom) falls on the pixel
  // (OriginX, OriginY). With Scale 2, Left 0 and OriginX 50, x = 10 becomes pixel 70; with Bottom
  // 0 and OriginY 300, y = 10 becomes pixel 280, as bitmap rows count downwards.
  Extended Scale = 1, Left = 0, Bottom = 0, OriginX = 0, OriginY = 0;
  Integer X(Extended AX) const { return static_cast<Integer>(std::lround(OriginX + (AX - Left) * Scale)); }
  Integer Y(Extended AY) const { return static_cast<Integer>(std::lround(OriginY - (AY - Bottom) * Scale)); }
  // The inverse mapping takes fractions, so a pixel's centre can be passed as X + 0.5. It needs a
  // Scale other than zero.
  Extended ModelX(Extended APx) const { return (APx - OriginX) / Scale + Left; }
  Extended ModelY(Extended APy) const { return (OriginY - APy) / Scale + Bottom; }
};

// The colour of band K (-kBands..kBands-1, negative for compression): white at zero to a full
// colour at the largest magnitude.
TColor BandColor(int K) {
  const bool Tension = K >= 0;
  // Bands 0 and -1, on either side of zero, both give step 1; bands 4 and -5 give step 5.
  const int Step = Tension ? K + 1 : -K;  // 1..kBands
  // The palest band starts at 0.15 rather than 0, so it still differs from the white background.
  // Band 2 is step 3 and gives 0.575, which mixes the red 0xE0 (224) to 237.
  const double T = 0.15 + 0.85 * (Step - 1) / (kBands - 1);
  const auto Mix = [T](int AFull) { return static_cast<int>(std::lround(255 + (AFull - 255) * T)); };
  return Tension ? vcl::RGB(Mix(0xE0), Mix(0x40), Mix(0x30)) : vcl::RGB(Mix(0x30), Mix(0x70), Mix(0xD8));
}

void Text(TCanvas* C, Integer X, Integer Y, const AnsiString& ACp1250) {
  C->TextOut(X, Y, ACp1250);
}

// Fills the polygon (pixels) band by band: per scan line, the spans inside the polygon (even-odd),
// cut where the stress crosses a band edge.
void FillStressBands(TCanvas* C, const std::vector<TPoint>& APoly, const TView& V, const Extended AX[3],
                     Extended ABandWidth) {
  // Fewer than three corners enclose no area, and the lines below read the first corner.
  if (APoly.size() < 3) return;
  Integer Top = APoly[0].Y, Bottom = APoly[0].Y;
  for (const TPoint& P : APoly) {
    Top = std::min(Top, P.Y);
    Bottom = std::max(Bottom, P.Y);
  }
  // The pen stays clear afterwards, so the caller sets its style again before drawing the outline.
  C->GetPen()->SetStyle(vcl::psClear);
  for (Integer Y = Top; Y < Bottom; ++Y) {
    // The corners have whole pixel coordinates, so a line at a half never passes through one. An
    // edge is therefore clearly crossed or not, and a crossed edge never has equal Y values, which
    // keeps the division below from dividing by zero.
    const double Yc = Y + 0.5;
    std::vector<double> Xs;
    for (std::size_t I = 0; I < APoly.size(); ++I) {
      const TPoint& A = APoly[I];
      const TPoint& B = APoly[(I + 1) % APoly.size()];
      if ((A.Y <= Yc) == (B.Y <= Yc)) continue;
      // For an edge from (10, 0) to (20, 10) the line at 2.5 crosses at 12.5.
      Xs.push_back(A.X + (Yc - A.Y) * (B.X - A.X) / static_cast<double>(B.Y - A.Y));
    }
    // A closed polygon is crossed an even number of times. Once sorted, the crossings pair up as
    // entry and exit, and the gaps between pairs lie outside.
    std::sort(Xs.begin(), Xs.end());
    const Extended My = V.ModelY(Yc);
    for (std::size_t I = 0; I + 1 < Xs.size(); I += 2) {
      const Integer X0 = static_cast<Integer>(std::lround(Xs[I])), X1 = static_cast<Integer>(std::lround(Xs[I + 1]));
      Integer X = X0;
      while (X < X1) {
        // The stress is a plane over the section, a constant plus a slope in x and one in y, taken
        // at the pixel's centre.
        const Extended Sigma = AX[0] + AX[1] * V.ModelX(X + 0.5) + AX[2] * My;
        // With a band width of 20, a stress of 45 falls in band 2 and -5 in band -1. The largest
        // tension, 100, would give 5, one past the last band, so it is limited to 4.
        const int K = std::clamp(static_cast<int>(std::floor(Sigma / ABandWidth)), -kBands, kBands - 1);
        Integer End = X + 1;
        // Collects neighbouring pixels of the same band into one rectangle. End starts at X + 1,
        // so each round fills at least one pixel and the loop ends.
        while (End < X1) {
          const Extended S = AX[0] + AX[1] * V.ModelX(End + 0.5) + AX[2] * My;
          if (std::clamp(static_cast<int>(std::floor(S / ABandWidth)), -kBands, kBands - 1) != K) break;
          ++End;
        }
        C->GetBrush()->SetColor(BandColor(K));
        C->FillRect({X, Y, End, Y + 1});
        X = End;
      }
    }
  }
}

void Line(TCanvas* C, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

void DrawDimensions(TCanvas* C, const section::TSection& S, const TView& V, const section::TSectionResults& R) {
  C->GetPen()->SetStyle(vcl::psSolid);
  C->GetPen()->SetWidth(1);
  C->GetPen()->SetColor(kDimension);
  // With a clear brush the labels do not paint a box over the bands behind them.
  C->GetBrush()->SetStyle(vcl::bsClear);
  C->GetFont()->SetColor(kDimension);
  const Extended Cx = R.Properties.Cx, Cy = R.Properties.Cy;
  for (const auto& D : S.Dimensions) {
    const loma::TXYPt P1 = D->GetBeginPoint(), P2 = D->GetEndPoint();
    const AnsiString& Label = D->GetText();
    const Integer W = C->TextWidth(Label), H = C->TextHeight(Label);
    if (D->GetDimDirection() == loma::ddAligned) {
      // The radius: a leader from the fillet's centre to the arc, labelled at the centre.
      Line(C, V.X(P1.X), V.Y(P1.Y), V.X(P2.X), V.Y(P2.Y));
      Text(C, V.X(P1.X) + 5, V.Y(P1.Y) - H / 2 + 2, Label);
      continue;
    }
    const bool Horizontal = D->GetDimDirection() == loma::ddHorizontal;
    Integer X1 = V.X(P1.X), Y1 = V.Y(P1.Y), X2 = V.X(P2.X), Y2 = V.Y(P2.Y);
    constexpr Integer Offset = 18;
    // Only one of the two becomes non-zero. The line moves away from the centroid on the side of
    // its first point; a positive Dy goes down the bitmap, so it is used for points below the
    // centroid.
    Integer Dx = 0, Dy = 0;
    if (Horizontal)
      Dy = static_cast<Extended>(P1.Y) < Cy ? Offset : -Offset;
    else
      Dx = static_cast<Extended>(P1.X) < Cx ? -Offset : Offset;
    // Extension lines, the dimension line and its ticks.
    Line(C, X1 + Dx / 6, Y1 + Dy / 6, X1 + Dx + Dx / 4, Y1 + Dy + Dy / 4);
    // With an offset of 18 the extension line starts 3 pixels from the measured point and ends 22
    // away, 4 beyond the dimension line.
    Line(C, X2 + Dx / 6, Y2 + Dy / 6, X2 + Dx + Dx / 4, Y2 + Dy + Dy / 4);
    X1 += Dx, X2 += Dx, Y1 += Dy, Y2 += Dy;
    Line(C, X1, Y1, X2, Y2);
    for (const TPoint E : {TPoint{X1, Y1}, TPoint{X2, Y2}}) Line(C, E.X - 3, E.Y + 3, E.X + 4, E.Y - 4);
    const Integer Mx = (X1 + X2) / 2, My = (Y1 + Y2) / 2;
    // The label goes on the outer side of the dimension line, away from the section, and is
    // centred along it using its measured size.
    if (Horizontal)
      Text(C, Mx - W / 2, Dy > 0 ? My + 2 : My - H - 1, Label);
    else
      Text(C, Dx > 0 ? Mx + 4 : Mx - W - 4, My - H / 2, Label);
  }
}

}  // namespace

void DrawSectionPicture(vcl::TBitmap& ABitmap, const TEditorDocument& ADocument,
                        const section::TSectionResults& AResults, const std::vector<bool>& AHighlighted) {
  TCanvas* C = ABitmap.GetCanvas();
  const Integer Width = ABitmap.GetWidth(), Height = ABitmap.GetHeight();
  C->GetFont()->SetName("DejaVu Sans");
  // A negative height sets the size of the characters themselves, without the leading above them.
  C->GetFont()->SetHeight(-11);
  C->GetFont()->SetStyle({});
  C->GetBrush()->SetStyle(vcl::bsSolid);
  C->GetBrush()->SetColor(vcl::clWhite);
  // Clears the whole bitmap, so nothing of an earlier picture remains.
  C->FillRect({0, 0, Width, Height});

  // The dimensions and the load come from this new section but the polygon and bounds from
  // AResults, so the results must belong to the document as it is now.
  const section::TSection S = ADocument.ToSection();
  const loma::TXYRect& B = AResults.Properties.Bounds;
  // Both are divisors below, so the bounds need a width and a height above zero.
  const Extended Bw = static_cast<Extended>(B.B.X) - B.A.X, Bh = static_cast<Extended>(B.B.Y) - B.A.Y;
  // The section on the left, the legend on the right.
  constexpr Integer LegendWidth = 150, Margin = 44;
  const Integer DrawWidth = Width - LegendWidth;
  TView V;
  // The tighter direction decides, so the section keeps its proportions. In a 600 by 400 bitmap a
  // 100 by 100 section has 362 by 312 pixels and gets scale 3.12; the origins then centre it, at
  // 69 across and 356 down.
  V.Scale = std::min((DrawWidth - 2 * Margin) / Bw, (Height - 2 * Margin) / Bh);
  V.Left = B.A.X;
  V.Bottom = B.A.Y;
  V.OriginX = (DrawWidth - Bw * V.Scale) / 2;
  V.OriginY = Height - (Height - Bh * V.Scale) / 2;

  std::vector<TPoint> Poly;
  for (const loma::TXYPt& P : AResults.Polygon) Poly.push_back({V.X(P.X), V.Y(P.Y)});
  const Extended* X = AResults.System.X;
  Extended MaxAbs = 0;
  // The stress is linear, so its largest magnitude over the section is reached at a corner and the
  // corners are enough.
  for (const loma::TXYPt& P : AResults.Polygon) MaxAbs = std::max(MaxAbs, std::fabs(X[0] + X[1] * P.X + X[2] * P.Y));
  // An unstressed section would give a band width of zero, by which FillStressBands divides.
  if (MaxAbs <= 0) MaxAbs = 1;
  const Extended BandWidth = MaxAbs / kBands;
  FillStressBands(C, Poly, V, X, BandWidth);

  // The outline.
  C->GetPen()->SetStyle(vcl::psSolid);
  C->GetPen()->SetColor(kOutline);
  C->GetPen()->SetWidth(2);
  std::vector<TPoint> Closed = Poly;
  // Polyline does not close the figure, so the first point is repeated at the end.
  Closed.push_back(Poly.front());
  C->Polyline(Closed);

  // The neutral axis (sigma = 0) across the drawing area, where it meets it.
  C->GetPen()->SetWidth(1);
  C->GetPen()->SetColor(kAxis);
  C->GetPen()->SetStyle(vcl::psDash);
  {
    // Collects where the axis meets the left and right edges, then the bottom and top. Each pair
    // is solved only if the coefficient it divides by is not practically zero: for 10 + 0.5x the
    // axis is vertical at x = -20 and only the second pair can meet it. With fewer than two points
    // no axis is drawn.
    std::vector<TPoint> Ends;
    const Extended L = V.ModelX(4), Rt = V.ModelX(DrawWidth - 4), Bo = V.ModelY(Height - 4), To = V.ModelY(4);
    if (std::fabs(X[2]) > 1e-12L)
      for (const Extended Mx : {L, Rt}) {
        const Extended My = -(X[0] + X[1] * Mx) / X[2];
        if (My >= Bo && My <= To) Ends.push_back({V.X(Mx), V.Y(My)});
      }
    if (std::fabs(X[1]) > 1e-12L)
      for (const Extended My : {Bo, To}) {
        const Extended Mx = -(X[0] + X[2] * My) / X[1];
        if (Mx >= L && Mx <= Rt) Ends.push_back({V.X(Mx), V.Y(My)});
      }
    if (Ends.size() >= 2) {
      Line(C, Ends[0].X, Ends[0].Y, Ends[1].X, Ends[1].Y);
      C->GetBrush()->SetStyle(vcl::bsClear);
      C->GetFont()->SetColor(kAxis);
      // The label goes to the end lower in the bitmap, and its position is limited so that it
      // stays out of the legend and above the bottom edge.
      const TPoint& E = Ends[0].Y > Ends[1].Y ? Ends[0] : Ends[1];
      Text(C, std::clamp<Integer>(E.X + 4, 2, DrawWidth - 70), std::min<Integer>(E.Y - 16, Height - 16),
           "neutral axis");
    }
  }

  // The centroid.
  C->GetPen()->SetStyle(vcl::psSolid);
  C->GetPen()->SetColor(kDimension);
  const Integer Tx = V.X(AResults.Properties.Cx), Ty = V.Y(AResults.Properties.Cy);
  // The far ends are one pixel longer because LineTo leaves out its last pixel; the cross comes
  // out even.
  Line(C, Tx - 6, Ty, Tx + 7, Ty);
  Line(C, Tx, Ty - 6, Tx, Ty + 7);
  C->GetBrush()->SetStyle(vcl::bsClear);
  C->GetFont()->SetColor(kDimension);
  Text(C, Tx + 4, Ty - 15, "T");

  DrawDimensions(C, S, V, AResults);

  // The load: a ring with a cross, a force into the drawing's plane.
  {
    const loma::TXYPt L = S.Load->GetPoint();
    const Integer Lx = V.X(L.X), Ly = V.Y(L.Y);
    C->GetPen()->SetColor(kLoad);
    C->GetPen()->SetWidth(2);
    C->GetBrush()->SetStyle(vcl::bsClear);
    C->Ellipse(Lx - 7, Ly - 7, Lx + 8, Ly + 8);
    Line(C, Lx - 3, Ly - 3, Lx + 4, Ly + 4);
    Line(C, Lx - 3, Ly + 3, Lx + 4, Ly - 4);
    C->GetPen()->SetWidth(1);
    C->GetFont()->SetColor(kLoad);
    C->GetFont()->SetStyle({vcl::fsBold});
    Text(C, Lx + 10, Ly - 20, "N");
    C->GetFont()->SetStyle({});
  }

  // The check points and their numbers.
  for (std::size_t I = 0; I < ADocument.Points.size(); ++I) {
    const TCheckPointRow& P = ADocument.Points[I];
    const Integer Px = V.X(P.X), Py = V.Y(P.Y);
    // The flags may be fewer than the points; a point without one is not highlighted.
    if (I < AHighlighted.size() && AHighlighted[I]) {
      C->GetPen()->SetColor(vcl::clBlack);
      C->GetPen()->SetWidth(2);
      C->GetBrush()->SetStyle(vcl::bsClear);
      C->Ellipse(Px - 8, Py - 8, Px + 9, Py + 9);
      C->GetPen()->SetWidth(1);
    }
    // Points left out of the report are drawn as white discs with a grey rim, the others filled
    // red.
    C->GetPen()->SetColor(P.InReport ? kPoint : kAxis);
    C->GetBrush()->SetStyle(vcl::bsSolid);
    C->GetBrush()->SetColor(P.InReport ? kPoint : vcl::clWhite);
    C->Ellipse(Px - 4, Py - 4, Px + 5, Py + 5);
    // The number on white, readable over the lines it may cross.
    C->GetBrush()->SetColor(vcl::clWhite);
    C->GetFont()->SetColor(P.InReport ? kPoint : kAxis);
    C->GetFont()->SetStyle({vcl::fsBold});
    const AnsiString Number = std::to_string(P.Number);
    const Integer W = C->TextWidth(Number), H = C->TextHeight(Number);
    // The distances of 11 and 9 pixels keep the number outside the highlight ring, which reaches 8
    // from the centre.
    switch (P.Side) {
      case section::lsRight: Text(C, Px + 11, Py - H / 2, Number); break;
      case section::lsLeft: Text(C, Px - 11 - W, Py - H / 2, Number); break;
      case section::lsAbove: Text(C, Px - W / 2, Py - 9 - H, Number); break;
      case section::lsBelow: Text(C, Px - W / 2, Py + 9, Number); break;
    }
    C->GetFont()->SetStyle({});
  }

  // The legend: the bands from the largest tension down to the largest compression.
  const Integer Lx = DrawWidth + 16, BandH = 22;
  Integer Ly = 34;
  C->GetFont()->SetColor(vcl::clBlack);
  C->GetFont()->SetStyle({vcl::fsBold});
  // The sigma is not in code page 1250, so this heading is drawn from UTF-8.
  vcl::TextOutUtf8(C, Lx, 10, "\xCF\x83 [N/mm\xC2\xB2]");
  C->GetFont()->SetStyle({});
  C->GetPen()->SetStyle(vcl::psSolid);
  C->GetPen()->SetColor(kDimension);
  for (int K = kBands - 1; K >= -kBands; --K) {
    C->GetBrush()->SetStyle(vcl::bsSolid);
    C->GetBrush()->SetColor(BandColor(K));
    // Each box is one pixel taller than the step, so neighbours share a border line.
    C->Rectangle(Lx, Ly, Lx + 24, Ly + BandH + 1);
    C->GetBrush()->SetStyle(vcl::bsClear);
    // The label stands at the box's top edge and gives the band's upper limit. With a band width
    // of 20 the labels run from 100 through 20 and 0 down to -80, and the one after the loop adds
    // the lower end, -100.
    Text(C, Lx + 32, Ly - 7, section::FormatPlain((K + 1) * BandWidth, 1));
    Ly += BandH;
  }
  Text(C, Lx + 32, Ly - 7, section::FormatPlain(-kBands * BandWidth, 1));
  C->GetFont()->SetColor(kDimension);
  Ly += 18;
  Text(C, Lx, Ly, "tension +");
  Text(C, Lx, Ly + 15, "dimensions in mm");
  Text(C, Lx + 16, Ly + 30, "centroid T");
  // The key below repeats the marks of the drawing in small, so a change of their colour or shape
  // has to be made in both places.
  Line(C, Lx + 1, Ly + 37, Lx + 12, Ly + 37);
  Line(C, Lx + 6, Ly + 32, Lx + 6, Ly + 43);
  C->GetFont()->SetColor(kLoad);
  Text(C, Lx + 16, Ly + 45, "axial force N");
  C->GetPen()->SetColor(kLoad);
  C->GetPen()->SetWidth(2);
  C->Ellipse(Lx + 1, Ly + 47, Lx + 12, Ly + 58);
  C->GetPen()->SetWidth(1);
  C->GetFont()->SetColor(kPoint);
  Text(C, Lx + 16, Ly + 60, "check points");
  C->GetPen()->SetColor(kPoint);
  C->GetBrush()->SetStyle(vcl::bsSolid);
  C->GetBrush()->SetColor(kPoint);
  C->Ellipse(Lx + 2, Ly + 63, Lx + 11, Ly + 72);
}

}  // namespace visual
