// A page of a property sheet or wizard: a child dialog made from its
// template when the sheet first shows it. The sheet asks it before leaving
// (OnKillActive; its base checks the data with UpdateData(TRUE)), tells it
// when it becomes current (OnSetActive), and passes OK, Apply, Cancel and
// the wizard buttons to it.
#pragma once

#include "platform/ui/Dialog.h"

class CPropertySheet;

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_HASHELP = 0x0020;

struct PROPSHEETPAGE {
  DWORD dwSize;
  DWORD dwFlags;
  LPCSTR pszTitle;
  LPARAM lParam;
};

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage();
  // nIDCaption: the tab's text from the string table (0: the template's caption).
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(const DialogTemplate& tmpl, UINT nIDCaption = 0);

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  // OK and Apply of the sheet (OnApply calls OnOK).
  void OnOK() override;
  void OnCancel() override;
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  // 0: the next (or previous) page; -1: stay; a template id: that page.
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  // FALSE keeps the wizard open.
  virtual BOOL OnWizardFinish();

  // Marks the page changed (the sheet enables Apply).
  void SetModified(BOOL bChanged = TRUE);
  BOOL IsModified() const { return m_bModified; }
  // After an irreversible change: OK becomes "Close" and Cancel goes grey.
  void CancelToClose();
  // Sends PSM_QUERYSIBLINGS through the sheet to every page; the first
  // non-zero answer wins.
  LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
  CPropertySheet* GetParentSheet() const { return m_pSheet; }
  CString GetCaption() const;

  PROPSHEETPAGE m_psp{sizeof(PROPSHEETPAGE), PSP_DEFAULT, nullptr, 0};
  CString m_strCaption;

 private:
  friend class CPropertySheet;
  BOOL CreatePage(CPropertySheet* pSheet);
  CPropertySheet* m_pSheet = nullptr;
  BOOL m_bModified = FALSE;
  bool m_bFirstSetActive = true;
};

constexpr UINT PSM_QUERYSIBLINGS = WM_USER + 108;
