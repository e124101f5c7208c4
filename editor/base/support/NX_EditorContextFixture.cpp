/*
 * Answers the editor context's queries from lists and maps in memory, so model code can run on
 * prepared data. Lookups go by number or key and fall back to a fixed result when nothing was set.
 * The source and destination counts are stored apart from the names, and they decide which numbers
 * the physical-number and valid-level lookups accept. Questions and messages are appended to logs
 * as the model runs, and index names can grow as well.
 */
#include "editor/base/support/NX_EditorContextFixture.h"

#include "common/NXBitFlag.h"

namespace {

// The name at nNumber of a list, FALSE (empty) outside it or when empty.
BOOL NameAt(const std::vector<std::string>& names, int nNumber, CString& strName) {
  // The negative test comes first because the size is cast to int for a signed comparison. An
  // empty entry still occupies its number, so later names keep their positions.
  if (nNumber < 0 || nNumber >= static_cast<int>(names.size()) || names[nNumber].empty()) {
    strName.Empty();
    return FALSE;
  }
  strName = names[nNumber].c_str();
  return TRUE;
}

// A generated name for a count set without names.
BOOL NumberedName(const char* prefix, int nNumber, int nCount, CString& strName) {
  if (nNumber < 0 || nNumber >= nCount) {
    strName.Empty();
    return FALSE;
  }
  strName.Format("%s%d", prefix, nNumber);
  return TRUE;
}

// Returns -1 when no icon was given for the number, so an icon list may be shorter than its name
// list.
int IconAt(const std::vector<int>& icons, int nNumber) {
  return (nNumber < 0 || nNumber >= static_cast<int>(icons.size())) ? -1 : icons[nNumber];
}

}  // namespace

CNX_EditorContextFixture::CNX_EditorContextFixture() = default;

void CNX_EditorContextFixture::SetSourceNames(std::vector<std::string> names) {
  m_sources = std::move(names);
  // The count is taken after the move, from the member, because the parameter no longer holds the
  // names. An empty list gives count 0, so the generated names are refused too.
  m_nSources = static_cast<int>(m_sources.size());
  // One flag covers both counts: setting only source names also makes the destination count known,
  // at 0 if it was not set.
  m_bCountsKnown = TRUE;
}

void CNX_EditorContextFixture::SetDestinationNames(std::vector<std::string> names) {
  m_destinations = std::move(names);
  m_nDestinations = static_cast<int>(m_destinations.size());
  m_bCountsKnown = TRUE;
}

void CNX_EditorContextFixture::SetLogicalCounts(int nSources, int nDestinations, BOOL bKnown) {
  m_nSources = nSources;
  m_nDestinations = nDestinations;
  // Both name lists go, because a non-empty list would take precedence over the generated names.
  // Calling this after the name setters therefore discards their names.
  m_sources.clear();
  m_destinations.clear();
  m_bCountsKnown = bKnown;
}

void CNX_EditorContextFixture::SetLevels(std::vector<std::string> names, DWORD dwEnables) {
  m_levels = std::move(names);
  m_dwLevelEnables = dwEnables;
}

BOOL CNX_EditorContextFixture::GetSourceName(int nSource, CString& strName) const {
  // Generated names apply only while the whole list is empty; with a count of 3 they run from S0
  // to S2. One empty entry in a filled list gives FALSE, not a generated name.
  if (m_sources.empty()) return NumberedName("S", nSource, m_nSources, strName);
  return NameAt(m_sources, nSource, strName);
}

BOOL CNX_EditorContextFixture::GetDestinationName(int nDestination, CString& strName) const {
  if (m_destinations.empty()) return NumberedName("D", nDestination, m_nDestinations, strName);
  return NameAt(m_destinations, nDestination, strName);
}

int CNX_EditorContextFixture::GetSourceIconIndex(int nSource) const { return IconAt(m_sourceIcons, nSource); }
int CNX_EditorContextFixture::GetDestinationIconIndex(int nDestination) const {
  return IconAt(m_destinationIcons, nDestination);
}

BOOL CNX_EditorContextFixture::GetCategoryName(int nCategory, CString& strName) const {
  return NameAt(m_categories, nCategory, strName);
}

int CNX_EditorContextFixture::AddIndexName(LPCTSTR lpszName) {
  // The base class gets the first say, and a result of 0 or more is returned as it is. While
  // additions are held, a negative result also goes back unchanged and the list does not grow.
  const int nFound = CNX_EditorContext::AddIndexName(lpszName);
  if (nFound >= 0 || CNX_IndexNameAdditionsHeld::IsHeld()) return nFound;
  m_indexes.emplace_back(lpszName ? lpszName : "");
  // The new name's number is its position: appended to a list of 3, it returns 3.
  return static_cast<int>(m_indexes.size()) - 1;
}

BOOL CNX_EditorContextFixture::GetIndexName(int nIndex, CString& strName) const {
  return NameAt(m_indexes, nIndex, strName);
}

BOOL CNX_EditorContextFixture::GetLevelName(int nLevel, CString& strName) const {
  return NameAt(m_levels, nLevel, strName);
}

COLORREF CNX_EditorContextFixture::GetLevelColor(int nLevel) const {
  return (nLevel < 0 || nLevel >= static_cast<int>(m_levelColors.size())) ? 0 : m_levelColors[nLevel];
}

BOOL CNX_EditorContextFixture::GetLocalSalvo(int nPos, int& nSalvoID, CString& strName) const {
  if (nPos < 0 || nPos >= static_cast<int>(m_salvos.size())) {
    nSalvoID = -1;
    strName.Empty();
    return FALSE;
  }
  nSalvoID = m_salvos[nPos].id;
  strName = m_salvos[nPos].name.c_str();
  return TRUE;
}

int CNX_EditorContextFixture::GetPreferenceInt(LPCTSTR lpszKey, int nDefault) const {
  // A null key is looked up as empty text, since a std::string cannot be built from a null
  // pointer. Integer and text preferences live in separate maps, so a key set as one kind is not
  // found as the other.
  const auto it = m_intPrefs.find(lpszKey ? lpszKey : "");
  return it == m_intPrefs.end() ? nDefault : it->second;
}

CString CNX_EditorContextFixture::GetPreferenceString(LPCTSTR lpszKey, LPCTSTR lpszDefault) const {
  const auto it = m_textPrefs.find(lpszKey ? lpszKey : "");
  if (it == m_textPrefs.end()) return CString(lpszDefault ? lpszDefault : "");
  return CString(it->second.c_str());
}

BOOL CNX_EditorContextFixture::AskYesNo(LPCTSTR lpszText, LPCTSTR) {
  m_questions.emplace_back(lpszText ? lpszText : "");
  // Pushed together with the text, so the same index in both logs describes one question.
  m_questionButtons.push_back(kYesNo);
  return m_bAnswer;
}

BOOL CNX_EditorContextFixture::AskOkCancel(LPCTSTR lpszText, LPCTSTR) {
  m_questions.emplace_back(lpszText ? lpszText : "");
  m_questionButtons.push_back(kOkCancel);
  return m_bAnswer;
}

void CNX_EditorContextFixture::ReportMessage(LPCTSTR lpszText, MessageKind nKind) {
  m_messages.push_back({lpszText ? lpszText : "", nKind});
}

int CNX_EditorContextFixture::GetLocalSalvoEntryCount(int nPos) const {
  if (nPos < 0 || nPos >= static_cast<int>(m_salvos.size())) return 0;
  const auto it = m_salvoEntries.find(nPos);
  return it == m_salvoEntries.end() ? m_salvos[static_cast<size_t>(nPos)].entries : static_cast<int>(it->second.size());
}

BOOL CNX_EditorContextFixture::GetLocalSalvoEntry(int nPos, int nEntry, DWORD& dwLevels, int& nPhysicalDestination,
                                                  int& nPhysicalSource) const {
  dwLevels = 0;
  nPhysicalDestination = nPhysicalSource = 0;
  const auto it = m_salvoEntries.find(nPos);
  // A salvo given only a count has no entries to read: with a count of 4, the entry count is 4 but
  // each read returns FALSE with zeroed outputs.
  if (it == m_salvoEntries.end() || nEntry < 0 || nEntry >= static_cast<int>(it->second.size())) return FALSE;
  const SalvoEntry& e = it->second[static_cast<size_t>(nEntry)];
  dwLevels = e.levels;
  nPhysicalDestination = e.destination;
  nPhysicalSource = e.source;
  return TRUE;
}

int CNX_EditorContextFixture::GetPhysicalSource(int nLevel, int nSource) const {
  // The count is checked before the map, so a number set for a source outside the count is not
  // returned. The level is not range-checked.
  if (nSource < 0 || nSource >= m_nSources) return -2;
  const auto it = m_physSources.find({nLevel, nSource});
  return it == m_physSources.end() ? nSource : it->second;
}

int CNX_EditorContextFixture::GetPhysicalSourceCount(int nLevel) const {
  return nLevel >= 0 && nLevel < static_cast<int>(m_physSourceCounts.size())
             ? m_physSourceCounts[static_cast<size_t>(nLevel)]
             : 0;
}

CString CNX_EditorContextFixture::GetStatusName(int nLevel, int nPhysical) const {
  const auto it = m_statusNames.find({nLevel, nPhysical});
  return it == m_statusNames.end() ? CString() : CString(it->second.c_str());
}

int CNX_EditorContextFixture::GetPhysicalDestination(int nLevel, int nDestination) const {
  if (nDestination < 0 || nDestination >= m_nDestinations) return -2;
  const auto it = m_physDestinations.find({nLevel, nDestination});
  return it == m_physDestinations.end() ? nDestination : it->second;
}

BOOL CNX_EditorContextFixture::GetSourceValidLevels(int nSource, CNXBitFlag& levels) const {
  levels.Clear();
  if (nSource < 0 || nSource >= m_nSources) return FALSE;
  const auto it = m_sourceLevels.find(nSource);
  // The enable mask applies to the default as well as to set values. With enables 0x0003, a source
  // without an entry gets 0x0003, and one set to 0x0006 gets 0x0002.
  levels.SetValue((it == m_sourceLevels.end() ? 0xFFFFu : it->second) & m_dwLevelEnables);
  return TRUE;
}

BOOL CNX_EditorContextFixture::GetDestinationValidLevels(int nDestination, CNXBitFlag& levels) const {
  levels.Clear();
  if (nDestination < 0 || nDestination >= m_nDestinations) return FALSE;
  const auto it = m_destinationLevels.find(nDestination);
  levels.SetValue((it == m_destinationLevels.end() ? 0xFFFFu : it->second) & m_dwLevelEnables);
  return TRUE;
}

BOOL CNX_EditorContextFixture::FindDefinedDataId(int nList, LPCTSTR lpszName, int& nId) const {
  if (!lpszName) return FALSE;
  auto it = m_definedData.find({nList, std::string(lpszName)});
  // On failure nId keeps the caller's value, unlike the name getters, which empty their output.
  // The match is exact, including case.
  if (it == m_definedData.end()) return FALSE;
  nId = it->second;
  return TRUE;
}
