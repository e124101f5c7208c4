// The SNMP agent tables (save step 15) and the Pindral port options (save
// step 6) of frames, gateways and panels, with their loaders.
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/link/SNMPData.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralProtocol.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "engine/RouterService.h"

namespace {

constexpr int kMorvessaType = 0x41;

}  // namespace

// ---------------------------------------------------------------- SNMP agents

int OrmistoDeviceListWrapper::SaveSnmpAgents() {
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    CNX_DownloadableDevice* pDevice = DeviceOfRow(row);
    const CSNMPData* pData = nullptr;
    switch (m_deviceRows.Int(4, row)) {
      case CNX_DownloadableDevice::kCategoryRouterFrame:
        // A combiner system is no frame of its own.
        if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice); pFrame && !pDevice->IsAltrivonCombinerSystem())
          pData = pFrame->GetSNMPData();
        break;
      case CNX_DownloadableDevice::kCategoryPindralGateway:
        if (auto* pGateway = dynamic_cast<CPindralGateway*>(pDevice)) pData = &pGateway->GetConfig()->GetSnmpData();
        break;
      case CNX_DownloadableDevice::kCategoryControlPanel:
        if (auto* pPanel = dynamic_cast<CControlPanel*>(pDevice)) pData = &pPanel->GetNetworkConfig()->GetSnmpData();
        break;
      default: break;
    }
    if (pData != nullptr) AddSnmpAgentRows(*pData, m_deviceRows.Int(0, row));
  }
  return SendSnmpRows();
}

void OrmistoDeviceListWrapper::AddSnmpAgentRows(const CSNMPData& d, int nRecordId) {
  m_agentRows.AddRow({nRecordId, d.GetAllManagersPermitted(), d.GetPort(), d.GetEnableAuthenTraps(), d.GetSysName(),
                      d.GetSysDescr(), d.GetSysLocation(), d.GetSysContact(), d.GetAgentVersion(),
                      d.GetNumWorkerThreads(), d.GetMonitorWorkerThreads(), d.GetWorkerNotRespondingInterval(),
                      d.GetSysObjectID(), d.GetSysServices(), d.GetVacmEnable()});
  for (int i = 0; i < d.GetTrapAddressCount(); ++i) {
    const CTrapAddress* t = d.GetTrapAddress(i);
    m_trapRows.AddRow({nRecordId, t->GetNumber(), t->GetAddress(), t->GetPort(), t->GetTimeout(), t->GetRetryCount(),
                       t->GetCommunityNumber(), t->GetNotifyTagNumber(), t->GetVersion()});
  }
  // The list goes whether or not every manager is permitted.
  for (const auto& pManager : d.GetPermittedManagerArray())
    m_managerRows.AddRow({nRecordId, pManager->GetNumber(), pManager->GetAddress()});
  for (const CNotifyTag* pTag : {d.GetFirstNotifyTag(), d.GetSecondNotifyTag()}) {
    if (pTag) m_notifyRows.AddRow({nRecordId, pTag->GetNumber(), pTag->GetTag(), pTag->GetType()});
  }
  for (const CCommunity* pCommunity : {d.GetReadCommunity(), d.GetWriteCommunity()}) {
    if (pCommunity)
      m_communityRows.AddRow({nRecordId, pCommunity->GetNumber(), pCommunity->GetName(), pCommunity->GetAccess()});
  }
}

int OrmistoDeviceListWrapper::SendSnmpRows() {
  return SendTable(m_agentRows, 0, &IDevice::DeleteSnmpAgents,
                   [&] {
                     VARIANT c[15];
                     m_agentRows.ToVariants(c, 0, 15);
                     m_pDevice->WriteSnmpAgents(c);
                   }) &&
         SendTable(m_trapRows, 0, &IDevice::DeleteSnmpTrapTargets,
                   [&] {
                     VARIANT c[9];
                     m_trapRows.ToVariants(c, 0, 9);
                     m_pDevice->WriteSnmpTrapTargets(c);
                   }) &&
         SendTable(m_managerRows, 0, &IDevice::DeleteSnmpManagers,
                   [&] {
                     m_pDevice->WriteSnmpManagers(m_managerRows.ToVariant(0), m_managerRows.ToVariant(1),
                                                  m_managerRows.ToVariant(2));
                   }) &&
         SendTable(m_notifyRows, 0, &IDevice::DeleteSnmpNotifyTags,
                   [&] {
                     m_pDevice->WriteSnmpNotifyTags(m_notifyRows.ToVariant(0), m_notifyRows.ToVariant(1),
                                                    m_notifyRows.ToVariant(2), m_notifyRows.ToVariant(3));
                   }) &&
         SendTable(m_communityRows, 0, &IDevice::DeleteSnmpCommunities, [&] {
           m_pDevice->WriteSnmpCommunities(m_communityRows.ToVariant(0), m_communityRows.ToVariant(1),
                                           m_communityRows.ToVariant(2), m_communityRows.ToVariant(3));
         });
}

int OrmistoDeviceListWrapper::LoadSnmpData(CSNMPData& d, int nRecordId) {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    CServiceTable agent("iiitttttiiitii");
    VARIANT a[14];
    m_pDevice->ReadSnmpAgents(ServiceIntColumn({nRecordId}), a);
    agent.FromVariants(a, 0, 14);
    // Without an agent row the data stays as it is, lists included.
    if (agent.GetRowCount() == 0) return;
    int c = 0;
    d.SetAllManagersPermitted(agent.Int(c++, 0));
    d.SetPort(agent.Int(c++, 0));
    d.SetEnableAuthenTraps(agent.Int(c++, 0));
    d.SetSysName(agent.Text(c++, 0));
    d.SetSysDescr(agent.Text(c++, 0));
    d.SetSysLocation(agent.Text(c++, 0));
    d.SetSysContact(agent.Text(c++, 0));
    d.SetAgentVersion(agent.Text(c++, 0));
    d.SetNumWorkerThreads(agent.Int(c++, 0));
    d.SetMonitorWorkerThreads(agent.Int(c++, 0));
    d.SetWorkerNotRespondingInterval(agent.Int(c++, 0));
    d.SetSysObjectID(agent.Text(c++, 0));
    d.SetSysServices(agent.Int(c++, 0));
    d.SetVacmEnable(agent.Int(c++, 0));

    CServiceTable traps("itiiiiii");
    VARIANT t[8];
    m_pDevice->ReadSnmpTrapTargets(nRecordId, t);
    traps.FromVariants(t, 0, 8);
    d.RemoveAllTrapAddresses();
    for (int row = 0; row < traps.GetRowCount(); ++row) {
      CTrapAddress trap;
      trap.SetAddress(traps.Text(1, row));
      trap.SetPort(traps.Int(2, row));
      trap.SetTimeout(traps.Int(3, row));
      trap.SetRetryCount(traps.Int(4, row));
      trap.SetCommunityNumber(traps.Int(5, row));
      trap.SetNotifyTagNumber(traps.Int(6, row));
      trap.SetVersion(traps.Int(7, row));
      d.AddTrapAddress(trap);
    }
    // The list renumbers its targets as they come; they keep their own.
    for (int row = 0; row < d.GetTrapAddressCount(); ++row) d.GetTrapAddress(row)->SetNumber(traps.Int(0, row));

    VARIANT numbers, texts, codes;
    m_pDevice->ReadSnmpManagers(nRecordId, &numbers, &texts);
    CServiceTable managers("it");
    managers.FromVariant(0, numbers);
    managers.FromVariant(1, texts);
    d.RemoveAllPermittedManagers();
    for (int row = 0; row < managers.GetRowCount(); ++row)
      d.AddPermittedManager(managers.Int(0, row), managers.Text(1, row));

    // A type or access code without a text form adds nothing.
    CServiceTable coded("iti");
    m_pDevice->ReadSnmpNotifyTags(nRecordId, &numbers, &texts, &codes);
    coded.FromVariant(0, numbers);
    coded.FromVariant(1, texts);
    coded.FromVariant(2, codes);
    d.RemoveAllNotifyTags();
    for (int row = 0; row < coded.GetRowCount(); ++row)
      d.AddNotifyTag(coded.Int(0, row), coded.Text(1, row), CNotifyTag::GetTypeWord(coded.Int(2, row)));

    m_pDevice->ReadSnmpCommunities(nRecordId, &numbers, &texts, &codes);
    coded.FromVariant(0, numbers);
    coded.FromVariant(1, texts);
    coded.FromVariant(2, codes);
    d.RemoveAllCommunities();
    for (int row = 0; row < coded.GetRowCount(); ++row)
      d.AddCommunity(coded.Int(0, row), coded.Text(1, row), CCommunity::GetAccessWord(coded.Int(2, row)));
  });
}

// ---------------------------------------------------------------- Pindral port options

int OrmistoDeviceListWrapper::SavePindralPorts() {
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    CNX_DownloadableDevice* pDevice = DeviceOfRow(row);
    const CPindralConfig* pConfig = nullptr;
    switch (m_deviceRows.Int(4, row)) {
      case CNX_DownloadableDevice::kCategoryRouterFrame:
        if (m_deviceRows.Int(5, row) == kMorvessaType) {
          if (auto* pFrame = dynamic_cast<CNX_MorvessaRouter*>(pDevice)) pConfig = pFrame->GetProtocolList();
        }
        break;
      case CNX_DownloadableDevice::kCategoryControlPanel:
        if (auto* pPanel = dynamic_cast<CControlPanel*>(pDevice)) pConfig = pPanel->GetNetworkConfig();
        break;
      case CNX_DownloadableDevice::kCategoryPindralGateway:
        if (auto* pGateway = dynamic_cast<CPindralGateway*>(pDevice)) pConfig = pGateway->GetConfig();
        break;
      default: break;
    }
    if (pConfig == nullptr) continue;
    const int nRecord = m_deviceRows.Int(0, row);
    const CPindralConfig config(*pConfig);
    for (int nPortNumber : config.GetPortNumbers()) {
      CPindralPort port;
      if (!config.GetPort(nPortNumber, port)) continue;
      for (int i = 0; i < port.GetProtocolCount(); ++i) {
        CPindralProtocol protocol;
        if (!port.GetProtocol(i, protocol)) continue;
        // A protocol without options has no row. The port goes under the
        // number the configuration keeps it by, which the load stores it
        // under again: a port whose own id was never set (-1) would come
        // back as a port -1 beside the device's own ones.
        for (const auto& [nOption, value] : protocol.GetOptions())
          m_portOptionRows.AddRow({nRecord, nPortNumber, protocol.GetProtocolId(), nOption, value});
      }
    }
  }
  return SendTable(m_portOptionRows, 0, &IDevice::DeletePortOptions, [&] {
    VARIANT c[5];
    m_portOptionRows.ToVariants(c, 0, 5);
    m_pDevice->WritePortOptions(c[0], c[1], c[2], c[3], c[4]);
  });
}

int OrmistoDeviceListWrapper::LoadPindralPorts(CPindralConfig& config, int nRecordId) {
  if (m_pDevice == nullptr) return 0;
  // Ports read before a failure stay; the one being built is dropped.
  return Guard([&] {
    VARIANT ports;
    m_pDevice->ReadPorts(nRecordId, &ports);
    for (int nPort : ServiceIntsOf(ports)) {
      CPindralPort port;
      port.RemoveAllProtocols();
      port.SetPortId(nPort);
      VARIANT protocols;
      m_pDevice->ReadPortProtocols(nRecordId, nPort, &protocols);
      for (int nProtocol : ServiceIntsOf(protocols)) {
        CPindralProtocol protocol;
        protocol.Clear();
        protocol.SetProtocolId(nProtocol);
        VARIANT numbers, values;
        m_pDevice->ReadProtocolOptions(nRecordId, nPort, nProtocol, &numbers, &values);
        CServiceTable options("it");
        options.FromVariant(0, numbers);
        options.FromVariant(1, values);
        for (int row = 0; row < options.GetRowCount(); ++row)
          protocol.SetOption(options.Int(0, row), options.Text(1, row));
        port.AddProtocol(protocol);
      }
      config.SetPort(nPort, port);
    }
  });
}
