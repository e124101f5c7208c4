// CPindralReader: reads a device's system configuration ("sysconfig.xml",
// see PindralWriter.h for the elements) into the CPindralConfig it holds:
// the ports with their protocols and options, and the time zone and time
// server of the system information. Ports are named by the device's
// numbers and translated through the gateway configuration information.
//
// Reading first removes every port of the configuration (the system
// information stays), then reads in order and stops at the first step that
// fails, keeping what was read before it:
//   Struct_Parms / Port   the telnet and VXY counts and socket ports (all
//                         four numbers or -8); they become options 9 and
//                         10 of protocols 3 and 4
//   SerialPort            -8 for a number or protocol that names no serial
//                         definition, a missing Baudrate, Parity, DataBits,
//                         StopBits, Protocol or ProtoOptions
//   EtherPort             -8 for a number that names no Ethernet port; an
//                         EtherProto of no definition, or not allowed, is
//                         passed over
//   CoaxPort              -8 likewise (ProtoOptions is not read)
//   TIMEZONE, SNTP        the first zone of those minutes in the list's
//                         walk order, else zone 8; the time server and its
//                         timeout, else the default address and 5000
// The control cards' read allows only the Ethernet protocols 3, 4 and 5 and
// reads no coax ports and no time settings.
#pragma once

#include <vector>

#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/families/pindral/documents/PindralBase.h"

class CNX_ControlCard;

class CPindralReader : public CPindralBase, public CMSXMLUtility {
 public:
  // The server ports until "Struct_Parms" says otherwise.
  static constexpr int kTelnetPorts = 4, kTelnetSocketPort = 23, kVxyPorts = 4, kVxySocketPort = 52112;
  // The time zone and time-server timeout when the file gives none.
  static constexpr int kDefaultTimeZone = 8, kDefaultTimeServerTimeout = 5000;

  CPindralReader();
  ~CPindralReader() override;

  // Gateways and hard panels: every protocol; all ports and the time
  // settings. TRUE when every step succeeded.
  BOOL ReadSystemConfig(LPCTSTR lpszPath);
  // Morvessa control cards: Ethernet protocols 3, 4 and 5 only; serial and
  // Ethernet ports. TRUE when every step succeeded.
  BOOL ReadPortsFromSystemConfig(LPCTSTR lpszPath);

  // ---- the steps (0 or -8)
  int ReadStructParms(const CXmlElement& system);
  int ReadSerialPorts(const CXmlElement& system);
  int ReadEtherPorts(const CXmlElement& system);
  int ReadEtherProtocols(const CXmlElement& etherPort, int nPortId);
  int ReadCoaxPorts(const CXmlElement& system);
  int ReadTimeSettings(const CXmlElement& system);
  // "TIMEZONE" into the card's time zone and "SNTP" into its time server
  // and timeout, each when present (an "SNTP" that does not give an address
  // and a timeout leaves both); -8 without a card, else 0.
  int ReadControlCardTimeSettings(const CXmlElement& system, CNX_ControlCard* pCard);
  // The same from a file: TRUE when it opened (root "Norvex_CFG" with a
  // "System") and a card was given.
  BOOL ReadControlCardTimeSettings(LPCTSTR lpszPath, CNX_ControlCard* pCard);
  BOOL IsProtocolAllowed(int nId) const;
  // The "Opt" attributes (-1 when missing) and texts of the parent's child
  // elements of that name; their count.
  int CollectOptionElements(const CXmlElement& parent, LPCTSTR lpszName, std::vector<int>& opts,
                            std::vector<CString>& texts);

  int GetTelnetPortCount() const { return m_nTelnetPorts; }
  int GetTelnetSocketPort() const { return m_nTelnetSocketPort; }
  int GetVxyPortCount() const { return m_nVxyPorts; }
  int GetVxySocketPort() const { return m_nVxySocketPort; }

 private:
  BOOL Read(LPCTSTR lpszPath, bool bWholeFile);
  // The text of the first element of that name below the node; FALSE when
  // there is none.
  BOOL FindText(const CXmlNode& node, LPCTSTR lpszName, CString& strText);

  int m_nTelnetPorts = kTelnetPorts;
  int m_nTelnetSocketPort = kTelnetSocketPort;
  int m_nVxyPorts = kVxyPorts;
  int m_nVxySocketPort = kVxySocketPort;
  std::vector<int> m_allowed;
};
