/*
 * Carries device command lines to the router engine and gathers the router's lines that may answer
 * them. A channel has to be attached through Connect, AttachToEngine or CopySettings before
 * SendCommand sends anything; attaching also makes it the copy-data relay's target. OnWndMsg
 * passes incoming records to OnCopyData, which filters them and queues copies in m_replies.
 * SendCommand notes the command and what went wrong with it, and SetFailedStep turns that note
 * into the reason for a failed step. The last send result, command log, wait settings and creator
 * table are shared by all channels.
 */
#include "editor/link/NX_DownloadableDeviceInterface.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "editor/base/utilities/CopyDataRelay.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

namespace {

// The lines a waiting query's queue keeps at most.
constexpr int kMaxWaitingLines = 4096;

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInterfaceKinds = 6;

// Class-wide: the result of the last command sent and the command log.
int g_nLastSendResult = 0;
std::ofstream g_commandLog;
// Kept apart from the stream's own state: SendCommand asks only this flag before it writes.
bool g_bCommandLogOn = false;

// A function-local static is built at its first use, with null entries, so a creator can be
// registered even while other static objects are still being constructed.
std::array<CNX_DownloadableDeviceInterface::Creator, kInterfaceKinds>& Creators() {
  static std::array<CNX_DownloadableDeviceInterface::Creator, kInterfaceKinds> creators{};
  return creators;
}

struct WaitSettingsHolder {
  bool loaded = false;
  CNX_DownloadableDeviceInterface::WaitSettings settings;
};
WaitSettingsHolder& Holder() {
  static WaitSettingsHolder holder;
  return holder;
}

// The prefixes of the lines that can be replies to the editor's commands.
bool MayBeReply(const char* line) {
  // 'M' and 'T' need at least one more character, so a bare "M" is dropped, while the prefixes
  // below pass even with nothing after them.
  if (line[0] == 'M' && line[1]) return true;
  if (line[0] == 'T' && line[1]) return true;
  static const char* const kPrefixes[] = {"E!", "I!", "F:", "J:", "J^", "g!R"};
  for (const char* p : kPrefixes)
    if (std::strncmp(line, p, std::strlen(p)) == 0) return true;
  return false;
}

int Base64Index(char ch) {
  // strchr also finds the terminating NUL, which would give a NUL character the index 64; the test
  // sends it to 255, the mark for "not in the alphabet".
  const char* p = ch ? std::strchr(kBase64Alphabet, ch) : nullptr;
  return p ? static_cast<int>(p - kBase64Alphabet) : 255;
}

}  // namespace

CNX_DownloadableDeviceInterface::CNX_DownloadableDeviceInterface(CWnd* pParent) {
  // The command log stays as it is: a channel made in the middle of a
  // download must not stop the log of the download.
  g_nLastSendResult = 0;
  // The window is made without WS_VISIBLE, so its size and place do not matter; it exists to
  // receive messages.
  CRect rc(5, 5, 25, 25);
  Create(nullptr, nullptr, WS_CHILD, rc, pParent, 200);
  m_pszBase64Alphabet = kBase64Alphabet;
}

CNX_DownloadableDeviceInterface::~CNX_DownloadableDeviceInterface() {
  // A channel that borrowed its registration hands the relay back to its parent and leaves the
  // engine alone. The parent is held as a plain pointer, so it must outlive this channel. Either
  // branch moves the relay off this object before its window is destroyed.
  if (!m_bOwnAttachment && m_pParentChannel) {
    if (CCopyDataRelay* pRelay = GetCopyDataRelay()) pRelay->SetCopyDataTarget(m_pParentChannel);
  } else if (m_bAttached && m_bOwnAttachment) {
    DetachFromEngine();
  }
  m_replies.Clear();
  if (GetSafeHwnd()) DestroyWindow();
}

// ---- factory

void CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(int nKind, Creator fnCreate) {
  // A kind outside the table is ignored without a sign to the caller; registering a kind again
  // replaces its creator.
  if (nKind >= 0 && nKind < kInterfaceKinds) Creators()[static_cast<size_t>(nKind)] = fnCreate;
}

CNX_DownloadableDeviceInterface* CNX_DownloadableDeviceInterface::CreateInterface(int nKind, CWnd* pParent) {
  if (nKind < 0 || nKind >= kInterfaceKinds) return nullptr;
  Creator fn = Creators()[static_cast<size_t>(nKind)];
  return fn ? fn(pParent) : nullptr;
}

// Maps a device type code to the index of a creator. The code sets do not overlap, so the order of
// the tests does not matter. For example, 0x25 gives 0, 0x26 gives 1, and 0x1A to 0x1E match
// nothing and give -1.
int CNX_DownloadableDeviceInterface::GetInterfaceKindForDeviceType(int nType) {
  auto in = [nType](int lo, int hi) { return nType >= lo && nType <= hi; };
  if (in(0x00, 0x19) || in(0x1F, 0x25) || in(0x2C, 0x2E) || nType == 0x35 || nType == 0x38 || nType == 0x43 ||
      nType == 0x44 || nType == 0x46 || nType == 0x47 || in(0x4C, 0x51))
    return 0;
  if (in(0x26, 0x2B) || nType == 0x40 || nType == 0x42 || nType == 0x45 || nType == 0x48 || nType == 0x49) return 1;
  if (nType == 0x33 || nType == 0x34 || nType == 0x39) return 2;
  if (nType == 0x41) return 3;
  if (nType == 0x4A) return 4;
  if (nType == 0x4B) return 5;
  return -1;
}

CNX_DownloadableDeviceInterface* CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(int nType,
                                                                                               CWnd* pParent) {
  const int nKind = GetInterfaceKindForDeviceType(nType);
  return nKind < 0 ? nullptr : CreateInterface(nKind, pParent);
}

// ---- attachment

int CNX_DownloadableDeviceInterface::Connect(CNX_DownloadableDeviceInterface* pParent) {
  CCopyDataRelay* pRelay = GetCopyDataRelay();
  if (pParent) {
    // With a parent nothing is registered with the engine: the channel only takes over the relay.
    // m_bOwnAttachment is cleared so that DetachFromEngine and the destructor leave the parent's
    // registration in place.
    if (pRelay) pRelay->SetCopyDataTarget(this);
    m_pParentChannel = pParent;
    m_bAttached = TRUE;
    m_bOwnAttachment = FALSE;
    return 0;
  }
  CWnd* pMain = pRelay ? pRelay->GetRelayWindow() : nullptr;
  const HWND hMain = pMain ? pMain->GetSafeHwnd() : 0;
  if (GetConnectionType(hMain) == 1) return -1;
  if (IsDemoMode(hMain)) {
    // In demo mode the attachment goes on only for a single client, and the engine is then set to
    // single-client mode before the channel registers.
    if (!IsSingleClient()) return -3;
    SetSingleClientMode(hMain, 1);
  }
  return AttachToEngine(pMain);
}

int CNX_DownloadableDeviceInterface::AttachToEngine(CWnd* pMainWnd) {
  const HWND hMain = pMainWnd ? pMainWnd->GetSafeHwnd() : 0;
  // A refusal returns before the relay or any member is changed, so the channel that was current
  // stays so.
  if (!hMain || !EnableStatusNotify(hMain, 511, "Tessaline")) return -2;
  if (CCopyDataRelay* pRelay = GetCopyDataRelay()) pRelay->SetCopyDataTarget(this);
  m_pMainWnd = pMainWnd;
  m_bAttached = TRUE;
  m_bOwnAttachment = TRUE;
  EnableTextForwarding(hMain);
  return 0;
}

int CNX_DownloadableDeviceInterface::DetachFromEngine() {
  // Undoes AttachToEngine in reverse order: text forwarding, relay target, status notification. A
  // borrowed attachment is passed over, and a second call does nothing because m_bAttached is
  // already cleared.
  if (m_bAttached && m_bOwnAttachment) {
    const HWND hMain = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : 0;
    if (hMain) DisableTextForwarding(hMain);
    if (CCopyDataRelay* pRelay = GetCopyDataRelay()) pRelay->SetCopyDataTarget(nullptr);
    if (hMain) DisableStatusNotify(hMain);
    m_bAttached = FALSE;
  }
  return 0;
}

int CNX_DownloadableDeviceInterface::CopySettings(CNX_DownloadableDeviceInterface* pOther, BOOL bKeepOwn) {
  if (!pOther) return 1;
  // Connect with a parent cannot fail, so its result is not looked at. The reply text and the
  // abort state are not among the settings copied below.
  if (!bKeepOwn) Connect(pOther);
  m_nEditorAddress = pOther->m_nEditorAddress;
  m_nConnectionKind = pOther->m_nConnectionKind;
  m_wCommandFlags = pOther->m_wCommandFlags;
  m_pNotifyWnd = pOther->m_pNotifyWnd;
  m_nPanelAnswerMode = pOther->m_nPanelAnswerMode;
  m_nPanelDownloadMode = pOther->m_nPanelDownloadMode;
  m_nPanelTypeHigh = pOther->m_nPanelTypeHigh;
  m_nPanelFirmware = pOther->m_nPanelFirmware;
  return 1;
}

// ---- sending

int CNX_DownloadableDeviceInterface::SendCommand(LPCTSTR lpszCommand) {
  // A command's answer may move the engine's response time.
  m_nBurstResponseTime = -1;
  // Noted before any check, so that the accounts below can quote a command that was never sent.
  // Clearing the peer account here means a caller must name a failed step before it sends the next
  // command.
  m_strLastCommand = lpszCommand ? lpszCommand : "";
  m_strPeerAccount.Empty();
  int nResult;
  // Abort is tested first and wins over a missing attachment. It leaves the peer account empty,
  // since the peer did nothing wrong.
  if (m_bAbort) {
    nResult = -2;
  } else if (!m_bAttached || !lpszCommand) {
    nResult = -1;
    NotePeer(QuotedCommand() + " not sent: the editor is not attached to the router engine");
  } else if (!SendRouterCommand(lpszCommand, m_szReplyText, m_wCommandFlags)) {
    nResult = -1;
    // The engine says only "not sent": the link's state tells a closed link
    // from a line the router did not acknowledge.
    const bool bAcknowledged = m_szReplyText[0] != '\0' && std::strcmp(m_szReplyText, " ") != 0;
    if (GetConnectionState() == engine::kNotConnected)
      NotePeer(QuotedCommand() + " not sent: the router link is closed");
    else if (bAcknowledged)
      NotePeer(CString("no \"") + m_szReplyText + "\" acknowledgement of " + QuotedCommand() + " from the router");
    else
      NotePeer(QuotedCommand() + " not sent: the router engine refused it");
  } else {
    // SendMessage returns only after the window has handled the message, so its handler runs
    // before SendCommand returns and before the result is recorded.
    if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd()) m_pNotifyWnd->SendMessage(WM_DEVICE_COMMAND_SENT);
    nResult = 0;
  }
  g_nLastSendResult = nResult;
  if (g_bCommandLogOn) {
    g_commandLog << (lpszCommand ? lpszCommand : "")
                 << (nResult == 0 ? "  | OK" : nResult == -2 ? "  | ABORT" : "  | ERROR") << "\n";
    // Flushed after each line, so the log on disk is current even if the program ends abruptly.
    g_commandLog.flush();
  }
  return nResult;
}

// ---- the account of a failure

namespace {

// A command or a line as the user reads it: in quotes, its control
// characters written out.
CString QuotedForUser(LPCTSTR lpszText) {
  std::string out = "\"";
  for (const char* p = lpszText ? lpszText : ""; *p; ++p) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // the cast prevents that. A byte 0x1B comes out as the four characters \x1B.
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += "\"";
  return CString(out.c_str());
}

}  // namespace

CString CNX_DownloadableDeviceInterface::QuotedCommand() const { return QuotedForUser(m_strLastCommand); }

void CNX_DownloadableDeviceInterface::SetFailedStep(LPCTSTR lpszStep) {
  m_strFailedStep = lpszStep ? lpszStep : "";
  // Null clears the step, its reason and the peer account together. A named step takes the account
  // as its reason only when there is one, so an empty account leaves an earlier reason standing.
  if (lpszStep == nullptr) {
    m_strFailedReason.Empty();
    m_strPeerAccount.Empty();
  } else if (!m_strPeerAccount.IsEmpty()) {
    m_strFailedReason = m_strPeerAccount;
  }
}

void CNX_DownloadableDeviceInterface::NoteNoAnswer(long nWaitedMs, int nTries) {
  // The waits are whole seconds of the program clock; the few
  // milliseconds between arming one and starting it are not the peer's.
  const long nSeconds = (std::max(0L, nWaitedMs) + 500) / 1000;
  CString text;
  if (nTries > 1)
    text.Format("%s had no answer within %ld s (%d tries)", QuotedCommand().GetString(), nSeconds, nTries);
  else
    text.Format("%s had no answer within %ld s", QuotedCommand().GetString(), nSeconds);
  NotePeer(text);
}

void CNX_DownloadableDeviceInterface::NoteRefusal(LPCTSTR lpszHow) {
  NotePeer(QuotedCommand() + " refused " + (lpszHow ? lpszHow : ""));
}

void CNX_DownloadableDeviceInterface::NoteAnswer(LPCTSTR lpszLine) {
  NotePeer(QuotedCommand() + " answered " + QuotedForUser(lpszLine));
}

void CNX_DownloadableDeviceInterface::NotePeer(LPCTSTR lpszAccount) {
  m_strPeerAccount = lpszAccount ? lpszAccount : "";
}

bool CNX_DownloadableDeviceInterface::SendCarriageReturn(BOOL bClearQueue) {
  if (bClearQueue) m_replies.Clear();
  // A lone carriage return is relayed to no device, so nothing answers it:
  // it goes out without waiting for the channel's reply text (a panel
  // channel's "MR<ea>," would only run into its time-out).
  char szReplyText[kReplyTextSize];
  // The reply text is swapped for " " during this one send and must be put back afterwards, or
  // later commands would go out without their acknowledgement text.
  std::strcpy(szReplyText, m_szReplyText);
  std::strcpy(m_szReplyText, " ");
  const int nResult = SendCommand("\r");
  std::strcpy(m_szReplyText, szReplyText);
  return nResult >= 0;
}

int CNX_DownloadableDeviceInterface::GetLastSendResult() { return g_nLastSendResult; }

// ---- settings

CWnd* CNX_DownloadableDeviceInterface::SetNotifyWindow(CWnd* pWnd) {
  CWnd* pOld = m_pNotifyWnd;
  m_pNotifyWnd = pWnd;
  return pOld;
}

WORD CNX_DownloadableDeviceInterface::SetCommandFlags(WORD wFlags) {
  const WORD wOld = m_wCommandFlags;
  m_wCommandFlags = wFlags;
  return wOld;
}

int CNX_DownloadableDeviceInterface::SetCommandPrefix(LPCTSTR lpszText) {
  // The text must leave room for its NUL, so 29 characters fit and 30 are refused; this keeps the
  // strcpy here and in SendCarriageReturn within their buffers.
  if (!lpszText || std::strlen(lpszText) >= static_cast<size_t>(kReplyTextSize)) return -1;
  std::strcpy(m_szReplyText, lpszText);
  return 0;
}

int CNX_DownloadableDeviceInterface::SetDeviceAddress(int nAddress) {
  // Since valid addresses start at 0, the -1 cannot be mistaken for a previous address.
  if (nAddress > 254 || nAddress < 0) return -1;
  const int nOld = m_nEditorAddress;
  m_nEditorAddress = nAddress;
  return nOld;
}

void CNX_DownloadableDeviceInterface::SetConnectionKind(int nKind) {
  // Kind 0 selects the local waits in the deadline methods, and kinds 1 to 3 the remote ones.
  if (nKind >= 0 && nKind <= 3) m_nConnectionKind = nKind;
}

// ---- deadlines

long CNX_DownloadableDeviceInterface::Clock() {
  // The zero point is set by the first call, which therefore returns about 0.
  static const ULONGLONG start = GetTickCount64();
  return static_cast<long>(GetTickCount64() - start);
}

long CNX_DownloadableDeviceInterface::ComputeDeadline(long now, int n, int responseMs, int factor, int seconds) {
  if (factor <= 0) factor = 25;
  // The division is whole, so a response time below the factor adds nothing. With n = 2,
  // responseMs = 100, factor = 25 and seconds = 3, the wait is 2 x (4 + 3) x 1000 = 14000 ms.
  return now + static_cast<long>(n) * (responseMs / factor + seconds) * 1000L;
}

int CNX_DownloadableDeviceInterface::CurrentResponseTime() const {
  // Outside a burst the engine is asked each time. Within one, the first value is kept until
  // SendCommand resets it to -1, so many queued lines cost one question.
  if (!m_bTakingBurst) return GetResponseTime();
  if (m_nBurstResponseTime < 0) m_nBurstResponseTime = GetResponseTime();
  return m_nBurstResponseTime;
}

long CNX_DownloadableDeviceInterface::GetReplyDeadline(int n) const {
  const WaitSettings& s = GetWaitSettings();
  return ComputeDeadline(Clock(), n, CurrentResponseTime(), s.qosWaitFactor,
                         m_nConnectionKind ? s.replyRemote : s.replyLocal);
}

long CNX_DownloadableDeviceInterface::GetMaxWaitDeadline(int n) const {
  const WaitSettings& s = GetWaitSettings();
  return ComputeDeadline(Clock(), n, CurrentResponseTime(), s.qosWaitFactor,
                         m_nConnectionKind ? s.maxWaitRemote : s.maxWaitLocal);
}

const CNX_DownloadableDeviceInterface::WaitSettings& CNX_DownloadableDeviceInterface::GetWaitSettings() {
  WaitSettingsHolder& h = Holder();
  if (!h.loaded) {
    // Set before the profile is read, and also when there is no application object; the defaults
    // of WaitSettings then stay for good unless SetWaitSettings is called.
    h.loaded = true;
    if (CWinApp* pApp = AfxGetApp()) {
      WaitSettings& s = h.settings;
      auto get = [pApp](const char* section, const char* key, int def) {
        return static_cast<int>(pApp->GetProfileInt(section, key, def));
      };
      s.maxWaitRemote = get("DDITimeouts", "MaxWaitRemote", 20);
      s.maxWaitLocal = get("DDITimeouts", "MaxWaitLocal", 15);
      s.replyRemote = get("DDITimeouts", "ReplyRemote", 3);
      s.replyLocal = get("DDITimeouts", "ReplyLocal", 3);
      s.qosWaitFactor = get("QOS", "QOSWaitFactor", 25);
      s.qosSendFactor = get("QOS", "QOSSendFactor", 4);
    }
    SetWaitSettings(h.settings);
  }
  return h.settings;
}

void CNX_DownloadableDeviceInterface::SetWaitSettings(const WaitSettings& settings) {
  WaitSettingsHolder& h = Holder();
  // Marks the settings as loaded, so values set before the first GetWaitSettings are not
  // overwritten from the profile.
  h.loaded = true;
  h.settings = settings;
  if (h.settings.qosWaitFactor <= 0) {
    TraceChannel("devicecomm", "QOSWaitFactor %d cannot divide the response time: 25 used\n",
                 h.settings.qosWaitFactor);
    h.settings.qosWaitFactor = 25;
  }
}

// ---- command log

void CNX_DownloadableDeviceInterface::OpenCommandLog(LPCTSTR lpszSuffix) {
  char szPath[260] = {0};
  GetDatabasePath(szPath);
  szPath[sizeof(szPath) - 1] = '\0';
  std::string path(szPath);
  // The log lands beside the database: "data/plant.db" with the suffix "A" gives
  // "data/plant_A.TXT". The dot is sought in the file name alone, so a dot in a folder name cuts
  // nothing.
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  if (dot != std::string::npos) file.resize(dot);
  char szName[260];
  std::snprintf(szName, sizeof(szName), "%s_%s", file.c_str(), lpszSuffix ? lpszSuffix : "");
  if (g_commandLog.is_open()) g_commandLog.close();
  // Drops error flags left by an earlier log, since the same stream object is used again.
  g_commandLog.clear();
  g_commandLog.open(folder + szName + ".TXT", std::ios::out | std::ios::trunc);
  // Logging is on also when the file could not be made: the writes are lost.
  g_bCommandLogOn = true;
}

int CNX_DownloadableDeviceInterface::CloseCommandLog() {
  if (g_bCommandLogOn && g_commandLog.is_open()) g_commandLog.close();
  g_bCommandLogOn = false;
  return 1;
}

BOOL CNX_DownloadableDeviceInterface::IsCommandLogOn() { return g_bCommandLogOn ? TRUE : FALSE; }

// ---- base 64

bool CNX_DownloadableDeviceInterface::IsBase64(LPCTSTR in) {
  if (!in) return false;
  // Checks the length first, then each character. At the first '=' the rest must be fill too: in
  // eight characters it may stand at index 6 or 7, but at index 5 the text is refused.
  const size_t len = std::strlen(in);
  if (len % 4 != 0) return false;
  for (size_t i = 0; i < len; ++i) {
    if (in[i] == '=') {
      // Fill only at the very end, at most two.
      if (i + 2 < len) return false;
      for (size_t j = i; j < len; ++j)
        if (in[j] != '=') return false;
      return true;
    }
    if (Base64Index(in[i]) == 255) return false;
  }
  return true;
}

char* CNX_DownloadableDeviceInterface::Base64Decode(char* out, size_t outSize, LPCTSTR in) {
  if (!out || outSize == 0) return out;
  size_t n = 0;
  auto put = [&](int value) {
    // One byte stays reserved for the NUL; bytes that do not fit are dropped silently.
    if (n + 1 < outSize) out[n++] = static_cast<char>(value & 0xFF);
  };
  const size_t len = in ? std::strlen(in) : 0;
  size_t groups = len / 4;
  const bool fill = len >= 2 && (in[len - 1] == '=' || in[len - 2] == '=');
  // The filled last group is held back from the loop, which would otherwise decode '=' as data.
  if (fill && groups > 0) --groups;
  for (size_t g = 0; g < groups; ++g) {
    const char* p = in + g * 4;
    const int a = Base64Index(p[0]), b = Base64Index(p[1]), c = Base64Index(p[2]), d = Base64Index(p[3]);
    // Four 6-bit indexes make three bytes, and put masks off the surplus high bits. "TWFu" has the
    // indexes 19, 22, 5 and 46, which give 77, 97 and 110, "Man".
    put((a << 2) | (b >> 4));
    put((b << 4) | (c >> 2));
    put((c << 6) | d);
  }
  if (fill && len % 4 == 0 && len >= 4) {
    const char* p = in + len - 4;
    const int a = Base64Index(p[0]), b = Base64Index(p[1]);
    put((a << 2) | (b >> 4));
    // Two fill characters leave one byte and one leaves two: "TQ==" gives just 77, "M".
    if (p[2] != '=') put((b << 4) | (Base64Index(p[2]) >> 2));
  }
  out[n] = '\0';
  return out;
}

// ---- receiving

BOOL CNX_DownloadableDeviceInterface::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COPYDATA) {
    *pResult = OnCopyData(reinterpret_cast<const void*>(lParam));
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

LRESULT CNX_DownloadableDeviceInterface::OnCopyData(const void* pData) {
  const auto* pCopy = static_cast<const COPYDATASTRUCT*>(pData);
  // Records with a nonzero dwData are not router lines for this channel and are passed over.
  if (!pCopy || pCopy->dwData != 0 || !pCopy->lpData || pCopy->cbData == 0) return 0;
  const char* pText = static_cast<const char*>(pCopy->lpData);
  // The line ends at its terminator, or with the record.
  size_t len = 0;
  while (len < pCopy->cbData && pText[len]) ++len;
  // An overlong line is dropped whole rather than cut, so no parser sees half a reply; 99
  // characters is the longest accepted.
  if (len >= static_cast<size_t>(kMaxLineLength)) return 0;
  char szLine[kMaxLineLength];
  std::memcpy(szLine, pText, len);
  szLine[len] = '\0';
  if (!MayBeReply(szLine)) return 0;
  // Outside a wait the queue keeps the last lines only. While a query waits
  // it keeps every line (up to a bound): the answers to one broadcast query
  // can come in one burst from more devices than the queue holds, and the
  // wait takes them after the burst.
  const int nLimit = m_bBusy ? kMaxWaitingLines : kMaxQueuedLines;
  if (m_replies.GetCount() >= nLimit) m_replies.DropFirst();
  // The line is queued as a copy, because the sender's data is valid only while WM_COPYDATA is
  // being handled.
  m_replies.AddTail(CString(szLine));
  return 0;
}
