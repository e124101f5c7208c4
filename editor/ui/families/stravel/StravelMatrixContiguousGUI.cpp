/*
 * Draws a matrix's partitions as a staircase of coloured blocks and lets the mouse resize the
 * selected one. BuildHotSpots turns the partition list into one hot spot per partition in the same
 * order, so a partition index also serves as a hot-spot index in painting and hit testing. A press
 * picks the block and the handle zone, mouse moves go through the Drag methods, which shift one
 * entry per step between partitions, and the release notifies the parent. m_anchor, m_nZone and
 * m_bDragged carry the drag from press to release. After a change to the partitions the hot spots
 * must be rebuilt, or the blocks show old sizes.
 */
#include "editor/ui/families/stravel/StravelMatrixContiguousGUI.h"

#include <algorithm>
#include <cstring>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_HotSpotList.h"
#include "editor/model/panels/NX_RelativePoint.h"
#include "editor/model/panels/NX_RelativeRect.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

namespace {

// Boards and ports are parallel lists: entry k is the pair (boards[k], ports[k]). The same port
// number on another board is a different entry, so both must match at one index. If the lists
// differ in length, the surplus of the longer one is ignored.
bool HoldsEntry(const std::vector<WORD>& boards, const std::vector<WORD>& ports, WORD board, WORD port) {
  for (std::size_t k = 0; k < boards.size() && k < ports.size(); ++k)
    if (boards[k] == board && ports[k] == port) return true;
  return false;
}

}  // namespace

CStravelMatrixContiguousGUI::CStravelMatrixContiguousGUI() {
  SetPictureArea(CNX_RelativeRect(0, 0, 0.985, 0.985));
  SetSelectionColor(RGB(0, 0, 0));
}

// Defined here and not in the header because the unique_ptr member needs the complete CToolTipCtrl
// to destroy it, and the header only forward-declares that class.
CStravelMatrixContiguousGUI::~CStravelMatrixContiguousGUI() = default;

// Both pointers are kept as they are and never deleted here, so the list and the matrix must
// outlive their use by this window. Either may be null: the counts then fall back to 0 partitions
// and totals of 1. The hot spots are built even before the window exists; just the redraw waits
// for a handle.
void CStravelMatrixContiguousGUI::SetPartitions(CMatrixListCtrl* pList, CMatrixDisplayInfo* pMatrix) {
  m_pList = pList;
  m_pMatrix = pMatrix;
  BuildHotSpots();
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

int CStravelMatrixContiguousGUI::PartitionCount() const { return m_pList ? m_pList->GetInfoCount() : 0; }

// Gives null for an index out of range, which the Drag methods rely on: Partition(n - 1) or
// Partition(n + 1) being null means there is no neighbour on that side.
CMatrixDisplayInfo* CStravelMatrixContiguousGUI::Partition(int nIndex) const {
  return m_pList && nIndex >= 0 && nIndex < m_pList->GetInfoCount() ? m_pList->GetInfoAt(nIndex) : nullptr;
}

// Maps the selected hot spot back to a list index by comparing its id with the row IDs. The result
// is -1 when nothing is selected or no partition has that id.
int CStravelMatrixContiguousGUI::SelectedPartition() const {
  const CNX_HotSpot* pSpot = GetSelectedHotSpot();
  if (!pSpot) return -1;
  for (int i = 0; i < PartitionCount(); ++i)
    if (Partition(i)->GetRowID() == pSpot->GetId()) return i;
  return -1;
}

// At least 1, because the total is a divisor both for the block fractions and for the pixel step
// of a drag.
int CStravelMatrixContiguousGUI::InputTotal() const { return m_pMatrix ? std::max(1, m_pMatrix->GetInputCount()) : 1; }

int CStravelMatrixContiguousGUI::OutputTotal() const {
  return m_pMatrix ? std::max(1, m_pMatrix->GetOutputCount()) : 1;
}

// Here a block starts where the one before it ended, so the partition itself does not matter. A
// derived picture can override this to place blocks by their own inputs; the vertical position in
// BuildHotSpots stays a running sum either way.
double CStravelMatrixContiguousGUI::BlockLeft(const CMatrixDisplayInfo&, double running) const { return running; }

// With a matrix of 32 inputs and 16 outputs, partitions of 8x4 and 24x12 give the rectangles (0,
// 0, 0.25, 0.25) and (0.25, 0.25, 1, 1): each block begins at the lower right corner of the last.
void CStravelMatrixContiguousGUI::BuildHotSpots() {
  // The selected id is read before the list is emptied, so that the selection can be put back on
  // the new spots at the end. A drag rebuilds the spots after each step and would otherwise lose
  // its block.
  const int selected = GetSelectedHotSpot() ? GetSelectedHotSpot()->GetId() : -1;
  RemoveAllHotSpots();
  double x = 0, y = 0;
  for (int i = 0; i < PartitionCount(); ++i) {
    const CMatrixDisplayInfo& p = *Partition(i);
    const double left = BlockLeft(p, x);
    const double right = left + static_cast<double>(p.GetInputCount()) / InputTotal();
    const double bottom = y + static_cast<double>(p.GetOutputCount()) / OutputTotal();
    auto* spot = new CNX_HotSpot;
    spot->SetRect(CNX_RelativeRect(left, y, right, bottom));
    spot->SetName(p.GetName());
    spot->SetCursorId(kCursorId);
    spot->SetNotifyEnabled(FALSE);
    GetHotSpotList().AddHotSpot(spot);
    x = right;
    y = bottom;
  }
  if (selected >= 0) SelectHotSpotById(selected, TRUE, GetSafeHwnd() ? TRUE : FALSE);
}

// An index without a hot spot gives an empty rectangle. The result follows the last BuildHotSpots,
// not the present partition counts.
CRect CStravelMatrixContiguousGUI::BlockPixels(int nPartition) const {
  CRect rc;
  const CNX_HotSpotList& list = GetHotSpotList();
  if (nPartition < 0 || nPartition >= list.GetCount()) return rc;
  RelativeToClientRect(list.GetAt(nPartition)->GetRect(), rc);
  return rc;
}

void CStravelMatrixContiguousGUI::ResetToolTips(int nCmdShow) {
  // Replaces and thereby destroys any earlier tip. The control object exists even when there is no
  // window to attach it to, so users of m_pTip also test its handle.
  m_pTip = std::make_unique<CToolTipCtrl>();
  if (GetSafeHwnd() && m_pTip->Create(this, TTS_ALWAYSTIP)) {
    m_pTip->AddTool(this, "");
    m_pTip->SetDelayTime(0);
    // A Win32 tooltip breaks lines at '\n' only once a maximum width is set, and the size text of
    // a drag has two lines.
    m_pTip->SetMaxTipWidth(100);
  }
  m_bTipCreated = TRUE;
  m_bTipShown = FALSE;
  CNX_HotSpotManager::ResetToolTips(nCmdShow);
}

// Both font sizes come from the block's width: a block 80 pixels wide gets characters 8 wide and
// 16 high. Below 10 pixels the division gives 0, which CreateFont takes as a request for a default
// size.
int CStravelMatrixContiguousGUI::NumberFontWidth(const CRect& block) const { return block.Width() / 10; }

int CStravelMatrixContiguousGUI::NumberFontHeight(const CRect& block) const { return 2 * (block.Width() / 10); }

void CStravelMatrixContiguousGUI::DrawPartition(CDC& dc, const CRect& block, int nNumber,
                                                const CMatrixDisplayInfo& partition) const {
  CBrush fill(partition.GetColor());
  CBrush* oldBrush = dc.SelectObject(&fill);
  dc.Rectangle(&block);
  // The old brush goes back before fill is destroyed at the end of the method, since a GDI object
  // must not be deleted while it is selected. The font below is handled the same way.
  dc.SelectObject(oldBrush);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  CFont font;
  font.CreateFont(NumberFontHeight(block), NumberFontWidth(block), 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                  ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN, nullptr);
  CFont* oldFont = dc.SelectObject(&font);
  // The number goes in the upper half and the name in the lower. The lower half starts at
  // upper.bottom, so an odd height leaves no gap: 41 pixels split into 20 and 21.
  CRect upper(block.left, block.top, block.right, block.top + block.Height() / 2);
  CRect lower(block.left, upper.bottom, block.right, block.bottom);
  CString number;
  number.Format("%d", nNumber);
  dc.DrawText(number, &upper, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.DrawText(partition.GetName(), &lower, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(oldFont);
}

// Handles lie outside the block and touch its edge. For a block from (100, 50) to (200, 90) the
// centre is (150, 70), so the bottom handle is (147, 90)-(153, 96) and the bottom right one (200,
// 90)-(206, 96). Drawing and hit testing both use this method, which keeps what is seen and what
// can be grabbed the same.
CRect CStravelMatrixContiguousGUI::HandleRect(const CRect& b, int nZone) {
  const int cx = b.left + b.Width() / 2, cy = b.top + b.Height() / 2;
  switch (nZone) {
    case kZoneBottom: return CRect(cx - 3, b.bottom, cx + 3, b.bottom + kHandle);
    case kZoneTop: return CRect(cx - 3, b.top - kHandle, cx + 3, b.top);
    case kZoneRight: return CRect(b.right, cy - 3, b.right + kHandle, cy + 3);
    case kZoneLeft: return CRect(b.left - kHandle, cy - 3, b.left, cy + 3);
    case kZoneBottomRight: return CRect(b.right, b.bottom, b.right + kHandle, b.bottom + kHandle);
    case kZoneBottomLeft: return CRect(b.left - kHandle, b.bottom, b.left, b.bottom + kHandle);
    case kZoneTopLeft: return CRect(b.left - kHandle, b.top - kHandle, b.left, b.top);
    case kZoneTopRight: return CRect(b.right, b.top - kHandle, b.right + kHandle, b.top);
    default: return CRect();
  }
}

bool CStravelMatrixContiguousGUI::HandleShown(int) const { return true; }

void CStravelMatrixContiguousGUI::DrawHandles(CDC& dc, const CRect& block) const {
  // Counts on kZoneNone being the last value of the enum; a zone added after it would not be
  // drawn.
  for (int zone = kZoneBottom; zone < kZoneNone; ++zone)
    if (HandleShown(zone)) dc.FillSolidRect(HandleRect(block, zone), RGB(0, 0, 0));
}

// Paints from back to front: the grey area first, so that matrix entries outside the partitions
// stay visible as grey, then the blocks, then the selection. The handles come last because they
// reach over neighbouring blocks.
void CStravelMatrixContiguousGUI::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  DrawBackground(&dc);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* oldPen = dc.SelectObject(&pen);
  CRect area;
  RelativeToClientRect(CNX_RelativeRect(0, 0, 1, 1), area);
  CBrush grey(RGB(128, 128, 128));
  CBrush* oldBrush = dc.SelectObject(&grey);
  dc.Rectangle(&area);
  dc.SelectObject(oldBrush);
  // Bounded by both counts, as the partition list may have changed since the hot spots were last
  // built.
  for (int i = 0; i < PartitionCount() && i < GetHotSpotList().GetCount(); ++i)
    DrawPartition(dc, BlockPixels(i), i + 1, *Partition(i));
  dc.SelectObject(oldPen);
  DrawSelection(&dc);
  const int selected = SelectedPartition();
  if (selected >= 0) DrawHandles(dc, BlockPixels(selected));
}

// Besides returning the zone it sets the mouse cursor, so a call has a visible effect even when
// the result is dropped, as in OnMouseMove. Without a selected block the answer is kZoneNone.
int CStravelMatrixContiguousGUI::HitTestHandles(CPoint point) {
  int zone = kZoneNone;
  const int selected = SelectedPartition();
  if (selected >= 0) {
    const CRect block = BlockPixels(selected);
    // The first match wins and the sides come before the corners. On a block 4 pixels wide the
    // bottom handle spans 6 pixels and overlaps the corner handles; there the side is taken.
    for (int z : {kZoneBottom, kZoneTop, kZoneRight, kZoneLeft, kZoneBottomRight, kZoneBottomLeft, kZoneTopLeft,
                  kZoneTopRight}) {
      if (HandleShown(z) && HandleRect(block, z).PtInRect(point)) {
        zone = z;
        break;
      }
    }
  }
  LPCSTR cursor = IDC_ARROW;
  switch (zone) {
    case kZoneBottom:
    case kZoneTop: cursor = IDC_SIZENS; break;
    case kZoneLeft:
    case kZoneRight: cursor = IDC_SIZEWE; break;
    case kZoneBottomRight:
    case kZoneTopLeft: cursor = IDC_SIZENWSE; break;
    case kZoneBottomLeft:
    case kZoneTopRight: cursor = IDC_SIZENESW; break;
    default: break;
  }
  CWinApp* app = AfxGetApp();
  // The hovered block's own cursor is used just off the handles. A handle can lie over a
  // neighbouring block, and there the sizing arrow must win.
  if (zone == kZoneNone && GetHoveredHotSpot()) ::SetCursor(GetHoveredHotSpot()->GetCursorHandle());
  else if (app) ::SetCursor(app->LoadStandardCursor(cursor));
  return zone;
}

// TRUE tells Windows that the cursor is settled. Default handling would put the class cursor back
// over the one HitTestHandles chose.
BOOL CStravelMatrixContiguousGUI::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

void CStravelMatrixContiguousGUI::OnLButtonDown(UINT nFlags, CPoint point) {
  CNX_HotSpotManager::OnLButtonDown(nFlags, point);
  // The block under the button is the one its handles drag.
  CNX_RelativePoint rel;
  ClientToRelativePoint(point, rel);
  // The handles are tested against the old selection first. A handle may lie over a neighbour, and
  // selecting by position alone would then switch to that neighbour instead of starting the drag.
  const int zoneBefore = HitTestHandles(point);
  if (zoneBefore == kZoneNone) {
    if (CNX_HotSpot* pSpot = GetHotSpotList().HotSpotAt(rel)) SelectHotSpotById(pSpot->GetId(), TRUE, TRUE);
  }
  // With the mouse captured, moves and the release still arrive when the pointer leaves the window
  // during a drag.
  SetCapture();
  if (GetSelectedHotSpot()) {
    // The anchor is the point from which the Drag methods measure; they advance it by one step for
    // each entry moved.
    m_anchor = point;
    m_nZone = HitTestHandles(point);
  }
}

void CStravelMatrixContiguousGUI::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The blocks' own notices are off (a press is the picture's drag, told
  // by kPartitionNotify), so the base says nothing of a double-click.
  CNX_HotSpotManager::OnLButtonDblClk(nFlags, point);
  CNX_RelativePoint rel;
  ClientToRelativePoint(point, rel);
  const CNX_HotSpot* pSpot = GetHotSpotList().HotSpotAt(rel);
  CWnd* parent = GetParent();
  if (!pSpot || !parent) return;
  const CNX_HotSpotList& list = GetHotSpotList();
  // Finds the spot's position in the list, which is also its partition index. The record carries
  // it counted from 1, like the number painted in the block.
  int nBlock = 0;
  while (nBlock < list.GetCount() && list.GetAt(nBlock) != pSpot) ++nBlock;
  HotSpotMouseRecord record{};
  // The record starts zeroed and one byte less than its size is copied, so a long name is cut but
  // stays terminated. It lives on the stack, and the parent may use the pointer only during the
  // SendMessage call.
  std::strncpy(record.szName, pSpot->GetName().GetString(), sizeof record.szName - 1);
  record.wUnused = static_cast<WORD>(nBlock + 1);
  record.x = point.x;
  record.y = point.y;
  parent->SendMessage(WM_HOTSPOT_LBUTTONDBLCLK, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&record));
}

void CStravelMatrixContiguousGUI::OnMouseMove(UINT nFlags, CPoint point) {
  CNX_HotSpotManager::OnMouseMove(nFlags, point);
  // Without the left button, or with another one held too, nothing is dragged: the cursor is
  // updated and a leftover size tip is taken down.
  if (!(nFlags & MK_LBUTTON) || (nFlags & (MK_RBUTTON | MK_MBUTTON))) {
    if (GetSelectedHotSpot()) {
      HitTestHandles(point);
      ShowDragTip(nullptr, point);
    }
    return;
  }
  if (!m_bEditing) return;
  const int p = SelectedPartition();
  // A press off the handles drags nothing: its release stays a click on
  // the block, however the hand shook.
  if (p < 0 || m_nZone == kZoneNone) return;
  CRect area;
  RelativeToClientRect(CNX_RelativeRect(0, 0, 1, 1), area);
  // Pixels per entry, at least 1. If area.right is 320 and there are 32 inputs, one input is worth
  // 10 pixels of mouse travel.
  const int sx = std::max(1, area.right / InputTotal());
  const int sy = std::max(1, area.bottom / OutputTotal());
  bool moved = false;
  switch (m_nZone) {
    case kZoneBottom:
    case kZoneTop: moved = DragOutputs(m_nZone, p, point, sy); break;
    case kZoneLeft:
    case kZoneRight: moved = DragInputs(m_nZone, p, point, sx); break;
    case kZoneBottomRight:
      moved = DragOutputs(kZoneBottom, p, point, sy);
      // The call stands before "|| moved" on purpose: the other way round, a successful output
      // step would short-circuit the input step and a corner would move in one direction only.
      moved = DragInputs(kZoneRight, p, point, sx) || moved;
      break;
    case kZoneBottomLeft:
      moved = DragOutputs(kZoneBottom, p, point, sy);
      moved = DragInputs(kZoneLeft, p, point, sx) || moved;
      break;
    case kZoneTopLeft:
      moved = DragOutputs(kZoneTop, p, point, sy);
      moved = DragInputs(kZoneLeft, p, point, sx) || moved;
      break;
    case kZoneTopRight:
      moved = DragOutputs(kZoneTop, p, point, sy);
      moved = DragInputs(kZoneRight, p, point, sx) || moved;
      break;
    default: break;
  }
  if (!moved) return;
  // The tip is hidden first because ShowDragTip ignores new text while a tip is up; the new counts
  // would not appear otherwise.
  ShowDragTip(nullptr, point);
  BuildHotSpots();
  Invalidate(TRUE);
  UpdateWindow();
  const CMatrixDisplayInfo& partition = *Partition(p);
  CString tip;
  tip.Format(" %d Inputs\n %d Outputs", partition.GetInputCount(), partition.GetOutputCount());
  ShowDragTip(tip, point);
}

void CStravelMatrixContiguousGUI::OnLButtonUp(UINT nFlags, CPoint point) {
  // m_bDragged is set as soon as a Drag method is entered, even if no entry moved. The base
  // therefore sees the release as a click only when no handle drag was tried.
  if (!m_bDragged) CNX_HotSpotManager::OnLButtonUp(nFlags, point);
  StravelPartitionPick pick{};
  const CNX_HotSpot* pSpot = GetSelectedHotSpot();
  if (pSpot) std::strncpy(pick.szName, pSpot->GetName().GetString(), sizeof pick.szName - 1);
  // The id is -1 when nothing is selected or when a derived picture turns FillsPickId off; the
  // name is filled in either way if there is a selection.
  pick.nId = FillsPickId() && pSpot ? pSpot->GetId() : -1;
  pick.x = point.x;
  pick.y = point.y;
  if (CWnd* parent = GetParent())
    parent->SendMessage(kPartitionNotify, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&pick));
  m_bDragged = FALSE;
  m_nZone = kZoneNone;
  ReleaseCapture();
}

void CStravelMatrixContiguousGUI::ShowDragTip(LPCTSTR lpszText, CPoint point) {
  // Text shows the tip, null or empty text hides it. m_strTip and m_bTipShown are kept up to date
  // even if there is no tooltip window.
  if (lpszText && *lpszText) {
    if (m_bTipShown) return;
    m_tipAt = point;
    m_bTipShown = TRUE;
    m_strTip = lpszText;
    if (m_pTip && m_pTip->GetSafeHwnd()) {
      m_pTip->Activate(TRUE);
      m_pTip->UpdateTipText(lpszText, this);
    }
    return;
  }
  m_bTipShown = FALSE;
  m_strTip.Empty();
  if (m_pTip && m_pTip->GetSafeHwnd()) m_pTip->Activate(FALSE);
}

// Walks the matrix's entries in their own order, so the lowest free position is handed out first.
// On failure nPort and nBoard are left untouched. Note that the port comes first in the
// parameters.
bool CStravelMatrixContiguousGUI::FindFreeInput(int& nPort, int& nBoard) const {
  if (!m_pMatrix) return false;
  const auto& boards = m_pMatrix->GetInputBoards();
  const auto& ports = m_pMatrix->GetInputPorts();
  for (std::size_t k = 0; k < boards.size() && k < ports.size(); ++k) {
    bool held = false;
    for (int i = 0; i < PartitionCount() && !held; ++i)
      held = HoldsEntry(Partition(i)->GetInputBoards(), Partition(i)->GetInputPorts(), boards[k], ports[k]);
    if (!held) {
      nPort = ports[k];
      nBoard = boards[k];
      return true;
    }
  }
  return false;
}

bool CStravelMatrixContiguousGUI::FindFreeOutput(int& nPort, int& nBoard) const {
  if (!m_pMatrix) return false;
  const auto& boards = m_pMatrix->GetOutputBoards();
  const auto& ports = m_pMatrix->GetOutputPorts();
  for (std::size_t k = 0; k < boards.size() && k < ports.size(); ++k) {
    bool held = false;
    for (int i = 0; i < PartitionCount() && !held; ++i)
      held = HoldsEntry(Partition(i)->GetOutputBoards(), Partition(i)->GetOutputPorts(), boards[k], ports[k]);
    if (!held) {
      nPort = ports[k];
      nBoard = boards[k];
      return true;
    }
  }
  return false;
}

// Any zone other than kZoneRight is treated as the left side, so corners must be split into two
// sides before the call, as OnMouseMove does. DragOutputs does the same with bottom and top.
bool CStravelMatrixContiguousGUI::DragInputs(int nZone, int nPartition, CPoint point, int nStep) {
  return nZone == kZoneRight ? DragRightSide(nPartition, point, nStep) : DragLeftSide(nPartition, point, nStep);
}

bool CStravelMatrixContiguousGUI::DragOutputs(int nZone, int nPartition, CPoint point, int nStep) {
  return nZone == kZoneBottom ? DragBottomSide(nPartition, point, nStep) : DragTopSide(nPartition, point, nStep);
}

// Moves at most one output per call and shifts the anchor by one step, so a longer pull is caught
// up over later mouse moves. With the anchor at y = 100 and a step of 10, y = 110 takes one output
// and the anchor becomes 110; y = 100 then gives it back.
bool CStravelMatrixContiguousGUI::DragBottomSide(int nPartition, CPoint point, int nStep) {
  m_bDragged = TRUE;
  CMatrixDisplayInfo& p = *Partition(nPartition);
  CMatrixDisplayInfo* next = Partition(nPartition + 1);
  if (point.y >= m_anchor.y + nStep) {
    int held = 0;
    for (int i = 0; i < PartitionCount(); ++i) held += Partition(i)->GetOutputCount();
    // The last partition can grow only while the partitions together hold fewer outputs than the
    // matrix has.
    if (!next && held >= OutputTotal()) return false;
    int port = -1, board = -1;
    if (next) {
      // The neighbour is not pushed below its minimum to feed this one.
      if (next->GetOutputCount() <= m_nMinOutputs) return false;
      next->PopFirstOutput(port, board, TRUE);
    } else if (!FindFreeOutput(port, board)) {
      return false;
    }
    p.AppendOutput(port, board, TRUE);
    m_anchor.y += nStep;
    return true;
  }
  if (point.y <= m_anchor.y - nStep && p.GetOutputCount() > m_nMinOutputs) {
    int port = -1, board = -1;
    // The last output goes to the front of the next partition, which keeps the entries in sequence
    // across the border. With no next partition it belongs to nobody and becomes free for
    // FindFreeOutput.
    p.PopLastOutput(port, board, TRUE);
    if (next) next->PrependOutput(port, board, TRUE);
    m_anchor.y -= nStep;
    return true;
  }
  return false;
}

// The mirror of DragBottomSide: pulling the top side down shrinks the block and passes its first
// output to the end of the previous partition, pulling it up takes that partition's last one. The
// first partition gives to and takes from the free outputs.
bool CStravelMatrixContiguousGUI::DragTopSide(int nPartition, CPoint point, int nStep) {
  m_bDragged = TRUE;
  CMatrixDisplayInfo& p = *Partition(nPartition);
  CMatrixDisplayInfo* prev = Partition(nPartition - 1);
  if (point.y >= m_anchor.y + nStep) {
    if (p.GetOutputCount() <= m_nMinOutputs) return false;
    int port = -1, board = -1;
    p.PopFirstOutput(port, board, TRUE);
    if (prev) prev->AppendOutput(port, board, TRUE);
    m_anchor.y += nStep;
    return true;
  }
  if (point.y <= m_anchor.y - nStep) {
    int port = -1, board = -1;
    if (prev) {
      if (prev->GetOutputCount() <= m_nMinOutputs) return false;
      prev->PopLastOutput(port, board, TRUE);
    } else if (!FindFreeOutput(port, board)) {
      return false;
    }
    p.PrependOutput(port, board, TRUE);
    m_anchor.y -= nStep;
    return true;
  }
  return false;
}

// Works like DragBottomSide, along x and with inputs: the minimum is m_nMinInputs, and the next
// partition's first input is the one traded.
bool CStravelMatrixContiguousGUI::DragRightSide(int nPartition, CPoint point, int nStep) {
  m_bDragged = TRUE;
  CMatrixDisplayInfo& p = *Partition(nPartition);
  CMatrixDisplayInfo* next = Partition(nPartition + 1);
  if (point.x >= m_anchor.x + nStep) {
    int held = 0;
    for (int i = 0; i < PartitionCount(); ++i) held += Partition(i)->GetInputCount();
    if (!next && held >= InputTotal()) return false;
    int port = -1, board = -1;
    if (next) {
      if (next->GetInputCount() <= m_nMinInputs) return false;
      next->PopFirstInput(port, board, TRUE);
    } else if (!FindFreeInput(port, board)) {
      return false;
    }
    p.AppendInput(port, board, TRUE);
    m_anchor.x += nStep;
    return true;
  }
  if (point.x <= m_anchor.x - nStep && p.GetInputCount() > m_nMinInputs) {
    int port = -1, board = -1;
    p.PopLastInput(port, board, TRUE);
    if (next) next->PrependInput(port, board, TRUE);
    m_anchor.x -= nStep;
    return true;
  }
  return false;
}

// Moving right shrinks the block from its front, moving left extends it there. Prepending what was
// the previous partition's last input keeps the order of the inputs across both blocks.
bool CStravelMatrixContiguousGUI::DragLeftSide(int nPartition, CPoint point, int nStep) {
  m_bDragged = TRUE;
  CMatrixDisplayInfo& p = *Partition(nPartition);
  CMatrixDisplayInfo* prev = Partition(nPartition - 1);
  if (point.x >= m_anchor.x + nStep) {
    if (p.GetInputCount() <= m_nMinInputs) return false;
    int port = -1, board = -1;
    p.PopFirstInput(port, board, TRUE);
    if (prev) prev->AppendInput(port, board, TRUE);
    m_anchor.x += nStep;
    return true;
  }
  if (point.x <= m_anchor.x - nStep) {
    int port = -1, board = -1;
    if (prev) {
      if (prev->GetInputCount() <= m_nMinInputs) return false;
      prev->PopLastInput(port, board, TRUE);
    } else if (!FindFreeInput(port, board)) {
      return false;
    }
    p.PrependInput(port, board, TRUE);
    m_anchor.x -= nStep;
    return true;
  }
  return false;
}
