// CInPlaceEditEx: the program's one shared in-place text editor of report
// lists (the matrix list of the device model, the server list of the
// Stravel dialogs). Each edit shows it over a cell; it filters the
// characters typed and pasted, keeps numbers within a range, and when it
// loses the focus reports the text to the list and closes. The object lives
// until the program ends; its window is made again for each edit.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Edit.h"

// The shared text or number editor of cell edits.
class CInPlaceEditEx : public CEdit {
  DECLARE_DYNAMIC(CInPlaceEditEx)

 public:
  // Characters a numeric edit takes, and those a text edit refuses unless
  // the caller names its own.
  static const char* const kAllowedDigits;
  static const char* const kDefaultForbidden;
  // Text lengths of the two modes.
  static constexpr int kNumericLimit = 5;
  static constexpr int kTextLimit = 20;

  // The shared editor, made on first use; DeleteShared deletes it (the next
  // call makes a new one).
  static CInPlaceEditEx* GetShared();
  static void DeleteShared();

  CInPlaceEditEx();
  ~CInPlaceEditEx() override;

  // Shows the editor over rectCell of pList for one cell. nOptions with
  // ES_NUMBER makes it numeric (digits only, clamped to nMin..nMax).
  // lpszForbidden null keeps the default set. Returns the creation result,
  // or 1 when the window still existed.
  BOOL BeginEdit(DWORD dwStyle, DWORD nOptions, const RECT& rectCell, CWnd* pList, UINT nID, int nItem, int nSubItem,
                 LPCSTR lpszInitText, LPCSTR lpszForbidden = nullptr, int nMin = 0, int nMax = 10000);
  BOOL Show(DWORD dwStyle, DWORD nOptions, const RECT& rectCell, CWnd* pList, UINT nID, int nItem, int nSubItem,
            LPCSTR lpszInitText, LPCSTR lpszForbidden = nullptr, int nMin = 0, int nMax = 10000) {
    return BeginEdit(dwStyle, nOptions, rectCell, pList, nID, nItem, nSubItem, lpszInitText, lpszForbidden, nMin,
                     nMax);
  }

  bool IsNumeric() const { return (m_nOptions & 0x2000) != 0; }
  bool IsCancelled() const { return m_bCancelled; }
  int GetItem() const { return m_nItem; }
  int GetSubItem() const { return m_nSubItem; }
  int GetMin() const { return m_nMin; }
  int GetMax() const { return m_nMax; }

  // True when the character may be typed (the clipboard keys and
  // Backspace always pass).
  bool IsCharAccepted(UINT nChar) const;
  // True when a pasted text may go in as a whole.
  bool IsPasteAccepted(const CString& text) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // Makes the window of one edit and sets it up.
  BOOL MakeWindow(DWORD dwStyle, const RECT& rect, CWnd* pList, UINT nID);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;

  // Sets the length limit of the current mode and shows the initial text
  // selected.
  void ShowInitialText();
  void EndEdit();
  // Numeric mode: an empty text becomes the minimum, a value outside the
  // range its nearest bound.
  void ClampValue();
  // A paste (the menu's or Ctrl+V) that goes in whole or not at all.
  void GuardedPaste(bool viaKey, UINT nChar, UINT nRepCnt, UINT nFlags);
  LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
  // The posted close of an edit: wParam names the edit (0 closes any).
  LRESULT OnCloseEdit(WPARAM wParam, LPARAM lParam);

  int m_nItem = -1;
  int m_nSubItem = -1;
  bool m_bCancelled = false;
  DWORD m_nOptions = 0;
  int m_nMin = 0;
  int m_nMax = 10000;
  CString m_strInitText;
  CString m_strAllowed;
  CString m_strForbidden;
  bool m_bPasting = false;
  bool m_bClamping = false;
  bool m_bReported = false;
  // Counts the edits, so a close posted for one leaves the next alone.
  WPARAM m_nEdit = 0;
};

// The shared editor (see CInPlaceEditEx::GetShared).
CInPlaceEditEx* GetInPlaceEditEx();
