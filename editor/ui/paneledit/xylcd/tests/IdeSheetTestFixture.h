// What the IDE sheet tests share: a program around the sheet (editor
// context with 40 named sources and destinations, the panel editors'
// access, the device list), IDE panels made with their LCD pages, the
// sheet opened through the panel's Edit, and a picture of each window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPages.h"
#include "editor/ui/paneledit/xylcd/XYPanelEditing.h"
#include "editor/ui/paneledit/xylcd/tests/XYSheetTestSupport.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace idetest {

using Def = CNX_ButtonDefinition;
using Strings = std::vector<std::string>;
using Tools = CEditXYAddressAndNameLCD;

// Reads the captions from the tab control itself, in page order. The buffer is emptied for each
// tab, so a tab that yields no text gives an empty entry, and the result has one entry per page.
inline Strings Tabs(CPropertySheet& sheet) {
  Strings out;
  CTabCtrl* tab = sheet.GetTabControl();
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    char text[64] = "";
    TCITEM item{};
    // GetItem fills in just what the mask asks for; without this flag the text would stay empty.
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tab->GetItem(i, &item);
    out.emplace_back(text);
  }
  return out;
}

// Layout faults are added as non-fatal failures, each with the picture's name, so one run reports
// them all and the test goes on.
inline void Picture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  for (const CString& fault : uitest::LayoutFaults(wnd)) ADD_FAILURE() << name << ": " << fault.GetString();
}

// A missing control gives an empty list, not a crash, because the loop condition tests the
// pointer. The cast is unchecked, so nId must belong to a combo box.
inline Strings ComboEntries(CWnd& page, int nId) {
  Strings out;
  auto* pCombo = static_cast<CComboBox*>(page.GetDlgItem(nId));
  for (int i = 0; pCombo != nullptr && i < pCombo->GetCount(); ++i) {
    CString text;
    pCombo->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// Gives -1 for a key that holds something other than a source, so a test can compare one number
// without looking at the code first.
inline int SourceOf(const PanelLCDPageButton& key) { return key.GetAssignment().code == Def::kSource ? key.GetAssignment().arg2 : -1; }

}  // namespace idetest

using namespace idetest;

// Base for tests that open the sheet on a panel from AddPanel and act on it through Edit. The
// installed accessors read the members when they are called, so a test can change m_demo or
// m_sizeClass after SetUp and the next call sees it.
class IdeSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    WriteLayoutSizes();
    // Stored anew for each test, so a tab remembered from an earlier one does not carry over.
    WriteProfileInt(xyedit::kProfileSection, "LastTab", 0);
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // 0x23 has bits 0, 1 and 5 set, the positions of Video, Audio1 and Audio5 in the list.
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "Audio5", "L6", "L7"}, 0x23);
    std::vector<std::string> sources, destinations;
    // Names count from 1 and indexes from 0, so source 10 reads "SRC 11".
    for (int i = 0; i < 40; ++i) sources.push_back("SRC " + std::to_string(i + 1));
    for (int i = 0; i < 40; ++i) destinations.push_back("DST " + std::to_string(i + 1));
    m_context.SetSourceNames(sources);
    m_context.SetDestinationNames(destinations);
    m_context.SetLogicalCounts(40, 40);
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
  void TearDown() override {
    // Help windows are closed first, or they would count as left-over windows in the check below.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    InstallPanelEditorAccess({});
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // An IDE panel of the device list; source keys 0-7 hold sources 10-17
  // plus 8 per page, and nPages LCD pages (none for 0), page 1 loaded.
  CXYControlPanel* AddPanel(int nId, int nModel, int nPages) {
    auto* pPanel = new CXYControlPanel;
    pPanel->SetPanelModel(nModel);
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName("IDE");
    pPanel->GetLCDLegends().BuildForPanel(*pPanel);
    // Keys 0-63 of banks 1 and 2 are blanked first, so the assignments made below are the ones a
    // test finds there.
    for (int bank : {1, 2})
      for (int k = 0; k < 64; ++k) pPanel->SetButtonFunction(bank, k, {0, 0, 0});
    for (int p = 0; p < nPages; ++p) {
      for (int k = 0; k < 8; ++k) pPanel->SetButtonFunction(2, k, {Def::kSource, 0, 10 + 8 * p + k});
      pPanel->GetLCDPages().AddPage(PanelLCDPageObject());
      // The page must have been added before it is stored by index. It takes the keys just set:
      // page index 1 gets sources 18-25.
      pPanel->StoreLCDPage(p);
    }
    // The loop leaves the last page's keys in bank 2, for two pages sources 18-25; selecting page
    // 0 brings back 10-17.
    if (nPages > 0) pPanel->SelectLCDPage(0);
    else
      for (int k = 0; k < 8; ++k) pPanel->SetButtonFunction(2, k, {Def::kSource, 0, 10 + k});
    m_devices.AddDevice(pPanel);
    return pPanel;
  }
  // Runs the action inside the open sheet. The action must also get the sheet closed, since
  // panel.Edit returns only then. Further windows the action will raise are scripted through more,
  // before the sheet opens.
  void Edit(CNX_DownloadableDevice& panel, const std::function<void(CEditXYLCDPanel&)>& action,
            const std::function<void(uitest::ModalScript&)>& more = {}) {
    uitest::ModalScript script;
    // The cast is to a reference, so a sheet of another class throws instead of handing the action
    // a null.
    script.Sheet("", [&](CWnd& wnd) { action(dynamic_cast<CEditXYLCDPanel&>(wnd)); });
    if (more) more(script);
    panel.Edit(nullptr);
    // Anything still pending is a scripted window that never appeared.
    EXPECT_EQ(script.Pending(), 0);
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  CPreferences m_preferences;
  bool m_demo = false;
  int m_modified = 0;
  int m_sizeClass = 3;
};

