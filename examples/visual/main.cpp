// loma-visual-demo: the cross-section calculator of the demo as a desktop program built on LomaComp:
// the angle's parameters in numeric edits, the check points in a cell grid, the section drawn in a
// bitmap viewer, saved into a data file and reported in HTML. With a display it opens its window;
// without one, or with --screenshots, it plays a scripted session on the offscreen platform and
// saves a picture of each step.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "ScriptedSession.h"
#include "SectionForm.h"
#include "platform/rtl/CodePage.h"

namespace fs = std::filesystem;

namespace {

void Usage(std::FILE* AOut) {
  std::fputs(
      "Usage: loma-visual-demo [--screenshots DIR | --session] [DIRECTORY]\n"
      "\n"
      "The cross-section calculator of the Loma demo as a desktop program: an angle's parameters, its\n"
      "check points in a table, the stresses of an eccentric force drawn on the section, a data file\n"
      "to save and reopen, and an HTML report.\n"
      "\n"
      "With a usable display (DISPLAY or WAYLAND_DISPLAY) it opens its window; the data file\n"
      "section.dat and the report section-report.html are written into DIRECTORY (the current\n"
      "directory when none is given). Without a display it plays a scripted session on the offscreen\n"
      "platform instead: it edits cells, meets a refused value, selects a row and a column, changes\n"
      "the parameters, saves, reopens and writes the report, saving a picture of each step\n"
      "(demo-1-opened.png ... demo-6-saved.png) and the files into DIRECTORY.\n"
      "\n"
      "Options:\n"
      "  --screenshots DIR  play the scripted session (offscreen) with pictures and files in DIR\n"
      "  --session          play the scripted session even when a display is usable\n"
      "  -h, --help         show this text and exit\n",
      AOut);
}

bool SocketExists(const std::string& APath) {
  struct stat St {};
  return stat(APath.c_str(), &St) == 0 && S_ISSOCK(St.st_mode);
}

// A display the window system can reach: a Wayland socket, or an X display (a local one must have its
// socket; a remote one is trusted).
bool DisplayUsable() {
  const char* Platform = std::getenv("QT_QPA_PLATFORM");
  if (Platform && std::string(Platform) == "offscreen") return false;
  if (const char* Wayland = std::getenv("WAYLAND_DISPLAY"); Wayland && *Wayland) {
    const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string Path =
        Wayland[0] == '/' ? std::string(Wayland) : std::string(Runtime ? Runtime : "") + "/" + Wayland;
    if (SocketExists(Path)) return true;
  }
  if (const char* X = std::getenv("DISPLAY"); X && *X) {
    const std::string D = X;
    if (D[0] != ':') return true;
    const std::string Number = D.substr(1, D.find('.') - 1);
    return SocketExists("/tmp/.X11-unix/X" + Number);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bool Session = false, Screenshots = false, HaveDirectory = false;
  fs::path Directory = ".";
  for (int I = 1; I < argc; ++I) {
    const std::string A = argv[I];
    if (A == "-h" || A == "--help") {
      Usage(stdout);
      return 0;
    }
    if (A == "--session") {
      Session = true;
    } else if (A == "--screenshots") {
      if (I + 1 >= argc) {
        std::fprintf(stderr, "loma-visual-demo: --screenshots needs a directory\nTry 'loma-visual-demo --help'.\n");
        return 2;
      }
      Screenshots = Session = true;
      Directory = argv[++I];
      HaveDirectory = true;
    } else if (A.size() > 1 && A[0] == '-') {
      std::fprintf(stderr, "loma-visual-demo: unknown option '%s'\nTry 'loma-visual-demo --help'.\n", A.c_str());
      return 2;
    } else if (HaveDirectory) {
      std::fprintf(stderr, "loma-visual-demo: only one directory may be given ('%s' is the second)\n", A.c_str());
      return 2;
    } else {
      Directory = A;
      HaveDirectory = true;
    }
  }
  if (!Session && !DisplayUsable()) Session = true;
  // The session's pictures are made on the offscreen platform, the same on every machine.
  if (Session && (Screenshots || !DisplayUsable())) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  fs::path Dir = fs::absolute(Directory).lexically_normal();
  if (Dir.has_relative_path() && Dir.filename().empty()) Dir = Dir.parent_path();  // "dir/" as "dir"
  std::error_code Ec;
  fs::create_directories(Dir, Ec);
  if (Ec) {
    std::fprintf(stderr, "loma-visual-demo: cannot create the directory '%s': %s\n", Dir.c_str(), Ec.message().c_str());
    return 1;
  }
  vcl::AnsiString DirCp;
  try {
    DirCp = vcl::Utf8ToCp1250(Dir.string(), vcl::TConversion::Strict);
  } catch (const vcl::EConvertError&) {
    std::fprintf(stderr,
                 "loma-visual-demo: the directory '%s' has characters outside code page 1250, which the libraries' "
                 "file names use; choose another directory\n",
                 Dir.c_str());
    return 1;
  }

  try {
    vcl::TApplication App(argc, argv);
    App.SetTitle("Loma demo");
    visual::TSectionForm Form(nullptr);
    Form.Setup(DirCp, visual::TEditorDocument::MakeDefault());
    App.SetMainForm(&Form);
    Form.Show();
    if (Session) return visual::RunScriptedSession(Form, Dir.string());
    App.Run();
    return 0;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "loma-visual-demo: %s\n", E.what());
    return 1;
  }
}
