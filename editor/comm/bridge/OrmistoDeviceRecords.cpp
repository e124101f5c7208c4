// The device records of soft panels and master-control devices: a device
// whose settings no rows of the service name goes as its record of the
// device file, hexadecimal in numbered chunks ("DeviceRecordChunks", then
// "DeviceRecord" 0, 1, ...), and comes back through the same record.
#include <exception>
#include <string>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace {

// A chunk stays within the longest text a property value may be.
constexpr int kRecordChunk = 4000;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void OrmistoDeviceListWrapper::WriteDeviceRecordRows(CNX_DownloadableDevice& device, int nRecordId) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    device.SerializeDevice(ar);
    ar.Close();
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  const BYTE* data = file.GetData();
  for (ULONGLONG i = 0; i < file.GetLength(); ++i) {
    hex += kHex[data[i] >> 4];
    hex += kHex[data[i] & 15];
  }
  const int nChunks = static_cast<int>((hex.size() + kRecordChunk - 1) / kRecordChunk);
  AddPropertyRow(kDeviceObject, nRecordId, "DeviceRecordChunks", 0, kNumber, nChunks);
  for (int k = 0; k < nChunks; ++k)
    AddPropertyRow(kDeviceObject, nRecordId, "DeviceRecord", k, kText,
                   hex.substr(static_cast<std::size_t>(k) * kRecordChunk, kRecordChunk).c_str());
}

int OrmistoDeviceListWrapper::LoadDeviceRecord(CNX_DownloadableDevice* pDevice) {
  // A record that cannot be read makes the load fail, not a device at its
  // defaults pass for the saved one.
  const int nRead = ReadDeviceRecord(pDevice);
  if (!nRead) m_bPropertyReadFailed = true;
  return nRead;
}

int OrmistoDeviceListWrapper::ReadDeviceRecord(CNX_DownloadableDevice* pDevice) {
  if (pDevice == nullptr) return 0;
  if (!ReadPropertyRows(kDeviceObject, m_current.recordId)) return 0;
  const int nChunks = GetPropertyInt("DeviceRecordChunks");
  // A row written by an older save without the record: the device as made.
  if (nChunks <= 0) return 1;
  std::string hex;
  for (int k = 0; k < nChunks; ++k) hex += GetPropertyValue("DeviceRecord", k, "").GetString();
  if (hex.size() % 2 != 0) return 0;
  std::string bytes(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return 0;
    bytes[i] = static_cast<char>(high * 16 + low);
  }
  const int nType = pDevice->GetDeviceType();
  try {
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    pDevice->SerializeDevice(ar);
  } catch (CException&) {
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
  // The record is of the row's device: its type and number stay the row's.
  pDevice->SetDeviceID(m_current.deviceId);
  pDevice->SetServiceRowId(m_current.recordId);
  return pDevice->GetDeviceType() == nType ? 1 : 0;
}
