#include "editor/comm/bridge/DefinedData.h"

#include <cstring>
#include <vector>

#include "engine/RouterService.h"

namespace {

// The columns a list's reply carries besides the ids.
struct ListShape {
  bool texts;
  bool integers;
  int mask;
};

ListShape ShapeOf(int list) {
  switch (list) {
    case 6:
    case 7: return {false, false, DataEntry::kId | DataEntry::kName};
    case 13: return {false, false, DataEntry::kId | DataEntry::kName | DataEntry::kText};
    case 8:
    case 12: return {true, true, DataEntry::kId | DataEntry::kName | DataEntry::kText | DataEntry::kExtra};
    default: return {true, false, DataEntry::kId | DataEntry::kName | DataEntry::kText};
  }
}

// The service's ReadList operation of a list.
HRESULT ReadList(IDefinedData* s, int list, VARIANT* ids, VARIANT* names, VARIANT* texts, VARIANT* integers) {
  switch (list) {
    case 1: return s->ReadList1(ids, names, texts);
    case 2: return s->ReadList2(ids, names, texts);
    case 3: return s->ReadList3(ids, names, texts);
    case 4: return s->ReadList4(ids, names, texts);
    case 5: return s->ReadList5(ids, names, texts);
    case 6: return s->ReadList6(ids, names);
    case 7: return s->ReadList7(ids, names);
    case 8: return s->ReadList8(ids, names, texts, integers);
    case 9: return s->ReadList9(ids, names, texts);
    case 10: return s->ReadList10(ids, names, texts);
    case 11: return s->ReadList11(ids, names, texts);
    case 12: return s->ReadList12(ids, names, texts, integers);
    case 13: return s->ReadList13(ids, names);
    case 14: return s->ReadList14(ids, names, texts);
    case 15: return s->ReadList15(ids, names, texts);
    default: return E_INVALIDARG;
  }
}

const std::map<int, DataEntry> kNoEntries;

}  // namespace

bool CDefinedData::Load(IDefinedData* pService) {
  if (!pService) return false;
  if (m_bLoaded) return true;
  for (int list = 1; list <= kListCount; ++list) {
    if (!LoadList(pService, list)) return false;
  }
  m_bLoaded = true;
  return true;
}

bool CDefinedData::LoadList(IDefinedData* pService, int nList) {
  std::map<int, DataEntry>& entries = m_lists[nList - 1];
  entries.clear();
  VARIANT ids, names, texts, integers;
  if (FAILED(ReadList(pService, nList, &ids, &names, &texts, &integers))) return false;
  const ListShape shape = ShapeOf(nList);
  std::vector<int> idValues, extraValues;
  std::vector<CString> nameValues, textValues;
  if (FAILED(ReadLongSafeArray(ids, idValues)) || FAILED(ReadStringSafeArray(names, nameValues))) return false;
  if (shape.texts && FAILED(ReadStringSafeArray(texts, textValues))) return false;
  if (shape.integers && FAILED(ReadLongSafeArray(integers, extraValues))) return false;
  // One value per array for every id: a shorter column cannot fill the list.
  const std::size_t n = idValues.size();
  if (nameValues.size() < n || (shape.texts && textValues.size() < n) || (shape.integers && extraValues.size() < n))
    return false;
  for (std::size_t i = 0; i < n; ++i) {
    DataEntry entry;
    entry.m_nValid = shape.mask;
    entry.m_nId = idValues[i];
    entry.m_strName = nameValues[i];
    if (shape.texts) entry.m_strText = textValues[i];
    if (shape.integers) entry.m_nExtra = extraValues[i];
    entries.emplace(entry.m_nId, entry);
  }
  return true;
}

const std::map<int, DataEntry>& CDefinedData::GetList(int nList) const {
  return nList >= 1 && nList <= kListCount ? m_lists[nList - 1] : kNoEntries;
}

BOOL CDefinedData::FindByName(int nList, LPCTSTR lpszName, DataEntry& out) const {
  if (!lpszName) return FALSE;
  for (const auto& [id, entry] : GetList(nList)) {
    if ((entry.m_nValid & DataEntry::kName) && std::strcmp(entry.m_strName.GetString(), lpszName) == 0) {
      out = entry;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CDefinedData::FindById(int nList, int nId, DataEntry& out) const {
  const std::map<int, DataEntry>& entries = GetList(nList);
  auto it = entries.find(nId);
  if (it == entries.end() || !(it->second.m_nValid & DataEntry::kId)) return FALSE;
  out = it->second;
  return TRUE;
}
