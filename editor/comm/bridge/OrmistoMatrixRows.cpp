// The matrix records and their property rows (object kind 14): save steps
// 16 to 19 (the key tables, the configured and the detected stores with the
// removal of records the model no longer has, the property rows) and the
// loads of a device's configured and detected matrices.
//
// Steps 16 to 19 walk the same devices and matrices in the same order, so
// the n-th matrix of a walk takes the n-th record ID the service gave out.
#include <algorithm>
#include <memory>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/comm/bridge/ServiceNumbers.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/com/ComError.h"

namespace {

// The allowed signal types a matrix holds.
constexpr int kMaxAllowedSignals = 20;
// The port maps a matrix may come back with.
constexpr int kMaxPhysicalPorts = 65536;

// A 16-bit map value as it travels: signed, so that "none" (0xFFFF) goes
// as -1.
int MapText(WORD w) { return static_cast<short>(w); }
// A board-slot map entry that names no board.
constexpr WORD kNoBoard = 0xFFFF;

}  // namespace

// Column 4 of the device rows holds the category and column 5 the type code. A router frame counts
// unless its type code is the combiner system's, while a gateway counts whatever its type. Only
// the rows are consulted here, so a row can pass this test and still have no device object behind
// it.
bool OrmistoDeviceListWrapper::IsMatrixDevice(int nRow) const {
  const int nKind = m_deviceRows.Int(4, nRow);
  const int nType = m_deviceRows.Int(5, nRow);
  return (nKind == CNX_DownloadableDevice::kCategoryRouterFrame && nType != CNX_AltrivonCombinerSystem::kTypeCode) ||
         nKind == CNX_DownloadableDevice::kCategoryPindralGateway;
}

// The casts go by the object's real class, not by the category in its row. A device of neither
// class gives null, which the save walk passes over and LoadMatrices answers with success.
CNX_MatrixManager *OrmistoDeviceListWrapper::MatricesOf(CNX_DownloadableDevice &device, bool bDetected) {
  if (auto *pGateway = dynamic_cast<CPindralGateway *>(&device))
    return bDetected ? pGateway->GetDetectedMatrices() : pGateway->GetConfiguredMatrices();
  if (auto *pFrame = dynamic_cast<CNX_RouterFrame *>(&device))
    return bDetected ? pFrame->GetDetectedMatrixManager() : pFrame->GetMatrixManager();
  return nullptr;
}

// Visits go by device row and, within a device, by matrix position. A row without a device, a
// device without the wanted set and an empty matrix position are passed over without a call, so
// they use up no number. Two matrices in row 0 and one in row 3 are visits 0, 1 and 2, even if
// rows 1 and 2 hold no matrix device. A callback that added, removed or moved matrices would break
// the pairing of later walks with the record IDs.
void OrmistoDeviceListWrapper::ForEachMatrix(bool bDetected, const MatrixVisitor &fn) const {
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    if (!IsMatrixDevice(row)) continue;
    CNX_DownloadableDevice *pDevice = DeviceOfRow(row);
    if (pDevice == nullptr) continue;
    CNX_MatrixManager *pMatrices = MatricesOf(*pDevice, bDetected);
    for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m)
      if (CNX_Matrix *pMatrix = pMatrices->GetMatrix(m)) fn(row, *pDevice, *pMatrix);
  }
}

// ---------------------------------------------------------------- steps 16 to
// 19

int OrmistoDeviceListWrapper::CollectMatrixKeys() {
  // Set 0 is the configured and set 1 the detected matrices. StoreMatrices and LoadMatrices choose
  // their key table by the same numbers.
  for (int set = 0; set < 2; ++set) {
    CServiceTable &keys = m_matrixKeys[set];
    // The load fills these same tables, so without clearing them the rows of a former load or save
    // would stand before the new ones and shift every pairing by position.
    keys.Clear();
    ForEachMatrix(set == 1, [&](int row, CNX_DownloadableDevice &, CNX_Matrix &matrix) {
      // The columns are the device's record ID, the matrix's own record ID, its index, its type,
      // its partition type and the set number. The device's ID is copied from column 0 of the
      // device rows, so that column has to hold the final IDs before this step runs. Each visit
      // adds one row, which makes row n the n-th matrix of the walk.
      keys.AddRow({m_deviceRows.Int(0, row), matrix.GetServiceRecordID(), matrix.GetMatrixIndex(),
                   matrix.GetMatrixType(), matrix.GetPartitionType(), set});
    });
  }
  return 1;
}

// Writes one key table, hands the returned IDs to the matrices and then deletes the listed records
// that were not among those written. CollectMatrixKeys must have filled the table from the same,
// unchanged model. Without a device service the answer is 0; otherwise it is what Guard makes of
// the calls.
int OrmistoDeviceListWrapper::StoreMatrices(bool bDetected) {
  if (m_pDevice == nullptr) return 0;
  CServiceTable &keys = m_matrixKeys[bDetected ? 1 : 0];
  return Guard([&] {
    // The ID column needs a variable of its own because it travels both ways: it goes out with the
    // IDs the matrices have now and is read again after the call for the IDs the service settled
    // on.
    VARIANT ids = keys.ToVariant(1);
    m_pDevice->WriteMatrixRecords(keys.ToVariant(0), &ids, keys.ToVariant(2), keys.ToVariant(3), keys.ToVariant(4),
                                  keys.ToVariant(5));
    std::vector<int> written = ServiceIntsOf(ids);
    // IDs are paired with matrices by position alone. With 3 rows sent and 2 IDs back there is no
    // telling which matrix went without, so the step ends here, before the key table or a matrix
    // takes an ID and before any record is deleted.
    if (static_cast<int>(written.size()) != keys.GetRowCount())
      throw CComError(E_FAIL,
                      "the router service answered another number of matrix "
                      "record IDs than rows were sent",
                      "IDevice");
    // WriteAllMatrixProperties takes its record IDs from this column, so it has to hold the
    // returned ones and not those that were sent.
    keys.Ints(1) = written;
    // The matrices keep their IDs too, so that the next CollectMatrixKeys sends them again. The
    // cursor moves once per visited matrix, in step with the rows of the key table.
    std::size_t next = 0;
    ForEachMatrix(bDetected, [&](int, CNX_DownloadableDevice &, CNX_Matrix &matrix) {
      if (next < written.size()) matrix.SetServiceRecordID(written[next++]);
    });
    // Five columns come back, but only the first, the record IDs, is used below.
    VARIANT listed[5];
    if (bDetected)
      m_pDevice->ListDetectedMatrixRecords(&listed[0], &listed[1], &listed[2], &listed[3], &listed[4]);
    else
      m_pDevice->ListMatrixRecords(&listed[0], &listed[1], &listed[2], &listed[3], &listed[4]);
    m_pDevice->PassBackMatrixRecords(listed[0]);
    // This starts as every listed ID and shrinks to those the save did not write. With 4, 7 and 9
    // listed and 7, 9 and 12 written, 4 is left and its record is deleted; 12 is not in the list
    // and changes nothing.
    std::vector<int> stale = ServiceIntsOf(listed[0]);
    RemoveFirstOccurrences(stale, written);
    // When every listed record was written nothing is left over, and the delete call is not made
    // at all.
    if (!stale.empty()) m_pDevice->DeleteMatrixRecords(ServiceIntColumn(stale));
  });
}

// Each entry of the second list takes out at most one equal entry of the first, so repeated IDs
// are counted: removing 5 from 5, 5, 8 leaves 5, 8. IDs that are not found are ignored, and the
// remaining entries keep their order.
void OrmistoDeviceListWrapper::RemoveFirstOccurrences(std::vector<int> &list, const std::vector<int> &remove) {
  for (int id : remove) {
    auto at = std::find(list.begin(), list.end(), id);
    if (at != list.end()) list.erase(at);
  }
}

int OrmistoDeviceListWrapper::StoreConfiguredMatrices() { return StoreMatrices(false); }
int OrmistoDeviceListWrapper::StoreDetectedMatrices() { return StoreMatrices(true); }

int OrmistoDeviceListWrapper::WriteAllMatrixProperties() {
  // Property rows are filed under a matrix's record ID, so both store steps must have put the
  // returned IDs into the key tables before this runs.
  for (int set = 0; set < 2; ++set) {
    const std::vector<int> &ids = m_matrixKeys[set].Ints(1);
    std::size_t next = 0;
    ForEachMatrix(set == 1, [&](int row, CNX_DownloadableDevice &, CNX_Matrix &matrix) {
      // The bound keeps the walk inside the ID column: a matrix beyond its end gets no property
      // rows. The device's type code comes from column 5 and selects the family's block of rows.
      if (next < ids.size()) WriteMatrixProperties(&matrix, ids[next++], m_deviceRows.Int(5, row));
    });
  }
  return 1;
}

// Adds the rows common to all matrices, then a block chosen by device type, then the physical type
// and, for Morvessa, the cable equalisation. ReadMatrixProperties looks the rows up by these same
// names and indexes, so a row that is renamed or renumbered here has to change there as well. A
// null matrix adds nothing and counts as success.
int OrmistoDeviceListWrapper::WriteMatrixProperties(CNX_Matrix *pMatrix, int nRecordId, int nDeviceType) {
  if (pMatrix == nullptr) return 1;
  const CNX_MatrixSize &size = *pMatrix->GetMatrixSize();
  // Unless told otherwise a row is a number at index 0. Only the two size codes below are sent as
  // type codes.
  const auto row = [&](LPCTSTR name, int value, int index = 0, int kind = kNumber) {
    AddPropertyRow(kMatrixObject, nRecordId, name, index, kind, value);
  };
  // A: every matrix.
  row("HasOutputMonitoring", pMatrix->IsOutputMonitoring() ? 1 : 0);
  row("MatrixFirstSlot", pMatrix->GetFirstSlot());
  row("HasDualOutputs", size.IsStereo());
  row("MatrixSize", size.GetSizeCode(), 0, kTypeCode);
  row("NumMatrixSources", size.GetInputs());
  row("NumMatrixDests", size.GetOutputs());
  row("MatrixInputSlots", size.GetInputBoardCount());
  row("MatrixOutputSlots", size.GetOutputBoardCount());
  // The logical size is written out in full beside the physical one, because the loader reads both
  // sets of counts and derives neither from the other.
  row("MatrixSizeStuffedAs", size.GetLogicalSizeCode(), 0, kTypeCode);
  row("NumMatrixSourcesStuffed", size.GetLogicalInputs());
  row("NumMatrixDestsStuffed", size.GetLogicalOutputs());
  row("MatrixInputSlotsStuffedAs", size.GetLogicalInputBoardCount());
  row("MatrixOutputSlotsStuffedAs", size.GetLogicalOutputBoardCount());
  // Shared by the Stravel and Morvessa blocks, so that both use the same three names; the loader
  // has a counterpart.
  const auto bnc = [&] {
    row("BNCOutputMonitoringUsed", pMatrix->GetBncOutputMonitoringUsed());
    row("BNCOutputMonitoringOutputSignalFormat", pMatrix->GetBncOutputMonitoringSignalFormat());
    row("BNCOutputMonitoringConnectorNumber", pMatrix->GetBncOutputMonitoringConnector());
  };
  // The choice goes by type code, not by category. A type without a case still gets the common
  // rows above and the physical type below.
  switch (nDeviceType) {
    case CStravelRouter::kTypeCode: {
      std::vector<int> slots;
      size.GetInputBoardSlotList(slots);
      // The row index is the position in the list and the value is the slot: slots 3, 4 and 7
      // become index 0 with 3, index 1 with 4 and index 2 with 7. No length is written with the
      // list; the loader takes it from "MatrixInputSlots", and for the outputs from
      // "MatrixOutputSlots".
      for (std::size_t i = 0; i < slots.size(); ++i) row("InputSlotPosition", slots[i], static_cast<int>(i));
      size.GetOutputBoardSlotList(slots);
      for (std::size_t i = 0; i < slots.size(); ++i) row("OutputSlotPosition", slots[i], static_cast<int>(i));
      // The lambda below works on these three vectors by reference. They are filled for the
      // inputs, written, and filled again for the outputs, so each fetch has to be followed by its
      // own call of the lambda.
      std::vector<WORD> ports, boards, states;
      const auto maps = [&](LPCTSTR count, LPCTSTR port, LPCTSTR board, LPCTSTR state) {
        // The port map's length decides how many rows all three maps get. The count row is written
        // even for an empty map, with the value 0.
        row(count, static_cast<int>(ports.size()));
        for (std::size_t i = 0; i < ports.size(); ++i) {
          const int n = static_cast<int>(i);
          // A value of 0x8000 or more goes out negative, 40000 as -25536 for instance; the
          // loader's cast to WORD gives the same 16 bits back.
          row(port, MapText(ports[i]), n);
          // A shorter board map is filled up with -1 and a shorter state map with 0. Four ports
          // with two boards give -1 at indexes 2 and 3, which the loader strips again.
          row(board, i < boards.size() ? MapText(boards[i]) : -1, n);
          row(state, i < states.size() ? MapText(states[i]) : 0, n);
        }
      };
      size.GetInputPortMaps(ports, boards, states);
      maps("NumPhysInputs", "PhysInputs", "PhysInputsSlot", "PhysInputTypes");
      size.GetOutputPortMaps(ports, boards, states);
      maps("NumPhysOutputs", "PhysOutputs", "PhysOutputsSlot", "PhysOutputTypes");
      row("LinkedMatrixID", pMatrix->GetLinkedMatrixID());
      row("InitSourceMode", pMatrix->GetInitSourceMode());
      bnc();
      row("IOModuleType", pMatrix->GetAlarmType());
      break;
    }
    case CNX_MorvessaRouter::kTypeCode: {
      row("OutputMonitoringLevel", pMatrix->GetOutputMonitoringLevel());
      row("OutputMonitoringLevelOutput", pMatrix->GetOutputMonitoringDestination());
      row("OutputMonitoringLevelSourceOffset", pMatrix->GetOutputMonitoringSourceOffset());
      row("OutputMonitoringDrivingSlot", pMatrix->GetOutputMonitoringDrivingSlot());
      bnc();
      row("AudioOutputMonitoringUsed", pMatrix->GetAudioOutputMonitoringUsed());
      row("AudioOutputMonitoringSignalFormat", pMatrix->GetAudioOutputMonitoringSignalFormat());
      row("AudioOutputMonitoringConnectionNumber", pMatrix->GetAudioOutputMonitoringConnection());
      row("DataRouterType", pMatrix->GetDataRouterType());
      row("IOModuleType", pMatrix->GetAlarmType());
      // No count rows go with these tables. The loader repeats the limits of 256 and 32, so the
      // loops on both sides have to change together.
      for (int i = 0; i < 256; ++i) row("OutputReclocker", pMatrix->GetOutputReclockerRate(i), i);
      for (int i = 0; i < 32; ++i) row("AlarmEnable", pMatrix->GetAlarmEnableByte(i), i);
      for (int i = 0; i < 32; ++i) row("AlarmAvailable", pMatrix->GetAlarmAvailableByte(i), i);
      for (int i = 0; i < 32; ++i) row("InputEQByPass", pMatrix->GetInputEQBypassByte(i), i);
      for (int i = 0; i < 32; ++i) row("OutputSlewRate", pMatrix->GetOutputSlewByte(i), i);
      // The same four variables serve two records. The rows of the slot record must be added
      // before GetTimingRecord overwrites them.
      int a = 0, b = 0, c = 0, d = 0;
      pMatrix->GetSlotRecord(a, b, c, d);
      row("MatrixModuleChipSelectID", a);
      row("MatrixModuleChipSelectLevel", b);
      row("MatrixModuleEnableIRQ", c);
      row("MatrixModuleRestoreSource", d);
      pMatrix->GetTimingRecord(a, b, c, d);
      row("TimeSyncTimingMode", a);
      row("TimeSyncTimeRef", b);
      row("TimeSyncTakeDelay", c);
      row("TimeSyncTakeMode", d);
      row("ParametricFlag", pMatrix->GetModuleOption());
      break;
    }
    case CPindralGateway::kTypeCode:
      row("OutputMonitoringLevel", pMatrix->GetOutputMonitoringLevel());
      break;
    case CNX_AltrivonFrame::kTypeCode:
      row("DataRouterType", pMatrix->GetDataRouterType());
      // Where the output-monitoring matrix sits in the router system, under
      // the Morvessa rows' names: without them a workstation round trip put
      // every monitoring matrix on level 0, destination 0, first source 0.
      row("OutputMonitoringLevel", pMatrix->GetOutputMonitoringLevel());
      row("OutputMonitoringLevelOutput", pMatrix->GetOutputMonitoringDestination());
      row("OutputMonitoringLevelSourceOffset", pMatrix->GetOutputMonitoringSourceOffset());
      break;
    default:
      break;
  }
  // F: every matrix; G: Morvessa.
  row("MatrixPhysicalType", size.GetMatrixKind());
  // These come on top of the 256 reclocker rows and the four tables of 32, so a Morvessa matrix
  // has 256 + 128 + 256 = 640 indexed rows.
  if (nDeviceType == CNX_MorvessaRouter::kTypeCode)
    for (int i = 0; i < 256; ++i) row("InputCableEQ", pMatrix->GetInputCableEQ(i), i);
  return 1;
}

// ---------------------------------------------------------------- the load

int OrmistoDeviceListWrapper::ReadMatrixProperties(CNX_Matrix *pMatrix, int nDeviceType) {
  // The values come from the property rows read last, so the caller has to run ReadPropertyRows
  // for this matrix's record first. As in the writer, a null matrix counts as success.
  if (pMatrix == nullptr) return 1;
  CNX_MatrixSize &size = *pMatrix->GetMatrixSize();
  const auto get = [&](LPCTSTR name, int index = 0) { return GetPropertyInt(name, index); };
  pMatrix->SetOutputMonitoring(get("HasOutputMonitoring"));
  pMatrix->SetFirstSlot(get("MatrixFirstSlot"));
  // The counts are kept in locals because they are stored twice for a Stravel matrix: once after
  // the size codes and again after the slot lists.
  const int nStereo = get("HasDualOutputs");
  const int nCode = get("MatrixSize");
  const int nInputs = get("NumMatrixSources");
  const int nOutputs = get("NumMatrixDests");
  const int nInBoards = get("MatrixInputSlots");
  const int nOutBoards = get("MatrixOutputSlots");
  const int nLogicalCode = get("MatrixSizeStuffedAs");
  const int nLogicalInputs = get("NumMatrixSourcesStuffed");
  const int nLogicalOutputs = get("NumMatrixDestsStuffed");
  const int nLogicalInBoards = get("MatrixInputSlotsStuffedAs");
  const int nLogicalOutBoards = get("MatrixOutputSlotsStuffedAs");
  // The counts the service holds override those of the catalogue.
  const auto storeCounts = [&] {
    size.StoreInputBoardCount(nInBoards);
    size.StoreOutputBoardCount(nOutBoards);
    size.StoreLogicalInputBoardCount(nLogicalInBoards);
    size.StoreLogicalOutputBoardCount(nLogicalOutBoards);
    // The totals are formed here and have no rows of their own: 4 input and 2 output boards give
    // 6.
    size.SetBoardTotal(nInBoards + nOutBoards);
    size.SetLogicalBoardTotal(nLogicalInBoards + nLogicalOutBoards);
    size.SetInputs(nInputs);
    size.SetLogicalInputs(nLogicalInputs);
    size.SetOutputs(nOutputs);
    size.SetLogicalOutputs(nLogicalOutputs);
  };
  // Both size codes go in before storeCounts runs. In the other order the catalogue's counts would
  // replace the ones read from the rows.
  size.SetSizeCode(nCode, nInputs, nOutputs);
  size.SetLogicalSizeCode(nLogicalCode, nLogicalInputs, nLogicalOutputs);
  size.SetStereoFlag(nStereo);
  storeCounts();
  const auto bnc = [&] {
    const int nUsed = get("BNCOutputMonitoringUsed");
    const int nFormat = get("BNCOutputMonitoringOutputSignalFormat");
    pMatrix->SetBncOutputMonitoring(nUsed, nFormat, get("BNCOutputMonitoringConnectorNumber"));
  };
  switch (nDeviceType) {
    case CStravelRouter::kTypeCode: {
      // The number of entries is the board count read above, cut at kMaxSlots. A zero or negative
      // count gives an empty list.
      const auto slotList = [&](LPCTSTR name, int nCount) {
        std::vector<int> slots;
        for (int i = 0; i < std::min(nCount, CNX_MatrixSize::kMaxSlots); ++i) slots.push_back(get(name, i));
        return slots;
      };
      size.SetInputBoardSlotList(slotList("InputSlotPosition", nInBoards));
      size.SetOutputBoardSlotList(slotList("OutputSlotPosition", nOutBoards));
      std::vector<WORD> ports, boards, states;
      const auto maps = [&](LPCTSTR count, LPCTSTR port, LPCTSTR board, LPCTSTR state) {
        // The count becomes a vector size, so it is brought into range first: -1 turns into 0 and
        // 70000 into 65536.
        const int n = std::clamp(get(count), 0, kMaxPhysicalPorts);
        ports.assign(static_cast<std::size_t>(n), 0);
        boards.assign(static_cast<std::size_t>(n), 0);
        states.assign(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
          // The cast undoes the signed form of the save: -1 becomes 0xFFFF again.
          ports[static_cast<std::size_t>(i)] = static_cast<WORD>(get(port, i));
          boards[static_cast<std::size_t>(i)] = static_cast<WORD>(get(board, i));
          states[static_cast<std::size_t>(i)] = static_cast<WORD>(get(state, i));
        }
        // The save pads a board-slot map shorter than its port map with
        // -1: the padding is no entry of the map, so the map ends at its
        // last set entry (a map never set comes back empty).
        while (!boards.empty() && boards.back() == kNoBoard) boards.pop_back();
      };
      maps("NumPhysInputs", "PhysInputs", "PhysInputsSlot", "PhysInputTypes");
      // The board map may be shorter than the port map here. Rows of 2, 3, -1, -1 come back as the
      // two entries 2 and 3, and the next save pads them to the same four rows.
      size.SetInputPortMaps(ports, boards, states);
      maps("NumPhysOutputs", "PhysOutputs", "PhysOutputsSlot", "PhysOutputTypes");
      size.SetOutputPortMaps(ports, boards, states);
      pMatrix->SetLinkedMatrixID(get("LinkedMatrixID"));
      pMatrix->SetInitSourceMode(get("InitSourceMode"));
      bnc();
      pMatrix->SetAlarmType(get("IOModuleType"));
      // The slot lists set the board counts to their lengths.
      storeCounts();
      break;
    }
    case CNX_MorvessaRouter::kTypeCode: {
      pMatrix->SetOutputMonitoringLevel(get("OutputMonitoringLevel"));
      pMatrix->SetOutputMonitoringDestination(get("OutputMonitoringLevelOutput"));
      pMatrix->SetOutputMonitoringSourceOffset(get("OutputMonitoringLevelSourceOffset"));
      pMatrix->SetOutputMonitoringDrivingSlot(get("OutputMonitoringDrivingSlot"));
      bnc();
      const int nUsed = get("AudioOutputMonitoringUsed");
      const int nFormat = get("AudioOutputMonitoringSignalFormat");
      pMatrix->SetAudioOutputMonitoring(nUsed, nFormat, get("AudioOutputMonitoringConnectionNumber"));
      pMatrix->SetDataRouterType(get("DataRouterType"));
      pMatrix->SetAlarmType(get("IOModuleType"));
      for (int i = 0; i < 256; ++i) pMatrix->SetOutputReclockerRate(i, get("OutputReclocker", i));
      for (int i = 0; i < 32; ++i) pMatrix->SetAlarmEnableByte(i, get("AlarmEnable", i));
      for (int i = 0; i < 32; ++i) pMatrix->SetAlarmAvailableByte(i, get("AlarmAvailable", i));
      for (int i = 0; i < 32; ++i) pMatrix->SetInputEQBypassByte(i, get("InputEQByPass", i));
      for (int i = 0; i < 32; ++i) pMatrix->SetOutputSlewByte(i, get("OutputSlewRate", i));
      const int a = get("MatrixModuleChipSelectID");
      const int b = get("MatrixModuleChipSelectLevel");
      const int c = get("MatrixModuleEnableIRQ");
      // The arguments stand in the order in which GetSlotRecord hands them out; the timing record
      // below likewise matches GetTimingRecord.
      pMatrix->SetSlotRecord(a, b, c, get("MatrixModuleRestoreSource"));
      const int t = get("TimeSyncTimingMode");
      const int r = get("TimeSyncTimeRef");
      const int d = get("TimeSyncTakeDelay");
      pMatrix->SetTimingRecord(t, r, d, get("TimeSyncTakeMode"));
      pMatrix->SetModuleOption(get("ParametricFlag"));
      break;
    }
    case CNX_AltrivonFrame::kTypeCode:
      // Only this branch gives the data router type a value for a missing row, namely 1; the
      // Morvessa branch uses the plain lookup.
      pMatrix->SetDataRouterType(ServiceNumber(GetPropertyValue("DataRouterType", 0, "1")));
      pMatrix->SetOutputMonitoringLevel(get("OutputMonitoringLevel"));
      pMatrix->SetOutputMonitoringDestination(get("OutputMonitoringLevelOutput"));
      pMatrix->SetOutputMonitoringSourceOffset(get("OutputMonitoringLevelSourceOffset"));
      break;
    case CPindralGateway::kTypeCode:
      pMatrix->SetOutputMonitoringLevel(get("OutputMonitoringLevel"));
      break;
    default:
      break;
  }
  size.SetMatrixKind(get("MatrixPhysicalType"));
  if (nDeviceType == CNX_MorvessaRouter::kTypeCode)
    for (int i = 0; i < 256; ++i) pMatrix->SetInputCableEQ(i, get("InputCableEQ", i));
  return 1;
}

// Fills one matrix set of a device: the key columns first, then for each key the property rows,
// the object, its allowed signals, its properties and its components. A missing device or service,
// a failed key read, or a failure with the signals or components gives 0; matrices added before
// that stay in the manager.
int OrmistoDeviceListWrapper::LoadMatrices(CNX_DownloadableDevice *pDevice, int nRecordId, int nDeviceType,
                                           bool bDetected) {
  if (pDevice == nullptr || m_pDevice == nullptr) return 0;
  CNX_MatrixManager *pMatrices = MatricesOf(*pDevice, bDetected);
  // A device without such a set has nothing to load into.
  if (pMatrices == nullptr) return 1;
  CServiceTable &keys = m_matrixKeys[bDetected ? 1 : 0];
  // The key table has six columns but the service answers four. The device ID and set columns are
  // given empty lists, so after a load the table holds nothing in columns 0 and 5.
  const int nRead = ReadTable(keys, [&](VARIANT *c) {
    // The key table's record-ID, index, type and partition columns.
    VARIANT ids, indexes, types, partitions;
    if (bDetected)
      m_pDevice->ReadDeviceDetectedMatrices(nRecordId, &ids, &indexes, &types, &partitions);
    else
      m_pDevice->ReadDeviceMatrices(nRecordId, &ids, &indexes, &types, &partitions);
    c[0] = ServiceIntColumn({});
    c[1] = ids;
    c[2] = indexes;
    c[3] = types;
    c[4] = partitions;
    c[5] = ServiceIntColumn({});
  });
  if (!nRead) return 0;
  const std::vector<int> &ids = keys.Ints(1);
  const std::vector<int> &indexes = keys.Ints(2);
  const std::vector<int> &types = keys.Ints(3);
  const std::vector<int> &partitions = keys.Ints(4);
  // The shortest column sets the number of matrices, so no lookup runs past an end: lengths 3, 3,
  // 2 and 3 give two matrices.
  const std::size_t rows = std::min({ids.size(), indexes.size(), types.size(), partitions.size()});
  // The limit counts what the manager holds already, not just what this loop adds. Keys beyond it
  // are left unread and the load still succeeds.
  for (std::size_t i = 0; i < rows && pMatrices->GetCount() < CNX_MatrixManager::kMaxMatrices; ++i) {
    // ReadMatrixProperties works on these rows, so they have to be fetched for every matrix before
    // it is called.
    ReadPropertyRows(kMatrixObject, ids[i]);
    // Until it is handed to the manager the matrix belongs to this pointer, so the early returns
    // below free it. A type for which no matrix is made is skipped and the remaining keys are
    // still loaded.
    std::unique_ptr<CNX_Matrix> pMatrix(CNX_Matrix::CreateMatrix(types[i]));
    if (!pMatrix) continue;
    pMatrix->SetServiceRecordID(ids[i]);
    pMatrix->SetMatrixIndex(indexes[i]);
    pMatrix->SetPartitionType(partitions[i], false);
    if (m_pDefinedData != nullptr) {
      // The result is Guard's outcome, not a number of signals. A failed query ends the whole
      // load, whereas without the defined-data service the step is left out and the matrix keeps
      // the list it was made with.
      const int nSignals = Guard([&] {
        VARIANT codes, names, texts;
        m_pDefinedData->ReadAllowedSignalTypes(types[i], &codes, &names, &texts);
        CNX_AltrivonAllowedMatrixSignalList list;
        const std::vector<int> values = ServiceIntsOf(codes);
        // Codes after the twentieth are dropped. The names and texts are fetched with them but not
        // used.
        for (std::size_t k = 0; k < values.size() && static_cast<int>(k) < kMaxAllowedSignals; ++k)
          list.AddSignal(values[k]);
        pMatrix->SetAllowedSignalList(list);
      });
      if (!nSignals) return 0;
    }
    ReadMatrixProperties(pMatrix.get(), nDeviceType);
    if (!LoadMatrixComponents(pMatrix.get(), ids[i], nDeviceType)) return 0;
    // A negative answer from the manager ends the loop, yet the load still returns 1 with the
    // matrices added so far.
    if (pMatrices->AddMatrix(pMatrix.release()) < 0) break;
  }
  return 1;
}

int OrmistoDeviceListWrapper::LoadConfiguredMatrices(CNX_DownloadableDevice *pDevice, int nRecordId, int nDeviceType) {
  return LoadMatrices(pDevice, nRecordId, nDeviceType, false);
}

int OrmistoDeviceListWrapper::LoadDetectedMatrices(CNX_DownloadableDevice *pDevice, int nRecordId, int nDeviceType) {
  return LoadMatrices(pDevice, nRecordId, nDeviceType, true);
}
