// CPindralGatewayConfigurationInformation: the family-wide definitions of
// a Pindral gateway's communication ports, protocols and protocol options,
// read from "PindralConfigurationInformation.xml" beside the editor
// (GetPindralConfigurationInfoPath). A CPindralConfig stores numbers only;
// every name the pages show, which protocols fit a port, an option's
// default and editor, and the device's own port and protocol numbers of
// the system configuration come from here.
//
// Document (names case-sensitive):
//   PindralGatewayConfigurationInformation
//     CommunicationPorts / Port  ID Name Type(Serial|Ethernet|Coax) Value
//     ConfigurationOptions / ConfigOption  ID Name
//         Type(String|IPAddress|RangedInteger|Enumeration)
//         with RangedInteger Low High, or Enumeration / Enum Value Name
//     Protocols / Protocol  ID Name PortType Value Mode(Server|Client)
//         [ServerPort], with Option ID DefaultValue Editable ("Yes")
// The sections are the first elements of their names anywhere below the
// root; their entries are their direct children. An entry that lacks an
// attribute or has a word not listed is skipped without a word, and so is
// a protocol without options. The three maps keep the seventeen-bucket walk
// order (IdBucketMap.h), which the pages list and search in.
#pragma once

#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/families/pindral/documents/IdBucketMap.h"
#include "platform/core/String.h"

class CPindralGatewayConfigurationInformation : public CMSXMLUtility {
 public:
  static constexpr LPCTSTR kRootName = "PindralGatewayConfigurationInformation";

  // Port kinds, of ports and of the ports a protocol runs on.
  enum PortType { kSerial = 0, kEthernet = 1, kCoax = 2 };
  // Protocol modes.
  enum Mode { kServer = 0, kClient = 1 };
  // Option kinds.
  enum OptionType { kEnumeration = 0, kRangedInteger = 1, kString = 2, kIPAddress = 3 };

  // One communication port: its number in the configuration, the device's
  // number for it within its kind, its name and kind.
  class CCommunicationPort {
   public:
    int GetId() const { return m_nId; }
    int GetValue() const { return m_nValue; }
    CString GetName() const { return m_strName; }
    int GetType() const { return m_nType; }
    void Set(int nId, int nValue, LPCTSTR lpszName, int nType) {
      m_nId = nId;
      m_nValue = nValue;
      m_strName = lpszName;
      m_nType = nType;
    }

   private:
    int m_nId = 0;
    int m_nValue = 0;
    CString m_strName;
    int m_nType = kSerial;
  };

  // One option of a protocol definition: its default and whether the user
  // may change it.
  class CProtocolOption {
   public:
    int GetOptionId() const { return m_nId; }
    CString GetDefaultValue() const { return m_strDefault; }
    bool IsEditable() const { return m_bEditable; }
    void Set(int nId, LPCTSTR lpszDefault, bool bEditable) {
      m_nId = nId;
      m_strDefault = lpszDefault;
      m_bEditable = bEditable;
    }

   private:
    int m_nId = 0;
    CString m_strDefault;
    bool m_bEditable = false;
  };

  // The bounds of a ranged integer option.
  class CRangedInteger {
   public:
    int GetLow() const { return m_nLow; }
    int GetHigh() const { return m_nHigh; }
    void Set(int nLow, int nHigh) {
      m_nLow = nLow;
      m_nHigh = nHigh;
    }

   private:
    int m_nLow = 0;
    int m_nHigh = 2147483647;
  };

  // The values of an enumeration option and their display names.
  class CEnumeration {
   public:
    // The name of a value; empty when it is not listed.
    CString GetName(int nValue) const;
    // Adds the entry or replaces its name.
    void AddEntry(int nValue, LPCTSTR lpszName) { m_entries.SetAt(nValue, CString(lpszName)); }
    int GetCount() const { return m_entries.GetCount(); }
    POSITION GetStartPosition() const { return m_entries.GetStartPosition(); }
    void GetNextEntry(POSITION& rPosition, int& nValue, CString& strName) const {
      m_entries.GetNextAssoc(rPosition, nValue, strName);
    }

   private:
    CIdBucketMap<CString> m_entries;
  };

  // The definition of an option number, shared by every protocol.
  class CConfigurationOption {
   public:
    int GetId() const { return m_nId; }
    CString GetName() const { return m_strName; }
    int GetType() const { return m_nType; }
    const CRangedInteger& GetRange() const { return m_range; }
    const CEnumeration& GetEnumeration() const { return m_enumeration; }
    void Set(int nId, LPCTSTR lpszName, int nType) {
      m_nId = nId;
      m_strName = lpszName;
      m_nType = nType;
    }
    CRangedInteger& GetRange() { return m_range; }
    CEnumeration& GetEnumeration() { return m_enumeration; }

   private:
    int m_nId = 0;
    CString m_strName;
    int m_nType = kString;
    CRangedInteger m_range;
    CEnumeration m_enumeration;
  };

  // A protocol definition: its id in the configuration, the device's number
  // for it within its port kind, the kind of port it runs on, server or
  // client (a server's listening port text), and its options.
  class CProtocol {
   public:
    int GetId() const { return m_nId; }
    int GetValue() const { return m_nValue; }
    CString GetName() const { return m_strName; }
    int GetPortType() const { return m_nPortType; }
    int GetMode() const { return m_nMode; }
    CString GetServerPort() const { return m_strServerPort; }
    void Set(int nId, int nValue, LPCTSTR lpszName, int nPortType, int nMode, LPCTSTR lpszServerPort) {
      m_nId = nId;
      m_nValue = nValue;
      m_strName = lpszName;
      m_nPortType = nPortType;
      m_nMode = nMode;
      m_strServerPort = lpszServerPort;
    }
    // The options by option id, in walk order.
    int GetOptionCount() const { return m_options.GetCount(); }
    BOOL GetOption(int nOptionId, CProtocolOption& out) const { return m_options.Lookup(nOptionId, out); }
    void SetOption(const CProtocolOption& option) { m_options.SetAt(option.GetOptionId(), option); }
    POSITION GetStartPosition() const { return m_options.GetStartPosition(); }
    void GetNextOption(POSITION& rPosition, int& nOptionId, CProtocolOption& option) const {
      m_options.GetNextAssoc(rPosition, nOptionId, option);
    }

   private:
    int m_nId = 0;
    int m_nValue = 0;
    CString m_strName;
    int m_nPortType = kSerial;
    int m_nMode = kServer;
    CString m_strServerPort;
    CIdBucketMap<CProtocolOption> m_options;
  };

  CPindralGatewayConfigurationInformation() = default;
  ~CPindralGatewayConfigurationInformation() override;

  // Loads the document and adds its entries to the maps (an entry of an id
  // already held replaces it). TRUE when the document was read and every
  // section parsed; FALSE for a file that is missing or does not parse, a
  // wrong root or no "CommunicationPorts" (the protocols are then not read).
  bool ReadFile(LPCTSTR lpszPath);

  // Lookups by id: TRUE and a copy, or FALSE.
  BOOL GetCommunicationPort(int nId, CCommunicationPort& out) const { return m_ports.Lookup(nId, out); }
  BOOL GetConfigurationOption(int nId, CConfigurationOption& out) const { return m_options.Lookup(nId, out); }
  BOOL GetProtocol(int nId, CProtocol& out) const { return m_protocols.Lookup(nId, out); }

  // Walks of the three maps (null start when a map is empty).
  int GetCommunicationPortCount() const { return m_ports.GetCount(); }
  POSITION GetFirstCommunicationPortPosition() const { return m_ports.GetStartPosition(); }
  void GetNextCommunicationPort(POSITION& rPosition, int& nId, CCommunicationPort& port) const {
    m_ports.GetNextAssoc(rPosition, nId, port);
  }
  int GetConfigurationOptionCount() const { return m_options.GetCount(); }
  POSITION GetFirstConfigurationOptionPosition() const { return m_options.GetStartPosition(); }
  void GetNextConfigurationOption(POSITION& rPosition, int& nId, CConfigurationOption& option) const {
    m_options.GetNextAssoc(rPosition, nId, option);
  }
  int GetProtocolCount() const { return m_protocols.GetCount(); }
  POSITION GetFirstProtocolPosition() const { return m_protocols.GetStartPosition(); }
  void GetNextProtocol(POSITION& rPosition, int& nId, CProtocol& protocol) const {
    m_protocols.GetNextAssoc(rPosition, nId, protocol);
  }

  // The first port (protocol) in walk order of that kind (port kind) whose
  // device number is nValue.
  BOOL FindCommunicationPort(int nType, int nValue, CCommunicationPort& out) const;
  BOOL FindProtocol(int nPortType, int nValue, CProtocol& out) const;

 private:
  // The kind word of a port or a protocol's port; -1 for any other text.
  static int PortTypeOf(const CString& strWord);
  int ReadPorts(const CXmlElement& section);
  int ReadOptions(const CXmlElement& section);
  int ReadProtocols(const CXmlElement& section);
  // The option of one ConfigOption; FALSE when it is skipped.
  BOOL ReadOption(const CXmlNode& element, CConfigurationOption& option);

  CIdBucketMap<CCommunicationPort> m_ports;
  CIdBucketMap<CConfigurationOption> m_options;
  CIdBucketMap<CProtocol> m_protocols;
};
