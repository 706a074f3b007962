#pragma once
// One input for the form reader: read into a new component tree of the fixture's registered classes.
// Only the library's own exceptions may leave the reader; a tree that reads is written again, and
// that text must read back and write the same text. Anything else aborts, so that the fuzzer and the
// corpus replay report it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "FormFixture.h"
#include "platform/rtl/FormFile.h"

namespace loma::fuzz {

[[noreturn]] inline void FormFinding(const char* AWhat) {
  std::fprintf(stderr, "form reader finding: %s\n", AWhat);
  std::abort();
}

inline std::unique_ptr<vcl::TComponent> ReadForm(std::string_view AText) {
  try {
    return std::unique_ptr<vcl::TComponent>(vcl::TextToComponent(AText));
  } catch (const vcl::Exception&) {
    return nullptr;
  } catch (...) {
    FormFinding("an exception that is not the library's own left the reader");
  }
}

inline void ReadFormInput(const unsigned char* AData, std::size_t ASize) {
  static const bool Registered = (fixture::RegisterFixtureClasses(), true);
  (void)Registered;
  const std::unique_ptr<vcl::TComponent> Root = ReadForm(std::string_view(reinterpret_cast<const char*>(AData), ASize));
  if (!Root) return;
  std::string Text;
  try {
    Text = vcl::ComponentToText(Root.get());
  } catch (const vcl::Exception&) {
    return;  // a tree that its own classes refuse to write is no finding of the reader
  }
  const std::unique_ptr<vcl::TComponent> Back = ReadForm(Text);
  if (!Back) FormFinding("a form written by the library does not read back");
  if (vcl::ComponentToText(Back.get()) != Text) FormFinding("a form read back writes another text");
}

}  // namespace loma::fuzz
