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

using namespace engine;

namespace {

// Fills the caller's counts from an answer (zeros when there is none).
void ReadCounts(const Reply& r, int counts[2]) {
  if (!counts) return;
  counts[0] = counts[1] = 0;
  if (!r.delivered) return;
  PayloadReader in = r.Reader();
  const int destinations = in.Int();
  const int blocked = in.Int();
  if (!in.Ok()) return;
  counts[0] = destinations;
  counts[1] = blocked;
}

}  // namespace

// ---- salvos

int GetSalvoCount(HWND hwnd, int flag) {
  return ReplyOrZero(EngineCall(kReqGetSalvoCount, hwnd, RequestArgs().Int(flag).bytes));
}

int GetSalvoID(HWND hwnd, int position, int flag) {
  return ReplyCode(EngineCall(kReqGetSalvoID, hwnd, RequestArgs().Int(position).Int(flag).bytes));
}

int GetSalvoName(HWND hwnd, int salvo, char* out, int flag) {
  if (!out) return kOutOfRange;
  out[0] = 0;
  const Reply r = EngineCall(kReqGetSalvoName, hwnd, RequestArgs().Int(salvo).Int(flag).bytes);
  if (r.delivered && r.result == kOk) {
    PayloadReader in = r.Reader();
    const std::string name = in.Text(kNameChars);
    if (in.Ok()) std::memcpy(out, name.c_str(), name.size() + 1);
  }
  return ReplyCode(r);
}

int SetSalvoName(HWND hwnd, int salvo, const char* name, int flag) {
  if (flag == 0) return kNotFound;
  if (!name) return kOutOfRange;
  // A name longer than 20 characters is refused here, so an unterminated
  // buffer is never read far.
  if (strnlen(name, kNameChars + 1) > static_cast<size_t>(kNameChars)) return kTooLong;
  return ReplyCode(EngineCall(kReqSetSalvoName, hwnd, RequestArgs().Int(salvo).Text(name).Int(flag).bytes));
}

int GetSalvoCrosspoint(HWND hwnd, int salvo, int level, int destination, int flag) {
  return ReplyCode(
      EngineCall(kReqGetSalvoCrosspoint, hwnd, RequestArgs().Int(salvo).Int(level).Int(destination).Int(flag).bytes));
}

int GetSalvoCrosspoints(HWND hwnd, int salvo, SalvoPoint* out, int capacity, int flag) {
  if (capacity < 0 || (capacity > 0 && !out)) return kOutOfRange;
  CNX_MemoryMappedFile* mapping = CNX_BulkMappings::Acquire(kSalvoPointsMapping, kSalvoPointsBytes);
  const auto* words = mapping ? static_cast<const uint32_t*>(mapping->MapView()) : nullptr;
  if (!words) return kNotFound;
  const int count = ReplyCode(EngineCall(kReqGetSalvoCrosspoints, hwnd, RequestArgs().Int(salvo).Int(flag).bytes));
  if (count <= 0) return count;
  const int room = static_cast<int>(mapping->GetSize() / sizeof(uint32_t));
  const int copied = std::min({count, capacity, room});
  for (int i = 0; i < copied; ++i) {
    const uint32_t w = words[i];
    out[i].level = static_cast<int>(w & 0xFu);
    out[i].destination = static_cast<int>((w >> 4) & 0x3FFFu);
    out[i].source = static_cast<int>((w >> 18) & 0x3FFFu) - 1;
  }
  return count;
}

BOOL IsSalvoIDValid(HWND hwnd, int flag, int salvo) {
  return ReplyOrZero(EngineCall(kReqIsSalvoIDValid, hwnd, RequestArgs().Int(flag).Int(salvo).bytes)) ? TRUE : FALSE;
}

int NewSalvo(HWND hwnd, int flag) { return ReplyCode(EngineCall(kReqNewSalvo, hwnd, RequestArgs().Int(flag).bytes)); }

int DeleteSalvo(HWND hwnd, int salvo, int flag) {
  return ReplyCode(EngineCall(kReqDeleteSalvo, hwnd, RequestArgs().Int(salvo).Int(flag).bytes));
}

int ClearSalvoCrossPoints(HWND hwnd, int salvo, int flag) {
  return ReplyCode(EngineCall(kReqClearSalvoCrossPoints, hwnd, RequestArgs().Int(salvo).Int(flag).bytes));
}

int CopyRouterStateToSalvo(HWND hwnd, int salvo, int flag) {
  return ReplyCode(EngineCall(kReqCopyRouterStateToSalvo, hwnd, RequestArgs().Int(salvo).Int(flag).bytes));
}

BOOL CopySalvo(HWND hwnd, int fromSalvo, int toSalvo, int flag) {
  return ReplyOrZero(EngineCall(kReqCopySalvo, hwnd,
                                RequestArgs().Int(fromSalvo).Int(toSalvo).Int(flag).bytes)) ? TRUE : FALSE;
}

BOOL MergeSalvo(HWND hwnd, int fromSalvo, int toSalvo, int flag) {
  return ReplyOrZero(EngineCall(kReqMergeSalvo, hwnd,
                                RequestArgs().Int(fromSalvo).Int(toSalvo).Int(flag).bytes)) ? TRUE : FALSE;
}

BOOL IsSalvoModified(HWND hwnd, int salvo, int flag) {
  return ReplyOrZero(EngineCall(kReqIsSalvoModified, hwnd, RequestArgs().Int(salvo).Int(flag).bytes)) ? TRUE : FALSE;
}

BOOL IsAnySalvoModified(HWND hwnd, int flag) {
  return ReplyOrZero(EngineCall(kReqIsAnySalvoModified, hwnd, RequestArgs().Int(flag).bytes)) ? TRUE : FALSE;
}

int WriteSalvoFile() { return ReplyCode(EngineCall(kReqWriteSalvoFile, 0)); }

int ReadSalvoFile() { return ReplyCode(EngineCall(kReqReadSalvoFile, 0)); }

int RevertSalvo(HWND hwnd, int salvo, int flag) {
  return ReplyCode(EngineCall(kReqRevertSalvo, hwnd, RequestArgs().Int(salvo).Int(flag).bytes));
}

int NotifySalvosChanged(HWND hwnd, int flag) {
  return ReplyCode(EngineCall(kReqNotifySalvosChanged, hwnd, RequestArgs().Int(flag).bytes));
}

BOOL BeginSalvoEdit(HWND hwnd, int salvo, int kind) {
  if (kind == 0) return FALSE;
  return ReplyOrZero(EngineCall(kReqBeginSalvoEdit, hwnd, RequestArgs().Int(salvo).Int(kind).bytes)) ? TRUE : FALSE;
}

int EndSalvoEdit(HWND hwnd, int salvo, int kind) {
  if (kind == 0) return 0;
  return ReplyOrZero(EngineCall(kReqEndSalvoEdit, hwnd, RequestArgs().Int(salvo).Int(kind).bytes));
}

BOOL IsSalvoBeingEdited(HWND hwnd, int salvo, int kind) {
  if (kind == 0) return FALSE;
  return ReplyOrZero(EngineCall(kReqIsSalvoBeingEdited, hwnd, RequestArgs().Int(salvo).Int(kind).bytes)) ? TRUE : FALSE;
}

int FireSalvo(HWND hwnd, int salvo, int flag, int override, int counts[2]) {
  const Reply r = EngineCall(kReqFireSalvo, hwnd, RequestArgs().Int(salvo).Int(flag).Int(override).bytes);
  ReadCounts(r, counts);
  return ReplyCode(r);
}

bool LoadSalvos(IRoutingView* view, ISalvo* salvos) {
  EngineLog("engine: LoadSalvos(%p, %p): the router service is not available", static_cast<void*>(view),
            static_cast<void*>(salvos));
  return false;
}

bool SaveSalvos(IRoutingView* view, ISalvo* salvos, int destinationCount) {
  EngineLog("engine: SaveSalvos(%p, %p, %d): the router service is not available", static_cast<void*>(view),
            static_cast<void*>(salvos), destinationCount);
  return false;
}

// ---- presets

int SelectPresetMode(HWND hwnd, int salvo, int flag, int counts[2]) {
  const Reply r = EngineCall(kReqSelectPresetMode, hwnd, RequestArgs().Int(salvo).Int(flag).bytes);
  ReadCounts(r, counts);
  return ReplyOrZero(r);
}

int ReleasePresetMode(HWND hwnd) { return ReplyOrZero(EngineCall(kReqReleasePresetMode, hwnd)); }

int TakePreset(HWND hwnd, int override, int counts[2]) {
  const Reply r = EngineCall(kReqTakePreset, hwnd, RequestArgs().Int(override).bytes);
  ReadCounts(r, counts);
  return ReplyCode(r);
}

BOOL IsPresetActive(int slot) {
  return ReplyOrZero(EngineCall(kReqIsPresetActive, 0, RequestArgs().Int(slot).bytes)) ? TRUE : FALSE;
}

// ---- GPI

int GetGpiState(int group, int index) { return CNX_GPI_Interface().GetState(group, index); }

int SetGpiState(int group, int index, int state) {
  if (!CNX_GPI_Interface::IsValid(group, index) || state < 0 || state > CNX_GPI_Interface::kMaxState)
    return kOutOfRange;
  return ReplyCode(EngineCall(kReqSetGpiState, 0, RequestArgs().Int(group).Int(index).Int(state).bytes));
}
