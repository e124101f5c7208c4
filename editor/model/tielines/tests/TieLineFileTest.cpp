// The tie-line configuration file of a frame: names beside the database,
// the full file of a frame without tie lines, with tie lines on two levels
// and of a combiner-system member, the short thread form, the empty file,
// ghost frames and access lists without references.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLineSystemLookup.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "platform/testing/TestEnv.h"

namespace {

// A frame with just enough set for the file writer. The system ID is what ties it to a combiner
// system, and -1 means it belongs to none.
class TestFrame : public CNX_TieLineCapableFrame {
 public:
  TestFrame(int nFrameID, int nSystemID = -1) : m_nSystemID(nSystemID) {
    SetDeviceType(0x26);
    SetFrameID(nFrameID);
  }
  int GetCombinerSystemID() const override { return m_nSystemID; }

 private:
  int m_nSystemID;
};

// A lookup that knows a single system and keeps its own copy, so the value passed in may be a
// temporary. For another ID it returns FALSE and leaves the caller's system untouched.
class OneSystem : public CNX_TieLineSystemLookup {
 public:
  explicit OneSystem(const CNX_TieLineFileSystem& system) : m_system(system) {}
  BOOL FindCombinerSystem(int nSystemID, CNX_TieLineFileSystem& system) const override {
    if (nSystemID != m_system.nSystemID) return FALSE;
    system = m_system;
    return TRUE;
  }

 private:
  CNX_TieLineFileSystem m_system;
};

// The values are chosen to be found again in the expected text: 512, 256, 256 and level 0 in the
// "G:" line, and frames 1, 2 and 3 at the end of the "H:" line. The name is left unset on purpose,
// because the writer then puts a default one.
CNX_TieLineFileSystem System512() {
  CNX_TieLineFileSystem s;
  s.nSystemID = 512;
  s.nNumSources = 256;
  s.nNumDests = 256;
  s.nLevel = 0;
  s.nMinCost = 2;
  s.nFrameType = 12;
  s.nHasGoldComb = 1;
  s.primaryFrames = {1, 2};
  s.combinerFrames = {3};
  return s;
}

// Lines joined with CR LF, each line ended.
std::string Text(std::initializer_list<const char*> lines) {
  std::string out;
  // The last line is ended too, and an empty string becomes a bare CR LF, so blank lines in the
  // file are listed as "".
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

std::string ReadAll(const CString& strPath) {
  // Binary mode keeps the CR LF pairs as they are in the file; text mode on Windows would turn
  // them into LF and no comparison would match. A file that can't be opened reads as an empty
  // string.
  std::ifstream in(strPath.GetString(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Allocated with new because the tests hand it to AddTieLineInformation and never delete it
// themselves.
CNX_AltrivonTieLineInformation* InfoOfLevel(int nLevel) {
  auto* pInfo = new CNX_AltrivonTieLineInformation;
  pInfo->SetLevel(nLevel);
  return pInfo;
}

// The remote ID links the input to a list in the frame's access manager; the default -1 leaves it
// without one.
CNX_TieLineIN* In(int nSrcFrame, int nSrcLevel, int nInput, int nSignal, int nTimeout, int nRemoteID = -1) {
  auto* p = new CNX_TieLineIN(nSrcFrame, nSrcLevel, nInput, nSignal, nTimeout);
  p->SetRemoteInputsID(nRemoteID);
  return p;
}

class TieLineFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The database path has to be set before a test asks for a file name, since both the folder
    // and the base name are taken from it.
    m_dir = testenv::MakeTempDir("tlfile");
    m_ctx.SetDatabasePath(m_dir + "/Studio.da4");
  }
  CString Path(const char* pszName) const { return CString((m_dir + "/" + pszName).c_str()); }

  std::string m_dir;
  CNX_EditorContextFixture m_ctx;
  // Declared after m_ctx because members are built in order of declaration: the scope needs a
  // finished context and is destroyed before it.
  CNX_EditorContextScope m_scope{m_ctx};
};

TEST_F(TieLineFile, NamesBesideTheDatabase) {
  TestFrame frame(26);
  CString strPath;
  frame.GetTieLineFilePath(strPath, FALSE);
  // The extension is a letter and the frame ID in hex without padding: 26 gives "1A", and the flag
  // swaps the T for a P.
  EXPECT_EQ(strPath, Path("Studio.T1A"));
  frame.GetTieLineFilePath(strPath, TRUE);
  EXPECT_EQ(strPath, Path("Studio.P1A"));

  // The base name has 22 letters and is cut to the first 16, A to P; frame 255 gives "FF".
  m_ctx.SetDatabasePath(m_dir + "/ABCDEFGHIJKLMNOPQRSTUV.da4");
  frame.SetFrameID(255);
  frame.GetTieLineFilePath(strPath, FALSE);
  EXPECT_EQ(strPath, Path("ABCDEFGHIJKLMNOP.TFF"));

  // No database open: no name, and nothing is written.
  m_ctx.SetDatabasePath("");
  frame.GetTieLineFilePath(strPath, FALSE);
  EXPECT_TRUE(strPath.IsEmpty());
  EXPECT_FALSE(frame.WriteTieLineFile(strPath, TRUE, nullptr));
}

TEST_F(TieLineFile, FrameWithoutTieLines) {
  // The four boot timings come back as the first four values of the "D:" line. The fifth is the
  // startup delay, still -1 here.
  m_ctx.SetBootTiming(5, 6, 7, 8);
  TestFrame frame(4);
  CString strPath;
  // With TRUE the writer builds the path itself and returns it in strPath. No lookup is needed,
  // because the frame is in no combiner system.
  ASSERT_TRUE(frame.WriteTieLineFile(strPath, TRUE, nullptr));
  EXPECT_EQ(strPath, Path("Studio.T4"));
  EXPECT_EQ(ReadAll(strPath), Text({"NORVEX INC", "TIE LINE CONFIG V1.3 START", "AIP:192.168.0.250", "",
                                    "G:-1, -1, -1, -1, -1", "", "D:5,6,7,8,-1", "", "", "Z:TIE LINE CONFIG END"}));

  // Under a name of the caller's, in the same folder.
  strPath = "tieline.txt";
  // With FALSE the given name is kept, but strPath comes back with the database folder in front of
  // it.
  ASSERT_TRUE(frame.WriteTieLineFile(strPath, FALSE, nullptr));
  EXPECT_EQ(strPath, Path("tieline.txt"));
  EXPECT_EQ(ReadAll(strPath), ReadAll(Path("Studio.T4")));
}

TEST_F(TieLineFile, TieLinesOnTwoLevels) {
  TestFrame frame(0x1A);
  frame.SetTieLineMode(1);
  frame.SetStartupDelay(30);
  CNX_AltrivonTieLineInformation* p0 = InfoOfLevel(0);
  // The sources run 3, 3, 5, 3 on purpose. The "FI0" section has one entry per run, with the
  // position where it starts: frame 3 at 0, frame 5 at 2 and frame 3 again at 3. Its middle value
  // is the level of the section, so frame 5 shows 0 although its source level is 1.
  p0->AddInput(In(3, 0, 10, 30, 60));
  // The last argument names remote inputs list 0, which is added only further down; the assertion
  // there makes sure it really gets that ID.
  p0->AddInput(In(3, 0, 11, 30, 60, 0));
  p0->AddInput(In(5, 1, 20, 4, 90));
  p0->AddInput(In(3, 0, 12, 30, 60));
  p0->AddOutput(new CNX_TieLineOUT(7, 0, 100, 30));
  frame.AddTieLineInformation(p0);
  CNX_AltrivonTieLineInformation* p2 = InfoOfLevel(2);
  p2->AddInput(In(3, 2, 4, 30, 60));
  p2->AddOutput(new CNX_TieLineOUT(8, 2, 5, 30));
  // The destination level differs from the output before, but the frame is the same, so "FO1"
  // still has a single entry.
  p2->AddOutput(new CNX_TieLineOUT(8, 3, 6, 30));
  frame.AddTieLineInformation(p2);
  // The second input of level 0 reaches inputs 40 and 41 of frame 3.
  auto* pList = new CNX_TieLineRemoteInputsList;
  pList->AddInput(3, 0, 40);
  pList->AddInput(3, 0, 41);
  ASSERT_EQ(frame.GetRemoteInputsAccessManager()->AddRemoteInputsList(pList), 0);

  CString strPath;
  ASSERT_TRUE(frame.WriteTieLineFile(strPath, TRUE, nullptr));
  // Sections are numbered by position and not by level: "TI1:1,2" is the second section, with one
  // input, on level 2. "L0:1,1" says that remote list 0 has one reference, from input 1, and "I0"
  // lists its inputs 40 and 41. The 30 that ends the "D:" line is the startup delay.
  EXPECT_EQ(ReadAll(strPath),
            Text({"NORVEX INC", "TIE LINE CONFIG V1.3 START", "AIP:192.168.0.250",
                  "TIX:2", "TI0:4,0", "0:3,0,10,30,60", "1:3,0,11,30,60", "2:5,1,20,4,90", "3:3,0,12,30,60", "", "",
                  "TI1:1,2", "0:3,2,4,30,60", "", "", "", "",
                  "TOX:2", "TO0:1,0", "0:7,0,100,30", "", "",
                  "TO1:2,2", "0:8,2,5,30", "1:8,3,6,30", "", "", "", "",
                  "LX:1", "L0:1,1", "", "",
                  "IX:1", "I0:2, 0", "0:40,0", "1:41,0", "", "",
                  "FIX:2", "FI0:3,0", "0:3,0,0", "1:5,0,2", "2:3,0,3", "", "",
                  "FI1:1,2", "0:3,2,0", "", "",
                  "FOX:2", "FO0:1,0", "0:7,0,0", "", "",
                  "FO1:1,2", "0:8,2,0", "", "",
                  "", "G:-1, -1, -1, -1, -1", "", "D:-1,-1,-1,-1,30", "", "", "Z:TIE LINE CONFIG END"}));
}

TEST_F(TieLineFile, CombinerSystemMember) {
  const OneSystem systems(System512());
  TestFrame member(1, 512);
  member.SetTieLineMode(2);
  CString strPath;
  // The lookup is needed here, because the frame knows only the ID 512 and the "G:", "H:" and "M:"
  // values come from the system found for it.
  ASSERT_TRUE(member.WriteTieLineFile(strPath, TRUE, &systems));
  // The "N:" line gives the length before the name; the unnamed system is written as "New System",
  // which has 10 characters.
  EXPECT_EQ(ReadAll(strPath), Text({"NORVEX INC", "TIE LINE CONFIG V1.3 START", "AIP:192.168.0.250", "",
                                    "G:512, 1, 256, 256, 0", "H: 0, 2, 2, 1, 1, 2, 3", "X:0,0,0", "N:10,New System",
                                    "M:12,1,0", "", "D:-1,-1,-1,-1,-1", "", "", "Z:TIE LINE CONFIG END"}));

  // The short form of the connections manager: no "M:", no "D:".
  const CNX_TieLineFileSystem system = System512();
  // This form takes the system itself instead of a lookup, so the caller has to find it first.
  ASSERT_TRUE(member.WriteThreadTieLineFile(strPath, &system));
  EXPECT_EQ(ReadAll(strPath), Text({"NORVEX INC", "TIE LINE CONFIG V1.3 START", "AIP:192.168.0.250", "",
                                    "G:512, 1, 256, 256, 0", "H: 0, 2, 2, 1, 1, 2, 3", "X:0,0,0", "N:10,New System",
                                    "", "Z:TIE LINE CONFIG END"}));

  // A named system keeps its name; a system the list does not hold.
  CNX_TieLineFileSystem named = System512();
  named.strName = "North";
  const OneSystem namedSystems(named);
  ASSERT_TRUE(member.WriteTieLineFile(strPath, TRUE, &namedSystems));
  // The CR LF on both sides makes the match cover the whole line, so extra text before or after
  // the name would fail.
  EXPECT_NE(ReadAll(strPath).find("\r\nN:5,North\r\n"), std::string::npos);
  // An ID the lookup does not know is no error: the file is written, keeps the 513 in its "G:"
  // line and fills the other values with -1.
  TestFrame lost(2, 513);
  lost.SetTieLineMode(3);
  ASSERT_TRUE(lost.WriteTieLineFile(strPath, TRUE, &systems));
  EXPECT_EQ(ReadAll(strPath), Text({"NORVEX INC", "TIE LINE CONFIG V1.3 START", "AIP:192.168.0.250", "",
                                    "G:513, 0, -1, -1, -1", "N:16,SYSTEM NOT FOUND", "M:-1,-1,-1", "",
                                    "D:-1,-1,-1,-1,-1", "", "", "Z:TIE LINE CONFIG END"}));
}

TEST_F(TieLineFile, ThreadFormWithoutSystemAndEmptyFile) {
  TestFrame frame(9);
  frame.SetTieLineMode(1);
  CString strPath;
  // A null system is accepted and gives a "G:" line of -1 values. The path starts empty and comes
  // back built from the database name and the frame ID.
  ASSERT_TRUE(frame.WriteThreadTieLineFile(strPath, nullptr));
  EXPECT_EQ(strPath, Path("Studio.T9"));
  EXPECT_EQ(ReadAll(strPath), Text({"NORVEX INC", "TIE LINE CONFIG V1.3 START", "AIP:192.168.0.250", "",
                                    "G:-1, -1, -1, -1, -1", "", "Z:TIE LINE CONFIG END"}));
  ASSERT_TRUE(frame.WriteEmptyTieLineFile(strPath));
  // These three lines are the entire content, without the usual heading, so nothing of a longer
  // file written before may be left behind.
  EXPECT_EQ(ReadAll(strPath), Text({"NO TIE LINE", "", "Z:TIE LINE CONFIG END"}));
}

TEST_F(TieLineFile, GhostFramesAndAccessListWithoutReferences) {
  TestFrame frame(1);
  // Frames 7 and 8 are both entered under ghost frame 600, and the output sections must then name
  // 600 in their place.
  ASSERT_GE(frame.GetGhostFramesList()->Add(600, 7, 0), 0);
  ASSERT_GE(frame.GetGhostFramesList()->Add(600, 8, 128), 0);
  CNX_AltrivonTieLineInformation* p0 = InfoOfLevel(0);
  // The outputs go in for frames 7, 9 and 8, but are expected as 7, 8, 9. That puts the two
  // entries of frame 600 side by side, so "FO0" needs one run for them from position 0 and one for
  // frame 9 from position 2.
  p0->AddOutput(new CNX_TieLineOUT(7, 0, 1, 30));
  p0->AddOutput(new CNX_TieLineOUT(9, 0, 2, 30));
  p0->AddOutput(new CNX_TieLineOUT(8, 0, 3, 30));
  frame.AddTieLineInformation(p0);
  // A remote-inputs list no input record uses.
  auto* pList = new CNX_TieLineRemoteInputsList;
  pList->AddInput(4, 0, 2);
  ASSERT_EQ(frame.GetRemoteInputsAccessManager()->AddRemoteInputsList(pList), 0);

  std::string sections;
  // Only the sections go into the string, with no heading and no end line, so no database path or
  // file is involved.
  frame.WriteTieLineSections(sections);
  // The unused list is still written with its inputs; its reference line "L0:0," has a count of 0
  // and nothing after the comma.
  EXPECT_EQ(sections, Text({"TIX:0", "TOX:1", "TO0:3,0", "0:600,0,1,30", "1:600,0,3,30", "2:9,0,2,30", "", "", "",
                            "", "LX:1", "L0:0,", "", "", "IX:1", "I0:1, 0", "0:2,0", "", "", "FIX:0", "FOX:1",
                            "FO0:2,0", "0:600,0,0", "1:9,0,2", "", ""}));
}

}  // namespace
