#pragma once
// NibDump: a diagnostic text writer and the fixed number texts for it.
//
// TDumpFile creates (or empties) a text file and appends pieces and lines, handing every piece to the
// system at once so that the file stays complete if the program stops abruptly. Lines end with
// carriage return and line feed. Every file operation is checked: a failure raises vcl::EInOutError
// with the system's error code from the operation that met it (a failing constructor leaves no object).
#include <initializer_list>
#include <span>

#include "lomaunit/Export.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/TextFile.h"

namespace loma {

class LOMA_UNIT_API TDumpFile {
 public:
  explicit TDumpFile(const vcl::AnsiString& AFileName);
  // Closes the file when Close was not called; a failure then goes to vcl::ReportDestructorError.
  ~TDumpFile();
  TDumpFile(const TDumpFile&) = delete;
  TDumpFile& operator=(const TDumpFile&) = delete;

  // The items one after another, nothing between them; the file is flushed after each. The items come
  // as a list ({"a", I2S(N)}) or from any array built at run time (a vector, a part of one).
  void Write(std::span<const vcl::AnsiString> AItems);
  void Write(std::initializer_list<vcl::AnsiString> AItems) { Write(std::span(AItems.begin(), AItems.size())); }
  // Write(AItems), then the line end.
  void Writeln(std::span<const vcl::AnsiString> AItems);
  void Writeln(std::initializer_list<vcl::AnsiString> AItems = {}) {
    Writeln(std::span(AItems.begin(), AItems.size()));
  }
  // Closes the file; raises vcl::EInOutError when it cannot. A second call does nothing.
  void Close();

 private:
  vcl::TTextFile FFile;
};

// Decimal text, "-" before negatives, no fill.
LOMA_UNIT_API vcl::AnsiString I2S(vcl::Integer AValue);
// I2S right-aligned in AWidth characters, spaces on the left; a longer text is not cut.
LOMA_UNIT_API vcl::AnsiString I2SF(vcl::Integer AValue, vcl::Byte AWidth);
// 23 characters: blank or "-", one digit, ".", 14 digits, "E", the exponent's sign and four digits
// (" 1.00000000000000E+0000"). Infinities and NaN give " INF", "-INF" and " NAN".
LOMA_UNIT_API vcl::AnsiString E2S(vcl::Extended AValue);
// Fixed point with ADecimals rounded decimals, right-aligned in AWidth characters; a longer text is not
// cut. A value that rounds to zero has no minus sign.
LOMA_UNIT_API vcl::AnsiString E2SF(vcl::Extended AValue, vcl::Byte AWidth, vcl::Byte ADecimals);

}  // namespace loma
