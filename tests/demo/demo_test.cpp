// The demo application run as a user runs it: into a directory of its own, then its data file read
// back with the data manager, its report read byte for byte and its printed summary checked.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ReadFile.h"
#include "RunProgram.h"
#include "TempDir.h"
#include "lomaunit/LomaUnit.h"
#include "platform/rtl/CodePage.h"

using loma::test::ReadFile;

namespace {

using loma::TDataManager;
using vcl::literals::operator""_cp;

// The lowest byte comes first in the name: 0x4C is 'L', 0x53 'S', 0x45 'E' and 0x43 'C'.
constexpr vcl::LongInt kProgramId = 0x4345534C;  // "LSEC"

using demotest::TRun;

// Runs the demo with AArgs, its output and errors going to files in ADir.
TRun RunDemo(const loma::test::TTempDir& ADir, std::vector<std::string> AArgs) {
  // LOMA_DEMO has to be a path to the program, since posix_spawn does not search PATH.
  return demotest::RunProgram(LOMA_DEMO, ADir, std::move(AArgs));
}

// Held in code page 1250, the form in which the data file and the report are compared; the
// terminal check converts it to UTF-8 first.
const vcl::AnsiString& Title() {
  static const vcl::AnsiString T = "Úhelník L 100×100×10 – tahový prut připojený jedním ramenem"_cp;
  return T;
}

// The demo runs once for the whole suite and its tests share the result, so they may only read the
// files. Each test first asserts exit code 0, because after a failed run the files may be absent;
// the demo's error text is then shown as the reason.
class DemoRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dir = std::make_unique<loma::test::TTempDir>();
    Out = Dir->File("out");  // does not exist yet: the demo creates it
    Run = RunDemo(*Dir, {Out});
  }
  static void TearDownTestSuite() { Dir.reset(); }
  // Must give the same spelling of the path as the demo prints, since the summary test searches
  // for it literally.
  std::string File(const char* AName) const { return (std::filesystem::path(Out) / AName).string(); }

  static inline std::unique_ptr<loma::test::TTempDir> Dir;
  static inline std::string Out;
  static inline TRun Run;
};

TEST_F(DemoRun, SucceedsAndPrintsWhereTheFilesAreAndWhatTheyHold) {
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Run.Err, "");
  const std::string& S = Run.Out;
  EXPECT_NE(S.find("Document  " + File("section.dat") + "  ("), std::string::npos) << S;
  EXPECT_NE(S.find("Report    " + File("section-report.html") + "  ("), std::string::npos) << S;
  EXPECT_NE(S.find("Drawing   " + File("section.svg") + "  ("), std::string::npos) << S;
  EXPECT_NE(S.find("program identifier LSEC (0x4345534C), version 1"), std::string::npos) << S;
  // Code page 1250 texts reach the terminal as UTF-8.
  EXPECT_NE(S.find("  comment   \"" + vcl::Cp1250ToUtf8(Title()) + "\""), std::string::npos) << S;
  // Samples from different parts of the summary, with their column spacing included in the match.
  // The last one ties the figures together: 100000 / 1931.0 = 51.79, printed as 51.8.
  for (const char* Line :
       {"  block 1    411 B  outline       TRegionNodeList, 7 nodes",
        "  block 4     60 B  load          TKTKacena, N = 100.0 kN at (55.0, 5.0) mm",
        "  area                A   = 1931.0 mm2", "    2  toe, outer face (bolted leg)   sigma =   148.1 N/mm2",
        "  check: sigma at the centroid = 51.8 N/mm2 = N / A = 100000 N / 1931.0 mm2"})
    EXPECT_NE(S.find(Line), std::string::npos) << "missing: " << Line << "\n" << S;
}

TEST_F(DemoRun, DataFileReopensWithTheDataManagerAndHoldsTheBlocks) {
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  const vcl::AnsiString Name = File("section.dat");
  // The list names the program identifiers the caller accepts; with only a different one in it,
  // opening must throw. The unique_ptr frees the manager should the call return after all.
  EXPECT_THROW(std::unique_ptr<TDataManager>(TDataManager::CreateReadFile(Name, {kProgramId + 1})),
               loma::EDataManagerError);

  std::unique_ptr<TDataManager> M(TDataManager::CreateReadFile(Name, {kProgramId}));
  EXPECT_EQ(M->GetHeader().ProgramId, kProgramId);
  EXPECT_EQ(M->GetComment(), Title());
  ASSERT_EQ(M->GetBlocks().GetCount(), 4);
  void* Data = nullptr;

  // Items of a block are read in the order they were stored, between OpenBlock and CloseBlock with
  // the same number.
  ASSERT_TRUE(M->OpenBlock(1));
  std::unique_ptr<loma::TLomaObject> Outline(M->dmLoadLomaObject(1, Data));
  auto* Nodes = dynamic_cast<loma::TRegionNodeList*>(Outline.get());
  ASSERT_NE(Nodes, nullptr);
  ASSERT_EQ(Nodes->GetCount(), 7);
  // The fillet between the legs: its centre lies at x = 22, the leg thickness of 10 plus the
  // radius of 12. The radius is stored negative here.
  const loma::TRegionNode Fillet = Nodes->GetRegNode(3);
  EXPECT_EQ(Fillet.LineType, loma::ltArc);
  EXPECT_EQ(static_cast<vcl::Extended>(Fillet.Radius), -12.0L);
  EXPECT_EQ(static_cast<vcl::Extended>(Fillet.Center.X), 22.0L);
  M->CloseBlock(1);

  ASSERT_TRUE(M->OpenBlock(2));
  std::unique_ptr<loma::TLomaObject> Points(M->dmLoadLomaObject(2, Data));
  auto* Pts = dynamic_cast<loma::TXYPtList*>(Points.get());
  ASSERT_NE(Pts, nullptr);
  EXPECT_EQ(Pts->GetCount(), 5);
  // After the point list come the number of names and the names themselves. The count equals that
  // of the points; only the first name is read.
  ASSERT_EQ(M->dmReadLongInt(2), 5);
  EXPECT_EQ(M->dmReadString(2), "heel");
  M->CloseBlock(2);

  ASSERT_TRUE(M->OpenBlock(3));
  // Here the count precedes the objects. Only the first dimension is loaded, and the block is
  // closed with the rest unread.
  ASSERT_EQ(M->dmReadLongInt(3), 5);
  std::unique_ptr<loma::TLomaObject> First(M->dmLoadLomaObject(3, Data));
  auto* Dim = dynamic_cast<loma::TKTKota*>(First.get());
  ASSERT_NE(Dim, nullptr);
  EXPECT_EQ(Dim->GetText(), "100");
  EXPECT_EQ(static_cast<vcl::Extended>(Dim->GetEndPoint().X), 100.0L);
  M->CloseBlock(3);

  ASSERT_TRUE(M->OpenBlock(4));
  std::unique_ptr<loma::TLomaObject> LoadObject(M->dmLoadLomaObject(4, Data));
  auto* Load = dynamic_cast<loma::TKTKacena*>(LoadObject.get());
  ASSERT_NE(Load, nullptr);
  // The value is in newtons: the summary prints the same load as 100.0 kN.
  EXPECT_EQ(Load->GetValue(), 100000.0L);
  EXPECT_EQ(static_cast<vcl::Extended>(Load->GetPoint().X), 55.0L);
  M->CloseBlock(4);
  M->Close();
}

TEST_F(DemoRun, ReportHoldsTheTablesInCodePage1250) {
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  const std::string R = ReadFile(File("section-report.html"));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(R.rfind("<HTML>\r\n", 0), 0u);
  EXPECT_NE(R.find("charset=windows-1250"), std::string::npos);
  EXPECT_TRUE(R.ends_with("</BODY>\r\n</HTML>\r\n"));
  EXPECT_NE(R.find("<IMG SRC=\"section.svg\""), std::string::npos);

  const std::string Td = "<TD Align=Left NoWrap>", Wrap = "<TD Align=Left>", Num = "<TD Align=Right NoWrap>",
                    End = "</TD>\r\n";
  // Cells are joined with their tags and line ends, so a value counts only beside its own label
  // and with the right alignment. The sizes of 411 and 60 bytes also appear in the printed
  // summary.
  const std::vector<std::string> Rows = {
      Td + "Comment" + End + Wrap + Title() + End,
      Td + "Program identifier" + End + Wrap + "LSEC (version 1)" + End,
      Td + "Blocks" + End + Wrap + "1 outline, 411 bytes<BR>2 check points, 277 bytes<BR>3 dimensions, 467 bytes<BR>" +
          "4 load, 60 bytes" + End,
      Td + "Centroid from the heel" + End + Td + "<I>x</I><SUB>T</SUB>" + End + Num + "28.4" + End + Td + "mm" + End,
      Td + "Second moment of area" + End + Td + "<I>I</I><SUB>x</SUB>" + End + Num + "1808013" + End + Td +
          "mm<SUP>4</SUP>" + End,
      Num + "2" + End + Td + "toe, outer face (bolted leg)" + End + Num + "100.0" + End + Num + "0.0" + End + Num +
          "148.1" + End,
  };
  for (const std::string& Row : Rows) EXPECT_NE(R.find(Row), std::string::npos) << "missing row: " << Row;

  // The area against the exact one: two 10 mm legs and the fillet's corner less its quarter circle;
  // the polygon of the fillet (chords within 0.01 mm) may add at most chord height times arc length.
  const std::string AreaRow = Td + "Area" + End + Td + "<I>A</I>" + End + Num;
  // AreaRow ends just behind the opening tag of the number cell, so stod starts at the first digit
  // and stops at the closing tag.
  const std::size_t At = R.find(AreaRow);
  ASSERT_NE(At, std::string::npos);
  const double Area = std::stod(R.substr(At + AreaRow.size()));
  // The legs give 100 × 10 + 90 × 10, the fillet 12 × 12 less a quarter circle of radius 12, which
  // is 36 pi: about 1930.90 in all.
  const double Exact = 1000 + 900 + 144 - 36 * std::numbers::pi;
  // 0.05 allows for rounding to one decimal; the rest is 0.01 mm times the arc length of 6 pi,
  // together about 0.24. The printed 1931.0 is off by about 0.10.
  EXPECT_NEAR(Area, Exact, 0.05 + 0.01 * 6 * std::numbers::pi);
}

TEST(DemoOptions, HelpAndRefusedArguments) {
  loma::test::TTempDir Dir;
  const TRun Help = RunDemo(Dir, {"--help"});
  EXPECT_EQ(Help.ExitCode, 0);
  EXPECT_EQ(Help.Out.rfind("Usage: loma-demo [DIRECTORY]\n", 0), 0u) << Help.Out;

  // The directory follows the bad option, which shows that the arguments are refused before any
  // directory is created.
  const TRun Unknown = RunDemo(Dir, {"--colour", Dir.File("x")});
  EXPECT_EQ(Unknown.ExitCode, 2);
  EXPECT_EQ(Unknown.Err, "loma-demo: unknown option '--colour'\nTry 'loma-demo --help'.\n");
  EXPECT_EQ(Unknown.Out, "");
  EXPECT_FALSE(std::filesystem::exists(Dir.File("x")));

  const TRun Two = RunDemo(Dir, {Dir.File("a"), Dir.File("b")});
  EXPECT_EQ(Two.ExitCode, 2);
  EXPECT_NE(Two.Err.find("only one directory"), std::string::npos) << Two.Err;
}

// These failures end with exit code 1, whereas refused arguments give 2.
TEST(DemoOptions, DirectoriesItCannotUseFailWithAMessage) {
  loma::test::TTempDir Dir;
  const std::string Blocker = Dir.File("file");
  // The temporary stream is closed at the end of this statement, so the file exists before the
  // demo starts. Being a regular file, it cannot contain the directory asked for below.
  std::ofstream(Blocker) << "x";
  const TRun R = RunDemo(Dir, {Blocker + "/sub"});
  EXPECT_EQ(R.ExitCode, 1);
  EXPECT_NE(R.Err.find("loma-demo: cannot create the directory '" + Blocker + "/sub'"), std::string::npos) << R.Err;

  // A name the libraries' code page 1250 cannot hold is refused before anything is created.
  const std::string Foreign = Dir.File("\u65E5\u672C");
  const TRun F = RunDemo(Dir, {Foreign});
  EXPECT_EQ(F.ExitCode, 1);
  EXPECT_NE(F.Err.find("outside code page 1250"), std::string::npos) << F.Err;
  EXPECT_FALSE(std::filesystem::exists(Foreign));
}

}  // namespace
