// The editor killed (SIGKILL) at random points of File > Save on the demo:
// after each kill, the next open finds every file the save writes either as
// it was before the save or as the save made it, all of them the one or the
// other, and no temporary file or journal beside the database.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/tests/EngineFixture.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/Process.h"
#include "platform/core/SafeWrite.h"
#include "platform/testing/TestEnv.h"

namespace {

struct FileState {
  ino_t inode = 0;
  std::string bytes;
};
using FolderState = std::map<std::string, FileState>;

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The regular files of the folder; the engine's log is not the database's.
FolderState Snapshot(const std::string& folder) {
  FolderState out;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || name == "engine.log") continue;
    out[name] = {st.st_ino, ReadAll(path)};
  }
  closedir(dir);
  return out;
}

// Names a killed save may leave: temporary files and journals.
std::vector<std::string> Leftovers(const FolderState& state) {
  std::vector<std::string> out;
  for (const auto& [name, file] : state) {
    const std::string::size_type dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    if (IsSafeTempName(name.c_str()) || extension == ".savejournal" || extension == ".enginejournal")
      out.push_back(name);
  }
  return out;
}

// The leftovers by name alone: quick enough to watch a save with.
std::vector<std::string> LeftoverNames(const std::string& folder) {
  FolderState names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) names[e->d_name];
    closedir(dir);
  }
  return Leftovers(names);
}

bool AnyLeftover(const std::string& folder) { return !LeftoverNames(folder).empty(); }

class SaveKillProgramTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The demo's database beside the engine's program folder, as the
    // router personality test has it.
    CProcess demodb;
    ASSERT_TRUE(demodb.Start({DEMODB_PATH, m_dbDir.c_str()}, ProcessStartOptions{}));
    ASSERT_TRUE(demodb.WaitForExit(60000));
    ASSERT_EQ(demodb.GetExitCode(), 0u);
    const std::string config = testenv::MakeTempDir("config");
    ASSERT_EQ(system(("mkdir -p " + config + "/vantrel").c_str()), 0);
    std::ofstream(config + "/vantrel/sadira.ini") << "[Preferences]\nTessaline=1\n";
    m_options.environment = {("XDG_CONFIG_HOME=" + config).c_str(),
                             ("VT_TEST_MESSAGE_BOXES=" + testenv::MakeTempDir("boxes") + "/boxes.txt").c_str(),
                             "VT_TEST_MESSAGE_BOX_ANSWERS=1", "QT_QPA_PLATFORM=offscreen"};
  }

  bool StartSadira(CProcess& sadira, bool save) {
    std::vector<CString> args = {SADIRA_PATH, (m_dbDir + "/demo.da4").c_str()};
    if (save) args.insert(args.end(), {"-ACTION", "save=1"});
    args.push_back("-CLOSE");
    return sadira.Start(args, m_options) != FALSE;
  }

  // Opens the demo and closes it again (with a save when asked); the
  // program and its engine host end.
  void RunToTheEnd(bool save) {
    CProcess sadira;
    ASSERT_TRUE(StartSadira(sadira, save));
    ASSERT_TRUE(sadira.WaitForExit(120000));
    ASSERT_EQ(sadira.GetExitCode(), 0u);
    ASSERT_TRUE(WaitNoHost(30000));
  }

  // Waits until the save has begun (a temporary file that a killed save
  // did not leave is there) and the program still runs; false when it
  // ended first.
  bool WaitForTheSave(CProcess& sadira, const std::vector<std::string>& leftByAKill = {}) {
    while (sadira.IsAlive()) {
      for (const std::string& name : LeftoverNames(m_dbDir))
        if (IsSafeTempName(name.c_str()) &&
            std::find(leftByAKill.begin(), leftByAKill.end(), name) == leftByAKill.end())
          return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }

  void KillTheHost() {
    if (int pid = HostPid()) kill(pid, SIGKILL);
    ASSERT_TRUE(WaitNoHost(30000));
  }

  ProcessStartOptions m_options;
};

TEST_F(SaveKillProgramTest, AKilledSaveLeavesTheOldSetOrTheNewOneAndNoTemporaryFile) {
  // The first save brings the demo to the editor's own writing; a second
  // save shows which files a save writes (each is replaced: a new inode)
  // and their bytes, the same for every later save.
  ASSERT_NO_FATAL_FAILURE(RunToTheEnd(true));
  const FolderState canonical = Snapshot(m_dbDir);
  ASSERT_NO_FATAL_FAILURE(RunToTheEnd(true));
  const FolderState saved = Snapshot(m_dbDir);
  std::set<std::string> written;
  for (const auto& [name, file] : saved) {
    ASSERT_TRUE(canonical.count(name)) << name << " appeared in a second save";
    EXPECT_EQ(file.bytes, canonical.at(name).bytes) << name << " differs between two saves";
    if (file.inode != canonical.at(name).inode) written.insert(name);
  }
  for (const char* name : {"demo.da4", "demo.SLV", "demo.dev", "demo.ofx", "demo.nms", "demo.CMN", "demo.mln",
                           "demo.ics"})
    EXPECT_TRUE(written.count(name)) << name << " is not written by File > Save";
  ASSERT_TRUE(Leftovers(saved).empty());

  // How long a save takes, from its first temporary file to the last file
  // renamed: the kills spread over that span and a little beyond.
  std::chrono::steady_clock::duration span{};
  {
    CProcess sadira;
    ASSERT_TRUE(StartSadira(sadira, true));
    ASSERT_TRUE(WaitForTheSave(sadira));
    const auto begun = std::chrono::steady_clock::now();
    while (AnyLeftover(m_dbDir) && sadira.IsAlive()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    span = std::chrono::steady_clock::now() - begun;
    ASSERT_TRUE(sadira.WaitForExit(120000));
    ASSERT_TRUE(WaitNoHost(30000));
  }

  // The files as the last kill left them, then as the next open made them.
  auto check = [&](const FolderState& before, const FolderState& after, const std::vector<std::string>& left) {
    for (const std::string& name : left) EXPECT_FALSE(after.count(name)) << name << " left after the next open";
    int replaced = 0;
    for (const std::string& name : written) {
      if (!after.count(name)) {
        ADD_FAILURE() << name << " is gone";
        return false;
      }
      EXPECT_EQ(after.at(name).bytes, canonical.at(name).bytes) << name << " is cut";
      if (after.at(name).inode != before.at(name).inode) ++replaced;
    }
    EXPECT_TRUE(replaced == 0 || replaced == static_cast<int>(written.size()))
        << replaced << " of " << written.size() << " files replaced: old and new are mixed";
    return replaced != 0;
  };

  std::mt19937 rng(std::random_device{}());
  int newSets = 0, killedWithLeftovers = 0, killedWithAJournal = 0;
  constexpr int kKills = 50;
  FolderState before = Snapshot(m_dbDir);
  CProcess sadira;
  ASSERT_TRUE(StartSadira(sadira, true));
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    ASSERT_TRUE(WaitForTheSave(sadira)) << "the program ended before its save began";
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(span) *
                       std::uniform_real_distribution<double>(0.0, 1.5)(rng);
    std::this_thread::sleep_for(delay);
    sadira.Kill(SIGKILL);
    sadira.WaitForExit(60000);
    // The engine host would wait long for its killed client: it goes too,
    // mostly after a save it was asked for is written (the host holds the
    // write-state mutex while it writes), now and then wherever it is.
    if (rng() % 4 != 0) {
      HANDLE mutex = CreateMutex(nullptr, FALSE, "TEDBWriteStateAccess");
      ASSERT_NE(mutex, nullptr);
      const DWORD w = WaitForSingleObject(mutex, 60000);
      EXPECT_TRUE(w == WAIT_OBJECT_0 || w == WAIT_ABANDONED);
      ASSERT_NO_FATAL_FAILURE(KillTheHost());
      ReleaseMutex(mutex);
      CloseHandle(mutex);
    } else {
      ASSERT_NO_FATAL_FAILURE(KillTheHost());
    }
    // What the kills left, once both are gone: until the host ends it may
    // still begin a file of the save it was asked for.
    const std::vector<std::string> left = LeftoverNames(m_dbDir);
    if (!left.empty()) ++killedWithLeftovers;
    for (const std::string& name : left)
      if (!IsSafeTempName(name.c_str())) ++killedWithAJournal;

    if (kill % 5 == 4 || kill == kKills - 1) {
      // An open alone finishes or drops what the kill left.
      ASSERT_NO_FATAL_FAILURE(RunToTheEnd(false));
      const FolderState after = Snapshot(m_dbDir);
      EXPECT_EQ(Leftovers(after), std::vector<std::string>{});
      if (check(before, after, left)) ++newSets;
      before = after;
      if (kill < kKills - 1) {
        ASSERT_TRUE(StartSadira(sadira, true));
      }
    } else {
      // The next save's start: its open has finished or dropped the set,
      // and its own new files are still temporary. The program is held
      // still while the files are read.
      ASSERT_TRUE(StartSadira(sadira, true));
      ASSERT_TRUE(WaitForTheSave(sadira, left)) << "the program ended before its save began";
      ASSERT_EQ(::kill(sadira.GetPid(), SIGSTOP), 0);
      const FolderState after = Snapshot(m_dbDir);
      ASSERT_EQ(::kill(sadira.GetPid(), SIGCONT), 0);
      for (const std::string& name : Leftovers(after))
        EXPECT_TRUE(IsSafeTempName(name.c_str())) << name << ": a journal before the save wrote its files";
      if (check(before, after, left)) ++newSets;
      before = after;
    }
  }
  sadira.KillAndWait();
  std::printf("%d kills: %d left the new set, %d the old; %d left temporary files, %d of them a journal\n", kKills,
              newSets, kKills - newSets, killedWithLeftovers, killedWithAJournal);
}

}  // namespace
