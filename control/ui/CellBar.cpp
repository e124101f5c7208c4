/*
 * Paints a row of lamps from two bit sets, lit and usable, plus the index of one marked cell. The
 * setters only change this state, so a caller makes its changes and then calls Repaint to have
 * them drawn. The cell count starts at 0 and masks the sets, so it has to be set before lamps are
 * lit or marked. Accessibility readers are told of lamp changes directly from SetLitCells, without
 * waiting for a repaint.
 */
#include "control/ui/CellBar.h"

#include <algorithm>

#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CCellBar, CWnd)

CCellBar::CCellBar() = default;
CCellBar::~CCellBar() = default;

BOOL CCellBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// One bit for each cell: 5 cells give 0x1F. The full bar of 32 is handled apart because shifting a
// 32-bit value by 32 is undefined.
DWORD CCellBar::CellMask() const { return m_count >= kMaxCells ? 0xFFFFFFFFu : ((1u << m_count) - 1u); }

void CCellBar::SetColor(COLORREF color) { m_color = color; }

void CCellBar::SetCellCount(int count) {
  // The count must be stored before the sets are cut, as CellMask reads it. Cells dropped here
  // come back dark if the bar grows again.
  m_count = std::clamp(count, 0, kMaxCells);
  m_lit.SetValue(m_lit.Value() & CellMask());
  m_usable.SetValue(m_usable.Value() & CellMask());
  if (m_marked >= m_count) m_marked = -1;
}

void CCellBar::SetLitCells(const CNXBitFlag& cells) {
  const DWORD before = m_lit.Value();
  // Masking before the comparison keeps bits outside the bar from counting as changes.
  m_lit.SetValue(cells.Value() & CellMask());
  // A reader hears each lamp that went on or off.
  const DWORD changed = before ^ m_lit.Value();
  // Accessible children count from 1 because 0 is CHILDID_SELF, so cell 0 is reported as child 1.
  for (int cell = 0; cell < m_count && changed; ++cell)
    if (changed & (1u << cell)) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, cell + 1);
}

BOOL CCellBar::GetAccessibleItem(int child, ACCITEM* item) {
  if (!item) return FALSE;
  if (child == CHILDID_SELF) {
    item->role = ROLE_SYSTEM_GROUPING;
    if (m_hWnd) GetClientRect(&item->rect);
    return TRUE;
  }
  if (child < 1 || child > m_count) return FALSE;
  const int cell = child - 1;
  item->role = ROLE_SYSTEM_INDICATOR;
  item->name.Format("%d", child);
  if (m_lit.TestBit(cell)) item->state |= STATE_SYSTEM_LIT;
  if (cell == m_marked) item->state |= STATE_SYSTEM_SELECTED;
  if (m_hWnd) item->rect = GetCellRect(cell);
  return TRUE;
}

void CCellBar::SetCellUsable(int cell, BOOL usable) {
  if (cell < 0 || cell >= m_count) return;
  m_usable.SetBit(cell, usable ? 1 : 0);
}

void CCellBar::SetUsableCells(const CNXBitFlag& cells) { m_usable.SetValue(cells.Value() & CellMask()); }

void CCellBar::MarkCell(int cell) { m_marked = (cell >= 0 && cell < m_count) ? cell : -1; }

void CCellBar::Repaint() {
  if (m_hWnd) Invalidate(FALSE);
}

CRect CCellBar::GetCellRect(int cell) const {
  CRect rc;
  GetClientRect(&rc);
  if (m_count <= 0 || cell < 0 || cell >= m_count) return CRect();
  const int width = rc.Width();
  // Multiplying before dividing spreads the remainder: a width of 100 with 3 cells gives edges 0,
  // 33, 66 and 100. Draw repeats this formula, so the two must change together.
  const int left = rc.left + width * cell / m_count;
  const int right = rc.left + width * (cell + 1) / m_count;
  return CRect(left, rc.top, right, rc.bottom);
}

void CCellBar::Draw(CDC* pDC, const CRect& rcClient) const {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  pDC->FillSolidRect(&rcClient, face);
  if (m_count <= 0) return;
  const int width = rcClient.Width();
  for (int i = 0; i < m_count; ++i) {
    CRect cell(rcClient.left + width * i / m_count, rcClient.top, rcClient.left + width * (i + 1) / m_count,
               rcClient.bottom);
    // A one-pixel gap keeps neighbouring lit cells apart, as the buttons are.
    cell.DeflateRect(1, 1);
    if (cell.Width() <= 0 || cell.Height() <= 0) continue;
    pDC->Draw3dRect(&cell, shadow, light);
    CRect inner = cell;
    inner.DeflateRect(1, 1);
    if (inner.Width() <= 0 || inner.Height() <= 0) continue;
    // A cell whose source could be taken shows white, as an empty lamp.
    COLORREF fill = face;
    // Lit wins over usable, so a lamp that is both shows the bar's colour.
    if (m_lit.TestBit(i))
      fill = m_color;
    else if (m_usable.TestBit(i))
      fill = GetSysColor(COLOR_WINDOW);
    pDC->FillSolidRect(&inner, fill);
    if (i == m_marked) {
      // The mark goes on after the fill, which would otherwise cover it.
      CBrush black(RGB(0, 0, 0));
      pDC->FrameRect(&inner, &black);
    }
  }
}

void CCellBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

// Draw fills the whole client area itself, so erasing first would only cause flicker.
BOOL CCellBar::OnEraseBkgnd(CDC*) { return TRUE; }
