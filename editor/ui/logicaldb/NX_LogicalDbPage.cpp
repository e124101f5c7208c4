/*
 * Links a property page to its sheet: activation reports the page's index, and three help routes
 * (F1, the Help command, WM_COMMANDHELP) end in the sheet's OpenHelp. Without a sheet the page
 * still works, and help requests are swallowed.
 */
#include "editor/ui/logicaldb/NX_LogicalDbPage.h"

#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_LogicalDbPage, CPropertyPage)

CNX_LogicalDbPage::CNX_LogicalDbPage(const DialogTemplate& tmpl, CNX_EditLogicalDatabase* pSheet, int nPageIndex)
    : CPropertyPage(tmpl), m_pSheet(pSheet), m_nPageIndex(nPageIndex) {}

CNX_LogicalDbPage::~CNX_LogicalDbPage() = default;

BOOL CNX_LogicalDbPage::OnSetActive() {
  // When the base refuses activation, the sheet keeps its former active index.
  if (!CPropertyPage::OnSetActive()) return FALSE;
  if (m_pSheet) m_pSheet->SetActivePageIndex(m_nPageIndex);
  return TRUE;
}

BOOL CNX_LogicalDbPage::SheetReady() const { return m_pSheet && m_pSheet->IsInitialized() ? TRUE : FALSE; }

BOOL CNX_LogicalDbPage::OnHelpInfo(HELPINFO*) {
  if (m_pSheet) m_pSheet->OpenHelp();
  return TRUE;
}

BOOL CNX_LogicalDbPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A control's notification carries its window handle in lParam; 0 leaves menu and accelerator
  // commands, and the rest goes to the base.
  if (LOWORD(wParam) == ID_HELP && lParam == 0) {
    if (m_pSheet) m_pSheet->OpenHelp();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CNX_LogicalDbPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Answered before the base sees it.
  if (message == WM_COMMANDHELP) {
    if (m_pSheet) m_pSheet->OpenHelp();
    *pResult = TRUE;
    return TRUE;
  }
  return CPropertyPage::OnWndMsg(message, wParam, lParam, pResult);
}
