// The gateway's command channel against the engine host and the router
// simulator's device table on a loopback port, on the scaled clock: the
// exact lines the two requests send, the answers they take and those they
// refuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralInterface.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

// Gateway 5 carries web data in its second flag only; gateway 6 refuses the
// snapshot; gateway 7 answers the snapshot with another last field;
// gateway 8 answers nothing.
constexpr char kGateways[] =
    "device 5 type=4A web=0,1\n"
    "device 6 type=4A ready=refuse web=3,A\n"
    "device 7 type=4A ready=wrong\n"
    "device 8 type=4A fault=silent\n";

class PindralChannelTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    // Both waits last 30 s (program time): an answer must end them.
    UseFixedWaits(30, 30);
  }
  void TearDown() override {
    m_gateway.reset();
    Channel::SetWaitSettings(Channel::WaitSettings());
    PanelLinkTest::TearDown();
  }

  // The simulator with the gateways, the engine, and a gateway channel from
  // the factory on the panel channel's attachment, at editor address 1.
  void Start() {
    StartPanelLink(kGateways);
    if (HasFatalFailure()) return;
    RegisterPindralDeviceClasses();
    m_gateway.reset(static_cast<CPindralInterface*>(
        Channel::CreateInterfaceForDeviceType(CPindralGateway::kTypeCode, m_relay.get())));
    ASSERT_NE(m_gateway, nullptr);
    ASSERT_EQ(m_gateway->Connect(m_channel.get()), 0);
    m_gateway->SetDeviceAddress(1);
    m_gateway->SetCommandFlags(4);
  }
  std::vector<std::string> JLines() const { return Sent("J:"); }

  std::unique_ptr<CPindralInterface> m_gateway;
};

TEST_F(PindralChannelTest, FactoryMakesTheGatewayChannelWithNoFrameYet) {
  RegisterPindralDeviceClasses();
  EXPECT_EQ(Channel::GetInterfaceKindForDeviceType(CPindralGateway::kTypeCode), CPindralInterface::kInterfaceKind);
  std::unique_ptr<Channel> channel(Channel::CreateInterface(CPindralInterface::kInterfaceKind, nullptr));
  auto* gateway = dynamic_cast<CPindralInterface*>(channel.get());
  ASSERT_NE(gateway, nullptr);
  EXPECT_EQ(gateway->GetFrameId(), -1);
}

TEST_F(PindralChannelTest, RequestsSendTheirLinesAndTakeOnlyTheirAnswer) {
  Start();
  if (HasFatalFailure()) return;
  // Frame 9: the answer of another frame comes first, then the right one;
  // frame 0xA: an answer with a malformed field.
  ASSERT_TRUE(m_sim.Control("script J:1,9,?,0,4,0 => J:1,6,!,0,4,0"));
  ASSERT_TRUE(m_sim.Control("script J:1,9,?,D => J:1,6,!,D,1,1"));
  ASSERT_TRUE(m_sim.Control("script J:1,9,?,D => J:1,9,!,D,1,0"));
  ASSERT_TRUE(m_sim.Control("script J:1,A,?,D => J:1,A,!,D,1,G"));
  struct Case {
    const char* what;
    int frame;
    std::function<int(CPindralInterface&, int&, int&)> run;
    int result, first, second;
    std::string sent;
  } cases[] = {
      {"web data in the second flag", 5, [](CPindralInterface& c, int& a, int& b) { return c.QueryWebSupport(&a, &b); },
       0, 0, 1, "J:1,5,?,D"},
      {"any nonzero number is a flag", 6,
       [](CPindralInterface& c, int& a, int& b) { return c.QueryWebSupport(&a, &b); }, 0, 1, 1, "J:1,6,?,D"},
      {"another frame's answer is dropped", 9,
       [](CPindralInterface& c, int& a, int& b) { return c.QueryWebSupport(&a, &b); }, 0, 1, 0, "J:1,9,?,D"},
      {"the snapshot is accepted", 5, [](CPindralInterface& c, int&, int&) { return c.RequestSnapshot(); }, 0, -1, -1,
       "J:1,5,?,0,4,0"},
      {"a refusal ends the wait", 6, [](CPindralInterface& c, int&, int&) { return c.RequestSnapshot(); }, -6, -1, -1,
       "J:1,6,?,0,4,0"},
      {"another last field ends the wait", 7, [](CPindralInterface& c, int&, int&) { return c.RequestSnapshot(); }, -6,
       -1, -1, "J:1,7,?,0,4,0"},
      {"another frame's snapshot answer decides too", 9,
       [](CPindralInterface& c, int&, int&) { return c.RequestSnapshot(); }, -6, -1, -1, "J:1,9,?,0,4,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_gateway->SetFrameId(c.frame);
    const std::size_t nBefore = JLines().size();
    int a = -1, b = -1;
    const long start = Channel::Clock();
    EXPECT_EQ(c.run(*m_gateway, a, b), c.result);
    // The answer, not the deadline, ended the wait.
    EXPECT_LT(Channel::Clock() - start, 25000);
    EXPECT_EQ(a, c.first);
    EXPECT_EQ(b, c.second);
    const auto lines = JLines();
    ASSERT_EQ(lines.size(), nBefore + 1);
    EXPECT_EQ(lines.back(), c.sent);
  }
}

TEST_F(PindralChannelTest, NoAnswerInTimeIsMinusSixAndLeavesTheFlagsZero) {
  Start();
  if (HasFatalFailure()) return;
  UseFixedWaits(2, 3);
  for (int nFrame : {8, 0xA}) {
    SCOPED_TRACE(nFrame);
    m_gateway->SetFrameId(nFrame);
    int a = -1, b = -1;
    EXPECT_EQ(m_gateway->QueryWebSupport(&a, &b), -6);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
  }
  m_gateway->SetFrameId(8);
  EXPECT_EQ(m_gateway->RequestSnapshot(), -6);
}

TEST(PindralAnswerReader, ReadsOnlyTheGatewayForm) {
  struct Case {
    const char* line;
    bool ok;
    std::vector<int> fields;
  } cases[] = {
      {"J:1,5,!,D,0,1", true, {1, 5, 0xD, 0, 1}},
      {"J:1,5,!,0,4,0", true, {1, 5, 0, 4, 0}},
      {"J:1,5,!", true, {1, 5}},
      {"J:1,5,?,D,0,1", false, {}},
      {"J:1,5,!,D,0,1,", false, {}},
      {"J:1,5,!,D,0,x", false, {}},
      {"J:1,5,!x,D", false, {}},
      {"J:1,5,!,D,0,1,2", false, {}},
      {"J:123456789,5,!,D", false, {}},
      {"E:1,5,!,D,0,1", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int f[5] = {};
    int n = 0;
    ASSERT_EQ(CPindralInterface::ParseAnswer(c.line, f, 5, n), c.ok);
    if (c.ok) {
      EXPECT_EQ(std::vector<int>(f, f + n), c.fields);
    }
  }
}

}  // namespace
