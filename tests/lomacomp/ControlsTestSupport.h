#pragma once
// Helpers of the controls tests: the pictures of the widgets and the marks of the check box.
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "VclFixture.h"
#include "platform/vcl/Graphics.h"

namespace controlstest {

inline QImage Grab(vcl::TWinControl* AControl) {
  vcltest::Process();
  return vcltest::WidgetOf(AControl)->grab().toImage();
}

inline QColor Rgb(vcl::TColor AColor) {
  const vcl::TColor C = vcl::ColorToRGB(AColor);
  return QColor(vcl::GetRValue(C), vcl::GetGValue(C), vcl::GetBValue(C));
}

inline QColor PixelAt(const QImage& AImage, int X, int Y) {
  return QColor(AImage.pixel(X, Y));
}

// The rows of an XPM whose colours are one character each, without the header and colour lines.
inline std::vector<std::string> XpmRows(const char* const* AXpm) {
  int W = 0, H = 0, Colours = 0, Chars = 0;
  std::sscanf(AXpm[0], "%d %d %d %d", &W, &H, &Colours, &Chars);
  std::vector<std::string> Rows;
  for (int Y = 0; Y < H; ++Y) Rows.emplace_back(AXpm[1 + Colours + Y]);
  return Rows;
}

}  // namespace controlstest
