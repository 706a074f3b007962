/*
 * Checks THobHTMLCreator, a writer that produces an HTML report in Windows code page 1250, against
 * the exact bytes of the file. The constructor creates the file and writes the head, the write
 * methods add the body and remember which tags are open, and Close, or the destructor, closes
 * those tags and writes the end. Most body tests run through HtmlWriter::Body, which cuts off the
 * fixed head and end and returns what lies between. Warnings appear as message boxes, which
 * TMessageRecorder collects, while output failures are raised as EInOutError with the system's
 * error code.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <initializer_list>

#include "ExpectError.h"
#include "MessageRecorder.h"
#include "ReadFile.h"
#include "TempDir.h"
#include "lomaunit/html/HobHTMLCr.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DestructorError.h"
#include "platform/rtl/SysUtils.h"

using namespace loma;
using loma::test::TMessageRecorder;
using loma::test::TRecordedBox;
using vcl::AnsiString;
using vcl::literals::operator""_cp;

using loma::test::ReadFile;

namespace {

// Lines, each ended by carriage return and line feed.
std::string Lines(std::initializer_list<const char*> ALines) {
  std::string S;
  for (const char* L : ALines) (S += L) += "\r\n";
  return S;
}

// The type, meta and generator lines must match the writer's output to the character, because Body
// and the whole-file tests compare them as bytes.
const char* const kDocType = R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Strict//EN">)";
const char* const kMetaType = R"(<META http-equiv="Content-Type" content="text/html; charset=windows-1250">)";
const char* const kMetaGenerator = R"(<META name="GENERATOR" content="HobHTML Creator version 2.8">)";

// The head of a report titled "T" without colours or background image.
std::string Head() {
  return Lines({"<HTML>", kDocType, kMetaType, kMetaGenerator, "<HEAD>", "<TITLE>T</TITLE>", "</HEAD>", "<BODY>",
                "<!-- ***** BEGIN ***** -->"});
}
// The end after a line write (an empty line first) or after inline text (which the line break ends).
std::string End() {
  return Lines({"", "<!-- ***** END ***** -->", "</BODY>", "</HTML>"});
}

// Gives each test its own folder and message recorder. Recorded boxes add up over several Body
// calls, so a test that looks at single runs has to clear them itself.
class HtmlWriter : public ::testing::Test {
 protected:
  // The body of a report titled "T" that AWrite produced, and the message boxes it showed.
  template <class F>
  std::string Body(F&& AWrite) {
    // The same name is used on each call, so a loop over cases replaces the report every time.
    const std::string Name = Dir.File("r.htm");
    {
      THobHTMLCreator W(Name, "T", HtmlNoColor, HtmlNoColor, "");
      AWrite(W);
      // Close writes a line break before the end mark, and this break stays in the returned body.
      // Expected texts therefore finish with one more CR LF than the calls themselves produce.
      W.Close();
    }
    const std::string All = ReadFile(Name);
    const std::string H = Head();
    EXPECT_EQ(All.substr(0, H.size()), H);
    const std::string E = Lines({"<!-- ***** END ***** -->", "</BODY>", "</HTML>"});
    EXPECT_GE(All.size(), H.size() + E.size());
    EXPECT_EQ(All.substr(All.size() - E.size()), E);
    return All.substr(H.size(), All.size() - H.size() - E.size());
  }
  std::vector<TRecordedBox>& Boxes() { return TMessageRecorder::Boxes(); }

  loma::test::TTempDir Dir;
  TMessageRecorder Recorder;
};

TEST_F(HtmlWriter, EmptyReportIsTheExactFrame) {
  const std::string Name = Dir.File("empty.htm");
  // Deleting the writer without Close shows that the destructor writes the end as well.
  delete new THobHTMLCreator(Name, "", HtmlNoColor, HtmlNoColor, "");
  // An empty title is replaced by a caption built from the file name.
  const std::string Title = "<TITLE>Soubor: " + Name + "</TITLE>";
  EXPECT_EQ(ReadFile(Name),
            Lines({"<HTML>", kDocType, kMetaType, kMetaGenerator, "<HEAD>", Title.c_str(), "</HEAD>", "<BODY>",
                   "<!-- ***** BEGIN ***** -->", "", "<!-- ***** END ***** -->", "</BODY>", "</HTML>"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HtmlWriter, BodyCarriesColoursAndBackground) {
  const std::string Name = Dir.File("c.htm");
  {
    // The first colour is the text's and the second the background's. Both hold red in the lowest
    // byte, so 0x0000FF is written as #FF0000.
    THobHTMLCreator W(Name, "Title", 0x0000FF, 0xFF0000, "bg.gif");
    W.Close();
  }
  const std::string All = ReadFile(Name);
  EXPECT_NE(
      All.find("\r\n<TITLE>Title</TITLE>\r\n</HEAD>\r\n<BODY Text=#FF0000 bgColor=#0000FF background=bg.gif>\r\n"),
      std::string::npos)
      << All;
  // Only the text colour set.
  { THobHTMLCreator W(Name, "Title", 0x00FF00, HtmlNoColor, ""); }
  EXPECT_NE(ReadFile(Name).find("\r\n<BODY Text=#00FF00>\r\n"), std::string::npos);
}

TEST(HtmlValues, ColoursAndAttributeTables) {
  EXPECT_EQ(GetColor(0x0000FF), "#FF0000");
  EXPECT_EQ(GetColor(0xFF0000), "#0000FF");
  EXPECT_EQ(GetColor(0), "#000000");
  // The bytes change places: 12 34 56 in the number becomes 56 34 12 in the text, because HTML
  // puts red first.
  EXPECT_EQ(GetColor(0x123456), "#563412");
  EXPECT_EQ(GetColor(0xABCDEF), "#EFCDAB");
  // More than six digits: the first six of them, taken in pairs from the right.
  EXPECT_EQ(GetColor(0x1234567), "#563412");

  EXPECT_EQ(GetFontSize(fsNone), "");
  EXPECT_EQ(GetFontSize(fs1), "1");
  EXPECT_EQ(GetFontSize(fs7), "7");
  EXPECT_EQ(GetFontSize(fsPlus1), "+1");
  EXPECT_EQ(GetFontSize(fsPlus7), "+7");
  EXPECT_EQ(GetFontSize(fsMinus1), "-1");
  EXPECT_EQ(GetFontSize(fsMinus7), "-7");
  // Names with a space carry their own quotation marks, since the writer puts attribute values out
  // unquoted.
  const char* Faces[] = {"", "Arial", "\"Courier New\"", "Courier", "\"Times New Roman\"", "Tahoma", "Symbol"};
  // The loops run over the enumerations in order, so each table position must match the value of
  // its constant; inserting a constant shifts every entry behind it.
  for (int F = ffNone; F <= ffSymbol; ++F) EXPECT_EQ(GetFontFace(TFontFaceType(F)), Faces[F]);
  const char* Aligns[] = {"", "Center", "Left", "Right"};
  for (int A = ahNone; A <= ahRight; ++A) EXPECT_EQ(GetAlign(TAlignType(A)), Aligns[A]);
  const char* VAligns[] = {"", "BaseLine", "Bottom", "Middle", "Top"};
  for (int A = avNone; A <= avTop; ++A) EXPECT_EQ(GetAlignVertical(TAlignVerticalType(A)), VAligns[A]);
  const char* Images[] = {"",     "AbsBottom", "AbsMiddle", "BaseLine", "Bottom",
                          "Left", "Middle",    "Right",     "TextTop",  "Top"};
  for (int A = aiNone; A <= aiTop; ++A) EXPECT_EQ(GetAlignImage(TAlignImageType(A)), Images[A]);
  // Values outside the enumeration, one past the last or one below the first, raise an error
  // instead of reading beyond the table.
  EXPECT_THROW(GetAlign(TAlignType(4)), vcl::ERangeError);
  EXPECT_THROW(GetFontSize(TFontSizeType(-1)), vcl::ERangeError);
}

TEST(HtmlTexts, MessagesByteForByte) {
  struct TCase {
    const AnsiString& Text;
    const char* Bytes;
  } Cases[] = {
      {html::SGeneratorName(), "HobHTML Creator version 2.8"},
      {html::SMessageCaption(), "HobHTML Creator"},
      {html::SCannotCreateFile(), "Nelze vytvo\xF8it soubor pro v\xFDstup."},
      {html::SFontAllNone(), "Nastaveno vse na NONE a tak se prikaz FONT nemusi pouzit."},
      {html::SBaseFontAllNone(), "Nastaveno vse na NONE a tak se prikaz BASEFONT nemusi pouzit."},
      {html::STableColorsNoBorder(),
       "Nastaveny barvy pro tabulku, ale k tomu se musi take nastavit border. HTML to vyzaduje."},
      {html::SUnknownCommand(), "Chybny znak v textu, neumim rozpoznat - "},
      {html::SObjectWithoutClassID(),
       "Musite zadat ClassID objektu. Prazdny objekt nelze vlozit.\x0A\x0DPrikaz ignoruji."},
  };
  // Non-ASCII letters are spelled as code page bytes, such as F8 for ř and FD for ý. The text
  // about the missing class ID breaks its line with line feed before carriage return, the reverse
  // of the line ends in the report.
  for (const auto& C : Cases) EXPECT_EQ(C.Text, C.Bytes);
}

TEST_F(HtmlWriter, SwitchesHeadingsAndFonts) {
  const std::string B = Body([](THobHTMLCreator& W) {
    W.Bold(false);  // nothing open: nothing written
    W.Bold(true);
    // Bold is a switch, not a counter: the second call writes nothing, and a single Bold(false)
    // would end it.
    W.Bold(true);
    W.Italic(true);
    W.Underline(true);
    W.Center(true);
    W.WriteText("x");
    W.Height(htOFF);
    W.Height(htH2);
    // Starting a heading closes the one still open, so H2 ends up empty. Fonts and paragraphs do
    // the same, which is where the empty FONT and P pairs in the result come from.
    W.Height(htH3);
    W.FontON(0x0000FF, ffArial, fs3);
    W.FontON(HtmlNoColor, ffTimes, fsNone);
    W.WriteBoldText("b");  // bold already on: closed afterwards
    // WriteBoldText has already closed the bold text opened at the start, so this call writes
    // nothing.
    W.Bold(false);
    W.IndexUp("2");
    W.IndexDown("i");
    W.WriteNonbreakingSpace();
    W.WriteMathChar(mcPlusMn);
    W.WriteMathChar(mcDiv);
    W.WriteMathChar(mcTimes);
    W.WriteMathChar(mcDeg);
    W.WriteSpecialChar(scCopyright);
    W.WriteSpecialChar(scRegistred);
    W.WriteSpecialChar(scTM);
    W.WriteSpecialChar(scSectionSign);
    W.EndOfLine();
    W.WriteComment("c");
    W.BaseFont(0x00FF00, ffCourierNew, fsMinus2);
    W.ParagraphBegin(ahNone);
    W.ParagraphBegin(ahRight);
  });
  // Open tags are closed in one fixed order, not in reverse order of opening, so the closing tags
  // here do not nest with the opening ones.
  EXPECT_EQ(B,
            "<B><I><U><CENTER>x<H2></H2><H3><FONT Color=#FF0000 Face=Arial Size=3></FONT>"
            "<FONT Face=\"Times New Roman\">b</B><SUP>2</SUP><SUB>i</SUB>"
            "&nbsp;&plusmn;&div;&times;&deg;&copy;&reg;&#153;&sect;<BR>\r\n"
            "<!-- c -->\r\n"
            "<BASEFONT Color=#00FF00 Face=\"Courier New\" Size=-2>\r\n"
            "<P></P>\r\n"
            "<P Align=Right>"
            // KontrolaSyntax: italic, underline, centre, heading, font, paragraph, then the line break.
            "</I></U></CENTER></H3></FONT></P>\r\n\r\n");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HtmlWriter, FontsWithNothingSetWarnAndStillWrite) {
  const std::string B = Body([](THobHTMLCreator& W) {
    W.FontON(HtmlNoColor, ffNone, fsNone);
    W.FontOFF();
    // The font is already closed, so the second call leaves no trace in the result.
    W.FontOFF();
    W.BaseFont(HtmlNoColor, ffNone, fsNone);
  });
  EXPECT_EQ(B, "<FONT></FONT><BASEFONT>\r\n\r\n");
  // A font without any attribute is only reported; the bare tag is still written, so that a later
  // FontOFF has its partner.
  const std::vector<TRecordedBox> Expected = {
      {"Nastaveno vse na NONE a tak se prikaz FONT nemusi pouzit.", "HobHTML Creator", 0x40},
      {"Nastaveno vse na NONE a tak se prikaz BASEFONT nemusi pouzit.", "HobHTML Creator", 0x40}};
  EXPECT_EQ(Boxes(), Expected);
}

TEST_F(HtmlWriter, FormattedText) {
  // A backslash and a letter switch a format on, and a backslash with a minus ends all of them.
  // Repeating a format that is on closes and reopens it, as the empty B pair shows. Whatever is
  // open at the end of the text is closed there, and letters are told apart by case, so a small b
  // is unknown.
  struct TCase {
    const char* Text;
    const char* Html;
    const char* Unknown;  // the letters reported, in order
  } Cases[] = {
      {"x\\^2\\- = 4", "x<SUP>2</SUP> = 4", ""},
      {"abc", "abc", ""},
      {"", "", ""},
      {"\\Bbold", "<B>bold</B>", ""},
      {"H\\_2\\-O", "H<SUB>2</SUB>O", ""},
      {"\\B\\Ia\\B\\-", "<B><I>a</B><B></B></I>", ""},
      {"\\Sa\\Nb\\Sc", "<FONT Face=Symbol>a</FONT>b<FONT Face=Symbol>c</FONT>", ""},
      {"\\S\\Sa", "<FONT Face=Symbol></FONT><FONT Face=Symbol>a</FONT>", ""},
      {"\\^\\_x", "<SUP><SUB>x</SUP></SUB>", ""},
      {"a\\Qb", "ab", "Q"},
      {"\\bx", "x", "b"},
      // A doubled backslash is no escape: the second one is an unknown command and the letter after
      // it is taken as that command's letter.
      {"a\\\\bc", "ac", "\\"},
      {"end\\", "end", "\\"},
  };
  for (const auto& C : Cases) {
    // Without this the boxes of the previous case would be counted again.
    Boxes().clear();
    const std::string B = Body([&](THobHTMLCreator& W) { W.WriteFormatedText(C.Text); });
    // Formatted text ends its own line, and Close adds the second line break.
    EXPECT_EQ(B, std::string(C.Html) + "\r\n\r\n") << C.Text;
    std::string Letters;
    for (const auto& Box : Boxes()) {
      ASSERT_EQ(Box.Text.substr(0, Box.Text.size() - 1), "Chybny znak v textu, neumim rozpoznat - ");
      EXPECT_EQ(Box.Caption, "HobHTML Creator");
      EXPECT_EQ(Box.Type, 0x40u);
      // The offending character is the last one of the message, so joining them gives the order in
      // which they were reported.
      Letters += Box.Text.back();
    }
    EXPECT_EQ(Letters, C.Unknown) << C.Text;
  }
}

TEST_F(HtmlWriter, ListsRulesImagesObjects) {
  const std::string B = Body([](THobHTMLCreator& W) {
    W.OrderListBegin(mtA);
    W.WriteListItem("one");
    W.WriteListItem("two");
    W.OrderListEnd();
    // The list is already closed, so this second end writes nothing.
    W.OrderListEnd();
    W.OrderListBegin(mtNone);
    W.OrderListBegin(mtSmalli);  // closes the first
    W.WriteDefinitionList("d");
    W.HorizontalRule(ahNone, HtmlNoColor, 0, false);
    W.HorizontalRule(ahCenter, 0x0000FF, 3, true);
    // Only zero leaves the size out; a negative size is written as it is.
    W.HorizontalRule(ahNone, HtmlNoColor, -2, false);
    W.ImageInsert("a.gif", aiNone, "", 0, 0, 0);
    // An empty file name still gives a tag, and the alternative text goes out unescaped, angle
    // brackets included.
    W.ImageInsert("", aiTextTop, "alt <x>", 1, 20, 30);
    W.ActiveXInsert("1234-AB", aiNone, 0, 0, 0);
    W.ActiveXInsert("X", aiAbsMiddle, 2, 100, 50);
    // Without a class ID nothing is written at all, which is stricter than the font case: there
    // the warning is shown and the tag still goes out. The box type differs as well, 0x30 instead
    // of 0x40.
    W.ActiveXInsert("", aiLeft, 1, 1, 1);
  });
  EXPECT_EQ(B, Lines({"<OL Type=A>", "<LI>one</LI>", "<LI>two</LI>", "</OL>", "<OL>", "</OL>", "<OL Type=i>",
                      "<DD>d</DD>", "<HR>", "<HR Align=Center Color=#FF0000 Size=3 NoShade>", "<HR Size=-2>",
                      R"(<IMG SRC="a.gif">)", R"(<IMG SRC="" Align=TextTop Alt="alt <x>" Border=1 Width=20 Height=30>)",
                      R"(<OBJECT ClassID="clsid:1234-AB"></OBJECT>)",
                      R"(<OBJECT ClassID="clsid:X" Align=AbsMiddle Border=2 Width=100 Height=50></OBJECT>)",
                      // the writer's end closes the open list
                      "</OL>", ""}));
  const std::vector<TRecordedBox> Expected = {
      {"Musite zadat ClassID objektu. Prazdny objekt nelze vlozit.\n\rPrikaz ignoruji.", "HobHTML Creator", 0x30}};
  EXPECT_EQ(Boxes(), Expected);
  // These texts bring the leading space and the attribute name along, unlike the alignment tables,
  // which return the bare value.
  const char* Marks[] = {"", " Type=1", " Type=A", " Type=a", " Type=I", " Type=i"};
  for (int M = mtNone; M <= mtSmalli; ++M) EXPECT_EQ(GetMarkType(TMarkType(M)), Marks[M]);
}

TEST_F(HtmlWriter, HyperLinks) {
  const std::string B = Body([](THobHTMLCreator& W) {
    // The first argument names an anchor and the second is the target. The bare word kap2 becomes
    // a link within the page and gets a number sign, while index.htm and x.htm#a are written
    // unchanged.
    W.HyperLinkBegin("", "kap2");
    // Links do not nest: starting one closes the link before it. The last link of this test is
    // left open and is closed by Close.
    W.HyperLinkBegin("", "index.htm");
    W.HyperLinkBegin("kap2", "");
    W.HyperLinkEnd();
    W.HyperLinkEnd();
    W.HyperLinkBegin("n", "x.htm#a");
    W.WriteText("t");
  });
  EXPECT_EQ(B, R"(<A HRef="#kap2"></A><A HRef="index.htm"></A><A Name="kap2"></A><A Name="n" HRef="x.htm#a">t</A>)"
               "\r\n");
}

TEST_F(HtmlWriter, Tables) {
  const std::string B = Body([](THobHTMLCreator& W) {
    W.TableCellEnd();  // nothing open: nothing written
    W.TableEnd();
    W.TableBegin(ahNone, HtmlNoColor, "", 0, HtmlNoColor, HtmlNoColor, HtmlNoColor, 0, 0);
    // The third argument is placed directly behind the attribute name Backcolor, so the caller has
    // to supply the equals sign. The colour 0x0000FF goes to BorderColor and 0xFF0000 to
    // BorderColorLight.
    W.TableBegin(ahLeft, 0x00FF00, "=#123456", 2, 0x0000FF, HtmlNoColor, 0xFF0000, 4, -1);
    // A border colour with border 0 shows the warning, and the colour is left out of the tag.
    W.TableBegin(ahNone, HtmlNoColor, "", 0, HtmlNoColor, 0x000001, HtmlNoColor, 1, 2);
    W.TableRowNew(ahNone, HtmlNoColor, avNone);
    W.TableRowNew(ahCenter, 0x808080, avTop);
    W.TableHeaderCellBegin(ahNone, HtmlNoColor, false, avNone, 0, 0);
    W.WriteText("h");
    W.TableHeaderCellEnd();
    W.TableCellBegin(ahRight, 0x0000FF, true, avMiddle, 50, 10);
    // Unlike paragraphs or lists, cells and tables may be nested, so opening one does not close
    // another. The writer counts how many are open, and an end without an open partner writes
    // nothing.
    W.TableCellBegin(ahNone, HtmlNoColor, false, avNone, 0, 0);
    W.TableHeaderCellEnd();  // either end closes a cell of either kind
    W.TableCellEnd();
    W.TableCellEnd();
    W.TableEnd();
    W.TableEnd();
    W.TableEnd();
    // Three tables were opened, so this fourth end is dropped and the result has three closing
    // tags.
    W.TableEnd();
  });
  EXPECT_EQ(B, Lines({"<TABLE CellPadding=0 CellSpacing=0>",
                      "<TABLE Align=Left bgColor=#00FF00 Backcolor=#123456 Border=2 BorderColor=#FF0000 "
                      "BorderColorLight=#0000FF CellPadding=4 CellSpacing=-1>",
                      "<TABLE CellPadding=1 CellSpacing=2>", "<TR>", "<TR Align=Center bgColor=#808080 VAlign=Top>",
                      "<TH>h</TH>", "<TD Align=Right bgColor=#FF0000 NoWrap VAlign=Middle Width=50 Height=10><TD></TH>",
                      "</TD>", "</TABLE>", "</TABLE>", "</TABLE>", ""}));
  const std::vector<TRecordedBox> Expected = {
      {"Nastaveny barvy pro tabulku, ale k tomu se musi take nastavit border. HTML to vyzaduje.", "HobHTML Creator",
       0x40}};
  EXPECT_EQ(Boxes(), Expected);
}

TEST_F(HtmlWriter, ClosingRunsKontrolaSyntaxButLeavesTables) {
  // The calls open the tags in exactly the reverse of the fixed closing order, so here the result
  // nests properly.
  const std::string B = Body([](THobHTMLCreator& W) {
    W.TableBegin(ahNone, HtmlNoColor, "", 0, HtmlNoColor, HtmlNoColor, HtmlNoColor, 0, 0);
    W.TableCellBegin(ahNone, HtmlNoColor, false, avNone, 0, 0);
    W.HyperLinkBegin("", "a");
    W.ParagraphBegin(ahLeft);
    W.OrderListBegin(mt1);
    W.FontON(HtmlNoColor, ffSymbol, fsNone);
    W.Height(htH1);
    W.Center(true);
    W.Underline(true);
    W.Italic(true);
    W.Bold(true);
  });
  // The table and its cell get no closing tags: the caller has to end them before Close. All the
  // other tags are closed by the writer.
  EXPECT_EQ(B,
            "<TABLE CellPadding=0 CellSpacing=0>\r\n"
            "<TD><A HRef=\"#a\"><P Align=Left><OL Type=1>\r\n"
            "<FONT Face=Symbol><H1><CENTER><U><I><B>"
            "</B></I></U></CENTER></H1></FONT></OL>\r\n</P>\r\n</A>\r\n");
}

TEST_F(HtmlWriter, InlineWritesReachTheFileAtOnce) {
  const std::string Name = Dir.File("i.htm");
  THobHTMLCreator W(Name, "T", HtmlNoColor, HtmlNoColor, "");
  // The head is already in the file when the constructor returns, so a full disk shows up there
  // and not at the first write.
  EXPECT_EQ(ReadFile(Name), Head());
  W.WriteComment("line");  // a line write may wait...
  W.WriteText("abc");      // ...until the next inline write takes it along
  EXPECT_EQ(ReadFile(Name), Head() + "<!-- line -->\r\nabc");
  W.Bold(true);
  EXPECT_EQ(ReadFile(Name), Head() + "<!-- line -->\r\nabc<B>");
  W.Close();
  EXPECT_TRUE(W.IsClosed());
  // The end must not be written twice, which matters because the destructor runs after an explicit
  // Close too.
  W.Close();  // a second close does nothing
  EXPECT_EQ(ReadFile(Name),
            Head() + "<!-- line -->\r\nabc<B></B>\r\n" + Lines({"<!-- ***** END ***** -->", "</BODY>", "</HTML>"}));
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([&] { W.WriteText("late"); }), EBADF);  // a write after Close fails
}

TEST_F(HtmlWriter, Code1250TextsReadBackByteForByte) {
  const std::string Name = Dir.File("cz.htm");
  // The _cp literal turns the source text into code page 1250, so string lengths and positions
  // count one byte per letter.
  const AnsiString Title = "Výpočet nosníku"_cp;
  const AnsiString Text = "Příliš žluťoučký kůň úpěl ďábelské ódy: <&> \"x\""_cp;  // written unescaped
  {
    THobHTMLCreator W(Name, Title, HtmlNoColor, HtmlNoColor, "");
    W.ParagraphBegin(ahCenter);
    W.WriteBoldText(Text);
    W.ParagraphEnd();
    W.WriteFormatedText("\\BŠířka\\- = 2 m"_cp);
    W.Close();
  }
  // The title and texts are joined in as code page strings, and the last CR LF before End()
  // belongs to WriteFormatedText.
  const std::string Expected = Lines({"<HTML>", kDocType, kMetaType, kMetaGenerator, "<HEAD>"}) + "<TITLE>" + Title +
                               "</TITLE>\r\n" + Lines({"</HEAD>", "<BODY>", "<!-- ***** BEGIN ***** -->"}) +
                               "<P Align=Center><B>" + Text + "</B></P>\r\n" + "<B>" + "Šířka"_cp + "</B> = 2 m\r\n" +
                               End();
  EXPECT_EQ(ReadFile(Name), Expected);
  // The bytes of the code page, not UTF-8: "ř" is F8, "ů" F9, "ť" 9D.
  EXPECT_EQ(Title.substr(0, 4), "V\xFDpo");
  EXPECT_NE(ReadFile(Name).find("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2"), std::string::npos);
}

TEST_F(HtmlWriter, FileThatCannotBeCreated) {
  struct TCase {
    std::string Name;
    int Code;
  } Cases[] = {
      {Dir.File("missing/dir/r.htm"), ENOENT},
      {Dir.File(""), EISDIR},
      // The system would stop at the zero byte and create "cut" instead.
      {Dir.File("cut") + std::string(1, '\0') + ".htm", EINVAL},
  };
  for (const auto& C : Cases) {
    Boxes().clear();
    // The same text is expected twice, once in the message box and once in the exception, with
    // line feed and carriage return before the file name.
    const AnsiString Text = "Nelze vytvořit soubor pro výstup.\n\r"_cp + C.Name;
    try {
      THobHTMLCreator W(C.Name, "T", HtmlNoColor, HtmlNoColor, "");
      ADD_FAILURE() << "no writer may result: " << C.Name;
    } catch (const vcl::EInOutError& E) {
      EXPECT_EQ(E.ErrorCode(), C.Code) << C.Name;
      EXPECT_EQ(E.GetMessage(), Text);
    }
    const std::vector<TRecordedBox> Expected = {{Text, "HobHTML Creator", 0x40}};
    EXPECT_EQ(Boxes(), Expected) << C.Name;
  }
  // The failed attempts must leave nothing behind: neither the missing folder nor a file under the
  // shortened name.
  EXPECT_NE(access(Dir.File("missing").c_str(), F_OK), 0);
  EXPECT_NE(access(Dir.File("cut").c_str(), F_OK), 0);
}

TEST_F(HtmlWriter, FailedWriteRaisesTheIoError) {
  // This device can be opened but refuses written data for lack of space, so creating the file
  // succeeds and the failure comes from writing. Systems without it skip the test.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // The head cannot be written.
  EXPECT_EQ(ErrorCodeOf<vcl::EInOutError>([] { THobHTMLCreator W("/dev/full", "T", HtmlNoColor, HtmlNoColor, ""); }),
            ENOSPC);
  EXPECT_TRUE(Boxes().empty());  // an output error is raised, not shown
}

TEST_F(HtmlWriter, DiskFullInTheMiddleOfAReport) {
  // A file size limit stands in for a full disk: writes beyond it fail with EFBIG.
  const std::string Name = Dir.File("full.htm");
  THobHTMLCreator W(Name, "T", HtmlNoColor, HtmlNoColor, "");
  W.WriteText("before");
  // Exceeding the limit sends SIGXFSZ, which ends the process by default. With the signal ignored,
  // the write returns EFBIG and the writer can turn it into an exception.
  const auto Previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit Old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Old), 0);
  rlimit Small = Old;
  // The text "before" takes 6 of the 10 bytes, so 4 remain and the next 100 cannot fit. Only the
  // soft limit is lowered, since an unprivileged process could not raise the hard one again.
  Small.rlim_cur = Head().size() + 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
  const int Code = ErrorCodeOf<vcl::EInOutError>([&] { W.WriteText(std::string(100, 'x')); });
  const int CloseCode = ErrorCodeOf<vcl::EInOutError>([&] { W.Close(); });
  // The limit and the signal are restored before the results are checked, so that reports of the
  // test run itself are not cut off by the small limit.
  setrlimit(RLIMIT_FSIZE, &Old);
  std::signal(SIGXFSZ, Previous);
  EXPECT_EQ(Code, EFBIG);
  EXPECT_EQ(CloseCode, EFBIG);  // the end cannot be written either
  // The writer counts as closed although Close raised an error, so its destructor does not try to
  // write the end again.
  EXPECT_TRUE(W.IsClosed());
  // What was written before the failure is there, up to the limit.
  EXPECT_EQ(ReadFile(Name).substr(0, Head().size() + 6), Head() + "before");
}

}  // namespace
