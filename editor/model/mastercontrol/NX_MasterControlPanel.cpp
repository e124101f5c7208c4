/*
 * Keeps a panel's network entry and its table of assigned frames, and copies, compares and
 * serializes them. The network entry exists twice: the current one, which is stored, and the saved
 * one, which the live exchange connects to; storing or loading the record makes them equal. Only
 * the first m_nAssignedFrameCount table entries are valid, and comparing and storing go by that
 * count. GetPanelManager builds the socket channel and its manager on first use, and the panel
 * owns both.
 */
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"

#include <algorithm>
#include <cstring>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlPanelDnldManager.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CNX_MasterControlPanel, CNX_MasterControl, 1)

namespace {
constexpr LPCTSTR kMasterControlPanelClass = "CNX_MasterControlPanel";
}

CNX_MasterControlPanel::CNX_MasterControlPanel() {
  SetDeviceType(0x34);
  SetMasterControlKind(kPanel);
  // The first octet sits in the low byte: 0xAC is 172 and 0xD3 is 211.
  m_networkEntry.address = 0xD30A10ACu;  // 172.16.10.211
  std::strcpy(m_networkEntry.hostName, "PANEL1");
  m_savedNetworkEntry = m_networkEntry;
}

namespace {
CNX_MasterControlPanel::Editor g_fnEditor = nullptr;
}  // namespace

// The live pointers are left to their null defaults; if they were copied, both destructors would
// delete the same objects.
CNX_MasterControlPanel::CNX_MasterControlPanel(const CNX_MasterControlPanel& other)
    : CNX_MasterControl(other),
      m_networkEntry(other.m_networkEntry),
      m_savedNetworkEntry(other.m_savedNetworkEntry),
      m_assignedFrames(other.m_assignedFrames),
      m_nAssignedFrameCount(other.m_nAssignedFrameCount) {}

// The manager goes first because its destructor still calls SetReceiver on the channel.
CNX_MasterControlPanel::~CNX_MasterControlPanel() {
  delete m_pLiveManager;
  delete m_pLiveInterface;
}

// The saved address is read only when the channel is made, so a later SetSavedNetworkEntry does
// not redirect an existing exchange.
CNX_MasterControlPanelDnldManager* CNX_MasterControlPanel::GetPanelManager() {
  if (m_pLiveManager) return m_pLiveManager;
  if (!m_pLiveInterface) {
    m_pLiveInterface = new CNX_MasterControlSocketDnldInterface(CNX_MasterControlFrame::GetTransportParent());
    m_pLiveInterface->Open(m_savedNetworkEntry.address, CNX_MasterControlSocketDnldInterface::GetMasterControlPort(),
                           1);
  }
  m_pLiveManager = new CNX_MasterControlPanelDnldManager();
  m_pLiveManager->SetInterface(m_pLiveInterface);
  return m_pLiveManager;
}

void CNX_MasterControlPanel::SetEditor(Editor fnEdit) { g_fnEditor = fnEdit; }

CNX_MasterControlPanel::Editor CNX_MasterControlPanel::GetEditor() { return g_fnEditor; }

void CNX_MasterControlPanel::Edit(CWnd* pParent) {
  if (g_fnEditor) g_fnEditor(*this, pParent);
}

// An object of another class leaves this panel unchanged. The count is copied before the table
// because copy_n uses it; entries beyond it keep their old bytes, which operator== and
// SerializeDevice do not look at.
CNX_DownloadableDevice& CNX_MasterControlPanel::operator=(const CNX_DownloadableDevice& other) {
  if (this == &other || !IsSameClass(other)) return *this;
  const auto& panel = static_cast<const CNX_MasterControlPanel&>(other);
  CopyDevice(panel);
  m_networkEntry = panel.m_networkEntry;
  m_nAssignedFrameCount = panel.m_nAssignedFrameCount;
  std::copy_n(panel.m_assignedFrames.begin(), m_nAssignedFrameCount, m_assignedFrames.begin());
  return *this;
}

CNX_MasterControlPanel& CNX_MasterControlPanel::operator=(const CNX_MasterControlPanel& other) {
  // The cast selects the virtual overload; without it this operator would call itself without end.
  operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

BOOL CNX_MasterControlPanel::operator==(const CNX_DownloadableDevice& other) const {
  if (!IsSameClass(other)) return FALSE;
  const auto& panel = static_cast<const CNX_MasterControlPanel&>(other);
  return IsEqualDevice(panel) && std::memcmp(&m_networkEntry, &panel.m_networkEntry, sizeof m_networkEntry) == 0 &&
         m_nAssignedFrameCount == panel.m_nAssignedFrameCount &&
         std::memcmp(m_assignedFrames.data(), panel.m_assignedFrames.data(),
                     static_cast<std::size_t>(m_nAssignedFrameCount) * sizeof(McAssignedFrame)) == 0;
}

void CNX_MasterControlPanel::SerializeDeviceID(CArchive&) {}

int CNX_MasterControlPanel::Download(CNX_DownloadableDeviceInterface*) { return 0; }

DeviceInfo& CNX_MasterControlPanel::GetDeviceInfo(DeviceInfo& info) const {
  info = DeviceInfo();
  info.strType = "Master Control Panel";
  info.strSummary = "pnl";
  info.strNumber.Format("%3d", GetMasterControlId());
  info.nKind = 17;
  return info;
}

int CNX_MasterControlPanel::GetAssignedFrames(McAssignedFrame* pOut) const {
  if (pOut) std::copy_n(m_assignedFrames.begin(), m_nAssignedFrameCount, pOut);
  return m_nAssignedFrameCount;
}

// A negative count or a null pFrames empties the table, and 20 frames are cut to 16. pFrames must
// not point into this panel's own table, which is cleared before the copy.
void CNX_MasterControlPanel::SetAssignedFrames(const McAssignedFrame* pFrames, int nCount) {
  nCount = std::clamp(nCount, 0, kMaxAssignedFrames);
  if (pFrames == nullptr) nCount = 0;
  m_assignedFrames = {};
  if (nCount) std::copy_n(pFrames, nCount, m_assignedFrames.begin());
  m_nAssignedFrameCount = nCount;
}

void CNX_MasterControlPanel::SerializeDevice(CArchive& ar) {
  CNX_MasterControl::SerializeDevice(ar);
  if (ar.IsStoring()) {
    // Three frames give 3 x 40 = 120 bytes; the full table of 16 gives 640, well inside a WORD.
    const WORD wLength = static_cast<WORD>(m_nAssignedFrameCount * sizeof(McAssignedFrame));
    ar << kPanelSchema << static_cast<WORD>(m_nAssignedFrameCount) << wLength;
    if (wLength) ar.Write(m_assignedFrames.data(), wLength);
    ar << static_cast<WORD>(sizeof(McNetworkEntry));
    ar.Write(&m_networkEntry, sizeof m_networkEntry);
    m_savedNetworkEntry = m_networkEntry;
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, kPanelSchema, kPanelSchema, kMasterControlPanelClass)) return;
  // The offset is taken before each checked field, so that an error reports where that field
  // starts.
  LONGLONG nOffset = ar.GetOffset();
  WORD wCount = 0;
  ar >> wCount;
  CheckIndexBound(ar, wCount, kMaxAssignedFrames, kMasterControlPanelClass, "assigned frame count", nOffset);
  nOffset = ar.GetOffset();
  WORD wLength = 0;
  ar >> wLength;
  if (wLength != wCount * sizeof(McAssignedFrame)) {
    ThrowRecordError(ar, CArchiveException::badIndex, kMasterControlPanelClass, "assigned frame table length", nOffset);
  }
  std::array<McAssignedFrame, kMaxAssignedFrames> frames{};
  if (wLength) ar.EnsureRead(frames.data(), wLength);
  nOffset = ar.GetOffset();
  WORD wEntryLength = 0;
  ar >> wEntryLength;
  if (wEntryLength != sizeof(McNetworkEntry)) {
    ThrowRecordError(ar, CArchiveException::badIndex, kMasterControlPanelClass, "network entry length", nOffset);
  }
  McNetworkEntry entry{};
  ar.EnsureRead(&entry, sizeof entry);
  // Members are set only after every check and read has passed, so a refused record leaves the
  // table and both network entries as they were.
  m_assignedFrames = frames;
  m_nAssignedFrameCount = wCount;
  m_networkEntry = entry;
  m_savedNetworkEntry = entry;
}
