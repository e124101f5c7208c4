// Client stubs of the salvo, preset and GPI calls: each packs its arguments,
// sends its request to the host and unpacks the answer. Without a host a
// call answers -6 (codes), 0 (counts and flags) or an empty text, and
// counts[2] come back as 0.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/NX_BulkMappings.h"
#include "common/NX_MemoryMappedFile.h"
#include "engine/EngineCodes.h"
#include "engine/EngineLog.h"
#include "engine/NX_GPI_Interface.h"
#include "engine/RequestChannel.h"
#include "engine/RequestCodes.h"
#include "engine/RouterEngine.h"
#include "engine/RouterService.h"
#include "engine/SalvoStorePayload.h"
#include "platform/com/ComError.h"

namespace {

// Fills the caller's counts from an answer (zeros when there is none).
void ReadCounts(const engine::Reply& r, int counts[2]) {
  // The counts are cleared before the reply is looked at, and both integers are decoded before
  // either is stored. An undelivered or short answer therefore leaves 0 and 0, never one real
  // count beside a stale one. The reply's result code plays no part here, so a refusal that
  // carries counts still hands them over. A null array is allowed and means the caller does not
  // want them.
  if (!counts) return;
  counts[0] = counts[1] = 0;
  if (!r.delivered) return;
  engine::PayloadReader in = r.Reader();
  const int destinations = in.Int();
  const int blocked = in.Int();
  if (!in.Ok()) return;
  counts[0] = destinations;
  counts[1] = blocked;
}

}  // namespace

// ---- salvos

int GetSalvoCount(HWND hwnd, int flag) {
  return engine::ReplyOrZero(
      engine::EngineCall(engine::kReqGetSalvoCount, hwnd, engine::RequestArgs().Int(flag).bytes));
}

// The position is an index into the host's list, not an id. A walk runs from 0 to GetSalvoCount -
// 1, but each step is its own request, so the list may change on the way and -1 has to be handled.
int GetSalvoID(HWND hwnd, int position, int flag) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqGetSalvoID, hwnd, engine::RequestArgs().Int(position).Int(flag).bytes));
}

int GetSalvoName(HWND hwnd, int salvo, char* out, int flag) {
  if (!out) return engine::kOutOfRange;
  // Emptied before the request, so a missing host, a refusal or an undecodable answer leaves an
  // empty text.
  out[0] = 0;
  const engine::Reply r =
      engine::EngineCall(engine::kReqGetSalvoName, hwnd, engine::RequestArgs().Int(salvo).Int(flag).bytes);
  if (r.delivered && r.result == engine::kOk) {
    engine::PayloadReader in = r.Reader();
    const std::string name = in.Text(engine::kNameChars);
    // size() + 1 copies the terminator as well, so out needs room for 21 bytes. If decoding fails,
    // out stays empty although the reply's own code is still returned.
    if (in.Ok()) std::memcpy(out, name.c_str(), name.size() + 1);
  }
  return engine::ReplyCode(r);
}

// The checks run in order of flag, null name and length, all before a request is made. The id is
// judged by the host alone, so a name that is too long answers -3 even when the salvo does not
// exist. strnlen looks at 21 bytes at most: 20 characters pass, 21 or more give 21 and are
// refused.
int SetSalvoName(HWND hwnd, int salvo, const char* name, int flag) {
  if (flag == 0) return engine::kNotFound;
  if (!name) return engine::kOutOfRange;
  // A name longer than 20 characters is refused here, so an unterminated
  // buffer is never read far.
  if (strnlen(name, engine::kNameChars + 1) > static_cast<size_t>(engine::kNameChars)) return engine::kTooLong;
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqSetSalvoName, hwnd, engine::RequestArgs().Int(salvo).Text(name).Int(flag).bytes));
}

// One request for each place. To read a whole salvo, GetSalvoCrosspoints needs a single request.
int GetSalvoCrosspoint(HWND hwnd, int salvo, int level, int destination, int flag) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqGetSalvoCrosspoint, hwnd,
                         engine::RequestArgs().Int(salvo).Int(level).Int(destination).Int(flag).bytes));
}

// A null out is accepted with capacity 0, which asks for the number stored without copying. A
// caller may size its array from that and call again, but the salvo can change between the two
// calls.
int GetSalvoCrosspoints(HWND hwnd, int salvo, SalvoPoint* out, int capacity, int flag) {
  if (capacity < 0 || (capacity > 0 && !out)) return engine::kOutOfRange;
  // Only the words the answer counts are read.
  CNX_MemoryMappedFile* mapping =
      CNX_BulkMappings::AcquireForAnswer(engine::kSalvoPointsMapping, engine::kSalvoPointsBytes);
  // The mapping has to be in place before the request goes out, because the crosspoints come back
  // through it and the reply carries only their count.
  const auto* words = mapping ? static_cast<const uint32_t*>(mapping->MapView()) : nullptr;
  if (!words) return engine::kNotFound;
  const int count = engine::ReplyCode(
      engine::EngineCall(engine::kReqGetSalvoCrosspoints, hwnd, engine::RequestArgs().Int(salvo).Int(flag).bytes));
  if (count <= 0) return count;
  // The mapping's size counted in 32-bit words. It caps the loop together with count and capacity,
  // so neither the view nor the caller's array is overrun whatever count the answer gives.
  const int room = static_cast<int>(mapping->GetSize() / sizeof(uint32_t));
  const int copied = std::min({count, capacity, room});
  for (int i = 0; i < copied; ++i) {
    // Each word holds the level in bits 0-3, the destination in bits 4-17 and the source plus one
    // in bits 18-31. For example 0x280052 gives level 2, destination 5 and a source field of 10,
    // which is source 9.
    const uint32_t w = words[i];
    out[i].level = static_cast<int>(w & 0xFu);
    out[i].destination = static_cast<int>((w >> 4) & 0x3FFFu);
    // The offset of one lets an unsigned field carry -1: a stored 0 becomes -1 and the largest
    // value, 16383, becomes 16382.
    out[i].source = static_cast<int>((w >> 18) & 0x3FFFu) - 1;
  }
  // This is the number stored, not the number copied. A caller must limit its own loop to
  // capacity.
  return count;
}

// Here the flag comes before the salvo, both in the parameters and in the request, unlike the
// neighbouring calls. Both are plain ints, so swapped arguments would compile unnoticed.
BOOL IsSalvoIDValid(HWND hwnd, int flag, int salvo) {
  return engine::ReplyOrZero(
             engine::EngineCall(engine::kReqIsSalvoIDValid, hwnd, engine::RequestArgs().Int(flag).Int(salvo).bytes))
             ? TRUE
             : FALSE;
}

// 0 is a valid id, so failures have to stay negative. Folding a missing host to 0 would look like
// a new salvo 0.
int NewSalvo(HWND hwnd, int flag) {
  return engine::ReplyCode(engine::EngineCall(engine::kReqNewSalvo, hwnd, engine::RequestArgs().Int(flag).bytes));
}

int DeleteSalvo(HWND hwnd, int salvo, int flag) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqDeleteSalvo, hwnd, engine::RequestArgs().Int(salvo).Int(flag).bytes));
}

int ClearSalvoCrossPoints(HWND hwnd, int salvo, int flag) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqClearSalvoCrossPoints, hwnd, engine::RequestArgs().Int(salvo).Int(flag).bytes));
}

int CopyRouterStateToSalvo(HWND hwnd, int salvo, int flag) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqCopyRouterStateToSalvo, hwnd, engine::RequestArgs().Int(salvo).Int(flag).bytes));
}

// The source salvo goes first and the target second, and the request keeps that order. Swapping
// them would overwrite the salvo meant to be copied. FALSE also covers a missing host.
BOOL CopySalvo(HWND hwnd, int fromSalvo, int toSalvo, int flag) {
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqCopySalvo, hwnd,
                                engine::RequestArgs().Int(fromSalvo).Int(toSalvo).Int(flag).bytes)) ? TRUE : FALSE;
}

BOOL MergeSalvo(HWND hwnd, int fromSalvo, int toSalvo, int flag) {
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqMergeSalvo, hwnd,
                                engine::RequestArgs().Int(fromSalvo).Int(toSalvo).Int(flag).bytes)) ? TRUE : FALSE;
}

// FALSE is also the answer without a host, so it does not prove that the salvo is saved.
BOOL IsSalvoModified(HWND hwnd, int salvo, int flag) {
  return engine::ReplyOrZero(
             engine::EngineCall(engine::kReqIsSalvoModified, hwnd, engine::RequestArgs().Int(salvo).Int(flag).bytes))
             ? TRUE
             : FALSE;
}

BOOL IsAnySalvoModified(HWND hwnd, int flag) {
  return engine::ReplyOrZero(
             engine::EngineCall(engine::kReqIsAnySalvoModified, hwnd, engine::RequestArgs().Int(flag).bytes))
             ? TRUE
             : FALSE;
}

// The request carries no window and no arguments, since it concerns the host's whole salvo store.
int WriteSalvoFile() { return engine::ReplyCode(engine::EngineCall(engine::kReqWriteSalvoFile, 0)); }

int ReadSalvoFile() { return engine::ReplyCode(engine::EngineCall(engine::kReqReadSalvoFile, 0)); }

int GetSalvoFileFault(char* path, int pathSize, char* keptAs, int keptSize) {
  if (path && pathSize > 0) path[0] = 0;
  if (keptAs && keptSize > 0) keptAs[0] = 0;
  const engine::Reply r = engine::EngineCall(engine::kReqGetSalvoFileFault, 0);
  // A fault is a negative result. An undelivered request also ends here as 0, with both texts
  // already emptied above.
  if (!r.delivered || r.result >= 0) return 0;
  // A host without the request answers with no path: nothing to tell.
  engine::PayloadReader in = r.Reader();
  const std::string file = in.Text();
  const std::string aside = in.Text();
  // Only the first path is required. An empty second one is a valid answer, meaning that no copy
  // could be kept.
  if (!in.Ok() || file.empty()) return 0;
  // Cuts the text to the buffer and always terminates it: 12 characters into a buffer of 10 give 9
  // characters and the terminator. A null or zero-sized buffer is skipped, so a caller may ask for
  // one of the two paths.
  auto copy = [](const std::string& text, char* out, int size) {
    if (!out || size <= 0) return;
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = 0;
  };
  copy(file, path, pathSize);
  copy(aside, keptAs, keptSize);
  return r.result;
}

int RevertSalvo(HWND hwnd, int salvo, int flag) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqRevertSalvo, hwnd, engine::RequestArgs().Int(salvo).Int(flag).bytes));
}

int NotifySalvosChanged(HWND hwnd, int flag) {
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqNotifySalvosChanged, hwnd, engine::RequestArgs().Int(flag).bytes));
}

// Kind 0 is refused in this stub and in the two below without asking the host. The kind used here
// has to be passed again to EndSalvoEdit.
BOOL BeginSalvoEdit(HWND hwnd, int salvo, int kind) {
  if (kind == 0) return FALSE;
  return engine::ReplyOrZero(
             engine::EngineCall(engine::kReqBeginSalvoEdit, hwnd, engine::RequestArgs().Int(salvo).Int(kind).bytes))
             ? TRUE
             : FALSE;
}

int EndSalvoEdit(HWND hwnd, int salvo, int kind) {
  if (kind == 0) return 0;
  return engine::ReplyOrZero(
      engine::EngineCall(engine::kReqEndSalvoEdit, hwnd, engine::RequestArgs().Int(salvo).Int(kind).bytes));
}

BOOL IsSalvoBeingEdited(HWND hwnd, int salvo, int kind) {
  if (kind == 0) return FALSE;
  return engine::ReplyOrZero(
             engine::EngineCall(engine::kReqIsSalvoBeingEdited, hwnd, engine::RequestArgs().Int(salvo).Int(kind).bytes))
             ? TRUE
             : FALSE;
}

int FireSalvo(HWND hwnd, int salvo, int flag, int override, int counts[2]) {
  const engine::Reply r =
      engine::EngineCall(engine::kReqFireSalvo, hwnd, engine::RequestArgs().Int(salvo).Int(flag).Int(override).bytes);
  // Read before the code is returned and whatever that code is, so the caller's counts are set on
  // failure too.
  ReadCounts(r, counts);
  return engine::ReplyCode(r);
}

// The routing view is not needed: the salvo object already works inside
// the configuration it selected. A failing service call throws; it answers
// false like every other failure, and the host's store is left as it was.
bool LoadSalvos(IRoutingView*, ISalvo* salvos) {
  if (!salvos) return false;
  std::vector<CNX_SalvoRecord> records;
  try {
    VARIANT ids, names, owners, levels, destinations, sources;
    salvos->ReadSalvos(&ids, &names, &owners, &levels, &destinations, &sources);
    // The service's columns form two tables. Ids and names have one row per salvo; owners, levels,
    // destinations and sources have one row per crosspoint, the owner being the salvo's id. Ids 3
    // and 7 with owners 3 and 3 mean two crosspoints in salvo 3 and an empty salvo 7.
    std::vector<int> idColumn, ownerColumn, levelColumn, destinationColumn, sourceColumn;
    std::vector<CString> nameColumn;
    // The lengths must agree within each table, because the loops below index every column by the
    // length of its first one.
    if (FAILED(ReadLongSafeArray(ids, idColumn)) || FAILED(ReadStringSafeArray(names, nameColumn)) ||
        FAILED(ReadLongSafeArray(owners, ownerColumn)) || FAILED(ReadLongSafeArray(levels, levelColumn)) ||
        FAILED(ReadLongSafeArray(destinations, destinationColumn)) ||
        FAILED(ReadLongSafeArray(sources, sourceColumn)) || idColumn.size() != nameColumn.size() ||
        ownerColumn.size() != levelColumn.size() || ownerColumn.size() != destinationColumn.size() ||
        ownerColumn.size() != sourceColumn.size()) {
      engine::EngineLog("engine: LoadSalvos: the service's salvo columns do not agree");
      return false;
    }
    for (size_t i = 0; i < idColumn.size(); ++i) {
      CNX_SalvoRecord rec;
      rec.id = idColumn[i];
      rec.SetName(nameColumn[i]);
      records.push_back(std::move(rec));
    }
    for (size_t i = 0; i < ownerColumn.size(); ++i) {
      auto owner = std::find_if(records.begin(), records.end(),
                                [&](const CNX_SalvoRecord& r) { return r.id == ownerColumn[i]; });
      const int level = levelColumn[i];
      const int destination = destinationColumn[i];
      const int source = sourceColumn[i];
      // The range test comes before the narrowing casts, which would otherwise wrap silently:
      // level 256 would turn into 0. One unknown owner or unfit value rejects the whole load, and
      // nothing has been sent to the host by then.
      if (owner == records.end() || !engine::SalvoPointFits(level, destination, source)) {
        engine::EngineLog("engine: LoadSalvos: crosspoint %zu (salvo %d, level %d, destination %d, source %d) does "
                          "not fit the store", i, ownerColumn[i], level, destination, source);
        return false;
      }
      CNX_SalvoCrosspointRecord x;
      x.level = static_cast<uint8_t>(level);
      x.destination = static_cast<uint16_t>(destination);
      x.source = static_cast<int16_t>(source);
      owner->crosspoints.push_back(x);
    }
  } catch (const CComError& e) {
    engine::EngineLog("engine: LoadSalvos: %s", e.ErrorMessage().c_str());
    return false;
  }
  if (!engine::SalvoStoreFits(records)) {
    engine::EngineLog("engine: LoadSalvos: the service's %zu salvos do not fit the store", records.size());
    return false;
  }
  // Serialised into a local buffer first, so the size is known and compared with the mapping
  // before a byte of the mapping is written.
  std::vector<uint8_t> store;
  engine::PayloadWriter writer(&store);
  engine::WriteSalvoStore(writer, records);
  CNX_MemoryMappedFile* mapping = CNX_BulkMappings::Acquire(engine::kSalvoStoreMapping, engine::kSalvoStoreBytes);
  void* view = mapping ? mapping->MapView() : nullptr;
  if (!view || store.size() > static_cast<size_t>(mapping->GetSize())) {
    engine::EngineLog("engine: LoadSalvos: the salvo store of %zu bytes does not fit its mapping", store.size());
    return false;
  }
  std::memcpy(view, store.data(), store.size());
  engine::RequestArgs args;
  // The mapping may be larger than the data, so the request tells the host how many bytes count.
  // It must follow the copy, since the host reads the mapping when it handles the request.
  args.w.UInt(static_cast<uint32_t>(store.size()));
  return engine::ReplyCode(engine::EngineCall(engine::kReqSetSalvoStore, 0, args.bytes)) == engine::kOk;
}

// Crosspoints at destinations the database no longer has stay behind.
bool SaveSalvos(IRoutingView*, ISalvo* salvos, int destinationCount) {
  if (!salvos) return false;
  // Acquired before the request, because the host answers with the store in this mapping and only
  // its byte count in the reply.
  CNX_MemoryMappedFile* mapping = CNX_BulkMappings::Acquire(engine::kSalvoStoreMapping, engine::kSalvoStoreBytes);
  const void* view = mapping ? mapping->MapView() : nullptr;
  if (!view) return false;
  const engine::Reply r = engine::EngineCall(engine::kReqGetSalvoStore, 0);
  if (engine::ReplyCode(r) != engine::kOk) return false;
  engine::PayloadReader answer = r.Reader();
  const uint32_t bytes = answer.UInt();
  // The count comes from the other process, so it is held against the mapping's size before a
  // reader is laid over the view.
  if (!answer.Ok() || bytes > mapping->GetSize()) return false;
  engine::PayloadReader in(static_cast<const uint8_t*>(view), bytes);
  std::vector<CNX_SalvoRecord> records;
  if (!engine::ReadSalvoStore(in, records)) {
    engine::EngineLog("engine: SaveSalvos: the host's salvo store could not be read");
    return false;
  }
  std::vector<int> ids, owners, levels, destinations, sources;
  std::vector<CString> names;
  for (const CNX_SalvoRecord& rec : records) {
    // Every salvo gets its id and name row, even when it has no crosspoints or all of them are
    // dropped below.
    ids.push_back(rec.id);
    names.emplace_back(rec.name);
    for (const CNX_SalvoCrosspointRecord& x : rec.crosspoints) {
      // With a count of 64, destinations 0-63 are kept and 64 is dropped. A count of 0 sends the
      // salvos without crosspoints.
      if (x.destination >= destinationCount) continue;
      owners.push_back(rec.id);
      levels.push_back(x.level);
      destinations.push_back(x.destination);
      sources.push_back(x.source);
    }
  }
  VARIANT idColumn, nameColumn, ownerColumn, levelColumn, destinationColumn, sourceColumn;
  // All six columns are built before the service is called, so a failed array means nothing is
  // written. An empty vector becomes an empty VARIANT, which LoadSalvos reads back as an empty
  // column.
  if (FAILED(MakeLongSafeArray(ids, &idColumn)) || FAILED(MakeStringSafeArray(names, &nameColumn)) ||
      FAILED(MakeLongSafeArray(owners, &ownerColumn)) || FAILED(MakeLongSafeArray(levels, &levelColumn)) ||
      FAILED(MakeLongSafeArray(destinations, &destinationColumn)) ||
      FAILED(MakeLongSafeArray(sources, &sourceColumn)))
    return false;
  try {
    salvos->WriteSalvos(idColumn, nameColumn, ownerColumn, levelColumn, destinationColumn, sourceColumn);
  } catch (const CComError& e) {
    engine::EngineLog("engine: SaveSalvos: %s", e.ErrorMessage().c_str());
    return false;
  }
  return true;
}

// ---- presets

int SelectPresetMode(HWND hwnd, int salvo, int flag, int counts[2]) {
  const engine::Reply r =
      engine::EngineCall(engine::kReqSelectPresetMode, hwnd, engine::RequestArgs().Int(salvo).Int(flag).bytes);
  ReadCounts(r, counts);
  // 0 stands for a missing host as well as for no free slot.
  return engine::ReplyOrZero(r);
}

int ReleasePresetMode(HWND hwnd) {
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqReleasePresetMode, hwnd));
}

int TakePreset(HWND hwnd, int override, int counts[2]) {
  const engine::Reply r = engine::EngineCall(engine::kReqTakePreset, hwnd, engine::RequestArgs().Int(override).bytes);
  ReadCounts(r, counts);
  return engine::ReplyCode(r);
}

// Slots belong to the engine and not to a window, so the request goes out with a null window.
BOOL IsPresetActive(int slot) {
  return engine::ReplyOrZero(engine::EngineCall(engine::kReqIsPresetActive, 0, engine::RequestArgs().Int(slot).bytes))
             ? TRUE
             : FALSE;
}

// ---- GPI

int GetGpiState(int group, int index) { return engine::CNX_GPI_Interface().GetState(group, index); }

// Bad values are refused here without a request. The upper limit keeps the state within the high
// 16 bits of the change message: index 5 with state 3 travels as 196613. Reading goes straight
// through CNX_GPI_Interface, while a write passes through the host, which tells the windows.
int SetGpiState(int group, int index, int state) {
  if (!engine::CNX_GPI_Interface::IsValid(group, index) || state < 0 || state > engine::CNX_GPI_Interface::kMaxState)
    return engine::kOutOfRange;
  return engine::ReplyCode(
      engine::EngineCall(engine::kReqSetGpiState, 0, engine::RequestArgs().Int(group).Int(index).Int(state).bytes));
}
