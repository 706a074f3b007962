// The platform layer's ground rules in one program: texts in code page 1250, a file written and
// closed, the errors and what they say, and where a failure goes that only a destructor meets.
#include <lomaunit/LomaUnit.h>
#include <platform/Platform.h>

#include <cstdio>
#include <memory>

using namespace vcl::literals;

namespace {

void Print(const char* ALabel, const vcl::AnsiString& AText) {
  std::printf("%-10s %s (%d bytes)\n", ALabel, vcl::Cp1250ToUtf8(AText).c_str(), static_cast<int>(AText.size()));
}

// Destructors never throw: what one cannot report goes to the process's handler.
void Report(const char* AClassName, const std::exception& AError) noexcept {
  std::printf("destructor of %s: %s\n", AClassName, AError.what());
}

}  // namespace

int main() {
  // A UTF-8 literal becomes code page 1250 bytes with _cp (one byte a character); the conversion of
  // other Unicode text replaces what the code page cannot hold with '?'.
  const vcl::AnsiString Title = "Příčný řez"_cp;
  Print("title", Title);
  Print("converted", vcl::Utf8ToCp1250("Ø 20 – ∑"));
  Print("formatted", vcl::Format("%s: %d, %.3f", {Title, 42, 2.5}));

  // Streams carry the bytes unchanged; Close writes what the stream still buffers and raises when
  // that fails, so call it where the last bytes matter.
  {
    vcl::TFileStream File("note.bin", vcl::fmCreate);
    loma::WriteString(&File, Title);
    loma::WriteExtended(&File, 2.5L);
    File.Close();
  }
  vcl::TFileStream File("note.bin", vcl::fmOpenRead | vcl::fmShareDenyWrite);
  Print("read back", loma::ReadString(&File));

  // Programming errors raise vcl::Exception descendants: GetMessage() is code page 1250, what() UTF-8.
  try {
    vcl::TFileStream Missing("missing/file.bin", vcl::fmOpenRead);
  } catch (const vcl::EFOpenError& E) {
    std::printf("%s: %s\n", E.ClassName(), E.what());
  }
  try {
    loma::TDataVector Vector(4);
    Vector.GetItem(7);
  } catch (const vcl::Exception& E) {
    std::printf("%s: %s\n", E.ClassName(), E.what());
  }

  // A device that takes no bytes: Close raises the failure; a stream destroyed without Close cannot
  // raise it and hands it to the destructor error handler (the default writes it to standard error).
  vcl::SetDestructorErrorHandler(&Report);
  try {
    vcl::TFileStream Full("/dev/full", vcl::fmOpenWrite);
    loma::WriteString(&Full, Title);
    Full.Close();
  } catch (const vcl::Exception& E) {
    std::printf("Close: %s: %s\n", E.ClassName(), E.what());
  }
  {
    vcl::TFileStream Full("/dev/full", vcl::fmOpenWrite);
    loma::WriteString(&Full, Title);
  }
  return 0;
}
