/*
 * Assembles the communication sheet and sends help requests to the topic of the page in front. The
 * constructor decides once whether the frame qualifies, and hands each page its data before adding
 * it. The port pages keep pointers to entries of the caller's list, so those entries must stay in
 * place while the sheet lives.
 */
#include "editor/ui/devicecomm/DevicePortSettingsEditSheet.h"

#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CDevicePortSettingsEditSheet, CPropertySheet)

CDevicePortSettingsEditSheet::CDevicePortSettingsEditSheet(CNX_DownloadableDevice* pFrame, int nMode,
                                                           CDevicePortSettingsList* pPorts, CWnd* pParent,
                                                           UINT iSelectPage)
    : CPropertySheet("Communication Settings", pParent, iSelectPage),
      m_pPorts(pPorts),
      m_nMode(nMode),
      m_pFrame(pFrame) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // Both port pages take the address of a list entry, hence the demand for at least two ports
  // before entries 0 and 1 are used.
  const bool stravel = pFrame != nullptr && pFrame->IsRouterFrame() &&
                       pFrame->GetDeviceType() == CStravelRouter::kTypeCode && pPorts != nullptr &&
                       pPorts->GetPorts().size() >= 2;
  if (!stravel) return;
  m_ftpPage.SetDevice(pFrame);
  m_enet1Page.Setup(pFrame, " ENET 1 ", 0, &pPorts->GetPorts()[0], FALSE);
  m_enet2Page.Setup(pFrame, " ENET 2 ", 1, &pPorts->GetPorts()[1], TRUE);
  AddPage(&m_ftpPage);
  AddPage(&m_enet1Page);
  AddPage(&m_enet2Page);
}

BOOL CDevicePortSettingsEditSheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  // Activating a page creates its controls even if the user never opens it. The FTP page goes last
  // and stays in front, overriding iSelectPage; a sheet without pages skips this.
  if (GetPageCount() == 3) {
    SetActivePage(&m_enet2Page);
    SetActivePage(&m_enet1Page);
    SetActivePage(&m_ftpPage);
  }
  return result;
}

UINT CDevicePortSettingsEditSheet::HelpTopic() const {
  const CPropertyPage* page = GetActivePage();
  if (page == &m_ftpPage) return kFtpHelpTopic;
  if (page == &m_enet1Page) return kEnet1HelpTopic;
  if (page == &m_enet2Page) return kEnet2HelpTopic;
  return kSheetHelpTopic;
}

BOOL CDevicePortSettingsEditSheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // F1 (the pages pass theirs on) and the framework's help command.
  if (message == WM_HELP || message == WM_COMMANDHELP) {
    CHelpTopicDialog::OpenHelpTopic(HelpTopic());
    *pResult = TRUE;
    return TRUE;
  }
  return CPropertySheet::OnWndMsg(message, wParam, lParam, pResult);
}
