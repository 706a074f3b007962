// The visual demo's scripted session run as the tests and the README's command run it (offscreen):
// its data file reopened with the edited values, its report holding them, and its pictures, each
// present and not blank, with the editor and the selection where the session put them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "ReadFile.h"
#include "RunProgram.h"
#include "TempDir.h"
#include "platform/rtl/CodePage.h"
#include "section/SectionDocument.h"

namespace {

using loma::test::ReadFile;

const char* const kPictures[] = {"demo-1-opened.png",    "demo-2-cell-edited.png", "demo-3-refused-value.png",
                                 "demo-4-selection.png", "demo-5-parameters.png",  "demo-6-saved.png"};

struct TRect {
  int X = 0, Y = 0, W = 0, H = 0;
};

class VisualDemoSession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dir = std::make_unique<loma::test::TTempDir>();
    Out = Dir->File("pictures");
    Run = demotest::RunProgram(LOMA_VISUAL_DEMO, *Dir, {"--screenshots", Out});
    // The places the session reports: "editor X Y W H" in the window's (and the pictures') pixels.
    std::istringstream Log(ReadFile(File("session.txt")));
    std::string Word;
    while (Log >> Word) {
      if (Word == "picture") {
        Log >> Word;
        continue;
      }
      TRect R;
      Log >> R.X >> R.Y >> R.W >> R.H;
      Places[Word] = R;
    }
  }
  static void TearDownTestSuite() { Dir.reset(); }
  static std::string File(const char* AName) { return (std::filesystem::path(Out) / AName).string(); }
  static QImage Picture(const char* AName) { return QImage(QString::fromStdString(File(AName))); }
  static QColor At(const QImage& AImage, int X, int Y) { return QColor(AImage.pixel(X, Y)); }
  // Pixels of a rectangle darker than mid grey: text.
  static int DarkPixels(const QImage& AImage, const TRect& R) {
    int N = 0;
    for (int Y = R.Y; Y < R.Y + R.H; ++Y)
      for (int X = R.X; X < R.X + R.W; ++X) N += qGray(AImage.pixel(X, Y)) < 96;
    return N;
  }

  static inline std::unique_ptr<loma::test::TTempDir> Dir;
  static inline std::string Out;
  static inline demotest::TRun Run;
  static inline std::map<std::string, TRect> Places;
};

TEST_F(VisualDemoSession, RunsEveryStepAndSaysWhereTheFilesAre) {
  ASSERT_EQ(Run.ExitCode, 0) << Run.Out << Run.Err;
  for (const char* Name : kPictures) EXPECT_NE(Run.Out.find(Name), std::string::npos) << Name << "\n" << Run.Out;
  EXPECT_NE(Run.Out.find("Document  " + File("section.dat") + "  ("), std::string::npos) << Run.Out;
  EXPECT_NE(Run.Out.find("saved, reopened, values equal"), std::string::npos) << Run.Out;
  EXPECT_NE(Run.Out.find("Report    " + File("section-report.html")), std::string::npos) << Run.Out;
  // The refused value's message, in Czech, as the edit shows it.
  EXPECT_NE(Run.Out.find("message box \"Chybná hodnota\""), std::string::npos) << Run.Out;
}

TEST_F(VisualDemoSession, DataFileReopensWithTheEditedValues) {
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  section::TDocumentInfo Info;
  const section::TSection S = section::LoadSection(vcl::Utf8ToCp1250(File("section.dat")), Info);
  EXPECT_EQ(Info.ProgramId, section::SectionProgramId);
  ASSERT_EQ(Info.Blocks.size(), 5u);
  EXPECT_EQ(Info.Blocks.back().Number, section::sbEditor);
  ASSERT_TRUE(S.Editor.has_value());
  EXPECT_EQ(S.Editor->Parameters.Thickness, 12.0L);
  EXPECT_EQ(S.Editor->Parameters.Force, 150000.0L);
  EXPECT_EQ(S.Load->GetValue(), 150000.0L);
  ASSERT_EQ(S.CheckPoints->GetCount(), 5);
  // Point 2 edited in the table: x typed as 90, y refused as -4 and then typed as 6.
  const loma::TXYPt P = S.CheckPoints->GetPt(S.CheckPoints->GetFirstIndex() + 1);
  EXPECT_EQ(static_cast<vcl::Extended>(P.X), 90.0L);
  EXPECT_EQ(static_cast<vcl::Extended>(P.Y), 6.0L);
  EXPECT_EQ(S.CheckPointNames[1], "toe, outer face (bolted leg)");
  ASSERT_EQ(S.Editor->Points.size(), 5u);
  EXPECT_EQ(S.Editor->Points[0].LabelSide, section::lsLeft);
  // Point 3's label put above it in its drop-down cell, point 5 left out of the report in its check
  // cell; the others keep theirs.
  EXPECT_EQ(S.Editor->Points[2].LabelSide, section::lsAbove);
  EXPECT_EQ(S.Editor->Points[1].LabelSide, section::lsRight);
  EXPECT_FALSE(S.Editor->Points[4].InReport);
  for (std::size_t I = 0; I < 4; ++I) EXPECT_TRUE(S.Editor->Points[I].InReport) << I;
  // The outline follows the thickness: the toe of the bolted leg is 12 mm high.
  EXPECT_EQ(static_cast<vcl::Extended>(S.Outline->GetRegNode(1).EndPoint.Y), 12.0L);
}

TEST_F(VisualDemoSession, ReportHoldsTheTablesValues) {
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  const std::string R = ReadFile(File("section-report.html"));
  EXPECT_TRUE(R.ends_with("</BODY>\r\n</HTML>\r\n"));
  const std::string Td = "<TD Align=Left NoWrap>", Num = "<TD Align=Right NoWrap>", End = "</TD>\r\n";
  for (const std::string& Row :
       {Num + "2" + End + Td + "toe, outer face (bolted leg)" + End + Num + "90.0" + End + Num + "6.0" + End,
        Num + "1" + End + Td + "heel" + End + Num + "0.0" + End + Num + "0.0" + End,
        Td + "Comment" + End + "<TD Align=Left>" + vcl::Utf8ToCp1250("Úhelník L 100×100×12")})
    EXPECT_NE(R.find(Row), std::string::npos) << "missing: " << Row;
  EXPECT_NE(R.find("150.0 kN (tension)"), std::string::npos);
  // Point 5 is not reported (its report check cleared); point 4 is.
  EXPECT_EQ(R.find("toe, inner face (free leg)"), std::string::npos);
  EXPECT_NE(R.find("toe, outer face (free leg)"), std::string::npos);
}

TEST_F(VisualDemoSession, PicturesExistAndAreNotBlank) {
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  for (const char* Name : kPictures) {
    const QImage Image = Picture(Name);
    ASSERT_FALSE(Image.isNull()) << Name;
    EXPECT_EQ(Image.width(), 1000) << Name;
    EXPECT_EQ(Image.height(), 700) << Name;
    std::set<QRgb> Colours;
    for (int Y = 0; Y < Image.height(); Y += 3)
      for (int X = 0; X < Image.width(); X += 3) Colours.insert(Image.pixel(X, Y));
    EXPECT_GT(Colours.size(), 20u) << Name;
  }
}

// Pixels of a rectangle in one colour.
int Count(const QImage& AImage, const TRect& R, const QColor& AColour) {
  int N = 0;
  for (int Y = R.Y; Y < R.Y + R.H; ++Y)
    for (int X = R.X; X < R.X + R.W; ++X) N += QColor(AImage.pixel(X, Y)) == AColour;
  return N;
}

TEST_F(VisualDemoSession, TheEditorAndTheSelectionAreWhereTheSessionPutThem) {
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  ASSERT_TRUE(Places.count("editor") && Places.count("selected") && Places.count("row"))
      << ReadFile(File("session.txt"));
  const QImage Opened = Picture("demo-1-opened.png"), Edited = Picture("demo-2-cell-edited.png");
  // After Enter the in-place editor stands in the y cell of point 2 with its text selected (white on
  // the highlight colour, at the editor's left); the cell showed only its value before.
  const QColor Highlight(0, 0, 128);
  const TRect E = Places["editor"];
  EXPECT_EQ(Count(Opened, E, Highlight), 0);
  EXPECT_GT(Count(Edited, E, Highlight), 100);
  EXPECT_EQ(Count(Edited, {E.X + E.W / 2, E.Y, E.W / 2, E.H}, Highlight), 0);
  EXPECT_EQ(At(Edited, E.X + E.W - 3, E.Y + E.H / 2), QColor(Qt::white));

  const QImage& Before = Opened;
  const QImage Selected = Picture("demo-4-selection.png");
  // The cell of the selected row and the selected column: the button face instead of white.
  const TRect C = Places["selected"];
  EXPECT_EQ(At(Before, C.X + 3, C.Y + 3), QColor(Qt::white));
  EXPECT_EQ(At(Selected, C.X + 3, C.Y + 3), QColor(192, 192, 192));
  // A cell of the selected row only: still white, its text bold (more dark pixels than before).
  const TRect Row = Places["row"];
  EXPECT_EQ(At(Selected, Row.X + 2, Row.Y + 3), QColor(Qt::white));
  EXPECT_GT(DarkPixels(Selected, Row), DarkPixels(Before, Row) + 10);
}

// The editor's block of the section document on its own: stored and read back whole, optional for
// a document of the command-line demo, and refused when it does not fit the check points.
TEST(SectionEditorBlock, RoundTripsAndIsRefusedWhenItDoesNotFitThePoints) {
  loma::test::TTempDir Dir;
  const vcl::AnsiString Name = vcl::Utf8ToCp1250(Dir.File("editor.dat"));
  section::TSection S = section::MakeDemoSection();
  section::TDocumentInfo Info;
  section::SaveSection(S, Name);
  EXPECT_FALSE(section::LoadSection(Name, Info).Editor.has_value());
  EXPECT_EQ(Info.Blocks.size(), 4u);

  section::TEditorData E;
  E.Parameters.Thickness = 11.5L;
  E.ToleranceMicrons = 250;
  E.Grade = 2;
  for (vcl::LongInt I = 0; I < 5; ++I) E.Points.push_back({I + 7, I % 2 == 0, static_cast<section::TLabelSide>(I % 4)});
  S.Editor = E;
  section::SaveSection(S, Name);
  const section::TSection Back = section::LoadSection(Name, Info);
  ASSERT_TRUE(Back.Editor.has_value());
  EXPECT_EQ(Back.Editor->Parameters.Thickness, 11.5L);
  EXPECT_EQ(Back.Editor->Parameters.Force, E.Parameters.Force);
  EXPECT_EQ(Back.Editor->ToleranceMicrons, 250);
  EXPECT_EQ(Back.Editor->Grade, 2);
  ASSERT_EQ(Back.Editor->Points.size(), 5u);
  for (std::size_t I = 0; I < 5; ++I) {
    EXPECT_EQ(Back.Editor->Points[I].Number, E.Points[I].Number);
    EXPECT_EQ(Back.Editor->Points[I].InReport, E.Points[I].InReport);
    EXPECT_EQ(Back.Editor->Points[I].LabelSide, E.Points[I].LabelSide);
  }

  S.Editor->Points.pop_back();  // four options for five points
  section::SaveSection(S, Name);
  EXPECT_THROW(section::LoadSection(Name, Info), section::ESectionFile);
}

}  // namespace
