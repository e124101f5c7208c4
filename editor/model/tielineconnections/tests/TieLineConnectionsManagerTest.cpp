// The tie-line connections manager on small device lists built here: the
// table and its IDs, build and commit (numbering, roles, a database without
// tie lines, a second build that changes nothing, changed frames), the
// connections file, the remote inputs a connection reaches and the editing
// operations.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/model/pollresults/NX_RemoteInputsAddress.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineOutList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TLM_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/tests/TieLineDeviceListFixture.h"
#include "platform/core/Collections.h"
#include "platform/testing/TestEnv.h"

namespace {

using tieline_test::Devices;
using tieline_test::ProgressRecorder;

// Builds one unattached connection: the signal type goes to both ends, and nSignal and nTimeout
// matter only to tests that compare records or file bytes. The result is a raw pointer. Tests
// either hand it to AddConnection and then leave its deletion to the manager, or hold it in a
// unique_ptr when it must stay outside the table.
CNX_TieLineConnectionInfo* Tie(int nSrc, int nSrcLevel, int nOutput, int nDst, int nDstLevel, int nInput,
                               int nSignal = 30, int nTimeout = 60) {
  auto* p = new CNX_TieLineConnectionInfo;
  p->SetSourceFrameID(nSrc);
  p->SetSourceLevel(nSrcLevel);
  p->SetOutputNumber(nOutput);
  p->SetOutputSignalType(nSignal);
  p->SetDestinationFrameID(nDst);
  p->SetDestinationLevel(nDstLevel);
  p->SetInputNumber(nInput);
  p->SetInputSignalType(nSignal);
  p->SetThreadTimeout(nTimeout);
  return p;
}

// The inputs (or outputs) of a frame's level as "source:level:input#number".
std::vector<std::string> Inputs(const CNX_TieLineCapableFrame& frame, int nLevel) {
  std::vector<std::string> out;
  // A level without a record gives a null pInfo, which ends the loop at once. An empty result
  // therefore means either no record for the level or a record without inputs. As an example,
  // "3:1:4#0" is a line from frame 3, level 1, into input 4 of this frame, with connection number
  // 0.
  const CNX_AltrivonTieLineInformation* pInfo = frame.GetTieLineInformationManager()->FindByLevel(nLevel);
  for (int i = 0; pInfo != nullptr && i < pInfo->GetInputCount(); ++i) {
    const CNX_TieLineIN* p = pInfo->GetInList()->GetAt(i);
    out.push_back(std::to_string(p->GetSourceFrameID()) + ":" + std::to_string(p->GetSourceLevel()) + ":" +
                  std::to_string(p->GetInputNumber()) + "#" + std::to_string(p->GetConnectionNumber()));
  }
  return out;
}

// Mirror of Inputs: frame and level are those of the far end, while the port is this frame's own
// output. "2:0:6#0" on frame 1 leaves by output 6 of frame 1 and ends in frame 2, level 0. The
// order is that of the stored list, so a comparison also checks the order in which the commit
// wrote the records.
std::vector<std::string> Outputs(const CNX_TieLineCapableFrame& frame, int nLevel) {
  std::vector<std::string> out;
  const CNX_AltrivonTieLineInformation* pInfo = frame.GetTieLineInformationManager()->FindByLevel(nLevel);
  for (int i = 0; pInfo != nullptr && i < pInfo->GetOutputCount(); ++i) {
    const CNX_TieLineOUT* p = pInfo->GetOutList()->GetAt(i);
    out.push_back(std::to_string(p->GetDestinationFrameID()) + ":" + std::to_string(p->GetDestinationLevel()) + ":" +
                  std::to_string(p->GetOutputNumber()) + "#" + std::to_string(p->GetConnectionNumber()));
  }
  return out;
}

// Gives the levels in stored order, unsorted. Tests use this to see which level's record a commit
// created first.
std::vector<int> Levels(const CNX_TieLineCapableFrame& frame) {
  std::vector<int> levels;
  const CNX_AltrivonTieLineInformationManager* pInfos = frame.GetTieLineInformationManager();
  for (POSITION pos = pInfos->GetHeadPosition(); pos != nullptr;) levels.push_back(pInfos->GetNext(pos)->GetLevel());
  return levels;
}

// A file that cannot be opened yields an empty vector, just as an empty file does. Tests that
// expect bytes fail on a missing file, and tests that expect none accept either case.
std::vector<BYTE> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The manager reports frame IDs in a byte array; they are widened to int here so that they can be
// compared with plain lists. The order is kept as reported, so expectations must name the frames
// in that order.
std::vector<int> Changed(const CNX_TieLineConnectionsManager& manager) {
  CByteArray frames;
  manager.GetChangedFrames(frames);
  std::vector<int> ids;
  for (INT_PTR i = 0; i < frames.GetSize(); ++i) ids.push_back(frames[i]);
  return ids;
}

// Gives each test its own temporary directory and an editor context whose database path points
// into it. Output whose name is derived from the database, such as Studio.mln or Studio.T5, lands
// there and cannot mix with that of another test.
class ConnectionsManager : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("tlmanager");
    m_ctx.SetDatabasePath(m_dir + "/Studio.da4");
  }

  std::string m_dir;
  CNX_EditorContextFixture m_ctx;
  // Declared after m_ctx because it is built from it: members are constructed in declaration order
  // and destroyed in reverse, so the scope ends while the context still exists.
  CNX_EditorContextScope m_scope{m_ctx};
};

TEST_F(ConnectionsManager, TableIDsAndRemoval) {
  CNX_TieLineConnectionsManager manager;
  // A null connection is refused with -1 and uses up no ID, since the first real one below still
  // gets 0.
  EXPECT_EQ(manager.AddConnection(nullptr), -1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.AddConnection(Tie(1, 0, i, 2, 0, i)), i);
  manager.RemoveConnectionAt(0);
  ASSERT_EQ(manager.GetConnectionCount(), 2);
  EXPECT_EQ(manager.GetConnection(0)->GetConnectionID(), 2);  // the last moved into the slot
  EXPECT_EQ(manager.GetConnection(0)->GetInputNumber(), 2);
  // AddConnection returns the ID, not the position: this connection gets ID 0 but stands at index
  // 2, behind IDs 2 and 1.
  EXPECT_EQ(manager.AddConnection(Tie(1, 0, 9, 2, 0, 9)), 0);  // the freed ID comes back
  manager.RemoveConnectionAt(7);                                // out of range: nothing
  EXPECT_EQ(manager.GetConnectionCount(), 3);
  // Removing ID 1 from index 1 moves the last connection, ID 0, into that slot. The table is now
  // ID 2 at index 0 and ID 0 at index 1.
  manager.RemoveConnectionByID(1);
  EXPECT_EQ(manager.FindConnectionByID(1), nullptr);
  // The searches by port return an index, or -1 when nothing matches. The line into input 9 has ID
  // 0 but is found at index 1, so the result fits GetConnection and RemoveConnectionAt, not the
  // calls that take an ID.
  EXPECT_EQ(manager.FindConnectionByInput(2, 0, 9), 1);
  EXPECT_EQ(manager.FindConnectionByOutput(1, 0, 2), 0);
  EXPECT_EQ(manager.FindConnectionByOutput(1, 1, 2), -1);
  // The probe was never added to the manager, so a match must come from its contents and not from
  // its address. Changing the output number alone is enough to lose the match.
  std::unique_ptr<CNX_TieLineConnectionInfo> probe(Tie(1, 0, 9, 2, 0, 9));
  EXPECT_TRUE(manager.ContainsConnection(*probe));
  probe->SetOutputNumber(8);
  EXPECT_FALSE(manager.ContainsConnection(*probe));

  // Copies compare connections in order.
  CNX_TieLineConnectionsManager copy;
  copy = manager;
  EXPECT_TRUE(copy == manager);
  EXPECT_EQ(copy.AddConnection(Tie(3, 0, 0, 4, 0, 0)), 1);  // the copied allocator knows IDs 0 and 2
  EXPECT_TRUE(copy != manager);

  std::vector<CNX_TieLineConnectionInfo*> collected;
  // Frame 4 is the destination of the connection just added, so a frame is matched by that end
  // too. Collecting also sets the handled mark on what it finds; the connection at index 0 does
  // not touch frame 4 and keeps 0.
  copy.CollectFrameConnections(4, collected);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0]->GetHandled(), 1);
  EXPECT_EQ(copy.GetConnection(0)->GetHandled(), 0);
}

TEST_F(ConnectionsManager, TableIsBounded) {
  CNX_TieLineConnectionsManager manager;
  // No device list is built here, and the table takes port numbers up to 5119 as they come. With
  // nothing removed, the IDs run on without gaps, so each returned ID equals the loop counter.
  for (int i = 0; i < CNX_TieLineConnectionsManager::kMaxConnections; ++i) {
    ASSERT_EQ(manager.AddConnection(Tie(1, 0, i, 2, 0, i)), i);
  }
  // A refused connection stays with the caller, which is why the unique_ptr keeps it and only
  // passes the raw pointer. If the manager took it despite returning -1, it would be deleted
  // twice.
  std::unique_ptr<CNX_TieLineConnectionInfo> extra(Tie(1, 0, 0, 2, 0, 0));
  EXPECT_EQ(manager.AddConnection(extra.get()), -1);
  // The number is written out so that a change of kMaxConnections shows up here; the loop above
  // would simply follow the constant.
  EXPECT_EQ(manager.GetConnectionCount(), 5120);
}

// More than 1024 tie lines ending in one frame (on several levels) are all
// written back, and the commit says it worked.
TEST_F(ConnectionsManager, MoreThan1024TieLinesEndingInOneFrameAreAllWrittenBack) {
  Devices devices;
  devices.AddAltrivon(1, {0, 1, 2});
  devices.AddAltrivon(2, {0, 1, 2});
  devices.AddAltrivon(3, {0});
  devices.AddAltrivon(4, {0});
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  // i % 3 picks the level and i / 3 the port, so no two lines share a port on the same level. 1025
  // is 3 * 341 + 2, so levels 0 and 1 get 342 lines each and level 2 gets 341, the sizes checked
  // below.
  for (int i = 0; i < 1025; ++i) ASSERT_GE(manager.AddConnection(Tie(1, i % 3, i / 3, 2, i % 3, i / 3)), 0);
  // One more line into a frame that comes after the full one in the device list. It shows that the
  // commit goes on past frame 2 and brings the model to 1025 + 1 = 1026 connections.
  ASSERT_GE(manager.AddConnection(Tie(3, 0, 1, 4, 0, 2)), 0);
  EXPECT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
  auto* pFrame2 = dynamic_cast<CNX_TieLineCapableFrame*>(devices.FindDeviceByNumber(0, 2));
  auto* pFrame4 = dynamic_cast<CNX_TieLineCapableFrame*>(devices.FindDeviceByNumber(0, 4));
  EXPECT_TRUE(pFrame2->HasTieLines());
  EXPECT_EQ(Inputs(*pFrame2, 0).size(), 342u);
  EXPECT_EQ(Inputs(*pFrame2, 1).size(), 342u);
  EXPECT_EQ(Inputs(*pFrame2, 2).size(), 341u);
  EXPECT_EQ(Inputs(*pFrame4, 0), std::vector<std::string>({"3:0:2#0"}));
  EXPECT_EQ(manager.GetModel()->GetConnectionCount(), 1026);
}

TEST_F(ConnectionsManager, DatabaseWithoutTieLines) {
  Devices devices;
  // The two frames differ in membership: the first stands alone, the second belongs to system 512
  // with role 2. After the commit the lone frame must fall back to role 0, while the member keeps
  // 2.
  CNX_AltrivonFrame* pLone = devices.AddAltrivon(1, {0});
  CNX_AltrivonFrame* pMember = devices.AddAltrivon(2, {0}, 512, 2);
  devices.AddSystem(512, {2}, {});
  // Left-overs of earlier edits: role, delay, ghost frames, remote inputs.
  pLone->SetTieLineMode(1);
  pLone->SetStartupDelay(20);
  pLone->GetGhostFramesList()->Add(600, 7, 0);
  // The list is handed to the frame's access manager and not deleted by the test. The commit must
  // remove it, since no connection refers to it.
  auto* pList = new CNX_TieLineRemoteInputsList;
  pList->AddInput(5, 0, 1);
  pLone->GetRemoteInputsAccessManager()->AddRemoteInputsList(pList);
  pMember->SetStartupDelay(5);

  ProgressRecorder progress;
  CNX_TieLineConnectionsManager manager;
  manager.SetOwnerWindow(&progress);
  // A commit needs a successful build first. Without one it returns its own code, so a caller can
  // tell this from a commit that had nothing to write.
  EXPECT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitNotBuilt);
  // A null device list and a database without tie lines both return 0 connections. IsBuilt is what
  // separates them: it stays false here, and after the next build the commit is accepted.
  EXPECT_EQ(manager.BuildConnections(nullptr, TRUE), 0);
  EXPECT_FALSE(manager.IsBuilt());
  EXPECT_EQ(manager.BuildConnections(&devices, TRUE), 0);
  EXPECT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
  // With no tie lines left, the commit resets the left-overs instead of skipping the frame: role
  // 0, delay -1, no ghost frames, no remote inputs lists. The member below loses its delay in the
  // same way.
  EXPECT_EQ(pLone->GetTieLineMode(), 0);
  EXPECT_EQ(pLone->GetStartupDelay(), -1);
  EXPECT_EQ(pLone->GetGhostFramesList()->GetCount(), 0);
  EXPECT_EQ(pLone->GetRemoteInputsAccessManager()->GetRemoteInputsListCount(), 0);
  EXPECT_EQ(pMember->GetTieLineMode(), 2);
  EXPECT_EQ(pMember->GetStartupDelay(), -1);
  EXPECT_EQ(manager.GetModel()->GetConnectionCount(), 0);
  EXPECT_EQ(manager.GetModel()->GetCombinerSystemCount(), 0);
  // Both frames changed (the left-overs went).
  EXPECT_EQ(Changed(manager), std::vector<int>({1, 2}));

  // The file is still written: the version word and three counts of 0.
  EXPECT_EQ(manager.SaveToFile(), 1);
  EXPECT_EQ(ReadBytes(m_dir + "/Studio.mln"), stored_test::ByteBuilder().W16(3).I32(0).I32(0).I32(0).Get());
  // The owner window is reported to even when there are no connections, with a count of 0 of 0,
  // and then gets a closing call without counts.
  EXPECT_EQ(progress.calls, std::vector<std::string>({"1341:0/0", "1342"}));

  // A second build and commit changes nothing.
  CNX_TieLineConnectionsManager again;
  // A new manager reads the frames as the first commit left them. Its change list is empty because
  // the left-overs that made both frames count as changed are gone.
  again.BuildConnections(&devices, TRUE);
  again.CommitConnections();
  EXPECT_TRUE(Changed(again).empty());
}

// Three Altrivon frames, a Morvessa frame and a combiner system; tie lines
// on levels 0 and 1, added as the poll adds them.
class FourFrames : public ConnectionsManager {
 protected:
  // The base SetUp has to be called explicitly, as this override replaces it; without it there
  // would be no temporary directory or database path for the files. Frames 3 and 4 have level 1
  // only, and frame 4 is of another device class, so the commit is also tested on a frame that is
  // not an Altrivon.
  void SetUp() override {
    ConnectionsManager::SetUp();
    m_p1 = m_devices.AddAltrivon(1, {0, 1});
    m_p2 = m_devices.AddAltrivon(2, {0, 1});
    m_p3 = m_devices.AddAltrivon(3, {1});
    m_p4 = m_devices.AddMorvessa(4, {1});
    m_p1->SetFrameName("North");
    m_p2->SetFrameName("South");
    m_p3->SetFrameName("East");
    m_p4->SetFrameName("Morv");
    // Frames 6, 7 and 8 are not in the device list, so the system has no part in the tie lines
    // here. It appears in the saved file as a record with its member numbers.
    CNX_AltrivonCombinerSystem* pSystem = m_devices.AddSystem(512, {6, 7}, {8});
    pSystem->SetSystemName("Main");
  }

  // Adds the four tie lines with their connectors and commits.
  void BuildAndCommit(CNX_TieLineConnectionsManager& manager) {
    // FALSE is used where a test adds the connections itself; TRUE is used where they are to be
    // read back from the records in the frames.
    manager.BuildConnections(&m_devices, FALSE);
    for (CNX_TieLineConnectionInfo* p : {Tie(1, 0, 5, 2, 0, 3, 4, 60), Tie(1, 0, 6, 2, 0, 1, 4, 60),
                                         Tie(2, 1, 2, 4, 1, 0, 30, 90), Tie(3, 1, 7, 1, 1, 4, 30, 60)}) {
      // The connectors must be filled before the connection is committed, as the saved file holds
      // them. The input side is looked up on the destination frame and the output side on the
      // source frame.
      manager.FillInputConnectors(*p, dynamic_cast<CNX_RouterFrame*>(m_devices.FindDeviceByNumber(0, p->GetDestinationFrameID())));
      manager.FillOutputConnectors(*p, dynamic_cast<CNX_RouterFrame*>(m_devices.FindDeviceByNumber(0, p->GetSourceFrameID())));
      manager.AddConnection(p);
    }
    // The delay goes into the manager's startup list first; the commit then writes it to the
    // frame, where the test reads 25.
    manager.SetStartupEntry(4, 25, 1);
    // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
    // here. It also requires the helper to return void.
    ASSERT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
  }

  Devices m_devices;
  // Pointers to devices created through m_devices. They give the tests direct access to the frames
  // after a commit, and the tests do not delete them.
  CNX_AltrivonFrame* m_p1 = nullptr;
  CNX_AltrivonFrame* m_p2 = nullptr;
  CNX_AltrivonFrame* m_p3 = nullptr;
  CNX_MorvessaRouter* m_p4 = nullptr;
};

TEST_F(FourFrames, CommitWritesTheFramesAndSavesTheModel) {
  CNX_TieLineConnectionsManager manager;
  BuildAndCommit(manager);

  // Frame 1: its incoming tie line (level 1) was written first, its
  // outputs to frame 2 in frame 2's input order.
  EXPECT_EQ(Levels(*m_p1), std::vector<int>({1, 0}));
  // The commit goes through the frames in list order and writes the incoming lines of each, adding
  // the output record to the source frame at the same time. Frame 1's input on level 1 is
  // therefore written before its outputs on level 0, which appear when frame 2 is handled. Output
  // 6 precedes 5 because it ends in input 1 and the other in input 3.
  EXPECT_EQ(Inputs(*m_p1, 1), std::vector<std::string>({"3:1:4#0"}));
  EXPECT_EQ(Outputs(*m_p1, 0), std::vector<std::string>({"2:0:6#0", "2:0:5#1"}));
  // Frame 2: inputs 1 and 3 from frame 1 numbered 0 and 1.
  EXPECT_EQ(Levels(*m_p2), std::vector<int>({0, 1}));
  EXPECT_EQ(Inputs(*m_p2, 0), std::vector<std::string>({"1:0:1#0", "1:0:3#1"}));
  EXPECT_EQ(Outputs(*m_p2, 1), std::vector<std::string>({"4:1:2#0"}));
  EXPECT_EQ(Outputs(*m_p3, 1), std::vector<std::string>({"1:1:7#0"}));
  EXPECT_EQ(Inputs(*m_p4, 1), std::vector<std::string>({"2:1:0#0"}));
  for (const CNX_TieLineCapableFrame* p : std::initializer_list<const CNX_TieLineCapableFrame*>{m_p1, m_p2, m_p3, m_p4}) {
    // One end is enough for role 1: frame 3 has outputs only and frame 4 inputs only.
    EXPECT_EQ(p->GetTieLineMode(), 1);
  }
  EXPECT_EQ(m_p4->GetStartupDelay(), 25);
  EXPECT_EQ(m_p1->GetStartupDelay(), -1);
  // The records of frames 1 and 2 as written by hand.
  auto in = [](int nSrc, int nSrcLevel, int nInput, int nSignal, int nTimeout, int nNumber) {
    auto* p = new CNX_TieLineIN(nSrc, nSrcLevel, nInput, nSignal, nTimeout);
    p->SetConnectionNumber(nNumber);
    return p;
  };
  auto out = [](int nDst, int nDstLevel, int nOutput, int nSignal, int nNumber) {
    auto* p = new CNX_TieLineOUT(nDst, nDstLevel, nOutput, nSignal);
    p->SetConnectionNumber(nNumber);
    return p;
  };
  // The record is put into the manager first and then filled through the returned pointer, so the
  // order of the calls sets the order of the levels.
  auto level = [](CNX_AltrivonTieLineInformationManager& infos, int nLevel) {
    auto* p = new CNX_AltrivonTieLineInformation;
    p->SetLevel(nLevel);
    infos.Add(p);
    return p;
  };
  // Comparing whole managers also covers signal types and timeouts, which the text forms from
  // Inputs and Outputs leave out.
  CNX_AltrivonTieLineInformationManager expected1;
  level(expected1, 1)->AddInput(in(3, 1, 4, 30, 60, 0));
  CNX_AltrivonTieLineInformation* p10 = level(expected1, 0);
  p10->AddOutput(out(2, 0, 6, 4, 0));
  p10->AddOutput(out(2, 0, 5, 4, 1));
  EXPECT_TRUE(*m_p1->GetTieLineInformationManager() == expected1);
  CNX_AltrivonTieLineInformationManager expected2;
  CNX_AltrivonTieLineInformation* p20 = level(expected2, 0);
  p20->AddInput(in(1, 0, 1, 4, 60, 0));
  p20->AddInput(in(1, 0, 3, 4, 60, 1));
  level(expected2, 1)->AddOutput(out(4, 1, 2, 30, 0));
  EXPECT_TRUE(*m_p2->GetTieLineInformationManager() == expected2);
  EXPECT_EQ(m_p1->GetGhostFramesList()->GetCount(), 0);

  // The argument is a database path; the connections file goes beside it under the same name with
  // the ending mln.
  ASSERT_EQ(manager.SaveToFile((m_dir + "/Saved.da4").c_str()), 1);
  using stored_test::ByteBuilder;
  // connection ID, number, source frame, level, output, w16 signal, destination
  // frame, level, input, w16 signal, timeout, system, no remote inputs, one
  // connector at each end (ports map to connectors one to one).
  auto connection = [](int nID, int nNumber, int nSrc, int nSrcLevel, int nOut, int nSig, int nDst, int nDstLevel,
                       int nIn, int nTimeout) {
    // Builds the bytes of one connection that has no combiner system (-1), no remote inputs and a
    // single connector at each end. The input connector comes before the output connector, the
    // reverse of the order of the ports earlier in the record.
    return ByteBuilder()
        .W16(2).I32(nID).I32(nNumber).I32(nSrc).I32(nSrcLevel).I32(nOut).W16(nSig)
        .I32(nDst).I32(nDstLevel).I32(nIn).W16(nSig).I32(nTimeout).I32(-1)
        .W16(1).I32(0)
        .W16(1).I32(-1).I32(1).I32(nIn).I32(1).I32(nOut)
        .Get();
  };
  // The IDs follow the order in which the commit met the lines, not the order in which
  // BuildAndCommit added them: the line from frame 3 was added last but has ID 0. The second
  // value, the number, starts at 0 again for each pair of frames, so only the second line from 1
  // to 2 has number 1.
  const std::vector<BYTE> expected =
      ByteBuilder()
          .W16(3)
          .I32(4)
          .Append(connection(0, 0, 3, 1, 7, 30, 1, 1, 4, 60))
          .Append(connection(1, 0, 1, 0, 6, 4, 2, 0, 1, 60))
          .Append(connection(2, 1, 1, 0, 5, 4, 2, 0, 3, 60))
          .Append(connection(3, 0, 2, 1, 2, 30, 4, 1, 0, 90))
          .I32(4)
          .W16(2).I32(3).I32(-1).W16(0).Text32("East")  // registered before its outputs were written
          .W16(2).I32(1).I32(-1).W16(1).Text32("North")
          .W16(2).I32(2).I32(-1).W16(1).Text32("South")
          .W16(2).I32(4).I32(-1).W16(1).Text32("Morv")
          .I32(1)
          .W16(1).I32(512).I32(0).I32(256).I32(256).I32(0).I32(0)
          .W16(12).W16(51).W16(0).W16(0).W16(0).I32(0).I32(0)
          .Text32("Main").I32(2).I32(6).I32(7).I32(1).I32(8)
          .Get();
  // The whole file is compared, so a missing, additional or shifted byte fails the test as well as
  // a wrong value.
  EXPECT_EQ(ReadBytes(m_dir + "/Saved.mln"), expected);
}

// Three frames: East (3) feeds only North (1), which is earlier in the
// list; North feeds South (2) twice. The connections file as written out
// by hand from its layout: the model version, the connections in the
// order the commit added them (North's incoming first, then South's in
// input order), the frames in the order first met with the role each had
// then, and the combiner system.
TEST_F(ConnectionsManager, ConnectionsFileOfThreeFramesByItsLayout) {
  Devices devices;
  CNX_AltrivonFrame* pNorth = devices.AddAltrivon(1, {0, 1});
  CNX_AltrivonFrame* pSouth = devices.AddAltrivon(2, {0});
  CNX_AltrivonFrame* pEast = devices.AddAltrivon(3, {1});
  pNorth->SetFrameName("North");
  pSouth->SetFrameName("South");
  pEast->SetFrameName("East");
  CNX_AltrivonCombinerSystem* pSystem = devices.AddSystem(512, {6, 7}, {8});
  pSystem->SetSystemName("Main");
  // Each field gets a different value, so two fields written in the wrong order change the bytes.
  // With equal values, such as the 256 and 256 in the test above, a swap would go unseen.
  pSystem->SetCombLevel(2);
  pSystem->SetCombNumSources(64);
  pSystem->SetCombNumDests(32);
  pSystem->SetCombFirstSource(16);
  pSystem->SetCombFirstDest(8);
  pSystem->SetCombFrameType(7);
  pSystem->SetCombSignalType(30);
  pSystem->SetMinCost(3);
  pSystem->SetCombHasDualOutput(1);
  pSystem->SetCombHasOutputMon(0);
  pSystem->SetCombStartingSourceOffset(4);
  pSystem->SetCombStartingDestOffset(5);

  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  CNX_TieLineConnectionInfo* pEastNorth = Tie(3, 1, 7, 1, 1, 4, 30, 60);
  CNX_TieLineRemoteInputsList reach;
  // Added as 9 and then 2 on purpose: the file must hold them in ascending order, 2 before 9. Both
  // belong to the same frame and level, so they form one entry with two inputs.
  reach.AddInput(3, 1, 9);
  reach.AddInput(3, 1, 2);
  pEastNorth->SetRemoteInputsList(&reach);
  // East's line is added first here and also gets ID 0. South's two lines are added with input 3
  // before input 1, and the commit turns them round: input 1 gets ID 1 and input 3 gets ID 2.
  for (CNX_TieLineConnectionInfo* p : {pEastNorth, Tie(1, 0, 5, 2, 0, 3, 4, 60), Tie(1, 0, 6, 2, 0, 1, 4, 60)}) {
    manager.FillInputConnectors(*p, dynamic_cast<CNX_RouterFrame*>(devices.FindDeviceByNumber(0, p->GetDestinationFrameID())));
    manager.FillOutputConnectors(*p, dynamic_cast<CNX_RouterFrame*>(devices.FindDeviceByNumber(0, p->GetSourceFrameID())));
    manager.AddConnection(p);
  }
  ASSERT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
  // The file checked below still gives East role 0. The model takes the role when it first meets
  // East, as the source of North's incoming line, and East becomes a thread after that. Frame and
  // file are expected to differ here.
  EXPECT_EQ(pEast->GetTieLineMode(), 1) << "the frame itself is a thread after the commit";
  ASSERT_EQ(manager.SaveToFile((m_dir + "/Three.da4").c_str()), 1);

  using stored_test::ByteBuilder;
  const std::vector<BYTE> expected =
      ByteBuilder()
          .W16(3)  // model version
          .I32(3)  // connections
          // East 3, level 1, output 7 -> North 1, level 1, input 4: ID 0, number 0
          .W16(2).I32(0).I32(0).I32(3).I32(1).I32(7).W16(30).I32(1).I32(1).I32(4).W16(30).I32(60).I32(-1)
          .W16(1).I32(1).W16(1).I32(3).I32(1).I32(2).I32(2).I32(9)  // remote inputs: East level 1, inputs 2 and 9
          .W16(1).I32(-1).I32(1).I32(4).I32(1).I32(7)                // connectors
          // North 1, level 0, output 6 -> South 2, input 1: ID 1, number 0
          .W16(2).I32(1).I32(0).I32(1).I32(0).I32(6).W16(4).I32(2).I32(0).I32(1).W16(4).I32(60).I32(-1)
          .W16(1).I32(0)
          .W16(1).I32(-1).I32(1).I32(1).I32(1).I32(6)
          // North 1, level 0, output 5 -> South 2, input 3: ID 2, number 1
          .W16(2).I32(2).I32(1).I32(1).I32(0).I32(5).W16(4).I32(2).I32(0).I32(3).W16(4).I32(60).I32(-1)
          .W16(1).I32(0)
          .W16(1).I32(-1).I32(1).I32(3).I32(1).I32(5)
          .I32(3)  // frames: ID, system, role, name
          .W16(2).I32(3).I32(-1).W16(0).I32(4).U8('E').U8('a').U8('s').U8('t')
          .W16(2).I32(1).I32(-1).W16(1).I32(5).U8('N').U8('o').U8('r').U8('t').U8('h')
          .W16(2).I32(2).I32(-1).W16(1).I32(5).U8('S').U8('o').U8('u').U8('t').U8('h')
          .I32(1)  // combiner systems
          .W16(1).I32(512).I32(2).I32(64).I32(32).I32(16).I32(8)
          .W16(7).W16(30).W16(3).W16(1).W16(0)
          .I32(4).I32(5)
          .I32(4).U8('M').U8('a').U8('i').U8('n')
          .I32(2).I32(6).I32(7)
          .I32(1).I32(8)
          .Get();
  EXPECT_EQ(ReadBytes(m_dir + "/Three.mln"), expected);
}

TEST_F(FourFrames, SecondBuildChangesNothingAndRemovalListsBothFrames) {
  {
    // The block ends the first manager before the second one builds, so the four connections found
    // next can only come from the records in the frames.
    CNX_TieLineConnectionsManager first;
    BuildAndCommit(first);
  }
  CNX_TieLineConnectionsManager second;
  ASSERT_EQ(second.BuildConnections(&m_devices, TRUE), 4);
  // Joined back whole: both ends, numbers and connectors.
  const int nIndex = second.FindConnectionByInput(2, 0, 3);
  // Stops here if the line is missing, because GetConnection below needs a valid index.
  ASSERT_GE(nIndex, 0);
  const CNX_TieLineConnectionInfo* p = second.GetConnection(nIndex);
  // Number 1 is the line's place among those from frame 1 to frame 2, where input 1 has number 0.
  // The output record read from frame 1 must carry the same number, as it is what ties the two
  // ends together.
  EXPECT_EQ(p->GetIndex(), 1);
  EXPECT_EQ(p->GetOutputNumber(), 5);
  EXPECT_EQ(p->GetOutputRecord().GetConnectionNumber(), 1);
  // The test did not call the connector functions on this manager; the build itself filled both
  // ends from the ports.
  EXPECT_EQ(p->GetPhysicalConnectors().GetOutputConnectorAt(0), 5);
  EXPECT_EQ(p->GetPhysicalConnectors().GetInputConnectorAt(0), 3);
  EXPECT_EQ(second.GetStartupDelay(4), 25);
  // Taken after the build and before the commit, so that a commit which rewrites a frame with
  // different contents shows up even if the change list is empty.
  const std::vector<WORD> before = {m_p1->GetTieLineChecksum(), m_p2->GetTieLineChecksum(),
                                    m_p3->GetTieLineChecksum(), m_p4->GetTieLineChecksum()};
  ASSERT_EQ(second.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
  EXPECT_TRUE(Changed(second).empty());
  EXPECT_EQ(before, std::vector<WORD>({m_p1->GetTieLineChecksum(), m_p2->GetTieLineChecksum(),
                                       m_p3->GetTieLineChecksum(), m_p4->GetTieLineChecksum()}));

  CNX_TieLineConnectionsManager third;
  third.BuildConnections(&m_devices, TRUE);
  // Removing from the table alone leaves the frames as they are; the commit that follows writes
  // the removal to both of them.
  third.RemoveConnectionAt(third.FindConnectionByInput(1, 1, 4));  // 3 -> 1 on level 1
  third.CommitConnections();
  // Frame 1 lost an input and frame 3 an output, so both ends must be listed. Frames 2 and 4 keep
  // their lines and stay out.
  EXPECT_EQ(Changed(third), std::vector<int>({1, 3}));
  // This was frame 3's only line, so it falls back to role 0. Frame 1 still has its outputs to
  // frame 2.
  EXPECT_EQ(m_p3->GetTieLineMode(), 0);
  EXPECT_FALSE(m_p3->HasTieLines());
}

TEST_F(ConnectionsManager, NumberingAndRolesThroughACommit) {
  Devices devices;
  CNX_AltrivonFrame* pA = devices.AddAltrivon(1, {0});
  CNX_AltrivonFrame* pB = devices.AddAltrivon(2, {0}, 512, 3);
  CNX_AltrivonFrame* pC = devices.AddAltrivon(3, {0});
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  // Lines are added with input 7 before input 3, so numbering by order of adding would give a
  // different result. The commit numbers by input: input 3 gets 0 and input 7 gets 1. The line
  // from frame 2 starts at 0 again, as the count runs separately for each source frame.
  manager.AddConnection(Tie(1, 0, 1, 3, 0, 7));
  manager.AddConnection(Tie(1, 0, 2, 3, 0, 3));
  manager.AddConnection(Tie(2, 0, 4, 3, 0, 9));
  manager.CommitConnections();
  EXPECT_EQ(Inputs(*pC, 0), std::vector<std::string>({"1:0:3#0", "1:0:7#1", "2:0:9#0"}));
  // The source lists its outputs in the order of the destination's inputs: output 2 ends in input
  // 3 and comes first, output 1 ends in input 7 and follows.
  EXPECT_EQ(Outputs(*pA, 0), std::vector<std::string>({"3:0:2#0", "3:0:1#1"}));
  EXPECT_EQ(pA->GetTieLineMode(), 1);
  EXPECT_EQ(pB->GetTieLineMode(), 3);  // a system member keeps its role
  EXPECT_EQ(pC->GetTieLineMode(), 1);
}

TEST_F(ConnectionsManager, GhostFramesOfThreadsIntoPrimaryFrames) {
  Devices devices;
  CNX_AltrivonFrame* pSource = devices.AddAltrivon(1, {0});
  devices.AddAltrivon(5, {0}, 512, 2);
  devices.AddSystem(512, {5}, {});
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  // Two lines into the same primary frame must give a single ghost entry, with the system's number
  // as its ID and frame 5 listed once.
  manager.AddConnection(Tie(1, 0, 1, 5, 0, 2));
  manager.AddConnection(Tie(1, 0, 3, 5, 0, 4));
  manager.CommitConnections();
  ASSERT_EQ(pSource->GetGhostFramesList()->GetCount(), 1);
  const CNX_GhostFrames* pGhost = pSource->GetGhostFramesList()->GetAt(0);
  EXPECT_EQ(pGhost->GetGhostID(), 512);
  EXPECT_EQ(pGhost->GetMemberCount(), 1);
  EXPECT_EQ(pGhost->GetMemberAt(0), 5);
  EXPECT_EQ(manager.GetModel()->GetCombinerSystemCount(), 1);
}

TEST_F(ConnectionsManager, ChangeFrameIDOnAFrameWithoutConnections) {
  Devices devices;
  CNX_AltrivonFrame* pLone = devices.AddAltrivon(6, {0});
  devices.AddAltrivon(1, {0});
  devices.AddAltrivon(2, {0});
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  CNX_TieLineConnectionInfo* p = Tie(1, 0, 1, 2, 0, 1);
  // Gives the connection an entry for frame 6 although no line starts or ends there, so the
  // renumbering has something to change outside the connection's own ends.
  p->GetRemoteInputsList().AddInput(6, 0, 3);
  manager.AddConnection(p);
  // With no connection at frame 6 the call returns 0 and the device keeps its number. Entries
  // naming the frame in the remote inputs of other connections are still changed, here from 6 to
  // 16.
  EXPECT_EQ(manager.ChangeFrameID(6, 16), 0);
  EXPECT_EQ(pLone->GetFrameID(), 6);
  EXPECT_EQ(p->GetRemoteInputsList().GetAt(0)->GetFrameID(), 16);
  // Frame 2 is the destination of a connection, so this time the device is renumbered together
  // with that end.
  EXPECT_EQ(manager.ChangeFrameID(2, 12), 1);
  EXPECT_EQ(p->GetDestinationFrameID(), 12);
  EXPECT_NE(devices.FindDeviceByNumber(0, 12), nullptr);
}

TEST_F(ConnectionsManager, ReachOfAChainAndOfLevelsThatDiffer) {
  Devices devices;
  CNX_AltrivonFrame* pA = devices.AddAltrivon(1, {0, 1});
  CNX_AltrivonFrame* pB = devices.AddAltrivon(2, {0});
  devices.AddAltrivon(3, {0, 1});
  // The tie lines use ports: input 0 of B and C, output 0 of A and B.
  pB->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetInputPortState(0, 1);
  ProgressRecorder progress;
  CNX_TieLineConnectionsManager manager;
  manager.SetOwnerWindow(&progress);
  manager.BuildConnections(&devices, FALSE);
  CNX_TieLineConnectionInfo* pAB = Tie(1, 0, 0, 2, 0, 0);
  CNX_TieLineConnectionInfo* pBC = Tie(2, 0, 0, 3, 0, 0);
  CNX_TieLineConnectionInfo* pAC = Tie(1, 1, 0, 3, 1, 5);
  CNX_TieLineConnectionInfo* pCross = Tie(1, 0, 1, 3, 1, 1);
  // An entry from before the rebuild, on the source's level. The line runs from level 0 to level
  // 1, so the rebuild must remove it and not merely refrain from adding new ones.
  pCross->GetRemoteInputsList().AddInput(1, 0, 4);
  for (CNX_TieLineConnectionInfo* p : {pAB, pBC, pAC, pCross}) manager.AddConnection(p);
  manager.RebuildRemoteInputs();

  // Writes each entry as "frame:level:number of inputs". The frames here have 16 inputs, so 16
  // means that none is in use and 15 that one has been left out.
  auto entries = [](const CNX_TieLineConnectionInfo* p) {
    std::vector<std::string> out;
    const CNX_TieLineRemoteInputsList& list = p->GetRemoteInputsList();
    for (int e = 0; e < list.GetCount(); ++e) {
      out.push_back(std::to_string(list.GetAt(e)->GetFrameID()) + ":" + std::to_string(list.GetAt(e)->GetLevel()) +
                    ":" + std::to_string(list.GetAt(e)->GetInputCount()));
    }
    return out;
  };
  // Nothing arrives at frame 1, so its own inputs are all that the line to frame 2 can carry. The
  // line from 2 to 3 also reaches back to frame 1 through the line between 1 and 2.
  EXPECT_EQ(entries(pAB), std::vector<std::string>({"1:0:16"}));
  EXPECT_EQ(entries(pBC), std::vector<std::string>({"2:0:15", "1:0:16"}));  // B's input 0 carries a tie line
  EXPECT_EQ(entries(pAC), std::vector<std::string>({"1:1:16"}));
  EXPECT_TRUE(entries(pCross).empty());  // level 0 to level 1
  // Input 0 of frame 2 is taken by the incoming line, so the list of free inputs starts at 1.
  EXPECT_EQ(pBC->GetRemoteInputsList().GetAt(0)->GetInputAt(0), 1);
  // Progress is reported once for each connection, counting from 1 up to the total. Messages are
  // pumped at least as often, but the exact number is left open.
  EXPECT_EQ(progress.calls, std::vector<std::string>({"1341:1/4", "1341:2/4", "1341:3/4", "1341:4/4"}));
  EXPECT_GE(progress.pumps, 4);

  // A second rebuild drops inputs that came into use since.
  pA->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetInputPortState(2, 1);
  // The entry from the first rebuild is kept and trimmed rather than made anew: input 2 is now in
  // use and goes, leaving 15 of the 16.
  manager.RebuildRemoteInputs();
  EXPECT_EQ(entries(pAB), std::vector<std::string>({"1:0:15"}));
  EXPECT_EQ(pAB->GetRemoteInputsList().GetAt(0)->FindInput(2), -1);
}

// The rebuild follows the tie lines through an index of the connections
// arriving at each frame; a reach table (which scans the list) must name
// the same frames and levels for every connection, also after tie lines
// are removed and added.
TEST_F(ConnectionsManager, RebuiltRemoteInputsFollowTheReachOfEveryConnection) {
  Devices devices;
  for (int id = 1; id <= 6; ++id) devices.AddAltrivon(id, {0, 1});
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  // A cycle 1 > 2 > 3 > 1, fan-in at 3, a branch 2 > 4 > 6 and one level-1 line.
  int input = 0;
  // The counter gives every line its own port number, so no two lines compete for an input or
  // output.
  for (auto [from, to] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}, {4, 3}, {5, 3}, {1, 5}, {2, 4}, {4, 6}}) {
    manager.AddConnection(Tie(from, 0, input, to, 0, input));
    ++input;
  }
  manager.AddConnection(Tie(6, 1, 0, 5, 1, 0));

  // Gets the expected answer from the reach table. Sets are used because the two ways may find the
  // frames in a different order, and only which frames and levels are named is compared.
  auto reached = [&manager](const CNX_TieLineConnectionInfo* p) {
    CNX_RemoteInputsAddress reach;
    manager.FillReachTable(reach, *p);
    std::set<std::pair<int, int>> out;
    for (int r = 0; r < reach.GetCount(); ++r) {
      const CNX_RemoteInputsAddress::Entry e = reach.GetEntry(r);
      if (e.nVisited != 0 && e.nLevel == p->GetSourceLevel() && e.nLevel == p->GetDestinationLevel()) {
        out.insert({e.nFrameID, e.nLevel});
      }
    }
    return out;
  };
  auto listed = [](const CNX_TieLineConnectionInfo* p) {
    std::set<std::pair<int, int>> out;
    const CNX_TieLineRemoteInputsList& list = p->GetRemoteInputsList();
    for (int e = 0; e < list.GetCount(); ++e) out.insert({list.GetAt(e)->GetFrameID(), list.GetAt(e)->GetLevel()});
    return out;
  };
  auto expectSame = [&](const char* when) {
    // Rebuilds first, then compares, so each call checks the lists against the connections as they
    // are at that moment, including entries kept from the call before.
    manager.RebuildRemoteInputs();
    for (int c = 0; c < manager.GetConnectionCount(); ++c) {
      const CNX_TieLineConnectionInfo* p = manager.GetConnection(c);
      EXPECT_EQ(listed(p), reached(p)) << when << ": " << p->GetSourceFrameID() << " > " << p->GetDestinationFrameID();
    }
  };
  expectSame("built");
  EXPECT_EQ(listed(manager.GetConnection(0)).size(), 5u);  // 1 > 2 reaches 1, 3, 2, 4, 5 back from 1

  manager.RemoveConnectionAt(2);  // 3 > 1 goes: the cycle opens
  expectSame("after a removal");
  // Closes a different loop, 1 > 2 > 4 > 6 > 1, so the walk must again stop at frames it has
  // already followed. The next line adds a second arrival at frame 4, on level 1.
  manager.AddConnection(Tie(6, 0, 9, 1, 0, 9));
  manager.AddConnection(Tie(6, 1, 9, 4, 1, 9));
  expectSame("after additions");
}

TEST_F(ConnectionsManager, RemoveSystemConnectionsInAndOutOfASystem) {
  Devices devices;
  CNX_AltrivonFrame* pOutside = devices.AddAltrivon(1, {0});
  CNX_AltrivonFrame* pPrimary = devices.AddAltrivon(5, {0}, 512, 2);
  CNX_AltrivonFrame* pCombiner = devices.AddAltrivon(6, {0}, 512, 3);
  devices.AddAltrivon(2, {0});
  devices.AddSystem(512, {5}, {6});
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  CNX_TieLineConnectionInfo* pInto = Tie(1, 0, 0, 5, 0, 0);  // enters the system
  pInto->SetRemoteInputsID(0);
  CNX_TieLineConnectionInfo* pOut = Tie(6, 0, 1, 2, 0, 1);   // leaves it
  pOut->SetRemoteInputsID(3);
  CNX_TieLineConnectionInfo* pInside = Tie(5, 0, 2, 6, 0, 2);
  // Carrying the system's ID marks this line as one inside the system. It must survive the
  // removal, although both of its frames are members.
  pInside->SetCombinerSystemID(512);
  pInside->GetRemoteInputsList().AddInput(5, 0, 1);
  CNX_TieLineConnectionInfo* pElsewhere = Tie(1, 0, 3, 2, 0, 3);
  pElsewhere->GetRemoteInputsList().AddInput(5, 0, 1);
  // Two entries, one for the primary frame and one for an outside frame, so that the test can tell
  // dropping one entry from clearing the list.
  pElsewhere->GetRemoteInputsList().AddInput(1, 0, 1);
  for (CNX_TieLineConnectionInfo* p : {pInto, pOut, pInside, pElsewhere}) manager.AddConnection(p);
  // The ports the tie lines use.
  pPrimary->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetInputPortState(0, 1);
  pCombiner->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetOutputPortState(1, 1);
  pOutside->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetOutputPortState(0, 1);
  auto* pFrame2 = dynamic_cast<CNX_AltrivonFrame*>(devices.FindDeviceByNumber(0, 2));
  pFrame2->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetInputPortState(1, 1);

  // An unknown system removes nothing, and the call returns the number of connections removed: 0
  // here, 2 for system 512.
  EXPECT_EQ(manager.RemoveSystemConnections(513), 0);
  EXPECT_EQ(manager.RemoveSystemConnections(512), 2);
  ASSERT_EQ(manager.GetConnectionCount(), 2);
  // The one that entered was removed without release; the one that left
  // was released first.
  EXPECT_EQ(pOutside->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetOutputPortState(0), 1);
  EXPECT_EQ(pPrimary->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetInputPortState(0), 1);
  EXPECT_EQ(pCombiner->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetOutputPortState(1), 0);
  EXPECT_EQ(pFrame2->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetInputPortState(1), 0);
  // The rest lost the primary frame's remote inputs.
  EXPECT_EQ(pInside->GetRemoteInputsList().GetCount(), 0);
  ASSERT_EQ(pElsewhere->GetRemoteInputsList().GetCount(), 1);
  EXPECT_EQ(pElsewhere->GetRemoteInputsList().GetAt(0)->GetFrameID(), 1);
}

TEST_F(ConnectionsManager, MarkedAndFrameConnectionsAreReleased) {
  Devices devices;
  CNX_AltrivonFrame* pA = devices.AddAltrivon(1, {0});
  CNX_AltrivonFrame* pB = devices.AddAltrivon(2, {0});
  devices.AddAltrivon(3, {0});
  auto* pList = new CNX_TieLineRemoteInputsList;
  // The ID given by frame 2's access manager is stored in the connection below, which is how the
  // removal finds the list that belongs to the line.
  const int nListID = pB->GetRemoteInputsAccessManager()->AddRemoteInputsList(pList);
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  CNX_TieLineConnectionInfo* pAB = Tie(1, 0, 4, 2, 0, 5);
  pAB->SetRemoteInputsID(nListID);
  pAB->SetRemovalMark(1);
  CNX_TieLineConnectionInfo* pCB = Tie(3, 0, 1, 2, 0, 6);
  // Gives the other line an entry for frame 1, so that removing frame 1's connections later has
  // something to drop even though no line touches that frame any more.
  pCB->GetRemoteInputsList().AddInput(1, 0, 2);
  manager.AddConnection(pAB);
  manager.AddConnection(pCB);
  CNX_Component* pOut = pA->GetMatrixManager()->GetMatrix(0)->GetComponent(0);
  CNX_Component* pIn = pB->GetMatrixManager()->GetMatrix(0)->GetComponent(0);
  pOut->SetOutputPortState(4, 1);
  pIn->SetInputPortState(5, 1);
  // The argument names a frame whose ports are left as they are: output 4 of frame 1 still reads
  // 1, while input 5 of frame 2 is freed and its remote inputs list removed. The marked connection
  // itself goes in either case.
  EXPECT_EQ(manager.RemoveMarkedConnections(1), 1);  // frame 1 skipped
  EXPECT_EQ(pOut->GetOutputPortState(4), 1);
  EXPECT_EQ(pIn->GetInputPortState(5), 0);
  EXPECT_EQ(pB->GetRemoteInputsAccessManager()->GetRemoteInputsListCount(), 0);
  // Returns 0 because frame 1's only connection went with the marked ones. The call still clears
  // the frame's entries from the remote inputs of the lines that stay.
  EXPECT_EQ(manager.RemoveFrameConnections(1), 0);
  EXPECT_EQ(pCB->GetRemoteInputsList().GetCount(), 0);  // frame 1's entries dropped
  EXPECT_EQ(manager.RemoveFrameConnections(3), 1);
  EXPECT_EQ(manager.GetConnectionCount(), 0);
}

TEST_F(ConnectionsManager, StartupList) {
  CNX_TieLineConnectionsManager manager;
  manager.AddConnection(Tie(1, 0, 0, 2, 0, 0));
  // The last argument is the in-use value. Both entries start with 0, and the refresh below has to
  // set it for frame 1, which has a connection.
  manager.SetStartupEntry(1, 30, 0);
  manager.SetStartupEntry(9, 40, 0);
  // Frame 1 is already in the list and keeps its delay of 30; frame 3 is new.
  manager.AddStartupFrames(1, 3);
  EXPECT_TRUE(manager.SetStartupDelay(3, 12));
  // A delay can be set only for a frame that has an entry. For frame 4 the call returns FALSE and
  // adds nothing, so its delay still reads -1.
  EXPECT_FALSE(manager.SetStartupDelay(4, 12));
  EXPECT_EQ(manager.GetStartupDelay(3), 12);
  EXPECT_EQ(manager.GetStartupDelay(4), -1);
  manager.RefreshStartupList();  // keeps the frames of connections, adds frame 2
  std::vector<std::string> entries;
  for (const auto& e : manager.GetStartupList()) {
    entries.push_back(std::to_string(e.nFrameID) + ":" + std::to_string(e.nDelay) + ":" + std::to_string(e.nInUse));
  }
  // Frames 9 and 3 are dropped, as neither has a connection; the delay of 12 given to frame 3 does
  // not save it. Frame 1 keeps 30, and frame 2 comes in with -1, the value for no delay set.
  EXPECT_EQ(entries, std::vector<std::string>({"1:30:1", "2:-1:1"}));
  manager.ClearStartupList();
  EXPECT_TRUE(manager.GetStartupList().empty());
}

TEST_F(ConnectionsManager, ThreadFilesOfThreadFramesAndMembers) {
  Devices devices;
  devices.AddAltrivon(1, {0});
  devices.AddAltrivon(5, {0}, 512, 2);
  devices.AddAltrivon(6, {0}, 512, 3);
  devices.AddMorvessa(7, {0});  // no tie lines: no file
  devices.AddSystem(512, {5}, {6});
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, FALSE);
  manager.AddConnection(Tie(1, 0, 0, 5, 0, 0));
  manager.CommitConnections();
  // Called after the commit, which gives frame 1 the thread role. Frame 6 has no line of its own
  // and gets a file as a member of the system.
  manager.WriteThreadFiles();
  std::ifstream member(m_dir + "/Studio.T5", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(member)), std::istreambuf_iterator<char>());
  // Looks for the closing part of the file rather than comparing it whole, so the lines before it
  // are not fixed here. The number before the system name is its length: "New System" has 10
  // characters.
  EXPECT_NE(text.find("\r\nG:512, 1, 256, 256, 0\r\nH: 0, 0, 1, 1, 5, 6\r\nX:0,0,0\r\nN:10,New System\r\n\r\nZ:TIE "
                      "LINE CONFIG END\r\n"),
            std::string::npos);
  EXPECT_FALSE(ReadBytes(m_dir + "/Studio.T1").empty());
  EXPECT_FALSE(ReadBytes(m_dir + "/Studio.T6").empty());
  // An empty result fits both a missing file and an empty one, as ReadBytes does not tell them
  // apart.
  EXPECT_TRUE(ReadBytes(m_dir + "/Studio.T7").empty());
}

TEST_F(ConnectionsManager, SaveFailsWhenTheFileCannotBeWritten) {
  CNX_TieLineConnectionsManager manager;
  // The folder does not exist and is not created. The failure is reported as 0, against 1 for a
  // file that was written.
  EXPECT_EQ(manager.SaveToFile((m_dir + "/missing/folder/Studio.da4").c_str()), 0);
  // Without an argument the target is derived from the context's database path, so the path is
  // changed there and not passed in.
  m_ctx.SetDatabasePath("");
  EXPECT_EQ(manager.SaveToFile(), 0);
}

}  // namespace
