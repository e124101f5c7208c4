/*
 * Shows a list of node records as a grid of 45-pixel buttons and passes clicks and marks on to
 * those records. Create builds the windows without data, SetListData then binds records to buttons
 * from the first one on, and ScrollToRow binds them anew from another row. The marks live in the
 * records, so they outlast scrolling, and the buttons are views that need a repaint after a record
 * changes. The grid owns its list, while a node holds a plain pointer into it, so nodes are
 * detached before a list is deleted.
 */
#include "editor/ui/families/stravel/IONodeGrid.h"

#include "editor/widgets/ButtonST.h"
#include "editor/widgets/IOCardButton.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr const char* kNotUsed = "Not use";
// Button size 45 plus a gap of 2 pixels, used for rows and columns alike.
constexpr int kPitch = 47;
constexpr int kLabelWidth = 30;

}  // namespace

using nodewidgets::ApplyMode;
using nodewidgets::ClientRectAt;
using nodewidgets::StyleButton;

// ---- CRIONodeContainer

CRIONodeContainer::CRIONodeContainer() : m_crNormal(GetSysColor(COLOR_BTNFACE)) {}

// The window has to go while its button object still exists; the unique_ptr frees the object
// afterwards.
CRIONodeContainer::~CRIONodeContainer() {
  if (m_pButton && m_pButton->GetSafeHwnd()) m_pButton->DestroyWindow();
}

// Returns 1 on success, and 0 if the node already exists or the window cannot be made. After a
// failure the node is still uncreated, so a later call may try again.
int CRIONodeContainer::Create(int x, int y, CWnd* pParent, int nNumber, int nType, int nAlign, CRNodeData* pData) {
  if (m_bCreated) return 0;
  m_nNumber = nNumber;
  m_nType = nType;
  m_nAlign = nAlign;
  m_pParent = pParent;
  m_pButton = std::make_unique<CIOCardButton>();
  if (!m_pButton->Create("", WS_CHILD | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
                         ClientRectAt(pParent, x, y, kSize, kSize), pParent, static_cast<UINT>(nNumber))) {
    m_pButton.reset();
    return 0;
  }
  // Set before Move and SetNodeData, which do nothing to the button while this is FALSE.
  m_bCreated = TRUE;
  StyleButton(*m_pButton, pParent, nAlign);
  m_pButton->SetTipText(kNotUsed, TRUE);
  Move(x, y, pParent);
  SetNodeData(pData);
  return 1;
}

void CRIONodeContainer::Move(int x, int y, CWnd* pParent) {
  if (!m_bCreated) return;
  // x and y are screen coordinates; without a parent argument the one kept by Create is used for
  // the conversion.
  const CRect rc = ClientRectAt(pParent ? pParent : m_pParent, x, y, kSize, kSize);
  m_pButton->MoveWindow(&rc, TRUE);
}

void CRIONodeContainer::Show(int nCmdShow) {
  if (m_bCreated) m_pButton->ShowWindow(nCmdShow);
}

int CRIONodeContainer::GetNumber() const { return m_bCreated ? m_pButton->GetDlgCtrlID() : -1; }

void CRIONodeContainer::SetNodeData(CRNodeData* pData) {
  m_pData = pData;
  if (!m_bCreated) return;
  if (pData) {
    UpdateColours(FALSE);
    m_pButton->SetWindowText(pData->m_strCaption);
    m_pButton->SetTipText(pData->m_strTip, TRUE);
  } else {
    m_pButton->SetWindowText("");
    m_pButton->SetTipText(kNotUsed, TRUE);
  }
}

void CRIONodeContainer::Paint(COLORREF crFill, COLORREF crText, BOOL bRedraw) {
  if (!m_bCreated) return;
  m_pButton->SetFillColor(crFill, TRUE);
  m_pButton->SetColor(CButtonST::BTNST_COLOR_FG_IN, crText, FALSE);
  m_pButton->SetColor(CButtonST::BTNST_COLOR_FG_OUT, crText, FALSE);
  m_pButton->SetColor(CButtonST::BTNST_COLOR_FG_FOCUS, crText, bRedraw);
}

// The order of the tests is the precedence of the states: unselectable hides selected, and
// selected hides assigned. A node both assigned and selected is therefore black, and its own
// colour returns once it is deselected.
void CRIONodeContainer::UpdateColours(BOOL bRedraw) {
  if (!m_pData) return;
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  if (!m_pData->m_nSelectable) Paint(kUnselectableColour, text, bRedraw);
  else if (m_pData->m_nSelected) Paint(kSelectedColour, 0xFFFFFF, bRedraw);
  else if (m_pData->m_nAssigned) Paint(m_pData->m_crColour, text, bRedraw);
  else Paint(m_crNormal, text, bRedraw);
}

// Without a record there is nowhere to keep the flag, so the button is just painted. With one, the
// selected mark stays as it was even when the assigned mark is cleared.
void CRIONodeContainer::SetSelectable(int nFlag, BOOL bClearAssigned) {
  if (!m_pData) {
    Paint(nFlag ? m_crNormal : kUnselectableColour, GetSysColor(COLOR_BTNTEXT), TRUE);
    return;
  }
  m_pData->m_nSelectable = nFlag ? 1 : 0;
  if (bClearAssigned) m_pData->m_nAssigned = 0;
  UpdateColours(TRUE);
}

// Returns the former mark, but also 0 when the node has no record or is unselectable. The colour
// is stored in every mode, clearing included.
int CRIONodeContainer::SetAssigned(int nMode, COLORREF crColour) {
  if (!m_pData || !m_pData->m_nSelectable) return 0;
  const int previous = ApplyMode(m_pData->m_nAssigned, nMode);
  m_pData->m_crColour = crColour;
  UpdateColours(TRUE);
  return previous;
}

int CRIONodeContainer::SetSelected(int nMode) {
  if (!m_pData || !m_pData->m_nSelectable) return 0;
  const int previous = ApplyMode(m_pData->m_nSelected, nMode);
  UpdateColours(TRUE);
  return previous;
}

void CRIONodeContainer::RefreshTip() {
  if (m_bCreated) m_pButton->SetTipText(m_pData ? m_pData->m_strTip.GetString() : kNotUsed, TRUE);
}

// ---- CRIONodeListContainer

CRIONodeListContainer::CRIONodeListContainer() = default;

// Reset keeps the list and merely hides the scroll bar, so both are disposed of here.
CRIONodeListContainer::~CRIONodeListContainer() {
  Reset();
  delete m_pList;
  m_pList = nullptr;
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->DestroyWindow();
}

// Control numbers run row by row from nFirst: with nFirst 100 and 8 columns, the third button of
// the second row gets 100 + 8 + 2 = 110. New nodes have no records until SetListData is called,
// even if a list is still held from before.
int CRIONodeListContainer::Create(int x, int y, CWnd* pParent, int nFirst, int nScrollBarId, int nTotalRows,
                                  int nAlign, int nColumns, int nVisibleRows) {
  Reset();
  m_nFirst = nFirst;
  m_nScrollBarId = nScrollBarId;
  m_nTotalRows = nTotalRows;
  m_byAlign = static_cast<BYTE>(nAlign);
  m_nColumns = nColumns;
  m_nVisibleRows = nVisibleRows;
  if (nVisibleRows <= 0) return m_bCreated;
  for (int r = 0; r < nVisibleRows; ++r) {
    auto label = std::make_unique<CButtonST>();
    CString caption;
    caption.Format("%d", r + 1);
    if (label->Create(caption, WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_AUTOCHECKBOX,
                      ClientRectAt(pParent, x, y + kPitch * r, kLabelWidth, CRIONodeContainer::kSize), pParent,
                      kLabelId)) {
      StyleButton(*label, pParent, 3);
      m_labels.push_back(std::move(label));
    }
  }
  int number = nFirst;
  for (int r = 0; r < nVisibleRows; ++r)
    for (int c = 0; c < nColumns; ++c) {
      // The node is stored before its window is created and stays even if that fails, so that an
      // index in m_nodes remains the control number minus m_nFirst.
      m_nodes.push_back(std::make_unique<CRIONodeContainer>());
      m_nodes.back()->Create(x + kLabelWidth + kPitch * c, y + kPitch * r, pParent, number++, 2, nAlign, nullptr);
    }
  if (!m_pScrollBar) {
    m_pScrollBar = std::make_unique<CScrollBar>();
    // The bar ends level with the last button: for 3 rows, 47 * 3 - 2 = 139, which is two pitches
    // plus 45.
    const CRect rc = ClientRectAt(pParent, x + kLabelWidth + kPitch * nColumns, y, GetSystemMetrics(SM_CXVSCROLL),
                                  kPitch * nVisibleRows - 2);
    if (!m_pScrollBar->Create(WS_CHILD | SBS_VERT, rc, pParent, static_cast<UINT>(nScrollBarId))) m_pScrollBar.reset();
  }
  m_bCreated = TRUE;
  return m_bCreated;
}

void CRIONodeListContainer::Reset() {
  m_nodes.clear();
  for (auto& p : m_labels)
    if (p->GetSafeHwnd()) p->DestroyWindow();
  m_labels.clear();
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
  m_bCreated = FALSE;
  m_nFirst = 0;
  m_nScrollBarId = 0;
  m_nVisibleRows = 0;
  m_nColumns = -1;
  m_byAlign = 2;
  m_nScrollRow = 0;
}

void CRIONodeListContainer::ShowAll(int nCmdShow) {
  for (auto& p : m_nodes) p->Show(nCmdShow);
  for (auto& p : m_labels) p->ShowWindow(nCmdShow);
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    // The bar follows the nodes only when there are more records than buttons; otherwise it stays
    // hidden.
    const bool more = m_pList && m_pList->GetCount() > GetButtonCount();
    m_pScrollBar->ShowWindow(more ? nCmdShow : SW_HIDE);
  }
}

int CRIONodeListContainer::OwnsScrollBar(CWnd* pWnd) const {
  return m_pScrollBar && pWnd && pWnd->GetDlgCtrlID() == m_nScrollBarId ? 1 : 0;
}

CRIONodeContainer* CRIONodeListContainer::GetNode(int nIndex) const {
  return nIndex >= 0 && nIndex < GetButtonCount() ? m_nodes[static_cast<size_t>(nIndex)].get() : nullptr;
}

CButtonST* CRIONodeListContainer::GetLabel(int nIndex) const {
  return nIndex >= 0 && nIndex < static_cast<int>(m_labels.size()) ? m_labels[static_cast<size_t>(nIndex)].get()
                                                                    : nullptr;
}

void CRIONodeListContainer::SetListData(CRNodeListData* pList, BOOL bShowScrollBar) {
  // Nodes let go of their records first, since the next line may delete them. Passing the list
  // already held binds it again without deleting it.
  for (auto& p : m_nodes) p->SetNodeData(nullptr);
  if (pList != m_pList) delete m_pList;
  m_pList = pList;
  if (!m_pList) return;
  for (int i = 0; i < GetButtonCount(); ++i) {
    if (i < m_pList->GetCount()) m_nodes[static_cast<size_t>(i)]->SetNodeData(m_pList->GetAt(i));
    else m_nodes[static_cast<size_t>(i)]->SetSelectable(0, TRUE);
  }
  if (!m_pScrollBar) return;
  if (m_pList->GetCount() > GetButtonCount()) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range counts rows from zero, so 10 rows scroll over 0 to 9.
    info.nMax = m_nTotalRows - 1;
    info.nPage = static_cast<UINT>(m_nColumns);
    info.nPos = 0;
    m_pScrollBar->SetScrollInfo(&info, TRUE);
    m_pScrollBar->ShowWindow(bShowScrollBar ? SW_SHOW : SW_HIDE);
  } else {
    m_pScrollBar->ShowWindow(SW_HIDE);
  }
}

void CRIONodeListContainer::SetColumnLabels(const CWordArray& rows) {
  m_rows.Copy(rows);
  ShowLabels();
}

// m_rows holds zero-based numbers and is read from the scrolled row on: at scroll row 2 the first
// label shows m_rows[2] + 1. Labels past the end of the array become blank.
void CRIONodeListContainer::ShowLabels() {
  for (size_t j = 0; j < m_labels.size(); ++j) {
    const INT_PTR row = m_nScrollRow + static_cast<INT_PTR>(j);
    CString caption;
    if (row < m_rows.GetSize()) caption.Format("%d", m_rows[row] + 1);
    m_labels[j]->SetWindowText(caption);
  }
}

// Button i shows record nRow * m_nColumns + i; with 8 columns at row 2, button 3 shows record 19.
// Past the end GetAt gives null, and the button falls back to the unused tip.
void CRIONodeListContainer::ScrollToRow(int nRow) {
  if (nRow == m_nScrollRow) return;
  m_nScrollRow = nRow;
  if (m_pList)
    for (int i = 0; i < GetButtonCount(); ++i)
      m_nodes[static_cast<size_t>(i)]->SetNodeData(m_pList->GetAt(nRow * m_nColumns + i));
  ShowLabels();
}

void CRIONodeListContainer::RefreshNodes(BOOL bRefreshTips) {
  for (auto& p : m_nodes) {
    if (!p->GetNodeData()) continue;
    p->UpdateColours(TRUE);
    if (bRefreshTips) p->RefreshTip();
  }
}

// Code 0 selects afresh, 16 extends the present selection up to the clicked node, and other codes
// leave the other nodes alone. Returns the node's former mark, or -1 when there is no node or
// record, or when a span was selected.
int CRIONodeListContainer::ClickNode(int nNumber, int nKeyCode, int nMode) {
  CRIONodeContainer* pNode = GetNodeByControlId(nNumber);
  if (!pNode) return -1;
  int first = -1;
  int last = -1;
  // Read before ClearSelection wipes the marks the span is made of. If nothing was selected, first
  // stays -1 and the click is handled as a plain one.
  if (nKeyCode == 16) nodewidgets::SelectedSpan(m_pList, first, last);
  if (nKeyCode == 16 || nKeyCode == 0) ClearSelection();
  CRNodeData* pData = pNode->GetNodeData();
  if (!pData) return -1;
  if (nKeyCode == 16 && first >= 0 && m_pList) {
    nodewidgets::SelectSpan(*m_pList, pData->m_nIndex, first, last);
    for (auto& p : m_nodes)
      if (p->GetNodeData() && p->IsSelectable() && p->IsSelected()) p->UpdateColours(TRUE);
    return -1;
  }
  return pNode->SetSelected(nMode);
}

void CRIONodeListContainer::ClearSelection() {
  // This repaints the nodes on show; the loop below also reaches records that are scrolled away or
  // unselectable, which SetSelected does not change.
  for (auto& p : m_nodes) p->SetSelected(0);
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) m_pList->GetAt(i)->m_nSelected = 0;
}

void CRIONodeListContainer::DeselectAll() {
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    CRNodeData* d = m_pList->GetAt(i);
    if (d->m_nSelectable && d->m_nSelected) d->m_nSelected = 0;
  }
  RefreshNodes(FALSE);
}

// Both flags are tested because a span can set the selected mark on unselectable records too.
int CRIONodeListContainer::HasSelection() const {
  if (!m_pList) return 0;
  for (int i = 0; i < m_pList->GetCount(); ++i)
    if (m_pList->GetAt(i)->m_nSelectable && m_pList->GetAt(i)->m_nSelected) return 1;
  return 0;
}

int CRIONodeListContainer::SetAssignedByNumber(int nNumber, int nMode, COLORREF crColour) {
  CRIONodeContainer* pNode = GetNodeByControlId(nNumber);
  if (!pNode || !pNode->GetNodeData()) return -1;
  return pNode->SetAssigned(nMode, crColour);
}

// Recolours records that are assigned and belong to nOwner, including those scrolled out of view,
// then repaints the bound nodes.
void CRIONodeListContainer::SetPartitionColor(int nOwner, COLORREF crColour) {
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    CRNodeData* d = m_pList->GetAt(i);
    if (d->m_nAssigned && d->m_nOwner == nOwner) d->m_crColour = crColour;
  }
  RefreshNodes(FALSE);
}

// The records lose their mark, owner and tip in either case; bResetNodes adds a repaint of the
// buttons. A tip already handed to a button changes when RefreshTip runs or a record is bound
// again.
void CRIONodeListContainer::ClearMarks(BOOL bResetNodes) {
  if (bResetNodes)
    for (auto& p : m_nodes) p->SetAssigned(0, 0xFF0000);
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    CRNodeData* d = m_pList->GetAt(i);
    d->m_nAssigned = 0;
    d->m_nOwner = -1;
    d->m_strTip.Empty();
  }
}
