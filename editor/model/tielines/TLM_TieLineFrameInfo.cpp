/*
 * Describes one frame of the tie-line network and reads or writes its record. The name is held as
 * given, up to a limit, while GetName makes up a text from the frame ID when none is held. Storing
 * and comparing use the held name, not the made-up one.
 */
#include "editor/model/tielines/TLM_TieLineFrameInfo.h"

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_TieLineFrameInfo, CObject, 1)

TLM_TieLineFrameInfo::TLM_TieLineFrameInfo() = default;

TLM_TieLineFrameInfo::TLM_TieLineFrameInfo(int nFrameID, int nCombinerSystemID, int nTieLineMode, LPCTSTR lpszName)
    : m_nFrameID(nFrameID), m_nCombinerSystemID(nCombinerSystemID), m_nTieLineMode(nTieLineMode) {
  // Goes through SetName so that the null test and the length cut apply here too.
  SetName(lpszName);
}

TLM_TieLineFrameInfo::TLM_TieLineFrameInfo(const TLM_TieLineFrameInfo& other) : CObject() { *this = other; }

TLM_TieLineFrameInfo::~TLM_TieLineFrameInfo() = default;

TLM_TieLineFrameInfo& TLM_TieLineFrameInfo::operator=(const TLM_TieLineFrameInfo& other) {
  m_nFrameID = other.m_nFrameID;
  m_nCombinerSystemID = other.m_nCombinerSystemID;
  m_nTieLineMode = other.m_nTieLineMode;
  m_strName = other.m_strName;
  return *this;
}

BOOL TLM_TieLineFrameInfo::operator==(const TLM_TieLineFrameInfo& other) const {
  // An entry without a name differs from one whose name was set to the very text GetName would
  // make up for it.
  return m_nFrameID == other.m_nFrameID && m_nCombinerSystemID == other.m_nCombinerSystemID &&
         m_nTieLineMode == other.m_nTieLineMode && m_strName == other.m_strName;
}

CString TLM_TieLineFrameInfo::GetName() const {
  if (!m_strName.IsEmpty()) return m_strName;
  CString name;
  // An ID of -1 means no frame is set, so no number is shown; an ID of 7 puts 7 after the word.
  if (m_nFrameID == -1) {
    name = "Altrivon";
  } else {
    name.Format("Altrivon %d", m_nFrameID);
  }
  return name;
}

void TLM_TieLineFrameInfo::SetName(LPCTSTR lpszName) {
  m_strName = lpszName != nullptr ? CString(lpszName) : CString();
  // A name of 22 characters keeps its first 20, the same limit the reader is given.
  if (m_strName.GetLength() > kMaxName) m_strName = m_strName.Left(kMaxName);
}

void TLM_TieLineFrameInfo::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "TLM_TieLineFrameInfo";
  if (ar.IsStoring()) {
    ar << kVersion << m_nFrameID << m_nCombinerSystemID;
    tieline::StoreWord(ar, m_nTieLineMode);
    // Writes the held name, so an unnamed entry is still unnamed after loading and its shown text
    // goes on following the frame ID.
    WriteText32(ar, m_strName);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kVersion, kClass, "version")) return;
  ar >> m_nFrameID >> m_nCombinerSystemID;
  m_nTieLineMode = tieline::LoadWord(ar);
  // A version 1 record leaves the name untouched. The connections manager loads into new entries,
  // where it is empty.
  if (wVersion >= 2) ReadText32(ar, m_strName, kMaxName, kClass, "name");
}
