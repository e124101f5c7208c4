// CInPlaceComboEx: the program's one shared in-place drop-down list of
// report lists. Each edit shows it over a cell with the caller's choices;
// when it loses the focus it reports the chosen text to the list and
// closes. The object lives until the program ends.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"

// The shared drop-down list of cell edits.
class CInPlaceComboEx : public CComboBox {
  DECLARE_DYNAMIC(CInPlaceComboEx)

 public:
  // The shared list, made on first use; DeleteShared deletes it.
  static CInPlaceComboEx* GetShared();
  static void DeleteShared();

  CInPlaceComboEx();
  ~CInPlaceComboEx() override;

  // Shows the list over rectCell of pList with the choices in their order
  // and selects nSelect. The initial text becomes the text of that choice,
  // or with nSelect -1 lpszInitText when it is not empty.
  BOOL BeginEdit(DWORD dwStyle, const RECT& rectCell, CWnd* pList, UINT nID, int nItem, int nSubItem,
                 const CStringList& choices, LPCSTR lpszInitText, int nSelect);
  BOOL Show(DWORD dwStyle, const RECT& rectCell, CWnd* pList, UINT nID, int nItem, int nSubItem,
            const CStringList& choices, LPCSTR lpszInitText, int nSelect) {
    return BeginEdit(dwStyle, rectCell, pList, nID, nItem, nSubItem, choices, lpszInitText, nSelect);
  }

  bool IsCancelled() const { return m_bCancelled; }
  const CString& GetInitText() const { return m_strInitText; }
  int GetItem() const { return m_nItem; }
  int GetSubItem() const { return m_nSubItem; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // Makes the window of one edit and sets it up.
  BOOL MakeWindow(DWORD dwStyle, const RECT& rect, CWnd* pList, UINT nID);
  void OnKillFocus(CWnd* pNewWnd) override;
  LRESULT OnCloseEdit(WPARAM wParam, LPARAM lParam);

  void FillChoices();
  void EndEdit();

  int m_nItem = -1;
  int m_nSubItem = -1;
  bool m_bCancelled = false;
  CString m_strInitText;
  CStringList m_choices;
  int m_nSelect = -1;
  bool m_bReported = false;
  WPARAM m_nEdit = 0;
};

// The shared list (see CInPlaceComboEx::GetShared).
CInPlaceComboEx* GetInPlaceComboEx();
