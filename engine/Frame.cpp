// The alarm frame records: CFrame's accessors and the exported calls that
// search and fill the 512 records of the shared section.

#include "engine/Frame.h"

#include <vector>

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"

using namespace engine;

namespace {

static_assert(CFrame::kCount == kAlarmFrames);

// A copy of the record (an empty one without the section).
AlarmFrameRecord ReadRecord(int index) {
  AlarmFrameRecord r;
  r.index = index;
  SharedSection* s = Section();
  if (!s || index < 0 || index >= kAlarmFrames) return r;
  SectionLock lock(s);
  return s->frames[index];
}

// The frames handed out: one per slot, for the life of the library.
const CFrame* FrameAt(int index) {
  static const std::vector<CFrame> frames = [] {
    std::vector<CFrame> v;
    v.reserve(kAlarmFrames);
    for (int i = 0; i < kAlarmFrames; ++i) v.emplace_back(i);
    return v;
  }();
  return &frames[static_cast<size_t>(index)];
}

}  // namespace

int CFrame::GetLevel() const { return ReadRecord(m_index).level; }
int CFrame::GetStartDestination() const { return ReadRecord(m_index).startDestination; }
int CFrame::GetStartSource() const { return ReadRecord(m_index).startSource; }
DWORD CFrame::GetAlarmFlags() const { return ReadRecord(m_index).alarmFlags; }
int CFrame::GetFrameId() const { return ReadRecord(m_index).frameId; }

const CFrame* FindAlarmFrame(int startIndex, int level) {
  if (startIndex < 0 || startIndex >= kAlarmFrames || level < 0 || level >= kLevels) return nullptr;
  SharedSection* s = Section();
  if (!s) return nullptr;
  SectionLock lock(s);
  for (int i = startIndex; i < kAlarmFrames; ++i)
    if (s->frames[i].level == level) return FrameAt(i);
  return nullptr;
}

DWORD GetLevelAlarmFlags(int level) {
  if (level < 0 || level >= kLevels) return 0;
  SharedSection* s = Section();
  if (!s) return 0;
  SectionLock lock(s);
  DWORD flags = 0;
  for (const AlarmFrameRecord& r : s->frames)
    if (r.level == level) flags |= r.alarmFlags;
  return flags;
}

int SetAlarmFrame(int index, int level, int startDestination, int startSource, int frameId, DWORD alarmFlags) {
  if (index < 0 || index >= kAlarmFrames || level < -1 || level >= kLevels || startDestination < 0 ||
      startDestination >= kMaxLogical || startSource < 0 || startSource >= kMaxLogical || frameId < -1)
    return kOutOfRange;
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  SectionLock lock(s);
  AlarmFrameRecord& r = s->frames[index];
  r.index = index;
  r.level = level;
  r.startDestination = startDestination;
  r.startSource = startSource;
  r.frameId = level < 0 ? -1 : frameId;
  r.alarmFlags = level < 0 ? 0 : alarmFlags;
  return kOk;
}
