// Property sheets and wizards: pages under tabs with OK, Cancel, Apply and
// Help, or (wizard mode) one page at a time with Back, Next or Finish and
// Cancel. DoModal runs a nested loop and returns IDOK, IDCANCEL or
// ID_WIZFINISH.
#pragma once

#include <vector>

#include "platform/ui/GdiObject.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/Wnd.h"

class CTabCtrl;
class CButton;

constexpr DWORD PSH_DEFAULT = 0x00000000;
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_PROPTITLE = 0x00000001;
constexpr DWORD PSH_WIZARD = 0x00000020;
constexpr DWORD PSH_WIZARDHASFINISH = 0x00000010;

// These are bits to join with OR. Back and Next together are 1 | 2 = 3, which is the value
// m_wizardButtons starts with.
constexpr DWORD PSWIZB_BACK = 0x00000001;
constexpr DWORD PSWIZB_NEXT = 0x00000002;
constexpr DWORD PSWIZB_FINISH = 0x00000004;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x00000008;

// Plain numbers, one button each, not bits to join. PSBTN_FINISH is 2, the same number as
// PSWIZB_NEXT, so a constant taken from the wrong family still compiles but means another button.
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

constexpr UINT ID_APPLY_NOW = 0x3021;
constexpr UINT ID_WIZBACK = 0x3023;
constexpr UINT ID_WIZNEXT = 0x3024;
constexpr UINT ID_WIZFINISH = 0x3025;
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
constexpr UINT ID_HELP = 0xE146;

struct PROPSHEETHEADER {
  DWORD dwSize;
  DWORD dwFlags;
  // A bare pointer: the structure does not own the text, so the text must live for as long as this
  // field is read.
  LPCSTR pszCaption;
  UINT nStartPage;
};

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet();
  // A literal 0 as first argument fits this constructor and the next one equally well and does not
  // compile; pass an id as a UINT.
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  int GetPageIndex(CPropertyPage* pPage) const;
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
  void SetWizardMode();
  BOOL IsWizard() const;
  void SetWizardButtons(DWORD dwFlags);
  void SetFinishText(LPCSTR lpszText);
  BOOL PressButton(int nButton);
  CTabCtrl* GetTabControl() const;

  virtual INT_PTR DoModal();
  // A modeless sheet.
  BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
  void EndDialog(int nEndID);
  virtual BOOL OnInitDialog();

  // Filled by position, so the values must stay in the order of the fields of PROPSHEETHEADER.
  PROPSHEETHEADER m_psh{sizeof(PROPSHEETHEADER), PSH_DEFAULT, nullptr, 0};
  CWnd* m_pParentWnd = nullptr;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp turn the pages from
  // any control of the sheet.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  QWidget* CreatePlainWidget(QWidget* parent, const CREATESTRUCT& cs) override;

 private:
  // Gives page code access to private members such as OnPageModified.
  friend class CPropertyPage;
  BOOL Build(CWnd* pParentWnd, bool modal);
  void Layout();
  BOOL ShowPage(int nPage, bool checkLeave, int direction);
  void OnPageModified();
  void UpdateWizardButtons();
  bool ApplyAll();
  void OnButton(UINT id);

  // Plain pointers: destroying or shrinking the vector deletes no page.
  std::vector<CPropertyPage*> m_pages;
  // -1 is no index of m_pages and means that no page is active, so test for it before indexing.
  int m_nActive = -1;
  CString m_strCaption;
  CString m_strFinish;
  DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
  CTabCtrl* m_pTab = nullptr;
  // Owns its windows: removing an entry deletes the CWnd, and a bare pointer to it, kept
  // elsewhere, dangles from then on.
  std::vector<std::unique_ptr<CWnd>> m_controls;
  CFont m_font;  // the pages' dialog font, for the tabs and buttons
  CRect m_pageRect;
  // The starting -1 differs from IDOK, IDCANCEL and ID_WIZFINISH, so it cannot be mistaken for one
  // of those answers.
  int m_nResult = -1;
  bool m_bModal = false;
  bool m_bEnded = false;
  bool m_bCancelToClose = false;
  // Typed void so that this header need not name the loop's class; code that uses it must cast
  // back to the very type stored.
  void* m_pLoop = nullptr;
};
