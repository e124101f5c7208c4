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

class CControlMap;
class CPreferences;
class CNXDestAttributes;
class CNXLockProtectControl;
struct LockErrorPrompt;

class CNXSoftPanel : public CNXRouterPanel {
  DECLARE_DYNAMIC(CNXSoftPanel)

 public:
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
  void GetPanelDatabaseFolder(char* out) override;
  void GetPanelDatabaseFileName(char* out) override;
  void OnDatabaseReload() override;
  void OnDatabaseOpened() override;
  void OnCrosspointChanged(int flags, int level, int destination, int source) override;
  void OnWatchDog(int state) override;
  void OnRemoteInactive() override;
  void OnSourceParameter(int level, int source, int value) override;

  // ---- for the styles
  int CreatePanel(LPCREATESTRUCT lpcs);
  int TakeSource(const CNXBitFlag* levels, int source, int destination, int check);
  void TakeToDestinations(const std::vector<int>& destinations, int source, const CNXBitFlag* levels);
  void LockDestinationChecked(int destination, int on);
  void ProtectDestinationChecked(int destination, int on);
  void ShowLockState(int destination, const CNXDestAttributes& attributes, CNXLockProtectControl* control) const;
  void SourceLabel(int level, int source, char* out) const;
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

 protected:
  void OnClose() override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

  // Shows the lock error dialog; returns its answer (1 override, 2 unlock,
  // anything else cancel).
  virtual int AskLockError(const LockErrorPrompt& prompt);
  // Shows the box of a failed take (nothing for the outcomes without one).
  void ReportTakeOutcome(int outcome);
  void DoMultipleLocks(bool protect);
  // Serves messages until the engine no longer holds the destination (or
  // a few router round trips have passed).
  void WaitForRelease(int destination);
  bool IsEditingSalvo() const { return m_editedSalvo >= 0; }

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

 private:
  void OnLockMultiple() { DoMultipleLocks(false); }
  void OnProtectMultiple() { DoMultipleLocks(true); }
  void OnHelpCommand();
  void OnUpdateMultiple(CCmdUI* pCmdUI);
  void OnUpdateUndo(CCmdUI* pCmdUI);
  void ShowDemoRefusal();
  CString DestinationName(int destination) const;
};
