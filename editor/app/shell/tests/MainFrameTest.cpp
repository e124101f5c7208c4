// The editor's main frame without an engine: menus and their greyed
// commands, the minimum size, copy-data records, the zero-based switch,
// the start-up notifications and the start view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/app/shell/MainFrame.h"
#include "platform/win/MessageLoop.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/shell/StartView.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/utilities/MessageWindow.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/ui/paneledit/xylcd/NX_EditButtonColors.h"
#include "editor/ui/paneledit/xylcd/PanelDefaults.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "editor/widgets/FontDlg.h"
#include "engine/SharedSection.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/View.h"
#include "tools/testclient/RecordingWindow.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // A fresh profile: the frame keeps its bars there.
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    RegisterSadiraResources();
    m_doc = std::make_unique<CSadiraDoc>();
  }
  void Make(UINT id, BOOL workstation = FALSE, BOOL hidden = FALSE) {
    m_frame = std::make_unique<CMainFrame>(m_doc.get(), workstation, hidden);
    ASSERT_TRUE(m_frame->CreateFrame(id));
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
    m_doc.reset();
  }
  std::unique_ptr<CSadiraDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(MainFrameTest, CommandsOfMissingDialogsAndTheLogicalDatabaseAreGreyed) {
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  for (UINT id : {32780u, 32824u, 32823u, 57607u, 57606u, 32830u, 32882u, 169u, 139u, 170u, 32825u}) {
    const uitest::MenuItemState item = uitest::MenuItem(*m_frame, id);
    EXPECT_TRUE(item.found) << id;
    EXPECT_FALSE(item.enabled) << id;
  }
  // (New, Open and About belong to the application, which a test has not.)
  for (UINT id : {32769u, 32779u, 32795u, 32829u, 32828u, 32832u, 57604u})
    EXPECT_TRUE(uitest::MenuItem(*m_frame, id).enabled) << id;
  m_frame->UpdateControlBars();
  for (UINT id : {284u, 339u, 169u}) EXPECT_FALSE(uitest::ToolButton(*m_frame, id).enabled) << id;
  EXPECT_EQ(uitest::MenuItem(*m_frame, 32824).text, CString("&Backup Database..."));
}

// Save, in the menu and on the tool bar of both personalities, is there to
// take only while the database has changes.
TEST_F(MainFrameTest, SaveIsEnabledOnlyWhileTheDatabaseIsModified) {
  for (UINT menu : {4u, 402u}) {
    Make(menu, menu == 402u);
    m_frame->ShowWindow(SW_SHOW);
    for (BOOL modified : {FALSE, TRUE, FALSE}) {
      m_doc->SetModifiedFlag(modified);
      m_frame->UpdateControlBars();
      EXPECT_EQ(uitest::ToolButton(*m_frame, 57603u).enabled, modified != FALSE) << menu << " modified " << modified;
      const uitest::MenuItemState save = uitest::MenuItem(*m_frame, 57603u);
      if (save.found) {
        EXPECT_EQ(save.enabled, modified != FALSE) << menu << " modified " << modified;
      }
    }
    m_frame->DestroyWindow();
  }
}

TEST_F(MainFrameTest, MenusOfThePersonalities) {
  struct Case {
    UINT id;
    bool hasNew, hasUpdatePanels, hasMeshline;
  } cases[] = {{2, true, false, false}, {3, true, false, false}, {4, true, true, true}, {402, false, false, true}};
  for (const Case& c : cases) {
    Make(c.id, c.id == 402);
    EXPECT_EQ(uitest::MenuItem(*m_frame, 57600).found, c.hasNew) << c.id;
    EXPECT_EQ(uitest::MenuItem(*m_frame, 32832).found, c.hasUpdatePanels) << c.id;
    EXPECT_EQ(uitest::MenuItem(*m_frame, 32825).found, c.hasMeshline) << c.id;
    m_frame->DestroyWindow();
  }
}

// In the router personality without the panel features: the hard panels'
// font and the export of the database are there, the soft panels' font
// is not; the export only says that it is gone.
TEST_F(MainFrameTest, TheRouterPersonalityOffersHardPanelFontsAndExportDatabase) {
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  ASSERT_EQ(::GetProfileInt("Preferences", "Quillon", 0), 0u);
  EXPECT_TRUE(uitest::MenuItem(*m_frame, ID_HARD_PANEL_FONTS).enabled);
  EXPECT_FALSE(uitest::MenuItem(*m_frame, ID_SOFT_PANEL_FONTS).enabled);
  EXPECT_EQ(uitest::MenuItem(*m_frame, ID_EXPORT_DATABASE).text, CString("Export &Database..."));
  uitest::ModalScript script;
  script.MessageBox("", "TE no longer support exporting DB to XML file.", IDOK);
  EXPECT_TRUE(uitest::ChooseMenu(*m_frame, ID_EXPORT_DATABASE));
  EXPECT_EQ(script.Pending(), 0);
}

// View > Toolbar and View > Status Bar hide and show the bars, carry the
// check mark while the bar shows, and the next frame (the next start)
// shows them as they were left.
TEST_F(MainFrameTest, TheViewTogglesHideAndShowTheBarsAndAreRemembered) {
  struct Bar {
    UINT id;
    const char* key;
  } bars[] = {{ID_VIEW_TOOLBAR, "ToolBar"}, {ID_VIEW_STATUS_BAR, "StatusBar"}};
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  for (const Bar& b : bars) {
    SCOPED_TRACE(b.key);
    ASSERT_NE(m_frame->GetControlBar(b.id), nullptr);
    EXPECT_TRUE(m_frame->GetControlBar(b.id)->IsVisible());
    EXPECT_TRUE(uitest::MenuItem(*m_frame, b.id).checked);
    EXPECT_TRUE(uitest::ChooseMenu(*m_frame, b.id));
    EXPECT_FALSE(m_frame->GetControlBar(b.id)->IsVisible());
    EXPECT_FALSE(uitest::MenuItem(*m_frame, b.id).checked);
    EXPECT_EQ(::GetProfileInt("MainFrame", b.key, 1), 0u);
  }
  const std::string hidden = testenv::ArtifactPath("sadira-main-frame-without-bars.png");
  EXPECT_TRUE(uitest::Screenshot(*m_frame, hidden.c_str())) << hidden;
  m_frame->DestroyWindow();

  // The next start: both stay hidden until the user shows them again.
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  for (const Bar& b : bars) {
    SCOPED_TRACE(b.key);
    EXPECT_FALSE(m_frame->GetControlBar(b.id)->IsVisible());
    EXPECT_FALSE(uitest::MenuItem(*m_frame, b.id).checked);
    EXPECT_TRUE(uitest::ChooseMenu(*m_frame, b.id));
    EXPECT_TRUE(m_frame->GetControlBar(b.id)->IsVisible());
    EXPECT_EQ(::GetProfileInt("MainFrame", b.key, 0), 1u);
  }
  m_frame->DestroyWindow();
  Make(4);
  for (const Bar& b : bars) EXPECT_TRUE(m_frame->GetControlBar(b.id)->IsVisible()) << b.key;
}

// F1 in the frame opens help topic 722, not the contents (728).
TEST_F(MainFrameTest, F1AsksHelpTopic722) {
  CSadiraApp app;
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  uitest::Key(m_frame.get(), VK_F1);
  EXPECT_TRUE(GetHelpState().visible);
  EXPECT_EQ(GetHelpState().topic, 722u);
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

// The help topics of the editor's main windows open their pages of the
// user's guide: F1 in the router window, the Sources grid, a Stravel frame's
// sheet, an ABA panel's sheet, the poll window, and Help > Contents.
TEST_F(MainFrameTest, HelpTopicsOpenTheirGuidePages) {
  const std::string resources = testenv::MakeTempDir("resources");
  const std::string guide = std::string(GUIDE_SOURCE_DIR);
  ASSERT_EQ(symlink(guide.c_str(), (resources + "/guide").c_str()), 0);
  const CString before = CResourceTable::Get().GetFolder();
  CResourceTable::Get().SetFolder(resources.c_str());
  struct Case {
    UINT topic;
    const char* page;
    const char* section;
  } cases[] = {
      {722, "router-window.md", ""},                   // the router window
      {717, "logical-database.md", "Logical Sources"},  // the Sources grid
      {940, "stravel.md", "Edit a frame"},              // a Stravel frame's sheet
      {752, "panels.md", "Common tasks"},               // an ABA panel's sheet
      {701, "poll-and-download.md", ""},               // the poll window
      {728, "index.md", ""},                           // Help > Contents
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    HtmlHelp(0, "/opt/vantrel/sadira.chm", HH_HELP_CONTEXT, c.topic);
    HelpState st = GetHelpState();
    EXPECT_TRUE(st.visible);
    EXPECT_EQ(st.page, CString((resources + "/guide/").c_str()) + c.page);
    EXPECT_EQ(st.section, CString(c.section));
    EXPECT_EQ(st.title.Find("Help - "), 0) << st.title.GetString();
  }
  // And from the frame itself, as a user gets there (the program names its
  // help file "sadira.chm" beside it when it starts).
  CSadiraApp app;
  app.m_pszHelpFilePath = "sadira.chm";
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  uitest::Key(m_frame.get(), VK_F1);
  EXPECT_EQ(GetHelpState().page, CString((resources + "/guide/router-window.md").c_str()));
  EXPECT_EQ(GetHelpState().title, CString("Help - The router window"));
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  CResourceTable::Get().SetFolder(before);
}

// Every tool bar button carries a tool tip: its name.
TEST_F(MainFrameTest, ToolBarButtonsHaveTheirNamesAsToolTips) {
  const struct {
    UINT id;
    const char* tip;
  } buttons[] = {{57600, "New"},      {57601, "Open"},          {57603, "Save"},         {57607, "Print"},
                 {57664, "About"},    {170, "Levels"},          {169, "Sources"},        {139, "Destinations"},
                 {284, "Categories"}, {339, "Indexes"},         {32825, "Meshline"}};
  Make(4);
  for (const auto& b : buttons) {
    const uitest::ToolButtonState button = uitest::ToolButton(*m_frame, b.id);
    EXPECT_TRUE(button.found) << b.id;
    EXPECT_EQ(button.tip, CString(b.tip)) << b.id;
  }
}

TEST_F(MainFrameTest, MinimumSizeCopyDataAndZeroBasedSwitch) {
  Make(4);
  MINMAXINFO mmi{};
  m_frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 640);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 480);

  char bytes[] = "DDI line";
  COPYDATASTRUCT cds{7, sizeof bytes, bytes};
  EXPECT_EQ(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);

  EXPECT_EQ(CMainFrame::ToggledZeroBased(1), 0);
  EXPECT_EQ(CMainFrame::ToggledZeroBased(0), 1);
  EXPECT_EQ(CMainFrame::ToggledZeroBased(5), 1);
}

// The device command channel's relay: the frame installs itself while it
// lives and passes every copy-data record on, unchanged, to its target.
TEST_F(MainFrameTest, RelaysCopyDataToTheCurrentChannel) {
  class CTarget : public CWnd {
   public:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
      if (message == WM_COPYDATA) {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        kinds.push_back(static_cast<int>(cds->dwData));
        texts.emplace_back(static_cast<const char*>(cds->lpData));
        *pResult = 5;
        return TRUE;
      }
      return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    std::vector<int> kinds;
    std::vector<std::string> texts;
  } target;
  CRect rc(0, 0, 10, 10);
  ASSERT_TRUE(target.CreateEx(0, nullptr, "channel", WS_OVERLAPPED, rc, nullptr, 0));
  Make(4);
  ASSERT_EQ(GetCopyDataRelay(), static_cast<CCopyDataRelay*>(m_frame.get()));
  EXPECT_EQ(GetCopyDataRelay()->GetRelayWindow(), m_frame.get());
  GetCopyDataRelay()->SetCopyDataTarget(&target);
  char bytes[] = "I!T,1,0901";
  COPYDATASTRUCT cds{0, sizeof bytes, bytes};
  EXPECT_EQ(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 5);
  cds.dwData = 2;
  m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  EXPECT_EQ(target.kinds, (std::vector<int>{0, 2}));
  ASSERT_FALSE(target.texts.empty());
  EXPECT_EQ(target.texts[0], "I!T,1,0901");
  GetCopyDataRelay()->SetCopyDataTarget(nullptr);
  EXPECT_EQ(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);
  EXPECT_EQ(target.kinds.size(), 2u);
  m_frame->DestroyWindow();
  m_frame.reset();
  EXPECT_EQ(GetCopyDataRelay(), nullptr);
  target.DestroyWindow();
}

TEST_F(MainFrameTest, InitErrorSixAsksAndNeverReachesTheMessageWindow) {
  Make(4);
  const UINT initError = RegisterWindowMessage("RTTE_InitError");
  uitest::ModalScript script;
  script.MessageBoxContaining("using a database other than the one you just requested", IDNO);
  EXPECT_EQ(m_frame->SendMessage(initError, 6, 0), 1);
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(MainFrameTest, StartViewShowsTheSummaryAndTakesTheClosingMessage) {
  Make(2);
  auto* view = dynamic_cast<CStartView*>(m_frame->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->GetText().Find("Logical sources:"), -1);
  EXPECT_NE(view->GetText().Find("Errors:"), -1);
  EXPECT_EQ(view->SendMessage(CStartView::WM_FRAME_CLOSING, 0, 0), 1);
  EXPECT_TRUE(view->HasReleased());
}

// A personality's view: counts the logical-database commands it gets.
class CountingView : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    ++commands[LOWORD(wParam)];
    return TRUE;
  }
  std::map<UINT, int> commands;
};

TEST_F(MainFrameTest, WhileBusyCloseIsIgnoredAndTheSixCommandsAreGrey) {
  CSadiraApp app;
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  CountingView view;
  ASSERT_TRUE(view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_frame.get(), 0xE900));
  m_frame->SetActiveView(&view);
  const UINT six[] = {169, 139, 284, 339, 170, 32825};
  struct Case {
    BOOL busy;
    bool enabled;
  } cases[] = {{FALSE, true}, {TRUE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.busy ? "busy" : "not busy");
    app.m_bBusy = c.busy;
    m_frame->UpdateControlBars();
    for (UINT id : six) {
      if (uitest::MenuItem(*m_frame, id).found) {
        EXPECT_EQ(uitest::MenuItem(*m_frame, id).enabled, c.enabled) << id;
      }
      EXPECT_EQ(uitest::ToolButton(*m_frame, id).enabled, c.enabled) << id;
      view.commands.clear();
      m_frame->SendMessage(WM_COMMAND, id, 0);
      EXPECT_EQ(view.commands[id], c.enabled ? 1 : 0) << id;
    }
  }
  // Busy: the close request does nothing (no question, the frame stays).
  app.m_bBusy = TRUE;
  m_doc->SetModifiedFlag(TRUE);
  {
    uitest::ModalScript none;
    m_frame->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_TRUE(::IsWindow(m_frame->GetSafeHwnd()));
  EXPECT_TRUE(m_frame->IsWindowVisible());
  m_doc->SetModifiedFlag(FALSE);
  m_frame->SetActiveView(nullptr);
  view.DestroyWindow();
}

TEST_F(MainFrameTest, TheZeroBasedCommandTogglesTheApplicationsSwitch) {
  CSadiraApp app;
  Make(4);
  m_frame->ShowWindow(SW_SHOW);
  struct Case {
    int before, after;
    bool checkedBefore;
  } cases[] = {{1, 0, true}, {0, 1, false}, {5, 1, false}};
  for (const Case& c : cases) {
    app.m_bZeroBasedExports = c.before;
    EXPECT_EQ(uitest::MenuItem(*m_frame, ID_ZERO_BASED_EXPORT).checked, c.checkedBefore) << c.before;
    m_frame->SendMessage(WM_COMMAND, ID_ZERO_BASED_EXPORT, 0);
    EXPECT_EQ(app.m_bZeroBasedExports, c.after) << c.before;
  }
}

TEST_F(MainFrameTest, StartedHiddenItNeverShowsItself) {
  Make(4, FALSE, TRUE);
  EXPECT_FALSE(m_frame->IsWindowVisible());
  EXPECT_EQ(m_frame->SendMessage(WM_SHOWWINDOW, TRUE, 0), 0);
  EXPECT_FALSE(m_frame->IsWindowVisible());
}

TEST_F(MainFrameTest, InitErrorsReachTheListenerTheMessageWindowAndTheViews) {
  Make(4);
  CRecordingWindow listener;
  m_frame->m_hInitErrorListener = listener.GetSafeHwnd();
  // A view that counts the document's updates.
  struct Updates : CView {
    void OnUpdate(CView*, LPARAM, CObject*) override { ++count; }
    int count = 0;
  } updates;
  m_doc->AddView(&updates);
  const UINT initError = RegisterWindowMessage("RTTE_InitError");
  struct Case {
    WPARAM code;
    const char* box;      // the box it shows, or null
    bool windowShown;     // the message window afterwards
    int viewUpdates;
  } cases[] = {
      {200, nullptr, true, 0},
      {212, nullptr, true, 0},
      {100, nullptr, false, 1},
      {4, "Unable to open the database file", false, 0},
      {6, "using a database other than the one you just requested", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    updates.count = 0;
    listener.Clear();
    {
      uitest::ModalScript script;
      if (c.box) script.MessageBoxContaining(c.box, c.code == 6 ? IDNO : IDOK);
      EXPECT_EQ(m_frame->SendMessage(initError, c.code, 9), 1);
      EXPECT_EQ(script.Pending(), 0);
    }
    // A database that cannot be opened leads to File New (taken off the
    // queue here: the test has no engine to make a new database with).
    MSG posted{};
    const bool newPosted = ::PeekMessage(&posted, m_frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE) &&
                           posted.wParam == 57600;
    EXPECT_EQ(newPosted, c.code == 4);
    EXPECT_EQ(m_frame->GetMessageWindow()->IsWindowVisible() != FALSE, c.windowShown);
    EXPECT_EQ(updates.count, c.viewUpdates);
    ASSERT_TRUE(listener.WaitFor([&] { return !listener.Messages().empty(); }, 5000));
    EXPECT_EQ(listener.Messages()[0].message, CMainFrame::WM_INIT_ERROR_COPY);
    EXPECT_EQ(listener.Messages()[0].wParam, c.code);
    EXPECT_EQ(listener.Messages()[0].lParam, 9);
  }
  m_doc->RemoveView(&updates);
  m_frame->m_hInitErrorListener = 0;
}

TEST_F(MainFrameTest, StatusPanesFollowTheConnectionSettings) {
  Make(4);
  engine::SharedSection* section = engine::Section();
  ASSERT_NE(section, nullptr);
  struct Case {
    int type;
    int addresses;
    const char* kind;
    const char* detail;
  } cases[] = {
      {0, 0, "Local", "COM 2: 38400"},
      {1, 0, "Remote", "COM 2: 38400"},
      {2, 0, "TCP/IP", "0.0.0.0"},
      {2, 1, "TCP/IP", "127.0.0.1"},
      {7, 0, "UNKNOWN", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    {
      engine::SectionLock lock(section);
      section->settings.connectionType = c.type;
      section->settings.commPort = 2;
      section->settings.baudCode = 8;
      section->settings.ipCount = c.addresses;
      std::strcpy(section->settings.ipAddresses[0], "127.0.0.1");
    }
    m_frame->UpdateCommStatus();
    EXPECT_EQ(m_frame->GetStatusBar().GetPaneText(1), CString(c.kind));
    EXPECT_EQ(m_frame->GetStatusBar().GetPaneText(2), CString(c.detail));
  }
  engine::SectionLock lock(section);
  engine::ResetSectionSettings(*section);
}

// The frame on a real engine host, the document attached through it.
class MainFrameEngineTest : public SadiraDocFixture {
 protected:
  void SetUp() override {
    SadiraDocFixture::SetUp();
    RegisterSadiraResources();
    m_main = std::make_unique<CMainFrame>(m_doc.get(), FALSE, FALSE);
    ASSERT_TRUE(m_main->CreateFrame(4));
  }
  void TearDown() override {
    m_doc->SetModifiedFlag(FALSE);
    m_doc->QueryCloseDatabase();
    if (m_main && m_main->GetSafeHwnd()) m_main->DestroyWindow();
    m_main.reset();
    SadiraDocFixture::TearDown();
  }
  std::unique_ptr<CMainFrame> m_main;
};

TEST_F(MainFrameEngineTest, TheHostOutlivesSeveralPingRoundsWithOnlyTheEditorAttached) {
  JoinStudio();
  ASSERT_EQ(m_doc->GetMainWindowHandle(), m_main->GetSafeHwnd());
  CloseEngineSession(m_window->GetSafeHwnd());
  m_attached.clear();
  const int host = HostPid();
  ASSERT_NE(host, 0);
  // The fixture pings every second: five rounds, the frame answering.
  uitest::Drain(5000);
  EXPECT_EQ(HostPid(), host);
  EXPECT_EQ(GetClientCount(m_main->GetSafeHwnd()), 1);
}

TEST_F(MainFrameEngineTest, ButtonColorsAndPanelDefaultsRunFromThePreferencesMenu) {
  WriteProfileString("Preferences", "Quillon", "1");
  JoinStudio();
  m_main->ShowWindow(SW_SHOW);
  EXPECT_TRUE(uitest::MenuItem(*m_main, 32780u).enabled);
  std::remove(GetButtonColorsPath().GetString());
  {
    uitest::ModalScript script;
    script.Dialog(CNX_EditButtonColors::IDD, [](CDialog& dlg) {
      uitest::Tick(dlg, CNX_EditButtonColors::IDC_PRINT_COLORS, true);
      uitest::Click(dlg, IDOK);
    });
    script.Dialog(CPanelDefaults::IDD, [](CDialog& dlg) {
      uitest::PickCombo(dlg, CPanelDefaults::IDC_KEY_A, "Take");
      uitest::Click(dlg, IDOK);
    });
    m_main->SendMessage(WM_COMMAND, 32795u, 0);
    m_main->SendMessage(WM_COMMAND, 32780u, 0);
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_TRUE(m_doc->GetButtonColors()->UseColorsForKeyCaps());
  CNX_ButtonColor stored;
  EXPECT_EQ(stored.LoadFile(GetButtonColorsPath()), kStoredFileOk);
  EXPECT_TRUE(stored.UseColorsForKeyCaps());
  EXPECT_EQ(m_doc->GetPreferences()->GetFunctionKeyADefault(), 7);
  EXPECT_EQ(CPreferences().GetFunctionKeyADefault(), 7);
  WriteProfileString("Preferences", "Quillon", nullptr);
}

TEST_F(MainFrameEngineTest, TheSoftPanelFontGoesThroughTheFontDialogToTheEngine) {
  WriteProfileString("Preferences", "Quillon", "1");
  JoinStudio();
  m_main->ShowWindow(SW_SHOW);
  EXPECT_TRUE(uitest::MenuItem(*m_main, ID_SOFT_PANEL_FONTS).enabled);
  uitest::ModalScript script;
  script.Dialog(CFontDlg::IDD, [](CDialog& dlg) {
    auto* style = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CFontDlg::IDC_STYLE));
    ASSERT_NE(style, nullptr);
    style->SetCurSel(2);  // Bold
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
  });
  m_main->SendMessage(WM_COMMAND, ID_SOFT_PANEL_FONTS, 0);
  EXPECT_EQ(script.Pending(), 0);
  LOGFONT lf{};
  ASSERT_GE(GetSoftPanelFont(&lf), 0);
  EXPECT_GE(lf.lfWeight, 600);
  EXPECT_TRUE(m_doc->IsModified());
}

// The start view on a 1366 x 768 screen: every value stands in one column
// beside the labels; a picture of the main window goes to the artifacts.
TEST_F(MainFrameEngineTest, TheStartViewLinesUpItsValuesAndAPictureLandsInTheArtefacts) {
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  JoinStudio();
  m_main->ShowWindow(SW_SHOW);
  m_main->UpdateCommStatus();
  auto* view = dynamic_cast<CStartView*>(m_main->GetActiveView());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(m_doc->SetSystemName("Studio A"));
  m_doc->UpdateAllViews(nullptr);
  // Every line with a label and a value (the database, the router, the
  // counts, each level, errors and warnings).
  std::vector<int> lines;
  std::stringstream text(view->GetText().GetString());
  int n = 0;
  for (std::string line; std::getline(text, line); ++n)
    if (line.find('\t') != std::string::npos) lines.push_back(n);
  ASSERT_GE(lines.size(), 7u);
  int widestLabel = 0;
  for (int line : lines) widestLabel = std::max(widestLabel, static_cast<int>(view->GetCellRect(line, 0).right));
  const int valueLeft = view->GetCellRect(lines[0], 1).left;
  EXPECT_GT(valueLeft, widestLabel);
  for (int line : lines) {
    EXPECT_EQ(view->GetCellRect(line, 1).left, valueLeft) << line;
    EXPECT_EQ(view->GetCellRect(line, 1).top, view->GetCellRect(line, 0).top) << line;
  }
  const std::string path = testenv::ArtifactPath("sadira-main-frame.png");
  EXPECT_TRUE(uitest::Screenshot(*m_main, path.c_str())) << path;
  unsetenv("VT_SCREEN_SIZE");
}

// The editor started as a user starts it, with a database on its command
// line and a profile it has never written: the database opens and the File
// menu lists it under its recent files.
using SadiraStartTest = SadiraDocFixture;

TEST_F(SadiraStartTest, ACommandLineOpenWithAFreshProfileIsListedUnderRecentFiles) {
  const std::string site = DbPath("site.da4");
  StoreDatabase(site);
  if (HasFatalFailure()) return;

  CSadiraApp app;
  std::string program = "sadira";
  std::string database = site;
  char* argv[] = {program.data(), database.data(), nullptr};
  app.m_argc = 2;
  app.m_argv = argv;
  {
    uitest::ModalScript none;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(none.Seen().empty());
  }
  ASSERT_NE(app.m_pMainWnd, nullptr);
  EXPECT_EQ(std::string(app.GetActiveDocument()->GetPathName()), site);
  const uitest::MenuItemState recent = uitest::MenuItem(*app.m_pMainWnd, ID_FILE_MRU_FILE1);
  EXPECT_TRUE(recent.found);
  EXPECT_TRUE(recent.enabled);
  EXPECT_EQ(std::string(recent.text), "&1 " + site);
  EXPECT_FALSE(uitest::MenuItem(*app.m_pMainWnd, ID_FILE_MRU_FILE1 + 1).found);
  app.GetActiveDocument()->QueryCloseDatabase();
  app.ExitInstance();
}

}  // namespace
