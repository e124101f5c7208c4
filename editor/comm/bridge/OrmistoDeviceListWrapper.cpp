// The wrapper's drivers: the load, the save's steps, the property rows with
// their index, the level table and the generic senders.
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "editor/comm/bridge/ServiceNumbers.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "engine/RouterService.h"
#include "platform/com/ComError.h"
#include "platform/core/Trace.h"

namespace {

// Parses a version text into the device: "major.minor" into the two bytes,
// a plain number into the whole word.
template <class Major, class Minor, class Word>
void ApplyVersion(const CString& text, Major setMajor, Minor setMinor, Word setWord) {
  // A null dot means the text holds no '.' at all, so "768" goes as one number to setWord, while
  // "3.12" calls setMajor(3) and setMinor(12). The first dot splits: for "1.2.3" the text after
  // it, "2.3", is handed to ServiceNumber whole.
  const char* dot = std::strchr(text, '.');
  if (dot == nullptr) {
    setWord(ServiceNumber(text));
    return;
  }
  // The distance from the start of the text to the dot is the length of the major part, 1 for
  // "3.12", so the dot itself is left out.
  setMajor(ServiceNumber(CString(text.GetString(), static_cast<int>(dot - text.GetString()))));
  setMinor(ServiceNumber(dot + 1));
}

}  // namespace

OrmistoDeviceListWrapper::OrmistoDeviceListWrapper(int nConfigurationId, const CString& strDatabaseFolder)
    : m_nConfigurationId(nConfigurationId), m_strDatabaseFolder(strDatabaseFolder) {}

OrmistoDeviceListWrapper::~OrmistoDeviceListWrapper() = default;

// The pointers are stored as given: no reference is added and the destructor releases none, so the
// caller must keep the objects alive for the whole transfer. Until this runs all five are null and
// the senders answer 0.
void OrmistoDeviceListWrapper::SetService(CNX_DeviceList* pDevices, IRoutingView* pView, IDevice* pDevice,
                                          IDefinedData* pDefinedData, IAlarm* pAlarm) {
  m_pDevices = pDevices;
  m_pView = pView;
  m_pDevice = pDevice;
  m_pDefinedData = pDefinedData;
  m_pAlarm = pAlarm;
}

// A failure counts only when it arrives as a CComError, since callers ignore the HRESULTs; any
// other exception passes through. A throw also skips the rest of the lambda, and the senders build
// on that: a table cleared after its write keeps its rows when the write throws.
int OrmistoDeviceListWrapper::Guard(const std::function<void()>& calls) {
  try {
    calls();
    return 1;
  } catch (const CComError& e) {
    // The document reports the failed transfer; the wrapper shows nothing
    // and leaves the service's text in the trace.
    AfxTrace("bridge: %s: %s\n", e.Interface().c_str(), e.ErrorMessage().c_str());
    return 0;
  }
}

// Removal and write share one Guard, so a throwing pDelete keeps write from running. The reverse
// is not undone: when write throws, the removed records stay removed and the answer is 0.
int OrmistoDeviceListWrapper::SendTable(const CServiceTable& table, int nDeviceColumn,
                                        HRESULT (IDevice::*pDelete)(const VARIANT&),
                                        const std::function<void()>& write) {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    const VARIANT devices = table.ToVariant(nDeviceColumn);
    IDevice* pService = m_pDevice;
    (pService->*pDelete)(devices);
    write();
  });
}

int OrmistoDeviceListWrapper::SendParentRows(CServiceTable& table, HRESULT (IDevice::*pDelete)(const VARIANT&),
                                             ParentWrite pWrite) {
  return SendTable(table, 1, pDelete, [&] {
    // Column 0 travels both ways: the write receives it by address and leaves the new record IDs
    // in it, which TakeRecordIds then puts into the table.
    VARIANT ids = table.ToVariant(0);
    IDevice* pService = m_pDevice;
    (pService->*pWrite)(&ids, table.ToVariant(1), table.ToVariant(2), table.ToVariant(3));
    TakeRecordIds(table, ids);
  });
}

int OrmistoDeviceListWrapper::SendChildRows(CServiceTable& table,
                                            const std::function<void(VARIANT*, const VARIANT*)>& write) {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    VARIANT ids = table.ToVariant(0);
    // Column 0 travels apart as ids, so the array is one shorter than the table and shifted by
    // one: for a table of 8 columns it holds 7 entries, and columns[0] is table column 1. The
    // table therefore needs at least one column.
    std::vector<VARIANT> columns(static_cast<std::size_t>(table.GetColumnCount() - 1));
    table.ToVariants(columns.data(), 1, table.GetColumnCount() - 1);
    write(&ids, columns.data());
    TakeRecordIds(table, ids);
  });
}

int OrmistoDeviceListWrapper::ReadTable(CServiceTable& table, const std::function<void(VARIANT*)>& read) {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    std::vector<VARIANT> columns(static_cast<std::size_t>(table.GetColumnCount()));
    read(columns.data());
    // The table is filled only after read has returned, so a throw in between leaves its former
    // rows untouched.
    table.FromVariants(columns.data(), 0, table.GetColumnCount());
  });
}

void OrmistoDeviceListWrapper::ForEachPanel(const std::function<void(int, CControlPanel&)>& fn) const {
  // The kind in the row and the class of the object are checked separately: a row marked as a
  // control panel whose device is of another class is passed over. The number given to fn is the
  // device's record ID from column 0, so during a save the device rows must have received theirs
  // first.
  ForEachRowDevice(CNX_DownloadableDevice::kCategoryControlPanel, [&](int row, CNX_DownloadableDevice& device) {
    if (auto* pPanel = dynamic_cast<CControlPanel*>(&device)) fn(m_deviceRows.Int(0, row), *pPanel);
  });
}

// Must run inside a Guard, which turns the throw into a 0 answer. The lengths are compared before
// anything is stored, because IDs are matched to rows by position alone; after a mismatch the
// column keeps its old values, though the service has already done its write.
void OrmistoDeviceListWrapper::TakeRecordIds(CServiceTable& table, const VARIANT& ids) {
  std::vector<int> records = ServiceIntsOf(ids);
  if (static_cast<int>(records.size()) != table.GetRowCount())
    throw CComError(E_FAIL, "the router service answered another number of record IDs than rows were sent", "IDevice");
  table.Ints(0) = std::move(records);
}

CNX_DownloadableDevice* OrmistoDeviceListWrapper::DeviceOfRow(int nRow) const {
  // The lookup goes by device ID on each call, so a device no longer in the list gives nullptr and
  // not a stale pointer.
  return m_pDevices != nullptr ? m_pDevices->FindDeviceByID(m_deviceRows.Int(1, nRow)) : nullptr;
}

void OrmistoDeviceListWrapper::ForEachRowDevice(int nKind,
                                                const std::function<void(int, CNX_DownloadableDevice&)>& fn) const {
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    // A negative nKind switches the filter off and visits devices of every kind. Column 4 is the
    // row's kind.
    if (nKind >= 0 && m_deviceRows.Int(4, row) != nKind) continue;
    if (CNX_DownloadableDevice* pDevice = DeviceOfRow(row)) fn(row, *pDevice);
  }
}

// ---------------------------------------------------------------- the load

int OrmistoDeviceListWrapper::LoadDevices(CNX_DeviceList& devices, IRoutingView* pView, IDevice* pDevice,
                                          IDefinedData* pDefinedData) {
  // Without the service's objects nothing is read and the list stays.
  if (pView == nullptr || pDevice == nullptr) return 0;
  // A load has no alarm object, so m_pAlarm is null throughout it.
  SetService(&devices, pView, pDevice, pDefinedData, nullptr);
  // The list is emptied before the first read: if the level table or the device rows then fail to
  // come, the caller gets 0 and an empty list.
  devices.RemoveAll();
  m_bPropertyReadFailed = false;
  if (!ReadLevelTable() || !ReadDeviceRows()) return 0;
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    // LoadDeviceProperties takes the record ID, versions, kind and address from m_current and not
    // from a parameter, so the row has to be set before that call.
    m_current = GetDeviceRow(row);
    // A device ID the list cannot hold would take no number of its own.
    if (m_current.deviceId < 0 || m_current.deviceId >= CNX_DeviceList::kIDCount) continue;
    // The unique_ptr owns the device until the list has accepted it; release follows only a
    // successful add, so a refused device is deleted at the end of the pass.
    std::unique_ptr<CNX_DownloadableDevice> pNew(CNX_DownloadableDevice::CreateDevice(m_current.typeCode));
    if (!pNew) continue;
    // The result is not used here: a device whose loader fails still joins the list. A failed
    // property read reaches the final answer through m_bPropertyReadFailed.
    LoadDeviceProperties(pNew.get());
    // When the ID is already taken, the listed object stays where it is and receives the new
    // values; pNew is then deleted, not added a second time.
    if (CNX_DownloadableDevice* pExisting = devices.FindDeviceByID(m_current.deviceId)) {
      *pExisting = *pNew;
    } else if (pNew->IsAltrivonCombinerSystem()) {
      // Its member frames are rows of their own: the system is added as it
      // was stored, without the members a new system builds from its layout.
      if (devices.AddDeviceKeepingIDs(pNew.get()) != nullptr) pNew.release();
    } else if (devices.AddDevice(pNew.get(), TRUE) >= 0) {
      pNew.release();
    }
    Pulse();
  }
  // These run after the loop so that the devices they refer to are in the list. Each result is
  // stored first, so a failed device tree does not keep the tie lines or the web-panel files from
  // being loaded.
  const int nTree = LoadDeviceTree();
  const int nTieLines = LoadTieLines();
  const int nFolders = LoadWebPanelFolders();
  return nTree && nTieLines && nFolders && !m_bPropertyReadFailed ? 1 : 0;
}

// Works on the row in m_current, so it is valid only while that row describes pDevice.
int OrmistoDeviceListWrapper::LoadDeviceProperties(CNX_DownloadableDevice* pDevice) {
  if (pDevice == nullptr) return 0;
  pDevice->SetServiceRowId(m_current.recordId);
  pDevice->SetDeviceID(m_current.deviceId);
  // A firmware text "2.7" calls SetFirmwareMajor(2) and SetFirmwareMinor(7); "519" calls
  // SetFirmwareVersion(519) alone.
  ApplyVersion(
      m_current.firmwareVersion, [&](int n) { pDevice->SetFirmwareMajor(n); },
      [&](int n) { pDevice->SetFirmwareMinor(n); }, [&](int n) { pDevice->SetFirmwareVersion(n); });
  ApplyVersion(
      m_current.versionA, [&](int n) { pDevice->SetVersionAMajor(n); }, [&](int n) { pDevice->SetVersionAMinor(n); },
      [&](int n) { pDevice->SetVersionWordA(n); });
  // The row's kind picks the loader, while the object was made from the type code. Where the two
  // disagree, the casts below give null and the address is skipped without counting as a failure.
  switch (m_current.kind) {
    case CNX_DownloadableDevice::kCategoryControlPanel: return LoadControlPanel(pDevice);
    case CNX_DownloadableDevice::kCategoryTranslator:
      if (auto* pKMT = dynamic_cast<CNX_KMTDevice*>(pDevice)) pKMT->SetKMTNumber(m_current.address);
      return 1;
    case CNX_DownloadableDevice::kCategoryOldDevice:
      if (auto* pOld = dynamic_cast<CNX_OldDevice*>(pDevice)) pOld->SetNumber(m_current.address);
      return 1;
    // A frame or gateway of a saved configuration was added and edited
    // before: it is not new (a new one shows no height and edits through
    // the add flow).
    case CNX_DownloadableDevice::kCategoryPindralGateway:
      pDevice->SetNewDeviceFlag(0);
      return LoadPindralGateway(pDevice);
    case CNX_DownloadableDevice::kCategoryRouterFrame:
      pDevice->SetNewDeviceFlag(0);
      return LoadRouterFrame(pDevice);
    case CNX_DownloadableDevice::kCategoryOther:
    case CNX_DownloadableDevice::kCategoryMasterControl: return LoadDeviceRecord(pDevice);
    default: return 1;
  }
}

// ---------------------------------------------------------------- the save

int OrmistoDeviceListWrapper::SaveDevices(CNX_DeviceList& devices, IRoutingView* pView, IDevice* pDevice,
                                          IDefinedData* pDefinedData, IAlarm* pAlarm) {
  // Null objects are not refused here but by the step that needs them: a null pView ends the save
  // at step 2, before anything is written.
  SetService(&devices, pView, pDevice, pDefinedData, pAlarm);
  return RunSaveSteps();
}

// Gives the void ReserveColumns the int result that the step table requires.
int OrmistoDeviceListWrapper::StepReserveColumns() {
  ReserveColumns();
  return 1;
}

int OrmistoDeviceListWrapper::RunSaveSteps() {
  using W = OrmistoDeviceListWrapper;
  // In the service's order.
  static constexpr Step kSteps[58] = {
      &W::StepReserveColumns,     // 1
      &W::ReadLevelTable,         // 2
      &W::AddDeviceRows,          // 3
      &W::SaveDeviceRows,         // 4
      &W::WriteDeviceProperties,  // 5
      &W::SavePindralPorts,       // 6
      &W::SaveKeyAssignments,     // 7
      &W::SaveAlarms,             // 8
      &W::SaveAlarmEntries,       // 9
      &W::SaveParametricSets,     // 10
      &W::SaveParametricRules,    // 11
      &W::SaveLcdLegends,         // 12
      &W::SavePages,              // 13
      &W::SavePageWindows,        // 14
      &W::SaveSnmpAgents,         // 15
      &W::CollectMatrixKeys,        // 16
      &W::StoreConfiguredMatrices,  // 17
      &W::StoreDetectedMatrices,    // 18
      &W::WriteAllMatrixProperties, // 19
      &W::AddConfiguredModuleRecords,  // 20
      &W::SaveConfiguredModuleRecords, // 21
      &W::CollectStravelConfiguredCardRows, // 22
      &W::SendMatrixCardRows,     // 23
      &W::SendLinkRows,           // 24
      &W::SaveConfiguredModuleProperties, // 25
      &W::CollectSlotCardRecords, // 26
      &W::AddFrameCardRecords,    // 27
      &W::SendCardRows,           // 28
      &W::SaveFrameCardRecords,   // 29
      &W::CollectStravelDetectedCardRows, // 30
      &W::SendMatrixCardRows,     // 31
      &W::SendLinkRows,           // 32
      &W::SaveFrameCardProperties, // 33
      &W::BuildSyncCardRows,             // 34
      &W::SaveSyncCardRows,              // 35
      &W::WriteSyncCardProperties,       // 36
      &W::BuildCrosspointCardRows,       // 37
      &W::SaveCrosspointCardRows,        // 38
      &W::WriteCrosspointCardProperties, // 39
      &W::BuildControlCardRows,          // 40
      &W::SaveControlCardRows,           // 41
      &W::WriteControlCardProperties,    // 42
      &W::CollectSlotCardPortRows,         // 43
      &W::CollectDetectedSlotCardPortRows, // 44
      &W::BuildGatewayPortRows,            // 45
      &W::SendMatrixCardRows,     // 46
      &W::BuildComponentRows,               // 47
      &W::BuildDetectedComponentRows,       // 48
      &W::SaveComponentRows,                // 49
      &W::SaveDetectedComponentRows,        // 50
      &W::BuildConfiguredComponentLinkRows, // 51
      &W::BuildDetectedComponentLinkRows,   // 52
      &W::SendComponentRows,      // 53
      &W::FlushPropertyRows,      // 54
      &W::SaveDeviceTree,         // 55
      &W::FlushPropertyRows,      // 56
      &W::SaveTieLineRows,        // 57
      &W::SaveWebPanelFolders,    // 58
  };
  // The array length is fixed at 58, so an entry taken out without changing it would leave a null
  // pointer to be called here. SendMatrixCardRows and SendLinkRows appear repeatedly because each
  // empties its table after sending, ready for the next collecting steps; moving a sender ahead of
  // its collector would send those rows late or not at all.
  for (Step step : kSteps) {
    if (!(this->*step)()) return 0;
    Pulse();
  }
  return 1;
}

void OrmistoDeviceListWrapper::ReserveColumns() {
  // Reserving sets capacity, not content. A table added to the class has to be added to this list
  // too if it is to get the same room.
  for (CServiceTable* pTable :
       {&m_levels, &m_deviceRows, &m_properties, &m_readRows, &m_matrixPorts, &m_links, &m_matrixCards,
        &m_componentInputs, &m_componentOutputs, &m_keyRows, &m_alarmRows, &m_alarmEntryRows, &m_setRows, &m_ruleRows,
        &m_legendRows, &m_pageRows, &m_windowRows, &m_agentRows, &m_trapRows, &m_managerRows, &m_notifyRows,
        &m_communityRows, &m_portOptionRows, &m_matrixKeys[0], &m_matrixKeys[1], &m_components[0],
        &m_components[1], &m_cardRows[0], &m_cardRows[1], &m_cardRows[2],
        &m_frameCards, &m_configuredModules}) {
    pTable->Reserve(1000);
  }
  m_cardMatrixIds.reserve(1000);
}

// ---------------------------------------------------------------- levels

int OrmistoDeviceListWrapper::ReadLevelTable() {
  if (m_pView == nullptr) return 0;
  return Guard([&] {
    // The six columns arrive in the order of m_levels: record IDs come first and level numbers
    // last, which is why the two lookups below use columns 0 and 5.
    VARIANT columns[6];
    m_pView->ReadLevels(&columns[0], &columns[1], &columns[2], &columns[3], &columns[4], &columns[5]);
    m_levels.FromVariants(columns, 0, 6);
  });
}

// Searches from the top, so the first row wins if a level number occurs twice. Before
// ReadLevelTable has succeeded the table is empty and the answer is -1.
int OrmistoDeviceListWrapper::LevelRecordOf(int nLevel) const {
  for (int row = 0; row < m_levels.GetRowCount(); ++row)
    if (m_levels.Int(5, row) == nLevel) return m_levels.Int(0, row);
  return -1;
}

int OrmistoDeviceListWrapper::LevelNumberOf(int nRecordId) const {
  for (int row = 0; row < m_levels.GetRowCount(); ++row)
    if (m_levels.Int(0, row) == nRecordId) return m_levels.Int(5, row);
  return -1;
}

// ---------------------------------------------------------------- property rows

void OrmistoDeviceListWrapper::AddPropertyRow(int nObjectKind, int nOwner, LPCTSTR lpszName, int nIndex,
                                              int nValueKind, LPCTSTR lpszValue) {
  // Null texts are stored as empty ones. Both overloads end here, so the batch check covers number
  // rows as well. With 2500 rows and no failure, sends happen at rows 999 and 1998, and the last
  // 502 wait for an explicit FlushPropertyRows.
  m_properties.AddRow({nObjectKind, nOwner, lpszName ? lpszName : "", nIndex, nValueKind, lpszValue ? lpszValue : ""});
  // A failed send keeps its rows; the next row tries again.
  if (GetPendingPropertyRowCount() >= kBatchRows) FlushPropertyRows();
}

void OrmistoDeviceListWrapper::AddPropertyRow(int nObjectKind, int nOwner, LPCTSTR lpszName, int nIndex,
                                              int nValueKind, int nValue) {
  // The number travels as text; nValueKind is passed on unchanged, so the caller says how the text
  // is to be read.
  AddPropertyRow(nObjectKind, nOwner, lpszName, nIndex, nValueKind, ServiceText(nValue));
}

int OrmistoDeviceListWrapper::GetPendingPropertyRowCount() const { return m_properties.GetRowCount(); }

int OrmistoDeviceListWrapper::FlushPropertyRows() {
  const int nRows = GetPendingPropertyRowCount();
  // Tested before the device pointer, so having nothing to send is a success even without a
  // service.
  if (nRows == 0) return 1;
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    // The service takes value kinds (column 4) ahead of indexes (column 3), the reverse of the
    // table's order. The last argument is a column as long as the others, filled with
    // kPropertyConstant.
    m_pDevice->WriteProperties(m_properties.ToVariant(0), m_properties.ToVariant(1), m_properties.ToVariant(2),
                               m_properties.ToVariant(4), m_properties.ToVariant(3), m_properties.ToVariant(5),
                               ServiceIntColumn(std::vector<int>(static_cast<std::size_t>(nRows), kPropertyConstant)));
    // Reached only when the write did not throw; otherwise the rows stay pending.
    m_properties.Clear();
  });
}

int OrmistoDeviceListWrapper::PropertyBucket(LPCTSTR lpszName, int nIndex) {
  const char* name = lpszName ? lpszName : "";
  long long sum = 0;
  const long long length = static_cast<long long>(std::strlen(name));
  // The cast makes bytes from 128 up count as negative whether or not plain char is signed on the
  // platform.
  for (const char* p = name; *p; ++p) sum += static_cast<signed char>(*p);
  // The product is formed before the remainder. For "AB" with index 3 the sum is 65 + 66 = 131, so
  // 2 x (3 + 131) = 268 gives bucket 68. An empty name has length 0 and lands in bucket 0.
  long long bucket = length * (static_cast<long long>(nIndex) + sum) % kBucketCount;
  // The C++ remainder keeps the sign of the dividend: "AB" with index -140 gives 2 x -9 = -18,
  // which becomes bucket 82. Without this step the result would index outside m_buckets.
  if (bucket < 0) bucket += kBucketCount;
  return static_cast<int>(bucket);
}

int OrmistoDeviceListWrapper::ReadPropertyRows(int nObjectKind, int nOwner) {
  // The buckets hold row numbers of m_readRows, so both are emptied together; old numbers would
  // point into the new owner's rows.
  for (std::vector<int>& bucket : m_buckets) bucket.clear();
  m_readRows.Clear();
  const int nRead = m_pDevice != nullptr ? Guard([&] {
    VARIANT columns[4];
    m_pDevice->ReadProperties(nObjectKind, nOwner, kPropertyConstant, &columns[0], &columns[1], &columns[2],
                              &columns[3]);
    m_readRows.FromVariants(columns, 0, 4);
  })
                                         : 0;
  if (!nRead) {
    // No rows at all rather than a mix of another owner's and this one's.
    m_readRows.Clear();
    // Stays set through later successful reads until the next LoadDevices clears it, so one failed
    // owner makes the whole load answer 0.
    m_bPropertyReadFailed = true;
    return 0;
  }
  // Rows are filed in the order they came, which lets a lookup find the earliest of several rows
  // with the same name and index.
  for (int row = 0; row < m_readRows.GetRowCount(); ++row)
    m_buckets[PropertyBucket(m_readRows.Text(0, row), m_readRows.Int(2, row))].push_back(row);
  return 1;
}

BOOL OrmistoDeviceListWrapper::FindPropertyValue(LPCTSTR lpszName, int nIndex, CString& strValue) const {
  const char* name = lpszName ? lpszName : "";
  for (int row : m_buckets[PropertyBucket(name, nIndex)]) {
    // Sharing a bucket does not mean a match: "AB" and "BA" with index 3 both fall into bucket 68,
    // so name and index are compared in full. On a miss strValue is left as it was.
    if (m_readRows.Int(2, row) == nIndex && m_readRows.Text(0, row) == name) {
      strValue = m_readRows.Text(3, row);
      return TRUE;
    }
  }
  return FALSE;
}

CString OrmistoDeviceListWrapper::GetPropertyValue(LPCTSTR lpszName, int nIndex, LPCTSTR lpszDefault) const {
  CString value;
  // The default stands in for a missing row only; a row whose value is empty gives the empty text.
  // A null default becomes an empty text.
  return FindPropertyValue(lpszName, nIndex, value) ? value : CString(lpszDefault ? lpszDefault : "");
}

int OrmistoDeviceListWrapper::GetPropertyInt(LPCTSTR lpszName, int nIndex) const {
  return ServiceNumber(GetPropertyValue(lpszName, nIndex, "0"));
}

int OrmistoDeviceListWrapper::GetReadRowCount() const { return m_readRows.GetRowCount(); }

CString OrmistoDeviceListWrapper::GetReadValue(int nRow) const { return m_readRows.Text(3, nRow); }

// ---------------------------------------------------------------- generic senders

int OrmistoDeviceListWrapper::SendMatrixCardRows() {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    VARIANT unused;
    const CServiceTable& t = m_matrixPorts;
    // Sends the port rows of m_matrixPorts; the card rows of m_matrixCards go out in SendCardRows.
    // The arguments follow the service's order: port numbers, slots, port kinds, matrix types,
    // then the card, matrix and device record IDs. The IDs answered in the first argument are not
    // used.
    m_pDevice->WriteMatrixPorts(&unused, t.ToVariant(1), t.ToVariant(2), t.ToVariant(0), t.ToVariant(6),
                                t.ToVariant(3), t.ToVariant(4), t.ToVariant(5));
    // This sender runs at steps 23, 31 and 46, so rows left here would be written again by the
    // next run.
    m_matrixPorts.Clear();
  });
}

int OrmistoDeviceListWrapper::SendLinkRows() {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    m_pDevice->WriteRecordLinks(m_links.ToVariant(0), m_links.ToVariant(1));
    // Cleared for the same reason: steps 24 and 32 share the table.
    m_links.Clear();
  });
}

int OrmistoDeviceListWrapper::SendCardRows() {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    CServiceTable& t = m_matrixCards;
    // The old cards go before the new ones are written, since a later removal by matrix would take
    // the new cards too. The list of matrices is separate from the rows, so it can name a matrix
    // that has no card row.
    m_pDevice->DeleteMatrixCards(ServiceIntColumn(m_cardMatrixIds));
    // Column 10 is handed over by address and comes back with the record IDs the service gave the
    // cards.
    VARIANT ids = t.ToVariant(10);
    m_pDevice->WriteMatrixCards(t.ToVariant(0), &ids, t.ToVariant(1), t.ToVariant(2), t.ToVariant(3), t.ToVariant(4),
                                t.ToVariant(5), t.ToVariant(6), t.ToVariant(7), t.ToVariant(8));
    // Every card takes the ID given in its place, or none does.
    if (static_cast<int>(ServiceIntsOf(ids).size()) != t.GetRowCount())
      throw CComError(E_FAIL, "the router service answered another number of card record IDs than cards were sent",
                      "IDevice");
    // Has to precede the links, which pair each new card record ID with the matrix record ID of
    // the same row in column 9. That column is not part of WriteMatrixCards, so the links alone
    // tie a card to its matrix. The rows stay in the table afterwards, now with their IDs.
    t.FromVariant(10, ids);
    m_pDevice->WriteRecordLinks(t.ToVariant(10), t.ToVariant(9));
  });
}

int OrmistoDeviceListWrapper::SendComponentRows() {
  if (m_pDevice == nullptr) return 0;
  return Guard([&] {
    const CServiceTable& in = m_componentInputs;
    // The service wants port record IDs and level entry IDs ahead of the component record IDs and
    // port indexes, hence columns 2, 3, 0, 1. Inputs go first in the same Guard: if they fail, no
    // outputs are sent, and if the outputs fail, the inputs remain written.
    m_pDevice->WriteComponentInputLinks(in.ToVariant(2), in.ToVariant(3), in.ToVariant(0), in.ToVariant(1),
                                        in.ToVariant(4), in.ToVariant(5));
    const CServiceTable& out = m_componentOutputs;
    m_pDevice->WriteComponentOutputLinks(out.ToVariant(2), out.ToVariant(3), out.ToVariant(0), out.ToVariant(1),
                                         out.ToVariant(4), out.ToVariant(5));
  });
}
