// The index label: its markup drawn piece by piece, compared with the pieces drawn directly on a
// bitmap; the Symbol font's codes shown as their Unicode characters; a rendered picture of labels.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "VclFixture.h"
#include "lomacomp/display/IndLabel.h"
#include "lomacomp/display/detail/SymbolFont.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/WideText.h"

namespace {

using namespace loma;

// One piece of the expected drawing: text (UTF-8 when Unicode), its font size in points (0: the
// label's font), whether it is Unicode text in the default font, and its vertical offset.
struct TPiece {
  std::string Text;
  int Size = 0;
  bool Unicode = false;
  int Offset = 0;
};

QImage Expected(int AWidth, int AHeight, const std::vector<TPiece>& APieces, bool ADisabled = false) {
  vcl::TBitmap B;
  B.SetSize(AWidth, AHeight);
  vcl::TCanvas* C = B.GetCanvas();
  C->GetBrush()->SetColor(vcl::clWhite);
  C->FillRect({0, 0, AWidth, AHeight});
  C->GetBrush()->SetStyle(vcl::bsClear);
  auto Pass = [&](int ALeft, int ATop, vcl::TColor AColor) {
    int X = 0;
    for (const TPiece& P : APieces) {
      vcl::TFont F;
      if (P.Size) F.SetSize(P.Size);
      F.SetColor(AColor);
      C->SetFont(&F);
      if (P.Unicode) {
        vcl::TextOutUtf8(C, ALeft + X, ATop + P.Offset, P.Text);
        X += vcl::TextWidthUtf8(C, P.Text);
      } else {
        C->TextOut(ALeft + X, ATop + P.Offset, P.Text);
        X += C->TextWidth(P.Text);
      }
    }
  };
  if (ADisabled) {
    Pass(1, 1, vcl::clBtnHighlight);
    Pass(0, 0, vcl::clBtnShadow);
  } else {
    Pass(0, 0, vcl::clBlack);
  }
  QImage Image(AWidth, AHeight, QImage::Format_RGB32);
  for (int Y = 0; Y < AHeight; ++Y)
    for (int X = 0; X < AWidth; ++X) {
      const vcl::TColor P = C->GetPixel(X, Y);
      Image.setPixel(X, Y, qRgb(vcl::GetRValue(P), vcl::GetGValue(P), vcl::GetBValue(P)));
    }
  return Image;
}

class IndexLabelTest : public vcltest::FormTest {
 protected:
  TIndexLabel* Add(const char* ACaption, int ATop, int AWidth = 200) {
    auto* L = new TIndexLabel(Form.get());
    L->SetParent(Form.get());
    L->SetBounds(4, ATop, AWidth, 20);
    L->SetColor(vcl::clWhite);
    L->GetFont()->SetColor(vcl::clBlack);
    L->SetCaption(ACaption);
    return L;
  }
  QImage Shot(const TIndexLabel* L) {
    const QImage All = vcltest::WidgetOf(Form.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return All.copy(L->GetLeft(), L->GetTop(), L->GetWidth(), L->GetHeight());
  }
};

TEST(SymbolFont, CodesMapToTheirUnicodeCharacters) {
  struct TCase {
    unsigned char Code;
    char32_t Unicode;
  } Cases[] = {
      {'a', U'α'},  {'b', U'β'},  {'p', U'π'},  {'w', U'ω'},  {'D', U'Δ'},  {'W', U'Ω'},  {'S', U'Σ'},
      {'j', U'ϕ'},  {'f', U'φ'},  {'J', U'ϑ'},  {'0', U'0'},  {'=', U'='},  {'-', U'−'},  {0xB9, U'≠'},
      {0xA3, U'≤'}, {0xB3, U'≥'}, {0xB1, U'±'}, {0xB4, U'×'}, {0xB0, U'°'}, {0xA5, U'∞'}, {0xD6, U'√'},
      {0xE5, U'∑'}, {0xF2, U'∫'}, {0xB6, U'∂'}, {0xD1, U'∇'}, {0xBB, U'≈'}, {0xAE, U'→'}, {0xFE, U'⎭'},
      {0x7F, 0},    {0x80, 0},    {0x1F, 0},    {0xF0, 0},    {0xFF, 0},
  };
  for (const TCase& C : Cases) EXPECT_EQ(detail::SymbolToUnicode(C.Code), C.Unicode) << int(C.Code);
  EXPECT_EQ(detail::SymbolTextToUtf8("a\xB9\x80w"), "α≠ω");
  EXPECT_TRUE(detail::IsSymbolFontName("SYMBOL"));
  EXPECT_FALSE(detail::IsSymbolFontName("DejaVu Sans"));
}

TEST_F(IndexLabelTest, StartsWithTheSymbolFontAndIndexSizeSeven) {
  TIndexLabel* L = Add("", 0);
  EXPECT_EQ(L->GetSymbolFont()->GetName(), "Symbol");
  EXPECT_EQ(L->GetSymbolFont()->GetHeight(), L->GetFont()->GetHeight());
  EXPECT_EQ(L->GetIndexSize(), 7);
  EXPECT_EQ(L->GetSymbolIndexSize(), 7);
  EXPECT_FALSE(L->GetAutoSize());
  TIndexLabel Fresh(nullptr);
  EXPECT_EQ(Fresh.GetHeight(), 16);
}

TEST_F(IndexLabelTest, MarkupIsDrawnPieceByPiece) {
  // The label's font is 11 pixels high: a 7-point subscript is lowered by 11 - 7 = 4 pixels.
  struct TCase {
    const char* Caption;
    std::vector<TPiece> Pieces;
  } Cases[] = {
      {"m\\^2\\-", {{"m"}, {"2", 7}}},
      {"H\\_2\\-O", {{"H"}, {"2", 7, false, 4}, {"O"}}},
      {"\\Sa\\N = 1", {{"α", 0, true}, {" = 1"}}},
      {"a\\\\b", {{"a"}, {"\\"}, {"b"}}},
      {"\\x", {{"\\x"}}},
      {"ab\\", {{"ab"}}},                                          // a backslash at the end is dropped
      {"x\\^2", {{"x"}, {"2", 7}}},                                // never closed: the index lasts to the end
      {"\\S\\_m\\-\\N\\Sa", {{"μ", 7, true, 4}, {"α", 0, true}}},  // ends inside a symbol stretch
      {"\\sa\\n", {{"\\sa\\n"}}},                                  // commands are case-sensitive
      {"A\\^", {{"A"}}},
  };
  int Top = 0;
  std::vector<TIndexLabel*> Labels;
  for (const TCase& C : Cases) {
    Labels.push_back(Add(C.Caption, Top));
    Top += 24;
  }
  Form->SetBounds(0, 0, 220, Top + 4);
  ShowForm();
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    const QImage Got = Shot(Labels[I]);
    const QImage Want = Expected(Labels[I]->GetWidth(), Labels[I]->GetHeight(), Cases[I].Pieces);
    EXPECT_EQ(Got, Want) << Cases[I].Caption;
    if (Got != Want) {
      Got.save(QString(LOMA_LOMACOMP_OUTPUT_DIR) + "/index-label-got-" + QString::number(I) + ".png");
      Want.save(QString(LOMA_LOMACOMP_OUTPUT_DIR) + "/index-label-want-" + QString::number(I) + ".png");
    }
  }
}

TEST_F(IndexLabelTest, ADisabledLabelIsEngravedAndIndexSizesRepaint) {
  TIndexLabel* L = Add("H\\_2\\-O", 0);
  L->SetEnabled(false);
  Form->SetBounds(0, 0, 220, 30);
  ShowForm();
  EXPECT_EQ(Shot(L), Expected(L->GetWidth(), L->GetHeight(), {{"H"}, {"2", 7, false, 4}, {"O"}}, true));
  L->SetEnabled(true);
  L->SetIndexSize(5);  // lowered by 11 - 5
  vcltest::Process();
  EXPECT_EQ(Shot(L), Expected(L->GetWidth(), L->GetHeight(), {{"H"}, {"2", 5, false, 6}, {"O"}}));
  // A second font that is not the Symbol font draws the caption's bytes as they are.
  vcl::TFont Other;
  Other.SetSize(10);
  L->SetSymbolFont(&Other);
  L->SetCaption("\\Sa\\N");
  vcltest::Process();
  EXPECT_EQ(Shot(L), Expected(L->GetWidth(), L->GetHeight(), {{"a", 10}}));
  // A change of the second font alone repaints the label, also one made on the owned font itself.
  L->GetSymbolFont()->SetSize(14);
  vcltest::Process();
  EXPECT_EQ(Shot(L), Expected(L->GetWidth(), L->GetHeight(), {{"a", 14}}));
  L->SetSymbolIndexSize(9);
  L->SetCaption("\\S\\^a");
  vcltest::Process();
  EXPECT_EQ(Shot(L), Expected(L->GetWidth(), L->GetHeight(), {{"a", 9}}));
}

// Counts its paintings, so that a test sees a repaint that a fresh grab of the form would hide.
class TCountingLabel : public TIndexLabel {
 public:
  using TIndexLabel::TIndexLabel;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    TIndexLabel::Paint();
  }
};

TEST_F(IndexLabelTest, EveryChangeOfTheSecondFontOrTheIndexSizesRepaints) {
  auto* L = new TCountingLabel(Form.get());
  L->SetParent(Form.get());
  L->SetBounds(4, 4, 100, 20);
  L->SetCaption("x\\^2");
  ShowForm();
  vcltest::Process();
  struct TCase {
    const char* What;
    std::function<void()> Change;
    bool Repaints;
  } Cases[] = {
      {"IndexSize", [&] { L->SetIndexSize(9); }, true},
      {"same IndexSize", [&] { L->SetIndexSize(9); }, false},
      {"SymbolIndexSize", [&] { L->SetSymbolIndexSize(5); }, true},
      {"SymbolFont",
       [&] {
         vcl::TFont F;
         F.SetSize(20);
         L->SetSymbolFont(&F);
       },
       true},
      {"the owned font", [&] { L->GetSymbolFont()->SetColor(vcl::clRed); }, true},
  };
  for (const TCase& C : Cases) {
    const int Before = L->Paints;
    C.Change();
    vcltest::Process();
    EXPECT_EQ(L->Paints > Before, C.Repaints) << C.What;
  }
}

TEST_F(IndexLabelTest, RenderedPictureOfTechnicalCaptions) {
  using vcl::literals::operator""_cp;
  // Czech text in code page 1250, Symbol font codes as bytes.
  const std::string Captions[] = {
      "Plocha A = 12,5 m\\^2\\-",
      "Objem V = 0,75 m\\^3\\-",
      "Napětí "_cp + "\\Ss\\N\\_max\\- = 235 MPa",
      "Úhel "_cp + "\\Sa\\N = 30\\S\xB0\\N, \\Sb\\N \\S\xA3\\N 45\\S\xB0\\N",
      "H\\_2\\-O + CO\\_2\\-",
      "x\\_i\\-\\^2\\- + y\\_i\\-\\^2\\- \\S\xB9\\N 0",
      "\\SDj\\N = \\Sp\\N r\\^2\\- / 4",
      "\\SS\\N F\\_i\\- = 0,  \\Sw\\N = 2\\Sp\\Nf",
      "E = mc\\^2\\-   \\\\ \\x",
  };
  int Top = 4;
  for (const std::string& C : Captions) {
    Add(C.c_str(), Top, 300);
    Top += 22;
  }
  TIndexLabel* Disabled = Add(("Zakázáno: "_cp + "R\\_e\\- \\S\xB3\\N 355 MPa").c_str(), Top, 300);
  Disabled->SetColor(vcl::clBtnFace);
  Disabled->SetEnabled(false);
  Form->SetBounds(0, 0, 310, Top + 26);
  ShowForm();
  const QImage All = vcltest::WidgetOf(Form.get())->grab().toImage();
  ASSERT_TRUE(All.save(QString(LOMA_LOMACOMP_OUTPUT_DIR) + "/index-labels.png"));
  ASSERT_TRUE(All.scaled(All.size() * 3).save(QString(LOMA_LOMACOMP_OUTPUT_DIR) + "/index-labels-x3.png"));
}

}  // namespace
