// CPindralWriter: brings a device's own system configuration up to date
// with a CPindralConfig, in place. The editor never builds the file: it
// fetches the device's one, replaces the elements it owns and sends it
// back, so every other element stays as the device wrote it.
//
// What it replaces, below "System":
//   Struct_Parms / Port  "NumTelnetPorts=%d,TelnetSocketPort=%d,NumVXYPorts=%d,VXYSocketPort=%d"
//       from port 2's protocols 3 (telnet) and 4 (VXY): options 9 (socket
//       port) and 10 (port count); defaults 4, 23, 4, 52112
//   Struct_Parms / Option qty="16" "1,0,...,0"       (control cards only)
//   DriverFileName, MatrixPartFileName, TieLineFileName, SysFile1
//                                                      (control cards only)
//   SerialPort Num   Protocol, Baudrate, Parity, DataBits, StopBits
//                    (options 0-3), ProtoOptions of eight SProtoOpt Opt=0-7
//                    (0: option 4, 1: option 5, 2: option 11 of protocols
//                    1 and 2, the rest "0")
//   EtherPort Num    one EtherProto Num per protocol: PortActive (option
//                    6), EProtoOptions of eight EProtoOpt Opt=0-7: a
//                    server's 3 is option 11 of protocol 7; a client's 1
//                    and 2 are options 7 and 8 as the signed decimal of
//                    the address (not an address: "0"), its 3 option 11
//                    of protocol 6; the rest "0"
//   CoaxPort Num     Protocol, Baudrate (option 12), ProtoOptions of eight
//                    ProtoOpt "0"
//   TIMEZONE         the zone's minutes (empty when the id is not listed)
//   SNTP             "%d.%d.%d.%d,%d": time server and timeout
// Port elements are written for the port numbers 0 to the port count - 1
// that have a port definition; a port or protocol that cannot be written is
// left out (its element is not added), never reported.
//
// Steps return 0, -8 (no port 2, no "Struct_Parms", no control card), -11
// (a port that cannot be written, no time-zone list) or the XML utility's
// code; an update that fails at any step saves nothing, so the file on
// disk keeps what it held.
#pragma once

#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/families/pindral/documents/PindralBase.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"

class CNX_ControlCard;

class CPindralWriter : public CPindralBase, public CMSXMLUtility {
 public:
  CPindralWriter();
  ~CPindralWriter() override;

  void SetConfig(const CPindralConfig& config) { m_config = config; }

  // Gateways and the gateway part of hard panels: the "Port" of
  // "Struct_Parms", the ports, "TIMEZONE" and "SNTP". TRUE when the file
  // was updated and saved.
  BOOL UpdateSystemConfig(LPCTSTR lpszPath);
  // Morvessa control cards: "Port" and "Option" of "Struct_Parms", the
  // card's four file names, "TIMEZONE" and "SNTP" from the card, and the
  // ports. TRUE when updated and saved.
  BOOL UpdatePortsInSystemConfig(LPCTSTR lpszPath, const CNX_ControlCard* pCard);

  // ---- the steps
  int UpdateStructParms(const CXmlElement& system, bool bWithOption);
  int UpdateControlCardFiles(const CXmlElement& system, const CNX_ControlCard* pCard);
  int WritePorts(const CXmlElement& system);
  using CPortDefinition = CPindralGatewayConfigurationInformation::CCommunicationPort;
  int WriteSerialPort(const CPortDefinition& definition, const CPindralPort& port, const CXmlElement& element);
  int WriteEtherPort(const CPortDefinition& definition, const CPindralPort& port, const CXmlElement& element);
  int WriteEtherProtocol(const CPindralProtocol& protocol, const CXmlElement& element);
  int WriteCoaxPort(const CPortDefinition& definition, const CPindralPort& port, const CXmlElement& element);
  int WriteTimeSettings(const CXmlElement& system);

 private:
  // What serial and coax ports start with: "Num", then "Protocol" with the
  // number of the definition of the port's protocol at index 0 (both handed
  // back); -11 when the port has no protocol or it has no definition.
  int WriteLineProtocol(const CPortDefinition& definition, const CPindralPort& port, const CXmlElement& element,
                        CPindralProtocol& protocol, Info::CProtocol& protocolDefinition);
  // Removes the port elements of "System".
  void RemovePorts(const CXmlElement& system);
  // Puts the element in place of the first one of its name found below the
  // parent, or appends it to the parent.
  void ReplaceOrAppend(const CXmlElement& parent, const CXmlElement& element);
  // Appends <name>text</name> to the parent.
  void AppendTextElement(const CXmlElement& parent, LPCTSTR lpszName, LPCTSTR lpszText);
  // A container of eight lpszItem elements with "Opt" 0-7 and these texts.
  void AppendOptionList(const CXmlElement& parent, LPCTSTR lpszName, LPCTSTR lpszItem, const CString (&texts)[8]);
  // Saves in place when every step gave 0; the update's truth.
  BOOL Finish(int nResult, LPCTSTR lpszPath);
};
