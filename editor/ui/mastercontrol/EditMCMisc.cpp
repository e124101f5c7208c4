/*
 * Edits a copy of the frame's quick selects through two lists: one text row per quick select, and
 * a check list with the six elements of the current row. The constructor loads the copy, and
 * OnInitDialog builds the check list before it shows the first row. From then on the checks belong
 * to the row in m_nRow, so they must be stored before another row is shown; a row click and OK
 * both do so. The misc value and the pair pass through unchanged.
 */
#include "editor/ui/mastercontrol/EditMCMisc.h"

#include <cstdlib>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCMisc, CMcFramePage)

const char* const CEditMCMisc::kElementNames[6] = {"Keyer 1",      "Keyer 2",    "Audio Over 1",
                                                   "Audio Over 2", "Transition", "Aux Bus"};

namespace {

using MiscPage = CEditMCMisc;

// Where the page puts its element list (pixels of the page).
constexpr RECT kElementRect = {45, 200, 250, 315};
// The picture of each element (keyers, audio overs, transition, aux bus)
// and the colour the page draws it in.
constexpr int kElementImage[6] = {0, 0, 1, 1, 2, 3};
// Indexed by picture, not by element: Audio Over 2 is element 3, whose picture is 1, so it gets
// the green RGB(0, 144, 48), as Audio Over 1 does.
constexpr COLORREF kImageColours[4] = {RGB(0, 96, 192), RGB(0, 144, 48), RGB(192, 96, 0), RGB(128, 0, 160)};

const DialogTemplate& MiscTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      MiscPage::IDD,
      "Misc",
      330,
      214,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Quick Select", IDC_STATIC, 7, 4, 316, 112),
          LTEXT("No.     Keyer1   Keyer2    A/O1    A/O2    Trans.   Aux Bus.", IDC_STATIC, 14, 14, 300, 9),
          LISTBOX(MiscPage::IDC_QUICK_SELECTS, 14, 24, 300, 86, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("Vestra ABA Panel", IDC_STATIC, 168, 120, 155, 56),
          COMBOBOX(MiscPage::IDC_PANEL_ID, 176, 132, 40, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          LTEXT("Vestra Embedded ABA Panel Device ID: (configurable in Name, Id tab of the buddy Vestra ABA panel)",
                IDC_STATIC, 176, 148, 140, 26),
          GROUPBOX("Automation", IDC_STATIC, 168, 178, 155, 32),
          AUTOCHECKBOX("", MiscPage::IDC_AUTOMATION, 176, 190, 12, 10, WS_TABSTOP),
          LTEXT("Enable QuickSelects Through Automation", IDC_STATIC, 190, 189, 128, 18),
      }};
  return t;
}

}  // namespace

CEditMCMisc::CEditMCMisc(CEditVestraMasterControl* pSheet) : CMcFramePage(MiscTemplate(), pSheet, kHelpTopic) {
  // Without a frame the values keep their zeros from the class definition, and the page opens with
  // empty quick selects.
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetQuickSelects(m_quickSelects);
    McPanelLink link{};
    pFrame->GetPanelLink(link);
    m_nBuddyPanelId = link.panelId;
    m_nMiscValue = pFrame->GetMiscValue();
    m_nMiscOption = pFrame->GetMiscOption();
    pFrame->GetMiscPair(m_dwPair[0], m_dwPair[1]);
  }
  MapControl(LBN_SELCHANGE, IDC_QUICK_SELECTS, &CEditMCMisc::OnRowClick);
}

// The number comes first and counts from 1, because OnRowClick reads it back to find the row. Row
// 2 with {1, 0, 0, 0, 1, 0} gives 3, Y, N, N, N, Y, N, parted by tabs.
CString CEditMCMisc::RowText(int nRow, const std::uint8_t (&elements)[6]) {
  char c[6];
  for (int i = 0; i < 6; ++i) c[i] = elements[i] != 0 ? 'Y' : 'N';
  CString text;
  text.Format("%d\t%c\t%c\t%c\t%c\t%c\t%c", nRow + 1, c[0], c[1], c[2], c[3], c[4], c[5]);
  return text;
}

BOOL CEditMCMisc::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  LOGFONT lf{};
  if (CFont* pFont = GetFont()) pFont->GetLogFont(&lf);
  lf.lfWeight = 700;
  m_boldFont.CreateFontIndirect(&lf);
  lf.lfWeight = 400;
  m_normalFont.CreateFontIndirect(&lf);
  m_elements.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                        LBS_NOTIFY | WS_TABSTOP,
                    kElementRect, this, IDC_ELEMENTS);
  m_elements.SetFont(&m_normalFont);
  // The items hold only a blank, as DrawItem paints the names. They must exist before ShowRow sets
  // their checks.
  for (int i = 0; i < 6; ++i) m_elements.AddString(" ");
  const int tabs[] = {30, 55, 82, 107, 135, 162, 192};
  static_cast<CListBox*>(GetDlgItem(IDC_QUICK_SELECTS))->SetTabStops(7, tabs);
  auto* pIds = static_cast<CComboBox*>(GetDlgItem(IDC_PANEL_ID));
  for (int n = 0; n <= 127; ++n) {
    CString text;
    text.Format("%d", n);
    pIds->AddString(text);
  }
  // The ids were added in order from 0, so position and id are the same number. An id above 127
  // selects nothing, which OnOK relies on to keep it.
  pIds->SetCurSel(m_nBuddyPanelId <= 127 ? m_nBuddyPanelId : -1);
  pIds->EnableWindow(FALSE);
  ShowRow(0);
  CheckDlgButton(IDC_AUTOMATION, m_nMiscOption == 1 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Does not save the old checks, so callers run StoreChecks first where edits may be pending.
// Rebuilding the whole list brings the Y and N columns up to date but loses the selection, which
// is therefore set again at the end.
void CEditMCMisc::ShowRow(int nRow) {
  m_nRow = nRow;
  for (int i = 0; i < 6; ++i) m_elements.SetCheck(i, m_quickSelects[nRow][i] != 0 ? 1 : 0);
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_QUICK_SELECTS));
  pList->ResetContent();
  for (int r = 0; r < CCfgMasterControl::kQuickSelects; ++r) pList->AddString(RowText(r, m_quickSelects[r]));
  CNX_VestraMcEditHelper().SelectListItemByNumber(pList, nRow);
}

void CEditMCMisc::StoreChecks() {
  for (int i = 0; i < 6; ++i) m_quickSelects[m_nRow][i] = static_cast<std::uint8_t>(m_elements.GetCheck(i) != 0 ? 1 : 0);
}

void CEditMCMisc::OnRowClick() {
  CWaitCursor wait;
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_QUICK_SELECTS));
  const int nSel = pList->GetCurSel();
  if (nSel < 0) return;
  CString text;
  pList->GetText(nSel, text);
  // atoi stops at the first tab, so a row that begins with 3 gives 3 and shows row 2.
  const int nNumber = std::atoi(text);
  if (nNumber < 1 || nNumber > CCfgMasterControl::kQuickSelects) return;
  // Stored under the old m_nRow, which ShowRow is about to overwrite. In the opposite order the
  // edits of the old row would be lost.
  StoreChecks();
  ShowRow(nNumber - 1);
}

void CEditMCMisc::OnOK() {
  // A page that was never opened has no controls to read, so the loaded values stay.
  if (GetSafeHwnd()) {
    StoreChecks();
    m_nMiscOption = IsDlgButtonChecked(IDC_AUTOMATION) == BST_CHECKED ? 1 : 0;
    // The shown id; an id the list cannot show (above 127) is kept.
    const int nShown = static_cast<CComboBox*>(GetDlgItem(IDC_PANEL_ID))->GetCurSel();
    if (nShown >= 0) m_nBuddyPanelId = nShown;
  }
  CPropertyPage::OnOK();
}

void CEditMCMisc::ElementList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // A list box can ask for item -1, for instance when it is empty; the signed cast catches that
  // before the tables are indexed.
  if (!lpDrawItemStruct || static_cast<int>(lpDrawItemStruct->itemID) < 0 || lpDrawItemStruct->itemID >= 6) return;
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  CRect rc(lpDrawItemStruct->rcItem);
  rc.top += GetSystemMetrics(SM_CYEDGE);
  const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
  const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  const COLORREF crOldText = dc->SetTextColor(GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->FillSolidRect(&rc, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The box takes the item's first 17 pixels: the picture sits 20, the
  // name 40 pixels from the item's left edge.
  const int nImageSide = 12;
  const int nImageTop = rc.top + (rc.Height() - nImageSide) / 2;
  CRect image(rc.left + 3, nImageTop, rc.left + 3 + nImageSide, nImageTop + nImageSide);
  dc->FillSolidRect(&image, kImageColours[kElementImage[nItem]]);
  const int nOldMode = dc->SetBkMode(TRANSPARENT);
  CFont* pOldFont = dc->SelectObject(bSelected ? &m_page.m_boldFont : &m_page.m_normalFont);
  CRect text(rc.left + 23, rc.top, rc.right, rc.bottom);
  dc->DrawText(kElementNames[nItem], -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // The device context belongs to the list box, so font, mode and text colour go back to what they
  // were.
  dc->SelectObject(pOldFont);
  dc->SetBkMode(nOldMode);
  dc->SetTextColor(crOldText);
}
