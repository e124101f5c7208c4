/*
 * Stores and reads back the description of one cell. Each setter keeps its value and raises the
 * matching bit in m_flags, which lets drawing code tell a value that was given from a member's
 * initial value. The bits add up until ClearAll drops them.
 */
#include "platform/ui/UGCell.h"

#include <cstdio>

#include "platform/ui/UGDefs.h"

CString UGIDToString(const UGID& id) {
  // Braces, 32 hex digits and 4 hyphens make 38 characters, so 64 leaves room for the terminator.
  char text[64];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2,
                id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                id.Data4[7]);
  return CString(text);
}

CUGCell::CUGCell() = default;

void CUGCell::ClearAll() { *this = CUGCell(); }

void CUGCell::SetText(LPCSTR lpszText) {
  // Null is stored as empty text and still counts as set.
  m_text = lpszText ? lpszText : "";
  m_flags |= kText;
}

void CUGCell::SetLabelText(LPCSTR lpszText) {
  m_label = lpszText ? lpszText : "";
  m_flags |= kLabel;
}

void CUGCell::SetAlignment(short nAlign) {
  m_align = nAlign;
  m_flags |= kAlignment;
}

void CUGCell::SetTextColor(COLORREF color) {
  m_textColor = color;
  m_flags |= kTextColor;
}

void CUGCell::SetBackColor(COLORREF color) {
  m_backColor = color;
  m_flags |= kBackColor;
}

void CUGCell::SetBitmap(CBitmap* pBitmap) {
  m_pBitmap = pBitmap;
  m_flags |= kBitmap;
}

void CUGCell::SetReadOnly(BOOL bReadOnly) {
  m_bReadOnly = bReadOnly;
  m_flags |= kReadOnly;
}

void CUGCell::SetCellType(int nType) {
  m_nCellType = nType;
  m_flags |= kCellType;
}

void CUGCell::SetCellTypeEx(long nExtension) {
  m_nCellTypeEx = nExtension;
  m_flags |= kCellTypeEx;
}

void CUGCell::SetFont(CFont* pFont) {
  m_pFont = pFont;
  m_flags |= kFont;
}

// For a block of 3 columns by 2 rows, the origin gets (TRUE, 2, 1) and the opposite corner (FALSE,
// -2, -1).
void CUGCell::SetJoinInfo(BOOL bOrigin, int nCol, long nRow) {
  m_bJoinOrigin = bOrigin;
  m_nJoinCol = nCol;
  m_nJoinRow = nRow;
  m_flags |= kJoin;
}

BOOL CUGCell::GetJoinInfo(BOOL* pOrigin, int* pCol, long* pRow) const {
  // The caller's outputs stay untouched in this case.
  if (!(m_flags & kJoin)) return FALSE;
  if (pOrigin) *pOrigin = m_bJoinOrigin;
  if (pCol) *pCol = m_nJoinCol;
  if (pRow) *pRow = m_nJoinRow;
  return TRUE;
}
