/*
 * Edits a working table one line at a time: the controls under the list belong to line m_nLine,
 * SaveLine moves them into m_table and ShowLine moves the table back into them. Both work on
 * m_nLine, so a line has to be saved before another one is shown. A change of machine command also
 * reaches the page that owns the command: Release and Bind decode the function code and update the
 * primary input, audio-over or keyer page through the sheet. The keyer page in turn frees lines
 * here through FindFunction and AssignFunction.
 */
#include "editor/ui/mastercontrol/EditMCGpo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_McGpoCode.h"
#include "editor/ui/mastercontrol/EditMCAudioOver.h"
#include "editor/ui/mastercontrol/EditMCKeyer.h"
#include "editor/ui/mastercontrol/EditMCPrmryInput.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCGpo, CMcFramePage)

namespace {

using GpoPage = CEditMCGpo;

// Neither combo box has a sorting style, so the rows stay in the order in which OnInitDialog adds
// them. SaveLine depends on this: it uses the selected function row as an index into FunctionTable
// and stores the polarity row plus 1.
const DialogTemplate& GpoTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      GpoPage::IDD,
      "  GPO  ",
      330,
      220,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("GPO      Assignment                                              Polarity          Duration (ms)", IDC_STATIC,
                7, 4, 316, 9),
          LISTBOX(GpoPage::IDC_LINES, 7, 14, 316, 116, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("Edit GPO 1", GpoPage::IDC_GROUP, 7, 134, 316, 80),
          LTEXT("Assignment", IDC_STATIC, 14, 148, 60, 9),
          COMBOBOX(GpoPage::IDC_FUNCTION, 14, 158, 160, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Polarity", IDC_STATIC, 184, 148, 40, 9),
          COMBOBOX(GpoPage::IDC_POLARITY, 184, 158, 44, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
          LTEXT("Duration ( milliseconds )", IDC_STATIC, 236, 148, 84, 9),
          EDITTEXT(GpoPage::IDC_DURATION, 236, 158, 60, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("* An empty field indicates that the GPO will stay on", IDC_STATIC, 14, 186, 300, 9),
      }};
  return t;
}

// A text longer than the entry's field is cut and still terminated.
void AddEntry(std::vector<McCodeText16>& table, int nCode, const char* text) {
  McCodeText16 entry{};
  entry.code = static_cast<std::uint16_t>(nCode);
  std::snprintf(entry.text, sizeof(entry.text), "%s", text);
  table.push_back(entry);
}

// The order of the entries matters twice. An entry's position is also its row in the combo box,
// and ShowLine selects by prefix, so a text that begins another one has to come first: "On Air -
// Video PGM 1" is added before "On Air - Video PGM 10" and is therefore found first.
std::vector<McCodeText16> BuildTable() {
  std::vector<McCodeText16> t;
  char text[sizeof(McCodeText16::text)];
  AddEntry(t, 0, "No Assignment");
  AddEntry(t, 34, "Video Err PGM/PST no Input");
  AddEntry(t, 35, "Video Err PGM/PST no Sync");
  AddEntry(t, 36, "Audio Err PGM/PST no Data");
  AddEntry(t, 37, "Audio Err PGM/PST Wrong Type");
  AddEntry(t, 38, "Audio Err PGM/PST Format");
  for (int i = 1; i <= 16; ++i) {
    std::snprintf(text, sizeof(text), "On Air - Video PGM %d", i);
    // Input 1 gets code 39 and input 16 gets 54; the key loop goes on at 55.
    AddEntry(t, 38 + i, text);
  }
  for (int i = 1; i <= 8; ++i) {
    std::snprintf(text, sizeof(text), "On Air - Video Key %d", i);
    AddEntry(t, 54 + i, text);
  }
  for (int i = 1; i <= 8; ++i) {
    std::snprintf(text, sizeof(text), "On Air - Audio Over %d", i);
    AddEntry(t, 62 + i, text);
  }
  AddEntry(t, 71, "On Air - PGM Select");
  AddEntry(t, 72, "On Air - PST Select");
  AddEntry(t, 73, "On Air - Key 1 Select");
  AddEntry(t, 74, "On Air - Key 2 Select");
  AddEntry(t, 75, "On Air - Over 1 Select");
  AddEntry(t, 76, "On Air - Over 2 Select");
  static const char* const kCommands[7] = {"PLAY", "STOP", "FF", "REW", "CUE", "MARK", "BLANK"};
  struct Block {
    int base, count;
    const char* source;
  } blocks[] = {{CNX_McGpoCode::kPrimaryInputBase, 16, "Src"},
                {CNX_McGpoCode::kKeySourceBase, 4, "Key"},
                {CNX_McGpoCode::kAudioOverBase, 8, "Over"}};
  // Within a block the codes run by source and then by command, 7 to a source: STOP (c = 1) of the
  // third source (s = 2) is base + 15. The blocks add 112, 28 and 56 entries, 196 together.
  for (const Block& b : blocks)
    for (int s = 0; s < b.count; ++s)
      for (int c = 0; c < 7; ++c) {
        std::snprintf(text, sizeof(text), "Machine Control: %s - %s %d", kCommands[c], b.source, s + 1);
        AddEntry(t, b.base + 7 * s + c, text);
      }
  AddEntry(t, 273, "End of Timer Count");
  AddEntry(t, 274, "PGM Special");
  AddEntry(t, 275, "Virtual Keyer 1");
  AddEntry(t, 276, "Virtual Keyer 2");
  for (int i = 1; i <= 16; ++i) {
    std::snprintf(text, sizeof(text), "Video PST %d", i);
    AddEntry(t, 276 + i, text);
  }
  for (int c = 0; c < 7; ++c) {
    std::snprintf(text, sizeof(text), "Machine Control: %s - Preset", kCommands[c]);
    AddEntry(t, CNX_McGpoCode::kPreviewBase + c, text);
  }
  return t;
}

CComboBox* GpoCombo(CWnd& page, int nId) { return static_cast<CComboBox*>(page.GetDlgItem(nId)); }

}  // namespace

// Without a frame the table keeps its initial values and the page still works.
CEditMCGpo::CEditMCGpo(CEditVestraMasterControl* pSheet) : CMcFramePage(GpoTemplate(), pSheet, kHelpTopic) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) pFrame->GetGpoTable(m_table);
  MapControl(LBN_SELCHANGE, IDC_LINES, &CEditMCGpo::OnSelectRow);
  MapControl(CBN_SELCHANGE, IDC_FUNCTION, &CEditMCGpo::OnFunction);
  MapControl(CBN_SELCHANGE, IDC_POLARITY, &CEditMCGpo::OnPolarity);
  MapControl(EN_CHANGE, IDC_DURATION, &CEditMCGpo::OnDuration);
}

const std::vector<McCodeText16>& CEditMCGpo::FunctionTable() {
  static const std::vector<McCodeText16> table = BuildTable();
  return table;
}

// Code 0 returns before the lookup, so an unassigned row has an empty column in the list; ShowLine
// supplies "No Assignment" itself for the combo box.
CString CEditMCGpo::FunctionText(int nCode) {
  char text[41] = "";
  if (nCode == 0) return CString();
  const std::vector<McCodeText16>& table = FunctionTable();
  CNX_VestraMcEditHelper().FindNameByCode(table.data(), static_cast<int>(table.size()), nCode, text, sizeof(text));
  return CString(text);
}

// The first range holds 196 codes, 7 commands for each of 16 + 4 + 8 sources; the second holds the
// 7 preview commands.
bool CEditMCGpo::IsMachineCommand(int nCode) { return (nCode >= 77 && nCode <= 272) || (nCode >= 294 && nCode <= 300); }

bool CEditMCGpo::GetFunction(int nLine, int& nCode) const {
  if (nLine < 0 || nLine >= kLines) return false;
  nCode = m_table[nLine].function;
  return true;
}

// Gives the first match and leaves nLine alone when there is none. Code 0 matches the first
// unassigned line, so it can succeed too.
bool CEditMCGpo::FindFunction(int& nLine, int nCode) const {
  for (int n = 0; n < kLines; ++n)
    if (m_table[n].function == nCode) {
      nLine = n;
      return true;
    }
  return false;
}

// Code 0 frees the line. The new code is stored without Bind, so the calling page has to keep its
// own command in step.
void CEditMCGpo::AssignFunction(int nLine, int nCode) {
  if (nLine < 0 || nLine >= kLines || nCode < 0 || nCode > 300) return;
  // Has to run before the overwrite, because the old code tells which page and command to reset.
  Release(m_table[nLine].function);
  m_table[nLine].function = static_cast<std::uint16_t>(nCode);
}

// The first page that decodes the code resets the command; on the keyer page that means index 0
// and kind 0. A page that does not exist is passed over, and a code that no page decodes changes
// nothing.
void CEditMCGpo::Release(int nCode) {
  CEditMCKeyer* pKeyer = GetSheet() ? GetSheet()->GetKeyerPage() : nullptr;
  CEditMCPrmryInput* pInputs = GetSheet() ? GetSheet()->GetPrimaryInputPage() : nullptr;
  CEditMCAudioOver* pOver = GetSheet() ? GetSheet()->GetAudioOverPage() : nullptr;
  int nSource = 0;
  int nSlot = 0;
  if (pInputs && CEditMCPrmryInput::DecodeGpoCode(nCode, nSource, nSlot))
    pInputs->ClearCommand(nSource, nSlot, 0, true);
  else if (pOver && CEditMCAudioOver::DecodeGpoCode(nCode, nSource, nSlot))
    pOver->ClearCommand(nSource, nSlot, 0, true);
  else if (pKeyer && CEditMCKeyer::DecodeGpoCode(nCode, nSource, nSlot))
    pKeyer->ClearCommand(nSource, nSlot, 0, true);
}

// With false as its last argument ClearCommand assigns instead of clearing: the keyer page stores
// index nLine and kind 1, so the fifth output is kept as index 4.
void CEditMCGpo::Bind(int nLine, int nCode) {
  CEditMCKeyer* pKeyer = GetSheet() ? GetSheet()->GetKeyerPage() : nullptr;
  CEditMCPrmryInput* pInputs = GetSheet() ? GetSheet()->GetPrimaryInputPage() : nullptr;
  CEditMCAudioOver* pOver = GetSheet() ? GetSheet()->GetAudioOverPage() : nullptr;
  int nSource = 0;
  int nSlot = 0;
  if (pInputs && CEditMCPrmryInput::DecodeGpoCode(nCode, nSource, nSlot))
    pInputs->ClearCommand(nSource, nSlot, nLine, false);
  else if (pOver && CEditMCAudioOver::DecodeGpoCode(nCode, nSource, nSlot))
    pOver->ClearCommand(nSource, nSlot, nLine, false);
  else if (pKeyer && CEditMCKeyer::DecodeGpoCode(nCode, nSource, nSlot))
    pKeyer->ClearCommand(nSource, nSlot, nLine, false);
}

// Changes the table alone. The owner's command is not released, because the callers bind it to its
// new line.
void CEditMCGpo::ClearHolders(int nCode) {
  for (McGpioEntry& entry : m_table)
    if (entry.function == nCode) entry.function = 0;
}

// The number comes first because OnSelectRow reads it back from the row. Index 4 with optionA 1
// and duration 250 gives "5", the function, "High" and "250", parted by tabs.
CString CEditMCGpo::RowText(int nLine, const McGpioEntry& entry) {
  CString row;
  row.Format("%d\t", nLine + 1);
  row += FunctionText(entry.function);
  CString part;
  part.Format("\t%s\t", entry.optionA == 1 ? "High" : "Low");
  row += part;
  if (entry.duration == kStayOn)
    row += "Stay On";
  else {
    part.Format("%ld", static_cast<long>(entry.duration));
    row += part;
  }
  return row;
}

BOOL CEditMCGpo::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const int tabs[] = {25, 170, 235};
  static_cast<CListBox*>(GetDlgItem(IDC_LINES))->SetTabStops(3, tabs);
  CComboBox* pFunctions = GpoCombo(*this, IDC_FUNCTION);
  for (const McCodeText16& entry : FunctionTable()) pFunctions->AddString(entry.text);
  GpoCombo(*this, IDC_POLARITY)->AddString("High");
  GpoCombo(*this, IDC_POLARITY)->AddString("Low");
  m_nLine = 0;
  ShowLine(m_nLine);
  return TRUE;
}

// Other pages may have changed m_table through AssignFunction meanwhile. The controls are reloaded
// so that the next SaveLine does not write their old contents back.
BOOL CEditMCGpo::OnSetActive() {
  const BOOL bResult = CPropertyPage::OnSetActive();
  ShowLine(m_nLine);
  return bResult;
}

BOOL CEditMCGpo::OnKillActive() {
  SaveLine();
  return CPropertyPage::OnKillActive();
}

void CEditMCGpo::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LINES));
  pList->ResetContent();
  for (int n = 0; n < kLines; ++n) pList->AddString(RowText(n, m_table[n]));
  // Selecting by code sends no LBN_SELCHANGE, so this does not lead back into OnSelectRow.
  pList->SetCurSel(m_nLine);
}

void CEditMCGpo::ShowLine(int nLine) {
  if (!GetSafeHwnd()) return;
  // Set before the controls change: writing the duration field raises EN_CHANGE, and OnDuration
  // stores into m_table[m_nLine]. With the old number still in place, the new line's duration
  // would land in the old line.
  m_nLine = nLine;
  const McGpioEntry& entry = m_table[nLine];
  const CString text = entry.function == 0 ? CString("No Assignment") : FunctionText(entry.function);
  if (!text.IsEmpty()) GpoCombo(*this, IDC_FUNCTION)->SelectString(-1, text);
  if (entry.optionA == 1 || entry.optionA == 2) GpoCombo(*this, IDC_POLARITY)->SetCurSel(entry.optionA - 1);
  CString group;
  group.Format("Edit GPO %d", nLine + 1);
  SetDlgItemText(IDC_GROUP, group);
  FillList();
  // The field's own change handling brings a stored duration above 1000
  // down to 1000.
  if (entry.duration == kStayOn) {
    SetDlgItemText(IDC_DURATION, "");
  } else {
    CString number;
    number.Format("%lu", static_cast<unsigned long>(entry.duration));
    SetDlgItemText(IDC_DURATION, number);
  }
}

// With no row selected in a combo box, the stored function or polarity stays as it is.
void CEditMCGpo::SaveLine() {
  if (!GetSafeHwnd()) return;
  McGpioEntry& entry = m_table[m_nLine];
  const int nSel = GpoCombo(*this, IDC_FUNCTION)->GetCurSel();
  const std::vector<McCodeText16>& table = FunctionTable();
  if (nSel >= 0 && nSel < static_cast<int>(table.size())) {
    const int nCode = table[static_cast<size_t>(nSel)].code;
    const int nOld = entry.function;
    // The old command is released only on a real change; otherwise saving an untouched line would
    // drop its own command.
    if (nCode != nOld) Release(nOld);
    if (IsMachineCommand(nCode)) {
      Bind(m_nLine, nCode);
      if (IsMachineCommand(nOld)) ClearHolders(nCode);
    }
    // A virtual keyer's output makes its audio over the external key
    // control; taking it away leaves that on.
    CEditMCAudioOver* pOver = GetSheet() ? GetSheet()->GetAudioOverPage() : nullptr;
    if (nCode == 275 || nCode == 276) Bind(m_nLine, nCode);
    // Code 275 stands for index 0 on the audio-over page and 276 for index 1.
    if (pOver && (nCode == 275 || nCode == 276) && !pOver->IsExternalKeyControl(nCode - 275))
      pOver->SetExternalKeyControl(nCode - 275, true);
    // Stored after ClearHolders, which also zeroes this line when it already carries nCode.
    entry.function = static_cast<std::uint16_t>(nCode);
  }
  const int nPolarity = GpoCombo(*this, IDC_POLARITY)->GetCurSel();
  if (nPolarity == 0 || nPolarity == 1) entry.optionA = static_cast<std::uint8_t>(nPolarity + 1);
  CString text;
  GetDlgItemText(IDC_DURATION, text);
  if (text.IsEmpty()) {
    entry.duration = kStayOn;
  } else if (std::strtoul(text, nullptr, 10) > kMaxDuration) {
    // The stored duration stays. A number too large for strtoul comes back as its maximum and is
    // refused here as well.
    MessageBox("GPO duration value should not be larger than 1000 ms", "Warnning", MB_OK);
  } else {
    entry.duration = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
  }
}

// SaveLine has to come before ShowLine, which moves m_nLine to the new line and overwrites the
// controls.
void CEditMCGpo::OnSelectRow() {
  const int nRow = static_cast<CListBox*>(GetDlgItem(IDC_LINES))->GetCurSel();
  if (nRow < 0) return;
  CString text;
  static_cast<CListBox*>(GetDlgItem(IDC_LINES))->GetText(nRow, text);
  // atoi stops at the tab behind the line number.
  const int nNumber = std::atoi(text);
  if (nNumber < 1 || nNumber > kLines) return;
  {
    CWaitCursor wait;
    SaveLine();
  }
  ShowLine(nNumber - 1);
}

void CEditMCGpo::OnFunction() {
  const int nSel = GpoCombo(*this, IDC_FUNCTION)->GetCurSel();
  const std::vector<McCodeText16>& table = FunctionTable();
  if (nSel < 0 || nSel >= static_cast<int>(table.size())) return;
  const int nCode = table[static_cast<size_t>(nSel)].code;
  if (nCode == m_table[m_nLine].function) return;
  if (nCode != 0) ClearHolders(nCode);
  SaveLine();
  ShowLine(m_nLine);
}

void CEditMCGpo::OnPolarity() {
  SaveLine();
  ShowLine(m_nLine);
}

// Runs on every change of the text, so typing 250 stores 2, 25 and then 250.
void CEditMCGpo::OnDuration() {
  CString text;
  GetDlgItemText(IDC_DURATION, text);
  std::uint32_t& duration = m_table[m_nLine].duration;
  if (text.IsEmpty()) {
    duration = kStayOn;
  } else if (std::strtoul(text, nullptr, 10) > kMaxDuration) {
    // Replacing the text raises EN_CHANGE again, and that inner call stores 1000 and refills the
    // list; this one can return without doing either.
    SetDlgItemText(IDC_DURATION, "1000");
    static_cast<CEdit*>(GetDlgItem(IDC_DURATION))->SetSel(0, -1);
    return;
  } else {
    duration = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
  }
  FillList();
}
