// The program's run: where the wizard opens for its argument, and what
// Finish and Cancel leave behind (panel file, launchers, the control
// program started with the panel).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui/PropertySheet.h"
#include "platform/ui/testing/UiHarness.h"
#include "wizard/tests/IniSnapshot.h"
#include "wizard/ui/LumbrixApp.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"
#include "wizard/ui/tests/WizardFixture.h"
#include "platform/testing/FifoGuard.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::ReadFile;

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

class LumbrixAppTest : public WizardTest {
 protected:
  CLumbrixApp m_app;
};

TEST_F(LumbrixAppTest, TheArgumentDecidesWhereTheWizardOpens) {
  const std::string panel = Work("STUDIO.PAN");
  WriteTextFile(panel, "[Preferences]\nPanelStyle=MatrixPanel\nPanelName=Gallery\n");
  struct Case {
    std::string argument;
    int page;
    const char* title;
    std::string shownPanel;
    std::string shownDatabase;
  };
  const Case cases[] = {
      // The file names no database: the shown database path is empty.
      {panel, 1, "Lumbrix - Step 1 - Panel Location", panel, ""},
      {m_db, 2, "Lumbrix - Step 2 - Database Location", "", m_db},
      {"", 0, "Lumbrix", "", ""},
      {Work("notes.txt"), 0, "Lumbrix", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    uitest::ModalScript script;
    script.Sheet("", [&](CWnd& s) {
      Drive(s);
      EXPECT_EQ(ActiveIndex(), c.page);
      EXPECT_STREQ(Title(), c.title);
      EXPECT_EQ(std::string(m_active->m_strShownPanelPath), c.shownPanel);
      EXPECT_EQ(std::string(m_active->m_strShownDatabasePath), c.shownDatabase);
      // The keyboard starts on the page's first control, where there is one,
      // else on Next: Return goes on, never back.
      CWnd* focus = uitest::FocusIn(s);
      CPropertyPage* page = m_active->GetActivePage();
      if (c.page == 0)
        EXPECT_EQ(focus, s.GetDlgItem(ID_WIZNEXT));
      else
        EXPECT_TRUE(focus && page && page->IsChild(focus)) << (focus ? focus->GetDlgCtrlID() : -1);
      Cancel();
    });
    std::vector<CString> args;
    if (!c.argument.empty()) args.emplace_back(c.argument.c_str());
    EXPECT_EQ(m_app.RunWizard(args), IDCANCEL);
  }
}

TEST_F(LumbrixAppTest, ThePanelArgumentIsReadAtOnce) {
  const std::string panel = Work("Gallery.pan");
  WriteTextFile(panel, "[Preferences]\nPanelStyle=matrixpanel\nPanelName=Gallery\n[SourceGroup1]\nSource1=2\n");
  uitest::ModalScript script;
  script.Sheet("", [&](CWnd& s) {
    Drive(s);
    EXPECT_EQ(m_active->m_settings.panelStyle, WIZARD_STYLE_MATRIX);
    EXPECT_STREQ(m_active->m_settings.panelName, "Gallery");
    EXPECT_EQ(m_active->m_settings.sources, std::vector<int>{1});
    Cancel();
  });
  EXPECT_EQ(m_app.RunWizard({panel.c_str()}), IDCANCEL);
}

// A FIFO that no program writes given as the panel: the wizard opens at
// once, as on a panel file that names nothing, and leaves the FIFO.
TEST_F(LumbrixAppTest, AFifoForThePanelArgumentDoesNotHoldTheWizard) {
  const std::string panel = Work("Stuck.pan");
  testenv::FifoGuard guard(panel);
  ASSERT_TRUE(guard.Made());
  uitest::ModalScript script;
  script.Sheet("", [&](CWnd& s) {
    Drive(s);
    Cancel();
  });
  EXPECT_EQ(m_app.RunWizard({panel.c_str()}), IDCANCEL);
  EXPECT_FALSE(guard.Waited()) << "the wizard waited for the FIFO's other end";
  struct stat st {};
  EXPECT_TRUE(::lstat(panel.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

TEST_F(LumbrixAppTest, CancelLeavesTheFileTheLaunchersAndTheControlProgramAlone) {
  const std::string panel = Work("Kept.pan");
  WriteTextFile(panel, "[Preferences]\nPanelStyle=SingleBusPanel\nPanelName=Kept\n[Window]\nLeft=3\n[DatabasePath]\nPath=" +
                           m_db.substr(0, m_db.find_last_of('/')) + "\nFileName=studio.da4\n");
  const std::string before = ReadFile(panel);
  uitest::ModalScript script;
  script.Sheet("", [&](CWnd& s) {
    Drive(s);
    m_active->m_bDesktopShortcut = m_active->m_bStartMenuShortcut = m_active->m_bRunWhenComplete = TRUE;
    Next();
    Next();
    Next();
    uitest::Retype(Page(), IDC_NAME, "Changed");
    Cancel();
  });
  EXPECT_EQ(m_app.RunWizard({panel.c_str()}), IDCANCEL);
  EXPECT_EQ(ReadFile(panel), before);
  EXPECT_FALSE(Exists(m_desktop + "/Kept Panel.desktop"));
  EXPECT_FALSE(Exists(m_menu + "/Kept Panel.desktop"));
  EXPECT_TRUE(ControlProgramRun(300).empty());
}

TEST_F(LumbrixAppTest, FinishMakesBothLaunchersAndStartsTheControlProgramWithThePanel) {
  const std::string panel = Work("Studio A.pan");
  uitest::ModalScript script;
  script.Sheet("", [&](CWnd& s) {
    Drive(s);
    WalkFromWelcome(panel);
    Back();
    ASSERT_EQ(ActiveIndex(), 8);
    uitest::Tick(Page(), IDC_DESKTOP, true);
    uitest::Tick(Page(), IDC_START_MENU, true);
    EXPECT_TRUE(uitest::Checked(Page(), IDC_RUN));
    Next();
    Finish();
  });
  ASSERT_EQ(m_app.RunWizard({}), ID_WIZFINISH);
  EXPECT_TRUE(IniSnapshot::Load(panel).ok);

  // The control program got the panel path as its one argument.
  const std::vector<std::string> run = ControlProgramRun();
  ASSERT_FALSE(run.empty());
  EXPECT_EQ(run.front(), panel);
  EXPECT_EQ(run.size(), 2u);

  // The launchers: the file named after the panel file with " Panel", the
  // entry after the panel ("Studio" of step 3a) with an icon and the
  // categories a menu files it under, the control program with the quoted
  // panel path, and the install folder to work in.
  for (const std::string& folder : {m_desktop, m_menu}) {
    SCOPED_TRACE(folder);
    const std::string file = folder + "/Studio A Panel.desktop";
    IniSnapshot entry = IniSnapshot::Load(file);
    ASSERT_TRUE(entry.ok);
    auto value = [&](const char* key) {
      const IniSnapshot::Key* k = entry.Find("Desktop Entry", key);
      return k ? k->value : std::string("<missing>");
    };
    EXPECT_EQ(value("Type"), "Application");
    EXPECT_EQ(value("Name"), "Studio");
    EXPECT_EQ(value("Icon"), "video-display");
    EXPECT_EQ(value("Categories"), "AudioVideo;Video;");
    // The programs folder the wizard ran with goes along.
    const char* programs = std::getenv("VT_PROGRAM_DIR");
    const std::string env = programs && *programs ? "\"/usr/bin/env\" \"VT_PROGRAM_DIR=" + std::string(programs) + "\" " : "";
    EXPECT_EQ(value("Exec"), env + "\"" + m_program + "\" \"" + panel + "\"");
    EXPECT_EQ(value("Path"), m_work.substr(0, m_work.find_last_of('/')));
  }
}

TEST_F(LumbrixAppTest, LaunchersAndAControlProgramThatFailAreReportedAndTheRestStillRuns) {
  WriteTextFile(Work("not-a-folder"), "x");
  setenv("XDG_DESKTOP_DIR", Work("not-a-folder").c_str(), 1);
  const std::string missing = Work("no-such/pellum");
  setenv("VT_PELLUM_PATH", missing.c_str(), 1);
  const std::string panel = Work("Late.pan");
  uitest::ModalScript script;
  script.Sheet("", [&](CWnd& s) {
    Drive(s);
    m_active->m_bDesktopShortcut = m_active->m_bStartMenuShortcut = TRUE;
    WalkFromWelcome(panel);
    Finish();
  });
  ExpectBox(script, "Error", "The shortcut could not be created:\nLate Panel");
  ExpectBox(script, "Error", ("The control program could not be started:\n" + missing).c_str());
  ASSERT_EQ(m_app.RunWizard({}), ID_WIZFINISH);
  // The menu's launcher came after the failed one all the same.
  EXPECT_TRUE(Exists(m_menu + "/Late Panel.desktop"));
}

// The Start Menu shortcut is for all users; a user who may not write their
// applications folder gets one of their own and is told where it went.
TEST_F(LumbrixAppTest, AStartMenuShortcutTheUserMayNotMakeForAllUsersIsTheirOwnAndSaysSo) {
  WriteTextFile(Work("not-a-folder"), "x");
  setenv("XDG_DATA_DIRS", Work("not-a-folder/share").c_str(), 1);
  const std::string panel = Work("Own.pan");
  uitest::ModalScript script;
  script.Sheet("", [&](CWnd& s) {
    Drive(s);
    m_active->m_bStartMenuShortcut = TRUE;
    m_active->m_bRunWhenComplete = FALSE;
    WalkFromWelcome(panel);
    Finish();
  });
  const std::string own = m_dataHome + "/applications/Own Panel.desktop";
  ExpectBox(script, "Warning",
            ("The Start Menu shortcut is for all users, but you may not write their applications folder " +
             Work("not-a-folder/share") + "/applications.\nIt was made for you alone:\n" + own)
                .c_str());
  ASSERT_EQ(m_app.RunWizard({}), ID_WIZFINISH);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_TRUE(Exists(own));
}

// The argument is made absolute where it is parsed: a bare name is the file
// in the folder the wizard was started in, whatever folder it runs in later.
// A Windows drive path names nothing here: the wizard says so and opens at
// the welcome page. A panel whose database path is such a path is read all
// the same, and the user is told which path could not be used.
TEST_F(LumbrixAppTest, TheArgumentIsMadeAbsoluteOrRefusedWithItsReason) {
  const std::string panel = Work("Bare.pan");
  WriteTextFile(panel, "[Preferences]\nPanelName=Bare\n[DatabasePath]\nPath=..\\db\nFileName=Studio.da4\n");
  const std::string up = m_work.substr(0, m_work.find_last_of('/'));
  {
    uitest::ModalScript script;
    script.Sheet("", [&](CWnd& s) {
      Drive(s);
      EXPECT_EQ(ActiveIndex(), 1);
      EXPECT_EQ(std::string(m_active->m_strPanelPath), panel);
      EXPECT_STREQ(m_active->m_settings.panelName, "Bare");
      EXPECT_EQ(std::string(m_active->m_settings.databasePath), up + "/db/Studio.da4");
      Cancel();
    });
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_work);
    const INT_PTR result = m_app.RunWizard({"Bare.pan"});
    std::filesystem::current_path(before);
    EXPECT_EQ(result, IDCANCEL);
  }
  {
    uitest::ModalScript script;
    ExpectBox(script, "Error",
              "The file named on the command line cannot be opened:\n"
              "\"D:\\Panels\\STUDIO.PAN\" is a Windows drive path; it names nothing on this machine.");
    script.Sheet("", [&](CWnd& s) {
      Drive(s);
      EXPECT_EQ(ActiveIndex(), 0);
      EXPECT_STREQ(m_active->m_strPanelPath, "");
      Cancel();
    });
    EXPECT_EQ(m_app.RunWizard({"D:\\Panels\\STUDIO.PAN"}), IDCANCEL);
  }
  {
    WriteTextFile(panel, "[Preferences]\nPanelName=Bare\n[DatabasePath]\nPath=C:\\Router\\Data\nFileName=Studio.da4\n");
    uitest::ModalScript script;
    ExpectBox(script, "Error",
              ("The panel file " + panel + " names a router database that cannot be used here:\n"
               "\"C:\\Router\\Data\" is a Windows drive path; it names nothing on this machine.").c_str());
    script.Sheet("", [&](CWnd& s) {
      Drive(s);
      EXPECT_EQ(ActiveIndex(), 1);
      EXPECT_STREQ(m_active->m_settings.panelName, "Bare");
      EXPECT_STREQ(m_active->m_settings.databasePath, "");
      EXPECT_STREQ(m_active->m_strShownDatabasePath, "");
      Cancel();
    });
    EXPECT_EQ(m_app.RunWizard({panel.c_str()}), IDCANCEL);
  }
}

}  // namespace
