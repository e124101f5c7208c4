// CMainWindow: the form of the database-editor and panel personalities. On
// the left the router definition (the levels with their sizes, "Define
// Levels", the logical database's sources and destinations, the router
// name). With the profile value "Preferences" / "Quillon" not 0 it adds the
// panel list: every control panel with its name, address, style and
// download state, and the panel commands on buttons and on a context menu.
//
// The logical database sheet is reached through the subsystems' registry
// (CNX_RouterWindowFlows) as in the router window; without it Sources and
// Destinations stay greyed.
#pragma once

#include <memory>

#include "editor/app/mainwnd/NX_CommonMainWnd.h"

class CCustomButton;
class CNXRightClickListBox;
class CNXTag;

class CMainWindow : public CNX_CommonMainWnd {
  DECLARE_DYNAMIC(CMainWindow)
 public:
  static constexpr UINT IDD_DATABASE_EDITOR = 101;
  static constexpr UINT IDD_PANELS = 156;
  // Router definition.
  static constexpr int IDC_LEVEL_LABEL = 500;  // + level 0..7
  static constexpr int IDC_LEVEL_SIZE = 650;   // + level 0..7
  static constexpr int IDC_DEFINE_LEVELS = 170;
  static constexpr int IDC_SOURCES = 169;
  static constexpr int IDC_DESTINATIONS = 139;
  static constexpr int IDC_HELP = 233;
  // Panels.
  static constexpr int IDC_CAPTION_NAME = 508;
  static constexpr int IDC_CAPTION_STYLE = 509;
  static constexpr int IDC_CAPTION_ID = 510;
  static constexpr int IDC_CAPTION_STATUS = 511;
  static constexpr int IDC_LIST_PLACEHOLDER = 1001;
  static constexpr int IDC_PANEL_LIST = 300;
  static constexpr int IDC_DOWNLOAD = 623;
  static constexpr int IDC_POLL = 5;
  static constexpr int IDC_EDIT = 7;
  static constexpr int IDC_COPY = 10;
  static constexpr int IDC_ADD = 8;
  static constexpr int IDC_DELETE = 9;
  static constexpr int IDC_PRINT_KEY_CAPS = 11;
  static constexpr UINT IDR_PANEL_MENU = 149;
  // The help button in place of the form's, and the help topics.
  static constexpr int IDC_HELP_BUTTON = 260;
  static constexpr UINT kHelpTopic = 0;
  static constexpr UINT kContextHelpTopic = 737;
  // The panel list's accelerators (Insert adds panels).
  static constexpr UINT IDR_PANEL_ACCELERATORS = 3;
  static const char* const kDemoText;
  static const char* const kDemoCaption;
  static const char* const kCategoryKeysQuestion;
  static const char* const kPanelErrorsText;
  static const char* const kLargeFontsWarning;

  CMainWindow();
  explicit CMainWindow(UINT nIDTemplate);
  ~CMainWindow() override;

  // Registers forms 101 and 156 in the program's table.
  static void RegisterForms();
  // The view of the personality in the frame, after its first update.
  static std::unique_ptr<CMainWindow> Create(UINT nIDTemplate, CWnd* pFrame, CSadiraDoc* pDocument);

  // One line of the panel list: a blank and the name padded to 15, a tab,
  // the address "%3d", a tab, "WILD" or the model name, a tab, the state's
  // short name.
  static CString PanelLine(const char* pszName, int nAddress, const char* pszStyle, int nState);
  // The short name of a panel download state.
  static const char* ShortStateName(int nState);
  // The question before deleting n panels.
  static CString DeleteQuestion(int nCount);

  // Whether the panel features are on (the profile value).
  static BOOL PanelFeaturesActive();
  // The display by its width in pixels: up to 640 gives 0, up to 800 1, up
  // to 1024 2, wider 3.
  static int GetScreenSizeClass(int nWidth);
  // The fonts by logical pixels per inch: 96 gives 0, 120 1, others 2.
  static int GetFontSizeClass(int nPixelsPerInch);
  // The display's measures the warning reads (tests put others in place).
  static void SetDisplayMeasures(int nWidth, int nPixelsPerInch);

  void OnInitialUpdate() override;
  // Shown, refilled, the list's tab stops from the profile and the focus.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void RefreshAfterEdit() override;
  // After an edit: CheckPanelNames.
  void RefreshDevices() override;
  // Every downloadable panel whose names changed takes its new names CRC
  // and becomes "Needs Download"; the list is refilled when any did.
  void CheckPanelNames();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CNXRightClickListBox* GetPanelList() const { return m_pPanelList.get(); }
  void FillPanelList();
  void UpdatePanelButtons();
  void ShowPanelContextMenu(CPoint ptScreen);

  // The commands.
  void OnDefineLevels();
  void OnEditPanel();
  void OnDeletePanel();
  void OnAddPanel();
  void OnCopyPanel();
  void OnPollPanels();
  void OnPrintKeyCaps();
  void OnDownloadPanels();
  // The addresses in state 5 "New" or 6 "Needs Download".
  void GetPanelsNeedingDownload(CNXTag& set) const;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  // The checks before a download; FALSE ends it.
  BOOL CheckPanelsToDownload(const CNXTag& targets);
  void ReplaceHelpButton();
  void SetListTabStops();
  void WarnOfLargeFonts();
  void GetSelectedPanels(CNXTag& set) const;
  int CountSelected() const;
  BOOL SelectionAllDownloadable() const;
  BOOL SelectionCanPrintKeyCaps() const;
  void SelectPanelLine(int nAddress);
  void CommitDefinitions();
  LRESULT OnListRightClick(WPARAM wParam, LPARAM lParam);

  std::unique_ptr<CNXRightClickListBox> m_pPanelList;
  std::unique_ptr<CCustomButton> m_pHelpButton;
  BOOL m_bMenuOpen = FALSE;
};

// The database-editor personality's view (form 101).
class CNXDatabaseEditorWin : public CMainWindow {
 public:
  CNXDatabaseEditorWin() : CMainWindow(IDD_DATABASE_EDITOR) {}
};

// The panel personality's view (form 156).
class CNXQuillonWin : public CMainWindow {
 public:
  CNXQuillonWin() : CMainWindow(IDD_PANELS) {}
};
