// CDeviceXML: the names-synchronisation settings of a device that takes its
// source and destination names from other devices ("namescfg.xml": gateways,
// hard panels, Stravel and Morvessa frames), and the client connections of a
// Stravel frame's "protocols.xml".
//
//   Sv-NamesCfg Version="0.1" Date="%Y%m%d" (the local date of writing)
//     Settings Enabled="Yes|No" Retries="%d" NotifyClients="Yes|No"
//     Server Address ID     one per server whose id is not 65535
//   Sv-Protocols ... Connections (anywhere) / Connection / Settings Server="address[:port]"
//
// A server id of 65535 marks an address that no device of the database
// owns; such a server is not written. Results: 0; -8 for another root, a
// missing "Connections", or a "Settings" without "Retries" or a "Server"
// without "ID" or "Address" (what was read before stays); the XML
// utility's code for a file that does not load or save.
#pragma once

#include <vector>

#include "editor/base/utilities/MSXMLUtility.h"
#include "platform/core/Collections.h"

class CDeviceXML : public CMSXMLUtility {
 public:
  static constexpr LPCTSTR kNamesRoot = "Sv-NamesCfg";
  static constexpr LPCTSTR kProtocolsRoot = "Sv-Protocols";
  // The id of a server no device owns.
  static constexpr WORD kNoDevice = 0xFFFF;

  CDeviceXML();
  ~CDeviceXML() override;

  // Enabled 0, notify clients 1, retries 4, no servers.
  void ResetNamesConfig();
  void SetNamesConfigSettings(int nEnabled, int nNotifyClients, int nRetries);
  void GetNamesConfigSettings(int* pEnabled, int* pNotifyClients, int* pRetries) const;
  // The addresses and, index by index, the ids of the devices that own
  // them. Only pairs present in both arrays are written.
  void SetNameServers(const CStringArray& addresses, const CWordArray& ids);
  // The same with the owners as the device list finds them (-1: none, and
  // an address without an owner entry has none).
  void SetNameServers(const CStringArray& addresses, const std::vector<int>& owners);
  void GetNameServers(CStringArray& addresses, CWordArray& ids) const;

  int WriteNamesConfig(LPCTSTR lpszPath);
  // Resets the fields, then reads them from the file.
  int ReadNamesConfig(LPCTSTR lpszPath);
  // Empties servers, then adds the host of every "Server" setting of each
  // network-client connection (Type "XYStreamClient" or "XYNetClient").
  int ReadProtocolConnections(LPCTSTR lpszPath, CStringArray& servers);
  // The text before the first colon of the first connection "Settings"
  // that has a "Server"; 0, or -8 (and an empty text) when none has.
  int ReadConnectionServer(const CXmlElement& connection, CString& strServer);

 private:
  int m_nEnabled = 0;
  int m_nNotifyClients = 1;
  int m_nRetries = 4;
  CStringArray m_addresses;
  CWordArray m_ids;
};
