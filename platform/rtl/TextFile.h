#pragma once
// An output text file: bytes written in order, each operation checked. Text waits in a small buffer
// inside the object until Flush, a full buffer or Close; every failing system call raises EInOutError
// with its errno, from the operation that met it. Line ends are carriage return and line feed.
#include <string_view>

#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

class LOMA_PLATFORM_API TTextFile {
 public:
  // A closed file; Rewrite opens it.
  TTextFile() noexcept = default;
  // Rewrite(AFileName).
  explicit TTextFile(const AnsiString& AFileName);
  // Creates AFileName (code page 1250) or empties an existing file, for writing; a file still open is
  // closed first. Raises EInOutError (EINVAL for a name with a zero byte).
  void Rewrite(const AnsiString& AFileName);
  // Closes an open file; a failure then goes to ReportDestructorError (call Close to see it).
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  void Write(std::string_view AText);
  // AText followed by carriage return and line feed.
  void WriteLine(std::string_view AText);
  // Hands every buffered byte to the system.
  void Flush();
  // Flushes and closes; raises EInOutError on failure. The file is closed afterwards in every case;
  // a second call does nothing.
  void Close();
  // Closes without writing what is still buffered (after a failure that leaves the file unusable).
  void Abandon() noexcept;

  bool IsOpen() const noexcept { return FHandle >= 0; }
  const AnsiString& GetFileName() const noexcept { return FFileName; }

 private:
  void WriteAll(const char* AData, std::size_t ACount);

  AnsiString FFileName;
  int FHandle = -1;
  std::string FBuffer;
};

}  // namespace vcl
