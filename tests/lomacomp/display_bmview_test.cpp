// The bitmap viewer: zoom levels, centring and scroll ranges, scroll requests, the pixel hint and the
// painting of the zoomed image.
#include <gtest/gtest.h>

#include <QImage>
#include <clocale>
#include <memory>

#include "VclFixture.h"
#include "lomacomp/display/DaxBMView.h"
#include "platform/vcl/Windows.h"

namespace {

using namespace loma;
using vcl::TPoint;

std::unique_ptr<vcl::TBitmap> MakeBitmap(int AWidth, int AHeight, int AStep = 1) {
  auto B = std::make_unique<vcl::TBitmap>();
  B->SetSize(AWidth, AHeight);
  // A gradient: red follows x, green follows y, so every pixel tells where it came from.
  for (int Y = 0; Y < AHeight; ++Y)
    for (int X = 0; X < AWidth; ++X) B->GetCanvas()->SetPixel(X, Y, vcl::RGB(X * AStep % 256, Y * AStep % 256, 40));
  return B;
}

class BitmapViewerTest : public vcltest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Form->SetBounds(0, 0, 400, 400);
    Viewer = new TBitmapViewer(Form.get());
    Viewer->SetParent(Form.get());
  }
  // A viewer without border and scroll bars: its client size is its size.
  void Plain(int AWidth, int AHeight) {
    Viewer->SetBorderStyle(vcl::bsNone);
    Viewer->SetScrollbars(ssNone);
    Viewer->SetBounds(0, 0, AWidth, AHeight);
  }
  void Move(int X, int Y) { Viewer->Perform(vcl::WM_MOUSEMOVE, 0, vcl::MakeLParam(X, Y)); }
  TBitmapViewer* Viewer = nullptr;
};

TEST_F(BitmapViewerTest, StartsAtActualSizeWithHintsOff) {
  EXPECT_EQ(Viewer->GetWidth(), 32);
  EXPECT_EQ(Viewer->GetHeight(), 32);
  EXPECT_EQ(Viewer->GetZoomLevel(), 1);
  EXPECT_EQ(Viewer->GetBorderStyle(), vcl::bsSingle);
  EXPECT_EQ(Viewer->GetScrollbars(), ssBoth);
  EXPECT_FALSE(Viewer->GetShowHint());
  EXPECT_FALSE(Viewer->GetParentShowHint());
  EXPECT_FALSE(Viewer->GetTabStop());
  EXPECT_EQ(Viewer->GetImageSize(), (TPoint{0, 0}));
  EXPECT_EQ(Viewer->GetScrollPos(), (TPoint{0, 0}));
  EXPECT_EQ(Viewer->GetBitmap(), nullptr);
}

TEST_F(BitmapViewerTest, SmallImagesAreCentredAndZoomToAllFitsTheWholeImage) {
  Plain(300, 300);
  struct TCase {
    int W, H, Zoom;
    TPoint Scroll;
    int ZoomToAll;
  } Cases[] = {
      {100, 50, 1, {100, 125}, 3},  // 300 div 100 = 3, 300 div 50 = 6
      {1000, 200, 1, {0, 50}, -4},  // 1000 needs a reduction by 4
      {300, 300, 1, {0, 0}, 1},     // exactly fits: actual size
      {301, 10, 1, {0, 145}, -2},   //
      {100, 50, 2, {50, 100}, 3},   //
      {1000, 200, -4, {25, 125}, -4},
  };
  for (const TCase& C : Cases) {
    auto B = MakeBitmap(C.W, C.H);
    Viewer->SetZoomLevel(C.Zoom);
    Viewer->SetBitmap(B.get());
    EXPECT_EQ(Viewer->GetScrollPos(), C.Scroll) << C.W << "x" << C.H << " at " << C.Zoom;
    if (C.W * std::max(C.Zoom, 1) <= 300) {
      EXPECT_EQ(Viewer->GetHorzRange().X, Viewer->GetHorzRange().Y);
    }
    Viewer->ZoomToAll();
    EXPECT_EQ(Viewer->GetZoomLevel(), C.ZoomToAll) << C.W << "x" << C.H;
    Viewer->SetBitmap(nullptr);
  }
  EXPECT_EQ(Viewer->GetImageSize(), (TPoint{0, 0}));
}

TEST_F(BitmapViewerTest, ZoomStepsSkipTheLevelsOfActualSizeAndStayWithinTheLimits) {
  struct TCase {
    int From;
    bool In;
    int To;
  } Cases[] = {
      {1, true, 2},  {2, true, 3},    {-2, true, 1}, {-3, true, -2},   {1, false, -2},
      {2, false, 1}, {-2, false, -3}, {3, false, 2}, {256, true, 256}, {-256, false, -256},
  };
  for (const TCase& C : Cases) {
    Viewer->SetZoomLevel(C.From);
    C.In ? Viewer->ZoomIn() : Viewer->ZoomOut();
    EXPECT_EQ(Viewer->GetZoomLevel(), C.To) << C.From << (C.In ? " in" : " out");
  }
  struct TSet {
    int Value, Stored;
  } Sets[] = {{0, 1}, {-1, 1}, {1, 1}, {-2, -2}, {100000, 256}, {-2147483647 - 1, -256}, {2147483647, 256}};
  for (const TSet& S : Sets) {
    Viewer->SetZoomLevel(S.Value);
    EXPECT_EQ(Viewer->GetZoomLevel(), S.Stored) << S.Value;
  }
  // The largest level with the largest bitmap side still gives an image size that fits an integer.
  auto B = std::make_unique<vcl::TBitmap>();
  B->SetSize(30000, 1);
  Viewer->SetBitmap(B.get());
  EXPECT_EQ(Viewer->GetImageSize(), (TPoint{30000 * 256, 256}));
  // A bitmap wide enough that its zoomed width does not fit an integer: the level that would need it
  // is refused with the overflow error and nothing changes; a bitmap that needs it is refused likewise.
  auto Wide = std::make_unique<vcl::TBitmap>();
  Wide->SetSize(8388608, 1);
  Viewer->SetZoomLevel(1);
  Viewer->SetBitmap(Wide.get());
  EXPECT_THROW(Viewer->SetZoomLevel(256), vcl::EIntOverflow);
  EXPECT_EQ(Viewer->GetZoomLevel(), 1);
  EXPECT_EQ(Viewer->GetImageSize(), (TPoint{8388608, 1}));
  Viewer->SetZoomLevel(255);
  EXPECT_EQ(Viewer->GetImageSize(), (TPoint{8388608 * 255, 255}));
  Viewer->SetBitmap(B.get());
  Viewer->SetZoomLevel(256);
  EXPECT_THROW(Viewer->SetBitmap(Wide.get()), vcl::EIntOverflow);
  EXPECT_EQ(Viewer->GetBitmap(), B.get());
  EXPECT_EQ(Viewer->GetImageSize(), (TPoint{30000 * 256, 256}));
  Viewer->SetBitmap(nullptr);
}

TEST_F(BitmapViewerTest, CoordinatesMapThroughZoomAndScrollPosition) {
  Plain(302, 302);
  auto B = MakeBitmap(100, 100);
  Viewer->SetZoomLevel(3);
  Viewer->SetBitmap(B.get());
  ASSERT_EQ(Viewer->GetScrollPos(), (TPoint{1, 1}));
  EXPECT_EQ(Viewer->DPToLP({31, 31}), (TPoint{10, 10}));
  EXPECT_EQ(Viewer->LPToDP({10, 10}), (TPoint{31, 31}));
  Viewer->SetZoomLevel(-3);  // 33 x 33 centred: (134, 134)
  ASSERT_EQ(Viewer->GetScrollPos(), (TPoint{134, 134}));
  EXPECT_EQ(Viewer->DPToLP({135, 140}), (TPoint{3, 18}));
  EXPECT_EQ(Viewer->LPToDP({5, 18}), (TPoint{135, 140}));
}

TEST_F(BitmapViewerTest, ScrollRangesAndBarsAtSeveralZooms) {
  ShowForm();
  Viewer->SetBounds(0, 0, 150, 120);
  auto B = MakeBitmap(200, 40);
  Viewer->SetBitmap(B.get());
  const int CW = Viewer->GetClientWidth(), CH = Viewer->GetClientHeight();
  ASSERT_LT(CW, 150);  // border and the two bars (disabled, not hidden, when there is nothing to scroll)
  ASSERT_LT(CH, 120);
  for (int Zoom : {1, 2, 4, -2, -8}) {
    Viewer->SetZoomLevel(Zoom);
    const int IW = Zoom >= 2 ? 200 * Zoom : Zoom <= -2 ? 200 / -Zoom : 200;
    const int IH = Zoom >= 2 ? 40 * Zoom : Zoom <= -2 ? 40 / -Zoom : 40;
    EXPECT_EQ(Viewer->GetImageSize(), (TPoint{IW, IH})) << Zoom;
    const TPoint H = CW < IW ? TPoint{CW - IW, 0} : TPoint{(CW - IW) / 2, (CW - IW) / 2};
    const TPoint V = CH < IH ? TPoint{CH - IH, 0} : TPoint{(CH - IH) / 2, (CH - IH) / 2};
    EXPECT_EQ(Viewer->GetHorzRange(), H) << Zoom;
    EXPECT_EQ(Viewer->GetVertRange(), V) << Zoom;
    vcl::TScrollInfo Info;
    Info.fMask = vcl::SIF_ALL;
    ASSERT_TRUE(vcl::GetScrollInfo(Viewer->GetHandle(), vcl::SB_HORZ, Info));
    EXPECT_EQ(Info.nMin, 0);
    EXPECT_EQ(Info.nMax, IW - 1);
    EXPECT_EQ(Info.nPage, static_cast<unsigned>(CW));
    // A centred image asks for a negative position, which the bar clamps to its start.
    EXPECT_EQ(Info.nPos, std::max(0, -Viewer->GetScrollPos().X));
    ASSERT_TRUE(vcl::GetScrollInfo(Viewer->GetHandle(), vcl::SB_VERT, Info));
    EXPECT_EQ(Info.nMax, IH - 1);
    EXPECT_EQ(Info.nPage, static_cast<unsigned>(CH));
  }

  // Scroll requests at ×4 (800 x 160 in the client): each through the clamp.
  Viewer->SetZoomLevel(4);
  const int MinX = CW - 800;
  struct TCase {
    int Code, Thumb, Expected;
  } Cases[] = {
      {vcl::SB_LINERIGHT, 0, -16},
      {vcl::SB_LINERIGHT, 0, -32},
      {vcl::SB_LINELEFT, 0, -16},
      {vcl::SB_LINELEFT, 0, 0},
      {vcl::SB_LINELEFT, 0, 0},  // clamped at the range maximum
      {vcl::SB_PAGERIGHT, 0, -(CW - 16)},
      {vcl::SB_PAGELEFT, 0, 0},
      {vcl::SB_THUMBTRACK, 300, -300},
      {vcl::SB_THUMBPOSITION, 5000, MinX},  // beyond the end
      {vcl::SB_LEFT, 0, 0},
      {vcl::SB_RIGHT, 0, MinX},
      {vcl::SB_ENDSCROLL, 0, MinX},  // no change
  };
  for (const TCase& C : Cases) {
    Viewer->Perform(vcl::WM_HSCROLL, static_cast<vcl::WPARAM>((C.Thumb << 16) | C.Code), 0);
    EXPECT_EQ(Viewer->GetScrollPos().X, C.Expected) << C.Code << " " << C.Thumb;
  }
  Viewer->Perform(vcl::WM_VSCROLL, vcl::SB_BOTTOM, 0);
  EXPECT_EQ(Viewer->GetScrollPos().Y, CH - 160);
  // Setting the same bitmap again scrolls back to the start.
  Viewer->SetBitmap(B.get());
  EXPECT_EQ(Viewer->GetScrollPos(), (TPoint{0, 0}));
}

TEST_F(BitmapViewerTest, TheHintTellsThePixelAndItsColourInPercent) {
  Plain(200, 200);
  auto B = MakeBitmap(50, 40);
  B->GetCanvas()->SetPixel(5, 5, vcl::clWhite);
  B->GetCanvas()->SetPixel(2, 3, vcl::RGB(255, 128, 0));
  B->GetCanvas()->SetPixel(49, 39, vcl::RGB(1, 254, 51));
  Viewer->SetBitmap(B.get());
  const char Dot = std::localeconv()->decimal_point[0];
  auto Dec = [&](std::string S) {
    for (char& C : S)
      if (C == '.') C = Dot;
    return S;
  };
  struct TCase {
    int Zoom, X, Y;
    const char* Hint;  // nullptr: outside the image, hint off
  } Cases[] = {
      {1, 80, 85, "[5, 5] R=100.0% G=100.0% B=100.0%"},  // centred at (75, 80)
      {1, 74, 85, nullptr},
      {1, 124, 119, "[49, 39] R=0.4% G=99.6% B=20.0%"},
      {1, 125, 119, nullptr},
      {4, 8, 33, "[2, 3] R=100.0% G=50.2% B=0.0%"},  // 200 x 160 at (0, 20)
      {4, 8, 19, nullptr},                           // above the image, though 19 - 20 divides to row 0
      {-2, 87, 90, "[0, 0] R=0.0% G=0.0% B=15.7%"},  // 25 x 20 at (87, 90)
      {-2, 112, 110, nullptr},                       // pixel (50, 40): beyond the bitmap
  };
  for (const TCase& C : Cases) {
    Viewer->SetZoomLevel(C.Zoom);
    Move(C.X, C.Y);
    EXPECT_FALSE(Viewer->GetParentShowHint());
    EXPECT_EQ(Viewer->GetShowHint(), C.Hint != nullptr) << C.Zoom << " " << C.X << "," << C.Y;
    EXPECT_EQ(Viewer->GetHint(), C.Hint ? Dec(C.Hint) : "") << C.Zoom << " " << C.X << "," << C.Y;
  }
  Viewer->SetBitmap(nullptr);
  Move(80, 85);
  EXPECT_FALSE(Viewer->GetShowHint());
}

TEST_F(BitmapViewerTest, PaintsTheZoomedPixelsThenTheCustomPaint) {
  Plain(120, 100);
  auto B = MakeBitmap(40, 40, 6);  // steps of 6: the zoomed pixels are told apart in the picture
  int Painted = 0;
  Viewer->SetOnCustomPaint([&](vcl::TObject* Sender) {
    EXPECT_EQ(Sender, Viewer);
    ++Painted;
    Viewer->GetCanvas()->GetBrush()->SetColor(vcl::clRed);
    Viewer->GetCanvas()->FillRect({0, 0, 4, 4});
  });
  Viewer->SetZoomLevel(4);
  Viewer->SetBitmap(B.get());
  Viewer->SetScrollPos({-37, -50});
  ShowForm();
  const QImage Shot = vcltest::WidgetOf(Viewer)->grab().toImage();
  Shot.scaled(Shot.size() * 3).save(QString(LOMA_LOMACOMP_OUTPUT_DIR) + "/bitmap-viewer-x4.png");
  EXPECT_GE(Painted, 1);
  EXPECT_EQ(Shot.pixelColor(1, 1), QColor(255, 0, 0));  // the custom paint is on top
  for (const auto& [X, Y] : std::initializer_list<std::pair<int, int>>{{5, 5}, {119, 99}, {60, 30}, {3, 90}}) {
    const int PX = (X + 37) / 4, PY = (Y + 50) / 4;
    EXPECT_EQ(Shot.pixelColor(X, Y), QColor(PX * 6, PY * 6, 40)) << X << "," << Y;
  }
  // A bitmap of size 0: nothing to paint, nothing to zoom, no hint.
  vcl::TBitmap Empty;
  Viewer->SetBitmap(&Empty);
  Viewer->ZoomToAll();
  EXPECT_EQ(Viewer->GetZoomLevel(), 4);
  EXPECT_EQ(Viewer->GetImageSize(), (TPoint{0, 0}));
  Move(10, 10);
  EXPECT_FALSE(Viewer->GetShowHint());
  Viewer->Repaint();
  vcltest::Process();
  Viewer->SetBitmap(nullptr);
}

TEST_F(BitmapViewerTest, ACentredImageHasTheControlsColourAroundIt) {
  Viewer->SetBounds(0, 0, 160, 130);
  Viewer->SetColor(vcl::clWhite);
  auto B = MakeBitmap(30, 20, 8);
  Viewer->SetZoomLevel(2);
  Viewer->SetBitmap(B.get());
  ShowForm();
  const QImage Shot = vcltest::WidgetOf(Viewer)->grab().toImage();
  Shot.scaled(Shot.size() * 3).save(QString(LOMA_LOMACOMP_OUTPUT_DIR) + "/bitmap-viewer-centred.png");
  // The client area starts inside the border; the 60 x 40 image is centred in it.
  const vcl::TPoint C = Viewer->ClientToScreen({0, 0});
  const QPoint Origin = QPoint(C.X, C.Y) - vcltest::WidgetOf(Viewer)->mapToGlobal(QPoint(0, 0));
  ASSERT_GT(Origin.x(), 0);  // inside the border
  const TPoint S = Viewer->GetScrollPos();
  EXPECT_EQ(S, (TPoint{(Viewer->GetClientWidth() - 60) / 2, (Viewer->GetClientHeight() - 40) / 2}));
  EXPECT_EQ(Shot.pixelColor(Origin + QPoint(S.X, S.Y)), QColor(0, 0, 40));
  EXPECT_EQ(Shot.pixelColor(Origin + QPoint(S.X + 59, S.Y + 39)), QColor(29 * 8, 19 * 8, 40));
  EXPECT_EQ(Shot.pixelColor(Origin + QPoint(S.X - 1, S.Y)), QColor(255, 255, 255));
  EXPECT_EQ(Shot.pixelColor(Origin + QPoint(S.X + 60, S.Y + 40)), QColor(255, 255, 255));
  EXPECT_EQ(Shot.pixelColor(Origin + QPoint(2, 2)), QColor(255, 255, 255));
}

TEST_F(BitmapViewerTest, BorderAndScrollBarsFollowTheirProperties) {
  Viewer->SetBounds(0, 0, 100, 100);
  ShowForm();
  const auto& Params = Viewer->Host()->Params();
  EXPECT_TRUE(Params.ExStyle & vcl::WS_EX_CLIENTEDGE);
  EXPECT_TRUE(Params.Style & vcl::WS_HSCROLL);
  EXPECT_TRUE(Params.Style & vcl::WS_VSCROLL);
  Viewer->SetCtl3D(false);
  Viewer->SetBorderStyle(vcl::bsNone);
  Viewer->SetBorderStyle(vcl::bsSingle);
  Viewer->SetScrollbars(ssVertical);
  const auto& After = Viewer->Host()->Params();
  EXPECT_FALSE(After.ExStyle & vcl::WS_EX_CLIENTEDGE);
  EXPECT_TRUE(After.Style & vcl::WS_BORDER);
  EXPECT_FALSE(After.Style & vcl::WS_HSCROLL);
  EXPECT_TRUE(After.Style & vcl::WS_VSCROLL);
}

}  // namespace
