// CNX_HotSpot: one clickable rectangle of a hot-spot window's picture. Its
// area is held in fractions of the window's picture area, so it scales
// with the picture.
//
// Stored record (little-endian): w16 schema 2 | w16 name length n | n name
// bytes | w16 ID (low 16 bits) | the area's own record | w16 cursor ID (low
// 16 bits) | w16 notify | w16 tool tips | w16 selectable | 51 bytes: the
// tool-tip text, zero-terminated, zero-filled. Schema 1 lacks the tool-tip
// text; schema 0 or above 2 reads nothing more. A stored name longer than
// 50 characters is read whole and cut, so the record stays in step.
#pragma once

#include "editor/model/panels/NX_RelativeRect.h"
#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CNX_RelativePoint;

class CNX_HotSpot : public CObject {
  DECLARE_SERIAL(CNX_HotSpot)
 public:
  static constexpr int kMaxName = 50;
  static constexpr int kMaxToolTip = 50;
  static constexpr int kToolTipField = 51;

  CNX_HotSpot();
  CNX_HotSpot(const CNX_HotSpot& other);
  ~CNX_HotSpot() override;

  void Serialize(CArchive& ar) override;
  // Copies ID, name, tool-tip text, area, cursor ID and the three switches.
  virtual CNX_HotSpot& operator=(const CNX_HotSpot& other);
  // Name, ID, area, cursor ID and switches; the tool-tip text is not compared.
  virtual BOOL operator==(const CNX_HotSpot& other) const;
  virtual BOOL operator!=(const CNX_HotSpot& other) const { return !(*this == other); }

  // A name longer than 50 characters is cut to 50.
  void SetName(LPCTSTR lpszName);
  const CString& GetName() const { return m_strName; }
  // A text longer than 50 characters is ignored: the old text stays.
  void SetToolTipText(LPCTSTR lpszText);
  const CString& GetToolTipText() const { return m_strToolTip; }
  void SetId(int nId) { m_nId = nId; }
  int GetId() const { return m_nId; }
  void SetRect(const CNX_RelativeRect& rect) { m_rect = rect; }
  const CNX_RelativeRect& GetRect() const { return m_rect; }
  // The area holds the point (fractions of the picture area, bounds inclusive).
  BOOL Contains(const CNX_RelativePoint& point) const;
  void SetCursorId(int nId) { m_nCursorId = nId; }
  int GetCursorId() const { return m_nCursorId; }
  // The cursor resource with the cursor ID, from the program's resources.
  HCURSOR GetCursorHandle() const;
  void SetNotifyEnabled(BOOL bOn) { m_bNotify = bOn ? 1 : 0; }
  BOOL IsNotifyEnabled() const { return m_bNotify; }
  void SetToolTipsEnabled(BOOL bOn) { m_bToolTips = bOn ? 1 : 0; }
  BOOL IsToolTipsEnabled() const { return m_bToolTips; }
  void SetSelectable(BOOL bOn) { m_bSelectable = bOn ? 1 : 0; }
  BOOL IsSelectable() const { return m_bSelectable; }

 private:
  CString m_strName;
  CString m_strToolTip;
  int m_nId = 0;
  CNX_RelativeRect m_rect;
  int m_nCursorId = 0;
  BOOL m_bNotify = 1;
  BOOL m_bToolTips = 1;
  BOOL m_bSelectable = 1;
};
