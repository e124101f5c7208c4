/*
 * Counts per level how many items of a side use each physical index, then derives each cell's mark
 * from that usage and the level's physical count. CheckAll rebuilds both sides; UpdateSource and
 * UpdateDestination correct usage, marks and totals in place, and so build on what an earlier
 * check of the same image left. The marking rules stand twice, in the loops of CheckSide and in
 * MarkCell, and must stay alike or an update would end differently from a full check. The Describe
 * calls turn a stored mark into text with the index and level name the image has now.
 */
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"

#include <algorithm>

#include "common/LogicalRouterObject.h"
#include "common/RouterImage.h"
#include "editor/model/logicaldb/LogicalDbTexts.h"

IMPLEMENT_SERIAL(CNX_LogicalDatabaseErrors, CObject, 1)

namespace {

// 16 * 16383 = 262128 cells of four bytes, about 1 MB for each array, and each side has three
// arrays.
constexpr std::size_t kCells = static_cast<std::size_t>(CNX_LogicalDatabaseErrors::kLevels) *
                               CNX_LogicalDatabaseErrors::kItems;

void Clear(std::vector<std::int32_t>& cells) { std::fill(cells.begin(), cells.end(), 0); }

}  // namespace

// The arrays get their full size here and keep it, so the getters can index them before any check
// has run.
CNX_LogicalDatabaseErrors::CNX_LogicalDatabaseErrors() {
  for (Side* side : {&m_sources, &m_destinations}) {
    side->usage.assign(kCells, 0);
    side->errors.assign(kCells, 0);
    side->warnings.assign(kCells, 0);
  }
}

CNX_LogicalDatabaseErrors::CNX_LogicalDatabaseErrors(const CNX_LogicalDatabaseErrors& other)
    : CObject(other),
      m_pImage(other.m_pImage),
      m_nErrors(other.m_nErrors),
      m_nWarnings(other.m_nWarnings),
      m_sources(other.m_sources),
      m_destinations(other.m_destinations),
      m_bReusedSourceWarning(other.m_bReusedSourceWarning) {}

CNX_LogicalDatabaseErrors::~CNX_LogicalDatabaseErrors() = default;

void CNX_LogicalDatabaseErrors::Serialize(CArchive&) {}

CNX_LogicalDatabaseErrors& CNX_LogicalDatabaseErrors::operator=(const CNX_LogicalDatabaseErrors& other) {
  if (this == &other) return *this;
  m_pImage = other.m_pImage;
  m_nErrors = other.m_nErrors;
  m_nWarnings = other.m_nWarnings;
  m_sources = other.m_sources;
  m_destinations = other.m_destinations;
  m_bReusedSourceWarning = other.m_bReusedSourceWarning;
  return *this;
}

BOOL CNX_LogicalDatabaseErrors::operator==(const CNX_LogicalDatabaseErrors& other) const {
  // The pointers are compared first, which settles the same image and two missing ones; the
  // image's own comparison runs only when both exist.
  const bool sameImage = m_pImage == other.m_pImage || (m_pImage && other.m_pImage && *m_pImage == *other.m_pImage);
  return sameImage && m_nErrors == other.m_nErrors && m_nWarnings == other.m_nWarnings &&
         m_bReusedSourceWarning == other.m_bReusedSourceWarning && m_sources == other.m_sources &&
         m_destinations == other.m_destinations;
}

BOOL CNX_LogicalDatabaseErrors::operator!=(const CNX_LogicalDatabaseErrors& other) const { return !(*this == other); }

// ---- reading the marks

int CNX_LogicalDatabaseErrors::GetSourceError(int nSource, int nLevel) const {
  // The range tests must come before At, which does not notice an item outside its level: At(0,
  // 16383) is 16383, the same cell as At(1, 0).
  return InItems(nSource) && nLevel >= 0 && nLevel < kLevels ? m_sources.errors[At(nLevel, nSource)] : 0;
}

int CNX_LogicalDatabaseErrors::GetSourceWarning(int nSource, int nLevel) const {
  return InItems(nSource) && nLevel >= 0 && nLevel < kLevels ? m_sources.warnings[At(nLevel, nSource)] : 0;
}

int CNX_LogicalDatabaseErrors::GetDestinationError(int nDestination, int nLevel) const {
  return InItems(nDestination) && nLevel >= 0 && nLevel < kLevels ? m_destinations.errors[At(nLevel, nDestination)]
                                                                   : 0;
}

int CNX_LogicalDatabaseErrors::GetDestinationWarning(int nDestination, int nLevel) const {
  return InItems(nDestination) && nLevel >= 0 && nLevel < kLevels
             ? m_destinations.warnings[At(nLevel, nDestination)]
             : 0;
}

int CNX_LogicalDatabaseErrors::GetSourceUsage(int nLevel, int nPhysical) const {
  return InItems(nPhysical) && nLevel >= 0 && nLevel < kLevels ? m_sources.usage[At(nLevel, nPhysical)] : 0;
}

int CNX_LogicalDatabaseErrors::GetDestinationUsage(int nLevel, int nPhysical) const {
  return InItems(nPhysical) && nLevel >= 0 && nLevel < kLevels ? m_destinations.usage[At(nLevel, nPhysical)] : 0;
}

// ---- the check

const CLogicalRouterObject* CNX_LogicalDatabaseErrors::Item(bool bSources, int n) const {
  if (!m_pImage) return nullptr;
  if (bSources) return m_pImage->GetLogicalSource(n);
  return m_pImage->GetLogicalDestination(n);
}

int CNX_LogicalDatabaseErrors::ItemCount(bool bSources) const {
  if (!m_pImage) return 0;
  // Items past kItems have no cell in the arrays, so a larger image is checked only up to there.
  return std::min(bSources ? m_pImage->GetSourceCount() : m_pImage->GetDestinationCount(), kItems);
}

int CNX_LogicalDatabaseErrors::CheckedIndex(const CLogicalRouterObject* pItem, int nLevel) const {
  // Without an image the level counts as disabled and the answer is -1.
  return CheckedIndex(pItem, nLevel, m_pImage && m_pImage->GetLevelEnableFlags().TestBit(nLevel));
}

int CNX_LogicalDatabaseErrors::CheckedIndex(const CLogicalRouterObject* pItem, int nLevel, bool bLevelEnabled) {
  if (!pItem || !bLevelEnabled || !pItem->IsValidOnLevel(nLevel)) return -1;
  const int p = pItem->GetPhysicalIndex(nLevel);
  return InItems(p) ? p : -1;
}

void CNX_LogicalDatabaseErrors::CheckAll() {
  // CheckSide adds to the totals and does not reset them, so they must be zero before the first
  // side runs.
  m_nErrors = 0;
  m_nWarnings = 0;
  CheckSide(true);
  CheckSide(false);
}

void CNX_LogicalDatabaseErrors::CheckSide(bool bSources) {
  Side& side = bSources ? m_sources : m_destinations;
  const int count = ItemCount(bSources);
  // The marks below write every cell of the items the image has, on every
  // level (a source's warnings too): only the cells past them, which a
  // larger image may have marked, are cleared first.
  Clear(side.usage);
  for (int level = 0; level < kLevels; ++level) {
    // With 100 items this clears cells 100 to 16382 of the level; At(level, kItems) is the end of
    // the level's block, one past its last cell.
    std::fill(side.errors.begin() + At(level, count), side.errors.begin() + At(level, kItems), 0);
    if (bSources) std::fill(side.warnings.begin() + At(level, count), side.warnings.begin() + At(level, kItems), 0);
  }
  // The loops below write no destination warnings, so the whole array is cleared here.
  if (!bSources) Clear(side.warnings);
  // The check runs over every cell of a full database on each attach and
  // open. Each cell's checked index is found once, walking the objects in
  // order and reading their levels from one word of valid flags, and kept
  // level by level in 16 bits; the usage and the marks then go one level
  // at a time, so that a level's usage stays in the cache, through plain
  // pointers and local counters.
  unsigned enabled = 0;
  int physical[kLevels] = {};
  for (int level = 0; level < kLevels; ++level) {
    if (!m_pImage) continue;
    if (m_pImage->GetLevelEnableFlags().TestBit(level)) enabled |= 1U << level;
    physical[level] = bSources ? m_pImage->GetPhysicalSourceCount(level) : m_pImage->GetPhysicalDestinationCount(level);
  }
  const std::size_t rows = static_cast<std::size_t>(count);
  // Cells start at -1 and stay so for a missing object, a level that is disabled or not valid for
  // the item, and an index outside the range. The largest index kept, 16382, fits in 16 bits.
  std::vector<std::int16_t> checked(rows * kLevels, -1);
  for (int n = 0; n < count; ++n) {
    const CLogicalRouterObject* item = Item(bSources, n);
    if (!item) continue;
    // Visits only the levels both valid and enabled, as bits &= bits - 1 drops the lowest set bit:
    // flags 10100 in binary give level 2, then level 4. The loop test also keeps zero away from
    // __builtin_ctz, whose result is undefined for it.
    for (unsigned bits = item->GetValidLevelFlags().Value() & enabled; bits != 0; bits &= bits - 1) {
      const int level = __builtin_ctz(bits);
      const int p = item->GetPhysicalIndex(level);
      if (InItems(p)) checked[static_cast<std::size_t>(level) * rows + n] = static_cast<std::int16_t>(p);
    }
  }
  const bool warnReused = bSources && m_bReusedSourceWarning;
  int nErrors = 0;
  int nWarnings = 0;
  for (int level = 0; level < kLevels; ++level) {
    const std::int16_t* row = checked.data() + static_cast<std::size_t>(level) * rows;
    std::int32_t* usage = side.usage.data() + At(level, 0);
    // The level's usage must be complete before any mark is made, since an item can share its
    // index with one that comes later.
    for (int n = 0; n < count; ++n)
      if (row[n] >= 0) ++usage[row[n]];
    // The marks without a branch per cell: the arrays were cleared, so a
    // cell without an index or a fault is written its 0 again. As MarkCell,
    // a destination both beyond the count and shared ends with code 2 and
    // counts as two errors.
    std::int32_t* errors = side.errors.data() + At(level, 0);
    std::int32_t* warnings = side.warnings.data() + At(level, 0);
    const int size = physical[level];
    for (int n = 0; n < count; ++n) {
      const int p = row[n];
      const int in = p >= 0 ? 1 : 0;
      // A cell without an index reads usage[0] instead of usage[-1], and the mask with in then
      // throws the value away.
      const int shared = in & (usage[in ? p : 0] > 1 ? 1 : 0);
      const int beyond = in & (p >= size ? 1 : 0);
      if (bSources) {
        const int warned = warnReused ? shared : 0;
        errors[n] = beyond;
        warnings[n] = warned;
        nErrors += beyond;
        nWarnings += warned;
      } else {
        // With 16 physical destinations, two items both on index 20 have shared = 1 and beyond =
        // 1. Each cell gets code 2 and adds two errors, so the pair adds four.
        errors[n] = shared ? kShared : beyond * kBeyondCount;
        nErrors += beyond + shared;
      }
    }
  }
  m_nErrors += nErrors;
  m_nWarnings += nWarnings;
}

// Reads the usage of index p, so it may run only once the usage holds its final values.
void CNX_LogicalDatabaseErrors::MarkCell(bool bSources, int n, int nLevel, int p) {
  if (p < 0) return;
  Side& side = bSources ? m_sources : m_destinations;
  const std::size_t cell = At(nLevel, n);
  const bool shared = side.usage[At(nLevel, p)] > 1;
  if (bSources) {
    if (p >= m_pImage->GetPhysicalSourceCount(nLevel)) {
      side.errors[cell] = 1;
      ++m_nErrors;
    }
    if (m_bReusedSourceWarning && shared) {
      side.warnings[cell] = 1;
      ++m_nWarnings;
    }
    return;
  }
  // A destination both beyond the count and shared ends with code 2 and
  // counts as two errors.
  if (p >= m_pImage->GetPhysicalDestinationCount(nLevel)) {
    side.errors[cell] = kBeyondCount;
    ++m_nErrors;
  }
  if (shared) {
    side.errors[cell] = kShared;
    ++m_nErrors;
  }
}

// Works from the stored marks, not from the usage, so a cell without marks changes no total. The p
// passed must be the index the marks were made at.
void CNX_LogicalDatabaseErrors::UnmarkCell(bool bSources, int n, int nLevel, int p) {
  Side& side = bSources ? m_sources : m_destinations;
  const std::size_t cell = At(nLevel, n);
  if (bSources) {
    if (side.errors[cell]) --m_nErrors;
    if (side.warnings[cell]) --m_nWarnings;
  } else if (side.errors[cell]) {
    --m_nErrors;
    // kShared has overwritten kBeyondCount, so the second error is found again from p. With 16
    // physical destinations, code 2 at index 20 takes two errors off and code 2 at index 5 takes
    // one. This relies on the physical count being the same as when the mark was made.
    if (side.errors[cell] == kShared && p >= 0 && p >= m_pImage->GetPhysicalDestinationCount(nLevel)) --m_nErrors;
  }
  side.errors[cell] = 0;
  side.warnings[cell] = 0;
}

void CNX_LogicalDatabaseErrors::UpdateSource(int nSource, const CLogicalRouterObject* pPrevious) {
  UpdateSide(true, nSource, pPrevious);
}

void CNX_LogicalDatabaseErrors::UpdateDestination(int nDestination, const CLogicalRouterObject* pPrevious) {
  UpdateSide(false, nDestination, pPrevious);
}

// Only the cells that share the changed item's old or new physical index
// on a level can change: their marks leave the counts, the usage moves,
// and they are marked again. The changed item itself is redone on every
// level.
void CNX_LogicalDatabaseErrors::UpdateSide(bool bSources, int n, const CLogicalRouterObject* pPrevious) {
  if (!m_pImage) return;
  const CLogicalRouterObject* changed = InItems(n) ? Item(bSources, n) : nullptr;
  // Without the earlier state it is unknown which usage counters the item held, so nothing can be
  // corrected in place.
  if (!pPrevious || !changed) {
    CheckAll();
    return;
  }
  int before[kLevels], after[kLevels];
  for (int level = 0; level < kLevels; ++level) {
    // Both states are judged by the image's present level flags. After a level is switched on or
    // off the old usage no longer fits them, and CheckAll is needed.
    before[level] = CheckedIndex(pPrevious, level);
    after[level] = CheckedIndex(changed, level);
  }
  // The test p >= 0 matters when the changed item has or had no index on a level: without it, -1
  // would match -1 and every unassigned cell there would be redone.
  const auto affected = [&](int i, int level, int p) {
    return i == n || (p >= 0 && (p == before[level] || p == after[level]));
  };
  const int count = ItemCount(bSources);
  for (int i = 0; i < count; ++i) {
    const CLogicalRouterObject* item = Item(bSources, i);
    for (int level = 0; level < kLevels; ++level) {
      // The image already holds the changed item, so its old marks must be taken off at the index
      // from pPrevious; the other items still have the index they were marked at.
      const int p = i == n ? before[level] : CheckedIndex(item, level);
      if (affected(i, level, p)) UnmarkCell(bSources, i, level, p);
    }
  }
  Side& side = bSources ? m_sources : m_destinations;
  // The usage moves between the two passes because MarkCell reads it. If destinations 1 and 2
  // share index 5 and 2 moves to a free 6, the first pass takes both errors off, usage[5] goes
  // from 2 to 1 and usage[6] from 0 to 1, and the second pass marks neither. Where the index did
  // not change, the two steps cancel out.
  for (int level = 0; level < kLevels; ++level) {
    if (before[level] >= 0) --side.usage[At(level, before[level])];
    if (after[level] >= 0) ++side.usage[At(level, after[level])];
  }
  for (int i = 0; i < count; ++i) {
    const CLogicalRouterObject* item = Item(bSources, i);
    for (int level = 0; level < kLevels; ++level) {
      const int p = CheckedIndex(item, level);
      // Here p is the new index for the changed item too. Affected cells were cleared in the first
      // pass, as MarkCell requires.
      if (affected(i, level, p)) MarkCell(bSources, i, level, p);
    }
  }
}

// ---- descriptions

CString CNX_LogicalDatabaseErrors::Describe(const char* lpszFormat, int p, int nLevel, int nCount,
                                            bool bWithCount) const {
  // The image is not null here: each caller first gets an object from Item, which gives none
  // without an image. The texts count from 1, so physical index 0 is shown as 1.
  const char* name = m_pImage->GetLevelName(nLevel);
  CString text;
  if (bWithCount)
    text.Format(lpszFormat, p + 1, name ? name : "", nCount);
  else
    text.Format(lpszFormat, p + 1, name ? name : "");
  return text;
}

CString CNX_LogicalDatabaseErrors::DescribeSourceError(int nSource, int nLevel) const {
  const CLogicalRouterObject* item = Item(true, nSource);
  // The mark dates from the last check or update, while the index and count in the text are read
  // from the image now.
  if (!item || !GetSourceError(nSource, nLevel)) return logicaldb::kUnknownError;
  return Describe(logicaldb::kSourceBeyondCount, item->GetPhysicalIndex(nLevel), nLevel,
                  m_pImage->GetPhysicalSourceCount(nLevel), true);
}

CString CNX_LogicalDatabaseErrors::DescribeSourceWarning(int nSource, int nLevel) const {
  const CLogicalRouterObject* item = Item(true, nSource);
  if (!item || !GetSourceWarning(nSource, nLevel)) return logicaldb::kUnknownError;
  return Describe(logicaldb::kSourceReused, item->GetPhysicalIndex(nLevel), nLevel, 0, false);
}

CString CNX_LogicalDatabaseErrors::DescribeDestinationError(int nDestination, int nLevel) const {
  const CLogicalRouterObject* item = Item(false, nDestination);
  if (!item) return logicaldb::kUnknownError;
  // A destination that is both beyond the count and shared carries only code 2, so its text speaks
  // of the sharing alone.
  switch (GetDestinationError(nDestination, nLevel)) {
    case kBeyondCount:
      return Describe(logicaldb::kDestinationBeyondCount, item->GetPhysicalIndex(nLevel), nLevel,
                      m_pImage->GetPhysicalDestinationCount(nLevel), true);
    case kShared:
      return Describe(logicaldb::kDestinationShared, item->GetPhysicalIndex(nLevel), nLevel, 0, false);
    default:
      return logicaldb::kUnknownError;
  }
}

// Destinations never carry a warning.
CString CNX_LogicalDatabaseErrors::DescribeDestinationWarning(int, int) const { return logicaldb::kUnknownError; }
