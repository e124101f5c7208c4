// Matrices, their slot cards, components and port links through the
// router service: what the save sends (keys, stale-record deletes,
// property rows, card records, port rows, component rows and links), what
// a load makes of the rows, and the edge cases of short or odd answers.
#include <set>
#include <vector>

#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_GenericRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A matrix of the type with nInputs x nOutputs ports (populated the same),
// first slot nFirstSlot.
CNX_Matrix *NewMatrix(int nType, int nInputs, int nOutputs, int nFirstSlot = 0) {
  // CreateMatrix picks the matrix from the type code alone; the port counts are set afterwards on
  // the size object it already carries. The new matrix belongs to no frame until a test passes it
  // to a matrix manager's AddMatrix.
  CNX_Matrix *pMatrix = CNX_Matrix::CreateMatrix(nType);
  CNX_MatrixSize &size = *pMatrix->GetMatrixSize();
  // The custom size code takes its counts from the two arguments, which is how odd shapes such as
  // 4 x 2 or 32 x 20 are made. The physical and the logical size are set alike; a test that needs
  // them to differ stores board counts afterwards.
  size.SetSizeCode(CUSTOM_MATRIX_SIZE, nInputs, nOutputs);
  size.SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, nInputs, nOutputs);
  // The first slot counts from 0, while card records count slots from 1: a matrix made with 2 here
  // has its card written at slot 3.
  pMatrix->SetFirstSlot(nFirstSlot);
  return pMatrix;
}

// A component of the level over inputs and outputs [first, first + count),
// port i on port i of board slot nSlot.
CNX_Component *AddComponent(CNX_Matrix &matrix, int nLevel, int nFirst, int nCount, int nSlot = -1) {
  // A count of 0 is allowed and gives a component without mapping entries, which the component
  // test uses for its level 40. The level is stored here unchecked, and the save is what turns one
  // outside the table into -1.
  auto *p = new CNX_Component;
  p->SetLevel(nLevel);
  p->SetName("Video");
  p->SetFirstInput(nFirst);
  p->SetInputCount(nCount);
  p->SetFirstOutput(nFirst);
  p->SetOutputCount(nCount);
  // Entries are numbered from the component's own start, but the port they name is counted from
  // the start of the matrix. With nFirst 8 and nCount 8, entry 0 names port 8 and entry 7 names
  // port 15. The last argument is 1 for an input and 2 for an output, the same codes the port rows
  // carry in their kind column.
  for (int i = 0; i < nCount; ++i) {
    p->SetInputMappingEntry(i, nFirst + i, nSlot, 1);
    p->SetOutputMappingEntry(i, nFirst + i, nSlot, 2);
  }
  // The component is complete before it is added. The pointer is handed back because a test may
  // still adjust it in place: the gateway test lowers the output count after this call and expects
  // the rows to follow.
  matrix.GetComponentManager()->AddComponent(p);
  return p;
}

// Adds to the bridge fixture a look at what the service holds for a matrix, and a way to plant
// matrix rows straight in the service. Tests that plant rows can give a load values that no matrix
// of the model would have saved.
class MatrixRowsTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    OpenLevelView(4, 64);
  }
  // The value of a matrix property row ("(none)" without one).
  std::string MatrixValue(int owner, const std::string &name, int index = 0) const {
    // Kind 14 marks the property rows of matrices, and the owner is the matrix's record ID, not
    // its device's. The first match wins. The text "(none)" keeps an absent row apart from a row
    // whose value is empty.
    for (const PropertyRow &row : PropertyRows())
      if (row.kind == 14 && row.owner == owner && row.name == name && row.index == index) return row.value;
    return "(none)";
  }
  std::vector<int> ComponentIdsOf(int matrixRecord) {
    // Asks the service itself and not the call log, so the result shows the component rows still
    // stored after all writes and deletes.
    VARIANT ids;
    m_device->ReadComponentIDs(matrixRecord, &ids);
    return IntsOf(ids);
  }
  // A device row and matrix record of a device type, with property rows.
  int WriteMatrix(int deviceRecord, int type, int detected,
                  const std::vector<std::tuple<std::string, int, std::string>> &rows) {
    // An ID of -1 asks for a new record. The column is passed by address and comes back holding
    // the ID given, so it is read after the call. In the logged calls the same columns appear as
    // argument 1 for IDs, 3 for types and 5 for the detected flag.
    VARIANT ids = IntColumn({-1});
    m_device->WriteMatrixRecords(IntColumn({deviceRecord}), &ids, IntColumn({0}), IntColumn({type}), IntColumn({0}),
                                 IntColumn({detected}));
    // The new ID has to be known before the property rows go in, since it is their owner; at()
    // throws if the call gave back no ID.
    const int record = IntsOf(ids).at(0);
    WriteRows(14, record, rows);
    return record;
  }
};

// Runs three saves against one service: a first one with new matrices, a second after one matrix
// is removed, and a third of an empty list. Record IDs given by the first save must carry over to
// the second, and just the removed matrix may be deleted.
TEST_F(MatrixRowsTest, MatrixRecordsAreWrittenAgainUnderTheirIDsAndStaleOnesDeleted) {
  CNX_DeviceList list;
  auto *frame = Add<CNX_GenericRouter>(list, CNX_GenericRouter::kTypeCode);
  frame->GetMatrixManager()->AddMatrix(NewMatrix(4, 16, 16));
  frame->GetMatrixManager()->AddMatrix(NewMatrix(1, 8, 8));
  frame->GetDetectedMatrixManager()->AddMatrix(NewMatrix(4, 16, 16));
  ASSERT_EQ(Save(list), 1) << Errors();
  // One save makes two WriteMatrixRecords calls, first for the configured matrices and then for
  // the detected ones. So index 0 and 1 belong to the first save, 2 and 3 to the second, 4 and 5
  // to the third.
  const LoggedCall first = Calls("WriteMatrixRecords").at(0);
  EXPECT_THAT(Ints(first.args.at(1)), ElementsAre(-1, -1)) << "never stored";
  EXPECT_THAT(Ints(first.args.at(3)), ElementsAre(4, 1));
  EXPECT_THAT(Ints(first.args.at(5)), ElementsAre(0, 0));
  EXPECT_THAT(Ints(Calls("WriteMatrixRecords").at(1).args.at(5)), ElementsAre(1));
  const std::vector<int> ids = Ints(first.out.at(0));
  // The returned IDs are matched to the matrices by position, so matrix 1 must take the second ID.
  // A shift here would make the next save overwrite the wrong record.
  EXPECT_EQ(frame->GetMatrixManager()->GetMatrix(1)->GetServiceRecordID(), ids.at(1));
  EXPECT_EQ(MatrixValue(ids.at(0), "NumMatrixSources"), "16");
  EXPECT_THAT(Calls("DeleteMatrixRecords"), IsEmpty());

  // Matrix 1 is gone from the model but its record is still in the service. The next save has to
  // send the ID of the remaining matrix and delete the record that no matrix claims.
  frame->GetMatrixManager()->RemoveMatrix(1);
  ASSERT_EQ(Save(list), 1) << Errors();
  EXPECT_THAT(Ints(Calls("WriteMatrixRecords").at(2).args.at(1)), ElementsAre(ids.at(0))) << "the first save's ID";
  ASSERT_THAT(Calls("DeleteMatrixRecords"), SizeIs(1));
  EXPECT_THAT(Ints(Calls("DeleteMatrixRecords").at(0).args.at(0)), ElementsAre(ids.at(1)));

  // A list without matrix-bearing devices still makes both stores, with
  // empty columns, and writes no matrix row.
  CNX_DeviceList empty;
  // Counts the kind 14 rows of the whole store, not of one owner, so a row written under an
  // unexpected owner would show too.
  const auto matrixRows = [this] {
    const std::vector<PropertyRow> rows = PropertyRows();
    return std::count_if(rows.begin(), rows.end(), [](const PropertyRow &row) { return row.kind == 14; });
  };
  const auto rowsBefore = matrixRows();
  ASSERT_EQ(Save(empty), 1) << Errors();
  // Three saves of two calls each make six; the calls are made even when there is nothing to
  // store.
  ASSERT_THAT(Calls("WriteMatrixRecords"), SizeIs(6));
  EXPECT_THAT(Ints(Calls("WriteMatrixRecords").at(4).args.at(0)), IsEmpty());
  EXPECT_THAT(Ints(Calls("WriteMatrixRecords").at(5).args.at(0)), IsEmpty());
  EXPECT_EQ(matrixRows(), rowsBefore) << "no matrix, no property row";
}

// Covers a board-slot map shorter than its port map. The save pads the missing ports with -1, so
// that there is a row for each of the four inputs, and the load has to take the padding off again.
TEST_F(MatrixRowsTest, AStravelMatrixWritesItsBoardSlotsAndPortMaps) {
  CNX_DeviceList list;
  auto *frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
  CNX_Matrix *pMatrix = NewMatrix(4, 4, 2);
  CNX_MatrixSize &size = *pMatrix->GetMatrixSize();
  size.SetInputBoardSlotList({3, 5});
  size.SetOutputBoardSlotList({9});
  // The three lists are port numbers, board slots and states. Four ports but two board slots are
  // given on purpose: ports 0 and 1 get slots 3 and 5, ports 2 and 3 have none.
  size.SetInputPortMaps({0, 1, 2, 3}, {3, 5}, {1, 1, 2, 1});
  size.SetOutputPortMaps({0, 1}, {9, 9}, {2, 2});
  pMatrix->SetLinkedMatrixID(7);
  frame->GetMatrixManager()->AddMatrix(pMatrix);
  CNX_DeviceList loaded;
  ASSERT_EQ(Save(list), 1) << Errors();
  ASSERT_EQ(Load(loaded), 1) << Errors();
  // The record ID is read after the save, because the save is what stores it in the matrix; before
  // that there is no owner to look rows up by.
  const int owner = pMatrix->GetServiceRecordID();
  // Here the index counts entries of the board-slot list {3, 5}, so index 1 is 5. In the
  // PhysInputsSlot rows below the index is the port number, and index 1 is 5 because port 1 lies
  // in slot 5.
  EXPECT_EQ(MatrixValue(owner, "InputSlotPosition", 1), "5");
  EXPECT_EQ(MatrixValue(owner, "NumPhysInputs"), "4");
  EXPECT_EQ(MatrixValue(owner, "PhysInputsSlot", 1), "5");
  EXPECT_EQ(MatrixValue(owner, "PhysInputsSlot", 2), "-1") << "beyond the short board-slot map";
  EXPECT_EQ(MatrixValue(owner, "PhysInputsSlot", 3), "-1");
  EXPECT_EQ(MatrixValue(owner, "PhysInputTypes", 2), "2");
  auto *back = dynamic_cast<CStravelRouter *>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetMatrixManager()->GetCount(), 1);
  const CNX_MatrixSize &sizeBack = *back->GetMatrixManager()->GetMatrix(0)->GetMatrixSize();
  std::vector<int> slots;
  sizeBack.GetInputBoardSlotList(slots);
  EXPECT_THAT(slots, ElementsAre(3, 5));
  std::vector<WORD> ports, boards, states;
  sizeBack.GetInputPortMaps(ports, boards, states);
  EXPECT_THAT(boards, ElementsAre(3, 5)) << "the padding is no entry of the map";
  EXPECT_THAT(states, ElementsAre(1, 1, 2, 1));
  EXPECT_EQ(sizeBack.GetInputBoardCount(), size.GetInputBoardCount());
  EXPECT_EQ(sizeBack.GetLogicalInputs(), 4);
  EXPECT_EQ(back->GetMatrixManager()->GetMatrix(0)->GetLinkedMatrixID(), 7);
}

// A Stravel matrix's board-slot maps come back as they were saved: the
// -1 the save writes for the ports beyond a short map (or for every port
// of a map never set) is no entry.
TEST_F(MatrixRowsTest, AStravelMatrixsBoardSlotMapsComeBackAsSaved) {
  // The board lists are measured against four inputs and two outputs: {3, 5} covers half of the
  // inputs, {3, 3, 5, 5} all of them. Slot 0 is used in the last case because it is a real entry
  // and must not be dropped like the -1 padding.
  struct Case {
    const char *what;
    std::vector<WORD> inBoards, outBoards;
  };
  const Case cases[] = {
      {"maps never set", {}, {}},
      {"maps shorter than the port maps", {3, 5}, {9}},
      {"whole maps", {3, 3, 5, 5}, {9, 10}},
      {"a whole input map and no output map", {0, 0, 0, 1}, {}},
  };
  // Both lists are built anew for each case, and the trace puts the case's name into any failure,
  // since the checks themselves look alike for all of them.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    CNX_DeviceList list;
    auto *frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
    CNX_Matrix *pMatrix = NewMatrix(4, 4, 2);
    CNX_MatrixSize &size = *pMatrix->GetMatrixSize();
    size.SetInputPortMaps({0, 1, 2, 3}, c.inBoards, {1, 1, 1, 1});
    size.SetOutputPortMaps({0, 1}, c.outBoards, {2, 2});
    frame->GetMatrixManager()->AddMatrix(pMatrix);
    CNX_DeviceList loaded;
    ASSERT_EQ(Save(list), 1) << Errors();
    ASSERT_EQ(Load(loaded), 1) << Errors();
    auto *back = dynamic_cast<CStravelRouter *>(loaded.FindDeviceByID(frame->GetDeviceID()));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetMatrixManager()->GetCount(), 1);
    const CNX_MatrixSize &sizeBack = *back->GetMatrixManager()->GetMatrix(0)->GetMatrixSize();
    std::vector<WORD> ports, boards, states;
    sizeBack.GetInputPortMaps(ports, boards, states);
    // The port map comes back at full length whatever the board map's length was; the two lists
    // are shortened independently.
    EXPECT_THAT(ports, ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(boards, ElementsAreArray(c.inBoards));
    sizeBack.GetOutputPortMaps(ports, boards, states);
    EXPECT_THAT(ports, ElementsAre(0, 1));
    EXPECT_THAT(boards, ElementsAreArray(c.outBoards));
  }
}

// Plants matrix records with few or no property rows and checks what the load falls back to. The
// data router type's default depends on the frame family, 1 for the Altrivon frame and 0 for the
// Morvessa one, while the other values start from 0.
TEST_F(MatrixRowsTest, LoadedMatrixRowsAndTheirDefaults) {
  struct Case {
    const char *what;
    int type;
    std::vector<std::tuple<std::string, int, std::string>> rows;
    int dataRouterType;
    int firstSlot;
    int physicalType;
  };
  // Numbers are read from the leading digits of the text: "12abc" gives first slot 12, and "abc"
  // gives 0, the same as no row. The explicit data router type 3 shows that a row overrides the
  // family's default of 1.
  const Case cases[] = {
      {"no rows on an Altrivon frame", CNX_AltrivonFrame::kTypeCode, {}, 1, 0, 0},
      {"no rows on a Morvessa frame", CNX_MorvessaRouter::kTypeCode, {}, 0, 0, 0},
      {"leading digits and none",
       CNX_AltrivonFrame::kTypeCode,
       {{"MatrixFirstSlot", 0, "12abc"}, {"MatrixPhysicalType", 0, "abc"}, {"DataRouterType", 0, "3"}},
       3,
       12,
       0},
  };
  // Each case writes its own device, 20, 21 and 22, because nothing removes the rows of the
  // earlier ones. The lookup by ID then finds the device of the current case in a list that may
  // hold them all.
  int deviceId = 20;
  for (const Case &c : cases) {
    const int device = WriteDeviceRow(deviceId, c.type, deviceId, "Frame");
    // The detected flag is 0, so the matrix has to turn up in the configured manager checked
    // below. Its type 4 is the same in all cases, which leaves the frame type and the rows as the
    // differences.
    WriteMatrix(device, 4, 0, c.rows);
    CNX_DeviceList loaded;
    ASSERT_EQ(Load(loaded), 1) << c.what << Errors();
    auto *frame = dynamic_cast<CNX_RouterFrame *>(loaded.FindDeviceByID(deviceId));
    ASSERT_NE(frame, nullptr) << c.what;
    ASSERT_EQ(frame->GetMatrixManager()->GetCount(), 1) << c.what;
    const CNX_Matrix &matrix = *frame->GetMatrixManager()->GetMatrix(0);
    EXPECT_EQ(matrix.GetDataRouterType(), c.dataRouterType) << c.what;
    EXPECT_EQ(matrix.GetFirstSlot(), c.firstSlot) << c.what;
    EXPECT_EQ(matrix.GetMatrixSize()->GetMatrixKind(), c.physicalType) << c.what;
    // No case writes a size, board, monitoring or module option row, so from here on all cases
    // expect 0.
    EXPECT_EQ(matrix.GetMatrixSize()->GetSizeCode(), 0) << c.what;
    EXPECT_EQ(matrix.GetMatrixSize()->GetInputs(), 0) << c.what;
    EXPECT_EQ(matrix.GetMatrixSize()->GetInputBoardCount(), 0) << c.what;
    EXPECT_EQ(matrix.IsOutputMonitoring(), 0) << c.what;
    EXPECT_EQ(matrix.GetModuleOption(), 0) << c.what;
    ++deviceId;
  }
}

// An Altrivon matrix's output-monitoring place (level, destination, first
// source) comes back; a save without those rows loads them as 0.
TEST_F(MatrixRowsTest, AnAltrivonMatrixKeepsWhereItsOutputMonitoringSits) {
  CNX_DeviceList list;
  auto *frame = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
  // The first matrix has monitoring set, with four different values so that a mix-up of two fields
  // shows. The second is left untouched to prove that nothing spills from one matrix of the frame
  // into the next.
  CNX_Matrix *monitored = NewMatrix(2, 16, 16);
  monitored->SetOutputMonitoring(1);
  monitored->SetOutputMonitoringLevel(2);
  monitored->SetOutputMonitoringDestination(15);
  monitored->SetOutputMonitoringSourceOffset(8);
  frame->GetMatrixManager()->AddMatrix(monitored);
  frame->GetMatrixManager()->AddMatrix(NewMatrix(4, 16, 16));
  ASSERT_EQ(Save(list), 1) << Errors();
  // The row names don't follow the model's method names: the destination is stored as
  // OutputMonitoringLevelOutput and the first source as OutputMonitoringLevelSourceOffset.
  EXPECT_EQ(MatrixValue(monitored->GetServiceRecordID(), "OutputMonitoringLevel", 0), "2");
  EXPECT_EQ(MatrixValue(monitored->GetServiceRecordID(), "OutputMonitoringLevelOutput", 0), "15");
  EXPECT_EQ(MatrixValue(monitored->GetServiceRecordID(), "OutputMonitoringLevelSourceOffset", 0), "8");
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto *back = dynamic_cast<CNX_AltrivonFrame *>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetMatrixManager()->GetCount(), 2);
  struct Expected {
    int monitoring, level, destination, offset;
  };
  const Expected expected[] = {{1, 2, 15, 8}, {0, 0, 0, 0}};
  for (int i = 0; i < 2; ++i) {
    const CNX_Matrix &m = *back->GetMatrixManager()->GetMatrix(i);
    const Expected &e = expected[i];
    // The four values are compared as one tuple, so a failure prints all of them together and a
    // swap of two is easy to see.
    EXPECT_EQ(std::make_tuple(m.IsOutputMonitoring(), m.GetOutputMonitoringLevel(),
                              m.GetOutputMonitoringDestination(), m.GetOutputMonitoringSourceOffset()),
              std::make_tuple(e.monitoring, e.level, e.destination, e.offset))
        << "matrix " << i;
  }
}

// Sets many settings of one Morvessa matrix, saves, loads and compares the whole matrix. The
// second half uses the call log to check the order of the load's reads.
TEST_F(MatrixRowsTest, AMorvessaMatrixRoundTripsAndConfiguredMatricesLoadBeforeDetectedOnes) {
  CNX_DeviceList list;
  auto *frame = Add<CNX_MorvessaRouter>(list, CNX_MorvessaRouter::kTypeCode);
  CNX_Matrix *pMatrix = NewMatrix(4, 16, 16);
  pMatrix->SetOutputMonitoring(1);
  pMatrix->SetOutputMonitoringLevel(2);
  pMatrix->SetOutputMonitoringDrivingSlot(5);
  pMatrix->SetBncOutputMonitoring(1, 12, 3);
  pMatrix->SetAudioOutputMonitoring(1, 7, 2);
  pMatrix->SetOutputReclockerRate(200, 3);
  // Alarm 255 and cable input 255 sit at high indexes on purpose, so that a table cut short or
  // packed wrongly is noticed. Alarms not cleared here stay available, which the check of alarm
  // 254 relies on.
  pMatrix->SetAlarmAvailable(255, 0);
  pMatrix->SetSlotRecord(4, 5, 1, 9);
  pMatrix->SetTimingRecord(1, 2, 3, 0);
  pMatrix->SetModuleOption(6);
  pMatrix->SetInputCableEQ(255, 200);
  AddComponent(*pMatrix, 0, 0, 16);
  frame->GetMatrixManager()->AddMatrix(pMatrix);
  frame->GetMatrixManager()->AddMatrix(NewMatrix(1, 8, 8));
  frame->GetDetectedMatrixManager()->AddMatrix(NewMatrix(4, 16, 16));
  CNX_DeviceList loaded;
  ASSERT_EQ(Save(list), 1) << Errors();
  // Marks where the save's calls end. It must be taken between the save and the load, or calls of
  // the save would be counted among the load's reads.
  const std::size_t before = m_service.Calls().size();
  ASSERT_EQ(Load(loaded), 1) << Errors();
  // Alarm flags are stored eight to a row. Alarm 255 is bit 255 % 8 = 7 of row 255 / 8 = 31, and
  // clearing that bit in a full byte leaves 255 - 128 = 127.
  EXPECT_EQ(MatrixValue(pMatrix->GetServiceRecordID(), "AlarmAvailable", 31), "127");
  auto *back = dynamic_cast<CNX_MorvessaRouter *>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetMatrixManager()->GetCount(), 2);
  ASSERT_EQ(back->GetDetectedMatrixManager()->GetCount(), 1);
  const CNX_Matrix &m = *back->GetMatrixManager()->GetMatrix(0);
  // The allowed signals come from the defined data.
  if (m.GetAllowedSignalList() != nullptr) pMatrix->SetAllowedSignalList(*m.GetAllowedSignalList());
  // Loaded components keep record ID -1.
  pMatrix->GetComponent(0)->SetServiceRecordID(-1);
  // The saved matrix was first brought in line with what a load gives: the save had stored a
  // record ID in its component, and a loaded one has -1. The single checks that follow make it
  // plain which setting is off should the whole comparison fail.
  EXPECT_TRUE(m == *pMatrix) << "every setting and the component come back";
  EXPECT_EQ(m.IsAlarmAvailable(255), 0);
  EXPECT_EQ(m.IsAlarmAvailable(254), 1);
  EXPECT_EQ(m.GetInputCableEQ(255), 200);
  EXPECT_EQ(m.GetOutputMonitoringDrivingSlot(), 5);
  // A loaded matrix keeps its record ID, unlike its components, so the next save writes over the
  // same matrix record.
  EXPECT_EQ(m.GetServiceRecordID(), pMatrix->GetServiceRecordID());

  // The configured matrices' rows are all read before the detected list.
  std::vector<std::string> after;
  const std::vector<LoggedCall> calls = m_service.Calls();
  for (std::size_t i = before; i < calls.size(); ++i) after.push_back(calls[i].operation);
  const auto detected = std::find(after.begin(), after.end(), "ReadDeviceDetectedMatrices");
  ASSERT_NE(detected, after.end());
  // The frame has two configured matrices, and the load reads the allowed signals once for each.
  // Both reads have to come before the detected list is asked for; a count of 0 or 1 would mean
  // the two passes are interleaved.
  EXPECT_EQ(std::count(after.begin(), detected, "ReadAllowedSignalTypes"), 2);
}

// One save holds frames of several families, so the card columns show how the layouts sit side by
// side and which frames add nothing. Matrices with first slots 2, 0 and 4 make the slot arithmetic
// visible.
TEST_F(MatrixRowsTest, SlotCardRecordsFollowTheLayoutOfEachFrameFamily) {
  CNX_DeviceList list;
  auto *small = Add<CNX_MorvessaRouter>(list, CNX_MorvessaRouter::kTypeCode);
  small->GetMatrixManager()->AddMatrix(NewMatrix(4, 16, 16, 2));
  auto *large = Add<CNX_MorvessaRouter>(list, CNX_MorvessaRouter::kTypeCode);
  // 32 inputs and 20 outputs need more than one 16-port board. The result is still a single card
  // record, of width 2, whose ports are spread over two slots.
  large->GetMatrixManager()->AddMatrix(NewMatrix(4, 32, 20, 0));
  // A stereo analog video matrix of an Altrivon frame starts with an empty
  // slot: output board, then input board.
  auto *altrivon = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
  CNX_Matrix *pStereo = NewMatrix(0, 32, 32, 4);
  CNX_MatrixSize &size = *pStereo->GetMatrixSize();
  size.SetStereoFlag(1);
  // Two card rows are expected for this matrix, in line with the logical counts of 1 + 1; the
  // physical counts would add up to 3.
  size.StoreInputBoardCount(1);
  size.StoreOutputBoardCount(2);
  size.StoreLogicalInputBoardCount(1);
  size.StoreLogicalOutputBoardCount(1);
  altrivon->GetMatrixManager()->AddMatrix(pStereo);
  // No card records for these.
  Add<CStravelRouter>(list, CStravelRouter::kTypeCode)->GetMatrixManager()->AddMatrix(NewMatrix(4, 16, 16));
  Add<CNX_AltrivonCombinerSystem>(list, CNX_AltrivonCombinerSystem::kTypeCode);
  Add<CPindralGateway>(list, CPindralGateway::kTypeCode)->GetConfiguredMatrices()->AddMatrix(NewMatrix(4, 16, 16));
  ASSERT_EQ(Save(list), 1) << Errors();

  const LoggedCall cards = Calls("WriteMatrixCards").at(0);
  // The columns run in the order the frames were added, and the Altrivon frame appears twice
  // because its matrix has two cards. The Stravel router, the combiner system and the gateway have
  // no entry.
  EXPECT_THAT(Ints(cards.args.at(0)), ElementsAre(small->GetServiceRowId(), large->GetServiceRowId(),
                                                  altrivon->GetServiceRowId(), altrivon->GetServiceRowId()));
  // Card numbers start again at 0 for each frame, so the last two belong together.
  EXPECT_THAT(Ints(cards.args.at(1)), ElementsAre(0, 0, 0, 1)) << "card numbers";
  // Worked out: 2 + 0 + 1 = 3 and 0 + 0 + 1 = 1 for the Morvessa frames. The stereo matrix has its
  // empty slot as entry 0, so its cards are entries 1 and 2: 4 + 1 + 1 = 6 and 4 + 2 + 1 = 7.
  EXPECT_THAT(Ints(cards.args.at(2)), ElementsAre(3, 1, 6, 7)) << "slots: first slot + entry + 1";
  EXPECT_THAT(Ints(cards.args.at(3)), ElementsAre(1, 2, 1, 1)) << "widths";
  // The stereo matrix's output board is type 0 and its input board type 1, in the order of their
  // slots. The Morvessa cards are type 2 and carry inputs and outputs together.
  EXPECT_THAT(Ints(cards.args.at(6)), ElementsAre(2, 2, 0, 1)) << "card types";
  EXPECT_THAT(Texts(cards.args.at(7)), ElementsAre("0.0", "0.0", "0.0", "0.0"));
  // Old cards are deleted by matrix record, for the matrices that have a card layout and even on a
  // first save.
  EXPECT_THAT(
      Ints(Calls("DeleteMatrixCards").at(0).args.at(0)),
      ElementsAre(small->GetMatrixManager()->GetMatrix(0)->GetServiceRecordID(),
                  large->GetMatrixManager()->GetMatrix(0)->GetServiceRecordID(), pStereo->GetServiceRecordID()));

  // Step 46 writes one port row per card port with the card's record ID.
  const std::vector<int> cardIds = Ints(cards.out.at(0));
  // Port rows refer to cards by record ID, so the card write must have returned its IDs before
  // this call can be made. Argument 4 holds the card and argument 1 the slot, row by row.
  const LoggedCall ports = Calls("WriteMatrixPorts").back();
  const std::vector<int> portCards = Ints(ports.args.at(4));
  const std::vector<int> slots = Ints(ports.args.at(1));
  // 16 inputs and 16 outputs of the small matrix make 32 rows; the large one has 32 + 20 = 52.
  EXPECT_EQ(std::count(portCards.begin(), portCards.end(), cardIds.at(0)), 32);
  EXPECT_EQ(std::count(portCards.begin(), portCards.end(), cardIds.at(1)), 52) << "one card of two boards";
  // Slot 1 takes inputs 0 to 15 and outputs 0 to 15. Slot 2 takes the remaining 16 inputs and 4
  // outputs, which gives 20.
  std::vector<int> largeSlots;
  for (std::size_t i = 0; i < portCards.size(); ++i)
    if (portCards[i] == cardIds.at(1)) largeSlots.push_back(slots[i]);
  EXPECT_EQ(std::count(largeSlots.begin(), largeSlots.end(), 1), 32) << "16 inputs and 16 outputs on slot 1";
  EXPECT_EQ(std::count(largeSlots.begin(), largeSlots.end(), 2), 20);
}

// Detected matrices get their port rows from the cards the frame reports, not from the matrix
// size. The test therefore saves once to get record IDs, installs cards by hand and saves again.
TEST_F(MatrixRowsTest, DetectedMatricesWritePortRowsAgainstTheReportedCards) {
  CNX_DeviceList list;
  // A tall-layout frame: card positions of four daughter positions each.
  auto *tall = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
  tall->SetDetectedFrameSize(5);
  CNX_Matrix *pTallMatrix = NewMatrix(9, 128, 64);
  tall->GetDetectedMatrixManager()->AddMatrix(pTallMatrix);
  // A Morvessa frame whose detected matrix has no installed card.
  auto *bare = Add<CNX_MorvessaRouter>(list, CNX_MorvessaRouter::kTypeCode);
  bare->GetDetectedMatrixManager()->AddMatrix(NewMatrix(4, 16, 16));
  // Without any card there is nothing to hang port rows on, so this matrix must add none, although
  // its size says 16 x 16.
  bare->GetCardManager()->RemoveAllCards();
  ASSERT_EQ(Save(list), 1) << Errors();
  // Three stored daughter cards of the tall frame.
  VARIANT ids = IntColumn({-1, -1, -1});
  // The frame's row ID exists only after the first save, and the stored cards below need it as
  // their owner.
  const int owner = tall->GetServiceRowId();
  // The third column holds the daughter slots 2, 4 and 13, which the card positions set up below
  // have to lead to.
  m_device->WriteCards(&ids, IntColumn({0, 1, 2}), IntColumn({2, 4, 13}), IntColumn({1, 1, 1}), IntColumn({9, 9, 9}),
                       IntColumn({1, 1, 1}), IntColumn({1, 1, 1}), TextColumn({"0", "0", "0"}), IntColumn({3, 3, 3}),
                       IntColumn({owner, owner, owner}), IntColumn({1, 1, 1}));
  const std::vector<int> stored = IntsOf(ids);
  ASSERT_THAT(stored, SizeIs(3));
  CNX_AltrivonMatrixCardManager &tallCards = *tall->GetCardManager();
  tallCards.SetSlotCount(8);
  auto *first = new CNX_AltrivonMatrixCard;
  // Daughter cards are numbered from 0 but their service IDs from 1: daughter 1 has its ID at 2,
  // daughter 3 at 4. The slot is 4 * card position + daughter + 1, which gives 2 and 4 for
  // position 0 and 12 + 0 + 1 = 13 for position 3.
  first->SetDaughterCard(1, 1, 0, "D1");
  first->SetDaughterCard(3, 1, 0, "D3");
  first->SetServiceID(2, stored[0]);
  first->SetServiceID(4, stored[1]);
  tallCards.SetCard(0, first);
  tallCards.SetCard(2, new CNX_AltrivonMatrixCard);  // no daughters
  auto *fourth = new CNX_AltrivonMatrixCard;
  fourth->SetDaughterCard(0, 1, 0, "D0");
  fourth->SetServiceID(1, stored[2]);
  tallCards.SetCard(3, fourth);
  // Only this second save sees the installed cards, so the last port write in the log is the one
  // to check.
  ASSERT_EQ(Save(list), 1) << Errors();

  const LoggedCall ports = Calls("WriteMatrixPorts").back();
  const std::vector<int> cards = Ints(ports.args.at(4));
  const std::vector<int> slots = Ints(ports.args.at(1));
  std::vector<std::pair<int, int>> bySlot;
  // Rows with card -1 belong to no stored card and are left out; the rest keep their order,
  // because the comparison below is by position.
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i] != -1) bySlot.emplace_back(slots[i], cards[i]);
  std::vector<std::pair<int, int>> expected;
  // Each daughter card is expected to give eight port rows in a run, 24 in all, ordered by slot.
  // If an empty position were passed over without counting its four entries, the last card would
  // land on a lower slot than 13.
  for (const auto &[slot, card] : {std::pair{2, stored[0]}, std::pair{4, stored[1]}, std::pair{13, stored[2]}})
    for (int p = 0; p < 8; ++p) expected.emplace_back(slot, card);
  EXPECT_THAT(bySlot, ElementsAreArray(expected)) << "an empty position skips four entries";
  const std::vector<int> matrices = Ints(ports.args.at(5));
  EXPECT_EQ(std::count(matrices.begin(), matrices.end(),
                       bare->GetDetectedMatrixManager()->GetMatrix(0)->GetServiceRecordID()),
            0);
}

// Follows components through save, load and a second save. A load doesn't keep their record IDs,
// so the second save writes new rows and then has to remove the old ones.
TEST_F(MatrixRowsTest, ComponentsAreWrittenAnewAfterALoadAndLinkedToTheirPorts) {
  CNX_DeviceList list;
  auto *frame = Add<CNX_GenericRouter>(list, CNX_GenericRouter::kTypeCode);
  // Placed first so that a component matched to its matrix by a running count of matrices with
  // components would be written under the wrong record.
  frame->GetMatrixManager()->AddMatrix(NewMatrix(4, 8, 8));  // no components
  CNX_Matrix *pMatrix = NewMatrix(4, 16, 16);
  AddComponent(*pMatrix, 1, 0, 8, 1);  // board slot of the single board: linked
  AddComponent(*pMatrix, 2, 8, 8, 9);  // a slot no port row has: no links
  AddComponent(*pMatrix, 40, 0, 0);    // a level outside the table
  frame->GetMatrixManager()->AddMatrix(pMatrix);
  ASSERT_EQ(Save(list), 1) << Errors();
  // As with the matrices, a save writes components twice, configured and then detected. Index 0 is
  // thus the first save's configured set and index 2 the second save's.
  const LoggedCall write = Calls("WriteComponents").at(0);
  const int matrixRecord = pMatrix->GetServiceRecordID();
  EXPECT_THAT(Ints(write.args.at(1)), ElementsAre(matrixRecord, matrixRecord, matrixRecord))
      << "the matrix without components still counts";
  EXPECT_EQ(Ints(write.args.at(2)).at(2), -1) << "level 40";
  const std::vector<int> firstIds = Ints(write.out.at(0));
  EXPECT_THAT(Ints(Calls("ClearComponentInputLinks").at(0).args.at(0)), ElementsAreArray(firstIds))
      << "the service holds only what was just written";
  EXPECT_THAT(Ints(Calls("ClearComponentOutputLinks").at(1).args.at(0)), IsEmpty()) << "no detected component";
  EXPECT_THAT(Calls("DeleteComponents"), IsEmpty());
  EXPECT_EQ(pMatrix->GetComponent(1)->GetServiceRecordID(), firstIds.at(1));
  // Three components have 8, 8 and 0 inputs, yet only 8 link rows are written: a link needs a port
  // row with the same slot and port, and slot 9 has none.
  const LoggedCall inputs = Calls("WriteComponentInputLinks").at(0);
  EXPECT_THAT(Ints(inputs.args.at(2)), ElementsAreArray(std::vector<int>(8, firstIds.at(0))))
      << "only the first component's inputs find their port rows";
  EXPECT_THAT(Ints(inputs.args.at(3)), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto *back = dynamic_cast<CNX_RouterFrame *>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  const CNX_Matrix &m = *back->GetMatrixManager()->GetMatrix(1);
  ASSERT_EQ(m.GetComponentCount(), 3);
  const CNX_Component &c = *m.GetComponent(0);
  EXPECT_EQ(c.GetServiceRecordID(), -1);
  EXPECT_EQ(c.GetLevel(), 1);
  // Level 40 was stored as -1 and comes back as -1, so the original number is lost on the way
  // through the service.
  EXPECT_EQ(m.GetComponent(2)->GetLevel(), -1);
  int port = 0, slot = 0, kind = 0;
  // Port 3 and kind 1 are the values saved, but the slot had been 1 before the save. A generic
  // router's loaded components therefore no longer name a board slot.
  c.GetInputMappingEntry(3, port, slot, kind);
  EXPECT_EQ(port, 3);
  EXPECT_EQ(slot, -1) << "only Stravel frames keep board slots";
  EXPECT_EQ(kind, 1);

  // The loaded components all carry -1, so this save stores them as new. The old rows are deleted
  // by the IDs the service reports, which must be exactly those of the first save, or components
  // would double with each load and save.
  ASSERT_EQ(Save(loaded), 1) << Errors();
  const std::vector<int> secondIds = Ints(Calls("WriteComponents").at(2).out.at(0));
  EXPECT_THAT(ComponentIdsOf(matrixRecord), ElementsAreArray(secondIds)) << "only the new rows stay";
  EXPECT_THAT(Ints(Calls("DeleteComponents").at(0).args.at(0)), ElementsAreArray(firstIds));
}

// A full level holds thousands of entries: the link step reads each level's
// once per side, and every component still finds its own.
TEST_F(MatrixRowsTest, ComponentsOfOneLevelShareOneReadOfItsEntries) {
  CNX_DeviceList list;
  auto *frame = Add<CNX_GenericRouter>(list, CNX_GenericRouter::kTypeCode);
  CNX_Matrix *pMatrix = NewMatrix(4, 16, 16);
  // Both components are on level 1 and split its first eight ports, 0 to 3 and 4 to 7. That makes
  // them share one set of level entries without sharing an entry.
  AddComponent(*pMatrix, 1, 0, 4, 1);
  AddComponent(*pMatrix, 1, 4, 4, 1);
  frame->GetMatrixManager()->AddMatrix(pMatrix);
  ASSERT_EQ(Save(list), 1) << Errors();
  // Two components on one level must cause one read of the inputs and one of the outputs, where a
  // read per component would give two of each.
  EXPECT_EQ(Calls("ReadLevelInputs").size(), 1u);
  EXPECT_EQ(Calls("ReadLevelOutputs").size(), 1u);
  const std::vector<int> components = Ints(Calls("WriteComponents").at(0).out.at(0));
  for (const char *operation : {"WriteComponentInputLinks", "WriteComponentOutputLinks"}) {
    const LoggedCall links = Calls(operation).at(0);
    // Argument 2 names the component and argument 1 the level entry. Four rows of the first
    // component are followed by four of the second, on both sides.
    EXPECT_THAT(Ints(links.args.at(2)), ElementsAre(components.at(0), components.at(0), components.at(0),
                                                    components.at(0), components.at(1), components.at(1),
                                                    components.at(1), components.at(1)))
        << operation;
    // A set drops repeats, so a size of 8 proves that the two components didn't both take the
    // first four entries of the shared read.
    const std::vector<int> entries = Ints(links.args.at(1));
    EXPECT_EQ(std::set<int>(entries.begin(), entries.end()).size(), 8u) << operation << ": one entry each";
  }
}

TEST_F(MatrixRowsTest, GatewayPortRowsComeFromComponentZero) {
  CNX_DeviceList list;
  auto *gateway = Add<CPindralGateway>(list, CPindralGateway::kTypeCode);
  CNX_Matrix *pMatrix = NewMatrix(4, 16, 8);
  // The helper gives a component as many outputs as inputs; with 16 that is more than the matrix's
  // 8 outputs, so the count is lowered.
  CNX_Component *p = AddComponent(*pMatrix, 0, 0, 16, 2);
  p->SetOutputCount(8);
  // A second component with four ports of its own, which must not appear: the rows below add up to
  // 16 + 8 = 24, all from the first component.
  AddComponent(*pMatrix, 1, 0, 4);
  gateway->GetConfiguredMatrices()->AddMatrix(pMatrix);
  gateway->GetConfiguredMatrices()->AddMatrix(NewMatrix(4, 8, 8));  // no components, no rows
  ASSERT_EQ(Save(list), 1) << Errors();
  const LoggedCall ports = Calls("WriteMatrixPorts").back();
  // Inputs come first with kind 1, then outputs with kind 2, and the port numbers start again at 0
  // for the outputs.
  EXPECT_THAT(Ints(ports.args.at(2)), ElementsAreArray([] {
                std::vector<int> kinds(16, 1);
                kinds.insert(kinds.end(), 8, 2);
                return kinds;
              }()));
  EXPECT_THAT(Ints(ports.args.at(0)),
              ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7));
  // Gateway matrices have no card records, so the card column is -1 throughout. The slot is the 2
  // given in the component's mapping.
  EXPECT_THAT(Ints(ports.args.at(4)), ElementsAreArray(std::vector<int>(24, -1)));
  EXPECT_THAT(Ints(ports.args.at(1)), ElementsAreArray(std::vector<int>(24, 2)));
}

}  // namespace
}  // namespace bridge_test

namespace bridge_test {
namespace {

// Plants one component row more than a matrix can hold, directly in the service, since a matrix in
// the model could not be filled that far. The load must stop at the limit and shorten an overlong
// name instead of failing.
TEST_F(MatrixRowsTest, ComponentRowsBeyondWhatAMatrixHoldsAreIgnoredAndLongNamesCut) {
  const int device = WriteDeviceRow(30, CNX_GenericRouter::kTypeCode, 30, "Frame");
  const int matrix = WriteMatrix(device, 4, 0, {});
  const int rows = CNX_ComponentManager::kMaxComponents + 1;
  // All columns of one write need the same length, one value per row. The level -1 stands for a
  // component outside the level table.
  std::vector<int> ids(rows, -1), matrices(rows, matrix), levels(rows, -1), zeros(rows, 0), indexes;
  std::vector<std::string> names(rows, "Short");
  names[0] = "A name of thirty characters!!";
  for (int i = 0; i < rows; ++i) indexes.push_back(i);
  VARIANT written = IntColumn(ids);
  m_device->WriteComponents(&written, IntColumn(matrices), IntColumn(levels), IntColumn(zeros), TextColumn(names),
                            IntColumn(zeros), IntColumn(indexes), IntColumn(zeros), IntColumn(zeros), IntColumn(zeros),
                            IntColumn(zeros));
  // Makes sure that the surplus row really is stored; otherwise the limit checked below would
  // prove nothing.
  ASSERT_THAT(IntsOf(written), SizeIs(rows));
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto *frame = dynamic_cast<CNX_RouterFrame *>(loaded.FindDeviceByID(30));
  ASSERT_NE(frame, nullptr);
  const CNX_Matrix &m = *frame->GetMatrixManager()->GetMatrix(0);
  EXPECT_EQ(m.GetComponentCount(), CNX_ComponentManager::kMaxComponents);
  // The planted name has 29 characters and the first 23 are kept.
  EXPECT_EQ(std::string(m.GetComponent(0)->GetName()), "A name of thirty charac");
  EXPECT_THAT(Calls("ReadComponentInputs"), SizeIs(CNX_ComponentManager::kMaxComponents))
      << "the rows beyond are not read";
}

}  // namespace
}  // namespace bridge_test

namespace bridge_test {
namespace {

// Gives matrix type 5 more allowed signal types than a matrix holds and checks that the first
// twenty by position survive.
TEST_F(MatrixRowsTest, AMatrixKeepsTheFirstTwentyAllowedSignalTypes) {
  sqlite3 *db = nullptr;
  // The rows are changed through a second connection to the service's database file, opened
  // without the create flag so that a wrong path fails here and does not make an empty database.
  ASSERT_EQ(sqlite3_open_v2(m_service.DatabasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The service may hold a lock on the same file; with a timeout SQLite waits up to 60 seconds
  // instead of returning busy at once.
  sqlite3_busy_timeout(db, 60000);
  // Clears whatever the database had for type 5, so the positions 0 to 24 inserted next are its
  // whole list.
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM allowed_signal_types WHERE matrix_type = 5", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Codes are 100 plus the position, so a kept entry tells where it came from: the last one held,
  // at index 19, must be 119, and 120 to 124 are dropped.
  for (int position = 0; position < 25; ++position) {
    const std::string sql = "INSERT INTO allowed_signal_types(matrix_type, position, code) VALUES(5, " +
                            std::to_string(position) + ", " + std::to_string(100 + position) + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_close(db);
  const int device = WriteDeviceRow(40, CNX_GenericRouter::kTypeCode, 40, "Frame");
  // The matrix has to be of type 5, the type whose list was replaced; no property rows are needed,
  // as the list hangs on the type.
  WriteMatrix(device, 5, 0, {});
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto *frame = dynamic_cast<CNX_RouterFrame *>(loaded.FindDeviceByID(40));
  ASSERT_NE(frame, nullptr);
  const CNX_Matrix &m = *frame->GetMatrixManager()->GetMatrix(0);
  ASSERT_EQ(m.GetAllowedSignalCount(), 20);
  EXPECT_EQ(m.GetAllowedSignal(0), 100);
  EXPECT_EQ(m.GetAllowedSignal(19), 119);
}

}  // namespace
}  // namespace bridge_test
