#include "editor/model/panels/HardControlPanel.h"

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_ButtonInitializer.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/xylcd/LCDSurface.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"

IMPLEMENT_SERIAL(CHardControlPanel, CControlPanel, 1)

CHardControlPanel::CHardControlPanel() = default;

CHardControlPanel::CHardControlPanel(const CHardControlPanel& other)
    : CControlPanel(other), CNX_LCDKeySource(), m_wNamesCRC(other.m_wNamesCRC) {}

CHardControlPanel::~CHardControlPanel() = default;

CNX_DownloadableDevice& CHardControlPanel::operator=(const CNX_DownloadableDevice& other) {
  const auto* pPanel = dynamic_cast<const CControlPanel*>(&other);
  if (pPanel != nullptr && pPanel != this && IsSameClassAs(other)) CopyPanelData(*pPanel);
  return *this;
}

CHardControlPanel& CHardControlPanel::operator=(const CHardControlPanel& other) {
  CHardControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

WORD CHardControlPanel::SetNamesCRC(WORD wCRC) {
  const WORD wPrevious = m_wNamesCRC;
  m_wNamesCRC = wCRC;
  return wPrevious;
}

void CHardControlPanel::SerializeDeviceID(CArchive& ar) { SerializePanel(ar); }

void CHardControlPanel::SerializeHardPart(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kHardVersion;
  } else {
    WORD wIgnored = 0;
    ar >> wIgnored;
  }
}

void CHardControlPanel::SerializeDevice(CArchive& ar) {
  CControlPanel::SerializeDevice(ar);
  SerializeHardPart(ar);
}

void CHardControlPanel::BuildLCDLegends() { GetLCDLegends().BuildForPanel(*this); }

void CHardControlPanel::SetDefaultPortConfiguration() {
  CPindralConfig& config = *GetNetworkConfig();
  config.RemoveAllPorts();
  config.SetPindralDevice(0);
  for (int nPort : {0, 1}) {
    CPindralProtocol serial;
    serial.SetProtocolId(CPindralConfig::kSerialProtocol);
    serial.SetOption(0, "38400");
    serial.SetOption(1, "0");
    serial.SetOption(2, "8");
    serial.SetOption(3, "0");
    serial.SetOption(4, "0");
    CPindralPort port;
    port.SetPortId(nPort);
    port.AddProtocol(serial);
    config.SetPort(nPort, port);
  }
  CPindralProtocol server;
  server.SetProtocolId(CPindralConfig::kNetworkServerA);
  server.SetOption(6, "1");
  server.SetOption(9, "23");
  server.SetOption(10, "4");
  CPindralProtocol names;
  names.SetProtocolId(CPindralConfig::kNamesClient);
  names.SetOption(6, "0");
  names.SetOption(7, "0.0.0.0");
  names.SetOption(8, "0.0.0.0");
  CPindralPort ethernet;
  ethernet.SetPortId(2);
  ethernet.AddProtocol(server);
  ethernet.AddProtocol(names);
  config.SetPort(2, ethernet);
}

// ---- addresses

int CHardControlPanel::GetNetworkAddresses(CStringArray& addresses) const {
  return GetNetworkConfig()->GetNameServers(addresses);
}

int CHardControlPanel::GetPanelIpAddresses(CStringArray& addresses) const {
  addresses.RemoveAll();
  const CPindralSystemInfo& info = GetNetworkConfig()->GetSystemInfo();
  DWORD dw = info.GetActiveIpAddress();
  if (dw == 0) dw = info.GetConfigIpAddress();
  if (dw == 0) return 0;
  CString text;
  text.Format("%d.%d.%d.%d", static_cast<int>((dw >> 24) & 0xFF), static_cast<int>((dw >> 16) & 0xFF),
              static_cast<int>((dw >> 8) & 0xFF), static_cast<int>(dw & 0xFF));
  addresses.Add(text);
  return 1;
}

int CHardControlPanel::GetLinkAddress() const { return GetLinkAddress(GetFirmwareVersion()); }

int CHardControlPanel::GetLinkAddress(int nFirmware) const {
  return (IsIDEPanel() && nFirmware < 780) ? GetPanelId() + 128 : GetPanelId();
}

// ---- poll checks

BOOL CHardControlPanel::NeedsNamesFile(int nFirmware) const {
  if (nFirmware < 786) return FALSE;
  if (!GetAutomation()) return TRUE;
  CStringArray servers;
  return GetNetworkAddresses(servers) == 0;
}

BOOL CHardControlPanel::IsTransferModeMismatch(int nVariant) const {
  if (nVariant < 0 || !CPanelModelInfo().IsClassicKeyPanelModel(GetPanelModel())) return FALSE;
  const int nMode = GetTransferMode();
  if (nVariant == 0) return nMode != 0;
  if (nVariant == 1 || nVariant == 2) return nMode != 1 && nMode != 2;
  return FALSE;
}

BOOL CHardControlPanel::SupportsSixteenLevels(int nFirmware, int nVariant) const {
  const int nType = CNX_DownloadableDevice::GetDeviceType();
  if (IsIDEPanel()) return nFirmware != 0x300;
  if (nVariant == 0) return FALSE;
  const BOOL bXYType = (nType >= 0x00 && nType <= 0x11) || nType == 0x4C;
  return !(bXYType && nVariant == 1 && nFirmware <= 0x204);
}

BOOL CHardControlPanel::IsLevelCountUnsupported(int nFirmware, int nVariant) const {
  return GetLevelCount() == 16 && !SupportsSixteenLevels(nFirmware, nVariant);
}

void CHardControlPanel::AdjustLevelCount(int nFirmware, int nVariant) {
  if (GetLevelCount() != 16 && SupportsSixteenLevels(nFirmware, nVariant)) SetLevelCount(16);
}

// ---- key source

CString CHardControlPanel::GetKeyDisplayText(const ButtonFunctionTriple& t) const {
  // What the key's button shows (the source's name, not "Source: name"):
  // the legends split it into their two lines. Keys whose button shows
  // nothing keep the function's text.
  const CNX_ButtonDefinition definition(t.code, t.arg1, t.arg2);
  CString text;
  CNX_ButtonInitializer().GetCaption(definition, text);
  if (text.IsEmpty()) definition.GetDisplayText(text);
  return text;
}

BOOL CHardControlPanel::GetAlarmName(int nAlarmId, CString& name) const {
  const CNX_Alarm* pAlarm = GetAlarmsManager()->FindAlarm(nAlarmId);
  if (pAlarm == nullptr) return FALSE;
  name = pAlarm->GetName();
  return TRUE;
}

BOOL CHardControlPanel::GetRuleSetName(int nRuleSetId, CString& name) const {
  const CNX_Parametric* pSet = GetParametricManager()->FindParametric(nRuleSetId);
  if (pSet == nullptr) return FALSE;
  name = pSet->GetName();
  return TRUE;
}

int CHardControlPanel::GetSourceIconIndex(int nSource) const { return GetEditorContext().GetSourceIconIndex(nSource); }

int CHardControlPanel::GetDestinationIconIndex(int nDestination) const {
  return GetEditorContext().GetDestinationIconIndex(nDestination);
}

int CHardControlPanel::GetIconCount() const { return GetEditorContext().GetIconCount(); }

BOOL CHardControlPanel::DrawIconAt(int nIndex, CLCDSurface& surface) const {
  constexpr int kSide = 32;
  std::vector<COLORREF> pixels;
  if (!GetEditorContext().GetIconPixels(nIndex, pixels) || pixels.size() != static_cast<size_t>(kSide) * kSide)
    return FALSE;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const COLORREF c = pixels[static_cast<size_t>(y) * kSide + x];
      surface.SetPixel(x, y, static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c));
    }
  return TRUE;
}
