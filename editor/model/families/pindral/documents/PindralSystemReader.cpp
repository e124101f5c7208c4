#include "editor/model/families/pindral/documents/PindralSystemReader.h"

#include "editor/model/families/pindral/documents/PindralDocumentText.h"
#include "platform/xml/XmlDocument.h"

CPindralSystemReader::CPindralSystemReader() = default;

CPindralSystemReader::~CPindralSystemReader() = default;

BOOL CPindralSystemReader::ReadSnapshot(LPCTSTR lpszPath) {
  CreateDocument();
  if (LoadFile(lpszPath) != 0) return FALSE;
  const CXmlElement root = m_pDocument->GetDocumentElement();
  const CXmlElement frameInfo =
      !root.IsNull() && root.GetNodeName() == kRootName ? FindElement(root, "FrameInfo") : CXmlElement();
  if (!frameInfo.IsNull()) {
    ReadGeneral(frameInfo);
    ReadNetwork(frameInfo);
    ReadDipSwitches(frameInfo);
    ReadHardware(frameInfo);
  }
  ReleaseDocument();
  return frameInfo.IsNull() ? FALSE : TRUE;
}

BOOL CPindralSystemReader::GetAddress(const CXmlElement& element, LPCTSTR lpszName, DWORD& dwAddress) {
  CString text;
  if (GetAttribute(element, lpszName, text) != 0) return FALSE;
  dwAddress = 0;
  pindral_text::ParseDottedAddress(text, dwAddress);
  return TRUE;
}

BOOL CPindralSystemReader::GetVersion(const CXmlElement& element, LPCTSTR lpszName, LPCTSTR lpszPattern,
                                      int& nVersion) {
  CString text;
  if (GetAttribute(element, lpszName, text) != 0) return FALSE;
  int parts[3] = {0, 0, 0};
  pindral_text::ScanNumbers(text, lpszPattern, parts, 3);
  nVersion = (parts[0] & 0xFF) * 256 + (parts[1] & 0xFF);
  return TRUE;
}

int CPindralSystemReader::ReadGeneral(const CXmlElement& frameInfo) {
  const CXmlElement general = FindElement(frameInfo, "General");
  if (general.IsNull()) return 0;
  const CXmlElement device = FindElement(general, "Device");
  int n = 0;
  if (!device.IsNull() && GetAttributeInt(device, "ID", n) == 0) m_info.SetFrameId(n);
  const CXmlElement versions = FindElement(general, "Versions");
  if (!versions.IsNull()) {
    if (GetVersion(versions, "SW", "%d.%d.B%d", n)) m_info.SetFirmwareVersion(n);
    if (GetVersion(versions, "FPGA", "%d.%d", n)) m_info.SetFpgaVersion(n);
  }
  return 0;
}

int CPindralSystemReader::ReadNetwork(const CXmlElement& frameInfo) {
  const CXmlElement network = FindElement(frameInfo, "Network");
  if (network.IsNull()) return 0;
  DWORD dw = 0;
  CString text;
  const CXmlElement active = FindElement(network, "Active");
  if (!active.IsNull()) {
    if (GetAddress(active, "IP", dw)) m_info.SetActiveIpAddress(dw);
    if (GetAddress(active, "GateWay", dw)) m_info.SetActiveGateway(dw);
    if (GetAddress(active, "Netmask", dw)) m_info.SetActiveSubnetMask(dw);
    if (GetAttribute(active, "MAC", text) == 0) m_info.SetActiveMacAddress(text);
  }
  const CXmlElement stored = FindElement(network, "Stored");
  if (!stored.IsNull()) {
    if (GetAddress(stored, "IP", dw)) m_info.SetConfigIpAddress(dw);
    if (GetAddress(stored, "GateWay", dw)) m_info.SetConfigGateway(dw);
    if (GetAddress(stored, "Netmask", dw)) m_info.SetConfigSubnetMask(dw);
    if (GetAttribute(stored, "MAC", text) == 0) m_info.SetConfigMacAddress(text);
  }
  return 0;
}

int CPindralSystemReader::ReadDipSwitches(const CXmlElement& frameInfo) {
  const CXmlElement dips = FindElement(frameInfo, "DipSwitch");
  if (dips.IsNull()) return 0;
  int n = 0;
  if (GetAttributeInt(dips, "Top", n) == 0) m_info.SetTopDipSwitch(n);
  if (GetAttributeInt(dips, "Middle", n) == 0) m_info.SetMiddleDipSwitch(n);
  if (GetAttributeInt(dips, "Bottom", n) == 0) m_info.SetBottomDipSwitch(n);
  return 0;
}

int CPindralSystemReader::ReadHardware(const CXmlElement& frameInfo) {
  const CXmlElement hardware = FindElement(frameInfo, "Hardware");
  const CXmlElement card = hardware.IsNull() ? CXmlElement() : FindElement(hardware, "Card0");
  if (card.IsNull()) return 0;
  int n = 0;
  CString text;
  if (GetVersion(card, "Version", "%d.%d", n)) m_info.SetBackPanelVersion(n);
  if (GetAttributeInt(card, "BackPanelType", n) == 0) m_info.SetBackPanelType(n);
  if (GetAttribute(card, "BackPanelDesc", text) == 0) m_info.SetBackPanelDescription(text);
  return 0;
}
