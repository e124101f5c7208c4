/*
 * Keeps a frame's editable configuration beside a snapshot of its network table, and ties the
 * frame to the panel that follows it in the device list. Edits change the configuration alone;
 * storing or loading through an archive then brings the snapshot, name and unsaved flag into line.
 * The panel functions work on a pointer found by walking the list, so the list has to be resolved
 * before the link can be refreshed.
 */
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"

#include <cstring>

#include "editor/model/devices/NX_DeviceSequence.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_MasterControlFrame, CNX_MasterControl, 1)

CNX_MasterControlFrame::CNX_MasterControlFrame() {
  SetMasterControlKind(kFrame);
  m_configuration.SetDefaults();
  // The snapshot starts as the default table, so it can be read before the first store or load.
  m_configuration.GetNetworkTable(m_savedNetworkTable);
}

CNX_MasterControlFrame::~CNX_MasterControlFrame() { CloseLiveConnection(); }

CNX_DownloadableDevice& CNX_MasterControlFrame::operator=(const CNX_DownloadableDevice& other) {
  if (this == &other || !IsSameClass(other)) return *this;
  const auto& frame = static_cast<const CNX_MasterControlFrame&>(other);
  CNX_MasterControl::operator=(other);
  m_configuration = frame.m_configuration;
  m_savedNetworkTable = frame.m_savedNetworkTable;
  SetName(frame.GetName());
  m_nUnsaved = frame.m_nUnsaved;
  return *this;
}

CNX_MasterControlFrame& CNX_MasterControlFrame::operator=(const CNX_MasterControlFrame& other) {
  operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

BOOL CNX_MasterControlFrame::operator==(const CNX_DownloadableDevice& other) const {
  // The base comparison must come first: the cast on the right relies on it having turned away
  // other classes.
  return CNX_MasterControl::operator==(other) &&
         m_configuration == static_cast<const CNX_MasterControlFrame&>(other).m_configuration;
}

void CNX_MasterControlFrame::SerializeDeviceID(CArchive&) {}

void CNX_MasterControlFrame::TakeSavedState() {
  m_configuration.GetNetworkTable(m_savedNetworkTable);
  SetName(m_configuration.GetHostName(0));
  m_nUnsaved = 0;
}

void CNX_MasterControlFrame::SerializeDevice(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kFrameSchema;
    CNX_MasterControl::SerializeDevice(ar);
    ar << static_cast<DWORD>(0);
    m_configuration.SerializeConfiguration(ar);
    TakeSavedState();
    return;
  }
  WORD wSchema = 0;
  // A refused schema returns before TakeSavedState, so the snapshot, name and unsaved flag stay as
  // they were.
  if (!ReadSchema16(ar, wSchema, 1, kFrameSchema, "CNX_MasterControlFrame")) return;
  if (wSchema >= 2) CNX_MasterControl::SerializeDevice(ar);
  DWORD dwReserved = 0;
  // The value is dropped, but it must be read or the configuration would start four bytes early.
  ar >> dwReserved;
  m_configuration.SerializeConfiguration(ar);
  TakeSavedState();
}

DeviceInfo& CNX_MasterControlFrame::GetDeviceInfo(DeviceInfo& info) const {
  info = DeviceInfo();
  info.strType = GetName();
  info.strSummary = "Vestra Frame";
  info.strNumber.Format("%3d", GetMasterControlId());
  info.nKind = 17;
  return info;
}

void CNX_MasterControlFrame::CopyConfigHeader(void* pOut) const {
  // Nothing checks the destination, which must hold kConfigHeaderSize bytes.
  std::memcpy(pOut, &m_configuration.GetRecord().network, kConfigHeaderSize);
}

void CNX_MasterControlFrame::CopyConfigEntryTable(void* pOut) const {
  std::memcpy(pOut, m_configuration.GetRecord().effects, kConfigEntryTableSize);
}

// ------------------------------------------------------------ buddy panel

void CNX_MasterControlFrame::ResolveLinkedDevices(const CNX_DeviceSequence* pDevices) {
  m_pBuddyPanel = nullptr;
  if (pDevices == nullptr) return;
  bool bFound = false;
  // The match and the capture happen on successive visits: with system, frame, panel, the second
  // visit sets bFound and the third takes the panel and ends the walk. Equality covers the
  // configuration, so a working copy with edits no longer matches its listed original.
  pDevices->WalkDevices([this, &bFound](CNX_DownloadableDevice* pDevice) {
    if (bFound) {
      m_pBuddyPanel = pDevice;
      return false;
    }
    bFound = pDevice->GetDeviceType() == 0x33 && pDevice->operator==(*this);
    return true;
  });
}

namespace {

const CNX_VestraABAPanel* AsVestraPanel(const CNX_DownloadableDevice* pDevice) {
  // The following device may be of any class; the cast yields null for another class or for no
  // device.
  return dynamic_cast<const CNX_VestraABAPanel*>(pDevice);
}

}  // namespace

int CNX_MasterControlFrame::GetBuddyWindowDestination(int nWindow) const {
  const CNX_VestraABAPanel* pPanel = AsVestraPanel(m_pBuddyPanel);
  return pPanel != nullptr ? pPanel->GetWindowDestination(nWindow) : 0;
}

void CNX_MasterControlFrame::RefreshPanelLink() {
  const CNX_VestraABAPanel* pPanel = AsVestraPanel(m_pBuddyPanel);
  if (pPanel == nullptr) return;
  McPanelLink link{};
  // Reading the whole link first preserves the fields not changed here. Windows holding 5 and
  // 0xFFFF end as the panel's destination for the first and 0xFFFF for the second.
  m_configuration.GetPanelLink(link);
  link.panelId = static_cast<std::uint8_t>(pPanel->GetPanelId());
  for (int i = 0; i < 16; ++i) {
    if (link.windowDestinations[i] != 0xFFFF) {
      link.windowDestinations[i] = static_cast<std::uint16_t>(pPanel->GetWindowDestination(i));
    }
  }
  m_configuration.SetPanelLink(link);
}

void CNX_MasterControlFrame::UpdatePanelId(const CNX_DeviceSequence* pDevices) {
  ResolveLinkedDevices(pDevices);
  const CNX_VestraABAPanel* pPanel = AsVestraPanel(m_pBuddyPanel);
  if (pPanel == nullptr) return;
  McPanelLink link{};
  m_configuration.GetPanelLink(link);
  link.panelId = static_cast<std::uint8_t>(pPanel->GetPanelId());
  m_configuration.SetPanelLink(link);
}
