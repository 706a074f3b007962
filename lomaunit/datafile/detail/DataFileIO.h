#pragma once
// The file operations of the data manager, behind one replaceable object. The library uses the
// default, which works on TFileStream and the platform's file operations; tests install their own to
// make a chosen write, sync or rename fail. Internal: not part of the library's interface.
#include "lomaunit/Export.h"
#include "platform/rtl/Stream.h"

namespace loma::detail {

enum class TFileAccess {
  Read,       // existing file, read-only, shared with other readers
  ReadWrite,  // existing file, read-write, exclusive
  Create,     // new or emptied file, read-write, exclusive
};

class LOMA_UNIT_API TDataFileIO {
 public:
  TDataFileIO() = default;
  TDataFileIO(const TDataFileIO&) = delete;
  TDataFileIO& operator=(const TDataFileIO&) = delete;
  virtual ~TDataFileIO();

  virtual bool Exists(const vcl::AnsiString& AFileName);
  // The opened file, or nil when another open file holds a conflicting lock on it. A file being
  // created is emptied only once the lock is held. Other failures raise the stream's errors.
  virtual vcl::TStream* Open(const vcl::AnsiString& AFileName, TFileAccess AAccess);
  // A new empty file, read-write, in the directory of AFileName (an existing file) with its
  // permission bits; ATempName receives its name.
  virtual vcl::TStream* CreateTemp(const vcl::AnsiString& AFileName, vcl::AnsiString& ATempName);
  // Reads exactly ACount bytes at APosition (EReadError otherwise); the stream's position is left
  // undefined.
  virtual void ReadAt(vcl::TStream* AStream, vcl::Int64 APosition, void* ABuffer, vcl::LongInt ACount);
  // Writes what the stream buffers to the file, so that a failure shows now.
  virtual void Flush(vcl::TStream* AStream);
  // Makes everything written to the stream durable (nothing for a stream in memory).
  virtual void Sync(vcl::TStream* AStream);
  // Makes the directory entry of a newly created file durable.
  virtual void SyncDirectory(const vcl::AnsiString& AFileName);
  // Renames ATempName over AFileName in one step and makes the change durable.
  virtual void Replace(const vcl::AnsiString& ATempName, const vcl::AnsiString& AFileName);
  virtual void Remove(const vcl::AnsiString& AFileName) noexcept;
};

// The operations in use.
LOMA_UNIT_API TDataFileIO& DataFileIO() noexcept;
// Installs AIO (nil restores the default) and returns the one it replaces. AIO must outlive its use.
LOMA_UNIT_API TDataFileIO* SetDataFileIO(TDataFileIO* AIO) noexcept;

}  // namespace loma::detail
