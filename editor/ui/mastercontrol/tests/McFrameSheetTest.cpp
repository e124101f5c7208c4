// The master-control frame's sheet as a user drives it: the frame's Edit
// opens "Master Control Frame" on a working copy; the network, audio I/O,
// embedded, breakaway, misc and time display pages are edited and the
// frame read back after OK or Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "editor/model/mastercontrol/tests/McSimFixture.h"
#include "editor/ui/mastercontrol/EditMCAudioIO.h"
#include "editor/ui/mastercontrol/EditMCEmbed.h"
#include "editor/ui/mastercontrol/EditMCMisc.h"
#include "editor/ui/mastercontrol/EditMCNetwork.h"
#include "editor/ui/mastercontrol/EditMCTime.h"
#include "editor/ui/mastercontrol/EditMcBreakaway.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Sheet = CEditVestraMasterControl;
using Network = CEditMCNetwork;
using AudioIO = CEditMCAudioIO;
using Embed = CEditMCEmbed;
using Breakaway = CEditMcBreakaway;
using Misc = CEditMCMisc;
using Time = CEditMCTime;

void Picture(CWnd& wnd, const char* name) { EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str())); }

// The page of a slot, shown as the user picks its tab.
template <class Page>
Page& Show(CWnd& sheetWnd, int nSlot) {
  auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
  CPropertyPage* pPage = sheet.GetSlot(nSlot);
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // a reference. A slot of another page type ends in the exception thrown by the cast below.
  EXPECT_NE(pPage, nullptr);
  sheet.SetActivePage(sheet.GetPageIndex(pPage));
  return dynamic_cast<Page&>(*pPage);
}

// Reads a list box row by row. The columns of a row stay in one string, parted by tabs, which is
// how the tests spell them. nId must name a list box, as the cast is not checked.
std::vector<std::string> Rows(CWnd& page, int nId) {
  auto* list = static_cast<CListBox*>(page.GetDlgItem(nId));
  std::vector<std::string> out;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// The length is bounded at 33, so a host name that fills its field without a closing zero is not
// read past the end.
std::string Host(const McNetworkEntry& entry) { return std::string(entry.hostName, strnlen(entry.hostName, 33)); }

// Fixture for the sheet as a whole: it records what the frame reports while being edited, so a
// test can tell an adopted edit from one that changed nothing.
class McFrameSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // This number comes back as the first value of the recorded statuses, as in {7, 4, 0}.
    m_frame.SetDeviceID(7);
    // The first callback counts the reported modifications; the second keeps id, status and flag
    // of each report in the order of arrival.
    InstallMasterControlPanelEditor({[this] { ++m_modified; }, [this](int id, int status, int flag) {
                                       m_statuses.push_back({id, status, flag});
                                     }});
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Runs the frame's edit; the action drives the sheet and ends it.
  void Edit(const std::function<void(CWnd&)>& action) {
    // The sheet step has to be in the script before m_frame.Edit is called, since that call does
    // not return until the action has closed the sheet.
    uitest::ModalScript script;
    script.Sheet("Master Control Frame", action);
    m_frame.Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }
  McNetworkTable NetworkTable() const {
    McNetworkTable table{};
    m_frame.GetNetworkTable(table);
    return table;
  }
  // Reads the whole table, lets the caller change it and writes it back, so entries the caller
  // leaves alone keep their values. The saved network table is not written here.
  void SetNetwork(const std::function<void(McNetworkTable&)>& change) {
    McNetworkTable table = NetworkTable();
    change(table);
    m_frame.SetNetworkTable(table);
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_MasterControlFrame m_frame;
  int m_modified = 0;
  std::vector<std::vector<int>> m_statuses;
};

TEST_F(McFrameSheetTest, OkAtOnceKeepsTheFrameAndRebuildsOnlyThePanelLink) {
  McPanelLink link{};
  m_frame.GetPanelLink(link);
  // Three values that fare differently at OK: the panel id stays 9, the reserved byte goes from
  // 0x5A to 0, and the destination 300 of window 3 becomes 3.
  link.panelId = 9;
  link.reserved = 0x5A;
  link.windowDestinations[3] = 300;
  m_frame.SetPanelLink(link);
  CNX_MasterControlFrame before;
  // The copy is taken after the link was changed. Further down it receives just the differences
  // expected from OK and is then compared with the frame as a whole.
  before = m_frame;
  Edit([](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
    EXPECT_EQ(sheet.GetSlotCount(), 15);
    // Ties a slot constant to the class of its page, which the casts in Show rely on.
    EXPECT_STREQ(sheet.GetSlot(Sheet::kTransitionSlot)->GetRuntimeClass()->m_lpszClassName, "CEditMCTrans");
    EXPECT_STREQ(sheet.GetSlot(Sheet::kGenlockSlot)->GetRuntimeClass()->m_lpszClassName, "CEditMCGenlock");
    EXPECT_STREQ(sheet.GetSlot(Sheet::kEffectsSlot)->GetRuntimeClass()->m_lpszClassName, "CEditMCSqueeze");
    EXPECT_STREQ(sheet.GetSlot(Sheet::kPrimaryInputSlot)->GetRuntimeClass()->m_lpszClassName, "CEditMCPrmryInput");
    EXPECT_STREQ(sheet.GetSlot(Sheet::kNetworkSlot)->GetRuntimeClass()->m_lpszClassName, "CEditMCNetwork");
    // The tabs in slot order, their captions as written.
    CTabCtrl* tabs = sheet.GetTabControl();
    std::vector<std::string> captions;
    for (int i = 0; i < tabs->GetItemCount(); ++i) {
      // The tab control copies a caption into the caller's buffer, so text must exist before the
      // call and cchTextMax must give its size.
      char text[64] = "";
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof(text);
      tabs->GetItem(i, &item);
      captions.emplace_back(text);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Primary Input", "   Network   ", "   Keyer   ", "Audio Over",
                                                  "Audio I/O", "Transition", "Breakaway", "   Preroll   ",
                                                  "     GPI     ", "  GPO  ", "Genlock", "Misc", "Embedded",
                                                  "Time Display", "Effects"}));
    // The sheet offers no Apply: the button may be absent or hidden, and both are accepted.
    CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
    EXPECT_TRUE(apply == nullptr || !apply->IsWindowVisible());
    // Every page shown once: each one's OK runs and must change nothing
    // (the genlock page, which asks the frame, has its own tests).
    for (int nSlot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}) {
      // Activating a page is what creates and fills it; slot 10 is left out of the list.
      sheet.SetActivePage(sheet.GetPageIndex(sheet.GetSlot(nSlot)));
      EXPECT_TRUE(uitest::LayoutFaults(sheet).empty()) << nSlot;
    }
    CRect rc;
    sheet.GetWindowRect(&rc);
    // Upper bounds for the sheet's outer size, measured after the pages have been shown.
    EXPECT_LE(rc.Width(), 1366);
    EXPECT_LE(rc.Height(), 740);
    uitest::Click(sheet, IDOK);
  });
  McPanelLink after{};
  m_frame.GetPanelLink(after);
  EXPECT_EQ(after.panelId, 9);
  EXPECT_EQ(after.reserved, 0);
  // A linked window counts as followed, whatever its destination: the
  // follow flag writes the window's own number back.
  EXPECT_EQ(after.windowDestinations[3], 3);
  // From here the copy is brought to the expected state: reserved byte 0 and window 3 with its own
  // number.
  link.reserved = 0;
  link.windowDestinations[3] = 3;
  before.SetPanelLink(link);
  // Showing the embedded page numbers the inputs 1 to 16 (a new frame
  // holds 0 to 15).
  McEmbedEntry table[CCfgMasterControl::kInputs] = {};
  before.GetEmbedTable(table);
  // Entry 0 gets number 1 and entry 15 number 16, as the embedded page numbers them.
  for (int i = 0; i < CCfgMasterControl::kInputs; ++i) table[i].inputNumber = static_cast<std::uint16_t>(i + 1);
  before.SetEmbedTable(table);
  // One comparison of whole frames covers the fields not named in this test, so a page that
  // altered any compared value in passing would show up here.
  EXPECT_TRUE(m_frame == before);
  // The reserved byte changed: the frame was adopted.
  EXPECT_EQ(m_statuses, (std::vector<std::vector<int>>{{7, 4, 0}}));
  EXPECT_EQ(m_modified, 1);
  // A second OK at once finds nothing to adopt.
  m_statuses.clear();
  // The counter is not reset, so the 1 expected below means that the second run added nothing.
  Edit([](CWnd& sheet) { uitest::Click(sheet, IDOK); });
  EXPECT_TRUE(m_statuses.empty());
  EXPECT_EQ(m_modified, 1);
}

TEST_F(McFrameSheetTest, CancelAfterEditsOnSeveralPagesLeavesTheFrame) {
  CNX_MasterControlFrame before;
  before = m_frame;
  Edit([](CWnd& sheet) {
    Network& network = Show<Network>(sheet, Sheet::kNetworkSlot);
    // The host name field is hidden until this box is ticked, so the tick has to come before the
    // typing.
    uitest::Tick(network, Network::IDC_CHANGE, true);
    uitest::Retype(network, Network::IDC_HOST, "OTHER");
    AudioIO& audio = Show<AudioIO>(sheet, Sheet::kAudioIOSlot);
    uitest::Click(audio, AudioIO::kUnprocessButtons[0]);
    Breakaway& breakaway = Show<Breakaway>(sheet, Sheet::kBreakawaySlot);
    uitest::Click(breakaway, Breakaway::kAudio2Buttons[0]);
    Time& time = Show<Time>(sheet, Sheet::kTimeSlot);
    uitest::Retype(time, Time::IDC_TIMEOUT_AFTER, "77");
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_TRUE(m_frame == before);
  // The name is compared as well because a new host name accepted at OK also renames the frame, as
  // NetworkPageOfANewFrame shows.
  EXPECT_STREQ(m_frame.GetName(), before.GetName());
  EXPECT_TRUE(m_statuses.empty());
  EXPECT_EQ(m_modified, 0);
}

TEST_F(McFrameSheetTest, ADiscoveredFrameIsConfirmedAtOk) {
  // A provisional frame is adopted at OK although nothing was edited, and the mark is cleared.
  m_frame.SetProvisional(1);
  Edit([](CWnd& sheet) { uitest::Click(sheet, IDOK); });
  EXPECT_EQ(m_frame.GetProvisional(), 0);
  // ASSERT, since the next line reads the first element.
  ASSERT_FALSE(m_statuses.empty());
  // The last value is 1 here; an ordinary adopted edit reports 0 in its place.
  EXPECT_EQ(m_statuses[0], (std::vector<int>{7, 4, 1}));
  EXPECT_GE(m_modified, 1);
}

TEST_F(McFrameSheetTest, NetworkPageOfANewFrame) {
  Edit([](CWnd& sheet) {
    Network& page = Show<Network>(sheet, Sheet::kNetworkSlot);
    EXPECT_EQ(uitest::Text(page, Network::IDC_CURRENT_HOST), CString("Host name: FRAME1"));
    EXPECT_EQ(uitest::Text(page, Network::IDC_CURRENT_ADDRESS), CString("IP Address: 172.16.10.210"));
    EXPECT_FALSE(uitest::Checked(page, Network::IDC_CHANGE));
    // Without a request for a change, the fields and their labels are hidden and not merely
    // disabled.
    for (int nId : {Network::IDC_HOST, Network::IDC_ADDRESS, Network::IDC_HOST_LABEL, Network::IDC_ADDRESS_LABEL})
      EXPECT_FALSE(uitest::Visible(page, nId)) << nId;
    Picture(sheet, "mastercontrol-frame-network.png");
    // The request opens the fields; a pasted blank goes, the limit holds.
    uitest::Tick(page, Network::IDC_CHANGE, true);
    EXPECT_TRUE(uitest::Visible(page, Network::IDC_HOST));
    EXPECT_TRUE(uitest::Enabled(page, Network::IDC_HOST));
    uitest::Retype(page, Network::IDC_HOST, "AB CD");
    EXPECT_EQ(uitest::Text(page, Network::IDC_HOST), CString("ABCD"));
    // Nine characters are typed and eight stay, so the last digit is lost.
    uitest::Retype(page, Network::IDC_GATEWAY_HOST, "GATEWAY12");
    EXPECT_EQ(uitest::Text(page, Network::IDC_GATEWAY_HOST), CString("GATEWAY1"));
    uitest::TypeAddress(page, Network::IDC_GATEWAY_ADDRESS, "172.16.10.1");
    uitest::TypeAddress(page, Network::IDC_SUBNET_MASK, "255.255.255.0");
    // Closing the fields again keeps the address but not the name.
    uitest::TypeAddress(page, Network::IDC_ADDRESS, "10.0.0.5");
    uitest::Tick(page, Network::IDC_CHANGE, false);
    uitest::Click(sheet, IDOK);
  });
  const McNetworkTable table = NetworkTable();
  EXPECT_EQ(Host(table.entries[0]), "ABCD");
  EXPECT_EQ(table.entries[0].address, 0xD20A10ACu) << "with 656 clear entry 0's address stays";
  EXPECT_STREQ(m_frame.GetName(), "ABCD");
  EXPECT_EQ(Host(table.entries[2]), "GATEWAY1") << "the typed gateway host name is kept";
  EXPECT_EQ(table.entries[2].address, 0x010A10ACu);
  EXPECT_EQ(table.entries[4].address, 0x00FFFFFFu);
  // The saved table (where the editor reaches the frame) is untouched.
  McNetworkTable saved{};
  m_frame.GetSavedNetworkTable(saved);
  // The page takes its current host name from this saved table, so after such an edit it still
  // names FRAME1 until the frame is stored.
  EXPECT_EQ(Host(saved.entries[0]), "FRAME1");
  EXPECT_EQ(m_statuses, (std::vector<std::vector<int>>{{7, 4, 0}}));
  EXPECT_EQ(m_modified, 1);
}

TEST_F(McFrameSheetTest, NetworkPageAfterAStoredHostNameChange) {
  // Only the edited table is changed, so it now differs from the saved one. The page must
  // recognise the pending change and open with the box ticked and the fields filled.
  SetNetwork([](McNetworkTable& t) { std::strcpy(t.entries[0].hostName, "FRAME2"); });
  Edit([](CWnd& sheet) {
    Network& page = Show<Network>(sheet, Sheet::kNetworkSlot);
    EXPECT_TRUE(uitest::Checked(page, Network::IDC_CHANGE));
    EXPECT_TRUE(uitest::Visible(page, Network::IDC_HOST));
    EXPECT_EQ(uitest::Text(page, Network::IDC_HOST), CString("FRAME2"));
    EXPECT_EQ(uitest::Text(page, Network::IDC_CURRENT_HOST), CString("Host name: FRAME1"));
    uitest::TypeAddress(page, Network::IDC_ADDRESS, "10.0.0.5");
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 781u);
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(NetworkTable().entries[0].address, 0x0500000Au);
  EXPECT_EQ(Host(NetworkTable().entries[0]), "FRAME2");
}

TEST_F(McFrameSheetTest, MiscPageStoresTheChecksOfTheRowShown) {
  std::uint8_t rows[CCfgMasterControl::kQuickSelects][6] = {};
  // Each row has six bytes, one per element. Byte 1 of the first row appears as the second Y/N
  // column, after the row number.
  rows[0][1] = 1;
  m_frame.SetQuickSelects(rows);
  // These values and the pair below are not touched in the sheet; they are set to tell whether OK
  // passes them through unchanged.
  m_frame.SetMiscValue(0x1234);
  m_frame.SetMiscPair(0xDEADBEEF, 0x01020304);
  McPanelLink link{};
  m_frame.GetPanelLink(link);
  link.panelId = 200;  // more than list 437 shows
  m_frame.SetPanelLink(link);
  Edit([](CWnd& sheet) {
    Misc& page = Show<Misc>(sheet, Sheet::kMiscSlot);
    const auto shown = Rows(page, Misc::IDC_QUICK_SELECTS);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], "1\tN\tY\tN\tN\tN\tN");
    EXPECT_EQ(shown[2], "3\tN\tN\tN\tN\tN\tN");
    EXPECT_FALSE(uitest::Enabled(page, Misc::IDC_PANEL_ID));
    // The first row is current when the page opens, so the element list shows its checks without a
    // pick.
    EXPECT_EQ(page.GetElementList().GetCheck(1), 1);
    // Row 3: tick Keyer 1 and Aux Bus on their boxes.
    uitest::PickList(page, Misc::IDC_QUICK_SELECTS, 2);
    EXPECT_EQ(page.GetCurrentRow(), 2);
    // Element 1 was checked for row 1 and is clear for row 3: picking a row reloads the element
    // list. Were the old checks kept, they would be stored in the wrong row.
    EXPECT_EQ(page.GetElementList().GetCheck(1), 0);
    for (int nItem : {0, 5}) {
      CRect rc;
      page.GetElementList().GetItemRect(nItem, &rc);
      // Eight pixels in from the left edge and halfway down the item is on the check box and not
      // on the text.
      uitest::ClickAt(&page.GetElementList(), CPoint(rc.left + 8, rc.CenterPoint().y));
    }
    EXPECT_EQ(page.GetElementList().GetCheck(0), 1);
    EXPECT_EQ(page.GetElementList().GetCheck(5), 1);
    uitest::Tick(page, Misc::IDC_AUTOMATION, true);
    Picture(sheet, "mastercontrol-frame-misc.png");
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 779u);
    // Leaves the page without picking another row first. The checks just made must be stored all
    // the same, although nothing but the page change and OK follows.
    Show<Time>(sheet, Sheet::kTimeSlot);
    uitest::Click(sheet, IDOK);
  });
  m_frame.GetQuickSelects(rows);
  // Items 0 and 5 were ticked, so the first and last bytes are 1 and the four between stay 0.
  const std::uint8_t row3[6] = {1, 0, 0, 0, 0, 1};
  EXPECT_EQ(std::memcmp(rows[2], row3, 6), 0);
  EXPECT_EQ(rows[0][1], 1);
  EXPECT_EQ(m_frame.GetMiscOption(), 1);
  EXPECT_EQ(m_frame.GetMiscValue(), 0x1234);
  DWORD first = 0;
  DWORD second = 0;
  m_frame.GetMiscPair(first, second);
  EXPECT_EQ(first, 0xDEADBEEFu);
  EXPECT_EQ(second, 0x01020304u);
  m_frame.GetPanelLink(link);
  EXPECT_EQ(link.panelId, 200) << "an id the list cannot show is kept";
}

TEST_F(McFrameSheetTest, AudioIOGroupsSwitchesAndProcessType) {
  // Byte 4 is the process type and byte 2 the choice among the unprocess buttons; its value 1 is
  // why button 1 is checked below.
  std::uint8_t io[7] = {1, 2, 1, 2, 7, 1, 0};  // process type 7 has no text
  m_frame.SetAudioIO(io);
  m_frame.SetEmbedEnabled(1);
  Edit([](CWnd& sheet) {
    AudioIO& page = Show<AudioIO>(sheet, Sheet::kAudioIOSlot);
    // The combo box has no entry for type 7 and therefore shows no selection.
    EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(AudioIO::IDC_PROCESS_TYPE))->GetCurSel(), -1);
    EXPECT_TRUE(uitest::Checked(page, AudioIO::kUnprocessButtons[1]));
    EXPECT_TRUE(uitest::Enabled(page, AudioIO::IDC_EMBED_12));
    // Default embedding: AES 1-2 in group 1, AES 3-4 in 2, all switches on.
    EXPECT_TRUE(uitest::Checked(page, AudioIO::kGroup12Buttons[0]));
    EXPECT_TRUE(uitest::Checked(page, AudioIO::kGroup34Buttons[1]));
    // AES 3-4 to group 1 while AES 1-2 is there moves AES 1-2 to 2.
    uitest::Click(page, AudioIO::kGroup34Buttons[0]);
    EXPECT_TRUE(uitest::Checked(page, AudioIO::kGroup12Buttons[1]));
    // Elements 0 and 1 of the embed mode hold the groups of AES 1-2 and AES 3-4, counted from 1.
    // The two may not share a group: the signal clicked keeps its choice and the other goes to
    // group 1, or to 2 if group 1 was the one chosen.
    EXPECT_EQ(page.GetEmbedMode()[0], 2);
    EXPECT_EQ(page.GetEmbedMode()[1], 1);
    // AES 1-2 to group 1 while AES 3-4 is there moves AES 3-4 to 2.
    uitest::Click(page, AudioIO::kGroup12Buttons[0]);
    EXPECT_EQ(page.GetEmbedMode()[1], 2);
    EXPECT_TRUE(uitest::Checked(page, AudioIO::kGroup34Buttons[1]));
    // AES 3-4 to 3, then AES 1-2 to 3 moves AES 3-4 to 1.
    uitest::Click(page, AudioIO::kGroup34Buttons[2]);
    // AES 3-4 sits in group 3, which AES 1-2 now takes. Group 1 is free, so AES 3-4 goes there and
    // the mode becomes 3, 1.
    uitest::Click(page, AudioIO::kGroup12Buttons[2]);
    EXPECT_EQ(page.GetEmbedMode()[0], 3);
    EXPECT_EQ(page.GetEmbedMode()[1], 1);
    EXPECT_TRUE(uitest::Checked(page, AudioIO::kGroup34Buttons[0]));
    // The switches: all three on (6); off 678 and 679, 677 alone (3);
    // 679 back on (7).
    EXPECT_EQ(page.GetEmbedMode()[2], 6);
    // The two clicks take both embed switches off and leave the delete switch alone, which is code
    // 3. Element 2 holds a code for the combination, not a count of switches.
    uitest::Click(page, AudioIO::IDC_EMBED_12);
    uitest::Click(page, AudioIO::IDC_EMBED_34);
    EXPECT_EQ(page.GetEmbedMode()[2], 3);
    EXPECT_TRUE(uitest::Checked(page, AudioIO::IDC_DELETE_EXISTING));
    EXPECT_FALSE(uitest::Checked(page, AudioIO::IDC_EMBED_12));
    uitest::Click(page, AudioIO::IDC_EMBED_34);
    EXPECT_EQ(page.GetEmbedMode()[2], 7);
    Picture(sheet, "mastercontrol-frame-audio-io.png");
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 772u);
    uitest::Click(sheet, IDOK);
  });
  m_frame.GetAudioIO(io);
  // Only byte 4 differs from what was set, because a box without a selection is written as 0.
  const std::uint8_t expected[7] = {1, 2, 1, 2, 0, 1, 0};
  EXPECT_EQ(std::memcmp(io, expected, 7), 0) << "process type 7 goes back as 0";
  std::uint8_t mode[3] = {};
  m_frame.GetEmbedMode(mode);
  EXPECT_EQ(mode[0], 3);
  EXPECT_EQ(mode[1], 1);
  EXPECT_EQ(mode[2], 7);
}

TEST_F(McFrameSheetTest, OperationCodesOfTheThreeSwitches) {
  // The code is not a plain bit mask. AES 3-4 adds 4, but the other two switches run 0 for
  // neither, 1 for AES 1-2, 2 for both and 3 for delete alone. All three on give 2 + 4 = 6, and
  // delete with AES 3-4 gives 3 + 4 = 7.
  const struct {
    bool del, e12, e34;
    int code;
  } cases[] = {{false, false, false, 0}, {false, true, false, 1}, {true, true, false, 2}, {true, false, false, 3},
               {false, false, true, 4},  {false, true, true, 5},  {true, true, true, 6},   {true, false, true, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(AudioIO::OperationCode(c.del, c.e12, c.e34), c.code);
    bool del = false, e12 = false, e34 = false;
    // The way back is checked for the same row, so the eight codes and the eight combinations
    // match one to one.
    AudioIO::OperationSwitches(c.code, del, e12, e34);
    EXPECT_EQ(del, c.del);
    EXPECT_EQ(e12, c.e12);
    EXPECT_EQ(e34, c.e34);
  }
  bool del = false, e12 = false, e34 = false;
  AudioIO::OperationSwitches(9, del, e12, e34);
  EXPECT_TRUE(del && e12 && e34) << "a code above 7 shows all three";
}

TEST_F(McFrameSheetTest, EmbeddedPageFollowsTheAudioIOSwitch) {
  m_frame.SetEmbedEnabled(0);
  McEmbedEntry table[CCfgMasterControl::kInputs] = {};
  // The input number 99 is wrong on purpose: the page must number the inputs itself. The rest
  // means embedding on, AES 1-2 in group 3 and AES 3-4 in group 4.
  for (int i = 0; i < CCfgMasterControl::kInputs; ++i) table[i] = {static_cast<std::uint16_t>(99), 1, 3, 4, 0};
  m_frame.SetEmbedTable(table);
  McInput inputs[CCfgMasterControl::kInputs] = {};
  m_frame.GetInputs(inputs);
  std::strcpy(inputs[0].name, "CAM 1");
  m_frame.SetInputs(inputs);
  Edit([](CWnd& sheet) {
    Show<AudioIO>(sheet, Sheet::kAudioIOSlot);
    // The reference stays in use after the sheet has switched to the audio page and back, as the
    // page object lives as long as the sheet.
    Embed& page = Show<Embed>(sheet, Sheet::kEmbeddedSlot);
    EXPECT_TRUE(uitest::Visible(page, Embed::IDC_NOTICE));
    EXPECT_FALSE(uitest::Enabled(page, Embed::IDC_INPUTS));
    EXPECT_FALSE(uitest::Enabled(page, Embed::IDC_EMBED));
    Picture(sheet, "mastercontrol-frame-embedded-off.png");
    AudioIO& audio = Show<AudioIO>(sheet, Sheet::kAudioIOSlot);
    // The switch is on another page and nothing is confirmed in between, so the embedded page has
    // to pick up the new state when it is shown again.
    uitest::Tick(audio, AudioIO::IDC_ENABLE_EMBEDDED, true);
    Show<Embed>(sheet, Sheet::kEmbeddedSlot);
    EXPECT_FALSE(uitest::Visible(page, Embed::IDC_NOTICE));
    EXPECT_TRUE(uitest::Enabled(page, Embed::IDC_INPUTS));
    const auto rows = Rows(page, Embed::IDC_INPUTS);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], "1\tCAM 1\tYES\tGroup 3\tGroup 4");
    // The sixteenth row shows 16 and not the stored 99.
    EXPECT_EQ(rows[15].substr(0, 3), "16\t");
    // Input 14: no "Discrete"; input 2: "Discrete" resets the groups.
    uitest::PickList(page, Embed::IDC_INPUTS, 13);
    EXPECT_EQ(page.GetCurrentInput(), 13);
    EXPECT_FALSE(uitest::Enabled(page, Embed::IDC_DISCRETE));
    uitest::PickList(page, Embed::IDC_INPUTS, 1);
    EXPECT_TRUE(uitest::Enabled(page, Embed::IDC_DISCRETE));
    uitest::Click(page, Embed::IDC_DISCRETE);
    // "Discrete" turns embedding off for this input: the group buttons are hidden and the row ends
    // after NO without group columns.
    EXPECT_FALSE(uitest::Visible(page, Embed::kGroup12Buttons[0]));
    EXPECT_EQ(Rows(page, Embed::IDC_INPUTS)[1], "2\tINPUT 2\tNO");
    // Input 3: AES 3-4 to group 3 while AES 1-2 is there moves it to 1.
    uitest::PickList(page, Embed::IDC_INPUTS, 2);
    // The input starts with groups 3 and 4. Moving AES 3-4 to 3 meets AES 1-2 there, which gives
    // way to group 1.
    uitest::Click(page, Embed::kGroup34Buttons[2]);
    EXPECT_EQ(Rows(page, Embed::IDC_INPUTS)[2], "3\tINPUT 3\tYES\tGroup 1\tGroup 3");
    EXPECT_TRUE(uitest::Checked(page, Embed::kGroup12Buttons[0]));
    Picture(sheet, "mastercontrol-frame-embedded.png");
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 710u);
    uitest::Click(sheet, IDOK);
  });
  m_frame.GetEmbedTable(table);
  for (int i = 0; i < CCfgMasterControl::kInputs; ++i) EXPECT_EQ(table[i].inputNumber, i + 1) << i;
  EXPECT_EQ(table[1].embed, 0);
  // The groups 3 and 4 of input 2 are replaced by 1 and 2, not kept for a later return to
  // embedding.
  EXPECT_EQ(table[1].groupAes12, 1);
  EXPECT_EQ(table[1].groupAes34, 2);
  EXPECT_EQ(table[2].groupAes12, 1);
  EXPECT_EQ(table[2].groupAes34, 3);
  EXPECT_EQ(m_frame.GetEmbedEnabled(), 1);
}

TEST_F(McFrameSheetTest, BreakawayShowsTheBytesAndMovesOneSignal) {
  // The low byte lists the signals of AUDIO 1 and the high byte those of AUDIO 2, with bit 0 for
  // AES 1. 0x07 is AES 1 to 3, and 0x0D is AES 1, 3 and 4.
  m_frame.SetBreakaway(static_cast<WORD>(0x07 | (0x0D << 8)));  // AES 1 and 3 in both, AES 2 in AUDIO 1, AES 4 in 2
  Edit([](CWnd& sheet) {
    Breakaway& page = Show<Breakaway>(sheet, Sheet::kBreakawaySlot);
    EXPECT_TRUE(uitest::Checked(page, Breakaway::kAudio1Buttons[0]));
    EXPECT_TRUE(uitest::Checked(page, Breakaway::kAudio2Buttons[0]));
    // A click settles a signal that is in both: bit 0 leaves the low byte, 0x07 becoming 0x06, and
    // stays set in the high byte 0x0D. The word is then 0x0D06.
    uitest::Click(page, Breakaway::kAudio2Buttons[0]);
    EXPECT_FALSE(uitest::Checked(page, Breakaway::kAudio1Buttons[0]));
    EXPECT_TRUE(uitest::Checked(page, Breakaway::kAudio2Buttons[0]));
    // The checked button of AES 2 changes nothing.
    uitest::Click(page, Breakaway::kAudio1Buttons[1]);
    EXPECT_TRUE(uitest::Checked(page, Breakaway::kAudio1Buttons[1]));
    EXPECT_FALSE(uitest::Checked(page, Breakaway::kAudio2Buttons[1]));
    EXPECT_EQ(page.GetBreakaway(), 0x0D06) << "AES 3 stays in both until clicked";
    Picture(sheet, "mastercontrol-frame-breakaway.png");
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 774u);
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(m_frame.GetBreakaway(), 0x0D06);
  // OK at once writes the bytes back as they are, even a signal in both.
  m_frame.SetBreakaway(0x0F0F);
  // With 0x0F0F all four signals are in both groups. The page is shown but not clicked, so it must
  // not resolve them by itself.
  Edit([](CWnd& sheet) {
    Show<Breakaway>(sheet, Sheet::kBreakawaySlot);
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(m_frame.GetBreakaway(), 0x0F0F);
}

TEST_F(McFrameSheetTest, TimeDisplayWords) {
  // Two words share one value, the setup word in the low 16 bits and the timer word in the high
  // 16. Timer word 9 checks both "from beginning" and "ignore".
  m_frame.SetTimerOptions(0 | (9u << 16));  // setup word 0, timer word 9
  Edit([](CWnd& sheet) {
    Time& page = Show<Time>(sheet, Sheet::kTimeSlot);
    EXPECT_TRUE(uitest::Checked(page, Time::IDC_FROM_BEGINNING));
    EXPECT_TRUE(uitest::Checked(page, Time::IDC_IGNORE));
    EXPECT_FALSE(uitest::Checked(page, Time::IDC_FROM_END));
    EXPECT_TRUE(uitest::Enabled(page, Time::IDC_COUNT_UP));
    EXPECT_TRUE(uitest::Enabled(page, Time::IDC_ACCOUNT_TEXT));
    EXPECT_TRUE(uitest::Checked(page, Time::IDC_NO_OPTIONS));
    // Setup word 0 means no options: that box is checked, and the four it excludes are both
    // cleared and disabled.
    for (int nId : {Time::IDC_NEXT_EVENT, Time::IDC_COUNT_DOWN, Time::IDC_TIMER_START, Time::IDC_STORE_LAST_TIME}) {
      EXPECT_FALSE(uitest::Checked(page, nId)) << nId;
      EXPECT_FALSE(uitest::Enabled(page, nId)) << nId;
    }
    uitest::Retype(page, Time::IDC_TIMEOUT_AFTER, "2000");
    EXPECT_EQ(uitest::Text(page, Time::IDC_TIMEOUT_AFTER), CString("1000"));
    // This has to come first, because the option boxes cannot be used while "no options" is
    // checked.
    uitest::Tick(page, Time::IDC_NO_OPTIONS, false);
    uitest::Tick(page, Time::IDC_COUNT_DOWN, true);
    uitest::Tick(page, Time::IDC_STORE_LAST_TIME, true);
    uitest::Click(page, Time::IDC_24_HOURS);
    Picture(sheet, "mastercontrol-frame-time.png");
    page.SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(GetHelpState().topic, 798u);
    uitest::Click(sheet, IDOK);
  });
  // The two ticked options store 2 + 8 = 10 in the low word. The timer word stays 9, as none of
  // its boxes was touched.
  EXPECT_EQ(m_frame.GetTimerOptions(), 10u | (9u << 16));
  McTimeDisplay display{};
  m_frame.GetTimeDisplay(display);
  EXPECT_EQ(display.timeoutAfterTake, 1000);
  // The time before a take was not typed, so it keeps its value while the neighbouring one
  // changes.
  EXPECT_EQ(display.timeoutBeforeTake, 5);
  EXPECT_EQ(display.clockFormat, 2);
  // No timer box checked stores 1.
  Edit([](CWnd& sheet) {
    Time& page = Show<Time>(sheet, Sheet::kTimeSlot);
    uitest::Tick(page, Time::IDC_IGNORE, false);  // checks "from beginning"
    EXPECT_TRUE(uitest::Checked(page, Time::IDC_FROM_BEGINNING));
    uitest::Tick(page, Time::IDC_IGNORE, true);  // clears the others
    uitest::Tick(page, Time::IDC_IGNORE, false);
    // CheckDlgButton sets the state without the notification a click sends, so the page gets no
    // chance to check another box. That gives OK a page with no timer box checked.
    page.CheckDlgButton(Time::IDC_FROM_BEGINNING, BST_UNCHECKED);
    uitest::Click(sheet, IDOK);
  });
  // Shifting by 16 leaves the timer word alone, whatever the setup word holds.
  EXPECT_EQ(m_frame.GetTimerOptions() >> 16, 1u);
}

TEST_F(McFrameSheetTest, AnEditedFrameDownloadsToTheFrame) {
  mctest::McSim sim;
  ASSERT_TRUE(sim.Start());
  // The port is read from the profile, so it must point to the simulator before the first
  // transfer. The last line of the test removes the entry again, so that it does not affect other
  // tests.
  WriteProfileInt("DeviceNetwork", "MasterControlPort", sim.Port());
  // A stored frame reached at 127.0.0.1.
  SetNetwork([](McNetworkTable& t) { t.entries[0].address = mctest::kLoopback; });
  // The bytes are thrown away; storing is done for its effect on the frame. The address in the
  // saved table is the one used to reach the device, and storing brings the loopback address
  // there.
  StoreToBytes([&](CArchive& ar) { m_frame.SerializeDevice(ar); });
  Edit([](CWnd& sheet) {
    Breakaway& breakaway = Show<Breakaway>(sheet, Sheet::kBreakawaySlot);
    uitest::Click(breakaway, Breakaway::kAudio2Buttons[0]);  // AES 1 to AUDIO 2
    AudioIO& audio = Show<AudioIO>(sheet, Sheet::kAudioIOSlot);
    uitest::Click(audio, AudioIO::kUnprocessButtons[2]);
    uitest::Click(sheet, IDOK);
  });
  // AES 1 moves over: bit 0 is clear in the low byte, which leaves AES 2, and set in the high
  // byte, which then holds AES 1, 3 and 4.
  ASSERT_EQ(m_frame.GetBreakaway(), 0x0D02);
  CNX_MasterControlSocketDnldInterface channel(nullptr);
  // 0 means success. ASSERT, because reading back makes no sense if nothing arrived.
  ASSERT_EQ(m_frame.Download(&channel), 0);
  // What the frame holds now, read back into another frame.
  CNX_MasterControlFrame other;
  McNetworkTable table{};
  other.GetNetworkTable(table);
  // The second frame is new and has its own saved address, so it needs the same change and the
  // same storing before it can reach the simulator.
  table.entries[0].address = mctest::kLoopback;
  other.SetNetworkTable(table);
  StoreToBytes([&](CArchive& ar) { other.SerializeDevice(ar); });
  ASSERT_EQ(other.Upload(&channel, 0), 0);
  // This frame was never edited, so the value can only have come through the download and the
  // upload.
  EXPECT_EQ(other.GetBreakaway(), 0x0D02);
  std::uint8_t io[7] = {};
  other.GetAudioIO(io);
  // Button 2 of the unprocess group was clicked, and byte 2 carries its index.
  EXPECT_EQ(io[2], 2);
  // A null value deletes the entry instead of storing an empty one.
  WriteProfileString("DeviceNetwork", "MasterControlPort", nullptr);
}

}  // namespace
