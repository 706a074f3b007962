#pragma once
// The URL label: shows a web or e-mail address and opens it with the desktop's default handler when
// clicked (a web page in the browser, an address in the mail program). When the desktop can handle the
// link it looks like a link (link font, hand cursor 8888), otherwise like plain text.
//
// Safe form: a click opens only the address the label builds itself, "http://" or "mailto:" followed
// by URL, passed as one argument to the desktop's opener (no shell, no parameters); an address with
// control characters, or an e-mail address asking for an attachment, is not opened. No text of the address can run a
// command or open a local file.
#include <memory>

#include "lomacomp/Export.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

using vcl::AnsiString;

enum LabelType { Auto, Passive, Link };
VCL_ENUM_INFO(LabelType, Auto, Passive, Link)
enum LinkType { http, mailto };
VCL_ENUM_INFO(LinkType, http, mailto)

// The addresses a new label shows, and those SetLinkType swaps: names reserved for documentation, so
// that a label left at its default never reaches a real party.
inline constexpr const char* DefaultWebAddress = "www.example.com";
inline constexpr const char* DefaultMailAddress = "info@example.com";
// The number of the link cursor, in the library's resources and on the screen.
inline constexpr vcl::TCursor URLLinkCursor = 8888;
// The module name under which LomaComp's resources are registered.
inline constexpr const char* LomaCompResourceModule = "LomaComp";

class LOMA_COMP_API THobURLLbl : public vcl::TCustomLabel {
  VCL_DECLARE_COMPONENT()

 public:
  explicit THobURLLbl(vcl::TComponent* AOwner);
  ~THobURLLbl() override;
  static vcl::TPublished Published();

  vcl::TFont* GetLinkFont() const noexcept { return FLinkFont.get(); }
  // Copies AValue; the label's font follows at the next SetViewFont.
  void SetLinkFont(const vcl::TFont* AValue);
  vcl::TFont* GetPassiveFont() const noexcept { return FPassiveFont.get(); }
  void SetPassiveFont(const vcl::TFont* AValue);
  // The address without its scheme prefix. An address with "@" is an e-mail address, one with "/" a
  // web address (tested last); a leading "http://" or "mailto:" (in any case) is removed.
  const AnsiString& GetURL() const noexcept { return FURL; }
  void SetURL(const AnsiString& AValue);
  // The address as shown and as the hint.
  const AnsiString& GetURLCaption() const noexcept { return FURLCaption; }
  bool GetShowPrefix() const noexcept { return FShowPrefix; }
  void SetShowPrefix(bool AValue);
  LabelType GetLabelType() const noexcept { return FLabelType; }
  void SetLabelType(LabelType AValue);
  // A changed link type (here or through SetURL) asks the desktop again whether it can open the link
  // and refreshes the font and the cursor at once.
  LinkType GetLinkType() const noexcept { return FLinkType; }
  void SetLinkType(LinkType AValue);
  bool GetURLAsHint() const noexcept { return FURLAsHint; }
  void SetURLAsHint(bool AValue);
  // Once set, the caption stays: a new address changes the hint only.
  AnsiString GetCaption() const { return vcl::TCustomLabel::GetCaption(); }
  void SetCaption(const AnsiString& AValue);
  // Whether the desktop can open the current link type.
  bool GetLinkAble() const noexcept { return FLinkAble; }
  // True when the label looks like and acts as a link.
  bool IsLink() const noexcept;

  // The command of the desktop's handler of files with the extension AExt (with its dot), or empty.
  static AnsiString GetProgramPathFromExt(const AnsiString& AExt);
  void CheckLinkAble();
  void SetViewFont();

 protected:
  // OnClick first; then a link opens its address.
  void Click() override;
  // A label read from a form file takes the look of its link type and label type.
  void Loaded() override;

 private:
  void SetTheCaption();
  void SetURLCaption(const AnsiString& S);
  void UpdateHint();
  void LinkTypeChanged();

  std::unique_ptr<vcl::TFont> FLinkFont;
  std::unique_ptr<vcl::TFont> FPassiveFont;
  AnsiString FURL;
  AnsiString FURLCaption;
  bool FShowPrefix = false;
  bool FCaptionSet = false;
  LabelType FLabelType = Auto;
  LinkType FLinkType = http;
  bool FLinkAble = false;
  bool FURLAsHint = true;
};

// Puts THobURLLbl on the palette page "Hob Comp".
LOMA_COMP_API void Register();

}  // namespace loma
