#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"

#include "editor/model/logicaldb/PreferenceWords.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_SERIAL(CNX_EditStatusNamesPreferences, CObject, 1)

namespace {

constexpr int kDefaultColumnWidth = 75;
// The buffer of the class-library archive the page reads and writes with.
constexpr UINT kArchiveBuffer = 4096;

using preference_words::ReadWord;
using preference_words::Word;

}  // namespace

CNX_EditStatusNamesPreferences::CNX_EditStatusNamesPreferences() { SetDefaults(); }

CNX_EditStatusNamesPreferences::CNX_EditStatusNamesPreferences(const CNX_EditStatusNamesPreferences& other)
    : CObject() {
  *this = other;
}

CNX_EditStatusNamesPreferences::~CNX_EditStatusNamesPreferences() = default;

void CNX_EditStatusNamesPreferences::SetDefaults() {
  m_nColumnCount = kColumns;
  m_nSideHeadingColumnWidth = 20;
  m_nReserved = 20;
  m_nTopHeadingHeight = 20;
  m_nDefaultRowHeight = GetSystemMetrics(SM_CYICON) + 2;
  m_nSideHeadingWidth = 40;
  m_columnWidths.fill(kDefaultColumnWidth);
  m_bShowNote = 1;
}

int CNX_EditStatusNamesPreferences::GetColumnWidth(int nColumn) const {
  return nColumn >= 0 && nColumn < m_nColumnCount ? m_columnWidths[static_cast<size_t>(nColumn)] : 0;
}

void CNX_EditStatusNamesPreferences::SetColumnWidth(int nColumn, int nWidth) {
  if (nColumn >= 0 && nColumn < m_nColumnCount) m_columnWidths[static_cast<size_t>(nColumn)] = nWidth;
}

void CNX_EditStatusNamesPreferences::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << Word(m_nSideHeadingColumnWidth) << Word(m_nReserved) << Word(m_nTopHeadingHeight)
       << Word(m_nDefaultRowHeight) << Word(m_nSideHeadingWidth) << Word(m_nColumnCount);
    for (int i = 0; i < m_nColumnCount; ++i) ar << Word(m_columnWidths[static_cast<size_t>(i)]);
    ar << Word(m_bShowNote);
    return;
  }
  if (ReadWord(ar) != kSchema) return;
  // Read whole before anything is taken, so a refused record changes nothing.
  CNX_EditStatusNamesPreferences read(*this);
  read.m_nSideHeadingColumnWidth = ReadWord(ar);
  read.m_nReserved = ReadWord(ar);
  read.m_nTopHeadingHeight = ReadWord(ar);
  read.m_nDefaultRowHeight = ReadWord(ar);
  read.m_nSideHeadingWidth = ReadWord(ar);
  const int count = ReadWord(ar);
  // More widths than the record keeps: a damaged file.
  if (count > kColumns) return;
  read.m_nColumnCount = count;
  for (int i = 0; i < count; ++i) read.m_columnWidths[static_cast<size_t>(i)] = ReadWord(ar);
  read.m_bShowNote = ReadWord(ar);
  *this = read;
}

BOOL CNX_EditStatusNamesPreferences::ReadFile(const char* lpszPath) {
  CFile file;
  if (!lpszPath || !file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite)) return FALSE;
  CNX_EditStatusNamesPreferences read(*this);
  try {
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    read.Serialize(ar);
    ar.Close();
  } catch (CException&) {
    // A record cut short keeps what the object had.
    return FALSE;
  }
  *this = read;
  return TRUE;
}

BOOL CNX_EditStatusNamesPreferences::WriteFile(const char* lpszPath) const {
  CFile file;
  if (!lpszPath || !file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite)) return FALSE;
  try {
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    const_cast<CNX_EditStatusNamesPreferences*>(this)->Serialize(ar);
    ar.Close();
  } catch (CException&) {
    return FALSE;
  }
  return TRUE;
}

CNX_EditStatusNamesPreferences& CNX_EditStatusNamesPreferences::operator=(const CNX_EditStatusNamesPreferences& other) {
  if (this == &other) return *this;
  m_nColumnCount = other.m_nColumnCount;
  m_nSideHeadingColumnWidth = other.m_nSideHeadingColumnWidth;
  m_nReserved = other.m_nReserved;
  m_nTopHeadingHeight = other.m_nTopHeadingHeight;
  m_nDefaultRowHeight = other.m_nDefaultRowHeight;
  m_nSideHeadingWidth = other.m_nSideHeadingWidth;
  for (int i = 0; i < m_nColumnCount; ++i) m_columnWidths[static_cast<size_t>(i)] = other.m_columnWidths[static_cast<size_t>(i)];
  m_bShowNote = other.m_bShowNote;
  return *this;
}

BOOL CNX_EditStatusNamesPreferences::operator==(const CNX_EditStatusNamesPreferences& other) const {
  if (m_nColumnCount != other.m_nColumnCount || m_nSideHeadingColumnWidth != other.m_nSideHeadingColumnWidth ||
      m_nReserved != other.m_nReserved || m_nTopHeadingHeight != other.m_nTopHeadingHeight ||
      m_nDefaultRowHeight != other.m_nDefaultRowHeight || m_nSideHeadingWidth != other.m_nSideHeadingWidth ||
      m_bShowNote != other.m_bShowNote)
    return FALSE;
  for (int i = 0; i < m_nColumnCount; ++i)
    if (m_columnWidths[static_cast<size_t>(i)] != other.m_columnWidths[static_cast<size_t>(i)]) return FALSE;
  return TRUE;
}
