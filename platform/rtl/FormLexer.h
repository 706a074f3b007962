#pragma once
// TParser: the tokens of a form file.
//
//   identifiers   letters, digits and '_', not starting with a digit
//   integers      -12, $7F (hexadecimal)
//   floats        1.5, -2E-10, 1. (an integer with a fraction, possibly empty, or an exponent)
//   strings       'it''s' and #nnn or #$hh codes, adjoining parts joined: 'a'#232'b'. A code up to 255
//                 is that byte; a larger one is a Unicode character (as other writers emit them,
//                 #352 for S with caron) and stands for its code page 1250 byte; a character that the
//                 code page lacks is an error
//   binary        { hex digits, spaces and line breaks allowed }
//   symbols       = : . , [ ] < > ( ) + -
//
// Lines end with LF, CR LF or CR. A text that starts with a UTF-8 byte-order mark is UTF-8: it is
// converted to code page 1250 first (a character that the code page lacks is an error). Every error
// raises EParserError "Line <n>: <what>".
#include <string>
#include <string_view>

#include "platform/Export.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

namespace vcl {

// A malformed form file: the message names the line and what was expected.
VCL_EXCEPTION(EParserError, EReadError, "Parser error")

enum TTokenKind { toEOF, toSymbol, toIdent, toString, toInteger, toFloat, toBinary };

class LOMA_PLATFORM_API TParser {
 public:
  explicit TParser(std::string AText);
  TParser(const TParser&) = delete;
  TParser& operator=(const TParser&) = delete;

  // Moves to the next token.
  void NextToken();
  TTokenKind Token() const noexcept { return FToken; }
  // The identifier, the number as written, the bytes of a string or of binary data.
  const AnsiString& TokenString() const noexcept { return FTokenString; }
  // The character of a symbol token.
  char TokenSymbol() const noexcept { return FSymbol; }
  // The line on which the current token starts (from 1).
  int SourceLine() const noexcept { return FTokenLine; }
  // The offset of the current token in the text; it changes whenever a token is consumed.
  std::size_t SourcePos() const noexcept { return FTokenPos; }

  bool IsSymbol(char ASymbol) const noexcept { return FToken == toSymbol && FSymbol == ASymbol; }
  // An identifier equal to AIdent without regard to case.
  bool IsIdent(std::string_view AIdent) const noexcept;

  // Checks the current token and moves past it; otherwise "<AExpected> expected but <token> found".
  void SkipSymbol(char ASymbol);
  void SkipIdent(std::string_view AIdent);
  // The identifier, then moves past it.
  AnsiString TakeIdent(std::string_view AExpected = "identifier");

  // "Line <n>: <AExpected> expected but <current token> found".
  [[noreturn]] void Expected(std::string_view AExpected) const;
  // "Line <n>: <AMessage>" (the line of the current token unless given).
  [[noreturn]] void Error(const AnsiString& AMessage) const;
  [[noreturn]] void ErrorAt(int ALine, const AnsiString& AMessage) const;
  // The current token as a message shows it: 'end', '=', string 'abc', number 12, end of file.
  AnsiString TokenDescription() const;

 private:
  char Peek(std::size_t AOffset = 0) const noexcept;
  void SkipBlanks();
  void NewLine();
  void ReadIdent();
  void ReadNumber();
  void ReadString();
  void ReadBinary();

  std::string FText;
  std::size_t FPos = 0;
  int FLine = 1;
  TTokenKind FToken = toEOF;
  AnsiString FTokenString;
  char FSymbol = 0;
  int FTokenLine = 1;
  std::size_t FTokenPos = 0;
};

}  // namespace vcl
