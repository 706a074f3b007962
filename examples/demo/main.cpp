// loma-demo: a cross-section calculator built on LomaUnit. It stores a steel angle section in a data
// file, reopens it, computes the section's properties and the stresses of an eccentric tension
// force, and writes an HTML report with a drawing of the section.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "lomaunit/system/NibDump.h"
#include "platform/rtl/CodePage.h"
#include "section/Format.h"
#include "section/SectionAnalysis.h"
#include "section/SectionDocument.h"
#include "section/SectionReport.h"

namespace fs = std::filesystem;
using section::FormatPlain;
using vcl::AnsiString;

namespace {

// The three names are joined to the chosen directory in Run, and the last two steps of the report
// call also take two of them bare. Usage spells them out again in its text, so a renamed file has
// to be changed there too.
constexpr const char* kDocumentName = "section.dat";
constexpr const char* kReportName = "section-report.html";
constexpr const char* kDrawingName = "section.svg";

void Usage(std::FILE* AOut) {
  std::fputs(
      "Usage: loma-demo [DIRECTORY]\n"
      "\n"
      "A cross-section calculator built on the LomaUnit libraries. It creates a document for a steel\n"
      "angle L 100x100x10 in a data file, closes and reopens it, computes the section's properties and\n"
      "the stresses of an eccentric tension force, and writes an HTML report with a drawing.\n"
      "\n"
      "Files written into DIRECTORY (the current directory when none is given; created when missing):\n"
      "  section.dat          the document (a LomaUnit data file)\n"
      "  section-report.html  the report (HTML 4, code page 1250)\n"
      "  section.svg          the drawing the report shows\n"
      "\n"
      "Options:\n"
      "  -h, --help  show this text and exit\n",
      AOut);
}

// Text for the terminal: code page 1250 bytes as UTF-8.
std::string Out(const AnsiString& AText) {
  return vcl::Cp1250ToUtf8(AText);
}

std::string Bytes(std::uintmax_t ASize) {
  return std::to_string(ASize) + " bytes";
}

// Returns the process's exit status: 1 for the two failures it reports itself, 0 once everything
// is written and printed. Exceptions from the section calls or the file system pass through to
// main, which prints them and also returns 1.
int Run(const fs::path& ADirectory) {
  // Neither call needs the directory to exist yet. With the default "." and /home/u as the current
  // directory this gives /home/u/, so the paths printed later are complete and hold no dot.
  const fs::path Dir = fs::absolute(ADirectory).lexically_normal();
  // The libraries take file names in code page 1250: a path it cannot hold is refused, not altered.
  AnsiString DocumentFile, ReportFile, DrawingFile;
  // All three names are converted before anything is created, so a refused path leaves nothing on
  // the disk.
  try {
    DocumentFile = vcl::Utf8ToCp1250((Dir / kDocumentName).string(), vcl::TConversion::Strict);
    ReportFile = vcl::Utf8ToCp1250((Dir / kReportName).string(), vcl::TConversion::Strict);
    DrawingFile = vcl::Utf8ToCp1250((Dir / kDrawingName).string(), vcl::TConversion::Strict);
  } catch (const vcl::EConvertError&) {
    std::fprintf(stderr,
                 "loma-demo: the directory '%s' has characters outside code page 1250, which the libraries' file "
                 "names use; choose another directory\n",
                 Dir.c_str());
    return 1;
  }
  // With an error code the call does not throw, and the message can name the directory. The code
  // is tested and not the return value, which is false for a directory that already exists.
  std::error_code Ec;
  fs::create_directories(Dir, Ec);
  if (Ec) {
    std::fprintf(stderr, "loma-demo: cannot create the directory '%s': %s\n", Dir.c_str(), Ec.message().c_str());
    return 1;
  }

  // Create the document, close it, and work only with what reading it back gives.
  const section::TSection Created = section::MakeDemoSection();
  section::SaveSection(Created, DocumentFile);
  section::TDocumentInfo Info;
  // Info is filled here, so the save has to come first and every use of Info after it.
  const section::TSection Section = section::LoadSection(DocumentFile, Info);
  const section::TSectionResults R = section::Analyse(Section);
  section::WriteReport(Section, Info, R, {ReportFile, DrawingFile, kDrawingName, kDocumentName});

  const section::TSectionProperties& P = R.Properties;
  // Each call returns a temporary string that lives until the end of the printf statement using
  // it. Its c_str() must not be kept beyond that statement.
  const auto F = [](vcl::Extended AValue, int ADecimals) { return Out(FormatPlain(AValue, ADecimals)); };
  std::printf("Loma demo: cross-section calculator\n");
  std::printf("  %s\n\n", Out(Section.Title).c_str());

  // The size is asked for through the file system path, not the code page 1250 name given to the
  // libraries. A missing file makes file_size throw, which ends the run with status 1.
  std::printf("Document  %s  (%s)\n", (Dir / kDocumentName).c_str(), Bytes(fs::file_size(Dir / kDocumentName)).c_str());
  std::printf("  created, closed and reopened read-only; program identifier LSEC (0x%08X), version %u\n",
              static_cast<unsigned>(Info.ProgramId), static_cast<unsigned>(Info.Version));
  for (const auto& B : Info.Blocks) {
    std::string What;
    switch (B.Number) {
      case section::sbOutline:
        What = "outline       TRegionNodeList, " + std::to_string(Section.Outline->GetCount()) +
               " nodes (lines and a fillet arc)";
        break;
      case section::sbCheckPoints:
        What = "check points  TXYPtList, " + std::to_string(Section.CheckPoints->GetCount()) + " points with names";
        break;
      case section::sbDimensions:
        What = "dimensions    " + std::to_string(Section.Dimensions.size()) + " TKTKota";
        break;
      case section::sbLoad:
        // The force is held in newtons and shown in kilonewtons: 50000 becomes 50 kN.
        What = "load          TKTKacena, N = " + F(Section.Load->GetValue() / 1000, 1) + " kN at (" +
               F(Section.Load->GetPoint().X, 1) + ", " + F(Section.Load->GetPoint().Y, 1) + ") mm";
        break;
      // A block with any other number still gets its line, with its number and size.
      default: What = "(unknown block)";
    }
    std::printf("  block %d  %5d B  %s\n", static_cast<int>(B.Number), static_cast<int>(B.Size), What.c_str());
  }
  std::printf("  comment   \"%s\"\n\n", Out(Info.Comment).c_str());

  std::printf("Section (outline as a polygon of %d points, arcs within %s mm)\n", static_cast<int>(P.PolygonPoints),
              F(P.Tolerance, 3).c_str());
  // The cast makes the subtraction run in Extended whatever type the coordinates have; corners at
  // 0 and 100 give a width of 100 mm.
  std::printf("  bounding rectangle  %s x %s mm\n",
              F(static_cast<vcl::Extended>(P.Bounds.B.X) - P.Bounds.A.X, 1).c_str(),
              F(static_cast<vcl::Extended>(P.Bounds.B.Y) - P.Bounds.A.Y, 1).c_str());
  std::printf("  area                A   = %s mm2\n", F(P.Area, 1).c_str());
  std::printf("  centroid            xT  = %s mm, yT = %s mm\n", F(P.Cx, 1).c_str(), F(P.Cy, 1).c_str());
  std::printf("  second moments      Ix  = %s mm4, Iy = %s mm4\n", F(P.Ix, 0).c_str(), F(P.Iy, 0).c_str());
  std::printf("  product moment      Ixy = %s mm4\n\n", F(P.Ixy, 0).c_str());

  std::printf("Stress plane sigma = a + b x + c y (3 x 3 linear system, Gaussian elimination)\n");
  // The unknowns stand in the order a, b, c. The slopes get one more decimal because they are
  // multiplied by coordinates: rounding b by 0.000005 shifts the stress at x = 100 mm by 0.0005
  // N/mm2.
  std::printf("  a = %s N/mm2, b = %s N/mm3, c = %s N/mm3\n", F(R.System.X[0], 4).c_str(), F(R.System.X[1], 5).c_str(),
              F(R.System.X[2], 5).c_str());
  std::printf("  stresses at the check points (tension positive):\n");
  for (std::size_t I = 0; I < R.Stresses.size(); ++I)
    std::printf("    %zu  %-30s sigma = %7s N/mm2\n", I + 1, Out(R.Stresses[I].Name).c_str(),
                F(R.Stresses[I].Sigma, 1).c_str());
  // At the centroid the bending terms vanish, so the stress must equal N / A: 50000 N on 2000 mm2
  // would give 25 N/mm2. The quotient is left to the reader; nothing here compares the two sides.
  std::printf("  check: sigma at the centroid = %s N/mm2 = N / A = %s N / %s mm2\n\n", F(R.SigmaAtCentroid, 1).c_str(),
              F(Section.Load->GetValue(), 0).c_str(), F(P.Area, 1).c_str());

  std::printf("Report    %s  (%s)\n", (Dir / kReportName).c_str(), Bytes(fs::file_size(Dir / kReportName)).c_str());
  std::printf("Drawing   %s  (%s)\n", (Dir / kDrawingName).c_str(), Bytes(fs::file_size(Dir / kDrawingName)).c_str());
  std::printf("Open the report in a browser: file://%s\n", (Dir / kReportName).c_str());
  return 0;
}

}  // namespace

// Arguments are read from left to right and all of them are accepted before Run writes a file. The
// exit status is 0 for success or help, 1 for a failed run and 2 for a wrong command line.
int main(int argc, char** argv) {
  fs::path Directory = ".";
  // Directory already holds a default, so a separate flag has to tell whether the user gave one.
  bool HaveDirectory = false;
  bool OptionsEnd = false;
  for (int I = 1; I < argc; ++I) {
    const std::string A = argv[I];
    if (!OptionsEnd && (A == "-h" || A == "--help")) {
      Usage(stdout);
      return 0;
    }
    // After "--" every argument counts as a directory, so "-- -out" writes into "-out".
    if (!OptionsEnd && A == "--") {
      OptionsEnd = true;
    } else if (!OptionsEnd && A.size() > 1 && A[0] == '-') {
      // A lone "-" does not come here, because of the length test, and is taken as a directory
      // name.
      std::fprintf(stderr, "loma-demo: unknown option '%s'\nTry 'loma-demo --help'.\n", A.c_str());
      return 2;
    } else if (HaveDirectory) {
      std::fprintf(stderr, "loma-demo: only one directory may be given ('%s' is the second)\nTry 'loma-demo --help'.\n",
                   A.c_str());
      return 2;
    } else {
      Directory = A;
      HaveDirectory = true;
    }
  }
  try {
    return Run(Directory);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "loma-demo: %s\n", E.what());
    return 1;
  }
}
