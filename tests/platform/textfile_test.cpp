/*
 * Checks the buffered text writer by comparing what was written with what the file holds at that
 * moment. /dev/full, which accepts an open and refuses writes with ENOSPC, makes the delayed
 * failure show up in turn at Flush, at Close and in the destructor. The destructor's failure goes
 * to a handler that is replaced for one test and then put back.
 */
#include "platform/rtl/TextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "ExpectError.h"
#include "ReadFile.h"
#include "TempDir.h"
#include "platform/rtl/DestructorError.h"
#include "platform/rtl/SysUtils.h"

using loma::test::ReadFile;

namespace {

TEST(TextFile, BuffersUntilFlushAndEndsLinesWithCrLf) {
  loma::test::TTempDir Dir;
  const std::string Name = Dir.File("t.txt");
  vcl::TTextFile F(Name);
  F.Write("a");
  F.WriteLine("b");
  EXPECT_EQ(ReadFile(Name), "");
  F.Flush();
  EXPECT_EQ(ReadFile(Name), "ab\r\n");
  // More than the buffer holds goes out whole, in order.
  const std::string Big(100000, 'x');
  F.Write("<");
  // Larger than the buffer; the < still waiting there has to go out first or the order breaks.
  F.Write(Big);
  F.Write(">");
  F.Close();
  EXPECT_EQ(ReadFile(Name), "ab\r\n<" + Big + ">");
  EXPECT_FALSE(F.IsOpen());
  F.Rewrite(Name);  // empties the file
  F.Close();
  EXPECT_EQ(ReadFile(Name), "");
}

TEST(TextFile, FailuresCarryTheSystemErrorCode) {
  loma::test::TTempDir Dir;
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { vcl::TTextFile F(Dir.File("no/dir/f")); }), ENOENT);
  vcl::TTextFile Closed;
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { Closed.Write("x"); }), EBADF);
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  vcl::TTextFile Full("/dev/full");
  Full.Write("buffered");  // nothing reaches the device yet
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { Full.Flush(); }), ENOSPC);
  Full.Write("again");
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { Full.Close(); }), ENOSPC);
  EXPECT_FALSE(Full.IsOpen());  // closed even though the close failed
}

// The handler is a plain function pointer and can capture nothing, so its result goes through this
// variable.
std::string GLastDestructorError;
void RecordDestructorError(const char* AClassName, const std::exception& AError) noexcept {
  GLastDestructorError = std::string(AClassName) + ": " + AError.what();
}

TEST(TextFile, DestructorHandsItsFailureToTheHandler) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const auto Previous = vcl::SetDestructorErrorHandler(&RecordDestructorError);
  GLastDestructorError.clear();
  {
    vcl::TTextFile Full("/dev/full");
    Full.Write("lost unless reported");
  }
  vcl::SetDestructorErrorHandler(Previous);
  // Prefix test: with ENOSPC 28, as on Linux, the entry starts with TTextFile: I/O error 28.
  EXPECT_EQ(GLastDestructorError.rfind("TTextFile: I/O error " + std::to_string(ENOSPC), 0), 0u)
      << GLastDestructorError;
}

}  // namespace

namespace {

TEST(TextFile, ANameWithAZeroByteNamesNoFile) {
  // The system would take the name only up to the zero byte: another file.
  loma::test::TTempDir Dir;
  // The zero byte is appended as a string of length 1, since a literal would end at it.
  const vcl::AnsiString Name = Dir.File("a") + std::string(1, '\0') + ".txt";
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { vcl::TTextFile F(Name); }), EINVAL);
  EXPECT_NE(access(Dir.File("a").c_str(), F_OK), 0);
}

}  // namespace
