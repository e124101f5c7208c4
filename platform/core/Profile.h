// Ini files ("private profiles") with the semantics the suite's code was
// written against, and the application profile that stands for the registry.
//
// Reading: section and key names compare without regard to case; the first
// of duplicate sections or keys wins; names and values are trimmed of blanks
// and tabs; a value wrapped in a matching pair of '"' or '\'' loses them;
// lines starting with ';' or '#' are comments. A missing file, section or
// key gives the default. Files are bytes (Latin-1); "\r\n" and "\n" line ends
// are both accepted, and a UTF-8 byte-order mark is skipped.
//
// Writing: a change touches only its own line; every other line (comments,
// blank lines, the order of sections and keys, the file's line-end style)
// stays as it was. New files get "\n" line ends. Each write is one locked
// read-modify-write: the new text goes to a temporary file in the same
// folder, is flushed to disk and renamed over the old file, so a crash
// leaves either the old or the new file, never half of one, and two
// processes writing the same file at once both keep their changes. A value
// is cut at its first line break (one key, one line).
//
// A file name without a folder means the "Windows folder" (Paths.h).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// The file an ini file name refers to (see above); separators normalised.
CString ResolveProfilePath(const char* fileName);

// The temporary file a write of this ini file goes through (same folder).
CString ProfileTempPath(const char* fileName);

// ---- the Windows calls

// Copies the value (or the default; nullptr reads as "") into buffer,
// truncated to size - 1 characters, and returns the count copied. With a
// null key: every key name of the section; with a null section: every
// section name; each name ends in '\0' and the list in a second '\0' (when
// such a list is truncated the count is size - 2).
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* fileName);

// The value read as a decimal integer (leading blanks and a sign allowed,
// reading stops at the first non-digit); the default when the key is
// missing or empty. Negative values come back as their UINT pattern.
UINT GetPrivateProfileInt(const char* section, const char* key, INT defaultValue,
                          const char* fileName);

// Sets a key. A null value deletes the key; a null key deletes the section.
// FALSE when the file cannot be written.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// Every "key=value" line of a section, each ending in '\0', the list in a
// second '\0'. Returns the count copied (size - 2 when truncated).
DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* fileName);

// Replaces the keys of a section by the "key=value" strings of a
// double-'\0'-terminated list; a null list deletes the section.
BOOL WritePrivateProfileSection(const char* section, const char* data, const char* fileName);

// Every section name, as GetPrivateProfileString with a null section.
DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* fileName);

// ---- the same for C++ callers (no buffers, no length limits)

CString GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                const char* fileName);
// TRUE and the value (trimmed, quotes stripped) when the key exists.
BOOL GetPrivateProfileValue(const char* section, const char* key, CString& value,
                            const char* fileName);
std::vector<CString> GetPrivateProfileSectionNameList(const char* fileName);
std::vector<CString> GetPrivateProfileKeyList(const char* section, const char* fileName);

// ---- many reads of one file

namespace profile_detail {
struct IniDoc;
}

// One reading of an ini file for a reader that looks up many keys (a panel
// file holds tens of thousands): the file is parsed once, or taken from
// the cache while it is unchanged, and every lookup goes through the
// index. Lookups follow the rules above; the object sees the file as it was
// when it was made.
class CProfileSnapshot {
 public:
  explicit CProfileSnapshot(const char* fileName);
  ~CProfileSnapshot();
  CProfileSnapshot(const CProfileSnapshot&) = default;
  CProfileSnapshot& operator=(const CProfileSnapshot&) = default;

  // TRUE and the value (trimmed, quotes stripped) when the key exists.
  BOOL GetValue(const char* section, const char* key, CString& value) const;
  // The same value left where the snapshot holds it, for a reader of many
  // keys that needs no copy; valid while the snapshot (or a copy) lives.
  BOOL GetValueView(const char* section, const char* key, std::string_view& value) const;
  // The value or the default, as GetPrivateProfileString (with its buffer
  // of size characters when size is not 0).
  CString GetString(const char* section, const char* key, const char* defaultValue, DWORD size = 0) const;
  // As GetPrivateProfileInt.
  UINT GetInt(const char* section, const char* key, INT defaultValue) const;
  std::vector<CString> GetKeyList(const char* section) const;

 private:
  std::shared_ptr<const profile_detail::IniDoc> m_doc;
};

// ---- the application profile

// One program's settings, kept in an ini file in the configuration folder.
// A program that used the registry names itself ("pellum" keeps
// "pellum.profile.ini"); one that used an ini-file profile names the file
// ("sadira.ini", found in the Windows folder like any bare ini name).
class CProfileStore {
 public:
  CProfileStore() = default;
  explicit CProfileStore(const char* fileName) { SetFileName(fileName); }

  void SetProgramName(const char* program);
  void SetFileName(const char* fileName);
  // The ini file in use (resolved); empty until a name is set.
  CString GetFilePath() const;

  UINT GetProfileInt(const char* section, const char* key, int defaultValue) const;
  CString GetProfileString(const char* section, const char* key,
                           const char* defaultValue = nullptr) const;
  BOOL WriteProfileInt(const char* section, const char* key, int value) const;
  // A null value deletes the key; a null key deletes the section.
  BOOL WriteProfileString(const char* section, const char* key, const char* value) const;
  // Binary values are stored as hexadecimal text (two digits a byte).
  // The data comes back in a new[] array that the caller deletes.
  BOOL GetProfileBinary(const char* section, const char* key, BYTE** ppData, UINT* pBytes) const;
  BOOL GetProfileBinary(const char* section, const char* key, std::vector<BYTE>& data) const;
  BOOL WriteProfileBinary(const char* section, const char* key, const BYTE* pData, UINT nBytes) const;

 private:
  CString m_fileName;  // as given: bare names live in the Windows folder
};

// The process's own profile, used by the application object. Set once at
// start, before the first profile call.
CProfileStore& AppProfile();
void SetProfileProgramName(const char* program);
void SetProfileFileName(const char* fileName);

UINT GetProfileInt(const char* section, const char* key, int defaultValue);
CString GetProfileString(const char* section, const char* key, const char* defaultValue = nullptr);
BOOL WriteProfileInt(const char* section, const char* key, int value);
BOOL WriteProfileString(const char* section, const char* key, const char* value);
BOOL GetProfileBinary(const char* section, const char* key, BYTE** ppData, UINT* pBytes);
BOOL WriteProfileBinary(const char* section, const char* key, const BYTE* pData, UINT nBytes);
