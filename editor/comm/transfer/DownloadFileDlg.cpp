#include "editor/comm/transfer/DownloadFileDlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "comms/Crc16.h"
#include "editor/link/NX_XYFTP.h"
#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "editor/comm/transfer/DeviceFileLink.h"
#include "engine/RouterEngine.h"
#include "platform/core/Trace.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CDownloadFileDlg, CDialog)

namespace {

const DialogTemplate& FetchTemplate() {
  using D = CDownloadFileDlg;
  static const DialogTemplate t = devicefile::TransferTemplate(D::IDD, "Uploading Meshline", D::IDC_DEVICE_FILE,
                                                               D::IDC_LOCAL_FOLDER, D::IDC_STATUS, D::IDC_PROGRESS);
  return t;
}

// The part after the last "/", the whole text when there is none.
CString LastPart(const CString& text) {
  const int slash = text.ReverseFind('/');
  return slash < 0 ? text : text.Mid(slash + 1);
}

int HexValue(const char* text) {
  return CNX_NorvexPacketParser::HexToInt(text, static_cast<int>(std::strlen(text)));
}

bool IsHexNumber(const char* text) { return *text && std::strlen(text) <= 8 && CNX_NorvexPacketParser::IsHexString(text); }

}  // namespace

CDownloadFileDlg::CDownloadFileDlg(LPCTSTR lpszFile, int nEditorAddress, int nDeviceId, int nMode, int nCrc,
                                   CWnd* pParent)
    : CDialog(FetchTemplate(), pParent),
      m_strFile(lpszFile ? lpszFile : ""),
      m_nCrc(nCrc),
      m_nEditorAddress(nEditorAddress),
      m_nDeviceId(nDeviceId),
      m_nMode(nMode) {
  MapMessage(WM_START_FETCH, &CDownloadFileDlg::OnStartFetch);
  MapMessage(WM_START_CHECK, &CDownloadFileDlg::OnStartCheck);
  MapMessage(WM_START_CHECK_LOCAL, &CDownloadFileDlg::OnStartCheckLocal);
}

CDownloadFileDlg::~CDownloadFileDlg() { Detach(); }

void CDownloadFileDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS, m_progress);
}

CString CDownloadFileDlg::GetRequestName() const { return m_strNamePrefix + m_strDeviceFolder + LastPart(m_strFile); }

void CDownloadFileDlg::GetProgressRange(int& nLower, int& nUpper) const {
  nLower = nUpper = 0;
  if (m_progress.GetSafeHwnd()) m_progress.GetRange(nLower, nUpper);
}

BOOL CDownloadFileDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bEnded = false;
  m_nHandle = 0;
  m_nAnnounced = -1;
  m_hex.clear();
  m_content.clear();
  if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
  CString text;
  if (m_strDeviceName.IsEmpty())
    text.Format("[ID %d]:", m_nDeviceId);
  else
    text.Format("[%s]:", m_strDeviceName.GetString());
  SetDlgItemText(IDC_DEVICE_FILE, text + LastPart(m_strFile));
  // The local folder, shortened to its first and last parts.
  const CString path = m_strOutputPath.IsEmpty() ? m_strFile : m_strOutputPath;
  const int last = path.ReverseFind('/');
  const CString folder = last < 0 ? CString() : path.Left(last);
  const int first = folder.Find('/');
  const int folderLast = folder.ReverseFind('/');
  SetDlgItemText(IDC_LOCAL_FOLDER, first < 0 ? folder : folder.Left(first + 1) + "..." + folder.Mid(folderLast));
  SetDlgItemText(IDC_STATUS, "Requesting . . .");
  if (!devicefile::Attach(GetSafeHwnd(), 1, "TEDL")) {
    TraceChannel("devicecomm", "file fetch: the engine refused the dialog's window\n");
    Finish(kNotAttached);
    return TRUE;
  }
  m_bAttached = true;
  m_hAttached = GetSafeHwnd();
  PostMessage(m_nMode == 0 ? WM_START_FETCH : m_nMode == 1 ? WM_START_CHECK : WM_START_CHECK_LOCAL);
  return TRUE;
}

void CDownloadFileDlg::SendRequest(int nOperation, int nA, int nB) {
  char szLine[300];
  if (!CNX_XYFTP::BuildFetchRequest(szLine, sizeof(szLine), m_nEditorAddress, m_nDeviceId, nOperation, nA, nB,
                                    GetRequestName())) {
    Finish(kMalformed);
    return;
  }
  // The reply timer runs before the request goes: while SendRouterCommand
  // waits for the engine to take the line, the router's lines that came
  // meanwhile are handed to this window, so the reply (and the end of the
  // dialog) can come before it returns.
  SetTimer(TIMER_REPLY, kReplyMs);
  SendRouterCommand(szLine, " ", devicefile::kLineFlags);
}

LRESULT CDownloadFileDlg::OnStartFetch(WPARAM, LPARAM) {
  if (m_bEnded) return 0;
  SetTimer(TIMER_KEEPALIVE, kKeepAliveMs);
  SendRequest(9, 0, 1);
  return 0;
}

LRESULT CDownloadFileDlg::OnStartCheck(WPARAM, LPARAM) {
  if (!m_bEnded) SendRequest(1, m_nCrc, m_nHandle);
  return 0;
}

LRESULT CDownloadFileDlg::OnStartCheckLocal(WPARAM, LPARAM) {
  if (m_bEnded) return 0;
  std::ifstream in(static_cast<LPCTSTR>(m_strFile), std::ios::binary);
  if (!in) {
    Finish(kLocalUnreadable);
    return 0;
  }
  m_content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  CCrc16 crc;
  const int nCrc = static_cast<int>(crc.UpdateBuffer(m_content.data(), m_content.size()) & 0xFFFF);
  SendRequest(1, nCrc, m_nHandle);
  return 0;
}

BOOL CDownloadFileDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == devicefile::PingMessage()) {
    AnswerEnginePing(GetSafeHwnd());
    *pResult = 1;
    return TRUE;
  }
  if (message == WM_COPYDATA) {
    std::string line;
    if (devicefile::TakeLine(lParam, line) && line.size() > 2) OnReply(line.c_str());
    *pResult = 1;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CDownloadFileDlg::Malformed(const char* pszWhat) {
  TraceChannel("devicecomm", "file fetch from device %X ended: %s\n", static_cast<unsigned>(m_nDeviceId), pszWhat);
  Finish(kMalformed);
}

void CDownloadFileDlg::OnReply(const char* pszLine) {
  CNX_XYFTP::FetchMessage m;
  if (m_bEnded || !CNX_XYFTP::ParseFetchLine(pszLine, m_nEditorAddress, m_nDeviceId, m)) return;
  const bool refused = std::strcmp(m.first, "0") == 0;
  if (m.kind == '!') {
    if ((m.operation == 1 || m.operation == 8 || m.operation == 9) && refused) {
      Finish(-std::atoi(m.second));
      return;
    }
    if (m.operation == 1 && std::strcmp(m.first, "1") == 0) {
      if (!IsHexNumber(m.second) || HexValue(m.second) != m_nHandle) return;
      if (m_nMode == 0) {
        SetDlgItemText(IDC_STATUS, "Writing . . .");
        if (!WriteContent()) {
          Finish(kNotWritten);
          return;
        }
      }
      Finish(IDOK);
      return;
    }
    if (m.operation == 8) {
      if (!IsHexNumber(m.second)) return;
      m_nHandle = HexValue(m.second);
      SetTimer(TIMER_REPLY, kReplyMs);
      return;
    }
    if (m.operation == 9 && std::strcmp(m.first, "1") == 0) {
      if (!IsHexNumber(m.second)) return;
      const unsigned long size = std::strtoul(m.second, nullptr, 16);
      if (size > static_cast<unsigned long>(kMaxFileSize)) {
        Malformed("the file is larger than 16 MiB");
        return;
      }
      m_nAnnounced = static_cast<int>(size);
      SetDlgItemText(IDC_STATUS, "Uploading . . .");
      m_progress.SetRange32(0, (m_nAnnounced * 2 + 39) / 40);
      m_progress.SetStep(1);
      SendRequest(8, 0, 2);
    }
    return;
  }
  // Data and the end of data, of this transfer only.
  if (!IsHexNumber(m.second) || HexValue(m.second) != m_nHandle) return;
  if (m.operation == 2) {
    const size_t len = std::strlen(m.data);
    // The count field is not needed to take the data: a count that differs
    // is only said on the trace.
    if (!IsHexNumber(m.first) || static_cast<size_t>(HexValue(m.first)) != len) {
      TraceChannel("devicecomm", "file fetch from device %X: a data packet's count %s differs from its %u characters\n",
                   static_cast<unsigned>(m_nDeviceId), m.first, static_cast<unsigned>(len));
    }
    if (len && !CNX_NorvexPacketParser::IsHexString(m.data)) {
      Malformed("a data packet holds characters that are not hexadecimal");
      return;
    }
    m_hex += m.data;
    const size_t limit = m_nAnnounced >= 0 ? static_cast<size_t>(m_nAnnounced) : static_cast<size_t>(kMaxFileSize);
    if (m_hex.size() > 2 * limit) {
      Malformed("more data than the device announced");
      return;
    }
    m_progress.StepIt();
    SetTimer(TIMER_REPLY, kReplyMs);
    return;
  }
  if (m.operation == 8) {
    // Every pair is a byte, zero bytes included.
    m_content.resize(m_hex.size() / 2);
    if (CNX_XYFTP::DecodeHexData(m_hex.c_str(), reinterpret_cast<unsigned char*>(m_content.data()),
                                 m_content.size()) < 0) {
      m_content.clear();
      Malformed("the data is not pairs of hexadecimal digits");
      return;
    }
    CCrc16 crc;
    const int nCrc = static_cast<int>(crc.UpdateBuffer(m_content.data(), m_content.size()) & 0xFFFF);
    SetDlgItemText(IDC_STATUS, "Validating . . .");
    SendRequest(1, nCrc, m_nHandle);
  }
}

bool CDownloadFileDlg::WriteContent() {
  const CString path = m_strOutputPath.IsEmpty() ? m_strFile : m_strOutputPath;
  // Written beside the file and renamed: nothing half-written is left.
  std::string temp = std::string(static_cast<LPCTSTR>(path)) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  bool ok = fd >= 0 && ::fchmod(fd, 0644) == 0;
  for (size_t done = 0; ok && done < m_content.size();) {
    const ssize_t n = ::write(fd, m_content.data() + done, m_content.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path) == 0;
  if (!ok) {
    TraceChannel("devicecomm", "fetched file not written: %s: %s\n", path.GetString(), std::strerror(errno));
    if (fd >= 0) ::unlink(temp.c_str());
  }
  return ok;
}

void CDownloadFileDlg::OnTimer(UINT_PTR nIDEvent) {
  if (m_bEnded) return;
  if (nIDEvent == TIMER_REPLY) {
    Finish(kNoReply);
    return;
  }
  if (nIDEvent == TIMER_KEEPALIVE) {
    devicefile::SendKeepAlive();
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

void CDownloadFileDlg::Detach() {
  if (!m_bAttached) return;
  m_bAttached = false;
  devicefile::Detach(m_hAttached);
}

void CDownloadFileDlg::Finish(INT_PTR nResult) {
  if (m_bEnded) return;
  m_bEnded = true;
  if (GetSafeHwnd()) {
    KillTimer(TIMER_REPLY);
    KillTimer(TIMER_KEEPALIVE);
  }
  Detach();
  EndDialog(nResult);
}

void CDownloadFileDlg::OnCancel() { Finish(kCancelled); }

void CDownloadFileDlg::OnDestroy() {
  Detach();
  CDialog::OnDestroy();
}
