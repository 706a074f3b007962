#pragma once
// One input for the form reader over LomaComp: a form text read into a new, hidden form (TFuzzForm,
// which publishes a method of every event signature) with every LomaComp component registered (the
// library registers them when it is loaded, through its module initialization). Only the library's own exceptions may
// leave the reader; a tree that reads is written again, and that text must read into another new form and write the
// same text. Anything else aborts, so that the fuzzer and the corpus replay report it.
#include <memory>
#include <string>
#include <string_view>

#include "FuzzForm.h"
#include "VisualInput.h"
#include "lomacomp/LomaComp.h"
#include "platform/rtl/FormFile.h"
#include "platform/vcl/Forms.h"

namespace loma::fuzz {

inline constexpr const char* kCompForms = "LomaComp form reader";

// The text read into a new form: the form, or nil when the reader refused the text.
inline std::unique_ptr<TFuzzForm> ReadCompForm(std::string_view AText) {
  auto Form = std::make_unique<TFuzzForm>(nullptr);
  if (!Outcome(kCompForms, [&] { vcl::TextToComponent(AText, Form.get()); })) return nullptr;
  return Form;
}

inline void ReadCompFormInput(const unsigned char* AData, std::size_t ASize) {
  EnsureApplication();
  // Make sure the library is loaded (and its classes registered) also where nothing else refers to it.
  (void)TCellGrid::StaticClass();
  std::string Text;
  {
    const std::unique_ptr<TFuzzForm> Root = ReadCompForm(std::string_view(reinterpret_cast<const char*>(AData), ASize));
    // A tree that its own classes refuse to write is no finding of the reader.
    if (Root) Outcome(kCompForms, [&] { Text = vcl::ComponentToText(Root.get()); });
  }
  if (!Text.empty()) {
    const std::unique_ptr<TFuzzForm> Back = ReadCompForm(Text);
    if (!Back) VisualFinding(kCompForms, "a form written by the library does not read back");
    std::string Again;
    if (!Outcome(kCompForms, [&] { Again = vcl::ComponentToText(Back.get()); }))
      VisualFinding(kCompForms, "a form read back does not write");
    if (Again != Text) {
      std::fprintf(stderr, "--- written\n%s--- read back and written\n%s", Text.c_str(), Again.c_str());
      VisualFinding(kCompForms, "a form read back writes another text");
    }
  }
  if (TFuzzForm::GCallsAfterDestruction != 0)
    VisualFinding(kCompForms, "a component called a handler of its form after the form's destructor");
  // Windows closed in this run are deleted by the event loop.
  vcl::Application()->ProcessMessages();
}

}  // namespace loma::fuzz
