#pragma once
// The HTML report of the demo (THobHTMLCreator, code page 1250) and the drawing of the section it
// shows (an SVG file written with TDumpFile).
#include "section/SectionAnalysis.h"
#include "section/SectionDocument.h"

namespace section {

struct TReportFiles {
  AnsiString Report;       // the HTML file, code page 1250 path
  AnsiString Drawing;      // the SVG file, next to it
  AnsiString DrawingHref;  // the drawing as the report refers to it (its bare name)
  AnsiString Document;     // the data file the results come from, as shown in the report
};

// Writes the drawing and then the report; raises vcl::EInOutError when a file cannot be written.
void WriteReport(const TSection& ASection, const TDocumentInfo& AInfo, const TSectionResults& AResults,
                 const TReportFiles& AFiles);

// The drawing alone: outline polygon, dimensions, check points and the load.
void WriteDrawing(const TSection& ASection, const TSectionResults& AResults, const AnsiString& AFileName);

}  // namespace section
