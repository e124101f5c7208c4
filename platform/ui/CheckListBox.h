// CCheckListBox: a list box whose items carry a check box in front of
// their text. The list is owner drawn (LBS_OWNERDRAWFIXED or
// LBS_OWNERDRAWVARIABLE, with LBS_HASSTRINGS for texts) and may be sorted
// (LBS_SORT) and allow single or extended selection. A click on an item's
// box, or the space bar, changes its check as the check style says (the
// auto styles only) and tells the parent CLBN_CHKCHANGE through
// WM_COMMAND; with the space bar every selected item of a multiple- or
// extended-selection list takes the caret item's new state. A disabled
// item draws grey and keeps its check against the user. Code that sets a
// check tells nobody.
//
// The box is drawn first; DrawItem then draws the item in the rectangle to
// the right of it (the default draws the text), so a derived list can draw
// its own items beside the box.
#pragma once

#include "platform/ui/ListBox.h"

// Sent in the high word of WM_COMMAND when the user changed a check.
constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
  DECLARE_DYNAMIC(CCheckListBox)
 public:
  CCheckListBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // BS_CHECKBOX, BS_AUTOCHECKBOX (the default), BS_3STATE or BS_AUTO3STATE;
  // anything else is refused (nothing changes).
  void SetCheckStyle(UINT nStyle);
  UINT GetCheckStyle() const { return m_nStyle; }
  // 0 clear, 1 checked, 2 indeterminate (three-state styles only).
  void SetCheck(int nIndex, int nCheck);
  int GetCheck(int nIndex) const;
  // A disabled item cannot be checked or unchecked by the user.
  void Enable(int nIndex, BOOL bEnabled = TRUE);
  BOOL IsEnabled(int nIndex) const;

  // Where the box of an item goes, given the item's rectangle and the
  // default box at its left.
  virtual CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);
  // Draws the item (the rectangle is the part right of the box).
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  // The box of an item whose rectangle is given.
  CRect CheckRect(const CRect& rectItem);
  // The next state a user's toggle gives, for the style.
  int NextCheck(int nCheck) const;
  // A user's click on a point: toggles the item under it when the point is
  // on its box; true when it did.
  bool ToggleAt(CPoint point);
  void NotifyCheckChange();

  UINT m_nStyle = 0x0003;  // BS_AUTOCHECKBOX
};
