/*
 * Carries out the file operations behind a data manager: opening under a lock, positioned reads,
 * flushing, syncing and replacing a packed file. Callers get the current implementation from
 * DataFileIO(), and SetDataFileIO can swap it. Streams are passed in as plain TStream, and those
 * that are not file streams are read through their own position, while flush and sync do nothing
 * for them.
 */
#include "lomaunit/datafile/detail/DataFileIO.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>

#include "platform/rtl/FileOps.h"

namespace loma::detail {

using vcl::AnsiString;
using vcl::TFileStream;

TDataFileIO::~TDataFileIO() = default;

bool TDataFileIO::Exists(const AnsiString& AFileName) {
  return vcl::FileExists(AFileName);
}

vcl::TStream* TDataFileIO::Open(const AnsiString& AFileName, TFileAccess AAccess) {
  std::unique_ptr<TFileStream> File;
  switch (AAccess) {
    case TFileAccess::Read: File = std::make_unique<TFileStream>(AFileName, vcl::fmOpenRead); break;
    case TFileAccess::ReadWrite: File = std::make_unique<TFileStream>(AFileName, vcl::fmOpenReadWrite); break;
    case TFileAccess::Create:
      // An existing file is emptied only under the lock, so that a file another manager holds is not
      // truncated under it.
      File =
          std::make_unique<TFileStream>(AFileName, vcl::FileExists(AFileName) ? vcl::fmOpenReadWrite : vcl::fmCreate);
      break;
  }
  // Creating and read-write opening ask for an exclusive lock, reading for a shared one. On
  // refusal the unique_ptr closes the file and the caller gets nullptr, not an exception.
  if (!vcl::TryLockFile(*File, AAccess != TFileAccess::Read)) return nullptr;
  if (AAccess == TFileAccess::Create) File->SetSize(0);
  return File.release();
}

vcl::TStream* TDataFileIO::CreateTemp(const AnsiString& AFileName, AnsiString& ATempName) {
  // The prefix is the full target name, so the temporary file lies in the same directory and can
  // later be renamed over the target within one file system.
  const AnsiString Name = vcl::CreateUniqueFile(AFileName + ".pack-");
  try {
    auto File = std::make_unique<TFileStream>(Name, vcl::fmOpenReadWrite);
    TFileStream Original(AFileName, vcl::fmOpenRead);
    // The packed file takes the original's place, so it needs the original's permissions.
    vcl::CopyFileMode(Original, *File);
    ATempName = Name;
    return File.release();
  } catch (...) {
    vcl::DeleteFile(Name);
    throw;
  }
}

void TDataFileIO::ReadAt(vcl::TStream* AStream, vcl::Int64 APosition, void* ABuffer, vcl::LongInt ACount) {
  auto* File = dynamic_cast<TFileStream*>(AStream);
  if (!File) {
    AStream->SetPosition(APosition);
    AStream->ReadBuffer(ABuffer, ACount);
    return;
  }
  // Straight into the caller's memory: a block read costs one system call and one copy.
  File->FlushBuffer();
  auto* Out = static_cast<char*>(ABuffer);
  vcl::LongInt Done = 0;
  // pread may return fewer bytes than asked, so the loop continues from Done. An interrupted call
  // is retried, and reaching the end of the file early raises EReadError.
  while (Done < ACount) {
    const ssize_t N = ::pread(File->GetHandle(), Out + Done, static_cast<std::size_t>(ACount - Done),
                              static_cast<off_t>(APosition + Done));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) throw vcl::EReadError();
    Done += static_cast<vcl::LongInt>(N);
  }
  // A negative count skips the loop and is refused here; zero succeeds without reading.
  if (ACount < 0) throw vcl::EReadError();
}

void TDataFileIO::Flush(vcl::TStream* AStream) {
  if (auto* File = dynamic_cast<TFileStream*>(AStream)) File->FlushBuffer();
}

void TDataFileIO::Sync(vcl::TStream* AStream) {
  if (auto* File = dynamic_cast<TFileStream*>(AStream)) vcl::FileSync(*File);
}

void TDataFileIO::SyncDirectory(const AnsiString& AFileName) {
  vcl::SyncFileDirectory(AFileName);
}

void TDataFileIO::Replace(const AnsiString& ATempName, const AnsiString& AFileName) {
  vcl::ReplaceFile(ATempName, AFileName);
}

void TDataFileIO::Remove(const AnsiString& AFileName) noexcept {
  vcl::DeleteFile(AFileName);
}

namespace {
TDataFileIO GDefaultIO;
std::atomic<TDataFileIO*> GIO{&GDefaultIO};
}  // namespace

TDataFileIO& DataFileIO() noexcept {
  return *GIO.load();
}

// Returns the previous implementation so that the caller can restore it; nil selects the default.
// Nothing is deleted here.
TDataFileIO* SetDataFileIO(TDataFileIO* AIO) noexcept {
  return GIO.exchange(AIO ? AIO : &GDefaultIO);
}

}  // namespace loma::detail
