// Starting a panel: the control program found beside the wizard, started
// with the panel path as its own argument, and the launcher files (desktop
// entries) that start it the same way from the desktop and from the
// applications menu.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// Where a launcher goes.
enum PanelLauncherPlace : int {
  LAUNCHER_DESKTOP = 0,  // the user's desktop folder
  LAUNCHER_MENU = 1,     // the applications menu folder
};

// Results of the launcher and start calls.
enum PanelLauncherResult : int {
  LAUNCHER_OK = 0,
  LAUNCHER_NO_PANEL = 1,     // no panel path
  LAUNCHER_NO_FOLDER = 2,    // the target folder is unknown or cannot be made
  LAUNCHER_WRITE_FAILED = 3, // the launcher file cannot be written
  LAUNCHER_NO_PROGRAM = 4,   // the control program is missing or not executable
  LAUNCHER_START_FAILED = 5, // the control program could not be started
  LAUNCHER_USER_ONLY = 6,    // the menu of all users cannot be written: the launcher is the user's own
};

// The control program: $VT_PELLUM_PATH when set, else "pellum" in the
// wizard's own folder.
CString FindControlProgram();
// The same as an absolute path: the salvo editor a panel names.
CString DefaultSalvoEditorExe();

// The install folder of a program: the nearest folder above it whose name
// ends in "Vantrel" (any case), else the folder above the program's folder.
// Always ends, whatever the path.
CString FindInstallFolder(const char* programPath);

// The launcher's name: the panel file's name without its extension,
// followed by " Panel" ("/panels/Studio A.pan" gives "Studio A Panel").
CString PanelLauncherName(const char* panelPath);

// The folder of a place: the desktop is $XDG_DESKTOP_DIR, else the
// XDG_DESKTOP_DIR line of user-dirs.dirs, else ~/Desktop; the menu is
// $XDG_DATA_HOME/applications (default ~/.local/share/applications).
CString PanelLauncherFolder(PanelLauncherPlace place);

// The applications menu of every user of the machine, where the menu's
// launcher goes (the wizard's shortcuts are for all users): the first
// folder of $XDG_DATA_DIRS (default /usr/local/share), "applications" in it.
// The desktop has no folder of all users; its launcher is the user's.
CString SystemApplicationsFolder();

// Desktop entry value escapes: a string value, and one argument of the Exec
// key (always quoted, with the field-code percent doubled).
CString EscapeDesktopString(const char* text);
CString QuoteDesktopExecArg(const char* arg);

// The whole text of a panel's launcher file: its Name the panel's name
// (the launcher name when there is none), an Icon and the Categories a
// menu files it under, and an Exec that starts the program with the panel;
// a programs folder that is not the program's own (programsFolder) goes
// with it as VT_PROGRAM_DIR, where the program finds its settings.
CString PanelLauncherText(const char* panelPath, const char* programPath, const char* workingFolder,
                          const char* panelName = nullptr, const char* programsFolder = nullptr);

// The program a launcher starts: the file itself, links followed, so that
// the launcher does not depend on the folder it was started from.
CString InstalledProgramPath(const char* programPath);

// Writes "<name>.desktop" into the place's folder (made when missing) and
// marks it executable; *pathOut gets the file's path. A PanelLauncherResult.
// The menu's launcher goes to SystemApplicationsFolder; when this user may
// not write there, to the user's own menu, with LAUNCHER_USER_ONLY.
// A VT_PROGRAM_DIR of the wizard's own goes into the launcher.
int CreatePanelLauncher(PanelLauncherPlace place, const char* panelPath, const char* programPath,
                        CString* pathOut = nullptr, const char* panelName = nullptr);

// Starts the control program with the panel path as its one argument and
// lets it run on. A PanelLauncherResult.
int StartControlProgram(const char* programPath, const char* panelPath);
