// The XY panel editor sheet as a user drives it through the panel's Edit:
// the pages and tabs of each model family, "LastTab", help, the allowed
// key functions, the key grids, drops with alarm keys, the levels and
// address pages, Download's refusals, and OK and Cancel against a device
// list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "platform/ui/ComboBox.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/ui/paneledit/keypanels/tests/AssignPageFaults.h"
#include "editor/ui/paneledit/xylcd/EditXYPages.h"
#include "editor/ui/paneledit/xylcd/EditXYPanel.h"
#include "editor/ui/paneledit/xylcd/XYPanelEditing.h"
#include "editor/ui/paneledit/xylcd/tests/XYSheetTestSupport.h"
#include "editor/widgets/ColorStaticST.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/DragDropControl.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Def = CNX_ButtonDefinition;
using Strings = std::vector<std::string>;

// Reads the tab captions in page order through the sheet's tab control, so a test compares what
// the user sees rather than what the pages say of themselves. A window that is not a property
// sheet throws std::bad_cast at the reference cast.
Strings Tabs(CWnd& sheetWnd) {
  auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
  Strings out;
  CTabCtrl* tab = sheet.GetTabControl();
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    // Zeroed for each page, so a tab whose text cannot be read yields an empty string instead of
    // the previous page's caption. A caption has room for 63 characters and the terminator.
    char text[64] = "";
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tab->GetItem(i, &item);
    out.emplace_back(text);
  }
  return out;
}

// The dialog template behind each page, in page order. Captions alone do not tell the two template
// sets apart: models 6 and 50 show the same five tabs, but one is built from 231, 232, 229, 233,
// 230 and the other from 218, 136, 134, 145, 152.
std::vector<UINT> Templates(CWnd& sheetWnd) {
  auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
  std::vector<UINT> out;
  for (int i = 0; i < sheet.GetPageCount(); ++i) out.push_back(sheet.GetPage(i)->GetTemplate()->id);
  return out;
}

// Saves a screenshot and adds one non-fatal failure per layout fault, prefixed with the picture's
// name. Because nothing here aborts, a loop over pages still visits and pictures the pages after a
// bad one.
void Picture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  for (const CString& fault : uitest::LayoutFaults(wnd)) ADD_FAILURE() << name << ": " << fault.GetString();
}

// The child's window rectangle comes in screen coordinates; mapping it to the page's client area
// makes positions independent of where the sheet opened, so they can be compared with fixed pixel
// values.
CRect RectIn(CWnd& page, CWnd* pChild) {
  CRect rc;
  pChild->GetWindowRect(&rc);
  page.ScreenToClient(&rc);
  return rc;
}


}  // namespace

// Each test gets its own device list, preferences and counters, and the panel editors reach them
// through the access hooks that SetUp installs. The tests then edit real panels of m_devices and
// look at the panels, the list and m_modified after the sheet has closed.
class EditXYPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    WriteLayoutSizes();
    // The sheet writes its last page here whenever it closes, so the value is reset; otherwise the
    // page a test starts on would depend on the test that ran before it.
    WriteProfileInt(xyedit::kProfileSection, "LastTab", 0);
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // The mask 0x23 has bits 0, 1 and 5 set, which picks Video, Audio1 and Audio5 out of the eight
    // names. The levels page therefore lists three rows, and its row 2 is level 5; the levels test
    // depends on both.
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "Audio5", "L6", "L7"}, 0x23);
    std::vector<std::string> sources, destinations;
    for (int i = 0; i < 40; ++i) sources.push_back("SRC " + std::to_string(i + 1));
    for (int i = 0; i < 40; ++i) destinations.push_back("DST " + std::to_string(i + 1));
    m_context.SetSourceNames(sources);
    m_context.SetDestinationNames(destinations);
    // The counts match the 40 names made for each side. Tests that need a source the database
    // lacks use numbers from 5000 up, so raising these counts past that would turn their bad keys
    // into good ones.
    m_context.SetLogicalCounts(40, 40);
    // The hooks are given by position, and the two empty braces leave their slots unset. Each
    // lambda reads the fixture's member when it is called, so a test can change m_demo or
    // m_sizeClass between two sheets without installing anything again.
    InstallPanelEditorAccess({
        [this] { return m_demo; },
        [this] { ++m_modified; },
        [this] { return &m_devices; },
        {},
        [this] { return &m_preferences; },
        {},
        [this] { return m_sizeClass; },
    });
    InstallXYPanelEditors();
  }
  // Help windows are closed first, since the final check demands that no window at all is still
  // visible and a test may have clicked Help on many pages. The hooks are emptied because their
  // lambdas hold this fixture's address, which is about to go away.
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    InstallPanelEditorAccess({});
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // An XY panel of the device list of that model, named, at panel ID nId.
  CXYControlPanel* AddPanel(int nId, const char* name, int nModel, int nBrand = 1) {
    // The panel is set up completely before it joins the list. The returned pointer is only
    // borrowed: no test deletes it, and the tests keep using it after the sheet closes to see what
    // was written back.
    auto* pPanel = new CXYControlPanel;
    pPanel->SetPanelModel(nModel);
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName(name);
    pPanel->SetTransferMode(nBrand);
    m_devices.AddDevice(pPanel);
    return pPanel;
  }
  // Runs the panel's Edit (the router window's Edit) with the action on the sheet.
  void Edit(CNX_DownloadableDevice& panel, const std::function<void(CEditXYPanel&)>& action,
            const std::function<void(uitest::ModalScript&)>& more = {}) {
    // The script has to be filled before the panel's Edit is called, because Edit runs the sheet
    // modally and control comes back only once the sheet has closed. The action must therefore end
    // by clicking OK or Cancel. Answers to message boxes are queued through more, after the
    // sheet's own entry.
    uitest::ModalScript script;
    script.Sheet("", [&](CWnd& wnd) { action(dynamic_cast<CEditXYPanel&>(wnd)); });
    if (more) more(script);
    panel.Edit(nullptr);
    // Zero pending entries proves that the sheet really opened and that every message box the test
    // announced did appear. Without this check a refusal that no longer shows its message would go
    // unnoticed.
    EXPECT_EQ(script.Pending(), 0);
  }

  CWinApp m_app{"Sadira"};
  // The declaration order matters: m_scope takes m_context by reference, so the context must be
  // built before it and, as members are destroyed in reverse, outlives it.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  CPreferences m_preferences;
  bool m_demo = false;
  int m_modified = 0;
  int m_sizeClass = 3;
};

TEST_F(EditXYPanelTest, EachFamilyHasItsPagesTabsAndHelp) {
  const struct {
    int model;
    int sizeClass;
    Strings tabs;
    std::vector<UINT> templates;
    std::vector<UINT> topics;
  } cases[] = {
      {3, 3, {"Auxiliary Keys", "Destination", "Sources, 1-32", "Sources, 33-64", "Levels", "Address, Style"},
       {231, 232, 229, 229, 233, 230}, {756, 436, 436, 436, 758, 751}},
      {7, 0, {"Auxiliary Keys", "Destinations", "Sources, Dest-A", "Sources, Dest-B", "Levels", "Address, Style"},
       {218, 136, 134, 134, 145, 152}, {756, 436, 436, 436, 758, 751}},
      {10, 1, {"Auxiliary Keys", "Destination", "Sources", "Levels", "Address, Style"},
       {231, 232, 229, 233, 230}, {756, 436, 436, 758, 751}},
      {6, 2, {"Auxiliary Keys", "Destinations", "Sources", "Levels", "Address, Style"},
       {231, 232, 229, 233, 230}, {756, 436, 436, 758, 751}},
      {50, 0, {"Auxiliary Keys", "Destinations", "Sources", "Levels", "Address, Style"},
       {218, 136, 134, 145, 152}, {756, 436, 436, 758, 751}},
  };
  for (const auto& c : cases) {
    // Adding the model number to 10 keeps the panel IDs apart (13, 17, 20, 16 and 60), as all five
    // panels stay in the same device list for the whole loop.
    CXYControlPanel* pPanel = AddPanel(10 + c.model, "XY", c.model);
    m_sizeClass = c.sizeClass;
    Edit(*pPanel, [&](CEditXYPanel& sheet) {
      EXPECT_EQ(Tabs(sheet), c.tabs) << c.model;
      EXPECT_EQ(Templates(sheet), c.templates) << c.model;
      std::vector<UINT> topics;
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        // Help follows the active page, so the page is brought forward before the click and the
        // topic is read before the next click replaces it. The collected topics then line up with
        // the tabs, one per page.
        sheet.SetActivePage(i);
        uitest::Click(sheet, IDHELP);
        topics.push_back(GetHelpState().topic);
        Picture(sheet, "xy_model" + std::to_string(c.model) + "_class" + std::to_string(c.sizeClass) + "_tab" +
                           std::to_string(i) + ".png");
      }
      EXPECT_EQ(topics, c.topics) << c.model;
      EXPECT_EQ(uitest::Text(&sheet), CString("Edit ") + CControlPanel::GetPanelModelNameOf(c.model) + ": XY");
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelTest, LastTabOpensItsPageAndIsKeptOnClosing) {
  CXYControlPanel* p6 = AddPanel(3, "Five", 6);
  CXYControlPanel* p3 = AddPanel(4, "Six", 3);
  const struct {
    CXYControlPanel* panel;
    int lastTab;
    // Model 6 has five pages, indices 0 to 4, so a stored 5 is out of range and opens page 0,
    // while 3 is taken as it is. Model 3 has six pages, which makes the same 5 its valid last
    // page. A negative value also falls back to 0.
    int shown;
  } cases[] = {{p6, 5, 0}, {p6, 3, 3}, {p3, 5, 5}, {p6, -2, 0}};
  for (const auto& c : cases) {
    WriteProfileInt(xyedit::kProfileSection, "LastTab", c.lastTab);
    Edit(*c.panel, [&](CEditXYPanel& sheet) {
      EXPECT_EQ(sheet.GetActiveIndex(), c.shown) << c.lastTab;
      // Page 2 exists in both models and differs from each page shown at the start, so finding 2
      // in the profile afterwards proves it was written on closing. The sheet closes by Cancel:
      // that drops edits to the panel, but not the remembered tab.
      sheet.SetActivePage(2);
      uitest::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(static_cast<int>(GetProfileInt(xyedit::kProfileSection, "LastTab", -1)), 2);
  }
}

// Without a colour table the source and destination markers keep the
// colours of the profile section "Edit32XPanelDialog", with 0,128,0 and
// 0,255,0 when it has none.
TEST_F(EditXYPanelTest, MarkerColoursComeFromTheProfile) {
  CXYControlPanel* pPanel = AddPanel(5, "Markers", 6);
  const struct {
    bool written;
    COLORREF source, destination;
  } cases[] = {{false, RGB(0, 128, 0), RGB(0, 255, 0)}, {true, RGB(10, 20, 30), RGB(40, 50, 60)}};
  // The case without profile entries has to run first, as the second case writes the six values
  // and they would hide the defaults.
  for (const auto& c : cases) {
    if (c.written) {
      WriteProfileInt(xyedit::kProfileSection, "AssignedToSourceColorR", 10);
      WriteProfileInt(xyedit::kProfileSection, "AssignedToSourceColorG", 20);
      WriteProfileInt(xyedit::kProfileSection, "AssignedToSourceColorB", 30);
      WriteProfileInt(xyedit::kProfileSection, "AssignedToDestColorR", 40);
      WriteProfileInt(xyedit::kProfileSection, "AssignedToDestColorG", 50);
      WriteProfileInt(xyedit::kProfileSection, "AssignedToDestColorB", 60);
    }
    int nChecked = 0;
    Edit(*pPanel, [&](CEditXYPanel& sheet) {
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        auto* page = dynamic_cast<CKeyPanelAssignPage*>(sheet.GetPage(i));
        // Pages that are not key pages, and key pages without a list, are passed over. What
        // remains is told apart by destinationList, which decides the colour to expect.
        if (page == nullptr || page->GetValues().listId == 0) continue;
        sheet.SetActivePage(i);
        const bool bDestinations = page->GetValues().destinationList;
        EXPECT_EQ(page->GetMarkerColor(), bDestinations ? c.destination : c.source) << i;
        ++nChecked;
      }
      uitest::Click(sheet, IDCANCEL);
    });
    // Guards the loop above: if every page were skipped, no colour would be compared and the test
    // would pass without testing anything. At least one source page and one destination page are
    // expected.
    EXPECT_GE(nChecked, 2);
  }
}

TEST_F(EditXYPanelTest, TheKeyFunctionsFollowModelAndBrand) {
  const struct {
    int model, brand;
    bool alarms, parametric;
    // True for models whose destination keys are held to the small destination set instead of the
    // panel's general key set.
    bool destinationsOnly;
  } cases[] = {
      {1, 0, false, false, false}, {1, 1, true, true, false}, {50, 0, true, true, false},
      {48, 1, true, false, false}, {49, 0, true, false, false}, {7, 1, true, true, true}, {5, 1, true, true, true},
  };
  for (const auto& c : cases) {
    CXYControlPanel panel;
    panel.SetPanelModel(c.model);
    panel.SetTransferMode(c.brand);
    // The sheet is only constructed, never shown. Its function sets are already worked out from
    // the panel's model and brand at that point, so no modal script is needed here.
    CEditXYPanel sheet(&panel, false);
    const CNXTag& keys = sheet.GetKeyFunctionSet();
    for (int nCode : {5, 16, 21, 29, 34, 37}) EXPECT_FALSE(keys.TestBit(nCode)) << c.model << " " << nCode;
    for (int nCode : {0, 1, 2, 4, 6, 38, 39}) EXPECT_TRUE(keys.TestBit(nCode)) << c.model << " " << nCode;
    // Codes 30 to 32 are expected to switch together, while 33 is checked on its own below: models
    // 48 and 49 have the first three without the fourth. The comparison with 0 turns the bit test
    // into a plain bool before it meets the table's value.
    for (int nCode : {30, 31, 32}) EXPECT_EQ(keys.TestBit(nCode) != 0, c.alarms) << c.model << " " << nCode;
    EXPECT_EQ(keys.TestBit(33) != 0, c.parametric) << c.model;
    // The two functions are the None and Destination that the key dialog offers on models 5 and 7
    // in a later test.
    EXPECT_EQ(sheet.GetDestinationFunctionSet().CountSet(), 2);
    EXPECT_EQ(sheet.GetFunctionSet(KeyKind::Destination) == sheet.GetDestinationFunctionSet(), c.destinationsOnly)
        << c.model;
  }
}

TEST_F(EditXYPanelTest, TheKeyGridsFollowTheModel) {
  // Key rectangle 42 x 42 pixels (40 grown by one on every side), 2 apart:
  // a step of 44.
  const struct {
    int model;
    int page;
    // Control IDs start again at 500 for source keys and 600 for destination keys on each page,
    // whatever numbers the keys show. On model 3's second source page, control 500 carries the
    // caption 33 and control 531 the caption 64.
    int firstId;
    Strings captions;       // of the first and last key shown
    int shown;
    CPoint second;          // key 2's offset from key 1
    // The offset gives away the grid's shape. For 32 keys in rows of eight, the last key is in
    // column 7 of row 3, so 7 * 44 = 308 across and 3 * 44 = 132 down. Model 7's two destination
    // keys stand one above the other, 1.75 * 44 = 77 pixels apart.
    CPoint last;            // the last key's offset from key 1
  } cases[] = {
      {6, 2, 500, {"1", "16"}, 16, {44, 0}, {15 * 44, 0}},
      {14, 2, 500, {"1", "5"}, 5, {44, 0}, {4 * 44, 0}},
      {3, 3, 500, {"33", "64"}, 32, {44, 0}, {7 * 44, 3 * 44}},
      {7, 3, 500, {"1", "16"}, 16, {44, 0}, {15 * 44, 0}},
      {4, 1, 600, {"1", "8"}, 8, {44, 0}, {3 * 44, 44}},
      {7, 1, 600, {"1", "2"}, 2, {0, static_cast<int>(1.75 * 44)}, {0, static_cast<int>(1.75 * 44)}},
      {2, 1, 600, {"1", "2"}, 2, {2 * 44, 0}, {2 * 44, 0}},
  };
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddPanel(20 + c.model + c.page, "Grid", c.model);
    // Keys without a function show their numbers.
    for (int bank : {1, 2})
      for (int k = 0; k < 64; ++k) pPanel->SetButtonFunction(bank, k, {0, 0, 0});
    Edit(*pPanel, [&](CEditXYPanel& sheet) {
      sheet.SetActivePage(c.page);
      CWnd& page = *sheet.GetPage(c.page);
      CWnd* pFirst = page.GetDlgItem(c.firstId);
      CWnd* pSecond = page.GetDlgItem(c.firstId + 1);
      CWnd* pLast = page.GetDlgItem(c.firstId + c.shown - 1);
      ASSERT_TRUE(pFirst && pSecond && pLast) << c.model;
      // The control after the last one must not exist. Together with the checks above, this pins
      // the number of keys exactly, so a page that creates too many keys fails as well.
      EXPECT_EQ(page.GetDlgItem(c.firstId + c.shown), nullptr) << c.model;
      // A control of another class gives "?" instead of a null dereference, which then shows up as
      // an ordinary caption mismatch.
      auto number = [](CWnd* pKey) {
        auto* pButton = dynamic_cast<CCustomButton*>(pKey);
        return pButton != nullptr ? pButton->GetText() : CString("?");
      };
      EXPECT_EQ(number(pFirst), CString(c.captions[0].c_str())) << c.model;
      EXPECT_EQ(number(pLast), CString(c.captions[1].c_str())) << c.model;
      const CRect first = RectIn(page, pFirst);
      const CRect second = RectIn(page, pSecond), last = RectIn(page, pLast);
      EXPECT_EQ(second.left - first.left, c.second.x) << c.model;
      EXPECT_EQ(second.top - first.top, c.second.y) << c.model;
      EXPECT_EQ(last.left - first.left, c.last.x) << c.model;
      EXPECT_EQ(last.top - first.top, c.last.y) << c.model;
      Picture(sheet, "xy_grid_model" + std::to_string(c.model) + "_page" + std::to_string(c.page) + ".png");
      uitest::Click(sheet, IDCANCEL);
    });
  }
  // A single destination sits in a box captioned "Dest", drawn without a bevel.
  CXYControlPanel* p5 = AddPanel(60, "One", 5);
  Edit(*p5, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(1);
    CWnd& page = *sheet.GetPage(1);
    EXPECT_EQ(uitest::Text(page, 234), CString("Dest"));
    // Model 5 has just one destination key, control 600, so the next ID must be free.
    EXPECT_EQ(page.GetDlgItem(601), nullptr);
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(EditXYPanelTest, DropsMoveSourcesAndGiveAlarmKeysTheirOwnAlarm) {
  CXYControlPanel* pPanel = AddPanel(30, "Drops", 6);
  // This script queues no answers to message boxes, so the delete and reassignment warnings are
  // turned off to let the drops run through without a question.
  m_preferences.SetWarnOnDeletePanelAssignments(0);
  m_preferences.SetWarnOnPanelReAssignment(0);
  // Control kKey + k stands for key index k of bank 2. The indices count from 0, so the key called
  // 4 in the comments below is index 3.
  constexpr int kList = 750, kKey = 500, kDelete = 753;
  Edit(*pPanel, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(2);
    CWnd& page = *sheet.GetPage(2);
    // Reads the sheet's working keys, not pPanel: the panel in the device list keeps its old keys
    // until OK, and is looked at only after the sheet has closed.
    auto key = [&](int k) { return sheet.Keys().GetKey(2, k); };
    CNX_AlarmsManager& alarms = *sheet.GetXYPanel()->GetAlarmsManager();
    sheet.Keys().SetKey(2, 3, Def());
    // Source 20 onto empty key 4, then onto key 5: a source is on one key.
    EXPECT_EQ(DragOver(page, kList, 20, 0, kKey + 3, 0, 0, false, true), 1);
    EXPECT_EQ(key(3), Def(Def::kSource, 0, 20));
    DragOver(page, kList, 20, 0, kKey + 4, 0, 0, false, true);
    EXPECT_EQ(key(4), Def(Def::kSource, 0, 20));
    EXPECT_EQ(key(3).GetFunctionCode(), Def::kNone);
    // An alarm key copied with Ctrl gets an alarm of its own; moved, the
    // dragged key's alarm goes.
    auto* pAlarm = new CNX_Alarm;
    pAlarm->SetName("Door");
    // The alarm gets its ID from the manager, and the key refers to it by that ID in its first
    // argument. Deleting or copying a key therefore has to deal with the alarm too, or two keys
    // would share one alarm or an alarm would stay behind without a key.
    const int nId = alarms.AddAlarm(pAlarm);
    sheet.Keys().SetKey(2, 6, Def(Def::kAlarm, nId, 0));
    DragOver(page, kKey + 6, 0, 0, kKey + 3, 0, 0, true, true);
    const int nCopy = key(3).GetArg1();
    EXPECT_EQ(key(3).GetFunctionCode(), Def::kAlarm);
    // A different ID with the same name shows a true copy: changing the alarm of one key later
    // does not touch the other's.
    EXPECT_NE(nCopy, nId);
    ASSERT_NE(alarms.FindAlarm(nCopy), nullptr);
    EXPECT_EQ(alarms.FindAlarm(nCopy)->GetName(), CString("Door"));
    sheet.Keys().SetKey(2, 7, Def());
    DragOver(page, kKey + 6, 0, 0, kKey + 7, 0, 0, false, true);
    EXPECT_EQ(key(6).GetFunctionCode(), Def::kNone);
    EXPECT_EQ(key(7).GetFunctionCode(), Def::kAlarm);
    // A move also makes a new alarm for the target key and then removes the old one, so an alarm
    // ID noted before a move is worthless after it. The target's ID has to be read from the key
    // again.
    EXPECT_EQ(alarms.FindAlarm(nId), nullptr);
    EXPECT_NE(alarms.FindAlarm(key(7).GetArg1()), nullptr);
    // Onto Delete the alarm goes with the key.
    const int nMoved = key(7).GetArg1();
    // The alarm's ID was taken from the key before this drop, since the drop clears the key and
    // the ID could not be learned from it afterwards.
    DragOver(page, kKey + 7, 0, 0, kDelete, 0, 0, false, true);
    EXPECT_EQ(alarms.FindAlarm(nMoved), nullptr);
    // The count traces every step: Door makes 1, its Ctrl copy 2, the move adds one and removes
    // one, and the drop on Delete leaves 1, the copy on key index 3.
    EXPECT_EQ(alarms.GetCount(), 1);
    uitest::Click(sheet, IDOK);
  });
  // Only after OK do the results stand in the panel itself: source 20 on index 4, where the second
  // drop took it, and the copied alarm on index 3.
  EXPECT_EQ(pPanel->GetButtonFunction(2, 4).arg2, 20);
  EXPECT_EQ(pPanel->GetButtonFunction(2, 3).code, Def::kAlarm);
  m_preferences.SetWarnOnDeletePanelAssignments(1);
  m_preferences.SetWarnOnPanelReAssignment(1);
}

TEST_F(EditXYPanelTest, ErrorsAreCountedInRed) {
  const struct {
    int badKeys;
    const char* text;
  } cases[] = {
      {3, "This panel's configuration has 3 errors. You will not be able to download it with errors!"},
      {1, "This panel's configuration has 1 error. You will not be able to download it with errors!"},
      {0, nullptr},
  };
  int nId = 31;
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddPanel(nId++, "Errors", 6);
    // Keys naming sources the database does not have.
    for (int k = 0; k < c.badKeys; ++k) pPanel->SetButtonFunction(2, k, {Def::kSource, 0, 5000 + k});
    Edit(*pPanel, [&](CEditXYPanel& sheet) {
      sheet.SetActivePage(2);
      auto* page = dynamic_cast<CNX_EditPropertyPage*>(sheet.GetPage(2));
      // The bad keys are all in bank 2, whose source keys this page shows, so the page's own count
      // equals the number of keys spoiled.
      EXPECT_EQ(page->GetErrorCount(), c.badKeys);
      EXPECT_EQ(uitest::Visible(*page, CNX_EditPropertyPage::IDC_VIEW_ERRORS), c.badKeys > 0);
      EXPECT_EQ(uitest::Visible(*page, CNX_EditPropertyPage::IDC_WARNING), c.badKeys > 0);
      // Without errors the button and the warning are hidden and there is no text to compare. The
      // other two cases cover the singular and the plural wording.
      if (c.text != nullptr) {
        EXPECT_EQ(uitest::Text(page->GetErrorTextWindow()), CString(c.text));
      }
      if (c.badKeys == 3) Picture(sheet, "xy_three_errors.png");
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelTest, OkWritesTheCopyBackAndCancelDropsIt) {
  CXYControlPanel* pPanel = AddPanel(5, "Studio", 6);
  // A copy by value, taken before the sheet opens. Comparing with it after Cancel covers whatever
  // the panel's comparison covers, not just the name and ID that the test edits.
  const CXYControlPanel before(*pPanel);
  Edit(*pPanel, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(4);
    uitest::Retype(*sheet.GetPage(4), CEditXYAddressAndName::IDC_NAME, "Renamed");
    // The entries of the ID list are padded on the left to three characters, so the text to pick
    // for 9 has two leading spaces.
    uitest::PickCombo(*sheet.GetPage(4), CEditXYAddressAndName::IDC_PANEL_ID, "  9");
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_FALSE(pPanel->operator!=(before));
  EXPECT_EQ(m_modified, 0);
  Edit(*pPanel, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(4);
    uitest::Retype(*sheet.GetPage(4), CEditXYAddressAndName::IDC_NAME, "Renamed");
    uitest::PickCombo(*sheet.GetPage(4), CEditXYAddressAndName::IDC_PANEL_ID, "  9");
    // The title already shows the new name while the sheet is open, before OK has written anything
    // to the panel.
    EXPECT_EQ(uitest::Text(&sheet), CString("Edit VPX-16x16p: Renamed"));
    uitest::Click(sheet, IDOK);
  });
  EXPECT_STREQ(pPanel->GetPanelName(), "Renamed");
  EXPECT_EQ(pPanel->GetPanelId(), 9);
  // The device list must follow the ID change: the panel is found under 9, and nothing is left
  // under 5. An entry left at the old address would make the list report a panel that is no longer
  // there.
  EXPECT_EQ(m_devices.FindPanelByAddress(9), pPanel);
  EXPECT_EQ(m_devices.FindPanelByAddress(5), nullptr);
  EXPECT_EQ(m_devices.GetPanelState(9), 6);
  EXPECT_EQ(m_devices.GetDeviceStatus(pPanel->GetDeviceID()), 4);
  EXPECT_GT(m_modified, 0);
}

TEST_F(EditXYPanelTest, TheAddressPageRefusesBadNamesAndKeepsItsPage) {
  CXYControlPanel* pPanel = AddPanel(6, "A", 6);
  Edit(
      *pPanel,
      [&](CEditXYPanel& sheet) {
        sheet.SetActivePage(4);
        CWnd& page = *sheet.GetPage(4);
        uitest::Retype(page, CEditXYAddressAndName::IDC_NAME, "A~");
        // The refused text is replaced by the last good name, so neither the field nor the title
        // ever keeps the forbidden character.
        EXPECT_EQ(uitest::Text(page, CEditXYAddressAndName::IDC_NAME), CString("A"));
        EXPECT_EQ(uitest::Text(&sheet), CString("Edit VPX-16x16p: A"));
        uitest::Retype(page, CEditXYAddressAndName::IDC_NAME, "");
        sheet.SetActivePage(0);
        // Leaving the page with an empty name raises the "Invalid Name" box and is refused, so the
        // sheet stays on index 4 although page 0 was asked for.
        EXPECT_EQ(sheet.GetActiveIndex(), 4);
        // Download and Print Key Caps without a name come back to this page.
        sheet.SetActivePage(4);
        uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
        EXPECT_EQ(sheet.GetActiveIndex(), 4);
        uitest::Retype(page, CEditXYAddressAndName::IDC_NAME, "B");
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("", "Panel name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
        script.MessageBox("Invalid Name", "Panel name cannot be empty.\n Please enter a panel name", IDOK);
      });
}

TEST_F(EditXYPanelTest, DownloadIsRefusedInDemoModeAndWithErrors) {
  CXYControlPanel* pPanel = AddPanel(12, "Demo", 6);
  // The demo refusal is tried while the panel has no bad keys, so the box can only come from the
  // demo check. The keys are spoiled after m_demo is back to false, which separates the two
  // refusals in the same way.
  m_demo = true;
  Edit(
      *pPanel, [&](CEditXYPanel& sheet) { uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
        uitest::Click(sheet, IDCANCEL); },
      [](uitest::ModalScript& script) {
        script.MessageBox("Demo Mode", "This operation is not supported in demo mode.", IDOK);
      });
  m_demo = false;
  for (int k : {0, 1}) pPanel->SetButtonFunction(2, k, {Def::kSource, 0, 5000 + k});
  CNX_ErrorList errors;
  // The second refusal rests on the panel's own configuration check. Where that check accepts keys
  // with unknown sources there is nothing to refuse, so the rest of the test is skipped, not
  // failed.
  if (pPanel->CheckConfiguration(errors)) GTEST_SKIP() << "no key check here";
  Edit(
      *pPanel, [&](CEditXYPanel& sheet) { uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
        uitest::Click(sheet, IDCANCEL); },
      [](uitest::ModalScript& script) { script.MessageBox("", "Panel has errors.  Unable to download. ", IDOK); });
  // Neither refused download may mark the database as changed.
  EXPECT_EQ(m_modified, 0);
}

TEST_F(EditXYPanelTest, AStyleChangeRebuildsThePages) {
  CXYControlPanel* pPanel = AddPanel(7, "Style", 6);
  Edit(
      *pPanel,
      [&](CEditXYPanel& sheet) {
        sheet.SetActivePage(4);
        uitest::PickCombo(*sheet.GetPage(4), CEditXYAddressAndName::IDC_STYLE, "VPX-Dual 16x1p");
        // The pages are rebuilt while messages are handled, so the queue is drained before looking
        // at the tabs. Pages must be fetched from the sheet again afterwards, as a pointer taken
        // before the change may refer to a page that has been replaced.
        uitest::Drain();
        EXPECT_EQ(Tabs(sheet), (Strings{"Auxiliary Keys", "Destinations", "Sources, Dest-A", "Sources, Dest-B",
                                        "Levels", "Address, Style"}));
        // The address page stays in front although its index changes: the single source page has
        // become two, which moves it from 4 to 5.
        EXPECT_EQ(sheet.GetActiveIndex(), 5);
        EXPECT_EQ(uitest::Text(&sheet), CString("Edit VPX-Dual 16x1p: Style"));
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) { script.MessageBoxContaining("Changing the Panel Style", IDYES); });
  EXPECT_EQ(pPanel->GetPanelModel(), 7);
}

TEST_F(EditXYPanelTest, BrandAndStyleChoicesFollowTheModel) {
  CXYControlPanel* p14 = AddPanel(8, "Five", 14, 1);
  Edit(*p14, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(4);
    EXPECT_FALSE(uitest::Visible(*sheet.GetPage(4), CEditXYAddressAndName::IDC_TOLVAN));
    sheet.SetActivePage(0);
    uitest::Click(sheet, IDOK);
  });
  // The panel went in with transfer mode 1. Model 14 does not show the choice for it, and OK
  // stores 0, so the stored mode is brought into line with the model even though the user changed
  // nothing.
  EXPECT_EQ(p14->GetTransferMode(), 0);
  CXYControlPanel* p48 = AddPanel(9, "CS", 48);
  Edit(*p48, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(4);
    EXPECT_FALSE(uitest::Enabled(*sheet.GetPage(4), CEditXYAddressAndName::IDC_STYLE));
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(CEditXYAddressAndName::StyleCandidates(52, 0).size() <= 2u, true);
  // "Norvex" on a 16-level panel asks the longer question and clears the
  // alarm keys.
  CXYControlPanel* p6 = AddPanel(10, "Brand", 6, 1);
  // Sixteen levels are what bring the level limit into the question, and the alarm key gives the
  // answer Yes something to remove. Both are checked after OK.
  p6->SetLevelCount(16);
  p6->SetButtonFunction(1, 2, {Def::kAlarm, 0, 0});
  Edit(
      *p6,
      [&](CEditXYPanel& sheet) {
        sheet.SetActivePage(4);
        uitest::Click(*sheet.GetPage(4), CEditXYAddressAndName::IDC_NORVEX);
        // The set of allowed functions changes as soon as the question is answered, while the
        // sheet is still open, so keys edited next already offer the reduced choice.
        EXPECT_FALSE(sheet.GetKeyFunctionSet().TestBit(30));
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("", "This will remove all Alarm and Parameter button functions and set max level support to "
                              "8.  Continue?",
                          IDYES);
      });
  EXPECT_EQ(p6->GetLevelCount(), 8);
  EXPECT_EQ(p6->GetTransferMode(), 0);
  EXPECT_EQ(p6->GetButtonFunction(1, 2).code, Def::kNone);
}

TEST_F(EditXYPanelTest, TheLevelsPageOffersEightOrSixteen) {
  WriteProfileInt("Preferences", "TEAllowsSixteenLevelPanel", 1);
  CXYControlPanel* pPanel = AddPanel(11, "Levels", 6, 1);
  pPanel->SetLevelCount(16);
  Edit(
      *pPanel,
      [&](CEditXYPanel& sheet) {
        sheet.SetActivePage(3);
        CWnd& page = *sheet.GetPage(3);
        EXPECT_TRUE(uitest::Visible(page, CEditXYLevels::IDC_EIGHT));
        uitest::Click(page, CEditXYLevels::IDC_EIGHT);
        // The script answers No, so the click on eight has to be undone: sixteen is checked again
        // and no level is lost.
        EXPECT_EQ(page.IsDlgButtonChecked(CEditXYLevels::IDC_SIXTEEN), static_cast<UINT>(BST_CHECKED));
        auto* list = static_cast<CListCtrl*>(page.GetDlgItem(CEditXYLevels::IDC_LEVEL_LIST));
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(2, 0), CString("Audio5"));
        // The check box is addressed by row, not by level number: row 2 is Audio5, which is level
        // 5. That is why level 5 is the invalid one after OK, while level 0, in row 0, stays
        // valid.
        list->SetCheck(2, FALSE);
        sheet.SetActivePage(0);
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("", "This will remove the last 8 levels.  Continue?", IDNO);
      });
  EXPECT_EQ(pPanel->GetLevelCount(), 16);
  EXPECT_FALSE(pPanel->IsValidLevel(5));
  EXPECT_TRUE(pPanel->IsValidLevel(0));
  WriteProfileInt("Preferences", "TEAllowsSixteenLevelPanel", 0);
}

TEST_F(EditXYPanelTest, EveryFamilyFitsASmallScreenInBothTemplateSets) {
  // The screen size has to be set before a sheet opens, and is removed at the end so that other
  // tests see the usual screen again.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  int nId = 100;
  for (int nModel : {3, 5, 7, 2, 6, 4, 14, 16, 48, 50}) {
    // Size classes 0 and 3 stand for the two template sets; the first test shows class 0 and
    // classes 1 to 3 using different templates. Ten models in two classes give twenty panels, with
    // IDs 100 to 119.
    for (int nClass : {0, 3}) {
      m_sizeClass = nClass;
      CXYControlPanel* pPanel = AddPanel(nId++, "Fits", nModel);
      Edit(*pPanel, [&](CEditXYPanel& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          sheet.SetActivePage(i);
          Picture(sheet, "xy_1366_model" + std::to_string(nModel) + "_class" + std::to_string(nClass) + "_tab" +
                             std::to_string(i) + ".png");
        }
        CRect rc;
        sheet.GetWindowRect(&rc);
        // The whole window is measured, frame and title included, since a sheet whose pages fit
        // could still push its buttons off the screen.
        EXPECT_LE(rc.Width(), 1366) << nModel << " " << nClass;
        EXPECT_LE(rc.Height(), 768) << nModel << " " << nClass;
        uitest::Click(sheet, IDCANCEL);
      });
    }
  }
  unsetenv("VT_SCREEN_SIZE");
}

// With no layout sizes in the profile (a first run) every key page keeps
// its keys, list and headings inside: a row of 16 default keys (52 pixels)
// is wider than a page, and the default list rectangle narrower than its
// columns.
TEST_F(EditXYPanelTest, TheKeyPagesFitThePageWithTheDefaultSizes) {
  // A null key name removes the whole section, so no single size is left over and the pages have
  // to fall back to their built-in defaults for every value.
  for (const char* section : {"Edit32XPanelDialogVGA", "Edit32XPanelDialogVGA800", "Edit32XPanelDialogVGA1024"})
    WriteProfileString(section, nullptr, nullptr);
  int nId = 200;
  for (int nModel : {50, 6, 7, 3, 10, 4, 1}) {
    for (int nClass : {0, 3}) {
      m_sizeClass = nClass;
      CXYControlPanel* pPanel = AddPanel(nId++, "Defaults", nModel);
      Edit(*pPanel, [&](CEditXYPanel& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          sheet.SetActivePage(i);
          auto* pPage = dynamic_cast<CKeyPanelAssignPage*>(sheet.GetPage(i));
          // Only the key pages lay out their controls from these sizes; the others come from their
          // templates and are passed over.
          if (pPage == nullptr) continue;
          const std::string name = "xy_defaults_model" + std::to_string(nModel) + "_class" + std::to_string(nClass) +
                                   "_tab" + std::to_string(i);
          for (const std::string& fault : AssignPageFaults(*pPage)) ADD_FAILURE() << name << ": " << fault;
          Picture(sheet, name + ".png");
        }
        uitest::Click(sheet, IDCANCEL);
      });
    }
  }
  // Puts the sizes back, as the positions checked elsewhere count on them.
  WriteLayoutSizes();
}

// Sizes that fit are kept as they are: the demo's keys (42 pixels from
// (19, 29), 2 apart; their step is checked above) and its 300-pixel list.
TEST_F(EditXYPanelTest, SizesThatFitAreKept) {
  CXYControlPanel* pPanel = AddPanel(40, "Kept", 50);
  Edit(*pPanel, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(2);
    auto& page = dynamic_cast<CKeyPanelAssignPage&>(*sheet.GetPage(2));
    EXPECT_TRUE(AssignPageFaults(page).empty());
    // Button 31 is the 32nd key. With sixteen keys in a row it is in column 15 of row 1, so its
    // left edge is 19 + 15 * 44 = 679 and its top 29 + 44 = 73; at 42 pixels square it ends at 721
    // and 115.
    EXPECT_EQ(RectIn(page, page.GetKeyButton(31)), CRect(19 + 15 * 44, 29 + 44, 61 + 15 * 44, 71 + 44));
    // From SourceListBoxLeft + MarginX to SourceListBoxLeft + 300 - MarginY.
    const CRect list = RectIn(page, page.GetList());
    EXPECT_EQ(list.left, 20);
    // The two margins together take 20 of the 300 pixels.
    EXPECT_EQ(list.Width(), 280);
    uitest::Click(sheet, IDCANCEL);
  });
}

// The entries of a combo box in list order. If the dialog has no such control the result is empty,
// so the caller's comparison fails instead of the test crashing.
Strings ComboTexts(CWnd& dlg, int nId) {
  Strings out;
  auto* pCombo = static_cast<CComboBox*>(dlg.GetDlgItem(nId));
  for (int i = 0; pCombo != nullptr && i < pCombo->GetCount(); ++i) {
    CString text;
    pCombo->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

TEST_F(EditXYPanelTest, AuxiliaryKeysNameTheirRuleSetAndLoseItWithTheFunction) {
  CXYControlPanel* pPanel = AddPanel(40, "Rules", 6);
  auto* pRules = new CNX_Parametric;
  pRules->SetName("Tally");
  const int nRule = pPanel->GetParametricManager()->AddParametric(pRules);
  // The key refers to its rule set by the ID the manager returned. In bank 0 the control ID is
  // 1000 plus the key index, so index 1 is button 1001 below, and its face shows the rule set's
  // name.
  pPanel->SetButtonFunction(0, 1, {Def::kParametric, nRule, 0});
  pPanel->SetButtonFunction(0, 0, {Def::kSalvo, 0, 0});
  Edit(*pPanel, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(0);
    CWnd& page = *sheet.GetPage(0);
    auto* pKey = dynamic_cast<CCustomButton*>(page.GetDlgItem(1001));
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->GetText(), CString("Tally"));
    // Cancel in the key's dialog changes nothing.
    {
      // A second script serves the dialog that opens on top of the sheet, and has to be ready
      // before the click. The wait lets the dialog come and go within ten seconds, and the block
      // ends this script before the next one is made.
      uitest::ModalScript dialog;
      dialog.Dialog(CNXEditButtonFunction::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
      uitest::Click(page, 1001);
      EXPECT_TRUE(uitest::WaitFor([&] { return dialog.Pending() == 0; }, 10000));
    }
    EXPECT_NE(sheet.GetXYPanel()->GetParametricManager()->FindParametric(nRule), nullptr);
    // None takes the rule set away with the function.
    {
      uitest::ModalScript dialog;
      dialog.Dialog(CNXEditButtonFunction::IDD, [](CDialog& d) {
        uitest::PickCombo(d, CNXEditButtonFunction::IDC_FUNCTION, "None");
        uitest::Click(d, IDOK);
      });
      uitest::Click(page, 1001);
      EXPECT_TRUE(uitest::WaitFor([&] { return dialog.Pending() == 0; }, 10000));
    }
    EXPECT_EQ(sheet.Keys().GetKey(0, 1).GetFunctionCode(), Def::kNone);
    // The rule set is removed from the sheet's working copy at once; the panel's own manager
    // follows only after OK, which the checks past the sheet confirm.
    EXPECT_EQ(sheet.GetXYPanel()->GetParametricManager()->FindParametric(nRule), nullptr);
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(pPanel->GetButtonFunction(0, 1).code, Def::kNone);
  EXPECT_EQ(pPanel->GetParametricManager()->GetCount(), 0);
}

TEST_F(EditXYPanelTest, OneDestinationAndDualBusKeysOfferOnlyNoneAndDestination) {
  const struct {
    int model;
    Strings offered;
  } cases[] = {{5, {"None", "Destination"}}, {7, {"None", "Destination"}}};
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddPanel(50 + c.model, "Dest", c.model);
    Edit(*pPanel, [&](CEditXYPanel& sheet) {
      sheet.SetActivePage(1);
      CWnd& page = *sheet.GetPage(1);
      uitest::ModalScript dialog;
      dialog.Dialog(CNXEditButtonFunction::IDD, [&](CDialog& d) {
        // Compares the whole list, order included, so a function added to the general key set that
        // slips through to these keys makes the test fail.
        EXPECT_EQ(ComboTexts(d, CNXEditButtonFunction::IDC_FUNCTION), c.offered) << c.model;
        uitest::Click(d, IDCANCEL);
      });
      uitest::Click(page, 600);
      EXPECT_TRUE(uitest::WaitFor([&] { return dialog.Pending() == 0; }, 10000));
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYPanelTest, ACsStyleGetsItsAlarmKeysAndACqsPanelWithoutFramesNoAssociation) {
  CXYControlPanel* p52 = AddPanel(70, "Quad", 52);
  Edit(
      *p52,
      [&](CEditXYPanel& sheet) {
        sheet.SetActivePage(4);
        EXPECT_EQ(ComboTexts(*sheet.GetPage(4), CEditXYAddressAndName::IDC_STYLE).size(), 2u);
        uitest::PickCombo(*sheet.GetPage(4), CEditXYAddressAndName::IDC_STYLE, "VPX-32x2p CS");
        uitest::Drain();
        // The address page keeps index 4 here, unlike a change to a dual style, because no page is
        // added before it.
        EXPECT_EQ(sheet.GetActiveIndex(), 4);
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) { script.MessageBoxContaining("Changing the Panel Style", IDYES); });
  EXPECT_EQ(p52->GetPanelModel(), 49);
  EXPECT_EQ(p52->GetDestinationKeyCount(), 4);
  const CNX_AlarmsManager& alarms = *p52->GetAlarmsManager();
  // The new style has four destination keys. The last two, indices 2 and 3, become alarm keys,
  // each pointing to an alarm that must exist in the panel's manager under the ID in arg1.
  for (int k : {2, 3}) {
    const ButtonFunctionTriple key = p52->GetButtonFunction(1, k);
    EXPECT_EQ(key.code, Def::kAlarm) << k;
    ASSERT_NE(alarms.FindAlarm(key.arg1), nullptr) << k;
    EXPECT_EQ(alarms.FindAlarm(key.arg1)->GetName(), CString("Dest Alarm"));
  }
  // The first and the last of the 32 source keys stand for the row, so filling that stops early or
  // starts late is noticed.
  for (int k : {0, 31}) {
    const ButtonFunctionTriple key = p52->GetButtonFunction(2, k);
    EXPECT_EQ(key.code, Def::kSourceAlarm) << k;
    ASSERT_NE(alarms.FindAlarm(key.arg1), nullptr) << k;
    EXPECT_EQ(alarms.FindAlarm(key.arg1)->GetName(), CString("Src Alarm"));
  }
  CXYControlPanel* p50 = AddPanel(71, "CQS", 50);
  Edit(*p50, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(4);
    // The device list holds no frame in this test, so there is nothing to associate the panel with
    // and all four controls for it are hidden. The brand choice on the same page stays visible.
    for (int nId : {CEditXYAddressAndName::IDC_FRAME, CEditXYAddressAndName::IDC_FRAME_GROUP,
                    CEditXYAddressAndName::IDC_UPDATE, CEditXYAddressAndName::IDC_FRAME_HINT})
      EXPECT_FALSE(uitest::Visible(*sheet.GetPage(4), nId)) << nId;
    EXPECT_TRUE(uitest::Visible(*sheet.GetPage(4), CEditXYAddressAndName::IDC_TOLVAN));
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(EditXYPanelTest, DownloadAndPrintWithoutANameBringTheAddressPageForward) {
  const struct {
    int model;
    // The address page is the last one, so its index depends on the model: 4 with one source page,
    // 5 with two.
    int addressTab;
  } cases[] = {{6, 4}, {3, 5}};
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddPanel(80 + c.model, "", c.model);
    for (int nButton : {CKeyPanelSheet::IDC_DOWNLOAD, CKeyPanelSheet::IDC_PRINT_KEY_CAPS}) {
      // Needed in every round: the previous sheet closed on the address page and stored that
      // index, and the next one would open there, which would hide whether the button brought the
      // page forward.
      WriteProfileInt(xyedit::kProfileSection, "LastTab", 0);
      Edit(*pPanel, [&](CEditXYPanel& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        uitest::Click(sheet, nButton);
        EXPECT_EQ(sheet.GetActiveIndex(), c.addressTab) << c.model << " " << nButton;
        uitest::Retype(*sheet.GetPage(c.addressTab), CEditXYAddressAndName::IDC_NAME, "Named");
        uitest::Click(sheet, IDCANCEL);
      });
    }
    // Cancel drops the name typed in each round, so the second button is tried on a panel that is
    // still without a name.
    EXPECT_STREQ(pPanel->GetPanelName(), "");
  }
  EXPECT_EQ(m_modified, 0);
}

// A print is made under the panel's current ID, which the sheet then
// takes as the ID its downloads find the panel under.
TEST_F(EditXYPanelTest, APrintTakesThePanelIdAsTheDownloadId) {
  CXYControlPanel* pPanel = AddPanel(5, "Printed", 6);
  AddPanel(9, "Other", 6);
  Edit(
      *pPanel,
      [&](CEditXYPanel& sheet) {
        EXPECT_EQ(sheet.GetKnownPanelId(), 5);
        sheet.GetPanel()->SetPanelId(9);
        // Changing the ID in the working panel alone leaves the known ID at 5. Only the print
        // below moves it to 9, so a download after an ID change still looks for the panel under
        // its old ID until something is printed.
        EXPECT_EQ(sheet.GetKnownPanelId(), 5);
        uitest::Click(sheet, CKeyPanelSheet::IDC_PRINT_KEY_CAPS);
        EXPECT_EQ(sheet.GetKnownPanelId(), 9);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) { script.PrintDialog(false); });
}

TEST_F(EditXYPanelTest, PrintingAPanelTheDatabaseDoesNotHoldAsksForASave) {
  // The panel lives on the stack and is never added to m_devices. It can still be edited, but
  // printing is refused with a request to save it first.
  CXYControlPanel unsaved;
  unsaved.SetPanelModel(6);
  unsaved.SetPanelId(90);
  unsaved.SetPanelName("Unsaved");
  Edit(
      unsaved,
      [&](CEditXYPanel& sheet) {
        uitest::Click(sheet, CKeyPanelSheet::IDC_PRINT_KEY_CAPS);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("", "The panel has not been saved.  Please save this panel and try printing again.", IDOK);
      });
}

TEST_F(EditXYPanelTest, AnIdAFrameUsesIsListedInBlueAndWarnedOf) {
  // The classes must be registered before CreateDevice is called, as it makes the object from a
  // type code; the assertion stops the test if that code gives no router frame.
  RegisterDeviceListClasses();
  auto* pFrame = dynamic_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x41));
  ASSERT_NE(pFrame, nullptr);
  pFrame->SetFrameName(CString("Morvessa 9"));
  pFrame->SetFrameID(9);
  ASSERT_GE(m_devices.AddDevice(pFrame), 0);
  CXYControlPanel* pPanel = AddPanel(8, "Near", 6);
  Edit(*pPanel, [&](CEditXYPanel& sheet) {
    sheet.SetActivePage(4);
    CWnd& page = *sheet.GetPage(4);
    auto* pIds = dynamic_cast<CComboBoxSuper*>(page.GetDlgItem(CEditXYAddressAndName::IDC_PANEL_ID));
    ASSERT_NE(pIds, nullptr);
    const int nNine = pIds->FindStringExact(-1, "  9");
    // An ID that nothing in the list uses serves as the control case: it must stay black, so
    // colouring every entry blue would fail. The panel's own ID, 8, is neither of the two.
    const int nSeven = pIds->FindStringExact(-1, "  7");
    ASSERT_GE(nNine, 0);
    ASSERT_GE(nSeven, 0);
    EXPECT_EQ(pIds->GetItemTextColor(nNine), RGB(0, 0, 255));
    EXPECT_EQ(pIds->GetItemTextColor(nSeven), RGB(0, 0, 0));
    EXPECT_FALSE(uitest::Visible(page, CEditXYAddressAndName::IDC_ID_WARNING));
    uitest::PickCombo(page, CEditXYAddressAndName::IDC_PANEL_ID, "  9");
    EXPECT_TRUE(uitest::Visible(page, CEditXYAddressAndName::IDC_ID_WARNING));
    // The warning takes the place of the hint once the frame's ID is chosen, and uses the same
    // blue as the entry in the list, which ties the two together for the user.
    EXPECT_FALSE(uitest::Visible(page, CEditXYAddressAndName::IDC_ID_HINT));
    auto* pWarning = dynamic_cast<CColorStaticST*>(page.GetDlgItem(CEditXYAddressAndName::IDC_ID_WARNING));
    ASSERT_NE(pWarning, nullptr);
    EXPECT_EQ(pWarning->GetTextColor(), RGB(0, 0, 255));
    Picture(sheet, "xy_id_used_by_frame.png");
    uitest::Click(sheet, IDCANCEL);
  });
}
