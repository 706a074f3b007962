#include "lomacomp/edits/TextEdit.h"

#include "lomacomp/edits/detail/TextEditPublished_p.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/MessageBox.h"
#include "platform/vcl/Windows.h"

namespace loma {

using namespace vcl::literals;

VCL_IMPLEMENT_COMPONENT(TCustomTextEdit, vcl::TCustomEdit)
VCL_IMPLEMENT_COMPONENT(TTextEdit, TCustomTextEdit, Published)

namespace {
const TCharSet& ControlChars() {
  static const TCharSet Chars = TCharSet::Range('\0', '\x1F');
  return Chars;
}

// The top-level window (form) a control lies in, or the control itself without a parent.
const vcl::TControl* TopLevelOf(const vcl::TControl* AControl) {
  while (AControl->GetParent()) AControl = AControl->GetParent();
  return AControl;
}
}  // namespace

TCustomTextEdit::TCustomTextEdit(vcl::TComponent* AOwner)
    : TCustomTextEdit(AOwner, std::make_unique<TTextFormatAttr>(), std::make_unique<TTextRangeAttr>()) {}

TCustomTextEdit::TCustomTextEdit(vcl::TComponent* AOwner, std::unique_ptr<TTextFormatAttr> AFormat,
                                 std::unique_ptr<TTextRangeAttr> ARange)
    : vcl::TCustomEdit(AOwner),
      FAttrFormat(std::move(AFormat)),
      FAttrRange(std::move(ARange)),
      FEnabledChars(TCharSet::All()),
      FPaintCanvas(std::make_unique<vcl::TCanvas>()) {
  FAttrFormat->OwnerEdit = this;
  FAttrRange->OwnerEdit = this;
  SetPaintsUnfocused(true);
}

TCustomTextEdit::~TCustomTextEdit() {
  TEditButton* Button = FEditButton;
  FEditButton = nullptr;
  delete Button;
}

bool TCustomTextEdit::Destroying() const noexcept {
  if (GetComponentState().Contains(vcl::csDestroying)) return true;
  const vcl::TComponent* Owner = GetOwner();
  return Owner && Owner->GetComponentState().Contains(vcl::csDestroying);
}

void TCustomTextEdit::SetEnabledChars(const TCharSet& AChars) {
  FEnabledChars = AChars + ControlChars();
}

void TCustomTextEdit::SetInactiveAlign(TInactiveAlign AValue) {
  FInactiveAlign = AValue;
  if (HandleAllocated() && !Focused()) Invalidate();
}

// ---- host operations

bool TCustomTextEdit::Check(TExitChecks AChecks) {
  const bool Was = FChecking;
  FChecking = true;
  struct TRestore {
    bool& Flag;
    bool Value;
    ~TRestore() { Flag = Value; }
  } Restore{FChecking, Was};
  if (AChecks.Contains(ecFormat) && !CheckFormat()) return false;
  if (AChecks.Contains(ecRange) && !CheckRange()) return false;
  return true;
}

bool TCustomTextEdit::IsValid() {
  if (!GetEnabled()) return true;
  if (Check(TExitChecks{ecFormat, ecRange})) return true;
  if (CanFocus()) SetFocus();
  SelectAll();
  return false;
}

void TCustomTextEdit::SetBoundsEx(vcl::Integer ALeft, vcl::Integer ATop, vcl::Integer AWidth, vcl::Integer AHeight) {
  if (!FEditButton) {
    SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  SetBounds(ALeft, ATop, AWidth - AHeight + 2 * BorderInset(), AHeight);
}

vcl::Integer TCustomTextEdit::GetWidthEx() const {
  if (!FEditButton) return GetWidth();
  return GetWidth() + GetHeight() - 2 * BorderInset();
}

void TCustomTextEdit::SetWidthEx(vcl::Integer AValue) {
  if (!FEditButton) {
    SetWidth(AValue);
    return;
  }
  SetWidth(AValue - GetHeight() + 2 * BorderInset());
}

void TCustomTextEdit::SetEditButton(bool AValue) {
  if (AValue == GetEditButton()) return;
  if (!AValue) {
    SetWidth(GetWidthEx());
    TEditButton* Button = FEditButton;
    FEditButton = nullptr;
    delete Button;
    return;
  }
  auto* Button = new TEditButton(this);
  Button->SetEnabled(GetEnabled());
  // A hidden edit must not show a button of its own.
  if (!Designing()) Button->SetVisible(GetVisible());
  Button->SetBorderStyle(GetBorderStyle());
  Button->SetCtl3D(GetCtl3D());
  Button->SetOnClick(vcl::TNotifyEvent(this, &TCustomTextEdit::EventEditButtonClick));
  FEditButton = Button;
  // The button lives on the edit's parent from the moment the edit has one (not only while the
  // edit's window exists), so that the parent never changes its children while it creates or
  // destroys their windows.
  if (GetParent()) {
    Button->SetParent(GetParent());
    AlignEditButton();
  }
  SetWidthEx(GetWidth());
}

void TCustomTextEdit::SetParent(vcl::TWinControl* AParent) {
  vcl::TCustomEdit::SetParent(AParent);
  if (FEditButton) {
    FEditButton->SetParent(AParent);
    AlignEditButton();
  }
}

void TCustomTextEdit::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TCustomEdit::Notification(AComponent, Operation);
  if (Operation == vcl::opRemove && AComponent == FEditButton) FEditButton = nullptr;
}

void TCustomTextEdit::AlignEditButton() {
  if (FEditButton && FEditButton->GetParent()) FEditButton->AlignToControl(this);
}

// ---- overridable steps

char TCustomTextEdit::ConvertChar(char AKey) {
  if (FOnConvertChar) return FOnConvertChar(this, AKey);
  return AKey;
}

bool TCustomTextEdit::CheckFormat() {
  if (FOnCheckFormat) return FOnCheckFormat(this);
  const vcl::Integer Places = FAttrFormat->GetPlaces();
  if (Places == 0 || static_cast<vcl::Integer>(GetText().size()) <= Places) return true;
  InvalidValue("Zadaná hodnota je příliš dlouhá."_cp);
  return false;
}

bool TCustomTextEdit::CheckRange() {
  if (FOnCheckRange) return FOnCheckRange(this);
  if (FAttrRange->AllowEmpty || !GetText().empty()) return true;
  InvalidValue("Je očekávána neprázdná hodnota."_cp);
  return false;
}

void TCustomTextEdit::FormatValue() {
  if (FOnFormatValue) FOnFormatValue(this);
}

void TCustomTextEdit::InvalidValue(const vcl::AnsiString& AText) {
  if (FOnInvalidValue) {
    FOnInvalidValue(this, AText);
    return;
  }
  if (!HandleAllocated()) return;
  vcl::MessageBoxA(GetHandle(), AText, "Chybná hodnota"_cp, vcl::MB_OK | vcl::MB_ICONWARNING);
}

void TCustomTextEdit::EditButtonClick() {
  if (FOnEditButtonClick) FOnEditButtonClick(this);
}

void TCustomTextEdit::EventEditButtonClick(vcl::TObject*) {
  const auto Alive = AliveToken();
  EditButtonClick();
  if (*Alive && CanFocus()) SetFocus();
}

// ---- keys, text filter, entering and leaving

void TCustomTextEdit::KeyDown(vcl::Word& Key, vcl::TShiftState Shift) {
  FShortcutDown = false;
  vcl::TCustomEdit::KeyDown(Key, Shift);
  if (FEditButton && (Key == vcl::VK_RETURN || Key == vcl::VK_SPACE) && Shift.Contains(vcl::ssCtrl) &&
      FOnEditButtonClick) {
    // The shortcut's own character (a space, a line end) is not typed into the text.
    FShortcutDown = true;
    FOnEditButtonClick(this);
  }
}

void TCustomTextEdit::KeyPress(char& Key) {
  const bool Shortcut = FShortcutDown;
  FShortcutDown = false;
  if (Shortcut && (Key == ' ' || Key == '\r' || Key == '\n')) {
    Key = 0;
  } else {
    Key = ConvertChar(Key);
    if (!FEnabledChars.Contains(Key)) Key = 0;
  }
  vcl::TCustomEdit::KeyPress(Key);
}

void TCustomTextEdit::CNKeyDown(vcl::TMessage& Message) {
  if (FCapturedEnter && Message.WParam == vcl::VK_RETURN) Message.WParam = vcl::VK_TAB;
  vcl::TCustomEdit::CNKeyDown(Message);
}

void TCustomTextEdit::Change() {
  const auto Alive = AliveToken();
  vcl::TCustomEdit::Change();
  if (!*Alive) return;
  const vcl::AnsiString Text = GetText();
  vcl::AnsiString Filtered;
  Filtered.reserve(Text.size());
  const vcl::Integer Caret = HandleAllocated() ? GetSelStart() : 0;
  vcl::Integer NewCaret = Caret;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (FEnabledChars.Contains(Text[I]))
      Filtered += Text[I];
    else if (static_cast<vcl::Integer>(I) < Caret)
      --NewCaret;
  }
  const vcl::Integer Max = GetMaxLength();
  if (Max != 0 && static_cast<vcl::Integer>(Filtered.size()) > Max) Filtered.resize(static_cast<std::size_t>(Max));
  if (Filtered != Text) {
    SetText(Filtered);
    if (HandleAllocated() && Focused())
      SetSelStart(std::min<vcl::Integer>(NewCaret, static_cast<vcl::Integer>(Filtered.size())));
  }
  if (HandleAllocated() && !Focused()) Invalidate();
}

bool TCustomTextEdit::InOtherWindow(vcl::HWND AWindow) const {
  const vcl::TWinControl* Control = AWindow ? vcl::TWinControl::FindControl(AWindow) : nullptr;
  return !Control || TopLevelOf(Control) != TopLevelOf(this);
}

void TCustomTextEdit::DoEnter() {
  // The focus coming back from another window (a picker, a message box, another application) is no
  // new entry: the entry text stays the one from before. An entry from another control of the same
  // window always takes the text anew.
  if (!FEntered || FFocusFromSibling) FEntryText = GetText();
  FEntered = true;
  vcl::TCustomEdit::DoEnter();
}

void TCustomTextEdit::DoExit() {
  // The message box of a running check takes the focus: that is no exit of the user. Nor is the end
  // of the edit or its owner, nor a focus loss of an edit that never got the focus (the window
  // system can take the focus from a window before it has told it that it got it): there is no
  // entry text to go back to then.
  //
  // The focus going to another window (a picker the edit button opened, a message box, another
  // application) is no exit either: the user has not left the edit, and comes back to it.
  if (FFocusToOtherWindow && FEntered) {
    vcl::TCustomEdit::DoExit();
    return;
  }
  const bool Entered = FEntered;
  FEntered = false;
  if (Entered && !FChecking && !Destroying()) {
    const auto Alive = AliveToken();
    if (Check(FExitChecks)) {
      FormatValue();
    } else {
      SetText(FEntryText);
      if (CanFocus()) SetFocus();
    }
    if (!*Alive) return;
    if (GetText() != FEntryText && FOnChangedValue) {
      FOnChangedValue(this);
      if (!*Alive) return;
    }
  }
  vcl::TCustomEdit::DoExit();
}

void TCustomTextEdit::CreateWnd() {
  vcl::TCustomEdit::CreateWnd();
  FormatValue();
  if (FEditButton) {
    AlignEditButton();
    // A window created again lies above the button: bring the button back over the edit's border.
    if (FEditButton->HandleAllocated()) FEditButton->BringToFront();
  }
}

void TCustomTextEdit::WndProc(vcl::TMessage& Message) {
  // Where the focus goes to or comes from (the window in WParam): DoExit and DoEnter tell a move
  // between the controls of one window from a visit to another window.
  if (Message.Msg == vcl::WM_KILLFOCUS) {
    FFocusToOtherWindow = InOtherWindow(reinterpret_cast<vcl::HWND>(Message.WParam));
  } else if (Message.Msg == vcl::WM_SETFOCUS) {
    const auto From = reinterpret_cast<vcl::HWND>(Message.WParam);
    FFocusFromSibling = From && From != GetHandle() && !InOtherWindow(From);
  }
  vcl::TCustomEdit::WndProc(Message);
  FFocusToOtherWindow = false;
  FFocusFromSibling = false;
  switch (Message.Msg) {
    case vcl::WM_SIZE:
    case vcl::WM_MOVE: AlignEditButton(); break;
    case vcl::WM_SETFOCUS:
    case vcl::WM_KILLFOCUS:
      // Focused and unfocused paint differently.
      if (HandleAllocated()) Invalidate();
      break;
    default: break;
  }
}

void TCustomTextEdit::CMEnabledChanged(vcl::TMessage& Message) {
  vcl::TCustomEdit::CMEnabledChanged(Message);
  if (FEditButton && !Designing()) FEditButton->SetEnabled(GetEnabled());
}

void TCustomTextEdit::CMVisibleChanged(vcl::TMessage& Message) {
  vcl::TCustomEdit::CMVisibleChanged(Message);
  if (FEditButton && !Designing()) FEditButton->SetVisible(GetVisible());
}

// ---- painting while not focused

void TCustomTextEdit::PaintWindow(vcl::HDC ADC) {
  vcl::TCustomEdit::PaintWindow(ADC);
  vcl::AnsiString Text = GetText();
  if (Text.empty()) return;
  // A password is never painted in the clear.
  if (GetPasswordChar() != 0) Text.assign(Text.size(), GetPasswordChar());
  vcl::TCanvas* Canvas = FPaintCanvas.get();
  Canvas->SetHandle(ADC);
  const int Saved = Canvas->SaveState();
  Canvas->SetFont(GetFont());
  Canvas->GetFont()->SetColor(GetEnabled() ? GetFont()->GetColor() : vcl::clGrayText);
  Canvas->GetBrush()->SetColor(GetColor());
  Canvas->SetBkMode(vcl::TRANSPARENT);
  const vcl::Integer Inset = GetBorderStyle() == vcl::bsSingle ? 2 - (GetCtl3D() ? 1 : 0) : 0;
  const vcl::Integer X = FInactiveAlign == iaRight ? GetClientWidth() - Inset - Canvas->TextWidth(Text) : Inset;
  Canvas->TextOut(X, Inset, Text);
  Canvas->RestoreState(Saved);
  Canvas->SetHandle(nullptr);
}

// ---- published

namespace detail {

vcl::TPublished TextEditCommonProperties() {
  using namespace vcl::published;
  using vcl::TControl;
  using vcl::TCustomEdit;
  return {
      // The form stores WidthEx (edit and button together) instead of Width; the text is the Text.
      Property<&TControl::GetWidth, &TControl::SetWidth>("Width").Stored(false),
      Property<&TControl::GetCaption, &TControl::SetCaption>("Caption").Stored(false),
      Property<&TCustomEdit::GetAutoSelect, &TCustomEdit::SetAutoSelect>("AutoSelect").Default(true),
      Property<&TCustomEdit::GetAutoSize, &TCustomEdit::SetAutoSize>("AutoSize").Default(true),
      Property<&TCustomEdit::GetBorderStyle, &TCustomEdit::SetBorderStyle>("BorderStyle").Default(vcl::bsSingle),
      Property<&TCustomEdit::GetCharCase, &TCustomEdit::SetCharCase>("CharCase").Default(vcl::ecNormal),
      Property<&TCustomEdit::GetHideSelection, &TCustomEdit::SetHideSelection>("HideSelection").Default(true),
      Property<&TCustomEdit::GetOEMConvert, &TCustomEdit::SetOEMConvert>("OEMConvert").Default(false),
      Property<&TCustomEdit::GetPasswordChar, &TCustomEdit::SetPasswordChar>("PasswordChar").Default('\0'),
      Property<&TCustomEdit::GetReadOnly, &TCustomEdit::SetReadOnly>("ReadOnly").Default(false),
      Property<&TCustomEdit::GetText, &TCustomEdit::SetText>("Text"),
      Property<&TCustomEdit::GetOnChange, &TCustomEdit::SetOnChange>("OnChange"),
      Property<&TCustomTextEdit::GetInactiveAlign, &TCustomTextEdit::SetInactiveAlign>("InactiveAlign").AlwaysStored(),
      Property<&TCustomTextEdit::GetCapturedEnter, &TCustomTextEdit::SetCapturedEnter>("CapturedEnter").Default(false),
      Property<&TCustomTextEdit::GetExitChecks, &TCustomTextEdit::SetExitChecks>("ExitChecks")
          .Default(TExitChecks{ecFormat}),
      Property<&TCustomTextEdit::GetEditButton, &TCustomTextEdit::SetEditButton>("EditButton").Default(false),
      Property<&TCustomTextEdit::GetWidthEx, &TCustomTextEdit::SetWidthEx>("WidthEx").AlwaysStored(),
      Property<&TCustomTextEdit::GetOnConvertChar, &TCustomTextEdit::SetOnConvertChar>("OnConvertChar"),
      Property<&TCustomTextEdit::GetOnFormatValue, &TCustomTextEdit::SetOnFormatValue>("OnFormatValue"),
      Property<&TCustomTextEdit::GetOnCheckFormat, &TCustomTextEdit::SetOnCheckFormat>("OnCheckFormat"),
      Property<&TCustomTextEdit::GetOnCheckRange, &TCustomTextEdit::SetOnCheckRange>("OnCheckRange"),
      Property<&TCustomTextEdit::GetOnInvalidValue, &TCustomTextEdit::SetOnInvalidValue>("OnInvalidValue"),
      Property<&TCustomTextEdit::GetOnChangedValue, &TCustomTextEdit::SetOnChangedValue>("OnChangedValue"),
      Property<&TCustomTextEdit::GetOnEditButtonClick, &TCustomTextEdit::SetOnEditButtonClick>("OnEditButtonClick"),
  };
}

}  // namespace detail

vcl::TPublished TTextEdit::Published() {
  using namespace vcl::published;
  vcl::TPublished Result = detail::TextEditCommonProperties();
  vcl::TPublished Own{
      Property<&TCustomTextEdit::GetAttrFormat, &TCustomTextEdit::SetAttrFormat>("AttrFormat"),
      Property<&TCustomTextEdit::GetAttrRange, &TCustomTextEdit::SetAttrRange>("AttrRange"),
  };
  Result.Properties.insert(Result.Properties.end(), Own.Properties.begin(), Own.Properties.end());
  return Result;
}

}  // namespace loma
