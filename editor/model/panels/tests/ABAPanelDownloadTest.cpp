// The ABA panels' configuration CRC in its sections and its report, the
// names CRC, the step count, and the configuration lines as the panel
// channel collects them (logical and alphabetical order, 8 and 16 levels,
// pages in use or not, a name the lists refuse).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "comms/Crc16.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/widgets/NX_NameString.h"
#include "engine/MandatedWaits.h"
#include "platform/core/Clock.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr int kCategoryIndex = 16;
constexpr int kPage = 26;

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool Starts(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The notify window of a download: the program time of each step message.
class CStepWindow : public CWnd {
 public:
  CStepWindow() {
    CRect rc(0, 0, 10, 10);
    CreateEx(0, nullptr, "steps", WS_OVERLAPPED, rc, nullptr, 0);
  }
  ~CStepWindow() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
  std::vector<DWORD> ticks;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == CNX_DownloadableDeviceInterface::WM_DEVICE_COMMAND_SENT) {
      ticks.push_back(GetTickCount());
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }
};

class ABAPanelDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("aba");
    ctx.SetSourceNames({"CAM 1", "CAM 2", "VTR 1"});
    ctx.SetDestinationNames({"MON 1", "VTR 1"});
    ctx.SetCategoryNames({"CAM", "VTR", "MON"});
    ctx.SetIndexNames({"1", "2"});
    std::vector<std::string> levels;
    for (int l = 0; l < 16; ++l) levels.push_back("L" + std::to_string(l));
    ctx.SetLevels(levels, 0xFF7F);  // level 7 is not enabled
    ctx.SetPhysicalSourceCounts({2, 2});
    ctx.SetStatusName(0, 0, "RED");
    ctx.SetStatusName(0, 1, "BLUE");
    ctx.SetStatusName(1, 0, "RED");
    ctx.SetStatusName(1, 1, "GREEN");
    ctx.SetSourceValidLevels(1, 0x0001);
    ctx.SetDatabasePath(m_dir + "/studio.rdb");
    ctx.SetPanelDownloadNames(&m_names);
    ctx.SetPreference("PanelAlphaScrollView", 0);
    auto* pCommand = new CNX_CommandString;
    pCommand->SetText("ROLL");
    pCommand->SetHexText("0102");
    m_commands.Add(pCommand);
    ctx.SetCommandList(&m_commands);
    ctx.AddLocalSalvo(9, "OPEN");
    for (int i = 0; i < 3; ++i) ctx.AddLocalSalvoEntry(0, 0x3, i, i + 1);
    m_channel.SetDeviceAddress(0);
  }

  // An XY ABA panel (model 35) of the level count with known keys: two
  // Category Index keys, a salvo and a command-string key, one page.
  std::unique_ptr<CNX_ABAPanel> MakePanel(int nLevels) {
    RegisterControlPanelClasses();
    std::unique_ptr<CNX_ABAPanel> p(dynamic_cast<CNX_ABAPanel*>(CNX_DownloadableDevice::CreateDevice(0x20)));
    p->SetLevelCount(nLevels);
    p->GetValidLevelFlags()->SetValue(nLevels == 16 ? 0xFFFF : 0xFF);
    p->ResetPages();
    p->SetPanelId(5);
    p->SetPanelName("STUDIO");
    p->SetPanelComment("NEWS");
    for (int i = 0; i < p->GetKeyCount(); ++i) p->SetKeyDefinition(i, {0, 0, 0});
    p->SetKeyDefinition(0, {kCategoryIndex, 0, 0});   // "CAM", "1"
    p->SetKeyDefinition(1, {kCategoryIndex, 1, -1});  // "VTR", no index
    for (int i = 0; i < 4; ++i) p->SetFixedKeyDefinition(i, {0, 0, 0});
    p->SetFixedKeyDefinition(2, {4, 9, 0});  // salvo 9
    p->SetFixedKeyDefinition(3, {6, 0, 0});  // command string 0
    for (int w = 0; w < p->GetPairedKeyCount(); ++w)
      for (int h = 0; h < 2; ++h) p->SetPairedKeyDefinition(w, h, {0, 0, 0});
    p->GetSourceSet().ClearAll();
    p->GetDestinationSet().ClearAll();
    for (int s = 0; s < 3; ++s) p->GetSourceSet().SetBit(s);
    for (int d = 0; d < 2; ++d) p->GetDestinationSet().SetBit(d);
    return p;
  }

  std::vector<std::string> Report() const { return ReadLines(m_dir + "/PanelCRC.txt"); }
  // The four digits of a report line.
  static unsigned Value(const std::string& line) { return std::stoul(line.substr(line.size() - 5, 4), nullptr, 16); }

  // The lines of the configuration in the panel's order.
  std::vector<std::string> Lines(CNX_ABAPanel& panel) {
    m_channel.SetLevelCount(panel.GetLevelCount());
    m_channel.SetBatchMode(1);
    EXPECT_EQ(panel.ComputeConfigurationCRC() >= 0, true);
    int nResult = 0;
    if (panel.GetAlphaScrollView() != 0) {
      nResult = panel.SendConfigurationAlphabetical(m_channel, FALSE);
    } else {
      CNXTag tag;
      tag.Create(CNX_DownloadNameManager::kMaxIds);
      nResult = panel.SendConfigurationLogical(m_channel, m_names, tag, FALSE);
    }
    EXPECT_EQ(nResult, 0);
    return m_channel.GetQueuedLines();
  }
  static std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (Starts(l, prefix)) out.push_back(l);
    return out;
  }

  std::string m_dir;
  CNX_DownloadNameManager m_names;
  CNX_CommandList m_commands;
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  CPanelInterface m_channel{nullptr};
};

TEST_F(ABAPanelDownloadTest, ReportHasEverySectionAndTheCommentChangesOnlyFromItsSection) {
  auto panel = MakePanel(8);
  const int nCrc = panel->ComputeConfigurationCRC();
  const std::vector<std::string> first = Report();
  ASSERT_EQ(first.size(), 16u);
  const char* const labels[16] = {"Button Definitions",
                                  "Logical Source Definitions",
                                  "Logical Destination Definitions",
                                  "Valid Levels",
                                  "Command Strings",
                                  "Panel Name",
                                  "Panel Comment",
                                  "Salvos",
                                  "Panel Style",
                                  "Status Names",
                                  "Logical Source Names",
                                  "Logical Destination Names",
                                  "Names Table",
                                  "Window Definitions",
                                  "Page Definitions",
                                  "Total"};
  for (int i = 0; i < 16; ++i) {
    char szHead[80];
    std::snprintf(szHead, sizeof szHead, "CRC: %s ( %d ):  ", labels[i], i + 1);
    EXPECT_TRUE(Starts(first[static_cast<size_t>(i)], szHead)) << first[static_cast<size_t>(i)];
    EXPECT_EQ(first[static_cast<size_t>(i)].size(), std::string(szHead).size() + 5) << "four digits and CR";
    EXPECT_EQ(first[static_cast<size_t>(i)].back(), '\r');
  }
  char szTotal[8];
  std::snprintf(szTotal, sizeof szTotal, "%4.4X\r", nCrc);
  EXPECT_EQ(first[15].substr(first[15].size() - 5), szTotal);

  panel->SetPanelComment("SPORT");
  const int nOther = panel->ComputeConfigurationCRC();
  const std::vector<std::string> second = Report();
  ASSERT_EQ(second.size(), 16u);
  EXPECT_NE(nOther, nCrc);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(second[static_cast<size_t>(i)], first[static_cast<size_t>(i)]) << i + 1;
  for (int i = 6; i < 16; ++i) EXPECT_NE(second[static_cast<size_t>(i)], first[static_cast<size_t>(i)]) << i + 1;

  // Without a database folder there is no report, and the CRC is the same.
  ctx.SetDatabasePath("");
  std::remove((m_dir + "/PanelCRC.txt").c_str());
  EXPECT_EQ(panel->ComputeConfigurationCRC(), nOther);
  EXPECT_TRUE(Report().empty());
}

// The fixture's 8-level panel (model 35: four fixed keys, four windows of
// two keys, sixteen category keys; one page without page keys; logical
// names) fed section by section as written out by hand: each report line
// holds the register after its section, and the total is the last.
TEST_F(ABAPanelDownloadTest, TheFixturePanelsFeedSectionBySection) {
  auto panel = MakePanel(8);
  ASSERT_EQ(panel->GetAlphaScrollView(), 0);
  using Bytes = std::vector<unsigned char>;
  auto word = [](Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    b.push_back(static_cast<unsigned char>(v & 0xFF));
  };
  auto key = [&word](Bytes& b, int code, int a1, int a2) {
    b.push_back(static_cast<unsigned char>(code));
    word(b, a1);
    word(b, a2);
  };
  auto text = [](Bytes& b, const std::string& t) { b.insert(b.end(), t.begin(), t.end()); };
  // Download names as the sections first need them: "CAM" 0, "1" 1,
  // "VTR" 2, "" 3 (keys); "RED" 4, "--------" 5, "BLUE" 6, "GREEN" 7
  // (status rows); "CAM 1" 8, "CAM 2" 9, "VTR 1" 10, "MON 1" 11.
  Bytes sections[16];
  Bytes& keys = sections[0];
  key(keys, 0, 0, 0);  // fixed keys 0 and 1
  key(keys, 0, 0, 0);
  key(keys, 4, 9, 0);  // salvo 9
  key(keys, 6, 0, 0);  // command string 0
  for (int i = 0; i < 8; ++i) key(keys, 0, 0, 0);  // windows 0-3, halves 0 and 1
  key(keys, 16, 0, 1);                             // "CAM", "1"
  key(keys, 16, 2, 3);                             // "VTR", no index: the empty name
  for (int i = 2; i < 16; ++i) key(keys, 0, 0, 0);
  // Sources 0 and 2 valid on levels 0-6 (level 7 is not enabled), source 1
  // on level 0; physical numbers equal to the logical ones.
  for (int l = 0; l < 8; ++l) word(sections[1], l < 7 ? 0 : 0xFFFE);
  for (int l = 0; l < 8; ++l) word(sections[1], l == 0 ? 1 : 0xFFFE);
  for (int l = 0; l < 8; ++l) word(sections[1], l < 7 ? 2 : 0xFFFE);
  for (int d = 0; d < 2; ++d) {
    for (int l = 0; l < 8; ++l) word(sections[2], l < 7 ? d : 0xFFFE);
  }
  sections[3] = {0xFF};        // valid levels 0-7, a byte
  sections[4] = {0x01, 0x02};  // command string 0
  text(sections[5], "STUDIO");
  text(sections[6], "NEWS");
  for (int e = 0; e < 3; ++e) {  // salvo 9: levels 0x3, destination e, source e + 1
    sections[7].push_back(0x03);
    word(sections[7], e);
    word(sections[7], e + 1);
  }
  word(sections[8], 35);
  // Rows 0 and 1: "RED"/"BLUE" on level 0, "RED"/"GREEN" on level 1, the
  // empty name on levels 2-6, "--------" on level 7.
  for (int n : {4, 4, 3, 3, 3, 3, 3, 5, 6, 7, 3, 3, 3, 3, 3, 5}) word(sections[9], n);
  for (int n : {8, 9, 10}) word(sections[10], n);
  for (int n : {11, 10}) word(sections[11], n);
  for (const char* name : {"CAM", "1", "VTR", "", "RED", "--------", "BLUE", "GREEN", "CAM 1", "CAM 2", "VTR 1", "MON 1"})
    text(sections[12], name);
  // Window 0 an XY destination window, windows 1-3 source windows on
  // levels 0, 1, 2: the kinds, then each source window's level and mask.
  sections[13] = {0, 1, 1, 1, 0, 0x00, 0x01, 1, 0x00, 0x02, 2, 0x00, 0x04};
  // No pages in use, nothing for the total.

  const int nCrc = panel->ComputeConfigurationCRC();
  const std::vector<std::string> report = Report();
  ASSERT_EQ(report.size(), 16u);
  unsigned crc = 0;
  for (int i = 0; i < 16; ++i) {
    for (unsigned char b : sections[i]) {
      crc ^= b;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    EXPECT_EQ(Value(report[static_cast<size_t>(i)]), crc) << report[static_cast<size_t>(i)];
  }
  EXPECT_EQ(static_cast<unsigned>(nCrc), crc);
}

TEST_F(ABAPanelDownloadTest, ValidLevelsFeedAByteWithEightLevelsAndAWordWithSixteen) {
  for (int nLevels : {8, 16}) {
    auto panel = MakePanel(nLevels);
    panel->GetValidLevelFlags()->SetValue(0x1234);
    panel->ComputeConfigurationCRC();
    const std::vector<std::string> report = Report();
    ASSERT_EQ(report.size(), 16u);
    std::uint32_t expected = Value(report[2]);
    if (nLevels == 16) expected = CCrc16::Step(expected, 0x12);
    expected = CCrc16::Step(expected, 0x34);
    EXPECT_EQ(Value(report[3]), expected & 0xFFFF) << nLevels << " levels";
  }
}

TEST_F(ABAPanelDownloadTest, BelowFirmware268OnlyTheFirstPagesWindowsAndNoPages) {
  auto panel = MakePanel(8);
  panel->SetFixedKeyDefinition(0, {kPage, 0, 0});
  panel->SetPageCount(2);
  auto onePage = MakePanel(8);
  onePage->SetFixedKeyDefinition(0, {kPage, 0, 0});
  for (int nFirmware : {267, 268}) {
    panel->SetFirmwareVersion(nFirmware);
    onePage->SetFirmwareVersion(nFirmware);
    const int nCrc = panel->ComputeConfigurationCRC();
    const std::vector<std::string> report = Report();
    ASSERT_EQ(report.size(), 16u);
    if (nFirmware == 267) {
      EXPECT_FALSE(panel->UsesPages());
      EXPECT_EQ(Value(report[14]), Value(report[13])) << "no page definitions";
      EXPECT_EQ(onePage->ComputeConfigurationCRC(), nCrc) << "the second page's windows are not fed";
      const std::vector<std::string> lines = Lines(*panel);
      EXPECT_EQ(Starting(lines, "M:0,W").size(), 4u);
      EXPECT_TRUE(Starting(lines, "M:0,G").empty());
    } else {
      EXPECT_TRUE(panel->UsesPages());
      EXPECT_NE(Value(report[14]), Value(report[13]));
      EXPECT_NE(onePage->ComputeConfigurationCRC(), nCrc);
      const std::vector<std::string> lines = Lines(*panel);
      EXPECT_EQ(Starting(lines, "M:0,W").size(), 8u);
      const std::vector<std::string> pages = Starting(lines, "M:0,G");
      ASSERT_EQ(pages.size(), 2u);
      EXPECT_TRUE(Starts(pages[0], "M:0,G0,0,4,"));
      EXPECT_TRUE(Starts(pages[1], "M:0,G1,0,4,"));
    }
  }
}

TEST_F(ABAPanelDownloadTest, ComputingRebuildsTheSalvoAndCommandSetsAndAddsTheKeysNumbers) {
  auto panel = MakePanel(8);
  panel->GetSalvoSet().SetBit(100);
  panel->GetCommandStringSet().SetBit(50);
  panel->GetSourceSet().ClearAll();
  panel->GetDestinationSet().ClearAll();
  panel->SetPairedKeyDefinition(1, 1, {3, 1, 2});  // crosspoint: destination 1, source 2
  panel->SetKeyDefinition(5, {17, 0, 0});          // joy-stick source 0
  panel->ComputeConfigurationCRC();
  EXPECT_EQ(panel->GetSalvoSet().CountSet(), 1);
  EXPECT_EQ(panel->GetSalvoSet().TestBit(9), 1);
  EXPECT_EQ(panel->GetCommandStringSet().CountSet(), 1);
  EXPECT_EQ(panel->GetCommandStringSet().TestBit(0), 1);
  EXPECT_EQ(panel->GetSourceSet().CountSet(), 2);
  EXPECT_EQ(panel->GetSourceSet().TestBit(0), 1);
  EXPECT_EQ(panel->GetSourceSet().TestBit(2), 1);
  EXPECT_EQ(panel->GetDestinationSet().CountSet(), 1);
  EXPECT_EQ(panel->GetDestinationSet().TestBit(1), 1);
}

TEST_F(ABAPanelDownloadTest, DefinitionLinesOfSixteenAndEightLevels) {
  struct Case {
    int levels;
    std::vector<std::string> source1;
    std::string source0;
  } const cases[] = {
      // Source 1 is valid on level 0 only; level 7 is not enabled.
      {16,
       {"M:0,S1,1," + std::string(7, ',') + "0,", "M:0,S1," + std::string(8, ',') + "8,"},
       "M:0,S0,0,0,0,0,0,0,0,,0,"},
      {8, {"M:0,S1,1,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,"}, "M:0,S0,0,0,0,0,0,0,0,FFFE,"},
  };
  for (const Case& c : cases) {
    auto panel = MakePanel(c.levels);
    const std::vector<std::string> lines = Lines(*panel);
    EXPECT_EQ(Starting(lines, "M:0,S1,"), c.source1) << c.levels;
    EXPECT_EQ(Starting(lines, "M:0,S0,").front(), c.source0) << c.levels;
    EXPECT_EQ(Starting(lines, "M:0,A").size(), c.levels == 16 ? 4u : 2u) << "two status rows";
  }
}

TEST_F(ABAPanelDownloadTest, LogicalLinesCarryTheDownloadNamesNumbers) {
  auto panel = MakePanel(8);
  const std::vector<std::string> lines = Lines(*panel);
  // Keys: fixed keys in bank 0, window keys in 0x40 + w, category keys in 0x80.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "M:0,B0,0,0,0,0,");
  EXPECT_EQ(lines[2], "M:0,B0,2,4,9,0,");
  EXPECT_EQ(lines[4], "M:0,B40,0,0,0,0,");
  EXPECT_EQ(lines[11], "M:0,B43,1,0,0,0,");
  char szKey[64];
  std::snprintf(szKey, sizeof szKey, "M:0,B80,0,10,%X,%X,", m_names.AddName("CAM"), m_names.AddName("1"));
  EXPECT_EQ(lines[12], szKey);
  std::snprintf(szKey, sizeof szKey, "M:0,B80,1,10,%X,%X,", m_names.AddName("VTR"), m_names.AddName(""));
  EXPECT_EQ(lines[13], szKey);
  EXPECT_EQ(Starting(lines, "M:0,B80,").size(), 16u);
  // The source name and the destination name "VTR 1" share one number.
  char szLine[64];
  const int nVtr = m_names.AddName("VTR 1");
  std::snprintf(szLine, sizeof szLine, "M:0,X2,%X,", nVtr);
  EXPECT_EQ(Starting(lines, "M:0,X2,"), std::vector<std::string>{szLine});
  std::snprintf(szLine, sizeof szLine, "M:0,Y1,%X,", nVtr);
  EXPECT_EQ(Starting(lines, "M:0,Y1,"), std::vector<std::string>{szLine});
  std::snprintf(szLine, sizeof szLine, "M:0,P%X,5,VTR 1,", nVtr);
  EXPECT_EQ(Starting(lines, szLine).size(), 1u);
  // The rest in order: command string, salvo entries, valid levels, name, comment, model.
  EXPECT_EQ(Starting(lines, "M:0,C"), std::vector<std::string>{"M:0,C0,4,0102,"});
  EXPECT_EQ(Starting(lines, "M:0,V"),
            (std::vector<std::string>{"M:0,V9,0,3,3,0,1,", "M:0,V9,1,3,3,1,2,", "M:0,V9,2,3,3,2,3,"}));
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  EXPECT_LT(at("M:0,EFF,"), at("M:0,N6,STUDIO,"));
  EXPECT_EQ(at("M:0,N6,STUDIO,") + 1, at("M:0,O4,NEWS,"));
  char szModel[32];
  std::snprintf(szModel, sizeof szModel, "M:0,M23,%X,", panel->GetNamesCRC());
  EXPECT_EQ(at("M:0,O4,NEWS,") + 1, at(szModel));
  // Every name line names a number used before, ascending.
  const std::vector<std::string> names = Starting(lines, "M:0,P");
  EXPECT_EQ(names.size(), static_cast<size_t>(m_names.GetCount()));
}

TEST_F(ABAPanelDownloadTest, AlphabeticalNamesGiveATextOfTwoMeaningsTwoNumbers) {
  auto panel = MakePanel(8);
  panel->SetAlphaScrollView(1);
  const ButtonFunctionTriple before = panel->GetKeyDefinition(0);
  panel->SaveCategoryKeys();
  panel->BuildSortedNames();
  const std::vector<std::string> lines = Lines(*panel);
  panel->RestoreCategoryKeys();
  EXPECT_EQ(panel->GetKeyDefinition(0), before);
  const CNX_SortedNamesManager& sorted = panel->GetSortedNames();
  const int nSource = sorted.FindIdBySource(2);
  const int nDestination = sorted.FindIdByDestination(1);
  ASSERT_GE(nSource, 0);
  ASSERT_GE(nDestination, 0);
  EXPECT_NE(nSource, nDestination);
  char szLine[64];
  std::snprintf(szLine, sizeof szLine, "M:0,X2,%X,", nSource);
  EXPECT_EQ(Starting(lines, "M:0,X2,"), std::vector<std::string>{szLine});
  std::snprintf(szLine, sizeof szLine, "M:0,Y1,%X,", nDestination);
  EXPECT_EQ(Starting(lines, "M:0,Y1,"), std::vector<std::string>{szLine});
  // Both numbers are sent with the text.
  const std::vector<std::string> names = Starting(lines, "M:0,P");
  EXPECT_EQ(names.size(), static_cast<size_t>(sorted.GetCount()));
  std::snprintf(szLine, sizeof szLine, "M:0,P%X,5,VTR 1,", nSource);
  EXPECT_NE(std::find(names.begin(), names.end(), szLine), names.end());
  std::snprintf(szLine, sizeof szLine, "M:0,P%X,5,VTR 1,", nDestination);
  EXPECT_NE(std::find(names.begin(), names.end(), szLine), names.end());
  // The category key carries the numbers of its category and index names.
  char szKey[64];
  std::snprintf(szKey, sizeof szKey, "M:0,B80,0,10,%X,%X,", sorted.GetAt(sorted.FindIndexByText("CAM"))->GetNumber(),
                sorted.GetAt(sorted.FindIndexByText("1"))->GetNumber());
  EXPECT_EQ(Starting(lines, "M:0,B80,0,").front(), szKey);
  // A status row names the status entries.
  std::snprintf(szLine, sizeof szLine, "M:0,A0,%X,", sorted.GetAt(sorted.FindIndexByText("RED"))->GetNumber());
  EXPECT_TRUE(Starts(Starting(lines, "M:0,A0").front(), szLine));
}

// In alphabetical order a key that names a source or destination outside
// the panel's sets brings it into them before the names are sorted: its
// definition and name go out, as the CRC's sections feed them.
TEST_F(ABAPanelDownloadTest, AlphabeticalKeysBringTheirSourcesAndDestinationsIntoTheLines) {
  auto panel = MakePanel(8);
  panel->SetAlphaScrollView(1);
  panel->GetSourceSet().ClearAll();
  panel->GetDestinationSet().ClearAll();
  panel->SetPairedKeyDefinition(1, 0, {3, 1, 2});  // a crosspoint: destination 1, source 2
  panel->SaveCategoryKeys();
  panel->BuildSortedNames();
  const std::vector<std::string> lines = Lines(*panel);
  panel->RestoreCategoryKeys();
  EXPECT_EQ(Starting(lines, "M:0,S").size(), 1u);
  EXPECT_EQ(Starting(lines, "M:0,S2,").size(), 1u);
  EXPECT_EQ(Starting(lines, "M:0,D").size(), 1u);
  EXPECT_EQ(Starting(lines, "M:0,D1,").size(), 1u);
  EXPECT_EQ(Starting(lines, "M:0,X2,").size(), 1u);
  EXPECT_EQ(Starting(lines, "M:0,Y1,").size(), 1u);
}

TEST_F(ABAPanelDownloadTest, ARefusedNameStopsTheDownloadBeforeAnythingIsSent) {
  ctx.SetSourceNames({"CAM 1", "A NAME OF TWENTY-ONE!", "VTR 1"});
  auto panel = MakePanel(8);
  panel->SetTransferMode(0);
  panel->ComputeConfigurationCRC();
  EXPECT_EQ(panel->GetRefusedName(), CString("A NAME OF TWENTY-ONE!"));
  m_channel.SetBatchMode(1);
  EXPECT_EQ(panel->DownloadByCommands(m_channel, 0x10D), -2);
  EXPECT_TRUE(m_channel.GetQueuedLines().empty());
  ASSERT_EQ(ctx.Messages().size(), 1u);
  EXPECT_EQ(ctx.Messages()[0].text,
            "The name \"A NAME OF TWENTY-ONE!\" cannot be sent to the panel: the panel's name list is full or the name "
            "is too long.");
}

TEST_F(ABAPanelDownloadTest, NamesCrcFeedsNumberNameAndEveryLevelsPhysicalNumber) {
  auto panel = MakePanel(8);
  panel->GetSourceSet().ClearAll();
  panel->GetDestinationSet().ClearAll();
  panel->GetSourceSet().SetBit(0);
  panel->GetDestinationSet().SetBit(1);
  panel->GetDestinationSet().SetBit(7);  // not in the database
  ctx.SetPhysicalDestination(3, 1, 40);
  CCrc16 crc;
  crc.UpdateShort(1);
  crc.UpdateBuffer("VTR 1", 5);
  for (int l = 0; l < 8; ++l) crc.UpdateShort(l == 3 ? 40 : 1);
  crc.UpdateShort(7);
  for (int l = 0; l < 8; ++l) crc.UpdateShort(0xFFFE);
  crc.UpdateShort(0);
  crc.UpdateBuffer("CAM 1", 5);
  for (int l = 0; l < 8; ++l) crc.UpdateShort(0);
  EXPECT_EQ(panel->ComputeNamesCRC(), crc.GetValue());
}

TEST_F(ABAPanelDownloadTest, StepCountOfASmallPanel) {
  auto panel = MakePanel(8);
  // Sorted names: "CAM", "1", "VTR", "" of the category keys; "MON 1",
  // "VTR 1" of the destinations; "CAM 1", "CAM 2", "VTR 1" of the sources;
  // the status names "RED", "BLUE", "GREEN", "" and "--------".
  const int nSorted = 4 + 2 + 3 + 5;
  const int nRows = 2, L = 1, nKeys = 16, nWindows = 4, nSources = 3, nDestinations = 2;
  const int nCommands = 1, nSalvoEntries = 3, nPageWindows = 4;
  const int nExpected = nKeys + nRows * L + 4 + 2 * nWindows + nSources * L + nDestinations * L + nCommands +
                        nSalvoEntries + nSources + nDestinations + nSorted + nPageWindows + 7;
  EXPECT_EQ(panel->GetDownloadStepCount(), nExpected);
  // An alphabetical download sends those lines but the begin and end
  // commands and the carriage return.
  panel->SetAlphaScrollView(1);
  panel->BuildSortedNames();
  EXPECT_EQ(static_cast<int>(Lines(*panel).size()) + 3, nExpected);
}

TEST_F(ABAPanelDownloadTest, PacedLinesPauseAfterEveryThirtiethRecordOrFifteenthWithSixteenLevels) {
  struct TimeScale {
    TimeScale() { SetTimeScale(0.1); }
    ~TimeScale() { SetTimeScale(1.0); }
  } scale;
  std::vector<std::string> sources;
  for (int s = 0; s < 31; ++s) sources.push_back("SRC " + std::to_string(s));
  ctx.SetSourceNames(sources);
  for (int nLevels : {8, 16}) {
    auto panel = MakePanel(nLevels);
    for (int s = 0; s < 31; ++s) panel->GetSourceSet().SetBit(s);
    CStepWindow steps;
    m_channel.SetNotifyWindow(&steps);
    m_channel.SetLevelCount(nLevels);
    m_channel.SetBatchMode(1);
    panel->ComputeConfigurationCRC();
    CNXTag tag;
    tag.Create(CNX_DownloadNameManager::kMaxIds);
    const long waited = GetMandatedWaitTotal();
    ASSERT_EQ(panel->SendConfigurationLogical(m_channel, m_names, tag, TRUE), 0);
    const long paused = GetMandatedWaitTotal() - waited;
    m_channel.SetNotifyWindow(nullptr);
    const std::vector<std::string>& lines = m_channel.GetQueuedLines();
    ASSERT_EQ(steps.ticks.size(), lines.size());
    // The last line of every n-th record of a kind is followed by a pause.
    std::vector<size_t> expected;
    auto every = [&](const std::string& prefix, int nEvery, int nLinesPerRecord) {
      int nRecord = 0;
      for (size_t i = 0; i < lines.size(); ++i) {
        if (!Starts(lines[i], prefix)) continue;
        const bool bLast = nLinesPerRecord == 1 || lines[i].compare(lines[i].size() - 3, 3, ",8,") == 0;
        if (bLast && ++nRecord % nEvery == 0) expected.push_back(i);
      }
    };
    const int nDefinitions = nLevels == 16 ? 15 : 30;
    every("M:0,S", nDefinitions, nLevels == 16 ? 2 : 1);
    every("M:0,X", 30, 1);
    every("M:0,P", 30, 1);
    ASSERT_EQ(expected.size(), nLevels == 16 ? 4u : 3u) << "the 31 sources and their names";
    // Each pause counts among the waits the download must keep.
    EXPECT_EQ(paused, 1000 * static_cast<long>(expected.size()));
    for (size_t i : expected) {
      ASSERT_LT(i + 1, steps.ticks.size());
      EXPECT_GE(steps.ticks[i + 1] - steps.ticks[i], 1000u) << lines[i];
    }
  }
}

}  // namespace
