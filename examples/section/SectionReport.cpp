// The HTML report: the document, the section's properties, the linear system of the stress plane
// and the stresses at the check points, each a table of numbers formatted by format attributes.
#include "section/SectionReport.h"

#include <algorithm>
#include <cmath>

#include "lomaunit/html/HobHTMLCr.h"
#include "lomaunit/system/NibDump.h"
#include "platform/rtl/CodePage.h"
#include "section/Format.h"

namespace section {

using loma::HtmlNoColor;
using loma::TColor;
using loma::THobHTMLCreator;

namespace {

// Red goes into the lowest byte and blue into the third, so kHeader from 0x1F, 0x4E, 0x79 is
// 0x794E1F, the reverse of the order in an HTML colour.
constexpr TColor Rgb(int R, int G, int B) {
  return R | (G << 8) | (B << 16);
}
constexpr TColor kText = Rgb(0x20, 0x20, 0x20);
constexpr TColor kHeader = Rgb(0x1F, 0x4E, 0x79);
constexpr TColor kHeaderText = Rgb(0xFF, 0xFF, 0xFF);
constexpr TColor kStripe = Rgb(0xEE, 0xF3, 0xF8);
constexpr TColor kBorder = Rgb(0xA6, 0xB8, 0xCC);
constexpr TColor kTension = Rgb(0xFB, 0xE0, 0xDC);
constexpr TColor kCompression = Rgb(0xDC, 0xE8, 0xFB);

// A table of one report section, row by row.
class TTable {
 public:
  // The constructor opens the table at once, but the destructor does not close it: the user calls
  // End() after the last row, before writing anything that belongs outside the table.
  explicit TTable(THobHTMLCreator& AHtml) : FHtml(AHtml) {
    FHtml.TableBegin(ahNone, HtmlNoColor, "", 1, kBorder, HtmlNoColor, HtmlNoColor, 4, 0);
  }
  ~TTable() = default;

  // The header row; AAlign gives the alignment of each column's title ('l' or 'r'), left by default.
  void Header(std::initializer_list<AnsiString> ACells, const char* AAlign = "") {
    FHtml.TableRowNew(ahNone, kHeader, avNone);
    std::size_t I = 0;
    for (const AnsiString& C : ACells) {
      // The length test comes first, so columns beyond the end of AAlign, or all of them when it
      // is empty, fall back to left without reading past the string.
      const bool Right = I < std::char_traits<char>::length(AAlign) && AAlign[I] == 'r';
      ++I;
      FHtml.TableHeaderCellBegin(Right ? loma::ahRight : ahLeft, HtmlNoColor, true, avNone, 0, 0);
      FHtml.FontON(kHeaderText, loma::ffNone, loma::fsNone);
      FHtml.WriteText(C);
      FHtml.FontOFF();
      FHtml.TableHeaderCellEnd();
    }
  }
  // A new row, striped; ABgColor overrides the stripe.
  void Row(TColor ABgColor = HtmlNoColor) {
    // FRows advances only when the stripe is used, since a row with its own colour skips that
    // branch. Rows plain, coloured, plain therefore come out as no colour, the given colour,
    // stripe.
    FHtml.TableRowNew(ahNone, ABgColor != HtmlNoColor ? ABgColor : (FRows++ % 2 ? kStripe : HtmlNoColor), avNone);
  }
  void Text(const AnsiString& AText) { Cell(loma::ahLeft, AText); }
  // A text that may wrap to the column's width.
  void Paragraph(const AnsiString& AText) { Cell(loma::ahLeft, AText, false); }
  void Number(const AnsiString& AText) { Cell(loma::ahRight, AText); }
  // A symbol with an optional subscript ("I", "xy").
  void Symbol(const AnsiString& ABase, const AnsiString& ASub = "") {
    FHtml.TableCellBegin(loma::ahLeft, HtmlNoColor, true, avNone, 0, 0);
    FHtml.Italic(true);
    FHtml.WriteText(ABase);
    FHtml.Italic(false);
    // The subscript is written after italics are switched off, so it stands upright beside the
    // slanted symbol.
    if (!ASub.empty()) FHtml.IndexDown(ASub);
    FHtml.TableCellEnd();
  }
  // A unit with an optional power ("mm", "4").
  void Unit(const AnsiString& ABase, const AnsiString& APower = "") {
    FHtml.TableCellBegin(loma::ahLeft, HtmlNoColor, true, avNone, 0, 0);
    FHtml.WriteText(ABase);
    if (!APower.empty()) FHtml.IndexUp(APower);
    FHtml.TableCellEnd();
  }
  void End() { FHtml.TableEnd(); }

 private:
  // The one place where plain cells are written; wrapping is off unless asked for, which keeps
  // numbers and short names on one line.
  void Cell(loma::TAlignType AAlign, const AnsiString& AText, bool ANoWrap = true) {
    FHtml.TableCellBegin(AAlign, HtmlNoColor, ANoWrap, avNone, 0, 0);
    FHtml.WriteText(AText);
    FHtml.TableCellEnd();
  }

  // Borrowed, not owned: the creator has to outlive the table, and text written to it directly
  // between two calls lands wherever the table currently stands.
  THobHTMLCreator& FHtml;
  int FRows = 0;
  // Short names for the enumerators; member function bodies see the whole class, so they can be
  // used above this point.
  static constexpr loma::TAlignType ahNone = loma::ahNone;
  static constexpr loma::TAlignType ahLeft = loma::ahLeft;
  static constexpr loma::TAlignVerticalType avNone = loma::avNone;
};

void Heading(THobHTMLCreator& AHtml, loma::THeightType ALevel, const AnsiString& AText) {
  AHtml.Height(ALevel);
  AHtml.WriteText(AText);
  AHtml.Height(loma::htOFF);
}

// Reads the identifier as four characters, lowest byte first: 0x44434241 gives "ABCD". The cast to
// unsigned keeps the shift free of the sign.
AnsiString ProgramIdText(vcl::LongInt AId) {
  AnsiString S;
  for (int I = 0; I < 4; ++I) S += static_cast<char>((static_cast<vcl::Cardinal>(AId) >> (8 * I)) & 0xFF);
  return S;
}

// One set of formats is made for each report and lent to the writers by const reference, so a
// quantity looks the same in every table that shows it.
struct TFormats {
  std::unique_ptr<loma::TFloatFormatAttr> Len = MakeFloatAttr(12, 1);        // lengths, mm
  std::unique_ptr<loma::TFloatFormatAttr> Area = MakeFloatAttr(12, 1);       // mm2
  std::unique_ptr<loma::TFloatFormatAttr> Inertia = MakeFloatAttr(12, 0);    // mm4
  std::unique_ptr<loma::TFloatFormatAttr> Stress = MakeFloatAttr(10, 1);     // N/mm2
  std::unique_ptr<loma::TFloatFormatAttr> Sci = MakeFloatAttr(12, 5, true);  // the linear system
};

void WriteDocumentTable(THobHTMLCreator& AHtml, const TDocumentInfo& AInfo, const TReportFiles& AFiles) {
  Heading(AHtml, loma::htH2, "Document");
  {
    TTable T(AHtml);
    T.Header({"Item", "Value"});
    T.Row();
    T.Text("Data file");
    T.Paragraph(AFiles.Document);
    T.Row();
    T.Text("Program identifier");
    AnsiString Id = ProgramIdText(AInfo.ProgramId);
    Id += " (version ";
    Id += loma::I2S(AInfo.Version);
    Id += ')';
    T.Paragraph(Id);
    T.Row();
    T.Text("Comment");
    T.Paragraph(AInfo.Comment);
    T.Row();
    T.Text("Blocks");
    AnsiString Blocks;
    // All blocks share one cell, one to a line; the break is put before each block except the
    // first, so none trails at the end.
    for (const auto& B : AInfo.Blocks) {
      if (!Blocks.empty()) Blocks += "<BR>";
      Blocks += loma::I2S(B.Number);
      Blocks += ' ';
      Blocks += BlockName(B.Number);
      Blocks += ", ";
      Blocks += loma::I2S(B.Size);
      Blocks += " bytes";
    }
    T.Paragraph(Blocks);
    T.End();
  }
}

void WriteProperties(THobHTMLCreator& AHtml, const TSectionProperties& P, const TFormats& AF) {
  const auto& Len = AF.Len;
  const auto& Area = AF.Area;
  const auto& Inertia = AF.Inertia;
  Heading(AHtml, loma::htH2, "Section properties");
  {
    TTable T(AHtml);
    T.Header({"Quantity", "Symbol", "Value", "Unit"}, "llrl");
    // Writes one property as a row of four cells. The order of the calls has to match the header's
    // columns and its alignment string "llrl".
    const auto Row = [&T](const AnsiString& AName, const AnsiString& ASym, const AnsiString& ASub,
                          const AnsiString& AValue, const AnsiString& AUnit, const AnsiString& APower) {
      T.Row();
      T.Text(AName);
      T.Symbol(ASym, ASub);
      T.Number(AValue);
      T.Unit(AUnit, APower);
    };
    Row("Polygon of the outline", "n", "", loma::I2S(P.PolygonPoints), "points", "");
    // The tolerance gets a format of its own because it is far smaller than the lengths: the
    // editor's default of 10 micrometres is 0.01 mm. The temporary format lives until the whole
    // statement ends, so the reference to it stays valid during the call.
    Row("Arc tolerance", "&epsilon;", "", FormatNumber(P.Tolerance, *MakeFloatAttr(12, 3)), "mm", "");
    // Casting the first operand makes the subtraction run in Extended whatever type the
    // coordinates have.
    Row("Bounding rectangle, width", "b", "", FormatNumber(static_cast<Extended>(P.Bounds.B.X) - P.Bounds.A.X, *Len),
        "mm", "");
    Row("Bounding rectangle, height", "h", "", FormatNumber(static_cast<Extended>(P.Bounds.B.Y) - P.Bounds.A.Y, *Len),
        "mm", "");
    Row("Area", "A", "", FormatNumber(P.Area, *Area), "mm", "2");
    Row("Centroid from the heel", "x", "T", FormatNumber(P.Cx, *Len), "mm", "");
    Row("Centroid from the heel", "y", "T", FormatNumber(P.Cy, *Len), "mm", "");
    Row("Second moment of area", "I", "x", FormatNumber(P.Ix, *Inertia), "mm", "4");
    Row("Second moment of area", "I", "y", FormatNumber(P.Iy, *Inertia), "mm", "4");
    Row("Product moment of area", "I", "xy", FormatNumber(P.Ixy, *Inertia), "mm", "4");
    T.End();
  }
}

void WriteSystem(THobHTMLCreator& AHtml, const TSection& ASection, const TSectionResults& AResults,
                 const TFormats& AF) {
  const auto& Sci = AF.Sci;
  const auto& Stress = AF.Stress;
  Heading(AHtml, loma::htH2, "Linear system of the stress plane");
  {
    const loma::TXYPt L = ASection.Load->GetPoint();
    AHtml.ParagraphBegin(loma::ahNone);
    AHtml.WriteText("Load ");
    AHtml.Italic(true);
    AHtml.WriteText("N");
    AHtml.Italic(false);
    AnsiString LoadText = " = ";
    // The model keeps newtons and the text shows kilonewtons: 100000 becomes 100.
    LoadText += FormatPlain(ASection.Load->GetValue() / 1000, 1);
    LoadText += " kN (tension) at <I>x</I><SUB>N</SUB> = ";
    LoadText += FormatPlain(L.X, 1);
    LoadText += " mm, <I>y</I><SUB>N</SUB> = ";
    LoadText += FormatPlain(L.Y, 1);
    LoadText += " mm. The stress plane carries the force and its moments about the heel: the integrals of ";
    AHtml.WriteText(LoadText);
    AHtml.WriteText(
        "1, <I>x</I>, <I>y</I> over the section, weighted by &sigma;, equal <I>N</I>, <I>N x</I><SUB>N</SUB> and <I>N "
        "y</I><SUB>N</SUB>.");
    AHtml.ParagraphEnd();

    TTable T(AHtml);
    T.Header({"Equation", "<I>a</I>", "<I>b</I>", "<I>c</I>", "Right-hand side", "Unknown", "Solution"}, "lrrrrlr");
    // Putting sigma = a + b x + c y into the three integrals gives three equations linear in a, b
    // and c. For a load of 100000 N at (55, 5) the right-hand sides are 100000 N, 5500000 N mm and
    // 500000 N mm. The order of these names has to match the rows of System.A and System.B.
    const char* Names[3] = {"&int;&sigma; d<I>A</I> = <I>N</I>",
                            "&int;&sigma;<I>x</I> d<I>A</I> = <I>N x</I><SUB>N</SUB>",
                            "&int;&sigma;<I>y</I> d<I>A</I> = <I>N y</I><SUB>N</SUB>"};
    // The order is that of System.X. The unknown a is a stress, while b and c are stresses per
    // millimetre, hence the third power in their units.
    const char* Unknowns[3] = {"<I>a</I> (N/mm<SUP>2</SUP>)", "<I>b</I> (N/mm<SUP>3</SUP>)",
                               "<I>c</I> (N/mm<SUP>3</SUP>)"};
    for (int I = 0; I < 3; ++I) {
      T.Row();
      T.Text(Names[I]);
      // The equation's name, three coefficients, the right-hand side, the unknown and its solution
      // fill the seven columns of the header, in that order.
      for (int J = 0; J < 3; ++J) T.Number(FormatNumber(AResults.System.A[I][J], *Sci));
      T.Number(FormatNumber(AResults.System.B[I], *Sci));
      T.Text(Unknowns[I]);
      T.Number(FormatNumber(AResults.System.X[I], *Sci));
    }
    T.End();
    AHtml.ParagraphBegin(loma::ahNone);
    // Dividing the first equation by the area gives a + b xT + c yT = N / A, so at the centroid
    // the eccentricity drops out. For the demo's angle the area is about 1931 mm2, and 100000 /
    // 1931 is about 51.8 N/mm2.
    AnsiString Check = "Check: at the centroid the plane gives <I>N</I> / <I>A</I> = ";
    Check += FormatNumber(AResults.SigmaAtCentroid, *Stress);
    Check += " N/mm<SUP>2</SUP>.";
    AHtml.WriteText(Check);
    AHtml.ParagraphEnd();
  }
}

void WriteStresses(THobHTMLCreator& AHtml, const TSectionResults& AResults, const TFormats& AF) {
  const auto& Len = AF.Len;
  const auto& Stress = AF.Stress;
  Heading(AHtml, loma::htH2, "Stresses at the check points");
  {
    // Both extremes start from the first stress and not from 0, which would win wrongly if all the
    // stresses had the same sign.
    Extended Max = AResults.Stresses.front().Sigma, Min = Max;
    for (const auto& S : AResults.Stresses) {
      Max = std::max(Max, S.Sigma);
      Min = std::min(Min, S.Sigma);
    }
    TTable T(AHtml);
    T.Header({"No.", "Point", "<I>x</I> (mm)", "<I>y</I> (mm)", "&sigma; (N/mm<SUP>2</SUP>)"}, "rlrrr");
    for (std::size_t I = 0; I < AResults.Stresses.size(); ++I) {
      const TPointStress& S = AResults.Stresses[I];
      // Exact comparison works here because Max and Min are copies of values in this list. Points
      // that tie for an extreme are all coloured, and the maximum is tested first, so equal
      // stresses everywhere give only the tension colour.
      T.Row(S.Sigma == Max ? kTension : S.Sigma == Min ? kCompression : HtmlNoColor);
      T.Number(loma::I2S(static_cast<vcl::Integer>(I + 1)));
      T.Text(S.Name);
      T.Number(FormatNumber(S.Point.X, *Len));
      T.Number(FormatNumber(S.Point.Y, *Len));
      T.Number(FormatNumber(S.Sigma, *Stress));
    }
    T.End();
    AHtml.WriteText("<SMALL>Red: the largest tension; blue: the largest compression.</SMALL>");
  }
}

}  // namespace

void WriteReport(const TSection& ASection, const TDocumentInfo& AInfo, const TSectionResults& AResults,
                 const TReportFiles& AFiles) {
  // The drawing comes first, so an error raised while writing it ends the call before the report
  // is begun.
  WriteDrawing(ASection, AResults, AFiles.Drawing);
  const TFormats Formats;

  AnsiString Title = "Cross-section report: ";
  Title += ASection.Title;
  // From here on the report is one forward stream: each writer below adds its part at the current
  // position, so the order of the calls is the order on the page.
  THobHTMLCreator Html(AFiles.Report, Title, kText, Rgb(0xFF, 0xFF, 0xFF), "");
  Html.BaseFont(HtmlNoColor, loma::ffArial, loma::fs3);
  // Browsers give a line with a subscript or superscript more height; the tables' rows stay even,
  // and the table borders are single lines.
  Html.WriteText(
      "<STYLE type=\"text/css\">body{font-family:\"DejaVu Sans\",Arial,sans-serif;font-size:14px;margin:16px 20px}"
      "td,th{font-size:14px}sub,sup{line-height:0}table{border-collapse:collapse}h1{font-size:28px;margin:0 0 "
      "4px}h2{font-size:19px}h2{margin:16px 0 6px}td "
      "h2{margin-top:0}</STYLE>");

  Heading(Html, loma::htH1, "Cross-section report");
  Html.ParagraphBegin(loma::ahNone);
  Html.WriteBoldText(ASection.Title);
  Html.EndOfLine();
  Html.WriteText("Stresses from an eccentric axial force, by the linear stress plane ");
  Html.Italic(true);
  Html.WriteText("&sigma;(x, y) = a + b&middot;x + c&middot;y");
  Html.Italic(false);
  Html.WriteText(".");
  Html.ParagraphEnd();

  // The drawing and the properties side by side.
  Html.TableBegin(loma::ahNone, HtmlNoColor, "", 0, HtmlNoColor, HtmlNoColor, HtmlNoColor, 0, 0);
  // A borderless table of one row serves as the page layout: the drawing, a spacer and the
  // properties.
  Html.TableRowNew(loma::ahNone, HtmlNoColor, loma::avTop);
  Html.TableCellBegin(loma::ahNone, HtmlNoColor, false, loma::avTop, 0, 0);
  // The image is referred to by DrawingHref, not by the path it was written to; a bare name is
  // resolved against the report's own folder, so the two files have to stay together.
  Html.ImageInsert(AFiles.DrawingHref, loma::aiNone, "The section with its dimensions, check points and load", 0, 0, 0);
  Html.EndOfLine();
  Html.WriteText("<SMALL>Dimensions in mm. T: centroid; red: check points; green: the load N.</SMALL>");
  Html.TableCellEnd();
  Html.TableCellBegin(loma::ahNone, HtmlNoColor, false, loma::avTop, 24, 0);
  // The spacer cell holds a nonbreaking space so that it is not empty.
  Html.WriteNonbreakingSpace();
  Html.TableCellEnd();
  Html.TableCellBegin(loma::ahNone, HtmlNoColor, false, loma::avTop, 0, 0);
  // The heading and table are nested in the open cell, so the inner table has to be ended before
  // the cell is. The style rule for h2 inside td removes the heading's top margin, which lets it
  // start level with the drawing.
  WriteProperties(Html, AResults.Properties, Formats);
  Html.TableCellEnd();
  Html.TableEnd();

  // Stands between the two layout tables and so takes the full width, which its seven columns
  // need.
  WriteSystem(Html, ASection, AResults, Formats);
  // The stresses and the document side by side.
  Html.TableBegin(loma::ahNone, HtmlNoColor, "", 0, HtmlNoColor, HtmlNoColor, HtmlNoColor, 0, 0);
  Html.TableRowNew(loma::ahNone, HtmlNoColor, loma::avTop);
  Html.TableCellBegin(loma::ahNone, HtmlNoColor, false, loma::avTop, 0, 0);
  // Same layout as above: the stresses, a spacer, then the document table.
  WriteStresses(Html, AResults, Formats);
  Html.TableCellEnd();
  Html.TableCellBegin(loma::ahNone, HtmlNoColor, false, loma::avTop, 24, 0);
  Html.WriteNonbreakingSpace();
  Html.TableCellEnd();
  Html.TableCellBegin(loma::ahNone, HtmlNoColor, false, loma::avTop, 0, 0);
  WriteDocumentTable(Html, AInfo, AFiles);
  Html.TableCellEnd();
  Html.TableEnd();

  Html.HorizontalRule(loma::ahNone, kBorder, 1, true);
  Html.WriteText("<SMALL>Written by loma-demo with the LomaUnit libraries (THobHTMLCreator, code page 1250).</SMALL>");
  Html.EndOfLine();
  // Ends the document, so it has to follow all other output.
  Html.Close();
}

}  // namespace section
