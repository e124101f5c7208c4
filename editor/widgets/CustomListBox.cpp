#include "editor/widgets/CustomListBox.h"

#include <cstring>

#include "common/NXBitFlag.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNCREATE(CCustomListBox, CListBox)

namespace {

HCURSOR g_listDropCursor = nullptr;
HCURSOR g_listNoDropCursor = nullptr;
HCURSOR g_defaultCursor = nullptr;

// Rounds half up: the toggle picture's offset inside its cell.
int HalfUp(int v) { return v >= 0 ? (v + 1) / 2 : -((-v) / 2); }

}  // namespace

CCustomListBox::CCustomListBox()
    : m_pDragFlags(new CNXBitFlag[kMaxRows]),
      m_pToggleFlags(new CNXBitFlag[kMaxRows]),
      m_pPressedFlags(new CNXBitFlag[kMaxRows]) {
  std::memset(m_Columns, 0, sizeof m_Columns);
  std::memset(&m_LogFont, 0, sizeof m_LogFont);
  m_LogFont.lfHeight = 0;
  m_LogFont.lfWeight = FW_NORMAL;
  m_LogFont.lfPitchAndFamily = FF_ROMAN;
  std::strcpy(m_LogFont.lfFaceName, "Helv");
  MapMessage(IsDropRecipientMessage(), &CCustomListBox::OnIsDropRecipient);
  MapMessage(DropObjectMessage(), &CCustomListBox::OnDropObject);
}

CCustomListBox::~CCustomListBox() {
  // The window goes while the object is still whole, so its handlers run.
  if (m_hWnd) DestroyWindow();
}

BOOL CCustomListBox::PreCreateWindow(CREATESTRUCT& cs) {
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return CListBox::PreCreateWindow(cs);
}

// ---------------------------------------------------------------------------
// Cell flags

int CCustomListBox::SetItemFlag(int nRow, int nBit, BOOL bValue) {
  if (!InRange(nRow, nBit)) return -1;
  m_pDragFlags[nRow].SetBit(nBit, bValue ? 1 : 0);
  return 0;
}

int CCustomListBox::GetItemFlag(int nRow, int nBit) const {
  return InRange(nRow, nBit) ? m_pDragFlags[nRow].TestBit(nBit) : 0;
}

void CCustomListBox::SetToggle(int nRow, int nBit, BOOL bValue) {
  if (InRange(nRow, nBit)) m_pToggleFlags[nRow].SetBit(nBit, bValue ? 1 : 0);
}

int CCustomListBox::GetToggle(int nRow, int nBit) const {
  return InRange(nRow, nBit) ? m_pToggleFlags[nRow].TestBit(nBit) : 0;
}

void CCustomListBox::RedrawItem(int nRow) {
  CRect rect;
  if (!m_hWnd || GetItemRect(nRow, &rect) == LB_ERR) return;
  RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
}

void CCustomListBox::EnableDrag(int nMode) { m_nDragEnabled = nMode == 1 ? 1 : 0; }

void CCustomListBox::SetDropCursor(HCURSOR hCursor) { g_listDropCursor = hCursor; }
void CCustomListBox::SetNoDropCursor(HCURSOR hCursor) { g_listNoDropCursor = hCursor; }
void CCustomListBox::SetDefaultCursor(HCURSOR hCursor) { g_defaultCursor = hCursor; }

HCURSOR CCustomListBox::GetDropCursor() {
  if (!g_listDropCursor) g_listDropCursor = LoadCursor(nullptr, IDC_CROSS);
  return g_listDropCursor;
}

HCURSOR CCustomListBox::GetNoDropCursor() {
  if (!g_listNoDropCursor) g_listNoDropCursor = LoadCursor(nullptr, IDC_ICON);
  return g_listNoDropCursor;
}

HCURSOR CCustomListBox::GetDefaultCursor() {
  if (!g_defaultCursor) g_defaultCursor = LoadCursor(nullptr, IDC_ARROW);
  return g_defaultCursor;
}

// ---------------------------------------------------------------------------
// Geometry

void CCustomListBox::MeasureCharWidth(CDC* pDC) {
  TEXTMETRIC tm{};
  if (pDC && pDC->GetTextMetrics(&tm)) m_nCharWidth = tm.tmAveCharWidth;
}

void CCustomListBox::MeasureCharWidth() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  CFont font;
  CFont* pOld = nullptr;
  if (m_LogFont.lfHeight != 0 && font.CreateFontIndirect(&m_LogFont)) pOld = dc.SelectObject(&font);
  MeasureCharWidth(&dc);
  if (pOld) dc.SelectObject(pOld);
}

int CCustomListBox::GetColumnStartX(int nColumn) {
  if (nColumn < 0 || nColumn >= kMaxColumns) return -1;
  MeasureCharWidth();
  CPoint pt(m_Columns[nColumn].nStart * m_nCharWidth, 0);
  if (CWnd* parent = GetParent()) MapWindowPoints(parent, &pt, 1);
  return pt.x;
}

int CCustomListBox::GetColumnEndX(int nColumn) {
  if (nColumn < 0 || nColumn >= kMaxColumns) return -1;
  MeasureCharWidth();
  CPoint pt(m_Columns[nColumn].nEnd * m_nCharWidth, 0);
  if (CWnd* parent = GetParent()) MapWindowPoints(parent, &pt, 1);
  return pt.x;
}

int CCustomListBox::ColumnAt(int x) const {
  const int count = m_nColumns < kMaxColumns ? m_nColumns : kMaxColumns;
  for (int c = 0; c < count; ++c) {
    const int left = m_Columns[c].nStart * m_nCharWidth;
    const int right = m_Columns[c].nEnd * m_nCharWidth;
    if (x >= left && x < right) return c;
  }
  return -1;
}

int CCustomListBox::RowAt(int y) const {
  if (!m_hWnd) return -1;
  const int count = GetCount();
  CRect client;
  GetClientRect(&client);
  for (int row = GetTopIndex(); row >= 0 && row < count; ++row) {
    CRect rect;
    if (GetItemRect(row, &rect) == LB_ERR) break;
    if (rect.top > client.bottom) break;
    if (y >= rect.top && y < rect.bottom) return row;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Drawing

void CCustomListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (!lpMeasureItemStruct) return;
  TEXTMETRIC tm{};
  if (m_hWnd) {
    CClientDC dc(this);
    dc.GetTextMetrics(&tm);
  } else {
    CDC* screen = CDC::FromHandle(GetScreenDC());
    if (screen) screen->GetTextMetrics(&tm);
  }
  lpMeasureItemStruct->itemWidth = 50;
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(tm.tmHeight + tm.tmExternalLeading + 8);
}

BOOL CCustomListBox::OnEraseBkgnd(CDC* pDC) {
  if (!pDC) return FALSE;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CCustomListBox::DrawToggle(CDC* pDC, const CRect& rect, BOOL bSet) const {
  CRect box = rect;
  pDC->FillSolidRect(&box, RGB(255, 255, 255));
  CBrush frame(RGB(0, 0, 0));
  pDC->FrameRect(&box, &frame);
  if (!bSet) return;
  CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(box.left + 3, box.top + 7);
  pDC->LineTo(box.left + 6, box.top + 10);
  pDC->LineTo(box.left + 11, box.top + 3);
  pDC->SelectObject(pOld);
}

void CCustomListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || !dis->hDC || GetCount() <= 0) return;
  const int row = static_cast<int>(dis->itemID);
  if (row < 0 || !(dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  CDC* pDC = CDC::FromHandle(dis->hDC);
  if (!pDC) return;

  CFont font;
  CFont* pOldFont = nullptr;
  if (m_LogFont.lfHeight != 0 && font.CreateFontIndirect(&m_LogFont)) pOldFont = pDC->SelectObject(&font);
  MeasureCharWidth(pDC);

  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  CRect outer(dis->rcItem);
  outer.DeflateRect(1, 1);
  pDC->FillSolidRect(&outer, face);
  CRect inner = outer;
  inner.DeflateRect(3, 3);

  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  if (selected) {
    CBrush black(RGB(0, 0, 0));
    pDC->FrameRect(&outer, &black);
    CPen pen(PS_SOLID, 1, face);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush white(RGB(255, 255, 255));
    CBrush grey(RGB(128, 128, 128));
    const POINT lowerRight[6] = {{outer.right, outer.top},   {outer.right, outer.bottom}, {outer.left, outer.bottom},
                                 {inner.left, inner.bottom}, {inner.right, inner.bottom}, {inner.right, inner.top}};
    const POINT upperLeft[6] = {{outer.left, outer.top},  {outer.right, outer.top},   {inner.right, inner.top},
                                {inner.left, inner.top}, {inner.left, inner.bottom}, {outer.left, outer.bottom}};
    CBrush* pOldBrush = pDC->SelectObject(&white);
    pDC->Polygon(lowerRight, 6);
    pDC->SelectObject(&grey);
    pDC->Polygon(upperLeft, 6);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
  }

  CRect cells = inner;
  cells.OffsetRect(0, 1);
  CWnd* parent = GetParent();
  const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
  const int count = m_nColumns < kMaxColumns ? m_nColumns : kMaxColumns;
  for (int c = 0; c < count; ++c) {
    const CustomListColumn& col = m_Columns[c];
    if (!col.bShown) continue;
    CRect cell(col.nStart * m_nCharWidth, cells.top, col.nEnd * m_nCharWidth, cells.bottom);
    if (selected) cell.OffsetRect(1, 0);
    switch (col.nKind) {
      case CLB_KIND_TEXT: {
        ListItemTextRequest request{row, c, nullptr, GetSysColor(COLOR_MENUTEXT)};
        if (parent) parent->SendMessage(WM_LISTITEM_GETTEXT, id, reinterpret_cast<LPARAM>(&request));
        pDC->SetTextColor(request.crText);
        pDC->SetBkColor(face);
        // A later column's fill covers what a long text leaves over.
        CRect fill(cell.left - 2, cell.top, outer.right - 4, cell.bottom);
        pDC->FillSolidRect(&fill, face);
        if (request.pszText)
          pDC->DrawText(request.pszText, -1, &fill, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        break;
      }
      case CLB_KIND_PAINTED: {
        ListItemPaintRequest request{row, c, cell, pDC, face};
        if (parent) parent->SendMessage(WM_LISTITEM_DRAWPART, id, reinterpret_cast<LPARAM>(&request));
        break;
      }
      case CLB_KIND_TOGGLE: {
        const int x = cell.left + HalfUp(cell.Width() - kToggleSize);
        const int y = cell.top + HalfUp(cell.Height() - kToggleSize);
        DrawToggle(pDC, CRect(x, y, x + kToggleSize, y + kToggleSize), GetToggle(row, c));
        break;
      }
      default:
        break;
    }
  }
  if (pOldFont) pDC->SelectObject(pOldFont);
}

// ---------------------------------------------------------------------------
// Dragging and toggles

CWnd* CCustomListBox::WindowAt(CPoint point) const {
  CPoint screen = point;
  ClientToScreen(&screen);
  return CWnd::WindowFromPoint(screen);
}

void CCustomListBox::PrepareRecord(DropRecord& record, UINT nKeyState) {
  const DWORD id = static_cast<DWORD>(GetDlgCtrlID());
  record.Reset(id);
  DescribeDrop(&record.request.nParam, &record.request);
  record.info.nSourceID = static_cast<LONG>(id);
  record.info.nSourceItem = m_nDragRow;
  record.info.nSourceColumn = m_nDragColumn;
  record.info.nKeyState = static_cast<LONG>(nKeyState);
}

void CCustomListBox::PressAt(CPoint point) {
  if (m_nCharWidth == 0) MeasureCharWidth();
  const int col = ColumnAt(point.x);
  const int row = RowAt(point.y);
  if (col < 0 || row < 0) return;
  if (GetItemFlag(row, col)) {
    m_dwState |= kStateDragging;
    m_nDragRow = row;
    m_nDragColumn = col;
    SetCapture();
  } else if (m_Columns[col].bShown && m_Columns[col].nKind == CLB_KIND_TOGGLE) {
    m_dwState |= kStateTogglePressed;
    m_pPressedFlags[row].SetBit(col, 1);
    SetCapture();
  }
}

void CCustomListBox::OnLButtonDown(UINT nFlags, CPoint point) {
  HWND self = m_hWnd;
  CListBox::OnLButtonDown(nFlags, point);
  if (!CWnd::FromHandlePermanent(self)) return;
  PressAt(point);
}

void CCustomListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
  HWND self = m_hWnd;
  CListBox::OnLButtonDblClk(nFlags, point);
  if (!CWnd::FromHandlePermanent(self)) return;
  PressAt(point);
}

void CCustomListBox::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_nDragEnabled && (m_dwState & kStateDragging)) {
    CWnd* target = WindowAt(point);
    if (!target) {
      ::SetCursor(GetNoDropCursor());
      return;
    }
    DropRecord record;
    PrepareRecord(record, nFlags);
    HWND self = m_hWnd;
    const LRESULT answer = record.SendTo(target, IsDropRecipientMessage());
    if (!CWnd::FromHandlePermanent(self)) return;
    if (answer == DROP_RECIPIENT_ANSWER) {
      HCURSOR named = record.request.pObject ? record.request.pObject->hCursor : nullptr;
      ::SetCursor(named ? named : GetDropCursor());
    } else {
      ::SetCursor(GetNoDropCursor());
    }
    return;
  }
  if (m_dwState & kStateTogglePressed) return;
  CListBox::OnMouseMove(nFlags, point);
}

void CCustomListBox::OnLButtonUp(UINT nFlags, CPoint point) {
  HWND self = m_hWnd;
  CListBox::OnLButtonUp(nFlags, point);
  if (!CWnd::FromHandlePermanent(self)) return;
  ::SetCursor(GetDefaultCursor());
  if (GetCapture() == this) ReleaseCapture();
  if (m_nDragEnabled && (m_dwState & kStateDragging)) {
    if (CWnd* target = WindowAt(point)) {
      DropRecord record;
      PrepareRecord(record, nFlags);
      record.SendTo(target, DropObjectMessage());
      if (!CWnd::FromHandlePermanent(self)) return;
    }
  }
  const int col = ColumnAt(point.x);
  const int row = RowAt(point.y);
  if (col >= 0 && row >= 0 && (m_dwState & kStateTogglePressed) && m_pPressedFlags[row].TestBit(col)) {
    SetToggle(row, col, !GetToggle(row, col));
    RedrawItem(row);
  }
  m_dwState &= ~(kStateDragging | kStateTogglePressed);
  for (int r = 0; r < kMaxRows; ++r) m_pPressedFlags[r].Clear();
}

void CCustomListBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  HWND self = m_hWnd;
  CListBox::OnChar(nChar, nRepCnt, nFlags);
  if (nChar != VK_SPACE || !CWnd::FromHandlePermanent(self)) return;
  // The space bar runs the parent's double-click handling for the row.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(LBN_DBLCLK)),
                        static_cast<LPARAM>(m_hWnd));
}

void CCustomListBox::OnRButtonDown(UINT nFlags, CPoint point) {
  HWND self = m_hWnd;
  CListBox::OnRButtonDown(nFlags, point);
  if (!CWnd::FromHandlePermanent(self)) return;
  m_bRightArmed = FALSE;
  if (m_nCharWidth == 0) MeasureCharWidth();
  const int col = ColumnAt(point.x);
  const int row = RowAt(point.y);
  if (col < 0 || row < 0) return;
  m_nRightColumn = col;
  m_nRightRow = row;
  m_bRightArmed = TRUE;
  SetCurSel(row);
}

void CCustomListBox::OnRButtonUp(UINT nFlags, CPoint point) {
  HWND self = m_hWnd;
  CListBox::OnRButtonUp(nFlags, point);
  if (!CWnd::FromHandlePermanent(self)) return;
  if (m_bRightArmed && ColumnAt(point.x) == m_nRightColumn && RowAt(point.y) == m_nRightRow) {
    m_bRightArmed = FALSE;
    CPoint screen = point;
    ClientToScreen(&screen);
    ListItemRightClick click{m_nRightRow, m_nRightColumn, screen};
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_LISTITEM_RCLICK, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&click));
    return;
  }
  m_bRightArmed = FALSE;
}

// ---------------------------------------------------------------------------
// Drops

void CCustomListBox::DescribeDrop(DWORD* /*pParam*/, DropRequest* pRequest) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(DescribeDropObjectMessage(), static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(pRequest));
}

void CCustomListBox::TargetCellAtCursor(DropInfo* pInfo) const {
  POINT pt{0, 0};
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  pInfo->nTargetItem = RowAt(pt.y);
  pInfo->nTargetColumn = ColumnAt(pt.x);
}

int CCustomListBox::AcceptDrop(DWORD /*nParam*/, DropInfo* pInfo) {
  TargetCellAtCursor(pInfo);
  if (CWnd* parent = GetParent())
    parent->SendMessage(AcceptDropObjectMessage(), static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(pInfo));
  return 1;
}

int CCustomListBox::CheckDrop(DWORD /*nParam*/, DropInfo* pInfo) {
  TargetCellAtCursor(pInfo);
  if (CWnd* parent = GetParent())
    parent->SendMessage(CheckDropObjectMessage(), static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(pInfo));
  return pInfo->bAccept;
}

LRESULT CCustomListBox::OnIsDropRecipient(WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<DropInfo*>(lParam);
  // Only the records of a drag in progress can be read.
  if (!IsLiveDropInfo(info)) return 0;
  CheckDrop(static_cast<DWORD>(wParam), info);
  return DROP_RECIPIENT_ANSWER;
}

LRESULT CCustomListBox::OnDropObject(WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<DropInfo*>(lParam);
  if (IsLiveDropInfo(info)) AcceptDrop(static_cast<DWORD>(wParam), info);
  return 0;
}
