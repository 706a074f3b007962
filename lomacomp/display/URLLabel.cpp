// The URL label: the address and its caption, the link and passive looks, and opening the link.
#include <algorithm>
#include <cctype>

#include "lomacomp/ModuleHooks_p.h"
#include "lomacomp/display/HobURLLbl.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/MimeHandlers.h"
#include "platform/vcl/Design.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Resources.h"
#include "platform/vcl/ShellApi.h"
#include "resources/cursors/HandPoint.xpm"

namespace loma {

using namespace vcl;

namespace modules {
void HobURLLblInitialization() {
  // The constructor loads the cursor by this same module and number, so the registration has to
  // come before the first label is created.
  RegisterCursorResource(LomaCompResourceModule, URLLinkCursor, HandPoint_xpm, 0, 0);
  RegisterClasses<THobURLLbl>();
}
void HobURLLblFinalization() {
  UnRegisterClass(THobURLLbl::StaticClass());
}
}  // namespace modules

void Register() {
  RegisterComponents("Hob Comp", {THobURLLbl::StaticClass()});
}

namespace {

AnsiString Lower(AnsiString S) {
  // The cast matters for bytes from 0x80 up: where char is signed they would be negative, which
  // tolower does not accept.
  for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

// The MIME type of a file extension: from the desktop's MIME database, and for the web pages the label
// asks about also without one.
AnsiString MimeTypeOfExt(const AnsiString& AExt) {
  // The desktop's answer wins. The fallback compares in lower case, so ".HTM" still gives
  // text/html, and an unknown extension gives an empty type.
  if (AnsiString Type = MimeTypeOfExtension(AExt); !Type.empty()) return Type;
  const AnsiString E = Lower(AExt);
  if (E == ".html" || E == ".htm" || E == ".shtml") return "text/html";
  if (E == ".xhtml") return "application/xhtml+xml";
  return {};
}

bool HasControlCharacters(const AnsiString& S) {
  return std::any_of(S.begin(), S.end(), [](char C) {
    // Compared as unsigned, so that accented letters from 0x80 up are not taken for control
    // characters, as negative values would be.
    const auto U = static_cast<unsigned char>(C);
    return U < 0x20 || U == 0x7F;
  });
}

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for another character, which
// callers test before calculating.
int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// A header name of a mailto address, percent-decoded and in lower case.
AnsiString DecodedHeaderName(const AnsiString& S) {
  AnsiString Out;
  for (std::size_t I = 0; I < S.size(); ++I) {
    // Both digits must exist and be hexadecimal; otherwise the percent sign is copied as it
    // stands. "%61ttach" gives 6 * 16 + 1 = 97, the letter "a", and so "attach".
    if (S[I] == '%' && I + 2 < S.size() && HexValue(S[I + 1]) >= 0 && HexValue(S[I + 2]) >= 0) {
      Out += static_cast<char>(HexValue(S[I + 1]) * 16 + HexValue(S[I + 2]));
      I += 2;
    } else {
      Out += S[I];
    }
  }
  return Lower(Out);
}

// Whether a mailto address asks the mail program to attach a file ("attach" or "attachment" among its
// headers, which some mail programs honour): opening it could send a local file away.
bool AsksForAttachment(const AnsiString& AAddress) {
  const std::size_t Query = AAddress.find('?');
  if (Query == AnsiString::npos) return false;
  std::size_t Start = Query + 1;
  // Start may equal the size, after a closing "?" or "&": the field is then empty and the next
  // Start ends the loop. "a@b?subject=x&attach=f" is tested as "subject", then "attach".
  while (Start <= AAddress.size()) {
    std::size_t End = AAddress.find('&', Start);
    if (End == AnsiString::npos) End = AAddress.size();
    const AnsiString Field = AAddress.substr(Start, End - Start);
    // A field without "=" is taken whole as the name, since substr accepts npos as its length.
    const AnsiString Name = DecodedHeaderName(Field.substr(0, Field.find('=')));
    if (Name == "attach" || Name == "attachment") return true;
    Start = End + 1;
  }
  return false;
}

}  // namespace

VCL_IMPLEMENT_COMPONENT(THobURLLbl, TCustomLabel, Published)

TPublished THobURLLbl::Published() {
  using namespace published;
  // Caption is written to the form only when it was set explicitly. Reading it back goes through
  // SetCaption, which raises the flag again; a derived caption is rebuilt from URL instead.
  return {
      Property<&THobURLLbl::GetLinkFont, &THobURLLbl::SetLinkFont>("LinkFont"),
      Property<&THobURLLbl::GetPassiveFont, &THobURLLbl::SetPassiveFont>("PassiveFont"),
      Property<&THobURLLbl::GetCaption, &THobURLLbl::SetCaption>("Caption").StoredWhen<&THobURLLbl::FCaptionSet>(),
      Property<&THobURLLbl::GetURL, &THobURLLbl::SetURL>("URL").AlwaysStored(),
      Property<&THobURLLbl::GetURLAsHint, &THobURLLbl::SetURLAsHint>("URLAsHint").AlwaysStored(),
      Property<&THobURLLbl::GetShowPrefix, &THobURLLbl::SetShowPrefix>("ShowPrefix").AlwaysStored(),
      Property<&THobURLLbl::GetLabelType, &THobURLLbl::SetLabelType>("LabelType").AlwaysStored(),
      Property<&THobURLLbl::GetLinkType, &THobURLLbl::SetLinkType>("LinkType").AlwaysStored(),
  };
}

THobURLLbl::THobURLLbl(TComponent* AOwner)
    : TCustomLabel(AOwner), FLinkFont(std::make_unique<TFont>()), FPassiveFont(std::make_unique<TFont>()) {
  if (Screen()) Screen()->SetCursors(URLLinkCursor, LoadCursor(LomaCompResourceModule, URLLinkCursor));
  CheckLinkAble();
  // Both fonts are copied from the label's font before SetViewFont runs, because that call may
  // give the label the blue underlined one.
  FLinkFont->Assign(GetFont());
  FLinkFont->SetColor(clBlue);
  TFontStyles Style = FLinkFont->GetStyle();
  Style.Include(fsUnderline);
  FLinkFont->SetStyle(Style);
  FPassiveFont->Assign(GetFont());
  SetURL(DefaultWebAddress);
  SetViewFont();
  SetShowAccelChar(false);
  FURLAsHint = true;
  // FURLAsHint was assigned directly, past its setter, so the hint has to be brought up to date
  // here.
  UpdateHint();
}

THobURLLbl::~THobURLLbl() = default;

AnsiString THobURLLbl::GetProgramPathFromExt(const AnsiString& AExt) {
  const AnsiString Mime = MimeTypeOfExt(AExt);
  return Mime.empty() ? AnsiString() : GetMimeOpenCommand(Mime);
}

void THobURLLbl::CheckLinkAble() {
  // A web link needs a program for both extensions, ".html" and ".htm"; a mail link needs a
  // handler for the mailto scheme.
  if (FLinkType == http)
    FLinkAble = !GetProgramPathFromExt(".html").empty() && !GetProgramPathFromExt(".htm").empty();
  else
    FLinkAble = !GetMimeOpenCommand("x-scheme-handler/mailto").empty();
}

// Link holds even when no program was found; Auto follows the result that CheckLinkAble left in
// FLinkAble.
bool THobURLLbl::IsLink() const noexcept {
  return FLabelType == Link || (FLabelType == Auto && FLinkAble);
}

void THobURLLbl::SetViewFont() {
  const bool Designing = GetComponentState().Contains(csDesigning);
  if (IsLink()) {
    SetFont(FLinkFont.get());
    // In the form designer the link font is shown but the cursor is left alone.
    if (!Designing) SetCursor(URLLinkCursor);
  } else {
    SetFont(FPassiveFont.get());
    SetCursor(crDefault);
  }
}

void THobURLLbl::SetLinkFont(const TFont* AValue) {
  FLinkFont->Assign(AValue);
}

void THobURLLbl::SetPassiveFont(const TFont* AValue) {
  FPassiveFont->Assign(AValue);
}

void THobURLLbl::SetURL(const AnsiString& AValue) {
  if (AValue == FURL) return;
  const LinkType Old = FLinkType;
  // The slash is tested last and wins when both signs occur. An address with neither keeps the
  // current type.
  if (AValue.find('@') != AnsiString::npos) FLinkType = mailto;
  if (AValue.find('/') != AnsiString::npos) FLinkType = http;
  // Both prefixes are seven characters long, so one cut serves both, in any letter case:
  // "MAILTO:joe@host" is stored as "joe@host". FURL is kept without the prefix because
  // SetTheCaption and Click put it in front themselves.
  const AnsiString Prefix = Lower(AValue.substr(0, 7));
  FURL = Prefix == "mailto:" || Prefix == "http://" ? AValue.substr(7) : AValue;
  if (FLinkType != Old) LinkTypeChanged();
  SetTheCaption();
}

void THobURLLbl::SetLinkType(LinkType AValue) {
  if (AValue == FLinkType) return;
  FLinkType = AValue;
  // Only an untouched default address is exchanged for the other type's default; an address of the
  // user's own stays. FURL is written directly, as SetURL could derive the type anew from the
  // address.
  if (FLinkType == http && FURL == DefaultMailAddress) FURL = DefaultWebAddress;
  if (FLinkType == mailto && FURL == DefaultWebAddress) FURL = DefaultMailAddress;
  LinkTypeChanged();
  SetTheCaption();
}

void THobURLLbl::LinkTypeChanged() {
  // This must come before SetViewFont, whose choice of look rests on FLinkAble through IsLink.
  CheckLinkAble();
  // Only once constructed: the constructor sets the fonts up after the first address.
  if (FLinkFont && FPassiveFont && !GetComponentState().Contains(csLoading)) SetViewFont();
}

void THobURLLbl::SetLabelType(LabelType AValue) {
  if (AValue == FLabelType) return;
  FLabelType = AValue;
  SetViewFont();
}

void THobURLLbl::SetShowPrefix(bool AValue) {
  FShowPrefix = AValue;
  SetTheCaption();
}

void THobURLLbl::SetTheCaption() {
  if (!FShowPrefix) {
    SetURLCaption(FURL);
    return;
  }
  AnsiString S = FLinkType == http ? "http://" : "mailto:";
  S += FURL;
  SetURLCaption(S);
}

void THobURLLbl::SetURLCaption(const AnsiString& S) {
  // The inherited setter is called so that a derived caption does not raise FCaptionSet.
  // FURLCaption is kept even beside an explicit caption, since the hint is taken from it.
  if (!FCaptionSet) TCustomLabel::SetCaption(S);
  FURLCaption = S;
  UpdateHint();
}

void THobURLLbl::SetCaption(const AnsiString& AValue) {
  // From here on a new address no longer changes the visible caption, even if AValue is empty.
  FCaptionSet = true;
  TCustomLabel::SetCaption(AValue);
}

void THobURLLbl::SetURLAsHint(bool AValue) {
  if (AValue == FURLAsHint) return;
  FURLAsHint = AValue;
  UpdateHint();
}

void THobURLLbl::UpdateHint() {
  SetHint(FURLAsHint ? FURLCaption : AnsiString());
}

void THobURLLbl::Loaded() {
  TCustomLabel::Loaded();
  // Type changes during loading skip the fonts and cursor, so the look is settled here, once the
  // properties have been read.
  SetViewFont();
  // The hint that follows the address is derived from it, whatever Hint the form held: a form read
  // back then writes the same text.
  if (FURLAsHint) UpdateHint();
}

void THobURLLbl::Click() {
  // The token is taken first because a click handler may destroy the label. It is tested before
  // any member is read, and the short-circuit keeps the later conditions from touching a dead
  // object.
  const auto Alive = AliveToken();
  TCustomLabel::Click();
  if (!*Alive || !IsLink() || FURL.empty() || HasControlCharacters(FURL)) return;
  if (FLinkType == mailto && AsksForAttachment(FURL)) return;
  AnsiString Address = FLinkType == http ? "http://" : "mailto:";
  Address += FURL;
  ShellExecuteA(nullptr, "open", Address, "", "", SW_SHOWNORMAL);
}

}  // namespace loma
