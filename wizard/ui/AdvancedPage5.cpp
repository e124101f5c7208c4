/*
 * Edits the source presence options and a list of colour pairs, which are stored as two parallel
 * vectors in the sheet's PanelSettings. The list control only mirrors those vectors: adding and
 * removing change the vectors first and then the rows, with the row number as the common index.
 * The two colour buttons hold a working pair, which adding appends and selecting a row overwrites.
 * Ticking the level colour box greys the section controls but leaves the stored pairs in place.
 */
#include "wizard/ui/AdvancedPage5.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/DataExchange.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiStyles.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CAdvancedPage5, CWizardPage)

namespace {

// COLORREF keeps red in its lowest byte, so pure red is shown as 0x000000FF and not as 0x00FF0000.
// ParseHex turns the text back into the same value.
CString Hex(COLORREF color) {
  CString text;
  text.Format("0x%08X", static_cast<unsigned>(color));
  return text;
}

// "0x" and hexadecimal digits, as the rows show them.
COLORREF ParseHex(const CString& text) { return static_cast<COLORREF>(std::strtoul(text, nullptr, 16)); }

}  // namespace

CAdvancedPage5::CAdvancedPage5() : CWizardPage(IDD_ADVANCED5) {
  MapCommand(IDC_USE_LEVEL_COLORS, &CAdvancedPage5::OnUseLevelColors);
  MapCommand(IDC_ADD_SECTION, &CAdvancedPage5::OnAdd);
  MapCommand(IDC_REMOVE_SECTION, &CAdvancedPage5::OnRemove);
  MapNotify(LVN_ITEMCHANGED, IDC_SECTIONS, &CAdvancedPage5::OnSectionChanged);
}

CListCtrl* CAdvancedPage5::Sections() const { return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_SECTIONS)); }

BOOL CAdvancedPage5::OnInitDialog() {
  const BOOL result = CWizardPage::OnInitDialog();
  if (CListCtrl* list = Sections()) {
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, "Section", LVCFMT_LEFT, 60);
    list->InsertColumn(1, "Present Color", LVCFMT_LEFT, 70);
    list->InsertColumn(2, "Not Present Color", LVCFMT_LEFT, 70);
  }
  FillSections();
  EnableSections();
  return result;
}

void CAdvancedPage5::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  PanelSettings& s = GetSheet()->m_settings;
  DDX_Check(pDX, IDC_SOURCE_SIGNAL_PRESENCE, s.enableSourceSignalPresenceIndicators);
  DDX_Check(pDX, IDC_USE_LEVEL_COLORS, s.useDatabaseLevelColors);
  DDX_Control(pDX, IDC_PRESENT_COLOR, m_present);
  DDX_Control(pDX, IDC_NOT_PRESENT_COLOR, m_notPresent);
  DDX_ColorButton(pDX, IDC_PRESENT_COLOR, m_crPresent);
  DDX_ColorButton(pDX, IDC_NOT_PRESENT_COLOR, m_crNotPresent);
}

void CAdvancedPage5::AddSectionRow(int row, COLORREF present, COLORREF notPresent) {
  CListCtrl* list = Sections();
  if (!list) return;
  CString number;
  number.Format("%d", row);
  const int item = list->InsertItem(row, number);
  list->SetItemText(item, 1, Hex(present));
  list->SetItemText(item, 2, Hex(notPresent));
}

void CAdvancedPage5::FillSections() {
  CListCtrl* list = Sections();
  if (!list) return;
  list->DeleteAllItems();
  const PanelSettings& s = GetSheet()->m_settings;
  // Only complete pairs get a row: with 3 present and 2 not-present colours, rows 0 and 1 are
  // shown.
  const size_t n = std::min(s.presentColors.size(), s.notPresentColors.size());
  for (size_t i = 0; i < n; ++i) AddSectionRow(static_cast<int>(i), s.presentColors[i], s.notPresentColors[i]);
}

void CAdvancedPage5::EnableSections() {
  const BOOL enable = GetSheet()->m_settings.useDatabaseLevelColors ? FALSE : TRUE;
  for (int id : {IDC_SECTIONS, IDC_ADD_SECTION, IDC_REMOVE_SECTION, IDC_PRESENT_COLOR, IDC_NOT_PRESENT_COLOR})
    if (CWnd* ctl = GetDlgItem(id)) ctl->EnableWindow(enable);
}

void CAdvancedPage5::OnUseLevelColors() {
  // Stores the new check state first, since EnableSections reads the setting and not the check
  // box.
  UpdateData(TRUE);
  EnableSections();
}

void CAdvancedPage5::OnAdd() {
  // The colours the buttons show now.
  if (!UpdateData(TRUE)) return;
  PanelSettings& s = GetSheet()->m_settings;
  CListCtrl* list = Sections();
  const int row = list ? list->GetItemCount() : static_cast<int>(s.presentColors.size());
  s.presentColors.push_back(m_crPresent);
  s.notPresentColors.push_back(m_crNotPresent);
  AddSectionRow(row, m_crPresent, m_crNotPresent);
}

void CAdvancedPage5::OnRemove() {
  CListCtrl* list = Sections();
  if (!list) return;
  // Takes the first selected row only; a negative result means that nothing is selected.
  const int row = list->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  PanelSettings& s = GetSheet()->m_settings;
  // Each vector has its own bounds check because the two lengths may differ.
  if (row < static_cast<int>(s.presentColors.size())) s.presentColors.erase(s.presentColors.begin() + row);
  if (row < static_cast<int>(s.notPresentColors.size())) s.notPresentColors.erase(s.notPresentColors.begin() + row);
  // Refilled, so the rows are numbered from 0 again.
  FillSections();
}

void CAdvancedPage5::OnSectionChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  if (!change || !(change->uChanged & LVIF_STATE)) return;
  // Acts only when a row goes from unselected to selected, so a deselection or a mere focus change
  // loads no colours.
  if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return;
  CListCtrl* list = Sections();
  if (!list) return;
  // Must come before the colours are assigned: a saving exchange copies the buttons' current
  // colours into m_crPresent and m_crNotPresent and would undo the row's values.
  UpdateData(TRUE);
  const int row = list->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  m_crPresent = ParseHex(list->GetItemText(row, 1));
  m_crNotPresent = ParseHex(list->GetItemText(row, 2));
  // The buttons must show the same pair, because OnAdd reads the colours back from them before it
  // appends.
  m_present.SetColor(m_crPresent);
  m_notPresent.SetColor(m_crNotPresent);
}
