// CSalvoService: the host's salvo and preset side. It owns the salvo store
// and the five preset slots, answers the salvo, preset and GPI requests,
// keeps the windows' salvo-edit (2) and preset (4) modes, stores those
// windows' takes for live routing (IModeTakeSink) and fires salvos and
// presets through CEngineServer::TakeCrosspoints.
#pragma once

#include <string>
#include <vector>

#include "engine/server/ModeTakeSink.h"
#include "engine/server/NXPresetManager.h"
#include "engine/server/NXSalvoManager.h"
#include "platform/core/WinTypes.h"

namespace engine {

class CEngineServer;
struct RequestContext;
struct WindowEntry;

class CSalvoService : public IModeTakeSink {
 public:
  explicit CSalvoService(CEngineServer& server);

  // Whether a request code is one of this class's.
  static bool Handles(int code);
  int Handle(RequestContext& ctx);

  // ---- live routing's side (IModeTakeSink)
  int StoreModeTake(WindowEntry& window, const int levels[16], int destination, int source) override;
  int QueryModeDestination(const WindowEntry& window, int level, int destination) override;

  // A window left the list (detached, or its process died): its preset
  // slot is freed. Its salvo edit went with its entry.
  void ForgetWindow(const WindowEntry& window);

  // ---- the salvo file beside the database
  // Replaces the store with the database's salvo file (a bad file leaves
  // the store empty, logged, and is kept as the fault clients ask for).
  void LoadBeside(const std::string& databasePath);
  // Writes "<database>.SLV", even for an empty store; a routerdb result.
  // A written file ends the fault of the one that was refused.
  int WriteBeside(const std::string& databasePath);

  // The salvo file of the open database that could not be read: its path,
  // the routerdb result (kFileOk: none) and where it was kept aside.
  struct FileFault {
    int result = 0;
    std::string path;
    std::string keptAs;
  };
  const FileFault& GetFileFault() const { return m_fileFault; }
  // Empties the store (ResetSettings): a new database, no fault to tell.
  void RemoveAll() {
    m_store.RemoveAll();
    m_fileFault = FileFault{};
  }

  CNXSalvoManager& Store() { return m_store; }
  CNXPresetManager& Presets() { return m_presets; }

 private:
  // ---- salvo requests
  int OnGetSalvoCount(RequestContext& ctx);
  int OnGetSalvoID(RequestContext& ctx);
  int OnGetSalvoName(RequestContext& ctx);
  int OnSetSalvoName(RequestContext& ctx);
  int OnGetSalvoCrosspoint(RequestContext& ctx);
  int OnGetSalvoCrosspoints(RequestContext& ctx);
  int OnIsSalvoIDValid(RequestContext& ctx);
  int OnNewSalvo(RequestContext& ctx);
  int OnDeleteSalvo(RequestContext& ctx);
  int OnClearSalvoCrossPoints(RequestContext& ctx);
  int OnCopyRouterStateToSalvo(RequestContext& ctx);
  int OnCopyOrMergeSalvo(RequestContext& ctx);
  int OnIsSalvoModified(RequestContext& ctx);
  int OnIsAnySalvoModified(RequestContext& ctx);
  int OnWriteSalvoFile(RequestContext& ctx);
  int OnReadSalvoFile(RequestContext& ctx);
  int OnRevertSalvo(RequestContext& ctx);
  int OnNotifySalvosChanged(RequestContext& ctx);
  int OnGetSalvoStore(RequestContext& ctx);
  int OnSetSalvoStore(RequestContext& ctx);
  int OnBeginSalvoEdit(RequestContext& ctx);
  int OnEndSalvoEdit(RequestContext& ctx);
  int OnIsSalvoBeingEdited(RequestContext& ctx);
  int OnFireSalvo(RequestContext& ctx);
  int OnGetSalvoFileFault(RequestContext& ctx);

  // ---- preset requests
  int OnSelectPresetMode(RequestContext& ctx);
  int OnReleasePresetMode(RequestContext& ctx);
  int OnTakePreset(RequestContext& ctx);
  int OnIsPresetActive(RequestContext& ctx);

  int OnSetGpiState(RequestContext& ctx);

  // ---- helpers
  // The salvo of an id the caller gave: null for a negative, too large or
  // unknown id.
  CSalvo* Salvo(int id) { return m_store.Find(id); }
  // A window other than `except` edits the salvo (with that kind; any kind
  // when kind is 0).
  bool IsEdited(int id, int kind, HWND except = 0) const;
  // Ends a window's salvo edit: back to the mode it had before, with the
  // live status resent when that mode shows it.
  void EndEdit(WindowEntry& window);
  // Sends the crosspoints to a window with a status flag.
  void Echo(HWND window, int flags, const std::vector<SalvoCrosspoint>& crosspoints);
  // Sends a salvo editor its view: the salvo's source, or -1, on every
  // destination of every enabled level, and whatever else the salvo holds.
  void SendSalvoView(HWND window, const CSalvo& salvo);
  // Tells the editors of a salvo what changed in it (before → now).
  void EchoChange(int id, const CSalvo& before, const CSalvo& now, HWND alsoTo = 0);
  // Takes a salvo's or preset's crosspoints for a window; fills counts.
  int Take(const CSalvo& crosspoints, const WindowEntry* window, int override, int counts[2]);
  // Distinct destinations of the set that a lock or protect of another
  // owner stops for the requester.
  int CountBlocked(const CSalvo& crosspoints, int requester) const;
  // Frees a window's preset: -1 sent for its crosspoints (flag 8), the
  // window back in the mode it had.
  void EndPreset(int slot);
  // The window's owner id as a take's requester.
  static int Requester(const WindowEntry* window, int override);
  // Every window of the list gets the message.
  void NotifyAll(UINT message, WPARAM wParam, LPARAM lParam);
  // The database path of the shared section.
  static std::string DatabasePath();
  // The level enables of the shared section.
  static void LevelEnables(int enables[16]);

  CEngineServer& m_server;
  CNXSalvoManager m_store;
  CNXPresetManager m_presets;
  UINT m_msgDBChanged = 0;
  UINT m_msgGpiChanged = 0;
  FileFault m_fileFault;
};

}  // namespace engine
