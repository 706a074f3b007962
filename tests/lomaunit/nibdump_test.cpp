/*
 * Checks a dump file writer and the number formatters that feed it, comparing exact bytes. The
 * file tests read the file back while the writer is still open, so a write that stayed in a buffer
 * would fail them. The error tests expect the system's error code from the failing call itself.
 */
#include "lomaunit/system/NibDump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <span>
#include <vector>

#include "ExpectError.h"
#include "ReadFile.h"
#include "TempDir.h"
#include "platform/rtl/SysUtils.h"

using namespace loma;

using loma::test::ReadFile;

namespace {

TEST(DumpFile, PiecesLinesAndEmptying) {
  loma::test::TTempDir Dir;
  const std::string Name = Dir.File("dump.txt");
  // The temporary stream is destroyed at the end of this statement, so the old text is on disk
  // before the dump file opens.
  std::ofstream(Name) << "old contents that must go";
  TDumpFile D(Name);
  EXPECT_EQ(ReadFile(Name), "");
  D.Write({"a", "b"});
  EXPECT_EQ(ReadFile(Name), "ab");  // on disk at once, not at close
  D.Writeln({"c"});
  D.Writeln();
  D.Writeln({"", "x", I2S(-7)});
  EXPECT_EQ(ReadFile(Name), "abc\r\n\r\nx-7\r\n");
  D.Close();
  D.Close();
  EXPECT_EQ(ReadFile(Name), "abc\r\n\r\nx-7\r\n");
}

TEST(DumpFile, ItemsFromAnyArray) {
  // Items built at run time: a vector, or a part of an array.
  loma::test::TTempDir Dir;
  const std::string Name = Dir.File("dump.txt");
  const std::vector<vcl::AnsiString> Items = {"x=", I2SF(5, 3), ";"};
  TDumpFile D(Name);
  D.Write(Items);
  D.Writeln(std::span(Items).first(1));
  // An empty list still ends the line, giving the second CR LF.
  D.Writeln(std::vector<vcl::AnsiString>{});
  D.Close();
  EXPECT_EQ(ReadFile(Name), "x=  5;x=\r\n\r\n");
}

TEST(DumpFile, EveryFailureRaisesTheIoError) {
  loma::test::TTempDir Dir;
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { TDumpFile D(Dir.File("no/such/dir/d.txt")); }), ENOENT);
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TDumpFile Full("/dev/full");
  // Opening /dev/full succeeds and writing to it fails, so the error must come from the write.
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { Full.Write({"x"}); }), ENOSPC);
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { Full.Writeln(); }), ENOSPC);
  Full.Close();
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { Full.Write({"after close"}); }), EBADF);
}

TEST(DumpNumbers, FixedTexts) {
  EXPECT_EQ(I2S(0), "0");
  EXPECT_EQ(I2S(-7), "-7");
  // Written as a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(I2S(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(I2SF(42, 5), "   42");
  EXPECT_EQ(I2SF(123456, 3), "123456");
  EXPECT_EQ(I2SF(-1, 0), "-1");
  EXPECT_EQ(I2SF(7, 255), std::string(254, ' ') + "7");

  EXPECT_EQ(E2S(1), " 1.00000000000000E+0000");
  EXPECT_EQ(E2S(-1234.5L), "-1.23450000000000E+0003");
  EXPECT_EQ(E2S(0), " 0.00000000000000E+0000");
  EXPECT_EQ(E2S(1e-300L), " 1.00000000000000E-0300");
  EXPECT_EQ(E2S(1.18973149535723176502e4932L), " 1.18973149535723E+4932");
  EXPECT_EQ(E2S(2.0L / 3.0L), " 6.66666666666667E-0001");
  // Sign or blank, digit, point, 14 decimals, E, exponent sign and four digits: 1+1+1+14+1+1+4 =
  // 23.
  EXPECT_EQ(E2S(-1).size(), 23u);

  EXPECT_EQ(E2SF(3.14159L, 8, 2), "    3.14");
  EXPECT_EQ(E2SF(-0.5L, 0, 1), "-0.5");
  EXPECT_EQ(E2SF(2.5L, 0, 0), "3");  // half away from zero
  // Rounding to zero drops the minus sign.
  EXPECT_EQ(E2SF(-0.04L, 6, 1), "   0.0");
  EXPECT_EQ(E2SF(1234567.891L, 3, 2), "1234567.89");
  EXPECT_EQ(E2SF(1e20L, 0, 1), "100000000000000000000.0");
}

}  // namespace
