// List boxes: single, multiple (LBS_MULTIPLESEL) and extended selection,
// sorted, item data, tab stops (LBS_USETABSTOPS, in dialog units),
// owner-drawn fixed or variable items (reflected to MeasureItem / DrawItem;
// the items need not carry text), horizontal extent. With LBS_NOTIFY the
// parent hears LBN_SELCHANGE and LBN_DBLCLK from the user (not from code),
// LBN_SETFOCUS and LBN_KILLFOCUS.
#pragma once

#include "platform/ui/Wnd.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  CListBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, LPINT rgIndex) const;
  int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
  int GetCaretIndex() const;
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
  int GetAnchorIndex() const;
  void SetAnchorIndex(int nIndex);
  int AddString(LPCSTR lpszItem);
  int InsertString(int nIndex, LPCSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetText(int nIndex, LPSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  int FindString(int nStartAfter, LPCSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCSTR lpszItem);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // What a screen reader calls a row that shows no text (an icon).
  int SetItemAccessibleName(int nIndex, LPCSTR lpszName);
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetItemRect(int nIndex, LPRECT lpRect) const;
  // The item under a client point; bOutside TRUE when the point is past the items.
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  // Tab stops in dialog units (none: every 32 units).
  BOOL SetTabStops(int nTabStops, const int* rgTabStops);
  BOOL SetTabStops() { return SetTabStops(0, nullptr); }
  BOOL SetTabStops(const int& cxEachStop) { return SetTabStops(1, &cxEachStop); }
  void SetHorizontalExtent(int cxExtent);
  int GetHorizontalExtent() const;
  // Repaints one item now.
  void RedrawItem(int nIndex);
};
