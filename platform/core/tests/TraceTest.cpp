/*
 * Checks which trace channels VT_TRACE switches on and what text reaches the sink. The fixture
 * routes output into one global string and puts the environment back after each test. Every change
 * to the variable is followed by ReloadTraceSettings so that it takes effect.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/Trace.h"

namespace {

// A global, because the sink is a plain function pointer and can carry no state.
std::string g_captured;
void Capture(const char* text) { g_captured += text; }

// Captures the trace and restores VT_TRACE afterwards.
class TraceTest : public testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, as a later setenv may invalidate the pointer; had_ tells an unset
    // variable from an empty one.
    if (const char* v = std::getenv("VT_TRACE")) saved_ = v;
    had_ = std::getenv("VT_TRACE") != nullptr;
    g_captured.clear();
    SetTraceSink(&Capture);
  }
  void TearDown() override {
    SetTraceSink(nullptr);
    if (had_)
      setenv("VT_TRACE", saved_.c_str(), 1);
    else
      unsetenv("VT_TRACE");
    ReloadTraceSettings();
  }
  // A null value removes the variable. Captured text is cleared last, so a test sees only its own
  // output.
  void Use(const char* value) {
    if (value)
      setenv("VT_TRACE", value, 1);
    else
      unsetenv("VT_TRACE");
    ReloadTraceSettings();
    g_captured.clear();
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(TraceTest, ChannelsAreSwitchedByTheEnvironment) {
  struct Case {
    const char* env;
    bool trace, engine, comms;
  } cases[] = {
      {nullptr, false, false, false}, {"", false, false, false},      {"0", false, false, false},
      {"1", true, true, true},        {"all", true, true, true},      {"engine", false, true, false},
      {"Engine, COMMS", false, true, true}, {"trace engine", true, true, false},
  };
  for (const Case& c : cases) {
    Use(c.env);
    std::string label = c.env ? c.env : "(unset)";
    EXPECT_EQ(IsTraceEnabled(), c.trace) << label;
    EXPECT_EQ(IsTraceEnabled("engine"), c.engine) << label;
    EXPECT_EQ(IsTraceEnabled("comms"), c.comms) << label;
  }
}

TEST_F(TraceTest, TextGoesOutOnlyWhenItsChannelIsOn) {
  Use("engine");
  TRACE("hidden %d\n", 1);
  TraceChannel("comms", "hidden too");
  EXPECT_EQ(g_captured, "");
  TraceChannel("engine", "salvo %d fired", 7);
  LogLine("ENGINE", "second");
  std::string pid = std::to_string(getpid());
  // The channel matches without regard to case but is printed as the caller spelled it, and each
  // line gets its newline.
  EXPECT_EQ(g_captured, std::string("[") + program_invocation_short_name + ":" + pid + " engine] salvo 7 fired\n[" +
                            program_invocation_short_name + ":" + pid + " ENGINE] second\n");

  Use("1");
  TRACE("raw %s", "text");  // TRACE adds nothing: callers write their own line ends
  TRACE0("!");
  EXPECT_EQ(g_captured, "raw text!");
}

}  // namespace
