#pragma once
// TRegistry: the system registry of the platform, kept in INI-style text files.
//
// Where the values live. When the environment variable LOMA_REGISTRY names a file, that file is the
// whole registry (tests and portable installations use their own). Otherwise a value is looked up first
// in $XDG_CONFIG_HOME/loma/registry.ini (default ~/.config/loma/registry.ini), then in loma/registry.ini
// of each directory of $XDG_CONFIG_DIRS (default /etc/xdg), where an installation puts its entries; the
// first file that has the value answers. Writes go to the first file (LOMA_REGISTRY or the user's).
//
// The file: UTF-8 text; a section per key named by its root and path, then one value per line; lines
// starting with ';' or '#' are comments.
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Loma]
//   "CommonPath"="/opt/loma/data"     a string; inside quotes \\ is a backslash and \" a quote
//   MaterialPath=/opt/loma/materials   unquoted name and string, taken to the end of the line, trimmed
//   "Count"=dword:0000002A            a 32-bit integer, eight hexadecimal digits
//
// Key and value names compare without regard to ASCII case, as the system registry does; key paths
// ignore repeated, leading and trailing backslashes. Texts of the interface are code page 1250; a text
// of the file that the code page cannot hold (or that is no valid UTF-8) is a value of unknown type,
// which ReadString refuses rather than give another text. Inside quotes \n and \r are line ends, and
// writing turns line ends into them, so that no text starts an entry of its own. Writing keeps every
// other value as it was read and never replaces a file that exists but cannot be read.
#include <memory>
#include <vector>

#include "platform/Export.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

VCL_EXCEPTION(ERegistryException, Exception, "Registry error")

using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

enum class TRegDataType { rdUnknown, rdString, rdInteger };

class LOMA_PLATFORM_API TRegistry {
 public:
  // Root key HKEY_CURRENT_USER, no key open.
  TRegistry();
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY GetRootKey() const noexcept { return FRootKey; }
  // Closes an open key; ERegistryException for a root the platform does not know.
  void SetRootKey(HKEY ARootKey);

  // Opens AKey: from the root when it starts with a backslash or no key is open, otherwise below the
  // open key. False when the key does not exist and ACanCreate is false; with ACanCreate a missing key
  // is created in the writable file (ERegistryException when that file cannot be written).
  bool OpenKey(const AnsiString& AKey, bool ACanCreate);
  bool OpenKeyReadOnly(const AnsiString& AKey);
  void CloseKey() noexcept;
  bool KeyExists(const AnsiString& AKey);
  // The open key's path below the root, without leading backslash; empty when none is open.
  const AnsiString& GetCurrentPath() const noexcept { return FCurrentPath; }

  bool ValueExists(const AnsiString& AName) const;
  TRegDataType GetDataType(const AnsiString& AName) const;
  std::vector<AnsiString> GetValueNames() const;
  // The empty text for a missing value; ERegistryException for a value that is not a string.
  AnsiString ReadString(const AnsiString& AName) const;
  // ERegistryException for a missing value or one that is not an integer.
  Integer ReadInteger(const AnsiString& AName) const;
  // Stores into the writable file; ERegistryException without an open writable key or when the file
  // cannot be written (the file is replaced as a whole, never left half written).
  void WriteString(const AnsiString& AName, const AnsiString& AValue);
  void WriteInteger(const AnsiString& AName, Integer AValue);
  bool DeleteValue(const AnsiString& AName);

  // The files consulted, the writable one first.
  static std::vector<std::string> StoreFiles();

 private:
  struct TValue;
  struct TSection;
  struct TStore;

  AnsiString Resolve(const AnsiString& AKey) const;
  AnsiString Section(const AnsiString& APath) const;
  const TValue* FindValue(const AnsiString& AName) const;
  void Store(const AnsiString& AName, TRegDataType AType, const AnsiString& AText, Integer AValue);

  HKEY FRootKey = HKEY_CURRENT_USER;
  AnsiString FCurrentPath;
  bool FOpen = false;
  bool FWritable = false;
  std::vector<std::unique_ptr<TStore>> FLayers;  // loaded when a key is opened
};

}  // namespace vcl
