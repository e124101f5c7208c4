#include "editor/model/alarms/NX_AlarmDeviceManager.h"

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/alarms/NX_AlarmDevice.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_AlarmDeviceManager, CObject, 1)

namespace {

// The frames whose alarm types the catalogue names without a file.
constexpr int kDefaultDeviceTypes[] = {0x41, 0x4B, 0x26};
// A stored entry takes at least its numbers and 513 line ends.
constexpr UINT kMinStoredDevice = 2 + 3 * 4 + 1 + 2 * CNX_AlarmDevice::kAlarmTypeCount;
// More entries than any catalogue can hold (82 device types, a few
// sub-types each) refuses the record.
constexpr UINT kMaxStoredDevices = 0xFFFF;

}  // namespace

CNX_AlarmDeviceManager::CNX_AlarmDeviceManager() { SetDefaults(); }

// A copy holds the other's devices only: the built-in ones would go again
// at once.
CNX_AlarmDeviceManager::CNX_AlarmDeviceManager(const CNX_AlarmDeviceManager& other) : CObject() { Assign(other); }

CNX_AlarmDeviceManager::~CNX_AlarmDeviceManager() { RemoveAllDevices(); }

void CNX_AlarmDeviceManager::SetDefaults() {
  for (int nType : kDefaultDeviceTypes) {
    auto* pDevice = new CNX_AlarmDevice;
    pDevice->SetDeviceType(nType);
    AddDevice(pDevice);
  }
}

void CNX_AlarmDeviceManager::AddDevice(CNX_AlarmDevice* pDevice) {
  if (!pDevice) return;
  RemoveDevice(pDevice->GetDeviceType(), pDevice->GetSubType());
  m_devices.AddTail(pDevice);
}

CNX_AlarmDevice* CNX_AlarmDeviceManager::FindDevice(int nDeviceType, int nSubType) const {
  for (POSITION pos = m_devices.GetHeadPosition(); pos;) {
    CNX_AlarmDevice* p = m_devices.GetNext(pos);
    if (p->GetDeviceType() == nDeviceType && p->GetSubType() == nSubType) return p;
  }
  return nullptr;
}

void CNX_AlarmDeviceManager::RemoveDevice(int nDeviceType, int nSubType) {
  for (POSITION pos = m_devices.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    CNX_AlarmDevice* p = m_devices.GetNext(pos);
    if (p->GetDeviceType() == nDeviceType && p->GetSubType() == nSubType) {
      m_devices.RemoveAt(at);
      delete p;
      return;
    }
  }
}

void CNX_AlarmDeviceManager::RemoveAllDevices() {
  while (!m_devices.IsEmpty()) delete m_devices.RemoveHead();
}

CNX_AlarmDevice* CNX_AlarmDeviceManager::GetNextDevice(POSITION& pos) const {
  return pos ? m_devices.GetNext(pos) : nullptr;
}

int CNX_AlarmDeviceManager::GetDeviceTypes(CWordArray& types) const {
  types.SetSize(GetCount());
  int nWritten = 0;
  for (POSITION pos = m_devices.GetHeadPosition(); pos;) {
    const WORD wType = static_cast<WORD>(m_devices.GetNext(pos)->GetDeviceType());
    bool bSeen = false;
    for (int i = 0; i < nWritten && !bSeen; ++i) bSeen = types[i] == wType;
    if (!bSeen) types[nWritten++] = wType;
  }
  return nWritten;
}

CString CNX_AlarmDeviceManager::GetPortAlarmTypeName(int nDeviceType, int nSubType, int nNumber) const {
  const CNX_AlarmDevice* p = FindDevice(nDeviceType, nSubType);
  return p ? p->GetShortName(nNumber) : CNX_AlarmDevice::DefaultShortName(nNumber);
}

CString CNX_AlarmDeviceManager::GetAlarmTypeName(int nDeviceType, int nSubType, int nNumber) const {
  const CNX_AlarmDevice* p = FindDevice(nDeviceType, nSubType);
  return p ? p->GetLongName(nNumber) : CNX_AlarmDevice::DefaultLongName(nNumber);
}

CString CNX_AlarmDeviceManager::GetModuleName(int nDeviceType, int nSubType) const {
  if (const CNX_AlarmDevice* p = FindDevice(nDeviceType, nSubType)) return p->GetName();
  return nDeviceType == -1 && nSubType == 0 ? CString("Default") : CString("Unknown");
}

CNX_AlarmDeviceManager& CNX_AlarmDeviceManager::Assign(const CNX_AlarmDeviceManager& other) {
  if (this == &other) return *this;
  RemoveAllDevices();
  for (POSITION pos = other.m_devices.GetHeadPosition(); pos;) AddDevice(new CNX_AlarmDevice(*other.m_devices.GetNext(pos)));
  return *this;
}

bool CNX_AlarmDeviceManager::IsEqual(const CNX_AlarmDeviceManager& other) const {
  if (GetCount() != other.GetCount()) return false;
  POSITION a = m_devices.GetHeadPosition();
  POSITION b = other.m_devices.GetHeadPosition();
  while (a && b) {
    if (!m_devices.GetNext(a)->IsEqual(*other.m_devices.GetNext(b))) return false;
  }
  return true;
}

void CNX_AlarmDeviceManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(GetCount());
    for (POSITION pos = m_devices.GetHeadPosition(); pos;) m_devices.GetNext(pos)->Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_AlarmDeviceManager")) return;
  RemoveAllDevices();
  const int n = ReadCount32(ar, kMaxStoredDevices, "CNX_AlarmDeviceManager", "device count", kMinStoredDevice);
  for (int i = 0; i < n; ++i) {
    auto pDevice = std::make_unique<CNX_AlarmDevice>();
    pDevice->Serialize(ar);
    AddDevice(pDevice.release());
  }
}
