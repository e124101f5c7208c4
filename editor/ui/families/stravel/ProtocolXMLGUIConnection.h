// CProtocolXMLGUIConnection: the "Connections" page of the protocol
// settings sheet: the gateway's client connections (serial, coaxial XY, or
// network clients with their server's address and port), what each posts,
// and the check that each fixed port carries one connection.
#pragma once

#include "editor/ui/families/stravel/ProtocolXMLGUIEntryPage.h"

class CProtocolXMLGUIConnection : public CProtocolXMLGUIEntryPage {
  DECLARE_DYNAMIC(CProtocolXMLGUIConnection)
 public:
  static constexpr LPCTSTR kInvalidPort =
      "An invalid port number was entered.  Valid port numbers are between 0 to 65535.";
  static constexpr LPCTSTR kReservedPort = "Port 52113 is reserved.";

  explicit CProtocolXMLGUIConnection(CProtocolXMLGUIEditSheet* pSheet);

  BOOL OnKillActive() override;

 protected:
  int GetEntryCount() override;
  Fields GetEntry(int nIndex) override;
  void EraseEntry(int nIndex) override;
  void InitPropertyControls() override;
  void ShowProperties() override;
  bool StoreProperties() override;
  int AddEntry() override;
  bool EditEntry(CString& strNewName) override;
  void FinishOK() override;

 private:
  void EnableNetworkClient(bool bEnable);
  void OnServerPortChange();
  // The address and port of the controls into the current network client.
  void StoreNetworkClient();
  ConnectionEntry* Current();

  int m_nPortDepth = 0;
};
