// Unpacking a firmware package (a zip archive) into a folder. Packages come
// from outside and are not trusted: an archive is refused whole, before
// anything is written, when an entry has an absolute name or a ".." step,
// is a link, or when it holds more than kMaxArchiveEntries entries or more
// than kMaxArchiveBytes unpacked.
#pragma once

#include <functional>
#include <string>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

constexpr ULONGLONG kMaxArchiveEntries = 10000;
constexpr ULONGLONG kMaxArchiveBytes = 1ULL << 30;

// Results of UnpackArchive.
constexpr int UNPACK_OK = 0;
constexpr int UNPACK_CANNOT_OPEN = -1;
constexpr int UNPACK_REFUSED = -2;
constexpr int UNPACK_WRITE_FAILED = -3;
constexpr int UNPACK_CORRUPT = -4;

// Unpacks every entry of the archive into the folder (made when missing),
// keeping the entries' sub-folders. UNPACK_OK, or an error with the reason
// in error.
int UnpackArchive(const char* archivePath, const char* folder, CString& error);
// The same with other bounds (the tests' small packages).
int UnpackArchive(const char* archivePath, const char* folder, CString& error, ULONGLONG maxEntries,
                  ULONGLONG maxBytes);
// Turns an entry's name (folders separated by '/') into the name it is
// written under inside the folder; the new name passes the same checks.
using UnpackRename = std::function<std::string(const std::string& name)>;
// The same with a hook that renames each destination (a database restored
// under another name).
int UnpackArchive(const char* archivePath, const char* folder, CString& error, const UnpackRename& rename);
