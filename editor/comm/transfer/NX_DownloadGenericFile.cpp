#include "editor/comm/transfer/NX_DownloadGenericFile.h"

#include <algorithm>

#include <string>

#include "editor/link/NX_XYFTP.h"
#include "editor/comm/transfer/DeviceFileLink.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/core/Trace.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_DownloadGenericFile, CDialog)

namespace {

const DialogTemplate& UploadTemplate() {
  using D = CNX_DownloadGenericFile;
  static const DialogTemplate t =
      devicefile::TransferTemplate(D::IDD, "File Upload", D::IDC_TARGET, D::IDC_FILE, D::IDC_STATUS, D::IDC_PROGRESS);
  return t;
}

}  // namespace

CNX_DownloadGenericFile::CNX_DownloadGenericFile(CWnd* pParent)
    : CDialog(UploadTemplate(), pParent), m_nEditorAddress(devicefile::DefaultEditorAddress()) {
  MapMessage(WM_START_TRANSFER, &CNX_DownloadGenericFile::OnStartTransfer);
  MapMessage(WM_NEXT_PACKET, &CNX_DownloadGenericFile::OnNextPacket);
  MapMessage(WM_CLOSE_FILE, &CNX_DownloadGenericFile::OnCloseFile);
}

CNX_DownloadGenericFile::~CNX_DownloadGenericFile() {
  // Whatever ended the dialog, the engine gets its keep-alive back.
  if (m_bAttached) CleanUp();
}

void CNX_DownloadGenericFile::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS, m_progress);
}

void CNX_DownloadGenericFile::ReadProfile() {
  m_nPacketSize = static_cast<int>(GetProfileInt("XYFTP", "TxPacketSize", 20));
  if (m_nPacketSize > CNX_XYFTP::kMaxPacketBytes) {
    TraceChannel("devicecomm", "TxPacketSize %d reads as %d\n", m_nPacketSize, CNX_XYFTP::kMaxPacketBytes);
    m_nPacketSize = CNX_XYFTP::kMaxPacketBytes;
  } else if (m_nPacketSize < 1) {
    TraceChannel("devicecomm", "TxPacketSize %d reads as %d\n", m_nPacketSize, CNX_XYFTP::kDefaultPacketBytes);
    m_nPacketSize = CNX_XYFTP::kDefaultPacketBytes;
  }
  m_nPacketInterval = static_cast<int>(GetProfileInt("XYFTP", "TxInterval", 20));
  if (m_nPacketInterval < 1) {
    TraceChannel("devicecomm", "TxInterval %d reads as 1\n", m_nPacketInterval);
    m_nPacketInterval = 1;
  }
  // The waits count in steps of the waiting timer: a step of nothing would
  // never reach the time-out (the dialog would wait for ever, its Cancel
  // disabled once the CRC is asked for), and a time-out past a day no
  // device takes. Both are held to what counts.
  const int nFrameReady = static_cast<int>(GetProfileInt("XYFTP", "FrameReadyInterval", 5));
  if (nFrameReady < 1 || nFrameReady > kMaxFrameReadyTenths)
    TraceChannel("devicecomm", "FrameReadyInterval %d is held to 1..%d\n", nFrameReady, kMaxFrameReadyTenths);
  m_nWaitInterval = std::clamp(nFrameReady, 1, kMaxFrameReadyTenths) * 100;
  const int nCrcTimeout = static_cast<int>(GetProfileInt("XYFTP", "CRCTimeout", 30));
  m_nCrcTimeout = std::clamp(nCrcTimeout, 1, kMaxCrcTimeoutSeconds) * 1000;
}

BOOL CNX_DownloadGenericFile::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nState = 0;
  m_nElapsed = 0;
  m_nDots = -1;
  m_bEnded = false;
  if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
  SetStatus("Connecting...");
  ReadProfile();
  const int nShownId = m_nDeviceId - m_nNumberOffset;
  if (m_strDeviceName.IsEmpty())
    m_strTarget.Format("Frame %d", nShownId);
  else
    m_strTarget.Format("%s (ID %d)", m_strDeviceName.GetString(), nShownId);
  SetDlgItemText(IDC_TARGET, m_strTarget);
  m_progress.SetPos(0);
  m_nState = kStarted;
  PostMessage(WM_START_TRANSFER);
  return TRUE;
}

void CNX_DownloadGenericFile::SetStatus(LPCTSTR lpszText) {
  if (GetSafeHwnd()) SetDlgItemText(IDC_STATUS, lpszText);
}

void CNX_DownloadGenericFile::SendLine(const char* pszLine) { SendRouterCommand(pszLine, " ", devicefile::kLineFlags); }

LRESULT CNX_DownloadGenericFile::OnStartTransfer(WPARAM, LPARAM) {
  if (m_bEnded) return 0;
  m_pTransfer = std::make_unique<CNX_XYFTP>();
  m_pTransfer->SetLocalPath(m_strLocalPath);
  m_pTransfer->SetDeviceId(m_nDeviceId);
  m_pTransfer->SetEditorAddress(m_nEditorAddress);
  m_pTransfer->SetHandle(0);
  m_pTransfer->SetEncoding(2);
  m_pTransfer->SetMode(0);
  if (!m_strRemotePrefix.IsEmpty()) m_pTransfer->SetRemotePrefix(m_strRemotePrefix);
  char szText[300];
  m_pTransfer->GetFileName(szText, sizeof(szText));
  SetDlgItemText(IDC_FILE, szText);
  if (m_pTransfer->OpenFile() != 0) {
    m_pTransfer->GetErrorText(szText, sizeof(szText));
    m_strFailure = szText;
    ::MessageBox(GetSafeHwnd(), szText, "File Error", MB_OK);
    m_pTransfer.reset();
    Finish(kFailed);
    return 0;
  }
  m_bAttached = true;
  m_hAttached = GetSafeHwnd();
  // Attaching serves messages: a cancel that comes meanwhile runs after it.
  m_bAttaching = true;
  const bool bAttached = devicefile::Attach(m_hAttached, 511, "XYFTP");
  m_bAttaching = false;
  if (!bAttached) {
    // The engine refused the window: no reply can ever come, so the wait
    // for one is not begun.
    m_bAttached = false;
    m_bCancelPending = false;
    CleanUp();
    CString text;
    text.Format("%s cannot be reached: the router engine refused the connection.", m_strTarget.GetString());
    m_strFailure = text;
    ::MessageBox(GetSafeHwnd(), text, "File Upload Error", MB_OK);
    Finish(kFailed);
    return 0;
  }
  if (m_bCancelPending) {
    OnCancel();
    return 0;
  }
  m_progress.SetRange32(0, m_pTransfer->GetFileSize() + m_nPacketSize);
  m_progress.SetPos(0);
  m_progress.SetStep(m_nPacketSize);
  m_pTransfer->GetRemoteName(szText, sizeof(szText));
  m_strRemoteName = szText;
  m_pTransfer->BuildOpenRequest(szText, sizeof(szText));
  SetStatus("Initiating Download");
  m_nState = kWaitOpen;
  SetStatus("Waiting for Upload reply...");
  m_nElapsed = 0;
  // Both timers run before the request goes: its reply may come, and end
  // the dialog, before SendLine returns.
  SetTimer(TIMER_WAIT, static_cast<UINT>(m_nWaitInterval));
  SetTimer(TIMER_KEEPALIVE, kKeepAliveMs);
  SendLine(szText);
  return 0;
}

BOOL CNX_DownloadGenericFile::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == devicefile::PingMessage()) {
    AnswerEnginePing(GetSafeHwnd());
    *pResult = 1;
    return TRUE;
  }
  if (message == WM_COPYDATA) {
    std::string line;
    if (devicefile::TakeLine(lParam, line)) OnReply(line.c_str());
    *pResult = 1;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CNX_DownloadGenericFile::OnReply(const char* pszLine) {
  if (!m_pTransfer || m_bEnded || !m_pTransfer->ParseReply(pszLine)) return;
  const int nKind = m_pTransfer->GetReplyKind();
  const int nError = m_pTransfer->GetReplyError();
  if (m_nState == kWaitOpen && nKind == CNX_XYFTP::kReplyOpen) {
    if (nError != 0) {
      m_strFailure.Format("%s refused to open \"%s\" (code %d)", m_strTarget.GetString(), m_strRemoteName.GetString(),
                          nError);
      KillTimer(TIMER_WAIT);
      CleanUp();
      Finish(kFailed);
      return;
    }
    m_nState = kOpenAccepted;
    return;
  }
  if (nKind != CNX_XYFTP::kReplyCrc) return;
  if (m_nState == kWaitCrc) {
    // A failure keeps the wait going until the CRC time-out.
    if (nError == 0) m_nState = kCrcAccepted;
    else ++m_nCrcRefusals;
    return;
  }
  if (m_nState == kStarted || m_nState == kOpenAccepted || m_nState == kSending || m_nState == kCrcAccepted ||
      m_nState == kCleaning || m_nState == kFinished || m_nState == kTimedOut) {
    // Only the reply to the CRC request ends a transfer: one before it
    // would end it before every packet went.
    CString text;
    text.Format("Unexpected CRC Message Received\n(State = %8.8X)", static_cast<unsigned>(m_nState));
    ::MessageBox(GetSafeHwnd(), text, "File Download Error", MB_OK | MB_ICONERROR);
  }
}

void CNX_DownloadGenericFile::Waiting(const char* pszText) {
  m_nDots = (m_nDots + 1) % 8;
  CString text(pszText);
  for (int i = 0; i < m_nDots; ++i) text += ".";
  SetStatus(text);
  m_nElapsed += m_nWaitInterval;
  if (m_nElapsed >= m_nCrcTimeout) {
    m_nTimedOutIn = m_nState;
    m_nState = kTimedOut;
  }
}

void CNX_DownloadGenericFile::OnTimer(UINT_PTR nIDEvent) {
  if (m_bEnded) return;
  if (nIDEvent == TIMER_PACKET) {
    OnNextPacket(0, 0);
    return;
  }
  if (nIDEvent == TIMER_KEEPALIVE) {
    devicefile::SendKeepAlive();
    return;
  }
  if (nIDEvent != TIMER_WAIT) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  switch (m_nState) {
    case kWaitOpen:
      Waiting("Waiting for Upload Reply");
      break;
    case kOpenAccepted:
      KillTimer(TIMER_WAIT);
      m_nState = kSending;
      SetTimer(TIMER_PACKET, static_cast<UINT>(m_nPacketInterval));
      break;
    case kWaitCrc:
      Waiting("Waiting for CRC Reply");
      break;
    case kCrcAccepted:
      KillTimer(TIMER_WAIT);
      m_nState = kCleaning;
      CleanUp();
      m_nState = kFinished;
      Finish(kSent);
      return;
    case kTimedOut: {
      KillTimer(TIMER_WAIT);
      CleanUp();
      CString text;
      text.Format("%s did not respond within the timeout period", m_strTarget.GetString());
      // The box keeps its text; the caller learns which reply stayed away,
      // or that the device said the file did not arrive whole.
      const bool bOpen = m_nTimedOutIn == kWaitOpen;
      if (m_nCrcRefusals > 0)
        m_strFailure.Format("%s refused the CRC of \"%s\" (the file did not arrive whole)", m_strTarget.GetString(),
                            m_strRemoteName.GetString());
      else
        m_strFailure.Format("%s did not answer the %s of \"%s\" within %d s", m_strTarget.GetString(),
                            bOpen ? "request to open" : "CRC check", m_strRemoteName.GetString(),
                            (m_nCrcTimeout + 500) / 1000);
      ::MessageBox(GetSafeHwnd(), text, "File Upload Error", MB_OK);
      Finish(kFailed);
      return;
    }
    default:
      break;
  }
  devicefile::SendKeepAlive();
}

LRESULT CNX_DownloadGenericFile::OnNextPacket(WPARAM, LPARAM) {
  if (m_nState != kSending || !m_pTransfer || m_bEnded) return 0;
  char szLine[128];
  if (m_pTransfer->ReadPacket(szLine, sizeof(szLine), m_nPacketSize) > 0) {
    SendLine(szLine);
    m_progress.StepIt();
    CString text;
    text.Format("%ld bytes sent", static_cast<long>(m_pTransfer->GetBytesRead()));
    SetStatus(text);
    return 0;
  }
  m_pTransfer->BuildTimeStamp(szLine, sizeof(szLine));
  SendLine(szLine);
  SetStatus("Sending File Time and Date");
  // The dialog waits for the CRC reply before the request goes: while
  // SendLine waits for the engine to take a line, the router's lines that
  // came meanwhile are handed to this window, and on a busy machine the
  // reply is among them.
  KillTimer(TIMER_PACKET);
  if (CWnd* pCancel = GetDlgItem(IDCANCEL)) pCancel->EnableWindow(FALSE);
  m_nState = kWaitCrc;
  int nLower = 0, nUpper = 0;
  m_progress.GetRange(nLower, nUpper);
  m_progress.SetPos(nUpper);
  m_nElapsed = 0;
  SetTimer(TIMER_WAIT, static_cast<UINT>(m_nWaitInterval));
  m_pTransfer->BuildCrcRequest(szLine, sizeof(szLine));
  SetStatus("Sending CRC");
  SendLine(szLine);
  return 0;
}

void CNX_DownloadGenericFile::CleanUp() {
  if (GetSafeHwnd()) KillTimer(TIMER_KEEPALIVE);
  if (m_bAttached) {
    m_bAttached = false;
    devicefile::Detach(m_hAttached, [this](const char* text) { SetStatus(text); });
  }
  if (GetSafeHwnd())
    SendMessage(WM_CLOSE_FILE);
  else
    OnCloseFile(0, 0);
}

LRESULT CNX_DownloadGenericFile::OnCloseFile(WPARAM, LPARAM) {
  SetStatus("Closing file...");
  if (m_pTransfer) m_pTransfer->CloseFile();
  m_pTransfer.reset();
  return 0;
}

void CNX_DownloadGenericFile::Finish(int nResult) {
  if (m_bEnded) return;
  m_bEnded = true;
  EndDialog(nResult);
}

void CNX_DownloadGenericFile::OnCancel() {
  // From the CRC request on the transfer can no longer be cancelled (the
  // button is disabled; Escape must not get past it either).
  CWnd* pCancel = GetDlgItem(IDCANCEL);
  if (m_bEnded || (pCancel && !pCancel->IsWindowEnabled())) return;
  if (m_bAttaching) {
    m_bCancelPending = true;
    return;
  }
  KillTimer(TIMER_PACKET);
  KillTimer(TIMER_WAIT);
  CleanUp();
  Finish(kCancelled);
}

void CNX_DownloadGenericFile::OnDestroy() {
  if (m_bAttached) CleanUp();
  CDialog::OnDestroy();
}
