#pragma once
// Records the failures handed to vcl::ReportDestructorError while the log lives, in place of the
// default handler; the previous handler comes back when the log goes. One log at a time.
#include <string>
#include <vector>

namespace loma::test {

class TDestructorErrorLog {
 public:
  TDestructorErrorLog();
  ~TDestructorErrorLog();
  TDestructorErrorLog(const TDestructorErrorLog&) = delete;
  TDestructorErrorLog& operator=(const TDestructorErrorLog&) = delete;

  // One "<class>: <message>" per failure, in the order reported.
  const std::vector<std::string>& Entries() const noexcept { return FEntries; }

 private:
  std::vector<std::string> FEntries;
};

}  // namespace loma::test
