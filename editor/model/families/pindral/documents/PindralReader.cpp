/*
 * Turns a system configuration document into ports and protocols of m_config, translating device
 * numbers into configuration ids through m_pInfo. Read runs the section steps in a fixed order and
 * stops at the first that does not return 0. ReadStructParms comes before ReadEtherPorts because
 * it sets the port numbers and counts that two of the Ethernet servers take from members. The two
 * public port readers differ in the protocol filter m_allowed and in whether coax ports and time
 * settings are read. The control card functions use the same document access but write only to the
 * card they are given.
 */
#include "editor/model/families/pindral/documents/PindralReader.h"

#include <algorithm>

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/families/pindral/documents/PindralDocumentText.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/TimeZoneInformation.h"
#include "editor/model/families/pindral/documents/XmlChildren.h"
#include "platform/xml/XmlDocument.h"

namespace {

// The order of the numbers here fixes the indexes used in ReadStructParms: 0 and 1 are the Telnet
// count and socket port, 2 and 3 the VXY ones.
constexpr LPCTSTR kStructPortPattern = "NumTelnetPorts=%d,TelnetSocketPort=%d,NumVXYPorts=%d,VXYSocketPort=%d";
constexpr LPCTSTR kSntpPattern = "%d.%d.%d.%d,%d";

// A client's server address as the device keeps it (a signed decimal of
// the 32-bit address), in dotted form.
CString NumberAsAddress(const CString& strNumber) {
  // The cast turns the signed number back into its 32 bits: "-2" becomes 0xFFFFFFFE, octets 255,
  // 255, 255 and 254. A text that does not start with a number gives 0 and so four zero octets.
  return pindral_text::FormatDottedAddress(static_cast<DWORD>(pindral_text::ReadNumber(strNumber)));
}

// The server addresses of a client (options 7 and 8) from the second and
// third texts of its option list.
void TakeServerAddresses(CPindralProtocol& protocol, const std::vector<CString>& texts) {
  // The indexes are not checked here; callers must pass at least three texts, and both call sites
  // make sure of four.
  protocol.SetOption(CPindralConfig::kOptServerAddress, NumberAsAddress(texts[1]));
  protocol.SetOption(CPindralConfig::kOptBackupServerAddress, NumberAsAddress(texts[2]));
}

// An "SNTP" text as an address and a timeout; FALSE unless it gives four
// octets and a number.
BOOL ParseSntp(const CString& strText, DWORD& dwAddress, int& nTimeout) {
  int values[5] = {0, 0, 0, 0, 0};
  // All five numbers are required, so a text without the timeout fails as a whole. MakeAddress
  // reads the first four values; an octet of 300 makes it fail, and nTimeout is then left alone.
  if (pindral_text::ScanNumbers(strText, kSntpPattern, values, 5) != 5) return FALSE;
  if (!pindral_text::MakeAddress(values, dwAddress)) return FALSE;
  nTimeout = values[4];
  return TRUE;
}

}  // namespace

CPindralReader::CPindralReader() = default;

CPindralReader::~CPindralReader() = default;

BOOL CPindralReader::ReadSystemConfig(LPCTSTR lpszPath) {
  // The filter outlives a call, so it has to be emptied here; otherwise a list set by
  // ReadPortsFromSystemConfig would still limit this read.
  m_allowed.clear();
  return Read(lpszPath, true);
}

BOOL CPindralReader::ReadPortsFromSystemConfig(LPCTSTR lpszPath) {
  m_allowed = {CPindralConfig::kNetworkServerA, CPindralConfig::kNetworkServerB, CPindralConfig::kNamesClient};
  return Read(lpszPath, false);
}

BOOL CPindralReader::Read(LPCTSTR lpszPath, bool bWholeFile) {
  // Old ports go before anything can fail, so a failed read never leaves those of the previous
  // document. Ports stored before a later section fails do stay in m_config, which makes the
  // return value the only sign of a complete read.
  m_config.RemoveAllPorts();
  if (!m_pInfo) return FALSE;
  const CXmlElement system = OpenSystem(*this, m_pDocument, lpszPath);
  int nResult = system.IsNull() ? CMSXMLUtility::kMissing : 0;
  if (nResult == 0) nResult = ReadStructParms(system);
  if (nResult == 0) nResult = ReadSerialPorts(system);
  if (nResult == 0) nResult = ReadEtherPorts(system);
  if (bWholeFile) {
    if (nResult == 0) nResult = ReadCoaxPorts(system);
    if (nResult == 0) nResult = ReadTimeSettings(system);
  }
  ReleaseDocument();
  return nResult == 0 ? TRUE : FALSE;
}

// Tells a missing element from an empty one: FALSE and strText untouched when it is absent, TRUE
// with its text, even an empty one, when it is there.
BOOL CPindralReader::FindText(const CXmlNode& node, LPCTSTR lpszName, CString& strText) {
  const CXmlElement element = FindElement(node, lpszName);
  if (element.IsNull()) return FALSE;
  GetNodeText(element, strText);
  return TRUE;
}

BOOL CPindralReader::IsProtocolAllowed(int nId) const {
  // An empty list lets every protocol through.
  return m_allowed.empty() || std::find(m_allowed.begin(), m_allowed.end(), nId) != m_allowed.end();
}

// Fills two parallel vectors in document order, with -1 in opts where Opt is missing. The callers
// in this code pick texts by position and do not look at opts, so the order of the elements
// matters.
int CPindralReader::CollectOptionElements(const CXmlElement& parent, LPCTSTR lpszName, std::vector<int>& opts,
                                          std::vector<CString>& texts) {
  opts.clear();
  texts.clear();
  pindral_xml::ForEachChildElement(parent, lpszName, [&](const CXmlElement& e) {
    int nOpt = -1;
    GetAttributeInt(e, "Opt", nOpt);
    CString text;
    GetNodeText(e, text);
    opts.push_back(nOpt);
    texts.push_back(text);
    return true;
  });
  return static_cast<int>(texts.size());
}

int CPindralReader::ReadStructParms(const CXmlElement& system) {
  // The defaults go in first and the numbers are scanned into a local array, so a text that
  // matches only in part cannot leave a mix of old and new values.
  m_nTelnetPorts = kTelnetPorts;
  m_nTelnetSocketPort = kTelnetSocketPort;
  m_nVxyPorts = kVxyPorts;
  m_nVxySocketPort = kVxySocketPort;
  const CXmlElement parms = FindElement(system, "Struct_Parms");
  CString text;
  if (parms.IsNull() || !FindText(parms, "Port", text)) return CMSXMLUtility::kMissing;
  int values[4] = {0, 0, 0, 0};
  if (pindral_text::ScanNumbers(text, kStructPortPattern, values, 4) != 4) return CMSXMLUtility::kMissing;
  m_nTelnetPorts = values[0];
  m_nTelnetSocketPort = values[1];
  m_nVxyPorts = values[2];
  m_nVxySocketPort = values[3];
  return 0;
}

int CPindralReader::ReadSerialPorts(const CXmlElement& system) {
  int nResult = 0;
  pindral_xml::ForEachChildElement(system, "SerialPort", [&](const CXmlElement& e) {
    // Failure is assumed at the start of each element and cleared only at its end, so every early
    // return false both stops the walk and reports kMissing. A document without any SerialPort
    // keeps the initial 0 and succeeds.
    nResult = CMSXMLUtility::kMissing;
    int nNum = -1;
    GetAttributeInt(e, "Num", nNum);
    Info::CCommunicationPort definition;
    if (!m_pInfo->FindCommunicationPort(Info::kSerial, nNum, definition)) return false;
    CPindralPort port;
    // Num is the device's number for the port; the configuration stores the port under the id of
    // the matching definition. The protocol below is translated in the same way.
    port.SetPortId(definition.GetId());
    CPindralProtocol protocol;
    const std::pair<LPCTSTR, int> lines[] = {{"Baudrate", CPindralConfig::kOptBaudRate},
                                             {"Parity", CPindralConfig::kOptParity},
                                             {"DataBits", CPindralConfig::kOptDataBits},
                                             {"StopBits", CPindralConfig::kOptStopBits}};
    for (const auto& [name, nOption] : lines) {
      CString text;
      if (!FindText(e, name, text)) return false;
      protocol.SetOption(nOption, text);
    }
    CString number;
    Info::CProtocol protocolDefinition;
    if (!FindText(e, "Protocol", number) ||
        !m_pInfo->FindProtocol(Info::kSerial, pindral_text::ReadNumber(number), protocolDefinition))
      return false;
    protocol.SetProtocolId(protocolDefinition.GetId());
    const CXmlElement list = FindElement(e, "ProtoOptions");
    if (list.IsNull()) return false;
    std::vector<int> opts;
    std::vector<CString> texts;
    CollectOptionElements(list, "SProtoOpt", opts, texts);
    const int nId = protocol.GetProtocolId();
    // Texts are taken by position. kSerialProtocol needs just the first; the others need three
    // before any is stored, and only ids 1 and 2 keep the third. A shorter list is no error: the
    // options stay unset and the port is still stored.
    if (nId == CPindralConfig::kSerialProtocol) {
      if (!texts.empty()) protocol.SetOption(4, texts[0]);
    } else if (texts.size() >= 3) {
      protocol.SetOption(4, texts[0]);
      protocol.SetOption(5, texts[1]);
      if (nId == 1 || nId == 2) protocol.SetOption(CPindralConfig::kOptExtra, texts[2]);
    }
    port.AddProtocol(protocol);
    m_config.SetPort(definition.GetId(), port);
    nResult = 0;
    return true;
  });
  return nResult;
}

int CPindralReader::ReadEtherPorts(const CXmlElement& system) {
  int nResult = 0;
  pindral_xml::ForEachChildElement(system, "EtherPort", [&](const CXmlElement& e) {
    int nNum = -1;
    GetAttributeInt(e, "Num", nNum);
    Info::CCommunicationPort definition;
    if (!m_pInfo->FindCommunicationPort(Info::kEthernet, nNum, definition)) {
      nResult = CMSXMLUtility::kMissing;
      return false;
    }
    nResult = ReadEtherProtocols(e, definition.GetId());
    return nResult == 0;
  });
  return nResult;
}

int CPindralReader::ReadEtherProtocols(const CXmlElement& etherPort, int nPortId) {
  // Two elements of the same port add up.
  CPindralPort port;
  // Works on a local port that starts from the stored one if there is one; the result reaches
  // m_config only through the SetPort at the end.
  if (!m_config.GetPort(nPortId, port)) port.SetPortId(nPortId);
  pindral_xml::ForEachChildElement(etherPort, "EtherProto", [&](const CXmlElement& e) {
    int nNum = -1;
    GetAttributeInt(e, "Num", nNum);
    Info::CProtocol definition;
    // An unknown or filtered protocol is only skipped here, whereas an unknown one on a serial or
    // coax port fails the read.
    if (!m_pInfo->FindProtocol(Info::kEthernet, nNum, definition) || !IsProtocolAllowed(definition.GetId()))
      return true;
    CPindralProtocol protocol;
    const int nId = definition.GetId();
    protocol.SetProtocolId(nId);
    CString active;
    // Without a PortActive element the protocol counts as not enabled.
    protocol.SetOption(CPindralConfig::kOptEnabled, FindText(e, "PortActive", active) ? active : CString("0"));
    const CXmlElement list = FindElement(e, "EProtoOptions");
    if (!list.IsNull()) {
      std::vector<int> opts;
      std::vector<CString> texts;
      CollectOptionElements(list, "EProtoOpt", opts, texts);
      // The list counts only from four texts on: the second and third are server addresses, the
      // fourth the extra option. With three texts a client gets no addresses at all.
      const bool bFour = texts.size() >= 4;
      switch (nId) {
        case CPindralConfig::kNetworkServerA:
          // Port and client count come from the Struct_Parms values and not from the list, yet the
          // list element must exist for this switch to be reached.
          protocol.SetOption(CPindralConfig::kOptListenPort, pindral_text::FormatDecimal(m_nTelnetSocketPort));
          protocol.SetOption(CPindralConfig::kOptMaxClients, pindral_text::FormatDecimal(m_nTelnetPorts));
          break;
        case CPindralConfig::kNetworkServerB:
          protocol.SetOption(CPindralConfig::kOptListenPort, pindral_text::FormatDecimal(m_nVxySocketPort));
          protocol.SetOption(CPindralConfig::kOptMaxClients, pindral_text::FormatDecimal(m_nVxyPorts));
          break;
        case CPindralConfig::kNamesClient:
        case CPindralConfig::kNetworkClient:
        case 13:
        case 17:
          if (bFour) {
            TakeServerAddresses(protocol, texts);
            if (nId == CPindralConfig::kNetworkClient) protocol.SetOption(CPindralConfig::kOptExtra, texts[3]);
          }
          break;
        case CPindralConfig::kNetworkServer:
          protocol.SetOption(CPindralConfig::kOptListenPort, "12345");
          protocol.SetOption(CPindralConfig::kOptMaxClients, "1");
          if (bFour) protocol.SetOption(CPindralConfig::kOptExtra, texts[3]);
          break;
        case 12:
          protocol.SetOption(CPindralConfig::kOptListenPort, "5194");
          protocol.SetOption(CPindralConfig::kOptMaxClients, "1");
          break;
        case 16:
          protocol.SetOption(CPindralConfig::kOptListenPort, "9193");
          protocol.SetOption(CPindralConfig::kOptMaxClients, "1");
          break;
        default:
          // Ids without a case of their own follow the definition: a server gets its ServerPort
          // text and one client, a client the two addresses from the list.
          if (definition.GetMode() == Info::kServer) {
            protocol.SetOption(CPindralConfig::kOptListenPort, definition.GetServerPort());
            protocol.SetOption(CPindralConfig::kOptMaxClients, "1");
          } else if (definition.GetMode() == Info::kClient && bFour) {
            TakeServerAddresses(protocol, texts);
          }
          break;
      }
    }
    port.AddProtocol(protocol);
    return true;
  });
  // Runs even when no protocol was accepted, so a known Ethernet port is stored with an empty
  // protocol list.
  m_config.SetPort(nPortId, port);
  return 0;
}

int CPindralReader::ReadCoaxPorts(const CXmlElement& system) {
  int nResult = 0;
  pindral_xml::ForEachChildElement(system, "CoaxPort", [&](const CXmlElement& e) {
    // Same scheme as in ReadSerialPorts: kMissing holds until the element is complete. Baudrate
    // and Protocol are both required, and the rate goes to an option number of its own.
    nResult = CMSXMLUtility::kMissing;
    int nNum = -1;
    GetAttributeInt(e, "Num", nNum);
    Info::CCommunicationPort definition;
    CString baud, number;
    Info::CProtocol protocolDefinition;
    if (!m_pInfo->FindCommunicationPort(Info::kCoax, nNum, definition) || !FindText(e, "Baudrate", baud) ||
        !FindText(e, "Protocol", number) ||
        !m_pInfo->FindProtocol(Info::kCoax, pindral_text::ReadNumber(number), protocolDefinition))
      return false;
    CPindralProtocol protocol;
    protocol.SetProtocolId(protocolDefinition.GetId());
    protocol.SetOption(CPindralConfig::kOptCoaxBaudRate, baud);
    CPindralPort port;
    port.SetPortId(definition.GetId());
    port.AddProtocol(protocol);
    m_config.SetPort(definition.GetId(), port);
    nResult = 0;
    return true;
  });
  return nResult;
}

int CPindralReader::ReadTimeSettings(const CXmlElement& system) {
  CPindralSystemInfo& info = m_config.GetSystemInfo();
  int nZone = kDefaultTimeZone;
  CString text;
  if (FindText(system, "TIMEZONE", text)) {
    CTimeZoneInformation zones;
    CTimeZone zone;
    // The text holds minutes, while the configuration stores a zone id, so the zone file is
    // searched for a match. The default zone stays when the file does not load or no zone has
    // these minutes; neither fails the read.
    if (zones.Load(GetTimeZoneFilePath()) && zones.FindByMinutes(pindral_text::ReadNumber(text), zone))
      nZone = zone.GetId();
  }
  info.SetTimeZoneId(nZone);
  DWORD dwAddress = CPindralSystemInfo::kDefaultTimeServer;
  int nTimeout = kDefaultTimeServerTimeout;
  if (!FindText(system, "SNTP", text) || !ParseSntp(text, dwAddress, nTimeout)) {
    // Both values are reset together, so address and timeout come either both from the text or
    // both from the defaults.
    dwAddress = CPindralSystemInfo::kDefaultTimeServer;
    nTimeout = kDefaultTimeServerTimeout;
  }
  info.SetTimeServerAddress(dwAddress);
  info.SetTimeServerTimeout(nTimeout);
  return 0;
}

// Needs neither m_pInfo nor m_config, so it works without the definitions and leaves ports already
// read as they are.
BOOL CPindralReader::ReadControlCardTimeSettings(LPCTSTR lpszPath, CNX_ControlCard* pCard) {
  const CXmlElement system = OpenSystem(*this, m_pDocument, lpszPath);
  const int nResult = system.IsNull() ? CMSXMLUtility::kMissing : ReadControlCardTimeSettings(system, pCard);
  ReleaseDocument();
  return nResult == 0 ? TRUE : FALSE;
}

int CPindralReader::ReadControlCardTimeSettings(const CXmlElement& system, CNX_ControlCard* pCard) {
  if (!pCard) return CMSXMLUtility::kMissing;
  CString text;
  // The card takes the number as it stands in the file, without the translation to a zone id done
  // in ReadTimeSettings. A missing TIMEZONE, or an SNTP text that does not parse, leaves the
  // card's current values and still returns 0.
  if (FindText(system, "TIMEZONE", text)) pCard->SetTimeZone(pindral_text::ReadNumber(text));
  DWORD dwAddress = 0;
  int nTimeout = 0;
  if (FindText(system, "SNTP", text) && ParseSntp(text, dwAddress, nTimeout)) {
    pCard->SetServerTimeout(nTimeout);
    pCard->SetTimeServerAddress(dwAddress);
  }
  return 0;
}
