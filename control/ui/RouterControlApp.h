// CRouterControlApp: the control program's application object. It keeps a
// second product program from starting at the same time, finds and reads
// the panel file, recognises the salvo-editor command line and creates the
// one panel window of the panel file's style.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/WinApp.h"

class CFrameWnd;
namespace control {
class CPreferences;
}  // namespace control
using control::CPreferences;

// Makes the (not yet created) panel window of one style.
// Makes the panel window of one style on the program's panel file.
using PanelStyleFactory = CFrameWnd* (*)(const char* panelFile);

class CRouterControlApp : public CWinApp {
 public:
  CRouterControlApp();
  ~CRouterControlApp() override;

  BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG lCount) override;
  // Command 57664: the about box.
  void OnAppAbout();

  // A panel style's class announces itself here; a style without one
  // answers as an unknown style.
  static void RegisterPanelStyle(int style, PanelStyleFactory factory);
  // TRUE when a class has announced itself for the style.
  static BOOL IsPanelStyleRegistered(int style);

  // What the panel asks the application for.
  const CString& GetPanelFilePath() const { return m_panelFilePath; }
  CPreferences* GetPreferences() const { return m_pPreferences.get(); }
  int IsSalvoEditorMode() const { return m_salvoEditorMode; }
  int IsNewSalvo() const { return m_newSalvo; }
  void ClearNewSalvo() { m_newSalvo = 0; }
  int IsLaunchedAsEditor() const { return m_launchedAsEditor; }
  unsigned int GetCallerWindow() const { return m_callerWindow; }

 private:
  // Creates the panel of the preferences' style. FALSE with *failure empty
  // for an unknown style, else with the text that says what failed.
  BOOL CreatePanel(CString* failure);

  HANDLE m_hMutex = nullptr;
  CString m_panelFilePath;
  std::unique_ptr<CPreferences> m_pPreferences;
  int m_salvoEditorMode = 0;
  int m_newSalvo = 0;
  int m_launchedAsEditor = 0;
  unsigned int m_callerWindow = 0;
};

// The control program's strings (string table ids).
enum : unsigned {
  IDS_UNKNOWN_PANEL_STYLE = 61219,
  IDS_LOCKS_DEMO_1 = 61221,
  IDS_LOCKS_DEMO_2 = 61222,
  IDS_PANEL_FILE_NOT_FOUND = 61223,
  // Ours: a panel file that is there but cannot be read as one.
  IDS_PANEL_FILE_UNREADABLE = 61240,
  IDS_PANEL_FILE_TOO_LARGE = 61241,
  // A command-line path that names nothing here (a Windows drive path).
  IDS_PANEL_FILE_PATH_REFUSED = 61242,
  // A panel window of a known style that could not be created.
  IDS_PANEL_NOT_CREATED = 61243,
  IDS_PANEL_FILE_EMPTY = 61244,
  // A panel file without its panel levels (one cut short).
  IDS_PANEL_FILE_NO_LEVELS = 61245,
};
// Puts the control program's strings into the program's string table.
void AddControlStrings();

// The command of "Undo Last Take" and of F1 in accelerator table 2.
enum : unsigned { ID_UNDO_LAST_TAKE = 32890, ID_PANEL_HELP_KEY = 32783 };
// The application's "About" command.
enum : unsigned { ID_APP_ABOUT = 57664 };
