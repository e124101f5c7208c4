// The router window's context menu, read as the user gets it by a right
// click: its items, lines, sub-menus, greyed and checked items for each kind
// of selection and setting, and no menu while an editor is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/panels/ControlPanel.h"

namespace router_window {
namespace {

using W = CNX_TessalineMainWnd;

// Menus are compared as one string: "|" parts the items, "-" is a separator line, "{...}" holds a
// sub-menu, "~" marks a greyed item and "*" a checked one. The "&" of a mnemonic stays in the
// text, so moving it fails a case too.
const std::string kPoll = "&Poll|Poll &Selected Device(s)|&Discover";
// With polls disabled the separator after this group is gone as well: the cases go on with "|&Add
// Folder" where those on kPoll have "|-|&Add Folder".
const std::string kPollGrey = "~&Poll|~Poll &Selected Device(s)|~&Discover";
// Brings its own leading separator line but no "|" before it, so the text in front has to end in
// "|".
const std::string kAdd = "-|&Add Device{Add &Pindral|Add Router Control &Panel|Add &Router Frame}";
// Starts with "|-|" and so is appended straight to kPoll. "Disable Automation" carries the check
// mark here, the state of devices whose automation flag no test has set.
const std::string kSync =
    "|-|Logical Database Synchronization{Enable Automation|*Disable Automation|-|~&Configure Name Servers...}";
// Has no "|" at either end, because the paste items come right after it when a link has been
// copied.
const std::string kLinks = "&Remove From Folder|C&opy Device Link|C&ut Device Link";

// The cases' lambdas get the fixture as a ContextMenuTest& inside a class derived from it, and C++
// refuses protected members through such a reference. What they call must therefore be public.
class ContextMenuTest : public RouterWindowTest {
 protected:
  void TearDown() override {
    // The flows and editors are registered globally and outlive the window, so they are taken back
    // here or they would reach the next test. The table test also calls this before anything was
    // registered, so it has to work then too.
    CNX_RouterWindowFlows::Get().Reset();
    for (int type : kEdited) CNX_DownloadableDevice::InstallEditor(type, nullptr);
    RouterWindowTest::TearDown();
  }
  // Every flow, command and editor these menus offer is registered (what
  // nobody registered is grey: DeviceCommandsTest).
  static constexpr int kEdited[] = {0x28, 0x26, 0x4D, 0x4A, 0x4B};
  static void RegisterEverything() {
    CNX_RouterWindowFlows& flows = CNX_RouterWindowFlows::Get();
    // The flows only have to exist for their items to be enabled. Each returns an empty, false or
    // cancelled result, so none of them adds anything.
    flows.addRouterFrame = [](CWnd*, int, CNX_DeviceList&, UINT) { return CNX_RouterWindowFlows::AddedFrame(); };
    flows.addControlPanels = [](CWnd*, const CNX_DeviceList&, CNX_RouterWindowFlows::PanelChoice&) { return FALSE; };
    flows.addPindral = [](CWnd*, CNX_DownloadableDevice&, int) { return 0; };
    flows.copyPanels = [](CWnd*, CNX_DeviceList&, int, int, int) { return IDCANCEL; };
    for (UINT id : {W::ID_FIRMWARE_UPGRADE, W::ID_VIEW_HARDWARE, W::ID_TDM_AUDIO_MAPPING, W::ID_PRINT_KEY_CAPS})
      CNX_RouterWindowFlows::InstallCommand(id, [](CNX_RouterWindowFlows::CommandContext&) { return FALSE; });
    // Type 0x41 is not in kEdited, which is why the Morvessa cases expect "~&Edit".
    for (int type : kEdited) CNX_DownloadableDevice::InstallEditor(type, [](CNX_DownloadableDevice&, CWnd*) {});
  }
  // One device of each kind the menu tells apart, in its kind folder.
  void OpenWithDevices() {
    RegisterEverything();
    Open();
    AddFrame(0x28, "Sundral 8", 8, {});
    AddFrame(0x26, "Altrivon 1", 1, {});
    Add<CControlPanel>(0x4D, [](CControlPanel& p) {
      p.SetPanelId(31);
      p.SetPanelName("IDE Desk");
    });
    // The gateway gets no name. The tests find its row as "Pindral 13", after the frame ID set
    // here.
    Add<CPindralGateway>(0x4A, [](CPindralGateway& g) {
      g.SetDefaultConfiguration(0);
      g.SetFrameId(13);
    });
    CNX_Matrix* tdm = MakeMatrix(32, 16, {{"TDM", 1, 32, 16}});
    // This matrix alone does not bring the TDM item: it is expected only in the case that also
    // sets TDMAudioMapping to 1.
    tdm->GetMatrixSize()->SetMatrixKind(2);
    AddFrame(0x4B, "Studio Stravel", 7, {tdm});
    // Morvessa frames without and with a switch matrix: the matrix's module
    // option tells, whatever the kind of its size.
    const struct {
      // The two values are crossed on purpose: option 0 with size kind 1 must give no "Parametric
      // Settings", option 10 with size kind 0 must give it. A menu that went by the size kind
      // would fail both cases.
      const char* name;
      int option, sizeKind;
    } morvessa[] = {{"Morvessa Plain", 0, 1}, {"Morvessa Clean", 10, 0}};
    for (const auto& m : morvessa) {
      CNX_Matrix* matrix = MakeMatrix(16, 16, {{"SDI", 1, 16, 16}});
      matrix->SetModuleOption(m.option);
      matrix->GetMatrixSize()->SetMatrixKind(m.sizeKind);
      AddFrame(0x41, m.name, m.option == 0 ? 5 : 6, {matrix});
    }
    // No device added here has system ID 512. The member shown below a system of its own comes
    // from AddSystemWithMember, with tie line mode 3 instead of 2, and the same menus are expected
    // for both.
    member = Add<CNX_AltrivonFrame>(0x26, [](CNX_AltrivonFrame& f) {
      f.SetFrameName(CString("Member"));
      f.SetFrameID(2);
      f.SetTieLineMode(2);
      f.SetCombinerSystemID(512);
    });
    // Comes before the link is made, since the link is hung below the root's first child, which
    // has to exist by then.
    Rebuild();
    // A link to the member frame, as older databases hold one.
    CDeviceTree& tree = DeviceTree();
    CString label;
    // A device link names its device by the device ID as decimal text, so the frame must already
    // have been added.
    label.Format("%d", member->GetDeviceID());
    tree.AppendChild(tree.GetRoot()->firstChild,
                     CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kDevice, label));
    // Brings the link just added to the model into the window.
    Rebuild();
  }

 public:
  // A combiner system whose member the tree shows below it, with no link of
  // its own (how every database since the systems came holds one).
  void AddSystemWithMember() {
    Add<CNX_AltrivonCombinerSystem>(0x37, [](CNX_AltrivonCombinerSystem& s) {
      s.SetSystemID(640);
      s.SetSystemName("Combiner System 1");
    });
    // System ID 640 ties this frame to the system above. It differs from the first member's 512,
    // as frame ID 3 does from 2, so the two members stay apart.
    Add<CNX_AltrivonFrame>(0x26, [](CNX_AltrivonFrame& f) {
      f.SetFrameName(CString("Altrivon 2"));
      f.SetFrameID(3);
      f.SetTieLineMode(3);
      f.SetCombinerSystemID(640);
    });
    Rebuild();
    // The member's row is below the system's, so it is opened before a test clicks there.
    Tree().Expand(Find("Combiner System 1"), TVE_EXPAND);
    uitest::Drain();
  }

 protected:
  std::string MenuOf(const char* label) {
    // A row is first selected by a plain click, which replaces a selection of several. A null
    // label skips that and right-clicks empty space with the selection as it stands.
    HTREEITEM h = label ? Find(label) : nullptr;
    if (h) Click(h);
    return RightClick(h);
  }
  // Set anew by each OpenWithDevices, and null before the first.
  CNX_AltrivonFrame* member = nullptr;
};

TEST_F(ContextMenuTest, TheMenuForEachSelection) {
  struct Case {
    const char* name;
    // Runs once the window is open with its devices, so a preference written here must be picked
    // up at the selection or the right click. Empty when the case needs nothing more.
    std::function<void(ContextMenuTest&)> setup;
    const char* label;  // null: a right click on empty space
    std::string menu;
  } cases[] = {
      {"nothing selected", {}, nullptr, kPoll + "|-|&Add Folder|" + kAdd},
      {"nothing selected, a link copied",
       [](ContextMenuTest& t) { t.Choose(t.Find("Sundral"), W::ID_COPY_DEVICE_LINK); },
       nullptr, kPoll + "|-|&Add Folder|&Paste Link|" + kAdd},
      {"a folder", {}, "Routers",
       kPoll + "|-|P&oll Devices In Folder|-|&Download Devices In Folder|-|&Rename Folder|&Copy Folder Link|"
               "C&ut Folder Link|Add &Sub Folder|&Delete Folder|" + kAdd},
      {"a folder, a link copied",
       [](ContextMenuTest& t) { t.Choose(t.Find("Sundral"), W::ID_COPY_DEVICE_LINK); },
       "Routers",
       kPoll + "|-|P&oll Devices In Folder|-|&Download Devices In Folder|-|&Rename Folder|&Copy Folder Link|"
               "C&ut Folder Link|&Paste Link Into|Paste Link &Before|Paste Link &After|Add &Sub Folder|"
               "&Delete Folder|" + kAdd},
      {"a frame that takes no download", {}, "Sundral", kPoll + "|-|" + kLinks + "|" + kAdd + "|&Delete|&Edit"},
      {"a frame, a link copied",
       [](ContextMenuTest& t) { t.Choose(t.Find("Sundral"), W::ID_COPY_DEVICE_LINK); },
       "Altrivon 1",
       kPoll + "|-|&Download|-|" + kLinks + "|Paste Link &Before|Paste Link &After|" + kAdd + "|&Delete|&Edit"},
      {"a combiner member", {}, "Member", kPoll + "|-|~&Download|-|" + kLinks + "|" + kAdd + "|~&Delete|&Edit"},
      {"a combiner member, any frame downloads",
       [](ContextMenuTest&) { ::WriteProfileInt("Preferences", "AnyIndividualFrameDownload", 1); },
       "Member", kPoll + "|-|&Download|-|" + kLinks + "|" + kAdd + "|~&Delete|&Edit"},
      {"a combiner member below its system", [](ContextMenuTest& t) { t.AddSystemWithMember(); }, "Altrivon 2",
       kPoll + "|-|~&Download|-|" + kLinks + "|" + kAdd + "|~&Delete|&Edit"},
      {"a combiner member below its system, any frame downloads",
       [](ContextMenuTest& t) {
         ::WriteProfileInt("Preferences", "AnyIndividualFrameDownload", 1);
         t.AddSystemWithMember();
       },
       "Altrivon 2", kPoll + "|-|&Download|-|" + kLinks + "|" + kAdd + "|~&Delete|&Edit"},
      {"an IDE panel", {}, "IDE Desk",
       kPoll + kSync + "|-|&Download|-|" + kLinks + "|" + kAdd + "|&Delete|&Edit|-|&Copy|-|&Firmware Upgrade..."},
      {"a Pindral gateway alone", {}, "Pindral 13",
       kPoll + kSync + "|-|&Download|-|" + kLinks + "|" + kAdd + "|&Delete|&Edit|-|&Firmware Upgrade..."},
      {"polls disabled, nothing selected", [](ContextMenuTest& t) { t.m_app->m_bDisablePoll = 1; }, nullptr,
       kPollGrey + "|&Add Folder|" + kAdd},
      {"polls disabled, a folder", [](ContextMenuTest& t) { t.m_app->m_bDisablePoll = 1; }, "Panels",
       kPollGrey + "|~P&oll Devices In Folder|&Download Devices In Folder|-|&Rename Folder|&Copy Folder Link|"
                   "C&ut Folder Link|Add &Sub Folder|&Delete Folder|" + kAdd},
      {"a Morvessa frame without a switch matrix", {}, "Morvessa Plain",
       kPoll + "|-|" + kLinks + "|" + kAdd + "|&Delete|~&Edit"},
      {"a Morvessa frame with a clean-quiet switch matrix", {}, "Morvessa Clean",
       kPoll + "|-|" + kLinks + "|" + kAdd + "|&Delete|~&Edit|-|&Parametric Settings..."},
      {"a Stravel frame", {}, "Studio Stravel",
       kPoll + kSync + "|-|&Download|-|" + kLinks + "|" + kAdd + "|&Delete|&Edit|-|&View Hardware Settings..."},
      {"a Stravel frame with TDM audio mapping",
       [](ContextMenuTest&) { ::WriteProfileInt("Preferences", "TDMAudioMapping", 1); }, "Studio Stravel",
       kPoll + kSync + "|-|&Download|-|" + kLinks + "|" + kAdd +
           "|&Delete|&Edit|-|&View Hardware Settings...|-|&TDM Audio Mapping"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so each case closes that window first and opens a
    // fresh one. The last window is left to the framework's own TearDown.
    TearDown();
    SetUp();
    OpenWithDevices();
    // Calling an empty std::function throws, hence the check.
    if (c.setup) c.setup(*this);
    // Copying a link goes through the "Sundral" row. The selection is dropped here while the
    // copied link stays, so the empty-space cases start with nothing selected.
    Tree().ClearSelection();
    EXPECT_EQ(MenuOf(c.label), c.menu);
  }
}

TEST_F(ContextMenuTest, AGatewayInASelectionOfSeveralOffersNoFirmwareUpgrade) {
  OpenWithDevices();
  Click(Find("Sundral"));
  Click(Find("Pindral 13"), MK_CONTROL);
  ASSERT_EQ(Tree().GetSelectedCount(), 2u);
  // Calls RightClick directly, because the plain click in MenuOf would cut the selection to one
  // row.
  const std::string menu = RightClick(Find("Pindral 13"), 0, "router-window-context-menu.png");
  // This is the menu of the gateway alone without its last "|-|&Firmware Upgrade...".
  // Synchronization and Download stay, though "Sundral" by itself has neither.
  EXPECT_EQ(menu, kPoll + kSync + "|-|&Download|-|" + kLinks + "|" + kAdd + "|&Delete|&Edit");
  // The right click on a selected row must leave both rows selected.
  EXPECT_EQ(Tree().GetSelectedCount(), 2u);
}

TEST_F(ContextMenuTest, TheSynchronisationItemThatIsCheckedFollowsTheAutomationFlag) {
  OpenWithDevices();
  POSITION pos = Devices().GetHeadPosition();
  while (pos) {
    CNX_DownloadableDevice* d = Devices().GetNextDevice(pos);
    // The flag is set on the devices with no Rebuild after it, so the menu has to read it when it
    // opens.
    if (d->IsIDEPanel()) d->SetAutomation(1);
  }
  // Only the start of the sub-menu is matched: the "*" must have moved from "Disable Automation"
  // to "Enable Automation".
  EXPECT_NE(MenuOf("IDE Desk").find("Logical Database Synchronization{*Enable Automation|Disable Automation|"),
            std::string::npos);
}

TEST_F(ContextMenuTest, NoMenuWhileAnEditorIsOpen) {
  OpenWithDevices();
  // The flag alone plays the open editor; none is started. Both a folder row and empty space must
  // then stay without a menu.
  m_app->m_bBusy = TRUE;
  RightClickExpectingNothing(Find("Routers"));
  RightClickExpectingNothing(nullptr);
}

}  // namespace
}  // namespace router_window
