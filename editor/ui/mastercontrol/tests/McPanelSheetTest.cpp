// The master-control panel's sheet as a user drives it, against the
// simulated panel: the frame table's add, delete and query with the
// panel's refusals, the "Add Frame" dialog, and the network page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/tests/McSimFixture.h"
#include "editor/ui/mastercontrol/EditCpAddFrame.h"
#include "editor/ui/mastercontrol/EditMCCPMasterAssign.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "editor/ui/mastercontrol/NX_EditMcPanelNetwork.h"
#include "editor/ui/mastercontrol/NX_EditVestraMasterControlPanel.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Sheet = CNX_EditVestraMasterControlPanel;
using Assign = CEditMCCPMasterAssign;
using Network = CNX_EditMcPanelNetwork;
using AddFrame = CEditCpAddFrame;

// The cast to a reference throws if the script was handed some other window, so a wrong sheet
// fails the test at once. The returned page belongs to the sheet and must not be used after the
// sheet has ended.
CDialog& PageOf(CWnd& sheetWnd, int nPage) {
  auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
  sheet.SetActivePage(nPage);  // the user picks the tab
  return *sheet.GetPage(nPage);
}

// Takes a snapshot of the list, one string per row with the columns joined by tabs. The list
// changes when the panel answers, so callers read it again inside WaitFor. The cast is unchecked:
// pass only the page that holds IDC_FRAMES, page 0.
std::vector<std::string> Rows(CDialog& page) {
  auto* list = static_cast<CListBox*>(page.GetDlgItem(Assign::IDC_FRAMES));
  std::vector<std::string> out;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// EXPECT rather than ASSERT: a failed picture is reported, but the action goes on and still closes
// its dialog.
void Picture(CWnd& wnd, const char* name) { EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str())); }

// The "Add Frame" dialog filled in and confirmed.
std::function<void(CDialog&)> AddFrameWith(const char* host, const char* address) {
  // The lambda keeps the two pointers and not the text, so both strings must live until the dialog
  // has run. The callers pass literals.
  return [host, address](CDialog& dlg) {
    uitest::Retype(dlg, AddFrame::IDC_HOST, host);
    uitest::TypeAddress(dlg, AddFrame::IDC_ADDRESS, address);
    uitest::Click(dlg, IDOK);
  };
}

// Each test fills a ModalScript, then calls Edit(), which runs the sheet to its end. Results are
// read from m_panel, m_sim and m_modified afterwards.
class McPanelSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    McNetworkEntry entry = *m_panel.GetNetworkEntry();
    // The panel's address is this machine, where the simulator listens. The network page shows it
    // as 127.0.0.1.
    entry.address = mctest::kLoopback;
    std::strcpy(entry.hostName, "PANEL1");
    // The device's entry and the saved one start out equal. The network page compares them: equal
    // entries leave its change box unticked, different ones tick it.
    m_panel.SetNetworkEntry(entry);
    m_panel.SetSavedNetworkEntry(entry);
    InstallMasterControlPanelEditor({[this] { ++m_modified; }, [this](int id, int status, int flag) {
                                       m_statuses.push_back({id, status, flag});
                                     }});
  }
  // A null value deletes the key, so the next test does not inherit the port of a simulator that
  // is gone.
  void TearDown() override { WriteProfileString("DeviceNetwork", "MasterControlPort", nullptr); }
  void StartPanel(const std::string& panel) {
    ASSERT_TRUE(m_sim.Start("{}", panel));
    // The port is known only once the simulator runs, so it is written after Start(). A failed
    // Start() returns from this helper before the write.
    WriteProfileInt("DeviceNetwork", "MasterControlPort", m_sim.Port());
  }
  // Runs the panel's edit with the script's answers; the action drives the
  // sheet.
  void Edit(uitest::ModalScript& script, const std::function<void(CWnd&)>& action,
            const std::function<void(uitest::ModalScript&)>& then = {}) {
    // The sheet is queued first because it is the first modal to appear; what "then" adds comes
    // behind it. The script has to be filled before m_panel.Edit() below starts the modals.
    script.Sheet("Master Control Panel", action);
    if (then) then(script);
    m_panel.Edit(nullptr);
  }

  CNX_EditorContextFixture m_context;
  // Declared after the context it refers to, so it is destroyed first.
  CNX_EditorContextScope m_scope{m_context};
  CNX_MasterControlPanel m_panel;
  mctest::McSim m_sim;
  // Counts the calls of the first callback given to InstallMasterControlPanelEditor().
  int m_modified = 0;
  std::vector<std::vector<int>> m_statuses;
};

TEST_F(McPanelSheetTest, AddFrameStaysOpenWithoutAnAddressOrAName) {
  uitest::ModalScript script;
  // Registered before DoModal(), which returns only when the dialog has been closed. The two
  // refused clicks leave it open; the last click ends it.
  script.Dialog(AddFrame::IDD, [](CDialog& dlg) {
    uitest::Retype(dlg, AddFrame::IDC_HOST, "FRAME9");
    uitest::Click(dlg, IDOK);  // 0.0.0.0
    EXPECT_TRUE(dlg.IsWindowVisible());
    // Now the other way round, with a usable address and no name, so that each refusal has a
    // single cause.
    uitest::Retype(dlg, AddFrame::IDC_HOST, "");
    uitest::TypeAddress(dlg, AddFrame::IDC_ADDRESS, "10.0.0.9");
    uitest::Click(dlg, IDOK);  // no name
    EXPECT_TRUE(dlg.IsWindowVisible());
    // At most eight characters go in.
    uitest::Retype(dlg, AddFrame::IDC_HOST, "FRAMENINE");
    EXPECT_EQ(uitest::Text(dlg, AddFrame::IDC_HOST), CString("FRAMENIN"));
    Picture(dlg, "mastercontrol-add-frame.png");
    uitest::Click(dlg, IDOK);
  });
  AddFrame dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The address is held in network byte order: the bytes 10, 0, 0, 9 read as a little-endian
  // number give 0x0900000A, with the 10 in the lowest byte.
  EXPECT_EQ(dlg.GetEntry().address, 0x0900000Au);
  EXPECT_STREQ(dlg.GetEntry().name, "FRAMENIN");
  EXPECT_EQ(dlg.GetEntry().state, 0);
}

TEST_F(McPanelSheetTest, AnAddedFrameIsReadBackIntoTheList) {
  StartPanel(R"({"frames": [{"address": "10.0.0.7", "name": "FRAME1", "state": 1}]})");
  uitest::ModalScript script;
  Edit(script, [&](CWnd& sheet) {
    CDialog& page = PageOf(sheet, 0);
    // The panel already has FRAME1, yet the list is empty: opening the sheet does not query by
    // itself.
    EXPECT_TRUE(Rows(page).empty());
    // Delete with an empty list asks nothing and sends nothing.
    uitest::Click(page, Assign::IDC_DELETE);
    // Gives a packet sent by mistake time to arrive; checked at once, the empty packet list would
    // prove little.
    uitest::Drain(50);
    EXPECT_TRUE(m_sim.Packets().empty());
    // The frame table of the panel after "Query Master Assignment".
    uitest::Click(page, Assign::IDC_QUERY);
    // The answer comes over the network, so the row appears some time after the click. ASSERT also
    // guards the index into Rows() below.
    ASSERT_TRUE(uitest::WaitFor([&] { return Rows(page).size() == 1; }));
    EXPECT_EQ(Rows(page)[0], "1\t10.0.0.7\tFRAME1\tPrimary\t");
    // An add the panel takes (13) is followed by a query.
    script.Dialog(AddFrame::IDD, AddFrameWith("FRAME2", "10.0.0.8"));
    // The dialog's script is queued before the click, since the click is what opens the dialog.
    uitest::Click(page, Assign::IDC_ADD);
    ASSERT_TRUE(uitest::WaitFor([&] { return Rows(page).size() == 2; }));
    EXPECT_EQ(Rows(page)[1], "2\t10.0.0.8\tFRAME2\tUnassigned\t");
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    Picture(sheet, "mastercontrol-panel-frames.png");
    uitest::Click(sheet, IDOK);
  });
  McAssignedFrame frames[16];
  // OK has stored the queried table in the panel's device. The count is asserted before frames[1]
  // is read.
  ASSERT_EQ(m_panel.GetAssignedFrames(frames), 2);
  EXPECT_STREQ(frames[1].name, "FRAME2");
  // At least one, since the exact number of notifications is not laid down here.
  EXPECT_GE(m_modified, 1);
}

TEST_F(McPanelSheetTest, RefusalsOfThePanel) {
  // The forced answers refuse whatever the table holds: with a single frame in it, the first add
  // is still told that the table is full.
  StartPanel(R"({"frames": [{"address": "10.0.0.7", "name": "FRAME1", "state": 1}],
                 "force": {"14": [14, 16, 16], "15": [16], "16": [17]}})");
  uitest::ModalScript script;
  Edit(script, [&](CWnd& sheet) {
    CDialog& page = PageOf(sheet, 0);
    uitest::Click(page, Assign::IDC_QUERY);
    ASSERT_TRUE(uitest::WaitFor([&] { return Rows(page).size() == 1; }));
    // The table is full.
    script.Dialog(AddFrame::IDD, AddFrameWith("FRAME2", "10.0.0.8"))
        .MessageBox("Add Frame Error",
                    "Failed to add the target frame\nThe control panel reported that the frame table is full\n", IDOK);
    uitest::Click(page, Assign::IDC_ADD);
    // An empty script means that both the dialog and the error box have been met and answered.
    ASSERT_TRUE(uitest::WaitFor([&] { return script.Pending() == 0; }));
    EXPECT_EQ(Rows(page).size(), 1u);
    // Two answers 16 in a row.
    script.Dialog(AddFrame::IDD, AddFrameWith("FRAME3", "10.0.0.9"))
        .MessageBox("", "Check Frame IP or Name", IDOK);
    uitest::Click(page, Assign::IDC_ADD);
    ASSERT_TRUE(uitest::WaitFor([&] { return script.Pending() == 0; }));
    // The current master cannot be deleted.
    uitest::PickList(page, Assign::IDC_FRAMES, 0);
    script.MessageBox("Delete Frame:", "Are you sure you want to delete frame:\n\nIP Address: 10.0.0.7\nHost name:  FRAME1\n\n",
                      IDYES)
        .MessageBox("Delete Frame Error",
                    "Failed to delete the target frame\nThe control panel reported that it is the current master frame\n",
                    IDOK);
    uitest::Click(page, Assign::IDC_DELETE);
    ASSERT_TRUE(uitest::WaitFor([&] { return script.Pending() == 0; }));
    uitest::Click(sheet, IDCANCEL);
  });
}

// Two edits of the same device. The first leaves it at PANEL2 with the saved entry still at
// PANEL1, and the second depends on that difference.
TEST_F(McPanelSheetTest, NetworkPage) {
  StartPanel("{}");
  {
    // Equal settings: the change section is hidden; OK stores what the
    // fields show and sends nothing.
    uitest::ModalScript script;
    Edit(script, [&](CWnd& sheet) {
      CDialog& page = PageOf(sheet, 1);
      EXPECT_EQ(uitest::Text(page, Network::IDC_CURRENT_HOST), CString("Host name: PANEL1"));
      EXPECT_EQ(uitest::Text(page, Network::IDC_CURRENT_ADDRESS), CString("IP Address: 127.0.0.1"));
      EXPECT_FALSE(uitest::Checked(page, Network::IDC_CHANGE));
      EXPECT_FALSE(uitest::Visible(page, Network::IDC_UPDATE));
      uitest::Tick(page, Network::IDC_CHANGE, true);
      EXPECT_TRUE(uitest::Visible(page, Network::IDC_UPDATE));
      // At most eight characters go in.
      uitest::Retype(page, Network::IDC_HOST, "PANEL2-LONGER");
      EXPECT_EQ(uitest::Text(page, Network::IDC_HOST), CString("PANEL2-L"));
      uitest::Retype(page, Network::IDC_HOST, "PANEL2");
      uitest::Click(sheet, IDOK);
    });
  }
  EXPECT_STREQ(m_panel.GetNetworkEntry()->hostName, "PANEL2");
  EXPECT_EQ(m_panel.GetSavedNetworkEntry().address, mctest::kLoopback);
  // The new name went into the device only; no packet told the panel about it.
  EXPECT_TRUE(m_sim.Packets().empty());

  // An update the panel takes, then Cancel: the panel has the new setting,
  // the device keeps its own, the document is modified.
  m_modified = 0;
  {
    uitest::ModalScript script;
    Edit(script, [&](CWnd& sheet) {
      CDialog& page = PageOf(sheet, 1);
      // Ticked from the start this time, because PANEL2 in the device differs from the saved
      // PANEL1.
      EXPECT_TRUE(uitest::Checked(page, Network::IDC_CHANGE));
      uitest::Retype(page, Network::IDC_HOST, "PANEL3");
      uitest::TypeAddress(page, Network::IDC_ADDRESS, "10.0.0.3");
      // The "from" half names PANEL1, the saved entry, and not the PANEL2 that the device holds.
      script.MessageBox("Update network configuration",
                        "The network configuration of the target control panel has been updated from:\n"
                        "     Host name: PANEL1    IP Address: 127.0.0.1\n\n"
                        "To:\n"
                        "     Host name: PANEL3    IP Address: 10.0.0.3\n\n"
                        "Please reboot the target control panel and save the configuration.",
                        IDOK);
      uitest::Click(page, Network::IDC_UPDATE);
      ASSERT_TRUE(uitest::WaitFor([&] { return script.Pending() == 0; }));
      Picture(sheet, "mastercontrol-panel-network.png");
      EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
      uitest::Click(sheet, IDCANCEL);
    });
  }
  EXPECT_STREQ(m_panel.GetNetworkEntry()->hostName, "PANEL2");
  // The one notification belongs to the update, as the sheet itself was cancelled.
  EXPECT_EQ(m_modified, 1);
  const std::vector<mctest::Packet> packets = m_sim.Packets();
  // An update goes out as two packets, first the address and then the name.
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0].hex, "0a000003");
  // The six ASCII bytes of "PANEL3", without a terminating zero.
  EXPECT_EQ(packets[1].hex, "50414e454c33");
}

}  // namespace
