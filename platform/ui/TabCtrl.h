// The tab control: a row of tabs over a display area. A user's change of
// tab asks the parent first (TCN_SELCHANGING; a non-zero answer keeps the
// old tab) and then tells it (TCN_SELCHANGE); SetCurSel tells nobody.
#pragma once

#include "platform/ui/Wnd.h"

class CImageList;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;
constexpr UINT TCIF_STATE = 0x0010;
constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEM = 0x0006;

struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  CTabCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  LONG InsertItem(int nItem, LPCSTR lpszItem);
  LONG InsertItem(int nItem, LPCSTR lpszItem, int nImage);
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
  int GetCurSel() const;
  // Returns the previous selection; no notification.
  int SetCurSel(int nItem);
  int GetCurFocus() const { return GetCurSel(); }
  void SetCurFocus(int nItem) { SetCurSel(nItem); }
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  // FALSE: the display area of a window rectangle; TRUE: the window
  // rectangle for a display area.
  void AdjustRect(BOOL bLarger, LPRECT lpRect);
  int HitTest(TCHITTESTINFO* pHitTestInfo) const;
  int GetRowCount() const { return 1; }
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
};
