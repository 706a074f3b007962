// The guides (docs/guide-*.md) cannot drift from the code: every C++ block of a guide is a program of
// examples/guides (the whole file, or a part of it between the lines "// [name]" and "// [/name]"),
// named by the comment line above the block, and every output a guide shows is what the program
// prints (or a file it writes) when the test runs it in an empty directory:
//   <!-- program: examples/guides/unit_first.cpp -->            the block is the file
//   <!-- program: examples/guides/comp_grid.cpp part: events --> the block is that part of the file
//   <!-- output: examples/guides/comp_first.cpp --once -->      the block is what it prints
//   <!-- output: examples/guides/unit_report.cpp > beams.html --> the block is the file it writes
// (files in code page 1250, shown in UTF-8 with LF line ends). Every program is quoted and run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/rtl/CodePage.h"

namespace {

namespace fs = std::filesystem;

const fs::path Source = LOMA_SOURCE_DIR;

std::string ReadText(const fs::path& APath) {
  std::ifstream In(APath, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

struct TBlock {
  std::string Guide;
  int Line = 0;         // of the marker
  std::string Kind;     // program, output
  std::string Program;  // examples/guides/...
  std::string Rest;     // "part: name", the arguments and "> file"
  std::string Text;     // the fenced block's lines, each with its line end
};

struct TGuides {
  std::vector<TBlock> Blocks;
  std::vector<std::string> Errors;
};

TGuides ReadGuides() {
  TGuides Result;
  const std::regex Marker(R"(<!-- (program|output): (\S+)\s*(.*?)\s*-->)");
  std::vector<fs::path> Guides;
  for (const auto& Entry : fs::directory_iterator(Source / "docs"))
    if (Entry.path().filename().string().rfind("guide-", 0) == 0 && Entry.path().extension() == ".md")
      Guides.push_back(Entry.path());
  std::sort(Guides.begin(), Guides.end());
  for (const fs::path& Guide : Guides) {
    std::vector<std::string> Lines;
    std::istringstream In(ReadText(Guide));
    for (std::string L; std::getline(In, L);) Lines.push_back(L);
    const std::string Name = Guide.filename().string();
    std::smatch M;
    const TBlock* Pending = nullptr;
    for (std::size_t I = 0; I < Lines.size(); ++I) {
      const std::string Where = Name + ":" + std::to_string(I + 1);
      if (std::regex_match(Lines[I], M, Marker)) {
        Result.Blocks.push_back({Name, static_cast<int>(I + 1), M[1], M[2], M[3], ""});
        Pending = &Result.Blocks.back();
        continue;
      }
      if (Lines[I].empty()) continue;
      if (Lines[I].rfind("```", 0) == 0) {
        std::string Text;
        std::size_t End = I + 1;
        for (; End < Lines.size() && Lines[End].rfind("```", 0) != 0; ++End) Text += Lines[End] + "\n";
        if (End == Lines.size()) Result.Errors.push_back(Where + ": the block does not end");
        if (Pending) {
          Result.Blocks.back().Text = Text;
        } else if (Lines[I] == "```cpp" || Lines[I] == "```c++") {
          Result.Errors.push_back(Where + ": a C++ block without its program (<!-- program: ... -->)");
        }
        Pending = nullptr;
        I = End;
        continue;
      }
      if (Pending) Result.Errors.push_back(Where + ": the marker above is not followed by a block");
      Pending = nullptr;
    }
  }
  return Result;
}

// The lines strictly between "// [name]" and "// [/name]".
std::string Part(const std::string& AText, const std::string& AName, bool& AFound) {
  std::istringstream In(AText);
  std::string Result;
  int State = 0;  // 0 before, 1 inside, 2 after
  for (std::string L; std::getline(In, L);) {
    std::string Trimmed = L.substr(std::min(L.size(), L.find_first_not_of(' ')));
    if (State == 0 && Trimmed == "// [" + AName + "]") {
      State = 1;
    } else if (State == 1 && Trimmed == "// [/" + AName + "]") {
      State = 2;
    } else if (State == 1) {
      Result += L + "\n";
    }
  }
  AFound = State == 2;
  return Result;
}

TEST(Guides, CodeBlocksAreTheGuidePrograms) {
  const TGuides G = ReadGuides();
  for (const std::string& E : G.Errors) ADD_FAILURE() << E;
  int Programs = 0;
  for (const TBlock& B : G.Blocks) {
    if (B.Kind != "program") continue;
    SCOPED_TRACE(B.Guide + ":" + std::to_string(B.Line) + " " + B.Program);
    ASSERT_TRUE(fs::exists(Source / B.Program));
    const std::string File = ReadText(Source / B.Program);
    if (B.Rest.empty()) {
      EXPECT_EQ(B.Text, File);
    } else {
      ASSERT_EQ(B.Rest.rfind("part: ", 0), 0u) << B.Rest;
      bool Found = false;
      const std::string Text = Part(File, B.Rest.substr(6), Found);
      EXPECT_TRUE(Found) << "no part " << B.Rest.substr(6);
      EXPECT_EQ(B.Text, Text);
    }
    ++Programs;
  }
  EXPECT_GT(Programs, 0);
}

TEST(Guides, EveryGuideProgramIsQuotedAndRun) {
  const TGuides G = ReadGuides();
  std::set<std::string> Quoted, Run;
  for (const TBlock& B : G.Blocks) (B.Kind == "program" ? Quoted : Run).insert(B.Program);
  for (const auto& Entry : fs::directory_iterator(Source / "examples/guides")) {
    if (Entry.path().extension() != ".cpp") continue;
    const std::string Program = "examples/guides/" + Entry.path().filename().string();
    EXPECT_TRUE(Quoted.count(Program)) << Program << " is quoted by no guide";
    EXPECT_TRUE(Run.count(Program)) << Program << ": no guide shows what it prints";
  }
}

struct TRun {
  int Status = -1;
  std::string Output;
  std::string Errors;
  fs::path Dir;
};

TRun RunProgram(const std::string& AProgram, const std::string& AArguments) {
  TRun R;
  std::string Template = (fs::temp_directory_path() / "loma-guide-XXXXXX").string();
  if (!mkdtemp(Template.data())) return R;
  R.Dir = Template;
  const fs::path Exe = fs::path(LOMA_GUIDE_BIN_DIR) / ("guide_" + fs::path(AProgram).stem().string());
  const std::string Command = "cd '" + R.Dir.string() + "' && '" + Exe.string() + "' " + AArguments + " 2>'" +
                              (R.Dir / ".stderr").string() + "'";
  FILE* Pipe = popen(Command.c_str(), "r");
  if (!Pipe) return R;
  char Buffer[4096];
  for (std::size_t N; (N = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;) R.Output.append(Buffer, N);
  const int Raw = pclose(Pipe);
  R.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
  R.Errors = ReadText(R.Dir / ".stderr");
  return R;
}

TEST(Guides, OutputsAreWhatTheProgramsPrint) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const TGuides G = ReadGuides();
  int Outputs = 0;
  for (const TBlock& B : G.Blocks) {
    if (B.Kind != "output") continue;
    SCOPED_TRACE(B.Guide + ":" + std::to_string(B.Line) + " " + B.Program + " " + B.Rest);
    std::string Arguments = B.Rest;
    std::string File;
    if (const std::size_t To = B.Rest.find('>'); To != std::string::npos) {
      Arguments = B.Rest.substr(0, To);
      File = B.Rest.substr(B.Rest.find_first_not_of(' ', To + 1));
    }
    const TRun R = RunProgram(B.Program, Arguments);
    EXPECT_EQ(R.Status, 0) << R.Errors;
    if (File.empty()) {
      EXPECT_EQ(B.Text, R.Output) << R.Errors;
    } else {
      std::string Text = vcl::Cp1250ToUtf8(ReadText(R.Dir / File));
      std::erase(Text, '\r');
      EXPECT_EQ(B.Text, Text);
    }
    if (!R.Dir.empty()) fs::remove_all(R.Dir);
    ++Outputs;
  }
  EXPECT_GT(Outputs, 0);
}

}  // namespace
