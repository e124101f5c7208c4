/*
 * Holds plain values with copying, comparison, reset and length-capped names. Copy is the one
 * place that assigns the whole set: the copy constructor, operator= and Reset go through it, so a
 * new field has to be added there and in operator==. The item ID, which this class does not
 * declare itself, is copied and compared with the rest.
 */
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"

IMPLEMENT_SERIAL(CNX_TieLineSysErrorMember, CItemInfo, 1)

CNX_TieLineSysErrorMember::CNX_TieLineSysErrorMember() = default;

CNX_TieLineSysErrorMember::CNX_TieLineSysErrorMember(const CNX_TieLineSysErrorMember& other) : CItemInfo(other) {
  Copy(other);
}

CNX_TieLineSysErrorMember::~CNX_TieLineSysErrorMember() = default;

// The empty override leaves the archive untouched in both directions, so loading keeps the current
// values.
void CNX_TieLineSysErrorMember::Serialize(CArchive& /*ar*/) {}

CNX_TieLineSysErrorMember& CNX_TieLineSysErrorMember::Copy(const CNX_TieLineSysErrorMember& other) {
  if (this == &other) return *this;
  m_nID = other.m_nID;
  m_nSystemID = other.m_nSystemID;
  m_strSystemName = other.m_strSystemName;
  m_nFrameID = other.m_nFrameID;
  m_strFrameName = other.m_strFrameName;
  m_nRole = other.m_nRole;
  m_nPollStatus = other.m_nPollStatus;
  m_nIssueStatus = other.m_nIssueStatus;
  m_nLevel = other.m_nLevel;
  m_nMatrixSize = other.m_nMatrixSize;
  m_nMatrixType = other.m_nMatrixType;
  m_nSignalType = other.m_nSignalType;
  m_nDestinationOffset = other.m_nDestinationOffset;
  m_nSourceOffset = other.m_nSourceOffset;
  m_nSeveralMatrices = other.m_nSeveralMatrices;
  m_nPartitioned = other.m_nPartitioned;
  return *this;
}

BOOL CNX_TieLineSysErrorMember::operator==(const CNX_TieLineSysErrorMember& other) const {
  return m_nID == other.m_nID && m_nSystemID == other.m_nSystemID && m_strSystemName == other.m_strSystemName &&
         m_nFrameID == other.m_nFrameID && m_strFrameName == other.m_strFrameName && m_nRole == other.m_nRole &&
         m_nPollStatus == other.m_nPollStatus && m_nIssueStatus == other.m_nIssueStatus &&
         m_nLevel == other.m_nLevel && m_nMatrixSize == other.m_nMatrixSize &&
         m_nMatrixType == other.m_nMatrixType && m_nSignalType == other.m_nSignalType &&
         m_nDestinationOffset == other.m_nDestinationOffset && m_nSourceOffset == other.m_nSourceOffset &&
         m_nSeveralMatrices == other.m_nSeveralMatrices && m_nPartitioned == other.m_nPartitioned;
}

void CNX_TieLineSysErrorMember::Reset() {
  // Copying a fresh object overwrites the ID too, so it is saved first and put back; the other
  // fields take their initial values, such as matrix size 435 rather than 0.
  const int nID = m_nID;
  Copy(CNX_TieLineSysErrorMember());
  m_nID = nID;
}

// A null text leaves the held name alone, unlike SetFrameName, which clears it. An empty text is
// accepted and returns 1, and 70 characters are cut to the first 64.
int CNX_TieLineSysErrorMember::SetSystemName(LPCTSTR lpszName) {
  if (lpszName == nullptr) return 0;
  m_strSystemName = lpszName;
  if (m_strSystemName.GetLength() > kMaxSystemName) m_strSystemName = m_strSystemName.Left(kMaxSystemName);
  return 1;
}

void CNX_TieLineSysErrorMember::SetFrameName(LPCTSTR lpszName) {
  m_strFrameName = lpszName != nullptr ? CString(lpszName) : CString();
  if (m_strFrameName.GetLength() > kMaxFrameName) m_strFrameName = m_strFrameName.Left(kMaxFrameName);
}
