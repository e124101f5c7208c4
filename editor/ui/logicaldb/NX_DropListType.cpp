#include "editor/ui/logicaldb/NX_DropListType.h"

#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiStyles.h"

CNX_DropListType::CNX_DropListType() = default;

CNX_DropListType::~CNX_DropListType() {
  if (m_list.GetSafeHwnd()) m_list.DestroyWindow();
}

void CNX_DropListType::StartDropList() {
  CStringArray items;
  CFont* font = nullptr;
  int itemHeight = 0;
  CRect rect;
  if (!PrepareList(items, font, itemHeight, rect)) return;
  if (!CreateList(m_list, 0, rect, font)) return;
  for (int i = 0; i < items.GetSize(); ++i) m_list.AddString(items[i]);
  m_list.SetItemHeight(0, static_cast<UINT>(itemHeight));
  m_list.ShowWindow(SW_SHOW);
  m_list.SetFocus();
  m_bButtonPressed = FALSE;
  m_ctrl->RedrawCell(m_nDroppedCol, m_nDroppedRow);
  // Only an opened list closes itself when it loses the focus.
  m_list.PostMessage(CNX_DropListBase::WM_ARMCLOSE);
}
