// What the link's tests share: a temporary folder with the ini files, a
// running simulator, a link on a recording sink, and waits with time-outs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/NorvexLink.h"
#include "comms/tests/RecordingSink.h"
#include "comms/tests/SimProcess.h"

namespace norvex::test {

// Pumps the link until `done` holds or realMs pass; the final answer.
bool PumpUntil(CNorvexLink& link, const std::function<bool()>& done, int realMs = 5000);

// Writes a text file.
void WriteFile(const std::string& path, const std::string& text);
// Reads a whole file ("" when missing).
std::string ReadFile(const std::string& path);

// The wire bytes of a command with a checksum, for exact comparisons.
std::string Summed(const std::string& text);

// A simulator, a link to it and the recording sink.
class SimLinkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the simulator with these arguments.
  void StartSim(const std::vector<std::string>& args);
  // Settings for a TCP link to the simulator (Norvex.ini names its port).
  NorvexSettings TcpSettings(std::vector<std::string> table = {"127.0.0.1"});
  // Settings for a serial link on the simulator's pty as port 3.
  NorvexSettings SerialSettings();
  // Opens and waits for the first answer of the devices.
  void OpenAndSettle(const NorvexSettings& settings);
  // Sends "Q?" and waits for "Q!": everything the simulator sent before has
  // then been handled by the link.
  void Sync();
  // The received lines of the simulator that start with `prefix`.
  std::vector<std::string> SimReceived(const std::string& prefix) const;

  // Scale of program time against real time for this test.
  double m_scale = 0.25;
  std::string m_dir;
  CSimProcess m_sim;
  CRecordingSink m_sink;
  std::unique_ptr<CNorvexLink> m_link;
};

}  // namespace norvex::test
