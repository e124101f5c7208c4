/*
 * Runs the whole program as one modal sheet. The arguments are parsed and the file name is made
 * absolute, PrepareSheet turns it into a start page and first values, and the finish choices are
 * carried out once the sheet has closed.
 */
#include "wizard/ui/LumbrixApp.h"

#include "platform/core/CommandLine.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CLumbrixApp, CWinApp)

CLumbrixApp::CLumbrixApp() : CWinApp("Lumbrix") {}

BOOL CLumbrixApp::InitInstance() {
  std::vector<CString> args;
  for (int i = 1; i < m_argc; ++i) args.emplace_back(m_argv[i]);
  RunWizard(args);
  return FALSE;
}

void CLumbrixApp::PrepareSheet(CLumbrixSheet& sheet, const CString& argument) {
  // Only the last four characters decide, in any case, so "Main.PAN" counts as a panel file. An
  // empty, shorter or different argument leaves the sheet on its default page.
  CString tail = argument.GetLength() >= 4 ? argument.Right(4) : CString();
  tail.MakeLower();
  if (tail == ".pan") {
    sheet.m_strShownPanelPath = argument;
    sheet.m_strPanelPath = argument;
    sheet.SetActivePage(static_cast<int>(kPanelLocationPage));
    sheet.ReadPanelFile(argument);
  } else if (tail == ".da4") {
    sheet.m_strShownDatabasePath = argument;
    sheet.m_settings.databasePath = argument;
    sheet.SetActivePage(static_cast<int>(kDatabaseLocationPage));
  }
}

INT_PTR CLumbrixApp::RunWizard(const std::vector<CString>& args) {
  RegisterWizardResources();
  // The help is the control program's, beside the programs.
  m_strHelpPath = PathJoin(GetProgramDir(), "Pellum.chm");
  m_pszHelpFilePath = m_strHelpPath;

  CCommandLineInfo info;
  ::ParseCommandLine(args, info, {"pt", "p", "dde", "embedding", "automation", "nologo"});

  // The argument is made absolute here, once: every later use (the file
  // read, the launchers, the control program started) names the same file
  // whatever folder it runs in.
  CString argument;
  if (!info.m_strFileName.IsEmpty()) {
    CString why;
    argument = AbsolutePath(info.m_strFileName, &why);
    // A refused path does not end the run: argument stays empty and the wizard opens on its
    // welcome page.
    if (argument.IsEmpty()) {
      CString text;
      text.Format(WizardString(IDS_ARGUMENT_REFUSED), why.GetString());
      ShowMessageBox(nullptr, text, WizardString(IDS_CAPTION_ERROR), MB_OK | MB_ICONEXCLAMATION);
    }
  }

  CLumbrixSheet sheet(WizardString(IDS_WIZARD_CAPTION));
  m_pMainWnd = &sheet;
  PrepareSheet(sheet, argument);
  const INT_PTR result = sheet.DoModal();
  // DoModal has returned, but the sheet object still holds the user's choices.
  if (result == ID_WIZFINISH) sheet.CarryOutFinishChoices();
  // The sheet is a local object, so this pointer must not outlive the call.
  m_pMainWnd = nullptr;
  return result;
}
