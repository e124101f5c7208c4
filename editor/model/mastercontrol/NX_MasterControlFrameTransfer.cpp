// The master-control frame's transfers: configuration download and upload
// and the live items, over the socket channel to the saved address.
#include <cstdio>
#include <cstring>

#include "editor/link/NX_SocketTransaction.h"
#include "editor/model/mastercontrol/NX_MasterControlCfgDnldManager.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Messages.h"

namespace {

// Both callbacks are shared by all frames; until their setters run, the getters return null and
// UpdatePanelId receives null.
CNX_MasterControlFrame::DeviceSequenceProvider g_fnDevices = nullptr;
CNX_MasterControlFrame::ParentWindowProvider g_fnParent = nullptr;

// The progress window's messages (the poll's progress window shows them).
constexpr UINT kMsgConfiguration = 0x540;  // wParam: text length, lParam: text
constexpr UINT kMsgTargetAddress = 0x541;  // lParam: the address

constexpr int kLiveBufferSize = 255;

void ShowCommunicationError(const char* pszFormat, const char* pszValue) {
  char text[300];
  std::snprintf(text, sizeof(text), pszFormat, pszValue);
  ShowMessageBox(nullptr, text, "Communication Error", MB_OK | MB_ICONWARNING);
}

// A genlock setting the frame has (one per operation standard); another is
// refused with the range message before anything is sent, so that it is
// not taken for a frame that cannot be reached.
bool IsGenlockSetting(int nIndex) {
  if (nIndex >= 0 && nIndex < kMcGenlockSettings) return true;
  char text[120];
  std::snprintf(text, sizeof(text), "Genlock setting %d is out of range: 0 - %d", nIndex, kMcGenlockSettings - 1);
  ShowMessageBox(nullptr, text, "Genlock range error", MB_OK | MB_ICONWARNING);
  return false;
}

// A number off this list, such as 106 or 302, makes SendLiveCommand return FALSE before it opens a
// connection, so a new live item has to be entered here as well.
bool IsAcceptedLiveItem(int nItem) {
  return nItem == 1 || nItem == 2 || (nItem >= 100 && nItem <= 105) || (nItem >= 200 && nItem <= 206) ||
         nItem == 300 || nItem == 301 || nItem == 304;
}

// Low byte first: 0x34 0x12 gives 0x1234. The result is unsigned, so a -1 stored by PutLe16 reads
// back as 65535.
std::uint16_t Le16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Keeps the low 16 bits and drops the rest without an error: 70000 is stored as 4464 (0x70 0x11).
void PutLe16(BYTE* p, int v) {
  p[0] = static_cast<BYTE>(v & 0xFF);
  p[1] = static_cast<BYTE>((v >> 8) & 0xFF);
}

}  // namespace

void CNX_MasterControlFrame::SetDeviceSequenceProvider(DeviceSequenceProvider fnProvider) { g_fnDevices = fnProvider; }

const CNX_DeviceSequence* CNX_MasterControlFrame::GetDeviceSequence() { return g_fnDevices ? g_fnDevices() : nullptr; }

void CNX_MasterControlFrame::SetParentWindowProvider(ParentWindowProvider fnProvider) { g_fnParent = fnProvider; }

CWnd* CNX_MasterControlFrame::GetTransportParent() { return g_fnParent ? g_fnParent() : nullptr; }

// Builds the channel and its manager for the first live item and keeps them for later ones. The
// saved address is read only then, so a changed address takes effect after CloseLiveConnection.
// TRUE means that the pair exists; whether the frame answers shows in the result of SendLiveItem.
BOOL CNX_MasterControlFrame::OpenLiveConnection() {
  if (m_pLiveInterface) return m_pLiveManager != nullptr;
  m_pLiveInterface = new CNX_MasterControlSocketDnldInterface(GetTransportParent());
  m_pLiveManager = new CNX_MasterControlCfgDnldManager();
  m_pLiveInterface->Open(m_savedNetworkTable.entries[0].address,
                         CNX_MasterControlSocketDnldInterface::GetMasterControlPort(), 0);
  m_pLiveManager->Attach(&m_configuration, m_pLiveInterface);
  return TRUE;
}

// The manager is attached to the channel, so it is deleted first, while the channel still exists.
// With both pointers null a second call does nothing and the next live item builds a new pair.
void CNX_MasterControlFrame::CloseLiveConnection() {
  if (m_pLiveInterface) m_pLiveInterface->Close();
  delete m_pLiveManager;
  m_pLiveManager = nullptr;
  delete m_pLiveInterface;
  m_pLiveInterface = nullptr;
}

// The answer comes back in pBuffer over the request, which is why the Query methods read the
// buffer they sent. An unlisted item or a null buffer gives FALSE silently; a failed exchange also
// shows a message with the saved address. The connection stays open in either case.
BOOL CNX_MasterControlFrame::SendLiveCommand(int nItem, BYTE* pBuffer, int nSize) {
  if (!IsAcceptedLiveItem(nItem) || !pBuffer) return FALSE;
  if (!OpenLiveConnection()) return FALSE;
  if (m_pLiveManager->SendLiveItem(nItem, pBuffer, nSize) == CNX_MasterControlCfgDnldManager::kSuccess) return TRUE;
  char szAddress[20] = "";
  CNX_SocketTransaction::FormatAddress(m_savedNetworkTable.entries[0].address, szAddress, sizeof(szAddress));
  ShowCommunicationError("Failed to access the target frame @ %s", szAddress);
  return FALSE;
}

namespace {

// A cleared live buffer with its leading bytes set.
struct LiveBuffer {
  BYTE bytes[kLiveBufferSize] = {0};
};

}  // namespace

BOOL CNX_MasterControlFrame::SendItem100() {
  LiveBuffer b;
  b.bytes[0] = 1;
  return SendLiveCommand(100, b.bytes, kLiveBufferSize);
}

// nValue is written only after a successful exchange, so on FALSE the caller keeps its old value;
// the other Query methods follow the same rule.
BOOL CNX_MasterControlFrame::QueryItem101(int& nValue) {
  LiveBuffer b;
  if (!SendLiveCommand(101, b.bytes, kLiveBufferSize)) return FALSE;
  nValue = b.bytes[0];
  return TRUE;
}

// The group goes in byte 0 and the index in bytes 2 - 3, with byte 1 left at 0; the answer is byte
// 4. Group 2 with index 300 is sent as 02 00 2C 01.
BOOL CNX_MasterControlFrame::QueryItem102(int nGroup, int nIndex, int& nValue) {
  LiveBuffer b;
  b.bytes[0] = static_cast<BYTE>(nGroup);
  PutLe16(b.bytes + 2, nIndex);
  if (!SendLiveCommand(102, b.bytes, kLiveBufferSize)) return FALSE;
  nValue = b.bytes[4];
  return TRUE;
}

BOOL CNX_MasterControlFrame::QueryItem103(int nGroup, int nIndex, int& nValue) {
  LiveBuffer b;
  b.bytes[0] = static_cast<BYTE>(nGroup);
  PutLe16(b.bytes + 2, nIndex);
  if (!SendLiveCommand(103, b.bytes, kLiveBufferSize)) return FALSE;
  nValue = Le16(b.bytes + 4);
  return TRUE;
}

BOOL CNX_MasterControlFrame::QueryItem104(int nGroup, int nIndex, int& nValue) {
  LiveBuffer b;
  b.bytes[0] = static_cast<BYTE>(nGroup);
  PutLe16(b.bytes + 2, nIndex);
  if (!SendLiveCommand(104, b.bytes, kLiveBufferSize)) return FALSE;
  nValue = Le16(b.bytes + 4);
  return TRUE;
}

BOOL CNX_MasterControlFrame::SendItem200(int nIndex, int nValue) {
  if (!IsGenlockSetting(nIndex)) return FALSE;
  LiveBuffer b;
  PutLe16(b.bytes, nIndex);
  PutLe16(b.bytes + 2, nValue);
  return SendLiveCommand(200, b.bytes, kLiveBufferSize);
}

BOOL CNX_MasterControlFrame::SendItem201(int nIndex, int nValue) {
  if (!IsGenlockSetting(nIndex)) return FALSE;
  LiveBuffer b;
  PutLe16(b.bytes, nIndex);
  PutLe16(b.bytes + 2, nValue);
  return SendLiveCommand(201, b.bytes, kLiveBufferSize);
}

// Only the low byte of nValue is sent: 256 goes out as 0.
BOOL CNX_MasterControlFrame::SendItem204(int nValue) {
  LiveBuffer b;
  b.bytes[0] = static_cast<BYTE>(nValue);
  return SendLiveCommand(204, b.bytes, kLiveBufferSize);
}

BOOL CNX_MasterControlFrame::SendItem205(int nValue) {
  LiveBuffer b;
  b.bytes[0] = static_cast<BYTE>(nValue);
  return SendLiveCommand(205, b.bytes, kLiveBufferSize);
}

BOOL CNX_MasterControlFrame::SendItem206() {
  LiveBuffer b;
  b.bytes[0] = 1;
  return SendLiveCommand(206, b.bytes, kLiveBufferSize);
}

// The answer is read from bytes 2 - 3, the place where items 200 and 201 put the value they send.
BOOL CNX_MasterControlFrame::QueryItem300(int nIndex, int& nValue) {
  if (!IsGenlockSetting(nIndex)) return FALSE;
  LiveBuffer b;
  PutLe16(b.bytes, nIndex);
  if (!SendLiveCommand(300, b.bytes, kLiveBufferSize)) return FALSE;
  nValue = Le16(b.bytes + 2);
  return TRUE;
}

BOOL CNX_MasterControlFrame::QueryItem301(int nIndex, int& nValue) {
  if (!IsGenlockSetting(nIndex)) return FALSE;
  LiveBuffer b;
  PutLe16(b.bytes, nIndex);
  if (!SendLiveCommand(301, b.bytes, kLiveBufferSize)) return FALSE;
  nValue = Le16(b.bytes + 2);
  return TRUE;
}

BOOL CNX_MasterControlFrame::QueryOperationStandard(int& nValue) {
  LiveBuffer b;
  if (!SendLiveCommand(304, b.bytes, kLiveBufferSize)) return FALSE;
  nValue = b.bytes[0];
  return TRUE;
}

// ---- download and upload

int CNX_MasterControlFrame::Download(CNX_DownloadableDeviceInterface* pInterface) {
  // A null interface or one of another type ends here with 0 and nothing sent.
  auto* pChannel = dynamic_cast<CNX_MasterControlSocketDnldInterface*>(pInterface);
  if (!pChannel) return 0;
  UpdatePanelId(g_fnDevices ? g_fnDevices() : nullptr);
  pChannel->Open(m_savedNetworkTable.entries[0].address, CNX_MasterControlSocketDnldInterface::GetMasterControlPort(),
                 0);
  CNX_MasterControlCfgDnldManager manager;
  manager.Attach(&m_configuration, pChannel);
  int nStandard = 0;
  const BOOL bStandard = QueryOperationStandard(nStandard);
  // The query ran over the live connection, a second channel to the same address and port. It is
  // closed here so that pChannel alone is open to the frame during the transfer.
  CloseLiveConnection();
  // A failure names the frame's address and port: the frame is reached
  // over its own connection, not the router link.
  char szAddress[20] = "";
  CNX_SocketTransaction::FormatAddress(m_savedNetworkTable.entries[0].address, szAddress, sizeof(szAddress));
  const auto failedAt = [&](LPCTSTR lpszStep, LPCTSTR lpszWhy) {
    CString step;
    step.Format("%s, with the frame at %s port %d (%s)", lpszStep, szAddress,
                CNX_MasterControlSocketDnldInterface::GetMasterControlPort(), lpszWhy);
    pChannel->SetFailedStep(step);
  };
  if (!bStandard) {
    failedAt("the operation standard query", "no answer or no connection");
    return -2;
  }
  // A standard outside the twelve the pages know keeps the configured one.
  if (nStandard < CNX_MasterControlCfgDnldManager::kOperationStandards) {
    // nStandard comes from one reply byte, so it is 0 - 255 and needs only the upper bound test.
    // The frame and the manager are both set, to keep them on the same standard.
    SetOperationStandard(nStandard);
    manager.SetOperationStandard(static_cast<std::uint8_t>(nStandard));
  }
  const int nResult = manager.Download();
  // Read before the channel is closed. An abort outranks the result: a transfer that returned
  // kSuccess but was aborted still gives -2.
  const BOOL bAborted = pChannel->IsAborted();
  CloseLiveConnection();
  pChannel->Close();
  if (nResult == CNX_MasterControlCfgDnldManager::kSuccess && !bAborted) return 0;
  if (bAborted)
    failedAt("the configuration transfer", "aborted");
  else if (nResult == CNX_MasterControlCfgDnldManager::kNoConnection)
    failedAt("the connection to the frame", "refused");
  else
    failedAt("the configuration transfer", "no acceptable answer");
  return -2;
}

// Returns 0 after a finished upload or for an interface that is not a socket channel, -4 when the
// standard query fails and -2 when the transfer fails or is aborted. A null hProgress just leaves
// out the progress messages.
int CNX_MasterControlFrame::Upload(CNX_DownloadableDeviceInterface* pInterface, HWND hProgress) {
  auto* pChannel = dynamic_cast<CNX_MasterControlSocketDnldInterface*>(pInterface);
  if (!pChannel) return 0;
  UpdatePanelId(g_fnDevices ? g_fnDevices() : nullptr);
  const McNetworkEntry& entry = m_configuration.GetRecord().network.entries[0];
  if (hProgress) ::SendMessage(hProgress, kMsgTargetAddress, 0, static_cast<LPARAM>(entry.address));
  pChannel->Open(m_savedNetworkTable.entries[0].address, CNX_MasterControlSocketDnldInterface::GetMasterControlPort(),
                 0);
  CNX_MasterControlCfgDnldManager manager;
  manager.Attach(&m_configuration, pChannel);
  int nStandard = 0;
  const BOOL bStandard = QueryOperationStandard(nStandard);
  CloseLiveConnection();
  if (!bStandard) return -4;
  if (nStandard < CNX_MasterControlCfgDnldManager::kOperationStandards) {
    SetOperationStandard(nStandard);
    manager.SetOperationStandard(static_cast<std::uint8_t>(nStandard));
  }
  // The name may fill its field without a terminator, so the copy is one byte longer and the scan
  // stops at the field's end.
  char szHost[sizeof(entry.hostName) + 1] = {0};
  std::memcpy(szHost, entry.hostName, strnlen(entry.hostName, sizeof(entry.hostName)));
  // SendMessage returns after the window has handled the text. That matters because szHost is on
  // this stack; a posted message could be read after it is gone.
  if (hProgress)
    ::SendMessage(hProgress, kMsgConfiguration, static_cast<WPARAM>(std::strlen(szHost)), reinterpret_cast<LPARAM>(szHost));
  const int nResult = manager.Upload();
  if (nResult != CNX_MasterControlCfgDnldManager::kSuccess || pChannel->IsAborted()) {
    CloseLiveConnection();
    pChannel->Close();
    ShowCommunicationError("Failed to upload the target frame @ %s", szHost);
    return -2;
  }
  // The configuration is rewritten only when the uploaded image differs from it. The three updates
  // work on m_configuration, so they must follow the store or they would run on the old values.
  if (!manager.IsImageEqualToConfiguration(m_configuration)) {
    manager.StoreImageToConfiguration();
    m_configuration.UpdateEmbedEnabled();
    m_configuration.UpdateVirtualKeyerGpio();
    m_configuration.UpdateEffectsEnabled();
  }
  CloseLiveConnection();
  pChannel->Close();
  return 0;
}
