// The components of every matrix as the router service keeps them: a row
// per component (save steps 47 to 50, with the removal of the rows the save
// did not write, and the load of one matrix's components), the port rows of
// the Pindral gateways' matrices (step 45) and the links of each component
// port to its matrix port row and its level's entry (steps 51 and 52).
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/com/ComError.h"

namespace {

// The levels a component may serve.
constexpr int kLevels = 32;

}  // namespace

// Gives the service's record for a level number, and -1 for a number outside 0 to 31, so level 32
// is stored as -1. LoadMatrixComponents goes the other way with LevelNumberOf.
int OrmistoDeviceListWrapper::ComponentLevelRecord(int nLevel) const {
  return nLevel >= 0 && nLevel < kLevels ? LevelRecordOf(nLevel) : -1;
}

// ---------------------------------------------------------------- the load

int OrmistoDeviceListWrapper::LoadMatrixComponents(CNX_Matrix *pMatrix, int nRecordId, int nDeviceType) {
  if (pMatrix == nullptr) return 0;
  CServiceTable rows{"iiitiiiiii"};
  const int nRead = ReadTable(rows, [&](VARIANT *c) {
    m_pDevice->ReadComponents(nRecordId, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9]);
  });
  if (!nRead) return 0;
  CNX_ComponentManager &components = *pMatrix->GetComponentManager();
  // The stored board slot is used for this frame type only; for the others every mapping entry
  // gets slot -1, which PortRowIndex::Find takes as any slot.
  const bool bBoardSlots = nDeviceType == CStravelRouter::kTypeCode;
  // Components are added to those the matrix already has, and the count includes them. Rows beyond
  // kMaxComponents are left out without an error, and the method still returns 1.
  for (int row = 0; row < rows.GetRowCount() && components.GetCount() < CNX_ComponentManager::kMaxComponents; ++row) {
    // The component stays with the unique_ptr until AddComponent accepts it, so the early return
    // on a failed port read and a refused component both free it. Components added from earlier
    // rows stay in the matrix after such a return.
    auto pComponent = std::make_unique<CNX_Component>();
    pComponent->SetIndex(rows.Int(5, row));
    pComponent->SetLevel(LevelNumberOf(rows.Int(1, row)));
    pComponent->SetSignalType(rows.Int(2, row));
    pComponent->SetName(rows.Text(3, row).Left(CNX_Component::kMaxName));
    pComponent->SetColor(static_cast<COLORREF>(rows.Int(4, row)));
    pComponent->SetIndex(rows.Int(5, row));
    pComponent->SetFirstInput(rows.Int(6, row));
    pComponent->SetInputCount(rows.Int(7, row));
    pComponent->SetFirstOutput(rows.Int(8, row));
    pComponent->SetOutputCount(rows.Int(9, row));
    // The ports: index, port, board slot, kind, matrix number, signal
    // type, state. Only a Stravel frame keeps board slots.
    CServiceTable ports{"iiiiiii"};
    const int nRecord = rows.Int(0, row);
    for (int side = 0; side < 2; ++side) {
      const int nPorts = ReadTable(ports, [&](VARIANT *c) {
        if (side == 0)
          m_pDevice->ReadComponentInputs(nRecord, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6]);
        else
          m_pDevice->ReadComponentOutputs(nRecord, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6]);
      });
      if (!nPorts) return 0;
      for (int p = 0; p < ports.GetRowCount(); ++p) {
        // Two numberings are in play. The signal type and the mapping are kept by the port's index
        // in the component, the port state by the matrix number of column 4.
        // BuildComponentLinkRows writes the state by matrix number in the same way, so the two
        // must be changed together.
        const int nIndex = ports.Int(0, p);
        const int nSlot = bBoardSlots ? ports.Int(2, p) : -1;
        if (side == 0) {
          pComponent->SetInputPortState(ports.Int(4, p), ports.Int(6, p));
          pComponent->SetInputSignalType(nIndex, ports.Int(5, p));
          pComponent->SetInputMappingEntry(nIndex, ports.Int(1, p), nSlot, ports.Int(3, p));
        } else {
          pComponent->SetOutputPortState(ports.Int(4, p), ports.Int(6, p));
          pComponent->SetOutputSignalType(nIndex, ports.Int(5, p));
          pComponent->SetOutputMappingEntry(nIndex, ports.Int(1, p), nSlot, ports.Int(3, p));
        }
      }
    }
    // Loaded components keep record ID -1: the next save writes them anew
    // and removes the rows they came from.
    if (components.AddComponent(pComponent.get()) >= 0) pComponent.release();
  }
  return 1;
}

// ---------------------------------------------------------------- steps 47 to
// 50

int OrmistoDeviceListWrapper::BuildComponentRowsOf(bool bDetected) {
  CServiceTable &table = m_components[bDetected ? 1 : 0];
  const std::vector<int> &matrixIds = m_matrixKeys[bDetected ? 1 : 0].Ints(1);
  std::size_t k = 0;
  ForEachMatrix(bDetected, [&](int, CNX_DownloadableDevice &, CNX_Matrix &matrix) {
    // The key rows are matched to the matrices by position in the ForEachMatrix walk, so k also
    // counts matrices without components; otherwise later components would go to the wrong matrix.
    // A matrix beyond the key rows falls back on its own record ID.
    const int nMatrixRecord = k < matrixIds.size() ? matrixIds[k] : matrix.GetServiceRecordID();
    ++k;
    for (int c = 0; c < matrix.GetComponentCount(); ++c) {
      const CNX_Component *p = matrix.GetComponent(c);
      if (p == nullptr) continue;
      // One row per component that is not null, matrix after matrix. SaveComponentRowsOf repeats
      // this walk to hand the IDs back by position, so a condition added here must be added there
      // too.
      table.AddRow({p->GetServiceRecordID(), nMatrixRecord, ComponentLevelRecord(p->GetLevel()), p->GetSignalType(),
                    p->GetName(), static_cast<int>(p->GetColor()), p->GetIndex(), p->GetFirstInput(),
                    p->GetInputCount(), p->GetFirstOutput(), p->GetOutputCount()});
    }
  });
  return 1;
}

int OrmistoDeviceListWrapper::BuildComponentRows() { return BuildComponentRowsOf(false); }
int OrmistoDeviceListWrapper::BuildDetectedComponentRows() { return BuildComponentRowsOf(true); }

int OrmistoDeviceListWrapper::SaveComponentRowsOf(bool bDetected) {
  if (m_pDevice == nullptr) return 0;
  CServiceTable &table = m_components[bDetected ? 1 : 0];
  return Guard([&] {
    VARIANT ids = table.ToVariant(0);
    VARIANT c[10];
    table.ToVariants(c, 1, 10);
    m_pDevice->WriteComponents(&ids, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
    TakeRecordIds(table, ids);
    const std::vector<int> &written = table.Ints(0);
    // One counter runs across the matrices: with two components in the first and three in the
    // second, the IDs at 0 and 1 go to the first and those at 2 to 4 to the second. Null
    // components use up none, as they gave no row.
    std::size_t next = 0;
    ForEachMatrix(bDetected, [&](int, CNX_DownloadableDevice &, CNX_Matrix &matrix) {
      for (int c = 0; c < matrix.GetComponentCount(); ++c)
        if (CNX_Component *p = matrix.GetComponent(c); p != nullptr && next < written.size())
          p->SetServiceRecordID(written[next++]);
    });
    VARIANT listed[5];
    if (bDetected)
      m_pDevice->ListDetectedMatrixRecords(&listed[0], &listed[1], &listed[2], &listed[3], &listed[4]);
    else
      m_pDevice->ListMatrixRecords(&listed[0], &listed[1], &listed[2], &listed[3], &listed[4]);
    // Gathers the component IDs of the matrices the service lists, not of those in the document,
    // so components left under a matrix the document no longer has are found too.
    std::vector<int> stored;
    for (int nMatrix : ServiceIntsOf(listed[0])) {
      VARIANT componentIds;
      m_pDevice->ReadComponentIDs(nMatrix, &componentIds);
      const std::vector<int> some = ServiceIntsOf(componentIds);
      stored.insert(stored.end(), some.begin(), some.end());
    }
    // The column is made before the written IDs are taken off the list, so the links of the kept
    // rows are cleared along with those of the rows to delete. New links come from the rows
    // BuildComponentLinkRows collects, which need the record IDs given out above.
    const VARIANT all = ServiceIntColumn(stored);
    m_pDevice->ClearComponentInputLinks(all);
    m_pDevice->ClearComponentOutputLinks(all);
    // Example: stored 5, 6, 20 and 21 with 20 and 21 written leaves 5 and 6 to delete.
    RemoveFirstOccurrences(stored, written);
    if (!stored.empty()) m_pDevice->DeleteComponents(ServiceIntColumn(stored));
  });
}

int OrmistoDeviceListWrapper::SaveComponentRows() { return SaveComponentRowsOf(false); }
int OrmistoDeviceListWrapper::SaveDetectedComponentRows() { return SaveComponentRowsOf(true); }

// ---------------------------------------------------------------- steps 45, 51
// and 52

int OrmistoDeviceListWrapper::BuildGatewayPortRows() {
  ForEachRowDevice(CNX_DownloadableDevice::kCategoryPindralGateway, [&](int row, CNX_DownloadableDevice &device) {
    auto *pGateway = dynamic_cast<CPindralGateway *>(&device);
    CNX_MatrixManager *pMatrices = pGateway != nullptr ? pGateway->GetConfiguredMatrices() : nullptr;
    const int nDevice = m_deviceRows.Int(0, row);
    for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
      const CNX_Matrix *pMatrix = pMatrices->GetMatrix(m);
      // A matrix without components has no mapping to give.
      const CNX_Component *p = pMatrix != nullptr ? pMatrix->GetComponent(0) : nullptr;
      if (p == nullptr) continue;
      const CNX_MatrixSize &size = *pMatrix->GetMatrixSize();
      int nPort = 0, nSlot = 0, nKind = 0;
      // The ports come from the first component alone, over the logical size of the matrix. Column
      // 0 is 1 for an input and 2 for an output; the kind from the mapping is not stored. The
      // matrix and device record IDs must be set by then, as they tie the row to its owners.
      for (int j = 0; j < size.GetLogicalInputs(); ++j) {
        p->GetInputMappingEntry(j, nPort, nSlot, nKind);
        m_matrixPorts.AddRow({1, nPort, nSlot, -1, pMatrix->GetServiceRecordID(), nDevice, pMatrix->GetMatrixType()});
      }
      for (int j = 0; j < size.GetLogicalOutputs(); ++j) {
        p->GetOutputMappingEntry(j, nPort, nSlot, nKind);
        m_matrixPorts.AddRow({2, nPort, nSlot, -1, pMatrix->GetServiceRecordID(), nDevice, pMatrix->GetMatrixType()});
      }
    }
  });
  return 1;
}

namespace {

// A device's port rows by (matrix record ID, port number, kind), each with
// its rows in service order as (slot, port record ID).
class PortRowIndex {
 public:
  // Of a port row, column 0 is the record ID, 1 the port number, 2 the slot, 3 the kind and 6 the
  // matrix record ID. Appending keeps the order of the reply, on which the choice of the first row
  // in Find rests.
  explicit PortRowIndex(const CServiceTable &rows) {
    for (int r = 0; r < rows.GetRowCount(); ++r)
      m_rows[{rows.Int(6, r), rows.Int(1, r), rows.Int(3, r)}].emplace_back(rows.Int(2, r), rows.Int(0, r));
  }
  // The first row of the matrix, port and kind on the slot (any slot for
  // -1); -1 when none.
  int Find(int nMatrix, int nPort, int nKind, int nSlot) const {
    const auto at = m_rows.find({nMatrix, nPort, nKind});
    if (at == m_rows.end()) return -1;
    // With rows (1, 40) and (2, 41) under a key, slot 2 gives 41, slot -1 gives 40 and slot 3
    // gives -1.
    for (const auto &[slot, id] : at->second)
      if (nSlot == -1 || slot == nSlot) return id;
    return -1;
  }

 private:
  std::map<std::tuple<int, int, int>, std::vector<std::pair<int, int>>> m_rows;
};

}  // namespace

int OrmistoDeviceListWrapper::BuildComponentLinkRows(bool bConfigured) {
  if (m_pDevice == nullptr || m_pView == nullptr) return 0;
  // Level number to level record ID, taken from the level rows; -1 marks a level without a row. If
  // two rows name one level, the later one counts.
  int nLevelRecords[kLevels];
  for (int &n : nLevelRecords) n = -1;
  for (int row = 0; row < m_levels.GetRowCount(); ++row) {
    const int nLevel = m_levels.Int(5, row);
    if (nLevel >= 0 && nLevel < kLevels) nLevelRecords[nLevel] = m_levels.Int(0, row);
  }
  // A level's entries (entry number to entry record ID), read once per
  // level and side: nothing changes the routing view while the devices are
  // written, and a full level holds thousands of entries.
  std::map<std::pair<int, int>, std::map<int, int>> levelEntries;
  // The returned reference stays valid while more levels are added, as a std::map does not move
  // its elements. The cache entry is made only after the read came back, so a call that throws
  // leaves none; an empty reply is kept as well and not asked for again.
  auto entriesOf = [&](int nLevelRecord, int side) -> const std::map<int, int> & {
    const auto known = levelEntries.find({nLevelRecord, side});
    if (known != levelEntries.end()) return known->second;
    VARIANT ids, names, numbers, zeros;
    if (side == 0)
      m_pView->ReadLevelInputs(nLevelRecord, &ids, &names, &numbers, &zeros);
    else
      m_pView->ReadLevelOutputs(nLevelRecord, &ids, &names, &numbers);
    const std::vector<int> entryIds = ServiceIntsOf(ids);
    const std::vector<int> entryNumbers = ServiceIntsOf(numbers);
    std::map<int, int> &entries = levelEntries[{nLevelRecord, side}];
    // The shorter column bounds the loop, and emplace keeps the first entry when a number occurs
    // twice.
    for (std::size_t e = 0; e < std::min(entryIds.size(), entryNumbers.size()); ++e)
      entries.emplace(entryNumbers[e], entryIds[e]);
    return entries;
  };
  return Guard([&] {
    for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
      const int nType = m_deviceRows.Int(5, row);
      const bool bTaken = bConfigured ? IsMatrixDevice(row)
                                      : nType == CStravelRouter::kTypeCode || nType == CNX_MorvessaRouter::kTypeCode ||
                                            nType == CNX_AltrivonFrame::kTypeCode;
      CNX_DownloadableDevice *pDevice = bTaken ? DeviceOfRow(row) : nullptr;
      if (pDevice == nullptr) continue;
      CServiceTable ports{"iiiiiii"};
      {
        VARIANT c[7];
        m_pDevice->ReadDevicePorts(m_deviceRows.Int(0, row), &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6]);
        ports.FromVariants(c, 0, 7);
      }
      const PortRowIndex index(ports);
      CNX_MatrixManager *pMatrices = MatricesOf(*pDevice, !bConfigured);
      for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
        const CNX_Matrix *pMatrix = pMatrices->GetMatrix(m);
        for (int c = 0; pMatrix != nullptr && c < pMatrix->GetComponentCount(); ++c) {
          const CNX_Component *p = pMatrix->GetComponent(c);
          if (p == nullptr) continue;
          const int nLevel = p->GetLevel();
          // A component of no listed level has no entries to link to.
          const int nLevelRecord = nLevel >= 0 && nLevel < kLevels ? nLevelRecords[nLevel] : -1;
          if (nLevelRecord == -1) continue;
          for (int side = 0; side < 2; ++side) {
            const std::map<int, int> &entries = entriesOf(nLevelRecord, side);
            const int nCount = side == 0 ? p->GetInputCount() : p->GetOutputCount();
            CServiceTable &links = side == 0 ? m_componentInputs : m_componentOutputs;
            for (int i = 0; i < nCount; ++i) {
              int nPort = 0, nSlot = 0, nKind = 0;
              if (side == 0)
                p->GetInputMappingEntry(i, nPort, nSlot, nKind);
              else
                p->GetOutputMappingEntry(i, nPort, nSlot, nKind);
              // Index i counts within the component. The level's entries are looked up by matrix
              // number, so i is converted first, while the port row is found by the mapping's
              // port, kind and slot.
              const int nNumber = side == 0 ? p->ToMatrixInput(i) : p->ToMatrixOutput(i);
              const int nPortRecord = index.Find(pMatrix->GetServiceRecordID(), nPort, nKind, nSlot);
              const auto entry = entries.find(nNumber);
              // A link needs both ends. A port without a port row or without an entry in the level
              // is left out, and the ports after it keep their own index i in the link row.
              if (nPortRecord == -1 || entry == entries.end() || entry->second == -1) continue;
              links.AddRow({p->GetServiceRecordID(), i, nPortRecord, entry->second,
                            side == 0 ? p->GetInputSignalType(i) : p->GetOutputSignalType(i),
                            side == 0 ? p->GetInputPortState(nNumber) : p->GetOutputPortState(nNumber)});
            }
          }
        }
      }
    }
  });
}

int OrmistoDeviceListWrapper::BuildConfiguredComponentLinkRows() { return BuildComponentLinkRows(true); }
int OrmistoDeviceListWrapper::BuildDetectedComponentLinkRows() { return BuildComponentLinkRows(false); }
