/*
 * Starts and ends the editor and handles its application-wide commands. The constructor registers
 * the resources and maps the commands; InitInstance then takes the two mutexes, reads the command
 * line and profile, chooses a personality and builds the frame, view and document through one
 * document template. The personality's resource id ties together the menu, accelerators, strings
 * and icon. While m_bBusy is set, the file commands and those added by InstallCommand do nothing.
 * ExitInstance gives everything back and picks the exit code.
 */
#include "editor/app/shell/SadiraApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/PersonalityView.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/widgets/NX_IconsManager.h"
#include "engine/RouterEngine.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/core/SafeWrite.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/View.h"
#include "platform/win/Messages.h"

namespace {

constexpr DWORD kStartupWaitMs = 30000;
constexpr const char* kSingleInstanceMutex = "Tessaline-6731D624-C49F-4bc2-8624-38AB283EF929";
constexpr const char* kStartupGuardBusy =
    "Only one router database may be open at a time.\n\nPlease close any open instances of Vantrel or Tessaline and "
    "try again.";
constexpr const char* kWorkstationTitle = "Router Configuration Control";

// ---- resources: menus 2, 3, 4 and 402, their accelerators, tool bars

MenuTemplate::Item FileMenu(int id) {
  using namespace mnu;
  std::vector<MenuTemplate::Item> items;
  if (id != 402) {
    items.push_back(MENUITEM("&New\tCtrl+N", 57600));
    items.push_back(MENUITEM("&Open...\tCtrl+O", 57601));
  }
  items.push_back(MENUITEM("&Save\tCtrl+S", 57603));
  items.push_back(MENUITEM("Save &As...", 57604));
  if (id != 2) {
    items.push_back(SEPARATOR());
    items.push_back(MENUITEM("&Print Logical Database...", 57607));
    items.push_back(MENUITEM("P&rinter Setup...", 57606));
  }
  if (id == 4 || id == 402) {
    items.push_back(SEPARATOR());
    items.push_back(MENUITEM("&Backup Database...\tCtrl+B", 32824));
    items.push_back(MENUITEM("&Restore Database...\tCtrl+R", 32823));
  }
  if (id != 402) {
    items.push_back(SEPARATOR());
    // A greyed placeholder. The update handler mapped in the constructor lets the recent-file list
    // fill it in, or keeps it disabled while there is no list.
    items.push_back(MENUITEM("Recent File", ID_FILE_MRU_FILE1, MF_GRAYED));
  }
  items.push_back(SEPARATOR());
  items.push_back(MENUITEM("E&xit", 57665));
  MenuTemplate::Item popup = POPUP("&File", {});
  popup.sub = items;
  return popup;
}

MenuTemplate MakeMenu(int id) {
  using namespace mnu;
  MenuTemplate menu;
  menu.items.push_back(FileMenu(id));
  MenuTemplate::Item view = POPUP("&View", {MENUITEM("&Toolbar", 0xE800), MENUITEM("&Status Bar", 0xE801)});
  if (id == 4 || id == 402) {
    view.sub.push_back(SEPARATOR());
    view.sub.push_back(MENUITEM("&Export Logical Database...", ID_EXPORT_LOGICAL_DATABASE));
    view.sub.push_back(MENUITEM("Export &Database...", ID_EXPORT_DATABASE));
    if (id == 4) view.sub.push_back(MENUITEM("&Update Panel Files...", ID_UPDATE_PANEL_FILES));
    view.sub.push_back(MENUITEM("System &Report...", ID_SYSTEM_REPORT));
  }
  // The popup is copied into the menu here, so its conditional items have to be added before this
  // point.
  menu.items.push_back(view);
  MenuTemplate::Item edit = POPUP("&Edit", {});
  // Id 2 shows the same three captions as the other personalities but sends different command ids,
  // so a handler mapped for one set does not answer the other.
  if (id == 2) {
    edit.sub = {MENUITEM("Define &Levels...", ID_DEFINE_LEVELS), MENUITEM("&Sources...", ID_SOURCES),
                MENUITEM("&Destinations...", ID_DESTINATIONS)};
  } else {
    edit.sub = {MENUITEM("Define &Levels...", ID_EDIT_LEVELS), MENUITEM("&Sources...", ID_EDIT_SOURCES),
                MENUITEM("&Destinations...", ID_EDIT_DESTINATIONS)};
  }
  if (id == 4 || id == 402) edit.sub.push_back(MENUITEM("&Meshline...", ID_EDIT_MESHLINE));
  edit.sub.push_back(SEPARATOR());
  edit.sub.push_back(MENUITEM("&User Administration...", ID_USER_ADMINISTRATION));
  edit.sub.push_back(MENUITEM("&Comm Settings...", ID_COMM_SETTINGS));
  menu.items.push_back(edit);
  MenuTemplate::Item prefs =
      POPUP("&Preferences", {MENUITEM("&Editor...", ID_EDITOR_PREFERENCES),
                             MENUITEM("&Panel Defaults...", ID_PANEL_DEFAULTS),
                             MENUITEM("&Soft Panel Fonts...", ID_SOFT_PANEL_FONTS),
                             MENUITEM("&Hard Panel Fonts...", ID_HARD_PANEL_FONTS),
                             MENUITEM("&Button Colors...", ID_BUTTON_COLORS)});
  if (id == 4 || id == 402) prefs.sub.push_back(MENUITEM("&Zero-based Export", ID_ZERO_BASED_EXPORT));
  menu.items.push_back(prefs);
  MenuTemplate::Item help = POPUP("&Help", {MENUITEM("&Contents\tF1", ID_HELP_CONTENTS)});
  if (id != 2) help.sub.push_back(MENUITEM("&Using Help", 57668));
  help.sub.push_back(SEPARATOR());
  help.sub.push_back(MENUITEM("&About...", 57664));
  menu.items.push_back(help);
  return menu;
}

const DialogTemplate& AboutTemplate() {
  using namespace dlg;
  static const DialogTemplate t{100,
                                "About Tessaline",
                                240,
                                90,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("", 1077, 10, 10, 220, 50),
                                    DEFPUSHBUTTON("OK", IDOK, 92, 68, 56, 14),
                                }};
  return t;
}

class CAboutDlg : public CDialog {
 public:
  static constexpr UINT kHelpTopic = 710;
  CAboutDlg() : CDialog(AboutTemplate(), AfxGetMainWnd()) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // F1 opens the box's own topic, not the window behind it.
    SetHelpTopic(kHelpTopic);
    CString text;
    // __DATE__ and __TIME__ are fixed when this source file is compiled, so a build that leaves it
    // untouched keeps showing the earlier time.
    text.Format("%s\n\r%s\n\rDate: %s, Time: %s\n\r%s\n\r", "Tessaline", "Version 6.16.003 [Release]", __DATE__,
                __TIME__, "Norvex Vantrel router configuration.");
    SetDlgItemText(1077, text);
    return TRUE;
  }
};

// Makes RegisterSadiraResources harmless to call again: the strings, menus and pictures enter the
// shared table once per process.
bool g_resourcesRegistered = false;

}  // namespace

// Null when there is no application object or when it is of another class, so callers in other
// programs have to test the result.
CSadiraApp* GetSadiraApp() { return dynamic_cast<CSadiraApp*>(AfxGetApp()); }

CSadiraApp::CSadiraApp() : CWinApp("sadira") {
  RegisterSadiraResources();
  MapCommand(57600, &CSadiraApp::OnFileNew);
  MapCommand(57601, &CSadiraApp::OnFileOpen);
  MapCommand(ID_HELP_CONTENTS, &CSadiraApp::OnHelpContents);
  MapCommand(57664, &CSadiraApp::OnAppAbout);
  // Looks the list up at each menu update, because m_pTemplate is null until InitInstance makes it
  // and again after ExitInstance.
  MapUpdateUI(ID_FILE_MRU_FILE1, std::function<void(CCmdUI*)>([this](CCmdUI* ui) {
                if (CRecentFileList* list = m_pTemplate ? m_pTemplate->GetRecentFileList() : nullptr)
                  list->UpdateMenu(ui);
                else
                  ui->Enable(FALSE);
              }));
  // Covers four consecutive ids, the same four that LoadStdProfileSettings and GetRecentFile work
  // with; change all three places together.
  MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 3, &CSadiraApp::OnOpenRecentFile);
  // Posting WM_CLOSE lets this command handler return first and sends Exit down the same path as
  // closing the window.
  MapCommand(57665, std::function<void()>([this] {
               if (m_pMainWnd) m_pMainWnd->PostMessage(WM_CLOSE);
             }));
}

CSadiraApp::~CSadiraApp() = default;

void RegisterSadiraResources() {
  if (g_resourcesRegistered) return;
  g_resourcesRegistered = true;
  CResourceTable& table = CResourceTable::Get();
  table.AddStrings({
      {IDS_SINGLE_INSTANCE, "Sorry, you can only run a single instance of  the Editor application."},
      {IDS_SOCKETS_FAILED, "Windows sockets initialization failed."},
      // Menu commands' status-bar texts.
      {ID_SYSTEM_REPORT, "Show system error report from the last system poll (if any)"},
  });
  // The tool bar buttons' commands: "prompt\ntool tip", the tip being the
  // button's name (the buttons show it under their pictures too).
  table.AddStrings({{57600, "\nNew"},
                    {57601, "\nOpen"},
                    {57603, "\nSave"},
                    {57607, "\nPrint"},
                    {57664, "\nAbout"},
                    {170, "\nLevels"},
                    {169, "\nSources"},
                    {139, "\nDestinations"},
                    {284, "\nCategories"},
                    {339, "\nIndexes"},
                    {32825, "\nMeshline"}});
  // One number serves as the key for the document string, menu and accelerators, because the
  // document template is given a single resource id for all of them. A new personality needs its
  // entry in this loop and in the icon loop below.
  for (int id : {2, 3, 4, 402}) {
    table.AddString(id, SadiraDocumentString(id));
    table.AddMenu(id, MakeMenu(id));
    table.AddAccelerators(id, {{FVIRTKEY | FCONTROL, 'N', 57600},
                               {FVIRTKEY | FCONTROL, 'O', 57601},
                               {FVIRTKEY | FCONTROL, 'S', 57603},
                               {FVIRTKEY | FCONTROL, 'B', 32824},
                               {FVIRTKEY | FCONTROL, 'R', 32823},
                               {FVIRTKEY, VK_F1, ID_HELP_CONTENTS}});
  }
  // Zeros separate the groups of buttons. Bar 408 leaves out New and Open; each bar's bitmap is
  // registered further down under the bar's own id.
  table.AddToolBar(128, {57600, 57601, 57603, 0, 57607, 57664, 0, 170, 169, 139, 0, 284, 339, 0, 32825});
  table.AddToolBar(408, {57603, 0, 57607, 57664, 0, 170, 169, 139, 0, 284, 339, 0, 32825});
  CNX_IconsManager::AddDefaultIconResources(table);
  logicalgrid::AddResources(table);
  // Our own pictures: the program's icon, the database's, the icon of a
  // source or destination without a picture, and the two tool bars.
  for (UINT id : {2u, 3u, 4u, 402u}) table.AddFile(CResourceTable::Kind::Icon, id, "icons/sadira.ico");
  table.AddFile(CResourceTable::Kind::Icon, 154u, "icons/database.ico");
  table.AddFile(CResourceTable::Kind::Icon, 158u, "icons/nopicture.ico");
  table.AddFile(CResourceTable::Kind::Bitmap, 128u, "toolbar/toolbar128.bmp");
  table.AddFile(CResourceTable::Kind::Bitmap, 408u, "toolbar/toolbar408.bmp");
}

// Needs the profile file name that InitInstance sets first. The third argument is the value used
// when the key is absent, so a fresh profile gives, for example, a MaxWaitRemote of 20.
void CSadiraApp::ReadStartupProfile() {
  auto get = [this](const char* section, const char* key, int def) {
    return static_cast<int>(GetProfileInt(section, key, def));
  };
  m_bDisablePoll = get("Preferences", "DisablePoll", 0);
  m_bDisableStatus = get("Preferences", "DisableStatus", 0);
  // ExitInstance writes this setting back under the same key, so a change made during the session
  // lasts.
  m_bZeroBasedExports = get("Preferences", "UserZeroBasedExports", 1);
  m_bUseDebugStream = get("Preferences", "UseDebugStream", 0);
  m_nMaxWaitRemote = get("DDITimeouts", "MaxWaitRemote", 20);
  m_nMaxWaitLocal = get("DDITimeouts", "MaxWaitLocal", 15);
  m_nReplyRemote = get("DDITimeouts", "ReplyRemote", 3);
  m_nReplyLocal = get("DDITimeouts", "ReplyLocal", 3);
  m_nQosWaitFactor = get("QOS", "QOSWaitFactor", 25);
  m_nQosSendFactor = get("QOS", "QOSSendFactor", 4);
  m_bAllowIpMode = get("Preferences", "AllowIPMode", 1);
  // The four boot delays default to -1, which keeps a missing entry apart from a delay set to 0.
  m_nRestoreDelay = get("BootTiming", "RestoreDelay", -1);
  m_nCombinerDelay = get("BootTiming", "CombinerDelay", -1);
  m_nPrimaryDelay = get("BootTiming", "PrimaryDelay", -1);
  m_nThreadRestoreDelay = get("BootTiming", "ThreadRestoreDelay", -1);
  m_bWidebandCombinerSystems = get("Preferences", "EnableWidebandCombinerSys", 0);
  m_bUseDownloadTimeStamp = get("Preferences", "UseDownloadTimeStamp", 0);
}

BOOL CSadiraApp::InitInstance() {
  // The profile is "sadira.ini", the file the preferences and the engine
  // library read too.
  SetProfileFileName(CPreferences::kProfileFile);
  // It holds the router's and the frames' logins: a new one is the user's
  // alone.
  MakeOwnerOnlyFileIfMissing(GetUserConfigFile(CPreferences::kProfileFile));
  EngineNoOp();
  // One editor at a time.
  m_hSingleInstanceMutex = CreateMutex(nullptr, FALSE, kSingleInstanceMutex);
  // The mutex is never owned; only the existence of its name counts. CreateMutex returns a valid
  // handle even when the name already exists, so the handle is closed before leaving. Access
  // denied also counts as a running editor. On success the handle stays open until ExitInstance,
  // which keeps the name alive.
  if (!m_hSingleInstanceMutex || GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_ACCESS_DENIED) {
    AfxMessageBox(IDS_SINGLE_INSTANCE, MB_OK | MB_ICONSTOP);
    if (m_hSingleInstanceMutex) CloseHandle(m_hSingleInstanceMutex);
    m_hSingleInstanceMutex = nullptr;
    return FALSE;
  }
  // One program of the suite starting at a time; a starter that hangs (or
  // died holding the guard) makes this one give up.
  m_hStartupMutex = CreateMutex(nullptr, TRUE, "VantrelInstanceChecker");
  // If this call created the mutex, it already owns it. If the mutex existed, the request for
  // ownership was ignored and the wait has to obtain it. WAIT_ABANDONED hands over ownership as
  // well, so only a timeout after 30 seconds or a failed wait ends the program.
  if (m_hStartupMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
    const DWORD r = WaitForSingleObject(m_hStartupMutex, kStartupWaitMs);
    if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) {
      AfxMessageBox(kStartupGuardBusy, MB_OK | MB_ICONWARNING);
      // _exit runs no destructors or exit handlers and flushes no streams, so buffered output is
      // written out first.
      std::fflush(nullptr);
      _exit(3);
    }
  }

  std::vector<CString> args;
  const char* home = std::getenv("CADREL_HOME");
  // Starts at 1 to leave out the program's own name.
  for (int i = 1; i < m_argc; ++i) args.push_back(ExpandCadrelHome(m_argv[i], home));
  if (GetProfileInt("Preferences", "Debug", 0) != 0 && !args.empty()) {
    CString shown;
    for (const CString& a : args) shown += a + " ";
    ShowMessageBox(nullptr, shown, "Tessaline Debug", MB_OK | MB_ICONWARNING);
  }
  m_bBusy = FALSE;
  // The parser makes the path absolute, once, with the platform's rules
  // (separators, "./" steps, drive paths refused).
  m_options = ParseSadiraCommandLine(args);
  m_strCommandLineRefusal = m_options.databaseRefusal;
  // A refused path leaves the database name empty, so later code finds either a refusal text or a
  // path to open, not both.
  m_strCommandLineDatabase = m_strCommandLineRefusal.IsEmpty() ? m_options.database : CString();
  m_bCloseWhenDone = m_options.closeWhenDone;
  m_bHaveAction = m_options.haveAction;
  m_bActionSave = m_options.actionSave;
  m_bStartHidden = m_options.startHidden;
  m_nTrvOperation = m_options.trvOperation;
  m_strTrvConfigName = m_options.trvConfigName;
  m_strTrvViewName = m_options.trvViewName;
  m_nTrvConfigId = m_options.trvConfigId;
  m_nTrvViewId = m_options.trvViewId;
  m_nTrvDeviceId = m_options.trvDeviceId;

  const int tessaline = static_cast<int>(GetProfileInt("Preferences", "Tessaline", 0));
  const int quillon = static_cast<int>(GetProfileInt("Preferences", "Quillon", 0));
  ReadStartupProfile();
  m_nResourceId = ChooseSadiraPersonality(tessaline, quillon, IsWorkstationMode());
  m_bTessaline = tessaline != 0 ? TRUE : FALSE;

  // One document with its frame; the frame makes the start view.
  const BOOL workstation = IsWorkstationMode();
  // The lambda copies both flags, since the template that keeps it outlives this function's local
  // variables.
  const BOOL hidden = m_bStartHidden;
  m_pTemplate = std::make_unique<CSingleDocTemplate>(
      static_cast<UINT>(m_nResourceId), [] { return new CSadiraDoc; },
      [workstation, hidden](UINT id, CDocument* doc) -> CFrameWnd* {
        auto* frame = new CMainFrame(static_cast<CSadiraDoc*>(doc), workstation, hidden);
        if (frame->CreateFrame(id)) return frame;
        delete frame;
        return nullptr;
      });
  m_pTemplate->LoadStdProfileSettings(4);  // the recent-file list of four
  {
    CWaitCursor wait;
    // The first New makes the frame, the view and the document, which only
    // records that it ran; the second attaches and opens the database.
    if (!m_pTemplate->OpenDocumentFile(nullptr, FALSE)) {
      // Gives up the startup guard on this path too, so another program of the suite need not wait
      // for this process to end.
      m_pTemplate.reset();
      if (m_hStartupMutex) ReleaseMutex(m_hStartupMutex);
      return FALSE;
    }
    // The cast holds because the template's frame function above creates nothing but CMainFrame.
    m_pFrame = static_cast<CMainFrame*>(m_pTemplate->GetFrame());
    m_pMainWnd = m_pFrame;
    // The personality's own view takes the start view's place.
    if (std::unique_ptr<CView> view = MakePersonalityView(*m_pFrame, *GetActiveDocument(), m_nResourceId)) {
      // The plain pointer is taken before the move, after which the frame owns the view. It is
      // used for the second initial update and cleared in ExitInstance.
      m_pPersonalityView = view.get();
      m_pFrame->AdoptPersonalityView(std::move(view));
    }
    // Comes after the view exchange, so the personality's view is already in place when the
    // database opens.
    m_pTemplate->OpenDocumentFile(nullptr, FALSE);
  }
  // Showing the frame this late keeps the start view and its replacement off the screen.
  if (!m_bStartHidden) {
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
  }
  m_pFrame->UpdateCommStatus();
  // The guard has covered the whole opening of the database. Only ownership ends here: the handle
  // stays open, so a later starter finds the name, waits and gets the mutex at once.
  if (m_hStartupMutex) ReleaseMutex(m_hStartupMutex);
  CString help = GetProgramDir() + "/sadira.chm";
  // The text is kept in a member because the help path must stay valid after the local string is
  // gone.
  m_strHelpPath = help;
  m_pszHelpFilePath = m_strHelpPath;

  if (IsWorkstationMode()) {
    m_pFrame->SetWorkstationToolbar();
    // Tells the workstation software that the editor runs.
    if (!GlobalFindAtom("RTRV_Tessaline")) GlobalAddAtom("RTRV_Tessaline");
  }
  UpdateFrameTitle();
  // A new session starts a new upgrade log (the firmware upgrades write
  // theirs in the user's data folder).
  std::remove((GetDataDir() + "/Firmware/upgradeLog.txt").GetString());
  // The view's second initial update runs the command line's actions.
  if (m_pPersonalityView) m_pPersonalityView->OnInitialUpdate();
  return TRUE;
}

void CSadiraApp::UpdateFrameTitle() {
  if (!m_pFrame || !m_pTemplate) return;
  if (IsWorkstationMode()) {
    // The workstation's launch names the configuration, not the file.
    CString title = kWorkstationTitle;
    // The configuration name wins over the view name. With "Studio A" the title becomes "Studio A
    // - Router Configuration Control"; with neither name it is the plain title.
    const CString& name = !m_strTrvConfigName.IsEmpty() ? m_strTrvConfigName : m_strTrvViewName;
    if (!name.IsEmpty()) title.Format("%s - %s", name.GetString(), kWorkstationTitle);
    m_pFrame->SetWindowText(title);
    return;
  }
  CDocument* doc = GetActiveDocument();
  if (!doc) return;
  m_pFrame->SetWindowText(doc->GetTitle() + " - " + m_pTemplate->GetDocString(CSingleDocTemplate::windowTitle));
}

int CSadiraApp::ExitInstance() {
  for (const char* name : {"RTRV_Tessaline", "RTRV_VT_SalvoSaved"}) {
    if (const ATOM atom = GlobalFindAtom(name)) GlobalDeleteAtom(atom);
  }
  // The base class finishes while the template, frame and document still exist; its result is used
  // only if nothing below overrides it.
  const int base = CWinApp::ExitInstance();
  if (m_hSingleInstanceMutex) {
    CloseHandle(m_hSingleInstanceMutex);
    m_hSingleInstanceMutex = nullptr;
  }
  if (m_hStartupMutex) {
    CloseHandle(m_hStartupMutex);
    m_hStartupMutex = nullptr;
  }
  WriteProfileInt("Preferences", "UserZeroBasedExports", m_bZeroBasedExports);
  // Cleared before the template goes, so code that runs during the teardown and tests m_pFrame, as
  // UpdateFrameTitle does, finds null and not a frame being destroyed.
  m_pFrame = nullptr;
  m_pPersonalityView = nullptr;
  m_pMainWnd = nullptr;
  m_pTemplate.reset();  // the frame, then the document
  // The order sets the priority: a run told to close when done reports its own exit code even if
  // m_nStartupFailure is set, and the base result comes last.
  if (m_bCloseWhenDone) return m_nExitCode;
  if (m_nStartupFailure) return m_nStartupFailure;
  return base;
}

CSadiraDoc* CSadiraApp::GetActiveDocument() const {
  // Null before the template exists and after it is gone, so callers have to test it.
  return m_pTemplate ? static_cast<CSadiraDoc*>(m_pTemplate->GetDocument()) : nullptr;
}

BOOL CSadiraApp::GetRecentFile(int nIndex, CString& strPath) const {
  // FALSE only means an index outside 0 to 3, and strPath is then left alone. An unused slot, or a
  // missing list, gives TRUE with an empty path.
  if (nIndex < 0 || nIndex >= 4) return FALSE;
  const CRecentFileList* list = m_pTemplate ? m_pTemplate->GetRecentFileList() : nullptr;
  strPath = list ? list->GetEntry(nIndex) : CString();
  return TRUE;
}

void CSadiraApp::SetCopyDataTarget(CWnd* pTarget) {
  // Without a frame the request is dropped, not kept for later.
  if (m_pFrame) m_pFrame->SetCopyDataTarget(pTarget);
}

void CSadiraApp::OnFileNew() {
  if (m_bBusy || !m_pTemplate) return;
  m_pTemplate->OpenDocumentFile(nullptr, FALSE);
}

void CSadiraApp::OnFileOpen() {
  if (m_bBusy || !GetActiveDocument()) return;
  const CString current = GetActiveDocument()->GetPathName();
  CFileDialog dlg(TRUE, "da4", current, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Tessaline DB (*.da4)|*.da4|All Files (*.*)|*.*||", m_pMainWnd);
  const int slash = current.ReverseFind('/');
  // Must live until DoModal returns, as lpstrInitialDir points into its buffer. "/data/Studio.da4"
  // has its last slash at 5, which gives "/data"; a path without a slash passes null, and the
  // dialog chooses the folder.
  CString folder = slash >= 0 ? current.Left(slash) : CString();
  dlg.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
  if (dlg.DoModal() != IDOK) return;
  m_pTemplate->OpenDocumentFile(dlg.GetPathName(), FALSE);
}

void CSadiraApp::OnOpenRecentFile(UINT nID) {
  CRecentFileList* list = m_pTemplate ? m_pTemplate->GetRecentFileList() : nullptr;
  if (m_bBusy || !list) return;
  // The command id gives the position: ID_FILE_MRU_FILE1 + 2 is entry 2, the third file. The path
  // is held in a local string, so changes to the list during the opening can't affect it.
  const CString path = list->GetEntry(static_cast<int>(nID - ID_FILE_MRU_FILE1));
  if (!path.IsEmpty()) m_pTemplate->OpenDocumentFile(path, FALSE);
}

void CSadiraApp::OnHelpContents() { HtmlHelp(728); }

// Lets other code add a command that follows the busy state. The item is greyed while m_bBusy is
// set, and the flag is tested again when the command runs, since it may have changed after the
// last menu update.
void CSadiraApp::InstallCommand(UINT nID, std::function<void()> fn) {
  MapCommand(nID, [this, fn = std::move(fn)] {
    if (!m_bBusy) fn();
  });
  MapUpdateUI(nID, std::function<void(CCmdUI*)>([this](CCmdUI* ui) { ui->Enable(m_bBusy ? FALSE : TRUE); }));
}

// Unlike the menu handlers, this doesn't test m_bBusy, so an operation that has set the flag can
// still reopen the database. A null path acts like New. FALSE means there is no template or the
// opening failed.
BOOL CSadiraApp::ReopenDatabase(LPCSTR lpszPathName) {
  return m_pTemplate && m_pTemplate->OpenDocumentFile(lpszPathName, FALSE) ? TRUE : FALSE;
}

void CSadiraApp::OnAppAbout() {
  if (m_bBusy) return;
  CAboutDlg dlg;
  dlg.DoModal();
}
