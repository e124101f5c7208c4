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

using namespace engine;

namespace {

// Longest text a stub sends: a longer one is refused here as too long, so
// a caller's unterminated buffer is never read far.
constexpr int kMaxSentText = 1024;

struct Args {
  std::vector<uint8_t> bytes;
  PayloadWriter w{&bytes};
  Args& Int(int v) {
    w.Int(v);
    return *this;
  }
  Args& Text(const char* s) {
    w.Text(s);
    return *this;
  }
  Args& Ints(const int* v, int n) {
    w.Ints(v, n);
    return *this;
  }
};

int Code(const Reply& r) { return r.delivered ? r.result : kNotConnected; }
int Count(const Reply& r) { return r.delivered ? r.result : 0; }

bool TextTooLong(const char* s) {
  return s && strnlen(s, kMaxSentText + 1) > static_cast<size_t>(kMaxSentText);
}

// Copies a text answer into a caller's buffer of at least `field` bytes.
void CopyText(const Reply& r, char* out, size_t field) {
  if (!out) return;
  out[0] = 0;
  if (!r.delivered || r.result < 0) return;
  PayloadReader in = r.Reader();
  const std::string s = in.Text(field - 1);
  if (!in.Ok()) return;
  std::memcpy(out, s.c_str(), s.size() + 1);
}

int SetName(int code, int index, const char* name, HWND key) {
  if (!name || TextTooLong(name)) return name ? kTooLong : kOutOfRange;
  return Code(EngineCall(code, key, Args().Int(index).Text(name).bytes));
}

int GetName(int code, int index, char* out) {
  if (!out) return kOutOfRange;
  const Reply r = EngineCall(code, 0, Args().Int(index).bytes);
  CopyText(r, out, kNameField);
  return Code(r);
}

int SetValid(int code, int index, const int levels[16], HWND key) {
  if (!levels) return kOutOfRange;
  return Code(EngineCall(code, key, Args().Int(index).Ints(levels, kLevels).bytes));
}

int GetValid(int code, int index, int levels[16]) {
  if (!levels) return kOutOfRange;
  const Reply r = EngineCall(code, 0, Args().Int(index).bytes);
  for (int i = 0; i < kLevels; ++i) levels[i] = 0;
  if (!r.delivered || r.result != kOk) return Code(r);
  PayloadReader in = r.Reader();
  int v[kLevels];
  in.Ints(v, kLevels);
  if (in.Ok())
    for (int i = 0; i < kLevels; ++i) levels[i] = v[i];
  return kOk;
}

int NextName(int code, void* record, HWND hwnd) {
  if (!record) return 0;
  const Reply r = EngineCall(code, hwnd);
  if (!r.delivered || r.result != 1) return 0;
  PayloadReader in = r.Reader();
  CNX_CategoryRecord rec;
  if (!in.Raw(&rec, sizeof rec)) return 0;
  rec.name[sizeof rec.name - 1] = 0;
  std::memcpy(record, &rec, sizeof rec);
  return 1;
}

int GetCatName(int code, int id, char* out, HWND hwnd) {
  if (!out) return kOutOfRange;
  const Reply r = EngineCall(code, hwnd, Args().Int(id).bytes);
  CopyText(r, out, kNameField);
  return Code(r);
}

int AddName(int code, const char* name, HWND key) {
  if (!name) return -2;
  if (TextTooLong(name)) return -4;
  return Code(EngineCall(code, key, Args().Text(name).bytes));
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
constexpr int kIconCount = sizeof kIconNames / sizeof kIconNames[0];

}  // namespace

// ---- logical sources and destinations

int GetSourceName(int source, char* out, HWND) { return GetName(kReqGetSourceName, source, out); }
int GetDestinationName(int destination, char* out, HWND) {
  return GetName(kReqGetDestinationName, destination, out);
}
int SetSourceName(int source, const char* name, HWND key) {
  return SetName(kReqSetSourceName, source, name, key);
}
int SetDestinationName(int destination, const char* name, HWND key) {
  return SetName(kReqSetDestinationName, destination, name, key);
}
int GetLogicalSources(HWND) { return Count(EngineCall(kReqGetLogicalSources, 0)); }
int GetLogicalDestinations(HWND) { return Count(EngineCall(kReqGetLogicalDestinations, 0)); }
int SetLogicalSources(int count, HWND key) {
  return Code(EngineCall(kReqSetLogicalSources, key, Args().Int(count).bytes));
}
int SetLogicalDestinations(int count, HWND key) {
  return Code(EngineCall(kReqSetLogicalDestinations, key, Args().Int(count).bytes));
}
int SetPhysicalSource(int level, int source, int physical, HWND key) {
  return Code(EngineCall(kReqSetPhysicalSource, key, Args().Int(level).Int(source).Int(physical).bytes));
}
int SetPhysicalDestination(int level, int destination, int physical, HWND key) {
  return Code(
      EngineCall(kReqSetPhysicalDestination, key, Args().Int(level).Int(destination).Int(physical).bytes));
}
int GetLogicalSource(int level, int physical, HWND) {
  return Code(EngineCall(kReqGetLogicalSource, 0, Args().Int(level).Int(physical).bytes));
}
int GetLogicalDestination(int level, int physical, HWND) {
  return Code(EngineCall(kReqGetLogicalDestination, 0, Args().Int(level).Int(physical).bytes));
}
int SetSourceValidLevels(int source, const int levels[16], HWND key) {
  return SetValid(kReqSetSourceValidLevels, source, levels, key);
}
int SetDestinationValidLevels(int destination, const int levels[16], HWND key) {
  return SetValid(kReqSetDestinationValidLevels, destination, levels, key);
}
int GetSourceValidLevels(int source, int levels[16], HWND) {
  return GetValid(kReqGetSourceValidLevels, source, levels);
}
int GetDestinationValidLevels(int destination, int levels[16], HWND) {
  return GetValid(kReqGetDestinationValidLevels, destination, levels);
}
int SetSourceIcon(int source, int icon, HWND key) {
  return Code(EngineCall(kReqSetSourceIcon, key, Args().Int(source).Int(icon).bytes));
}
int SetDestinationIcon(int destination, int icon, HWND key) {
  return Code(EngineCall(kReqSetDestinationIcon, key, Args().Int(destination).Int(icon).bytes));
}
int GetSourceIconNumber(int source, HWND) {
  const Reply r = EngineCall(kReqGetSourceIconNumber, 0, Args().Int(source).bytes);
  return r.delivered ? r.result : -1;
}
int GetDestinationIconNumber(int destination, HWND) {
  const Reply r = EngineCall(kReqGetDestinationIconNumber, 0, Args().Int(destination).bytes);
  return r.delivered ? r.result : -1;
}

HENGINEICON GetSourceIcon(int source, HWND) {
  const Reply r = EngineCall(kReqGetSourceIcon, 0, Args().Int(source).bytes);
  if (!r.delivered || r.result < 0 || r.result >= kIconCount) return nullptr;
  return static_cast<HENGINEICON>(&kIconNames[r.result]);
}

const char* GetEngineIconName(HENGINEICON icon) {
  const auto* p = static_cast<const char* const*>(icon);
  if (p < kIconNames || p >= kIconNames + kIconCount) return nullptr;
  return *p;
}

// ---- physical sizes and status names

int GetPhysicalSources(int level, HWND) {
  return Count(EngineCall(kReqGetPhysicalSources, 0, Args().Int(level).bytes));
}
int GetPhysicalDestinations(int level, HWND) {
  return Count(EngineCall(kReqGetPhysicalDestinations, 0, Args().Int(level).bytes));
}

int GetPhysSourceName(int level, int physical, char* out, HWND) {
  if (!out) return kOutOfRange;
  const Reply r = EngineCall(kReqGetPhysSourceName, 0, Args().Int(level).Int(physical).bytes);
  CopyText(r, out, kNameField);
  return Code(r);
}

int SetPhysSourceName(int level, int physical, const char* name, HWND key) {
  if (!name || TextTooLong(name)) return name ? kTooLong : kOutOfRange;
  return Code(EngineCall(kReqSetPhysSourceName, key, Args().Int(level).Int(physical).Text(name).bytes));
}

int IsPhysStatusNameDirty(int level, int physical, HWND) {
  return Count(EngineCall(kReqIsPhysStatusNameDirty, 0, Args().Int(level).Int(physical).bytes));
}

int SetPhysStatusNameDirty(int level, int physical, int flag, HWND key) {
  return Code(EngineCall(kReqSetPhysStatusNameDirty, key, Args().Int(level).Int(physical).Int(flag).bytes));
}

// ---- category and index names

int GetCategoryNameCount(HWND hwnd) { return Count(EngineCall(kReqGetCategoryNameCount, hwnd)); }
int RewindCategoryNames(HWND hwnd) { return Code(EngineCall(kReqRewindCategoryNames, hwnd)); }
int GetNextCategoryName(void* record, HWND hwnd) { return NextName(kReqGetNextCategoryName, record, hwnd); }
int GetCategoryName(int id, char* out, HWND hwnd) { return GetCatName(kReqGetCategoryName, id, out, hwnd); }
int AddCategoryName(const char* name, HWND key) { return AddName(kReqAddCategoryName, name, key); }
int GetIndexNameCount(HWND hwnd) { return Count(EngineCall(kReqGetIndexNameCount, hwnd)); }
int RewindIndexNames(HWND hwnd) { return Code(EngineCall(kReqRewindIndexNames, hwnd)); }
int GetNextIndexName(void* record, HWND hwnd) { return NextName(kReqGetNextIndexName, record, hwnd); }
int GetIndexName(int id, char* out, HWND hwnd) { return GetCatName(kReqGetIndexName, id, out, hwnd); }
int AddIndexName(const char* name, HWND key) { return AddName(kReqAddIndexName, name, key); }

// ---- bulk exchange

int GetQuillonSourceDefinitions(HWND hwnd) { return Code(EngineCall(kReqGetQuillonSourceDefinitions, hwnd)); }
int SetQuillonSourceDefinitions(HWND key) { return Code(EngineCall(kReqSetQuillonSourceDefinitions, key)); }
int GetQuillonDestinationDefinitions(HWND hwnd) {
  return Code(EngineCall(kReqGetQuillonDestinationDefinitions, hwnd));
}
int SetQuillonDestinationDefinitions(HWND key) {
  return Code(EngineCall(kReqSetQuillonDestinationDefinitions, key));
}
int GetQuillonCategoryDefinitions(HWND hwnd) { return Code(EngineCall(kReqGetQuillonCategoryDefinitions, hwnd)); }
int SetQuillonCategoryDefinitions(HWND key) { return Code(EngineCall(kReqSetQuillonCategoryDefinitions, key)); }
int GetQuillonIndexDefinitions(HWND hwnd) { return Code(EngineCall(kReqGetQuillonIndexDefinitions, hwnd)); }
int SetQuillonIndexDefinitions(HWND key) { return Code(EngineCall(kReqSetQuillonIndexDefinitions, key)); }
int GetQuillonPhysicalSize(HWND hwnd) { return Code(EngineCall(kReqGetQuillonPhysicalSize, hwnd)); }
int SetQuillonPhysicalSize(HWND key) { return Code(EngineCall(kReqSetQuillonPhysicalSize, key)); }
int GetQuillonStatusNames(HWND hwnd) { return Code(EngineCall(kReqGetQuillonStatusNames, hwnd)); }
int SetQuillonStatusNames(HWND key) { return Code(EngineCall(kReqSetQuillonStatusNames, key)); }
