// The property rows (object kind 5) of router frames and combiner systems:
// the frame branch of save step 5 and the loaders of each frame family.
// Every frame writes its size codes and control style; Altrivon, Morvessa,
// Stravel and unknown frames add their own rows. A Stravel frame's size
// codes are translated between the editor's codes and the service's.
#include <ctime>
#include <map>
#include <vector>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/comm/bridge/ServiceNumbers.h"
#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "platform/core/Collections.h"

namespace {

using System = CNX_AltrivonCombinerSystem;

// The combiner system's rows in their order: name, value kind, accessors.
struct SystemRow {
  const char *name;
  int valueKind;
  int (System::*get)() const;
  void (System::*set)(int);
};

const std::vector<SystemRow> &SystemRows() {
  static const std::vector<SystemRow> rows = {
      {"MinCost", 0, &System::GetMinCost, &System::SetMinCost},
      {"CombLevel", 0, &System::GetCombLevel, &System::SetCombLevel},
      {"CombNumSources", 0, &System::GetCombNumSources, &System::SetCombNumSources},
      {"CombFirstSource", 0, &System::GetCombFirstSource, &System::SetCombFirstSource},
      {"CombNumDests", 0, &System::GetCombNumDests, &System::SetCombNumDests},
      {"CombFirstDest", 0, &System::GetCombFirstDest, &System::SetCombFirstDest},
      {"CombFrameType", 1, &System::GetCombFrameType, &System::SetCombFrameType},
      {"CombSignalType", 1, &System::GetCombSignalType, &System::SetCombSignalType},
      // Written as the type the system switches (the input type of frame
      // type 9), read back as the input type.
      {"CombInputSignalType", 1, &System::GetEffectiveSignalType, &System::SetCombInputSignalType},
      {"CombHasDualOutput", 0, &System::GetCombHasDualOutput, &System::SetCombHasDualOutput},
      {"CombHasOutputMon", 0, &System::GetCombHasOutputMon, &System::SetCombHasOutputMon},
      {"CombHasGoldComb", 0, &System::GetCombHasGoldComb, &System::SetCombHasGoldComb},
      {"CombStartingFrameID", 0, &System::GetCombStartingFrameID, &System::SetCombStartingFrameID},
      {"CombNumPrimFrames", 0, &System::GetCombNumPrimFrames, &System::SetCombNumPrimFrames},
      {"CombNumCombFrames", 0, &System::GetCombNumCombFrames, &System::SetCombNumCombFrames},
      {"CombNumPrimRows", 0, &System::GetCombNumPrimRows, &System::SetCombNumPrimRows},
      {"CombNumPrimCols", 0, &System::GetCombNumPrimCols, &System::SetCombNumPrimCols},
      {"CombStartingSourceOffset", 0, &System::GetCombStartingSourceOffset, &System::SetCombStartingSourceOffset},
      {"CombStartingDestOffset", 0, &System::GetCombStartingDestOffset, &System::SetCombStartingDestOffset},
  };
  return rows;
}

// The twelve rows of one network port: the suffix after "ENET<p>" ("IPMode"
// stands alone), the value kind, and the port's field as text and back.
struct PortRow {
  const char *suffix;
  int valueKind;
  CString (*get)(const CDevicePortSettings &);
  void (*set)(CDevicePortSettings &, const CString &);
};

template <CString (CDevicePortSettings::*Get)() const, void (CDevicePortSettings::*Set)(const char *)>
PortRow TextRow(const char *suffix) {
  return {suffix, 2, [](const CDevicePortSettings &p) { return (p.*Get)(); },
          [](CDevicePortSettings &p, const CString &v) { (p.*Set)(v); }};
}
template <int (CDevicePortSettings::*Get)() const, void (CDevicePortSettings::*Set)(int)>
PortRow IdRow(const char *suffix) {
  return {suffix, 2, [](const CDevicePortSettings &p) { return ServiceText((p.*Get)()); },
          [](CDevicePortSettings &p, const CString &v) { (p.*Set)(ServiceNumber(v)); }};
}
template <BYTE (CDevicePortSettings::*Get)() const, void (CDevicePortSettings::*Set)(BYTE)>
PortRow FlagRow(const char *suffix) {
  return {suffix, 0, [](const CDevicePortSettings &p) { return ServiceText((p.*Get)()); },
          [](CDevicePortSettings &p, const CString &v) { (p.*Set)(ServiceNumber(v) == 1 ? 1 : 0); }};
}

using Port = CDevicePortSettings;
constexpr const char *kIPMode = "IPMode";

const std::vector<PortRow> &PortRows() {
  static const std::vector<PortRow> rows = {
      TextRow<&Port::GetCurrentIPAddress, &Port::SetCurrentIPAddress>("CurrentIPAddress"),
      TextRow<&Port::GetCurrentGateway, &Port::SetCurrentGateway>("CurrentGateway"),
      TextRow<&Port::GetCurrentSubnet, &Port::SetCurrentSubnet>("CurrentSubnet"),
      TextRow<&Port::GetCurrentMACAddress, &Port::SetCurrentMACAddress>("CurrentMACAddress"),
      IdRow<&Port::GetCurrentPortID, &Port::SetCurrentPortID>("CurrentPortID"),
      TextRow<&Port::GetConfigedIPAddress, &Port::SetConfigedIPAddress>("ConfigedIPAddress"),
      TextRow<&Port::GetConfigedGateway, &Port::SetConfigedGateway>("ConfigedGateway"),
      TextRow<&Port::GetConfigedSubnet, &Port::SetConfigedSubnet>("ConfigedSubnet"),
      IdRow<&Port::GetConfigedPortID, &Port::SetConfigedPortID>("ConfigedPortID"),
      FlagRow<&Port::GetIPMode, &Port::SetIPMode>(kIPMode),
      FlagRow<&Port::GetEnabled, &Port::SetEnabled>("Enabled"),
      FlagRow<&Port::GetEnabledState, &Port::SetEnabledState>("EnabledState"),
  };
  return rows;
}

CString PortRowName(int nPort, const PortRow &row) {
  if (CString(row.suffix) == kIPMode) return kIPMode;
  CString name;
  name.Format("ENET%d%s", nPort, row.suffix);
  return name;
}

// The six calendar rows of the last download, in local time.
constexpr const char *kDownloadRows[6] = {"DownloadYear", "DownloadMonth",  "DownloadDay",
                                          "DownloadHour", "DownloadMinute", "DownloadSecond"};

void SplitDownloadTime(std::int64_t nTime, int (&fields)[6]) {
  const std::time_t t = static_cast<std::time_t>(nTime);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    const int none[6] = {0, 0, 0, -1, -1, -1};
    for (int i = 0; i < 6; ++i) fields[i] = none[i];
    return;
  }
  fields[0] = local.tm_year + 1900;
  fields[1] = local.tm_mon + 1;
  fields[2] = local.tm_mday;
  fields[3] = local.tm_hour;
  fields[4] = local.tm_min;
  fields[5] = local.tm_sec;
}

// The local time the six fields name; false when they name none.
bool JoinDownloadTime(const int (&f)[6], std::int64_t &nTime) {
  if (f[0] < 1900 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > 31 || f[3] < 0 || f[3] > 23 || f[4] < 0 || f[4] > 59 ||
      f[5] < 0 || f[5] > 59)
    return false;
  std::tm local{};
  local.tm_year = f[0] - 1900;
  local.tm_mon = f[1] - 1;
  local.tm_mday = f[2];
  local.tm_hour = f[3];
  local.tm_min = f[4];
  local.tm_sec = f[5];
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1) && !(f[0] == 1969 && f[1] == 12 && f[2] == 31)) return false;
  nTime = static_cast<std::int64_t>(t);
  return true;
}

}  // namespace

int OrmistoDeviceListWrapper::ToServiceFrameSize(int nTypeCode, int nCode) {
  if (nTypeCode != CStravelRouter::kTypeCode) return nCode;
  switch (nCode) {
    case 6:
      return 9;
    case 7:
      return 10;
    case 9:
      return 17;
    default:
      return 11;
  }
}

int OrmistoDeviceListWrapper::FromServiceFrameSize(int nTypeCode, int nCode) {
  if (nTypeCode != CStravelRouter::kTypeCode) return nCode;
  switch (nCode) {
    case 9:
      return 6;
    case 10:
      return 7;
    case 17:
      return 9;
    default:
      return 8;
  }
}

// ---------------------------------------------------------------- the writer

void OrmistoDeviceListWrapper::WriteFrameProperties(CNX_DownloadableDevice &device, int nRecord) {
  const auto number = [&](LPCTSTR name, int value, int kind = kNumber) {
    AddPropertyRow(kDeviceObject, nRecord, name, 0, kind, value);
  };
  if (auto *pSystem = dynamic_cast<CNX_AltrivonCombinerSystem *>(&device)) {
    for (const SystemRow &row : SystemRows()) number(row.name, (pSystem->*row.get)(), row.valueKind);
    number("DiscoveredButIncomp", device.GetProvisional());
    return;
  }
  auto *pFrame = dynamic_cast<CNX_RouterFrame *>(&device);
  if (pFrame == nullptr) return;
  const int nType = device.GetDeviceType();
  number("ProgFrameSize", ToServiceFrameSize(nType, pFrame->GetFrameSize()), kTypeCode);
  number("DetFrameSize", ToServiceFrameSize(nType, pFrame->GetDetectedFrameSize()), kTypeCode);
  number("DeviceCtrlClass", pFrame->GetControlStyle());
  if (auto *pAltrivon = dynamic_cast<CNX_AltrivonFrame *>(pFrame)) {
    int fields[6];
    SplitDownloadTime(pAltrivon->GetDownloadTime(), fields);
    for (int i = 0; i < 6; ++i) number(kDownloadRows[i], fields[i]);
    number("TielineFrameType", pAltrivon->GetTieLineMode(), kTypeCode);
    number("CombSysID", pAltrivon->GetCombinerSystemID());
    number("DiscoveredButIncomp", device.GetProvisional());
  } else if (auto *pMorvessa = dynamic_cast<CNX_MorvessaRouter *>(pFrame)) {
    number("FirstLevel", pMorvessa->GetFirstLevel());
    number("FirstSource", pMorvessa->GetFirstSource());
    number("FirstDest", pMorvessa->GetFirstDest());
    number("IsHardwareMod", pMorvessa->GetHardwareModified());
    number("IsNetworkMod", pMorvessa->GetNetworkModified());
    AddPropertyRow(kDeviceObject, nRecord, "FTPLogin", 0, kText, pMorvessa->GetFtpLogin());
    number("TielineFrameType", pMorvessa->GetTieLineMode(), kTypeCode);
    number("DiscoveredButIncomp", device.GetProvisional());
    number("AutoNameSyncEnable", device.GetAutomation());
  } else if (auto *pStravel = dynamic_cast<CStravelRouter *>(pFrame)) {
    WriteStravelProperties(*pStravel, nRecord);
  } else if (auto *pUnknown = dynamic_cast<CNX_UnknownRouterFrame *>(pFrame)) {
    const CNX_UnknownRouterFrame::ReportedConfiguration &info = pUnknown->GetFrameInfo();
    number("FrameID", info.nFrameID);
    number("Level", info.nLevel);
    number("MaxSources", info.nInputs);
    number("MaxDests", info.nOutputs);
    number("SourceOffset", info.nFirstInput);
    number("DestOffset", info.nFirstOutput);
    number("DiscoveredButIncomp", device.GetProvisional());
  }
}

void OrmistoDeviceListWrapper::WriteStravelProperties(CStravelRouter &frame, int nRecord) {
  const auto number = [&](LPCTSTR name, int value, int kind = kNumber) {
    AddPropertyRow(kDeviceObject, nRecord, name, 0, kind, value);
  };
  const auto text = [&](LPCTSTR name, const CString &value) {
    AddPropertyRow(kDeviceObject, nRecord, name, 0, kText, value);
  };
  const CDevicePortSettingsList &ports = *frame.GetNetworkPorts();
  const int nPorts = static_cast<int>(ports.GetPorts().size());
  number("XpointRendEnable", frame.GetXpointRendEnable());
  number("RedundSwtchOver", frame.GetRedundantSwitchOver());
  text("FTPAddrs", nPorts > 0 ? ports.GetFtpAddress(0) : CString());
  // The two names are crossed against their contents, as every stored
  // configuration has them.
  text("FTPUser", frame.GetFtpPassword());
  text("FTPPassword", frame.GetFtpUserName());
  text("HWSnapshotLstPth", frame.GetSnapshotPath());
  number("TielineFrameType", frame.GetTieLineMode(), kTypeCode);
  text("NumOfENETPorts", ServiceText(nPorts));
  for (int p = 0; p < nPorts; ++p) {
    const CDevicePortSettings &port = ports.GetPorts()[static_cast<std::size_t>(p)];
    for (const PortRow &row : PortRows())
      AddPropertyRow(kDeviceObject, nRecord, PortRowName(p, row), 0, row.valueKind, row.get(port));
  }
  number("RedundantPath", frame.GetRedundantPath());
  number("FrameOption", frame.GetFrameOption());
  number("DiscoveredButIncomp", frame.GetProvisional());
  CStringArray servers;
  const int nServers = frame.GetNameServers(servers);
  number("NumServerAddress", nServers);
  for (int i = 0; i < nServers; ++i)
    AddPropertyRow(kDeviceObject, nRecord, "ServerAddress", i, kNumber, servers.GetAt(i));
  number("AutoNameSyncEnable", frame.GetAutomation());
}

// ---------------------------------------------------------------- the loaders

int OrmistoDeviceListWrapper::LoadRouterFrame(CNX_DownloadableDevice *pDevice) {
  switch (m_current.typeCode) {
    case CNX_AltrivonFrame::kTypeCode:
      return LoadAltrivonFrame(pDevice);
    case CNX_UnknownRouterFrame::kTypeCode:
      return LoadUnknownRouterFrame(pDevice);
    case CNX_AltrivonCombinerSystem::kTypeCode:
      return LoadCombinerSystem(pDevice);
    case CNX_MorvessaRouter::kTypeCode:
      return LoadMorvessaFrame(pDevice);
    case CStravelRouter::kTypeCode:
      return LoadStravelFrame(pDevice);
    default:
      return LoadGenericFrame(pDevice);
  }
}

int OrmistoDeviceListWrapper::LoadCombinerSystem(CNX_DownloadableDevice *pDevice) {
  auto *pSystem = dynamic_cast<CNX_AltrivonCombinerSystem *>(pDevice);
  if (pSystem == nullptr) return 0;
  pSystem->SetSystemID(m_current.address);
  pSystem->SetSystemName(m_current.name);
  ReadPropertyRows(kDeviceObject, m_current.recordId);
  for (const SystemRow &row : SystemRows()) (pSystem->*row.set)(GetPropertyInt(row.name));
  pSystem->SetProvisional(GetPropertyInt("DiscoveredButIncomp"));
  return 1;
}

CNX_RouterFrame *OrmistoDeviceListWrapper::LoadFrameHead(CNX_DownloadableDevice *pDevice) {
  auto *pFrame = dynamic_cast<CNX_RouterFrame *>(pDevice);
  if (pFrame == nullptr) return nullptr;
  pFrame->SetFrameID(m_current.address);
  pFrame->SetFrameName(static_cast<LPCTSTR>(m_current.name));
  ReadPropertyRows(kDeviceObject, m_current.recordId);
  const int nType = m_current.typeCode;
  pFrame->SetFrameSize(FromServiceFrameSize(nType, GetPropertyInt("ProgFrameSize")));
  pFrame->SetDetectedFrameSize(FromServiceFrameSize(nType, GetPropertyInt("DetFrameSize")));
  pFrame->SetControlStyle(GetPropertyInt("DeviceCtrlClass"));
  if (m_current.address != -1 && m_pDevices != nullptr) m_pDevices->ReserveFrameID(m_current.address);
  return pFrame;
}

int OrmistoDeviceListWrapper::LoadFrameTail(CNX_RouterFrame &frame) {
  const int nRecord = m_current.recordId;
  const int nType = m_current.typeCode;
  return LoadConfiguredMatrices(&frame, nRecord, nType) && LoadDetectedMatrices(&frame, nRecord, nType) &&
                 LoadControlCards(*frame.GetControlCardManager(), nRecord) &&
                 LoadSnmpData(*frame.GetSNMPData(), nRecord)
             ? 1
             : 0;
}

int OrmistoDeviceListWrapper::LoadAltrivonFrame(CNX_DownloadableDevice *pDevice) {
  auto *pFrame = dynamic_cast<CNX_AltrivonFrame *>(LoadFrameHead(pDevice));
  if (pFrame == nullptr) return 0;
  int fields[6];
  for (int i = 0; i < 6; ++i) fields[i] = GetPropertyInt(kDownloadRows[i]);
  std::int64_t nTime = 0;
  // Rows that name no local time leave the last download as it was.
  if (JoinDownloadTime(fields, nTime)) pFrame->SetDownloadTime(nTime);
  pFrame->SetTieLineMode(GetPropertyInt("TielineFrameType"));
  pFrame->SetCombinerSystemID(GetPropertyInt("CombSysID"));
  pFrame->SetProvisional(GetPropertyInt("DiscoveredButIncomp"));
  const int nTall = pFrame->GetDetectedFrameSize() == kTallFrameSize ? 1 : 0;
  if (!LoadFrameCards(*pFrame->GetCardManager(), m_current.recordId, nTall)) return 0;
  return LoadFrameTail(*pFrame);
}

int OrmistoDeviceListWrapper::LoadMorvessaFrame(CNX_DownloadableDevice *pDevice) {
  auto *pFrame = dynamic_cast<CNX_MorvessaRouter *>(LoadFrameHead(pDevice));
  if (pFrame == nullptr) return 0;
  pFrame->SetFirstLevel(GetPropertyInt("FirstLevel"));
  pFrame->SetFirstSource(GetPropertyInt("FirstSource"));
  pFrame->SetFirstDest(GetPropertyInt("FirstDest"));
  pFrame->SetHardwareModified(GetPropertyInt("IsHardwareMod"));
  pFrame->SetNetworkModified(GetPropertyInt("IsNetworkMod"));
  pFrame->SetFtpLogin(GetPropertyValue("FTPLogin", 0, "0"));
  pFrame->SetTieLineMode(GetPropertyInt("TielineFrameType"));
  pFrame->SetProvisional(GetPropertyInt("DiscoveredButIncomp"));
  pFrame->SetAutomation(GetPropertyInt("AutoNameSyncEnable"));
  if (!LoadFrameCards(*pFrame->GetCardManager(), m_current.recordId, 0)) return 0;
  return LoadFrameTail(*pFrame) && LoadPindralPorts(*pFrame->GetProtocolList(), m_current.recordId) ? 1 : 0;
}

int OrmistoDeviceListWrapper::LoadStravelFrame(CNX_DownloadableDevice *pDevice) {
  auto *pFrame = dynamic_cast<CStravelRouter *>(LoadFrameHead(pDevice));
  if (pFrame == nullptr) return 0;
  pFrame->ResetCardSlots(true);
  pFrame->SetXpointRendEnable(GetPropertyInt("XpointRendEnable"));
  pFrame->SetRedundantSwitchOver(GetPropertyInt("RedundSwtchOver"));
  const CString strFtpAddress = GetPropertyValue("FTPAddrs", 0, "0");
  pFrame->SetFtpPassword(GetPropertyValue("FTPUser", 0, "0"));
  pFrame->SetFtpUserName(GetPropertyValue("FTPPassword", 0, "0"));
  pFrame->SetSnapshotPath(GetPropertyValue("HWSnapshotLstPth", 0, "0"));
  pFrame->SetTieLineMode(GetPropertyInt("TielineFrameType"));
  CDevicePortSettingsList &ports = *pFrame->GetNetworkPorts();
  const int nPorts = GetPropertyInt("NumOfENETPorts");
  if (nPorts > 0) {
    // Every port writes an "IPMode" row under the same name and index:
    // when there are as many as ports, port p takes the p-th; otherwise
    // every port takes the first.
    std::vector<CString> modes;
    for (int row = 0; row < GetReadRowCount(); ++row)
      if (m_readRows.Text(0, row) == kIPMode && m_readRows.Int(2, row) == 0) modes.push_back(GetReadValue(row));
    ports.RemoveAll();
    for (int p = 0; p < nPorts; ++p) {
      CDevicePortSettings port;
      for (const PortRow &row : PortRows()) {
        CString value = GetPropertyValue(PortRowName(p, row), 0, "0");
        if (CString(row.suffix) == kIPMode && static_cast<int>(modes.size()) == nPorts)
          value = modes[static_cast<std::size_t>(p)];
        row.set(port, value);
      }
      ports.GetPorts().push_back(port);
    }
  }
  if (!ports.GetPorts().empty()) ports.SetFtpAddress(0, strFtpAddress);
  pFrame->SetRedundantPath(GetPropertyInt("RedundantPath"));
  pFrame->SetFrameOption(GetPropertyInt("FrameOption"));
  pFrame->SetProvisional(GetPropertyInt("DiscoveredButIncomp"));
  // The addresses 0 to count - 1 in index order, the first row of an
  // index counting; missing and empty ones are dropped.
  const int nServers = GetPropertyInt("NumServerAddress");
  std::map<int, CString> addresses;
  for (int row = 0; row < GetReadRowCount(); ++row) {
    const int nIndex = m_readRows.Int(2, row);
    if (m_readRows.Text(0, row) == "ServerAddress" && nIndex >= 0 && nIndex < nServers)
      addresses.emplace(nIndex, GetReadValue(row));
  }
  CStringArray servers;
  for (const auto &[index, address] : addresses)
    if (!address.IsEmpty()) servers.Add(address);
  pFrame->SetNameServers(servers);
  pFrame->SetAutomation(GetPropertyInt("AutoNameSyncEnable"));
  const int nRecord = m_current.recordId;
  pFrame->ResetCardSlots(true);
  if (!LoadConfiguredModules(*pFrame->GetConfiguredCards(), nRecord)) return 0;
  pFrame->ResetCardSlots(false);
  if (!LoadDetectedModules(*pFrame->GetDetectedCards(), nRecord)) return 0;
  if (!LoadSyncCards(*pFrame->GetSyncCardManager(), nRecord) ||
      !LoadCrosspointCards(*pFrame->GetXpointCardManager(), nRecord, pFrame->GetFrameSize()))
    return 0;
  if (!LoadFrameTail(*pFrame)) return 0;
  // The detected cards follow the detected matrices; nothing to fail.
  RebuildStravelDetectedCardCounts(*pFrame);
  return 1;
}

int OrmistoDeviceListWrapper::LoadUnknownRouterFrame(CNX_DownloadableDevice *pDevice) {
  auto *pFrame = dynamic_cast<CNX_UnknownRouterFrame *>(LoadFrameHead(pDevice));
  if (pFrame == nullptr) return 0;
  pFrame->SetReportedConfiguration(GetPropertyInt("FrameID"), GetPropertyInt("Level"), GetPropertyInt("MaxSources"),
                                   GetPropertyInt("MaxDests"), GetPropertyInt("SourceOffset"),
                                   GetPropertyInt("DestOffset"));
  pFrame->SetProvisional(GetPropertyInt("DiscoveredButIncomp"));
  return LoadFrameTail(*pFrame);
}

int OrmistoDeviceListWrapper::LoadGenericFrame(CNX_DownloadableDevice *pDevice) {
  CNX_RouterFrame *pFrame = LoadFrameHead(pDevice);
  return pFrame != nullptr ? LoadFrameTail(*pFrame) : 0;
}
