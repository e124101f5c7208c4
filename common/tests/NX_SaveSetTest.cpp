// A database's files saved as one set: nothing is replaced before the
// commit, and what a killed save left is finished or dropped by the next
// open as its journal says, with its temporary files removed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "common/NX_SafeFile.h"
#include "common/NX_SaveSet.h"
#include "common/RouterDbFileResult.h"
#include "platform/core/FilePath.h"
#include "platform/core/SafeWrite.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::FileNames;

int Write(const std::string& path, const std::string& bytes) {
  return CNX_SafeFile::WriteWhole(path.c_str(), bytes.data(), bytes.size());
}

class SaveSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("set");
    m_db = m_dir + "/demo.da4";
    for (const char* name : {"demo.da4", "demo.dev", "demo.ics"}) testenv::WriteFile(m_dir + "/" + name, "old");
  }
  std::string Path(const std::string& name) const { return m_dir + "/" + name; }
  std::string m_dir;
  std::string m_db;
};

TEST_F(SaveSetTest, TheFilesWaitForTheCommitAndAreThenAllReplaced) {
  {
    CNX_SaveSet set(m_db.c_str(), CNX_SaveSet::kEditorJournal);
    ASSERT_EQ(Write(Path("demo.dev"), "new dev"), routerdb::kFileOk);
    ASSERT_EQ(Write(Path("DEMO.ICS"), "new ics"), routerdb::kFileOk);  // the title in any case
    // Another database's file is no part of the set: written at once.
    ASSERT_EQ(Write(Path("other.dev"), "other"), routerdb::kFileOk);
    EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), "old");
    EXPECT_EQ(testenv::ReadFile(Path("other.dev")), "other");
    ASSERT_TRUE(set.Commit());
  }
  EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), "new dev");
  EXPECT_EQ(testenv::ReadFile(Path("DEMO.ICS")), "new ics");
  EXPECT_EQ(FileNames(m_dir), (std::set<std::string>{"DEMO.ICS", "demo.da4", "demo.dev", "demo.ics", "other.dev"}));
}

TEST_F(SaveSetTest, ASetNotCommittedLeavesTheOldFilesAndNoTemporaryFile) {
  {
    CNX_SaveSet set(m_db.c_str(), CNX_SaveSet::kEditorJournal);
    ASSERT_EQ(Write(Path("demo.dev"), "new"), routerdb::kFileOk);
    ASSERT_TRUE(set.WriteJournal());
  }
  EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), "old");
  EXPECT_EQ(FileNames(m_dir), (std::set<std::string>{"demo.da4", "demo.dev", "demo.ics"}));
  // Once the set is gone, writes are immediate again.
  ASSERT_EQ(Write(Path("demo.dev"), "now"), routerdb::kFileOk);
  EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), "now");
}

TEST_F(SaveSetTest, ATargetThatIsAFolderFailsTheSetBeforeAnythingIsReplaced) {
  ASSERT_EQ(::mkdir(Path("demo.SLV").c_str(), 0755), 0);
  CString why;
  {
    CNX_SaveSet set(m_db.c_str(), CNX_SaveSet::kEngineJournal);
    ASSERT_EQ(Write(m_db, "new da4"), routerdb::kFileOk);
    ASSERT_EQ(Write(Path("demo.SLV"), "new salvos"), routerdb::kFileOk);
    EXPECT_FALSE(set.Commit(&why));
  }
  EXPECT_EQ(std::string(why.GetString()), "cannot replace " + Path("demo.SLV") + ": Is a directory");
  EXPECT_EQ(testenv::ReadFile(m_db), "old");
  EXPECT_EQ(FileNames(m_dir), (std::set<std::string>{"demo.SLV", "demo.da4", "demo.dev", "demo.ics"}));
}

// A kill after the journal: the next open finishes the set when the file
// another process was to replace (the engine's database file) was
// replaced, and drops it when it was not.
TEST_F(SaveSetTest, AKilledSaveIsFinishedOrDroppedAsTheWatchedFileSays) {
  struct Row {
    const char* what;
    bool databaseReplaced;
    bool devRenamedBeforeTheKill;
    const char* dev;
    const char* ics;
  } rows[] = {
      {"database not replaced: dropped", false, false, "old", "old"},
      {"database replaced, no rename done: finished", true, false, "new dev", "new ics"},
      {"database replaced, killed between the renames: finished", true, true, "new dev", "new ics"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    const std::string tempDev = Path("demo.dev.tmp00000000000000aa");
    const std::string tempIcs = Path("demo.ics.tmp00000000000000bb");
    testenv::WriteFile(tempDev, "new dev");
    testenv::WriteFile(tempIcs, "new ics");
    // The journal a save writes once its files are staged, watching the
    // database file as it was then.
    struct stat st {};
    ASSERT_EQ(::stat(m_db.c_str(), &st), 0);
    testenv::WriteFile(CNX_SaveSet::JournalPath(m_db.c_str(), CNX_SaveSet::kEditorJournal).GetString(),
                       "CNX_SaveSet 1\nwatch\t1\t" + std::to_string(st.st_dev) + "\t" + std::to_string(st.st_ino) +
                           "\t" + m_db + "\nrename\t" + tempDev + "\t" + Path("demo.dev") + "\nrename\t" + tempIcs +
                           "\t" + Path("demo.ics") + "\n");
    if (r.databaseReplaced) {
      ASSERT_TRUE(SafeWriteWhole(m_db.c_str(), "new da4", 7));
    }
    if (r.devRenamedBeforeTheKill) {
      ASSERT_EQ(::rename(tempDev.c_str(), Path("demo.dev").c_str()), 0);
    }
    // A stray temporary file of this database (a kill before the journal),
    // and another database's: only this one's goes.
    testenv::WriteFile(Path("DEMO.nms.tmp0123456789abcdef"), "stray");
    testenv::WriteFile(Path("other.nms.tmp0123456789abcdef"), "another's");

    CNX_SaveSet::FinishKilledSave(m_db.c_str());

    EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), r.dev);
    EXPECT_EQ(testenv::ReadFile(Path("demo.ics")), r.ics);
    EXPECT_EQ(FileNames(m_dir),
              (std::set<std::string>{"demo.da4", "demo.dev", "demo.ics", "other.nms.tmp0123456789abcdef"}));
    ::unlink(Path("other.nms.tmp0123456789abcdef").c_str());
  }
}

// The engine's own set (database and salvo files) finished first, so the
// editor's journal then sees the database file replaced.
TEST_F(SaveSetTest, TheEngineJournalIsFinishedBeforeTheEditorsOne) {
  const std::string editorJournal = CNX_SaveSet::JournalPath(m_db.c_str(), CNX_SaveSet::kEditorJournal).GetString();
  const std::string engineJournal = CNX_SaveSet::JournalPath(m_db.c_str(), CNX_SaveSet::kEngineJournal).GetString();
  struct stat st {};
  ASSERT_EQ(::stat(m_db.c_str(), &st), 0);
  testenv::WriteFile(Path("demo.dev.tmp00000000000000aa"), "new dev");
  testenv::WriteFile(Path("demo.da4.tmp00000000000000bb"), "new da4");
  testenv::WriteFile(editorJournal, "CNX_SaveSet 1\nwatch\t1\t" + std::to_string(st.st_dev) + "\t" +
                                        std::to_string(st.st_ino) + "\t" + m_db + "\nrename\t" +
                                        Path("demo.dev.tmp00000000000000aa") + "\t" + Path("demo.dev") + "\n");
  testenv::WriteFile(engineJournal, "CNX_SaveSet 1\nrename\t" + Path("demo.da4.tmp00000000000000bb") + "\t" + m_db +
                                        "\n");
  CNX_SaveSet::FinishKilledSave(m_db.c_str());
  EXPECT_EQ(testenv::ReadFile(m_db), "new da4");
  EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), "new dev");
  EXPECT_EQ(FileNames(m_dir), (std::set<std::string>{"demo.da4", "demo.dev", "demo.ics"}));
}

// A file of the set that is a link to a shared file stays a link: the
// commit, and a killed save's recovery, replace its target, and the
// temporary file waits beside the target.
TEST_F(SaveSetTest, ALinkOfTheSetIsWrittenThroughNotReplaced) {
  const std::string shared = testenv::MakeTempDir("shared");
  const auto linkedDev = [&](const std::string& bytes) {
    ::unlink(Path("demo.dev").c_str());
    testenv::WriteFile(shared + "/demo.dev", bytes);
    ASSERT_EQ(::symlink((shared + "/demo.dev").c_str(), Path("demo.dev").c_str()), 0);
  };
  const auto stillLinked = [&] {
    struct stat st {};
    return ::lstat(Path("demo.dev").c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  };
  linkedDev("old");
  {
    CNX_SaveSet set(m_db.c_str(), CNX_SaveSet::kEditorJournal);
    ASSERT_EQ(Write(Path("demo.dev"), "new dev"), routerdb::kFileOk);
    EXPECT_EQ(testenv::ReadFile(shared + "/demo.dev"), "old");
    EXPECT_EQ(FileNames(shared).size(), 2u);  // the file and its temporary one
    ASSERT_TRUE(set.Commit());
  }
  EXPECT_TRUE(stillLinked());
  EXPECT_EQ(testenv::ReadFile(shared + "/demo.dev"), "new dev");
  EXPECT_EQ(FileNames(shared), std::set<std::string>{"demo.dev"});

  // Killed after the journal, with the database replaced: finished.
  linkedDev("old");
  const std::string temp = shared + "/demo.dev.tmp00000000000000aa";
  testenv::WriteFile(temp, "recovered");
  testenv::WriteFile(CNX_SaveSet::JournalPath(m_db.c_str(), CNX_SaveSet::kEditorJournal).GetString(),
                     "CNX_SaveSet 1\nrename\t" + temp + "\t" + Path("demo.dev") + "\n");
  CNX_SaveSet::FinishKilledSave(m_db.c_str());
  EXPECT_TRUE(stillLinked());
  EXPECT_EQ(testenv::ReadFile(shared + "/demo.dev"), "recovered");
  EXPECT_EQ(FileNames(shared), std::set<std::string>{"demo.dev"});
}

// A read-only file of the set is refused when it is staged: nothing of
// the set is replaced.
TEST_F(SaveSetTest, AReadOnlyFileOfTheSetFailsItByName) {
  ASSERT_EQ(::chmod(Path("demo.ics").c_str(), 0444), 0);
  {
    CNX_SaveSet set(m_db.c_str(), CNX_SaveSet::kEditorJournal);
    ASSERT_EQ(Write(Path("demo.dev"), "new dev"), routerdb::kFileOk);
    CString why;
    EXPECT_FALSE(set.Stage(Path("demo.ics").c_str(), "new", 3, &why));
    EXPECT_EQ(std::string(why.GetString()), "cannot write " + Path("demo.ics") + ": Permission denied");
  }
  EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), "old");
  EXPECT_EQ(testenv::ReadFile(Path("demo.ics")), "old");
  EXPECT_EQ(FileNames(m_dir), (std::set<std::string>{"demo.da4", "demo.dev", "demo.ics"}));
}

// A journal renames only temporary files of its own folder's files onto
// the name they were made for; a damaged one renames nothing.
TEST_F(SaveSetTest, AJournalTouchesNothingButItsOwnTemporaryFiles) {
  const std::string outside = testenv::MakeTempDir("outside");
  testenv::WriteFile(outside + "/victim", "keep");
  testenv::WriteFile(Path("demo.dev.tmp00000000000000aa"), "new dev");
  const std::string journal = CNX_SaveSet::JournalPath(m_db.c_str(), CNX_SaveSet::kEditorJournal).GetString();
  struct Row {
    const char* what;
    std::string text;
  } rows[] = {
      {"a target outside the folder", "CNX_SaveSet 1\nrename\t" + Path("demo.dev.tmp00000000000000aa") + "\t" +
                                          outside + "/victim\n"},
      {"a temporary file of another target",
       "CNX_SaveSet 1\nrename\t" + Path("demo.dev.tmp00000000000000aa") + "\t" + Path("demo.ics") + "\n"},
      {"not a journal", "garbage\nrename\t" + Path("demo.dev.tmp00000000000000aa") + "\t" + Path("demo.dev") + "\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testenv::WriteFile(journal, r.text);
    CNX_SaveSet::RecoverJournal(m_db.c_str(), CNX_SaveSet::kEditorJournal);
    EXPECT_EQ(testenv::ReadFile(outside + "/victim"), "keep");
    EXPECT_EQ(testenv::ReadFile(Path("demo.ics")), "old");
    EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), "old");
    EXPECT_FALSE(FileNames(m_dir).count(PathFileName(journal.c_str()).GetString()));
  }
}

}  // namespace

// The engine host dies during the editor's save: the editor leaves its set
// to the next open, which finishes it when the host had replaced the
// database file and drops it when it had not.
TEST_F(SaveSetTest, ASetLeftToTheNextOpenGoesWithTheDatabaseFileAsItIsThen) {
  struct Case {
    bool hostReplacedTheDatabase;
    const char* devAfterTheNextOpen;
  };
  for (const Case c : {Case{true, "new dev"}, Case{false, "old"}}) {
    SCOPED_TRACE(c.hostReplacedTheDatabase ? "replaced" : "not replaced");
    SetUp();
    {
      CNX_SaveSet set(m_db.c_str(), CNX_SaveSet::kEditorJournal);
      ASSERT_EQ(Write(Path("demo.dev"), "new dev"), routerdb::kFileOk);
      set.WatchReplacedElsewhere(m_db.c_str());
      ASSERT_TRUE(set.WriteJournal());
      EXPECT_FALSE(set.WasReplacedElsewhere());
      if (c.hostReplacedTheDatabase) {
        testenv::WriteFile(m_db + ".host", "new da4");
        ASSERT_EQ(::rename((m_db + ".host").c_str(), m_db.c_str()), 0);
      }
      EXPECT_EQ(set.WasReplacedElsewhere(), c.hostReplacedTheDatabase);
      set.LeaveToTheNextOpen();
    }
    EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), "old");
    EXPECT_TRUE(FileNames(m_dir).count("demo.savejournal"));
    CNX_SaveSet::FinishKilledSave(m_db.c_str());
    EXPECT_EQ(testenv::ReadFile(Path("demo.dev")), c.devAfterTheNextOpen);
    EXPECT_EQ(FileNames(m_dir), (std::set<std::string>{"demo.da4", "demo.dev", "demo.ics"}));
  }
}
