// "Copy Panels" as the router window's Copy opens it (through the
// registered flow, on a working copy of the device list): which panels
// each group lists, the brand, the buttons each group enables, the copies
// themselves, and what reaches the document after OK and Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/CopyPanels.h"
#include "editor/widgets/HintDialog.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace copypanels {

using C = CCopyPanels;

// Returns the rows in the order the list box holds them, so comparing the result with an expected
// vector checks order and duplicates as well as content.
std::vector<std::string> Items(CWnd& dlg, int nId) {
  auto* pList = static_cast<CListBox*>(dlg.GetDlgItem(nId));
  std::vector<std::string> out;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString text;
    pList->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// GetCurSel is negative when no row is selected; that case comes back as an empty string, which
// the tests use to expect "nothing selected".
std::string Selected(CWnd& dlg, int nId) {
  auto* pList = static_cast<CListBox*>(dlg.GetDlgItem(nId));
  if (pList->GetCurSel() < 0) return "";
  CString text;
  pList->GetText(pList->GetCurSel(), text);
  return text.GetString();
}

// Selects the "Copy To" rows as a Ctrl-click would, and tells the dialog.
void PickTargets(CWnd& dlg, const std::vector<int>& rows) {
  // An index of -1 addresses every row of a multiple-selection list, so this clears what the
  // dialog or an earlier call had selected. Selecting rows from code sends no LBN_SELCHANGE, so
  // the message at the end is what makes the dialog update its buttons.
  auto* pList = static_cast<CListBox*>(dlg.GetDlgItem(C::IDC_COPY_TO));
  pList->SetSel(-1, FALSE);
  for (int n : rows) pList->SetSel(n, TRUE);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(C::IDC_COPY_TO, LBN_SELCHANGE), 0);
}

// Walks the control ids from IDC_SOURCES to IDC_COMPLETE and gives one flag for each id. The
// expectations hold four flags, so these ids must stay consecutive and in this order; the last
// flag is the Complete button.
std::vector<bool> Buttons(CWnd& dlg) {
  std::vector<bool> out;
  for (int nId = C::IDC_SOURCES; nId <= C::IDC_COMPLETE; ++nId) out.push_back(uitest::Enabled(dlg, nId));
  return out;
}

class CopyPanelsTest : public ::testing::Test {
 protected:
  // The panel classes must be registered before Add can create a panel from its code, and
  // InstallCopyPanelsDialog must run before Copy calls the flow. The hint starts switched off so
  // that tests which don't script it never meet a second dialog.
  void SetUp() override {
    uitest::InitUi();
    // The windows must fit a 1366 x 768 screen.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    RegisterControlPanelClasses();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    m_context.SetSourceNames({"CAM1", "CAM2", "VTR1", "VTR2"});
    m_context.SetDestinationNames({"MON1", "MON2"});
    m_preferences.SetCopyPanelsHint(0);
    PanelEditorAccess access;
    // The editor reaches the preferences through this function, which hands out a pointer to a
    // member of the fixture. TearDown replaces the access with an empty one before that member is
    // destroyed.
    access.preferences = [this] { return &m_preferences; };
    InstallPanelEditorAccess(access);
    InstallCopyPanelsDialog();
  }
  void TearDown() override {
    unsetenv("VT_SCREEN_SIZE");
    CNX_RouterWindowFlows::Get().Reset();
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    InstallPanelEditorAccess({});
    // Checked last, after the flows are reset and help is closed, so a window still visible here
    // was left open by the test itself.
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // The code picks the class that CreateDevice builds, and the cast holds only for codes of
  // control panels. The brand is kept as the panel's transfer mode, which Copy later reads back as
  // the brand to open with.
  CControlPanel* Add(int nCode, int nId, const char* name, int nBrand = 0) {
    auto* pPanel = dynamic_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(nCode));
    EXPECT_NE(pPanel, nullptr) << nCode;
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName(name);
    pPanel->SetTransferMode(nBrand);
    m_devices.AddDevice(pPanel);
    return pPanel;
  }
  // The Copy command on the panel: the dialog over a working copy; the
  // working copy after OK, as the opener compares it.
  int Copy(const CControlPanel& source, int nGroup, const std::function<void(CDialog&)>& action,
           const std::function<void(uitest::ModalScript&)>& more = {}) {
    // The script answers modal windows, so it has to be filled before the flow opens the first
    // one. The action must end by clicking OK or Cancel, because the flow returns only when the
    // dialog closes.
    uitest::ModalScript script;
    script.Dialog(C::IDD, [&](CDialog& dlg) { action(dlg); });
    if (more) more(script);
    // Each call starts from a fresh copy of m_devices, so changes from an earlier Copy don't carry
    // over. The copy is a member because the tests inspect it after the dialog has gone.
    m_copy = std::make_unique<CNX_DeviceList>(m_devices);
    return CNX_RouterWindowFlows::Get().copyPanels(nullptr, *m_copy, source.GetPanelId(), nGroup,
                                                   source.GetTransferMode());
  }
  // Looks in the working copy of the latest Copy call, so it needs one to have run. A pointer from
  // it must not be kept across the next Copy, which replaces the list.
  CControlPanel* Copied(int nAddress) const { return m_copy->FindPanelByAddress(nAddress); }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Takes m_context in its initializer, so it must stay declared after it; members are then
  // destroyed in reverse, the scope before the context.
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  std::unique_ptr<CNX_DeviceList> m_copy;
  CPreferences m_preferences;
};

// Adds panels of several groups and opens the dialog from four of them. The expected rows come by
// name and not by address: ABA1-C at address 3 stands before ABA2-B at address 2.
TEST_F(CopyPanelsTest, EachGroupListsItsPanelsAndOffersItsButtons) {
  Add(0x20, 1, "ABA-A");
  Add(0x22, 2, "ABA2-B");
  Add(0x2D, 3, "ABA1-C");
  Add(0x00, 4, "XY-Norvex");
  CControlPanel* pTolvanXY = Add(0x00, 5, "XY-Tolvan", 1);
  Add(0x01, 6, "XY-Tolvan2", 1);
  CControlPanel* pSoft = Add(0x1C, 7, "Soft");
  CControlPanel* pSBA = Add(0x25, 8, "SBA");
  // A group selection of -1 means that the group box shows no entry, as for the soft panel in
  // group 4, whose lists are empty. The SBA panel opens group 0 without being listed there, so
  // "Copy From" has no selection.
  const struct {
    const char* name;
    const CControlPanel* source;
    int group;
    int groupSelection;
    bool brandVisible;
    int checkedBrand;
    std::vector<std::string> listed;
    std::string from;
  } cases[] = {
      {"ABA", m_devices.FindPanelByAddress(2), 3, 3, false, 228, {"ABA-A", "ABA1-C", "ABA2-B"}, "ABA2-B"},
      {"Tolvan XY", pTolvanXY, 0, 0, true, 229, {"XY-Tolvan", "XY-Tolvan2"}, "XY-Tolvan"},
      {"soft panel", pSoft, 4, -1, true, 228, {}, ""},
      {"SBA", pSBA, 0, 0, true, 228, {"XY-Norvex"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Copy(*c.source, c.group,
                   [&](CDialog& dlg) {
                     EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(C::IDC_GROUP))->GetCurSel(), c.groupSelection);
                     for (int nId : {C::IDC_BRAND_GROUP, C::IDC_NORVEX, C::IDC_TOLVAN})
                       EXPECT_EQ(uitest::Visible(dlg, nId), c.brandVisible) << nId;
                     // The brand button is checked even where the brand controls are hidden: the
                     // ABA source has brand 0 and expects 228, as the other brand 0 sources do;
                     // the brand 1 source expects 229.
                     EXPECT_TRUE(uitest::Checked(dlg, c.checkedBrand));
                     EXPECT_EQ(Items(dlg, C::IDC_COPY_FROM), c.listed);
                     EXPECT_EQ(Items(dlg, C::IDC_COPY_TO), c.listed);
                     EXPECT_EQ(Selected(dlg, C::IDC_COPY_FROM), c.from);
                     // No target is picked yet, so every button is off, whatever the group.
                     EXPECT_EQ(Buttons(dlg), (std::vector<bool>{false, false, false, false}));
                     // Picking rows 0 and 1 needs two listed panels, so only the ABA and the
                     // second case get here. The third button is expected on for group 3 alone.
                     if (c.listed.size() >= 2) {
                       PickTargets(dlg, {0, 1});
                       EXPECT_EQ(Buttons(dlg), (std::vector<bool>{true, true, c.group == 3, false}));
                     }
                     // Group and panel name both go into the file name, so the cases don't
                     // overwrite each other's picture, as in copy-panels-3-ABA2-B.png.
                     EXPECT_TRUE(uitest::Screenshot(
                         dlg, testenv::ArtifactPath(std::string("copy-panels-") + std::to_string(c.group) + "-" +
                                                    c.source->GetPanelName() + ".png")
                                  .c_str()));
                     for (const CString& fault : uitest::LayoutFaults(dlg)) ADD_FAILURE() << fault.GetString();
                     uitest::Click(dlg, IDCANCEL);
                   }),
              IDCANCEL);
  }
  // "Norvex" lists the other XY panels and selects the first; a group pick
  // lists that group.
  Copy(*pTolvanXY, 0, [&](CDialog& dlg) {
    uitest::Click(dlg, C::IDC_NORVEX);
    EXPECT_EQ(Items(dlg, C::IDC_COPY_FROM), (std::vector<std::string>{"XY-Norvex"}));
    EXPECT_EQ(Selected(dlg, C::IDC_COPY_FROM), "XY-Norvex");
    EXPECT_FALSE(uitest::Checked(dlg, C::IDC_TOLVAN));
    uitest::PickCombo(dlg, C::IDC_GROUP, "VPX-ABA");
    EXPECT_EQ(Items(dlg, C::IDC_COPY_TO).size(), 3u);
    // After a pick inside the dialog the first row becomes the source, although the panel the
    // dialog was opened for is not in this group.
    EXPECT_EQ(Selected(dlg, C::IDC_COPY_FROM), "ABA-A");
    EXPECT_FALSE(uitest::Visible(dlg, C::IDC_BRAND_GROUP));
    uitest::Click(dlg, IDCANCEL);
  });
}

// Source and twin share a name, so only the address tells them apart. The test shows that a copy
// goes by the panel picked and not by its name.
TEST_F(CopyPanelsTest, CopiesReachOnlyTheChosenPanelsNeverTheSource) {
  using Def = CNX_ButtonDefinition;
  auto* pSource = dynamic_cast<CNX_ABAPanel*>(Add(0x20, 1, "Same"));
  auto* pTwin = dynamic_cast<CNX_ABAPanel*>(Add(0x20, 2, "Same"));
  auto* pOther = dynamic_cast<CNX_ABAPanel*>(Add(0x20, 3, "Other"));
  pSource->SetKeyDefinition(5, {Def::kSource, 0, 3});
  // Kept to prove later that the document's twin is unchanged, since OK writes to the working copy
  // only.
  const ButtonFunctionTriple before = pTwin->GetKeyDefinition(5);
  // Categories onto the source itself and its namesake: only the namesake changes.
  EXPECT_EQ(Copy(*pSource, 3,
                 [&](CDialog& dlg) {
                   auto* pTo = static_cast<CListBox*>(dlg.GetDlgItem(C::IDC_COPY_TO));
                   std::vector<int> rows;
                   // Equal names leave the order of the two rows open, so the rows are found
                   // through the panel pointer stored with each one: all but address 3.
                   for (int i = 0; i < pTo->GetCount(); ++i)
                     if (static_cast<CControlPanel*>(pTo->GetItemDataPtr(i))->GetPanelId() != 3) rows.push_back(i);
                   PickTargets(dlg, rows);
                   uitest::Click(dlg, C::IDC_CATEGORIES);
                   uitest::Click(dlg, IDOK);
                 }),
            IDOK);
  EXPECT_EQ(Copied(2)->GetPanelName(), CString("Same"));
  EXPECT_EQ(dynamic_cast<CNX_ABAPanel*>(Copied(2))->GetKeyDefinition(5), (ButtonFunctionTriple{Def::kSource, 0, 3}));
  // The source was among the targets and still equals the document's panel, so copying a panel
  // onto itself changes nothing. The cast picks the comparison of the device base class.
  EXPECT_TRUE(*Copied(1) == static_cast<const CNX_DownloadableDevice&>(*pSource));
  EXPECT_TRUE(*Copied(3) == static_cast<const CNX_DownloadableDevice&>(*pOther));
  // The document's own panels are the opener's to change.
  EXPECT_EQ(pTwin->GetKeyDefinition(5), before);
  // Without a "Copy From" panel nothing changes.
  EXPECT_EQ(Copy(*pSource, 3,
                 [&](CDialog& dlg) {
                   static_cast<CListBox*>(dlg.GetDlgItem(C::IDC_COPY_FROM))->SetCurSel(-1);
                   PickTargets(dlg, {0, 1, 2});
                   uitest::Click(dlg, C::IDC_SOURCES);
                   uitest::Click(dlg, C::IDC_CATEGORIES);
                   uitest::Click(dlg, IDOK);
                 }),
            IDOK);
  // The second Copy began from a new working copy, so the twin's changed key from the first run is
  // gone and all three panels can be compared with the document.
  for (int n : {1, 2, 3}) EXPECT_TRUE(*Copied(n) == static_cast<const CNX_DownloadableDevice&>(*m_devices.FindPanelByAddress(n))) << n;
}

TEST_F(CopyPanelsTest, CompleteAsksFirstAndTheHintCanBeSwitchedOff) {
  CControlPanel* pSource = Add(0x4D, 1, "LCD-A");
  CControlPanel* pTarget = Add(0x4D, 2, "LCD-B");
  // Makes source and target differ in one button, so that a completed copy can be seen in the
  // comparison below.
  pSource->SetButtonFunction(CControlPanel::kSourceBank, 0, {1, 0, 3});
  m_preferences.SetCopyPanelsHint(1);
  // The order matters: the IDNO round also meets the hint and switches it off, and the IDYES round
  // then runs without scripting one.
  for (const int nAnswer : {IDNO, IDYES}) {
    EXPECT_EQ(Copy(
                  *pSource, 1,
                  [&](CDialog& dlg) {
                    // The hint comes once the dialog is up; ticking its box switches it off.
                    if (nAnswer == IDNO) {
                      // The preference drops to 0 only through the scripted hint, so waiting for
                      // it proves that the hint was shown and answered before the test goes on
                      // with the dialog.
                      EXPECT_TRUE(uitest::WaitFor([&] { return m_preferences.GetCopyPanelsHint() == 0; }));
                    }
                    PickTargets(dlg, {1});
                    // Group 1 offers only the complete copy; the three partial ones stay off even
                    // with a target picked.
                    EXPECT_EQ(Buttons(dlg), (std::vector<bool>{false, false, false, true}));
                    uitest::Click(dlg, C::IDC_COMPLETE);
                    uitest::Click(dlg, IDOK);
                  },
                  [&](uitest::ModalScript& script) {
                    if (nAnswer == IDNO)
                      script.Dialog(CHintDialog::IDD, [](CDialog& hint) {
                        EXPECT_EQ(static_cast<CHintDialog&>(hint).GetMessage(), CString(C::kHint));
                        uitest::Tick(hint, CHintDialog::IDC_DONT_SHOW, true);
                        uitest::Click(hint, IDOK);
                      });
                    // Answers the question raised by the Complete button. The answer decides
                    // whether the target is overwritten, while the dialog itself closes with OK in
                    // both rounds.
                    script.MessageBox("", C::kCompleteQuestion, nAnswer);
                  }),
              IDOK);
    // With IDNO the target must still equal the document's panel, with IDYES it must differ; one
    // comparison covers both rounds.
    EXPECT_EQ(*Copied(2) == static_cast<const CNX_DownloadableDevice&>(*pTarget), nAnswer == IDNO) << nAnswer;
    // The copy keeps the target's address and name.
    EXPECT_EQ(Copied(2)->GetPanelId(), 2);
    EXPECT_EQ(Copied(2)->GetPanelName(), CString("LCD-B"));
  }
  // Still 0 after the second round, so the hint stays off once its box was ticked.
  EXPECT_EQ(m_preferences.GetCopyPanelsHint(), 0);
}

}  // namespace copypanels
