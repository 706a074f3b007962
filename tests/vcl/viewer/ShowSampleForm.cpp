// Shows the sample form in a window. Without a display it says so and ends.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "../SampleForm.h"

int main(int argc, char** argv) {
  const char* Platform = std::getenv("QT_QPA_PLATFORM");
  const bool Offscreen = Platform && std::string_view(Platform) == "offscreen";
  if (Offscreen || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(Platform && *Platform))) {
    std::fprintf(stderr, "No display: the sample form is rendered by the tests to sample-form.png instead.\n");
    return 0;
  }
  vcl::TApplication Application(argc, argv);
  std::unique_ptr<vcl::TForm> Form(sample::CreateSampleForm());
  Form->SetPosition(vcl::poScreenCenter);
  Form->ShowModal();
  return 0;
}
