// The document frame and the text-level operations of THobHTMLCreator.
#include "lomaunit/html/HobHTMLCreator.h"

#include "lomaunit/html/HobHTMLFormat.h"
#include "lomaunit/html/HobHTMLTexts.h"
#include "platform/rtl/DestructorError.h"
#include "platform/rtl/MessageBox.h"
#include "platform/rtl/SysUtils.h"

namespace loma {

using vcl::AnsiString;

// Works in two stages: creating the file, then writing the head and the opening body tag. A
// failure in either leaves the constructor by exception.
THobHTMLCreator::THobHTMLCreator(const AnsiString& AFileName, const AnsiString& ATitle, TColor ATextColor,
                                 TColor ABgColor, const AnsiString& ABackground) {
  try {
    FFile.Rewrite(AFileName);
  } catch (const vcl::EInOutError& E) {
    const AnsiString Text = html::SCannotCreateFile() + "\n\r" + AFileName;
    Error(Text, false);
    // Raised again with the original error code but with the text the user has just seen, which
    // includes the file name.
    throw vcl::EInOutError(E.ErrorCode(), Text);
  }
  try {
    WriteLine("<HTML>");
    WriteLine("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Strict//EN\">");
    WriteLine("<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">");
    WriteLine("<META name=\"GENERATOR\" content=\"" + html::SGeneratorName() + "\">");
    WriteLine("<HEAD>");
    // An empty title is replaced by "Soubor: " and the file name, so the title element has text
    // either way.
    WriteLine("<TITLE>" + (ATitle.empty() ? "Soubor: " + AFileName : ATitle) + "</TITLE>");
    WriteLine("</HEAD>");
    AnsiString Body = "<BODY";
    if (ATextColor != HtmlNoColor) Body += " Text=" + GetColor(ATextColor);
    if (ABgColor != HtmlNoColor) Body += " bgColor=" + GetColor(ABgColor);
    if (!ABackground.empty()) Body += " background=" + ABackground;
    WriteLine(Body + ">");
    WriteLine("<!-- ***** BEGIN ***** -->");
    // A device that takes no bytes is found here rather than at the first inline write.
    FFile.Flush();
  } catch (...) {
    // The destructor of this class does not run when its constructor throws, so the file is given
    // up here.
    FFile.Abandon();
    throw;
  }
}

// Nothing may escape a destructor, since an exception leaving it would end the program. An owner
// who needs to know whether the report was completed must call Close and handle its exception.
THobHTMLCreator::~THobHTMLCreator() {
  if (IsClosed()) return;
  try {
    Close();
  } catch (const std::exception& E) {
    vcl::ReportDestructorError("THobHTMLCreator", E);
  }
}

void THobHTMLCreator::Close() {
  if (IsClosed()) return;
  try {
    // Has to come first, while the file is still open, so that the closing tags land before the
    // end of the body.
    KontrolaSyntax();
    // Inline writes leave the last line unfinished; the empty line write ends it before the
    // closing comment.
    WriteLine("");
    WriteLine("<!-- ***** END ***** -->");
    WriteLine("</BODY>");
    WriteLine("</HTML>");
  } catch (...) {
    // Once the file is abandoned IsClosed holds, so the destructor does not try to write the
    // document end a second time.
    FFile.Abandon();
    throw;
  }
  FFile.Close();
}

void THobHTMLCreator::WriteInline(std::string_view AText) {
  FFile.Write(AText);
  FFile.Flush();
}

// There is no flush here, so a line may wait in the buffer until the next inline write or until
// the file is closed.
void THobHTMLCreator::WriteLine(std::string_view AText) {
  FFile.WriteLine(AText);
}

void THobHTMLCreator::Error(const AnsiString& AMessage, bool /*AFlag*/) {
  html::ShowMessage(AMessage, vcl::MB_ICONINFORMATION);
}

// Each call does nothing when its element is not open, so this can run at any point in the
// document, and twice in a row.
void THobHTMLCreator::KontrolaSyntax() {
  Bold(false);
  Italic(false);
  Underline(false);
  Center(false);
  Height(htOFF);
  FontOFF();
  OrderListEnd();
  ParagraphEnd();
  HyperLinkEnd();
}

namespace {
// Writes the opening or closing tag when the state changes; the state follows only a write that
// succeeded.
template <class W>
void Switch(bool& AState, bool AOn, const char* AOpen, const char* AClose, W&& AWrite) {
  // A repeated request for the current state writes nothing, so tags stay paired however often a
  // switch is called.
  if (AState == AOn) return;
  AWrite(AOn ? AOpen : AClose);
  AState = AOn;
}
}  // namespace

void THobHTMLCreator::Bold(bool AOn) {
  Switch(FBold, AOn, "<B>", "</B>", [this](const char* T) { WriteInline(T); });
}
void THobHTMLCreator::Italic(bool AOn) {
  Switch(FItalic, AOn, "<I>", "</I>", [this](const char* T) { WriteInline(T); });
}
void THobHTMLCreator::Underline(bool AOn) {
  Switch(FUnderline, AOn, "<U>", "</U>", [this](const char* T) { WriteInline(T); });
}
void THobHTMLCreator::Center(bool AOn) {
  Switch(FCenter, AOn, "<CENTER>", "</CENTER>", [this](const char* T) { WriteInline(T); });
}

// At most one heading is open, and FHeading holds its level, with 0 for none. Going from level 2
// to level 3 writes "</H2>" and then "<H3>". Asking for the level already open also closes it and
// starts a new heading, unlike the on/off switches.
void THobHTMLCreator::Height(THeightType AHeight) {
  if (AHeight < htOFF || AHeight > htH6) throw vcl::ERangeError("Height - value out of range");
  if (AHeight == htOFF && FHeading == 0) return;
  if (FHeading != 0) {
    WriteInline("</H" + std::to_string(FHeading) + ">");
    // Cleared between the two writes: if the opening tag then fails, the heading already closed is
    // not closed again.
    FHeading = 0;
  }
  if (AHeight == htOFF) return;
  WriteInline("<H" + std::to_string(static_cast<int>(AHeight)) + ">");
  FHeading = AHeight;
}

namespace {
// Each attribute starts with a space, so the result can follow the tag name directly; with nothing
// set it is empty.
AnsiString FontAttributes(TColor AColor, TFontFaceType AFace, TFontSizeType ASize) {
  AnsiString S;
  if (AColor != HtmlNoColor) S += " Color=" + GetColor(AColor);
  if (AFace != ffNone) S += " Face=" + GetFontFace(AFace);
  if (ASize != fsNone) S += " Size=" + GetFontSize(ASize);
  return S;
}
bool NothingSet(TColor AColor, TFontFaceType AFace, TFontSizeType ASize) {
  return AColor == HtmlNoColor && AFace == ffNone && ASize == fsNone;
}
}  // namespace

void THobHTMLCreator::BaseFont(TColor AColor, TFontFaceType AFace, TFontSizeType ASize) {
  const AnsiString Attributes = FontAttributes(AColor, AFace, ASize);
  // The message only informs: a bare "<BASEFONT>" is still written. The element has no end tag, so
  // no state is kept for it.
  if (NothingSet(AColor, AFace, ASize)) Error(html::SBaseFontAllNone(), true);
  WriteLine("<BASEFONT" + Attributes + ">");
}

void THobHTMLCreator::FontON(TColor AColor, TFontFaceType AFace, TFontSizeType ASize) {
  const AnsiString Attributes = FontAttributes(AColor, AFace, ASize);
  if (NothingSet(AColor, AFace, ASize)) Error(html::SFontAllNone(), true);
  // Fonts do not nest: a new one replaces the open one, and the text after a later FontOFF is back
  // to the base font rather than to the earlier font.
  FontOFF();
  WriteInline("<FONT" + Attributes + ">");
  FFont = true;
}

void THobHTMLCreator::FontOFF() {
  if (!FFont) return;
  WriteInline("</FONT>");
  FFont = false;
}

void THobHTMLCreator::WriteText(const AnsiString& AText) {
  WriteInline(AText);
}

// Bold is off afterwards even if it was on before the call. In that case the first switch writes
// nothing and the text joins the bold run already open.
void THobHTMLCreator::WriteBoldText(const AnsiString& AText) {
  Bold(true);
  WriteInline(AText);
  Bold(false);
}

void THobHTMLCreator::IndexUp(const AnsiString& AText) {
  WriteInline("<SUP>" + AText + "</SUP>");
}
void THobHTMLCreator::IndexDown(const AnsiString& AText) {
  WriteInline("<SUB>" + AText + "</SUB>");
}
void THobHTMLCreator::WriteNonbreakingSpace() {
  WriteInline("&nbsp;");
}
void THobHTMLCreator::WriteMathChar(TMathCharType AChar) {
  WriteInline(GetMathChar(AChar));
}
void THobHTMLCreator::WriteSpecialChar(TSpecialCharType AChar) {
  WriteInline(GetSpecialChar(AChar));
}
void THobHTMLCreator::EndOfLine() {
  WriteLine("<BR>");
}
void THobHTMLCreator::WriteComment(const AnsiString& AText) {
  WriteLine("<!-- " + AText + " -->");
}

void THobHTMLCreator::WriteFormatedText(const AnsiString& AText) {
  // The callback is a plain function pointer, so the lambda can capture nothing and calls
  // html::ShowMessage instead of the member Error. The converter closes whatever it opens, so the
  // writer's own flags stay valid: "\Babc" comes out as "<B>abc</B>".
  WriteLine(html::FormatedTextToHTML(
      AText, [](char ALetter) { html::ShowMessage(html::SUnknownCommand() + ALetter, vcl::MB_ICONINFORMATION); }));
}

// Paragraphs do not nest, so an open one is ended first. The alignment is converted before that,
// so an exception there would leave the current paragraph as it was.
void THobHTMLCreator::ParagraphBegin(TAlignType AAlign) {
  const AnsiString Align = GetAlign(AAlign);
  ParagraphEnd();
  WriteInline(AAlign == ahNone ? AnsiString("<P>") : "<P Align=" + Align + ">");
  FParagraph = true;
}

void THobHTMLCreator::ParagraphEnd() {
  if (!FParagraph) return;
  // The end tag is a line write, so the next content starts on a new line of the file, while the
  // opening tag stays on the line of its text.
  WriteLine("</P>");
  FParagraph = false;
}

}  // namespace loma
