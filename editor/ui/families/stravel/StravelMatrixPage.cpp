/*
 * Runs the page that lists a frame's matrices and shows the slots of the chosen one on a slot map.
 * The frame's matrices are copied into display rows when the page opens, and OnOK writes the rows
 * back through ApplyRowsToFrame. ShowCurrentRow ties list and map together: it sets m_pCurrent, on
 * which the buttons, menus and node clicks depend. Menu commands come back through OnCommand and
 * find the slot they were opened on in m_pClickedNode and m_nMenuOrigin. When the frame size
 * changes, the slot panels are rebuilt, after which old node pointers must not be used.
 */
#include "editor/ui/families/stravel/StravelMatrixPage.h"

#include <algorithm>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixRows.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

IMPLEMENT_DYNAMIC(CStravelMatrixPage, CPropertyPage)

namespace {

using MPage = CStravelMatrixPage;

// Built on the first call and then shared by all instances of the page. The caption names the 28RU
// frame until ShowFrameLayout sets the text for the real size, and the two group boxes start at
// the same place.
const DialogTemplate& MatrixTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      MPage::IDD,
      "Configured Matrices",
      455,
      320,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("Stravel Matrix Configuration for 28RU frame:", MPage::IDC_CAPTION, 7, 4, 200, 9),
          CONTROL("", MPage::IDC_LIST, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 7, 16, 226,
                  200),
          LTEXT("Slot", MPage::IDC_SLOT_LABEL, 210, 6, 20, 9),
          LTEXT("Output", MPage::IDC_OUTPUT_LABEL, 232, 6, 60, 9),
          LTEXT("Input", MPage::IDC_INPUT_LABEL, 330, 6, 60, 9),
          LTEXT("Selected Matrix:", IDC_STATIC, 7, 222, 60, 9),
          EDITTEXT(MPage::IDC_ROW_NAME, 70, 220, 163, 12, ES_AUTOHSCROLL | ES_READONLY),
          PUSHBUTTON("Add...", MPage::IDC_ADD, 7, 238, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", MPage::IDC_DELETE, 65, 238, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Delete All", MPage::IDC_DELETE_ALL, 123, 238, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Advanced...", MPage::IDC_ADVANCED, 180, 238, 53, 14, WS_TABSTOP),
          PUSHBUTTON("Test...", MPage::IDC_TEST, 7, 300, 40, 14, 0),
          EDITTEXT(MPage::IDC_OUTPUT_COUNT, 232, 300, 60, 12, ES_READONLY),
          EDITTEXT(MPage::IDC_INPUT_COUNT, 330, 300, 60, 12, ES_READONLY),
          GROUPBOX("Control Components", MPage::IDC_CONTROL_GROUP, 7, 256, 226, 60),
          GROUPBOX("Control Components", MPage::IDC_COMPACT_GROUP, 7, 256, 160, 60),
      }};
  return t;
}

// Sizes 6, 7 and 9 have their own text; 8 and any unknown size fall to the 28RU caption.
LPCTSTR CaptionFor(int nSize) {
  switch (nSize) {
    case 6: return "Stravel Matrix Configuration for 9RU frame:";
    case 7: return "Stravel Matrix Configuration for 15RU frame:";
    case 9: return "Stravel Matrix Configuration for 5RU frame:";
    default: return "Stravel Matrix Configuration for 28RU frame:";
  }
}

// Kind 5 belongs to both groups below. Such a row therefore counts as TDM in the crosspoint usage
// and is also spared the output card check of CheckRowCardClasses.
bool IsTdmKind(int nKind) { return nKind == 2 || nKind == 5; }
bool IsPallastoKind(int nKind) { return nKind == 4 || nKind == 5 || nKind == 6 || nKind == 8; }

}  // namespace

CStravelMatrixPage::CStravelMatrixPage(CStravelEditSheet* pSheet)
    : CPropertyPage(MatrixTemplate()),
      m_pSheet(pSheet),
      m_pList(std::make_unique<CMatrixListCtrl>()),
      m_pMap(std::make_unique<CStravelSlotMap>()),
      m_pControls(std::make_unique<CRCtrlNodeListContainer>()) {
  // The three notices share one handler, with the code captured by value. A mere item change must
  // not take the focus, since it can come from a selection made by the program and not by the
  // user.
  for (UINT code : {static_cast<UINT>(NM_CLICK), static_cast<UINT>(NM_RCLICK), static_cast<UINT>(LVN_ITEMCHANGED)})
    MapNotify(code, IDC_LIST, std::function<void(NMHDR*, LRESULT*)>([this, code](NMHDR*, LRESULT* r) {
                // A click puts the focus on the list, as the list box of the
                // window system does, before any in-place editor asks.
                if (code != static_cast<UINT>(LVN_ITEMCHANGED) && CWnd::GetFocus() != m_pList.get()) m_pList->SetFocus();
                // One click can bring several of these notices. That costs little, because
                // ShowCurrentRow stops early while the row stays the same.
                ShowCurrentRow();
                if (r) *r = 0;
              }));
  // A double-click does the same as the Advanced button.
  MapNotify(NM_DBLCLK, IDC_LIST, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT* r) {
              OnPartitionMatrix();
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
  // Clicks on crosspoint nodes are answered and dropped; crosspoint usage is computed from the
  // rows, not chosen by hand.
  MapMessage(CStravelSlotMap::WM_XPOINT_NODE, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT { return 0; }));
  MapMessage(WM_MATRIXLIST_GETCHOICES, &CStravelMatrixPage::OnFormatChoices);
  MapMessage(WM_MATRIXLIST_CELLEDITED, &CStravelMatrixPage::OnCellEdited);
  // Help is passed on to the sheet by a posted message, and the 1 marks the request as handled
  // here.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return 1;
             }));
}

CStravelMatrixPage::~CStravelMatrixPage() = default;

// ---------------------------------------------------------------------------
// Opening

BOOL CStravelMatrixPage::OnInitDialog() {
  // The base call comes first, so that the controls exist when they are looked up below.
  CPropertyPage::OnInitDialog();
  // The list of the template becomes m_pList here. This has to precede LoadMatrixRows, and GetRows
  // returns nothing until the list has a window.
  m_pList->SubclassDlgItem(IDC_LIST, this);
  if (CWnd* p = GetDlgItem(IDC_TEST)) p->ShowWindow(SW_HIDE);
  // Without a frame there is nothing to edit: the controls are switched off and no slot panels are
  // built, which later methods check for with IsBuilt or m_pFrame.
  if (!m_pFrame) {
    for (int id : {IDC_ADD, IDC_DELETE, IDC_DELETE_ALL, IDC_ADVANCED, IDC_LIST})
      if (CWnd* p = GetDlgItem(id)) p->EnableWindow(FALSE);
  } else {
    // The order matters: the panels depend on m_nFrameSize, and MarkMatrixSlots needs both the
    // loaded rows and the finished nodes. ShowCurrentRow is called after SelectRow so that the
    // buttons are also set when the list is empty.
    LoadMatrixRows();
    m_nFrameSize = m_pFrame->GetFrameSize();
    ShowFrameLayout();
    BuildSlotPanels();
    MarkMatrixSlots(true);
    SelectRow(0);
    ShowCurrentRow();
    UpdateCrosspointUsage();
  }
  if (CWinApp* app = AfxGetApp()) {
    // Both values are 0 if the profile has no entry, so the warnings are on by default.
    m_nDualAddWarnOff = app->GetProfileInt(CStravelEditSheet::kProfileSection, "DisableDualOutputAddWarn", 0);
    m_nDualRemoveWarnOff = app->GetProfileInt(CStravelEditSheet::kProfileSection, "DisableDualOutputRemoveWarn", 0);
  }
  SetDlgItemText(IDC_ADVANCED, "Advanced...");
  return TRUE;
}

void CStravelMatrixPage::LoadMatrixRows() {
  CRect rc;
  m_pList->GetClientRect(&rc);
  // The three lists go together by position: column, then the way its cell is edited. Name takes
  // text and format a choice; the others cannot be edited in place.
  m_pList->SetupColumns({kMatrixColType, kMatrixColName, kMatrixColInputs, kMatrixColOutputs, kMatrixColFormat,
                         kMatrixColPartition},
                        {kMatrixEditNone, kMatrixEditText, kMatrixEditNone, kMatrixEditNone, kMatrixEditChoice,
                         kMatrixEditNone},
                        LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  const CNX_MatrixManager* pMatrices = m_pFrame->GetMatrixManager();
  for (int i = 0; pMatrices && i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (!pMatrix) continue;
    // Reserved before the monitoring matrices are skipped, so that their IDs are held too although
    // they get no row.
    if (m_pSheet) m_pSheet->ReserveRowId(pMatrix->GetMatrixID());
    if (pMatrix->IsOutputMonitoring() != 0) continue;
    auto* row = new CMatrixDisplayInfo;
    stravelrows::FillRowFromMatrix(*row, *pMatrix, false);
    // The check does more than report mixed cards: it may also set the row's format from them. It
    // therefore runs before the row is put in the list.
    row->SetMixedFormat(CheckRowCardClasses(*row));
    m_pList->AddInfo(row, TRUE);
  }
}

void CStravelMatrixPage::ShowFrameLayout() { SetDlgItemText(IDC_CAPTION, CaptionFor(m_nFrameSize)); }

void CStravelMatrixPage::BuildSlotPanels() {
  // The node widgets are made anew: a menu's node is gone.
  m_pClickedNode = nullptr;
  m_pMap->BuildBesideList(this, m_pFrame, m_pSheet ? &m_pSheet->GetModuleHelper() : nullptr, true);
  // Frame size 9 has the compact set of 8 control positions, the others use 12.
  const bool small = m_nFrameSize == 9;
  slotmap::CreateControlColumn(this, *m_pControls, small, kControlFirst);
  auto* pList = new CRNodeListData;
  const slotmap::ControlPosition* first = small ? slotmap::kCompactControlPositions : slotmap::kControlPositions;
  const int nodes = small ? 8 : 12;
  for (int i = 0; i < nodes; ++i) {
    auto* d = new CRNodeData;
    d->m_nValue = first[i].value;
    // Spacer positions take up room in the column but cannot be selected.
    d->m_nSelectable = first[i].value != slotmap::kSpacerPosition ? 1 : 0;
    d->m_strCaption = first[i].type;
    d->m_strTip = first[i].tip;
    pList->Add(d);
  }
  m_pControls->SetListData(pList);
  m_pControls->RefreshAllTexts();
  m_pControls->ShowAll(SW_SHOW);
}

void CStravelMatrixPage::MarkMatrixSlots(bool bFrameMatrices) {
  // Input slots may serve several matrices; an output slot serves one.
  auto mark = [this](const std::vector<WORD>& ins, const std::vector<WORD>& outs) {
    // A slot without a node on the map is passed over. The rows are marked first, then the frame's
    // own matrices if asked for.
    for (WORD s : ins)
      if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(s)) d->m_nSelectable = 1;
    for (WORD s : outs)
      if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) d->m_nSelectable = 0;
  };
  for (CMatrixDisplayInfo* row : GetRows()) mark(row->GetInputBoardSlots(), row->GetOutputBoardSlots());
  // The frame's matrices count at opening. After a change of frame size the caller passes false,
  // and the slots of the rows alone are marked.
  const CNX_MatrixManager* pMatrices = bFrameMatrices && m_pFrame ? m_pFrame->GetMatrixManager() : nullptr;
  for (int i = 0; pMatrices && i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    // Output monitoring matrices and those of kind 1 are left out here; a kind 1 matrix is still
    // marked if it has a row in the list.
    if (!pMatrix || pMatrix->IsOutputMonitoring() != 0 || pMatrix->GetMatrixSize()->GetMatrixKind() == 1) continue;
    std::vector<WORD> ins, outs;
    pMatrix->GetMatrixSize()->GetInputBoardSlots(ins);
    pMatrix->GetMatrixSize()->GetOutputBoardSlots(outs);
    mark(ins, outs);
  }
  // Only node data was changed above, so both columns are redrawn once at the end.
  m_pMap->Inputs().RedrawAll();
  m_pMap->Outputs().RedrawAll();
}

void CStravelMatrixPage::SelectRow(int nRow) {
  // Ignoring a row out of range lets callers use SelectRow(0) without asking whether the list is
  // empty.
  if (nRow < 0 || nRow >= m_pList->GetItemCount()) return;
  m_pList->SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

BOOL CStravelMatrixPage::OnSetActive() {
  // The frame size may have changed while another page was in front, so it is compared with the
  // size the panels were built for.
  if (m_pFrame && m_pFrame->GetFrameSize() != m_nFrameSize) {
    m_nFrameSize = m_pFrame->GetFrameSize();
    ShowFrameLayout();
    BuildSlotPanels();
    MarkMatrixSlots(false);
    // Clearing the current row forces a full refresh: ShowCurrentRow would otherwise recognise the
    // same row ID and leave the newly built map without its marks.
    m_pCurrent = nullptr;
    SelectRow(0);
    ShowCurrentRow();
    UpdateCrosspointUsage();
  } else if (!m_nFirstActivation) {
    // Skipped on the first activation, since OnInitDialog has just built the map. Later visits
    // refresh it because cards may have changed meanwhile.
    RefreshSlotToolTips();
  }
  m_nFirstActivation = 0;
  // Back and Next belong to the wizard form of the sheet, not to the editing one.
  if (m_pSheet && !m_pSheet->IsEditing()) m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

// ---------------------------------------------------------------------------
// Leaving and storing

void CStravelMatrixPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  // Checks are made only when data is being saved, and only with a frame to save to.
  if (!pDX->m_bSaveAndValidate || !m_pFrame) return;
  // Only a page the user sees is checked (the sheet makes every page once
  // before it shows).
  const bool visible = IsWindowVisible() && (!m_pSheet || m_pSheet->IsWindowVisible());
  if (!visible) return;
  // Going back must be possible with an incomplete page. OnWizardBack sets the flag and it is used
  // up here, so the next save is checked again.
  if (m_nBackPressed) {
    m_nBackPressed = 0;
    return;
  }
  CString message;
  if (!ValidateRows(message)) {
    // Message and focus come before Fail, which in MFC leaves the exchange by an exception;
    // nothing after it would run.
    ShowMessageBox(this, message, kInvalidCaption, MB_OK | MB_ICONWARNING);
    m_pList->SetFocus();
    pDX->Fail();
  }
}

// Returns 1 if the page may be left, else 0 with the text to show. The first problem found ends
// the search, so the user sees one message at a time. An empty list is refused.
int CStravelMatrixPage::ValidateRows(CString& strMessage) const {
  const std::vector<CMatrixDisplayInfo*> rows = GetRows();
  if (rows.empty()) {
    strMessage = CStravelEditSheet::kNoMatrixMessage;
    return 0;
  }
  for (const CMatrixDisplayInfo* row : rows) {
    // A row without a component manager passes this test. One component with no inputs or no
    // outputs is enough to refuse the row.
    const CNX_ComponentManager* pComponents = row->GetComponentManager();
    for (int c = 0; pComponents && c < pComponents->GetCount(); ++c) {
      const CNX_Component* pComponent = pComponents->GetComponent(c);
      if (pComponent && (pComponent->GetInputCount() <= 0 || pComponent->GetOutputCount() <= 0)) {
        strMessage.Format("Matrix, %s, has one or more components with invalid input and output size.",
                          row->GetName().GetString());
        return 0;
      }
    }
  }
  return 1;
}

LRESULT CStravelMatrixPage::OnWizardBack() {
  // Set just for a visible page, because DoDataExchange returns before it reads the flag when the
  // page is hidden, and a stale flag would skip a later check.
  if (IsWindowVisible()) m_nBackPressed = 1;
  return 0;
}

// In MFC a 0 lets the wizard go on to the next page.
LRESULT CStravelMatrixPage::OnWizardNext() { return 0; }

BOOL CStravelMatrixPage::OnWizardFinish() {
  // The pages are applied before the base finishes the wizard, while their windows still hold the
  // data.
  if (m_pSheet) m_pSheet->ApplyWizardPages();
  return CPropertyPage::OnWizardFinish();
}

void CStravelMatrixPage::OnOK() {
  // A page whose window was never made has loaded no rows. Without this test an empty set of rows
  // would be applied to a frame that may well have matrices.
  if (!GetSafeHwnd()) return;
  ApplyRowsToFrame();
}

// The pointers are the list's own item data in display order, not copies. Changes through them
// change the rows, and they are void after DeleteAllInfos, so callers should not keep them.
std::vector<CMatrixDisplayInfo*> CStravelMatrixPage::GetRows() const {
  std::vector<CMatrixDisplayInfo*> rows;
  if (!m_pList->GetSafeHwnd()) return rows;
  for (int i = 0; i < m_pList->GetItemCount(); ++i)
    if (auto* p = reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(i))) rows.push_back(p);
  return rows;
}

void CStravelMatrixPage::ApplyRowsToFrame() {
  if (!m_pFrame || !m_pFrame->GetMatrixManager()) return;
  CNX_MatrixManager& matrices = *m_pFrame->GetMatrixManager();
  // Removed matrix indexes are noted only for a frame with tie lines; the first callback does
  // nothing otherwise.
  const bool tieLines = m_pFrame->HasTieLines() != FALSE;
  stravelrows::ApplyRows(
      matrices, GetRows(), false,
      [&matrices, tieLines](int nIndex) {
        if (tieLines) matrices.AddRemovedMatrixIndex(nIndex);
      },
      [](const CMatrixDisplayInfo& row, CNX_Matrix& matrix, bool) {
        matrix.SetLinkedMatrixID(row.GetAuxValue1());
        matrix.SetInitSourceMode(row.GetAuxValue2());
        matrix.SetAlarmType(0);
      });
}

// ---------------------------------------------------------------------------
// Operations of the sheet

void CStravelMatrixPage::ResetRows(bool bRebuild) {
  if (m_pList->GetSafeHwnd()) m_pList->DeleteAllInfos();
  // m_pCurrent points to a row that has just been deleted and the clicked node may belong to a
  // panel about to be rebuilt, so both are cleared before anything else can use them.
  m_pCurrent = nullptr;
  m_pClickedNode = nullptr;
  m_nMenuOrigin = 0;
  if (!GetSafeHwnd() || !m_pFrame) return;
  m_pMap->SetScrollPos(0);
  // A changed frame size rebuilds the panels whatever bRebuild says, since the old nodes do not
  // fit the new slots. bRebuild decides only whether panels of the right size are reset.
  if (m_pFrame->GetFrameSize() != m_nFrameSize) {
    m_nFrameSize = m_pFrame->GetFrameSize();
    ShowFrameLayout();
    BuildSlotPanels();
  } else if (bRebuild) {
    m_pMap->ResetNodes();
  }
  ClearCurrentRowDisplay();
}

void CStravelMatrixPage::ClearCurrentRowDisplay() {
  if (!GetSafeHwnd()) return;
  // With the rows gone, the free slots and the used crosspoints are worked out anew.
  EnableAddButton();
  UpdateCrosspointUsage();
  for (int id : {IDC_INPUT_COUNT, IDC_OUTPUT_COUNT, IDC_ROW_NAME}) SetDlgItemText(id, "");
}

void CStravelMatrixPage::GetRowSlots(int nId, CWordArray& inputs, CWordArray& outputs) const {
  // The arrays are emptied first, so an unknown ID gives two empty arrays and not the caller's old
  // contents.
  inputs.RemoveAll();
  outputs.RemoveAll();
  for (const CMatrixDisplayInfo* row : GetRows()) {
    if (row->GetRowID() != nId) continue;
    for (WORD s : row->GetInputBoardSlots()) inputs.Add(s);
    for (WORD s : row->GetOutputBoardSlots()) outputs.Add(s);
    return;
  }
}

// An unknown ID gives an empty string.
CString CStravelMatrixPage::GetRowName(int nId) const {
  for (const CMatrixDisplayInfo* row : GetRows())
    if (row->GetRowID() == nId) return row->GetName();
  return CString();
}

// The first spare value of a row is its linked matrix ID; -1 stands for no link. The frame itself
// learns of it when the rows are applied.
void CStravelMatrixPage::UnlinkMonitorMatrix(int nId) {
  for (CMatrixDisplayInfo* row : GetRows())
    if (row->GetRowID() == nId) row->SetAuxValue1(-1);
}

void CStravelMatrixPage::ClearMonitorLinks() {
  for (CMatrixDisplayInfo* row : GetRows()) row->SetAuxValue1(-1);
}

void CStravelMatrixPage::RefreshSlotToolTips() {
  if (!m_pFrame || !m_pMap->IsBuilt()) return;
  // The start positions are assigned before the map rereads the cards, so that what it shows
  // matches the present cards.
  m_pFrame->GetConfiguredCards()->AssignIOStartPositions();
  m_pMap->RefreshFromCards();
  // Cards may have changed: the current row's marks again.
  if (m_pCurrent) m_pMap->ShowRowSlots(m_pCurrent->GetInputBoardSlots(), m_pCurrent->GetOutputBoardSlots(), true);
}

// ---------------------------------------------------------------------------
// Bookkeeping

void CStravelMatrixPage::GetFreeSlots(CWordArray& inputs, CWordArray& outputs, CStringArray& names) const {
  // Every slot starts as free and is struck out when a row uses it. The three arrays are emptied
  // first and then hold the free inputs, the free outputs and the names in use.
  inputs.RemoveAll();
  outputs.RemoveAll();
  names.RemoveAll();
  const int slots = CStravelSlotMap::LayoutFor(m_nFrameSize).nIOSlots;
  const bool small = m_nFrameSize == 9;
  std::vector<bool> freeIn(static_cast<size_t>(slots), true), freeOut(static_cast<size_t>(slots), true);
  // On the small frame the last output slot is never offered: with 8 slots, slot 7 would be left
  // out even with no rows at all.
  if (small && slots > 0) freeOut.back() = false;
  for (const CMatrixDisplayInfo* row : GetRows()) {
    names.Add(row->GetName());
    for (WORD s : row->GetInputBoardSlots())
      if (s < slots) freeIn[s] = false;
    const std::vector<WORD>& outs = row->GetOutputBoardSlots();
    for (size_t i = 0; i < outs.size(); ++i) {
      // On the small frame the last output entry of a row is not counted as taken. For outputs {0,
      // 1, 7}, slots 0 and 1 are struck out here; slot 7 has already been withheld above.
      if (small && i + 1 == outs.size()) continue;
      if (outs[i] < slots) freeOut[outs[i]] = false;
    }
  }
  for (int s = 0; s < slots; ++s) {
    if (freeIn[static_cast<size_t>(s)]) inputs.Add(static_cast<WORD>(s));
    if (freeOut[static_cast<size_t>(s)]) outputs.Add(static_cast<WORD>(s));
  }
}

// Brings the page in line with the list's selection. There are three cases: the same row as
// before, a new row, and no row any more. It is called often, so the first case does as little as
// possible.
void CStravelMatrixPage::ShowCurrentRow() {
  if (!m_pList->GetSafeHwnd()) return;
  int nRow = -1;
  CMatrixDisplayInfo* row = m_pList->GetSelectedInfo(nRow);
  // Rows are compared by ID. For the same row just the name is written again, as it may have been
  // edited; the map keeps any node selection the user has made.
  if (row && m_pCurrent && row->GetRowID() == m_pCurrent->GetRowID()) {
    SetDlgItemText(IDC_ROW_NAME, row->GetName());
    return;
  }
  if (row) {
    // m_pCurrent is set before the map and counts are refreshed, so that code called from there
    // already sees the new row.
    m_pCurrent = row;
    m_pMap->ShowRowSlots(row->GetInputBoardSlots(), row->GetOutputBoardSlots(), true);
    SetDlgItemText(IDC_ROW_NAME, row->GetName());
    ShowCardCount(false);
    ShowCardCount(true);
    m_pMap->ScrollToShow(row->GetInputBoardSlots(), row->GetOutputBoardSlots());
    if (IsTdmKind(row->GetMatrixKind()) && m_pFrame) {
      // Output cards with the MX option may join the TDM matrix.
      std::vector<bool> tdmOut(64, false);
      for (const CMatrixDisplayInfo* r : GetRows())
        if (r->GetMatrixKind() == 2)
          for (WORD s : r->GetOutputBoardSlots())
            if (s < 64) tdmOut[s] = true;
      const int slots = m_pMap->GetLayout().nIOSlots;
      for (int s = 0; s < slots; ++s) {
        const CNX_AltrivonMatrixCard* pCard = m_pFrame->GetConfiguredCards()->FindCard(s, CStravelRouter::kOutputCard);
        if (!pCard || !pCard->HasPluginOptionMX(m_pSheet ? &m_pSheet->GetModuleHelper() : nullptr)) continue;
        // Left as they are: cards of classes 56 and 57, and slots that a kind 2 row already has.
        // Other MX cards become selectable even if MarkMatrixSlots had closed their slot because
        // another matrix uses it.
        if (pCard->GetCardClassID() == 56 || pCard->GetCardClassID() == 57 || tdmOut[static_cast<size_t>(s)]) continue;
        if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) d->m_nSelectable = 1;
      }
      m_pMap->Outputs().RedrawAll();
    }
  } else if (m_pCurrent) {
    // The selection is gone: the marks are released and the fields cleared, so nothing refers to
    // the former row.
    m_pCurrent = nullptr;
    m_pMap->ReleaseRowSlots(true);
    for (int id : {IDC_ROW_NAME, IDC_OUTPUT_COUNT, IDC_INPUT_COUNT}) SetDlgItemText(id, "");
  }
  EnableAddButton();
  EnableRowButtons();
}

void CStravelMatrixPage::ShowCardCount(bool bInputs) { m_pMap->ShowCardCount(*this, bInputs); }

// A free output slot is enough here, because input slots may be shared between matrices and an
// output slot may not.
void CStravelMatrixPage::EnableAddButton() {
  CWordArray inputs, outputs;
  CStringArray names;
  GetFreeSlots(inputs, outputs, names);
  if (CWnd* p = GetDlgItem(IDC_ADD)) p->EnableWindow(m_pFrame && outputs.GetSize() > 0 ? TRUE : FALSE);
}

// Delete All needs rows, while Delete and Advanced need a current one.
void CStravelMatrixPage::EnableRowButtons() {
  const BOOL rows = m_pFrame && m_pList->GetItemCount() > 0 ? TRUE : FALSE;
  const BOOL current = m_pFrame && m_pCurrent ? TRUE : FALSE;
  if (CWnd* p = GetDlgItem(IDC_DELETE_ALL)) p->EnableWindow(rows);
  if (CWnd* p = GetDlgItem(IDC_DELETE)) p->EnableWindow(current);
  if (CWnd* p = GetDlgItem(IDC_ADVANCED)) p->EnableWindow(current);
}

void CStravelMatrixPage::ComputeCrosspointUsage(CWordArray& used, bool& bHasTdm) const {
  // Without a frame the layout of size 8 is assumed, so the array still gets a definite length.
  const int size = m_pFrame ? m_pFrame->GetFrameSize() : 8;
  const int count = CStravelSlotMap::LayoutFor(size).nXpointSlots;
  used.RemoveAll();
  used.SetSize(count);
  for (int i = 0; i < count; ++i) used[i] = 0;
  bHasTdm = false;
  auto mark = [&](int n) {
    // Ignores numbers outside the layout, including the -1 that second keeps on frames other than
    // size 8.
    if (n >= 0 && n < count) used[n] = 1;
  };
  for (const CMatrixDisplayInfo* row : GetRows()) {
    const int kind = row->GetMatrixKind();
    if (IsTdmKind(kind)) {
      bHasTdm = true;
      // TDM rows do not use the numbered crosspoints; they are just reported through bHasTdm.
      continue;
    }
    if (kind != 1 && kind != 4) continue;
    const std::vector<WORD>& outs = row->GetOutputBoardSlots();
    // The output slots are split at this limit. Size 6 has 0 to 15, size 9 has 0 to 7 and the
    // others 0 to 31 in the lower part; only size 8 has an upper part, 32 to 63.
    const int lowLimit = size == 6 ? 15 : (size == 9 ? 7 : 31);
    const bool low = std::any_of(outs.begin(), outs.end(), [lowLimit](WORD s) { return s <= lowLimit; });
    const bool high =
        size == 8 && std::any_of(outs.begin(), outs.end(), [](WORD s) { return s >= 32 && s <= 63; });
    for (WORD s : row->GetInputBoardSlots()) {
      int first = 0, second = -1;
      if (size == 8) {
        // On size 8 the inputs fall into banks of 16 slots, and each bank has one crosspoint for
        // the lower outputs and one four places on for the upper. Input slot 20 is in bank 1, so
        // first is 2 and second is 6; with its outputs all in 32 to 63, only 6 is marked. The min
        // keeps slots above 63 in the last bank.
        static constexpr int kFirst[4] = {0, 2, 1, 3};
        first = kFirst[std::min(s / 16, 3)];
        second = first + 4;
      } else if (size == 7) {
        // Size 7 has two banks: input slots below 16 use crosspoint 0, the rest 2. Sizes 6 and 9
        // stay at 0.
        first = s < 16 ? 0 : 2;
      }
      if (low) mark(first);
      if (high) mark(second);
    }
  }
  if (m_pFrame && size != 8) {
    // Redundancy holds if it is enabled or if the redundant path is 2.
    const bool redundant = !(m_pFrame->GetXpointRendEnable() == 0 && m_pFrame->GetRedundantPath() != 2);
    if (redundant) {
      // The partner of a used crosspoint counts as used as well: 0 brings in 1, and on size 7
      // crosspoint 2 brings in 3. This must follow the loop over the rows, which decides what is
      // used.
      if (count > 1 && used[0]) used[1] = 1;
      if (size == 7 && count > 3 && used[2]) used[3] = 1;
    }
  }
}

void CStravelMatrixPage::UpdateCrosspointUsage() {
  // The nodes must exist before states can be set, so calls made before the panels are built do
  // nothing.
  if (!m_pFrame || !m_pMap->IsBuilt()) return;
  const int size = m_pFrame->GetFrameSize();
  if (size < 6 || size > 9) return;
  CWordArray used;
  bool tdm = false;
  ComputeCrosspointUsage(used, tdm);
  m_pMap->Xpoints().SetAssignedStates(used, TRUE);
  const int tdmNode = 5;
  CWordArray values;
  values.Add(static_cast<WORD>(tdmNode));
  if (tdm) values.Add(0);
  m_pControls->SelectValues(values, TRUE, tdm ? FALSE : TRUE);
}

// Returns 1 if the row's cards are of different classes, else 0. In the uniform case it may also
// change the row's format, so a call is not a pure test.
int CStravelMatrixPage::CheckRowCardClasses(CMatrixDisplayInfo& row) const {
  if (!m_pFrame) return 0;
  const std::vector<WORD>& ins = row.GetInputBoardSlots();
  const std::vector<WORD>& outs = row.GetOutputBoardSlots();
  if (ins.empty() && outs.empty()) return 0;
  const CNX_AltrivonMatrixCardManager* pCards = m_pFrame->GetConfiguredCards();
  auto classOf = [pCards](int slot, int type) {
    const CNX_AltrivonMatrixCard* p = pCards->FindCard(slot, type);
    return p ? p->GetCardClass() : CNX_AltrivonMatrixCard::kNoCard;
  };
  // The first input slot sets the class to compare with; a row without inputs uses its first
  // output. An empty slot has the class kNoCard, so a card in one slot and none in the next counts
  // as mixed.
  const int reference =
      !ins.empty() ? classOf(ins.front(), CStravelRouter::kInputCard) : classOf(outs.front(), CStravelRouter::kOutputCard);
  for (WORD s : ins)
    if (classOf(s, CStravelRouter::kInputCard) != reference) return 1;
  // For the Pallasto kinds outputs may differ from the inputs, so only the inputs are compared.
  if (!IsPallastoKind(row.GetMatrixKind()))
    for (WORD s : outs)
      if (classOf(s, CStravelRouter::kOutputCard) != reference) return 1;
  // Empty slots say nothing about the format: it stays.
  if (reference == CNX_AltrivonMatrixCard::kNoCard) return 0;
  const int format = CStravelTypeHelper::TypeFromCardClass(reference);
  // The format follows the cards only if the class maps to a usable one: negative values and 7 are
  // passed over, and a kind 5 row keeps its own.
  if (format >= 0 && format != 7 && format != row.GetFormat() && row.GetMatrixKind() != 5) row.SetFormat(format);
  return 0;
}

// ---------------------------------------------------------------------------
// Clicks, scrolling, menus

BOOL CStravelMatrixPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // The map's nodes have the first claim on a command, so their IDs must not overlap those handled
  // below.
  if (m_pMap->PostNodeCommand(*this, id)) return TRUE;
  switch (id) {
    case ID_UNSELECT_ALL: OnUnselectAll(); return TRUE;
    case ID_UNSELECT: OnUnselect(); return TRUE;
    case ID_INIT_DISCONNECT: SetInitialSource(0); return TRUE;
    case ID_INIT_FIRST_SOURCE: SetInitialSource(1); return TRUE;
    case ID_INIT_BEST_GUESS: SetInitialSource(2); return TRUE;
    default: break;
  }
  // Menu commands carry 0 in the high word and button clicks BN_CLICKED. Other notices, such as a
  // focus change, must not start an action with the same ID.
  if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
    switch (id) {
      case IDC_ADD:
      // The button and the menu entry share one action, which is why both IDs lead here.
      case ID_ADD_MATRIX: OnAddMatrix(); return TRUE;
      case ID_ADD_MULTIPLE: OnAddMultipleMatrices(); return TRUE;
      case ID_ADD_PIPS: OnAddPallastoPips(); return TRUE;
      case IDC_DELETE: OnDeleteMatrix(); return TRUE;
      case IDC_DELETE_ALL: OnDeleteAllMatrices(); return TRUE;
      case ID_ASSIGN: OnAssign(); return TRUE;
      case ID_UNASSIGN: OnUnassign(); return TRUE;
      case ID_SWITCH_NONE:
      case ID_SWITCH_ALL:
      case ID_SWITCH_NEXT: OnRedundancy(id); return TRUE;
      case ID_DENSITY_NONE: OnDoubleDensity(0); return TRUE;
      case ID_DENSITY_7_1: OnDoubleDensity(1); return TRUE;
      case ID_DENSITY_8_1: OnDoubleDensity(2); return TRUE;
      case ID_CHANGE_FORMAT: OnChangeFormat(); return TRUE;
      case ID_PARAMETERS: OnEditParameters(); return TRUE;
      case ID_DUAL_OUTPUT: OnDualOutput(); return TRUE;
      case ID_ASSIGN_PHYSICALS: OnAssignPhysicals(); return TRUE;
      default: break;
    }
    if (id >= ID_SYNC_FIRST && id <= ID_SYNC_LAST) {
      // The offset in the range is the port, as AppendSyncMenus laid it out: ID_SYNC_FIRST + 2
      // means port 2. The flag tells the audio reference from the sync.
      OnSync(static_cast<int>(id - ID_SYNC_FIRST), false);
      return TRUE;
    }
    if (id >= ID_AUDIO_REF_FIRST && id <= ID_AUDIO_REF_LAST) {
      OnSync(static_cast<int>(id - ID_AUDIO_REF_FIRST), true);
      return TRUE;
    }
  }
  if (id == IDC_ADVANCED && HIWORD(wParam) == BN_CLICKED) {
    OnPartitionMatrix();
    return TRUE;
  }
  // The rest of the menu range has no command of its own.
  if ((id >= ID_DUAL_OUTPUT && id <= 32937 && HIWORD(wParam) == 0) || id == IDC_TEST) return TRUE;
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CStravelMatrixPage::OnNodeClicked(UINT nId, bool bOutput) {
  // Slots are assigned to the current row, so without one the click is answered with a hint and
  // not passed to the map.
  if (!m_pCurrent) {
    ShowMessageBox(this, kSelectFirst, kSelectCaption, MB_OK);
    return;
  }
  m_pMap->ClickNode(nId, bOutput);
}

void CStravelMatrixPage::ScrollBy(UINT nCode, UINT nThumb) { m_pMap->ScrollByCode(nCode, nThumb); }

void CStravelMatrixPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // The map takes the scroll if the bar is its own; anything else goes to the base.
  if (!m_pMap->HandleScroll(pScrollBar, nSBCode, nPos)) CPropertyPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CStravelMatrixPage::AppendRedundantMenu(CMenu& menu) const {
  CMenu sub;
  sub.CreatePopupMenu();
  // None depends on the enable value alone; the two switch modes are told apart by the mode and
  // are checked only while redundancy is enabled, so no two entries are checked together.
  const int on = m_pFrame ? m_pFrame->GetXpointRendEnable() : 0;
  const int mode = m_pFrame ? m_pFrame->GetRedundantSwitchOver() : 0;
  sub.AppendMenu(MF_STRING | (on == 0 ? MF_CHECKED : 0), ID_SWITCH_NONE, "None");
  sub.AppendMenu(MF_STRING | (on != 0 && mode == 0 ? MF_CHECKED : 0), ID_SWITCH_ALL, "Switch All");
  sub.AppendMenu(MF_STRING | (on != 0 && mode == 1 ? MF_CHECKED : 0), ID_SWITCH_NEXT, "Switch Next");
  // Detach hands the submenu to its parent menu. Otherwise the CMenu destructor would destroy it
  // at the end of this method and leave the parent with a dead handle. Frame size 8 shows the
  // entry greyed.
  menu.AppendMenu(MF_POPUP | (m_nFrameSize == 8 ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(sub.Detach()),
                  "Redundant Switch Mode");
}

void CStravelMatrixPage::AppendSyncMenus(CMenu& menu, bool bGrey, int nSync, int nAudio) const {
  const CStravelSyncCardMng* pSync = m_pFrame ? m_pFrame->GetSyncCardManager() : nullptr;
  // Both submenus list the same four ports and differ in text, first command ID and the port to
  // check. A reference of -1 matches no port and leaves all of them unchecked.
  const struct {
    const char* text;
    UINT first;
    int reference;
  } subs[] = {{"Assign Sync", ID_SYNC_FIRST, nSync}, {"Audio Reference", ID_AUDIO_REF_FIRST, nAudio}};
  for (const auto& s : subs) {
    CMenu sub;
    sub.CreatePopupMenu();
    // When greyed, or without a first sync card, the submenu is added with no entries.
    if (!bGrey && pSync && pSync->GetCard(0)) {
      for (int port = 0; port < 4; ++port)
        sub.AppendMenu(MF_STRING | (port == s.reference ? MF_CHECKED : 0), s.first + static_cast<UINT>(port),
                       pSync->GetSyncPortText(0, port));
    }
    menu.AppendMenu(MF_POPUP | (bGrey ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(sub.Detach()), s.text);
  }
}

void CStravelMatrixPage::BuildListMenu(CMenu& menu) const {
  menu.CreatePopupMenu();
  AppendRedundantMenu(menu);
  menu.AppendMenu(MF_SEPARATOR);
  int sync = -1, audio = -1;
  if (m_pCurrent && m_pFrame) {
    // The inputs speak for the row; outputs are looked at only if it has none.
    const bool useInputs = !m_pCurrent->GetInputBoardSlots().empty();
    const std::vector<WORD>& slots = useInputs ? m_pCurrent->GetInputBoardSlots() : m_pCurrent->GetOutputBoardSlots();
    const int type = useInputs ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard;
    for (size_t i = 0; i < slots.size(); ++i) {
      const CNX_AltrivonMatrixCard* p = m_pFrame->GetConfiguredCards()->FindCard(slots[i], type);
      const int s = p ? p->GetCardOptionFlags() : -1;
      const int a = p ? p->GetAudioRef() : -1;
      if (i == 0) {
        sync = s;
        audio = a;
      } else {
        // A check is shown only if all cards agree. Values 1, 1, 2 turn into -1, and since a
        // missing card also gives -1, one empty slot removes the check mark too.
        if (s != sync) sync = -1;
        if (a != audio) audio = -1;
      }
    }
  }
  AppendSyncMenus(menu, m_pCurrent == nullptr, sync, audio);
  menu.AppendMenu(MF_SEPARATOR);
  CMenu init;
  init.CreatePopupMenu();
  // Without a current row the submenu stays empty and is greyed below.
  if (m_pCurrent) {
    const int mode = m_pCurrent->GetAuxValue2();
    init.AppendMenu(MF_STRING | (mode == 2 ? MF_CHECKED : 0), ID_INIT_BEST_GUESS, "Best Guess");
    init.AppendMenu(MF_STRING | (mode == 0 ? MF_CHECKED : 0), ID_INIT_DISCONNECT, "Disconnect");
    init.AppendMenu(MF_STRING | (mode == 1 ? MF_CHECKED : 0), ID_INIT_FIRST_SOURCE, "First Source");
  }
  menu.AppendMenu(MF_POPUP | (m_pCurrent ? 0 : MF_GRAYED), reinterpret_cast<UINT_PTR>(init.Detach()),
                  "Set On-Download Initial Source");
  menu.AppendMenu(MF_SEPARATOR);
  CWordArray inputs, outputs;
  CStringArray names;
  GetFreeSlots(inputs, outputs, names);
  const int rows = m_pList->GetSafeHwnd() ? m_pList->GetItemCount() : 0;
  // Adding one matrix needs room for one more row and a free slot on each side; adding several
  // needs twice that.
  const bool addOne = rows <= kMaxRows - 1 && inputs.GetSize() > 0 && outputs.GetSize() > 0;
  const bool addMany = rows <= kMaxRows - 2 && inputs.GetSize() >= 2 && outputs.GetSize() >= 2;
  menu.AppendMenu(MF_STRING | (addOne ? 0 : MF_GRAYED), ID_ADD_MATRIX, "Add Matrix...");
  menu.AppendMenu(MF_STRING | (addMany ? 0 : MF_GRAYED), ID_ADD_MULTIPLE, "Add Multiple Matrices...");
  const std::vector<CMatrixDisplayInfo*> all = GetRows();
  const bool video = std::any_of(all.begin(), all.end(), [](const CMatrixDisplayInfo* r) { return r->GetMatrixKind() == 4; });
  const bool pips = std::any_of(all.begin(), all.end(), [](const CMatrixDisplayInfo* r) { return r->GetMatrixKind() == 8; });
  // Offered when there is a kind 4 row and no kind 8 row yet, so it disappears once the latter
  // exists.
  if (video && !pips) menu.AppendMenu(MF_STRING, ID_ADD_PIPS, "Add Pallasto PIPs");
}

void CStravelMatrixPage::BuildSlotMenu(CMenu& menu, bool bOutput, int nClickedLayout, bool bClickedSelected) const {
  menu.CreatePopupMenu();
  if (bOutput) {
    // Layout states 1 and 2 both mean that the slot is part of a dual output.
    menu.AppendMenu(MF_STRING | (nClickedLayout == 1 || nClickedLayout == 2 ? MF_CHECKED : 0), ID_DUAL_OUTPUT,
                    "Dual Output");
    menu.AppendMenu(MF_SEPARATOR);
  }
  AppendRedundantMenu(menu);
  menu.AppendMenu(MF_SEPARATOR);
  int sync = -1, audio = -1;
  if (m_pClickedNode && m_pFrame) {
    if (const CRNodeData* d = m_pClickedNode->GetNodeData()) {
      // The same slot number exists on the input and the output side, so the card type must follow
      // the column that was clicked.
      const CNX_AltrivonMatrixCard* p = m_pFrame->GetConfiguredCards()->FindCard(
          d->m_nValue, bOutput ? CStravelRouter::kOutputCard : CStravelRouter::kInputCard);
      if (p) {
        sync = p->GetCardOptionFlags();
        audio = p->GetAudioRef();
      }
    }
  }
  AppendSyncMenus(menu, false, sync, audio);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_CHANGE_FORMAT, "Change Format...");
  menu.AppendMenu(MF_STRING, ID_PARAMETERS, "Parameter Settings...");
  menu.AppendMenu(MF_SEPARATOR);
  // Counts the selection in the clicked column only; slots marked in the other one do not enable
  // these entries.
  const bool any = (bOutput ? m_pMap->Outputs() : m_pMap->Inputs()).HasSelection() != 0;
  menu.AppendMenu(MF_STRING | (bClickedSelected ? 0 : MF_GRAYED), ID_UNSELECT, "Unselect");
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_UNSELECT_ALL, "Unselect All");
  menu.AppendMenu(MF_SEPARATOR);
  CString assign = "Assign", unassign = "Unassign";
  if (m_pCurrent) {
    // The current row's name is put into the text so that the user sees which matrix the command
    // will act on.
    assign += " to " + m_pCurrent->GetName();
    unassign += " from " + m_pCurrent->GetName();
  }
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_ASSIGN, assign);
  menu.AppendMenu(MF_STRING | (any ? 0 : MF_GRAYED), ID_UNASSIGN, unassign);
}

void CStravelMatrixPage::BuildCrosspointMenu(CMenu& menu) const {
  menu.CreatePopupMenu();
  AppendRedundantMenu(menu);
}

void CStravelMatrixPage::OnContextMenu(CWnd* pWnd, CPoint pos) {
  CMenu menu;
  if (pWnd == m_pList.get() || (pWnd && pWnd->GetSafeHwnd() == m_pList->GetSafeHwnd())) {
    // The origin tells later commands where the menu came from: 4 is the list, 1 the inputs, 2 the
    // outputs, 3 the crosspoints and 0 none of them.
    m_nMenuOrigin = 4;
    m_pClickedNode = nullptr;
    BuildListMenu(menu);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
    return;
  }
  // The slot menus act on the current row, so without one they are not shown; the list menu above
  // works without.
  if (!m_pCurrent) return;
  // Reset before the search, so a click that hits no node does not leave the origin of an earlier
  // menu behind.
  m_nMenuOrigin = 0;
  int column = 0;
  CRNodeContainer* node = m_pMap->FindMenuNode(*this, pWnd, pos, &column);
  if (!node) return;
  // Kept after this method ends, because OnUnselect and the check marks of BuildSlotMenu look the
  // node up through it.
  m_pClickedNode = node;
  m_nMenuOrigin = column;
  if (column == 3) {
    BuildCrosspointMenu(menu);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
    return;
  }
  if (!node->IsSelectable()) return;
  // The node is selected before the menu is built, since BuildSlotMenu greys its entries by the
  // selection it finds.
  m_pMap->SelectForMenu(*node, column);
  BuildSlotMenu(menu, column == 2, node->GetLayoutState(), node->IsSelected() != 0);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void CStravelMatrixPage::OnUnselect() {
  CRNodeContainer* node = m_pClickedNode;
  if (!node) return;
  if (m_nMenuOrigin == 2) {
    // A dual output covers two slots, so the pair is released together; a single node would leave
    // its partner selected. Inputs have no such pairs.
    if (node->GetLayoutState() > 0) m_pMap->Outputs().SetSelectedPair(node->GetNumber(), 0);
    node->SetSelected(0);
    m_pMap->Outputs().RedrawAll();
  } else if (m_nMenuOrigin == 1) {
    node->SetSelected(0);
    m_pMap->Inputs().RedrawAll();
  }
}

void CStravelMatrixPage::OnUnselectAll() { m_pMap->DeselectAll(); }

// The mode is 0 for disconnect, 1 for first source and 2 for best guess. It stays in the row until
// ApplyRowsToFrame copies it to the matrix.
void CStravelMatrixPage::SetInitialSource(int nMode) {
  if (m_pCurrent) m_pCurrent->SetAuxValue2(nMode);
}

// ---------------------------------------------------------------------------
// In-place edits

LRESULT CStravelMatrixPage::OnFormatChoices(WPARAM wParam, LPARAM lParam) {
  auto* pChoices = reinterpret_cast<CStringList*>(lParam);
  if (!pChoices) return 1;
  // Emptied before the tests, so a refused request yields an empty list of choices.
  pChoices->RemoveAll();
  CWnd* pFocus = CWnd::GetFocus();
  // Choices are given only while the focus is on the page or a control in it. The click handler of
  // the list sets that focus before an in-place editor asks.
  const bool inside = pFocus && (pFocus == this || IsChild(pFocus));
  if (!inside || wParam != kMatrixColFormat) return 1;
  // The row's kind limits the formats: kind 2 gets the two audio ones, kind 5 AES alone, and 4, 6
  // and 8 the digital video and optical ones. With no current row, kind 1 leads to the full list.
  const int kind = m_pCurrent ? m_pCurrent->GetMatrixKind() : 1;
  static const char* const kAll[] = {"HD-SDI", "SD-SDI", "Analog Video", "AES", "Analog Audio", "Optical"};
  std::vector<const char*> names;
  switch (kind) {
    case 2: names = {"AES", "Analog Audio"}; break;
    case 5: names = {"AES"}; break;
    case 4:
    case 6:
    case 8: names = {"HD-SDI", "SD-SDI", "Optical"}; break;
    default: names.assign(std::begin(kAll), std::end(kAll)); break;
  }
  for (const char* n : names) pChoices->AddTail(n);
  return 1;
}

LRESULT CStravelMatrixPage::OnCellEdited(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
  if (wParam != IDC_LIST || !pInfo) return 1;
  const int nRow = pInfo->item.iItem;
  // The row is looked up by the index in the notice and not through m_pCurrent, as the edited row
  // need not be the current one.
  auto* row = nRow >= 0 && nRow < m_pList->GetItemCount()
                  ? reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(nRow))
                  : nullptr;
  if (!row) return 1;
  // The notice gives a position in the list; the page compares column IDs, so the position is
  // translated first.
  const UINT column = m_pList->GetColumnID(pInfo->item.iSubItem);
  if (column == kMatrixColName) {
    // The new name is passed on to the row's component, and the name field is updated only if this
    // is the row it shows.
    row->ApplyNameToComponent();
    if (row == m_pCurrent) SetDlgItemText(IDC_ROW_NAME, row->GetName());
  } else if (column == kMatrixColFormat && pInfo->item.pszText && *pInfo->item.pszText) {
    const int before = row->GetFormat();
    row->SetFormatByName(pInfo->item.pszText);
    m_pList->SetItemText(nRow, pInfo->item.iSubItem, pInfo->item.pszText);
    // Choosing the same format again changes nothing further. After a real change, kinds 4, 6 and
    // 8 are changed as a group, kind 5 gets no further step, and the others change their own row.
    if (row->GetFormat() != before) {
      const int kind = row->GetMatrixKind();
      if (kind == 4 || kind == 6 || kind == 8) ChangeGroupFormat(*row);
      else if (kind != 5) ChangeRowFormat(*row);
    }
  }
  return 1;
}
