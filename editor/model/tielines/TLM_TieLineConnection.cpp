#include "editor/model/tielines/TLM_TieLineConnection.h"

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_TieLineConnection, CItemInfo, 1)

TLM_TieLineConnection::TLM_TieLineConnection() = default;

TLM_TieLineConnection::TLM_TieLineConnection(const TLM_TieLineConnection& other) : CItemInfo() { CopyFrom(other); }

TLM_TieLineConnection::~TLM_TieLineConnection() = default;

TLM_TieLineConnection& TLM_TieLineConnection::CopyFrom(const TLM_TieLineConnection& other) {
  if (this == &other) return *this;
  m_nConnectionID = other.m_nConnectionID;
  m_nIndex = other.m_nIndex;
  m_nConnectionNumber = other.m_nConnectionNumber;
  m_nSourceFrameID = other.m_nSourceFrameID;
  m_nSourceLevel = other.m_nSourceLevel;
  m_nOutputNumber = other.m_nOutputNumber;
  m_nOutputSignalType = other.m_nOutputSignalType;
  m_nDestinationFrameID = other.m_nDestinationFrameID;
  m_nDestinationLevel = other.m_nDestinationLevel;
  m_nInputNumber = other.m_nInputNumber;
  m_nInputSignalType = other.m_nInputSignalType;
  m_nThreadTimeout = other.m_nThreadTimeout;
  m_nCombinerSystemID = other.m_nCombinerSystemID;
  m_remoteInputs = other.m_remoteInputs;
  m_connectors = other.m_connectors;
  return *this;
}

BOOL TLM_TieLineConnection::operator==(const TLM_TieLineConnection& other) const {
  return m_nConnectionID == other.m_nConnectionID && m_nConnectionNumber == other.m_nConnectionNumber &&
         m_nSourceFrameID == other.m_nSourceFrameID && m_nSourceLevel == other.m_nSourceLevel &&
         m_nOutputNumber == other.m_nOutputNumber && m_nOutputSignalType == other.m_nOutputSignalType &&
         m_nDestinationFrameID == other.m_nDestinationFrameID && m_nDestinationLevel == other.m_nDestinationLevel &&
         m_nInputNumber == other.m_nInputNumber && m_nInputSignalType == other.m_nInputSignalType &&
         m_nThreadTimeout == other.m_nThreadTimeout && m_nCombinerSystemID == other.m_nCombinerSystemID &&
         m_remoteInputs == other.m_remoteInputs && m_connectors == other.m_connectors;
}

void TLM_TieLineConnection::Serialize(CArchive& ar) {
  using tieline::LoadWord;
  using tieline::StoreWord;
  if (ar.IsStoring()) {
    ar << kVersion << m_nConnectionID << m_nConnectionNumber << m_nSourceFrameID << m_nSourceLevel
       << m_nOutputNumber;
    StoreWord(ar, m_nOutputSignalType);
    ar << m_nDestinationFrameID << m_nDestinationLevel << m_nInputNumber;
    StoreWord(ar, m_nInputSignalType);
    ar << m_nThreadTimeout << m_nCombinerSystemID;
    m_remoteInputs.Serialize(ar);
    m_connectors.Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kVersion, "TLM_TieLineConnection", "version")) return;
  ar >> m_nConnectionID >> m_nConnectionNumber >> m_nSourceFrameID >> m_nSourceLevel >> m_nOutputNumber;
  m_nOutputSignalType = LoadWord(ar);
  ar >> m_nDestinationFrameID >> m_nDestinationLevel >> m_nInputNumber;
  m_nInputSignalType = LoadWord(ar);
  ar >> m_nThreadTimeout >> m_nCombinerSystemID;
  m_remoteInputs.Serialize(ar);
  if (wVersion >= 2) m_connectors.Serialize(ar);
}
