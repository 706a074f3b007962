// The picture of a table-mode grid with header rows, every cell kind showing values and an editor
// open: grid-cells.png (and grid-cells-x3.png, three times enlarged) in the test program's folder.
#include "grid_cells_fixture.h"

namespace cellstest {
namespace {

// Builds a seven-column, six-row table with two header rows, opens the text editor on row 1 and
// saves what the form shows as PNG files. One cell object serves each column, so its value is not
// stored per row: the Read callback loads the value for the requested row into that object. Read
// and Enabled are therefore set before the form is shown. The test checks the focus, the typed
// text and that each file was written; the look of the picture is left to the eye.
TEST_F(CellsTest, PictureOfEveryKindWithAnEditorOpen) {
  Form->SetBounds(0, 0, 660, 260);
  Grid->SetBounds(0, 0, 650, 200);
  Grid->SetBorderStyle(vcl::bsSingle);
  loma::TCellGridAppereance* A = Grid->GetAppereance();
  A->SetHeaderRowCount(2);
  Grid->GetDescription()->GetHeaderCell(0)->SetCaption("Prvek"_cp);
  Grid->GetDescription()->GetHeaderCell(1)->SetCaption("Jednotky"_cp);

  auto* Name = Make<loma::TTextEditCell>();
  Name->SetEditButton(true);
  auto* Count = Make<loma::TIntEditCell>();
  auto* Length = Make<loma::TFloatEditCell>();
  Length->GetAttrFormat()->DecPlaces = 2;
  Length->SetInactiveAlign(loma::iaRight);
  auto* Used = Make<loma::TCheckCell>();
  auto* Material = Make<loma::TDropDownCell>();
  vcl::TStringList Items;
  for (const char* S : {"ocel", "hliník", "měď", "dřevo"}) Items.Add(vcl::Utf8ToCp1250(S));
  Material->SetItems(&Items);
  auto* Note = Make<loma::TLabelCell>();
  auto* Picture = Make<loma::TBitmapCell>();
  struct TColumnText {
    loma::TCell* Cell;
    Integer Width;
    const char* Caption;
    const char* Unit;
  } Columns[] = {
      {Name, 110, "Název", ""},    {Count, 60, "Počet", "ks"},     {Length, 80, "Délka", "m"},
      {Used, 50, "Použít", ""},    {Material, 90, "Materiál", ""}, {Note, 110, "Poznámka", ""},
      {Picture, 60, "Značka", ""},
  };
  for (const TColumnText& C : Columns) {
    loma::TColumn* Col = AddColumn(C.Cell, C.Width);
    // A new column starts out selected, which makes its cells bold; this is cleared here so that
    // only column 2, selected after the loop, stands out.
    Col->SetTSelected(false);
    Col->SetSeparator(loma::csQuarter);
    Col->GetHeader()->GetHeaderCell(0)->SetCaption(vcl::Utf8ToCp1250(C.Caption));
    Col->GetHeader()->GetHeaderCell(0)->SetStyle({vcl::fsBold});
    Col->GetHeader()->GetHeaderCell(1)->SetCaption(C.Unit);
    Col->GetHeader()->GetHeaderCell(1)->SetAlign(loma::taCenter);
  }
  Grid->GetColumns()->GetItem(2)->SetTSelected(true);
  Grid->GetRows()->SetCount(6);
  Grid->GetRows()->SetTSelected(4, true);

  // A small picture per row: a filled circle in the row's colour.
  const vcl::TColor Colours[] = {vcl::clRed, vcl::clGreen, vcl::clBlue, vcl::clMaroon, vcl::clNavy, vcl::clOlive};
  // Owns the bitmaps, since the picture cell is handed only a raw pointer; the vector must stay
  // alive for as long as the grid paints.
  std::vector<std::unique_ptr<vcl::TBitmap>> Marks;
  for (vcl::TColor C : Colours) {
    auto B = std::make_unique<vcl::TBitmap>();
    B->SetSize(12, 12);
    vcl::TCanvas* K = B->GetCanvas();
    K->GetBrush()->SetColor(vcl::clWhite);
    K->FillRect({0, 0, 12, 12});
    K->GetBrush()->SetColor(C);
    K->GetPen()->SetColor(C);
    K->Ellipse(1, 1, 11, 11);
    Marks.push_back(std::move(B));
  }
  const char* Names[] = {"nosník", "sloup", "vzpěra", "táhlo", "deska", "kotva"};
  const char* Notes[] = {"hlavní", "", "dočasná", "", "viz výkres", "—"};
  Read = [&](Integer R, Integer C, loma::TCell*) {
    switch (C) {
      case 0: Name->SetText(vcl::Utf8ToCp1250(Names[R])); break;
      case 1: Count->SetValue(R * 7 + 1); break;
      // The sign alternates and the size grows by row: row 0 gives 1.25, row 1 gives -2.50, row 2
      // gives 3.75.
      case 2: Length->SetValue(1.25L * (R + 1) * (R % 2 ? -1 : 1)); break;
      case 3: Used->SetChecked(R % 3 != 1); break;
      // Row 3 gets -1, which shows no entry; rows 4 and 5 wrap round to entries 0 and 1.
      case 4: Material->SetItemIndex(R == 3 ? -1 : R % 4); break;
      case 5:
        Note->Text = vcl::Utf8ToCp1250(Notes[R]);
        // The alignment is set for every row, because the shared cell object would otherwise keep
        // row 4's centring for the rows painted after it.
        Note->SetTextAlign(R == 4 ? loma::taCenter : loma::taLeft);
        break;
      case 6: Picture->Bitmap = R == 2 ? nullptr : Marks[R].get(); break;
    }
  };
  // Row 2 cannot be edited: greyed.
  Enabled = [](Integer R, Integer) { return R != 2; };
  Show();
  // The user clicks the name of row 1 and types.
  Click(1, 0);
  ASSERT_TRUE(Name->GetFocus());
  auto* Editor = static_cast<loma::TCustomTextEdit*>(Name->GetInPlaceControl());
  // End puts the caret behind "sloup", so the typing appends to the name instead of replacing or
  // splitting it.
  QTest::keyClick(vcltest::WidgetOf(Editor), Qt::Key_End);
  Type(Editor, " 2");
  EXPECT_EQ(Editor->GetText(), "sloup 2");
  vcltest::Process();

  QWidget* Top = vcltest::WidgetOf(Form.get());
  const QImage All = Top->grab().toImage();
  // The form is larger than the grid, so the grab is cropped to the grid, which sits at the form's
  // origin.
  const QImage Image = All.copy(QRect(0, 0, Grid->GetWidth(), Grid->GetHeight()));
  const QString Dir = QStringLiteral(LOMA_LOMACOMP_OUTPUT_DIR "/");
  EXPECT_TRUE(Image.save(Dir + "grid-cells.png"));
  EXPECT_TRUE(
      Image.scaled(Image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(Dir + "grid-cells-x3.png"));
  // The editor and the painted cells around it, six times enlarged.
  QWidget* CellsWidget = vcltest::WidgetOf(Cells());
  // The grab is in the form's coordinates, so the cell area's corner is mapped to the form before
  // cutting out the detail.
  const QPoint Origin = CellsWidget->mapTo(Top, QPoint(0, 0));
  const QImage Detail = All.copy(QRect(Origin, QSize(180, 62)));
  EXPECT_TRUE(Detail.scaled(Detail.size() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .save(Dir + "grid-cells-editor-x6.png"));
}

}  // namespace
}  // namespace cellstest
