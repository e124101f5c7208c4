// The property rows (object kind 5) of hard control panels and Pindral
// gateways: the panel and gateway branches of save step 5, the rows of a
// Pindral configuration both share, and the two loaders.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/NXTag.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/comm/bridge/ServiceNumbers.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/XYControlPanel.h"

namespace {

// Three groups of models share one set of rows. The writer and the loader both branch on this
// test, so a model takes the same path in each direction.
bool IsXYGroupModel(int nModel) {
  const CPanelModelInfo info;
  return info.IsXYPanelModel(nModel) || info.IsDualBusPanelModel(nModel) || info.IsGPIPanelModel(nModel);
}

// Puts a group number into a row's name and so leaves the row index free for the position inside
// the group: "GroupNumIPs" and 2 give "GroupNumIPs2".
CString Numbered(LPCTSTR lpszName, int n) {
  CString name;
  name.Format("%s%d", lpszName, n);
  return name;
}

// The rows of a Pindral configuration's system data, in the order they
// are written: name, value kind, and the value as the row's text and back.
// Addresses go as signed numbers (2^31 and above come out negative) and come
// back to the same 32 bits; a DIP-switch byte goes as one character ("%c":
// none for 0) and comes back from the first character of a text.
using Info = CPindralSystemInfo;
// One entry serves both directions: WritePindralConfigRows calls get and ReadPindralConfigRows
// calls set, so a new row needs a single line in the table. Both members are plain function
// pointers, and the lambdas that fill them may therefore capture nothing.
struct PindralRow {
  const char* name;
  int valueKind;
  CString (*get)(const Info&);
  void (*set)(Info&, const CString&);
};

// The accessors are template arguments, not parameters, because a lambda that captured them could
// not become a function pointer. Each pair of accessors gets its own instance.
template <int (Info::*Get)() const, void (Info::*Set)(int)>
PindralRow Number(const char* name) {
  return {name, 0, [](const Info& i) { return ServiceText((i.*Get)()); },
          [](Info& i, const CString& v) { (i.*Set)(ServiceNumber(v)); }};
}
// The value passes through int on its way out and back through DWORD: 0xFFFFFF00 is written as
// -256 and read as 0xFFFFFF00 again.
template <DWORD (Info::*Get)() const, void (Info::*Set)(DWORD)>
PindralRow Address(const char* name) {
  return {name, 0, [](const Info& i) { return ServiceText(static_cast<int>((i.*Get)())); },
          [](Info& i, const CString& v) { (i.*Set)(static_cast<DWORD>(ServiceNumber(v))); }};
}
template <CString (Info::*Get)() const, void (Info::*Set)(const char*)>
PindralRow Text(const char* name) {
  return {name, 2, [](const Info& i) { return (i.*Get)(); }, [](Info& i, const CString& v) { (i.*Set)(v); }};
}
// An empty text leaves the setter uncalled, so the switch keeps the value it had. The cast to
// unsigned char matters for bytes from 0x80 up: 0x90 has to arrive as 144 and not as a negative
// number where char is signed.
template <BYTE (Info::*Get)() const, void (Info::*Set)(int)>
PindralRow Dip(const char* name) {
  return {name, 2,
          [](const Info& i) {
            const BYTE by = (i.*Get)();
            return by ? CString(static_cast<char>(by), 1) : CString();
          },
          [](Info& i, const CString& v) {
            if (!v.IsEmpty()) (i.*Set)(static_cast<unsigned char>(v[0]));
          }};
}

// The table is built on the first call and kept for the life of the program, so the reference
// handed out stays valid.
const std::vector<PindralRow>& PindralRows() {
  static const std::vector<PindralRow> rows = {
      Number<&Info::GetBackPanelType, &Info::SetBackPanelType>("PindralBackPanelType"),
      Number<&Info::GetBackPanelVersion, &Info::SetBackPanelVersion>("PindralBackPanelVers"),
      Text<&Info::GetBackPanelDescription, &Info::SetBackPanelDescription>("PindralBackPanelDesc"),
      Text<&Info::GetName, &Info::SetName>("PindralName"),
      Number<&Info::GetFirmwareVersion, &Info::SetFirmwareVersion>("PindralFirmwareVers"),
      Number<&Info::GetFpgaVersion, &Info::SetFpgaVersion>("PindralFPGAVers"),
      Dip<&Info::GetTopDipSwitch, &Info::SetTopDipSwitch>("PindralTopDipswitch"),
      Dip<&Info::GetMiddleDipSwitch, &Info::SetMiddleDipSwitch>("PindralMiddleDipswitch"),
      Dip<&Info::GetBottomDipSwitch, &Info::SetBottomDipSwitch>("PindralBottomDipswitch"),
      Address<&Info::GetActiveIpAddress, &Info::SetActiveIpAddress>("PindralActiveIPAddr"),
      Address<&Info::GetActiveGateway, &Info::SetActiveGateway>("PindralActiveGateway"),
      Address<&Info::GetActiveSubnetMask, &Info::SetActiveSubnetMask>("PindralActiveSubnet"),
      Text<&Info::GetActiveMacAddress, &Info::SetActiveMacAddress>("PindralActiveMACAddr"),
      Address<&Info::GetConfigIpAddress, &Info::SetConfigIpAddress>("PindralConfigIPAddr"),
      Address<&Info::GetConfigGateway, &Info::SetConfigGateway>("PindralConfigGateway"),
      Address<&Info::GetConfigSubnetMask, &Info::SetConfigSubnetMask>("PindralConfigSubnet"),
      Text<&Info::GetConfigMacAddress, &Info::SetConfigMacAddress>("PindralConfigMACAddr"),
      Number<&Info::GetTimeServerTimeout, &Info::SetTimeServerTimeout>("PindralTimeServerTimeout"),
      Address<&Info::GetTimeServerAddress, &Info::SetTimeServerAddress>("PindralTimeServerAddr"),
      Number<&Info::GetTimeZoneId, &Info::SetTimeZoneId>("PindralTimeZoneID"),
  };
  return rows;
}

}  // namespace

// ---------------------------------------------------------------- the writer

int OrmistoDeviceListWrapper::WriteDeviceProperties() {
  // Column 0 gives the record ID the rows are filed under and column 4 the category that picks the
  // writer. The IDs in column 0 must therefore be the final ones by now. Rows without a device
  // object are passed over, and so are categories without a case.
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    CNX_DownloadableDevice* pDevice = DeviceOfRow(row);
    if (pDevice == nullptr) continue;
    const int nRecord = m_deviceRows.Int(0, row);
    switch (m_deviceRows.Int(4, row)) {
      case CNX_DownloadableDevice::kCategoryControlPanel:
        // The category only picks the branch; the cast then confirms the class. An object of
        // another class gets no rows and the step still succeeds.
        if (auto* pPanel = dynamic_cast<CHardControlPanel*>(pDevice)) WritePanelProperties(*pPanel, nRecord);
        break;
      case CNX_DownloadableDevice::kCategoryPindralGateway:
        if (auto* pGateway = dynamic_cast<CPindralGateway*>(pDevice)) {
          WritePindralConfigRows(*pGateway->GetConfig(), nRecord);
          AddPropertyRow(kDeviceObject, nRecord, "DiscoveredButIncomp", 0, kNumber, pGateway->GetProvisional());
          AddPropertyRow(kDeviceObject, nRecord, "AutoNameSyncEnable", 0, kNumber, pGateway->GetAutomation());
          // The mapping option belongs to the configured matrix set, so the row exists only when
          // the gateway has one. The loader makes the same check before it sets the value back.
          if (const CNX_MatrixManager* pMatrices = pGateway->GetConfiguredMatrices())
            AddPropertyRow(kDeviceObject, nRecord, "probelMatrixID", 0, kNumber, pMatrices->GetMappingOption());
        }
        break;
      case CNX_DownloadableDevice::kCategoryRouterFrame: WriteFrameProperties(*pDevice, nRecord); break;
      case CNX_DownloadableDevice::kCategoryOther:
      case CNX_DownloadableDevice::kCategoryMasterControl: WriteDeviceRecordRows(*pDevice, nRecord); break;
      default: break;
    }
  }
  return 1;
}

// Stores a bit set as texts of '0' and '1', one character per position, with the chunk's number as
// row index. The count row gives the number of chunks, not of positions.
void OrmistoDeviceListWrapper::WriteAssignmentChunks(int nOwner, LPCTSTR lpszCountName, LPCTSTR lpszChunkName,
                                                     const CNXTag& set, int nCount) {
  // Rounds up, so that a partly filled last chunk is counted: with chunks of 100, 250 positions
  // would give (250 + 99) / 100 = 3. A zero or negative count gives no chunks, and only the count
  // row is written.
  const int nChunks = (std::max(nCount, 0) + kAssignmentChunk - 1) / kAssignmentChunk;
  AddPropertyRow(kDeviceObject, nOwner, lpszCountName, 0, kNumber, nChunks);
  for (int k = 0; k < nChunks; ++k) {
    CString chunk;
    // The first bound ends the last chunk at the final position, so it can be shorter than the
    // others and carries no filler.
    for (int n = k * kAssignmentChunk; n < nCount && n < (k + 1) * kAssignmentChunk; ++n)
      chunk.AppendChar(set.TestBit(n) ? '1' : '0');
    AddPropertyRow(kDeviceObject, nOwner, lpszChunkName, k, kText, chunk);
  }
}

// Adds the level and frame rows, the rows of the panel's model, the display rows and those of its
// network configuration, all under one record ID. LoadControlPanel and its helpers read them back
// by the same names.
void OrmistoDeviceListWrapper::WritePanelProperties(CHardControlPanel& panel, int nRecordId) {
  auto number = [&](LPCTSTR lpszName, int nValue, int nIndex = 0) {
    AddPropertyRow(kDeviceObject, nRecordId, lpszName, nIndex, kNumber, nValue);
  };
  auto text = [&](LPCTSTR lpszName, LPCTSTR lpszValue) {
    AddPropertyRow(kDeviceObject, nRecordId, lpszName, 0, kText, lpszValue);
  };
  // All 32 level flags travel in one number. If the flag of level 31 is set the number is
  // negative; the loader casts it back to the same bits.
  number("PanValidLevels", static_cast<int>(panel.GetValidLevelFlags()->Value()));
  number("DefAssocFrameID", panel.GetAssociatedFrame());

  // The model's rows.
  const int nModel = panel.GetPanelModel();
  // The first test that matches decides, and LoadPanelModelRows asks in the same order. A model
  // that matches none of them still gets the rows shared by all panels.
  if (IsXYGroupModel(nModel)) {
    if (auto* pXY = dynamic_cast<CXYControlPanel*>(&panel)) {
      text("PanelComment", pXY->GetComment());
      // The CRC is worked out from the panel as it is now and not taken from a stored value, so
      // the row fits the configuration being saved.
      number("PanelCRC", pXY->ComputeConfigurationCRC());
      AddPropertyRow(kDeviceObject, nRecordId, "PanelPhysStyle", 0, kTypeCode, pXY->GetHardwareCode());
      number("PanelWildMapping", pXY->GetWildMapping());
    }
  } else if (CPanelModelInfo().IsABAPanelModel(nModel)) {
    if (auto* pABA = dynamic_cast<CNX_ABAPanel*>(&panel)) {
      text("PanelComment", pABA->GetPanelComment());
      number("PanelCRC", pABA->ComputeConfigurationCRC());
      number("ABANumCatBttns", pABA->GetKeyCount());
      // This one count bounds both lists below, and its row tells the loader how many entries to
      // ask for in each.
      const int nWindows = pABA->GetPairedKeyCount();
      number("ABANumWindows", nWindows);
      number("ABAAlphabeticOrder", pABA->GetAlphaScrollView());
      for (int i = 0; i < nWindows; ++i)
        number("ABAContLevel", static_cast<int>(pABA->GetFixedKeyLevels(i).Value()), i);
      for (int i = 0; i < nWindows; ++i) number("ABADestWndAssign", pABA->GetWindowDestination(i), i);
      // The editor's current numbers of destinations and sources set the length of the two texts.
      // Positions beyond them are not saved, even if their bits are set.
      const CNX_EditorContext& ctx = GetEditorContext();
      WriteAssignmentChunks(nRecordId, "NumAssignedDestsIdxs", "AssignedDests", pABA->GetDestinationSet(),
                            ctx.GetDestinationCount());
      WriteAssignmentChunks(nRecordId, "NumAssignedSrcsIdxs", "AssignedSrcs", pABA->GetSourceSet(),
                            ctx.GetSourceCount());
    }
  } else if (nModel == CPanelModelInfo::kSBAModel) {
    if (auto* pSBA = dynamic_cast<CNX_16x1SBA*>(&panel)) text("PanelComment", pSBA->GetPanelComment());
  } else if (CPanelModelInfo::Is12x2Model(nModel)) {
    if (auto* p12x2 = dynamic_cast<CNX_HD12x2Panel*>(&panel)) {
      text("PanelComment", p12x2->GetPanelComment());
      // Both models are one device type, which the factory makes model 45:
      // the row keeps which of the two the panel is.
      number("HD12x2PanelModel", nModel);
    }
  }

  // Every panel's display words, monitored groups and LCD page sizes.
  const PanelLCDDisplayContainer& legends = panel.GetLCDLegends();
  number("LCDContrast", legends.contrast);
  number("Aux1Brightness", legends.aux1Brightness);
  number("Aux1Background", legends.aux1Background);
  number("Aux2Brightness", legends.aux2Brightness);
  number("Aux2Background", legends.aux2Background);
  // The group's number goes into the row name and the address's position into the row index: the
  // third address of group 1 is "GroupIPAddress1" at index 2. Addresses are written as signed
  // numbers.
  const auto& groups = panel.GetMonitoredConnections().Groups();
  number("NumMonitoredGroups", static_cast<int>(groups.size()));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const int n = static_cast<int>(g);
    number(Numbered("GroupAlarmEnabled", n), groups[g].GetAlarmEnabled());
    number(Numbered("GroupNumIPs", n), static_cast<int>(groups[g].Addresses().size()));
    for (std::size_t j = 0; j < groups[g].Addresses().size(); ++j)
      number(Numbered("GroupIPAddress", n), static_cast<int>(groups[g].Addresses()[j]), static_cast<int>(j));
  }
  PanelLCDPageContainer& pages = panel.GetLCDPages();
  number("NumLCDPages", pages.GetPageCount());
  // Only the first page is measured, and the loader gives every page these sizes. Without pages
  // there is nothing to measure, so the three size rows are left out; the loader asks for them
  // only when the page count is above 0.
  if (pages.GetPageCount() > 0) {
    const PanelLCDPageObject* pFirst = pages.GetPage(0);
    number("NumSourcesPerPage", static_cast<int>(pFirst->sourceKeys.size()));
    number("NumDestsPerPage", static_cast<int>(pFirst->destinationKeys.size()));
    number("NumLCDsPerPage", static_cast<int>(pFirst->legends.size()));
  }

  WritePindralConfigRows(*panel.GetNetworkConfig(), nRecordId);
  // Under this name the row carries the panel's transfer mode, and the loader hands it back to
  // SetTransferMode.
  number("PanelBrand", panel.GetTransferMode());
  number("MaxLevelSupport", panel.GetLevelCount());
  number("DiscoveredButIncomp", panel.GetProvisional());
  number("AutoNameSyncEnable", panel.GetAutomation());
}

// Used for the network configuration of a panel and for that of a gateway. The user name and the
// device row stand outside the table because they come from the configuration itself and not from
// its system data.
int OrmistoDeviceListWrapper::WritePindralConfigRows(const CPindralConfig& config, int nRecordId) {
  AddPropertyRow(kDeviceObject, nRecordId, "PindralLastFtpUserName", 0, kText, config.GetFtpUserName());
  for (const PindralRow& row : PindralRows())
    AddPropertyRow(kDeviceObject, nRecordId, row.name, 0, row.valueKind, row.get(config.GetSystemInfo()));
  // Two flags share one number: 0 for no Pindral device, 1 for one with the model flag set and 2
  // for one with it clear. The gateway's loader turns 2 back into a clear flag.
  AddPropertyRow(kDeviceObject, nRecordId, "IsPindralDevice", 0, kNumber,
                 !config.IsPindralDevice() ? 0 : config.GetModelFlag() ? 1 : 2);
  return 1;
}

// ---------------------------------------------------------------- the loaders

int OrmistoDeviceListWrapper::ReadPindralConfigRows(CPindralConfig& config) const {
  // An absent row reads as "0", texts and DIP switches included.
  config.SetFtpUserName(GetPropertyValue("PindralLastFtpUserName", 0, "0"));
  for (const PindralRow& row : PindralRows()) row.set(config.GetSystemInfo(), GetPropertyValue(row.name, 0, "0"));
  // The row's number is handed back unapplied because the callers treat it differently: a gateway
  // takes its model flag from it, while a panel ignores it.
  return GetPropertyInt("IsPindralDevice");
}

void OrmistoDeviceListWrapper::ReadAssignmentChunks(LPCTSTR lpszCountName, LPCTSTR lpszChunkName, CNXTag& set) const {
  // One running position over every chunk; the chunks stop at the first
  // one the service did not return.
  const int nChunks = GetPropertyInt(lpszCountName);
  // The position moves on with every character, so the chunks may have any length: "101" followed
  // by "01" sets bits 0, 2 and 4 and clears 1 and 3. Another character leaves its bit alone but
  // still uses up a position. Bits after the last character read keep what they held.
  int nPosition = 0;
  for (int k = 0; k < nChunks; ++k) {
    CString chunk;
    if (!FindPropertyValue(lpszChunkName, k, chunk)) break;
    for (int i = 0; i < chunk.GetLength(); ++i, ++nPosition) {
      if (chunk[i] == '1')
        set.SetBit(nPosition);
      else if (chunk[i] == '0')
        set.ClearBit(nPosition);
    }
  }
}

// Works on the rows LoadControlPanel has read for this panel, and branches on the model the panel
// has at that point, so that model must be set beforehand. The record ID is needed only for the
// key and page loaders called from here.
void OrmistoDeviceListWrapper::LoadPanelModelRows(CHardControlPanel& panel, int nRecordId) {
  const int nModel = panel.GetPanelModel();
  // Read once for all the branches; without the row the comment becomes the text "0".
  const CString comment = GetPropertyValue("PanelComment", 0, "0");
  if (IsXYGroupModel(nModel)) {
    if (auto* pXY = dynamic_cast<CXYControlPanel*>(&panel)) {
      pXY->SetComment(comment);
      // Only the low 16 bits of the stored number count, so -1 gives 0xFFFF.
      pXY->SetStoredCrc(static_cast<WORD>(GetPropertyInt("PanelCRC")));
      pXY->SetHardwareCode(GetPropertyInt("PanelPhysStyle"));
      pXY->SetWildMapping(GetPropertyInt("PanelWildMapping"));
    }
  } else if (CPanelModelInfo().IsABAPanelModel(nModel)) {
    if (auto* pABA = dynamic_cast<CNX_ABAPanel*>(&panel)) {
      pABA->SetPanelComment(comment);
      pABA->SetPanelCRC(static_cast<WORD>(GetPropertyInt("PanelCRC")));
      // "ABANumCatBttns" is the model's own key count: not applied.
      const int nWindows = std::clamp(GetPropertyInt("ABANumWindows"), 0, CNX_ABAPanel::kMaxWindows);
      pABA->SetAlphaScrollView(GetPropertyInt("ABAAlphabeticOrder"));
      // The clamp above keeps the index below kMaxWindows whatever count was stored. The levels
      // are a 32-bit mask that may have been written as a negative number; -1 comes back with all
      // 32 bits set.
      for (int i = 0; i < nWindows; ++i)
        pABA->SetFixedKeyLevels(i, CNXBitFlag(static_cast<DWORD>(GetPropertyInt("ABAContLevel", i))));
      for (int i = 0; i < nWindows; ++i) pABA->SetWindowDestination(i, GetPropertyInt("ABADestWndAssign", i));
      // The saved chunks overwrite bit by bit, setting as well as clearing, so assignments the
      // panel held before do not survive within the saved range.
      ReadAssignmentChunks("NumAssignedDestsIdxs", "AssignedDests", pABA->GetDestinationSet());
      ReadAssignmentChunks("NumAssignedSrcsIdxs", "AssignedSrcs", pABA->GetSourceSet());
      LoadABAMainKeys(*pABA, nRecordId);
      LoadABAFixedKeys(*pABA, nRecordId);
      LoadABAPairedKeys(*pABA, nRecordId);
      LoadPages(*pABA, nRecordId);
    }
  } else if (nModel == CPanelModelInfo::kSBAModel) {
    if (auto* pSBA = dynamic_cast<CNX_16x1SBA*>(&panel)) {
      pSBA->SetPanelComment(comment);
      Load16x1SBAKeys(panel, nRecordId);
    }
  } else if (CPanelModelInfo::Is12x2Model(nModel)) {
    if (auto* p12x2 = dynamic_cast<CNX_HD12x2Panel*>(&panel)) {
      // Rows of older saves have no model: those panels stay model 45.
      if (const int nStored = GetPropertyInt("HD12x2PanelModel"); CPanelModelInfo::Is12x2Model(nStored))
        p12x2->SetPanelModel(nStored);
      p12x2->SetPanelComment(comment);
      Load12x2Keys(panel, nRecordId);
    }
  }
}

// Returns the number of pages it added, already brought into range. LoadControlPanel uses it to
// decide whether there are page contents to load.
int OrmistoDeviceListWrapper::LoadPanelDisplayRows(CHardControlPanel& panel) {
  PanelLCDDisplayContainer& legends = panel.GetLCDLegends();
  legends.contrast = GetPropertyInt("LCDContrast");
  legends.aux1Brightness = GetPropertyInt("Aux1Brightness");
  legends.aux1Background = GetPropertyInt("Aux1Background");
  legends.aux2Brightness = GetPropertyInt("Aux2Brightness");
  legends.aux2Background = GetPropertyInt("Aux2Background");

  // Groups and addresses stop at the first whose rows did not come back.
  const int nGroups = GetPropertyInt("NumMonitoredGroups");
  for (int g = 0; g < nGroups; ++g) {
    CString value;
    if (!FindPropertyValue(Numbered("GroupAlarmEnabled", g), 0, value)) break;
    PanelMonitoredConnectionsGroup group;
    // The group is emptied first so that it ends up with the stored addresses only, whatever a new
    // group starts with.
    group.Addresses().clear();
    group.SetAlarmEnabled(ServiceNumber(value));
    const int nAddresses = GetPropertyInt(Numbered("GroupNumIPs", g));
    // The condition also fetches the value, and the count is tested first. A stored count of 5
    // with rows for indexes 0 to 2 gives three addresses.
    for (int j = 0; j < nAddresses && FindPropertyValue(Numbered("GroupIPAddress", g), j, value); ++j)
      group.Addresses().push_back(static_cast<DWORD>(ServiceNumber(value)));
    // Groups are appended to those the panel has already; nothing is cleared here.
    panel.GetMonitoredConnections().Groups().push_back(group);
  }

  const int nPages = std::clamp(GetPropertyInt("NumLCDPages"), 0, kMaxLcdPages);
  if (nPages > 0) {
    // Each size is held between 0 and the limit of its list before it is used for a resize, since
    // a negative number turned into size_t would ask for an enormous vector.
    auto size = [&](LPCTSTR lpszName, int nLimit) {
      return static_cast<std::size_t>(std::clamp(GetPropertyInt(lpszName), 0, nLimit));
    };
    PanelLCDPageObject page;
    page.sourceKeys.resize(size("NumSourcesPerPage", CControlPanel::kKeyCount));
    page.destinationKeys.resize(size("NumDestsPerPage", CControlPanel::kKeyCount));
    page.legends.resize(size("NumLCDsPerPage", PanelLCDDisplayContainer::kLegendCount));
    // The pages all start as copies of this one template, with their lists at the saved sizes.
    for (int p = 0; p < nPages; ++p) panel.GetLCDPages().AddPage(page);
  }
  return nPages;
}

// Clears the new-device flag of a panel that differs from its model's defaults. The flag is never
// set here, so a panel that came in without it stays without it.
void OrmistoDeviceListWrapper::CheckNewABAPanel(CHardControlPanel& panel) {
  // A panel at its model's defaults stays new: compare with a copy reset to
  // them, given the loaded panel's computed configuration CRC.
  auto check = [&](auto& loaded) {
    // The lambda is generic so that the copy has the class the caller cast to: a 2RU panel is
    // copied, reset and compared as CNX_2RUABAPanel and not cut down to a base class.
    auto copy = std::make_unique<std::remove_reference_t<decltype(loaded)>>(loaded);
    copy->ResetToDefaults();
    copy->SetPanelCRC(static_cast<WORD>(loaded.ComputeConfigurationCRC()));
    if (!copy->IsSameConfiguration(loaded)) loaded.SetNewDeviceFlag(0);
  };
  const int nType = panel.GetDeviceType();
  // The device type selects the class to compare as: 0x1F to 0x21 and 0x2C to 0x2E go as
  // CNX_ABAPanel, 0x22 to 0x24 as CNX_2RUABAPanel. Panels of other types keep their flag as it is.
  if ((nType >= 0x1F && nType <= 0x21) || (nType >= 0x2C && nType <= 0x2E)) {
    if (auto* pABA = dynamic_cast<CNX_ABAPanel*>(&panel)) check(*pABA);
  } else if (nType >= 0x22 && nType <= 0x24) {
    if (auto* p2RU = dynamic_cast<CNX_2RUABAPanel*>(&panel)) check(*p2RU);
  }
}

// Fills a panel from the record in m_current, which has to be this device's own. The property rows
// are read once at the start and used to the end. The answer is 0 for an object of another class
// or when the ports or the SNMP data fail to load; what was set up to then stays in the panel.
int OrmistoDeviceListWrapper::LoadControlPanel(CNX_DownloadableDevice* pDevice) {
  auto* pPanel = dynamic_cast<CHardControlPanel*>(pDevice);
  if (pPanel == nullptr) return 0;
  CHardControlPanel& panel = *pPanel;
  const int nRecord = m_current.recordId;
  panel.SetPanelId(m_current.address);
  panel.SetPanelName(m_current.name);
  ReadPropertyRows(kDeviceObject, nRecord);

  for (int level = 0; level < 32; ++level) panel.SetValidLevel(level, 0);
  const DWORD dwLevels = static_cast<DWORD>(GetPropertyInt("PanValidLevels"));
  // Bit n of the mask belongs to level n: 0x5 makes levels 0 and 2 valid and the other 30 invalid.
  for (int level = 0; level < 32; ++level) panel.SetValidLevel(level, (dwLevels >> level) & 1u);
  panel.SetAssociatedFrame(GetPropertyInt("DefAssocFrameID"));
  LoadPanelModelRows(panel, nRecord);
  const int nPages = LoadPanelDisplayRows(panel);

  // These loaders run while the property rows are still needed: the configuration, the transfer
  // mode and the level count are looked up after them. A loader added here must not put other rows
  // in their place.
  LoadKeyBanks(panel, nRecord);
  LoadAlarms(panel, nRecord);
  LoadParametricSets(panel, nRecord);
  LoadPanelLcdLegends(panel, nRecord);
  if (nPages > 0) LoadLcdPages(panel, nRecord);
  CPindralConfig& config = *panel.GetNetworkConfig();
  if (!LoadPindralPorts(config, nRecord)) return 0;
  // A panel's configuration is never a Pindral device's, whatever its row says.
  ReadPindralConfigRows(config);
  config.SetPindralDevice(0);

  panel.SetTransferMode(GetPropertyInt("PanelBrand"));
  // A panel switches 8 or 16 levels; another number leaves it as it is.
  const int nLevelCount = GetPropertyInt("MaxLevelSupport");
  if (nLevelCount == 8 || nLevelCount == 16) panel.SetLevelCount(nLevelCount);
  panel.SetProvisional(GetPropertyInt("DiscoveredButIncomp"));
  panel.SetAutomation(GetPropertyInt("AutoNameSyncEnable"));
  // The SNMP data comes after all the property lookups. A failure here also leaves out the
  // new-panel check below.
  if (!LoadSnmpData(config.GetSnmpData(), nRecord)) return 0;
  // The check compares the panel with its defaults, so it has to follow every step that changes
  // the panel. Anything loaded later would go unnoticed and the panel could still pass as new.
  CheckNewABAPanel(panel);
  return 1;
}

// Fills a gateway from the record in m_current: identity, SNMP data and ports, its own property
// rows, and last its two matrix sets. A failed step ends the load with 0 and leaves in place what
// was already set.
int OrmistoDeviceListWrapper::LoadPindralGateway(CNX_DownloadableDevice* pDevice) {
  auto* pGateway = dynamic_cast<CPindralGateway*>(pDevice);
  if (pGateway == nullptr) return 0;
  const int nRecord = m_current.recordId;
  pGateway->SetFrameId(m_current.address);
  CPindralConfig& config = *pGateway->GetConfig();
  // The SNMP data is loaded first, and the ports only if that worked. Both come before the
  // property rows, so a failure leaves the system data of the configuration untouched by this
  // load.
  if (!LoadSnmpData(config.GetSnmpData(), nRecord) || !LoadPindralPorts(config, nRecord)) return 0;
  ReadPropertyRows(kDeviceObject, nRecord);
  // A gateway's configuration is a Pindral device's; its row gives the model.
  const int nPindral = ReadPindralConfigRows(config);
  config.SetPindralDevice(1);
  // Only a 2 clears the model flag; 0, 1 and any other number set it.
  config.SetModelFlag(nPindral == 2 ? 0 : 1);
  pGateway->SetProvisional(GetPropertyInt("DiscoveredButIncomp"));
  pGateway->SetAutomation(GetPropertyInt("AutoNameSyncEnable"));
  if (CNX_MatrixManager* pMatrices = pGateway->GetConfiguredMatrices())
    pMatrices->SetMappingOption(GetPropertyInt("probelMatrixID"));
  // LoadMatrices reads property rows for each matrix, so everything wanted from the gateway's own
  // rows has to be taken before this point. The detected set is tried only when the configured one
  // loaded.
  return LoadConfiguredMatrices(pGateway, nRecord, m_current.typeCode) &&
                 LoadDetectedMatrices(pGateway, nRecord, m_current.typeCode)
             ? 1
             : 0;
}
