// The Altrivon command channel against the engine host and the router
// simulator's Altrivon frames on a loopback port, on the scaled clock: the
// exact lines each operation sends, the replies it takes and those it
// refuses, the failure defaults and the values a frame keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TraceCapture.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

// Frame 5 has a control card, a card in slot 2 with two daughter cards, a
// thread and two member entries; 7 refuses a configuration, 8 does not
// answer it; 9 is silent; A answers malformed lines.
constexpr char kFrames[] =
    "altrivon 5 fw=0334 size=3 crc48=2F91 crc52=1234 crc53=BEEF crc54=42 system=Sys1,1,2,3 header=2,0,0,0,0,0,0\n"
    "altrivon 5 member=1,1,9 member=1,0,3\n"
    "altrivon 5 card=2,4,1,Elev,6,0,Back,1,0,5,0,Input,HD32,3,2,7,2,1,0,Sub1,1,1,Sub2,1,2D,2E\n"
    "altrivon 6\n"
    "altrivon 7 begin=7\n"
    "altrivon 8 begin=silent\n"
    "altrivon 9 fault=silent\n"
    "altrivon A fault=malformed\n";

class AltrivonChannelTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    UseFixedWaits(2, 3);
  }
  // The interface goes first, while the relay and channel it was given still exist. The wait
  // settings belong to the class and not to one object, so they are put back to their defaults for
  // the tests that follow.
  void TearDown() override {
    m_frame.reset();
    Channel::SetWaitSettings(Channel::WaitSettings());
    PanelLinkTest::TearDown();
  }
  void Start() {
    StartPanelLink(kFrames);
    // A fatal assertion leaves only the function it stands in, so this method checks after
    // StartPanelLink and each test checks again after Start.
    if (HasFatalFailure()) return;
    RegisterAltrivonDeviceClasses();
    m_frame.reset(static_cast<CNX_AltrivonInterface*>(
        Channel::CreateInterface(CNX_AltrivonInterface::kInterfaceKind, m_relay.get())));
    ASSERT_NE(m_frame, nullptr);
    ASSERT_EQ(m_frame->Connect(m_channel.get()), 0);
    // Address 1 is the second field of the lines the tests expect, as in "T,1,5,17,?,".
    m_frame->SetDeviceAddress(1);
    m_frame->SetCommandFlags(4);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const std::string& l : Sent("T,")) out.push_back(l);
    return out;
  }
  // The lines of one case: what run sent.
  std::vector<std::string> Run(int nFrame, const std::function<void(CNX_AltrivonInterface&)>& run) {
    // The log grows over the whole test, so the count taken here marks where this run's lines
    // begin.
    const std::size_t nBefore = Lines().size();
    m_frame->SetFrameID(nFrame);
    run(*m_frame);
    // Sets wait for nothing: the simulator's log catches up.
    Sync();
    const std::vector<std::string> lines = Lines();
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(nBefore), lines.end());
  }
  std::vector<std::string> LogLines(const std::string& prefix) const {
    std::vector<std::string> out;
    std::ifstream in(m_sim.LogPath());
    for (std::string l; std::getline(in, l);)
      if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
  }

  std::unique_ptr<CNX_AltrivonInterface> m_frame;
};

TEST_F(AltrivonChannelTest, OperationsSendTheirLinesAndReadTheirReplies) {
  Start();
  if (HasFatalFailure()) return;
  // Frame 5's slot count is answered for frame 6 only.
  ASSERT_TRUE(m_sim.Control("script T,1,5,17,?, => T,1,6,17,!,4,"));
  // Frame 6 accepts a configuration with the flag alone, without a closing
  // comma.
  ASSERT_TRUE(m_sim.Control("script T,1,6,1,:, => T,1,6,2,!,1"));
  // The cases run in order on one interface and one simulator, so what one leaves behind reaches
  // the next. The line lists also fix the number of sends: a query without an acceptable reply
  // goes out three times, while the start of a configuration goes out once even when nothing
  // answers.
  struct Case {
    const char* what;
    int frame;
    std::function<void(CNX_AltrivonInterface&)> run;
    std::vector<std::string> sent;
  } cases[] = {
      {"a reply from another frame is refused", 5,
       [](CNX_AltrivonInterface& c) {
         // Starts at a value other than the failure default, so the 0 below shows that the failed
         // query wrote its output.
         int n = -1;
         EXPECT_FALSE(c.QueryCardSlotCount(n));
         EXPECT_EQ(n, 0);
       },
       {"T,1,5,17,?,", "T,1,5,17,?,", "T,1,5,17,?,"}},
      {"every frame", 5, [](CNX_AltrivonInterface& c) { EXPECT_TRUE(c.NotifyAllFrames()); }, {"T,1,FFFF,3A,:,"}},
      {"the reset after a download is the same line", 5,
       [](CNX_AltrivonInterface& c) { EXPECT_TRUE(c.ResetAllFrames()); }, {"T,1,FFFF,3A,:,"}},
      {"a configuration accepted (reply 2 with 1)", 5,
       [](CNX_AltrivonInterface& c) { EXPECT_EQ(c.BeginConfiguration(), 0); }, {"T,1,5,1,:,"}},
      {"a configuration accepted by the flag alone (reply 2 with 1)", 6,
       [](CNX_AltrivonInterface& c) { EXPECT_EQ(c.BeginConfiguration(), 0); }, {"T,1,6,1,:,"}},
      {"a configuration refused (reply 1 with 0, 7)", 7,
       [](CNX_AltrivonInterface& c) { EXPECT_EQ(c.BeginConfiguration(), 7); }, {"T,1,7,1,:,"}},
      {"no answer to a configuration: one send", 8,
       [](CNX_AltrivonInterface& c) { EXPECT_EQ(c.BeginConfiguration(), 6); }, {"T,1,8,1,:,"}},
      {"silence: protocol 0 and 9600", 9,
       [](CNX_AltrivonInterface& c) {
         int p = -1, b = -1;
         EXPECT_FALSE(c.QueryCommPort(0, 1, p, b));
         EXPECT_EQ(p, 0);
         EXPECT_EQ(b, 9600);
       },
       {"T,1,9,2F,?,0,1,", "T,1,9,2F,?,0,1,", "T,1,9,2F,?,0,1,"}},
      {"silence: the input side 0, 28, 0", 9,
       [](CNX_AltrivonInterface& c) {
         // The fives show that all three outputs are overwritten on silence, the middle one with
         // 28 and not 0.
         int v[3] = {5, 5, 5};
         EXPECT_FALSE(c.QueryMatrixInputSide(1, 0, v));
         EXPECT_EQ((std::vector<int>{v[0], v[1], v[2]}), (std::vector<int>{0, 28, 0}));
       },
       {"T,1,9,3B,?,1,0,", "T,1,9,3B,?,1,0,", "T,1,9,3B,?,1,0,"}},
      {"silence: the configuration CRC -1", 9,
       [](CNX_AltrivonInterface& c) {
         // Here the failure default is -1, so the output starts at 0.
         int crc = 0;
         EXPECT_FALSE(c.QueryConfigurationCRC(crc));
         EXPECT_EQ(crc, -1);
       },
       {"T,1,9,30,?,", "T,1,9,30,?,", "T,1,9,30,?,"}},
      {"an aborted channel asks nothing", 9,
       [](CNX_AltrivonInterface& c) {
         // The abort keeps every line from going out, yet the output still gets its failure
         // default. It is lifted again because the later cases use the same interface.
         c.SetAbort(TRUE);
         int crc = 0;
         EXPECT_FALSE(c.QueryConfigurationCRC(crc));
         EXPECT_EQ(crc, -1);
         c.SetAbort(FALSE);
       },
       {}},
      {"a malformed reply is no answer; the output untouched", 0xA,
       [](CNX_AltrivonInterface& c) {
         // Unlike the queries above, this one has no failure default: the caller's 77 survives
         // three malformed replies.
         int t = 77;
         EXPECT_FALSE(c.QueryFrameType(1, t));
         EXPECT_EQ(t, 77);
       },
       {"T,1,A,7,?,1,", "T,1,A,7,?,1,", "T,1,A,7,?,1,"}},
      {"the control card: versions as words", 5,
       [](CNX_AltrivonInterface& c) {
         // Each output starts at a value other than the one expected. The firmware given as
         // fw=0334 comes back as the word 0x0334, so its digits are read as hexadecimal.
         int present = 0, active = 0, mode = 0, type = -1, fw = 0, fpga = -1;
         EXPECT_TRUE(c.QueryControlCard(0, present, active, mode, type, fw, fpga));
         EXPECT_EQ((std::vector<int>{present, active, mode, type, fw, fpga}),
                   (std::vector<int>{1, 1, 1, 0, 0x0334, 0}));
       },
       {"T,1,5,25,?,0,"}},
      {"a card in slot 2", 5,
       [](CNX_AltrivonInterface& c) {
         // The values come from the card= line of frame 5. The version's two numbers 2 and 7 are
         // joined as high and low byte to 0x0207, and daughter cards count from 0, so index 1 is
         // Sub2.
         int cls = 0, cf = 0, type = 0, tf = 0, version = 0, count = 0, present = 0, flags = 0;
         CString text, sub;
         EXPECT_TRUE(c.QueryCardClassAndType(2, cls, cf, type, tf));
         EXPECT_EQ((std::vector<int>{cls, cf, type, tf}), (std::vector<int>{1, 0, 5, 0}));
         // The description is asked by card type, the 5 of the reply before, and not by slot
         // number 2.
         EXPECT_TRUE(c.QueryCardTypeDescr(5, text));
         EXPECT_STREQ(text, "HD32");
         EXPECT_TRUE(c.QueryCardVersion(2, version));
         EXPECT_EQ(version, 0x0207);
         EXPECT_TRUE(c.QueryDaughterCardCount(2, count));
         EXPECT_EQ(count, 2);
         EXPECT_TRUE(c.QueryDaughterCard(2, 1, present, flags));
         EXPECT_EQ(flags, 1);
         EXPECT_TRUE(c.QueryDaughterCardDescr(2, 1, sub));
         EXPECT_STREQ(sub, "Sub2");
       },
       {"T,1,5,1C,?,2,", "T,1,5,1E,?,5,", "T,1,5,20,?,2,", "T,1,5,21,?,2,", "T,1,5,22,?,2,1,",
        "T,1,5,23,?,2,1,"}},
      {"the CRCs", 5,
       [](CNX_AltrivonInterface& c) {
         // The frame setup names these CRCs by decimal command number, while the lines carry the
         // number in hexadecimal: crc52 answers command 34, crc53 command 35, crc54 command 36 and
         // crc48 command 30.
         int a = 0, b = 0, d = 0, preset = 0, e = 0;
         EXPECT_TRUE(c.QueryControlCardCRC(0, a));
         EXPECT_TRUE(c.QueryDetectedMatrixCRC(b));
         EXPECT_TRUE(c.QueryCardCRC(d));
         // The configuration CRC the frame was given until command 3 sets one.
         EXPECT_TRUE(c.QueryConfigurationCRC(preset));
         EXPECT_TRUE(c.SetConfigurationCRC(0xABCD));
         EXPECT_TRUE(c.QueryConfigurationCRC(e));
         EXPECT_EQ((std::vector<int>{a, b, d, preset, e}), (std::vector<int>{0x1234, 0xBEEF, 0x42, 0x2F91, 0xABCD}));
       },
       {"T,1,5,34,?,0,", "T,1,5,35,?,", "T,1,5,36,?,", "T,1,5,30,?,", "T,1,5,3,:,ABCD,", "T,1,5,30,?,"}},
      {"the thread summary", 5,
       [](CNX_AltrivonInterface& c) {
         // The old text must be replaced by the frame's. The four values are those of
         // system=Sys1,1,2,3 in the same order.
         CString text = "old";
         int record = 0, mode = 0, third = 0;
         EXPECT_TRUE(c.QueryThreadSummary(text, record, mode, third));
         EXPECT_STREQ(text, "Sys1");
         EXPECT_EQ((std::vector<int>{record, mode, third}), (std::vector<int>{1, 2, 3}));
       },
       {"T,1,5,80,?,3,"}},
      {"the member list", 5,
       [](CNX_AltrivonInterface& c) {
         // One query brings the header and its entries. The first header number says how many
         // entries to read, and ReadThreadEntry sends nothing itself, so a single line is expected
         // for the whole list.
         int header[7] = {};
         ASSERT_TRUE(c.QueryThreadList(header));
         EXPECT_EQ(header[0], 2);
         std::vector<int> got;
         for (int i = 0; i < header[0]; ++i) {
           int r = 0, f = 0, n = 0;
           ASSERT_TRUE(c.ReadThreadEntry(r, f, n));
           got.insert(got.end(), {r, f, n});
         }
         EXPECT_EQ(got, (std::vector<int>{1, 1, 9, 1, 0, 3}));
       },
       {"T,1,5,81,?,3,"}},
  };
  // The lines are compared as whole lists, so an extra send, a missing one or a changed order
  // fails the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(c.frame, c.run), c.sent);
  }
}

TEST_F(AltrivonChannelTest, SetValuesAreKeptAndDetected) {
  Start();
  if (HasFatalFailure()) return;
  // "T,1,5,A,:,0,53," and 83 characters and a comma make 99; one more is
  // refused, said on the trace, and nothing of it goes.
  const std::string fits(83, 'N'), longName(84, 'N');
  TraceCapture trace;
  // Six sets are called and five lines go out. The text that is one character too long comes
  // before the one that fits, which shows that a refusal does not block the next set.
  const std::vector<std::string> sent = Run(5, [&](CNX_AltrivonInterface& c) {
    EXPECT_TRUE(c.SetFrameType(0, 4));
    EXPECT_TRUE(c.SetMatrixSize(0, 1, 0x40, 0x40, 0x20, 0x20));
    EXPECT_TRUE(c.SetStampName(0, "Studio A"));
    EXPECT_FALSE(c.SetStampDatabase(0, longName.c_str()));
    EXPECT_TRUE(c.SetStampDatabase(0, fits.c_str()));
    EXPECT_TRUE(c.SetComponentName(0, 1, 0, 3, "Main"));
  });
  ASSERT_EQ(sent.size(), 5u);
  // Numbers go out in hexadecimal and a text follows its length: 0x40 as 40, "Studio A" as 8 and
  // the text, 83 characters as 53.
  EXPECT_EQ(sent[0], "T,1,5,7,:,0,4,");
  EXPECT_EQ(sent[1], "T,1,5,F,:,0,1,40,40,20,20,");
  EXPECT_EQ(sent[2], "T,1,5,9,:,0,8,Studio A,");
  EXPECT_EQ(sent[3], "T,1,5,A,:,0,53," + fits + ",");
  EXPECT_EQ(sent[3].size(), 99u);
  EXPECT_EQ(sent[4], "T,1,5,39,:,0,1,0,3,4,Main,");
  EXPECT_TRUE(trace.Said("a text of 84 characters makes command A 100 characters long"));

  // Before the frame detects, set 1 holds the declared type only.
  int type = -1, in = 0, lin = 0, out = 0, lout = 0, colour = 0;
  CString name, component;
  m_frame->SetFrameID(5);
  // The sets above wrote to set 0 and the queries here read set 1. Until the detect command, set 1
  // still answers the 3 of size=3 and not the 4 just sent.
  EXPECT_TRUE(m_frame->QueryFrameType(1, type));
  EXPECT_EQ(type, 3);
  ASSERT_TRUE(m_sim.Control("altrivon 5 detect"));
  EXPECT_TRUE(m_frame->QueryFrameType(1, type));
  EXPECT_EQ(type, 4);
  // After detection the values written to set 0 come back from set 1, with the sizes in the order
  // they were sent.
  EXPECT_TRUE(m_frame->QueryMatrixSize(1, 1, in, lin, out, lout));
  EXPECT_EQ((std::vector<int>{in, lin, out, lout}), (std::vector<int>{0x40, 0x40, 0x20, 0x20}));
  EXPECT_TRUE(m_frame->QueryStampName(1, name));
  EXPECT_STREQ(name, "Studio A");
  EXPECT_TRUE(m_frame->QueryComponentName(1, 1, 0, colour, component));
  EXPECT_EQ(colour, 3);
  EXPECT_STREQ(component, "Main");

  // The dump goes to the simulator's log, one line per stored value with tabs between frame, set,
  // command, key and value. The name is found under set 0 and the detected matrix size under set
  // 1, key 1.
  ASSERT_TRUE(m_sim.Control("altrivon 5 dump"));
  const std::vector<std::string> dump = LogLines("AV\t5\t");
  EXPECT_NE(std::find(dump.begin(), dump.end(), "AV\t5\t0\t9\t\t8,Studio A"), dump.end());
  EXPECT_NE(std::find(dump.begin(), dump.end(), "AV\t5\t1\tF\t1\t40,40,20,20"), dump.end());
}

TEST(AltrivonChannelReaders, ValuesAreReadInTheirOrder) {
  using V = CNX_AltrivonInterface;
  // In a form, N is a hexadecimal number of at most eight digits, S a text up to the next comma
  // and C a text that follows its own length. An empty number or a digit such as G fails the read.
  // A C of length 0 still needs its place: "0,," is read and "0," is not.
  struct Case {
    const char* values;
    const char* form;
    bool ok;
  } cases[] = {
      // The last value may end the line; values after those asked for are
      // left alone; too few is no reply.
      {"1,2,", "NN", true},      {"1,2", "NN", true},      {"1,2,3,", "NN", true},   {"1,", "NN", false},
      {"1", "N", true},          {"1,2,X", "NN", true},    {"", "N", false},
      {"1,G,", "NN", false},     {",2,", "NN", false},     {"123456789,", "N", false}, {"4,Main,", "C", true},
      {"0,,", "C", true},        {"0,", "C", false},       {"3,Sys1,1,2,", "NSNN", true}, {"X,Sys,", "C", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    std::vector<V::Value> v;
    EXPECT_EQ(V::ReadValues(c.values, c.form, v), c.ok);
  }
  std::vector<V::Value> v;
  // The length decides where a counted text ends, not the comma: length 2 takes "Ma" out of
  // "Main".
  ASSERT_TRUE(V::ReadValues("2,Main,", "C", v));
  EXPECT_STREQ(v[0].text, "Ma");
}

}  // namespace
