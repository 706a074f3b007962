// A form with each control in its main states, rendered to controls-form.png (and three times
// enlarged, controls-form-x3.png) in the test program's build folder, the open list drawn where it
// lies on the screen.
#include <QPainter>

#include "ControlsTestSupport.h"
#include "lomacomp/controls/DaxCtrls.h"
#include "lomacomp/controls/DaxPshRad.h"
#include "lomacomp/display/LomaGB.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Windows.h"

namespace {
#include "../../resources/glyphs/Open.xpm"
}  // namespace

using namespace vcl;
using namespace vcltest;
using namespace controlstest;

namespace {

using RenderTest = FormTest;

TEST_F(RenderTest, FormWithEveryControlInItsStates) {
  Form->SetBounds(20, 20, 460, 270);
  auto Place = [&](TControl* AControl, TWinControl* AParent, Integer X, Integer Y) {
    AControl->SetParent(AParent);
    AControl->SetLeft(X);
    AControl->SetTop(Y);
  };
  // Check boxes: unchecked, checked, bold, disabled, with a single border (3-D and flat), focused.
  loma::TCheck* Checks[7];
  for (int I = 0; I < 7; ++I) {
    Checks[I] = new loma::TCheck(Form.get());
    Place(Checks[I], Form.get(), 10 + I * 24, 10);
  }
  for (int I = 1; I < 7; ++I) Checks[I]->SetChecked(true);
  Checks[2]->SetBold(true);
  Checks[3]->SetEnabled(false);
  Checks[4]->SetBorderStyle(bsSingle);
  Checks[4]->SetBounds(10 + 4 * 24, 10, 20, 20);
  Checks[5]->SetBorderStyle(bsSingle);
  Checks[5]->SetCtl3D(false);
  Checks[5]->SetBounds(10 + 5 * 24, 10, 18, 18);
  // Drop-downs: not focused, focused (highlighted), disabled, with a border, and one dropped down.
  auto NewDropDown = [&](Integer X, Integer Y, Integer AIndex) {
    auto* DropDown = new loma::TDropDown(Form.get());
    Place(DropDown, Form.get(), X, Y);
    DropDown->SetWidth(100);
    for (const AnsiString& Item : {"Ocel S235"_cp, "Ocel S355"_cp, "Beton C25/30"_cp, "Dřevo C24"_cp})
      DropDown->GetItems()->Add(Item);
    DropDown->SetItemIndex(AIndex);
    return DropDown;
  };
  loma::TDropDown* Unfocused = NewDropDown(10, 40, 0);
  loma::TDropDown* Focused = NewDropDown(120, 40, 1);
  loma::TDropDown* DisabledDropDown = NewDropDown(230, 40, 2);
  DisabledDropDown->SetEnabled(false);
  loma::TDropDown* Bordered = NewDropDown(340, 40, 0);
  Bordered->SetBorderStyle(bsSingle);
  Bordered->SetHeight(20);
  loma::TDropDown* Dropped = NewDropDown(10, 70, 2);
  (void)Unfocused;
  // Group boxes: enabled, disabled 3-D (engraved caption, children disabled), disabled flat.
  std::vector<loma::TCheck*> Inners;
  auto NewGroup = [&](Integer X, const AnsiString& ACaption) {
    auto* Group = new loma::TLomaGroupBox(Form.get());
    Place(Group, Form.get(), X, 150);
    Group->SetBounds(X, 150, 100, 50);
    Group->SetCaption(ACaption);
    auto* Inner = new loma::TCheck(Form.get());
    Place(Inner, Group, 10, 22);
    Inner->SetChecked(true);
    Inners.push_back(Inner);
    return Group;
  };
  NewGroup(10, "Povoleno"_cp);
  NewGroup(120, "Zakázáno"_cp)->SetEnabled(false);
  loma::TLomaGroupBox* Flat = NewGroup(230, "Ploché"_cp);
  Flat->SetCtl3D(false);
  Flat->SetEnabled(false);
  auto* Radio = new loma::TLomaRadioGroup(Form.get());
  Place(Radio, Form.get(), 340, 70);
  Radio->SetBounds(340, 70, 110, 130);
  Radio->SetCaption("Volba");
  Radio->GetItems()->Add("Jedna");
  Radio->GetItems()->Add("Dvě"_cp);
  Radio->SetItemIndex(1);
  Radio->SetEnabled(false);
  // Push radio buttons: captions, one down, and one with a picture.
  loma::TPushRadioButton* Pushes[3];
  for (int I = 0; I < 3; ++I) {
    Pushes[I] = new loma::TPushRadioButton(Form.get());
    Place(Pushes[I], Form.get(), 10 + I * 36, 215);
  }
  Pushes[0]->SetCaption("A");
  Pushes[1]->SetCaption("B");
  Pushes[1]->SetChecked(true);
  TBitmap Picture;
  Picture.LoadFromXpm(Open_xpm);
  Picture.SetTransparent(true);
  Pushes[2]->SetBitmap(&Picture);
  ShowForm();
  Checks[6]->SetFocus();
  Process();
  const QImage FocusedCheck = Grab(Checks[6]);
  Focused->SetFocus();
  Process();
  const QImage FocusedDropDown = Grab(Focused);
  Dropped->SetFocus();
  Dropped->ShowDropDown();
  Process();
  ASSERT_TRUE(Dropped->GetDropped());

  QImage Image = WidgetOf(Form.get())->grab().toImage();
  {
    QPainter Painter(&Image);
    // The focused controls as they looked with the focus, in their places.
    Painter.drawImage(Checks[6]->GetLeft(), Checks[6]->GetTop(), FocusedCheck);
    Painter.drawImage(Focused->GetLeft(), Focused->GetTop(), FocusedDropDown);
    // The pop-up list is a window of its own: drawn where it lies over the form.
    TRect L;
    GetWindowRect(Dropped->GetList()->GetHandle(), L);
    const TPoint Origin = Form->ClientToScreen({0, 0});
    Painter.drawImage(L.Left - Origin.X, L.Top - Origin.Y, Grab(Dropped->GetList()));
  }
  EXPECT_TRUE(Image.save(QStringLiteral(LOMA_LOMACOMP_OUTPUT_DIR "/controls-form.png")));
  EXPECT_TRUE(Image.scaled(Image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .save(QStringLiteral(LOMA_LOMACOMP_OUTPUT_DIR "/controls-form-x3.png")));
  // The check marks and the engraved captions, six times enlarged.
  for (const auto& [Name, Area] :
       {std::pair{"checks", QRect(0, 0, 180, 30)}, std::pair{"captions", QRect(0, 145, 340, 30)}})
    EXPECT_TRUE(Image.copy(Area)
                    .scaled(Area.size() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(QString(LOMA_LOMACOMP_OUTPUT_DIR "/controls-form-%1-x6.png").arg(Name)));
  // The open list lies right below its control, its entry highlighted.
  EXPECT_EQ(PixelAt(Image, 12, 70 + 16 + 1 + 2 * 13 + 2), Rgb(clHighlight));
  // The checks in the disabled groups are disabled: their marks are grey.
  ASSERT_EQ(Inners.size(), 3u);
  EXPECT_TRUE(Inners[0]->GetEnabled());
  EXPECT_FALSE(Inners[1]->GetEnabled());
  EXPECT_FALSE(Inners[2]->GetEnabled());
  int Grey = 0;
  const QImage Inner = Grab(Inners[1]);
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) Grey += PixelAt(Inner, X, Y) == Rgb(clGrayText);
  EXPECT_GT(Grey, 10);
  Dropped->HideDropDown();
}

}  // namespace
