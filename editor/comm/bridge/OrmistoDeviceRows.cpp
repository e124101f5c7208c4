// The wrapper's device rows, the frames' device category and the device
// tree.
#include <algorithm>
#include <vector>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/comm/bridge/ServiceNumbers.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "engine/RouterService.h"
#include "platform/com/ComError.h"

namespace {

// Combiner-system IDs below this are the frames' own tie-line groups, not
// systems the service keeps.
constexpr int kFirstCombinerSystemID = 512;

// Major and minor are joined as text, so 2 and 10 give "2.10", which is not the number 2.1.
// Compare versions by their parts, not as decimals.
CString VersionText(int nMajor, int nMinor) {
  CString text;
  text.Format("%d.%d", nMajor, nMinor);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- device rows

DeviceRow OrmistoDeviceListWrapper::GetDeviceRow(int nRow) const {
  // The column numbers must match the order in which AddDeviceRow fills a row and the order of
  // ReadDeviceRows. Columns 3 and 11 repeat the name and the type code. nRow is not checked here
  // against the row count.
  const CServiceTable& t = m_deviceRows;
  DeviceRow row;
  row.recordId = t.Int(0, nRow);
  row.deviceId = t.Int(1, nRow);
  row.name = t.Text(2, nRow);
  row.nameCopy = t.Text(3, nRow);
  row.kind = t.Int(4, nRow);
  row.typeCode = t.Int(5, nRow);
  row.versionA = t.Text(6, nRow);
  row.firmwareVersion = t.Text(7, nRow);
  row.address = t.Int(8, nRow);
  row.combinerSystemId = t.Int(9, nRow);
  row.rowFlag = t.Int(10, nRow);
  row.typeCodeCopy = t.Int(11, nRow);
  return row;
}

// Rows are appended in list order, and null entries, unknown devices and kinds that AddDeviceRow
// turns away get none. A row number is therefore not a list position; SaveDeviceRows goes back to
// the device through DeviceOfRow.
int OrmistoDeviceListWrapper::AddDeviceRows() {
  if (m_pDevices == nullptr) return 0;
  for (POSITION pos = m_pDevices->GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pDevice = m_pDevices->GetNextDevice(pos);
    if (pDevice != nullptr && !pDevice->IsUnknownDevice()) AddDeviceRow(*pDevice);
  }
  return 1;
}

// The kind of the device's type picks the class that supplies name and address. If the cast to
// that class fails, the row is still added, with an empty name and address 0.
void OrmistoDeviceListWrapper::AddDeviceRow(CNX_DownloadableDevice& device) {
  const int nType = device.GetDeviceType();
  const int nKind = CNX_DownloadableDevice::GetKindOfType(nType);
  CString name;
  int nAddress = 0;
  switch (nKind) {
    case CNX_DownloadableDevice::kCategoryRouterFrame:
      // The combiner system is tried before the router frame, so a device that passes both casts
      // is named and addressed as a system.
      if (auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(&device)) {
        pSystem->GetSystemName(name);
        nAddress = pSystem->GetSystemID();
      } else if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(&device)) {
        pFrame->GetFrameName(name);
        nAddress = pFrame->GetFrameID();
      }
      break;
    case CNX_DownloadableDevice::kCategoryControlPanel:
      if (auto* pPanel = dynamic_cast<CControlPanel*>(&device)) {
        name = pPanel->GetPanelName();
        nAddress = pPanel->GetPanelId();
      }
      break;
    case CNX_DownloadableDevice::kCategoryTranslator:
      if (auto* pKMT = dynamic_cast<CNX_KMTDevice*>(&device)) {
        // The name getter may return null, which becomes an empty name.
        name = pKMT->GetGatewayName() ? pKMT->GetGatewayName() : "";
        nAddress = pKMT->GetKMTNumber();
      }
      break;
    case CNX_DownloadableDevice::kCategoryOldDevice:
      if (auto* pOld = dynamic_cast<CNX_OldDevice*>(&device)) {
        name = pOld->GetFamilyName() ? pOld->GetFamilyName() : "";
        nAddress = pOld->GetNumber();
      }
      break;
    case CNX_DownloadableDevice::kCategoryPindralGateway:
      if (auto* pGateway = dynamic_cast<CPindralGateway*>(&device)) {
        // The name is made from the frame number: frame 7 goes out as "Pindral 7".
        nAddress = pGateway->GetFrameId();
        name.Format("Pindral %d", nAddress);
      }
      break;
    case CNX_DownloadableDevice::kCategoryOther:
    case CNX_DownloadableDevice::kCategoryMasterControl:
      // Soft panels and master-control devices: their settings travel as
      // their device record (WriteDeviceRecordRows), the row names them.
      name.Format("Device %d", device.GetDeviceID());
      nAddress = device.GetDeviceID();
      break;
    default:
      // A device of a kind not listed above gets no row at all.
      return;
  }
  // -1 stands for no system kept by the service. A frame with system ID 511 writes -1, one with
  // 512 writes 512.
  int nCombinerSystem = -1;
  if (device.IsAltrivonFrame()) {
    if (auto* pFrame = dynamic_cast<CNX_TieLineCapableFrame*>(&device);
        pFrame && pFrame->GetCombinerSystemID() >= kFirstCombinerSystemID)
      nCombinerSystem = pFrame->GetCombinerSystemID();
  }
  // Twelve columns, in the order that GetDeviceRow reads them. Column 0 is the record ID the
  // device holds now; SaveDeviceRows takes the service's answer into it after the write.
  m_deviceRows.AddRow({device.GetServiceRowId(), device.GetDeviceID(), name, name, nKind, nType,
                       VersionText(device.GetVersionAMajor(), device.GetVersionAMinor()),
                       VersionText(device.GetFirmwareMajor(), device.GetFirmwareMinor()), nAddress, nCombinerSystem, 1,
                       nType});
}

// Writes the collected rows, hands the resulting record IDs to the devices, then deletes the
// service's leftover records. m_deviceRows must hold the full device list by then: a listed record
// without a row here is deleted, and with no rows that means every listed record.
int OrmistoDeviceListWrapper::SaveDeviceRows() {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    const int nRows = m_deviceRows.GetRowCount();
    VARIANT ids = m_deviceRows.ToVariant(0);
    // c holds columns 1 to 11, so c[0] is column 1. Column 0 travels separately by address because
    // the service can change it.
    VARIANT c[11];
    m_deviceRows.ToVariants(c, 1, 11);
    m_pDevice->WriteDevices(&ids, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10]);
    // This must come before column 0 is read into records. With the IDs from before the write,
    // devices would get outdated ones, and records just written could be taken for stale below.
    TakeRecordIds(m_deviceRows, ids);
    const std::vector<int> records = m_deviceRows.Ints(0);
    for (int row = 0; row < nRows; ++row) {
      CNX_DownloadableDevice* pDevice = DeviceOfRow(row);
      if (pDevice == nullptr) continue;
      // AssignDeviceCategory reads this ID from the device, so it has to be set first.
      pDevice->SetServiceRowId(records[static_cast<std::size_t>(row)]);
      if (pDevice->GetDeviceKind() == CNX_DownloadableDevice::kCategoryRouterFrame) AssignDeviceCategory(*pDevice);
    }
    // What the service lists and this save did not write belongs to devices
    // deleted since the last save.
    VARIANT listed;
    m_pDevice->ListDeviceRecords(&listed);
    // Starts as everything listed and loses what was just written: listed 4, 7, 9 with records 4,
    // 9 leaves 7 to delete.
    std::vector<int> stale = ServiceIntsOf(listed);
    for (int record : records) {
      if (auto it = std::find(stale.begin(), stale.end(), record); it != stale.end()) stale.erase(it);
    }
    if (!stale.empty()) m_pDevice->DeleteDeviceRecords(ServiceIntColumn(stale));
  });
}

// Assigns all items of the category to the frame, with a parallel column holding a 1 for each:
// three items go with 1, 1, 1. The frame must already carry its service row ID.
int OrmistoDeviceListWrapper::AssignDeviceCategory(const CNX_DownloadableDevice& frame) {
  if (m_pAlarm == nullptr) return 0;
  return Guard([&] {
    VARIANT numbers, ids;
    m_pAlarm->ReadCategoryItems(0, "Device Category", &numbers, &ids);
    const std::vector<int> items = ServiceIntsOf(ids);
    m_pAlarm->AssignCategoryItems(frame.GetServiceRowId(), "Device", ServiceIntColumn(items),
                                  ServiceIntColumn(std::vector<int>(items.size(), 1)));
  });
}

int OrmistoDeviceListWrapper::ReadDeviceRows() {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    VARIANT c[12];
    m_pDevice->ReadDevices(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
    m_deviceRows.FromVariants(c, 0, 12);
  });
}

// ---------------------------------------------------------------- the device tree

int OrmistoDeviceListWrapper::SaveDeviceTree() {
  if (m_pDevices == nullptr) return 0;
  const CDeviceTree& tree = m_pDevices->GetDeviceTree();
  const int nOwner = m_nConfigurationId;
  // Every row has index 0, so the sequence alone carries the structure: node count, four rows per
  // node, expanded count, two rows per entry. Two nodes and one entry make 1 + 8 + 1 + 2 = 12
  // rows. LoadDeviceTree depends on exactly this order.
  AddPropertyRow(kDeviceTreeObject, nOwner, "DeviceTreeSize", 0, kNumber, tree.GetNodeCount());
  // Pre-order plus depth is enough to rebuild the tree: depths 0, 1, 1, 0 mean a top-level item
  // with two children, then a second top-level item.
  for (const CDeviceTree::Node* p = tree.GetRoot(); p; p = CDeviceTree::NextPreOrder(p)) {
    AddPropertyRow(kDeviceTreeObject, nOwner, "DeviceTreeNodeId", 0, kNumber, p->item.m_nID);
    AddPropertyRow(kDeviceTreeObject, nOwner, "DeviceTreeNodeType", 0, kTypeCode, p->item.m_nKind);
    AddPropertyRow(kDeviceTreeObject, nOwner, "DeviceTreeNodeName", 0, kText, p->item.m_strLabel);
    AddPropertyRow(kDeviceTreeObject, nOwner, "DeviceTreeNodeDepth", 0, kNumber, CDeviceTree::Depth(p));
  }
  const auto& expanded = tree.GetExpandedStates();
  AddPropertyRow(kDeviceTreeObject, nOwner, "DeviceTreeItemExpandedSize", 0, kNumber,
                 static_cast<int>(expanded.size()));
  for (const auto& [key, state] : expanded) {
    AddPropertyRow(kDeviceTreeObject, nOwner, "DeviceTreeItemExpandedHashName", 0, kText, key);
    AddPropertyRow(kDeviceTreeObject, nOwner, "DeviceTreeItemExpandedItemState", 0, kNumber, state);
  }
  return 1;
}

// Rebuilds the tree from the rows of SaveDeviceTree, replacing what was there. Returns 0 only
// without a device list; a damaged row set still returns 1, with the items placed so far or the
// default tree.
int OrmistoDeviceListWrapper::LoadDeviceTree() {
  if (m_pDevices == nullptr) return 0;
  CDeviceTree& tree = m_pDevices->GetDeviceTree();
  CNX_IDManager& ids = tree.GetIDManager();
  tree.Clear();
  // The old IDs must be free before loading, or the saved ones would count as used and be
  // replaced.
  ids.ReleaseAll();
  tree.ClearExpandedStates();
  ReadPropertyRows(kDeviceTreeObject, m_nConfigurationId);

  // The rows were all written with index 0: they are read by position, in
  // the order they were written. The document's commands are rows of the
  // same kind and owner, written before the tree: only the tree's own rows
  // count, or a configuration with commands would lose its tree.
  std::vector<int> treeRows;
  for (int row = 0; row < GetReadRowCount(); ++row)
    if (m_readRows.Text(0, row).Left(10) == "DeviceTree") treeRows.push_back(row);
  const int nRows = static_cast<int>(treeRows.size());
  // Positions count only the tree's own rows; treeRows maps them to positions among all rows read.
  auto value = [&](int row) { return GetReadValue(treeRows[static_cast<std::size_t>(row)]); };
  auto number = [&](int row) { return ServiceNumber(value(row)); };
  int row = 0;
  // Once this is false, row may no longer stand at the expanded count, so the expanded states are
  // skipped as well.
  bool bComplete = nRows > 0;
  if (bComplete) {
    const int nItems = number(row++);
    CDeviceTree::Node* pPrevious = nullptr;
    int nPreviousDepth = 0;
    for (int n = 0; n < nItems; ++n) {
      // A short row set, a first item below the top level or a negative
      // depth ends the tree with the last item placed.
      if (row + 4 > nRows) {
        bComplete = false;
        break;
      }
      int nID = number(row);
      const int nKind = number(row + 1);
      const CString label = value(row + 2);
      int nDepth = number(row + 3);
      row += 4;
      if (nDepth < 0 || (pPrevious == nullptr && nDepth != 0)) {
        bComplete = false;
        break;
      }
      // A saved ID is kept if it is in range and free. If two items both carry 5, the second gets
      // a new ID; a negative result means none could be had and ends the tree.
      if (nID < 0 || nID >= ids.GetCount() || ids.IsUsed(nID))
        nID = ids.AllocateID(-1);
      else
        ids.ReserveID(nID);
      if (nID < 0) {
        bComplete = false;
        break;
      }
      const CDeviceTreeItem item(nID, nKind, label);
      if (pPrevious == nullptr) {
        pPrevious = tree.AppendChild(nullptr, item);
        nPreviousDepth = 0;
        continue;
      }
      // One level below the previous item at most; otherwise the sibling
      // after the previous item's ancestor at the item's depth (a top-level
      // item goes after the last top-level item).
      nDepth = std::min(nDepth, nPreviousDepth + 1);
      if (nDepth > nPreviousDepth) {
        pPrevious = tree.AppendChild(pPrevious, item);
      } else {
        CDeviceTree::Node* pAnchor = pPrevious;
        // From depth 3 to an item at depth 1 this climbs two parents, and the item goes in after
        // that ancestor. At equal depth it does not climb.
        for (int up = nPreviousDepth - nDepth; up > 0; --up) pAnchor = CDeviceTree::Parent(pAnchor);
        pPrevious = tree.InsertAfter(pAnchor, item);
      }
      // The limited depth is kept, not the saved one, so it stays the true depth of pPrevious and
      // the climb cannot pass the top level.
      nPreviousDepth = nDepth;
    }
  }
  if (bComplete && row < nRows) {
    const int nEntries = number(row++);
    // Stops at the last whole pair if the rows run out before the count does.
    for (int e = 0; e < nEntries && row + 2 <= nRows; ++e, row += 2)
      tree.SetExpandedState(value(row), number(row + 1));
  }
  // Covers missing rows, a saved count of 0 and a bad first item. A tree cut short after at least
  // one item is kept as it is.
  if (tree.GetRoot() == nullptr) m_pDevices->BuildDefaultTree();
  return 1;
}
