#pragma once
// The document of the visual editor: the angle's parameters, the analysis settings and the table of
// check points as the user edits them. It becomes a section (the model of the non-visual demo) for
// the analysis, the data file and the report, and is made again from a section read back.
#include <vector>

#include "section/SectionAnalysis.h"
#include "section/SectionDocument.h"

namespace visual {

using section::TLabelSide;
using vcl::AnsiString;
using vcl::Extended;
using vcl::Integer;
using vcl::LongInt;

struct TSteelGrade {
  const char* Name;
  Extended YieldStrength;  // N/mm2
};
// The grades of the editor's drop-down, in its order.
inline constexpr TSteelGrade SteelGrades[] = {{"S235", 235}, {"S275", 275}, {"S355", 355}, {"S460", 460}};
inline constexpr LongInt SteelGradeCount = sizeof(SteelGrades) / sizeof(SteelGrades[0]);

struct TCheckPointRow {
  LongInt Number = 0;  // shown in the drawing
  AnsiString Name;     // code page 1250
  Extended X = 0, Y = 0;
  bool InReport = true;
  TLabelSide Side = section::lsRight;
  bool operator==(const TCheckPointRow&) const = default;
};

struct TEditorDocument {
  section::TAngleParameters Parameters;
  LongInt ToleranceMicrons = 10;
  LongInt Grade = 0;
  std::vector<TCheckPointRow> Points;

  bool operator==(const TEditorDocument& A) const;

  // The demo's angle with its five check points, the heel's label on the left.
  static TEditorDocument MakeDefault();
  // The document a section holds: its editor block, or defaults for a section of the non-visual demo.
  static TEditorDocument FromSection(const section::TSection& ASection);
  // The section of these parameters and check points (AReportOnly: only the points the report
  // includes), with the editor block.
  section::TSection ToSection(bool AReportOnly = false) const;
  Extended Tolerance() const { return static_cast<Extended>(ToleranceMicrons) / 1000; }
  const TSteelGrade& SteelGrade() const;
  // The analysis of all check points.
  section::TSectionResults Analyse() const;
};

// Stores ADocument in the data file AFileName; reads it back. Raise on failure as the section
// document does (EDataManagerError, section::ESectionFile).
void SaveDocument(const TEditorDocument& ADocument, const AnsiString& AFileName);
TEditorDocument LoadDocument(const AnsiString& AFileName);
// Writes the report of the check points the report includes, and its drawing, next to it.
void WriteDocumentReport(const TEditorDocument& ADocument, const AnsiString& ADocumentFile,
                         const AnsiString& AReportFile, const AnsiString& ADrawingFile, const AnsiString& ADrawingHref);

}  // namespace visual
