#pragma once
// Forms, the screen and the application object.
//
// A program (or a test) creates the application object first, before any control: it starts the
// window system, pins the default font, installs the visual message box and creates the screen.
#include <map>
#include <string_view>

#include "platform/Export.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Resources.h"

namespace vcl {

enum TModalResult : Integer {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
VCL_ENUM_INFO(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
              poMainFormCenter, poOwnerFormCenter)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TDelegate<void(TObject* Sender, TCloseAction& Action)>;

// A top-level window that owns the components placed on it.
class LOMA_PLATFORM_API TForm : public TCustomControl {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;
  static TPublished Published();

  // Shows the form modally: runs the event loop until ModalResult is set (or the form is closed,
  // which sets mrCancel), hides the form and returns the result.
  Integer ShowModal();
  Integer GetModalResult() const noexcept { return FModalResult; }
  void SetModalResult(Integer AValue) noexcept { FModalResult = AValue; }
  bool Modal() const noexcept { return FModal; }
  // Asks to close: OnClose may change the action; a modal form gets mrCancel.
  void Close();
  TPosition GetPosition() const noexcept { return FPosition; }
  void SetPosition(TPosition AValue) { FPosition = AValue; }
  bool Showing() const override;
  // The windowed control that has (or gets, when the form is activated) the focus.
  TWinControl* GetActiveControl() const;
  void SetActiveControl(TWinControl* AControl);

  // Reads the form's components and properties from a form file (text form).
  void LoadFromFile(const AnsiString& AFileName);
  void LoadFromText(std::string_view AText);

  const TCloseEvent& GetOnClose() const noexcept { return FOnClose; }
  void SetOnClose(const TCloseEvent& A) { FOnClose = A; }
  const TNotifyEvent& GetOnShow() const noexcept { return FOnShow; }
  void SetOnShow(const TNotifyEvent& A) { FOnShow = A; }

 protected:
  detail::THost* CreateHost(const TCreateParams& Params) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void Paint() override;
  void Loaded() override;

 private:
  void PlaceWindow();
  friend class TFormHost;
  Integer FModalResult = mrNone;
  bool FModal = false;
  TPosition FPosition = poDesigned;
  TWinControl* FActiveControl = nullptr;
  TCloseEvent FOnClose;
  TNotifyEvent FOnShow;
};

// The screen: its size, the cursors by number, and the design state of the application (csDesigning
// in its component state, set by the form designer and by tests).
class LOMA_PLATFORM_API TScreen : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  Integer GetWidth() const;
  Integer GetHeight() const;
  // The cursor of a number: predefined ones always exist; others are those stored. Storing 0 removes
  // the number; the screen owns the stored handles.
  HCURSOR GetCursors(TCursor AIndex) const;
  void SetCursors(TCursor AIndex, HCURSOR AValue);
  // The cursor shown over every window of the application (crDefault: each control's own).
  TCursor GetCursor() const noexcept { return FCursor; }
  void SetCursor(TCursor AValue);
  bool GetDesigning() const noexcept { return GetComponentState().Contains(csDesigning); }
  // The form whose window is active, or nil.
  TForm* GetActiveForm() const;

 private:
  std::map<TCursor, HCURSOR> FCursors;
  TCursor FCursor = crDefault;
};

using TExceptionEvent = TDelegate<void(TObject* Sender, const Exception& E)>;

class LOMA_PLATFORM_API TApplication : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  // Starts the window system when it does not run yet (AArgc and AArgv must outlive the object).
  TApplication(int& AArgc, char** AArgv);
  ~TApplication() override;

  // Handles every pending event, then returns.
  void ProcessMessages();
  // Runs the event loop until Terminate.
  void Run();
  void Terminate();
  bool GetTerminated() const noexcept { return FTerminated; }

  const AnsiString& GetTitle() const noexcept { return FTitle; }
  void SetTitle(const AnsiString& AValue) { FTitle = AValue; }
  // Hints: shown for controls with ShowHint when the application's ShowHint is on.
  bool GetShowHint() const noexcept { return FShowHint; }
  void SetShowHint(bool AValue);
  const AnsiString& GetHint() const noexcept { return FHint; }
  void SetHint(const AnsiString& AValue);
  // Hides a shown hint (and the one about to be shown).
  void CancelHint();
  Integer GetHintPause() const noexcept { return FHintPause; }
  void SetHintPause(Integer AValue);
  const TNotifyEvent& GetOnHint() const noexcept { return FOnHint; }
  void SetOnHint(const TNotifyEvent& A) { FOnHint = A; }
  const TExceptionEvent& GetOnException() const noexcept { return FOnException; }
  void SetOnException(const TExceptionEvent& A) { FOnException = A; }
  // Reports the exception being handled (inside a catch): OnException, or a message box.
  void HandleException(TObject* Sender);
  void ShowException(const Exception& E);
  TForm* GetMainForm() const noexcept { return FMainForm; }
  void SetMainForm(TForm* AForm) noexcept { FMainForm = AForm; }
  // The application's message box (through the replaceable handler).
  int MessageBox(const AnsiString& AText, const AnsiString& ACaption, Cardinal AFlags);

 private:
  bool FOwnsQt = false;
  bool FTerminated = false;
  bool FShowHint = true;
  AnsiString FTitle;
  AnsiString FHint;
  Integer FHintPause = 500;
  TForm* FMainForm = nullptr;
  TNotifyEvent FOnHint;
  TExceptionEvent FOnException;
};

// The application object and the screen while the application object lives; nil otherwise.
LOMA_PLATFORM_API TApplication* Application() noexcept;
LOMA_PLATFORM_API TScreen* Screen() noexcept;

// The part of a hint before '|'.
LOMA_PLATFORM_API AnsiString GetShortHint(const AnsiString& AHint);
LOMA_PLATFORM_API AnsiString GetLongHint(const AnsiString& AHint);

}  // namespace vcl
