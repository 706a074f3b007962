/*
 * Opens a document or address through a replaceable function in an atomic variable, at first Qt's
 * desktop opener.
 */
#include "platform/vcl/ShellApi.h"

#include <QDesktopServices>
#include <QUrl>
#include <atomic>

#include "platform/qt/QtText.h"

namespace vcl {

namespace {
bool DesktopOpener(const AnsiString& AUrl) {
  return QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(AUrl), QString(), QUrl::AssumeLocalFile));
}
std::atomic<TDocumentOpener> GOpener{&DesktopOpener};
}  // namespace

TDocumentOpener SetDocumentOpener(TDocumentOpener AOpener) noexcept {
  // Null puts the desktop opener back, so GOpener always holds a function that ShellExecuteA can
  // call untested.
  return GOpener.exchange(AOpener ? AOpener : &DesktopOpener);
}

std::intptr_t ShellExecuteA(HWND, const AnsiString& AOperation, const AnsiString& AFile, const AnsiString& AParameters,
                            const AnsiString&, int) {
  if (!(AOperation.empty() || AOperation == "open") || !AParameters.empty()) return SE_ERR_NOASSOC;
  if (AFile.empty()) return SE_ERR_FNF;
  // ShellExecute results above 32 mean success.
  return GOpener.load()(AFile) ? 42 : SE_ERR_NOASSOC;
}

}  // namespace vcl
