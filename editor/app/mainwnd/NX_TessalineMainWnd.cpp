// The router window itself: its form, layout, start, document updates, level
// list, button states and the command line's actions. The device tree, the
// folder and link commands and the context menu have files of their own.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"

#include "common/NXBitFlag.h"
#include "common/NXTag.h"
#include "editor/app/mainwnd/MainWindows.h"
#include "editor/app/shell/ExportToCadrelDlg.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/utilities/NX_TreeItemDataList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/xylcd/CopyDataFile.h"
#include "editor/ui/logicaldb/LevelListStatic.h"
#include "editor/ui/tielines/CombinerSystemReport.h"
#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Profile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_TessalineMainWnd, CNX_CommonMainWnd)

namespace {

// The right sides of Discovery, Poll, Download, Edit and Add, in per cent of
// the "Downloadable Devices" group's width.
struct ButtonRule {
  int id;
  int percent;
};
constexpr ButtonRule kDeviceButtons[] = {
    {CNX_TessalineMainWnd::IDC_DISCOVERY, 19}, {CNX_TessalineMainWnd::IDC_POLL, 34},
    {CNX_TessalineMainWnd::IDC_DOWNLOAD, 54},  {CNX_TessalineMainWnd::IDC_EDIT, 69},
    {CNX_TessalineMainWnd::IDC_ADD, 85},
};

// The logical-database buttons wait for their sheet and dialog to be
// registered.
constexpr int kWaitingButtons[] = {CNX_TessalineMainWnd::IDC_DEFINE_LEVELS, CNX_TessalineMainWnd::IDC_SOURCES,
                                   CNX_TessalineMainWnd::IDC_DESTINATIONS, CNX_TessalineMainWnd::IDC_MESHLINE};

// The database's files that no row of the router service holds: the GPI
// panels' and the wild panel file. A workstation save leaves a copy of
// each beside the database under the configuration's name, and a
// workstation load gives them to the working database.
constexpr const char* kWorkstationCopies[] = {".GPI", ".wld"};

void CopyWorkstationFiles(const CString& fromDatabase, const CString& toDatabase) {
  // A file the database has not (no GPI panel yet) is not copied.
  for (const char* extension : kWorkstationCopies)
    CopyDataFile(CompanionFile(fromDatabase, extension), CompanionFile(toDatabase, extension));
}

int PreferenceInt(const char* key) { return static_cast<int>(::GetProfileInt("Preferences", key, 0)); }

const CString* FindOption(const std::vector<std::pair<CString, CString>>& options, const char* key) {
  for (const auto& [name, value] : options)
    if (name.CompareNoCase(key) == 0) return &value;
  return nullptr;
}

}  // namespace

CNX_TessalineMainWnd::CNX_TessalineMainWnd()
    : CNX_CommonMainWnd(IDD),
      m_pItemData(std::make_unique<CNX_TreeItemDataList>()),
      m_pSysErrors(std::make_unique<CNX_TieLineSysErrorManager>()) {
  RegisterMainWindowResources();
  MapCommand(ID_SYSTEM_REPORT,
             std::function<void()>([this] { ShowCombinerSystemReport(m_pSysErrors.get(), this, FALSE); }));
  // The commands of the logical database sheet and the level dialog stay
  // grey until their subsystems register them.
  for (UINT id : {169u, 139u, 284u, 339u, 32825u, 170u})
    MapUpdateUI(id, std::function<void(CCmdUI*)>([id](CCmdUI* ui) { ui->Enable(IsCommandAvailable(id)); }));
  MapDeviceCommands();
  // Help: command 3 asks the window for its context help, topic 729.
  MapCommand(ID_WINDOW_HELP, std::function<void()>([this] { PostMessage(WM_COMMANDHELP, 0, 0); }));
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return 1;
             }));
  MapCommand(ID_ADD_FOLDER, &CNX_TessalineMainWnd::OnAddFolder);
  MapCommand(ID_ADD_SUB_FOLDER, &CNX_TessalineMainWnd::OnAddSubFolder);
  MapCommand(ID_RENAME_FOLDER, &CNX_TessalineMainWnd::OnRenameFolder);
  MapCommand(ID_COPY_FOLDER_LINK, &CNX_TessalineMainWnd::OnCopyFolderLink);
  MapCommand(ID_CUT_FOLDER_LINK, &CNX_TessalineMainWnd::OnCutFolderLink);
  MapCommand(ID_COPY_DEVICE_LINK, &CNX_TessalineMainWnd::OnCopyDeviceLink);
  MapCommand(ID_CUT_DEVICE_LINK, &CNX_TessalineMainWnd::OnCutDeviceLink);
  MapCommand(ID_PASTE_LINK, &CNX_TessalineMainWnd::OnPasteLink);
  MapCommand(ID_PARAMETRIC, &CNX_TessalineMainWnd::OnParametricSettings);
  MapCommand(ID_PRINT_KEY_CAPS, &CNX_TessalineMainWnd::OnPrintKeyCaps);
  MapCommand(ID_PASTE_LINK_INTO, std::function<void()>([this] {
               PasteAtSelection(CDeviceTreeItem::kFolder, PastePlace::kInto);
             }));
  MapCommand(ID_PASTE_LINK_BEFORE, std::function<void()>([this] {
               PasteAtSelection(CDeviceTreeItem::kDevice, PastePlace::kBefore);
             }));
  MapCommand(ID_PASTE_LINK_AFTER, std::function<void()>([this] {
               PasteAtSelection(CDeviceTreeItem::kDevice, PastePlace::kAfter);
             }));
  MapCommand(ID_PASTE_FOLDER_BEFORE, std::function<void()>([this] {
               PasteAtSelection(CDeviceTreeItem::kFolder, PastePlace::kBefore);
             }));
  MapCommand(ID_PASTE_FOLDER_AFTER, std::function<void()>([this] {
               PasteAtSelection(CDeviceTreeItem::kFolder, PastePlace::kAfter);
             }));
  for (UINT code : {TVN_BEGINLABELEDIT, TVN_ENDLABELEDIT, static_cast<UINT>(NM_DBLCLK), TVN_SELCHANGED,
                    TVN_ITEMEXPANDED}) {
    MapNotify(code, IDC_DEVICE_TREE, std::function<void(NMHDR*, LRESULT*)>([this, code](NMHDR* pHdr, LRESULT* pResult) {
                *pResult = OnTreeNotify(code, pHdr);
              }));
  }
}

CNX_TessalineMainWnd::~CNX_TessalineMainWnd() {
  if (m_pTree && m_pTree->GetSafeHwnd()) m_pTree->DestroyWindow();
}

std::unique_ptr<CNX_TessalineMainWnd> CNX_TessalineMainWnd::Create(CWnd* pFrame, CSadiraDoc* pDocument) {
  auto view = std::make_unique<CNX_TessalineMainWnd>();
  if (!view->CreateMainView(pFrame, pDocument)) return nullptr;
  view->OnInitialUpdate();
  return view;
}

LPCTSTR CNX_TessalineMainWnd::KindFolderName(int nKind) { return CNX_DeviceList::GetCategoryFolderName(nKind); }

// ---------------------------------------------------------------- start

void CNX_TessalineMainWnd::OnInitialUpdate() {
  ++m_nInitialUpdates;
  if (m_nInitialUpdates == 1) {
    // The frame's bars have their sizes once it is shown: the fit waits
    // for that.
    SetTimer(kFitFrameTimer, kFitFrameInterval);
    m_bFitPending = TRUE;
    CreateDeviceTree();
    UpdateButtonStates();
    SetUpLayout();
    m_pLevelList = std::make_unique<CLevelListStatic>();
    if (CWnd* list = GetDlgItem(IDC_LEVEL_LIST)) {
      m_pLevelList->SubclassWindow(list->GetSafeHwnd());
      m_pLevelList->SetupColumns();
    }
    for (int id : kWaitingButtons) EnableControl(id, IsCommandAvailable(static_cast<UINT>(id)));
    return;
  }
  if (m_nInitialUpdates == 2) {
    m_nInitialUpdateFlag = 1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RunCommandLineActions();
  }
}

void CNX_TessalineMainWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFitFrameTimer) {
    CNX_CommonMainWnd::OnTimer(nIDEvent);
    return;
  }
  CFrameWnd* frame = GetParentFrame();
  // A frame started hidden is not fitted.
  if (++m_nFitTries >= kFitFrameTries || !frame) {
    KillTimer(kFitFrameTimer);
    m_bFitPending = FALSE;
  }
  if (!frame || !frame->IsWindowVisible()) return;
  KillTimer(kFitFrameTimer);
  FitFrameToForm();
  m_bFitPending = FALSE;
}

void CNX_TessalineMainWnd::CreateDeviceTree() {
  CWnd* form = GetForm();
  CWnd* placeholder = GetDlgItem(IDC_TREE_PLACEHOLDER);
  if (!form) return;
  CRect rc(0, 0, 100, 100);
  if (placeholder) {
    placeholder->GetWindowRect(&rc);
    form->ScreenToClient(&rc);
    placeholder->ShowWindow(SW_HIDE);
    placeholder->EnableWindow(FALSE);
  }
  m_pTree = std::make_unique<CMultiColumnTreeCtrl>();
  const DWORD style = WS_CHILD | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                      TVS_EDITLABELS | TVS_SHOWSELALWAYS;
  if (!m_pTree->Create(style, TVXS_MULTISEL | TVXS_FULLROWSEL, rc, form, IDC_DEVICE_TREE)) {
    m_pTree.reset();
    return;
  }
  m_pTree->SetOwner(this);
  m_pTree->SetDropMessage(WM_TREE_DROP);
  // The window's records are freed with its list, not item by item.
  m_pTree->SetNotifyDeletions(FALSE);
  const CSadiraApp* app = App();
  const bool status = !(app && app->m_bDisableStatus);
  m_pTree->InsertColumn(0, "Devices", LVCFMT_LEFT, 150);
  m_pTree->InsertColumn(1, "Type", LVCFMT_LEFT, 85);
  m_pTree->InsertColumn(2, "ID", LVCFMT_LEFT, 35);
  if (status) m_pTree->InsertColumn(3, "Status", LVCFMT_LEFT, 115);
  m_folderFont.CreateFont(kFolderFontHeight, 0, 0, 0, kFolderFontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                          "Arial");
  m_pTree->ShowWindow(SW_SHOW);
}

void CNX_TessalineMainWnd::SetUpLayout() {
  CWnd* form = GetForm();
  if (!form) return;
  using L = CLayoutManager;
  m_layout.Attach(form);
  // "Router Definition" and what is stacked in it.
  m_layout.AttachToContainer(IDC_ROUTER_DEFINITION, L::kTop, 0);
  m_layout.AttachToControl(IDC_ROUTER_DEFINITION, L::kBottom, IDC_MESHLINE, L::kBottom, 10);
  m_layout.AttachToControl(IDC_LEVELS_GROUP, L::kTop, IDC_ROUTER_DEFINITION, L::kTop, 15);
  m_layout.AttachToControl(IDC_LEVELS_GROUP, L::kBottom, IDC_DEFINE_LEVELS, L::kBottom, 10);
  m_layout.AttachToControl(IDC_SOURCES, L::kTop, IDC_LEVELS_GROUP, L::kBottom, 10);
  m_layout.AttachToControl(IDC_DESTINATIONS, L::kTop, IDC_SOURCES, L::kBottom, 8);
  m_layout.AttachToControl(IDC_MESHLINE, L::kTop, IDC_DESTINATIONS, L::kBottom, 8);
  // User Administration shows for a Stravel frame: under the group, where
  // it covers nothing.
  m_layout.AttachToControl(IDC_USER_ADMINISTRATION, L::kTop, IDC_ROUTER_DEFINITION, L::kBottom, 8);
  m_layout.AttachToContainer(IDC_ROUTER_NAME_GROUP, L::kBottom, 10);
  m_layout.AttachToContainer(CNX_CommonMainWnd::IDC_ROUTER_NAME, L::kBottom, 20);
  // "Downloadable Devices" with the tree and its buttons.
  m_layout.AttachToContainer(IDC_DEVICES_GROUP, L::kTop, 0);
  m_layout.AttachToControl(IDC_DEVICES_GROUP, L::kBottom, IDC_DISCOVERY, L::kTop, -10);
  m_layout.AttachToControl(IDC_DEVICES_GROUP, L::kLeft, IDC_ROUTER_DEFINITION, L::kRight, 10);
  m_layout.AttachToContainer(IDC_DEVICES_GROUP, L::kRight, 10);
  m_layout.AttachToControl(IDC_DEVICE_TREE, L::kLeft, IDC_DEVICES_GROUP, L::kLeft, 10);
  m_layout.AttachToControl(IDC_DEVICE_TREE, L::kRight, IDC_DEVICES_GROUP, L::kRight, -10);
  m_layout.AttachToContainer(IDC_DEVICE_TREE, L::kTop, 20);
  m_layout.AttachToControl(IDC_DEVICE_TREE, L::kBottom, IDC_DEVICES_GROUP, L::kBottom, -10);
  int previous = 0;
  for (const ButtonRule& b : kDeviceButtons) {
    m_layout.AttachToContainer(b.id, L::kBottom, 10);
    if (previous) m_layout.AttachToControl(b.id, L::kLeft, previous, L::kRight, 10);
    else m_layout.AttachToControl(b.id, L::kLeft, IDC_ROUTER_DEFINITION, L::kRight, 10);
    m_layout.AttachToPercent(b.id, L::kRight, IDC_DEVICES_GROUP, b.percent, 0);
    previous = b.id;
  }
  m_layout.AttachToContainer(IDC_DELETE, L::kBottom, 10);
  m_layout.AttachToControl(IDC_DELETE, L::kLeft, previous, L::kRight, 10);
  m_layout.AttachToContainer(IDC_DELETE, L::kRight, 10);
  m_layout.Apply();
}

void CNX_TessalineMainWnd::OnSize(UINT nType, int cx, int cy) {
  CNX_CommonMainWnd::OnSize(nType, cx, cy);
  if (m_layout.GetContainer()) m_layout.Apply();
}

void CNX_TessalineMainWnd::EnableControl(int nID, BOOL bEnable) {
  if (CWnd* w = GetDlgItem(nID)) w->EnableWindow(bEnable);
}

// ---------------------------------------------------------------- updates

void CNX_TessalineMainWnd::OnUpdate(CView*, LPARAM, CObject*) {
  const CSadiraApp* app = App();
  if (GetSafeHwnd() && !IsWindowVisible() && !(app && app->m_bStartHidden)) ShowWindow(SW_SHOW);
  RefreshLevelList();
  RebuildDeviceTree();
  UpdateButtonStates();
  if (app && app->m_bDisablePoll) {
    EnableControl(IDC_POLL, FALSE);
    EnableControl(IDC_DISCOVERY, FALSE);
  }
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame())) frame->UpdateConnectionStatus();
  m_layout.Apply();
}

// After an edit of the levels or of a device's settings: the panels whose
// names changed need a download; when none did, the frames that carry the
// database themselves (Stravel frames, gateways and Morvessa frames with
// web-user changes). The tree always shows the statuses as they now are.
void CNX_TessalineMainWnd::RefreshDevices() {
  if (CNX_DeviceList* devices = Devices())
    if (!devices->MarkPanelsWithChangedNames()) devices->MarkDevicesNeedingDownload();
  RebuildDeviceTree();
  UpdateButtonStates();
}

void CNX_TessalineMainWnd::RefreshLevelList() {
  CSadiraDoc* doc = GetSadiraDoc();
  if (!doc || !m_pLevelList || !m_pLevelList->GetSafeHwnd()) return;
  m_pLevelList->DeleteAllItems();
  CNXBitFlag enables;
  doc->GetLevelEnables(enables);
  int row = 0;
  for (int level = 0; level < 16; ++level) {
    if (!enables.TestBit(level)) continue;
    CString name;
    doc->GetLevelName(level, name);
    if (name.GetLength() > 100) name = name.Left(100);
    m_pLevelList->AddLevelRow(row++, name, doc->GetPhysicalSources(level), doc->GetPhysicalDestinations(level));
  }
  CString system;
  doc->GetSystemName(system);
  if (CWnd* field = GetDlgItem(IDC_ROUTER_NAME)) {
    CString shown;
    field->GetWindowText(shown);
    if (shown != system) field->SetWindowText(system);
  }
}

BOOL CNX_TessalineMainWnd::IsCombinerMember(const CNX_DownloadableDevice& device) {
  if (!device.IsAltrivonFrame()) return FALSE;
  const auto* frame = dynamic_cast<const CNX_TieLineCapableFrame*>(&device);
  return frame && (frame->GetTieLineMode() == 2 || frame->GetTieLineMode() == 3) ? TRUE : FALSE;
}

void CNX_TessalineMainWnd::UpdateButtonStates() {
  if (!m_pTree || !m_pTree->GetSafeHwnd()) return;
  const HTREEITEM selected = m_pTree->GetSelectedItem();
  const ItemRecord* record = selected ? GetItemRecord(selected) : nullptr;
  const CNX_DownloadableDevice* device = record ? record->pDevice : nullptr;
  BOOL download = FALSE, edit = FALSE, remove = FALSE, users = FALSE;
  if (device) {
    download = device->IsDownloadable();
    edit = device->IsVestraMasterControlSystem() ? FALSE : TRUE;
    remove = TRUE;
    if (device->IsAltrivonFrame()) {
      const BOOL anyFrame = PreferenceInt("AnyIndividualFrameDownload") != 0;
      if (IsCombinerMember(*device)) {
        remove = FALSE;
        if (!anyFrame) download = FALSE;
      } else if (!anyFrame) {
        download = TRUE;
      }
    }
    users = device->GetDeviceType() == 0x4B ? TRUE : FALSE;
  } else {
    if (m_nJustAdded == 1 && !IsEditorOpen()) {
      CNXTag ids;
      ids.Create(1000);
      if (CNX_DeviceList* devices = Devices()) devices->GetDownloadableDeviceIDs(ids, TRUE);
      download = ids.CountSet() > 0 ? TRUE : FALSE;
    } else {
      download = selected && !IsEditorOpen() ? TRUE : FALSE;
    }
    remove = users = selected ? TRUE : FALSE;
  }
  if (device && !CanEditDevice(*device)) edit = FALSE;
  EnableControl(IDC_DOWNLOAD, download);
  EnableControl(IDC_EDIT, edit);
  EnableControl(IDC_ADD, IsCommandAvailable(IDC_ADD));
  EnableControl(IDC_DELETE, remove);
  // User administration is shown for a Stravel frame alone.
  const BOOL stravel = device && device->GetDeviceType() == 0x4B ? TRUE : FALSE;
  if (CWnd* button = GetDlgItem(IDC_USER_ADMINISTRATION)) button->ShowWindow(stravel ? SW_SHOW : SW_HIDE);
  EnableControl(IDC_USER_ADMINISTRATION, users);
}

BOOL CNX_TessalineMainWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Nothing reaches the window while one of its editors is open.
  if (IsEditorOpen()) return TRUE;
  if (HIWORD(wParam) == 0 && LOWORD(wParam) == IDC_USER_ADMINISTRATION) {
    OnUserAdministration();
    return TRUE;
  }
  if (HIWORD(wParam) == 0 && IsLogicalDatabaseCommand(LOWORD(wParam))) {
    EditLogicalDatabase(LOWORD(wParam));
    return TRUE;
  }
  // Commands another subsystem registered (the level dialog, the logical
  // database sheet...).
  if (HIWORD(wParam) == 0 && CNX_RouterWindowFlows::FindCommand(LOWORD(wParam))) {
    RunWindowCommand(LOWORD(wParam));
    return TRUE;
  }
  return CNX_CommonMainWnd::OnCommand(wParam, lParam);
}

BOOL CNX_TessalineMainWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_PREPARE_CLOSE) {
    ClearDeviceTree();
    m_pItemData.reset();
    *pResult = 1;
    return TRUE;
  }
  if (message == WM_TREE_DROP) {
    OnTreeDrop();
    *pResult = 0;
    return TRUE;
  }
  return CNX_CommonMainWnd::OnWndMsg(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- command line

int CNX_TessalineMainWnd::BaudRateCode(int nBaud) {
  switch (nBaud) {
    case 2400: return 4;
    case 4800: return 5;
    case 19200: return 7;
    case 38400: return 8;
    case 56700: case 57600: return 9;
    case 115000: case 115200: return 10;
    default: return 6;
  }
}

void CNX_TessalineMainWnd::RunCommandLineActions() {
  RunWorkstationLaunch();
  RunCommOptions();
  RunActionOptions();
  const CSadiraApp* app = App();
  if (app && app->m_bCloseWhenDone) {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, 57665, 0);
  }
}

void CNX_TessalineMainWnd::RunWorkstationLaunch() {
  CSadiraApp* app = App();
  CSadiraDoc* doc = GetSadiraDoc();
  if (!app || !doc || app->m_bStopFlag) return;
  const int operation = app->m_nTrvOperation;
  if (operation == 1 || operation == 3) {
    // There is no file-association registry here: the workstation database
    // is "RTRV_DB" beside the current one.
    CString base;
    GetDatabaseBasePath(base);
    const CString folder = PathFolder(base + ".da4");
    const CString database = MatchFileCase(PathJoin(folder, "RTRV_DB.da4"));
    if (!doc->SwitchDatabase(database)) {
      // The database that stays open is not the workstation's: nothing is
      // loaded into it, nor saved from it.
      app->m_bRequestedDatabaseFound = FALSE;
      return;
    }
    if (operation == 3) {
      // The configuration's copy under the name the save gave it, in
      // whatever case its extension was written.
      const CString copy = PathJoin(folder, CSadiraDoc::WorkstationCopyName(app->m_strTrvConfigName));
      CopyWorkstationFiles(copy + ".da4", database);
      doc->LoadDatabaseFromService();
    } else {
      doc->SetModifiedFlag(TRUE);
    }
  } else if (operation == 2) {
    doc->SetModifiedFlag(TRUE);
  } else if (operation == 4) {
    // A database that did not open would go to the service empty, over
    // the configuration it keeps.
    if (app->m_bRequestedDatabaseFound) {
      doc->SaveDatabaseToService();
      if (!doc->IsModified()) {
        CString base;
        GetDatabaseBasePath(base);
        const CString database = base + ".da4";
        const CString copy = PathJoin(PathFolder(database), CSadiraDoc::WorkstationCopyName(app->m_strTrvConfigName));
        CopyWorkstationFiles(database, copy + ".da4");
      }
    }
    ShowWindow(SW_SHOW);
  }
}

void CNX_TessalineMainWnd::RunCommOptions() {
  const CSadiraApp* app = App();
  CSadiraDoc* doc = GetSadiraDoc();
  if (!app || !doc) return;
  const auto& comm = app->m_options.comm;
  if (const CString* mode = FindOption(comm, "mode")) {
    if (mode->CompareNoCase("serial") == 0) {
      doc->SetDemoMode(FALSE);
      doc->SetConnectionType(0);
    } else if (mode->CompareNoCase("tcpip") == 0) {
      doc->SetDemoMode(FALSE);
      doc->SetConnectionType(2);
    }
  }
  if (const CString* port = FindOption(comm, "port")) {
    const int n = std::atoi(*port);
    if (n >= 1 && n <= 4) doc->SetCommPort(n - 1);
  }
  if (const CString* baud = FindOption(comm, "baud")) doc->SetBaudRateCode(BaudRateCode(std::atoi(*baud)));
  if (const CString* addr = FindOption(comm, "addr")) {
    doc->ClearIpAddresses();
    doc->AddIpAddress(*addr);
  }
}

void CNX_TessalineMainWnd::RunActionOptions() {
  CSadiraApp* app = App();
  CSadiraDoc* doc = GetSadiraDoc();
  if (!app || !doc || !app->m_bHaveAction) return;
  const auto& action = app->m_options.action;
  CWnd* frame = GetParentFrame();
  if (app->m_bRequestedDatabaseFound) {
    if (FindOption(action, "poll")) SendMessage(WM_COMMAND, ID_POLL, 0);
    if (FindOption(action, "save")) {
      doc->SetModifiedFlag(TRUE);
      if (frame) frame->SendMessage(WM_COMMAND, 57603, 0);
    }
    if (FindOption(action, "saveas") && frame) frame->SendMessage(WM_COMMAND, 57604, 0);
  }
  const CString* exportKind = FindOption(action, "export");
  if (!exportKind || app->m_bStopFlag) return;
  char path[1024] = "";
  GetDatabasePath(path);
  if (exportKind->CompareNoCase("txt") == 0) {
    int levels = 8;
    if (const CString* value = FindOption(action, "exportlevels")) levels = std::atoi(*value);
    levels = std::max(8, std::min(16, levels));
    CExportToCadrelDlg dlg(this, path, PathReplaceExtension(path, ".txt"), TRUE);
    dlg.SetZeroBased(app->m_bZeroBasedExports != 1 ? 1 : 0);
    dlg.SetAsciiSort(PreferenceInt("AsciiSortExport"));
    dlg.SetLevelCount(levels);
    dlg.DoModal();
    app->m_bStopFlag = dlg.HasFailed();
  } else if (exportKind->CompareNoCase("xml") == 0) {
    // The names-configuration export writes nothing yet: the stop flag is set.
    if (doc->ExportNamesConfiguration(PathReplaceExtension(path, ".xml")) != 1) app->m_bStopFlag = TRUE;
  }
}
