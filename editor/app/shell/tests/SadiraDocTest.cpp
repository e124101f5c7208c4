// The editor's document against a real engine host: the start-up attach,
// New and Open with other programs attached, and the close check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>

#include "common/RouterImage.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "engine/RouterEngine.h"
#include "engine/tests/EngineFixture.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr const char* k61207 =
    "There are applications running that are using the current database. You will have to close those "
    "applications before you can create a new database.\n\r\n\r          Do you want to close those applications "
    "now?";
constexpr const char* k61208 =
    "There are applications running that are using a database other than the one you just requested. You will "
    "have to close those applications to edit the requested database.\n\r\n\r          Do you want to close those "
    "applications now?";

using SadiraDocTest = SadiraDocFixture;

TEST_F(SadiraDocTest, JoinedWithoutPathTakesTheEnginesDatabaseSilentlyAndCloseLetsGo) {
  JoinStudio();
  EXPECT_EQ(m_doc->GetLinkState(), 2);
  EXPECT_EQ(m_doc->GetPathName(), CString(DbPath("studio.da4").c_str()));
  EXPECT_TRUE(m_doc->IsSessionOpen());
  EXPECT_TRUE(m_doc->IsWriteTokenHeld());
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_TRUE(m_doc->AreLogicalCountsKnown());
  EXPECT_EQ(GetClientCount(m_window->GetSafeHwnd()), 2);
  EXPECT_EQ(QueryWriteToken(m_window->GetSafeHwnd()), -500);

  // Not modified: no question; the token and the session are given back.
  uitest::ModalScript none;
  EXPECT_TRUE(m_doc->QueryCloseDatabase());
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_FALSE(m_doc->IsSessionOpen());
  EXPECT_NE(QueryWriteToken(m_window->GetSafeHwnd()), -500);
  EXPECT_EQ(GetClientCount(m_window->GetSafeHwnd()), 1);
  CString last;
  ReadLastDatabasePath(last);
  EXPECT_EQ(last, CString(DbPath("studio.da4").c_str()));
}

TEST_F(SadiraDocTest, NewAndOpenWithAnotherProgramAttachedChangeNothingOnNo) {
  JoinStudio();
  const int sources = m_doc->GetRouterImage()->GetSourceCount();
  {
    uitest::ModalScript script;
    script.MessageBox("", k61207, IDNO);
    EXPECT_FALSE(m_doc->OnNewDocument());
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(m_doc->GetRouterImage()->GetSourceCount(), sources);
  {
    uitest::ModalScript script;
    script.MessageBox("", k61208, IDNO);
    EXPECT_FALSE(m_doc->OnOpenDocument(DbPath("other.da4").c_str()));
    EXPECT_EQ(script.Pending(), 0);
  }
  char inUse[MAX_PATH * 2] = "";
  GetDatabasePath(inUse);
  EXPECT_EQ(CString(inUse), CString(DbPath("studio.da4").c_str()));
  EXPECT_EQ(m_doc->GetPathName(), CString(DbPath("studio.da4").c_str()));
}

TEST_F(SadiraDocTest, NewGivesTheDefaultDatabaseBesideTheMostRecentFile) {
  WriteProfileString("Recent File List", "File1", DbPath("earlier/site.da4").c_str());
  // The other program leaves before New: New asks nothing.
  StartDefaultDatabase();
  const CRouterImage& image = *m_doc->GetRouterImage();
  EXPECT_EQ(image.GetSourceCount(), 64);
  EXPECT_EQ(image.GetDestinationCount(), 64);
  EXPECT_EQ(image.GetLevelEnableMask().Value() & 0xFFFF, 0x7u);
  for (int level = 0; level < 16; ++level) {
    EXPECT_EQ(image.GetPhysicalSourceCount(level), 64) << level;
    EXPECT_EQ(image.GetPhysicalDestinationCount(level), 64) << level;
  }
  // The attach put studio.da4 at the head of the recent files.
  EXPECT_EQ(m_doc->GetPathName(), CString(DbPath("untitled.da4").c_str()));
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(GetLogicalSources(m_frame->GetSafeHwnd()), 64);
  // The engine still runs studio.da4: saving the new database under its
  // own name is a save under a new path, which offers the panel files.
  uitest::ModalScript script;
  script.MessageBoxContaining("update the necessary entries of Vantrel panel (.PAN) files", IDNO);
  EXPECT_TRUE(m_doc->OnSaveDocument(m_doc->GetPathName()));
  EXPECT_FALSE(m_doc->IsModified());
}

}  // namespace

namespace {

constexpr const char* kTokenHeldPrefix = "The database is being edited by another copy of Tessaline on the machine named ";

TEST_F(SadiraDocTest, AWriteTokenHeldElsewhereNamesItsHolderAndClosesTheFrame) {
  ASSERT_TRUE(Attach(DbPath("studio.da4").c_str()));
  ASSERT_EQ(AcquireWriteToken(m_window->GetSafeHwnd()), 1);
  char host[256] = "";
  gethostname(host, sizeof(host) - 1);
  uitest::ModalScript script;
  script.MessageBox("", (std::string(kTokenHeldPrefix) + host +
                         ". Only one copy of Tessaline can be running at a time. Click the OK button to terminate "
                         "this copy. ")
                            .c_str(),
                    IDOK);
  ASSERT_TRUE(m_doc->OnNewDocument());
  ASSERT_TRUE(m_doc->OnNewDocument());
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_FALSE(m_doc->IsWriteTokenHeld());
  ReleaseWriteToken(m_window->GetSafeHwnd());
}

TEST_F(SadiraDocTest, WithoutAnEngineTheLastDatabaseStartsTheHostAndIsRemembered) {
  // A database on disk, and no program running the engine.
  const std::string site = DbPath("site.da4");
  StoreDatabase(site);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WriteLastDatabasePath(site.c_str()));

  uitest::ModalScript none;
  ASSERT_TRUE(m_doc->OnNewDocument());
  ASSERT_TRUE(m_doc->OnNewDocument());
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_TRUE(m_doc->IsSessionOpen());
  EXPECT_NE(HostPid(), 0);
  EXPECT_TRUE(m_doc->IsWriteTokenHeld());
  EXPECT_EQ(QueryWriteToken(m_window->GetSafeHwnd()), -500);
  EXPECT_EQ(m_doc->GetPathName(), CString(site.c_str()));
  EXPECT_EQ(GetProfileString("Recent File List", "File1", ""), CString(site.c_str()));
}

TEST_F(SadiraDocTest, WithoutAnEngineOrALastDatabaseNoEndsTheStartWithCode2) {
  uitest::ModalScript script;
  script.MessageBox("",
                    "Tessaline cannot determine which database was used the last time it was shut down.\n\nDo you "
                    "wish to select a database ?",
                    IDNO);
  ASSERT_TRUE(m_doc->OnNewDocument());
  ASSERT_TRUE(m_doc->OnNewDocument());
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_FALSE(m_doc->IsSessionOpen());
  EXPECT_EQ(HostPid(), 0);
}

// The running database named through a linked folder or with a "./" step
// is the running one: no question, the other program stays.
TEST_F(SadiraDocTest, TheRunningDatabaseThroughALinkOrADotStepIsNotAnotherOne) {
  const std::string links = testenv::MakeTempDir("links");
  ASSERT_EQ(::symlink(DbPath("").c_str(), (links + "/studio-link").c_str()), 0);
  for (const std::string& spelt : {links + "/studio-link/studio.da4", DbPath("./studio.da4")}) {
    SCOPED_TRACE(spelt);
    CSadiraApp app;
    app.m_strCommandLineDatabase = spelt.c_str();
    ASSERT_TRUE(Attach(DbPath("studio.da4").c_str()));
    // On disk, as an Open needs it: the engine loads the file again.
    ASSERT_EQ(SaveRouterState(m_window->GetSafeHwnd()), 1);
    auto doc = std::make_unique<CTestSadiraDoc>();
    doc->SetMainWindow(m_frame.get());
    {
      uitest::ModalScript none;
      ASSERT_TRUE(doc->OnNewDocument());
      ASSERT_TRUE(doc->OnNewDocument());
      // Opened again through the same spelling: still no question.
      EXPECT_TRUE(doc->OnOpenDocument(spelt.c_str()));
      EXPECT_TRUE(none.Seen().empty());
    }
    EXPECT_EQ(GetClientCount(doc->GetMainWindowHandle()), 2);
    doc->SetModifiedFlag(FALSE);
    doc->QueryCloseDatabase();
    CloseEngineSession(m_window->GetSafeHwnd());
    m_attached.clear();
    ASSERT_TRUE(WaitNoHost(10000));
  }
}

// A start-up that cannot open its database says which path and why before
// the editor ends with code 2.
TEST_F(SadiraDocTest, ADatabaseThatCannotBeOpenedAtStartIsNamedWithTheReason) {
  // A file whose path the engine cannot keep.
  std::string folder = testenv::MakeTempDir("long");
  while (folder.size() < 300) folder += "/" + std::string(60, 'f');
  std::filesystem::create_directories(folder);
  const std::string longPath = folder + "/long.da4";
  std::ofstream(longPath) << "x";
  struct Row {
    const char* commandLine;  // as the command line gave it
    CString database, refusal;
    std::string box;
  } rows[] = {
      {"", longPath.c_str(), "",
       "Tessaline cannot open the database\n\n" + longPath +
           "\n\nThe path is longer than the 259 characters the router engine keeps."},
      {"C:\\Router\\demo.da4", "", "\"C:\\Router\\demo.da4\" is a Windows drive path; it names nothing on this machine.",
       "Tessaline cannot open the database\n\nC:\\Router\\demo.da4\n\n\"C:\\Router\\demo.da4\" is a Windows drive "
       "path; it names nothing on this machine."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.box);
    CSadiraApp app;
    app.m_options.database = r.commandLine;
    app.m_strCommandLineDatabase = r.database;
    app.m_strCommandLineRefusal = r.refusal;
    auto doc = std::make_unique<CTestSadiraDoc>();
    doc->SetMainWindow(m_frame.get());
    uitest::ModalScript script;
    script.MessageBox("", r.box.c_str(), IDOK);
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_FALSE(doc->IsSessionOpen());
    EXPECT_EQ(HostPid(), 0);
  }
}

// A salvo file that cannot be read: the database opens without its salvos
// and one box says which file, why, and where the engine kept it.
TEST_F(SadiraDocTest, AnUnreadableSalvoFileIsNamedWithWhereItWasKept) {
  StartDefaultDatabase();
  const std::string db = DbPath("good.da4");
  ASSERT_EQ(SaveRouterStateAs(db.c_str(), m_frame->GetSafeHwnd()), 1);
  const std::string slv = DbPath("good.SLV");
  const std::string damaged("VTSV\x01\x00\x02\x00\x04\x00SSSS", 14);
  ASSERT_TRUE(testenv::WriteFile(slv, damaged));
  const std::string box = "The salvo file\n\n" + slv +
                          "\n\ncould not be read: the file is damaged or incomplete. The database is open without "
                          "its salvos.\n\nThe file is kept as\n" +
                          slv + ".bad\nwhich a save leaves as it is.";
  uitest::ModalScript script;
  script.MessageBox("", box.c_str(), IDOK);
  ASSERT_TRUE(m_doc->OnOpenDocument(db.c_str()));
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(GetSalvoCount(m_frame->GetSafeHwnd(), 1), 0);
  EXPECT_EQ(testenv::ReadFile(slv + ".bad"), damaged);
}

// A database file that the engine cannot load is named with the reason,
// and the document stays on the database it had: under the damaged file's
// name a save would write that database over it.
TEST_F(SadiraDocTest, ADamagedDatabaseIsNamedWithTheReasonAndTheOpenOneStays) {
  StartDefaultDatabase();
  const CString before = m_doc->GetPathName();
  ASSERT_EQ(SaveRouterStateAs(DbPath("whole.da4").c_str(), m_frame->GetSafeHwnd()), 1);
  const std::string whole = testenv::ReadFile(DbPath("whole.da4"));
  ASSERT_FALSE(whole.empty());
  const std::string cut = DbPath("cut.da4");
  ASSERT_TRUE(testenv::WriteFile(cut, whole.substr(0, whole.size() / 3)));
  const std::string box = "Unable to open the database file\n\n" + cut + "\nThe file is damaged or incomplete.";
  uitest::ModalScript script;
  script.MessageBox("", box.c_str(), IDOK);
  EXPECT_FALSE(m_doc->OnOpenDocument(cut.c_str()));
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(m_doc->GetPathName(), before);
  EXPECT_EQ(testenv::ReadFile(cut), whole.substr(0, whole.size() / 3));
}

// The engine started on a damaged database ("RTTE_InitError" 4 at start):
// the one box names the engine's file and why it was not loaded.
TEST_F(SadiraDocTest, ADatabaseTheEngineStartedWithoutIsNamedWithTheReason) {
  StartDefaultDatabase();
  ASSERT_EQ(SaveRouterStateAs(DbPath("whole.da4").c_str(), m_frame->GetSafeHwnd()), 1);
  const std::string whole = testenv::ReadFile(DbPath("whole.da4"));
  const std::string cut = DbPath("cut.da4");
  ASSERT_TRUE(testenv::WriteFile(cut, whole.substr(0, whole.size() / 2)));
  m_doc->QueryCloseDatabase();
  ASSERT_TRUE(WaitNoHost(10000));
  ASSERT_TRUE(Attach(cut.c_str()));
  const std::string box = "Unable to open the database file\n\n" + cut + "\nThe file is damaged or incomplete.";
  uitest::ModalScript script;
  script.MessageBox("", box.c_str(), IDOK);
  m_doc->SayDatabaseNotLoaded();
  EXPECT_EQ(script.Pending(), 0);
}

}  // namespace

namespace {

// The bytes of a file ("" when it cannot be read).
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The close check of a modified document, one row a case: the question it
// asks (the path, or in workstation mode the configuration or view name),
// what the answer saves, and whether the engine opens the database from
// disk again for the other programs.
struct CloseCase {
  const char* name;
  int trvOperation;  // 0: not in workstation mode
  const char* configName;
  const char* viewName;
  bool otherProgram;  // another program stays on the engine
  int answer;
  const char* question;  // null: "Save Changes to " with the database's path and "?"
  bool saved;
  bool reopened;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseCheckTest : public SadiraDocFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseCheckTest, AsksSavesAndReopensForTheOthers) {
  const CloseCase& c = GetParam();
  CSadiraApp app;
  JoinStudio();
  const std::string db = DbPath("studio.da4");
  char original[64] = "";
  ASSERT_GE(GetSystemName(original, m_window->GetSafeHwnd()), 0);
  {
    uitest::ModalScript none;
    ASSERT_TRUE(m_doc->OnSaveDocument(db.c_str()));  // the database as it stands on disk
  }
  if (!c.otherProgram) {
    CloseEngineSession(m_window->GetSafeHwnd());
    m_attached.clear();
  }
  app.m_nTrvOperation = c.trvOperation;
  app.m_strTrvConfigName = c.configName;
  app.m_strTrvViewName = c.viewName;
  ASSERT_TRUE(m_doc->SetSystemName("Edited Name"));
  ASSERT_TRUE(m_doc->IsModified());
  ASSERT_EQ(FileBytes(db).find("Edited Name"), std::string::npos);
  const size_t changes = m_window->Named("RTTE_DBChanged").size();

  const std::string question = c.question ? c.question : "Save Changes to " + db + "?";
  EXPECT_EQ(std::string(m_doc->GetCloseQuestion()), question);
  BOOL closed = FALSE;
  {
    uitest::ModalScript script;
    script.MessageBox("", question.c_str(), c.answer);
    // A workstation save goes to the router service first; without one it
    // says so, and why, and the files are saved all the same.
    if (c.trvOperation != 0 && c.answer == IDYES)
      script.MessageBox("Tessaline",
                        "Unable to create connection to Ormisto.\n\nVT_ROUTER_SERVICE gives no address of the router "
                        "service.",
                        IDOK);
    closed = m_doc->QueryCloseDatabase();
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(closed != FALSE, c.answer != IDCANCEL);
  EXPECT_EQ(FileBytes(db).find("Edited Name") != std::string::npos, c.saved);
  if (c.reopened) {
    EXPECT_TRUE(m_window->WaitForNamed("RTTE_DBChanged", changes + 1, 10000));
  } else {
    uitest::Drain(200);
    EXPECT_EQ(m_window->Named("RTTE_DBChanged").size(), changes);
  }
  if (c.answer == IDCANCEL) {
    // Nothing changes: still modified, still attached.
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->IsSessionOpen());
    m_doc->SetModifiedFlag(FALSE);
    return;
  }
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_FALSE(m_doc->IsSessionOpen());
  if (c.otherProgram) {
    // What the other program reads now is what the disk holds.
    char now[64] = "";
    ASSERT_GE(GetSystemName(now, m_window->GetSafeHwnd()), 0);
    EXPECT_EQ(std::string(now), c.saved ? std::string("Edited Name") : std::string(original));
  }
}

const CloseCase kCloseCases[] = {
    {"YesSavesAndReopens", 0, "", "", true, IDYES, nullptr, true, true},
    {"NoReopensTheStoredDatabase", 0, "", "", true, IDNO, nullptr, false, true},
    {"CancelKeepsEverything", 0, "", "", true, IDCANCEL, nullptr, false, false},
    {"AloneYesSavesWithoutReopening", 0, "", "", false, IDYES, nullptr, true, false},
    {"AloneNoNeitherSavesNorReopens", 0, "", "", false, IDNO, nullptr, false, false},
    {"WorkstationConfigurationNameYes", 2, "Main Studio", "View A", true, IDYES, "Save Changes to Main Studio?", true,
     true},
    {"WorkstationViewNameNo", 3, "", "View A", true, IDNO, "Save Changes to View A?", false, true},
    {"WorkstationNoNameCancel", 4, "", "", true, IDCANCEL, "Do you want to save the changes?", false, false},
    {"WorkstationNoNameYes", 1, "", "", false, IDYES, "Do you want to save the changes?", true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, CloseCheckTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Another program runs the engine on another database and the command line
// names a different one: question 61208; Yes closes the other program and
// opens the requested database, No keeps the engine's.
TEST_F(SadiraDocTest, AnotherDatabaseOnTheEngineAtStartAsks61208) {
  const std::string requested = DbPath("requested.da4");
  // The requested database on disk.
  StoreDatabase(requested);
  if (HasFatalFailure()) return;

  struct Row {
    int answer;
    const char* engineAfter;
  } rows[] = {{IDNO, "studio.da4"}, {IDYES, "requested.da4"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.answer == IDYES ? "Yes" : "No");
    CSadiraApp app;
    app.m_strCommandLineDatabase = requested.c_str();
    CPoliteClient other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "Other program", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(OpenEngineSession(DbPath("studio.da4").c_str(), other.GetSafeHwnd()));
    auto doc = std::make_unique<CTestSadiraDoc>();
    doc->SetMainWindow(m_frame.get());
    {
      uitest::ModalScript script;
      script.MessageBox("", k61208, r.answer);
      ASSERT_TRUE(doc->OnNewDocument());
      ASSERT_TRUE(doc->OnNewDocument());
      EXPECT_EQ(script.Pending(), 0);
    }
    EXPECT_EQ(std::string(doc->GetPathName()), DbPath(r.engineAfter));
    char inUse[MAX_PATH * 2] = "";
    GetDatabasePath(inUse);
    EXPECT_EQ(std::string(inUse), DbPath(r.engineAfter));
    EXPECT_EQ(GetClientCount(doc->GetMainWindowHandle()), r.answer == IDYES ? 1 : 2);
    doc->QueryCloseDatabase();
    CloseEngineSession(other.GetSafeHwnd());
    other.DestroyWindow();
    ASSERT_TRUE(WaitNoHost(10000));
  }
}

}  // namespace

namespace {

// The stored model's OK/Cancel questions (an LCD-only panel, a panel in
// dip-switch mode) reach the user with OK and Cancel.
TEST(DocQuestions, OkCancelQuestionsOfferOkAndCancel) {
  uitest::InitUi();
  CSadiraDoc doc;
  for (int answer : {IDOK, IDCANCEL}) {
    uitest::ModalScript script;
    script.Any([answer](ModalInfo& box) {
      EXPECT_EQ(box.kind, ModalKind::MessageBox);
      EXPECT_EQ(box.text, CString("Only LCD displays will be downloaded."));
      EXPECT_EQ(box.caption, CString("Desk 7"));
      EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
      box.end(answer);
    });
    EXPECT_EQ(GetEditorContext().AskOkCancel("Only LCD displays will be downloaded.", "Desk 7"), answer == IDOK);
    EXPECT_EQ(script.Pending(), 0);
  }
}

}  // namespace
