/*
 * Answers client requests on salvos, presets, the salvo file and GPI states, and stores takes for
 * windows that edit a salvo or hold a preset. Handles names the accepted codes and Handle passes
 * them to handlers, which read ctx.in, work on m_store or m_presets and return a code, with
 * further results in ctx.out. What a window is doing lives in its WindowEntry, whose mode,
 * previousMode, salvoId, salvoKind and presetSlot must stay consistent with each other and with
 * the preset slots. Windows learn of changes through queued crosspoint statuses and broadcast
 * messages.
 */
#include "engine/server/SalvoService.h"

#include <cstring>
#include <vector>

#include "common/NX_MemoryMappedFile.h"
#include "common/RouterDbFileResult.h"
#include "engine/EngineCodes.h"
#include "engine/EngineLog.h"
#include "engine/NX_GPI_Interface.h"
#include "engine/RequestCodes.h"
#include "engine/SalvoStorePayload.h"
#include "engine/SharedSection.h"
#include "engine/server/EngineServer.h"
#include "platform/win/Messages.h"

namespace engine {

namespace {

// Kinds of salvo edit are independent editor classes 1-255.
constexpr int kMaxEditKind = 255;

}  // namespace

// Windows gives the same message number to every program that registers the same string, so a
// client must register these same two strings to recognise the broadcasts sent by NotifyAll.
CSalvoService::CSalvoService(CEngineServer& server)
    : m_server(server),
      m_msgDBChanged(RegisterWindowMessage(kMsgDBChanged)),
      m_msgGpiChanged(RegisterWindowMessage(kMsgGpiChanged)) {}

// This list and the switch in Handle must agree: a code accepted here without a case there is
// answered with kOutOfRange.
bool CSalvoService::Handles(int code) {
  switch (code) {
    case kReqGetSalvoCount:
    case kReqGetSalvoID:
    case kReqGetSalvoName:
    case kReqSetSalvoName:
    case kReqGetSalvoCrosspoint:
    case kReqGetSalvoCrosspoints:
    case kReqIsSalvoIDValid:
    case kReqNewSalvo:
    case kReqDeleteSalvo:
    case kReqClearSalvoCrossPoints:
    case kReqCopyRouterStateToSalvo:
    case kReqCopySalvo:
    case kReqMergeSalvo:
    case kReqIsSalvoModified:
    case kReqIsAnySalvoModified:
    case kReqWriteSalvoFile:
    case kReqReadSalvoFile:
    case kReqRevertSalvo:
    case kReqNotifySalvosChanged:
    case kReqGetSalvoStore:
    case kReqSetSalvoStore:
    case kReqBeginSalvoEdit:
    case kReqEndSalvoEdit:
    case kReqIsSalvoBeingEdited:
    case kReqFireSalvo:
    case kReqSelectPresetMode:
    case kReqReleasePresetMode:
    case kReqTakePreset:
    case kReqIsPresetActive:
    case kReqSetGpiState:
    case kReqGetSalvoFileFault:
      return true;
    default:
      return false;
  }
}

int CSalvoService::Handle(RequestContext& ctx) {
  switch (ctx.code) {
    case kReqGetSalvoCount: return OnGetSalvoCount(ctx);
    case kReqGetSalvoID: return OnGetSalvoID(ctx);
    case kReqGetSalvoName: return OnGetSalvoName(ctx);
    case kReqSetSalvoName: return OnSetSalvoName(ctx);
    case kReqGetSalvoCrosspoint: return OnGetSalvoCrosspoint(ctx);
    case kReqGetSalvoCrosspoints: return OnGetSalvoCrosspoints(ctx);
    case kReqIsSalvoIDValid: return OnIsSalvoIDValid(ctx);
    case kReqNewSalvo: return OnNewSalvo(ctx);
    case kReqDeleteSalvo: return OnDeleteSalvo(ctx);
    case kReqClearSalvoCrossPoints: return OnClearSalvoCrossPoints(ctx);
    case kReqCopyRouterStateToSalvo: return OnCopyRouterStateToSalvo(ctx);
    case kReqCopySalvo:
    case kReqMergeSalvo: return OnCopyOrMergeSalvo(ctx);
    case kReqIsSalvoModified: return OnIsSalvoModified(ctx);
    case kReqIsAnySalvoModified: return OnIsAnySalvoModified(ctx);
    case kReqWriteSalvoFile: return OnWriteSalvoFile(ctx);
    case kReqReadSalvoFile: return OnReadSalvoFile(ctx);
    case kReqRevertSalvo: return OnRevertSalvo(ctx);
    case kReqNotifySalvosChanged: return OnNotifySalvosChanged(ctx);
    case kReqGetSalvoStore: return OnGetSalvoStore(ctx);
    case kReqSetSalvoStore: return OnSetSalvoStore(ctx);
    case kReqBeginSalvoEdit: return OnBeginSalvoEdit(ctx);
    case kReqEndSalvoEdit: return OnEndSalvoEdit(ctx);
    case kReqIsSalvoBeingEdited: return OnIsSalvoBeingEdited(ctx);
    case kReqFireSalvo: return OnFireSalvo(ctx);
    case kReqSelectPresetMode: return OnSelectPresetMode(ctx);
    case kReqReleasePresetMode: return OnReleasePresetMode(ctx);
    case kReqTakePreset: return OnTakePreset(ctx);
    case kReqIsPresetActive: return OnIsPresetActive(ctx);
    case kReqSetGpiState: return OnSetGpiState(ctx);
    case kReqGetSalvoFileFault: return OnGetSalvoFileFault(ctx);
    default: return kOutOfRange;
  }
}

// ---------------------------------------------------------------------------
// Salvos

int CSalvoService::OnGetSalvoCount(RequestContext& ctx) {
  const int flag = ctx.in.Int();
  // The handlers read their fields first and ask Ok once afterwards, so a value read from a short
  // request must not be acted on before this test. A zero flag refuses the request even when it is
  // well formed.
  if (!ctx.in.Ok() || flag == 0) return 0;
  return m_store.GetCount();
}

int CSalvoService::OnGetSalvoID(RequestContext& ctx) {
  const int position = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok() || flag == 0) return kNotFound;
  return m_store.GetIdAt(position);
}

int CSalvoService::OnGetSalvoName(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  const CSalvo* s = Salvo(id);
  if (!s) return kOutOfRange;
  ctx.out.Text(s->GetName());
  return kOk;
}

int CSalvoService::OnSetSalvoName(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const std::string name = ctx.in.Text(kMaxRequestText);
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  // Refused rather than cut: SetName would silently keep only the first kNameChars characters, so
  // a name of 21 is answered with kTooLong and the old name stays.
  if (static_cast<int>(name.size()) > kNameChars) return kTooLong;
  CSalvo* s = Salvo(id);
  if (!s) return kOutOfRange;
  // Only a real change marks the salvo as modified, but the broadcast below goes out for an
  // unchanged name as well.
  if (name != s->GetName()) {
    s->SetName(name.c_str());
    s->SetModified(true);
  }
  NotifyAll(m_msgDBChanged, kDBSalvoChanged, id);
  return kOk;
}

int CSalvoService::OnGetSalvoCrosspoint(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int level = ctx.in.Int();
  const int destination = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  const CSalvo* s = Salvo(id);
  if (!s) return kOutOfRange;
  // A level of 16 or a negative destination gets its own code here, because GetCrosspoint would
  // answer kNone for it, just as for a valid place that stores nothing.
  if (!CSalvo::IsValidPlace(level, destination)) return kTooLong;
  return s->GetCrosspoint(level, destination);
}

// The whole salvo goes through the caller's mapping (it can hold far more
// than a request's answer); the answer is the number of crosspoints.
int CSalvoService::OnGetSalvoCrosspoints(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  const CSalvo* s = Salvo(id);
  if (!s) return kOutOfRange;
  CNX_MemoryMappedFile mapping;
  if (!mapping.OpenExisting(kSalvoPointsMapping, ctx.callerSlot)) {
    EngineLog("engine: GetSalvoCrosspoints: the caller's mapping is missing");
    return kNotFound;
  }
  auto* words = static_cast<uint32_t*>(mapping.MapView());
  // A view that could not be mapped counts as room for no words, so the size test below also
  // covers the null pointer. The division rounds down: a mapping of 10 bytes has room for 2 words.
  // An empty salvo passes even then and answers 0.
  const size_t room = words ? static_cast<size_t>(mapping.GetSize()) / sizeof(uint32_t) : 0;
  const std::vector<SalvoCrosspoint> points = s->GetCrosspoints();
  if (points.size() > room) {
    EngineLog("engine: GetSalvoCrosspoints: the mapping of %zu words does not fit", room);
    return kNotFound;
  }
  for (size_t i = 0; i < points.size(); ++i)
    words[i] = PackSalvoPoint(points[i].level, points[i].destination, points[i].source);
  return static_cast<int>(points.size());
}

int CSalvoService::OnIsSalvoIDValid(RequestContext& ctx) {
  // In this request the flag comes before the id, the reverse of the other handlers that take
  // both; swapping the reads would test the wrong number.
  const int flag = ctx.in.Int();
  const int id = ctx.in.Int();
  if (!ctx.in.Ok() || flag == 0) return 0;
  return m_store.IsValidId(id) ? 1 : 0;
}

int CSalvoService::OnNewSalvo(RequestContext& ctx) {
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  // The store gets a test for candidate ids that tells whether a window is still in edit mode on
  // that id. Kind 0 makes it match an edit of any kind.
  const int id = m_store.Add([this](int candidate) { return IsEdited(candidate, 0); });
  if (id < 0) {
    EngineLog("engine: NewSalvo refused: the store holds %d salvos", m_store.GetCount());
    return id;
  }
  NotifyAll(m_msgDBChanged, kDBSalvosChanged, 0);
  return id;
}

int CSalvoService::OnDeleteSalvo(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  if (!m_store.Remove(id)) return kOutOfRange;
  // Whoever edited it has nothing left to edit.
  for (WindowEntry& e : m_server.Windows().Entries())
    if (e.mode == kModeSalvoEdit && e.salvoId == id) EndEdit(e);
  return kOk;
}

int CSalvoService::OnClearSalvoCrossPoints(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  CSalvo* s = Salvo(id);
  if (!s) return kOutOfRange;
  if (s->IsEmpty()) return kOk;
  // The copy has to be taken before RemoveAll, since EchoChange works out from it which places the
  // editing windows must now show as disconnected.
  const CSalvo before = *s;
  s->RemoveAll();
  s->SetModified(true);
  EchoChange(id, before, *s);
  return kOk;
}

int CSalvoService::OnCopyRouterStateToSalvo(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  CSalvo* s = Salvo(id);
  if (!s) return kOutOfRange;
  // The live crosspoints become the salvo's contents.
  const CSalvo before = *s;
  // Everything goes, including crosspoints on levels that are now disabled, which the loop below
  // does not fill again.
  s->RemoveAll();
  int enables[kLevels];
  LevelEnables(enables);
  const CRouterImage& image = m_server.Image();
  const int destinations = image.GetDestinationCount();
  for (int level = 0; level < kLevels; ++level) {
    if (!enables[level]) continue;
    for (int d = 0; d < destinations; ++d) {
      const int source = image.GetCrosspoint(level, d);
      // A place without a live source is left out instead of being stored as a disconnect, so
      // firing this salvo later does not touch that destination on that level.
      if (source >= 0) s->SetCrosspoint(level, d, source);
    }
  }
  if (!s->SameCrosspoints(before)) s->SetModified(true);
  EchoChange(id, before, *s);
  return kOk;
}

int CSalvoService::OnCopyOrMergeSalvo(RequestContext& ctx) {
  const int from = ctx.in.Int();
  const int to = ctx.in.Int();
  const int flag = ctx.in.Int();
  // This handler answers 1 for done and 0 for any refusal, not the kOk family of codes.
  if (!ctx.in.Ok() || flag == 0 || from < 0 || to < 0) return 0;
  const CSalvo* source = Salvo(from);
  CSalvo* target = Salvo(to);
  if (!source || !target) return 0;
  const CSalvo before = *target;
  if (ctx.code == kReqCopySalvo)
    target->CopyCrosspoints(*source);
  else
    target->Merge(*source);
  // Copying or merging crosspoints the target already holds leaves its modified flag as it was.
  // With 5 to destination 3 already stored, merging the same 5 to 3 changes nothing.
  if (!target->SameCrosspoints(before)) target->SetModified(true);
  // The calling window is named as well, so it receives the result even when it is not editing the
  // target.
  EchoChange(to, before, *target, ctx.window);
  return 1;
}

int CSalvoService::OnIsSalvoModified(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok() || flag == 0 || id < 0) return 0;
  return m_store.IsModified(id) ? 1 : 0;
}

int CSalvoService::OnIsAnySalvoModified(RequestContext& ctx) {
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok() || flag == 0) return 0;
  return m_store.IsAnyModified() ? 1 : 0;
}

int CSalvoService::OnWriteSalvoFile(RequestContext&) {
  const std::string db = DatabasePath();
  if (db.empty()) {
    EngineLog("engine: WriteSalvoFile: no database is open");
    return kNotFound;
  }
  return WriteBeside(db) == routerdb::kFileOk ? kOk : kNotFound;
}

int CSalvoService::OnReadSalvoFile(RequestContext&) {
  const std::string db = DatabasePath();
  if (db.empty()) {
    EngineLog("engine: ReadSalvoFile: no database is open");
    return kNotFound;
  }
  if (m_store.ReadBeside(db) != routerdb::kFileOk) return kNotFound;
  // Cleared only after a successful read; a failed one returns above and leaves the fault recorded
  // earlier for OnGetSalvoFileFault.
  m_fileFault = FileFault{};  // the file reads whole now
  NotifyAll(m_msgDBChanged, kDBSalvosChanged, 0);
  return kOk;
}

int CSalvoService::OnRevertSalvo(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  // Only the range is checked, not whether the store holds the id, so a salvo that is in the file
  // but no longer in the store can still be asked for.
  if (id < 0 || id > CNXSalvoManager::kMaxId) return kOutOfRange;
  const std::string db = DatabasePath();
  if (db.empty()) {
    EngineLog("engine: RevertSalvo: no database is open");
    return kNotFound;
  }
  if (m_store.RevertBeside(db, id) != routerdb::kFileOk) return kNotFound;
  NotifyAll(m_msgDBChanged, kDBSalvosChanged, 0);
  return kOk;
}

int CSalvoService::OnNotifySalvosChanged(RequestContext& ctx) {
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  if (flag == 0) return kNotFound;
  NotifyAll(m_msgDBChanged, kDBSalvosChanged, 0);
  return kOk;
}

// The whole store goes through the caller's mapping; the answer holds its
// byte count.
int CSalvoService::OnGetSalvoStore(RequestContext& ctx) {
  CNX_MemoryMappedFile mapping;
  if (!mapping.OpenExisting(kSalvoStoreMapping, ctx.callerSlot)) {
    EngineLog("engine: GetSalvoStore: the caller's mapping is missing");
    return kNotFound;
  }
  std::vector<uint8_t> store;
  PayloadWriter writer(&store);
  // The store is written to a private buffer first because its size is only known afterwards. If
  // it does not fit, the caller's mapping has not been touched.
  WriteSalvoStore(writer, m_store.ToRecords());
  void* view = mapping.MapView();
  if (!view || store.size() > static_cast<size_t>(mapping.GetSize())) {
    EngineLog("engine: GetSalvoStore: the store of %zu bytes does not fit the caller's mapping", store.size());
    return kOutOfRange;
  }
  std::memcpy(view, store.data(), store.size());
  ctx.out.UInt(static_cast<uint32_t>(store.size()));
  return kOk;
}

// The store is replaced only by a whole store that fits it; the clients are
// told as for any change of the salvos.
int CSalvoService::OnSetSalvoStore(RequestContext& ctx) {
  const uint32_t bytes = ctx.in.UInt();
  if (!ctx.in.Ok()) return kOutOfRange;
  CNX_MemoryMappedFile mapping;
  if (!mapping.OpenExisting(kSalvoStoreMapping, ctx.callerSlot)) {
    EngineLog("engine: SetSalvoStore: the caller's mapping is missing");
    return kNotFound;
  }
  const void* view = mapping.MapView();
  // The byte count comes from the request, not from the mapping, so it has to be held against the
  // mapping's size before the copy below reads that far.
  if (!view || bytes > mapping.GetSize()) {
    EngineLog("engine: SetSalvoStore: %u bytes do not fit the caller's mapping; the store is kept", bytes);
    return kOutOfRange;
  }
  // The caller may still write its mapping: the host reads its own copy.
  const std::vector<uint8_t> store(static_cast<const uint8_t*>(view), static_cast<const uint8_t*>(view) + bytes);
  PayloadReader in(store.data(), store.size());
  std::vector<CNX_SalvoRecord> records;
  if (!ReadSalvoStore(in, records)) {
    EngineLog("engine: SetSalvoStore: the salvos do not fit the store; it is kept");
    return kOutOfRange;
  }
  m_store.FromRecords(records);
  NotifyAll(m_msgDBChanged, kDBSalvosChanged, 0);
  return kOk;
}

int CSalvoService::OnBeginSalvoEdit(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int kind = ctx.in.Int();
  // Kind 0 must stay out of the window entries: IsEdited takes it to mean any kind, and EndEdit
  // writes it for no edit.
  if (!ctx.in.Ok() || kind <= 0 || kind > kMaxEditKind) return 0;
  WindowEntry* w = m_server.Windows().Find(ctx.window);
  const CSalvo* s = Salvo(id);
  if (!w || !s) return 0;
  // Only another window with the same kind stands in the way. Windows with kinds 1 and 2 may edit
  // one salvo together, and a window may begin its own edit again.
  if (IsEdited(id, kind, ctx.window)) {
    EngineLog("engine: window %u may not edit salvo %d: another window edits it", ctx.window, id);
    return 0;
  }
  // A window that moves its edit to another salvo keeps the mode it came from.
  if (w->mode != kModeSalvoEdit) w->previousMode = w->mode;
  w->mode = kModeSalvoEdit;
  w->salvoId = id;
  w->salvoKind = kind;
  SendSalvoView(w->hwnd, *s);
  return 1;
}

int CSalvoService::OnEndSalvoEdit(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int kind = ctx.in.Int();
  if (!ctx.in.Ok() || kind <= 0) return 0;
  WindowEntry* w = m_server.Windows().Find(ctx.window);
  // The kind must match the edit that is running, so one editor class cannot end the edit of
  // another in the same window.
  if (!w || w->mode != kModeSalvoEdit || w->salvoKind != kind) return 0;
  // The edit ends even when the caller names another salvo: a panel that
  // moved its edit may still name the one it began with.
  if (w->salvoId != id)
    EngineLog("engine: window %u ends its edit of salvo %d naming salvo %d", ctx.window, w->salvoId, id);
  EndEdit(*w);
  return 1;
}

int CSalvoService::OnIsSalvoBeingEdited(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int kind = ctx.in.Int();
  if (!ctx.in.Ok() || kind <= 0) return 0;
  // The caller's own edit is not counted: a window that alone edits the salvo gets 0 here.
  return IsEdited(id, kind, ctx.window) ? 1 : 0;
}

int CSalvoService::OnFireSalvo(RequestContext& ctx) {
  const int id = ctx.in.Int();
  const int flag = ctx.in.Int();
  const int override = ctx.in.Int();
  int counts[2] = {0, 0};
  int rc = kBadSalvo;
  const CSalvo* s = Salvo(id);
  // The flag must be exactly 1 here, while other handlers accept any value but 0.
  if (!ctx.in.Ok() || flag != 1 || !s) {
    rc = kBadSalvo;
  } else if (IsEdited(id, 0)) {
    EngineLog("engine: salvo %d not fired: a window edits it", id);
    rc = kSalvoEdited;
  } else if (const WindowEntry* w = m_server.Windows().Find(ctx.window)) {
    rc = Take(*s, w, override, counts);
  } else {
    // Takes carry the window's owner id: a window the engine does not know
    // has none.
    EngineLog("engine: salvo %d not fired: window %u is not attached", id, ctx.window);
    rc = kNotConnected;
  }
  // Both counts are written on every path, refusals included, so the answer has the same layout
  // whatever rc says. They stay 0 when no take was tried.
  ctx.out.Int(counts[0]).Int(counts[1]);
  return rc;
}

// ---------------------------------------------------------------------------
// Presets

int CSalvoService::OnSelectPresetMode(RequestContext& ctx) {
  const int salvoId = ctx.in.Int();
  const int flag = ctx.in.Int();
  int counts[2] = {0, 0};
  int rc = 0;
  WindowEntry* w = m_server.Windows().Find(ctx.window);
  // A negative id asks for an empty preset and is no error; an id of 0 or more must name a stored
  // salvo.
  const CSalvo* s = salvoId >= 0 ? Salvo(salvoId) : nullptr;
  if (!ctx.in.Ok() || flag == 0 || !w || (salvoId >= 0 && !s)) {
    rc = 0;
  } else {
    // The current mode is handed over as the one to return to, so this must run before w->mode
    // becomes kModePreset. Otherwise EndPreset would put the window back into the preset it has
    // just left.
    const int slot = m_presets.Acquire(w->hwnd, w->mode);
    if (slot < 0) {
      EngineLog("engine: window %u gets no preset: all %d slots are in use", ctx.window, CNXPresetManager::kSlots);
    } else {
      CSalvo* preset = m_presets.Preset(slot);
      // The slot may still hold crosspoints from an earlier selection, and the window has to be
      // told which of them vanish.
      const CSalvo before = *preset;
      preset->RemoveAll();
      if (s) {
        preset->CopyCrosspoints(*s);
        counts[0] = preset->GetDestinationCount();
        // The blocked count is a forecast made with the window's own owner id and no override;
        // OnTakePreset may still be called with one.
        counts[1] = CountBlocked(*preset, Requester(w, 0));
      }
      // A salvo editor's edit waits (its slot returns to mode 2, and the
      // mode before the edit stays in previousMode).
      w->mode = kModePreset;
      w->presetSlot = slot;
      std::vector<SalvoCrosspoint> gone;
      // Only places missing from the new preset are sent as disconnected. If the old one held
      // destination 5 on levels 0 and 1 and the new one holds level 0 only, level 1 goes out with
      // -1 and level 0 with its new source.
      for (const SalvoCrosspoint& x : before.GetCrosspoints())
        if (!preset->HasCrosspoint(x.level, x.destination)) gone.push_back({x.level, x.destination, -1});
      Echo(w->hwnd, kStatusPreset, gone);
      Echo(w->hwnd, kStatusPreset, preset->GetCrosspoints());
      rc = 1;
    }
  }
  ctx.out.Int(counts[0]).Int(counts[1]);
  return rc;
}

int CSalvoService::OnReleasePresetMode(RequestContext& ctx) {
  const int slot = m_presets.SlotOf(ctx.window);
  if (slot < 0) return 0;
  EndPreset(slot);
  return 1;
}

int CSalvoService::OnTakePreset(RequestContext& ctx) {
  const int override = ctx.in.Int();
  int counts[2] = {0, 0};
  int rc = kNoRouterResponse;
  const int slot = m_presets.SlotOf(ctx.window);
  if (!ctx.in.Ok() || slot < 0) {
    EngineLog("engine: TakePreset: window %u has no preset", ctx.window);
  } else {
    // The take works on a copy, so it does not depend on what happens to the slot while the
    // crosspoints are being taken.
    const CSalvo preset = *m_presets.Preset(slot);
    rc = Take(preset, m_server.Windows().Find(ctx.window), override, counts);
    // The preset ends whatever rc the take returned. Blocked crosspoints are not kept for a second
    // try; the client has to select the preset again.
    EndPreset(slot);
  }
  ctx.out.Int(counts[0]).Int(counts[1]);
  return rc;
}

int CSalvoService::OnIsPresetActive(RequestContext& ctx) {
  const int slot = ctx.in.Int();
  if (!ctx.in.Ok()) return 0;
  return m_presets.IsActive(slot) ? 1 : 0;
}

// Ends a preset for both release and take: clears its crosspoints from the window's view, gives
// the window its earlier mode back and frees the slot. The slot is released last because owner,
// contents and return mode are all read from it. If the window is already gone, the slot is still
// freed.
void CSalvoService::EndPreset(int slot) {
  const HWND owner = m_presets.OwnerOf(slot);
  const CSalvo* preset = m_presets.Preset(slot);
  if (!preset) return;
  std::vector<SalvoCrosspoint> gone = preset->GetCrosspoints();
  for (SalvoCrosspoint& x : gone) x.source = -1;
  Echo(owner, kStatusPreset, gone);
  if (WindowEntry* w = m_server.Windows().Find(owner)) {
    const int back = m_presets.ReturnModeOf(slot);
    w->presetSlot = -1;
    // The window may have begun a salvo edit from within the preset, and then the preset mode sits
    // in previousMode. Going from live status to preset to edit and then releasing the preset
    // leaves the edit running, with previousMode now live status, so EndEdit does not return to a
    // preset that no longer exists.
    if (w->mode == kModePreset)
      w->mode = back;
    else if (w->mode == kModeSalvoEdit && w->previousMode == kModePreset)
      w->previousMode = back;
  }
  m_presets.Release(slot);
}

// ---------------------------------------------------------------------------
// GPI

int CSalvoService::OnSetGpiState(RequestContext& ctx) {
  const int group = ctx.in.Int();
  const int index = ctx.in.Int();
  const int state = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  CNX_GPI_Interface gpi;
  const int rc = gpi.SetState(group, index, state);
  if (rc < 0) return rc;
  // Only a result of 1 is broadcast. Other results that are not negative also answer kOk, so the
  // caller cannot tell from the code whether the clients were notified.
  if (rc == 1) NotifyAll(m_msgGpiChanged, static_cast<WPARAM>(group), CNX_GPI_Interface::PackChange(index, state));
  return kOk;
}

// ---------------------------------------------------------------------------
// Live routing's side

int CSalvoService::StoreModeTake(WindowEntry& window, const int levels[16], int destination, int source) {
  // Sends a take into the edited salvo or the window's preset instead of the router. In any other
  // mode target stays null and the call is refused.
  CSalvo* target = nullptr;
  int flags = 0;
  if (window.mode == kModeSalvoEdit) {
    target = Salvo(window.salvoId);
    flags = kStatusSalvo;
  } else if (window.mode == kModePreset) {
    target = m_presets.Preset(m_presets.SlotOf(window.hwnd));
    flags = kStatusPreset;
  }
  if (!target || !levels) return kNoRouterResponse;
  // Level 0 is only a filler to get the destination checked. The loop below keeps its levels in
  // range, so SetCrosspoint cannot refuse there and its result needs no test.
  if (!CSalvo::IsValidPlace(0, destination) || !CSalvo::IsValidSource(source)) return kNoRouterResponse;
  std::vector<SalvoCrosspoint> stored;
  for (int level = 0; level < kLevels; ++level) {
    if (!levels[level]) continue;
    target->SetCrosspoint(level, destination, source);
    stored.push_back({level, destination, source});
  }
  // A preset is never marked, as the flag speaks of the salvo file. For a salvo, any stored
  // crosspoint sets it, even one equal to what was there.
  if (flags == kStatusSalvo && !stored.empty()) target->SetModified(true);
  Echo(window.hwnd, flags, stored);
  return kOk;
}

int CSalvoService::QueryModeDestination(const WindowEntry& window, int level, int destination) {
  // A window in preset mode gets -1 here too. Within an edit, -1 can mean an unknown salvo, an
  // empty place or a stored disconnect.
  if (window.mode != kModeSalvoEdit) return -1;
  const CSalvo* s = m_store.Find(window.salvoId);
  return s ? s->GetCrosspoint(level, destination) : -1;
}

void CSalvoService::ForgetWindow(const WindowEntry& window) {
  const int slot = m_presets.SlotOf(window.hwnd);
  if (slot < 0) return;
  EngineLog("engine: preset slot %d of window %u freed as the window left", slot, window.hwnd);
  // Releases the slot directly instead of through EndPreset: a window that is leaving needs
  // neither statuses nor a mode to return to.
  m_presets.Release(slot);
}

// ---------------------------------------------------------------------------
// Files

void CSalvoService::LoadBeside(const std::string& databasePath) {
  // Store and fault are both cleared before reading, so neither the salvos nor the fault of a
  // database loaded earlier carries over to this one.
  m_store.Reset();
  m_fileFault = FileFault{};
  const int r = m_store.ReadBeside(databasePath);
  if (r == routerdb::kFileOk) return;
  m_fileFault.result = r;
  m_fileFault.path = CNXSalvoManager::FilePathFor(databasePath);
  m_fileFault.keptAs = m_store.KeptAside();
}

int CSalvoService::WriteBeside(const std::string& databasePath) {
  // A successful write ends a recorded read fault, since the file has just been written anew. A
  // failed write is only returned and leaves the recorded fault alone.
  const int r = m_store.WriteTo(CNXSalvoManager::FilePathFor(databasePath));
  if (r == routerdb::kFileOk) m_fileFault = FileFault{};
  return r;
}

int CSalvoService::OnGetSalvoFileFault(RequestContext& ctx) {
  ctx.out.Text(m_fileFault.path.c_str()).Text(m_fileFault.keptAs.c_str());
  return m_fileFault.result;
}

// ---------------------------------------------------------------------------
// Helpers

bool CSalvoService::IsEdited(int id, int kind, HWND except) const {
  for (const WindowEntry& e : m_server.Windows().Entries()) {
    // The except window is passed over so that a caller can ask about the others. Mode is tested
    // before the id counts, because only a window in edit mode holds a salvo.
    if (e.hwnd == except || e.mode != kModeSalvoEdit || e.salvoId != id) continue;
    if (kind == 0 || e.salvoKind == kind) return true;
  }
  return false;
}

void CSalvoService::EndEdit(WindowEntry& window) {
  // An entry whose previous mode is itself the edit mode would never get out of editing, so it
  // falls back to plain attached.
  const int back = window.previousMode == kModeSalvoEdit ? kModeAttached : window.previousMode;
  window.mode = back;
  window.previousMode = kModeAttached;
  window.salvoId = -1;
  window.salvoKind = 0;
  // SendSalvoView filled the window with the salvo's crosspoints; these two modes need the live
  // ones sent again to replace them.
  if (back == kModeLiveStatus || back == kModePreset) m_server.SendLiveStatus(window.hwnd);
}

void CSalvoService::Echo(HWND window, int flags, const std::vector<SalvoCrosspoint>& crosspoints) {
  // Lets EndPreset pass on the slot's owner without checking it for 0 first.
  if (window == 0) return;
  for (const SalvoCrosspoint& x : crosspoints)
    m_server.QueueStatus(window, x.destination, x.level, flags, x.source);
}

// Sends a full picture, not just the stored crosspoints: places the salvo does not hold go out
// with -1, so they overwrite what the window showed before. With 2 enabled levels and 100
// destinations that makes 200 statuses, plus whatever the salvo holds elsewhere.
void CSalvoService::SendSalvoView(HWND window, const CSalvo& salvo) {
  int enables[kLevels];
  LevelEnables(enables);
  const int destinations = m_server.Image().GetDestinationCount();
  std::vector<SalvoCrosspoint> view;
  for (int level = 0; level < kLevels; ++level) {
    if (!enables[level]) continue;
    for (int d = 0; d < destinations; ++d) view.push_back({level, d, salvo.GetCrosspoint(level, d)});
  }
  // What the salvo holds outside the live levels and destinations.
  for (const SalvoCrosspoint& x : salvo.GetCrosspoints())
    if (!enables[x.level] || x.destination >= destinations) view.push_back(x);
  Echo(window, kStatusSalvo, view);
}

void CSalvoService::EchoChange(int id, const CSalvo& before, const CSalvo& now, HWND alsoTo) {
  std::vector<SalvoCrosspoint> change;
  for (const SalvoCrosspoint& x : before.GetCrosspoints())
    if (!now.HasCrosspoint(x.level, x.destination)) change.push_back({x.level, x.destination, -1});
  // HasCrosspoint is needed beside the comparison because GetCrosspoint gives -1 for an empty
  // place as well as for a stored disconnect. If before had source 10 at destination 3 and now has
  // 12 there and a new disconnect at 4, both places are sent.
  for (const SalvoCrosspoint& x : now.GetCrosspoints())
    if (!before.HasCrosspoint(x.level, x.destination) || before.GetCrosspoint(x.level, x.destination) != x.source)
      change.push_back(x);
  bool alsoToEdits = false;
  for (const WindowEntry& e : m_server.Windows().Entries()) {
    if (e.mode != kModeSalvoEdit || e.salvoId != id) continue;
    Echo(e.hwnd, kStatusSalvo, change);
    alsoToEdits = alsoToEdits || e.hwnd == alsoTo;
  }
  // A caller that does not edit the salvo has no view to update: it gets
  // the whole salvo.
  if (alsoTo != 0 && !alsoToEdits) Echo(alsoTo, kStatusSalvo, now.GetCrosspoints());
}

int CSalvoService::Requester(const WindowEntry* window, int override) {
  // An override asks on behalf of all owners; otherwise the window's own id decides, with -1 when
  // there is no window.
  if (override) return kAllOwners;
  return window ? window->ownerId : -1;
}

int CSalvoService::Take(const CSalvo& crosspoints, const WindowEntry* window, int override, int counts[2]) {
  // The destination count is filled in before the take and stands even if the take fails. A
  // destination with three levels counts once here but hands over three crosspoints, all in a
  // single call.
  counts[0] = crosspoints.GetDestinationCount();
  counts[1] = 0;
  std::vector<LogicalCrosspoint> takes;
  for (const SalvoCrosspoint& x : crosspoints.GetCrosspoints()) {
    LogicalCrosspoint c;
    c.level = x.level;
    c.destination = x.destination;
    c.source = x.source;
    takes.push_back(c);
  }
  int blocked = 0;
  const int rc = m_server.TakeCrosspoints(takes, Requester(window, override), &blocked);
  counts[1] = blocked;
  return rc;
}

int CSalvoService::CountBlocked(const CSalvo& crosspoints, int requester) const {
  int n = 0;
  int lastBlocked = -1;
  for (const SalvoCrosspoint& x : crosspoints.GetCrosspoints()) {
    // Counts destinations, not crosspoints, and relies on GetCrosspoints keeping a destination's
    // levels together. If destination 5 uses levels 0, 1 and 2 and level 1 is blocked, level 2 is
    // skipped and 5 counts once. The starting value -1 matches no valid destination.
    if (x.destination == lastBlocked) continue;
    if (m_server.IsTakeBlocked(x.level, x.destination, requester)) {
      ++n;
      lastBlocked = x.destination;
    }
  }
  return n;
}

void CSalvoService::NotifyAll(UINT message, WPARAM wParam, LPARAM lParam) {
  // SendNotifyMessage does not wait for windows of other threads to handle the message, so a busy
  // client does not hold up the server.
  for (const WindowEntry& e : m_server.Windows().Entries()) SendNotifyMessage(e.hwnd, message, wParam, lParam);
}

std::string CSalvoService::DatabasePath() {
  SharedSection* s = Section();
  if (!s) return {};
  SectionLock lock(s);
  // The path is copied while the lock is held, so callers can do slow file work without it. The
  // length is bounded by the field in case no terminator is found. An empty result covers a
  // missing section too.
  return std::string(s->databasePath, strnlen(s->databasePath, sizeof s->databasePath));
}

void CSalvoService::LevelEnables(int enables[16]) {
  // Zeroed before the section is looked up, so without one every level reads as disabled. Callers
  // get their own copy of 0s and 1s and can loop over it after the lock is released.
  for (int i = 0; i < kLevels; ++i) enables[i] = 0;
  SharedSection* s = Section();
  if (!s) return;
  SectionLock lock(s);
  for (int i = 0; i < kLevels; ++i) enables[i] = s->settings.levelEnables[i] ? 1 : 0;
}

}  // namespace engine
