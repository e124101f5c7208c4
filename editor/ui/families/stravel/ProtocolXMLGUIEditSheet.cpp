#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/stravel/ProtocolXMLParseDefnFile.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIConnection.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIPortsPage.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIPropertyPage.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIServer.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CProtocolXMLGUIEditSheet, CPropertySheet)

CProtocolXMLGUIEditSheet::CProtocolXMLGUIEditSheet(CStravelRouter* pFrame, LPCTSTR lpszLocalPath, CStravelXML* pXml,
                                                   std::vector<ProtocolEntry>* pProtocols,
                                                   ProtocolDefinitions* pDefinitions, CWnd* pParent,
                                                   UINT iSelectPage)
    : CPropertySheet(kCaption, pParent, iSelectPage),
      m_pProtocolsPage(std::make_unique<CProtocolXMLGUIPropertyPage>(this)),
      m_pPortsPage(std::make_unique<CProtocolXMLGUIPortsPage>(this)),
      m_pConnectionsPage(std::make_unique<CProtocolXMLGUIConnection>(this)),
      m_pServersPage(std::make_unique<CProtocolXMLGUIServer>(this)),
      m_pProtocols(pProtocols),
      m_pXml(pXml),
      m_strLocalPath(lpszLocalPath),
      m_pFrame(pFrame),
      m_pDefinitions(pDefinitions) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_psh.dwFlags &= ~PSH_HASHELP;
  // The devices of the database label the device ids of the postings.
  const StravelFrameEditAccess& access = GetStravelFrameEditAccess();
  if (CNX_DeviceList* pList = access.getDeviceList ? access.getDeviceList() : nullptr) {
    std::vector<int> ids;
    std::vector<CString> names;
    pList->GetDeviceNamesAndNumbers(ids, names);
    for (size_t i = 0; i < ids.size() && i < names.size(); ++i) {
      m_deviceIds.Add(static_cast<WORD>(ids[i]));
      m_deviceNames.Add(names[i]);
    }
  }
  AddPage(m_pProtocolsPage.get());
  AddPage(m_pConnectionsPage.get());
  AddPage(m_pServersPage.get());
  AddPage(m_pPortsPage.get());
  MapMessage(WM_COMMANDHELP, &CProtocolXMLGUIEditSheet::OnCommandHelp);
}

CProtocolXMLGUIEditSheet::~CProtocolXMLGUIEditSheet() = default;

std::vector<ConnectionEntry>& CProtocolXMLGUIEditSheet::GetConnections() { return m_pXml->GetConnections(); }
std::vector<ServerEntry>& CProtocolXMLGUIEditSheet::GetServers() { return m_pXml->GetServers(); }
std::vector<StravelPortEntry>& CProtocolXMLGUIEditSheet::GetPorts() { return m_pXml->GetPorts(); }

CString CProtocolXMLGUIEditSheet::GetDeviceName(int nId) const {
  for (INT_PTR i = 0; i < m_deviceIds.GetSize() && i < m_deviceNames.GetSize(); ++i)
    if (m_deviceIds[i] == nId) return m_deviceNames[i];
  return CString();
}

BOOL CProtocolXMLGUIEditSheet::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  if (CWnd* pHelp = GetDlgItem(IDHELP)) pHelp->ShowWindow(SW_HIDE);
  // Every page is made before the user sees the sheet, so that each hears
  // OK; the sheet opens on the protocols.
  m_bMakingPages = true;
  for (CPropertyPage* pPage : std::initializer_list<CPropertyPage*>{m_pPortsPage.get(), m_pServersPage.get(),
                                                                    m_pConnectionsPage.get(), m_pProtocolsPage.get()})
    SetActivePage(pPage);
  m_bMakingPages = false;
  return bResult;
}

UINT CProtocolXMLGUIEditSheet::GetHelpTopic() const {
  const CPropertyPage* pActive = GetActivePage();
  if (pActive == m_pPortsPage.get()) return kPortsTopic;
  if (pActive == m_pConnectionsPage.get()) return kConnectionsTopic;
  if (pActive == m_pServersPage.get()) return kServersTopic;
  return kProtocolsTopic;
}

LRESULT CProtocolXMLGUIEditSheet::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(GetHelpTopic(), HH_HELP_CONTEXT);
  return TRUE;
}

void CProtocolXMLGUIEditSheet::DownloadToFrame() {
  if (ShowMessageBox(this, kDownloadQuestion, kQuestionCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CString host, user, password;
  if (!m_pFrame || !m_pFrame->FindFtpLogin(host, user, password)) {
    ShowMessageBox(this, kNoFtpLogin, kQuestionCaption, MB_OK | MB_ICONERROR);
    return;
  }
  std::unique_ptr<CNX_DownloadableDeviceInterface> pChannel(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(CStravelRouter::kTypeCode, this));
  auto* pStravel = dynamic_cast<CStravelInterface*>(pChannel.get());
  if (pChannel) pChannel->SetConnectionKind(GetEditorContext().GetDeviceInterfaceMode());
  if (!pStravel || pChannel->Connect(nullptr) != 0) {
    ShowMessageBox(this, kNoChannel, kQuestionCaption, MB_OK | MB_ICONERROR);
    return;
  }
  pChannel->SetCommandFlags(4);
  pChannel->SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  pStravel->SetFrameId(m_nFrameId);
  if (pStravel->VerifyFrame(1) != 0) {
    ShowMessageBox(this, kNoAccess, kQuestionCaption, MB_OK | MB_ICONERROR);
  } else if (m_pXml->WriteProtocols(m_strLocalPath, *m_pProtocols) != 0) {
    // A document that could not be saved is not sent: the frame would get
    // an old or broken file.
    ShowMessageBox(this, kNotUpdated, kQuestionCaption, MB_OK | MB_ICONERROR);
  } else {
    FtpTransferRequest request;
    request.operation = FtpTransferRequest::kSend;
    request.server = host;
    request.user = user;
    request.password = password;
    request.localPath = m_strLocalPath;
    request.remoteFolder = m_strRemoteFolder;
    request.remoteFile = m_strRemoteFile;
    if (RunFtpTransfer(request, this)) {
      m_nUpdated = 1;
      pStravel->NotifyProtocolsSent("CURRENT");
      ShowMessageBox(this, kUpdated, kQuestionCaption, MB_OK | MB_ICONINFORMATION);
    } else {
      ShowMessageBox(this, kNotUpdated, kQuestionCaption, MB_OK | MB_ICONERROR);
    }
  }
  pChannel->DetachFromEngine();
}

int RunProtocolSettingsSheet(StravelProtocolSheetRequest& request) {
  if (!request.pXml || !request.pProtocols) return 0;
  CProtocolXMLParseDefnFile definitions;
  if (request.strDefinitionsPath.IsEmpty() || definitions.ReadFile(request.strDefinitionsPath) != 0)
    definitions.FillTypeLists();
  CProtocolXMLGUIEditSheet sheet(request.pFrame, request.strLocalPath, request.pXml, request.pProtocols,
                                 &definitions.GetDefinitionList(), request.pParent);
  sheet.m_nFrameId = request.nFrameId;
  sheet.DoModal();
  return sheet.WasFrameUpdated();
}
