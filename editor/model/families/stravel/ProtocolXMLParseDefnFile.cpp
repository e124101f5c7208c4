/*
 * Fills the lists of protocol, connection and server types, either from an XML document or from
 * built-in values. ReadFile loads the document through its base class, steps down from the root to
 * the one Definition it uses, and reads the three containers in a fixed order, appending as it
 * goes. After loading, its exits pass through Done, which releases the document. FillTypeLists
 * needs no document and appends to the same lists.
 */
#include "editor/model/families/stravel/ProtocolXMLParseDefnFile.h"

#include "platform/xml/XmlNode.h"

namespace {

constexpr LPCTSTR kDefinitionsRoot = "Sv-ProtocolDefinition";

// Calls visit for each direct child element of the name, in order.
template <typename Visit>
void ForEachChild(const CXmlNode& parent, LPCTSTR lpszName, Visit visit) {
  for (CXmlNode child = parent.GetFirstChild(); child; child = child.GetNextSibling())
    if (child.GetNodeType() == XmlNodeType::Element && child.GetNodeName() == lpszName) visit(child);
}

}  // namespace

// The pointer refers to an element of the vector, so adding connection types can leave it
// dangling.
const ConnectionTypeDefinition* ProtocolDefinitions::FindConnectionType(LPCTSTR lpszName) const {
  for (const ConnectionTypeDefinition& type : connectionTypes)
    if (type.strName == lpszName) return &type;
  return nullptr;
}

// Releasing and returning in one call lets an exit of ReadFile be a single statement that cannot
// forget the document.
int CProtocolXMLParseDefnFile::Done(int nResult) {
  ReleaseDocument();
  return nResult;
}

int CProtocolXMLParseDefnFile::ReadFile(LPCTSTR lpszPath) {
  CreateDocument();
  const int nLoaded = LoadFile(lpszPath);
  // The loader's code goes to the caller unchanged, which keeps a file that cannot be read apart
  // from one with the wrong structure.
  if (nLoaded != 0) return Done(nLoaded);
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kDefinitionsRoot) return Done(kMissing);
  const CXmlElement definitions = FindElement(root, "Definitions");
  // A missing "Definitions" gives an empty element here, so the one null test below covers both
  // levels.
  const CXmlElement definition = definitions.IsNull() ? CXmlElement() : FindElement(definitions, "Definition");
  if (definition.IsNull()) return Done(kMissing);

  const CXmlElement protocolTypes = FindElement(definition, "ProtocolTypes");
  if (protocolTypes.IsNull()) return Done(kMissing);
  // The last ProtocolType decides: one without a name rejects the file.
  int nResult = 0;
  ForEachChild(protocolTypes, "ProtocolType", [&](const CXmlNode& element) {
    CString name;
    // Each element overwrites the result. A nameless type followed by a named one ends with 0 and
    // adds only the named one; a container without any ProtocolType also leaves 0.
    nResult = GetAttribute(element, "Name", name);
    if (nResult == 0) m_definitions.protocolTypes.push_back(name);
  });
  if (nResult != 0) return Done(nResult);

  // Each type with a name; its ConnectToProtocolType names and (connections)
  // its port type, a later UsesPortType replacing an earlier one.
  auto readTypes = [this](const CXmlNode& container, LPCTSTR lpszType, auto add) {
    ForEachChild(container, lpszType, [&](const CXmlNode& element) {
      CString name;
      // This leaves only the visitor, so a type without a name is passed over and the next element
      // is still read.
      if (GetAttribute(element, "Name", name) != 0) return;
      // The list and the port type are created anew for each element, so nothing carries over from
      // the type before.
      std::vector<CString> protocols;
      CString portType;
      for (CXmlNode child = element.GetFirstChild(); child; child = child.GetNextSibling()) {
        if (child.GetNodeType() != XmlNodeType::Element) continue;
        CString value;
        if (child.GetNodeName() == "ConnectToProtocolType") {
          if (GetAttribute(child, "Name", value) == 0) protocols.push_back(value);
        } else if (child.GetNodeName() == "UsesPortType") {
          if (GetAttribute(child, "Name", value) == 0) portType = value;
        }
      }
      // The callback decides which list receives the type, which lets connections and servers
      // share this loop.
      add(name, protocols, portType);
    });
  };
  const CXmlElement connectionTypes = FindElement(definition, "ConnectionTypes");
  // The protocol types are already in the lists here, and this return does not take them back.
  if (connectionTypes.IsNull()) return Done(kMissing);
  readTypes(connectionTypes, "ConnectionType",
            [this](const CString& name, const std::vector<CString>& protocols, const CString& portType) {
              m_definitions.connectionTypes.push_back({name, protocols, portType});
            });
  const CXmlElement serverTypes = FindElement(definition, "ServerTypes");
  if (serverTypes.IsNull()) return Done(kMissing);
  // A server definition has no port type, so the third argument is ignored.
  readTypes(serverTypes, "ServerType", [this](const CString& name, const std::vector<CString>& protocols, const CString&) {
    m_definitions.serverTypes.push_back({name, protocols});
  });
  return Done(0);
}

void CProtocolXMLParseDefnFile::FillTypeLists() {
  // "SNMP" and "QVSP" are known as protocols, but no connection or server type below lists them.
  for (LPCTSTR name : {"XYPassThrough", "XYTerminal", "SNMP", "QVSP"}) m_definitions.protocolTypes.push_back(name);
  // The braces follow the member order of the definition structs: name, protocols and, for
  // connections, the port type.
  m_definitions.connectionTypes.push_back({"XYTerminal", {"XYPassThrough", "XYTerminal"}, "Serial"});
  m_definitions.connectionTypes.push_back({"XYCoax", {"XYPassThrough"}, "XYCoax"});
  m_definitions.connectionTypes.push_back({"XYNetClient", {"XYPassThrough"}, ""});
  m_definitions.serverTypes.push_back({"XYTelnetServer", {"XYPassThrough", "XYTerminal"}});
  m_definitions.serverTypes.push_back({"XYNetServer", {"XYPassThrough"}});
  m_definitions.serverTypes.push_back({"XYNetClient", {"XYPassThrough"}});
}
