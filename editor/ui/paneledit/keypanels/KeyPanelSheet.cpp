/*
 * Runs the property sheet that edits one panel: it owns the pages, holds the key store they share
 * and remembers the active tab. Opening it lays out the buttons, sets up the function sets and tab
 * titles, then visits the levels page before going to the saved tab. A download stores pending
 * level choices, brings the device list's panel into line with the edited one and only then
 * connects and sends. Downloading and printing key caps both need a panel name and otherwise lead
 * to the name page.
 */
#include "editor/ui/paneledit/keypanels/KeyPanelSheet.h"

#include <cmath>

#include "editor/link/PanelInterface.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/PanelPollTable.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/devicecomm/NX_DownloadDevice.h"
#include "editor/ui/paneledit/base/Edit32Sizes.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/ui/panels/NX_PrintKeyCaps.h"
#include "editor/widgets/CustomButton.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CKeyPanelSheet, CPropertySheet)

namespace {
constexpr int kPanelIdCount = 512;
}  // namespace

CKeyPanelSheet::CKeyPanelSheet(CHardControlPanel* pPanel, std::unique_ptr<KeyPanelKeys> keys, bool bSmall,
                               CWnd* pParent)
    : CPropertySheet("Edit Panel", pParent), m_pPanel(pPanel), m_pKeys(std::move(keys)), m_bSmall(bSmall) {
  m_psh.dwFlags |= PSH_HASHELP;
  // The sets get their size here, before SetFunctionSet sets bits by function code.
  for (CNXTag& set : m_functionSets) set.Create(CNX_ButtonDefinition::kFunctionCount);
  m_bNamePresent = !CString(pPanel->GetPanelName()).IsEmpty();
  // The ID used to find the panel in the device list. It is kept apart from the panel's own ID,
  // which the user can change while the sheet is open.
  m_nKnownPanelId = pPanel->GetPanelId();
  MapCommand(IDC_DOWNLOAD, &CKeyPanelSheet::OnDownload);
  MapCommand(IDC_PRINT_KEY_CAPS, &CKeyPanelSheet::OnPrintKeyCaps);
  MapCommand(IDHELP, &CKeyPanelSheet::OnCommandHelp);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               OnCommandHelp();
               return TRUE;
             }));
}

CKeyPanelSheet::~CKeyPanelSheet() {
  // The page on screen when the sheet closed, OK or Cancel.
  if (!m_strIniPath.IsEmpty()) {
    // The path is filled in OnInitDialog, so a sheet that was never opened leaves the saved tab
    // untouched.
    CString value;
    value.Format("%d", m_nActivePage);
    WritePrivateProfileString("Preferences", "LastTab", value, m_strIniPath);
  }
  if (GetWidget()) DestroyWindow();
}

void CKeyPanelSheet::AddOwnedPage(CPropertyPage* pPage) {
  // The sheet takes ownership: the page is deleted with m_ownedPages or by RemovePagesFrom, so the
  // caller must not delete it.
  m_ownedPages.emplace_back(pPage);
  AddPage(pPage);
}

void CKeyPanelSheet::RemovePagesFrom(int nFirst) {
  // Pages go from the last one back: with five pages and nFirst 3, page 4 goes, then page 3. An
  // owned page leaves the sheet first, then loses its window, and is deleted last.
  while (GetPageCount() > nFirst) {
    CPropertyPage* pPage = GetPage(GetPageCount() - 1);
    RemovePage(pPage);
    for (auto it = m_ownedPages.begin(); it != m_ownedPages.end(); ++it) {
      if (it->get() != pPage) continue;
      if (pPage->GetWidget()) pPage->DestroyWindow();
      m_ownedPages.erase(it);
      break;
    }
  }
}

void CKeyPanelSheet::SetFunctionSet(KeyKind kind, std::initializer_list<int> codes) {
  CNXTag& set = FunctionSet(kind);
  // The codes replace the former set; they are not added to it.
  set.ClearAll();
  for (int nCode : codes) set.SetBit(nCode);
}

// The argument is ignored: the index comes from the sheet itself. With no active page the old
// value stays. Returns the index recorded before the call.
int CKeyPanelSheet::SetActivePageIndex(int) {
  const int nPrevious = m_nActivePage;
  const int nActive = GetActiveIndex();
  if (nActive >= 0) m_nActivePage = nActive;
  return nPrevious;
}

BOOL CKeyPanelSheet::OnInitDialog() {
  m_pSizes = std::make_unique<CEdit32Sizes>(this);
  // Needed before RestoreLastTab, which reads the saved tab from this file.
  m_strIniPath = GetIniPath();
  CPropertySheet::OnInitDialog();
  if (!IsWizard()) LayOutButtons();
  SetupFunctionSets();
  SetTabTitles();
  RestoreLastTab();
  UpdateTitle();
  m_nKnownPanelId = m_pPanel->GetPanelId();
  return TRUE;
}

void CKeyPanelSheet::LayOutButtons() {
  CRect client;
  GetClientRect(&client);
  CWnd* pTab = GetTabControl();
  CRect tab;
  if (pTab != nullptr) {
    pTab->GetWindowRect(&tab);
    ScreenToClient(&tab);
  }
  CRect button;
  for (int nId : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), static_cast<int>(IDHELP)}) {
    CWnd* pButton = GetDlgItem(nId);
    if (pButton == nullptr) continue;
    CRect rc;
    pButton->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Moves the button so that its bottom edge lies 5 pixels above the client area's: with a
    // client bottom of 400 and a button bottom of 380 it moves down 15, to 395.
    rc.OffsetRect(0, client.bottom - 5 - rc.bottom);
    pButton->MoveWindow(&rc);
    // The last button found gives the row's top, bottom and width for the tab control and the two
    // added buttons.
    button = rc;
  }
  if (pTab != nullptr) pTab->MoveWindow(tab.left, tab.top, client.right - tab.left - 10, button.top - tab.top - 5);
  if (CWnd* pOk = GetDlgItem(IDOK)) pOk->SetWindowText("OK");
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  CFont* pFont = GetFont();
  // With a 75-pixel button and the tab control at 5, each added button is 105 wide: Download runs
  // from 15 to 120, Print Key Caps from 130 to 235.
  const int nWidth = button.Width() + 30;
  CRect download(tab.left + 10, button.top, tab.left + 10 + nWidth, button.bottom);
  CRect print(download.right + 10, button.top, download.right + 10 + nWidth, button.bottom);
  struct Extra {
    const char* pszText;
    int nId;
    CRect rc;
  };
  for (const Extra& extra : {Extra{"Download", IDC_DOWNLOAD, download}, Extra{"Print Key Caps", IDC_PRINT_KEY_CAPS, print}}) {
    auto pButton = std::make_unique<CButton>();
    pButton->Create(extra.pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, extra.rc, this, extra.nId);
    if (pFont != nullptr) pButton->SetFont(pFont);
    // The vector keeps the button objects alive after the loop.
    m_buttons.push_back(std::move(pButton));
  }
}

void CKeyPanelSheet::SetTabTitles() {
  CTabCtrl* pTab = GetTabControl();
  if (pTab == nullptr) return;
  for (int i = 0; i < GetPageCount(); ++i) {
    CString title = GetTabTitle(i);
    TCITEM item{};
    item.mask = TCIF_TEXT;
    // The tab control copies the text in SetItem, so the buffer may be released right after it.
    item.pszText = title.GetBuffer();
    pTab->SetItem(i, &item);
    title.ReleaseBuffer();
  }
}

int CKeyPanelSheet::ReadLastTab() const {
  return static_cast<int>(GetPrivateProfileInt("Preferences", "LastTab", 0, m_strIniPath));
}

void CKeyPanelSheet::RestoreLastTab() {
  const int nTab = AdjustLastTab(ReadLastTab());
  // The levels page first, so that its window exists before the key pages
  // ask it to disable or refill its list.
  if (GetActiveIndex() != GetLevelsPageIndex()) SetActivePage(GetLevelsPageIndex());
  // A saved index outside the page range, such as 6 on a sheet of four pages, leaves the levels
  // page active.
  if (nTab >= 0 && nTab < GetPageCount()) SetActivePage(nTab);
  m_psh.nStartPage = static_cast<UINT>(GetActiveIndex());
  SetActivePageIndex();
}

void CKeyPanelSheet::UpdateTitle() {
  CString title;
  title.Format("Edit %s: %s", m_pPanel->GetPanelModelName(), m_pPanel->GetPanelName());
  SetTitle(title);
}

CKeyPanelLevelsPage* CKeyPanelSheet::GetLevelsPage() const {
  // The cast gives null if the page at that index is of another class, so callers test the result.
  return dynamic_cast<CKeyPanelLevelsPage*>(GetPage(GetLevelsPageIndex()));
}

void CKeyPanelSheet::DisableLevelsList() {
  // Without a window the page has no list to disable yet.
  if (CKeyPanelLevelsPage* pPage = GetLevelsPage(); pPage != nullptr && pPage->GetWidget()) pPage->DisableList();
}

void CKeyPanelSheet::RefreshLevelsList() {
  CKeyPanelLevelsPage* pPage = GetLevelsPage();
  if (pPage == nullptr || !pPage->GetWidget()) return;
  // Once the last Breakaway key is gone the levels are the user's again.
  pPage->EnableList();
  pPage->FillList();
}

void CKeyPanelSheet::CommitActivePage() {
  // Takes in the choices of a levels page that is still on screen, so the user need not leave it
  // before a download.
  if (GetActiveIndex() == GetLevelsPageIndex())
    if (CKeyPanelLevelsPage* pPage = GetLevelsPage()) pPage->StoreValidLevels();
}

// By default there is no copy, and both CDoDownload and AfterDownload receive null.
std::unique_ptr<CHardControlPanel> CKeyPanelSheet::MakeDownloadCopy() const { return nullptr; }

void CKeyPanelSheet::OnDownload() { RunDownload(true, 0); }

// Without bCheck, both CheckBeforeDownload and AfterDownload are skipped.
void CKeyPanelSheet::RunDownload(bool bCheck, int nPanelDownloadMode) {
  if (PanelEditorIsDemoMode()) {
    MessageBox("This operation is not supported in demo mode.", "Demo Mode", MB_OK);
    return;
  }
  if (!m_bNamePresent) {
    SetActivePage(GetNamePageIndex());
    return;
  }
  // Comes before the check, so that CheckBeforeDownload sees the levels as they now stand.
  CommitActivePage();
  if (bCheck && !CheckBeforeDownload()) return;
  // Keeps the user from editing the panel during the transfer. No return lies between here and
  // EnableWindow(TRUE), so a failed connection also gives the sheet back.
  EnableWindow(FALSE);
  CNX_DeviceList* pDevices = PanelEditorDeviceList();
  if (pDevices != nullptr) {
    // Searched by the known ID, because the panel's own ID may already be a new one.
    if (CControlPanel* pStored = pDevices->FindPanelByAddress(m_nKnownPanelId)) {
      if (pStored->operator!=(*m_pPanel)) {
        // The panel class's own copy: the keys of some classes live outside
        // the control panel's part.
        static_cast<CNX_DownloadableDevice&>(*pStored) = *m_pPanel;
        PanelEditorSetModified();
      }
      // The panel's address moves with its ID, so that the old one is free
      // and the new one taken whatever the sheet ends with.
      pDevices->MovePanelAddress(m_pPanel->GetPanelId(), m_nKnownPanelId);
    }
  }
  CNXTag panels;
  panels.Create(kPanelIdCount);
  // The set holds just this panel, under its present ID.
  panels.SetBit(m_pPanel->GetPanelId());
  const std::unique_ptr<CHardControlPanel> pSent = MakeDownloadCopy();
  CPanelInterface channel(this);
  const int nResult = channel.Connect(nullptr);
  if (nResult < 0) {
    CNX_DownloadDevice::ShowConnectError(nResult);
  } else {
    channel.SetDeviceAddress(GetProfileInt("Preferences", "EditorAddress", 0));
    channel.SetPanelDownloadMode(nPanelDownloadMode);
    CPanelPollTable table;
    table.Init(&panels, [pDevices](int nAddress) -> CControlPanel* {
      return pDevices != nullptr ? pDevices->FindPanelByAddress(nAddress) : nullptr;
    });
    {
      // The inner block destroys the dialog, which was given pointers to the channel and the
      // table, before the table is read and the channel detached.
      CDoDownload download(&channel, &panels, &table, pDevices, pSent.get(), this);
      download.DoModal();
    }
    if (pDevices != nullptr) pDevices->SetPanelState(m_nKnownPanelId, table.GetEntry(m_nKnownPanelId).nState);
    m_nKnownPanelId = m_pPanel->GetPanelId();
    channel.DetachFromEngine();
  }
  EnableWindow(TRUE);
  // Depends on the connection and bCheck alone; the dialog's result is not looked at.
  if (nResult >= 0 && bCheck) AfterDownload(pSent.get());
}

void CKeyPanelSheet::OnPrintKeyCaps() {
  if (!m_bNamePresent) {
    SetActivePage(GetNamePageIndex());
    return;
  }
  if (!CheckBeforePrint()) return;
  CNXTag panels;
  panels.Create(kPanelIdCount);
  panels.SetBit(m_pPanel->GetPanelId());
  CNX_PrintKeyCaps dlg(&panels, PanelEditorDeviceList(), this);
  dlg.SetPanelSelection(m_pPanel);
  dlg.DoModal();
  AfterPrint();
}

void CKeyPanelSheet::OnCommandHelp() {
  // The help topic follows the page that is active.
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(GetHelpTopic(GetActiveIndex()), HH_HELP_CONTEXT);
}

void CKeyPanelSheet::DrawKeyMarker(CDC* pDC, const CRect& rcCell, int nKey, COLORREF color) const {
  const int h = rcCell.Height();
  const int w = h + 5;
  // Centres the marker, rounding halves up: a cell 60 wide and 16 high gives a marker 21 wide, and
  // 19.5 becomes an offset of 20. In a cell narrower than the marker the offset is negative.
  const int x = rcCell.left + static_cast<int>(std::floor((rcCell.Width() - w) / 2.0 + 0.5));
  CRect rc(x, rcCell.top, x + w, rcCell.top + h);
  pDC->FillSolidRect(&rc, color);
  CString number;
  number.Format("%d", nKey + 1);
  const COLORREF oldBack = pDC->SetBkColor(color);
  pDC->DrawText(number, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkColor(oldBack);
  // The black frame and the 3-pixel bevel inside it.
  CRect inner = rc;
  inner.DeflateRect(1, 1);
  // Each pass draws a one-pixel ring further in, light at the top and left, dark at the bottom and
  // right, which makes the marker look raised. The dark lines come last and so take the top-right
  // and bottom-left corners.
  for (int i = 0; i < 3; ++i) {
    CRect band = inner;
    band.DeflateRect(i, i);
    pDC->FillSolidRect(band.left, band.top, band.Width(), 1, RGB(255, 255, 255));
    pDC->FillSolidRect(band.left, band.top, 1, band.Height(), RGB(255, 255, 255));
    pDC->FillSolidRect(band.left, band.bottom - 1, band.Width(), 1, RGB(128, 128, 128));
    pDC->FillSolidRect(band.right - 1, band.top, 1, band.Height(), RGB(128, 128, 128));
  }
  CBrush black(RGB(0, 0, 0));
  pDC->FrameRect(&rc, &black);
}

CString CKeyPanelSheet::GetKeyToolTip(const CNX_ButtonDefinition& key) const {
  CString text;
  key.GetDisplayText(text);
  CString name;
  // A key that refers to something by name but gets an empty one shows "Invalid" after its
  // function text.
  if (GetKeyReferenceName(key, name)) text += name.IsEmpty() ? CString("Invalid") : name;
  return text;
}

void CKeyPanelSheet::ShowKeyReferenceName(CCustomButton* pButton, const CNX_ButtonDefinition& key) const {
  CString name;
  // Unlike the tooltip, an empty name changes nothing here, and the button keeps the caption it
  // had.
  if (pButton != nullptr && GetKeyReferenceName(key, name) && !name.IsEmpty()) pButton->SetText(name);
}
