/*
 * Runs live tests against a real engine host and a router simulator. The simulator starts first,
 * then the database and ini files are written to point at it, and only then is the window
 * attached. Tests act through the engine API, wait while this process serves its messages, and
 * compare what the recording windows or the simulator's log hold. Program time is scaled from
 * set-up to tear-down, but waits on the simulator's log count real time.
 */
#include "engine/tests/LiveFixture.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>

#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace {

// Link time-outs of seconds pass four times as fast.
constexpr double kScale = 0.25;

void BuildImage(CRouterImage& image) {
  image.RemoveAll();
  for (int k = 0; k < 4; ++k) {
    image.SetPhysicalSourceCount(k, 10);
    image.SetPhysicalDestinationCount(k, 10);
  }
  image.SetLevelEnableMask(CNXBitFlag(0x0F));
  image.SetLogicalSourceCount(LiveTest::kSources);
  image.SetLogicalDestinationCount(LiveTest::kDestinations);
  const int valid[16] = {1, 1, 1, 1};
  for (int i = 0; i < LiveTest::kSources; ++i) {
    CLogicalRouterObject* s = image.GetLogicalSource(i);
    s->SetValidLevels(valid);
    for (int k = 0; k < 4; ++k) s->SetPhysicalIndex(k, i);
    char name[21];
    std::snprintf(name, sizeof name, "SRC %d", i);
    s->SetName(name);
  }
  // Has to follow the loop, which gave source 7 input 7 on this level.
  image.GetLogicalSource(7)->SetPhysicalIndex(0, 5);
  for (int d = 0; d < LiveTest::kDestinations; ++d) {
    CLogicalRouterObject* o = image.GetLogicalDestination(d);
    o->SetValidLevels(valid);
    // As 9 is odd, 9 - d never equals d, so a logical number used as a physical one shows on level
    // 1: destination 2 is output 7 there.
    for (int k = 0; k < 4; ++k) o->SetPhysicalIndex(k, k == 1 ? 9 - d : d);
  }
  image.GetLogicalDestination(7)->SetPhysicalIndex(0, 6);
}

}  // namespace

std::array<int, 16> Levels(std::initializer_list<int> levels) {
  // Levels must lie in 0 to 15, as the index is not checked; Levels({0}) gives a one and fifteen
  // zeros.
  std::array<int, 16> out{};
  for (int k : levels) out[static_cast<size_t>(k)] = 1;
  return out;
}

void LiveTest::SetUp() {
  SetTimeScale(kScale);
  EngineTest::SetUp();
}

void LiveTest::TearDown() {
  // The base tear-down closes only the sessions in m_attached and then waits for the host to end,
  // so the extra ones must be closed before it.
  for (auto& w : m_extra) CloseEngineSession(w->GetSafeHwnd());
  EngineTest::TearDown();
  // Windows and simulator outlast the host, so neither disappears while it may still use them.
  m_extra.clear();
  m_sim.Stop();
  SetTimeScale(1.0);
}

void LiveTest::StartSim(const std::vector<std::string>& args) {
  std::string error;
  ASSERT_TRUE(m_sim.Start(args, m_dbDir, error)) << error;
}

CEngineSettingsRecord LiveTest::TcpSettings(std::vector<std::string> table) const {
  CEngineSettingsRecord s;
  s.connectionType = CEngineSettingsRecord::kIp;
  s.ipCount = static_cast<int>(table.size());
  for (size_t i = 0; i < table.size(); ++i)
    std::snprintf(s.ipAddresses[i], sizeof s.ipAddresses[i], "%s", table[i].c_str());
  s.ipRetries = 3;
  s.ipFailover = 0;
  return s;
}

CEngineSettingsRecord LiveTest::SerialSettings() const {
  CEngineSettingsRecord s;
  s.connectionType = CEngineSettingsRecord::kSerial;
  // Matches the Port3 key that AttachWith writes for the simulator's pseudo-terminal; the two must
  // change together.
  s.commPort = 3;
  s.baudCode = 8;
  return s;
}

CEngineSettingsRecord LiveTest::DemoSettings() const {
  CEngineSettingsRecord s;
  s.connectionType = CEngineSettingsRecord::kSerial;
  s.demoMode = 1;
  return s;
}

void LiveTest::AttachWith(const CEngineSettingsRecord& settings, const std::string& engineIni, int enabledLevels) {
  CRouterImage image;
  BuildImage(image);
  CEngineSettingsRecord record = settings;
  // Replaces the caller's levelEnables. With the default of 3, level 3 stays disabled although the
  // image gives it inputs and outputs.
  for (int k = 0; k < 16; ++k) record.levelEnables[k] = k < enabledLevels ? 1 : 0;
  const std::string db = DbPath("live.da4");
  ASSERT_EQ(CNX_DatabaseFile::Write(db.c_str(), image, record), 0);
  // The simulator's port is read here, so StartSim has to come before this call.
  if (m_sim.Port() > 0) {
    std::ofstream f(m_programDir + "/Norvex.ini", std::ios::trunc);
    f << "[Gateway]\nPort=" << m_sim.Port() << "\n";
  }
  // engineIni goes last and should open its own section, or its keys would fall under [Serial]
  // when there is a pseudo-terminal.
  WriteIni((m_sim.PtyPath().empty() ? "" : "[Serial]\nPort3=" + m_sim.PtyPath() + "\n") + engineIni);
  ASSERT_TRUE(Attach(db.c_str()));
}

CRecordingWindow& LiveTest::AddWindow() {
  // Holding pointers keeps the returned references valid when the vector grows.
  m_extra.push_back(std::make_unique<CRecordingWindow>());
  CRecordingWindow& w = *m_extra.back();
  EXPECT_TRUE(OpenEngineSession(nullptr, w.GetSafeHwnd()));
  return w;
}

std::vector<std::string> LiveTest::SimLines(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& b : m_sim.Received())
    if (b.compare(0, prefix.size(), prefix) == 0) out.push_back(b);
  return out;
}

bool LiveTest::WaitSimLines(const std::string& prefix, size_t n, int realMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  for (;;) {
    // n is a total: matching lines logged before the call count too.
    if (SimLines(prefix).size() >= n) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    PumpMessages();
    usleep(5000);
  }
}

// Needs an open link, since SendRouterCommand returns 0 without one.
void LiveTest::Sync() { ASSERT_EQ(SendRouterCommand("Q?", "Q!", 0), 1); }

// A test that sets its own time scale changes the real wait: at 0.1 the default 40000 lasts four
// seconds.
bool LiveTest::WaitFor(const std::function<bool()>& pred, DWORD programMs) {
  return WaitServingMessages(pred, programMs, WAIT_PUMP_ALL) != FALSE;
}

std::vector<LiveTest::Status> LiveTest::Statuses(const CRecordingWindow& w) {
  std::vector<Status> out;
  for (const auto& m : w.Named(engine::kMsgStatusChanged))
    out.emplace_back(static_cast<long long>(m.wParam), static_cast<long long>(m.lParam));
  return out;
}

std::vector<std::array<int, 4>> LiveTest::Holds(const CRecordingWindow& w, int kind) {
  std::vector<std::array<int, 4>> out;
  for (const auto& m : w.Messages()) {
    if (m.message != WM_COPYDATA || static_cast<int>(m.dataKind) != kind) continue;
    // A record of the wrong size stays in the list as four -99s, so a comparison fails instead of
    // missing it.
    std::array<int, 4> r{-99, -99, -99, -99};
    if (m.data.size() == sizeof r) std::memcpy(r.data(), m.data.data(), sizeof r);
    out.push_back(r);
  }
  return out;
}

std::vector<std::string> LiveTest::Texts(const CRecordingWindow& w) {
  std::vector<std::string> out;
  for (const auto& m : w.Messages()) {
    if (m.message != WM_COPYDATA || m.dataKind != 0) continue;
    if (m.data.empty() || m.data.back() != 0) {
      out.push_back("<not terminated>");
      continue;
    }
    out.emplace_back(reinterpret_cast<const char*>(m.data.data()));
  }
  return out;
}

// One pass over all names keeps the order between different messages, which the link tests
// compare.
std::vector<std::string> LiveTest::Named(const CRecordingWindow& w, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& m : w.Messages()) {
    if (std::find(names.begin(), names.end(), m.name) == names.end()) continue;
    out.push_back(m.name + ":" + std::to_string(static_cast<long long>(m.wParam)) + ":" +
                  std::to_string(static_cast<long long>(m.lParam)));
  }
  return out;
}
