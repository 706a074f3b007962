// Failures injected at every write, sync and rename while a data file is updated and closed: the file
// on disk always opens and holds the old document or the new one, block for block.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "datafile_fixture.h"
#include "lomaunit/datafile/detail/DataFileIO.h"
#include "platform/rtl/CodePage.h"

using namespace loma;
using namespace loma::test;
using detail::TFileAccess;
using vcl::AnsiString;
using vcl::Int64;
using vcl::LongInt;

namespace {

// Counts the operations that change the disk and fails the chosen one. A transient failure fails that
// one operation only; a lasting one (a crash, a disk gone) fails every operation from there on.
struct TFaults {
  int FailAt = 0;  // 1-based number of the operation to fail; 0: none
  bool Lasting = false;
  bool Counting = true;
  int Count = 0;
  bool Failed = false;
  // False when the operation is to fail.
  bool Allow() {
    if (!Counting) return true;
    ++Count;
    if ((Lasting && Failed) || Count == FailAt) {
      Failed = true;
      return false;
    }
    return true;
  }
};

// A file stream without a buffer: each write is one write of the system, so a failure injected at
// the N-th write leaves exactly the first N - 1 writes in the file.
class TRawFileStream : public vcl::TStream {
 public:
  TRawFileStream(int AFd, TFaults& AFaults) : FFd(AFd), FFaults(AFaults) {}
  ~TRawFileStream() override { ::close(FFd); }
  LongInt Read(void* ABuffer, LongInt ACount) override {
    const ssize_t N = ACount > 0 ? ::pread(FFd, ABuffer, static_cast<std::size_t>(ACount), FPos) : 0;
    if (N <= 0) return 0;
    FPos += N;
    return static_cast<LongInt>(N);
  }
  LongInt Write(const void* ABuffer, LongInt ACount) override {
    if (ACount <= 0 || !FFaults.Allow()) return 0;
    const ssize_t N = ::pwrite(FFd, ABuffer, static_cast<std::size_t>(ACount), FPos);
    if (N <= 0) return 0;
    FPos += N;
    return static_cast<LongInt>(N);
  }
  Int64 Seek(Int64 AOffset, vcl::TSeekOrigin AOrigin) override {
    const Int64 Base = AOrigin == vcl::soBeginning ? 0 : AOrigin == vcl::soCurrent ? FPos : GetSize();
    if (Base + AOffset < 0) throw vcl::EStreamError("Stream position cannot be negative");
    return FPos = Base + AOffset;
  }
  Int64 GetSize() override {
    struct stat St;
    ::fstat(FFd, &St);
    return St.st_size;
  }
  int Fd() const { return FFd; }

 private:
  int FFd;
  TFaults& FFaults;
  Int64 FPos = 0;
};

class TFaultyIO : public detail::TDataFileIO {
 public:
  TFaults Faults;
  vcl::TStream* Open(const AnsiString& AFileName, TFileAccess AAccess) override {
    const int Flags = AAccess == TFileAccess::Read        ? O_RDONLY
                      : AAccess == TFileAccess::ReadWrite ? O_RDWR
                                                          : O_RDWR | O_CREAT | O_TRUNC;
    const int Fd = ::open(AFileName.c_str(), Flags | O_CLOEXEC, 0644);
    if (Fd < 0) throw vcl::EFOpenError();
    return new TRawFileStream(Fd, Faults);
  }
  vcl::TStream* CreateTemp(const AnsiString& AFileName, AnsiString& ATempName) override {
    std::string Template = AFileName + ".test-XXXXXX";
    const int Fd = ::mkstemp(Template.data());
    if (Fd < 0) throw vcl::EFCreateError();
    ATempName = Template;
    return new TRawFileStream(Fd, Faults);
  }
  void Flush(vcl::TStream*) override {}
  void Sync(vcl::TStream* AStream) override {
    if (!Faults.Allow()) throw vcl::EInOutError(EIO);
    ::fsync(static_cast<TRawFileStream*>(AStream)->Fd());
  }
  void Replace(const AnsiString& ATempName, const AnsiString& AFileName) override {
    if (!Faults.Allow()) throw vcl::EInOutError(EIO);
    std::filesystem::rename(ATempName, AFileName);
  }
};

// Installs the faulty operations for one scope.
struct TInstall {
  explicit TInstall(detail::TDataFileIO* AIO) { detail::SetDataFileIO(AIO); }
  ~TInstall() { detail::SetDataFileIO(nullptr); }
};

const TDocument kOld{{{1, std::string(100, '1')}, {2, std::string(200, '2')}, {3, "three"}}, "old"};

struct TScenario {
  const char* Name;
  void (*Change)(TDataManager&);
  TDocument New;
};

const TScenario kScenarios[] = {
    // No block moves: the close appends a table and comment and rewrites the header.
    {"plain close",
     [](TDataManager& M) {
       PutBlock(M, 4, std::string(5000, '4'));
       PutBlock(M, 5, "five");
       M.SetComment("new");
     },
     {{{1, std::string(100, '1')}, {2, std::string(200, '2')}, {3, "three"}, {4, std::string(5000, '4')}, {5, "five"}},
      "new"}},
    // A grown block and an emptied one: the close packs into a new file and renames it.
    {"packing close",
     [](TDataManager& M) {
       ReplaceBlock(M, 1, std::string(300, 'A'));
       ReplaceBlock(M, 2, "");
       PutBlock(M, 6, "six");
       M.SetComment("packed");
     },
     {{{1, std::string(300, 'A')}, {2, ""}, {3, "three"}, {6, "six"}}, "packed"}},
};

// Runs the scenario with the N-th operation failing; gives the document the file then holds.
// AFromClose: operations are counted from the close on (the changes before it succeed).
TDocument RunWithFailure(const TScenario& AScenario, const std::string& APath, TFaultyIO& AIO, bool AFromClose,
                         bool ARetry) {
  WriteDocumentFile(APath, 7, kOld);
  {
    TDestructorErrors Errors;
    TInstall Install(&AIO);
    AIO.Faults.Counting = !AFromClose;
    std::unique_ptr<TDataManager> M(TDataManager::CreateOpenFile(APath, 0, {7}));
    try {
      AScenario.Change(*M);
      AIO.Faults.Counting = true;
      M->Close();
    } catch (const vcl::Exception&) {
      EXPECT_TRUE(AIO.Faults.Failed);
      if (ARetry) {
        M->Close();  // the fault has passed
        EXPECT_TRUE(M->GetClosed());
      }
    }
    M.reset();
    // A lasting fault makes the destructor's own attempt fail too; it is reported, not raised.
    if (AIO.Faults.Lasting && AIO.Faults.Failed) {
      EXPECT_EQ(Errors.Messages().size(), 1u);
    }
  }
  // Nothing but the document is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(APath).parent_path()), {}), 1);
  return ReadDocumentFile(APath, 7);
}

TEST(DataFileFailure, EveryWriteSyncAndRenameLeavesTheOldOrTheNewDocument) {
  for (const TScenario& S : kScenarios) {
    int OldSeen = 0, NewSeen = 0, FailAt = 1;
    for (;; ++FailAt) {
      TTempDir Dir;
      TFaultyIO IO;
      IO.Faults.FailAt = FailAt;
      IO.Faults.Lasting = true;
      const TDocument Doc = RunWithFailure(S, Dir.File("doc.dat"), IO, false, false);
      const bool IsOld = Doc == kOld, IsNew = Doc == S.New;
      EXPECT_TRUE(IsOld || IsNew) << S.Name << ", failure at operation " << FailAt;
      OldSeen += IsOld;
      NewSeen += IsNew;
      if (!IO.Faults.Failed) {
        EXPECT_TRUE(IsNew) << S.Name;
        break;
      }
      ASSERT_LT(FailAt, 200) << S.Name;
    }
    // Every failure before the last step keeps the old document; only the run without one, or one
    // after the header (or the rename) is on the disk, gives the new document.
    EXPECT_GE(OldSeen, FailAt - 3) << S.Name;
    EXPECT_GE(NewSeen, 1) << S.Name;
    EXPECT_GE(FailAt, 8) << S.Name;
  }
}

TEST(DataFileFailure, CloseAfterATransientFailureWritesTheNewDocument) {
  for (const TScenario& S : kScenarios) {
    for (const bool ExplicitRetry : {true, false}) {
      for (int FailAt = 1;; ++FailAt) {
        TTempDir Dir;
        TFaultyIO IO;
        IO.Faults.FailAt = FailAt;
        // Retried by the owner, or else by the destructor.
        const TDocument Doc = RunWithFailure(S, Dir.File("doc.dat"), IO, true, ExplicitRetry);
        EXPECT_EQ(Doc, S.New) << S.Name << ", failure at operation " << FailAt;
        if (!IO.Faults.Failed) break;
        ASSERT_LT(FailAt, 200);
      }
    }
  }
}

}  // namespace
