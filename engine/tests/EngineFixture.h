// The fixture of the engine tests that run a real host: a private program
// folder with its "RouterEngine.ini", a database folder, a recording window
// in the test process, and a tear-down that detaches, waits for the host to
// end (killing it if it does not) so that no host outlives its test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/testclient/RecordingWindow.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Rewrites "RouterEngine.ini" with these extra lines (sections included).
  void WriteIni(const std::string& text);

  // A path in the test's database folder.
  std::string DbPath(const std::string& name) const { return m_dbDir + "/" + name; }

  // Attaches the fixture's window; the tear-down detaches it.
  bool Attach(const char* path);

  // Delivers what was posted to the window so far, then forgets it all.
  void ClearMessages();

  // The host's pid from the shared section (0 when none runs).
  static int HostPid();
  // Waits (real ms) until no host runs; true when none does.
  static bool WaitNoHost(int timeoutMs);

  std::unique_ptr<CRecordingWindow> m_window;
  std::string m_programDir;
  std::string m_dbDir;
  std::vector<HWND> m_attached;
};
