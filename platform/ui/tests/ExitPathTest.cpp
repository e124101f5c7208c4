// How a program of the window layer ends: its program object owns its frame
// and goes last, also when Qt ends the program from inside the message loop
// (a lost display makes it call exit()), when the windows' registries may
// already have gone with the other statics.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <ostream>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/tests/PeerProcess.h"

namespace {

struct ExitCase {
  const char* mode;
  int code;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.mode; }

class ExitPath : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitPath, ProgramObjectWithItsFrameEndsCleanly) {
  const ExitCase& c = GetParam();
  testpeer::PeerProcess app;
  ASSERT_TRUE(app.Start({testpeer::HelperPath("ui_exit_path_app"), c.mode}, {"QT_QPA_PLATFORM=offscreen"}));
  ASSERT_TRUE(app.Expect("ready", nullptr, static_cast<int>(ScaleTimeout(30000))));
  int status = 0;
  ASSERT_TRUE(app.WaitExit(static_cast<int>(ScaleTimeout(30000)), &status)) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), c.code);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitPath, ::testing::Values(ExitCase{"exit", 3}, ExitCase{"close", 0}),
                         [](const ::testing::TestParamInfo<ExitCase>& i) { return std::string(i.param.mode); });

}  // namespace
