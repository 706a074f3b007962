#include "ScriptedSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/MessageBox.h"
#include "platform/vcl/Playback.h"
#include "section/Format.h"

namespace visual {

using vcl::TRect;
using vcl::literals::operator""_cp;

namespace {

struct TMessage {
  AnsiString Text, Caption;
};
std::vector<TMessage>& Messages() {
  static std::vector<TMessage> M;
  return M;
}
// Message boxes of the session: recorded (and drawn into the next picture), answered with OK.
int RecordMessage(vcl::HWND, const AnsiString& AText, const AnsiString& ACaption, vcl::Cardinal AType) {
  Messages().push_back({AText, ACaption});
  return vcl::DefaultMessageBoxAnswer(AType);
}

void Process() {
  for (int I = 0; I < 4; ++I) vcl::Application()->ProcessMessages();
}

// A classic message box with a warning sign, drawn over the picture where the window system would
// show it: centred on the window.
void DrawMessageBox(vcl::TBitmap& APicture, const TMessage& AMessage) {
  vcl::TCanvas* C = APicture.GetCanvas();
  C->GetFont()->SetName("DejaVu Sans");
  C->GetFont()->SetHeight(-11);
  C->GetFont()->SetStyle({});
  TRect Measure{0, 0, 270, 0};
  C->DrawText(AMessage.Text, Measure, vcl::DT_CALCRECT | vcl::DT_WORDBREAK | vcl::DT_NOPREFIX);
  const Integer W = 360, H = 22 + 18 + std::max<Integer>(32, Measure.Bottom) + 18 + 24 + 12;
  const Integer X = (APicture.GetWidth() - W) / 2, Y = (APicture.GetHeight() - H) / 2;
  // Frame, face, title bar.
  C->GetPen()->SetStyle(vcl::psSolid);
  C->GetPen()->SetWidth(1);
  C->GetPen()->SetColor(vcl::clBlack);
  C->GetBrush()->SetStyle(vcl::bsSolid);
  C->GetBrush()->SetColor(vcl::clBtnFace);
  C->Rectangle(X, Y, X + W, Y + H);
  C->GetPen()->SetColor(vcl::clWhite);
  C->MoveTo(X + 1, Y + H - 2);
  C->LineTo(X + 1, Y + 1);
  C->LineTo(X + W - 2, Y + 1);
  C->GetBrush()->SetColor(vcl::clActiveCaption);
  C->FillRect({X + 3, Y + 3, X + W - 3, Y + 21});
  C->GetBrush()->SetStyle(vcl::bsClear);
  C->GetFont()->SetColor(vcl::clCaptionText);
  C->GetFont()->SetStyle({vcl::fsBold});
  C->TextOut(X + 8, Y + 5, AMessage.Caption);
  C->GetFont()->SetStyle({});
  // The warning sign.
  const Integer Ix = X + 20, Iy = Y + 40;
  C->GetPen()->SetColor(vcl::clBlack);
  C->GetBrush()->SetStyle(vcl::bsSolid);
  C->GetBrush()->SetColor(vcl::clYellow);
  C->Polygon({{Ix + 16, Iy}, {Ix + 32, Iy + 29}, {Ix, Iy + 29}});
  C->GetBrush()->SetColor(vcl::clBlack);
  C->FillRect({Ix + 15, Iy + 9, Ix + 18, Iy + 20});
  C->FillRect({Ix + 15, Iy + 23, Ix + 18, Iy + 26});
  // The text and the OK button.
  C->GetBrush()->SetStyle(vcl::bsClear);
  C->GetFont()->SetColor(vcl::clWindowText);
  TRect TextRect{X + 70, Y + 40, X + 70 + 270, Y + 40 + Measure.Bottom};
  C->DrawText(AMessage.Text, TextRect, vcl::DT_WORDBREAK | vcl::DT_NOPREFIX);
  const Integer By = Y + H - 12 - 24, Bx = X + (W - 80) / 2;
  C->GetBrush()->SetStyle(vcl::bsSolid);
  C->GetBrush()->SetColor(vcl::clBtnFace);
  C->GetPen()->SetColor(vcl::clBlack);
  C->Rectangle(Bx, By, Bx + 80, By + 24);
  C->GetPen()->SetColor(vcl::clWhite);
  C->MoveTo(Bx + 1, By + 22);
  C->LineTo(Bx + 1, By + 1);
  C->LineTo(Bx + 79, By + 1);
  C->GetPen()->SetColor(vcl::clBtnShadow);
  C->MoveTo(Bx + 1, By + 22);
  C->LineTo(Bx + 78, By + 22);
  C->LineTo(Bx + 78, By);
  C->GetBrush()->SetStyle(vcl::bsClear);
  TRect Ok{Bx, By, Bx + 80, By + 24};
  C->DrawText("OK", Ok, vcl::DT_CENTER | vcl::DT_VCENTER | vcl::DT_SINGLELINE);
}

class TSession {
 public:
  TSession(TSectionForm& AForm, std::string ADir) : F(AForm), Dir(std::move(ADir)) {}

  // A picture of the window as it is now, with the message boxes shown since the last one.
  void Picture(const char* AName, const char* AWhat) {
    Process();
    vcl::TBitmap Bitmap;
    vcl::GrabWindow(F.GetHandle(), Bitmap);
    for (std::size_t I = FShownMessages; I < Messages().size(); ++I) DrawMessageBox(Bitmap, Messages()[I]);
    FShownMessages = Messages().size();
    const std::string File = (std::filesystem::path(Dir) / AName).string();
    vcl::SaveBitmapToPng(Bitmap, vcl::Utf8ToCp1250(File));
    std::printf("  %-26s %s\n", AName, AWhat);
    Log << "picture " << AName << "\n";
  }
  // The centre of a cell in the cell area's window.
  void ClickCell(Integer ARow, Integer AColumn) {
    const TRect R = F.Grid->GetCells()->GetCellRect(ARow, AColumn);
    vcl::PlayClick(F.Grid->GetCells()->GetHandle(), {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    Process();
  }
  void ClickButton(vcl::TSpeedButton* AButton) {
    vcl::PlayClick(AButton->GetParent()->GetHandle(),
                   {AButton->GetLeft() + AButton->GetWidth() / 2, AButton->GetTop() + AButton->GetHeight() / 2});
    Process();
  }
  void ClickControl(vcl::TWinControl* AControl) {
    vcl::PlayClick(AControl->GetHandle(), {AControl->GetClientWidth() / 2, AControl->GetClientHeight() / 2});
    Process();
  }
  // Replaces the text of the focused edit: select all, type.
  void Type(const AnsiString& AText) {
    vcl::PlayKey('A', {vcl::ssCtrl});
    vcl::PlayText(AText);
    Process();
  }
  void Key(vcl::Word AKey) {
    vcl::PlayKey(AKey);
    Process();
  }
  // A rectangle of the window's picture, for the checks of the tests.
  void LogRect(const char* AWhat, const vcl::TControl* AControl, TRect R) {
    const vcl::TPoint P = AControl->ClientToScreen({R.Left, R.Top});
    const vcl::TPoint O = F.ClientToScreen({0, 0});
    Log << AWhat << ' ' << P.X - O.X << ' ' << P.Y - O.Y << ' ' << R.Right - R.Left << ' ' << R.Bottom - R.Top << "\n";
  }
  bool Expect(bool ACondition, const char* AWhat) {
    if (!ACondition) {
      std::fprintf(stderr, "loma-visual-demo: the session failed: %s\n", AWhat);
      Failed = true;
    }
    return ACondition;
  }

  TSectionForm& F;
  std::string Dir;
  std::ofstream Log;
  bool Failed = false;

 private:
  std::size_t FShownMessages = 0;
};

}  // namespace

int RunScriptedSession(TSectionForm& AForm, const std::string& APictureDir) {
  const vcl::TMessageBoxHandler Old = vcl::SetMessageBoxHandler(RecordMessage);
  TSession S(AForm, APictureDir);
  S.Log.open(std::filesystem::path(APictureDir) / "session.txt");
  std::printf("Loma visual demo: scripted session\n");
  TSectionForm& F = AForm;
  loma::TCells* Cells = F.Grid->GetCells();

  S.Picture("demo-1-opened.png", "the window as opened");

  // 2: the x of check point 2 edited in the table: click, type, Enter; the y cell is entered next.
  S.ClickCell(1, 2);
  S.Expect(Cells->TFocused.X == 2 && Cells->TFocused.Y == 1, "the click did not enter the x cell of row 2");
  S.Type("90");
  S.Key(vcl::VK_RETURN);
  S.Expect(F.GetDocument().Points[1].X == 90, "the edited x was not written");
  S.Expect(Cells->TFocused.X == 3 && Cells->TFocused.Y == 1, "Enter did not enter the next cell");
  S.LogRect("editor", Cells, Cells->GetCellRect(1, 3));
  S.Picture("demo-2-cell-edited.png", "x of point 2 typed as 90, Enter: the y cell is being edited");

  // 3: a value outside the column's range is refused with the edit's Czech message.
  S.Type("-4");
  S.Key(vcl::VK_RETURN);
  S.Expect(Messages().size() == 1, "no message for the refused value");
  S.Expect(Cells->TFocused.X == 3 && Cells->TFocused.Y == 1, "the refused value let the focus go");
  S.Picture("demo-3-refused-value.png", "y = -4 refused: the message box, the focus stays");
  if (!Messages().empty())
    std::printf("    message box \"%s\": %s\n", vcl::Cp1250ToUtf8(Messages().back().Caption).c_str(),
                vcl::Cp1250ToUtf8(Messages().back().Text).c_str());
  S.Type("6");
  S.Key(vcl::VK_RETURN);
  S.Expect(F.GetDocument().Points[1].Y == 6, "the corrected y was not written");

  // 4: point 5 left out of the report (Space in its check cell), the label of point 3 put above it
  // (Down twice in its drop-down cell), then a row and a column selected through their buttons.
  S.ClickCell(4, 4);
  S.Key(vcl::VK_SPACE);
  S.Key(vcl::VK_RETURN);
  S.Expect(!F.GetDocument().Points[4].InReport, "the check cell did not take point 5 out of the report");
  S.ClickCell(2, 5);
  S.Key(vcl::VK_DOWN);
  S.Key(vcl::VK_DOWN);
  S.Key(vcl::VK_RETURN);
  S.Expect(F.GetDocument().Points[2].Side == section::lsAbove, "the drop-down cell did not put label 3 above");
  S.ClickButton(F.Grid->GetVerticalBar()->GetRowButton(3));
  S.ClickButton(F.Grid->GetColumns()->GetItem(6)->GetButton());
  S.Expect(F.Grid->GetRows()->GetTSelected(3), "the row button did not select row 4");
  S.Expect(F.Grid->GetColumns()->GetItem(6)->GetTSelected(), "the caption button did not select the stress column");
  S.LogRect("selected", Cells, Cells->GetCellRect(3, 6));
  S.LogRect("row", Cells, Cells->GetCellRect(3, 1));
  S.Picture("demo-4-selection.png", "point 5 out of the report, label 3 above; row 4 and the stress column selected");

  // 5: the parameters changed in the numeric edits; the drawing and the results follow.
  S.ClickControl(F.ThicknessEdit);
  S.Type("12");
  S.Key(vcl::VK_TAB);
  S.ClickControl(F.ForceEdit);
  S.Type("150");
  S.Key(vcl::VK_TAB);
  S.Expect(F.GetDocument().Parameters.Thickness == 12, "the thickness was not taken");
  S.Expect(F.GetDocument().Parameters.Force == 150000, "the force was not taken");
  S.Picture("demo-5-parameters.png", "thickness 12 mm and force 150 kN: results and drawing updated");

  // 6: saved, reopened (the values come back equal), the report written.
  const TEditorDocument Edited = F.GetDocument();
  S.ClickButton(F.SaveButton);
  S.ClickButton(F.OpenButton);
  S.Expect(F.GetDocument() == Edited, "the reopened document differs from the saved one");
  S.ClickButton(F.ReportButton);
  S.Expect(std::filesystem::exists(vcl::Cp1250ToUtf8(F.ReportFile())), "no report");
  S.Picture("demo-6-saved.png", "saved, reopened with equal values, report written");

  std::printf("\nDocument  %s  (%ju bytes): saved, reopened, values equal\n",
              vcl::Cp1250ToUtf8(F.DocumentFile()).c_str(),
              static_cast<std::uintmax_t>(std::filesystem::file_size(vcl::Cp1250ToUtf8(F.DocumentFile()))));
  std::printf("Report    %s\n", vcl::Cp1250ToUtf8(F.ReportFile()).c_str());
  std::printf("Drawing   %s\n", vcl::Cp1250ToUtf8(F.DrawingFile()).c_str());
  std::printf("Pictures  %s/demo-*.png\n", std::filesystem::absolute(APictureDir).lexically_normal().c_str());
  vcl::SetMessageBoxHandler(Old);
  return S.Failed ? 1 : 0;
}

}  // namespace visual
