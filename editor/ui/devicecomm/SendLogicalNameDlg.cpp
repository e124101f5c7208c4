#include "editor/ui/devicecomm/SendLogicalNameDlg.h"

#include <cstring>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/link/FtpClient.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/PingAddress.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSendLogicalNameDlg, CDialog)

namespace {

using Dlg = CSendLogicalNameDlg;
constexpr const char* kNoRouter = "Failed to establish connection to the routing system";
constexpr const char* kNoDevice = "  Failed to establish device's connection...";
constexpr const char* kSending = "  Sending Logical Database Names file...";
constexpr const char* kSendFailed = "  File send is FAILED";
constexpr const char* kSendDone = "  File send is completed";

const DialogTemplate& SendNamesTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Dlg::IDD,
      "Update Device Logical Database Names",
      280,
      190,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          EDITTEXT(Dlg::IDC_LOG, 7, 7, 266, 154,
                   ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 167, 169, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 223, 169, 50, 14),
      }};
  return t;
}

int EngineConnectionType() {
  CCopyDataRelay* pRelay = GetCopyDataRelay();
  CWnd* pMain = pRelay ? pRelay->GetRelayWindow() : nullptr;
  return GetConnectionType(pMain ? pMain->GetSafeHwnd() : 0);
}

}  // namespace

CSendLogicalNameDlg::CSendLogicalNameDlg(CNX_DeviceList& devices, CWnd* pParent)
    : CDialog(SendNamesTemplate(), pParent), m_devices(devices) {}

CSendLogicalNameDlg::~CSendLogicalNameDlg() { CloseChannel(); }

void CSendLogicalNameDlg::AddDevice(WORD wDeviceID, WORD wNumber, LPCTSTR lpszName) {
  m_ids.push_back(wDeviceID);
  m_numbers.push_back(wNumber);
  m_names.emplace_back(lpszName);
  m_sent.push_back(0);
}

BOOL CSendLogicalNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // "OK" takes the place of "Cancel" once the work is done.
  CRect cancel;
  GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
  ScreenToClient(&cancel);
  GetDlgItem(IDOK)->MoveWindow(&cancel);
  GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
  if (!m_ids.empty()) {
    Show("Initializing.  Please wait...");
    SetTimer(TIMER_START, 2000, nullptr);
  } else {
    Show(kNoRouter);
  }
  CenterWindow(GetParent());
  return TRUE;
}

void CSendLogicalNameDlg::Show(LPCTSTR lpszText) {
  m_strLog += lpszText;
  m_strLog += "\r\n";
  if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_LOG))) {
    pEdit->SetWindowText(m_strLog);
    pEdit->SetSel(m_strLog.GetLength(), m_strLog.GetLength());
    pEdit->UpdateWindow();
  }
}

void CSendLogicalNameDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == TIMER_START || nIDEvent == TIMER_NEXT) {
    KillTimer(nIDEvent);
    PostMessage(nIDEvent == TIMER_START ? WM_START_SENDING : WM_NEXT_DEVICE);
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

BOOL CSendLogicalNameDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_START_SENDING) {
    OnStartSending();
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_NEXT_DEVICE) {
    OnNextDevice();
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CSendLogicalNameDlg::CloseChannel() {
  if (!m_pChannel) return;
  if (m_bAttached) m_pChannel->DetachFromEngine();
  m_bAttached = false;
  m_pChannel.reset();
}

void CSendLogicalNameDlg::OnStartSending() {
  m_notified.clear();
  CloseChannel();
  m_pChannel = std::make_unique<CNX_DownloadableDeviceInterface>(this);
  m_pChannel->SetConnectionKind(GetEditorContext().GetDeviceInterfaceMode());
  m_pChannel->SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  if (m_pChannel->Connect(nullptr) != 0) {
    Show(kNoRouter);
    return;
  }
  m_bAttached = true;
  m_nIndex = 0;
  m_nSuccess = 1;
  SetTimer(TIMER_NEXT, 1000, nullptr);
}

void CSendLogicalNameDlg::OnNextDevice() {
  if (m_nIndex < 0) return;
  const size_t n = static_cast<size_t>(m_nIndex);
  if (n >= m_ids.size()) {
    Finish();
    return;
  }
  if (CNX_DownloadableDevice* pDevice = m_devices.FindDeviceByID(m_ids[n])) {
    CString text;
    text.Format("Updating %s", static_cast<LPCTSTR>(m_names[n]));
    Show(text);
    Show("  Querying for device's network information...");
    int nResult = 0;
    switch (CNameSyncConfigDlg::KindOf(*pDevice)) {
      case CNameSyncConfigDlg::kStravel:
        nResult = SendToStravel(*pDevice, n);
        break;
      case CNameSyncConfigDlg::kMorvessa:
      case CNameSyncConfigDlg::kPindral:
        nResult = SendToFrame(*pDevice, n);
        break;
      case CNameSyncConfigDlg::kIdePanel:
      case CNameSyncConfigDlg::kAbaPanel:
        nResult = SendToPanel(*pDevice, n);
        break;
      default:
        break;
    }
    if (nResult != 0) m_nSuccess = 0;
  }
  ++m_nIndex;
  SetTimer(TIMER_NEXT, 1000, nullptr);
}

void CSendLogicalNameDlg::Finish() {
  m_nIndex = -1;
  if (m_bAttached) TellDevices();
  CloseChannel();
  Show(m_nSuccess == 1 ? "Update is completed" : "Update failed");
  GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
  GetDlgItem(IDOK)->ShowWindow(SW_SHOW);
}

BOOL CSendLogicalNameDlg::AskFtpLogin(int nNumber) {
  m_strHost.Empty();
  char szUser[64] = {0}, szPassword[64] = {0};
  if (m_pChannel->GetFtpLogin(nNumber, szUser, szPassword) != 0) return FALSE;
  char szAddress[20] = {0}, szGateway[20] = {0}, szMask[20] = {0};
  const BOOL bReachable =
      m_pChannel->GetNetworkSettings(nNumber, szAddress, szGateway, szMask) && PingAddress(szAddress, 1000);
  if (bReachable) {
    m_strHost = szAddress;
    m_strUser = szUser;
    m_strPassword = szPassword;
  }
  std::memset(szPassword, 0, sizeof szPassword);
  return bReachable;
}

BOOL CSendLogicalNameDlg::FtpConnectionTest() {
  CFtpClient ftp;
  ftp.SetServerAddress(m_strHost);
  ftp.SetUserName(m_strUser);
  ftp.SetPassword(m_strPassword);
  ftp.SetTransferType(1);
  const BOOL bConnected = ftp.Connect();
  if (ftp.GetState() == 2) ftp.Disconnect();
  return bConnected;
}

int CSendLogicalNameDlg::FtpSend(LPCTSTR lpszLocal, LPCTSTR lpszRemote, LPCTSTR lpszFolder) {
  CFtpClient ftp;
  ftp.SetServerAddress(m_strHost);
  ftp.SetUserName(m_strUser);
  ftp.SetPassword(m_strPassword);
  ftp.SetTransferType(1);
  if (!ftp.Connect() || ftp.GetState() != 2) return -7;
  // A folder the device does not have fails the send.
  const int nResult = ftp.ChangeFolder(lpszFolder) && ftp.SendFile(lpszLocal, lpszRemote) ? 0 : -7;
  if (ftp.GetState() == 2) ftp.Disconnect();
  return nResult;
}

int CSendLogicalNameDlg::LinkSend(int nAddress, int nOffset, LPCTSTR lpszLocal, LPCTSTR lpszName) {
  CNX_DownloadGenericFile dlg(this);
  dlg.SetEditorAddress(m_pChannel->GetDeviceAddress());
  dlg.SetDeviceAddress(nAddress);
  dlg.SetNumberOffset(nOffset);
  dlg.SetRemoteFileName("devfs:/names.txt");
  dlg.SetLocalFileName(lpszLocal);
  dlg.SetDeviceName(lpszName);
  dlg.SetCaption("Sending Logical Database Names file");
  return dlg.DoModal() == CNX_DownloadGenericFile::kSent ? 0 : -1;
}

int CSendLogicalNameDlg::SendToStravel(CNX_DownloadableDevice& device, size_t n) {
  m_pChannel->SetCommandFlags(4);
  int nFirst = 0, nSecond = 0;
  const int nVersions = m_pChannel->QueryDeviceVersions(m_numbers[n], device.GetTreeIcon(), nFirst, nSecond);
  if (nVersions != 0) {
    Show(kNoDevice);
    return nVersions;
  }
  const BOOL bReachable = AskFtpLogin(m_numbers[n]);
  Show(kSending);
  if (!bReachable) {
    Show(kNoDevice);
    return -1;
  }
  const int nFlag = m_pChannel->SetDeviceFlag(m_numbers[n], TRUE);
  if (nFlag != 0) {
    Show("  Device is busy");
    return nFlag;
  }
  const CString folder = GetProfileString("Stravel", "PersistentDir", "vflash:");
  const int nResult = FtpSend(m_strNamesPath, "names.txt", folder);
  if (nResult != 0) {
    Show(kSendFailed);
    return nResult;
  }
  m_sent[n] = 1;
  Show(kSendDone);
  return 0;
}

int CSendLogicalNameDlg::SendToFrame(CNX_DownloadableDevice& device, size_t n) {
  m_pChannel->SetCommandFlags(4);
  int nFirst = 0, nFirmware = 0;
  const int nVersions = m_pChannel->QueryDeviceVersions(m_numbers[n], device.GetTreeIcon(), nFirst, nFirmware);
  if (nVersions != 0) {
    Show(kNoDevice);
    return nVersions;
  }
  const BOOL bFtp = AskFtpLogin(m_numbers[n]) && FtpConnectionTest();
  const CString names = nFirmware < 552 ? m_strNames8Path : m_strNamesPath;
  Show(kSending);
  int nResult;
  if (EngineConnectionType() == 2 && bFtp && nFirmware > 784) {
    nResult = FtpSend(names, "names.txt", "devfs:/");
  } else {
    nResult = LinkSend(m_numbers[n], 0, names, m_names[n]);
  }
  if (nResult != 0) {
    Show(kSendFailed);
    return nResult;
  }
  m_sent[n] = 1;
  Show(kSendDone);
  return 0;
}

int CSendLogicalNameDlg::SendToPanel(CNX_DownloadableDevice& device, size_t n) {
  m_pChannel->SetCommandFlags(12);
  int nFirmware = 0;
  const bool bAnswered = m_pChannel->QueryPanel(m_numbers[n], nFirmware);
  m_pChannel->SetCommandFlags(4);
  if (!bAnswered) {
    Show(kNoDevice);
    return -1;
  }
  const int nPanel = m_numbers[n] + (device.IsIDEPanel() && nFirmware < 780 ? 128 : 0);
  const BOOL bFtp = AskFtpLogin(nPanel) && FtpConnectionTest();
  Show(kSending);
  int nResult;
  if (EngineConnectionType() == 2 && bFtp && nFirmware > 785) {
    nResult = FtpSend(m_strNamesPath, "names.txt", "devfs:/");
  } else {
    nResult = LinkSend(nPanel, nPanel - m_numbers[n], m_strNamesPath, m_names[n]);
  }
  if (nResult != 0) {
    Show(kSendFailed);
    return nResult;
  }
  m_sent[n] = 1;
  Show(kSendDone);
  return 0;
}

void CSendLogicalNameDlg::TellDevices() {
  int nFirst = 0, nSecond = 0;
  if (m_pChannel->QueryCaretStatus(nFirst, nSecond) != 0) return;
  Show("Notifying devices...");
  std::vector<int> reboot;
  int nLast = -1;
  for (size_t i = 0; i < m_ids.size(); ++i) {
    if (m_sent[i] != 1) continue;
    CNX_DownloadableDevice* pDevice = m_devices.FindDeviceByID(m_ids[i]);
    if (!pDevice) continue;
    const CNameSyncConfigDlg::Kind kind = CNameSyncConfigDlg::KindOf(*pDevice);
    if (kind == CNameSyncConfigDlg::kStravel) {
      m_pChannel->NotifyFileLoaded(m_numbers[i], 0x80, "CURRENT");
    } else if (kind != CNameSyncConfigDlg::kNotListed) {
      if (m_numbers[i] == nFirst) {
        nLast = m_numbers[i];
      } else {
        reboot.push_back(m_numbers[i]);
      }
    } else {
      continue;
    }
    m_notified.push_back(m_ids[i]);
  }
  if (nLast >= 0 || !reboot.empty()) m_pChannel->RebootDevices(nLast, reboot.data(), static_cast<int>(reboot.size()));
}

void CSendLogicalNameDlg::OnOK() {
  CloseChannel();
  CDialog::OnOK();
}

void CSendLogicalNameDlg::OnCancel() {
  m_nIndex = -1;
  CloseChannel();
  CDialog::OnCancel();
}
