/*
 * Runs the editor's main window around one document, FDocument. Edits and table cells write into
 * it through ParameterChanged and GridDataWrite, and ShowResults then analyses it again and renews
 * the labels, the picture and the table. The table asks for its contents cell by cell:
 * GridDataRead joins a row of FDocument.Points with the stress of the same index in FResults.
 * Setup has to run before the handlers and ShowDocument, because it creates the components they
 * use. Open, save and report first end any editing in the table, so that they work on a complete
 * document.
 */
#include "SectionForm.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "SectionFormText.h"
#include "SectionPicture.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/MessageBox.h"
#include "platform/rtl/SysUtils.h"
#include "section/Format.h"

namespace visual {

using section::FormatPlain;
using vcl::literals::operator""_cp;

VCL_IMPLEMENT_COMPONENT(TSectionForm, vcl::TForm, Published)

vcl::TPublished TSectionForm::Published() {
  using namespace vcl::published;
  // The reader matches these strings with the names in the form file, so a renamed handler or
  // component has to be renamed there too.
  return {
      Method<&TSectionForm::OpenClick>("OpenClick"),
      Method<&TSectionForm::SaveClick>("SaveClick"),
      Method<&TSectionForm::ReportClick>("ReportClick"),
      Method<&TSectionForm::FormClose>("FormClose"),
      Method<&TSectionForm::ParameterChanged>("ParameterChanged"),
      Method<&TSectionForm::GridDataRead>("GridDataRead"),
      Method<&TSectionForm::GridDataWrite>("GridDataWrite"),
      Method<&TSectionForm::GridDataEnabled>("GridDataEnabled"),
      Method<&TSectionForm::GridDataQuery>("GridDataQuery"),
      Method<&TSectionForm::GridSelect>("GridSelect"),
      Field<&TSectionForm::OpenButton>("OpenButton"),
      Field<&TSectionForm::SaveButton>("SaveButton"),
      Field<&TSectionForm::ReportButton>("ReportButton"),
      Field<&TSectionForm::TitleLabel>("TitleLabel"),
      Field<&TSectionForm::LegEdit>("LegEdit"),
      Field<&TSectionForm::ThicknessEdit>("ThicknessEdit"),
      Field<&TSectionForm::RadiusEdit>("RadiusEdit"),
      Field<&TSectionForm::GaugeEdit>("GaugeEdit"),
      Field<&TSectionForm::ForceEdit>("ForceEdit"),
      Field<&TSectionForm::ToleranceEdit>("ToleranceEdit"),
      Field<&TSectionForm::GradeDropDown>("GradeDropDown"),
      Field<&TSectionForm::GradeValue>("GradeValue"),
      Field<&TSectionForm::AreaLabel>("AreaLabel"),
      Field<&TSectionForm::CentroidLabel>("CentroidLabel"),
      Field<&TSectionForm::InertiaLabel>("InertiaLabel"),
      Field<&TSectionForm::ProductLabel>("ProductLabel"),
      Field<&TSectionForm::TensionLabel>("TensionLabel"),
      Field<&TSectionForm::CompressionLabel>("CompressionLabel"),
      Field<&TSectionForm::Viewer>("Viewer"),
      Field<&TSectionForm::Grid>("Grid"),
      Field<&TSectionForm::StatusLabel>("StatusLabel"),
      Field<&TSectionForm::LinkLabel>("LinkLabel"),
  };
}

namespace {

// The cell object of a column as the kind the form file gives it; a form file edited to name another
// kind is reported, not misread.
template <class T>
T* As(loma::TCell* ACell) {
  // A null cell also gives null here and ends in the same exception.
  T* Typed = dynamic_cast<T*>(ACell);
  if (!Typed) throw vcl::EInvalidOperation("The form file names a cell of another kind for this column");
  return Typed;
}

// These are the column indexes the grid passes to the data handlers, from 0 for colNumber to 8 for
// colState, so their order must follow the columns of the form file.
enum TColumnIndex : Integer { colNumber, colName, colX, colY, colReport, colSide, colStress, colUse, colState };

// A magnitude as mantissa and power of ten in index-label markup: "1.808·10\^6\-".
AnsiString Scientific(Extended AValue, int ADecimals) {
  // Zero is answered first because it has no logarithm. For 1808000 the logarithm is about 6.26,
  // so the exponent is 6 and the mantissa 1.808; for 0.05 rounding down gives -2 and 5. Only the
  // logarithm uses the magnitude, so a negative value keeps its sign in the mantissa.
  if (AValue == 0) return "0";
  const int Exponent = static_cast<int>(std::floor(std::log10(std::fabs(AValue))));
  AnsiString S = FormatPlain(AValue / std::pow(10.0L, Exponent), ADecimals);
  S += "·10\\^"_cp;
  S += std::to_string(Exponent);
  S += "\\-";
  return S;
}

// A green tick or a red cross on the transparent magenta, for the state column.
void DrawMark(vcl::TBitmap& ABitmap, bool AOk) {
  ABitmap.SetSize(13, 13);
  vcl::TCanvas* C = ABitmap.GetCanvas();
  C->GetBrush()->SetColor(vcl::clFuchsia);
  // The fill covers the whole bitmap, so it has to come before the strokes.
  C->FillRect({0, 0, 13, 13});
  C->GetPen()->SetWidth(2);
  // A TColor holds blue in its high byte and red in its low one: 0x1010D0 is red 0xD0 with a
  // little green and blue.
  C->GetPen()->SetColor(AOk ? vcl::TColor(0x2E8B00) : vcl::TColor(0x1010D0));
  if (AOk) {
    C->MoveTo(2, 7);
    C->LineTo(5, 10);
    C->LineTo(11, 3);
  } else {
    C->MoveTo(3, 3);
    C->LineTo(10, 10);
    C->MoveTo(10, 3);
    C->LineTo(3, 10);
  }
  ABitmap.SetTransparent(true);
}

}  // namespace

// The marks are drawn once and shared by the rows: GridDataRead hands out their addresses, so they
// must outlive the grid's use of them.
TSectionForm::TSectionForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
  DrawMark(FOkMark, true);
  DrawMark(FOverMark, false);
}

TSectionForm::~TSectionForm() {
  // The grid's bitmap cell and the viewer refer to bitmaps of this object: they go first.
  delete Grid;
  // The viewer is only detached, not deleted. The test covers a form on which Setup never ran and
  // the pointer is still null.
  if (Viewer) Viewer->SetBitmap(nullptr);
}

// The order matters: the classes are registered before the form text that names them is read, the
// components exist before they are filled, and the picture has its size before ShowDocument draws
// into it.
void TSectionForm::Setup(const AnsiString& ADirectory, const TEditorDocument& ADocument) {
  // The platform's own controls of the form file; the libraries register theirs when they load.
  vcl::RegisterClasses<vcl::TSpeedButton, vcl::TLabel>();
  LoadFromText(SectionFormText);
  FDirectory = ADirectory;
  // New columns count as selected until the program says otherwise.
  for (Integer I = 0; I < Grid->GetColumns()->GetCount(); ++I) Grid->GetColumns()->GetItem(I)->SetTSelected(false);
  GradeDropDown->GetItems()->Clear();
  // Items are added in the order of SteelGrades, so an item's index is also the grade number kept
  // in FDocument.Grade.
  for (const TSteelGrade& G : SteelGrades) GradeDropDown->GetItems()->Add(G.Name);
  // The picture fills the viewer inside its sunken border.
  FPicture.SetSize(Viewer->GetWidth() - 4, Viewer->GetHeight() - 4);
  // The viewer refers to FPicture itself, so later drawings go into the same bitmap and need only
  // an Invalidate to appear.
  Viewer->SetBitmap(&FPicture);
  FDocument = ADocument;
  ShowDocument();
}

namespace {
// Adds the slash itself, so the directory is expected without one at its end: "/data" and
// "section.dat" give "/data/section.dat".
AnsiString InDirectory(const AnsiString& ADirectory, const char* AName) {
  AnsiString S = ADirectory;
  S += '/';
  S += AName;
  return S;
}
}  // namespace

AnsiString TSectionForm::DocumentFile() const {
  return InDirectory(FDirectory, "section.dat");
}
AnsiString TSectionForm::ReportFile() const {
  return InDirectory(FDirectory, "section-report.html");
}
AnsiString TSectionForm::DrawingFile() const {
  return InDirectory(FDirectory, "section.svg");
}

void TSectionForm::ShowDocument() {
  // Setting an edit can raise ParameterChanged, which copies all the edits back into the document.
  // Without the flag the first SetValue would overwrite the parameters not yet shown with the old
  // contents of their edits, and P refers to those same parameters.
  FShowing = true;
  const section::TAngleParameters& P = FDocument.Parameters;
  LegEdit->SetValue(P.Leg);
  ThicknessEdit->SetValue(P.Thickness);
  RadiusEdit->SetValue(P.RootRadius);
  GaugeEdit->SetValue(P.Gauge);
  // The edit shows the stored force divided by 1000, so 85000 appears as 85; ParameterChanged
  // multiplies it back.
  ForceEdit->SetValue(P.Force / 1000);
  ToleranceEdit->SetValue(FDocument.ToleranceMicrons);
  GradeDropDown->SetItemIndex(FDocument.Grade);
  FShowing = false;
  // The rows have to match the points before ShowResults, which reads one selection flag per row
  // for the picture.
  if (Grid->GetRows()->GetCount() != static_cast<Integer>(FDocument.Points.size()))
    Grid->GetRows()->SetCount(static_cast<Integer>(FDocument.Points.size()));
  ShowResults();
}

void TSectionForm::ShowResults() {
  // The analysis comes first because the labels, the picture and later GridDataRead all take their
  // values from FResults.
  FResults = FDocument.Analyse();
  const section::TSectionProperties& R = FResults.Properties;
  TitleLabel->SetCaption(FDocument.ToSection().Title);
  AnsiString S = FormatPlain(FDocument.SteelGrade().YieldStrength, 0);
  S += " MPa";
  GradeValue->SetCaption(S);

  S = "Area  A = ";
  S += FormatPlain(R.Area, 1);
  // In these captions \^ starts a superscript, \_ a subscript, and \- returns to the normal line;
  // the backslash is doubled for C++.
  S += " mm\\^2";
  AreaLabel->SetCaption(S);
  S = "Centroid  x\\_T\\- = ";
  S += FormatPlain(R.Cx, 1);
  S += " mm,  y\\_T\\- = ";
  S += FormatPlain(R.Cy, 1);
  S += " mm";
  CentroidLabel->SetCaption(S);
  S = "I\\_x\\- = ";
  S += Scientific(R.Ix, 3);
  S += " mm\\^4\\-,  I\\_y\\- = ";
  S += Scientific(R.Iy, 3);
  S += " mm\\^4";
  InertiaLabel->SetCaption(S);
  S = "Product moment  I\\_xy\\- = ";
  S += Scientific(R.Ixy, 3);
  S += " mm\\^4";
  ProductLabel->SetCaption(S);

  // Both start at zero, so points that are all in tension give a compression of 0, and a document
  // without points gives 0 for both. Stresses of 120 and 35 give Max 120 and Min 0.
  Extended Max = 0, Min = 0;
  for (const section::TPointStress& P : FResults.Stresses) {
    Max = std::max(Max, P.Sigma);
    Min = std::min(Min, P.Sigma);
  }
  const Extended Fy = FDocument.SteelGrade().YieldStrength;
  S = "Tension  \\Ss\\N\\_max\\- = ";
  S += FormatPlain(Max, 1);
  S += " N/mm\\^2\\-  (";
  // With a largest stress of 94 and a yield strength of 235 this shows 40 %.
  S += FormatPlain(100 * Max / Fy, 0);
  S += " % of f\\_y\\-)";
  TensionLabel->SetCaption(S);
  S = "Compression  \\Ss\\N\\_min\\- = ";
  S += FormatPlain(Min, 1);
  S += " N/mm\\^2";
  CompressionLabel->SetCaption(S);

  // The bitmap is finished before the viewer is told to repaint. Invalidating the cells makes the
  // grid read them again, which brings the new stresses into the table.
  DrawSectionPicture(FPicture, FDocument, FResults, SelectedRows());
  Viewer->Invalidate();
  Grid->GetCells()->Invalidate();
}

std::vector<bool> TSectionForm::SelectedRows() const {
  std::vector<bool> Rows;
  for (Integer I = 0; I < Grid->GetRows()->GetCount(); ++I) Rows.push_back(Grid->GetRows()->GetTSelected(I));
  return Rows;
}

void TSectionForm::SetStatus(const AnsiString& AText) {
  FStatus = AText;
  StatusLabel->SetCaption(AText);
}

void TSectionForm::OpenClick(vcl::TObject*) {
  try {
    // Ends editing in the table first: its value is checked and written, or the open waits.
    if (!Grid->IsValid()) return;
    // If loading throws, the assignment does not take place, and the document and its controls
    // stay as they were.
    FDocument = LoadDocument(DocumentFile());
    ShowDocument();
    AnsiString S = "Opened ";
    S += DocumentFile();
    SetStatus(S);
  } catch (const std::exception& E) {
    AnsiString S = "The document cannot be opened: ";
    // The exception's text is UTF-8 while the form's strings are code page 1250, so it is
    // converted before it is appended.
    S += vcl::Utf8ToCp1250(E.what());
    vcl::MessageBoxA(GetHandle(), S, "Loma demo", vcl::MB_OK | vcl::MB_ICONERROR);
  }
}

void TSectionForm::SaveClick(vcl::TObject*) {
  try {
    // A value still being typed in the table is not in FDocument yet. Ending the edit here writes
    // it through GridDataWrite; a refused value stops the save.
    if (!Grid->IsValid()) return;
    SaveDocument(FDocument, DocumentFile());
    AnsiString S = "Saved ";
    S += DocumentFile();
    SetStatus(S);
  } catch (const std::exception& E) {
    AnsiString S = "The document cannot be saved: ";
    S += vcl::Utf8ToCp1250(E.what());
    vcl::MessageBoxA(GetHandle(), S, "Loma demo", vcl::MB_OK | vcl::MB_ICONERROR);
  }
}

void TSectionForm::ReportClick(vcl::TObject*) {
  try {
    if (!Grid->IsValid()) return;
    // The report names the data file it comes from: the document is saved first.
    SaveDocument(FDocument, DocumentFile());
    // The last argument is the bare name of the file that DrawingFile returns with its directory,
    // so the two have to change together. If the save above throws, no report is written.
    WriteDocumentReport(FDocument, DocumentFile(), ReportFile(), DrawingFile(), "section.svg");
    AnsiString S = "Report written: ";
    S += ReportFile();
    SetStatus(S);
  } catch (const std::exception& E) {
    AnsiString S = "The report cannot be written: ";
    S += vcl::Utf8ToCp1250(E.what());
    vcl::MessageBoxA(GetHandle(), S, "Loma demo", vcl::MB_OK | vcl::MB_ICONERROR);
  }
}

void TSectionForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
  // Closing this window ends the whole program, not just the form.
  vcl::Application()->Terminate();
}

// Whichever control changed, all of them are copied, so the sender is not needed. While
// ShowDocument fills the edits the call does nothing.
void TSectionForm::ParameterChanged(vcl::TObject*) {
  if (FShowing) return;
  section::TAngleParameters& P = FDocument.Parameters;
  P.Leg = LegEdit->GetValue();
  P.Thickness = ThicknessEdit->GetValue();
  P.RootRadius = RadiusEdit->GetValue();
  P.Gauge = GaugeEdit->GetValue();
  P.Force = ForceEdit->GetValue() * 1000;
  FDocument.ToleranceMicrons = ToleranceEdit->GetValue();
  // A list with nothing selected reports -1, which becomes grade 0, so the number stays a valid
  // index into the grades.
  FDocument.Grade = std::clamp<Integer>(GradeDropDown->GetItemIndex(), 0, SteelGradeCount - 1);
  ShowResults();
}

void TSectionForm::GridDataRead(loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell* Cell) {
  if (Row < 0 || Row >= static_cast<Integer>(FDocument.Points.size())) return;
  const TCheckPointRow& P = FDocument.Points[static_cast<std::size_t>(Row)];
  // After an open FDocument is replaced before FResults, so the stresses can for a moment be fewer
  // than the points; such a row reads as 0.
  const Extended Sigma = static_cast<std::size_t>(Row) < FResults.Stresses.size()
                             ? FResults.Stresses[static_cast<std::size_t>(Row)].Sigma
                             : Extended{0};
  // The magnitude makes compression count like tension: -188 against a yield strength of 235 gives
  // 0.8, shown as 80 %.
  const Extended Use = std::fabs(Sigma) / FDocument.SteelGrade().YieldStrength;
  switch (Column) {
    case colNumber: As<loma::TIntEditCell>(Cell)->SetValue(P.Number); break;
    case colName: As<loma::TTextEditCell>(Cell)->SetText(P.Name); break;
    case colX: As<loma::TFloatEditCell>(Cell)->SetValue(P.X); break;
    case colY: As<loma::TFloatEditCell>(Cell)->SetValue(P.Y); break;
    case colReport: As<loma::TCheckCell>(Cell)->SetChecked(P.InReport); break;
    case colSide: As<loma::TDropDownCell>(Cell)->SetItemIndex(P.Side); break;
    case colStress: As<loma::TLabelCell>(Cell)->Text = FormatPlain(Sigma, 1); break;
    case colUse: {
      AnsiString Text = FormatPlain(100 * Use, 0);
      Text += " %";
      As<loma::TLabelCell>(Cell)->Text = Text;
      break;
    }
    // A use of exactly 1 still gets the tick. The cell receives a pointer to the form's bitmap,
    // not a copy.
    case colState: As<loma::TBitmapCell>(Cell)->Bitmap = Use <= 1 ? &FOkMark : &FOverMark; break;
    default: break;
  }
}

void TSectionForm::GridDataWrite(loma::TCustomCellGrid*, Integer Row, Integer Column, loma::TCell* Cell) {
  if (Row < 0 || Row >= static_cast<Integer>(FDocument.Points.size())) return;
  TCheckPointRow& P = FDocument.Points[static_cast<std::size_t>(Row)];
  switch (Column) {
    case colNumber: P.Number = As<loma::TIntEditCell>(Cell)->GetValue(); break;
    case colName: P.Name = As<loma::TTextEditCell>(Cell)->GetText(); break;
    case colX: P.X = As<loma::TFloatEditCell>(Cell)->GetValue(); break;
    case colY: P.Y = As<loma::TFloatEditCell>(Cell)->GetValue(); break;
    case colReport: P.InReport = As<loma::TCheckCell>(Cell)->GetChecked(); break;
    // The index is limited to the range of TLabelSide before the cast, so no selection (-1)
    // becomes lsRight.
    case colSide:
      P.Side = static_cast<section::TLabelSide>(
          std::clamp<Integer>(As<loma::TDropDownCell>(Cell)->GetItemIndex(), section::lsRight, section::lsBelow));
      break;
    // Stress, use and state are computed, so there is nothing to store and no reason to analyse
    // again.
    default: return;
  }
  // Even a new name or number goes through the full refresh, since the picture draws the numbers.
  ShowResults();
}

bool TSectionForm::GridDataEnabled(loma::TCustomCellGrid*, Integer Row, Integer) {
  return Row >= 0 && Row < static_cast<Integer>(FDocument.Points.size());
}

bool TSectionForm::GridDataQuery(loma::TCustomCellGrid*, Integer, Integer, loma::TCell* Cell) {
  // The edit cells check the typed text against their format and range, with the edits' messages.
  if (auto* Edit = dynamic_cast<loma::TTextEditCell*>(Cell)) return Edit->Check({loma::ecFormat, loma::ecRange});
  // Cells without typed text, such as the check box and the drop-down, are accepted as they are.
  return true;
}

void TSectionForm::GridSelect(loma::TCustomCellGrid*, Integer, bool) {
  if (FPicture.Empty()) return;  // still being set up
  // A selection changes only the highlights, so the last results are used again without a new
  // analysis.
  DrawSectionPicture(FPicture, FDocument, FResults, SelectedRows());
  Viewer->Invalidate();
}

}  // namespace visual
