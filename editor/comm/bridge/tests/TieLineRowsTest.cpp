// Tie lines through the router service: the save replaces the service's
// tie lines and remote inputs (in batches of at most 9,999), the load
// rebuilds the frames' tie-line tables, roles and ghost frames.
#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/comm/bridge/tests/MatrixFixture.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_GenericRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// T must be the class that the type code creates. The frame gets one matrix on level 0, where
// InputsOn and OutputsOn look, and the frame ID is the number that Tie refers to. nPorts has to
// cover the inputs and outputs a test names.
template <class T>
T* AddFrame(CNX_DeviceList& list, int type, int nFrameID, int nPorts = 16) {
  T* pFrame = Add<T>(list, type);
  pFrame->SetFrameID(nFrameID);
  pFrame->GetMatrixManager()->AddMatrix(LevelMatrix(4, nPorts, {0}));
  return pFrame;
}

// Writes the connections into the frames of the list, as the editor does.
void Commit(CNX_DeviceList& list, const std::vector<CNX_TieLineConnectionInfo*>& ties) {
  // The manager works on its own set of connections: it reads the frames, takes the new ties, and
  // changes the frames only on commit. It returns nothing because the ASSERT macros need a void
  // function.
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&list, TRUE);
  for (CNX_TieLineConnectionInfo* p : ties) ASSERT_GE(manager.AddConnection(p), 0);
  ASSERT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
}

// Counts the tie-line inputs on level 0. A frame without a table for that level gives 0, so
// callers can compare counts without a null check of their own.
int InputsOn(const CNX_TieLineCapableFrame& frame) {
  const CNX_AltrivonTieLineInformation* pInfo = frame.GetTieLineInformationManager()->FindByLevel(0);
  return pInfo != nullptr ? pInfo->GetInputCount() : 0;
}
// The output side of the same table: a tie line adds an output to its source frame and an input to
// its destination.
int OutputsOn(const CNX_TieLineCapableFrame& frame) {
  const CNX_AltrivonTieLineInformation* pInfo = frame.GetTieLineInformationManager()->FindByLevel(0);
  return pInfo != nullptr ? pInfo->GetOutputCount() : 0;
}

class TieLineRowsTest : public BridgeTest {
 protected:
  // The base fixture's SetUp is called explicitly because the override replaces it. The 512 equals
  // the largest port count given to a frame in these tests.
  void SetUp() override {
    BridgeTest::SetUp();
    OpenLevelView(2, 512);
  }
};

// Three frame classes start with three different modes, and nothing ties them together. After
// loading, the missing tie lines must outweigh the modes they were given.
TEST_F(TieLineRowsTest, WithoutTieLinesTheServiceIsClearedAndTheFramesGoBackToRegular) {
  CNX_DeviceList list;
  auto* altrivon = AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 1);
  altrivon->SetTieLineMode(2);
  AddFrame<CStravelRouter>(list, CStravelRouter::kTypeCode, 2)->SetTieLineMode(1);
  AddFrame<CNX_MorvessaRouter>(list, CNX_MorvessaRouter::kTypeCode, 3)->SetTieLineMode(3);
  ASSERT_EQ(Save(list), 1) << Errors();
  EXPECT_THAT(Calls("ClearTieLines"), SizeIs(1));
  // The write call is made even with nothing to write, with empty columns, while the remote inputs
  // make no call at all.
  ASSERT_THAT(Calls("WriteTieLines"), SizeIs(1));
  const LoggedCall written = Calls("WriteTieLines").at(0);
  for (const LogValue& column : written.args) EXPECT_THAT(column.ints, IsEmpty());
  EXPECT_THAT(Calls("WriteTieLineRemoteInputs"), IsEmpty());

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  // Frame IDs start at 1, hence id + 1. The saved frame only supplies the device ID by which its
  // loaded copy is found.
  for (int id = 0; id < 3; ++id) {
    auto* frame = dynamic_cast<CNX_TieLineCapableFrame*>(
        loaded.FindDeviceByID(list.FindDeviceByNumber(0, id + 1)->GetDeviceID()));
    ASSERT_NE(frame, nullptr) << id;
    EXPECT_EQ(frame->GetTieLineMode(), 0) << id;
    EXPECT_EQ(frame->GetTieLineInformationManager()->GetCount(), 0) << id;
    EXPECT_EQ(frame->GetRemoteInputsAccessManager()->GetRemoteInputsListCount(), 0) << id;
  }
}

// 20,000 inputs split into 9,999 + 9,999 + 2, which tests two full batches and a short last one.
TEST_F(TieLineRowsTest, RemoteInputsGoInBatchesOfAtMost9999) {
  CNX_DeviceList list;
  AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 1);
  AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 2);
  // 40 frames of 500 remote inputs each: 20,000.
  CNX_TieLineRemoteInputsList remote;
  // Frames 10 to 49 get 512 ports each, enough for inputs 0 to 499. They have to exist in the
  // list, since remote inputs whose frame has no component are skipped by the save.
  for (int f = 10; f < 50; ++f) {
    AddFrame<CNX_GenericRouter>(list, CNX_GenericRouter::kTypeCode, f, 512);
    for (int k = 0; k < 500; ++k) ASSERT_GE(remote.AddInput(f, 0, k), 0);
  }
  // Committed before the list is attached: the commit creates the level table and the input that
  // the next statements look up in frame 2.
  Commit(list, {Tie(1, 3, 2, 5)});
  // The remote inputs the tie line reaches, held by the destination frame.
  auto* destinationFrame = dynamic_cast<CNX_TieLineCapableFrame*>(list.FindDeviceByNumber(0, 2));
  ASSERT_NE(destinationFrame, nullptr);
  const int listId =
      destinationFrame->GetRemoteInputsAccessManager()->AddRemoteInputsList(new CNX_TieLineRemoteInputsList(remote));
  ASSERT_GE(listId, 0);
  // Connects the list to the tie line's input; the list's index in the access manager is the link
  // between them.
  destinationFrame->GetTieLineInformationManager()->FindByLevel(0)->GetInList()->GetAt(0)->SetRemoteInputsID(listId);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<LoggedCall> batches = Calls("WriteTieLineRemoteInputs");
  ASSERT_THAT(batches, SizeIs(3));
  EXPECT_THAT(batches[0].args.at(0).ints, SizeIs(9999));
  EXPECT_THAT(batches[1].args.at(0).ints, SizeIs(9999));
  EXPECT_THAT(batches[2].args.at(0).ints, SizeIs(2));
  const LoggedCall lines = Calls("WriteTieLines").at(0);
  const std::vector<int> ids = Ints(lines.out.at(0));
  ASSERT_THAT(ids, SizeIs(1));
  // Rows of the last batch still name the tie line's record, the ID handed back by WriteTieLines,
  // so that write has to come before the remote inputs.
  EXPECT_THAT(Ints(batches[2].args.at(0)), ElementsAre(ids[0], ids[0]));
  // Counting from 0, these are rows 19,998 and 19,999: 39 x 500 + 498 and + 499, the last two
  // inputs of frame 49. Nothing was lost or repeated at the batch borders.
  EXPECT_THAT(Ints(batches[2].args.at(2)), ElementsAre(498, 499)) << "inputs less the component's first";

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* destination = dynamic_cast<CNX_TieLineCapableFrame*>(loaded.FindDeviceByNumber(0, 2));
  ASSERT_NE(destination, nullptr);
  // The three batches come back as one list, as they belong to one tie line.
  ASSERT_EQ(destination->GetRemoteInputsAccessManager()->GetRemoteInputsListCount(), 1);
  ASSERT_EQ(InputsOn(*destination), 1);
  EXPECT_EQ(destination->GetTieLineMode(), 1);
}

// Compares a frame inside a system with one outside it: the first keeps the mode it had, the
// second gets its mode from the loaded tie lines.
TEST_F(TieLineRowsTest, TwoTieLinesFromOneFrameIntoAPrimaryFrameAddOneGhostFrame) {
  CNX_DeviceList list;
  auto* source = AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 1);
  auto* primary = AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 2);
  // The system ID is what protects mode 2 on loading; without one, as in the test without tie
  // lines, a mode of 2 does not survive.
  primary->SetCombinerSystemID(3);
  primary->SetTieLineMode(2);
  Commit(list, {Tie(1, 0, 2, 4), Tie(1, 1, 2, 5)});
  ASSERT_EQ(Save(list), 1) << Errors();
  const LoggedCall lines = Calls("WriteTieLines").at(0);
  // The last column is -1 for both lines because only the destination has a system ID.
  EXPECT_THAT(Ints(lines.args.at(lines.args.size() - 1)), ElementsAre(-1, -1)) << "not in one system";

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* sourceBack = dynamic_cast<CNX_AltrivonFrame*>(loaded.FindDeviceByID(source->GetDeviceID()));
  auto* primaryBack = dynamic_cast<CNX_AltrivonFrame*>(loaded.FindDeviceByID(primary->GetDeviceID()));
  ASSERT_NE(sourceBack, nullptr);
  ASSERT_NE(primaryBack, nullptr);
  EXPECT_EQ(primaryBack->GetTieLineMode(), 2) << "a frame of a system keeps its role";
  EXPECT_EQ(sourceBack->GetTieLineMode(), 1);
  EXPECT_EQ(InputsOn(*primaryBack), 2);
  EXPECT_EQ(OutputsOn(*sourceBack), 2);
  // Both tie lines lead to the same frame, so the second finds the ghost frame already there and
  // adds none.
  EXPECT_EQ(sourceBack->GetGhostFramesList()->GetCount(), 1);
  // Index 1 is the input of the second tie line; its number 5 and source frame 1 show that the
  // rows were not mixed up.
  const CNX_TieLineIN* pInput = primaryBack->GetTieLineInformationManager()->FindByLevel(0)->GetInList()->GetAt(1);
  EXPECT_EQ(pInput->GetInputNumber(), 5);
  EXPECT_EQ(pInput->GetSourceFrameID(), 1);
}

// The service's tie-line rows carry no signal type (their columns 7 and 12
// are the ends' timeouts): the load gives each end the signal type of its
// level's component, as the thread builder does, so that a tie line comes
// back with the types it was saved with and the destination frame's thread
// file keeps them.
TEST_F(TieLineRowsTest, ALoadedTieLineTakesItsSignalTypesFromTheComponents) {
  CNX_DeviceList list;
  auto* source = AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 1);
  auto* destination = AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 2);
  // The two ends get different types, 30 and 15, so a load that swapped them or used one for both
  // would fail.
  source->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetSignalType(30);
  destination->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetSignalType(15);
  CNX_TieLineConnectionInfo* tie = Tie(1, 3, 2, 5);
  // Set to the same values as the components, because the load takes the types from there and the
  // test expects the saved ones back.
  tie->SetOutputSignalType(30);
  tie->SetInputSignalType(15);
  Commit(list, {tie});
  ASSERT_EQ(Save(list), 1) << Errors();

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* back = dynamic_cast<CNX_TieLineCapableFrame*>(loaded.FindDeviceByNumber(0, 2));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(InputsOn(*back), 1);
  EXPECT_EQ(back->GetTieLineInformationManager()->FindByLevel(0)->GetInList()->GetAt(0)->GetSignalType(), 15);
  CNX_TieLineConnectionsManager connections;
  // Rebuilding the connections from the loaded frames joins the output of frame 1 with the input
  // of frame 2, so both ends are checked and not only the destination's table.
  connections.BuildConnections(&loaded, TRUE);
  ASSERT_EQ(connections.GetConnectionCount(), 1);
  EXPECT_EQ(connections.GetConnection(0)->GetOutputSignalType(), 30);
  EXPECT_EQ(connections.GetConnection(0)->GetInputSignalType(), 15);
  // This 30 is a timeout; that it equals the output signal type above is no link between the two.
  EXPECT_EQ(connections.GetConnection(0)->GetThreadTimeout(), 30);
}

}  // namespace
}  // namespace bridge_test

namespace bridge_test {
namespace {

// Covers both kinds of row that cannot be resolved, each next to one that can, so skipping must
// not take the good rows along.
TEST_F(TieLineRowsTest, TieLinesAndRemoteInputsWithoutAComponentAreSkipped) {
  CNX_DeviceList list;
  AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 1);
  AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 2);
  AddFrame<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode, 3);
  Commit(list, {Tie(1, 0, 2, 0), Tie(1, 1, 3, 0)});
  // Frame 3 loses its matrix: the second tie line has no destination
  // component; a remote input of frame 9 (no such frame) has none either.
  auto* third = dynamic_cast<CNX_RouterFrame*>(list.FindDeviceByNumber(0, 3));
  // Done after the commit, which has to succeed for both ties; only the save then meets a tie line
  // whose destination matrix is gone.
  third->GetMatrixManager()->RemoveMatrix(0);
  auto* second = dynamic_cast<CNX_TieLineCapableFrame*>(list.FindDeviceByNumber(0, 2));
  CNX_TieLineRemoteInputsList remote;
  // Added ahead of the input of frame 1, so the test also shows that a skipped entry does not end
  // the list.
  remote.AddInput(9, 0, 1);
  remote.AddInput(1, 0, 4);
  const int listId =
      second->GetRemoteInputsAccessManager()->AddRemoteInputsList(new CNX_TieLineRemoteInputsList(remote));
  second->GetTieLineInformationManager()->FindByLevel(0)->GetInList()->GetAt(0)->SetRemoteInputsID(listId);
  ASSERT_EQ(Save(list), 1) << Errors();
  const LoggedCall lines = Calls("WriteTieLines").at(0);
  EXPECT_THAT(Ints(lines.out.at(0)), SizeIs(1));
  ASSERT_THAT(Calls("WriteTieLineRemoteInputs"), SizeIs(1));
  // Only input 4 of frame 1 is left; the 1 that belongs to frame 9 must not appear.
  EXPECT_THAT(Ints(Calls("WriteTieLineRemoteInputs").at(0).args.at(2)), ElementsAre(4));
}

}  // namespace
}  // namespace bridge_test
