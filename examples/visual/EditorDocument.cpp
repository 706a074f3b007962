/*
 * Converts between the editor's document and the section model that analysis, storage and report
 * work on. ToSection rebuilds the geometry from the parameters and puts the user's check points in
 * place of the standard five; FromSection goes the other way, from the editor block or, without
 * one, from the geometry itself. Saving, loading and analysing are thin steps over these two, and
 * the report also reads the stored file back.
 */
#include "EditorDocument.h"

#include <algorithm>

#include "section/SectionReport.h"

namespace visual {

bool TEditorDocument::operator==(const TEditorDocument& A) const {
  const auto& P = Parameters;
  const auto& Q = A.Parameters;
  // Numbers are compared exactly, without a tolerance, and the check points in order, so the same
  // rows in another sequence count as a different document.
  return P.Leg == Q.Leg && P.Thickness == Q.Thickness && P.RootRadius == Q.RootRadius && P.Gauge == Q.Gauge &&
         P.Force == Q.Force && ToleranceMicrons == A.ToleranceMicrons && Grade == A.Grade && Points == A.Points;
}

TEditorDocument TEditorDocument::MakeDefault() {
  TEditorDocument D = FromSection(section::MakeEqualAngle(section::TAngleParameters{}));
  // Point 0 is the heel, the first check point MakeEqualAngle creates.
  D.Points[0].Side = section::lsLeft;
  return D;
}

TEditorDocument TEditorDocument::FromSection(const section::TSection& ASection) {
  TEditorDocument D;
  if (ASection.Editor) {
    D.Parameters = ASection.Editor->Parameters;
    D.ToleranceMicrons = ASection.Editor->ToleranceMicrons;
    // Keeps the index inside SteelGrades: with four grades a stored 7 becomes 3 and a negative
    // value 0.
    D.Grade = std::clamp<LongInt>(ASection.Editor->Grade, 0, SteelGradeCount - 1);
  } else {
    // A document of the non-visual demo: the parameters its outline was made from.
    const loma::TRegionNode Toe = ASection.Outline->GetRegNode(1);
    // Relies on the node order of MakeEqualAngle: node 1 ends at (leg, thickness), and node 3 is
    // the fillet, whose radius is negative because it turns clockwise, hence the sign change
    // below. Tolerance and grade keep their defaults.
    const loma::TRegionNode Fillet = ASection.Outline->GetRegNode(3);
    D.Parameters.Leg = Toe.EndPoint.X;
    D.Parameters.Thickness = Toe.EndPoint.Y;
    D.Parameters.RootRadius = -static_cast<Extended>(Fillet.Radius);
    D.Parameters.Gauge = ASection.Load->GetPoint().X;
    D.Parameters.Force = ASection.Load->GetValue();
  }
  const loma::TXYPtList& Pts = *ASection.CheckPoints;
  for (LongInt I = Pts.GetFirstIndex(); I <= Pts.GetLastIndex(); ++I) {
    // The list counts from its own first index, while the names and editor points count from 0; K
    // bridges the two.
    const std::size_t K = static_cast<std::size_t>(I - Pts.GetFirstIndex());
    TCheckPointRow Row;
    Row.Number = static_cast<LongInt>(K + 1);
    Row.Name = K < ASection.CheckPointNames.size() ? ASection.CheckPointNames[K] : AnsiString();
    Row.X = Pts.GetPt(I).X;
    Row.Y = Pts.GetPt(I).Y;
    // Points beyond the editor block's list keep the defaults: their position counted from 1,
    // included in the report, label on the right.
    if (ASection.Editor && K < ASection.Editor->Points.size()) {
      Row.Number = ASection.Editor->Points[K].Number;
      Row.InReport = ASection.Editor->Points[K].InReport;
      Row.Side = ASection.Editor->Points[K].LabelSide;
    }
    D.Points.push_back(Row);
  }
  return D;
}

section::TSection TEditorDocument::ToSection(bool AReportOnly) const {
  section::TSection S = section::MakeEqualAngle(Parameters);
  std::vector<loma::TXYPt> Pts;
  S.CheckPointNames.clear();
  section::TEditorData E;
  E.Parameters = Parameters;
  E.ToleranceMicrons = ToleranceMicrons;
  E.Grade = Grade;
  for (const TCheckPointRow& Row : Points) {
    // Skipping the whole row keeps coordinates, names and editor points the same length and in
    // step.
    if (AReportOnly && !Row.InReport) continue;
    Pts.push_back(loma::XYPt(Row.X, Row.Y));
    S.CheckPointNames.push_back(Row.Name);
    E.Points.push_back({Row.Number, Row.InReport, Row.Side});
  }
  S.CheckPoints.reset(loma::XYPtList(std::span<const loma::TXYPt>(Pts)));
  S.Editor = std::move(E);
  return S;
}

const TSteelGrade& TEditorDocument::SteelGrade() const {
  return SteelGrades[std::clamp<LongInt>(Grade, 0, SteelGradeCount - 1)];
}

section::TSectionResults TEditorDocument::Analyse() const {
  return section::Analyse(ToSection(), Tolerance());
}

void SaveDocument(const TEditorDocument& ADocument, const AnsiString& AFileName) {
  // All points are stored, including those left out of the report, so that their rows survive
  // reopening.
  section::SaveSection(ADocument.ToSection(), AFileName);
}

TEditorDocument LoadDocument(const AnsiString& AFileName) {
  section::TDocumentInfo Info;
  return TEditorDocument::FromSection(section::LoadSection(AFileName, Info));
}

void WriteDocumentReport(const TEditorDocument& ADocument, const AnsiString& ADocumentFile,
                         const AnsiString& AReportFile, const AnsiString& ADrawingFile,
                         const AnsiString& ADrawingHref) {
  // The report describes the data file as it is stored: read it back for its table of blocks.
  section::TDocumentInfo Info;
  // Only Info is used and the returned section is dropped; the results come from ADocument, so the
  // file should have been saved from it beforehand.
  section::LoadSection(ADocumentFile, Info);
  const section::TSection Reported = ADocument.ToSection(true);
  const section::TSectionResults R = section::Analyse(Reported, ADocument.Tolerance());
  AnsiString Shown = ADocumentFile;
  const std::size_t Slash = Shown.rfind('/');
  // Leaves the bare file name: "out/angle.dat" becomes "angle.dat", and a name without a slash
  // stays whole.
  if (Slash != AnsiString::npos) Shown.erase(0, Slash + 1);
  section::WriteReport(Reported, Info, R, {AReportFile, ADrawingFile, ADrawingHref, Shown});
}

}  // namespace visual
