/*
 * Runs a panel's configuration check from a property page and turns the number of errors into
 * visible warning controls. OnSetActive first works out where the sentence goes, then
 * RefreshConfigurationErrors refills the page's error list and, when the count has changed,
 * updates the button, the frame and the sentence. ShowErrorText builds the sentence's window on
 * first need, and OnViewErrors lends the same list to a modal dialog. The page owns that list and
 * empties it at the start of each check.
 */
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"

#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/panels/NX_PanelConfigurationErrors.h"
#include "editor/widgets/ColorStaticST.h"
#include "platform/ui/DC.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditPropertyPage, CPropertyPage)

CString FormatPanelErrorText(int nCount, bool bDownloadSentence) {
  if (nCount <= 0) return CString();
  CString text;
  text.Format("This panel's configuration has %d error", nCount);
  // Plural from two up: 1 gives "has 1 error.", 3 gives "has 3 errors."
  if (nCount > 1) text += "s";
  text += ".";
  if (bDownloadSentence) text += " You will not be able to download it with errors!";
  return text;
}

CNX_EditPropertyPage::CNX_EditPropertyPage(CControlPanel* pPanel, const DialogTemplate& tmpl, void* pCaller)
    : CPropertyPage(tmpl), m_pPanel(pPanel), m_nTemplateId(tmpl.id), m_pCaller(pCaller),
      m_pErrors(std::make_unique<CNX_ErrorList>()) {
  // Pages lay out their controls by the class before their first activation ends.
  m_nScreenSizeClass = PanelEditorScreenSizeClass();
  MapCommand(IDC_VIEW_ERRORS, &CNX_EditPropertyPage::OnViewErrors);
}

CNX_EditPropertyPage::~CNX_EditPropertyPage() { m_pErrors->DeleteAll(); }

// The edit function is copied into the handler, but the sheet is held as a plain pointer, so it
// must outlive the messages this page can receive.
void CNX_EditPropertyPage::MapKeyEditAndHelp(UINT nEditMessage, std::function<void(int)> fnEdit, CWnd* pSheet) {
  MapMessage(nEditMessage, std::function<LRESULT(WPARAM, LPARAM)>([fnEdit](WPARAM wParam, LPARAM) -> LRESULT {
               fnEdit(static_cast<int>(wParam));
               return 0;
             }));
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([pSheet](WPARAM, LPARAM) -> LRESULT {
               // Posted, not sent, so this handler returns before the sheet starts its help.
               pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
}

BOOL CNX_EditPropertyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (const DialogTemplate* pTemplate = GetTemplate())
    for (const DialogItem& item : pTemplate->items)
      if ((item.style & WS_VISIBLE) == 0)
        if (CWnd* pItem = GetDlgItem(item.id)) pItem->ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CNX_EditPropertyPage::OnSetActive() {
  m_nScreenSizeClass = PanelEditorScreenSizeClass();
  m_pErrorFrame = GetDlgItem(IDC_WARNING);
  // Measured only while the rectangle is empty: one set earlier through SetErrorTextRect survives,
  // and later activations keep the first result.
  if (m_pErrorFrame != nullptr && m_rcErrorText.IsRectEmpty()) {
    CRect rc;
    m_pErrorFrame->GetClientRect(&rc);
    m_pErrorFrame->MapWindowPoints(this, &rc);
    // Insets the text from the frame's edges: a frame of (0, 0, 200, 100) leaves (20, 20, 180,
    // 65).
    rc.left += 20;
    rc.top += 20;
    rc.right -= 20;
    rc.bottom -= 35;
    m_rcErrorText = rc;
  }
  // Comes after the measuring above, because a first error creates the sentence's window in that
  // rectangle.
  RefreshConfigurationErrors();
  return CPropertyPage::OnSetActive();
}

void CNX_EditPropertyPage::RefreshConfigurationErrors() {
  const int nPrevious = m_nErrorCount;
  m_pErrors->DeleteAll();
  if (m_pPanel != nullptr) m_pPanel->CheckConfiguration(*m_pErrors);
  m_nErrorCount = m_pErrors->GetCount();
  if (m_pErrorFrame == nullptr) m_pErrorFrame = GetDlgItem(IDC_WARNING);
  // The sentence shows only the number, so an unchanged count needs no window work, although the
  // list already holds the new records. The count starts at 0, so a first check without errors
  // leaves the controls hidden as they were.
  if (m_nErrorCount == nPrevious) return;
  const int nShow = m_nErrorCount > 0 ? SW_SHOW : SW_HIDE;
  if (CWnd* pButton = GetDlgItem(IDC_VIEW_ERRORS)) pButton->ShowWindow(nShow);
  if (m_pErrorFrame == nullptr) return;
  m_pErrorFrame->ShowWindow(nShow);
  ShowErrorText();
  InvalidateRect(&m_rcErrorText, TRUE);
}

CWnd* CNX_EditPropertyPage::GetErrorTextWindow() const { return m_pErrorText.get(); }

void CNX_EditPropertyPage::SetErrorTextRect(const CRect& rc) {
  m_rcErrorText = rc;
  // Before the first error there is no window to move; ShowErrorText then picks up the stored
  // rectangle.
  if (m_pErrorText) m_pErrorText->MoveWindow(&m_rcErrorText);
}

void CNX_EditPropertyPage::ShowErrorText() {
  if (!m_pErrorText) {
    // Made after the frame, so that it lies over it.
    m_pErrorText = std::make_unique<CColorStaticST>();
    m_pErrorText->Create("", WS_CHILD | SS_LEFT, m_rcErrorText, this);
    // The window was created without WS_VISIBLE, so setting the font need not redraw it.
    m_pErrorText->SetFont(GetFont(), FALSE);
    m_pErrorText->SetTextColor(RGB(255, 0, 0));
  }
  m_pErrorText->MoveWindow(&m_rcErrorText);
  m_pErrorText->SetWindowText(FormatPanelErrorText(m_nErrorCount, ShowsDownloadSentence()));
  m_pErrorText->ShowWindow(m_nErrorCount > 0 ? SW_SHOW : SW_HIDE);
}

void CNX_EditPropertyPage::OnViewErrors() {
  CNX_PanelConfigurationErrors dlg(nullptr);
  // The dialog works on the page's own list through a plain pointer; ownership stays here.
  dlg.SetErrorList(m_pErrors.get());
  dlg.DoModal();
}

bool CheckPanelNameGiven(CWnd& page, int nNameId) {
  if (!page.IsWindowVisible()) return true;
  CWnd* pName = page.GetDlgItem(nNameId);
  CString name;
  // A missing name box leaves the string empty and is treated like an empty name, only without the
  // focus change.
  if (pName != nullptr) pName->GetWindowText(name);
  if (!name.IsEmpty()) return true;
  page.MessageBox("Panel name cannot be empty.\n Please enter a panel name", "Invalid Name", MB_OK | MB_ICONWARNING);
  if (pName != nullptr) pName->SetFocus();
  return false;
}
