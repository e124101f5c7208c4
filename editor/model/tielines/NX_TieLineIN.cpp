/*
 * Carries the input end of a tie line and moves it to and from an archive as a run of 16-bit
 * words. Storing and loading are two halves of one routine and must name the fields in the same
 * order.
 */
#include "editor/model/tielines/NX_TieLineIN.h"

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TieLineWords.h"

IMPLEMENT_SERIAL(CNX_TieLineIN, CObject, 1)

using tieline::LoadWord;
using tieline::LoadWordOrNone;
using tieline::StoreWord;

CNX_TieLineIN::CNX_TieLineIN() = default;

CNX_TieLineIN::CNX_TieLineIN(int nSourceFrameID, int nSourceLevel, int nInputNumber, int nSignalType,
                             int nThreadTimeout) {
  SetValues(nSourceFrameID, nSourceLevel, nInputNumber, nSignalType, nThreadTimeout);
}

// Assignment skips the position, so a record built as a copy starts with position -1, while a
// record assigned to keeps its own.
CNX_TieLineIN::CNX_TieLineIN(const CNX_TieLineIN& other) : CObject() { *this = other; }

CNX_TieLineIN::~CNX_TieLineIN() = default;

CNX_TieLineIN& CNX_TieLineIN::operator=(const CNX_TieLineIN& other) {
  m_nConnectionNumber = other.m_nConnectionNumber;
  m_nSourceFrameID = other.m_nSourceFrameID;
  m_nSourceLevel = other.m_nSourceLevel;
  m_nInputNumber = other.m_nInputNumber;
  m_nSignalType = other.m_nSignalType;
  m_nThreadTimeout = other.m_nThreadTimeout;
  m_nRemoteInputsID = other.m_nRemoteInputsID;
  return *this;
}

BOOL CNX_TieLineIN::operator==(const CNX_TieLineIN& other) const {
  return m_nConnectionNumber == other.m_nConnectionNumber && m_nSourceFrameID == other.m_nSourceFrameID &&
         m_nSourceLevel == other.m_nSourceLevel && m_nInputNumber == other.m_nInputNumber &&
         m_nSignalType == other.m_nSignalType && m_nThreadTimeout == other.m_nThreadTimeout &&
         m_nRemoteInputsID == other.m_nRemoteInputsID;
}

void CNX_TieLineIN::SetValues(int nSourceFrameID, int nSourceLevel, int nInputNumber, int nSignalType,
                              int nThreadTimeout) {
  // Connection number, remote-inputs ID and position are left alone, so an existing record can be
  // pointed elsewhere without being renumbered.
  m_nSourceFrameID = nSourceFrameID;
  m_nSourceLevel = nSourceLevel;
  m_nInputNumber = nInputNumber;
  m_nSignalType = nSignalType;
  m_nThreadTimeout = nThreadTimeout;
}

CNX_TieLineIN CNX_TieLineIN::GetValues() const {
  return CNX_TieLineIN(m_nSourceFrameID, m_nSourceLevel, m_nInputNumber, m_nSignalType, m_nThreadTimeout);
}

void CNX_TieLineIN::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion;
    // This order is the stored layout; a field moved here without moving its load below would be
    // read into the wrong member.
    for (int n : {m_nConnectionNumber, m_nSourceFrameID, m_nSourceLevel, m_nInputNumber, m_nSignalType,
                  m_nThreadTimeout, m_nRemoteInputsID}) {
      StoreWord(ar, n);
    }
    return;
  }
  WORD wVersion = 0;
  // A refused version leaves the fields as they were.
  if (!ReadSchema16(ar, wVersion, 1, kVersion, "CNX_TieLineIN", "version")) return;
  m_nConnectionNumber = LoadWordOrNone(ar);
  m_nSourceFrameID = LoadWord(ar);
  m_nSourceLevel = LoadWord(ar);
  m_nInputNumber = LoadWord(ar);
  m_nSignalType = LoadWord(ar);
  m_nThreadTimeout = LoadWord(ar);
  // Version 1 records end before this word, and reading it anyway would take the data that
  // follows. The member then keeps its present value, -1 in a new record.
  if (wVersion >= 2) m_nRemoteInputsID = LoadWordOrNone(ar);
}
