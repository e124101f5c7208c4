// CSadiraApp: the editor's application object. It starts the editor in one
// of its three personalities, guards against a second editor and against
// two programs of the suite starting at the same moment, reads the command
// line and the start-up settings of the profile, makes the document, the
// main frame and the start view, and answers New, Open, Help and About.
#pragma once

#include <functional>
#include <memory>

#include "editor/base/utilities/SadiraCommandLine.h"
#include "platform/core/String.h"
#include "platform/ui/WinApp.h"

class CSadiraDoc;
class CMainFrame;
class CSingleDocTemplate;
class CWnd;
class CView;

class CSadiraApp : public CWinApp {
 public:
  CSadiraApp();
  ~CSadiraApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  CSadiraDoc* GetActiveDocument() const;
  void SetExitCode(int nCode) { m_nExitCode = nCode; }
  // The start-up could not open a database: the process ends with the code.
  void SetStartupFailure(int nCode) { m_nStartupFailure = nCode; }
  // Entry nIndex (0-3) of the recent-file list; FALSE for another index.
  BOOL GetRecentFile(int nIndex, CString& strPath) const;
  void SetCopyDataTarget(CWnd* pTarget);
  int GetPersonality() const { return m_nResourceId; }

  void OnFileNew();
  void OnFileOpen();
  // "&1 path" ... of the File menu: opens that recent file.
  void OnOpenRecentFile(UINT nID);
  void OnHelpContents();
  void OnAppAbout();
  // A command whose dialog sits in a library above the shell (installed at
  // start): enabled while the application is not busy.
  void InstallCommand(UINT nID, std::function<void()> fn);
  // The main frame's caption: the document's title and the program's name
  // (a workstation launch's configuration instead); the document calls it
  // whenever its title changes (New, Open, Save As).
  void UpdateFrameTitle();
  // Opens the database again from disk (after a restore over it).
  BOOL ReopenDatabase(LPCSTR lpszPathName);

  // Command line.
  // The command line's database as an absolute path, made once here so that
  // "./demo.da4" and "db/demo.da4" name the file they name in the shell.
  CString m_strCommandLineDatabase;
  // Why the command line's database path was refused ("C:\\db.da4"), or
  // empty.
  CString m_strCommandLineRefusal;
  BOOL m_bCloseWhenDone = FALSE;
  BOOL m_bHaveAction = FALSE;
  BOOL m_bActionSave = FALSE;
  BOOL m_bStartHidden = FALSE;
  int m_nTrvOperation = 0;
  CString m_strTrvConfigName, m_strTrvViewName;
  int m_nTrvConfigId = 0, m_nTrvViewId = 0, m_nTrvDeviceId = 0;
  SadiraCommandLine m_options;
  BOOL m_bTessaline = FALSE;
  BOOL m_bBusy = FALSE;
  int m_nExitCode = 0;
  // Set by the router window: a command-line export failed.
  BOOL m_bStopFlag = FALSE;
  // 0 when the database the start or a workstation launch asked for is not
  // the one open, loaded by the engine (missing, damaged, refused): the
  // command line's actions then save nothing.
  BOOL m_bRequestedDatabaseFound = TRUE;

  // Start-up values of the profile.
  int m_bDisablePoll = 0, m_bDisableStatus = 0, m_bZeroBasedExports = 1, m_bUseDebugStream = 0;
  int m_nMaxWaitRemote = 20, m_nMaxWaitLocal = 15, m_nReplyRemote = 3, m_nReplyLocal = 3;
  int m_nQosWaitFactor = 25, m_nQosSendFactor = 4, m_bAllowIpMode = 1;
  int m_nRestoreDelay = -1, m_nCombinerDelay = -1, m_nPrimaryDelay = -1, m_nThreadRestoreDelay = -1;
  int m_bWidebandCombinerSystems = 0, m_bUseDownloadTimeStamp = 0;

  BOOL IsWorkstationMode() const { return m_nTrvOperation >= 1 && m_nTrvOperation <= 4 ? TRUE : FALSE; }

 private:
  void ReadStartupProfile();

  CString m_strHelpPath;
  HANDLE m_hSingleInstanceMutex = nullptr;
  HANDLE m_hStartupMutex = nullptr;
  int m_nResourceId = 2;
  int m_nStartupFailure = 0;
  // The document template: the document, the main frame and its view.
  std::unique_ptr<CSingleDocTemplate> m_pTemplate;
  CMainFrame* m_pFrame = nullptr;
  // The personality's view (the frame owns it).
  CView* m_pPersonalityView = nullptr;
};

// Puts the editor's menus, accelerators, tool bars, document strings and
// messages into the program's resource table (once).
void RegisterSadiraResources();

// The running editor's application object (null in programs without one).
CSadiraApp* GetSadiraApp();

// The first of the File menu's recent-file commands (one an entry).
constexpr unsigned ID_FILE_MRU_FILE1 = 0xE110;

// The editor's strings (string table ids).
enum : unsigned {
  IDS_SINGLE_INSTANCE = 61206,
  IDS_SOCKETS_FAILED = 62036,
};
