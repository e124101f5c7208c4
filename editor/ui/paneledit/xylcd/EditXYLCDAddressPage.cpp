// The Address, Style page of the IDE panel sheet: the XY page's name, ID,
// style and versions, and the LCD page tools.
#include <algorithm>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/panels/NX_PanelMonitoredConnectionsDlg.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPages.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

namespace {

using Def = CNX_ButtonDefinition;
using LcdPage_ = CEditXYAddressAndNameLCD;
// The one limit for the spin button, for typed counts and for applying them.
constexpr int kLcdMaxPages = 20;
// These two codes belong on ancillary keys 0 and 1, in this order; OnApplyPageCount writes them
// and SetUpPageTools looks for them to set the check box.
constexpr int kLcdPageUp = 34;
constexpr int kLcdPageDown = 35;

// The pointer leads into the template's own item list, so it must not be kept once items are added
// or the list is replaced. It is null if no item has the ID.
DialogItem* FindTemplateItem(DialogTemplate& t, int nId) {
  for (DialogItem& item : t.items)
    if (item.id == nId) return &item;
  return nullptr;
}

// The XY page's upper half without the brand, the page tools below and
// right of it.
DialogTemplate LCDAddressTemplate(bool bSmall) {
  using namespace dlg;
  DialogTemplate t = CEditXYAddressAndName::MakeTemplate(bSmall);
  t.id = bSmall ? CEditXYLCDPanel::kLCDAddressSmall : CEditXYLCDPanel::kLCDAddressLarge;
  std::vector<DialogItem> kept;
  for (const DialogItem& item : t.items) {
    // The brand controls are left out of a copy of the list, because removing items while the loop
    // runs over them would upset the loop.
    if (item.id == CEditXYAddressAndName::IDC_BRAND_GROUP || item.id == CEditXYAddressAndName::IDC_BRAND_QUESTION ||
        item.id == CEditXYAddressAndName::IDC_TOLVAN || item.id == CEditXYAddressAndName::IDC_NORVEX)
      continue;
    kept.push_back(item);
  }
  t.items = kept;
  // The warning goes to the top right, beside the hints.
  const int xw = t.cx - 7 - 100;
  // Items are looked up only after the shortened list is in place, and moved before the new ones
  // are added, so the pointers stay good.
  for (int nId : {static_cast<int>(CNX_EditPropertyPage::IDC_WARNING), static_cast<int>(CNX_EditPropertyPage::IDC_VIEW_ERRORS)}) {
    if (DialogItem* p = FindTemplateItem(t, nId)) {
      if (nId == CNX_EditPropertyPage::IDC_WARNING) {
        p->x = xw, p->y = 7, p->cx = 100, p->cy = 58;
      } else {
        p->x = xw + 20, p->y = 45;
      }
    }
  }
  // Items that start at 150 in the upper part are cut to end 5 units before the right column: in a
  // template 400 wide that column starts at 293, so they become 138 wide. The limit of 118 is
  // where the Page Tools box begins.
  for (DialogItem& item : t.items)
    if (item.x == 150 && item.y < 118) item.cx = xw - 150 - 5;
  // The protocols and the monitored connections under the warning.
  t.items.push_back(GROUPBOX("Ethernet Information", 1155, xw, 68, 100, 46));
  t.items.push_back(PUSHBUTTON(bSmall ? "Protocol..." : "Protocols...", LcdPage_::IDC_PROTOCOLS, xw + 10, 80, 80, 13,
                               WS_TABSTOP));
  t.items.push_back(PUSHBUTTON("Clients Monitored", LcdPage_::IDC_MONITORED, xw + 10, 96, 80, 13, WS_TABSTOP));
  t.items.push_back(GROUPBOX("Add or Remove Pages", 1151, 7, 163, 135, 50));
  t.items.push_back(LTEXT("Number Pages:", 1147, 15, 177, 56, 8));
  // ES_NUMBER keeps out everything but digits when typing; the range is left to
  // OnPageCountChanged.
  t.items.push_back(EDITTEXT(LcdPage_::IDC_PAGE_COUNT, 74, 175, 24, 12, ES_NUMBER | WS_TABSTOP));
  t.items.push_back(AUTOCHECKBOX("Auxiliary Up/Down", 1140, 13, 195, 83, 10, WS_TABSTOP));
  t.items.push_back(PUSHBUTTON("Apply", LcdPage_::IDC_APPLY_COUNT, 99, 193, 36, 14, WS_TABSTOP));
  t.items.push_back(GROUPBOX("Page Tools", 1157, 150, 118, t.cx - 157, 95));
  t.items.push_back(LTEXT("From Page", 1225, 158, 128, 32, 8));
  t.items.push_back(LISTBOX(LcdPage_::IDC_FROM, 158, 138, 30, 70, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP));
  t.items.push_back(LTEXT("To Page", 1226, 192, 128, 30, 8));
  // Several target pages can be picked here, while the From list takes one. The two kinds of list
  // need different calls to set and read their selection.
  t.items.push_back(LISTBOX(LcdPage_::IDC_TO, 192, 138, 30, 70,
                            LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP));
  t.items.push_back(LTEXT("Copy What", 1224, 226, 128, 50, 8));
  t.items.push_back(PUSHBUTTON("Sources         >>", LcdPage_::IDC_COPY_SOURCES, 226, 138, 70, 12, WS_TABSTOP));
  t.items.push_back(PUSHBUTTON("Destinations   >>", LcdPage_::IDC_COPY_DESTINATIONS, 226, 151, 70, 12, WS_TABSTOP));
  t.items.push_back(PUSHBUTTON("Functions       >>", LcdPage_::IDC_COPY_FUNCTIONS, 226, 164, 70, 12, WS_TABSTOP));
  t.items.push_back(PUSHBUTTON("LCD Settings  >>", LcdPage_::IDC_COPY_LCD, 226, 177, 70, 12, WS_TABSTOP));
  t.items.push_back(GROUPBOX("", 1227, 300, 124, t.cx - 7 - 5 - 300, 84));
  // The width follows the template: the button ends 16 units before the right edge, 4 inside its
  // box, which itself ends 5 inside the Page Tools box.
  t.items.push_back(PUSHBUTTON("From Page Smart Apply", LcdPage_::IDC_SMART_APPLY, 304, 138, t.cx - 7 - 5 - 300 - 8, 14,
                               WS_TABSTOP));
  t.items.push_back(AUTOCHECKBOX("Increment Dests", LcdPage_::IDC_INC_DESTS, 304, 164, 80, 10, WS_TABSTOP));
  t.items.push_back(AUTOCHECKBOX("Increment Sources", LcdPage_::IDC_INC_SOURCES, 304, 180, 80, 10, WS_TABSTOP));
  return t;
}

// Rests on the order of the function codes: everything from kAlarm to kParametric counts as a
// reference, so a new code put between them would have its reference copied too.
bool HoldsKeyReference(int nCode) { return nCode >= Def::kAlarm && nCode <= Def::kParametric; }

}  // namespace

CEditXYAddressAndNameLCD::CEditXYAddressAndNameLCD(CEditXYLCDPanel* pSheet, bool bSmall)
    : CEditXYAddressAndName(pSheet, LCDAddressTemplate(bSmall)), m_pLcdSheet(pSheet) {
  MapCommand(IDC_APPLY_COUNT, &CEditXYAddressAndNameLCD::OnApplyPageCount);
  MapCommand(IDC_COPY_SOURCES, &CEditXYAddressAndNameLCD::OnCopySources);
  MapCommand(IDC_COPY_DESTINATIONS, &CEditXYAddressAndNameLCD::OnCopyDestinations);
  MapCommand(IDC_COPY_FUNCTIONS, &CEditXYAddressAndNameLCD::OnCopyFunctions);
  MapCommand(IDC_COPY_LCD, &CEditXYAddressAndNameLCD::OnCopyLcdSettings);
  MapCommand(IDC_SMART_APPLY, &CEditXYAddressAndNameLCD::OnSmartApply);
  // Setting the text from code raises EN_CHANGE as well, not just typing, which is why the handler
  // needs the m_bSettingCount flag.
  MapControl(EN_CHANGE, IDC_PAGE_COUNT, &CEditXYAddressAndNameLCD::OnPageCountChanged);
  MapCommand(IDC_PROTOCOLS, &CEditXYAddressAndNameLCD::OnProtocols);
  MapCommand(IDC_MONITORED, &CEditXYAddressAndNameLCD::OnMonitoredConnections);
}

CEditXYAddressAndNameLCD::~CEditXYAddressAndNameLCD() = default;

BOOL CEditXYAddressAndNameLCD::OnSetActive() {
  const BOOL bResult = CEditXYAddressAndName::OnSetActive();
  // The spin button is made the first time the page is shown; later visits only refresh the tools,
  // so there is never a second one.
  const bool bFirst = !m_bToolsReady;
  m_bToolsReady = true;
  SetUpPageTools(bFirst);
  if (CWnd* pName = GetDlgItem(IDC_NAME)) pName->SetFocus();
  return bResult;
}

BOOL CEditXYAddressAndNameLCD::OnApply() {
  // The pages are committed after the base page has accepted its fields; if it refuses, they are
  // left as they were.
  if (!CEditXYAddressAndName::OnApply()) return FALSE;
  m_pLcdSheet->CommitLcdPages();
  return TRUE;
}

void CEditXYAddressAndNameLCD::SetUpPageTools(bool bFirst) {
  const int nPages = m_pLcdSheet->GetLcdPageCount();
  if (bFirst) {
    m_pSpin = std::make_unique<CSpinButtonCtrl>();
    CRect rc;
    // The count box is measured in screen coordinates, but the spin button is placed in those of
    // the page, hence the conversion.
    GetDlgItem(IDC_PAGE_COUNT)->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // With UDS_SETBUDDYINT the spin button writes its position into the count box, and that change
    // reaches m_nLastCount through OnPageCountChanged like a typed number.
    m_pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS,
                    CRect(rc.right, rc.top, rc.right + 14, rc.bottom), this, IDC_PAGE_SPIN);
    m_pSpin->SetBuddy(GetDlgItem(IDC_PAGE_COUNT));
    m_pSpin->SetRange32(1, kLcdMaxPages);
    m_pSpin->SetBase(10);
  }
  FillPageLists();
  const CXYControlPanel* pPanel = m_pLcdSheet->GetXYPanel();
  // A panel without pages starts with the box checked. With pages, both keys must hold their code;
  // one of the two is not enough.
  const bool bUpDown = nPages == 0 || (pPanel->GetButtonFunction(CControlPanel::kAncillaryBank, 0).code == kLcdPageUp &&
                                       pPanel->GetButtonFunction(CControlPanel::kAncillaryBank, 1).code == kLcdPageDown);
  CheckDlgButton(IDC_AUX_UP_DOWN, bUpDown ? BST_CHECKED : BST_UNCHECKED);
  // While the flag is set OnPageCountChanged ignores the box, so filling it is not taken for user
  // input.
  m_bSettingCount = true;
  // A panel without a page list is shown as one page, and OnApplyPageCount treats 0 and 1 as the
  // same for this reason.
  m_nLastCount = std::max(1, nPages);
  m_pSpin->SetPos32(m_nLastCount);
  CString text;
  text.Format("%d", m_nLastCount);
  SetDlgItemText(IDC_PAGE_COUNT, text);
  m_bSettingCount = false;
  // Both boxes are checked again on each visit to the page and after each change of the page
  // count, so an unchecked box does not last.
  CheckDlgButton(IDC_INC_DESTS, BST_CHECKED);
  CheckDlgButton(IDC_INC_SOURCES, BST_CHECKED);
  // Without pages there is nothing to copy from or to, so these tools are disabled; the count and
  // its Apply button stay usable.
  for (int nId : {IDC_SMART_APPLY, IDC_COPY_SOURCES, IDC_COPY_DESTINATIONS, IDC_COPY_FUNCTIONS, IDC_COPY_LCD,
                  IDC_INC_DESTS, IDC_INC_SOURCES})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(nPages > 0 ? TRUE : FALSE);
}

void CEditXYAddressAndNameLCD::FillPageLists() {
  const int nPages = m_pLcdSheet->GetLcdPageCount();
  for (int nId : {IDC_FROM, IDC_TO}) {
    auto* pList = static_cast<CListBox*>(GetDlgItem(nId));
    if (pList == nullptr) continue;
    pList->ResetContent();
    // The lists show pages from 1, but a list index is the page number counted from 0, and the
    // handlers use it as such.
    for (int i = 1; i <= nPages; ++i) {
      CString text;
      text.Format("%d", i);
      pList->AddString(text);
    }
    if (nPages == 0) continue;
    if (nId == IDC_FROM) pList->SetCurSel(0);
    else pList->SetSel(0, TRUE);
  }
}

void CEditXYAddressAndNameLCD::OnPageCountChanged() {
  // The change message can arrive before the spin button exists, and the code below needs it.
  if (m_bSettingCount || !m_pSpin) return;
  CString text;
  GetDlgItemText(IDC_PAGE_COUNT, text);
  // An empty box reads as 0 and so counts as out of range. With 2 in the box, typing a 5 after it
  // makes 25, which is over 20, and the box goes back to 2.
  const int nCount = atoi(text);
  if (nCount >= 1 && nCount <= kLcdMaxPages) {
    m_nLastCount = nCount;
    return;
  }
  // Out of range: the last valid count again.
  m_bSettingCount = true;
  text.Format("%d", m_nLastCount);
  SetDlgItemText(IDC_PAGE_COUNT, text);
  m_pSpin->SetPos32(m_nLastCount);
  m_bSettingCount = false;
}

// Takes a page number from 0. The result can be null, and callers test for it.
PanelLCDPageObject* CEditXYAddressAndNameLCD::Page(int nPage) {
  return m_pLcdSheet->GetXYPanel()->GetLCDPages().GetPage(nPage);
}

void CEditXYAddressAndNameLCD::OnApplyPageCount() {
  CXYControlPanel* pPanel = m_pLcdSheet->GetXYPanel();
  PanelLCDPageContainer& pages = pPanel->GetLCDPages();
  const int n = std::clamp(m_nLastCount, 1, kLcdMaxPages);
  int g = pages.GetPageCount();
  if (n == g || (n == 1 && g == 0)) {
    AfxMessageBox("This is the same number of pages.  No changes will occur.", MB_OK);
    return;
  }
  CString question;
  if (g < n) {
    // Without a list the panel's own keys become page 1, so a count of 5 adds only 4 pages.
    const int nAdded = n - g - (g == 0 ? 1 : 0);
    question.Format(nAdded == 1 ? "This will add %d page to the end of the panel page list."
                                : "This will add %d pages to the end of the panel page list.",
                    nAdded);
  } else if (g - n == 1) {
    question = "This will remove the last page from the panel page list.";
  } else {
    question.Format("This will remove the last %d pages from the panel page list.", g - n);
  }
  if (AfxMessageBox(question, MB_OKCANCEL) != IDOK) return;
  if (g > 0) {
    // Edits on the page in hand are stored before page 1 is loaded. From here on the panel's banks
    // hold page 1, which the key changes below and a return to a single page build on.
    m_pLcdSheet->StoreCurrentLcdPage();
    m_pLcdSheet->LoadLcdPage(0);
    m_pLcdSheet->StoreCurrentLcdPage();
  }
  if (IsDlgButtonChecked(IDC_AUX_UP_DOWN) == BST_CHECKED) {
    const int codes[2] = {kLcdPageUp, kLcdPageDown};
    for (int k = 0; k < 2; ++k) {
      const ButtonFunctionTriple old = pPanel->GetButtonFunction(CControlPanel::kAncillaryBank, k);
      if (old.code == codes[k]) continue;
      // The old function's alarm or rule set is let go before its key is overwritten; afterwards
      // its ID would be lost.
      pPanel->ReleaseKeyReference(old);
      pPanel->SetButtonFunction(CControlPanel::kAncillaryBank, k, {codes[k], 0, 0});
    }
  }
  if (g < n) {
    if (g == 0) {
      // The panel's keys and legends become page 1.
      pages.AddPage(PanelLCDPageObject());
      // The current page must be set first, since the store that follows writes to that page.
      m_pLcdSheet->SetCurrentLcdPage(0);
      m_pLcdSheet->StoreCurrentLcdPage();
      // Page 1 now exists, so the loop below adds n - 1 pages, the number the question gave.
      g = 1;
    }
    for (int i = g; i < n; ++i) pages.AddPage(PanelLCDPageObject());
    // The page that was last before the change is the pattern. Going from 3 pages to 5, page index
    // 2 is laid out onto indexes 3 and 4.
    FillNewPages(g - 1);
  } else {
    // Pages go from the end, one per turn. Each one's alarms and rule sets are released before it
    // is removed, as no key is left to lead to them afterwards.
    for (int i = n; i < g; ++i) {
      if (PanelLCDPageObject* pLast = Page(pages.GetPageCount() - 1)) {
        for (const auto* pKeys : {&pLast->sourceKeys, &pLast->destinationKeys})
          for (const PanelLCDPageButton& key : *pKeys) pPanel->ReleaseKeyReference(key.GetAssignment());
      }
      pages.RemoveLastPage();
      // Makes page 1 the current one, so that the sheet does not stay on a page that is gone.
      m_pLcdSheet->LoadLcdPage(0);
    }
    if (n == 1) {
      // One page is no page list; its keys stay in the panel's banks.
      pages.RemoveLastPage();
      // -1 stands for no current page. The keys' references are not released here, because the
      // banks still use them.
      m_pLcdSheet->SetCurrentLcdPage(-1);
    }
  }
  SetUpPageTools(false);
  m_pLcdSheet->UpdatePageFunctions();
}

// Makes nPage a copy of nBase, with sources and destinations moved on if asked. The copy
// overwrites the page's keys without releasing their references, so the caller has to do that
// first, as OnSmartApply does; pages just added have none. The sheet is left on nPage.
void CEditXYAddressAndNameLCD::LayOutFrom(int nBase, int nPage, bool bSources, bool bDestinations) {
  CXYControlPanel* pPanel = m_pLcdSheet->GetXYPanel();
  PanelLCDPageObject* pBase = Page(nBase);
  PanelLCDPageObject* pPage = Page(nPage);
  if (pBase == nullptr || pPage == nullptr) return;
  // The start values lie outside the expected numbers, so the first key found sets both ends, and
  // a high of -1 afterwards means that there was none.
  int nLowSource = 999999, nHighSource = -1, nLowDest = 999999, nHighDest = -1;
  for (const auto* pKeys : {&pBase->sourceKeys, &pBase->destinationKeys}) {
    for (const PanelLCDPageButton& key : *pKeys) {
      const ButtonFunctionTriple t = key.GetAssignment();
      if (t.code == Def::kSource) nLowSource = std::min(nLowSource, t.arg2), nHighSource = std::max(nHighSource, t.arg2);
      if (t.code == Def::kDestination) nLowDest = std::min(nLowDest, t.arg1), nHighDest = std::max(nHighDest, t.arg1);
    }
  }
  // The span runs from lowest to highest and includes gaps: sources 2, 4 and 9 give 8, not 3. Keys
  // with a source or destination alarm do not count.
  const int nSourceSpan = nHighSource >= 0 ? nHighSource - nLowSource + 1 : 0;
  const int nDestSpan = nHighDest >= 0 ? nHighDest - nLowDest + 1 : 0;
  const CNX_EditorContext& context = GetEditorContext();
  const int nSources = context.GetSourceCount();
  const int nDestinations = context.GetDestinationCount();
  const int d = nPage - nBase;
  *pPage = *pBase;
  for (auto* pKeys : {&pPage->sourceKeys, &pPage->destinationKeys}) {
    for (PanelLCDPageButton& key : *pKeys) {
      ButtonFunctionTriple t = key.GetAssignment();
      if (t.code == Def::kSource && bSources) {
        // Two pages after the base, with a span of 8, source 3 becomes 3 + 2 * 8 = 19. If the
        // system has only 18 sources, the key is emptied rather than pointed beyond the list.
        t.arg2 += d * nSourceSpan;
        if (t.arg2 >= nSources) t.code = Def::kNone, t.arg2 = 0;
      } else if (t.code == Def::kDestination && bDestinations) {
        t.arg1 += d * nDestSpan;
        if (t.arg1 >= nDestinations) t.code = Def::kNone, t.arg1 = 0;
      } else if (HoldsKeyReference(t.code)) {
        // The page's own alarm or rule set.
        pPanel->CopyKeyReference(*pPanel, t);
      }
      key.SetAssignment(t.code, t.arg1, t.arg2);
    }
  }
  // The legends follow the keys of their page.
  m_pLcdSheet->LoadLcdPage(nPage);
  m_pLcdSheet->StoreCurrentLcdPage();
}

void CEditXYAddressAndNameLCD::FillNewPages(int nBase) {
  m_pLcdSheet->StoreCurrentLcdPage();
  m_pLcdSheet->LoadLcdPage(0);
  m_pLcdSheet->StoreCurrentLcdPage();
  const PanelLCDPageObject* pBase = Page(nBase);
  if (pBase == nullptr) return;
  // A base page with a single destination key passes its destination on unchanged; with any other
  // number of keys the destinations count on from page to page. The sources count on in both
  // cases.
  const bool bDestinations = pBase->destinationKeys.size() != 1;
  for (int i = nBase + 1; i < m_pLcdSheet->GetLcdPageCount(); ++i) LayOutFrom(nBase, i, true, bDestinations);
  m_pLcdSheet->LoadLcdPage(0);
}

// Fills in page numbers counted from 0. When it returns false the user has already been told why,
// so callers just leave.
bool CEditXYAddressAndNameLCD::PickedPages(int& nFrom, std::vector<int>& to) {
  auto* pFrom = static_cast<CListBox*>(GetDlgItem(IDC_FROM));
  auto* pTo = static_cast<CListBox*>(GetDlgItem(IDC_TO));
  nFrom = pFrom != nullptr ? pFrom->GetCurSel() : -1;
  if (nFrom < 0 || nFrom >= m_pLcdSheet->GetLcdPageCount()) {
    AfxMessageBox("Need to select a \"From\" page.", MB_OK);
    return false;
  }
  to.clear();
  const int nCount = pTo != nullptr ? pTo->GetSelCount() : 0;
  if (nCount > 0) {
    // The list writes straight into the vector, so the vector needs its full size before the call.
    to.resize(static_cast<std::size_t>(nCount));
    pTo->GetSelItems(nCount, to.data());
  }
  if (to.empty()) {
    AfxMessageBox("Need to select a \"To\" page.", MB_OK);
    return false;
  }
  return true;
}

void CEditXYAddressAndNameLCD::CopyKeys(CopyWhat what) {
  // Stores the edits in hand first, so that the copy starts from what the user sees if the current
  // page is the "From" page.
  m_pLcdSheet->StoreCurrentLcdPage();
  int nFrom = -1;
  std::vector<int> to;
  if (!PickedPages(nFrom, to)) return;
  const char* question = what == CopyWhat::Sources ? "This will copy the sources \"From\" selected page \"To\" selected page."
                         : what == CopyWhat::Destinations
                             ? "This will copy the destinations \"From\" selected page \"To\" selected page."
                             : "This will copy the functions \"From\" selected page \"To\" selected page.";
  if (AfxMessageBox(question, MB_OKCANCEL) != IDOK) return;
  CXYControlPanel* pPanel = m_pLcdSheet->GetXYPanel();
  const int nCode = what == CopyWhat::Sources ? Def::kSource : Def::kDestination;
  const int nBank = what == CopyWhat::Sources ? CControlPanel::kSourceBank : CControlPanel::kDestinationBank;
  // Sources and destinations match their plain code alone; everything from code 3 up goes with the
  // functions.
  auto copies = [&](int nKeyCode) { return what == CopyWhat::Functions ? nKeyCode >= 3 : nKeyCode == nCode; };
  int nLast = m_pLcdSheet->GetCurrentLcdPage();
  for (int nTo : to) {
    if (nTo == nFrom) continue;
    const PanelLCDPageObject* pFrom = Page(nFrom);
    PanelLCDPageObject* pTo = Page(nTo);
    if (pFrom == nullptr || pTo == nullptr) break;
    // A shorter page ends the copy; the pages done keep theirs.
    if (pTo->sourceKeys.size() < pFrom->sourceKeys.size() ||
        pTo->destinationKeys.size() < pFrom->destinationKeys.size())
      break;
    const std::vector<PanelLCDPageButton>* from[2] = {&pFrom->sourceKeys, &pFrom->destinationKeys};
    std::vector<PanelLCDPageButton>* target[2] = {&pTo->sourceKeys, &pTo->destinationKeys};
    for (int a = 0; a < 2; ++a) {
      for (std::size_t j = 0; j < from[a]->size(); ++j) {
        ButtonFunctionTriple t = (*from[a])[j].GetAssignment();
        // The copy goes key by key: where the "From" key is of another kind, the key in the same
        // place on the target page stays as it is.
        if (!copies(t.code)) continue;
        // The key about to be replaced gives up its alarm or rule set, and the new one gets a copy
        // of its own, so that editing one page's alarm does not change the other's.
        pPanel->ReleaseKeyReference((*target[a])[j].GetAssignment());
        if (HoldsKeyReference(t.code)) pPanel->CopyKeyReference(*pPanel, t);
        (*target[a])[j].SetAssignment(t.code, t.arg1, t.arg2);
      }
    }
    for (std::size_t j = 0; j < pFrom->legends.size() && j < pTo->legends.size(); ++j) {
      const PanelLCDDisplayObject& legend = pFrom->legends[j];
      // The legends go by the same split as the keys, since above 2 is the same as 3 and up. A
      // source or destination legend must also belong to the matching bank.
      const bool bCopied = what == CopyWhat::Functions ? legend.code > 2 : legend.bank == nBank && legend.code == nCode;
      if (bCopied) pTo->legends[j] = legend;
    }
    if (what == CopyWhat::Functions) {
      m_pLcdSheet->LoadLcdPage(nTo);
      m_pLcdSheet->StoreCurrentLcdPage();
      // A function copy leaves the sheet on the last page it copied to; the other copies return to
      // the page shown before.
      nLast = nTo;
    }
  }
  // The page shown may itself have been a target. Loading it again brings in its new keys;
  // otherwise the next store would put the old ones back.
  m_pLcdSheet->LoadLcdPage(nLast);
}

void CEditXYAddressAndNameLCD::OnCopySources() { CopyKeys(CopyWhat::Sources); }
void CEditXYAddressAndNameLCD::OnCopyDestinations() { CopyKeys(CopyWhat::Destinations); }
void CEditXYAddressAndNameLCD::OnCopyFunctions() { CopyKeys(CopyWhat::Functions); }

void CEditXYAddressAndNameLCD::OnCopyLcdSettings() {
  m_pLcdSheet->StoreCurrentLcdPage();
  int nFrom = -1;
  std::vector<int> to;
  if (!PickedPages(nFrom, to)) return;
  if (AfxMessageBox("This will copy the LCD settings \"From\" selected page \"To\" selected page.", MB_OKCANCEL) != IDOK)
    return;
  for (int nTo : to) {
    const PanelLCDPageObject* pFrom = Page(nFrom);
    PanelLCDPageObject* pTo = Page(nTo);
    if (nTo == nFrom || pFrom == nullptr || pTo == nullptr) continue;
    for (std::size_t j = 0; j < pFrom->legends.size() && j < pTo->legends.size(); ++j) {
      // The look comes over; the key, its texts and icon stay.
      const PanelLCDDisplayObject kept = pTo->legends[j];
      PanelLCDDisplayObject& legend = pTo->legends[j];
      // The whole legend is taken and the key's own fields are then put back. A new field for the
      // look comes over by itself, but a new field that belongs to the key has to be added to the
      // list below.
      legend = pFrom->legends[j];
      legend.bank = kept.bank, legend.index = kept.index;
      legend.code = kept.code, legend.arg1 = kept.arg1, legend.arg2 = kept.arg2;
      legend.useDefaultText = kept.useDefaultText;
      legend.line1 = kept.line1, legend.line2 = kept.line2;
      legend.useDefaultIcon = kept.useDefaultIcon, legend.iconIndex = kept.iconIndex;
    }
  }
  // Loads the current page again, so that its changed legends are not overwritten by the next
  // store.
  m_pLcdSheet->LoadLcdPage(m_pLcdSheet->GetCurrentLcdPage());
}

void CEditXYAddressAndNameLCD::OnSmartApply() {
  int nFrom = -1;
  std::vector<int> to;
  auto* pFromList = static_cast<CListBox*>(GetDlgItem(IDC_FROM));
  // The "To" list plays no part here, so PickedPages, which insists on a target, is not used.
  nFrom = pFromList != nullptr ? pFromList->GetCurSel() : -1;
  if (nFrom < 0 || nFrom >= m_pLcdSheet->GetLcdPageCount()) {
    AfxMessageBox("Need to select a \"From\" page.", MB_OK);
    return;
  }
  if (AfxMessageBox("This will take the layout of the selected \"From\" page and apply it to all the following pages "
                    "below it on the page list.  This includes function buttons and destination and source ordering.  "
                    "If you do not want the destinations and sources to increment up, uncheck the \"Increment "
                    "Destinations\" and \"Increment Sources\" check boxes.",
                    MB_OKCANCEL) != IDOK)
    return;
  m_pLcdSheet->StoreCurrentLcdPage();
  m_pLcdSheet->LoadLcdPage(0);
  m_pLcdSheet->StoreCurrentLcdPage();
  const bool bSources = IsDlgButtonChecked(IDC_INC_SOURCES) == BST_CHECKED;
  // Where the pages share their destination keys the destinations cannot differ by page, so they
  // stay put whatever the check box says.
  const bool bDestinations = IsDlgButtonChecked(IDC_INC_DESTS) == BST_CHECKED && !m_pLcdSheet->SharesDestinationKeys();
  CXYControlPanel* pPanel = m_pLcdSheet->GetXYPanel();
  // Every page is laid out from the "From" page itself, not from the one before it, so the third
  // page after it is moved on by three spans. If "From" is the last page, nothing changes.
  for (int i = nFrom + 1; i < m_pLcdSheet->GetLcdPageCount(); ++i) {
    if (PanelLCDPageObject* pPage = Page(i)) {
      // LayOutFrom replaces these keys, so their alarms and rule sets are released while the page
      // still names them.
      for (const auto* pKeys : {&pPage->sourceKeys, &pPage->destinationKeys})
        for (const PanelLCDPageButton& key : *pKeys) pPanel->ReleaseKeyReference(key.GetAssignment());
    }
    LayOutFrom(nFrom, i, bSources, bDestinations);
  }
  // LayOutFrom leaves the sheet on the page it did last, so the sheet is brought back to page 1.
  m_pLcdSheet->LoadLcdPage(0);
  m_pLcdSheet->StoreCurrentLcdPage();
}

void CEditXYAddressAndNameLCD::OnProtocols() {
  CString name;
  // The name comes from the edit box, so the sheet shows a new name even before it is applied.
  GetDlgItemText(IDC_NAME, name);
  CXYControlPanel* pPanel = m_pLcdSheet->GetXYPanel();
  CPindralConfigurationSheet sheet(nullptr, "Edit Protocols", 0, 0, 1, pPanel, name, this);
  // The sheet works on a copy of the network settings, and the panel gets them back only after OK.
  // Cancel leaves both the settings and the automation as they were.
  sheet.m_config = *pPanel->GetNetworkConfig();
  if (sheet.DoModal() != IDOK) return;
  *pPanel->GetNetworkConfig() = sheet.m_config;
  pPanel->SetAutomation(sheet.GetAutomation());
}

void CEditXYAddressAndNameLCD::OnMonitoredConnections() {
  CXYControlPanel* pPanel = m_pLcdSheet->GetXYPanel();
  CNX_PanelMonitoredConnectionsDlg dlg(this);
  dlg.SetConnections(pPanel->GetMonitoredConnections());
  // The dialog is filled beforehand and read back after OK, so a cancelled dialog leaves the
  // panel's connections alone.
  if (dlg.DoModal() != IDOK) return;
  dlg.GetConnections(pPanel->GetMonitoredConnections());
}
