// CNXRouterPanel: the frame every operator panel derives from. It attaches
// the panel to the engine with the panel file's database, keeps the
// panel's own router image and the crosspoints it was told of, turns the
// engine's registered messages and lock and protect records into virtual
// operations for the styles, and runs the diagnostic take sweeps.
#pragma once

#include <memory>
#include <vector>

#include "common/NXBitFlag.h"
#include "platform/core/String.h"
#include "platform/ui/FrameWnd.h"

class CMessageWindow;
class CRouterImage;
class CNX_IconsManager;
class CNX_LogSourceStatusList;

// The numbers of the registered messages the control program uses, made
// once per process.
struct PanelMessages {
  UINT dbChanged, initError, statusChanged, connectionChanged, close, watchDog, gpiChanged, pingClientApp,
      remoteInactive, doDisconnect, deviceReboot, srcParamStatusChanged, destParamStatusChanged;
  UINT connectRouter, lockStatus, protStatus, dialing, startDial, physNotify, virloStatus, alarmStatus;
  UINT userDebug;
  UINT isDropRecipient, dropObject, describeDropObject, acceptDropObject, checkDropObject;
};
const PanelMessages& GetPanelMessages();

class CNXRouterPanel : public CFrameWnd {
  DECLARE_DYNAMIC(CNXRouterPanel)

 public:
  static constexpr int kTableLevels = 16;
  static constexpr int kTableDestinations = 16383;
  // Timers of the panel window.
  enum : UINT {
    kTimerRepoll = 1,
    kTimerEngineBack = 2,
    kTimerTakeSweep = 20,
    kTimerQuerySweep = 22,
    kTimerDisconnectSweep = 23,
    kTimerLevelStatus = 254,
    kTimerSequence = 255,
  };
  static constexpr UINT kSweepTickMs = 75;

  // The panel file names the database (null: none, for tests of the frame
  // alone).
  explicit CNXRouterPanel(const char* panelFilePath = nullptr);
  ~CNXRouterPanel() override;

  // ---- overridable operations (the frame's bodies are mostly no-ops)
  // The database's folder and file name as the panel file holds them (not
  // yet resolved); CString holders so that no path is cut.
  virtual void GetPanelDatabaseFolder(CString& out);
  virtual void GetPanelDatabaseFileName(CString& out);
  virtual void OnDatabaseReload();
  virtual void OnPanelHook1(int) {}
  virtual void OnPanelHook2(int) {}
  virtual void OnPanelHook3(int) {}
  virtual void OnPanelHook4(int) {}
  virtual void OnPanelHook5(int) {}
  virtual void OnPanelHook6(int) {}
  virtual void OnPanelHook7(int) {}
  virtual void OnPartChanged12() {}
  virtual void OnPartChanged11() {}
  virtual void OnPartChanged13() {}
  virtual void OnPartChanged14() {}
  virtual void OnSalvoChanged(int /*salvoId*/) {}
  virtual void OnSalvosChanged() {}
  virtual void OnConnectionChanged(int /*state*/) {}
  virtual void OnDatabaseOpened();
  virtual void OnCrosspointChanged(int flags, int level, int destination, int source);
  virtual void OnWatchDog(int /*state*/) {}
  virtual void OnGpiChanged(int /*group*/, int /*index*/, int /*state*/) {}
  virtual void OnProtectChanged(int /*level*/, int /*destination*/, int /*owner*/, int /*on*/) {}
  virtual void OnLockChanged(int /*level*/, int /*destination*/, int /*owner*/, int /*on*/) {}
  virtual void OnRemoteInactive() {}
  virtual void OnDoDisconnect();
  virtual void OnDestinationParameter(int /*destination*/, int /*level*/, int /*value*/) {}
  virtual void OnSourceParameter(int /*level*/, int /*source*/, int /*value*/) {}

  // ---- for the soft panel and the styles
  // The creation step of WM_CREATE: 0, or -1 when the panel cannot run.
  int CreateFrame(LPCREATESTRUCT lpcs);
  int ConnectForStatus();
  int PollForStatus();
  void SetOwnerId(int id) { m_ownerId = id; }
  int GetOwnerId() const { return m_ownerId; }
  void SetOwnerName(const char* name);
  const char* GetOwnerName() const { return m_ownerName; }
  void GetSourceLevels(int source, CNXBitFlag* out) const;
  CNX_LogSourceStatusList* GetSourceStatusList(int level, int source);
  HICON SourceIconHandle(int source) const;
  HICON DestinationIconHandle(int destination) const;
  // 1 when the take went through; else 0 with the outcome (TakeOutcome).
  int TryTake(const CNXBitFlag* levels, int source, int destination, int kind, int* outcome, int reportSuccess);
  void DisconnectDestination(const CNXBitFlag* levels, int destination);
  void MoveSource(int oldSource, int newSource, const CNXBitFlag* levelsA, const CNXBitFlag* levelsB);
  void QueryDestinationState(const CNXBitFlag* levels, int destination);
  void RequestLevelStatus(const CNXBitFlag* levels);
  void StartStatusTimer(int milliseconds);
  void SweepTake(const CNXBitFlag* levels, int source);
  void SweepDiagonal(const CNXBitFlag* levels);
  void SweepAntiDiagonal(const CNXBitFlag* levels);
  void SweepDisconnect(const CNXBitFlag* levels);
  void SweepQuery(const CNXBitFlag* levels);
  INT_PTR ConfigureSequence();
  int StartStopSequence(int start, const CNXBitFlag* levels);

  // ---- state the styles and tests read
  CRouterImage& GetRouterImage() { return *m_pImage; }
  int IsAttached() const { return m_attached; }
  int IsRefused() const { return m_refused; }
  int IsClosing() const { return m_closing; }
  int GetConnectionState() const { return m_connectionState; }
  // The last source reported for a level and destination (-1 unknown).
  int GetLiveCrosspoint(int level, int destination) const;
  int GetPresetCrosspoint(int level, int destination) const;
  // Forgets the preset table: a new preset starts empty in the engine.
  void ClearPresetTable();
  bool IsSweepRunning() const { return m_sweepRunning != 0; }
  bool IsSequenceRunning() const { return m_seqRunning != 0; }
  const CString& GetPanelFilePath() const { return m_panelFile; }
  // [DatabasePath] Path and FileName of a panel file as stored, blanks trimmed.
  static void ReadDatabaseKeys(const char* panelFile, CString& folder, CString& fileName);
  // The database file that a panel file's folder and file name name on this
  // machine: relative to the panel file's own folder, either separator,
  // found whatever its case. False, with the reason naming the path, for a
  // Windows drive or share path, a path too long for the engine, or none.
  static bool ResolveDatabasePath(const char* panelFile, const char* folder, const char* fileName, CString& path,
                                  CString* why = nullptr);
  // The database the panel asked the engine for (resolved), once created.
  const CString& GetRequiredDatabase() const { return m_requiredDatabase; }
  // Why the last panel window of this process could not be created (empty
  // when it said so itself or nothing failed); the application shows it.
  static const CString& GetCreateFailure();
  // Folder and file name joined with one separator.
  static CString JoinFolderAndName(const char* folder, const char* fileName);
  CMessageWindow* GetMessageWindow() const { return m_pMessageWindow.get(); }
  CNX_IconsManager* GetIconsManager() const { return m_pIcons.get(); }

 protected:
  void OnClose() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The engine's lock (kind 1) and protect (kind 2) records.
  BOOL OnEngineCopyData(const COPYDATASTRUCT* pCopyDataStruct);

  // Loads the router image from the engine under "InitializeRouterImage".
  void LoadRouterImage();
  // Sets the closing flag early (the soft panel's close does).
  void SetClosing() { m_closing = 1; }
  void BeginWait();
  void EndWait();

  int m_closing = 0;
  int m_attached = 0;
  int m_refused = 0;
  int m_connectionState = 0;
  // This panel polled the router since its link last went down.
  bool m_polledOnLink = false;
  int m_firstReload = 1;
  int m_ownerId = 0;
  char m_ownerName[16] = "Vantrel";

 private:
  CString m_panelFile;
  CString m_requiredDatabase;

  void LoadIconList();
  void MapEngineMessages();
  void StartSweep(UINT timer, int limit);
  void SequenceStep();
  static void LevelsToArray(const CNXBitFlag* levels, int out[16], bool eightOnly);

  LRESULT OnInitError(WPARAM wParam, LPARAM lParam);
  LRESULT OnStatusChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnConnectionChangedMsg(WPARAM wParam, LPARAM lParam);
  void ForgetLiveStatus();
  void ShowLinkInTitle(bool connected);
  void PlaceMessageWindow();
  LRESULT OnDBChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceReboot(WPARAM wParam, LPARAM lParam);
  LRESULT OnSrcParamStatusChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnDestParamStatusChanged(WPARAM wParam, LPARAM lParam);

  std::unique_ptr<CMessageWindow> m_pMessageWindow;
  std::unique_ptr<CRouterImage> m_pImage;
  std::unique_ptr<CNX_IconsManager> m_pIcons;
  std::unique_ptr<CNX_LogSourceStatusList> m_pStatusList;
  std::vector<int> m_liveTable;
  std::vector<int> m_presetTable;
  bool m_seenDBChanged = false;
  int m_waitDepth = 0;

  // Diagnostic sequence.
  int m_seqRunning = 0;
  int m_seqConfigured = 0;
  int m_seqInterval = 2000;
  int m_seqMode = 0;
  int m_seqFirstDest = 0, m_seqLastDest = 0, m_seqFirstSource = 0, m_seqLastSource = 0;
  int m_seqDest = 0, m_seqSource = 0, m_seqToggle = 0;
  CNXBitFlag m_seqLevels;

  // Sweeps.
  int m_sweepRunning = 0;
  UINT m_sweepTimer = 0;  // the timer of the sweep that runs
  int m_sweepBusy = 0;
  int m_sweepCounter = 0;
  int m_sweepLimit = 0;
  int m_sweepSource = 0;
  int m_sweepDirection = 0;
  int m_sweepTakeLevels[16] = {};
  CNXBitFlag m_sweepLevels;
};
