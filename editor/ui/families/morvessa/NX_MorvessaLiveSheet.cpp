#include "editor/ui/families/morvessa/NX_MorvessaLiveSheet.h"

#include "editor/ui/families/morvessa/NX_MorvessaLivePage.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaLiveSheet, CPropertySheet)

CNX_MorvessaLiveSheet::CNX_MorvessaLiveSheet(LPCTSTR lpszCaption, CWnd* pParent, UINT nFirstPage)
    : CPropertySheet(lpszCaption, pParent, nFirstPage) {}

void CNX_MorvessaLiveSheet::AddLivePage(CNX_MorvessaLivePage* pPage) {
  m_livePages.push_back(pPage);
  AddPage(pPage);
}

void CNX_MorvessaLiveSheet::EnableControls(BOOL bEnable) {
  for (CNX_MorvessaLivePage* page : m_livePages)
    if (page->GetSafeHwnd()) page->EnableControls(bEnable);
}

UINT CNX_MorvessaLiveSheet::HelpContext() const {
  const auto* page = dynamic_cast<const CNX_MorvessaLivePage*>(GetActivePage());
  return page ? page->HelpContext() : DefaultHelpContext();
}

void CNX_MorvessaLiveSheet::ActivateAndArrange(const std::vector<CNX_MorvessaLivePage*>& order) {
  for (CNX_MorvessaLivePage* page : order) SetActivePage(page);
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* apply = GetDlgItem(ID_APPLY_NOW);
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
  if (ok && apply) {
    CRect rc;
    apply->GetWindowRect(&rc);
    ScreenToClient(&rc);
    apply->ShowWindow(SW_HIDE);
    ok->MoveWindow(&rc);
  }
}

BOOL CNX_MorvessaLiveSheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_HELP || message == WM_COMMANDHELP) {
    if (CWinApp* app = AfxGetApp()) app->HtmlHelp(HelpContext(), HH_HELP_CONTEXT);
    *pResult = TRUE;
    return TRUE;
  }
  if (message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
    for (CNX_MorvessaLivePage* page : m_livePages) page->AbortRefresh(TRUE);
  }
  return CPropertySheet::OnWndMsg(message, wParam, lParam, pResult);
}
