// A main window as the programs build one: menu bar, accelerators, tool bar
// and status bar from the resource table; commands routed to the frame's
// table, their states from update handlers; pop-up menus answered by the
// harness; the client area painted by the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NonClientArea.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

using namespace mnu;

enum : UINT {
  IDR_MAINFRAME = 128,
  ID_FILE_NEW = 0xE100,
  ID_FILE_OPEN = 0xE101,
  ID_APP_EXIT = 0xE141,
  ID_EDIT_UNDO = 0xE12B,
  ID_EDIT_PASTE = 0xE125,
  ID_VIEW_LIVE = 32771,
  ID_VIEW_REFRESH = 32772,
  ID_INDICATOR_MODE = 32800,
  ID_POPUP_TAKE = 32810,
  ID_POPUP_CLEAR = 32811,
  ID_FILE_MRU_FIRST = 0xE110,
};

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame() {
    MapCommand(ID_FILE_NEW, [this] { ++newCount; });
    MapCommand(ID_FILE_OPEN, [this] { ++openCount; });
    MapCommand(ID_EDIT_UNDO, [this] { ++undoCount; });
    MapUpdateUI(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(canUndo); });
    MapCommand(ID_VIEW_LIVE, [this] { live = !live; });
    MapUpdateUI(ID_VIEW_LIVE, [this](CCmdUI* ui) {
      ui->SetCheck(live);
      ui->SetText(live ? "&Live (on)" : "&Live");
    });
    MapCommand(ID_VIEW_REFRESH, [this] { ++refreshCount; });
    MapUpdateUI(ID_INDICATOR_MODE, [this](CCmdUI* ui) {
      ui->Enable(TRUE);
      ui->SetText(live ? "LIVE" : "TEST");
    });
    MapCommand(ID_POPUP_TAKE, [this] { ++takeCount; });
    MapUpdateUI(ID_FILE_MRU_FIRST, [this](CCmdUI* ui) {
      if (recent) recent->UpdateMenu(ui);
    });
    MapCommandRange(ID_FILE_MRU_FIRST, ID_FILE_MRU_FIRST + 3, [this](UINT id) { openedRecent = id; });
    MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
      if (!answerHelp) return FALSE;
      ++helpCount;
      return TRUE;
    });
  }
  int helpCount = 0;
  bool answerHelp = false;
  CRecentFileList* recent = nullptr;
  UINT openedRecent = 0;
  int newCount = 0, openCount = 0, undoCount = 0, refreshCount = 0, takeCount = 0;
  bool canUndo = false;
  bool live = false;
  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;

 protected:
  int OnCreate(LPCREATESTRUCT cs) override {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_MODE, ID_INDICATOR_CAPS};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 3)) return -1;
    return 0;
  }
  void OnPaint() override {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    CRect box(20, 20, 120, 60);
    dc.FillSolidRect(&box, RGB(0, 0, 160));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText("Router 1", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
};

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    auto& rt = CResourceTable::Get();
    rt.SetFolder(UI_TEST_RESOURCES);
    rt.AddMenu(IDR_MAINFRAME, MenuTemplate{
                                  POPUP("&File", {MENUITEM("&New\tCtrl+N", ID_FILE_NEW), MENUITEM("&Open...", ID_FILE_OPEN),
                                                  SEPARATOR(), MENUITEM("E&xit", ID_APP_EXIT)}),
                                  POPUP("&Edit", {MENUITEM("&Undo\tCtrl+Z", ID_EDIT_UNDO), MENUITEM("&Paste", ID_EDIT_PASTE)}),
                                  POPUP("&View", {MENUITEM("&Live", ID_VIEW_LIVE), MENUITEM("&Refresh\tF5", ID_VIEW_REFRESH)}),
                              });
    rt.AddAccelerators(IDR_MAINFRAME, {{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
                                       {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
                                       {FVIRTKEY, VK_F5, ID_VIEW_REFRESH}});
    rt.AddToolBar(IDR_MAINFRAME, {ID_FILE_NEW, ID_FILE_OPEN, ID_SEPARATOR, ID_VIEW_LIVE});
    rt.AddFile(CResourceTable::Kind::Bitmap, IDR_MAINFRAME, "toolbar.bmp");
    rt.AddFile(CResourceTable::Kind::Icon, IDR_MAINFRAME, "router.ico");
    rt.AddString(IDR_MAINFRAME, "Router Control\n\nRouter");
    rt.AddString(ID_FILE_NEW, "Make a new router\nNew");
    frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    uitest::Drain();
  }
  void TearDown() override {
    if (frame) frame->DestroyWindow();  // deletes itself
  }
  CMainFrame* frame = nullptr;
};

TEST_F(Frames, TheFrameComesFromItsResources) {
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, CString("Router Control")) << "the title is the string's first line";
  EXPECT_NE(frame->GetIcon(TRUE), nullptr);
  ASSERT_NE(frame->GetMenu(), nullptr);
  EXPECT_EQ(frame->GetMenu()->GetMenuItemCount(), 3u);
  EXPECT_EQ(frame->m_wndToolBar.GetCount(), 4);
  EXPECT_EQ(frame->m_wndToolBar.GetItemID(2), ID_SEPARATOR);
  uitest::Screenshot(*frame, testenv::ArtifactPath("ui-frame.png").c_str());
  QImage img = uitest::Grab(*frame);
  // The client area shows what OnPaint drew, below the bars.
  CPoint inBox(25, 25);
  frame->ClientToScreen(&inBox);
  QPoint origin = frame->GetWidget()->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(img.pixelColor(inBox.x - origin.x(), inBox.y - origin.y()), QColor(0, 0, 160));
  CRect client;
  frame->GetClientRect(&client);
  EXPECT_LT(client.Height(), img.height()) << "the bars take their room";
}

TEST_F(Frames, MenuItemsTakeTheirStatesFromUpdateHandlers) {
  struct Case {
    UINT id;
    bool enabled;
    bool checked;
    const char* text;
  } before[] = {
      {ID_FILE_NEW, true, false, "&New"},
      {ID_EDIT_UNDO, false, false, "&Undo"},   // its handler says no
      {ID_EDIT_PASTE, false, false, "&Paste"}, // no handler at all
      {ID_VIEW_LIVE, true, false, "&Live"},
  };
  for (const auto& c : before) {
    SCOPED_TRACE(c.text);
    auto st = uitest::MenuItem(*frame, c.id);
    ASSERT_TRUE(st.found);
    EXPECT_EQ(st.enabled, c.enabled);
    EXPECT_EQ(st.checked, c.checked);
    EXPECT_EQ(st.text, CString(c.text));
  }
  EXPECT_TRUE(uitest::ChooseMenu(*frame, ID_FILE_NEW));
  EXPECT_EQ(frame->newCount, 1);
  EXPECT_FALSE(uitest::ChooseMenu(*frame, ID_EDIT_UNDO));
  EXPECT_EQ(frame->undoCount, 0);
  frame->canUndo = true;
  EXPECT_TRUE(uitest::ChooseMenu(*frame, ID_EDIT_UNDO));
  EXPECT_EQ(frame->undoCount, 1);
  EXPECT_TRUE(uitest::ChooseMenu(*frame, ID_VIEW_LIVE));
  auto live = uitest::MenuItem(*frame, ID_VIEW_LIVE);
  EXPECT_TRUE(live.checked);
  EXPECT_EQ(live.text, CString("&Live (on)"));
}

TEST_F(Frames, AcceleratorsRunCommandsUnlessTheyAreDisabled) {
  CWnd* client = frame;
  uitest::Key(client, 'N', MK_CONTROL);
  uitest::Drain();
  EXPECT_EQ(frame->newCount, 1);
  uitest::Key(client, VK_F5);
  uitest::Drain();
  EXPECT_EQ(frame->refreshCount, 1);
  uitest::Key(client, 'Z', MK_CONTROL);
  uitest::Drain();
  EXPECT_EQ(frame->undoCount, 0) << "the update handler disables Undo";
  frame->canUndo = true;
  uitest::Key(client, 'Z', MK_CONTROL);
  uitest::Drain();
  EXPECT_EQ(frame->undoCount, 1);
  uitest::Key(client, 'N');
  uitest::Drain();
  EXPECT_EQ(frame->newCount, 1) << "N without Ctrl is no accelerator";
}

TEST_F(Frames, AcceleratorsOfTheMainWindowWaitWhileABoxIsUp) {
  CWinApp app("Frames");
  app.m_pMainWnd = frame;
  uitest::ModalScript script;
  script.Any([&](ModalInfo& info) {
    ASSERT_EQ(info.kind, ModalKind::MessageBox);
    // The user presses Ctrl+N while the box asks: the box keeps the key.
    uitest::Key(info.wnd, 'N', MK_CONTROL);
    uitest::Drain();
    EXPECT_EQ(frame->newCount, 0);
    info.end(IDNO);
  });
  EXPECT_EQ(AfxMessageBox("Update the panel files?", MB_YESNO), IDNO);
  // Once it is answered the frame's keys work again.
  uitest::Key(frame, 'N', MK_CONTROL);
  uitest::Drain();
  EXPECT_EQ(frame->newCount, 1);
  app.m_pMainWnd = nullptr;
}

TEST_F(Frames, F1AsksForCommandHelpFirstAndFallsBackToTheAccelerators) {
  CResourceTable::Get().AddAccelerators(IDR_MAINFRAME + 1, {{FVIRTKEY, VK_F1, ID_FILE_NEW}});
  frame->LoadAccelTable(IDR_MAINFRAME + 1);
  // Without a command-help handler the key runs its accelerator.
  uitest::Key(frame, VK_F1);
  uitest::Drain();
  EXPECT_EQ(frame->newCount, 1);
  EXPECT_EQ(frame->helpCount, 0);
  // A frame that answers the command help takes the key.
  frame->answerHelp = true;
  uitest::Key(frame, VK_F1);
  uitest::Drain();
  EXPECT_EQ(frame->helpCount, 1);
  EXPECT_EQ(frame->newCount, 1);
  // Shift+F1 is not the command help.
  uitest::Key(frame, VK_F1, MK_SHIFT);
  uitest::Drain();
  EXPECT_EQ(frame->helpCount, 1);
}

// F1 in a window in front of the main frame: who answered it.
std::vector<std::string> g_helped;

enum : int { IDC_HELP_EDIT = 1200, IDD_HELP_PAGE = 650 };

// A dialog or page that answers the command help as "name", or has none
// of its own (an empty name).
template <class Base>
class CHelped : public Base {
 public:
  template <class... Args>
  explicit CHelped(const char* name, Args&&... args) : Base(std::forward<Args>(args)...), m_name(name) {
    if (!m_name.empty())
      this->MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
        g_helped.push_back(m_name);
        return TRUE;
      });
  }
  std::string m_name;
};

const DialogTemplate& HelpDialogTemplate() {
  static const DialogTemplate t{0, "Route Options", 160, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {EDITTEXT(IDC_HELP_EDIT, 7, 7, 100, 12, ES_AUTOHSCROLL),
                                 DEFPUSHBUTTON("OK", IDOK, 7, 30, 50, 14)}};
  return t;
}

// Who answered: the dialog or page by name, the frame, the help window at
// a topic, or nobody.
std::string Answered(const CMainFrame& frame) {
  std::string who = !g_helped.empty() ? g_helped.front() : frame.helpCount ? "frame" : "nobody";
  if (who == "nobody" && GetHelpState().visible) who = "topic " + std::to_string(GetHelpState().topic);
  return who;
}

struct F1Case {
  const char* window;
  bool modal;
  const char* answers;  // the dialog's own help, "" for none
  UINT topic;           // the dialog's topic, 0 for none
  const char* answered;
};

void PrintTo(const F1Case& c, std::ostream* os) { *os << c.window; }

class F1InFront : public Frames, public ::testing::WithParamInterface<F1Case> {};

// F1 asks the window in front for its help first, modal or not, and the
// main frame's only when the window has none.
TEST_P(F1InFront, AnswersWithTheWindowsOwnHelpBeforeTheFrames) {
  const F1Case& c = GetParam();
  CWinApp app("Frames");
  app.m_pMainWnd = frame;
  frame->answerHelp = true;
  g_helped.clear();
  CHelped<CDialog> dlg(c.answers, HelpDialogTemplate(), frame);
  dlg.SetHelpTopic(c.topic);
  std::string answered;
  auto pressF1 = [&](CWnd& d) {
    uitest::Key(d.GetDlgItem(IDC_HELP_EDIT), VK_F1);
    uitest::Drain();
    answered = Answered(*frame);
  };
  if (c.modal) {
    uitest::ModalScript script;
    script.Dialog(0, [&](CDialog& d) {
      pressF1(d);
      d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
  } else {
    ASSERT_TRUE(dlg.CreateIndirect(HelpDialogTemplate(), frame));
    dlg.ShowWindow(SW_SHOW);
    uitest::Drain();
    pressF1(dlg);
    dlg.DestroyWindow();
  }
  EXPECT_EQ(answered, c.answered) << c.window;
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  app.m_pMainWnd = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Frames, F1InFront,
                         ::testing::Values(F1Case{"modal dialog with its help", true, "dialog", 0, "dialog"},
                                           F1Case{"modeless dialog with its help", false, "dialog", 0, "dialog"},
                                           F1Case{"modal dialog with a topic", true, "", 41, "topic 41"},
                                           F1Case{"modeless dialog with a topic", false, "", 41, "topic 41"},
                                           F1Case{"modal dialog without help", true, "", 0, "frame"},
                                           F1Case{"modeless dialog without help", false, "", 0, "frame"}));

// In a sheet the page in front answers, from its own controls and from the
// sheet's buttons; a child window of the frame with a topic answers before
// the frame.
TEST_F(Frames, F1InASheetAsksItsPageAndInTheFrameItsFocusedChild) {
  CWinApp app("Frames");
  app.m_pMainWnd = frame;
  frame->answerHelp = true;
  g_helped.clear();
  static const DialogTemplate page{IDD_HELP_PAGE, "Levels", 160, 60, WS_CHILD | WS_CAPTION,
                                   {EDITTEXT(IDC_HELP_EDIT, 7, 7, 100, 12, ES_AUTOHSCROLL)}};
  CResourceTable::Get().AddDialog(page);
  CHelped<CPropertyPage> levels("page", static_cast<UINT>(IDD_HELP_PAGE));
  CPropertySheet sheet("Edit Levels", frame);
  sheet.AddPage(&levels);
  std::vector<std::string> answered;
  uitest::ModalScript script;
  script.Sheet("Edit Levels", [&](CWnd&) {
    uitest::Key(levels.GetDlgItem(IDC_HELP_EDIT), VK_F1);
    uitest::Drain();
    answered.push_back(Answered(*frame));
    g_helped.clear();
    uitest::Key(sheet.GetDlgItem(IDOK), VK_F1);
    uitest::Drain();
    answered.push_back(Answered(*frame));
    uitest::Click(sheet, IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_EQ(answered, (std::vector<std::string>{"page", "page"}));
  EXPECT_EQ(frame->helpCount, 0);

  g_helped.clear();
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 60, 40), frame, 1300));
  child.SetHelpTopic(52);
  child.SetFocus();
  uitest::Key(&child, VK_F1);
  uitest::Drain();
  EXPECT_EQ(Answered(*frame), "topic 52");
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  child.DestroyWindow();
  app.m_pMainWnd = nullptr;
}

// A box without a caption of its own, or asking for the application's
// name, carries the title the windows show (the main frame's, from the
// program's resources), not the program file's name.
TEST_F(Frames, MessageBoxesCarryTheProgramsTitle) {
  CWinApp app("frames");
  app.m_pMainWnd = frame;
  std::vector<CString> captions;
  uitest::ModalScript script;
  for (int i = 0; i < 3; ++i)
    script.Any([&](ModalInfo& info) {
      captions.push_back(info.caption);
      info.end(IDOK);
    });
  AfxMessageBox("Update the panel files?", MB_OK);
  ShowMessageBox(frame, "Saved.", AfxGetAppName(), MB_OK);
  ShowMessageBox(frame, "Saved.", "Poll", MB_OK);
  EXPECT_EQ(captions, (std::vector<CString>{"Router Control", "Router Control", "Poll"}));
  app.m_pMainWnd = nullptr;
}

// A window narrower than its title is widened so that the title bar shows
// the whole caption ("Searching for Downloadable Devices..." was cut).
TEST_F(Frames, ADialogIsAsWideAsItsTitle) {
  static const DialogTemplate narrow{0, "Searching for Downloadable Devices...", 100, 40,
                                     DS_MODALFRAME | WS_POPUP | WS_CAPTION, {LTEXT("Polling...", IDC_STATIC, 7, 7, 80, 8)}};
  CDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect(narrow, frame));
  // The window manager's title face (the desktop's sans serif in bold, 9
  // points) is wider than the dialogs' condensed face: the title fits in
  // it beside the icon and the bar's three buttons.
  QFont title(QStringLiteral("Sans"), 9);
  title.setBold(true);
  const QFontMetrics fm(title);
  const int text = fm.horizontalAdvance(QStringLiteral("Searching for Downloadable Devices..."));
  EXPECT_GE(dlg.GetWidget()->width(), text + 4 * fm.height());
  uitest::Screenshot(dlg, testenv::ArtifactPath("ui-dialog-title-width.png").c_str());
  // A window wide enough keeps its width.
  static const DialogTemplate wide{0, "Poll", 200, 40, DS_MODALFRAME | WS_POPUP | WS_CAPTION, {}};
  CDialog other;
  ASSERT_TRUE(other.CreateIndirect(wide, frame));
  CRect expected(0, 0, 200, 40);
  other.MapDialogRect(&expected);
  EXPECT_EQ(other.GetWidget()->width(), expected.Width());
  dlg.DestroyWindow();
  other.DestroyWindow();
}

// The room the bars take around the client, asked for right after a
// resize (before the frame lays its client out again) and on a frame that
// was never shown, is the room they take once the frame has settled.
TEST_F(Frames, CalcWindowRectMeasuresTheBarsBeforeTheClientIsLaidOut) {
  auto settledMargins = [](CFrameWnd& f) {
    CRect window, client;
    f.GetWindowRect(&window);
    f.GetClientRect(&client);
    return CSize(window.Width() - client.Width(), window.Height() - client.Height());
  };
  const CSize settled = settledMargins(*frame);
  ASSERT_GT(settled.cy, 0) << "menu, tool and status bars";
  CRect asked(0, 0, 500, 300);
  ::CalcWindowRect(frame->GetSafeHwnd(), &asked);
  EXPECT_EQ(asked.Width(), 500 + settled.cx);
  EXPECT_EQ(asked.Height(), 300 + settled.cy);

  for (CSize size : {CSize(700, 520), CSize(420, 260)}) {
    frame->MoveWindow(30, 30, size.cx, size.cy);
    CRect nonClient(0, 0, size.cx, 0);
    ::CalcWindowRect(frame->GetSafeHwnd(), &nonClient);
    EXPECT_EQ(nonClient.Height(), settled.cy) << "at once, " << size.cx;
    uitest::Drain();
    EXPECT_EQ(settledMargins(*frame).cy, settled.cy) << "settled, " << size.cx;
  }

  // A frame that was never shown: its client still has the size it was
  // made with, yet the bars are measured as they will be (the window
  // manager's frame comes only with the first showing).
  auto* hidden = new CMainFrame;
  ASSERT_TRUE(hidden->LoadFrame(IDR_MAINFRAME));
  hidden->MoveWindow(40, 40, 900, 640);
  CRect early(0, 0, 900, 0);
  ::CalcWindowRect(hidden->GetSafeHwnd(), &early);
  hidden->ShowWindow(SW_SHOW);
  uitest::Drain();
  CRect client;
  hidden->GetClientRect(&client);
  EXPECT_EQ(early.Height(), hidden->GetWidget()->height() - client.Height());
  hidden->DestroyWindow();
}

// A program saves where its window was with GetWindowRect and makes the
// window with that rectangle the next time: it opens just as large and just
// there, not larger by the frame and higher by its title bar each time.
TEST(FrameRectangle, AFrameMadeWithASavedWindowRectangleOpensTheSameSizeAndPlace) {
  uitest::InitUi();
  CRect saved(30, 30, 330, 230);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    auto* f = new CFrameWnd;
    ASSERT_TRUE(f->Create(nullptr, "Panel", WS_OVERLAPPEDWINDOW, saved));
    f->ShowWindow(SW_SHOW);
    uitest::Drain();
    CRect window, client;
    f->GetWindowRect(&window);
    f->GetClientRect(&client);
    auto text = [](const CRect& r) {
      return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom);
    };
    EXPECT_EQ(text(window), "30,30,330,230");
    EXPECT_LT(client.Width(), 300) << "the frame is inside the rectangle";
    CPoint origin(0, 0);
    f->ClientToScreen(&origin);
    EXPECT_GT(origin.y, window.top) << "the title bar is inside the rectangle";
    saved = window;
    f->DestroyWindow();
    uitest::Drain();
  }
}

// The window manager's close button (Qt's close) is WM_CLOSE, whose
// default handling destroys the frame, as the system's does: a program
// whose main window is closed so ends instead of running on unseen.
TEST_F(Frames, TheWindowManagersCloseDestroysTheFrame) {
  const HWND h = frame->GetSafeHwnd();
  frame->GetWidget()->close();
  uitest::Drain();
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  frame = nullptr;  // it deleted itself
}

// The screen the layouts measure against: off screen 1920 x 1080, or what
// VT_SCREEN_SIZE says; a size that makes no sense is not taken.
// The framework's View toggles show and hide the bars and carry the check
// mark while a bar shows; the recent-file list takes the place of its
// greyed "Recent File" item, one item an entry, each time the menu opens.
TEST_F(Frames, ViewTogglesAndTheRecentFilesOfTheMenu) {
  constexpr UINT kId = IDR_MAINFRAME + 3;
  CResourceTable::Get().AddMenu(
      kId, MenuTemplate{POPUP("&File", {MENUITEM("&New", ID_FILE_NEW), SEPARATOR(),
                                        MENUITEM("Recent File", ID_FILE_MRU_FIRST, MF_GRAYED), SEPARATOR(),
                                        MENUITEM("E&xit", ID_APP_EXIT)}),
                        POPUP("&View", {MENUITEM("&Toolbar", ID_VIEW_TOOLBAR),
                                        MENUITEM("&Status Bar", ID_VIEW_STATUS_BAR)})});
  CRecentFileList recent(4, "Frame Test Recent Files");
  auto* f = new CMainFrame;
  f->recent = &recent;
  ASSERT_TRUE(f->LoadFrame(kId));
  f->ShowWindow(SW_SHOW);

  uitest::MenuItemState item = uitest::MenuItem(*f, ID_FILE_MRU_FIRST);
  EXPECT_TRUE(item.found);
  EXPECT_FALSE(item.enabled);
  EXPECT_EQ(item.text, CString("Recent File"));
  recent.Add("/db/a.da4");
  recent.Add("/db/R&D.da4");
  for (int opened = 0; opened < 2; ++opened) {  // the second opening replaces the items
    item = uitest::MenuItem(*f, ID_FILE_MRU_FIRST);
    EXPECT_TRUE(item.enabled);
    EXPECT_EQ(item.text, CString("&1 /db/R&&D.da4"));
    EXPECT_EQ(uitest::MenuItem(*f, ID_FILE_MRU_FIRST + 1).text, CString("&2 /db/a.da4"));
    EXPECT_FALSE(uitest::MenuItem(*f, ID_FILE_MRU_FIRST + 2).found);
    EXPECT_TRUE(uitest::MenuItem(*f, ID_APP_EXIT).found);
  }
  EXPECT_TRUE(uitest::ChooseMenu(*f, ID_FILE_MRU_FIRST + 1));
  EXPECT_EQ(f->openedRecent, ID_FILE_MRU_FIRST + 1);

  for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
    ASSERT_NE(f->GetControlBar(id), nullptr) << id;
    EXPECT_TRUE(uitest::MenuItem(*f, id).checked) << id;
    EXPECT_TRUE(uitest::ChooseMenu(*f, id)) << id;
    EXPECT_FALSE(f->GetControlBar(id)->IsVisible()) << id;
    EXPECT_FALSE(uitest::MenuItem(*f, id).checked) << id;
    EXPECT_TRUE(uitest::ChooseMenu(*f, id)) << id;
    EXPECT_TRUE(f->GetControlBar(id)->IsVisible()) << id;
  }
  f->DestroyWindow();
}

TEST(ScreenMetrics, OffScreenSizeComesFromTheEnvironment) {
  uitest::InitUi();
  const struct {
    const char* env;
    int cx, cy;
  } cases[] = {{nullptr, 1920, 1080}, {"1366x768", 1366, 768}, {"800x600", 800, 600},
               {"1366", 1920, 1080},  {"0x0", 1920, 1080},      {"1366x768px", 1920, 1080}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env ? c.env : "unset");
    if (c.env) setenv("VT_SCREEN_SIZE", c.env, 1);
    else unsetenv("VT_SCREEN_SIZE");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.cx);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), c.cy);
    EXPECT_LE(GetSystemMetrics(SM_CYFULLSCREEN), c.cy);
    CDC dc;
    dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), c.cx);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), c.cy);
  }
  unsetenv("VT_SCREEN_SIZE");
}

TEST_F(Frames, ToolAndStatusBarsFollowTheUpdateHandlersWhenIdle) {
  EXPECT_TRUE(uitest::ClickToolButton(*frame, ID_FILE_OPEN));
  EXPECT_EQ(frame->openCount, 1);
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(uitest::ToolButton(*frame, ID_VIEW_LIVE).checked);
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), CString("TEST"));
  EXPECT_TRUE(uitest::ClickToolButton(*frame, ID_VIEW_LIVE));
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_TRUE(uitest::ToolButton(*frame, ID_VIEW_LIVE).checked);
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), CString("LIVE"));

  frame->SetMessageText("Connected to Router 1");
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), CString("Connected to Router 1"));
  frame->SetMessageText(ID_FILE_NEW);
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), CString("Make a new router")) << "the prompt's first line";
}

// While a menu is open the status bar's message pane shows the prompt of
// the highlighted item (its string up to the line break; nothing for an
// item without one) and, once the menu closes, the idle text. Pointing runs
// no command.
TEST_F(Frames, TheHighlightedMenuItemsPromptShowsInTheStatusBarUntilTheMenuCloses) {
  auto& rt = CResourceTable::Get();
  rt.AddString(AFX_IDS_IDLEMESSAGE, "Ready");
  rt.AddString(ID_VIEW_REFRESH, "Read the router's state again\nRefresh");
  frame->SetMessageText("Connected to Router 1");
  const struct {
    UINT id;
    const char* prompt;
  } rows[] = {
      {ID_FILE_NEW, "Make a new router"},
      {ID_FILE_OPEN, ""},
      {ID_VIEW_REFRESH, "Read the router's state again"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    ASSERT_TRUE(uitest::HighlightMenu(*frame, row.id));
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), CString(row.prompt));
    uitest::CloseMenus();
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), CString("Ready"));
  }
  EXPECT_EQ(frame->newCount, 0);
  EXPECT_EQ(frame->refreshCount, 0);
  uitest::Screenshot(*frame, testenv::ArtifactPath("frame-menu-prompt.png").c_str());
}

TEST_F(Frames, PopupMenusAreAnsweredByTheScript) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, ID_POPUP_TAKE, "&Take");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, ID_POPUP_CLEAR, "&Clear");
  uitest::ModalScript script;
  script.Any([](ModalInfo& info) {
    EXPECT_EQ(info.kind, ModalKind::PopupMenu);
    // Only what can be chosen: no separator, no grey item.
    EXPECT_EQ(info.items, (std::vector<std::pair<UINT, CString>>{{ID_POPUP_TAKE, "&Take"}}));
    info.end(ID_POPUP_TAKE);
  });
  script.Menu(ID_POPUP_TAKE);
  script.Menu(0);
  // Without TPM_RETURNCMD the choice comes as a command to the window.
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 100, frame));
  uitest::Drain();
  EXPECT_EQ(frame->takeCount, 1);
  // With it, the id comes back and no command follows.
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, frame), static_cast<BOOL>(ID_POPUP_TAKE));
  uitest::Drain();
  EXPECT_EQ(frame->takeCount, 1);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, frame), 0) << "dismissed";
  EXPECT_EQ(script.Pending(), 0);
}

// A menu opened where the pointer is (a right click) leaves the pointer
// outside it, so that a window manager whose focus follows the pointer does
// not take the focus from the program, which would close the menu at once.
TEST_F(Frames, APopupMenuAtThePointerOpensBesideIt) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, ID_POPUP_TAKE, "&Take");
  CPoint pointer(120, 140);
  frame->ClientToScreen(&pointer);
  QCursor::setPos(pointer.x, pointer.y);
  ASSERT_EQ(QCursor::pos(), QPoint(pointer.x, pointer.y));
  QRect placed;
  uitest::ModalScript script;
  script.Any([&](ModalInfo& info) {
    if (QWidget* popup = QApplication::activePopupWidget()) placed = popup->geometry();
    info.end(0);
  });
  menu.TrackPopupMenu(TPM_RETURNCMD, pointer.x, pointer.y, frame);
  ASSERT_FALSE(placed.isNull());
  EXPECT_FALSE(placed.contains(QPoint(pointer.x, pointer.y)));
  EXPECT_EQ(placed.topLeft(), QPoint(pointer.x + 1, pointer.y + 1));
}

}  // namespace

// On a screen with a window manager, a frame placed as soon as it is shown
// (the editor centres its frame then) goes there, whatever place it had at
// the show: the manager frames a window where it was when mapped, and a
// move that came before the framing is not lost (the frame stayed at 0,0,
// its title bar at the screen's edge). Offscreen windows are framed at once.
TEST(FramePlace, AFrameMovedRightAfterItsShowIsFramedWhereItWasMoved) {
  uitest::InitUi();
  if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
    GTEST_SKIP() << "no window manager frames the windows here";
  for (const bool placedBefore : {true, false}) {
    SCOPED_TRACE(placedBefore ? "placed at 0,0 before the show" : "at its place of creation");
    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "Placed", WS_OVERLAPPEDWINDOW));
    if (placedBefore) frame.MoveWindow(0, 0, 600, 400, FALSE);
    frame.ShowWindow(SW_SHOW);
    frame.MoveWindow(233, 84, 600, 400);
    QWidget* w = frame.GetWidget();
    EXPECT_TRUE(uitest::WaitFor([&] { return w->frameGeometry() != w->geometry() && w->pos() == QPoint(233, 84); }, 10000))
        << "frame at " << w->pos().x() << "," << w->pos().y();
    EXPECT_GE(w->frameGeometry().top(), 0);
    frame.DestroyWindow();
  }
}
