#include "engine/tests/EngineFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/win/MessageLoop.h"

void EngineTest::SetUp() {
  m_programDir = testenv::MakeTempDir("prog");
  m_dbDir = testenv::MakeTempDir("db");
  setenv("VT_PROGRAM_DIR", m_programDir.c_str(), 1);
  WriteIni("");
  ASSERT_TRUE(WaitNoHost(5000)) << "a host of an earlier test still runs";
  m_window = std::make_unique<CRecordingWindow>();
}

void EngineTest::TearDown() {
  for (HWND h : m_attached) CloseEngineSession(h);
  m_attached.clear();
  if (!WaitNoHost(10000)) {
    ADD_FAILURE() << "the engine host did not end after the last detach";
    if (int pid = HostPid()) kill(pid, SIGKILL);
    WaitNoHost(5000);
  }
  m_window.reset();
}

void EngineTest::WriteIni(const std::string& text) {
  const std::string file = m_programDir + "/RouterEngine.ini";
  {
    std::ofstream f(file, std::ios::trunc);
    f << text << "\n[Debug]\nLogFile=" << m_programDir << "/engine.log\n";
  }
  // Every [Engine] key the test's own text leaves out gets the fixture's
  // value. Pings come every second (instead of five) so that killed clients
  // are reaped quickly; but a test process serves its messages only while it
  // waits, and a loaded machine may leave it without a turn for seconds, so
  // the host gives up on its clients only after a hundred unanswered rounds,
  // and a client waits long for the host it starts. Both are program time:
  // a test that runs the clock faster shortens them.
  static const char* const kEngineDefaults[][2] = {
      {"PingInterval", "1"}, {"MissedPings", "100"}, {"StartTimeOut", "100"}};
  for (const auto& kv : kEngineDefaults) {
    CString value;
    if (!GetPrivateProfileValue("Engine", kv[0], value, file.c_str())) {
      ASSERT_TRUE(WritePrivateProfileString("Engine", kv[0], kv[1], file.c_str()));
    }
  }
}

bool EngineTest::Attach(const char* path) {
  const BOOL ok = OpenEngineSession(path, m_window->GetSafeHwnd());
  if (ok) m_attached.push_back(m_window->GetSafeHwnd());
  return ok != FALSE;
}

void EngineTest::ClearMessages() {
  PumpMessages();
  m_window->Clear();
}

int EngineTest::HostPid() {
  engine::SharedSection* s = engine::Section();
  if (!s) return 0;
  engine::SectionLock lock(s);
  return engine::EffectiveEngineState(*s) == engine::kEngineNone ? 0 : s->host.pid;
}

bool EngineTest::WaitNoHost(int timeoutMs) {
  for (int waited = 0;; waited += 10) {
    engine::SharedSection* s = engine::Section();
    int state;
    {
      engine::SectionLock lock(s);
      state = engine::EffectiveEngineState(*s);
    }
    if (state == engine::kEngineNone) return true;
    if (waited >= timeoutMs) return false;
    usleep(10000);
  }
}
