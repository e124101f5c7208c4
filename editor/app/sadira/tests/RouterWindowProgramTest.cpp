// The editor as a process in its router personality, on the demo's
// database: the command line's CLOSE ends the program, and with it the
// engine host it started.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/tests/EngineFixture.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

class RouterWindowProgramTest : public EngineTest {
 protected:
  // The demo's database and devices in the program folder.
  void WriteDemo() {
    CProcess demodb;
    ASSERT_TRUE(demodb.Start({DEMODB_PATH, m_dbDir.c_str()}, ProcessStartOptions{}));
    ASSERT_TRUE(demodb.WaitForExit(60000));
    ASSERT_EQ(demodb.GetExitCode(), 0u);
  }
  // The editor in its router personality, its boxes answered and recorded
  // in the file.
  static ProcessStartOptions RouterPersonality(const std::string& boxes) {
    const std::string config = testenv::MakeTempDir("config");
    EXPECT_EQ(system(("mkdir -p " + config + "/vantrel").c_str()), 0);
    std::ofstream(config + "/vantrel/sadira.ini") << "[Preferences]\nTessaline=1\n";
    ProcessStartOptions options;
    options.environment = {("XDG_CONFIG_HOME=" + config).c_str(), ("VT_TEST_MESSAGE_BOXES=" + boxes).c_str(),
                           "VT_TEST_MESSAGE_BOX_ANSWERS=1", "QT_QPA_PLATFORM=offscreen"};
    return options;
  }
};

TEST_F(RouterWindowProgramTest, CloseEndsTheProgramAndTheEngineHost) {
  ASSERT_NO_FATAL_FAILURE(WriteDemo());
  const ProcessStartOptions options = RouterPersonality(testenv::MakeTempDir("boxes") + "/boxes.txt");
  CProcess sadira;
  ASSERT_TRUE(sadira.Start({SADIRA_PATH, (m_dbDir + "/demo.da4").c_str(), "-CLOSE"}, options));
  ASSERT_TRUE(sadira.WaitForExit(120000));
  EXPECT_EQ(sadira.GetExitCode(), 0u);
  EXPECT_TRUE(WaitNoHost(30000));
}

// The demo's database, its salvo file or its icon file damaged, as a kill
// or a disk leaves it: the editor shows one box, which names the file and
// says why.
TEST_F(RouterWindowProgramTest, ADamagedDatabaseOrSalvoFileGivesOneBoxNamingIt) {
  CProcess demodb;
  ASSERT_TRUE(demodb.Start({DEMODB_PATH, m_dbDir.c_str()}, ProcessStartOptions{}));
  ASSERT_TRUE(demodb.WaitForExit(60000));
  ASSERT_EQ(demodb.GetExitCode(), 0u);
  const std::string db = m_dbDir + "/demo.da4", slv = m_dbDir + "/demo.SLV", ics = m_dbDir + "/demo.ics";
  const std::string wholeDb = testenv::ReadFile(db), wholeSlv = testenv::ReadFile(slv);
  const struct {
    std::string file, bytes, box;
  } rows[] = {
      {db, wholeDb.substr(0, wholeDb.size() / 2),
       "Unable to open the database file\\n\\n" + db + "\\nThe file is damaged or incomplete."},
      {slv, wholeSlv.substr(0, wholeSlv.size() / 2),
       "The salvo file\\n\\n" + slv +
           "\\n\\ncould not be read: the file is damaged or incomplete. The database is open without its "
           "salvos.\\n\\nThe file is kept as\\n" +
           slv + ".bad\\nwhich a save leaves as it is."},
      {ics, "not an icon list",
       "The icon file\\n\\n" + ics +
           "\\n\\ncould not be read. The database is open with the default icons.\\n\\nThe file is kept as\\n" +
           ics + ".bad\\nwhich a save leaves as it is."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    ASSERT_TRUE(testenv::WriteFile(db, wholeDb));
    ASSERT_TRUE(testenv::WriteFile(slv, wholeSlv));
    ::unlink(ics.c_str());
    ASSERT_TRUE(testenv::WriteFile(r.file, r.bytes));
    const std::string boxes = testenv::MakeTempDir("boxes") + "/boxes.txt";
    ProcessStartOptions options;
    options.environment = {("XDG_CONFIG_HOME=" + testenv::MakeTempDir("config")).c_str(),
                           ("VT_TEST_MESSAGE_BOXES=" + boxes).c_str(), "QT_QPA_PLATFORM=offscreen"};
    CProcess sadira;
    ASSERT_TRUE(sadira.Start({SADIRA_PATH, db.c_str()}, options));
    // The editor stays open after the box: a while for any further box.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && sadira.IsAlive() && testenv::ReadFile(boxes).empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    sadira.KillAndWait();
    const std::string seen = testenv::ReadFile(boxes);
    // One line: the caption, a tab, the text.
    ASSERT_EQ(std::count(seen.begin(), seen.end(), '\n'), 1) << seen;
    EXPECT_EQ(seen.substr(seen.find('\t') + 1), r.box + "\n");
    EXPECT_TRUE(WaitNoHost(30000));
  }
}

// The command line's save after a database the engine could not load (cut
// in half): the editor says which file, saves nothing over it or its salvo
// file, and ends as the command line asks.
TEST_F(RouterWindowProgramTest, TheCommandLineSaveAfterADamagedDatabaseWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(WriteDemo());
  const std::string db = m_dbDir + "/demo.da4";
  const std::string whole = testenv::ReadFile(db);
  ASSERT_TRUE(testenv::WriteFile(db, whole.substr(0, whole.size() / 2)));
  // Every file of the folder as the save found it.
  auto files = [&] {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(m_dbDir))
      if (e.is_regular_file() && e.path().filename() != "engine.log")
        out[e.path().filename().string()] = testenv::ReadFile(e.path().string());
    return out;
  };
  const auto before = files();
  ASSERT_TRUE(before.count("demo.SLV"));
  const std::string boxes = testenv::MakeTempDir("boxes") + "/boxes.txt";
  const ProcessStartOptions options = RouterPersonality(boxes);
  CProcess sadira;
  ASSERT_TRUE(sadira.Start({SADIRA_PATH, db.c_str(), "-ACTION", "save=1", "-CLOSE"}, options));
  ASSERT_TRUE(sadira.WaitForExit(120000));
  EXPECT_TRUE(WaitNoHost(30000));
  const std::string seen = testenv::ReadFile(boxes);
  EXPECT_NE(seen.find("Unable to open the database file\\n\\n" + db + "\\nThe file is damaged or incomplete."),
            std::string::npos)
      << seen;
  const auto after = files();
  for (const auto& [name, bytes] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(name));
    EXPECT_EQ(after.at(name).size(), bytes.size());
    EXPECT_TRUE(after.at(name) == bytes);
  }
  for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << name << " was written";
}

// What is no file put where a file of the demo belongs (a FIFO that no
// program writes, a folder, a link to /dev/zero): the editor and its engine
// host open the database all the same, the boxes name the file, and the
// command line's close ends both; what stood there stays.
TEST_F(RouterWindowProgramTest, AFifoOrADeviceForAFileOfTheDatabaseHangsNeitherProgram) {
  ASSERT_NO_FATAL_FAILURE(WriteDemo());
  enum Kind { kFifo, kFolder, kZero };
  const struct {
    const char* file;
    Kind kind;
    const char* box;  // the start of the box that names it
  } rows[] = {
      {"demo.da4", kFifo, "Tessaline cannot open the database\\n\\n"},
      {"demo.SLV", kFifo, "The salvo file\\n\\n"},
      {"demo.dev", kFifo, "The device file "},
      {"demo.ics", kFifo, "The icon file\\n\\n"},
      {"demo.dev", kFolder, "The device file "},
      {"demo.ics", kFolder, "The icon file\\n\\n"},
      {"demo.dev", kZero, "The device file "},
      {"demo.ics", kZero, "The icon file\\n\\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.file) +
                 (r.kind == kFifo ? " as a FIFO" : r.kind == kFolder ? " as a folder" : " as /dev/zero"));
    const std::string path = m_dbDir + "/" + r.file;
    const std::string kept = path + ".kept";
    const bool there = ::access(path.c_str(), F_OK) == 0;
    if (there) {
      ASSERT_EQ(::rename(path.c_str(), kept.c_str()), 0);
    }
    if (r.kind == kFifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (r.kind == kFolder) {
      ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    } else {
      ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    }
    const std::string boxes = testenv::MakeTempDir("boxes") + "/boxes.txt";
    CProcess sadira;
    ASSERT_TRUE(sadira.Start({SADIRA_PATH, (m_dbDir + "/demo.da4").c_str(), "-CLOSE"}, RouterPersonality(boxes)));
    const bool ended = sadira.WaitForExit(120000);
    EXPECT_TRUE(ended) << "the editor did not end";
    if (!ended) {
      // Whatever waits on the FIFO is let go, then ended.
      const int fd = r.kind == kFifo ? ::open(path.c_str(), O_RDWR | O_NONBLOCK) : -1;
      sadira.KillAndWait();
      if (int pid = HostPid()) ::kill(pid, SIGKILL);
      if (fd >= 0) ::close(fd);
    }
    EXPECT_TRUE(WaitNoHost(30000)) << "the engine host did not end";
    const std::string seen = testenv::ReadFile(boxes);
    EXPECT_NE(seen.find(std::string(r.box) + path), std::string::npos) << seen;
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(r.kind == kFifo ? S_ISFIFO(st.st_mode) : r.kind == kFolder ? S_ISDIR(st.st_mode) : S_ISLNK(st.st_mode))
        << "what stood there was replaced";
    ASSERT_EQ(r.kind == kFolder ? ::rmdir(path.c_str()) : ::unlink(path.c_str()), 0);
    if (there) {
      ASSERT_EQ(::rename(kept.c_str(), path.c_str()), 0);
    }
  }
}

}  // namespace
