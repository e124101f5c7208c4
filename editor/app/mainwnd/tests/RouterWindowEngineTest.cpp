// The router window on a real engine host: the level list and the router
// name field against the engine, the check before a download, the panel
// channel's messages, and the command line's COMM and ACTION options.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "common/RouterImage.h"
#include "editor/ui/logicaldb/EditLevels.h"
#include "editor/ui/logicaldb/EditLevelsDialog.h"
#include "editor/ui/logicaldb/LevelListStatic.h"
#include "editor/ui/logicaldb/LogicalDatabaseSheetCommand.h"
#include "editor/ui/logicaldb/NX_EditCategories.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "engine/RouterEngine.h"
#include "engine/tests/EngineFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/FilePath.h"
#include "platform/core/KernelObjects.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using W = CNX_TessalineMainWnd;

// The document with its frame on the engine host, the router window in it.
class RouterWindowEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    uitest::InitUi();
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    setenv("XDG_DATA_HOME", testenv::MakeTempDir("data").c_str(), 1);
    EngineTest::SetUp();
    m_app = std::make_unique<CSadiraApp>();
    m_doc = std::make_unique<CSadiraDoc>();
    m_frame = std::make_unique<CMainFrame>(m_doc.get(), FALSE, FALSE);
    ASSERT_TRUE(m_frame->CreateFrame(4));
  }
  void TearDown() override {
    if (m_doc) {
      m_doc->SetModifiedFlag(FALSE);
      m_doc->QueryCloseDatabase();
    }
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
    m_doc.reset();
    m_app.reset();
    EngineTest::TearDown();
  }
  // A new default database (64 sources and destinations, levels 0-2) with
  // the document alone on the engine, shown in the window.
  void Start() {
    ASSERT_TRUE(Attach(DbPath("studio.da4").c_str()));
    {
      uitest::ModalScript none;
      ASSERT_TRUE(m_doc->OnNewDocument());
      ASSERT_TRUE(m_doc->OnNewDocument());
    }
    CloseEngineSession(m_window->GetSafeHwnd());
    m_attached.clear();
    {
      uitest::ModalScript none;
      ASSERT_TRUE(m_doc->OnNewDocument());
    }
    std::unique_ptr<W> view = W::Create(m_frame.get(), m_doc.get());
    ASSERT_TRUE(view);
    m_view = view.get();
    m_frame->AdoptPersonalityView(std::move(view));
    m_frame->ShowWindow(SW_SHOW);
    m_doc->UpdateAllViews(nullptr);
    uitest::Drain();
  }
  HWND Key() const { return m_frame->GetSafeHwnd(); }
  std::string EngineDatabase() {
    char path[1024] = "";
    GetDatabasePath(path);
    return path;
  }

  std::unique_ptr<CSadiraApp> m_app;
  std::unique_ptr<CSadiraDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
  W* m_view = nullptr;
};

TEST_F(RouterWindowEngineTest, TheLevelListAndATypedRouterName) {
  Start();
  CLevelListStatic& levels = *m_view->GetLevelList();
  ASSERT_EQ(levels.GetItemCount(), 3);
  CString size;
  size.Format("%dx%d", m_doc->GetPhysicalSources(0), m_doc->GetPhysicalDestinations(0));
  EXPECT_EQ(levels.GetItemText(0, 1), size);
  // A row never stays selected.
  levels.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(levels.GetSelectedCount(), 0u);

  m_doc->SetModifiedFlag(FALSE);
  uitest::Retype(*m_view->GetForm(), W::IDC_ROUTER_NAME, "Studio B");
  char name[256] = "";
  GetSystemName(name, Key());
  EXPECT_STREQ(name, "Studio B");
  EXPECT_TRUE(m_doc->IsModified());
  // The refresh puts the same name back: nothing to store.
  m_doc->SetModifiedFlag(FALSE);
  m_doc->UpdateAllViews(nullptr);
  EXPECT_EQ(uitest::Text(*m_view->GetForm(), W::IDC_ROUTER_NAME), CString("Studio B"));
  EXPECT_FALSE(m_doc->IsModified());
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-engine.png").c_str());
}

TEST_F(RouterWindowEngineTest, TheCheckBeforeADownload) {
  Start();
  // Without errors nothing is said, warnings or not.
  uitest::ModalScript none;
  EXPECT_TRUE(m_view->CheckDatabaseBeforeDownload(TRUE));
  EXPECT_EQ(W::DownloadRefusalText(2, 1),
            CString("The Router Database has 2 Error(s) and 1 Warning(s). You must correct all Errors before you can "
                    "download any Devices. "));
  EXPECT_EQ(W::DownloadRefusalText(3, 0),
            CString("The Router Database has 3 Error(s). You must correct all Errors before you can download any "
                    "Devices. "));
}

TEST_F(RouterWindowEngineTest, CommOptions) {
  Start();
  struct Row {
    int baud, code;
  } rows[] = {{2400, 4}, {4800, 5}, {9600, 6}, {1200, 6}, {19200, 7}, {38400, 8},
              {56700, 9}, {57600, 9}, {115000, 10}, {115200, 10}};
  for (const Row& r : rows) EXPECT_EQ(W::BaudRateCode(r.baud), r.code) << r.baud;
  const int port = m_doc->GetCommPort();
  m_app->m_options.comm = {{"mode", "TCPIP"}, {"port", "5"}, {"baud", "9600"}, {"addr", "127.0.0.9"}};
  m_view->RunCommandLineActions();
  EXPECT_EQ(m_doc->GetConnectionType(), 2);
  EXPECT_EQ(m_doc->GetCommPort(), port);
  EXPECT_EQ(m_doc->GetBaudRateCode(), 6);
  CString address;
  ASSERT_TRUE(m_doc->GetIpAddress(address, 0));
  EXPECT_EQ(address, CString("127.0.0.9"));
  m_app->m_options.comm = {{"mode", "serial"}, {"port", "3"}, {"baud", "57600"}};
  m_view->RunCommandLineActions();
  EXPECT_EQ(m_doc->GetConnectionType(), 0);
  EXPECT_EQ(m_doc->GetCommPort(), 2);
  EXPECT_EQ(m_doc->GetBaudRateCode(), 9);
}

TEST_F(RouterWindowEngineTest, ExportActionsKeepTheLevelCountWithinItsRange) {
  Start();
  const std::string txt = std::string(PathReplaceExtension(EngineDatabase().c_str(), ".txt"));
  struct Row {
    const char* levels;
    const char* header;
  } rows[] = {{"4", "[Router Info]\r\n64,64,3,8\r\n"}, {"20", "[Router Info]\r\n64,64,3,16\r\n"},
              {"12", "[Router Info]\r\n64,64,3,12\r\n"}};
  m_app->m_bHaveAction = TRUE;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.levels);
    std::remove(txt.c_str());
    m_app->m_options.action = {{"export", "txt"}, {"exportlevels", r.levels}};
    uitest::ModalScript script;
    script.Dialog(CExportToCadrelDlg::IDD, [](CDialog&) {});
    m_view->RunCommandLineActions();
    EXPECT_FALSE(m_app->m_bStopFlag);
    EXPECT_NE(testenv::ReadFile(txt).find(r.header), std::string::npos);
  }
  // The names-configuration export writes nothing and stops what follows.
  const std::string xml = std::string(PathReplaceExtension(EngineDatabase().c_str(), ".xml"));
  m_app->m_options.action = {{"export", "xml"}};
  m_view->RunCommandLineActions();
  EXPECT_TRUE(m_app->m_bStopFlag);
  struct stat st {};
  EXPECT_NE(stat(xml.c_str(), &st), 0);
}

TEST_F(RouterWindowEngineTest, SaveActionMarksTheDocumentAndSavesIt) {
  Start();
  const std::string path = EngineDatabase();
  m_doc->SetPathName(path.c_str(), FALSE);
  std::remove(std::string(PathReplaceExtension(path.c_str(), ".dev")).c_str());
  m_doc->SetModifiedFlag(FALSE);
  m_app->m_bHaveAction = TRUE;
  m_app->m_options.action = {{"save", "1"}};
  {
    uitest::ModalScript none;
    m_view->RunCommandLineActions();
  }
  EXPECT_FALSE(m_doc->IsModified());
  struct stat st {};
  EXPECT_EQ(stat(std::string(PathReplaceExtension(path.c_str(), ".dev")).c_str(), &st), 0);
  // A workstation database that was not found takes no action.
  m_app->m_bRequestedDatabaseFound = FALSE;
  m_doc->SetModifiedFlag(FALSE);
  m_view->RunCommandLineActions();
  EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(RouterWindowEngineTest, InDemoModeEveryDeviceCommandRefuses) {
  Start();
  ASSERT_TRUE(m_doc->SetDemoMode(TRUE));
  ASSERT_TRUE(m_doc->IsDemoMode());
  const UINT commands[] = {W::ID_POLL, W::ID_POLL_SELECTED, W::ID_POLL_FOLDER, W::IDC_DISCOVERY, W::ID_DOWNLOAD};
  for (UINT id : commands) {
    SCOPED_TRACE(id);
    {
      uitest::ModalScript script;
      script.MessageBox("Demo Mode", "This operation is not supported in demo mode.", IDOK);
      m_view->SendMessage(WM_COMMAND, id, 0);
      uitest::Drain();
    }
    EXPECT_TRUE(m_view->IsWindowEnabled()) << "the view is enabled again";
  }
  m_doc->SetDemoMode(FALSE);
}

TEST_F(RouterWindowEngineTest, DefineLevelsRunsTheRegisteredLevelDialog) {
  EXPECT_FALSE(CNX_RouterWindowFlows::FindCommand(W::IDC_DEFINE_LEVELS));
  logicalgrid::InstallLevelsCommand();
  Start();
  CWnd& form = *m_view->GetForm();
  ASSERT_TRUE(uitest::Enabled(form, W::IDC_DEFINE_LEVELS));
  struct Case {
    const char* what;
    const char* sources;  // typed into the logical source count; null: untouched
    bool modified;
  } cases[] = {{"OK without a change", nullptr, false}, {"80 sources", "80", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_doc->SetModifiedFlag(FALSE);
    {
      uitest::ModalScript script;
      script.MessageBoxContaining("may invalidate your logical mappings", IDOK);
      script.Dialog(CEditLevelsDialog::IDD, [&](CDialog& d) {
        if (c.sources) uitest::Retype(d, CEditLevelsDialog::IDC_SOURCES, c.sources);
        uitest::Click(d, IDOK);
      });
      uitest::Click(form, W::IDC_DEFINE_LEVELS);
      uitest::Drain();
    }
    EXPECT_EQ(m_doc->IsModified() != FALSE, c.modified);
  }
  EXPECT_EQ(m_doc->GetRouterImage()->GetSourceCount(), 80);
  // The engine holds what the dialog stored.
  CRouterImage stored;
  PullLogicalDatabaseFromEngine(Key(), stored);
  EXPECT_EQ(stored.GetSourceCount(), 80);
  CNX_RouterWindowFlows::InstallCommand(W::IDC_DEFINE_LEVELS, nullptr);
}


// Watches the image mutex from another thread while the test's thread
// runs a command: the longest time another program could not take it, and
// how long the command went on after the mutex was last free again
// (program milliseconds).
class ImageMutexWatch {
 public:
  ImageMutexWatch() : m_h(CreateMutex(nullptr, FALSE, "InitializeRouterImage")) {
    m_thread = std::thread([this] {
      DWORD heldSince = 0;
      bool held = false;
      while (!m_stop) {
        const DWORD now = GetTickCount();
        if (WaitForSingleObject(m_h, 0) == WAIT_OBJECT_0) {
          ReleaseMutex(m_h);
          if (held) {
            m_longestHeld = std::max<DWORD>(m_longestHeld, now - heldSince);
            m_freedAt = now;
          }
          held = false;
        } else if (!held) {
          held = true;
          heldSince = now;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  ~ImageMutexWatch() {
    Stop();
    CloseHandle(m_h);
  }
  // Ends the watch when the command has returned.
  void Stop() {
    if (!m_thread.joinable()) return;
    m_ended = GetTickCount();
    m_stop = true;
    m_thread.join();
  }
  DWORD LongestHeld() const { return m_longestHeld; }
  DWORD AfterRelease() const { return m_freedAt ? m_ended - m_freedAt : 0; }

 private:
  HANDLE m_h;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  DWORD m_longestHeld = 0, m_freedAt = 0, m_ended = 0;
};

// An edit of the logical database or the levels is stored under the image
// mutex, a second's pause on each side of the store, and two seconds pass
// after the release before the window goes on.
TEST_F(RouterWindowEngineTest, EditedDefinitionsAreStoredUnderTheImageMutexWithItsPauses) {
  logicalgrid::InstallLevelsCommand();
  logicalgrid::InstallLogicalDatabaseSheet();
  Start();
  CWnd& form = *m_view->GetForm();
  m_doc->GetRouterImage()->GetCategoryNames().Add("VTR ");
  struct Case {
    const char* what;
    UINT command;
  } cases[] = {{"Define Levels", W::IDC_DEFINE_LEVELS}, {"Sources", W::IDC_SOURCES}};
  // A quarter of real time: the watch samples in real time, and a thread
  // held up on a loaded machine must not eat the margins below.
  const double scale = GetTimeScale();
  SetTimeScale(0.25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uitest::ModalScript script;
    if (c.command == W::IDC_DEFINE_LEVELS) {
      script.MessageBoxContaining("may invalidate your logical mappings", IDOK);
      script.Dialog(CEditLevelsDialog::IDD, [&](CDialog& d) {
        uitest::Retype(d, CEditLevelsDialog::IDC_SOURCES, "80");
        uitest::Click(d, IDOK);
      });
    } else script.Sheet("Edit Logical Database", [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CNX_EditLogicalDatabase&>(wnd);
      sheet.SetActivePage(CNX_EditLogicalDatabase::kCategories);
      {
        uitest::ModalScript yes;
        yes.MessageBox(nullptr, "Are you sure you want to delete all categories?", IDYES);
        sheet.GetCategoriesPage().OnDeleteAll();
      }
      sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ImageMutexWatch watch;
    uitest::Click(form, c.command);
    watch.Stop();
    // 1 s, the store, 1 s under the mutex; 2 s after it (a tenth spared
    // for the watch's own steps: 50 ms of real time).
    EXPECT_GE(watch.LongestHeld(), 1800u);
    EXPECT_GE(watch.AfterRelease(), 1800u);
    uitest::Drain();
  }
  SetTimeScale(scale);
  CRouterImage stored;
  PullLogicalDatabaseFromEngine(Key(), stored);
  EXPECT_EQ(stored.GetSourceCount(), 80);
  EXPECT_EQ(stored.GetCategoryNames().GetCount(), 0);
  CNX_RouterWindowFlows::InstallCommand(W::IDC_DEFINE_LEVELS, nullptr);
  CNX_RouterWindowFlows::Get().editLogicalDatabase = nullptr;
}

TEST_F(RouterWindowEngineTest, SourcesAndMeshlineOpenTheSheetOnCopiesThatOkCommits) {
  logicalgrid::InstallLogicalDatabaseSheet();
  Start();
  CWnd& form = *m_view->GetForm();
  ASSERT_TRUE(uitest::Enabled(form, W::IDC_SOURCES));
  ASSERT_TRUE(uitest::Enabled(form, W::IDC_MESHLINE));
  CRouterImage* image = m_doc->GetRouterImage();
  image->GetCategoryNames().Add("VTR ");
  const CRouterImage before(*image);
  struct Case {
    const char* what;
    UINT command;
    int page;
    bool ok;
  } cases[] = {{"Meshline, Cancel", W::IDC_MESHLINE, CNX_EditLogicalDatabase::kTieLines, false},
               {"Sources, OK", W::IDC_SOURCES, CNX_EditLogicalDatabase::kSources, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_doc->SetModifiedFlag(FALSE);
    uitest::ModalScript script;
    script.Sheet("Edit Logical Database", [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CNX_EditLogicalDatabase&>(wnd);
      EXPECT_EQ(sheet.GetActivePageIndex(), c.page);
      EXPECT_TRUE(GetSadiraApp()->m_bBusy);
      sheet.SetActivePage(CNX_EditLogicalDatabase::kCategories);
      // The page edits the working copy, never the document's image.
      {
        uitest::ModalScript yes;
        yes.MessageBox(nullptr, "Are you sure you want to delete all categories?", IDYES);
        sheet.GetCategoriesPage().OnDeleteAll();
      }
      EXPECT_TRUE(*m_doc->GetRouterImage() == before);
      uitest::ModalScript answer;
      if (!c.ok) answer.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDYES);
      sheet.SendMessage(WM_COMMAND, MAKEWPARAM(c.ok ? IDOK : IDCANCEL, BN_CLICKED), 0);
    });
    uitest::Click(form, c.command);
    uitest::Drain();
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(image->GetCategoryNames().GetCount(), c.ok ? 0 : 1);
    EXPECT_EQ(m_doc->IsModified() != FALSE, c.ok);
    EXPECT_FALSE(GetSadiraApp()->m_bBusy);
  }
  // The engine holds what the sheet committed.
  CRouterImage stored;
  PullLogicalDatabaseFromEngine(Key(), stored);
  EXPECT_EQ(stored.GetCategoryNames().GetCount(), 0);
  CNX_RouterWindowFlows::Get().editLogicalDatabase = nullptr;
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "editor/app/mainwnd/NX_BackupDatabase.h"

namespace {

// Workstation mode: the reference shows the configuration's name; the
// document is saved to the working copy "RTRV_DB" beside the database,
// that copy is what is backed up (a copy renamed to the target, or an
// archive), and it is gone afterwards.
TEST_F(RouterWindowEngineTest, WorkstationBackupWorksOnACopyAndRemovesIt) {
  Start();
  m_doc->SetModifiedFlag(FALSE);
  m_app->m_nTrvOperation = 1;
  m_app->m_strTrvConfigName = "Studio Config";
  const std::filesystem::path database = m_doc->GetPathName().GetString();
  ASSERT_EQ(database.extension(), ".da4");
  const std::string out = testenv::MakeTempDir("workstation-backup");
  for (const std::string& target : {out + "/Copy.da4", out + "/Copy.zip"}) {
    SCOPED_TRACE(target);
    CNX_BackupDatabase dlg(nullptr, m_doc.get());
    uitest::ModalScript script;
    script.Dialog(CNX_BackupDatabase::IDD, [&](CDialog& d) {
      EXPECT_STREQ(uitest::Text(d, CNX_BackupDatabase::IDC_REFERENCE), "Studio Config");
      uitest::Retype(d, CNX_BackupDatabase::IDC_TARGET, target.c_str());
      uitest::Click(d, CNX_BackupDatabase::IDC_OK);
    });
    script.MessageBox("", "The backup completed successfully.", IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The copy takes the target's name, the salvo file its spelling.
    const std::filesystem::path written(target);
    EXPECT_TRUE(std::filesystem::exists(written));
    if (written.extension() == ".da4") {
      EXPECT_TRUE(std::filesystem::exists(written.parent_path() / "Copy.SLV"));
    }
    if (written.extension() == ".zip") {
      std::ifstream archive(target, std::ios::binary);
      std::string head(2, '\0');
      archive.read(head.data(), 2);
      EXPECT_EQ(head, "PK");
    }
    for (const char* left : {"RTRV_DB.da4", "RTRV_DB.dev", "RTRV_DB.SLV", "RTRV_DB.CMN", "Backup.zip"})
      EXPECT_FALSE(std::filesystem::exists(database.parent_path() / left)) << left;
  }
  m_app->m_nTrvOperation = 0;
}

}  // namespace
