// CMainFrame: the editor's one top-level window in every personality. It
// owns the tool bar, the status bar and the start-up message window, takes
// the engine's state notifications, answers its pings, passes copy-data
// records on to the device command channel, runs the close check and
// carries the menu commands every personality shares.
#pragma once

#include <memory>

#include "editor/base/utilities/CopyDataRelay.h"
#include "platform/ui/FrameWnd.h"

class CMessageWindow;
class CSadiraCommSettingsHost;
class CSadiraDoc;
class CStartView;
struct COPYDATASTRUCT;

class CMainFrame : public CFrameWnd, public CCopyDataRelay {
  DECLARE_DYNAMIC(CMainFrame)
 public:
  // The status bar panes beside the message pane.
  static constexpr UINT ID_PANE_CONNECTION = 114;
  static constexpr UINT ID_PANE_ADDRESS = 116;
  // The message the active view gets before the frame closes.
  static constexpr UINT WM_FRAME_CLOSING = WM_USER + 357;
  // The copy of "RTTE_InitError" the init-error listener gets.
  static constexpr UINT WM_INIT_ERROR_COPY = WM_USER + 67;

  CMainFrame(CSadiraDoc* pDocument, BOOL bWorkstation, BOOL bStartHidden);
  ~CMainFrame() override;

  // Creates the frame of the personality's resource id and the start view.
  BOOL CreateFrame(UINT nIDResource);

  CSadiraDoc* GetActiveDocument() const { return m_pDocument; }
  CWnd* GetActiveView() const;
  // Puts a personality's view in front of the start view (null: the start
  // view again). The view handles the six logical-database commands.
  void SetActiveView(CWnd* pView);
  // The same with a view the frame keeps until it goes.
  void AdoptPersonalityView(std::unique_ptr<CWnd> pView);
  CMessageWindow* GetMessageWindow() const { return m_pMessageWindow.get(); }
  // The relay of the device command channels (installed while the frame lives).
  CWnd* GetRelayWindow() override { return this; }
  void SetCopyDataTarget(CWnd* pTarget) override { m_pCopyDataTarget = pTarget; }
  void SetWorkstationToolbar();
  void UpdateCommStatus();
  void UpdateConnectionStatus() { UpdateCommStatus(); }
  void UpdateConnectionPanes() { UpdateCommStatus(); }
  // The zero-based export switch after a toggle: 1 becomes 0, any other
  // value 1.
  static int ToggledZeroBased(int value) { return value == 1 ? 0 : 1; }
  HWND m_hInitErrorListener = 0;

  CToolBar& GetToolBar() { return m_wndToolBar; }
  CStatusBar& GetStatusBar() { return m_wndStatusBar; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnClose() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Shows or hides the bar and keeps the choice in the profile (section
  // "MainFrame", "ToolBar" and "StatusBar": 1 shown, 0 hidden).
  BOOL OnBarCheck(UINT nID) override;
  // Commands and their update requests go to the personality's view first.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 private:
  LRESULT OnInitError(WPARAM wParam, LPARAM lParam);
  LRESULT OnConnectionChanged(WPARAM wParam, LPARAM lParam);
  void OnZeroBasedExport();
  void OnCommSettings();
  void OnExportLogicalDatabase();
  void OnFileSave();
  void OnFileSaveAs();
  void OnUpdatePanelFiles();
  void OnSoftPanelFonts();
  void OnHardPanelFonts();
  void OnEditorPreferences();
  void EditPanelFont(BOOL bHard);
  void ForwardToView(UINT nID);
  void LayoutView();

  CSadiraDoc* m_pDocument;
  BOOL m_bWorkstation;
  BOOL m_bPassShowMessages;
  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;
  std::unique_ptr<CMessageWindow> m_pMessageWindow;
  // The communication dialogs' way to the document and the panes.
  std::unique_ptr<CSadiraCommSettingsHost> m_pCommSettingsHost;
  std::unique_ptr<CStartView> m_pView;
  CWnd* m_pPersonalityView = nullptr;
  std::unique_ptr<CWnd> m_pOwnedView;
  CWnd* m_pCopyDataTarget = nullptr;
  BOOL m_bClosing = FALSE;
};

// The commands the frame carries.
enum : unsigned {
  ID_COMM_SETTINGS = 32769,
  ID_EDITOR_PREFERENCES = 32779,
  ID_PANEL_DEFAULTS = 32780,
  ID_SOFT_PANEL_FONTS = 32783,
  ID_HARD_PANEL_FONTS = 32784,
  ID_BUTTON_COLORS = 32795,
  ID_ZERO_BASED_EXPORT = 32829,
  ID_FILE_SAVE = 57603,
  ID_FILE_SAVE_AS = 57604,
  ID_EXPORT_LOGICAL_DATABASE = 32828,
  ID_UPDATE_PANEL_FILES = 32832,
  ID_EDIT_SOURCES = 169,
  ID_EDIT_DESTINATIONS = 139,
  ID_EDIT_CATEGORIES = 284,
  ID_EDIT_INDEXES = 339,
  ID_EDIT_LEVELS = 170,
  ID_EDIT_MESHLINE = 32825,
  ID_DEFINE_LEVELS = 32777,
  ID_SOURCES = 32770,
  ID_DESTINATIONS = 32771,
  ID_USER_ADMINISTRATION = 32882,
  ID_HELP_CONTENTS = 32791,
  ID_BACKUP_DATABASE = 32824,
  ID_RESTORE_DATABASE = 32823,
  ID_FILE_PRINT_SETUP = 57606,
  ID_EXPORT_DATABASE = 32833,
  ID_SYSTEM_REPORT = 32830,
};
