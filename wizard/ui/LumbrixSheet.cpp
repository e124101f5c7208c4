/*
 * Holds the values that the pages edit and carries them out to the panel file, the launchers, the
 * control program and the engine. Reading a panel file fills the settings before or during the
 * run. The shortcuts and the program start wait for CarryOutFinishChoices, which is meant to run
 * after the modal loop and so shows its boxes without an owner. Engine sessions are opened for a
 * page's window, with the database path set at that moment.
 */
#include "wizard/ui/LumbrixSheet.h"

#include "engine/OpenReason.h"
#include "engine/RouterEngine.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"
#include "wizard/PanelFile.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CLumbrixSheet, CPropertySheet)

CLumbrixSheet::CLumbrixSheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {
  m_psh.dwFlags &= ~PSH_HASHELP;
  // The order here defines the page numbers: m_page2 is kPanelLocationPage (1) and m_page3 is
  // kDatabaseLocationPage (2). A page inserted before them would shift the start pages that a
  // program argument selects.
  for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&m_page1, &m_page2, &m_page3, &m_page4,
                                                                   &m_page4A, &m_page5, &m_page6, &m_page7,
                                                                   &m_page8, &m_page9})
    AddPage(page);
  SetWizardMode();
  MapCommand(ID_HELP, &CLumbrixSheet::OnHelp);
}

CLumbrixSheet::~CLumbrixSheet() {
  // The window has to go while this object is still whole. After this body the pages are
  // destroyed, and a call from the base destructor would no longer reach this class's OnDestroy.
  if (GetWidget()) DestroyWindow();
}

BOOL CLumbrixSheet::OnInitDialog() {
  // A tool window: no task-bar entry of its own.
  ModifyStyleEx(GetExStyle(), WS_EX_TOOLWINDOW);
  return CPropertySheet::OnInitDialog();
}

BOOL CLumbrixSheet::PreTranslateMessage(MSG* pMsg) {
  // F1 on the sheet's own buttons.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
    // Posted as a command, so F1 reaches OnHelp through the ID_HELP mapping; TRUE keeps the key
    // from being handled further.
    PostMessage(WM_COMMAND, ID_HELP, 0);
    return TRUE;
  }
  return CPropertySheet::PreTranslateMessage(pMsg);
}

void CLumbrixSheet::OnDestroy() {
  // The wizard is the program's main window but the program runs no loop
  // of its own: closing it must not post a quit, or the reports of the
  // finish choices that follow could not show their boxes.
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  CPropertySheet::OnDestroy();
}

void CLumbrixSheet::OnHelp() {
  const DWORD context = GetActivePage() ? kHelpContextPage : kHelpContextSheet;
  ::HtmlHelp(m_hWnd, WizardHelpFile(), HH_HELP_CONTEXT, context);
}

void CLumbrixSheet::ReadPanelFile(const char* path) {
  // The :: below selects the free function; the bare name would find this member instead.
  CString problem;
  ::ReadPanelFile(path, m_settings, &problem);
  m_strShownDatabasePath = m_settings.databasePath;
  // The database step then starts empty; the user is told why.
  if (!problem.IsEmpty()) {
    CString text;
    text.Format(WizardString(IDS_DATABASE_PATH_REFUSED), path, problem.GetString());
    // The program reads its argument's panel file before the sheet has a window, and the box then
    // gets no owner.
    ShowMessageBox(GetWidget() ? this : nullptr, text, WizardString(IDS_CAPTION_ERROR), MB_OK | MB_ICONEXCLAMATION);
  }
}

int CLumbrixSheet::WritePanelFile() { return ::WritePanelFile(m_strPanelPath, m_settings); }

int CLumbrixSheet::CreatePanelShortcut(PanelLauncherPlace place, CString* pathOut) {
  return CreatePanelLauncher(place, m_strPanelPath, FindControlProgram(), pathOut, m_settings.panelName);
}

int CLumbrixSheet::CarryOutFinishChoices() {
  int failures = 0;
  auto report = [&](UINT idText, const CString& what) {
    CString text;
    text.Format(WizardString(idText), what.GetString());
    ShowMessageBox(nullptr, text, WizardString(IDS_CAPTION_ERROR), MB_OK | MB_ICONEXCLAMATION);
    ++failures;
  };
  for (const auto& choice : {std::make_pair(m_bDesktopShortcut, LAUNCHER_DESKTOP),
                             std::make_pair(m_bStartMenuShortcut, LAUNCHER_MENU)}) {
    if (!choice.first) continue;
    CString path;
    const int made = CreatePanelShortcut(choice.second, &path);
    // A launcher made for the current user only is a success with a warning, so it does not count
    // as a failure.
    if (made == LAUNCHER_USER_ONLY) {
      CString text;
      text.Format(WizardString(IDS_SHORTCUT_USER_ONLY), SystemApplicationsFolder().GetString(), path.GetString());
      ShowMessageBox(nullptr, text, WizardString(IDS_CAPTION_WARNING), MB_OK | MB_ICONEXCLAMATION);
    } else if (made != LAUNCHER_OK) {
      // When no path came back, the launcher's name tells the user which one is meant.
      report(IDS_SHORTCUT_NOT_MADE, path.IsEmpty() ? PanelLauncherName(m_strPanelPath) : path);
    }
  }
  // Runs even if a shortcut failed, since the choices do not depend on each other.
  if (m_bRunWhenComplete) {
    const CString program = FindControlProgram();
    if (StartControlProgram(program, m_strPanelPath) != LAUNCHER_OK) report(IDS_PROGRAM_NOT_STARTED, program);
  }
  return failures;
}

BOOL CLumbrixSheet::AttachEngine(CWnd* pPage) {
  if (OpenEngineSession(m_settings.databasePath, pPage->m_hWnd)) return TRUE;
  // Only the last reported path is remembered. Repeated failures for one path show a single box,
  // while a failure for another path in between makes the first one be reported again.
  // m_strEngineReported starts empty, so a failure with an empty database path shows nothing until
  // some other path has been reported.
  if (m_strEngineReported != m_settings.databasePath) {
    m_strEngineReported = m_settings.databasePath;
    CString text;
    // The path, then why: the file, its length or the engine's answer.
    text.Format(WizardString(IDS_ENGINE_NOT_OPENED), m_settings.databasePath.GetString(),
                engine::WhyEngineDidNotOpen(m_settings.databasePath).GetString());
    pPage->MessageBox(text, WizardString(IDS_CAPTION_WARNING), MB_OK | MB_ICONEXCLAMATION);
  }
  return FALSE;
}

// The session is identified by the page's window handle, so this needs the same page that was
// attached, while its window still exists.
void CLumbrixSheet::DetachEngine(CWnd* pPage) { CloseEngineSession(pPage->m_hWnd); }
