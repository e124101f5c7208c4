// The protocol gateway document of a Stravel frame ("protocols.xml", root
// "Sv-Protocols"): protocols, ports, client connections and servers.
//
// Reading keeps every Connection and Server element, each from a fresh
// record, so that the sheet writes back to the frame all it read; a
// missing "Enabled" reads "Yes" and a ConnectTo without "Protocol" is
// skipped, neither failing the read.
#include "editor/model/families/stravel/StravelXML.h"
#include "platform/xml/XmlNode.h"

namespace {

// The reader compares the root element's name with this and the writer creates its root from it,
// so a saved document passes the reader's check.
constexpr LPCTSTR kProtocolsRoot = "Sv-Protocols";
// The port of a server address that names none.
constexpr LPCTSTR kDefaultServerPort = "52114";

// Decides which connections get Server and Reconnect elements in WriteProtocols and which ones
// ListNetworkClientConnections lists. The reader does not ask it: Server settings are kept for a
// connection of any type.
bool IsNetworkClient(const CString& type) { return type == "XYStreamClient" || type == "XYNetClient"; }

// Splits at the first colon: "gw1:5000" gives host "gw1" and port "5000", while "gw1" alone gets
// port "52114". With "gw1:" the port is empty, since the default applies only when there is no
// colon at all.
ServerAddress SplitServer(const CString& value) {
  ServerAddress address;
  const int nColon = value.Find(':');
  if (nColon < 0) {
    address.strHost = value;
    address.strPort = kDefaultServerPort;
  } else {
    address.strHost = value.Left(nColon);
    address.strPort = value.Mid(nColon + 1);
  }
  return address;
}

}  // namespace

// Fills the caller's list with protocols and the members m_connections, m_servers and m_ports with
// the rest. Entries are appended and nothing is cleared here. The sections are taken in turn, so a
// missing one returns kMissing with the entries of the earlier sections already added. Every exit
// goes through Done with the result code.
int CStravelXML::ReadProtocols(LPCTSTR lpszPath, std::vector<ProtocolEntry>& protocols) {
  const int nLoaded = LoadForReading(lpszPath);
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kProtocolsRoot) return Done(kMissing);
  const CXmlElement configurations = FindElement(root, "Configurations");
  // A null "Configurations" is passed on as a null element instead of being searched, so the one
  // check below covers both levels.
  const CXmlElement configuration = configurations.IsNull() ? CXmlElement() : FindElement(configurations, "Configuration");
  if (configuration.IsNull()) return Done(kMissing);
  // The result of GetAttribute is dropped on purpose here: an absent attribute is no error for
  // these fields.
  auto text = [this](const CXmlNode& node, LPCTSTR lpszName, CString& value) { GetAttribute(node, lpszName, value); };
  auto enabled = [this](const CXmlNode& node, CString& value) {
    if (GetAttribute(node, "Enabled", value) != 0) value = "Yes";
  };
  // Every attribute of an element as pairs, in order.
  auto pairs = [this](const CXmlNode& node, std::vector<SettingPair>& out) {
    CStringArray names, values;
    GetAttributes(node, names, values);
    // Bounded by both arrays, so names and values of unequal length cannot index past the shorter
    // one.
    for (INT_PTR i = 0; i < names.GetSize() && i < values.GetSize(); ++i) out.push_back({names[i], values[i]});
  };
  // A ConnectTo's protocol; "XY" also sets the automatic device filter.
  auto connectTo = [this](const CXmlNode& node, std::vector<SettingPair>& out, CString& autoFilter) {
    CString protocol;
    if (GetAttribute(node, "Protocol", protocol) != 0) return;
    out.push_back({"Protocol", protocol});
    // This takes effect at the element's place among its siblings: a later AutoDeviceFilter
    // setting replaces the "Yes", and a later "XY" ConnectTo replaces an earlier "No".
    if (protocol == "XY") autoFilter = "Yes";
  };

  const CXmlElement protocolList = FindElement(configuration, "Protocols");
  if (protocolList.IsNull()) return Done(kMissing);
  ForEachChildNamed(protocolList, "Protocol", [&](const CXmlNode& element) {
    ProtocolEntry entry;
    text(element, "Name", entry.strName);
    text(element, "Type", entry.strType);
    enabled(element, entry.strEnabled);
    ForEachChildNamed(element, "Settings", [&](const CXmlNode& settings) {
      // One presence attribute is enough to take this branch, and the other then counts as "Yes".
      // The early return keeps the element out of settingsGroups; otherwise WriteProtocols would
      // write it twice, once as a group and once as its own presence element. A Settings element
      // with neither attribute falls through and is kept as a plain group.
      if (entry.strType == "XYPassThrough") {
        CString in, out;
        const bool bIn = GetAttribute(settings, "InputPresence", in) == 0;
        const bool bOut = GetAttribute(settings, "OutputPresence", out) == 0;
        if (bIn || bOut) {
          entry.strInputPresence = bIn ? in : CString("Yes");
          entry.strOutputPresence = bOut ? out : CString("Yes");
          return true;
        }
      }
      std::vector<SettingPair> group;
      pairs(settings, group);
      // A Settings element without attributes leaves no group, so it is not written back.
      if (!group.empty()) entry.settingsGroups.push_back(group);
      return true;
    });
    protocols.push_back(entry);
    return true;
  });

  const CXmlElement connections = FindElement(configuration, "Connections");
  if (connections.IsNull()) return Done(kMissing);
  ForEachChildNamed(connections, "Connection", [&](const CXmlNode& element) {
    ConnectionEntry entry;
    text(element, "Name", entry.strName);
    text(element, "Type", entry.strType);
    text(element, "Port", entry.strPort);
    text(element, "Local", entry.strLocal);
    text(element, "Editable", entry.strEditable);
    enabled(element, entry.strEnabled);
    // A single walk handles ConnectTo and Settings in document order, which matters because both
    // can set strAutoDeviceFilter and the last one wins.
    for (CXmlNode child = element.GetFirstChild(); child; child = child.GetNextSibling()) {
      if (child.GetNodeType() != XmlNodeType::Element) continue;
      const CString name = child.GetNodeName();
      if (name == "ConnectTo") {
        connectTo(child, entry.connectTo, entry.strAutoDeviceFilter);
      } else if (name == "Settings") {
        CString value;
        // The names are tried in turn and the first one found claims the element. This fits the
        // form WriteProtocols produces, where each Settings element of a connection carries one
        // attribute.
        if (GetAttribute(child, "AutoDeviceFilter", value) == 0) {
          entry.strAutoDeviceFilter = value;
        } else if (GetAttribute(child, "Server", value) == 0) {
          // Server elements add up, so a connection can hold several addresses, in document order.
          entry.serverAddresses.push_back(SplitServer(value));
        } else if (GetAttribute(child, "Reconnect", value) == 0) {
          entry.strReconnect = value;
        } else {
          // The attributes are flattened into one list: an element with Baud and Parity becomes
          // two pairs, which the writer puts out as two Settings elements.
          pairs(child, entry.settings);
        }
      }
    }
    m_connections.push_back(entry);
    return true;
  });

  const CXmlElement servers = FindElement(configuration, "Servers");
  if (servers.IsNull()) return Done(kMissing);
  ForEachChildNamed(servers, "Server", [&](const CXmlNode& element) {
    ServerEntry entry;
    text(element, "Name", entry.strName);
    text(element, "Type", entry.strType);
    text(element, "ListeningPort", entry.strListeningPort);
    text(element, "Editable", entry.strEditable);
    enabled(element, entry.strEnabled);
    for (CXmlNode child = element.GetFirstChild(); child; child = child.GetNextSibling()) {
      if (child.GetNodeType() != XmlNodeType::Element) continue;
      const CString name = child.GetNodeName();
      CString value;
      if (name == "ConnectTo") {
        connectTo(child, entry.connectTo, entry.strAutoDeviceFilter);
      } else if (name == "Settings") {
        int nMax = 0;
        // Assigned only after a successful read, so a missing value leaves the record's initial
        // nMaxClients instead of 0.
        if (GetAttributeInt(child, "MaxClients", nMax) == 0) entry.nMaxClients = nMax;
      } else if (name == "ConnectionSettings") {
        if (GetAttribute(child, "AutoDeviceFilter", value) == 0) {
          entry.strAutoDeviceFilter = value;
        } else {
          pairs(child, entry.connectionSettings);
        }
      }
    }
    m_servers.push_back(entry);
    return true;
  });

  const CXmlElement ports = FindElement(configuration, "Ports");
  if (ports.IsNull()) return Done(kMissing);
  ForEachChildNamed(ports, "Port", [&](const CXmlNode& element) {
    PortEntry entry;
    text(element, "Name", entry.strName);
    text(element, "Type", entry.strType);
    text(element, "Device", entry.strDevice);
    enabled(element, entry.strEnabled);
    m_ports.push_back(entry);
    return true;
  });
  return Done(0);
}

// Builds the whole tree in memory, then saves it. Protocols come from the argument, connections
// and servers from the members that ReadProtocols fills. If the document cannot be created, that
// code is returned at once and no file is touched here.
int CStravelXML::WriteProtocols(LPCTSTR lpszPath, const std::vector<ProtocolEntry>& protocols) {
  const int nCreated = CreateDocument();
  if (nCreated != 0) return nCreated;
  const CXmlElement root = CreateElement(kProtocolsRoot);
  SetAttribute(root, "Date", "20051220");
  SetAttribute(root, "Version", "0.1");
  const CXmlElement configuration = AppendElement(AppendElement(root, "Configurations"), "Configuration");
  // One element per pair, the pair its one attribute.
  auto onePerPair = [this](const CXmlElement& parent, LPCTSTR lpszName, const std::vector<SettingPair>& list) {
    for (const SettingPair& pair : list) SetAttribute(AppendElement(parent, lpszName), pair.strName, pair.strValue);
  };

  const CXmlElement protocolList = AppendElement(configuration, "Protocols");
  for (const ProtocolEntry& entry : protocols) {
    const CXmlElement element = AppendElement(protocolList, "Protocol");
    SetAttribute(element, "Name", entry.strName);
    SetAttribute(element, "Type", entry.strType);
    SetAttribute(element, "Enabled", entry.strEnabled);
    // Pairs of one group stay together as attributes of one Settings element, unlike onePerPair:
    // the groups {A, B} and {C} give two elements, not three.
    for (const std::vector<SettingPair>& group : entry.settingsGroups) {
      const CXmlElement settings = AppendElement(element, "Settings");
      for (const SettingPair& pair : group) SetAttribute(settings, pair.strName, pair.strValue);
    }
    // Written for each pass-through protocol, after its groups, even if the document read had no
    // presence attributes.
    if (entry.strType == "XYPassThrough") {
      const CXmlElement settings = AppendElement(element, "Settings");
      SetAttribute(settings, "InputPresence", entry.strInputPresence);
      SetAttribute(settings, "OutputPresence", entry.strOutputPresence);
    }
  }

  WritePortElements(AppendElement(configuration, "Ports"));

  const CXmlElement connections = AppendElement(configuration, "Connections");
  for (const ConnectionEntry& entry : m_connections) {
    const CXmlElement element = AppendElement(connections, "Connection");
    SetAttribute(element, "Name", entry.strName);
    SetAttribute(element, "Type", entry.strType);
    SetAttribute(element, "Enabled", entry.strEnabled);
    // Only XYNetClient goes without Port and Local. XYStreamClient keeps them although
    // IsNetworkClient accepts both types.
    if (entry.strType != "XYNetClient") {
      SetAttribute(element, "Port", entry.strPort);
      SetAttribute(element, "Local", entry.strLocal);
    }
    // Any value other than "Yes" is left out, so an "Editable" of "No" reads back as an absent
    // attribute.
    if (entry.strEditable == "Yes") SetAttribute(element, "Editable", entry.strEditable);
    onePerPair(element, "ConnectTo", entry.connectTo);
    onePerPair(element, "Settings", entry.settings);
    // Has to follow the ConnectTo elements. On reading, an "XY" ConnectTo sets the filter to
    // "Yes", and this later element then restores the stored value, for example "No".
    SetAttribute(AppendElement(element, "Settings"), "AutoDeviceFilter", entry.strAutoDeviceFilter);
    if (IsNetworkClient(entry.strType)) {
      for (const ServerAddress& address : entry.serverAddresses) {
        CString value;
        // The reverse of SplitServer. The port is always spelled out, so an address read as "gw1"
        // is written as "gw1:52114".
        value.Format("%s:%s", address.strHost.GetString(), address.strPort.GetString());
        SetAttribute(AppendElement(element, "Settings"), "Server", value);
      }
      SetAttribute(AppendElement(element, "Settings"), "Reconnect", entry.strReconnect);
    }
  }

  const CXmlElement servers = AppendElement(configuration, "Servers");
  for (const ServerEntry& entry : m_servers) {
    const CXmlElement element = AppendElement(servers, "Server");
    SetAttribute(element, "Name", entry.strName);
    SetAttribute(element, "Type", entry.strType);
    SetAttribute(element, "ListeningPort", entry.strListeningPort);
    SetAttribute(element, "Enabled", entry.strEnabled);
    if (entry.strEditable == "Yes") SetAttribute(element, "Editable", entry.strEditable);
    SetAttributeInt(AppendElement(element, "Settings"), "MaxClients", entry.nMaxClients);
    onePerPair(element, "ConnectTo", entry.connectTo);
    // Placed after ConnectTo for the same reason as in a connection: the stored filter must
    // override the "Yes" that an "XY" protocol sets on reading.
    SetAttribute(AppendElement(element, "ConnectionSettings"), "AutoDeviceFilter", entry.strAutoDeviceFilter);
    onePerPair(element, "ConnectionSettings", entry.connectionSettings);
  }
  // The finished tree is attached before the save; without this step the document would be saved
  // without its root.
  m_pDocument->AppendChild(root);
  return SaveAndRelease(lpszPath);
}

// Returns the number of hosts, not an error code. The list is emptied first, a connection with two
// addresses adds two hosts, repeated hosts are kept and ports are left out.
int CStravelXML::ListNetworkClientConnections(CStringArray& hosts) const {
  hosts.RemoveAll();
  for (const ConnectionEntry& entry : m_connections) {
    if (!IsNetworkClient(entry.strType)) continue;
    for (const ServerAddress& address : entry.serverAddresses) hosts.Add(address.strHost);
  }
  return static_cast<int>(hosts.GetSize());
}
