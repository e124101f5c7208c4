// CProtocolXMLGUIServer: the "Servers" page of the protocol settings sheet:
// the gateway's network, telnet and NRC servers with their listening port
// (one XY or NRC server a port) and maximum number of clients, and what
// each posts.
#pragma once

#include "editor/ui/families/stravel/ProtocolXMLGUIEntryPage.h"

class CProtocolXMLGUIServer : public CProtocolXMLGUIEntryPage {
  DECLARE_DYNAMIC(CProtocolXMLGUIServer)
 public:
  static constexpr LPCTSTR kReservedPort = "Port 52113 is reserved.  Please select another port.";
  static constexpr int kMaxClients = 64;

  explicit CProtocolXMLGUIServer(CProtocolXMLGUIEditSheet* pSheet);

  BOOL OnInitDialog() override;

 protected:
  int GetEntryCount() override;
  Fields GetEntry(int nIndex) override;
  void EraseEntry(int nIndex) override;
  void InitPropertyControls() override;
  void ShowProperties() override;
  int AddEntry() override;
  bool EditEntry(CString& strNewName) override;

 private:
  void OnListeningPortChange();
  void OnMaxClientsChange();
  ServerEntry* Current();
  // Type, listening port and protocols of a server type index.
  static void ApplyType(ServerEntry& entry, int nTypeIndex);

  int m_nPortDepth = 0;
  bool m_bSettingMax = false;
};
