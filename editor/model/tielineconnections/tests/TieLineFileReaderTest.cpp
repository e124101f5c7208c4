// Reading a frame's tie-line file back as the poll does: the files the
// frames write (without tie lines, with tie lines on two levels, a
// combiner-system member) come back as the same records, and damaged files
// are refused with a result.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "editor/model/pollresults/NX_ParsedAccessListsManager.h"
#include "editor/model/pollresults/NX_ParsedRemoteInputs.h"
#include "editor/model/pollresults/NX_ParsedTieLine.h"
#include "editor/model/pollresults/NX_ParsedTieLineList.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielineconnections/NX_CombinerSystemFileLookup.h"
#include "editor/model/tielineconnections/NX_TieLineFileReader.h"
#include "editor/model/tielineconnections/tests/TieLineDeviceListFixture.h"
#include "platform/testing/TestEnv.h"

namespace {

using tieline_test::Devices;

// "frame:level:kind" then per entry "index/remote level/number/signal/timeout[groups]".
std::string Describe(const CNX_TieLineFileReader& reader) {
  std::string out;
  for (int i = 0; i < reader.GetListCount(); ++i) {
    const CNX_ParsedTieLineList* pList = reader.GetList(i);
    out += std::to_string(pList->GetFrameID()) + ":" + std::to_string(pList->GetLevel()) + ":" +
           std::to_string(pList->GetKind());
    for (int e = 0; e < pList->GetEntryCount(); ++e) {
      const CNX_ParsedTieLine* p = pList->GetEntry(e);
      out += " " + std::to_string(p->GetIndex()) + "/" + std::to_string(p->GetFrameValue()) + "/" +
             std::to_string(p->GetNumber()) + "/" + std::to_string(p->GetTimeout()) + "/" +
             std::to_string(p->GetThreadTimeout());
      for (int g = 0; g < p->GetAccessListCount(); ++g) out += "[" + std::to_string(p->GetAccessList(g)) + "]";
    }
    out += ";";
  }
  return out;
}

class TieLineFileReading : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("tlreader");
    m_ctx.SetDatabasePath(m_dir + "/Studio.da4");
  }

  std::string m_dir;
  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
};

TEST_F(TieLineFileReading, FramesComeBackAsTheirRecords) {
  Devices devices;
  CNX_AltrivonFrame* pFrame = devices.AddAltrivon(0x1A, {0, 2});
  pFrame->SetTieLineMode(1);
  auto* p0 = new CNX_AltrivonTieLineInformation;
  p0->SetLevel(0);
  for (auto [src, level, input, signal, timeout, list] :
       {std::tuple{3, 0, 10, 30, 60, -1}, {3, 0, 11, 30, 60, 0}, {5, 1, 20, 4, 90, -1}, {3, 0, 12, 30, 60, -1}}) {
    auto* pIn = new CNX_TieLineIN(src, level, input, signal, timeout);
    pIn->SetRemoteInputsID(list);
    p0->AddInput(pIn);
  }
  p0->AddOutput(new CNX_TieLineOUT(7, 0, 100, 30));
  pFrame->AddTieLineInformation(p0);
  auto* p2 = new CNX_AltrivonTieLineInformation;
  p2->SetLevel(2);
  p2->AddInput(new CNX_TieLineIN(3, 2, 4, 30, 60));
  p2->AddOutput(new CNX_TieLineOUT(8, 2, 5, 30));
  p2->AddOutput(new CNX_TieLineOUT(8, 3, 6, 30));
  pFrame->AddTieLineInformation(p2);
  auto* pList = new CNX_TieLineRemoteInputsList;
  pList->AddInput(3, 0, 40);
  pList->AddInput(3, 0, 41);
  pFrame->GetRemoteInputsAccessManager()->AddRemoteInputsList(pList);
  CString strPath;
  ASSERT_TRUE(pFrame->WriteTieLineFile(strPath, TRUE, nullptr));

  std::ifstream in(strPath.GetString(), std::ios::binary);
  CNX_ParsedAccessListsManager access;
  CNX_TieLineFileReader inputs;
  ASSERT_TRUE(inputs.Parse(in, 1, &devices, &access));
  EXPECT_EQ(inputs.GetResult(), CNX_TieLineFileReader::kReadOk);
  EXPECT_EQ(Describe(inputs), "3:0:1 0/0/10/30/60 1/0/11/30/60[0] 3/0/12/30/60;5:0:1 2/1/20/4/90;3:2:1 0/2/4/30/60;");
  ASSERT_EQ(access.GetCount(), 1);
  EXPECT_EQ(access.GetAt(0)->GetLevel(), 0);
  EXPECT_TRUE(access.GetAt(0)->HasInput(40));
  EXPECT_TRUE(access.GetAt(0)->HasInput(41));
  EXPECT_EQ(inputs.GetCombinerSystem()->GetFirmwareSupported(), 1);

  CNX_TieLineFileReader outputs;
  ASSERT_TRUE(outputs.Parse(in, 2, &devices, nullptr));
  EXPECT_EQ(Describe(outputs), "7:0:2 0/0/100/30/60;8:2:2 0/2/5/30/60 1/3/6/30/60;");

  // A frame without tie lines has no lists.
  CNX_AltrivonFrame* pEmpty = devices.AddAltrivon(4, {0});
  ASSERT_TRUE(pEmpty->WriteTieLineFile(strPath, TRUE, nullptr));
  std::ifstream empty(strPath.GetString(), std::ios::binary);
  CNX_TieLineFileReader none;
  EXPECT_FALSE(none.Parse(empty, 1, &devices, &access));
  EXPECT_EQ(none.GetResult(), CNX_TieLineFileReader::kReadOk);
  EXPECT_EQ(none.GetListCount(), 0);
}

TEST_F(TieLineFileReading, CombinerSystemOfAMember) {
  Devices devices;
  CNX_AltrivonFrame* pMember = devices.AddAltrivon(5, {0}, 512, 2);
  CNX_AltrivonCombinerSystem* pSystem = devices.AddSystem(512, {5, 9}, {6});
  pSystem->SetSystemName("Main Hall");
  pSystem->SetCombFirstSource(128);
  pSystem->SetMinCost(3);
  pSystem->SetCombFirstDest(64);
  pSystem->SetCombStartingSourceOffset(2);
  pSystem->SetCombStartingDestOffset(4);
  const CNX_CombinerSystemFileLookup lookup(&devices);
  CString strPath;
  ASSERT_TRUE(pMember->WriteTieLineFile(strPath, TRUE, &lookup));

  std::ifstream in(strPath.GetString(), std::ios::binary);
  CNX_TieLineFileReader reader;
  ASSERT_TRUE(reader.ParseCombinerSystem(in));
  const CNX_AltrivonCombinerSystem* p = reader.GetCombinerSystem();
  EXPECT_EQ(p->GetSystemID(), 512);
  EXPECT_EQ(p->GetCombNumSources(), 256);
  EXPECT_EQ(p->GetCombNumDests(), 256);
  EXPECT_EQ(p->GetCombLevel(), 0);
  EXPECT_EQ(p->GetCombFirstSource(), 128);
  EXPECT_EQ(p->GetMinCost(), 3);
  EXPECT_EQ(p->GetCombNumPrimFrames(), 2);
  EXPECT_EQ(p->GetPrimFrameID(1), 9);
  EXPECT_EQ(p->GetCombNumCombFrames(), 1);
  EXPECT_EQ(p->GetCombFrameID(0), 6);
  EXPECT_EQ(p->GetCombFirstDest(), 64);
  EXPECT_EQ(p->GetCombStartingSourceOffset(), 2);
  EXPECT_EQ(p->GetCombStartingDestOffset(), 4);
  EXPECT_EQ(p->GetStoredName(), CString("Main Hall"));
  EXPECT_EQ(p->GetFirmwareSupported(), 1);

  // Another version: the system is read, the firmware flag stays 0; the
  // tie-line data of such a file is refused.
  std::istringstream older("NORVEX INC\r\nTIE LINE CONFIG V1.2 START\r\nAIP:1.2.3.4\r\n\r\nG:513, 0, 8, 8, 1\r\n");
  CNX_TieLineFileReader old;
  ASSERT_TRUE(old.ParseCombinerSystem(older));
  EXPECT_EQ(old.GetCombinerSystem()->GetSystemID(), 513);
  EXPECT_EQ(old.GetCombinerSystem()->GetFirmwareSupported(), 0);
  CNX_ParsedAccessListsManager access;
  EXPECT_FALSE(old.Parse(older, 1, &devices, &access));
  EXPECT_EQ(old.GetResult(), CNX_TieLineFileReader::kReadBadVersion);
}

TEST_F(TieLineFileReading, DamagedFilesAreRefused) {
  const std::string head = "NORVEX INC\r\nTIE LINE CONFIG V1.3 START\r\nAIP:192.168.0.250\r\n";
  struct Case {
    const char* what;
    std::string text;
    int nMode;
    int nResult;
    int nLine;
  };
  const Case cases[] = {
      {"empty file", "", 1, CNX_TieLineFileReader::kReadBadHeader, 1},
      {"wrong version line", "NORVEX INC\r\nTIE LINE CONFIG V2.0 START\r\nAIP:1\r\n", 1,
       CNX_TieLineFileReader::kReadBadVersion, 2},
      {"not a version line", "NORVEX INC\r\nSOMETHING ELSE\r\nAIP:1\r\n", 2, CNX_TieLineFileReader::kReadBadHeader, 2},
      {"truncated record", head + "TIX:1\r\nTI0:2,0\r\n0:3,0,10,30,60\r\n1:3,0,11\r\n", 1,
       CNX_TieLineFileReader::kReadMissingFields, 7},
      {"section cut short", head + "TOX:1\r\nTO0:3,0\r\n0:7,0,1,30\r\n", 2, CNX_TieLineFileReader::kReadTruncated, 7},
      {"letters in a number", head + "TIX:1\r\nTI0:1,0\r\n0:3,0,1O,30,60\r\n", 1,
       CNX_TieLineFileReader::kReadBadNumber, 6},
      {"level out of range", head + "TOX:1\r\nTO0:1,16\r\n0:7,0,1,30\r\n", 2, CNX_TieLineFileReader::kReadBadNumber, 5},
      {"count out of range", head + "LX:99999\r\n", 1, CNX_TieLineFileReader::kReadBadNumber, 4},
      {"position out of range", head + "LX:1\r\nL0:1,2000\r\n", 1, CNX_TieLineFileReader::kReadBadNumber, 5},
      {"10,000-character line", head + std::string(10000, '7') + "\r\nTIX:0\r\n", 1,
       CNX_TieLineFileReader::kReadLineTooLong, 4},
      {"long system name line", head + "N:9," + std::string(2000, 'x') + "\r\n", 1,
       CNX_TieLineFileReader::kReadLineTooLong, 4},
      {"system frames missing", head + "H: 0, 0, 3, 0, 1, 2\r\n", 1, CNX_TieLineFileReader::kReadMissingFields, 4},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    CNX_ParsedAccessListsManager access;
    CNX_TieLineFileReader reader;
    EXPECT_FALSE(reader.Parse(in, c.nMode, nullptr, &access)) << c.what;
    EXPECT_EQ(reader.GetResult(), c.nResult) << c.what;
    EXPECT_EQ(reader.GetErrorLine(), c.nLine) << c.what;
    EXPECT_EQ(reader.GetListCount(), 0) << c.what;
    EXPECT_STRNE(CNX_TieLineFileReader::GetResultText(reader.GetResult()), "") << c.what;
  }

  // A line of exactly 998 characters is read; mode 1 needs the access lists.
  std::istringstream longest(head + "Q" + std::string(997, ' ') + "\r\n");
  CNX_ParsedAccessListsManager access;
  CNX_TieLineFileReader reader;
  EXPECT_FALSE(reader.Parse(longest, 1, nullptr, &access));
  EXPECT_EQ(reader.GetResult(), CNX_TieLineFileReader::kReadOk);
  EXPECT_FALSE(reader.Parse(longest, 1, nullptr, nullptr));
  EXPECT_EQ(reader.GetResult(), CNX_TieLineFileReader::kReadNoAccessLists);
  std::ifstream closed;
  EXPECT_FALSE(reader.Parse(closed, 2, nullptr, nullptr));
  EXPECT_EQ(reader.GetResult(), CNX_TieLineFileReader::kReadNotOpen);
  EXPECT_FALSE(reader.ParseCombinerSystem(closed));
}

}  // namespace
