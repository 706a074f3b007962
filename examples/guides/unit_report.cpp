// An HTML report: THobHTMLCreator writes the file piece by piece (head, heading, paragraph, a table of
// formatted numbers) and Close ends it.
#include <lomaunit/LomaUnit.h>
#include <platform/rtl/CodePage.h>  // the _cp literal, Cp1250ToUtf8

#include <cstdio>

using namespace vcl::literals;

namespace {

struct TBeam {
  const char* Name;
  vcl::Extended Length;  // m
  vcl::Extended Moment;  // kNm
};

constexpr loma::TColor kHeaderColor = 0xFFEEDD;  // light blue: 0x00BBGGRR, red in the low byte

void Cell(loma::THobHTMLCreator& AHtml, const vcl::AnsiString& AText, loma::TAlignType AAlign) {
  AHtml.TableCellBegin(AAlign, loma::HtmlNoColor, true, loma::avNone, 0, 0);
  AHtml.WriteText(AText);
  AHtml.TableCellEnd();
}

}  // namespace

int main() {
  const TBeam Beams[] = {{"B1", 4.5L, 25.3125L}, {"B2", 6.0L, 45.0L}};
  loma::TFloatFormatAttr Format;  // 10 characters, 2 decimals
  Format.SetPlaces(10);
  Format.DecPlaces = 2;

  // The constructor writes the document head; texts are code page 1250 bytes, written as they are.
  loma::THobHTMLCreator Html("beams.html", "Beams", loma::HtmlNoColor, loma::HtmlNoColor, "");
  Html.Height(loma::htH1);
  Html.WriteText("Nosníky"_cp);
  Html.Height(loma::htOFF);
  Html.ParagraphBegin(loma::ahLeft);
  Html.WriteText("Simply supported beams under a uniform load of 10 kN/m; M");
  Html.IndexDown("max");
  Html.WriteText(" = q L");
  Html.IndexUp("2");
  Html.WriteText(" / 8.");
  Html.ParagraphEnd();

  Html.TableBegin(loma::ahNone, loma::HtmlNoColor, "", 1, loma::HtmlNoColor, loma::HtmlNoColor, loma::HtmlNoColor, 4,
                  0);
  Html.TableRowNew(loma::ahNone, kHeaderColor, loma::avNone);
  for (const char* Title : {"Beam", "L [m]", "Mmax [kNm]"}) {
    Html.TableHeaderCellBegin(loma::ahNone, loma::HtmlNoColor, true, loma::avNone, 0, 0);
    Html.WriteBoldText(Title);
    Html.TableHeaderCellEnd();
  }
  for (const TBeam& B : Beams) {
    Html.TableRowNew(loma::ahNone, loma::HtmlNoColor, loma::avNone);
    Cell(Html, B.Name, loma::ahLeft);
    Cell(Html, loma::FormatFloat(B.Length, &Format, true), loma::ahRight);
    Cell(Html, loma::FormatFloat(B.Moment, &Format, true), loma::ahRight);
  }
  Html.TableEnd();
  Html.Close();  // closes what is open, writes the document end; raises when a write fails
  std::printf("wrote beams.html\n");
  return 0;
}
