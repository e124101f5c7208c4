/*
 * Edits which physical port serves each logical input and output of a partition by exchanging
 * ports between the rows of two lists. The caller adds the partition copies and the slot tables
 * before the dialog opens, because OnInitDialog fills the combo box and the lists from them.
 * ShowPartition turns one copy into list rows, OnGetChoices and OnCellEdited work on those rows
 * alone, and WriteBack carries them into the copy when another partition is picked or on OK.
 * m_pShown is the copy the rows came from, so the two must change together.
 */
#include "editor/ui/families/stravel/StravelPartitionMapDlg.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "platform/core/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelPartitionMapDlg, CDialog)

namespace {

using MapDlg = CStravelPartitionMapDlg;

const DialogTemplate& MapTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      MapDlg::IDD,
      "Physical Map Order",
      300,
      236,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Partition:", IDC_STATIC, 7, 9, 40, 9),
          COMBOBOX(MapDlg::IDC_PARTITION, 50, 7, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Component Inputs", IDC_STATIC, 7, 26, 140, 180),
          CONTROL("", MapDlg::IDC_INPUTS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 13,
                  38, 128, 162),
          GROUPBOX("Component Outputs", IDC_STATIC, 153, 26, 140, 180),
          CONTROL("", MapDlg::IDC_OUTPUTS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP,
                  159, 38, 128, 162),
          PUSHBUTTON("Test...", MapDlg::IDC_TEST, 7, 214, 50, 14, 0),
          DEFPUSHBUTTON("OK", IDOK, 187, 214, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 243, 214, 50, 14),
      }};
  return t;
}

// The rows of one side of a partition: its position, offset, slot, port
// and physical number.
void FillRows(CMatrixListCtrl& list, const CMatrixDisplayInfo& partition, bool bInput, const StravelSlotTable& table,
              std::vector<WORD>& choices) {
  list.DeleteAllInfos();
  choices.clear();
  const auto& boards = bInput ? partition.GetInputBoards() : partition.GetOutputBoards();
  const auto& ports = bInput ? partition.GetInputPorts() : partition.GetOutputPorts();
  // Boards and ports are parallel lists. The shorter one bounds the loop, so an entry without its
  // partner gets no row.
  for (std::size_t i = 0; i < boards.size() && i < ports.size(); ++i) {
    auto* row = new CMatrixDisplayInfo;
    // The row ID is the position in the partition's lists. WriteRows goes by it and not by the
    // row's place in the control.
    row->SetRowID(static_cast<int>(i));
    row->SetFirstInput(partition.GetFirstInput());
    row->SetFirstOutput(partition.GetFirstOutput());
    row->SetSlot(boards[i]);
    row->SetPortInSlot(ports[i]);
    row->SetPhysicalPort(table.PhysicalIndex(boards[i], ports[i]));
    choices.push_back(static_cast<WORD>(row->GetPhysicalPort()));
    list.AddInfo(row, TRUE);
  }
  // The rows come in logical order, so the numbers are sorted for the drop-down: physical ports 7,
  // 2 and 5 are offered as 3, 6 and 8 once OnGetChoices has added 1.
  std::sort(choices.begin(), choices.end());
}

// The rows' ports back into the partition's lists at the rows' positions.
void WriteRows(const CMatrixListCtrl& list, CMatrixDisplayInfo& partition, bool bInput) {
  // Starts from the present lists, so a position without a row keeps its board and port.
  std::vector<WORD> boards = bInput ? partition.GetInputBoards() : partition.GetOutputBoards();
  std::vector<WORD> ports = bInput ? partition.GetInputPorts() : partition.GetOutputPorts();
  for (int i = 0; i < list.GetInfoCount(); ++i) {
    const CMatrixDisplayInfo* row = list.GetInfoAt(i);
    const auto at = static_cast<std::size_t>(row->GetRowID());
    if (at >= boards.size() || at >= ports.size()) continue;
    boards[at] = static_cast<WORD>(row->GetSlot());
    ports[at] = static_cast<WORD>(row->GetPortInSlot());
  }
  if (bInput) partition.SetInputMap(ports, boards);
  else partition.SetOutputMap(ports, boards);
}

}  // namespace

int StravelSlotTable::PhysicalIndex(int nSlot, int nPort) const {
  // The first entry with the slot wins. With slots {2, 5} and firsts {0, 16}, port 3 of slot 5 has
  // the index 16 + 3 = 19.
  for (std::size_t i = 0; i < slots.size() && i < firsts.size(); ++i)
    if (slots[i] == nSlot) return firsts[i] + nPort;
  return nPort;
}

CStravelPartitionMapDlg::CStravelPartitionMapDlg(BOOL bReadOnly, CWnd* pParent)
    : CDialog(MapTemplate(), pParent),
      m_pInputs(std::make_unique<CMatrixListCtrl>()),
      m_pOutputs(std::make_unique<CMatrixListCtrl>()),
      m_bReadOnly(bReadOnly) {
  MapControl(CBN_SELCHANGE, IDC_PARTITION, [this] { OnPartitionChanged(); });
  MapMessage(WM_MATRIXLIST_GETCHOICES, &CStravelPartitionMapDlg::OnGetChoices);
  MapMessage(WM_MATRIXLIST_CELLEDITED, &CStravelPartitionMapDlg::OnCellEdited);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpContext, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

// Defined here because the unique_ptr members need the complete list and partition types, which
// the header only declares.
CStravelPartitionMapDlg::~CStravelPartitionMapDlg() = default;

void CStravelPartitionMapDlg::AddPartition(const CMatrixDisplayInfo& partition) {
  m_partitions.push_back(std::make_unique<CMatrixDisplayInfo>(partition));
}

void CStravelPartitionMapDlg::SetSlotTables(const StravelSlotTable& inputs, const StravelSlotTable& outputs) {
  m_inTable = inputs;
  m_outTable = outputs;
}

BOOL CStravelPartitionMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base call above must come first: it creates the controls that are subclassed here.
  m_pInputs->SubclassDlgItem(IDC_INPUTS, this);
  m_pOutputs->SubclassDlgItem(IDC_OUTPUTS, this);
  // The physical number is the one editable column. Read-only mode turns its editor off too, on
  // top of SetEditable below.
  const WORD physicalEditor = static_cast<WORD>(m_bReadOnly ? kMatrixEditNone : kMatrixEditChoice);
  m_pInputs->SetupColumns({kMatrixColInput, kMatrixColPhysical}, {kMatrixEditNone, physicalEditor}, 0);
  m_pOutputs->SetupColumns({kMatrixColOutput, kMatrixColPhysical}, {kMatrixEditNone, physicalEditor}, 0);
  if (m_bReadOnly) {
    m_pInputs->SetEditable(FALSE);
    m_pOutputs->SetEditable(FALSE);
  }
  if (CWnd* p = GetDlgItem(IDC_TEST)) p->ShowWindow(SW_HIDE);
  auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_PARTITION));
  for (std::size_t i = 0; i < m_partitions.size(); ++i) {
    const int item = pCombo->AddString(m_partitions[i]->GetName());
    // The item data holds the index into m_partitions, and OnPartitionChanged reads it back
    // instead of relying on the item's position.
    pCombo->SetItemData(item, static_cast<DWORD_PTR>(i));
  }
  pCombo->EnableWindow(m_partitions.size() > 1);
  if (!m_partitions.empty()) {
    pCombo->SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the first partition has to be shown by hand.
    ShowPartition(m_partitions.front().get());
  }
  if (m_bReadOnly) {
    if (CWnd* p = GetDlgItem(IDOK)) p->ShowWindow(SW_HIDE);
    // The remaining button keeps the ID IDCANCEL, so closing the read-only form does not pass
    // through OnOK.
    SetDlgItemText(IDCANCEL, "OK");
  }
  return TRUE;
}

void CStravelPartitionMapDlg::ShowPartition(CMatrixDisplayInfo* pPartition) {
  // Set before the lists are filled, and also for null, which leaves the old rows standing but
  // keeps WriteBack from storing them.
  m_pShown = pPartition;
  if (!pPartition) return;
  FillRows(*m_pInputs, *pPartition, true, m_inTable, m_inChoices);
  FillRows(*m_pOutputs, *pPartition, false, m_outTable, m_outChoices);
  CString caption;
  caption.Format("Physical Map Order - %s", pPartition->GetName().GetString());
  SetWindowText(caption);
}

void CStravelPartitionMapDlg::WriteBack() {
  if (!m_pShown) return;
  WriteRows(*m_pInputs, *m_pShown, true);
  WriteRows(*m_pOutputs, *m_pShown, false);
}

void CStravelPartitionMapDlg::OnPartitionChanged() {
  auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_PARTITION));
  const int sel = pCombo->GetCurSel();
  if (sel == CB_ERR) return;
  const auto index = static_cast<std::size_t>(pCombo->GetItemData(sel));
  // Picking the shown partition again must stop here, or its rows would be rebuilt for nothing.
  if (index >= m_partitions.size() || m_partitions[index].get() == m_pShown) return;
  // Must precede ShowPartition, which deletes the rows holding the edits. The copies therefore
  // change even if the user cancels later, and their contents count only after OK.
  WriteBack();
  ShowPartition(m_partitions[index].get());
}

LRESULT CStravelPartitionMapDlg::OnGetChoices(WPARAM wParam, LPARAM lParam) {
  auto* pChoices = reinterpret_cast<CStringList*>(lParam);
  if (!pChoices) return 1;
  pChoices->RemoveAll();
  // wParam carries the column and not the list, so the focus decides whose ports are offered.
  // During an edit the focus may be in a child window of the list, hence the IsChild tests.
  CWnd* pFocus = CWnd::GetFocus();
  if (!m_pShown || wParam != kMatrixColPhysical || !pFocus) return 1;
  // The choices of the list the focus is in.
  const std::vector<WORD>* pList = nullptr;
  if (pFocus == m_pInputs.get() || m_pInputs->IsChild(pFocus)) pList = &m_inChoices;
  else if (pFocus == m_pOutputs.get() || m_pOutputs->IsChild(pFocus)) pList = &m_outChoices;
  if (!pList) return 1;
  for (WORD w : *pList) {
    CString text;
    text.Format("%d", w + 1);
    pChoices->AddTail(text);
  }
  return 1;
}

LRESULT CStravelPartitionMapDlg::OnCellEdited(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
  if (m_bReadOnly || !pInfo || !pInfo->item.pszText) return 1;
  // Here wParam is the list's control ID, unlike in OnGetChoices, where it is the column.
  CMatrixListCtrl* pList = wParam == IDC_INPUTS ? m_pInputs.get() : (wParam == IDC_OUTPUTS ? m_pOutputs.get() : nullptr);
  if (!pList || pList->GetColumnID(pInfo->item.iSubItem) != kMatrixColPhysical) return 1;
  const int nRow = pInfo->item.iItem;
  auto* edited = nRow >= 0 && nRow < pList->GetItemCount()
                     ? reinterpret_cast<CMatrixDisplayInfo*>(pList->GetItemData(nRow))
                     : nullptr;
  if (!edited) return 1;
  // The text is a number counted from 1. Text that is no number gives 0, which matches no row, so
  // nothing changes.
  const int picked = std::atoi(pInfo->item.pszText);
  for (int i = 0; i < pList->GetItemCount(); ++i) {
    auto* other = reinterpret_cast<CMatrixDisplayInfo*>(pList->GetItemData(i));
    if (!other || other->GetPhysicalPort() + 1 != picked) continue;
    // Slot, port and physical number move as one set, so they keep matching and no port is used
    // twice. If row A has port 3 and row B port 7, picking 7 in A leaves 3 in B. Picking a row's
    // own number changes nothing.
    if (other != edited) {
      const int slot = other->GetSlot(), port = other->GetPortInSlot(), physical = other->GetPhysicalPort();
      other->SetSlot(edited->GetSlot());
      other->SetPortInSlot(edited->GetPortInSlot());
      other->SetPhysicalPort(edited->GetPhysicalPort());
      edited->SetSlot(slot);
      edited->SetPortInSlot(port);
      edited->SetPhysicalPort(physical);
    }
    break;
  }
  // The exchange may have changed a second row, so the whole column is redrawn, not just the
  // edited cell.
  pList->RefreshColumn(kMatrixColPhysical);
  return 1;
}

void CStravelPartitionMapDlg::OnOK() {
  // Stores the partition on show. The ones shown before it were stored when the user switched away
  // from them.
  if (!m_bReadOnly) WriteBack();
  CDialog::OnOK();
}
