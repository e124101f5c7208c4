#include "editor/model/families/pindral/documents/PindralConfigFiles.h"

#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/PindralReader.h"
#include "editor/model/families/pindral/documents/PindralWriter.h"
#include "platform/core/Collections.h"

BOOL CPindralConfigFiles::UpdateSystemConfig(LPCTSTR lpszInfoPath, const CPindralConfig& config,
                                             LPCTSTR lpszPath) const {
  CPindralGatewayConfigurationInformation info;
  if (!info.ReadFile(lpszInfoPath)) return FALSE;
  CPindralWriter writer;
  writer.SetConfigurationInformation(&info);
  writer.SetConfig(config);
  return writer.UpdateSystemConfig(lpszPath);
}

BOOL CPindralConfigFiles::ReadSystemConfig(LPCTSTR lpszInfoPath, LPCTSTR lpszPath, CPindralConfig& config) const {
  CPindralGatewayConfigurationInformation info;
  if (!info.ReadFile(lpszInfoPath)) return FALSE;
  // The reader starts from the caller's configuration: what the file does
  // not carry (flags, FTP user, SNMP data, addresses) stays the caller's.
  CPindralReader reader;
  reader.SetConfigurationInformation(&info);
  *reader.GetConfig() = config;
  if (!reader.ReadSystemConfig(lpszPath)) return FALSE;
  config = *reader.GetConfig();
  return TRUE;
}

BOOL CPindralConfigFiles::WriteNamesConfig(LPCTSTR lpszPath, int nEnabled, int nNotifyClients, int nRetries,
                                           const CStringArray& addresses, const std::vector<int>& ids) const {
  CWordArray owners;
  for (const int nId : ids)
    owners.Add(nId >= 0 && nId < CDeviceXML::kNoDevice ? static_cast<WORD>(nId) : CDeviceXML::kNoDevice);
  CDeviceXML xml;
  xml.ResetNamesConfig();
  xml.SetNamesConfigSettings(nEnabled, nNotifyClients, nRetries);
  xml.SetNameServers(addresses, owners);
  return xml.WriteNamesConfig(lpszPath) == 0 ? TRUE : FALSE;
}

BOOL CPindralConfigFiles::ReadNamesConfig(LPCTSTR lpszPath, int& nEnabled) const {
  CDeviceXML xml;
  if (xml.ReadNamesConfig(lpszPath) != 0) return FALSE;
  xml.GetNamesConfigSettings(&nEnabled, nullptr, nullptr);
  return TRUE;
}
