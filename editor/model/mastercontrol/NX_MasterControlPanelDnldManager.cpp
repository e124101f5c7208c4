/*
 * Runs four operations with a panel as a state machine: set its identity, and read, add to or
 * remove from its assigned frames. Start puts the machine in state 0 and feeds it a made-up reply;
 * from then on each reply reaches Step through OnReply, and Step checks it, sends the next packet
 * and moves the state on. Post reports progress to the notify window. State -1 means finished or
 * failed, and later replies are then ignored. One set of state members serves all operations, so
 * only one can run at a time.
 */
#include "editor/model/mastercontrol/NX_MasterControlPanelDnldManager.h"

#include <cstdio>
#include <cstring>

#include "editor/link/NX_SocketTransaction.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"

namespace {

// The text fed to an operation's first state (never sent).
constexpr char kStartText[] = "~FConn\\00";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two decimal digits at p, or -1.
int TwoDigits(const char* p) { return IsDigit(p[0]) && IsDigit(p[1]) ? (p[0] - '0') * 10 + (p[1] - '0') : -1; }

}  // namespace

CNX_MasterControlPanelDnldManager::CNX_MasterControlPanelDnldManager() = default;

// Detaches from the channel so that it does not call a destroyed receiver; the channel must
// therefore outlive this object.
CNX_MasterControlPanelDnldManager::~CNX_MasterControlPanelDnldManager() {
  if (m_pInterface) m_pInterface->SetReceiver(nullptr);
}

void CNX_MasterControlPanelDnldManager::SetInterface(CNX_MasterControlSocketDnldInterface* pInterface) {
  m_pInterface = pInterface;
  if (m_pInterface) m_pInterface->SetReceiver(this);
}

// pOut needs room for the current count. During a read the count is set before the entries arrive,
// so the table is complete only once kTableDone is posted.
int CNX_MasterControlPanelDnldManager::GetEntries(McAssignedFrame* pOut) const {
  if (pOut) std::memcpy(pOut, m_entries, sizeof(McAssignedFrame) * static_cast<size_t>(m_nEntryCount));
  return m_nEntryCount;
}

void CNX_MasterControlPanelDnldManager::SetPanelIdentity() { Start(kSetIdentity); }
void CNX_MasterControlPanelDnldManager::ReadAssignedFrames() { Start(kReadFrames); }
void CNX_MasterControlPanelDnldManager::AddAssignedFrame() { Start(kAddFrame); }
void CNX_MasterControlPanelDnldManager::RemoveAssignedFrame() { Start(kRemoveFrame); }

// Replaces whatever operation was under way. The start text only has to pass ExtractReplyText;
// state 0 does not look at its content.
void CNX_MasterControlPanelDnldManager::Start(int nOperation) {
  m_nOperation = nOperation;
  m_nState = 0;
  OnReply(reinterpret_cast<const BYTE*>(kStartText), static_cast<int>(sizeof(kStartText) - 1));
}

// Copies out what lies between the leading '~' and the first backslash: "~F2003\00" gives "F2003"
// with length 5. A reply lacking either mark, or a text that does not fit with its terminator, is
// refused.
bool CNX_MasterControlPanelDnldManager::ExtractReplyText(const BYTE* pReply, int nLength, char* pszText,
                                                         int nTextSize, int* pTextLength) {
  if (!pReply || nLength < 1 || pReply[0] != '~' || nTextSize < 1) return false;
  const int nScan = nLength < kPacketSize ? nLength : kPacketSize;
  int nSlash = -1;
  for (int i = 1; i < nScan; ++i)
    if (pReply[i] == '\\') {
      nSlash = i;
      break;
    }
  if (nSlash < 0) return false;
  const int nText = nSlash - 1;
  if (nText + 1 > nTextSize) return false;
  std::memcpy(pszText, pReply + 1, static_cast<size_t>(nText));
  pszText[nText] = '\0';
  if (pTextLength) *pTextLength = nText;
  return true;
}

// A refused reply is dropped without touching the state, so the operation goes on waiting. The raw
// bytes are passed along because the text stops at the first backslash, even one inside binary
// data.
void CNX_MasterControlPanelDnldManager::OnReply(const BYTE* pReply, int nLength) {
  char text[kPacketSize + 1] = {0};
  int nText = 0;
  if (!ExtractReplyText(pReply, nLength, text, sizeof(text), &nText)) return;
  Step(text, nText, pReply, nLength);
}

// Reads the two digits after the leading letter: "F13" gives 13. Short or non-digit text gives -1,
// which no operation accepts.
int CNX_MasterControlPanelDnldManager::Status(const char* pszText, int nLength) {
  return nLength >= 3 ? TwoDigits(pszText + 1) : -1;
}

// PostMessage returns before the window reads the values, so they live in a member and not on the
// stack. The next Post overwrites them.
void CNX_MasterControlPanelDnldManager::Post(int nCode) {
  m_progress[0] = m_nOperation;
  m_progress[1] = 1;
  m_progress[2] = nCode;
  if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd())
    m_pNotifyWnd->PostMessage(WM_PANEL_PROGRESS, 1, reinterpret_cast<LPARAM>(m_progress));
}

// nLength must not exceed kPacketSize. The packet is kept before delivery so that a reply can be
// compared with it. On failure the state becomes -1 and the callers, which move on only after
// true, leave it there.
bool CNX_MasterControlPanelDnldManager::Send(const BYTE* pPacket, int nLength) {
  BYTE block[kPacketSize] = {0};
  std::memcpy(block, pPacket, static_cast<size_t>(nLength));
  std::memcpy(m_lastPacket, block, sizeof(block));
  m_nLastPacketLength = nLength;
  if (Deliver(block)) return true;
  char szAddress[20] = "";
  CNX_SocketTransaction::FormatAddress(m_pInterface ? m_pInterface->GetAddress() : 0, szAddress, sizeof(szAddress));
  char message[96];
  std::snprintf(message, sizeof(message), "Failed to access the target panel \nIP address: %s", szAddress);
  ShowMessageBox(nullptr, message, "Communication Error", MB_OK | MB_ICONWARNING);
  m_nState = -1;
  return false;
}

bool CNX_MasterControlPanelDnldManager::Deliver(BYTE* pBlock) {
  return m_pInterface && m_pInterface->Transfer(pBlock, kPacketSize);
}

// Packet: '~', the kind, the item padded to two places, four raw bytes with the low one first,
// then the three characters \00. For 'C' and item 1 the head is "~C 1", so n is 4 and the length 4
// + 7 = 11.
bool CNX_MasterControlPanelDnldManager::SendValue(char cKind, int nItem, std::uint32_t dwValue) {
  BYTE packet[kPacketSize] = {0};
  const int n = std::snprintf(reinterpret_cast<char*>(packet), sizeof(packet), "~%c%2d", cKind, nItem);
  for (int i = 0; i < 4; ++i) packet[n + i] = static_cast<BYTE>((dwValue >> (8 * i)) & 0xFF);
  std::memcpy(packet + n + 4, "\\00", 3);
  return Send(packet, n + 7);
}

bool CNX_MasterControlPanelDnldManager::SendText(char cKind, int nItem, const char* pszText) {
  char packet[kPacketSize + 8] = {0};
  const int n = std::snprintf(packet, sizeof(packet), "~%c%2d%.*s\\00", cKind, nItem, kMaxTextLength, pszText);
  return Send(reinterpret_cast<const BYTE*>(packet), n);
}

// Item 21 with index 3 is sent as "~F2103\00", 9 characters.
bool CNX_MasterControlPanelDnldManager::SendIndexed(int nItem, int nIndex) {
  char packet[kPacketSize] = {0};
  const int n = std::snprintf(packet, sizeof(packet), "~%c%2d%02d\\00", 'F', nItem, nIndex);
  return Send(reinterpret_cast<const BYTE*>(packet), n);
}

void CNX_MasterControlPanelDnldManager::Step(const char* t, int n, const BYTE* pRaw, int nRaw) {
  const int nStatus = Status(t, n);
  auto item = [t, n](int nItem) { return n >= 3 && t[0] == 'F' && TwoDigits(t + 1) == nItem; };
  // The panel confirms an identity packet by returning it. The raw reply is compared, so an
  // address byte equal to a backslash does not cut the comparison short.
  auto echoes = [this, pRaw, nRaw]() {
    return nRaw == m_nLastPacketLength &&
           std::strncmp(reinterpret_cast<const char*>(pRaw), reinterpret_cast<const char*>(m_lastPacket),
                        static_cast<size_t>(nRaw)) == 0;
  };
  switch (m_nOperation) {
    // The address goes out in state 0 and its echo is awaited in state 5; the name follows, with
    // its echo awaited in state 6.
    case kSetIdentity:
      if (m_nState == 0) {
        if (SendValue('C', 1, m_panelNetworkEntry.address)) m_nState = 5;
      } else if (m_nState == 5) {
        if (!echoes()) {
          m_nState = -1;
          Post(kBadReply);
        } else if (SendText('C', 2, m_panelNetworkEntry.hostName)) {
          Post(kAddressAccepted);
          m_nState = 6;
        }
      } else if (m_nState == 6) {
        Post(echoes() ? kIdentitySet : kBadReply);
        m_nState = -1;
      }
      return;
    // The address goes out first. In state 11 a status of 13 or 16 asks for the name as well,
    // while 14 or 17 ends the operation. In state 12 a 16 keeps the state, so a further reply is
    // awaited; the other valid statuses end it. Each valid status is also posted to the window.
    case kAddFrame:
      if (m_nState == 0) {
        if (SendValue('F', 14, m_currentEntry.address)) m_nState = 11;
      } else if (m_nState == 11 || m_nState == 12) {
        const bool bValid = nStatus == 13 || nStatus == 14 || nStatus == 16 || nStatus == 17;
        if (!bValid) {
          m_nState = -1;
          Post(kBadReply);
          return;
        }
        if (m_nState == 11) {
          m_nState = -1;
          if (nStatus == 13 || nStatus == 16) {
            char name[sizeof(m_currentEntry.name) + 1] = {0};
            std::memcpy(name, m_currentEntry.name, strnlen(m_currentEntry.name, sizeof(m_currentEntry.name)));
            if (SendText('F', 15, name)) m_nState = 12;
          }
        } else if (nStatus != 16) {
          m_nState = -1;
        }
        Post(nStatus);
      }
      return;
    // Works like adding, with 15 or 16 asking for the name, but in state 14 every valid status
    // ends the operation, 16 included.
    case kRemoveFrame:
      if (m_nState == 0) {
        if (SendValue('F', 16, m_currentEntry.address)) m_nState = 13;
      } else if (m_nState == 13 || m_nState == 14) {
        const bool bValid = nStatus == 11 || nStatus == 15 || nStatus == 16 || nStatus == 17;
        if (!bValid) {
          m_nState = -1;
          Post(kBadReply);
          return;
        }
        // The old state is kept because the state is set to -1 first; only a name that was really
        // sent moves it to 14.
        const int nWas = m_nState;
        m_nState = -1;
        if (nWas == 13 && (nStatus == 15 || nStatus == 16)) {
          char name[sizeof(m_currentEntry.name) + 1] = {0};
          std::memcpy(name, m_currentEntry.name, strnlen(m_currentEntry.name, sizeof(m_currentEntry.name)));
          if (SendText('F', 17, name)) m_nState = 14;
        }
        Post(nStatus);
      }
      return;
    // Asks for the count (item 20), then for each frame the address (21), name (22) and state
    // (23). Two frames take 1 + 2 x 3 = 7 requests.
    case kReadFrames:
      if (m_nState == 0) {
        m_nEntryCount = 0;
        char packet[8];
        const int nLen = std::snprintf(packet, sizeof(packet), "~%c%2d\\00", 'F', 20);
        if (Send(reinterpret_cast<const BYTE*>(packet), nLen)) m_nState = 15;
      } else if (m_nState == 15) {
        const int nCount = n >= 5 && item(20) ? TwoDigits(t + 3) : -1;
        if (nCount < 0 || nCount > kMaxFrames) {
          m_nState = -1;
          Post(kBadReply);
          return;
        }
        m_nEntryCount = nCount;
        std::memset(m_entries, 0, sizeof(m_entries));
        m_nIndex = 0;
        if (SendIndexed(21, 0)) m_nState = 16;
        Post(20);
      } else if (m_nState == 16) {
        // The address is four raw bytes after "~F21", taken by count from
        // the reply itself: any of them may be a backslash (octet 92), where
        // the reply's text ends.
        constexpr int kAddressAt = 4;
        if (!item(21) || nRaw < kAddressAt + 4 || m_nIndex >= kMaxFrames) {
          m_nState = -1;
          Post(kBadReply);
          return;
        }
        std::uint32_t dw = 0;
        // AC 10 0A D3 becomes 0xD30A10AC. The cast to 32 bits unsigned keeps a byte above 127 from
        // overflowing int when shifted by 24.
        for (int i = 0; i < 4; ++i) dw |= static_cast<std::uint32_t>(pRaw[kAddressAt + i]) << (8 * i);
        m_entries[m_nIndex].address = dw;
        if (SendIndexed(22, m_nIndex)) m_nState = 17;
        Post(21);
      } else if (m_nState == 17) {
        if (!item(22) || m_nIndex >= kMaxFrames) {
          m_nState = -1;
          Post(kBadReply);
          return;
        }
        // item(22) guarantees n of at least 3, so the length is not negative. A longer name is cut
        // to leave the last byte 0.
        const int nName = n - 3 < static_cast<int>(sizeof(m_entries[0].name)) - 1 ? n - 3
                                                                                 : static_cast<int>(sizeof(m_entries[0].name)) - 1;
        std::memset(m_entries[m_nIndex].name, 0, sizeof(m_entries[0].name));
        std::memcpy(m_entries[m_nIndex].name, t + 3, static_cast<size_t>(nName));
        if (SendIndexed(23, m_nIndex)) m_nState = 18;
        Post(22);
      } else if (m_nState == 18) {
        const int nFrameState = n >= 5 && item(23) ? TwoDigits(t + 3) : -1;
        if (nFrameState < 0 || nFrameState > 3 || m_nIndex >= kMaxFrames) {
          m_nState = -1;
          Post(kBadReply);
          return;
        }
        m_entries[m_nIndex].state = static_cast<std::uint8_t>(nFrameState);
        ++m_nIndex;
        // The index has already moved on: with two frames it is 1 after the first, which asks for
        // the next address, and 2 after the second, which ends the read.
        if (m_nIndex < m_nEntryCount) {
          if (SendIndexed(21, m_nIndex)) m_nState = 16;
          Post(23);
        } else {
          m_nState = -1;
          Post(kTableDone);
        }
      }
      return;
    default:
      return;
  }
}
