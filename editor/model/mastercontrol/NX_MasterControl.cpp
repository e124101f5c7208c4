/*
 * Adds the master-control ID to what CNX_DownloadableDevice copies, compares and stores. Copying
 * and comparing ask IsSameClass first, which is what makes the static_cast after it valid.
 * SerializeDevice handles the base record before SerializeMasterControl, and reading depends on
 * that same order.
 */
#include "editor/model/mastercontrol/NX_MasterControl.h"

#include <cstring>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_MasterControl, CNX_DownloadableDevice, 1)

CNX_MasterControl::CNX_MasterControl() {
  SetDeviceType(0x33);
  SetName("New Frame");
}

CNX_MasterControl::~CNX_MasterControl() = default;

// Compares runtime class names, so two different classes derived from CNX_MasterControl do not
// match each other.
BOOL CNX_MasterControl::IsSameClass(const CNX_DownloadableDevice& other) const {
  return std::strcmp(GetRuntimeClass()->m_lpszClassName, other.GetRuntimeClass()->m_lpszClassName) == 0;
}

CNX_DownloadableDevice& CNX_MasterControl::operator=(const CNX_DownloadableDevice& other) {
  if (this == &other || !IsSameClass(other)) return *this;
  CopyDevice(other);
  m_nMasterControlId = static_cast<const CNX_MasterControl&>(other).m_nMasterControlId;
  return *this;
}

CNX_MasterControl& CNX_MasterControl::operator=(const CNX_MasterControl& other) {
  // The cast selects the virtual overload, so both assignments share one copying path.
  operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

BOOL CNX_MasterControl::operator==(const CNX_DownloadableDevice& other) const {
  if (!IsSameClass(other)) return FALSE;
  return IsEqualDevice(other) &&
         m_nMasterControlId == static_cast<const CNX_MasterControl&>(other).m_nMasterControlId;
}

void CNX_MasterControl::SetName(LPCTSTR lpszName) {
  // The terminator needs one of the 16 bytes: 15 characters fit, while 16 or a null pointer leave
  // the name unchanged.
  if (lpszName == nullptr || std::strlen(lpszName) >= sizeof m_szName) return;
  std::memset(m_szName, 0, sizeof m_szName);
  std::memcpy(m_szName, lpszName, std::strlen(lpszName));
}

int CNX_MasterControl::Download(CNX_DownloadableDeviceInterface*) { return -2; }

DeviceInfo& CNX_MasterControl::GetDeviceInfo(DeviceInfo& info) const {
  info = DeviceInfo();
  info.strType = "Master Control System";
  info.strNumber.Format("%3d", m_nMasterControlId);
  info.nKind = 21;
  return info;
}

void CNX_MasterControl::SerializeMasterControl(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << static_cast<WORD>(m_nMasterControlId);
    return;
  }
  WORD wSchema = 0;
  // Returning here leaves the rest of the record unread and m_nMasterControlId untouched.
  if (!ReadSchema16(ar, wSchema, kSchema, kSchema, "CNX_MasterControl")) return;
  WORD wId = 0;
  ar >> wId;
  m_nMasterControlId = wId;
}

void CNX_MasterControl::SerializeDevice(CArchive& ar) {
  CNX_DownloadableDevice::SerializeDevice(ar);
  SerializeMasterControl(ar);
}
