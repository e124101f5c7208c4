/*
 * Holds a named record with member names, a source, a destination and a status flag, and stores it
 * in an archive. Presence bits mirror the last three fields: each setter updates its own bit, and
 * assignment works all of them out again. Loading fills a separate copy and assigns it at the end,
 * which also brings the bits up to date.
 */
#include "editor/widgets/NX_CategoryIndexLogical.h"

#include <cstring>

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CNX_CategoryIndexLogical, CNX_DataObject, 1)

namespace {

constexpr int kPresenceBits = 8;

// Names go out one 16-bit word per character, the character sign-extended.
void StoreName(CArchive& ar, const char* name) {
  const auto n = static_cast<WORD>(std::strlen(name));
  ar << n;
  // Character 0xE9 goes out as 0xFFE9; LoadName takes the low byte and gets 0xE9 back.
  for (WORD i = 0; i < n; ++i) ar << static_cast<WORD>(static_cast<short>(static_cast<signed char>(name[i])));
}

void LoadName(CArchive& ar, char* out, int maxLength) {
  WORD n = 0;
  ar >> n;
  // The length comes from the archive and is checked before any character is written, because the
  // buffer has room for maxLength characters and the terminator.
  if (n > maxLength) AfxThrowArchiveException(CArchiveException::badIndex);
  ar.CheckCount(n, 2);
  for (WORD i = 0; i < n; ++i) {
    WORD w = 0;
    ar >> w;
    out[i] = static_cast<char>(w & 0xFF);
  }
  out[n] = '\0';
}

// Longer names are cut to maxLength. The zero fill covers one byte more, which supplies the
// terminator that strncpy leaves out for a name of full length. Null gives an empty name.
void CopyName(char* out, const char* in, int maxLength) {
  std::memset(out, 0, static_cast<size_t>(maxLength) + 1);
  if (in) std::strncpy(out, in, static_cast<size_t>(maxLength));
}

}  // namespace

CNX_CategoryIndexLogical::CNX_CategoryIndexLogical() {
  m_presence.Create(kPresenceBits);
  m_nID = 1;
}

CNX_CategoryIndexLogical::CNX_CategoryIndexLogical(const CNX_CategoryIndexLogical& other) : CNX_DataObject() {
  // The bits must exist before the assignment, which ends by setting them in UpdatePresence.
  m_presence.Create(kPresenceBits);
  *this = other;
}

CNX_CategoryIndexLogical::~CNX_CategoryIndexLogical() = default;

void CNX_CategoryIndexLogical::Reset() {
  m_nID = 1;
  std::memset(m_szName, 0, sizeof m_szName);
  ClearMembers();
  m_nSource = -1;
  m_nDestination = -1;
  m_nStatusFlag = 0;
  m_presence.ClearAll();
}

// Absent means -1 for the source and the destination, but 0 for the status flag.
void CNX_CategoryIndexLogical::UpdatePresence() {
  m_presence.SetBit(kSourceBit, m_nSource != -1);
  m_presence.SetBit(kDestinationBit, m_nDestination != -1);
  m_presence.SetBit(kStatusBit, m_nStatusFlag != 0);
}

void CNX_CategoryIndexLogical::SetSource(int nSource) {
  m_nSource = nSource;
  m_presence.SetBit(kSourceBit, nSource != -1);
}

void CNX_CategoryIndexLogical::SetDestination(int nDestination) {
  m_nDestination = nDestination;
  m_presence.SetBit(kDestinationBit, nDestination != -1);
}

void CNX_CategoryIndexLogical::SetStatusFlag(int nFlag) {
  m_nStatusFlag = nFlag;
  m_presence.SetBit(kStatusBit, nFlag != 0);
}

void CNX_CategoryIndexLogical::SetName(const char* lpszName) { CopyName(m_szName, lpszName, kMaxNameLength); }

// A full list refuses the name and stays unchanged. A null name still takes a place, as an empty
// entry.
BOOL CNX_CategoryIndexLogical::AddMemberName(const char* lpszName) {
  if (m_nMemberCount >= kMaxMembers) return FALSE;
  CopyName(m_szMembers[m_nMemberCount++], lpszName, kMaxNameLength);
  return TRUE;
}

// An index out of range gives an empty string, which a caller cannot tell from an empty entry.
const char* CNX_CategoryIndexLogical::GetMemberName(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nMemberCount ? m_szMembers[nIndex] : "";
}

void CNX_CategoryIndexLogical::ClearMembers() {
  std::memset(m_szMembers, 0, sizeof m_szMembers);
  m_nMemberCount = 0;
}

CNX_CategoryIndexLogical& CNX_CategoryIndexLogical::operator=(const CNX_CategoryIndexLogical& other) {
  if (this == &other) return *this;
  m_nID = other.m_nID;
  std::memcpy(m_szName, other.m_szName, sizeof m_szName);
  m_nMemberCount = other.m_nMemberCount;
  std::memcpy(m_szMembers, other.m_szMembers, sizeof m_szMembers);
  m_nSource = other.m_nSource;
  m_nDestination = other.m_nDestination;
  m_nStatusFlag = other.m_nStatusFlag;
  // The bits are derived from the fields just copied, not taken from the other object.
  UpdatePresence();
  return *this;
}

// Members are compared by position, so the same names in another order make the records differ.
// The presence bits need no test, as they follow from the fields compared.
BOOL CNX_CategoryIndexLogical::operator==(const CNX_CategoryIndexLogical& other) const {
  if (m_nID != other.m_nID || std::strcmp(m_szName, other.m_szName) != 0 || m_nMemberCount != other.m_nMemberCount)
    return FALSE;
  for (int i = 0; i < m_nMemberCount; ++i)
    if (std::strcmp(m_szMembers[i], other.m_szMembers[i]) != 0) return FALSE;
  return m_nSource == other.m_nSource && m_nDestination == other.m_nDestination &&
         m_nStatusFlag == other.m_nStatusFlag;
}

void CNX_CategoryIndexLogical::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // This word is the schema number that loading tests. The fields after it must keep the same
    // order and widths in both branches.
    ar << static_cast<WORD>(1);
    StoreName(ar, m_szName);
    ar << static_cast<LONG>(m_nMemberCount);
    for (int i = 0; i < m_nMemberCount; ++i) StoreName(ar, m_szMembers[i]);
    ar << static_cast<LONG>(m_nSource) << static_cast<LONG>(m_nDestination);
    ar << static_cast<WORD>(m_nStatusFlag);
    return;
  }
  WORD schema = 0;
  ar >> schema;
  if (schema != 1) return;
  // Read into a copy first, so that a damaged record leaves this one whole.
  CNX_CategoryIndexLogical next(*this);
  // The copy starts with this object's members, which must not remain behind the loaded ones. It
  // also keeps this object's identifier, which the archive does not hold.
  next.ClearMembers();
  LoadName(ar, next.m_szName, kMaxNameLength);
  LONG count = 0;
  ar >> count;
  // Checked before the loop, since the count decides how many member rows are written.
  if (count < 0 || count > kMaxMembers) AfxThrowArchiveException(CArchiveException::badIndex);
  for (LONG i = 0; i < count; ++i) LoadName(ar, next.m_szMembers[i], kMaxNameLength);
  next.m_nMemberCount = static_cast<int>(count);
  LONG source = 0, destination = 0;
  WORD status = 0;
  ar >> source >> destination >> status;
  next.m_nSource = static_cast<int>(source);
  next.m_nDestination = static_cast<int>(destination);
  // The cast to short restores the sign: a stored 0xFFFF becomes -1.
  next.m_nStatusFlag = static_cast<short>(status);
  *this = next;
}
