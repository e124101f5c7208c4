// Where the suite's files live on Linux. This is the one place that maps the
// locations the Windows programs used to Linux folders; nothing else in the
// suite should invent a folder.
//
//   Windows                          Linux
//   -------------------------------  -------------------------------------------
//   Windows folder ("sadira.ini")    configuration folder
//   registry (application profile)   configuration folder, one ini file per
//                                    program (see Profile.h)
//     configuration folder =         $XDG_CONFIG_HOME/vantrel
//                                    (default ~/.config/vantrel), created on use
//   program folder (read-only data   folder of the running executable; files not
//   shipped beside the programs:     found there are looked up in the install
//   "RouterEngine.ini",              share folder <prefix>/share/vantrel
//   "Norvex.ini", resources)         (<exe folder>/../share/vantrel first, then
//                                    the configured install prefix)
//   data the programs change that    data folder = $XDG_DATA_HOME/vantrel
//   used to sit in the program       (default ~/.local/share/vantrel), created
//   folder                           on use; such files are read from here
//                                    first, then from the program folder
//   common application-data folder   common data folder = $XDG_DATA_HOME/vantrel/common
//   (data shared by every user:      (default ~/.local/share/vantrel/common);
//   icon folders, web-panel          not created by the query
//   folders of the workstation)
//
// Three environment variables serve tests and relocated installs:
// VT_PROGRAM_DIR replaces the program folder, VT_SHARE_DIR the install share
// folder, VT_COMMON_DATA_DIR the common data folder. Folders are returned
// without a trailing separator.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// Folder of the running executable (or VT_PROGRAM_DIR).
CString GetProgramDir();
// Full path of the running executable.
CString GetProgramPath();

// Per-user configuration folder; created when missing, with every missing
// folder above it, readable by the user alone (0700).
CString GetConfigDir();
// Per-user folder for writable copies of program data; created as the
// configuration folder is.
CString GetDataDir();
// Installed read-only data (may not exist).
CString GetInstallShareDir();
// Data shared by every user of the machine (or VT_COMMON_DATA_DIR); may not
// exist yet.
CString GetCommonDataDir();

// A read-only data file shipped with the programs: the program folder first,
// then the install share folder. When neither has it, the path in the
// program folder, so that a caller's error names a sensible place.
CString FindProgramFile(const char* name);

// A data file the programs may change: the data folder's copy first, then
// FindProgramFile. Writes go to GetUserDataFile.
CString FindDataFile(const char* name);

// Path of a file in the configuration folder (the folder is created).
CString GetUserConfigFile(const char* name);
// Path of a file in the data folder (the folder is created).
CString GetUserDataFile(const char* name);

// The "Windows folder": the configuration folder. Returns the length
// copied without the terminator, or, when the buffer is too small, the size
// needed including the terminator (and the buffer is left empty).
UINT GetWindowsDirectory(char* buffer, UINT size);

// Path of a module: nullptr means the executable; any other value is an
// address inside a loaded shared library (a function of it), which names
// that library. Copies at most size - 1 characters plus a terminator and
// returns the count copied, or size when the path did not fit.
DWORD GetModuleFileName(const void* module, char* buffer, DWORD size);

// Path and folder of the shared library or executable holding an address.
CString GetModulePathOf(const void* address);
CString GetModuleDirOf(const void* address);

// Folder for temporary files ($TMPDIR or /tmp), with a trailing '/', as the
// Windows call gives it. Same return rules as GetWindowsDirectory.
DWORD GetTempPath(DWORD size, char* buffer);

// Creates a folder and its parents; TRUE when it exists afterwards.
BOOL CreateFolderPath(const char* path);
