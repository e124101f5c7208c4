// CLumbrixApp: the wizard program. It has no main window of its own: its
// whole run is one modal wizard sheet, and the program ends with it.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/WinApp.h"

class CLumbrixSheet;

class CLumbrixApp : public CWinApp {
  DECLARE_DYNAMIC(CLumbrixApp)
 public:
  CLumbrixApp();

  // Runs the wizard on the program's arguments; FALSE, so the program
  // ends when the sheet closes.
  BOOL InitInstance() override;

  // The whole run for the arguments after the program name: a ".pan"
  // opens step 1 with that file read, a ".da4" opens step 2 with that
  // database. Returns the sheet's result (ID_WIZFINISH after Finish).
  INT_PTR RunWizard(const std::vector<CString>& args);

  // Sets up a sheet for the arguments: its start page and the values the
  // argument gives (tests look at the sheet before it runs).
  static void PrepareSheet(CLumbrixSheet& sheet, const CString& argument);

 private:
  CString m_strHelpPath;
};
