/*
 * Holds the values of one tie line and the IDs of its access lists, kept in a fixed array with a
 * count. Only the first m_nAccessListCount entries are in use; the rest stay at -1.
 */
#include "editor/model/pollresults/NX_ParsedTieLine.h"

#include <algorithm>

CNX_ParsedTieLine::CNX_ParsedTieLine() { m_accessLists.fill(-1); }

CNX_ParsedTieLine::CNX_ParsedTieLine(const CNX_ParsedTieLine& other) : CNX_ParsedTieLine() { *this = other; }

CNX_ParsedTieLine::~CNX_ParsedTieLine() = default;

CNX_ParsedTieLine& CNX_ParsedTieLine::operator=(const CNX_ParsedTieLine& other) {
  if (this == &other) return *this;
  m_nIndex = other.m_nIndex;
  m_nNumber = other.m_nNumber;
  m_nTimeout = other.m_nTimeout;
  m_nThreadTimeout = other.m_nThreadTimeout;
  m_nThirdValue = other.m_nThirdValue;
  // Refilling first clears IDs left from before: going from five lists to two, positions 2 to 4
  // return to -1.
  m_accessLists.fill(-1);
  m_nAccessListCount = other.m_nAccessListCount;
  std::copy_n(other.m_accessLists.begin(), m_nAccessListCount, m_accessLists.begin());
  return *this;
}

BOOL CNX_ParsedTieLine::operator==(const CNX_ParsedTieLine& other) const {
  // The counts are compared before std::equal runs, so by then both arrays have the same number of
  // entries in use.
  return m_nIndex == other.m_nIndex && m_nNumber == other.m_nNumber && m_nTimeout == other.m_nTimeout &&
         m_nThreadTimeout == other.m_nThreadTimeout && m_nThirdValue == other.m_nThirdValue &&
         m_nAccessListCount == other.m_nAccessListCount &&
         std::equal(m_accessLists.begin(), m_accessLists.begin() + m_nAccessListCount, other.m_accessLists.begin());
}

int CNX_ParsedTieLine::AddAccessList(int nID) {
  // The result is a position, not the ID: the third list added gives 2. The same ID can be added
  // twice.
  if (m_nAccessListCount >= kMaxAccessLists) return -1;
  m_accessLists[static_cast<std::size_t>(m_nAccessListCount)] = nID;
  return m_nAccessListCount++;
}

int CNX_ParsedTieLine::GetAccessList(int nPosition) const {
  if (nPosition < 0 || nPosition >= m_nAccessListCount) return -1;
  return m_accessLists[static_cast<std::size_t>(nPosition)];
}
