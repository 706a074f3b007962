// The cell kinds: their controls and defaults, the copy between hidden and in-place control, their
// painting to the pixel, the changes reported while a cell is edited, the previous value, the check
// during the query, and a form with a grid and every kind stored and read back.
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "grid_cells_fixture.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormFile.h"

namespace cellstest {
namespace {

// ---- controls and defaults

// A kind whose controls are counted as they are made: the cell objects make them on first use only.
class TCountingCell : public loma::TTextEditCell {
 public:
  explicit TCountingCell(vcl::TComponent* AOwner) : loma::TTextEditCell(AOwner) {}
  vcl::TWinControl* CreateControl() override {
    ++Made;
    return loma::TTextEditCell::CreateControl();
  }
  int Made = 0;
};

TEST(CellKinds, ControlsAreMadeOnFirstUseThroughTheKindsFactory) {
  TCountingCell Cell(nullptr);
  EXPECT_EQ(Cell.Made, 0);
  EXPECT_EQ(Cell.GetText(), "");
  EXPECT_EQ(Cell.Made, 2);
  EXPECT_NE(Cell.GetHiddenControl(), Cell.GetInPlaceControl());
  EXPECT_EQ(Cell.Made, 2);
}

// What every editing kind makes: two controls of its class, owned by the cell, borderless and
// flat, of size zero, with the parent's colour and font; the hidden one disabled.
TEST(CellKinds, EachEditingKindOwnsTwoControlsOfItsClass) {
  struct TCase {
    std::unique_ptr<loma::TControlCell> Cell;
    const char* ControlClass;
  };
  TCase Cases[] = {
      {std::make_unique<loma::TEditCell>(nullptr), "TEdit"},
      {std::make_unique<loma::TTextEditCell>(nullptr), "TTextEdit"},
      {std::make_unique<loma::TIntEditCell>(nullptr), "TIntEdit"},
      {std::make_unique<loma::TFloatEditCell>(nullptr), "TFloatEdit"},
      {std::make_unique<loma::TCheckCell>(nullptr), "TCheck"},
      {std::make_unique<loma::TDropDownCell>(nullptr), "TDropDown"},
  };
  for (TCase& C : Cases) {
    SCOPED_TRACE(C.Cell->ClassName());
    EXPECT_TRUE(C.Cell->CanReceiveFocus());
    EXPECT_EQ(C.Cell->GetCursor(), vcl::crDefault);
    EXPECT_EQ(C.Cell->GetHint(), "");
    EXPECT_FALSE(C.Cell->GetShowHint());
    for (vcl::TWinControl* W : {C.Cell->GetHiddenControl(), C.Cell->GetInPlaceControl()}) {
      ASSERT_NE(W, nullptr);
      EXPECT_EQ(W->ClassName(), C.ControlClass);
      EXPECT_EQ(W->GetOwner(), C.Cell.get());
      EXPECT_EQ(W->GetBoundsRect(), (vcl::TRect{0, 0, 0, 0}));
      EXPECT_TRUE(W->GetParentColor());
      EXPECT_TRUE(W->GetParentFont());
      EXPECT_FALSE(W->GetCtl3D());
      vcl::TBorderStyle Border = vcl::bsSingle;
      if (auto* E = dynamic_cast<vcl::TCustomEdit*>(W)) Border = E->GetBorderStyle();
      if (auto* K = dynamic_cast<loma::TCustomCheck*>(W)) Border = K->GetBorderStyle();
      if (auto* D = dynamic_cast<loma::TCustomDropDown*>(W)) Border = D->GetBorderStyle();
      EXPECT_EQ(Border, vcl::bsNone);
      // The in-place edits check nothing on exit: the query validates.
      if (auto* T = dynamic_cast<loma::TCustomTextEdit*>(W)) {
        EXPECT_EQ(T->GetExitChecks(), loma::TExitChecks{});
      }
    }
    EXPECT_FALSE(C.Cell->GetHiddenControl()->GetEnabled());
    EXPECT_TRUE(C.Cell->GetInPlaceControl()->GetEnabled());
  }
}

TEST(CellKinds, Defaults) {
  loma::TEditCell Edit(nullptr);
  EXPECT_EQ(Edit.GetCharCase(), vcl::ecNormal);
  EXPECT_EQ(Edit.GetMaxLength(), 0);
  EXPECT_FALSE(Edit.GetOEMConvert());
  EXPECT_EQ(Edit.GetPasswordChar(), '\0');
  EXPECT_EQ(Edit.GetTextAlign(), loma::taLeft);
  EXPECT_EQ(Edit.GetEDTextRect({1, 2, 30, 40}), (vcl::TRect{1, 2, 30, 40}));
  EXPECT_EQ(Edit.GetPreviousText(), "");

  loma::TTextEditCell Text(nullptr);
  EXPECT_EQ(Text.GetInactiveAlign(), loma::iaLeft);
  EXPECT_EQ(Text.GetTextAlign(), loma::taLeft);
  EXPECT_FALSE(Text.GetEditButton());
  EXPECT_FALSE(Text.GetOnEditButtonClick());
  EXPECT_EQ(Text.GetEnabledChars(), loma::TCharSet::All());
  EXPECT_EQ(Text.GetAttrFormat()->GetPlaces(), 0);
  EXPECT_TRUE(Text.GetAttrRange()->AllowEmpty);
  EXPECT_EQ(Text.GetButtonRect({0, 0, 60, 14}), (vcl::TRect{0, 0, 0, 0}));

  loma::TIntEditCell Int(nullptr);
  EXPECT_EQ(Int.GetBase(), 10);
  EXPECT_EQ(Int.GetInactiveAlign(), loma::iaRight);
  EXPECT_EQ(Int.GetTextAlign(), loma::taRight);
  EXPECT_EQ(Int.GetAttrFormat()->GetPlaces(), 5);
  EXPECT_FALSE(Int.GetAttrRange()->AllowEmpty);
  EXPECT_EQ(Int.GetAttrRange()->Min, -2147483647);
  Int.SetValue(-42);
  EXPECT_EQ(Int.GetText(), "-42");
  EXPECT_EQ(Int.GetValue(), -42);

  loma::TFloatEditCell Float(nullptr);
  EXPECT_EQ(Float.GetInactiveAlign(), loma::iaRight);
  EXPECT_EQ(Float.GetAttrFormat()->GetPlaces(), 11);
  EXPECT_EQ(Float.GetAttrFormat()->DecPlaces, 3);
  Float.SetValue(2.5L);
  EXPECT_EQ(Float.GetText(), "2.500");
  EXPECT_EQ(Float.GetValue(), 2.5L);

  loma::TCheckCell Check(nullptr);
  EXPECT_FALSE(Check.GetChecked());
  EXPECT_FALSE(Check.GetPreviousChecked());

  loma::TDropDownCell Drop(nullptr);
  EXPECT_EQ(Drop.GetItemIndex(), 0);
  EXPECT_EQ(Drop.GetItems()->GetCount(), 0);
  EXPECT_EQ(Drop.GetPreviousItemIndex(), 0);
  EXPECT_EQ(Drop.GetDDTextRect({4, 4, 64, 18}), (vcl::TRect{4, 4, 50, 18}));
  EXPECT_EQ(Drop.GetButtonRect({4, 4, 64, 18}), (vcl::TRect{50, 4, 64, 18}));

  loma::TLabelCell Label(nullptr);
  EXPECT_EQ(Label.GetTextAlign(), loma::taLeft);
  EXPECT_EQ(Label.Text, "");
  EXPECT_FALSE(Label.CanReceiveFocus());
  loma::TBitmapCell Bitmap(nullptr);
  EXPECT_EQ(Bitmap.Bitmap, nullptr);
  EXPECT_FALSE(Bitmap.CanReceiveFocus());
}

TEST(CellKinds, AccessorsForwardToTheHiddenControl) {
  loma::TTextEditCell Text(nullptr);
  auto* Hidden = static_cast<loma::TCustomTextEdit*>(Text.GetHiddenControl());
  Text.SetCharCase(vcl::ecUpperCase);
  Text.SetMaxLength(7);
  Text.SetOEMConvert(true);
  Text.SetPasswordChar('*');
  Text.SetInactiveAlign(loma::iaRight);
  Text.SetEditButton(true);
  Text.SetEnabledChars({'a', 'b'});
  Text.SetText("ab");
  Text.SetHint("Popis"_cp);
  Text.SetShowHint(true);
  Text.SetCursor(vcl::crHandPoint);
  EXPECT_EQ(Hidden->GetCharCase(), vcl::ecUpperCase);
  EXPECT_EQ(Hidden->GetMaxLength(), 7);
  EXPECT_TRUE(Hidden->GetOEMConvert());
  EXPECT_EQ(Hidden->GetPasswordChar(), '*');
  EXPECT_EQ(Hidden->GetInactiveAlign(), loma::iaRight);
  EXPECT_TRUE(Hidden->GetEditButton());
  EXPECT_TRUE(Hidden->GetEnabledChars().Contains('a'));
  EXPECT_FALSE(Hidden->GetEnabledChars().Contains('c'));
  EXPECT_TRUE(Hidden->GetEnabledChars().Contains('\t'));  // control characters always
  EXPECT_EQ(Hidden->GetHint(), "Popis"_cp);
  EXPECT_TRUE(Hidden->GetShowHint());
  EXPECT_EQ(Hidden->GetCursor(), vcl::crHandPoint);
  EXPECT_EQ(Text.GetTextAlign(), loma::taRight);
  // The attribute setters copy into the hidden edit's own attributes.
  loma::TTextFormatAttr F;
  F.SetPlaces(9);
  Text.SetAttrFormat(&F);
  EXPECT_NE(Text.GetAttrFormat(), &F);
  EXPECT_EQ(Hidden->GetAttrFormat()->GetPlaces(), 9);
  EXPECT_EQ(Hidden->GetMaxLength(), 9);  // follows Places

  loma::TIntEditCell Int(nullptr);
  Int.SetBase(16);
  Int.SetValue(255);
  EXPECT_EQ(static_cast<loma::TCustomIntEdit*>(Int.GetHiddenControl())->GetText(), "FF");
  loma::TIntRangeAttr R;
  R.Min = 1;
  Int.SetAttrRange(&R);
  EXPECT_EQ(static_cast<loma::TCustomIntEdit*>(Int.GetHiddenControl())->GetAttrRange()->Min, 1);

  loma::TCheckCell Check(nullptr);
  Check.SetChecked(true);
  EXPECT_TRUE(static_cast<loma::TCustomCheck*>(Check.GetHiddenControl())->GetChecked());

  loma::TDropDownCell Drop(nullptr);
  vcl::TStringList L;
  L.Add("a");
  L.Add("b");
  Drop.SetItems(&L);
  L.Add("c");  // a copy: the cell keeps its two entries
  Drop.SetItemIndex(1);
  auto* Hd = static_cast<loma::TCustomDropDown*>(Drop.GetHiddenControl());
  EXPECT_EQ(Hd->GetItems()->GetCount(), 2);
  EXPECT_EQ(Hd->GetItemIndex(), 1);
  EXPECT_EQ(Drop.GetItems(), Hd->GetItems());
}

// ---- the copy between the controls

TEST(CellKinds, TextCellCopiesEverythingIntoTheEditor) {
  vcl::TForm Owner(nullptr);
  struct THandler {
    void Click(vcl::TObject*) {}
  } H;
  loma::TTextEditCell Cell(nullptr);
  Cell.SetCharCase(vcl::ecLowerCase);
  Cell.SetMaxLength(20);
  Cell.SetPasswordChar('#');
  Cell.SetOEMConvert(true);
  Cell.SetText("abc");
  Cell.SetEnabledChars({'a', 'b', 'c'});
  Cell.SetInactiveAlign(loma::iaRight);
  Cell.GetAttrFormat()->SetPlaces(12);
  Cell.GetAttrRange()->AllowEmpty = false;
  Cell.SetEditButton(true);
  Cell.SetOnEditButtonClick(loma::TEditButtonClickEvent(&H, &THandler::Click));
  Cell.SetHint("h");
  Cell.SetShowHint(true);
  Cell.SetCursor(vcl::crHandPoint);
  Cell.UpdateInPlaceProperties(nullptr);
  auto* E = static_cast<loma::TCustomTextEdit*>(Cell.GetInPlaceControl());
  EXPECT_EQ(E->GetCharCase(), vcl::ecLowerCase);
  EXPECT_EQ(E->GetMaxLength(), 12);  // Places, copied after MaxLength
  EXPECT_EQ(E->GetPasswordChar(), '#');
  EXPECT_TRUE(E->GetOEMConvert());
  EXPECT_EQ(E->GetText(), "abc");
  EXPECT_EQ(E->GetEnabledChars(), Cell.GetEnabledChars());
  EXPECT_EQ(E->GetInactiveAlign(), loma::iaRight);
  EXPECT_EQ(E->GetAttrFormat()->GetPlaces(), 12);
  EXPECT_NE(E->GetAttrFormat(), Cell.GetAttrFormat());
  EXPECT_FALSE(E->GetAttrRange()->AllowEmpty);
  EXPECT_TRUE(E->GetEditButton());
  EXPECT_EQ(E->GetOnEditButtonClick(), loma::TEditButtonClickEvent(&H, &THandler::Click));
  EXPECT_EQ(E->GetHint(), "h");
  EXPECT_TRUE(E->GetShowHint());
  EXPECT_EQ(E->GetCursor(), vcl::crHandPoint);
  // The editor keeps its own exit checks: none.
  EXPECT_EQ(E->GetExitChecks(), loma::TExitChecks{});
}

// A numeric editor receives the text first and the attributes after it.
TEST_F(CellsTest, NumericEditorReceivesTheTextBeforeTheAttributes) {
  auto* Cell = Make<loma::TIntEditCell>();
  AddColumn(Cell, 80);
  Grid->GetRows()->SetCount(1);
  Show();
  Cell->GetAttrFormat()->FixedLength = true;
  Cell->GetAttrFormat()->SetPlaces(8);
  Cell->SetValue(42);
  ASSERT_EQ(Cell->GetText(), "00000042");
  // In place (its window made), the editor tells of every change of its text.
  Cells()->FocusCell(0, 0, false);
  ASSERT_EQ(Cell->GetInPlacePosition(), (vcl::TPoint{0, 0}));
  auto* E = static_cast<loma::TCustomIntEdit*>(Cell->GetInPlaceControl());
  std::vector<std::pair<vcl::AnsiString, bool>> Seen;  // text and FixedLength when the text arrived
  E->SetOnChange([&](vcl::TObject*) { Seen.push_back({E->GetText(), E->GetAttrFormat()->FixedLength}); });
  Cell->UpdateInPlaceProperties(Cells());
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.front().first, "00000042");
  EXPECT_FALSE(Seen.front().second);
  EXPECT_TRUE(E->GetAttrFormat()->FixedLength);
  EXPECT_EQ(E->GetAttrFormat()->GetPlaces(), 8);
  EXPECT_EQ(E->GetValue(), 42);
}

// The edit rewrites its text whenever Base is set, and filters the text with its base's digits: an
// editor still in base 10 given "FF", or an editor given the typed text back, must not lose it.
TEST(CellKinds, IntegerCellKeepsTheTextAcrossTheBase) {
  loma::TIntEditCell Cell(nullptr);
  Cell.SetBase(16);
  Cell.SetValue(255);
  Cell.UpdateInPlaceProperties(nullptr);
  auto* E = static_cast<loma::TCustomIntEdit*>(Cell.GetInPlaceControl());
  EXPECT_EQ(E->GetBase(), 16);
  EXPECT_EQ(E->GetText(), "FF");
  EXPECT_EQ(E->GetValue(), 255);
  // Back into the hidden edit as typed, not normalised: "1-2" is no number, an empty text none.
  for (const char* Typed : {"1-2", "", "+0F"}) {
    E->SetText(Typed);
    Cell.AssignProperties(Cell.GetHiddenControl(), E);
    EXPECT_EQ(Cell.GetText(), Typed);
  }
}

TEST(CellKinds, CheckAndDropDownCopyTheirValues) {
  loma::TCheckCell Check(nullptr);
  Check.SetChecked(true);
  Check.UpdateInPlaceProperties(nullptr);
  EXPECT_TRUE(static_cast<loma::TCustomCheck*>(Check.GetInPlaceControl())->GetChecked());

  loma::TDropDownCell Drop(nullptr);
  vcl::TStringList L;
  for (const char* S : {"ocel", "hliník", "měď"}) L.Add(vcl::Utf8ToCp1250(S));
  Drop.SetItems(&L);
  Drop.SetItemIndex(2);
  Drop.UpdateInPlaceProperties(nullptr);
  auto* D = static_cast<loma::TCustomDropDown*>(Drop.GetInPlaceControl());
  EXPECT_EQ(D->GetItems()->GetText(), L.GetText());
  EXPECT_NE(D->GetItems(), Drop.GetItems());
  EXPECT_EQ(D->GetItemIndex(), 2);
  EXPECT_EQ(D->GetText(), "měď"_cp);
}

// ---- painting

// One row; the default appearance puts row 0 at y 2..20 and the first column at x 2: a column 64
// wide has the text rectangle (4, 4, 64, 18), 60 by 14 pixels.
class CellsPaint : public CellsTest {
 protected:
  void SetUp() override {
    CellsTest::SetUp();
    Grid->GetRows()->SetCount(1);
  }
  static bool Ink(QRgb P) { return qGray(P) < 160; }
  // The dark pixels of AImage in the rectangle, as a set of points.
  static std::vector<QPoint> InkIn(const QImage& AImage, const QRect& ARect) {
    std::vector<QPoint> Result;
    for (int Y = ARect.top(); Y <= ARect.bottom(); ++Y)
      for (int X = ARect.left(); X <= ARect.right(); ++X)
        if (Ink(AImage.pixel(X, Y))) Result.push_back({X, Y});
    return Result;
  }
  static QImage Part(const QImage& AImage, const QRect& ARect) { return AImage.copy(ARect); }
};

// The text goes into the left 46 pixels, the button's glyph into the right 14-pixel square.
TEST_F(CellsPaint, TextCellWithEditButtonSplitsItsTextRectangle) {
  auto* Cell = Make<loma::TTextEditCell>();
  AddColumn(Cell, 64);
  Show();
  const QRect Text(4, 4, 46, 14), Button(50, 4, 14, 14);
  auto Paint = [&](bool AButton, const char* AText) {
    Cell->SetEditButton(AButton);
    Read = [&, AText](Integer, Integer, loma::TCell*) { Cell->SetText(AText); };
    Repaint();
    return CellsImage();
  };
  const QImage Both = Paint(true, "WWWWWWWWWWWW");
  const QImage GlyphOnly = Paint(true, "");
  const QImage TextOnly = Paint(false, "WWWWWWWWWWWW");
  // Without the button the text runs on into the button's square; with it, it stops before.
  EXPECT_FALSE(InkIn(TextOnly, Button).empty());
  EXPECT_TRUE(InkIn(GlyphOnly, Text).empty());
  EXPECT_FALSE(InkIn(GlyphOnly, Button).empty());
  EXPECT_EQ(Part(Both, Text), Part(TextOnly, Text));
  EXPECT_EQ(Part(Both, Button), Part(GlyphOnly, Button));
  // The text is cut at the square: its last ink reaches x 49 (the W's are 11 pixels wide).
  int Right = 0;
  for (QPoint P : InkIn(Both, Text)) Right = std::max(Right, P.x());
  EXPECT_EQ(Right, 49);
  // Nothing of either outside the text rectangle.
  EXPECT_TRUE(InkIn(Both, QRect(64, 3, 2, 16)).empty());
}

// The selected entry left in the text rectangle less the square, the glyph always; no entry for an
// index outside the list.
TEST_F(CellsPaint, DropDownCellPaintsItsEntryAndAlwaysTheGlyph) {
  auto* Cell = Make<loma::TDropDownCell>();
  AddColumn(Cell, 64);
  vcl::TStringList L;
  L.Add("ocel");
  L.Add("WWWWWWWW");
  Cell->SetItems(&L);
  Show();
  const QRect Text(4, 4, 46, 14), Button(50, 4, 14, 14);
  auto Paint = [&](Integer AIndex) {
    Read = [&, AIndex](Integer, Integer, loma::TCell*) { Cell->SetItemIndex(AIndex); };
    Repaint();
    return CellsImage();
  };
  const QImage First = Paint(0), Wide = Paint(1);
  int Left = 1000;
  for (QPoint P : InkIn(First, Text)) Left = std::min(Left, P.x());
  EXPECT_EQ(Left, 5);  // left aligned: the "o" has a pixel of side bearing
  int Right = 0;
  for (QPoint P : InkIn(Wide, Text)) Right = std::max(Right, P.x());
  EXPECT_EQ(Right, 49);
  for (Integer Index : {-1, 2, 100}) {
    SCOPED_TRACE(Index);
    const QImage I = Paint(Index);
    EXPECT_TRUE(InkIn(I, Text).empty());
    EXPECT_FALSE(InkIn(I, Button).empty());
    EXPECT_EQ(Part(I, Button), Part(First, Button));
  }
}

TEST_F(CellsPaint, BitmapCellCentresItsBitmapOrPaintsOnlyTheBackground) {
  auto* Cell = Make<loma::TBitmapCell>();
  AddColumn(Cell, 64);
  Show();
  const QImage Empty = CellsImage();
  const QRgb Background = Empty.pixel(5, 5);
  EXPECT_EQ(QColor(Background), QColor(255, 255, 255));
  for (int Y = 2; Y < 20; ++Y)
    for (int X = 2; X < 66; ++X) ASSERT_EQ(Empty.pixel(X, Y), Background) << X << "," << Y;
  // A 10 x 10 red bitmap: the text rectangle's centre is (34, 11), so it covers 29..38 x 6..15.
  vcl::TBitmap B;
  B.SetSize(10, 10);
  B.GetCanvas()->GetBrush()->SetColor(vcl::clRed);
  B.GetCanvas()->FillRect({0, 0, 10, 10});
  Read = [&](Integer, Integer, loma::TCell*) { Cell->Bitmap = &B; };
  Repaint();
  const QImage I = CellsImage();
  int L = 1000, R = -1, T = 1000, Bt = -1;
  for (int Y = 0; Y < 22; ++Y)
    for (int X = 0; X < 70; ++X)
      if (QColor(I.pixel(X, Y)) == QColor(255, 0, 0))
        L = std::min(L, X), R = std::max(R, X), T = std::min(T, Y), Bt = std::max(Bt, Y);
  EXPECT_EQ(L, 29);
  EXPECT_EQ(R, 38);
  EXPECT_EQ(T, 6);
  EXPECT_EQ(Bt, 15);
  // A bitmap larger than the text rectangle is clipped to it.
  B.SetSize(100, 100);
  B.GetCanvas()->FillRect({0, 0, 100, 100});
  Repaint();
  const QImage Big = CellsImage();
  EXPECT_EQ(QColor(Big.pixel(4, 4)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(Big.pixel(63, 17)), QColor(255, 0, 0));
  EXPECT_NE(QColor(Big.pixel(3, 10)), QColor(255, 0, 0));
  EXPECT_NE(QColor(Big.pixel(64, 10)), QColor(255, 0, 0));
  EXPECT_NE(QColor(Big.pixel(30, 18)), QColor(255, 0, 0));
}

// A numeric cell paints the text its edit makes of the value, aligned as the edit shows it while
// inactive: the same pixels as a label cell with that text and alignment beside it.
TEST_F(CellsPaint, NumericCellsPaintTheEditsTextAlignedAsTheEditShowsIt) {
  auto* Int = Make<loma::TIntEditCell>();
  auto* Float = Make<loma::TFloatEditCell>();
  auto* Label = Make<loma::TLabelCell>();
  AddColumn(Int, 80);
  AddColumn(Label, 80);
  AddColumn(Float, 80);
  Int->GetAttrFormat()->FixedLength = true;
  Float->GetAttrFormat()->DecPlaces = 2;
  Show();
  struct TCase {
    loma::TTextEditCell* Cell;
    loma::TInactiveAlign Align;
    const char* Text;
  };
  for (TCase C : {TCase{Int, loma::iaRight, "00042"}, TCase{Int, loma::iaLeft, "00042"},
                  TCase{Float, loma::iaRight, "-3.14"}, TCase{Float, loma::iaLeft, "-3.14"}}) {
    SCOPED_TRACE(C.Text);
    C.Cell->SetInactiveAlign(C.Align);
    Read = [&](Integer, Integer Column, loma::TCell*) {
      if (Column == 0) Int->SetValue(42);
      if (Column == 2) Float->SetValue(-3.14159L);
      if (Column == 1) {
        Label->Text = C.Text;
        Label->SetTextAlign(C.Align == loma::iaRight ? loma::taRight : loma::taLeft);
      }
    };
    Repaint();
    const QImage I = CellsImage();
    const int X = C.Cell == Int ? 2 : 162;
    EXPECT_EQ(I.copy(X, 2, 80, 18), I.copy(82, 2, 80, 18));
    EXPECT_FALSE(InkIn(I, QRect(X, 2, 80, 18)).empty());
  }
  EXPECT_EQ(Int->GetText(), "00042");
  EXPECT_EQ(Float->GetText(), "-3.14");
}

// A password is painted as the edit shows it, one mark per character, never in the clear.
TEST_F(CellsPaint, PasswordCellPaintsMarks) {
  auto* Secret = Make<loma::TEditCell>();
  auto* Label = Make<loma::TLabelCell>();
  AddColumn(Secret, 80);
  AddColumn(Label, 80);
  Secret->SetPasswordChar('*');
  Read = [&](Integer, Integer, loma::TCell*) {
    Secret->SetText("heslo");
    Label->Text = "*****";
  };
  Show();
  const QImage I = CellsImage();
  EXPECT_EQ(I.copy(2, 2, 80, 18), I.copy(82, 2, 80, 18));
  EXPECT_FALSE(InkIn(I, QRect(2, 2, 80, 18)).empty());
}

// The check picture over the whole cell in the font's colour, bold where the font is.
TEST_F(CellsPaint, CheckCellPaintsTheMarkOfItsValue) {
  auto* Cell = Make<loma::TCheckCell>();
  AddColumn(Cell, 64)->SetTSelected(false);  // the normal weight of an unselected cell
  Show();
  auto Paint = [&](bool AChecked) {
    Read = [&, AChecked](Integer, Integer, loma::TCell*) { Cell->SetChecked(AChecked); };
    Repaint();
    return CellsImage();
  };
  const QImage Off = Paint(false), On = Paint(true);
  EXPECT_TRUE(InkIn(Off, QRect(2, 2, 64, 18)).empty());
  // The same picture DrawCheck makes into the cell rectangle (2, 2, 66, 20).
  vcl::TBitmap B;
  B.SetSize(64, 18);
  B.GetCanvas()->GetBrush()->SetColor(vcl::clWhite);
  B.GetCanvas()->FillRect({0, 0, 64, 18});
  loma::DrawCheck(B.GetCanvas(), {0, 0, 64, 18}, vcl::clWindowText, false, false, true, false);
  const std::vector<QPoint> Mark = InkIn(On, QRect(2, 2, 64, 18));
  ASSERT_FALSE(Mark.empty());
  int Expected = 0;
  for (int Y = 0; Y < 18; ++Y)
    for (int X = 0; X < 64; ++X)
      if (B.GetCanvas()->GetPixel(X, Y) == vcl::ColorToRGB(vcl::clWindowText)) {
        ++Expected;
        EXPECT_TRUE(Ink(On.pixel(X + 2, Y + 2))) << X << "," << Y;
      }
  EXPECT_EQ(static_cast<int>(Mark.size()), Expected);
  // A selected column's bold font gives the bold mark: more ink.
  Grid->GetColumns()->GetItem(0)->SetTSelected(true);
  const QImage Bold = Paint(true);
  EXPECT_GT(InkIn(Bold, QRect(2, 2, 64, 18)).size(), Mark.size());
}

// ---- editing

class CellsEdit : public CellsTest {
 protected:
  void SetUp() override {
    CellsTest::SetUp();
    Grid->GetRows()->SetCount(3);
  }
  // Puts the cell in place, then gives its editor the focus with the reads recorded: the log of the
  // entry alone.
  std::vector<std::string> Enter(loma::TCell* ACell, Integer ARow, Integer AColumn) {
    Other->SetFocus();  // no editor holds the focus (one that did would pass it on to the next)
    vcltest::Process();
    Cells()->FocusCell(ARow, AColumn, false);
    EXPECT_EQ(ACell->GetInPlacePosition(), (vcl::TPoint{AColumn, ARow}));
    EXPECT_FALSE(ACell->GetFocus());
    vcltest::Process();
    TakeLog();
    Logging = true;
    ACell->SetFocus();
    Logging = false;
    std::vector<std::string> Result = TakeLog();
    vcltest::Process();
    return Result;
  }
};

TEST_F(CellsEdit, TypingReportsEachChangeWithTheHiddenEditHoldingTheText) {
  auto* Cell = Make<loma::TTextEditCell>();
  AddColumn(Cell, 100);
  const char* Values[] = {"alfa", "beta", "gama"};
  Read = [&](Integer R, Integer, loma::TCell*) { Cell->SetText(Values[R]); };
  Show();
  auto* Editor = static_cast<loma::TCustomTextEdit*>(Cell->GetInPlaceControl());
  std::vector<std::pair<vcl::AnsiString, vcl::AnsiString>> Seen;  // hidden and editor text per change
  Changed = [&](Integer, Integer, loma::TCell*) { Seen.push_back({Cell->GetText(), Editor->GetText()}); };
  // Entering reads the value into the editor and reports no change.
  EXPECT_EQ(Enter(Cell, 1, 0), (std::vector<std::string>{"enter 1,0", "read 1,0"}));
  EXPECT_TRUE(Cell->GetFocus());
  EXPECT_EQ(Editor->GetText(), "beta");
  EXPECT_EQ(Cell->GetPreviousText(), "beta");
  EXPECT_GT(Editor->GetWidth(), 0);  // placed over the cell
  EXPECT_TRUE(Seen.empty());
  Editor->SetSelStart(4);
  Type(Editor, "xyz");
  EXPECT_EQ(Seen, (std::vector<std::pair<vcl::AnsiString, vcl::AnsiString>>{
                      {"betax", "betax"}, {"betaxy", "betaxy"}, {"betaxyz", "betaxyz"}}));
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"changed 1,0", "changed 1,0", "changed 1,0"}));
}

TEST_F(CellsEdit, ClickingTheEditorCheckBoxTogglesItAndReportsTheChange) {
  auto* Cell = Make<loma::TCheckCell>();
  AddColumn(Cell, 60);
  bool Values[] = {false, true, false};
  Read = [&](Integer R, Integer, loma::TCell*) { Cell->SetChecked(Values[R]); };
  Show();
  EXPECT_EQ(Enter(Cell, 1, 0), (std::vector<std::string>{"enter 1,0", "read 1,0"}));
  auto* Editor = static_cast<loma::TCustomCheck*>(Cell->GetInPlaceControl());
  // The column is selected (as every new column): the cell's font is bold, and so is the mark.
  EXPECT_TRUE(Editor->GetFont()->GetStyle().Contains(vcl::fsBold));
  EXPECT_TRUE(Editor->GetBold());
  EXPECT_TRUE(Editor->GetChecked());
  EXPECT_TRUE(Cell->GetPreviousChecked());
  QWidget* W = vcltest::WidgetOf(Editor);
  QTest::mouseClick(W, Qt::LeftButton, {}, W->rect().center());
  vcltest::Process();
  EXPECT_FALSE(Editor->GetChecked());
  EXPECT_FALSE(Cell->GetChecked());  // the hidden check box follows
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"changed 1,0"}));
  Cell->RestorePreviousValue();
  vcltest::Process();
  EXPECT_TRUE(Editor->GetChecked());
  EXPECT_TRUE(Cell->GetChecked());
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"changed 1,0"}));
  // In a column that is not selected the mark is of normal weight.
  Grid->GetColumns()->GetItem(0)->SetTSelected(false);
  Enter(Cell, 2, 0);
  EXPECT_FALSE(Editor->GetBold());
}

// Only the change made in the editor is reported; the drop-down's key moves the entry.
TEST_F(CellsEdit, DropDownReportsTheEntryChosenInTheEditor) {
  auto* Cell = Make<loma::TDropDownCell>();
  AddColumn(Cell, 100);
  vcl::TStringList L;
  for (const char* S : {"a", "b", "c"}) L.Add(S);
  Cell->SetItems(&L);
  Read = [&](Integer R, Integer, loma::TCell*) { Cell->SetItemIndex(R); };
  Show();
  EXPECT_EQ(Enter(Cell, 2, 0), (std::vector<std::string>{"enter 2,0", "read 2,0"}));
  auto* Editor = static_cast<loma::TCustomDropDown*>(Cell->GetInPlaceControl());
  EXPECT_EQ(Editor->GetItemIndex(), 2);
  EXPECT_EQ(Cell->GetPreviousItemIndex(), 2);
  QTest::keyClick(vcltest::WidgetOf(Editor), Qt::Key_Home);
  vcltest::Process();
  EXPECT_EQ(Editor->GetItemIndex(), 0);
  EXPECT_EQ(Cell->GetItemIndex(), 0);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"changed 2,0"}));
  Cell->RestorePreviousValue();
  EXPECT_EQ(Editor->GetItemIndex(), 2);
  EXPECT_EQ(Cell->GetItemIndex(), 2);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"changed 2,0"}));
}

TEST_F(CellsEdit, RestorePreviousValueBringsBackTheEnteredTextSelected) {
  auto* Cell = Make<loma::TTextEditCell>();
  AddColumn(Cell, 100);
  Read = [&](Integer, Integer, loma::TCell*) { Cell->SetText("alfa"); };
  // The hidden edit is also what painting reads into: its text is looked at when a change comes.
  std::vector<vcl::AnsiString> Hidden;
  Changed = [&](Integer, Integer, loma::TCell*) { Hidden.push_back(Cell->GetText()); };
  Show();
  Enter(Cell, 0, 0);
  auto* Editor = static_cast<loma::TCustomTextEdit*>(Cell->GetInPlaceControl());
  Editor->SelectAll();
  Type(Editor, "omega");
  ASSERT_EQ(Hidden.back(), "omega");
  Hidden.clear();
  TakeLog();
  Cell->RestorePreviousValue();
  EXPECT_EQ(Editor->GetText(), "alfa");
  EXPECT_EQ(Editor->GetSelStart(), 0);
  EXPECT_EQ(Editor->GetSelLength(), 4);
  EXPECT_EQ(Hidden, (std::vector<vcl::AnsiString>{"alfa"}));
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"changed 0,0"}));
}

// Every text kind, numeric ones included, places its editor with the edit button inside the cell's
// text rectangle: the button ends at its right edge.
TEST_F(CellsEdit, EditorAndButtonCoverTheTextRectangle) {
  auto* Text = Make<loma::TTextEditCell>();
  auto* Int = Make<loma::TIntEditCell>();
  auto* Float = Make<loma::TFloatEditCell>();
  for (loma::TTextEditCell* C : std::initializer_list<loma::TTextEditCell*>{Text, Int, Float}) {
    AddColumn(C, 100);
    C->SetEditButton(true);
  }
  Show();
  for (Integer Column = 0; Column < 3; ++Column) {
    auto* C = static_cast<loma::TTextEditCell*>(Grid->GetColumns()->GetItem(Column)->GetCell());
    SCOPED_TRACE(C->ClassName());
    Enter(C, 1, Column);
    auto* Editor = static_cast<loma::TCustomTextEdit*>(C->GetInPlaceControl());
    const vcl::TRect R = Cells()->GetCellRect(1, Column);
    const vcl::TRect T = Cells()->GetTextRect(R.Left, R.Top, R.Right, R.Bottom);
    ASSERT_TRUE(Editor->GetEditButton());
    const vcl::TControl* B = Editor->GetEditButtonControl();
    EXPECT_EQ(Editor->GetLeft(), T.Left);
    EXPECT_EQ(B->GetLeft() + B->GetWidth(), T.Right);
    EXPECT_EQ(Editor->GetWidthEx(), T.Right - T.Left);
  }
}

// The user leaves for another window while editing row 0; meanwhile the application moves the focus
// to row 1. Coming back enters row 1 afresh: its value in the editor, no change reported by the copy,
// and leaving writes row 1's value, never row 0's typed text.
TEST_F(CellsEdit, FocusBackAfterTheCellMovedEntersTheNewCell) {
  auto* Cell = Make<loma::TTextEditCell>();
  AddColumn(Cell, 100);
  std::string Values[] = {"alfa", "beta", "gama"};
  Read = [&](Integer R, Integer, loma::TCell*) { Cell->SetText(Values[R]); };
  Write = [&](Integer R, Integer, loma::TCell*) { Values[R] = Cell->GetText(); };
  Show();
  Enter(Cell, 0, 0);
  auto* Editor = static_cast<loma::TCustomTextEdit*>(Cell->GetInPlaceControl());
  Editor->SetSelStart(4);
  Type(Editor, "x");
  vcl::TForm Second(nullptr);
  Second.SetBounds(300, 300, 100, 100);
  Second.Show();
  vcltest::WidgetOf(&Second)->activateWindow();
  vcltest::Process();
  ASSERT_TRUE(QTest::qWaitForWindowActive(vcltest::WidgetOf(&Second)));
  ASSERT_FALSE(Cell->GetFocus());
  TakeLog();
  Logging = true;
  Cells()->FocusCell(1, 0, true);
  vcltest::WidgetOf(Form.get())->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(vcltest::WidgetOf(Form.get())));
  Logging = false;
  vcltest::Process();
  ASSERT_TRUE(Cell->GetFocus());
  // Row 0 is only queried by the cell area's move (its editor, left for another window, has no leave
  // path now); painting reads meanwhile.
  const std::vector<std::string> Events = TakeLog();
  ASSERT_GE(Events.size(), 3u);
  EXPECT_EQ(Events.front(), "query 0,0");
  EXPECT_EQ(std::vector<std::string>(Events.end() - 2, Events.end()),
            (std::vector<std::string>{"enter 1,0", "read 1,0"}));
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "enter 1,0"), 1);
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "changed 1,0"), 0);
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "write 0,0"), 0);
  EXPECT_EQ(Editor->GetText(), "beta");
  EXPECT_GT(Editor->GetWidth(), 0);
  Other->SetFocus();
  vcltest::Process();
  EXPECT_EQ(Values[0], "alfa");  // left for another window: nothing validated or written
  EXPECT_EQ(Values[1], "beta");
}

// The query checks what the user typed: the hidden edit holds it by then, and shows the edit's own
// message; the value read on entry (1.5) would have passed.
TEST_F(CellsEdit, CheckDuringTheQueryTestsTheTypedText) {
  auto* Cell = Make<loma::TFloatEditCell>();
  AddColumn(Cell, 100);
  Read = [&](Integer, Integer, loma::TCell*) { Cell->SetValue(1.5L); };
  std::vector<vcl::AnsiString> Checked;
  Query = [&](Integer, Integer, loma::TCell* C) {
    EXPECT_EQ(C, Cell);
    EXPECT_TRUE(Cell->GetLocked());
    Checked.push_back(Cell->GetText());
    return Cell->Check({loma::ecFormat});
  };
  Write = [&](Integer, Integer, loma::TCell*) { EXPECT_EQ(Cell->GetValue(), 2.75L); };
  Show();
  Enter(Cell, 0, 0);
  Checked.clear();  // the queries of putting the cell in place
  auto* Editor = static_cast<loma::TCustomFloatEdit*>(Cell->GetInPlaceControl());
  ASSERT_EQ(Editor->GetText(), "1.500");
  Editor->SelectAll();
  Type(Editor, "1.2.3");
  TakeLog();
  Other->SetFocus();
  vcltest::Process();
  EXPECT_EQ(Checked, (std::vector<vcl::AnsiString>{"1.2.3"}));
  ASSERT_EQ(editstest::Boxes().size(), 1u);
  EXPECT_EQ(editstest::Boxes()[0].Text, "Je očekáváno číslo."_cp);
  EXPECT_EQ(editstest::Boxes()[0].Caption, "Chybná hodnota"_cp);
  Boxes.Take();
  EXPECT_TRUE(Cell->GetFocus());  // refused: the focus stays in the editor
  const std::vector<std::string> Events = TakeLog();
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "query 0,0"), 1);
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "write 0,0"), 0);
  EXPECT_EQ(std::count(Events.begin(), Events.end(), "exit 0,0"), 0);
  // A number is accepted, written and the cell left.
  Editor->SelectAll();
  Type(Editor, "2.75");
  TakeLog();
  Other->SetFocus();
  vcltest::Process();
  EXPECT_TRUE(editstest::Boxes().empty());
  EXPECT_EQ(Checked.back(), "2.75");
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"query 0,0", "write 0,0", "exit 0,0"}));
  EXPECT_FALSE(Cell->GetFocus());
}

// ---- form files

class TCellsTestForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TCellsTestForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}
  static vcl::TPublished Published() {
    using namespace vcl::published;
    return {Method<&TCellsTestForm::PickFile>("PickFile")};
  }
  void PickFile(vcl::TObject*) { ++Picks; }
  int Picks = 0;
};
VCL_IMPLEMENT_COMPONENT(TCellsTestForm, vcl::TForm, Published)

// A grid whose columns name a cell object of each kind, with header cells and its appearance, written
// to a form file, read back and written again: the same text, and every cell's properties kept.
TEST(CellsFormFile, GridWithEveryKindRoundTrips) {
  vcl::RegisterClass(TCellsTestForm::StaticClass());
  TCellsTestForm Form(nullptr);
  Form.SetName("Form");
  Form.SetBounds(0, 0, 640, 300);
  auto* Grid = new loma::TCellGrid(&Form);
  Grid->SetName("Grid");
  Grid->SetParent(&Form);
  Grid->SetBounds(8, 8, 600, 200);
  Grid->SetMode(loma::cmTable);
  Grid->GetAppereance()->SetHeaderRowCount(2);
  Grid->GetAppereance()->SetRowHeight(20);
  Grid->GetAppereance()->SetColorCells(vcl::clInfoBk);
  Grid->GetDescription()->GetHeaderCell(0)->SetCaption("Bod"_cp);
  Grid->GetRows()->SetCount(5);

  auto* Plain = new loma::TEditCell(&Form);
  Plain->SetName("PlainCell");
  Plain->SetCharCase(vcl::ecUpperCase);
  Plain->SetMaxLength(8);
  Plain->SetPasswordChar('*');
  Plain->SetOEMConvert(true);
  auto* Path = new loma::TTextEditCell(&Form);
  Path->SetName("PathCell");
  Path->SetEditButton(true);
  Path->SetInactiveAlign(loma::iaRight);
  Path->GetAttrFormat()->SetPlaces(40);
  Path->GetAttrRange()->AllowEmpty = false;
  Path->SetOnEditButtonClick(loma::TEditButtonClickEvent(&Form, &TCellsTestForm::PickFile));
  Path->SetHint("Cesta k souboru"_cp);
  Path->SetShowHint(true);
  auto* Count = new loma::TIntEditCell(&Form);
  Count->SetName("CountCell");
  Count->SetBase(16);
  Count->GetAttrFormat()->FixedLength = true;
  Count->GetAttrFormat()->SetPlaces(4);
  Count->GetAttrRange()->Min = 0;
  Count->GetAttrRange()->Max = 4095;
  Count->GetAttrRange()->IncludeZero = false;
  auto* Length = new loma::TFloatEditCell(&Form);
  Length->SetName("LengthCell");
  Length->GetAttrFormat()->DecPlaces = 2;
  Length->GetAttrRange()->Min = 0;
  Length->GetAttrRange()->Max = 100;
  Length->GetAttrRange()->IncludeMax = false;
  Length->SetInactiveAlign(loma::iaLeft);
  auto* Used = new loma::TCheckCell(&Form);
  Used->SetName("UsedCell");
  Used->SetCursor(vcl::crHandPoint);
  auto* Material = new loma::TDropDownCell(&Form);
  Material->SetName("MaterialCell");
  vcl::TStringList Items;
  for (const char* S : {"ocel", "hliník", "měď"}) Items.Add(vcl::Utf8ToCp1250(S));
  Material->SetItems(&Items);
  auto* Note = new loma::TLabelCell(&Form);
  Note->SetName("NoteCell");
  Note->SetTextAlign(loma::taCenter);
  auto* Picture = new loma::TBitmapCell(&Form);
  Picture->SetName("PictureCell");
  Picture->SetTag(7);
  loma::TCell* Kinds[] = {Plain, Path, Count, Length, Used, Material, Note, Picture};
  const char* Captions[] = {"Heslo", "Soubor", "Počet", "Délka", "Použít", "Materiál", "Poznámka", "Obrázek"};
  for (int I = 0; I < 8; ++I) {
    loma::TColumn* C = Grid->GetColumns()->Add();
    C->SetWidth(70);
    C->SetCell(Kinds[I]);
    C->GetHeader()->GetHeaderCell(0)->SetCaption(vcl::Utf8ToCp1250(Captions[I]));
    C->GetHeader()->GetHeaderCell(1)->SetAlign(loma::taCenter);
  }

  const vcl::AnsiString Written = vcl::ComponentToText(&Form);
  if (std::getenv("LOMA_PRINT_FORM")) std::fputs(Written.c_str(), stdout);
  // Each kind's own properties, and nothing at its default; the values are not stored.
  for (const char* Line :
       {"  object PlainCell: TEditCell\n    CharCase = ecUpperCase\n    MaxLength = 8\n    OEMConvert = True\n"
        "    PasswordChar = '*'\n  end\n",
        "    EditButton = True\n", "    OnEditButtonClick = PickFile\n", "    ShowHint = True\n",
        "    AttrFormat.Places = 40\n", "    AttrRange.AllowEmpty = False\n", "    Base = 16\n",
        "    AttrFormat.FixedLength = True\n", "    AttrRange.Max = 4095\n", "    AttrFormat.DecPlaces = 2\n",
        "    AttrRange.Max = 100.0\n", "    AttrRange.IncludeMax = False\n", "    InactiveAlign = iaLeft\n",
        "    Cursor = -21\n", "    TextAlign = taCenter\n", "  object PictureCell: TBitmapCell\n    Tag = 7\n  end\n"})
    EXPECT_NE(Written.find(Line), vcl::AnsiString::npos) << Line << Written;
  // A text kind's length follows Places, which is stored instead.
  for (const char* Absent :
       {"Text =", "Value =", "Checked", "ItemIndex", "Bitmap =", "MaxLength = 40", "MaxLength = 4\n"})
    EXPECT_EQ(Written.find(Absent), vcl::AnsiString::npos) << Absent;

  std::unique_ptr<vcl::TComponent> Read(vcl::TextToComponent(Written));
  auto* Copy = dynamic_cast<TCellsTestForm*>(Read.get());
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(vcl::ComponentToText(Copy), Written);
  auto* G = dynamic_cast<loma::TCellGrid*>(Copy->FindComponent("Grid"));
  ASSERT_NE(G, nullptr);
  ASSERT_EQ(G->GetColumns()->GetCount(), 8);
  const char* Names[] = {"PlainCell", "PathCell",     "CountCell", "LengthCell",
                         "UsedCell",  "MaterialCell", "NoteCell",  "PictureCell"};
  for (int I = 0; I < 8; ++I) {
    loma::TCell* C = G->GetColumns()->GetItem(I)->GetCell();
    ASSERT_NE(C, nullptr) << I;
    EXPECT_EQ(C->GetName(), Names[I]);
    EXPECT_EQ(C->ClassName(), Kinds[I]->ClassName());
    EXPECT_EQ(C->GetCellGrid(), G);
  }
  EXPECT_EQ(G->GetColumns()->GetItem(2)->GetHeader()->GetHeaderCell(0)->GetCaption(), "Počet"_cp);
  EXPECT_EQ(G->GetAppereance()->GetHeaderRowCount(), 2);
  auto* P = dynamic_cast<loma::TEditCell*>(Copy->FindComponent("PlainCell"));
  auto* T = dynamic_cast<loma::TTextEditCell*>(Copy->FindComponent("PathCell"));
  auto* N = dynamic_cast<loma::TIntEditCell*>(Copy->FindComponent("CountCell"));
  auto* L = dynamic_cast<loma::TFloatEditCell*>(Copy->FindComponent("LengthCell"));
  auto* U = dynamic_cast<loma::TCheckCell*>(Copy->FindComponent("UsedCell"));
  auto* M = dynamic_cast<loma::TDropDownCell*>(Copy->FindComponent("MaterialCell"));
  auto* O = dynamic_cast<loma::TLabelCell*>(Copy->FindComponent("NoteCell"));
  auto* B = dynamic_cast<loma::TBitmapCell*>(Copy->FindComponent("PictureCell"));
  ASSERT_TRUE(P && T && N && L && U && M && O && B);
  EXPECT_EQ(P->GetCharCase(), vcl::ecUpperCase);
  EXPECT_EQ(P->GetMaxLength(), 8);
  EXPECT_EQ(P->GetPasswordChar(), '*');
  EXPECT_TRUE(P->GetOEMConvert());
  EXPECT_TRUE(T->GetEditButton());
  EXPECT_EQ(T->GetInactiveAlign(), loma::iaRight);
  EXPECT_EQ(T->GetAttrFormat()->GetPlaces(), 40);
  EXPECT_EQ(T->GetMaxLength(), 40);
  EXPECT_FALSE(T->GetAttrRange()->AllowEmpty);
  EXPECT_EQ(T->GetHint(), "Cesta k souboru"_cp);
  EXPECT_TRUE(T->GetShowHint());
  ASSERT_TRUE(T->GetOnEditButtonClick());
  T->GetOnEditButtonClick()(T);
  EXPECT_EQ(Copy->Picks, 1);
  EXPECT_EQ(N->GetBase(), 16);
  EXPECT_TRUE(N->GetAttrFormat()->FixedLength);
  EXPECT_EQ(N->GetAttrFormat()->GetPlaces(), 4);
  EXPECT_EQ(N->GetAttrRange()->Max, 4095);
  EXPECT_FALSE(N->GetAttrRange()->IncludeZero);
  N->SetValue(255);
  EXPECT_EQ(N->GetText(), "00FF");
  EXPECT_EQ(L->GetAttrFormat()->DecPlaces, 2);
  EXPECT_EQ(L->GetMaxLength(), 11);
  EXPECT_EQ(L->GetAttrRange()->Min, 0);
  EXPECT_EQ(L->GetAttrRange()->Max, 100);
  EXPECT_FALSE(L->GetAttrRange()->IncludeMax);
  EXPECT_EQ(L->GetInactiveAlign(), loma::iaLeft);
  EXPECT_EQ(U->GetCursor(), vcl::crHandPoint);
  EXPECT_EQ(M->GetItems()->GetText(), Items.GetText());
  EXPECT_EQ(O->GetTextAlign(), loma::taCenter);
  EXPECT_EQ(B->GetTag(), 7);
}

}  // namespace
}  // namespace cellstest
