#pragma once
// What the targets over LomaComp's components share: the application object on Qt's offscreen
// platform, made once for the process (the test programs have theirs already), message boxes that
// answer at once, and the rule that only the library's own exceptions may leave the code under test.
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/MessageBox.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

namespace loma::fuzz {

[[noreturn]] inline void VisualFinding(const char* ATarget, const char* AWhat) {
  std::fprintf(stderr, "%s finding: %s\n", ATarget, AWhat);
  std::abort();
}

inline int AnswerAtOnce(vcl::HWND, const vcl::AnsiString&, const vcl::AnsiString&, vcl::Cardinal AType) {
  return vcl::DefaultMessageBoxAnswer(AType);
}

// The application object, when the process has none yet.
inline void EnsureApplication() {
  static const bool Ready = [] {
    if (!vcl::Application()) {
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
      static int Argc = 1;
      static char Name[] = "fuzz";
      static char* Argv[] = {Name, nullptr};
      static vcl::TApplication* App = new vcl::TApplication(Argc, Argv);  // lives as long as the process
      (void)App;
      vcl::SetMessageBoxHandler(&AnswerAtOnce);
    }
    return true;
  }();
  (void)Ready;
}

// Runs AStep; true when it ended normally, false on the library's own exception; anything else is a
// finding of ATarget.
template <class F>
bool Outcome(const char* ATarget, F&& AStep) {
  try {
    AStep();
    return true;
  } catch (const vcl::Exception&) {
    return false;
  } catch (...) {
    VisualFinding(ATarget, "an exception that is not the library's own left the code under test");
  }
}

}  // namespace loma::fuzz
