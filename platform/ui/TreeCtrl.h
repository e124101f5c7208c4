// Tree view controls: items with text, item data, images (normal and
// selected), bold and drop-highlight states, check boxes; expand, select,
// sort, in-place label editing, drag start. The parent hears
// TVN_SELCHANGING (non-zero keeps the old selection) and TVN_SELCHANGED,
// TVN_ITEMEXPANDING / TVN_ITEMEXPANDED, TVN_BEGINDRAG, TVN_BEGINRDRAG,
// TVN_BEGINLABELEDIT / TVN_ENDLABELEDIT, TVN_DELETEITEM, TVN_KEYDOWN,
// NM_CLICK, NM_DBLCLK, NM_RCLICK.
#pragma once

#include "platform/ui/Wnd.h"

class CImageList;
class CEdit;

// Makes a marker value, not the address of an item, so the result must never be dereferenced. The
// reinterpret_cast also keeps it from being a constant expression, such as a case label.
inline HTREEITEM TreeSpecial(intptr_t v) { return reinterpret_cast<HTREEITEM>(v); }
// Stands for the unseen parent of the top-level items. The three values after it are positions for
// hInsertAfter, not parents.
#define TVI_ROOT (TreeSpecial(-0x10000))
#define TVI_FIRST (TreeSpecial(-0x0FFFF))
#define TVI_LAST (TreeSpecial(-0x0FFFE))
#define TVI_SORT (TreeSpecial(-0x0FFFD))

// The TVIF_ bits go in TVITEM::mask and name the fields that count in a call: text plus item data
// is 0x0001 | 0x0004 = 0x0005.
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;
// The state image index sits in bits 12 to 15, so index 1 is 0x1000 and index 2 is 0x2000. Shift
// right by 12 to read it; 0 means no state image.
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
// The TVGN_ codes are plain numbers, not bits: TVGN_PARENT (3) does not mean TVGN_NEXT |
// TVGN_PREVIOUS. Pass one at a time.
constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_DROPHILITE = 0x0008;
constexpr UINT TVGN_CARET = 0x0009;
constexpr UINT TVGN_LASTVISIBLE = 0x000A;
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
// 0x0002 | 0x0004 | 0x0040 = 0x0046. Test it with &; a hit on the button, the indent or the space
// to the right does not count as on the item.
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr int TVSIL_NORMAL = 0;
constexpr int TVSIL_STATE = 2;

struct TVITEM {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  // On a set, the bits of state outside this mask keep their values, so one flag can change
  // without disturbing the others.
  UINT stateMask;
  LPSTR pszText;
  // Size of the caller's buffer at pszText when text is read; a set takes pszText as a
  // null-terminated string instead.
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};
using LPTVITEM = TVITEM*;

struct TVINSERTSTRUCT {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEM item;
};

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action;
  // In a selection change, itemOld is the item losing the selection and itemNew the one gaining
  // it.
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;
using NM_TREEVIEW = NMTREEVIEW;

struct NMTVDISPINFO {
  NMHDR hdr;
  // When a label edit ends, pszText is null if the user cancelled, so check it before use.
  TVITEM item;
};
using TV_DISPINFO = NMTVDISPINFO;

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

// TVN_ITEMCHANGED: an item's check box (state image) changed.
struct NMTVITEMCHANGE {
  NMHDR hdr;
  UINT uChanged;  // TVIF_STATE
  HTREEITEM hItem;
  UINT uStateNew;
  UINT uStateOld;
  LPARAM lParam;
};

struct TVHITTESTINFO {
  // The caller fills in pt, in client coordinates; flags and hItem carry the answer.
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};

using PFNTVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

struct TVSORTCB {
  HTREEITEM hParent;
  // Compares the item data of two items, not their handles, so the data must be set before
  // sorting. A negative result puts the first item ahead.
  PFNTVCOMPARE lpfnCompare;
  LPARAM lParam;
};

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  HTREEITEM InsertItem(const TVINSERTSTRUCT* lpInsertStruct);
  HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                       LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // TVI_ROOT deletes everything.
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  UINT GetCount() const;

  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM hItem) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
  HTREEITEM GetParentItem(HTREEITEM hItem) const;
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
  HTREEITEM GetSelectedItem() const;
  HTREEITEM GetDropHilightItem() const;
  HTREEITEM GetFirstVisibleItem() const;
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
  BOOL ItemHasChildren(HTREEITEM hItem) const;

  BOOL GetItem(TVITEM* pItem) const;
  BOOL SetItem(TVITEM* pItem);
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
  // nStateMask picks the bits to change and nState gives their new values: (TVIS_BOLD, TVIS_BOLD)
  // turns bold on, (0, TVIS_BOLD) turns it off.
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  BOOL GetCheck(HTREEITEM hItem) const;
  BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);

  BOOL Expand(HTREEITEM hItem, UINT nCode);
  // nCode says what is selected: TVGN_CARET moves the selection, TVGN_DROPHILITE the drop
  // highlight, and TVGN_FIRSTVISIBLE scrolls the item towards the top.
  BOOL Select(HTREEITEM hItem, UINT nCode);
  BOOL SelectItem(HTREEITEM hItem);
  BOOL SelectDropTarget(HTREEITEM hItem);
  BOOL EnsureVisible(HTREEITEM hItem);
  BOOL SortChildren(HTREEITEM hItem);
  BOOL SortChildrenCB(const TVSORTCB* pSort);

  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
  UINT GetVisibleCount() const;
  UINT GetIndent() const;
  void SetIndent(UINT nIndent);

  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const;

  CEdit* EditLabel(HTREEITEM hItem);
  CEdit* GetEditControl() const;
};
