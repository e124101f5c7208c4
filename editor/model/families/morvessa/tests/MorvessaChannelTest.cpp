// The Morvessa command channel against the engine host and the router
// simulator's Morvessa frames on a loopback port, on the scaled clock: the
// exact lines each operation sends, the answers it takes and those it
// drops, the discovery, and the frame's file-store folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/families/morvessa/NX_MorvessaComponent.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaMatrix.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "platform/core/Collections.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

// Frame 5 holds parameter values, matrices and components; frame 6 refuses
// readiness and its hardware file; frame 7 stays busy; frame 0x12 holds a
// register.
constexpr char kFrames[] =
    "device 5 family=morvessa autotime=400 web=1,0\n"
    "mparam 5 x 1 - 40 - 2\n"
    "mparam 5 s 3 4 13 - 1\n"
    "mparam 5 s 3 0 13 - 5\n"
    "mparam 5 s 3 1 13 - 6\n"
    "mparam 5 s 3 2 13 - 7\n"
    "mparam 5 s 3 3 13 - 8\n"
    "mparam 5 e 2 1 49 4 64\n"
    "mparam 5 e 2 1 49 6 32\n"
    "mmatrix 5 10A 0 2 1 2 3\n"
    "mmatrix 5 10A 1 6 0 0 0\n"
    "mmatrix 5 10B 7 2 0 0 0\n"
    "mcomp 5 10A 0 1 0 10 10 0 0\n"
    "mcomp 5 10A 0 2 1 6 6 10 10\n"
    "mcomp 5 10A 0 1 3 1 1 0 0\n"
    "mcomp 5 10A 1 4 2 8 2 0 0\n"
    "device 6 family=morvessa ready=refuse hwfile=fail\n"
    "device 7 family=morvessa autotime=1000000\n"
    "device 12 family=morvessa\n"
    "mreg 12 3000013 7F\n";

// Every test calls Start itself and then checks HasFatalFailure, because a failed ASSERT inside
// Start returns only from Start and the test body would go on with a null channel. A test picks a
// frame with OnFrame, runs operations on m_frame, and compares what the simulator received through
// Lines.
class MorvessaChannelTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    // Answers may be 4 s apart, a whole wait lasts 6 s (program time).
    UseFixedWaits(4, 6);
  }
  void TearDown() override {
    // The channel goes first, since it was made on the base fixture's relay and connected to its
    // panel channel. The wait settings are static, so without the reset this test's short waits
    // would carry over into later tests.
    m_frame.reset();
    Channel::SetWaitSettings(Channel::WaitSettings());
    PanelLinkTest::TearDown();
  }

  // The simulator with the frames and a file store, the engine, and a
  // Morvessa channel from the factory on the panel channel's attachment
  // (editor address 0).
  void Start() {
    m_files = DbPath("files");
    std::filesystem::create_directories(m_files);
    StartPanelLink(kFrames, {"--files", m_files});
    if (HasFatalFailure()) return;
    // The device classes must be registered before the factory is asked for the type code.
    RegisterMorvessaDeviceClasses();
    m_frame.reset(static_cast<CNX_MorvessaInterface*>(
        Channel::CreateInterfaceForDeviceType(CNX_MorvessaRouter::kTypeCode, m_relay.get())));
    ASSERT_NE(m_frame, nullptr);
    ASSERT_EQ(m_frame->Connect(m_channel.get()), 0);
    m_frame->SetDeviceAddress(0);
    m_frame->SetCommandFlags(4);
  }
  // Frame numbers appear in hexadecimal on the wire: 0x12 is sent as "12", which is also how
  // kFrames and the store folders spell it.
  void OnFrame(int nFrame) {
    m_frame->SetFrameID(nFrame);
    m_frame->SetTargetFrameID(nFrame);
  }
  // The channel's lines the simulator received, in order.
  std::vector<std::string> Lines() const {
    // Lines starts from the simulator's complete record and keeps those beginning with "E", "g" or
    // "J:", so traffic of the panel channel on the same link does not disturb the comparisons.
    std::vector<std::string> out;
    for (const std::string& l : Sent(""))
      if (l.compare(0, 1, "E") == 0 || l.compare(0, 1, "g") == 0 || l.compare(0, 2, "J:") == 0) out.push_back(l);
    return out;
  }
  // Looks for a whole line among the replies still waiting in the channel, that is, answers no
  // operation has taken.
  bool Queued(const std::string& line) const {
    for (const CString& s : m_frame->GetReplies())
      if (line == static_cast<LPCTSTR>(s)) return true;
    return false;
  }

  std::string m_files;
  std::unique_ptr<CNX_MorvessaInterface> m_frame;
};

TEST_F(MorvessaChannelTest, EachOperationSendsItsLinesAndTakesOnlyItsAnswer) {
  Start();
  if (HasFatalFailure()) return;
  // Both scripts answer the same query to frame 8, and their order matters: the line naming frame
  // 9 comes first, the matching one second. The case "the first J line decides" expects -6, so the
  // later good line must not rescue the query.
  ASSERT_TRUE(m_sim.Control("script J:0,8,?,0,4,0 => J:0,9,!,0,4,0"));
  ASSERT_TRUE(m_sim.Control("script J:0,8,?,0,4,0 => J:0,8,!,0,4,0"));
  // The size of the array passed in tells a list query how many entries to collect: four for one
  // case, two for the other.
  CUIntArray four, two;
  four.SetSize(4);
  two.SetSize(2);
  UINT gains[4] = {0, 0, 0, 0};
  // The cases run in table order on one simulator, so a later case sees what an earlier one set.
  // The sent lines must match exactly in text, number and order.
  struct Case {
    const char* what;
    int frame;
    std::function<void(CNX_MorvessaInterface&)> run;
    std::vector<std::string> sent;
  } cases[] = {
      {"a parameter set and its echo", 5,
       [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.SetParameter('s', 3, 2, -1, 0x13, 0x1F), 0); },
       {"E:s,5,3,2,13,1F"}},
      {"executing: the busy echo is not the end", 5,
       [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.ExecuteAndWait('x', 1, 0x14, 1), 0); }, {"E:x,5,1,14,1"}},
      {"a frame that stays busy", 7,
       [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.ExecuteAndWait('x', 1, 0x14, 1), -6); }, {"E:x,7,1,14,1"}},
      {"class x without and with an index", 5,
       [](CNX_MorvessaInterface& c) {
         // Starts at -1 so that the 2 can only come from the answer. Index -1 leaves the index
         // field out of the line, while index 0 is sent as a field of its own; the frame holds
         // this value without an index, so the second query runs out with -6.
         int v = -1;
         EXPECT_EQ(c.QueryParameter('x', 1, -1, 0x40, v), 0);
         EXPECT_EQ(v, 2);
         EXPECT_EQ(c.QueryParameter('x', 1, 0, 0x40, v), -6);
       },
       {"E?x,1,40:I5", "E?x,1,0,40:I5"}},
      {"a list ignores the index beyond it", 5,
       [&](CNX_MorvessaInterface& c) {
         // The frame's first value for this list has index 4, one past the array of four, and must
         // be dropped rather than stored or counted.
         EXPECT_EQ(c.GetAutoTimeInclusion(3, four), 0);
         // Index 2 reads 0x1F and not the 7 of kFrames, because the first case of the table set
         // it. Moving or removing that case changes this expectation.
         EXPECT_EQ(std::vector<UINT>(four.GetData(), four.GetData() + 4), (std::vector<UINT>{5, 6, 0x1F, 8}));
       },
       {"E?s,3,,13:I5"}},
      {"a list stops once it is full", 5,
       [&](CNX_MorvessaInterface& c) {
         // With room for two, index 4 is skipped, indices 0 and 1 give 5 and 6, and the query
         // returns without taking the answers for 2 and 3.
         EXPECT_EQ(c.QueryParameterList('s', 3, 0x13, two), 0);
         EXPECT_EQ(two[1], 6u);
         // The answers after the second were left where they came.
         EXPECT_TRUE(WaitFor([&] { return Queued("E!s,5,3,3,13,8"); }));
       },
       {"E?s,3,,13:I5"}},
      {"a register of frame 0x12 on card 2", 0x12,
       [](CNX_MorvessaInterface& c) {
         int v = 0;
         // The arguments 3 and 0x13 leave as the single register number 3000013, under which
         // kFrames stores 7F for this frame.
         EXPECT_EQ(c.ReadCardRegister(2, 3, 0x13, v, 0), 0);
         EXPECT_EQ(v, 0x7F);
       },
       {"g?R,0,10B,12,1,3000013"}},
      {"the frame is ready", 5, [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.QueryFrameReady(), 0); },
       {"J:0,5,?,0,4,0"}},
      {"a frame that is not ready", 6, [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.QueryFrameReady(), -6); },
       {"J:0,6,?,0,4,0"}},
      {"the first J line decides", 8, [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.QueryFrameReady(), -6); },
       {"J:0,8,?,0,4,0"}},
      {"the hardware file", 5, [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.UpdateHardwareFile(), 0); },
       {"J:0,5,?,1,0,1"}},
      {"a hardware file refused", 6, [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.UpdateHardwareFile(), -6); },
       {"J:0,6,?,1,0,1"}},
      {"web users", 5,
       [](CNX_MorvessaInterface& c) {
         // Both start at -1 so that the 0 expected in b proves an answer was stored, not that the
         // variable was left alone.
         int a = -1, b = -1;
         EXPECT_EQ(c.QueryWebUserSupport(a, b), 0);
         EXPECT_EQ(a, 1);
         EXPECT_EQ(b, 0);
       },
       {"J:0,5,?,D"}},
      {"bypassing the processing", 5,
       [](CNX_MorvessaInterface& c) {
         // TRUE is sent as a line whose last field is 0. The check after it sends a query of its
         // own, so the state comes back from the frame and not from a remembered flag.
         EXPECT_EQ(c.SetRouterBypass(TRUE), 0);
         EXPECT_TRUE(c.IsRouterBypassed());
       },
       {"E:e,5,0,0,4B,0,0", "E?e,0,0,4B,0:I5"}},
      {"factory defaults", 5, [](CNX_MorvessaInterface& c) { EXPECT_EQ(c.RestoreFactoryDefaults(2), 0); },
       {"g:R,0,10B,5,1,50081,05"}},
      {"gains: only the answers that come", 5,
       [&](CNX_MorvessaInterface& c) {
         // The frame holds only items 4 and 6. The call still asks for all four, marks each
         // unanswered one 0xFFFF and returns -6, so a caller can use the partial result.
         EXPECT_EQ(c.GetAudioGains(2, 1, 1, gains), -6);
         EXPECT_EQ(std::vector<UINT>(gains, gains + 4), (std::vector<UINT>{0x64, 0xFFFF, 0x32, 0xFFFF}));
       },
       {"E?e,2,1,49,4:I5", "E?e,2,1,49,5:I5", "E?e,2,1,49,6:I5", "E?e,2,1,49,7:I5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The simulator's record grows over the whole test, so the count taken before the run marks
    // where this case's own lines begin.
    const std::size_t nBefore = Lines().size();
    OnFrame(c.frame);
    c.run(*m_frame);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(nBefore), lines.end()), c.sent);
  }
  // The simulator's verdict of the first set.
  bool bVerdict = false;
  // The return value 0 shows only that the echo was accepted; the simulator's log shows that the
  // value really reached the frame.
  for (const auto& l : m_sim.Log()) bVerdict = bVerdict || l.verdict == "morvessa set s,3,2,13=1F";
  EXPECT_TRUE(bVerdict);
}

TEST_F(MorvessaChannelTest, DiscoveryFillsMatricesAndComponents) {
  Start();
  if (HasFatalFailure()) return;
  OnFrame(5);
  std::vector<std::unique_ptr<CNX_MorvessaMatrix>> matrices;
  // Only the two matrices on card 10A are expected. The one kFrames puts on 10B belongs to another
  // card and must not be listed.
  ASSERT_EQ(m_frame->QueryMatrixList(CNX_MorvessaInterface::kDiscoveryCard, matrices), 0);
  ASSERT_EQ(matrices.size(), 2u);
  const CNX_MorvessaMatrix& first = *matrices[0];
  EXPECT_EQ(first.GetID(), 0);
  EXPECT_EQ(first.m_nModuleType, 2);
  EXPECT_EQ(first.m_nValue1, 1);
  EXPECT_EQ(first.m_nValue2, 2);
  EXPECT_EQ(first.m_nValue3, 3);
  // This is the count the frame reports, with the repeated component included; the held count
  // checked further down is 2.
  EXPECT_EQ(first.m_nComponentCount, 3);
  EXPECT_EQ(matrices[1]->GetID(), 1);

  // The frame reports component 1 twice: the second is not added.
  ASSERT_EQ(m_frame->QueryMatrixPartitions(CNX_MorvessaInterface::kDiscoveryCard, *matrices[0]), 0);
  ASSERT_EQ(first.GetHeldComponentCount(), 2);
  EXPECT_EQ(first.GetComponent(0)->m_nComponentID, 1);
  // Level 0 comes from the first report of component 1. The repeat carries level 3, so a 3 here
  // would mean the duplicate had overwritten the held one.
  EXPECT_EQ(first.GetComponent(0)->m_nLevel, 0);
  EXPECT_EQ(first.GetComponent(1)->m_nFirstInput, 0x10);
  int ins = 0, outs = 0;
  // The result is the number of components summed. The inputs are 0x10 + 6 = 0x16; a duplicate
  // that slipped in would add 1 more.
  EXPECT_EQ(first.SumPorts(ins, outs), 2);
  EXPECT_EQ(ins, 0x16);
  // A matrix whose components are all held ends the wait with its last.
  ASSERT_EQ(m_frame->QueryMatrixPartitions(CNX_MorvessaInterface::kDiscoveryCard, *matrices[1]), 0);
  EXPECT_EQ(matrices[1]->GetComponent(0)->m_nInputs, 8);
  // One line per query is enough for any number of answers. This covers everything sent since
  // Start, so it has to stay ahead of the queries to other frames below.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"E?m,10A,5,,0", "E?p,10A,5,0,,0", "E?p,10A,5,1,,0"}));

  // Only answers of this card and frame with a zero fifth field count.
  for (const char* reply : {"E!m,10B,9,7,0,2,0,0,0,0", "E!m,10A,8,3,0,2,0,0,0,0", "E!m,10A,9,1,1,2,0,0,0,0",
                            "E!m,10A,9,X,0,2,0,0,0,0", "E!m,10A,9,2,0,6,0,0,0,1"})
    ASSERT_TRUE(m_sim.Control(std::string("script E?m,10A,9,,0 => ") + reply));
  // Of the five scripted answers the first names another card, the second another frame, the third
  // has 1 in the fifth field and the fourth an unreadable matrix number. Only the last, matrix 2,
  // remains.
  OnFrame(9);
  std::vector<std::unique_ptr<CNX_MorvessaMatrix>> scripted;
  EXPECT_EQ(m_frame->QueryMatrixList(CNX_MorvessaInterface::kDiscoveryCard, scripted), 0);
  ASSERT_EQ(scripted.size(), 1u);
  EXPECT_EQ(scripted[0]->GetID(), 2);
  EXPECT_EQ(scripted[0]->m_nModuleType, 6);

  // A frame with nothing to report.
  OnFrame(12);
  std::vector<std::unique_ptr<CNX_MorvessaMatrix>> none;
  // Without any accepted answer the wait ends in -6, and the list stays empty.
  EXPECT_EQ(m_frame->QueryMatrixList(CNX_MorvessaInterface::kDiscoveryCard, none), -6);
  EXPECT_TRUE(none.empty());
}

// No operation is run here: the folders must exist as soon as the simulator has started.
TEST_F(MorvessaChannelTest, FrameFolderIsReadyForTransfers) {
  Start();
  if (HasFatalFailure()) return;
  for (const char* folder : {"devfs:", "sfs:", "devfs:/sys", "devfs:/apache/conf", "devfs:/apache/htdocs/16x16pan",
                             "devfs:/apache/htdocs/32x32pan", "devfs:/apache/htdocs/indexpan"}) {
    SCOPED_TRACE(folder);
    // Each frame has its own folder in the store, named by its number, and the device prefix with
    // its colon is part of the directory name.
    EXPECT_TRUE(std::filesystem::is_directory(m_files + "/5/" + folder));
  }
  EXPECT_TRUE(std::filesystem::is_directory(m_files + "/12/devfs:"));
}

}  // namespace
