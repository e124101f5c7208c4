// CInPlaceComboBox: the per-edit drop-down list laid over one cell of a
// report list, for a choice among named values. When it loses the focus it
// reports the chosen name and value to the list's owner as the list view's
// end-of-label-edit notification and closes; the object deletes itself.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"

// The drop-down list of one cell edit; it deletes itself when its window ends.
class CInPlaceComboBox : public CComboBox {
  DECLARE_DYNAMIC(CInPlaceComboBox)

 public:
  // Rows the list shows below the cell.
  static constexpr int kVisibleRows = 5;

  // Creates the drop-down list at once over the cell: the texts ordered by
  // their item data (equal data keep their order), the first text that
  // begins with the initial text selected, the focus taken. Made with new;
  // when the window cannot be made (no m_hWnd) the caller deletes it.
  CInPlaceComboBox(CWnd* pList, const RECT& rectCell, DWORD dwStyle, UINT nID, int nItem, int nSubItem,
                   const CStringArray& texts, const CDWordArray& data, LPCSTR lpszInitText);
  ~CInPlaceComboBox() override;

  int GetItem() const { return m_nItem; }
  int GetSubItem() const { return m_nSubItem; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void EndEdit();
  // Selects the first item that begins with the initial text, or shows
  // the initial text when none does.
  void SelectInitial();
  // Escape, Tab and Enter, wherever they arrive first; true when taken.
  bool HandleEndKey(UINT nChar);

  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void PostNcDestroy() override;

  int m_nVisibleRows = kVisibleRows;
  CString m_strInitText;
  int m_nItem;
  int m_nSubItem;
  CRect m_rect;
  bool m_bReported = false;
  bool m_bDeleting = false;
};
