// CProtocolXMLParseDefnFile: the reader of a Stravel frame's gateway
// definitions ("protocol-defs.xml", root "Sv-ProtocolDefinition"): which
// protocol, connection and server types the frame's gateway knows, and
// which port type each connection type needs. When the frame offers no
// readable file, FillTypeLists supplies the types every frame knows.
#pragma once

#include <vector>

#include "editor/base/utilities/MSXMLUtility.h"
#include "platform/core/String.h"

// A connection type: the protocols it may connect to and the port type it
// needs (empty for none).
struct ConnectionTypeDefinition {
  CString strName;
  std::vector<CString> connectToProtocolTypes;
  CString strUsesPortType;
};

// A server type and the protocols it may connect to.
struct ServerTypeDefinition {
  CString strName;
  std::vector<CString> connectToProtocolTypes;
};

struct ProtocolDefinitions {
  std::vector<CString> protocolTypes;
  std::vector<ConnectionTypeDefinition> connectionTypes;
  std::vector<ServerTypeDefinition> serverTypes;

  // The first connection type of the name; null when there is none.
  const ConnectionTypeDefinition* FindConnectionType(LPCTSTR lpszName) const;
};

class CProtocolXMLParseDefnFile : public CMSXMLUtility {
 public:
  // Appends what the file defines: 0; -8 for a document of another
  // structure (a missing container, or a last ProtocolType without a name);
  // the load's code for a file that cannot be read. What was read before a
  // failure stays in the lists.
  int ReadFile(LPCTSTR lpszPath);
  // Appends the built-in definitions; the lists are not emptied.
  void FillTypeLists();
  ProtocolDefinitions& GetDefinitionList() { return m_definitions; }
  const ProtocolDefinitions& GetDefinitionList() const { return m_definitions; }

 private:
  int Done(int nResult);

  ProtocolDefinitions m_definitions;
};
