// Forms, the screen, the application object, resources and the visual message box.
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <map>

#include "platform/qt/DeviceContext.h"
#include "platform/qt/Host.h"
#include "platform/qt/QtText.h"
#include "platform/rtl/FormFile.h"
#include "platform/rtl/MessageBox.h"

namespace vcl {

VCL_IMPLEMENT_COMPONENT(TForm, TCustomControl, Published)
VCL_IMPLEMENT_COMPONENT(TScreen, TComponent)
VCL_IMPLEMENT_COMPONENT(TApplication, TComponent)

namespace {
TApplication* GApplication = nullptr;
TScreen* GScreen = nullptr;

struct TResourceKey {
  AnsiString Module;
  AnsiString Name;
  bool operator<(const TResourceKey& B) const { return std::tie(Module, Name) < std::tie(B.Module, B.Name); }
};
struct TCursorResource {
  const char* const* Xpm;
  int HotX, HotY;
};
std::map<TResourceKey, const char* const*>& Bitmaps() {
  static std::map<TResourceKey, const char* const*> Map;
  return Map;
}
std::map<std::pair<AnsiString, Word>, TCursorResource>& Cursors() {
  static std::map<std::pair<AnsiString, Word>, TCursorResource> Map;
  return Map;
}

Qt::CursorShape ShapeOf(TCursor ACursor) {
  switch (ACursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

// Builds a Qt message box from the MB_ flags: one hex digit of AType selects the icon, the lowest
// one the buttons. MB_OK | MB_ICONERROR gives a critical icon and a single OK button. The button
// table also turns the Qt result back into an ID answer, and its first row is the default button.
int VisualMessageBox(HWND AOwner, const AnsiString& AText, const AnsiString& ACaption, Cardinal AType) {
  QMessageBox Box;
  // setParent replaces the window flags, so Qt::Dialog is passed to keep the box a window of its
  // own and not a child inside the owner.
  if (detail::THost* Owner = detail::THost::OfHandle(AOwner)) Box.setParent(Owner->Widget()->window(), Qt::Dialog);
  Box.setText(ToQString(AText));
  Box.setWindowTitle(ToQString(ACaption));
  switch (AType & 0xF0) {
    case MB_ICONERROR: Box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: Box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: Box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: Box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct TButton {
    QMessageBox::StandardButton Button;
    int Answer;
  };
  std::vector<TButton> Buttons;
  switch (AType & 0x0F) {
    case MB_OKCANCEL: Buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      Buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      Buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: Buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: Buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: Buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons Set;
  for (const TButton& B : Buttons) Set |= B.Button;
  Box.setStandardButtons(Set);
  Box.setDefaultButton(Buttons.front().Button);
  const int Chosen = Box.exec();
  for (const TButton& B : Buttons)
    if (B.Button == Chosen) return B.Answer;
  return (AType & 0x0F) == MB_OK ? IDOK : IDCANCEL;
}
}  // namespace

using detail::THost;

// ---- resources

void RegisterBitmapResource(const AnsiString& AModule, const AnsiString& AName, const char* const* AXpm) {
  // Only the pointer is kept, so the XPM data must stay alive as long as it can be looked up. A
  // second registration under the same key replaces the first.
  Bitmaps()[{AModule, AName}] = AXpm;
}

void RegisterCursorResource(const AnsiString& AModule, Word AId, const char* const* AXpm, int AHotX, int AHotY) {
  Cursors()[{AModule, AId}] = {AXpm, AHotX, AHotY};
}

const char* const* detail::FindBitmapResource(const AnsiString& AModule, const AnsiString& AName) {
  const auto It = Bitmaps().find({AModule, AName});
  return It == Bitmaps().end() ? nullptr : It->second;
}

// Returns a new QCursor that the caller owns, to be freed with DestroyCursor or handed to
// TScreen::SetCursors. An unknown id or an XPM that gives no pixmap returns null.
HCURSOR LoadCursor(const AnsiString& AModule, Word AId) {
  const auto It = Cursors().find({AModule, AId});
  if (It == Cursors().end()) return nullptr;
  const QPixmap Pixmap(It->second.Xpm);
  if (Pixmap.isNull()) return nullptr;
  return reinterpret_cast<HCURSOR>(new QCursor(Pixmap, It->second.HotX, It->second.HotY));
}

void DestroyCursor(HCURSOR ACursor) {
  delete reinterpret_cast<QCursor*>(ACursor);
}

HCURSOR CreateCursor(int AHotX, int AHotY, int AWidth, int AHeight, const void* AAndMask, const void* AXorMask) {
  if (AWidth <= 0 || AHeight <= 0 || AWidth > 256 || AHeight > 256 || !AAndMask || !AXorMask) return nullptr;
  const auto* And = static_cast<const unsigned char*>(AAndMask);
  const auto* Xor = static_cast<const unsigned char*>(AXorMask);
  // Rows are padded to 16 bits: width 9 gives (9 + 15) / 16 * 2 = 2 bytes, width 17 gives 4.
  const int Stride = (AWidth + 15) / 16 * 2;
  QImage Image(AWidth, AHeight, QImage::Format_ARGB32);
  for (int Y = 0; Y < AHeight; ++Y)
    for (int X = 0; X < AWidth; ++X) {
      // The leftmost pixel is the highest bit of its byte: X = 10 is byte 1 of the row, bit 7 - 2
      // = 5.
      const int Index = Y * Stride + X / 8, Bit = 7 - X % 8;
      const bool A = (And[Index] >> Bit) & 1, B = (Xor[Index] >> Bit) & 1;
      // AND 1 with XOR 0 is transparent, AND 0 with XOR 1 is white, and the other two pairs become
      // opaque black.
      Image.setPixel(X, Y, A && !B ? 0u : (!A && B ? 0xFFFFFFFFu : 0xFF000000u));
    }
  return reinterpret_cast<HCURSOR>(new QCursor(QPixmap::fromImage(Image), AHotX, AHotY));
}

// Positive numbers look in the screen's table first; without an entry there, and for the rest, a
// Qt stock shape is used. The result is a copy, so it stays valid when the screen destroys its
// handle.
QCursor detail::QtCursorOf(TCursor ACursor) {
  if (ACursor > 0 && GScreen)
    if (HCURSOR Handle = GScreen->GetCursors(ACursor)) return *reinterpret_cast<QCursor*>(Handle);
  return QCursor(ShapeOf(ACursor));
}

// ---- TForm

class TFormHost : public detail::TPlainHost {
 public:
  explicit TFormHost(TForm* AForm) : detail::TPlainHost(AForm) {}

 protected:
  bool event(QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Close && FControl) {
      auto* Form = static_cast<TForm*>(FControl);
      // Ignoring the event keeps Qt from closing the window itself. TForm::Close decides, as
      // OnClose may refuse or a modal loop may have to end first.
      AEvent->ignore();
      QPointer<QWidget> Guard(this);
      Form->Close();
      return true;
    }
    if (AEvent->type() == QEvent::WindowActivate && FControl) {
      auto* Form = static_cast<TForm*>(FControl);
      if (Form->FActiveControl && Form->FActiveControl->CanFocus() && !QApplication::focusWidget())
        Form->FActiveControl->SetFocus();
    }
    return detail::TPlainHost::event(AEvent);
  }
};

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  // The application holds a plain pointer to its main form, which would dangle without this.
  if (GApplication && GApplication->GetMainForm() == this) GApplication->SetMainForm(nullptr);
}

TPublished TForm::Published() {
  using namespace published;
  return {
      Property<&TForm::GetPosition, &TForm::SetPosition>("Position").Default(poDesigned),
      Property<&TForm::GetOnClose, &TForm::SetOnClose>("OnClose"),
      Property<&TForm::GetOnShow, &TForm::SetOnShow>("OnShow"),
  };
}

detail::THost* TForm::CreateHost(const TCreateParams&) {
  return new TFormHost(this);
}

bool TForm::Showing() const {
  return GetVisible() && FHost && FHost->Widget()->isVisible();
}

// Positions the form within the primary screen's available area. On an area 1920 wide starting at
// 0, a form 320 wide is centred at (1920 - 320) / 2 = 800.
void TForm::PlaceWindow() {
  QScreen* Target = QGuiApplication::primaryScreen();
  if (!Target) return;
  const QRect Area = Target->availableGeometry();
  Integer L = GetLeft(), T = GetTop();
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
      L = Area.x() + (Area.width() - GetWidth()) / 2;
      T = Area.y() + (Area.height() - GetHeight()) / 2;
      break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
      // An owner that is no form falls back to the main form; without either, or if the form would
      // be centred on itself, the screen is used.
      TForm* Center = FPosition == poOwnerFormCenter ? dynamic_cast<TForm*>(GetOwner()) : nullptr;
      if (!Center && GApplication) Center = GApplication->GetMainForm();
      if (Center && Center != this) {
        L = Center->GetLeft() + (Center->GetWidth() - GetWidth()) / 2;
        T = Center->GetTop() + (Center->GetHeight() - GetHeight()) / 2;
      } else {
        L = Area.x() + (Area.width() - GetWidth()) / 2;
        T = Area.y() + (Area.height() - GetHeight()) / 2;
      }
      break;
    }
    default: break;
  }
  SetBounds(L, T, GetWidth(), GetHeight());
}

void TForm::CMVisibleChanged(TMessage& Message) {
  if (GetVisible()) {
    // The window must exist before it is placed, and is placed before it is shown so that it does
    // not appear elsewhere and jump. OnShow runs after the widget has been shown.
    HandleNeeded();
    PlaceWindow();
    FHost->Widget()->show();
    if (FOnShow) FOnShow(this);
  } else if (FHost) {
    FHost->Widget()->hide();
  }
  TCustomControl::CMVisibleChanged(Message);
}

void TForm::CMTextChanged(TMessage& Message) {
  if (FHost) FHost->Widget()->setWindowTitle(ToQString(GetText()));
  TCustomControl::CMTextChanged(Message);
}

void TForm::Paint() {}

void TForm::Loaded() {
  TCustomControl::Loaded();
}

// Shows the form and runs a local event loop until a modal result is set, the form is hidden or
// its widget is destroyed. The caller gets the result, or mrCancel if none was set.
Integer TForm::ShowModal() {
  if (GetVisible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  HandleNeeded();
  // Qt does not apply a modality change to a window that is already visible, so this comes before
  // Show.
  FHost->Widget()->setWindowModality(Qt::ApplicationModal);
  FModalResult = mrNone;
  FModal = true;
  // Turns null when the widget is destroyed, which ends the loop and skips the hiding below.
  QPointer<QWidget> Guard(FHost->Widget());
  Show();
  if (FHost) FHost->Widget()->activateWindow();
  QEventLoop Loop;
  while (FModalResult == mrNone && Guard && GetVisible()) Loop.processEvents(QEventLoop::WaitForMoreEvents);
  FModal = false;
  const Integer Result = FModalResult == mrNone ? mrCancel : FModalResult;
  if (Guard) {
    Hide();
    if (FHost) FHost->Widget()->setWindowModality(Qt::NonModal);
  }
  return Result;
}

void TForm::Close() {
  TCloseAction Action = caHide;
  if (FOnClose) FOnClose(this, Action);
  if (Action == caNone) return;
  // A modal form is not hidden here: the result ends the loop in ShowModal, which hides it.
  // OnClose has been asked by then in both cases, so caNone keeps either kind open.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  Hide();
}

// Real focus inside this window wins; the remembered control answers only while focus is elsewhere
// or no window exists.
TWinControl* TForm::GetActiveControl() const {
  if (FHost) {
    if (THost* Focus = THost::Containing(QApplication::focusWidget()))
      if (Focus->Widget()->window() == FHost->Widget()) return Focus->Control();
  }
  return FActiveControl;
}

void TForm::SetActiveControl(TWinControl* AControl) {
  FActiveControl = AControl;
  // While the form is not showing, the control is only remembered; TFormHost gives it the focus on
  // window activation if no widget has it.
  if (AControl && Showing() && AControl->CanFocus()) AControl->SetFocus();
}

void TForm::LoadFromFile(const AnsiString& AFileName) {
  ReadComponentFile(AFileName, this);
}
void TForm::LoadFromText(std::string_view AText) {
  TextToComponent(AText, this);
}

// ---- TScreen

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TScreen::~TScreen() {
  for (auto& Entry : FCursors) DestroyCursor(Entry.second);
  if (GScreen == this) GScreen = nullptr;
}

Integer TScreen::GetWidth() const {
  QScreen* S = QGuiApplication::primaryScreen();
  return S ? S->geometry().width() : 0;
}

Integer TScreen::GetHeight() const {
  QScreen* S = QGuiApplication::primaryScreen();
  return S ? S->geometry().height() : 0;
}

HCURSOR TScreen::GetCursors(TCursor AIndex) const {
  const auto It = FCursors.find(AIndex);
  if (It != FCursors.end()) return It->second;
  if (AIndex <= 0) {
    // Predefined cursors: one shared cursor object per number.
    static std::map<TCursor, QCursor> Predefined;
    auto [Pos, Added] = Predefined.try_emplace(AIndex, QCursor(ShapeOf(AIndex)));
    (void)Added;
    // Map nodes do not move, so the address stays valid as more cursors are added. The map owns
    // the object: this handle must not go to DestroyCursor.
    return reinterpret_cast<HCURSOR>(&Pos->second);
  }
  return nullptr;
}

void TScreen::SetCursors(TCursor AIndex, HCURSOR AValue) {
  const auto It = FCursors.find(AIndex);
  if (It != FCursors.end()) {
    // Setting the same handle again must not destroy it. Otherwise the old handle is freed and the
    // screen takes ownership of the new one; null just clears the entry.
    if (It->second == AValue) return;
    DestroyCursor(It->second);
    FCursors.erase(It);
  }
  if (AValue) FCursors[AIndex] = AValue;
}

void TScreen::SetCursor(TCursor AValue) {
  if (FCursor == AValue) return;
  // Qt stacks override cursors, so the old one is removed before the next is set; at most one from
  // here is on the stack.
  if (FCursor != crDefault) QApplication::restoreOverrideCursor();
  FCursor = AValue;
  if (FCursor != crDefault) QApplication::setOverrideCursor(detail::QtCursorOf(FCursor));
}

TForm* TScreen::GetActiveForm() const {
  THost* Host = THost::OfWidget(QApplication::activeWindow());
  return Host ? dynamic_cast<TForm*>(Host->Control()) : nullptr;
}

// ---- TApplication

TApplication::TApplication(int& AArgc, char** AArgv) : TComponent(nullptr) {
  if (GApplication) throw EInvalidOperation("An application object exists already");
  if (!QApplication::instance()) {
    // Created only when the program has none yet; FOwnsQt makes the destructor delete just the one
    // made here.
    new QApplication(AArgc, AArgv);
    FOwnsQt = true;
  }
  QFont Font(QString::fromLatin1(DefaultFontName));
  Font.setPixelSize(11);
  Font.setStyleStrategy(QFont::NoAntialias);
  QApplication::setFont(Font);
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
  GApplication = this;
  GScreen = new TScreen(this);
  detail::SetVisualMessageBox(&VisualMessageBox);
}

TApplication::~TApplication() {
  detail::SetVisualMessageBox(nullptr);
  QToolTip::hideText();
  // Owned components go while the Qt application still exists, since widgets must not outlive it.
  DestroyComponents();
  GScreen = nullptr;
  GApplication = nullptr;
  if (FOwnsQt) {
    // Objects waiting for deleteLater are freed now, while the Qt application they need is still
    // there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete QApplication::instance();
  }
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // processEvents alone can leave deferred deletions pending while no event loop handles them, so
  // they are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TApplication::Run() {
  FTerminated = false;
  QApplication::exec();
}

void TApplication::Terminate() {
  FTerminated = true;
  QCoreApplication::quit();
}

void TApplication::SetShowHint(bool AValue) {
  FShowHint = AValue;
  if (!AValue) CancelHint();
}

void TApplication::SetHint(const AnsiString& AValue) {
  if (FHint == AValue) return;
  FHint = AValue;
  if (FOnHint) FOnHint(this);
}

void TApplication::CancelHint() {
  QToolTip::hideText();
  // Qt hides its tip after a delay; a cancelled hint goes at once.
  for (QWidget* Widget : QApplication::allWidgets())
    if (Widget->objectName() == QLatin1String("qtooltip_label")) Widget->hide();
}

void TApplication::SetHintPause(Integer AValue) {
  FHintPause = AValue;
}

// Call it only while an exception is being handled: the bare throw raises that exception again to
// sort it by type, and with none the program terminates. EAbort ends silently; the other handled
// types go to OnException or, without a handler, to ShowException. Types derived from neither
// Exception nor std::exception pass on to the caller.
void TApplication::HandleException(TObject* Sender) {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& E) {
    if (FOnException)
      FOnException(Sender, E);
    else
      ShowException(E);
  } catch (const std::exception& E) {
    const Exception Wrapped(Utf8ToCp1250(E.what()));
    if (FOnException)
      FOnException(Sender, Wrapped);
    else
      ShowException(Wrapped);
  }
}

void TApplication::ShowException(const Exception& E) {
  AnsiString Text = E.GetMessage();
  if (!Text.empty() && Text.back() != '.') Text += '.';
  MessageBoxA(nullptr, Text, FTitle, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const AnsiString& AText, const AnsiString& ACaption, Cardinal AFlags) {
  HWND Owner = nullptr;
  // Asks for an existing handle first, so that showing a message does not create the main form's
  // window.
  if (FMainForm && FMainForm->HandleAllocated()) Owner = FMainForm->GetHandle();
  return MessageBoxA(Owner, AText, ACaption, AFlags);
}

TApplication* Application() noexcept {
  return GApplication;
}
TScreen* Screen() noexcept {
  return GScreen;
}

// "Save|Save the file" gives "Save" here and "Save the file" from GetLongHint. Without a bar both
// return the whole text; only the first bar splits.
AnsiString GetShortHint(const AnsiString& AHint) {
  const auto Bar = AHint.find('|');
  return Bar == AnsiString::npos ? AHint : AHint.substr(0, Bar);
}

AnsiString GetLongHint(const AnsiString& AHint) {
  const auto Bar = AHint.find('|');
  return Bar == AnsiString::npos ? AHint : AHint.substr(Bar + 1);
}

}  // namespace vcl
