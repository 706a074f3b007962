// The standard controls. The edit is a QLineEdit host; the others are painted on their canvas.
#include "platform/vcl/StdCtrls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "platform/qt/DeviceContext.h"
#include "platform/qt/Host.h"
#include "platform/qt/OwnerStrings.h"
#include "platform/qt/QtText.h"
#include "platform/vcl/Windows.h"

namespace vcl {

// The classes given the third argument are those that define a Published() function further down.
VCL_IMPLEMENT_COMPONENT(TCustomEdit, TWinControl)
VCL_IMPLEMENT_COMPONENT(TEdit, TCustomEdit, Published)
VCL_IMPLEMENT_COMPONENT(TButtonControl, TCustomControl)
VCL_IMPLEMENT_COMPONENT(TCustomCheckBox, TButtonControl, Published)
VCL_IMPLEMENT_COMPONENT(TCheckBox, TCustomCheckBox)
VCL_IMPLEMENT_COMPONENT(TRadioButton, TButtonControl, Published)
VCL_IMPLEMENT_COMPONENT(TCustomListBox, TCustomControl, Published)
VCL_IMPLEMENT_COMPONENT(TListBox, TCustomListBox)
VCL_IMPLEMENT_COMPONENT(TCustomGroupBox, TCustomControl)
VCL_IMPLEMENT_COMPONENT(TGroupBox, TCustomGroupBox)
VCL_IMPLEMENT_COMPONENT(TCustomLabel, TGraphicControl, Published)
VCL_IMPLEMENT_COMPONENT(TLabel, TCustomLabel)

namespace {

// Refuses user input (typed, pasted or put in by an input method) with characters that code page 1250
// cannot hold. Text set by the program is not checked. (The maximum length is kept by the typing and
// pasting paths: as on the platform, it limits the user only, so Qt's own limit is not used.)
class TEditValidator : public QValidator {
 public:
  // The edit is the validator's QObject parent and deletes it.
  explicit TEditValidator(QLineEdit* AEdit) : QValidator(AEdit) {}
  State validate(QString& AInput, int&) const override {
    unsigned char Code = 0;
    for (qsizetype I = 0; I < AInput.size(); ++I) {
      char32_t Point = AInput[I].unicode();
      if (AInput[I].isHighSurrogate() && I + 1 < AInput.size()) {
        Point = QChar::surrogateToUcs4(AInput[I], AInput[I + 1]);
        ++I;
      }
      // One unfit character makes the whole input invalid, so a paste that contains one is refused
      // as a whole, not just shortened by that character.
      if (!UnicodeToCp1250(Point, Code)) return Invalid;
    }
    return Acceptable;
  }
};

char ApplyCase(char C, TEditCharCase ACase) {
  if (ACase == ecNormal) return C;
  const QString S = ToQString(std::string(1, C));
  const AnsiString R = FromQString(ACase == ecUpperCase ? S.toUpper() : S.toLower());
  // A case change that gives more than one character is not taken: the upper case of 'ß' is "SS",
  // so a typed 'ß' stays 'ß'.
  return R.size() == 1 ? R[0] : C;
}

// Unlike the version for one character, this one may change the length: "ß" becomes "SS".
AnsiString ApplyCase(const AnsiString& AText, TEditCharCase ACase) {
  if (ACase == ecNormal) return AText;
  const QString S = ToQString(AText);
  return FromQString(ACase == ecUpperCase ? S.toUpper() : S.toLower());
}

}  // namespace

// ---- the edit's window

// Edit widgets detached from their controls, kept (hidden, under their last parent) for new edit
// windows: making a QLineEdit (style, palette and font resolution) costs more than putting one back
// to the state of a new one. A widget deleted with its parent leaves the list.
class TEditHost;
// The limit Recycle keeps to: with four widgets waiting, the next one detached is deleted.
constexpr std::size_t kKeptEdits = 4;
// The pointers own nothing. A kept widget still belongs to its parent widget, which may delete it
// at any time; the destructor of TEditHost then takes it off the list.
std::vector<TEditHost*>& KeptEdits() {
  static std::vector<TEditHost*> List;
  return List;
}

class TEditHost : public detail::THostWidget<QLineEdit> {
 public:
  // A kept widget bound to AEdit as a new window (preferably one kept under AParent), or a new one.
  static TEditHost* Make(TCustomEdit* AEdit, const QWidget* AParent);
  ~TEditHost() override {
    auto& List = KeptEdits();
    // For a widget that is not in the list, remove finds nothing and erase gets an empty range.
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
  }
  explicit TEditHost(TCustomEdit* AEdit) : THostWidget<QLineEdit>(AEdit) {
    // The border belongs to the host (Border()), so Qt's own frame would come on top of it.
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setValidator(new TEditValidator(this));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Turns Qt's signal into the notification that TCustomEdit::WndProc passes to Change(). The
    // code goes into the high word of WParam, where HiWord reads it.
    QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
      if (!FControl || FInternal) return;
      TMessage Message{CN_COMMAND, static_cast<WPARAM>(EN_CHANGE) << 16, 0, 0};
      Dispatch(Message, nullptr);
    });
  }
  // True while the host or CreateWnd fills the widget, so that textChanged does not tell the
  // program of a change it did not make.
  bool FInternal = false;
  // The edit's text waits in the control (FSavedText) for the widget: a widget that cannot be seen
  // (a size of zero) is given its text only when anything else reaches it: Qt's handling of an
  // event, or the edit's own use of the widget (LineOf).
  // The saved selection waits with it (a window made again).
  bool FTextPending = false;
  // Set by CreateWnd, which restores an earlier window's selection, and cleared by SetTextValue,
  // since the saved selection does not belong to a new text.
  bool FSelectionPending = false;
  // Gives the waiting text to the widget. The flags are cleared before setText, so a nested call
  // returns at once. FInternal silences the signal: SetTextValue has already told the change, and
  // CreateWnd only restores a text.
  void FlushText() {
    if (!FTextPending) return;
    FTextPending = false;
    const bool Selection = FSelectionPending;
    FSelectionPending = false;
    if (!FControl) return;
    auto* Edit = static_cast<TCustomEdit*>(FControl);
    FInternal = true;
    setText(ToQString(Edit->FSavedText));
    // A length of 0 selects nothing and just places the cursor.
    if (Selection) setSelection(Edit->FSavedSelStart, Edit->FSavedSelLength);
    FInternal = false;
  }
  // The colours the palette was last given (a kept widget keeps its palette): the same colours
  // again change nothing.
  bool FPaletteSet = false;
  TColor FPaletteBase = 0, FPaletteText = 0;

 protected:
  // Qt's own handling of any event sees the text; the focus moving does not need it before the
  // widget's own focus handling (BaseEvent), so the text set while the focus arrives waits too.
  bool event(QEvent* AEvent) override {
    if (AEvent->type() != QEvent::FocusIn && AEvent->type() != QEvent::FocusOut) FlushText();
    return THostWidget<QLineEdit>::event(AEvent);
  }
  bool BaseEvent(QEvent* AEvent) override {
    FlushText();
    return THostWidget<QLineEdit>::BaseEvent(AEvent);
  }
  // The counterpart of Plain in CreateHost: what is kept must fit the windows that kept widgets
  // are given to, which are child windows without scroll bars.
  bool Recyclable() const noexcept override {
    return !isWindow() && !ScrollBar(0) && !ScrollBar(1) && !(Params().Style & WS_POPUP);
  }
  // False lets the host delete the widget. A widget without a parent is refused because nothing
  // would own it while it waits in the list.
  bool Recycle() override {
    if (KeptEdits().size() >= kKeptEdits || !parentWidget()) return false;
    hide();
    KeptEdits().push_back(this);
    return true;
  }

  // A typed key arrives twice, as a key message here and as a character message in DefaultChar.
  // Whatever DefaultChar inserts must be left out here, or it would appear twice in the text. The
  // rest, such as arrows, Delete and Ctrl combinations, goes on to QLineEdit. A message without a
  // Qt event has no key event to pass on and does nothing.
  void DefaultKeyDown(TMessage& AMessage, QEvent* AEvent) override {
    if (!AEvent) return;
    auto* Event = static_cast<QKeyEvent*>(AEvent);
    // Typed characters (and backspace) are inserted by the character message.
    if (AMessage.WParam == VK_BACK) return;
    // The key 'a' has the text 0x61 and waits for DefaultChar. Ctrl+A has a control character or
    // no text and Delete may have 0x7F, so both go on.
    const QString Text = Event->text();
    if (!Text.isEmpty() && Text[0].unicode() >= 0x20 && Text[0].unicode() != 0x7F &&
        !(Event->modifiers() & Qt::ControlModifier))
      return;
    // QLineEdit is not to act on these keys. DefaultChar ignores them too, as their characters lie
    // below 0x20.
    if (AMessage.WParam == VK_TAB || AMessage.WParam == VK_RETURN || AMessage.WParam == VK_ESCAPE) return;
    // Pasting is done here instead of in QLineEdit, so that the edit's letter case and maximum
    // length apply to the pasted text.
    if (Event->matches(QKeySequence::Paste)) {
      if (!isReadOnly()) {
        const TEditCharCase Case = static_cast<TCustomEdit*>(FControl)->GetCharCase();
        const QString Pasted = QGuiApplication::clipboard()->text();
        // The case is changed before InsertLimited measures the text, because the change can
        // lengthen it.
        InsertLimited(Case == ecUpperCase ? Pasted.toUpper() : Case == ecLowerCase ? Pasted.toLower() : Pasted);
      }
      return;
    }
    QLineEdit::keyPressEvent(Event);
  }
  void DefaultChar(TMessage& AMessage, QEvent*) override {
    auto* Edit = static_cast<TCustomEdit*>(FControl);
    const auto Code = static_cast<unsigned char>(AMessage.WParam);
    // Must come before both edits below: QLineEdit's read-only state stops the user's keys, but
    // not calls of backspace() and insert().
    if (isReadOnly()) return;
    // DefaultKeyDown left the backspace for this place. Other control characters insert nothing.
    if (Code == 8) {
      backspace();
      return;
    }
    if (Code < 0x20) return;
    const char C = ApplyCase(static_cast<char>(Code), Edit->GetCharCase());
    InsertLimited(ToQString(std::string(1, C)));
  }

 private:
  // Inserts what the maximum length leaves room for (in place of the selection).
  void InsertLimited(const QString& AText) {
    // A maximum of 0 means no limit. Selected characters do not count, since insert replaces them:
    // with a maximum of 10, a text of 9 and 3 selected, the room is 10 - (9 - 3) = 4. A text set
    // by the program may already exceed the maximum; the room is then zero or less and nothing is
    // inserted, unless enough is selected.
    const int Max = static_cast<TCustomEdit*>(FControl)->GetMaxLength();
    qsizetype Room = AText.size();
    if (Max > 0) Room = std::min<qsizetype>(Room, Max - (text().size() - selectedText().size()));
    if (Room > 0) insert(AText.left(Room));
  }
};

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  FControlStyle.Include(csCaptureMouse);
}

TCustomEdit::~TCustomEdit() = default;

TPublished TEdit::Published() {
  using namespace published;
  return {
      Property<&TEdit::GetAutoSelect, &TEdit::SetAutoSelect>("AutoSelect").Default(true),
      Property<&TEdit::GetAutoSize, &TEdit::SetAutoSize>("AutoSize").Default(true),
      Property<&TEdit::GetBorderStyle, &TEdit::SetBorderStyle>("BorderStyle").Default(bsSingle),
      Property<&TEdit::GetCharCase, &TEdit::SetCharCase>("CharCase").Default(ecNormal),
      Property<&TEdit::GetHideSelection, &TEdit::SetHideSelection>("HideSelection").Default(true),
      Property<&TEdit::GetMaxLength, &TEdit::SetMaxLength>("MaxLength").Default(0),
      Property<&TEdit::GetOEMConvert, &TEdit::SetOEMConvert>("OEMConvert").Default(false),
      Property<&TEdit::GetPasswordChar, &TEdit::SetPasswordChar>("PasswordChar").Default('\0'),
      Property<&TEdit::GetReadOnly, &TEdit::SetReadOnly>("ReadOnly").Default(false),
      Property<&TEdit::GetText, &TEdit::SetText>("Text"),
      Property<&TEdit::GetOnChange, &TEdit::SetOnChange>("OnChange"),
  };
}

namespace {
// The edit's widget, holding the edit's text.
QLineEdit* LineOf(detail::THost* AHost) {
  // The cast relies on CreateHost making only TEditHost objects. Null means that there is no
  // window, and callers fall back to the saved fields or do nothing. As this call ends the wait of
  // a pending text, code that must not end it casts FHost itself.
  auto* Host = static_cast<TEditHost*>(AHost);
  if (Host) Host->FlushText();
  return Host;
}
}  // namespace

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= ES_AUTOHSCROLL;
  // A 3-D border and a plain one are different window styles; AdjustHeight counts them as 2 pixels
  // and 1 pixel a side and must agree with the choice made here.
  if (FBorderStyle == bsSingle) {
    if (GetCtl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
  // These bits are taken from the fields each time a window is made. The setters change the living
  // widget or its text and do not make the window again.
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
}

TEditHost* TEditHost::Make(TCustomEdit* AEdit, const QWidget* AParent) {
  auto& List = KeptEdits();
  if (List.empty()) return new TEditHost(AEdit);
  auto It = std::find_if(List.begin(), List.end(), [&](TEditHost* H) { return H->parentWidget() == AParent; });
  // With none kept under this parent, the one kept last is taken.
  if (It == List.end()) It = List.end() - 1;
  TEditHost* Host = *It;
  // Leaves the list before it is bound, so that no other edit can be given the same widget.
  List.erase(It);
  // The state of a new edit widget; CreateWnd then sets the edit's own.
  // (Its text and undo history go with the text CreateWnd gives it.)
  Host->FTextPending = false;
  Host->FSelectionPending = false;
  Host->setReadOnly(false);
  Host->setEchoMode(QLineEdit::Normal);
  Host->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  Host->setTextMargins(0, 0, 0, 0);
  Host->setContentsMargins(0, 0, 0, 0);
  Host->unsetCursor();
  Host->setEnabled(true);
  Host->setFocusPolicy(Qt::ClickFocus);
  // Recycle's hide() marked the widget as hidden on purpose; a new widget does not carry that
  // mark.
  Host->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
  // Until now the widget has no control, so events and signals caused by the resets above reach
  // nobody. Bound earlier, it would report them to the new control.
  Host->Rebind(AEdit);
  return Host;
}

detail::THost* TCustomEdit::CreateHost(const TCreateParams& Params) {
  // Kept widgets serve plain child edit windows (no scroll bars, not pop-up).
  const bool Plain = (Params.Style & WS_CHILD) && !(Params.Style & (WS_POPUP | WS_HSCROLL | WS_VSCROLL));
  const QWidget* Parent = GetParent() && GetParent()->Host() ? GetParent()->Host()->Widget() : nullptr;
  // Make looks for a widget under the same parent, so an edit whose parent has no window gets a
  // new widget.
  if (Plain && Parent) return TEditHost::Make(this, Parent);
  return new TEditHost(this);
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  auto* Line = static_cast<TEditHost*>(FHost);
  if (!Line) return;
  const int B = Line->Border();
  // A framed edit keeps a pixel beside its text, on top of the line edit's own margin of 2 pixels.
  // A borderless edit shows its text from its left edge, as a canvas draws it there: an in-place
  // editor laid over a painted cell's text then shows the text on the same pixels, and the
  // validating edit paints its text unfocused at the same place.
  constexpr int LineEditMargin = 2;
  // Together with the line edit's own 2 pixels, the text starts 1 + 2 = 3 pixels in with a border
  // and -2 + 2 = 0 pixels in without one.
  const int Margin = FBorderStyle == bsSingle ? 1 : -LineEditMargin;
  Line->setTextMargins(Margin, 0, Margin, 0);
  // Keeps Qt's text area inside the border that the host draws.
  Line->setContentsMargins(B, B, B, B);
  if (Line->width() == 0 || Line->height() == 0) {
    // A window of size zero takes its text when anything reaches it (FlushText).
    Line->FTextPending = true;
    Line->FSelectionPending = true;
  } else {
    // The saved text is put back, not changed, so no change is told while it is set.
    Line->FInternal = true;
    Line->setText(ToQString(FSavedText));
    Line->setSelection(FSavedSelStart, FSavedSelLength);
    Line->FInternal = false;
  }
  Line->setReadOnly(FReadOnly);
  Line->setEchoMode(FPasswordChar ? QLineEdit::Password : QLineEdit::Normal);
  ApplyPalette();
}

// Saves what the next CreateWnd restores and what the getters answer while there is no window.
// This must happen before the inherited call, which takes the widget away. LineOf hands over a
// waiting text first, so that its text and selection are read back and not lost.
void TCustomEdit::DestroyWnd() {
  if (QLineEdit* Line = LineOf(FHost)) {
    FSavedText = FromQString(Line->text());
    // Without a selection selectionStart() is -1, so the cursor position is saved in its place.
    FSavedSelStart = Line->hasSelectedText() ? Line->selectionStart() : Line->cursorPosition();
    FSavedSelLength = static_cast<Integer>(Line->selectedText().size());
  }
  TWinControl::DestroyWnd();
}

void TCustomEdit::ApplyPalette() {
  auto* Line = static_cast<TEditHost*>(FHost);
  if (!Line) return;
  const TColor Base = GetColor(), Text = GetFont()->GetColor();
  // Spares setPalette and the repaint it causes, for instance when a kept widget last served an
  // edit of the same colours.
  if (Line->FPaletteSet && Line->FPaletteBase == Base && Line->FPaletteText == Text) return;
  Line->FPaletteSet = true;
  Line->FPaletteBase = Base;
  Line->FPaletteText = Text;
  QPalette Palette = Line->palette();
  Palette.setColor(QPalette::Base, detail::ToQColor(GetColor()));
  Palette.setColor(QPalette::Window, detail::ToQColor(GetColor()));
  Palette.setColor(QPalette::Text, detail::ToQColor(GetFont()->GetColor()));
  Palette.setColor(QPalette::Highlight, detail::ToQColor(clHighlight));
  Palette.setColor(QPalette::HighlightedText, detail::ToQColor(clHighlightText));
  // setColor without a group writes all groups, so the colours of the disabled state must come
  // after the general ones or they would be overwritten.
  Palette.setColor(QPalette::Disabled, QPalette::Text, detail::ToQColor(clGrayText));
  Palette.setColor(QPalette::Disabled, QPalette::Base, detail::ToQColor(GetColor()));
  Line->setPalette(Palette);
}

AnsiString TCustomEdit::GetTextValue() const {
  auto* Host = static_cast<TEditHost*>(FHost);
  // Reads the waiting text without ending its wait. The way through QString gives the same bytes
  // as reading them from the widget would.
  if (Host && Host->FTextPending) return FromQString(ToQString(FSavedText));
  if (QLineEdit* Line = LineOf(FHost)) return FromQString(Line->text());
  return FSavedText;
}

void TCustomEdit::SetTextValue(const AnsiString& AValue) {
  // The case is applied before the text is stored or compared, so the saved text and the widget's
  // text have the same case.
  const AnsiString Text = ApplyCase(AValue, FCharCase);
  // Text set by the program is the window's text (change notification included) and not modified.
  auto* Host = static_cast<TEditHost*>(FHost);
  if (Host && !Host->FInternal && (Host->width() == 0 || Host->height() == 0)) {
    // The widget cannot show it yet: it takes the text when anything reaches it (FlushText); the
    // change is told now, as the widget would tell it.
    const QString Old = Host->FTextPending ? ToQString(FSavedText) : Host->text();
    const QString New = ToQString(Text);
    FSavedText = Text;
    // A text above Qt's own limit would be cut by the widget. It takes the normal way below, so
    // that the text the widget really holds decides what is told.
    if (New.size() <= Host->maxLength()) {
      Host->FTextPending = true;
      Host->FSelectionPending = false;
      // Text and flag are already set, so a change handler that asks for the text gets the new
      // one. An equal text tells nothing, just as setText on the widget would not.
      if (New != Old) {
        TMessage Message{CN_COMMAND, static_cast<WPARAM>(EN_CHANGE) << 16, 0, 0};
        Host->Dispatch(Message, nullptr);
      }
      // The notification ran Change(), which sets the flag, so it has to be cleared afterwards.
      FModified = false;
      return;
    }
  }
  FSavedText = Text;
  // FInternal stays off here, so that textChanged reports the change. Without a window just the
  // saved text changes and nothing is told.
  if (QLineEdit* Line = LineOf(FHost)) Line->setText(ToQString(Text));
  FModified = false;
}

// A text already present is not cut; InsertLimited reads the maximum at the next insertion.
// Negative values become 0, no limit.
void TCustomEdit::SetMaxLength(int AValue) {
  FMaxLength = AValue < 0 ? 0 : AValue;
}

void TCustomEdit::SetCharCase(TEditCharCase AValue) {
  if (FCharCase == AValue) return;
  // Stored before SetText, which applies the new case itself. Going back to ecNormal leaves the
  // text as it is.
  FCharCase = AValue;
  const AnsiString Text = GetText();
  const AnsiString Cased = ApplyCase(Text, AValue);
  if (Cased != Text) SetText(Cased);
}

void TCustomEdit::SetPasswordChar(char AValue) {
  if (FPasswordChar == AValue) return;
  FPasswordChar = AValue;
  // For the widget it matters just whether the character is zero; the character itself is not
  // handed to Qt.
  if (QLineEdit* Line = LineOf(FHost)) Line->setEchoMode(AValue ? QLineEdit::Password : QLineEdit::Normal);
}

void TCustomEdit::SetReadOnly(bool AValue) {
  FReadOnly = AValue;
  if (QLineEdit* Line = LineOf(FHost)) Line->setReadOnly(AValue);
}

void TCustomEdit::SetAutoSize(bool AValue) {
  FAutoSize = AValue;
  if (AValue) AdjustHeight();
}

void TCustomEdit::AdjustHeight() {
  // While the form is loading, font and border may still change; Loaded makes up for the skipped
  // call.
  if (GetComponentState().Contains(csLoading)) return;
  // A single line of the font plus the border and one pixel of margin above and below.
  TCanvas Measure;
  Measure.SetFont(GetFont());
  const Integer Border = FBorderStyle == bsSingle ? (GetCtl3D() ? 2 : 1) : 0;
  // A text 13 pixels high gives 13 + 2 * 2 + 4 = 21 with a 3-D border, 19 with a plain one and 17
  // without.
  SetHeight(Measure.TextHeight("Wg") + 2 * Border + 4);
}

void TCustomEdit::Loaded() {
  // The inherited call ends the loading state; before it, AdjustHeight would return at once.
  TWinControl::Loaded();
  if (FAutoSize) AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  // The border is fixed by the styles in CreateParams, so the window is made again; text and
  // selection are carried over in the saved fields.
  RecreateWnd();
}

void TCustomEdit::SetPaintsUnfocused(bool AValue) {
  FPaintsUnfocused = AValue;
  Invalidate();
}

Integer TCustomEdit::GetSelStart() const {
  QLineEdit* Line = LineOf(FHost);
  if (!Line) return FSavedSelStart;
  return Line->hasSelectedText() ? Line->selectionStart() : Line->cursorPosition();
}

// Drops the selection, so the start must be set before the length: start 2 and then length 3
// select the characters 2 to 4, while the other order leaves nothing selected.
void TCustomEdit::SetSelStart(Integer AValue) {
  FSavedSelStart = AValue;
  FSavedSelLength = 0;
  if (QLineEdit* Line = LineOf(FHost)) Line->setCursorPosition(AValue);
}

Integer TCustomEdit::GetSelLength() const {
  QLineEdit* Line = LineOf(FHost);
  return Line ? static_cast<Integer>(Line->selectedText().size()) : FSavedSelLength;
}

void TCustomEdit::SetSelLength(Integer AValue) {
  FSavedSelLength = AValue;
  // GetSelStart keeps the start when the length is set repeatedly. After selecting 3 characters
  // from 2 the cursor stands at 5, but the start is still 2.
  if (QLineEdit* Line = LineOf(FHost)) Line->setSelection(GetSelStart(), AValue);
}

AnsiString TCustomEdit::GetSelText() const {
  QLineEdit* Line = LineOf(FHost);
  return Line ? FromQString(Line->selectedText()) : AnsiString();
}

void TCustomEdit::SetSelText(const AnsiString& AValue) {
  // The insertion needs a widget, so the window is made if there is none yet; LineOf's result is
  // then used untested.
  HandleNeeded();
  // Replaces the selection. The letter case is applied, but not the maximum length, which limits
  // the user alone.
  LineOf(FHost)->insert(ToQString(ApplyCase(AValue, FCharCase)));
}

void TCustomEdit::SelectAll() {
  if (QLineEdit* Line = LineOf(FHost)) Line->selectAll();
}

void TCustomEdit::ClearSelection() {
  if (QLineEdit* Line = LineOf(FHost)) Line->del();
}

void TCustomEdit::Change() {
  // Set first, so that the handler finds the edit already modified.
  FModified = true;
  if (FOnChange) FOnChange(this);
}

void TCustomEdit::WndProc(TMessage& Message) {
  if (Message.Msg == CN_COMMAND && HiWord(Message.WParam) == EN_CHANGE) {
    Change();
    return;
  }
  if (Message.Msg == WM_GETDLGCODE) {
    // Arrow keys and characters go to the edit and not to the dialog's navigation. Tab is not
    // asked for.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    return;
  }
  TWinControl::WndProc(Message);
}

void TCustomEdit::WMPaint(TMessage& Message) {
  // An edit with FPaintsUnfocused is painted by the control while it lacks the focus. In every
  // other case, and when WParam is not 0, the default handling lets the Qt widget paint itself.
  if (FPaintsUnfocused && !Focused() && Message.WParam == 0) {
    TWinControl::WMPaint(Message);
    return;
  }
  DefaultHandler(Message);
}

void TCustomEdit::WMSetFocus(TMessage& Message) {
  TWinControl::WMSetFocus(Message);
  // Comes after the inherited handling, so that this selection is the one that stays.
  if (FAutoSelect && FHost) LineOf(FHost)->selectAll();
  // The focus decides in WMPaint who paints, so the picture has to be made anew.
  if (FPaintsUnfocused) Invalidate();
}

void TCustomEdit::CMCtl3DChanged(TMessage& Message) {
  TWinControl::CMCtl3DChanged(Message);
  // CreateParams asks for the 3-D state just for a single border; a borderless window would come
  // out the same.
  if (FBorderStyle == bsSingle) RecreateWnd();
}

void TCustomEdit::CMColorChanged(TMessage& Message) {
  ApplyPalette();
  TWinControl::CMColorChanged(Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  // The palette holds the font's colour, and the font's height sets the height of the edit.
  ApplyPalette();
  if (FAutoSize) AdjustHeight();
}

// ---- button controls

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  // Click() comes from the change of state in SetState and SetChecked, whether mouse, key or
  // message caused it. With csClickEvents left in, the inherited mouse handling would call it a
  // second time.
  FControlStyle.Exclude(csDoubleClicks).Exclude(csClickEvents);
}

void TButtonControl::SetAlignment(TAlignment AValue) {
  if (FAlignment == AValue) return;
  FAlignment = AValue;
  Invalidate();
}

// The styles the window was really made with, including bits that a descendant's CreateParams
// added; 0 without a window.
Cardinal TButtonControl::GetButtonStyle() const noexcept {
  return HandleAllocated() && FHost ? FHost->Params().Style : 0;
}

void TButtonControl::SetPushed(bool AValue) {
  if (FPushed == AValue) return;
  FPushed = AValue;
  Invalidate();
}

void TButtonControl::DefaultHandler(TMessage& Message) {
  // The button messages are the window's own processing, so that a descendant that handles one
  // and calls the default (or the inherited WndProc) gets the state set.
  switch (Message.Msg) {
    case BM_GETSTATE:
      // The parts lie in different bits: checked, pushed and focused give 1 + 4 + 8 = 13.
      Message.Result = GetCheckState() | (FPushed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0);
      return;
    case BM_SETSTATE:
      SetPushed(Message.WParam != 0);
      Message.Result = 0;
      return;
    case BM_GETCHECK: Message.Result = GetCheckState(); return;
    case BM_SETCHECK:
      SetCheckState(static_cast<int>(Message.WParam));
      Message.Result = 0;
      return;
    case BM_CLICK: Toggle(); return;
    default: TCustomControl::DefaultHandler(Message);
  }
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && GetEnabled()) {
    if (CanFocus() && !Focused()) SetFocus();
    // FMouseHeld lasts from the press to the release, while FPushed follows whether the pointer is
    // inside the button.
    FMouseHeld = true;
    SetPushed(true);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Dragged outside, the held button comes up; dragged back, it goes down again.
  if (FMouseHeld) SetPushed(PtInRect(GetClientRect(), {X, Y}));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FMouseHeld) {
    FMouseHeld = false;
    // Must be read before SetPushed clears it. A release outside the button finds false here and
    // toggles nothing.
    const bool Inside = FPushed;
    SetPushed(false);
    // Toggle runs the program's click handler, which may free this control. The token, taken
    // before, tells whether that happened; if so, no member may be touched any more.
    const auto Alive = AliveToken();
    if (Inside) Toggle();
    if (!*Alive) return;
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
  // The inherited call comes first because it can change Key through the reference; a space that
  // was set to 0 then presses nothing.
  TCustomControl::KeyDown(Key, Shift);
  if (Key == VK_SPACE) SetPushed(true);
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // FPushed must be set too, so a space that was pressed in another control and released here does
  // not toggle.
  if (Key == VK_SPACE && FPushed) {
    SetPushed(false);
    Toggle();
  }
}

void TButtonControl::DoEnter() {
  Invalidate();
  TCustomControl::DoEnter();
}

void TButtonControl::DoExit() {
  // Losing the focus cancels a press under way. With both flags cleared, the release that follows
  // finds nothing to toggle.
  FMouseHeld = false;
  SetPushed(false);
  Invalidate();
  TCustomControl::DoExit();
}

void TButtonControl::DrawCaption(TRect ARect, bool AFocusRect) {
  TCanvas* Canvas = GetCanvas();
  Canvas->SetFont(GetFont());
  Canvas->GetBrush()->SetStyle(bsClear);
  if (!GetEnabled()) Canvas->GetFont()->SetColor(clGrayText);
  TRect Text = ARect;
  // This call just measures and fits Text to the caption. The text is then centred by hand: 13
  // pixels of text in 17 pixels of height start at (17 - 13) / 2 = 2.
  Canvas->DrawText(GetCaption(), Text, DT_CALCRECT | DT_SINGLELINE);
  const Integer H = Text.Bottom - Text.Top;
  Text.Top = ARect.Top + (ARect.Bottom - ARect.Top - H) / 2;
  Text.Bottom = Text.Top + H;
  Canvas->DrawText(GetCaption(), Text, DT_SINGLELINE);
  if (AFocusRect && Focused()) {
    // The focus frame follows the measured caption, one pixel wider on each side, and not the
    // whole rectangle.
    TRect Focus{Text.Left - 1, Text.Top, Text.Right + 1, Text.Bottom};
    Canvas->DrawFocusRect(Focus);
  }
}

// ---- check box

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 97, 17);
}

TPublished TCustomCheckBox::Published() {
  using namespace published;
  return {
      Property<&TCustomCheckBox::GetAllowGrayed, &TCustomCheckBox::SetAllowGrayed>("AllowGrayed").Default(false),
      Property<&TCustomCheckBox::GetChecked, &TCustomCheckBox::SetChecked>("Checked").Default(false),
      Property<&TCustomCheckBox::GetState, &TCustomCheckBox::SetState>("State").Default(cbUnchecked),
  };
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  Params.Style |= BS_AUTOCHECKBOX;
}

// Each real change ends in Click(), also when the program or a message makes it; setting the same
// state is silent. Click() comes last, so its handler sees the new state.
void TCustomCheckBox::SetState(TCheckBoxState AValue) {
  if (FState == AValue) return;
  FState = AValue;
  Invalidate();
  Click();
}

void TCustomCheckBox::SetCheckState(int AValue) {
  // Any value other than checked and grayed counts as unchecked.
  SetState(AValue == BST_CHECKED ? cbChecked : AValue == BST_GRAYED ? cbGrayed : cbUnchecked);
}

void TCustomCheckBox::Toggle() {
  // With grayed allowed the round is unchecked, grayed, checked, unchecked; without it, unchecked
  // and checked alternate. A grayed state set by the program goes to checked either way.
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::Paint() {
  TCanvas* Canvas = GetCanvas();
  const TRect Client = GetClientRect();
  const Integer Size = 13;
  const Integer Top = (Client.Bottom - Size) / 2;
  // The alignment tells where the text stands: taRightJustify puts the box at the left edge and
  // the caption to its right.
  const Integer Left = GetAlignment() == taRightJustify ? 0 : Client.Right - Size;
  TRect Box{Left, Top, Left + Size, Top + Size};
  Canvas->DrawEdge(Box, EDGE_SUNKEN, BF_RECT);
  Canvas->GetBrush()->SetColor(GetPushed() || !GetEnabled() ? clBtnFace : clWindow);
  Canvas->FillRect(Box);
  if (FState != cbUnchecked) {
    // The classic check mark: a 7 x 7 tick three pixels thick.
    Canvas->GetPen()->SetColor(FState == cbGrayed || !GetEnabled() ? clGrayText : clWindowText);
    const Integer X = Box.Left + 1, Y = Box.Top + 3;
    // The same bent line is drawn three times, each one pixel lower: 2 pixels down to the right,
    // then 5 up to the right.
    for (Integer I = 0; I < 3; ++I) {
      Canvas->MoveTo(X, Y + 2 + I);
      Canvas->LineTo(X + 2, Y + 4 + I);
      Canvas->LineTo(X + 7, Y - 1 + I);
    }
  }
  // The box and a gap of 4 pixels are kept free, so the caption starts at 13 + 4 = 17.
  const TRect Text = GetAlignment() == taRightJustify ? TRect{Size + 4, 0, Client.Right, Client.Bottom}
                                                      : TRect{0, 0, Client.Right - Size - 4, Client.Bottom};
  DrawCaption(Text, true);
}

// ---- radio button

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 113, 17);
}

TPublished TRadioButton::Published() {
  using namespace published;
  return {Property<&TRadioButton::GetChecked, &TRadioButton::SetChecked>("Checked").Default(false)};
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  Params.Style |= BS_AUTORADIOBUTTON;
}

void TRadioButton::SetChecked(bool AValue) {
  if (FChecked == AValue) return;
  FChecked = AValue;
  // The tab stop moves with the mark, so that Tab reaches the checked button of a group.
  SetTabStop(AValue);
  Invalidate();
  if (AValue) {
    // The group is the radio buttons with the same parent. Clearing the others goes no deeper,
    // since SetChecked(false) skips this branch, and it gives them no Click(). The click of this
    // button follows once the rest is cleared, so its handler finds one checked button.
    if (TWinControl* Parent = GetParent())
      for (Integer I = 0; I < Parent->GetControlCount(); ++I)
        if (auto* Other = dynamic_cast<TRadioButton*>(Parent->GetControl(I)); Other && Other != this)
          Other->SetChecked(false);
    Click();
  }
}

void TRadioButton::DefaultHandler(TMessage& Message) {
  if (Message.Msg == BM_SETIMAGE) {
    // The former image is the answer, so it must be read before the field is replaced.
    Message.Result = reinterpret_cast<LRESULT>(FImage);
    // WParam is the kind of image, 0 for a bitmap; any other kind clears the image. Just the
    // pointer is kept, so the sender must keep the bitmap alive while it is set here.
    FImage = Message.WParam == 0 ? reinterpret_cast<TBitmap*>(Message.LParam) : nullptr;
    Invalidate();
    return;
  }
  if (Message.Msg == BM_GETIMAGE) {
    Message.Result = reinterpret_cast<LRESULT>(FImage);
    return;
  }
  TButtonControl::DefaultHandler(Message);
}

void TRadioButton::Paint() {
  TCanvas* Canvas = GetCanvas();
  const TRect Client = GetClientRect();
  const Cardinal Style = GetButtonStyle();
  if (Style & BS_PUSHLIKE) {
    // A button that stays down while checked.
    const bool Down = FChecked || GetPushed();
    Canvas->GetBrush()->SetColor(clBtnFace);
    Canvas->FillRect(Client);
    TRect Frame = Client;
    Canvas->DrawEdge(Frame, Down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    TRect Inner = Frame;
    // The contents move one pixel down and right with the pressed face.
    if (Down) OffsetRect(Inner, 1, 1);
    // The bitmap needs both the style bit and an image that is not empty; otherwise the caption is
    // drawn.
    if ((Style & BS_BITMAP) && FImage && !FImage->Empty()) {
      Canvas->Draw(Inner.Left + (Inner.Right - Inner.Left - FImage->GetWidth()) / 2,
                   Inner.Top + (Inner.Bottom - Inner.Top - FImage->GetHeight()) / 2, FImage);
    } else {
      Canvas->SetFont(GetFont());
      Canvas->GetBrush()->SetStyle(bsClear);
      TRect Text = Inner;
      Canvas->DrawText(GetCaption(), Text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (Focused()) {
      TRect Focus = Frame;
      InflateRect(Focus, -2, -2);
      Canvas->DrawFocusRect(Focus);
    }
    return;
  }
  const Integer Size = 12;
  const Integer Top = (Client.Bottom - Size) / 2;
  const Integer Left = GetAlignment() == taRightJustify ? 0 : Client.Right - Size;
  // A round mark: shadow above-left, highlight below-right, the window colour inside.
  Canvas->GetPen()->SetColor(clBtnShadow);
  Canvas->GetBrush()->SetColor(GetPushed() || !GetEnabled() ? clBtnFace : clWindow);
  Canvas->Ellipse(Left, Top, Left + Size, Top + Size);
  if (FChecked) {
    Canvas->GetPen()->SetColor(GetEnabled() ? clWindowText : clGrayText);
    Canvas->GetBrush()->SetColor(GetEnabled() ? clWindowText : clGrayText);
    // A dot of 4 pixels in the middle of the 12: 4 free, 4 filled, 4 free.
    Canvas->Ellipse(Left + 4, Top + 4, Left + 8, Top + 8);
  }
  const TRect Text = GetAlignment() == taRightJustify ? TRect{Size + 5, 0, Client.Right, Client.Bottom}
                                                      : TRect{0, 0, Client.Right - Size - 5, Client.Bottom};
  DrawCaption(Text, true);
}

// ---- list box

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<detail::TOwnerStrings<TCustomListBox>>(this)) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // Measured on a canvas of its own, because the control has no window at this point.
  TCanvas Measure;
  Measure.SetFont(GetFont());
  FItemHeight = Measure.TextHeight("Wg");
}

TCustomListBox::~TCustomListBox() {
  // The window must go while the items and this class's overrides still exist. Left to the base
  // destructor, its last messages would meet a half-destroyed control.
  DestroyHandle();
}

TPublished TCustomListBox::Published() {
  using namespace published;
  return {
      Property<&TCustomListBox::GetBorderStyle, &TCustomListBox::SetBorderStyle>("BorderStyle").Default(bsSingle),
      Property<&TCustomListBox::GetIntegralHeight, &TCustomListBox::SetIntegralHeight>("IntegralHeight").Default(false),
      Property<&TCustomListBox::GetItemHeight, &TCustomListBox::SetItemHeight>("ItemHeight"),
      Property<&TCustomListBox::GetItems, &TCustomListBox::SetItems>("Items"),
  };
}

TStrings* TCustomListBox::GetItems() const noexcept {
  return FItems.get();
}
void TCustomListBox::SetItems(const TStrings* AValue) {
  // Copies into the existing list, so a pointer from GetItems stays valid as long as the control
  // lives.
  FItems->Assign(AValue);
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_VSCROLL;
  if (FBorderStyle == bsSingle) {
    if (GetCtl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TCustomListBox::CreateWnd() {
  TCustomControl::CreateWnd();
  // A pop-up list must not take the focus when clicked; MouseDown makes the same exception.
  if (FHost && !(FHost->Params().Style & WS_POPUP)) FHost->Widget()->setFocusPolicy(Qt::ClickFocus);
  UpdateScrollBar();
}

Integer TCustomListBox::VisibleItems() const {
  // Whole items that fit, and at least 1, so that paging moves even in a tiny window. A client
  // height of 93 with items of 13 gives 7.
  return FItemHeight > 0 ? std::max(1, GetClientHeight() / FItemHeight) : 1;
}

void TCustomListBox::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  TScrollInfo Info;
  Info.fMask = SIF_ALL;
  Info.nMin = 0;
  // The largest position a scroll bar reaches is nMax - nPage + 1. With 20 items and 7 visible
  // that is 19 - 7 + 1 = 13, the same limit that SetTopIndex uses (20 - 7).
  Info.nMax = FItems->GetCount() - 1;
  Info.nPage = static_cast<Cardinal>(VisibleItems());
  Info.nPos = FTopIndex;
  SetScrollInfo(FHandle, SB_VERT, Info, true);
}

// Called by the item list after each change. A selected index past the end is dropped. The top
// index is pulled back so that no empty rows show while items are hidden above: with 5 items left
// and room for 7 it becomes 0.
void TCustomListBox::ItemsChanged() {
  if (FItemIndex >= FItems->GetCount()) FItemIndex = -1;
  FTopIndex = std::clamp(FTopIndex, 0, std::max(0, FItems->GetCount() - VisibleItems()));
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::Clear() {
  FItems->Clear();
}

void TCustomListBox::SetItemIndex(Integer AValue) {
  // An index out of range means no selection; it is not moved to the nearest item.
  if (AValue < -1 || AValue >= FItems->GetCount()) AValue = -1;
  if (FItemIndex == AValue) return;
  FItemIndex = AValue;
  // Scrolls just far enough: an item above the view becomes the first row, one below it the last.
  // Index 10 with 7 visible items gives top 4, showing 4 to 10. No Click() happens here; the mouse
  // and key handlers add it.
  if (AValue >= 0) {
    if (AValue < FTopIndex)
      SetTopIndex(AValue);
    else if (AValue >= FTopIndex + VisibleItems())
      SetTopIndex(AValue - VisibleItems() + 1);
  }
  Invalidate();
}

void TCustomListBox::SetItemHeight(Integer AValue) {
  if (AValue <= 0 || FItemHeight == AValue) return;
  FItemHeight = AValue;
  // Another height changes how many items fit, so the top index and scroll bar are worked out
  // again.
  ItemsChanged();
}

void TCustomListBox::SetTopIndex(Integer AValue) {
  AValue = std::clamp(AValue, 0, std::max(0, FItems->GetCount() - VisibleItems()));
  if (FTopIndex == AValue) return;
  FTopIndex = AValue;
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::SetIntegralHeight(bool AValue) {
  if (FIntegralHeight == AValue) return;
  FIntegralHeight = AValue;
  // The same bounds are set again so that SetBounds can round the height. Switching off keeps the
  // rounded height.
  SetBounds(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

void TCustomListBox::SetBorderStyle(TBorderStyle AValue) {
  if (FBorderStyle == AValue) return;
  FBorderStyle = AValue;
  RecreateWnd();
}

void TCustomListBox::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (FIntegralHeight && FItemHeight > 0) {
    // Whole items only: the client height is a multiple of the item height.
    const Integer Frame = FBorderStyle == bsSingle ? (GetCtl3D() ? 4 : 2) : 0;
    const Integer Client = std::max(AHeight - Frame, 0);
    // Rounds down, but to no less than one item: a height of 97 with a frame of 4 leaves 93, room
    // for 7 items of 13, so it becomes 4 + 91 = 95.
    AHeight = Frame + std::max(1, Client / FItemHeight) * FItemHeight;
  }
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The page size of the scroll bar depends on the height.
  if (HandleAllocated()) UpdateScrollBar();
}

Integer TCustomListBox::ItemAtPos(const TPoint& APos, bool AExisting) const {
  // A negative Y must be caught here, since the division rounds toward zero: -5 / 13 is 0 and
  // would hit the top item.
  if (FItemHeight <= 0 || APos.Y < 0) return -1;
  const Integer Index = FTopIndex + APos.Y / FItemHeight;
  if (Index < FItems->GetCount()) return Index;
  // Below the last item the answer is -1, or with AExisting false the item count, the place after
  // the end.
  return AExisting ? -1 : FItems->GetCount();
}

TRect TCustomListBox::ItemRect(Integer AIndex) const {
  // Relative to the scrolled view: with top 3 and height 13, item 5 lies from 26 to 39. Items
  // above the view get negative coordinates.
  const Integer Top = (AIndex - FTopIndex) * FItemHeight;
  return {0, Top, GetClientWidth(), Top + FItemHeight};
}

void TCustomListBox::Paint() {
  TCanvas* Canvas = GetCanvas();
  Canvas->SetFont(GetFont());
  const TRect Client = GetClientRect();
  Canvas->GetBrush()->SetColor(GetColor());
  Canvas->FillRect(Client);
  // One row more than fits whole, so that the item cut off at the bottom edge is drawn too.
  const Integer Last = std::min(FItems->GetCount(), FTopIndex + VisibleItems() + 1);
  for (Integer I = FTopIndex; I < Last; ++I) {
    TRect R = ItemRect(I);
    const bool Selected = I == FItemIndex;
    Canvas->GetBrush()->SetColor(Selected ? clHighlight : GetColor());
    Canvas->FillRect(R);
    // Set for every row, because the selected row leaves the highlight colour in the canvas font.
    Canvas->GetFont()->SetColor(Selected ? clHighlightText : (GetEnabled() ? GetFont()->GetColor() : clGrayText));
    Canvas->GetBrush()->SetStyle(bsClear);
    TRect Text{R.Left + 2, R.Top, R.Right, R.Bottom};
    Canvas->DrawText(FItems->Get(I), Text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (Selected && Focused()) Canvas->DrawFocusRect(R);
  }
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus() && !Focused() && !(HandleAllocated() && (FHost->Params().Style & WS_POPUP))) SetFocus();
    const Integer Index = ItemAtPos({X, Y}, true);
    // A press on the item already selected gives a Click() too. A press below the last item
    // changes nothing.
    if (Index >= 0) {
      SetItemIndex(Index);
      Click();
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (Shift.Contains(ssLeft)) {
    const Integer Index = ItemAtPos({X, Y}, true);
    // Dragging moves the selection without a Click(), unlike the press itself.
    if (Index >= 0) SetItemIndex(Index);
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
  // Runs first because it can change Key; a key set to 0 ends in the default case.
  TCustomControl::KeyDown(Key, Shift);
  Integer Index = FItemIndex;
  switch (Key) {
    // With nothing selected (-1), both arrows lead to the first item: max(0, -2) and min(count -
    // 1, 0) are 0 in a list with items.
    case VK_UP: Index = std::max(0, Index - 1); break;
    case VK_DOWN: Index = std::min(FItems->GetCount() - 1, Index + 1); break;
    case VK_HOME: Index = 0; break;
    case VK_END: Index = FItems->GetCount() - 1; break;
    case VK_PRIOR: Index = std::max(0, Index - VisibleItems()); break;
    case VK_NEXT: Index = std::min(FItems->GetCount() - 1, Index + VisibleItems()); break;
    default: return;
  }
  // In an empty list VK_HOME still gives 0, so the count has to be tested as well.
  if (Index != FItemIndex && FItems->GetCount() > 0) {
    SetItemIndex(Index);
    Click();
  }
}

void TCustomListBox::WndProc(TMessage& Message) {
  if (Message.Msg == WM_VSCROLL) {
    // Top may leave the range here, as -1 from the first row or the full count for SB_BOTTOM;
    // SetTopIndex brings it back.
    Integer Top = FTopIndex;
    switch (LoWord(Message.WParam)) {
      case SB_LINEUP: --Top; break;
      case SB_LINEDOWN: ++Top; break;
      case SB_PAGEUP: Top -= VisibleItems(); break;
      case SB_PAGEDOWN: Top += VisibleItems(); break;
      case SB_THUMBTRACK:
      // The position comes in the high word of WParam, so it has 16 bits.
      case SB_THUMBPOSITION: Top = HiWord(Message.WParam); break;
      case SB_TOP: Top = 0; break;
      case SB_BOTTOM: Top = FItems->GetCount(); break;
      default: break;
    }
    SetTopIndex(Top);
    return;
  }
  if (Message.Msg == WM_GETDLGCODE) {
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  }
  TCustomControl::WndProc(Message);
}

// ---- group box

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle.Include(csAcceptsControls);
  SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::Paint() {
  TCanvas* Canvas = GetCanvas();
  Canvas->SetFont(GetFont());
  const Integer H = Canvas->TextHeight("0");
  // The frame's top line runs through the middle of the caption: a text 13 pixels high puts it at
  // 13 / 2 - 1 = 5.
  TRect R{0, H / 2 - 1, GetWidth(), GetHeight()};
  // An etched frame: highlight below-right, shadow above-left.
  if (GetCtl3D()) {
    // Two frames one pixel apart make the groove. The highlight goes from (1, top + 1) to the full
    // size; moved back by one, the shadow is drawn over it and ends one pixel short.
    ++R.Left;
    ++R.Top;
    Canvas->GetBrush()->SetColor(clBtnHighlight);
    Canvas->FrameRect(R);
    OffsetRect(R, -1, -1);
    Canvas->GetBrush()->SetColor(clBtnShadow);
  } else {
    Canvas->GetBrush()->SetColor(clWindowFrame);
  }
  Canvas->FrameRect(R);
  const AnsiString Caption = GetCaption();
  if (!Caption.empty()) {
    TRect Text{8, 0, 0, H};
    Canvas->DrawText(Caption, Text, DT_CALCRECT | DT_SINGLELINE);
    // The brush stays solid, so the text's background covers the frame line behind the caption.
    Canvas->GetBrush()->SetColor(GetColor());
    if (!GetEnabled()) Canvas->GetFont()->SetColor(clGrayText);
    Canvas->DrawText(Caption, Text, DT_SINGLELINE);
  }
}

// ---- label

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  FControlStyle.Include(csOpaque);
}

TPublished TCustomLabel::Published() {
  using namespace published;
  return {
      Property<&TCustomLabel::GetAlignment, &TCustomLabel::SetAlignment>("Alignment").Default(taLeftJustify),
      Property<&TCustomLabel::GetAutoSize, &TCustomLabel::SetAutoSize>("AutoSize").Default(true),
      Property<&TCustomLabel::GetLayout, &TCustomLabel::SetLayout>("Layout").Default(tlTop),
      Property<&TCustomLabel::GetShowAccelChar, &TCustomLabel::SetShowAccelChar>("ShowAccelChar").Default(true),
      Property<&TCustomLabel::GetTransparent, &TCustomLabel::SetTransparent>("Transparent").Default(false),
      Property<&TCustomLabel::GetWordWrap, &TCustomLabel::SetWordWrap>("WordWrap").Default(false),
  };
}

void TCustomLabel::SetAutoSize(bool AValue) {
  if (FAutoSize == AValue) return;
  FAutoSize = AValue;
  AdjustBounds();
}
void TCustomLabel::SetTransparent(bool AValue) {
  if (FTransparent == AValue) return;
  FTransparent = AValue;
  Invalidate();
}
void TCustomLabel::SetAlignment(TAlignment AValue) {
  if (FAlignment == AValue) return;
  FAlignment = AValue;
  Invalidate();
}
void TCustomLabel::SetLayout(TTextLayout AValue) {
  if (FLayout == AValue) return;
  FLayout = AValue;
  Invalidate();
}
void TCustomLabel::SetWordWrap(bool AValue) {
  if (FWordWrap == AValue) return;
  FWordWrap = AValue;
  AdjustBounds();
  // Needed besides AdjustBounds, which does nothing without auto-size and may leave the bounds as
  // they were although the lines break differently.
  Invalidate();
}
void TCustomLabel::SetShowAccelChar(bool AValue) {
  if (FShowAccelChar == AValue) return;
  FShowAccelChar = AValue;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::DoDrawText(TRect& ARect, Cardinal AFlags) {
  TCanvas* Canvas = GetCanvas();
  AnsiString Text = GetCaption();
  // An empty caption, or a lone "&" that would show nothing as a prefix, is measured as a space,
  // so that the height is one line and not 0.
  if ((AFlags & DT_CALCRECT) && (Text.empty() || (FShowAccelChar && Text == "&"))) Text += ' ';
  if (!FShowAccelChar) AFlags |= DT_NOPREFIX;
  Canvas->SetFont(GetFont());
  if (!GetEnabled()) {
    // Disabled text: embossed, highlight one pixel below-right, then shadow.
    OffsetRect(ARect, 1, 1);
    Canvas->GetFont()->SetColor(clBtnHighlight);
    Canvas->DrawText(Text, ARect, AFlags);
    // Moves the rectangle back, so the caller finds it in its own place, also after mere
    // measuring.
    OffsetRect(ARect, -1, -1);
    Canvas->GetFont()->SetColor(clBtnShadow);
    Canvas->DrawText(Text, ARect, AFlags);
    return;
  }
  Canvas->DrawText(Text, ARect, AFlags);
}

void TCustomLabel::Paint() {
  TCanvas* Canvas = GetCanvas();
  const TRect Client = GetClientRect();
  if (!FTransparent) {
    Canvas->GetBrush()->SetColor(GetColor());
    Canvas->FillRect(Client);
  }
  Canvas->GetBrush()->SetStyle(bsClear);
  Cardinal Flags = FWordWrap ? DT_WORDBREAK : 0u;
  Flags |= FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  TRect R = Client;
  // DrawText centres vertically just for single lines, so a text that may wrap is measured first.
  // In a client area 40 high, 26 pixels of text start at 7 when centred and at 14 at the bottom.
  if (FLayout != tlTop) {
    TRect Calc = Client;
    DoDrawText(Calc, Flags | DT_CALCRECT);
    const Integer H = Calc.Bottom - Calc.Top;
    R.Top = FLayout == tlBottom ? Client.Bottom - H : (Client.Bottom - H) / 2;
    R.Bottom = R.Top + H;
  }
  DoDrawText(R, Flags);
}

void TCustomLabel::AdjustBounds() {
  // Loaded calls this again once the properties are in.
  if (!FAutoSize || GetComponentState().Contains(csLoading)) return;
  // The present width is the limit at which wrapped text breaks. Without wrapping, measuring sets
  // the width to that of the text.
  TRect R{0, 0, GetWidth(), 0};
  // Measure with the label's own canvas font.
  GetCanvas()->SetFont(GetFont());
  AnsiString Text = GetCaption();
  if (Text.empty()) Text = " ";
  GetCanvas()->DrawText(Text, R,
                        DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0u) | (FShowAccelChar ? 0u : Cardinal{DT_NOPREFIX}));
  Integer Left = GetLeft();
  // Keeps the right edge in place: at left 10 and width 65, a text of 40 moves the left edge to 10
  // + 65 - 40 = 35, and the right edge stays at 75.
  if (FAlignment == taRightJustify) Left += GetWidth() - R.Right;
  SetBounds(Left, GetTop(), R.Right, R.Bottom);
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  AdjustBounds();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

}  // namespace vcl
