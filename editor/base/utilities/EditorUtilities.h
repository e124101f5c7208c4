// Small operations used all over the editor: the message pump of waiting
// loops, the memory error box, deleting files and folders, a split of
// status names, and the files the editor keeps beside the program or names
// after the open database ("lastpath.ini" with the last database and the
// last backup).
//
// Files the editor writes ("lastpath.ini", "butncolr.dat", "editbutn.ini")
// live in the user's data folder; the first use copies the shipped file of
// the program folder there when one exists. Files it only reads come from
// the program folder (platform/core/Paths.h). The document offers several
// of these under its own name (CSadiraDoc::GetEditButtonIniPath ...).
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_CategoryNameManager;

// ---- waiting loops
// The editor's pump for every loop that waits for a device, a transfer or
// the engine: yields 1 ms of program time, then handles every message,
// timer and event that is waiting (platform/win's PumpMessages). Returns 0.
int PumpEditorMessages();

// The box for a failed allocation (string 62003, error icon).
void ShowMemoryErrorMessage();
extern const char* const kMemoryErrorText;

// ---- files
// Deletes a file, or a folder with everything in it. A symbolic link is
// removed itself, never what it points to, also inside the folder. Nothing
// goes to a wastebasket, whatever "permanent" says. TRUE when the path is
// gone; FALSE for a path that does not exist or anything left behind.
BOOL DeleteFileOrFolder(LPCTSTR lpszPath, BOOL bPermanent);

// The path without the extension of its last part.
void GetPathWithoutExtension(LPCTSTR lpszPath, CString& strOut);

// Splits a trailing one-letter-per-character index off a status name: when
// the text has a blank and every character after the last blank is, as a
// one-character name, in the list, the stem is the text up to and including
// that blank and the tail the characters after it. Otherwise the stem is
// the whole text and the tail empty.
void SplitTrailingIndex(LPCTSTR lpszText, const CNX_CategoryNameManager* pNames, CString& strStem,
                        CString& strTail);

// ---- texts
// Compares two whole texts without case as the C library does in its own
// locale (only A to Z fold): -1, 0 or 1. Null texts count as empty.
int CompareNoCase(const char* a, const char* b);

// ---- files beside the program
// "lastpath.ini" (data folder).
CString GetLastPathIniPath();
// "butncolr.dat" (data folder).
CString GetButtonColorsPath();
// "editbutn.ini" (data folder).
CString GetEditButtonIniPath();
// Read-only information files of the program folder.
CString GetParametricInfoPath();
CString GetPindralConfigurationInfoPath();
CString GetTimeZoneInfoPath();
inline CString GetTimeZoneFilePath() { return GetTimeZoneInfoPath(); }
// The control program's panel files: "../userdata/panels" from the program
// folder.
CString GetUserPanelsFolder();

// A file of the data folder that the editor writes, first copied from the
// shipped file of the program folder when the data folder has none yet.
CString GetEditorDataFile(const char* lpszName);

// ---- the open database
// The engine's database path without its extension, and its name with the
// extension; empty when the engine has none.
void GetDatabaseBasePath(CString& strOut);
void GetDatabaseFileName(CString& strOut);

// ---- "lastpath.ini", section "Paths"
// "LastDatabase", empty when absent (at most 260 characters).
void ReadLastDatabasePath(CString& strOut);
// Writes "LastDatabase"; an empty text writes nothing. FALSE when the file
// cannot be written.
BOOL WriteLastDatabasePath(LPCTSTR lpszPath);
// Writes "LastBackup".
BOOL WriteLastBackupPath(LPCTSTR lpszPath);
// "LastBackup" when it is not empty, else the document's path.
void GetLastBackupPath(CString& strOut, LPCTSTR lpszDocumentPath);
inline void ReadLastBackupPath(CString& strOut, LPCTSTR lpszDocumentPath) {
  GetLastBackupPath(strOut, lpszDocumentPath);
}
