// Downloads of ABA panels against the engine host, the simulator's panel
// bus and the test FTP server: line by line in both name orders with the
// command log, another reported CRC, a line that fails (a comment the
// channel refuses, a salvo event the panel refuses), a panel that does not
// answer, and the file "localpanel.txt" by FTP from firmware 786 in
// transfer mode 2 (the same lines as line by line), with line by line below
// 786 and when FTP cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/link/PanelInterface.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/PanelTransfers.h"
#include "editor/model/panels/tests/PanelDownloadStandIns.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr int kCategoryIndex = 16;

// A panel whose configuration CRC comes out one bit off, as a slip in the
// sections' feed would give it.
class OneBitOffPanel : public CNX_ABAPanel {
 public:
  explicit OneBitOffPanel(const CNX_ABAPanel& other) : CNX_ABAPanel(other) {}
  int ComputeConfigurationCRC() override { return CNX_ABAPanel::ComputeConfigurationCRC() ^ 1; }
};

class ABADownloadLiveTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    unsetenv("VT_PROGRAM_DIR");
    ASSERT_TRUE(m_ftp.Start());
    LiveTest::SetUp();
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
    ctx.SetSourceNames({"CAM 1", "CAM 2", "VTR 1"});
    ctx.SetDestinationNames({"MON 1", "VTR 1"});
    ctx.SetCategoryNames({"CAM", "VTR", "MON"});
    ctx.SetIndexNames({"1", "2"});
    std::vector<std::string> levels;
    for (int l = 0; l < 16; ++l) levels.push_back("L" + std::to_string(l));
    ctx.SetLevels(levels, 0xFF7F);
    ctx.SetPhysicalSourceCounts({2, 2});
    ctx.SetStatusName(0, 0, "RED");
    ctx.SetStatusName(1, 1, "GREEN");
    ctx.SetSourceValidLevels(1, 0x0001);
    ctx.SetDatabasePath(DbPath("studio.rdb"));
    ctx.SetPanelDownloadNames(&m_names);
    ctx.AddLocalSalvo(9, "OPEN");
    ctx.AddLocalSalvoEntry(0, 0x3, 1, 2);
    m_previousTransfers = SetPanelTransfers(&m_transfers);
    m_previousFiles = SetPanelConfigFiles(&m_transfers);
  }
  void TearDown() override {
    SetPanelTransfers(m_previousTransfers);
    SetPanelConfigFiles(m_previousFiles);
    PanelLinkTest::TearDown();
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
  }
  void Start(const std::string& devices) { StartPanelLink(devices); }

  // A 16-level XY ABA panel with category keys, a salvo key, a crosspoint
  // window key and two pages in use.
  std::unique_ptr<CNX_ABAPanel> MakePanel(int nId, int nFirmware, int nAlphabetical) {
    RegisterControlPanelClasses();
    std::unique_ptr<CNX_ABAPanel> p(dynamic_cast<CNX_ABAPanel*>(CNX_DownloadableDevice::CreateDevice(0x20)));
    p->SetLevelCount(16);
    p->GetValidLevelFlags()->SetValue(0xFFFF);
    p->ResetPages();
    p->SetPanelId(nId);
    p->SetPanelName("STUDIO");
    p->SetFirmwareVersion(nFirmware);
    p->SetAlphaScrollView(nAlphabetical);
    p->SetTransferMode(2);
    p->SetKeyDefinition(0, {kCategoryIndex, 0, 0});
    p->SetKeyDefinition(1, {kCategoryIndex, 1, -1});
    p->SetFixedKeyDefinition(0, {26, 0, 0});  // Page
    p->SetFixedKeyDefinition(2, {4, 9, 0});
    p->SetPairedKeyDefinition(1, 1, {3, 1, 2});
    p->SetPageCount(2);
    return p;
  }

  // The lines a download of the panel sends, collected without a link;
  // m_nCrc the CRC the download computes (in alphabetical order with the
  // category keys carrying the sorted names' numbers).
  std::vector<std::string> Collected(CNX_ABAPanel& panel) {
    CPanelInterface batch(nullptr);
    batch.SetDeviceAddress(0);
    batch.SetLevelCount(panel.GetLevelCount());
    batch.SetBatchMode(1);
    if (panel.GetAlphaScrollView() != 0) {
      panel.SaveCategoryKeys();
      panel.BuildSortedNames();
      m_nCrc = panel.ComputeConfigurationCRC();
      EXPECT_EQ(panel.SendConfigurationAlphabetical(batch, FALSE), 0);
      panel.RestoreCategoryKeys();
    } else {
      m_nCrc = panel.ComputeConfigurationCRC();
      CNXTag tag;
      tag.Create(CNX_DownloadNameManager::kMaxIds);
      EXPECT_EQ(panel.SendConfigurationLogical(batch, m_names, tag, FALSE), 0);
    }
    return batch.GetQueuedLines();
  }
  static std::string Check(int nId, int nCrc) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "MQ0,%X,%X,", nId, nCrc);
    return sz;
  }

  // The lines the router took for no command it knows.
  std::vector<std::string> Unknown() const {
    std::vector<std::string> out;
    for (const auto& l : m_sim.Log())
      if (l.dir == "RX" && l.verdict.rfind("unknown", 0) == 0) out.push_back(l.bytes);
    return out;
  }

  devicecomm_test::FtpServer m_ftp;
  panels_test::CRecordedTransfers m_transfers;
  CNX_PanelTransfers* m_previousTransfers = nullptr;
  CNX_PanelConfigFiles* m_previousFiles = nullptr;
  CNX_DownloadNameManager m_names;
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  int m_nCrc = -1;
};

TEST_F(ABADownloadLiveTest, LineByLineInBothOrdersWithTheCommandLog) {
  Start("device 5 panel=0902,0,10D,1,0,9,0\n");
  ctx.SetPreference("UseDebugStream", 1);
  for (int nAlphabetical : {0, 1}) {
    auto panel = MakePanel(5, 0x10D, nAlphabetical);
    panel->SetTransferMode(0);
    const ButtonFunctionTriple key = panel->GetKeyDefinition(0);
    ASSERT_EQ(panel->Download(m_channel.get()), 0) << nAlphabetical;
    EXPECT_EQ(panel->GetKeyDefinition(0), key) << "the category key holds its category and index again";
    const std::vector<std::string> collected = Collected(*panel);
    EXPECT_EQ(Kept(5), collected) << nAlphabetical;
    EXPECT_FALSE(Kept(5).empty());
    const std::vector<std::string> checks = Sent("MQ");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back().substr(0, Check(5, m_nCrc).size()), Check(5, m_nCrc));
    // The command log beside the engine's database holds every line.
    char szDatabase[260] = {};
    GetDatabasePath(szDatabase);
    std::string log = szDatabase;
    log = log.substr(0, log.find_last_of('.')) + "_P5.TXT";
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& line : collected)
      EXPECT_NE(text.find(line + "  | OK"), std::string::npos) << line;
  }
  // The carriage return after the panel's report goes bare: framed, it
  // would be "@ 1830", which no router knows.
  EXPECT_EQ(Unknown(), std::vector<std::string>{});
}

// The simulated panel computes the CRC of the lines it kept: a download
// whose CRC is one bit off is answered with the panel's own and fails,
// although every line was taken.
TEST_F(ABADownloadLiveTest, ACrcOneBitOffFailsAgainstThePanel) {
  Start("device 5 panel=0902,0,10D,1,0,9,0\n");
  for (int nAlphabetical : {0, 1}) {
    auto panel = MakePanel(5, 0x10D, nAlphabetical);
    panel->SetTransferMode(0);
    OneBitOffPanel off(*panel);
    EXPECT_EQ(off.Download(m_channel.get()), -2) << nAlphabetical;
    EXPECT_EQ(Kept(5), Collected(*panel)) << nAlphabetical;
    const std::vector<std::string> checks = Sent("MQ");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back().substr(0, Check(5, m_nCrc ^ 1).size()), Check(5, m_nCrc ^ 1)) << nAlphabetical;
    EXPECT_EQ(panel->Download(m_channel.get()), 0) << "the same panel with its own CRC";
  }
}

// Every ABA model, in both name orders, with 16 levels, every key assigned
// (also to sources and destinations outside the panel's sets) and pages in
// use: the panel's own CRC over the lines it kept agrees with the
// download's, so every download succeeds.
TEST_F(ABADownloadLiveTest, EveryAbaModelAgreesWithThePanelsOwnCrc) {
  const struct {
    int code, model;
  } models[] = {{0x1F, 34}, {0x20, 35}, {0x21, 36}, {0x22, 37}, {0x22, 38}, {0x22, 39}, {0x20, 42}, {0x20, 43}, {0x20, 44}};
  std::string devices;
  for (int nId = 1; nId <= 9; ++nId) devices += "device " + std::to_string(nId) + " panel=0902,0,10D,1,0,9,0\n";
  Start(devices);
  RegisterControlPanelClasses();
  int nId = 0;
  for (const auto& m : models) {
    ++nId;
    SCOPED_TRACE(m.model);
    std::unique_ptr<CNX_ABAPanel> p(dynamic_cast<CNX_ABAPanel*>(CNX_DownloadableDevice::CreateDevice(m.code)));
    ASSERT_NE(p, nullptr);
    p->SetPanelModel(m.model);
    ASSERT_EQ(p->GetPanelModel(), m.model);
    p->SetLevelCount(16);
    p->GetValidLevelFlags()->SetValue(0xFFFF);
    p->ResetPages();
    p->SetPanelId(nId);
    p->SetPanelName("STUDIO");
    p->SetPanelComment("NEWS");
    p->SetFirmwareVersion(0x10D);
    p->SetAlphaScrollView(nId % 2);
    p->SetTransferMode(0);
    for (int i = 0; i < p->GetKeyCount(); ++i) {
      const ButtonFunctionTriple keys[] = {{kCategoryIndex, i % 3, i % 2 == 0 ? i % 2 : -1}, {1, 0, i % 3}, {2, i % 2, 0}};
      p->SetKeyDefinition(i, keys[i % 3]);
    }
    p->SetFixedKeyDefinition(0, {26, 0, 0});  // Page
    p->SetFixedKeyDefinition(1, {4, 9, 0});
    p->SetFixedKeyDefinition(2, {7, 0, 0});
    p->SetFixedKeyDefinition(3, {3, 1, 2});
    for (int w = 0; w < p->GetPairedKeyCount(); ++w) {
      p->SetPairedKeyDefinition(w, 0, {1, 0, w % 3});
      p->SetPairedKeyDefinition(w, 1, {3, w % 2, (w + 1) % 3});
    }
    p->SetPageCount(3);
    EXPECT_EQ(p->Download(m_channel.get()), 0);
    EXPECT_FALSE(Kept(nId).empty());
  }
}

TEST_F(ABADownloadLiveTest, AnotherReportedCrcAFailedLineAndAPanelThatDoesNotAnswer) {
  Start("device 5 panel=0902,0,10D,1,0,9,0\n"
        "device 6 panel=0902,0,10D,1,0,9,0 mq=crc:1234\n"
        "device 8 panel=0902,0,10D,1,0,9,0 nak=V\n");
  auto panel = MakePanel(6, 0x10D, 0);
  panel->SetTransferMode(0);
  EXPECT_EQ(panel->Download(m_channel.get()), -2);
  EXPECT_EQ(Kept(6), Collected(*panel)) << "every line was taken";
  // A line that fails: no line after it, the check goes out without
  // waiting, -2. Salvo 9 has two events, so the second one would follow
  // the refused first.
  ctx.AddLocalSalvoEntry(0, 0x3, 3, 4);
  struct Refusal {
    const char* what;
    int id;
    const char* comment;
    const char* failedLine;  // the start of the line that fails
    bool bSent;              // whether it reached the panel
    const char* box;         // what the download then says, or null
  } refusals[] = {
      {"a comment the channel refuses (a control character)", 5, "C\x01", "M:0,O", false, nullptr},
      {"a salvo event the panel refuses", 8, "NEWS", "M:0,V", true,
       "Unable to re-estasblish communication during panel download!"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    auto cut = MakePanel(r.id, 0x10D, 0);
    cut->SetTransferMode(0);
    cut->SetPanelComment("NEWS");
    std::vector<std::string> expected = Collected(*cut);
    const auto failed = std::find_if(expected.begin(), expected.end(), [&](const std::string& l) {
      return l.compare(0, std::strlen(r.failedLine), r.failedLine) == 0;
    });
    ASSERT_NE(failed, expected.end());
    const std::string failedLine = *failed;
    expected.erase(failed, expected.end());
    cut->SetPanelComment(r.comment);
    const size_t nChecks = Sent("MQ").size();
    const size_t nLines = Sent("M:").size();
    {
      uitest::ModalScript script;
      if (r.box) script.MessageBox("Panel Download", r.box, IDOK);
      EXPECT_EQ(cut->Download(m_channel.get()), -2);
      EXPECT_EQ(script.Pending(), 0);
    }
    EXPECT_EQ(Kept(r.id), expected);
    const std::vector<std::string> sent = Sent("M:");
    ASSERT_EQ(sent.size(), nLines + expected.size() + (r.bSent ? 1 : 0)) << "nothing after the line that failed";
    if (r.bSent) {
      EXPECT_EQ(sent.back().substr(0, failedLine.size()), failedLine);
    }
    ASSERT_EQ(Sent("MQ").size(), nChecks + 1);
    EXPECT_EQ(Sent("MQ").back().substr(0, 6), "MQ0," + std::to_string(r.id) + ",");
  }

  // No answer to the firmware query: nothing is sent.
  const size_t nOpened = Sent("MP").size();
  const size_t nLines = Sent("M:").size();
  auto absent = MakePanel(7, 0x10D, 0);
  EXPECT_EQ(absent->Download(m_channel.get()), -2);
  EXPECT_EQ(Sent("MP").size(), nOpened);
  EXPECT_EQ(Sent("M:").size(), nLines);
}

TEST_F(ABADownloadLiveTest, TheFileByFtpFromFirmware786InTransferMode2) {
  Start("device 5 panel=0902,0,311,1,0,9,0,1 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n"
        "device 6 panel=0902,0,312,1,0,9,0,1 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n"
        "device 8 panel=0902,0,312,1,0,9,0,1 ftp=dev,d3Jvbmc= net=127.0.0.1,127.0.0.1,255.0.0.0\n");
  ASSERT_EQ(GetConnectionType(), 2);
  const std::string file = m_ftp.Root() + "/devfs:/localpanel.txt";
  // Firmware 785: line by line, nothing reaches the FTP server.
  auto old = MakePanel(5, 0x311, 0);
  EXPECT_EQ(old->Download(m_channel.get()), 0);
  EXPECT_EQ(Kept(5), Collected(*old));
  EXPECT_TRUE(devicecomm_test::ReadFile(file).empty());

  for (int nAlphabetical : {0, 1}) {
    auto panel = MakePanel(6, 0x312, nAlphabetical);
    const size_t nOpened = Sent("MP").size();
    ASSERT_EQ(panel->Download(m_channel.get()), 0) << nAlphabetical;
    std::string expected;
    for (const std::string& line : Collected(*panel)) expected += line + "\r\n";
    EXPECT_EQ(devicecomm_test::ReadFile(file), expected) << nAlphabetical;
    EXPECT_EQ(devicecomm_test::ReadFile(DbPath("localpanel.txt")), expected) << "kept beside the database";
    const std::vector<std::string> opens = Sent("MP");
    ASSERT_EQ(opens.size(), nOpened + 1);
    EXPECT_EQ(opens.back().substr(0, 6), "MP0,6,");
    const std::string check = Check(6, m_nCrc);
    EXPECT_EQ(Sent("MQ").back().substr(0, check.size()), check);
    EXPECT_TRUE(Kept(6).empty()) << "no line went over the link";
  }

  EXPECT_EQ(Unknown(), std::vector<std::string>{});

  // FTP that cannot be logged into: line by line.
  std::remove(file.c_str());
  auto refused = MakePanel(8, 0x312, 0);
  EXPECT_EQ(refused->Download(m_channel.get()), 0);
  EXPECT_EQ(Kept(8), Collected(*refused));
  EXPECT_TRUE(devicecomm_test::ReadFile(file).empty());
}

// The configuration files do not stop the lines, but a download that lost
// one ends failed at that step, naming the files, whatever the path.
TEST_F(ABADownloadLiveTest, AFailedConfigurationFileFailsTheDownloadAfterItsLines) {
  Start("device 5 panel=0902,0,312,1,0,9,0\n"
        "device 6 panel=0902,0,312,1,0,9,0,1 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n");
  struct Case {
    int id;
    std::set<std::string> refused;
    const char* step;
  };
  const Case cases[] = {
      {5, {}, ""},
      {5, {"sysconfig.xml"}, "the configuration files (sysconfig.xml)"},
      {5, {"sysconfig.xml", "namescfg.xml"}, "the configuration files (sysconfig.xml, namescfg.xml)"},
      {6, {"namescfg.xml"}, "the configuration files (namescfg.xml)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    m_transfers.refused = c.refused;
    auto panel = MakePanel(c.id, 0x312, 0);
    const size_t nChecks = Sent("MQ").size();
    m_channel->SetFailedStep(nullptr);
    EXPECT_EQ(panel->Download(m_channel.get()), c.refused.empty() ? 0 : -2);
    EXPECT_EQ(std::string(m_channel->GetFailedStep()), c.step);
    // The lines went and the panel confirmed them all the same.
    Collected(*panel);
    ASSERT_EQ(Sent("MQ").size(), nChecks + 1);
    EXPECT_EQ(Sent("MQ").back().substr(0, Check(c.id, m_nCrc).size()), Check(c.id, m_nCrc));
  }
  m_transfers.refused.clear();
}

// What a poll compares a panel's answer with is the CRC its download
// checked: for an alphabetical panel that of the keys with the sorted
// names' numbers (not the CRC of the keys as they are edited), for a
// logical one its configuration CRC; the keys are as they were after.
TEST_F(ABADownloadLiveTest, APollComparesTheCrcTheDownloadChecked) {
  for (int nAlphabetical : {1, 0}) {
    SCOPED_TRACE(nAlphabetical ? "alphabetical" : "logical");
    auto panel = MakePanel(5, 786, nAlphabetical);
    Collected(*panel);
    const int nChecked = m_nCrc;
    const ButtonFunctionTriple before = panel->GetKeyDefinition(1);
    EXPECT_EQ(panel->ComputeDownloadedCRC(), nChecked);
    if (nAlphabetical) {
      EXPECT_NE(panel->ComputeConfigurationCRC(), nChecked) << "the fixture's two forms differ";
    }
    const ButtonFunctionTriple after = panel->GetKeyDefinition(1);
    EXPECT_TRUE(after.code == before.code && after.arg1 == before.arg1 && after.arg2 == before.arg2);
  }
}

}  // namespace
