// CNX_MyListBox: a list box whose entries can be renamed in place. Clicking
// the selected entry again, typing a character on the list or the rename
// command opens a CNX_MyLBEditBox over the entry; the parent decides
// whether the edit may start and whether the new text stays. Entries keep
// their item data through an edit.
#pragma once

#include <memory>

#include "platform/ui/ListBox.h"

class CNX_MyLBEditBox;

class CNX_MyListBox : public CListBox {
  DECLARE_DYNAMIC(CNX_MyListBox)
 public:
  // Messages to the parent; wParam carries the list's control identifier.
  // Sent before an edit starts, lParam the CNX_MyLBEditBox*; non-zero allows it.
  static constexpr UINT WM_BEGIN_EDIT = WM_USER + 0x280;
  // Sent when the edit box loses the focus: wParam the identifier in the
  // low word and the keep flag in the high word, lParam the list's handle;
  // non-zero keeps the new text.
  static constexpr UINT WM_END_EDIT = WM_USER + 0x28A;
  // Sent after a left double click (lParam 0).
  static constexpr UINT WM_LIST_DBLCLK = WM_USER + 0x294;
  // Posted when the right button was pressed and released on one entry;
  // the parent shows its menu at GetClickPoint.
  static constexpr UINT WM_LIST_RCLICK = WM_USER + 0x26C;
  static constexpr UINT kEditID = 5110;
  static constexpr int kMaxText = 503;
  static constexpr int kMaxEditText = 499;

  CNX_MyListBox();
  ~CNX_MyListBox() override;

  // Opens the edit box on the first selected entry; a character other than
  // 0 is typed into it in place of the old text.
  void BeginEdit(UINT nChar);
  // The rename command.
  void StartEdit() { BeginEdit(0); }
  void EnableEditing(BOOL bEnable) { m_bEditingAllowed = bEnable; }
  // Extra style bits of the edit box; a change discards the existing box.
  void SetEditStyle(DWORD dwStyle);
  // With single selection selects the entry (none when bSelect is 0); with
  // multiple selection -1 deselects all, another index is set or cleared.
  void SelectEntry(int nIndex, BOOL bSelect);
  void DeselectAll();
  // The first selected entry, -1 when none.
  int FirstSelected() const;
  // Empties the list and forgets the clicks.
  void ResetContent();
  CNX_MyLBEditBox* GetEditBox() const { return m_pEdit.get(); }
  // Where the last left or right button release was (client coordinates).
  CPoint GetClickPoint() const { return m_ptClick; }
  // The entry being edited, -1 when none.
  int GetEditIndex() const { return m_nEditIndex; }

  // The names the logical database pages call them by.
  int GetFirstSelected() const { return FirstSelected(); }
  void ClearSelection() { DeselectAll(); }
  void Select(int nIndex, BOOL bSelect) { SelectEntry(nIndex, bSelect); }
  void SetEditorStyle(DWORD dwStyle) { SetEditStyle(dwStyle); }
  CNX_MyLBEditBox* GetEditor() const { return GetEditBox(); }
  CPoint GetLastClickPoint() const { return GetClickPoint(); }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  void PreSubclassWindow() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  void OnEditKillFocus();
  void OnEditChange();
  // The entry under a client point, -1 past the entries.
  int EntryAt(CPoint point) const;

  int m_nLastLeft = -1;
  int m_nLastRight = -1;
  int m_nEditIndex = -1;
  CPoint m_ptClick;
  BOOL m_bLeftChanged = TRUE;
  std::unique_ptr<CNX_MyLBEditBox> m_pEdit;
  DWORD m_dwEditStyle = 0;
  char m_szOldText[kMaxText + 1] = {};
  DWORD_PTR m_dwOldData = 0;
  BOOL m_bMultiple = FALSE;
  BOOL m_bEditing = FALSE;
  BOOL m_bEditingAllowed = TRUE;
};
