// CNX_IniFile: one ini file of the editor (dialog layouts and the like),
// read and written key by key. It holds nothing but the file's path; every
// call goes straight to the file.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// Integers, texts, rectangles, sizes and points kept in one ini file.
class CNX_IniFile : public CObject {
  DECLARE_SERIAL(CNX_IniFile)

 public:
  CNX_IniFile();
  // A path longer than the system opens is refused and leaves the object
  // without a file, so it never touches a file by a cut name.
  explicit CNX_IniFile(LPCTSTR lpszIniPath);
  // Copies nothing: the copy has no file.
  CNX_IniFile(const CNX_IniFile& other);
  ~CNX_IniFile() override;

  // The schema word only; the path is never stored.
  void Serialize(CArchive& ar) override;
  // Assignment leaves the target as it was (the path is not copied), and
  // any two objects compare equal.
  virtual CNX_IniFile& operator=(const CNX_IniFile& other);
  virtual BOOL operator==(const CNX_IniFile& other) const;
  virtual BOOL operator!=(const CNX_IniFile& other) const;

  // The ini file's path; empty when none (or a too long one) was given.
  LPCTSTR GetPath() const { return m_strPath; }

  // The profile write's result; FALSE without a file.
  BOOL WriteString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszText) const;
  // Characters copied into the buffer (the empty text for a missing key).
  DWORD GetString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPTSTR lpszBuffer, DWORD nSize) const;

  BOOL WriteInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue) const;
  // 0 for a missing key.
  int GetInt(LPCTSTR lpszSection, LPCTSTR lpszKey) const;

  // "left,top,right,bottom". The readers start from the caller's values:
  // a missing key changes nothing, a short text fills only the leading
  // members.
  BOOL WriteRect(LPCTSTR lpszSection, LPCTSTR lpszKey, const RECT& rect) const;
  void GetRect(LPCTSTR lpszSection, LPCTSTR lpszKey, RECT& rect) const;
  // "cx,cy"
  BOOL WriteSize(LPCTSTR lpszSection, LPCTSTR lpszKey, const SIZE& size) const;
  void GetSize(LPCTSTR lpszSection, LPCTSTR lpszKey, SIZE& size) const;
  // "x,y"
  BOOL WritePoint(LPCTSTR lpszSection, LPCTSTR lpszKey, const POINT& point) const;
  void GetPoint(LPCTSTR lpszSection, LPCTSTR lpszKey, POINT& point) const;

 private:
  // Scans up to count "%d" values separated by commas from the key's text
  // (at most 99 characters) into values; returns how many were read.
  int ScanNumbers(LPCTSTR lpszSection, LPCTSTR lpszKey, int* values, int count) const;

  CString m_strPath;
};
