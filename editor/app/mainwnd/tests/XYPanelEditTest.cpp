// The XY panels in the router window: a double click on each demo XY panel
// opens its sheet; a source dragged onto a key of the "VPX-16x16p" and OK
// is in the device list that is saved and read back; Cancel leaves the
// saved device list byte for byte as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPages.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "editor/ui/paneledit/xylcd/EditXYPanel.h"
#include "editor/ui/paneledit/xylcd/EditXYPanelLCDEdit.h"
#include "editor/ui/paneledit/xylcd/LCDLegendButton.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorPicker.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorPopup.h"
#include "editor/ui/paneledit/xylcd/XYPanelEditing.h"
#include "editor/widgets/DragDropControl.h"
#include "platform/core/Profile.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TabCtrl.h"
#include "tools/demodb/DemoDevices.h"

namespace router_window {
namespace {

// Tests the XY panel sheets from the double click in the tree to the bytes of the saved device
// list. The fixture installs the panel editors with callbacks into its document, and Open() runs a
// test's action inside the modal sheet. Edits are made on the panel that the sheet holds, and OK
// or Cancel decides whether they reach the document. Tests that edit serialize the device list,
// load the bytes into a fresh list and check the panel there.
class XYPanelEditTest : public RouterWindowTest {
 protected:
  void SetUp() override {
    RouterWindowTest::SetUp();
    // The callbacks capture this fixture, so TearDown replaces them with an empty set before the
    // document goes. The second one lets an editor mark the document modified, which the tests
    // read after the sheet closes.
    InstallPanelEditorAccess({[] { return false; }, [this] { m_doc->SetModifiedFlag(TRUE); },
                              [this] { return &Devices(); }, {}, {}, {}, [] { return 3; }});
    InstallXYPanelEditors();
  }
  void TearDown() override {
    InstallPanelEditorAccess({});
    // Registers null for each model number from 1 to 57 that either predicate accepts, so these
    // editors do not stay registered for a later test in the same process.
    for (int nModel = 1; nModel <= 57; ++nModel)
      if (xyedit::IsEditedModel(nModel) || xyedit::IsLCDModel(nModel))
        CNX_DownloadableDevice::InstallEditor(CNX_DownloadableDevice::PanelNumberToDeviceType(nModel), nullptr);
    RouterWindowTest::TearDown();
  }
  CXYControlPanel* Panel(const char* name) {
    CXYControlPanel* panel = nullptr;
    // The check on panel keeps the first match even if the walk visits another panel of that name.
    // The result is null when no XY panel has the name, and callers assert on it.
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      auto* p = dynamic_cast<CXYControlPanel*>(d);
      if (!panel && p && CString(p->GetPanelName()) == name) panel = p;
      return true;
    });
    return panel;
  }
  // Double-clicks the panel's item with the action on its sheet.
  void Open(const char* name, const char* title, const std::function<void(CEditXYPanel&)>& action) {
    const HTREEITEM h = Find(name);
    ASSERT_NE(h, nullptr) << name;
    Click(h);
    uitest::ModalScript script;
    // The action has to close the sheet itself, with IDOK or IDCANCEL. The cast is to a reference,
    // so a sheet of another class throws instead of giving a null.
    script.Sheet(title, [&](CWnd& wnd) { action(dynamic_cast<CEditXYPanel&>(wnd)); });
    uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
    uitest::Drain();
    EXPECT_EQ(script.Pending(), 0) << name;
  }
  StoredBytes SavedDevices() {
    // Stores the whole list and not one panel, so comparing two results also catches a change to
    // any other device.
    return StoreToBytes([&](CArchive& ar) { Devices().Serialize(ar); });
  }
};

TEST_F(XYPanelEditTest, DoubleClickingTheDemoXYPanelsOpensTheirSheets) {
  // The qualifier is needed because the fixture's Open(name, title, action) hides the base class's
  // Open().
  RouterWindowTest::Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  const struct {
    const char* name;
    const char* title;
    int tabs;
  } cases[] = {
      {"VPX-16x16p", "Edit VPX-16x16p: VPX-16x16p", 5},
      {"VPX-16x8 CQS", "Edit VPX-16x8 CQS: VPX-16x8 CQS", 5},
      {"VPX-64x1p", "Edit VPX-64x1p: VPX-64x1p", 6},
      {"VPX-Dual 16x1p", "Edit VPX-Dual 16x1p: VPX-Dual 16x1p", 6},
  };
  for (const auto& c : cases) {
    CXYControlPanel* panel = Panel(c.name);
    ASSERT_NE(panel, nullptr) << c.name;
    EXPECT_TRUE(panel->HasEditor());
    const StoredBytes before = SavedDevices();
    // Cleared for each panel, so the check after Cancel speaks for this sheet alone.
    m_doc->SetModifiedFlag(FALSE);
    Open(c.name, c.title, [&](CEditXYPanel& sheet) {
      EXPECT_EQ(sheet.GetPageCount(), c.tabs);
      // Makes every page active once, so a page that altered the document merely by being shown
      // would fail the byte comparison after Cancel.
      for (int i = 0; i < sheet.GetPageCount(); ++i) sheet.SetActivePage(i);
      uitest::Screenshot(sheet, testenv::ArtifactPath(std::string("router-window-xypanel-") + c.name + ".png").c_str());
      uitest::Click(sheet, IDCANCEL);
    });
    EXPECT_FALSE(m_doc->IsModified()) << c.name;
    EXPECT_EQ(SavedDevices(), before) << c.name;
  }
}

TEST_F(XYPanelEditTest, ASourceDraggedOntoAKeyIsSavedWithTheDocument) {
  RouterWindowTest::Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  // The logical database's sources.
  CNX_EditorContextFixture context;
  context.SetSourceNames({"VTR 1", "VTR 2", "CAM 1", "CAM 2"});
  context.SetDestinationNames({"MON 1", "MON 2"});
  context.SetLogicalCounts(4, 2);
  // Locals are destroyed in reverse order, so the scope ends before the context it was given.
  CNX_EditorContextScope scope{context};
  CXYControlPanel* panel = Panel("VPX-16x16p");
  ASSERT_NE(panel, nullptr);
  // Key index 4 starts out empty, so the assignment found there later comes from the drop and not
  // from the demo's data.
  panel->SetButtonFunction(2, 4, {0, 0, 0});
  panel->SetButtonFunction(2, 1, {0, 0, 0});
  m_doc->SetModifiedFlag(FALSE);
  Open("VPX-16x16p", "Edit VPX-16x16p: VPX-16x16p", [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(2);
    CWnd& page = *sheet.GetPage(2);
    // Source 2 ("VTR 2") of the list's name column dropped on key 5, as
    // the list's drag sends it.
    DropRecord record;
    // The target number is 500 plus the key's index: 504 is index 4, the fifth key, and 510 in the
    // IDE panel's test is index 10.
    record.Reset(504);
    record.info.nSourceID = 750;
    // Items count from 0, so 1 is "VTR 2", and the same 1 comes back as arg2 of the key.
    record.info.nSourceItem = 1;
    record.info.nSourceColumn = 0;
    // The check message only asks whether the page would take the source and answers in bAccept;
    // the accept message after it makes the assignment.
    record.SendTo(&page, CheckDropObjectMessage());
    EXPECT_EQ(record.info.bAccept, 1);
    record.SendTo(&page, AcceptDropObjectMessage());
    EXPECT_EQ(sheet.GetXYPanel()->GetButtonFunction(2, 4).code, 1);
    EXPECT_EQ(sheet.GetXYPanel()->GetButtonFunction(2, 4).arg2, 1);
    uitest::Click(sheet, IDOK);
  });
  EXPECT_TRUE(m_doc->IsModified());
  const StoredBytes saved = SavedDevices();
  // A fresh list filled from the bytes alone shows what was stored, where the live panel would
  // only show what is in memory.
  CNX_DeviceList reopened;
  LoadFromBytes(saved, [&](CArchive& ar) { reopened.Serialize(ar); });
  CControlPanel* again = reopened.FindPanelByAddress(37);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetButtonFunction(2, 4).code, 1);
  EXPECT_EQ(again->GetButtonFunction(2, 4).arg2, 1);
}

// The demo's IDE panel: double-clicked, page 2 picked on its "Sources"
// tab, a source dropped on a key and OK; the saved device list, read back,
// has it on page 2 and page 1 as it was, and the panel shows page 1.
TEST_F(XYPanelEditTest, TheDemoIdePanelKeepsAKeyEditedOnItsSecondPage) {
  RouterWindowTest::Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  CNX_EditorContextFixture context;
  std::vector<std::string> sources;
  // Names run from "SRC 1" to "SRC 24", so item 20, dropped below, is "SRC 21".
  for (int i = 0; i < 24; ++i) sources.push_back("SRC " + std::to_string(i + 1));
  context.SetSourceNames(sources);
  context.SetDestinationNames({"MON 1", "MON 2", "MON 3", "MON 4", "MON 5", "MON 6", "MON 7", "MON 8"});
  context.SetLogicalCounts(24, 8);
  CNX_EditorContextScope scope{context};
  CXYControlPanel* panel = Panel("VPX-32x32 IDE");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->HasEditor());
  m_doc->SetModifiedFlag(FALSE);
  const HTREEITEM h = Find("VPX-32x32 IDE");
  ASSERT_NE(h, nullptr);
  Click(h);
  // Open() passes its action a CEditXYPanel, while this test needs the sheet as a CEditXYLCDPanel,
  // so it runs a script of its own.
  uitest::ModalScript script;
  script.Sheet("Edit VPX-32x32 IDE: VPX-32x32 IDE", [&](CWnd& wnd) {
    auto& sheet = dynamic_cast<CEditXYLCDPanel&>(wnd);
    sheet.SetActivePage(2);
    CWnd& page = *sheet.GetPage(2);
    uitest::PickCombo(page, LcdPageSelector::IDC_PAGES, 1);
    // Combo entry 1 is page 2. Key 0 now reads source 8, where page 1 has source 0, so the panel's
    // keys have switched to the picked page before the drop.
    EXPECT_EQ(sheet.GetXYPanel()->GetButtonFunction(2, 0).arg2, 8);
    DropRecord record;
    record.Reset(510);
    record.info.nSourceID = 750;
    record.info.nSourceItem = 20;
    record.SendTo(&page, CheckDropObjectMessage());
    record.SendTo(&page, AcceptDropObjectMessage());
    EXPECT_EQ(sheet.GetXYPanel()->GetButtonFunction(2, 10).arg2, 20);
    uitest::Screenshot(sheet, testenv::ArtifactPath("router-window-ide-page2.png").c_str());
    uitest::Click(sheet, IDOK);
  });
  uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
  uitest::Drain();
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_TRUE(m_doc->IsModified());
  CNX_DeviceList reopened;
  LoadFromBytes(SavedDevices(), [&](CArchive& ar) { reopened.Serialize(ar); });
  CControlPanel* again = reopened.FindPanelByAddress(31);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->GetLCDPages().GetPageCount(), 3);
  // Pages count from 0: the drop is on page 2 (index 1), and the same key on page 1 (index 0) is
  // still unassigned.
  EXPECT_EQ(again->GetLCDPages().GetPage(1)->sourceKeys[10].GetAssignment().arg2, 20);
  EXPECT_EQ(again->GetLCDPages().GetPage(0)->sourceKeys[10].GetAssignment().code, 0);
  // Source 0 and not 8 on key 0 shows that the reloaded panel is back on page 1, although the
  // sheet was closed on page 2.
  EXPECT_EQ(again->GetButtonFunction(2, 0).arg2, 0);
  // Every page keeps an alarm of its own.
  EXPECT_EQ(again->GetAlarmsManager()->GetCount(), 3);
}

// The demo's IDE panel on its "LCD Display" tab: three keys selected,
// made bold and amber, OK; the saved device list has them on page 1.
TEST_F(XYPanelEditTest, TheDemoIdePanelKeepsThreeLegendsMadeBoldAndAmber) {
  RouterWindowTest::Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope{context};
  ASSERT_NE(Panel("VPX-32x32 IDE"), nullptr);
  const HTREEITEM h = Find("VPX-32x32 IDE");
  ASSERT_NE(h, nullptr);
  Click(h);
  m_doc->SetModifiedFlag(FALSE);
  uitest::ModalScript script;
  script.Sheet("Edit VPX-32x32 IDE: VPX-32x32 IDE", [&](CWnd& wnd) {
    auto& sheet = dynamic_cast<CEditXYLCDPanel&>(wnd);
    sheet.SetActivePage(sheet.GetLcdDisplayPageIndex());
    auto& page = dynamic_cast<CEditXYPanelLCDEdit&>(*sheet.GetActivePage());
    EXPECT_EQ(uitest::Text(page, CEditXYPanelLCDEdit::IDC_PAGE_OF), CString(" of 3"));
    const struct {
      int key;
      // The plain click selects key 8 alone, and the Ctrl clicks add 9 and 10 to it.
      UINT mods;
    } clicks[] = {{8, 0}, {9, MK_CONTROL}, {10, MK_CONTROL}};
    for (const auto& c : clicks) {
      uitest::ClickAt(page.GetKeyButton(c.key), CPoint(23, 17), uitest::Button::Left, c.mods);
      uitest::Drain();
    }
    uitest::PickCombo(page, CEditXYPanelLCDEdit::IDC_FONT, "DejaVu Sans");
    uitest::Click(page, CEditXYPanelLCDEdit::IDC_BOLD);
    auto* pTabs = static_cast<CTabCtrl*>(page.GetDlgItem(CEditXYPanelLCDEdit::IDC_TABS));
    CRect tab;
    pTabs->GetItemRect(2, &tab);
    uitest::ClickAt(pTabs, tab.CenterPoint());
    uitest::Drain();
    auto* pActive = dynamic_cast<CPanelLCDColorPicker*>(page.GetDlgItem(CEditXYPanelLCDEdit::IDC_ACTIVE));
    ASSERT_NE(pActive, nullptr);
    uitest::Click(pActive);
    uitest::Drain();
    ASSERT_NE(pActive->GetPopup(), nullptr);
    // Cell 15 * 16 + 15 = 255 is the amber one: picking it stores 15 for both activeGreen and
    // activeRed, as the reloaded legends show.
    uitest::ClickAt(pActive->GetPopup(), pActive->GetPopup()->GetCellRect(15 * 16 + 15).CenterPoint());
    uitest::Drain();
    uitest::Screenshot(sheet, testenv::ArtifactPath("router-window-ide-lcd-display.png").c_str());
    uitest::Click(sheet, IDOK);
  });
  uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
  uitest::Drain();
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_TRUE(m_doc->IsModified());
  CNX_DeviceList reopened;
  LoadFromBytes(SavedDevices(), [&](CArchive& ar) { reopened.Serialize(ar); });
  CControlPanel* again = reopened.FindPanelByAddress(31);
  ASSERT_NE(again, nullptr);
  const PanelLCDPageObject& first = *again->GetLCDPages().GetPage(0);
  for (int k = 8; k <= 10; ++k) {
    const PanelLCDDisplayObject& legend = first.legends[static_cast<size_t>(k)];
    EXPECT_EQ(legend.bold, 1) << k;
    EXPECT_EQ(legend.activeGreen, 15) << k;
    EXPECT_EQ(legend.activeRed, 15) << k;
  }
  // Key 11 was not selected, and key 8 on page 2 shares only its index with a selected key; both
  // must stay as they were.
  EXPECT_EQ(first.legends[11].bold, 0);
  EXPECT_EQ(again->GetLCDPages().GetPage(1)->legends[8].bold, 0);
}

}  // namespace
}  // namespace router_window
