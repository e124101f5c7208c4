/*
 * Shows and edits the prerolls of three other pages as one list of rows; it keeps none itself. A
 * row number picks the page: GetRowPreroll reads from it, and SetRowStatus and SetRowDuration
 * write to it at once, so nothing is left to store on OK. ShowRow makes a row current, fills the
 * fields and rebuilds the list, while the handlers for status and duration write the current row
 * and rebuild only the list. m_bShowing is set while the code itself fills the duration field, so
 * that OnDuration does not take this for user input.
 */
#include "editor/ui/mastercontrol/EditMCPreroll.h"

#include <cstdlib>

#include "editor/ui/mastercontrol/EditMCAudioOver.h"
#include "editor/ui/mastercontrol/EditMCKeyer.h"
#include "editor/ui/mastercontrol/EditMCPrerollDurReset.h"
#include "editor/ui/mastercontrol/EditMCPrmryInput.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCPreroll, CMcFramePage)

namespace {

using PrerollPage = CEditMCPreroll;

// 16 primary inputs, 4 key sources and 9 audio overs make 29 rows, in this order. Row 17 is thus
// the second key source and row 20 the first audio over.
constexpr int kRows = 29;
constexpr int kInputRows = 16;
constexpr int kOverRow = 20;

const DialogTemplate& PrerollTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      PrerollPage::IDD,
      "   Preroll   ",
      330,
      220,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Input                       Status       Type                Index (GPO)   Device Id (XY)   Duration (Sec)",
                IDC_STATIC, 7, 4, 316, 9),
          LISTBOX(PrerollPage::IDC_ROWS, 7, 14, 316, 120, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("Editing preroll:", PrerollPage::IDC_GROUP, 7, 138, 316, 76),
          LTEXT("Type", IDC_STATIC, 14, 152, 40, 9),
          COMBOBOX(PrerollPage::IDC_STATUS, 14, 162, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
          LTEXT("Duration  (Seconds)", IDC_STATIC, 90, 152, 80, 9),
          EDITTEXT(PrerollPage::IDC_DURATION, 90, 162, 50, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Reset the preroll duration of all inputs to a specific value.", IDC_STATIC, 14, 190, 220, 9),
          PUSHBUTTON("Reset", PrerollPage::IDC_RESET, 250, 187, 60, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CEditMCPreroll::CEditMCPreroll(CEditVestraMasterControl* pSheet) : CMcFramePage(PrerollTemplate(), pSheet, kHelpTopic) {
  MapControl(LBN_SELCHANGE, IDC_ROWS, &CEditMCPreroll::OnSelectRow);
  MapControl(CBN_SELCHANGE, IDC_STATUS, &CEditMCPreroll::OnStatus);
  MapControl(EN_CHANGE, IDC_DURATION, &CEditMCPreroll::OnDuration);
  MapControl(BN_CLICKED, IDC_RESET, &CEditMCPreroll::OnReset);
}

// Each valid row gets a name of its own, on which OnSelectRow relies to find the row again: 17
// gives Keyer Input 2. Other numbers give an empty name.
CString CEditMCPreroll::RowName(int nRow) {
  CString name;
  if (nRow >= 0 && nRow < kInputRows)
    name.Format("Primary Input %d", nRow + 1);
  else if (nRow >= kInputRows && nRow < 20)
    name.Format("Keyer Input %d", nRow - kInputRows + 1);
  else if (nRow >= 20 && nRow < kRows)
    name.Format("Audio Over Input %d", nRow - 20 + 1);
  return name;
}

CString CEditMCPreroll::RowText(const char* name, const McPreroll& preroll) {
  CString row;
  row.Format("%s\t%s", name, preroll.status != 0 ? "Enable" : "Disable");
  CString part;
  // Empty columns keep their tabs so that the duration stays in the last column. A GPO index is
  // shown from 1, so 4 appears as 5, while a device id appears as it is. Any other kind leaves the
  // row ending after its status.
  switch (preroll.command.kind) {
    case 0:
      part.Format("\t%s\t\t\t%d", "No assignment", preroll.duration);
      break;
    case 1:
      part.Format("\t%s\t%d\t\t%d", "GPO", preroll.command.index + 1, preroll.duration);
      break;
    case 2:
      part.Format("\t%s\t\t%d\t%d", "SONY (id:)", preroll.command.index, preroll.duration);
      break;
    default:
      break;
  }
  row += part;
  return row;
}

CEditMCPrmryInput* CEditMCPreroll::Inputs() const { return GetSheet() ? GetSheet()->GetPrimaryInputPage() : nullptr; }
CEditMCKeyer* CEditMCPreroll::Keyer() const { return GetSheet() ? GetSheet()->GetKeyerPage() : nullptr; }
CEditMCAudioOver* CEditMCPreroll::AudioOver() const { return GetSheet() ? GetSheet()->GetAudioOverPage() : nullptr; }

// Skips the rows of a page that does not exist, so a position in the list need not be the row
// number.
std::vector<int> CEditMCPreroll::Rows() const {
  std::vector<int> rows;
  if (Inputs())
    for (int r = 0; r < kInputRows; ++r) rows.push_back(r);
  if (Keyer())
    for (int r = kInputRows; r < kOverRow; ++r) rows.push_back(r);
  if (AudioOver())
    for (int r = kOverRow; r < kRows; ++r) rows.push_back(r);
  return rows;
}

// Returns false, with the caller's preroll untouched, when the row is out of range or its page is
// missing.
bool CEditMCPreroll::GetRowPreroll(int nRow, McPreroll& out) const {
  if (nRow >= kInputRows && nRow < kOverRow && Keyer()) {
    out = Keyer()->GetKeySourcePreroll(nRow - kInputRows);
    return true;
  }
  if (nRow >= kOverRow && nRow < kRows && AudioOver()) {
    out = AudioOver()->GetSourcePreroll(nRow - kOverRow);
    return true;
  }
  if (nRow < 0 || nRow >= kInputRows || !Inputs()) return false;
  // The page shows the fifth preroll of an input and writes all five.
  out = Inputs()->GetPreroll(nRow, 4);
  return true;
}

// A row from 16 up is handled by one of the first two lines and then stops at the range check.
// Nothing happens where the page is missing.
void CEditMCPreroll::SetRowStatus(int nRow, int nStatus) {
  if (nRow >= kInputRows && nRow < kOverRow && Keyer()) Keyer()->SetKeySourcePrerollStatus(nRow - kInputRows, nStatus);
  if (nRow >= kOverRow && nRow < kRows && AudioOver()) AudioOver()->SetSourcePrerollStatus(nRow - kOverRow, nStatus);
  if (nRow < 0 || nRow >= kInputRows || !Inputs()) return;
  for (int k = 0; k < 5; ++k) Inputs()->SetPrerollStatus(nRow, k, nStatus);
}

void CEditMCPreroll::SetRowDuration(int nRow, int nSeconds) {
  if (nRow >= kInputRows && nRow < kOverRow && Keyer()) Keyer()->SetKeySourcePrerollDuration(nRow - kInputRows, nSeconds);
  if (nRow >= kOverRow && nRow < kRows && AudioOver()) AudioOver()->SetSourcePrerollDuration(nRow - kOverRow, nSeconds);
  if (nRow < 0 || nRow >= kInputRows || !Inputs()) return;
  for (int k = 0; k < 5; ++k) Inputs()->SetPrerollDuration(nRow, k, nSeconds);
}

void CEditMCPreroll::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // m_nDuration serves this exchange alone; edits reach the other pages through OnDuration. On
  // saving, a value outside 0 to kMaxSeconds is refused.
  DDX_Text(pDX, IDC_DURATION, m_nDuration);
  DDV_MinMaxInt(pDX, m_nDuration, 0, kMaxSeconds);
}

BOOL CEditMCPreroll::OnInitDialog() {
  // The first exchange writes the field before any row is shown.
  m_bShowing = true;
  CPropertyPage::OnInitDialog();
  m_bShowing = false;
  const int tabs[] = {20, 70, 105, 175, 215, 265};
  static_cast<CListBox*>(GetDlgItem(IDC_ROWS))->SetTabStops(6, tabs);
  auto* pStatus = static_cast<CComboBox*>(GetDlgItem(IDC_STATUS));
  pStatus->AddString("Disable");
  pStatus->AddString("Enable");
  ShowRow(0);
  return TRUE;
}

BOOL CEditMCPreroll::OnSetActive() {
  // The other pages may have changed since this one was last seen, so the current row and the list
  // are read again.
  ShowRow(m_nRow);
  return CPropertyPage::OnSetActive();
}

void CEditMCPreroll::OnOK() {
  // The prerolls live in the other pages' copies.
}

void CEditMCPreroll::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ROWS));
  pList->ResetContent();
  int nSelect = -1;
  for (int nRow : Rows()) {
    McPreroll preroll{};
    GetRowPreroll(nRow, preroll);
    const int nIndex = pList->AddString(RowText(RowName(nRow), preroll));
    // Compares row numbers, since positions shift when a page is missing. If the current row is
    // not listed, -1 clears the selection.
    if (nRow == m_nRow) nSelect = nIndex;
  }
  pList->SetCurSel(nSelect);
}

void CEditMCPreroll::ShowRow(int nRow) {
  if (!GetSafeHwnd()) return;
  m_bShowing = true;
  m_nRow = nRow;
  McPreroll preroll{};
  // A row without a page shows zeros and has its controls disabled, Reset included.
  const bool bKnown = GetRowPreroll(nRow, preroll);
  CString caption;
  caption.Format("Edit preroll: %s", RowName(nRow).GetString());
  SetDlgItemText(IDC_GROUP, caption);
  m_nDuration = preroll.duration;
  SetDlgItemInt(IDC_DURATION, static_cast<UINT>(preroll.duration), FALSE);
  static_cast<CComboBox*>(GetDlgItem(IDC_STATUS))->SetCurSel(preroll.status != 0 ? 1 : 0);
  for (int nId : {static_cast<int>(IDC_STATUS), static_cast<int>(IDC_DURATION), static_cast<int>(IDC_RESET)})
    GetDlgItem(nId)->EnableWindow(bKnown ? TRUE : FALSE);
  FillList();
  m_bShowing = false;
}

void CEditMCPreroll::OnSelectRow() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ROWS));
  const int nIndex = pList->GetCurSel();
  if (nIndex < 0) return;
  CString text;
  pList->GetText(nIndex, text);
  const int nTab = text.Find('\t');
  const CString name = nTab >= 0 ? text.Left(nTab) : text;
  // Goes by name rather than by position: without the primary inputs, position 0 is Keyer Input 1,
  // which is row 16.
  for (int nRow = 0; nRow < kRows; ++nRow)
    if (RowName(nRow) == name) {
      ShowRow(nRow);
      return;
    }
}

// No test of m_bShowing is needed here, because SetCurSel sends no change message.
void CEditMCPreroll::OnStatus() {
  CString text;
  CNX_VestraMcEditHelper().GetComboText(static_cast<CComboBox*>(GetDlgItem(IDC_STATUS)), text);
  if (text == "Disable")
    SetRowStatus(m_nRow, 0);
  else if (text == "Enable")
    SetRowStatus(m_nRow, 1);
  FillList();
}

void CEditMCPreroll::OnDuration() {
  if (m_bShowing) return;
  CString text;
  GetDlgItemText(IDC_DURATION, text);
  int nSeconds = std::atoi(text);
  if (nSeconds > kMaxSeconds) {
    MessageBox("Enter a valid preroll duration: 0 - 100 seconds", "Preroll duration range error", MB_OK | MB_ICONWARNING);
    // Changing the field from here would otherwise enter this method again through EN_CHANGE. The
    // text is read afresh afterwards, so that the row gets what the field now holds.
    m_bShowing = true;
    CNX_VestraMcEditHelper().DropLastCharacter(static_cast<CEdit*>(GetDlgItem(IDC_DURATION)), 8);
    m_bShowing = false;
    GetDlgItemText(IDC_DURATION, text);
    nSeconds = std::atoi(text);
  }
  SetRowDuration(m_nRow, nSeconds);
  // Only the list is rebuilt; ShowRow would rewrite the field while the user is typing in it.
  FillList();
}

void CEditMCPreroll::OnReset() {
  CEditMCPrerollDurReset dialog(nullptr);
  dialog.m_nDuration = 5;
  if (dialog.DoModal() != IDOK) return;
  // Rows whose page is missing are passed over by SetRowDuration, so the loop can run over the
  // full range.
  for (int nRow = 0; nRow < kRows; ++nRow) SetRowDuration(nRow, dialog.m_nDuration);
  // Key sources 5 to 8 too, which no page lists.
  if (Keyer())
    for (int s = 4; s < CEditMCKeyer::kSources; ++s) Keyer()->SetKeySourcePrerollDuration(s, dialog.m_nDuration);
  // Brings the new duration into the field and the list, which the setters do not touch.
  ShowRow(m_nRow);
}
