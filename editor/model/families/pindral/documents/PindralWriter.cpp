#include "editor/model/families/pindral/documents/PindralWriter.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/families/pindral/documents/PindralDocumentText.h"
#include "editor/model/families/pindral/documents/TimeZoneInformation.h"
#include "platform/xml/XmlDocument.h"

namespace {

// The value of an option, or "0" when it is not set.
CString OptionOrZero(const CPindralProtocol& protocol, int nOption) {
  CString value;
  return protocol.GetOption(nOption, value) ? value : CString("0");
}

// A client's server address as the device keeps it: the signed decimal of
// the 32-bit address, "0" for a text that is no address.
CString AddressAsNumber(const CPindralProtocol& protocol, int nOption) {
  CString value;
  DWORD dwAddress = 0;
  if (!protocol.GetOption(nOption, value) || !pindral_text::ParseDottedAddress(value, dwAddress)) return "0";
  CString text;
  text.Format("%d", static_cast<int>(dwAddress));
  return text;
}

}  // namespace

CPindralWriter::CPindralWriter() = default;

CPindralWriter::~CPindralWriter() = default;

BOOL CPindralWriter::Finish(int nResult, LPCTSTR lpszPath) {
  if (nResult == 0) nResult = SaveFile(lpszPath);
  ReleaseDocument();
  return nResult == 0 ? TRUE : FALSE;
}

BOOL CPindralWriter::UpdateSystemConfig(LPCTSTR lpszPath) {
  if (!m_pInfo) return FALSE;
  const CXmlElement system = OpenSystem(*this, m_pDocument, lpszPath);
  if (system.IsNull()) return Finish(CMSXMLUtility::kMissing, lpszPath);
  int nResult = UpdateStructParms(system, false);
  if (nResult == 0) {
    RemovePorts(system);
    nResult = WritePorts(system);
  }
  if (nResult == 0) {
    RemoveElements(system, "TIMEZONE");
    RemoveElements(system, "SNTP");
    nResult = WriteTimeSettings(system);
  }
  return Finish(nResult, lpszPath);
}

BOOL CPindralWriter::UpdatePortsInSystemConfig(LPCTSTR lpszPath, const CNX_ControlCard* pCard) {
  if (!m_pInfo) return FALSE;
  const CXmlElement system = OpenSystem(*this, m_pDocument, lpszPath);
  if (system.IsNull()) return Finish(CMSXMLUtility::kMissing, lpszPath);
  int nResult = UpdateStructParms(system, true);
  if (nResult == 0) nResult = UpdateControlCardFiles(system, pCard);
  if (nResult == 0) {
    RemovePorts(system);
    nResult = WritePorts(system);
  }
  return Finish(nResult, lpszPath);
}

void CPindralWriter::RemovePorts(const CXmlElement& system) {
  RemoveElements(system, "SerialPort");
  RemoveElements(system, "EtherPort");
  RemoveElements(system, "CoaxPort");
}

void CPindralWriter::ReplaceOrAppend(const CXmlElement& parent, const CXmlElement& element) {
  const CXmlElement old = FindElement(parent, element.GetNodeName());
  if (old.IsNull()) {
    parent.AppendChild(element);
    return;
  }
  const CXmlNode holder = old.GetParentNode();
  holder.InsertBefore(element, old);
  holder.RemoveChild(old);
}

void CPindralWriter::AppendTextElement(const CXmlElement& parent, LPCTSTR lpszName, LPCTSTR lpszText) {
  const CXmlElement element = CreateElement(lpszName);
  AppendText(element, lpszText);
  parent.AppendChild(element);
}

void CPindralWriter::AppendOptionList(const CXmlElement& parent, LPCTSTR lpszName, LPCTSTR lpszItem,
                                      const CString (&texts)[8]) {
  const CXmlElement list = CreateElement(lpszName);
  for (int i = 0; i < 8; ++i) {
    const CXmlElement item = CreateElement(lpszItem);
    SetAttributeInt(item, "Opt", i);
    AppendText(item, texts[i]);
    list.AppendChild(item);
  }
  parent.AppendChild(list);
}

int CPindralWriter::UpdateStructParms(const CXmlElement& system, bool bWithOption) {
  CPindralPort port2;
  if (!m_config.GetPort(2, port2)) return CMSXMLUtility::kMissing;
  int nTelnetPorts = 4, nTelnetSocket = 23, nVxyPorts = 4, nVxySocket = 52112;
  for (int i = 0; i < port2.GetProtocolCount(); ++i) {
    CPindralProtocol protocol;
    port2.GetProtocol(i, protocol);
    CString value;
    if (protocol.GetProtocolId() == CPindralConfig::kNetworkServerA) {
      if (protocol.GetOption(CPindralConfig::kOptListenPort, value)) nTelnetSocket = pindral_text::ReadNumber(value);
      if (protocol.GetOption(CPindralConfig::kOptMaxClients, value)) nTelnetPorts = pindral_text::ReadNumber(value);
    } else if (protocol.GetProtocolId() == CPindralConfig::kNetworkServerB) {
      if (protocol.GetOption(CPindralConfig::kOptListenPort, value)) nVxySocket = pindral_text::ReadNumber(value);
      if (protocol.GetOption(CPindralConfig::kOptMaxClients, value)) nVxyPorts = pindral_text::ReadNumber(value);
    }
  }
  const CXmlElement parms = FindElement(system, "Struct_Parms");
  if (parms.IsNull()) return CMSXMLUtility::kMissing;
  CString text;
  text.Format("NumTelnetPorts=%d,TelnetSocketPort=%d,NumVXYPorts=%d,VXYSocketPort=%d", nTelnetPorts, nTelnetSocket,
              nVxyPorts, nVxySocket);
  const CXmlElement portElement = CreateElement("Port");
  AppendText(portElement, text);
  ReplaceOrAppend(parms, portElement);
  if (bWithOption) {
    const CXmlElement option = CreateElement("Option");
    SetAttributeInt(option, "qty", 16);
    AppendText(option, "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    ReplaceOrAppend(parms, option);
  }
  return 0;
}

int CPindralWriter::UpdateControlCardFiles(const CXmlElement& system, const CNX_ControlCard* pCard) {
  if (!pCard) return CMSXMLUtility::kMissing;
  BYTE octets[4] = {0, 0, 0, 0};
  pCard->GetTimeServerAddressBytes(octets);
  CString sntp;
  sntp.Format("%d.%d.%d.%d,%d", octets[0], octets[1], octets[2], octets[3], pCard->GetServerTimeout());
  const std::pair<LPCTSTR, CString> items[] = {
      {"DriverFileName", pCard->GetHardwareFile()},
      {"MatrixPartFileName", pCard->GetPartitionFile()},
      {"TieLineFileName", pCard->GetTieLineFileName()},
      {"SysFile1", pCard->GetAdvPartitionFile()},
      {"TIMEZONE", pindral_text::FormatDecimal(pCard->GetTimeZone())},
      {"SNTP", sntp},
  };
  for (const auto& [name, text] : items) {
    const CXmlElement element = CreateElement(name);
    AppendText(element, text);
    ReplaceOrAppend(system, element);
  }
  return 0;
}

int CPindralWriter::WritePorts(const CXmlElement& system) {
  for (int nNumber = 0; nNumber < m_config.GetPortCount(); ++nNumber) {
    CPindralPort port;
    CPortDefinition definition;
    if (!m_config.GetPort(nNumber, port) || !m_pInfo->GetCommunicationPort(nNumber, definition)) continue;
    int nResult = -1;
    CXmlElement element;
    switch (definition.GetType()) {
      case Info::kSerial:
        element = CreateElement("SerialPort");
        nResult = WriteSerialPort(definition, port, element);
        break;
      case Info::kEthernet:
        element = CreateElement("EtherPort");
        nResult = WriteEtherPort(definition, port, element);
        break;
      case Info::kCoax:
        element = CreateElement("CoaxPort");
        nResult = WriteCoaxPort(definition, port, element);
        break;
      default:
        break;
    }
    if (nResult == 0) system.AppendChild(element);
  }
  return 0;
}

int CPindralWriter::WriteLineProtocol(const CPortDefinition& definition, const CPindralPort& port,
                                      const CXmlElement& element, CPindralProtocol& protocol,
                                      Info::CProtocol& protocolDefinition) {
  SetAttributeInt(element, "Num", definition.GetValue());
  if (!port.GetProtocol(0, protocol) || !m_pInfo->GetProtocol(protocol.GetProtocolId(), protocolDefinition))
    return CMSXMLUtility::kBadIndex;
  AppendTextElement(element, "Protocol", pindral_text::FormatDecimal(protocolDefinition.GetValue()));
  return 0;
}

int CPindralWriter::WriteSerialPort(const CPortDefinition& definition, const CPindralPort& port,
                                    const CXmlElement& element) {
  CPindralProtocol protocol;
  Info::CProtocol protocolDefinition;
  if (WriteLineProtocol(definition, port, element, protocol, protocolDefinition) != 0) return CMSXMLUtility::kBadIndex;
  const std::pair<LPCTSTR, int> lines[] = {{"Baudrate", CPindralConfig::kOptBaudRate},
                                           {"Parity", CPindralConfig::kOptParity},
                                           {"DataBits", CPindralConfig::kOptDataBits},
                                           {"StopBits", CPindralConfig::kOptStopBits}};
  for (const auto& [name, nOption] : lines) {
    CString value;
    if (!protocol.GetOption(nOption, value)) return CMSXMLUtility::kBadIndex;
    AppendTextElement(element, name, value);
  }
  if (protocolDefinition.GetPortType() != Info::kSerial) return CMSXMLUtility::kBadIndex;
  const int nId = protocol.GetProtocolId();
  CString texts[8] = {"0", "0", "0", "0", "0", "0", "0", "0"};
  texts[0] = OptionOrZero(protocol, 4);
  texts[1] = OptionOrZero(protocol, 5);
  if (nId == 1 || nId == 2) texts[2] = OptionOrZero(protocol, CPindralConfig::kOptExtra);
  AppendOptionList(element, "ProtoOptions", "SProtoOpt", texts);
  return 0;
}

int CPindralWriter::WriteCoaxPort(const CPortDefinition& definition, const CPindralPort& port,
                                  const CXmlElement& element) {
  CPindralProtocol protocol;
  Info::CProtocol protocolDefinition;
  if (WriteLineProtocol(definition, port, element, protocol, protocolDefinition) != 0) return CMSXMLUtility::kBadIndex;
  CString baud;
  if (!protocol.GetOption(CPindralConfig::kOptCoaxBaudRate, baud)) return CMSXMLUtility::kBadIndex;
  AppendTextElement(element, "Baudrate", baud);
  if (protocolDefinition.GetPortType() != Info::kCoax) return CMSXMLUtility::kBadIndex;
  const CString zeros[8] = {"0", "0", "0", "0", "0", "0", "0", "0"};
  AppendOptionList(element, "ProtoOptions", "ProtoOpt", zeros);
  return 0;
}

int CPindralWriter::WriteEtherPort(const CPortDefinition& definition, const CPindralPort& port,
                                   const CXmlElement& element) {
  SetAttributeInt(element, "Num", definition.GetValue());
  for (int i = 0; i < port.GetProtocolCount(); ++i) {
    CPindralProtocol protocol;
    if (!port.GetProtocol(i, protocol)) continue;
    const CXmlElement entry = CreateElement("EtherProto");
    const int nResult = WriteEtherProtocol(protocol, entry);
    if (nResult != 0) return nResult;
    element.AppendChild(entry);
  }
  return 0;
}

int CPindralWriter::WriteEtherProtocol(const CPindralProtocol& protocol, const CXmlElement& element) {
  Info::CProtocol definition;
  if (!m_pInfo->GetProtocol(protocol.GetProtocolId(), definition)) return CMSXMLUtility::kBadIndex;
  SetAttributeInt(element, "Num", definition.GetValue());
  CString active;
  if (!protocol.GetOption(CPindralConfig::kOptEnabled, active)) return CMSXMLUtility::kBadIndex;
  AppendTextElement(element, "PortActive", active);
  if (definition.GetPortType() != Info::kEthernet) return CMSXMLUtility::kBadIndex;
  const int nId = protocol.GetProtocolId();
  CString texts[8] = {"0", "0", "0", "0", "0", "0", "0", "0"};
  if (definition.GetMode() == Info::kServer) {
    if (nId == CPindralConfig::kNetworkServer) texts[3] = OptionOrZero(protocol, CPindralConfig::kOptExtra);
  } else if (definition.GetMode() == Info::kClient) {
    texts[1] = AddressAsNumber(protocol, CPindralConfig::kOptServerAddress);
    texts[2] = AddressAsNumber(protocol, CPindralConfig::kOptBackupServerAddress);
    if (nId == CPindralConfig::kNetworkClient) texts[3] = OptionOrZero(protocol, CPindralConfig::kOptExtra);
  } else {
    return 0;
  }
  AppendOptionList(element, "EProtoOptions", "EProtoOpt", texts);
  return 0;
}

int CPindralWriter::WriteTimeSettings(const CXmlElement& system) {
  CTimeZoneInformation zones;
  if (!zones.Load(GetTimeZoneFilePath())) return CMSXMLUtility::kBadIndex;
  const CPindralSystemInfo& info = m_config.GetSystemInfo();
  CTimeZone zone;
  const CString minutes =
      zones.FindById(info.GetTimeZoneId(), zone) ? pindral_text::FormatDecimal(zone.GetMinutes()) : CString();
  AppendTextElement(system, "TIMEZONE", minutes);
  CString sntp;
  sntp.Format("%s,%d", static_cast<LPCTSTR>(pindral_text::FormatDottedAddress(info.GetTimeServerAddress())),
              info.GetTimeServerTimeout());
  AppendTextElement(system, "SNTP", sntp);
  return 0;
}
