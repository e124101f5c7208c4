/*
 * Keeps one number on top of the downloadable device part and derives the display text from the
 * inherited type code. Copying, comparing and storing each handle the number here and pass the
 * rest to the base class.
 */
#include "editor/model/devices/NX_KMTDevice.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_KMTDevice, CNX_DownloadableDevice, 1)

namespace {

LPCTSTR ModelText(int nCode) {
  switch (nCode) {
    case 0x2F:
    case 0x3A: return "KMT";
    case 0x32: return "NSerial KMT";
    case 0x3B: return "Gateway";
    case 0x3C: return "Ethernet Gateway";
    case 0x3D: return "QVS Gateway";
    case 0x3E: return "SNMP Gateway";
    case 0x3F: return "QVS SNMP Gateway";
    case 0x4A: return "Pindral Gateway";
    default: return nullptr;
  }
}

}  // namespace

CNX_KMTDevice::CNX_KMTDevice() { SetDeviceType(0x3A); }
CNX_KMTDevice::CNX_KMTDevice(const CNX_KMTDevice& other) : CNX_DownloadableDevice(other) {
  m_nKMTNumber = other.m_nKMTNumber;
}
CNX_KMTDevice::~CNX_KMTDevice() = default;

void CNX_KMTDevice::Copy(const CNX_KMTDevice& other) {
  if (this == &other) return;
  CopyDevice(other);
  m_nKMTNumber = other.m_nKMTNumber;
}

BOOL CNX_KMTDevice::IsEqual(const CNX_KMTDevice& other) const {
  return IsEqualDevice(other) && m_nKMTNumber == other.m_nKMTNumber;
}

// A source of another device class has no KMT number, so just the device part is copied and the
// present number stays.
CNX_DownloadableDevice& CNX_KMTDevice::operator=(const CNX_DownloadableDevice& other) {
  if (const auto* pKMT = dynamic_cast<const CNX_KMTDevice*>(&other)) {
    Copy(*pKMT);
  } else if (this != &other) {
    CopyDevice(other);
  }
  return *this;
}

CNX_KMTDevice& CNX_KMTDevice::operator=(const CNX_KMTDevice& other) {
  Copy(other);
  return *this;
}

// The cast gives null for any other device class, which makes the two unequal before IsEqual is
// reached.
BOOL CNX_KMTDevice::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pKMT = dynamic_cast<const CNX_KMTDevice*>(&other);
  return pKMT != nullptr && IsEqual(*pKMT);
}

LPCTSTR CNX_KMTDevice::GetGatewayName() const { return ModelText(GetDeviceType()); }

DeviceInfo& CNX_KMTDevice::GetDeviceInfo(DeviceInfo& info) const {
  info = DeviceInfo();
  LPCTSTR pszText = ModelText(GetDeviceType());
  info.strType = pszText ? pszText : "Unknown KMT";
  // Padded to three places: 7 becomes two spaces and "7".
  info.strNumber.Format("%3d", m_nKMTNumber);
  info.nKind = 21;
  return info;
}

void CNX_KMTDevice::SerializeDevice(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << static_cast<WORD>(m_nKMTNumber);
    CNX_DownloadableDevice::SerializeDevice(ar);
    return;
  }
  WORD wSchema = 0;
  // A refused schema returns before the number or the device part is touched.
  if (!ReadSchema16(ar, wSchema, kSchema, kSchema, "CNX_KMTDevice")) return;
  WORD wNumber = 0;
  ar >> wNumber;
  // The unset number -1 is stored as 0xFFFF and must be restored by hand, as plain widening would
  // give 65535.
  m_nKMTNumber = (wNumber == 0xFFFF) ? -1 : wNumber;
  CNX_DownloadableDevice::SerializeDevice(ar);
}
