#include "editor/app/tests/journeys/JourneyTest.h"

#include "platform/core/Clock.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {

std::unique_ptr<DemoEnvironment> JourneyTest::s_demo;
std::unique_ptr<EditorSession> JourneyTest::s_editor;
std::string JourneyTest::s_error;

void JourneyTest::SetUpTestSuite() {
  // The devices' time-outs (those the demo's unanswered devices run out)
  // at a tenth; the processes started below inherit the scale.
  SetTimeScale(kTimeScale);
  s_demo = std::make_unique<DemoEnvironment>();
  s_editor = std::make_unique<EditorSession>();
  if (!s_demo->Start(s_error)) return;
  s_editor->Start(s_demo->Database(), s_error);
}

void JourneyTest::TearDownTestSuite() {
  if (s_editor) s_editor->Close();
  s_editor.reset();
  if (s_demo) s_demo->Stop();
  s_demo.reset();
}

void JourneyTest::SetUp() { ASSERT_TRUE(s_error.empty()) << s_error; }

std::vector<std::string> JourneyTest::VerdictsFrom(size_t from) {
  std::vector<std::string> verdicts;
  const auto log = s_demo->Simulator().Log();
  for (size_t i = from; i < log.size(); ++i)
    if (log[i].dir == "RX") verdicts.push_back(log[i].verdict);
  return verdicts;
}

}  // namespace journeys
