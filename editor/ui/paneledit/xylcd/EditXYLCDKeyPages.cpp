// The key and levels pages of the IDE panel sheet and their page selector.
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPages.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"

// ---------------------------------------------------------------- selector

LcdPageSelector::LcdPageSelector() = default;
LcdPageSelector::~LcdPageSelector() = default;

// Runs at each activation of a key page, since the page count may have changed while another page
// was up. The three controls are created on the first call only; later calls refill, show or hide,
// and place the same windows.
void LcdPageSelector::SetUp(CWnd& page, CEditXYLCDPanel& sheet, bool bShown) {
  if (!m_pGroup) {
    const CRect none(0, 0, 0, 0);
    m_pGroup = std::make_unique<CButton>();
    m_pGroup->Create("Selected Page", WS_CHILD | BS_GROUPBOX, CRect(0, 0, 130, 62), &page, IDC_GROUP);
    m_pPages = std::make_unique<CComboBox>();
    m_pPages->Create(WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 56, 200), &page, IDC_PAGES);
    m_pOf = std::make_unique<CStatic>();
    m_pOf->Create("of 10", WS_CHILD, CRect(0, 0, 40, 16), &page, IDC_OF);
    // Controls created at run time start with the system font, so they are given the page's own.
    if (CFont* pFont = page.GetFont()) {
      m_pGroup->SetFont(pFont);
      m_pPages->SetFont(pFont);
      m_pOf->SetFont(pFont);
    }
  }
  m_pPages->ResetContent();
  const int nPages = sheet.GetLcdPageCount();
  // With -1 as the current page, storing and committing return without touching the panel.
  if (nPages == 0) sheet.SetCurrentLcdPage(-1);
  const int nShow = nPages > 0 && bShown ? SW_SHOW : SW_HIDE;
  m_pGroup->ShowWindow(nShow);
  m_pPages->ShowWindow(nShow);
  m_pOf->ShowWindow(nShow);
  if (nShow == SW_HIDE) return;
  for (int i = 1; i <= nPages; ++i) {
    CString text;
    text.Format("%d", i);
    m_pPages->AddString(text);
  }
  // Bottom right of the page, 10 pixels in; the list and its " of N" inside.
  CRect client, group, combo, of;
  page.GetClientRect(&client);
  m_pGroup->GetWindowRect(&group);
  m_pPages->GetWindowRect(&combo);
  m_pOf->GetWindowRect(&of);
  // With a client area of 500 by 300 and a group of 130 by 62, the group lands at 360, 228 and the
  // list at 381, 254.
  const int gx = client.right - 10 - group.Width(), gy = client.bottom - 10 - group.Height();
  m_pGroup->MoveWindow(gx, gy, group.Width(), group.Height());
  const int cx = gx + 21, cy = gy + 26;
  m_pPages->MoveWindow(cx, cy, combo.Width(), combo.Height());
  // The list is measured again once placed, because " of N" hangs on its real size: a field 24
  // high and a label 16 high put the label 3 pixels below the field's top.
  CRect placed;
  m_pPages->GetWindowRect(&placed);
  m_pOf->MoveWindow(cx + placed.Width() + 6, cy + placed.Height() - 5 - of.Height(), of.Width(), of.Height());
  // List indices are the zero-based page numbers, so page 0 shows as "1". SetCurSel sends no
  // CBN_SELCHANGE, so this does not set off a page change.
  m_pPages->SetCurSel(sheet.GetCurrentLcdPage());
  CString text;
  text.Format(" of %d", nPages);
  m_pOf->SetWindowText(text);
}

bool LcdPageSelector::OnPicked(CEditXYLCDPanel& sheet) {
  if (!m_pPages) return false;
  const int nPicked = m_pPages->GetCurSel();
  // GetCurSel gives -1 without a selection. Picking the current page again also ends here, so
  // callers skip their refresh.
  if (nPicked < 0 || nPicked == sheet.GetCurrentLcdPage() || nPicked >= sheet.GetLcdPageCount()) return false;
  // Store before load: loading moves the sheet's current page, and the edits would then be stored
  // under the wrong number. Picking "3" on page 0 stores page 0 and loads page 2.
  sheet.StoreCurrentLcdPage();
  sheet.LoadLcdPage(nPicked);
  return true;
}

// ---------------------------------------------------------------- pages

CEditXYAncillaryKeysLCD::CEditXYAncillaryKeysLCD(CEditXYLCDPanel* pSheet, bool bSmall)
    : CEditXYAncillaryKeys(pSheet, bSmall), m_pLcdSheet(pSheet) {}

BOOL CEditXYAncillaryKeysLCD::OnApply() {
  // The commit comes first, so the base class applies with page 1 back in the panel.
  m_pLcdSheet->CommitLcdPages();
  return CEditXYAncillaryKeys::OnApply();
}

CEditXYLCDPanelDestinations::CEditXYLCDPanelDestinations(CEditXYLCDPanel* pSheet, bool bSmall)
    : CEditXYPanelDestinations(pSheet, bSmall, CEditXYLCDPanel::kLCDDestinationsLarge,
                               CEditXYLCDPanel::kLCDDestinationsSmall),
      m_pLcdSheet(pSheet) {
  MapControl(CBN_SELCHANGE, LcdPageSelector::IDC_PAGES, [this] { OnSelectedPageChanged(); });
}

BOOL CEditXYLCDPanelDestinations::OnSetActive() {
  const BOOL bResult = CEditXYPanelDestinations::OnSetActive();
  // The panels with one destination key set for all pages switch pages on
  // their source pages only.
  m_selector.SetUp(*this, *m_pLcdSheet, !m_pLcdSheet->SharesDestinationKeys());
  RefreshKeys(true);
  return bResult;
}

BOOL CEditXYLCDPanelDestinations::OnApply() {
  m_pLcdSheet->CommitLcdPages();
  return CEditXYPanelDestinations::OnApply();
}

void CEditXYLCDPanelDestinations::OnSelectedPageChanged() {
  if (!m_selector.OnPicked(*m_pLcdSheet)) return;
  RefreshKeys(true);
  RefreshConfigurationErrors();
}

CEditXYLCDPanelSources::CEditXYLCDPanelSources(CEditXYLCDPanel* pSheet, bool bSmall, int nKind)
    : CEditXYPanelSources(pSheet, bSmall, nKind, CEditXYLCDPanel::kLCDSourcesLarge, CEditXYLCDPanel::kLCDSourcesSmall),
      m_pLcdSheet(pSheet) {
  MapControl(CBN_SELCHANGE, LcdPageSelector::IDC_PAGES, [this] { OnSelectedPageChanged(); });
}

BOOL CEditXYLCDPanelSources::OnSetActive() {
  const BOOL bResult = CEditXYPanelSources::OnSetActive();
  // Sources differ from page to page on every model, so the selector is asked for each time; SetUp
  // still hides it when there are no pages.
  m_selector.SetUp(*this, *m_pLcdSheet, true);
  RefreshKeys(true);
  return bResult;
}

BOOL CEditXYLCDPanelSources::OnApply() {
  m_pLcdSheet->CommitLcdPages();
  return CEditXYPanelSources::OnApply();
}

void CEditXYLCDPanelSources::OnSelectedPageChanged() {
  if (!m_selector.OnPicked(*m_pLcdSheet)) return;
  RefreshKeys(true);
  RefreshConfigurationErrors();
}

CEditXYLevelsLCD::CEditXYLevelsLCD(CEditXYLCDPanel* pSheet, bool bSmall)
    : CEditXYLevels(pSheet, bSmall), m_pLcdSheet(pSheet) {}

bool CEditXYLevelsLCD::OffersLevelChoice() const {
  // A missing preference reads as 0, which means no choice is offered.
  return GetProfileInt("Preferences", "TEAllowsSixteenLevelPanel", 0) != 0;
}

BOOL CEditXYLevelsLCD::OnApply() {
  // Here the base class goes first: when it refuses, the current LCD page stays selected and
  // nothing is stored.
  if (!CEditXYLevels::OnApply()) return FALSE;
  m_pLcdSheet->CommitLcdPages();
  return TRUE;
}
