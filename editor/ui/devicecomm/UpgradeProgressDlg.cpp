#include "editor/ui/devicecomm/UpgradeProgressDlg.h"

#include <strings.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/ScanPath.h"
#include "editor/link/ArchiveUnpack.h"
#include "editor/link/FtpClient.h"
#include "editor/link/TelnetClient.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/ScripLine.h"
#include "platform/core/Clock.h"
#include "platform/core/FilePath.h"
#include "platform/core/Profile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CUpgradeProgressDlg, CDialog)

namespace {

using UpgradeDlg = CUpgradeProgressDlg;
namespace fs = std::filesystem;

constexpr const char* kUpgCaption = "Firmware Upgrade";
constexpr const char* kUpgUpgradeFailed = "Firmware upgrade failed.";
constexpr const char* kUpgUpgradeSuccessful = "Firmware upgrade successful.";
constexpr const char* kUpgCommFailed = "Communication to the frame failed.";
constexpr const char* kUpgCleanup = "Cleanup temp file...Please wait";
constexpr const char* kUpgAborted = "Firmware upgrade...aborted";
constexpr const char* kUpgResourceType = "SV-RES";
constexpr const char* kUpgRedundantNotes[] = {
    "System is operational",
    "Caution: Full synchronization of redundant card can take",
    "an additional 5-10 minutes before complete.  To avoid",
    "loss of information, please do not remove cards.",
};
// The engine tries this many addresses before the dialog gives up.
constexpr int kUpgReconnectAttempts = 100;
constexpr DWORD kUpgReconnectPauseMs = 15000;

const DialogTemplate& UpgradeDialogTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      UpgradeDlg::IDD,
      kUpgCaption,
      300,
      200,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          EDITTEXT(UpgradeDlg::IDC_LOG, 7, 7, 286, 164,
                   ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          PUSHBUTTON("Cancel", UpgradeDlg::IDC_STOP, 243, 179, 50, 14),
          DEFPUSHBUTTON("OK", IDOK, 187, 179, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 131, 179, 50, 14),
      }};
  return t;
}

bool UpgradeSameNoCase(const CString& a, LPCTSTR b) { return strcasecmp(a.GetString(), b) == 0; }

CString UpgradeFormatted(LPCTSTR lpszFormat, LPCTSTR lpszValue) {
  CString text;
  text.Format(lpszFormat, lpszValue);
  return text;
}

CString UpgradeNameOf(const CString& path) { return CString(fs::path(path.GetString()).filename().string().c_str()); }

CString UpgradeExtensionOf(const CString& path) {
  return CString(fs::path(path.GetString()).extension().string().c_str());
}

}  // namespace

CUpgradeProgressDlg::CUpgradeProgressDlg(CStravelRouter& frame, CWnd* pParent)
    : CDialog(UpgradeDialogTemplate(), pParent), m_frame(frame), m_pTelnet(std::make_unique<CTelnetClient>()) {}

CUpgradeProgressDlg::~CUpgradeProgressDlg() {
  Unregister();
  if (m_pTelnet) m_pTelnet->Close();
  if (m_pChannel) {
    m_pChannel->DetachFromEngine();
    m_pChannel.reset();
  }
}

// ---------------------------------------------------------------------------
// Fixed names

BOOL CUpgradeProgressDlg::IsToolFile(LPCTSTR lpszName) {
  for (const char* tool : {"tar.exe", "libiconv-2.dll", "libintl-2.dll"})
    if (strcasecmp(lpszName, tool) == 0) return TRUE;
  return FALSE;
}

BOOL CUpgradeProgressDlg::IsProtectedXml(LPCTSTR lpszName) {
  for (const char* name : {"cardedge.xml", "hwmatrix.xml", "pipefoundation.xml", "protocols.xml", "sv-filesync.xml",
                           "sv-stravel.xml", "sv-input.xml", "sv-output.xml", "sv-crosspoint.xml"})
    if (strcasecmp(lpszName, name) == 0) return TRUE;
  return FALSE;
}

// ---------------------------------------------------------------------------
// The log box and the upgrade log

CString CUpgradeProgressDlg::FormatLogLine(LPCTSTR lpszTag, LPCTSTR lpszText) {
  if (lpszText == nullptr || *lpszText == '\0') return CString();
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const int ms =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  CString stamp;
  stamp.Format("%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d.%3.3d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
               local.tm_hour, local.tm_min, local.tm_sec, ms);
  CString line;
  line.Format("%s [%3.3s] %s", stamp.GetString(), lpszTag, lpszText);
  return line;
}

void CUpgradeProgressDlg::Show(LPCTSTR lpszText) {
  m_strLog += lpszText;
  m_strLog += "\r\n";
  if (!GetSafeHwnd()) return;
  if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(IDC_LOG))) {
    pEdit->SetWindowText(m_strLog);
    pEdit->SetSel(m_strLog.GetLength(), m_strLog.GetLength());
    pEdit->LineScroll(pEdit->GetLineCount());
    pEdit->UpdateWindow();
  }
}

void CUpgradeProgressDlg::Log(LPCTSTR lpszTag, LPCTSTR lpszText) {
  const CString line = FormatLogLine(lpszTag, lpszText);
  if (!line.IsEmpty()) m_logLines.push_back(line);
}

void CUpgradeProgressDlg::Report(LPCTSTR lpszText) {
  Show(lpszText);
  Log("GUI", lpszText);
}

void CUpgradeProgressDlg::ShowEndButtons() {
  if (!GetSafeHwnd()) return;
  if (CWnd* pStop = GetDlgItem(IDC_STOP)) pStop->ShowWindow(SW_HIDE);
  if (CWnd* pOk = GetDlgItem(IDOK)) pOk->ShowWindow(SW_SHOW);
}

// Every save appends all the lines logged since the dialog opened.
void CUpgradeProgressDlg::SaveLog() {
  if (m_strFirmwareFolder.IsEmpty()) return;
  CString path;
  path.Format("%s/upgradeLog.txt", m_strFirmwareFolder.GetString());
  std::FILE* f = std::fopen(path.GetString(), "ab");
  if (f == nullptr) return;
  for (const CString& line : m_logLines) {
    std::fwrite(line.GetString(), 1, static_cast<size_t>(line.GetLength()), f);
    std::fwrite("\r\n", 1, 2, f);
  }
  std::fclose(f);
}

void CUpgradeProgressDlg::Unregister() {
  if (!m_bRegistered) return;
  m_bRegistered = false;
  GetCommSettingsHost().SetLinkNoticeReceiver(0);
}

void CUpgradeProgressDlg::StopTimers(std::initializer_list<UINT_PTR> timers) {
  if (!GetSafeHwnd()) return;
  for (UINT_PTR id : timers) KillTimer(id);
}

// ---------------------------------------------------------------------------
// Opening

BOOL CUpgradeProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetCommSettingsHost().SetLinkNoticeReceiver(GetSafeHwnd());
  m_bRegistered = true;
  // "OK" shows at the end where "Cancel" was.
  CRect stop;
  GetDlgItem(IDC_STOP)->GetWindowRect(&stop);
  ScreenToClient(&stop);
  GetDlgItem(IDOK)->MoveWindow(&stop);
  GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
  GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
  CenterWindow(GetParent());
  if (m_nRunScript == 1) {
    Show("Running pre-resource upgrade scripts. Please wait...");
    CScripLine::BuildPreResourceScript(m_nRedundant, m_script);
    m_nScriptIndex = 0;
    StartTelnet();
    return TRUE;
  }
  if (OpenChannel("Initializing...")) {
    PostMessage(WM_NEXT_MODULE_TYPE);
  } else {
    // Only the window's close command ends the dialog now.
    GetDlgItem(IDC_STOP)->ShowWindow(SW_HIDE);
    GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

BOOL CUpgradeProgressDlg::OpenChannel(LPCTSTR lpszText) {
  m_nEditorAddress = GetProfileInt("Preferences", "EditorAddress", 0);
  m_strFirmwareDir = GetProfileString("Stravel", "FirmwareDir", "ramfs2:TAR");
  CCommSettingsHost& host = GetCommSettingsHost();
  host.ApplyIpRetries(1);
  Show(lpszText);
  m_pChannel.reset(static_cast<CStravelInterface*>(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(CStravelRouter::kTypeCode, this)));
  if (!m_pChannel || m_pChannel->Connect(nullptr) != 0) {
    Log("GUI", "Communication Connection Failed");
    m_pChannel.reset();
    Show("Failed to connect to the frame");
    SaveLog();
    return FALSE;
  }
  m_pChannel->SetConnectionKind(GetEditorContext().GetDeviceInterfaceMode());
  m_pChannel->SetDeviceAddress(m_nEditorAddress);
  m_pChannel->SetCommandFlags(4);
  m_pChannel->SetFrameId(m_frame.GetFrameID());
  if (m_pChannel->SendCarriageReturn(TRUE)) {
    host.ApplyIpFailover(TRUE);
    host.ApplyIpRetries(kUpgReconnectAttempts);
    Log("GUI", "Communication Connection Established");
    SetTimer(TIMER_KEEP_ALIVE, 30000, nullptr);
    return TRUE;
  }
  Log("GUI", "Failed to initiate Pass-Thru communication");
  Log("GUI", "Communication Connection Failed");
  m_pChannel->DetachFromEngine();
  m_pChannel.reset();
  for (const char* text : {"Failed to initiate Pass-Thru communication", "Please close any opened Vantrel panel applications",
                           "and check the communication wire before trying", "the upgrade again"})
    Show(text);
  SaveLog();
  return FALSE;
}

void CUpgradeProgressDlg::CloseChannel() {
  if (!m_pChannel) return;
  StopTimers({TIMER_KEEP_ALIVE});
  Log("GUI", "Close Communication Connection");
  m_pChannel->DetachFromEngine();
  m_pChannel.reset();
  SaveLog();
}

// ---------------------------------------------------------------------------
// The module types

void CUpgradeProgressDlg::OnNextModuleType() {
  if (!ChannelOpen()) return;
  if (m_nModuleIndex >= m_moduleTypes.GetSize()) {
    ++m_nModuleIndex;
    return;
  }
  const CString type = m_moduleTypes[m_nModuleIndex];
  std::vector<const CMatrixDisplayInfo*> chosen;
  for (const CMatrixDisplayInfo* pModule : m_modules)
    if (pModule != nullptr && UpgradeSameNoCase(pModule->GetName(), type)) chosen.push_back(pModule);
  m_strModuleLabel = UpgradeFormatted("%s module", type);
  m_nRedundantCount = type == kUpgResourceType ? static_cast<int>(chosen.size()) : 0;
  m_nRebootCount = 0;
  m_nReconnectCount = 0;

  // A clean work folder, but for the packages' tools.
  std::error_code ec;
  fs::create_directories(m_strWorkFolder.GetString(), ec);
  for (const CString& path : CScanPath::ListFiles(m_strWorkFolder))
    if (!IsToolFile(UpgradeNameOf(path))) fs::remove(path.GetString(), ec);
  m_copyBack.clear();

  // The sample module's first package, unpacked when it is an archive.
  if (!chosen.empty() && !chosen.back()->GetFileList().empty()) {
    const CString source = chosen.back()->GetFileList().front();
    const CString copy = m_strWorkFolder + "/" + UpgradeNameOf(source);
    fs::copy_file(source.GetString(), copy.GetString(), fs::copy_options::overwrite_existing, ec);
    if (UpgradeSameNoCase(UpgradeExtensionOf(copy), ".zip")) {
      CString error;
      UnpackArchive(copy, m_strWorkFolder, error);
    }
  }

  std::vector<std::pair<CString, CString>> sends;
  CStringArray remoteNames;
  for (const CString& path : CScanPath::ListFiles(m_strWorkFolder)) {
    const CString name = UpgradeNameOf(path);
    if (IsToolFile(name) || UpgradeSameNoCase(UpgradeExtensionOf(path), ".zip")) continue;
    sends.emplace_back(path, name);
    remoteNames.Add(name);
    if (UpgradeSameNoCase(UpgradeExtensionOf(path), ".xml") && !IsProtectedXml(name))
      m_copyBack.emplace_back(path, m_strProgramFolder + "/" + name);
  }
  const int bLast = m_nModuleIndex + 1 >= m_moduleTypes.GetSize() ? 1 : 0;
  CStravelXML xml(&m_frame);
  xml.WriteFirmwareConfig(m_strConfigPath, chosen, remoteNames, bLast);
  sends.emplace_back(m_strConfigPath, UpgradeNameOf(m_strConfigPath));

  const int nResult = SendFiles(sends);
  if (nResult == 0 && ChannelOpen()) {
    Show("Send firmware files...done");
    CString sent;
    m_pChannel->NotifyFirmwareSent(UpgradeNameOf(m_strConfigPath), sent);
    Log("TX", sent);
    SetTimer(TIMER_PROGRESS, 200, nullptr);
    SetTimer(TIMER_STEP_TIMEOUT, 900000, nullptr);
  }
  // After a failed send the user ends the upgrade with "Cancel".
  ++m_nModuleIndex;
}

int CUpgradeProgressDlg::SendFiles(const std::vector<std::pair<CString, CString>>& files) {
  m_bFtpBusy = 1;
  CFtpClient ftp;
  ftp.SetServerAddress(m_frame.FindReachableAddress());
  ftp.SetUserName(m_frame.GetFtpUserName());
  ftp.SetPassword(m_frame.GetFtpPassword());
  ftp.SetTransferType(CFtpClient::TYPE_BINARY);
  int nResult = 0;
  if (!ftp.Connect() || ftp.GetState() != CFtpClient::STATE_CONNECTED) {
    nResult = -7;
  } else if (!ftp.ChangeFolder(m_strFirmwareDir)) {
    // Without the firmware folder nothing can go.
    nResult = -7;
  } else {
    for (const auto& [local, remote] : files) {
      if (m_bFinished) {
        nResult = -7;
        break;
      }
      const CString sending = UpgradeFormatted("Sending %s", remote);
      Show(sending);
      Log("FTP", sending);
      const BOOL bSent = ftp.SendFile(local, remote);
      PumpMessages();
      if (!bSent) {
        nResult = -7;
        Show(UpgradeFormatted("An error occurred while sending %s...", remote));
        Show("Aborting file transfer...");
        break;
      }
    }
  }
  if (m_bFinished) nResult = -7;
  if (ftp.GetState() == CFtpClient::STATE_CONNECTED) ftp.Disconnect();
  m_bFtpBusy = 0;
  return nResult;
}

// ---------------------------------------------------------------------------
// Following the frame

void CUpgradeProgressDlg::OnProgressTick() {
  if (!ChannelOpen()) return;
  int v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  CString text, line;
  const int nResult = m_pChannel->ReadUpgradeReply(&v1, &v2, &v3, &v4, text, line);
  Log("RX", line);
  if (nResult == -1) return;
  StopTimers({TIMER_STEP_TIMEOUT});
  switch (nResult) {
    case 0:
      Show(UpgradeFormatted(m_nRedundantCount == 2 ? "Initialize 1st %s...Please wait" : "Initialize %s...Please wait",
                     m_strModuleLabel));
      SetTimer(TIMER_STEP_TIMEOUT, 900000, nullptr);
      break;
    case 1: {
      CString sent;
      m_pChannel->SendUpgradeReply(sent);
      Log("TX", sent);
      std::error_code ec;
      for (const auto& [from, to] : m_copyBack)
        fs::copy_file(from.GetString(), to.GetString(), fs::copy_options::overwrite_existing, ec);
      OnTypeDone();
      break;
    }
    case 2: {
      CString sent;
      m_pChannel->SendUpgradeReply(sent);
      Log("TX", sent);
      Show(UpgradeFormatted("Upgrade %s...failed", m_strModuleLabel));
      if (m_nModuleIndex < m_moduleTypes.GetSize()) {
        m_bFailed = 1;
        Show(kUpgCleanup);
        SetTimer(TIMER_NEXT_TYPE, 15000, nullptr);
      } else {
        Show(kUpgUpgradeFailed);
        m_bFinished = 1;
        CloseChannel();
        ShowEndButtons();
      }
      StopTimers({TIMER_KEEP_ALIVE});
      break;
    }
    case 3:
      if (v4 != 4) Show(text);
      SetTimer(m_nRebootCount != 0 ? TIMER_SUCCESS : TIMER_STEP_TIMEOUT, m_nRebootCount != 0 ? 30000 : 900000,
               nullptr);
      break;
    case 4:
      Show("Firmware upgrade aborted.");
      StopTimers({TIMER_KEEP_ALIVE});
      m_bFinished = 1;
      break;
    default:
      if (!m_bFinished) SetTimer(TIMER_STEP_TIMEOUT, 900000, nullptr);
      break;
  }
}

void CUpgradeProgressDlg::OnTypeDone() {
  Show(UpgradeFormatted("Upgrade %s...done", m_strModuleLabel));
  if (m_nModuleIndex < m_moduleTypes.GetSize()) {
    Show(kUpgCleanup);
    SetTimer(TIMER_NEXT_TYPE, 15000, nullptr);
    return;
  }
  if (m_bFailed) {
    Show(kUpgUpgradeFailed);
    m_bFinished = 1;
    ShowEndButtons();
    CloseChannel();
    return;
  }
  if (m_nRedundantCount == 1) {
    // The resource card reboots; the link's notices take it from here.
    Show(UpgradeFormatted("Reset %s...May take up to 10 minutes", m_strModuleLabel));
    return;
  }
  if (m_nRedundantCount == 2) {
    ++m_nRebootCount;
    Show(UpgradeFormatted("Reset 2nd %s...May take up to 10 minutes", m_strModuleLabel));
    StopTimers({TIMER_PROGRESS, TIMER_KEEP_ALIVE});
    m_bFinished = 1;
    Show(kUpgUpgradeSuccessful);
    for (const char* note : kUpgRedundantNotes) Show(note);
    ShowEndButtons();
    CloseChannel();
    return;
  }
  m_bFinished = 1;
  Show(kUpgUpgradeSuccessful);
  ShowEndButtons();
  CloseChannel();
}

void CUpgradeProgressDlg::OnLinkNotice(int nCode) {
  if (m_bInReconnectPause) {
    m_pendingNotices.push_back(nCode);
    return;
  }
  if (nCode == 211) {
    if (ChannelOpen()) m_pChannel->SendCaret();
    SetTimer(TIMER_KEEP_ALIVE, 30000, nullptr);
    m_nReconnectCount = 0;
    StopTimers({TIMER_GIVE_UP});
    if (m_nRedundantCount == 2) {
      Report(UpgradeFormatted("Upgrade 1st %s...done", m_strModuleLabel));
      Report(UpgradeFormatted("Initialize 2nd %s...May take up to 10 minutes", m_strModuleLabel));
      StopTimers({TIMER_STEP_TIMEOUT});
      SetTimer(TIMER_STEP_TIMEOUT, 900000, nullptr);
    } else if (m_nRedundantCount == 1) {
      StopTimers({TIMER_STEP_TIMEOUT});
      SetTimer(TIMER_SUCCESS, 30000, nullptr);
      ++m_nRebootCount;
      Report(UpgradeFormatted("Reboot %s...done", m_strModuleLabel));
    }
    return;
  }
  if (nCode == 212) {
    if (m_nReconnectCount == 0) StopTimers({TIMER_KEEP_ALIVE});
    ++m_nReconnectCount;
    CString text;
    text.Format("Reconnecting to frame...%d", m_nReconnectCount);
    Report(text);
    if (m_nReconnectCount == kUpgReconnectAttempts) {
      SetTimer(TIMER_GIVE_UP, 10000, nullptr);
      return;
    }
    // The pause between attempts: notices that come meanwhile wait for
    // its end, in order, while the window goes on serving the user.
    m_bInReconnectPause = true;
    SetTimer(TIMER_RECONNECT_PAUSE, kUpgReconnectPauseMs, nullptr);
    return;
  }
  CString text;
  text.Format("Communication status: %d", nCode);
  Show(text);
}

void CUpgradeProgressDlg::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case TIMER_PROGRESS:
      OnProgressTick();
      return;
    case TIMER_STEP_TIMEOUT:
      StopTimers({TIMER_PROGRESS, TIMER_SUCCESS, TIMER_STEP_TIMEOUT, TIMER_KEEP_ALIVE, TIMER_GIVE_UP});
      m_bFinished = 1;
      Show(kUpgCommFailed);
      Show(kUpgUpgradeFailed);
      CloseChannel();
      ShowEndButtons();
      return;
    case TIMER_KEEP_ALIVE:
      if (ChannelOpen()) m_pChannel->SendCarriageReturn(FALSE);
      return;
    case TIMER_SUCCESS:
      StopTimers({TIMER_PROGRESS, TIMER_SUCCESS, TIMER_STEP_TIMEOUT, TIMER_KEEP_ALIVE});
      m_bFinished = 1;
      Show(kUpgUpgradeSuccessful);
      if (m_nRedundantCount == 2)
        for (const char* note : kUpgRedundantNotes) Show(note);
      ShowEndButtons();
      CloseChannel();
      return;
    case TIMER_GIVE_UP:
      StopTimers({TIMER_PROGRESS, TIMER_SUCCESS, TIMER_STEP_TIMEOUT, TIMER_KEEP_ALIVE, TIMER_GIVE_UP});
      m_bFinished = 1;
      Show("Unable to reconnect to the frame.");
      CloseChannel();
      ShowEndButtons();
      return;
    case TIMER_NEXT_TYPE:
      PostMessage(WM_NEXT_MODULE_TYPE);
      KillTimer(TIMER_NEXT_TYPE);
      return;
    case TIMER_TELNET:
      KillTimer(TIMER_TELNET);
      Show(kUpgCommFailed);
      ShowEndButtons();
      return;
    case TIMER_RECONNECT_PAUSE:
      KillTimer(TIMER_RECONNECT_PAUSE);
      m_bInReconnectPause = false;
      while (!m_bInReconnectPause && !m_pendingNotices.empty()) {
        const int nCode = m_pendingNotices.front();
        m_pendingNotices.pop_front();
        OnLinkNotice(nCode);
      }
      return;
    case TIMER_SCRIPT_PAUSE:
      KillTimer(TIMER_SCRIPT_PAUSE);
      StartTelnet();
      return;
    default:
      CDialog::OnTimer(nIDEvent);
  }
}

BOOL CUpgradeProgressDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NEXT_MODULE_TYPE) {
    OnNextModuleType();
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_LINK_NOTICE) {
    OnLinkNotice(static_cast<int>(wParam));
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------
// Stopping and closing

BOOL CUpgradeProgressDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_STOP:
      OnStop();
      return TRUE;
    case ID_GENERATE_LOG: {
      CWaitCursor wait;
      SaveLog();
      return TRUE;
    }
    case ID_PING_CONNECTION:
      if (ChannelOpen()) m_pChannel->SendCarriageReturn(FALSE);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CUpgradeProgressDlg::OnContextMenu(CWnd*, CPoint pos) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, ID_GENERATE_LOG, "Generate Log File");
  menu.AppendMenu(MF_STRING, ID_PING_CONNECTION, "Ping Connection");
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void CUpgradeProgressDlg::OnStop() {
  StopTimers({TIMER_TELNET, TIMER_SCRIPT_PAUSE});
  CloseTelnet();
  if (m_bFinished) return;
  m_bFinished = 1;
  if (CWnd* pStop = GetDlgItem(IDC_STOP)) {
    pStop->EnableWindow(FALSE);
    pStop->ShowWindow(SW_HIDE);
  }
  GetDlgItem(IDOK)->ShowWindow(SW_SHOW);
  if (m_bFtpBusy) {
    // The send loop ends before its next file.
    Show(kUpgAborted);
    return;
  }
  CWaitCursor wait;
  if (ChannelOpen()) {
    Show("Aborting firmware upgrade...Please wait");
    CString sent;
    m_pChannel->SendAbort(sent);
    Log("TX", sent);
  } else {
    Show(kUpgAborted);
  }
}

void CUpgradeProgressDlg::OnCancel() {
  StopTimers({TIMER_TELNET, TIMER_SCRIPT_PAUSE});
  CloseTelnet();
  if (m_bFtpBusy) {
    m_bFinished = 1;
    MessageBox("Unable to exit during a file transfer.  Please wait...", kUpgCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (!m_bFinished) {
    m_bFinished = 1;
    StopTimers({TIMER_PROGRESS, TIMER_STEP_TIMEOUT});
    CWaitCursor wait;
    if (ChannelOpen()) {
      CString sent;
      m_pChannel->SendAbort(sent);
      Log("TX", sent);
    }
  }
  Unregister();
  CloseChannel();
  EndDialog(IDCANCEL);
}

void CUpgradeProgressDlg::OnOK() {
  if (!m_bFinished) {
    m_bFinished = 1;
    StopTimers({TIMER_PROGRESS, TIMER_STEP_TIMEOUT});
  }
  Unregister();
  CloseChannel();
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The shell script before the resource cards

void CUpgradeProgressDlg::TelnetConnected(UINT_PTR self) {
  auto* dlg = reinterpret_cast<CUpgradeProgressDlg*>(self);
  dlg->m_nPromptState = 0;
  dlg->m_bTelnetConnected = 1;
  dlg->Log("GUI", "Established Telnet session");
  dlg->StopTimers({TIMER_TELNET});
}

void CUpgradeProgressDlg::TelnetLine(UINT_PTR self) {
  auto* dlg = reinterpret_cast<CUpgradeProgressDlg*>(self);
  dlg->OnTelnetLine(dlg->m_pTelnet->PopLine());
}

void CUpgradeProgressDlg::StartTelnet() {
  const CString address = m_frame.FindReachableAddress();
  // A fresh socket for every session: the one before was closed.
  m_pTelnet = std::make_unique<CTelnetClient>();
  m_pTelnet->SetUserData(reinterpret_cast<UINT_PTR>(this));
  m_pTelnet->SetConnectedCallback(&CUpgradeProgressDlg::TelnetConnected);
  m_pTelnet->SetLineCallback(&CUpgradeProgressDlg::TelnetLine);
  if (!m_pTelnet->Create()) {
    Show("Failed to establish telnet session.");
    return;
  }
  const UINT port = static_cast<UINT>(GetProfileInt("DeviceNetwork", "TelnetPort", 23));
  if (m_pTelnet->Connect(address, port)) {
    m_nPromptState = 0;
    m_bTelnetConnected = 1;
    Log("GUI", "Established Telnet session");
  } else if (CAsyncSocket::GetLastError() == WSAEWOULDBLOCK) {
    SetTimer(TIMER_TELNET, 30000, nullptr);
  }
}

void CUpgradeProgressDlg::CloseTelnet() {
  if (!m_bTelnetConnected) return;
  Log("GUI", "Closed Telnet session");
  m_nPromptState = -1;
  m_bTelnetConnected = 0;
  m_pTelnet->Close();
}

void CUpgradeProgressDlg::OnTelnetLine(const CString& line) {
  if (line.Find("login: ") >= 0) {
    // The shell's login is the frame's FTP login; it never goes to a log.
    const CString login = m_frame.GetFtpUserName() + "\r\n" + m_frame.GetFtpPassword() + "\r\n";
    m_pTelnet->Send(login.GetString(), login.GetLength());
    Log("TX", "Sent username and password");
  } else if (line.Find('>') >= 0 && m_nPromptState != -1) {
    ++m_nPromptState;
  }
  if (m_nPromptState == 1) {
    m_nPromptState = 2;
    if (m_nScriptIndex != -1) SendScriptLine(m_nScriptIndex);
  } else if (line.Find("value = ") >= 0) {
    Log("RX", line);
    if (m_nScriptIndex != -1) CheckScriptAnswer(line);
  }
}

BOOL CUpgradeProgressDlg::SendScriptLine(int n) {
  if (n < 0 || n >= static_cast<int>(m_script.size())) return FALSE;
  const CString& command = m_script[static_cast<size_t>(n)]->GetCommand();
  Log("TX", command);
  const CString text = command + "\r\n";
  m_pTelnet->Send(text.GetString(), text.GetLength());
  SetTimer(TIMER_TELNET, 30000, nullptr);
  return TRUE;
}

void CUpgradeProgressDlg::CheckScriptAnswer(const CString& line) {
  if (m_nScriptIndex >= static_cast<int>(m_script.size()) ||
      !m_script[static_cast<size_t>(m_nScriptIndex)]->IsAnsweredBy(line)) {
    Show("Unable to setup firmware upgrade scripts.");
    Show(kUpgUpgradeFailed);
    m_bFinished = 1;
    ShowEndButtons();
    CloseTelnet();
    return;
  }
  StopTimers({TIMER_TELNET});
  const CScripLine& current = *m_script[static_cast<size_t>(m_nScriptIndex)];
  if (current.GetReconnect()) {
    CloseTelnet();
    ++m_nScriptIndex;
    SetTimer(TIMER_SCRIPT_PAUSE, static_cast<UINT>(current.GetPause()), nullptr);
    return;
  }
  ++m_nScriptIndex;
  if (!SendScriptLine(m_nScriptIndex)) OnScriptDone();
}

void CUpgradeProgressDlg::OnScriptDone() {
  m_nScriptIndex = -1;
  CloseTelnet();
  if (OpenChannel("Preparing frame for firmware upgrade...")) PostMessage(WM_NEXT_MODULE_TYPE);
}
