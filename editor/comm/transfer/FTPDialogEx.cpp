#include "editor/comm/transfer/FTPDialogEx.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "editor/base/utilities/ScanPath.h"
#include "editor/link/ArchiveUnpack.h"
#include "editor/link/FtpClient.h"
#include "editor/link/TelnetClient.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CFTPDialogEx, CDialog)

namespace {

const char kCaption[] = "Firmware Upgrade";

const DialogTemplate& UpgradeTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CFTPDialogEx::IDD, "K-VOB-W Firmware Upgrade", 262, 170,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          EDITTEXT(CFTPDialogEx::IDC_LOG, 7, 7, 248, 132,
                   ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL),
          DEFPUSHBUTTON("OK", IDOK, 71, 148, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 141, 148, 50, 14),
      }};
  return t;
}

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

BOOL HasExtension(const char* name, const char* ext) {
  const char* dot = std::strrchr(name, '.');
  return dot && strcasecmp(dot, ext) == 0;
}

// A folder without the "/" around it, so that "devfs:/" and "/devfs:" compare equal.
CString BareFolder(const CString& folder) {
  CString s = folder;
  s.Trim('/');
  return s;
}

// Copies a file; refused when the target is already there.
BOOL CopyNewFile(const char* from, const char* to) {
  int in = ::open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return FALSE;
  int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    return FALSE;
  }
  char buf[65536];
  BOOL ok = TRUE;
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) ok = FALSE;
    if (n <= 0) break;
    if (::write(out, buf, static_cast<size_t>(n)) != n) {
      ok = FALSE;
      break;
    }
  }
  ::close(in);
  if (::close(out) != 0) ok = FALSE;
  if (!ok) ::unlink(to);
  return ok;
}

}  // namespace

CFTPDialogEx::CFTPDialogEx(CWnd* pParent)
    : CDialog(UpgradeTemplate(), pParent),
      m_scan(std::make_unique<CScanPath>()),
      m_telnet(std::make_unique<CTelnetClient>()),
      m_ftp(std::make_unique<CFtpClient>()) {
  MapMessage(WM_START_FILE_PHASE, &CFTPDialogEx::OnStartFilePhase);
  MapMessage(WM_COMMANDHELP, &CFTPDialogEx::OnCommandHelp);
}

CFTPDialogEx::~CFTPDialogEx() = default;

BOOL CFTPDialogEx::IsToolFile(const char* name) {
  static const char* const tools[] = {"tar.exe", "libiconv-2.dll", "libintl-2.dll"};
  for (const char* t : tools)
    if (strcasecmp(name, t) == 0) return TRUE;
  return FALSE;
}

int CFTPDialogEx::ParseFlashSize(const CString& line) {
  int colon = line.Find(':');
  if (colon < 0) return 0;
  // Cut after the colon and the character after it, then at the first blank.
  CString rest = colon + 2 <= line.GetLength() ? line.Mid(colon + 2) : CString();
  int blank = rest.Find(' ');
  if (blank < 0) return 0;
  return std::atoi(rest.Left(blank));
}

BOOL CFTPDialogEx::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  // "OK" takes the place of "Cancel" and hides until the end.
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (ok && cancel) {
    CRect r;
    cancel->GetWindowRect(&r);
    ScreenToClient(&r);
    ok->MoveWindow(&r);
    ok->ShowWindow(SW_HIDE);
  }
  m_strWorkFolder = GetDataDir() + "/Upgrade";
  Log("Connecting to device. Please wait...");

  m_telnet->SetUserData(reinterpret_cast<UINT_PTR>(this));
  m_telnet->SetConnectedCallback(&CFTPDialogEx::OnTelnetConnected);
  m_telnet->SetLineCallback(&CFTPDialogEx::OnTelnetLine);
  if (!m_telnet->Create()) {
    Log("Failed to establish device connection");
    ShowEndButtons();
    return TRUE;
  }
  const UINT port = GetProfileInt("DeviceNetwork", "TelnetPort", 23);
  if (m_telnet->Connect(m_strAddress, port)) {
    m_bTelnetConnected = 1;
  } else if (CAsyncSocket::GetLastError() == WSAEWOULDBLOCK) {
    SetTimer(TIMER_TELNET, 30000);
  } else {
    Log("Failed to establish device connection");
    ShowEndButtons();
    m_telnet->Close();
  }
  return TRUE;
}

void CFTPDialogEx::Log(const char* text) {
  m_strLog += text;
  m_strLog += "\r\n";
  if (!m_hWnd) return;
  SetDlgItemText(IDC_LOG, m_strLog);
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_LOG))) edit->LineScroll(edit->GetLineCount());
}

void CFTPDialogEx::ShowEndButtons() {
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) {
    cancel->EnableWindow(FALSE);
    cancel->ShowWindow(SW_HIDE);
  }
  if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(SW_SHOW);
}

void CFTPDialogEx::OnTelnetConnected(UINT_PTR self) {
  auto* dlg = reinterpret_cast<CFTPDialogEx*>(self);
  dlg->KillTimer(TIMER_TELNET);
  dlg->m_bTelnetConnected = 1;
}

void CFTPDialogEx::OnTelnetLine(UINT_PTR self) {
  auto* dlg = reinterpret_cast<CFTPDialogEx*>(self);
  dlg->HandleLine(dlg->m_telnet->PopLine());
}

void CFTPDialogEx::SendLine(const CString& text) {
  CString line = text + "\r\n";
  m_telnet->Send(line.GetString(), line.GetLength());
}

void CFTPDialogEx::CloseTelnet() {
  m_telnet->Close();
  m_bTelnetConnected = 0;
}

void CFTPDialogEx::HandleLine(const CString& line) {
  if (!m_bLoggedIn) {
    if (line.Find("password: ") >= 0) {
      Log("Checking device firmware...");
      SendLine(m_strPassword);
      m_bLoggedIn = 1;
    } else if (line.Find("Connection refused") >= 0) {
      Log("Failed to establish device connection");
      ShowEndButtons();
      CloseTelnet();
    }
    return;
  }
  if (line.Find("login: ") >= 0) {
    SendLine(m_strUserName);
  } else if (line.Find("password: ") >= 0) {
    SendLine(m_strPassword);
  } else if (line.Find('>') >= 0) {
    if (m_nPromptCount != -1) ++m_nPromptCount;
  } else if (line.Find("Flash size:") >= 0) {
    const int size = ParseFlashSize(line);
    if (size < 8) {
      Log("\r\nThis device doesn't support firmware upgrade.");
      Log("Contact Tolvan representative for instruction");
      Log("on upgrading this device manually.");
      ShowEndButtons();
    } else {
      Log("Initializing device for firmware upgrade...");
      SetTimer(TIMER_FLASH_PASSED, 3000);
    }
    CloseTelnet();
  }
  // "show fs" goes once, after the first prompt that follows the login.
  if (m_nPromptCount > 0) {
    m_nPromptCount = -1;
    SendLine("show fs");
  }
}

void CFTPDialogEx::WalkWorkFolder() {
  {
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_files.clear();
  }
  m_scan->Start(m_strWorkFolder, [this](const char* path) {
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_files.emplace_back(path);
  }, TRUE);
}

LRESULT CFTPDialogEx::OnStartFilePhase(WPARAM, LPARAM) {
  if (m_bAbort) return 0;
  // Clean the work folder; the tools stay.
  CreateFolderPath(m_strWorkFolder);
  WalkWorkFolder();
  for (const CString& path : m_files)
    if (!IsToolFile(BaseName(path))) ::unlink(path);

  // Unpack a copy of the package there.
  const CString copy = m_strWorkFolder + "/" + BaseName(m_strPackagePath);
  CString error;
  int unpacked = UNPACK_CANNOT_OPEN;
  if (CopyNewFile(m_strPackagePath, copy)) unpacked = UnpackArchive(copy, m_strWorkFolder, error);
  if (unpacked != UNPACK_OK) {
    // A package that cannot be unpacked whole sends nothing.
    Log("Upgrade firmware failed.");
    ShowEndButtons();
    return 0;
  }

  WalkWorkFolder();
  std::vector<std::pair<CString, CString>> sendList;
  for (const CString& path : m_files) {
    const char* name = BaseName(path);
    if (IsToolFile(name) || HasExtension(name, ".zip") || HasExtension(name, ".xml")) continue;
    sendList.emplace_back(path, CString(name));
  }
  if (sendList.empty()) return 0;

  const int result = SendFiles(sendList);
  if (!m_hWnd) return 0;
  ShowEndButtons();
  if (result == SEND_OK) {
    Log("Upgrade firmware completed.");
    if (MessageBox("A device reboot is required for the changes to\ntake effect. Do you want to reboot the device now?",
                   kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES)
      m_bRebootRequested = TRUE;
    SetTimer(TIMER_END, 500);
  } else if (result == SEND_ABORTED) {
    SetTimer(TIMER_END, 300);
  } else {
    Log("Upgrade firmware failed.");
  }
  return 0;
}

int CFTPDialogEx::SendFiles(const std::vector<std::pair<CString, CString>>& files) {
  m_bSending = 1;
  m_ftp->SetServerAddress(m_strAddress);
  m_ftp->SetUserName(m_strUserName);
  m_ftp->SetPassword(m_strPassword);
  m_ftp->SetTransferType(CFtpClient::TYPE_BINARY);
  int result = SEND_OK;
  if (!m_ftp->Connect() || m_ftp->GetState() != CFtpClient::STATE_CONNECTED) {
    result = SEND_FAILED;
  } else {
    const CString remote = RemoteFolder();
    // The web-server layout shows in its folder; nothing is deleted to find out.
    const BOOL webServer = m_ftp->ChangeFolder("/apache/bin");
    BOOL failed = !m_ftp->ChangeFolder(remote);
    const int count = static_cast<int>(files.size());
    for (int i = 0; i < count && !failed; ++i) {
      if (m_bAbort) break;
      CString text;
      text.Format("Sending %d of %d files", i + 1, count);
      Log(text);
      PumpMessages();
      const CString& name = files[i].second;
      const bool binFile = name == "apache.out" || name == "cgisrc.out";
      const bool htdocsFile = name == "start.js";
      if (binFile || htdocsFile) {
        if (!webServer) continue;
        failed = !m_ftp->ChangeFolder(binFile ? "/apache/bin" : "/apache/htdocs");
        // The running web server's program goes just before its successor.
        if (!failed && name == "apache.out") m_ftp->DeleteFile("apache.out");
      }
      if (!failed) failed = !m_ftp->SendFile(files[i].first, name);
      CString current;
      if (!failed) failed = !m_ftp->GetCurrentFolder(current);
      if (!failed && BareFolder(current) != BareFolder(remote)) failed = !m_ftp->ChangeFolder(remote);
    }
    if (failed) {
      result = SEND_FAILED;
      Log("An error occurred while sending firmware files...");
      Log("Aborting file transfer...");
    } else if (m_bAbort) {
      result = SEND_ABORTED;
      Log("Firmware upgrade...aborted");
    }
  }
  if (m_ftp->GetState() == CFtpClient::STATE_CONNECTED) m_ftp->Disconnect();
  m_bSending = 0;
  return result;
}

void CFTPDialogEx::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case TIMER_FLASH_PASSED:
      KillTimer(TIMER_FLASH_PASSED);
      PostMessage(WM_START_FILE_PHASE);
      break;
    case TIMER_END:
      KillTimer(TIMER_END);
      if (m_bTelnetConnected || m_telnet->IsOpen()) CloseTelnet();
      EndDialog(m_bAbort ? IDCANCEL : IDOK);
      break;
    case TIMER_TELNET:
      KillTimer(TIMER_TELNET);
      Log("Failed to establish telnet connection.");
      MessageBox("Failed to establish telnet connection!", kCaption, MB_OK | MB_ICONERROR);
      CloseTelnet();
      EndDialog(IDCANCEL);
      break;
    default:
      CDialog::OnTimer(nIDEvent);
  }
}

void CFTPDialogEx::OnCancel() {
  if (MessageBox("Aborting in the middle of a firmware upgrade process may\ncause the device to stop working.  "
                 "Do you wish to continue?",
                 kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (m_bAbort) return;
  m_bAbort = 1;
  ShowEndButtons();
  if (m_bSending) {
    Log("Aborting firmware upgrade...Please wait");
  } else {
    Log("Firmware upgrade...aborted");
    KillTimer(TIMER_FLASH_PASSED);
    KillTimer(TIMER_TELNET);
    SetTimer(TIMER_END, 300);
  }
}

void CFTPDialogEx::OnOK() {
  KillTimer(TIMER_TELNET);
  KillTimer(TIMER_FLASH_PASSED);
  CloseTelnet();
  EndDialog(IDOK);
}

BOOL CFTPDialogEx::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CFTPDialogEx::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}
