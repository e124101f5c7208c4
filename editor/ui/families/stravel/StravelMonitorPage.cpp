/*
 * Runs the property page that edits the monitor matrices of a Stravel frame. OnInitDialog loads
 * the frame's monitoring matrices into list rows, and from then on the user's edits go to those
 * rows until ApplyToFrame writes them back. The selected row is held in m_pCurrent, and the slot
 * map beside the list shows its input and output slots, so a change of selection, slots or frame
 * size has to update row, map and count fields together. Slots reach a row from map clicks, the
 * quick list, an import or the matrix page, and all of these paths end in AssignSlotsToRow.
 * RecomputeMonitorSignals then has to run, because the signal number of a row depends on the ports
 * of the rows before it.
 */
#include "editor/ui/families/stravel/StravelMonitorPage.h"

#include <algorithm>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMatrixRows.h"
#include "editor/ui/families/stravel/StravelMonitorMatrixDlg.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/widgets/SortHelper.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelMonitorPage, CPropertyPage)

namespace {

using MonPage = CStravelMonitorPage;

constexpr LPCTSTR kSelectMatrix = "Please select a matrix.";
// The %s takes the name of the matrix that the monitor row is linked to; RefuseLinked fills it in.
constexpr LPCTSTR kLinkedMessage = "Cannot edit this selected monitor matrix because it is linked to a matrix, %s.";

const DialogTemplate& MonitorTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const DialogTemplate t{
      MonPage::IDD,
      "Monitoring Matrices",
      455,
      320,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Stravel Monitoring Matrix Configuration for 28RU frame:", MonPage::IDC_CAPTION, 7, 4, 200, 9),
          CONTROL("", MonPage::IDC_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 7, 16, 226,
                  90),
          LTEXT("Slot", MonPage::IDC_SLOT_LABEL, 210, 6, 20, 9),
          LTEXT("Output", MonPage::IDC_OUTPUT_LABEL, 232, 6, 60, 9),
          LTEXT("Input", MonPage::IDC_INPUT_LABEL, 330, 6, 60, 9),
          LTEXT("Selected Matrix:", IDC_STATIC, 7, 112, 60, 9),
          EDITTEXT(MonPage::IDC_ROW_NAME, 70, 110, 163, 12, ES_AUTOHSCROLL | ES_READONLY),
          PUSHBUTTON("Add", MonPage::IDC_ADD, 7, 128, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", MonPage::IDC_DELETE, 65, 128, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Delete All", MonPage::IDC_DELETE_ALL, 123, 128, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Advanced...", MonPage::IDC_ADVANCED, 180, 128, 53, 14, WS_TABSTOP),
          GROUPBOX("Quick Physical I/O Selection", IDC_STATIC, 7, 148, 226, 164),
          LISTBOX(MonPage::IDC_QUICK_LIST, 14, 160, 212, 90,
                  LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          AUTORADIOBUTTON("Add Both", MonPage::IDC_ADD_BOTH, 14, 254, 90, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Add Inputs Only", MonPage::IDC_ADD_INPUTS, 14, 266, 90, 10),
          AUTORADIOBUTTON("Add Outputs Only", MonPage::IDC_ADD_OUTPUTS, 14, 278, 90, 10),
          PUSHBUTTON("Assign", MonPage::IDC_ASSIGN, 176, 254, 50, 14, WS_TABSTOP),
          LTEXT("* Not all physical I/Os will be monitored from this audio matrix", MonPage::IDC_AUDIO_NOTE, 14, 294, 212,
                16),
          EDITTEXT(MonPage::IDC_OUTPUT_COUNT, 232, 300, 60, 12, ES_READONLY),
          EDITTEXT(MonPage::IDC_INPUT_COUNT, 330, 300, 60, 12, ES_READONLY),
      }};
  return t;
}

// Sizes 6, 7 and 9 have headings of their own; every other value falls back to the 28RU text,
// which is also the caption in the template.
LPCTSTR HeadingFor(int nSize) {
  switch (nSize) {
    case 6: return "Stravel Monitoring Matrix Configuration for 9RU frame:";
    case 7: return "Stravel Monitoring Matrix Configuration for 15RU frame:";
    case 9: return "Stravel Matrix Configuration for 5RU frame:";
    default: return "Stravel Monitoring Matrix Configuration for 28RU frame:";
  }
}

// Removes every occurrence of each slot in drop and keeps the order of the rest: {3, 5, 5, 7}
// without {5} gives {3, 7}.
void RemoveSlots(std::vector<WORD>& from, const std::vector<WORD>& drop) {
  from.erase(std::remove_if(from.begin(), from.end(),
                            [&drop](WORD s) { return std::find(drop.begin(), drop.end(), s) != drop.end(); }),
             from.end());
}

// Two entries are the same physical port when kind, board and port number all agree. The three
// lists run in parallel and the indexes are not checked here, so the caller must keep i and j in
// range.
bool SamePort(const CMatrixDisplayInfo& a, size_t i, const CMatrixDisplayInfo& b, size_t j) {
  return a.GetInputPortKinds()[i] == b.GetInputPortKinds()[j] && a.GetInputBoards()[i] == b.GetInputBoards()[j] &&
         a.GetInputPorts()[i] == b.GetInputPorts()[j];
}

}  // namespace

CStravelMonitorPage::CStravelMonitorPage(CStravelEditSheet* pSheet)
    : CPropertyPage(MonitorTemplate()),
      m_pSheet(pSheet),
      m_pQuick(std::make_unique<CListBox>()),
      m_pList(std::make_unique<CMatrixListCtrl>()),
      m_pMap(std::make_unique<CStravelSlotMap>()) {
  // One mouse click can raise both the click and the item-changed notification, so
  // OnSelectionChanged may run several times for one selection. It copes by returning early when
  // the row is unchanged.
  for (UINT code : {static_cast<UINT>(NM_CLICK), static_cast<UINT>(NM_RCLICK), static_cast<UINT>(LVN_ITEMCHANGED)})
    MapNotify(code, IDC_LIST, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
                OnSelectionChanged();
                if (r) *r = 0;
              }));
  MapNotify(NM_DBLCLK, IDC_LIST, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              OnAdvanced();
              if (r) *r = 0;
            }));
  MapMessage(CStravelSlotMap::WM_INPUT_NODE, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM) -> LRESULT {
               OnNodeClicked(static_cast<UINT>(w), false);
               return 0;
             }));
  MapMessage(CStravelSlotMap::WM_OUTPUT_NODE, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM) -> LRESULT {
               OnNodeClicked(static_cast<UINT>(w), true);
               return 0;
             }));
  // Crosspoint nodes are display only on this page: their message is taken and nothing happens.
  MapMessage(CStravelSlotMap::WM_XPOINT_NODE, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  MapMessage(WM_MATRIXLIST_CELLEDITED, &CStravelMonitorPage::OnCellEdited);
  // Help is posted to the sheet rather than sent, so this handler returns before the sheet acts on
  // it. The 1 reports the message as handled.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return 1;
             }));
  MapCommand(IDC_ADD, [this] { AddMonitorMatrix(""); });
  MapCommand(IDC_DELETE, [this] { OnDelete(); });
  MapCommand(IDC_DELETE_ALL, [this] { OnDeleteAll(); });
  MapCommand(IDC_ADVANCED, [this] { OnAdvanced(); });
  MapCommand(IDC_ASSIGN, [this] { OnQuickAssign(); });
  // m_nAddMode is 0 for both sides, 1 for inputs only and 2 for outputs only. OnQuickAssign tests
  // it by exclusion: inputs are skipped for 2, outputs for 1.
  MapCommand(IDC_ADD_BOTH, [this] { m_nAddMode = 0; });
  MapCommand(IDC_ADD_INPUTS, [this] { m_nAddMode = 1; });
  MapCommand(IDC_ADD_OUTPUTS, [this] { m_nAddMode = 2; });
  // Assign is available only while something is selected in the quick list. FillQuickList disables
  // it separately after a refill.
  MapControl(LBN_SELCHANGE, IDC_QUICK_LIST, [this] {
    if (CWnd* p = GetDlgItem(IDC_ASSIGN)) p->EnableWindow(m_pQuick->GetSelCount() > 0 ? TRUE : FALSE);
  });
}

CStravelMonitorPage::~CStravelMonitorPage() = default;

// Returns the rows in list order, read from the item data, and an empty vector while the list has
// no window. The order matters to callers: RecomputeMonitorSignals favours earlier rows and
// DeleteRow numbers them by position. The pointers must not be kept across a deletion.
std::vector<CMatrixDisplayInfo*> CStravelMonitorPage::GetRows() const {
  std::vector<CMatrixDisplayInfo*> rows;
  if (!m_pList->GetSafeHwnd()) return rows;
  for (int i = 0; i < m_pList->GetItemCount(); ++i)
    if (auto* p = reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(i))) rows.push_back(p);
  return rows;
}

// ---------------------------------------------------------------------------
// Opening and activation

BOOL CStravelMonitorPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The controls exist only once the base class has initialised the dialog, so the list objects
  // are attached after that call and before anything fills them.
  m_pList->SubclassDlgItem(IDC_LIST, this);
  m_pQuick->SubclassDlgItem(IDC_QUICK_LIST, this);
  // The two lists run in parallel, column by column; the name is the only column that can be
  // edited.
  m_pList->SetupColumns({kMatrixColCard, kMatrixColName, kMatrixColMarker, kMatrixColInputs, kMatrixColOutputs},
                        {kMatrixEditNone, kMatrixEditText, kMatrixEditNone, kMatrixEditNone, kMatrixEditNone},
                        LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  // The order counts here: rows are loaded first, then the map is built, and only then is row 0
  // selected, because OnSelectionChanged shows the row's slots in the map. Recording the frame
  // size lets OnSetActive notice a later change.
  if (m_pFrame) {
    CheckDlgButton(IDC_ADD_BOTH, BST_CHECKED);
    LoadMonitorMatrices();
    m_nFrameSize = m_pFrame->GetFrameSize();
    ApplyFrameSize();
    CreateSlotMap();
    if (m_pList->GetItemCount() > 0) {
      m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      OnSelectionChanged();
    }
    UpdateAddButton();
    UpdateDeleteButtons();
  } else {
    for (int id : {IDC_ADD, IDC_DELETE, IDC_ADVANCED, IDC_LIST})
      if (CWnd* p = GetDlgItem(id)) p->EnableWindow(FALSE);
  }
  SetDlgItemText(IDC_ADVANCED, "Advanced...");
  return TRUE;
}

void CStravelMonitorPage::LoadMonitorMatrices() {
  const CNX_MatrixManager* pMatrices = m_pFrame->GetMatrixManager();
  for (int i = 0; pMatrices && i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (!pMatrix) continue;
    // Reserved ahead of the monitoring test, so the ids of ordinary matrices are reserved as well
    // as those of the rows loaded here.
    if (m_pSheet) m_pSheet->ReserveRowId(pMatrix->GetMatrixID());
    if (pMatrix->IsOutputMonitoring() == 0) continue;
    auto* row = new CMatrixDisplayInfo;
    stravelrows::FillRowFromMatrix(*row, *pMatrix, true);
    // The card index of a row carries the monitoring connector, and its marker the signal number.
    // Only a stored 2 stays 2; anything else, 0 included, is shown as 1. ApplyToFrame does the
    // reverse.
    row->SetCardIndex(pMatrix->GetBncOutputMonitoringConnector());
    row->SetMarker(pMatrix->GetBncOutputMonitoringUsed() == 2 ? 2 : 1);
    m_pList->AddInfo(row, TRUE);
  }
  m_pList->SortByColumn(0, TRUE);
}

void CStravelMonitorPage::ApplyFrameSize() { SetDlgItemText(IDC_CAPTION, HeadingFor(m_nFrameSize)); }

void CStravelMonitorPage::CreateSlotMap() {
  // The node widgets are made anew: a menu's node is gone.
  m_pContextNode = nullptr;
  m_pMap->BuildBesideList(this, m_pFrame, m_pSheet ? &m_pSheet->GetModuleHelper() : nullptr, false);
  // Freshly built nodes know nothing of the current row, so its slots are shown again.
  if (m_pCurrent) m_pMap->ShowRowSlots(m_pCurrent->GetInputBoardSlots(), m_pCurrent->GetOutputBoardSlots(), false);
}

BOOL CStravelMonitorPage::OnSetActive() {
  // The frame size may have changed while another page was active. The map is rebuilt only when it
  // differs from the recorded size, since a rebuild replaces all node widgets.
  if (m_pFrame && m_pFrame->GetFrameSize() != m_nFrameSize) {
    m_nFrameSize = m_pFrame->GetFrameSize();
    ApplyFrameSize();
    CreateSlotMap();
  }
  // Refilled on each activation because the names, sizes and number of matrix page rows may have
  // changed meanwhile.
  FillQuickList();
  if (m_pSheet && !m_pSheet->IsEditing()) m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  // Skipped while m_nFirstActivation is still set, as the map has then only just been built. Later
  // activations bring the map up to date with the cards, the current row and the crosspoint usage
  // worked out by the matrix page.
  if (!m_nFirstActivation && m_pMap->IsBuilt()) {
    m_pMap->RefreshFromCards();
    if (m_pCurrent) {
      m_pMap->ShowRowSlots(m_pCurrent->GetInputBoardSlots(), m_pCurrent->GetOutputBoardSlots(), false);
      // Pairs made or undone on the matrix page change what the slots count.
      UpdateCardCount(false);
      UpdateCardCount(true);
    }
    if (CStravelMatrixPage* pMatrix = m_pSheet ? m_pSheet->GetMatrixPage() : nullptr) {
      CWordArray used;
      bool tdm = false;
      pMatrix->ComputeCrosspointUsage(used, tdm);
      m_pMap->Xpoints().SetAssignedStates(used, TRUE);
    }
  }
  m_nFirstActivation = 0;
  return CPropertyPage::OnSetActive();
}

// ---------------------------------------------------------------------------
// Selection and the slot map

void CStravelMonitorPage::OnSelectionChanged() {
  if (!m_pList->GetSafeHwnd()) return;
  int nRow = -1;
  CMatrixDisplayInfo* row = m_pList->GetSelectedInfo(nRow);
  // Rows are compared by id. For the row already shown only the name is refreshed, which keeps
  // repeated notifications cheap and leaves the map as it is. Code that has changed the slots
  // behind the map's back must clear m_pCurrent first to get the full update, as
  // CreateLinkedMonitorMatrix does.
  if (row && m_pCurrent && row->GetRowID() == m_pCurrent->GetRowID()) {
    SetDlgItemText(IDC_ROW_NAME, row->GetName());
    return;
  }
  // m_pCurrent is set before the counts are updated and the buttons enabled, since
  // UpdateDeleteButtons reads it. When nothing is selected any more, the row's slots are released
  // and the three fields emptied.
  if (row) {
    m_pCurrent = row;
    m_pMap->ShowRowSlots(row->GetInputBoardSlots(), row->GetOutputBoardSlots(), false);
    SetDlgItemText(IDC_ROW_NAME, row->GetName());
    UpdateCardCount(false);
    UpdateCardCount(true);
    m_pMap->ScrollToShow(row->GetInputBoardSlots(), row->GetOutputBoardSlots());
  } else if (m_pCurrent) {
    m_pCurrent = nullptr;
    m_pMap->ReleaseRowSlots(false);
    for (int id : {IDC_ROW_NAME, IDC_OUTPUT_COUNT, IDC_INPUT_COUNT}) SetDlgItemText(id, "");
  }
  UpdateAddButton();
  UpdateDeleteButtons();
}

void CStravelMonitorPage::UpdateCardCount(bool bInputs) { m_pMap->ShowCardCount(*this, bInputs); }

void CStravelMonitorPage::UpdateAddButton() {
  // Adding needs a frame and fewer than kMaxMonitors rows; AddMonitorMatrix checks the same limit
  // again for callers that do not come through the button.
  if (CWnd* p = GetDlgItem(IDC_ADD))
    p->EnableWindow(m_pFrame && m_pList->GetItemCount() < kMaxMonitors ? TRUE : FALSE);
}

void CStravelMonitorPage::UpdateDeleteButtons() {
  // Delete All follows the row count, while Delete and Advanced follow m_pCurrent, so call this
  // after both have been brought up to date.
  if (CWnd* p = GetDlgItem(IDC_DELETE_ALL)) p->EnableWindow(m_pList->GetItemCount() > 0 ? TRUE : FALSE);
  for (int id : {IDC_DELETE, IDC_ADVANCED})
    if (CWnd* p = GetDlgItem(id)) p->EnableWindow(m_pCurrent ? TRUE : FALSE);
}

void CStravelMonitorPage::ScrollBy(UINT nCode, UINT nThumb) { m_pMap->ScrollByCode(nCode, nThumb); }

void CStravelMonitorPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // The map gets the first look at a scroll; bars it does not recognise go on to the base class.
  if (!m_pMap->HandleScroll(pScrollBar, nSBCode, nPos)) CPropertyPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CStravelMonitorPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Node widgets send ordinary command ids as well, so the map is asked first and the menu
  // commands are looked at only for ids it does not take.
  if (m_pMap->PostNodeCommand(*this, id)) return TRUE;
  switch (id) {
    case ID_UNSELECT_ALL: m_pMap->DeselectAll(); return TRUE;
    case ID_UNSELECT:
      // The node was remembered when the menu opened and is null after the map has been rebuilt;
      // the command is then taken without effect. Column 2 holds the outputs, where a node with a
      // layout state above 0 also has its pair selection cleared.
      if (CRNodeContainer* node = m_pContextNode) {
        if (m_nContextColumn == 2 && node->GetLayoutState() > 0) m_pMap->Outputs().SetSelectedPair(node->GetNumber(), 0);
        node->SetSelected(0);
        m_pMap->Inputs().RedrawAll();
        m_pMap->Outputs().RedrawAll();
      }
      return TRUE;
    case ID_ASSIGN: OnAssignSelected(true); return TRUE;
    case ID_UNASSIGN: OnAssignSelected(false); return TRUE;
    default: break;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CStravelMonitorPage::OnNodeClicked(UINT nId, bool bOutput) {
  int nRow = -1;
  if (!m_pList->GetSelectedInfo(nRow)) {
    ShowMessageBox(this, kSelectMatrix, kEditingCaption, MB_OK);
    return;
  }
  m_pMap->ClickNode(nId, bOutput);
}

// True means the user has been told and the caller must stop. AuxValue1 holds the id of the linked
// matrix, or -1 for none. Without a current row the answer is false, so callers have to check
// m_pCurrent themselves.
bool CStravelMonitorPage::RefuseLinked() {
  if (!m_pCurrent || m_pCurrent->GetAuxValue1() == -1) return false;
  CString text;
  text.Format(kLinkedMessage, m_pSheet ? m_pSheet->GetMatrixName(m_pCurrent->GetAuxValue1()).GetString() : "");
  ShowMessageBox(this, text, kEditingCaption, MB_OK);
  return true;
}

void CStravelMonitorPage::BuildNodeMenu(CMenu& menu, bool bOutput, bool bNodeSelected) const {
  menu.CreatePopupMenu();
  // Only the selection of the clicked column decides whether these entries are enabled, yet Assign
  // and Unassign act on the selected nodes of both columns.
  const bool any = (bOutput ? m_pMap->Outputs() : m_pMap->Inputs()).HasSelection() != 0;
  menu.AppendMenu(MF_STRING | (bNodeSelected ? 0 : MF_GRAYED), ID_UNSELECT, "Unselect");
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_UNSELECT_ALL, "Unselect All");
  menu.AppendMenu(MF_SEPARATOR);
  const CString name = m_pCurrent ? m_pCurrent->GetName() : CString();
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_ASSIGN, "Assign to " + name);
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_UNASSIGN, "Unassign from " + name);
}

void CStravelMonitorPage::OnContextMenu(CWnd* pWnd, CPoint pos) {
  int nRow = -1;
  if (!m_pList->GetSelectedInfo(nRow) || !m_pCurrent) return;
  int column = 0;
  CRNodeContainer* node = m_pMap->FindMenuNode(*this, pWnd, pos, &column);
  // No menu opens outside a node, in column 3 or on a node that cannot be selected. The link check
  // follows before the selection is touched, so a refused click changes nothing.
  if (!node || column == 3 || !node->IsSelectable()) return;
  if (RefuseLinked()) return;
  // Kept in members because the Unselect command reaches OnCommand separately from this call and
  // has no other way to tell which node was meant.
  m_pContextNode = node;
  m_nContextColumn = column;
  // The selection is adjusted before the menu is built, as BuildNodeMenu greys its entries
  // according to the result.
  m_pMap->SelectForMenu(*node, column);
  CMenu menu;
  BuildNodeMenu(menu, column == 2, node->IsSelected() != 0);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

// ---------------------------------------------------------------------------
// Assigning slots

std::vector<WORD> CStravelMonitorPage::TdmSlots(bool bOutputs) const {
  // Collects the slots used by matrix page rows of kind 2 or 5, which the assign paths keep out of
  // monitor rows. The result may hold duplicates, and it is empty without a sheet or matrix page.
  std::vector<WORD> slots;
  if (!m_pSheet || !m_pSheet->GetMatrixPage()) return slots;
  for (const CMatrixDisplayInfo* row : m_pSheet->GetMatrixPage()->GetRows()) {
    if (row->GetMatrixKind() != 2 && row->GetMatrixKind() != 5) continue;
    const std::vector<WORD>& s = bOutputs ? row->GetOutputBoardSlots() : row->GetInputBoardSlots();
    slots.insert(slots.end(), s.begin(), s.end());
  }
  return slots;
}

void CStravelMonitorPage::OnAssignSelected(bool bAssign) {
  if (!m_pCurrent || RefuseLinked()) return;
  CWordArray changed;
  std::vector<WORD> slots;
  // The map switches its selected nodes and reports the slots that changed; those are then applied
  // to the row. With inputs 3 and 4 reported and 4 in TdmSlots, only 3 is added. Unassigning skips
  // that filter, so a slot can always be taken off.
  m_pMap->Inputs().AssignSelection(bAssign ? 1 : 0, changed, FALSE);
  for (INT_PTR i = 0; i < changed.GetSize(); ++i) slots.push_back(changed[i]);
  if (bAssign) RemoveSlots(slots, TdmSlots(false));
  AssignInputs(slots, !bAssign);
  // The vector is used again for the outputs; without clearing it the input slots would be
  // assigned as outputs too.
  slots.clear();
  m_pMap->Outputs().AssignSelection(bAssign ? 1 : 0, changed, FALSE);
  for (INT_PTR i = 0; i < changed.GetSize(); ++i) slots.push_back(changed[i]);
  if (bAssign) RemoveSlots(slots, TdmSlots(true));
  AssignOutputs(slots, !bAssign);
  RecomputeMonitorSignals();
  UpdateAddButton();
}

int CStravelMonitorPage::InputPortCount(int nSlot) const {
  if (!m_pFrame || !m_pSheet) return 8;
  const CNX_AltrivonMatrixCard* pCard = m_pFrame->GetConfiguredCards()->FindCard(nSlot, CStravelRouter::kInputCard);
  const CStravelModule* pModule = pCard ? m_pSheet->GetModuleHelper().FindModule(pCard->GetCardClassID()) : nullptr;
  // The whole && chain is the condition. A slot gives 7 ports only if its input card has a known
  // module with non-zero support options and the frame's redundant path is 1; in all other cases,
  // an empty slot included, it gives 8.
  return pModule && pModule->GetSupportOptions() != 0 && m_pFrame->GetRedundantPath() == 1 ? 7 : 8;
}

// The single way by which slots enter or leave a row. Input and output slots go through the same
// call and differ only in the port kind recorded for them. slots, counts and changed run in
// parallel and need the same length; note that the call below takes changed before counts.
void CStravelMonitorPage::AssignSlotsToRow(CMatrixDisplayInfo& row, const std::vector<WORD>& slots, bool bOutputs,
                                           bool bRemove, const std::vector<WORD>& counts,
                                           const std::vector<BYTE>& changed) {
  row.UpdateInputBoardsWithKind(slots, changed, counts, bOutputs ? kPortFromOutputBoard : kPortFromInputBoard,
                                bRemove ? TRUE : FALSE);
}

void CStravelMonitorPage::AddInputsTo(CMatrixDisplayInfo& row, const std::vector<WORD>& slots, bool bRemove) const {
  std::vector<WORD> counts;
  for (WORD s : slots) counts.push_back(static_cast<WORD>(InputPortCount(s)));
  AssignSlotsToRow(row, slots, false, bRemove, counts, std::vector<BYTE>(slots.size(), 1));
}

// Every output slot counts 8 ports, but one whose card has back panel flags 14 is passed with 0 in
// changed, the same mark SetDualOutputPair uses for a covered slot. A slot without a card gets 1.
void CStravelMonitorPage::AddOutputsTo(CMatrixDisplayInfo& row, const std::vector<WORD>& slots, bool bRemove) const {
  std::vector<BYTE> changed;
  for (WORD s : slots) {
    const CNX_AltrivonMatrixCard* pCard =
        m_pFrame ? m_pFrame->GetConfiguredCards()->FindCard(s, CStravelRouter::kOutputCard) : nullptr;
    changed.push_back(pCard && pCard->GetBackPanelFlags() == 14 ? 0 : 1);
  }
  AssignSlotsToRow(row, slots, true, bRemove, std::vector<WORD>(slots.size(), 8), changed);
}

void CStravelMonitorPage::RefreshRowCells(const CMatrixDisplayInfo* pRow) {
  int nRow = -1;
  // The row is looked up by id because its position can shift through sorting and deletion.
  if (pRow && m_pList->FindRowByID(pRow->GetRowID(), nRow) && nRow >= 0) {
    m_pList->RefreshCell(nRow, kMatrixColInputs);
    m_pList->RefreshCell(nRow, kMatrixColOutputs);
  }
}

// Updates the current row, its count field and its cells, but neither the map nodes nor the signal
// numbers. Callers mark the nodes and run RecomputeMonitorSignals once both sides are done.
void CStravelMonitorPage::AssignInputs(const std::vector<WORD>& slots, bool bRemove) {
  if (!m_pCurrent) return;
  AddInputsTo(*m_pCurrent, slots, bRemove);
  UpdateCardCount(true);
  RefreshRowCells(m_pCurrent);
}

void CStravelMonitorPage::AssignOutputs(const std::vector<WORD>& slots, bool bRemove) {
  if (!m_pCurrent) return;
  AddOutputsTo(*m_pCurrent, slots, bRemove);
  UpdateCardCount(false);
  RefreshRowCells(m_pCurrent);
}

void CStravelMonitorPage::AssignInputsToRow(int nMatrixId, const std::vector<WORD>& slots, bool bRemove) {
  int nRow = -1;
  CMatrixDisplayInfo* row = m_pList->GetSafeHwnd() ? m_pList->FindRowByID(nMatrixId, nRow) : nullptr;
  if (!row) return;
  AssignSlotsToRow(*row, slots, false, bRemove, std::vector<WORD>(slots.size(), 8),
                   std::vector<BYTE>(slots.size(), 1));
  RefreshRowCells(row);
  // The map shows only the current row, so nodes are touched only when that is the row being
  // changed. They become selectable in both directions, whether the slot was added or removed.
  if (row == m_pCurrent) {
    for (WORD s : slots)
      if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(s)) {
        d->m_nAssigned = bRemove ? 0 : 1;
        d->m_nSelectable = 1;
      }
    m_pMap->Inputs().RedrawAll();
    UpdateCardCount(true);
  }
  RecomputeMonitorSignals();
  UpdateAddButton();
}

void CStravelMonitorPage::AssignOutputsToRow(int nMatrixId, const std::vector<WORD>& slots, bool bRemove) {
  int nRow = -1;
  CMatrixDisplayInfo* row = m_pList->GetSafeHwnd() ? m_pList->FindRowByID(nMatrixId, nRow) : nullptr;
  if (!row) return;
  AddOutputsTo(*row, slots, bRemove);
  RefreshRowCells(row);
  // As with the inputs, a change to a row that is not on display leaves the map alone.
  if (row == m_pCurrent) {
    for (WORD s : slots)
      if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) {
        d->m_nAssigned = bRemove ? 0 : 1;
        d->m_nSelectable = 1;
      }
    m_pMap->Outputs().RedrawAll();
    UpdateCardCount(false);
  }
  RecomputeMonitorSignals();
  UpdateAddButton();
}

// A row gets signal 2 as soon as it shares one physical port with any earlier row, and 1
// otherwise. If rows 0 and 1 both hold port 0 of board 0 and row 2 holds only board 3, the result
// is 1, 2, 1. A further row sharing that port also gets 2, never 3.
void CStravelMonitorPage::RecomputeMonitorSignals() {
  const std::vector<CMatrixDisplayInfo*> rows = GetRows();
  for (size_t r = 0; r < rows.size(); ++r) {
    int signal = 1;
    const CMatrixDisplayInfo& row = *rows[r];
    for (size_t i = 0; signal == 1 && i < row.GetInputPortKinds().size() && i < row.GetInputPorts().size(); ++i) {
      // Monitor inputs do not count as shared ports, so two rows may both have them and still keep
      // signal 1.
      if (row.GetInputPortKinds()[i] == kPortMonitorInput) continue;
      for (size_t e = 0; signal == 1 && e < r; ++e) {
        const CMatrixDisplayInfo& earlier = *rows[e];
        for (size_t j = 0; j < earlier.GetInputPortKinds().size() && j < earlier.GetInputPorts().size(); ++j)
          if (SamePort(row, i, earlier, j)) {
            signal = 2;
            break;
          }
      }
    }
    rows[r]->SetMarker(signal);
  }
  m_pList->RefreshColumn(kMatrixColMarker);
}

// ---------------------------------------------------------------------------
// The quick list

void CStravelMonitorPage::FillQuickList() {
  if (!m_pQuick->GetSafeHwnd()) return;
  m_pQuick->ResetContent();
  // Item data -1 stands for the whole frame; every other item carries the id of a matrix row.
  // OnQuickAssign tells them apart by this value.
  m_pQuick->SetItemData(m_pQuick->AddString("Entire Frame"), static_cast<DWORD_PTR>(-1));
  struct Entry {
    CString text;
    int id;
  };
  std::vector<Entry> entries;
  if (m_pSheet && m_pSheet->GetMatrixPage()) {
    for (const CMatrixDisplayInfo* row : m_pSheet->GetMatrixPage()->GetRows()) {
      const int kind = row->GetMatrixKind();
      // Rows of these four kinds are not offered for quick assignment.
      if (kind == 2 || kind == 5 || kind == 6 || kind == 8) continue;
      CString text;
      text.Format("%s  [%dx%d]%s", row->GetName().GetString(), static_cast<int>(row->GetInputPorts().size()),
                  static_cast<int>(row->GetOutputPorts().size()), "");
      entries.push_back({text, row->GetRowID()});
    }
  }
  const CSortHelper sorter(3);
  // Sorted before insertion so that "Entire Frame" stays on top; the list box is created without
  // LBS_SORT and keeps the order of adding. Equal texts stay in matrix page order.
  std::stable_sort(entries.begin(), entries.end(),
                   [&sorter](const Entry& a, const Entry& b) { return sorter.CompareText(a.text, b.text) < 0; });
  for (const Entry& e : entries) m_pQuick->SetItemData(m_pQuick->AddString(e.text), static_cast<DWORD_PTR>(e.id));
  // Clearing the list drops its selection without a selection notification, so the button has to
  // be disabled here.
  if (CWnd* p = GetDlgItem(IDC_ASSIGN)) p->EnableWindow(FALSE);
  if (CWnd* p = GetDlgItem(IDC_AUDIO_NOTE)) p->ShowWindow(SW_HIDE);
}

void CStravelMonitorPage::OnQuickAssign() {
  const int count = m_pQuick->GetSelCount();
  if (count <= 0) return;
  std::vector<int> chosen(static_cast<size_t>(count));
  m_pQuick->GetSelItems(count, chosen.data());
  // With no row selected, one is created on the fly. AddMonitorMatrix also selects it, which sets
  // m_pCurrent for the rest of this method. At the limit the user has to pick an existing row
  // instead.
  if (!m_pCurrent) {
    if (m_pList->GetItemCount() >= kMaxMonitors) {
      ShowMessageBox(this, "Please select a monitor matrix before assigning the physical I/O.", kEditingCaption, MB_OK);
      return;
    }
    if (!AddMonitorMatrix("")) return;
  }
  if (RefuseLinked()) return;
  std::vector<WORD> inputs, outputs;
  const int slots = m_pMap->GetLayout().nIOSlots;
  bool entire = false;
  // Choosing the whole frame overrides all other chosen entries.
  for (int item : chosen)
    if (static_cast<int>(m_pQuick->GetItemData(item)) == -1) entire = true;
  if (entire) {
    // Outputs are filled only for frame size 9, and stop one slot short. With 10 I/O slots that
    // gives inputs 0 to 9 and outputs 0 to 8; for other sizes the outputs stay empty.
    for (int s = 0; s < slots; ++s) inputs.push_back(static_cast<WORD>(s));
    if (m_nFrameSize == 9)
      for (int s = 0; s < slots - 1; ++s) outputs.push_back(static_cast<WORD>(s));
    // Slots that TdmSlots reports for either side are dropped from both lists, so a slot used as a
    // TDM output is not monitored as an input either.
    RemoveSlots(inputs, TdmSlots(false));
    RemoveSlots(inputs, TdmSlots(true));
    RemoveSlots(outputs, TdmSlots(false));
    RemoveSlots(outputs, TdmSlots(true));
  } else {
    // The slots of all chosen matrices are strung together, so a slot shared by two of them
    // appears twice.
    for (int item : chosen) {
      CWordArray ins, outs;
      if (m_pSheet) m_pSheet->GetMatrixSlots(static_cast<int>(m_pQuick->GetItemData(item)), ins, outs);
      for (INT_PTR i = 0; i < ins.GetSize(); ++i) inputs.push_back(ins[i]);
      for (INT_PTR i = 0; i < outs.GetSize(); ++i) outputs.push_back(outs[i]);
    }
  }
  // Old selections go first, so that in the end only the slots assigned here are highlighted.
  m_pMap->DeselectAll();
  // Sets one flag on the node of each slot, selected or assigned, and passes over slots that have
  // no node in the column.
  auto mark = [](CRNodeListContainer& column, const std::vector<WORD>& list, bool select) {
    for (WORD s : list)
      if (CRNodeData* d = column.FindNodeByValue(s)) {
        if (select) d->m_nSelected = 1;
        else d->m_nAssigned = 1;
      }
    column.RedrawAll();
  };
  if (m_nAddMode != 2) {
    mark(m_pMap->Inputs(), inputs, false);
    AssignInputs(inputs, false);
  }
  if (m_nAddMode != 1) {
    mark(m_pMap->Outputs(), outputs, false);
    AssignOutputs(outputs, false);
  }
  // A second pass, after the rows have been updated, highlights the slots just assigned.
  if (m_nAddMode != 2) mark(m_pMap->Inputs(), inputs, true);
  if (m_nAddMode != 1) mark(m_pMap->Outputs(), outputs, true);
  RecomputeMonitorSignals();
  m_pMap->ScrollToShow(inputs, outputs);
}

// ---------------------------------------------------------------------------
// Adding, renaming and deleting

CMatrixDisplayInfo* CStravelMonitorPage::AddMonitorMatrix(LPCTSTR lpszName) {
  const int rows = m_pList->GetItemCount();
  if (rows > kMaxMonitors - 1) {
    ShowMessageBox(this, "Stravel frame can support only up to 4 monitor matrices.", "Monitor Matrix",
                   MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  CString name = lpszName ? lpszName : "";
  if (name.IsEmpty()) {
    const std::vector<CMatrixDisplayInfo*> all = GetRows();
    // Starts at the row count plus one and counts up until the name is free. With "Monitor 1" and
    // "Monitor 3" left, the first try is "Monitor 3", which clashes, so the new row becomes
    // "Monitor 4". A name passed in by the caller is used without this check.
    int number = rows + 1;
    bool clash = true;
    while (clash) {
      name.Format("Monitor %d", number);
      clash = std::any_of(all.begin(), all.end(), [&name](const CMatrixDisplayInfo* r) { return r->GetName() == name; });
      if (clash) ++number;
    }
  }
  auto* row = new CMatrixDisplayInfo;
  row->InitMonitorRow(rows, name);
  // The id comes from the sheet, which also had the ids of the loaded matrices reserved; without a
  // sheet the row count serves instead.
  row->SetRowID(m_pSheet ? m_pSheet->AllocateRowId() : rows);
  const int nRow = m_pList->AddInfo(row, TRUE);
  // The list allows multiple selection, so every row is deselected before the new one is selected.
  for (int i = 0; i < m_pList->GetItemCount(); ++i) m_pList->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  m_pList->SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Called directly so that m_pCurrent is the new row on return. OnQuickAssign and
  // ImportMonitorMatrices rely on this when they go on to assign slots.
  OnSelectionChanged();
  UpdateAddButton();
  UpdateDeleteButtons();
  return row;
}

LRESULT CStravelMonitorPage::OnCellEdited(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
  if (wParam != IDC_LIST || !pInfo) return 1;
  // Only a change of name needs follow-up work. The row index is range-checked below before its
  // item data is read.
  if (m_pList->GetColumnID(pInfo->item.iSubItem) != kMatrixColName) return 1;
  const int nRow = pInfo->item.iItem;
  auto* row = nRow >= 0 && nRow < m_pList->GetItemCount()
                  ? reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(nRow))
                  : nullptr;
  if (!row) return 1;
  row->ApplyNameToComponent();
  if (row == m_pCurrent) SetDlgItemText(IDC_ROW_NAME, row->GetName());
  return 1;
}

// Has to run before rows are deleted: it gives up the row's slots in the map and drops the
// pointers that would otherwise be left dangling.
void CStravelMonitorPage::ReleaseAndClear() {
  m_pMap->ReleaseRowSlots(false);
  m_pCurrent = nullptr;
  m_pContextNode = nullptr;
  for (int id : {IDC_ROW_NAME, IDC_OUTPUT_COUNT, IDC_INPUT_COUNT}) SetDlgItemText(id, "");
}

void CStravelMonitorPage::DeleteRow(int nRow) {
  if (nRow < 0 || nRow >= m_pList->GetItemCount()) return;
  ReleaseAndClear();
  m_pList->DeleteRow(nRow);
  const std::vector<CMatrixDisplayInfo*> rows = GetRows();
  // Closes the gap left by the deletion: card indexes 0, 2, 3 become 0, 1, 2. ApplyToFrame stores
  // this index as the connector.
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->SetCardIndex(static_cast<int>(i));
  m_pList->RefreshColumn(kMatrixColCard);
  // A row that shared ports only with the deleted one can now fall back from signal 2 to 1.
  RecomputeMonitorSignals();
  UpdateAddButton();
  UpdateDeleteButtons();
}

void CStravelMonitorPage::OnDelete() {
  int nRow = -1;
  CMatrixDisplayInfo* row = m_pList->GetSelectedInfo(nRow);
  if (!row) {
    ShowMessageBox(this, kSelectMatrix, "Delete Matrix", MB_OK | MB_ICONWARNING);
    return;
  }
  if (ShowMessageBox(this, "You are about to delete a monitor matrix.\nAre you sure you want to continue?",
                     "Delete Monitor Matrix", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Read before the deletion, as the row must not be used afterwards. A linked row may be deleted
  // here although its slots cannot be edited, and the sheet is then told to undo the link.
  const int linked = row->GetAuxValue1();
  DeleteRow(nRow);
  if (m_pSheet && linked != -1) m_pSheet->UnlinkMonitorMatrix(linked);
}

void CStravelMonitorPage::OnDeleteAll() {
  if (m_pList->GetItemCount() == 0) return;
  if (ShowMessageBox(this, "You are about to delete all monitor matrices.\nAre you sure you want to continue?",
                     "Delete Monitor Matrix", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  ReleaseAndClear();
  m_pList->DeleteAllInfos();
  UpdateAddButton();
  UpdateDeleteButtons();
  // The linked rows are gone with the others, so the matrix page has to forget all its links.
  if (m_pSheet && m_pSheet->GetMatrixPage()) m_pSheet->GetMatrixPage()->ClearMonitorLinks();
}

void CStravelMonitorPage::OnAdvanced() {
  int nRow = -1;
  CMatrixDisplayInfo* row = m_pList->GetSelectedInfo(nRow);
  // A double click also leads here, and it can land on an empty part of the list, so the disabled
  // button alone does not rule out a missing row.
  if (!row) {
    ShowMessageBox(this, "Please select a monitor matrix.", "Partition Matrix", MB_OK | MB_ICONWARNING);
    return;
  }
  // FALSE opens the form that can be edited. The dialog works on the row itself but changes it
  // only on OK, and it needs the cards before DoModal starts it.
  CStravelMonitorMatrixDlg dlg(FALSE, row, this);
  if (m_pFrame) dlg.SetCards(*m_pFrame->GetConfiguredCards());
  dlg.DoModal();
  if (CWnd* p = GetDlgItem(IDC_ADVANCED)) p->SetFocus();
}

void CStravelMonitorPage::ImportMonitorMatrices(const std::vector<const CMatrixDisplayInfo*>& rows) {
  if (!m_pList->GetSafeHwnd()) return;
  for (const CMatrixDisplayInfo* source : rows) {
    // Skips null entries, rows with a negative card index and linked rows.
    if (!source || source->GetCardIndex() < 0 || source->GetAuxValue1() != -1) continue;
    CMatrixDisplayInfo* row = AddMonitorMatrix(source->GetName());
    // A null row means the limit has been reached, so trying the remaining sources would only
    // repeat the warning.
    if (!row) break;
    row->SetColor(source->GetColor());
    row->SetFormat(source->GetFormat());
    row->SetMixedFormat(source->IsMixedFormat());
    row->SetLevel(source->GetLevel());
    row->SetFirstInput(source->GetFirstInput());
    row->SetFirstOutput(source->GetFirstOutput());
    row->SetAuxValue2(source->GetAuxValue2());
    // AddMonitorMatrix has made the new row current, so the map shows it and AssignInputs and
    // AssignOutputs write to it. The nodes are marked here because those two do not do it.
    auto assign = [](CRNodeListContainer& column, const std::vector<WORD>& slots) {
      for (WORD s : slots)
        if (CRNodeData* d = column.FindNodeByValue(s)) d->m_nAssigned = 1;
      column.RedrawAll();
    };
    assign(m_pMap->Inputs(), source->GetInputBoardSlots());
    AssignInputs(source->GetInputBoardSlots(), false);
    assign(m_pMap->Outputs(), source->GetOutputBoardSlots());
    AssignOutputs(source->GetOutputBoardSlots(), false);
    CNX_Component* mine = row->GetComponentManager()->GetComponent(0);
    const CNX_Component* theirs = source->GetComponentManager()->GetComponent(0);
    // Compared only after the slots are assigned, when the port counts are final. The whole
    // component set is copied only if both counts match. They can differ: two input slots give 16
    // ports at 8 each but 14 where InputPortCount answers 7. Then just colour, level and offsets
    // of the first component are taken over.
    if (row->GetInputPorts().size() == source->GetInputPorts().size() &&
        row->GetOutputPorts().size() == source->GetOutputPorts().size()) {
      *row->GetComponentManager() = *source->GetComponentManager();
    } else if (mine && theirs) {
      mine->SetColor(theirs->GetColor());
      mine->SetLevel(theirs->GetLevel());
      mine->SetFirstInput(theirs->GetFirstInput());
      mine->SetFirstOutput(theirs->GetFirstOutput());
    } else if (mine) {
      // The source has no first component, so the level and offsets of its row are used instead.
      mine->SetLevel(source->GetLevel());
      mine->SetFirstInput(source->GetFirstInput());
      mine->SetFirstOutput(source->GetFirstOutput());
    }
  }
  RecomputeMonitorSignals();
  if (m_pCurrent) m_pMap->ScrollToShow(m_pCurrent->GetInputBoardSlots(), m_pCurrent->GetOutputBoardSlots());
}

void CStravelMonitorPage::RefreshInputPortKinds() {
  for (CMatrixDisplayInfo* row : GetRows()) {
    // Taken as a copy, because AddInputsTo changes the very row this list belongs to. Adding the
    // same slots again applies the port counts that InputPortCount gives now.
    const std::vector<WORD> slots = row->GetInputBoardSlots();
    AddInputsTo(*row, slots, false);
    RefreshRowCells(row);
  }
  if (m_pCurrent) UpdateCardCount(true);
  RecomputeMonitorSignals();
}

void CStravelMonitorPage::GetMonitorMatrixNames(CStringArray& names) const {
  names.RemoveAll();
  for (const CMatrixDisplayInfo* row : GetRows()) names.Add(row->GetName());
}

// ---------------------------------------------------------------------------
// Relays of the matrix page

int CStravelMonitorPage::CreateLinkedMonitorMatrix(int nMatrixId, const CWordArray& inputs,
                                                   const CWordArray& outputs) {
  // Returns the id of the new row, which RemoveLinkedMonitorMatrix takes later, or -1 if the list
  // has no window or the limit is reached.
  if (!m_pList->GetSafeHwnd()) return -1;
  // An empty name makes AddMonitorMatrix choose a "Monitor n" name.
  CMatrixDisplayInfo* row = AddMonitorMatrix(m_pSheet ? m_pSheet->GetMatrixName(nMatrixId) : CString());
  if (!row) return -1;
  std::vector<WORD> ins, outs;
  for (INT_PTR i = 0; i < inputs.GetSize(); ++i) ins.push_back(inputs[i]);
  for (INT_PTR i = 0; i < outputs.GetSize(); ++i) outs.push_back(outputs[i]);
  AddInputsTo(*row, ins, false);
  AddOutputsTo(*row, outs, false);
  row->SetAuxValue1(nMatrixId);
  // AddMonitorMatrix selected the row while it still had no slots. With m_pCurrent unchanged,
  // OnSelectionChanged would see the same id and return early; clearing it forces the new slots
  // and counts to be shown.
  m_pCurrent = nullptr;
  OnSelectionChanged();
  RecomputeMonitorSignals();
  return row->GetRowID();
}

// Called on behalf of the matrix page, so unlike OnDelete it neither asks the user nor reports the
// unlinking to the sheet. An unknown id does nothing.
void CStravelMonitorPage::RemoveLinkedMonitorMatrix(int nRowId) {
  int nRow = -1;
  if (m_pList->GetSafeHwnd() && m_pList->FindRowByID(nRowId, nRow) && nRow >= 0) DeleteRow(nRow);
}

void CStravelMonitorPage::SetDualOutputPair(int nFirst, int nSecond, bool bPair) {
  // The covered slot of a pair has no ports in any monitor matrix.
  for (CMatrixDisplayInfo* row : GetRows()) {
    const std::vector<WORD>& outs = row->GetOutputBoardSlots();
    // Either slot of the pair is enough to bring a row in; rows with neither are left alone.
    if (std::find(outs.begin(), outs.end(), nFirst) == outs.end() &&
        std::find(outs.begin(), outs.end(), nSecond) == outs.end())
      continue;
    const std::vector<WORD> first{static_cast<WORD>(nFirst)};
    // When pairing, nFirst is taken out together with its ports and put back with 0 in changed, so
    // the row keeps the slot but none of its ports. When the pair is undone, adding it with 1
    // brings the ports back.
    if (bPair) {
      AssignSlotsToRow(*row, first, true, true, {8}, {1});
      AssignSlotsToRow(*row, first, true, false, {8}, {0});
    } else {
      AssignSlotsToRow(*row, first, true, false, {8}, {1});
    }
    RefreshRowCells(row);
  }
}

// ---------------------------------------------------------------------------
// Checking and storing

void CStravelMonitorPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // The check runs only while saving, on the visible page, in an editing sheet whose OK was
  // pressed. Any other exchange passes without it.
  if (!pDX->m_bSaveAndValidate || !IsWindowVisible() || !m_pSheet) return;
  if (!m_pSheet->IsEditing() || !m_pSheet->IsOkPressed()) return;
  // Cleared before the check, so a failed attempt needs a new press of OK before the rows are
  // validated again.
  m_pSheet->ClearOkPressed();
  CString message;
  if (!m_pSheet->ValidateMatrixRows(message)) {
    ShowMessageBox(this, CStravelEditSheet::kNoMatrixMessage, "Monitor Matrix Edit - Invalid Data",
                   MB_OK | MB_ICONWARNING);
    // The focus moves first, since Fail ends the exchange; OnOK and OnWizardFinish then stop on
    // the failed UpdateData and store nothing.
    m_pList->SetFocus();
    pDX->Fail();
  }
}

void CStravelMonitorPage::OnOK() {
  // A page that was never opened has no window and nothing to store.
  if (!GetSafeHwnd()) return;
  if (!UpdateData(TRUE)) return;
  ApplyToFrame();
}

BOOL CStravelMonitorPage::OnWizardFinish() {
  if (!UpdateData(TRUE)) return FALSE;
  // Storing is left to the sheet, which applies the wizard's pages; ApplyToFrame is not called
  // from here. Returning FALSE above keeps the wizard open.
  if (m_pSheet) m_pSheet->ApplyWizardPages();
  return CPropertyPage::OnWizardFinish();
}

void CStravelMonitorPage::ApplyToFrame() {
  if (!m_pFrame || !m_pFrame->GetMatrixManager() || !m_pList->GetSafeHwnd()) return;
  stravelrows::ApplyRows(*m_pFrame->GetMatrixManager(), GetRows(), true, nullptr,
                         [](const CMatrixDisplayInfo& row, CNX_Matrix& matrix, bool bCreated) {
                           // This flag is what LoadMonitorMatrices looks for when the page is
                           // opened again.
                           matrix.SetOutputMonitoring(1);
                           // A stored 0 reads as a real signal: an unchanged
                           // matrix keeps it.
                           const int signal = row.GetMarker() == 2 ? 2 : 1;
                           // The signals are compared only as "2 or not 2". A stored 0 against a
                           // row marker of 1 therefore counts as equal, and if format and
                           // connector agree too, nothing is written.
                           const bool same = (matrix.GetBncOutputMonitoringUsed() == 2) == (signal == 2) &&
                                             matrix.GetBncOutputMonitoringSignalFormat() == kSignalTypeNone &&
                                             matrix.GetBncOutputMonitoringConnector() == row.GetCardIndex();
                           if (bCreated || !same)
                             matrix.SetBncOutputMonitoring(signal, kSignalTypeNone, row.GetCardIndex());
                           // The link and the initial source travel in the row's two auxiliary
                           // values; -1 in the first means no link.
                           matrix.SetLinkedMatrixID(row.GetAuxValue1());
                           matrix.SetInitSourceMode(row.GetAuxValue2());
                           matrix.SetAlarmType(0);
                         });
}

void CStravelMonitorPage::ResetForFrameSize(bool bReset) {
  if (m_pList->GetSafeHwnd()) m_pList->DeleteAllInfos();
  // The pointers are cleared ahead of the window check, so they never outlast the deleted rows
  // even if the method returns early.
  m_pCurrent = nullptr;
  m_pContextNode = nullptr;
  m_nContextColumn = 0;
  if (!GetSafeHwnd() || !m_pFrame) return;
  m_pMap->SetScrollPos(0);
  // A new size needs new nodes, while at the same size the existing ones are only reset, and only
  // on request. Recording the size here spares OnSetActive a second rebuild.
  if (m_pFrame->GetFrameSize() != m_nFrameSize) {
    m_nFrameSize = m_pFrame->GetFrameSize();
    ApplyFrameSize();
    CreateSlotMap();
  } else if (bReset) {
    m_pMap->ResetNodes();
  }
  for (int id : {IDC_ROW_NAME, IDC_OUTPUT_COUNT, IDC_INPUT_COUNT}) SetDlgItemText(id, "");
  UpdateAddButton();
  UpdateDeleteButtons();
}
