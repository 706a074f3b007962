/*
 * Writes diagnostic text through one open file and formats numbers as text for it. Writeln and the
 * list overloads end in the span form of Write, which flushes piece by piece, so a failure midway
 * leaves the earlier items written.
 */
#include "lomaunit/system/NibDump.h"

#include <cmath>

#include "platform/rtl/DestructorError.h"
#include "platform/rtl/Format.h"

namespace loma {

using vcl::AnsiString;

TDumpFile::TDumpFile(const AnsiString& AFileName) : FFile(AFileName) {}

TDumpFile::~TDumpFile() {
  if (!FFile.IsOpen()) return;
  // An exception that left the destructor would end the program, so the failure is reported
  // instead.
  try {
    FFile.Close();
  } catch (const std::exception& E) {
    vcl::ReportDestructorError("TDumpFile", E);
  }
}

void TDumpFile::Write(std::span<const AnsiString> AItems) {
  for (const AnsiString& Item : AItems) {
    FFile.Write(Item);
    FFile.Flush();
  }
}

void TDumpFile::Writeln(std::span<const AnsiString> AItems) {
  Write(AItems);
  FFile.Write("\r\n");
  FFile.Flush();
}

void TDumpFile::Close() {
  FFile.Close();
}

namespace {
AnsiString PadLeft(AnsiString AText, unsigned AWidth) {
  if (AText.size() < AWidth) AText.insert(0, AWidth - AText.size(), ' ');
  return AText;
}
}  // namespace

AnsiString I2S(vcl::Integer AValue) {
  return std::to_string(AValue);
}

AnsiString I2SF(vcl::Integer AValue, vcl::Byte AWidth) {
  return PadLeft(I2S(AValue), AWidth);
}

AnsiString E2S(vcl::Extended AValue) {
  if (std::isnan(AValue)) return " NAN";
  if (std::isinf(AValue)) return AValue < 0 ? "-INF" : " INF";
  AnsiString S = vcl::FloatToStrF(AValue, vcl::ffExponent, 15, 4);
  // The blank stands where a minus would, so both signs give equal widths.
  if (S[0] != '-') S.insert(0, 1, ' ');
  return S;
}

AnsiString E2SF(vcl::Extended AValue, vcl::Byte AWidth, vcl::Byte ADecimals) {
  return PadLeft(vcl::FloatToStrF(AValue, vcl::ffFixed, 18, ADecimals), AWidth);
}

}  // namespace loma
