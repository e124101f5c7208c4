// The router window's device commands, driven as a user does, with the add
// flows of other subsystems stood in for by recorders: where a new device
// goes in the tree, the panels an add makes, what Delete and Remove From
// Folder take with them, the checks before an edit, the unknown frame
// replaced by the frame the user names, the master-control index names, the
// old device's refusals and the items greyed while nobody registered them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <string>
#include <utility>
#include <vector>

#include "common/NX_CategoryInfo.h"
#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/MainWindows.h"
#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/ui/devices/FrameTypeHotSpotPicture.h"
#include "editor/ui/devices/NXEditUnknownRouterFrame3.h"
#include "editor/ui/devices/NX_AddNewDevice.h"
#include "editor/ui/devices/RouterFrameSelDlg.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace router_window {
namespace {

using W = CNX_TessalineMainWnd;
using Flows = CNX_RouterWindowFlows;

// The tests that script an answer to the delete question share this text, so the button and the
// menu command are held to the same wording.
constexpr const char* kDeleteQuestion = "The selected items will be DELETED! Are you sure you want to to do this?";

// The fixture adds helpers that work directly on the document's device list and folder tree,
// beside ones that drive the window through messages and clicks. A typical test adds devices,
// links them into folders, calls Rebuild so the window shows them, selects a row and sends a
// command. Whatever the command asks is answered by a ModalScript that has to exist before the
// command is sent.
class DeviceCommandsTest : public RouterWindowTest {
 protected:
  // The flows hang on one shared object reached through Get(), and the recorders capture a test's
  // local variables by reference. Left in place, one would be called in a later test after those
  // variables are gone. Device editors set with InstallEditor are not undone in this method, so
  // the tests that install one take it out themselves.
  void TearDown() override {
    Flows::Get().Reset();
    CRouterFrameSelDlg::SetPictureFactory(nullptr);
    RouterWindowTest::TearDown();
  }
  int StatusOf(const CNX_DownloadableDevice* d) { return Devices().GetDeviceStatus(d->GetDeviceID()); }
  void SetStatus(const CNX_DownloadableDevice* d, int status) { Devices().SetDeviceStatus(d->GetDeviceID(), status, 0); }
  // A user folder under the root with links to the devices.
  CDeviceTree::Node* Folder(const char* name, std::initializer_list<const CNX_DownloadableDevice*> devices) {
    // The node ID comes from the tree's own ID manager and has nothing to do with device IDs.
    // Select later finds the row by this node ID. The folder enters the data tree here; the tests
    // call Rebuild before they click on it.
    CDeviceTree& tree = DeviceTree();
    CDeviceTree::Node* folder =
        tree.AppendChild(tree.GetRoot(), CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kFolder, name));
    for (const CNX_DownloadableDevice* d : devices) Link(folder, d);
    return folder;
  }
  // A link is a device node whose label is the device ID in decimal: device 17 is linked by a node
  // labelled "17". Several nodes may carry the same label, which is how one device sits in several
  // folders.
  void Link(CDeviceTree::Node* folder, const CNX_DownloadableDevice* d) {
    CDeviceTree& tree = DeviceTree();
    CString label;
    label.Format("%d", d->GetDeviceID());
    tree.AppendChild(folder, CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kDevice, label));
  }
  // Selects a tree node's item with a click.
  void Select(const CDeviceTree::Node* node) {
    // The row is looked up by node ID, so the window must have been rebuilt since the node was
    // added. A failed assertion here leaves just this helper; the calling test goes on with
    // whatever was selected before.
    const HTREEITEM h = m_view->FindItemOfNode(node->item.m_nID);
    ASSERT_NE(h, nullptr);
    Click(h);
  }
  // Counts over the whole tree, not one folder, by the label that Link writes. A result of 1 after
  // an add therefore also proves that no further copy went into another folder.
  int Links(const CNX_DownloadableDevice* d) {
    CString label;
    label.Format("%d", d->GetDeviceID());
    int n = 0;
    for (const CDeviceTree::Node* p = DeviceTree().GetRoot(); p; p = CDeviceTree::NextPreOrder(p))
      if (p->item.m_nKind == CDeviceTreeItem::kDevice && p->item.m_strLabel == label) ++n;
    return n;
  }
  // Takes an ID instead of a pointer so that a test can ask after a delete. The caller has to
  // fetch the ID while the device still exists.
  bool Exists(int id) { return Devices().FindDeviceByID(id) != nullptr; }
  CWnd& Form() { return *m_view->GetForm(); }
  // The item showing the device itself.
  HTREEITEM ItemOf(const CNX_DownloadableDevice* d) {
    HTREEITEM found = nullptr;
    // Looks at the children of the top-level rows and no deeper, stopping at the first match. A
    // device shown further down, such as one in a nested folder, is not found; the helper then
    // records a failure and returns null.
    for (HTREEITEM r = Tree().GetRootItem(); r && !found; r = Tree().GetNextSiblingItem(r))
      for (HTREEITEM c = Tree().GetChildItem(r); c && !found; c = Tree().GetNextSiblingItem(c))
        if (m_view->GetItemRecord(c) && m_view->GetItemRecord(c)->pDevice == d) found = c;
    EXPECT_NE(found, nullptr);
    return found;
  }
  // SendMessage returns after the handler has finished, including any modal dialog it ran, so
  // answers must be scripted beforehand. The drain then lets posted messages take effect before
  // the test looks at the result.
  void Command(UINT id) {
    m_view->SendMessage(WM_COMMAND, id, 0);
    uitest::Drain();
  }
  // "&Print Key Caps" into a PDF file through the print dialog, which must
  // come once; the text of the pages.
  std::string PrintedKeyCaps() {
    const std::string pdf = testenv::MakeTempDir("keycaps") + "/caps.pdf";
    int asked = 0;
    {
      uitest::ModalScript script;
      // The hook sees each modal window and passes over those that are not the print dialog. It
      // counts the print dialogs, hands over the PDF path as the user's choice and closes with OK.
      // The count is checked after the block, so a print that never asks, or asks twice, fails.
      script.Any([&](ModalInfo& info) {
        if (info.kind != ModalKind::PrintDialog) return;
        ++asked;
        info.answer(pdf.c_str());
        info.end(IDOK);
      });
      Command(W::ID_PRINT_KEY_CAPS);
      uitest::Drain();
    }
    EXPECT_EQ(asked, 1);
    // The machine running the test needs pdftotext on its path. The "-" makes it write to standard
    // output, which is redirected to a file beside the PDF: caps.pdf becomes caps.pdf.txt. The
    // wait allows 60000 ms; if the start or the wait fails, the test records it and still reads
    // the file, so a text check may fail as well.
    CProcess p;
    ProcessStartOptions options;
    options.stdoutPath = (pdf + ".txt").c_str();
    options.stderrPath = "/dev/null";
    EXPECT_TRUE(p.Start({"pdftotext", CString(pdf.c_str()), "-"}, options));
    EXPECT_TRUE(p.WaitForExit(60000));
    return testenv::ReadFile(pdf + ".txt");
  }
};

// ---------------------------------------------------------------- adding

TEST_F(DeviceCommandsTest, AFrameAddedWithALinkSelectedGoesLastIntoThatFolder) {
  Open();
  CNX_RouterFrame* a = AddFrame(0x28, "Sundral A", 3, {});
  CNX_RouterFrame* b = AddFrame(0x28, "Sundral B", 4, {});
  // Two links in the folder make the position testable: the new link has to come after both, not
  // right behind the selected first one.
  CDeviceTree::Node* studio = Folder("Studio", {a, b});
  Rebuild();
  struct Call {
    int model;
    UINT layout;
  };
  std::vector<Call> calls;
  // The recorder notes what the window passes in and hands back a finished frame. That frame is of
  // type 0x28 although the model asked for is 0x26, so the test shows that the window adds what
  // the flow returns rather than building a device from the model.
  Flows::Get().addRouterFrame = [&](CWnd*, int model, CNX_DeviceList&, UINT layout) {
    calls.push_back({model, layout});
    Flows::AddedFrame added;
    added.bOK = TRUE;
    auto* frame = dynamic_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x28));
    frame->SetFrameName(CString("New Sundral"));
    frame->SetFrameID(9);
    added.pFrame = frame;
    return added;
  };
  // A link inside the folder is selected, not the folder itself; the window has to work out the
  // target folder from the link's parent.
  Select(studio->firstChild);
  uitest::ModalScript script;
  // OK is pressed without touching the dialog, so the model checked below, 0x26, is the one the
  // dialog offers by itself.
  script.Dialog(CRouterFrameSelDlg::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  Command(W::ID_ADD_ROUTER_FRAME);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].model, 0x26);
  // The layout number handed to the flow depends on the document's screen size class: 161 for
  // class 0 and 202 for the others.
  EXPECT_EQ(calls[0].layout, m_doc->GetScreenSizeClass() == 0 ? 161u : 202u);
  const CNX_DownloadableDevice* added = Devices().FindDeviceByNumber(0, 9);
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(Devices().IsFrameIDUsed(9));
  CString label;
  label.Format("%d", added->GetDeviceID());
  EXPECT_EQ(studio->lastChild->item.m_strLabel, label);
  EXPECT_EQ(Links(added), 1) << "no second link in the kind folder";
  // A tree row's item data holds the node ID, which allows a comparison with the folder's last
  // node. Comparing the device alone would not tell which of its links is selected.
  const HTREEITEM selected = Tree().GetSelectedItem();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(static_cast<int>(Tree().GetItemData(selected)), studio->lastChild->item.m_nID) << "the new link";
  EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(DeviceCommandsTest, AddRouterFrameOffersTheModelsPicture) {
  Open();
  // Must come before the command, because the selection dialog gets its picture from the factory
  // installed at that time. TearDown clears the factory again.
  InstallFrameTypePicture();
  std::vector<int> models;
  // An empty result is enough here, since the test is about the model number the window passes on
  // and not about adding a frame.
  Flows::Get().addRouterFrame = [&](CWnd*, int model, CNX_DeviceList&, UINT) {
    models.push_back(model);
    return Flows::AddedFrame{};
  };
  uitest::ModalScript script;
  script.Dialog(CRouterFrameSelDlg::IDD, [](CDialog& d) {
    auto* picture = dynamic_cast<CFrameTypeHotSpotPicture*>(dynamic_cast<CRouterFrameSelDlg&>(d).GetPicture());
    ASSERT_NE(picture, nullptr);
    CNX_HotSpotManager& window = picture->GetWindow();
    const CNX_HotSpotList& spots = window.GetHotSpotList();
    for (int i = 0; i < spots.GetCount(); ++i)
      if (spots.GetAt(i)->GetName() == "Morvessa") {
        // Hot spots keep their rectangles in the picture's relative coordinates. The mouse helpers
        // need client coordinates of the window as it is drawn now, so the rectangle is converted
        // first and its centre is used.
        CRect rc;
        window.RelativeToClientRect(spots.GetAt(i)->GetRect(), rc);
        uitest::MouseMove(&window, rc.CenterPoint());
        uitest::ClickAt(&window, rc.CenterPoint());
      }
    EXPECT_TRUE(uitest::Screenshot(d, testenv::ArtifactPath("router-window-add-router-frame.png").c_str()));
    uitest::Click(d, IDOK);
  });
  Command(W::ID_ADD_ROUTER_FRAME);
  // One call with 0x41 shows that the click on the picture replaced the dialog's initial choice,
  // which is 0x26 in the test before this one. If no hot spot were named "Morvessa", nothing would
  // be clicked and this comparison would fail.
  EXPECT_EQ(models, std::vector<int>{0x41});
}

TEST_F(DeviceCommandsTest, TenPanelsFrom510MakeTwo) {
  Open();
  // The flow answers with a panel model number, not with a device type, so type 0x43 has to be
  // converted first.
  const int model = CNX_DownloadableDevice::DeviceTypeToPanelNumber(0x43);
  // Ten panels from 510 would reach address 519, but the expected outcome ends at 511. The window
  // has to make the two that fit, 510 and 511, and drop the other eight without refusing the whole
  // request.
  Flows::Get().addControlPanels = [&](CWnd*, const CNX_DeviceList&, Flows::PanelChoice& choice) {
    choice.nModel = model;
    choice.nFirstAddress = 510;
    choice.nCount = 10;
    return TRUE;
  };
  Command(W::ID_ADD_PANEL);
  EXPECT_EQ(Devices().GetPanelCount(), 2);
  for (int address : {510, 511}) {
    SCOPED_TRACE(address);
    CControlPanel* panel = Devices().FindPanelByAddress(address);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(CString(panel->GetPanelName()), address == 510 ? "Panel 510" : "Panel 511");
    EXPECT_EQ(Devices().GetPanelState(address), 5);
  }
  EXPECT_TRUE(m_doc->IsModified());
}

// The CQS and CQX panels take the frame chosen for them, and so do the
// alarms and transition rule sets of their keys (the factory lays those out
// before the frame is known).
TEST_F(DeviceCommandsTest, AFrameAssociatedModelTakesTheChosenFrame) {
  Open();
  // The last column is the number of alarms the factory gives the model: 16 for model 50 at
  // address 20, and 1 for model 51 at address 21. Different addresses let both panels stay in the
  // list.
  const struct {
    int model;
    int address;
    int alarms;
  } kCases[] = {{50, 20, 16}, {51, 21, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.model);
    bool bOffered = false;
    Flows::Get().addControlPanels = [&](CWnd*, const CNX_DeviceList&, Flows::PanelChoice& choice) {
      // The choice structure carries data both ways: bOfferFrames is set by the window before the
      // call and read here, while the other fields are the flow's answer.
      bOffered = choice.bOfferFrames;
      choice.nModel = c.model;
      choice.nFirstAddress = c.address;
      choice.nCount = 1;
      choice.nFrameID = 5;
      return TRUE;
    };
    Command(W::ID_ADD_PANEL);
    EXPECT_TRUE(bOffered);
    CControlPanel* panel = Devices().FindPanelByAddress(c.address);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetAssociatedFrame(), 5);
    // The count is compared before the loop because a loop over an empty list would check nothing
    // and pass. The same goes for the seven rule sets below.
    const CNX_AlarmsManager& alarms = *panel->GetAlarmsManager();
    EXPECT_EQ(alarms.GetCount(), c.alarms);
    for (POSITION pos = alarms.GetHeadPosition(); pos != nullptr;) {
      const CNX_Alarm* alarm = alarms.GetNextAlarm(pos);
      SCOPED_TRACE(static_cast<LPCTSTR>(alarm->GetName()));
      ASSERT_EQ(alarm->GetEntryCount(), 1);
      EXPECT_EQ(alarm->GetEntry(0)->frameId, 5) << "the alarm names the chosen frame";
    }
    const CNX_ParametricManager& sets = *panel->GetParametricManager();
    EXPECT_EQ(sets.GetCount(), 7);
    for (POSITION pos = sets.GetHeadPosition(); pos != nullptr;) {
      const CNX_Parametric* set = sets.GetNextParametric(pos);
      SCOPED_TRACE(static_cast<LPCTSTR>(set->GetName()));
      // Both rules of a set must name the frame. The count is asserted first, since the loop below
      // reads rules 0 and 1 without asking whether they exist.
      ASSERT_EQ(set->GetRuleCount(), 2);
      for (int rule = 0; rule < 2; ++rule)
        EXPECT_EQ(set->GetRule(rule)->GetRecord().frameId, 5) << "the transition names the chosen frame";
    }
  }
}

TEST_F(DeviceCommandsTest, TheAddButtonRunsTheChosenKindsFlow) {
  Open();
  ::WriteProfileInt("AddNewDeviceDialog", "LastSelectedEntry", 5);
  std::vector<int> choices;
  // The dialog opens on the entry stored in the profile, so a plain OK runs that entry's flow. No
  // other flow is registered here, so a wrong entry would leave choices empty. The answer 3 makes
  // the window build the Vestra system.
  Flows::Get().addMasterControl = [&](CWnd*) {
    choices.push_back(3);
    return 3;
  };
  // The logical database already holds the index names: no question.
  CNX_CategoryNameManager& indices = m_doc->GetRouterImage()->GetIndexNames();
  // The fourteen names are the digits 0 to 9 and the letters A to D. With one of them absent the
  // window would ask whether to add it, and the script below expects no such message box.
  for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"}) indices.Add(name);
  uitest::ModalScript script;
  script.Dialog(CNX_AddNewDevice::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  Command(W::IDC_ADD);
  ASSERT_EQ(choices.size(), 1u);
  // A Vestra system with its frame and panel.
  const CNX_VestraMasterControlFrameSystem* system = nullptr;
  // The callback returns true to continue the walk, and the test on system keeps the first match.
  // The frame and the panel are devices of their own in the list; the system refers to them by
  // device ID, which is what the checks below follow.
  Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
    if (!system) system = dynamic_cast<const CNX_VestraMasterControlFrameSystem*>(d);
    return true;
  });
  ASSERT_NE(system, nullptr);
  ASSERT_NE(Devices().FindDeviceByID(system->GetFrameDeviceId()), nullptr);
  ASSERT_NE(Devices().FindDeviceByID(system->GetPanelDeviceId()), nullptr);
  EXPECT_EQ(Devices().FindDeviceByID(system->GetFrameDeviceId())->GetDeviceType(), 0x33);
  EXPECT_EQ(Devices().FindDeviceByID(system->GetPanelDeviceId())->GetDeviceType(), 0x38);
  EXPECT_EQ(m_view->GetJustAddedFlag(), 1);
}

TEST_F(DeviceCommandsTest, TheGatewayAndStravelFlowsDecideWhatIsAdded) {
  Open();
  // The answers are the flows' own result codes. For both flows 1 means that the device is kept,
  // while 0 from the Pindral flow and 2 from the Stravel flow leave the list as it was.
  struct Case {
    const char* what;
    UINT command;
    int answer;
    int type;  // the type added; 0: nothing
  } cases[] = {
      {"Pindral, added", W::ID_ADD_PINDRAL, 1, 0x4A},
      {"Pindral, not added", W::ID_ADD_PINDRAL, 0, 0},
      {"Stravel, added", W::ID_ADD_STRAVEL_FRAME, 1, 0x4B},
      {"Stravel, cancelled", W::ID_ADD_STRAVEL_FRAME, 2, 0},
  };
  // This frame takes ID 0, so the first free one is 1. Without it the expected number below would
  // not tell a real search from a fixed start value.
  AddFrame(0x28, "Sundral", 0, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> frameIDs;
    Flows::Get().addPindral = [&](CWnd*, CNX_DownloadableDevice& gateway, int frameID) {
      // The gateway's flow gives it the frame ID.
      dynamic_cast<CPindralGateway&>(gateway).SetFrameId(frameID);
      frameIDs.push_back(frameID);
      return c.answer;
    };
    // The two flows learn the frame ID in different ways. The Pindral flow receives it as an
    // argument and puts it on the gateway, while the Stravel frame already carries it when its
    // flow is called.
    Flows::Get().addStravelFrame = [&](CWnd*, CNX_DownloadableDevice& frame) {
      frameIDs.push_back(dynamic_cast<CNX_RouterFrame&>(frame).GetFrameID());
      return c.answer;
    };
    // Counting before and after covers the refused cases too: the device offered to the flow must
    // not stay in the list when the answer says no.
    const int before = Devices().GetCount();
    Command(c.command);
    EXPECT_EQ(frameIDs, std::vector<int>{1}) << "the first free frame ID";
    ASSERT_EQ(Devices().GetCount(), before + (c.type ? 1 : 0));
    if (!c.type) continue;
    const CNX_DownloadableDevice* added = nullptr;
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      if (d->GetDeviceType() == c.type) added = d;
      return true;
    });
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(StatusOf(added), 3);
    // Frees frame ID 1 again. Otherwise the Stravel case that follows a successful Pindral case
    // would be offered a different number, and the next search by type could meet an old device.
    Devices().RemoveDevice(added->GetDeviceID());
  }
}

TEST_F(DeviceCommandsTest, CopiedPanelSettingsReplaceThePanelsThatDiffer) {
  Open();
  auto panel = [&](int address, const char* name) {
    return Add<CControlPanel>(0x43, [&](CControlPanel& p) {
      p.SetPanelId(address);
      p.SetPanelName(name);
    });
  };
  CControlPanel* source = panel(20, "Source");
  CControlPanel* same = panel(21, "Same");
  CControlPanel* target = panel(22, "Target");
  // Status 2 differs from the 6 that a changed panel receives, so the check at the end can tell
  // whether this panel was left alone.
  Devices().SetDeviceStatus(same->GetDeviceID(), 2, 0);
  Rebuild();
  struct Call {
    int address, family, mode;
  };
  std::vector<Call> calls;
  // The recorder changes panel 22 in the list it is handed and answers IDOK. The window then has
  // to carry that one change over and find panel 21 equal, instead of marking the whole family as
  // changed.
  Flows::Get().copyPanels = [&](CWnd*, CNX_DeviceList& copy, int address, int family, int mode) {
    calls.push_back({address, family, mode});
    copy.FindPanelByAddress(22)->SetPanelName("Copied");
    return IDOK;
  };
  // Adding the panels may already have marked the document as modified. Clearing the flag here
  // makes the last check speak for the copy command alone.
  m_doc->SetModifiedFlag(FALSE);
  Click(Find("Source"));
  Command(W::ID_COPY_PANEL);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].address, 20);
  EXPECT_EQ(calls[0].mode, source->GetTransferMode());
  // The name is read through the pointer taken before the command, so the test relies on the panel
  // object staying in the list and being updated in place.
  EXPECT_EQ(CString(target->GetPanelName()), "Copied");
  EXPECT_EQ(StatusOf(target), 6);
  EXPECT_EQ(StatusOf(same), 2) << "a panel that did not change keeps its status";
  EXPECT_TRUE(m_doc->IsModified());
}

// ---------------------------------------------------------------- master-control indices

TEST_F(DeviceCommandsTest, MissingIndexNamesAreAddedOnYesWithTheSmallestFreeIds) {
  Open();
  CNX_CategoryNameManager& indices = m_doc->GetRouterImage()->GetIndexNames();
  // Twelve names fill IDs 0 to 11, with "Studio" where "1" would be. Of the required fourteen,
  // "1", "C" and "D" are left out, so on Yes they take the next free IDs 12, 13 and 14.
  for (const char* name : {"0", "Studio", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B"}) indices.Add(name);
  struct Case {
    int answer;
    std::vector<std::string> names;
  } cases[] = {{IDNO, {}}, {IDYES, {"1", "C", "D"}}};
  // The order of the cases matters: No changes nothing, so Yes still starts from the same twelve
  // names. The question after the loop then depends on Yes having filled the gaps.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    uitest::ModalScript script;
    script.MessageBox("", "Vestra Master Control Panels require default\nindices 0-9 and A-D to operate correctly.\n"
                          "Do you wish to add these indices now? (Y/N)",
                      c.answer);
    m_view->EnsureMasterControlIndices();
    std::vector<std::string> added;
    // Reads up to ID 19, beyond the three IDs expected, so a surplus name added behind them would
    // show up as well. IDs without a name return null and are skipped.
    for (int id = 12; id < 20; ++id)
      if (const char* name = indices.GetName(id)) added.emplace_back(name);
    EXPECT_EQ(added, c.names);
  }
  uitest::ModalScript none;
  m_view->EnsureMasterControlIndices();
  EXPECT_TRUE(none.Seen().empty()) << "all fourteen present: no question";
}

// ---------------------------------------------------------------- deleting

TEST_F(DeviceCommandsTest, DeletingAFolderDeletesEveryDeviceLinkedBelowIt) {
  Open();
  CNX_RouterFrame* a = AddFrame(0x28, "Sundral A", 3, {});
  CNX_RouterFrame* b = AddFrame(0x28, "Sundral B", 4, {});
  CNX_RouterFrame* c = AddFrame(0x28, "Sundral C", 5, {});
  // The IDs are fetched while the frames exist; after the delete the pointers must not be used.
  const int ida = a->GetDeviceID(), idb = b->GetDeviceID(), idc = c->GetDeviceID();
  CDeviceTree::Node* studio = Folder("Studio", {a});
  CDeviceTree::Node* inner = DeviceTree().AppendChild(
      studio, CDeviceTreeItem(DeviceTree().GetIDManager().AllocateID(-1), CDeviceTreeItem::kFolder, "Inner"));
  Link(inner, b);
  // Frame B is linked both below Studio and here, and frame C just here. The delete has to take B
  // in spite of its second link and must leave C.
  Folder("Elsewhere", {b, c});
  Rebuild();
  Select(studio);
  {
    // A block of its own ends this script before the next one starts. The refusal goes through the
    // form's button and the consent through the menu command, so both ways into the delete are
    // covered.
    uitest::ModalScript script;
    script.MessageBox("", kDeleteQuestion, IDNO);
    uitest::Click(Form(), W::IDC_DELETE);
    uitest::Drain();
  }
  EXPECT_TRUE(Exists(ida) && Exists(idb)) << "No deletes nothing";
  {
    uitest::ModalScript script;
    script.MessageBox("", kDeleteQuestion, IDYES);
    Command(W::ID_DELETE_FOLDER);
  }
  EXPECT_FALSE(Exists(ida));
  EXPECT_FALSE(Exists(idb)) << "linked from another folder too";
  EXPECT_TRUE(Exists(idc));
  // Walks the data tree rather than the rows on screen, so the test fails if a folder vanished
  // from the window alone. Both the selected folder and the one nested in it have to be gone.
  bool studioLeft = false;
  for (const CDeviceTree::Node* p = DeviceTree().GetRoot(); p; p = CDeviceTree::NextPreOrder(p))
    studioLeft = studioLeft || p->item.m_strLabel == "Studio" || p->item.m_strLabel == "Inner";
  EXPECT_FALSE(studioLeft);
  EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(DeviceCommandsTest, RemovingTheLastLinkAsksBeforeDeleting) {
  Open();
  CNX_RouterFrame* a = AddFrame(0x28, "Sundral A", 3, {});
  const int id = a->GetDeviceID();
  CDeviceTree::Node* one = Folder("One", {a});
  CDeviceTree::Node* two = Folder("Two", {a});
  Rebuild();
  // The rebuild linked no further copy: the device has its two links.
  ASSERT_EQ(Links(a), 2);
  Select(one->firstChild);
  {
    // The device still has a link in "Two", so nothing is lost and the window must not ask. The
    // empty script shows this by having seen no modal window.
    uitest::ModalScript none;
    Command(W::ID_REMOVE_FROM_FOLDER);
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_TRUE(Exists(id));
  EXPECT_EQ(Links(a), 1);
  EXPECT_EQ(Selected(), "One") << "the parent of the removed link";
  // This is now the device's last link, and removing it would leave the device without a place in
  // the tree. The same command therefore asks first.
  Select(two->firstChild);
  {
    uitest::ModalScript script;
    script.MessageBox("", "This will DELETE the selected device.  Continue?", IDNO);
    Command(W::ID_REMOVE_FROM_FOLDER);
  }
  EXPECT_TRUE(Exists(id));
  // After No the link still exists, so the same node can be selected once more for the run that
  // answers Yes.
  Select(two->firstChild);
  {
    uitest::ModalScript script;
    script.MessageBox("", "This will DELETE the selected device.  Continue?", IDYES);
    Command(W::ID_REMOVE_FROM_FOLDER);
  }
  EXPECT_FALSE(Exists(id));
}

TEST_F(DeviceCommandsTest, DeletingAVestraSystemsFrameDeletesTheWholeSystem) {
  Open();
  auto* system = Add<CNX_VestraMasterControlFrameSystem>(0x39);
  CNX_DownloadableDevice* frame = Add(0x33);
  auto* panel = Add<CControlPanel>(0x38, [](CControlPanel& p) { p.SetPanelId(40); });
  CNX_RouterFrame* other = AddFrame(0x28, "Sundral", 3, {});
  // The three devices are created independently and become one system through these two IDs.
  // Without them, deleting the frame could not lead to the system or the panel.
  system->SetFrameDeviceId(frame->GetDeviceID());
  system->SetPanelDeviceId(panel->GetDeviceID());
  const int ids[] = {system->GetDeviceID(), frame->GetDeviceID(), panel->GetDeviceID()};
  // The set has one bit per device ID, and just the frame's bit is set. DeleteDevices has to add
  // the system and the panel by itself. It is called directly, so no confirmation is scripted.
  CNXTag set;
  set.Create(W::kDeviceIDs);
  set.SetBit(frame->GetDeviceID());
  m_view->DeleteDevices(set);
  for (int id : ids) EXPECT_FALSE(Exists(id)) << id;
  EXPECT_TRUE(Exists(other->GetDeviceID()));
}

TEST_F(DeviceCommandsTest, ADeletedFramesTieLinesGoWithIt) {
  Open();
  // Every frame gets a 16x16 matrix on level 0, so that the tie lines made below have a level with
  // inputs and outputs to run between.
  auto frame = [&](int frameID) {
    return Add<CNX_AltrivonFrame>(0x26, [&](CNX_AltrivonFrame& f) {
      f.SetFrameID(frameID);
      f.GetMatrixManager()->AddMatrix(MakeMatrix(16, 16, {{"V", 0, 16, 16}}));
    });
  };
  CNX_AltrivonFrame* one = frame(1);
  CNX_AltrivonFrame* two = frame(2);
  CNX_AltrivonFrame* three = frame(3);
  {
    // Makes a chain of two tie lines, 1 to 2 and 2 to 3. They live in the manager until
    // CommitConnections writes them into the frames, so the commit has to succeed before anything
    // is deleted.
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&Devices(), FALSE);
    for (auto [src, dst] : {std::pair{1, 2}, std::pair{2, 3}}) {
      auto* tie = new CNX_TieLineConnectionInfo;
      tie->SetSourceFrameID(src);
      tie->SetDestinationFrameID(dst);
      tie->SetOutputSignalType(30);
      tie->SetInputSignalType(30);
      manager.AddConnection(tie);
    }
    ASSERT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
  }
  ASSERT_TRUE(one->HasTieLines());
  // The change mark must still be unset here, or the check at the end would pass without the
  // delete having done anything.
  ASSERT_FALSE(m_doc->HaveTieLinesChanged());
  CNXTag set;
  set.Create(W::kDeviceIDs);
  set.SetBit(one->GetDeviceID());
  m_view->DeleteDevices(set);
  // A new manager reads the connections back from the remaining frames, so it reports what they
  // really hold. Deleting frame 1 removes 1 to 2 and leaves 2 to 3; frame 2 therefore still has a
  // tie line although it lost one.
  CNX_TieLineConnectionsManager after;
  after.BuildConnections(&Devices(), TRUE);
  ASSERT_EQ(after.GetConnectionCount(), 1);
  EXPECT_EQ(after.GetConnection(0)->GetSourceFrameID(), 2);
  EXPECT_EQ(after.GetConnection(0)->GetDestinationFrameID(), 3);
  EXPECT_TRUE(three->HasTieLines());
  EXPECT_TRUE(two->HasTieLines());
  EXPECT_TRUE(m_doc->HaveTieLinesChanged());
}

// Uses the form of exists that takes an error code: a file system error gives false instead of an
// exception that would end the test.
bool PathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// A Pindral gateway and a Morvessa frame keep their web-user files in a work
// folder beside the database ("<title>/<key>/"): a deleted device takes it
// along, and a new Morvessa frame does not inherit one left under its frame
// ID. Other folders stay.
TEST_F(DeviceCommandsTest, WorkFoldersGoWithTheirDevices) {
  Open();
  // The deleters must be installed before the first delete, since it is through them that the
  // window removes a device's work folder.
  InstallWorkFolderDeleters();
  const std::string dir = testenv::MakeTempDir("work");
  testenv::WriteFile(dir + "/Studio.da4", "db");
  CNX_EditorContextFixture context;
  // The title comes from the file name: with Studio.da4 the work folders lie in "Studio" beside
  // it. The scope makes this context the current one until the test ends, which covers both the
  // delete and the add.
  context.SetDatabasePath(dir + "/Studio.da4");
  CNX_EditorContextScope scope(context);
  // GW_5 and Morvessa_7 belong to the devices added below. Morvessa_9 has no device yet and plays
  // the leftover, and Other follows neither pattern and must survive both steps.
  for (const char* folder : {"GW_5", "Morvessa_7", "Morvessa_9", "Other"}) {
    std::filesystem::create_directories(dir + "/Studio/" + folder);
    testenv::WriteFile(dir + "/Studio/" + folder + "/vistrel.bin", "users");
  }
  // The gateway's folder key joins its system name and frame ID: "GW" and 5 give GW_5. For the
  // Morvessa frame the key uses the frame ID after a fixed word, as in Morvessa_7.
  auto* gateway = Add<CPindralGateway>(CPindralGateway::kTypeCode, [](CPindralGateway& g) {
    g.SetFrameId(5);
    g.GetConfig()->GetSystemInfo().SetName("GW");
  });
  auto* frame = Add<CNX_MorvessaRouter>(CNX_MorvessaRouter::kTypeCode, [](CNX_MorvessaRouter& f) { f.SetFrameID(7); });
  Rebuild();
  CNXTag set;
  set.Create(W::kDeviceIDs);
  set.SetBit(gateway->GetDeviceID());
  set.SetBit(frame->GetDeviceID());
  m_view->DeleteDevices(set);
  EXPECT_FALSE(PathExists(dir + "/Studio/GW_5"));
  EXPECT_FALSE(PathExists(dir + "/Studio/Morvessa_7"));
  // The leftover of frame ID 9 has to outlive the delete, or its absence after the add would prove
  // nothing.
  EXPECT_TRUE(PathExists(dir + "/Studio/Morvessa_9/vistrel.bin"));

  // The new frame takes ID 9, the number the leftover folder carries. The window must clear that
  // folder when it adds the frame, so old web users do not turn up on a new device.
  Flows::Get().addRouterFrame = [](CWnd*, int, CNX_DeviceList&, UINT) {
    Flows::AddedFrame added;
    added.bOK = TRUE;
    auto* frame = dynamic_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(CNX_MorvessaRouter::kTypeCode));
    frame->SetFrameID(9);
    added.pFrame = frame;
    return added;
  };
  uitest::ModalScript script;
  script.Dialog(CRouterFrameSelDlg::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  Command(W::ID_ADD_ROUTER_FRAME);
  ASSERT_NE(Devices().FindDeviceByNumber(0, 9), nullptr);
  EXPECT_FALSE(PathExists(dir + "/Studio/Morvessa_9"));
  EXPECT_TRUE(PathExists(dir + "/Studio/Other/vistrel.bin"));
}

// Define Levels changes what the devices hold: the panels whose names
// changed need a download, and only when none did, the frames that keep the
// database themselves (every Stravel frame). Otherwise they would be
// missing from the download's changed devices.
TEST_F(DeviceCommandsTest, DefineLevelsMarksThePanelsWhoseNamesChangedElseTheFrames) {
  Open();
  auto* panel = Add<CHardControlPanel>(0x43, [](CHardControlPanel& p) { p.SetPanelId(3); });
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsDownloadable());
  auto* stravel = Add<CNX_RouterFrame>(0x4B, [](CNX_RouterFrame& f) { f.SetFrameID(4); });
  // Brings the stored names checksums up to date first, so that the panel counts as changed solely
  // because of the value set below.
  Devices().RefreshPanelNamesCRC();
  Rebuild();
  int runs = 0;
  // The command itself changes nothing and reports success. The statuses checked afterwards
  // therefore come from what the window does once the command has run.
  Flows::InstallCommand(W::IDC_DEFINE_LEVELS, [&runs](Flows::CommandContext&) {
    ++runs;
    return TRUE;
  });
  const int found = CNX_DevicePollResult::DeviceFound, needs = CNX_DevicePollResult::NeedsDownload;
  SetStatus(panel, found);
  SetStatus(stravel, found);
  // An exclusive or with a value that is not zero gives a checksum sure to differ from the
  // computed one, whatever the names are. To the window the panel then looks as if its names had
  // changed.
  panel->SetNamesCRC(static_cast<WORD>(panel->ComputeNamesCRC() ^ 0x5A5A));
  Command(W::IDC_DEFINE_LEVELS);
  ASSERT_EQ(runs, 1);
  EXPECT_EQ(StatusOf(panel), needs);
  EXPECT_EQ(StatusOf(stravel), found);
  // The command must also store the new checksum. The second run depends on it: with the old value
  // kept, the panel would count as changed again and the frame's turn would not come.
  EXPECT_EQ(panel->GetNamesCRC(), panel->ComputeNamesCRC());

  // Puts the panel back to the state before the first run, so that a panel left alone can be told
  // from one marked again. Now no names differ and the mark goes to the Stravel frame.
  SetStatus(panel, found);
  Command(W::IDC_DEFINE_LEVELS);
  EXPECT_EQ(StatusOf(panel), found);
  EXPECT_EQ(StatusOf(stravel), needs);
}

// ---------------------------------------------------------------- editing

TEST_F(DeviceCommandsTest, WhatMayBeEdited) {
  Open();
  constexpr const char* kSameID =
      "There are multiple devices of the same type on the same ID. You can have an Altrivon and a control panel on "
      "the same ID. But, you can't have two Altrivons on the same ID or two control panels on the same ID.\nYou "
      "must correct this situation before this device can be edited or downloaded. Give each device a unique ID, "
      "delete this device from the list and perform another Poll.";
  constexpr const char* kMismatch =
      "The device in the database doesn't match the device with the same ID found on the control system. For "
      "example, the device in the database is a VPX32x32, but the device found on the control system is a "
      "VPX-ABA-XY.\nYou must correct this situation before this device can be edited or downloaded. Delete this "
      "device from the list and perform another Poll to add a device of the correct type to the list.";
  // Statuses 5 and 7 stop a panel but not a frame, and status 15 refuses without a message. For
  // old Altrivons the poll count goes into the text and decides between "There was 1 Altrivon" and
  // "There were 3 Altrivons".
  struct Case {
    const char* what;
    int type;
    int status;
    int count;  // the poll result's count
    const char* message;  // null: none
    bool refused;
  } cases[] = {
      {"KMT", 0x3A, 2, 0, "KMT and Gateway devices do not support configuration editing.", true},
      {"Morvessa Lite", 0x48, 2, 0, "Morvessa Lite frames do not support configuration editing.", true},
      {"old Altrivon, one", 0x30, 2, 1,
       "There was 1 Altrivon found with a firmware version that does not support configuration. Please, contact "
       "your Norvex representative about getting updated firmware.",
       true},
      {"old Altrivons, three", 0x30, 2, 3,
       "There were 3 Altrivons found with a firmware version that does not support configuration. Please, contact "
       "your Norvex representative about getting updated firmware.",
       true},
      {"frame, status 5", 0x28, 5, 0, nullptr, false},
      {"frame, status 7", 0x28, 7, 0, nullptr, false},
      {"panel, status 5", 0x43, 5, 0, kSameID, true},
      {"panel, status 7", 0x43, 7, 0, kMismatch, true},
      {"frame, status 10", 0x28, 10, 0,
       "Flash is not installed on this frame's control card.\nYou must correct this situation before this device "
       "can be edited or downloaded. Please, contact Norvex Customer Support for help.",
       true},
      {"frame, status 11", 0x28, 11, 0,
       "This frame's control card is out of memory.\nYou must correct this situation before this device can be "
       "edited or downloaded. Please, contact Norvex Customer Support for help.",
       true},
      {"frame, status 15", 0x28, 15, 0, nullptr, true},
      {"frame, status 12", 0x28, 12, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNX_DownloadableDevice* d = Add(c.type);
    // Devices of earlier cases stay in the list, so each panel takes the next free address instead
    // of sharing one.
    if (auto* panel = dynamic_cast<CControlPanel*>(d)) panel->SetPanelId(Devices().GetFreePanelAddress(1));
    SetStatus(d, c.status);
    Devices().GetPollResults()->GetResult(d->GetDeviceID())->SetCount(c.count);
    uitest::ModalScript script;
    if (c.message) script.MessageBox("", c.message, IDOK);
    // Mind the sense of the result: CheckDeviceEditable returns a value other than FALSE when
    // editing is refused, not when it is allowed.
    EXPECT_EQ(m_view->CheckDeviceEditable(*d, TRUE) != FALSE, c.refused);
  }
}

// Edit is offered for a Morvessa Lite frame and for a panel of a model
// this editor does not know (0x1A), and says why neither opens an editor.
TEST_F(DeviceCommandsTest, EditSaysWhyAMorvessaLiteFrameOrAnUnknownPanelIsNotEdited) {
  Open();
  auto* lite = Add(0x48);
  auto* unknown = Add<CControlPanel>(0x1A, [&](CControlPanel& p) { p.SetPanelId(Devices().GetFreePanelAddress(1)); });
  ASSERT_NE(lite, nullptr);
  ASSERT_NE(unknown, nullptr);
  SetStatus(lite, 2);
  SetStatus(unknown, 2);
  Rebuild();
  const struct {
    CNX_DownloadableDevice* device;
    const char* message;
  } cases[] = {
      {lite, "Morvessa Lite frames do not support configuration editing."},
      {unknown,
       "This device was made after the current version of Tessaline. Please, contact your Norvex representative to "
       "get the latest version of Tessaline."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Offering the command and allowing the edit are separate decisions. Edit has to stay
    // available for these devices, for otherwise the user could not reach the message that
    // explains the refusal.
    EXPECT_TRUE(m_view->CanEditDevice(*c.device));
    Click(ItemOf(c.device));
    uitest::ModalScript script;
    script.MessageBox("", c.message, IDOK);
    Command(W::IDC_EDIT);
  }
}

TEST_F(DeviceCommandsTest, ADiscoveredCombinerMemberIsNotEdited) {
  Open();
  auto* frame = Add<CNX_AltrivonFrame>(0x26, [](CNX_AltrivonFrame& f) {
    f.SetFrameID(6);
    f.SetCombinerSystemID(512);
    f.SetProvisional(1);
  });
  std::vector<int> edited;
  // The recorder takes the place of the real editor for type 0x26 and notes which device it was
  // opened for, so an empty list proves that the refusal came before the editor.
  CNX_DownloadableDevice::InstallEditor(0x26, [&](CNX_DownloadableDevice& d, CWnd*) { edited.push_back(d.GetDeviceID()); });
  Rebuild();
  Click(ItemOf(frame));
  {
    uitest::ModalScript script;
    script.MessageBox("",
                      "Device cannot be edited.  Altrivon 6 is part of Combiner System 512.\nBecause this Altrivon was "
                      "\"Discovered\" and not \"Polled\", information is missing.\nPlease do a \"Poll\" (not a "
                      "\"Select Poll\") to retrieve Combiner System information.",
                      IDOK);
    Command(W::IDC_EDIT);
  }
  EXPECT_TRUE(edited.empty());
  // The combiner system ID stays at 512 and just the provisional mark is cleared. The edit then
  // goes through, which shows that the refusal hangs on the mark and not on being a member.
  frame->SetProvisional(0);
  Command(W::IDC_EDIT);
  EXPECT_EQ(edited, std::vector<int>{frame->GetDeviceID()}) << "the installed editor";
  // The editor is registered per device type, outside the window, and its lambda refers to the
  // local vector. It must be taken out before that vector goes out of scope.
  CNX_DownloadableDevice::InstallEditor(0x26, nullptr);
}

TEST_F(DeviceCommandsTest, AnUnknownFrameNamedLumoBecomesALumoCard) {
  Open();
  // These values turn up again in the converted frame: -1 as its frame ID, 16 and 8 as the inputs
  // and outputs of its component, and 2 as the component's level.
  auto* unknown = Add<CNX_UnknownRouterFrame>(0x31, [](CNX_UnknownRouterFrame& f) {
    f.SetReportedConfiguration(-1, 2, 16, 8, 0, 32);
  });
  // Saved now because the edit replaces the device, after which the pointer must not be used.
  const int unknownID = unknown->GetDeviceID();
  Rebuild();
  const HTREEITEM h = ItemOf(unknown);
  ASSERT_NE(h, nullptr);
  Click(h);
  uitest::ModalScript script;
  script.Dialog(CNXEditUnknownRouterFrame3::IDD, [](CDialog& d) {
    uitest::PickCombo(d, CNXEditUnknownRouterFrame3::IDC_FRAME_TYPES, "Lumo");
    uitest::Click(d, IDOK);
  });
  uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
  uitest::Drain();
  // Two outcomes are accepted: the old ID is gone, or it now belongs to a device of another type.
  // The test does not care whether the new frame takes over the ID, just that no unknown frame is
  // left under it.
  EXPECT_TRUE(!Exists(unknownID) || Devices().FindDeviceByID(unknownID)->GetDeviceType() != 0x31);
  CNX_RouterFrame* lumo = nullptr;
  Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
    if (d->GetDeviceType() == 0x45) lumo = dynamic_cast<CNX_RouterFrame*>(d);
    return true;
  });
  ASSERT_NE(lumo, nullptr);
  EXPECT_EQ(lumo->GetFrameID(), -1);
  const CNX_Matrix* matrix = lumo->GetMatrixManager()->GetMatrix(0);
  ASSERT_NE(matrix, nullptr);
  EXPECT_EQ(matrix->GetMatrixSize()->GetMatrixKind(), 1);
  // The size code is stored without counts: the catalogue's size of the
  // code stands.
  EXPECT_EQ(matrix->GetMatrixSize()->GetSizeCode(), CNX_AltrivonTables::GetMatrixSizeCode(16, 8));
  const CNX_Component* component = matrix->GetComponent(0);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(CString(component->GetName()), "Lumo 0");
  EXPECT_EQ(component->GetInputCount(), 16);
  EXPECT_EQ(component->GetOutputCount(), 8);
  EXPECT_EQ(component->GetLevel(), 2);
  EXPECT_EQ(StatusOf(lumo), 3);
  EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(DeviceCommandsTest, AnOldDeviceRefusesDownloadAndEditing) {
  Open();
  // One object serves the whole test. Its type is changed from case to case, since the refusal
  // text depends on the type.
  auto* old = Add<CNX_OldDevice>(0x30);
  struct Case {
    int type;
    const char* message;
  } cases[] = {
      {0x30,
       "This Altrivon does not support configuration download.\n\rPlease, contact your Norvex representative about "
       "getting updated firmware."},
      {0x2F, "This KMT does not support configuration download."},
      {0x1A, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    old->SetDeviceType(c.type);
    uitest::ModalScript script;
    if (c.message) script.MessageBox("", c.message, IDOK);
    // The download returns 0 in the case without a message too, so a caller can rely on the result
    // and need not wait for a message box.
    EXPECT_EQ(old->Download(nullptr), 0);
  }
  // The object still has type 0x1A from the last case. It was silent on download, yet it does give
  // a message when editing is asked for.
  uitest::ModalScript script;
  script.MessageBox("", "This device does not support configuration editing.", IDOK);
  old->Edit(m_view);
}

// ---------------------------------------------------------------- key caps

// "&Print Key Caps" of a panel's menu prints that panel's page, landscape,
// through the print dialog into the PDF file chosen there.
TEST_F(DeviceCommandsTest, PrintKeyCapsPrintsTheSelectedPanel) {
  Open();
  Add<CNX_ABAPanel>(0x1F, [](CNX_ABAPanel& p) {
    p.SetPanelId(5);
    p.SetPanelName("Studio ABA");
    p.SetKeyDefinition(0, {1, 0, 0});
  });
  // The second panel is there to be left out. Without it, a command that printed the whole list
  // would pass as well.
  Add<CNX_ABAPanel>(0x1F, [](CNX_ABAPanel& p) {
    p.SetPanelId(6);
    p.SetPanelName("Other ABA");
  });
  Rebuild();
  Click(Find("Studio ABA"));
  const std::string menu = RightClick(Find("Studio ABA"));
  // In the menu text "|" stands before an item and "~" marks a greyed one, so finding "|&Print Key
  // Caps" means that the item exists and is enabled.
  ASSERT_NE(menu.find("|&Print Key Caps"), std::string::npos) << menu;
  const std::string text = PrintedKeyCaps();
  EXPECT_NE(text.find("Panel Name: Studio ABA"), std::string::npos) << text;
  EXPECT_EQ(text.find("Other ABA"), std::string::npos) << "only the selected panel";
}

// With several rows selected every selected panel prints, whichever row has
// the focus; the frames among them print nothing.
TEST_F(DeviceCommandsTest, PrintKeyCapsPrintsEverySelectedPanel) {
  struct Case {
    const char* name;
    std::vector<const char*> clicks;  // the first plain, the others with Ctrl
    std::vector<const char*> printed, left;
  } cases[] = {
      {"a panel, then a frame", {"Studio ABA", "Sundral"}, {"Studio ABA"}, {"Other ABA"}},
      {"both panels and a frame", {"Other ABA", "Sundral", "Studio ABA"}, {"Studio ABA", "Other ABA"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Calling the fixture's own pair by hand gives each case a new window and an empty selection.
    // The calls stay balanced: the first TearDown ends the test's initial SetUp, and the
    // framework's final TearDown ends the last one made here.
    TearDown();
    SetUp();
    Open();
    AddFrame(0x28, "Sundral", 3, {});
    // The names bound from the pair are copied through init captures, because C++17 does not let a
    // lambda capture structured bindings directly.
    for (auto [id, name] : {std::pair{5, "Studio ABA"}, std::pair{6, "Other ABA"}})
      Add<CNX_ABAPanel>(0x1F, [id = id, name = name](CNX_ABAPanel& p) {
        p.SetPanelId(id);
        p.SetPanelName(name);
      });
    Rebuild();
    // The first click selects one row and drops the rest; the later ones hold Ctrl and extend the
    // selection. The row clicked last differs on purpose: a frame in the first case, a panel in
    // the second.
    for (std::size_t i = 0; i < c.clicks.size(); ++i) Click(Find(c.clicks[i]), i == 0 ? 0 : MK_CONTROL);
    // Makes sure that the clicks really built the selection, since the printed text below is
    // judged against it.
    ASSERT_EQ(Tree().GetSelectedCount(), c.clicks.size());
    const std::string text = PrintedKeyCaps();
    for (const char* name : c.printed)
      EXPECT_NE(text.find(std::string("Panel Name: ") + name), std::string::npos) << name << "\n" << text;
    for (const char* name : c.left) EXPECT_EQ(text.find(name), std::string::npos) << name;
  }
}

// ---------------------------------------------------------------- greyed

TEST_F(DeviceCommandsTest, WhatNobodyRegisteredIsGrey) {
  Open();
  AddFrame(0x28, "Sundral", 3, {});
  Add<CControlPanel>(0x43, [](CControlPanel& p) {
    p.SetPanelId(20);
    p.SetPanelName("Desk");
  });
  Rebuild();
  // Braces enclose a submenu and "~" marks a greyed entry. Here the parent entry stays enabled
  // while its three kinds are grey, because no add flow is registered.
  const std::string noAdd = "&Add Device{~Add &Pindral|~Add Router Control &Panel|~Add &Router Frame}";
  Click(Find("Sundral"));
  std::string menu = RightClick(Find("Sundral"));
  EXPECT_NE(menu.find(noAdd), std::string::npos) << menu;
  EXPECT_NE(menu.find("|~&Edit"), std::string::npos) << "no editor installed: " << menu;
  EXPECT_FALSE(uitest::Enabled(Form(), W::IDC_EDIT));
  EXPECT_TRUE(uitest::Enabled(Form(), W::IDC_ADD)) << "the kind question opens; its kinds add nothing";
  EXPECT_FALSE(uitest::Enabled(Form(), W::IDC_DEFINE_LEVELS));
  Click(Find("Desk"));
  menu = RightClick(Find("Desk"));
  EXPECT_NE(menu.find("~&Copy|&Print Key Caps"), std::string::npos) << "the window prints key caps itself: " << menu;

  // Registers an editor for type 0x28, the Pindral flow and the copy flow, and leaves the panel
  // and router frame flows out. The second look at the menu must therefore enable one of the three
  // kinds and keep the other two grey.
  CNX_DownloadableDevice::InstallEditor(0x28, [](CNX_DownloadableDevice&, CWnd*) {});
  Flows::Get().addPindral = [](CWnd*, CNX_DownloadableDevice&, int) { return 0; };
  Flows::Get().copyPanels = [](CWnd*, CNX_DeviceList&, int, int, int) { return IDCANCEL; };
  Flows::InstallCommand(W::ID_PRINT_KEY_CAPS, [](Flows::CommandContext&) { return FALSE; });
  // Goes back to the Sundral row because Edit depends on the selected device, and the editor was
  // installed for that device's type alone.
  Click(Find("Sundral"));
  menu = RightClick(Find("Sundral"));
  EXPECT_NE(menu.find("&Add Device{Add &Pindral|~Add Router Control &Panel|~Add &Router Frame}"), std::string::npos)
      << menu;
  EXPECT_NE(menu.find("|&Edit"), std::string::npos) << menu;
  EXPECT_TRUE(uitest::Enabled(Form(), W::IDC_EDIT));
  EXPECT_TRUE(uitest::Enabled(Form(), W::IDC_ADD));
  Click(Find("Desk"));
  menu = RightClick(Find("Desk"));
  EXPECT_NE(menu.find("|&Copy|&Print Key Caps"), std::string::npos) << menu;
  // TearDown resets the flows but not this editor, and a later test that expects Edit to be grey
  // for type 0x28 would otherwise find it enabled.
  CNX_DownloadableDevice::InstallEditor(0x28, nullptr);
}

}  // namespace
}  // namespace router_window
