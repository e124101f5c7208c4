// The editor's command line: the switches ACTION, COMM, WINDOW, CLOSE and
// TRV ("-" or "/", any case) and the database path made of every other
// argument. Kept apart from the application object so that the rules can be
// checked without a window.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/String.h"

struct SadiraCommandLine {
  CString database;  // the non-switch text, trailing blanks trimmed, made absolute
  CString databaseRefusal;  // why the database path was refused; empty when it was not
  BOOL closeWhenDone = FALSE;
  BOOL haveAction = FALSE;
  BOOL actionSave = FALSE;
  BOOL startHidden = FALSE;
  int trvOperation = 0;
  CString trvConfigName, trvViewName;
  int trvConfigId = 0, trvViewId = 0, trvDeviceId = 0;
  std::vector<std::pair<CString, CString>> action, comm, trv;
  CString window;

  // Workstation mode: a TRV operation of 1 to 4.
  BOOL IsWorkstationMode() const { return trvOperation >= 1 && trvOperation <= 4 ? TRUE : FALSE; }
};

// Replaces every "$CADREL_HOME" by the value when it is 1 to 254 characters
// long; otherwise (also for a null value) the text stays as it is.
CString ExpandCadrelHome(const CString& text, const char* value);

// Parses the arguments (without the program name). The database path is
// made absolute here, once, by the platform's rules (against the current
// folder, '\\' and "./" steps, the existing file whatever its case); a path
// that names nothing here (a Windows drive path) stays as given, with the
// reason in databaseRefusal.
SadiraCommandLine ParseSadiraCommandLine(const std::vector<CString>& args);

// The editor's three personalities and their resource ids.
enum SadiraPersonality { kDatabaseEditor = 2, kQuillon = 3, kTessaline = 4, kTessalineWorkstation = 402 };
// The resource id of the personality the profile keys and the workstation
// mode choose (the router key wins over the panel key).
int ChooseSadiraPersonality(int tessalineKey, int quillonKey, BOOL workstation);
// The document string of a personality's resource id.
const char* SadiraDocumentString(int resourceId);
