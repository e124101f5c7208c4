/*
 * Paints an icon number as a picture and opens a list window from which another icon can be
 * picked. The list is refilled at every opening from the image list, which may be null, and the
 * icons handed to it are released before the next filling and in the destructor. List row 0 is the
 * "no icon" picture, so row k stands for icon k - 1.
 */
#include "editor/ui/logicaldb/NX_IconDropListType.h"

#include <cstdlib>

#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

CNX_IconDropListType::CNX_IconDropListType()
    : m_nIconWidth(GetSystemMetrics(SM_CXICON)), m_nIconHeight(GetSystemMetrics(SM_CYICON)) {}

// The window goes first, so the list cannot paint with icons that are already released.
CNX_IconDropListType::~CNX_IconDropListType() {
  if (m_list.GetSafeHwnd()) m_list.DestroyWindow();
  ReleaseIcons();
}

void CNX_IconDropListType::ReleaseIcons() {
  m_list.DestroyIcons(0, m_list.GetIconCount());
  m_list.ResetIcons();
}

void CNX_IconDropListType::StartDropList() {
  CStringArray items;
  CFont* font = nullptr;
  int itemHeight = 0;
  CRect rect;
  if (!PrepareList(items, font, itemHeight, rect)) return;
  if (!CreateList(m_list, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, font)) return;
  m_list.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The rows are emptied before their icons are released, so no row is left pointing at a
  // destroyed icon.
  m_list.ResetContent();
  ReleaseIcons();
  m_list.AddIcon(::LoadIcon(AfxGetResourceHandle(), logicalgrid::kNoIconName));
  m_list.SetItemAccessibleName(0, "No icon");
  const int count = m_pImageList ? m_pImageList->GetImageCount() : 0;
  for (int i = 0; i < count; ++i) {
    // Filling stops at the first icon refused; skipping it would shift the later rows away from
    // their icon numbers.
    if (!m_list.AddIcon(m_pImageList->ExtractIcon(i))) break;
    // A reader hears the number the icon cell holds.
    CString name;
    name.Format("Icon %d", i);
    m_list.SetItemAccessibleName(i + 1, name);
  }
  m_list.ShowWindow(SW_SHOW);
  m_list.SetFocus();
  // The cell is redrawn after the flag is cleared, so that its button shows released.
  m_bButtonPressed = FALSE;
  m_ctrl->RedrawCell(m_nDroppedCol, m_nDroppedRow);
}

void CNX_IconDropListType::DrawContent(CDC* dc, RECT* rect, int, long row, CUGCell* cell, int, int) {
  const bool heading = row < 0;
  dc->FillSolidRect(rect, cell->IsSet(CUGCell::kBackColor) ? cell->GetBackColor()
                                                          : GetSysColor(heading ? COLOR_BTNFACE : COLOR_WINDOW));
  // atoi skips the leading blanks of a padded number: "  5" gives 5, and " -1" fails the range
  // test and falls back to the "no icon" picture. An empty text reads as 0.
  const int number = std::atoi(cell->GetText());
  HICON icon = m_pImageList && number >= 0 && number < m_pImageList->GetImageCount() ? m_pImageList->ExtractIcon(number)
                                                                                     : nullptr;
  if (!icon) icon = ::LoadIcon(AfxGetResourceHandle(), logicalgrid::kNoIconName);
  if (!icon) return;
  // Centres the icon: a cell 48 wide with an icon 32 wide starts it 8 from the left edge.
  const int x = rect->left + (rect->right - rect->left - m_nIconWidth) / 2;
  const int y = rect->top + (rect->bottom - rect->top - m_nIconHeight) / 2;
  dc->DrawIconEx(x, y, icon, m_nIconWidth, m_nIconHeight, 0, nullptr, DI_NORMAL);
  ::DestroyIcon(icon);
}
