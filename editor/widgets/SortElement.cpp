/*
 * Keeps a fixed number of text records that are filled by index, sorted by key and read back by
 * index. The order of calls is Allocate, SetEntry, Sort, GetEntry. The blank-removing option must
 * be set before SetEntry, which builds the key, while Sort itself reads the no-case option. After
 * Sort an index means a place in the sorted order, no longer the place an entry was stored at.
 */
#include "editor/widgets/SortElement.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

namespace {

// A text cut to what one field holds.
std::string FieldText(LPCSTR lpsz) {
  if (!lpsz) return std::string();
  // One place is left for the terminator, so a text of 5000 characters keeps 4095 and CopyOut
  // never writes more than kTextSize bytes.
  const size_t n = strnlen(lpsz, SortElement::kTextSize - 1);
  return std::string(lpsz, n);
}

void CopyOut(const std::string& s, LPSTR out) {
  if (!out) return;
  std::memcpy(out, s.c_str(), s.size() + 1);
}

}  // namespace

SortElement::SortElement() = default;

SortElement::~SortElement() { Free(); }

void SortElement::Free() {
  // Swapping with an empty vector gives the storage back, which clear() need not do. The options
  // are not reset, so those set before Allocate still apply.
  std::vector<Record>().swap(m_records);
  m_nCount = 0;
  m_nRecordSize = 0;
  m_nState = 0;
}

int SortElement::Allocate(int nCount, int nWidth) {
  // Bad arguments return before Free and leave the current table intact; past this line the old
  // entries are gone even when memory runs out.
  if (nCount < 1 || nWidth < 3 || nWidth > kTextSize) return kBadArgument;
  Free();
  try {
    // Entries that are never set stay empty, read back with kOk and sort to the front.
    m_records.resize(static_cast<size_t>(nCount));
  } catch (const std::bad_alloc&) {
    Free();
    return kNotReady;
  } catch (const std::length_error&) {
    Free();
    return kNotReady;
  }
  m_nCount = nCount;
  m_nRecordSize = kRecordSize;
  m_nState = kAllocated;
  return kOk;
}

int SortElement::SetOption(int nCode) {
  switch (nCode) {
    case 1:
    case 2:
    case 4:
    case 8:
      // Bits add up: codes 1 and 4 together give 5.
      m_nOptions |= nCode;
      return kOk;
    default:
      return kBadArgument;
  }
}

int SortElement::SetEntry(int nIndex, LPCSTR lpszText, LPCSTR lpszExtra1, LPCSTR lpszExtra2) {
  if (m_records.empty() || m_nState != kAllocated || nIndex < 0 || !lpszText) return kNotReady;
  if (nIndex >= m_nCount) return kBadArgument;
  Record& r = m_records[static_cast<size_t>(nIndex)];
  r.text = FieldText(lpszText);
  // The key comes from the text already cut: "a b" is sorted as "ab" but read back with its blank.
  if (m_nOptions & kOptionRemoveBlanks) {
    r.key.clear();
    for (char c : r.text)
      if (c != ' ') r.key.push_back(c);
  } else {
    r.key = r.text;
  }
  r.extra1 = FieldText(lpszExtra1);
  r.extra2 = FieldText(lpszExtra2);
  return kOk;
}

int SortElement::Sort() {
  if (m_records.empty()) return kBadArgument;
  // Without case the keys compare as their lower-case forms, byte by byte,
  // as the C library's comparison without case does; the order is worked
  // out on indices so the records move once.
  const bool noCase = (m_nOptions & kOptionNoCase) != 0;
  std::vector<std::string> lowered;
  if (noCase) {
    lowered.reserve(m_records.size());
    for (const Record& r : m_records) {
      std::string k = r.key;
      for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      lowered.push_back(std::move(k));
    }
  }
  const std::vector<std::string>* keys = noCase ? &lowered : nullptr;
  std::vector<size_t> order(m_records.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // std::sort is not stable, so entries with equal keys may come out in any order.
  std::sort(order.begin(), order.end(), [this, keys](size_t a, size_t b) {
    // std::string compares its bytes as unsigned characters.
    return keys ? (*keys)[a] < (*keys)[b] : m_records[a].key < m_records[b].key;
  });
  std::vector<Record> sorted;
  sorted.reserve(m_records.size());
  // Each index occurs once in order, so no record is moved from twice; the emptied records leave
  // with the swap.
  for (size_t i : order) sorted.push_back(std::move(m_records[i]));
  m_records.swap(sorted);
  return kOk;
}

int SortElement::CheckIndex(int nIndex) const {
  // A negative index reports kNotReady, while one at or past the count reports kBadArgument, as in
  // SetEntry.
  if (m_nState != kAllocated || m_records.empty() || nIndex < 0) return kNotReady;
  if (nIndex >= m_nCount) return kBadArgument;
  return kOk;
}

int SortElement::GetEntry(int nIndex, LPSTR lpszText, LPSTR lpszExtra1, LPSTR lpszExtra2) const {
  if (!lpszText) return kNotReady;
  const int r = CheckIndex(nIndex);
  if (r != kOk) return r;
  const Record& rec = m_records[static_cast<size_t>(nIndex)];
  CopyOut(rec.text, lpszText);
  CopyOut(rec.extra1, lpszExtra1);
  CopyOut(rec.extra2, lpszExtra2);
  return kOk;
}

int SortElement::GetEntry(int nIndex, CString& rText, CString* pExtra1, CString* pExtra2) const {
  const int r = CheckIndex(nIndex);
  if (r != kOk) return r;
  const Record& rec = m_records[static_cast<size_t>(nIndex)];
  rText = rec.text.c_str();
  if (pExtra1) *pExtra1 = rec.extra1.c_str();
  if (pExtra2) *pExtra2 = rec.extra2.c_str();
  return kOk;
}

int SortElement::RemoveBlanks(LPCSTR lpszSource, LPSTR lpszDest) const {
  if (!lpszSource || !lpszDest) return kBadArgument;
  int out = 0;
  // out never runs ahead of i, so the destination may be the source itself.
  for (int i = 0; i < kTextSize && lpszSource[i]; ++i)
    if (lpszSource[i] != ' ') lpszDest[out++] = lpszSource[i];
  lpszDest[out] = '\0';
  return kOk;
}
