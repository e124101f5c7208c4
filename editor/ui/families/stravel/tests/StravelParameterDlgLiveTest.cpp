// The live module parameter window against the engine host and the router
// simulator's Stravel frames: the version query chooses between the frame's
// own values (firmware 2.2 and later, every parameter queried) and the
// uploaded snapshot's (older firmware, no menu); refreshing, setting a row
// and a parent row of instances, a frame that never answers, a link that
// goes away, and closing through both close paths.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/families/stravel/StravelDetectedPage.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelParameterDlg.h"
#include "editor/ui/families/stravel/StravelParameterList.h"
#include "editor/ui/families/stravel/StravelParameterSetDlg.h"
#include "platform/testing/TestEnv.h"
#include "editor/ui/families/stravel/tests/StravelParameterRows.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace paramlive {

using Dlg = CStravelParameterDlg;
using SetDlg = CStravelParameterSetDlg;
namespace ids = stravelparams;

// Frame 6 answers firmware 2.5 with starting values for the input module
// in slot 2 (slot key 3, group 1); frame 8 answers 2.1; frame 0x20 is none.
constexpr char kFrames[] =
    "device 6 family=stravel version=2.5\n"
    "param 6 1 3 1 1 4D2\n"
    "param 6 1 3 2 1 1\n"
    "param 6 1 3 3 1 A\n"
    "param 6 1 3 3 2 14\n"
    "param 6 1 3 3 3 1E\n"
    "param 6 1 3 3 4 28\n"
    "param 6 1 3 4 1 2A\n"
    "param 6 1 3 1 2 63\n"
    "param 6 2 3 1 1 7\n"
    "param 6 0 0 2 1 6\n"
    "device 8 family=stravel version=2.1\n";

// Range and value numbers are raw integers, and Precision="2" puts two decimals into the shown
// text, so raw 1234 reads 12.34 dB. Count="4" gives Equalizer a parent row with four instance rows
// under it. Access="0" makes Temperature read-only, and Spare with ExtId="0" gets no row in the
// window.
constexpr char kInputModule[] =
    "<SV-MODULE Name=\"SV-HD-IN\" SWVersion=\"37\">\n<Parameters>\n"
    "<Parameter Name=\"Gain\" ExtId=\"1\" Units=\"dB\" RangeLow=\"-1200\" RangeHigh=\"1500\" Precision=\"2\" "
    "Signed=\"1\" Size=\"16\"/>\n"
    "<Parameter Name=\"Input Mode\" ExtId=\"2\" EnumReference=\"1\" Size=\"8\"/>\n"
    "<Parameter Name=\"Equalizer\" ExtId=\"3\" Count=\"4\" RangeLow=\"0\" RangeHigh=\"100\" Size=\"8\"/>\n"
    "<Parameter Name=\"Temperature\" ExtId=\"4\" Units=\"C\" Access=\"0\" Size=\"8\"/>\n"
    "<Parameter Name=\"Spare\" ExtId=\"0\"/>\n"
    "</Parameters>\n<Enumerations>\n<EnumList Id=\"1\" Count=\"2\">\n"
    "<Instance Value=\"0\" Name=\"Auto\"/>\n<Instance Value=\"1\" Name=\"Manual\"/>\n"
    "</EnumList>\n</Enumerations>\n</SV-MODULE>\n";

// The frame's own block.
constexpr char kFrameModule[] =
    "<SV-MODULE Name=\"SV-FR\" SWVersion=\"48\">\n<Parameters>\n"
    "<Parameter Name=\"Frame Id\" ExtId=\"2\" RangeLow=\"0\" RangeHigh=\"511\" Size=\"16\"/>\n"
    "</Parameters>\n<Enumerations/>\n</SV-MODULE>\n";

// A TDM card's parameters: 16 channel pairs and 32 channels.
constexpr char kTdmModule[] =
    "<SV-MODULE Name=\"SV-AES-TDM-IN\" SWVersion=\"18\">\n<Parameters>\n"
    "<Parameter Name=\"Pair Gain\" ExtId=\"1\" Count=\"16\" Size=\"8\"/>\n"
    "<Parameter Name=\"Channel Mute\" ExtId=\"2\" Count=\"32\" Size=\"8\"/>\n"
    "</Parameters>\n<Enumerations/>\n</SV-MODULE>\n";

// The frame's hardware snapshot as uploaded: the input module in slot 2.
constexpr char kSnapshot[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SV-HW-CONFIG>\n<Frame Version=\"2.1\"/>\n<DeviceGroups>\n"
    "<Group Name=\"Input Cards\">\n<Slot Id=\"3\">\n<Detected Device=\"SV-HD-IN\" SWVersion=\"2.7\">\n"
    "<Parameter Name=\"Gain\" ValueType=\"1\" Value=\"-250\"/>\n"
    "<Parameter Name=\"Input Mode\" ValueType=\"1\" Value=\"0\"/>\n"
    "<Parameter Name=\"Equalizer\" ValueType=\"1\" Count=\"2\">\n"
    "<Instance Id=\"1\" Value=\"5\"/>\n<Instance Id=\"2\" Value=\"6\"/>\n</Parameter>\n"
    "<Parameter Name=\"Unknown\" ValueType=\"1\" Value=\"9\"/>\n"
    "</Detected>\n</Slot>\n</Group>\n</DeviceGroups>\n</SV-HW-CONFIG>\n";

using stravelparamtest::FindRow;
using stravelparamtest::Rows;

// Fixture with the module documents, the snapshot and the module table that the parameter window
// reads. A live test starts the simulator first, then opens the window, shows a module and
// compares the list rows and the commands that were sent.
class StravelParameterDlgLiveTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    UseFixedWaits(2, 3);
    m_ctx.SetDatabasePath(DbPath("studio.rdb"));
    RegisterStravelDeviceClasses();
    // The files carry the module names in lower case. Tests that pass an empty file name to
    // ShowModule depend on that, because the document is then found through the module name alone.
    WriteFile(m_programDir + "/sv-hd-in.xml", kInputModule);
    WriteFile(m_programDir + "/sv-aes-tdm-in.xml", kTdmModule);
    WriteFile(m_programDir + "/sv-fr.xml", kFrameModule);
    WriteFile(DbPath("snapshot.xml"), kSnapshot);
    // The third argument is the module's group, which appears in the commands: slot key 3 of
    // SV-HD-IN is asked as "1,3" and that of SV-HD-OUT as "2,3". SV-FR is left out of the table on
    // purpose of the frame test, which expects group 0 for it.
    AddModule(24, "SV-HD-IN", 1, false);
    AddModule(70, "SV-AES-TDM-IN", 1, true);
    AddModule(34, "SV-HD-OUT", 2, false);
  }
  void TearDown() override {
    // The wait settings are set through a static call and would outlast this test, so the defaults
    // are put back for whatever runs next in the process.
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    PanelLinkTest::TearDown();
    uitest::Drain();
    // A window still visible after the drain fails the test by its title, so a test that forgets
    // to close its window is reported even when its own checks passed.
    for (const CString& w : uitest::VisibleWindows()) ADD_FAILURE() << "left open: " << w.GetString();
  }
  // The input module's document under another module's name.
  static std::string Renamed(const char* name) {
    // The first "SV-HD-IN" in the text is the Name attribute of the root element, and 8 is the
    // length of that name. The parameters stay the same, so the renamed module has the same rows.
    std::string text = kInputModule;
    text.replace(text.find("SV-HD-IN"), 8, name);
    return text;
  }
  static void WriteFile(const std::string& path, const char* text) {
    // Truncating lets a test write the same path again without leaving the tail of a longer
    // earlier text.
    std::ofstream f(path, std::ios::trunc);
    f << text;
  }
  void AddModule(int nId, const char* name, int nGroup, bool bTdm) {
    CStravelModule module;
    module.SetId(nId);
    module.SetName(name);
    module.SetGroup(nGroup);
    module.SetTDMCard(bTdm ? 1 : 0);
    m_helper.AddModule(module);
  }
  // The simulator with the frames; the window's channel attaches itself.
  void StartFrames() {
    // StartPanelLink leaves the fixture with a channel of its own. It is detached and released
    // here so that the window under test is the one that attaches.
    StartPanelLink(kFrames);
    m_channel->DetachFromEngine();
    m_channel.reset();
  }
  // Opens the window for one frame. The frame id has to be set before the window is created, since
  // tests read IsConnected right after this returns and expect the version query to be settled by
  // then. The pointer is not deleted by the tests: they end the window with CloseNow or WM_CLOSE
  // and must not use it once it has gone.
  Dlg* Open(int nFrameId, CStravelDetectedPage* pOwner = nullptr) {
    m_frame.SetFrameID(nFrameId);
    auto* dlg = new Dlg(DbPath("snapshot.xml").c_str(), &m_frame, pOwner);
    dlg->SetModuleHelper(&m_helper);
    // EXPECT rather than ASSERT, because a fatal gtest check can only stand in a function that
    // returns void.
    EXPECT_TRUE(dlg->Create(nullptr));
    dlg->ShowWindow(SW_SHOW);
    return dlg;
  }
  // True as soon as no cycle is running, which also holds before one has started, so call it after
  // ShowModule. It speaks of the cycle only; tests that need a certain value follow it with Shows.
  static bool Queried(Dlg& dlg) {
    return uitest::WaitFor([&] { return !dlg.IsRefreshing(); }, 60000);
  }
  // Waits until the row shows its value.
  static bool Shows(Dlg& dlg, const std::string& row) {
    // The rows are read afresh on each poll and compared whole. Instance rows start with two
    // spaces, so "  IN 4=40" matches and "IN 4=40" would not.
    return uitest::WaitFor(
        [&] {
          const auto rows = Rows(dlg.GetList());
          return std::find(rows.begin(), rows.end(), row) != rows.end();
        },
        60000);
  }
  void Picture(Dlg& dlg, const char* name) {
    uitest::Screenshot(dlg, testenv::ArtifactPath(name).c_str());
  }

  // The order of these members matters: m_scope takes m_ctx in its initializer, so the context has
  // to be built first and is destroyed last. The helper and the frame are handed to the window by
  // address and have to outlive it.
  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
  CStravelModuleHelper m_helper;
  CStravelRouter m_frame;
};

TEST_F(StravelParameterDlgLiveTest, Firmware25QueriesEveryParameterAndShowsTheAnswers) {
  StartFrames();
  Dlg* dlg = Open(6);
  ASSERT_TRUE(dlg->IsConnected());
  EXPECT_TRUE(dlg->IsLiveFirmware());
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  // No slot text was passed, so the window makes one from the zero-based slot index: 2 becomes
  // "3". The label texts end in a space.
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_SLOT), "3 ");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_MODULE), "SV-HD-IN ");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_VERSION), "2.7 ");
  EXPECT_TRUE(uitest::Visible(*dlg, ids::IDC_PROGRESS));
  ASSERT_TRUE(Queried(*dlg));
  ASSERT_TRUE(Shows(*dlg, "Temperature=42 C"));
  // The simulator holds hexadecimal values: 4D2 is 1234 and reads 12.34 dB with two decimals, 1
  // picks "Manual" from the enumeration, A, 14, 1E and 28 are 10 to 40, and 2A is 42. The parent
  // row Equalizer has no value of its own. The frame's second Gain instance, 63, must not show, as
  // Gain has no Count.
  const std::vector<std::string> expected = {"Gain=12.34 dB", "Input Mode=Manual", "Equalizer=", "  IN 1=10",
                                             "  IN 2=20",     "  IN 3=30",         "  IN 4=40",  "Temperature=42 C"};
  EXPECT_EQ(Rows(dlg->GetList()), expected);
  // Column 1 holds the value; grey marks the read-only parameter.
  EXPECT_EQ(dlg->GetList().GetItemColor(FindRow(dlg->GetList(), "Temperature"), 1), RGB(192, 192, 192));
  EXPECT_FALSE(uitest::Visible(*dlg, ids::IDC_PROGRESS));
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_STATUS), "");
  // Every value row once, in list order, with the instance numbers.
  const std::vector<std::string> queries = Sent("E?g");
  // After the leading 0 come frame, group, slot key, parameter id and instance. "6,1,3,3,2" is
  // therefore frame 6, group 1, slot key 3, Equalizer, second instance. A parameter without
  // instances is asked as instance 1.
  const std::vector<std::string> asked = {"E?g,0,6,1,3,1,1", "E?g,0,6,1,3,2,1", "E?g,0,6,1,3,3,1", "E?g,0,6,1,3,3,2",
                                          "E?g,0,6,1,3,3,3", "E?g,0,6,1,3,3,4", "E?g,0,6,1,3,4,1"};
  EXPECT_EQ(queries, asked);
  Picture(*dlg, "stravel-parameters-live.png");
  EXPECT_TRUE(uitest::LayoutFaults(*dlg).empty());

  // The same module and slot again changes nothing: no query is sent again.
  dlg->ShowModule("sv-hd-in", 2, "", "2.7", "");
  // The drain gives an unwanted second cycle time to send something; without it the count would be
  // compared too early to prove anything. The lower-case name also shows that the comparison
  // ignores case.
  uitest::Drain(1000);
  EXPECT_EQ(Sent("E?g").size(), asked.size());
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, AnotherSlotStopsTheRunningCycleAndDropsTheOldSlotsReplies) {
  StartFrames();
  Dlg* dlg = Open(6);
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  // The output module of slot 2 before the first cycle ends.
  WriteFile(m_programDir + "/out-card.xml", Renamed("SV-HD-OUT").c_str());
  // Same slot, other group: SV-HD-OUT is in group 2, so its Gain is the simulator's 7, shown as
  // 0.07 dB. An answer still under way for group 1 would carry 12.34 instead.
  dlg->ShowModule("SV-HD-OUT", 2, "Out 3", "1.0", "out-card.xml");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_SLOT), "Out 3 ");
  ASSERT_TRUE(Queried(*dlg));
  // The file named by the page is read for the output module; only group
  // 2's answer reaches a row.
  ASSERT_TRUE(Shows(*dlg, "Gain=0.07 dB"));
  // Late answers to the first module get time to arrive before the rows are read. The simulator
  // has no Input Mode for group 2, so the row has to stay at "----"; "Manual" here would mean that
  // a reply for group 1 was taken over.
  uitest::Drain(1000);
  const auto rows = Rows(dlg->GetList());
  EXPECT_EQ(rows[1], "Input Mode=----");
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, ANameWithAPlusIsLookedUpByItsSecondPartAndShownWhole) {
  StartFrames();
  Dlg* dlg = Open(6);
  // The file of the whole name does not exist: the window is cleared.
  dlg->ShowModule("X+SV-HD-IN", 2, "", "2.7", "");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_SLOT), "3 ");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_MODULE), "");
  EXPECT_EQ(dlg->GetList().GetCount(), 0u);
  // The same call as before now succeeds, so the failed attempt must not be remembered as the
  // module already shown. The group still comes from SV-HD-IN, the part after the plus, which is
  // why Gain is answered with 12.34.
  WriteFile(m_programDir + "/x+sv-hd-in.xml", Renamed("X+SV-HD-IN").c_str());
  dlg->ShowModule("X+SV-HD-IN", 2, "", "2.7", "");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_MODULE), "X+SV-HD-IN ");
  ASSERT_TRUE(Shows(*dlg, "Gain=12.34 dB"));
  // An unknown module clears the window to the slot.
  dlg->ShowModule("SV-NONE", 4, "Slot 5", "1.0", "");
  // A slot text starting with "Slot " loses that word, while other texts such as "Input 7" below
  // are shown in full.
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_SLOT), "5 ");
  EXPECT_EQ(dlg->GetList().GetCount(), 0u);
  dlg->ShowEmptySlot(6, "Input 7");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_SLOT), "Input 7 ");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_VERSION), "");
  dlg->CloseNow();
}

// "Frame Detail..." shows the frame's block: group 0, slot key 0, the
// version the frame answered.
TEST_F(StravelParameterDlgLiveTest, TheFrameItselfIsGroupZeroWithItsAnsweredVersion) {
  StartFrames();
  Dlg* dlg = Open(6);
  // Slot index -1 gives slot key 0, by the same step of one that turns index 2 into key 3. The
  // "0.0" passed as version is not shown; the frame's own 2.5 takes its place.
  dlg->ShowModule("SV-FR", -1, "None", "0.0", "");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_SLOT), "None ");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_VERSION), "2.5 ");
  ASSERT_TRUE(Shows(*dlg, "Frame Id=6"));
  EXPECT_EQ(Sent("E?g"), std::vector<std::string>{"E?g,0,6,0,0,2,1"});
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, TdmCardInstancesAreChannelPairsBelow32AndChannelsFrom32) {
  StartFrames();
  Dlg* dlg = Open(6);
  dlg->ShowModule("SV-AES-TDM-IN", 0, "", "1.2", "");
  const auto rows = Rows(dlg->GetList());
  // Two parent rows and their instances make 50 rows, so the last index is 49. With 16 instances,
  // number n stands for channels 2n-1 and 2n, which makes the last one 31-32; with 32 instances
  // each number is one channel. The rows are there before any answer, and the simulator has no
  // values for this slot, hence "----".
  ASSERT_EQ(rows.size(), 1u + 16u + 1u + 32u);
  EXPECT_EQ(rows[0], "Pair Gain=");
  EXPECT_EQ(rows[1], "  Channel 1-2=----");
  EXPECT_EQ(rows[16], "  Channel 31-32=----");
  EXPECT_EQ(rows[17], "Channel Mute=");
  EXPECT_EQ(rows[18], "  Channel 1=----");
  EXPECT_EQ(rows[49], "  Channel 32=----");
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, SettingAParentRowSetsEveryInstanceAndARefreshReadsTheNewValue) {
  StartFrames();
  Dlg* dlg = Open(6);
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  ASSERT_TRUE(Queried(*dlg));
  ASSERT_TRUE(Shows(*dlg, "  IN 4=40"));
  CMultiColumnTreeCtrl& list = dlg->GetList();
  list.SelectItem(FindRow(list, "Equalizer"));
  // The steps are scripted before the click because the menu and the dialog run modally inside it.
  // They are consumed in the order given: first the menu choice, then the set dialog.
  uitest::ModalScript script;
  script.Menu(Dlg::ID_PARAM_SET);
  script.Dialog(SetDlg::IDD, [](CDialog& set) {
    EXPECT_EQ(uitest::Text(&set), "SV-HD-IN module [slot 3]");
    EXPECT_EQ(uitest::Text(set, SetDlg::IDC_PROMPT), "Set Equalizer parameter:");
    // A parent row has no value, so the dialog starts with that of the first instance.
    EXPECT_EQ(uitest::Text(set, SetDlg::IDC_VALUE), "10");
    EXPECT_FALSE(uitest::Visible(set, IDCANCEL));
    uitest::Retype(set, SetDlg::IDC_VALUE, "55");
    uitest::Click(set, SetDlg::IDC_SET);
    uitest::Screenshot(set, testenv::ArtifactPath("stravel-parameter-set-online.png").c_str());
    EXPECT_TRUE(uitest::LayoutFaults(set).empty());
    uitest::Click(set, IDOK);
  });
  uitest::ClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Equalizer")), uitest::Button::Right);
  EXPECT_TRUE(uitest::WaitFor([&] { return script.Pending() == 0; }));
  // One command goes out per instance, with the value last and in hexadecimal: 55 is 37.
  const std::vector<std::string> sets = {"E:g,0,6,1,3,3,1,37", "E:g,0,6,1,3,3,2,37", "E:g,0,6,1,3,3,3,37",
                                         "E:g,0,6,1,3,3,4,37"};
  // The count is awaited before the lists are compared, since the commands may reach the simulator
  // after the dialog has closed.
  ASSERT_TRUE(uitest::WaitFor([&] { return Sent("E:g").size() >= 4; }));
  EXPECT_EQ(Sent("E:g"), sets);
  EXPECT_EQ(dlg->GetLinkStatus(), 0);
  // "Refresh" on the parent row asks its instances again.
  list.SelectItem(FindRow(list, "Equalizer"));
  uitest::ModalScript refresh;
  refresh.Menu(Dlg::ID_PARAM_REFRESH);
  uitest::ClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Equalizer")), uitest::Button::Right);
  // The last instance is awaited first, then the first one, so both ends of the range are seen to
  // carry the new value.
  ASSERT_TRUE(Shows(*dlg, "  IN 4=55"));
  EXPECT_TRUE(Shows(*dlg, "  IN 1=55"));
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, ReadOnlyRowsAreRefusedAndTheMenuFollowsTheRefresh) {
  StartFrames();
  Dlg* dlg = Open(6);
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  CMultiColumnTreeCtrl& list = dlg->GetList();
  // While the first cycle runs only "Stop Refresh" of the refresh entries.
  uitest::ModalScript script;
  // The handler looks at the menu itself instead of just choosing from it. Set, stop and reconnect
  // are offered during a cycle, while both refresh entries are missing. Ending the menu with
  // ID_PARAM_STOP acts as the user's choice and stops the cycle.
  script.Any([](ModalInfo& info) {
    std::vector<UINT> enabled;
    for (const auto& item : info.items) enabled.push_back(item.first);
    const std::vector<UINT> expected = {Dlg::ID_PARAM_SET, Dlg::ID_PARAM_STOP, Dlg::ID_PARAM_RECONNECT};
    EXPECT_EQ(enabled, expected);
    uitest::ScreenshotPopup(testenv::ArtifactPath("stravel-parameters-menu.png").c_str());
    info.end(static_cast<int>(Dlg::ID_PARAM_STOP));
  });
  // Guards the menu check below: once the cycle had ended, the menu would offer other entries and
  // the expected list would not apply.
  ASSERT_TRUE(dlg->IsRefreshing());
  uitest::ClickAt(&list, uitest::TreeItemPoint(list, list.GetRootItem()), uitest::Button::Right);
  EXPECT_TRUE(uitest::WaitFor([&] { return !dlg->IsRefreshing(); }));
  list.SelectItem(FindRow(list, "Temperature"));
  uitest::ModalScript readOnly;
  // The double click on a read-only row has to bring this message in place of the set dialog, and
  // no set command may follow.
  readOnly.MessageBox(Dlg::kSetCaption, "Temperature is a read-only parameter.", IDOK);
  uitest::DoubleClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Temperature")));
  EXPECT_EQ(readOnly.Pending(), 0);
  EXPECT_TRUE(Sent("E:g").empty());
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, Firmware21ShowsTheSnapshotsValuesWithoutMenuAndSetsOnDoubleClick) {
  StartFrames();
  Dlg* dlg = Open(8);
  ASSERT_TRUE(dlg->IsConnected());
  EXPECT_FALSE(dlg->IsLiveFirmware());
  dlg->ShowModule("SV-HD-IN", 2, "Input 3", "0.0", "");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_SLOT), "Input 3 ");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_VERSION), "2.7 ");
  // The snapshot decides which rows exist. -250 reads -2.50 dB and 0 is "Auto". Equalizer has two
  // instances there, so two rows appear although the module document says four. Temperature is not
  // in the snapshot and gets no row, nor does "Unknown", which the module document does not
  // describe.
  const std::vector<std::string> expected = {"Gain=-2.50 dB", "Input Mode=Auto", "Equalizer=", "  IN 1=5", "  IN 2=6"};
  EXPECT_EQ(Rows(dlg->GetList()), expected);
  Picture(*dlg, "stravel-parameters-snapshot.png");
  CMultiColumnTreeCtrl& list = dlg->GetList();
  // No menu: a right click opens nothing (the script expects none).
  {
    // The inner block ends this script before the next one is set up further down.
    uitest::ModalScript none;
    uitest::ClickAt(&list, uitest::TreeItemPoint(list, list.GetRootItem()), uitest::Button::Right);
    uitest::Drain(200);
  }
  // Time for a query to show itself, so that the empty list below means that older firmware is not
  // asked for values.
  uitest::Drain(1000);
  EXPECT_TRUE(Sent("E?g").empty());
  // A slot the snapshot does not hold clears the window.
  dlg->ShowModule("SV-HD-IN", 5, "", "0.0", "");
  EXPECT_EQ(dlg->GetList().GetCount(), 0u);
  // The window was cleared just before, so the module has to be shown again for the Gain row to
  // exist.
  dlg->ShowModule("SV-HD-IN", 2, "Input 3", "0.0", "");
  list.SelectItem(FindRow(list, "Gain"));
  uitest::ModalScript script;
  script.Dialog(SetDlg::IDD, [](CDialog& set) {
    EXPECT_EQ(uitest::Text(set, SetDlg::IDC_VALUE), "-2.50");
    EXPECT_EQ(uitest::Text(set, SetDlg::IDC_UNITS), "dB");
    uitest::Retype(set, SetDlg::IDC_VALUE, "3.25");
    uitest::Click(set, SetDlg::IDC_SET);
    uitest::Click(set, IDOK);
  });
  uitest::DoubleClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Gain")));
  EXPECT_EQ(script.Pending(), 0);
  ASSERT_TRUE(uitest::WaitFor([&] { return !Sent("E:g").empty(); }));
  // 3.25 dB is sent as the raw value 325, which is 145 in hexadecimal. Setting works on this
  // firmware even though its values are not queried.
  EXPECT_EQ(Sent("E:g"), std::vector<std::string>{"E:g,0,8,1,3,1,1,145"});
  dlg->CloseNow();
}

// A snapshot deep in the file system is read whole: its path is not cut
// at 259 characters.
TEST_F(StravelParameterDlgLiveTest, ASnapshotPathLongerThan259CharactersIsRead) {
  StartFrames();
  // The two folder names have 200 and 100 characters: each is short enough for one path component,
  // but together they take the path beyond 259.
  const std::string folder = DbPath(std::string(200, 'a') + "/" + std::string(100, 'b'));
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/snapshot.xml";
  // Makes sure the test still tests a long path wherever the database folder lies.
  ASSERT_GT(path.size(), 259u);
  WriteFile(path, kSnapshot);
  // Frame 8 has the older firmware, whose rows come from the snapshot, so a snapshot that was not
  // read would leave no version and no Gain row. The window is built by hand because Open has a
  // fixed snapshot path.
  m_frame.SetFrameID(8);
  auto* dlg = new Dlg(path.c_str(), &m_frame, nullptr);
  dlg->SetModuleHelper(&m_helper);
  ASSERT_TRUE(dlg->Create(nullptr));
  dlg->ShowModule("SV-HD-IN", 2, "", "0.0", "");
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_VERSION), "2.7 ");
  EXPECT_EQ(Rows(dlg->GetList())[0], "Gain=-2.50 dB");
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, AFrameThatDoesNotAnswerTheVersionQueryGetsNoMenu) {
  StartFrames();
  // The simulator has no frame 0x20, so the version query runs out without an answer. The window
  // still opens and reports the failure in its status line.
  Dlg* dlg = Open(0x20);
  EXPECT_FALSE(dlg->IsConnected());
  EXPECT_EQ(uitest::Text(*dlg, ids::IDC_STATUS), "Communication failed...");
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  CMultiColumnTreeCtrl& list = dlg->GetList();
  {
    // With no steps scripted, a menu opened by the right click would be unexpected; the drain
    // gives it time to appear.
    uitest::ModalScript none;
    uitest::ClickAt(&list, uitest::TreeItemPoint(list, list.GetRootItem()), uitest::Button::Right);
    uitest::Drain(200);
  }
  EXPECT_TRUE(Sent("E?g").empty());
  Picture(*dlg, "stravel-parameters-failed.png");
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, WithTheLinkGoneSetSaysTheConnectionFailed) {
  StartFrames();
  Dlg* dlg = Open(6);
  ASSERT_TRUE(dlg->IsConnected());
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  // The cycle is stopped first, so that the set command below is what meets the missing link and
  // not a query still running.
  uitest::ModalScript stop;
  stop.Menu(Dlg::ID_PARAM_STOP);
  CMultiColumnTreeCtrl& list = dlg->GetList();
  uitest::ClickAt(&list, uitest::TreeItemPoint(list, list.GetRootItem()), uitest::Button::Right);
  uitest::Drain();
  // The engine host goes: the window's channel has nothing to send through.
  if (int pid = HostPid()) kill(pid, SIGKILL);
  // SIGKILL gives the host no chance to sign off. Waiting until it has gone keeps the set command
  // from still reaching it.
  ASSERT_TRUE(WaitNoHost(10000));
  list.SelectItem(FindRow(list, "Gain"));
  uitest::ModalScript script;
  script.Dialog(SetDlg::IDD, [](CDialog& set) {
    uitest::Retype(set, SetDlg::IDC_VALUE, "1");
    uitest::Click(set, SetDlg::IDC_SET);
    uitest::Click(set, IDOK);
  });
  // The failure is told in a message box of its own, scripted as the step after the set dialog.
  // Both have to be consumed for Pending to reach 0.
  script.MessageBox(SetDlg::kSetCaption, SetDlg::kLinkFailed, IDOK);
  uitest::DoubleClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Gain")));
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_NE(dlg->GetLinkStatus(), 0);
  dlg->CloseNow();
}

TEST_F(StravelParameterDlgLiveTest, AResizeKeepsTheStatusLineProgressBarAndListAtTheirDistances) {
  // The screen size has to be in the environment before the window is created, as the first checks
  // concern its initial size. The variable belongs to the whole process, so it is removed again at
  // the end.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  StartFrames();
  Dlg* dlg = Open(6);
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  CRect first;
  dlg->GetWindowRect(&first);
  EXPECT_LE(first.Width(), 341);
  EXPECT_LE(first.Height(), 300);
  EXPECT_TRUE(uitest::LayoutFaults(*dlg).empty());
  // SWP_NOMOVE makes the two zeros meaningless: only the size changes, to 600 by 500.
  dlg->SetWindowPos(nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
  uitest::Drain();
  CRect window;
  dlg->GetWindowRect(&window);
  // Distances from the window's right and bottom edges to the same edges of the control. A right
  // of -1 means that the distance is not checked, which is used for the controls that do not
  // stretch.
  struct Case {
    int id, right, bottom;
  };
  // The list lies 10 inside the group box on both sides: 29 against 19 and 58 against 48. Both
  // have to grow with the window to keep these distances.
  for (const Case& c : {Case{IDCANCEL, 19, 19}, Case{ids::IDC_GROUP, 19, 48}, Case{ids::IDC_LIST, 29, 58},
                        Case{ids::IDC_STATUS, -1, 32}, Case{ids::IDC_PROGRESS, -1, 19}}) {
    CRect rc;
    uitest::Item(*dlg, c.id)->GetWindowRect(&rc);
    if (c.right >= 0) {
      EXPECT_EQ(window.right - rc.right, c.right) << c.id;
    }
    EXPECT_EQ(window.bottom - rc.bottom, c.bottom) << c.id;
  }
  // The status line and the progress bar keep their left side and width.
  CRect status;
  uitest::Item(*dlg, ids::IDC_STATUS)->GetWindowRect(&status);
  // In a window 600 wide the status line has to end more than 200 before the right edge; had it
  // stretched along with the list, it would end much closer.
  EXPECT_LT(status.right, window.right - 200);
  Picture(*dlg, "stravel-parameters-live-600x500.png");
  dlg->CloseNow();
  unsetenv("VT_SCREEN_SIZE");
}

// Both close paths leave no window, timer or channel behind: the close box
// (posted, as the page's deactivation posts it) and the page's own close.
TEST_F(StravelParameterDlgLiveTest, ClosingLeavesNoWindowTimerOrChannel) {
  StartFrames();
  for (bool closeBox : {true, false}) {
    // The page is the window's owner and lives for one round of the loop, so the window has to be
    // gone before the round ends.
    CStravelDetectedPage page(nullptr);
    Dlg* dlg = Open(6, &page);
    dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
    // Closing in the middle of a cycle is the hard case, because queries and timers are still
    // active then.
    ASSERT_TRUE(dlg->IsRefreshing());
    if (closeBox) {
      dlg->SendMessage(WM_CLOSE);
      // The window is still visible when SendMessage returns: the close box only starts the
      // closing, and the window goes while messages are handled in the wait below.
      EXPECT_FALSE(uitest::VisibleWindows().empty());
      uitest::WaitFor([] { return uitest::VisibleWindows().empty(); }, 10000);
    } else {
      dlg->CloseNow();
    }
    uitest::Drain(600);
    EXPECT_TRUE(uitest::VisibleWindows().empty()) << closeBox;
  }
  // Counted after both windows have closed. A timer or channel that outlived its window would go
  // on with the cycle and raise the number during the drain.
  const size_t asked = Sent("E?g").size();
  uitest::Drain(1000);
  EXPECT_EQ(Sent("E?g").size(), asked);
}

// The page closes the window while the window runs "Set Parameter": the
// window hides at once and goes, channel and all, once the set dialog ends.
TEST_F(StravelParameterDlgLiveTest, ClosedUnderTheSetDialogTheWindowGoesWhenItEnds) {
  StartFrames();
  CStravelDetectedPage page(nullptr);
  Dlg* dlg = Open(6, &page);
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  ASSERT_TRUE(Queried(*dlg));
  CMultiColumnTreeCtrl& list = dlg->GetList();
  list.SelectItem(FindRow(list, "Gain"));
  uitest::ModalScript script;
  // The handler runs inside the window's own double click handling, so the window object must stay
  // alive through CloseNow. It is hidden right away, and the value set afterwards still has to go
  // out through its channel.
  script.Dialog(SetDlg::IDD, [dlg](CDialog& set) {
    dlg->CloseNow();
    EXPECT_FALSE(dlg->IsWindowVisible());
    uitest::Retype(set, SetDlg::IDC_VALUE, "2");
    uitest::Click(set, SetDlg::IDC_SET);
    uitest::Click(set, IDOK);
  });
  uitest::DoubleClickAt(&list, uitest::TreeItemPoint(list, FindRow(list, "Gain")));
  EXPECT_EQ(script.Pending(), 0);
  ASSERT_TRUE(uitest::WaitFor([&] { return !Sent("E:g").empty(); }));
  // 2 becomes 2.00 dB, raw 200, which is C8 in hexadecimal.
  EXPECT_EQ(Sent("E:g"), std::vector<std::string>{"E:g,0,6,1,3,1,1,C8"});
  uitest::Drain(600);
  EXPECT_TRUE(uitest::VisibleWindows().empty());
}

// "Reconnect" asks the frame's version again and keeps the rows; values
// are asked again only on "Refresh All".
TEST_F(StravelParameterDlgLiveTest, ReconnectAsksTheVersionAgainAndRefreshAllTheValues) {
  StartFrames();
  Dlg* dlg = Open(6);
  dlg->ShowModule("SV-HD-IN", 2, "", "2.7", "");
  ASSERT_TRUE(Queried(*dlg));
  // The number of queries in one full cycle, used below both to show that reconnecting adds none
  // and that refreshing all adds as many again.
  const size_t asked = Sent("E?g").size();
  CMultiColumnTreeCtrl& list = dlg->GetList();
  uitest::ModalScript reconnect;
  reconnect.Menu(Dlg::ID_PARAM_RECONNECT);
  uitest::ClickAt(&list, uitest::TreeItemPoint(list, list.GetRootItem()), uitest::Button::Right);
  // Opening the window sent the first version query, so the second one is the reconnect's.
  ASSERT_TRUE(uitest::WaitFor([&] { return Sent("I?V").size() >= 2; }));
  uitest::Drain(600);
  EXPECT_TRUE(dlg->IsConnected());
  EXPECT_EQ(dlg->GetLinkStatus(), 0);
  EXPECT_EQ(Sent("E?g").size(), asked);
  EXPECT_EQ(Rows(dlg->GetList())[0], "Gain=12.34 dB");
  uitest::ModalScript all;
  all.Menu(Dlg::ID_PARAM_REFRESH_ALL);
  uitest::ClickAt(&list, uitest::TreeItemPoint(list, list.GetRootItem()), uitest::Button::Right);
  // The count covers the whole test: with 7 value rows, 7 queries from the first cycle and 7 from
  // the refresh make 14.
  ASSERT_TRUE(uitest::WaitFor([&] { return Sent("E?g").size() >= 2 * asked; }));
  ASSERT_TRUE(Queried(*dlg));
  dlg->CloseNow();
}

}  // namespace paramlive
