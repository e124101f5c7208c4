#include "editor/app/shell/MainFrame.h"

#include <cstring>

#include "editor/ui/devicecomm/NX_CommSettingMain.h"
#include "editor/ui/devices/SelectLevelSizeDlg.h"
#include "editor/ui/paneledit/xylcd/NX_EditButtonColors.h"
#include "editor/ui/paneledit/xylcd/PanelDefaults.h"
#include "editor/base/utilities/MessageWindow.h"
#include "editor/widgets/FontDlg.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraCommSettingsHost.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/shell/StartView.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/Profile.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

namespace {

struct FrameMessages {
  UINT initError = RegisterWindowMessage("RTTE_InitError");
  UINT ping = RegisterWindowMessage("PingClientApp");
  UINT connectionChanged = RegisterWindowMessage("RTTE_ConnectionChanged");
  UINT close = RegisterWindowMessage("RTTE_Close");
};

const FrameMessages& Messages() {
  static const FrameMessages m;
  return m;
}

const UINT kWorkstationButtons[] = {57603, 0, 57607, 57664, 0, 170, 169, 139, 0, 284, 339, 0, 32825};

// The frame keeps which bars it shows in its own section of the profile.
constexpr const char* kFrameSection = "MainFrame";
constexpr const char* kToolBarKey = "ToolBar";
constexpr const char* kStatusBarKey = "StatusBar";
// F1 in the frame.
constexpr UINT kFrameHelpTopic = 722;

// The caption under a tool bar button's picture: its tool tip, the part of
// the command's string after the line break.
CString ButtonText(UINT id) {
  const CString command = AfxLoadString(id);
  const int nl = command.Find('\n');
  return nl >= 0 ? command.Mid(nl + 1) : CString();
}

BOOL AppBusy() {
  const CSadiraApp* app = GetSadiraApp();
  return app && app->m_bBusy ? TRUE : FALSE;
}

}  // namespace

CMainFrame::CMainFrame(CSadiraDoc* pDocument, BOOL bWorkstation, BOOL bStartHidden)
    : m_pDocument(pDocument), m_bWorkstation(bWorkstation), m_bPassShowMessages(bStartHidden ? FALSE : TRUE) {
  m_bAutoDelete = FALSE;
  SetCopyDataRelay(this);
  if (m_pDocument) {
    m_pCommSettingsHost = std::make_unique<CSadiraCommSettingsHost>(*m_pDocument, this);
    SetCommSettingsHost(m_pCommSettingsHost.get());
  }
  const FrameMessages& m = Messages();
  MapMessage(m.initError, &CMainFrame::OnInitError);
  MapMessage(m.ping, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               AnswerEnginePing();
               return 1;
             }));
  MapMessage(m.connectionChanged, &CMainFrame::OnConnectionChanged);
  // The editor answers "RTTE_Close" only for itself: it is the one that
  // asks the others to close.

  // The frame's own commands; a command no window handles stays greyed.
  MapCommand(ID_EDITOR_PREFERENCES, &CMainFrame::OnEditorPreferences);
  MapCommand(ID_COMM_SETTINGS, &CMainFrame::OnCommSettings);
  MapCommand(ID_ZERO_BASED_EXPORT, &CMainFrame::OnZeroBasedExport);
  MapUpdateUI(ID_ZERO_BASED_EXPORT, std::function<void(CCmdUI*)>([](CCmdUI* ui) {
                const CSadiraApp* app = GetSadiraApp();
                ui->Enable(TRUE);
                ui->SetCheck(app && app->m_bZeroBasedExports == 1 ? 1 : 0);
              }));
  MapCommand(ID_EXPORT_LOGICAL_DATABASE, &CMainFrame::OnExportLogicalDatabase);
  MapCommand(ID_UPDATE_PANEL_FILES, &CMainFrame::OnUpdatePanelFiles);
  MapCommand(ID_SOFT_PANEL_FONTS, &CMainFrame::OnSoftPanelFonts);
  MapCommand(ID_HARD_PANEL_FONTS, &CMainFrame::OnHardPanelFonts);
  // The soft panels belong to the panel personality; the hard panels' key
  // cap font is always there.
  MapUpdateUI(ID_SOFT_PANEL_FONTS, std::function<void(CCmdUI*)>([](CCmdUI* ui) {
                ui->Enable(::GetProfileInt("Preferences", "Quillon", 0) != 0 ? TRUE : FALSE);
              }));
  MapCommand(ID_BUTTON_COLORS, std::function<void()>([this] {
               CSadiraDoc* doc = m_pDocument;
               if (doc && doc->GetButtonColors())
                 EditButtonColors(*doc->GetButtonColors(), [doc] { doc->SaveButtonColors(); });
             }));
  MapCommand(ID_PANEL_DEFAULTS, std::function<void()>([this] {
               if (m_pDocument && m_pDocument->GetPreferences()) EditPanelDefaults(*m_pDocument->GetPreferences(), this);
             }));
  MapUpdateUI(ID_PANEL_DEFAULTS, std::function<void(CCmdUI*)>([](CCmdUI* ui) {
                ui->Enable(::GetProfileInt("Preferences", "Quillon", 0) != 0 ? TRUE : FALSE);
              }));
  MapCommand(ID_EXPORT_DATABASE, std::function<void()>([this] {
               if (m_pDocument) m_pDocument->OnExportDatabase();
             }));
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kFrameHelpTopic, HH_HELP_CONTEXT);
               return 1;
             }));
  // The logical-database commands go to the active view; they are enabled
  // only when the view handles them and the application is not busy.
  for (UINT id : {ID_EDIT_SOURCES, ID_EDIT_DESTINATIONS, ID_EDIT_CATEGORIES, ID_EDIT_INDEXES, ID_EDIT_LEVELS,
                  ID_EDIT_MESHLINE}) {
    MapCommand(id, std::function<void()>([this, id] { ForwardToView(id); }));
    MapUpdateUI(id, std::function<void(CCmdUI*)>([this](CCmdUI* ui) {
                  // The start view handles none of them.
                  ui->Enable(!AppBusy() && m_pPersonalityView ? TRUE : FALSE);
                }));
  }
  MapCommand(ID_FILE_SAVE, &CMainFrame::OnFileSave);
  MapUpdateUI(ID_FILE_SAVE, std::function<void(CCmdUI*)>([this](CCmdUI* ui) {
                // A database without changes has nothing to save.
                ui->Enable(m_pDocument && m_pDocument->IsModified() ? TRUE : FALSE);
              }));
  MapCommand(ID_FILE_SAVE_AS, &CMainFrame::OnFileSaveAs);
}

CMainFrame::~CMainFrame() {
  if (GetCopyDataRelay() == this) SetCopyDataRelay(nullptr);
  if (m_pCommSettingsHost && &GetCommSettingsHost() == m_pCommSettingsHost.get()) SetCommSettingsHost(nullptr);
}

BOOL CMainFrame::CreateFrame(UINT nIDResource) {
  DWORD style = WS_OVERLAPPEDWINDOW;
  if (m_bWorkstation) style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  if (!LoadFrame(nIDResource, style)) return FALSE;
  // Only the size: the frame opens where it is made, and the view centres
  // it once it is shown.
  SetWindowPos(nullptr, 0, 0, 900, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                                     CBRS_FLYBY) ||
      !m_wndToolBar.LoadToolBar(m_bWorkstation ? 408 : 128))
    return -1;
  for (int i = 0; i < m_wndToolBar.GetCount(); ++i) {
    if (const UINT id = m_wndToolBar.GetItemID(i)) m_wndToolBar.SetButtonText(i, ButtonText(id));
  }
  if (!m_wndStatusBar.Create(this)) return -1;
  const UINT panes[] = {ID_SEPARATOR, ID_PANE_CONNECTION, ID_PANE_ADDRESS};
  if (!m_wndStatusBar.SetIndicators(panes, 3)) return -1;
  m_wndStatusBar.SetPaneInfo(1, ID_PANE_CONNECTION, SBPS_NORMAL, 50);
  m_wndStatusBar.SetPaneInfo(2, ID_PANE_ADDRESS, SBPS_NORMAL, 100);
  m_wndStatusBar.SetPaneText(1, " ");
  m_wndStatusBar.SetPaneText(2, " ");
  // The bars the user hid stay hidden.
  if (::GetProfileInt(kFrameSection, kToolBarKey, 1) == 0) ShowControlBar(&m_wndToolBar, FALSE, FALSE);
  if (::GetProfileInt(kFrameSection, kStatusBarKey, 1) == 0) ShowControlBar(&m_wndStatusBar, FALSE, FALSE);
  ShowWindow(SW_HIDE);
  m_pMessageWindow = std::make_unique<CMessageWindow>();
  m_pMessageWindow->CreatePopup(this);
  if (m_pDocument) m_pDocument->SetMainWindow(this);
  m_pView = std::make_unique<CStartView>(m_pDocument);
  CRect rc;
  GetClientRect(&rc);
  if (!m_pView->CreateView(this, rc)) return -1;
  RecalcLayout();
  return 0;
}

CWnd* CMainFrame::GetActiveView() const {
  if (m_pPersonalityView) return m_pPersonalityView;
  return m_pView.get();
}

void CMainFrame::SetActiveView(CWnd* pView) {
  m_pPersonalityView = pView;
  if (m_pView && m_pView->GetSafeHwnd()) m_pView->ShowWindow(pView ? SW_HIDE : SW_SHOW);
  LayoutView();
}

void CMainFrame::AdoptPersonalityView(std::unique_ptr<CWnd> pView) {
  m_pOwnedView = std::move(pView);
  SetActiveView(m_pOwnedView.get());
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_pPersonalityView && m_pPersonalityView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::LayoutView() {
  CWnd* view = GetActiveView();
  if (view && view->GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    view->MoveWindow(&rc);
  }
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
  CFrameWnd::OnSize(nType, cx, cy);
  LayoutView();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  lpMMI->ptMinTrackSize.x = 640;
  lpMMI->ptMinTrackSize.y = 480;
  CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CMainFrame::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (m_bPassShowMessages) CFrameWnd::OnShowWindow(bShow, nStatus);
}

BOOL CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COPYDATA) {
    *pResult = m_pCopyDataTarget && m_pCopyDataTarget->GetSafeHwnd()
                   ? ::SendMessage(m_pCopyDataTarget->GetSafeHwnd(), WM_COPYDATA, wParam, lParam)
                   : 0;
    return TRUE;
  }
  // A started-hidden editor never shows through its own creation.
  if (message == WM_SHOWWINDOW && !m_bPassShowMessages) {
    *pResult = 0;
    return TRUE;
  }
  return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CMainFrame::OnBarCheck(UINT nID) {
  if (!CFrameWnd::OnBarCheck(nID)) return FALSE;
  const CControlBar* bar = GetControlBar(nID);
  ::WriteProfileInt(kFrameSection, nID == ID_VIEW_TOOLBAR ? kToolBarKey : kStatusBarKey,
                    bar && bar->IsVisible() ? 1 : 0);
  return TRUE;
}

void CMainFrame::SetWorkstationToolbar() {
  m_wndToolBar.SetButtons(kWorkstationButtons, 13);
  for (int i = 0; i < m_wndToolBar.GetCount(); ++i) {
    if (const UINT id = m_wndToolBar.GetItemID(i)) m_wndToolBar.SetButtonText(i, ButtonText(id));
  }
}

void CMainFrame::UpdateCommStatus() {
  const HWND me = GetSafeHwnd();
  char address[17] = "0.0.0.0";
  int count = 0;
  GetIpAddressCount(&count, me);
  if (count >= 1) {
    char read[64] = "";
    if (GetIpAddress(read, 0, me) >= 0 && *read) {
      std::strncpy(address, read, 16);
      address[16] = '\0';
    }
  }
  CString baud;
  baud.Format("%ld", static_cast<long>(BaudCodeToRate(GetBaudRateCode(me))));
  CString kind, detail;
  switch (GetConnectionType(me)) {
    case 0:
      kind = "Local";
      detail.Format("COM %d: %s", GetCommPort(me), baud.GetString());
      break;
    case 1:
      kind = "Remote";
      detail.Format("COM %d: %s", GetCommPort(me), baud.GetString());
      break;
    case 2:
      kind = "TCP/IP";
      detail.Format("%s", address);
      break;
    default:
      kind = "UNKNOWN";
      break;
  }
  m_wndStatusBar.SetPaneText(1, kind, TRUE);
  m_wndStatusBar.SetPaneText(2, detail, TRUE);
}

LRESULT CMainFrame::OnInitError(WPARAM wParam, LPARAM lParam) {
  if (m_hInitErrorListener) ::PostMessage(m_hInitErrorListener, WM_INIT_ERROR_COPY, wParam, lParam);
  if (wParam == 6) {
    if (m_pDocument) m_pDocument->ConfirmCloseOtherClients();
    return 1;
  }
  LRESULT r = 0;
  if (wParam == 4 && m_pDocument) {
    // The fixed text names neither the file nor why: the document says both.
    if (m_pMessageWindow) m_pMessageWindow->ShowStatus(100, 0);
    m_pDocument->SayDatabaseNotLoaded();
    r = 1;
  } else if (m_pMessageWindow) {
    r = m_pMessageWindow->ShowStatus(static_cast<int>(wParam), static_cast<int>(lParam));
  }
  if (wParam == 4) PostMessage(WM_COMMAND, 57600, 0);
  if (wParam == 100) {
    if (m_pDocument) m_pDocument->UpdateAllViews(nullptr, 0);
    UpdateCommStatus();
  }
  return r;
}

LRESULT CMainFrame::OnConnectionChanged(WPARAM wParam, LPARAM lParam) {
  // The engine host died: attach again (the first client starts a new
  // host on the document's database) and show what it holds.
  if (wParam == 0 && lParam == engine::kConnectionEngineLost && !m_bClosing && m_pDocument) {
    m_pDocument->ReattachAfterEngineLoss();
    UpdateCommStatus();
  }
  return 1;
}

void CMainFrame::OnClose() {
  if (AppBusy()) return;
  if (m_pDocument && !m_pDocument->QueryCloseDatabase()) return;
  m_bClosing = TRUE;
  if (CWnd* view = GetActiveView()) view->SendMessage(WM_FRAME_CLOSING, 0, 0);
  m_pMessageWindow.reset();
  CFrameWnd::OnClose();
}

void CMainFrame::ForwardToView(UINT nID) {
  if (AppBusy()) return;
  if (CWnd* view = GetActiveView()) view->SendMessage(WM_COMMAND, nID, 0);
}

void CMainFrame::OnZeroBasedExport() {
  CSadiraApp* app = GetSadiraApp();
  if (app) app->m_bZeroBasedExports = ToggledZeroBased(app->m_bZeroBasedExports);
}

void CMainFrame::OnCommSettings() {
  if (AppBusy()) return;
  if (GetClientCount(GetSafeHwnd()) > 1 &&
      ShowMessageBox(this,
                     "WARNING: Changing the communication settings will disconnect any open\n"
                     "Vantrel Panels or Meshline Manager sessions from the Router system.\n\n"
                     "To re-establish connection to the router system, it will be necessary to close\n"
                     "and re-start the affected Vantrel panels and Meshline Manager sessions.\n\n"
                     "Do you wish to continue?",
                     "Warning", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  {
    CNX_CommSettingMain dlg(this);
    dlg.DoModal();
  }
  UpdateCommStatus();
}

void CMainFrame::OnFileSave() {
  if (m_pDocument) m_pDocument->OnSaveDocument(CString(m_pDocument->GetPathName()));
}

void CMainFrame::OnFileSaveAs() {
  if (!m_pDocument) return;
  CFileDialog ask(FALSE, "da4", m_pDocument->GetPathName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Tessaline Database (*.da4)|*.da4||", this);
  if (ask.DoModal() != IDOK) return;
  m_pDocument->OnSaveDocument(ask.GetPathName());
}

void CMainFrame::OnExportLogicalDatabase() {
  if (!m_pDocument) return;
  const CString path = m_pDocument->GetPathName();
  CFileDialog ask(FALSE, "txt", PathReplaceExtension(path, ".txt"), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", this);
  const INT_PTR answer = ask.DoModal();
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  if (answer != IDOK) return;
  CSelectLevelSizeDlg levels(this);
  levels.DoModal();
  CExportToCadrelDlg dlg(this, path, ask.GetPathName(), FALSE);
  const CSadiraApp* app = GetSadiraApp();
  dlg.SetOneBased(app && app->m_bZeroBasedExports == 1 ? 0 : 1);
  dlg.SetAsciiSort(::GetProfileInt("Preferences", "AsciiSortExport", 0));
  dlg.SetLevelCount(levels.GetLevelCount());
  dlg.DoModal();
}

void CMainFrame::OnUpdatePanelFiles() {
  if (m_pDocument) m_pDocument->UpdatePanelFiles(CString(m_pDocument->GetPathName()));
}

void CMainFrame::OnEditorPreferences() {
  if (m_pDocument && m_pDocument->GetPreferences()) m_pDocument->GetPreferences()->Edit();
}

void CMainFrame::OnSoftPanelFonts() { EditPanelFont(FALSE); }

void CMainFrame::OnHardPanelFonts() { EditPanelFont(TRUE); }

void CMainFrame::EditPanelFont(BOOL bHard) {
  if (!m_pDocument) return;
  LOGFONT current{};
  if (bHard) m_pDocument->GetHardPanelFont(current);
  else m_pDocument->GetSoftPanelFont(current);
  LOGFONT chosen = current;
  CFontDlg dlg(&current, CF_SCREENFONTS | CF_EFFECTS, nullptr, this, &chosen);
  if (dlg.DoModal() != IDOK) return;
  if (bHard) m_pDocument->SetHardPanelFont(chosen);
  else m_pDocument->SetSoftPanelFont(chosen);
}
