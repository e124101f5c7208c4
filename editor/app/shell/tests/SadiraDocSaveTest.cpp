// Saving the database through the document on a real engine host: the
// files written, the result, the modified flag and the questions asked;
// the 16-character rule; the backup copy; the panel files; the companion
// copies of a workstation configuration.
#include <gtest/gtest.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/ControlPanelList.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/FilePath.h"
#include "platform/core/Profile.h"
#include "platform/core/Archive.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Wnd.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/testing/TestFiles.h"

namespace {

// F_OK asks only whether something stands at the path, so a folder counts as well as a file and
// the mode bits play no part.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

using testenv::ReadFile;
using testenv::WriteFile;

// The buffer starts as an empty string, so an engine call that writes nothing gives an empty path
// instead of stray bytes. The result is returned as a CString, so it outlives the local buffer.
CString EnginePath() {
  char path[1024] = "";
  GetDatabasePath(path);
  return path;
}

// Only a fragment of the question. The scripts look for it inside the full text, so the rest of
// the wording can change without touching these tests.
constexpr const char* kUpdatePanels = "Tessaline can automatically update the necessary entries";
// The two line ends belong to it: the path of the database follows directly, and the failed-save
// test builds its exact expected text by appending to this string.
constexpr const char* kSaveError = "An error occurred while trying to save the database\n\n";

// Each test starts with the default database running and the document marked as modified. A
// cleared flag at the end therefore shows that a save really finished, and a set flag that it did
// not.
class SadiraDocSaveTest : public SadiraDocFixture {
 protected:
  void SetUp() override {
    SadiraDocFixture::SetUp();
    // A failed ASSERT leaves only the function it stands in, so the base SetUp can return half
    // done. Without this check the database would be started on an incomplete fixture.
    if (HasFatalFailure()) return;
    StartDefaultDatabase();
    if (HasFatalFailure()) return;
    m_doc->SetModifiedFlag(TRUE);
  }
  // A second program on the engine.
  void AddClient(CWnd& client) {
    // The window has to exist before the session is opened, because the engine session is tied to
    // its handle.
    ASSERT_TRUE(client.CreateEx(0, nullptr, "Other program", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(OpenEngineSession(nullptr, client.GetSafeHwnd()));
    m_attached.push_back(client.GetSafeHwnd());
    // Two clients are the editor itself and this one. The tests compare later counts with this
    // starting point: 2 means the other program is still there, 1 means it left.
    ASSERT_EQ(GetClientCount(Key()), 2);
  }
};

TEST_F(SadiraDocSaveTest, SavingWhereItStandsWritesTheDatabaseAndItsCompanions) {
  // The engine's own path: the same database.
  const std::string db = EnginePath().GetString();
  // The save in place depends on the two paths being equal, so this is checked first. With a
  // different path the test would run through the save under a new name.
  ASSERT_EQ(db, DbPath("studio.da4"));
  // A script without steps expects no message box at all, and Seen() confirms below that none came
  // up.
  uitest::ModalScript none;
  EXPECT_TRUE(m_doc->OnSaveDocument(db.c_str()));
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_FALSE(m_doc->IsModified());
  for (const char* ext : {".da4", ".ics", ".CMN", ".nms"})
    EXPECT_TRUE(Exists(DbPath(std::string("studio") + ext))) << ext;
  EXPECT_EQ(m_doc->GetPathName(), CString(db.c_str()));
  // The tie-line connections of the (frameless) device list.
  EXPECT_TRUE(Exists(DbPath("studio.mln")));
  EXPECT_FALSE(m_doc->HaveTieLinesChanged());
}

TEST_F(SadiraDocSaveTest, ANewPathWithAnotherProgramAsksAndNoWritesNothing) {
  CPoliteClient other;
  AddClient(other);
  const std::string target = DbPath("moved.da4");
  {
    // Each script has its own block, so it is gone before the files are checked and before the
    // next script with other answers is made.
    uitest::ModalScript script;
    script.MessageBoxContaining("You will have to close those applications before you can save this database with a "
                                "new name.",
                                IDNO);
    EXPECT_FALSE(m_doc->OnSaveDocument(target.c_str()));
  }
  EXPECT_FALSE(Exists(target));
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(GetClientCount(Key()), 2);
  // Yes: the other program leaves, the engine goes on under the new path,
  // and the panel files are offered (No here).
  {
    uitest::ModalScript script;
    // The steps stand in the order the boxes appear: first the question about the other programs,
    // and only after the save the offer to update the panel files.
    script.MessageBoxContaining("save this database with a new name", IDYES);
    script.MessageBoxContaining(kUpdatePanels, IDNO);
    EXPECT_TRUE(m_doc->OnSaveDocument(target.c_str()));
  }
  EXPECT_TRUE(Exists(target));
  EXPECT_TRUE(Exists(DbPath("moved.ics")));
  EXPECT_TRUE(Exists(DbPath("moved.CMN")));
  // The engine itself has moved to the new path, not just the document. The next save to moved.da4
  // would then be a save in place.
  EXPECT_EQ(EnginePath(), CString(target.c_str()));
  EXPECT_EQ(m_doc->GetPathName(), CString(target.c_str()));
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(GetClientCount(Key()), 1);
}

// A program that ignores the request to close: the editor stops waiting
// after its 30 seconds, says so, and changes nothing.
TEST_F(SadiraDocSaveTest, AProgramThatWillNotCloseLeavesEverythingAsItWas) {
  CWnd other;  // answers nothing
  AddClient(other);
  const std::string target = DbPath("moved.da4");
  // Scaled time keeps the test short: at 0.02 the editor's 30 seconds pass in about 0.6 seconds.
  SetTimeScale(0.02);
  {
    // The script's limit is in scaled milliseconds too: 3000000 times 0.02 is 60000, a real
    // minute. It has to be longer than the editor's own wait, or the script would give up before
    // the second box appears.
    uitest::ModalScript script(3000000);  // a minute of real time at this scale
    script.MessageBoxContaining("save this database with a new name", IDYES);
    script.MessageBoxContaining("The other programs did not close. Nothing was changed.", IDOK);
    EXPECT_FALSE(m_doc->OnSaveDocument(target.c_str()));
  }
  // The time scale is set by a free function and not tied to this test's objects, so it must be
  // put back or later waits would run fifty times too fast.
  SetTimeScale(1.0);
  EXPECT_FALSE(Exists(target));
  EXPECT_FALSE(Exists(DbPath("moved.ics")));
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(EnginePath(), CString(DbPath("studio.da4").c_str()));
  EXPECT_EQ(GetClientCount(Key()), 2);
}

TEST_F(SadiraDocSaveTest, WhileBusyNothingIsWrittenTheSaveSaysTrueTheBackupFalse) {
  // The document is never handed this object, yet its busy flag governs the save. The application
  // object therefore has to be alive while the document is called.
  CSadiraApp app;
  app.m_bBusy = TRUE;
  uitest::ModalScript none;
  // TRUE here does not mean that anything was written. The modified flag is what tells a caller
  // that the changes are still pending, and it stays set.
  EXPECT_TRUE(m_doc->OnSaveDocument(DbPath("busy.da4").c_str()));
  EXPECT_FALSE(m_doc->SaveBackupCopy(DbPath("busy.da4").c_str()));
  EXPECT_FALSE(Exists(DbPath("busy.da4")));
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_TRUE(none.Seen().empty());
}

TEST_F(SadiraDocSaveTest, ANameOverSixteenCharactersIsShortenedOnTheUsersWord) {
  WriteFile(DbPath("abcdefghijklmnop.da4"), "taken");
  // The name has 17 characters. Cut to 16 it is "abcdefghijklmnop", which the file above already
  // occupies, so the last character gives way to the counter and "abcdefghijklmno1" comes out.
  EXPECT_EQ(CSadiraDoc::ShortDatabaseName(DbPath("").c_str(), "abcdefghijklmnopq"), CString("abcdefghijklmno1"));
  const std::string asked = DbPath("abcdefghijklmnopq.da4");
  const std::string shortened = DbPath("abcdefghijklmno1.da4");
  const char* question =
      "File names over 16 characters will not download to hardware\nUse shortened file name:\"abcdefghijklmno1\" "
      "instead?";
  {
    uitest::ModalScript script;
    // Cancel ends the save before any file is made, under the long name or the short one, and the
    // file that caused the counter keeps its content.
    script.MessageBox("", question, IDCANCEL);
    EXPECT_FALSE(m_doc->OnSaveDocument(asked.c_str()));
  }
  EXPECT_FALSE(Exists(asked));
  EXPECT_FALSE(Exists(shortened));
  EXPECT_EQ(ReadFile(DbPath("abcdefghijklmnop.da4")), "taken");
  EXPECT_TRUE(m_doc->IsModified());
  {
    uitest::ModalScript script;
    script.MessageBox("", question, IDOK);
    // After the user accepts, the shortened path is a new path like any other, so the panel files
    // are offered as well.
    script.MessageBoxContaining(kUpdatePanels, IDNO);
    EXPECT_TRUE(m_doc->OnSaveDocument(asked.c_str()));
  }
  EXPECT_TRUE(Exists(shortened));
  EXPECT_FALSE(Exists(asked));
  EXPECT_EQ(m_doc->GetPathName(), CString(shortened.c_str()));
}

TEST_F(SadiraDocSaveTest, TheShortNameTakesTheFirstFreeCounter) {
  const std::string dir = testenv::MakeTempDir("names");
  // A name of up to 16 characters is returned as it is, even if a file of that name exists (second
  // row). A longer one is cut to 16 and gets a counter only if that is taken. In the last row the
  // counters 1 to 9 are taken; 10 needs two characters, so the stem shrinks to 14:
  // "abcdefghijklmn" plus "10" is again 16.
  struct Row {
    const char* name;
    std::vector<const char*> existing;
    const char* expected;
  } rows[] = {
      {"short", {}, "short"},
      {"exactlysixteench", {"exactlysixteench"}, "exactlysixteench"},
      {"abcdefghijklmnopq", {}, "abcdefghijklmnop"},
      {"abcdefghijklmnopq", {"abcdefghijklmnop", "abcdefghijklmno1", "abcdefghijklmno2"}, "abcdefghijklmno3"},
      {"abcdefghijklmnopq",
       {"abcdefghijklmnop", "abcdefghijklmno1", "abcdefghijklmno2", "abcdefghijklmno3", "abcdefghijklmno4",
        "abcdefghijklmno5", "abcdefghijklmno6", "abcdefghijklmno7", "abcdefghijklmno8", "abcdefghijklmno9"},
       "abcdefghijklmn10"},
  };
  for (const Row& r : rows) {
    // A fresh folder for each row, since files left by an earlier row would push the counter on.
    const std::string folder = testenv::MakeTempDir("n");
    // The existing files carry the database extension, while the name that is asked for and the
    // one returned do not.
    for (const char* e : r.existing) WriteFile(folder + "/" + e + ".da4", "");
    EXPECT_EQ(CSadiraDoc::ShortDatabaseName(folder.c_str(), r.name), CString(r.expected)) << r.name;
  }
}

TEST_F(SadiraDocSaveTest, AFailedEngineSaveNamesThePathAndKeepsTheDocumentModified) {
  // The engine cannot write into a folder that does not exist.
  const std::string target = DbPath("missing/folder/lost.da4");
  std::vector<CString> texts;
  {
    uitest::ModalAnswers answers;
    answers.MessageBoxContaining(kSaveError, IDOK);
    EXPECT_FALSE(m_doc->OnSaveDocument(target.c_str()));
    // The texts are copied out while the answering object still exists; it ends with this block.
    texts = answers.MessageBoxTexts();
  }
  // The path, then the first file that could not be made and why.
  ASSERT_EQ(texts.size(), 1u);
  const std::string text = texts[0].GetString();
  // The message is compared in two pieces, start and end. Between them lies only the extension of
  // the first file that could not be made, which the test leaves open.
  const std::string named = std::string(kSaveError) + target + "\n\nCannot create " + DbPath("missing/folder/lost.");
  EXPECT_EQ(text.substr(0, named.size()), named) << text;
  const std::string why =
      ": No such file or directory.\nThe files are as they were before this save, and the changes are not saved.";
  // The length is compared first because the subtraction is unsigned: with a shorter text it would
  // wrap round and substr would throw instead of the check failing.
  EXPECT_TRUE(text.size() > why.size() && text.substr(text.size() - why.size()) == why) << text;
  EXPECT_TRUE(m_doc->IsModified());
  // The icon list is written all the same, beside the engine's database.
  const CString current = EnginePath();
  // The failed save must leave the engine on a database, and the icon file's name below is derived
  // from that path.
  ASSERT_FALSE(current.IsEmpty());
  EXPECT_TRUE(Exists(PathReplaceExtension(current, ".ics").GetString()));
}

TEST_F(SadiraDocSaveTest, ACommandListOrTieLineFileThatCannotBeWrittenFailsTheSave) {
  const std::string db = DbPath("studio.da4");
  for (const char* ext : {".CMN", ".mln"}) {
    SCOPED_TRACE(ext);
    const std::string blocked = DbPath(std::string("studio") + ext);
    std::filesystem::remove_all(blocked);
    // A folder bearing the file's name blocks the write whatever the user's rights are, which a
    // missing write bit would not do for root.
    ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
    // Set again in each pass, so the check after the save does not rest on what the pass before
    // left behind.
    m_doc->SetModifiedFlag(TRUE);
    {
      uitest::ModalScript script;
      script.MessageBoxContaining(kSaveError, IDOK);
      EXPECT_FALSE(m_doc->OnSaveDocument(db.c_str()));
    }
    EXPECT_TRUE(m_doc->IsModified());
    // Nothing of the set is written, the icon file neither.
    EXPECT_FALSE(Exists(DbPath("studio.ics")));
    std::filesystem::remove_all(blocked);
  }
}

// A file of the set the user may not write (no write bit) is refused by
// name before anything is written; the files keep their bytes and their
// modes, and the document stays modified.
TEST_F(SadiraDocSaveTest, AReadOnlyFileOfTheSetIsRefusedByNameBeforeAnythingIsWritten) {
  const std::string db = DbPath("studio.da4");
  {
    uitest::ModalScript none;
    // A complete save first, so that each file locked below exists and has content to compare.
    ASSERT_TRUE(m_doc->OnSaveDocument(db.c_str()));
  }
  for (const char* ext : {".ics", ".SLV", ".da4"}) {
    SCOPED_TRACE(ext);
    const std::string locked = DbPath(std::string("studio") + ext);
    ASSERT_TRUE(Exists(locked));
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    std::map<std::string, std::string> before;
    // The map holds path and content of every entry in the folder. Comparing it as a whole later
    // also catches files that were added or removed, not just changed ones.
    for (const auto& e : std::filesystem::directory_iterator(DbPath(""))) before[e.path().string()] = ReadFile(e.path());
    m_doc->SetModifiedFlag(TRUE);
    {
      uitest::ModalScript script;
      // The box names two paths: the database the user asked to save, and then the file of the set
      // that stands in the way, for example studio.ics.
      script.MessageBox("", ("Tessaline cannot save the database\n\n" + db + "\n\nCannot write " + locked +
                             ": Permission denied.")
                                .c_str(),
                        IDOK);
      EXPECT_FALSE(m_doc->OnSaveDocument(db.c_str()));
    }
    EXPECT_TRUE(m_doc->IsModified());
    std::map<std::string, std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(DbPath(""))) after[e.path().string()] = ReadFile(e.path());
    EXPECT_EQ(after, before);
    // The write bit comes back before the next pass, so that each pass has one locked file only
    // and the message can name no other.
    ASSERT_EQ(::chmod(locked.c_str(), 0644), 0);
  }
}

// The engine cannot replace the database file (a folder of its name): the
// save fails and none of the companions it would have gone with is written,
// nor any temporary file or journal left beside it.
TEST_F(SadiraDocSaveTest, ACompanionGoesOnlyWithTheEnginesNewDatabaseFile) {
  const std::string folder = testenv::MakeTempDir("blocked");
  const std::string target = folder + "/site.da4";
  // The target is itself a folder, so the engine can write beside it but cannot put a file in its
  // place. The failure therefore comes late, at the database file, unlike a missing folder.
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  {
    uitest::ModalScript script;
    script.MessageBoxContaining(kSaveError, IDOK);
    EXPECT_FALSE(m_doc->OnSaveDocument(target.c_str()));
  }
  EXPECT_TRUE(m_doc->IsModified());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // The whole listing is compared, so a companion, a temporary file or a journal under whatever
  // name would show up.
  EXPECT_EQ(names, std::vector<std::string>{"site.da4"});
}

TEST_F(SadiraDocSaveTest, SaveAsToANewFolderAndABackupThatGetsTheTemplateGpi) {
  WriteFile(m_programDir + "/untitled.gpi", "GPI template");
  const std::string folder = testenv::MakeTempDir("new");
  const std::string target = folder + "/site.da4";
  {
    uitest::ModalScript script;
    script.MessageBoxContaining(kUpdatePanels, IDNO);
    EXPECT_TRUE(m_doc->OnSaveDocument(target.c_str()));
  }
  EXPECT_TRUE(Exists(target));
  // The template is there, yet a save under a new name does not use it: the working database has
  // no GPI file, so the new one gets none. Only the backup falls back on the template.
  EXPECT_FALSE(Exists(folder + "/site.GPI"));

  // The backup gets the template ".GPI" and leaves the engine and the
  // document on the working database.
  const std::string backupFolder = testenv::MakeTempDir("backup");
  const std::string backup = backupFolder + "/copy.da4";
  m_doc->SetModifiedFlag(TRUE);
  {
    uitest::ModalScript none;
    // This call makes a backup in spite of its name: the checks below find the engine and the
    // document still on site.da4, and no panel files are offered.
    EXPECT_TRUE(m_doc->SaveDatabaseAs(backup.c_str()));
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_TRUE(Exists(backup));
  EXPECT_EQ(ReadFile(backupFolder + "/copy.GPI"), "GPI template");
  EXPECT_TRUE(Exists(backupFolder + "/copy.CMN"));
  EXPECT_EQ(EnginePath(), CString(target.c_str()));
  EXPECT_EQ(m_doc->GetPathName(), CString(target.c_str()));
  // An existing backup ".GPI" is left alone.
  WriteFile(backupFolder + "/copy.GPI", "kept");
  // The second backup goes over the first one, to show that the template is copied only where no
  // GPI file stands yet.
  EXPECT_TRUE(m_doc->SaveBackupCopy(backup.c_str()));
  EXPECT_EQ(ReadFile(backupFolder + "/copy.GPI"), "kept");
  EXPECT_EQ(EnginePath(), CString(target.c_str()));

  // A working ".GPI" goes with the next save under a new name.
  WriteFile(folder + "/site.GPI", "site GPI");
  const std::string second = folder + "/second.da4";
  {
    uitest::ModalScript script;
    script.MessageBoxContaining(kUpdatePanels, IDNO);
    // The source is the GPI file beside the database the engine has been on until now, site.GPI,
    // and it is copied, not moved: both files are there afterwards.
    EXPECT_TRUE(m_doc->OnSaveDocument(second.c_str()));
  }
  EXPECT_EQ(ReadFile(folder + "/second.GPI"), "site GPI");
  EXPECT_EQ(ReadFile(folder + "/site.GPI"), "site GPI");
}

TEST_F(SadiraDocSaveTest, WorkstationCopiesGoUnderTheConfigurationName) {
  // The document takes the workstation operation and the configuration name from this application
  // object, so both are set before the save.
  CSadiraApp app;
  app.m_nTrvOperation = 2;
  app.m_strTrvConfigName = "Main Studio A";
  const std::string folder = testenv::MakeTempDir("ws");
  ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0755), 0);
  // The match goes by base name without regard to case and reaches into subfolders: "Site.gpi"
  // belongs to "site.da4". Its copy stays in the same subfolder and keeps the extension.
  // "other.txt" has another base name and gets no copy.
  WriteFile(folder + "/sub/Site.gpi", "gpi below");
  WriteFile(folder + "/other.txt", "not ours");
  const std::string target = folder + "/site.da4";
  {
    // No panel-file offer with a workstation operation; without a router
    // service the save to it says so, and the files are written all the same.
    uitest::ModalScript script;
    script.MessageBoxContaining("Unable to create connection to Ormisto.", IDOK);
    EXPECT_TRUE(m_doc->OnSaveDocument(target.c_str()));
    // One box in all: the connection message took no panel offer with it, and the failed
    // connection does not make the save return FALSE.
    EXPECT_EQ(script.Seen().size(), 1u);
  }
  for (const char* ext : {".da4", ".ics", ".CMN", ".nms"})
    EXPECT_EQ(ReadFile(folder + "/_MainStudioA" + ext), ReadFile(folder + "/site" + ext)) << ext;
  EXPECT_EQ(ReadFile(folder + "/sub/_MainStudioA.gpi"), "gpi below");
  EXPECT_FALSE(Exists(folder + "/_MainStudioA.txt"));

  // Spaces, tabs and both kinds of slash are dropped, dots stay, and an underscore goes in front.
  // "../../etc/x" becomes "_....etcx": without separators it is a plain file name in the same
  // folder. An empty configuration name leaves the underscore alone.
  struct Row {
    const char* config;
    const char* copy;
  } rows[] = {{"Main Studio A", "_MainStudioA"}, {"../../etc/x", "_....etcx"}, {"a\tb\\c", "_abc"}, {"", "_"}};
  for (const Row& r : rows) EXPECT_EQ(CSadiraDoc::WorkstationCopyName(r.config), CString(r.copy)) << r.config;
}

TEST_F(SadiraDocSaveTest, PanelFilesGetTheDatabasePathWhenTheUserAgrees) {
  const std::string panels = m_programDir + "/../userdata/panels";
  std::filesystem::create_directories(panels);
  WriteFile(panels + "/a.pan", "[Panel]\nName=A\n");
  // The extension in capitals shows that panel files are found whatever their case.
  WriteFile(panels + "/b.PAN", "[Panel]\nName=B\n");
  WriteFile(panels + "/locked.pan", "[Panel]\nName=L\n");
  WriteFile(panels + "/notes.txt", "x");
  // A panel file without a write bit is passed over silently; the script below has no box for it.
  chmod((panels + "/locked.pan").c_str(), 0444);
  // No database is saved under this path here. The call works on the text of the path and does not
  // need the file.
  const std::string db = DbPath("site.da4");
  {
    uitest::ModalScript script;
    script.MessageBoxContaining(kUpdatePanels, IDYES);
    m_doc->UpdatePanelFiles(db.c_str());
  }
  char value[512];
  for (const char* name : {"/a.pan", "/b.PAN"}) {
    const std::string file = panels + name;
    // The default is an empty string, so an entry that was never written fails the comparison.
    GetPrivateProfileString("DatabasePath", "Path", "", value, sizeof value, file.c_str());
    // DbPath("") ends in a slash and the stored folder does not, so the last character is cut off
    // before comparing: "/tmp/x/" is stored as "/tmp/x".
    EXPECT_EQ(std::string(value), DbPath("").substr(0, DbPath("").size() - 1)) << name;
    GetPrivateProfileString("DatabasePath", "FileName", "", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "site.da4") << name;
  }
  EXPECT_EQ(ReadFile(panels + "/locked.pan"), "[Panel]\nName=L\n");
  EXPECT_EQ(ReadFile(panels + "/notes.txt"), "x");
  // No: nothing changes; a workstation operation asks nothing.
  WriteFile(panels + "/a.pan", "[Panel]\n");
  {
    uitest::ModalScript script;
    script.MessageBoxContaining(kUpdatePanels, IDNO);
    m_doc->UpdatePanelFiles(db.c_str());
  }
  // Made only now, so that the two calls above run without a workstation operation; with one they
  // would have asked nothing.
  CSadiraApp app;
  app.m_nTrvOperation = 1;
  {
    uitest::ModalScript none;
    m_doc->UpdatePanelFiles(db.c_str());
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_EQ(ReadFile(panels + "/a.pan"), "[Panel]\n");
}

}  // namespace

// ---------------------------------------------------------------------------
// Loading the device files

namespace {

// A frame that notes the New command the document posts to it.
class CNewWatchingFrame : public CFrameWnd {
 public:
  CNewWatchingFrame() {
    // The frame lives on the test's stack. A frame window otherwise deletes itself when its window
    // is destroyed, which would free memory that was never allocated.
    m_bAutoDelete = FALSE;
    // The command is only counted, not carried out, so the test sees that it was posted without a
    // new document replacing the one under test.
    MapCommand(57600, std::function<void()>([this] { ++m_news; }));
  }
  int m_news = 0;
};

void WriteOldPanelList(const std::string& path, std::initializer_list<std::pair<int, int>> panels) {
  // The list is a version word and a count, then for each panel its model number followed by the
  // panel's own data. It is built in memory first because the bytes contain zeros; the string made
  // from the range keeps them.
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
    ar << WORD(2) << WORD(panels.size());
    for (const auto& [model, address] : panels) {
      ar << WORD(model);
      // Model 37 gets the data of a model 1 panel under its own number. The entry {37, 4} is the
      // word 37 followed by a model 1 panel with address 4, so the reader meets a number that does
      // not fit the list.
      std::unique_ptr<CControlPanel> panel(CControlPanelList::CreatePanel(model == 37 ? 1 : model));
      panel->SetPanelId(address);
      panel->SerializePanel(ar);
    }
  });
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

TEST_F(SadiraDocSaveTest, TheDeviceFileIsReadAndThePanelsNamesChecksumsRefreshed) {
  CNX_DeviceList list;
  auto* panel = static_cast<CHardControlPanel*>(CNX_DownloadableDevice::CreateDevice(0x03));
  panel->SetPanelId(9);
  panel->SetPanelName("Desk");
  // A checksum that does not belong to the names, so the comparison at the end can hold only if
  // loading computes it anew.
  panel->SetNamesCRC(0xBEEF);
  list.AddDevice(panel);
  ASSERT_EQ(WriteDeviceFile(DbPath("site.dev").c_str(), list), kStoredFileOk);
  uitest::ModalScript none;
  // The call is given the old panel list's path although only site.dev exists: the device file is
  // looked for under the same name with its own extension.
  EXPECT_TRUE(m_doc->LoadDeviceFiles(DbPath("site.CPL").c_str()));
  EXPECT_TRUE(none.Seen().empty());
  auto* loaded = dynamic_cast<CHardControlPanel*>(m_doc->GetDeviceList()->FindPanelByAddress(9));
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->GetPanelName(), "Desk");
  EXPECT_EQ(loaded->GetNamesCRC(), loaded->ComputeNamesCRC());
}

TEST_F(SadiraDocSaveTest, ReadingADeviceFileWithABAPanelsAddsNoIndexNames) {
  // The panel is made where no database hears it: its default keys name
  // index names ("A" ...) that this database does not have.
  CNX_DeviceList list;
  {
    CNX_EditorContextFixture elsewhere;
    CNX_EditorContext* const pDoc = SetEditorContext(&elsewhere);
    list.AddDevice(CNX_DownloadableDevice::CreateDevice(0x1F));
    // The former context goes back before the block ends, because the temporary one is destroyed
    // there and the global pointer would be left dangling.
    SetEditorContext(pDoc);
  }
  ASSERT_EQ(WriteDeviceFile(DbPath("aba.dev").c_str(), list), kStoredFileOk);
  const int nIndexes = GetIndexNameCount(Key());
  // SetUp marks the document as modified, so the flag is cleared to show that reading a device
  // file does not set it.
  m_doc->SetModifiedFlag(FALSE);
  EXPECT_TRUE(m_doc->LoadDeviceFiles(DbPath("aba.CPL").c_str()));
  ASSERT_EQ(m_doc->GetDeviceList()->GetCount(), 1);
  EXPECT_EQ(GetIndexNameCount(Key()), nIndexes);
  EXPECT_FALSE(m_doc->IsModified());
  // A panel the user adds does take them.
  std::unique_ptr<CNX_DownloadableDevice> added(CNX_DownloadableDevice::CreateDevice(0x1F));
  // The counterpart to the check after loading: the same device number, created while this
  // document is the context, does add index names. So it is the loading that holds them back, not
  // the kind of panel.
  EXPECT_GT(GetIndexNameCount(Key()), nIndexes);
}

TEST_F(SadiraDocSaveTest, AnOldPanelListAloneBecomesDevicesWithNewIds) {
  // Model 40 is the unknown device: it is not taken over.
  WriteOldPanelList(DbPath("old.CPL"), {{1, 6}, {40, 2}, {1, 7}});
  uitest::ModalScript none;
  EXPECT_TRUE(m_doc->LoadDeviceFiles(DbPath("old.CPL").c_str()));
  const CNX_DeviceList& devices = *m_doc->GetDeviceList();
  EXPECT_EQ(devices.GetCount(), 2);
  const CControlPanel* six = devices.FindPanelByAddress(6);
  const CControlPanel* seven = devices.FindPanelByAddress(7);
  ASSERT_NE(six, nullptr);
  ASSERT_NE(seven, nullptr);
  // Both panels are of the same model and the old list gives them only addresses, so the device
  // ids have to be handed out on loading.
  EXPECT_NE(six->GetDeviceID(), seven->GetDeviceID());
  EXPECT_EQ(devices.FindPanelByAddress(2), nullptr);

  // Neither file: FALSE, and the devices of the database before are gone.
  EXPECT_FALSE(m_doc->LoadDeviceFiles(DbPath("nothing.CPL").c_str()));
  EXPECT_EQ(m_doc->GetDeviceList()->GetCount(), 0);
}

TEST_F(SadiraDocSaveTest, AnOldPanelListTheUserAbandonsLeadsToNew) {
  CNewWatchingFrame frame;
  ASSERT_TRUE(frame.Create(nullptr, "Watching", WS_OVERLAPPEDWINDOW));
  // The New command goes to the document's main window, so this frame has to take that place
  // before loading starts.
  m_doc->SetMainWindow(&frame);
  WriteOldPanelList(DbPath("strange.CPL"), {{1, 3}, {37, 4}, {1, 5}});
  {
    uitest::ModalScript script;
    // Whatever box comes up is answered with No. The test is about what follows from that, not
    // about the wording.
    script.Any([](ModalInfo& info) { info.end(IDNO); });
    // TRUE although the user gave up: FALSE is kept for the case where neither file exists. The
    // panel with address 3, read before the odd entry, is dropped too.
    EXPECT_TRUE(m_doc->LoadDeviceFiles(DbPath("strange.CPL").c_str()));
  }
  // The command is posted, not sent, so it waits in the queue and the counter stays at 0 until the
  // messages are pumped.
  PumpMessages();
  EXPECT_EQ(frame.m_news, 1);
  EXPECT_EQ(m_doc->GetDeviceList()->GetCount(), 0);
  // The fixture's own frame is put back before this one is destroyed, so the document never holds
  // a pointer to a frame that has gone.
  m_doc->SetMainWindow(m_frame.get());
  frame.DestroyWindow();
}

TEST_F(SadiraDocSaveTest, ADamagedDeviceFileEmptiesTheListAndIsReplacedOnlyOnTheUsersWord) {
  // The device list of the database before.
  CNX_DeviceList before;
  before.AddDevice(CNX_DownloadableDevice::CreateDevice(0x03));
  ASSERT_EQ(WriteDeviceFile(DbPath("first.dev").c_str(), before), kStoredFileOk);
  ASSERT_TRUE(m_doc->LoadDeviceFiles(DbPath("first.CPL").c_str()));
  // One device must be in the list beforehand, or the empty list after the damaged file would
  // prove nothing.
  ASSERT_EQ(m_doc->GetDeviceList()->GetCount(), 1);

  const std::string db = EnginePath().GetString();
  const std::string dev = PathReplaceExtension(db.c_str(), ".dev").GetString();
  WriteFile(dev, "not a device file");
  {
    uitest::ModalScript script;
    script.MessageBoxContaining(("The device file " + dev + " could not be read.").c_str(), IDOK);
    // TRUE is returned although the file could not be read. The document goes on with an empty
    // list and remembers the damage, which leads to the question at the next save.
    EXPECT_TRUE(m_doc->LoadDeviceFiles(PathReplaceExtension(db.c_str(), ".CPL")));
  }
  EXPECT_EQ(m_doc->GetDeviceList()->GetCount(), 0);
  // The tie-line file and the frame list are named as well, because they come from the same, now
  // empty, device list and would lose their content along with the device file.
  const std::string question = "The device file " + dev +
                               " could not be read. Replace it with the current device list?\n\nThe tie-line file " +
                               PathReplaceExtension(db.c_str(), ".mln").GetString() + " and the frame list " +
                               PathReplaceExtension(db.c_str(), ".ofx").GetString() +
                               " are written from the current device list too.";
  {
    uitest::ModalScript script;
    script.MessageBox("", question.c_str(), IDNO);
    // No stops the whole save, not just the device file, and the changes stay pending.
    EXPECT_FALSE(m_doc->OnSaveDocument(db.c_str()));
  }
  EXPECT_EQ(ReadFile(dev), "not a device file");
  EXPECT_TRUE(m_doc->IsModified());
  {
    uitest::ModalScript script;
    script.MessageBox("", question.c_str(), IDYES);
    EXPECT_TRUE(m_doc->OnSaveDocument(db.c_str()));
  }
  std::unique_ptr<CNX_DeviceList> written;
  EXPECT_EQ(ReadDeviceFile(dev.c_str(), written), kStoredFileOk);
  // Asked once: the next save writes without a question.
  uitest::ModalScript none;
  EXPECT_TRUE(m_doc->OnSaveDocument(db.c_str()));
  EXPECT_TRUE(none.Seen().empty());
}

// The names in a folder that spell the name given, whatever their case.
std::vector<std::string> Spellings(const std::string& folder, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (strcasecmp(n.c_str(), name.c_str()) == 0) out.push_back(n);
  }
  // A directory is listed in no fixed order, so the names are sorted to make them comparable.
  std::sort(out.begin(), out.end());
  return out;
}

// The database's own extension is kept in the case the user gave it; a
// name given without it gets it.
TEST_F(SadiraDocSaveTest, SaveAsKeepsTheCaseOfTheDatabaseExtensionAndAddsOneWhenMissing) {
  // Only a database extension is kept as typed. Another one is replaced rather than extended:
  // "notes.txt" becomes "notes.da4", not "notes.txt.da4".
  struct Row {
    const char* asked;
    const char* written;
  } rows[] = {{"plain", "plain.da4"}, {"CAPS.DA4", "CAPS.DA4"}, {"Mixed.Da4", "Mixed.Da4"}, {"notes.txt", "notes.da4"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.asked);
    const std::string folder = testenv::MakeTempDir("asked");
    m_doc->SetModifiedFlag(TRUE);
    {
      uitest::ModalScript script;
      script.MessageBoxContaining(kUpdatePanels, IDNO);
      EXPECT_TRUE(m_doc->OnSaveDocument((folder + "/" + r.asked).c_str()));
    }
    // Exactly one spelling may exist. A second file such as "CAPS.da4" beside "CAPS.DA4" would
    // make the list longer and fail here.
    EXPECT_EQ(Spellings(folder, r.written), std::vector<std::string>{r.written});
    EXPECT_EQ(m_doc->GetPathName(), CString((folder + "/" + r.written).c_str()));
    EXPECT_EQ(EnginePath(), CString((folder + "/" + r.written).c_str()));
  }
}

// A database that came from Windows as "DEMO.DA4" with "DEMO.DEV",
// "DEMO.NMS" ...: a save writes those files, under the names they have.
TEST_F(SadiraDocSaveTest, ASaveWritesTheFilesThatAreThereWhateverTheirCase) {
  const std::string folder = testenv::MakeTempDir("caps");
  const std::string db = folder + "/DEMO.DA4";
  {
    uitest::ModalScript script;
    script.MessageBoxContaining(kUpdatePanels, IDNO);
    ASSERT_TRUE(m_doc->OnSaveDocument(db.c_str()));
  }
  const char* const companions[] = {".dev", ".ofx", ".nms", ".ics", ".CMN"};
  for (const char* ext : companions) {
    std::vector<std::string> found = Spellings(folder, std::string("DEMO") + ext);
    // The count must hold before found[0] is used; with no file the access would be out of range.
    ASSERT_EQ(found.size(), 1u) << ext;
    // As a Windows machine spells them.
    std::string upper = found[0];
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can have. ".CMN" is in capitals already, so its rename changes nothing.
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    std::filesystem::rename(folder + "/" + found[0], folder + "/" + upper);
    // Known content takes the place of what the first save wrote, so that it can be told
    // afterwards whether the file was written again.
    WriteFile(folder + "/" + upper, "stale");
  }
  m_doc->SetModifiedFlag(TRUE);
  {
    uitest::ModalScript none;
    EXPECT_TRUE(m_doc->OnSaveDocument(db.c_str()));
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_EQ(Spellings(folder, "DEMO.da4"), std::vector<std::string>{"DEMO.DA4"});
  for (const char* ext : companions) {
    std::string upper = std::string("DEMO") + ext;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    // The two checks belong together: one spelling means no second file in the usual case was put
    // beside it, and new content means the file in capitals is the one that was written.
    EXPECT_EQ(Spellings(folder, upper), std::vector<std::string>{upper}) << ext;
    EXPECT_NE(ReadFile(folder + "/" + upper), "stale") << ext;
  }
}

// The same database reached through a linked folder or a "./" step: a plain
// save, not a save under a new name (no panel-file offer, no Save As).
TEST_F(SadiraDocSaveTest, ASaveThroughALinkOrADotStepIsASaveInPlace) {
  const std::string links = testenv::MakeTempDir("links");
  ASSERT_EQ(::symlink(DbPath("").c_str(), (links + "/studio-link").c_str()), 0);
  // Both spellings differ from the engine's path as text but lead to the same file, so comparing
  // strings alone would take them for a new name.
  for (const std::string& spelt : {links + "/studio-link/studio.da4", DbPath("./studio.da4")}) {
    SCOPED_TRACE(spelt);
    m_doc->SetModifiedFlag(TRUE);
    uitest::ModalScript none;
    EXPECT_TRUE(m_doc->OnSaveDocument(spelt.c_str()));
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_FALSE(m_doc->IsModified());
    // The engine keeps the path it had; neither the link nor the "./" finds its way into it.
    EXPECT_EQ(EnginePath(), CString(DbPath("studio.da4").c_str()));
  }
}

// The template shipped as "untitled.GPI" and a working file spelt ".gpi"
// are the GPI files the save copies.
TEST_F(SadiraDocSaveTest, TheGpiCopiesFindTheirSourcesWhateverTheirCase) {
  WriteFile(m_programDir + "/untitled.GPI", "GPI template");
  const std::string backupFolder = testenv::MakeTempDir("backup");
  EXPECT_TRUE(m_doc->SaveBackupCopy((backupFolder + "/copy.da4").c_str()));
  // The copy gets its extension in capitals however the source is spelt; below, "studio.gpi"
  // becomes "moved.GPI" in the same way.
  EXPECT_EQ(Spellings(backupFolder, "copy.GPI"), std::vector<std::string>{"copy.GPI"});
  EXPECT_EQ(ReadFile(backupFolder + "/copy.GPI"), "GPI template");

  // Written only after the backup, so that the backup had no working GPI file and had to take the
  // template.
  WriteFile(DbPath("studio.gpi"), "studio GPI");
  const std::string folder = testenv::MakeTempDir("moved");
  {
    uitest::ModalScript script;
    script.MessageBoxContaining(kUpdatePanels, IDNO);
    EXPECT_TRUE(m_doc->OnSaveDocument((folder + "/moved.da4").c_str()));
  }
  EXPECT_EQ(Spellings(folder, "moved.GPI"), std::vector<std::string>{"moved.GPI"});
  EXPECT_EQ(ReadFile(folder + "/moved.GPI"), "studio GPI");
}

}  // namespace
