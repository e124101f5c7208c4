// A test on a live link to the simulator's devices: the engine host, the
// router simulator with a device table, the editor's relay window attached
// to the engine and a panel command channel connected through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/link/PanelInterface.h"
#include "editor/link/tests/RelayWindow.h"
#include "engine/tests/LiveFixture.h"

class CCopyDataRelay;

// The channels' waits on a local link without the engine's response time
// (wait factor 1000): answers may come replySeconds apart, a whole wait
// lasts maxWaitSeconds (program time). Tests put the defaults back with
// CNX_DownloadableDeviceInterface::SetWaitSettings({}) when they end.
void UseFixedWaits(int nReplySeconds, int nMaxWaitSeconds);

class PanelLinkTest : public LiveTest {
 protected:
  void TearDown() override;

  // Writes the device table beside the database, starts the simulator on
  // TCP with it (and the further arguments), attaches the engine and
  // connects the channel (editor address 0); returns once the router answers.
  void StartPanelLink(const std::string& devices, const std::vector<std::string>& simArgs = {});
  // The router lines the engine sent that begin with the prefix, without
  // the framing and the line end.
  std::vector<std::string> Sent(const std::string& prefix) const;
  // The lines the simulator's panel kept of its last download (this dump's
  // lines only: an earlier dump of the panel is in the log too).
  std::vector<std::string> Kept(int nPanelId);

  std::unique_ptr<CRelayWindow> m_relay;
  std::unique_ptr<CPanelInterface> m_channel;
  CCopyDataRelay* m_previousRelay = nullptr;
};
