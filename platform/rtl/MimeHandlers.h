#pragma once
// The desktop's handlers of MIME types (the XDG MIME applications lists): which application opens a
// "text/html" file or an "x-scheme-handler/mailto" link, and its command. The equivalent of the file
// types' open commands of the platform's registry.
//
// Where they come from, first answer wins: the [Default Applications], then the [Added Associations]
// of mimeapps.list in $XDG_CONFIG_HOME (~/.config), each directory of $XDG_CONFIG_DIRS (/etc/xdg),
// applications/ of $XDG_DATA_HOME (~/.local/share) and of each directory of $XDG_DATA_DIRS
// (/usr/local/share:/usr/share); then the [MIME Cache] of applications/mimeinfo.cache in the data
// directories. A handler counts only when its desktop entry exists in an applications/ directory and
// has an Exec line.
#include <string_view>

#include "platform/Export.h"
#include "platform/rtl/Types.h"

namespace vcl {

// The desktop entry (e.g. "firefox.desktop") that opens AMimeType, or empty.
LOMA_PLATFORM_API AnsiString FindMimeHandler(std::string_view AMimeType);
// The MIME type of files with the extension AExt (with its dot, e.g. ".png"), from the shared MIME
// database (mime/globs2 in the data directories, the first directory that knows the extension): a glob
// marked case-sensitive that matches exactly wins, else the highest weight; empty when unknown.
LOMA_PLATFORM_API AnsiString MimeTypeOfExtension(std::string_view AExt);
// The Exec line of that entry (e.g. "firefox %u"), or empty when the type has no handler.
LOMA_PLATFORM_API AnsiString GetMimeOpenCommand(std::string_view AMimeType);

}  // namespace vcl
