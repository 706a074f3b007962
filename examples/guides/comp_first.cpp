// The first window with LomaComp: the application object, a form of the application's own class with
// labels and a validating floating-point edit, and a handler that follows the value the user enters.
#include <lomacomp/LomaComp.h>
#include <platform/Visual.h>
#include <platform/rtl/CodePage.h>
#include <platform/rtl/MessageBox.h>

#include <cstdio>
#include <string_view>

using namespace vcl::literals;

// The application's form: it creates its components (it owns and frees them) and handles their events.
class TBeamForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TBeamForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetCaption("Nosník"_cp);  // texts are code page 1250
    SetBounds(100, 100, 300, 90);
    auto* SpanLabel = new vcl::TLabel(this);
    SpanLabel->SetParent(this);
    SpanLabel->SetBounds(12, 15, 100, 16);
    SpanLabel->SetCaption("Rozpětí [m]"_cp);

    Span = new loma::TFloatEdit(this);
    Span->SetParent(this);
    Span->SetBounds(120, 12, 90, 21);
    Span->GetAttrFormat()->SetPlaces(8);  // the format: at most 8 characters, 2 decimals
    Span->GetAttrFormat()->DecPlaces = 2;
    Span->GetAttrRange()->Min = 0.5L;  // the range: 0.5 to 30 m, never empty
    Span->GetAttrRange()->Max = 30;
    Span->GetAttrRange()->AllowEmpty = false;
    Span->SetExitChecks({loma::ecFormat, loma::ecRange});  // checked when the user leaves the edit
    Span->SetValue(6);
    Span->SetOnChangedValue({this, &TBeamForm::SpanChanged});

    Moment = new vcl::TLabel(this);
    Moment->SetParent(this);
    Moment->SetBounds(12, 48, 270, 16);
    SpanChanged(Span);
  }

  // The moment of a simply supported beam under 10 kN/m: q L^2 / 8.
  void SpanChanged(vcl::TObject*) {
    const vcl::Extended L = Span->GetValue();
    Moment->SetCaption("Mmax = " + loma::FormatFloat(10 * L * L / 8, 0, 2, true) + " kNm");
  }

  loma::TFloatEdit* Span;
  vcl::TLabel* Moment;
};
VCL_IMPLEMENT_COMPONENT(TBeamForm, vcl::TForm)

namespace {

// A message box that prints its text and gives the default answer (for the run with --check).
int PrintBox(vcl::HWND, const vcl::AnsiString& AText, const vcl::AnsiString& ACaption, vcl::Cardinal AType) {
  std::printf("[%s] %s\n", vcl::Cp1250ToUtf8(ACaption).c_str(), vcl::Cp1250ToUtf8(AText).c_str());
  return vcl::DefaultMessageBoxAnswer(AType);
}

}  // namespace

int main(int argc, char** argv) {
  vcl::TApplication Application(argc, argv);  // first: it starts the window system
  TBeamForm Form(nullptr);
  Application.SetMainForm(&Form);
  Form.Show();
  if (argc < 2 || std::string_view(argv[1]) != "--check") {
    Application.Run();  // until the user closes the window
    return 0;
  }

  // With --check (so the test suite runs it) the program enters two values itself, checks them as
  // the edit does when the user leaves it, prints what happens and ends.
  vcl::SetMessageBoxHandler(&PrintBox);
  Application.ProcessMessages();
  std::printf("%s: %s\n", vcl::Cp1250ToUtf8(Form.GetCaption()).c_str(), Form.Moment->GetCaption().c_str());
  for (const char* Text : {"45", "7.5"}) {
    Form.Span->SetText(Text);
    const bool Valid = Form.Span->Check(Form.Span->GetExitChecks());
    std::printf("%s: %s\n", Text, Valid ? "accepted" : "refused");
    if (Valid) Form.SpanChanged(Form.Span);
  }
  std::printf("%s\n", Form.Moment->GetCaption().c_str());
  return 0;
}
