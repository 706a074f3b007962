// The URL label: the address rules, caption and hint, the link and passive looks from the desktop's
// MIME handlers, and the single address a click hands to the desktop's opener.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "VclFixture.h"
#include "lomacomp/display/HobURLLbl.h"
#include "platform/rtl/FormFile.h"
#include "platform/rtl/MimeHandlers.h"
#include "platform/vcl/Design.h"
#include "platform/vcl/ShellApi.h"

namespace {

using namespace loma;
namespace fs = std::filesystem;

std::vector<std::string> GOpened;
bool RecordOpen(const vcl::AnsiString& AUrl) {
  GOpened.push_back(AUrl);
  return true;
}

// A desktop of its own: the XDG directories point into a temporary folder while a test runs.
class TDesktop {
 public:
  TDesktop() {
    FRoot = fs::temp_directory_path() / ("loma-desktop-" + std::to_string(::getpid()));
    fs::remove_all(FRoot);
    fs::create_directories(FRoot / "config");
    fs::create_directories(FRoot / "data/applications");
    for (const char* V : kVars) {
      const char* Old = std::getenv(V);
      FSaved[V] = Old ? std::optional<std::string>(Old) : std::nullopt;
    }
    setenv("XDG_CONFIG_HOME", (FRoot / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (FRoot / "none").c_str(), 1);
    setenv("XDG_DATA_HOME", (FRoot / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (FRoot / "none").c_str(), 1);
  }
  ~TDesktop() {
    for (const auto& [Name, Value] : FSaved)
      Value ? (void)setenv(Name.c_str(), Value->c_str(), 1) : (void)unsetenv(Name.c_str());
    fs::remove_all(FRoot);
  }
  void App(const std::string& AId, const std::string& AExec = "prog %u") {
    std::ofstream(FRoot / "data/applications" / AId) << "[Desktop Entry]\nType=Application\nExec=" << AExec << "\n";
  }
  void MimeApps(const std::string& AText) { std::ofstream(FRoot / "config/mimeapps.list") << AText; }
  void Cache(const std::string& AText) { std::ofstream(FRoot / "data/applications/mimeinfo.cache") << AText; }
  void Globs(const std::string& AText) {
    fs::create_directories(FRoot / "data/mime");
    std::ofstream(FRoot / "data/mime/globs2") << AText;
  }

 private:
  static constexpr const char* kVars[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
  fs::path FRoot;
  std::map<std::string, std::optional<std::string>> FSaved;
};

class URLLabelTest : public vcltest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    GOpened.clear();
    FOldOpener = vcl::SetDocumentOpener(&RecordOpen);
  }
  void TearDown() override {
    vcl::SetDocumentOpener(FOldOpener);
    FormTest::TearDown();
  }
  // A desktop that opens web pages and e-mail links.
  void Handlers(bool AWeb, bool AMail) {
    std::string List = "[Default Applications]\n";
    if (AWeb) {
      Desktop.App("browser.desktop", "browser %u");
      List += "text/html=browser.desktop\n";
    }
    if (AMail) {
      Desktop.App("mailer.desktop", "mailer %u");
      List += "x-scheme-handler/mailto=mailer.desktop\n";
    }
    Desktop.MimeApps(List);
  }
  THobURLLbl* Make() {
    auto* L = new THobURLLbl(Form.get());
    L->SetParent(Form.get());
    L->SetBounds(10, 10, 150, 17);
    return L;
  }
  TDesktop Desktop;
  vcl::TDocumentOpener FOldOpener = nullptr;
};

TEST_F(URLLabelTest, MimeHandlersComeFromTheListsWhoseEntriesExist) {
  EXPECT_EQ(vcl::FindMimeHandler("text/html"), "");
  Desktop.App("good.desktop", "good --new %U");
  Desktop.App("noexec.desktop", "");
  Desktop.MimeApps(
      "[Added Associations]\ntext/plain=good.desktop;\n"
      "[Default Applications]\ntext/html=missing.desktop;noexec.desktop;good.desktop\n"
      "x-scheme-handler/mailto=missing.desktop\n");
  Desktop.Cache("[MIME Cache]\nimage/png=good.desktop;\nx-scheme-handler/mailto=gone.desktop;\n");
  struct TCase {
    const char* Mime;
    const char* Handler;
  } Cases[] = {
      {"text/html", "good.desktop"},    // the first listed entry that exists and can be started
      {"text/plain", "good.desktop"},   // an added association
      {"image/png", "good.desktop"},    // from the cache
      {"x-scheme-handler/mailto", ""},  // listed, but no entry exists
      {"text/xml", ""},
      {"", ""},
  };
  for (const TCase& C : Cases) EXPECT_EQ(vcl::FindMimeHandler(C.Mime), C.Handler) << C.Mime;
  EXPECT_EQ(vcl::GetMimeOpenCommand("text/html"), "good --new %U");
  EXPECT_EQ(THobURLLbl::GetProgramPathFromExt(".HTM"), "good --new %U");
  EXPECT_EQ(THobURLLbl::GetProgramPathFromExt(".txt"), "");

  // Other extensions take their type from the shared MIME database: the highest weight wins, case
  // matters only for a glob marked "cs".
  Desktop.App("viewer.desktop", "viewer %f");
  Desktop.App("editor.desktop", "editor %f");
  Desktop.MimeApps(
      "[Default Applications]\ntext/html=good.desktop\nimage/png=viewer.desktop\ntext/x-c=editor.desktop\n"
      "text/x-csrc=viewer.desktop\n");
  Desktop.Globs(
      "# comment\n50:image/png:*.png\n80:text/x-csrc:*.c\n50:text/x-c:*.c\n50:text/x-c++src:*.C:cs\n"
      "50:application/zip:*.zip\n");
  struct TExt {
    const char* Ext;
    const char* Command;
  } Exts[] = {
      {".png", "viewer %f"},
      {".PNG", "viewer %f"},
      {".c", "viewer %f"},  // weight 80 over 50
      {".zip", ""},         // a type without a handler
      {".txt", ""},
      {"png", ""},
      {"", ""},                    // unknown, no dot, nothing
      {".html", "good --new %U"},  // not in this database
  };
  for (const TExt& E : Exts) EXPECT_EQ(THobURLLbl::GetProgramPathFromExt(E.Ext), E.Command) << E.Ext;
  EXPECT_EQ(vcl::MimeTypeOfExtension(".C"), "text/x-c++src");
  EXPECT_EQ(vcl::MimeTypeOfExtension(".c"), "text/x-csrc");
}

TEST_F(URLLabelTest, AddressesSetTheLinkTypeAndLoseTheirPrefix) {
  THobURLLbl* L = Make();
  EXPECT_EQ(L->GetURL(), DefaultWebAddress);
  EXPECT_EQ(L->GetCaption(), DefaultWebAddress);
  EXPECT_EQ(L->GetHint(), DefaultWebAddress);
  struct TCase {
    const char* Value;
    LinkType Before;
    const char* URL;
    LinkType After;
  } Cases[] = {
      {"HTTP://www.Loma.cz/Index.html", mailto, "www.Loma.cz/Index.html", http},
      {"jan.novak@firma.cz", http, "jan.novak@firma.cz", mailto},
      {"MailTo:jan@firma.cz", http, "jan@firma.cz", mailto},
      {"www.firma.cz/~jan@doma", mailto, "www.firma.cz/~jan@doma", http},  // "/" is tested last
      {"www.firma.cz", mailto, "www.firma.cz", mailto},                    // neither: the type stays
      {"ftp://server/file", mailto, "ftp://server/file", http},
      {"http://", mailto, "", http},
      {"mailto:", http, "", http},
  };
  for (const TCase& C : Cases) {
    L->SetURL("x");  // a different value first, so that every case is a change
    L->SetLinkType(C.Before);
    L->SetURL(C.Value);
    EXPECT_EQ(L->GetURL(), C.URL) << C.Value;
    EXPECT_EQ(L->GetLinkType(), C.After) << C.Value;
  }
}

TEST_F(URLLabelTest, CaptionAndHintFollowTheAddressUntilTheCaptionIsSet) {
  THobURLLbl* L = Make();
  L->SetURL("jan@firma.cz");
  L->SetShowPrefix(true);
  EXPECT_EQ(L->GetCaption(), "mailto:jan@firma.cz");
  EXPECT_EQ(L->GetHint(), "mailto:jan@firma.cz");
  L->SetLinkType(http);
  EXPECT_EQ(L->GetCaption(), "http://jan@firma.cz");
  L->SetShowPrefix(false);
  L->SetURLAsHint(false);
  EXPECT_EQ(L->GetHint(), "");
  L->SetURLAsHint(true);
  EXPECT_EQ(L->GetHint(), "jan@firma.cz");
  L->SetCaption("Napište nám");
  L->SetURL("www.firma.cz/kontakt");
  EXPECT_EQ(L->GetCaption(), "Napište nám");
  EXPECT_EQ(L->GetHint(), "www.firma.cz/kontakt");
  EXPECT_EQ(L->GetURLCaption(), "www.firma.cz/kontakt");

  // The form keeps an explicit caption, and only an explicit one.
  Handlers(false, true);  // the desktop opens e-mail links only
  auto* Plain = Make();
  Plain->SetName("Plain");
  Plain->SetURL("jan@firma.cz");
  ASSERT_EQ(Plain->GetCursor(), URLLinkCursor);
  L->SetName("Set");
  Form->SetName("F");
  const std::string Text = vcl::ComponentToText(Form.get());
  vcl::TForm Read(nullptr);
  vcl::TextToComponent(Text, &Read);
  auto* ReadSet = dynamic_cast<THobURLLbl*>(Read.FindComponent("Set"));
  auto* ReadPlain = dynamic_cast<THobURLLbl*>(Read.FindComponent("Plain"));
  ASSERT_TRUE(ReadSet && ReadPlain) << Text;
  // Read back, the e-mail label looks like a link again.
  EXPECT_EQ(ReadPlain->GetLinkType(), mailto);
  EXPECT_EQ(ReadPlain->GetCaption(), "jan@firma.cz");
  EXPECT_EQ(ReadPlain->GetFont()->GetColor(), vcl::clBlue);
  EXPECT_EQ(ReadPlain->GetCursor(), URLLinkCursor);
  ReadSet->SetURL("a@b.cz");
  ReadPlain->SetURL("a@b.cz");
  EXPECT_EQ(ReadSet->GetCaption(), "Napište nám");
  EXPECT_EQ(ReadPlain->GetCaption(), "a@b.cz");
}

TEST_F(URLLabelTest, TheLookFollowsWhatTheDesktopCanOpen) {
  Handlers(true, false);
  THobURLLbl* L = Make();
  EXPECT_TRUE(L->GetLinkAble());
  EXPECT_EQ(L->GetFont()->GetColor(), vcl::clBlue);
  EXPECT_TRUE(L->GetFont()->GetStyle().Contains(vcl::fsUnderline));
  EXPECT_EQ(L->GetCursor(), URLLinkCursor);
  EXPECT_EQ(L->GetPassiveFont()->GetColor(), vcl::clWindowText);
  // No mail handler: a switch to e-mail looks passive at once, and the default address follows.
  L->SetLinkType(mailto);
  EXPECT_EQ(L->GetURL(), DefaultMailAddress);
  EXPECT_FALSE(L->GetLinkAble());
  EXPECT_FALSE(L->GetFont()->GetStyle().Contains(vcl::fsUnderline));
  EXPECT_EQ(L->GetCursor(), vcl::crDefault);
  L->SetURL("www.firma.cz/");  // back to the web through the address
  EXPECT_TRUE(L->GetLinkAble());
  EXPECT_EQ(L->GetCursor(), URLLinkCursor);
  L->SetLinkType(mailto);  // not the default address: it stays
  EXPECT_EQ(L->GetURL(), "www.firma.cz/");
  L->SetLabelType(Link);  // forced link
  EXPECT_EQ(L->GetFont()->GetColor(), vcl::clBlue);
  L->SetLabelType(Passive);
  EXPECT_NE(L->GetFont()->GetColor(), vcl::clBlue);
  // A new link font shows at the next refresh only.
  vcl::TFont Red;
  Red.SetColor(vcl::clRed);
  L->SetLinkFont(&Red);
  EXPECT_NE(L->GetFont()->GetColor(), vcl::clRed);
  L->SetLabelType(Link);
  EXPECT_EQ(L->GetFont()->GetColor(), vcl::clRed);

  const QCursor* Hand = reinterpret_cast<const QCursor*>(vcl::Screen()->GetCursors(URLLinkCursor));
  ASSERT_NE(Hand, nullptr);
  EXPECT_EQ(Hand->hotSpot(), QPoint(0, 0));
  EXPECT_EQ(Hand->pixmap().size(), QSize(32, 32));
}

TEST_F(URLLabelTest, AClickOpensTheBuiltAddressAsOneArgument) {
  Handlers(true, true);
  THobURLLbl* L = Make();
  int Clicks = 0;
  L->SetOnClick([&](vcl::TObject*) { ++Clicks; });
  struct TCase {
    const char* URL;
    LabelType Type;
    bool Web, Mail;      // what the desktop can open
    const char* Opened;  // nullptr: nothing
  } Cases[] = {
      {"http://www.firma.cz/a b?x=1&y=2", Auto, true, true, "http://www.firma.cz/a b?x=1&y=2"},
      {"jan@firma.cz", Auto, true, true, "mailto:jan@firma.cz"},
      {"jan@firma.cz", Auto, true, false, nullptr},  // no mail program
      {"jan@firma.cz", Link, true, false, "mailto:jan@firma.cz"},
      {"www.firma.cz/", Passive, true, true, nullptr},
      {"file:///etc/passwd", Auto, true, true, "http://file:///etc/passwd"},  // always under the label's scheme
      {"www.firma.cz/\n--help", Link, true, true, nullptr},                   // control characters: refused
      {"jan@firma.cz?subject=Dotaz&body=Dobr%C3%BD%20den", Auto, true, true,
       "mailto:jan@firma.cz?subject=Dotaz&body=Dobr%C3%BD%20den"},
      // A mail program told to attach a file would send a local file away: such an address is refused.
      {"jan@firma.cz?attach=%2Fetc%2Fpasswd", Auto, true, true, nullptr},
      {"jan@firma.cz?subject=x&Attachment=~%2F.ssh%2Fid_rsa", Auto, true, true, nullptr},
      {"jan@firma.cz?%61ttach=%2Fetc%2Fpasswd", Auto, true, true, nullptr},
  };
  for (const TCase& C : Cases) {
    Handlers(C.Web, C.Mail);
    L->CheckLinkAble();  // the desktop changed under the label
    L->SetLabelType(C.Type);
    L->SetURL("x");
    L->SetURL(C.URL);
    GOpened.clear();
    const int Before = Clicks;
    ShowForm();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(15, 15));
    vcltest::Process();
    EXPECT_EQ(Clicks, Before + 1) << C.URL;
    if (C.Opened) {
      ASSERT_EQ(GOpened.size(), 1u) << C.URL;
      EXPECT_EQ(GOpened[0], C.Opened);
    } else {
      EXPECT_TRUE(GOpened.empty()) << C.URL << " opened " << (GOpened.empty() ? "" : GOpened[0]);
    }
  }
}

TEST_F(URLLabelTest, RenderedLinkAndPassiveLabels) {
  Handlers(true, false);
  THobURLLbl* Web = Make();
  Web->SetURL("http://www.firma.cz/katalog");
  THobURLLbl* Mail = Make();
  Mail->SetTop(34);
  Mail->SetURL("obchod@firma.cz");  // no mail program: passive
  Mail->SetShowPrefix(true);
  Form->SetBounds(0, 0, 200, 60);
  ShowForm();
  const QImage Shot = vcltest::WidgetOf(Form.get())->grab().toImage();
  ASSERT_TRUE(Shot.scaled(Shot.size() * 3).save(QString(LOMA_LOMACOMP_OUTPUT_DIR) + "/url-labels-x3.png"));
  // The link is blue and underlined: a blue pixel in the underline row below the text.
  bool BlueUnderline = false;
  for (int X = Web->GetLeft(); X < Web->GetLeft() + 40; ++X)
    for (int Y = Web->GetTop() + 10; Y < Web->GetTop() + 15; ++Y)
      BlueUnderline |= Shot.pixelColor(X, Y) == QColor(0, 0, 255);
  EXPECT_TRUE(BlueUnderline);
  for (int X = Mail->GetLeft(); X < Mail->GetLeft() + Mail->GetWidth(); ++X)
    for (int Y = Mail->GetTop(); Y < Mail->GetTop() + Mail->GetHeight(); ++Y)
      ASSERT_NE(Shot.pixelColor(X, Y), QColor(0, 0, 255)) << X << "," << Y;
}

TEST(URLLabelRegister, PutsTheLabelOnTheHobCompPage) {
  Register();
  const auto Classes = vcl::GetPaletteComponents("Hob Comp");
  ASSERT_EQ(Classes.size(), 1u);
  EXPECT_EQ(Classes[0], THobURLLbl::StaticClass());
}

}  // namespace

// A form that holds a Hint beside URLAsHint (and no ShowPrefix, whose setter would rewrite the hint)
// reads with the hint of the address, so that written again it reads back to the same text (found by
// the component form fuzz target).
TEST_F(URLLabelTest, AHintThatFollowsTheAddressIsTheAddressAfterReading) {
  const char* Text =
      "object F: TForm\n"
      "  object L: THobURLLbl\n"
      "    Hint = 'mailto:info@example.com'\n"
      "  end\n"
      "end\n";
  vcl::TForm Read(nullptr);
  vcl::TextToComponent(Text, &Read);
  auto* L = dynamic_cast<THobURLLbl*>(Read.FindComponent("L"));
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->GetHint(), L->GetURLCaption());
  const std::string Written = vcl::ComponentToText(&Read);
  vcl::TForm Again(nullptr);
  vcl::TextToComponent(Written, &Again);
  EXPECT_EQ(vcl::ComponentToText(&Again), Written);
}
