/*
 * Gives property pages their default answers to the sheet and builds a page's window as a child
 * dialog of it. The sheet calls CreatePage when it first shows a page, then OnSetActive and
 * OnKillActive as pages change, which move the data to and from the controls through UpdateData.
 * The wizard and cancel handlers agree by default, so a derived page overrides only what it needs.
 */
#include "platform/ui/PropertyPage.h"

#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTable.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
  if (nIDCaption) {
    m_strCaption = AfxLoadString(nIDCaption);
    m_psp.dwFlags |= PSP_USETITLE;
  }
}

CPropertyPage::CPropertyPage(const DialogTemplate& tmpl, UINT nIDCaption) : CDialog(tmpl) {
  if (nIDCaption) {
    m_strCaption = AfxLoadString(nIDCaption);
    m_psp.dwFlags |= PSP_USETITLE;
  }
}

// The page's own string wins, then the title in m_psp if PSP_USETITLE is set, then the template's
// caption.
CString CPropertyPage::GetCaption() const {
  if (!m_strCaption.IsEmpty()) return m_strCaption;
  if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return m_psp.pszTitle;
  const DialogTemplate* t = GetTemplate();
  return t ? t->caption : CString();
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet) {
  const DialogTemplate* t = GetTemplate();
  if (!t) return FALSE;
  m_pSheet = pSheet;
  // A page is a child of the sheet, whatever its template says.
  DialogTemplate child = *t;
  // WS_VISIBLE goes too, so the page stays hidden until the sheet has placed it and shows it.
  child.style = (t->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | WS_THICKFRAME |
                              WS_DISABLED)) |
                WS_CHILD;
  child.x = child.y = 0;
  m_pOwnTemplate = std::make_unique<DialogTemplate>(child);
  // Set again here because a page whose window was destroyed gets a fresh dialog when it is made
  // anew.
  m_bFirstSetActive = true;
  return CreateFromTemplate(*m_pOwnTemplate, pSheet, false);
}

BOOL CPropertyPage::OnSetActive() {
  // The first activation follows OnInitDialog, which already filled the
  // controls.
  if (m_bFirstSetActive) m_bFirstSetActive = false;
  else UpdateData(FALSE);
  return TRUE;
}

// Data that fails the check gives FALSE, which keeps the page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnApply() {
  OnOK();
  m_bModified = FALSE;
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::SetModified(BOOL bChanged) {
  m_bModified = bChanged;
  if (m_pSheet) m_pSheet->OnPageModified();
}

// The flag makes a later IDCANCEL take the OK path in the sheet's OnButton.
void CPropertyPage::CancelToClose() {
  if (!m_pSheet) return;
  m_pSheet->m_bCancelToClose = true;
  if (CWnd* ok = m_pSheet->GetDlgItem(IDOK)) ok->SetWindowText("Close");
  if (CWnd* cancel = m_pSheet->GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
  if (!m_pSheet) return 0;
  for (int i = 0; i < m_pSheet->GetPageCount(); ++i) {
    CPropertyPage* p = m_pSheet->GetPage(i);
    // Pages not yet made have no window to answer and are passed over.
    if (p == this || !p->GetWidget()) continue;
    if (LRESULT r = p->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam)) return r;
  }
  return 0;
}
