#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardMain.h"

#include <functional>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardWeb.h"
#include "editor/ui/families/pindral/PindralAdvSettings.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaCtrlCardMain, CPropertySheet)

CNX_MorvessaCtrlCardMain::CNX_MorvessaCtrlCardMain(LPCTSTR lpszCaption, CNX_ControlCard* pCard, int nFrameID,
                                                   LPCTSTR lpszMapName, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(lpszCaption, pParent, iSelectPage),
      m_pWeb(std::make_unique<CNX_MorvessaCtrlCardWeb>(pCard)),
      m_pNames(std::make_unique<CPindralAdvMapNamePage>()) {
  BYTE address[4] = {};
  if (pCard) pCard->GetIPAddressBytes(address, FALSE);
  m_pNames->m_nMode = CPindralAdvMapNamePage::kMorvessa;
  m_pNames->m_nDeviceAddress = nFrameID;
  m_pNames->m_strFtpUser = lpszMapName ? lpszMapName : "";
  m_pNames->m_strAddress.Format("%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
  AddPage(m_pWeb.get());
  AddPage(m_pNames.get());
  for (UINT message : {WM_COMMANDHELP, WM_HELP})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) {
                 if (CWinApp* app = AfxGetApp()) app->HtmlHelp(GetHelpTopic(), HH_HELP_CONTEXT);
                 return TRUE;
               }));
}

CNX_MorvessaCtrlCardMain::~CNX_MorvessaCtrlCardMain() = default;

BOOL CNX_MorvessaCtrlCardMain::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  // Every page is made once so that OK stores all of them; the time server
  // page ends in front.
  for (int i = GetPageCount() - 1; i >= 0; --i) SetActivePage(i);
  SetActivePage(m_pWeb.get());
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  return result;
}

CString CNX_MorvessaCtrlCardMain::GetMapName() const { return m_pNames->m_strFtpUser; }

UINT CNX_MorvessaCtrlCardMain::GetHelpTopic() const {
  const CPropertyPage* pActive = GetActivePage();
  if (pActive == m_pWeb.get()) return 930;
  if (pActive == m_pNames.get()) return 929;
  return 902;
}
