// CProtocolXMLAddConnServ: the small dialog through which the connections
// and servers pages of the protocol settings sheet add an entry or rename
// one: its name (letters and digits, at most 8, not used by another entry
// in any letter case), and for a server its type. A new connection is a
// network client; an edited one keeps its type and port.
#pragma once

#include <vector>

#include "editor/model/families/stravel/StravelProtocolEntries.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

struct ProtocolDefinitions;

class CProtocolXMLAddConnServ : public CDialog {
  DECLARE_DYNAMIC(CProtocolXMLAddConnServ)
 public:
  enum {
    IDD = 532,
    IDC_NAME_LABEL = 1412,
    IDC_NAME = 1413,
    IDC_TYPE_LABEL = 1411,
    IDC_TYPE = 437,
    IDC_PORT_LABEL = 1414,
    IDC_PORT = 611,
  };
  // The item data of the type list.
  enum GatewayTypeIndex {
    kCoax = 0,
    kNetClient = 1,
    kTerminal = 2,
    kTelnetServer = 3,
    kNetServer = 4,
    kNrcTcpServer = 5,
    kNrcTerminalServer = 6,
  };
  static constexpr int kNameLimit = 8;
  static constexpr UINT kConnectionTopic = 105;
  static constexpr UINT kServerTopic = 106;

  CProtocolXMLAddConnServ(std::vector<StravelPortEntry>* pPorts, const ProtocolDefinitions* pDefinitions,
                          BOOL bEditing, BOOL bServerMode, CWnd* pParent = nullptr);

  // The names a new name must not repeat (the caller fills it).
  CStringArray m_existingNames;

  void SetName(LPCTSTR lpszName) { m_strName = m_strOldName = lpszName; }
  void SetTypeText(LPCTSTR lpszType);
  void SetPortName(LPCTSTR lpszPort) { m_strPortName = lpszPort; }
  CString GetName() const { return m_strName; }
  CString GetTypeText() const { return m_strTypeText; }
  // -1 when no type was chosen (an edited entry whose type is not offered).
  int GetTypeIndex() const { return m_nTypeIndex; }
  CString GetPortName() const { return m_strPortName; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnNameChange();
  void OnTypeChange();
  int AddType(LPCTSTR lpszText, int nIndex);

  std::vector<StravelPortEntry>* m_pPorts;
  const ProtocolDefinitions* m_pDefinitions;
  BOOL m_bServerMode;
  BOOL m_bEditing;
  CString m_strOldName;
  CString m_strName;
  CString m_strTypeText;
  int m_nTypeIndex = -1;
  CString m_strPortName;
  bool m_bCleaning = false;
};
