/*
 * Keeps a process-wide list of named palette pages, each with its component classes, filled by
 * registration and read back as copies. Pages and the classes within them stay in the order of
 * first registration. One mutex guards the list, and returning copies lets callers iterate after
 * the lock is released.
 */
#include "platform/vcl/Design.h"

#include <algorithm>
#include <mutex>

#include "platform/rtl/ClassRegistry.h"

namespace vcl {

namespace {
struct TPage {
  AnsiString Name;
  std::vector<const TComponentClass*> Classes;
};
std::vector<TPage>& Pages() {
  static std::vector<TPage> List;
  return List;
}
std::mutex& PagesLock() {
  static std::mutex Lock;
  return Lock;
}
}  // namespace

void RegisterComponents(const AnsiString& APage, std::initializer_list<const TComponentClass*> AClasses) {
  // Runs before the lock is taken, so the class registry is not called with PagesLock held.
  for (const TComponentClass* Class : AClasses) RegisterClass(Class);
  const std::lock_guard Guard(PagesLock());
  auto& List = Pages();
  auto It = std::find_if(List.begin(), List.end(), [&](const TPage& P) { return P.Name == APage; });
  if (It == List.end()) It = List.insert(List.end(), TPage{APage, {}});
  for (const TComponentClass* Class : AClasses)
    if (std::find(It->Classes.begin(), It->Classes.end(), Class) == It->Classes.end()) It->Classes.push_back(Class);
}

std::vector<const TComponentClass*> GetPaletteComponents(const AnsiString& APage) {
  const std::lock_guard Guard(PagesLock());
  for (const TPage& Page : Pages())
    if (Page.Name == APage) return Page.Classes;
  return {};
}

std::vector<AnsiString> GetPalettePages() {
  const std::lock_guard Guard(PagesLock());
  std::vector<AnsiString> Result;
  for (const TPage& Page : Pages()) Result.push_back(Page.Name);
  return Result;
}

}  // namespace vcl
