#pragma once
// The editor's main window. Its components are created by reading the form file SectionForm.lfm
// (embedded into the program); this class holds the references the reader sets (published fields),
// the handlers the form file names (published methods), and the document they edit.
#include <memory>
#include <vector>

#include "EditorDocument.h"
#include "lomacomp/LomaComp.h"
#include "platform/Visual.h"

namespace visual {

class TSectionForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TSectionForm(vcl::TComponent* AOwner);
  ~TSectionForm() override;
  static vcl::TPublished Published();

  // Reads the components from the embedded form file, then shows ADocument. ADirectory is where the
  // data file and the report are written (code page 1250).
  void Setup(const AnsiString& ADirectory, const TEditorDocument& ADocument);
  const TEditorDocument& GetDocument() const noexcept { return FDocument; }
  AnsiString DocumentFile() const;
  AnsiString ReportFile() const;
  AnsiString DrawingFile() const;
  const AnsiString& GetStatus() const noexcept { return FStatus; }

  // Handlers named by the form file.
  void OpenClick(vcl::TObject* Sender);
  void SaveClick(vcl::TObject* Sender);
  void ReportClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void ParameterChanged(vcl::TObject* Sender);
  void GridDataRead(loma::TCustomCellGrid* Sender, Integer Row, Integer Column, loma::TCell* Cell);
  void GridDataWrite(loma::TCustomCellGrid* Sender, Integer Row, Integer Column, loma::TCell* Cell);
  bool GridDataEnabled(loma::TCustomCellGrid* Sender, Integer Row, Integer Column);
  bool GridDataQuery(loma::TCustomCellGrid* Sender, Integer Row, Integer Column, loma::TCell* Cell);
  void GridSelect(loma::TCustomCellGrid* Sender, Integer Index, bool Selected);

  // Components of the form file (set by the reader as they get their names).
  vcl::TSpeedButton* OpenButton = nullptr;
  vcl::TSpeedButton* SaveButton = nullptr;
  vcl::TSpeedButton* ReportButton = nullptr;
  vcl::TLabel* TitleLabel = nullptr;
  loma::TFloatEdit* LegEdit = nullptr;
  loma::TFloatEdit* ThicknessEdit = nullptr;
  loma::TFloatEdit* RadiusEdit = nullptr;
  loma::TFloatEdit* GaugeEdit = nullptr;
  loma::TFloatEdit* ForceEdit = nullptr;
  loma::TIntEdit* ToleranceEdit = nullptr;
  loma::TDropDown* GradeDropDown = nullptr;
  loma::TIndexLabel* GradeValue = nullptr;
  loma::TIndexLabel* AreaLabel = nullptr;
  loma::TIndexLabel* CentroidLabel = nullptr;
  loma::TIndexLabel* InertiaLabel = nullptr;
  loma::TIndexLabel* ProductLabel = nullptr;
  loma::TIndexLabel* TensionLabel = nullptr;
  loma::TIndexLabel* CompressionLabel = nullptr;
  loma::TBitmapViewer* Viewer = nullptr;
  loma::TCellGrid* Grid = nullptr;
  vcl::TLabel* StatusLabel = nullptr;
  loma::THobURLLbl* LinkLabel = nullptr;

 private:
  // The document into the controls, and the results and drawing after every change.
  void ShowDocument();
  void ShowResults();
  void SetStatus(const AnsiString& AText);
  std::vector<bool> SelectedRows() const;

  AnsiString FDirectory;
  AnsiString FStatus;
  TEditorDocument FDocument;
  section::TSectionResults FResults;
  vcl::TBitmap FPicture;
  vcl::TBitmap FOkMark, FOverMark;
  bool FShowing = false;  // while the document is copied into the edits: no change events
};

}  // namespace visual
