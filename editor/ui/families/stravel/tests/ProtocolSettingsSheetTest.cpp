// "Change Protocol Settings" as a user drives it, on gateway records held
// in memory: the add dialog's name and type rules, the read-only protocol
// and port lists, the connections page's device ids, ranges and port
// boxes, the servers page's listening port and client limit, and the
// "Input & Output Ranges" view. Answering No at OK sends nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/families/stravel/ProtocolXMLParseDefnFile.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/families/stravel/ProtocolXMLAddConnServ.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIConnection.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIPortsPage.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIPropertyPage.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIServer.h"
#include "editor/ui/families/stravel/ProtocolXMLViewIO.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace protocoltest {

using Sheet = CProtocolXMLGUIEditSheet;
using Entry = CProtocolXMLGUIEntryPage;
using Add = CProtocolXMLAddConnServ;

// A failed screenshot marks the test as failed but does not stop it, since this is an EXPECT and
// the checks after it still run.
void Picture(CWnd& wnd, const char* name) { EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str())); }

// Builds an enabled, editable record. Settings and server addresses stay empty for the test to
// fill in. The protocol list matters: an entry that names just "XYTerm" is left out of the
// connections page, so the default "XY" makes the entry show up there.
ConnectionEntry Connection(const char* name, const char* type, const char* port,
                           std::vector<SettingPair> connectTo = {{"Protocol", "XY"}}) {
  ConnectionEntry e;
  e.strName = name;
  e.strType = type;
  e.strPort = port;
  e.strEnabled = "Yes";
  e.strEditable = "Yes";
  e.connectTo = std::move(connectTo);
  return e;
}

// The server counterpart of Connection(). It leaves the client limit at the record's own default.
ServerEntry Server(const char* name, const char* type, const char* port, const char* protocol = "XY") {
  ServerEntry e;
  e.strName = name;
  e.strType = type;
  e.strListeningPort = port;
  e.strEnabled = "Yes";
  e.strEditable = "Yes";
  e.connectTo = {{"Protocol", protocol}};
  return e;
}

// Reads the number stored with each row, not the row's text, and keeps the list's order. Comparing
// with a literal vector therefore checks sorting as well as content. The id must belong to a list
// box on that page, because the cast is unchecked.
std::vector<int> ItemNumbers(CWnd& page, int nId) {
  auto* list = static_cast<CListBox*>(page.GetDlgItem(nId));
  std::vector<int> out;
  for (int i = 0; i < list->GetCount(); ++i) out.push_back(static_cast<int>(list->GetItemData(i)));
  return out;
}

// Holds the records the sheet works on. A test fills them before the sheet runs and reads them
// again afterwards. GoogleTest builds a new fixture for each test, so no record carries over from
// one test to the next.
class ProtocolSettingsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every window must fit the smallest screen the editor supports.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    // The screen size has to be in the environment before the UI starts. The ASSERT that follows
    // stops the test if the size did not take effect, because the layout checks would then prove
    // nothing.
    uitest::InitUi();
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
    // No document: the device ids show bare.
    InstallStravelFrameEditor(StravelFrameEditAccess());
    // No definitions file is parsed in these tests, so the type lists are filled here, before a
    // dialog or sheet is given GetDefinitionList().
    m_defs.FillTypeLists();
    // Ten sources, numbered 0 to 9. Several expected values depend on this: inputs 10 and 40 lie
    // beyond the database, and a level with one allowed input has nine left to offer.
    m_ctx.SetLogicalCounts(10, 8);
  }
  // A window that a test leaves open is reported here. The screen size is taken out of the
  // environment so that it does not reach tests that run later in the same process.
  void TearDown() override {
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    unsetenv("VT_SCREEN_SIZE");
  }

  // Runs the sheet; the action ends it (OK is answered No).
  void RunSheet(const std::function<void(Sheet&)>& action, bool bOkAnsweredNo = true) {
    // The script must be set up before DoModal(), which does not return until the sheet closes.
    // The queued actions run from inside that modal loop.
    uitest::ModalScript script;
    script.Sheet(Sheet::kCaption, [&](CWnd& wnd) { action(dynamic_cast<Sheet&>(wnd)); });
    // The download question follows OK. A test that leaves the sheet with Cancel passes false,
    // since the question would then stay unanswered in the script.
    if (bOkAnsweredNo) script.MessageBox(Sheet::kQuestionCaption, Sheet::kDownloadQuestion, IDNO);
    // The sheet receives pointers to the fixture's own records. What OK writes into them can thus
    // be checked after RunSheet() returns, even though the download was declined.
    Sheet sheet(nullptr, (testenv::MakeTempDir("proto") + "/protocols.xml").c_str(), &m_xml, &m_protocols,
                &m_defs.GetDefinitionList());
    sheet.DoModal();
    // Holds for both ways out: OK with the download answered No, and Cancel.
    EXPECT_EQ(sheet.WasFrameUpdated(), 0);
  }
  template <class Page>
  static Page& Show(Sheet& sheet, Page& page) {
    // Switching pages posts work to the message queue, so the queue is drained before the caller
    // reads a control. The page comes back with its concrete type, which lets callers bind it in
    // one line.
    sheet.SetActivePage(&page);
    uitest::Drain();
    return page;
  }

  CNX_EditorContextFixture m_ctx;
  // Must stay declared after m_ctx. Members are built in declaration order and destroyed in
  // reverse, so the scope ends while the context it refers to still exists.
  CNX_EditorContextScope m_scope{m_ctx};
  CStravelXML m_xml;
  std::vector<ProtocolEntry> m_protocols;
  CProtocolXMLParseDefnFile m_defs;
};

// Runs the dialog by itself, without the sheet. The third constructor argument is FALSE for a new
// entry and TRUE for editing one with a preset name; the fourth chooses between a connection and a
// server.
TEST_F(ProtocolSettingsSheetTest, AddDialogCleansNamesAndRefusesDuplicates) {
  std::vector<StravelPortEntry> ports;
  {
    uitest::ModalScript script;
    script.Dialog(Add::IDD, [](CDialog& d) {
      // A pasted name: its dash and space go with one warning.
      d.SetDlgItemText(Add::IDC_NAME, "ab-c d");
      EXPECT_EQ(uitest::Text(d, Add::IDC_NAME), "abcd");
      auto* types = static_cast<CComboBox*>(d.GetDlgItem(Add::IDC_TYPE));
      // Without serial or coax ports a connection is a network client.
      ASSERT_EQ(types->GetCount(), 1);
      CString text;
      types->GetLBText(0, text);
      EXPECT_EQ(text, "Network Client");
      EXPECT_FALSE(uitest::Visible(d, Add::IDC_PORT));
      EXPECT_TRUE(uitest::LayoutFaults(d).empty());
      Picture(d, "protocol_add_connection.png");
      uitest::Click(d, IDCANCEL);
    });
    script.MessageBox("Invalid Name", nullptr, IDOK);
    Add dlg(&ports, &m_defs.GetDefinitionList(), FALSE, FALSE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Zero pending means the dialog and the warning both appeared. Without this check, a name
    // cleaned without a message would pass too.
    EXPECT_EQ(script.Pending(), 0);
  }
  {
    uitest::ModalScript script;
    script.Dialog(Add::IDD, [](CDialog& d) {
      uitest::Retype(d, Add::IDC_NAME, "Serial1");
      uitest::Click(d, IDOK);
      // The refused OK leaves the dialog open, so Cancel is needed to end the modal loop.
      uitest::Click(d, IDCANCEL);
    });
    script.MessageBox("Duplicate Connection Name Error",
                      "A connection with the name, Serial1, already exists.  Please enter a different name.", IDOK);
    Add dlg(&ports, &m_defs.GetDefinitionList(), FALSE, FALSE);
    // The stored name is in capitals while "Serial1" is typed, so the match has to ignore case.
    // The message still quotes the name as typed.
    dlg.m_existingNames.Add("SERIAL1");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // Edits an entry whose own name is in the list of existing names. Leaving "Abc" as it is gets
  // accepted, but "ABC", which differs in case alone, counts as a duplicate and is refused.
  for (const char* typed : {"Abc", "ABC"}) {
    const bool bKept = std::string(typed) == "Abc";
    uitest::ModalScript script;
    script.Dialog(Add::IDD, [&](CDialog& d) {
      EXPECT_EQ(uitest::Text(d, Add::IDC_NAME), "Abc");
      uitest::Retype(d, Add::IDC_NAME, typed);
      uitest::Click(d, IDOK);
      if (!bKept) uitest::Click(d, IDCANCEL);
    });
    // Queued just for the refused name; for "Abc" no message is expected and OK closes the dialog.
    if (!bKept) script.MessageBoxContaining("already exists", IDOK);
    Add dlg(&ports, &m_defs.GetDefinitionList(), TRUE, FALSE);
    dlg.m_existingNames.Add("Abc");
    dlg.SetName("Abc");
    dlg.SetTypeText("XYNetClient");
    EXPECT_EQ(dlg.DoModal(), bKept ? IDOK : IDCANCEL) << typed;
  }
}

TEST_F(ProtocolSettingsSheetTest, AddDialogOffersPortsByTypeAndPreselectsAServersType) {
  // With serial and coaxial ports both present the dialog offers three types, against one when the
  // port list is empty.
  std::vector<StravelPortEntry> ports = {{"Serial1", "Serial", "COM1", "Yes"}, {"XY1", "XYCoax", "XY1", "Yes"},
                                         {"Serial2", "Serial", "COM2", "Yes"}};
  {
    uitest::ModalScript script;
    script.Dialog(Add::IDD, [](CDialog& d) {
      CString type;
      auto* types = static_cast<CComboBox*>(d.GetDlgItem(Add::IDC_TYPE));
      types->GetLBText(types->GetCurSel(), type);
      EXPECT_EQ(type, "Serial");
      // "Serial2" is the second serial port, so this shows that the preset port was selected and
      // not simply the first one of the type.
      EXPECT_EQ(uitest::Text(d, Add::IDC_PORT), "Serial2");
      EXPECT_EQ(types->GetCount(), 3);
      uitest::Click(d, IDOK);
    });
    Add dlg(&ports, &m_defs.GetDefinitionList(), TRUE, FALSE);
    dlg.SetName("Term");
    // The record's type name differs from the text in the box: "XYTerminal" is shown as "Serial".
    // Pressing OK without a change must lead back to kTerminal and the same port.
    dlg.SetTypeText("XYTerminal");
    dlg.SetPortName("Serial2");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetTypeIndex(), Add::kTerminal);
    EXPECT_EQ(dlg.GetPortName(), "Serial2");
  }
  uitest::ModalScript script;
  script.Dialog(Add::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, Add::IDC_TYPE), "Telnet Server");
    Picture(d, "protocol_edit_server.png");
    uitest::Click(d, IDOK);
  });
  Add dlg(&ports, &m_defs.GetDefinitionList(), TRUE, TRUE);
  dlg.SetName("Tel");
  dlg.SetTypeText("XYTelnetServer");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // "XYTelnetServer" went in as a record name, was shown as "Telnet Server", and comes out as the
  // matching index although nothing was touched.
  EXPECT_EQ(dlg.GetTypeIndex(), Add::kTelnetServer);
}

TEST_F(ProtocolSettingsSheetTest, ProtocolsAndPortsShowYesInAnyCaseAndWriteItBack) {
  // The enabled state is spelled "yes" in one record and "YES" in the other. Both must show as
  // checked, and both must come back as "Yes".
  m_protocols = {{"Names", "SNMP", "Yes", "Yes", "yes", "", {}}, {"Pass", "XYPassThrough", "No", "Yes", "YES", "", {}}};
  m_xml.GetPorts() = {{"Serial1", "Serial", "COM1", "yes"}, {"Serial2", "Serial", "COM2", "No"}};
  RunSheet([](Sheet& sheet) {
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    CProtocolXMLGUIPropertyPage& protocols = Show(sheet, sheet.GetProtocolsPage());
    EXPECT_EQ(protocols.GetList().GetCheck(0), 1);
    EXPECT_EQ(protocols.GetList().GetCheck(1), 1);
    // The first protocol is not the pass-through one: no presence boxes.
    EXPECT_FALSE(uitest::Enabled(protocols, CProtocolXMLGUIPropertyPage::IDC_INPUT_PRESENCE));
    EXPECT_FALSE(uitest::Enabled(protocols, CProtocolXMLGUIPropertyPage::IDC_OUTPUT_PRESENCE));
    EXPECT_FALSE(uitest::Checked(protocols, CProtocolXMLGUIPropertyPage::IDC_INPUT_PRESENCE));
    Picture(sheet, "protocol_sheet_protocols.png");
    CProtocolXMLGUIPortsPage& ports = Show(sheet, sheet.GetPortsPage());
    EXPECT_EQ(ports.GetList().GetCheck(0), 1);
    EXPECT_EQ(ports.GetList().GetCheck(1), 0);
    Picture(sheet, "protocol_sheet_ports.png");
    uitest::Click(sheet, IDOK);
  });
  // OK writes the state back in one spelling, so "yes" and "YES" have both become "Yes" without a
  // click on the list.
  EXPECT_EQ(m_protocols[0].strEnabled, "Yes");
  EXPECT_EQ(m_protocols[1].strEnabled, "Yes");
  EXPECT_EQ(m_protocols[1].strInputPresence, "No");
  EXPECT_EQ(m_xml.GetPorts()[0].strEnabled, "Yes");
  EXPECT_EQ(m_xml.GetPorts()[1].strEnabled, "No");
}

TEST_F(ProtocolSettingsSheetTest, DeviceIdsAreTypedAddedAndWrittenAsRanges) {
  ConnectionEntry a = Connection("Alpha", "XYCoax", "XY1");
  // "Baud" is not a device id and must survive the rewrite. Id 9 is there from the start, to show
  // that added ids are merged with those already listed.
  a.settings = {{"Baud", "9600"}, {"DeviceId1", "9"}};
  m_xml.GetConnections() = {a, Connection("Beta", "XYCoax", "XY2")};
  RunSheet([](Sheet& sheet) {
    CProtocolXMLGUIConnection& page = Show(sheet, sheet.GetConnectionsPage());
    uitest::Retype(page, Entry::IDC_DEVICE_ID_EDIT, "5,10-12,600,7-3,-4");
    uitest::Click(page, Entry::IDC_DEVICE_ID_ADD);
    // From "5,10-12,600,7-3,-4" the page takes 5 and the range 10, 11, 12. The parts 600, 7-3
    // (start above end) and -4 add nothing and do not spoil the rest. With the 9 already there,
    // the sorted list is 5, 9, 10, 11, 12.
    EXPECT_EQ(ItemNumbers(page, Entry::IDC_DEVICE_IDS), (std::vector<int>{5, 9, 10, 11, 12}));
    uitest::Click(page, Entry::IDC_DEVICE_ID_DELETE_ALL);
    uitest::Retype(page, Entry::IDC_DEVICE_ID_EDIT, "2-8-9");
    uitest::Click(page, Entry::IDC_DEVICE_ID_ADD);
    // A part with two dashes is dropped as a whole; it is not read as 2-8 or 8-9. The text stays
    // in the edit, and the next check relies on that.
    EXPECT_TRUE(ItemNumbers(page, Entry::IDC_DEVICE_IDS).empty());
    // A typed space puts the text back without a word.
    uitest::Type(page, Entry::IDC_DEVICE_ID_EDIT, " ");
    EXPECT_EQ(uitest::Text(page, Entry::IDC_DEVICE_ID_EDIT), "2-8-9");
    // Enter in the edit adds what it holds.
    uitest::Retype(page, Entry::IDC_DEVICE_ID_EDIT, "3-5,9");
    // The key goes to the edit itself and must not act as the sheet's OK, because the checks after
    // it still need the sheet open.
    uitest::Key(page.GetDlgItem(Entry::IDC_DEVICE_ID_EDIT), VK_RETURN);
    uitest::Drain();
    EXPECT_EQ(ItemNumbers(page, Entry::IDC_DEVICE_IDS), (std::vector<int>{3, 4, 5, 9}));
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    Picture(sheet, "protocol_sheet_connections.png");
    uitest::Click(sheet, IDOK);
  });
  // Ids 3, 4 and 5 are joined into one range and 9 stays single. Ranges are written before single
  // ids, each kind is numbered from 1, and the old "DeviceId1" entry is replaced while "Baud"
  // keeps its place.
  const std::vector<SettingPair> expected = {
      {"Baud", "9600"}, {"DeviceIdRange1", "start=3 end=5"}, {"DeviceId1", "9"}};
  EXPECT_EQ(m_xml.GetConnections()[0].settings, expected);
  // Beta was never selected, so it must not pick up the ids entered for Alpha.
  EXPECT_TRUE(m_xml.GetConnections()[1].settings.empty());
}

TEST_F(ProtocolSettingsSheetTest, MovingInputsRebuildsTheLevelsRangesOnly) {
  ConnectionEntry a = Connection("Alpha", "XYCoax", "XY1");
  // One range for each of three levels, stored out of level order, so that the result shows which
  // entries were moved and which were merely renumbered.
  a.settings = {{"SrcRange1", "level=2 start=6 end=6"}, {"SrcRange2", "level=1 start=0 end=1"},
                {"SrcRange3", "level=0 start=40 end=40"}};
  m_xml.GetConnections() = {a};
  RunSheet([](Sheet& sheet) {
    CProtocolXMLGUIConnection& page = Show(sheet, sheet.GetConnectionsPage());
    // Beyond the database's sources an input keeps its number.
    EXPECT_EQ(uitest::Text(page.GetDlgItem(Entry::IDC_ALLOWED_INPUTS)), "");
    auto* allowed = static_cast<CListBox*>(page.GetDlgItem(Entry::IDC_ALLOWED_INPUTS));
    // The page opens on level 0, so of the three ranges just the one with input 40 is listed.
    ASSERT_EQ(allowed->GetCount(), 1);
    CString text;
    allowed->GetText(0, text);
    EXPECT_EQ(text, "40 - [IN 41]");
    uitest::PickCombo(page, Entry::IDC_LEVEL, 2);
    auto* available = static_cast<CListBox*>(page.GetDlgItem(Entry::IDC_AVAILABLE_INPUTS));
    // Ten sources less input 6, which level 2 already allows, leaves nine rows.
    ASSERT_EQ(available->GetCount(), 9);
    // Row and input number agree here, because the missing input 6 comes after both rows: rows 4
    // and 5 are inputs 4 and 5.
    available->SetSel(4);
    available->SetSel(5);
    uitest::Click(page, Entry::IDC_INPUT_ADD);
    EXPECT_EQ(ItemNumbers(page, Entry::IDC_ALLOWED_INPUTS), (std::vector<int>{4, 5, 6}));
    uitest::Click(sheet, IDOK);
  });
  // The edited level's old range is taken out and its new one is added at the end, where 4, 5 and
  // 6 have become one range. The ranges of levels 1 and 0 keep their values and order but move up
  // to SrcRange1 and SrcRange2.
  const std::vector<SettingPair> expected = {{"SrcRange1", "level=1 start=0 end=1"},
                                             {"SrcRange2", "level=0 start=40 end=40"},
                                             {"SrcRange3", "level=2 start=4 end=6"}};
  EXPECT_EQ(m_xml.GetConnections()[0].settings, expected);
}

TEST_F(ProtocolSettingsSheetTest, ServerPortBoxCorrectsWhatIsTyped) {
  ConnectionEntry client = Connection("Names", "XYNetClient", "");
  client.serverAddresses = {{"10.0.0.1", "52114"}};
  m_xml.GetConnections() = {client};
  RunSheet([](Sheet& sheet) {
    CProtocolXMLGUIConnection& page = Show(sheet, sheet.GetConnectionsPage());
    EXPECT_EQ(uitest::Text(page, Entry::IDC_SERVER_PORT), "52114");
    struct Case {
      const char* typed;
      const char* shown;
    };
    // A doubled zero shrinks to one, and 70000 is cut to 65535, the highest TCP port number.
    for (const Case& c : {Case{"0", "0"}, Case{"00", "0"}, Case{"70000", "65535"}}) {
      uitest::Retype(page, Entry::IDC_SERVER_PORT, c.typed);
      EXPECT_EQ(uitest::Text(page, Entry::IDC_SERVER_PORT), c.shown) << c.typed;
    }
    {
      // The message is modal and appears while the sheet's own script is still running, so a
      // nested script must be in place before the port is typed.
      uitest::ModalScript inner;
      inner.MessageBox(Entry::kPortCaption, CProtocolXMLGUIConnection::kReservedPort, IDOK);
      uitest::Retype(page, Entry::IDC_SERVER_PORT, "52113");
      // After the refusal the box falls back to "0", not to the 65535 left by the last case.
      EXPECT_EQ(uitest::Text(page, Entry::IDC_SERVER_PORT), "0");
    }
    // Cancel brings no download question, which is why RunSheet() gets false.
    uitest::Click(sheet, IDCANCEL);
  }, false);
}

TEST_F(ProtocolSettingsSheetTest, TwoConnectionsOnOneSerialPortRefuseOk) {
  // TermA and TermB share "Serial2". TermA also speaks "XY" and is listed on the page; TermB has
  // "XYTerm" alone and is hidden, yet it must still count as a user of the port.
  m_xml.GetConnections() = {Connection("TermA", "XYTerminal", "Serial2", {{"Protocol", "XY"}, {"Protocol", "XYTerm"}}),
                            Connection("TermB", "XYTerminal", "Serial2", {{"Protocol", "XYTerm"}}),
                            Connection("Coax", "XYCoax", "XY1")};
  uitest::ModalScript script;
  script.Sheet(Sheet::kCaption, [](CWnd& wnd) {
    auto& sheet = dynamic_cast<Sheet&>(wnd);
    CProtocolXMLGUIConnection& page = Show(sheet, sheet.GetConnectionsPage());
    // The terminal-only entry is not listed.
    EXPECT_EQ(page.GetEntryList().GetCount(), 2);
    uitest::Click(sheet, IDOK);
    // OK was refused and the sheet is still open, so Cancel has to end it.
    uitest::Click(sheet, IDCANCEL);
  });
  // The message names both connections, including the one the page does not list, and writes the
  // port as "Serial 2" with a space.
  script.MessageBox("",
                    "Serial 2 port can have only one connection.\nPlease consolidate the following connections:\n"
                    "\n   TermA\n   TermB",
                    IDOK);
  Sheet sheet(nullptr, "protocols.xml", &m_xml, &m_protocols, &m_defs.GetDefinitionList());
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(ProtocolSettingsSheetTest, DeletingTheCurrentConnectionShowsTheFirstWithItsIds) {
  // The two connections carry different ids, 7 and 8, so a device id list left over from the
  // deleted entry would be noticed.
  ConnectionEntry a = Connection("Alpha", "XYCoax", "XY1");
  a.settings = {{"DeviceId1", "7"}};
  ConnectionEntry b = Connection("Beta", "XYCoax", "XY2");
  b.settings = {{"DeviceId1", "8"}};
  m_xml.GetConnections() = {a, b};
  RunSheet([](Sheet& sheet) {
    CProtocolXMLGUIConnection& page = Show(sheet, sheet.GetConnectionsPage());
    uitest::PickList(page, Entry::IDC_ENTRIES, 1);
    EXPECT_EQ(ItemNumbers(page, Entry::IDC_DEVICE_IDS), std::vector<int>{8});
    {
      uitest::ModalScript inner;
      inner.MessageBox("Delete Connection",
                       "Are you sure you wish to delete connection Beta?  Operation cannot be undone.", IDYES);
      uitest::Click(page, Entry::IDC_DELETE);
    }
    // Deleting row 1 makes row 0 current, and the id list must be refilled from Alpha to match.
    EXPECT_EQ(page.GetCurrentEntry(), 0);
    EXPECT_EQ(ItemNumbers(page, Entry::IDC_DEVICE_IDS), std::vector<int>{7});
    uitest::Click(sheet, IDOK);
  });
  // The deletion shows in the records after OK, although the download to the frame was declined.
  ASSERT_EQ(m_xml.GetConnections().size(), 1u);
  EXPECT_EQ(m_xml.GetConnections()[0].strName, "Alpha");
}

TEST_F(ProtocolSettingsSheetTest, ServersPageChecksListeningPortAndClientLimit) {
  m_xml.GetServers() = {Server("Net", "XYNetServer", "52112"), Server("Tel", "XYTelnetServer", "24")};
  RunSheet([](Sheet& sheet) {
    CProtocolXMLGUIServer& page = Show(sheet, sheet.GetServersPage());
    // Both pages use the same set of control ids, and a client's server port box has no use on the
    // servers page.
    EXPECT_FALSE(uitest::Visible(page, Entry::IDC_SERVER_PORT));
    EXPECT_EQ(uitest::Text(page, Entry::IDC_MAX_CLIENTS_LABEL), "Max Clients:");
    uitest::PickList(page, Entry::IDC_ENTRIES, 1);
    // This box lets "00" stand and corrects "000" to "0", unlike the port box on the connections
    // page, which already turns "00" into "0".
    uitest::Retype(page, Entry::IDC_LISTENING_PORT, "00");
    EXPECT_EQ(uitest::Text(page, Entry::IDC_LISTENING_PORT), "00");
    uitest::Retype(page, Entry::IDC_LISTENING_PORT, "000");
    EXPECT_EQ(uitest::Text(page, Entry::IDC_LISTENING_PORT), "0");
    {
      uitest::ModalScript inner;
      // Tel is the current entry and Net already listens on 52112, so the clash is found between
      // servers. The box then goes back to "0".
      inner.MessageBox(Entry::kPortCaption, "Port 52112 is being used by Net server.  Please select another port",
                       IDOK);
      uitest::Retype(page, Entry::IDC_LISTENING_PORT, "52112");
      EXPECT_EQ(uitest::Text(page, Entry::IDC_LISTENING_PORT), "0");
      EXPECT_EQ(inner.Pending(), 0);
    }
    // The limit works while typing: 6 is accepted, the 5 would make 65 and is dropped, so "6"
    // remains. The highest value, 64, goes in whole.
    uitest::Retype(page, Entry::IDC_MAX_CLIENTS, "65");
    EXPECT_EQ(uitest::Text(page, Entry::IDC_MAX_CLIENTS), "6");
    uitest::Retype(page, Entry::IDC_MAX_CLIENTS, "64");
    Picture(sheet, "protocol_sheet_servers.png");
    uitest::Click(sheet, IDOK);
  });
  // The stored port is what the box last held: neither the original 24 nor the refused 52112.
  EXPECT_EQ(m_xml.GetServers()[1].strListeningPort, "0");
  EXPECT_EQ(m_xml.GetServers()[1].nMaxClients, 64);
}

TEST_F(ProtocolSettingsSheetTest, RangesViewListsEveryNumberAndSortsNaturally) {
  // Level 0 has a name and level 1 has none, so the rows show "0 - [Video]" for one and a bare "1"
  // for the other.
  m_ctx.SetLevels({"Video", ""}, 0x3);
  uitest::ModalScript script;
  script.Dialog(CProtocolXMLViewIO::IDD, [](CDialog& d) {
    auto& view = dynamic_cast<CProtocolXMLViewIO&>(d);
    // Each range is a level, a first and a last number, with one row per number: 5 to 7 gives
    // three, 10 one and 2 one. The range 9 to 8 runs backwards and gives none, so the total is
    // five; the one output range is backwards as well.
    EXPECT_EQ(view.GetInputRowCount(), 5);
    EXPECT_EQ(view.GetOutputRowCount(), 0);
    CProtocolXMLSortedAllowList& inputs = view.GetInputs();
    inputs.SortByColumn(1, TRUE);
    // The sort compares numbers, not characters: 2 comes first and 10 last, whereas plain text
    // order would put "10" before "2".
    EXPECT_EQ(inputs.GetItemText(0, 1), "2 - [S2]");
    EXPECT_EQ(inputs.GetItemText(1, 0), "1");
    EXPECT_EQ(inputs.GetItemText(4, 1), "10 - [IN 11]");
    EXPECT_EQ(inputs.GetItemText(4, 0), "0 - [Video]");
    inputs.SortByColumn(1, FALSE);
    EXPECT_EQ(inputs.GetItemText(0, 1), "10 - [IN 11]");
    EXPECT_TRUE(uitest::LayoutFaults(d).empty());
    Picture(d, "protocol_ranges_view.png");
    uitest::Click(d, IDOK);
  });
  CProtocolXMLViewIO view({{1, 5, 7}, {0, 10, 10}, {1, 2, 2}, {0, 9, 8}}, {{0, 3, 2}});
  view.DoModal();
}

TEST_F(ProtocolSettingsSheetTest, AnEntryOfATypeNotOfferedKeepsItAndAnEmptyPageIsGrey) {
  // A coaxial connection while the frame lists no coaxial port.
  m_xml.GetConnections() = {Connection("Coax", "XYCoax", "XY1")};
  RunSheet([](Sheet& sheet) {
    CProtocolXMLGUIConnection& page = Show(sheet, sheet.GetConnectionsPage());
    {
      uitest::ModalScript inner;
      inner.Dialog(Add::IDD, [](CDialog& d) {
        // Only the name is changed. The dialog cannot offer the coaxial type, and OK must still
        // leave the type and port as they were.
        uitest::Retype(d, Add::IDC_NAME, "Coax2");
        uitest::Click(d, IDOK);
      });
      uitest::Click(page, Entry::IDC_EDIT);
    }
    CString text;
    page.GetEntryList().GetText(0, text);
    EXPECT_EQ(text, "Coax2");
    // No servers: nothing to show or change.
    CProtocolXMLGUIServer& servers = Show(sheet, sheet.GetServersPage());
    for (int nId : {Entry::IDC_LEVEL, Entry::IDC_DEVICE_ID_EDIT, Entry::IDC_ALL_DEVICES, Entry::IDC_LISTENING_PORT,
                    Entry::IDC_MAX_CLIENTS})
      EXPECT_FALSE(uitest::Enabled(servers, nId)) << nId;
    // No dialog or message is queued for these two clicks: with no server to act on, they must
    // open nothing.
    uitest::Click(servers, Entry::IDC_EDIT);
    uitest::Click(servers, Entry::IDC_DELETE);
    uitest::Click(sheet, IDOK);
  });
  ASSERT_EQ(m_xml.GetConnections().size(), 1u);
  EXPECT_EQ(m_xml.GetConnections()[0].strName, "Coax2");
  EXPECT_EQ(m_xml.GetConnections()[0].strType, "XYCoax");
  EXPECT_EQ(m_xml.GetConnections()[0].strPort, "XY1");
  EXPECT_TRUE(m_xml.GetServers().empty());
}

// Each page's help request opens its topic; so do the two dialogs.
TEST_F(ProtocolSettingsSheetTest, HelpOpensTheTopicOfEachPageAndDialog) {
  CWinApp app{"Sadira"};
  app.m_pszHelpFilePath = "Sadira.chm";
  // Sends the help request to the window, lets it be handled, and reads the topic from the shared
  // help state, so the result reflects the latest request.
  auto helpOf = [](CWnd& wnd) {
    wnd.SendMessage(WM_COMMANDHELP, 0, 0);
    uitest::Drain();
    return GetHelpState().topic;
  };
  RunSheet([&](Sheet& sheet) {
    // The pages have different classes, so the table keeps base class pointers and one loop can
    // serve all four.
    const struct {
      CPropertyPage* page;
      UINT topic;
    } pages[] = {{&sheet.GetProtocolsPage(), 89}, {&sheet.GetConnectionsPage(), 88},
                 {&sheet.GetServersPage(), 86}, {&sheet.GetPortsPage(), 84}};
    for (const auto& p : pages) {
      Show(sheet, *p.page);
      EXPECT_EQ(helpOf(*p.page), p.topic);
    }
    uitest::Click(sheet, IDOK);
  });
  std::vector<StravelPortEntry> ports;
  // The same dialog has two topics, one for connections and one for servers, so it runs once in
  // each form.
  for (BOOL bServer : {FALSE, TRUE}) {
    uitest::ModalScript script;
    script.Dialog(Add::IDD, [&](CDialog& d) {
      EXPECT_EQ(helpOf(d), bServer ? 106u : 105u);
      uitest::Click(d, IDCANCEL);
    });
    Add dlg(&ports, &m_defs.GetDefinitionList(), FALSE, bServer);
    dlg.DoModal();
  }
  uitest::ModalScript script;
  script.Dialog(CProtocolXMLViewIO::IDD, [&](CDialog& d) {
    EXPECT_EQ(helpOf(d), 94u);
    uitest::Click(d, IDOK);
  });
  CProtocolXMLViewIO view;
  view.DoModal();
  // Closes the help opened above before TearDown() looks for windows that are still visible.
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

}  // namespace protocoltest
