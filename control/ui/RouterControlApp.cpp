/*
 * Starts the control program: it takes its turn on a named mutex, parses the command line, checks
 * the panel file, loads the preferences and creates one panel window through a table of factories
 * keyed by style number. InitInstance runs these steps in order, and a failing step shows a
 * message and ends the start with FALSE. CreatePanel depends on the preferences and the file path
 * being set before it, and reports its failures as text for InitInstance to show. The mutex is
 * held only during the start, while its handle stays open until ExitInstance.
 */
#include "control/ui/RouterControlApp.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "control/ControlCommandLine.h"
#include "control/ui/AboutDlg.h"
#include "control/Preferences.h"
#include "control/ui/NXRouterPanel.h"
#include "control/ui/NXSoftPanel.h"
#include "control/ui/PanelStyles.h"
#include "control/ui/SingleBussPanelWithVideo.h"
#include "engine/RouterEngine.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/Paths.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "wizard/PanelConfig.h"

namespace {

// Thirty seconds, in milliseconds.
constexpr DWORD kInstanceWaitMs = 30000;
constexpr const char* kUnstable =
    "A previous instance of a Vantrel application has become unstable.  Please close all instances of any Vantrel "
    "applications.";

// The map is built on the first call, so a style can be registered from a static initialiser in
// another source file, whatever order those run in.
std::map<int, PanelStyleFactory>& Factories() {
  static std::map<int, PanelStyleFactory> factories;
  return factories;
}

// The window styles of a panel style: fixed ones get caption, system menu
// and minimize box; the others add the sizing frame with AllowResizing.
DWORD PanelWindowStyle(int style, BOOL allowResizing) {
  DWORD ws = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // Style 4 does not come through here, as CreatePanel builds its window styles itself. Any style
  // outside this list keeps a fixed frame even when resizing is allowed.
  const bool resizable = style == 2 || style == 3 || style == 5 || style == 6 || style == 7;
  if (resizable && allowResizing) ws |= WS_THICKFRAME;
  return ws;
}

}  // namespace

void AddControlStrings() {
  // A text with %s is used as a format with exactly one string argument: the file path, or for the
  // refused path the reason. Changing the number of placeholders means changing the Format calls
  // too.
  CResourceTable::Get().AddStrings({
      {IDS_UNKNOWN_PANEL_STYLE,
       "The PanelStyle setting in the '.PAN' file that was specified on the command-line is unknown!  Please, "
       "consult the help file on Customizing Panels."},
      {IDS_LOCKS_DEMO_1,
       "   Sorry, Locks and Protects do not operate in Demo mode. In the Working version, a Locked destination can "
       "not be changed from any control point in the router system."},
      {IDS_LOCKS_DEMO_2,
       " A Protected destination allows you to change the source connected to it, but that destination appears to "
       "be Locked from all other control points."},
      {IDS_PANEL_FILE_NOT_FOUND, "The '.PAN' file specified on the command-line was not found!"},
      {IDS_PANEL_FILE_UNREADABLE, "The '.PAN' file '%s' specified on the command-line cannot be read."},
      {IDS_PANEL_FILE_TOO_LARGE,
       "The '.PAN' file '%s' specified on the command-line is too large to be a panel file."},
      {IDS_PANEL_FILE_PATH_REFUSED, "The '.PAN' file specified on the command-line cannot be opened.\n\n%s"},
      {IDS_PANEL_NOT_CREATED, "The panel of the '.PAN' file '%s' could not be opened."},
      {IDS_PANEL_FILE_EMPTY, "The '.PAN' file '%s' specified on the command-line is empty: it names no panel style."},
      {IDS_PANEL_FILE_NO_LEVELS,
       "The '.PAN' file '%s' has no [ActiveLevels] section (keys Level0 to Level7): no key of the panel can take "
       "a level. The file may have been cut short."},
  });
}

CRouterControlApp::CRouterControlApp() : CWinApp("Pellum") {
  AddControlStrings();
  MapCommand(ID_APP_ABOUT, &CRouterControlApp::OnAppAbout);
}

void CRouterControlApp::OnAppAbout() {
  CAboutDlg about(m_pMainWnd);
  about.DoModal();
}

CRouterControlApp::~CRouterControlApp() = default;

// Registering a style again replaces its factory, so repeated registration adds no second entry.
void CRouterControlApp::RegisterPanelStyle(int style, PanelStyleFactory factory) { Factories()[style] = factory; }

BOOL CRouterControlApp::IsPanelStyleRegistered(int style) { return Factories().count(style) ? TRUE : FALSE; }

BOOL CRouterControlApp::InitApplication() {
  EngineNoOp();
  return TRUE;
}

BOOL CRouterControlApp::InitInstance() {
  InitApplication();
  // Only one product program starts at a time; a starter that hangs (or
  // died holding the mutex) makes this one give up.
  m_hMutex = CreateMutex(nullptr, TRUE, "VantrelInstanceChecker");
  // When the mutex already exists, asking for initial ownership has no effect, so this program has
  // to wait for it. Past this block the mutex is owned, either from creation or from the wait, and
  // each way out of InitInstance below releases it.
  if (m_hMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    if (WaitForSingleObject(m_hMutex, kInstanceWaitMs) != WAIT_OBJECT_0) {
      AfxMessageBox(kUnstable, MB_OK | MB_ICONWARNING);
      return FALSE;
    }
  }

  std::vector<CString> args;
  for (int i = 1; i < m_argc; ++i) args.emplace_back(m_argv[i]);
  const ControlCommandLine line = ParseControlCommandLine(args, GetProgramDir());
  m_panelFilePath = line.panelFilePath;
  m_callerWindow = line.callerWindow;
  m_salvoEditorMode = line.salvoEditorMode;
  m_newSalvo = line.newSalvo;
  m_launchedAsEditor = line.salvoEditorMode;
  // A refused path ends the start before the salvo is recorded and before the file is looked at.
  if (!line.refusedPath.IsEmpty()) {
    CString text;
    text.Format(AfxLoadString(IDS_PANEL_FILE_PATH_REFUSED), line.pathRefused.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    ReleaseMutex(m_hMutex);
    return FALSE;
  }
  RecordSalvoToEdit(line);

  const PanelFileState state = CheckPanelFile(m_panelFilePath);
  if (state != PanelFileState::kReadable) {
    if (state == PanelFileState::kMissing) {
      AfxMessageBox(IDS_PANEL_FILE_NOT_FOUND, MB_OK | MB_ICONSTOP);
    } else {
      CString text;
      // These three texts name the file; the one for a missing file has no placeholder and is
      // shown by its id alone.
      const unsigned id = state == PanelFileState::kTooLarge ? IDS_PANEL_FILE_TOO_LARGE
                          : state == PanelFileState::kEmpty  ? IDS_PANEL_FILE_EMPTY
                                                             : IDS_PANEL_FILE_UNREADABLE;
      text.Format(AfxLoadString(id), m_panelFilePath.GetString());
      AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    }
    ReleaseMutex(m_hMutex);
    return FALSE;
  }

  // The preferences are read only from a file that passed the check, and they have to exist before
  // CreatePanel, which takes the style, the window place and the resizing option from them.
  m_pPreferences = std::make_unique<CPreferences>(m_panelFilePath);
  CString failure;
  if (!CreatePanel(&failure)) {
    // Only a style no panel class knows gets the unknown-style text.
    if (failure.IsEmpty())
      AfxMessageBox(IDS_UNKNOWN_PANEL_STYLE, MB_OK | MB_ICONSTOP);
    else
      AfxMessageBox(failure, MB_OK | MB_ICONSTOP);
    ReleaseMutex(m_hMutex);
    return FALSE;
  }
  // Released before the warning below, because a message box left open for more than thirty
  // seconds would make another starter give up. The handle stays open, so a later starter still
  // finds the mutex existing, but its wait succeeds at once.
  ReleaseMutex(m_hMutex);
  // The panel opens, but a file cut short says what it lacks (the salvo
  // sequencer fires salvos and takes no level of its own).
  if (m_pPreferences->m_PanelStyle != PANEL_STYLE_SALVO_SEQUENCER && !HasPanelLevels(m_panelFilePath)) {
    CString text;
    text.Format(AfxLoadString(IDS_PANEL_FILE_NO_LEVELS), m_panelFilePath.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
  }
  return TRUE;
}

BOOL CRouterControlApp::CreatePanel(CString* failure) {
  RegisterControlPanelStyles();
  const int style = m_pPreferences->m_PanelStyle;
  auto it = Factories().find(style);
  // Returning with the failure text untouched is what marks an unknown style: InitInstance tells
  // the two kinds of failure apart by whether the text is empty. Each later failure therefore has
  // to fill it in.
  if (style < 0 || it == Factories().end()) return FALSE;
  CString notCreated;
  notCreated.Format(AfxLoadString(IDS_PANEL_NOT_CREATED), m_panelFilePath.GetString());
  CFrameWnd* panel = it->second(m_panelFilePath);
  if (!panel) {
    if (failure) *failure = notCreated;
    return FALSE;
  }
  BOOL created;
  if (style == 4) {
    DWORD ws = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_MINIMIZE;
    if (m_pPreferences->m_Preferences.allowResizing) ws |= WS_THICKFRAME;
    // 10, 10, 200, 25 is the whole window, caption included: restored, it
    // is little more than its title bar.
    created = panel->Create(nullptr, "Salvo Sequencer", ws, CRect(10, 10, 200, 25));
  } else {
    // A place saved on a larger screen opens whole on this one.
    created = panel->Create(nullptr, "", PanelWindowStyle(style, m_pPreferences->m_Preferences.allowResizing),
                            CNXSoftPanel::InsideScreen(m_pPreferences->m_Window));
  }
  if (!created) {
    // The panel says why when it knows (a database path it refused).
    const CString& said = CNXRouterPanel::GetCreateFailure();
    // The panel's own reason wins; the general text with the file name is used only when the panel
    // gave none.
    if (failure) *failure = said.IsEmpty() ? notCreated : said;
    return FALSE;
  }
  // The video panel connects its capture driver once its window exists.
  if (auto* video = dynamic_cast<CSingleBussPanelWithVideo*>(panel)) video->StartVideo();
  m_pMainWnd = panel;
  panel->SetAccelerators({{FVIRTKEY | FCONTROL, 'Z', ID_UNDO_LAST_TAKE}, {FVIRTKEY, VK_F1, ID_PANEL_HELP_KEY}});
  if (HICON icon = LoadIcon(2u)) panel->SetIcon(icon, FALSE);
  // The salvo sequencer works from its timer and is shown minimised.
  panel->ShowWindow(style == 4 ? SW_SHOWMINIMIZED : SW_SHOW);
  panel->UpdateWindow();
  return TRUE;
}

// The handle is cleared after closing, so a second call does not close it twice.
int CRouterControlApp::ExitInstance() {
  m_pPreferences.reset();
  if (m_hMutex) {
    CloseHandle(m_hMutex);
    m_hMutex = nullptr;
  }
  return 0;
}

BOOL CRouterControlApp::OnIdle(LONG lCount) {
  CWinApp::OnIdle(lCount);
  // FALSE whatever the base class answers: no further idle calls are wanted until new messages
  // arrive.
  return FALSE;
}
