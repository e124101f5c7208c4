#include "editor/model/families/stravel/NX_StravelUserGroup.h"

#include <algorithm>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {

bool SameList(const CNX_StravelUserGroup::IntList& a, const CNX_StravelUserGroup::IntList& b) {
  return a.GetSize() == b.GetSize() && std::equal(a.begin(), a.end(), b.begin());
}

void CopyList(CNX_StravelUserGroup::IntList& to, const CNX_StravelUserGroup::IntList& from) {
  to.RemoveAll();
  for (int n : from) to.Add(n);
}

}  // namespace

CNX_StravelUserGroup::CNX_StravelUserGroup() = default;

CNX_StravelUserGroup::CNX_StravelUserGroup(const CNX_StravelUserGroup& other) : CObject() { *this = other; }

CNX_StravelUserGroup::~CNX_StravelUserGroup() = default;

CNX_StravelUserGroup& CNX_StravelUserGroup::operator=(const CNX_StravelUserGroup& other) {
  if (this == &other) return *this;
  m_nGroupId = other.m_nGroupId;
  m_strName = other.m_strName;
  m_nFrame = other.m_nFrame;
  m_strPort = other.m_strPort;
  m_dwIPAddress = other.m_dwIPAddress;
  std::copy(std::begin(other.m_access), std::end(other.m_access), std::begin(m_access));
  CopyList(m_sources, other.m_sources);
  CopyList(m_destinations, other.m_destinations);
  CopyList(m_levels, other.m_levels);
  return *this;
}

bool CNX_StravelUserGroup::operator==(const CNX_StravelUserGroup& other) const {
  return m_nGroupId == other.m_nGroupId && m_strName == other.m_strName && m_nFrame == other.m_nFrame &&
         m_strPort == other.m_strPort && m_dwIPAddress == other.m_dwIPAddress &&
         std::equal(std::begin(m_access), std::end(m_access), std::begin(other.m_access)) &&
         SameList(m_sources, other.m_sources) && SameList(m_destinations, other.m_destinations) &&
         SameList(m_levels, other.m_levels);
}

int CNX_StravelUserGroup::GetAccess(int nAccess) const {
  return nAccess >= 0 && nAccess < kAccessCount ? m_access[nAccess] : 0;
}

void CNX_StravelUserGroup::SetAccess(int nAccess, int nOn) {
  if (nAccess >= 0 && nAccess < kAccessCount) m_access[nAccess] = nOn;
}

CString CNX_StravelUserGroup::GetIPText() const {
  CString text;
  text.Format("%3d.%3d.%3d.%3d", static_cast<int>((m_dwIPAddress >> 24) & 0xFF),
              static_cast<int>((m_dwIPAddress >> 16) & 0xFF), static_cast<int>((m_dwIPAddress >> 8) & 0xFF),
              static_cast<int>(m_dwIPAddress & 0xFF));
  return text;
}

CString CNX_StravelUserGroup::GetAddressText() const {
  if (m_strPort != "IP") return m_strPort;
  return m_strPort + " - " + GetIPText();
}

void CNX_StravelUserGroup::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<LONG>(m_nGroupId) << m_strName << static_cast<LONG>(m_nFrame) << m_strPort
       << static_cast<DWORD>(m_dwIPAddress);
    for (int n : m_access) ar << static_cast<LONG>(n);
    m_sources.Serialize(ar);
    m_destinations.Serialize(ar);
    m_levels.Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, "CNX_StravelUserGroup", "version")) return;
  LONG nId = 0, nFrame = 0;
  DWORD dwIP = 0;
  ar >> nId >> m_strName >> nFrame >> m_strPort >> dwIP;
  m_nGroupId = nId;
  m_nFrame = nFrame;
  m_dwIPAddress = dwIP;
  for (int& n : m_access) {
    LONG v = 0;
    ar >> v;
    n = v;
  }
  m_sources.Serialize(ar);
  m_destinations.Serialize(ar);
  m_levels.Serialize(ar);
}
