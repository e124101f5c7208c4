#include "editor/model/pollresults/NX_RouterFramePollResult.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_RouterFramePollResult, CNX_DevicePollResult, 1)

CNX_RouterFramePollResult::CNX_RouterFramePollResult() = default;

CNX_RouterFramePollResult::CNX_RouterFramePollResult(const CNX_RouterFramePollResult& other)
    : CNX_DevicePollResult(other),
      m_nFrameType(other.m_nFrameType),
      m_nFirmware(other.m_nFirmware),
      m_nThreadStatus(other.m_nThreadStatus) {}

CNX_RouterFramePollResult::~CNX_RouterFramePollResult() = default;

CNX_DevicePollResult& CNX_RouterFramePollResult::operator=(const CNX_DevicePollResult& other) {
  CopyBase(other);
  if (const auto* pOther = dynamic_cast<const CNX_RouterFramePollResult*>(&other)) {
    m_nFrameType = pOther->m_nFrameType;
    m_nFirmware = pOther->m_nFirmware;
    m_nThreadStatus = pOther->m_nThreadStatus;
  }
  return *this;
}

BOOL CNX_RouterFramePollResult::operator==(const CNX_DevicePollResult& other) const {
  if (!IsSameClass(other) || !IsEqualBase(other)) return FALSE;
  const auto& rOther = static_cast<const CNX_RouterFramePollResult&>(other);
  return m_nFrameType == rOther.m_nFrameType && m_nFirmware == rOther.m_nFirmware &&
         m_nThreadStatus == rOther.m_nThreadStatus;
}

int CNX_RouterFramePollResult::GetFrameSizeCode() const {
  switch (m_nFrameType) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 5: return 3;
    case 6: return 7;
    case 7: return 6;
    case 8: return 5;
    case 9: return 8;
    case 10: return 9;
    default: return 4;
  }
}

int CNX_RouterFramePollResult::SetThreadStatus(int nStatus) {
  if (nStatus == 0 || (nStatus >= 14 && nStatus <= 19)) m_nThreadStatus = nStatus;
  return nStatus;
}

void CNX_RouterFramePollResult::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SerializeBase(ar);
    ar << kOwnSchema << static_cast<WORD>(m_nFrameType) << static_cast<WORD>(m_nFirmware)
       << static_cast<WORD>(m_nThreadStatus);
    return;
  }
  if (!SerializeBase(ar)) return;
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, 2, "CNX_RouterFramePollResult")) return;
  WORD wType = 0, wFirmware = 0;
  ar >> wType >> wFirmware;
  m_nFrameType = wType;
  m_nFirmware = wFirmware;
  if (wSchema >= 2) {
    WORD wThread = 0;
    ar >> wThread;
    m_nThreadStatus = wThread;
  }
}
