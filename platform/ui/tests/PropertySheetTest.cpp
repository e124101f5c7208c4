// Property sheets and wizards as the programs use them: pages made when
// first shown, checks before leaving a page (a refusal keeps it), Apply
// enabled by changes, OK and Cancel reaching every page made, wizard
// buttons, jumps and skipped pages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/ui/Button.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/TabCtrl.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

// The two edit ids, IDC_SHEET_NAME and IDC_SHEET_PORT, stand in a property page and again in a
// wizard page. The tests therefore look controls up through their page, such as general or
// w.options, and not through the sheet.
enum : int {
  IDD_GENERAL = 601,
  IDD_LEVELS,
  IDD_ADVANCED,
  IDD_WIZ_NAME,
  IDD_WIZ_OPTIONS,
  IDD_WIZ_DONE,
  IDC_SHEET_NAME = 1101,
  IDC_SHEET_PORT,
  IDC_VIDEO,
  IDC_AUDIO,
  IDC_RETRIES,
  IDC_EXPRESS,
  IDC_SUMMARY,
};

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_3DLOOK;

// A page is constructed with just its template id, so these must be in CResourceTable before a
// sheet makes the page. Both fixtures add them in SetUp.
const DialogTemplate kTemplates[] = {
    {IDD_GENERAL, "General", 200, 90, kPageStyle,
     {LTEXT("&Name:", IDC_STATIC, 7, 9, 40, 8), EDITTEXT(IDC_SHEET_NAME, 50, 7, 100, 12, ES_AUTOHSCROLL),
      LTEXT("&Port:", IDC_STATIC, 7, 26, 40, 8), EDITTEXT(IDC_SHEET_PORT, 50, 24, 40, 12, ES_NUMBER)}},
    {IDD_LEVELS, "Levels", 200, 90, kPageStyle,
     {GROUPBOX("Switch", IDC_STATIC, 7, 7, 186, 40), AUTOCHECKBOX("&Video", IDC_VIDEO, 14, 19, 60, 10),
      AUTOCHECKBOX("&Audio", IDC_AUDIO, 14, 31, 60, 10)}},
    {IDD_ADVANCED, "Advanced", 200, 90, kPageStyle,
     {LTEXT("&Retries:", IDC_STATIC, 7, 9, 40, 8), EDITTEXT(IDC_RETRIES, 50, 7, 30, 12, ES_NUMBER)}},
    {IDD_WIZ_NAME, "New Router - Name", 220, 100, kPageStyle,
     {LTEXT("Type a name for the new router.", IDC_STATIC, 7, 7, 200, 8),
      EDITTEXT(IDC_SHEET_NAME, 7, 20, 120, 12, ES_AUTOHSCROLL),
      AUTOCHECKBOX("&Express set-up (skip the options)", IDC_EXPRESS, 7, 40, 160, 10)}},
    {IDD_WIZ_OPTIONS, "New Router - Options", 220, 100, kPageStyle,
     {LTEXT("&Port:", IDC_STATIC, 7, 9, 40, 8), EDITTEXT(IDC_SHEET_PORT, 50, 7, 40, 12, ES_NUMBER)}},
    {IDD_WIZ_DONE, "New Router - Finish", 220, 100, kPageStyle,
     {LTEXT("", IDC_SUMMARY, 7, 7, 200, 40)}},
};

// One log shared by every CLoggedPage, so that the order of calls across pages can be compared as
// "page:event" strings. It outlives a test, and a test step clears it right before the action it
// wants to see alone.
std::vector<std::string> g_log;

// A page that logs what the sheet asks of it.
class CLoggedPage : public CPropertyPage {
 public:
  CLoggedPage(UINT id, const char* name) : CPropertyPage(id), m_name(name) {}
  BOOL OnInitDialog() override {
    g_log.push_back(m_name + ":init");
    return CPropertyPage::OnInitDialog();
  }
  // The entry is written before the base class answers, so it records the attempt to activate and
  // not its success.
  BOOL OnSetActive() override {
    g_log.push_back(m_name + ":set");
    return CPropertyPage::OnSetActive();
  }
  // The base class runs first, since its answer picks the entry: a port of 500 on the general page
  // fails the range check there and is logged as "general:kill-refused".
  BOOL OnKillActive() override {
    BOOL ok = CPropertyPage::OnKillActive();
    g_log.push_back(m_name + (ok ? ":kill" : ":kill-refused"));
    return ok;
  }
  BOOL OnApply() override {
    g_log.push_back(m_name + ":apply");
    return CPropertyPage::OnApply();
  }
  void OnReset() override { g_log.push_back(m_name + ":reset"); }

 protected:
  std::string m_name;
};

class CGeneralPage : public CLoggedPage {
 public:
  CGeneralPage() : CLoggedPage(IDD_GENERAL, "general") {
    // Filling the edits raises EN_CHANGE too; only the user's changes count.
    MapControl(EN_CHANGE, IDC_SHEET_NAME, [this] { if (m_ready) SetModified(); });
    MapControl(EN_CHANGE, IDC_SHEET_PORT, [this] { if (m_ready) SetModified(); });
  }
  CString m_strName = "Main";
  int m_nPort = 10;

 protected:
  // The base class fills the edits from the members, which raises EN_CHANGE. Setting m_ready only
  // afterwards keeps that first filling from marking the page as changed and enabling Apply.
  BOOL OnInitDialog() override {
    BOOL r = CLoggedPage::OnInitDialog();
    m_ready = true;
    return r;
  }
  bool m_ready = false;

  // The range check must directly follow the exchange of its own control, because a failed DDV
  // call puts the focus back on the control exchanged last. Limits are inclusive. On reading,
  // m_nPort has already been written when the check sees it, so a refused 500 stands in the member
  // until a later valid read replaces it.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_SHEET_NAME, m_strName);
    DDX_Text(pDX, IDC_SHEET_PORT, m_nPort);
    DDV_MinMaxInt(pDX, m_nPort, 1, 99);
  }
};

class CLevelsPage : public CLoggedPage {
 public:
  CLevelsPage() : CLoggedPage(IDD_LEVELS, "levels") {
    MapCommand(IDC_VIDEO, [this] { SetModified(); });
  }
  // Video starts ticked, so the Apply test makes a real change by clearing it: 1 becomes 0 once
  // Apply has stored the page.
  int m_video = 1, m_audio = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Check(pDX, IDC_VIDEO, m_video);
    DDX_Check(pDX, IDC_AUDIO, m_audio);
  }
};

class CAdvancedPage : public CLoggedPage {
 public:
  CAdvancedPage() : CLoggedPage(IDD_ADVANCED, "advanced") {}
  // Zero means "no answer" to QuerySiblings, which goes on to the next page until one returns
  // something else. Only 7 gets an answer here, so a query of 8 ends at 0.
  LRESULT OnQuery(WPARAM w, LPARAM) { return w == 7 ? 42 : 0; }

 protected:
  // Returning TRUE ends the handling of the message, so the answer must be in *pResult by then.
  // Other messages have to reach the base class, or the page would lose its normal behaviour.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == PSM_QUERYSIBLINGS) {
      *pResult = OnQuery(wParam, lParam);
      return TRUE;
    }
    return CLoggedPage::OnWndMsg(message, wParam, lParam, pResult);
  }
};

class PropertySheets : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // The templates are registered again before each test, after the UI has been set up.
    for (const auto& t : kTemplates) CResourceTable::Get().AddDialog(t);
    g_log.clear();
  }
  // Clicks a tab of a sheet as the user does.
  static void ClickTab(CPropertySheet& sheet, int index) {
    // The click lands in the middle of the tab's own rectangle. A failed ASSERT here leaves only
    // this helper, so the calling test still runs on to its own checks.
    CTabCtrl* tab = sheet.GetTabControl();
    CRect r;
    ASSERT_TRUE(tab->GetItemRect(index, &r));
    uitest::ClickAt(tab, r.CenterPoint());
  }
};

TEST_F(PropertySheets, PagesAreMadeWhenFirstShownAndCheckedBeforeTheyAreLeft) {
  // The sheet is given pointers to the pages. Declaring the pages first means they are destroyed
  // after it.
  CGeneralPage general;
  CLevelsPage levels;
  CAdvancedPage advanced;
  CPropertySheet sheet("Router Settings");
  sheet.AddPage(&general);
  sheet.AddPage(&levels);
  sheet.AddPage(&advanced);
  uitest::ModalScript script;
  // DoModal blocks until the sheet closes, so what happens inside it is handed over beforehand:
  // this lambda runs while the sheet is up and must end by closing it.
  script.Sheet("Router Settings", [&](CWnd&) {
    EXPECT_EQ(g_log, (std::vector<std::string>{"general:init", "general:set"}));
    EXPECT_EQ(levels.GetSafeHwnd(), 0u) << "a page not yet shown has no window";
    uitest::Screenshot(sheet, testenv::ArtifactPath("ui-sheet-general.png").c_str());

    // Invalid data keeps the page, after the check's box.
    uitest::Retype(general, IDC_SHEET_PORT, "500");
    g_log.clear();
    // The range check's message box opens inside this click and is answered by the MessageBox
    // entry of the script, so the click returns only after the box is gone.
    ClickTab(sheet, 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The tab control is checked apart from the sheet, since a click could move its selection even
    // though the page stays: both must be back at 0.
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"general:kill-refused"}));

    uitest::Retype(general, IDC_SHEET_PORT, "12");
    g_log.clear();
    ClickTab(sheet, 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // The old page must agree to go before the new one is made, and a new page is initialised
    // before it is activated. The refused click above logged no "levels:init" for the same reason.
    EXPECT_EQ(g_log, (std::vector<std::string>{"general:kill", "levels:init", "levels:set"}));
    EXPECT_TRUE(levels.IsWindowVisible());
    EXPECT_FALSE(general.IsWindowVisible());
    uitest::Screenshot(sheet, testenv::ArtifactPath("ui-sheet-levels.png").c_str());

    // Coming back refills the page from its data.
    g_log.clear();
    ClickTab(sheet, 0);
    // There is no second "general:init": a page keeps its window while hidden and is only
    // activated again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"levels:kill", "general:set"}));
    EXPECT_EQ(uitest::Text(general, IDC_SHEET_PORT), CString("12"));
    uitest::Click(sheet, IDOK);
  });
  // This has to be registered before DoModal, even though it stands after the lambda whose click
  // brings the box up.
  script.MessageBox(nullptr, "Please enter an integer between 1 and 99.", IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(general.m_nPort, 12);
  EXPECT_EQ(advanced.GetSafeHwnd(), 0u);
}

// A page that never lets itself be shown.
class CRefusingPage : public CLoggedPage {
 public:
  CRefusingPage() : CLoggedPage(IDD_ADVANCED, "refusing") {}
  // The base call is made for its log entry and its result is dropped, so the test can tell a page
  // that was asked and refused from one that was never asked.
  BOOL OnSetActive() override {
    CLoggedPage::OnSetActive();
    return FALSE;
  }
};

TEST_F(PropertySheets, APageThatRefusesActivationLeavesTheFormerPageShown) {
  CGeneralPage general;
  CRefusingPage refusing;
  CPropertySheet sheet("Refusals");
  sheet.AddPage(&general);
  sheet.AddPage(&refusing);
  uitest::ModalScript script;
  script.Sheet("Refusals", [&](CWnd&) {
    g_log.clear();
    ClickTab(sheet, 1);
    // The refusing page is made and asked before the sheet learns that it will not show. The sheet
    // then returns to the general page without a further "general:set".
    EXPECT_EQ(g_log, (std::vector<std::string>{"general:kill", "refusing:init", "refusing:set"}));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);
    EXPECT_TRUE(general.IsWindowVisible());
    EXPECT_FALSE(refusing.IsWindowVisible());
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheets, ApplyFollowsChangesAndOkAndCancelReachEveryPageMade) {
  CGeneralPage general;
  CLevelsPage levels;
  CAdvancedPage advanced;
  CPropertySheet sheet("Router Settings");
  sheet.AddPage(&general);
  sheet.AddPage(&levels);
  sheet.AddPage(&advanced);
  uitest::ModalScript script;
  script.Sheet(nullptr, [&](CWnd&) {
    EXPECT_FALSE(uitest::Enabled(sheet, ID_APPLY_NOW)) << "nothing changed yet";
    ClickTab(sheet, 1);
    uitest::Tick(levels, IDC_VIDEO, false);
    EXPECT_TRUE(uitest::Enabled(sheet, ID_APPLY_NOW));
    g_log.clear();
    uitest::Click(sheet, ID_APPLY_NOW);
    // Apply first lets the active page check and store its data, then calls OnApply on the pages
    // made so far, in page order. The general page is included although nothing changed on it, and
    // the advanced page is left out because it has no window yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"levels:kill", "general:apply", "levels:apply"}));
    EXPECT_FALSE(uitest::Enabled(sheet, ID_APPLY_NOW));
    EXPECT_EQ(levels.m_video, 0);
    EXPECT_TRUE(sheet.IsWindowVisible()) << "Apply leaves the sheet up";
    EXPECT_EQ(general.QuerySiblings(7, 0), 0) << "a page not made does not answer";
    // Showing the advanced page creates its window, which turns the answer to the same query from
    // 0 into 42. It also brings the page into the resets that Cancel sends.
    ClickTab(sheet, 2);
    EXPECT_EQ(general.QuerySiblings(7, 0), 42);
    EXPECT_EQ(general.QuerySiblings(8, 0), 0);
    g_log.clear();
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(g_log, (std::vector<std::string>{"general:reset", "levels:reset", "advanced:reset"}));
  // Cancel only calls OnReset, and these pages just log it, so the 0 stored by Apply is not rolled
  // back to 1.
  EXPECT_EQ(levels.m_video, 0) << "what Apply stored stays";

  // Close after an irreversible change: Cancel greys, OK reads "Close".
  CPropertySheet again("Router Settings");
  again.AddPage(&general);
  again.AddPage(&levels);
  script.Sheet(nullptr, [&](CWnd&) {
    general.CancelToClose();
    EXPECT_EQ(uitest::Text(again, IDOK), CString("Close"));
    EXPECT_FALSE(uitest::Enabled(again, IDCANCEL));
    // Escape normally means Cancel. With Cancel greyed it has to take the OK route, or the
    // keyboard could not close the sheet this way.
    uitest::Key(uitest::Item(general, IDC_SHEET_NAME), VK_ESCAPE);
  });
  EXPECT_EQ(again.DoModal(), IDOK) << "Escape after CancelToClose closes with OK";
}

// The wizard: a name page that can jump past the options, an options page,
// and a last page that must be accepted.
class CWizName : public CLoggedPage {
 public:
  CWizName() : CLoggedPage(IDD_WIZ_NAME, "name") {}
  CString m_strName;
  int m_express = 0;

 protected:
  // The buttons belong to the sheet and keep the state the last page gave them, so a page sets
  // them whenever it becomes active. Passing only PSWIZB_NEXT greys Back on this first page.
  BOOL OnSetActive() override {
    GetParentSheet()->SetWizardButtons(PSWIZB_NEXT);
    return CLoggedPage::OnSetActive();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_SHEET_NAME, m_strName);
    DDX_Check(pDX, IDC_EXPRESS, m_express);
  }
  // The result steers the wizard: -1 stays, 0 goes to the next page in order, and a template id
  // jumps to that page. UpdateData comes first because the members hold old values until then.
  // With a name typed and Express ticked it returns IDD_WIZ_DONE, 606, and the options page is
  // passed over.
  LRESULT OnWizardNext() override {
    if (!UpdateData(TRUE)) return -1;
    if (m_strName.IsEmpty()) {
      AfxMessageBox("Please type a name.", MB_OK | MB_ICONEXCLAMATION);
      return -1;
    }
    return m_express ? IDD_WIZ_DONE : 0;
  }
};

class CWizOptions : public CLoggedPage {
 public:
  CWizOptions() : CLoggedPage(IDD_WIZ_OPTIONS, "options") {}
  int m_nPort = 5;
  bool m_skip = false;

 protected:
  // The refusal comes before the log entry and the button change, so a skipped page leaves no
  // "options:set" and does not disturb the buttons. The sheet then tries the next page in the same
  // direction.
  BOOL OnSetActive() override {
    if (m_skip) return FALSE;
    GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CLoggedPage::OnSetActive();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_SHEET_PORT, m_nPort);
    DDV_MinMaxInt(pDX, m_nPort, 1, 99);
  }
};

class CWizDone : public CLoggedPage {
 public:
  CWizDone(CWizName& name) : CLoggedPage(IDD_WIZ_DONE, "done"), m_nameePage(name) {}
  int m_finishes = 0;
  bool m_accept = true;

 protected:
  // The summary is built at each activation, as the user may have gone back and changed the name.
  // It reads the name page's member, which that page's OnWizardNext has already filled from its
  // edit.
  BOOL OnSetActive() override {
    GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    SetDlgItemText(IDC_SUMMARY, "The router \"" + m_nameePage.m_strName + "\" will be added.\nPress Finish.");
    return CLoggedPage::OnSetActive();
  }
  // The count goes up even when Finish is refused, so one refused and one accepted click give 2.
  BOOL OnWizardFinish() override {
    ++m_finishes;
    return m_accept;
  }
  CWizName& m_nameePage;
};

// Member order matters: done takes a reference to name, so name must be built first, and sheet
// comes last so that it is destroyed before the pages it points to. The order of the AddPage calls
// gives the indices 0, 1 and 2 used by the tests.
struct WizardParts {
  CWizName name;
  CWizOptions options;
  CWizDone done{name};
  CPropertySheet sheet{"New Router"};
  WizardParts() {
    sheet.AddPage(&name);
    sheet.AddPage(&options);
    sheet.AddPage(&done);
    sheet.SetWizardMode();
  }
};

// A button that does not exist and one that is hidden both count as not shown.
bool Shown(CWnd& sheet, int id) {
  CWnd* b = sheet.GetDlgItem(id);
  return b && b->IsWindowVisible();
}

TEST_F(PropertySheets, WizardWalksForwardAndBackWithItsButtons) {
  WizardParts w;
  uitest::ModalScript script;
  script.Sheet("New Router", [&](CWnd& s) {
    EXPECT_EQ(s.GetDlgItem(AFX_IDC_TAB_CONTROL), nullptr) << "no tabs in a wizard";
    EXPECT_FALSE(uitest::Enabled(s, ID_WIZBACK));
    EXPECT_TRUE(Shown(s, ID_WIZNEXT));
    EXPECT_FALSE(Shown(s, ID_WIZFINISH));
    uitest::Screenshot(s, testenv::ArtifactPath("ui-wizard-1.png").c_str());

    uitest::Click(s, ID_WIZNEXT);  // refused: no name
    EXPECT_EQ(w.sheet.GetActiveIndex(), 0);
    uitest::Type(w.name, IDC_SHEET_NAME, "Studio 4");
    uitest::Click(s, ID_WIZNEXT);
    EXPECT_EQ(w.sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(uitest::Enabled(s, ID_WIZBACK));
    uitest::Screenshot(s, testenv::ArtifactPath("ui-wizard-2.png").c_str());

    uitest::Click(s, ID_WIZBACK);
    EXPECT_EQ(w.sheet.GetActiveIndex(), 0);
    EXPECT_EQ(uitest::Text(w.name, IDC_SHEET_NAME), CString("Studio 4"));
    uitest::Click(s, ID_WIZNEXT);
    // Zero lies just under the lower limit of 1, so Next brings up the range message and stays on
    // index 1. The 7 typed afterwards passes.
    uitest::Retype(w.options, IDC_SHEET_PORT, "0");
    uitest::Click(s, ID_WIZNEXT);  // refused by the range check
    EXPECT_EQ(w.sheet.GetActiveIndex(), 1);
    uitest::Retype(w.options, IDC_SHEET_PORT, "7");
    uitest::Click(s, ID_WIZNEXT);
    EXPECT_EQ(w.sheet.GetActiveIndex(), 2);
    EXPECT_FALSE(Shown(s, ID_WIZNEXT));
    EXPECT_TRUE(Shown(s, ID_WIZFINISH));
    EXPECT_EQ(uitest::Text(w.done, IDC_SUMMARY), CString("The router \"Studio 4\" will be added.\nPress Finish."));
    uitest::Screenshot(s, testenv::ArtifactPath("ui-wizard-3.png").c_str());

    w.done.m_accept = false;
    uitest::Click(s, ID_WIZFINISH);
    EXPECT_TRUE(s.IsWindowVisible()) << "a refused Finish keeps the wizard";
    w.done.m_accept = true;
    uitest::Click(s, ID_WIZFINISH);
  });
  script.MessageBox(nullptr, "Please type a name.", IDOK);
  script.MessageBox(nullptr, "Please enter an integer between 1 and 99.", IDOK);
  // An accepted Finish ends the wizard with its own button id, not with IDOK as a tabbed sheet
  // does.
  EXPECT_EQ(w.sheet.DoModal(), static_cast<INT_PTR>(ID_WIZFINISH));
  EXPECT_EQ(w.name.m_strName, CString("Studio 4"));
  EXPECT_EQ(w.options.m_nPort, 7);
  EXPECT_EQ(w.done.m_finishes, 2);
}

TEST_F(PropertySheets, WizardJumpsToAPageAndSkipsPagesThatRefuse) {
  struct Case {
    bool express, skipOptions;
    std::vector<std::string> visits;  // OnSetActive calls after the first page
  } cases[] = {
      {false, false, {"options:set", "done:set"}},
      {true, false, {"done:set"}},
      {false, true, {"done:set"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "express " << c.express << " skip " << c.skipOptions);
    WizardParts w;
    w.options.m_skip = c.skipOptions;
    g_log.clear();
    std::vector<std::string> visits;
    uitest::ModalScript script;
    script.Sheet(nullptr, [&](CWnd& s) {
      uitest::Type(w.name, IDC_SHEET_NAME, "R");
      uitest::Tick(w.name, IDC_EXPRESS, c.express);
      g_log.clear();
      // Normally this takes two clicks, and one when the options page is jumped over or refuses.
      // The limit of 3 stops the loop if the wizard never reaches index 2, so the test fails
      // instead of hanging.
      for (int i = 0; i < 3 && w.sheet.GetActiveIndex() != 2; ++i) uitest::Click(s, ID_WIZNEXT);
      for (const auto& e : g_log)
        if (e.find(":set") != std::string::npos) visits.push_back(e);
      // Back from the last page goes to the one before it in order.
      uitest::Click(s, ID_WIZBACK);
      // Back follows page order and not the path taken: after an Express jump from 0 to 2 it still
      // lands on 1. Only when the options page refuses does it go on to 0.
      EXPECT_EQ(w.sheet.GetActiveIndex(), c.skipOptions ? 0 : 1);
      uitest::Click(s, IDCANCEL);
    });
    EXPECT_EQ(w.sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(visits, c.visits);
  }
}

}  // namespace

TEST_F(PropertySheets, CtrlTabAndCtrlPageKeysSwitchPagesFromAnyControl) {
  // From a control of the page, as from the tabs: Ctrl+Tab and Ctrl+PgDn go
  // to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before, round
  // the ends, each through the page's own check.
  struct Case {
    const char* name;
    UINT vk;
    UINT mods;
    int from;
    int to;
  } cases[] = {
      {"Ctrl+Tab", VK_TAB, MK_CONTROL, 0, 1},
      {"Ctrl+Tab at the end", VK_TAB, MK_CONTROL, 2, 0},
      {"Ctrl+Shift+Tab", VK_TAB, MK_CONTROL | MK_SHIFT, 1, 0},
      {"Ctrl+Shift+Tab at the start", VK_TAB, MK_CONTROL | MK_SHIFT, 0, 2},
      {"Ctrl+PgDn", VK_NEXT, MK_CONTROL, 1, 2},
      {"Ctrl+PgUp", VK_PRIOR, MK_CONTROL, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeneralPage general;
    CLevelsPage levels;
    CAdvancedPage advanced;
    // The third argument is the page to open on, so a case starts at its "from" index without
    // clicking there first.
    CPropertySheet sheet("Router Settings", nullptr, static_cast<UINT>(c.from));
    sheet.AddPage(&general);
    sheet.AddPage(&levels);
    sheet.AddPage(&advanced);
    uitest::ModalScript script;
    script.Sheet("Router Settings", [&](CWnd&) {
      CWnd* focus = uitest::FocusIn(sheet);
      EXPECT_TRUE(focus && sheet.GetActivePage()->IsChild(focus)) << "the keyboard starts on the page";
      // The key goes to the focused control inside the page, so the sheet has to catch it on the
      // way. At the ends the index wraps: with three pages, next from 2 is 0 and previous from 0
      // is 2.
      uitest::Key(focus, c.vk, c.mods);
      uitest::Drain();
      EXPECT_EQ(sheet.GetActiveIndex(), c.to);
      EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), c.to);
      EXPECT_TRUE(sheet.GetPage(c.to)->IsWindowVisible());
      uitest::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  }
}

TEST_F(PropertySheets, TabGoesFromTheTabsIntoThePageBeforeTheButtons) {
  CGeneralPage general;
  CLevelsPage levels;
  CPropertySheet sheet("Router Settings");
  sheet.AddPage(&general);
  sheet.AddPage(&levels);
  uitest::ModalScript script;
  script.Sheet("Router Settings", [&](CWnd&) {
    // The second page is made after the buttons; its controls still come
    // between the tabs and OK.
    ClickTab(sheet, 1);
    uitest::Drain();
    sheet.GetTabControl()->SetFocus();
    uitest::Key(sheet.GetTabControl(), VK_TAB);
    uitest::Drain();
    // The group box comes first in the levels template but takes no focus, so the first stop is
    // the Video box.
    EXPECT_EQ(uitest::FocusIn(sheet), levels.GetDlgItem(IDC_VIDEO));
    uitest::Key(uitest::FocusIn(sheet), VK_TAB, MK_SHIFT);
    uitest::Drain();
    EXPECT_EQ(uitest::FocusIn(sheet), sheet.GetTabControl());
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

namespace {

// A window that shows itself as it starts, before its modal loop does.
class CEarlyShownDialog : public CDialog {
 public:
  explicit CEarlyShownDialog(const DialogTemplate& t) : CDialog(t) {}

 protected:
  // Qt ignores a change of modality on a window that is already visible until it is hidden and
  // shown again. Showing the window here, before the modal loop starts, is therefore the hard case
  // for making it modal.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CenterWindow();
    ShowWindow(SW_SHOW);
    return TRUE;
  }
};

class CEarlyShownSheet : public CPropertySheet {
 public:
  using CPropertySheet::CPropertySheet;

 protected:
  BOOL OnInitDialog() override {
    BOOL r = CPropertySheet::OnInitDialog();
    ShowWindow(SW_SHOW);
    return r;
  }
};

// A window of the program behind the modal one, with a button that counts
// its clicks.
class CBehind : public CDialog {
 public:
  static constexpr int IDC_DELETE = 1190;
  CBehind() : CDialog(kTemplate) { MapCommand(IDC_DELETE, [this] { ++clicks; }); }
  int clicks = 0;
  static inline const DialogTemplate kTemplate{0, "Panels", 160, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                               {PUSHBUTTON("&Delete", IDC_DELETE, 7, 7, 60, 14)}};
};

// The modal window is the one Qt lets input through to, and a click
// through the window system on the window behind it does nothing.
void ExpectItBlocksTheWindowBehind(CWnd& modal, CBehind& behind) {
  EXPECT_EQ(QApplication::activeModalWidget(), modal.GetWidget());
  CWnd* button = behind.GetDlgItem(CBehind::IDC_DELETE);
  QWidget* bw = button->GetWidget();
  QWindow* window = bw->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, bw->mapTo(bw->window(), bw->rect().center()));
  uitest::Drain();
  EXPECT_EQ(behind.clicks, 0) << "the window behind took a click while the modal one was up";
}

struct EarlyShown {
  const char* what;
  // The callee sets ran from inside its modal callback, so the test can tell whether the checks in
  // there took place.
  std::function<void(CBehind&, bool& ran)> run;
};

// GoogleTest finds this by argument type and prints the short name in place of the raw bytes of
// the struct.
void PrintTo(const EarlyShown& c, std::ostream* os) { *os << c.what; }

class EarlyShownModal : public ::testing::TestWithParam<EarlyShown> {
 protected:
  void SetUp() override {
    uitest::InitUi();
    for (const auto& t : kTemplates) CResourceTable::Get().AddDialog(t);
  }
};

TEST_P(EarlyShownModal, IsModalAllTheSame) {
  CBehind behind;
  ASSERT_TRUE(behind.CreateIndirect(CBehind::kTemplate, nullptr));
  behind.MoveWindow(0, 0, 320, 120);
  uitest::Drain();
  // The window behind works before the modal one comes.
  CWnd* button = behind.GetDlgItem(CBehind::IDC_DELETE);
  QWidget* bw = button->GetWidget();
  QTest::mouseClick(bw->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    bw->mapTo(bw->window(), bw->rect().center()));
  uitest::Drain();
  // This proves that the same kind of click does reach the button. Without it, the later count of
  // 0 could just mean that the click missed.
  ASSERT_EQ(behind.clicks, 1);
  behind.clicks = 0;
  bool ran = false;
  GetParam().run(behind, ran);
  // If the modal window never came up, none of the checks in the callback would have run, and the
  // test would pass without having tested anything.
  EXPECT_TRUE(ran);
  behind.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EarlyShownModal,
    ::testing::Values(
        EarlyShown{"dialog",
                   [](CBehind& behind, bool& ran) {
                     static const DialogTemplate tmpl{0, "Copy Panels", 180, 80,
                                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                      {DEFPUSHBUTTON("OK", IDOK, 7, 50, 50, 14)}};
                     CEarlyShownDialog dlg(tmpl);
                     uitest::ModalScript script;
                     script.Dialog(0, [&](CDialog& d) {
                       ran = true;
                       ExpectItBlocksTheWindowBehind(d, behind);
                       // Ending the dialog here is what lets DoModal return.
                       d.EndDialog(IDOK);
                     });
                     dlg.DoModal();
                   }},
        EarlyShown{"sheet", [](CBehind& behind, bool& ran) {
                     // The page is looked up by IDD_GENERAL, which is why this fixture also
                     // registers the page templates.
                     CGeneralPage general;
                     CEarlyShownSheet sheet("Router Settings");
                     sheet.AddPage(&general);
                     uitest::ModalScript script;
                     script.Sheet("Router Settings", [&](CWnd& s) {
                       ran = true;
                       ExpectItBlocksTheWindowBehind(s, behind);
                       uitest::Click(s, IDCANCEL);
                     });
                     sheet.DoModal();
                   }}),
    [](const ::testing::TestParamInfo<EarlyShown>& info) { return std::string(info.param.what); });

}  // namespace
