/*
 * Maintains two parallel tables for one ghost ID: the member frames and the representatives picked
 * from them by first input. AddMember fills both and keeps them in step, and RemoveAll empties
 * both before an assignment or a read refills them. Each table is a fixed array with a count, and
 * the lookups and comparisons look only at slots below that count.
 */
#include "editor/model/tielines/NX_GhostFrames.h"

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TieLineWords.h"

IMPLEMENT_SERIAL(CNX_GhostFrames, CObject, 1)

using tieline::LoadWord;
using tieline::LoadWordOrNone;
using tieline::StoreWord;

namespace {
constexpr LPCTSTR kGhostFramesClass = "CNX_GhostFrames";
}

CNX_GhostFrames::CNX_GhostFrames() { m_members.fill(-1); }

CNX_GhostFrames::CNX_GhostFrames(const CNX_GhostFrames& other) : CNX_GhostFrames() { *this = other; }

CNX_GhostFrames::~CNX_GhostFrames() = default;

CNX_GhostFrames& CNX_GhostFrames::operator=(const CNX_GhostFrames& other) {
  if (this == &other) return *this;
  RemoveAll();
  m_nGhostID = other.m_nGhostID;
  m_members = other.m_members;
  m_nMemberCount = other.m_nMemberCount;
  m_representatives = other.m_representatives;
  m_nRepresentativeCount = other.m_nRepresentativeCount;
  return *this;
}

// Members and representatives must match in order as well as in value, so the same frames added in
// another order can compare unequal.
BOOL CNX_GhostFrames::operator==(const CNX_GhostFrames& other) const {
  if (m_nGhostID != other.m_nGhostID || m_nMemberCount != other.m_nMemberCount ||
      m_nRepresentativeCount != other.m_nRepresentativeCount) {
    return FALSE;
  }
  for (int i = 0; i < m_nMemberCount; ++i) {
    if (m_members[static_cast<std::size_t>(i)] != other.m_members[static_cast<std::size_t>(i)]) return FALSE;
  }
  for (int i = 0; i < m_nRepresentativeCount; ++i) {
    if (!(m_representatives[static_cast<std::size_t>(i)] == other.m_representatives[static_cast<std::size_t>(i)])) {
      return FALSE;
    }
  }
  return TRUE;
}

// Example: adding frames 5, 6 and 7 with first inputs 1, 1 and 17 gives three members but two
// representatives, 5 and 7, because 6 shares its first input with 5. A frame already present is
// appended again; CNX_GhostFramesList::Add calls FindMember first to prevent that.
int CNX_GhostFrames::AddMember(int nFrameID, int nFirstInput) {
  if (m_nMemberCount >= kMaxMembers) return -1;
  BOOL bCovered = FALSE;
  for (int i = 0; i < m_nRepresentativeCount && !bCovered; ++i) {
    bCovered = m_representatives[static_cast<std::size_t>(i)].nFirstInput == nFirstInput;
  }
  if (!bCovered) {
    // A member that no representative stands for would vanish from the
    // frame's tie-line file; refuse it instead.
    if (m_nRepresentativeCount >= kMaxRepresentatives) return -1;
    // The slot was unused and holds default values, so nThirdValue stays 0 here.
    Representative& rep = m_representatives[static_cast<std::size_t>(m_nRepresentativeCount++)];
    rep.nFrameID = nFrameID;
    rep.nFirstInput = nFirstInput;
  }
  // Written last, after both capacity checks, so a refused frame leaves neither table changed.
  m_members[static_cast<std::size_t>(m_nMemberCount)] = nFrameID;
  return m_nMemberCount++;
}

BOOL CNX_GhostFrames::IsRepresentative(int nFrameID) const {
  for (int i = 0; i < m_nRepresentativeCount; ++i) {
    if (m_representatives[static_cast<std::size_t>(i)].nFrameID == nFrameID) return TRUE;
  }
  return FALSE;
}

int CNX_GhostFrames::FindMember(int nFrameID) const {
  for (int i = 0; i < m_nMemberCount; ++i) {
    if (m_members[static_cast<std::size_t>(i)] == nFrameID) return i;
  }
  return -1;
}

// Resets the slots as well as the counts, so entries added later start from defaults instead of
// old values.
void CNX_GhostFrames::RemoveAll() {
  m_members.fill(-1);
  m_nMemberCount = 0;
  m_representatives.fill(Representative{});
  m_nRepresentativeCount = 0;
}

int CNX_GhostFrames::GetMemberAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nMemberCount) return -1;
  return m_members[static_cast<std::size_t>(nIndex)];
}

CNX_GhostFrames::Representative CNX_GhostFrames::GetRepresentativeAt(int nIndex) const {
  // The default entry has frame ID -1, which tells it apart from a representative of a real frame.
  if (nIndex < 0 || nIndex >= m_nRepresentativeCount) return Representative{};
  return m_representatives[static_cast<std::size_t>(nIndex)];
}

void CNX_GhostFrames::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion;
    StoreWord(ar, m_nGhostID);
    StoreWord(ar, m_nMemberCount);
    for (int i = 0; i < m_nMemberCount; ++i) StoreWord(ar, m_members[static_cast<std::size_t>(i)]);
    StoreWord(ar, m_nRepresentativeCount);
    for (int i = 0; i < m_nRepresentativeCount; ++i) {
      const Representative& rep = m_representatives[static_cast<std::size_t>(i)];
      StoreWord(ar, rep.nFrameID);
      StoreWord(ar, rep.nFirstInput);
      StoreWord(ar, rep.nThirdValue);
    }
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kVersion, kGhostFramesClass, "version")) return;
  // Clears the old content only once the version is accepted. It also sets the representative
  // count to 0, which is what a version 1 record ends up with, as it stores no representatives.
  RemoveAll();
  m_nGhostID = LoadWordOrNone(ar);
  if (wVersion == 1) m_nLegacyWord = LoadWordOrNone(ar);
  m_nMemberCount = ReadCount16(ar, kMaxMembers, kGhostFramesClass, "member count", 2);
  for (int i = 0; i < m_nMemberCount; ++i) m_members[static_cast<std::size_t>(i)] = LoadWordOrNone(ar);
  if (wVersion >= 2) {
    // Each representative takes three 16-bit words, hence 6 bytes per entry, against 2 for a
    // member ID.
    m_nRepresentativeCount = ReadCount16(ar, kMaxRepresentatives, kGhostFramesClass, "representative count", 6);
    for (int i = 0; i < m_nRepresentativeCount; ++i) {
      Representative& rep = m_representatives[static_cast<std::size_t>(i)];
      rep.nFrameID = LoadWordOrNone(ar);
      rep.nFirstInput = LoadWord(ar);
      rep.nThirdValue = LoadWord(ar);
    }
  }
}
