/*
 * Translates between the router image or category names and flat byte records: the Pull functions
 * fill a caller's buffer, the Push functions read one back. Both sides check the buffer size
 * before touching a record and answer kOutOfRange when it is too small. Pushes of sources,
 * destinations, categories and physical sizes are decoded and checked in full before anything is
 * changed, so a refused one leaves the old content. Except for categories, the number of records
 * comes from the image and not from the buffer, so the physical sizes must be in place before
 * status names are moved.
 */
#include "engine/server/QuillonCodec.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/NX_CategoryNameManager.h"
#include "common/RouterImage.h"
#include "engine/EngineCodes.h"

namespace engine::quillon {

namespace {

// Byte offsets within a record. The per-level blocks stand 64 bytes apart, four bytes to a level.
// A destination has no status block, so its icon sits at 152, where a source's status block
// begins.
constexpr std::size_t kNameBytes = 24;
constexpr std::size_t kPhysicalAt = 24;
constexpr std::size_t kValidAt = 88;
constexpr std::size_t kStatusAt = 152;
constexpr std::size_t kSourceIconAt = 216;
constexpr std::size_t kDestinationIconAt = 152;
constexpr std::size_t kStatusFlagAt = 336;

// Copied byte by byte because a record need not be aligned for an int32_t; values are in the
// machine's own byte order.
int32_t GetInt(const std::uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void PutInt(std::uint8_t* p, int32_t v) { std::memcpy(p, &v, sizeof v); }

// Copies a fixed field into a name of at most 20 characters; the field's
// bytes may hold no terminator at all.
void ReadName(const std::uint8_t* field, std::size_t fieldBytes, char out[kNameField]) {
  std::size_t n = 0;
  while (n < fieldBytes && n < static_cast<std::size_t>(kNameChars) && field[n] != 0) ++n;
  std::memcpy(out, field, n);
  out[n] = 0;
}

void WriteName(std::uint8_t* field, std::size_t fieldBytes, const char* name) {
  // Clearing the whole field first leaves no stale bytes behind a short name. A null name becomes
  // an empty one, and a long name is cut to keep a terminator: 23 characters in a 24-byte field.
  std::memset(field, 0, fieldBytes);
  std::size_t n = name ? std::strlen(name) : 0;
  if (n > fieldBytes - 1) n = fieldBytes - 1;
  if (n) std::memcpy(field, name, n);
}

// Each level's physical source count; the largest of them.
int SourceCounts(const CRouterImage& image, int counts[kLevels]) {
  int most = 0;
  for (int k = 0; k < kLevels; ++k) {
    counts[k] = image.GetPhysicalSourceCount(k);
    most = std::max(most, counts[k]);
  }
  return most;
}

bool CountFits(std::size_t count, std::size_t record, std::size_t size) {
  // Dividing avoids the overflow that count * record could run into. With 500 bytes and 200-byte
  // records two fit, and the spare 100 bytes are accepted. A negative count turns into a huge
  // std::size_t and is refused.
  return count <= size / record;
}

// One logical record as read from a push, checked but not yet applied.
struct ObjectRecord {
  char name[kNameField];
  int physical[kLevels];
  int valid[kLevels];
  int status[kLevels];
  int icon;
};

// On false, out may be partly filled and must not be applied. Flags are normalised to 0 or 1,
// whatever non-zero value the record holds.
bool ReadObject(const std::uint8_t* rec, bool isSource, ObjectRecord& out) {
  ReadName(rec, kNameBytes, out.name);
  for (int k = 0; k < kLevels; ++k) {
    const int phys = GetInt(rec + kPhysicalAt + 4 * k);
    // -2 unassigned, -1 "X" (sources only), else a physical number.
    if (phys < -2 || phys >= kMaxPhysical || (phys == -1 && !isSource)) return false;
    out.physical[k] = phys;
    out.valid[k] = GetInt(rec + kValidAt + 4 * k) != 0;
    out.status[k] = isSource ? GetInt(rec + kStatusAt + 4 * k) != 0 : 0;
  }
  out.icon = GetInt(rec + (isSource ? kSourceIconAt : kDestinationIconAt));
  // -1 is the lowest icon number accepted; no upper limit is checked here.
  return out.icon >= -1;
}

// Name, valid levels, then physical indexes (stored only on valid levels),
// status levels and icon: the order the image's rules need.
void ApplyObject(const ObjectRecord& r, CLogicalRouterObject& obj) {
  obj.SetName(r.name);
  obj.SetValidLevels(r.valid);
  for (int k = 0; k < kLevels; ++k) obj.SetPhysicalIndex(k, r.physical[k]);
  obj.SetIcon(r.icon);
}

// Writes only what sources and destinations share; the caller adds the icon, and for a source the
// status levels, at that type's own offsets.
void WriteObject(const CLogicalRouterObject& obj, std::uint8_t* rec) {
  WriteName(rec, kNameBytes, obj.GetName());
  int valid[kLevels];
  obj.GetValidLevels(valid);
  for (int k = 0; k < kLevels; ++k) {
    PutInt(rec + kPhysicalAt + 4 * k, obj.GetPhysicalIndex(k));
    PutInt(rec + kValidAt + 4 * k, valid[k] ? 1 : 0);
  }
}

}  // namespace

std::size_t SourceBytes(const CRouterImage& image) {
  return static_cast<std::size_t>(image.GetSourceCount()) * kSourceRecord;
}

std::size_t DestinationBytes(const CRouterImage& image) {
  return static_cast<std::size_t>(image.GetDestinationCount()) * kDestinationRecord;
}

// Covers the records alone; a push carries a header with the count in front of them.
std::size_t CategoryPullBytes(const CNX_CategoryNameManager& names) {
  return static_cast<std::size_t>(names.GetCount()) * kCategoryRecord;
}

// One record holds the names of the same input on all levels, so the level with the most inputs
// decides: levels with 12 and 40 inputs need 40 records.
int StatusNameRecords(const CRouterImage& image) {
  int c = 0;
  for (int k = 0; k < kLevels; ++k)
    if (image.GetPhysicalSourceCount(k) > c) c = image.GetPhysicalSourceCount(k);
  return c;
}

std::size_t StatusNameBytes(const CRouterImage& image) {
  return static_cast<std::size_t>(StatusNameRecords(image)) * kStatusRecord;
}

int PullSources(const CRouterImage& image, std::uint8_t* data, std::size_t size) {
  const int count = image.GetSourceCount();
  // A null buffer is accepted when there is nothing to write.
  if (!CountFits(count, kSourceRecord, size) || (count && !data)) return kOutOfRange;
  for (int i = 0; i < count; ++i) {
    const CLogicalSource* src = image.GetLogicalSource(i);
    std::uint8_t* rec = data + kSourceRecord * i;
    WriteObject(*src, rec);
    int status[kLevels];
    src->GetStatusLevels().ToArray(status);
    for (int k = 0; k < kLevels; ++k) PutInt(rec + kStatusAt + 4 * k, status[k]);
    PutInt(rec + kSourceIconAt, src->GetIcon());
  }
  return kOk;
}

int PullDestinations(const CRouterImage& image, std::uint8_t* data, std::size_t size) {
  const int count = image.GetDestinationCount();
  if (!CountFits(count, kDestinationRecord, size) || (count && !data)) return kOutOfRange;
  for (int i = 0; i < count; ++i) {
    const CLogicalDestination* dst = image.GetLogicalDestination(i);
    std::uint8_t* rec = data + kDestinationRecord * i;
    WriteObject(*dst, rec);
    PutInt(rec + kDestinationIconAt, dst->GetIcon());
  }
  return kOk;
}

int PullCategories(const CNX_CategoryNameManager& names, std::uint8_t* data, std::size_t size) {
  const int count = names.GetCount();
  if (!CountFits(count, kCategoryRecord, size) || (count && !data)) return kOutOfRange;
  for (int i = 0; i < count; ++i) {
    CNX_CategoryRecord rec;
    names.GetAt(i)->ToRecord(rec);
    // Going through a local record lets the buffer have any alignment.
    std::memcpy(data + kCategoryRecord * i, &rec, kCategoryRecord);
  }
  return kOk;
}

int PullPhysicalSize(const CRouterImage& image, std::uint8_t* data, std::size_t size) {
  if (size < kPhysicalSizeBytes || !data) return kOutOfRange;
  for (int k = 0; k < kLevels; ++k) {
    PutInt(data + 4 * k, image.GetPhysicalSourceCount(k));
    // Destination counts follow the source counts from byte 64: level 2 has its source count at
    // byte 8 and its destination count at byte 72.
    PutInt(data + 64 + 4 * k, image.GetPhysicalDestinationCount(k));
  }
  return kOk;
}

int PullStatusNames(const CRouterImage& image, std::uint8_t* data, std::size_t size) {
  const int c = StatusNameRecords(image);
  if (!CountFits(c, kStatusRecord, size) || (c && !data)) return kOutOfRange;
  const CNX_StatusNames& names = image.GetStatusNames();
  int counts[kLevels];
  SourceCounts(image, counts);
  // WriteRecords fills every field of a level below its inputs, and the
  // fields are the whole record: only the fields past a shorter level's
  // inputs are zeroed here, not the megabytes of a full database twice.
  static_assert(kStatusFlagAt == kLevels * kNameField && kStatusRecord == kStatusFlagAt + 4 * kLevels,
                "a status record is its names and flags");
  for (int k = 0; k < kLevels; ++k) {
    // With 12 inputs on this level and 40 records, records 12 to 39 are cleared for it. The clamp
    // keeps a negative count from indexing before the buffer.
    for (int i = std::max(counts[k], 0); i < c; ++i) {
      std::uint8_t* record = data + kStatusRecord * static_cast<std::size_t>(i);
      std::memset(record + kNameField * k, 0, kNameField);
      std::memset(record + kStatusFlagAt + 4 * k, 0, 4);
    }
  }
  names.WriteRecords(data, c, kStatusRecord, kStatusFlagAt, counts);
  return kOk;
}

int PushSources(const std::uint8_t* data, std::size_t size, CRouterImage& image) {
  const int count = image.GetSourceCount();
  if (!CountFits(count, kSourceRecord, size) || (count && !data)) return kOutOfRange;
  // First pass decodes into recs, second pass applies, so one bad record among many leaves every
  // source as it was.
  std::vector<ObjectRecord> recs(count);
  for (int i = 0; i < count; ++i)
    if (!ReadObject(data + kSourceRecord * i, true, recs[i])) return kOutOfRange;
  for (int i = 0; i < count; ++i) {
    CLogicalSource* src = image.GetLogicalSource(i);
    ApplyObject(recs[i], *src);
    // Status levels are set here and not in ApplyObject, because only sources have them.
    CNXBitFlag status;
    status.SetFromArray(recs[i].status);
    src->SetStatusLevels(status);
  }
  return kOk;
}

int PushDestinations(const std::uint8_t* data, std::size_t size, CRouterImage& image) {
  const int count = image.GetDestinationCount();
  if (!CountFits(count, kDestinationRecord, size) || (count && !data)) return kOutOfRange;
  std::vector<ObjectRecord> recs(count);
  for (int i = 0; i < count; ++i)
    if (!ReadObject(data + kDestinationRecord * i, false, recs[i])) return kOutOfRange;
  for (int i = 0; i < count; ++i) ApplyObject(recs[i], *image.GetLogicalDestination(i));
  return kOk;
}

int PushCategories(const std::uint8_t* data, std::size_t size, CNX_CategoryNameManager& names) {
  // Must come first: it lets the count be read and keeps size - kCategoryPushHeader below from
  // wrapping.
  if (size < kCategoryPushHeader || !data) return kOutOfRange;
  const int32_t count = GetInt(data);
  if (count < 0 || count > CNX_CategoryNameManager::kMaxIds) return kOutOfRange;
  if (!CountFits(static_cast<std::size_t>(count), kCategoryRecord, size - kCategoryPushHeader))
    return kOutOfRange;
  struct Entry {
    int id;
    char name[kNameField];
  };
  std::vector<Entry> entries(count);
  std::vector<bool> used(CNX_CategoryNameManager::kMaxIds, false);
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* rec = data + kCategoryPushHeader + kCategoryRecord * i;
    const int id = GetInt(rec);
    // A repeated id refuses the whole push, so the order of the entries cannot decide which name
    // wins.
    if (id < 0 || id > kMaxCategoryId || used[id]) return kOutOfRange;
    used[id] = true;
    entries[i].id = id;
    ReadName(rec + 4, kNameBytes, entries[i].name);
  }
  // The push replaces the whole set; ids it leaves out are gone, and a count of 0 empties the
  // list.
  names.RemoveAll();
  for (const Entry& e : entries) names.AddEntry(e.id, e.name);
  return kOk;
}

int PushPhysicalSize(const std::uint8_t* data, std::size_t size, CRouterImage& image) {
  if (size < kPhysicalSizeBytes || !data) return kOutOfRange;
  int src[kLevels], dst[kLevels];
  for (int k = 0; k < kLevels; ++k) {
    src[k] = GetInt(data + 4 * k);
    dst[k] = GetInt(data + 64 + 4 * k);
    // A count may equal kMaxPhysical, unlike a physical number, which must stay below it.
    if (src[k] < 0 || src[k] > kMaxPhysical || dst[k] < 0 || dst[k] > kMaxPhysical) return kOutOfRange;
  }
  image.SetPhysicalCounts(src, dst);
  return kOk;
}

int PushStatusNames(const std::uint8_t* data, std::size_t size, CRouterImage& image) {
  // The record count follows the image's present physical sizes, so a push of new sizes has to
  // come before the names that belong to them.
  const int c = StatusNameRecords(image);
  if (!CountFits(c, kStatusRecord, size) || (c && !data)) return kOutOfRange;
  CNX_StatusNames& names = image.GetStatusNames();
  int counts[kLevels];
  SourceCounts(image, counts);
  // Names go straight into the image's table, with no separate checking pass; counts passes on how
  // many inputs each level has.
  names.ReadRecords(data, c, kStatusRecord, kStatusFlagAt, counts);
  return kOk;
}

}  // namespace engine::quillon
