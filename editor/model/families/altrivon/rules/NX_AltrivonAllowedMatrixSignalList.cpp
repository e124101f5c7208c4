/*
 * Keeps the signal codes packed at the front of a fixed array, with the count marking where the
 * used places end and -1 filling the rest. Adding, removing and loading keep that packing, so
 * comparing and storing look only at the counted places. Assignment and loading both empty the
 * list and refill it through AddSignal.
 */
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"

#include <algorithm>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {
constexpr LPCTSTR kAltrivonAllowedMatrixSignalListClass = "CNX_AltrivonAllowedMatrixSignalList";
}

void CNX_AltrivonAllowedMatrixSignalList::Clear() {
  std::fill(std::begin(m_codes), std::end(m_codes), -1);
  m_nCount = 0;
}

void CNX_AltrivonAllowedMatrixSignalList::AddSignal(int nCode) {
  if (m_nCount >= kMaxSignals) return;
  m_codes[m_nCount++] = nCode;
}

void CNX_AltrivonAllowedMatrixSignalList::RemoveSignalAt(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nCount) return;
  // Moves the later codes down one place, then clears the place freed at the end: removing index 1
  // from 5, 7, 9 leaves 5, 9, -1.
  std::copy(m_codes + nIndex + 1, m_codes + m_nCount, m_codes + nIndex);
  m_codes[--m_nCount] = -1;
}

void CNX_AltrivonAllowedMatrixSignalList::RemoveSignal(int nCode) {
  const int* end = m_codes + m_nCount;
  const int* it = std::find(static_cast<const int*>(m_codes), end, nCode);
  // Removes the first match only; AddSignal accepts duplicates, so a repeated code keeps its later
  // place.
  if (it != end) RemoveSignalAt(static_cast<int>(it - m_codes));
}

CNX_AltrivonAllowedMatrixSignalList& CNX_AltrivonAllowedMatrixSignalList::operator=(
    const CNX_AltrivonAllowedMatrixSignalList& other) {
  if (this == &other) return *this;
  Clear();
  for (int i = 0; i < other.m_nCount; ++i) AddSignal(other.m_codes[i]);
  return *this;
}

BOOL CNX_AltrivonAllowedMatrixSignalList::operator==(const CNX_AltrivonAllowedMatrixSignalList& other) const {
  return m_nCount == other.m_nCount && std::equal(m_codes, m_codes + m_nCount, other.m_codes);
}

void CNX_AltrivonAllowedMatrixSignalList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) ar << static_cast<WORD>(m_codes[i]);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, kAltrivonAllowedMatrixSignalListClass, "version")) return;
  const int n = ReadCount16(ar, kMaxSignals, kAltrivonAllowedMatrixSignalListClass, "signal count", sizeof(WORD));
  // Comes after the count check, so a refused count leaves the present codes in place.
  Clear();
  for (int i = 0; i < n; ++i) {
    WORD w = 0;
    ar >> w;
    AddSignal(w);
  }
}
