#include "editor/model/devices/NX_OutOfRangeMatrix.h"

IMPLEMENT_SERIAL(CNX_OutOfRangeMatrix, CItemInfo, 1)

CNX_OutOfRangeMatrix::CNX_OutOfRangeMatrix() : CItemInfo(-1) {}

CNX_OutOfRangeMatrix::CNX_OutOfRangeMatrix(const CNX_OutOfRangeMatrix& other) : CItemInfo(other) { Copy(other); }

CNX_OutOfRangeMatrix::~CNX_OutOfRangeMatrix() = default;

CItemInfo& CNX_OutOfRangeMatrix::operator=(const CItemInfo& other) {
  if (const auto* pOther = dynamic_cast<const CNX_OutOfRangeMatrix*>(&other)) {
    Copy(*pOther);
  } else {
    CItemInfo::operator=(other);
  }
  return *this;
}

BOOL CNX_OutOfRangeMatrix::operator==(const CItemInfo& other) const {
  const auto* pOther = dynamic_cast<const CNX_OutOfRangeMatrix*>(&other);
  return pOther && IsEqual(*pOther);
}

CNX_OutOfRangeMatrix& CNX_OutOfRangeMatrix::operator=(const CNX_OutOfRangeMatrix& other) {
  Copy(other);
  return *this;
}

void CNX_OutOfRangeMatrix::Copy(const CNX_OutOfRangeMatrix& other) {
  m_nID = other.m_nID;
  m_nFrameID = other.m_nFrameID;
  m_nDeviceType = other.m_nDeviceType;
  m_nMatrixID = other.m_nMatrixID;
  m_nComponentID = other.m_nComponentID;
  m_nLevel = other.m_nLevel;
  m_nSourceOffset = other.m_nSourceOffset;
  m_nDestinationOffset = other.m_nDestinationOffset;
  m_nExtra = other.m_nExtra;
}

BOOL CNX_OutOfRangeMatrix::IsEqual(const CNX_OutOfRangeMatrix& other) const {
  return m_nID == other.m_nID && m_nFrameID == other.m_nFrameID && m_nDeviceType == other.m_nDeviceType &&
         m_nMatrixID == other.m_nMatrixID && m_nComponentID == other.m_nComponentID && m_nLevel == other.m_nLevel &&
         m_nSourceOffset == other.m_nSourceOffset && m_nDestinationOffset == other.m_nDestinationOffset &&
         m_nExtra == other.m_nExtra;
}
