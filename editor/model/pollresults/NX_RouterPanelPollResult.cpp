#include "editor/model/pollresults/NX_RouterPanelPollResult.h"

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_RouterPanelPollResult, CNX_DevicePollResult, 1)

namespace {

PanelAnswer NewPanelRecord() {
  PanelAnswer record;
  record.panelId = -1;
  record.modelCode = 24;
  record.answerFamily = -1;
  record.firmware = 0;
  record.version = 0;
  record.crc = 0xFFFF;
  record.panelNumber = 40;
  record.eighth = 0xFFFF;
  record.mode = 0;
  record.typeHigh = 0;
  return record;
}

bool SameRecord(const PanelAnswer& a, const PanelAnswer& b) {
  return a.panelId == b.panelId && a.modelCode == b.modelCode && a.answerFamily == b.answerFamily &&
         a.firmware == b.firmware && a.version == b.version && a.crc == b.crc && a.panelNumber == b.panelNumber &&
         a.eighth == b.eighth && a.mode == b.mode && a.typeHigh == b.typeHigh;
}

}  // namespace

CNX_RouterPanelPollResult::CNX_RouterPanelPollResult() : m_record(NewPanelRecord()) {}

CNX_RouterPanelPollResult::CNX_RouterPanelPollResult(const CNX_RouterPanelPollResult& other)
    : CNX_DevicePollResult(other), m_nFirmware(other.m_nFirmware), m_record(other.m_record) {}

CNX_RouterPanelPollResult::~CNX_RouterPanelPollResult() = default;

CNX_DevicePollResult& CNX_RouterPanelPollResult::operator=(const CNX_DevicePollResult& other) {
  CopyBase(other);
  if (const auto* pOther = dynamic_cast<const CNX_RouterPanelPollResult*>(&other)) {
    m_nFirmware = pOther->m_nFirmware;
    m_record = pOther->m_record;
  }
  return *this;
}

BOOL CNX_RouterPanelPollResult::operator==(const CNX_DevicePollResult& other) const {
  if (!IsSameClass(other) || !IsEqualBase(other)) return FALSE;
  const auto& rOther = static_cast<const CNX_RouterPanelPollResult&>(other);
  return m_nFirmware == rOther.m_nFirmware && SameRecord(m_record, rOther.m_record);
}

int CNX_RouterPanelPollResult::GetDeviceType() const {
  const int nNumber = m_record.panelNumber;
  if (nNumber >= 48 && nNumber <= 52) return CNX_DownloadableDevice::PanelNumberToDeviceType(nNumber);
  return CNX_DownloadableDevice::PanelNumberToDeviceType(
      CNX_DownloadableDeviceInterface::LookupPanelModelIndex(m_record.modelCode));
}

void CNX_RouterPanelPollResult::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SerializeBase(ar);
    ar << kOwnSchema << static_cast<WORD>(m_nFirmware) << static_cast<WORD>(m_record.panelId)
       << static_cast<WORD>(m_record.answerFamily) << static_cast<WORD>(m_record.modelCode)
       << static_cast<WORD>(m_record.panelNumber) << static_cast<WORD>(m_record.firmware)
       << static_cast<WORD>(m_record.version) << static_cast<WORD>(m_record.crc)
       << static_cast<WORD>(m_record.eighth) << static_cast<int>(m_record.mode) << static_cast<int>(m_record.typeHigh);
    return;
  }
  if (!SerializeBase(ar)) return;
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, 2, "CNX_RouterPanelPollResult")) return;
  WORD w[9] = {};
  for (WORD& word : w) ar >> word;
  m_nFirmware = w[0];
  m_record.panelId = w[1];
  m_record.answerFamily = w[2];
  m_record.modelCode = w[3];
  m_record.panelNumber = w[4];
  m_record.firmware = w[5];
  m_record.version = w[6];
  m_record.crc = w[7];
  m_record.eighth = w[8];
  if (wSchema >= 2) {
    int nMode = 0, nTypeHigh = 0;
    ar >> nMode >> nTypeHigh;
    m_record.mode = nMode;
    m_record.typeHigh = nTypeHigh;
  }
}
