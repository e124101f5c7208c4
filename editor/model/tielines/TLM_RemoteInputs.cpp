#include "editor/model/tielines/TLM_RemoteInputs.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_RemoteInputs, CObject, 1)

TLM_RemoteInputs::TLM_RemoteInputs() = default;

TLM_RemoteInputs::TLM_RemoteInputs(int nFrameID, int nLevel) : m_nFrameID(nFrameID), m_nLevel(nLevel) {}

TLM_RemoteInputs::TLM_RemoteInputs(const TLM_RemoteInputs& other) : CObject() { *this = other; }

TLM_RemoteInputs::~TLM_RemoteInputs() = default;

TLM_RemoteInputs& TLM_RemoteInputs::operator=(const TLM_RemoteInputs& other) {
  m_nFrameID = other.m_nFrameID;
  m_nLevel = other.m_nLevel;
  m_inputs = other.m_inputs;
  return *this;
}

BOOL TLM_RemoteInputs::operator==(const TLM_RemoteInputs& other) const {
  return m_nFrameID == other.m_nFrameID && m_nLevel == other.m_nLevel && m_inputs == other.m_inputs;
}

void TLM_RemoteInputs::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "TLM_RemoteInputs";
  if (ar.IsStoring()) {
    ar << kVersion << m_nFrameID << m_nLevel << GetInputCount();
    for (int i = 0; i < GetInputCount(); ++i) ar << m_inputs.GetAt(i);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  m_inputs.RemoveAll();
  ar >> m_nFrameID >> m_nLevel;
  const int nCount = ReadCount32(ar, kMaxInputs, kClass, "input count", 4);
  for (int i = 0; i < nCount; ++i) {
    int nInput = 0;
    ar >> nInput;
    m_inputs.Append(nInput);
  }
}
