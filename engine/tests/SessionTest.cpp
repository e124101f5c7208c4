// Sessions with real processes: the host started by the first client, the
// attach matrix, the client count, reaping of killed clients, pings and the
// host's end.

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"
#include "engine/EngineCodes.h"
#include "engine/RequestChannel.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "engine/tests/EngineFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/IpcName.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/Paths.h"
#include "platform/core/ProcessTable.h"
#include "platform/testing/TestEnv.h"
#include "tools/testclient/TestClientProcess.h"
#include "tools/testclient/TestDatabase.h"

using namespace engine;

namespace {

// Writes a small valid database file.
void MakeDatabase(const std::string& path, int n = 8) {
  CRouterImage image;
  testclient::FillTestDatabase(image, n, 3);
  CEngineSettingsRecord settings;
  ASSERT_EQ(CNX_DatabaseFile::Write(path.c_str(), image, settings), 0);
}

// A test client with one window.
struct Client {
  CTestClientProcess proc;
  std::string hwnd;

  bool Start(const std::vector<std::string>& env = {}) {
    if (!proc.Start(env)) return false;
    hwnd = proc.Call("window");
    return !hwnd.empty() && hwnd != "<no answer>";
  }
  int Attach(const std::string& path) { return proc.CallInt("attach " + hwnd + " " + path); }
  std::string Msgs() { return proc.Call("msgs " + hwnd); }
};

// Polls cond (real ms) until it holds.
template <class F>
bool Eventually(F cond, int timeoutMs) {
  for (int waited = 0;; waited += 5) {
    if (cond()) return true;
    if (waited >= timeoutMs) return false;
    usleep(5000);
  }
}

// Waits for a forked child to end (killed after 30 s); false when it had to
// be killed. Its status goes to `status`.
bool ChildEnded(pid_t child, int* status) {
  const bool ended = Eventually([&] { return waitpid(child, status, WNOHANG) == child; }, 30000);
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, status, 0);
  }
  return ended;
}

}  // namespace

TEST_F(EngineTest, FirstClientWithMissingDatabaseStartsEmptyEngineAndHearsCodeFour) {
  ASSERT_TRUE(Attach(DbPath("missing.da4").c_str()));
  EXPECT_EQ(GetClientCount(), 1);
  EXPECT_EQ(GetLogicalSources(), 0);
  char path[260];
  GetDatabasePath(path);
  EXPECT_EQ(std::string(path), DbPath("missing.da4"));
  ASSERT_TRUE(m_window->WaitForNamed(kMsgDBChanged, 1, 5000));
  EXPECT_EQ(m_window->Summary(),
            "RTTE_InitError:0:0,RTTE_InitError:4:0,RTTE_InitError:100:0,RTTE_DBChanged:0:0");
}

// A damaged file leaves the engine empty: every window that joins hears
// code 4 (not only the first), the log does not call the file the running
// database, and a save of the empty database ends the report.
TEST_F(EngineTest, EveryClientOfADamagedDatabaseHearsCodeFourUntilItIsSaved) {
  const std::string db = DbPath("damaged.da4");
  {
    FILE* f = std::fopen(db.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(std::string(512, '\x5A').c_str(), f);
    std::fclose(f);
  }
  ASSERT_TRUE(Attach(db.c_str()));
  ASSERT_TRUE(m_window->WaitForNamed(kMsgDBChanged, 1, 5000));
  EXPECT_EQ(m_window->Summary(),
            "RTTE_InitError:0:0,RTTE_InitError:4:0,RTTE_InitError:100:0,RTTE_DBChanged:0:0");
  std::string log;
  {
    FILE* f = std::fopen((m_programDir + "/engine.log").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
    std::fclose(f);
  }
  EXPECT_NE(log.find("engine: cannot load the database"), std::string::npos) << log;
  EXPECT_EQ(log.find("engine: running with database"), std::string::npos) << log;
  EXPECT_NE(log.find("engine: running without a database"), std::string::npos) << log;
  for (const std::string& path : {db, std::string("-")}) {
    SCOPED_TRACE(path);
    Client later;
    ASSERT_TRUE(later.Start());
    EXPECT_EQ(later.Attach(path), 1);
    EXPECT_EQ(later.Msgs(), "RTTE_InitError:4:0,RTTE_DBChanged:0:0");
    later.proc.Call("quit");
  }
  const HWND key = m_window->GetSafeHwnd();
  ASSERT_EQ(AcquireWriteToken(key), 1);
  ASSERT_EQ(SaveRouterState(key), 1);
  ReleaseWriteToken(key);
  Client after;
  ASSERT_TRUE(after.Start());
  EXPECT_EQ(after.Attach(db), 1);
  EXPECT_EQ(after.Msgs(), "RTTE_DBChanged:0:0");
  after.proc.Call("quit");
}

// The engine's shared section and the table of names go with the last
// program of a namespace; those of a killed host and client are taken over
// by the next program, which removes them in turn when it ends. The
// programs here run in a namespace of their own, which this test program
// does not use.
TEST_F(EngineTest, TheLastProgramToLeaveRemovesTheSharedMemory) {
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  const std::string ns = "VT_IPC_NS=" + IpcNamespace() + "_left";
  const std::string prefix = "vt." + IpcNamespace() + "_left.";
  auto left = [&] {
    std::vector<std::string> names;
    if (DIR* d = opendir("/dev/shm")) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name).compare(0, prefix.size(), prefix) == 0) names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  };
  const std::string uid = std::to_string(getuid());
  const std::vector<std::string> both = {prefix + uid + ".engine.section", prefix + uid + ".names"};
  auto has = [&](const std::string& name) {
    const std::vector<std::string> now = left();
    return std::find(now.begin(), now.end(), name) != now.end();
  };
  {
    Client a;
    ASSERT_TRUE(a.Start({ns}));
    ASSERT_EQ(a.Attach(db), 1);
    for (const std::string& name : both) EXPECT_TRUE(has(name)) << name;
    a.proc.Call("quit");
    EXPECT_TRUE(a.proc.WaitExit(10000));
    EXPECT_TRUE(Eventually([&] { return left().empty(); }, 20000)) << ::testing::PrintToString(left());
  }
  {
    Client crashed;
    ASSERT_TRUE(crashed.Start({ns}));
    ASSERT_EQ(crashed.Attach(db), 1);
    const int host = crashed.proc.CallInt("hostpid");
    ASSERT_GT(host, 0);
    // The host first: killed after its client, it may see the client go and
    // shut down in good order before the signal lands, which is no crash.
    kill(host, SIGKILL);
    crashed.proc.Kill();
    ASSERT_TRUE(Eventually([&] { return !CProcessTable::IsProcessAlive(host, 0); }, 10000));
    for (const std::string& name : both) EXPECT_TRUE(has(name)) << name;
  }
  Client next;
  ASSERT_TRUE(next.Start({ns}));
  ASSERT_EQ(next.Attach(db), 1);
  next.proc.Call("quit");
  EXPECT_TRUE(next.proc.WaitExit(10000));
  EXPECT_TRUE(Eventually([&] { return left().empty(); }, 20000)) << ::testing::PrintToString(left());
}

TEST_F(EngineTest, AttachMatrix) {
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  MakeDatabase(DbPath("other.da4"));
  ASSERT_EQ(mkdir(DbPath("sub").c_str(), 0700), 0);
  struct Case {
    const char* what;
    bool firstClient;        // another client attached to db first
    std::string path;        // "-" = null path
    std::string env;         // extra environment of the attaching client
    int result;
    std::string messages;
    int count;               // GetClientCount afterwards
    int error;               // GetEngineLastError of the attaching client
  };
  const std::vector<Case> cases = {
      {"first with a path", false, db, "", 1,
       "RTTE_InitError:0:0,RTTE_InitError:100:0,RTTE_DBChanged:0:0", 1, 0},
      {"first without a path", false, "-", "", 0, "", 0, kEngineErrorNoPath},
      // Names nothing on this machine: refused, never looked for under the
      // current folder (no host starts).
      {"first with a Windows drive path", false, "C:\\Router\\Data\\db.da4", "", 0, "", 0, kEngineErrorNoPath},
      {"first with a Windows share path", false, "\\\\plant\\data\\db.da4", "", 0, "", 0, kEngineErrorNoPath},
      {"first with the host program missing", false, db, "VT_CORVANE_PATH=/nonexistent/corvane", 0,
       "RTTE_InitError:0:0,RTTE_InitError:3:0", 0, 0},
      {"later with the same path", true, db, "", 1, "RTTE_DBChanged:0:0", 2, 0},
      {"later with the same file spelled otherwise", true, DbPath("sub/../db.da4"), "", 1,
       "RTTE_DBChanged:0:0", 2, 0},
      {"later with a different path", true, DbPath("other.da4"), "", 0, "RTTE_InitError:6:0", 1,
       kEngineErrorOtherDatabase},
      {"later with a null path", true, "-", "", 1, "RTTE_DBChanged:0:0", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Client first, second;
    if (c.firstClient) {
      ASSERT_TRUE(first.Start());
      ASSERT_EQ(first.Attach(db), 1);
    }
    std::vector<std::string> env;
    if (!c.env.empty()) env.push_back(c.env);
    ASSERT_TRUE(second.Start(env));
    EXPECT_EQ(second.Attach(c.path), c.result);
    EXPECT_EQ(second.Msgs(), c.messages);
    EXPECT_EQ(second.proc.CallInt("error"), c.error);
    EXPECT_EQ(GetClientCount(), c.count);
    // A refused window's detach changes nothing (the count stays).
    if (c.result == 0) {
      EXPECT_EQ(second.proc.CallInt("detach " + second.hwnd), 1);
      EXPECT_EQ(GetClientCount(), c.count);
    }
    second.proc.Call("quit");
    first.proc.Call("quit");
    EXPECT_TRUE(WaitNoHost(10000));
  }
}

TEST_F(EngineTest, ConcurrentFirstClientsShareOneHost) {
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 4; ++i) {
    clients.push_back(std::make_unique<Client>());
    ASSERT_TRUE(clients.back()->Start());
  }
  for (auto& c : clients) ASSERT_TRUE(c->proc.Send("attach " + c->hwnd + " " + db));
  int ready = 0;
  for (auto& c : clients) {
    std::string answer;
    ASSERT_TRUE(c->proc.ReadAnswer(&answer));
    ready += answer == "1";
  }
  EXPECT_EQ(ready, 4);
  EXPECT_EQ(GetClientCount(), 4);
  // Exactly one of them saw the start-up codes.
  int starters = 0;
  for (auto& c : clients) starters += c->Msgs().find("RTTE_InitError:100:0") != std::string::npos;
  EXPECT_EQ(starters, 1);
}

TEST_F(EngineTest, KilledClientIsReapedWithItsToken) {
  WriteIni("[Engine]\nPingInterval=1\n");
  SetTimeScale(0.1);
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  // The client process starts before this process attaches: starting it does
  // not serve this process's messages, and pings come every 100 ms here.
  Client editor;
  ASSERT_TRUE(editor.Start());
  ASSERT_TRUE(Attach(db.c_str()));
  ASSERT_EQ(editor.Attach(db), 1);
  ASSERT_EQ(editor.proc.CallInt("token acquire " + editor.hwnd), 1);
  EXPECT_EQ(GetClientCount(), 2);
  EXPECT_EQ(IsSingleClient(), 0);
  EXPECT_EQ(QueryWriteToken(m_window->GetSafeHwnd()), kTokenHeldByOther);
  editor.proc.Kill();
  // The host notices at its next ping round.
  EXPECT_TRUE(Eventually([] { return GetClientCount() == 1; }, 10000));
  EXPECT_EQ(IsSingleClient(), 1);
  EXPECT_EQ(QueryWriteToken(m_window->GetSafeHwnd()), 0);
  SetTimeScale(1.0);
}

TEST_F(EngineTest, DetachedWindowGivesUpItsToken) {
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  ASSERT_TRUE(Attach(db.c_str()));
  Client editor;
  ASSERT_TRUE(editor.Start());
  ASSERT_EQ(editor.Attach(db), 1);
  ASSERT_EQ(editor.proc.CallInt("token acquire " + editor.hwnd), 1);
  EXPECT_EQ(editor.proc.CallInt("detach " + editor.hwnd), 1);
  EXPECT_EQ(GetClientCount(), 1);
  EXPECT_EQ(QueryWriteToken(m_window->GetSafeHwnd()), 0);
}

TEST_F(EngineTest, HostEndsAfterLastDetachAndAfterUnansweredPings) {
  // A round a second long here: three of them are time enough for a client
  // that answers to get its turn on a loaded machine.
  WriteIni("[Engine]\nPingInterval=10\nMissedPings=3\n");
  SetTimeScale(0.1);
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);

  // The last detach ends the host.
  ASSERT_TRUE(Attach(db.c_str()));
  const int firstHost = HostPid();
  ASSERT_GT(firstHost, 0);
  CloseEngineSession(m_window->GetSafeHwnd());
  m_attached.clear();
  EXPECT_TRUE(WaitNoHost(5000));
  EXPECT_TRUE(Eventually([&] { return !CProcessTable::IsProcessAlive(firstHost, 0); }, 5000));

  // A client that answers keeps the host for many ping rounds...
  Client quiet;
  ASSERT_TRUE(quiet.Start());
  ASSERT_EQ(quiet.Attach(db), 1);
  usleep(5000 * 1000);  // five rounds
  EXPECT_GT(HostPid(), 0);
  // ...one that stops answering lets it go after three.
  quiet.proc.Call("pings " + quiet.hwnd + " off");
  EXPECT_TRUE(WaitNoHost(15000));
  EXPECT_EQ(GetClientCount(), 0);
  SetTimeScale(1.0);
}

TEST_F(EngineTest, SingleClientModeNeedsExactlyOneWindow) {
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  ASSERT_TRUE(Attach(db.c_str()));
  const HWND me = m_window->GetSafeHwnd();
  EXPECT_EQ(IsSingleClient(), 1);
  EXPECT_EQ(SetSingleClientMode(me, 1), 1);
  Client other;
  ASSERT_TRUE(other.Start());
  ASSERT_EQ(other.Attach("-"), 1);
  EXPECT_EQ(IsSingleClient(), 0);
  EXPECT_EQ(SetSingleClientMode(me, 1), 0);
  EXPECT_EQ(SetSingleClientMode(me, 0), 1);  // clearing is always allowed
}

TEST_F(EngineTest, HostTakesItsIniValuesAndRunsNetworkModesWithoutNetwork) {
  struct Case {
    const char* what;
    std::string routerEngineIni;
    std::string sadiraIni;  // empty: no file
    const char* word;
    int networkMode;
    int remoteTimeOut;
  };
  const std::vector<Case> cases = {
      {"no network keys, no sadira.ini", "", "", "NotNetworkedCommand", 0, 30},
      {"network client", "[Network]\nMode=1\n", "[Preferences]\nRemoteTimeOutInterval=45\n", "NetworkClient", 1, 45},
      {"network server", "[Network]\nMode=2\n", "[Preferences]\nRemoteTimeOutInterval=500\n", "NetworkServer", 2, 240},
      {"time-out below one", "", "[Preferences]\nRemoteTimeOutInterval=0\n", "NotNetworkedCommand", 0, 1},
  };
  const std::string sadira = GetUserConfigFile("sadira.ini").GetString();
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteIni(c.routerEngineIni);
    std::remove(sadira.c_str());
    if (!c.sadiraIni.empty()) {
      FILE* f = std::fopen(sadira.c_str(), "w");
      std::fputs(c.sadiraIni.c_str(), f);
      std::fclose(f);
    }
    ASSERT_TRUE(Attach(db.c_str()));
    {
      SharedSection* s = Section();
      SectionLock lock(s);
      EXPECT_EQ(s->networkMode, c.networkMode);
      EXPECT_EQ(s->remoteTimeOutMinutes, c.remoteTimeOut);
    }
    // The host got its mode word, and runs like mode 0 (it answers).
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/cmdline", HostPid());
    std::string cmdline;
    if (FILE* f = std::fopen(path, "r")) {
      int ch;
      while ((ch = std::fgetc(f)) != EOF) cmdline += ch ? static_cast<char>(ch) : ' ';
      std::fclose(f);
    }
    EXPECT_NE(cmdline.find(c.word), std::string::npos) << cmdline;
    EXPECT_EQ(GetLogicalSources(), 8);
    CloseEngineSession(m_window->GetSafeHwnd());
    m_attached.clear();
    ASSERT_TRUE(WaitNoHost(5000));
  }
}

// [Debug] LogFile is a stored path: relative to the ini file's folder with
// either separator; a Windows drive path is refused and makes no file under
// the host's current folder.
TEST_F(EngineTest, TheLogFileIsFoundBesideTheIniAndADrivePathMakesNoFile) {
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  const std::string cwd = testenv::MakeTempDir("cwd");
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(cwd);  // the host starts here
  const struct {
    const char* value;
    std::string file;  // empty: none is made anywhere
  } rows[] = {
      {"logs\\..\\engine2.log", m_programDir + "/engine2.log"},
      {"C:\\Logs\\engine.log", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    {
      std::ofstream f(m_programDir + "/RouterEngine.ini", std::ios::trunc);
      f << "[Debug]\nLogFile=" << r.value << "\n[Engine]\nPingInterval=1\n";
    }
    ASSERT_TRUE(Attach(db.c_str()));
    CloseEngineSession(m_window->GetSafeHwnd());
    m_attached.clear();
    ASSERT_TRUE(WaitNoHost(10000));
    if (!r.file.empty()) {
      EXPECT_GT(std::filesystem::file_size(r.file), 0u) << r.file;
    }
    EXPECT_TRUE(std::filesystem::is_empty(cwd)) << "a file was made in the current folder";
  }
  std::filesystem::current_path(was);
  std::filesystem::remove_all(cwd);
}

// A process keeps its request area from call to call; a child forked after
// its parent's calls makes one of its own in its own process slot, and its
// calls are answered there without touching the parent's.
TEST_F(EngineTest, ForkedChildCallsThroughAnAreaOfItsOwn) {
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  ASSERT_TRUE(Attach(db.c_str()));
  ASSERT_EQ(GetLogicalSources(), 8);
  const int parentSlot = CProcessTable::MySlot();
  const uint32_t parentGeneration = CProcessTable::MyGeneration();
  const pid_t child = fork();
  if (child == 0) {
    // Exit codes: 0 answered through its own area, 1 no answer, 2 the
    // parent's slot, 3 no area of its own.
    if (GetLogicalSources() != 8) _exit(1);
    const int slot = CProcessTable::MySlot();
    if (slot == parentSlot && CProcessTable::MyGeneration() == parentGeneration) _exit(2);
    HANDLE own = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, RequestAreaName(slot, CProcessTable::MyGeneration()).c_str());
    if (!own) _exit(3);
    CloseHandle(own);
    _exit(GetLogicalDestinations() == 8 ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = -1;
  ASSERT_TRUE(ChildEnded(child, &status));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The parent's calls still go through its own area.
  EXPECT_EQ(GetLogicalSources(), 8);
  EXPECT_EQ(GetLogicalDestinations(), 8);
}

// Clients that come and go faster than the host's ping rounds: the host
// lets go of a gone client's request area before it takes a new one's, so
// the named mappings never run out however many have come and gone since
// its last round.
TEST_F(EngineTest, ClientsComingAndGoingBetweenPingsNeverRunOutOfRequestAreas) {
  WriteIni("[Engine]\nPingInterval=600\n");
  const std::string db = DbPath("db.da4");
  MakeDatabase(db);
  ASSERT_TRUE(Attach(db.c_str()));
  ASSERT_EQ(GetLogicalSources(), 8);
  for (int i = 0; i < MAX_NAMED_MAPPINGS + 16; ++i) {
    const pid_t child = fork();
    if (child == 0) _exit(GetLogicalSources() == 8 ? 0 : 1);
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_TRUE(ChildEnded(child, &status)) << "client " << i;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "client " << i << " was not answered";
  }
  EXPECT_EQ(GetLogicalSources(), 8);
}
