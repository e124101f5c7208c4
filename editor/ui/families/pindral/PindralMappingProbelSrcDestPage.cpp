/*
 * Lets the user build two lists of Probel ports by typing numbers and ranges, and hands them on as
 * stored values. Each half keeps its numbers in a sorted vector mirrored by a list box: row i
 * shows values[i], so a change must touch both at the same index. Typed text goes through
 * AddTyped, AddRange and AddValue, and the configured mappings enter by the same AddRange when the
 * page opens. SetProtocol and SetConfigured must come before that, since OnInitDialog uses both.
 */
#include "editor/ui/families/pindral/PindralMappingProbelSrcDestPage.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/ui/families/pindral/ProbelPortValues.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CPindralMappingProbelSrcDestPage, CPropertyPage)

namespace {

using SrcDest = CPindralMappingProbelSrcDestPage;

constexpr const char* kRangeChars = "0123456789,-";

// Both halves use the same control offsets from the list box ID: +1 count, +2 range, +3 level, +4
// Add, +5 Delete, +6 Delete All. Add for the outputs is thus 1011 + 4 = 1015. The IDC constants
// must keep this spacing, as the constructor maps its commands by it too.
std::vector<DialogItem> HalfItems(bool bInputs, int x) {
  using namespace dlg;
  const int base = bInputs ? SrcDest::IDC_INPUTS : SrcDest::IDC_OUTPUTS;
  return {
      GROUPBOX(bInputs ? "Input Range" : "Output Range", IDC_STATIC, x, 7, 170, 206),
      LTEXT(bInputs ? "Enter input numbers and/or input ranges separated by commas.  For example, 1,3,5-12"
                    : "Enter output numbers and/or output ranges separated by commas.  For example, 1,3,5-12",
            IDC_STATIC, x + 7, 18, 156, 26),
      EDITTEXT(base + 2, x + 7, 46, 110, 12, ES_AUTOHSCROLL | WS_TABSTOP),
      PUSHBUTTON("Add", base + 4, x + 121, 45, 42, 14, WS_TABSTOP),
      LTEXT("Probel Level:", IDC_STATIC, x + 7, 64, 50, 9),
      COMBOBOX(base + 3, x + 60, 62, 57, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      LISTBOX(base, x + 7, 80, 110, 112, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
      PUSHBUTTON("Delete", base + 5, x + 121, 80, 42, 14, WS_TABSTOP),
      PUSHBUTTON("Delete All", base + 6, x + 121, 98, 42, 14, WS_TABSTOP),
      LTEXT(bInputs ? "Number of inputs: 0 " : "Number of outputs: 0 ", base + 1, x + 7, 197, 110, 9),
  };
}

const DialogTemplate& SrcDestTemplate() {
  static const DialogTemplate t = [] {
    DialogTemplate d{SrcDest::IDD, "Probel Inputs & Outputs", 360, 220, WS_CHILD | WS_CAPTION, {}};
    for (const DialogItem& item : HalfItems(true, 7)) d.items.push_back(item);
    for (const DialogItem& item : HalfItems(false, 183)) d.items.push_back(item);
    return d;
  }();
  return t;
}

}  // namespace

CPindralMappingProbelSrcDestPage::CPindralMappingProbelSrcDestPage() : CPropertyPage(SrcDestTemplate()) {
  for (bool bInputs : {true, false}) {
    // The handlers keep a pointer to the member half, not a copy, because ListOf tells inputs from
    // outputs by address.
    Half* pHalf = &HalfOf(bInputs);
    const int base = pHalf->list;
    MapCommand(static_cast<UINT>(base + 4), std::function<void()>([this, pHalf] { AddTyped(*pHalf); }));
    MapCommand(static_cast<UINT>(base + 5), std::function<void()>([this, pHalf] { DeleteSelected(*pHalf); }));
    MapCommand(static_cast<UINT>(base + 6), std::function<void()>([this, pHalf] { DeleteAll(*pHalf); }));
    MapControl(EN_CHANGE, static_cast<UINT>(pHalf->range), std::function<void()>([this, pHalf] { OnRangeChange(*pHalf); }));
  }
}

CListBox& CPindralMappingProbelSrcDestPage::ListOf(const Half& half) {
  return &half == &m_inputs ? m_inputList : m_outputList;
}

BOOL CPindralMappingProbelSrcDestPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The list boxes are attached before the mappings are read, since AddValue writes a row only if
  // its list box has a window.
  m_inputList.SubclassDlgItem(IDC_INPUTS, this);
  m_outputList.SubclassDlgItem(IDC_OUTPUTS, this);
  m_inputLevel.SubclassDlgItem(IDC_INPUT_LEVEL, this);
  m_outputLevel.SubclassDlgItem(IDC_OUTPUT_LEVEL, this);
  static_cast<CEdit*>(GetDlgItem(IDC_INPUT_RANGE))->SetLimitText(32);
  static_cast<CEdit*>(GetDlgItem(IDC_OUTPUT_RANGE))->SetLimitText(32);
  int nLevel = -1;
  if (m_pConfigured) {
    for (int i = 0; i < m_pConfigured->GetCount(); ++i) {
      const CNX_Matrix* pMatrix = m_pConfigured->GetMatrix(i);
      if (!pMatrix) continue;
      nLevel = pMatrix->GetOutputMonitoringLevel();
      const CNX_Component* pFirst = pMatrix->GetComponentCount() > 0 ? pMatrix->GetComponent(0) : nullptr;
      if (!pFirst) continue;
      std::vector<WORD> ports, boards;
      pFirst->GetInputMapping(ports, boards);
      // Mappings hold stored values, so 1 is added to get the list value: stored 0 becomes list
      // value 1.
      for (WORD port : ports) AddRange(m_inputs, port + 1, port + 1, nLevel);
      pFirst->GetOutputMapping(ports, boards);
      for (WORD port : ports) AddRange(m_outputs, port + 1, port + 1, nLevel);
    }
  }
  if (probel::HasLevels(m_nProtocol)) {
    for (CComboBox* pLevel : {&m_inputLevel, &m_outputLevel}) {
      for (int level = 0; level < 16; ++level) {
        CString text;
        text.Format("%d", level);
        pLevel->SetItemData(pLevel->AddString(text), static_cast<DWORD_PTR>(level));
      }
    }
    // The levels must be in the combo boxes before one is selected. nLevel comes from the last
    // matrix found; it is -1 without one, which selects level 0.
    SelectLevel(nLevel);
  } else {
    m_inputLevel.EnableWindow(FALSE);
    m_outputLevel.EnableWindow(FALSE);
  }
  return TRUE;
}

BOOL CPindralMappingProbelSrcDestPage::OnSetActive() {
  if (CPropertySheet* pSheet = GetParentSheet()) pSheet->SetWizardButtons(PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

// Returning 0 lets the wizard go on and -1 keeps it here. Two inputs and one output pass; one
// input with five outputs does not. The focus goes to the list that falls short, inputs first.
LRESULT CPindralMappingProbelSrcDestPage::OnWizardNext() {
  if (m_inputs.values.size() > 1 && !m_outputs.values.empty()) return 0;
  MessageBox("Please provide Probel inputs and outputs of at least 2x1 or higher.",
             "Pindral Physical Map - Invalid Data", MB_OK | MB_ICONWARNING);
  (m_inputs.values.size() > 1 ? m_outputList : m_inputList).SetFocus();
  return -1;
}

// SpanIncluding returns the leading run of allowed characters, so it equals the text only if
// nothing else was typed: 1,3a gives 1,3 and the box goes back to the last accepted text. Putting
// that back raises EN_CHANGE again, but it passes the test, so the handler does not loop.
void CPindralMappingProbelSrcDestPage::OnRangeChange(Half& half) {
  CString text;
  GetDlgItemText(half.range, text);
  if (text.SpanIncluding(kRangeChars) != text) {
    SetDlgItemText(half.range, half.accepted);
    return;
  }
  half.accepted = text;
}

// Returns -1, meaning no level is to be added, if the combo box is disabled or has no selection.
int CPindralMappingProbelSrcDestPage::SelectedLevel(const Half& half) {
  CComboBox& level = &half == &m_inputs ? m_inputLevel : m_outputLevel;
  if (!level.IsWindowEnabled()) return -1;
  const int at = level.GetCurSel();
  return at < 0 ? -1 : static_cast<int>(level.GetItemData(at));
}

// For 1,3,5-12 the tokens are 1, 3 and 5-12, which stand for ten values in all. Empty tokens, as
// in 1,,3 or after a trailing comma, and the number 0 are skipped without a message. A reversed
// range such as 12-5 adds nothing, because the loop in AddRange does not run.
void CPindralMappingProbelSrcDestPage::AddTyped(Half& half) {
  CString text;
  GetDlgItemText(half.range, text);
  if (text.IsEmpty()) return;
  const int nLevel = SelectedLevel(half);
  int start = 0;
  while (start <= text.GetLength()) {
    int comma = text.Find(',', start);
    if (comma < 0) comma = text.GetLength();
    const CString token = text.Mid(start, comma - start);
    start = comma + 1;
    if (token.IsEmpty()) continue;
    const int dash = token.Find('-');
    if (dash < 0) {
      const int n = std::atoi(token);
      if (n > 0) AddRange(half, n, n, nLevel);
      continue;
    }
    // One dash between two numbers, or the token is ignored.
    if (token.Find('-', dash + 1) >= 0 || dash == 0 || dash == token.GetLength() - 1) continue;
    const int a = std::atoi(token.Left(dash));
    const int b = std::atoi(token.Mid(dash + 1));
    if (a > 0 && b > 0) AddRange(half, a, b, nLevel);
  }
  UpdateCount(half);
}

void CPindralMappingProbelSrcDestPage::AddRange(Half& half, int nFirst, int nLast, int nLevel) {
  for (int n = nFirst; n <= nLast; ++n) {
    int value = n;
    if (n > 4095) {
      // A number past 4095 is a list value already, and its level holds
      // for the rest of the range.
      nLevel = n / probel::kLevelSpan;
    } else if (nLevel >= 0) {
      // The level is packed into the number: port 5 at level 2 becomes 2 * kLevelSpan + 5, while
      // level 0 leaves it at 5.
      value = nLevel * probel::kLevelSpan + n;
    }
    // A value whose stored form would not fit 16 bits is ignored like 0.
    if (value >= probel::kMaxListValue) continue;
    AddValue(half, value);
  }
}

void CPindralMappingProbelSrcDestPage::AddValue(Half& half, int nListValue) {
  // The position in the vector is also the row in the list box. A negative position means the
  // value was not inserted, so no row may be added either.
  const int at = probel::InsertSorted(half.values, nListValue);
  if (at < 0) return;
  CListBox& list = ListOf(half);
  if (!list.GetSafeHwnd()) return;
  const int row = list.InsertString(at, probel::FormatListValue(nListValue, m_nProtocol));
  list.SetItemData(row, static_cast<DWORD_PTR>(nListValue));
}

void CPindralMappingProbelSrcDestPage::UpdateCount(Half& half) {
  CString text;
  text.Format(half.countFormat, static_cast<int>(half.values.size()));
  SetDlgItemText(half.count, text);
}

void CPindralMappingProbelSrcDestPage::DeleteSelected(Half& half) {
  CListBox& list = ListOf(half);
  const int n = list.GetSelCount();
  if (n <= 0) return;
  std::vector<int> rows(static_cast<size_t>(n));
  list.GetSelItems(n, rows.data());
  std::sort(rows.begin(), rows.end());
  // Deleting from the bottom up keeps the remaining indices valid: with rows 1 and 3 selected,
  // removing 1 first would turn row 3 into row 2.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    list.DeleteString(static_cast<UINT>(*it));
    half.values.erase(half.values.begin() + *it);
  }
  UpdateCount(half);
}

void CPindralMappingProbelSrcDestPage::DeleteAll(Half& half) {
  ListOf(half).ResetContent();
  half.values.clear();
  UpdateCount(half);
}

// Undoes the offset of the list values, so list value 1 is handed out as 0. The zeros vector is
// resized to match, one entry for each value.
void CPindralMappingProbelSrcDestPage::Get(const Half& half, std::vector<WORD>& values, std::vector<WORD>& zeros) const {
  values.clear();
  for (int v : half.values) values.push_back(static_cast<WORD>(v - 1));
  zeros.assign(values.size(), 0);
}

void CPindralMappingProbelSrcDestPage::GetInputs(std::vector<WORD>& values, std::vector<WORD>& zeros) const {
  Get(m_inputs, values, zeros);
}

void CPindralMappingProbelSrcDestPage::GetOutputs(std::vector<WORD>& values, std::vector<WORD>& zeros) const {
  Get(m_outputs, values, zeros);
}

void CPindralMappingProbelSrcDestPage::Remove(Half& half, const std::vector<WORD>& values) {
  CListBox& list = ListOf(half);
  for (WORD stored : values) {
    // The index is looked up anew for each value, because an earlier removal shifts those behind
    // it. Values that are not in the list are passed over.
    const int at = probel::FindSorted(half.values, stored + 1);
    if (at < 0) continue;
    half.values.erase(half.values.begin() + at);
    if (list.GetSafeHwnd()) list.DeleteString(static_cast<UINT>(at));
  }
  UpdateCount(half);
}

void CPindralMappingProbelSrcDestPage::RemoveInputs(const std::vector<WORD>& values) { Remove(m_inputs, values); }
void CPindralMappingProbelSrcDestPage::RemoveOutputs(const std::vector<WORD>& values) { Remove(m_outputs, values); }

void CPindralMappingProbelSrcDestPage::ReplaceLists(const std::vector<WORD>& inputs, const std::vector<WORD>& outputs) {
  for (bool bInputs : {true, false}) {
    Half& half = HalfOf(bInputs);
    ListOf(half).ResetContent();
    half.values.clear();
    // A stored value carries its level already: adding the level selected
    // now on top would move level-0 values to another level.
    for (WORD stored : bInputs ? inputs : outputs) AddValue(half, stored + 1);
    UpdateCount(half);
  }
}

void CPindralMappingProbelSrcDestPage::SelectLevel(int nLevel) {
  if (!probel::HasLevels(m_nProtocol)) {
    m_inputLevel.SetCurSel(-1);
    m_outputLevel.SetCurSel(-1);
    m_inputLevel.EnableWindow(FALSE);
    m_outputLevel.EnableWindow(FALSE);
    return;
  }
  CString text;
  text.Format("%d", nLevel < 0 ? 0 : nLevel);
  for (CComboBox* pLevel : {&m_inputLevel, &m_outputLevel}) {
    // SelectString matches by prefix, but 1 is found before 10 because the levels were added in
    // ascending order. Text that matches nothing falls back to the first entry, level 0.
    if (pLevel->SelectString(-1, text) < 0 || pLevel->GetCurSel() < 0) pLevel->SetCurSel(0);
  }
}
