// CInPlaceColorButtonEx: the program's one shared in-place colour editor of
// report lists. Each edit shows a colour button over a cell; choosing in
// the button's colour popup keeps the edit going, leaving the button
// reports the colour to the list and closes it. The object lives until the
// program ends.
#pragma once

#include "editor/widgets/ColorButton.h"

// The shared colour button of cell edits.
class CInPlaceColorButtonEx : public CColorButton {
  DECLARE_DYNAMIC(CInPlaceColorButtonEx)

 public:
  // The shared button, made on first use; DeleteShared deletes it.
  static CInPlaceColorButtonEx* GetShared();
  static void DeleteShared();

  CInPlaceColorButtonEx();
  ~CInPlaceColorButtonEx() override;

  // Shows the button over rectCell of pList with the colour.
  BOOL BeginEdit(DWORD dwStyle, const RECT& rectCell, CWnd* pList, UINT nID, int nItem, int nSubItem,
                 COLORREF crColor);
  BOOL Show(DWORD dwStyle, const RECT& rectCell, CWnd* pList, UINT nID, int nItem, int nSubItem, COLORREF crColor) {
    return BeginEdit(dwStyle, rectCell, pList, nID, nItem, nSubItem, crColor);
  }

  COLORREF GetInitColor() const { return m_crInitColor; }
  bool IsCancelled() const { return m_bCancelled; }

  // True for the colour button's popup, to which the focus may go without
  // ending the edit.
  static bool IsColorPopup(const CWnd* pWnd);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // Makes the window of one edit and sets it up.
  BOOL MakeWindow(DWORD dwStyle, const RECT& rect, CWnd* pList, UINT nID);
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;
  LRESULT OnCloseEdit(WPARAM wParam, LPARAM lParam);
  void EndEdit();

  int m_nItem = -1;
  int m_nSubItem = -1;
  bool m_bCancelled = false;
  COLORREF m_crInitColor = 0;
  bool m_bReported = false;
  WPARAM m_nEdit = 0;
};

// The shared button (see CInPlaceColorButtonEx::GetShared).
CInPlaceColorButtonEx* GetInPlaceColorButtonEx();
