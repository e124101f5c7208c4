// The demo's master-control devices against the simulator as scripts/demo
// starts it: a poll reads the Vestra system's frame, and the panel's sheet
// lists the simulator's frame table; the frame's sheet edits it and a
// download carries the edit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/comm/poll/NX_DevicePollFamilies.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/comm/poll/NX_MasterControlPollOperations.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/tests/McSimFixture.h"
#include "editor/ui/mastercontrol/EditMCCPMasterAssign.h"
#include "editor/ui/mastercontrol/EditMCGenlock.h"
#include "editor/ui/mastercontrol/EditMCGenlockTiming.h"
#include "editor/ui/mastercontrol/EditMCGenlockTimingCfg.h"
#include "editor/ui/mastercontrol/EditMCGpo.h"
#include "editor/ui/mastercontrol/EditMCPrmryInput.h"
#include "editor/ui/mastercontrol/EditMCSqueeze.h"
#include "editor/ui/mastercontrol/EditMcBreakaway.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "editor/ui/mastercontrol/NX_EditVestraMasterControlPanel.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"

namespace {

// The simulated frame as scripts/demo starts it.
const char* const kDemoFrame =
    R"({"options": [99, 105], "standard": 4, "seeds": {)"
    R"("325:00000000": "000000000100", "326:00000000": "0000000005dc", "327:00000000": "000000000014", )"
    R"("325:00000001": "000000010100", "326:00000001": "0000000105f0", "327:00000001": "000000010014", )"
    R"("325:01000000": "010000000100", "326:01000000": "010000000064", "327:01000000": "010000000015"}})";

TEST(McDemoTest, ThePollReadsTheFrameAndThePanelListsItsFrames) {
  uitest::InitUi();
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  RegisterMasterControlPollOperations();
  InstallMasterControlPanelEditor({});
  CNX_DeviceList list;
  demosite::BuildDemoDevices(list);
  CNX_MasterControlFrame* pFrame = nullptr;
  CNX_MasterControlPanel* pPanel = nullptr;
  list.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    if (!pFrame) pFrame = dynamic_cast<CNX_MasterControlFrame*>(pDevice);
    if (!pPanel) pPanel = dynamic_cast<CNX_MasterControlPanel*>(pDevice);
    return true;
  });
  ASSERT_NE(pFrame, nullptr);
  ASSERT_NE(pPanel, nullptr);
  // As the demo database is written and read again.
  StoreToBytes([&](CArchive& ar) { pFrame->SerializeDevice(ar); });
  StoreToBytes([&](CArchive& ar) { pPanel->SerializeDevice(ar); });

  mctest::McSim sim;  // the settings scripts/demo gives it
  ASSERT_TRUE(sim.Start(kDemoFrame,
                        R"({"frames": [{"address": "127.0.0.1", "name": "Vestra MC", "state": 1}]})"));
  WriteProfileInt("DeviceNetwork", "MasterControlPort", sim.Port());

  auto* pFamily = dynamic_cast<CNX_MasterControlPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kMasterControl));
  ASSERT_NE(pFamily, nullptr);
  std::unique_ptr<CNX_DownloadableDeviceInterface> channel(CNX_DownloadableDeviceInterface::CreateInterface(2, nullptr));
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(pFamily->QueryConfiguration(*pFrame, *channel, 0), 0);
  EXPECT_GT(sim.Codes('R').size(), 1500u);

  uitest::ModalScript script;
  script.Sheet("Master Control Panel", [&](CWnd& wnd) {
    auto& sheet = dynamic_cast<CNX_EditVestraMasterControlPanel&>(wnd);
    CDialog& page = *sheet.GetPage(0);
    uitest::Click(page, CEditMCCPMasterAssign::IDC_QUERY);
    auto* listBox = static_cast<CListBox*>(page.GetDlgItem(CEditMCCPMasterAssign::IDC_FRAMES));
    ASSERT_TRUE(uitest::WaitFor([&] { return listBox->GetCount() == 1; }));
    CString row;
    listBox->GetText(0, row);
    EXPECT_EQ(row, CString("1\t127.0.0.1\tVestra MC\tPrimary\t"));
    EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath("mastercontrol-demo-panel.png").c_str()));
    uitest::Click(wnd, IDCANCEL);
  });
  pPanel->Edit(nullptr);

  // The frame's Edit opens its sheet; after OK a download carries the edit.
  int modified = 0;
  InstallMasterControlPanelEditor({[&modified] { ++modified; }, {}});
  script.Sheet("Master Control Frame", [&](CWnd& wnd) {
    auto& sheet = dynamic_cast<CEditVestraMasterControl&>(wnd);
    CPropertyPage* page = sheet.GetSlot(CEditVestraMasterControl::kBreakawaySlot);
    sheet.SetActivePage(sheet.GetPageIndex(page));
    uitest::Click(*page, CEditMcBreakaway::kAudio2Buttons[0]);
    EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath("mastercontrol-demo-frame.png").c_str()));
    // GPO 5 given to input 1's Play on the primary input page.
    CEditMCGpo* gpo = sheet.GetGpoPage();
    int nOld = 0;
    ASSERT_TRUE(gpo->GetFunction(4, nOld));
    if (nOld != 0 && nOld != 77) script.MessageBoxContaining("Change GPO output No. 5 assignment:", IDYES);
    CEditMCPrmryInput* inputs = sheet.GetPrimaryInputPage();
    sheet.SetActivePage(sheet.GetPageIndex(inputs));
    uitest::PickCombo(*inputs, CEditMCPrmryInput::IDC_KIND, "GPO");
    uitest::PickCombo(*inputs, CEditMCPrmryInput::kCommandLists[kMcPlay], "5");
    sheet.SetActivePage(sheet.GetPageIndex(gpo));
    uitest::PickList(*gpo, CEditMCGpo::IDC_LINES, 4);
    EXPECT_EQ(uitest::Text(*gpo, CEditMCGpo::IDC_FUNCTION), CString("Machine Control: PLAY - Src 1"));
    EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath("mastercontrol-demo-gpo.png").c_str()));
    uitest::Click(wnd, IDOK);
  });
  pFrame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(modified, 1);
  ASSERT_EQ(pFrame->GetBreakaway(), 0x0100);
  EXPECT_EQ(pFrame->Download(channel.get()), 0);
  std::vector<std::string> breakaway;
  for (const mctest::Packet& packet : sim.Packets())
    if (packet.letter == 'W' && packet.code == 38) breakaway.push_back(packet.hex);
  // AUDIO 1 (selector 1) without AES 1, AUDIO 2 (selector 2) with it.
  EXPECT_EQ(breakaway, (std::vector<std::string>{"01000000", "02000001"}));
  // Both sides of the binding: input 1's Play on GPO index 4, GPO 5 with
  // function 77.
  std::string play;
  std::string line5;
  for (const mctest::Packet& packet : sim.Packets()) {
    if (packet.letter == 'W' && packet.code == 14 && packet.hex.rfind("00000000", 0) == 0) play = packet.hex;
    if (packet.letter == 'W' && packet.code == 48 && packet.hex.rfind("00000004", 0) == 0) line5 = packet.hex;
  }
  EXPECT_EQ(play, "0000000001000004");
  EXPECT_EQ(line5.substr(0, 12), "00000004004d");
  WriteProfileString("DeviceNetwork", "MasterControlPort", nullptr);
}

TEST(McDemoTest, TheGenlockPageShowsTheSimulatorsStandardAndItsSources) {
  uitest::InitUi();
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  InstallMasterControlPanelEditor({});
  const double scale = GetTimeScale();
  // Program time at half speed: a reply may take 1.5 s on a loaded machine.
  SetTimeScale(0.5);
  CNX_DeviceList list;
  demosite::BuildDemoDevices(list);
  CNX_MasterControlFrame* pFrame = nullptr;
  list.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    if (!pFrame) pFrame = dynamic_cast<CNX_MasterControlFrame*>(pDevice);
    return true;
  });
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetEffectsEnabled(), 1);
  StoreToBytes([&](CArchive& ar) { pFrame->SerializeDevice(ar); });
  mctest::McSim sim;
  ASSERT_TRUE(sim.Start(kDemoFrame));
  WriteProfileInt("DeviceNetwork", "MasterControlPort", sim.Port());

  uitest::ModalScript script;
  script.Sheet("Master Control Frame", [&](CWnd& wnd) {
    auto& sheet = dynamic_cast<CEditVestraMasterControl&>(wnd);
    CEditMCGenlock* page = sheet.GetGenlockPage();
    sheet.SetActivePage(sheet.GetPageIndex(page));
    EXPECT_EQ(uitest::Text(*page, CEditMCGenlock::IDC_STANDARDS), CString("SD 625 360"));
    uitest::Click(*page, CEditMCGenlock::IDC_TIMING_SET_UP);
    // The effects page is on in the demo.
    CEditMCSqueeze* effects = sheet.GetSqueezePage();
    sheet.SetActivePage(sheet.GetPageIndex(effects));
    EXPECT_TRUE(effects->GetTree().IsWindowEnabled());
    uitest::Click(wnd, IDCANCEL);
  });
  script.Dialog(CEditMCGenlockTiming::IDD, [&](CDialog& dialog) {
    auto* rows = static_cast<CListBox*>(dialog.GetDlgItem(CEditMCGenlockTiming::IDC_SOURCES));
    ASSERT_EQ(rows->GetCount(), 3);
    CString row;
    rows->GetText(2, row);
    EXPECT_EQ(row, CString("Key Input      01          100           21"));
    uitest::Click(dialog, CEditMCGenlockTiming::IDC_SELECT_ALL);
    uitest::Click(dialog, CEditMCGenlockTiming::IDC_CHANGE);
    uitest::Click(dialog, IDOK);
  });
  script.Dialog(CEditMCGenlockTimingCfg::IDD, [&](CDialog& dialog) {
    EXPECT_TRUE(uitest::Screenshot(dialog, testenv::ArtifactPath("mastercontrol-demo-timing-set-up.png").c_str()));
    uitest::Click(dialog, IDOK);
  });
  pFrame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(sim.Codes('W').size() >= 2, true);
  WriteProfileString("DeviceNetwork", "MasterControlPort", nullptr);
  SetTimeScale(scale);
}

}  // namespace
