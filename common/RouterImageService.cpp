// The router image in a routing view of the router service: every logical
// definition the image compares (levels, objects, physical counts, status
// names, category and index names) and its status lists travel through the
// view's two content operations. Icons travel as the service's icon IDs:
// an object's icon number is a position in the image's id list.
#include <algorithm>
#include <set>
#include <string>
#include <type_traits>

#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"
#include "common/RouterServiceInterfaces.h"
#include "platform/com/Columns.h"
#include "platform/com/ComError.h"
#include "platform/core/Trace.h"

using comcolumns::MakeLongColumn;
using comcolumns::MakeStringColumn;
using comcolumns::ReadLongColumn;
using comcolumns::ReadStringColumn;

namespace {

constexpr int kLevels = routerdb::kMaxLevels;

// The columns of a view's content, in the operations' order.
struct ViewContent {
  std::vector<int> levelCount, levelNumbers;
  std::vector<CString> levelNames;
  std::vector<int> levelColors, levelEnables, physicalSources, physicalDestinations;
  std::vector<CString> sourceNames;
  std::vector<int> sourceIcons, sourceValid, sourceStatus, sourcePhysical;
  std::vector<CString> destinationNames;
  std::vector<int> destinationIcons, destinationValid, destinationPhysical;
  std::vector<int> statusLevels, statusInputs;
  std::vector<CString> statusNames;
  std::vector<int> statusDirty;
  std::vector<int> categoryIds;
  std::vector<CString> categoryNames;
  std::vector<int> indexIds;
  std::vector<CString> indexNames;
  std::vector<int> listLevels, listSources, listValues;

  // Runs f on every column in the operations' order, the level count first
  // when the read answers it as a column; false at the first f that fails.
  template <class F>
  bool ForEachColumn(bool withLevelCount, F&& f) {
    return (!withLevelCount || f(levelCount)) && f(levelNumbers) && f(levelNames) && f(levelColors) &&
           f(levelEnables) && f(physicalSources) && f(physicalDestinations) && f(sourceNames) && f(sourceIcons) &&
           f(sourceValid) && f(sourceStatus) && f(sourcePhysical) && f(destinationNames) && f(destinationIcons) &&
           f(destinationValid) && f(destinationPhysical) && f(statusLevels) && f(statusInputs) && f(statusNames) &&
           f(statusDirty) && f(categoryIds) && f(categoryNames) && f(indexIds) && f(indexNames) && f(listLevels) &&
           f(listSources) && f(listValues);
  }
};

HRESULT MakeColumn(const std::vector<int>& values, VARIANT* out) { return MakeLongColumn(values, out); }
HRESULT MakeColumn(const std::vector<CString>& values, VARIANT* out) { return MakeStringColumn(values, out); }
HRESULT ReadColumn(const VARIANT& value, std::vector<int>& out) { return ReadLongColumn(value, out); }
HRESULT ReadColumn(const VARIANT& value, std::vector<CString>& out) { return ReadStringColumn(value, out); }

int IconIdAt(const std::vector<int>& ids, int position) {
  return position >= 0 && position < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(position)] : -1;
}

int IconPositionOf(const std::vector<int>& ids, int id) {
  if (id < 0) return -1;
  const auto it = std::find(ids.begin(), ids.end(), id);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

template <class T>
void AddObjects(const std::deque<T>& objects, const std::vector<int>& iconIds, std::vector<CString>& names,
                std::vector<int>& icons, std::vector<int>& valid, std::vector<int>& physical) {
  for (const T& o : objects) {
    names.emplace_back(o.GetName());
    icons.push_back(IconIdAt(iconIds, o.GetIcon()));
    valid.push_back(static_cast<int>(o.GetValidLevelFlags().Value() & 0xFFFF));
    for (int level = 0; level < kLevels; ++level) physical.push_back(o.GetPhysicalIndex(level));
  }
}

void AddNames(const CNX_CategoryNameManager& list, std::vector<int>& ids, std::vector<CString>& names) {
  for (int i = 0; i < list.GetCount(); ++i) {
    const CNX_CategoryInfo* info = list.GetAt(i);
    ids.push_back(info->GetID());
    names.emplace_back(info->GetName());
  }
}

// Ids 0 to 999 each once, as the name lists keep them.
bool ReadNames(const std::vector<int>& ids, const std::vector<CString>& names, CNX_CategoryNameManager& list) {
  if (ids.size() != names.size()) return false;
  std::set<int> seen;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] < 0 || ids[i] >= list.GetMaxCount() || !seen.insert(ids[i]).second) return false;
    list.AddEntry(ids[i], names[i]);
  }
  return true;
}

template <class T>
bool ReadObjects(int count, const std::vector<CString>& names, const std::vector<int>& icons,
                 const std::vector<int>& valid, const std::vector<int>& physical, const std::vector<int>& iconIds,
                 std::deque<T>& objects, const std::vector<int>* status) {
  const std::size_t n = names.size();
  if (static_cast<int>(n) != count || icons.size() != n || valid.size() != n || physical.size() != 16 * n ||
      (status && status->size() != n))
    return false;
  for (std::size_t i = 0; i < n; ++i) {
    T& o = objects[i];
    o.SetName(names[i]);
    o.SetIcon(IconPositionOf(iconIds, icons[i]));
    // The indexes come back as they were sent, also those of levels the
    // object is not valid on, so the valid flags go on last.
    o.SetValidLevelFlags(CNXBitFlag(0xFFFF));
    for (int level = 0; level < kLevels; ++level) {
      const int index = physical[16 * i + static_cast<std::size_t>(level)];
      if (index < -2 || index >= routerdb::kMaxLogical) return false;
      o.SetPhysicalIndex(level, index);
    }
    o.SetValidLevelFlags(CNXBitFlag(static_cast<DWORD>(valid[i]) & 0xFFFF));
    if constexpr (std::is_same_v<T, CLogicalSource>)
      if (status) o.SetStatusLevels(CNXBitFlag(static_cast<DWORD>((*status)[i]) & 0xFFFF));
  }
  return true;
}

}  // namespace

bool CRouterImage::SaveToService(int /*configId*/, IRoutingView* view) {
  if (!view || m_serviceViewId < 0) return false;
  ViewContent c;
  c.levelCount = {m_levelCount};
  for (int level = 0; level < kLevels; ++level) {
    c.levelNumbers.push_back(level);
    c.levelNames.emplace_back(m_levelNames[level]);
    c.levelColors.push_back(static_cast<int>(m_levelColors[level]));
    c.levelEnables.push_back(static_cast<int>((m_levelEnables.Value() >> level) & 1));
    c.physicalSources.push_back(m_physSources[level]);
    c.physicalDestinations.push_back(m_physDestinations[level]);
  }
  AddObjects(m_sources, m_serviceIconIds, c.sourceNames, c.sourceIcons, c.sourceValid, c.sourcePhysical);
  for (const CLogicalSource& s : m_sources) c.sourceStatus.push_back(static_cast<int>(s.GetStatusLevels().Value()));
  AddObjects(m_destinations, m_serviceIconIds, c.destinationNames, c.destinationIcons, c.destinationValid,
             c.destinationPhysical);
  for (int level = 0; level < kLevels; ++level)
    for (int input = 0; input < m_statusNames.GetCount(level); ++input) {
      c.statusLevels.push_back(level);
      c.statusInputs.push_back(input);
      c.statusNames.emplace_back(m_statusNames.GetName(level, input));
      c.statusDirty.push_back(m_statusNames.IsDirty(level, input));
    }
  AddNames(m_categoryNames, c.categoryIds, c.categoryNames);
  AddNames(m_indexNames, c.indexIds, c.indexNames);
  for (int level = 0; level < kLevels; ++level)
    for (int source = 0; source < GetSourceCount(); ++source)
      if (const CNX_LogSourceStatusList* list = m_statusLists.FindList(level, source))
        for (int i = 0; i < list->GetCount(); ++i) {
          c.listLevels.push_back(level);
          c.listSources.push_back(source);
          c.listValues.push_back(list->GetAt(i));
        }

  std::vector<VARIANT> v;
  if (!c.ForEachColumn(false, [&v](const auto& column) {
        v.emplace_back();
        return SUCCEEDED(MakeColumn(column, &v.back()));
      }))
    return false;
  try {
    view->WriteViewContent(m_serviceViewId, m_levelCount, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                           v[9], v[10], v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18], v[19], v[20], v[21],
                           v[22], v[23], v[24], v[25]);
  } catch (const CComError& e) {
    AfxTrace("routerdb: the router image was not saved to the service: %s\n", e.ErrorMessage().c_str());
    return false;
  }
  m_inService = true;
  return true;
}

bool CRouterImage::ReadFromService(int /*configId*/, IRoutingView* view, int viewId) {
  if (!view) return false;
  VARIANT v[27];
  try {
    view->ReadViewContent(viewId, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                          &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17], &v[18], &v[19], &v[20], &v[21],
                          &v[22], &v[23], &v[24], &v[25], &v[26]);
  } catch (const CComError& e) {
    AfxTrace("routerdb: the router image was not read from the service: %s\n", e.ErrorMessage().c_str());
    return false;
  }
  ViewContent c;
  std::size_t next = 0;
  if (!c.ForEachColumn(true, [&v, &next](auto& column) { return SUCCEEDED(ReadColumn(v[next++], column)); }))
    return false;

  // A fresh image takes the content; this one is replaced only when all of
  // it was read.
  CRouterImage fresh;
  const std::size_t levels = c.levelNumbers.size();
  if (c.levelCount.size() != 1 || c.levelCount[0] < 0 || c.levelCount[0] > kLevels || c.levelNames.size() != levels ||
      c.levelColors.size() != levels || c.levelEnables.size() != levels || c.physicalSources.size() != levels ||
      c.physicalDestinations.size() != levels)
    return false;
  DWORD enables = 0;
  for (std::size_t i = 0; i < levels; ++i) {
    const int level = c.levelNumbers[i];
    if (level < 0 || level >= kLevels || c.physicalSources[i] < 0 || c.physicalSources[i] > routerdb::kMaxLogical ||
        c.physicalDestinations[i] < 0 || c.physicalDestinations[i] > routerdb::kMaxLogical)
      return false;
    fresh.SetLevelName(level, c.levelNames[i]);
    fresh.SetLevelColor(level, static_cast<COLORREF>(c.levelColors[i]));
    if (c.levelEnables[i]) enables |= 1u << level;
    fresh.SetPhysicalSourceCount(level, c.physicalSources[i]);
    fresh.SetPhysicalDestinationCount(level, c.physicalDestinations[i]);
  }
  fresh.SetLevelCount(c.levelCount[0]);
  fresh.SetLevelEnableMask(CNXBitFlag(enables));
  const int sources = static_cast<int>(c.sourceNames.size());
  const int destinations = static_cast<int>(c.destinationNames.size());
  if (sources > routerdb::kMaxLogical || destinations > routerdb::kMaxLogical) return false;
  fresh.SetLogicalSourceCount(sources);
  fresh.SetLogicalDestinationCount(destinations);
  if (!ReadObjects(sources, c.sourceNames, c.sourceIcons, c.sourceValid, c.sourcePhysical, m_serviceIconIds,
                   fresh.m_sources, &c.sourceStatus) ||
      !ReadObjects(destinations, c.destinationNames, c.destinationIcons, c.destinationValid, c.destinationPhysical,
                   m_serviceIconIds, fresh.m_destinations, nullptr))
    return false;
  const std::size_t statusRows = c.statusLevels.size();
  if (c.statusInputs.size() != statusRows || c.statusNames.size() != statusRows || c.statusDirty.size() != statusRows)
    return false;
  for (std::size_t i = 0; i < statusRows; ++i) {
    // Status names follow the levels' physical source counts; a row beyond
    // them has no input to name.
    fresh.m_statusNames.SetName(c.statusLevels[i], c.statusInputs[i], c.statusNames[i]);
    fresh.m_statusNames.SetDirty(c.statusLevels[i], c.statusInputs[i], c.statusDirty[i] ? 1 : 0);
  }
  if (!ReadNames(c.categoryIds, c.categoryNames, fresh.m_categoryNames) ||
      !ReadNames(c.indexIds, c.indexNames, fresh.m_indexNames))
    return false;
  const std::size_t listRows = c.listLevels.size();
  if (c.listSources.size() != listRows || c.listValues.size() != listRows) return false;
  for (std::size_t i = 0; i < listRows; ++i) {
    if (c.listSources[i] >= sources) return false;
    CNX_LogSourceStatusList* list = fresh.m_statusLists.GetList(c.listLevels[i], c.listSources[i]);
    if (!list) return false;
    list->Add(c.listValues[i]);
  }

  const std::vector<int> iconIds = m_serviceIconIds;
  *this = std::move(fresh);
  m_serviceIconIds = iconIds;
  m_serviceViewId = viewId;
  m_inService = true;
  return true;
}
