// The alarm frame records: CFrame's accessors and the exported calls that
// search and fill the 512 records of the shared section.

#include "engine/Frame.h"

#include <vector>

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"

namespace {

// CFrame's public count and the section's array size are separate constants; the build stops if
// they drift apart.
static_assert(CFrame::kCount == engine::kAlarmFrames);

// A copy of the record (an empty one without the section).
engine::AlarmFrameRecord ReadRecord(int index) {
  engine::AlarmFrameRecord r;
  r.index = index;
  engine::SharedSection* s = engine::Section();
  if (!s || index < 0 || index >= engine::kAlarmFrames) return r;
  engine::SectionLock lock(s);
  return s->frames[index];
}

// The frames handed out: one per slot, for the life of the library.
const CFrame* FrameAt(int index) {
  // Built on first use and never changed afterwards, so the element addresses handed to callers
  // stay valid.
  static const std::vector<CFrame> frames = [] {
    std::vector<CFrame> v;
    v.reserve(engine::kAlarmFrames);
    for (int i = 0; i < engine::kAlarmFrames; ++i) v.emplace_back(i);
    return v;
  }();
  return &frames[static_cast<size_t>(index)];
}

}  // namespace

// Each accessor takes the lock and copies the record by itself, so two calls in a row may see
// values from different updates.
int CFrame::GetLevel() const { return ReadRecord(m_index).level; }
int CFrame::GetStartDestination() const { return ReadRecord(m_index).startDestination; }
int CFrame::GetStartSource() const { return ReadRecord(m_index).startSource; }
DWORD CFrame::GetAlarmFlags() const { return ReadRecord(m_index).alarmFlags; }
int CFrame::GetFrameId() const { return ReadRecord(m_index).frameId; }

// To go on after a hit, pass its index plus 1; after slot 511 that is 512, which is refused with
// null and ends the loop. Level -1 is refused too, so empty records cannot be searched for.
const CFrame* FindAlarmFrame(int startIndex, int level) {
  if (startIndex < 0 || startIndex >= engine::kAlarmFrames || level < 0 || level >= engine::kLevels) return nullptr;
  engine::SharedSection* s = engine::Section();
  if (!s) return nullptr;
  engine::SectionLock lock(s);
  for (int i = startIndex; i < engine::kAlarmFrames; ++i)
    if (s->frames[i].level == level) return FrameAt(i);
  return nullptr;
}

DWORD GetLevelAlarmFlags(int level) {
  if (level < 0 || level >= engine::kLevels) return 0;
  engine::SharedSection* s = engine::Section();
  if (!s) return 0;
  engine::SectionLock lock(s);
  DWORD flags = 0;
  // Flags of all frames on the level are merged: 0x1 and 0x4 give 0x5. A result of 0 can also mean
  // a bad level or no section.
  for (const engine::AlarmFrameRecord& r : s->frames)
    if (r.level == level) flags |= r.alarmFlags;
  return flags;
}

// Level -1 empties the slot, but the destination and source must still be in range, 0 to 16382.
// The checks come before any write, so a refused call leaves the record as it was.
int SetAlarmFrame(int index, int level, int startDestination, int startSource, int frameId, DWORD alarmFlags) {
  if (index < 0 || index >= engine::kAlarmFrames || level < -1 || level >= engine::kLevels || startDestination < 0 ||
      startDestination >= engine::kMaxLogical || startSource < 0 || startSource >= engine::kMaxLogical || frameId < -1)
    return engine::kOutOfRange;
  engine::SharedSection* s = engine::Section();
  if (!s) return engine::kNotConnected;
  engine::SectionLock lock(s);
  engine::AlarmFrameRecord& r = s->frames[index];
  r.index = index;
  r.level = level;
  r.startDestination = startDestination;
  r.startSource = startSource;
  // An emptied slot drops the caller's id and flags, which keeps the -1 that GetFrameId promises
  // for a record without a frame.
  r.frameId = level < 0 ? -1 : frameId;
  r.alarmFlags = level < 0 ? 0 : alarmFlags;
  return engine::kOk;
}
