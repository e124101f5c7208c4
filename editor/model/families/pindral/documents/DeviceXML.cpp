#include "editor/model/families/pindral/documents/DeviceXML.h"

#include <ctime>

#include "editor/model/families/pindral/documents/PindralDocumentText.h"
#include "editor/model/families/pindral/documents/XmlChildren.h"
#include "platform/xml/XmlDocument.h"

namespace {

// Today in the local time zone as "%Y%m%d".
CString TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = {0};
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

LPCTSTR YesNo(int n) { return n ? "Yes" : "No"; }

}  // namespace

CDeviceXML::CDeviceXML() = default;

CDeviceXML::~CDeviceXML() = default;

void CDeviceXML::ResetNamesConfig() {
  m_nEnabled = 0;
  m_nNotifyClients = 1;
  m_nRetries = 4;
  m_addresses.RemoveAll();
  m_ids.RemoveAll();
}

void CDeviceXML::SetNamesConfigSettings(int nEnabled, int nNotifyClients, int nRetries) {
  m_nEnabled = nEnabled;
  m_nNotifyClients = nNotifyClients;
  m_nRetries = nRetries;
}

void CDeviceXML::GetNamesConfigSettings(int* pEnabled, int* pNotifyClients, int* pRetries) const {
  if (pEnabled) *pEnabled = m_nEnabled;
  if (pNotifyClients) *pNotifyClients = m_nNotifyClients;
  if (pRetries) *pRetries = m_nRetries;
}

void CDeviceXML::SetNameServers(const CStringArray& addresses, const CWordArray& ids) {
  m_addresses.Copy(addresses);
  m_ids.Copy(ids);
}

void CDeviceXML::SetNameServers(const CStringArray& addresses, const std::vector<int>& owners) {
  CWordArray ids;
  for (INT_PTR i = 0; i < addresses.GetSize(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    ids.Add(static_cast<WORD>(at < owners.size() ? owners[at] : -1));
  }
  SetNameServers(addresses, ids);
}

void CDeviceXML::GetNameServers(CStringArray& addresses, CWordArray& ids) const {
  addresses.Copy(m_addresses);
  ids.Copy(m_ids);
}

int CDeviceXML::WriteNamesConfig(LPCTSTR lpszPath) {
  int nResult = CreateDocument();
  if (nResult != 0) return nResult;
  const CXmlElement root = CreateElement(kNamesRoot);
  SetAttribute(root, "Version", "0.1");
  SetAttribute(root, "Date", TodayText());
  const CXmlElement settings = CreateElement("Settings");
  root.AppendChild(settings);
  SetAttribute(settings, "Enabled", YesNo(m_nEnabled));
  SetAttributeInt(settings, "Retries", m_nRetries);
  SetAttribute(settings, "NotifyClients", YesNo(m_nNotifyClients));
  // A caller that hands arrays of different lengths gets the pairs both
  // hold, never an id read from beyond its array.
  const INT_PTR nPairs = m_addresses.GetSize() < m_ids.GetSize() ? m_addresses.GetSize() : m_ids.GetSize();
  for (INT_PTR i = 0; i < nPairs; ++i) {
    if (m_ids[i] == kNoDevice) continue;
    const CXmlElement server = CreateElement("Server");
    root.AppendChild(server);
    SetAttribute(server, "Address", m_addresses[i]);
    SetAttributeInt(server, "ID", m_ids[i]);
  }
  m_pDocument->AppendChild(root);
  nResult = SaveFile(lpszPath);
  ReleaseDocument();
  return nResult;
}

int CDeviceXML::ReadNamesConfig(LPCTSTR lpszPath) {
  ResetNamesConfig();
  CreateDocument();
  int nResult = LoadFile(lpszPath);
  if (nResult != 0) return nResult;
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kNamesRoot) {
    ReleaseDocument();
    return CMSXMLUtility::kMissing;
  }
  pindral_xml::ForEachChildElement(root, nullptr, [&](const CXmlElement& e) {
    const CString name = e.GetNodeName();
    CString text;
    if (name == "Settings") {
      if (GetAttribute(e, "Enabled", text) == 0 && text.CompareNoCase("Yes") == 0) m_nEnabled = 1;
      // "No" turns notifying off; any other word leaves it as it was.
      if (GetAttribute(e, "NotifyClients", text) == 0) {
        if (text.CompareNoCase("Yes") == 0) m_nNotifyClients = 1;
        if (text.CompareNoCase("No") == 0) m_nNotifyClients = 0;
      }
      if (GetAttribute(e, "Retries", text) != 0) {
        nResult = CMSXMLUtility::kMissing;
        return false;
      }
      m_nRetries = pindral_text::ReadNumber(text);
    } else if (name == "Server") {
      int nId = 0;
      CString address;
      if (GetAttributeInt(e, "ID", nId) != 0 || GetAttribute(e, "Address", address) != 0) {
        nResult = CMSXMLUtility::kMissing;
        return false;
      }
      m_addresses.Add(address);
      m_ids.Add(static_cast<WORD>(nId));
    }
    return true;
  });
  ReleaseDocument();
  return nResult;
}

int CDeviceXML::ReadProtocolConnections(LPCTSTR lpszPath, CStringArray& servers) {
  servers.RemoveAll();
  CreateDocument();
  int nResult = LoadFile(lpszPath);
  if (nResult != 0) return nResult;
  const CXmlElement root = m_pDocument->GetDocumentElement();
  const CXmlElement connections =
      !root.IsNull() && root.GetNodeName() == kProtocolsRoot ? FindElement(root, "Connections") : CXmlElement();
  if (connections.IsNull()) {
    nResult = CMSXMLUtility::kMissing;
  } else {
    // The hosts of the network clients, every server of each in order: the
    // list the frame's own protocol document reader gives.
    pindral_xml::ForEachChildElement(connections, "Connection", [&](const CXmlElement& e) {
      CString type;
      GetAttribute(e, "Type", type);
      if (type != "XYStreamClient" && type != "XYNetClient") return true;
      pindral_xml::ForEachChildElement(e, "Settings", [&](const CXmlElement& settings) {
        CString text;
        if (GetAttribute(settings, "Server", text) != 0) return true;
        const int nColon = text.Find(':');
        const CString host = nColon < 0 ? text : text.Left(nColon);
        if (!host.IsEmpty()) servers.Add(host);
        return true;
      });
      return true;
    });
  }
  ReleaseDocument();
  return nResult;
}

int CDeviceXML::ReadConnectionServer(const CXmlElement& connection, CString& strServer) {
  strServer.Empty();
  bool bTaken = false;
  pindral_xml::ForEachChildElement(connection, "Settings", [&](const CXmlElement& e) {
    CString text;
    if (GetAttribute(e, "Server", text) != 0) return true;
    const int nColon = text.Find(':');
    strServer = nColon < 0 ? text : text.Left(nColon);
    bTaken = true;
    return false;
  });
  return bTaken ? 0 : CMSXMLUtility::kMissing;
}
