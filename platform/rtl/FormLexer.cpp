/*
 * Turns a form text into tokens, one at a time. The constructor converts marked UTF-8 text to code
 * page 1250 and loads the first token; after that NextToken skips blanks, notes where the token
 * starts and picks a reading method by its first character. That method advances FPos and leaves
 * the kind in FToken and the decoded text in FTokenString, which the following NextToken clears.
 * The Skip and Take methods test the current token before moving on, so their messages describe
 * the token that did not fit.
 */
#include "platform/rtl/FormLexer.h"

#include <string>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/HexDigits.h"
#include "platform/rtl/Ident.h"

namespace vcl {

namespace {

using detail::HexValue;

bool IsIdentStart(char C) noexcept {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsDigit(char C) noexcept {
  return C >= '0' && C <= '9';
}
bool IsIdentChar(char C) noexcept {
  return IsIdentStart(C) || IsDigit(C);
}
// Shows codes 33 to 126 as the quoted character and others by number, so a tab appears as #9 and a
// space as #32. The cast keeps bytes above 127 positive: byte E8 gives #232, not a negative
// number.
AnsiString CharDescription(char C) {
  const auto Code = static_cast<unsigned char>(C);
  if (Code > 32 && Code < 127) return AnsiString("'") + C + "'";
  AnsiString Result = "#";
  Result += std::to_string(Code);
  return Result;
}

// '{' is missing because it starts binary data. '}' is consumed by ReadBinary, so one met outside
// a block is an invalid character.
constexpr std::string_view Symbols = "=:.,[]<>()+-";

}  // namespace

TParser::TParser(std::string AText) : FText(std::move(AText)) {
  // A UTF-8 byte-order mark: the text is UTF-8, and its strings become code page 1250 bytes.
  if (FText.starts_with("\xEF\xBB\xBF")) {
    try {
      FText = Utf8ToCp1250(std::string_view(FText).substr(3), TConversion::Strict);
    } catch (const EConvertError& E) {
      throw EParserError("Line 1: The UTF-8 form text holds characters outside code page 1250: " + E.GetMessage());
    }
  }
  // Loads the first token, so a caller can test Token() right after construction.
  NextToken();
}

// Past the end the result is '\0', which is no letter, digit or quote, so the scanning loops stop
// by themselves. A zero byte in the text looks the same, which is why the code that must recognise
// the end compares FPos with the size.
char TParser::Peek(std::size_t AOffset) const noexcept {
  return FPos + AOffset < FText.size() ? FText[FPos + AOffset] : '\0';
}

bool TParser::IsIdent(std::string_view AIdent) const noexcept {
  return FToken == toIdent && SameText(FTokenString, AIdent);
}

// Expects FPos on a line break. CR LF moves two characters but counts as one line.
void TParser::NewLine() {
  if (Peek() == '\r' && Peek(1) == '\n') ++FPos;
  ++FPos;
  ++FLine;
}

void TParser::SkipBlanks() {
  while (FPos < FText.size()) {
    const char C = FText[FPos];
    if (C == ' ' || C == '\t')
      ++FPos;
    else if (C == '\n' || C == '\r')
      NewLine();
    else
      break;
  }
}

void TParser::NextToken() {
  SkipBlanks();
  // Saved before reading, because a binary block moves FLine on while errors about the token
  // should name its first line.
  FTokenLine = FLine;
  FTokenPos = FPos;
  FTokenString.clear();
  FSymbol = 0;
  if (FPos >= FText.size()) {
    FToken = toEOF;
    return;
  }
  const char C = Peek();
  // Numbers are tried before symbols, so '-' joins a following digit or '$': "-5" is one integer,
  // while "-INF" becomes the symbol '-' and an identifier.
  if (IsIdentStart(C))
    ReadIdent();
  else if (IsDigit(C) || C == '$' || (C == '-' && (IsDigit(Peek(1)) || Peek(1) == '$')))
    ReadNumber();
  else if (C == '\'' || C == '#')
    ReadString();
  else if (C == '{')
    ReadBinary();
  else if (Symbols.find(C) != std::string_view::npos) {
    FToken = toSymbol;
    FSymbol = C;
    ++FPos;
  } else {
    Error("Invalid character " + CharDescription(C));
  }
}

void TParser::ReadIdent() {
  const std::size_t Start = FPos;
  while (IsIdentChar(Peek())) ++FPos;
  FToken = toIdent;
  FTokenString = FText.substr(Start, FPos - Start);
}

void TParser::ReadNumber() {
  const std::size_t Start = FPos;
  FToken = toInteger;
  if (Peek() == '-') ++FPos;
  if (Peek() == '$') {
    ++FPos;
    if (HexValue(Peek()) < 0) Error("Hexadecimal digits expected after '$'");
    while (HexValue(Peek()) >= 0) ++FPos;
  } else {
    while (IsDigit(Peek())) ++FPos;
    // A fraction, which other writers may leave empty ("1.").
    if (Peek() == '.' && !IsIdentStart(Peek(1)) && Peek(1) != '.') {
      // Taken for "1.5" and "1." but not for "1.Name" or "1..2", where the integer ends before the
      // dot.
      FToken = toFloat;
      ++FPos;
      while (IsDigit(Peek())) ++FPos;
    } else if (Peek() == '.' && (Peek(1) == 'E' || Peek(1) == 'e') &&
               (IsDigit(Peek(2)) || ((Peek(2) == '-' || Peek(2) == '+') && IsDigit(Peek(3))))) {
      FToken = toFloat;  // "1.E5"
      ++FPos;
    }
    if ((Peek() == 'E' || Peek() == 'e') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
      FToken = toFloat;
      // Passes the E together with the sign or first digit; the loop takes the rest. In "2E-10"
      // this skips "E-" and the loop reads "10".
      FPos += 2;
      while (IsDigit(Peek())) ++FPos;
    }
  }
  // Letters touching a number make one error that shows the whole run: "12ab" is reported as such
  // instead of being split into 12 and ab.
  if (IsIdentChar(Peek()) || Peek() == '$') {
    while (IsIdentChar(Peek()) || Peek() == '$' || Peek() == '.') ++FPos;
    Error("Invalid number " + FText.substr(Start, FPos - Start));
  }
  FTokenString = FText.substr(Start, FPos - Start);
}

void TParser::ReadString() {
  FToken = toString;
  for (;;) {
    if (Peek() == '\'') {
      ++FPos;
      for (;;) {
        if (FPos >= FText.size() || Peek() == '\n' || Peek() == '\r') Error("Unterminated string");
        const char C = FText[FPos++];
        if (C == '\'') {
          // A doubled quote stands for one quote character; a single one closes this part, and the
          // outer loop looks for an adjoining part.
          if (Peek() != '\'') break;
          ++FPos;
        }
        FTokenString += C;
      }
    } else if (Peek() == '#') {
      ++FPos;
      // Codes up to 255 are the bytes themselves; a larger code is a Unicode character, which other
      // writers emit for characters outside ASCII, and stands for its code page 1250 byte.
      long Code = 0;
      bool Any = false;
      const int Base = Peek() == '$' ? 16 : 10;
      if (Base == 16) ++FPos;
      for (int Digit; (Digit = Base == 16 ? HexValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1)) >= 0;
           ++FPos, Any = true) {
        Code = Code * Base + Digit;
        // Tested after each digit, so a long run of digits fails before Code can overflow.
        if (Code > 0x10FFFF) Error("Character code out of range (0..$10FFFF)");
      }
      if (!Any) Error("Character code expected after '#'");
      unsigned char Value = static_cast<unsigned char>(Code);
      // Codes up to 255 are already complete in Value. For a larger one the cast has dropped the
      // high bits, so the byte has to come from the conversion.
      if (Code > 255 && !UnicodeToCp1250(static_cast<char32_t>(Code), Value))
        Error("Character #" + std::to_string(Code) + " is not in code page 1250");
      FTokenString += static_cast<char>(Value);
    } else {
      break;
    }
  }
}

void TParser::ReadBinary() {
  FToken = toBinary;
  ++FPos;
  // The first digit of a pair waits here, -1 meaning none. Blanks leave it alone, so "4 1" still
  // gives the byte 65 (4 * 16 + 1).
  int High = -1;
  for (;;) {
    // Names the line reached, not the line of the opening brace, since the block may span many
    // lines.
    if (FPos >= FText.size()) ErrorAt(FLine, "'}' expected but end of file found");
    const char C = Peek();
    if (C == '}') {
      ++FPos;
      break;
    }
    if (C == ' ' || C == '\t') {
      ++FPos;
    } else if (C == '\n' || C == '\r') {
      NewLine();
    } else {
      const int Digit = HexValue(C);
      if (Digit < 0) ErrorAt(FLine, "Invalid binary data: " + CharDescription(C) + " is not a hexadecimal digit");
      ++FPos;
      if (High < 0) {
        High = Digit;
      } else {
        FTokenString += static_cast<char>(High * 16 + Digit);
        High = -1;
      }
    }
  }
  if (High >= 0) ErrorAt(FLine, "Invalid binary data: odd number of hexadecimal digits");
}

void TParser::SkipSymbol(char ASymbol) {
  if (!IsSymbol(ASymbol)) Expected(AnsiString("'") + ASymbol + "'");
  NextToken();
}

void TParser::SkipIdent(std::string_view AIdent) {
  if (!IsIdent(AIdent)) Expected("'" + AnsiString(AIdent) + "'");
  NextToken();
}

AnsiString TParser::TakeIdent(std::string_view AExpected) {
  if (FToken != toIdent) Expected(AExpected);
  // Copied first, because NextToken clears FTokenString.
  AnsiString Result = FTokenString;
  NextToken();
  return Result;
}

AnsiString TParser::TokenDescription() const {
  switch (FToken) {
    case toEOF: return "end of file";
    case toSymbol: return AnsiString("'") + FSymbol + "'";
    case toIdent: return "'" + FTokenString + "'";
    case toString: return "string";
    case toInteger:
    case toFloat: return "number " + FTokenString;
    case toBinary: return "binary data";
  }
  return "token";
}

void TParser::Expected(std::string_view AExpected) const {
  Error(AnsiString(AExpected) + " expected but " + TokenDescription() + " found");
}

void TParser::Error(const AnsiString& AMessage) const {
  ErrorAt(FTokenLine, AMessage);
}

void TParser::ErrorAt(int ALine, const AnsiString& AMessage) const {
  throw EParserError("Line " + std::to_string(ALine) + ": " + AMessage);
}

}  // namespace vcl
