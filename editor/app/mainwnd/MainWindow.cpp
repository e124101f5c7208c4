/*
 * Builds the two form templates and runs the view made from either of them. Create picks the view
 * class and calls OnInitialUpdate, which puts a multi-selection list over the placeholder when the
 * profile allows it. Each list line carries its panel's address as item data, and the commands
 * turn the selected lines into a CNXTag with one bit per address, then work on the document's
 * device list by address. Edits end in a refill of the list from the document, which also
 * re-evaluates the buttons. The methods test m_pPanelList because a view may run without it.
 */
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
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXRightClickListBox.h"
#include "platform/core/Profile.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CMainWindow, CNX_CommonMainWnd)

namespace mainwindow {

// Bounds the label and size rows. The label ids run from 500 to 507 and 508 is already
// IDC_CAPTION_NAME, so a ninth row would share an id with the Name caption.
constexpr int kLevelRows = 8;
constexpr int kNameWidth = 15;
// Size of the address sets; valid panel addresses are 0 to 511.
constexpr int kAddresses = 512;
// The logical database sheet's commands.
constexpr UINT kSheetCommands[] = {169, 139, 284, 339, 32825};

// Indexed directly by the panel state number, so the order is fixed: 5 gives "New" and 6 gives
// "Needs Download". A new state has to be appended at its own number.
constexpr const char* kShortStates[] = {
    "Unknown", "Defn Error!", "Defn Error!", "Not Found!", "OK", "New", "Needs Download",
    "Panel Type Mismatch", "Panel Error", "Panel Brand Mismatch", "No 16 Level Support",
};

// The application's icon on the help button.
constexpr UINT kApplicationIcon = 154;
// The display measures the large-fonts warning reads; 0 means the
// display's own.
int g_nDisplayWidth = 0;
int g_nPixelsPerInch = 0;

// Windows hands out the same number to every program that registers this string, but only at run
// time. It therefore can't be a case label or a constant, and OnWndMsg compares against it
// instead.
UINT CloseMessage() {
  static const UINT message = RegisterWindowMessage("RTTE_Close");
  return message;
}

// A null panel gives FALSE, since dynamic_cast of a null pointer is null. SelectionCanPrintKeyCaps
// relies on that for addresses without a panel.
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
    // Sized for the longest int, so snprintf can't truncate whatever the level count becomes.
    char label[sizeof "L-2147483648"];
    std::snprintf(label, sizeof label, "L%d", level);
    // Rows are 11 units apart: level 7 sits at 22 + 77 = 99 and ends at 108, just above the Define
    // Levels button at 114.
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

// Has to run before a view is created, because CreateMainView needs the templates. The static flag
// makes further calls do nothing, so the forms are added to the table once.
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
  // Only marks the place of the list. OnInitialUpdate reads its rectangle, hides it and creates
  // the real list box there.
  panels.items.push_back(LISTBOX(IDC_LIST_PLACEHOLDER, 166, 21, 293, 187, WS_BORDER | WS_VSCROLL));
  // Starts disabled, like Print Key Caps; UpdatePanelButtons enables both once the selection
  // qualifies.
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

const char* const CMainWindow::kLargeFontsWarning =
    "Warning: Quillon will not operate properly when you have your system configured to use Large Fonts. "
    "Right-click on the Windows Desktop and select Properties. Click the Settings tab and then select Small Fonts. ";

// Binds the commands for both forms. Handlers for controls that form 101 lacks are bound as well
// and simply never fire from a button there.
CMainWindow::CMainWindow(UINT nIDTemplate) : CNX_CommonMainWnd(nIDTemplate) {
  MapCommand(IDC_DOWNLOAD, &CMainWindow::OnDownloadPanels);
  MapCommand(IDC_HELP_BUTTON, std::function<void()>([] {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
             }));
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kContextHelpTopic, HH_HELP_CONTEXT);
               return 1;
             }));
  MapCommand(IDC_DEFINE_LEVELS, &CMainWindow::OnDefineLevels);
  MapCommand(IDC_EDIT, &CMainWindow::OnEditPanel);
  MapCommand(IDC_DELETE, &CMainWindow::OnDeletePanel);
  MapCommand(IDC_ADD, &CMainWindow::OnAddPanel);
  MapCommand(IDC_COPY, &CMainWindow::OnCopyPanel);
  MapCommand(IDC_POLL, &CMainWindow::OnPollPanels);
  MapCommand(IDC_PRINT_KEY_CAPS, &CMainWindow::OnPrintKeyCaps);
  // A double click edits just as the Edit button does, and a selection change re-evaluates the
  // buttons. Both notifications depend on the LBS_NOTIFY style given to the list in
  // OnInitialUpdate.
  MapControl(LBN_DBLCLK, IDC_PANEL_LIST, &CMainWindow::OnEditPanel);
  MapControl(LBN_SELCHANGE, IDC_PANEL_LIST, &CMainWindow::UpdatePanelButtons);
  MapMessage(CNXRightClickListBox::WM_LIST_RIGHTCLICK, &CMainWindow::OnListRightClick);
  for (UINT id : mainwindow::kSheetCommands) {
    // The id is captured by value, so each handler keeps its own command after the loop has moved
    // on.
    MapCommand(id, std::function<void()>([this, id] { EditLogicalDatabase(id); }));
    MapUpdateUI(id, std::function<void(CCmdUI*)>([](CCmdUI* ui) { ui->Enable(IsLogicalDatabaseSheetAvailable()); }));
  }
}

// Defined here and not in the header because the unique_ptr members need the complete list box and
// button types to delete them; the header only declares those classes.
CMainWindow::~CMainWindow() = default;

// Any template other than IDD_PANELS gives the database editor view. If the window can't be
// created the view object is destroyed and null is returned. The explicit OnInitialUpdate is what
// builds the help button and the panel list, so a view made without it would lack both.
std::unique_ptr<CMainWindow> CMainWindow::Create(UINT nIDTemplate, CWnd* pFrame, CSadiraDoc* pDocument) {
  std::unique_ptr<CMainWindow> view;
  if (nIDTemplate == IDD_PANELS) view = std::make_unique<CNXQuillonWin>();
  else view = std::make_unique<CNXDatabaseEditorWin>();
  if (!view->CreateMainView(pFrame, pDocument)) return nullptr;
  view->OnInitialUpdate();
  return view;
}

const char* CMainWindow::ShortStateName(int nState) {
  // A number outside the table, such as -1 or 11, reads as "Unknown" instead of indexing past the
  // end.
  if (nState < 0 || nState >= static_cast<int>(std::size(mainwindow::kShortStates))) return mainwindow::kShortStates[0];
  return mainwindow::kShortStates[nState];
}

CString CMainWindow::PanelLine(const char* pszName, int nAddress, const char* pszStyle, int nState) {
  // Null is treated as an empty name, which becomes 15 blanks. "CAM 1" gets ten blanks added, and
  // a name of 19 characters loses its last four.
  CString name(pszName ? pszName : "");
  name = name.Left(mainwindow::kNameWidth);
  while (name.GetLength() < mainwindow::kNameWidth) name += ' ';
  CString line;
  // The tabs line up with the stops set in SetListTabStops. The address is right-aligned in three
  // places, enough for the highest one, 511.
  line.Format(" %s\t%3d\t%s\t%s", name.GetString(), nAddress, pszStyle ? pszStyle : "", ShortStateName(nState));
  return line;
}

CString CMainWindow::DeleteQuestion(int nCount) {
  CString text;
  text.Format("You've selected %d panel%s to be DELETED! Are you sure you want to continue?", nCount,
              nCount >= 2 ? "s" : "");
  return text;
}

// Each bound belongs to the lower class: 800 gives 1 and 801 gives 2.
int CMainWindow::GetScreenSizeClass(int nWidth) {
  if (nWidth <= 640) return 0;
  if (nWidth <= 800) return 1;
  if (nWidth <= 1024) return 2;
  return 3;
}

int CMainWindow::GetFontSizeClass(int nPixelsPerInch) {
  if (nPixelsPerInch == 96) return 0;
  if (nPixelsPerInch == 120) return 1;
  return 2;
}

// A 0 for either value makes WarnOfLargeFonts ask the display for that one alone.
void CMainWindow::SetDisplayMeasures(int nWidth, int nPixelsPerInch) {
  mainwindow::g_nDisplayWidth = nWidth;
  mainwindow::g_nPixelsPerInch = nPixelsPerInch;
}

// Off unless the profile holds a nonzero value. The profile is read on each call, so the answer
// can change while a view is open; that is why FillPanelList asks again besides testing the list
// pointer.
BOOL CMainWindow::PanelFeaturesActive() { return ::GetProfileInt("Preferences", "Quillon", 0) != 0 ? TRUE : FALSE; }

void CMainWindow::OnInitialUpdate() {
  // Counts the calls: the first one builds the child windows, the second one checks the fonts, and
  // later ones only refresh. Building again would replace the existing list and help button.
  ++m_nInitialUpdateFlag;
  if (m_nInitialUpdateFlag == 1) {
    FitFrameToForm();
    ReplaceHelpButton();
  }
  if (m_nInitialUpdateFlag == 2) WarnOfLargeFonts();
  if (m_nInitialUpdateFlag == 1 && PanelFeaturesActive()) {
    // Form 101 has no placeholder, so the database editor stays without a list even when the
    // profile value is set.
    if (CWnd* placeholder = GetDlgItem(IDC_LIST_PLACEHOLDER)) {
      CRect rect;
      placeholder->GetWindowRect(&rect);
      // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
      // client coordinates.
      ScreenToClient(&rect);
      placeholder->ShowWindow(SW_HIDE);
      m_pPanelList = std::make_unique<CNXRightClickListBox>();
      // LBS_EXTENDEDSEL allows several panels to be selected, LBS_USETABSTOPS makes the tabs in
      // PanelLine work as columns, and LBS_SORT means a line's index isn't its position in the
      // device list.
      const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY |
                          LBS_EXTENDEDSEL | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
      if (m_pPanelList->Create(style, rect, this, IDC_PANEL_LIST)) {
        m_pPanelList->SetFont(GetFont());
      } else {
        // Dropping the object turns the panel commands into no-ops through their null tests, so no
        // message goes to a window that was never created.
        m_pPanelList.reset();
      }
    }
  }
  SetListTabStops();
  // The forms carry buttons only for Sources (169) and Destinations (139); GetDlgItem returns null
  // for the other ids, which are skipped.
  for (UINT id : mainwindow::kSheetCommands)
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(IsLogicalDatabaseSheetAvailable());
  RefreshAfterEdit();
}

void CMainWindow::SetListTabStops() {
  if (!m_pPanelList) return;
  int stops[4];
  const int defaults[4] = {75, 100, 125, 150};
  for (int i = 0; i < 4; ++i) {
    char key[sizeof "Tab-2147483648"];
    std::snprintf(key, sizeof key, "Tab%d", i + 1);
    // The profile keys are Tab1 to Tab4, each falling back to its own default. List box tab stops
    // are measured in dialog units, not pixels.
    stops[i] = static_cast<int>(::GetProfileInt("MainWindowTabs", key, defaults[i]));
  }
  m_pPanelList->SetTabStops(4, stops);
}

// The contents are refreshed on either form; the tab stops and the focus apply only where the
// panel list exists and the features are on.
void CMainWindow::OnUpdate(CView*, LPARAM, CObject*) {
  if (GetSafeHwnd() && !IsWindowVisible()) ShowWindow(SW_SHOW);
  RefreshAfterEdit();
  if (!m_pPanelList || !PanelFeaturesActive()) return;
  SetListTabStops();
  m_pPanelList->SetFocus();
}

void CMainWindow::ReplaceHelpButton() {
  CWnd* help = GetDlgItem(IDC_HELP);
  if (!help) return;
  // The new button becomes a child of the form when there is one, so the rectangle must be
  // converted to that same window's coordinates.
  CWnd* form = GetForm() ? GetForm() : this;
  CRect rect;
  help->GetWindowRect(&rect);
  form->ScreenToClient(&rect);
  help->ShowWindow(SW_HIDE);
  m_pHelpButton = std::make_unique<CCustomButton>();
  if (!m_pHelpButton->Create(nullptr, "Help", WS_CHILD | WS_VISIBLE, rect, form, IDC_HELP_BUTTON)) {
    m_pHelpButton.reset();
    // If the replacement can't be created, the form's own Help button comes back into view.
    help->ShowWindow(SW_SHOW);
    return;
  }
  m_pHelpButton->SetText("Help");
  if (CWinApp* app = AfxGetApp())
    if (HICON icon = app->LoadIcon(mainwindow::kApplicationIcon)) m_pHelpButton->SetIcon(icon);
}

void CMainWindow::WarnOfLargeFonts() {
  int width = mainwindow::g_nDisplayWidth, inch = mainwindow::g_nPixelsPerInch;
  if (width == 0 || inch == 0) {
    // A client DC without a window covers the whole screen, so the capabilities read are those of
    // the display.
    CClientDC dc(nullptr);
    if (width == 0) width = dc.GetDeviceCaps(HORZRES);
    if (inch == 0) inch = dc.GetDeviceCaps(LOGPIXELSX);
  }
  // Only 120 pixels per inch on a display wider than 640 goes on to the message. A width of 1024
  // at 120 warns; 640 at 120 or 1024 at 96 returns here.
  if (GetScreenSizeClass(width) == 0 || GetFontSizeClass(inch) != 1) return;
  AfxMessageBox(kLargeFontsWarning, MB_OK | MB_ICONERROR);
  // Posted, not sent: the frame closes after the current update has returned, not while this view
  // is still inside it.
  if (CWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE, 0, 0);
}

BOOL CMainWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == mainwindow::CloseMessage()) {
    // Another program asks the editor to let go of the database.
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_CLOSE, 0, 0);
    *pResult = 1;
    // Handled before the base class sees it, with a result of 1 for the sender. The close is only
    // posted, so the sender gets its answer before the window goes.
    return TRUE;
  }
  return CNX_CommonMainWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CMainWindow::PreTranslateMessage(MSG* pMsg) {
  // GetKeyState is negative while a key is down, so all three tests mean "not held". Shift+Insert
  // and Ctrl+Insert thus pass through and keep their paste and copy meaning in the router name
  // field.
  if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_MENU) >= 0) {
    // F1 asks this view for its help; Insert adds panels (the panel
    // personality's accelerator).
    if (pMsg->wParam == VK_F1) {
      SendMessage(WM_COMMANDHELP, 0, 0);
      return TRUE;
    }
    if (pMsg->wParam == VK_INSERT && m_pPanelList) {
      // The high word 1 marks the command as coming from an accelerator, so OnCommand skips its
      // own branch and hands it to the base class.
      SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADD, 1), 0);
      return TRUE;
    }
  }
  return CNX_CommonMainWnd::PreTranslateMessage(pMsg);
}

// Rewrites the level rows from the router image, refills the list and repaints at once. A level
// whose enable bit is clear gets an empty text; without an image the rows keep what they had.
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
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CMainWindow::RefreshDevices() { CheckPanelNames(); }

void CMainWindow::CheckPanelNames() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  // The list is rebuilt only when a panel was marked, because a refill drops the user's selection.
  if (devices && devices->MarkPanelsWithChangedNames(TRUE)) FillPanelList();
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
      // While an editor is open the command is swallowed: TRUE is still returned, so it doesn't
      // reach the base class either.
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
  // Callers have already stored their change in the document. The definitions are pushed before
  // the panels are trimmed, and the display is refreshed last so that it reads the final sizes.
  // RefreshDevices may then refill the list again for panels whose names changed.
  doc->PushDefinitions();
  TrimPanelsToDatabase();
  doc->SetModifiedFlag(TRUE);
  RefreshAfterEdit();
  RefreshDevices();
}

void CMainWindow::OnDefineLevels() {
  CSadiraDoc* doc = GetSadiraDoc();
  CRouterImage* image = doc ? doc->GetRouterImage() : nullptr;
  if (!image) return;
  // The dialog edits a copy, so Cancel leaves the document alone. Confirming without a change is
  // caught by the comparison and doesn't mark the document modified.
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
      // "WILD" replaces the model name only for a downloadable hard panel with a nonzero wild
      // mapping.
      const BOOL wild = panel->IsDownloadable() && hard && hard->GetWildMapping() != 0;
      const CString line =
          PanelLine(panel->GetPanelName(), address, wild ? "WILD" : panel->GetPanelModelName(), devices->GetPanelState(address));
      const int index = m_pPanelList->AddString(line);
      // AddString returns the sorted position, or a negative value on failure. The address stored
      // here is the link from a line back to its panel; indexes change with every refill.
      if (index >= 0) m_pPanelList->SetItemData(index, static_cast<DWORD_PTR>(address));
    }
  }
  // ResetContent has cleared the selection, so the first line is selected. A caller that wants
  // another panel selected calls SelectPanelLine afterwards. Selecting from code sends no
  // LBN_SELCHANGE, hence the explicit button update.
  if (m_pPanelList->GetCount() > 0) m_pPanelList->SetSel(0, TRUE);
  UpdatePanelButtons();
}

// Translates selected lines into address bits: lines for addresses 3 and 17 set bits 3 and 17.
// GetSel can return a negative error value, so only results above 0 count.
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
  // Without this test an empty selection would pass the loop below and count as all downloadable.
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

// Download needs every selected panel to be downloadable, and Print Key Caps needs that plus a
// printable type. Copy and Add depend only on whether their dialogs are registered.
void CMainWindow::UpdatePanelButtons() {
  if (!m_pPanelList) return;
  const BOOL downloadable = SelectionAllDownloadable();
  if (CWnd* download = GetDlgItem(IDC_DOWNLOAD)) download->EnableWindow(downloadable);
  if (CWnd* print = GetDlgItem(IDC_PRINT_KEY_CAPS)) print->EnableWindow(downloadable && SelectionCanPrintKeyCaps());
  if (CWnd* copy = GetDlgItem(IDC_COPY)) copy->EnableWindow(CNX_RouterWindowFlows::Get().copyPanels ? TRUE : FALSE);
  if (CWnd* add = GetDlgItem(IDC_ADD)) add->EnableWindow(CNX_RouterWindowFlows::Get().addControlPanels ? TRUE : FALSE);
}

void CMainWindow::SelectPanelLine(int nAddress) {
  if (!m_pPanelList) return;
  // Index -1 addresses all lines of a multi-selection list. If no line has the address, nothing
  // stays selected and Download and Print Key Caps are disabled.
  m_pPanelList->SetSel(-1, FALSE);
  for (int i = 0; i < m_pPanelList->GetCount(); ++i)
    if (static_cast<int>(m_pPanelList->GetItemData(i)) == nAddress) {
      m_pPanelList->SetSel(i, TRUE);
      break;
    }
  UpdatePanelButtons();
}

LRESULT CMainWindow::OnListRightClick(WPARAM, LPARAM lParam) {
  // The casts keep the sign of screen coordinates: on a monitor left of the primary one, x = -10
  // arrives as 65526 and becomes -10 again.
  ShowPanelContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
  return 1;
}

void CMainWindow::ShowPanelContextMenu(CPoint ptScreen) {
  // TrackPopupMenu runs its own message loop, so another right click can arrive before it returns.
  // The flag stops a second menu from opening over the first.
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
  const UINT downloadState = anyPanel && downloadable ? MF_ENABLED : MF_GRAYED;
  // The items use the buttons' ids, so a choice arrives as the same WM_COMMAND and runs the same
  // handler.
  menu.AppendMenu(MF_STRING | downloadState, IDC_DOWNLOAD, "&Download");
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
  // The addresses are collected before anything is removed, and the list is refilled only after
  // the last removal, so no line index is used while the device list shrinks.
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
  // A negative result means there is no address to select, and the selection made by FillPanelList
  // stays.
  if (first >= 0) SelectPanelLine(first);
  doc->SetModifiedFlag(TRUE);
}

void CMainWindow::OnCopyPanel() {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices || !m_pPanelList) return;
  const CControlPanel* source = nullptr;
  // The first selected line whose panel is found becomes the source; further selected lines are
  // ignored.
  for (int i = 0; i < m_pPanelList->GetCount() && !source; ++i)
    if (m_pPanelList->GetSel(i) > 0) source = devices->FindPanelByAddress(static_cast<int>(m_pPanelList->GetItemData(i)));
  if (!source) return;
  // The callback runs for each panel that was taken over and marks it for download, so the refill
  // below shows its new state.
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
  // A null font pointer tells the printing code that the document supplies no font; the local
  // structure only has to live for this call.
  PrintPanelKeyCaps(selected, doc->GetDeviceList(), bFont ? &lf : nullptr, doc->GetButtonColors(), this);
}
