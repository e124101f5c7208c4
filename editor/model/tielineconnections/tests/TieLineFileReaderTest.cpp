// Reading a frame's tie-line file back as the poll does: the files the
// frames write (without tie lines, with tie lines on two levels, a
// combiner-system member, remote inputs above 2000) come back as the same
// records, and damaged files give what could be read of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    // The list header is the remote frame, the level of the section on the own frame, and the
    // kind: 1 for inputs, 2 for outputs. Two sections that name the same remote frame therefore
    // give two lists.
    out += std::to_string(pList->GetFrameID()) + ":" + std::to_string(pList->GetLevel()) + ":" +
           std::to_string(pList->GetKind());
    for (int e = 0; e < pList->GetEntryCount(); ++e) {
      const CNX_ParsedTieLine* p = pList->GetEntry(e);
      // The getter names differ from the terms used for writing: an input built with signal 30 and
      // timeout 60 comes back with 30 from GetTimeout and 60 from GetThreadTimeout, so it prints
      // as ".../30/60".
      out += " " + std::to_string(p->GetIndex()) + "/" + std::to_string(p->GetFrameValue()) + "/" +
             std::to_string(p->GetNumber()) + "/" + std::to_string(p->GetTimeout()) + "/" +
             std::to_string(p->GetThreadTimeout());
      // One bracket per access list the entry was joined to; an entry in none prints no bracket.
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
  // Must stay declared after m_ctx: members are built in order and destroyed in reverse, so the
  // scope is bound to a finished context and ends before it. It is also in place before SetUp sets
  // the database path.
  CNX_EditorContextScope m_scope{m_ctx};
};

// Round trip through a real file: the expected strings follow from the objects built here, so a
// change in either the writer or the reader shows up as a different text.
TEST_F(TieLineFileReading, FramesComeBackAsTheirRecords) {
  Devices devices;
  CNX_AltrivonFrame* pFrame = devices.AddAltrivon(0x1A, {0, 2});
  pFrame->SetTieLineMode(1);
  auto* p0 = new CNX_AltrivonTieLineInformation;
  p0->SetLevel(0);
  // Only the first element names std::tuple; the braced ones convert to its type. The last value
  // picks the remote inputs list, -1 for none. The fourth input returns to frame 3 after one for
  // frame 5: it must join the first list yet keep index 3, its position in the section, which is
  // why frame 3 shows indexes 0, 1 and 3.
  for (auto [src, level, input, signal, timeout, list] :
       {std::tuple{3, 0, 10, 30, 60, -1}, {3, 0, 11, 30, 60, 0}, {5, 1, 20, 4, 90, -1}, {3, 0, 12, 30, 60, -1}}) {
    auto* pIn = new CNX_TieLineIN(src, level, input, signal, timeout);
    pIn->SetRemoteInputsID(list);
    p0->AddInput(pIn);
  }
  p0->AddOutput(new CNX_TieLineOUT(7, 0, 100, 30));
  pFrame->AddTieLineInformation(p0);
  auto* p2 = new CNX_AltrivonTieLineInformation;
  // Level 2 names remote frame 3 again, as level 0 does, to show that the two stay apart as
  // "3:0:1" and "3:2:1".
  p2->SetLevel(2);
  p2->AddInput(new CNX_TieLineIN(3, 2, 4, 30, 60));
  p2->AddOutput(new CNX_TieLineOUT(8, 2, 5, 30));
  // Remote level 3 differs from the 2 of the output before it, but both land in the one list
  // "8:2:2", since lists are split by the own level and the remote level is kept per entry.
  p2->AddOutput(new CNX_TieLineOUT(8, 3, 6, 30));
  pFrame->AddTieLineInformation(p2);
  auto* pList = new CNX_TieLineRemoteInputsList;
  pList->AddInput(3, 0, 40);
  pList->AddInput(3, 0, 41);
  // The first list added gets number 0, the number the second input above refers to; it comes back
  // as "[0]" on entry 1.
  pFrame->GetRemoteInputsAccessManager()->AddRemoteInputsList(pList);
  CString strPath;
  ASSERT_TRUE(pFrame->WriteTieLineFile(strPath, TRUE, nullptr));

  // Binary mode keeps the CR LF line ends as they are in the file, so the reader has to cope with
  // them itself.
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
  // Reads the same stream again after the inputs pass, without a seek or clear here, so Parse has
  // to find its own way back to the start. Mode 2 takes no access lists, hence the null.
  ASSERT_TRUE(outputs.Parse(in, 2, &devices, nullptr));
  // An output is built without a timeout; the reader reports 60 for it.
  EXPECT_EQ(Describe(outputs), "7:0:2 0/0/100/30/60;8:2:2 0/2/5/30/60 1/3/6/30/60;");

  // A frame without tie lines has no lists.
  CNX_AltrivonFrame* pEmpty = devices.AddAltrivon(4, {0});
  ASSERT_TRUE(pEmpty->WriteTieLineFile(strPath, TRUE, nullptr));
  std::ifstream empty(strPath.GetString(), std::ios::binary);
  CNX_TieLineFileReader none;
  // The return value tells whether lists were found, not whether reading failed: false together
  // with kReadOk means a readable file with nothing in it.
  EXPECT_FALSE(none.Parse(empty, 1, &devices, &access));
  EXPECT_EQ(none.GetResult(), CNX_TieLineFileReader::kReadOk);
  EXPECT_EQ(none.GetListCount(), 0);
}

TEST_F(TieLineFileReading, CombinerSystemOfAMember) {
  Devices devices;
  CNX_AltrivonFrame* pMember = devices.AddAltrivon(5, {0}, 512, 2);
  // The ID 512 ties the member to its system, and frame 5 is also the first primary. The lookup
  // given to WriteTieLineFile is built on this device list, so the system has to be in it before
  // the file is written.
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
  // Neither this test nor AddSystem sets the source and destination counts or the level, so 256,
  // 256 and 0 are values the code under test supplies.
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

  // Another version: the system is read, the firmware flag stays 0.
  std::istringstream older("NORVEX INC\r\nTIE LINE CONFIG V1.2 START\r\nAIP:1.2.3.4\r\n\r\nG:513, 0, 8, 8, 1\r\n");
  CNX_TieLineFileReader old;
  ASSERT_TRUE(old.ParseCombinerSystem(older));
  EXPECT_EQ(old.GetCombinerSystem()->GetSystemID(), 513);
  EXPECT_EQ(old.GetCombinerSystem()->GetFirmwareSupported(), 0);
}

// A frame's remote inputs reach far above 2000: the file the editor writes
// for it comes back whole, access lists joined to their entries.
TEST_F(TieLineFileReading, RemoteInputsAbove2000RoundTrip) {
  Devices devices;
  CNX_AltrivonFrame* pFrame = devices.AddAltrivon(0x1B, {0});
  pFrame->SetTieLineMode(1);
  auto* pInfo = new CNX_AltrivonTieLineInformation;
  pInfo->SetLevel(0);
  auto* pIn = new CNX_TieLineIN(3, 0, 10, 30, 60);
  pIn->SetRemoteInputsID(0);
  pInfo->AddInput(pIn);
  pFrame->AddTieLineInformation(pInfo);
  auto* pList = new CNX_TieLineRemoteInputsList;
  // The values sit on both sides of 2000 and end at 16383, the highest input the reader keeps; the
  // case table below shows 16384 being dropped.
  for (int nInput : {7, 1999, 2000, 5000, 16383}) pList->AddInput(3, 0, nInput);
  pFrame->GetRemoteInputsAccessManager()->AddRemoteInputsList(pList);
  CString strPath;
  ASSERT_TRUE(pFrame->WriteTieLineFile(strPath, TRUE, nullptr));

  std::ifstream in(strPath.GetString(), std::ios::binary);
  CNX_ParsedAccessListsManager access;
  CNX_TieLineFileReader reader;
  ASSERT_TRUE(reader.Parse(in, 1, &devices, &access));
  EXPECT_EQ(reader.GetResult(), CNX_TieLineFileReader::kReadOk);
  EXPECT_EQ(Describe(reader), "3:0:1 0/0/10/30/60[0];");
  ASSERT_EQ(access.GetCount(), 1);
  std::vector<int> inputs;
  // Collects the whole set instead of probing the five values, so an input that was added by
  // mistake fails the test as well as a lost one.
  for (int n = 0; n <= access.GetAt(0)->GetHighestInput(); ++n) {
    if (access.GetAt(0)->HasInput(n)) inputs.push_back(n);
  }
  EXPECT_EQ(inputs, std::vector<int>({7, 1999, 2000, 5000, 16383}));
}

// What a frame's file holds is read as far as it can be: the version line
// only marks the firmware, the end of the file or a line longer than 998
// characters stops the reading with what was read kept (and the remote
// inputs still joined), a value out of range is dropped alone, and lines
// of no known kind, or entries that do not follow on, are passed over.
TEST_F(TieLineFileReading, EveryFileKeepsWhatCouldBeRead) {
  const std::string head = "NORVEX INC\r\nTIE LINE CONFIG V1.3 START\r\nAIP:192.168.0.250\r\n";
  const std::string inputs = "TIX:1\r\nTI0:3,0\r\n0:3,0,10,30,60\r\n1:3,0,11,30,60\r\n2:5,1,20,4,90\r\n\r\n\r\n\r\n\r\n";
  // "L0:2,0,2" holds a count of 2 and then the positions 0 and 2. Positions are entry indexes
  // within the section, not places in a list: 2 is the entry of frame 5, so joined shows "[0]" on
  // entries 0 and 2.
  const std::string access = "LX:1\r\nL0:2,0,2\r\n\r\n\r\n";
  const std::string remote = "IX:1\r\nI0:2, 0\r\n0:40,0\r\n1:41,0\r\n\r\n\r\n";
  const std::string system = "\r\nG:9, -1, 8, 8, 2\r\n";
  const std::string joined = "3:0:1 0/0/10/30/60[0] 1/0/11/30/60;5:0:1 2/1/20/4/90[0];";
  // The text grows to 1096 characters: 6 for "L0:300", 300 commas and 790 digits. That is beyond
  // the 998 limit, so reading stops at this line, 3 + 9 + 2 = 14, before the remote inputs and the
  // system.
  std::string refs300 = "L0:300";
  for (int i = 0; i < 300; ++i) refs300 += "," + std::to_string(i);
  struct Case {
    const char* what;
    std::string text;
    std::string lists;
    std::vector<int> remote;  // the inputs of the one joined access list; empty: none
    int nResult;
    int nLine;
    // -1 is what the system ID stays at when no G line was reached or present.
    int nSystem;
    int nFirmware;
  };
  // Counts in section headers are upper claims, not demands: "TI0:5,0" with two entries gives two.
  // A rejected line does not use up a position, so after entry 0 the lines "5:", "1:" with a
  // letter O in a number and "1:" with too few values are skipped, and the later "1:3,0,13,30,60"
  // is still taken as entry 1. A rejected section header takes its entries with it: of TI0 to TI2
  // only TI2, level 3, leaves a list.
  const Case cases[] = {
      {"the whole file", head + inputs + access + remote + system, joined, {40, 41}, CNX_TieLineFileReader::kReadOk, 0, 9, 1},
      {"no V1.3 on the version line",
       "NORVEX INC\r\nTIE LINE CONFIG V1.2 START\r\nAIP:1\r\n" + inputs + access + remote + system, joined, {40, 41},
       CNX_TieLineFileReader::kReadOk, 0, 9, 0},
      {"a section that ends with the file", head + "TIX:1\r\nTI0:5,0\r\n0:3,0,10,30,60\r\n1:3,0,11,30,60", 
       "3:0:1 0/0/10/30/60 1/0/11/30/60;", {}, CNX_TieLineFileReader::kReadOk, 0, -1, 1},
      {"a section cut short by the next one",
       head + "TIX:2\r\nTI0:4,0\r\n0:3,0,10,30,60\r\nTI1:1,2\r\n0:4,2,5,30,60\r\n", "3:0:1 0/0/10/30/60;4:2:1 0/2/5/30/60;",
       {}, CNX_TieLineFileReader::kReadOk, 0, -1, 1},
      {"a 1000-character line after the remote inputs",
       head + inputs + access + remote + std::string(1000, '7') + "\r\n" + system, joined, {40, 41},
       CNX_TieLineFileReader::kReadLineTooLong, 23, -1, 1},
      {"a 1000-character line inside a section", head + "TIX:1\r\nTI0:3,0\r\n0:3,0,10,30,60\r\n" + std::string(1000, '1'),
       "3:0:1 0/0/10/30/60;", {}, CNX_TieLineFileReader::kReadLineTooLong, 7, -1, 1},
      {"remote inputs of 2000 and 16384", head + inputs + access + "IX:1\r\nI0:3, 0\r\n0:2000,0\r\n1:16384,0\r\n2:41,0\r\n" + system,
       joined, {41, 2000}, CNX_TieLineFileReader::kReadOk, 0, 9, 1},
      {"an access list of 300 references", head + inputs + "LX:1\r\n" + refs300 + "\r\n\r\n\r\n" + remote + system,
       "3:0:1 0/0/10/30/60 1/0/11/30/60;5:0:1 2/1/20/4/90;", {}, CNX_TieLineFileReader::kReadLineTooLong, 14, -1, 1},
      {"positions out of range and not numbers",
       head + inputs + "LX:1\r\nL0:4,2000,-1,x,1\r\n\r\n\r\n" + remote + system,
       "3:0:1 0/0/10/30/60 1/0/11/30/60[0];5:0:1 2/1/20/4/90;", {40, 41}, CNX_TieLineFileReader::kReadOk, 0, 9, 1},
      {"entries that do not follow on or are not numbers",
       head + "TIX:1\r\nTI0:2,0\r\n0:3,0,10,30,60\r\n5:3,0,11,30,60\r\n1:3,0,1O,30,60\r\n1:3,0,12\r\n*odd\r\n1:3,0,13,30,60\r\n",
       "3:0:1 0/0/10/30/60 1/0/13/30/60;", {}, CNX_TieLineFileReader::kReadOk, 0, -1, 1},
      {"headers without their numbers or with a level beyond 15",
       head + "TIX:3\r\nTI0:x,0\r\n0:3,0,10,30,60\r\nTI1:1,16\r\n0:4,0,5,30,60\r\nTI2:1,3\r\n0:4,0,6,30,60\r\n",
       "4:3:1 0/0/6/30/60;", {}, CNX_TieLineFileReader::kReadOk, 0, -1, 1},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    CNX_ParsedAccessListsManager lists;
    CNX_TieLineFileReader reader;
    // The return value is left unchecked because the lists, result and line below say more. A null
    // device list is accepted.
    reader.Parse(in, 1, nullptr, &lists);
    EXPECT_EQ(Describe(reader), c.lists) << c.what;
    EXPECT_EQ(reader.GetResult(), c.nResult) << c.what;
    EXPECT_EQ(reader.GetErrorLine(), c.nLine) << c.what;
    EXPECT_EQ(reader.GetCombinerSystem()->GetSystemID(), c.nSystem) << c.what;
    EXPECT_EQ(reader.GetCombinerSystem()->GetFirmwareSupported(), c.nFirmware) << c.what;
    std::vector<int> remoteInputs;
    // The count test is in the loop condition so that GetAt(0) is not called when there are no
    // lists.
    for (int n = 0; lists.GetCount() == 1 && n <= lists.GetAt(0)->GetHighestInput(); ++n) {
      if (lists.GetAt(0)->HasInput(n)) remoteInputs.push_back(n);
    }
    EXPECT_EQ(remoteInputs, c.remote) << c.what;
    // Two or more lists would leave remoteInputs empty and pass for a case that expects none; this
    // check catches that.
    EXPECT_LE(lists.GetCount(), 1) << c.what;
  }

  // The outputs of a section cut short by the file's end.
  std::istringstream outputs(head + "TOX:1\r\nTO0:3,0\r\n0:7,0,1,30\r\n");
  CNX_TieLineFileReader reader;
  // The header announces three outputs and one follows; it is kept, with 60 filled in for the
  // timeout its line lacks.
  EXPECT_TRUE(reader.Parse(outputs, 2, nullptr, nullptr));
  EXPECT_EQ(Describe(reader), "7:0:2 0/0/1/30/60;");
}

// Files that are not tie-line files, and streams that cannot be read, give
// no data.
TEST_F(TieLineFileReading, OnlyATieLineFileGivesData) {
  struct Case {
    const char* what;
    std::string text;
    int nMode;
  };
  const Case cases[] = {
      {"empty file", "", 1},
      {"not a version line", "NORVEX INC\r\nSOMETHING ELSE\r\nAIP:1\r\nTOX:1\r\nTO0:1,0\r\n0:7,0,1,30\r\n", 2},
      {"the empty tie-line file", "NO TIE LINE\r\n\r\nZ:TIE LINE CONFIG END\r\n", 1},
      {"a 1000-character maker line", std::string(1000, 'V') + "EX\r\nTIE LINE CONFIG V1.3 START\r\nAIP:1\r\n", 1},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    CNX_ParsedAccessListsManager access;
    CNX_TieLineFileReader reader;
    EXPECT_FALSE(reader.Parse(in, c.nMode, nullptr, &access)) << c.what;
    // The header decides before anything else: the valid TOX section of the second case gives no
    // list, and the overlong maker line counts as a bad header, not as kReadLineTooLong.
    EXPECT_EQ(reader.GetResult(), CNX_TieLineFileReader::kReadBadHeader) << c.what;
    EXPECT_EQ(reader.GetListCount(), 0) << c.what;
    EXPECT_STRNE(CNX_TieLineFileReader::GetResultText(reader.GetResult()), "") << c.what;
    std::istringstream again(c.text);
    // True here means only that the stream could be read, not that a system was found; the
    // unopened stream at the end gives false. A fresh stream is used because Parse has already
    // consumed the first.
    EXPECT_TRUE(reader.ParseCombinerSystem(again)) << c.what;
    EXPECT_EQ(reader.GetCombinerSystem()->GetFirmwareSupported(), 0) << c.what;
  }

  // A line of exactly 998 characters is read; mode 1 needs the access lists.
  std::istringstream longest("NORVEX INC\r\nTIE LINE CONFIG V1.3 START\r\nAIP:1\r\nQ" + std::string(997, ' ') + "\r\n");
  CNX_ParsedAccessListsManager access;
  CNX_TieLineFileReader reader;
  EXPECT_FALSE(reader.Parse(longest, 1, nullptr, &access));
  EXPECT_EQ(reader.GetResult(), CNX_TieLineFileReader::kReadOk);
  EXPECT_FALSE(reader.Parse(longest, 1, nullptr, nullptr));
  EXPECT_EQ(reader.GetResult(), CNX_TieLineFileReader::kReadNoAccessLists);
  std::ifstream closed;
  // Mode 2 is chosen so that the null access lists cannot be the reason for the failure. The same
  // reader is used throughout, so each call has to replace the result of the one before.
  EXPECT_FALSE(reader.Parse(closed, 2, nullptr, nullptr));
  EXPECT_EQ(reader.GetResult(), CNX_TieLineFileReader::kReadNotOpen);
  EXPECT_FALSE(reader.ParseCombinerSystem(closed));
}

}  // namespace
