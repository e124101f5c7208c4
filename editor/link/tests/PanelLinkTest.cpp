/*
 * Builds the live link that panel tests run on, takes it down again, and reads the simulator's log
 * back as plain lines. StartPanelLink brings up the simulator, engine session, relay and channel
 * in that order, and TearDown undoes it starting from the channel. Sent and Kept turn log entries
 * into text that a test can compare.
 */
#include "editor/link/tests/PanelLinkTest.h"

#include <cstdio>

#include <fstream>

#include "editor/base/utilities/CopyDataRelay.h"
#include "engine/RouterEngine.h"

void UseFixedWaits(int nReplySeconds, int nMaxWaitSeconds) {
  CNX_DownloadableDeviceInterface::WaitSettings s;
  s.qosWaitFactor = 1000;
  s.replyLocal = nReplySeconds;
  s.maxWaitLocal = nMaxWaitSeconds;
  CNX_DownloadableDeviceInterface::SetWaitSettings(s);
}

void PanelLinkTest::TearDown() {
  m_channel.reset();
  // The session is closed by the relay's window handle, so this has to come before m_relay is
  // reset. A test that never started the link has no relay and skips it.
  if (m_relay) CloseEngineSession(m_relay->GetSafeHwnd());
  SetCopyDataRelay(m_previousRelay);
  m_relay.reset();
  LiveTest::TearDown();
}

void PanelLinkTest::StartPanelLink(const std::string& devices, const std::vector<std::string>& simArgs) {
  const std::string table = DbPath("devices.txt");
  // The temporary stream closes at the end of this statement, so the table is complete on disk
  // before the simulator starts.
  std::ofstream(table) << devices;
  std::vector<std::string> args = {"--tcp", "0", "--devices", table};
  args.insert(args.end(), simArgs.begin(), simArgs.end());
  StartSim(args);
  AttachWith(TcpSettings());
  m_relay = std::make_unique<CRelayWindow>();
  ASSERT_TRUE(OpenEngineSession(nullptr, m_relay->GetSafeHwnd()));
  m_previousRelay = SetCopyDataRelay(m_relay.get());
  m_channel = std::make_unique<CPanelInterface>(m_relay.get());
  m_channel->SetDeviceAddress(0);
  ASSERT_EQ(m_channel->Connect(nullptr), 0);
  ASSERT_TRUE(WaitFor([] { return SendRouterCommand("Q?", "Q!", 0) == 1; }, 20000));
}

std::vector<std::string> PanelLinkTest::Sent(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& l : m_sim.Log()) {
    if (l.dir != "RX") continue;
    std::string b = l.bytes;
    // A logged "@ Q?" with its line end comes out as "Q?"; a line without the leading "@ " keeps
    // its text.
    if (b.compare(0, 2, "@ ") == 0) b.erase(0, 2);
    while (!b.empty() && (b.back() == '\r' || b.back() == '\n')) b.pop_back();
    if (b.compare(0, prefix.size(), prefix) == 0) out.push_back(b);
  }
  return out;
}

std::vector<std::string> PanelLinkTest::Kept(int nPanelId) {
  const std::size_t nFrom = m_sim.Log().size();
  // The simulator names panels by their ID in hexadecimal.
  char id[16];
  // Panel 26 becomes "1A", and the log entry's conn must equal that text exactly.
  std::snprintf(id, sizeof id, "%X", static_cast<unsigned>(nPanelId));
  EXPECT_TRUE(m_sim.Control(std::string("panel ") + id + " dump"));
  const auto log = m_sim.Log();
  std::vector<std::string> kept;
  for (std::size_t i = nFrom; i < log.size(); ++i)
    if (log[i].dir == "PN" && log[i].conn == id) kept.push_back(log[i].bytes);
  return kept;
}
