// CNXSoftPanel: the base of every operator panel style. On top of the
// router panel frame it performs what all styles share: takes with the
// lock and protect checks and the lock error dialog, locks and protects of
// one destination or many, the lock state of a destination, undo of the
// last takes, the system menu and help, and the window and last
// destination written back to the panel file on close.
#pragma once

#include <memory>
#include <vector>

#include "control/TakeUndoHistory.h"
#include "control/ui/NXRouterPanel.h"
#include "platform/ui/UiTypes.h"

class CCellBar;
class CControlMap;
class CCustomButton;
class CNXActiveSalvos;
class CNX_LogSourceStatusList;
class CSourceButtonRow;
class CNXPresetControl;
class CNXSalvoControl;
class CNXSalvoMap;
namespace control {
class CPreferences;
}  // namespace control
using control::CPreferences;
class CNXDestAttributes;
class CNXLockProtectControl;
struct LockErrorPrompt;

// Deletes the salvo and preset children where their classes are known
// (NXSoftPanelSalvos.cpp), so that this header only names them.
struct SoftPanelChildDeleter {
  void operator()(CNXSalvoMap* p) const;
  void operator()(CNXSalvoControl* p) const;
  void operator()(CNXPresetControl* p) const;
  void operator()(CNXActiveSalvos* p) const;
  void operator()(CCustomButton* p) const;
};

class CNXSoftPanel : public CNXRouterPanel {
  DECLARE_DYNAMIC(CNXSoftPanel)
  // The rows of the bus panels work on the panel's colours, maps and takes.
  friend class CBusPanelRows;

 public:
  // The window rectangle moved, whole, so that its title bar is on the screen.
  static CRect OnScreen(CRect r);
  // The window rectangle no larger than the screen and inside it.
  static CRect InsideScreen(CRect r);
  static constexpr int kTitleReach = 40;
  // System menu and command ids.
  enum : UINT {
    ID_PANEL_NOTHING = 32783,
    ID_LOCK_MULTIPLE = 32785,
    ID_PROTECT_MULTIPLE = 32786,
    ID_UNDO_TAKE = 32890,
    IDM_PANEL_HELP = 4064,
    IDM_PANEL_ABOUT = 4080,
    ID_PANEL_HELP_COMMAND = 57670,
  };
  // The kinds of TryTake.
  enum : int { kTakeUnchecked = 0, kTakeChecked = 1, kTakeOverride = 2 };

  explicit CNXSoftPanel(const char* panelFilePath = nullptr);
  ~CNXSoftPanel() override;

  // ---- operations the styles add
  virtual void OnSoftPanelHook(int) {}
  virtual void OnEnterSalvoEdit() {}
  virtual void OnLeaveSalvoEdit() { m_salvoCrosspointCount = 0; }
  virtual void OnTakeSelectsAfv() {}
  virtual void ShowHelpContents();
  virtual void RememberForUndo(const CNXBitFlag* levels, int destination);
  // The destination a style shows as selected; remembered on close (-1:
  // keep what the panel file said).
  virtual int GetLastDestination() const { return -1; }

  // ---- overrides of the frame
  void GetPanelDatabaseFolder(CString& out) override;
  void GetPanelDatabaseFileName(CString& out) override;
  void OnDatabaseReload() override;
  void OnDatabaseOpened() override;
  void OnCrosspointChanged(int flags, int level, int destination, int source) override;
  void OnWatchDog(int state) override;
  void OnRemoteInactive() override;
  void OnSourceParameter(int level, int source, int value) override;
  void OnSalvoChanged(int salvoId) override;
  void OnSalvosChanged() override;

  // ---- for the styles
  int CreatePanel(LPCREATESTRUCT lpcs);
  int TakeSource(const CNXBitFlag* levels, int source, int destination, int check);
  void TakeToDestinations(const std::vector<int>& destinations, int source, const CNXBitFlag* levels);
  void LockDestinationChecked(int destination, int on);
  void ProtectDestinationChecked(int destination, int on);
  void ShowLockState(int destination, const CNXDestAttributes& attributes, CNXLockProtectControl* control) const;
  void SourceLabel(int level, int source, char* out) const;
  // The offset from `first` of the first source position at or after it
  // that shows the source; -1 when none does.
  int FindControlPosition(int source, int first) const;
  // Lights the bar's cell of every position, from `first`, that shows a
  // source of the list (the sources that share one routed input), and
  // only those; ClearHighlight lights none.
  void HighlightSources(CCellBar* bar, CNX_LogSourceStatusList* sources, int first) const;
  void ClearHighlight(CCellBar* bar) const;
  void UndoLastTake();

  // ---- state
  CPreferences& GetPreferences() { return *m_pPrefs; }
  CControlMap* GetControlMap() const { return m_pControlMap.get(); }
  const CNXBitFlag& GetSelectedLevels() const { return m_selectedLevels; }
  void SetSelectedLevels(const CNXBitFlag& levels) { m_selectedLevels = levels; }
  const CTakeUndoHistory& GetUndoHistory() const { return m_undo; }
  // The value a source parameter message left for a source and level, and
  // whether one came.
  int GetSourceParameter(int source, int level, int* known = nullptr) const;
  bool IsTakeInProgress() const { return m_takeInProgress != 0; }

  // ---- salvos and presets (NXSoftPanelSalvos.cpp)
  // Child ids and the commands of the salvo group, the preset group and the
  // "Salvo..." button, and the message two control programs exchange the
  // selected salvo with (wParam the salvo id or -1, lParam 0 or 1).
  enum : UINT {
    IDC_SALVO_GROUP = 100,
    IDC_PRESET_GROUP = 101,
    IDC_ACTIVE_SALVOS = 102,
    IDC_SALVO_LIST = 101,  // the salvo group's list; notification 1 = selection changed
    ID_SALVO_EXECUTE = 1124,
    ID_SALVO_EDIT = 1125,
    ID_SALVO_ADD = 1126,
    ID_SALVO_DELETE = 1128,
    ID_SALVO_DONE = 1131,
    ID_SALVO_CANCEL = 1132,
    ID_PRESET_TAKE = 1144,
    ID_PRESET_CANCEL = 1145,
    IDC_SALVO_BUTTON = 526,
    WM_SALVO_SELECTED = 1524,
    // Posted to itself by a panel started as salvo editor, once its
    // database is open: the edit it was started for begins.
    WM_BEGIN_EDITOR_SALVO = WM_APP + 217,
  };
  static constexpr int kMaxSalvos = 255;

  // Fires the salvo at once and reports the outcome; returns the answer of
  // the box shown (0 when none).
  int ExecuteSalvo(int salvoId);
  // The boxes of FireSalvo / TakePreset results; returns the box's answer
  // (0 when none was shown).
  int ReportSalvoResult(int rc, const int counts[2]);
  // Starts the salvo editor program on the salvo (-1: a new one).
  void LaunchSalvoEditor(int salvoId);
  // Cancel of the salvo edit when the panel closes (the matrix panel).
  void EndSalvoEditForClose(int noPrompt);
  void RebuildActiveSalvos();
  // (level, destination) pairs of the salvo with a source.
  int CountSalvoCrosspoints(int salvoId);

  // The command handlers (public so that styles and tests can drive them).
  void OnSalvoExecute();   // 1124
  void OnSalvoEdit();      // 1125
  void OnSalvoAdd();       // 1126
  void OnSalvoDelete();    // 1128
  void OnSalvoDone();      // 1131
  void OnSalvoCancel();    // 1132
  void OnPresetTake();     // 1144
  void OnPresetCancel();   // 1145
  void OnSalvoButton();    // 526
  void OnSalvoListSelChange();  // notification 1 of control 101
  LRESULT OnSalvoSelected(WPARAM wParam, LPARAM lParam);  // message 1524
  // A salvo editor's start: Add for "N", else Edit of the salvo its
  // command line named (the panel file's last selected salvo).
  LRESULT OnBeginEditorSalvo(WPARAM wParam, LPARAM lParam);

  CNXSalvoMap* GetSalvoMap() const { return m_pSalvoMap.get(); }
  CNXSalvoControl* GetSalvoControl() const { return m_pSalvoControl.get(); }
  CNXPresetControl* GetPresetControl() const { return m_pPresetControl.get(); }
  CNXActiveSalvos* GetActiveSalvos() const { return m_pActiveSalvos.get(); }
  CCustomButton* GetSalvoButton() const { return m_pSalvoButton.get(); }
  int GetEditedSalvo() const { return m_editedSalvo; }
  bool IsSalvoEditMode() const { return m_salvoEdit != 0; }
  bool IsPresetPending() const { return m_presetPending != 0; }
  int GetSalvoCrosspointCount() const { return m_salvoCrosspointCount; }
  bool IsUseTake() const { return m_useTake != 0; }
  void SetUseTake(int useTake) { m_useTake = useTake ? 1 : 0; }
  // The panel edits salvos for the program whose window started it ("/pt");
  // taken from the application at creation unless given before. A panel
  // started so begins the edit it was started for as soon as its database
  // is open (startsEdit; the application's start always does).
  void SetSalvoEditorRole(unsigned int callerWindow, int newSalvo, bool startsEdit = false);
  bool IsSalvoEditorMode() const { return m_salvoEditorMode != 0; }
  unsigned int GetSalvoCaller() const { return m_salvoCaller; }
  // The panel's keyboard (NXSoftPanelKeys.cpp): Tab, Shift+Tab and the
  // arrows walk the keys, Return presses the focused one.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The style's row of source keys, whose bar the arrows move past its
  // last key; none in a style without one.
  virtual CSourceButtonRow* GetSourceKeyRow() { return nullptr; }

 protected:
  void OnClose() override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

  // Shows the lock error dialog; returns its answer (1 override, 2 unlock,
  // anything else cancel).
  virtual int AskLockError(const LockErrorPrompt& prompt);
  // Shows the box of a failed take (nothing for the outcomes without one);
  // true when the operator's Yes to "not
  // Connected" attached the panel to a connected link again.
  bool ReportTakeOutcome(int outcome);
  void DoMultipleLocks(bool protect);
  // Serves messages until the engine no longer holds the destination (or
  // a few router round trips have passed).
  void WaitForRelease(int destination);
  // After the link came back: serves messages until the router's answer to
  // the status read has freed the destination of another's hold the engine
  // knew before, for at most limit program ms.
  void WaitForHoldsRead(int destination, DWORD limit);
  // How long the engine's read of the router after the link came back may
  // take (program ms).
  static DWORD HoldsReadTime();
  // The engine's count of ended hold reads when the operator said Yes to
  // connecting.
  unsigned m_holdReadsBeforeConnect = 0;
  bool IsEditingSalvo() const { return m_editedSalvo >= 0; }

  // Salvo and preset pieces of creation, database open, reload, status
  // and close (called from NXSoftPanel.cpp).
  void MapSalvoCommands();
  void CreateSalvoChildren();
  void OpenSalvoChildren();
  void ReloadSalvoChildren();
  void SalvoCrosspointChanged(int flags, int level, int destination, int source);
  void DestroySalvoChildren();
  // The question asked before Edit and Add while a preset is pending;
  // false when the operator keeps the preset.
  bool AbortPendingPreset();
  // Sends message 1524 to the program that started this one as salvo
  // editor (nothing in other modes).
  void TellSalvoCaller(int salvoId, int flag);
  // Hides the panel and posts WM_CLOSE (salvo-editor mode).
  void CloseSalvoEditor();
  void RepaintSalvoArea();
  // Shown by the salvo commands.
  virtual int SalvoMessageBox(const char* text, const char* caption, UINT type);
  // The actions of the salvo dialog of "Salvo...".
  enum : int { kSalvoDialogExecute = 1, kSalvoDialogEdit = 2, kSalvoDialogNew = 3 };
  // Runs the salvo dialog on the salvo (help topic 114); answers its
  // action and leaves the dialog's salvo in salvoId.
  virtual int RunSalvoDialog(int& salvoId);
  // The preset group and the active-salvos box leave the screen for an
  // edit and come back afterwards as the style had them.
  void HideForSalvoEdit();
  void ShowAfterSalvoEdit();
  // Done (keep) or Cancel of the edit (on Cancel the salvo group may ask
  // to save).
  void LeaveSalvoEdit(bool keep, int noPrompt);
  // Back to normal after an edit the engine refused to begin.
  void LeaveSalvoEditState();

  std::unique_ptr<CPreferences> m_pPrefs;
  std::unique_ptr<CControlMap> m_pControlMap;
  CNXBitFlag m_selectedLevels;
  COLORREF m_levelColors[8] = {};
  LOGFONTA m_softPanelFont = {};
  COLORREF m_highlight = 0, m_highlightText = 0, m_buttonText = 0, m_buttonFace = 0;
  int m_useTake = 0;
  int m_takeInProgress = 0;
  int m_undoing = 0;
  CTakeUndoHistory m_undo;
  struct SourceParameter {
    unsigned short value = 0;
    unsigned char known = 0;
  };
  std::vector<SourceParameter> m_sourceParameters;
  int m_editedSalvo = -1;
  int m_salvoEdit = 0;
  int m_presetPending = 0;
  int m_salvoListBusy = 0;
  int m_salvoCrosspointCount = 0;
  int m_lastStatusSource = 0;
  int m_lastStatusFlags = 1;
  int m_salvoEditorMode = 0;
  unsigned int m_salvoCaller = 0;
  int m_newSalvo = 0;
  bool m_startsEditorSalvo = false;
  bool m_presetShownBeforeEdit = false;
  bool m_activeShownBeforeEdit = false;
  std::unique_ptr<CNXSalvoMap, SoftPanelChildDeleter> m_pSalvoMap;
  std::unique_ptr<CNXSalvoControl, SoftPanelChildDeleter> m_pSalvoControl;
  std::unique_ptr<CNXPresetControl, SoftPanelChildDeleter> m_pPresetControl;
  std::unique_ptr<CNXActiveSalvos, SoftPanelChildDeleter> m_pActiveSalvos;
  std::unique_ptr<CCustomButton, SoftPanelChildDeleter> m_pSalvoButton;

 private:
  void OnLockMultiple() { DoMultipleLocks(false); }
  void OnProtectMultiple() { DoMultipleLocks(true); }
  void OnHelpCommand();
  void OnUpdateMultiple(CCmdUI* pCmdUI);
  void OnUpdateUndo(CCmdUI* pCmdUI);
  void ShowDemoRefusal();
  CString DestinationName(int destination) const;
};
