// The Pindral configuration sheet as a user drives it: the gateway's Edit
// and the router window's add flow, the pages each owner gets, the control
// and detected card pages, the port pages with the options dialog, the
// advanced settings and the help topics, read back from the gateway.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/pindral/EditOptionsDlg.h"
#include "editor/ui/families/pindral/PindralAdvSettings.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/families/pindral/PindralGatewayEditing.h"
#include "editor/ui/families/pindral/PindralMappingSheet.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using Sheet = CPindralConfigurationSheet;
using Options = CEditOptionsDlg;

// A failed screenshot is recorded as a test failure but does not stop the handler, so the sheet
// still gets its closing click and the modal loop ends.
void Picture(CWnd& wnd, const char* name) { EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str())); }

// The cast is to a reference, so a window of another type throws std::bad_cast here instead of
// handing the caller a null pointer to trip over later.
Sheet& AsSheet(CWnd& wnd) { return dynamic_cast<Sheet&>(wnd); }

// Callers must pass a page the sheet really has, since the coax, detected and control card getters
// return null for some owners. The template keeps the page's own type, so the caller can reach its
// members without a cast.
template <class Page>
Page& Show(Sheet& sheet, Page* pPage) {
  // EXPECT records a null page but does not return, because a function that returns a reference
  // cannot use ASSERT.
  EXPECT_NE(pPage, nullptr);
  sheet.SetActivePage(pPage);
  // The queue is emptied after the page switch, so callers read the controls once the messages
  // posted by the activation are handled.
  uitest::Drain();
  return *pPage;
}

// The rows of a report list, cells joined by "|".
std::vector<std::string> Rows(CListCtrl& list) {
  std::vector<std::string> out;
  // A list without a header control counts as one column. Empty cells keep their separators:
  // "Serial 1|Norvex Serial||||" is six cells, of which the last four are blank.
  const int columns = list.GetHeaderCtrl() ? list.GetColumnCount() : 1;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::string line;
    for (int c = 0; c < columns; ++c) line += std::string(c ? "|" : "") + list.GetItemText(row, c).GetString();
    out.push_back(line);
  }
  return out;
}

// The match is on the whole text of the first column and the topmost hit wins. The result is -1
// when no row matches, and some tests check for exactly that to prove a row is absent.
int FindRow(CListCtrl& list, const char* first) {
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (list.GetItemText(row, 0) == first) return row;
  return -1;
}

// A click on a row's first cell, then (when wanted) on its value cell.
void ClickCell(CListCtrl& list, int row, int column) {
  // One call makes one click. Opening a value editor takes two calls, because a click on the value
  // of an unselected row does no more than select it. The ASSERT below returns from this helper
  // alone; the calling test goes on with a failure recorded.
  CRect rc;
  ASSERT_TRUE(list.GetItemRect(row, &rc, LVIR_BOUNDS));
  // The point lies 8 pixels inside the wanted column and halfway down the row. With a left edge of
  // 0 and a first column 120 wide, column 1 is clicked at x = 0 + 8 + 120 = 128.
  int x = rc.left + 8;
  for (int c = 0; c < column; ++c) x += list.GetColumnWidth(c);
  uitest::ClickAt(&list, CPoint(x, (rc.top + rc.bottom) / 2));
  uitest::Drain();
}

// Column 0 holds the name, so this selects the row without opening the editor of its value cell.
void SelectRow(CListCtrl& list, int row) { ClickCell(list, row, 0); }

// Types over the open in-place editor and ends it by moving the focus.
void CommitEditor(CListCtrl& list, const char* text) {
  // The editor must already be open, as it is looked up by its id among the list's children.
  // Giving the focus to the list is what makes the editor write its text into the cell, so the
  // cell may be read only after this returns.
  uitest::Retype(list, CEditableListCtrl::kEditorId, text);
  list.SetFocus();
  uitest::Drain();
}

std::string StoredOption(const CEditOptionsDlg& dlg, int option) {
  CString value;
  return dlg.m_protocol.GetOption(option, value) ? value.GetString() : "<none>";
}

std::string Option(const CPindralConfig& config, int port, int index, int option) {
  CPindralPort p;
  CPindralProtocol protocol;
  CString value;
  if (!config.GetPort(port, p) || !p.GetProtocol(index, protocol) || !protocol.GetOption(option, value)) return "<none>";
  return value.GetString();
}

// Gives each test one gateway in a device list, with the editing hooks wired to counters. The
// hooks and the flow registry are process-wide, so whatever SetUp installs TearDown has to take
// out again.
class PindralSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every window must fit the smallest screen the editor supports.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    // The screen size is set in the environment before this call, and the assertion after it
    // proves the size took effect. Without that check the layout tests could pass on a larger
    // screen.
    uitest::InitUi();
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // The hooks capture this fixture: the first hands out the device list, the other two count
    // their calls. They must not outlive the fixture, which is why TearDown installs an empty set.
    InstallPindralGatewayEditing({[this] { return &m_list; }, [this] { ++m_modified; }, [this] { ++m_fitted; }});
    m_pGateway = new CPindralGateway;
    m_pGateway->SetFrameId(13);
    m_pGateway->SetDefaultConfiguration(1);
    m_list.AddDevice(m_pGateway);
    // The gateway is made to look like one that is already known and settled. Status 2 is the
    // starting value that tests compare against, so a later NeedsDownload can only come from the
    // edit under test.
    m_pGateway->SetNewDeviceFlag(0);
    m_list.SetDeviceStatus(m_pGateway->GetDeviceID(), 2, 0);
  }
  void TearDown() override {
    // Help windows opened by a test are closed first, so that they do not carry over into the next
    // one.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    CNX_RouterWindowFlows::Get().Reset();
    CNX_DownloadableDevice::InstallEditor(CPindralGateway::kTypeCode, nullptr);
    CPindralGateway::SetAddDialog(nullptr);
    // Replaces the hooks that hold a pointer to this fixture before the fixture is destroyed.
    InstallPindralGatewayEditing({});
    uitest::Drain();
    unsetenv("VT_SCREEN_SIZE");
  }
  int Status() const { return m_list.GetDeviceStatus(m_pGateway->GetDeviceID()); }

  CWinApp m_app;
  CNX_DeviceList m_list;
  CPindralGateway* m_pGateway = nullptr;
  // Counts calls of the second hook. It is never set back within a test, so tests with two edits
  // expect the running total.
  int m_modified = 0;
  int m_fitted = 0;
};

// ---------------------------------------------------------------------------
// Edit and Add

TEST_F(PindralSheetTest, EditingTheBaudRateOfPortZeroAsksForADownload) {
  // The script must exist before the modal call. Its handlers are only registered here and run
  // later, inside Edit at the end of the test, when a window with the matching title or id opens.
  uitest::ModalScript script;
  script.Sheet("Edit Pindral", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    EXPECT_EQ(uitest::LayoutFaults(w), std::vector<CString>());
    CSerialPortsPage& page = Show(sheet, &sheet.GetSerialPage());
    CListCtrl& list = page.GetList();
    ASSERT_GE(list.GetItemCount(), 2);
    EXPECT_EQ(Rows(list)[0], "Serial 1|Norvex Serial|38400|None|1|8");
    Picture(w, "pindral-edit-serial.png");
    SelectRow(list, FindRow(list, "Serial 1"));
    // This click does not return until the options dialog has closed, so the dialog handler
    // registered further down runs in the middle of it. The next line therefore already sees the
    // new rate.
    uitest::Click(page, CSerialPortsPage::IDC_EDIT);
    EXPECT_EQ(Rows(list)[0], "Serial 1|Norvex Serial|9600|None|1|8");
    uitest::Click(w, IDOK);
  });
  script.Dialog(Options::IDD, [](CDialog& d) {
    auto& dlg = dynamic_cast<Options&>(d);
    EXPECT_EQ(uitest::Text(d, Options::IDC_INTERFACE), "Serial 1");
    EXPECT_EQ(uitest::LayoutFaults(d), std::vector<CString>());
    CEditableListCtrl& list = dlg.GetOptionList();
    const int row = FindRow(list, "Baud Rate");
    ASSERT_GE(row, 0);
    // The row is selected first, since the click on its value opens the combo only when the row is
    // already selected.
    SelectRow(list, row);
    ClickCell(list, row, 1);
    ASSERT_NE(list.GetDlgItem(CEditableListCtrl::kEditorId), nullptr);
    Picture(d, "pindral-options-baud.png");
    uitest::PickCombo(list, CEditableListCtrl::kEditorId, "9600");
    // The picked entry reaches the cell when the combo loses the focus, so the cell is checked
    // after this and not straight after the pick.
    list.SetFocus();
    uitest::Drain();
    EXPECT_EQ(list.GetItemText(row, 1), "9600");
    uitest::Click(d, IDOK);
  });
  // Blocks until the sheet closes. The checks below are on the gateway's own configuration, which
  // shows that OK carried the change out of the sheet and did not leave it in the dialog.
  m_pGateway->Edit(nullptr);
  EXPECT_EQ(Option(*m_pGateway->GetConfig(), 0, 0, 0), "9600");
  EXPECT_EQ(Status(), CNX_DevicePollResult::NeedsDownload);
  EXPECT_GT(m_modified, 0);
  // A window still open here would mean that a handler left its modal loop unfinished.
  EXPECT_TRUE(uitest::VisibleWindows().empty());
}

TEST_F(PindralSheetTest, CancelChangesNothingAndAnFtpUserAloneAsksForNoDownload) {
  // With a time server the advanced sheet opens on it and keeps the values.
  m_pGateway->GetConfig()->GetSystemInfo().SetTimeServerAddress(0x0A000001);
  // A copy, not a reference, so it still holds the old values after Edit and the comparison means
  // something.
  const CPindralConfig before = *m_pGateway->GetConfig();
  {
    // The block ends the first script before a second one for the same sheet title is set up, so
    // the cancelling handler cannot answer the later edit.
    uitest::ModalScript script;
    script.Sheet("Edit Pindral", [](CWnd& w) { uitest::Click(w, IDCANCEL); });
    m_pGateway->Edit(nullptr);
  }
  EXPECT_TRUE(*m_pGateway->GetConfig() == before);
  EXPECT_EQ(m_modified, 0);
  uitest::ModalScript script;
  script.Sheet("Edit Pindral", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    CPindralCtrlCard& card = Show(sheet, sheet.GetControlCardPage());
    // The advanced sheet is modal as well; its handler, registered below, runs and finishes within
    // this click, before OK is pressed on the outer sheet.
    uitest::Click(card, CPindralCtrlCard::IDC_ADVANCED);
    uitest::Click(w, IDOK);
  });
  script.Sheet("Advance Settings", [](CWnd& w) {
    auto& adv = dynamic_cast<CPindralAdvSettingSheet&>(w);
    EXPECT_EQ(adv.GetMapNamePage().m_strFtpUser, "norvex");
    // The address is the frame id given to the gateway in SetUp.
    EXPECT_EQ(adv.GetMapNamePage().m_nDeviceAddress, 13);
    // What a map-names update leaves after the user typed another login.
    adv.GetMapNamePage().m_strFtpUser = "operator";
    uitest::Click(w, IDOK);
  });
  m_pGateway->Edit(nullptr);
  EXPECT_EQ(m_pGateway->GetFtpUserName(), "operator");
  // The login is stored and the document counts as modified, yet the status keeps its starting
  // value, so this change alone does not ask for a download.
  EXPECT_EQ(Status(), 2);
  EXPECT_GT(m_modified, 0);
}

TEST_F(PindralSheetTest, AFoundGatewayIsConfirmedAndTheAutomationFlagAsksForADownload) {
  // Pressing OK without touching a field is enough for a gateway still flagged as new: the flag is
  // cleared, a download is asked for and one modification is counted.
  m_pGateway->SetNewDeviceFlag(1);
  {
    uitest::ModalScript script;
    script.Sheet("Edit Pindral", [](CWnd& w) { uitest::Click(w, IDOK); });
    m_pGateway->Edit(nullptr);
  }
  EXPECT_EQ(m_pGateway->GetNewDeviceFlag(), 0);
  EXPECT_EQ(Status(), CNX_DevicePollResult::NeedsDownload);
  EXPECT_EQ(m_modified, 1);
  // The status goes back to its starting value, otherwise the check after the second edit would
  // pass on what the first one left.
  m_list.SetDeviceStatus(m_pGateway->GetDeviceID(), 2, 0);
  uitest::ModalScript script;
  script.Sheet("Edit Pindral", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    CPindralMiscPage& misc = Show(sheet, &sheet.GetMiscPage());
    EXPECT_EQ(misc.GetCaption(), "Name Sync");
    uitest::Tick(misc, CPindralMiscPage::IDC_AUTOMATE, true);
    uitest::Click(w, IDOK);
  });
  m_pGateway->Edit(nullptr);
  EXPECT_EQ(m_pGateway->GetAutomation(), 1);
  EXPECT_EQ(Status(), CNX_DevicePollResult::NeedsDownload);
  // The total over both edits, one modification for each.
  EXPECT_EQ(m_modified, 2);
}

TEST_F(PindralSheetTest, AddPindralRunsTheAddSheetThroughTheRegistry) {
  const auto& flow = CNX_RouterWindowFlows::Get().addPindral;
  // An empty std::function would throw when called, so the test stops here if no add flow is
  // registered.
  ASSERT_TRUE(flow);
  for (bool ok : {false, true}) {
    // Each round gets a fresh gateway, so the cancelled round cannot leak values into the
    // confirmed one.
    CPindralGateway added;
    uitest::ModalScript script;
    script.Sheet("Add Pindral", [ok](CWnd& w) {
      Sheet& sheet = AsSheet(w);
      CPindralCtrlCard& card = Show(sheet, sheet.GetControlCardPage());
      EXPECT_FALSE(uitest::Enabled(card, CPindralCtrlCard::IDC_CURRENT));
      EXPECT_TRUE(uitest::Checked(card, CPindralCtrlCard::IDC_PROGRAMMED));
      EXPECT_FALSE(uitest::Visible(card, CPindralCtrlCard::IDC_DOWNLOAD_IP));
      uitest::TypeAddress(card, CPindralCtrlCard::IDC_IP, "10.1.2.3");
      uitest::Click(w, ok ? IDOK : IDCANCEL);
    });
    EXPECT_EQ(flow(nullptr, added, 14), ok ? 1 : 0);
    // The frame id and the three default ports are in place after Cancel too; only the typed
    // address depends on OK.
    EXPECT_EQ(added.GetFrameId(), 14);
    EXPECT_EQ(added.GetConfig()->GetPortCount(), 3);
    // The first part of the address is the highest byte, so the parts 10, 1, 2 and 3 become 0A,
    // 01, 02 and 03. After Cancel the value is that of a newly constructed system info.
    EXPECT_EQ(added.GetConfig()->GetSystemInfo().GetConfigIpAddress(),
              ok ? 0x0A010203u : CPindralSystemInfo().GetConfigIpAddress());
  }
}

// Which pages each owner gets.
TEST_F(PindralSheetTest, PagesFollowTheOwner) {
  // Default configuration 0 gives the model with coax ports, whose sheet is titled "Edit Pindral
  // II"; the fixture's gateway uses 1 and has no coax page.
  CPindralGateway second;
  second.SetDefaultConfiguration(0);
  CNX_DownloadableDevice panel;
  panel.SetDeviceType(0x1F);
  CNX_DownloadableDevice morvessa;
  morvessa.SetDeviceType(0x41);
  struct Case {
    CNX_DownloadableDevice* owner;
    int model;
    int gatewayMode;
    bool coax, detected, control;
    int pages;
  };
  // Three pages are common to all owners: serial, Ethernet and name sync. The control card makes 4
  // for the panel; the detected card and the two web pages make 7 for the gateway; the coax page
  // makes 8 for the second model.
  const Case cases[] = {
      // A gateway's last two pages are its web panels and web users.
      {m_pGateway, 1, 1, false, true, true, 7},
      {&second, 0, 1, true, true, true, 8},
      {&panel, 0, 0, false, false, true, 4},
      {&morvessa, 0, 0, false, false, false, 3},
  };
  for (const Case& c : cases) {
    // The sheet is built but never opened, so the set of pages has to be settled by the
    // constructor.
    Sheet sheet(nullptr, "x", 0, c.gatewayMode, c.model, c.owner);
    EXPECT_EQ(sheet.GetCoaxPage() != nullptr, c.coax);
    EXPECT_EQ(sheet.GetDetectedPage() != nullptr, c.detected);
    EXPECT_EQ(sheet.GetControlCardPage() != nullptr, c.control);
    EXPECT_EQ(sheet.GetPageCount(), c.pages);
    const bool bWeb = c.owner->GetDeviceType() == CPindralGateway::kTypeCode;
    EXPECT_EQ(sheet.GetWebPanelsPage() != nullptr, bWeb);
    if (bWeb) {
      // Indexes start at zero: with 7 pages the web panels page is at 5 and the web users page at
      // 6.
      EXPECT_EQ(sheet.GetPageIndex(sheet.GetWebPanelsPage()), c.pages - 2);
      EXPECT_EQ(sheet.GetPageIndex(sheet.GetWebUsersPage()), c.pages - 1);
    }
  }
  uitest::ModalScript script;
  script.Sheet("Edit Pindral II", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    CCoaxPortsPage& coax = Show(sheet, sheet.GetCoaxPage());
    EXPECT_EQ(coax.GetCaption(), "Coax Protocols");
    EXPECT_EQ(Rows(coax.GetList()), (std::vector<std::string>{"Coax 1|Norvex XY Coax|41660", "Coax 2|Norvex XY Coax|41660"}));
    Picture(w, "pindral-coax.png");
    uitest::Click(w, IDCANCEL);
  });
  second.Edit(nullptr);
}

// ---------------------------------------------------------------------------
// Control and detected card

TEST_F(PindralSheetTest, ControlCardShowsVersionsSwitchesAndWarnsOfPanelIds) {
  // A reference into the live configuration, so the values set here are what the sheet loads when
  // Edit opens it.
  CPindralSystemInfo& info = m_pGateway->GetConfig()->GetSystemInfo();
  info.SetFirmwareVersion(0x0305);
  info.SetFpgaVersion(0x0102);
  // Switches are shown as eight binary digits with the highest bit first: A5 hex reads 10100101.
  // The middle switch is not set here and shows eight zeros. Versions are split into high and low
  // byte, so 0x0305 reads "3.5".
  info.SetTopDipSwitch(0xA5);
  // Makes 20 an id held by a panel in the device list, which is what brings up the warning when 20
  // is picked further down.
  m_list.MovePanelAddress(20, -1);
  uitest::ModalScript script;
  script.Sheet("Edit Pindral", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    CPindralCtrlCard& card = Show(sheet, sheet.GetControlCardPage());
    EXPECT_EQ(uitest::Text(card, CPindralCtrlCard::IDC_NAME), "Pindral Frame");
    EXPECT_EQ(uitest::Text(card, CPindralCtrlCard::IDC_FIRMWARE), "3.5");
    EXPECT_EQ(uitest::Text(card, CPindralCtrlCard::IDC_FPGA), "1.2");
    EXPECT_EQ(uitest::Text(card, CPindralCtrlCard::IDC_DIP_TOP), "10100101");
    EXPECT_EQ(uitest::Text(card, CPindralCtrlCard::IDC_DIP_MIDDLE), "00000000");
    EXPECT_TRUE(uitest::Checked(card, CPindralCtrlCard::IDC_CURRENT));
    EXPECT_FALSE(uitest::Visible(card, CPindralCtrlCard::IDC_DOWNLOAD_IP));
    EXPECT_FALSE(uitest::Visible(card, CPindralCtrlCard::IDC_WARNING));
    Picture(w, "pindral-control-card.png");
    uitest::PickCombo(card, CPindralCtrlCard::IDC_ID, "20");
    EXPECT_TRUE(uitest::Visible(card, CPindralCtrlCard::IDC_WARNING));
    // The download button is hidden while the current settings are shown and appears with the
    // switch to the programmed ones.
    uitest::Click(card, CPindralCtrlCard::IDC_PROGRAMMED);
    EXPECT_TRUE(uitest::Visible(card, CPindralCtrlCard::IDC_DOWNLOAD_IP));
    uitest::Click(w, IDOK);
  });
  m_pGateway->Edit(nullptr);
  // The warning does not block OK. The new id is taken over and the list follows: 20 is in use and
  // 13 is free again.
  EXPECT_EQ(m_pGateway->GetFrameId(), 20);
  EXPECT_TRUE(m_list.IsFrameIDUsed(20));
  EXPECT_FALSE(m_list.IsFrameIDUsed(13));
}

TEST_F(PindralSheetTest, DownloadIpInfoRefusesBadAddressesWithOneMessage) {
  struct Case {
    const char *ip, *gateway, *mask, *message;
  };
  // Each row zeroes one address and keeps the other two valid, so the message tells which check
  // refused the input.
  const Case cases[] = {
      {"0.0.0.0", "10.0.0.1", "255.0.0.0", "Invalid IP Address."},
      {"10.0.0.5", "0.0.0.0", "255.0.0.0", "Invalid Gateway Address."},
      {"10.0.0.5", "10.0.0.1", "0.0.0.0", "Invalid Subnet Address."},
  };
  for (const Case& c : cases) {
    uitest::ModalScript script;
    script.Sheet("Edit Pindral", [&c](CWnd& w) {
      Sheet& sheet = AsSheet(w);
      CPindralCtrlCard& card = Show(sheet, sheet.GetControlCardPage());
      // The programmed settings must be chosen first, because the download button is not visible
      // before that.
      uitest::Click(card, CPindralCtrlCard::IDC_PROGRAMMED);
      uitest::TypeAddress(card, CPindralCtrlCard::IDC_IP, c.ip);
      uitest::TypeAddress(card, CPindralCtrlCard::IDC_GATEWAY, c.gateway);
      uitest::TypeAddress(card, CPindralCtrlCard::IDC_MASK, c.mask);
      uitest::Click(card, CPindralCtrlCard::IDC_DOWNLOAD_IP);
      // The refusal leaves the sheet open, so the handler has to close it itself.
      uitest::Click(w, IDCANCEL);
    });
    script.MessageBox("", c.message, IDOK);
    m_pGateway->Edit(nullptr);
  }
}

TEST_F(PindralSheetTest, PanelControlCardHidesTheSystemFields) {
  // The configuration stands alone and belongs to no gateway. The panel is passed in as the owner
  // and receives the automation flag when the sheet is confirmed.
  CPindralConfig config;
  config.SetPindralDevice(0);
  config.SetModelFlag(0);
  CNX_DownloadableDevice panel;
  panel.SetDeviceType(0x1F);
  uitest::ModalScript script;
  script.Sheet("Edit Protocols", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    CPindralCtrlCard& card = Show(sheet, sheet.GetControlCardPage());
    // The leading blank is part of the text on the page.
    EXPECT_EQ(uitest::Text(card, CPindralCtrlCard::IDC_NAME), " Studio ABA");
    for (int id : {CPindralCtrlCard::IDC_ID, CPindralCtrlCard::IDC_FIRMWARE, CPindralCtrlCard::IDC_DIP_BOTTOM,
                   CPindralCtrlCard::IDC_MAC, CPindralCtrlCard::IDC_SNMP, CPindralCtrlCard::IDC_ADVANCED})
      EXPECT_FALSE(uitest::Visible(card, id)) << id;
    CPindralMiscPage& misc = Show(sheet, &sheet.GetMiscPage());
    uitest::Tick(misc, CPindralMiscPage::IDC_AUTOMATE, true);
    uitest::Click(w, IDOK);
  });
  EXPECT_EQ(OpenPindralProtocolsSheet(config, &panel, "Studio ABA", nullptr), IDOK);
  EXPECT_EQ(panel.GetAutomation(), 1);
}

TEST_F(PindralSheetTest, DetectedCardDrawsTheBackPanel) {
  // Version 0 stands for no back panel: no hot spot, an "Empty Slot" description and blank text
  // fields. With 0x0102 there is one hot spot and the version reads "1.2".
  for (int version : {0, 0x0102}) {
    m_pGateway->GetConfig()->GetSystemInfo().SetBackPanelVersion(version);
    uitest::ModalScript script;
    script.Sheet("Edit Pindral", [version](CWnd& w) {
      Sheet& sheet = AsSheet(w);
      CPindralDetectedCardPage& page = Show(sheet, sheet.GetDetectedPage());
      EXPECT_EQ(page.GetPicture().GetHotSpotList().GetCount(), version ? 1 : 0);
      // GetSlotDescription requires a colour variable as its argument; the test looks at the
      // returned text alone.
      COLORREF colour = 0;
      EXPECT_EQ(page.GetPicture().GetSlotDescription(colour), version ? "PINDRAL Backpanel" : "Empty Slot");
      EXPECT_EQ(uitest::Text(page, CPindralDetectedCardPage::IDC_VERSION), version ? "1.2" : "");
      EXPECT_EQ(uitest::Text(page, CPindralDetectedCardPage::IDC_CARD_TYPE), version ? "PINDRAL Backpanel" : "");
      EXPECT_EQ(uitest::Text(page, CPindralDetectedCardPage::IDC_BACK_PANEL), version ? "Non-GPIO" : "");
      Picture(w, version ? "pindral-detected-card.png" : "pindral-detected-empty.png");
      uitest::Click(w, IDCANCEL);
    });
    m_pGateway->Edit(nullptr);
  }
}

// ---------------------------------------------------------------------------
// Port pages

TEST_F(PindralSheetTest, SerialPageListsPortsByOwnerAndShowsUnlistedValuesEmpty) {
  CPindralConfig config;
  config.SetPindralDevice(0);
  config.SetModelFlag(0);
  config.AddSecondModelPorts();
  CPindralProtocol odd;
  odd.SetProtocolId(0);
  // This value is not among the listed baud rates, so its cell stays blank. The remaining options
  // are not set at all and look the same, which gives the four empty cells expected below.
  odd.SetOption(0, "12345");
  CPindralPort port0;
  port0.AddProtocol(odd);
  config.SetPort(0, port0);
  // A port without a protocol still gets a row, with nothing but its name filled in.
  config.SetPort(1, CPindralPort());
  CNX_DownloadableDevice panel;
  panel.SetDeviceType(0x1F);
  for (int gatewayMode : {0, 1}) {
    Sheet sheet(nullptr, "Edit Protocols", 0, gatewayMode, 0, gatewayMode ? nullptr : &panel);
    // The configuration is put straight into the sheet and must be there before DoModal, when the
    // pages fill their lists.
    sheet.m_config = config;
    uitest::ModalScript script;
    script.Sheet("Edit Protocols", [gatewayMode](CWnd& w) {
      CListCtrl& list = AsSheet(w).GetSerialPage().GetList();
      const std::vector<std::string> rows = Rows(list);
      // Serial 2 (definition value 1) only with every port.
      EXPECT_EQ(FindRow(list, "Serial 2") >= 0, gatewayMode == 1);
      EXPECT_EQ(rows[0], "Serial 1|Norvex Serial||||");
      // With the panel as owner "Serial 2" is left out and the second row is another port, so
      // these two checks hold for the full list only.
      if (gatewayMode) {
        EXPECT_EQ(rows[1], "Serial 2|||||");
        EXPECT_EQ(rows.size(), 4u);
      }
      uitest::Click(w, IDCANCEL);
    });
    sheet.DoModal();
  }
}

TEST_F(PindralSheetTest, CoaxOnePortKeepsItsProtocolAndCoaxTwoOpensTheDialog) {
  m_pGateway->SetDefaultConfiguration(0);
  uitest::ModalScript script;
  script.Sheet("Edit Pindral II", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    CCoaxPortsPage& page = Show(sheet, sheet.GetCoaxPage());
    // Edit is clicked three times with three outcomes: no selection gives the first message, "Coax
    // 1" gives the refusal, and "Coax 2" opens the options dialog. The script entries below follow
    // the same order.
    uitest::Click(page, CCoaxPortsPage::IDC_EDIT);
    SelectRow(page.GetList(), FindRow(page.GetList(), "Coax 1"));
    uitest::Click(page, CCoaxPortsPage::IDC_EDIT);
    SelectRow(page.GetList(), FindRow(page.GetList(), "Coax 2"));
    uitest::Click(page, CCoaxPortsPage::IDC_EDIT);
    uitest::Click(w, IDCANCEL);
  });
  script.MessageBox("", "Please select a port and try again.", IDOK);
  script.MessageBox("",
                    "Coax 1 port must have Norvex XY protocol.  Please\nuse Coax 2 port for protocol other than "
                    "Norvex XY.",
                    IDOK);
  script.Dialog(Options::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, Options::IDC_INTERFACE), "Coax 2");
    uitest::Click(d, IDCANCEL);
  });
  m_pGateway->Edit(nullptr);
}

TEST_F(PindralSheetTest, EthernetPageListsServersAndClientsOfTheChosenController) {
  CPindralPort port;
  // GetPort fills a copy, so the port has to be written back with SetPort after the protocol is
  // added.
  m_pGateway->GetConfig()->GetPort(2, port);
  CPindralProtocol serial;
  // A serial protocol is placed on an Ethernet port on purpose: it must show up in neither list,
  // and the total of nine rows does not count it.
  serial.SetProtocolId(0);
  port.AddProtocol(serial);
  m_pGateway->GetConfig()->SetPort(2, port);
  uitest::ModalScript script;
  script.Sheet("Edit Pindral", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    CEthernetControllersPage& page = Show(sheet, &sheet.GetEthernetPage());
    EXPECT_EQ(uitest::Text(page, CEthernetControllersPage::IDC_CONTROLLER), "Ethernet 1");
    const std::vector<std::string> servers = Rows(page.GetServers());
    const std::vector<std::string> clients = Rows(page.GetClients());
    EXPECT_EQ(servers.size() + clients.size(), 9u);
    EXPECT_EQ(FindRow(page.GetServers(), "Norvex Serial"), -1);
    EXPECT_EQ(FindRow(page.GetClients(), "Norvex Serial"), -1);
    EXPECT_NE(std::find(servers.begin(), servers.end(), "Virtual XY Server|Yes|52112|4"), servers.end());
    EXPECT_NE(std::find(clients.begin(), clients.end(), "Names Sync Client|No|0.0.0.0|0.0.0.0"), clients.end());
    Picture(w, "pindral-ethernet.png");
    // No server row has been selected, so this click ends in the message box registered below.
    uitest::Click(page, CEthernetControllersPage::IDC_EDIT_SERVER);
    uitest::Click(w, IDCANCEL);
  });
  script.MessageBox("", "No Item Selected", IDOK);
  m_pGateway->Edit(nullptr);
}

TEST_F(PindralSheetTest, NameSyncPageWithoutDeviceStartsUnchecked) {
  // The gateway's flag is on, so an unchecked box in the first round shows that a sheet without an
  // owner does not pick it up from anywhere else.
  m_pGateway->SetAutomation(1);
  for (bool withDevice : {false, true}) {
    Sheet sheet(nullptr, "Edit Protocols", 0, 0, 0, withDevice ? m_pGateway : nullptr);
    uitest::ModalScript script;
    script.Sheet("Edit Protocols", [withDevice](CWnd& w) {
      CPindralMiscPage& misc = Show(AsSheet(w), &AsSheet(w).GetMiscPage());
      EXPECT_EQ(uitest::Checked(misc, CPindralMiscPage::IDC_AUTOMATE), withDevice);
      uitest::Click(w, IDOK);
    });
    sheet.DoModal();
    EXPECT_EQ(sheet.GetAutomation(), withDevice ? 1 : 0);
  }
}

// ---------------------------------------------------------------------------
// Options dialog

class OptionsDialogTest : public PindralSheetTest {
 protected:
  // The base SetUp comes first because it starts the UI and the fixture. The protocol definitions
  // are then read from their file, and a failed read stops the test before a dialog is opened on
  // an empty set.
  void SetUp() override {
    PindralSheetTest::SetUp();
    ASSERT_TRUE(m_info.ReadFile(GetPindralConfigurationInfoPath()));
  }
  // Runs the dialog on a protocol of a port kind with an action.
  void Run(Options& dlg, int kind, int protocolId, std::function<void(Options&)> action,
           const std::vector<std::pair<int, const char*>>& options = {}) {
    // The dialog takes its input through public members, so all of them are filled before DoModal.
    // It keeps a pointer to m_info, which lives as long as the fixture. The edited protocol is
    // left in dlg.m_protocol for the caller to read afterwards.
    dlg.m_nPortKind = kind;
    dlg.m_pInfo = &m_info;
    dlg.m_strPortName = "Port";
    CPindralProtocol protocol;
    protocol.SetProtocolId(protocolId);
    // Preset options are stored as given, even those the protocol does not list; one test relies
    // on that to see them dropped.
    for (const auto& o : options) protocol.SetOption(o.first, o.second);
    dlg.m_protocol = protocol;
    uitest::ModalScript script;
    script.Dialog(Options::IDD, [action](CDialog& d) { action(dynamic_cast<Options&>(d)); });
    dlg.DoModal();
  }
  // Selects the row and then clicks its value, the two clicks an editor needs. A missing row or an
  // editor that does not open ends this helper early, with the failure recorded.
  static void TypeValue(Options& dlg, const char* name, const char* text) {
    CEditableListCtrl& list = dlg.GetOptionList();
    const int row = FindRow(list, name);
    ASSERT_GE(row, 0) << name;
    SelectRow(list, row);
    ClickCell(list, row, 1);
    CWnd* editor = list.GetDlgItem(CEditableListCtrl::kEditorId);
    ASSERT_NE(editor, nullptr);
    CommitEditor(list, text);
  }
  CPindralGatewayConfigurationInformation m_info;
};

TEST_F(OptionsDialogTest, MaximumClientsStopsAtTwenty) {
  struct Case {
    const char *typed, *shown;
  };
  // One value above the limit, one exactly on it and one empty: 25 is cut to 20, 20 stays, and the
  // empty text is neither refused nor turned into a number.
  for (const Case& c : {Case{"25", "20"}, Case{"20", "20"}, Case{"", ""}}) {
    Options dlg;
    Run(dlg, Options::kEthernetPort, 4, [&c](Options& d) {
      TypeValue(d, "Maximum Clients", c.typed);
      EXPECT_EQ(d.GetOptionList().GetItemText(FindRow(d.GetOptionList(), "Maximum Clients"), 1), c.shown);
      uitest::Click(d, IDOK);
    });
    CString value;
    // The lookup succeeds for the empty text as well, so clearing the field stores an empty option
    // and does not remove it.
    EXPECT_TRUE(dlg.m_protocol.GetOption(10, value));
    EXPECT_EQ(value, c.shown);
  }
}

TEST_F(OptionsDialogTest, ClickOnAnUnselectedValueOnlySelectsAndDigitsOnlyGoIntoNumbers) {
  Options dlg;
  Run(dlg, Options::kEthernetPort, 4, [](Options& d) {
    CEditableListCtrl& list = d.GetOptionList();
    const int row = FindRow(list, "Listening Port");
    // The first click lands on the value of a row that is not selected yet and opens no editor;
    // the same click repeated does.
    ClickCell(list, row, 1);
    EXPECT_EQ(list.GetDlgItem(CEditableListCtrl::kEditorId), nullptr);
    ClickCell(list, row, 1);
    ASSERT_NE(list.GetDlgItem(CEditableListCtrl::kEditorId), nullptr);
    // The letter is dropped while typing and the digits around it join up, so "4a5" ends as "45".
    CommitEditor(list, "4a5");
    EXPECT_EQ(list.GetItemText(row, 1), "45");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(StoredOption(dlg, 9), "45");
}

TEST_F(OptionsDialogTest, ProbelProtocolsNeedAMatrixMap) {
  // Both managers start empty, so the first dialog finds no map and refuses OK.
  CNX_MatrixManager configured, detected;
  {
    Options dlg;
    dlg.m_pConfigured = &configured;
    dlg.m_pDetected = &detected;
    Run(dlg, Options::kSerialPort, 22, [](Options& d) {
      EXPECT_TRUE(uitest::Visible(d, Options::IDC_MAPPINGS));
      // Registered from within the dialog's own handler, since the message box opens on top of the
      // dialog while that handler is still running.
      uitest::ModalScript inner;
      inner.MessageBox("Pindral Physical Map",
                       "The selected protocol requires matrix map setup.\nPlease provide matrix map before continuing.",
                       IDOK);
      uitest::Click(d, IDOK);
      // OK was refused and the dialog is still up, so it takes Cancel to leave its modal loop.
      EXPECT_TRUE(d.IsWindowVisible());
      uitest::Click(d, IDCANCEL);
    });
  }
  // A map kept for the same pair, discarded for the other; "Mappings..."
  // opens the mapping wizard on what is left, and its Cancel changes
  // nothing.
  CEditOptionsDlg::SetMappingWizard(&RunPindralMappingWizard);
  for (int chosen : {23, 24}) {
    // The manager is shared by both rounds. The first adds one map and keeps it, count 1; the
    // second adds another, and choosing the other protocol discards both, count 0.
    configured.AddMatrix(new CNX_Matrix);
    Options dlg;
    dlg.m_pConfigured = &configured;
    Run(dlg, Options::kSerialPort, 22, [chosen](Options& d) {
      // The change of protocol alone decides whether the maps stay. The dialog is cancelled in
      // both rounds, yet in the second one the maps are gone.
      uitest::PickCombo(d, Options::IDC_PROTOCOL, chosen == 23 ? "Probel Matrix Extended" : "Probel Matrix Levels");
      uitest::ModalScript inner;
      inner.Sheet("Map Probel Inputs and Outputs", [chosen](CWnd& w) {
        auto& sheet = dynamic_cast<CPindralMappingSheet&>(w);
        EXPECT_EQ(sheet.GetMatricesPage().GetList().GetItemCount(), 0);
        // The input level can be edited for the "Levels" protocol and is greyed out for the
        // extended one.
        EXPECT_EQ(uitest::Enabled(sheet.GetPortsPage(), CPindralMappingProbelSrcDestPage::IDC_INPUT_LEVEL),
                  chosen == 24);
        uitest::Click(w, IDCANCEL);
      });
      uitest::Click(d, Options::IDC_MAPPINGS);
      uitest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(configured.GetCount(), chosen == 23 ? 1 : 0);
  }
  Options dlg;
  dlg.m_pConfigured = &configured;
  // The manager is empty again by now, so a plain OK going through shows that this protocol does
  // not ask for a matrix map.
  Run(dlg, Options::kEthernetPort, 5, [](Options& d) { uitest::Click(d, IDOK); });
  EXPECT_EQ(dlg.m_protocol.GetProtocolId(), 5);
}

TEST_F(OptionsDialogTest, AddressRowsTurnEnumerationsIntoZeroOrOne) {
  for (const char* address : {"0.0.0.0", "10.0.0.9"}) {
    Options dlg;
    Run(dlg, Options::kEthernetPort, 5, [address](Options& d) {
      TypeValue(d, "Primary Server Address", address);
      EXPECT_TRUE(d.AddressRowsTouched());
      uitest::Click(d, IDOK);
    });
    CString enabled;
    // Option 6 is never typed here; the dialog derives it from the address on OK. An all-zero
    // address gives "0", another one gives "1".
    ASSERT_TRUE(dlg.m_protocol.GetOption(6, enabled));
    EXPECT_EQ(enabled, CString(address) == "0.0.0.0" ? "0" : "1");
  }
}

TEST_F(OptionsDialogTest, ReadOnlyOptionsKeepTheirDefaults) {
  Options dlg;
  // Three options are preset to show three fates: 9 is read-only and returns to its default
  // "12345", 6 is listed and keeps "1", and 3 is not listed and disappears.
  Run(
      dlg, Options::kEthernetPort, 7,
      [](Options& d) {
        CEditableListCtrl& list = d.GetOptionList();
        const int row = FindRow(list, "Listening Port");
        EXPECT_EQ(list.GetItemText(row, 1), "12345");
        EXPECT_EQ(list.GetRowKind(row), CEditableListCtrl::kReadOnly);
        SelectRow(list, row);
        // The row is already selected, so this click would open an editor if the row allowed one.
        ClickCell(list, row, 1);
        EXPECT_EQ(list.GetDlgItem(CEditableListCtrl::kEditorId), nullptr);
        Picture(d, "pindral-options-read-only.png");
        uitest::Click(d, IDOK);
      },
      {{9, "999"}, {6, "1"}, {3, "x"}});
  EXPECT_EQ(dlg.m_protocol.GetOptionCount(), 4);
  CString value;
  EXPECT_TRUE(dlg.m_protocol.GetOption(9, value));
  EXPECT_EQ(value, "12345");
  EXPECT_TRUE(dlg.m_protocol.GetOption(6, value));
  EXPECT_EQ(value, "1");
  EXPECT_FALSE(dlg.m_protocol.GetOption(3, value)) << "an option the protocol does not list is dropped";
}

TEST_F(OptionsDialogTest, AnInvalidAddressIsRefusedByItsEditor) {
  Options dlg;
  Run(dlg, Options::kEthernetPort, 6, [](Options& d) {
    CEditableListCtrl& list = d.GetOptionList();
    const int row = FindRow(list, "Backup Server Address");
    SelectRow(list, row);
    ClickCell(list, row, 1);
    ASSERT_NE(list.GetDlgItem(CEditableListCtrl::kEditorId), nullptr);
    // The part 300 is above 255, the most one part of an address can hold.
    uitest::Retype(list, CEditableListCtrl::kEditorId, "300.1.1.1");
    {
      // The message box appears when the focus leaves the editor, so the inner script covers just
      // that step.
      uitest::ModalScript inner;
      inner.MessageBoxContaining("Invalid IP Address format.", IDOK);
      list.SetFocus();
      uitest::Drain();
    }
    EXPECT_NE(list.GetDlgItem(CEditableListCtrl::kEditorId), nullptr) << "the editor stays open";
    EXPECT_EQ(list.GetItemText(row, 1), "0.0.0.0");
    // The editor survived the refusal, so a valid address can be typed without clicking the cell
    // again.
    CommitEditor(list, "10.0.0.2");
    EXPECT_EQ(list.GetItemText(row, 1), "10.0.0.2");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(StoredOption(dlg, 8), "10.0.0.2");
}

TEST_F(OptionsDialogTest, EmptyChoiceStoresNoProtocolAndUnknownIdsNoOptions) {
  Options dlg;
  // Id 99 matches no serial protocol. The list has no options to show, and OK stores -1, the id
  // for no protocol.
  Run(dlg, Options::kSerialPort, 99, [](Options& d) {
    EXPECT_EQ(d.GetOptionList().GetItemCount(), 0);
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.m_protocol.GetProtocolId(), -1);
  EXPECT_EQ(dlg.m_protocol.GetOptionCount(), 0);
}

// ---------------------------------------------------------------------------
// Help and advanced settings

TEST_F(PindralSheetTest, HelpTopicsFollowTheActivePage) {
  m_pGateway->SetDefaultConfiguration(0);
  uitest::ModalScript script;
  script.Sheet("Edit Pindral II", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    const std::pair<CPropertyPage*, UINT> pages[] = {
        {&sheet.GetSerialPage(), 903u}, {&sheet.GetEthernetPage(), 904u}, {sheet.GetCoaxPage(), 108u},
        {sheet.GetDetectedPage(), 914u}, {sheet.GetControlCardPage(), 913u}, {&sheet.GetMiscPage(), 121u}};
    for (const auto& p : pages) {
      Show(sheet, p.first);
      // The request goes to the page itself here and to the sheet in the two later blocks; both
      // routes must end at the topic of the active page.
      p.first->SendMessage(WM_COMMANDHELP, 0, 0);
      EXPECT_EQ(GetHelpState().topic, p.second);
    }
    uitest::Click(w, IDCANCEL);
  });
  m_pGateway->Edit(nullptr);
  CPindralConfig config;
  // The topic depends on the kind of sheet as well as the page: the serial page gives 903 when
  // editing and 911 when adding. The same script object is reused, with a new handler added before
  // each DoModal.
  Sheet add(nullptr, "Add Pindral", 1, 1, 1, m_pGateway);
  script.Sheet("Add Pindral", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    const std::pair<CPropertyPage*, UINT> pages[] = {
        {&sheet.GetSerialPage(), 911u}, {&sheet.GetEthernetPage(), 909u}, {sheet.GetDetectedPage(), 912u}};
    for (const auto& p : pages) {
      Show(sheet, p.first);
      sheet.SendMessage(WM_COMMANDHELP, 0, 0);
      EXPECT_EQ(GetHelpState().topic, p.second);
    }
    uitest::Click(w, IDCANCEL);
  });
  add.DoModal();
  CNX_DownloadableDevice panel;
  panel.SetDeviceType(0x1F);
  Sheet protocols(nullptr, "Edit Protocols", 0, 0, 0, &panel);
  script.Sheet("Edit Protocols", [](CWnd& w) {
    Sheet& sheet = AsSheet(w);
    const std::pair<CPropertyPage*, UINT> pages[] = {
        {&sheet.GetEthernetPage(), 24u}, {sheet.GetControlCardPage(), 25u}, {&sheet.GetMiscPage(), 112u}};
    for (const auto& p : pages) {
      Show(sheet, p.first);
      sheet.SendMessage(WM_COMMANDHELP, 0, 0);
      EXPECT_EQ(GetHelpState().topic, p.second);
    }
    uitest::Click(w, IDCANCEL);
  });
  protocols.DoModal();
}

TEST_F(PindralSheetTest, TimeServerPageFillsDefaultsAndChecksTheTimeout) {
  CPindralAdvSettingSheet sheet("Advance Settings");
  // No address means that no time server is chosen, so the page opens on "None" with the zone
  // hidden. The zone and timeout below are deliberately different from the defaults, so that
  // filling in 8 and 5000 can be seen.
  sheet.GetTimeServerPage().m_dwAddress = 0;
  sheet.GetTimeServerPage().m_nTimeZoneId = 3;
  sheet.GetTimeServerPage().m_nTimeout = 7000;
  uitest::ModalScript script;
  script.Sheet("Advance Settings", [](CWnd& w) {
    auto& adv = dynamic_cast<CPindralAdvSettingSheet&>(w);
    CPindralAdvTimeServerPage& page = adv.GetTimeServerPage();
    EXPECT_EQ(uitest::LayoutFaults(w), std::vector<CString>());
    EXPECT_TRUE(uitest::Checked(page, CPindralAdvTimeServerPage::IDC_NONE));
    EXPECT_FALSE(uitest::Visible(page, CPindralAdvTimeServerPage::IDC_ZONE));
    // Going back to "None" and choosing NTP again must fill in the same defaults, not just the
    // first time.
    for (int round = 0; round < 2; ++round) {
      uitest::Click(page, CPindralAdvTimeServerPage::IDC_NTP);
      EXPECT_EQ(page.m_nTimeZoneId, 8);
      EXPECT_EQ(page.m_nTimeout, 5000);
      EXPECT_EQ(uitest::Text(page, CPindralAdvTimeServerPage::IDC_TIMEOUT), "5000");
      uitest::Click(page, CPindralAdvTimeServerPage::IDC_NONE);
    }
    uitest::Click(page, CPindralAdvTimeServerPage::IDC_NTP);
    auto* zones = static_cast<CComboBox*>(page.GetDlgItem(CPindralAdvTimeServerPage::IDC_ZONE));
    // The selection is checked only when the combo has entries, as the list of time zones can be
    // empty where the test runs.
    if (zones->GetCount() > 0) {
      EXPECT_GE(zones->GetCurSel(), 0);
      EXPECT_EQ(static_cast<int>(zones->GetItemData(zones->GetCurSel())), 8);
    }
    uitest::TypeAddress(page, CPindralAdvTimeServerPage::IDC_ADDRESS, "10.0.0.7");
    // 999 is one below the lower limit: OK is refused with the message registered after this
    // handler, and the sheet stays open. 1000 is the limit itself and is accepted.
    uitest::Retype(page, CPindralAdvTimeServerPage::IDC_TIMEOUT, "999");
    Picture(w, "pindral-time-server.png");
    uitest::Click(w, IDOK);
    EXPECT_TRUE(w.IsWindowVisible());
    uitest::Retype(page, CPindralAdvTimeServerPage::IDC_TIMEOUT, "1000");
    // Leaving the page with a valid timeout lets the switch go through, so the rest of the handler
    // can work on the map names page.
    adv.SetActivePage(&adv.GetMapNamePage());
    uitest::Drain();
    EXPECT_FALSE(uitest::Checked(adv.GetMapNamePage(), CPindralAdvMapNamePage::IDC_REBOOT));
    EXPECT_TRUE(uitest::Checked(adv.GetMapNamePage(), CPindralAdvMapNamePage::IDC_XY));
    Picture(w, "pindral-map-names.png");
    adv.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 926u);
    uitest::Click(w, IDOK);
  });
  script.MessageBoxContaining("Please enter an integer between 1000 and 2147483647.", IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // The address is packed with its first part in the highest byte: the parts 10, 0, 0 and 7 give
  // 0A000007.
  EXPECT_EQ(sheet.GetTimeServerPage().m_dwAddress, 0x0A000007u);
  EXPECT_EQ(sheet.GetTimeServerPage().m_nTimeout, 1000);
  EXPECT_EQ(sheet.GetTimeServerPage().m_nTimeZoneId, 8);
}

TEST_F(PindralSheetTest, StravelSheetSendsOnlyByFtpWithoutReboot) {
  CStravelAdvSheet sheet(6, "127.0.0.3", "demo", "Stravel 6");
  uitest::ModalScript script;
  script.Sheet("Stravel 6", [](CWnd& w) {
    auto& adv = dynamic_cast<CStravelAdvSheet&>(w);
    CPindralAdvMapNamePage& page = adv.GetMapNamePage();
    // FTP is preset and the XY choice is greyed out, while on the gateway's advanced sheet XY
    // starts ticked. The reboot box is not shown at all.
    EXPECT_TRUE(uitest::Checked(page, CPindralAdvMapNamePage::IDC_FTP));
    EXPECT_FALSE(uitest::Enabled(page, CPindralAdvMapNamePage::IDC_XY));
    EXPECT_FALSE(uitest::Visible(page, CPindralAdvMapNamePage::IDC_REBOOT));
    EXPECT_EQ(uitest::LayoutFaults(w), std::vector<CString>());
    Picture(w, "stravel-map-names.png");
    adv.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 947u);
    // Cancel ends the test without sending any names; it covers the state of the controls, the
    // layout and the help topic.
    uitest::Click(w, IDCANCEL);
  });
  sheet.DoModal();
}

}  // namespace
