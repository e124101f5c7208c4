/*
 * Holds a fixed array of frame IDs with a count, plus a separate value that callers set. Slots
 * below the count are the list; Add, Find and GetAt work on those alone. CollectHeadFrames of the
 * connections manager empties the list, fills it and sets the value.
 */
#include "editor/model/tielines/TLM_TieLineFrameIDs.h"

#include <algorithm>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_TieLineFrameIDs, CObject, 1)

TLM_TieLineFrameIDs::TLM_TieLineFrameIDs() { m_frames.fill(-1); }

TLM_TieLineFrameIDs::TLM_TieLineFrameIDs(const TLM_TieLineFrameIDs& other) : TLM_TieLineFrameIDs() { *this = other; }

TLM_TieLineFrameIDs::~TLM_TieLineFrameIDs() = default;

TLM_TieLineFrameIDs& TLM_TieLineFrameIDs::operator=(const TLM_TieLineFrameIDs& other) {
  m_nValue = other.m_nValue;
  m_frames = other.m_frames;
  m_nCount = other.m_nCount;
  return *this;
}

BOOL TLM_TieLineFrameIDs::operator==(const TLM_TieLineFrameIDs& other) const {
  // Slots past the count are not compared. The counts are tested first, so the range is valid for
  // both lists.
  return m_nValue == other.m_nValue && m_nCount == other.m_nCount &&
         std::equal(m_frames.begin(), m_frames.begin() + m_nCount, other.m_frames.begin());
}

// Does not look for duplicates; a caller that wants each frame once must ask Find first, as
// CollectHeadFrames does.
int TLM_TieLineFrameIDs::Add(int nFrameID) {
  if (m_nCount >= kMaxFrames) return -1;
  m_frames[static_cast<std::size_t>(m_nCount)] = nFrameID;
  return m_nCount++;
}

int TLM_TieLineFrameIDs::Find(int nFrameID) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (m_frames[static_cast<std::size_t>(i)] == nFrameID) return i;
  }
  return -1;
}

int TLM_TieLineFrameIDs::GetAt(int nIndex) const {
  // The -1 for a bad index looks the same as a stored ID of -1, so loop by GetCount.
  if (nIndex < 0 || nIndex >= m_nCount) return -1;
  return m_frames[static_cast<std::size_t>(nIndex)];
}

void TLM_TieLineFrameIDs::RemoveAll() {
  m_frames.fill(-1);
  m_nCount = 0;
}

void TLM_TieLineFrameIDs::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "TLM_TieLineFrameIDs";
  if (ar.IsStoring()) {
    ar << kVersion << m_nValue << m_nCount;
    for (int i = 0; i < m_nCount; ++i) ar << m_frames[static_cast<std::size_t>(i)];
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  // Puts -1 back into the slots that a shorter loaded list will not overwrite.
  RemoveAll();
  ar >> m_nValue;
  m_nCount = ReadCount32(ar, kMaxFrames, kClass, "count", 4);
  for (int i = 0; i < m_nCount; ++i) ar >> m_frames[static_cast<std::size_t>(i)];
}
