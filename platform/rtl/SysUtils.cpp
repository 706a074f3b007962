/*
 * Builds exception messages, keeping the code page 1250 text and its UTF-8 form in step, and turns
 * system error numbers into text.
 */
#include "platform/rtl/SysUtils.h"

#include <cstring>

#include "platform/rtl/CodePage.h"

namespace vcl {

// FWhat is converted from FMessage, not from the moved-from argument, which relies on FMessage
// being declared first.
Exception::Exception(AnsiString AMessage) : FMessage(std::move(AMessage)), FWhat(Cp1250ToUtf8(FMessage)) {}

Exception::~Exception() = default;

void Exception::SetMessage(const AnsiString& AMessage) {
  // Converts before changing either member, so a failed conversion leaves both as they were.
  std::string What = Cp1250ToUtf8(AMessage);
  FMessage = AMessage;
  FWhat = std::move(What);
}

EInOutError::EInOutError(int AErrorCode, AnsiString AMessage)
    : Exception(std::move(AMessage)), FErrorCode(AErrorCode) {}

EInOutError::EInOutError(int AErrorCode)
    : Exception("I/O error " + std::to_string(AErrorCode) + ": " + SysErrorMessage(AErrorCode)),
      FErrorCode(AErrorCode) {}

ERunError::ERunError(int AErrorCode)
    : Exception("Runtime error " + std::to_string(AErrorCode)), FErrorCode(AErrorCode) {}

void RunError(int AErrorCode) {
  throw ERunError(AErrorCode);
}

AnsiString SysErrorMessage(int AErrorCode) {
  char Buffer[256];
  // GNU strerror_r returns the text, which may or may not be in the buffer.
  const char* Text = strerror_r(AErrorCode, Buffer, sizeof Buffer);
  return Utf8ToCp1250(Text);
}

}  // namespace vcl
