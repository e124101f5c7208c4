// The master-control devices in the router window: command 520 runs "Add
// Master Control Vestra" and adds what the user clicked; a double click on
// the demo's master-control frame opens "Master Control Frame" and OK
// stores the edit in the document.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/ui/mastercontrol/EditMcBreakaway.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "editor/ui/mastercontrol/NX_AddMasterControlDevice.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "tools/demodb/DemoDevices.h"

namespace router_window {
namespace {

// Exercises master-control devices from the router window: the sheet that opens on the demo's
// frame, where the keyboard focus goes after it closes, and the dialog behind command 520 that
// adds devices. The fixture binds the panel editor to this test's document and undoes that,
// together with the shared window flows, before the document goes. The tests start from the demo's
// devices with a rebuilt tree, queue answers in a ModalScript and then act through mouse, keyboard
// or a command message. Results are read from the model, the document and the accessible tree.
class MasterControlEditTest : public RouterWindowTest {
 protected:
  void SetUp() override {
    RouterWindowTest::SetUp();
    InstallMasterControlPanelEditor({[this] { m_doc->SetModifiedFlag(TRUE); },
                                     [this](int nDeviceID, int nStatus, int nFlag) {
                                       Devices().SetDeviceStatus(nDeviceID, nStatus, nFlag);
                                     }});
  }
  void TearDown() override {
    // The flows are one object shared by the whole process, so commands installed in one test
    // would still be there in the next without this reset.
    CNX_RouterWindowFlows::Get().Reset();
    InstallMasterControlPanelEditor({});
    CNX_DownloadableDevice::InstallEditor(0x33, nullptr);
    CNX_DownloadableDevice::InstallEditor(0x34, nullptr);
    RouterWindowTest::TearDown();
  }
  // The window on the demo's devices; its master-control frame.
  CNX_MasterControlFrame* OpenOnTheDemo() {
    Open();
    demosite::BuildDemoDevices(Devices());
    Rebuild();
    CNX_MasterControlFrame* frame = nullptr;
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      // Stops casting once a frame is found, so the first one in walk order is returned, or null
      // when the walk meets none; callers have to check.
      if (!frame) frame = dynamic_cast<CNX_MasterControlFrame*>(d);
      return true;
    });
    return frame;
  }
};

TEST_F(MasterControlEditTest, DoubleClickingTheDemoFrameOpensItsSheet) {
  CNX_MasterControlFrame* frame = OpenOnTheDemo();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->HasEditor());
  const HTREEITEM h = Find(frame->GetName());
  ASSERT_NE(h, nullptr);
  Click(h);
  m_doc->SetModifiedFlag(FALSE);
  // Taken before the sheet runs, because OK writes into this same frame object and the old value
  // would be gone.
  const WORD before = frame->GetBreakaway();
  uitest::ModalScript script;
  script.Sheet("Master Control Frame", [](CWnd& wnd) {
    auto& sheet = dynamic_cast<CEditVestraMasterControl&>(wnd);
    CPropertyPage* page = sheet.GetSlot(CEditVestraMasterControl::kBreakawaySlot);
    // The page is looked up by slot and then turned into its index in this sheet, since
    // SetActivePage counts the pages the sheet has. It must be active before its button can be
    // clicked.
    sheet.SetActivePage(sheet.GetPageIndex(page));
    uitest::Click(*page, CEditMcBreakaway::kAudio2Buttons[0]);
    uitest::Screenshot(wnd, testenv::ArtifactPath("router-window-mastercontrol-frame.png").c_str());
    uitest::Click(wnd, IDOK);
  });
  uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
  uitest::Drain();
  EXPECT_EQ(script.Pending(), 0);
  // The click clears bit 0 and sets bit 8, and the other bits have to survive: 0x0003 would become
  // 0x0102.
  EXPECT_EQ(frame->GetBreakaway(), static_cast<WORD>((before & 0xFFFE) | 0x0100));
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(Devices().GetDeviceStatus(frame->GetDeviceID()), 4);
}

// OK on the sheet that Space on Edit opened gives the keyboard back to
// Edit: the tree emptied and filled again behind the sheet greys no button
// on the way (the keyboard would move on to the next one, Add or Delete),
// and what a reader finds focused is Edit, not the row selected again.
TEST_F(MasterControlEditTest, OkOnTheSheetOpenedFromEditLeavesTheKeyboardOnEdit) {
  CNX_MasterControlFrame* frame = OpenOnTheDemo();
  ASSERT_NE(frame, nullptr);
  Click(Find(frame->GetName()));
  CWnd* edit = m_view->GetDlgItem(CNX_TessalineMainWnd::IDC_EDIT);
  // A disabled window takes no key press, so a greyed Edit would make the rest of the test
  // meaningless; it stops here instead.
  ASSERT_TRUE(edit && edit->IsWindowEnabled());
  edit->SetFocus();
  uitest::Drain();
  {
    uitest::ModalScript script;
    script.Sheet("Master Control Frame", [](CWnd& wnd) { uitest::Click(wnd, IDOK); });
    // The key goes to the button itself, so the sheet is opened from Edit and the focus has Edit
    // to return to. A double click would start from the tree.
    uitest::Key(edit, VK_SPACE);
    uitest::Drain();
    EXPECT_EQ(script.Pending(), 0);
  }
  // Selection and focus are checked apart: the refilled tree has to select the frame's row again
  // without drawing the focus to itself.
  EXPECT_EQ(Selected(), std::string(frame->GetName()));
  EXPECT_EQ(CWnd::GetFocus(), edit);
  const uitest::AccessibleNode read = uitest::ReadAccessible(m_frame.get());
  // Compared with a list of exactly one entry, so a second element reporting itself as focused
  // fails too. The dump shows the whole tree when it does.
  EXPECT_EQ(uitest::FocusedAccessible(read), std::vector<std::string>{"PushButton 'Edit'"})
      << uitest::DumpAccessible(read);
}

// The dialog's answer to command 520: what the user clicks, or Cancel.
std::function<void(CDialog&)> Pick(const char* hotSpot) {
  // Captures the bare pointer, which works because the callers pass string literals or null. Null
  // stands for Cancel.
  return [hotSpot](CDialog& d) {
    auto& dlg = dynamic_cast<CNX_AddMasterControlDevice&>(d);
    if (!hotSpot) {
      uitest::Click(dlg, IDCANCEL);
      return;
    }
    CNX_HotSpotManager& spots = dlg.GetHotSpots();
    // Searches by name, so the test does not depend on the order of the hot spots. When no name
    // matches, nothing is clicked in the picture and the lambda goes straight on to the Add
    // button.
    for (int i = 0; i < spots.GetHotSpotList().GetCount(); ++i)
      if (CString(spots.GetHotSpotList().GetAt(i)->GetName()) == hotSpot) {
        CRect rc;
        // Hot spots keep their rectangles in relative coordinates, while the mouse helpers need
        // client coordinates of the picture's window, so the rectangle is converted before its
        // centre is used.
        spots.RelativeToClientRect(spots.GetHotSpotList().GetAt(i)->GetRect(), rc);
        uitest::MouseMove(&spots, rc.CenterPoint());
        uitest::ClickAt(&spots, rc.CenterPoint());
      }
    uitest::Click(dlg, CNX_AddMasterControlDevice::IDC_ADD);
  };
}

TEST_F(MasterControlEditTest, Command520AddsWhatTheUserClickedToTheDemo) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  // An empty std::function would mean that the command has nothing to run; this says so before any
  // dialog is waited for.
  ASSERT_TRUE(CNX_RouterWindowFlows::Get().addMasterControl);
  CNX_CategoryNameManager& indices = m_doc->GetRouterImage()->GetIndexNames();
  for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"}) indices.Add(name);
  // Lists the device types in walk order. Comparing whole lists catches a device too many, one
  // missing and a wrong order in one check.
  auto types = [this] {
    std::vector<int> out;
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      out.push_back(d->GetDeviceType());
      return true;
    });
    return out;
  };
  const std::vector<int> before = types();
  uitest::ModalScript script;
  // The same script serves three rounds; each answer is queued right before its command, so a
  // dialog is never met by the answer meant for another round.
  script.Dialog(CNX_AddMasterControlDevice::IDD, Pick(nullptr));
  m_view->SendMessage(WM_COMMAND, CNX_TessalineMainWnd::ID_ADD_MASTER_CONTROL, 0);
  uitest::Drain();
  EXPECT_EQ(types(), before) << "Cancel adds nothing";
  script.Dialog(CNX_AddMasterControlDevice::IDD, Pick("VestraPanel"));
  m_view->SendMessage(WM_COMMAND, CNX_TessalineMainWnd::ID_ADD_MASTER_CONTROL, 0);
  uitest::Drain();
  std::vector<int> expected = before;
  // The panel hot spot adds a single device, which comes last in the walk.
  expected.push_back(0x34);
  EXPECT_EQ(types(), expected);
  script.Dialog(CNX_AddMasterControlDevice::IDD, Pick("VestraFrame"));
  m_view->SendMessage(WM_COMMAND, CNX_TessalineMainWnd::ID_ADD_MASTER_CONTROL, 0);
  uitest::Drain();
  // The list still holds the 0x34 of the round before, so in the end the demo's types are followed
  // by 0x34, 0x39, 0x33, 0x38.
  for (int type : {0x39, 0x33, 0x38}) expected.push_back(type);
  EXPECT_EQ(types(), expected) << "system, frame and panel in this order";
  // The new system (the last one) records its frame and panel.
  const CNX_VestraMasterControlFrameSystem* system = nullptr;
  // Unlike the frame search above, this keeps overwriting the result, so the last system in the
  // walk wins and not one the document had before.
  Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
    if (auto* s = dynamic_cast<const CNX_VestraMasterControlFrameSystem*>(d)) system = s;
    return true;
  });
  ASSERT_NE(system, nullptr);
  // Both IDs have to resolve before the types are read below, since a failed lookup would give a
  // null device to dereference.
  ASSERT_NE(Devices().FindDeviceByID(system->GetFrameDeviceId()), nullptr);
  ASSERT_NE(Devices().FindDeviceByID(system->GetPanelDeviceId()), nullptr);
  EXPECT_EQ(Devices().FindDeviceByID(system->GetFrameDeviceId())->GetDeviceType(), 0x33);
  EXPECT_EQ(Devices().FindDeviceByID(system->GetPanelDeviceId())->GetDeviceType(), 0x38);
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(script.Pending(), 0);
}

}  // namespace
}  // namespace router_window
