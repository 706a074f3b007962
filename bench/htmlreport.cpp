// The HTML report writer against its peers, in one run: a report with one table of 20,000 rows by
// 5 cells (an inline cell start, an inline number, a line cell end), written
// - by THobHTMLCreator, which hands every inline piece to the system at once (two writes per cell);
// - by vcl::TTextFile with the same pieces and no flush per piece (the cost of flushing is the
//   difference to the first);
// - as the same bytes built in a std::string and written with one call.
// The three files are compared byte for byte before timing. Files go to the temporary directory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lomaunit/html/HobHTMLCr.h"
#include "platform/rtl/TextFile.h"

namespace {

using loma::HtmlNoColor;

constexpr int kRows = 20'000;
constexpr int kCells = 5;

const std::vector<std::string>& CellTexts() {
  static const std::vector<std::string> Texts = [] {
    std::vector<std::string> T;
    T.reserve(kRows * kCells);
    char Buf[32];
    for (int I = 0; I < kRows * kCells; ++I) {
      std::snprintf(Buf, sizeof Buf, "%.3f", I * 0.125);
      T.emplace_back(Buf);
    }
    return T;
  }();
  return Texts;
}

std::string FileName(const char* AName) {
  const char* Dir = std::getenv("TMPDIR");
  return std::string(Dir && *Dir ? Dir : "/tmp") + "/loma-bench-" + AName + "-" + std::to_string(getpid()) + ".htm";
}

void WithCreator(const std::string& AFile) {
  loma::THobHTMLCreator W(AFile, "Tabulka", HtmlNoColor, HtmlNoColor, "");
  W.TableBegin(loma::ahNone, HtmlNoColor, "", 1, HtmlNoColor, HtmlNoColor, HtmlNoColor, 2, 0);
  const auto& T = CellTexts();
  for (int R = 0; R < kRows; ++R) {
    W.TableRowNew(loma::ahNone, HtmlNoColor, loma::avNone);
    for (int C = 0; C < kCells; ++C) {
      W.TableCellBegin(loma::ahRight, HtmlNoColor, false, loma::avNone, 0, 0);
      W.WriteText(T[R * kCells + C]);
      W.TableCellEnd();
    }
  }
  W.TableEnd();
  W.Close();
}

const char* const kHead[] = {"<HTML>",
                             "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Strict//EN\">",
                             "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">",
                             "<META name=\"GENERATOR\" content=\"HobHTML Creator version 2.8\">",
                             "<HEAD>",
                             "<TITLE>Tabulka</TITLE>",
                             "</HEAD>",
                             "<BODY>",
                             "<!-- ***** BEGIN ***** -->"};

// The same pieces through a sink with Inline and Line.
template <class S>
void Pieces(S& ASink) {
  for (const char* L : kHead) ASink.Line(L);
  ASink.Line("<TABLE Border=1 CellPadding=2 CellSpacing=0>");
  const auto& T = CellTexts();
  for (int R = 0; R < kRows; ++R) {
    ASink.Line("<TR>");
    for (int C = 0; C < kCells; ++C) {
      ASink.Inline("<TD Align=Right>");
      ASink.Inline(T[R * kCells + C]);
      ASink.Line("</TD>");
    }
  }
  ASink.Line("</TABLE>");
  ASink.Line("");
  ASink.Line("<!-- ***** END ***** -->");
  ASink.Line("</BODY>");
  ASink.Line("</HTML>");
}

struct TFileSink {
  vcl::TTextFile F;
  void Inline(std::string_view S) { F.Write(S); }
  void Line(std::string_view S) { F.WriteLine(S); }
};

void WithTextFile(const std::string& AFile) {
  TFileSink S{vcl::TTextFile(AFile)};
  Pieces(S);
  S.F.Close();
}

struct TStringSink {
  std::string Out;
  void Inline(std::string_view S) { Out += S; }
  void Line(std::string_view S) { (Out += S) += "\r\n"; }
};

void WithString(const std::string& AFile) {
  TStringSink S;
  S.Out.reserve(3 * 1024 * 1024);
  Pieces(S);
  const int Fd = ::open(AFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (Fd < 0) std::abort();
  std::size_t Done = 0;
  while (Done < S.Out.size()) {
    const ssize_t N = ::write(Fd, S.Out.data() + Done, S.Out.size() - Done);
    if (N <= 0) std::abort();
    Done += static_cast<std::size_t>(N);
  }
  if (::close(Fd) != 0) std::abort();
}

std::string ReadFile(const std::string& APath) {
  std::ifstream In(APath, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// The peers are only worth comparing when they write the same bytes.
void CheckSameBytes() {
  const std::string A = FileName("check-a"), B = FileName("check-b"), C = FileName("check-c");
  WithCreator(A);
  WithTextFile(B);
  WithString(C);
  const std::string Bytes = ReadFile(A);
  const bool Same = Bytes == ReadFile(B) && Bytes == ReadFile(C);
  std::remove(A.c_str());
  std::remove(B.c_str());
  std::remove(C.c_str());
  if (!Same) {
    std::fprintf(stderr, "the peers write different bytes\n");
    std::abort();
  }
}

template <void (*Write)(const std::string&)>
void Run(benchmark::State& AState, const char* AName) {
  static const bool Checked = (CheckSameBytes(), true);
  (void)Checked;
  const std::string File = FileName(AName);
  for (auto _ : AState) Write(File);
  AState.SetItemsProcessed(AState.iterations() * kRows * kCells);
  AState.SetBytesProcessed(AState.iterations() * static_cast<std::int64_t>(ReadFile(File).size()));
  std::remove(File.c_str());
}

void BM_HobHTMLCreator(benchmark::State& S) {
  Run<WithCreator>(S, "creator");
}
void BM_TextFileNoFlushPerPiece(benchmark::State& S) {
  Run<WithTextFile>(S, "textfile");
}
void BM_StringWrittenOnce(benchmark::State& S) {
  Run<WithString>(S, "string");
}

BENCHMARK(BM_HobHTMLCreator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFileNoFlushPerPiece)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringWrittenOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
