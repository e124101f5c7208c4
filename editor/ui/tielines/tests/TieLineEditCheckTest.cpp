// The tie-line check a frame runs after its edit: moved partitions
// renumber their tie lines and the downstream remote inputs, overlaps and
// shrinking remove tie lines on the user's word (the "Tieline Change"
// warning, asked through the editor context), a refusal keeps everything,
// a frame ID change renames every connection; and the warning dialog as
// the editor shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/ui/tielines/WarningDialogEx.h"
#include "editor/ui/tielines/tests/TieLineFixture.h"
#include "platform/ui/testing/UiHarness.h"

namespace tieline_ui_test {

// Rebuilds the connections from the frames themselves, so the strings show what is stored in the
// devices and not what a test holds in memory. Sorting makes the comparison independent of the
// order in which the build finds them; the order is by text, so "2:0:36" comes before "2:0:41" and
// frame 6 after frame 2.
std::vector<std::string> TieLines(Devices& devices) {
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, TRUE);
  std::vector<std::string> out;
  for (int i = 0; i < manager.GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = manager.GetConnection(i);
    out.push_back(std::to_string(p->GetSourceFrameID()) + ":" + std::to_string(p->GetSourceLevel()) + ":" +
                  std::to_string(p->GetOutputNumber()) + ">" + std::to_string(p->GetDestinationFrameID()) + ":" +
                  std::to_string(p->GetDestinationLevel()) + ":" + std::to_string(p->GetInputNumber()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The vector has to hold the complete set of tie lines, because a commit writes the connections
// anew; a World tie line left out of a later commit would not survive it. The pointers come from
// Tie and belong to the manager afterwards, so a test must not delete or reuse them.
void Commit(Devices& devices, std::vector<CNX_TieLineConnectionInfo*> connections) {
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  for (CNX_TieLineConnectionInfo* p : connections) {
    // The port states are set on the connection before it is added and committed. The removal test
    // below relies on this marking: it expects South's input 35 to read 0 once its tie line is
    // gone.
    manager.SetConnectionPortStates(*p, 1, -1);
    manager.AddConnection(p);
  }
  manager.CommitConnections();
}

}  // namespace tieline_ui_test

namespace {

using namespace tieline_ui_test;

// The remote inputs a connection from frame 1 to frame 2 carries, by frame.
std::vector<std::string> RemoteInputs(Devices& devices, int nSrc, int nDst) {
  // Entries from matching connections are put one after another in list order, without sorting, so
  // a test expects them in the order the inputs were added. The World's list of frame 1 with
  // inputs 2 and 7, then frame 9 with input 4, reads {"1: 2 7", "9: 4"}.
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, TRUE);
  std::vector<std::string> out;
  for (int i = 0; i < manager.GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = manager.GetConnection(i);
    if (p->GetSourceFrameID() != nSrc || p->GetDestinationFrameID() != nDst) continue;
    const CNX_TieLineRemoteInputsList& list = p->GetRemoteInputsList();
    for (int e = 0; e < list.GetCount(); ++e) {
      const CNX_TieLineRemoteInputs* pEntry = list.GetAt(e);
      std::string entry = std::to_string(pEntry->GetFrameID()) + ":";
      for (int k = 0; k < pEntry->GetInputCount(); ++k) entry += " " + std::to_string(pEntry->GetInputAt(k));
      out.push_back(entry);
    }
  }
  return out;
}

// North (1) carries level 0 on inputs and outputs 0-15, South (2) on
// 32-47 and East (3), without tie lines, on 64-79. Tie lines: North output
// 3 to South input 35 (reaching North's inputs 2 and 7 and frame 9's 4),
// South outputs 36 and 41 to North inputs 6 and 12.
struct World {
  World() {
    // The context gets its level names and its answer before any edit is checked, since the
    // questions print "Video" for level 0 and the check needs a Yes or No to go on.
    ctx.SetLevels({"Video", "Audio"}, 0x3);
    ctx.SetYesNoAnswer(TRUE);
    // North's two partitions share one matrix, so its matrix index 0 holds both level 0 and level
    // 1. The level 1 partition sits on 16-23, a range that level 0 may also use without a
    // conflict.
    pNorth = devices.AddAltrivon(1, "North", {{0, 0, 16, 0, 16}, {1, 16, 8, 16, 8}});
    devices.AddAltrivon(2, "South", {{0, 32, 16, 32, 16}});
    devices.AddAltrivon(3, "East", {{0, 64, 16, 64, 16}});
    CNX_TieLineConnectionInfo* pDown = Tie(1, 0, 3, 2, 35);
    // Frame 9 is not in the device list. Its input serves as the control value: edits to North
    // must leave it alone while they renumber the entries of frame 1.
    pDown->GetRemoteInputsList().AddInput(1, 0, 2);
    pDown->GetRemoteInputsList().AddInput(1, 0, 7);
    pDown->GetRemoteInputsList().AddInput(9, 0, 4);
    // The list the frame where the connection arrives keeps for it.
    auto* pKept = new CNX_TieLineRemoteInputsList(pDown->GetRemoteInputsList());
    // South's access manager takes the copied list and hands back the ID under which it keeps it.
    // The ID must be on the connection before the commit below, which writes the connection into
    // the frames.
    pDown->SetRemoteInputsID(devices.Frame(2) ? dynamic_cast<CNX_TieLineCapableFrame*>(devices.Frame(2))
                                                    ->GetRemoteInputsAccessManager()
                                                    ->AddRemoteInputsList(pKept)
                                              : -1);
    Commit(devices, {pDown, Tie(2, 0, 36, 1, 6), Tie(2, 0, 41, 1, 12)});
    // The state before the edit is copied after the commit and before a test touches North. Check
    // compares this copy with the edited frame, so a copy taken later would hide the change.
    before = std::make_unique<CNX_MatrixManager>(*pNorth->GetMatrixManager());
  }
  CNX_Component* NorthLevel0() { return pNorth->GetMatrixManager()->GetMatrix(0)->GetComponent(0); }
  // The frame may already carry a new ID when it is checked, so the old one is passed separately;
  // 1 is the number North was added with.
  int Check(int nOldID = 1) { return pNorth->CheckTieLinesAfterEdit(&devices, nOldID, *before); }

  // Declaration order matters here: the scope is built from the context, and the devices come
  // after both. Destruction runs the other way round, so the devices go while the context is still
  // in place.
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  Devices devices;
  CNX_AltrivonFrame* pNorth = nullptr;
  std::unique_ptr<CNX_MatrixManager> before;
};

// Listed in the text order that TieLines sorts into, so the two can be compared directly.
const std::vector<std::string> kAllTieLines{"1:0:3>2:0:35", "2:0:36>1:0:6", "2:0:41>1:0:12"};

// Guards the starting point of the other tests. North is added with tie-line mode 0, so the 1
// expected here comes from the World's setup.
TEST(TieLineEditCheck, TheFixtureCarriesItsTieLines) {
  World w;
  EXPECT_EQ(TieLines(w.devices), kAllTieLines);
  EXPECT_EQ(w.pNorth->GetTieLineMode(), 1);
  EXPECT_EQ(RemoteInputs(w.devices, 1, 2), (std::vector<std::string>{"1: 2 7", "9: 4"}));
}

TEST(TieLineEditCheck, MovingTheFirstInputRenumbersAndShiftsWithoutAQuestion) {
  World w;
  // North's inputs move from 0-15 to 16-31, which ends just below South's 32-47, so no overlap
  // arises. The shift is 16: inputs 6 and 12 become 22 and 28, and remote inputs 2 and 7 become 18
  // and 23. Output 3 stays, because the output range did not move.
  w.NorthLevel0()->SetFirstInput(16);
  EXPECT_EQ(w.Check(), 0);
  EXPECT_TRUE(w.ctx.Questions().empty());
  EXPECT_TRUE(w.ctx.Messages().empty());
  EXPECT_EQ(TieLines(w.devices), (std::vector<std::string>{"1:0:3>2:0:35", "2:0:36>1:0:22", "2:0:41>1:0:28"}));
  // North's inputs reached through the downstream connection moved with
  // it; frame 9's did not.
  EXPECT_EQ(RemoteInputs(w.devices, 1, 2), (std::vector<std::string>{"1: 18 23", "9: 4"}));
}

TEST(TieLineEditCheck, EdgeCases) {
  // One row per edit of North's level 0 inputs: the new first input and count, the user's answer,
  // the result (0 to go on, -1 for a refusal), the exact texts and the tie lines left afterwards.
  struct Case {
    const char* name;
    int nFirstInput;
    int nInputs;
    BOOL bYes;
    int nResult;
    std::string question;  // empty: none asked
    std::vector<std::string> after;
    std::string warning;  // the message box; empty: none
  };
  // The texts number ports from 1 while the model counts from 0, so output 36 prints as "Output
  // 37". Tie lines arriving at North are listed ahead of the one leaving it.
  const std::string kLines =
      " - From <South - Video - Output 37> to <North : Video : Input 7>\r\n"
      " - From <South - Video - Output 42> to <North : Video : Input 13>\r\n"
      " - From <North - Video - Output 4> to <South : Video : Input 36>\r\n";
  const std::string kOverlapWith =
      "The offset changes made to frame, North (ID 1), caused an overlap with the following frame\r\n"
      "containing tielines.\r\n\r\n - South (ID 2)\r\n";
  const std::string kOverlapWithout =
      "The offset changes made to frame, North (ID 1), caused an overlap with the following frame\r\n"
      "NOT containing tielines.\r\n\r\n - East (ID 3)\r\n";
  const std::string kShrunk =
      "The size changes made to this frame require the removal of following tielines:\r\n \r\n"
      " - From <South - Video - Output 42> to <North : Video : Input 13>\r\n";
  // Inputs 40-55 meet South's 32-47, so all three tie lines go. Inputs 70-85 meet East's 64-79,
  // which brings a message but no question, and 6 and 12 become 76 and 82. Inputs 0-7 still hold 6
  // but not 12. Inputs 4-11 shift by 4: 6 lands on 10 and stays, 12 lands on 16 and goes, though
  // the question still names its old number.
  const Case cases[] = {
      {"an overlap with a frame carrying tie lines", 40, 16, TRUE, 0,
       kOverlapWith + "\r\n \r\nBecause of the above overlap, the following tielines require removal:\r\n \r\n" +
           kLines,
       {}, ""},
      {"an overlap with a frame without tie lines", 70, 16, TRUE, 0, "",
       {"1:0:3>2:0:35", "2:0:36>1:0:76", "2:0:41>1:0:82"}, kOverlapWithout},
      {"shrinking keeps the threads inside", 0, 8, TRUE, 0, kShrunk, {"1:0:3>2:0:35", "2:0:36>1:0:6"}, ""},
      {"No keeps everything", 0, 8, FALSE, -1, kShrunk, kAllTieLines, ""},
      {"moved and shrunk: judged where they land", 4, 8, TRUE, 0, kShrunk, {"1:0:3>2:0:35", "2:0:36>1:0:10"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh World per row keeps the questions, messages and edits of one case out of the next.
    World w;
    w.ctx.SetYesNoAnswer(c.bYes);
    w.NorthLevel0()->SetFirstInput(c.nFirstInput);
    w.NorthLevel0()->SetInputCount(c.nInputs);
    EXPECT_EQ(w.Check(), c.nResult);
    if (c.question.empty()) {
      EXPECT_TRUE(w.ctx.Questions().empty());
    } else {
      // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it
      // is empty.
      ASSERT_EQ(w.ctx.Questions().size(), 1u);
      EXPECT_EQ(w.ctx.Questions()[0], c.question);
    }
    if (c.warning.empty()) {
      EXPECT_TRUE(w.ctx.Messages().empty());
    } else {
      ASSERT_EQ(w.ctx.Messages().size(), 1u);
      EXPECT_EQ(w.ctx.Messages()[0].text, c.warning);
      EXPECT_EQ(w.ctx.Messages()[0].kind, CNX_EditorContext::kWarning);
    }
    EXPECT_EQ(TieLines(w.devices), c.after);
    EXPECT_EQ(w.pNorth->GetFrameID(), 1);
  }
}

TEST(TieLineEditCheck, RemovedMatricesListTheirLevel) {
  // A matrix that is gone ("The changes made to matrix") and one the
  // frame's page deleted ("The deletion of matrix").
  for (bool bDeleted : {false, true}) {
    SCOPED_TRACE(bDeleted ? "deleted" : "gone");
    World w;
    // Dropping the matrix and adding one with the level 1 partition alone takes level 0 away, and
    // with it the tie lines in both directions.
    w.pNorth->GetMatrixManager()->RemoveAll();
    AddMatrix(*w.pNorth, {{1, 16, 8, 16, 8}});
    // The deletion is noted in the state before the edit, not in the edited frame. Index 0 appears
    // in the text as "matrix 1", and this note alone switches the wording of the question.
    if (bDeleted) w.before->AddRemovedMatrixIndex(0);
    EXPECT_EQ(w.Check(), 0);
    ASSERT_EQ(w.ctx.Questions().size(), 1u);
    EXPECT_EQ(w.ctx.Questions()[0],
              std::string(bDeleted ? "The deletion of matrix 1 requires the removal of the follow tielines:"
                                   : "The changes made to matrix 1 of this frame require the removal of the following "
                                     "tielines:") +
                  "\r\n \r\n"
                  " - From <South - Video - Output 37> to <North : Video : Input 7>\r\n"
                  " - From <South - Video - Output 42> to <North : Video : Input 13>\r\n"
                  " - From <North - Video - Output 4> to <South : Video : Input 36>\r\n");
    EXPECT_TRUE(TieLines(w.devices).empty());
    // South's ports are free again.
    EXPECT_EQ(w.devices.Frame(2)->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetInputPortState(35), 0);
  }
}

TEST(TieLineEditCheck, AStravelMatrixDeletionListsItsLevel) {
  World w;
  // Level 0 is the second partition of this matrix, on 96-103, so the deleted matrix covers a
  // level that is not its first. Output 97 lies inside that range and prints as "Output 98".
  CStravelRouter* pStravel = w.devices.AddStravel(5, "West", {{1, 0, 8, 0, 8}, {0, 96, 8, 96, 8}});
  Commit(w.devices, {Tie(5, 0, 97, 1, 9)});
  // A commit writes every connection again, so the World's come too.
  Commit(w.devices, {Tie(5, 0, 97, 1, 9), Tie(1, 0, 3, 2, 35), Tie(2, 0, 36, 1, 6), Tie(2, 0, 41, 1, 12)});
  // Here the copy is taken from the Stravel frame after the final commit, because the World's own
  // copy describes North.
  auto before = std::make_unique<CNX_MatrixManager>(*pStravel->GetMatrixManager());
  before->AddRemovedMatrixIndex(0);
  pStravel->GetMatrixManager()->RemoveAll();
  EXPECT_EQ(pStravel->CheckTieLinesAfterEdit(&w.devices, 5, *before), 0);
  ASSERT_EQ(w.ctx.Questions().size(), 1u);
  EXPECT_EQ(w.ctx.Questions()[0],
            "The deletion of matrix 1 requires the removal of the follow tielines:\r\n \r\n"
            " - From <West - Video - Output 98> to <North : Video : Input 10>\r\n");
  EXPECT_EQ(TieLines(w.devices), kAllTieLines);
}

TEST(TieLineEditCheck, AFrameIDChangeAloneRenamesEveryConnection) {
  World w;
  // The edit dialog's order is imitated: the frame has its new ID first, then the check receives
  // the old one and renames 1 to 6 on both sides of the tie lines and in the remote inputs. Frame
  // 9's entry keeps its number.
  w.pNorth->SetFrameID(6);
  EXPECT_EQ(w.Check(1), 0);
  EXPECT_TRUE(w.ctx.Questions().empty());
  EXPECT_EQ(w.pNorth->GetFrameID(), 6);
  EXPECT_EQ(TieLines(w.devices), (std::vector<std::string>{"2:0:36>6:0:6", "2:0:41>6:0:12", "6:0:3>2:0:35"}));
  EXPECT_EQ(RemoteInputs(w.devices, 6, 2), (std::vector<std::string>{"6: 2 7", "9: 4"}));
}

TEST(TieLineEditCheck, AFrameWithoutTieLinesPassesWithoutAQuestion) {
  World w;
  CNX_RouterFrame* pEast = w.devices.Frame(3);
  auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(pEast);
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetTieLineMode(), 0);
  CNX_MatrixManager before(*pEast->GetMatrixManager());
  // Even losing all matrices raises no question, since no tie line starts or ends at East.
  pEast->GetMatrixManager()->RemoveAll();
  EXPECT_EQ(pFrame->CheckTieLinesAfterEdit(&w.devices, 3, before), 0);
  EXPECT_TRUE(w.ctx.Questions().empty());
  EXPECT_EQ(TieLines(w.devices), kAllTieLines);
}

class WarningDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
  // A dialog that a test leaves open fails that test here, instead of disturbing a later one.
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
};

TEST_F(WarningDialogTest, ShowsEveryLineEndedAndAnswers) {
  for (int answer : {IDOK, IDCANCEL}) {
    CWarningDialogEx dlg;
    dlg.m_lines.Add("The size changes made to this frame require the removal of following tielines:");
    dlg.m_lines.Add(" ");
    dlg.m_lines.Add(" - From <North - Video - Output 4> to <South : Video : Input 36>");
    uitest::ModalScript script;
    // The script is registered before DoModal, which does not return until the dialog closes; the
    // lambda runs while the dialog is open and its click is what ends it.
    script.Dialog(CWarningDialogEx::IDD, [answer](CDialog& d) {
      CString caption;
      d.GetWindowText(caption);
      EXPECT_EQ(caption, CString("Tieline Change"));
      EXPECT_EQ(uitest::Text(d, CWarningDialogEx::IDC_LINES),
                CString("The size changes made to this frame require the removal of following tielines:\r\n \r\n"
                        " - From <North - Video - Output 4> to <South : Video : Input 36>\r\n"));
      EXPECT_EQ(uitest::Text(d, CWarningDialogEx::IDC_QUESTION),
                CString("Do you want to continue with the frame matrix editing?"));
      EXPECT_EQ(uitest::Text(d, IDOK), CString("Yes"));
      EXPECT_EQ(uitest::Text(d, IDCANCEL), CString("No"));
      // Both rounds show the same dialog, so one picture, from the Yes round, is enough.
      if (answer == IDOK) Picture(d, "tieline-change-warning");
      uitest::Click(d, answer);
    });
    EXPECT_EQ(dlg.DoModal(), answer);
  }
}

}  // namespace
