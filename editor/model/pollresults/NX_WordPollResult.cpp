#include "editor/model/pollresults/NX_WordPollResult.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_WordPollResult, CNX_DevicePollResult, 1)

CNX_WordPollResult::CNX_WordPollResult() = default;

CNX_WordPollResult::CNX_WordPollResult(const CNX_WordPollResult& other)
    : CNX_DevicePollResult(other), m_nWord(other.m_nWord) {}

CNX_WordPollResult::~CNX_WordPollResult() = default;

CNX_DevicePollResult& CNX_WordPollResult::operator=(const CNX_DevicePollResult& other) {
  CopyBase(other);
  if (const auto* pOther = dynamic_cast<const CNX_WordPollResult*>(&other)) m_nWord = pOther->m_nWord;
  return *this;
}

BOOL CNX_WordPollResult::operator==(const CNX_DevicePollResult& other) const {
  return IsSameClass(other) && IsEqualBase(other) && m_nWord == static_cast<const CNX_WordPollResult&>(other).m_nWord;
}

void CNX_WordPollResult::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SerializeBase(ar);
    ar << kOwnSchema << static_cast<WORD>(m_nWord);
    return;
  }
  if (!SerializeBase(ar)) return;
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, 1, GetRuntimeClass()->m_lpszClassName)) return;
  WORD wWord = 0;
  ar >> wWord;
  m_nWord = wWord;
}
