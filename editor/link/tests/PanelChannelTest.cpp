// The panel command channel: its lines (built in batch mode, where nothing
// needs the engine), the batch file, the "MI" and "M#" readers with their
// refusals, the information waits on the scaled clock, and the lines
// against the engine host and the simulator's panel bus.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TraceCapture.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "engine/RouterEngine.h"
#include "platform/win/MessageLoop.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/testing/TestEnv.h"
#include "platform/win/Messages.h"

namespace {

// Counts the "sent" notices and keeps the information records it is told of.
class CNoticeWindow : public CWnd {
 public:
  CNoticeWindow() {
    CRect rc(0, 0, 10, 10);
    CreateEx(0, nullptr, "notices", WS_OVERLAPPED, rc, nullptr, 0);
  }
  ~CNoticeWindow() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
  int sent = 0;
  std::vector<std::pair<int, int>> infos;  // (count, panel ID)
  std::function<void()> onTimer;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == CNX_DownloadableDeviceInterface::WM_DEVICE_COMMAND_SENT) {
      ++sent;
      *pResult = 0;
      return TRUE;
    }
    if (message == CPanelInterface::WM_PANEL_INFO) {
      infos.emplace_back(static_cast<int>(wParam), reinterpret_cast<const PanelAnswer*>(lParam)->panelId);
      *pResult = 0;
      return TRUE;
    }
    if (message == WM_TIMER && onTimer) {
      onTimer();
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }
};

// Hands a line to the channel as the engine would forward it.
void Forward(CPanelInterface& channel, const std::string& line) {
  COPYDATASTRUCT cds{0, static_cast<DWORD>(line.size() + 1), const_cast<char*>(line.c_str())};
  channel.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

class PanelLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_channel = std::make_unique<CPanelInterface>(nullptr);
    m_channel->SetDeviceAddress(0);
    m_channel->SetNotifyWindow(&m_notices);
    m_channel->SetBatchMode(1);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> lines = m_channel->GetQueuedLines();
    m_channel->SetBatchMode(1);
    return lines;
  }
  CNoticeWindow m_notices;
  std::unique_ptr<CPanelInterface> m_channel;
};

TEST_F(PanelLinesTest, EveryConfigurationLineAsThePanelReadsIt) {
  int sixteen[16];
  for (int& v : sixteen) v = CPanelInterface::kNotOnLevel;
  sixteen[0] = 5;
  sixteen[9] = 5;
  int eight[8] = {5, 0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE};
  int rows8[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  int rows16[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  int windows[3] = {0, 1, 0xFF};
  struct Row {
    const char* what;
    int levels;
    std::function<int(CPanelInterface&)> send;
    std::vector<std::string> lines;
  } rows[] = {
      {"16-level source: empty fields and the first level of each line", 16,
       [&](CPanelInterface& c) { return c.SendSourceLevels(5, sixteen); },
       {"M:0,S5,5,,,,,,,,0,", "M:0,S5,,5,,,,,,,8,"}},
      {"8-level source: FFFE written out", 8, [&](CPanelInterface& c) { return c.SendSourceLevels(5, eight); },
       {"M:0,S5,5,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,"}},
      {"destination", 8, [&](CPanelInterface& c) { return c.SendDestinationLevels(0x1F, eight); },
       {"M:0,D1F,5,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,"}},
      {"category key with -1 arguments", 8,
       [](CPanelInterface& c) { return c.SendKeyDefinition(0x80, 2, 16, -1, -1); }, {"M:0,B80,2,10,FFFF,FFFF,"}},
      {"name and comment with their lengths", 8,
       [](CPanelInterface& c) { return c.SendPanelName("Studio 12A") | c.SendPanelComment("west wall"); },
       {"M:0,NA,Studio 12A,", "M:0,O9,west wall,"}},
      {"command string", 8, [](CPanelInterface& c) { return c.SendCommandString(3, "0A1B"); }, {"M:0,C3,4,0A1B,"}},
      {"salvo event", 8, [](CPanelInterface& c) { return c.SendSalvoEvent(0x12, 0, 2, 0x0F, 0x30, 0x41); },
       {"M:0,V12,0,2,F,30,41,"}},
      {"alarm entry", 8, [](CPanelInterface& c) { return c.SendAlarmEntry(4, 1, 3, 1, 0x10000, 0xFFFF, 7); },
       {"M:0,H4,1,3,1,10000,FFFF,7,"}},
      {"parametric entry", 8,
       [](CPanelInterface& c) { return c.SendParametricEntry(2, 0, 1, 'B', 0xFFFF, 9, 10, 0xFF, 3, 4, 5, 6); },
       {"M:0,F2,0,1,B,FFFF,9,A,FF,3,4,5,6,"}},
      {"model and names CRC", 8, [](CPanelInterface& c) { return c.SendModelAndNamesCRC(0x31, 0xBEEF); },
       {"M:0,M31,BEEF,"}},
      {"sorted name", 8, [](CPanelInterface& c) { return c.SendSortedName(0x1A, "VTR 4"); }, {"M:0,P1A,5,VTR 4,"}},
      {"8-level name row", 8, [&](CPanelInterface& c) { return c.SendLevelNameRow(2, rows8); },
       {"M:0,A2,1,2,3,4,5,6,7,8,"}},
      {"16-level name row", 16, [&](CPanelInterface& c) { return c.SendLevelNameRow(2, rows16); },
       {"M:0,A2,0,1,2,3,4,5,6,7,0,", "M:0,A2,8,9,A,B,C,D,E,F,8,"}},
      {"name row without levels sends nothing", 0, [&](CPanelInterface& c) { return c.SendLevelNameRow(2, rows8); },
       {}},
      {"name indexes", 8,
       [](CPanelInterface& c) { return c.SendSourceNameIndex(7, 0x20) | c.SendDestinationNameIndex(8, 0x21); },
       {"M:0,X7,20,", "M:0,Y8,21,"}},
      {"windows of every kind", 8,
       [](CPanelInterface& c) {
         return c.SendWindowDefinition(0, 0, 0, 0, 0) | c.SendWindowDefinition(1, 1, 0xFFFF, 0x0F, 0) |
                c.SendWindowDefinition(2, 2, 3, 0x08, 0x12) | c.SendWindowDefinition(3, 0xFFFF, 0, 0, 0);
       },
       {"M:0,W40,0,", "M:0,W41,1,FFFF,F,", "M:0,W42,2,3,8,12,", "M:0,W43,FF,"}},
      {"page with its windows", 8, [&](CPanelInterface& c) { return c.SendPageDefinition(1, 0x1203, windows, 3); },
       {"M:0,G1,3,3,40,41,13F,"}},
      {"valid levels cut at the level count", 8, [](CPanelInterface& c) { return c.SendValidLevels(0x0301); },
       {"M:0,E1,"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_GE(m_channel->SetLevelCount(r.levels), 0);
    m_notices.sent = 0;
    EXPECT_EQ(r.send(*m_channel), 0);
    EXPECT_EQ(Take(), r.lines);
    // Queued lines still tell the notify window, one notice a line.
    EXPECT_EQ(m_notices.sent, static_cast<int>(r.lines.size()));
  }

  // A window kind the panels do not have sends nothing.
  EXPECT_EQ(m_channel->SendWindowDefinition(4, 3, 0, 0, 0), -2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PanelLinesTest, SettingsRefuseWhatThePanelsCannotTake) {
  EXPECT_EQ(m_channel->GetPanelId(), 23);
  EXPECT_EQ(m_channel->GetPanelModel(), 40);
  EXPECT_EQ(m_channel->GetLevelCount(), 8);
  EXPECT_EQ(m_channel->SetPanelId(5), 23);
  EXPECT_EQ(m_channel->SetPanelId(512), -1);
  EXPECT_EQ(m_channel->SetPanelId(-1), -1);
  EXPECT_EQ(m_channel->GetPanelId(), 5);
  EXPECT_EQ(m_channel->SetPanelId(511), 5);
  EXPECT_EQ(m_channel->SetLevelCount(12), -1);
  EXPECT_EQ(m_channel->GetLevelCount(), 8);
  EXPECT_EQ(m_channel->SetPanelModel(49), 40);

  // Switching batch mode either way empties the queue.
  m_channel->SendValidLevels(1);
  EXPECT_EQ(m_channel->SetBatchMode(0), 1);
  EXPECT_TRUE(m_channel->GetQueuedLines().empty());
}

TEST_F(PanelLinesTest, TheBatchFileHoldsTheLinesWithCrLfAndReplacesTheOldOne) {
  const std::string dir = testenv::MakeTempDir("batch");
  const std::string path = dir + "/localpanel.txt";
  std::ofstream(path) << "old contents\n";
  ASSERT_EQ(m_channel->SetLevelCount(16), 8);
  int values[16];
  for (int& v : values) v = 1;
  ASSERT_EQ(m_channel->SendSourceLevels(0, values), 0);
  ASSERT_EQ(m_channel->SendPanelName("P"), 0);
  ASSERT_NE(m_channel->WriteBatchFile(path.c_str()), 0);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "M:0,S0,1,1,1,1,1,1,1,1,0,\r\nM:0,S0,1,1,1,1,1,1,1,1,8,\r\nM:0,N1,P,\r\n");
  EXPECT_FALSE(std::ifstream(path + ".part").good()) << "no temporary file left";

  // A folder that is not there: nothing written, 0.
  EXPECT_EQ(m_channel->WriteBatchFile((dir + "/missing/localpanel.txt").c_str()), 0);
}

TEST_F(PanelLinesTest, LcdLinesAndTheirSignedSum) {
  WORD sum = 0;
  // Payload only: "00,E9," is 0x30+0x30+0x2C+0x45+0x39+0x2C.
  ASSERT_EQ(m_channel->SendLCDColorLine(0xE9, sum, 0), 0);
  EXPECT_EQ(sum, 0x30 + 0x30 + 0x2C + 0x45 + 0x39 + 0x2C);
  EXPECT_EQ(Take(), std::vector<std::string>{"M:00,IC00,E9,"});
  // A character 0xE9 counts -23.
  sum = 100;
  const char text[] = {'A', static_cast<char>(0xE9), '\0'};
  EXPECT_EQ(CPanelInterface::AddToLCDSum(sum, text), 100 + 0x41 - 23);
  EXPECT_EQ(CPanelInterface::AddToLCDSum(0, "\xFF"), 0xFFFF) << "wraps at 16 bits";

  sum = 0;
  const WORD values[8] = {1, 2, 3, 4, 5, 6, 0xABCD, 0xFFFF};
  ASSERT_EQ(m_channel->SendLCDPositionLine(1, 2, 3, 4, values, sum, 1), 0);
  ASSERT_EQ(m_channel->SendLCDLabelLine(1, 0x10, 0xFF, "Cam 1", sum, 0), 0);
  ASSERT_EQ(m_channel->SendLCDTextLine('L', 2, "Mic", sum, 0), 0);
  ASSERT_EQ(m_channel->SendLCDTextLine('D', 3, "Dest", sum, 0), 0);
  ASSERT_EQ(m_channel->SendLCDModeLine(1, 2, 3, sum, 0), 0);
  EXPECT_EQ(m_channel->SendLCDTextLine('Z', 3, "x", sum, 0), -1);
  const std::vector<std::string> lines = Take();
  const std::vector<std::string> expected = {"M:00,IP01020304000100020003000400050006ABCDFFFF,",
                                             "M:00,IL0110FFCam 1,", "M:00,IL02,Mic,", "M:00,ID03,Dest,",
                                             "M:00,IM01,0203,"};
  EXPECT_EQ(lines, expected);
  // The first line counted whole, the others by payload.
  WORD check = CPanelInterface::AddToLCDSum(0, expected[0].c_str());
  for (const char* payload : {"0110FFCam 1,", "02,Mic,", "03,Dest,", "01,0203,"})
    check = CPanelInterface::AddToLCDSum(check, payload);
  EXPECT_EQ(sum, check);
}

TEST(PanelReplyTest, InformationRepliesAndTheirModels) {
  RegisterDeviceCommClasses();
  CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup([](int code) { return code == 35 ? 55 : 0; });
  PanelAnswer r;
  ASSERT_TRUE(CPanelInterface::ParsePanelInfo("MI7,B,21,10C,101,ABCD,7,0", r));
  EXPECT_EQ(r.panelId, 7);
  EXPECT_EQ(r.modelCode, 30);
  EXPECT_EQ(r.answerFamily, 0x21);
  EXPECT_EQ(r.panelNumber, 45);
  EXPECT_EQ(r.firmware, 0x10C);
  EXPECT_EQ(r.version, 0x101);
  EXPECT_EQ(r.crc, 0xABCD);
  EXPECT_EQ(r.mode, 1) << "the ninth value of other kinds";

  ASSERT_TRUE(CPanelInterface::ParsePanelInfo("MI9,300,A,200,1,0,0,0,1,", r));
  EXPECT_EQ(r.modelCode, 35);
  EXPECT_EQ(r.panelNumber, 55);
  EXPECT_EQ(r.mode, 1);
  EXPECT_EQ(r.typeHigh, 3) << "the variant is the high byte of the type";

  // A firmware that adds fields: the first nine are read, the rest left
  // alone whatever they hold.
  for (const char* line : {"MI9,300,A,200,1,0,0,0,1,5", "MI9,300,A,200,1,0,0,0,1,5,", "MI9,300,A,200,1,0,0,0,1,new,field"}) {
    PanelAnswer ten;
    ASSERT_TRUE(CPanelInterface::ParsePanelInfo(line, ten)) << line;
    EXPECT_EQ(ten.panelId, 9) << line;
    EXPECT_EQ(ten.firmware, 0x200) << line;
    EXPECT_EQ(ten.mode, 1) << line;
  }
  CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup(nullptr);

  int id = 0, value = 0;
  ASSERT_TRUE(CPanelInterface::ParseAckLine("M#5,2A,", id, value));
  EXPECT_EQ(id, 5);
  EXPECT_EQ(value, 0x2A);

  // The panel channel is the factory's interface kind 0, also for a panel type.
  std::unique_ptr<CNX_DownloadableDeviceInterface> made(CNX_DownloadableDeviceInterface::CreateInterface(0, nullptr));
  EXPECT_NE(dynamic_cast<CPanelInterface*>(made.get()), nullptr);
  made.reset(CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(0x4E, nullptr));
  EXPECT_NE(dynamic_cast<CPanelInterface*>(made.get()), nullptr);
}

// Both readers of an "MI" answer (the panel channel's and the device
// channel's) read its fields by position: an empty field is 0 and the
// values after it stay in their places; fields after the ninth are left
// alone; fewer than eight is no answer.
TEST(PanelReplyTest, AnswersAreReadByPositionByBothReaders) {
  CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup(nullptr);
  struct Row {
    const char* fields;  // after "MI"
    bool accepted;
    int panelId, modelCode, firmware, version, crc, panelNumber, eighth, mode;
  } rows[] = {
      // An empty hardware version: the CRC is still ABCD and the panel 0x37.
      {"12,0930,0,105,,ABCD,37,0,1", true, 0x12, 1, 0x105, 0, 0xABCD, 0x37, 0, 1},
      {"12,0930,0,105,2,ABCD,37,0,1", true, 0x12, 1, 0x105, 2, 0xABCD, 0x37, 0, 1},
      // An empty type word: family 0x21 with model 0 is model code 24.
      {"7,,21,10C,101,ABCD,7,0,1", true, 7, 24, 0x10C, 0x101, 0xABCD, 7, 0, 1},
      // Empty CRC and eighth value between filled ones.
      {"7,0930,0,10C,101,,7,,1", true, 7, 1, 0x10C, 0x101, 0, 7, 0, 1},
      // Family 10 with an empty panel number and mode 0: model code 35,
      // panel number 0x37; an empty mode field is mode 0 too.
      {"9,0A00,A,200,1,0,,0,0", true, 9, 35, 0x200, 1, 0, 0x37, 0, 0},
      {"9,0A00,A,200,1,0,4,0,", true, 9, 35, 0x200, 1, 0, 4, 0, 1},
      {"9,0A00,A,200,1,0,4,0,,", true, 9, 35, 0x200, 1, 0, 0x37, 0, 0},
      {"9,0A00,A,200,1,0,4,0,1", true, 9, 35, 0x200, 1, 0, 4, 0, 1},
      // Family 10 without a ninth value reports no dip-switch mode.
      {"1F,0220,A,312,101,0,35,0", true, 0x1F, 33, 0x312, 0x101, 0, 0x35, 0, 1},
      // Extra fields, even ones that are not numbers, are left alone.
      {"12,0930,0,105,2,ABCD,37,0,1,9,extra", true, 0x12, 1, 0x105, 2, 0xABCD, 0x37, 0, 1},
      {"12,0930,0,105,2,ABCD,37,0,1,,", true, 0x12, 1, 0x105, 2, 0xABCD, 0x37, 0, 1},
      // Too few: seven fields, or seven and a closing comma.
      {"12,0930,0,105,2,ABCD,37", false, 0, 0, 0, 0, 0, 0, 0, 0},
      {"12,0930,0,105,2,ABCD,37,", false, 0, 0, 0, 0, 0, 0, 0, 0},
      {"12,0930,0,105", false, 0, 0, 0, 0, 0, 0, 0, 0},
      // A field among the nine that is not a number.
      {"12,0930,0,105,x,ABCD,37,0,1", false, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fields);
    const std::string line = std::string("MI") + r.fields;
    PanelAnswer viaPanel, viaDevice;
    ASSERT_EQ(CPanelInterface::ParsePanelInfo(line.c_str(), viaPanel), r.accepted);
    ASSERT_EQ(CNX_DownloadableDeviceInterface::ParsePanelReply(r.fields, viaDevice), r.accepted);
    if (!r.accepted) continue;
    for (const PanelAnswer* a : {&viaPanel, &viaDevice}) {
      EXPECT_EQ(a->panelId, r.panelId);
      EXPECT_EQ(a->modelCode, r.modelCode);
      EXPECT_EQ(a->firmware, r.firmware);
      EXPECT_EQ(a->version, r.version);
      EXPECT_EQ(a->crc, r.crc);
      EXPECT_EQ(a->panelNumber, r.panelNumber);
      EXPECT_EQ(a->eighth, r.eighth);
      EXPECT_EQ(a->mode, r.mode);
    }
  }
}

TEST(PanelReplyTest, BadInputIsRefusedAndSaidOnTheTrace) {
  TraceCapture trace;
  CPanelInterface channel(nullptr);
  channel.SetDeviceAddress(0);
  channel.SetBatchMode(1);
  const std::string overLong = "MI7,B,21,10C,101,ABCD,7,0," + std::string(80, '0');
  struct Row {
    const char* what;
    std::function<bool()> refused;
    const char* said;
  } rows[] = {
      {"seven fields", [] { PanelAnswer r; return !CPanelInterface::ParsePanelInfo("MI7,B,21,10C,101,ABCD,7", r); },
       "malformed panel reply dropped: MI7,B,21,10C,101,ABCD,7"},
      {"a field that is not hexadecimal",
       [] { PanelAnswer r; return !CPanelInterface::ParsePanelInfo("MI7,B,21,1G,101,ABCD,7,0", r); },
       "malformed panel reply dropped: MI7,B,21,1G"},
      {"a field of nine digits",
       [] { PanelAnswer r; return !CPanelInterface::ParsePanelInfo("MI7,B,21,10C,101,ABCD,7,123456789", r); },
       "malformed panel reply dropped: MI7,B"},
      {"an over-long line", [&] { PanelAnswer r; return !CPanelInterface::ParsePanelInfo(overLong.c_str(), r); },
       "malformed panel reply dropped: MI7,B,21,10C,101,ABCD,7,0,000"},
      {"a confirmation without its value",
       [] { int a, b; return !CPanelInterface::ParseAckLine("M#5,", a, b); }, "malformed confirmation reply dropped"},
      {"a name with a line feed", [&] { return channel.SendPanelName("Cam\n1") == -1; }, "control character"},
      {"a comment with a carriage return", [&] { return channel.SendPanelComment("a\rb") == -1; },
       "control character"},
      {"a command string with a tab", [&] { return channel.SendCommandString(1, "0A\t") == -1; },
       "control character"},
      {"a sorted name with an escape", [&] { return channel.SendSortedName(1, "x\x1By") == -1; },
       "control character"},
      {"an LCD text with a line feed",
       [&] { WORD s = 7; return channel.SendLCDTextLine('B', 1, "a\nb", s, 0) == -1 && s == 7; },
       "control character"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TraceCapture::Lines().clear();
    EXPECT_TRUE(r.refused());
    ASSERT_EQ(TraceCapture::Lines().size(), 1u);
    EXPECT_NE(TraceCapture::Lines()[0].find(r.said), std::string::npos) << TraceCapture::Lines()[0];
  }
  EXPECT_TRUE(channel.GetQueuedLines().empty()) << "nothing refused was queued";
}

// The waits on the scaled clock, with replies handed to the channel by a
// timer as the engine would forward them.
class PanelWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTimeScale(0.5);
    // A child window of the notice window, so that it can be sent records.
    m_channel = std::make_unique<CPanelInterface>(&m_notices);
    m_channel->SetPanelId(5);
    m_channel->SetNotifyWindow(&m_notices);
  }
  void TearDown() override {
    m_notices.KillTimer(1);
    m_channel.reset();
    SetTimeScale(1.0);
  }
  // Forwards the lines one per tick of `everyMs` program time.
  void Feed(std::vector<std::string> lines, UINT everyMs) {
    m_feed = std::move(lines);
    m_next = 0;
    m_notices.onTimer = [this] {
      if (m_next >= m_feed.size()) return;
      Forward(*m_channel, m_feed[m_next++]);
      m_lastFed = GetTickCount64();
    };
    m_notices.SetTimer(1, everyMs);
  }
  CNoticeWindow m_notices;
  std::unique_ptr<CPanelInterface> m_channel;
  std::vector<std::string> m_feed;
  size_t m_next = 0;
  ULONGLONG m_lastFed = 0;
};

TEST_F(PanelWaitTest, CollectingEndsThreeQuietSecondsAfterTheLastReply) {
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) {
    char line[64];
    std::snprintf(line, sizeof(line), "MI%X,902,0,7,1,%X,9,0", 0x10 + i, i);
    lines.push_back(line);
    if (i % 5 == 0) lines.push_back("J:0,1,!,4");  // other lines are skipped
  }
  Feed(lines, 250);
  PanelAnswer last;
  EXPECT_EQ(m_channel->WaitForPanelInfo(last, CPanelInterface::kCollectSeconds), 10);
  const ULONGLONG ended = GetTickCount64();
  EXPECT_EQ(last.panelId, 0x10 + 9);
  ASSERT_EQ(m_notices.infos.size(), 10u);
  EXPECT_EQ(m_notices.infos.back(), std::make_pair(10, 0x10 + 9));
  EXPECT_GE(ended - m_lastFed, 3000u) << "three quiet seconds after the last reply";
}

TEST_F(PanelWaitTest, TheCollectingWaitPassesTwentySecondsWhileRepliesKeepComing) {
  std::vector<std::string> lines;
  for (int i = 0; i < 90; ++i) lines.push_back("MI5,902,0,7,1,0,9,0," + std::string(i % 2 ? "1" : ""));
  Feed(lines, 250);
  PanelAnswer last;
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(m_channel->WaitForPanelInfo(last, CPanelInterface::kCollectSeconds), 90);
  EXPECT_GT(GetTickCount64() - start, 20000u);
}

TEST_F(PanelWaitTest, ConfirmationsAndAbort) {
  Feed({"M#4,1,", "M#5", "M#5,2A,"}, 300);
  EXPECT_EQ(m_channel->WaitForAckValue(), 0x2A);
  m_notices.KillTimer(1);

  // An abort ends the waits at once with 0.
  m_notices.onTimer = [this] { m_channel->SetAbort(TRUE); };
  m_notices.SetTimer(1, 500);
  PanelAnswer last;
  EXPECT_EQ(m_channel->WaitForPanelInfo(last, CPanelInterface::kCheckSeconds), 0);
  EXPECT_EQ(m_channel->WaitForAckValue(), 0);
  // A channel that is not attached sends nothing: the send result.
  m_channel->SetAbort(FALSE);
  m_notices.KillTimer(1);
  EXPECT_EQ(m_channel->CollectPanelInfo(5), -1);
  EXPECT_EQ(m_channel->SendConfigurationCheck(last, 0x1234, TRUE), -1);
}

// Against the engine host and the simulator's panel bus.
class PanelChannelLiveTest : public PanelLinkTest {
 protected:
  void TearDown() override {
    PanelLinkTest::TearDown();
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
  }
  void Start(const std::string& devices) {
    StartPanelLink(devices);
    if (HasFatalFailure()) return;
    m_channel->SetPanelId(5);
    m_channel->SetCommandPrefix("MR0,");
    m_channel->SetCommandFlags(12);
  }
};

TEST_F(PanelChannelLiveTest, LinesReachThePanelAndItsChecksAnswer) {
  Start("device 5 panel=0902,0,7,1,ABCD,9,0\n"
        "device 6 panel=0902,0,7,1,1111,9,0 mq=id:7\n");
  EXPECT_EQ(m_channel->SendConfigurationQuery(0), 0);
  EXPECT_EQ(m_channel->SendConfigurationQuery(0x12345), 0);
  const auto queries = Sent("MQ");
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(queries[0].substr(0, 8), "MQ00,05,");
  EXPECT_EQ(queries[1].substr(0, 13), "MQ00,05,2345,");

  ASSERT_EQ(m_channel->SendProgramMode(), 0);
  ASSERT_EQ(m_channel->SendKeyDefinition(1, 0, 1, -1, 3), 0);
  ASSERT_EQ(m_channel->SendPanelName("Edit 1"), 0);
  PanelAnswer r;
  EXPECT_EQ(m_channel->SendConfigurationCheck(r, 0x1234, TRUE), 0);
  EXPECT_EQ(r.panelId, 5);
  EXPECT_EQ(r.crc, 0x1234) << "the panel reports the CRC it was sent";
  ASSERT_TRUE(m_sim.Control("panel 5 dump"));
  std::vector<std::string> kept;
  for (const auto& l : m_sim.Log())
    if (l.dir == "PN" && l.conn == "5") kept.push_back(l.bytes);
  EXPECT_EQ(kept, (std::vector<std::string>{"M:0,B1,0,1,FFFF,3,", "M:0,N6,Edit 1,"}));

  // Without an open configuration the router relays an "M:" line to no
  // panel: no acknowledgement, not sent.
  EXPECT_EQ(m_channel->SendPanelName("late"), -1);
  // A lone carriage return is relayed to no panel either, and waits for no
  // acknowledgement: it is sent, and the channel keeps its reply text.
  // The channel's keep-alive "? 3" lines go out on their own clock (more
  // of them on a loaded machine): they are not counted.
  const auto returns = [&] {
    const std::vector<std::string> lines = Sent("");
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l != "? 3"; });
  };
  const auto nReturns = returns();
  EXPECT_TRUE(m_channel->SendCarriageReturn(FALSE));
  // Nothing answers it: the simulator's log holds it once it was read.
  EXPECT_TRUE(WaitServingMessages([&] { return returns() == nReturns + 1; }, 20000, WAIT_PUMP_ALL));
  EXPECT_EQ(returns(), nReturns + 1);
  EXPECT_STREQ(m_channel->GetCommandPrefix(), "MR0,");

  // The last reply names another panel: -6.
  m_channel->SetPanelId(6);
  ASSERT_EQ(m_channel->SendProgramMode(), 0);
  EXPECT_EQ(m_channel->SendConfigurationCheck(r, 0x1234, TRUE), -6);
  EXPECT_EQ(r.panelId, 7);
  // A panel the router does not have: not acknowledged.
  m_channel->SetPanelId(9);
  EXPECT_EQ(m_channel->SendProgramMode(), -1);

  // Collecting: every panel answers the query for FFFF.
  m_channel->SetPanelId(5);
  PanelAnswer last;
  EXPECT_EQ(m_channel->CollectAllPanelInfo(&last), 2);
  EXPECT_EQ(m_channel->CollectPanelInfo(5, &last), 1);
  // The panel keeps the CRC its check agreed above, not its table's.
  EXPECT_EQ(last.crc, 0x1234);

  ASSERT_TRUE(m_sim.Control("panel 6 ack 1"));
  ASSERT_TRUE(m_sim.Control("panel 5 ack 2A"));
  EXPECT_EQ(m_channel->WaitForAckValue(), 0x2A);

  EXPECT_EQ(m_channel->SendStatusRequest(), 1);
  EXPECT_TRUE(WaitSimLines("? 3", 1) || WaitSimLines("@ ? 3", 1));
}

}  // namespace
