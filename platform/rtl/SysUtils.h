#pragma once
// The platform's exception classes. Every exception holds its message as code page 1250 bytes
// (Message); what() gives the same text in UTF-8.
#include <exception>
#include <string>

#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

class LOMA_PLATFORM_API Exception : public std::exception {
 public:
  explicit Exception(AnsiString AMessage);
  ~Exception() override;
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;

  const AnsiString& GetMessage() const noexcept { return FMessage; }
  void SetMessage(const AnsiString& AMessage);
  const char* what() const noexcept override { return FWhat.c_str(); }
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  AnsiString FMessage;
  std::string FWhat;
};

// Declares an exception class with its export attribute, base and default message.
#define VCL_DECLARE_EXCEPTION(Api, Name, Base, DefaultMessage)                                \
  class Api Name : public Base {                                                              \
   public:                                                                                    \
    explicit Name(::vcl::AnsiString AMessage = DefaultMessage) : Base(std::move(AMessage)) {} \
    const char* ClassName() const noexcept override { return #Name; }                         \
  };
#define VCL_EXCEPTION(Name, Base, DefaultMessage) VCL_DECLARE_EXCEPTION(LOMA_PLATFORM_API, Name, Base, DefaultMessage)

VCL_EXCEPTION(EAbort, Exception, "Operation aborted")
VCL_EXCEPTION(EExternal, Exception, "External exception")
VCL_EXCEPTION(EIntError, EExternal, "Integer error")
VCL_EXCEPTION(EDivByZero, EIntError, "Division by zero")
VCL_EXCEPTION(ERangeError, EIntError, "Range check error")
VCL_EXCEPTION(EIntOverflow, EIntError, "Integer overflow")
VCL_EXCEPTION(EMathError, EExternal, "Floating point error")
VCL_EXCEPTION(EInvalidOp, EMathError, "Invalid floating point operation")
VCL_EXCEPTION(EZeroDivide, EMathError, "Floating point division by zero")
VCL_EXCEPTION(EOverflow, EMathError, "Floating point overflow")
VCL_EXCEPTION(EUnderflow, EMathError, "Floating point underflow")
VCL_EXCEPTION(EConvertError, Exception, "Conversion error")
VCL_EXCEPTION(EListError, Exception, "List error")
VCL_EXCEPTION(EStringListError, EListError, "String list error")
VCL_EXCEPTION(EStreamError, Exception, "Stream error")
VCL_EXCEPTION(EReadError, EStreamError, "Stream read error")
VCL_EXCEPTION(EWriteError, EStreamError, "Stream write error")
VCL_EXCEPTION(EFCreateError, EStreamError, "Cannot create file")
VCL_EXCEPTION(EFOpenError, EStreamError, "Cannot open file")
VCL_EXCEPTION(EInvalidOperation, Exception, "Invalid operation")

class LOMA_PLATFORM_API EHeapException : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EHeapException"; }
};

class LOMA_PLATFORM_API EOutOfMemory : public EHeapException {
 public:
  explicit EOutOfMemory(AnsiString AMessage = "Out of memory") : EHeapException(std::move(AMessage)) {}
  const char* ClassName() const noexcept override { return "EOutOfMemory"; }
};

// An input/output failure with its operating-system error code (errno).
class LOMA_PLATFORM_API EInOutError : public Exception {
 public:
  EInOutError(int AErrorCode, AnsiString AMessage);
  explicit EInOutError(int AErrorCode);
  int ErrorCode() const noexcept { return FErrorCode; }
  const char* ClassName() const noexcept override { return "EInOutError"; }

 private:
  int FErrorCode;
};

// A run-time error with its number, as the run-time library raises it ("Runtime error 251").
class LOMA_PLATFORM_API ERunError : public Exception {
 public:
  explicit ERunError(int AErrorCode);
  int ErrorCode() const noexcept { return FErrorCode; }
  const char* ClassName() const noexcept override { return "ERunError"; }

 private:
  int FErrorCode;
};

// Raises ERunError with the given number.
[[noreturn]] LOMA_PLATFORM_API void RunError(int AErrorCode);

// The operating system's text for an errno value, in code page 1250.
LOMA_PLATFORM_API AnsiString SysErrorMessage(int AErrorCode);

}  // namespace vcl
