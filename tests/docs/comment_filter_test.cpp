// The input filter of the API reference (docs/api/CommentFilter.h): which comments become Doxygen
// comments, what is escaped, and that code is never changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommentFilter.h"

namespace {

// One row of the table: a small header as the filter gets it and the complete text expected back.
// The texts are compared whole, so an added space or a lost line end fails the row as much as a
// wrong comment sign.
struct TCase {
  // Printed when the row fails; all rows run in one test, so this is what tells them apart.
  const char* Name;
  const char* Input;
  const char* Output;
};

// Each row after the first opens with an include, so the comment that follows it stands past the
// place of the file's description and gets no \file. Backslashes are doubled by the C++ literals:
// the expected text for vector<bool> holds one backslash before each angle bracket, while the
// quoted "<class>" in the same comment keeps its brackets bare.
const TCase Cases[] = {
    {"the first block describes the file", "#pragma once\n// The data file.\n// Two lines.\n#include <x>\n",
     "#pragma once\n/// The data file.\n/// Two lines. \\file\n#include <x>\n"},
    {"a block above a declaration documents it; one before a blank line does not",
     "#include <x>\n// Section.\n\n// Adds.\nint Add(int A);\n",
     "#include <x>\n// Section.\n\n/// Adds.\nint Add(int A);\n"},
    {"members, enumerators and trailing comments with their continuation lines",
     "#include <x>\nclass TA {\n public:\n  // Count.\n  int F() const;\n  int FX = 0;  // the x,\n"
     "               // in pixels\n  // Next.\n  int FY;\n};\nenum E {\n  eA,  // first\n  eB\n};\n",
     "#include <x>\nclass TA {\n public:\n  /// Count.\n  int F() const;\n  int FX = 0;  ///< the x,\n"
     "               ///< in pixels\n  /// Next.\n  int FY;\n};\nenum E {\n  eA,  ///< first\n  eB\n};\n"},
    {"comments in function bodies and initializers stay",
     "#include <x>\ninline int F() {\n  // step\n  int A = 1;  // one\n  return A;\n}\n"
     "struct TB {\n  int G() {\n    return 1;  // one\n  }\n  int H() { return 2; }  // two\n};\n",
     "#include <x>\ninline int F() {\n  // step\n  int A = 1;  // one\n  return A;\n}\n"
     "struct TB {\n  int G() {\n    return 1;  // one\n  }\n  int H() { return 2; }  ///< two\n};\n"},
    {"macros: documented above, their bodies untouched",
     "#include <x>\n// Declares.\n#define M(X) \\\n  int X; \\\n  // inside\n#define N 1  // one\n",
     "#include <x>\n/// Declares.\n#define M(X) \\\n  int X; \\\n  // inside\n#define N 1  ///< one\n"},
    {"nothing to document: a closing brace, an access label, a class macro, a namespace line",
     "#include <x>\nclass TC {\n  // the macro\n  VCL_DECLARE_CLASS(TClassInfo)\n  // label\n public:\n  int A;\n"
     "  // end\n};\nnamespace n {  // open\n}  // namespace n\n",
     "#include <x>\nclass TC {\n  // the macro\n  VCL_DECLARE_CLASS(TClassInfo)\n  // label\n public:\n  int A;\n"
     "  // end\n};\nnamespace n {  // open\n}  // namespace n\n"},
    {"commands and markup escaped outside quotes and code spans",
     "#include <x>\n// Raises E with \"<class>: <AMsg>.\" for a vector<bool> & \\SOFTWARE\\Loma (\\_) @ #1 50 % $x.\n"
     "// Use `a<b>` but \"odd <quote.\nint A;\n",
     "#include <x>\n/// Raises E with \"<class>: <AMsg>.\" for a vector\\<bool\\> \\& \\\\SOFTWARE\\\\Loma (\\\\\\_) "
     "\\@ \\#1 50 "
     "\\% \\$x.\n/// Use `a<b>` but \"odd \\<quote.\nint A;\n"},
    {"indented lines are examples: code blocks, not escaped",
     "#include <x>\n// Declared so:\n//   enum E { eA };\n//   VCL_ENUM_INFO(E, eA)  // <names>\n// and <done>.\nint "
     "A;\n",
     "#include <x>\n/// Declared so:\n///   \\code enum E { eA };\n///   VCL_ENUM_INFO(E, eA)  // <names> \\endcode\n"
     "/// and \\<done\\>.\nint A;\n"},
    {"a // inside a string or after a digit separator is no comment",
     "#include <x>\ninline const char* U = \"http://x\";  // the address\ninline int K = 1'000;  // 'k'\n",
     "#include <x>\ninline const char* U = \"http://x\";  ///< the address\ninline int K = 1'000;  ///< 'k'\n"},
    {"templates and nested classes are scopes",
     "#include <x>\ntemplate <class T>\nclass TL {\n public:\n  struct TItem {\n    T FValue;  // the value\n  "
     "};\n};\n",
     "#include <x>\ntemplate <class T>\nclass TL {\n public:\n  struct TItem {\n    T FValue;  ///< the value\n  "
     "};\n};\n"},
};

TEST(CommentFilter, TurnsCommentsIntoDocumentation) {
  // EXPECT rather than ASSERT, so one failing row does not hide the results of the rows after it.
  for (const TCase& C : Cases) EXPECT_EQ(lomadoc::FilterHeader(C.Input), C.Output) << C.Name;
}

// Splits at line feeds and drops them: "a\nb\n" and "a\nb" both give two lines, an empty text
// gives none, and a carriage return stays at the end of its line.
std::vector<std::string> Lines(const std::string& AText) {
  std::vector<std::string> Result;
  std::istringstream In(AText);
  for (std::string L; std::getline(In, L);) Result.push_back(L);
  return Result;
}

// Over every header of the libraries: the same lines, each changed at most from its // on, and
// only by turning that // into a Doxygen comment.
TEST(CommentFilter, KeepsEveryLineAndAllCodeOfTheHeaders) {
  int Headers = 0;
  int Documented = 0;
  for (const char* Dir : {"platform", "lomaunit", "lomacomp"}) {
    // A missing directory makes the iterator throw, which fails the test instead of passing over
    // the library.
    for (const auto& Entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(LOMA_SOURCE_DIR) / Dir)) {
      if (Entry.path().extension() != ".h") continue;
      // Read as bytes, so the filter gets the line ends just as they are on disk.
      std::ifstream In(Entry.path(), std::ios::binary);
      std::ostringstream Text;
      Text << In.rdbuf();
      const std::vector<std::string> Before = Lines(Text.str());
      const std::vector<std::string> After = Lines(lomadoc::FilterHeader(Text.str()));
      // Must stop the test: the loop below uses one index for both lists and would read past the
      // end of a shorter result.
      ASSERT_EQ(Before.size(), After.size()) << Entry.path();
      for (std::size_t I = 0; I < Before.size(); ++I) {
        // An unchanged line is always accepted, since many comments, such as those in function
        // bodies, are meant to stay plain.
        if (Before[I] == After[I]) continue;
        // Where the comment starts in the original line: 8 for "int A;  // x", so the first eight
        // characters, spaces included, must come back the same.
        const std::size_t At = Before[I].find("//");
        // A changed line without any // means that code was altered; the position is also needed
        // by the comparisons below.
        ASSERT_NE(At, std::string::npos) << Entry.path() << ":" << I + 1;
        EXPECT_EQ(Before[I].substr(0, At), After[I].substr(0, At)) << Entry.path() << ":" << I + 1;
        // Three characters are enough for both forms, as "///<" begins with "///" too.
        EXPECT_TRUE(After[I].compare(At, 3, "///") == 0) << Entry.path() << ":" << I + 1 << ": " << After[I];
        // Counts changed lines, not comment blocks: a block of three converted lines adds three.
        ++Documented;
      }
      ++Headers;
    }
  }
  // Without these lower limits the test would pass with nothing checked, if no header were found
  // or the filter returned its input unchanged.
  EXPECT_GT(Headers, 100);
  EXPECT_GT(Documented, 1000);  // the comments of the headers do reach the reference
}

}  // namespace
