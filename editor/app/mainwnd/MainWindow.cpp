#include "editor/app/mainwnd/MainWindow.h"

#include <cstdio>

#include "common/NXBitFlag.h"
#include "common/NXTag.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/AddChosenPanels.h"
#include "editor/app/mainwnd/CopyChosenPanels.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/devices/RouterSize.h"
#include "editor/ui/panels/NX_PrintKeyCaps.h"
#include "editor/widgets/NXRightClickListBox.h"
#include "platform/core/Profile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CMainWindow, CNX_CommonMainWnd)

namespace mainwindow {

constexpr int kLevelRows = 8;
constexpr int kNameWidth = 15;
constexpr int kAddresses = 512;
// The logical database sheet's commands.
constexpr UINT kSheetCommands[] = {169, 139, 284, 339, 32825};

constexpr const char* kShortStates[] = {
    "Unknown", "Defn Error!", "Defn Error!", "Not Found!", "OK", "New", "Needs Download",
    "Panel Type Mismatch", "Panel Error", "Panel Brand Mismatch", "No 16 Level Support",
};

BOOL CanPrintKeyCaps(const CControlPanel* panel) {
  return dynamic_cast<const CNX_ABAPanel*>(panel) || dynamic_cast<const CXYControlPanel*>(panel) ? TRUE : FALSE;
}

// The router definition at the left of both forms.
void AddRouterDefinition(DialogTemplate& t) {
  using namespace dlg;
  using W = CMainWindow;
  t.items.push_back(GROUPBOX("Router Definition", IDC_STATIC, 5, 0, 150, 214));
  t.items.push_back(GROUPBOX("Levels", IDC_STATIC, 10, 10, 140, 128));
  for (int level = 0; level < kLevelRows; ++level) {
    char label[4];
    std::snprintf(label, sizeof label, "L%d", level);
    t.items.push_back(LTEXT(label, W::IDC_LEVEL_LABEL + level, 16, 22 + level * 11, 12, 9));
    t.items.push_back(LTEXT("", W::IDC_LEVEL_SIZE + level, 30, 22 + level * 11, 114, 9));
  }
  t.items.push_back(PUSHBUTTON("Define Levels", W::IDC_DEFINE_LEVELS, 30, 114, 90, 14, WS_TABSTOP));
  t.items.push_back(PUSHBUTTON("Sources", W::IDC_SOURCES, 30, 144, 90, 14, WS_TABSTOP));
  t.items.push_back(PUSHBUTTON("Destinations", W::IDC_DESTINATIONS, 30, 162, 90, 14, WS_TABSTOP));
  t.items.push_back(GROUPBOX("Router Name", IDC_STATIC, 10, 180, 140, 28));
  t.items.push_back(EDITTEXT(CNX_CommonMainWnd::IDC_ROUTER_NAME, 16, 191, 128, 12, ES_AUTOHSCROLL | WS_TABSTOP));
}

}  // namespace mainwindow

void CMainWindow::RegisterForms() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using namespace dlg;
  DialogTemplate editor{IDD_DATABASE_EDITOR, "", 162, 240, WS_CHILD, {}, "Times New Roman", 9};
  mainwindow::AddRouterDefinition(editor);
  editor.items.push_back(PUSHBUTTON("Help", IDC_HELP, 55, 220, 50, 14, WS_TABSTOP));
  CResourceTable::Get().AddDialog(editor);
  DialogTemplate panels{IDD_PANELS, "", 470, 240, WS_CHILD, {}, "Times New Roman", 9};
  mainwindow::AddRouterDefinition(panels);
  panels.items.push_back(GROUPBOX("Panels", IDC_STATIC, 160, 0, 305, 214));
  panels.items.push_back(LTEXT("Name", IDC_CAPTION_NAME, 168, 10, 60, 9));
  panels.items.push_back(LTEXT("ID", IDC_CAPTION_ID, 243, 10, 20, 9));
  panels.items.push_back(LTEXT("Style", IDC_CAPTION_STYLE, 268, 10, 60, 9));
  panels.items.push_back(LTEXT("Status", IDC_CAPTION_STATUS, 318, 10, 60, 9));
  panels.items.push_back(LISTBOX(IDC_LIST_PLACEHOLDER, 166, 21, 293, 187, WS_BORDER | WS_VSCROLL));
  panels.items.push_back(PUSHBUTTON("Download", IDC_DOWNLOAD, 5, 220, 52, 14, WS_TABSTOP | WS_DISABLED));
  panels.items.push_back(PUSHBUTTON("Poll", IDC_POLL, 62, 220, 50, 14, WS_TABSTOP));
  panels.items.push_back(PUSHBUTTON("Edit", IDC_EDIT, 117, 220, 50, 14, WS_TABSTOP));
  panels.items.push_back(PUSHBUTTON("Copy", IDC_COPY, 172, 220, 50, 14, WS_TABSTOP));
  panels.items.push_back(PUSHBUTTON("Add", IDC_ADD, 227, 220, 50, 14, WS_TABSTOP));
  panels.items.push_back(PUSHBUTTON("Delete", IDC_DELETE, 282, 220, 50, 14, WS_TABSTOP));
  panels.items.push_back(PUSHBUTTON("Print Key Caps", IDC_PRINT_KEY_CAPS, 337, 220, 70, 14, WS_TABSTOP | WS_DISABLED));
  panels.items.push_back(PUSHBUTTON("Help", IDC_HELP, 412, 220, 50, 14, WS_TABSTOP));
  CResourceTable::Get().AddDialog(panels);
}

CMainWindow::CMainWindow() : CMainWindow(IDD_DATABASE_EDITOR) {}

CMainWindow::CMainWindow(UINT nIDTemplate) : CNX_CommonMainWnd(nIDTemplate) {
  MapCommand(IDC_DEFINE_LEVELS, &CMainWindow::OnDefineLevels);
  MapCommand(IDC_EDIT, &CMainWindow::OnEditPanel);
  MapCommand(IDC_DELETE, &CMainWindow::OnDeletePanel);
  MapCommand(IDC_ADD, &CMainWindow::OnAddPanel);
  MapCommand(IDC_COPY, &CMainWindow::OnCopyPanel);
  MapCommand(IDC_POLL, &CMainWindow::OnPollPanels);
  MapCommand(IDC_PRINT_KEY_CAPS, &CMainWindow::OnPrintKeyCaps);
  MapControl(LBN_DBLCLK, IDC_PANEL_LIST, &CMainWindow::OnEditPanel);
  MapControl(LBN_SELCHANGE, IDC_PANEL_LIST, &CMainWindow::UpdatePanelButtons);
  MapMessage(CNXRightClickListBox::WM_LIST_RIGHTCLICK, &CMainWindow::OnListRightClick);
  for (UINT id : mainwindow::kSheetCommands) {
    MapCommand(id, std::function<void()>([this, id] { EditLogicalDatabase(id); }));
    MapUpdateUI(id, std::function<void(CCmdUI*)>([](CCmdUI* ui) { ui->Enable(IsLogicalDatabaseSheetAvailable()); }));
  }
}

CMainWindow::~CMainWindow() = default;

std::unique_ptr<CMainWindow> CMainWindow::Create(UINT nIDTemplate, CWnd* pFrame, CSadiraDoc* pDocument) {
  std::unique_ptr<CMainWindow> view;
  if (nIDTemplate == IDD_PANELS) view = std::make_unique<CNXQuillonWin>();
  else view = std::make_unique<CNXDatabaseEditorWin>();
  if (!view->CreateMainView(pFrame, pDocument)) return nullptr;
  view->OnInitialUpdate();
  return view;
}

const char* CMainWindow::ShortStateName(int nState) {
  if (nState < 0 || nState >= static_cast<int>(std::size(mainwindow::kShortStates))) return mainwindow::kShortStates[0];
  return mainwindow::kShortStates[nState];
}

CString CMainWindow::PanelLine(const char* pszName, int nAddress, const char* pszStyle, int nState) {
  CString name(pszName ? pszName : "");
  name = name.Left(mainwindow::kNameWidth);
  while (name.GetLength() < mainwindow::kNameWidth) name += ' ';
  CString line;
  line.Format(" %s\t%3d\t%s\t%s", name.GetString(), nAddress, pszStyle ? pszStyle : "", ShortStateName(nState));
  return line;
}

CString CMainWindow::DeleteQuestion(int nCount) {
  CString text;
  text.Format("You've selected %d panel%s to be DELETED! Are you sure you want to continue?", nCount,
              nCount >= 2 ? "s" : "");
  return text;
}

BOOL CMainWindow::PanelFeaturesActive() { return ::GetProfileInt("Preferences", "Quillon", 0) != 0 ? TRUE : FALSE; }

void CMainWindow::OnInitialUpdate() {
  ++m_nInitialUpdateFlag;
  if (m_nInitialUpdateFlag == 1) FitFrameToForm();
  if (m_nInitialUpdateFlag == 1 && PanelFeaturesActive()) {
    if (CWnd* placeholder = GetDlgItem(IDC_LIST_PLACEHOLDER)) {
      CRect rect;
      placeholder->GetWindowRect(&rect);
      ScreenToClient(&rect);
      placeholder->ShowWindow(SW_HIDE);
      m_pPanelList = std::make_unique<CNXRightClickListBox>();
      const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY |
                          LBS_EXTENDEDSEL | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
      if (m_pPanelList->Create(style, rect, this, IDC_PANEL_LIST)) {
        m_pPanelList->SetFont(GetFont());
      } else {
        m_pPanelList.reset();
      }
    }
  }
  if (m_pPanelList) {
    int stops[4];
    const int defaults[4] = {75, 100, 125, 150};
    for (int i = 0; i < 4; ++i) {
      char key[8];
      std::snprintf(key, sizeof key, "Tab%d", i + 1);
      stops[i] = static_cast<int>(::GetProfileInt("MainWindowTabs", key, defaults[i]));
    }
    m_pPanelList->SetTabStops(4, stops);
  }
  for (UINT id : mainwindow::kSheetCommands)
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(IsLogicalDatabaseSheetAvailable());
  RefreshAfterEdit();
}

void CMainWindow::RefreshAfterEdit() {
  CSadiraDoc* doc = GetSadiraDoc();
  const CRouterImage* image = doc ? doc->GetRouterImage() : nullptr;
  if (image) {
    const CNXBitFlag enables = image->GetLevelEnableFlags();
    for (int level = 0; level < mainwindow::kLevelRows; ++level) {
      CString size;
      if (enables.TestBit(level))
        size.Format("%s %d x %d", image->GetLevelName(level), image->GetPhysicalSourceCount(level),
                    image->GetPhysicalDestinationCount(level));
      if (CWnd* label = GetDlgItem(IDC_LEVEL_SIZE + level)) label->SetWindowText(size);
    }
  }
  FillPanelList();
}

BOOL CMainWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The level dialog and the sheet are this window's; the base keeps the
  // others' greyed defaults.
  if (HIWORD(wParam) == 0) {
    const UINT id = LOWORD(wParam);
    if (id == IDC_DEFINE_LEVELS) {
      OnDefineLevels();
      return TRUE;
    }
    if (IsLogicalDatabaseCommand(id)) {
      if (!IsEditorOpen()) EditLogicalDatabase(id);
      return TRUE;
    }
  }
  return CNX_CommonMainWnd::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- database

void CMainWindow::CommitDefinitions() {
  CSadiraDoc* doc = GetSadiraDoc();
  if (!doc) return;
  doc->PushDefinitions();
  TrimPanelsToDatabase();
  doc->SetModifiedFlag(TRUE);
  RefreshAfterEdit();
}

void CMainWindow::OnDefineLevels() {
  CSadiraDoc* doc = GetSadiraDoc();
  CRouterImage* image = doc ? doc->GetRouterImage() : nullptr;
  if (!image) return;
  CRouterImage copy(*image);
  CRouterSize dlg(this);
  dlg.SetRouterImage(&copy);
  if (dlg.DoModal() != IDOK || copy == *image) return;
  *image = copy;
  CommitDefinitions();
}

// ---------------------------------------------------------------- the list

void CMainWindow::FillPanelList() {
  if (!m_pPanelList || !PanelFeaturesActive()) return;
  m_pPanelList->ResetContent();
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (devices) {
    POSITION pos = devices->GetFirstPanelPosition();
    while (CControlPanel* panel = devices->GetNextPanel(pos)) {
      const int address = panel->GetPanelId();
      const auto* hard = dynamic_cast<const CHardControlPanel*>(panel);
      const BOOL wild = panel->IsDownloadable() && hard && hard->GetWildMapping() != 0;
      const CString line =
          PanelLine(panel->GetPanelName(), address, wild ? "WILD" : panel->GetPanelModelName(), devices->GetPanelState(address));
      const int index = m_pPanelList->AddString(line);
      if (index >= 0) m_pPanelList->SetItemData(index, static_cast<DWORD_PTR>(address));
    }
  }
  if (m_pPanelList->GetCount() > 0) m_pPanelList->SetSel(0, TRUE);
  UpdatePanelButtons();
}

void CMainWindow::GetSelectedPanels(CNXTag& set) const {
  set.Create(mainwindow::kAddresses);
  if (!m_pPanelList) return;
  for (int i = 0; i < m_pPanelList->GetCount(); ++i)
    if (m_pPanelList->GetSel(i) > 0) set.SetBit(static_cast<int>(m_pPanelList->GetItemData(i)));
}

int CMainWindow::CountSelected() const { return m_pPanelList ? m_pPanelList->GetSelCount() : 0; }

BOOL CMainWindow::SelectionAllDownloadable() const {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices || CountSelected() < 1) return FALSE;
  CNXTag downloadable;
  downloadable.Create(mainwindow::kAddresses);
  devices->GetDownloadablePanelAddresses(downloadable);
  CNXTag selected;
  GetSelectedPanels(selected);
  for (int a = 0; a < mainwindow::kAddresses; ++a)
    if (selected.TestBit(a) && !downloadable.TestBit(a)) return FALSE;
  return TRUE;
}

BOOL CMainWindow::SelectionCanPrintKeyCaps() const {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices || CountSelected() < 1) return FALSE;
  CNXTag selected;
  GetSelectedPanels(selected);
  for (int a = 0; a < mainwindow::kAddresses; ++a)
    if (selected.TestBit(a) && !mainwindow::CanPrintKeyCaps(devices->FindPanelByAddress(a))) return FALSE;
  return TRUE;
}

void CMainWindow::UpdatePanelButtons() {
  if (!m_pPanelList) return;
  // The download waits for its own part of this window.
  if (CWnd* download = GetDlgItem(IDC_DOWNLOAD)) download->EnableWindow(FALSE);
  if (CWnd* print = GetDlgItem(IDC_PRINT_KEY_CAPS))
    print->EnableWindow(SelectionAllDownloadable() && SelectionCanPrintKeyCaps());
  if (CWnd* copy = GetDlgItem(IDC_COPY)) copy->EnableWindow(CNX_RouterWindowFlows::Get().copyPanels ? TRUE : FALSE);
  if (CWnd* add = GetDlgItem(IDC_ADD)) add->EnableWindow(CNX_RouterWindowFlows::Get().addControlPanels ? TRUE : FALSE);
}

void CMainWindow::SelectPanelLine(int nAddress) {
  if (!m_pPanelList) return;
  m_pPanelList->SetSel(-1, FALSE);
  for (int i = 0; i < m_pPanelList->GetCount(); ++i)
    if (static_cast<int>(m_pPanelList->GetItemData(i)) == nAddress) {
      m_pPanelList->SetSel(i, TRUE);
      break;
    }
  UpdatePanelButtons();
}

LRESULT CMainWindow::OnListRightClick(WPARAM, LPARAM lParam) {
  ShowPanelContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
  return 1;
}

void CMainWindow::ShowPanelContextMenu(CPoint ptScreen) {
  if (m_bMenuOpen || !m_pPanelList) return;
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  POSITION pos = devices ? devices->GetFirstPanelPosition() : nullptr;
  const BOOL anyPanel = devices && devices->GetNextPanel(pos) != nullptr;
  const BOOL downloadable = SelectionAllDownloadable();
  const UINT panelState = anyPanel ? MF_ENABLED : MF_GRAYED;
  const UINT printState = anyPanel && downloadable && SelectionCanPrintKeyCaps() ? MF_ENABLED : MF_GRAYED;
  const UINT addState = CNX_RouterWindowFlows::Get().addControlPanels ? MF_ENABLED : MF_GRAYED;
  const UINT copyState = anyPanel && CNX_RouterWindowFlows::Get().copyPanels ? MF_ENABLED : MF_GRAYED;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | MF_GRAYED, IDC_DOWNLOAD, "&Download");
  menu.AppendMenu(MF_STRING, IDC_POLL, "&Poll");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | panelState, IDC_EDIT, "&Edit");
  menu.AppendMenu(MF_STRING | copyState, IDC_COPY, "&Copy");
  menu.AppendMenu(MF_STRING | addState, IDC_ADD, "&Add");
  menu.AppendMenu(MF_STRING | panelState, IDC_DELETE, "&Delete");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | printState, IDC_PRINT_KEY_CAPS, "Print &Key Caps");
  m_bMenuOpen = TRUE;
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, ptScreen.x, ptScreen.y, this);
  m_bMenuOpen = FALSE;
}

// ---------------------------------------------------------------- commands

void CMainWindow::OnEditPanel() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices || !m_pPanelList) return;
  for (int i = 0; i < m_pPanelList->GetCount(); ++i) {
    if (m_pPanelList->GetSel(i) <= 0) continue;
    const int address = static_cast<int>(m_pPanelList->GetItemData(i));
    CControlPanel* panel = devices->FindPanelByAddress(address);
    if (!panel) return;
    panel->Edit(this);
    FillPanelList();
    SelectPanelLine(address);
    return;
  }
}

void CMainWindow::OnDeletePanel() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  const int count = CountSelected();
  if (!devices || count < 1) return;
  if (AfxMessageBox(DeleteQuestion(count), MB_YESNO | MB_ICONINFORMATION) == IDNO) return;
  CNXTag selected;
  GetSelectedPanels(selected);
  for (int a = 0; a < mainwindow::kAddresses; ++a)
    if (selected.TestBit(a)) devices->RemovePanelByAddress(a);
  FillPanelList();
  doc->SetModifiedFlag(TRUE);
}

void CMainWindow::OnAddPanel() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  const auto& sheet = CNX_RouterWindowFlows::Get().addControlPanels;
  if (!devices || !sheet) return;
  CNX_RouterWindowFlows::PanelChoice choice;
  choice.nModel = 1;
  if (!sheet(this, *devices, choice)) return;
  const int first = AddChosenPanels(*devices, choice);
  FillPanelList();
  if (first >= 0) SelectPanelLine(first);
  doc->SetModifiedFlag(TRUE);
}

void CMainWindow::OnCopyPanel() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices || !m_pPanelList) return;
  const CControlPanel* source = nullptr;
  for (int i = 0; i < m_pPanelList->GetCount() && !source; ++i)
    if (m_pPanelList->GetSel(i) > 0) source = devices->FindPanelByAddress(static_cast<int>(m_pPanelList->GetItemData(i)));
  if (!source) return;
  const BOOL bChanged = CopyChosenPanels(this, *devices, *source, [devices](CControlPanel& panel) {
    devices->SetPanelState(panel.GetPanelId(), CNX_DeviceList::kPanelNeedsDownload);
  });
  if (!bChanged) return;
  doc->SetModifiedFlag(TRUE);
  FillPanelList();
}

void CMainWindow::OnPollPanels() {
  PollPanels();
  FillPanelList();
}

void CMainWindow::OnPrintKeyCaps() {
  CSadiraDoc* doc = GetSadiraDoc();
  if (!doc || CountSelected() < 1) return;
  CNXTag selected;
  GetSelectedPanels(selected);
  LOGFONT lf{};
  const BOOL bFont = doc->GetHardPanelFont(lf);
  PrintPanelKeyCaps(selected, doc->GetDeviceList(), bFont ? &lf : nullptr, doc->GetButtonColors(), this);
}
