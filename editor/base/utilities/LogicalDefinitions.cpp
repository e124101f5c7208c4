/*
 * Moves a whole router database between an image and the engine, one definition type at a time, as
 * fixed-size records in named mappings. A pull acquires the mapping, lets the engine fill it, then
 * copies the records out; a push fills the mapping first and then calls the engine to take it.
 * Level enables, names and colours go through plain calls instead. Within a pull the physical
 * sizes must come before the status names, whose record count depends on them. The source status
 * lists are computed from the image alone, so they need a completed pull.
 */
#include "editor/base/utilities/LogicalDefinitions.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NX_CategoryInfo.h"
#include "common/NX_LogSourceStatusList.h"
#include "common/NX_BulkMappings.h"
#include "common/NX_LogicalStatusListManager.h"
#include "common/NX_MemoryMappedFile.h"
#include "common/RouterImage.h"
#include "engine/RouterEngine.h"
#include "platform/win/Messages.h"

namespace {

constexpr int kLevels = 16;
constexpr DWORD kSourceRecord = 220;
constexpr DWORD kDestinationRecord = 156;
constexpr DWORD kNameRecord = 28;
constexpr DWORD kNamePushHeader = 112;
constexpr DWORD kSizeRecord = 128;
constexpr DWORD kStatusRecord = 400;
// Reading and writing status names both pass this offset and the record size, so the two
// directions must change together.
constexpr int kStatusFlagOffset = 336;

// The head of a source or destination record: name, physical index per
// level, valid-level flags.
struct ObjectHead {
  char name[24];
  int physical[kLevels];
  int valid[kLevels];
};
// The head is 24 name bytes plus two arrays of 16 four-byte ints: 24 + 64 + 64 = 152. These checks
// stop the build if a field change would shift the layout shared with the engine.
static_assert(sizeof(ObjectHead) == 152, "record head is 152 bytes");

struct SourceRecord {
  ObjectHead head;
  int status[kLevels];
  int icon;
};
static_assert(sizeof(SourceRecord) == kSourceRecord, "source records are 220 bytes");

struct DestinationRecord {
  ObjectHead head;
  int icon;
};
static_assert(sizeof(DestinationRecord) == kDestinationRecord, "destination records are 156 bytes");

// The session's mapping of that name for one engine call, zeroed for the
// size the call needs (the mapping is kept for the next exchange).
class Mapping {
 public:
  // The pointer is borrowed: nothing here releases it. When Acquire gives null, Bytes returns null
  // and Fit returns 0.
  Mapping(const char* name, DWORD size) : m_file(CNX_BulkMappings::Acquire(name, size)) {}
  BYTE* Bytes() { return m_file ? static_cast<BYTE*>(m_file->MapView()) : nullptr; }
  // Room for count records of size bytes from offset: a short mapping is
  // never read past its end.
  int Fit(int count, DWORD size, DWORD offset = 0) const {
    const ULONGLONG have = m_file ? m_file->GetSize() : 0;
    if (have <= offset || size == 0) return 0;
    // Whole records only: 500 bytes hold two records of 220, and the 60 bytes left over are
    // ignored. The smaller of this and count is returned.
    return static_cast<int>(std::min<ULONGLONG>(count, (have - offset) / size));
  }

 private:
  CNX_MemoryMappedFile* m_file;
};

// Takes 20 bytes of the 24-byte name field and adds its own terminator, so a name that fills the
// field without a zero still ends.
void ReadHead(const ObjectHead& r, CLogicalRouterObject& object) {
  char name[21];
  std::memcpy(name, r.name, 20);
  name[20] = 0;
  object.SetName(name);
  object.SetValidLevels(r.valid);
  // After the valid levels, so that an index is kept only where valid.
  for (int l = 0; l < kLevels; ++l) object.SetPhysicalIndex(l, r.physical[l]);
}

void WriteHead(const CLogicalRouterObject& object, ObjectHead& r) {
  std::memset(&r, 0, sizeof r);
  // At most 20 characters; the rest of the field stays zero.
  const char* name = object.GetName();
  std::memcpy(r.name, name, strnlen(name, 20));
  for (int l = 0; l < kLevels; ++l) r.physical[l] = object.GetPhysicalIndex(l);
  object.GetValidLevels(r.valid);
}

// Empties the list before anything can fail, so a count of zero or an unmapped view leaves no
// names from an earlier database. The fill function is the engine call that writes the records,
// and it must run after the mapping is acquired and before the bytes are read.
void PullNames(const char* mappingName, int count, int (*fill)(HWND), HWND hwnd,
               CNX_CategoryNameManager& names) {
  names.RemoveAll();
  if (count <= 0) return;
  Mapping m(mappingName, static_cast<DWORD>(count) * kNameRecord);
  fill(hwnd);
  BYTE* bytes = m.Bytes();
  if (!bytes) return;
  const int n = m.Fit(count, kNameRecord);
  for (int i = 0; i < n; ++i) {
    CNX_CategoryRecord record;
    std::memcpy(&record, bytes + kNameRecord * i, kNameRecord);
    names.AddEntry(&record);
  }
}

// Unlike the pulled form, the pushed form starts with a header: the count sits in its first four
// bytes and record i starts at 112 + 28 * i, so record 2 is at 168. An empty list is still sent,
// as a header with count 0.
void PushNames(const char* mappingName, const CNX_CategoryNameManager& names, int (*take)(HWND), HWND hwnd) {
  const int count = names.GetCount();
  Mapping m(mappingName, kNamePushHeader + static_cast<DWORD>(count) * kNameRecord);
  BYTE* bytes = m.Bytes();
  if (!bytes) return;
  std::memcpy(bytes, &count, sizeof count);
  for (int i = 0; i < count; ++i) {
    CNX_CategoryRecord record{};
    // An entry without info goes out as a zeroed record, which keeps the later names at their
    // positions.
    if (const CNX_CategoryInfo* info = names.GetAt(i)) info->ToRecord(record);
    std::memcpy(bytes + kNamePushHeader + kNameRecord * i, &record, kNameRecord);
  }
  take(hwnd);
}

// Status names have one record per input number, shared by the levels, so the level with the most
// inputs sets the count. Levels with 8, 32 and 16 inputs need 32 records.
int LargestPhysicalSourceCount(const CRouterImage& image) {
  int c = 0;
  for (int l = 0; l < kLevels; ++l) c = std::max(c, image.GetPhysicalSourceCount(l));
  return c;
}

}  // namespace

void PullLogicalDatabaseFromEngine(HWND hwnd, CRouterImage& image) {
  // These are the counts the image holds before the pull; the engine's own sizes replace them
  // further down.
  int physSources[kLevels], physDestinations[kLevels];
  for (int l = 0; l < kLevels; ++l) {
    physSources[l] = image.GetPhysicalSourceCount(l);
    physDestinations[l] = image.GetPhysicalDestinationCount(l);
  }

  // Sources.
  {
    // A negative answer becomes 0, as the cast to DWORD would otherwise turn it into a huge
    // mapping size.
    const int count = std::max(GetLogicalSources(hwnd), 0);
    image.SetLogicalSourceCount(count, physSources);
    Mapping m("REPMMF_GetQuillonSourceDefinitions", static_cast<DWORD>(count) * kSourceRecord);
    GetQuillonSourceDefinitions(hwnd);
    if (BYTE* bytes = m.Bytes()) {
      // The image is already sized for count; if the mapping is shorter, the sources past n
      // receive no record data here.
      const int n = m.Fit(count, kSourceRecord);
      for (int i = 0; i < n; ++i) {
        CLogicalSource* source = image.GetLogicalSource(i);
        if (!source) continue;
        SourceRecord r;
        std::memcpy(&r, bytes + kSourceRecord * i, sizeof r);
        ReadHead(r.head, *source);
        CNXBitFlag status;
        status.SetFromArray(r.status);
        source->SetStatusLevels(status);
        source->SetIcon(r.icon);
      }
    }
  }

  // Destinations.
  {
    // Follows the same order as the sources: count, image size, mapping, engine call, records.
    // Destination records have no status levels.
    const int count = std::max(GetLogicalDestinations(hwnd), 0);
    image.SetLogicalDestinationCount(count, physDestinations);
    Mapping m("REPMMF_GetQuillonDestinationDefinitions", static_cast<DWORD>(count) * kDestinationRecord);
    GetQuillonDestinationDefinitions(hwnd);
    if (BYTE* bytes = m.Bytes()) {
      const int n = m.Fit(count, kDestinationRecord);
      for (int i = 0; i < n; ++i) {
        CLogicalDestination* destination = image.GetLogicalDestination(i);
        if (!destination) continue;
        DestinationRecord r;
        std::memcpy(&r, bytes + kDestinationRecord * i, sizeof r);
        ReadHead(r.head, *destination);
        destination->SetIcon(r.icon);
      }
    }
  }

  PullNames("REPMMF_GetQuillonCategoryDefinitions", GetCategoryNameCount(hwnd), &GetQuillonCategoryDefinitions,
            hwnd, image.GetCategoryNames());
  PullNames("REPMMF_GetQuillonIndexDefinitions", GetIndexNameCount(hwnd), &GetQuillonIndexDefinitions, hwnd,
            image.GetIndexNames());

  // Physical sizes: a level has at least two inputs and one output.
  {
    Mapping m("REPMMF_GetQuillonPhysicalSize", kSizeRecord);
    GetQuillonPhysicalSize(hwnd);
    if (BYTE* bytes = m.Bytes()) {
      int counts[2 * kLevels];
      std::memcpy(counts, bytes, sizeof counts);
      // Inputs are entries 0 to 15 and outputs 16 to 31, so level 3 uses entries 3 and 19. A level
      // reported as 0 by 0 becomes 2 by 1.
      for (int l = 0; l < kLevels; ++l) {
        counts[l] = std::max(counts[l], 2);
        counts[kLevels + l] = std::max(counts[kLevels + l], 1);
      }
      image.SetPhysicalCounts(counts, counts + kLevels);
    }
  }

  // Status names of every physical source.
  {
    // Must follow SetPhysicalCounts, since both the number of records and the inputs per level are
    // read from the image.
    const int c = LargestPhysicalSourceCount(image);
    if (c > 0) {
      Mapping m("REPMMF_GetQuillonStatusNames", static_cast<DWORD>(c) * kStatusRecord);
      GetQuillonStatusNames(hwnd);
      if (BYTE* bytes = m.Bytes()) {
        CNX_StatusNames& names = image.GetStatusNames();
        const int n = m.Fit(c, kStatusRecord);
        int inputs[kLevels];
        for (int k = 0; k < kLevels; ++k) inputs[k] = image.GetPhysicalSourceCount(k);
        names.ReadRecords(bytes, n, kStatusRecord, kStatusFlagOffset, inputs);
      }
    }
  }

  int enables[kLevels] = {};
  GetLevelEnables(enables, hwnd);
  CNXBitFlag mask;
  mask.SetFromArray(enables);
  image.SetLevelEnableMask(mask);
  for (int l = 0; l < kLevels; ++l) {
    // Cleared for each level, so a name the engine does not write comes out empty instead of
    // repeating the level before.
    char name[256] = {};
    GetLevelName(l, name, hwnd);
    image.SetLevelName(l, name);
  }
  for (int l = 0; l < kLevels; ++l) image.SetLevelColor(l, GetLevelColor(l));
}

void PushLogicalDatabaseToEngine(HWND hwnd, const CRouterImage& image) {
  {
    const int count = image.GetSourceCount();
    // The count goes to the engine ahead of the records, and it is sent even if the mapping then
    // cannot be viewed.
    SetLogicalSources(count, hwnd);
    Mapping m("REPMMF_SetQuillonSourceDefinitions", static_cast<DWORD>(count) * kSourceRecord);
    if (BYTE* bytes = m.Bytes()) {
      for (int i = 0; i < count; ++i) {
        // Starts zeroed, so a missing source still fills its slot and record i keeps describing
        // source i.
        SourceRecord r{};
        if (const CLogicalSource* source = image.GetLogicalSource(i)) {
          WriteHead(*source, r.head);
          source->GetStatusLevels().ToArray(r.status);
          r.icon = source->GetIcon();
        }
        std::memcpy(bytes + kSourceRecord * i, &r, sizeof r);
      }
      SetQuillonSourceDefinitions(hwnd);
    }
  }
  {
    const int count = image.GetDestinationCount();
    SetLogicalDestinations(count, hwnd);
    Mapping m("REPMMF_SetQuillonDestinationDefinitions", static_cast<DWORD>(count) * kDestinationRecord);
    if (BYTE* bytes = m.Bytes()) {
      for (int i = 0; i < count; ++i) {
        DestinationRecord r{};
        if (const CLogicalDestination* destination = image.GetLogicalDestination(i)) {
          WriteHead(*destination, r.head);
          r.icon = destination->GetIcon();
        }
        std::memcpy(bytes + kDestinationRecord * i, &r, sizeof r);
      }
      SetQuillonDestinationDefinitions(hwnd);
    }
  }

  PushNames("REPMMF_SetQuillonCategoryDefinitions", image.GetCategoryNames(), &SetQuillonCategoryDefinitions, hwnd);
  PushNames("REPMMF_SetQuillonIndexDefinitions", image.GetIndexNames(), &SetQuillonIndexDefinitions, hwnd);

  {
    Mapping m("REPMMF_SetQuillonPhysicalSize", kSizeRecord);
    if (BYTE* bytes = m.Bytes()) {
      // Uses the pull's layout, 32 ints or 128 bytes. The counts go out as the image holds them;
      // the minimum of two inputs and one output is applied only when pulling.
      int counts[2 * kLevels];
      for (int l = 0; l < kLevels; ++l) {
        counts[l] = image.GetPhysicalSourceCount(l);
        counts[kLevels + l] = image.GetPhysicalDestinationCount(l);
      }
      std::memcpy(bytes, counts, sizeof counts);
      SetQuillonPhysicalSize(hwnd);
    }
  }

  {
    const int c = LargestPhysicalSourceCount(image);
    if (c > 0) {
      Mapping m("REPMMF_SetQuillonStatusNames", static_cast<DWORD>(c) * kStatusRecord);
      if (BYTE* bytes = m.Bytes()) {
        const CNX_StatusNames& names = image.GetStatusNames();
        int inputs[kLevels];
        for (int k = 0; k < kLevels; ++k) inputs[k] = image.GetPhysicalSourceCount(k);
        names.WriteRecords(bytes, c, kStatusRecord, kStatusFlagOffset, inputs);
        SetQuillonStatusNames(hwnd);
      }
    }
  }

  int enables[kLevels];
  image.GetLevelEnableMask().ToArray(enables);
  SetLevelEnables(enables, hwnd);
  for (int l = 0; l < kLevels; ++l) SetLevelName(l, image.GetLevelName(l), hwnd);
  for (int l = 0; l < kLevels; ++l) SetLevelColor(l, image.GetLevelColor(l));

  // Posted last, so a program that pulls on this message finds the definitions already handed
  // over. Posting does not wait for the receivers.
  PostMessage(HWND_BROADCAST, RegisterWindowMessage("RTTE_DBChanged"), 0, 0);
}

void ExchangeSourceStatusList(HWND /*hwnd*/, CRouterImage& image) {
  // The engine of this system answers no status-list request; the lists
  // follow from the definitions just pulled, which are the engine's.
  CNX_LogicalStatusListManager& lists = image.GetStatusListManager();
  // The lists are rebuilt from nothing, so sources that no longer share an input do not keep each
  // other.
  lists.RemoveAll();
  const int sources = image.GetSourceCount();
  for (int level = 0; level < kLevels; ++level) {
    // Groups the logical sources of this level by physical input. Sources are visited in ascending
    // order, so each group is ascending too.
    std::map<int, std::vector<int>> byPhysical;
    for (int s = 0; s < sources; ++s) {
      const CLogicalSource* source = image.GetLogicalSource(s);
      // A source that is not valid here, or has a negative physical index, joins no group and gets
      // no entries on this level.
      if (!source || !source->IsValidOnLevel(level)) continue;
      const int physical = source->GetPhysicalIndex(level);
      if (physical >= 0) byPhysical[physical].push_back(s);
    }
    for (const auto& [physical, group] : byPhysical) {
      // If sources 0, 2 and 5 share an input, their lists become 0 2 5, then 2 0 5, then 5 0 2.
      // The work grows with the square of the group size.
      for (int s : group) {
        CNX_LogSourceStatusList* list = lists.GetList(level, s);
        if (!list) continue;
        list->Add(s);
        for (int other : group)
          if (other != s) list->Add(other);
      }
    }
  }
}
