// The port pages of the Pindral configuration sheet: which protocol runs on
// each serial, Ethernet and coax port of the sheet's working configuration
// and with which options (the options dialog edits them), and the Name Sync
// page with the device's automation flag. The sheet hands each page its
// pointers before the page is first shown; the pages own none of them.
#pragma once

#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"

class CNX_DownloadableDevice;
class CNX_MatrixManager;
class CPindralConfig;
class CPindralGatewayConfigurationInformation;

// What the three port pages share: the configuration, its definitions and
// the text an option's value shows in a list cell.
class CPindralPortPage : public CPropertyPage {
  DECLARE_DYNAMIC(CPindralPortPage)
 public:
  explicit CPindralPortPage(const DialogTemplate& t);
  void SetConfigurationInfo(const CPindralGatewayConfigurationInformation* pInfo) { m_pInfo = pInfo; }
  void SetConfig(CPindralConfig* pConfig) { m_pConfig = pConfig; }
  CPindralConfig* GetConfig() const { return m_pConfig; }

  // The cell text of an option value: an enumeration's name of the value
  // (empty when not listed), the text of a number or a string; an address
  // and an option without definition as bEthernet says (the Ethernet page
  // shows addresses and drops unknown options, the others the reverse).
  CString OptionText(int nOption, const CString& value, bool bEthernet) const;

 protected:
  // Forwards the help request to the sheet.
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
  // The item data of the list's selected row; FALSE when none is selected.
  static BOOL SelectedData(CListCtrl& list, DWORD_PTR& data);

  const CPindralGatewayConfigurationInformation* m_pInfo = nullptr;
  CPindralConfig* m_pConfig = nullptr;
};

// "Serial Protocols": one row per serial port.
class CSerialPortsPage : public CPindralPortPage {
  DECLARE_DYNAMIC(CSerialPortsPage)
 public:
  static constexpr UINT IDD = 4500;
  static constexpr int IDC_PORTS = 4503;
  static constexpr int IDC_EDIT = 4513;

  CSerialPortsPage();
  void SetMatrices(CNX_MatrixManager* pConfigured, CNX_MatrixManager* pDetected) {
    m_pConfigured = pConfigured;
    m_pDetected = pDetected;
  }
  // 1: every serial port and the protocol choice (a gateway); 0: only ports
  // of definition value 0, no protocol choice (a panel's or frame's part).
  void SetAllPorts(int n) { m_nAllPorts = n; }

  BOOL OnInitDialog() override;
  void FillList();
  void OnEdit();
  CListCtrl& GetList() { return m_list; }

 private:
  CListCtrl m_list;
  CNX_MatrixManager* m_pConfigured = nullptr;
  CNX_MatrixManager* m_pDetected = nullptr;
  int m_nAllPorts = 1;
};

// "Ethernet Protocols": the servers and clients of the chosen Ethernet port.
class CEthernetControllersPage : public CPindralPortPage {
  DECLARE_DYNAMIC(CEthernetControllersPage)
 public:
  static constexpr UINT IDD = 4501;
  static constexpr int IDC_SERVERS = 4504;
  static constexpr int IDC_CLIENTS = 4505;
  static constexpr int IDC_CONTROLLER = 4510;
  static constexpr int IDC_EDIT_SERVER = 4511;
  static constexpr int IDC_EDIT_CLIENT = 4512;

  CEthernetControllersPage();
  BOOL OnInitDialog() override;
  void FillLists();
  // Edits the selected row of the server (FALSE) or client (TRUE) list.
  void OnEdit(BOOL bClients);
  CListCtrl& GetServers() { return m_servers; }
  CListCtrl& GetClients() { return m_clients; }

 private:
  CListCtrl m_servers;
  CListCtrl m_clients;
};

// "Coax Protocols": one row per coax port; the first one keeps its
// protocol.
class CCoaxPortsPage : public CPindralPortPage {
  DECLARE_DYNAMIC(CCoaxPortsPage)
 public:
  static constexpr UINT IDD = 508;
  static constexpr int IDC_PORTS = 1277;
  static constexpr int IDC_EDIT = 1278;

  CCoaxPortsPage();
  BOOL OnInitDialog() override;
  void FillList();
  void OnEdit();
  CListCtrl& GetList() { return m_list; }

 private:
  CListCtrl m_list;
};

// "Name Sync": whether the device may automate the logical database
// synchronisation.
class CPindralMiscPage : public CPropertyPage {
  DECLARE_DYNAMIC(CPindralMiscPage)
 public:
  static constexpr UINT IDD = 538;
  static constexpr int IDC_AUTOMATE = 1423;

  CPindralMiscPage();
  // Takes the device's automation flag at once, so that a sheet closed
  // without showing this page keeps it.
  void SetDevice(CNX_DownloadableDevice* pDevice);
  void SetConfig(CPindralConfig* pConfig) { m_pConfig = pConfig; }
  int GetAutomation() const { return m_nAutomation; }

  BOOL OnInitDialog() override;

 private:
  CNX_DownloadableDevice* m_pDevice = nullptr;
  CPindralConfig* m_pConfig = nullptr;
  int m_nAutomation = 0;
};
