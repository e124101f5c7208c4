// Downloads of the 16x1 SBA and 12x2 panels against the engine host and
// the simulator's panel bus: the lines the panel keeps, in order; another
// reported CRC; a line that fails stops the lines after it while the
// configuration check still goes out and decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/link/PanelInterface.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "engine/RouterEngine.h"

namespace {

using Lines = std::vector<std::string>;

class KeyBankPanelDownloadLiveTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    ctx.SetLogicalCounts(20, 12);
    ctx.SetLevels({"V", "A"}, 0x3);
  }
  void Start() {
    StartPanelLink(
        "device 5 panel=0902,0,10D,1,0,9,0\n"
        "device 6 panel=0902,0,10D,1,0,9,0 mq=crc:1234\n"
        "device 8 panel=0902,0,10D,1,0,9,0 nak=OS\n");
  }
  // The "MQ" lines the engine sent, without their check sum.
  Lines Checks() const {
    Lines out;
    for (const std::string& b : Sent("MQ")) out.push_back(b.substr(0, b.rfind(',') + 1));
    return out;
  }
  static std::string CheckLine(int nId, int nCrc) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "MQ0,%X,%X,", nId, nCrc);
    return sz;
  }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

TEST_F(KeyBankPanelDownloadLiveTest, SbaPanelKeepsItsLinesAndConfirmsTheirCrc) {
  Start();
  CNX_16x1SBA panel;
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < CNX_16x1SBA::GetBankKeyCount(b); ++k)
      panel.SetButtonDefinition(b, k, CNX_ButtonDefinition(0, 0, 0));
  }
  panel.SetButtonDefinition(1, 0, CNX_ButtonDefinition(1, 0, 3));
  panel.SetButtonDefinition(1, 1, CNX_ButtonDefinition(3, 7, 2));
  panel.SetButtonDefinition(1, 2, CNX_ButtonDefinition(3, 0, 2));
  panel.UpdateValidLevels();
  panel.SetPanelId(5);
  panel.SetPanelName("SBA");
  panel.SetPanelComment("C");
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  // The destination key's map first, then the other used destinations;
  // destination 0 once although a crosspoint key names it too.
  const Lines expected = {
      "M:0,B2,0,1,0,3,",
      "M:0,B2,1,3,7,2,",
      "M:0,B2,2,3,0,2,",
      "M:0,S2,2,2,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,",
      "M:0,S3,3,3,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,",
      "M:0,D0,0,0,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,",
      "M:0,D7,7,7,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,",
      "M:0,E3,",
      "M:0,N3,SBA,",
      "M:0,O1,C,",
      "M:0,M29,0,",
  };
  EXPECT_EQ(Kept(5), expected);
  const int nCrc = panel.ComputeConfigurationCRC();
  ASSERT_EQ(Checks().size(), 1u);
  EXPECT_EQ(Checks().back(), CheckLine(5, nCrc));
  EXPECT_EQ(panel.GetDestinationKeyCount(), 1);
  EXPECT_EQ(panel.GetCrosspointKeyCount(), 2);

  // A panel that reports another CRC.
  panel.SetPanelId(6);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);

  // A panel that does not acknowledge the source maps: the lines after the
  // first are not sent; the check still goes out and the panel's CRC decides.
  panel.SetPanelId(8);
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  EXPECT_EQ(Kept(8), Lines(expected.begin(), expected.begin() + 3));
  ASSERT_EQ(Checks().size(), 3u);
  EXPECT_EQ(Checks().back(), CheckLine(8, panel.ComputeConfigurationCRC()));

  // A comment the channel refuses stops the lines after it likewise.
  panel.SetPanelId(5);
  panel.SetPanelComment("C\x01");
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  EXPECT_EQ(Kept(5), Lines(expected.begin(), expected.end() - 2));
  EXPECT_EQ(Checks().size(), 4u);
  EXPECT_EQ(Checks().back(), CheckLine(5, panel.ComputeConfigurationCRC()));
}

TEST_F(KeyBankPanelDownloadLiveTest, HDPanelSendsItsRowsWithTheirKeyIndexes) {
  Start();
  CNX_HD12x2Panel panel;
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < CNX_HD12x2Panel::GetBankKeyCount(b); ++k)
      panel.SetButtonDefinition(b, k, CNX_ButtonDefinition(0, 0, 0));
  }
  panel.SetButtonDefinition(0, 0, CNX_ButtonDefinition(8, 0, 0));
  panel.SetButtonDefinition(0, 3, CNX_ButtonDefinition(14, 1, 0));
  panel.SetButtonDefinition(1, 0, CNX_ButtonDefinition(3, 0, 1));
  panel.SetButtonDefinition(1, 12, CNX_ButtonDefinition(3, 1, 4));
  panel.UpdateValidLevels();
  panel.SetPanelId(5);
  panel.SetPanelName("HD");
  panel.SetPanelComment("C");
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  const Lines expected = {
      "M:0,B0,0,8,0,0,",
      "M:0,B2,2,3,0,1,",
      "M:0,B2,10,E,1,0,",
      "M:0,B2,12,3,1,4,",
      "M:0,S1,1,1,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,",
      "M:0,S4,4,4,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,",
      "M:0,D0,0,0,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,",
      "M:0,D1,1,1,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,",
      "M:0,E1,",
      "M:0,N2,HD,",
      "M:0,O1,C,",
      "M:0,M2D,0,",
  };
  EXPECT_EQ(Kept(5), expected);
  ASSERT_EQ(Checks().size(), 1u);
  EXPECT_EQ(Checks().back(), CheckLine(5, panel.ComputeConfigurationCRC()));

  panel.SetPanelId(6);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);

  panel.SetPanelId(5);
  panel.SetPanelName("H\x02");
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  const Lines cut(expected.begin(), expected.end() - 3);
  EXPECT_EQ(Kept(5), cut);
  ASSERT_EQ(Checks().size(), 3u);
}

TEST_F(KeyBankPanelDownloadLiveTest, VestraPanelSendsEveryKeyAndGetsItsCategoryKeysBack) {
  Start();
  CNX_DownloadNameManager names;
  ctx.SetPanelDownloadNames(&names);
  ctx.SetCategoryNames({"CAM", "VTR"});
  ctx.SetIndexNames({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "A", "B", "C", "D"});
  CNX_VestraABAPanel panel;
  panel.SetPanelId(5);
  const ButtonFunctionTriple keypad = panel.GetMainKey(0);
  ASSERT_EQ(keypad, (ButtonFunctionTriple{16, 0, 0}));
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  const Lines kept = Kept(5);
  Lines keys;
  for (const auto& l : kept)
    if (l.compare(0, 5, "M:0,B") == 0) keys.push_back(l);
  ASSERT_EQ(keys.size(), 62u);
  EXPECT_EQ(keys[0], "M:0,B0,0,0,0,0,");
  EXPECT_EQ(keys[2], "M:0,B0,2,7,0,0,");
  EXPECT_EQ(keys[8].substr(0, 13), "M:0,B42,0,16,");
  EXPECT_EQ(keys[9].substr(0, 13), "M:0,B42,1,17,");
  // Main key 0 goes out with the download-name numbers of "CAM" and "1".
  char szLine[64];
  std::snprintf(szLine, sizeof szLine, "M:0,B80,0,10,%X,%X,", names.AddName("CAM"), names.AddName("1"));
  EXPECT_EQ(keys[14], szLine);
  EXPECT_EQ(keys[61].substr(0, 11), "M:0,B80,2F,");
  EXPECT_NE(std::find(kept.begin(), kept.end(), "M:0,N" "E,Vestra Rtr map,"), kept.end());
  ASSERT_EQ(Checks().size(), 1u);
  // The download gave the keys back; the poll saves and restores them
  // around a CRC of its own.
  EXPECT_EQ(panel.GetMainKey(0), keypad);
  panel.SaveMainKeys();
  const int nCrc = panel.ComputeConfigurationCRC();
  EXPECT_NE(panel.GetMainKey(0), keypad);
  panel.RestoreMainKeys();
  EXPECT_EQ(Checks().back(), CheckLine(5, nCrc));
  EXPECT_EQ(panel.GetMainKey(0), keypad);

  // A panel that does not acknowledge the source maps keeps the key lines
  // alone; the check decides.
  panel.SetPanelId(8);
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  EXPECT_EQ(Kept(8), keys);
  EXPECT_EQ(panel.GetMainKey(0), keypad);
  ASSERT_EQ(Checks().size(), 2u);

  // Another reported CRC; a panel that does not open its configuration.
  panel.SetPanelId(6);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  panel.SetPanelId(7);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  EXPECT_EQ(panel.GetMainKey(0), keypad);
  ASSERT_EQ(Checks().size(), 3u);

  // A name the download names refuse: nothing is opened, the keys are back.
  ctx.SetSourceNames({"A SOURCE NAME TOO LONG TO SEND"});
  panel.SetPanelId(5);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  EXPECT_EQ(panel.GetMainKey(0), keypad);
  ASSERT_EQ(Checks().size(), 3u);
  ASSERT_FALSE(ctx.Messages().empty());
  EXPECT_EQ(ctx.Messages().back().text,
            "The name \"A SOURCE NAME TOO LONG TO SEND\" cannot be sent to the panel: the panel's name list is full "
            "or the name is too long.");
}

TEST_F(KeyBankPanelDownloadLiveTest, SbaDestinationMapsAndSalvoLines) {
  Start();
  ctx.AddLocalSalvo(7, "Seven");
  ctx.AddLocalSalvoEntry(0, 0x103, 0x21, 0x42);
  struct Case {
    const char* name;
    void (*arrange)(CNX_16x1SBA&);
    Lines maps;    // the "D" and "V" lines, in order
    int steps;
  };
  const Case cases[] = {
      {"the destination key Destination 5, every source key a Source key",
       [](CNX_16x1SBA& p) { p.SetButtonDefinition(2, 0, CNX_ButtonDefinition(2, 5, 0)); },
       {"M:0,D5,5,5,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,"}, 20 + 16 + 1 + 4},
      {"auxiliary key 0 a Destination key: the destination key's map is not sent",
       [](CNX_16x1SBA& p) {
         p.SetButtonDefinition(0, 0, CNX_ButtonDefinition(2, 4, 0));
         p.SetButtonDefinition(2, 0, CNX_ButtonDefinition(2, 9, 0));
       },
       {"M:0,D4,4,4,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,"}, 20 + 16 + 1 + 4},
      {"salvo keys: one the document has, one it has not",
       [](CNX_16x1SBA& p) {
         p.SetButtonDefinition(1, 14, CNX_ButtonDefinition(4, 9, 0));
         p.SetButtonDefinition(1, 15, CNX_ButtonDefinition(4, 7, 0));
       },
       {"M:0,D0,0,0,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,", "M:0,V7,0,1,3,21,42,"}, 20 + 14 + 1 + 1 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_16x1SBA panel;
    panel.SetPanelId(5);
    c.arrange(panel);
    EXPECT_EQ(panel.GetDownloadStepCount(), c.steps);
    EXPECT_EQ(panel.Download(m_channel.get()), 0);
    Lines maps;
    for (const auto& l : Kept(5))
      if (l.compare(0, 5, "M:0,D") == 0 || l.compare(0, 5, "M:0,V") == 0) maps.push_back(l);
    EXPECT_EQ(maps, c.maps);
  }
}

TEST_F(KeyBankPanelDownloadLiveTest, VestraKeyOnADestinationNoWindowControls) {
  Start();
  CNX_DownloadNameManager names;
  ctx.SetPanelDownloadNames(&names);
  ctx.SetLogicalCounts(20, 30);
  CNX_VestraABAPanel panel;
  panel.SetPanelId(5);
  panel.SetMainKey(40, 3, 20, 2);
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  EXPECT_TRUE(panel.GetDestinationSet().TestBit(20));
  const Lines kept = Kept(5);
  EXPECT_NE(std::find(kept.begin(), kept.end(), "M:0,D14,14,14,FFFE,FFFE,FFFE,FFFE,FFFE,FFFE,"), kept.end());
  char szLine[32];
  std::snprintf(szLine, sizeof szLine, "M:0,Y14,%X,", names.AddName("D20"));
  EXPECT_NE(std::find(kept.begin(), kept.end(), szLine), kept.end());
}

}  // namespace
