/*
 * Keeps both ends of one tie line together and their numbering in step. The frame, level and port
 * getters read straight from the two records, so the tests for order, completeness, validity and
 * equal ends see whatever the records hold at that moment. SetIndex writes the index and both
 * connection numbers together, while the record setters bring in a record's own number. A value of
 * -1 means not set.
 */
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"

IMPLEMENT_SERIAL(CNX_TieLineConnectionInfo, CItemInfo, 1)

CNX_TieLineConnectionInfo::CNX_TieLineConnectionInfo() : CItemInfo(-1) { m_listValues.fill(-1); }

CNX_TieLineConnectionInfo::CNX_TieLineConnectionInfo(int nIndex) : CNX_TieLineConnectionInfo() { SetIndex(nIndex); }

CNX_TieLineConnectionInfo::CNX_TieLineConnectionInfo(const CNX_TieLineConnectionInfo& other)
    : CNX_TieLineConnectionInfo() {
  // The base part was built with ID -1; only its ID is then taken from the source, through
  // SetIndex.
  CopyFrom(other);
}

CNX_TieLineConnectionInfo::~CNX_TieLineConnectionInfo() = default;

void CNX_TieLineConnectionInfo::Serialize(CArchive&) {}

CNX_TieLineConnectionInfo& CNX_TieLineConnectionInfo::operator=(const CNX_TieLineConnectionInfo& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

void CNX_TieLineConnectionInfo::CopyFrom(const CNX_TieLineConnectionInfo& other) {
  // Must come before the record copies. They then overwrite both connection numbers with the
  // source's own, so the copy compares equal even if those numbers differ from the index.
  SetIndex(other.GetIndex());
  m_input = other.m_input;
  m_output = other.m_output;
  m_remoteInputs = other.m_remoteInputs;
  m_connectors = other.m_connectors;
  m_nConnectionID = other.m_nConnectionID;
  m_nCombinerSystemID = other.m_nCombinerSystemID;
  m_listValues = other.m_listValues;
  m_nListCount = other.m_nListCount;
}

BOOL CNX_TieLineConnectionInfo::operator==(const CNX_TieLineConnectionInfo& other) const {
  return m_nID == other.m_nID && m_input == other.m_input && m_output == other.m_output &&
         m_remoteInputs == other.m_remoteInputs && m_connectors == other.m_connectors &&
         m_nConnectionID == other.m_nConnectionID && m_nCombinerSystemID == other.m_nCombinerSystemID;
}

int CNX_TieLineConnectionInfo::CompareKeys(const CNX_TieLineConnectionInfo& other) const {
  const int mine[] = {GetSourceFrameID(), GetSourceLevel(), GetDestinationFrameID(), GetDestinationLevel(),
                      GetInputNumber()};
  const int theirs[] = {other.GetSourceFrameID(), other.GetSourceLevel(), other.GetDestinationFrameID(),
                        other.GetDestinationLevel(), other.GetInputNumber()};
  // The first differing key decides. Keys 3,1,7,2,10 against 3,2,1,1,1 differ first at the source
  // level, 1 < 2, so the result is -1 and the later keys are not looked at.
  for (int i = 0; i < 5; ++i) {
    if (mine[i] != theirs[i]) return mine[i] < theirs[i] ? -1 : 1;
  }
  return 0;
}

void CNX_TieLineConnectionInfo::SetIndex(int nIndex) {
  m_nID = nIndex;
  m_input.SetConnectionNumber(nIndex);
  m_output.SetConnectionNumber(nIndex);
}

int CNX_TieLineConnectionInfo::SetRemoteInputsID(int nID) {
  // The ID is held twice, in the input record and in the list, so both are set here; the result is
  // the list's.
  m_input.SetRemoteInputsID(nID);
  return m_remoteInputs.SetID(nID);
}

void CNX_TieLineConnectionInfo::SetInputRecord(const CNX_TieLineIN& record) {
  // The index stays as it was, so call SetIndex afterwards if the incoming record may carry
  // another connection number.
  m_input = record;
}

void CNX_TieLineConnectionInfo::SetOutputRecord(const CNX_TieLineOUT& record) {
  m_output = record;
}

void CNX_TieLineConnectionInfo::SetRemoteInputsList(const CNX_TieLineRemoteInputsList* pList) {
  if (pList != nullptr) m_remoteInputs = *pList;
}

void CNX_TieLineConnectionInfo::SetPhysicalConnectors(const TLM_PhysicalConnectors* pConnectors) {
  if (pConnectors != nullptr) m_connectors = *pConnectors;
}

int CNX_TieLineConnectionInfo::AddListValue(int nListID) {
  if (m_nListCount >= kMaxListValues) return -1;
  m_listValues[static_cast<std::size_t>(m_nListCount)] = nListID;
  // Returns the slot before counting up: the first value gets 0, the 32nd gets 31, and a 33rd is
  // refused with nothing changed. Duplicates are stored again.
  return m_nListCount++;
}

int CNX_TieLineConnectionInfo::GetListValue(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nListCount ? m_listValues[static_cast<std::size_t>(nIndex)] : -1;
}

void CNX_TieLineConnectionInfo::ClearList() {
  m_listValues.fill(-1);
  m_nListCount = 0;
}

BOOL CNX_TieLineConnectionInfo::IsComplete() const {
  return GetDestinationFrameID() != -1 && GetDestinationLevel() != -1 && GetOutputNumber() != -1 &&
         GetSourceFrameID() != -1 && GetSourceLevel() != -1 && GetInputNumber() != -1;
}

BOOL CNX_TieLineConnectionInfo::IsValid() const {
  return GetIndex() != -1 && m_input.GetConnectionNumber() != -1 && m_output.GetConnectionNumber() != -1 &&
         IsComplete();
}

BOOL CNX_TieLineConnectionInfo::HasSameEnds(const CNX_TieLineConnectionInfo& other) const {
  // Numbering and signal types are left out, so the same line is recognised under another index.
  // Two blank items also match, since all six values are -1 in both.
  return GetSourceFrameID() == other.GetSourceFrameID() && GetSourceLevel() == other.GetSourceLevel() &&
         GetInputNumber() == other.GetInputNumber() && GetDestinationFrameID() == other.GetDestinationFrameID() &&
         GetDestinationLevel() == other.GetDestinationLevel() && GetOutputNumber() == other.GetOutputNumber();
}

int CNX_TieLineConnectionInfo::GetRelocationValue(int nWhich) const {
  // An unknown slot reads 0, the same as a slot that was not set.
  return nWhich >= 0 && nWhich < kRelocationValues ? m_relocation[static_cast<std::size_t>(nWhich)] : 0;
}

void CNX_TieLineConnectionInfo::SetRelocationValue(int nWhich, int nValue) {
  if (nWhich >= 0 && nWhich < kRelocationValues) m_relocation[static_cast<std::size_t>(nWhich)] = nValue;
}
