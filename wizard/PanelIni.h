// The private-profile reads and writes of one panel file, with the value
// rules of the format (integers may be "0x" hexadecimal, an empty value
// reads as missing). Used only inside the panel file module.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CProfileSnapshot;

// Key access to one panel file. Reads come from one parsed reading of the
// file (taken at the first read, dropped by a write). Writes remember the
// first failure and skip every later write, so that a writer reports one
// clear result.
class PanelIni {
 public:
  explicit PanelIni(const char* path) : m_path(path) {}

  // The value read into a buffer of size characters (at most size - 1 kept),
  // or the default.
  CString Text(const char* section, const char* key, const char* defaultValue, DWORD size) const;
  // A path value whole, as the file holds it (either separator): paths are
  // never cut to a buffer; the caller resolves it or refuses it with a
  // reason (ResolveStoredPath).
  CString StoredPath(const char* section, const char* key, const char* defaultValue) const;
  // The value as an integer; the default when the key is missing or empty,
  // 0 when it holds no number.
  int Int(const char* section, const char* key, int defaultValue) const;
  // Int held to lo .. hi.
  int IntIn(const char* section, const char* key, int defaultValue, int lo, int hi) const;
  BOOL Flag(const char* section, const char* key, BOOL defaultValue) const {
    return Int(section, key, defaultValue ? 1 : 0) != 0;
  }
  // TRUE when the key exists with a value that is not empty.
  BOOL Has(const char* section, const char* key) const;
  // Has and Int in one look-up: FALSE when the key is missing or empty,
  // else TRUE with the value as Int reads it.
  BOOL IntIfPresent(const char* section, const char* key, int& value) const;

  void Put(const char* section, const char* key, const char* value);
  void PutInt(const char* section, const char* key, int value);
  void PutFlag(const char* section, const char* key, BOOL value) { PutInt(section, key, value ? 1 : 0); }
  // Removes every key of the section named prefix, a number above last
  // (written the way "%d" writes it) and suffix: the stale tail of a list
  // that was rewritten shorter.
  void RemoveListTail(const char* section, const char* prefix, const char* suffix, int last);

  BOOL Failed() const { return m_failed; }

 private:
  const CProfileSnapshot& Snapshot() const;

  CString m_path;
  BOOL m_failed = FALSE;
  mutable std::shared_ptr<CProfileSnapshot> m_snapshot;
};

// "Source%d" and the like.
CString NumberedKey(const char* format, int n);
