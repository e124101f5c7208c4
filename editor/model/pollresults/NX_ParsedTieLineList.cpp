#include "editor/model/pollresults/NX_ParsedTieLineList.h"

#include "editor/model/pollresults/NX_ParsedTieLine.h"

CNX_ParsedTieLineList::CNX_ParsedTieLineList() = default;

CNX_ParsedTieLineList::CNX_ParsedTieLineList(const CNX_ParsedTieLineList& other) { *this = other; }

CNX_ParsedTieLineList::~CNX_ParsedTieLineList() = default;

CNX_ParsedTieLineList& CNX_ParsedTieLineList::operator=(const CNX_ParsedTieLineList& other) {
  if (this == &other) return *this;
  m_nKind = other.m_nKind;
  m_nFrameID = other.m_nFrameID;
  m_nLevel = other.m_nLevel;
  m_entries.clear();
  for (const auto& p : other.m_entries) m_entries.push_back(std::make_unique<CNX_ParsedTieLine>(*p));
  return *this;
}

BOOL CNX_ParsedTieLineList::operator==(const CNX_ParsedTieLineList& other) const {
  if (m_nKind != other.m_nKind || m_nFrameID != other.m_nFrameID || m_nLevel != other.m_nLevel ||
      m_entries.size() != other.m_entries.size()) {
    return FALSE;
  }
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (*m_entries[i] != *other.m_entries[i]) return FALSE;
  }
  return TRUE;
}

int CNX_ParsedTieLineList::Add(CNX_ParsedTieLine* pEntry) {
  if (pEntry == nullptr || GetEntryCount() >= kMaxEntries) return -1;
  m_entries.emplace_back(pEntry);
  return GetEntryCount() - 1;
}

CNX_ParsedTieLine* CNX_ParsedTieLineList::GetEntry(int nPosition) const {
  if (nPosition < 0 || nPosition >= GetEntryCount()) return nullptr;
  return m_entries[static_cast<std::size_t>(nPosition)].get();
}
