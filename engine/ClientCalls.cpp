// Client stubs of the logical-database calls: each packs its arguments,
// sends its request to the host and unpacks the answer. Without a host a
// call answers -6 (codes), 0 (counts and flags) or an empty text.

#include <cstring>
#include <string>

#include "common/NX_CategoryInfo.h"
#include "engine/EngineCodes.h"
#include "engine/RequestChannel.h"
#include "engine/RequestCodes.h"
#include "engine/RouterEngine.h"

namespace {

// Copies a text answer into a caller's buffer of at least `field` bytes.
void CopyText(const engine::Reply& r, char* out, size_t field) {
  // The text is emptied before the reply is looked at, so a lost or negative answer can't leave
  // the caller with old contents.
  if (!out) return;
  out[0] = 0;
  if (!r.delivered || r.result < 0) return;
  engine::PayloadReader in = r.Reader();
  in.Text(out, field);
}

// Stores a name under a logical number. A null name answers kOutOfRange and an overlong one
// kTooLong, both before anything is sent. The key window travels with the request, not among the
// packed arguments.
int SetName(int code, int index, const char* name, HWND key) {
  if (!name || engine::SentTextTooLong(name)) return name ? engine::kTooLong : engine::kOutOfRange;
  return engine::ReplyCode(engine::EngineCall(code, key, engine::RequestArgs().Int(index).Text(name).bytes));
}

// The buffer must hold kNameField bytes, since no size is passed in. The text is filled first and
// the code returned after, so on a negative result the caller holds an empty text and the reason.
// The request goes out with window 0.
int GetName(int code, int index, char* out) {
  if (!out) return engine::kOutOfRange;
  const engine::Reply r = engine::EngineCall(code, 0, engine::RequestArgs().Int(index).bytes);
  CopyText(r, out, engine::kNameField);
  return engine::ReplyCode(r);
}

// The 16 in the parameter is not enforced by the language: the call reads kLevels ints through the
// pointer, so the caller's array must be at least that long.
int SetValid(int code, int index, const int levels[16], HWND key) {
  if (!levels) return engine::kOutOfRange;
  return engine::ReplyCode(
      engine::EngineCall(code, key, engine::RequestArgs().Int(index).Ints(levels, engine::kLevels).bytes));
}

int GetValid(int code, int index, int levels[16]) {
  if (!levels) return engine::kOutOfRange;
  const engine::Reply r = engine::EngineCall(code, 0, engine::RequestArgs().Int(index).bytes);
  // Cleared before the result is tested, so after a failed call the caller sees zeros and not the
  // values of an earlier one.
  for (int i = 0; i < engine::kLevels; ++i) levels[i] = 0;
  if (!r.delivered || r.result != engine::kOk) return engine::ReplyCode(r);
  engine::PayloadReader in = r.Reader();
  // Unpacked into a local array first: a payload that can't be read in full leaves the zeros in
  // place instead of a half-filled list.
  int v[engine::kLevels];
  in.Ints(v, engine::kLevels);
  if (in.Ok())
    for (int i = 0; i < engine::kLevels; ++i) levels[i] = v[i];
  return engine::kOk;
}

// Fetches the next record of a list. The request carries no position, just the code and the
// window. The answer is 1 when a record was copied and 0 in every other case, so 0 ends a loop
// whether the list ran out or the host is gone.
int NextName(int code, void* record, HWND hwnd) {
  if (!record) return 0;
  const engine::Reply r = engine::EngineCall(code, hwnd);
  if (!r.delivered || r.result != 1) return 0;
  engine::PayloadReader in = r.Reader();
  // Read into a local record, so the caller's memory stays as it was unless the whole record
  // arrived. That memory must hold a full CNX_CategoryRecord, because the void pointer carries no
  // size.
  CNX_CategoryRecord rec;
  if (!in.Raw(&rec, sizeof rec)) return 0;
  // Ends the name by force, so a name that fills its field can still be used as a C string.
  rec.name[sizeof rec.name - 1] = 0;
  std::memcpy(record, &rec, sizeof rec);
  return 1;
}

// Works as GetName does, except that the caller's window goes along with the request.
int GetCatName(int code, int id, char* out, HWND hwnd) {
  if (!out) return engine::kOutOfRange;
  const engine::Reply r = engine::EngineCall(code, hwnd, engine::RequestArgs().Int(id).bytes);
  CopyText(r, out, engine::kNameField);
  return engine::ReplyCode(r);
}

// Refuses a bad name before sending, with the literal codes -2 for null and -4 for too long,
// unlike SetName with its named codes.
int AddName(int code, const char* name, HWND key) {
  if (!name) return -2;
  if (engine::SentTextTooLong(name)) return -4;
  return engine::ReplyCode(engine::EngineCall(code, key, engine::RequestArgs().Text(name).bytes));
}

// The built-in icon table: the default icon list of a new database.
const char* const kIconNames[] = {
    "IDI_VTR",        "IDI_ATR",       "IDI_CAM",        "IDI_ESSMO",      "IDI_MIC",
    "IDI_SAT",        "IDI_SPKR",      "IDI_BARS",       "IDI_HEADPHONE",  "IDI_LASER",
    "IDI_MUSIC",      "IDI_NBC",       "IDI_CABLEBOX",   "IDI_CDPLAYR2",   "IDI_CD01",
    "IDI_SPKR2",      "IDI_MIC2",      "IDI_BLK_SILENCE", "IDI_BLACK",     "IDI_CART",
    "IDI_UPLINK",     "IDI_DOWNLINK",  "IDI_SIDELINK",   "IDI_EDITOR",     "IDI_PRODUCTION",
    "IDI_SILENCE",    "IDI_WEATHER_RADAR", "IDI_PAINT1", "IDI_PAINT2",     "IDI_PAINT3",
    "IDI_TIME_CODE",  "IDI_TONE_GEN",  "IDI_VH1",        "IDI_ENC",        "IDI_MTV",
    "IDI_PROC",       "IDI_UKLIVING",  "IDI_EXIT",       "IDI_BRIDGE",     "IDI_INTERSTATE",
    "IDI_OVERPASS",   "IDI_DOCTOR",    "IDI_PATIENT",
};
// Follows the table by itself: 43 entries now, so valid numbers run from 0 to 42. The position of
// an entry is its icon number in GetSourceIcon, so inserting or reordering names changes which
// icon a number selects.
constexpr int kIconCount = sizeof kIconNames / sizeof kIconNames[0];

}  // namespace

// ---- logical sources and destinations

int GetSourceName(int source, char* out, HWND) { return GetName(engine::kReqGetSourceName, source, out); }
// The window parameter is unnamed because it is ignored: GetName sends 0 in its place.
int GetDestinationName(int destination, char* out, HWND) {
  return GetName(engine::kReqGetDestinationName, destination, out);
}
int SetSourceName(int source, const char* name, HWND key) {
  return SetName(engine::kReqSetSourceName, source, name, key);
}
int SetDestinationName(int destination, const char* name, HWND key) {
  return SetName(engine::kReqSetDestinationName, destination, name, key);
}
// A result of 0 can mean an empty database or no host; the caller can't tell the two apart here.
int GetLogicalSources(HWND) { return engine::ReplyOrZero(engine::EngineCall(engine::kReqGetLogicalSources, 0)); }
int GetLogicalDestinations(HWND) {
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqGetLogicalDestinations, 0));
}
int SetLogicalSources(int count, HWND key) {
  // The count is sent as given, with no range check on this side.
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqSetLogicalSources, key, engine::RequestArgs().Int(count).bytes));
}
int SetLogicalDestinations(int count, HWND key) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqSetLogicalDestinations, key, engine::RequestArgs().Int(count).bytes));
}
// Ties a logical source to a physical one on a single level. The arguments are packed as level,
// logical number, physical number; the three are plain ints, so swapping them would still compile.
int SetPhysicalSource(int level, int source, int physical, HWND key) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetPhysicalSource, key,
                                              engine::RequestArgs().Int(level).Int(source).Int(physical).bytes));
}
int SetPhysicalDestination(int level, int destination, int physical, HWND key) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetPhysicalDestination, key,
                                              engine::RequestArgs().Int(level).Int(destination).Int(physical).bytes));
}
// Looks the other way from SetPhysicalSource: a level and a physical number go in and the logical
// number comes back. It shares the return value with the error codes, so test for a negative value
// before using it as an index.
int GetLogicalSource(int level, int physical, HWND) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqGetLogicalSource, 0, engine::RequestArgs().Int(level).Int(physical).bytes));
}
int GetLogicalDestination(int level, int physical, HWND) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqGetLogicalDestination, 0, engine::RequestArgs().Int(level).Int(physical).bytes));
}
int SetSourceValidLevels(int source, const int levels[16], HWND key) {
  return SetValid(engine::kReqSetSourceValidLevels, source, levels, key);
}
int SetDestinationValidLevels(int destination, const int levels[16], HWND key) {
  return SetValid(engine::kReqSetDestinationValidLevels, destination, levels, key);
}
int GetSourceValidLevels(int source, int levels[16], HWND) {
  return GetValid(engine::kReqGetSourceValidLevels, source, levels);
}
int GetDestinationValidLevels(int destination, int levels[16], HWND) {
  return GetValid(engine::kReqGetDestinationValidLevels, destination, levels);
}
int SetSourceIcon(int source, int icon, HWND key) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqSetSourceIcon, key, engine::RequestArgs().Int(source).Int(icon).bytes));
}
int SetDestinationIcon(int destination, int icon, HWND key) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqSetDestinationIcon, key, engine::RequestArgs().Int(destination).Int(icon).bytes));
}
int GetSourceIconNumber(int source, HWND) {
  const engine::Reply r =
      engine::EngineCall(engine::kReqGetSourceIconNumber, 0, engine::RequestArgs().Int(source).bytes);
  // Answers -1 without a host, not the usual -6. A delivered result is passed on unchanged,
  // negative ones included.
  return r.delivered ? r.result : -1;
}
int GetDestinationIconNumber(int destination, HWND) {
  const engine::Reply r =
      engine::EngineCall(engine::kReqGetDestinationIconNumber, 0, engine::RequestArgs().Int(destination).bytes);
  return r.delivered ? r.result : -1;
}

HENGINEICON GetSourceIcon(int source, HWND) {
  const engine::Reply r = engine::EngineCall(engine::kReqGetSourceIcon, 0, engine::RequestArgs().Int(source).bytes);
  // The number comes from outside this process, so it is checked against the table before it is
  // used as an index.
  if (!r.delivered || r.result < 0 || r.result >= kIconCount) return nullptr;
  // The handle is the address of a table entry, not a Windows icon. Number 2 yields the address of
  // the third entry, which GetEngineIconName turns into IDI_CAM. It points to static data, so it
  // is never freed and means nothing in another process.
  return static_cast<HENGINEICON>(&kIconNames[r.result]);
}

const char* GetEngineIconName(HENGINEICON icon) {
  const auto* p = static_cast<const char* const*>(icon);
  // Checks that the handle points into the table before reading through it; a null handle gets a
  // null name.
  if (p < kIconNames || p >= kIconNames + kIconCount) return nullptr;
  return *p;
}

// ---- physical sizes and status names

int GetPhysicalSources(int level, HWND) {
  return engine::ReplyOrZero(
      engine::EngineCall(engine::kReqGetPhysicalSources, 0, engine::RequestArgs().Int(level).bytes));
}
int GetPhysicalDestinations(int level, HWND) {
  return engine::ReplyOrZero(
      engine::EngineCall(engine::kReqGetPhysicalDestinations, 0, engine::RequestArgs().Int(level).bytes));
}

// Physical names are found by level and number together, so this packs two ints where GetName
// packs one. The buffer needs kNameField bytes here too.
int GetPhysSourceName(int level, int physical, char* out, HWND) {
  if (!out) return engine::kOutOfRange;
  const engine::Reply r =
      engine::EngineCall(engine::kReqGetPhysSourceName, 0, engine::RequestArgs().Int(level).Int(physical).bytes);
  CopyText(r, out, engine::kNameField);
  return engine::ReplyCode(r);
}

// Applies the same checks and codes as SetName, then packs the level ahead of the number and the
// name.
int SetPhysSourceName(int level, int physical, const char* name, HWND key) {
  if (!name || engine::SentTextTooLong(name)) return name ? engine::kTooLong : engine::kOutOfRange;
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetPhysSourceName, key,
                                              engine::RequestArgs().Int(level).Int(physical).Text(name).bytes));
}

// Without a host this answers 0, the same as for a name that is not dirty.
int IsPhysStatusNameDirty(int level, int physical, HWND) {
  return engine::ReplyOrZero(
      engine::EngineCall(engine::kReqIsPhysStatusNameDirty, 0, engine::RequestArgs().Int(level).Int(physical).bytes));
}

int SetPhysStatusNameDirty(int level, int physical, int flag, HWND key) {
  // The flag is sent as it is, not reduced to 0 or 1.
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetPhysStatusNameDirty, key,
                                              engine::RequestArgs().Int(level).Int(physical).Int(flag).bytes));
}

// ---- category and index names

int GetCategoryNameCount(HWND hwnd) {
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqGetCategoryNameCount, hwnd));
}
// Call this before a walk through the categories, then GetNextCategoryName with the same window
// until it answers 0.
int RewindCategoryNames(HWND hwnd) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqRewindCategoryNames, hwnd));
}
int GetNextCategoryName(void* record, HWND hwnd) { return NextName(engine::kReqGetNextCategoryName, record, hwnd); }
int GetCategoryName(int id, char* out, HWND hwnd) { return GetCatName(engine::kReqGetCategoryName, id, out, hwnd); }
int AddCategoryName(const char* name, HWND key) { return AddName(engine::kReqAddCategoryName, name, key); }
int GetIndexNameCount(HWND hwnd) {
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqGetIndexNameCount, hwnd));
}
int RewindIndexNames(HWND hwnd) { return engine::ReplyCode(engine::EngineCall(engine::kReqRewindIndexNames, hwnd)); }
// Index names use the same record type as categories but their own request codes, so rewind them
// with RewindIndexNames.
int GetNextIndexName(void* record, HWND hwnd) { return NextName(engine::kReqGetNextIndexName, record, hwnd); }
int GetIndexName(int id, char* out, HWND hwnd) { return GetCatName(engine::kReqGetIndexName, id, out, hwnd); }
int AddIndexName(const char* name, HWND key) { return AddName(engine::kReqAddIndexName, name, key); }

// ---- bulk exchange

int GetQuillonSourceDefinitions(HWND hwnd) {
  // The bulk calls pack no arguments and unpack no data: the request is a code and a window, and
  // the caller learns just the result code.
  return engine::ReplyCode(engine::EngineCall(engine::kReqGetQuillonSourceDefinitions, hwnd));
}
int SetQuillonSourceDefinitions(HWND key) {
  // The Set calls of this group pass the key window where the Get calls pass the caller's own.
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetQuillonSourceDefinitions, key));
}
int GetQuillonDestinationDefinitions(HWND hwnd) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqGetQuillonDestinationDefinitions, hwnd));
}
int SetQuillonDestinationDefinitions(HWND key) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetQuillonDestinationDefinitions, key));
}
int GetQuillonCategoryDefinitions(HWND hwnd) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqGetQuillonCategoryDefinitions, hwnd));
}
int SetQuillonCategoryDefinitions(HWND key) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetQuillonCategoryDefinitions, key));
}
int GetQuillonIndexDefinitions(HWND hwnd) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqGetQuillonIndexDefinitions, hwnd));
}
int SetQuillonIndexDefinitions(HWND key) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetQuillonIndexDefinitions, key));
}
int GetQuillonPhysicalSize(HWND hwnd) {
  // Returns a result code like its neighbours, not a size; the sizes themselves come from
  // GetPhysicalSources and GetPhysicalDestinations.
  return engine::ReplyCode(engine::EngineCall(engine::kReqGetQuillonPhysicalSize, hwnd));
}
int SetQuillonPhysicalSize(HWND key) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetQuillonPhysicalSize, key));
}
int GetQuillonStatusNames(HWND hwnd) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqGetQuillonStatusNames, hwnd));
}
int SetQuillonStatusNames(HWND key) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetQuillonStatusNames, key));
}
