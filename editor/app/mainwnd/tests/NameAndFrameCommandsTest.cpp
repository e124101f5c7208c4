// The router window's name and frame commands on a document without an
// engine: automation on and off for the selection, the devices the
// name-synchronisation configuration gets, the firmware package's name,
// the TDM audio mapping into the logical database, the hardware snapshot in
// the browser and the frame's user groups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/RouterImage.h"
#include "editor/app/mainwnd/StravelUserGroupDlg.h"
#include "editor/app/mainwnd/StravelUserGroupMainDlg.h"
#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/panels/HardControlPanel.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "tools/demodb/DemoDevices.h"

namespace name_frame_commands {

// The group editor on a real layout: a picture and no layout faults.
void dialogPicture(CDialog& d) {
  uitest::Screenshot(d, testenv::ArtifactPath("sadira-stravel-user-group.png").c_str());
  // ADD_FAILURE records a fault without returning, so every fault is reported and the calling
  // script can still close the dialog.
  for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
}

using namespace router_window;
using W = CNX_TessalineMainWnd;
using Flows = CNX_RouterWindowFlows;

// Gives the tests folders in the device tree, selection by tree node, command messages and
// ready-made Stravel frames. The order matters: devices and folders are made first, then Rebuild
// brings them into the window, and only then can Select find an item for a node. TearDown resets
// the shared flows because a test may have installed a command that refers to its own local
// variables.
class NameAndFrameCommandsTest : public RouterWindowTest {
 protected:
  void TearDown() override {
    Flows::Get().Reset();
    RouterWindowTest::TearDown();
  }
  // Adds a folder below the root with one child per device. A child's label is the device's ID in
  // decimal, so a device with ID 12 gets "12". Nodes take their own IDs from the tree's ID
  // manager, which lets one device stand in several folders.
  CDeviceTree::Node* Folder(const char* name, std::initializer_list<const CNX_DownloadableDevice*> devices) {
    CDeviceTree& tree = DeviceTree();
    CDeviceTree::Node* folder = tree.AppendChild(
        tree.GetRoot(), CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kFolder, name));
    for (const CNX_DownloadableDevice* d : devices) {
      CString label;
      label.Format("%d", d->GetDeviceID());
      tree.AppendChild(folder, CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kDevice, label));
    }
    return folder;
  }
  // With MK_CONTROL in mk the click adds to the selection instead of replacing it. The node must
  // already be in the window's tree, so call Rebuild after Folder.
  void Select(const CDeviceTree::Node* node, UINT mk = 0) {
    const HTREEITEM h = m_view->FindItemOfNode(node->item.m_nID);
    ASSERT_NE(h, nullptr);
    Click(h, mk);
  }
  void Command(UINT id) {
    // SendMessage returns when the handler has finished; the drain after it handles what the
    // handler only posted.
    m_view->SendMessage(WM_COMMAND, id, 0);
    uitest::Drain();
  }
  CStravelRouter* Stravel(const char* name, int nFrameID, std::initializer_list<CNX_Matrix*> matrices = {}) {
    // The cast gives null if type 0x4B does not produce a Stravel router, and the tests use the
    // result without asking.
    return dynamic_cast<CStravelRouter*>(AddFrame(0x4B, name, nFrameID, matrices));
  }
};

TEST_F(NameAndFrameCommandsTest, AutomationChangesOnlyTheDevicesThatTakeItAndDifferFromTheChoice) {
  CStravelRouter* on = Stravel("Stravel On", 3);
  on->SetAutomation(1);
  CNX_RouterFrame* other = AddFrame(0x26, "Altrivon", 4, {});
  CStravelRouter* off = Stravel("Stravel Off", 5);
  // Both frames start from a known status other than the download mark, so a mark set by the
  // command can be told from one that was there before.
  Devices().SetDeviceStatus(on->GetDeviceID(), 2, 0);
  Devices().SetDeviceStatus(off->GetDeviceID(), 2, 0);
  Open();
  CDeviceTree::Node* first = Folder("First", {on, other});
  CDeviceTree::Node* second = Folder("Second", {off});
  Rebuild();
  // Cleared after the setup, so that from here on only the commands can set it.
  m_doc->SetModifiedFlag(FALSE);
  // Enabling on a folder whose devices are on already, or take none.
  Select(first);
  Command(W::ID_ENABLE_AUTOMATION);
  EXPECT_EQ(on->GetAutomation(), 1);
  // This frame was in the selected folder as well, so the command did reach it and had to pass
  // over it.
  EXPECT_EQ(other->GetAutomation(), 0);
  EXPECT_EQ(Devices().GetDeviceStatus(on->GetDeviceID()), 2);
  EXPECT_FALSE(m_doc->IsModified());
  // Enabling the other frame marks it for a download.
  Select(second);
  Command(W::ID_ENABLE_AUTOMATION);
  EXPECT_EQ(off->GetAutomation(), 1);
  EXPECT_EQ(Devices().GetDeviceStatus(off->GetDeviceID()), W::kNeedsDownloadStatus);
  EXPECT_TRUE(m_doc->IsModified());
  // Disabling the first folder turns the Stravel frame off.
  Select(first);
  // The frame still has status 2 from the start, as the enabling above left it alone; the mark
  // checked below therefore comes from this command.
  Command(W::ID_DISABLE_AUTOMATION);
  EXPECT_EQ(on->GetAutomation(), 0);
  EXPECT_EQ(Devices().GetDeviceStatus(on->GetDeviceID()), W::kNeedsDownloadStatus);
}

// After a logical edit the panels whose names changed need a download, but
// a panel that was just sent its names (by the send dialog) does not.
TEST_F(NameAndFrameCommandsTest, AfterALogicalEditAPanelJustSentItsNamesIsNotMarked) {
  struct Row {
    const char* what;
    int type, address;
    // Whether the panel's ID goes into the list handed to MarkDevicesForNames.
    bool told;
    int status;
  } rows[] = {
      {"a panel that takes no names", 0x00, 3, false, W::kNeedsDownloadStatus},
      {"an IDE panel without automation", 0x4D, 31, false, W::kNeedsDownloadStatus},
      {"an IDE panel just sent its names", 0x4D, 32, true, 2},
  };
  std::vector<CHardControlPanel*> panels;
  for (const Row& r : rows)
    panels.push_back(Add<CHardControlPanel>(r.type, [&](CHardControlPanel& p) { p.SetPanelId(r.address); }));
  Open();
  // Brings the stored checksums up to date first, so that the change made in the loop is the only
  // difference. XOR with a value other than zero always changes the number: 0x0000 turns into
  // 0x5A5A.
  Devices().RefreshPanelNamesCRC();
  std::vector<int> told;
  for (size_t i = 0; i < panels.size(); ++i) {
    // Names the panel does not hold yet.
    panels[i]->SetNamesCRC(static_cast<WORD>(panels[i]->GetNamesCRC() ^ 0x5A5A));
    // Status 2 is the value a panel keeps when it is not marked, which is what the third row
    // expects.
    Devices().SetDeviceStatus(panels[i]->GetDeviceID(), 2, 0);
    if (rows[i].told) told.push_back(panels[i]->GetDeviceID());
  }
  // The list holds only the third panel's ID. Its names differ just like those of the other two,
  // so being in the list is what spares it.
  m_view->MarkDevicesForNames(told);
  for (size_t i = 0; i < panels.size(); ++i)
    EXPECT_EQ(Devices().GetDeviceStatus(panels[i]->GetDeviceID()), rows[i].status) << rows[i].what;
}

TEST_F(NameAndFrameCommandsTest, TheSyncConfigurationGetsEachDeviceOnceWithTheFolderMetFirst) {
  CStravelRouter* shared = Stravel("Shared", 3);
  CStravelRouter* own = Stravel("Own", 4);
  std::vector<int> ids;
  std::vector<CString> folders;
  // Replaces the real command by one that copies the two lists out of the context, so the
  // selection logic is tested without the dialog behind it.
  Flows::InstallCommand(W::ID_NAME_SYNC_CONFIG, [&](Flows::CommandContext& context) {
    ids = context.selectedIDs;
    folders = context.selectedFolders;
    return FALSE;
  });
  Open();
  CDeviceTree::Node* first = Folder("First", {shared});
  // The shared frame is in both folders, which is the duplicate the command has to drop.
  CDeviceTree::Node* second = Folder("Second", {shared, own});
  Rebuild();
  Select(first);
  // Control keeps the first folder selected, so two folders go into the command.
  Select(second, MK_CONTROL);
  Command(W::ID_NAME_SYNC_CONFIG);
  // From the last selected to the first: the second folder's devices first.
  EXPECT_EQ(ids, (std::vector<int>{shared->GetDeviceID(), own->GetDeviceID()}));
  // The two lists run side by side, one folder per device. "Second" yields the shared frame and
  // its own one; "First" then offers the shared frame again and it is dropped, so "First" appears
  // nowhere.
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_STREQ(folders[0], "Second");
  EXPECT_STREQ(folders[1], "Second");
}

// The table fixes the rules of the name: the type word may be in either case but the ending may
// not, both numbers are required and have to be digits, and a third part is optional. That part
// comes back with a blank before it, so "_beta" gives " beta", while a bare underscore at the end
// gives nothing.
TEST(FirmwareFileName, TypeWordAndTwoNumbersWithAnOptionalExtra) {
  struct Case {
    const char* path;
    bool accepted;
    int major;
    int minor;
    const char* extra;
  } cases[] = {
      {"/fw/K-VOB-W_2_15.zip", true, 2, 15, ""},
      {"/fw/K-VOB-W_2_15_beta.zip", true, 2, 15, " beta"},
      {"/fw/k-vob-w_3_1.zip", true, 3, 1, ""},
      {"/fw/K-VOB-W_2_15_.zip", true, 2, 15, ""},
      {"/fw/X-VOB-W_2_15.zip", false, 0, 0, ""},
      {"/fw/K-VOB-W_2.zip", false, 0, 0, ""},
      {"/fw/K-VOB-W_two_15.zip", false, 0, 0, ""},
      {"/fw/K-VOB-W_2_15.ZIP", false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    W::FirmwareFile file;
    EXPECT_EQ(W::ParseFirmwareFileName(c.path, file) != FALSE, c.accepted) << c.path;
    // For a refused name the contents of the result are not part of the contract, so they are not
    // compared.
    if (!c.accepted) continue;
    EXPECT_EQ(file.nMajor, c.major) << c.path;
    EXPECT_EQ(file.nMinor, c.minor) << c.path;
    EXPECT_STREQ(file.strExtra, c.extra) << c.path;
  }
  // The message names the file without its folder.
  EXPECT_STREQ(W::FirmwareRefusalText("/fw/X-VOB-W_2_15.zip"),
               "The selected file, X-VOB-W_2_15.zip, is not K-VOB-W firmware.");
}

TEST_F(NameAndFrameCommandsTest, AFileOfAnotherTypeIsRefusedInTheChoice) {
  // This test opens no router window, so it starts the user interface itself before the dialogs
  // run.
  uitest::InitUi();
  uitest::ModalScript script;
  // The answers are queued in the order the windows appear: first the file choice, then the
  // refusal.
  script.FileDialog("/fw/X-VOB-W_2_15.zip");
  script.MessageBox("", "The selected file, X-VOB-W_2_15.zip, is not K-VOB-W firmware.", IDOK);
  W::FirmwareFile file;
  EXPECT_FALSE(W::ChooseFirmwareFile(nullptr, "VPX-IDe panel", file));
}

// Components on levels 2 and 5 with 32 inputs each, 64 logical inputs.
class TdmMappingTest : public NameAndFrameCommandsTest {
 protected:
  // Builds a matrix of kind 2 from the given components. The logical input count is set apart from
  // the components' own inputs, so a case can ask for 0 logical inputs while its components still
  // have 32 each.
  CNX_Matrix* Tdm(std::initializer_list<Part> parts, int nLogicalInputs = 64) {
    CNX_Matrix* matrix = MakeMatrix(64, 16, parts);
    matrix->GetMatrixSize()->SetMatrixKind(2);
    matrix->GetMatrixSize()->SetLogicalInputs(nLogicalInputs);
    return matrix;
  }
  void Database(int nSources) {
    CRouterImage& image = *m_doc->GetRouterImage();
    // Six levels make 5 the highest valid level index, which the second component needs. Levels 0,
    // 2 and 5 are enabled and get the same number of physical sources as there are logical ones.
    image.SetLevelCount(6);
    CNXBitFlag on;
    for (int level : {0, 2, 5}) on.SetBit(level);
    image.SetLevelEnableFlags(on);
    for (int level : {0, 2, 5}) image.SetPhysicalSourceCount(level, nSources);
    image.SetLogicalSourceCount(nSources);
  }
};

TEST_F(TdmMappingTest, StereoPairsBecomeRgbAndMonoSources) {
  Database(64);
  ::WriteProfileInt("Preferences", "TDMAudioMapping", 1);
  CStravelRouter* frame = Stravel("Studio Stravel", 7, {Tdm({{"Left", 2, 32, 8}, {"Right", 5, 32, 8}})});
  Open();
  Rebuild();
  // The frame's menu offers the mapping.
  const HTREEITEM item = m_view->FindItemOfNode(DeviceTree().GetRoot()->firstChild->firstChild->item.m_nID);
  // The bitmap of menu entries is not looked at, only the text that the right click returns.
  EXPECT_NE(RightClick(item).find("&TDM Audio Mapping"), std::string::npos);
  {
    uitest::ModalScript script;
    script.MessageBox("", "TDM audio mapping complete.", IDOK);
    // The command works on the selected item, so the frame is selected explicitly and not left to
    // the right click above.
    Tree().SelectItem(item);
    Command(W::ID_TDM_AUDIO_MAPPING);
  }
  (void)frame;
  const CRouterImage& image = *m_doc->GetRouterImage();
  // 64 logical inputs make 32 stereo pairs, and each input also becomes a mono source: 32 + 64 =
  // 96. The mono sources therefore start at index 32.
  ASSERT_EQ(image.GetSourceCount(), 96);
  EXPECT_STREQ(image.GetLogicalSource(0)->GetName(), "RGB 1");
  EXPECT_STREQ(image.GetLogicalSource(31)->GetName(), "RGB 32");
  EXPECT_STREQ(image.GetLogicalSource(32)->GetName(), "Mono 1");
  EXPECT_STREQ(image.GetLogicalSource(95)->GetName(), "Mono 64");
  // RGB n takes the pair 2n-2, 2n-1; Mono j takes j-1 on both levels.
  EXPECT_EQ(image.GetLogicalSource(1)->GetPhysicalIndex(2), 2);
  // Index 1 is RGB 2, which takes the pair 2 and 3: input 2 on the first component's level and
  // input 3 on the second's.
  EXPECT_EQ(image.GetLogicalSource(1)->GetPhysicalIndex(5), 3);
  EXPECT_EQ(image.GetLogicalSource(40)->GetPhysicalIndex(2), 8);
  // Index 40 is Mono 9, since 40 - 32 = 8 and the names count from 1; it takes input 8 on both
  // levels.
  EXPECT_EQ(image.GetLogicalSource(40)->GetPhysicalIndex(5), 8);
  EXPECT_EQ(image.GetPhysicalSourceCount(2), 64);
  EXPECT_EQ(image.GetPhysicalSourceCount(5), 64);
  int id = 0;
  // The category names end in a blank, as the number follows directly in a source name: "RGB " and
  // 1 give "RGB 1".
  EXPECT_TRUE(image.GetCategoryNames().FindByName("RGB ", &id, 1));
  EXPECT_TRUE(image.GetCategoryNames().FindByName("Mono ", &id, 1));
  EXPECT_TRUE(m_doc->IsModified());
}

// The demo's Studio Stravel carries its TDM matrix as a stereo pair, so the
// mapping takes it.
TEST_F(TdmMappingTest, TheDemosStudioStravelIsMapped) {
  CRouterImage& image = *m_doc->GetRouterImage();
  image.SetLevelCount(3);
  // 0x7 sets bits 0 to 2, one for each of the three levels.
  image.SetLevelEnableFlags(CNXBitFlag(0x7));
  for (int level = 0; level < 3; ++level) image.SetPhysicalSourceCount(level, 32);
  image.SetLogicalSourceCount(32);
  ::WriteProfileInt("Preferences", "TDMAudioMapping", 1);
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  // Studio Stravel is frame 7.
  const CNX_DownloadableDevice* studio = Devices().FindDeviceByNumber(0, 7);
  ASSERT_NE(dynamic_cast<const CStravelRouter*>(studio), nullptr);
  // The item is found through the device, because the demo's tree holds many devices and the path
  // over the first children used elsewhere would not lead to this frame.
  const HTREEITEM stravel = DeviceItem(studio);
  ASSERT_NE(stravel, nullptr);
  {
    uitest::ModalScript script;
    script.MessageBox("", "TDM audio mapping complete.", IDOK);
    Tree().SelectItem(stravel);
    Command(W::ID_TDM_AUDIO_MAPPING);
  }
  EXPECT_STREQ(image.GetLogicalSource(0)->GetName(), "RGB 1");
  // Mono sources follow right after the pairs, so Mono 1 at index 16 shows that the demo's matrix
  // yielded 16 RGB sources.
  EXPECT_STREQ(image.GetLogicalSource(16)->GetName(), "Mono 1");
}

TEST_F(TdmMappingTest, AFailedCheckChangesNothing) {
  // Each case breaks one of the conditions named in the messages and keeps the others, so the
  // expected text does not depend on the order in which the checks run.
  struct Case {
    std::initializer_list<Part> parts;
    int logical;
    const char* message;
  } cases[] = {
      {{{"A", 2, 32, 8}, {"B", 5, 32, 8}, {"C", 3, 32, 8}},
       64,
       "You have an odd number of components.  This operation is based on stereo pairs.\nPlease adjust the number of "
       "components and try again."},
      {{{"A", 2, 32, 8}, {"B", 2, 32, 8}},
       64,
       "Two or more of the components in this TDM matrix are on the same\nlevel.  Each component must be on a "
       "separate level."},
      {{{"A", 2, 32, 8}, {"B", 5, 16, 8}},
       64,
       "One or more of the components have differing number of inputs.\nEach component must have the same number of "
       "inputs."},
      // Nothing to pair counts as the odd count.
      {{{"A", 2, 32, 8}, {"B", 5, 32, 8}},
       0,
       "You have an odd number of components.  This operation is based on stereo pairs.\nPlease adjust the number of "
       "components and try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Gives each case a fresh document. The framework has already run SetUp once and will run
    // TearDown after the body, so tearing down first and setting up again keeps the calls paired.
    TearDown();
    SetUp();
    Database(64);
    ::WriteProfileInt("Preferences", "TDMAudioMapping", 1);
    Stravel("Studio Stravel", 7, {Tdm(c.parts, c.logical)});
    Open();
    Rebuild();
    m_doc->SetModifiedFlag(FALSE);
    // A full copy, because the comparison below has to show that not even a part of the mapping
    // was written before the check failed.
    const CRouterImage before(*m_doc->GetRouterImage());
    {
      uitest::ModalScript script;
      script.MessageBox("", c.message, IDOK);
      Tree().SelectItem(m_view->FindItemOfNode(DeviceTree().GetRoot()->firstChild->firstChild->item.m_nID));
      // The answer queued above is the error text, so the success message would not match it.
      Command(W::ID_TDM_AUDIO_MAPPING);
    }
    EXPECT_TRUE(*m_doc->GetRouterImage() == before);
    EXPECT_FALSE(m_doc->IsModified());
  }
}

TEST_F(NameAndFrameCommandsTest, HardwareSettingsOpenTheSnapshotInTheBrowser) {
  const std::string dir = testenv::MakeTempDir("snapshot");
  const std::string record = dir + "/browser.txt";
  const std::string script = dir + "/browser.sh";
  {
    std::ofstream out(script);
    // Written aside and moved into place, so that the test never reads the
    // record between its creation and its line.
    out << "#!/bin/sh\necho \"$@\" > '" << record << ".tmp' && mv '" << record << ".tmp' '" << record << "'\n";
  }
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  // The browser is chosen through the environment, so the variable has to be set before the
  // command runs; it is removed again at the end because it holds for the whole process.
  setenv("BROWSER", script.c_str(), 1);
  CStravelRouter* frame = Stravel("Studio Stravel", 7);
  const CString database = CString(dir.c_str()) + "/demo.da4";
  // Without a stored path the name is made from the frame number, here 7, and the file is expected
  // beside the database.
  EXPECT_STREQ(W::HardwareSnapshotPath(*frame, database), CString(dir.c_str()) + "/SV_Snapshot7.xml");
  frame->SetSnapshotPath("C:/old/Studio_0612.xml");
  // Of a stored path only the file name counts: the folder "C:/old" is dropped and the database's
  // folder takes its place.
  EXPECT_STREQ(W::HardwareSnapshotPath(*frame, database), CString(dir.c_str()) + "/Studio_0612.xml");
  // The document's database folder is the working folder here (no engine).
  char previous[4096];
  // The working folder belongs to the process and not to the test, so it is remembered here and
  // restored at the end.
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(dir.c_str()), 0);
  Open();
  Rebuild();
  const HTREEITEM item = m_view->FindItemOfNode(DeviceTree().GetRoot()->firstChild->firstChild->item.m_nID);
  EXPECT_NE(RightClick(item).find("&View Hardware Settings..."), std::string::npos);
  {
    // At this point the snapshot file does not exist yet, so the first command has to end in the
    // message and not in the browser.
    uitest::ModalScript box;
    box.MessageBox("Tessaline", "Cannot find this Stravel hardware configuration file.", IDOK);
    Tree().SelectItem(item);
    Command(W::ID_VIEW_HARDWARE);
  }
  { std::ofstream(dir + "/Studio_0612.xml") << "<snapshot/>"; }
  // The frame is still selected, so the same command now succeeds for no other reason than the
  // file written above.
  Command(W::ID_VIEW_HARDWARE);
  // The browser is a separate process and finishes in its own time, so the test waits for the
  // record to appear instead of reading it at once.
  EXPECT_TRUE(uitest::WaitFor([&] { return std::ifstream(record).good(); }, 20000));
  std::string line;
  // std::ws skips leading white space and hands the stream on, so the line is read from the
  // temporary stream in one expression.
  std::getline(std::ifstream(record) >> std::ws, line);
  // Only the file name is looked for, which leaves open whether the path is passed plainly or as a
  // URL.
  EXPECT_NE(line.find("Studio_0612.xml"), std::string::npos) << line;
  ASSERT_EQ(::chdir(previous), 0);
  unsetenv("BROWSER");
}

TEST_F(NameAndFrameCommandsTest, TheNamesFileOfAMorvessaFrameInTheFirstStyleHasNoServers) {
  CNX_RouterFrame* frame = AddFrame(0x41, "Morvessa 5", 5, {});
  // The control style is the setting under test: with style 1 the file must be written without any
  // server entry.
  frame->SetControlStyle(1);
  frame->SetAutomation(1);
  const std::string dir = testenv::MakeTempDir("namescfg");
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  // The document's database folder is the working folder here (no engine).
  ASSERT_EQ(::chdir(dir.c_str()), 0);
  Open();
  Rebuild();
  Tree().SelectItem(m_view->FindItemOfNode(DeviceTree().GetRoot()->firstChild->firstChild->item.m_nID));
  Command(W::ID_WRITE_NAMES_CONFIG);
  // Restored before the checks, so that a failing one cannot leave the process in the temporary
  // folder; the file is read by its full path.
  ASSERT_EQ(::chdir(previous), 0);
  std::ifstream in(dir + "/namescfg.xml");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<Sv-NamesCfg"), std::string::npos) << text;
  EXPECT_NE(text.find("Enabled=\"Yes\""), std::string::npos) << text;
  EXPECT_NE(text.find("NotifyClients=\"Yes\""), std::string::npos) << text;
  EXPECT_NE(text.find("Retries=\"4\""), std::string::npos) << text;
  // find returns npos when the text is absent, so this is the one check here that demands
  // something missing. An empty file would pass it, but the checks above rule that out.
  EXPECT_EQ(text.find("<Server"), std::string::npos) << text;
}

TEST_F(NameAndFrameCommandsTest, TheHelpCommandOpensTheWindowsTopic) {
  Open();
  Command(W::ID_WINDOW_HELP);
  EXPECT_EQ(GetHelpState().topic, 729u);
}

TEST_F(NameAndFrameCommandsTest, UserAdministrationListsTheStravelFramesGroups) {
  CStravelRouter* frame = Stravel("Studio Stravel", 7);
  // Allocated with new and handed to the frame; the test keeps no claim on it and does not delete
  // it.
  auto* group = new CNX_StravelUserGroup;
  group->SetGroupId(2);
  group->SetName("Operators");
  group->SetPort("IP");
  group->SetIPAddress(0x0A000105);
  group->SetAccess(CNX_StravelUserGroup::kEventAccess, 1);
  group->SetAccess(CNX_StravelUserGroup::kDownloadAccess, 1);
  frame->AddUserGroup(group);
  AddFrame(0x26, "Altrivon", 4, {});
  Open();
  Rebuild();
  // The Stravel frame was added before the other one, so it is the first device in the first
  // folder.
  const HTREEITEM stravel = m_view->FindItemOfNode(DeviceTree().GetRoot()->firstChild->firstChild->item.m_nID);
  Click(stravel);
  EXPECT_TRUE(uitest::Visible(*m_view->GetForm(), W::IDC_USER_ADMINISTRATION));
  std::vector<std::string> lines;
  {
    uitest::ModalScript script;
    script.Dialog(CStravelUserGroupMainDlg::IDD, [&](CDialog& d) {
      auto* list = static_cast<CListBox*>(d.GetDlgItem(CStravelUserGroupMainDlg::IDC_GROUPS));
      for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.emplace_back(text.GetString());
      }
      uitest::Screenshot(d, testenv::ArtifactPath("user-administration.png").c_str());
      for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
      uitest::Click(d, IDOK);
    });
    uitest::Click(*m_view->GetForm(), W::IDC_USER_ADMINISTRATION);
    uitest::Drain();
  }
  // The columns are separated by tabs. The third one shows the address because the port is "IP";
  // for another port it shows the port's name, as the next test expects.
  EXPECT_EQ(lines, (std::vector<std::string>{"2\tOperators\t10.0.1.5\tEvents, Download"}));
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-user-administration.png").c_str());
  for (const CString& fault : uitest::LayoutFaults(*m_frame)) ADD_FAILURE() << fault.GetString();
}

// "Group Assignment" edits the groups: Add... opens the group editor,
// which refuses a group without a name; Edit... changes a group; Cancel
// of the assignment leaves the frame's groups, OK gives them to it.
TEST_F(NameAndFrameCommandsTest, GroupAssignmentAddsAndEditsGroups) {
  CStravelRouter* frame = Stravel("Studio Stravel", 7);
  Stravel("Second Stravel", 9);
  auto* group = new CNX_StravelUserGroup;
  group->SetGroupId(2);
  group->SetName("Operators");
  group->SetFrame(7);
  // A port other than "IP" is why the editor is expected to grey the address field for this group.
  group->SetPort("XY1");
  frame->AddUserGroup(group);
  Open();
  Rebuild();
  const HTREEITEM stravel = m_view->FindItemOfNode(DeviceTree().GetRoot()->firstChild->firstChild->item.m_nID);
  Click(stravel);
  using G = CStravelUserGroupDlg;
  auto groupLines = [](CDialog& d) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(CStravelUserGroupMainDlg::IDC_GROUPS));
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      lines.emplace_back(text.GetString());
    }
    return lines;
  };
  // Cancel has to come first: it leaves the frame untouched, so the OK round starts from the same
  // single group and the same dialog contents are expected in both.
  for (const int nAnswer : {IDCANCEL, IDOK}) {
    uitest::ModalScript script;
    // This handler is still running while the later answers are used up: its click on Add opens
    // the editor inside it, and the click on Edit opens the editor a second time.
    script.Dialog(CStravelUserGroupMainDlg::IDD, [&](CDialog& d) {
      uitest::Click(d, CStravelUserGroupMainDlg::IDC_ADD);
      uitest::PickList(d, CStravelUserGroupMainDlg::IDC_GROUPS, 0);
      uitest::Click(d, CStravelUserGroupMainDlg::IDC_EDIT);
      // Read before the dialog is closed, so it shows the edits in the list even in the round that
      // Cancel throws away.
      EXPECT_EQ(groupLines(d), (std::vector<std::string>{"2\tOperators\tXY1\tEvents", "3\tEngineers\t10.0.0.9\tDownload"}));
      uitest::Click(d, nAnswer);
    });
    // The new group: no name first, then a name, a right and an address.
    script.Dialog(G::IDD, [&](CDialog& d) {
      // The proposed ID follows on the existing group's 2.
      EXPECT_STREQ(uitest::Text(d, G::IDC_GROUP_ID), "3");
      EXPECT_TRUE(uitest::Enabled(d, G::IDC_ADDRESS));
      // The first OK comes without a name and is answered by the message queued below; the editor
      // has to stay open for the steps that follow.
      uitest::Click(d, IDOK);
      uitest::Retype(d, G::IDC_NAME, "Engineers");
      // The check boxes for the rights have consecutive control IDs, so the right's number is
      // added to the first one.
      uitest::Tick(d, G::IDC_FIRST_ACCESS + CNX_StravelUserGroup::kDownloadAccess, true);
      uitest::TypeAddress(d, G::IDC_ADDRESS, "10.0.0.9");
      dialogPicture(d);
      uitest::Click(d, IDOK);
    });
    script.MessageBox("", "UserGroup must have a Group Name!", IDOK);
    // The first group gets a right and keeps its port.
    script.Dialog(G::IDD, [&](CDialog& d) {
      EXPECT_STREQ(uitest::Text(d, G::IDC_NAME), "Operators");
      EXPECT_FALSE(uitest::Enabled(d, G::IDC_ADDRESS));
      uitest::Tick(d, G::IDC_FIRST_ACCESS + CNX_StravelUserGroup::kEventAccess, true);
      uitest::Click(d, IDOK);
    });
    uitest::Click(*m_view->GetForm(), W::IDC_USER_ADMINISTRATION);
    uitest::Drain();
    EXPECT_EQ(script.Pending(), 0);
    if (nAnswer == IDCANCEL) {
      // One group without the event right proves that the dialog worked on copies: both the added
      // group and the change to the existing one are gone.
      ASSERT_EQ(frame->GetUserGroupCount(), 1);
      EXPECT_EQ(frame->GetFirstUserGroup()->GetAccess(CNX_StravelUserGroup::kEventAccess), 0);
    }
  }
  ASSERT_EQ(frame->GetUserGroupCount(), 2);
  const CNX_StravelUserGroup* added = frame->GetNextUserGroup(frame->GetFirstUserGroup());
  ASSERT_NE(added, nullptr);
  EXPECT_STREQ(added->GetName(), "Engineers");
  EXPECT_STREQ(added->GetPort(), "IP");
  EXPECT_EQ(added->GetIPAddress(), 0x0A000009u);
  // The document holds a second Stravel frame with number 9, so this also shows that the group
  // belongs to the frame that was selected.
  EXPECT_EQ(added->GetFrame(), 7);
  EXPECT_EQ(added->GetAccess(CNX_StravelUserGroup::kDownloadAccess), 1);
  EXPECT_TRUE(m_doc->IsModified());
}

}  // namespace name_frame_commands
