/*
 * Keeps one clickable area with its name, tool-tip text, ID, cursor and switches, and moves it to
 * and from an archive. The setters limit both texts, and Serialize relies on this when it copies
 * the tool tip into a field of fixed size. Reading collects the fields in locals and assigns them
 * together after the last read.
 */
#include "editor/model/panels/NX_HotSpot.h"

#include <cstring>
#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/NX_RelativePoint.h"
#include "platform/core/Archive.h"
#include "platform/ui/Icons.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_SERIAL(CNX_HotSpot, CObject, 2)

CNX_HotSpot::CNX_HotSpot() : m_strName("IDHS_HotSpotID"), m_strToolTip("Tool Tip Text") {}
CNX_HotSpot::CNX_HotSpot(const CNX_HotSpot& other) : CObject() { *this = other; }
CNX_HotSpot::~CNX_HotSpot() = default;

CNX_HotSpot& CNX_HotSpot::operator=(const CNX_HotSpot& other) {
  m_nId = other.m_nId;
  m_strName = other.m_strName;
  m_strToolTip = other.m_strToolTip;
  m_rect = other.m_rect;
  m_nCursorId = other.m_nCursorId;
  m_bNotify = other.m_bNotify;
  m_bToolTips = other.m_bToolTips;
  m_bSelectable = other.m_bSelectable;
  return *this;
}

BOOL CNX_HotSpot::operator==(const CNX_HotSpot& other) const {
  // The ID counts too, so two hot spots alike in everything else differ once they are numbered
  // differently.
  return m_strName == other.m_strName && m_nId == other.m_nId && m_rect == other.m_rect &&
         m_nCursorId == other.m_nCursorId && m_bNotify == other.m_bNotify && m_bToolTips == other.m_bToolTips &&
         m_bSelectable == other.m_bSelectable;
}

void CNX_HotSpot::SetName(LPCTSTR lpszName) {
  CString name(lpszName ? lpszName : "");
  m_strName = name.GetLength() > kMaxName ? name.Left(kMaxName) : name;
}

void CNX_HotSpot::SetToolTipText(LPCTSTR lpszText) {
  CString text(lpszText ? lpszText : "");
  if (text.GetLength() > kMaxToolTip) return;
  m_strToolTip = text;
}

BOOL CNX_HotSpot::Contains(const CNX_RelativePoint& point) const { return m_rect.Contains(point); }

HCURSOR CNX_HotSpot::GetCursorHandle() const {
  // The cast keeps the low 16 bits of the ID: 65537 would load resource 1.
  return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<WORD>(m_nCursorId)));
}

void CNX_HotSpot::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(2) << static_cast<WORD>(m_strName.GetLength());
    ar.Write(m_strName.GetString(), static_cast<UINT>(m_strName.GetLength()));
    ar << static_cast<WORD>(m_nId);
    m_rect.Serialize(ar);
    ar << static_cast<WORD>(m_nCursorId) << static_cast<WORD>(m_bNotify) << static_cast<WORD>(m_bToolTips)
       << static_cast<WORD>(m_bSelectable);
    char field[kToolTipField] = {};
    // The text has at most 50 characters, so at least one zero byte remains at the end of the
    // 51-byte field.
    std::memcpy(field, m_strToolTip.GetString(), static_cast<size_t>(m_strToolTip.GetLength()));
    ar.Write(field, kToolTipField);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 2, "CNX_HotSpot")) return;
  WORD length = 0;
  ar >> length;
  ar.CheckCount(length, 1);
  // The whole stored name is consumed here and cut later by SetName; stopping at 50 bytes would
  // leave the rest to be read as the ID.
  std::vector<char> name(length);
  if (length) ar.EnsureRead(name.data(), length);
  WORD id = 0, cursor = 0, notify = 0, tips = 0, selectable = 0;
  ar >> id;
  CNX_RelativeRect rect(m_rect);
  rect.Serialize(ar);
  ar >> cursor >> notify >> tips >> selectable;
  // A schema 1 record brings no text, so the current one is carried through to the final
  // assignment.
  CString text(m_strToolTip);
  if (schema == 2) {
    char field[kToolTipField + 1] = {};
    ar.EnsureRead(field, kToolTipField);
    // The search stops after 50 bytes, so a field without a terminator still gives a text within
    // the setter's limit.
    text = CString(field, static_cast<int>(strnlen(field, kMaxToolTip)));
  }
  SetName(CString(name.data(), static_cast<int>(name.size())));
  m_nId = id;
  m_rect = rect;
  m_nCursorId = cursor;
  m_bNotify = notify;
  m_bToolTips = tips;
  m_bSelectable = selectable;
  m_strToolTip = text;
}
