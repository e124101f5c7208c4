/*
 * Connects a link to a simulator process through ini files in a temporary folder. StartSim has to
 * run before the settings are built, because they write the simulator's port or pty path into
 * those files. OpenAndSettle then pumps until the first keep-alive answer reaches the sink.
 */
#include "comms/tests/LinkFixture.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "comms/Dialect.h"
#include "platform/core/Clock.h"
#include "platform/testing/TestEnv.h"

namespace norvex::test {

bool PumpUntil(CNorvexLink& link, const std::function<bool()>& done, int realMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  while (!done()) {
    // One last look, in case the condition came true since the loop's test.
    if (std::chrono::steady_clock::now() > deadline) return done();
    link.Pump();
    usleep(2000);
  }
  return true;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// "Q?" sums to 0x90 and becomes "Q?90\r".
std::string Summed(const std::string& text) { return text + LineChecksum(text) + "\r"; }

void SimLinkTest::SetUp() {
  // Changing m_scale after this point has no effect by itself; the test must also call
  // SetTimeScale.
  SetTimeScale(m_scale);
  m_dir = testenv::MakeTempDir("link");
  m_link = std::make_unique<CNorvexLink>(m_sink);
}

void SimLinkTest::TearDown() {
  // The link goes first, so it closes while the simulator is still running.
  m_link.reset();
  m_sim.Stop();
  SetTimeScale(1.0);
}

void SimLinkTest::StartSim(const std::vector<std::string>& args) {
  std::string error;
  ASSERT_TRUE(m_sim.Start(args, m_dir, error)) << error;
}

NorvexSettings SimLinkTest::TcpSettings(std::vector<std::string> table) {
  NorvexSettings s;
  s.connectionType = kConnIp;
  s.ipTable = std::move(table);
  s.norvexIni = m_dir + "/Norvex.ini";
  WriteFile(s.norvexIni, "[Gateway]\nPort=" + std::to_string(m_sim.Port()) + "\n");
  s.routerEngineIni = m_dir + "/RouterEngine.ini";
  s.databasePath = m_dir + "/router.da4";
  return s;
}

NorvexSettings SimLinkTest::SerialSettings() {
  NorvexSettings s;
  s.connectionType = kConnSerial;
  // Must match the Port3 key written below.
  s.commPort = 3;
  s.baudCode = 8;
  s.routerEngineIni = m_dir + "/RouterEngine.ini";
  WriteFile(s.routerEngineIni, "[Serial]\nPort3=" + m_sim.PtyPath() + "\n");
  s.norvexIni = m_dir + "/Norvex.ini";
  s.databasePath = m_dir + "/router.da4";
  return s;
}

void SimLinkTest::OpenAndSettle(const NorvexSettings& settings) {
  ASSERT_TRUE(m_link->Open(settings));
  ASSERT_TRUE(PumpUntil(*m_link, [this] { return m_sink.Has("K 3"); })) << "no answer to the first probe";
}

void SimLinkTest::Sync() { ASSERT_EQ(m_link->SendCommand("Q?", "Q!", 0), 1); }

std::vector<std::string> SimLinkTest::SimReceived(const std::string& prefix) const {
  std::vector<std::string> out;
  // Compares raw wire bytes, so a command sent with the prefix is found by "@ H?" and not by "H?".
  for (const std::string& b : m_sim.Received())
    if (b.compare(0, prefix.size(), prefix) == 0) out.push_back(b);
  return out;
}

}  // namespace norvex::test
