#include "editor/ui/families/morvessa/NX_MorvessaParametricCS.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaSourceTiming.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaParametricCS, CNX_MorvessaLivePage)

namespace {

using CsPage = CNX_MorvessaParametricCS;
using CsRow = CNX_MorvessaSourceTiming;

const DialogTemplate& CleanSwitchTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CsPage::IDD,
      "Clean Switch",
      360,
      236,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Matrix ID:", IDC_STATIC, 7, 9, 40, 8),
          COMBOBOX(CsPage::IDC_MATRIX_LIST, 50, 7, 60, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
          AUTOCHECKBOX("Bypass Router", CsPage::IDC_BYPASS, 260, 8, 90, 10, WS_TABSTOP),
          CONTROL("", CsPage::IDC_ROWS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 24, 346,
                  150),
          PUSHBUTTON("Enable", CsPage::IDC_ENABLE, 7, 180, 60, 14),
          PUSHBUTTON("Disable", CsPage::IDC_DISABLE, 73, 180, 60, 14),
          PUSHBUTTON("Auto Timing", CsPage::IDC_AUTO_TIMING, 227, 180, 60, 14),
          PUSHBUTTON("Refresh", CsPage::IDC_REFRESH, 293, 180, 60, 14),
          GROUPBOX("Status", CsPage::IDC_STATUS_GROUP, 7, 200, 346, 30),
          LTEXT("", CsPage::IDC_STATUS, 14, 213, 332, 10),
      }};
  return t;
}

}  // namespace

CNX_MorvessaParametricCS::CNX_MorvessaParametricCS(CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel,
                                                   BOOL bCleanQuiet)
    : CNX_MorvessaLivePage(CleanSwitchTemplate(), pFrame, pChannel), m_bCleanQuiet(bCleanQuiet) {
  MapCommand(IDC_REFRESH, &CsPage::Refresh);
  MapCommand(IDC_ENABLE, std::function<void()>([this] { SetIncluded(1); }));
  MapCommand(IDC_DISABLE, std::function<void()>([this] { SetIncluded(0); }));
  MapCommand(IDC_AUTO_TIMING, &CsPage::OnAutoTiming);
  MapCommand(IDC_BYPASS, &CsPage::OnBypass);
  MapControl(CBN_SELCHANGE, IDC_MATRIX_LIST, &CsPage::OnMatrixChosen);
}

CNX_MorvessaParametricCS::~CNX_MorvessaParametricCS() = default;

BOOL CNX_MorvessaParametricCS::OnInitDialog() {
  CNX_MorvessaLivePage::OnInitDialog();
  m_list.SubclassDlgItem(IDC_ROWS, this);
  Show(IDC_BYPASS, FALSE);
  if (m_pFrame == nullptr || m_pChannel == nullptr) {
    SetText(IDC_STATUS, "Initialization failed.");
    return TRUE;
  }
  FillMatrixList({1, 8, 10, 11, 13, 14});
  CComboBox& list = Combo(IDC_MATRIX_LIST);
  for (int i = 0; i < list.GetCount(); ++i) {
    const int number = static_cast<int>(list.GetItemData(i));
    m_nMatrix = number;
    const CNX_Matrix* matrix = Matrix();
    if (matrix && (matrix->GetModuleOption() == 13 || matrix->GetModuleOption() == 14)) m_bBypassInUse = TRUE;
  }
  m_nMatrix = list.GetCount() > 0 ? static_cast<int>(list.GetItemData(0)) : -1;
  if (m_bBypassInUse) {
    Show(IDC_BYPASS, TRUE);
    Enable(IDC_BYPASS, FALSE);
  }
  // The columns share the client width less a scroll bar's.
  CRect window;
  m_list.GetWindowRect(&window);
  const int w = window.Width() - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL);
  const char* headings[] = {"Availability", "Level",       "Level Input", "Source",
                            "Vertical Time", "Horizontal Time", "In Time", "Signal"};
  for (int c = 0; c < CNX_MorvessaSrcTimingSortedList::kColumnCount; ++c) {
    int width = w / 15 * 2;
    if (c == CNX_MorvessaSrcTimingSortedList::kSource) width = w / 20 * 3;
    if (c == CNX_MorvessaSrcTimingSortedList::kVerticalTime || c == CNX_MorvessaSrcTimingSortedList::kHorizontalTime)
      width = w / 5;
    m_list.InsertColumn(c, headings[c], LVCFMT_LEFT, width);
  }
  if (list.GetCount() > 0) BuildRows();
  m_list.SetOwnerDraw(TRUE);
  m_list.SortByColumn(CNX_MorvessaSrcTimingSortedList::kSource, TRUE);
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.SetFocus();
  return FALSE;
}

void CNX_MorvessaParametricCS::EnableControls(BOOL bEnable) {
  Enable(IDC_MATRIX_LIST, bEnable && Combo(IDC_MATRIX_LIST).GetCount() > 1);
  Enable(IDC_AUTO_TIMING, bEnable);
  Enable(IDC_REFRESH, bEnable);
}

void CNX_MorvessaParametricCS::OnOK() {
  AbortRefresh(TRUE);
  CNX_MorvessaLivePage::OnOK();
}

void CNX_MorvessaParametricCS::BuildRows() {
  m_list.DeleteAllItems();
  m_rows.clear();
  const CNX_Matrix* matrix = Matrix();
  const int nInputs = matrix && matrix->GetMatrixSize() ? matrix->GetMatrixSize()->GetLogicalInputs() : 0;
  for (int i = 0; i < nInputs; ++i) {
    auto row = std::make_unique<CsRow>();
    row->m_nSourceIndex = i;
    LevelPort found;
    if (FindInputLevel(*matrix, i, found)) {
      row->m_nLevel = found.nLevel;
      row->m_nLevelInput = found.nPort;
    }
    m_rows.push_back(std::move(row));
  }
  for (auto& row : m_rows) m_list.AddRow(row.get());
}

void CNX_MorvessaParametricCS::OnMatrixChosen() {
  const int number = SelectedData(Combo(IDC_MATRIX_LIST));
  if (number < 0) return;
  m_nMatrix = number;
  BuildRows();
  m_list.Resort();
}

void CNX_MorvessaParametricCS::Refresh() {
  if (m_nMatrix < 0 || m_pChannel == nullptr) return;
  const INT_PTR n = static_cast<INT_PTR>(m_rows.size());
  m_bRefreshing = TRUE;
  LockSheet(FALSE);
  CUIntArray values;
  values.SetSize(n);
  SetText(IDC_STATUS, "Querying included auto time information...Please wait.");
  m_pChannel->GetAutoTimeInclusion(m_nMatrix, values);
  for (INT_PTR i = 0; i < n; ++i) m_rows[static_cast<size_t>(i)]->m_nIncluded = static_cast<int>(values[i]);
  Redraw();
  // The value that means "unknown" in the times.
  const auto time = [](UINT v) { return v == CNX_MorvessaInterface::kNoValue ? -1 : static_cast<int>(v); };
  if (!m_bAbort) {
    SetText(IDC_STATUS, "Querying in-time information...Please wait.");
    m_pChannel->GetSourcesInTime(m_nMatrix, values);
    for (INT_PTR i = 0; i < n; ++i) {
      CsRow& row = *m_rows[static_cast<size_t>(i)];
      if (!row.m_nIncluded) continue;
      row.m_nInTime = static_cast<int>(values[i]);
      row.m_nVerticalTime = row.m_nHorizontalTime = -1;
    }
    Redraw();
  }
  for (const BOOL vertical : {TRUE, FALSE}) {
    if (m_bAbort) break;
    SetText(IDC_STATUS, vertical ? "Querying vertical time information...Please wait."
                                 : "Querying horizotal time information...Please wait.");
    m_pChannel->GetSourceTimes(m_nMatrix, values, vertical);
    for (INT_PTR i = 0; i < n; ++i) {
      CsRow& row = *m_rows[static_cast<size_t>(i)];
      if (!row.m_nIncluded) continue;
      (vertical ? row.m_nVerticalTime : row.m_nHorizontalTime) = time(values[i]);
    }
    Redraw();
  }
  if (!m_bAbort) {
    SetText(IDC_STATUS, "Querying signal status information...Please wait.");
    for (auto& row : m_rows) {
      if (m_bAbort) break;
      // An input no component holds has no level to ask about.
      if (row->m_nLevel < 0 || row->m_nLevelInput < 0) continue;
      // A read that fails leaves the signal unknown, not what an earlier
      // refresh saw.
      int signal = -1;
      row->m_nSignal = m_pChannel->GetSourceSignalStatus(row->m_nLevel, row->m_nLevelInput, signal) == 0 ? signal : -1;
      if (row->m_nSignal == 0) row->m_nVerticalTime = row->m_nHorizontalTime = -1;
    }
    Redraw();
  }
  if (m_bBypassInUse) {
    SetChecked(IDC_BYPASS, m_pChannel->IsRouterBypassed());
    Enable(IDC_BYPASS, TRUE);
  }
  SetText(IDC_STATUS, "");
  LockSheet(TRUE);
  m_bRefreshing = FALSE;
  ++m_nRefreshes;
}

void CNX_MorvessaParametricCS::SetIncluded(int nIncluded) {
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    if ((m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
    if (CsRow* row = m_list.GetRow(i)) row->m_nIncluded = nIncluded;
    m_list.UpdateRow(i);
  }
  m_list.Resort();
}

void CNX_MorvessaParametricCS::OnAutoTiming() {
  if (m_nMatrix < 0 || m_pChannel == nullptr) return;
  const BOOL yes = AskYesNo("Do you want to auto time these included sources?", "Source Auto Timing", MB_ICONQUESTION);
  LockSheet(FALSE);
  SetText(IDC_STATUS, "Setting Auto Timing...Please wait.");
  CUIntArray flags;
  for (const auto& row : m_rows) flags.Add(static_cast<UINT>(row->m_nIncluded));
  if (m_pChannel->SetAutoTimeInclusion(m_nMatrix, flags, yes) != 0) {
    SetText(IDC_STATUS, "Setting Auto Timing...FAILED.");
    LockSheet(TRUE);
    return;
  }
  SetText(IDC_STATUS, "Updating status...Please wait.");
  for (auto& row : m_rows) {
    if (row->m_nIncluded) continue;
    row->m_nVerticalTime = row->m_nHorizontalTime = row->m_nInTime = -1;
  }
  Redraw();
  Pause(kAutoTimingPause);
  LockSheet(TRUE);
  Refresh();
}

void CNX_MorvessaParametricCS::OnBypass() {
  if (m_pChannel == nullptr) return;
  const BOOL checked = IsChecked(IDC_BYPASS);
  const char* question = checked ? "This will disable all Morvessa processing and will effect all outputs. Do you wish "
                                   "to continue?"
                                 : "This will re-enable Morvessa router functionality and will effect all outputs. Do "
                                   "you wish to continue?";
  const BOOL yes = AskYesNo(question, "Bypass Change", 0);
  LockSheet(FALSE);
  Enable(IDC_BYPASS, FALSE);
  if (yes) {
    m_pChannel->SetRouterBypass(checked);
    Pause(kBypassPause);
  }
  SetChecked(IDC_BYPASS, m_pChannel->IsRouterBypassed());
  Enable(IDC_BYPASS, TRUE);
  LockSheet(TRUE);
}
