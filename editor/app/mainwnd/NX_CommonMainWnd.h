// CNX_CommonMainWnd: the form view the main windows of every personality
// derive from. It owns the commands that are the same in each (the logical
// database sheet, the level and size dialog, printing the logical
// database) and the services the personalities call: the check of the
// logical database before a download, the panel channel's error messages,
// the poll of every control panel with its report, trimming the panels
// after the logical database shrank, and the router-name field.
//
// The logical database sheet runs through the subsystems' registry
// (CNX_RouterWindowFlows::editLogicalDatabase): the window makes the working
// copies, the registered sheet edits them, and the window commits them.
// Without a registration its commands (169, 139, 284, 339, 32825) stay
// greyed and do nothing; so does the level dialog (170) without its own.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/FormView.h"

class CNX_DeviceList;
class CNX_LogicalDatabaseErrors;
class CRouterImage;
class CSadiraApp;
class CSadiraDoc;

class CNX_CommonMainWnd : public CFormView {
  DECLARE_DYNAMIC(CNX_CommonMainWnd)
 public:
  static constexpr UINT kDefaultTemplate = 101;
  // The router name field and the most of it that is read.
  static constexpr int IDC_ROUTER_NAME = 249;
  static constexpr int kRouterNameLength = 50;
  // The channel errors' strings.
  static constexpr UINT IDS_PANELS_REMOTE = 62000;
  static constexpr UINT IDS_PANELS_DEMO = 62001;
  static constexpr UINT IDS_PANELS_INTERNAL = 62002;
  // Print Logical Database.
  static constexpr UINT ID_FILE_PRINT = 57607;

  CNX_CommonMainWnd();
  explicit CNX_CommonMainWnd(UINT nIDTemplate);
  ~CNX_CommonMainWnd() override;

  // Makes the form in the frame and attaches the view to the document.
  BOOL CreateMainView(CWnd* pParent, CSadiraDoc* pDocument);
  CSadiraDoc* GetSadiraDoc() const;

  // Called after the logical database or the device list of the document
  // was replaced by an edited copy; the base does nothing.
  virtual void RefreshAfterEdit() {}
  // Called right after RefreshAfterEdit; the base does nothing.
  virtual void RefreshDevices() {}

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // A copy of a device list loses which frame and panel belong to each
  // Vestra master-control system (the system's copy takes only the device
  // fields); this gives the copy's systems the members they have in the
  // original, so the tree keeps them below their system and its status.
  static void KeepMasterControlMembers(const CNX_DeviceList& original, CNX_DeviceList& copy);

  // The commands of the logical database sheet (169, 139, 284, 339, 32825).
  static BOOL IsLogicalDatabaseCommand(UINT nID);
  // TRUE once the sheet is registered.
  static BOOL IsLogicalDatabaseSheetAvailable();
  // The sheet on working copies, opened on the command's page; after OK
  // each copy that differs from the document's is committed.
  virtual void EditLogicalDatabase(UINT nID);

  // TRUE when the logical database has no errors; with bShowMessage and
  // errors it says so first.
  BOOL CheckDatabaseBeforeDownload(BOOL bShowMessage);
  // What that message says for the counts.
  static CString DownloadRefusalText(int nErrors, int nWarnings);
  // The message of a panel channel's failed opening (-2: none).
  static void ShowPanelChannelError(int nResult);
  // Polls every control panel on the bus and shows the report.
  void PollPanels();
  // Every control panel of the document drops what the logical database no
  // longer has.
  void TrimPanelsToDatabase();
  // "editlog.prf" in the program's folder.
  static CString GetEditLogPath();
  // The router name field changed: at most 50 characters go to the engine.
  void OnRouterNameChanged();
  // Prints the logical database (nothing while an editor is open).
  void OnFilePrint();

  int GetInitialUpdateFlag() const { return m_nInitialUpdateFlag; }

  // The frame grows or shrinks to hold the form at its own size, within the
  // screen, and is centred on it.
  void FitFrameToForm();

 protected:
  // The working copies of one run of the sheet.
  struct LogicalDatabaseCopies {
    LogicalDatabaseCopies();
    ~LogicalDatabaseCopies();
    std::unique_ptr<CRouterImage> pImage;
    std::unique_ptr<CNX_DeviceList> pDevices;
    std::unique_ptr<CNX_LogicalDatabaseErrors> pErrors;
    int nSources = 0;
    int nDestinations = 0;
  };
  // Makes the copies (each Stravel frame of the device copy first given
  // the whole-database numbering when bStravelNumbering), runs the sheet
  // and undoes that numbering; the sheet's result (-1 when it could not run).
  int RunLogicalDatabaseSheet(UINT nID, LogicalDatabaseCopies& copies, BOOL bStravelNumbering);

  // The application when there is one (the editor's flags and settings).
  static CSadiraApp* App();
  // The editor-open flag of the application.
  static BOOL IsEditorOpen();

  int m_nInitialUpdateFlag = 0;
};
