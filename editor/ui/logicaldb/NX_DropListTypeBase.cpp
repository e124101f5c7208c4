#include "editor/ui/logicaldb/NX_DropListTypeBase.h"

#include <algorithm>
#include <cstdlib>

#include "editor/widgets/NX_DropListBase.h"
#include "editor/widgets/NX_DropListGrid.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

namespace {

// The identifier of the kit's standard drop list, which both types give.
constexpr UGID kStandardDropList = {0x1667A6A0, 0xF746, 0x11D0, {0x9C, 0x7F, 0x00, 0x80, 0xC8, 0x3F, 0x71, 0x2F}};
// The item height when no font tells one.
constexpr int kDefaultItemHeight = 12;
// The list starts this far right of its cell.
constexpr int kListOffset = 10;

}  // namespace

CNX_DropListTypeBase::CNX_DropListTypeBase() : m_nButtonWidth(GetSystemMetrics(SM_CXVSCROLL)) {}

CNX_DropListTypeBase::~CNX_DropListTypeBase() = default;

LPCSTR CNX_DropListTypeBase::GetName() { return "Standard DropList"; }

LPCUGID CNX_DropListTypeBase::GetUGID() { return &kStandardDropList; }

int CNX_DropListTypeBase::GetEditArea(RECT* rect) {
  if (rect) rect->right -= m_nButtonWidth + 1;
  return UG_SUCCESS;
}

void CNX_DropListTypeBase::CloseList() {
  CNX_DropListBase* list = GetListWindow();
  if (list && list->GetSafeHwnd()) list->DestroyWindow();
}

BOOL CNX_DropListTypeBase::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) {
  if (!rect || !point) return FALSE;
  if (updn) {
    if (point->x > rect->right - m_nButtonWidth) {
      if ((m_nDroppedCol != col || m_nDroppedRow != row) && m_nDroppedRow != -2) {
        m_btnRect = CRect(rect->right - m_nButtonWidth, rect->top, rect->right, rect->bottom);
        m_bButtonPressed = TRUE;
        m_nDroppedCol = col;
        m_nDroppedRow = row;
        m_ctrl->RedrawCell(col, row);
        StartDropList();
        return TRUE;
      }
      // The list of this cell was just open (or just closed without a
      // choice): the press closes it rather than opening it again.
      m_nDroppedCol = -1;
      m_nDroppedRow = -1;
      CloseList();
      return FALSE;
    }
    if (m_nDroppedRow == -2) m_nDroppedRow = m_nDroppedCol = -1;
    return FALSE;
  }
  if (m_bButtonPressed) {
    m_bButtonPressed = FALSE;
    m_ctrl->RedrawCell(col, row);
    return TRUE;
  }
  return FALSE;
}

BOOL CNX_DropListTypeBase::OnDClicked(int col, long row, RECT* rect, POINT* point) {
  if (rect && point && point->x > rect->right - m_nButtonWidth) return OnLClicked(col, row, 1, rect, point);
  return FALSE;
}

BOOL CNX_DropListTypeBase::OnKeyDown(int, long, UINT* vcKey) {
  if (!vcKey) return FALSE;
  if (*vcKey == VK_RETURN || (*vcKey == VK_DOWN && GetKeyState(VK_CONTROL) < 0)) {
    StartDropList();
    *vcKey = 0;
    return TRUE;
  }
  return FALSE;
}

BOOL CNX_DropListTypeBase::OnCharDown(int, long, UINT* vcKey) {
  return vcKey && (*vcKey == '\r' || *vcKey == '(');
}

BOOL CNX_DropListTypeBase::OnMouseMove(int, long, POINT* point, UINT nFlags) {
  if (!(nFlags & MK_LBUTTON)) return TRUE;
  if (point) {
    const BOOL inside = m_btnRect.PtInRect(*point);
    if (inside != m_bButtonPressed) {
      m_bButtonPressed = inside;
      m_ctrl->RedrawCell(m_nDroppedCol, m_nDroppedRow);
    }
  }
  return FALSE;
}

void CNX_DropListTypeBase::OnKillFocus(int, long, CUGCell*) {
  m_nDroppedCol = -1;
  m_nDroppedRow = -1;
}

void CNX_DropListTypeBase::DrawContent(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected,
                                       int current) {
  DrawText(dc, rect, 0, col, row, cell, selected, current);
}

void CNX_DropListTypeBase::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) {
  if (!dc || !rect || !cell) return;
  if ((cell->GetCellTypeEx() & kButtonOnCurrentOnly) && !current) {
    DrawContent(dc, rect, col, row, cell, selected, current);
    return;
  }
  CRect button(rect->right - m_nButtonWidth, rect->top, rect->right, rect->bottom);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  dc->FillSolidRect(&button, face);
  dc->DrawEdge(&button, (m_bButtonPressed && current) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  dc->FillSolidRect(button.left - 1, button.top, 1, button.Height(), face);
  // A small arrow pointing down: lines of 5, 3 and 1 pixels.
  const int x = button.left + (m_nButtonWidth - 5) / 2;
  const int y = button.top + (button.Height() - 3) / 2;
  for (int i = 0; i < 3; ++i) dc->FillSolidRect(x + i, y + i, 5 - 2 * i, 1, RGB(0, 0, 0));
  CRect rest(*rect);
  rest.right -= m_nButtonWidth + 1;
  DrawContent(dc, &rest, col, row, cell, selected, current);
}

void CNX_DropListTypeBase::GetBestSize(CDC* dc, CSize* size, CUGCell* cell) {
  CUGCellType::GetBestSize(dc, size, cell);
  if (size) size->cx += m_nButtonWidth + 1;
}

BOOL CNX_DropListTypeBase::PrepareList(CStringArray& items, CFont*& font, int& itemHeight, CRect& rect) {
  CNX_DropListBase* list = GetListWindow();
  if (!m_ctrl || (list && list->GetSafeHwnd())) return FALSE;
  m_nDroppedCol = m_ctrl->GetCurrentCol();
  m_nDroppedRow = m_ctrl->GetCurrentRow();
  CUGCell cell;
  if (m_ctrl->GetCell(m_nDroppedCol, m_nDroppedRow, &cell) != UG_SUCCESS) return FALSE;
  // The label's lines are the items; text after the last line feed is none.
  const CString label = cell.GetLabelText();
  int start = 0;
  for (int i = 0; i < label.GetLength(); ++i) {
    if (label[i] != '\n') continue;
    items.Add(label.Mid(start, i - start));
    start = i + 1;
  }
  HWND grid = m_ctrl->m_hWnd;
  m_ctrl->OnCellTypeNotify(m_ID, m_nDroppedCol, m_nDroppedRow, UGCT_DROPLISTSTART, reinterpret_cast<long>(&items));
  if (!CWnd::FromHandlePermanent(grid)) return FALSE;

  font = cell.IsSet(CUGCell::kFont) && cell.GetFont() ? cell.GetFont() : m_ctrl->GetDefFont();
  LOGFONT lf{};
  itemHeight = font && font->GetLogFont(&lf) && lf.lfHeight ? std::abs(static_cast<int>(lf.lfHeight))
                                                             : kDefaultItemHeight;
  if (!font) itemHeight = kDefaultItemHeight;

  CRect cellRect;
  m_ctrl->GetCellRect(m_nDroppedCol, m_nDroppedRow, &cellRect);
  CRect area;
  m_ctrl->m_CUGGrid->GetClientRect(&area);
  const int shown = std::min(static_cast<int>(items.GetSize()) + 1, kMaxVisibleItems);
  rect = CRect(cellRect.left + kListOffset, cellRect.bottom, cellRect.right + kListOffset,
               cellRect.bottom + shown * itemHeight + 2);
  if (rect.bottom > area.bottom) rect.OffsetRect(0, -std::min(rect.bottom - area.bottom, rect.top));
  if (rect.right > area.right) rect.OffsetRect(-std::min(rect.right - area.right, rect.left), 0);
  return TRUE;
}

BOOL CNX_DropListTypeBase::CreateList(CNX_DropListBase& list, DWORD dwStyle, const CRect& rect, CFont* font) {
  list.m_pGrid = dynamic_cast<CNX_DropListGrid*>(m_ctrl);
  list.m_nCellTypeID = m_ID;
  if (!list.Create(WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | dwStyle, rect, m_ctrl->m_CUGGrid, kListId))
    return FALSE;
  if (font) list.SetFont(font);
  list.MoveWindow(&rect);
  list.m_pCol = &m_nDroppedCol;
  list.m_pRow = &m_nDroppedRow;
  return TRUE;
}
