/*
 * Owns the seven pages and carries what they share: the master-control flag, the auto-generate
 * switch, the icon host and the routing of counts between pages. The constructor settles the
 * shared state, then builds the pages with a pointer to this sheet and adds them in page-number
 * order. Pages call back into the sheet, which forwards to the pages concerned. Closing goes
 * through OnOK, where the active page can refuse, or OnCancel, which asks first; the destructor
 * stores the switch and takes down the window before the pages.
 */
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/utilities/NX_IniFile.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditCategories.h"
#include "editor/ui/logicaldb/NX_EditIcons.h"
#include "editor/ui/logicaldb/NX_EditIndexes.h"
#include "editor/ui/logicaldb/NX_EditLogicalDestinations.h"
#include "editor/ui/logicaldb/NX_EditLogicalSources.h"
#include "editor/ui/logicaldb/NX_EditStatusNamesDlg.h"
#include "editor/ui/logicaldb/NX_EditTieLines.h"
#include "editor/ui/logicaldb/NX_TooManyCategoriesWarning.h"
#include "editor/widgets/NX_IconsManager.h"
#include "common/RouterImage.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CNX_EditLogicalDatabase, CPropertySheet)

namespace {

// The section and key are used for reading in ReadAutoGenerateSwitch and for writing in the
// destructor; both must go on using the same pair.
constexpr const char kSheetSection[] = "EditLogicalDatabase";
constexpr const char kAutoGenerateKey[] = "AutoGenerateCategories";
// Indexed by page number, so the order must follow the AddPage calls in the constructor, with one
// entry per page.
constexpr UINT kHelpTopics[] = {717, 733, 714, 786, 712, 726, 851};
// Device types that make a system a master-control one: the frame, the
// panel, the Vestra ABA panel and the Vestra system.
constexpr int kMasterControlTypes[] = {0x33, 0x34, 0x38, 0x39};

}  // namespace

CNX_EditLogicalDatabase::CNX_EditLogicalDatabase(CRouterImage* pImage, CNX_DeviceList* pDevices,
                                                 CNX_LogicalDatabaseErrors* pErrors, CWnd* pParent,
                                                 const char* lpszPreferencesPath, int nStartPage,
                                                 int nScreenSizeClass, const IconHost& icons)
    : CPropertySheet(logicalsheet::kSheetCaption, pParent, 0),
      m_nStartPage(nStartPage),
      m_pImage(pImage),
      m_strPreferencesPath(lpszPreferencesPath ? lpszPreferencesPath : ""),
      m_pErrors(pErrors),
      m_pDevices(pDevices),
      m_nScreenSizeClass(nScreenSizeClass),
      m_icons(icons) {
  // The flags leave out the Apply button and offer a Help button.
  m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
  // A number outside the page range counts as no start page, and the sheet then opens on page 0.
  if (m_nStartPage < 0 || m_nStartPage >= kPageCount) m_nStartPage = kNoStartPage;
  // Without a device list the system counts as one without master control.
  if (pDevices) {
    POSITION pos = pDevices->GetHeadPosition();
    while (pos) {
      const CNX_DownloadableDevice* device = pDevices->GetNextDevice(pos);
      if (!device) continue;
      bool found = false;
      for (int type : kMasterControlTypes) found = found || device->GetDeviceType() == type;
      if (found) {
        m_bMasterControl = 1;
        // One matching device settles it; the rest of the list need not be searched.
        break;
      }
    }
  }
  // Read before the pages are made, because they are handed this sheet and should find its state
  // complete.
  m_bAutoGenerateCategories = ReadAutoGenerateSwitch();
  m_pSources = std::make_unique<CNX_EditLogicalSources>(pImage, pDevices, pErrors,
                                                        SourcesTemplateFor(nScreenSizeClass), this);
  m_pStatusNames = std::make_unique<CNX_EditStatusNamesDlg>(pImage, pErrors, this);
  m_pDestinations = std::make_unique<CNX_EditLogicalDestinations>(pImage, pDevices, pErrors, this);
  m_pCategories = std::make_unique<CNX_EditCategories>(pImage, pErrors, this);
  m_pIndexes = std::make_unique<CNX_EditIndexes>(pImage, pErrors, this);
  m_pTieLines = std::make_unique<CNX_EditTieLines>(pImage, pDevices, pErrors, this);
  m_pIcons = std::make_unique<CNX_EditIcons>(pImage, pDevices, pErrors, this);
  // The order of these calls fixes the page numbers that kSources, kIndexes and the other page
  // constants, as well as the help topics, rely on.
  AddPage(m_pSources.get());
  AddPage(m_pStatusNames.get());
  AddPage(m_pDestinations.get());
  AddPage(m_pCategories.get());
  AddPage(m_pIndexes.get());
  AddPage(m_pTieLines.get());
  AddPage(m_pIcons.get());
  // The platform's sheet shows its start page right after OnInitDialog.
  m_psh.nStartPage = static_cast<UINT>(m_nStartPage == kNoStartPage ? 0 : m_nStartPage);
}

CNX_EditLogicalDatabase::~CNX_EditLogicalDatabase() {
  // The switch is saved here, so it is kept after Cancel as well as after OK; it is a preference
  // and not part of the image.
  CNX_IniFile ini(GetLayoutFilePath());
  CString value;
  value.Format("%d", m_bAutoGenerateCategories);
  ini.WriteString(kSheetSection, kAutoGenerateKey, value);
  // The window goes while the page objects still exist, since their windows are its children. The
  // pages are then released in the reverse order of their creation.
  if (GetSafeHwnd()) DestroyWindow();
  // Each page saves its preferences as it goes.
  m_pIcons.reset();
  m_pTieLines.reset();
  m_pIndexes.reset();
  m_pCategories.reset();
  m_pDestinations.reset();
  m_pStatusNames.reset();
  m_pSources.reset();
}

// Maps the menu command that opened the sheet to its page; any other command gives no particular
// start page.
int CNX_EditLogicalDatabase::StartPageForCommand(UINT nID) {
  switch (nID) {
    case 169: return kSources;
    case 139: return kDestinations;
    case 284: return kCategories;
    case 339: return kIndexes;
    case 32825: return kTieLines;
    default: return kNoStartPage;
  }
}

// Zero or less gives the small template, 1 the medium one, and 2 or more the large one.
UINT CNX_EditLogicalDatabase::SourcesTemplateFor(int nScreenSizeClass) {
  if (nScreenSizeClass <= 0) return kSmallSourcesTemplate;
  if (nScreenSizeClass == 1) return kMediumSourcesTemplate;
  return kLargeSourcesTemplate;
}

UINT CNX_EditLogicalDatabase::HelpTopicFor(int nPage) {
  // A number outside the pages gets the topic of the sheet as a whole.
  return nPage >= 0 && nPage < kPageCount ? kHelpTopics[nPage] : kSheetHelpTopic;
}

CString CNX_EditLogicalDatabase::GetLayoutFilePath() { return GetEditorDataFile("editlog.ini"); }

// The text is read first to tell a missing entry from a stored 0: no text means on, "0" means off,
// and any other number is brought to 1.
int CNX_EditLogicalDatabase::ReadAutoGenerateSwitch() {
  CNX_IniFile ini(GetLayoutFilePath());
  char text[32] = {};
  if (ini.GetString(kSheetSection, kAutoGenerateKey, text, sizeof text) == 0) return 1;
  return ini.GetInt(kSheetSection, kAutoGenerateKey) != 0 ? 1 : 0;
}

BOOL CNX_EditLogicalDatabase::OnInitDialog() {
  // The base call comes first, because ArrangeControls moves controls that must already exist.
  const BOOL result = CPropertySheet::OnInitDialog();
  if (!IsWizard()) ArrangeControls();
  m_bInitialized = 1;
  // The platform's sheet shows the start page itself once this returns,
  // with the flag set, so that page builds itself on that activation.
  return result;
}

// Puts the buttons at the bottom edge and lets the tab control fill the space above them. With a
// client bottom of 400 and buttons 23 high, the buttons run from 372 to 395 and the tab control
// ends at 367.
void CNX_EditLogicalDatabase::ArrangeControls() {
  CRect client;
  GetClientRect(&client);
  int buttonTop = client.bottom;
  for (int id : {IDOK, IDCANCEL, IDHELP}) {
    CWnd* button = GetDlgItem(id);
    if (!button) continue;
    CRect rc;
    button->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, while MoveWindow on a child expects those of the
    // parent's client area.
    ScreenToClient(&rc);
    const int height = rc.Height();
    rc.bottom = client.bottom - 5;
    rc.top = rc.bottom - height;
    button->MoveWindow(&rc);
    // Stays at the client bottom if no button is found, so the tab control then takes that space
    // too.
    buttonTop = rc.top;
  }
  if (CTabCtrl* tab = GetTabControl()) {
    CRect rc;
    tab->GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.right = client.right - 10;
    rc.bottom = buttonTop - 5;
    tab->MoveWindow(&rc);
  }
  if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText("OK");
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->ShowWindow(SW_HIDE);
}

// Gives the tab control's rectangle in the sheet's client coordinates, or an empty one when there
// is no tab control. The cast is needed because ScreenToClient is not const.
void CNX_EditLogicalDatabase::GetPageRect(CRect& rect) const {
  rect.SetRectEmpty();
  CTabCtrl* tab = GetTabControl();
  if (!tab) return;
  tab->GetWindowRect(&rect);
  const_cast<CNX_EditLogicalDatabase*>(this)->ScreenToClient(&rect);
}

void CNX_EditLogicalDatabase::OpenHelp() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(HelpTopicFor(m_nActivePage), HH_HELP_CONTEXT);
}

BOOL CNX_EditLogicalDatabase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Accepts button clicks, and also menu and accelerator commands, which carry no control handle.
  // Handling these identifiers here sends OK and Cancel through this class's own methods before
  // the base sees them.
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    if (id == IDOK) {
      OnOK();
      return TRUE;
    }
    if (id == IDCANCEL) {
      OnCancel();
      return TRUE;
    }
    if (id == IDHELP || id == ID_HELP) {
      OpenHelp();
      return TRUE;
    }
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

BOOL CNX_EditLogicalDatabase::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The close box asks the Cancel question too.
  if (message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
    // Masking with 0xFFF0 above is required because Windows uses the low four bits of the system
    // command itself.
    OnCancel();
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_HELP || message == WM_COMMANDHELP) {
    OpenHelp();
    *pResult = TRUE;
    return TRUE;
  }
  return CPropertySheet::OnWndMsg(message, wParam, lParam, pResult);
}

void CNX_EditLogicalDatabase::OnOK() {
  // These run before the active page is asked, and again on the next OK
  // when it refuses.
  if (m_pImage) m_pImage->RefreshLinkedStatusNames();
  // The tie-line edits are written to the image now, so that they are in place if the sheet
  // closes.
  m_pTieLines->CommitThreads();
  CPropertyPage* active = GetActivePage();
  // A page that refuses to be left keeps the sheet open. An active page without a window has
  // nothing to check.
  if (active && active->GetSafeHwnd() && !active->OnKillActive()) return;
  EndDialog(IDOK);
}

void CNX_EditLogicalDatabase::OnCancel() {
  // Any answer other than Yes leaves the sheet open with its edits intact.
  if (AfxMessageBox(logicalsheet::kLoseChanges, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  EndDialog(IDCANCEL);
}

void CNX_EditLogicalDatabase::WarnCount(BOOL bCategories, int nCount) {
  // No message for a count means it needs no warning, and no dialog appears.
  const char* text = CNX_TooManyCategoriesWarning::MessageForCount(bCategories, nCount);
  if (!text) return;
  CNX_TooManyCategoriesWarning dlg(this);
  dlg.SetMessage(text);
  dlg.DoModal();
}

// The count goes to the active page if that is the sources or destinations page; the check for too
// many runs whichever page is active.
void CNX_EditLogicalDatabase::SetCategoryCount(int nCount) {
  if (m_nActivePage == kSources) m_pSources->SetCategoryCount(nCount);
  else if (m_nActivePage == kDestinations) m_pDestinations->SetCategoryCount(nCount);
  WarnCount(TRUE, nCount);
}

// Follows the same path as SetCategoryCount, with the index wording chosen by the FALSE argument.
void CNX_EditLogicalDatabase::SetIndexCount(int nCount) {
  if (m_nActivePage == kSources) m_pSources->SetIndexCount(nCount);
  else if (m_nActivePage == kDestinations) m_pDestinations->SetIndexCount(nCount);
  WarnCount(FALSE, nCount);
}

// Unlike the category and index counts, warnings and errors go to both grid pages, whichever is
// active.
void CNX_EditLogicalDatabase::SetWarningCount(int nCount) {
  m_pSources->SetWarningCount(nCount);
  m_pDestinations->SetWarningCount(nCount);
}

void CNX_EditLogicalDatabase::SetErrorCount(int nCount) {
  m_pSources->SetErrorCount(nCount);
  m_pDestinations->SetErrorCount(nCount);
}

void CNX_EditLogicalDatabase::SetAutoGenerateCategories(int bOn) {
  // Brought to 0 or 1 so that the two grid pages, the check box and the saved setting agree on the
  // value.
  m_bAutoGenerateCategories = bOn ? 1 : 0;
  m_pSources->SetAutoGenerateCategories(m_bAutoGenerateCategories);
  m_pDestinations->SetAutoGenerateCategories(m_bAutoGenerateCategories);
  m_pCategories->SetAutoGenerateCheck(m_bAutoGenerateCategories);
}

void CNX_EditLogicalDatabase::ShowStatusNameCell(int nCol, long nRow) {
  // The cell is approached only once the page is active; if the current page refuses to be left,
  // the call ends without effect.
  if (!SetActivePage(kStatusNames)) return;
  m_pStatusNames->GotoCell(nCol, nRow);
}

// Both grid pages get the new image list straight away, or null when there is no manager. The
// icons page is not told, so its caller refills the view itself.
void CNX_EditLogicalDatabase::SetIconList(CNX_IconsManager* pIcons) {
  m_icons.pIcons = pIcons;
  CImageList* images = pIcons ? pIcons->GetImageList() : nullptr;
  m_pSources->SetIconImageList(images);
  m_pDestinations->SetIconImageList(images);
}

void CNX_EditLogicalDatabase::ShowStatusNamesNote() { m_pStatusNames->ShowNote(); }
