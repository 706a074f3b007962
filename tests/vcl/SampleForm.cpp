/*
 * Builds one form by hand and fills it with controls in fixed states: checked, selected, pressed,
 * flat, wrapped. The form is the owner given to each control, so deleting it frees them, while
 * SetParent decides whose client area a control's bounds refer to. Two local classes add a
 * self-painted control and a radio button with a changed window style. The glyph resource is
 * registered first, because the speed buttons load it by name.
 */
#include "SampleForm.h"

#include "../../resources/glyphs/Open.xpm"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/StdCtrls.h"

namespace sample {

using namespace vcl;

namespace {
// A windowed control that paints itself: a ruler with a focus rectangle.
class TRuler : public TCustomControl {
 public:
  explicit TRuler(TComponent* AOwner) : TCustomControl(AOwner) {}

 protected:
  void Paint() override {
    TCanvas* C = GetCanvas();
    C->GetBrush()->SetColor(clWindow);
    C->FillRect(GetClientRect());
    C->GetPen()->SetColor(clWindowText);
    // Ticks stand at 4, 14, 24 and so on. X % 50 is 4 at 4, 54 and 104, so each fifth tick is 10
    // pixels long and the others 5.
    for (Integer X = 4; X < GetClientWidth() - 4; X += 10) {
      C->MoveTo(X, 0);
      C->LineTo(X, X % 50 == 4 ? 10 : 5);
    }
    C->SetFont(GetFont());
    // A clear brush keeps the text from filling its background. The text rectangle starts at 12,
    // below the longest tick.
    C->GetBrush()->SetStyle(bsClear);
    TRect R{0, 12, GetClientWidth(), GetClientHeight()};
    C->DrawText("Kreslený ovládací prvek"_cp, R, DT_CENTER | DT_SINGLELINE);
    TRect F{2, 2, GetClientWidth() - 2, GetClientHeight() - 2};
    C->DrawFocusRect(F);
  }
};
// A radio button shown as a button that stays down.
class TPushLike : public TRadioButton {
 public:
  explicit TPushLike(TComponent* AOwner) : TRadioButton(AOwner) {}

 protected:
  // The base class fills Params first; the push-like bit is then added to its radio button style.
  void CreateParams(TCreateParams& Params) override {
    TRadioButton::CreateParams(Params);
    Params.Style |= BS_PUSHLIKE;
  }
};
}  // namespace

TForm* CreateSampleForm() {
  RegisterBitmapResource("Sample", "OPEN", Open_xpm);
  auto* Form = new TForm(nullptr);
  Form->SetCaption("Standardní prvky"_cp);
  Form->SetBounds(0, 0, 420, 300);

  auto* Label = new TLabel(Form);
  Label->SetParent(Form);
  Label->SetCaption("&Jméno:"_cp);
  Label->SetLeft(12);
  Label->SetTop(15);

  auto* Edit = new TEdit(Form);
  Edit->SetParent(Form);
  Edit->SetBounds(70, 12, 150, 21);
  Edit->SetText("Žluťoučký kůň"_cp);
  Edit->SetName("Edit1");

  auto* Check = new TCheckBox(Form);
  Check->SetParent(Form);
  Check->SetBounds(12, 44, 140, 17);
  Check->SetCaption("Zaškrtnuto"_cp);
  Check->SetChecked(true);

  auto* Radio1 = new TRadioButton(Form);
  Radio1->SetParent(Form);
  Radio1->SetBounds(12, 66, 100, 17);
  Radio1->SetCaption("První"_cp);
  Radio1->SetChecked(true);
  auto* Radio2 = new TRadioButton(Form);
  Radio2->SetParent(Form);
  Radio2->SetBounds(12, 86, 100, 17);
  Radio2->SetCaption("Druhý"_cp);

  auto* List = new TListBox(Form);
  List->SetParent(Form);
  // The list box is told to show whole rows, so its final height may differ from the 90 asked for.
  List->SetIntegralHeight(true);
  List->SetBounds(240, 12, 160, 90);
  // The items are plain UTF-8 pointers in a loop, where the literal suffix cannot be used, so they
  // are converted at run time.
  for (const char* Item : {"Beton", "Ocel", "Dřevo", "Zdivo", "Sklo", "Hliník", "Měď", "Plast"})
    List->GetItems()->Add(Utf8ToCp1250(Item));
  List->SetItemIndex(2);

  auto* Group = new TGroupBox(Form);
  Group->SetParent(Form);
  Group->SetBounds(12, 112, 200, 80);
  Group->SetCaption("Skupina"_cp);
  auto* Inner = new TLabel(Form);
  Inner->SetParent(Group);
  // Without automatic sizing the label keeps its 180 by 50 box, which gives the long caption a
  // width to wrap at.
  Inner->SetAutoSize(false);
  Inner->SetBounds(10, 22, 180, 50);
  Inner->SetWordWrap(true);
  Inner->SetCaption("Popisek se zalomením řádků uvnitř skupiny."_cp);

  auto* Radios = new TRadioGroup(Form);
  Radios->SetParent(Form);
  Radios->SetBounds(240, 112, 160, 80);
  Radios->SetCaption("Jednotky"_cp);
  Radios->SetColumns(2);
  for (const char* Item : {"mm", "cm", "m", "km"}) Radios->GetItems()->Add(Item);
  Radios->SetItemIndex(1);

  // The buttons stand at 12, 39 and 66: 25 pixels wide with a gap of 2.
  for (int I = 0; I < 3; ++I) {
    auto* Button = new TSpeedButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(12 + I * 27, 204, 25, 25);
    Button->GetGlyph()->LoadFromResourceName("Sample", "OPEN");
    // The group index comes before SetDown, since in the VCL a speed button outside a group cannot
    // stay down.
    Button->SetGroupIndex(1);
    if (I == 0) Button->SetDown(true);
  }
  auto* Text = new TSpeedButton(Form);
  Text->SetParent(Form);
  Text->SetBounds(100, 204, 80, 25);
  Text->SetCaption("Otevřít"_cp);
  auto* Flat = new TSpeedButton(Form);
  Flat->SetParent(Form);
  Flat->SetBounds(186, 204, 25, 25);
  Flat->SetFlat(true);
  Flat->GetGlyph()->LoadFromResourceName("Sample", "OPEN");

  // Radio buttons exclude each other within one parent. A group box of their own lets Push be
  // checked while Radio1 on the form stays checked.
  auto* Modes = new TGroupBox(Form);
  Modes->SetParent(Form);
  Modes->SetBounds(240, 194, 160, 41);
  auto* Push = new TPushLike(Form);
  Push->SetParent(Modes);
  Push->SetBounds(6, 10, 72, 25);
  Push->SetCaption("Tlačítko"_cp);
  Push->SetChecked(true);
  auto* Push2 = new TPushLike(Form);
  Push2->SetParent(Modes);
  Push2->SetBounds(82, 10, 72, 25);
  Push2->SetCaption("Druhé"_cp);

  auto* Ruler = new TRuler(Form);
  Ruler->SetParent(Form);
  Ruler->SetBounds(12, 240, 388, 48);
  return Form;
}

}  // namespace sample
