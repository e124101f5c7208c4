/*
 * Runs the sheet that edits a panel whose keys are spread over LCD pages. The panel holds the keys
 * of one page at a time, and m_nCurrentLcdPage tells which, counted from 0, or -1 for none.
 * Changing page means storing the current one into the panel's page container and then loading the
 * other; a commit stores and goes back to page 0. The constructor prepares the functions each kind
 * of key may have and appends the tabs in an order that titles and help topics rely on.
 */
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"

#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPages.h"
#include "editor/ui/paneledit/xylcd/EditXYPanelLCDEdit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CEditXYLCDPanel, CEditXYPanel)

namespace {
using Def = CNX_ButtonDefinition;
// Key function codes that are withdrawn while the panel has no LCD pages.
constexpr int kSheetPageUp = 34;
constexpr int kSheetPageDown = 35;
}  // namespace

CEditXYLCDPanel::CEditXYLCDPanel(CXYControlPanel* pPanel, bool bSmall, CWnd* pParent)
    : CEditXYPanel(pPanel, bSmall, pParent, false) {
  SetupFunctionSets();
  AddModelPages();
  m_nCurrentLcdPage = GetLcdPageCount() > 0 ? 0 : -1;
  MapCommand(IDC_UPDATE_LCD, &CEditXYLCDPanel::OnUpdateLcdDisplay);
}

CEditXYLCDPanel::~CEditXYLCDPanel() = default;

BOOL CEditXYLCDPanel::OnInitDialog() {
  CEditXYPanel::OnInitDialog();
  // "Update LCD Display" takes the place of "Print Key Caps", one and a
  // half standard buttons wide, 10 pixels right of Download.
  CWnd* pDownload = GetDlgItem(IDC_DOWNLOAD);
  CWnd* pUpdate = GetDlgItem(IDC_UPDATE_LCD);
  CWnd* pOk = GetDlgItem(IDOK);
  if (pDownload != nullptr && pUpdate != nullptr && pOk != nullptr) {
    CRect ok, download;
    pOk->GetWindowRect(&ok);
    pDownload->GetWindowRect(&download);
    // GetWindowRect gives screen coordinates, while MoveWindow takes those of the dialog.
    ScreenToClient(&download);
    const int nWidth = ok.Width() + ok.Width() / 2;
    pUpdate->SetWindowText("Update LCD Display");
    pUpdate->MoveWindow(download.right + 10, download.top, nWidth, download.Height());
  }
  return TRUE;
}

void CEditXYLCDPanel::AddModelPages() {
  const bool bSmall = IsSmallSet();
  const int nModel = GetXYPanel()->GetPanelModel();
  // Titles and help topics go by the model the tabs were built for, even if the panel's model
  // changes afterwards.
  m_nPagesModel = nModel;
  const xyedit::Family family = xyedit::FamilyOf(nModel);
  if (family == xyedit::Family::None) return;
  // Added only to an empty sheet, so a first tab that is already there is not doubled.
  if (GetPageCount() == 0) AddOwnedPage(new CEditXYAncillaryKeysLCD(this, bSmall));
  AddOwnedPage(new CEditXYLCDPanelDestinations(this, bSmall));
  switch (family) {
    case xyedit::Family::SixtyFourByOne:
      AddOwnedPage(new CEditXYLCDPanelSources(this, bSmall, 0));
      AddOwnedPage(new CEditXYLCDPanelSources(this, bSmall, 1));
      break;
    case xyedit::Family::DualBus:
      AddOwnedPage(new CEditXYLCDPanelSources(this, bSmall, 2));
      AddOwnedPage(new CEditXYLCDPanelSources(this, bSmall, 3));
      break;
    default: AddOwnedPage(new CEditXYLCDPanelSources(this, bSmall, 0)); break;
  }
  AddOwnedPage(new CEditXYLevelsLCD(this, bSmall));
  AddOwnedPage(new CEditXYAddressAndNameLCD(this, bSmall));
  // The legends' page is the last, for every screen size.
  AddOwnedPage(new CEditXYPanelLCDEdit(this));
}

// The legends' tab follows all the others, so their count is its index: on a dual bus model the
// six tabs before it are 0 to 5 and it is 6.
int CEditXYLCDPanel::GetLcdDisplayPageIndex() const { return xyedit::PageCountOf(m_nPagesModel); }

CString CEditXYLCDPanel::GetTabTitle(int nPage) const {
  if (nPage == GetLcdDisplayPageIndex()) return "LCD Display";
  return CEditXYPanel::GetTabTitle(nPage);
}

UINT CEditXYLCDPanel::GetHelpTopic(int nPage) const {
  if (nPage == GetLcdDisplayPageIndex()) return lcdedit::kHelpTopic;
  // The destination page has its own topic on the LCD panels.
  const int nKind = xyedit::PageKindOf(m_nPagesModel, nPage);
  return nKind == 1 ? 437 : xyedit::HelpTopicOfKind(nKind);
}

// Starts from all functions and takes some out. The auxiliary set is copied after the last
// removal; destination keys get the same set, or just none and destination where all pages share
// them.
void CEditXYLCDPanel::SetupFunctionSets() {
  CNXTag& keys = FunctionSet(KeyKind::Source);
  keys.SetAll();
  for (int nCode : {5, 16, 21, 22, 23, 24, 25, 26, 27, 28, 29}) keys.ClearBit(nCode);
  if (GetLcdPageCount() == 0) {
    keys.ClearBit(kSheetPageUp);
    keys.ClearBit(kSheetPageDown);
  }
  FunctionSet(KeyKind::Auxiliary) = keys;
  CNXTag destinations;
  destinations.Create(Def::kFunctionCount);
  destinations.SetBit(Def::kNone);
  destinations.SetBit(Def::kDestination);
  FunctionSet(KeyKind::Destination) = SharesDestinationKeys() ? destinations : keys;
}

bool CEditXYLCDPanel::SharesDestinationKeys() const {
  const CPanelModelInfo info;
  const int nModel = GetXYPanel()->GetPanelModel();
  return info.IsSingleDestinationPanelModel(nModel) || info.IsDualBusPanelModel(nModel);
}

int CEditXYLCDPanel::GetLcdPageCount() const { return GetXYPanel()->GetLCDPages().GetPageCount(); }

void CEditXYLCDPanel::StoreCurrentLcdPage() {
  CXYControlPanel* pPanel = GetXYPanel();
  PanelLCDPageContainer& pages = pPanel->GetLCDPages();
  if (m_nCurrentLcdPage < 0 || m_nCurrentLcdPage >= pages.GetPageCount()) return;
  pPanel->GetLCDLegends().RefreshFromPanel(*pPanel);
  pPanel->StoreLCDPage(m_nCurrentLcdPage);
  if (!SharesDestinationKeys()) return;
  // Shared destination keys are kept equal on all pages: with three pages, storing page 1 also
  // overwrites those of pages 0 and 2. A copy is taken because the loop writes the page it came
  // from too.
  const std::vector<PanelLCDPageButton> destinations = pages.GetPage(m_nCurrentLcdPage)->destinationKeys;
  for (int i = 0; i < pages.GetPageCount(); ++i) pages.GetPage(i)->destinationKeys = destinations;
}

// Does not store the page being left; callers store it first.
void CEditXYLCDPanel::LoadLcdPage(int nPage) {
  CXYControlPanel* pPanel = GetXYPanel();
  if (nPage < 0 || nPage >= pPanel->GetLCDPages().GetPageCount()) return;
  m_nCurrentLcdPage = nPage;
  // Legends the page lacks keep the panel's.
  pPanel->SelectLCDPage(nPage);
}

void CEditXYLCDPanel::CommitLcdPages() {
  if (m_nCurrentLcdPage < 0) return;
  StoreCurrentLcdPage();
  // Page 0 is already in the panel when it is the current one, so only later pages need the load.
  if (m_nCurrentLcdPage > 0) LoadLcdPage(0);
}

// Brings the function sets in line with the page count. Without pages, keys still set to a page
// function are reset to none as well, so no key keeps a function that is no longer offered.
void CEditXYLCDPanel::UpdatePageFunctions() {
  CNXTag& keys = FunctionSet(KeyKind::Source);
  for (int nCode = Def::kAlarm; nCode <= 37; ++nCode) keys.SetBit(nCode);
  if (GetLcdPageCount() == 0) {
    // Must follow the loop above, whose range runs past both codes.
    keys.ClearBit(kSheetPageUp);
    keys.ClearBit(kSheetPageDown);
    CXYControlPanel* pPanel = GetXYPanel();
    const struct {
      int bank, count;
    } banks[] = {{CControlPanel::kAncillaryBank, 2},
                 {CControlPanel::kDestinationBank, pPanel->GetDestinationKeyCount()},
                 {CControlPanel::kSourceBank, pPanel->GetSourceKeyCount()}};
    for (const auto& b : banks) {
      // The model's key count is also capped by the size of a bank.
      for (int k = 0; k < b.count && k < CControlPanel::kKeyCount; ++k) {
        ButtonFunctionTriple t = pPanel->GetButtonFunction(b.bank, k);
        if (t.code != kSheetPageUp && t.code != kSheetPageDown) continue;
        t.code = Def::kNone;
        pPanel->SetButtonFunction(b.bank, k, t);
      }
    }
  }
  FunctionSet(KeyKind::Auxiliary) = keys;
  // Panels with shared destination keys keep the short set from SetupFunctionSets.
  if (!SharesDestinationKeys()) FunctionSet(KeyKind::Destination) = keys;
}

void CEditXYLCDPanel::AfterStyleChange() {
  CXYControlPanel* pPanel = GetXYPanel();
  pPanel->GetLCDPages() = PanelLCDPageContainer();
  // The old page number must not outlive the emptied container; with -1 nothing is stored until a
  // page is selected again.
  m_nCurrentLcdPage = -1;
  pPanel->GetLCDLegends().BuildForPanel(*pPanel);
}

void CEditXYLCDPanel::CommitActivePage() {
  // The base class runs first, so the tab's edits are in the panel before the page is stored.
  // Unlike CommitLcdPages, this stays on the current page.
  CEditXYPanel::CommitActivePage();
  CXYControlPanel* pPanel = GetXYPanel();
  // Needed for panels without pages, where StoreCurrentLcdPage returns before its own refresh.
  pPanel->GetLCDLegends().RefreshFromPanel(*pPanel);
  StoreCurrentLcdPage();
}

bool CEditXYLCDPanel::CheckBeforeDownload() {
  CXYControlPanel* pPanel = GetXYPanel();
  CNX_ErrorList errors;
  const BOOL bPassed = pPanel->CheckAllPages(errors);
  // The check walks the pages and ends on page 1: the page on screen again.
  if (m_nCurrentLcdPage >= 0) pPanel->SelectLCDPage(m_nCurrentLcdPage);
  if (!bPassed) {
    AfxMessageBox("Panel has errors.  Unable to download. ", MB_OK | MB_ICONERROR);
    return false;
  }
  return CheckPanelMemory();
}

void CEditXYLCDPanel::OnUpdateLcdDisplay() {
  // The legends alone: no check and no level follow-up.
  RunDownload(false, 1);
}
