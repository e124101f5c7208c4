#include "editor/base/utilities/NX_IniFile.h"

#include <cstdio>
#include <cstring>

#include "platform/core/Archive.h"
#include "platform/core/Profile.h"
#include "platform/core/String.h"
#include "platform/core/LocalPath.h"

IMPLEMENT_SERIAL(CNX_IniFile, CObject, 1)

namespace {

// Texts of rectangles, sizes and points are read into this many characters
// (the terminator included).
constexpr DWORD kValueChars = 100;

}  // namespace

CNX_IniFile::CNX_IniFile() = default;

CNX_IniFile::CNX_IniFile(LPCTSTR lpszIniPath) {
  if (lpszIniPath && std::strlen(lpszIniPath) <= static_cast<size_t>(MaxLocalPathLength())) m_strPath = lpszIniPath;
}

CNX_IniFile::CNX_IniFile(const CNX_IniFile& /*other*/) : CObject() {}

CNX_IniFile::~CNX_IniFile() = default;

void CNX_IniFile::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(1);
  } else {
    WORD wSchema = 0;
    ar >> wSchema;  // every schema so far holds nothing else
  }
}

CNX_IniFile& CNX_IniFile::operator=(const CNX_IniFile& /*other*/) { return *this; }

BOOL CNX_IniFile::operator==(const CNX_IniFile& /*other*/) const { return TRUE; }

BOOL CNX_IniFile::operator!=(const CNX_IniFile& /*other*/) const { return FALSE; }

BOOL CNX_IniFile::WriteString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszText) const {
  if (m_strPath.IsEmpty()) return FALSE;
  return WritePrivateProfileString(lpszSection, lpszKey, lpszText, m_strPath);
}

DWORD CNX_IniFile::GetString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPTSTR lpszBuffer, DWORD nSize) const {
  if (!lpszBuffer || nSize == 0) return 0;
  if (m_strPath.IsEmpty()) {
    lpszBuffer[0] = '\0';
    return 0;
  }
  return GetPrivateProfileString(lpszSection, lpszKey, "", lpszBuffer, nSize, m_strPath);
}

BOOL CNX_IniFile::WriteInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue) const {
  CString text;
  text.Format("%d", nValue);
  return WriteString(lpszSection, lpszKey, text);
}

int CNX_IniFile::GetInt(LPCTSTR lpszSection, LPCTSTR lpszKey) const {
  if (m_strPath.IsEmpty()) return 0;
  return static_cast<int>(GetPrivateProfileInt(lpszSection, lpszKey, 0, m_strPath));
}

BOOL CNX_IniFile::WriteRect(LPCTSTR lpszSection, LPCTSTR lpszKey, const RECT& rect) const {
  CString text;
  text.Format("%d,%d,%d,%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
              static_cast<int>(rect.right), static_cast<int>(rect.bottom));
  return WriteString(lpszSection, lpszKey, text);
}

void CNX_IniFile::GetRect(LPCTSTR lpszSection, LPCTSTR lpszKey, RECT& rect) const {
  int v[4] = {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
              static_cast<int>(rect.bottom)};
  ScanNumbers(lpszSection, lpszKey, v, 4);
  rect.left = v[0];
  rect.top = v[1];
  rect.right = v[2];
  rect.bottom = v[3];
}

BOOL CNX_IniFile::WriteSize(LPCTSTR lpszSection, LPCTSTR lpszKey, const SIZE& size) const {
  CString text;
  text.Format("%d,%d", static_cast<int>(size.cx), static_cast<int>(size.cy));
  return WriteString(lpszSection, lpszKey, text);
}

void CNX_IniFile::GetSize(LPCTSTR lpszSection, LPCTSTR lpszKey, SIZE& size) const {
  int v[2] = {static_cast<int>(size.cx), static_cast<int>(size.cy)};
  ScanNumbers(lpszSection, lpszKey, v, 2);
  size.cx = v[0];
  size.cy = v[1];
}

BOOL CNX_IniFile::WritePoint(LPCTSTR lpszSection, LPCTSTR lpszKey, const POINT& point) const {
  CString text;
  text.Format("%d,%d", static_cast<int>(point.x), static_cast<int>(point.y));
  return WriteString(lpszSection, lpszKey, text);
}

void CNX_IniFile::GetPoint(LPCTSTR lpszSection, LPCTSTR lpszKey, POINT& point) const {
  int v[2] = {static_cast<int>(point.x), static_cast<int>(point.y)};
  ScanNumbers(lpszSection, lpszKey, v, 2);
  point.x = v[0];
  point.y = v[1];
}

int CNX_IniFile::ScanNumbers(LPCTSTR lpszSection, LPCTSTR lpszKey, int* values, int count) const {
  char text[kValueChars];
  if (GetString(lpszSection, lpszKey, text, kValueChars) == 0) return 0;
  // Scanned into copies so that members the text does not give keep the
  // caller's values.
  int scanned[4] = {values[0], values[1], count > 2 ? values[2] : 0, count > 3 ? values[3] : 0};
  int n = count == 4 ? std::sscanf(text, "%d,%d,%d,%d", &scanned[0], &scanned[1], &scanned[2], &scanned[3])
                     : std::sscanf(text, "%d,%d", &scanned[0], &scanned[1]);
  if (n < 0) n = 0;
  for (int i = 0; i < n && i < count; ++i) values[i] = scanned[i];
  return n;
}
