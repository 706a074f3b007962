// UTF-8 text on a canvas: the same placement as TCanvas::TextOut, without the code page 1250 step.
#include "platform/vcl/WideText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "platform/qt/DeviceContext.h"

namespace vcl {

namespace {
QString FromUtf8(std::string_view AText) {
  return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size()));
}
}  // namespace

Integer TextWidthUtf8(const TCanvas* ACanvas, std::string_view AText) {
  const QFontMetrics Metrics(detail::ToQFont(*ACanvas->GetFont()));
  return static_cast<Integer>(Metrics.horizontalAdvance(FromUtf8(AText)));
}

void TextOutUtf8(TCanvas* ACanvas, Integer X, Integer Y, std::string_view AText) {
  // An empty TextOut binds the device context (a bitmap canvas makes its painter) and leaves the pen
  // position where the text starts.
  ACanvas->TextOut(X, Y, AnsiString());
  detail::TDeviceContext* DC = detail::TDeviceContext::Of(ACanvas->GetHandle());
  if (!DC || !DC->Painter) return;
  QPainter* P = DC->Painter;
  const QFont Font = detail::ToQFont(*ACanvas->GetFont());
  const QFontMetrics Metrics(Font);
  const QString Text = FromUtf8(AText);
  const TBrush* Brush = ACanvas->GetBrush();
  if (Brush->GetStyle() != bsClear && DC->BkMode == OPAQUE)
    P->fillRect(QRect(X, Y, Metrics.horizontalAdvance(Text), Metrics.height()), detail::ToQColor(Brush->GetColor()));
  P->setFont(Font);
  P->setPen(detail::ToQColor(ACanvas->GetFont()->GetColor()));
  P->drawText(QPoint(X, Y + Metrics.ascent()), Text);
}

}  // namespace vcl
