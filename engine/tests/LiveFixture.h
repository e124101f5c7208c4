// The fixture of the live-routing tests: a real host, the router simulator
// on loopback TCP and a pseudo-terminal, a small database whose physical
// numbers differ from the logical ones, and helpers that read what the
// recording windows were sent.
//
// The database: 8 logical sources and 8 logical destinations, valid on
// levels 0-3, of which levels 0-2 are enabled; 10 physical inputs and
// outputs per level. Source s is input s everywhere, except source 7, which
// shares input 5 with source 5 on level 0. Destination d is output d, except
// on level 1 (output 9 - d) and destination 7 on level 0, which shares
// output 6 with destination 6.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "comms/tests/SimProcess.h"
#include "engine/tests/EngineFixture.h"

class LiveTest : public EngineTest {
 public:
  static constexpr int kSources = 8;
  static constexpr int kDestinations = 8;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the simulator (a log in the database folder).
  void StartSim(const std::vector<std::string>& args = {"--tcp", "0", "--pty", "--destinations", "10"});
  // Writes the database with these settings, points "Norvex.ini" and
  // "RouterEngine.ini" [Serial] Port3 at the simulator and attaches the
  // fixture's window. engineIni: more lines of "RouterEngine.ini";
  // enabledLevels: levels 0 to enabledLevels - 1 are enabled (those beyond
  // the database's four have no inputs or outputs).
  void AttachWith(const CEngineSettingsRecord& settings, const std::string& engineIni = "", int enabledLevels = 3);
  // Settings of the usual links to the simulator.
  CEngineSettingsRecord TcpSettings(std::vector<std::string> table = {"127.0.0.1"}) const;
  CEngineSettingsRecord SerialSettings() const;
  CEngineSettingsRecord DemoSettings() const;

  // A second window of this process, attached to the engine.
  CRecordingWindow& AddWindow();

  // Every router line the engine sent (the simulator's log) that begins
  // with prefix, as wire bytes.
  std::vector<std::string> SimLines(const std::string& prefix) const;
  // Waits (serving messages) until the simulator logged n lines with prefix.
  bool WaitSimLines(const std::string& prefix, size_t n, int realMs = 5000);
  // Sends "Q?" and waits for "Q!": what the simulator sent before is then
  // handled by the engine.
  void Sync();

  // "RTTE_StatusChanged" as (destination, lParam) pairs.
  using Status = std::pair<long long, long long>;
  static std::vector<Status> Statuses(const CRecordingWindow& w);
  // Copy-data records of a kind: the four ints of kinds 1 and 2.
  static std::vector<std::array<int, 4>> Holds(const CRecordingWindow& w, int kind);
  // Copy-data kind 0 texts (the terminator checked and removed).
  static std::vector<std::string> Texts(const CRecordingWindow& w);
  // "name:wParam:lParam" of the messages with these names, in order.
  static std::vector<std::string> Named(const CRecordingWindow& w, const std::vector<std::string>& names);

  // Serves messages until pred holds (program ms; the default is ten real
  // seconds at the fixture's scale, for a loaded machine).
  bool WaitFor(const std::function<bool()>& pred, DWORD programMs = 40000);

  norvex::test::CSimProcess m_sim;
  std::vector<std::unique_ptr<CRecordingWindow>> m_extra;
};

// Level flags (16 ints) from a list of levels.
std::array<int, 16> Levels(std::initializer_list<int> levels);
