// Every dialog of the editor that holds an IP address field, with a whole
// address typed over what the field holds as a user types it (the dots
// move on to the next field), then OK: what the dialog hands back (or what
// reaches the server it names) is the address as typed.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/app/mainwnd/NX_BackupDatabase.h"
#include "editor/app/mainwnd/StravelUserGroupDlg.h"
#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/link/tests/TestServers.h"
#include "editor/app/startup/EditorStartup.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/ProtocolXMLParseDefnFile.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/mastercontrol/McRecords.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/xylcd/PanelMonitoredConnectionsContainer.h"
#include "editor/model/xylcd/PanelMonitoredConnectionsGroup.h"
#include "editor/ui/devicecomm/AddressFields.h"
#include "editor/ui/devicecomm/DevicePortSettingsEditSheet.h"
#include "editor/ui/devicecomm/DevicePortSettingsPortPage.h"
#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/NX_CommSettingMain.h"
#include "editor/ui/devicecomm/NX_CommSettingsModifyIPDlg.h"
#include "editor/ui/devicecomm/SnmpIPEditDlg.h"
#include "editor/ui/devicecomm/SnmpTrapEditDlg.h"
#include "editor/ui/families/pindral/PindralAdvSettings.h"
#include "editor/ui/families/pindral/PindralCardPages.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardMain.h"
#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardWeb.h"
#include "editor/ui/framepages/NX_EditRouterFirmware.h"
#include "editor/ui/mastercontrol/EditCpAddFrame.h"
#include "editor/ui/mastercontrol/EditMCNetwork.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIConnection.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEntryPage.h"
#include "editor/ui/panels/NX_PanelMonitoredConnectionsDlg.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "editor/app/shell/SadiraApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Octets = addressfields::Octets;

// A text that does not parse fails the running test but does not stop it: EXPECT_TRUE records the
// failure with the text, and the caller goes on with whatever `o` holds, which starts as four
// zeros.
Octets Parse(const char* dotted) {
  Octets o{};
  EXPECT_TRUE(addressfields::ParseStrict(dotted, o)) << dotted;
  return o;
}
std::string Dotted(const Octets& o) { return addressfields::Format(o).GetString(); }
// For words in the order of addressfields::ToWord and FromWord. A master-control address is a
// DWORD too, so it would compile here and print its octets in the wrong order; those go through
// DottedLowFirst.
std::string Dotted(DWORD w) { return Dotted(addressfields::FromWord(w)); }
// The master-control records keep the first octet in the low byte.
DWORD LowFirst(const Octets& o) { return o[0] | (o[1] << 8) | (o[2] << 16) | (static_cast<DWORD>(o[3]) << 24); }
std::string DottedLowFirst(DWORD w) {
  return Dotted(Octets{static_cast<BYTE>(w), static_cast<BYTE>(w >> 8), static_cast<BYTE>(w >> 16),
                       static_cast<BYTE>(w >> 24)});
}
// Taking the array by reference keeps its length of four in the type, so a shorter buffer or a
// bare pointer does not compile.
std::string Dotted(const BYTE (&b)[4]) { return Dotted(Octets{b[0], b[1], b[2], b[3]}); }
// Copies octet by octet because a built-in array cannot be assigned; the dialogs that keep their
// address as BYTE[4] are seeded through this.
void Set(BYTE (&b)[4], const Octets& o) {
  for (int i = 0; i < 4; ++i) b[i] = o[i];
}

// Runs a modal dialog of a template id: the user types `typed` over the
// address field `field` and presses OK (and whatever `more` does first).
INT_PTR TypeAndOk(CDialog& dlg, UINT idd, int field, const char* typed,
                  const std::function<void(CDialog&)>& more = {}) {
  // The script is set up before DoModal, which returns once the dialog has ended. Its lambda holds
  // references to this function's parameters; that works because the script is a local and goes
  // when the function returns.
  uitest::ModalScript script;
  script.Dialog(idd, [&](CDialog& d) {
    // An empty std::function tests false here, and calling it would throw. It runs ahead of the
    // typing, so a row can fill other fields the dialog needs before OK, as the Add Frame row does
    // with the host name.
    if (more) more(d);
    uitest::TypeOver(d, field, typed);
    uitest::Click(d, IDOK);
  });
  // The dialog's own result goes back unchanged; the rows take every value but IDOK as a refusal.
  return dlg.DoModal();
}

// The engine's TCP/IP settings as the communication settings read and
// write them, in memory.
class CTcpHosts : public CCommSettingsHost {
 public:
  // The connection type, periods and retries are fixed answers, and their setters below report
  // success and drop the value. The address list is the one part with state, so it is all a row
  // can check afterwards.
  int GetConnectionType() const override { return 2; }
  int GetMaxRetries() const override { return 5; }
  int GetWaitPeriod() const override { return 5; }
  int GetPausePeriod() const override { return 5; }
  int GetWaitAfterConnect() const override { return 5; }
  BOOL GetIpFailover(int& nFailover) const override {
    nFailover = 0;
    return TRUE;
  }
  BOOL GetIpRetries(int& nRetries) const override {
    nRetries = 3;
    return TRUE;
  }
  BOOL GetIpAddressCount(int& nCount) const override {
    nCount = static_cast<int>(hosts.size());
    return TRUE;
  }
  BOOL GetIpAddress(CString& strAddress, int nEntry) const override {
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index. Out of
    // range returns FALSE and leaves strAddress as it was.
    if (nEntry < 0 || nEntry >= static_cast<int>(hosts.size())) return FALSE;
    strAddress = hosts[static_cast<size_t>(nEntry)].c_str();
    return TRUE;
  }
  BOOL SetConnectionType(int) override { return TRUE; }
  BOOL SetIpFailover(BOOL) override { return TRUE; }
  BOOL SetIpRetries(int) override { return TRUE; }
  // Clear and Add change the same vector that the count and the read above serve, so a reader sees
  // new addresses as soon as they are written.
  BOOL ClearIpAddresses() override {
    hosts.clear();
    return TRUE;
  }
  BOOL AddIpAddress(LPCSTR lpszAddress) override {
    // Builds a std::string from the text, so the caller's buffer may go after the call. The
    // pointer must not be null.
    hosts.emplace_back(lpszAddress);
    return TRUE;
  }
  // Public, since the row reads the outcome here once the dialog has closed.
  std::vector<std::string> hosts;
};

// The page of a sheet the user picks by its tab.
CDialog& ShowPage(CPropertySheet& sheet, CPropertyPage* page) {
  // Activate first, then drain, so the page change has been worked through before the caller types
  // into the page. `page` is dereferenced on return and must not be null.
  sheet.SetActivePage(page);
  uitest::Drain();
  return *page;
}

// One dialog's case. Results are plain strings, so a refusal or a wrong count appears in the
// failure message beside the address that was expected, and no such text can equal an address.
struct AddressRow {
  const char* dialog;
  // The address the field holds before the typing ("" when the dialog
  // always starts blank, at 0.0.0.0).
  const char* holds;
  // Opens the dialog holding `start`, types `typed` over its address, OK;
  // returns the address the dialog hands back ("refused" when OK did not
  // end it).
  std::function<std::string(const char* start, const char* typed)> run;
  // What the user types over 0.0.0.0: a dialog that refuses an address
  // with a 0 part is given one without.
  const char* overBlank = "127.0.0.1";
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of AddressRow.
// Without it a failing case would print the struct's raw bytes instead of the dialog's name.
void PrintTo(const AddressRow& r, std::ostream* os) { *os << r.dialog; }

const std::vector<AddressRow>& AddressRows() {
  // Built on the first call and kept for the process. gtest asks for the rows while it registers
  // the cases, before any SetUp has run, so a row may hold text and closures but must not create a
  // window or dialog outside `run`.
  static const std::vector<AddressRow> rows = {
      {"Communication settings: Add", "192.168.7.40",
       [](const char* start, const char* typed) {
         // Declared before the dialog, which keeps a pointer to it, and so destroyed after it. The
         // list starts empty: `start` is put straight into the field below, not into the hosts, so
         // that one host at the end can come from Add alone.
         CTcpHosts hosts;
         CNX_CommSettingMain dlg(nullptr, &hosts);
         uitest::ModalScript script;
         script.Dialog(CNX_CommSettingMain::IDD, [&](CDialog& d) {
           // What the field shows before the user types over it.
           addressfields::Show(d, CNX_CommSettingMain::IDC_ADDRESS, Parse(start));
           uitest::TypeOver(d, CNX_CommSettingMain::IDC_ADDRESS, typed);
           // Add moves the typed address from the field into the dialog's list; OK then hands the
           // list to the host. A missing or doubled entry is caught by the count after DoModal.
           uitest::Click(d, CNX_CommSettingMain::IDC_ADD);
           uitest::Click(d, IDOK);
         });
         if (dlg.DoModal() != IDOK) return std::string("refused");
         if (hosts.hosts.size() != 1) return std::string("not one host");
         return hosts.hosts[0];
       }},
      {"Modify Host (communication settings)", "192.168.7.40",
       [](const char* start, const char* typed) {
         CNX_CommSettingsModifyIPDlg dlg(1001, Parse(start));
         if (TypeAndOk(dlg, CNX_CommSettingsModifyIPDlg::IDD, CNX_CommSettingsModifyIPDlg::IDC_ADDRESS, typed) != IDOK)
           return std::string("refused");
         return Dotted(dlg.GetAddress());
       }},
      {"Permitted Manager Destination (SNMP)", "192.168.7.40",
       [](const char* start, const char* typed) {
         CSnmpIPEditDlg dlg;
         // m_address is both input and output: set before DoModal, read after it. The dialog
         // object outlives its window, so the member can still be read then.
         Set(dlg.m_address, Parse(start));
         if (TypeAndOk(dlg, CSnmpIPEditDlg::IDD, CSnmpIPEditDlg::IDC_ADDRESS, typed) != IDOK)
           return std::string("refused");
         return Dotted(dlg.m_address);
       }},
      {"Edit Trap Destination (SNMP)", "192.168.7.40",
       [](const char* start, const char* typed) {
         CSnmpTrapEditDlg dlg;
         Set(dlg.m_address, Parse(start));
         dlg.m_versionWords.Add("SNMPv1");
         dlg.m_communityNames.Add("public");
         if (TypeAndOk(dlg, CSnmpTrapEditDlg::IDD, CSnmpTrapEditDlg::IDC_ADDRESS, typed) != IDOK)
           return std::string("refused");
         return Dotted(dlg.m_address);
       }},
      {"Add Frame (master-control panel)", "",
       [](const char*, const char* typed) {
         CEditCpAddFrame dlg;
         // The host name goes in through `more`, ahead of the address. This dialog takes no
         // earlier address, so the row's `holds` is empty and the start argument is ignored.
         if (TypeAndOk(dlg, CEditCpAddFrame::IDD, CEditCpAddFrame::IDC_ADDRESS, typed,
                       [](CDialog& d) { uitest::Retype(d, CEditCpAddFrame::IDC_HOST, "MC1"); }) != IDOK)
           return std::string("refused");
         return DottedLowFirst(dlg.GetEntry().address);
       }},
      {"Monitored Connections (Modify)", "192.168.7.40",
       [](const char* start, const char* typed) {
         PanelMonitoredConnectionsContainer connections;
         PanelMonitoredConnectionsGroup group;
         group.Addresses().push_back(addressfields::ToWord(Parse(start)));
         connections.Groups().push_back(group);
         CNX_PanelMonitoredConnectionsDlg dlg;
         dlg.SetConnections(connections);
         uitest::ModalScript script;
         script.Dialog(CNX_PanelMonitoredConnectionsDlg::IDD, [&](CDialog& d) {
           // The group is picked before the address, because the address list belongs to the
           // chosen group.
           uitest::PickList(d, CNX_PanelMonitoredConnectionsDlg::IDC_GROUPS, 0);
           // Modify takes the address out of the list into the field; Add
           // puts what was typed over it back.
           uitest::PickList(d, CNX_PanelMonitoredConnectionsDlg::IDC_ADDRESSES, 0);
           uitest::Click(d, CNX_PanelMonitoredConnectionsDlg::IDC_MODIFY_ADDRESS);
           uitest::TypeOver(d, CNX_PanelMonitoredConnectionsDlg::IDC_ADDRESS, typed);
           uitest::Click(d, CNX_PanelMonitoredConnectionsDlg::IDC_ADD_ADDRESS);
           uitest::Click(d, IDOK);
         });
         if (dlg.DoModal() != IDOK) return std::string("refused");
         // Writes over the container that seeded the dialog. One group with one address must
         // remain: had Modify left the old address in the list, Add would have made it two and the
         // row would report that instead of an address.
         dlg.GetConnections(connections);
         if (connections.Groups().size() != 1 || connections.Groups()[0].Addresses().size() != 1)
           return std::string("not one address");
         return Dotted(connections.Groups()[0].Addresses()[0]);
       }},
      {"Stravel user group (port IP)", "192.168.7.40",
       [](const char* start, const char* typed) {
         CNX_StravelUserGroup group;
         group.SetName("Engineers");
         group.SetPort("IP");
         group.SetIPAddress(addressfields::ToWord(Parse(start)));
         // The dialog edits `group` itself, so the result is read from the group after OK and not
         // from the dialog.
         CStravelUserGroupDlg dlg(group, {1});
         if (TypeAndOk(dlg, CStravelUserGroupDlg::IDD, CStravelUserGroupDlg::IDC_ADDRESS, typed) != IDOK)
           return std::string("refused");
         return Dotted(group.GetIPAddress());
       }},
      {"Add Pindral: control card", "192.168.7.40",
       [](const char* start, const char* typed) {
         CPindralGateway added;
         uitest::ModalScript script;
         script.Sheet("Add Pindral", [&](CWnd& w) {
           // The script finds the sheet by its caption and passes a plain CWnd. Casting to a
           // reference throws std::bad_cast if another kind of window bears that caption, where a
           // pointer cast would yield null.
           auto& sheet = dynamic_cast<CPindralConfigurationSheet&>(w);
           CDialog& card = ShowPage(sheet, sheet.GetControlCardPage());
           // What the card shows before the user types over it.
           addressfields::Show(card, CPindralCtrlCard::IDC_IP, Parse(start));
           uitest::TypeOver(card, CPindralCtrlCard::IDC_IP, typed);
           uitest::Click(sheet, IDOK);
         });
         // Goes through the registered flow, which InstallEditorStartup puts in place during
         // SetUp. A result of 1 counts as accepted and fills `added`; any other value is reported
         // as a refusal.
         if (CNX_RouterWindowFlows::Get().addPindral(nullptr, added, 14) != 1) return std::string("refused");
         return Dotted(addressfields::FromWord(added.GetConfig()->GetSystemInfo().GetConfigIpAddress()));
       }},
      {"Stravel Communication Settings: ENET 2", "192.168.7.40",
       [](const char* start, const char* typed) {
         CStravelRouter frame;
         frame.SetFrameID(6);
         CDevicePortSettingsList ports;
         ports.Assign(*frame.GetNetworkPorts());
         // The second port, index 1, is edited on sheet page 2 below, so the two indexes differ by
         // one. This reference is used for seeding alone; after the sheet has run, the port is
         // fetched from the list again.
         CDevicePortSettings& enet2 = ports.GetPorts()[1];
         enet2.SetEnabledState(1);
         enet2.SetConfigedIPAddress(start);
         enet2.SetConfigedGateway("10.0.1.1");
         enet2.SetConfigedSubnet("255.255.255.0");
         uitest::ModalScript script;
         script.Sheet("Communication Settings", [&](CWnd& w) {
           auto& sheet = dynamic_cast<CDevicePortSettingsEditSheet&>(w);
           sheet.SetActivePage(2);
           uitest::Drain();
           CDialog& page = *sheet.GetPage(2);
           uitest::Click(page, CDevicePortSettingsPortPage::IDC_PROGRAMMED);
           uitest::TypeOver(page, CDevicePortSettingsPortPage::IDC_IP_ADDRESS, typed);
           uitest::Click(sheet, IDOK);
         });
         // The sheet works on `ports`, filled from the frame's own list, and the row reads its
         // result there. The frame's ports are not looked at again.
         CDevicePortSettingsEditSheet sheet(&frame, 1, &ports);
         if (sheet.DoModal() != IDOK) return std::string("refused");
         return std::string(ports.GetPorts()[1].GetConfigedIPAddress().GetString());
       }},
      {"Master Control Frame: Network (gateway)", "192.168.7.40",
       [](const char* start, const char* typed) {
         CNX_MasterControlFrame frame;
         frame.SetDeviceID(7);
         McNetworkTable table{};
         frame.GetNetworkTable(table);
         table.entries[2].address = LowFirst(Parse(start));
         frame.SetNetworkTable(table);
         uitest::ModalScript script;
         script.Sheet("Master Control Frame", [&](CWnd& w) {
           auto& sheet = dynamic_cast<CEditVestraMasterControl&>(w);
           CPropertyPage* page = sheet.GetSlot(CEditVestraMasterControl::kNetworkSlot);
           CDialog& network = ShowPage(sheet, page);
           // The change box is ticked before the typing, so the gateway field is meant to be open
           // for input by then.
           uitest::Tick(network, CEditMCNetwork::IDC_CHANGE, true);
           uitest::TypeOver(network, CEditMCNetwork::IDC_GATEWAY_ADDRESS, typed);
           uitest::Click(sheet, IDOK);
         });
         // The result of Edit is not used. If the sheet does not adopt the edit, the table still
         // holds the starting address, and the row returns that instead of "refused".
         frame.Edit(nullptr);
         frame.GetNetworkTable(table);
         return DottedLowFirst(table.entries[2].address);
       }},
      {"Control Card(s) page (Download IP Info), Morvessa", "192.168.7.40",
       [](const char* start, const char* typed) {
         CNX_MorvessaRouter frame;
         frame.SetControlStyle(2);
         frame.SetFrameID(3);
         frame.SetFrameSize(1);
         // Handed to the frame's manager two lines on and not deleted here. The pointer is still
         // used after the handover to fill the card, so this relies on the manager keeping this
         // very object; the result is later read through the manager.
         auto* card = new CNX_ControlCard;
         card->SetCardIndex(0);
         frame.GetControlCardManager()->SetControlCard(0, card);
         card->SetStatus(1, 1, 1, 0, 0x0302, 0x0103);
         card->SetIPAddress(0x0A000005, TRUE);
         card->SetIPAddress(addressfields::ToWord(Parse(start)), FALSE);
         card->SetGatewayAddress(0xC0A80101, FALSE);
         card->SetNetMask(0xFFFF0000, FALSE);
         // Page and sheet are both locals, with the page declared first: the sheet keeps a pointer
         // to it, and locals are destroyed in reverse order, so the page outlasts the sheet.
         CNX_EditRouterFirmware page(&frame);
         CPropertySheet sheet("Edit Frame");
         sheet.AddPage(&page);
         uitest::ModalScript script;
         script.Sheet("Edit Frame", [&](CWnd&) {
           uitest::Click(page, CNX_EditRouterFirmware::IDC_PROGRAMMED);
           uitest::TypeOver(page, CNX_EditRouterFirmware::IDC_IP_ADDRESS, typed);
           sheet.PressButton(PSBTN_OK);
         });
         // As with the master-control frame, the result is dropped: an edit that was not taken
         // over shows as the starting address still on the card.
         sheet.DoModal();
         return Dotted(addressfields::FromWord(frame.GetControlCardManager()->GetControlCard(0)->GetIPAddress(FALSE)));
       }},
      {"Morvessa Control Card: time server", "192.168.7.40",
       [](const char* start, const char* typed) {
         CNX_ControlCard card;
         const Octets server = Parse(start);
         // The card takes the time server as four raw bytes, not as a word, so no byte order is
         // involved on the way in or out.
         const BYTE bytes[4] = {server[0], server[1], server[2], server[3]};
         card.SetTimeServerAddressBytes(bytes);
         card.SetServerTimeout(4000);
         card.SetTimeZone(345);
         CNX_MorvessaCtrlCardMain sheet("Control Card", &card, 5, "norvex");
         uitest::ModalScript script;
         script.Sheet("Control Card", [&](CWnd&) {
           CDialog& page = ShowPage(sheet, &sheet.GetTimeServerPage());
           uitest::TypeOver(page, CNX_MorvessaCtrlCardWeb::IDC_TIME_SERVER, typed);
           uitest::Click(sheet, IDOK);
         });
         if (sheet.DoModal() != IDOK) return std::string("refused");
         BYTE out[4] = {};
         card.GetTimeServerAddressBytes(out);
         return Dotted(out);
       }},
      {"Backup to a typed router server", "",
       [](const char*, const char* typed) {
         // The server the archive goes to listens on this address alone:
         // the archive reaches it only when the address lands as typed.
         static constexpr const char* kServer = "127.0.0.1";
         // Runs inside the test. If it cannot start, the row returns at once, before the shared
         // port setting has been touched, so there is nothing to restore on that path.
         devicecomm_test::FtpServer server;
         if (!server.Start("", kServer)) return std::string("no server");
         std::filesystem::create_directories(server.Root() + "/vflash:/backsys");
         // The port is a profile setting that outlives this row. It is saved here, pointed at the
         // test server's own port, and put back after the dialog; a return added in between would
         // leave later transfers on a dead port.
         const int oldPort = static_cast<int>(GetProfileInt("DeviceNetwork", "FtpPort", 21));
         WriteProfileInt("DeviceNetwork", "FtpPort", server.Port());
         const std::string dir = testenv::MakeTempDir("typedserver");
         // One small file for each extension of the set, all beside A.da4, so the backup finds a
         // complete database under the name A.
         for (int i = 0; i < CNX_DatabaseFileSet::kExtensionCount; ++i)
           std::ofstream(dir + "/A" + CNX_DatabaseFileSet::Extension(i)) << "A";
         CSadiraDoc doc;
         // The qualified call runs the base version even if CSadiraDoc overrides it: the document
         // gets its path and nothing more from the derived class.
         doc.CDocument::SetPathName((dir + "/A.da4").c_str(), FALSE);
         CNX_BackupDatabase dlg(nullptr, &doc);
         {
           uitest::ModalScript script;
           script.Dialog(CNX_BackupDatabase::IDD, [&](CDialog& d) {
             uitest::Click(d, CNX_BackupDatabase::IDC_ROUTER_SERVER);
             uitest::TypeOver(d, CNX_BackupDatabase::IDC_ADDRESS, typed);
             uitest::Type(d, CNX_BackupDatabase::IDC_USER, "dev");
             uitest::Type(d, CNX_BackupDatabase::IDC_PASSWORD, "secret");
             uitest::Click(d, CNX_BackupDatabase::IDC_OK);
           });
           // The transfer window is expected but left alone; the handler presses nothing in it.
           script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
           script.MessageBox("", "The backup completed successfully.", IDOK);
           dlg.DoModal();
         }
         WriteProfileInt("DeviceNetwork", "FtpPort", oldPort);
         // Whether the backup worked is judged by the file in the server's folder, not by the
         // dialog's result, which is ignored.
         const bool arrived = std::filesystem::exists(server.Root() + "/vflash:/backsys/Backup.zip");
         std::filesystem::remove_all(dir);
         return arrived ? std::string(kServer) : std::string("nothing reached ") + kServer;
       }},
      {"Change Protocol Settings: Connections (Stravel)", "192.168.7.40",
       [](const char* start, const char* typed) {
         ConnectionEntry client;
         client.strName = "Names";
         client.strType = "XYNetClient";
         client.strEnabled = "Yes";
         client.strEditable = "Yes";
         client.connectTo = {{"Protocol", "XY"}};
         // Exactly one address, so that the page shows it and the count below can tell a replaced
         // address from an added one.
         client.serverAddresses = {{start, "52114"}};
         CStravelXML xml;
         xml.GetConnections() = {client};
         std::vector<ProtocolEntry> protocols;
         CProtocolXMLParseDefnFile definitions;
         // The type lists are filled before the sheet receives a pointer to the definition list.
         definitions.FillTypeLists();
         const std::string dir = testenv::MakeTempDir("protocols");
         {
           uitest::ModalScript script;
           script.Sheet(CProtocolXMLGUIEditSheet::kCaption, [&](CWnd& w) {
             auto& sheet = dynamic_cast<CProtocolXMLGUIEditSheet&>(w);
             CDialog& page = ShowPage(sheet, &sheet.GetConnectionsPage());
             uitest::TypeOver(page, CProtocolXMLGUIEntryPage::IDC_SERVER_IP, typed);
             uitest::Click(sheet, IDOK);
           });
           // Nothing is sent: the records hold what was typed.
           script.MessageBox(CProtocolXMLGUIEditSheet::kQuestionCaption, CProtocolXMLGUIEditSheet::kDownloadQuestion,
                             IDNO);
           // The sheet gets pointers to `xml`, `protocols` and the definitions, all declared
           // outside this block, so they outlive it. The edit lands in `xml`, which is read once
           // the sheet is gone.
           CProtocolXMLGUIEditSheet sheet(nullptr, (dir + "/protocols.xml").c_str(), &xml, &protocols,
                                          &definitions.GetDefinitionList());
           sheet.DoModal();
         }
         std::filesystem::remove_all(dir);
         const auto& addresses = xml.GetConnections()[0].serverAddresses;
         if (addresses.size() != 1) return std::string("not one server address");
         return std::string(addresses[0].strHost.GetString());
       },
       // The page takes no server address with a 0 part.
       "172.16.254.1"},
      {"Add Pindral: Advanced, time server", "192.168.7.40",
       [](const char* start, const char* typed) {
         CPindralGateway added;
         uitest::ModalScript script;
         script.Sheet("Add Pindral", [&](CWnd& w) {
           auto& sheet = dynamic_cast<CPindralConfigurationSheet&>(w);
           CDialog& card = ShowPage(sheet, sheet.GetControlCardPage());
           // Opens the "Advance Settings" sheet, which the second script below answers. That sheet
           // is finished inside this click, so the OK on the outer sheet comes last and takes the
           // advanced values along.
           uitest::Click(card, CPindralCtrlCard::IDC_ADVANCED);
           uitest::Click(sheet, IDOK);
         });
         script.Sheet("Advance Settings", [&](CWnd& w) {
           auto& sheet = dynamic_cast<CPindralAdvSettingSheet&>(w);
           CDialog& time = ShowPage(sheet, &sheet.GetTimeServerPage());
           // NTP is chosen before the address is shown and typed, since the address belongs to
           // that choice.
           uitest::Click(time, CPindralAdvTimeServerPage::IDC_NTP);
           // What the page shows before the user types over it.
           addressfields::Show(time, CPindralAdvTimeServerPage::IDC_ADDRESS, Parse(start));
           uitest::TypeOver(time, CPindralAdvTimeServerPage::IDC_ADDRESS, typed);
           uitest::Click(sheet, IDOK);
         });
         if (CNX_RouterWindowFlows::Get().addPindral(nullptr, added, 14) != 1) return std::string("refused");
         // Reads the time server's address, a different field of the same system info that the
         // control card row checks.
         return Dotted(addressfields::FromWord(added.GetConfig()->GetSystemInfo().GetTimeServerAddress()));
       }},
  };
  return rows;
}

class AddressFields : public ::testing::TestWithParam<AddressRow> {
 protected:
  void SetUp() override {
    // The UI is brought up before the installation, which registers window resources such as the
    // progress animations.
    uitest::InitUi();
    // The sheets the router window opens, as the program installs them.
    InstallEditorStartup();
  }
  // A member, so it exists before SetUp calls InstallEditorStartup, which requires an application
  // object. Each case has a new one, while the installation happens once per process; the
  // installed callbacks therefore look up the current application on each call instead of keeping
  // a pointer.
  CSadiraApp m_app;
};

// "10.1.2.3" typed over the address a field holds, and "127.0.0.1" over
// 0.0.0.0 (the row's own address where a 0 part is refused), land as
// typed (they came out "101.0.1.0" and "127.0.1.0").
TEST_P(AddressFields, AWholeTypedAddressLandsAsTyped) {
  const AddressRow& row = GetParam();
  // Tests the first character: an empty string means the dialog cannot be seeded, and the first
  // check is skipped. A null pointer here would crash, so a row uses "" for none.
  if (*row.holds) {
    EXPECT_EQ(row.run(row.holds, "10.1.2.3"), "10.1.2.3") << row.dialog;
  }
  // Runs even if the check above failed, as EXPECT does not end the test. `run` builds its dialog
  // and data afresh, so the first pass leaves nothing in the field for this one.
  EXPECT_EQ(row.run("0.0.0.0", row.overBlank), row.overBlank) << row.dialog;
}

INSTANTIATE_TEST_SUITE_P(Editor, AddressFields, ::testing::ValuesIn(AddressRows()),
                         [](const ::testing::TestParamInfo<AddressRow>& info) {
                           std::string name;
                           // gtest accepts letters, digits and underscores in a name and stops on
                           // an empty or repeated one. The text is cut at the first parenthesis:
                           // "Control Card(s) page (Download IP Info), Morvessa" becomes
                           // "ControlCard". A new row must therefore differ from the others before
                           // its first parenthesis.
                           for (const char* p = info.param.dialog; *p && *p != '('; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
