// Played-back input and window pictures. Mouse and key events are sent to the host widgets through
// the application object, so the event filter of the hooks and the hosts see them as they see the
// user's; the focus that a click of the user would give is given first, as Qt does for real clicks.
#include "platform/vcl/Playback.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "platform/qt/DeviceContext.h"
#include "platform/qt/Host.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/QtText.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

using detail::THost;

namespace {

Qt::KeyboardModifiers Modifiers(TShiftState AShift) {
  Qt::KeyboardModifiers M;
  if (AShift.Contains(ssShift)) M |= Qt::ShiftModifier;
  if (AShift.Contains(ssCtrl)) M |= Qt::ControlModifier;
  if (AShift.Contains(ssAlt)) M |= Qt::AltModifier;
  return M;
}

// The Qt key that the key map turns into AKey: the printable keys, then the function and editing keys.
int QtKeyOf(Word AKey) {
  for (int K = 0x20; K <= 0x7E; ++K)
    if (detail::QtKeyToVirtualKey(K, false) == AKey) return K;
  for (int K = Qt::Key_Escape; K <= Qt::Key_Escape + 0xFF; ++K)
    if (detail::QtKeyToVirtualKey(K, false) == AKey) return K;
  return 0;
}

// The text a key types: its character, the control character with Ctrl and a letter.
QString KeyText(Word AKey, TShiftState AShift) {
  if (AShift.Contains(ssAlt)) return {};
  if (AKey >= 'A' && AKey <= 'Z') {
    if (AShift.Contains(ssCtrl)) return QString(QChar(AKey - 'A' + 1));
    return QString(QChar(AShift.Contains(ssShift) ? AKey : AKey - 'A' + 'a'));
  }
  if (AShift.Contains(ssCtrl)) return {};
  if (AKey >= '0' && AKey <= '9') return QString(QChar(AKey));
  switch (AKey) {
    case VK_RETURN: return QStringLiteral("\r");
    case VK_TAB: return QStringLiteral("\t");
    case VK_BACK: return QStringLiteral("\b");
    case VK_ESCAPE: return QString(QChar(0x1B));
    case VK_SPACE: return QStringLiteral(" ");
    default: return {};
  }
}

void SendKey(int AQtKey, Qt::KeyboardModifiers AModifiers, const QString& AText) {
  QPointer<QWidget> Target = QApplication::focusWidget();
  if (!Target) return;
  QKeyEvent Press(QEvent::KeyPress, AQtKey, AModifiers, AText);
  QApplication::sendEvent(Target, &Press);
  if (!Target) return;
  QKeyEvent Release(QEvent::KeyRelease, AQtKey, AModifiers, AText);
  QApplication::sendEvent(Target, &Release);
}

}  // namespace

void PlayClick(HWND AWnd, const TPoint& APoint, TMouseButton AButton, TShiftState AShift) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) return;
  QPointer<QWidget> Widget = Host->Widget();
  const QPoint Local = QPoint(APoint.X, APoint.Y) + Host->ClientOrigin();
  const QPoint Global = Widget->mapToGlobal(Local);
  const Qt::MouseButton Button = AButton == mbRight    ? Qt::RightButton
                                 : AButton == mbMiddle ? Qt::MiddleButton
                                                       : Qt::LeftButton;
  const Qt::KeyboardModifiers Mods = Modifiers(AShift);
  // A click into a window that is not active activates it first, as the window manager does.
  if (!Widget->window()->isActiveWindow()) {
    Widget->window()->activateWindow();
    QApplication::processEvents();
    if (!Widget) return;
  }
  QCursor::setPos(Global);
  QMouseEvent Move(QEvent::MouseMove, Local, Local, Global, Qt::NoButton, Qt::NoButton, Mods);
  QApplication::sendEvent(Widget, &Move);
  if (!Widget) return;
  // The focus a click gives: the widget itself or its nearest parent that takes it on a click.
  for (QWidget* W = Widget; W; W = W->parentWidget()) {
    if (W->isEnabled() && (W->focusPolicy() & Qt::ClickFocus)) {
      W->setFocus(Qt::MouseFocusReason);
      break;
    }
    if (W->isWindow()) break;
  }
  if (!Widget) return;
  QMouseEvent Press(QEvent::MouseButtonPress, Local, Local, Global, Button, Button, Mods);
  QApplication::sendEvent(Widget, &Press);
  if (!Widget) return;
  QMouseEvent Release(QEvent::MouseButtonRelease, Local, Local, Global, Button, Qt::NoButton, Mods);
  QApplication::sendEvent(Widget, &Release);
}

void PlayKey(Word AKey, TShiftState AShift) {
  SendKey(QtKeyOf(AKey), Modifiers(AShift), KeyText(AKey, AShift));
}

void PlayText(const AnsiString& AText) {
  for (const char C : AText) {
    const QString Text = ToQString(std::string_view(&C, 1));
    const auto Code = static_cast<unsigned char>(C);
    int Key = 0;
    if (Code >= 'a' && Code <= 'z')
      Key = Qt::Key_A + (Code - 'a');
    else if (Code >= 0x20 && Code < 0x7F)
      Key = Code;  // Qt's keys of the printable ASCII characters are their codes
    SendKey(Key, Code >= 'A' && Code <= 'Z' ? Qt::ShiftModifier : Qt::NoModifier, Text);
  }
}

void GrabWindow(HWND AWnd, TBitmap& ABitmap) {
  THost* Host = THost::OfHandle(AWnd);
  if (!Host) throw EInvalidOperation("GrabWindow: no such window");
  const QImage Image = Host->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ABitmap.Image()->EndPaint();
  ABitmap.Image()->Image = Image;
  ABitmap.Changed();
}

void SaveBitmapToPng(const TBitmap& ABitmap, const AnsiString& AFileName) {
  const QImage& Image = detail::ImageOf(&ABitmap);
  if (Image.isNull() || !Image.save(ToQString(AFileName), "PNG")) {
    AnsiString Message = "Cannot write the picture ";
    Message += AFileName;
    throw EWriteError(Message);
  }
}

}  // namespace vcl
