// The program's resource table: strings, pictures by number and by name
// from the resources folder, and help pages by context number.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QSizeF>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <QToolButton>
#include <QUrl>
#include <QWidget>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

enum : UINT { IDS_READY = 700, IDS_NO_PORT, IDS_PORT_OF, IDB_STRIP = 800, IDI_ROUTER };

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    auto& rt = CResourceTable::Get();
    rt.SetFolder(UI_TEST_RESOURCES);
    rt.AddStrings({{IDS_READY, "Ready"},
                   {IDS_NO_PORT, "Cannot open port %1.\nCheck the cable."},
                   {IDS_PORT_OF, "Port %1 of router %2 (%1)"}});
    rt.AddFile(CResourceTable::Kind::Bitmap, IDB_STRIP, "toolbar.bmp");
    rt.AddFile(CResourceTable::Kind::Bitmap, "STRIP", "toolbar.bmp");
    rt.AddFile(CResourceTable::Kind::Icon, IDI_ROUTER, "router.ico");
  }
  void TearDown() override { HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0); }
};

TEST_F(Resources, StringsComeFromTheTableAndFormat) {
  EXPECT_EQ(AfxLoadString(IDS_READY), CString("Ready"));
  EXPECT_EQ(AfxLoadString(9999), CString()) << "a missing string is empty";
  CString s;
  EXPECT_FALSE(AfxLoadString(9999, s));

  char buf[4];
  EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_READY, buf, sizeof buf), 3) << "cut to the buffer";
  EXPECT_STREQ(buf, "Rea");

  AfxFormatString1(s, IDS_NO_PORT, "COM2");
  EXPECT_EQ(s, CString("Cannot open port COM2.\nCheck the cable."));
  AfxFormatString2(s, IDS_PORT_OF, "3", "Studio");
  EXPECT_EQ(s, CString("Port 3 of router Studio (3)")) << "each %n wherever it stands";
}

TEST_F(Resources, PicturesLoadByNumberAndByNameFromTheFolder) {
  EXPECT_EQ(CResourceTable::Get().FindFile(CResourceTable::Kind::Bitmap, IDB_STRIP),
            CString(UI_TEST_RESOURCES) + "/toolbar.bmp");
  EXPECT_TRUE(CResourceTable::Get().FindFile(CResourceTable::Kind::Bitmap, 12345).IsEmpty());
  for (bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "by number");
    CBitmap bmp;
    ASSERT_TRUE(byName ? bmp.LoadBitmap("STRIP") : bmp.LoadBitmap(IDB_STRIP));
    BITMAP info{};
    bmp.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 48);
    EXPECT_EQ(info.bmHeight, 15);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bmp);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(192, 192, 192));
    EXPECT_EQ(dc.GetPixel(8, 7), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(24, 7), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(40, 7), RGB(0, 0, 255));
    dc.SelectObject(old);
  }
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(12345));
}

TEST_F(Resources, IconsDrawWithTheirTransparency) {
  HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_ROUTER));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_ROUTER)), icon) << "loaded once, shared";
  EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(12345)), nullptr);
  CDC screen;
  screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap screenBmp;
  screenBmp.CreateCompatibleBitmap(&screen, 40, 40);  // colour, as the screen is
  CBitmap* old = dc.SelectObject(&screenBmp);
  CRect all(0, 0, 40, 40);
  dc.FillSolidRect(&all, RGB(0, 128, 0));
  ASSERT_TRUE(dc.DrawIconEx(4, 4, icon, 16, 16, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 128, 0)) << "the icon's transparent corner";
  EXPECT_EQ(dc.GetPixel(4 + 4, 4 + 4), RGB(0, 0, 160));
  EXPECT_EQ(dc.GetPixel(4 + 7, 4 + 4), RGB(255, 255, 255));
  dc.SelectObject(old);
  // The standard icons exist without any table.
  EXPECT_NE(LoadIcon(nullptr, IDI_QUESTION), nullptr);
}

TEST_F(Resources, HelpShowsThePageOfAContextNumberOrSaysThereIsNone) {
  struct Case {
    UINT topic;
    const char* page;  // file name, null: none
    const char* text;  // a piece of what is shown
  } cases[] = {
      {100, "100.html", "A router joins sources to destinations."},
      {200, "routing.html", "Choose a source, then a destination, then Take."},
      {300, nullptr, "no help for topic 300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    HWND h = HtmlHelp(0, "Sample.chm", HH_HELP_CONTEXT, c.topic);
    EXPECT_NE(h, 0u);
    HelpState st = GetHelpState();
    EXPECT_TRUE(st.visible);
    EXPECT_EQ(st.topic, c.topic);
    if (c.page) {
      EXPECT_EQ(st.page, CString(UI_TEST_RESOURCES) + "/help/sample/" + c.page);
    } else {
      EXPECT_TRUE(st.page.IsEmpty());
    }
    EXPECT_GE(st.text.Find(c.text), 0) << st.text.GetString();
    if (c.topic == 200) uitest::Screenshot(*CWnd::FromHandle(h), testenv::ArtifactPath("ui-help.png").c_str());
  }
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  EXPECT_FALSE(GetHelpState().visible);

  // Escape puts the window away, as its close box does; it opens again.
  HWND h = HtmlHelp(0, "Sample.chm", HH_HELP_CONTEXT, 100);
  ASSERT_TRUE(GetHelpState().visible);
  uitest::Key(CWnd::FromHandle(h), VK_ESCAPE);
  EXPECT_FALSE(GetHelpState().visible);
  HtmlHelp(0, "Sample.chm", HH_HELP_CONTEXT, 200);
  EXPECT_TRUE(GetHelpState().visible);
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);

  // The program object opens its own help file.
  CWinApp app("Sample");
  app.m_pszHelpFilePath = "sample.chm";
  app.WinHelp(100);
  EXPECT_EQ(GetHelpState().topic, 100u);
  EXPECT_TRUE(GetHelpState().visible);
}

// The user's guide behind the help window: a topic of the guide's map opens
// its page scrolled to its section, an unknown one the contents; the title
// says what is shown, Contents is a click away, Escape closes.
TEST_F(Resources, HelpOpensTheGuidePageAndSectionOfATopic) {
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES "/guided");
  const CString guide = CString(UI_TEST_RESOURCES) + "/guided/guide/";
  struct Case {
    const char* file;
    UINT topic;
    const char* page;
    const char* section;
    const char* title;
  } cases[] = {
      {"Guide.chm", 10, "routing.md", "", "Help - Routing"},
      {"/opt/bin/guide.chm", 20, "routing.md", "Salvos", "Help - Routing"},
      {"Other.chm", 20, "index.md", "", "Help - The guide"},
      {"Guide.chm", 99, "index.md", "", "Help - The guide"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " " << c.topic);
    HWND h = HtmlHelp(0, c.file, HH_HELP_CONTEXT, c.topic);
    ASSERT_NE(h, 0u);
    HelpState st = GetHelpState();
    EXPECT_TRUE(st.visible);
    EXPECT_EQ(st.page, guide + c.page);
    EXPECT_EQ(st.section, CString(c.section));
    EXPECT_EQ(st.title, CString(c.title));
  }
  // A section is scrolled to the top of the window; a page without one shows its top.
  CWnd* wnd = CWnd::FromHandle(HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 10));
  ASSERT_NE(wnd, nullptr);
  QWidget* w = uitest::InputWidget(wnd);
  ASSERT_NE(w, nullptr);
  QTextBrowser* browser = w->window()->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
  HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 20);
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
  uitest::Screenshot(*wnd, testenv::ArtifactPath("ui-help-guide.png").c_str());

  // Contents, then Escape.
  // (A "<path>" on a page is text the page quotes, not a tag that would
  // hide it and every line after it.)
  bool clicked = false;
  for (QToolButton* b : w->window()->findChildren<QToolButton*>()) {
    if (b->text() == "Contents") {
      b->click();
      clicked = true;
    }
  }
  EXPECT_TRUE(clicked);
  EXPECT_EQ(GetHelpState().page, guide + "index.md");
  EXPECT_EQ(GetHelpState().title, CString("Help - The guide"));
  EXPECT_GE(browser->toPlainText().indexOf("A box asks \"Save Changes to <path>?\" where <path> is the database's file."),
            0)
      << browser->toPlainText().toStdString();
  EXPECT_GE(browser->toPlainText().indexOf("Routing"), 0) << "the line after it";
  // The same page come back to by Back.
  browser->setSource(QUrl::fromLocalFile(QString::fromUtf8((guide + "routing.md").GetString())));
  browser->backward();
  EXPECT_GE(browser->toPlainText().indexOf("where <path> is the database's file."), 0)
      << browser->toPlainText().toStdString();
  uitest::Key(wnd, VK_ESCAPE);
  EXPECT_FALSE(GetHelpState().visible);
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
}

// A topic that several windows ask opens, asked from inside a dialog that
// has a line of its own in the guide's map, that dialog's place; asked from
// anywhere else the topic's own place (or the contents when there is none).
TEST_F(Resources, HelpOfASharedTopicOpensThePlaceOfTheDialogItIsAskedFrom) {
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES "/guided");
  const CString guide = CString(UI_TEST_RESOURCES) + "/guided/guide/";
  struct Case {
    UINT dialog;  // 0: asked from no dialog
    UINT topic;
    const char* page;
    const char* section;
    UINT form;
  } cases[] = {
      {300, 20, "routing.md", "Taking a source", 300},
      {0, 20, "routing.md", "Salvos", 0},
      {301, 20, "routing.md", "Salvos", 0},
      {300, 10, "routing.md", "", 0},
      {301, 30, "index.md", "", 301},
      {300, 30, "index.md", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " topic " << c.topic);
    const DialogTemplate tmpl{c.dialog, "Asks", 180, 80, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              {EDITTEXT(100, 7, 7, 100, 12, WS_TABSTOP), DEFPUSHBUTTON("OK", IDOK, 7, 50, 50, 14)}};
    HelpState st;
    if (c.dialog) {
      CDialog dlg(tmpl);
      uitest::ModalScript script;
      script.Dialog(0, [&](CDialog& d) {
        d.GetDlgItem(100)->SetFocus();
        uitest::Drain();
        HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, c.topic);
        st = GetHelpState();
        d.EndDialog(IDOK);
      });
      dlg.DoModal();
    } else {
      HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, c.topic);
      st = GetHelpState();
    }
    EXPECT_TRUE(st.visible);
    EXPECT_EQ(st.topic, c.topic);
    EXPECT_EQ(st.page, guide + c.page);
    EXPECT_EQ(st.section, CString(c.section));
    EXPECT_EQ(st.form, c.form);
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  }
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
}

// Help opened from a modal dialog is usable while the dialog is open: input
// through the window system (which the dialog's modality filters) scrolls
// the page and follows a link. It opens beside the dialog, not over it, and
// reads as a window.
TEST_F(Resources, HelpFromAModalDialogIsUsableBesideIt) {
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES "/guided");
  const CString guide = CString(UI_TEST_RESOURCES) + "/guided/guide/";
  static const DialogTemplate tmpl{0, "Edit Levels", 180, 80, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   {DEFPUSHBUTTON("OK", IDOK, 7, 50, 50, 14)}};
  CDialog dlg(tmpl);
  bool ran = false;
  uitest::ModalScript script;
  script.Dialog(0, [&](CDialog& d) {
    ran = true;
    d.MoveWindow(300, 200, 360, 180);
    uitest::Drain();
    CWnd* help = CWnd::FromHandle(HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 10));
    ASSERT_NE(help, nullptr);
    uitest::Drain();
    QWidget* w = help->GetWidget()->window();
    QWidget* dw = d.GetWidget()->window();
    EXPECT_FALSE(w->frameGeometry().intersects(dw->frameGeometry()))
        << "help at " << w->x() << "," << w->y() << " over the dialog at " << dw->x() << "," << dw->y();
    uitest::Screenshot(*help, testenv::ArtifactPath("ui-help-beside-modal.png").c_str());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Window);

    QTextBrowser* browser = w->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(w->windowHandle(), nullptr);
    w->activateWindow();
    browser->setFocus();
    uitest::Drain();
    const int top = browser->verticalScrollBar()->value();
    QTest::keyClick(w->windowHandle(), Qt::Key_PageDown);
    uitest::Drain();
    EXPECT_GT(browser->verticalScrollBar()->value(), top) << "the page scrolls while the dialog is open";

    // The contents page, then a click on its link.
    HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 99);
    uitest::Drain();
    ASSERT_EQ(GetHelpState().page, guide + "index.md");
    QTextCursor at;
    for (QTextBlock b = browser->document()->begin(); b.isValid() && at.isNull(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isAnchor()) {
          at = QTextCursor(browser->document());
          at.setPosition(it.fragment().position() + 1);
          break;
        }
    ASSERT_FALSE(at.isNull()) << "the contents page has a link";
    const QPoint p = browser->viewport()->mapTo(w, browser->cursorRect(at).center());
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    uitest::Drain();
    EXPECT_EQ(GetHelpState().page, guide + "routing.md") << "the link is followed while the dialog is open";
    d.EndDialog(IDOK);
  });
  dlg.DoModal();
  EXPECT_TRUE(ran);
  // The dialog's going leaves the help showing.
  EXPECT_TRUE(GetHelpState().visible);
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
}

// The help window closed, by Escape or by its window's close, gives the
// keyboard back to the dialog it was asked from, on the control that had it.
TEST_F(Resources, HelpClosedGivesTheKeyboardBackToTheDialogItCameFrom) {
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES "/guided");
  static const DialogTemplate tmpl{0, "Edit Levels", 180, 80, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   {EDITTEXT(100, 7, 7, 80, 12, WS_TABSTOP), EDITTEXT(101, 7, 25, 80, 12, WS_TABSTOP),
                                    DEFPUSHBUTTON("OK", IDOK, 7, 50, 50, 14)}};
  const struct Case {
    const char* what;
    void (*close)(CWnd& help);
  } cases[] = {
      {"Escape", [](CWnd& help) { uitest::KeyHere(VK_ESCAPE); (void)help; }},
      {"the window's close", [](CWnd& help) { help.SendMessage(WM_CLOSE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDialog dlg(tmpl);
    uitest::ModalScript script;
    script.Dialog(0, [&](CDialog& d) {
      d.MoveWindow(300, 200, 360, 180);
      CWnd* second = d.GetDlgItem(101);
      second->SetFocus();
      uitest::Drain();
      ASSERT_EQ(CWnd::GetFocus(), second);
      CWnd* help = CWnd::FromHandle(HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 10));
      ASSERT_NE(help, nullptr);
      help->GetWidget()->window()->activateWindow();
      help->SetFocus();
      uitest::Drain();
      ASSERT_NE(CWnd::GetFocus(), second) << "the help window has the keyboard";
      c.close(*help);
      uitest::Drain();
      EXPECT_FALSE(GetHelpState().visible);
      EXPECT_EQ(QApplication::activeWindow(), d.GetWidget()->window());
      EXPECT_EQ(CWnd::GetFocus(), second);
      d.EndDialog(IDOK);
    });
    dlg.DoModal();
  }
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
}

// The help window's first show in a program opens the page at its section
// as every later one does: the section's heading is the first line in
// sight, once the window is up and laid out.
TEST_F(Resources, TheFirstHelpOfAProgramOpensAtItsSection) {
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES "/guided");
  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(show == 0 ? "first show" : "shown again");
    // The help system's end: the next topic makes a new window, as the
    // program's first does.
    if (show == 0) HtmlHelp(0, nullptr, HH_UNINITIALIZE, 0);
    CWnd* wnd = CWnd::FromHandle(HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 20));
    ASSERT_NE(wnd, nullptr);
    uitest::Drain();
    QTextBrowser* browser = wnd->GetWidget()->window()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    // The heading at the top, or the page at its end where the section is
    // shorter than the window.
    QTextBlock heading;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
      if (b.text() == "Salvos") heading = b;
    ASSERT_TRUE(heading.isValid());
    const int top = static_cast<int>(browser->document()->documentLayout()->blockBoundingRect(heading).top());
    const QScrollBar* bar = browser->verticalScrollBar();
    EXPECT_TRUE(bar->value() == top || (bar->value() == bar->maximum() && bar->maximum() > 0 && top > bar->value() &&
                                        top < bar->value() + browser->viewport()->height()))
        << "the heading at " << top << ", scrolled to " << bar->value() << " of " << bar->maximum();
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  }
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
}

// Beside a window that leaves little room the help is narrowed to the
// room; beside one that leaves room it has its own size again.
TEST_F(Resources, HelpNarrowedBesideAWideWindowGrowsBackBesideANarrowOne) {
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES "/guided");
  HtmlHelp(0, nullptr, HH_UNINITIALIZE, 0);
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect avail = screen->availableGeometry();
  static const DialogTemplate tmpl{0, "Edit Levels", 180, 80, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   {DEFPUSHBUTTON("OK", IDOK, 7, 50, 50, 14)}};
  struct Case {
    const char* what;
    QRect front;  // where the window asking for help is
    bool full;    // the help has its own size
  };
  const Case cases[] = {
      {"narrow window", QRect(avail.left() + 20, avail.top() + 40, 300, 200), true},
      {"wide window", QRect(avail.left() + 20, avail.top() + 40, avail.width() - 400, avail.height() - 60), false},
      {"narrow window again", QRect(avail.left() + 20, avail.top() + 40, 300, 200), true},
  };
  QSize own;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDialog dlg(tmpl);
    uitest::ModalScript script;
    script.Dialog(0, [&](CDialog& d) {
      d.MoveWindow(c.front.x(), c.front.y(), c.front.width(), c.front.height());
      uitest::Drain();
      CWnd* help = CWnd::FromHandle(HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 10));
      ASSERT_NE(help, nullptr);
      uitest::Drain();
      const QSize size = help->GetWidget()->window()->size();
      if (own.isEmpty()) own = size;
      if (c.full) EXPECT_EQ(size, own);
      else EXPECT_LT(size.width(), own.width());
      d.EndDialog(IDOK);
    });
    dlg.DoModal();
  }
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
}

// Asked again from a window that leaves no room beside it, the help stays
// over it, but whole on the screen: not above its top or past its edges,
// and narrowed to a screen smaller than its own size (a 640 x 480 one).
TEST_F(Resources, HelpOverAWindowThatLeavesNoRoomStaysOnTheScreen) {
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES "/guided");
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect avail = screen->availableGeometry();
  CWnd* help = CWnd::FromHandle(HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 10));
  ASSERT_NE(help, nullptr);
  QWidget* w = help->GetWidget()->window();
  static const DialogTemplate tmpl{0, "Edit Logical Database", 180, 80, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   {DEFPUSHBUTTON("OK", IDOK, 7, 50, 50, 14)}};
  const QSize own = w->size();
  const struct {
    QPoint at;
    QSize size;
  } cases[] = {{QPoint(avail.left() + 40, avail.top() - 120), own},
               {QPoint(avail.right() - 100, avail.top() + 30), own},
               {QPoint(avail.left() + 20, avail.top() + 20), avail.size() + QSize(120, 80)}};
  for (const auto& c : cases) {
    const QPoint at = c.at;
    SCOPED_TRACE(testing::Message() << at.x() << "," << at.y() << " " << c.size.width() << "x" << c.size.height());
    w->move(at);
    w->resize(c.size);
    uitest::Drain();
    CDialog dlg(tmpl);
    uitest::ModalScript script;
    script.Dialog(0, [&](CDialog& d) {
      d.MoveWindow(avail.left(), avail.top(), avail.width(), avail.height());
      uitest::Drain();
      HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 10);
      uitest::Drain();
      EXPECT_TRUE(avail.contains(w->frameGeometry())) << "help at " << w->x() << "," << w->y() << " "
                                                      << w->width() << "x" << w->height();
      d.EndDialog(IDOK);
    });
    dlg.DoModal();
  }
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
}

// The pictures of a page take the help window's width: one wider than the
// window is drawn at the width the page has, its height in proportion, so
// nothing of it is cut and the page never scrolls sideways; one that fits,
// and the wide one in a window wide enough, keep their own size.
TEST_F(Resources, HelpPicturesWiderThanTheWindowAreScaledToItsWidth) {
  const std::string folder = testenv::MakeTempDir("help-pictures");
  const std::string guide = folder + "/guide";
  ASSERT_EQ(mkdir(guide.c_str(), 0700), 0);
  QImage wide(1200, 300, QImage::Format_RGB32);
  wide.fill(Qt::darkBlue);
  QImage small(100, 50, QImage::Format_RGB32);
  small.fill(Qt::darkGreen);
  ASSERT_TRUE(wide.save(QString::fromStdString(guide + "/wide.png")));
  ASSERT_TRUE(small.save(QString::fromStdString(guide + "/small.png")));
  std::FILE* f = std::fopen((guide + "/topics.map").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("guide 40 pictures.md\n", f);
  std::fclose(f);
  f = std::fopen((guide + "/pictures.md").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("# Pictures\n\n![wide](wide.png)\n\n![small](small.png)\n\n- A step:\n\n  ![wide in a list](wide.png)\n", f);
  std::fclose(f);
  CResourceTable::Get().SetFolder(folder.c_str());
  HtmlHelp(0, nullptr, HH_UNINITIALIZE, 0);

  struct Case {
    int width;  // the help window's
    bool fits;  // the wide picture at its own size
  } cases[] = {{420, false}, {1500, true}, {700, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    CWnd* help = CWnd::FromHandle(HtmlHelp(0, "Guide.chm", HH_HELP_CONTEXT, 40));
    ASSERT_NE(help, nullptr);
    QWidget* w = help->GetWidget()->window();
    w->resize(c.width, 500);
    uitest::Drain();
    QTextBrowser* browser = w->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    QTextDocument* doc = browser->document();
    const int view = browser->viewport()->width();
    std::vector<QSizeF> drawn;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
          // The size the layout draws it at, and where: inside the page's width.
          QAbstractTextDocumentLayout* layout = doc->documentLayout();
          const QSizeF size = layout->handlerForObject(QTextFormat::ImageObject)
                                  ->intrinsicSize(doc, it.fragment().position(), it.fragment().charFormat());
          drawn.push_back(size);
          EXPECT_LE(layout->blockBoundingRect(b).left() + size.width(), view);
        }
    ASSERT_EQ(drawn.size(), 3u);
    const QSizeF& first = drawn[0];
    const QSizeF& listed = drawn[2];
    EXPECT_EQ(drawn[1], QSizeF(100, 50)) << "the small picture keeps its size";
    if (c.fits) {
      EXPECT_EQ(first, QSizeF(1200, 300));
      EXPECT_EQ(listed, QSizeF(1200, 300));
    } else {
      EXPECT_LT(first.width(), view);
      EXPECT_GT(first.width(), view - 60) << "the picture takes the page's width";
      EXPECT_LT(listed.width(), first.width()) << "a picture in a list has the list's room";
      for (const QSizeF& s : {first, listed}) EXPECT_NEAR(s.height() * 4, s.width(), 4) << "its proportions kept";
    }
    EXPECT_LE(doc->documentLayout()->documentSize().width(), view) << "nothing reaches past the window";
    EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0) << "the page does not scroll sideways";
    uitest::Screenshot(*help, testenv::ArtifactPath("ui-help-pictures-" + std::to_string(c.width) + ".png").c_str());
  }
  HtmlHelp(0, nullptr, HH_UNINITIALIZE, 0);
  CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
}

}  // namespace
