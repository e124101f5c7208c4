/*
 * Carries the output end of a tie line and moves it to and from an archive as 16-bit words. The
 * load half must follow the field order of the store half.
 */
#include "editor/model/tielines/NX_TieLineOUT.h"

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TieLineWords.h"

IMPLEMENT_SERIAL(CNX_TieLineOUT, CObject, 1)

using tieline::LoadWord;
using tieline::LoadWordOrNone;
using tieline::StoreWord;

CNX_TieLineOUT::CNX_TieLineOUT() = default;

CNX_TieLineOUT::CNX_TieLineOUT(int nDestinationFrameID, int nDestinationLevel, int nOutputNumber,
                               int nSignalType) {
  SetValues(nDestinationFrameID, nDestinationLevel, nOutputNumber, nSignalType);
}

// The position is not assigned, so it is -1 in a record built as a copy.
CNX_TieLineOUT::CNX_TieLineOUT(const CNX_TieLineOUT& other) : CObject() { *this = other; }

CNX_TieLineOUT::~CNX_TieLineOUT() = default;

CNX_TieLineOUT& CNX_TieLineOUT::operator=(const CNX_TieLineOUT& other) {
  m_nConnectionNumber = other.m_nConnectionNumber;
  m_nDestinationFrameID = other.m_nDestinationFrameID;
  m_nDestinationLevel = other.m_nDestinationLevel;
  m_nOutputNumber = other.m_nOutputNumber;
  m_nSignalType = other.m_nSignalType;
  return *this;
}

BOOL CNX_TieLineOUT::operator==(const CNX_TieLineOUT& other) const {
  return m_nConnectionNumber == other.m_nConnectionNumber && m_nDestinationFrameID == other.m_nDestinationFrameID &&
         m_nDestinationLevel == other.m_nDestinationLevel && m_nOutputNumber == other.m_nOutputNumber &&
         m_nSignalType == other.m_nSignalType;
}

void CNX_TieLineOUT::SetValues(int nDestinationFrameID, int nDestinationLevel, int nOutputNumber, int nSignalType) {
  // Connection number and position stay untouched, so new values do not renumber the record.
  m_nDestinationFrameID = nDestinationFrameID;
  m_nDestinationLevel = nDestinationLevel;
  m_nOutputNumber = nOutputNumber;
  m_nSignalType = nSignalType;
}

CNX_TieLineOUT CNX_TieLineOUT::GetValues() const {
  // Built from four values only, so the result has connection number -1 and compares unequal to a
  // numbered original.
  return CNX_TieLineOUT(m_nDestinationFrameID, m_nDestinationLevel, m_nOutputNumber, m_nSignalType);
}

void CNX_TieLineOUT::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion;
    for (int n : {m_nConnectionNumber, m_nDestinationFrameID, m_nDestinationLevel, m_nOutputNumber, m_nSignalType}) {
      StoreWord(ar, n);
    }
    return;
  }
  WORD wVersion = 0;
  // Both limits are kVersion, so just that version is read. Raising the constant alone would make
  // records already stored unreadable; the lower limit would have to stay at 1. On refusal the
  // fields keep their values.
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, "CNX_TieLineOUT", "version")) return;
  m_nConnectionNumber = LoadWordOrNone(ar);
  m_nDestinationFrameID = LoadWord(ar);
  m_nDestinationLevel = LoadWord(ar);
  m_nOutputNumber = LoadWord(ar);
  m_nSignalType = LoadWord(ar);
}
