/*
 * Represents one route of links on a level, used as a stack while the connections manager
 * searches: AddLink extends it and RemoveLastLink steps back. The Holds... queries tell the search
 * where the route has already been. Once closed, the route can be compared with others or stored.
 */
#include "editor/model/tielines/TLM_TieLineLoop.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_TieLineLoop, CObject, 1)

TLM_TieLineLoop::TLM_TieLineLoop() = default;

TLM_TieLineLoop::TLM_TieLineLoop(int nStartFrameID, int nLevel) : m_nStartFrameID(nStartFrameID), m_nLevel(nLevel) {}

TLM_TieLineLoop::TLM_TieLineLoop(const TLM_TieLineLoop& other) : CObject() { *this = other; }

TLM_TieLineLoop::~TLM_TieLineLoop() = default;

TLM_TieLineLoop& TLM_TieLineLoop::operator=(const TLM_TieLineLoop& other) {
  // Needed because the links are cleared before they are copied; assigning a loop to itself would
  // empty it.
  if (this == &other) return *this;
  m_links.clear();
  m_nStartFrameID = other.m_nStartFrameID;
  m_nLevel = other.m_nLevel;
  m_links = other.m_links;
  return *this;
}

BOOL TLM_TieLineLoop::operator==(const TLM_TieLineLoop& other) const {
  return m_nStartFrameID == other.m_nStartFrameID && m_nLevel == other.m_nLevel && m_links == other.m_links;
}

// The search treats -1 as a dead end and must not call RemoveLastLink for a link that was refused.
int TLM_TieLineLoop::AddLink(const TLM_TieLineLink& link) {
  if (GetLinkCount() >= kMaxLinks) return -1;
  m_links.push_back(link);
  return GetLinkCount() - 1;
}

void TLM_TieLineLoop::RemoveLastLink() {
  if (!m_links.empty()) m_links.pop_back();
}

TLM_TieLineLink TLM_TieLineLoop::GetLinkAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLinkCount()) return TLM_TieLineLink{};
  return m_links[static_cast<std::size_t>(nIndex)];
}

BOOL TLM_TieLineLoop::HoldsLink(const TLM_TieLineLink& link) const {
  for (const TLM_TieLineLink& held : m_links) {
    if (held == link) return TRUE;
  }
  return FALSE;
}

// The frame the route currently ends at does not count until a link leaving it is added, unless
// the route passed through it before.
BOOL TLM_TieLineLoop::HoldsLinkLeaving(int nFrameID) const {
  for (const TLM_TieLineLink& held : m_links) {
    if (held.nFromFrameID == nFrameID) return TRUE;
  }
  return FALSE;
}

// Tells a route that crosses itself from a simple ring: 1->2, 2->3, 3->2, 2->1 enters frame 2
// twice and gives TRUE.
BOOL TLM_TieLineLoop::EntersFrameTwice() const {
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    for (std::size_t j = i + 1; j < m_links.size(); ++j) {
      if (m_links[i].nToFrameID == m_links[j].nToFrameID) return TRUE;
    }
  }
  return FALSE;
}

// Looser than operator==, as levels are not compared, but the order counts: 1->2, 2->1 and 2->1,
// 1->2 are the same ring from different starts and give FALSE.
BOOL TLM_TieLineLoop::IsSameRoute(const TLM_TieLineLoop& other) const {
  if (m_links.size() != other.m_links.size()) return FALSE;
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    if (m_links[i].nFromFrameID != other.m_links[i].nFromFrameID ||
        m_links[i].nToFrameID != other.m_links[i].nToFrameID) {
      return FALSE;
    }
  }
  return TRUE;
}

void TLM_TieLineLoop::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "TLM_TieLineLoop";
  if (ar.IsStoring()) {
    ar << kVersion << m_nStartFrameID << GetLinkCount();
    // Only the two frame IDs of a link are written; the record holds no level.
    for (const TLM_TieLineLink& link : m_links) ar << link.nFromFrameID << link.nToFrameID;
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  // Comes after the version test, so a refused record leaves the links as they were.
  m_links.clear();
  ar >> m_nStartFrameID;
  const int nCount = ReadCount32(ar, kMaxLinks, kClass, "link count", 8);
  for (int i = 0; i < nCount; ++i) {
    TLM_TieLineLink link;
    ar >> link.nFromFrameID >> link.nToFrameID;
    m_links.push_back(link);
  }
}
