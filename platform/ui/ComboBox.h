// Combo boxes: drop-down (editable) and drop list, sorted or not, item
// data, owner-drawn fixed items (WM_MEASUREITEM once, WM_DRAWITEM per item,
// reflected to MeasureItem / DrawItem). User choices reach the parent as
// CBN_SELCHANGE (not when code sets the selection), CBN_DROPDOWN,
// CBN_CLOSEUP, CBN_EDITCHANGE, CBN_SETFOCUS, CBN_KILLFOCUS.
#pragma once

#include "platform/ui/Wnd.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  CComboBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int AddString(LPCSTR lpszString);
  int InsertString(int nIndex, LPCSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetLBText(int nIndex, LPSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  // Prefix search, case-insensitive, from after nStartAfter (-1: all).
  int FindString(int nStartAfter, LPCSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCSTR lpszString);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // What a screen reader calls an item that shows no text (an icon).
  int SetItemAccessibleName(int nIndex, LPCSTR lpszName);
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);
  BOOL GetDroppedState() const;
  void ShowDropDown(BOOL bShowIt = TRUE);
  int SetDroppedWidth(UINT nWidth);
  int GetDroppedWidth() const;
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  BOOL LimitText(int nMaxChars);
  BOOL SetEditSel(int nStartChar, int nEndChar);
  DWORD GetEditSel() const;
};
