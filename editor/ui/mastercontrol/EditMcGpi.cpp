/*
 * Edits a working copy of the frame's GPI table, one line at a time. The constructor loads the
 * copy, ShowLine puts the line m_nLine into the controls and refills the list, and SaveLine reads
 * the controls back into that line. The handlers therefore save first and show afterwards; the
 * other way round would overwrite the user's choices. Function codes and their texts come from one
 * shared table, whose order is also the order of the function combo box. Codes 115 and 116 reach
 * beyond this page: they also change the keyer and audio over pages, found through the sheet.
 */
#include "editor/ui/mastercontrol/EditMcGpi.h"

#include <cstdio>
#include <cstdlib>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/EditMCAudioOver.h"
#include "editor/ui/mastercontrol/EditMCKeyer.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMcGpi, CMcFramePage)

namespace {

using GpiPage = CEditMcGpi;

// The function combo box must stay unsorted: SaveLine and OnFunction use its selection index
// directly as an index into FunctionTable.
const DialogTemplate& GpiTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      GpiPage::IDD,
      "     GPI     ",
      330,
      220,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("GPI      Assignment                                              Polarity    Trigger    Inactive State",
                IDC_STATIC, 7, 4, 316, 9),
          LISTBOX(GpiPage::IDC_LINES, 7, 14, 316, 116, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("Edit GPI 1", GpiPage::IDC_GROUP, 7, 134, 316, 80),
          LTEXT("Assignment", IDC_STATIC, 14, 148, 60, 9),
          COMBOBOX(GpiPage::IDC_FUNCTION, 14, 158, 140, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Polarity", IDC_STATIC, 162, 148, 44, 9),
          COMBOBOX(GpiPage::IDC_POLARITY, 162, 158, 44, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
          LTEXT("Trigger", IDC_STATIC, 214, 148, 44, 9),
          COMBOBOX(GpiPage::IDC_TRIGGER, 214, 158, 44, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
          LTEXT("Inactive State", IDC_STATIC, 266, 148, 54, 9),
          COMBOBOX(GpiPage::IDC_INACTIVE, 266, 158, 50, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
      }};
  return t;
}

void AddGpiEntry(std::vector<McCodeText16>& table, int nCode, const char* text) {
  McCodeText16 entry{};
  entry.code = static_cast<std::uint16_t>(nCode);
  // Text too long for the entry is cut off and still ends in a null.
  std::snprintf(entry.text, sizeof(entry.text), "%s", text);
  table.push_back(entry);
}

// Codes count up from nFirstCode while the numbers count from 1: "PST Input 3" gets 17 + 3 - 1 =
// 19. The format must take exactly one int.
void AddNumbered(std::vector<McCodeText16>& table, int nFirstCode, int nCount, const char* format) {
  char text[sizeof(McCodeText16::text)];
  for (int i = 1; i <= nCount; ++i) {
    std::snprintf(text, sizeof(text), format, i);
    AddGpiEntry(table, nFirstCode + i - 1, text);
  }
}

// A code is not a list position. Codes 69 to 72 and 77 to 80 have no entry, so code 73 sits at
// index 69 and code 115 at index 107.
std::vector<McCodeText16> BuildGpiTable() {
  std::vector<McCodeText16> t;
  AddGpiEntry(t, 0, "No Assignment");
  AddNumbered(t, 1, 16, "PGM Input %d");
  AddNumbered(t, 17, 16, "PST Input %d");
  AddNumbered(t, 33, 16, "PRV Input %d");
  AddNumbered(t, 49, 8, "A/O 1 Input %d");
  AddNumbered(t, 57, 8, "A/O 2 Input %d");
  AddNumbered(t, 65, 4, "Keyer 1 Input %d");
  AddNumbered(t, 73, 4, "Keyer 2 Input %d");
  static const char* const kButtons[] = {
      "Video Trans X Fade",        "Video Trans V Fade",      "Video Trans Cut Fade",       "Video Trans Fade Cut",
      "Audio Trans X Fade",        "Audio Trans V Fade",      "Audio Trans Cut Fade",       "Audio Trans Fade Cut",
      "Video Trans Rate - Slow",   "Video Trans Rate - Medium", "Video Trans Rate - Fast",  "Video Trans Rate - Cut",
      "Audio Trans Rate - Slow",   "Audio Trans Rate - Medium", "Audio Trans Rate - Fast",  "Audio Trans Rate - Cut",
      "Preroll Button",            "Take Button",             "FTS Button",                 "FTB Button",
      "BKGD Button",               "KEY 1 Button",            "KEY 2 Button",               "A/O 1 Button",
      "A/O 2 Button",              "PGM Special Button",
  };
  // The 26 buttons take codes 81 to 106, ending right before the quick selects at 107. Their codes
  // come from their position alone, so inserting or reordering a text changes the meaning of
  // stored codes.
  int nCode = 81;
  for (const char* text : kButtons) AddGpiEntry(t, nCode++, text);
  AddNumbered(t, 107, 8, "Quick Select Button %d");
  AddGpiEntry(t, 115, "Virtual Keyer1 - On Air");
  AddGpiEntry(t, 116, "Virtual Keyer2 - On Air");
  return t;
}

CComboBox* GpiCombo(CWnd& page, int nId) { return static_cast<CComboBox*>(page.GetDlgItem(nId)); }

// Selects the option of a code (1 or 2); another code leaves the list.
void SelectOption(CComboBox* pCombo, int nCode) {
  if (nCode == 1 || nCode == 2) pCombo->SetCurSel(nCode - 1);
}

// The reverse of SelectOption: index 0 becomes 1 and index 1 becomes 2. With nothing selected the
// field keeps its value.
void TakeOption(const CComboBox* pCombo, std::uint8_t& field) {
  const int nSel = pCombo->GetCurSel();
  if (nSel == 0 || nSel == 1) field = static_cast<std::uint8_t>(nSel + 1);
}

}  // namespace

CEditMcGpi::CEditMcGpi(CEditVestraMasterControl* pSheet) : CMcFramePage(GpiTemplate(), pSheet, kHelpTopic) {
  // Without a frame the table stays all zero, so every line is unassigned.
  if (CNX_MasterControlFrame* pFrame = GetFrame()) pFrame->GetGpiTable(m_table);
  MapControl(LBN_SELCHANGE, IDC_LINES, &CEditMcGpi::OnSelectRow);
  MapControl(CBN_SELCHANGE, IDC_FUNCTION, &CEditMcGpi::OnFunction);
  for (int nId : {IDC_POLARITY, IDC_TRIGGER, IDC_INACTIVE}) MapControl(CBN_SELCHANGE, nId, &CEditMcGpi::OnOption);
}

const std::vector<McCodeText16>& CEditMcGpi::FunctionTable() {
  static const std::vector<McCodeText16> table = BuildGpiTable();
  return table;
}

CString CEditMcGpi::FunctionText(int nCode) {
  char text[41] = "";
  if (nCode == 0) return CString();
  const std::vector<McCodeText16>& table = FunctionTable();
  CNX_VestraMcEditHelper().FindNameByCode(table.data(), static_cast<int>(table.size()), nCode, text, sizeof(text));
  return CString(text);
}

// A line out of range returns false and leaves nCode as it was.
bool CEditMcGpi::GetFunction(int nLine, int& nCode) const {
  if (nLine < 0 || nLine >= kLines) return false;
  nCode = m_table[nLine].function;
  return true;
}

// Returns the lowest line with the code; for code 0 that is the first unassigned line. If there is
// none, nLine is left as it was.
bool CEditMcGpi::FindFunction(int& nLine, int nCode) const {
  for (int n = 0; n < kLines; ++n)
    if (m_table[n].function == nCode) {
      nLine = n;
      return true;
    }
  return false;
}

// Changes only the table, not this page's controls, so it needs no window; ShowLine brings the
// change to the screen. The old function is released before the store, while its code is still
// known.
void CEditMcGpi::AssignFunction(int nLine, int nCode) {
  if (nLine < 0 || nLine >= kLines || nCode < 0 || nCode > 116) return;
  Release(m_table[nLine].function);
  m_table[nLine].function = static_cast<std::uint16_t>(nCode);
}

void CEditMcGpi::Release(int nCode) {
  // Only the virtual keyers' on-air functions (115, 116) are bound on
  // another page; every other GPI function stands alone.
  CEditMCKeyer* pKeyer = GetSheet() ? GetSheet()->GetKeyerPage() : nullptr;
  int nSource = 0;
  int nSlot = 0;
  if (pKeyer && (nCode == 115 || nCode == 116) && CEditMCKeyer::DecodeGpoCode(nCode, nSource, nSlot))
    pKeyer->ClearCommand(nSource, nSlot, 0, true);
}

CString CEditMcGpi::RowText(int nLine, const McGpioEntry& entry) {
  CString row;
  row.Format("%d\t", nLine + 1);
  row += FunctionText(entry.function);
  CString part;
  part.Format("\t%s\t%s\t%s", entry.optionA == 1 ? "High" : "Low", entry.optionB == 1 ? "Level" : "Edge",
              entry.optionC == 2 ? "Enable" : "Disable");
  row += part;
  return row;
}

BOOL CEditMcGpi::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // One stop for each of the four tabs that RowText writes.
  const int tabs[] = {25, 170, 212, 260};
  static_cast<CListBox*>(GetDlgItem(IDC_LINES))->SetTabStops(4, tabs);
  // Added in table order, so that a combo box index equals a table index.
  for (const McCodeText16& entry : FunctionTable()) GpiCombo(*this, IDC_FUNCTION)->AddString(entry.text);
  for (const char* text : {"High", "Low"}) GpiCombo(*this, IDC_POLARITY)->AddString(text);
  for (const char* text : {"Level", "Edge"}) GpiCombo(*this, IDC_TRIGGER)->AddString(text);
  for (const char* text : {"Disable", "Enable"}) GpiCombo(*this, IDC_INACTIVE)->AddString(text);
  m_nLine = 0;
  ShowLine(m_nLine);
  return TRUE;
}

BOOL CEditMcGpi::OnSetActive() {
  const BOOL bResult = CPropertyPage::OnSetActive();
  // The table can change through AssignFunction while another page is in front, so the line and
  // the list are shown afresh.
  ShowLine(m_nLine);
  return bResult;
}

void CEditMcGpi::OnOK() {
  SaveLine();
  CPropertyPage::OnOK();
}

void CEditMcGpi::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LINES));
  pList->ResetContent();
  for (int n = 0; n < kLines; ++n) pList->AddString(RowText(n, m_table[n]));
  pList->SetCurSel(m_nLine);
}

void CEditMcGpi::ShowLine(int nLine) {
  // Before the window exists there are no controls to fill, and m_nLine stays unchanged. nLine
  // itself is not checked: callers pass 0 to kLines - 1.
  if (!GetSafeHwnd()) return;
  m_nLine = nLine;
  const McGpioEntry& entry = m_table[nLine];
  const CString text = entry.function == 0 ? CString("No Assignment") : FunctionText(entry.function);
  // SelectString matches by prefix, starting at the top. "PGM Input 1" is found correctly because
  // it stands before "PGM Input 10" in the list.
  if (!text.IsEmpty()) GpiCombo(*this, IDC_FUNCTION)->SelectString(-1, text);
  SelectOption(GpiCombo(*this, IDC_POLARITY), entry.optionA);
  SelectOption(GpiCombo(*this, IDC_TRIGGER), entry.optionB);
  SelectOption(GpiCombo(*this, IDC_INACTIVE), entry.optionC);
  CString group;
  group.Format("Edit GPI %d", nLine + 1);
  SetDlgItemText(IDC_GROUP, group);
  // The whole list is rebuilt, not just this row, because OnFunction may have cleared the function
  // of another line.
  FillList();
}

// Writes the controls into line m_nLine, so it must run before m_nLine moves on. Without a window
// the table is left alone.
void CEditMcGpi::SaveLine() {
  if (!GetSafeHwnd()) return;
  McGpioEntry& entry = m_table[m_nLine];
  const int nSel = GpiCombo(*this, IDC_FUNCTION)->GetCurSel();
  const std::vector<McCodeText16>& table = FunctionTable();
  if (nSel >= 0 && nSel < static_cast<int>(table.size())) {
    const int nCode = table[static_cast<size_t>(nSel)].code;
    // Releasing only on a real change keeps a plain option edit or row change from dropping the
    // keyer page's entry for this line.
    if (nCode != entry.function) Release(entry.function);
    CEditMCKeyer* pKeyer = GetSheet() ? GetSheet()->GetKeyerPage() : nullptr;
    CEditMCAudioOver* pOver = GetSheet() ? GetSheet()->GetAudioOverPage() : nullptr;
    int nSource = 0;
    int nSlot = 0;
    if ((nCode == 115 || nCode == 116) && pKeyer && CEditMCKeyer::DecodeGpoCode(nCode, nSource, nSlot))
      pKeyer->ClearCommand(nSource, nSlot, m_nLine, false);
    // A virtual keyer's on-air input makes its audio over the external key
    // control; taking it away leaves that on.
    if ((nCode == 115 || nCode == 116) && pOver && !pOver->IsExternalKeyControl(nCode - 115))
      pOver->SetExternalKeyControl(nCode - 115, true);
    entry.function = static_cast<std::uint16_t>(nCode);
  }
  TakeOption(GpiCombo(*this, IDC_POLARITY), entry.optionA);
  TakeOption(GpiCombo(*this, IDC_TRIGGER), entry.optionB);
  TakeOption(GpiCombo(*this, IDC_INACTIVE), entry.optionC);
}

void CEditMcGpi::OnSelectRow() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LINES));
  const int nRow = pList->GetCurSel();
  if (nRow < 0) return;
  CString text;
  pList->GetText(nRow, text);
  // Parsing stops at the first tab, so a row starting with "12" and a tab gives 12, which is line
  // index 11.
  const int nNumber = std::atoi(text);
  if (nNumber < 1 || nNumber > kLines) return;
  {
    CWaitCursor wait;
    // Saves the line being left, as m_nLine still points to it; ShowLine then moves to the new
    // one.
    SaveLine();
  }
  ShowLine(nNumber - 1);
}

void CEditMcGpi::OnFunction() {
  const int nSel = GpiCombo(*this, IDC_FUNCTION)->GetCurSel();
  const std::vector<McCodeText16>& table = FunctionTable();
  if (nSel < 0 || nSel >= static_cast<int>(table.size())) return;
  const int nCode = table[static_cast<size_t>(nSel)].code;
  if (nCode == m_table[m_nLine].function) return;
  // Takes the function away from the line that had it, so that no two lines share it. The current
  // line cannot match here, since an unchanged choice has already returned; SaveLine then stores
  // the code on it.
  for (McGpioEntry& entry : m_table)
    if (entry.function == nCode) entry.function = 0;
  SaveLine();
  ShowLine(m_nLine);
}

void CEditMcGpi::OnOption() {
  SaveLine();
  ShowLine(m_nLine);
}
