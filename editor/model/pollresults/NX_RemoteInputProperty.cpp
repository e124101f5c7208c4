#include "editor/model/pollresults/NX_RemoteInputProperty.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_RemoteInputProperty, CObject, 1)

CNX_RemoteInputProperty::CNX_RemoteInputProperty() = default;

CNX_RemoteInputProperty::CNX_RemoteInputProperty(int nInputNumber, int nLevel, int nFrameID, int nAccessListID)
    : m_nInputNumber(nInputNumber), m_nLevel(nLevel), m_nFrameID(nFrameID), m_nAccessListID(nAccessListID) {}

CNX_RemoteInputProperty::CNX_RemoteInputProperty(const CNX_RemoteInputProperty& other) : CObject() {
  *this = other;
}

CNX_RemoteInputProperty::~CNX_RemoteInputProperty() = default;

CNX_RemoteInputProperty& CNX_RemoteInputProperty::operator=(const CNX_RemoteInputProperty& other) {
  m_nInputNumber = other.m_nInputNumber;
  m_nLevel = other.m_nLevel;
  m_nFrameID = other.m_nFrameID;
  m_nAccessListID = other.m_nAccessListID;
  return *this;
}

BOOL CNX_RemoteInputProperty::operator==(const CNX_RemoteInputProperty& other) const {
  return m_nInputNumber == other.m_nInputNumber && m_nLevel == other.m_nLevel && m_nFrameID == other.m_nFrameID &&
         m_nAccessListID == other.m_nAccessListID;
}

void CNX_RemoteInputProperty::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema;
    for (int n : {m_nInputNumber, m_nLevel, m_nFrameID, m_nAccessListID}) ar << static_cast<WORD>(n & 0xFFFF);
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, kSchema, kSchema, "CNX_RemoteInputProperty")) return;
  WORD w[4] = {};
  for (WORD& word : w) ar >> word;
  m_nInputNumber = w[0];
  m_nLevel = w[1];
  m_nFrameID = w[2];
  m_nAccessListID = w[3];
}
