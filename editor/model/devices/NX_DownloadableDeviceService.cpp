// The router-service operations of CNX_DownloadableDevice: the device's
// entry in the service's device table.
#include <cstdlib>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "engine/RouterService.h"

namespace {

// The defined-data lists the entry names its type and category by.
constexpr int kDeviceTypeList = 12;
constexpr int kDeviceCategoryList = 13;

// The returned text is the lookup key MakeColumns searches the category list with, so a changed
// spelling finds no entry and stops the add or update. kCategoryOther has no case of its own and
// gives "Unknown".
const char* CategoryName(int nCategory) {
  switch (nCategory) {
    case CNX_DownloadableDevice::kCategoryRouterFrame: return "Router";
    case CNX_DownloadableDevice::kCategoryControlPanel: return "Control Panel";
    case CNX_DownloadableDevice::kCategoryTranslator: return "KMT";
    case CNX_DownloadableDevice::kCategoryOldDevice: return "Old Device";
    case CNX_DownloadableDevice::kCategoryMasterControl: return "Master Control";
    case CNX_DownloadableDevice::kCategoryPindralGateway: return "Pindral Device";
    default: return "Unknown";
  }
}

// Columns 2-12 of the device's entry.
struct EntryColumns {
  // Each column is a one-element array apart from the spare one; element 0 of them all together
  // describes the single device. The members stand in the order the service calls take them.
  VARIANT deviceIds, names, descriptions, spares, types, versionsA, firmware, numbers, owners, zeros, categories;
};

// Fills the columns; false when a lookup or a conversion failed (nothing
// is to be sent then).
bool MakeColumns(const CNX_DownloadableDevice& device, int nOwner, EntryColumns& c) {
  const CNX_EditorContext& context = GetEditorContext();
  int type = 0, category = 0;
  // Both lookups come before the first conversion, so a missing entry returns with c untouched.
  // The type text is the same for every device; only the category varies with the type code.
  if (!context.FindDefinedDataId(kDeviceTypeList, "Unknown Device", type) ||
      !context.FindDefinedDataId(kDeviceCategoryList, CategoryName(device.GetDeviceKind()), category))
    return false;
  DeviceInfo info;
  device.GetDeviceInfo(info);
  // Text that does not start with a number also gives 0, while "12" gives 12.
  const int number = info.strNumber.IsEmpty() ? 0 : std::atoi(info.strNumber.GetString());
  CString name;
  name.Format("Device %d", device.GetDeviceID());
  // From here the first failing conversion skips the later ones and its code stays in hr for the
  // return value.
  HRESULT hr = MakeLongSafeArray({device.GetDeviceID()}, &c.deviceIds);
  if (SUCCEEDED(hr)) hr = MakeStringSafeArray({name}, &c.names);
  if (SUCCEEDED(hr)) hr = MakeStringSafeArray({CString()}, &c.descriptions);
  // This column holds no array, so it stands outside the hr chain.
  VariantInit(&c.spares);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray({type}, &c.types);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray({device.GetVersionWordA()}, &c.versionsA);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray({device.GetFirmwareVersion()}, &c.firmware);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray({number}, &c.numbers);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray({nOwner}, &c.owners);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray({0}, &c.zeros);
  if (SUCCEEDED(hr)) hr = MakeLongSafeArray({category}, &c.categories);
  return SUCCEEDED(hr);
}

}  // namespace

bool CNX_DownloadableDevice::SaveToService(int nOwner, IDevice* pService) {
  if (!pService) return false;
  VARIANT c[12];
  pService->ListDeviceEntries(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
  std::vector<int> rowIds, deviceIds;
  // An unreadable list must end the save here: taken as an empty table, it would lead to an add
  // and could give the device a second entry.
  if (FAILED(ReadLongSafeArray(c[0], rowIds)) || FAILED(ReadLongSafeArray(c[1], deviceIds))) return false;
  // Stopping at the shorter list keeps rowIds[i] valid. The first match ends the search, so of
  // several entries with this device ID only the first one's row is passed on.
  for (std::size_t i = 0; i < deviceIds.size() && i < rowIds.size(); ++i) {
    // The device part's own update and add: a frame's versions report
    // differently, but what the save did is what it answers.
    if (deviceIds[i] == GetDeviceID()) return CNX_DownloadableDevice::UpdateInService(nOwner, pService, rowIds[i]);
  }
  return CNX_DownloadableDevice::AddToService(nOwner, pService) != -1;
}

int CNX_DownloadableDevice::AddToService(int nOwner, IDevice* pService) {
  if (!pService) return -1;
  EntryColumns c;
  if (!MakeColumns(*this, nOwner, c)) return -1;
  VARIANT ids;
  pService->AddDeviceEntries(&ids, c.deviceIds, c.names, c.descriptions, c.spares, c.types, c.versionsA, c.firmware,
                             c.numbers, c.owners, c.zeros, c.categories);
  std::vector<int> rowIds;
  // One entry was sent, so the first ID is the new one. A -1 from here comes after the add call
  // was made, unlike the earlier returns.
  if (FAILED(ReadLongSafeArray(ids, rowIds)) || rowIds.empty()) return -1;
  return rowIds.front();
}

// True means that the call returned without throwing, not that an entry matched.
bool CNX_DownloadableDevice::UpdateInService(int nOwner, IDevice* pService, int /*nRowId*/) {
  if (!pService) return false;
  EntryColumns c;
  if (!MakeColumns(*this, nOwner, c)) return false;
  VARIANT noIds;
  pService->UpdateDeviceEntries(noIds, c.deviceIds, c.names, c.descriptions, c.spares, c.types, c.versionsA,
                                c.firmware, c.numbers, c.owners, c.zeros, c.categories);
  return true;
}

bool CNX_DownloadableDevice::ReadFromService(int /*nOwner*/, IDevice* pService, int nRowId) {
  if (!pService) return false;
  VARIANT ids;
  if (FAILED(MakeLongSafeArray({nRowId}, &ids))) return false;
  // The entry ID is an input here, so the columns sit one lower than in SaveToService: the device
  // ID is c[0], not c[1].
  VARIANT c[11];
  pService->ReadDeviceEntries(ids, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10]);
  std::vector<int> ints;
  std::vector<CString> texts;
  for (int column = 0; column < 11; ++column) {
    // Columns 1 and 2 are the name and the description; the others are read as numbers.
    const bool text = column == 1 || column == 2;
    if (FAILED(text ? ReadStringSafeArray(c[column], texts) : ReadLongSafeArray(c[column], ints))) return false;
  }
  return true;
}

// Takes the entry ID, not the device ID, and leaves the device's own service row ID as it was.
bool CNX_DownloadableDevice::RemoveFromService(int /*nOwner*/, IDevice* pService, int nRowId) {
  if (!pService) return false;
  VARIANT ids;
  if (FAILED(MakeLongSafeArray({nRowId}, &ids))) return false;
  pService->RemoveDeviceEntries(ids);
  return true;
}
