#include "editor/ui/families/pindral/PindralAdvSettings.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/comm/transfer/FtpLoginDialog.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/families/pindral/PindralSystemInfo.h"
#include "editor/model/families/pindral/PindralTransfers.h"
#include "editor/model/families/pindral/documents/TimeZoneInformation.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/widgets/InfoDlg.h"
#include "platform/core/InstanceFolder.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CPindralAdvTimeServerPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPindralAdvMapNamePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPindralAdvSettingSheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CStravelAdvSheet, CPropertySheet)

namespace {

using TimePage = CPindralAdvTimeServerPage;
using NamesPage = CPindralAdvMapNamePage;

const DialogTemplate& TimeServerTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      TimePage::IDD,
      "Time Server",
      240,
      120,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Timer", IDC_STATIC, 7, 7, 226, 106),
          AUTORADIOBUTTON("NTP Server", TimePage::IDC_NTP, 14, 20, 70, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("None", TimePage::IDC_NONE, 90, 20, 60, 10),
          LTEXT("NTP Server:", TimePage::IDC_ADDRESS_LABEL, 14, 42, 96, 9),
          CONTROL("", TimePage::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 114, 40, 100, 13),
          LTEXT("Connection Timeout (msec):", TimePage::IDC_TIMEOUT_LABEL, 14, 62, 96, 9),
          EDITTEXT(TimePage::IDC_TIMEOUT, 114, 60, 60, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Time Zone:", TimePage::IDC_ZONE_LABEL, 14, 82, 96, 9),
          COMBOBOX(TimePage::IDC_ZONE, 114, 80, 112, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      }};
  return t;
}

const DialogTemplate& MapNamesTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      NamesPage::IDD,
      "Map Names",
      240,
      120,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Export Communication", IDC_STATIC, 7, 7, 110, 46),
          AUTORADIOBUTTON("XY File Transfer", NamesPage::IDC_XY, 14, 20, 96, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("FTP", NamesPage::IDC_FTP, 14, 36, 96, 10),
          GROUPBOX("Select File", IDC_STATIC, 123, 7, 110, 46),
          AUTORADIOBUTTON("Auto Generate", NamesPage::IDC_AUTO, 130, 20, 96, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Use Existing File", NamesPage::IDC_EXISTING, 130, 36, 96, 10),
          AUTOCHECKBOX("Reboot After Update", NamesPage::IDC_REBOOT, 14, 64, 110, 10, WS_GROUP | WS_TABSTOP),
          PUSHBUTTON("Update...", NamesPage::IDC_UPDATE, 173, 96, 60, 14, WS_TABSTOP),
      }};
  return t;
}

LRESULT ForwardAdvPageHelp(CPropertyPage& page, WPARAM w, LPARAM l) {
  if (CPropertySheet* sheet = page.GetParentSheet()) return sheet->SendMessage(WM_COMMANDHELP, w, l);
  return TRUE;
}

// The sheets answer the help key and the help command by the active page.
LRESULT OpenHelp(UINT nTopic) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(nTopic, HH_HELP_CONTEXT);
  return TRUE;
}

// The device's address for FTP and its login: the address it reports, else
// the page's; the login it reports, else the one the user types. FALSE
// when one of them cannot be had.
BOOL FindFtpTarget(CNX_DownloadableDeviceInterface& channel, int nDevice, const CString& fallback, CString& user,
                   CString& host, CString& password, CWnd* pParent) {
  char szAddress[20] = {}, szGateway[20] = {}, szMask[20] = {};
  if (channel.GetNetworkSettings(nDevice, szAddress, szGateway, szMask)) host = szAddress;
  else host = fallback;
  if (host.IsEmpty()) return FALSE;
  char szUser[64] = {}, szPassword[64] = {};
  if (channel.GetFtpLogin(nDevice, szUser, szPassword) == 0) {
    user = szUser;
    password = szPassword;
    return TRUE;
  }
  CFtpLoginDialog login(pParent);
  login.m_strUserName = user;
  login.m_strPassword.Empty();
  if (login.DoModal() != IDOK) return FALSE;
  user = login.m_strUserName;
  password = login.m_strPassword;
  return TRUE;
}

BOOL SendByFtp(const CString& host, const CString& user, const CString& password, LPCTSTR lpszLocal,
               LPCTSTR lpszFolder, CWnd* pParent) {
  FtpTransferRequest request;
  request.operation = FtpTransferRequest::kSend;
  request.server = host;
  request.user = user;
  request.password = password;
  request.localPath = lpszLocal;
  request.remoteFolder = lpszFolder;
  request.remoteFile = "names.txt";
  request.textTransfer = 1;
  return RunFtpTransfer(request, pParent);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPindralAdvTimeServerPage

CPindralAdvTimeServerPage::CPindralAdvTimeServerPage()
    : CPropertyPage(TimeServerTemplate()), m_dwAddress(CPindralSystemInfo::kDefaultTimeServer) {
  MapCommand(IDC_NTP, &CPindralAdvTimeServerPage::OnNtpServer);
  MapCommand(IDC_NONE, &CPindralAdvTimeServerPage::OnNone);
  MapControl(EN_CHANGE, IDC_ADDRESS, &CPindralAdvTimeServerPage::OnAddressChanged);
  MapControl(CBN_SELCHANGE, IDC_ZONE, &CPindralAdvTimeServerPage::OnZoneChanged);
  MapMessage(WM_COMMANDHELP,
             std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) { return ForwardAdvPageHelp(*this, w, l); }));
}

void CPindralAdvTimeServerPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TIMEOUT, m_nTimeout);
  DDV_MinMaxInt(pDX, m_nTimeout, kMinTimeout, kMaxTimeout);
}

BOOL CPindralAdvTimeServerPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->SetAddress(m_dwAddress);
  auto* zones = static_cast<CComboBox*>(GetDlgItem(IDC_ZONE));
  CTimeZoneInformation list;
  if (list.Load(GetTimeZoneFilePath())) {
    for (POSITION pos = list.GetStartPosition(); pos;) {
      CTimeZone zone;
      list.GetNextTimeZone(pos, zone);
      const int at = zones->AddString(zone.GetName());
      if (at >= 0) zones->SetItemData(at, static_cast<DWORD_PTR>(zone.GetId()));
    }
    SelectZone(m_nTimeZoneId);
  }
  const int radio = m_dwAddress != 0 ? IDC_NTP : IDC_NONE;
  CheckRadioButton(IDC_NTP, IDC_NONE, radio);
  GetDlgItem(radio)->SetFocus();
  if (m_dwAddress != 0) OnNtpServer();
  else OnNone();
  return FALSE;
}

void CPindralAdvTimeServerPage::SelectZone(int nId) {
  auto* zones = static_cast<CComboBox*>(GetDlgItem(IDC_ZONE));
  zones->SetCurSel(-1);
  for (int i = 0; i < zones->GetCount(); ++i)
    if (static_cast<int>(zones->GetItemData(i)) == nId) {
      zones->SetCurSel(i);
      break;
    }
}

void CPindralAdvTimeServerPage::ShowServerFields(BOOL bShow) {
  for (int id : {IDC_ADDRESS, IDC_TIMEOUT, IDC_ZONE, IDC_ADDRESS_LABEL, IDC_TIMEOUT_LABEL, IDC_ZONE_LABEL})
    if (CWnd* pItem = GetDlgItem(id)) pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CPindralAdvTimeServerPage::OnNtpServer() {
  ShowServerFields(TRUE);
  SetDlgItemText(IDC_ADDRESS_LABEL, "NTP Server:");
  SetDlgItemText(IDC_ZONE_LABEL, "Time Zone:");
  if (m_dwAddress == 0 && m_nTimeZoneId == 0 && m_nTimeout == 0) {
    m_dwAddress = CPindralSystemInfo::kDefaultTimeServer;
    m_nTimeZoneId = kDefaultZone;
    m_nTimeout = kDefaultTimeout;
    static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->SetAddress(m_dwAddress);
    SelectZone(m_nTimeZoneId);
    SetDlgItemInt(IDC_TIMEOUT, static_cast<UINT>(m_nTimeout), FALSE);
  }
}

void CPindralAdvTimeServerPage::OnNone() {
  ShowServerFields(FALSE);
  m_dwAddress = 0;
  m_nTimeZoneId = 0;
  m_nTimeout = 0;
}

void CPindralAdvTimeServerPage::OnAddressChanged() {
  DWORD dw = 0;
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->GetAddress(dw);
  m_dwAddress = dw;
}

void CPindralAdvTimeServerPage::OnZoneChanged() {
  auto* zones = static_cast<CComboBox*>(GetDlgItem(IDC_ZONE));
  const int at = zones->GetCurSel();
  if (at >= 0) m_nTimeZoneId = static_cast<int>(zones->GetItemData(at));
}

// ---------------------------------------------------------------------------
// CPindralAdvMapNamePage

CPindralAdvMapNamePage::CPindralAdvMapNamePage() : CPropertyPage(MapNamesTemplate()) {
  MapCommand(IDC_UPDATE, &CPindralAdvMapNamePage::OnUpdate);
  MapMessage(WM_COMMANDHELP, &CPindralAdvMapNamePage::OnCommandHelp);
}

LRESULT CPindralAdvMapNamePage::OnCommandHelp(WPARAM w, LPARAM l) { return ForwardAdvPageHelp(*this, w, l); }

void CPindralAdvMapNamePage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_XY, m_nTransfer);
  DDX_Radio(pDX, IDC_AUTO, m_nSource);
  DDX_Check(pDX, IDC_REBOOT, m_bReboot);
}

BOOL CPindralAdvMapNamePage::OnInitDialog() {
  if (m_nMode == kStravel) m_nTransfer = 1;
  CPropertyPage::OnInitDialog();
  if (m_nMode == kStravel) {
    GetDlgItem(IDC_XY)->EnableWindow(FALSE);
    GetDlgItem(IDC_REBOOT)->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

// The names file is staged in the program instance's own temporary folder,
// never in one that other programs and users share.
CString CPindralAdvMapNamePage::GetStagingPath() {
  CString path = GetInstanceTempFolder();
  if (path.IsEmpty()) return CString();
  if (path.Right(1) != "/") path += "/";
  return path + "names.txt";
}

void CPindralAdvMapNamePage::OnUpdate() {
  const CString staging = GetStagingPath();
  UpdateData(TRUE);
  switch (m_nMode) {
    case kMorvessa: UpdateOverLinkOrFtp(staging, 1); break;
    case kPindral: UpdateOverLinkOrFtp(staging, 11); break;
    default: UpdateStravel(staging); break;
  }
}

int CPindralAdvMapNamePage::PrepareNamesFile(LPCTSTR lpszStaging, int nLevels) {
  if (m_nSource == 1) {
    CFileDialog dlg(TRUE, "txt", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Text Files (*.txt)|*.txt||", this);
    if (dlg.DoModal() != IDOK) return -7;
    if (dlg.GetFileExt() != "txt") {
      MessageBox("Please select a text file (*.txt).", kTitle, MB_OK | MB_ICONEXCLAMATION);
      return -7;
    }
    std::error_code error;
    std::filesystem::remove(lpszStaging, error);
    std::filesystem::copy_file(static_cast<LPCTSTR>(dlg.GetPathName()), lpszStaging,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!std::filesystem::exists(lpszStaging, error)) {
      CString text;
      text.Format("Failed to copy Map Names file to %s.  Please make sure that %s is writable and try again.",
                  lpszStaging, lpszStaging);
      MessageBox(text, kTitle, MB_OK | MB_ICONEXCLAMATION);
      return -7;
    }
    return 0;
  }
  if (GetPindralTransfers().WriteNamesFile(lpszStaging, nLevels)) return 0;
  MessageBox("Failed to generate map names file.", kTitle, MB_OK | MB_ICONEXCLAMATION);
  return -7;
}

BOOL CPindralAdvMapNamePage::UpdateOverLinkOrFtp(LPCTSTR lpszStaging, int nModelByte) {
  const int editor = static_cast<int>(GetProfileInt("Preferences", "EditorAddress", 0));
  CNX_DownloadableDeviceInterface channel(this);
  if (channel.Connect(nullptr) != 0) return FALSE;
  BOOL bDone = FALSE;
  {
    CWaitCursor wait;
    channel.SetDeviceAddress(editor);
    channel.SetConnectionKind(0);
    channel.SetCommandFlags(4);
    int first = 0, version = 0;
    if (channel.QueryDeviceVersions(m_nDeviceAddress, nModelByte, first, version) != 0) {
      MessageBox("The device type in the database does not match the actual device.  Please correct this and try "
                 "again later.",
                 kTitle, MB_OK | MB_ICONEXCLAMATION);
      channel.DetachFromEngine();
      return FALSE;
    }
    int levels = 16;
    if (version < 552) {
      const CString question = CString("The device version supports \"Map Names\" file with up to the first 8 "
                                       "levels.  Please\n") +
                               "contact Norvex representative for a firmware upgrade to support above 8 levels.\n\n" +
                               "Do you wish to continue?";
      if (MessageBox(question, kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        channel.DetachFromEngine();
        return FALSE;
      }
      levels = 8;
    }
    if (PrepareNamesFile(lpszStaging, levels) != 0) {
      channel.DetachFromEngine();
      return FALSE;
    }
    if (m_nTransfer == 0) {
      bDone = GetPindralTransfers().SendDeviceFile(editor, m_nDeviceAddress, lpszStaging, "devfs:/names.txt",
                                                   "Transferring Map Names File") == CPindralTransfers::kSent;
      if (!bDone) MessageBox("Failed to send Map Names file", kTitle, MB_OK | MB_ICONEXCLAMATION);
    } else {
      CString host, password;
      CString user = m_strFtpUser;
      if (!FindFtpTarget(channel, m_nDeviceAddress, m_strAddress, user, host, password, this)) {
        MessageBox("Failed to send Map Names file.", kTitle, MB_OK | MB_ICONINFORMATION);
      } else {
        m_strFtpUser = user;
        bDone = SendByFtp(host, user, password, lpszStaging, "devfs:/", this);
        if (!bDone) MessageBox("Failed to send Map Names file", kTitle, MB_OK | MB_ICONEXCLAMATION);
      }
    }
    if (bDone && m_bReboot) {
      CString command;
      command.Format("J:%X,%X,?,0,3,AA", editor, m_nDeviceAddress);
      channel.SendCommand(command);
    }
  }
  channel.DetachFromEngine();
  if (bDone) MessageBox("Send map names file completed.", kTitle, MB_OK | MB_ICONINFORMATION);
  return bDone;
}

BOOL CPindralAdvMapNamePage::UpdateStravel(LPCTSTR lpszStaging) {
  const int editor = static_cast<int>(GetProfileInt("Preferences", "EditorAddress", 0));
  if (PrepareNamesFile(lpszStaging, 16) != 0) {
    MessageBox("Failed to generate map names file.", kTitle, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  CInfoDlg wait;
  wait.Create(CInfoDlg::IDD, nullptr);
  wait.SetTitle(kTitle);
  wait.SetText("Updating this device Map Names, please wait...");
  wait.ShowWindow(SW_SHOW);
  std::unique_ptr<CNX_DownloadableDeviceInterface> channel(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(0x4B, this));
  if (!channel || channel->Connect(nullptr) != 0) {
    wait.DestroyWindow();
    return FALSE;
  }
  channel->SetDeviceAddress(editor);
  channel->SetConnectionKind(0);
  channel->SetCommandFlags(4);
  auto* stravel = dynamic_cast<CStravelInterface*>(channel.get());
  if (stravel) stravel->SetFrameId(m_nDeviceAddress);
  BOOL bDone = FALSE;
  CString host, password;
  CString user = m_strFtpUser;
  if (!FindFtpTarget(*channel, m_nDeviceAddress, m_strAddress, user, host, password, this)) {
    wait.ShowWindow(SW_HIDE);
    MessageBox("Failed to send map names file.", kTitle, MB_OK | MB_ICONINFORMATION);
  } else if (channel->SetDeviceFlag(m_nDeviceAddress, TRUE) != 0) {
    m_strFtpUser = user;
    wait.ShowWindow(SW_HIDE);
    MessageBox("Frame is busy.  Please try it again later.", kTitle, MB_OK | MB_ICONINFORMATION);
  } else {
    m_strFtpUser = user;
    const CString folder = GetProfileString("Stravel", "PersistentDir", "vflash:");
    bDone = SendByFtp(host, user, password, lpszStaging, folder, this);
    wait.ShowWindow(SW_HIDE);
    if (bDone) {
      if (stravel) stravel->NotifyNamesSent("CURRENT");
      MessageBox("Send map names file completed.", kTitle, MB_OK | MB_ICONINFORMATION);
    } else {
      MessageBox("Failed to send map names file.", kTitle, MB_OK | MB_ICONINFORMATION);
    }
  }
  channel->DetachFromEngine();
  wait.DestroyWindow();
  return bDone;
}

// ---------------------------------------------------------------------------
// The sheets

CPindralAdvSettingSheet::CPindralAdvSettingSheet(UINT nIDCaption, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage) {
  Init();
}

CPindralAdvSettingSheet::CPindralAdvSettingSheet(LPCTSTR lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(lpszCaption, pParent, iSelectPage) {
  Init();
}

void CPindralAdvSettingSheet::Init() {
  AddPage(&m_time);
  AddPage(&m_names);
  m_names.m_nMode = CPindralAdvMapNamePage::kPindral;
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  for (UINT message : {WM_COMMANDHELP, WM_HELP})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) { return OpenHelp(GetHelpTopic()); }));
}

UINT CPindralAdvSettingSheet::GetHelpTopic() const {
  const CPropertyPage* pActive = GetActivePage();
  if (pActive == &m_time) return 927;
  if (pActive == &m_names) return 926;
  return 902;
}

CStravelAdvSheet::CStravelAdvSheet(int nDeviceAddress, LPCTSTR lpszAddress, LPCTSTR lpszFtpUser, UINT nIDCaption,
                                   CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage) {
  Init(nDeviceAddress, lpszAddress, lpszFtpUser);
}

CStravelAdvSheet::CStravelAdvSheet(int nDeviceAddress, LPCTSTR lpszAddress, LPCTSTR lpszFtpUser, LPCTSTR lpszCaption,
                                   CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(lpszCaption, pParent, iSelectPage) {
  Init(nDeviceAddress, lpszAddress, lpszFtpUser);
}

void CStravelAdvSheet::Init(int nDeviceAddress, LPCTSTR lpszAddress, LPCTSTR lpszFtpUser) {
  AddPage(&m_names);
  m_names.m_nMode = CPindralAdvMapNamePage::kStravel;
  m_names.m_nDeviceAddress = nDeviceAddress;
  m_names.m_strAddress = lpszAddress;
  m_names.m_strFtpUser = lpszFtpUser;
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  for (UINT message : {WM_COMMANDHELP, WM_HELP})
    MapMessage(message, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) { return OpenHelp(GetHelpTopic()); }));
}

BOOL CStravelAdvSheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  return result;
}

UINT CStravelAdvSheet::GetHelpTopic() const { return GetActivePage() == &m_names ? 947 : 946; }
