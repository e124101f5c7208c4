/*
 * Fills three id-keyed maps from one XML document and searches them by device number. ReadFile
 * checks the root, finds the sections and passes them to ReadPorts, ReadOptions and ReadProtocols
 * in that order, going on only while the result is 0. The section readers finish an entry before
 * storing it under its id, so a rejected element leaves nothing in the maps. Ports and protocols
 * both take their kind from PortTypeOf, so FindCommunicationPort and FindProtocol work with the
 * same kind numbers.
 */
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"

#include "editor/model/families/pindral/documents/XmlChildren.h"

CString CPindralGatewayConfigurationInformation::CEnumeration::GetName(int nValue) const {
  const CString* p = m_entries.Find(nValue);
  return p ? *p : CString();
}

CPindralGatewayConfigurationInformation::~CPindralGatewayConfigurationInformation() = default;

// Compares whole words, case included. The failure value has to be negative because kSerial is 0;
// callers test for less than 0 and skip the entry.
int CPindralGatewayConfigurationInformation::PortTypeOf(const CString& strWord) {
  if (strWord == "Serial") return kSerial;
  if (strWord == "Ethernet") return kEthernet;
  if (strWord == "Coax") return kCoax;
  return -1;
}

bool CPindralGatewayConfigurationInformation::ReadFile(LPCTSTR lpszPath) {
  CreateDocument();
  if (LoadFile(lpszPath) != 0) return false;
  bool bRead = false;
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (!root.IsNull() && root.GetNodeName() == kRootName) {
    const CXmlElement ports = FindElement(root, "CommunicationPorts");
    const CXmlElement options = FindElement(root, "ConfigurationOptions");
    const CXmlElement protocols = FindElement(root, "Protocols");
    if (!ports.IsNull()) {
      int nResult = ReadPorts(ports);
      if (nResult == 0 && !options.IsNull()) nResult = ReadOptions(options);
      if (nResult == 0 && !protocols.IsNull()) nResult = ReadProtocols(protocols);
      bRead = nResult == 0;
    }
  }
  ReleaseDocument();
  return bRead;
}

int CPindralGatewayConfigurationInformation::ReadPorts(const CXmlElement& section) {
  pindral_xml::ForEachChildElement(section, "Port", [&](const CXmlElement& e) {
    int nId = 0, nValue = 0;
    CString name, type;
    // The tests stop at the first attribute that fails. Returning true means go on with the next
    // element, so one incomplete Port does not end the section.
    if (GetAttributeInt(e, "ID", nId) != 0 || GetAttribute(e, "Name", name) != 0 ||
        GetAttribute(e, "Type", type) != 0 || GetAttributeInt(e, "Value", nValue) != 0)
      return true;
    const int nType = PortTypeOf(type);
    if (nType < 0) return true;
    CCommunicationPort port;
    port.Set(nId, nValue, name, nType);
    m_ports.SetAt(nId, port);
    return true;
  });
  return 0;
}

// Calls Set on the option only after everything its type needs has been read, so FALSE leaves the
// caller's object as it was.
BOOL CPindralGatewayConfigurationInformation::ReadOption(const CXmlNode& element, CConfigurationOption& option) {
  int nId = 0;
  CString name, type;
  if (GetAttributeInt(element, "ID", nId) != 0 || GetAttribute(element, "Name", name) != 0 ||
      GetAttribute(element, "Type", type) != 0)
    return FALSE;
  if (type == "String") {
    option.Set(nId, name, kString);
    return TRUE;
  }
  if (type == "IPAddress") {
    option.Set(nId, name, kIPAddress);
    return TRUE;
  }
  if (type == "RangedInteger") {
    // The type word is also the name of the nested element: a RangedInteger option needs a
    // RangedInteger element with both Low and High, or it is dropped.
    const CXmlElement range = FindElement(element, "RangedInteger");
    int nLow = 0, nHigh = 0;
    if (range.IsNull() || GetAttributeInt(range, "Low", nLow) != 0 || GetAttributeInt(range, "High", nHigh) != 0)
      return FALSE;
    option.Set(nId, name, kRangedInteger);
    option.GetRange().Set(nLow, nHigh);
    return TRUE;
  }
  if (type == "Enumeration") {
    const CXmlElement list = FindElement(element, "Enumeration");
    if (list.IsNull()) return FALSE;
    CEnumeration entries;
    bool bAny = false;
    pindral_xml::ForEachChildElement(list, "Enum", [&](const CXmlElement& e) {
      // An Enum without a Value is filed under -1, and a repeated value keeps the last name, since
      // AddEntry replaces.
      int nValue = -1;
      CString entryName;
      GetAttributeInt(e, "Value", nValue);
      GetAttribute(e, "Name", entryName);
      entries.AddEntry(nValue, entryName);
      bAny = true;
      return true;
    });
    if (!bAny) return FALSE;
    option.Set(nId, name, kEnumeration);
    option.GetEnumeration() = entries;
    return TRUE;
  }
  return FALSE;
}

int CPindralGatewayConfigurationInformation::ReadOptions(const CXmlElement& section) {
  pindral_xml::ForEachChildElement(section, "ConfigOption", [&](const CXmlElement& e) {
    CConfigurationOption option;
    if (ReadOption(e, option)) m_options.SetAt(option.GetId(), option);
    return true;
  });
  return 0;
}

int CPindralGatewayConfigurationInformation::ReadProtocols(const CXmlElement& section) {
  pindral_xml::ForEachChildElement(section, "Protocol", [&](const CXmlElement& e) {
    int nId = 0, nValue = 0;
    CString name, portType, mode, serverPort;
    if (GetAttributeInt(e, "ID", nId) != 0 || GetAttribute(e, "Name", name) != 0 ||
        GetAttribute(e, "PortType", portType) != 0 || GetAttributeInt(e, "Value", nValue) != 0 ||
        GetAttribute(e, "Mode", mode) != 0)
      return true;
    GetAttribute(e, "ServerPort", serverPort);
    const int nPortType = PortTypeOf(portType);
    if (nPortType < 0) return true;
    int nMode = 0;
    if (mode == "Server") {
      nMode = kServer;
    } else if (mode == "Client") {
      nMode = kClient;
      // A port text given for a client is discarded, so among the protocols stored here only
      // servers can carry one.
      serverPort.Empty();
    } else {
      return true;
    }
    CProtocol protocol;
    protocol.Set(nId, nValue, name, nPortType, nMode, serverPort);
    pindral_xml::ForEachChildElement(e, "Option", [&](const CXmlElement& o) {
      // Options are keyed by id within this protocol: a repeated ID keeps the last one and counts
      // once in the test below. Any Editable text other than exactly "Yes" makes the option not
      // editable.
      int nOptionId = -1;
      CString defaultValue, editable;
      GetAttributeInt(o, "ID", nOptionId);
      GetAttribute(o, "DefaultValue", defaultValue);
      GetAttribute(o, "Editable", editable);
      CProtocolOption option;
      option.Set(nOptionId, defaultValue, editable == "Yes");
      protocol.SetOption(option);
      return true;
    });
    // A protocol without options does not exist for the editor.
    if (protocol.GetOptionCount() > 0) m_protocols.SetAt(nId, protocol);
    return true;
  });
  return 0;
}

// Compares kind and device number together, because one number may occur in several kinds: a
// serial port with value 1 does not answer a search for Ethernet value 1. The map key plays no
// part, and out is written only on a match.
BOOL CPindralGatewayConfigurationInformation::FindCommunicationPort(int nType, int nValue,
                                                                    CCommunicationPort& out) const {
  return m_ports.FindIf([&](int, const CCommunicationPort& p) {
    if (p.GetType() != nType || p.GetValue() != nValue) return false;
    out = p;
    return true;
  });
}

BOOL CPindralGatewayConfigurationInformation::FindProtocol(int nPortType, int nValue, CProtocol& out) const {
  return m_protocols.FindIf([&](int, const CProtocol& p) {
    if (p.GetPortType() != nPortType || p.GetValue() != nValue) return false;
    out = p;
    return true;
  });
}
