// A form with a grid: a table of beams that the application keeps, shown and edited by a TCellGrid
// in table mode. Each column names a cell object of one of the cell kinds, which draws the column's
// cells and edits them in place; the grid asks for every value through OnDataRead and gives edited
// values back through OnDataQuery (validation) and OnDataWrite.
#include <lomacomp/LomaComp.h>
#include <platform/Visual.h>
#include <platform/rtl/CodePage.h>
#include <platform/rtl/MessageBox.h>

#include <cstdio>
#include <string_view>
#include <vector>

using namespace vcl::literals;
using loma::Integer;

// [data]
// The application's data: the grid holds none of it.
struct TBeam {
  vcl::AnsiString Name;  // code page 1250
  Integer Count;
  vcl::Extended Length;  // m
  Integer Steel;         // an index into the steel grades
  bool Checked;
};

enum TBeamColumn { bcName, bcCount, bcLength, bcSteel, bcChecked, bcMoment };
constexpr const char* Grades[] = {"S235", "S275", "S355"};
// [/data]

class TBeamsForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TBeamsForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetCaption("Nosníky"_cp);
    SetBounds(100, 100, 580, 130);
    // [grid]
    Grid = new loma::TCellGrid(this);
    Grid->SetParent(this);
    Grid->SetBounds(8, 8, 564, 114);
    Grid->SetScrollbars(loma::ssVertical);
    Grid->SetMode(loma::cmTable);  // a focused cell and in-place editing (list mode selects rows)
    Grid->GetRows()->SetCount(static_cast<Integer>(Beams.size()));
    Grid->SetOnDataRead({this, &TBeamsForm::DataRead});
    Grid->SetOnDataQuery({this, &TBeamsForm::DataQuery});
    Grid->SetOnDataWrite({this, &TBeamsForm::DataWrite});
    Grid->SetOnDataEnabled({this, &TBeamsForm::DataEnabled});
    Grid->SetOnCaptionColumn({this, &TBeamsForm::CaptionColumn});
    // [/grid]

    // [columns]
    // Cell objects are components of the form; one object draws and edits every cell of its column.
    auto* Name = new loma::TTextEditCell(this);
    Name->GetAttrRange()->AllowEmpty = false;
    auto* Count = new loma::TIntEditCell(this);
    Count->GetAttrRange()->Min = 1;
    Count->GetAttrRange()->Max = 99;
    Length = new loma::TFloatEditCell(this);
    Length->GetAttrFormat()->SetPlaces(8);
    Length->GetAttrFormat()->DecPlaces = 2;
    Length->GetAttrRange()->Min = 0.5L;
    Length->GetAttrRange()->Max = 30;
    auto* Steel = new loma::TDropDownCell(this);
    for (const char* Grade : Grades) Steel->GetItems()->Add(Grade);
    auto* Checked = new loma::TCheckCell(this);
    Moment = new loma::TLabelCell(this);  // painted only, never edited
    Moment->SetTextAlign(loma::taRight);
    for (loma::TCell* Cell : std::initializer_list<loma::TCell*>{Name, Count, Length, Steel, Checked, Moment}) {
      loma::TColumn* Column = Grid->GetColumns()->Add();
      Column->SetWidth(Cell == Name ? 110 : 75);
      Column->SetEnabled(true);
      Column->SetTSelected(false);  // a new column starts selected (its cells bold)
      Column->SetCell(Cell);
    }
    // [/columns]
  }

  // [events]
  // Every value the grid shows is read when its cell is painted: the column's cell object gets it.
  void DataRead(loma::TCustomCellGrid*, Integer ARow, Integer AColumn, loma::TCell* ACell) {
    const TBeam& B = Beams[ARow];
    switch (AColumn) {
      case bcName: static_cast<loma::TTextEditCell*>(ACell)->SetText(B.Name); break;
      case bcCount: static_cast<loma::TIntEditCell*>(ACell)->SetValue(B.Count); break;
      case bcLength: static_cast<loma::TFloatEditCell*>(ACell)->SetValue(B.Length); break;
      case bcSteel: static_cast<loma::TDropDownCell*>(ACell)->SetItemIndex(B.Steel); break;
      case bcChecked: static_cast<loma::TCheckCell*>(ACell)->SetChecked(B.Checked); break;
      case bcMoment: static_cast<loma::TLabelCell*>(ACell)->Text = MomentText(B); break;
    }
  }
  // The edited value, in the cell object, before it is written: a text cell's Check tests its format
  // and range and shows the Czech message when they fail; false keeps the editor open.
  bool DataQuery(loma::TCustomCellGrid*, Integer, Integer, loma::TCell* ACell) {
    auto* Text = dynamic_cast<loma::TTextEditCell*>(ACell);
    return !Text || Text->Check({loma::ecFormat, loma::ecRange});
  }
  // The accepted value goes into the application's data.
  void DataWrite(loma::TCustomCellGrid*, Integer ARow, Integer AColumn, loma::TCell* ACell) {
    TBeam& B = Beams[ARow];
    switch (AColumn) {
      case bcName: B.Name = static_cast<loma::TTextEditCell*>(ACell)->GetText(); break;
      case bcCount: B.Count = static_cast<loma::TIntEditCell*>(ACell)->GetValue(); break;
      case bcLength:
        B.Length = static_cast<loma::TFloatEditCell*>(ACell)->GetValue();
        Grid->GetCells()->UpdateCell(ARow, bcMoment);  // the moment follows: painted (and read) again
        break;
      case bcSteel: B.Steel = static_cast<loma::TDropDownCell*>(ACell)->GetItemIndex(); break;
      case bcChecked: B.Checked = static_cast<loma::TCheckCell*>(ACell)->GetChecked(); break;
    }
  }
  // Which cells the user may edit: all but the computed moment.
  bool DataEnabled(loma::TCustomCellGrid*, Integer, Integer AColumn) { return AColumn != bcMoment; }
  void CaptionColumn(loma::TCustomCellGrid*, Integer AColumn, vcl::AnsiString& ACaption) {
    static const char* const Captions[] = {"Název", "Počet", "L [m]", "Ocel", "OK", "Mmax [kNm]"};
    ACaption = vcl::Utf8ToCp1250(Captions[AColumn]);
  }
  // [/events]

  static vcl::AnsiString MomentText(const TBeam& AB) {
    return loma::FormatFloat(10 * AB.Length * AB.Length / 8, 0, 2, true);  // q L^2 / 8, q = 10 kN/m
  }

  std::vector<TBeam> Beams = {{"B1", 4, 4.5L, 0, true}, {"B2", 2, 6.0L, 2, false}, {"B3", 6, 3.0L, 0, true}};
  loma::TCellGrid* Grid;
  loma::TLabelCell* Moment;
  loma::TFloatEditCell* Length;
};
VCL_IMPLEMENT_COMPONENT(TBeamsForm, vcl::TForm)

namespace {

int PrintBox(vcl::HWND, const vcl::AnsiString& AText, const vcl::AnsiString& ACaption, vcl::Cardinal AType) {
  std::printf("[%s] %s\n", vcl::Cp1250ToUtf8(ACaption).c_str(), vcl::Cp1250ToUtf8(AText).c_str());
  return vcl::DefaultMessageBoxAnswer(AType);
}

void PrintBeams(const TBeamsForm& AForm) {
  for (const TBeam& B : AForm.Beams)
    std::printf("%-4s %2d %6s m  %s  %-3s %8s kNm\n", vcl::Cp1250ToUtf8(B.Name).c_str(), static_cast<int>(B.Count),
                loma::FormatFloat(B.Length, 0, 2, true).c_str(), Grades[B.Steel], B.Checked ? "yes" : "no",
                TBeamsForm::MomentText(B).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  vcl::TApplication Application(argc, argv);
  TBeamsForm Form(nullptr);
  Application.SetMainForm(&Form);
  Form.Show();
  if (argc < 2 || std::string_view(argv[1]) != "--check") {
    Application.Run();
    return 0;
  }
  // [check]
  // With --check (so the test suite runs it) the program edits a length itself as a user would: a
  // click on the cell, a value typed, Enter; first a value out of range, then one within it. The
  // message boxes print their text.
  vcl::SetMessageBoxHandler(&PrintBox);
  Application.ProcessMessages();  // the first paint: OnDataRead for every cell shown
  PrintBeams(Form);
  loma::TCells* Cells = Form.Grid->GetCells();
  Cells->FocusCell(1, bcLength, true);  // what a click on the cell does: the editor takes the focus
  for (const char* Text : {"45", "7.5"}) {
    vcl::TWinControl* Editor = Form.Length->GetInPlaceControl();  // the edit over the cell
    Editor->SetText(Text);                                        // what typing does
    vcl::SendMessage(Editor->GetHandle(), vcl::WM_KEYDOWN, vcl::VK_RETURN, 0);
    Application.ProcessMessages();
    std::printf("%s, Enter: the focus is in row %d, column %d\n", Text, static_cast<int>(Cells->TFocused.Y),
                static_cast<int>(Cells->TFocused.X));
  }
  PrintBeams(Form);
  return 0;
  // [/check]
}
