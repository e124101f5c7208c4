// The editor as a process in its router personality, on the demo's
// database: the command line's CLOSE ends the program, and with it the
// engine host it started.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/tests/EngineFixture.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"

namespace {

class RouterWindowProgramTest : public EngineTest {};

TEST_F(RouterWindowProgramTest, CloseEndsTheProgramAndTheEngineHost) {
  // The demo's database and devices in the program folder.
  CProcess demodb;
  ASSERT_TRUE(demodb.Start({DEMODB_PATH, m_dbDir.c_str()}, ProcessStartOptions{}));
  ASSERT_TRUE(demodb.WaitForExit(60000));
  ASSERT_EQ(demodb.GetExitCode(), 0u);
  const std::string config = testenv::MakeTempDir("config");
  const std::string boxes = testenv::MakeTempDir("boxes") + "/boxes.txt";
  ASSERT_EQ(system(("mkdir -p " + config + "/vantrel").c_str()), 0);
  std::ofstream(config + "/vantrel/sadira.ini") << "[Preferences]\nTessaline=1\n";
  ProcessStartOptions options;
  options.environment = {("XDG_CONFIG_HOME=" + config).c_str(), ("VT_TEST_MESSAGE_BOXES=" + boxes).c_str(),
                         "VT_TEST_MESSAGE_BOX_ANSWERS=1", "QT_QPA_PLATFORM=offscreen"};
  CProcess sadira;
  ASSERT_TRUE(sadira.Start({SADIRA_PATH, (m_dbDir + "/demo.da4").c_str(), "-CLOSE"}, options));
  ASSERT_TRUE(sadira.WaitForExit(120000));
  EXPECT_EQ(sadira.GetExitCode(), 0u);
  EXPECT_TRUE(WaitNoHost(30000));
}

}  // namespace
