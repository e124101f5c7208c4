/*
 * Keeps a router's definitions in memory (levels, logical sources and destinations, names)
 * together with its crosspoints, and moves the definitions to and from a CArchive. The physical
 * counts per level tie the parts together: new objects take their default indexes from them, and
 * lowering a count unassigns the indexes that no longer fit. The crosspoint table is allocated by
 * the first accepted SetCrosspoint and reads as -1 until then. Count setters ignore out-of-range
 * values silently, while loading throws CArchiveException. Load fills a second image and moves it
 * over this one at the end, so a load that throws changes nothing here.
 */
#include "common/RouterImage.h"

#include <cstring>

#include "common/NX_LogSourceStatusList.h"
#include "common/RouterDbSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

using routerdb::kMaxLevels;
using routerdb::kMaxLogical;
using routerdb::kMaxPhysical;
using routerdb::kNameLength;
using routerdb::kNameSlot;

// The name slots are zeroed in full, not just terminated, because operator== compares them with
// memcmp.
CRouterImage::CRouterImage() { std::memset(m_levelNames, 0, sizeof(m_levelNames)); }

CRouterImage::~CRouterImage() = default;

CRouterImage::CRouterImage(const CRouterImage& other) = default;
CRouterImage::CRouterImage(CRouterImage&& other) noexcept = default;
CRouterImage& CRouterImage::operator=(CRouterImage&& other) noexcept = default;

// Copies member by member, so a new field must be added here by hand; the defaulted copy
// constructor and moves pick it up on their own. The self-assignment test keeps memcpy from being
// given overlapping memory.
CRouterImage& CRouterImage::operator=(const CRouterImage& other) {
  if (this == &other) return *this;
  std::memcpy(m_levelNames, other.m_levelNames, sizeof(m_levelNames));
  std::memcpy(m_levelColors, other.m_levelColors, sizeof(m_levelColors));
  std::memcpy(m_physSources, other.m_physSources, sizeof(m_physSources));
  std::memcpy(m_physDestinations, other.m_physDestinations, sizeof(m_physDestinations));
  m_levelEnables = other.m_levelEnables;
  m_levelCount = other.m_levelCount;
  m_sources = other.m_sources;
  m_destinations = other.m_destinations;
  m_statusNames = other.m_statusNames;
  m_categoryNames = other.m_categoryNames;
  m_indexNames = other.m_indexNames;
  m_statusLists = other.m_statusLists;
  m_crosspoints = other.m_crosspoints;
  m_inService = other.m_inService;
  m_serviceViewId = other.m_serviceViewId;
  m_serviceIconIds = other.m_serviceIconIds;
  return *this;
}

// Compares the definitions only. Crosspoints, status lists and the service binding are left out,
// so two images that differ just in those are equal. The memcmp on the level names also sees the
// bytes behind the terminator, which is why each writer of a name must pad its slot with zeros.
bool CRouterImage::operator==(const CRouterImage& other) const {
  return std::memcmp(m_levelNames, other.m_levelNames, sizeof(m_levelNames)) == 0 &&
         std::memcmp(m_levelColors, other.m_levelColors, sizeof(m_levelColors)) == 0 &&
         std::memcmp(m_physSources, other.m_physSources, sizeof(m_physSources)) == 0 &&
         std::memcmp(m_physDestinations, other.m_physDestinations, sizeof(m_physDestinations)) == 0 &&
         m_levelEnables == other.m_levelEnables && m_levelCount == other.m_levelCount &&
         m_sources == other.m_sources && m_destinations == other.m_destinations &&
         m_statusNames == other.m_statusNames && m_categoryNames == other.m_categoryNames &&
         m_indexNames == other.m_indexNames;
}

// Empties the definitions and the state that depends on them, but keeps the service binding
// (m_inService, view id, icon ids). The level count goes back to 16, not to 0.
void CRouterImage::RemoveAll() {
  std::memset(m_levelNames, 0, sizeof(m_levelNames));
  std::memset(m_levelColors, 0, sizeof(m_levelColors));
  std::memset(m_physSources, 0, sizeof(m_physSources));
  std::memset(m_physDestinations, 0, sizeof(m_physDestinations));
  m_levelEnables.Clear();
  m_levelCount = kMaxLevels;
  m_sources.clear();
  m_destinations.clear();
  m_statusNames.RemoveAll();
  m_categoryNames.RemoveAll();
  m_indexNames.RemoveAll();
  m_statusLists.RemoveAll();
  m_crosspoints.clear();
}

// ---------------------------------------------------------------- objects

CLogicalSource* CRouterImage::GetLogicalSource(int index) {
  return index >= 0 && index < GetSourceCount() ? &m_sources[static_cast<std::size_t>(index)] : nullptr;
}

const CLogicalSource* CRouterImage::GetLogicalSource(int index) const {
  return index >= 0 && index < GetSourceCount() ? &m_sources[static_cast<std::size_t>(index)] : nullptr;
}

CLogicalDestination* CRouterImage::GetLogicalDestination(int index) {
  return index >= 0 && index < GetDestinationCount() ? &m_destinations[static_cast<std::size_t>(index)] : nullptr;
}

const CLogicalDestination* CRouterImage::GetLogicalDestination(int index) const {
  return index >= 0 && index < GetDestinationCount() ? &m_destinations[static_cast<std::size_t>(index)] : nullptr;
}

// Gives object n its default one-to-one assignment: physical index n on each enabled level that
// has more than n inputs or outputs, unassigned elsewhere.
template <class T>
void CRouterImage::InitNewObject(T& obj, int n, const int physCounts[16]) const {
  CNXBitFlag valid;
  for (int l = 0; l < kMaxLevels; ++l) {
    // With 8 inputs on level 0 and 4 on level 1, both enabled, object 5 becomes valid on level 0
    // with index 5; on level 1 it is not valid and gets -2.
    if (n < physCounts[l] && m_levelEnables.TestBit(l)) valid.SetBit(l, 1);
  }
  // Valid levels first: SetPhysicalIndex stores -2 on an invalid level.
  obj.SetValidLevelFlags(valid);
  for (int l = 0; l < kMaxLevels; ++l) obj.SetPhysicalIndex(l, valid.TestBit(l) ? n : routerdb::kUnassigned);
}

// Shrinking drops objects from the end. Growing initialises only the indexes from the old size on,
// so existing objects keep their assignments. The caller has already checked the range of count.
template <class T>
void CRouterImage::ResizeObjects(std::deque<T>& objects, int count, const int physCounts[16]) {
  int old = static_cast<int>(objects.size());
  if (count <= old) {
    objects.resize(static_cast<std::size_t>(count));
    return;
  }
  objects.resize(static_cast<std::size_t>(count));
  for (int n = old; n < count; ++n) InitNewObject(objects[static_cast<std::size_t>(n)], n, physCounts);
}

// A null physCounts means the image's own counts; a given array affects only the defaults of the
// objects added and is not stored.
void CRouterImage::SetLogicalSourceCount(int count, const int physCounts[16]) {
  if (count < 0 || count > kMaxLogical) return;
  ResizeObjects(m_sources, count, physCounts ? physCounts : m_physSources);
}

void CRouterImage::SetLogicalDestinationCount(int count, const int physCounts[16]) {
  if (count < 0 || count > kMaxLogical) return;
  // The old count is taken before the resize, since it bounds the crosspoint entries to reset
  // below.
  const int old = GetDestinationCount();
  ResizeObjects(m_destinations, count, physCounts ? physCounts : m_physDestinations);
  // Crosspoints of dropped destinations must not reappear when they return.
  if (count < old && !m_crosspoints.empty()) {
    for (int l = 0; l < kMaxLevels; ++l) {
      for (int d = count; d < old; ++d) m_crosspoints[static_cast<std::size_t>(l) * kMaxLogical + d] = -1;
    }
  }
}

void CRouterImage::AddSources(int n) {
  // Comparing n with the room left avoids computing count + n, which could overflow for a large n.
  if (n < 0 || n > kMaxLogical - GetSourceCount()) return;
  SetLogicalSourceCount(GetSourceCount() + n, m_physSources);
}

void CRouterImage::AddDestinations(int n) {
  if (n < 0 || n > kMaxLogical - GetDestinationCount()) return;
  SetLogicalDestinationCount(GetDestinationCount() + n, m_physDestinations);
}

int CRouterImage::DeleteSource(int index) {
  if (index < 0 || index >= GetSourceCount()) return 0;
  m_sources.erase(m_sources.begin() + index);
  return 1;
}

// Later destinations move down by one index, so each level's crosspoint row has to shift with them
// or routes would show up under the wrong destination.
int CRouterImage::DeleteDestination(int index) {
  if (index < 0 || index >= GetDestinationCount()) return 0;
  const int old = GetDestinationCount();
  m_destinations.erase(m_destinations.begin() + index);
  if (!m_crosspoints.empty()) {
    for (int l = 0; l < kMaxLevels; ++l) {
      std::int16_t* row = m_crosspoints.data() + static_cast<std::size_t>(l) * kMaxLogical;
      // With 5 destinations and index 1, entries 2 to 4 move to 1 to 3 and entry 4 becomes -1. The
      // ranges overlap, hence memmove; deleting the last destination moves nothing.
      std::memmove(row + index, row + index + 1, static_cast<std::size_t>(old - index - 1) * sizeof(*row));
      row[old - 1] = -1;
    }
  }
  return 1;
}

// ---------------------------------------------------------------- levels

void CRouterImage::SetLevelCount(int count) {
  if (count < 0 || count > kMaxLevels) return;
  m_levelCount = count;
}

int CRouterImage::GetPhysicalSourceCount(int level) const {
  return routerdb::IsValidLevel(level) ? m_physSources[level] : 0;
}

int CRouterImage::GetPhysicalDestinationCount(int level) const {
  return routerdb::IsValidLevel(level) ? m_physDestinations[level] : 0;
}

// The sentinels -1 (X) and -2 (unassigned) lie below any valid count, even 0, so they pass through
// unchanged.
template <class T>
void CRouterImage::Unassign(std::deque<T>& objects, int level, int count) {
  for (auto& obj : objects) {
    if (obj.GetPhysicalIndex(level) >= count) obj.SetPhysicalIndex(level, routerdb::kUnassigned);
  }
}

void CRouterImage::SetPhysicalSourceCount(int level, int count) {
  if (!routerdb::IsValidLevel(level) || count < 0 || count > kMaxPhysical) return;
  m_physSources[level] = count;
  Unassign(m_sources, level, count);
  // The status names keep their own count per level, which has to follow the number of inputs;
  // SetPhysicalCounts does the same.
  m_statusNames.SetCount(level, count);
}

void CRouterImage::SetPhysicalDestinationCount(int level, int count) {
  if (!routerdb::IsValidLevel(level) || count < 0 || count > kMaxPhysical) return;
  m_physDestinations[level] = count;
  Unassign(m_destinations, level, count);
}

template <class T>
void CRouterImage::UnassignLevels(std::deque<T>& objects, const int counts[16]) {
  for (auto& obj : objects) {
    for (int l = 0; l < kMaxLevels; ++l) {
      // The test for a negative count must stay: against the marker -1, a source with X (-1) would
      // satisfy the second comparison and lose its X.
      if (counts[l] >= 0 && obj.GetPhysicalIndex(l) >= counts[l]) obj.SetPhysicalIndex(l, routerdb::kUnassigned);
    }
  }
}

// Sets both counts of all 16 levels with a single pass over each object list, instead of one pass
// per level as the single-level setters need. Each entry is judged alone, so a bad value skips
// that one count and the rest still apply. Neither array may be null.
void CRouterImage::SetPhysicalCounts(const int sources[16], const int destinations[16]) {
  // -1 marks a level left alone.
  int src[kMaxLevels], dst[kMaxLevels];
  for (int l = 0; l < kMaxLevels; ++l) {
    src[l] = sources[l] >= 0 && sources[l] <= kMaxPhysical ? sources[l] : -1;
    dst[l] = destinations[l] >= 0 && destinations[l] <= kMaxPhysical ? destinations[l] : -1;
    if (src[l] >= 0) {
      m_physSources[l] = src[l];
      m_statusNames.SetCount(l, src[l]);
    }
    if (dst[l] >= 0) m_physDestinations[l] = dst[l];
  }
  UnassignLevels(m_sources, src);
  UnassignLevels(m_destinations, dst);
}

// The buffer must hold 21 bytes. An invalid level yields an empty text, so a non-null buffer is
// always terminated.
void CRouterImage::GetLevelName(int level, char* out) const {
  if (out == nullptr) return;
  routerdb::CopyBounded(out, kNameLength, routerdb::IsValidLevel(level) ? m_levelNames[level] : "");
}

const char* CRouterImage::GetLevelName(int level) const {
  return routerdb::IsValidLevel(level) ? m_levelNames[level] : "";
}

// Longer texts are cut to 20 characters and null clears the name. The slot is wiped before the
// copy, so text must not point into this same slot.
void CRouterImage::SetLevelName(int level, const char* text) {
  if (!routerdb::IsValidLevel(level)) return;
  std::memset(m_levelNames[level], 0, kNameSlot);
  routerdb::CopyBounded(m_levelNames[level], kNameLength, text);
}

int CRouterImage::IsLevelNameEmpty(int level) const { return GetLevelName(level)[0] == '\0' ? 1 : 0; }

// The comparison is case-sensitive, and two empty names count as duplicates; callers that treat
// unnamed levels apart can ask IsLevelNameEmpty.
int CRouterImage::IsLevelNameDuplicate(int level) const {
  if (!routerdb::IsValidLevel(level) || m_levelCount == 0) return 0;
  const char* name = m_levelNames[level];
  // Up from the next level, round through level 0, back to this one; only
  // the levels in use take part.
  for (int step = 1; step < kMaxLevels; ++step) {
    // From level 14 the order is 15, 0, 1 and so on up to 13; the level itself is never reached
    // because step stops at 15.
    const int other = (level + step) % kMaxLevels;
    if (other >= m_levelCount) continue;
    if (std::strcmp(name, m_levelNames[other]) == 0) return 1;
  }
  return 0;
}

COLORREF CRouterImage::GetLevelColor(int level) const {
  return routerdb::IsValidLevel(level) ? m_levelColors[level] : 0;
}

void CRouterImage::SetLevelColor(int level, COLORREF color) {
  if (routerdb::IsValidLevel(level)) m_levelColors[level] = color;
}

// ---------------------------------------------------------------- names

void CRouterImage::RefreshLinkedStatusNames() {
  // Runs from the last source to the first so that the lowest index wins: if sources 2 and 7 both
  // use input 4, the name of 7 is written first and then replaced by that of 2.
  for (int s = GetSourceCount() - 1; s >= 0; --s) {
    const CLogicalSource& src = m_sources[static_cast<std::size_t>(s)];
    for (int l = 0; l < kMaxLevels; ++l) {
      if (!src.IsValidOnLevel(l) || !m_levelEnables.TestBit(l)) continue;
      const int input = src.GetPhysicalIndex(l);
      // The lower bound drops X and unassigned sources, which have no input to name.
      if (input < 0 || input >= m_physSources[l]) continue;
      // A dirty name was typed by the user and no longer follows its source. Inputs that no source
      // reaches also keep the name they have.
      if (m_statusNames.IsDirty(l, input)) continue;
      m_statusNames.SetName(l, input, src.GetName());
    }
  }
}

// ---------------------------------------------------------------- crosspoints

int CRouterImage::GetCrosspoint(int level, int destination) const {
  if (!routerdb::IsValidLevel(level) || destination < 0 || destination >= GetDestinationCount()) return -1;
  if (m_crosspoints.empty()) return -1;
  // Each level's row has the fixed length 16383, whatever the destination count, so resizing the
  // list never moves entries. Level 2, destination 5 is entry 2 * 16383 + 5 = 32771.
  return m_crosspoints[static_cast<std::size_t>(level) * kMaxLogical + destination];
}

void CRouterImage::SetCrosspoint(int level, int destination, int source) {
  if (!routerdb::IsValidLevel(level) || destination < 0 || destination >= GetDestinationCount()) return;
  // Accepts -1 as "no source"; the upper bound of 16382 also keeps the cast to int16_t below from
  // losing bits.
  if (source < -1 || source >= kMaxLogical) return;
  if (m_crosspoints.empty()) m_crosspoints.assign(static_cast<std::size_t>(kMaxLevels) * kMaxLogical, -1);
  m_crosspoints[static_cast<std::size_t>(level) * kMaxLogical + destination] = static_cast<std::int16_t>(source);
}

// Resets the entries but keeps the table allocated, and leaves an empty table empty.
void CRouterImage::ClearCrosspoints() {
  for (auto& c : m_crosspoints) c = -1;
}

// ---------------------------------------------------------------- service

void CRouterImage::SetServiceIconIds(const int* ids, int count) {
  m_serviceIconIds.clear();
  if (ids == nullptr || count <= 0) return;
  m_serviceIconIds.assign(ids, ids + count);
}

// ---------------------------------------------------------------- size

namespace {

// What a deque of n objects holds: its blocks of 512 bytes (or one object
// when larger), each with the allocator's header, and the map of block
// pointers (which grows by doubling).
template <class T>
std::size_t DequeBytes(std::size_t n) {
  constexpr std::size_t kHeapHeader = 16;
  const std::size_t perBlock = sizeof(T) < 512 ? 512 / sizeof(T) : 1;
  // For objects of 100 bytes a block holds 5, so 12 objects give 12 / 5 + 1 = 3 blocks. The added
  // one means that an empty deque still counts a block.
  const std::size_t blocks = n / perBlock + 1;
  return blocks * (perBlock * sizeof(T) + kHeapHeader) + 2 * (blocks + 8) * sizeof(void*);
}

}  // namespace

std::size_t CRouterImage::GetMemoryFootprint() const {
  // Each name member's own size is already part of sizeof(*this), so it is subtracted from that
  // member's footprint to avoid counting it twice.
  return sizeof(*this) + DequeBytes<CLogicalSource>(m_sources.size()) +
         DequeBytes<CLogicalDestination>(m_destinations.size()) +
         (m_statusNames.GetMemoryFootprint() - sizeof(m_statusNames)) +
         (m_categoryNames.GetMemoryFootprint() - sizeof(m_categoryNames)) +
         (m_indexNames.GetMemoryFootprint() - sizeof(m_indexNames)) +
         m_crosspoints.capacity() * sizeof(std::int16_t) + m_serviceIconIds.capacity() * sizeof(int);
}

// ---------------------------------------------------------------- storage

void CRouterImage::StoreLevels(CArchive& ar) const {
  ar << kLevelsSchema;
  ar << static_cast<WORD>(m_levelCount);
  // Serialize works in both directions and so needs a non-const object; this method is const and
  // passes a copy.
  CNXBitFlag enables(m_levelEnables);
  enables.Serialize(ar);
  for (int l = 0; l < kMaxLevels; ++l) {
    ar.Write(m_levelNames[l], kNameSlot);
    ar << static_cast<DWORD>(m_levelColors[l]);
    ar << static_cast<WORD>(m_physSources[l]) << static_cast<WORD>(m_physDestinations[l]);
  }
}

// Writes straight into this object as it reads, so an exception midway leaves it half filled. Load
// therefore calls it on a temporary image.
void CRouterImage::LoadLevels(CArchive& ar) {
  WORD schema = 0;
  ar >> schema;
  routerdb::CheckSchema(schema, kLevelsSchema);
  WORD levelCount = 0;
  ar >> levelCount;
  if (levelCount > kMaxLevels) AfxThrowArchiveException(CArchiveException::badIndex);
  m_levelCount = levelCount;
  m_levelEnables.Serialize(ar);
  for (int l = 0; l < kMaxLevels; ++l) {
    char name[kNameSlot];
    ar.EnsureRead(name, kNameSlot);
    // The file's bytes need not contain a terminator, so one is forced here. SetLevelName then
    // stores only the text before the first zero and pads the rest.
    name[kNameLength] = '\0';
    SetLevelName(l, name);
    DWORD color = 0;
    WORD physSources = 0;
    WORD physDestinations = 0;
    ar >> color >> physSources >> physDestinations;
    if (physSources > kMaxPhysical || physDestinations > kMaxPhysical) {
      AfxThrowArchiveException(CArchiveException::badIndex);
    }
    m_levelColors[l] = color;
    m_physSources[l] = physSources;
    m_physDestinations[l] = physDestinations;
  }
}

void CRouterImage::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

// The order is levels, sources, destinations, status names, category names, index names, and Load
// depends on it. Each object list carries its own schema word and a 16-bit count, which the limit
// of 16383 fits.
void CRouterImage::Store(CArchive& ar) const {
  ar << kSchema;
  StoreLevels(ar);
  ar << kObjectsSchema << static_cast<WORD>(m_sources.size());
  for (const auto& s : m_sources) s.StoreRecord(ar);
  ar << kObjectsSchema << static_cast<WORD>(m_destinations.size());
  for (const auto& d : m_destinations) d.StoreRecord(ar);
  m_statusNames.Store(ar);
  m_categoryNames.Store(ar);
  m_indexNames.Store(ar);
}

void CRouterImage::Load(CArchive& ar) {
  WORD schema = 0;
  ar >> schema;
  routerdb::CheckSchema(schema, kSchema);
  CRouterImage loaded;
  loaded.LoadLevels(ar);

  WORD objectsSchema = 0;
  WORD count = 0;
  ar >> objectsSchema >> count;
  routerdb::CheckSchema(objectsSchema, kObjectsSchema);
  // Checked before the resize, so a damaged count cannot create more objects than the limit
  // allows.
  if (count > kMaxLogical) AfxThrowArchiveException(CArchiveException::badIndex);
  loaded.m_sources.resize(count);
  for (auto& s : loaded.m_sources) s.LoadRecord(ar, objectsSchema);

  ar >> objectsSchema >> count;
  routerdb::CheckSchema(objectsSchema, kObjectsSchema);
  if (count > kMaxLogical) AfxThrowArchiveException(CArchiveException::badIndex);
  loaded.m_destinations.resize(count);
  for (auto& d : loaded.m_destinations) d.LoadRecord(ar, objectsSchema);

  loaded.m_statusNames.Load(ar);
  loaded.m_categoryNames.Load(ar);
  loaded.m_indexNames.Load(ar);

  // Crosspoints and status lists belonged to the old definitions and start
  // empty; the service binding stays with this image.
  loaded.m_inService = m_inService;
  loaded.m_serviceViewId = m_serviceViewId;
  loaded.m_serviceIconIds = m_serviceIconIds;
  *this = std::move(loaded);
}
